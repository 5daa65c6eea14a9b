// The carrier's series per company (CT-e in the series dialog, MDF-e in the manifest's grid, both on
// the company's one TRANSPORTADORA_CTE row: a delete in one list empties only its own columns while
// the other list uses the row), the manifest switch, emitter and carrier type, the order category,
// the insurance policies (the user's right, the checks, no overlapping validity) and the clearance
// certificates. The lists' rows are written as they are posted or deleted.

#include "entities/transportadora/transportadora_aberto.h"
#include "entities/transportadora/u_entidade2_transportadora.h"

#include "entities/componentes.h"
#include "frame/u_tavro.h"
#include "framework/c_pesquisa_global5.h"
#include "platform/core/exceptions.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"

#include <QApplication>
#include <QDate>
#include <QEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QToolButton>

using namespace tavro;
using namespace tavro::ui;
using tavro::entities::TOperacaoLista;

namespace {

// Names handed to OperaDialogo together with the matching global dialog pointer, one per list:
// CT-e series, insurance policies and certificates. The MDF-e series have no dialog, since they
// are edited in the grid itself.
const QString kDialogoSerie = QStringLiteral("TF_Entidade2_Transportadora_Serie");
const QString kDialogoSeguro = QStringLiteral("TF_Entidade2_Transportadora_Seguro");
const QString kDialogoCND = QStringLiteral("TF_Entidade2_Transportadora_CND");
// Background of the manifest's edit controls when enabled. HabilitaManifesto swaps it with kMenu,
// the window colour, when they are disabled.
const QString kBranco = QStringLiteral("background-color: white;");
const QString kMenu = QStringLiteral("background-color: palette(window);");

// TC.* also brings SERIE_MDFE, which this list does not edit but needs: the delete handler reads
// it to choose between deleting and clearing, and the update statement writes it back.
// RAZAO_SOCIAL comes from the join and is for display only.
const QString kSeries = QStringLiteral(
    "SELECT TC.*, E.RAZAO_SOCIAL\n"
    "  FROM TAVRO_VEN.TRANSPORTADORA_CTE TC\n"
    "  JOIN TAVRO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = TC.CODIGO_EMPRESA\n"
    " WHERE tc.sequencial_transportadora = :sequencial_transportadora\n"
    " ORDER BY TC.SEQUENCIAL_TRANSPORTADORA_CTE");

bool Vazio(const TField* f)
{
    // Blanks count as empty, so a field holding only spaces is treated like a null one. A "0" is a
    // value here; use VazioOuZero where zero means that nothing was chosen.
    return f->IsNull() || f->AsString().trimmed().isEmpty();
}

bool VazioOuZero(const TField* f)
{
    // The comparison is on text, after trimming: null, "", "  " and " 0 " give true, "10" gives
    // false.
    return Vazio(f) || f->AsString().trimmed() == QLatin1String("0");
}

QDateTime Hoje()
{
    // The day comes from the server, not from the workstation's clock, and the time is cut to
    // midnight so that the value is a plain date.
    return QDateTime(GetDataServidor().date(), QTime(0, 0));
}

// Refuses a list row's post: the warning, the dialog's control focused when it can take it.
[[noreturn]] void Recusa(QWidget* dialogo, const char* controle, const QString& texto)
{
    // The message comes first, so that the focus is set after the box has closed. A null dialog or
    // an unknown control name only skips the focus step; the post is refused in either case.
    MessageDlg(texto, MsgKind::Warning, kOK);
    if (QWidget* w = dialogo ? dialogo->findChild<QWidget*>(QString::fromLatin1(controle)) : nullptr)
        if (!w->hasFocus() && w->isEnabled() && w->isVisible())
            w->setFocus();
    // Abort does not return, and callers rely on it: each check in a BeforePost handler may assume
    // that the checks above it have passed.
    Abort();
}

// Runs a handler when the focus leaves a widget (and what it holds) for another control.
class TSaida : public QObject {
public:
    // The watched widget becomes the QObject parent, so Qt deletes the filter along with it. That
    // is why ligaListas can create these with new and keep no pointer.
    TSaida(QWidget* alvo, std::function<void()> saida) : QObject(alvo), m_alvo(alvo), m_saida(std::move(saida))
    {
        alvo->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusOut) {
            // At FocusOut Qt already reports the widget that receives the focus. No focus widget
            // at all counts as leaving, while a move to a child of the target does not.
            QWidget* foco = QApplication::focusWidget();
            if (!foco || (foco != m_alvo && !m_alvo->isAncestorOf(foco)))
                guard(m_alvo, m_saida);
        }
        // The event is not consumed, so the widget still does its own focus-out work.
        return false;
    }

private:
    QWidget* m_alvo;
    std::function<void()> m_saida;
};

bool Pergunta(const QString& texto)
{
    // Only an explicit Yes gives true; any other way of closing the box counts as No.
    return MessageBox(texto, QStringLiteral("Mensagem"), MB_YESNO | MB_ICONQUESTION) == mrYes;
}

}  // namespace

// ---------------------------------------------------------------- the open screen, for the dialogs

namespace tavro::entities::transportadora {

namespace {

TF_Entidade2_Transportadora& Aberta()
{
    // The dialogs reach the screen through its global pointer, so a dialog used without the screen
    // gets a readable error instead of a null dereference.
    if (!F_Entidade2_Transportadora)
        throw Exception(QStringLiteral("A tela de transportadora não está aberta."));
    return *F_Entidade2_Transportadora;
}

}  // namespace

TDataSource* Fonte(TLista lista)
{
    TF_Entidade2_Transportadora& t = Aberta();
    switch (lista) {
    case TLista::Seguros: return t.Seguros.Fonte;
    case TLista::Series: return t.Series.Fonte;
    // The certificates leave the switch and are served by the return below it, which also gives
    // the function a result on every path.
    case TLista::CNDs: break;
    }
    return t.CNDs.Fonte;
}

TQuery* LinhaTransportadora()
{
    // Hands out the screen's own query, not a copy, so what a dialog changes through it shows on
    // the main screen. It throws when the screen is not open.
    return Aberta().QryTransportadora;
}

}  // namespace tavro::entities::transportadora

// ---------------------------------------------------------------- the lists' data

