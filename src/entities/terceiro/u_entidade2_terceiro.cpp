/*
 * Builds the third party form and drives its life: opening the staff row of the entity shown on
 * the detail screen, editing and saving it, and closing. Construction creates the queries, then
 * the controls; FormCreate loads the row; FormShow refreshes the caption, the references, the
 * block history and what may be edited. The detail screen has to be open first, since the entity's
 * id comes from it. The save button, the question on closing and the step before a list's dialog
 * store through GravaDados. The methods share qryFuncionario, whose state (empty, inserting,
 * editing) decides what is enabled.
 */
#include "entities/terceiro/u_entidade2_terceiro.h"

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
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"

#include <QApplication>
#include <QPalette>
#include <QToolButton>

using namespace tavro;
using namespace tavro::ui;

// Null while no third party screen exists. The constructor and FormShow both point it at their own
// screen, so with two alive it names the last one built or shown; the code that clears it
// therefore checks for itself first.
TF_Entidade2_Terceiro* F_Entidade2_Terceiro = nullptr;

namespace {

const QString kTag = QStringLiteral("/*PRG #4375*/");

const entities::TRegistroTela inscricao(QStringLiteral("TF_Entidade2_Terceiro"),
                                        [](QWidget* owner) -> TForm* { return TForm::Create<TF_Entidade2_Terceiro>(owner); });

// The staff dialogs opened with Entidade "Terceiro" refresh the lists of this screen.
const entities::funcionario::TRegistroTelaPessoal registroPessoal(QStringLiteral("Terceiro"),
                                                                  []() -> entities::funcionario::TTelaPessoal* {
                                                                      // Read on each call rather than at registration,
                                                                      // when the pointer is still null; a closed screen
                                                                      // therefore yields null.
                                                                      return F_Entidade2_Terceiro;
                                                                  });

}  // namespace

TF_Entidade2_Terceiro::TF_Entidade2_Terceiro(QWidget* owner) : TDadosPessoal(owner, entities::TPessoal::Terceiro)
{
    setObjectName(QStringLiteral("F_Entidade2_Terceiro"));
    SetCaption(QStringLiteral("Terceiro"));
    resize(900, 640);
    criaDados();
    criaControles();
    criaCamposCodificados();
    // Set last, so whoever reaches the screen through the global finds it built; an exception in
    // the steps above leaves the earlier pointer untouched.
    F_Entidade2_Terceiro = this;
}

TF_Entidade2_Terceiro::~TF_Entidade2_Terceiro()
{
    // The menu items the links' enabling touches go before the list.
    dsFuncEmpresa->OnDataChange = nullptr;
    dsFuncEmpresa->OnStateChange = nullptr;
    // FormCreate made the dialog without an owner, so it is freed here. The QPointer turns null if
    // the dialog has already gone, which keeps it from being freed twice.
    if (m_dialogoReferencias)
        m_dialogoReferencias->Free();
    if (F_Entidade2_Terceiro == this)
        F_Entidade2_Terceiro = nullptr;
}

