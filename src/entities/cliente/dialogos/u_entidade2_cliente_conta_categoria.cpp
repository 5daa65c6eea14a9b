/*
 * Edits one row of the customer screen's category accounts: order category, ledger account,
 * history and company, each as a code with a search button and a description. The constructor
 * describes each field in a TCampoCodificado and hands it to LigaCampoCodificado, which ties it to
 * the edit and button. The ledger account is the exception, because its number is only looked up
 * within a company: it has its own search and its own check in DBEdit2Exit. Both rely on
 * Empresa(), so the company on the row decides which accounts are offered and accepted.
 */
#include "entities/cliente/dialogos/u_entidade2_cliente_conta_categoria.h"

#include "entities/kit/campo_codificado.h"
#include "entities/cliente/cliente_aberto.h"
#include "entities/componentes.h"
#include "entities/registro_telas.h"
#include "frame/u_tavro.h"
#include "framework/c_pesquisa_global5.h"
#include "platform/core/exceptions.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

using namespace tavro;
using namespace tavro::ui;
using tavro::entities::TCampoCodificado;
using tavro::entities::TCodigoVazio;

// Points to the dialog created last; the constructor sets it and the destructor clears it, so it
// can be null and must be tested before use.
TF_Entidade2ClienteContaCategoria* F_Entidade2ClienteContaCategoria = nullptr;

namespace {

const entities::TRegistroTela inscricao(QStringLiteral("TF_Entidade2ClienteContaCategoria"), [](QWidget* owner) -> TForm* {
    return TForm::Create<TF_Entidade2ClienteContaCategoria>(owner);
});

// The account's company rule: the company itself or the company it is registered as a branch of.
const QString kContaDaEmpresa = QStringLiteral(
    "   AND ((cc.codigo_empresa = :codigo_empresa) OR"
    "       (       codigo_empresa IN (SELECT e.codigo_empresa"
    "                                    FROM tavro_fis.filial e"
    "                                   WHERE e.codigo_empresa_filial = :codigo_empresa )))");

}  // namespace