void TF_Entidade2_Transportadora::criaListas()
{
    // The upsert needs a unique key on carrier and company. If company 5 has a row with MDF-e
    // series 3 and no CT-e series, inserting CT-e series 1 sends a null SERIE_MDFE, coalesce keeps
    // the 3, and the row keeps its old primary key. The key drawn for the new row is then unused,
    // so the list in memory differs from the table until btnIncluirconfempresaClick reads it
    // again.
    entities::CriaDadosLista(
        this, Series,
        {"qryTransportadora_Serie", kSeries, "sequencial_transportadora", "updQryTransportadora_Serie",
         // A company whose MDF-e series already holds the row gets its CT-e series on that row.
         QStringLiteral(
             "INSERT INTO TAVRO_VEN.TRANSPORTADORA_CTE\n"
             "  (SEQUENCIAL_TRANSPORTADORA_CTE, SEQUENCIAL_TRANSPORTADORA, CODIGO_EMPRESA, SERIE_TRANSPORTE,\n"
             "   SERIE_TRANSPORTE_FORA_ESTADO, SERIE_MDFE)\n"
             "VALUES (:SEQUENCIAL_TRANSPORTADORA_CTE, :SEQUENCIAL_TRANSPORTADORA, :CODIGO_EMPRESA, :SERIE_TRANSPORTE,\n"
             "        :SERIE_TRANSPORTE_FORA_ESTADO, :SERIE_MDFE)\n"
             "ON CONFLICT (SEQUENCIAL_TRANSPORTADORA, CODIGO_EMPRESA) DO UPDATE\n"
             "   SET SERIE_TRANSPORTE = EXCLUDED.SERIE_TRANSPORTE,\n"
             "       SERIE_TRANSPORTE_FORA_ESTADO = EXCLUDED.SERIE_TRANSPORTE_FORA_ESTADO,\n"
             "       SERIE_MDFE = coalesce(EXCLUDED.SERIE_MDFE, TRANSPORTADORA_CTE.SERIE_MDFE)"),
         QStringLiteral(
             "UPDATE TAVRO_VEN.TRANSPORTADORA_CTE\n"
             "   SET SEQUENCIAL_TRANSPORTADORA_CTE = :SEQUENCIAL_TRANSPORTADORA_CTE,\n"
             "       SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA, CODIGO_EMPRESA = :CODIGO_EMPRESA,\n"
             "       SERIE_TRANSPORTE = :SERIE_TRANSPORTE, SERIE_TRANSPORTE_FORA_ESTADO = :SERIE_TRANSPORTE_FORA_ESTADO,\n"
             "       SERIE_MDFE = :SERIE_MDFE\n"
             " WHERE SEQUENCIAL_TRANSPORTADORA_CTE = :OLD_SEQUENCIAL_TRANSPORTADORA_CTE"),
         QStringLiteral("DELETE FROM TAVRO_VEN.TRANSPORTADORA_CTE\n"
                        " WHERE SEQUENCIAL_TRANSPORTADORA_CTE = :OLD_SEQUENCIAL_TRANSPORTADORA_CTE"),
         "dsQryTransportadora_Serie"});
    // AfterInsert fills the keys as soon as the row is created, and BeforePost can still refuse
    // it, before the AfterPost set at the end of this method writes it.
    Series.Query->AfterInsert = [this](TDataSet* d) { qryTransportadora_SerieAfterInsert(d); };
    Series.Query->BeforePost = [this](TDataSet* d) { qryTransportadora_SerieBeforePost(d); };

    TQuery* q = nullptr;
    TDataSource* ds = nullptr;
    // The statements of this list touch only the keys and SERIE_MDFE: the insert stores null in
    // both CT-e columns and the update leaves them out. Saving the grid therefore cannot overwrite
    // CT-e series changed elsewhere. There is no conflict clause, because the search that adds
    // rows offers only companies without one.
    entities::CriaDadosLista(
        this,
        {"Q_SerieEmpresa",
         QStringLiteral(
             "SELECT TC.*, TC.SEQUENCIAL_TRANSPORTADORA SEQUENCIAL_TRANS_TRANSP, E.CODIGO_EMPRESA CODIGO_EMPRESA_EMP,\n"
             "       E.RAZAO_SOCIAL\n"
             "  FROM TAVRO_VEN.TRANSPORTADORA_CTE TC\n"
             "  JOIN TAVRO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = TC.CODIGO_EMPRESA\n"
             " WHERE tc.sequencial_transportadora = :sequencial_transportadora\n"
             " ORDER BY TC.SEQUENCIAL_TRANSPORTADORA_CTE"),
         "sequencial_transportadora", "UPD_SerieEmpresa",
         QStringLiteral(
             "INSERT INTO TAVRO_VEN.TRANSPORTADORA_CTE\n"
             "  (SEQUENCIAL_TRANSPORTADORA_CTE, SEQUENCIAL_TRANSPORTADORA, CODIGO_EMPRESA, SERIE_TRANSPORTE,\n"
             "   SERIE_TRANSPORTE_FORA_ESTADO, SERIE_MDFE)\n"
             "VALUES (:SEQUENCIAL_TRANSPORTADORA_CTE, :SEQUENCIAL_TRANSPORTADORA, :CODIGO_EMPRESA, NULL, NULL, :SERIE_MDFE)"),
         QStringLiteral("UPDATE TAVRO_VEN.TRANSPORTADORA_CTE\n"
                        "   SET SEQUENCIAL_TRANSPORTADORA_CTE = :SEQUENCIAL_TRANSPORTADORA_CTE,\n"
                        "       SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA, CODIGO_EMPRESA = :CODIGO_EMPRESA,\n"
                        "       SERIE_MDFE = :SERIE_MDFE\n"
                        " WHERE SEQUENCIAL_TRANSPORTADORA_CTE = :OLD_SEQUENCIAL_TRANSPORTADORA_CTE"),
         QStringLiteral("DELETE FROM TAVRO_VEN.TRANSPORTADORA_CTE\n"
                        " WHERE SEQUENCIAL_TRANSPORTADORA_CTE = :OLD_SEQUENCIAL_TRANSPORTADORA_CTE"),
         "DS_SerieEmpresa"},
        q, UPD_SerieEmpresa, ds);
    // The query and the data source are created into locals and then stored in the members, which
    // the handlers below and the rest of the screen use.
    Q_SerieEmpresa = q;
    DS_SerieEmpresa = ds;
    // The carrier's key is bound at each open, so the other methods can refresh this list with a
    // plain Close and Open.
    Q_SerieEmpresa->BeforeOpen = [this](TDataSet* d) { Q_SerieEmpresaBeforeOpen(d); };
    Q_SerieEmpresa->AfterInsert = [this](TDataSet* d) { Q_SerieEmpresaAfterInsert(d); };

    // Shared by the update and the delete. The OLD_ parameter carries the key as it was read, so
    // the stored row is found even though the update also assigns the key column.
    const QString antigosSeguro = QStringLiteral(" WHERE ID_TRANSPORTADORA_SEGURO = :OLD_ID_TRANSPORTADORA_SEGURO");
    entities::CriaDadosLista(
        this, Seguros,
        {"qryTransportadora_Seguro",
         QStringLiteral(
             "SELECT A.*\n FROM TAVRO_VEN.TRANSPORTADORA_SEGURO A\nWHERE A.SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA\n"
             "ORDER BY A.ID_TRANSPORTADORA_SEGURO"),
         "SEQUENCIAL_TRANSPORTADORA", "updQryTransportadora_Seguro",
         QStringLiteral(
             "INSERT INTO TAVRO_VEN.TRANSPORTADORA_SEGURO\n"
             "  (ID_TRANSPORTADORA_SEGURO, SEQUENCIAL_TRANSPORTADORA, ID_SEGURADORA, NOME_SEGURADORA, NUMERO_APOLICE,\n"
             "   DATA_CONTRATO, DATA_VALIDADE, VALOR_LIMITE_APOLICE, VALOR_LIMITE_FRACIONADO, DATA_CRIACAO, USUARIO_CRIACAO)\n"
             "VALUES (:ID_TRANSPORTADORA_SEGURO, :SEQUENCIAL_TRANSPORTADORA, :ID_SEGURADORA, :NOME_SEGURADORA,\n"
             "        :NUMERO_APOLICE, :DATA_CONTRATO, :DATA_VALIDADE, :VALOR_LIMITE_APOLICE, :VALOR_LIMITE_FRACIONADO,\n"
             "        :DATA_CRIACAO, :USUARIO_CRIACAO)"),
         QStringLiteral(
             "UPDATE TAVRO_VEN.TRANSPORTADORA_SEGURO\n"
             "   SET ID_TRANSPORTADORA_SEGURO = :ID_TRANSPORTADORA_SEGURO,\n"
             "       SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA, ID_SEGURADORA = :ID_SEGURADORA,\n"
             "       NOME_SEGURADORA = :NOME_SEGURADORA, NUMERO_APOLICE = :NUMERO_APOLICE,\n"
             "       DATA_CONTRATO = :DATA_CONTRATO, DATA_VALIDADE = :DATA_VALIDADE,\n"
             "       VALOR_LIMITE_APOLICE = :VALOR_LIMITE_APOLICE, VALOR_LIMITE_FRACIONADO = :VALOR_LIMITE_FRACIONADO,\n"
             "       DATA_CRIACAO = :DATA_CRIACAO, USUARIO_CRIACAO = :USUARIO_CRIACAO\n") +
             antigosSeguro,
         QStringLiteral("DELETE FROM TAVRO_VEN.TRANSPORTADORA_SEGURO\n") + antigosSeguro, "DsQryTransportadora_Seguro"});
    Seguros.Query->AfterInsert = [this](TDataSet* d) { qryTransportadora_SeguroAfterInsert(d); };
    Seguros.Query->BeforePost = [this](TDataSet* d) { qryTransportadora_SeguroBeforePost(d); };
    // The format is set after each open, when the fields exist: both limits show thousands
    // separators and two decimals.
    Seguros.Query->AfterOpen = [this](TDataSet*) {
        for (const char* c : {"VALOR_LIMITE_APOLICE", "VALOR_LIMITE_FRACIONADO"})
            Seguros.Query->FieldByName(QString::fromLatin1(c))->SetDisplayFormat(QStringLiteral(",#0.00"));
    };

    const QString antigosCND = QStringLiteral(" WHERE ID_TRANSPORTADORA_CND = :OLD_ID_TRANSPORTADORA_CND");
    // Only the certificate's columns are selected; the two joins just restrict the rows to
    // carriers that have an entity. The latest validity comes first.
    entities::CriaDadosLista(
        this, CNDs,
        {"qryCND",
         QStringLiteral("SELECT cnd.*\n"
                        "  FROM tavro_ven.Transportadora_Cnd cnd\n"
                        "  JOIN tavro_ven.transportadora tra ON tra.SEQUENCIAL_TRANSPORTADORA = cnd.SEQUENCIAL_TRANSPORTADORA\n"
                        "  JOIN tavro_ven.entidade ent ON ent.ID_ENTIDADE = tra.ID_ENTIDADE\n"
                        " WHERE tra.SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA\n"
                        " ORDER BY cnd.data_validade DESC"),
         "SEQUENCIAL_TRANSPORTADORA", "updCND",
         QStringLiteral(
             "INSERT INTO TAVRO_VEN.TRANSPORTADORA_CND (ID_TRANSPORTADORA_CND, SEQUENCIAL_TRANSPORTADORA, NUMERO, PROTOCOLO,\n"
             "                                         DATA_VALIDADE)\n"
             "VALUES (:ID_TRANSPORTADORA_CND, :SEQUENCIAL_TRANSPORTADORA, :NUMERO, :PROTOCOLO, :DATA_VALIDADE)"),
         QStringLiteral(
             "UPDATE TAVRO_VEN.TRANSPORTADORA_CND\n"
             "   SET ID_TRANSPORTADORA_CND = :ID_TRANSPORTADORA_CND, SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA,\n"
             "       NUMERO = :NUMERO, PROTOCOLO = :PROTOCOLO, DATA_VALIDADE = :DATA_VALIDADE\n") +
             antigosCND,
         QStringLiteral("DELETE FROM TAVRO_VEN.TRANSPORTADORA_CND\n") + antigosCND, "dsCND"});
    CNDs.Query->AfterInsert = [this](TDataSet* d) { qryCNDAfterInsert(d); };
    CNDs.Query->BeforePost = [this](TDataSet* d) { qryCNDBeforePost(d); };

    // After a post and after a delete the row is written (a failure goes to the dialog's save).
    for (TQuery* lista : {Series.Query, Seguros.Query, CNDs.Query}) {
        // The MDF-e query is deliberately absent from this loop: its posts stay in the cache until
        // a handler calls GravaJa. That is why other methods ask UpdatesPending before they read
        // it again. The pointer is captured by value because the loop variable is gone when the
        // event fires.
        lista->AfterPost = [lista](TDataSet*) { lista->ApplyUpdates(); };
        lista->AfterDelete = [lista](TDataSet*) { lista->ApplyUpdates(); };
    }
}