void TF_Entidade2_Terceiro::criaDados()
{
    using entities::NovaQuery;
    // The markers %4, %1 and %2 are still in the text handed to CriaDadosPessoal. The parameters
    // AbreQuery sets are not in the text here, so they have to arrive with what replaces the
    // markers. The inner join on type code 10 drops an entity lacking that relationship.
    // DESCRICAO_BLOQUEIO reads "Desbloqueado" for 'D' alone; another letter or null gives
    // "Bloqueado".
    const QString selecao = QStringLiteral(
        "SELECT /*PRG #4375*/ %4,\n"
        "       EN.CEP, EN.ENDERECO, EN.NUMERO, EN.BAIRRO, EN.CIDADE, EN.E_MAIL, EN.FONE,\n"
        "       EN.DATA_NASCIMENTO NASCIMENTO_ENTIDADE, EN.UF, EN.RG_INSCRICAO, EN.CPF_CNPJ,\n"
        "       E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA,\n"
        "%1,\n"
        "       NVL(F.CANCELAR_ORDEM_COMPRA_GADO, 0) CANCELAR_OC_GADO,\n"
        "       CASE F.SITUACAO_BLOQUEIO WHEN 'D' THEN 'Desbloqueado' ELSE 'Bloqueado' END DESCRICAO_BLOQUEIO\n"
        "  FROM TAVRO_RH.FUNCIONARIO F\n"
        "  JOIN TAVRO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = F.CODIGO_EMPRESA\n"
        "  JOIN TAVRO_VEN.RELACIONAMENTO_ENTIDADE RE ON RE.ID_ENTIDADE = F.ID_ENTIDADE\n"
        "  JOIN TAVRO_VEN.TIPO_ENTIDADE TE ON TE.ID_TIPO_ENTIDADE = RE.ID_TIPO_ENTIDADE AND TE.CODIGO_TIPO_ENTIDADE = 10\n"
        "  LEFT JOIN TAVRO_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = F.ID_ENTIDADE\n"
        "%2");
    CriaDadosPessoal(selecao, kTag);

    dsTipoDeficiencia = new TDataSource(this);
    dsTipoDeficiencia->setObjectName(QStringLiteral("dsTipoDeficiencia"));
    dsTipoDeficiencia->SetDataSet(qryTipoDeficiencia);

    Q_Historico = NovaQuery(
        this, "Q_Historico",
        QStringLiteral(
            "SELECT /*PRG #4375*/ H.ID_HISTORICO_BLOQUEIO_TRANSP, H.CODIGO_EQUIPAMENTO, H.ID_ENTIDADE, H.DATA_HISTORICO_BLOQUEIO,\n"
            "       H.DATA_CRIACAO, H.USUARIO_CRIACAO, H.SITUACAO, H.MOTIVO,\n"
            "       CASE H.SITUACAO WHEN 'D' THEN 'Desbloqueado' ELSE 'Bloqueado' END DESCRICAO_SITUACAO\n"
            "  FROM TAVRO_FIS.HISTORICO_BLOQUEIO_TRANSPORTE H\n"
            " WHERE H.ID_ENTIDADE = :ID_ENTIDADE\n"
            " ORDER BY H.ID_HISTORICO_BLOQUEIO_TRANSP DESC"));
    Q_Historico->ParamByName(QStringLiteral("ID_ENTIDADE")).SetDataType(ftFloat);
    Q_Historico->SetCachedUpdates(true);
    ds_Historico = new TDataSource(this);
    ds_Historico->setObjectName(QStringLiteral("ds_Historico"));
    ds_Historico->SetDataSet(Q_Historico);
}

bool TF_Entidade2_Terceiro::PodeFocar(QWidget* w) const
{
    // isVisible is false for a widget on a page that is not showing, so a field of another tab is
    // refused too; null is refused before it is dereferenced.
    return w && w->isEnabled() && w->isVisible();
}

double TF_Entidade2_Terceiro::CodigoFuncionario() const
{
    return qryFuncionario->Active() && !qryFuncionario->IsEmpty()
               ? qryFuncionario->FieldByName(QStringLiteral("CODIGO_FUNCIONARIO"))->AsFloat()
               : 0;
}

void TF_Entidade2_Terceiro::AbreQuery(double idEntidade, double codigoRe, double codigoEmpresa)
{
    // New parameter values count only from the next Open, hence the Close before they are set.
    qryFuncionario->Close();
    qryFuncionario->ParamByName(QStringLiteral("ID_ENTIDADE")).SetAsFloat(idEntidade);
    qryFuncionario->ParamByName(QStringLiteral("CODIGO_RE")).SetAsFloat(codigoRe);
    qryFuncionario->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(codigoEmpresa);
    qryFuncionario->Open();
    // Both follow the row through its source.
    qryFuncEmpresa->Close();
    qryFuncEmpresa->Open();
    qryFuncDependente->Close();
    qryFuncDependente->Open();
}

