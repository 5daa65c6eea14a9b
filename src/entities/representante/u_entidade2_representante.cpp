/*
 * Builds the agent screen and takes it from loading to closing. The constructor makes the queries
 * and controls, FormCreate opens the role row and makes the dialogs, and FormShow opens the lists
 * for the agent code and applies the rules that depend on loaded values. Later changes to the row
 * arrive in dsRepresentanteDataChange, which keeps the save button and the type rules in step with
 * it. Closing goes through FormCloseQuery, which asks about saving, and then FormClose, which can
 * still refuse. The global F_Entidade2_Representante holds the screen constructed last, until that
 * one is destroyed.
 */
#include "entities/representante/u_entidade2_representante.h"

#include "entities/componentes.h"
#include "entities/entidade/u_entidade2_detalhe.h"
#include "entities/registro_telas.h"
#include "frame/u_tavro.h"
#include "platform/core/exceptions.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/forms.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QStringList>
#include <QToolButton>

using namespace tavro;
using namespace tavro::ui;

TF_Entidade2_Representante* F_Entidade2_Representante = nullptr;

namespace {

// The stored columns of the agent row: the select reads them, the update object writes them.
const char* const kColunas[] = {
    "ID_ENTIDADE",
    "CODIGO_REPRESENTANTE",
    "RAZAO_SOCIAL",
    "NOME_FANTASIA",
    "ENDERECO",
    "NUMERO",
    "BAIRRO",
    "CIDADE",
    "CEP",
    "UF",
    "E_MAIL",
    "FONE",
    "FAX",
    "CAIXA_POSTAL",
    "FONE_CELULAR",
    "CGC_CPF",
    "INSCRICAO_ESTADUAL_RG",
    "TIPO_PESSOA",
    "TIPO_AGENTE",
    "COMISSAO",
    "COMISSAO_AVISTA",
    "COMISSAO_OUTROS",
    "PERCENTUAL_FATURAMENTO",
    "PERCENTUAL_RECEBIMENTO",
    "CODIGO_FUNCIONARIO",
    "ID_TIPO_COMISSAO",
    "ID_TIPO_FECHAMENTO_COMISSAO",
    "RECEBE_COMISSAO_EQUIPE",
    "ID_TIPO_COMISSAO_EQUIPE",
    "BASE_COMISSAO_SUPERVISOR",
    "DATA_ALTERACAO_TIPO_COMISSAO",
    "USUARIO_ALTERA_TIPO_COMISSAO",
    "BLOQUEIO_AUTOMATICO",
    "VERIFICA_LIMITE_CREDITO",
    "VENDA_PADRAO",
    "VENDA_BALCAO",
    "VENDA_TELEFONE",
    "VENDA_VISITA",
    "DESCONTO_PROMOCIONAL",
    "DESCONTO_CONCEDIDO",
    "DESCONTO_ESPECIAL",
    "ACESSAR_COBRANCA",
    "PERCENTUAL_LIMITE_PEDIDO",
    "CODIGO_CONTA_CONTABIL",
    "CODIGO_OBJETO_CUSTO",
    "CODIGO_GERENTE",
    "SENHA_POCKET",
    "ABATIMENTO_AUTOMATICO_TIT",
    "PARTICIPA_CAMPANHA_VENDA",
};

}  // namespace