void TF_Entidade2_Transportadora::ligaListas()
{
    // One table for the buttons that share a signature; a new list button needs only a line here.
    // The buttons must exist before this runs, since their pointers are copied into the table.
    const std::pair<QToolButton*, void (TF_Entidade2_Transportadora::*)(QObject*)> botoes[] = {
        {Series.Adiciona, &TF_Entidade2_Transportadora::btnIncluirconfempresaClick},
        {Series.Modifica, &TF_Entidade2_Transportadora::btnAlterarconfempresaClick},
        {Series.Exclui, &TF_Entidade2_Transportadora::btnExcluirconfempresaClick},
        {Seguros.Adiciona, &TF_Entidade2_Transportadora::btnIncluirSeguroClick},
        {Seguros.Modifica, &TF_Entidade2_Transportadora::btnAlteraSeguroClick},
        {Seguros.Exclui, &TF_Entidade2_Transportadora::btnExcluiSeguroClick},
        {CNDs.Adiciona, &TF_Entidade2_Transportadora::btnIncluirCNDClick},
        {CNDs.Modifica, &TF_Entidade2_Transportadora::btnAlterarCNDClick},
        {CNDs.Exclui, &TF_Entidade2_Transportadora::btnExcluiCNDClick},
        {B_IncluiSerieEmpresa, &TF_Entidade2_Transportadora::B_IncluiSerieEmpresaClick},
        {B_ExcluiSerieEmpresa, &TF_Entidade2_Transportadora::B_ExcluiSerieEmpresaClick},
        {btnCategoriaPedido, &TF_Entidade2_Transportadora::btnCategoriaPedidoClick},
    };
    for (const auto& [botao, handler] : botoes) {
        // Plain copies of the bound names, because C++17 does not let a lambda capture structured
        // bindings. Captured by value, they also outlive the loop.
        QToolButton* b = botao;
        auto h = handler;
        on(b, &QToolButton::clicked, this, [this, b, h](bool) { (this->*h)(b); });
    }
    // Qt emits clicked and activated only for the user's actions, so loading a carrier into these
    // controls does not by itself start the handlers that change fields.
    on(cbxGerarManifesto, &QCheckBox::clicked, this, [this](bool) { cbxGerarManifestoClick(cbxGerarManifesto); });
    on(cbxTipoEmitente, &QComboBox::activated, this, [this](int) { cbxTipoEmitenteCloseUp(cbxTipoEmitente); });
    BindSearchKey(edtCategoriaPedido, btnCategoriaPedido);
    edtCategoriaPedido->OnExit = [this](QObject* s) { edtCategoriaPedidoExit(s); };
    // Leaving either series grid writes its pending changes and reads the other one again, as both
    // show the same table rows.
    new TSaida(Series.Grade, [this] { cxgConfigEmpresaExit(Series.Grade); });
    new TSaida(cxGridSerieEmpresa, [this] { cxGridSerieEmpresaExit(cxGridSerieEmpresa); });
}

