// The tab "Comissões": the commission type with its figures and variable bands (read-only), the
// two type exits, team commission's state, and the payment criteria per company with their
// dialog and the payee check.

#include "entities/representante/u_entidade2_representante.h"

#include "entities/componentes.h"
#include "entities/kit/lista.h"
#include "entities/registro_telas.h"
#include "frame/u_tavro.h"
#include "platform/core/exceptions.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/forms.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tavro;
using namespace tavro::ui;

namespace {

// Runs a handler when the watched control takes the focus.
class TAoEntrar : public QObject {
public:
    // Becomes a child of the watched object, which deletes it, so criaComissoes can create it with
    // new and keep no pointer. Whatever the action captures must stay valid as long as that object
    // lives.
    TAoEntrar(QObject* alvo, std::function<void()> acao) : QObject(alvo), m_acao(std::move(acao))
    {
        alvo->installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // The action runs before the control handles the event. It can raise, as DBEdit1Exit does
        // through Abort, and Qt does not support exceptions leaving an event handler, so it goes
        // through ui::guard.
        if (e->type() == QEvent::FocusIn)
            ui::guard(o, m_acao);
        // False lets the focus event go on to the control; true would swallow it.
        return false;
    }

private:
    std::function<void()> m_acao;
};

// The calculation method of a commission type.
QString Metodo(const QString& composicao)
{
    if (composicao == QLatin1String("S"))
        return QStringLiteral("Padrão");
    if (composicao == QLatin1String("O"))
        return QStringLiteral("Sobre Preço");
    if (composicao == QLatin1String("R"))
        return QStringLiteral("Repasse");
    // Any other non-empty code counts as margin, and the comparison is case-sensitive: "S" gives
    // "Padrão", while "s" or "M" gives "Margem". An empty code gives an empty text, which blanks
    // the label.
    return composicao.isEmpty() ? QString() : QStringLiteral("Margem");
}

const char* const kCriterioPagamento = "TF_CriterioPagamentoComissao";

}  // namespace