void TF_Entidade2_Terceiro::FormCreate(QObject*)
{
    if (!F_Entidade2_Detalhe)
        throw Exception(QStringLiteral("A tela TF_Entidade2_Terceiro precisa da tela de entidade aberta."));
    entities::EscondeNovo(*this);
    Novo1->setVisible(false);
    PageControl3->SetActivePage(TabSheet4);
    AbreQuery(EntidadeDetalhe("ID_ENTIDADE").toDouble(), 0, 0);
    m_dialogoReferencias = entities::CriaTela(QStringLiteral("TF_Entidade2_Funcionario_Referencias"), nullptr);
}

void TF_Entidade2_Terceiro::AtualizaParametros()
{
    PageControl3->SetActivePageIndex(0);
    if (qryFuncionario->State() == dsInsert)
        SetCaption(QStringLiteral("Terceiro: ") + EntidadeDetalhe("CODIGO_ENTIDADE").toString() + QStringLiteral(" - ") +
                   EntidadeDetalhe("NOME").toString());
    else
        SetCaption(QStringLiteral("Terceiro: ") + qryFuncionario->FieldByName(QStringLiteral("CODIGO_FUNCIONARIO"))->AsString() +
                   QStringLiteral(" - ") + qryFuncionario->FieldByName(QStringLiteral("NOME"))->AsString());
    qryTipoDeficiencia->Close();
    qryTipoDeficiencia->Open();
    MostraTipoDeficiencia(qryFuncionario->FieldByName(QStringLiteral("DEFICIENTE_FISICO"))->AsInteger() != 0);
}

void TF_Entidade2_Terceiro::HabilitaEmpresa(bool habilita)
{
    dbeEmpresa->setEnabled(habilita);
    sbPesquisaEmpresa->setEnabled(habilita);
    QPalette p = dbeEmpresa->palette();
    p.setColor(QPalette::Base, QApplication::palette().color(habilita ? QPalette::Base : QPalette::Window));
    dbeEmpresa->setPalette(p);
}

void TF_Entidade2_Terceiro::FormShow(QObject*)
{
    F_Entidade2_Terceiro = this;
    PageControl3->SetActivePage(TabSheet4);
    // Called directly so that the portrait and the FPAS check run even when TabSheet4 was already
    // the active page.
    PageControl3Change(PageControl3);
    AtualizaParametros();
    const bool semLinha = qryFuncionario->State() == dsInsert || qryFuncionario->IsEmpty();
    HabilitaEmpresa(semLinha);
    if (semLinha && PodeFocar(dbeEmpresa))
        dbeEmpresa->setFocus();
    ReabreReferencias();
    Q_Historico->Close();
    Q_Historico->ParamByName(QStringLiteral("ID_ENTIDADE"))
        .SetAsFloat(qryFuncionario->IsEmpty() ? 0 : qryFuncionario->FieldByName(QStringLiteral("ID_ENTIDADE"))->AsFloat());
    Q_Historico->Open();
    // The rule is handed the whole form, so the save button and the company field are set after it
    // and keep these later values.
    entities::RegraAtividade(*this, entities::EntidadeAtiva());
    if (entities::EntidadeAtiva())
        B_Grava->setEnabled(EmEdicao());
    // The company of a stored row is fixed.
    if (!semLinha)
        HabilitaEmpresa(false);
    HabilitaEmpresas();
}

void TF_Entidade2_Terceiro::CopiaFpas(bool soComParametros)
{
    TField* empresa = qryFuncionario->FieldByName(QStringLiteral("CODIGO_EMPRESA"));
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(
        QStringLiteral("SELECT /*PRG #4375*/ F.CODIGO_FPAS, F.DESCRICAO\n"
                       "  FROM TAVRO_RH.FPAS F\n"
                       "  JOIN TAVRO_RH.PARAMETRO_FOLHA P ON P.ID_FPAS = F.ID_FPAS\n"
                       " WHERE P.CODIGO_EMPRESA = :codigo_empresa"));
    // A null company binds null, and "= NULL" matches nothing in SQL, so q comes back empty: with
    // soComParametros the row is left alone, without it both FPAS fields are cleared.
    q.ParamByName(QStringLiteral("codigo_empresa")).SetValue(empresa->IsNull() ? QVariant() : QVariant(empresa->AsFloat()));
    q.Open();
    if (q.IsEmpty() && soComParametros)
        return;
    // Edit comes after the early return, so a company without parameters does not put the row into
    // edit when soComParametros is set.
    if (!EmEdicao())
        qryFuncionario->Edit();
    qryFuncionario->FieldByName(QStringLiteral("CODIGO_FPAS"))->SetValue(q.IsEmpty() ? QVariant() : q.Fields(0)->Value());
    qryFuncionario->FieldByName(QStringLiteral("DESCRICAO_FPAS"))->SetValue(q.IsEmpty() ? QVariant() : q.Fields(1)->Value());
}