void TF_Entidade2_Transportadora::PreambuloLista()
{
    if (QryTransportadora->State() == dsInsert) {
        // A new carrier is stored first: the list's rows refer to it.
        GravaDados();
        // The query goes back to editing so that the user can continue on the main screen after
        // the list operation. If GravaDados throws, neither this line nor the caller's dialog is
        // reached.
        QryTransportadora->Edit();
    } else if (QryTransportadora->State() == dsEdit) {
        // Posting moves what was typed on the main screen into the row before the dialog opens,
        // and Edit resumes at once. In any other state nothing is pending and the query is left
        // alone.
        QryTransportadora->Post();
        QryTransportadora->Edit();
    }
}

bool TF_Entidade2_Transportadora::PermiteSeguro() const
{
    // Without a permission row the answer is no. Null, blank and "0" also deny, so "1" grants the
    // right while an employee with no value set does not have it.
    if (!Q_PermissaoFuncionario->Active() || Q_PermissaoFuncionario->IsEmpty())
        return false;
    TField* f = Q_PermissaoFuncionario->FieldByName(QStringLiteral("PERMITE_ALTERAR_DADOS_SEGURO"));
    return !f->IsNull() && f->AsString().trimmed() != QLatin1String("0") && !f->AsString().trimmed().isEmpty();
}

// ---------------------------------------------------------------- CT-e series per company

void TF_Entidade2_Transportadora::qryTransportadora_SerieAfterInsert(TDataSet*)
{
    // The key is drawn when the row is created, so a cancelled insert leaves a gap in the
    // sequence. The carrier's key must exist by now, which PreambuloLista ensures by storing a new
    // carrier first.
    Series.Query->FieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA_CTE"))
        ->SetAsFloat(GetSequencia(QStringLiteral("TAVRO_VEN.SQ_TRANSPORTADORA_CTE")));
    Series.Query->FieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))->SetAsFloat(Sequencial());
}

void TF_Entidade2_Transportadora::qryTransportadora_SerieBeforePost(TDataSet*)
{
    // The out-of-state series is required only when the carrier has the option switched on, and
    // "0" counts as not informed. Abort stops the post, so nothing is written.
    if (Campo("UTILIZA_SERIE_TRAN_FORA_ESTADO")->AsInteger() == 1 &&
        VazioOuZero(Series.Query->FieldByName(QStringLiteral("SERIE_TRANSPORTE_FORA_ESTADO")))) {
        MessageDlg(QStringLiteral("ATENÇÃO: É necessário informar o campo \"Série Fora do Estado\"!"), MsgKind::Information, kOK);
        Abort();
    }
}

void TF_Entidade2_Transportadora::btnIncluirconfempresaClick(QObject*)
{
    if (!Series.Adiciona->isEnabled())
        return;
    // Must run before the dialog: the new row takes the carrier's key, and the carrier has to be
    // stored for the row to refer to it.
    PreambuloLista();
    entities::OperaDialogo(F_Entidade2_Transportadora_Serie, kDialogoSerie, Series.Query, TOperacaoLista::Novo);
    // A company whose MDF-e series held the row took its CT-e series there: both lists read again.
    entities::AbreLista(Series.Query, "sequencial_transportadora", Sequencial());
    // The MDF-e grid is left alone while it holds unwritten rows, since they exist only in its
    // cache; cxGridSerieEmpresaExit writes them later. A closed grid stays closed.
    if (Q_SerieEmpresa->Active() && !Q_SerieEmpresa->UpdatesPending()) {
        Q_SerieEmpresa->Close();
        Q_SerieEmpresa->Open();
    }
}