TF_Entidade2ClienteContaCategoria::TF_Entidade2ClienteContaCategoria(QWidget* owner)
    : TDialogoLinha(owner, TGravacaoLinha::PelaLista)
{
    // The dialog edits a list owned by the customer screen, so without that screen there is no
    // data source to bind to. The check comes before any widget is made.
    if (!entities::cliente::Tela())
        throw Exception(QStringLiteral("A tela TF_Entidade2ClienteContaCategoria precisa da tela de cliente aberta."));
    setObjectName(QStringLiteral("F_Entidade2ClienteContaCategoria"));
    SetCaption(QStringLiteral("Conta Categoria"));
    resize(600, 220);
    TDataSource* ds = entities::cliente::Fonte(entities::cliente::Tela(), entities::cliente::TLista::ContasCategoria);
    // MainTable is read each time the function is called, not copied here, so the fields follow
    // whatever dataset the dialog holds at that moment.
    auto dataSet = [this] { return static_cast<TDataSet*>(MainTable); };
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(6);  // the screen's layout has no gap of its own
    g->setContentsMargins(9, 9, 9, 9);
    int linha = 0;
    // Adds one grid line: label, code edit, search button and description. The edit and button are
    // passed by reference so that the class members themselves are set, and linha moves on by one
    // per call, which makes the order of the calls the order on screen.
    auto membro = [&](TDBEdit*& e, const char* nome, const char* campo, QToolButton*& b, const char* botao, const char* rotulo,
                      const char* descricao, TCampoCodificado c) {
        e = new TDBEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->SetDataSource(ds);
        e->SetDataField(QString::fromLatin1(campo));
        b = entities::NovoBotao(this, botao, QStringLiteral("..."));
        auto* t = new TDBText(this);
        t->SetDataSource(ds);
        t->SetDataField(QString::fromLatin1(descricao));
        g->addWidget(new QLabel(QString::fromUtf8(rotulo), this), linha, 0);
        g->addWidget(e, linha, 1);
        g->addWidget(b, linha, 2);
        g->addWidget(t, linha, 3);
        ++linha;
        entities::LigaCampoCodificado(e, b, dataSet, std::move(c));
    };
    // The returned function keeps its own copies of the query and numbers, because it runs on a
    // later click, after this constructor and its locals are gone.
    auto pesquisa = [](QString sql, int campo, int operador) {
        return [sql, campo, operador] { return F_PesquisaGlobal5->Open(sql, 1, campo, operador, pgWordSearch, QString()); };
    };
    TCampoCodificado categoria{
        QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"),
        QStringLiteral("DESC_CATEGORIA"),
        QStringLiteral("tavro_ven.categoria_pedido"),
        QStringLiteral("descricao"),
        QStringLiteral("sequencial_categoria_pedido"),
        true,
        pesquisa(QStringLiteral(" select /*PRG #8208*/ sequencial_categoria_pedido \"Categoria Pedido\",         "
                                "descricao \"Descrição\"  from tavro_ven.categoria_pedido "),
                 2, 3),
        TCodigoVazio::Mantem};  // nothing for an empty category
    membro(DBEdit1, "DBEdit1", "SEQUENCIAL_CATEGORIA_PEDIDO", SpeedButton1, "SpeedButton1", "Categoria", "DESC_CATEGORIA",
           categoria);

    // The lookup table and columns are left empty because a plain search by code cannot apply the
    // company rule; the check is done by DBEdit2Exit, set as saida below.
    TCampoCodificado conta{
        QStringLiteral("NUMERO_CONTA"),
        QStringLiteral("DESC_CONTA_CONTABIL"),
        {},
        {},
        {},
        false,
        [this]() -> QVariant {
            // Warns first if no customer account is set up, which explains an empty result; the
            // search opens after the message all the same.
            VerificaContasCliente();
            return F_PesquisaGlobal5->Open(
                QStringLiteral(" select /*PRG #8208*/ cc.conta \"Conta Contábil\", cc.descricao \"Descrição\", "
                               "cc.classificacao \"Classificação\" from tavro_fis.conta_contabil cc    where cc.ativa = 1"
                               "      and pkg_conta_contabil.possui_filhos(cc.codigo_conta_contabil) = 0   AND EXISTS "
                               "(select 1 from tavro_fis.conta_contabil_cliente c where c.codigo_conta_contabil = "
                               "cc.codigo_conta_contabil)") +
                    kContaDaEmpresa + QStringLiteral("   order by cc.classificacao"),
                {{QStringLiteral("codigo_empresa"), Empresa()}}, 1, 2, 3, pgWordSearch, QString());
        },
        TCodigoVazio::Propria};
    // Has to be set before the membro call, which passes on a copy of conta; a later change to
    // this local would not reach the field.
    conta.saida = [this](TDataSet*) { DBEdit2Exit(DBEdit2); };
    membro(DBEdit2, "DBEdit2", "NUMERO_CONTA", SpeedButton2, "SpeedButton2", "Conta Contábil", "DESC_CONTA_CONTABIL", conta);

    TCampoCodificado historico{
        QStringLiteral("CODIGO_HISTORICO"),
        QStringLiteral("DESC_HISTORICO"),
        QStringLiteral("tavro_fis.historico"),
        QStringLiteral("descricao"),
        QStringLiteral("codigo_historico"),
        true,
        pesquisa(QStringLiteral(" select /*PRG #8208*/ codigo_historico \"Código\", descricao \"Descrição\" "
                                "from tavro_fis.historico order by codigo_historico"),
                 2, 1),
        TCodigoVazio::Limpa};
    membro(DBEdit3, "DBEdit3", "CODIGO_HISTORICO", SpeedButton3, "SpeedButton3", "Histórico", "DESC_HISTORICO", historico);

    TCampoCodificado empresa{
        QStringLiteral("CODIGO_EMPRESA"),
        QStringLiteral("RAZAO_SOCIAL_EMPRESA"),
        QStringLiteral("tavro_fis.empresa"),
        QStringLiteral("razao_social"),
        QStringLiteral("codigo_empresa"),
        true,
        pesquisa(QStringLiteral(" select /*PRG #8208*/ e.codigo_empresa \"Código\", e.razao_social \"Razão Social\" "
                                "from tavro_fis.empresa e where tavro.permissao_empresa(e.codigo_empresa) = 1  and "
                                "Exists (Select 1 from tavro_fis.conta_contabil c where c.codigo_empresa = "
                                "e.codigo_empresa )  "),
                 2, 3),
        TCodigoVazio::Limpa};  // looked up for an empty code too, which names no company
    membro(DBEdit4, "DBEdit4", "CODIGO_EMPRESA", b_pesquisaEmpresa, "b_pesquisaEmpresa", "Empresa", "RAZAO_SOCIAL_EMPRESA",
           empresa);
    g->setColumnStretch(3, 1);
    FormLayout->addLayout(g);
    FormLayout->addStretch(1);
    FirstTabField = DBEdit1;
    F_Entidade2ClienteContaCategoria = this;
}