// The dialogs made with the screen, each into its reference.
struct TF_Entidade2_Representante::TDialogoCriado {
    // Key into the screen registry; criaDialogos skips a class that is not registered.
    const char* classe;
    // A pointer to member, so one static table serves whichever screen instance walks it with
    // this->*ref.
    QPointer<TForm> TF_Entidade2_Representante::*ref;
    // True creates the dialog with a null owner, so its release rests on FormDestroy or the
    // destructor.
    bool semDono;
};
// Creation, FormDestroy and the destructor all walk this table, so a dialog added here is also
// released without further code.
const TF_Entidade2_Representante::TDialogoCriado TF_Entidade2_Representante::kDialogos[] = {
    {"TF_Entidade2_Representante_Detalhe_Regiao", &TF_Entidade2_Representante::F_Regiao, false},
    {"TF_Entidade2_Representante_Detalhe_Linha", &TF_Entidade2_Representante::F_Linha, false},
    {"TF_Entidade2_Representante_Detalhe_Especie_Cobranca", &TF_Entidade2_Representante::F_EspecieCobranca, false},
    {"TF_Entidade2_Representante_Detalhe_Suplente", &TF_Entidade2_Representante::F_Suplente, false},
    {"TF_Entidade2_RepresentanteCateg", &TF_Entidade2_Representante::F_RepresentanteCateg, true},
};

namespace {

// Constructing this static object registers the factory under the class name, so the screen can be
// created by name without including its header.
const entities::TRegistroTela inscricao(QStringLiteral("TF_Entidade2_Representante"), [](QWidget* owner) -> TForm* {
    return TForm::Create<TF_Entidade2_Representante>(owner);
});

}  // namespace