void TF_Entidade2_Transportadora::btnAlterarconfempresaClick(QObject*)
{
    // With the list closed or empty there is no current row to edit, so the click does nothing,
    // and the carrier is not posted either.
    if (!Series.Modifica->isEnabled() || !Series.Query->Active() || Series.Query->IsEmpty())
        return;
    PreambuloLista();
    entities::OperaDialogo(F_Entidade2_Transportadora_Serie, kDialogoSerie, Series.Query, TOperacaoLista::Altera);
}

void TF_Entidade2_Transportadora::btnExcluirconfempresaClick(QObject*)
{
    if (!Series.Exclui->isEnabled() || !Series.Query->Active() || Series.Query->IsEmpty())
        return;
    // This precedes the question, so pending edits of the carrier are posted to its query even
    // when the user then answers No.
    PreambuloLista();
    if (!Pergunta(QStringLiteral("Deseja excluir a Série?")))
        return;
    TQuery* s = Series.Query;
    // The table row serves both lists, so it may be deleted only when no MDF-e series is stored in
    // it. A row with CT-e series 1 and a blank SERIE_MDFE goes; one with MDF-e series 3 has to
    // stay.
    if (Vazio(s->FieldByName(QStringLiteral("SERIE_MDFE")))) {
        s->Delete();
    } else {
        MessageDlg(
            QStringLiteral("Atenção as Séries da empresa ") + s->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsString() +
                QStringLiteral(" serão apenas modificadas para vazia, e não poderão ser excluídas,") +
                QStringLiteral(
                    "pois existe série MDFe configurada para esta mesma empresa na aba \"Manifesto de Documentos Fiscais\""),
            MsgKind::Information, kOK);
        s->Edit();
        s->FieldByName(QStringLiteral("SERIE_TRANSPORTE"))->Clear();
        s->FieldByName(QStringLiteral("SERIE_TRANSPORTE_FORA_ESTADO"))->Clear();
    }
    entities::GravaJa(s);
    // Same refresh as after an insert: the MDF-e grid would otherwise go on showing the row as it
    // was, unless it has changes of its own still to write.
    if (Q_SerieEmpresa->Active() && !Q_SerieEmpresa->UpdatesPending()) {
        Q_SerieEmpresa->Close();
        Q_SerieEmpresa->Open();
    }
}

void TF_Entidade2_Transportadora::cxgConfigEmpresaExit(QObject*)
{
    // An edit still open in the grid is written before the MDF-e list is read, so that the
    // reopened list already sees it.
    if (Series.Query->Editing())
        entities::GravaJa(Series.Query);
    Q_SerieEmpresa->Close();
    Q_SerieEmpresa->Open();
}

// ---------------------------------------------------------------- manifest

void TF_Entidade2_Transportadora::HabilitaManifesto(bool h)
{
    // The edit controls need their background set along with the enabled state, because a style
    // sheet colour stays as it is when a control is disabled.
    for (QWidget* w : std::initializer_list<QWidget*>{edtRntrcManifesto, cbxTipoEmitente, edtCategoriaPedido}) {
        w->setEnabled(h);
        w->setStyleSheet(h ? kBranco : kMenu);
    }
    // These have no background to change. The delete button is enabled here whatever the grid
    // holds, so a caller that switches the group on must call HabilitaExcluiSerieEmpresa
    // afterwards.
    for (QWidget* w : std::initializer_list<QWidget*>{cxGridSerieEmpresa, B_IncluiSerieEmpresa, B_ExcluiSerieEmpresa,
                                                      btnCategoriaPedido, cbxMDFeAutomatico})
        w->setEnabled(h);
}

void TF_Entidade2_Transportadora::cbxGerarManifestoClick(QObject*)
{
    // Lets other code change the check box without these side effects, which on unticking would
    // wipe the manifest's fields.
    if (!AcionaEventoCbxManifesto)
        return;
    // The fields below can be assigned only while the carrier's row is in an editing state.
    PoeEmEdicao();
    if (cbxGerarManifesto->isChecked()) {
        HabilitaManifesto(true);
        Campo("MDFE_GERAR")->SetAsInteger(1);
        // The default applies only when nothing is stored, so an emitter type of 1 or 2 survives a
        // repeated tick.
        if (Campo("TIPO_EMITENTE")->IsNull())
            Campo("TIPO_EMITENTE")->SetAsInteger(0);
        Q_SerieEmpresa->Close();
        Q_SerieEmpresa->Open();
        // Has to follow both HabilitaManifesto, which enables the delete button, and the open,
        // which tells whether there is a row to delete.
        HabilitaExcluiSerieEmpresa();
        return;
    }
    // Unticking resets the manifest's data on the carrier's row. This happens in the edit buffer,
    // so it reaches the database only when the carrier is saved.
    HabilitaManifesto(false);
    Campo("MDFE_GERAR")->SetAsInteger(0);
    Campo("MDFE_SERIE")->Clear();
    Campo("TIPO_EMITENTE")->SetAsInteger(0);
    Campo("SEQUENCIAL_CATEGORIA_PEDIDO")->Clear();
    Campo("DESCRICAO_CATEGORIA_PEDIDO")->Clear();
    // The RNTRC is also used when the carrier issues transport documents. With
    // GERAR_CONHECIMENTO_TRANSPORTE at 1 it is kept; at 0 nothing else needs it and it is cleared.
    if (Campo("GERAR_CONHECIMENTO_TRANSPORTE")->AsInteger() == 0)
        Campo("RNTRC")->Clear();
    Campo("GERA_MDFE_AUTOMATICO")->SetAsInteger(0);
    // Only the list is closed. The companies' MDF-e series stay in the table and appear again when
    // the box is ticked.
    Q_SerieEmpresa->Close();
}