void TF_Entidade2_Terceiro::PageControl3Change(QObject*)
{
    if (PageControl3->ActivePage() == TabSheet4)
        CarregaFoto();
    // Just showing this tab can start an edit: a row with a null CODIGO_FPAS whose company has one
    // is filled in but not saved. FormShow tests EmEdicao after this call and so takes that edit
    // into account.
    if (PageControl3->ActivePage() == TabSheet4 && qryFuncionario->Active() && !qryFuncionario->IsEmpty() &&
        qryFuncionario->FieldByName(QStringLiteral("CODIGO_FPAS"))->IsNull())
        CopiaFpas(true);
}

void TF_Entidade2_Terceiro::dsFuncionarioDataChange()
{
    // Active is tested first, as a closed query has no row to read. A row with a DATA_DEMISSAO
    // returns here, so GravaSegueEstado is not applied to it.
    if (!qryFuncionario->Active() || !qryFuncionario->FieldByName(QStringLiteral("DATA_DEMISSAO"))->IsNull())
        return;
    entities::GravaSegueEstado(*this, qryFuncionario);
}

void TF_Entidade2_Terceiro::DBCheckBox56Click(QObject*)
{
    MostraTipoDeficiencia(DBCheckBox56->isChecked());
}

void TF_Entidade2_Terceiro::MostraTipoDeficiencia(bool mostra)
{
    cbTipoDeficiencia->setVisible(mostra);
    lblTipoDeficiencia->setVisible(mostra);
}

bool TF_Entidade2_Terceiro::GuardaLinha()
{
    if (qryFuncionario->IsEmpty() && qryFuncionario->State() != dsInsert)
        qryFuncionario->Insert();
    // A row being inserted or edited is stored first, and the answer of GravaDados is the result.
    // With a stored, unchanged row EmEdicao is false and the method returns true without saving.
    return !EmEdicao() || GravaDados();
}

void TF_Entidade2_Terceiro::ReabreEm(TQuery* lista, const char* chave, int valor)
{
    lista->Close();
    lista->Open();
    // With keys 3, 5 and 8 listed in that order, valor 5 stops on 5, while 6 finds nothing and
    // goes to 8.
    if (!lista->Locate(QString::fromLatin1(chave), valor))
        lista->Last();
}

void TF_Entidade2_Terceiro::B_GravaClick(QObject*)
{
    if (!GravaDados())
        return;
    SetModalResult(mrOk);
    HabilitaEmpresa(false);
}

void TF_Entidade2_Terceiro::B_NovoClick(QObject*)
{
    // hidden: the screen edits the entity's one third party row
}

void TF_Entidade2_Terceiro::FormCloseQuery(QObject*, bool& canClose)
{
    // The last lambda passes on the condition dsFuncionarioDataChange also uses: no DATA_DEMISSAO.
    // The save is a lambda too, so it runs only if PerguntaGravar calls it.
    entities::PerguntaGravar(
        m_grava, [this] { return GravaDados(); }, canClose,
        [this] { return qryFuncionario->FieldByName(QStringLiteral("DATA_DEMISSAO"))->IsNull(); });
}

void TF_Entidade2_Terceiro::FormClose(QObject*, TCloseAction&)
{
    VerificaReferencias();
    PageControl3->SetActivePageIndex(0);
    qryFuncEmpresa->Close();
}

void TF_Entidade2_Terceiro::FormDestroy(QObject*)
{
    // The same guard as in the destructor: whichever runs second finds the pointer null or another
    // screen's and changes nothing.
    if (F_Entidade2_Terceiro == this)
        F_Entidade2_Terceiro = nullptr;
}