// The data objects are made before the controls, and the global pointer is set last, so the
// functions of representante_aberto.h never reach a screen whose queries are still null.
TF_Entidade2_Representante::TF_Entidade2_Representante(QWidget* owner) : TTelaPapel(owner, entities::Papel::Representante)
{
    setObjectName(QStringLiteral("F_Entidade2_Representante"));
    SetCaption(QStringLiteral("Agente"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    resize(900, 660);
    // Opened by another screen (the customer's "Detalhes"): read-only whatever the entity.
    m_somenteLeitura = owner != nullptr;
    criaDados();
    criaControles();
    criaCamposCodificados();
    F_Entidade2_Representante = this;
}

// A QPointer turns null when its form is destroyed, so dialogs already released by FormDestroy or
// by their owner are skipped here and not deleted twice.
TF_Entidade2_Representante::~TF_Entidade2_Representante()
{
    for (const TDialogoCriado& d : kDialogos)
        if (QPointer<TForm>& f = this->*d.ref; f)
            delete f.data();
    // A screen built later may have taken over the global; only the screen it still points to may
    // clear it.
    if (F_Entidade2_Representante == this)
        F_Entidade2_Representante = nullptr;
}

void TF_Entidade2_Representante::criaDados()
{
    using entities::NovaQuery;
    // Four lists grow from one column table, so the select, insert and update cannot drift apart.
    // For CEP they receive "R.CEP", "  CEP = :CEP", "CEP" and ":CEP".
    QStringList lidas, sets, colunas, valores;
    for (const char* c : kColunas) {
        const QString n = QString::fromLatin1(c);
        // This column is left out of the plain reads because the select supplies it through
        // COALESCE, with 'C' for null; listing it here too would return the name twice. It is
        // still written like the others.
        if (n != QLatin1String("BASE_COMISSAO_SUPERVISOR"))
            lidas << QStringLiteral("R.") + n;
        sets << QStringLiteral("  %1 = :%1").arg(n);
        colunas << n;
        valores << QLatin1Char(':') + n;
    }
    // The joined descriptions are for display: they are absent from kColunas, so no statement
    // writes them. Left joins keep the agent row when it has no commission type, closing type,
    // account or cost object.
    CriaPapel(
        {"qryRepresentante",
         QStringLiteral(
             "SELECT /* PRG #4379 */ %1,\n"
             "       COALESCE(R.BASE_COMISSAO_SUPERVISOR, 'C') BASE_COMISSAO_SUPERVISOR,\n"
             "       TC.DESCRICAO DESCRICAO_TIPO_COMISSAO,\n"
             "       TCS.DESCRICAO DESCRICAO_TIPO_COMISSAO_EQUIPE, TCS.COMPOSICAO,\n"
             "       TF.DESCRICAO DESC_TIPO_FECHAMENTO_COMISSAO,\n"
             "       CO.CONTA NUMERO_CONTA, CO.DESCRICAO DESCRICAO_CONTA,\n"
             "       OBJ.DESCRICAO DESCRICAO_OBJ_CUSTO\n"
             "  FROM TAVRO_FIN.REPRESENTANTE R\n"
             "  LEFT JOIN TAVRO_FIN.TIPO_COMISSAO TC ON TC.ID_TIPO_COMISSAO = R.ID_TIPO_COMISSAO\n"
             "  LEFT JOIN TAVRO_FIN.TIPO_COMISSAO TCS ON TCS.ID_TIPO_COMISSAO = R.ID_TIPO_COMISSAO_EQUIPE\n"
             "  LEFT JOIN TAVRO_FIN.TIPO_FECHAMENTO_COMISSAO TF ON TF.ID_TIPO_FECHAMENTO_COMISSAO = R.ID_TIPO_FECHAMENTO_COMISSAO\n"
             "  LEFT JOIN TAVRO_FIS.CONTA_CONTABIL CO ON CO.CODIGO_CONTA_CONTABIL = R.CODIGO_CONTA_CONTABIL\n"
             "  LEFT JOIN TAVRO_GER.OBJETO_CUSTO OBJ ON OBJ.CODIGO_OBJETO_CUSTO = R.CODIGO_OBJETO_CUSTO\n"
             " WHERE R.ID_ENTIDADE = :ID_ENTIDADE")
             .arg(lidas.join(QStringLiteral(", "))),
         "usqlRepresentante", "dsRepresentante", QStringLiteral("/* PRG #4379 */")});
    // Shortcuts to the objects CriaPapel has just set up; they must be taken before the statements
    // and handlers below are attached.
    qryRepresentante = QueryPapel();
    usqlRepresentante = UpdatePapel();
    dsRepresentante = FontePapel();
    qryRepresentante->ParamByName(QStringLiteral("ID_ENTIDADE")).SetDataType(ftFloat);
    usqlRepresentante->InsertSQL().SetText(QStringLiteral("INSERT /* PRG #4379 */ INTO TAVRO_FIN.REPRESENTANTE\n  (") +
                                           colunas.join(QStringLiteral(", ")) + QStringLiteral(")\nVALUES\n  (") +
                                           valores.join(QStringLiteral(", ")) + QStringLiteral(")"));
    // The update sets every column, ID_ENTIDADE included, so the WHERE clause uses the OLD_
    // parameter, which carries the key as it was before the edit.
    usqlRepresentante->ModifySQL().SetText(QStringLiteral("UPDATE /* PRG #4379 */ TAVRO_FIN.REPRESENTANTE\nSET\n") +
                                           sets.join(QStringLiteral(",\n")) +
                                           QStringLiteral("\nWHERE ID_ENTIDADE = :OLD_ID_ENTIDADE"));
    usqlRepresentante->DeleteSQL().SetText(
        QStringLiteral("DELETE /* PRG #4379 */ FROM TAVRO_FIN.REPRESENTANTE\nWHERE ID_ENTIDADE = :OLD_ID_ENTIDADE"));
    qryRepresentante->OnNewRecord = [this](TDataSet* d) { qryRepresentanteNewRecord(d); };
    qryRepresentante->AfterInsert = [this](TDataSet* d) { qryRepresentanteAfterInsert(d); };
    qryRepresentante->BeforePost = [this](TDataSet* d) { qryRepresentanteBeforePost(d); };
    qryRepresentante->AfterOpen = [this](TDataSet* d) { qryRepresentanteAfterOpen(d); };
    dsRepresentante->OnDataChange = [this](TDataSource*, TField* f) { dsRepresentanteDataChange(f); };
    // A state change names no field; the null passed here makes the handler treat it as a change
    // of the whole row.
    dsRepresentante->OnStateChange = [this](TDataSource*) { dsRepresentanteDataChange(nullptr); };

    // Only 'B' reads as "Bloqueado"; another value, or null, falls to the ELSE and reads as
    // "Desbloqueado".
    Q_Bloqueio =
        NovaQuery(this, "Q_Bloqueio",
                  QStringLiteral("SELECT /* PRG #4379 */ ID_HISTORICO_BLOQUEIO, DATA, MOTIVO,\n"
                                 "       CASE WHEN TIPO = 'B' THEN 'Bloqueado' ELSE 'Desbloqueado' END \"TIPO\", USUARIO\n"
                                 "  FROM TAVRO_FIN.HIST_BLOQUEIO_REPRESENTANTE\n"
                                 " WHERE CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE\n"
                                 " ORDER BY DATA"));
    Q_Bloqueio->ParamByName(QStringLiteral("CODIGO_REPRESENTANTE")).SetDataType(ftFloat);
    DS_Bloqueio = new TDataSource(this);
    DS_Bloqueio->setObjectName(QStringLiteral("DS_Bloqueio"));
    DS_Bloqueio->SetDataSet(Q_Bloqueio);

    // The sectors of the agent's regions (the close check reads them).
    Q_Setor =
        NovaQuery(this, "Q_Setor",
                  QStringLiteral("SELECT DISTINCT /* PRG #4379 */ S.NOME NOME_SETOR, S.SEQUENCIAL_SETOR_VENDA\n"
                                 "  FROM TAVRO_FIN.REGIAO_REPRESENTANTE RR\n"
                                 "  JOIN TAVRO_FIN.REGIAO_VENDA RV ON RV.SEQUENCIAL_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA\n"
                                 "  JOIN TAVRO_FIN.SETOR_VENDA S ON S.SEQUENCIAL_SETOR_VENDA = RV.SEQUENCIAL_SETOR_VENDA\n"
                                 " WHERE RR.SEQUENCIAL_REGIAO_REPRESENTANT > 0\n"
                                 "   AND RR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE\n"
                                 " ORDER BY S.SEQUENCIAL_SETOR_VENDA"));
    Q_Setor->ParamByName(QStringLiteral("CODIGO_REPRESENTANTE")).SetDataType(ftFloat);
    DS_Setor = new TDataSource(this);
    DS_Setor->setObjectName(QStringLiteral("DS_Setor"));
    DS_Setor->SetDataSet(Q_Setor);
    Q_Valida_Agente = NovaQuery(this, "Q_Valida_Agente",
                                QStringLiteral("SELECT /* PRG #4379 */ P.REGIAO_VENDA_AGENTE, P.AGRUPAMENTO_AGENTE\n"
                                               "  FROM TAVRO_VEN.PARAMETROS P\n"
                                               " WHERE P.CODIGO_EMPRESA = :EMPRESA"));
    Q_Valida_Agente->ParamByName(QStringLiteral("EMPRESA")).SetDataType(ftFloat);
    // The commission type's source (its query is the tab's).
    DS_Tipo_Comissao = new TDataSource(this);
    DS_Tipo_Comissao->setObjectName(QStringLiteral("DS_Tipo_Comissao"));
}

// ---------------------------------------------------------------- small helpers

double TF_Entidade2_Representante::CodigoRepresentante() const
{
    // While the role query is closed there is no field to read, so the answer is 0.
    return qryRepresentante->Active() ? Campo("CODIGO_REPRESENTANTE")->AsFloat() : 0;
}

// Outside edit and insert there is nothing pending, so it succeeds without a save and without
// entering edit. After a successful save the row goes back into edit, so the user's work on the
// screen continues.
bool TF_Entidade2_Representante::GravaAntes()
{
    if (!EmEdicao())
        return true;
    // Moves text still being typed in a bound control into the record; without it the save would
    // miss that last entry.
    qryRepresentante->UpdateRecord();
    if (!GravaDados())
        return false;
    PoeEmEdicao();
    return true;
}

// GravaAntes returns true at once on a row that is not being edited, which says nothing about
// whether an agent exists. So the row is put into edit and its state is looked at: dsInsert means
// it is not stored yet and is saved here, while an existing row returns without a second save.
bool TF_Entidade2_Representante::GravaAntesComCodigo()
{
    if (!GravaAntes())
        return false;
    PoeEmEdicao();
    if (qryRepresentante->State() != dsInsert)
        return true;
    if (!GravaDados())
        return false;
    PoeEmEdicao();
    return true;
}

// ---------------------------------------------------------------- creation and show

void TF_Entidade2_Representante::criaDialogos()
{
    for (const TDialogoCriado& d : kDialogos) {
        const QString classe = QString::fromLatin1(d.classe);
        // An unregistered dialog leaves its reference null, so code that uses one of these
        // references has to test it first.
        if (entities::TelaRegistrada(classe))
            this->*d.ref = entities::CriaTela(classe, d.semDono ? nullptr : this);
    }
}

void TF_Entidade2_Representante::FormCreate(QObject*)
{
    // FormShow reads the detail screen's configuration query and legal form without a test, so a
    // missing detail screen is refused here, before anything is opened.
    if (!F_Entidade2_Detalhe)
        throw Exception(QStringLiteral("A tela TF_Entidade2_Representante precisa da tela de entidade aberta."));
    entities::EscondeNovo(*this);
    PageControl1->SetActivePage(tsComissoes);
    PageControlPreferencias->SetActivePage(tsCategoriaPedido);
    AbrePapel();
    criaDialogos();
}

void TF_Entidade2_Representante::FormShow(QObject* sender)
{
    // While this is set, dsRepresentanteDataChange does not run the type rules; this step runs
    // them itself near its end, once the controls are filled.
    m_mostrando = true;
    // Read once after the role row is open. A new agent gives 0, and the lists below are opened
    // with that code.
    const double codigo = CodigoRepresentante();
    // The lists of the agent's code.
    AbreClientes(FiltroCliente());
    entities::AbreLista(Q_Bloqueio, "CODIGO_REPRESENTANTE", codigo);
    AbreSetores();
    entities::AbreLista(AgenteVendedor.Query, "CODIGO_REPRESENTANTE", codigo);
    entities::AbreLista(Suplente.Query, "REPRESENTANTE", codigo);
    AbreCondicoes();
    AbreTipoComissao();
    // The sales team in agribusiness companies, the quotas in the others.
    const QString ramo = GetRamoAtividade(GetEmpresaAtual().toDouble());
    tsEquipeVendas->SetTabVisible(ramo == QLatin1String("AGRI"));
    // A business code other than AGRI and OUTR hides both pages.
    tsCotas->SetTabVisible(ramo == QLatin1String("OUTR"));
    PageControlPreferencias->SetActivePage(tsCategoriaPedido);
    // The grouping row's type; a stored "Varejo" is written again by the grouping handler.
    const int grupo = Agrupamento(codigo);
    // Without a grouping row Agrupamento gives -1 and the radio shows index 0, the same as a
    // stored Atacado. The radio therefore cannot tell whether a grouping exists; the check at
    // close asks Agrupamento again.
    const int indice = grupo < 0 ? 0 : grupo;
    if (rgTipoAgenteItens->checkedId() != indice) {
        // Checking a button from code does not emit clicked, so the click handler is called by
        // hand on the next line.
        rgTipoAgenteItens->button(indice)->setChecked(true);
        rgTipoAgenteClick(rgTipoAgente);
    }
    // Reset on each show, so only a region removed during this showing counts at close.
    Excluiu_Regiao_Representante = false;
    // A new agent's radios show the defaults (display only).
    if (qryRepresentante->IsEmpty() && qryRepresentante->State() == dsBrowse) {
        for (QRadioButton* b : dbrgTipoAgente->findChildren<QRadioButton*>())
            b->setChecked(b->text() == QLatin1String("Representante"));
        for (QRadioButton* b : dbrgVendaPadrao->findChildren<QRadioButton*>())
            b->setChecked(b->text() == QStringLiteral("Balcão"));
    }
    // The maximum increase, when the current user's own employee row may see it.
    {
        TQuery q;
        q.SetDatabaseName(QStringLiteral("Data_Base"));
        q.SQL().SetText(
            QStringLiteral("SELECT /* PRG #4379 */ VISUALIZA_PERC_LIMITE_PEDIDO FROM TAVRO_RH.FUNCIONARIO\n"
                           " WHERE USERNAME = user"));
        q.Open();
        // No employee row for the database user, or a value other than 1, hides the group; the
        // accounting group is then widened from 325 to 749.
        const bool ve = !q.IsEmpty() && q.Fields(0)->AsInteger() == 1;
        gbContabilidade->setFixedWidth(ve ? 325 : 749);
        gbAcrescimoMaximo->setVisible(ve);
    }
    dbdtCODIGO_GERENTEExit(dbdtCODIGO_GERENTE);
    PageControl2->SetActivePageIndex(0);
    AbrePagamentoComissao();
    // The commission type as shown: a change is logged before the post.
    tipoComissaoAnterior = qryRepresentante->IsEmpty() ? QVariant() : Campo("ID_TIPO_COMISSAO")->Value();
    // The customers' document column captioned by the entity's legal form.
    TQuery* config = F_Entidade2_Detalhe->Q_ConfigTavro;
    auto cfg = [config](const char* c) { return config->FieldByName(QString::fromLatin1(c))->Value(); };
    TituloDocumento = TituloDocumentoPara(F_Entidade2_Detalhe->dbrgFormaJuridica->ItemIndex(), cfg("CODIGO_PAIS_EMPRESA"),
                                          cfg("NOMENCLATURA_REGISTRO_EXTERIOR"), cfg("EXTERIOR_NOMENCLATURA_FISICA"));
    DBGrid3->ColumnByField(QStringLiteral("CGC"))->Title = TituloDocumento;
    DBGrid3->ColumnsChanged();
    // This switches the whole screen on or off, so it has to come before the customer buttons, the
    // team commission state and the type rules, which then narrow single controls. The true leaves
    // saving disabled on a screen just shown.
    RegraAtividade(true);
    BotoesClientes();
    EstadoComissaoEquipe(qryRepresentante->IsEmpty() ? 0 : Campo("RECEBE_COMISSAO_EQUIPE")->AsInteger());
    // Recorded before the rules run, so a later notification carrying the same type is recognised
    // as no change.
    m_tipoAgente = qryRepresentante->IsEmpty() ? QString() : Campo("TIPO_AGENTE")->AsString();
    dbrgTipoAgenteChange(dbrgTipoAgente);
    // Cleared before the inherited show step, so row changes raised in there run the type rules as
    // usual.
    m_mostrando = false;
    TF_DetailGrid2::FormShow(sender);
}

QString TF_Entidade2_Representante::TituloDocumentoPara(int formaJuridica, const QVariant& paisEmpresa,
                                                        const QVariant& nomeExterior, const QVariant& nomeExteriorFisica)
{
    // A null country converts to 0 and so counts as abroad. That alone does not change the
    // caption: abroad with form 1 and a null natural-person name still gives "CPF", and country 55
    // gives "CNPJ" or "CPF" whatever the names hold.
    const bool exterior = paisEmpresa.toInt() != 55;
    switch (formaJuridica) {
    case 0: return exterior && !nomeExterior.isNull() ? nomeExterior.toString() : QStringLiteral("CNPJ");
    case 1: return exterior && !nomeExteriorFisica.isNull() ? nomeExteriorFisica.toString() : QStringLiteral("CPF");
    default: return QStringLiteral("NºDocumento");
    }
}

void TF_Entidade2_Representante::RegraAtividade(bool desabilitaGrava)
{
    // A screen opened by another one stays locked even when the entity is active.
    const bool ativa = !m_somenteLeitura && entities::EntidadeAtiva();
    HabilitaControles(this, ativa);
    // One numbering row per agent: "Adiciona" only while there is none.
    b_adiciona_pedidos->setEnabled(ativa && Q_Numeracao_Pedidos->Active() && Q_Numeracao_Pedidos->IsEmpty());
    if (ativa) {
        // The show step passes true; a page change passes false, so pending edits do not lose the
        // save button by moving between tabs.
        if (desabilitaGrava) {
            B_Grava->setEnabled(false);
            Grava1->setEnabled(false);
        }
    } else {
        B_Grava->setEnabled(false);
        Grava1->setEnabled(false);
        // The lock above covers the whole form, so the exit button and menu item are switched back
        // on to let the user leave.
        B_Sair->setEnabled(true);
        Sair1->setEnabled(true);
    }
}

// Runs for a change of one field, and with a null field for a change of the whole row or of the
// query's state.
void TF_Entidade2_Representante::dsRepresentanteDataChange(TField* field)
{
    // The data source can notify before the save button exists.
    if (!B_Grava)
        return;
    // The button first follows the query's state; the read-only case must come after it, or an
    // enabled state would win.
    entities::GravaSegueEstado(*this, qryRepresentante);
    if (m_somenteLeitura) {
        B_Grava->setEnabled(false);
        Grava1->setEnabled(false);
    }
    // The type rules follow the radio's value, also when a row is loaded into it.
    if (!m_mostrando && (!field || field->FieldName().compare(QLatin1String("TIPO_AGENTE"), Qt::CaseInsensitive) == 0) &&
        qryRepresentante->Active()) {
        // The comparison with the last type seen keeps the rules from running again on each
        // notification that leaves the type as it was.
        const QString tipo = Campo("TIPO_AGENTE")->AsString();
        if (tipo != m_tipoAgente)
            dbrgTipoAgenteChange(dbrgTipoAgente);
    }
}

void TF_Entidade2_Representante::qryRepresentanteAfterOpen(TDataSet*)
{
    // Set on opening, when the query has its fields; 0 then shows with two decimals, as 0.00.
    Campo("PERCENTUAL_LIMITE_PEDIDO")->SetDisplayFormat(QStringLiteral("##0.00"));
}

void TF_Entidade2_Representante::PageControl1Change(QObject*)
{
    // The general rule comes first because BotoesClientes then sets the customer buttons by the
    // filter; in the other order the general rule would overwrite them.
    RegraAtividade(false);
    BotoesClientes();
}

// ---------------------------------------------------------------- saving and closing

void TF_Entidade2_Representante::B_NovoClick(QObject*)
{
    // hidden: an agent has one row
}

void TF_Entidade2_Representante::B_GravaClick(QObject*)
{
    // The handler tests the button itself, so a call that does not come from a click on it is
    // bound by the same rule.
    if (!B_Grava->isEnabled())
        return;
    // The tool bar takes no focus: the field being typed in hands over first.
    if (EmEdicao())
        qryRepresentante->UpdateRecord();
    // With no edit pending the row is put into edit first, so GravaDados meets a row in edit or
    // insert here too.
    if (!EmEdicao())
        PoeEmEdicao();
    // The modal result closes the screen, so it is set only after a successful save; a refused one
    // leaves the user on the row.
    if (GravaDados())
        SetModalResult(mrOk);
}

void TF_Entidade2_Representante::FormCloseQuery(QObject*, bool& canClose)
{
    // Done before the question, so text typed in the focused field and not yet handed over is part
    // of what gets saved.
    if (EmEdicao())
        qryRepresentante->UpdateRecord();
    entities::PerguntaGravar(
        m_grava, [this] { return GravaDados(); }, canClose);
}

void TF_Entidade2_Representante::FormClose(QObject*, TCloseAction& action)
{
    // caNone cancels the close. This comes after the save question, so the row may already have
    // been saved when a check keeps the screen open.
    if (!VerificaFechamento())
        action = TCloseAction::caNone;
}

// The payment criteria are checked even when saving is disabled; the company's requirements are
// not. A closed or empty criteria list passes.
bool TF_Entidade2_Representante::VerificaFechamento()
{
    // Each company's criteria total exactly 100.
    TQuery* criterios = PagamentoComissao.Query;
    if (criterios->Active() && !criterios->IsEmpty()) {
        for (criterios->First(); !criterios->Eof(); criterios->Next()) {
            // Comparing whole hundredths absorbs floating-point noise: a sum of 99.9999999 becomes
            // 10000 and passes, while 99.99 becomes 9999 and is refused. A refusal returns in
            // mid-walk, so the cursor stays on the row that failed.
            const qint64 centesimos = qRound64(criterios->FieldByName(QStringLiteral("PERCENTUAL_TOTAL"))->AsFloat() * 100);
            if (centesimos > 10000) {
                MessageDlg(QStringLiteral("O Percentual Pagamento não pode ser maior que 100%"), MsgKind::Information, kOK);
                return false;
            }
            if (centesimos < 10000) {
                MessageDlg(QStringLiteral("O Percentual Pagamento não pode ser menor que 100%"), MsgKind::Information, kOK);
                return false;
            }
        }
    }
    // The company's requirements, while "&Grava" is enabled.
    if (!B_Grava->isEnabled())
        return true;
    // Database errors other than a lost connection are thrown on to the caller, so they do not
    // pass for a met requirement.
    try {
        return VerificaRequisitosEmpresa();
    } catch (const EDatabaseError& e) {
        // The requirements cannot be read on a lost connection: the screen closes, the loss said
        // once, by the save that met it or by the role panel's reload and commit after the screen.
        if (e.LostConnection().isEmpty())
            throw;
        return true;
    }
}

bool TF_Entidade2_Representante::VerificaRequisitosEmpresa()
{
    // Closed first so that the query runs again for the current company, not for the one of an
    // earlier check.
    Q_Valida_Agente->Close();
    Q_Valida_Agente->ParamByName(QStringLiteral("EMPRESA")).SetAsFloat(GetEmpresaAtual().toDouble());
    Q_Valida_Agente->Open();
    // A company without a parameter row sets no requirements.
    if (Q_Valida_Agente->IsEmpty())
        return true;
    // The agent's own code: it differs from the entity's when another agent held that code.
    const double codigo = CodigoRepresentante();
    if (Q_Valida_Agente->FieldByName(QStringLiteral("REGIAO_VENDA_AGENTE"))->AsInteger() == 1) {
        entities::AbreLista(Q_Setor, "CODIGO_REPRESENTANTE", codigo);
        // The sector list is reopened just before this test, so it reflects regions added on this
        // screen. An empty list is accepted when a region was removed during this showing.
        if (Q_Setor->IsEmpty() && !Excluiu_Regiao_Representante) {
            ShowMessage(QStringLiteral("É necessário o Agente possuir um Setor/Região de Venda!!!"));
            return false;
        }
    }
    // Any stored grouping, 0 or 1, satisfies this; only -1, no row, is refused, even though the
    // radio then shows Atacado.
    if (Q_Valida_Agente->FieldByName(QStringLiteral("AGRUPAMENTO_AGENTE"))->AsInteger() == 1 && Agrupamento(codigo) < 0) {
        ShowMessage(QStringLiteral("É necessário definir o Tipo do Agente (Atacado ou Varejo)!!!"));
        return false;
    }
    return true;
}

// Releases the dialogs and clears their references, so the destructor's own loop finds nothing
// left; that loop covers a screen destroyed without this handler.
void TF_Entidade2_Representante::FormDestroy(QObject*)
{
    for (const TDialogoCriado& d : kDialogos) {
        QPointer<TForm>& f = this->*d.ref;
        if (f)
            f->Free();
        f = nullptr;
    }
    if (F_Entidade2_Representante == this)
        F_Entidade2_Representante = nullptr;
}