void TF_Entidade2_Transportadora::cbxTipoEmitenteCloseUp(QObject*)
{
    // Emitter type 2 fixes the carrier type to "NS" and locks its control. Going back to another
    // type only unlocks it: the "NS" stays until the user picks something else. The test reads the
    // field, not the combo box, so the combo must have written its choice already.
    if (Campo("TIPO_EMITENTE")->AsString() == QLatin1String("2")) {
        Campo("TIPO_TRANSPORTADOR")->SetAsString(QStringLiteral("NS"));
        dbTpTrnsp->setEnabled(false);
    } else {
        dbTpTrnsp->setEnabled(true);
    }
}

void TF_Entidade2_Transportadora::btnCategoriaPedidoClick(QObject*)
{
    edtCategoriaPedido->setFocus();
    // Offers only categories marked for the electronic manifest, the same condition that
    // edtCategoriaPedidoExit checks for a typed code. If one changes, the other must follow, or a
    // category picked here would be rejected there.
    const QVariant codigo = F_PesquisaGlobal5->Open(
        QStringLiteral("select sequencial_categoria_pedido \"Código\", descricao \"Descrição\" from tavro_ven.categoria_pedido "
                       "where manifesto_eletronico = 1 order by sequencial_categoria_pedido"),
        1, 2, 3, pgWordSearch, QString());
    // Nothing was chosen: return before PoeEmEdicao, so that a cancelled search does not put the
    // carrier in edit mode.
    if (codigo.isNull())
        return;
    PoeEmEdicao();
    Campo("SEQUENCIAL_CATEGORIA_PEDIDO")->SetValue(codigo);
    // Fills the description through the same path as a typed code. It works from the control's
    // text, so the field has to be assigned first.
    edtCategoriaPedidoExit(nullptr);
}

void TF_Entidade2_Transportadora::edtCategoriaPedidoExit(QObject*)
{
    PoeEmEdicao();
    const QString texto = edtCategoriaPedido->text().trimmed();
    // No category is allowed: the description then shows a placeholder and no lookup is made.
    if (texto.isEmpty()) {
        Campo("DESCRICAO_CATEGORIA_PEDIDO")->SetAsString(QStringLiteral("<Nenhuma>"));
        return;
    }
    // A null result covers both an unknown code and one that exists but is not marked for the
    // electronic manifest.
    const QVariant d =
        BuscaCampo(QStringLiteral("TAVRO_VEN.CATEGORIA_PEDIDO"), QStringLiteral("DESCRICAO"),
                   QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), QStringLiteral("MANIFESTO_ELETRONICO = 1"), texto);
    if (d.isNull()) {
        MessageDlg(QStringLiteral("Categoria inválida ou não cadastrada."), MsgKind::Warning, kOK);
        Campo("DESCRICAO_CATEGORIA_PEDIDO")->SetAsString(QStringLiteral("<Nenhuma>"));
        // The focus returns to the code, which is left as typed for correction; only the
        // description is reset. Abort keeps whatever called this from going on with an invalid
        // category.
        edtCategoriaPedido->setFocus();
        Abort();
    }
    Campo("DESCRICAO_CATEGORIA_PEDIDO")->SetValue(d);
}

// ---------------------------------------------------------------- MDF-e series per company

void TF_Entidade2_Transportadora::Q_SerieEmpresaBeforeOpen(TDataSet*)
{
    Q_SerieEmpresa->ParamByName(QStringLiteral("sequencial_transportadora")).SetAsFloat(Sequencial());
}

void TF_Entidade2_Transportadora::Q_SerieEmpresaAfterInsert(TDataSet*)
{
    // The same sequence as in the CT-e list, and it must stay so: both insert into one table, and
    // separate sequences could give two rows the same key.
    Q_SerieEmpresa->FieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA_CTE"))
        ->SetAsFloat(GetSequencia(QStringLiteral("TAVRO_VEN.SQ_TRANSPORTADORA_CTE")));
    Q_SerieEmpresa->FieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))->SetAsFloat(Sequencial());
}

void TF_Entidade2_Transportadora::HabilitaExcluiSerieEmpresa()
{
    // To be called after each change to the number of rows or to the open state, since nothing
    // else keeps the button in step with the grid.
    B_ExcluiSerieEmpresa->setEnabled(Q_SerieEmpresa->Active() && !Q_SerieEmpresa->IsEmpty());
}

// A company that already has CT-e series is not offered, because its row is already in the grid
// and the user only has to fill in its MDF-e series there.
void TF_Entidade2_Transportadora::B_IncluiSerieEmpresaClick(QObject*)
{
    // The companies with no series row for this carrier yet.
    const QVariant codigo = F_PesquisaGlobal5->Open(
        QStringLiteral(
            "SELECT EMP.CODIGO_EMPRESA \"Código Empresa\", EMP.RAZAO_SOCIAL \"Razão Social\"    FROM TAVRO_FIS.EMPRESA EMP"
            "   WHERE EMP.CODIGO_EMPRESA = EMP.CODIGO_EMPRESA   AND NOT EXISTS (SELECT 1 FROM TAVRO_VEN.TRANSPORTADORA_CTE CTE"
            "                   WHERE         CTE.CODIGO_EMPRESA = EMP.CODIGO_EMPRESA"
            "                   AND           CTE.SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA) "),
        QVariantMap{{QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), Sequencial()}}, 1, 1, 1, pgWordSearch, QString());
    if (codigo.isNull())
        return;
    if (!Q_SerieEmpresa->Active())
        Q_SerieEmpresa->Open();
    // Append fires Q_SerieEmpresaAfterInsert, which supplies the row's key and the carrier's, so
    // only the company is left to set.
    Q_SerieEmpresa->Append();
    Q_SerieEmpresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(codigo);
    // Shown in the grid at once, without reading the list again. The insert statement has no such
    // column, so the name is not stored.
    Q_SerieEmpresa->FieldByName(QStringLiteral("RAZAO_SOCIAL"))
        ->SetValue(BuscaCampo(QStringLiteral("TAVRO_FIS.Empresa"), QStringLiteral("Razao_Social"),
                              QStringLiteral("Codigo_Empresa"), QString(), codigo));
    // The row stays in the cache, with the MDF-e series still to be typed in the grid, and is
    // written when the focus leaves the grid.
    Q_SerieEmpresa->Post();
    HabilitaExcluiSerieEmpresa();
}