TF_Entidade2ClienteContaCategoria::~TF_Entidade2ClienteContaCategoria()
{
    // Another dialog may have been created since and taken over the pointer, so it is cleared only
    // if it still refers to this one.
    if (F_Entidade2ClienteContaCategoria == this)
        F_Entidade2ClienteContaCategoria = nullptr;
}

// Gives the company on the row, or the current company when there is no dataset or the field is
// null. A row without a company is thus searched and checked against the current one, so the
// account query has a value to bind.
double TF_Entidade2ClienteContaCategoria::Empresa() const
{
    TField* empresa = MainTable ? MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA")) : nullptr;
    return empresa && !empresa->IsNull() ? empresa->AsFloat() : GetEmpresaAtual().toDouble();
}

// A blank company box passes null, which counts accounts of every company; otherwise the count is
// limited to the company that Empresa() reads from the row, not to the typed text.
void TF_Entidade2ClienteContaCategoria::VerificaContasCliente()
{
    ::VerificaContasCliente(DBEdit4->text().trimmed().isEmpty() ? QVariant() : QVariant(Empresa()));
}

// Counts the active accounts without children that are linked as customer accounts, and tells the
// user when there are none. It only informs: it returns nothing and does not stop the caller.
void VerificaContasCliente(const QVariant& empresa)
{
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("SELECT COUNT(1) QTD_CONTA \n"
                                   "  FROM TAVRO_FIS.CONTA_CONTABIL C\n"
                                   " WHERE PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0  \n"
                                   "   AND EXISTS (SELECT CC.CODIGO_CONTA_CONTABIL FROM TAVRO_FIS.CONTA_CONTABIL_CLIENTE CC "
                                   "WHERE CC.CODIGO_CONTA_CONTABIL = C.Codigo_Conta_Contabil) \n"
                                   "   AND C.ATIVA = 1 ") +
                    (empresa.isNull() ? QString() : QStringLiteral("  AND C.CODIGO_EMPRESA = :EMPRESA")));
    // The :EMPRESA parameter is in the text only when a company was given, so it is bound under
    // the same condition as the clause that adds it.
    if (!empresa.isNull())
        q.ParamByName(QStringLiteral("EMPRESA")).SetAsFloat(empresa.toDouble());
    q.Open();
    // A COUNT without grouping gives one row even when nothing matches, so the first field can be
    // read without testing for an empty result.
    if (q.Fields(0)->AsInteger() == 0)
        MessageDlg(QStringLiteral("Atenção: Por favor, parametrizar as contas na tela de \"Parâmetros Contábeis\""),
                   MsgKind::Information, kOK);
}

// Checks the typed account number when the field is left and fills in its description. Outside
// edit or insert mode it returns at once, since the fields could not be written and moving through
// the form should not raise a message.
void TF_Entidade2ClienteContaCategoria::DBEdit2Exit(QObject*)
{
    if (!MainTable || !MainTable->Editing())
        return;
    TField* numero = MainTable->FieldByName(QStringLiteral("NUMERO_CONTA"));
    TField* descricao = MainTable->FieldByName(QStringLiteral("DESC_CONTA_CONTABIL"));
    // An empty number is accepted, but the description is cleared so that it does not go on naming
    // the previous account.
    if (numero->IsNull() || numero->AsString().isEmpty()) {
        descricao->SetAsString(QString());
        return;
    }
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(
        QStringLiteral(
            " select cc.codigo_conta_contabil, cc.descricao, cc.ativa, "
            "pkg_conta_contabil.possui_filhos(cc.codigo_conta_contabil) possui_filhos from tavro_fis.conta_contabil cc \n"
            "  where cc.conta = :conta \n"
            "  AND cc.ativa = 1        \n") +
        kContaDaEmpresa);
    q.ParamByName(QStringLiteral("conta")).SetAsString(numero->AsString());
    // The company rule uses this value in both of its branches. If company 5 is registered as a
    // branch of company 1, binding 5 accepts accounts of company 5 and also those of company 1.
    q.ParamByName(QStringLiteral("codigo_empresa")).SetAsFloat(Empresa());
    q.Open();
    // An inactive account, or one of an unrelated company, ends up here just like a number that
    // does not exist, because the query filters on all three.
    if (q.IsEmpty()) {
        MessageDlg(QStringLiteral("Não foi localizado conta contábil para empresa, ou não existe no Veltrana!"), MsgKind::Warning,
                   kOK);
        descricao->SetAsString(QString());
        DBEdit2->setFocus();
        // Abort comes last because it leaves the method: by then the old description is cleared
        // and the focus is back on the number to be corrected.
        Abort();
    }
    descricao->SetAsString(q.FieldByName(QStringLiteral("descricao"))->AsString());
}
