/*
 * Runs the employee screen for the entity open on the detail screen: it loads the employment row,
 * decides which controls may be used, and saves or closes. Opening the row triggers the loading of
 * its lists; showing the screen then puts a stored row in edit and applies the locks for an
 * inactive entity, a finished employment and a user who is not an administrator. These passes
 * overwrite each other's enabled states, so their order matters and some locks are set again at
 * the end. The global pointer to the open screen is shared with other units and is cleared only by
 * the instance it points to.
 */
#include "entities/funcionario/u_entidade2_funcionario.h"

#include "entities/componentes.h"
#include "entities/entidade/u_entidade2_detalhe.h"
#include "entities/papeis/colunas_pessoal.h"
#include "entities/registro_telas.h"
#include "frame/u_tavro.h"
#include "platform/core/exceptions.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/classname.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QSet>
#include <QToolButton>

using namespace tavro;
using namespace tavro::ui;

TF_Entidade2_Funcionario* F_Entidade2_Funcionario = nullptr;

namespace {

const QString kTag = QStringLiteral("/*PRG #4375*/");

// A static object, so the class name is registered at program start and the screen can be created
// by name without its header.
const entities::TRegistroTela inscricao(QStringLiteral("TF_Entidade2_Funcionario"),
                                        [](QWidget* owner) -> TForm* { return TForm::Create<TF_Entidade2_Funcionario>(owner); });

// The classes AtualizaComponente enables and disables, and those it also colours.
const QSet<QString>& ClassesComponente()
{
    static const QSet<QString> classes = {
        QStringLiteral("TDBEdit"),           QStringLiteral("TDBRadioGroup"),   QStringLiteral("TSpeedButton"),
        QStringLiteral("TDBCheckBox"),       QStringLiteral("TcxDBRadioGroup"), QStringLiteral("TcxDBDateEdit"),
        QStringLiteral("TDBLookupComboBox"), QStringLiteral("TcxDBComboBox"),   QStringLiteral("TCurrencyEdit"),
    };
    return classes;
}

}  // namespace

TF_Entidade2_Funcionario::TF_Entidade2_Funcionario(QWidget* owner) : TDadosPessoal(owner, entities::TPessoal::Funcionario)
{
    setObjectName(QStringLiteral("F_Entidade2_Funcionario"));
    SetCaption(QStringLiteral("Funcionário"));
    resize(980, 700);
    criaDados();
    criaControles();
    criaCamposCodificados();
    F_Entidade2_Funcionario = this;
}

TF_Entidade2_Funcionario::~TF_Entidade2_Funcionario()
{
    // Another instance may have taken the global since; clearing it then would hide a screen that
    // is still open.
    if (F_Entidade2_Funcionario == this)
        F_Entidade2_Funcionario = nullptr;
}