void TF_Entidade2_Transportadora::B_ExcluiSerieEmpresaClick(QObject*)
{
    if (!Q_SerieEmpresa->Active() || Q_SerieEmpresa->IsEmpty())
        return;
    if (MessageBox(QStringLiteral("Excluir o Registro?"), QStringLiteral("Mensagem"), MB_YESNO | MB_ICONQUESTION) != mrYes)
        Abort();
    TQuery* s = Q_SerieEmpresa;
    // The mirror of the CT-e list's rule: the row goes only if both CT-e columns are blank. One of
    // them filled, say an out-of-state series alone, is enough to keep it.
    if (Vazio(s->FieldByName(QStringLiteral("SERIE_TRANSPORTE"))) &&
        Vazio(s->FieldByName(QStringLiteral("SERIE_TRANSPORTE_FORA_ESTADO")))) {
        s->Delete();
        // This query has no AfterDelete that writes, so the delete must be sent here, before Abort
        // ends the handler.
        entities::GravaJa(s);
        HabilitaExcluiSerieEmpresa();
        Abort();
    }
    MessageDlg(QStringLiteral("Atenção a Série MDFe da empresa ") + s->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsString() +
                   QStringLiteral(" será apenas modificada para vazia, e não poderá ser excluída ") +
                   QStringLiteral("pois existe série configurada para esta mesma empresa na aba \"Conhecimento de Transporte\""),
               MsgKind::Information, kOK);
    // With CT-e series 1 and 2 and MDF-e series 3, the row ends as 1, 2 and null: this list's
    // update statement does not mention the CT-e columns.
    s->Edit();
    s->FieldByName(QStringLiteral("SERIE_MDFE"))->Clear();
    s->Post();
    // Post alone would leave the change in the cache, as this query is not written automatically.
    entities::GravaJa(s);
}

void TF_Entidade2_Transportadora::cxGridSerieEmpresaExit(QObject*)
{
    if (Q_SerieEmpresa->Active())
        entities::GravaJa(Q_SerieEmpresa);
    // The CT-e list's update statement writes SERIE_MDFE from its own copy of the row. Without
    // this reading, editing a CT-e series afterwards would put the old MDF-e series back.
    entities::AbreLista(Series.Query, "sequencial_transportadora", Sequencial());
}

// ---------------------------------------------------------------- insurance

void TF_Entidade2_Transportadora::qryTransportadora_SeguroAfterInsert(TDataSet*)
{
    TQuery* s = Seguros.Query;
    s->FieldByName(QStringLiteral("ID_TRANSPORTADORA_SEGURO"))
        ->SetAsFloat(GetSequencia(QStringLiteral("TAVRO_VEN.SQ_TRANSPORTADORA_SEGURO")));
    s->FieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))->SetAsFloat(Sequencial());
    // Contract and validity both start as today, a pair that passes the date check in BeforePost
    // as it stands; the insurer and the policy number are left for the user.
    s->FieldByName(QStringLiteral("DATA_CONTRATO"))->SetAsDateTime(Hoje());
    s->FieldByName(QStringLiteral("DATA_VALIDADE"))->SetAsDateTime(Hoje());
}

void TF_Entidade2_Transportadora::qryTransportadora_SeguroBeforePost(TDataSet*)
{
    // Used only to focus the control at fault, and may be null; Recusa copes with that.
    QWidget* d = F_Entidade2_Transportadora_Seguro;
    TQuery* s = Seguros.Query;
    auto f = [s](const char* n) { return s->FieldByName(QString::fromLatin1(n)); };
    // The user's right to edit insurance.
    if (!PermiteSeguro()) {
        // Checked again although the buttons check it too, so that no post of a policy, whatever
        // started it, gets past this point.
        MessageDlg(QStringLiteral("Atenção! Usuário sem permissão para editar dados do seguro!"), MsgKind::Warning, kOK);
        Abort();
    }
    // The insurer, policy and dates given, the contract not after the validity.
    if (VazioOuZero(f("ID_SEGURADORA")))
        Recusa(d, "edtSeguradora", QStringLiteral("ATENÇÃO! É necessário informar a Seguradora, por favor verifique."));
    if (Vazio(f("NUMERO_APOLICE")))
        Recusa(d, "edtNumeroApolice", QStringLiteral("ATENÇÃO! É necessário informar o Número da Apólice, por favor verifique."));
    if (f("DATA_CONTRATO")->IsNull())
        Recusa(d, "edtDataContrato", QStringLiteral("ATENÇÃO! É necessário informar a Data do Contrato, por favor verifique."));
    if (f("DATA_VALIDADE")->IsNull())
        Recusa(d, "edtDataValidade", QStringLiteral("ATENÇÃO! É necessário informar a Data de Validade, por favor verifique."));
    // Compared by day, without the time: contract and validity on the same day are accepted.
    // Neither date can be null here, as the checks above have refused that.
    if (f("DATA_VALIDADE")->AsDateTime().date() < f("DATA_CONTRATO")->AsDateTime().date())
        Recusa(d, "edtDataContrato",
               QStringLiteral("ATENÇÃO! A Data do Contrato não pode ser maior que a Data de Validade, por favor verifique."));
    // Who wrote the policy, and when.
    f("DATA_CRIACAO")->SetAsDateTime(GetDataServidor());
    // Both fields are set on each accepted post, edits included, so they name the last user who
    // wrote the policy and the time of that write.
    f("USUARIO_CRIACAO")->SetAsString(GetUsuario());
    // No other policy of the insurer valid up to this one's validity or later (the row itself
    // left out: a policy whose validity is shortened does not meet its stored self)
    const bool nova = s->State() == dsInsert;
    // A new row has no old values and counts as changed. For an edit that touches neither insurer
    // nor validity, such as a new limit, the search below is skipped.
    const bool seguradora = nova || f("ID_SEGURADORA")->Value() != f("ID_SEGURADORA")->OldValue();
    const bool validade = nova || f("DATA_VALIDADE")->AsDateTime() != f("DATA_VALIDADE")->OldValue().toDateTime();
    if (!seguradora && !validade)
        return;
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    // Only validity dates are compared. If the insurer has a policy valid to 31 December, another
    // one to 30 June or to the same 31 December is refused, while one to 31 January of the next
    // year passes. Policies of other insurers do not count.
    q.SQL().SetText(
        QStringLiteral("select 1\n"
                       "  from tavro_ven.transportadora_seguro\n"
                       " where sequencial_transportadora = :sequencial_transportadora\n"
                       "   and id_seguradora = :id_seguradora\n"
                       "   and data_validade >= :data_validade\n"
                       "   and id_transportadora_seguro <> :id_transportadora_seguro"));
    q.ParamByName(QStringLiteral("sequencial_transportadora")).SetAsFloat(Sequencial());
    q.ParamByName(QStringLiteral("id_seguradora")).SetAsFloat(f("ID_SEGURADORA")->AsFloat());
    q.ParamByName(QStringLiteral("data_validade"))
        .SetAsDateTime(validade ? f("DATA_VALIDADE")->AsDateTime() : f("DATA_VALIDADE")->OldValue().toDateTime());
    // Without this, shortening a policy from December to June would find its own stored row, still
    // valid to December, and be refused.
    q.ParamByName(QStringLiteral("id_transportadora_seguro")).SetAsFloat(f("ID_TRANSPORTADORA_SEGURO")->AsFloat());
    q.Open();
    if (!q.IsEmpty()) {
        MessageDlg(QStringLiteral("Atenção! Já possui um seguro cadastrado com a data de validade posterior a esta! "),
                   MsgKind::Warning, kOK);
        Abort();
    }
}