void TF_Entidade2_Representante::criaComissoes(QWidget*)
{
    // This query is the master and Q_Tipo_Comissao_Variavel its detail, linked by hand: each
    // scroll of the first reopens the second with the ID_TIPO_COMISSAO of the current row.
    Q_Tipo_Comissao = entities::NovaQuery(
        this, "Q_Tipo_Comissao",
        QStringLiteral("SELECT /* PRG #4379 */ * FROM TAVRO_FIN.TIPO_COMISSAO WHERE ID_Tipo_comissao = :ID_Tipo_Comissao"));
    // The type is set in advance because AbreTipoComissao may open the query with a cleared
    // parameter, and a null value does not show its own type.
    Q_Tipo_Comissao->ParamByName(QStringLiteral("ID_Tipo_Comissao")).SetDataType(ftFloat);
    Q_Tipo_Comissao->AfterOpen = [this](TDataSet* d) { Q_Tipo_ComissaoAfterOpen(d); };
    Q_Tipo_Comissao->AfterScroll = [this](TDataSet* d) { Q_Tipo_ComissaoAfterScroll(d); };
    DS_Tipo_Comissao->SetDataSet(Q_Tipo_Comissao);
    Q_Tipo_Comissao_Variavel =
        entities::NovaQuery(this, "Q_Tipo_Comissao_Variavel",
                            QStringLiteral("SELECT /* PRG #4379 */ V.* FROM TAVRO_FIN.TIPO_COMISSAO_VARIAVEL V\n"
                                           " WHERE V.Id_Tipo_Comissao = :ID_Tipo_Comissao\n"
                                           " ORDER BY V.FAIXA_INICIAL"));
    Q_Tipo_Comissao_Variavel->ParamByName(QStringLiteral("ID_Tipo_Comissao")).SetDataType(ftFloat);
    DS_Tipo_Comissao_Variavel = new TDataSource(this);
    DS_Tipo_Comissao_Variavel->setObjectName(QStringLiteral("DS_Tipo_Comissao_Variavel"));
    DS_Tipo_Comissao_Variavel->SetDataSet(Q_Tipo_Comissao_Variavel);
    auto* bandas = new QVBoxLayout(tsComissaoVariavel);
    bandas->addWidget(entities::CriaGrade(tsComissaoVariavel, "DBGrid3", DS_Tipo_Comissao_Variavel,
                                          {{"TIPO", "Tipo"},
                                           {"DESCRICAO", "Descrição"},
                                           {"FAIXA_INICIAL", "De %"},
                                           {"FAIXA_FINAL", "Até %"},
                                           {"PREMIO", "Prêmio %"}},
                                          110));

    // PERCENTUAL_TOTAL is summed by the server over the rows of the same agent and company and
    // repeated on each: 60 and 40 for company 1 and 50 for company 2 give 100, 100 and 50. It is
    // recomputed only when the query is opened again. The joins are inner, so a criterion lacking
    // its match in one of the joined tables is not listed.
    entities::CriaDadosLista(
        this, PagamentoComissao,
        {"Q_PagamentoComissao",
         QStringLiteral(
             "SELECT /* PRG #4379 */ C.ID_CRITERIO_PAGAMENTO_COMISSAO, C.CODIGO_REPRESENTANTE, C.SEQUENCIAL_ESPECIE_TITULO,\n"
             "       C.PERCENTUAL_PAGAMENTO, C.ID_ENTIDADE, C.CODIGO_EMPRESA,\n"
             "       ET.CODIGO_ESPECIE, ET.DESCRICAO, E.CODIGO_ENTIDADE, E.NOME, EM.RAZAO_SOCIAL EMPRESA,\n"
             "       SUM(C.PERCENTUAL_PAGAMENTO) OVER (PARTITION BY C.CODIGO_REPRESENTANTE, C.CODIGO_EMPRESA) PERCENTUAL_TOTAL\n"
             "  FROM TAVRO_FIN.CRITERIO_PAGAMENTO_COMISSAO C\n"
             "  JOIN TAVRO_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = C.SEQUENCIAL_ESPECIE_TITULO\n"
             "  JOIN TAVRO_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = C.CODIGO_REPRESENTANTE\n"
             "  JOIN TAVRO_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE\n"
             "  JOIN TAVRO_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = C.CODIGO_EMPRESA\n"
             " WHERE C.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE\n"
             " ORDER BY C.CODIGO_EMPRESA, E.NOME"),
         "CODIGO_REPRESENTANTE", "Upd_PagamentoComissao",
         QStringLiteral(
             "INSERT /* PRG #4379 */ INTO TAVRO_FIN.CRITERIO_PAGAMENTO_COMISSAO\n"
             "  (ID_CRITERIO_PAGAMENTO_COMISSAO, CODIGO_REPRESENTANTE, SEQUENCIAL_ESPECIE_TITULO, PERCENTUAL_PAGAMENTO,\n"
             "   ID_ENTIDADE, CODIGO_EMPRESA)\n"
             "VALUES\n"
             "  (:ID_CRITERIO_PAGAMENTO_COMISSAO, :CODIGO_REPRESENTANTE, :SEQUENCIAL_ESPECIE_TITULO, :PERCENTUAL_PAGAMENTO,\n"
             "   :ID_ENTIDADE, :CODIGO_EMPRESA)"),
         QStringLiteral("UPDATE /* PRG #4379 */ TAVRO_FIN.CRITERIO_PAGAMENTO_COMISSAO\n"
                        "   SET CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE,\n"
                        "       SEQUENCIAL_ESPECIE_TITULO = :SEQUENCIAL_ESPECIE_TITULO,\n"
                        "       PERCENTUAL_PAGAMENTO = :PERCENTUAL_PAGAMENTO,\n"
                        "       ID_ENTIDADE = :ID_ENTIDADE,\n"
                        "       CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                        " WHERE ID_CRITERIO_PAGAMENTO_COMISSAO = :OLD_ID_CRITERIO_PAGAMENTO_COMISSAO"),
         QStringLiteral("DELETE /* PRG #4379 */ FROM TAVRO_FIN.CRITERIO_PAGAMENTO_COMISSAO\n"
                        " WHERE ID_CRITERIO_PAGAMENTO_COMISSAO = :OLD_ID_CRITERIO_PAGAMENTO_COMISSAO"),
         "DS_PagamentoComissao"});
    TQuery* q = PagamentoComissao.Query;
    q->AfterInsert = [this](TDataSet* d) { Q_PagamentoComissaoAfterInsert(d); };
    q->BeforePost = [this](TDataSet* d) { Q_PagamentoComissaoBeforePost(d); };
    q->AfterOpen = [this](TDataSet* d) { Q_PagamentoComissaoAfterOpen(d); };

    auto* pagina = new QHBoxLayout(tsPagamentoComissao);
    PagamentoComissao.Grade = entities::CriaGrade(tsPagamentoComissao, "DBGrid4", PagamentoComissao.Fonte,
                                                  {{"CODIGO_EMPRESA", "Empresa"},
                                                   {"CODIGO_ESPECIE", "Código Espécie"},
                                                   {"PERCENTUAL_PAGAMENTO", "% Pagamento"},
                                                   {"CODIGO_ENTIDADE", "Código Entidade"},
                                                   {"NOME", "Razão Social"}},
                                                  120);
    pagina->addWidget(PagamentoComissao.Grade, 1);
    static const char* const kItens[] = {"Adiciona1", "Modifica1", "Exclui1"};
    // Creates the three buttons and stores them in PagamentoComissao, so it has to precede the
    // loop that connects them.
    entities::BotoesLista(PagamentoComissao, tsPagamentoComissao,
                          {"b_AddPagamentoComissao", "b_ModPagamentoComissao", "b_DelPagamentoComissao", "PopupMenu3", kItens});
    // The three buttons share one handler, which tells the operation from its sender; b is
    // captured by value so that each connection passes its own button.
    for (QToolButton* b : {PagamentoComissao.Adiciona, PagamentoComissao.Modifica, PagamentoComissao.Exclui})
        ui::on(b, &QToolButton::clicked, this, [this, b](bool) { b_AddPagamentoComissaoClick(b); });
    // The grid arrives as sender, which is neither the add nor the delete button, so a
    // double-click modifies the current row.
    PagamentoComissao.Grade->OnDblClick = [this](QObject* s) { b_AddPagamentoComissaoClick(s); };
    auto* total = new QVBoxLayout;
    total->addWidget(new QLabel(QStringLiteral("Percentual Total"), tsPagamentoComissao));
    lblPercentualTotal = new TDBText(tsPagamentoComissao);
    lblPercentualTotal->setObjectName(QStringLiteral("lblPercentualTotal"));
    lblPercentualTotal->SetDataSource(PagamentoComissao.Fonte);
    // Shows the total of the current row's company, so the figure can change when the cursor moves
    // to a row of another company.
    lblPercentualTotal->SetDataField(QStringLiteral("PERCENTUAL_TOTAL"));
    lblPercentualTotal->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    total->addWidget(lblPercentualTotal);
    total->addStretch(1);
    pagina->addLayout(total);

    // Entering the page control runs the commission type's exit.
    new TAoEntrar(PageControl1->tabBar(), [this] { DBEdit1Exit(PageControl1); });
    ui::on(adrRecebe_comissao_equipe, &QCheckBox::clicked, this,
           [this](bool) { adrRecebe_comissao_equipeClick(adrRecebe_comissao_equipe); });
}

// ---------------------------------------------------------------- commission types

void TF_Entidade2_Representante::AbreTipoComissao()
{
    Q_Tipo_Comissao->Close();
    TParam& p = Q_Tipo_Comissao->ParamByName(QStringLiteral("ID_Tipo_Comissao"));
    // With no agent on record and no edit under way there is no type to read, so this is tested
    // before the field is asked. A cleared parameter compares with NULL, which matches no row: the
    // type opens empty instead of showing the one read before.
    if (qryRepresentante->IsEmpty() && !EmEdicao())
        p.Clear();
    else if (Campo("ID_TIPO_COMISSAO")->IsNull())
        p.Clear();
    else
        p.SetAsFloat(Campo("ID_TIPO_COMISSAO")->AsFloat());
    Q_Tipo_Comissao->Open();
    // Called directly so that the bands are reopened for an empty result too, whether or not Open
    // itself fires AfterScroll.
    Q_Tipo_ComissaoAfterScroll(Q_Tipo_Comissao);
}

void TF_Entidade2_Representante::Q_Tipo_ComissaoAfterOpen(TDataSet*)
{
    // Repeated at each opening, when the fields are there to be formatted; 7.5 is shown with two
    // decimals and 0 keeps its leading zero.
    for (const char* c : {"COMISSAO_FIXA", "COMISSAO_VARIAVEL", "FATURAMENTO", "LIQUIDACAO"})
        Q_Tipo_Comissao->FieldByName(QString::fromLatin1(c))->SetDisplayFormat(QStringLiteral("##0.00"));
}

void TF_Entidade2_Representante::Q_Tipo_ComissaoAfterScroll(TDataSet*)
{
    // With no current type the parameter is null and the bands come back empty, instead of staying
    // those of the type before.
    Q_Tipo_Comissao_Variavel->Close();
    TParam& p = Q_Tipo_Comissao_Variavel->ParamByName(QStringLiteral("ID_Tipo_Comissao"));
    if (Q_Tipo_Comissao->IsEmpty())
        p.Clear();
    else
        p.SetAsFloat(Q_Tipo_Comissao->FieldByName(QStringLiteral("ID_TIPO_COMISSAO"))->AsFloat());
    Q_Tipo_Comissao_Variavel->Open();
}

void TF_Entidade2_Representante::SpeedButton3Click(QObject*)
{
    // The name is the key m_campos works by, so it must change together with the control's; the
    // other Clique and Saida calls here follow the same rule.
    m_campos.Clique(QStringLiteral("SpeedButton3"));
}

void TF_Entidade2_Representante::DBEdit1Exit(QObject*)
{
    // Also run each time the page tabs take the focus, so it has to bear repetition: with an
    // unchanged type it writes the same description and rereads the same figures.
    if (!EmEdicao() || Campo("ID_TIPO_COMISSAO")->IsNull())
        return;
    const QVariant descricao = BuscaCampo(QStringLiteral("TAVRO_FIN.TIPO_COMISSAO"), QStringLiteral("Descricao"),
                                          QStringLiteral("ID_TIPO_COMISSAO"), QString(), Campo("ID_TIPO_COMISSAO")->AsFloat());
    // Only null is tested, so a type stored without a description is refused like a missing one.
    if (descricao.isNull()) {
        MessageDlg(QStringLiteral("Tipo de Comissão não Cadastrado !"), MsgKind::Error, kOK);
        // Abort raises a silent exception: the lines below do not run, and the previous
        // description and figures stay.
        Abort();
    }
    Campo("DESCRICAO_TIPO_COMISSAO")->SetValue(descricao);
    AbreTipoComissao();
}

void TF_Entidade2_Representante::SpeedButton4Click(QObject*)
{
    m_campos.Clique(QStringLiteral("SpeedButton4"));
}

void TF_Entidade2_Representante::DBEdit5Exit(QObject*)
{
    m_campos.Saida(QStringLiteral("DBEdit5"));
}

void TF_Entidade2_Representante::btnTipoComissaoEquipeClick(QObject*)
{
    m_campos.Clique(QStringLiteral("btnTipoComissaoEquipe"));
}

void TF_Entidade2_Representante::DBEdit7Exit(QObject*)
{
    if (!EmEdicao())
        return;
    TField* tipo = Campo("ID_TIPO_COMISSAO_EQUIPE");
    // A cleared type is accepted: the description and the method label are emptied and no query
    // runs.
    if (tipo->IsNull()) {
        Campo("DESCRICAO_TIPO_COMISSAO_EQUIPE")->Clear();
        lblMetodoApuracao->clear();
        return;
    }
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(
        QStringLiteral("SELECT /* PRG #4379 */ Descricao, Composicao FROM TAVRO_FIN.TIPO_COMISSAO\n"
                       " WHERE ID_TIPO_COMISSAO = :ID_TIPO_COMISSAO"));
    q.ParamByName(QStringLiteral("ID_TIPO_COMISSAO")).SetAsFloat(tipo->AsFloat());
    q.Open();
    if (q.IsEmpty()) {
        MessageDlg(QStringLiteral("Tipo de Comissão não Cadastrado !"), MsgKind::Error, kOK);
        Abort();
    }
    Campo("DESCRICAO_TIPO_COMISSAO_EQUIPE")->SetValue(q.Fields(0)->Value());
    // Stored in the record as well as shown, because EstadoComissaoEquipe later rebuilds the label
    // from COMPOSICAO. A fetched "R" gives the label "Repasse".
    Campo("COMPOSICAO")->SetValue(q.Fields(1)->Value());
    lblMetodoApuracao->setText(Metodo(q.Fields(1)->AsString()));
}

void TF_Entidade2_Representante::adrRecebe_comissao_equipeClick(QObject*)
{
    EstadoComissaoEquipe(adrRecebe_comissao_equipe->isChecked() ? 1 : 0);
}

void TF_Entidade2_Representante::EstadoComissaoEquipe(int recebe)
{
    // 1 enables the team fields, 0 disables them and may clear the stored type, and another value
    // only disables them.
    DBEdit7->setEnabled(recebe == 1);
    DBEdit7->setStyleSheet(recebe == 1 ? QString() : QStringLiteral("background-color: palette(button);"));
    // isEnabled() reports the effective state: with recebe 1 but a disabled parent, DBEdit7
    // answers false, and the button and the calculation panel are disabled with it.
    btnTipoComissaoEquipe->setEnabled(DBEdit7->isEnabled());
    Pn_BaseCalculo->setEnabled(btnTipoComissaoEquipe->isEnabled());
    // Only while editing, and only when a type is stored: an empty field reads as 0 and is not
    // touched, so the record gets no needless change.
    if (recebe == 0 && EmEdicao() && Campo("ID_TIPO_COMISSAO_EQUIPE")->AsFloat() != 0) {
        Campo("ID_TIPO_COMISSAO_EQUIPE")->Clear();
        Campo("DESCRICAO_TIPO_COMISSAO_EQUIPE")->Clear();
    }
    // The label needs a record, either an existing row or one being entered; otherwise it is left
    // as it is.
    if (qryRepresentante->Active() && (!qryRepresentante->IsEmpty() || EmEdicao()))
        lblMetodoApuracao->setText(Metodo(Campo("COMPOSICAO")->AsString()));
}

// ---------------------------------------------------------------- payment criteria

void TF_Entidade2_Representante::AbrePagamentoComissao()
{
    // Reopening is also what refreshes PERCENTUAL_TOTAL, which b_AddPagamentoComissaoClick relies
    // on.
    entities::AbreLista(PagamentoComissao.Query, "CODIGO_REPRESENTANTE", CodigoRepresentante());
}

void TF_Entidade2_Representante::Q_PagamentoComissaoAfterOpen(TDataSet*)
{
    for (const char* c : {"PERCENTUAL_PAGAMENTO", "PERCENTUAL_TOTAL"})
        PagamentoComissao.Query->FieldByName(QString::fromLatin1(c))->SetDisplayFormat(QStringLiteral("#,##0.00"));
}

void TF_Entidade2_Representante::Q_PagamentoComissaoAfterInsert(TDataSet*)
{
    TQuery* q = PagamentoComissao.Query;
    // Key and agent are filled as soon as the row is inserted. The number is drawn from the
    // sequence right away, so an abandoned insert leaves a gap.
    q->FieldByName(QStringLiteral("ID_CRITERIO_PAGAMENTO_COMISSAO"))
        ->SetAsFloat(GetSequencia(QStringLiteral("TAVRO_FIN.SQ_CRITERIO_PAGAMENTO_COMISSAO")));
    q->FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->SetAsFloat(CodigoRepresentante());
}

void TF_Entidade2_Representante::Q_PagamentoComissaoBeforePost(TDataSet*)
{
    TQuery f;
    f.SetDatabaseName(QStringLiteral("Data_Base"));
    f.SQL().SetText(
        QStringLiteral("SELECT /* PRG #4379 */ F.ID_ENTIDADE FROM TAVRO_MAT.FORNECEDOR F WHERE F.ID_ENTIDADE = :ID_ENTIDADE"));
    TField* payee = PagamentoComissao.Query->FieldByName(QStringLiteral("ID_ENTIDADE"));
    TParam& p = f.ParamByName(QStringLiteral("ID_ENTIDADE"));
    // The type is set even when no value follows: without a payee the parameter stays null, the
    // query finds nothing, and the post is refused just as for an entity that is not a supplier.
    p.SetDataType(ftFloat);
    if (!payee->IsNull())
        p.SetAsFloat(payee->AsFloat());
    f.Open();
    if (f.IsEmpty()) {
        MessageDlg(QStringLiteral("Entidade não cadastrada como Fornecedor!"), MsgKind::Information, kOK);
        // Raised inside BeforePost, so the row is not posted.
        Abort();
    }
}

void TF_Entidade2_Representante::b_AddPagamentoComissaoClick(QObject* sender)
{
    if (!GravaAntes())
        return;
    TQuery* q = PagamentoComissao.Query;
    // The default covers both the modify button and a double-click on the grid.
    entities::TOperacaoLista operacao = entities::TOperacaoLista::Altera;
    if (sender == PagamentoComissao.Adiciona)
        operacao = entities::TOperacaoLista::Novo;
    else if (sender == PagamentoComissao.Exclui)
        operacao = entities::TOperacaoLista::Exclui;
    // Changing or deleting needs a current row, adding does not: on an empty list only Novo goes
    // on.
    if (operacao != entities::TOperacaoLista::Novo && (!q->Active() || q->IsEmpty()))
        return;
    // The dialog released and the totals recomputed, also after a failure.
    try {
        entities::OperaLista(QString::fromLatin1(kCriterioPagamento), q, operacao, false);
    } catch (...) {
        // The list is reopened before the failure goes on; should the reopening itself fail, its
        // exception replaces the first one.
        AbrePagamentoComissao();
        throw;
    }
    AbrePagamentoComissao();
}