void TF_Entidade2_Funcionario::criaDados()
{
    using entities::NovaQuery;
    // CriaDadosPessoal receives this text with its numbered markers still in it. The company is an
    // inner join, so a row without one is not returned; entity, ledger account and cost object are
    // left joins, and a missing one leaves its columns null.
    const QString selecao = QStringLiteral(
        "SELECT /*PRG #4375*/ %4,\n"
        "       EN.CEP, EN.ENDERECO, EN.NUMERO, EN.BAIRRO, EN.CIDADE, EN.E_MAIL, EN.FONE,\n"
        "       EN.DATA_NASCIMENTO NASCIMENTO_ENTIDADE, EN.UF, EN.RG_INSCRICAO, EN.CPF_CNPJ,\n"
        "       CC.CONTA NUMERO_CONTA, CC.DESCRICAO DESCRICAO_CONTA,\n"
        "       E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA,\n"
        "       OC.DESCRICAO DESCRICAO_OBJETO_CUSTO,\n"
        "%1,\n"
        "       NVL(F.CANCELAR_ORDEM_COMPRA_GADO, 0) CANCELAR_OC_GADO\n"
        "  FROM TAVRO_RH.FUNCIONARIO F\n"
        "  JOIN TAVRO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = F.CODIGO_EMPRESA\n"
        "  LEFT JOIN TAVRO_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = F.ID_ENTIDADE\n"
        "  LEFT JOIN TAVRO_FIS.CONTA_CONTABIL CC ON CC.CODIGO_CONTA_CONTABIL = F.CONTA_CONTABIL\n"
        "  LEFT JOIN TAVRO_GER.OBJETO_CUSTO OC ON OC.CODIGO_OBJETO_CUSTO = F.CODIGO_OBJETO_CUSTO\n"
        "%2");
    CriaDadosPessoal(selecao, kTag);
    qryFuncionario->AfterOpen = [this](TDataSet* d) { qryFuncionarioAfterOpen(d); };

    qryParametroFolha = NovaQuery(
        this, "qryParametroFolha",
        QStringLiteral(
            "SELECT /*PRG #4375*/ PERMITE_PERSONALIZAR_FPAS FROM TAVRO_RH.PARAMETRO_FOLHA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    qryParametroFolha->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetDataType(ftFloat);
    // The caption of one permission, completed by the company's export layout: 1 adds " no
    // Roteirizador", while 0, null or an unlisted number adds nothing.
    Q_PermiteAlterarRomaneioIntegrado = NovaQuery(
        this, "Q_PermiteAlterarRomaneioIntegrado",
        QStringLiteral("SELECT /*PRG #4375*/ 'Permite alterar Romaneio já Integrado' ||\n"
                       "       CASE NVL(P.LAYOUT_EXPORTACAO_DADOS, 0) WHEN 1 THEN ' no Roteirizador'\n"
                       "                                               WHEN 2 THEN ' no Roteirizador Visilog'\n"
                       "                                               WHEN 3 THEN ' no Pathfind' ELSE '' END DESCRICAO\n"
                       "  FROM TAVRO_VEN.PARAMETROS P\n"
                       " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    Q_PermiteAlterarRomaneioIntegrado->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetDataType(ftFloat);
}

bool TF_Entidade2_Funcionario::PodeFocar(QWidget* w) const
{
    return w && w->isEnabled() && w->isVisible();
}

// A dismissal date alone marks the employment as finished; SITUACAO is not looked at. A closed or
// empty query counts as not dismissed.
bool TF_Entidade2_Funcionario::Demitido() const
{
    return qryFuncionario->Active() && !qryFuncionario->IsEmpty() &&
           !qryFuncionario->FieldByName(QStringLiteral("DATA_DEMISSAO"))->IsNull();
}

double TF_Entidade2_Funcionario::CodigoFuncionario() const
{
    return qryFuncionario->Active() ? qryFuncionario->FieldByName(QStringLiteral("CODIGO_FUNCIONARIO"))->AsFloat() : 0;
}

double TF_Entidade2_Funcionario::EmpresaDaLinha() const
{
    TField* f = qryFuncionario->Active() ? qryFuncionario->FieldByName(QStringLiteral("CODIGO_EMPRESA")) : nullptr;
    // A new row may have no company yet; the current company's parameters then apply.
    return f && !f->IsNull() ? f->AsFloat() : GetEmpresaAtual().toDouble();
}

void TF_Entidade2_Funcionario::ReabreParametroFolha()
{
    // The parameter is set while the query is closed, then the query runs again.
    // PageControl1Changing calls this too, so a company just entered counts from the next page
    // change.
    qryParametroFolha->Close();
    qryParametroFolha->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(EmpresaDaLinha());
    qryParametroFolha->Open();
}

void TF_Entidade2_Funcionario::AbreQuery(double idEntidade, double codigoRe, double codigoEmpresa)
{
    qryFuncionario->Close();
    qryFuncionario->ParamByName(QStringLiteral("ID_ENTIDADE")).SetAsFloat(idEntidade);
    qryFuncionario->ParamByName(QStringLiteral("CODIGO_RE")).SetAsFloat(codigoRe);
    qryFuncionario->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(codigoEmpresa);
    qryFuncionario->Open();
    AbreObjetosCusto();
}

void TF_Entidade2_Funcionario::FormCreate(QObject*)
{
    // Caption, new-row data and the id opened below come from the detail screen, so without it
    // nothing here can work.
    if (!F_Entidade2_Detalhe)
        throw Exception(QStringLiteral("A tela TF_Entidade2_Funcionario precisa da tela de entidade aberta."));
    entities::EscondeNovo(*this);
    Novo1->setVisible(false);
    PageControl1->SetActivePage(tsGeral);
    AbreQuery(EntidadeDetalhe("ID_ENTIDADE").toDouble(), 0, 0);
}

void TF_Entidade2_Funcionario::AtualizaParametros()
{
    PageControl1->SetActivePageIndex(0);
    ReabreParametroFolha();
    if (qryFuncionario->State() == dsInsert)
        SetCaption(QStringLiteral("Funcionário: ") + EntidadeDetalhe("CODIGO_ENTIDADE").toString() + QStringLiteral(" - ") +
                   EntidadeDetalhe("NOME").toString());
    else
        SetCaption(QStringLiteral("Funcionário: ") +
                   qryFuncionario->FieldByName(QStringLiteral("CODIGO_FUNCIONARIO"))->AsString() + QStringLiteral(" - ") +
                   qryFuncionario->FieldByName(QStringLiteral("NOME"))->AsString());
    const bool agri = GetRamoAtividade(GetEmpresaAtual().toDouble()) == QLatin1String("AGRI");
    rgAprovacaoPedidoAgri->setVisible(agri);
    rgAprovacaoPedido->setVisible(!agri);
    qryTipoDeficiencia->Close();
    qryTipoDeficiencia->Open();
    if (!Demitido()) {
        AtualizaComponente(true);
        // AtualizaComponente(true) enables every control of the listed classes, so the save button
        // is set back to the row's state afterwards.
        B_Grava->setEnabled(EmEdicao());
    } else {
        AtualizaComponente(false);
        B_Sair->setEnabled(true);
    }
}

void TF_Entidade2_Funcionario::AtualizaComponente(bool ativa)
{
    const QSet<QString>& classes = ClassesComponente();
    for (QWidget* w : findChildren<QWidget*>()) {
        const QString classe = ClassName(w);
        if (!classes.contains(classe))
            continue;
        w->setEnabled(ativa);
        if (classe == QLatin1String("TDBEdit") || classe == QLatin1String("TCurrencyEdit"))
            CorDeFundo(w, ativa);
    }
    if (TColumn* c = cxGrid1->ColumnByField(QStringLiteral("PERMITIDO"))) {
        c->ReadOnly = !ativa;
        cxGrid1->ColumnsChanged();
    }
    // Set after the loop, which treats speed buttons alike: the dismissal records can be opened
    // whenever there are some, also on a locked screen.
    SpeedButton1->setEnabled(Q_RegistroDemissoes->Active() && !Q_RegistroDemissoes->IsEmpty());
    // Has to follow the loop, which may just have enabled the user search button again.
    TravaUsuario();
    HabilitaListas();
}

void TF_Entidade2_Funcionario::CorDeFundo(QWidget* w, bool ativa)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base,
               ativa ? QApplication::palette().color(QPalette::Base) : QApplication::palette().color(QPalette::Window));
    w->setPalette(p);
}

void TF_Entidade2_Funcionario::TravaUsuario()
{
    // The database user binds the row's permissions: only an administrator changes it.
    if (m_administrador)
        return;
    dbeUserName->SetReadOnly(true);
    sbPesquisaUserName->setEnabled(false);
}

// ativa tells whether the entity is active; grava asks for the save button to start disabled. The
// general switch comes first and the exceptions after it: a finished employment is locked again,
// and an inactive entity still leaves the ways out usable.
void TF_Entidade2_Funcionario::RegraAtividade(bool ativa, bool grava)
{
    HabilitaControles(this, ativa);
    if (ativa) {
        // A finished employment stays read-only under an active entity.
        if (Demitido()) {
            AtualizaComponente(false);
            B_Sair->setEnabled(true);
        } else {
            EstadosDependentes();
            EstadosFolha();
        }
        if (grava)
            B_Grava->setEnabled(false);
    } else {
        B_Sair->setEnabled(true);
        Sair1->setEnabled(true);
    }
    cxGrid1->setEnabled(ativa && !Demitido());
    // Readmission needs an active entity and a finished employment, and is not offered again while
    // one is under way.
    sbReadimitirFuncionario->setEnabled(ativa && Demitido() && !Retornando());
    TravaUsuario();
    HabilitaListas();
}

void TF_Entidade2_Funcionario::FormShow(QObject*)
{
    F_Entidade2_Funcionario = this;
    m_mostrando = false;
    // Has to be known before AtualizaParametros, whose AtualizaComponente call reaches
    // TravaUsuario.
    m_administrador = UsuarioTemRole(QStringLiteral("TAVRO_ADMIN")) || GetUsuario().toUpper() == QLatin1String("TAVRO");
    tsPermissoes->SetTabVisible(m_administrador);
    tsFolhaPagamento->SetTabVisible(GetConfiguracao(QStringLiteral("utiliza_folha_pagamento")).toInt() == 1);
    PageControl1->SetActivePageIndex(0);
    AtualizaParametros();
    RegraDependente("PERMITE_EXCLUIR_DISTRIB_FIN", "ALTERAR_DISTRIBUICAO", TDesmarca::Nunca);
    RegraDependente("PESO_MANUAL", "OBRIGA_NUMERO_CAIXA_RECEPCAO", TDesmarca::Nunca);
    RegraDependente("PERMITE_ALTERAR_LOTE_IMP_EQTA", "SOLICITA_SENHA_ALTERA_LOTE", TDesmarca::Nunca);
    if (qryFuncionario->State() == dsInsert || qryFuncionario->IsEmpty()) {
        dbeEmpresa->setEnabled(true);
        sbPesquisaEmpresa->setEnabled(true);
        CorDeFundo(dbeEmpresa, true);
        if (PodeFocar(dbeEmpresa))
            dbeEmpresa->setFocus();
    } else {
        dbeEmpresa->setEnabled(false);
        sbPesquisaEmpresa->setEnabled(false);
        CorDeFundo(dbeEmpresa, false);
        qryFuncionario->Edit();
        if (PodeFocar(dbeObjCusto))
            dbeObjCusto->setFocus();
    }
    RegrasPainel();
    // The save button starts disabled here, although the stored row was put in edit above;
    // dsFuncionarioDataChange looks after it from then on.
    RegraAtividade(entities::EntidadeAtiva(), true);
    LegendaRomaneio();
    RegraLimiteCredito();
    // A stored row's company is never changed here.
    if (!(qryFuncionario->State() == dsInsert || qryFuncionario->IsEmpty())) {
        // The company was locked above, but RegraAtividade has since switched the controls as a
        // whole, so the lock is set again.
        dbeEmpresa->setEnabled(false);
        sbPesquisaEmpresa->setEnabled(false);
    }
    m_mostrando = true;
}

void TF_Entidade2_Funcionario::PageControl1Changing(QObject*, bool&)
{
    ReabreParametroFolha();
}

void TF_Entidade2_Funcionario::PageControl1Change(QObject*)
{
    TTabSheet* aba = PageControl1->ActivePage();
    if (aba == tsFolhaPagamento)
        FolhaPagamentoShow();
    else if (aba == tsDocumentos)
        CarregaFoto();
    // Loading a page can change what is enabled, so the rules are applied again; false leaves the
    // save button out of it, as there may be changes to save.
    RegraAtividade(entities::EntidadeAtiva(), false);
}

// Loads a tab's data when the tab is shown, by a click or from code. The loaders run inside guard,
// since Qt does not support exceptions leaving an event handler. The event still goes on to the
// base class.
bool TF_Entidade2_Funcionario::eventFilter(QObject* watched, QEvent* event)
{
    // The tabs' show, as the user or the screen selects them.
    if (event->type() == QEvent::Show) {
        if (watched == tsPermissoes)
            guard(this, [&] { tsPermissoesShow(); });
        else if (watched == TabSheet8)
            guard(this, [&] { TabSheet8Show(); });
        else if (watched == TabSheet2)
            guard(this, [&] { TabSheet2Show(); });
        else if (watched == TabSheet6)
            guard(this, [&] { TabSheet6Show(); });
        else if (watched == TabSheetArquivosDigitais)
            guard(this, [&] { TabSheetArquivosDigitaisShow(); });
    }
    return TF_DetailGrid2::eventFilter(watched, event);
}

void TF_Entidade2_Funcionario::dsFuncionarioDataChange()
{
    // For a finished employment or a readmission under way, the save button is not tied to the
    // dataset's state.
    if (!qryFuncionario->Active() || Demitido() || Retornando())
        return;
    entities::GravaSegueEstado(*this, qryFuncionario);
}

void TF_Entidade2_Funcionario::qryFuncionarioAfterOpen(TDataSet*)
{
    const QString orcamento = qryFuncionario->FieldByName(QStringLiteral("APROVACAO_ORCAMENTO"))->AsString();
    // The box is no bound field: it is ticked for a value other than "N" or empty, and the step
    // before the post writes "N" back when it is unticked.
    CheckBox1->setChecked(!qryFuncionario->IsEmpty() && orcamento != QLatin1String("N") && !orcamento.isEmpty());
    RegraDependente("PERMITE_ALTERAR_LOTE_IMP_EQTA", "SOLICITA_SENHA_ALTERA_LOTE", TDesmarca::Nunca);
    for (const char* c : {"SALARIO", "SALARIO_CONTRATUAL", "CUSTO_HORA_NORMAL", "CUSTO_HORA_EXTRA", "CUSTO_HORA_TERCEIRO"})
        qryFuncionario->FieldByName(QString::fromLatin1(c))->SetDisplayFormat(QStringLiteral(",#0.00"));
    qryFuncionario->FieldByName(QStringLiteral("PERCENTUAL_INSALUBRIDADE"))->SetDisplayFormat(QStringLiteral(",0.00"));
    AbreRegistroDemissoes();
    AbreListas();
}

void TF_Entidade2_Funcionario::B_GravaClick(QObject*)
{
    // When the save fails or is refused, no modal result is set and the screen stays open with its
    // data.
    if (!GravaDados())
        return;
    SetModalResult(mrOk);
    dbeEmpresa->setEnabled(false);
    CorDeFundo(dbeEmpresa, false);
}

void TF_Entidade2_Funcionario::B_NovoClick(QObject*)
{
    // hidden: a new employment comes from the per-company list or the readmission
}

void TF_Entidade2_Funcionario::FormCloseQuery(QObject*, bool& canClose)
{
    // The last function keeps a finished employment and a readmission under way out of the
    // question about saving.
    entities::PerguntaGravar(
        m_grava, [this] { return GravaDados(); }, canClose, [this] { return !Demitido() && !Retornando(); });
}

void TF_Entidade2_Funcionario::FormClose(QObject*, TCloseAction&)
{
    PageControl1->SetActivePageIndex(0);
    for (TQuery* q : {qryFuncObjCusto, Subordinados.Query, Empresas.Query, qryFuncionario})
        q->Close();
    // The per-company list shows the changes.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // The list is found by object name among the open windows, so this unit needs no header of
        // it. Closing and opening its MainTable reads the rows again.
        auto* lista = qobject_cast<TForm*>(w);
        if (!lista || lista == this || lista->objectName() != QLatin1String("F_Entidade2_Detalhe_Funcionario_Empresa") ||
            !lista->isVisible())
            continue;
        if (auto* main = lista->findChild<TQuery*>(QStringLiteral("MainTable"))) {
            main->Close();
            main->Open();
        }
    }
}

void TF_Entidade2_Funcionario::FormDestroy(QObject*)
{
    if (F_Entidade2_Funcionario == this)
        F_Entidade2_Funcionario = nullptr;
}