void TF_Entidade2_Transportadora::btnIncluirSeguroClick(QObject*)
{
    // Tested before anything else, so that a user without the right gets the reason at once, and
    // the carrier is not stored for a dialog whose post would be refused.
    if (!PermiteSeguro()) {
        MessageDlg(QStringLiteral("Atenção! Usuário sem permissão para editar dados do seguro!"), MsgKind::Warning, kOK);
        Abort();
    }
    if (!Seguros.Adiciona->isEnabled())
        return;
    PreambuloLista();
    entities::OperaDialogo(F_Entidade2_Transportadora_Seguro, kDialogoSeguro, Seguros.Query, TOperacaoLista::Novo);
}

void TF_Entidade2_Transportadora::btnAlteraSeguroClick(QObject*)
{
    if (!PermiteSeguro()) {
        MessageDlg(QStringLiteral("Atenção! Usuário sem permissão para editar dados do seguro!"), MsgKind::Warning, kOK);
        Abort();
    }
    // As in the other lists, without a current row the click is ignored before the carrier is
    // touched.
    if (!Seguros.Modifica->isEnabled() || !Seguros.Query->Active() || Seguros.Query->IsEmpty())
        return;
    PreambuloLista();
    entities::OperaDialogo(F_Entidade2_Transportadora_Seguro, kDialogoSeguro, Seguros.Query, TOperacaoLista::Altera);
}

void TF_Entidade2_Transportadora::btnExcluiSeguroClick(QObject*)
{
    // A delete does not pass through BeforePost, so the right has to be tested here; the check
    // made on posting does not cover it.
    if (!PermiteSeguro()) {
        MessageDlg(QStringLiteral("Atenção! Usuário sem permissão para editar dados do seguro!"), MsgKind::Warning, kOK);
        Abort();
    }
    if (!Seguros.Exclui->isEnabled() || !Seguros.Query->Active() || Seguros.Query->IsEmpty())
        return;
    PreambuloLista();
    if (!Pergunta(QStringLiteral("Deseja excluir o Seguro?")))
        return;
    Seguros.Query->Delete();
    entities::GravaJa(Seguros.Query);
}

// ---------------------------------------------------------------- clearance certificates

void TF_Entidade2_Transportadora::qryCNDAfterInsert(TDataSet*)
{
    CNDs.Query->FieldByName(QStringLiteral("ID_TRANSPORTADORA_CND"))
        ->SetAsFloat(GetSequencia(QStringLiteral("TAVRO_VEN.SQ_TRANSPORTADORA_CND")));
    CNDs.Query->FieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))->SetAsFloat(Sequencial());
    // Suggests a validity 30 days after the server's date: a certificate entered on 10 March
    // starts with 9 April. The user can change it.
    CNDs.Query->FieldByName(QStringLiteral("DATA_VALIDADE"))->SetAsDateTime(Hoje().addDays(30));
}

void TF_Entidade2_Transportadora::qryCNDBeforePost(TDataSet*)
{
    QWidget* d = F_Entidade2_Transportadora_CND;
    // A "0" is accepted here, unlike for the insurer, because only blank text is refused. The
    // control that takes the number is called edtNome.
    if (Vazio(CNDs.Query->FieldByName(QStringLiteral("NUMERO"))))
        Recusa(d, "edtNome", QStringLiteral("ATENÇÃO! É necessário informar o Número da CND, por favor verifique."));
    if (Vazio(CNDs.Query->FieldByName(QStringLiteral("PROTOCOLO"))))
        Recusa(d, "edtProtocolo", QStringLiteral("ATENÇÃO! É necessário informar o Número da Protocolo, por favor verifique."));
    // Only a missing date is refused; it is not compared with today, so an expired certificate can
    // be recorded.
    if (CNDs.Query->FieldByName(QStringLiteral("DATA_VALIDADE"))->IsNull())
        Recusa(d, "edtDataValidade", QStringLiteral("ATENÇÃO! É necessário informar a Data de Validade, por favor verifique."));
}

void TF_Entidade2_Transportadora::btnIncluirCNDClick(QObject*)
{
    if (!CNDs.Adiciona->isEnabled())
        return;
    // As for the other lists, a new carrier is stored first, because qryCNDAfterInsert puts its
    // key in the certificate's row.
    PreambuloLista();
    entities::OperaDialogo(F_Entidade2_Transportadora_CND, kDialogoCND, CNDs.Query, TOperacaoLista::Novo);
}

void TF_Entidade2_Transportadora::btnAlterarCNDClick(QObject*)
{
    if (!CNDs.Modifica->isEnabled() || !CNDs.Query->Active() || CNDs.Query->IsEmpty())
        return;
    PreambuloLista();
    entities::OperaDialogo(F_Entidade2_Transportadora_CND, kDialogoCND, CNDs.Query, TOperacaoLista::Altera);
}

void TF_Entidade2_Transportadora::btnExcluiCNDClick(QObject*)
{
    if (!CNDs.Exclui->isEnabled() || !CNDs.Query->Active() || CNDs.Query->IsEmpty())
        return;
    PreambuloLista();
    if (!Pergunta(QStringLiteral("Deseja excluir o CND?")))
        return;
    // The AfterDelete set in criaListas already sends the delete to the database; GravaJa follows
    // for whatever is still pending in the list.
    CNDs.Query->Delete();
    entities::GravaJa(CNDs.Query);
}
