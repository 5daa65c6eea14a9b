// The customer's ledger account, and the analytic account the accounting package creates for the
// customer under a synthetic account (that block commits the open transaction).

#include "entities/cliente/u_entidade2_cliente.h"

#include "entities/componentes.h"
#include "frame/rotinas.h"
#include "frame/u_tavro.h"
#include "framework/c_pesquisa_global.h"
#include "platform/core/exceptions.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/dbcontrols.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tavro;
using namespace tavro::ui;

namespace {

// The parameter rows of the company's group (both switches on).
const char* const kParametrosGrupo =
    "  FROM tavro_fis.parametros p\n"
    " WHERE p.codigo_empresa IN (SELECT f.codigo_empresa FROM tavro_fis.filial f\n"
    "                             WHERE f.codigo_empresa_filial = :EMPRESA OR f.codigo_empresa = :EMPRESA\n"
    "                            UNION SELECT :EMPRESA)\n"
    "   AND p.criar_conta_analit_cliente = 1 AND p.utiliza_contas_analiticas = 1";

// Turns the one-letter account type into the word shown in the warning of ValidaTipoClassificacao:
// "D" gives "Despesas", "P" gives "Passivo". A letter outside the table, or an empty text, comes
// back unchanged, so the message still shows what was stored.
QString TextoTipo(const QString& tipo)
{
    const std::pair<const char*, const char*> tipos[] = {
        {"D", "Despesas"}, {"R", "Receitas"}, {"C", "Custo"}, {"A", "Ativo"}, {"P", "Passivo"}};
    for (const auto& [letra, texto] : tipos)
        if (tipo == QLatin1String(letra))
            return QString::fromLatin1(texto);
    return tipo;
}

// Makes a query bound to the application's database alias with its text already set; the caller
// only binds parameters and opens it. The unique_ptr releases the query on every way out of the
// caller, including the exceptions that Abort() raises in the handlers below.
std::unique_ptr<TQuery> Consulta(const QString& sql)
{
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName(QStringLiteral("Data_Base"));
    q->SQL().SetText(sql);
    return q;
}

// A package answer "S" for the company and customer.
bool RespostaSim(const char* funcao, double empresa, double cliente)
{
    // A function name cannot be a bound parameter, so it is placed in the text through %1, while
    // company and customer are bound. The callers pass fixed package function names.
    auto q = Consulta(
        QStringLiteral("SELECT /*PRG#4358*/ %1(:EMPRESA, :CLIENTE) \"RESULTADO\" FROM DUAL").arg(QString::fromLatin1(funcao)));
    q->ParamByName(QStringLiteral("EMPRESA")).SetAsFloat(empresa);
    q->ParamByName(QStringLiteral("CLIENTE")).SetAsFloat(cliente);
    q->Open();
    // Only the exact answer "S" counts as yes; a different letter or a lower-case "s" gives false.
    return q->FieldByName(QStringLiteral("RESULTADO"))->AsString() == QLatin1String("S");
}

}  // namespace

// Builds two blocks at the top of the tab: the account field with its search button and
// description, and the panel that creates an analytic account. Both search buttons share one
// pattern: the click handler fills the field, then runs the field's exit handler itself to
// validate it and show the description.
void TF_Entidade2_Cliente::criaContabilidade(QWidget* aba)
{
    // The cast gives null when the tab has no layout or one of another kind, and a QVBoxLayout is
    // then made for it. Qt keeps a single layout per widget, so the tab should arrive either
    // without a layout or with a vertical one.
    auto* v = qobject_cast<QVBoxLayout*>(aba->layout());
    if (!v)
        v = new QVBoxLayout(aba);
    auto* topo = new QWidget(aba);
    auto* f = new QFormLayout(topo);
    auto* conta = new TDBEdit(topo);
    // The object name matters: the click and exit handlers find this edit again through
    // Controle("DBEdit2") to give it the focus, since no member holds it.
    conta->setObjectName(QStringLiteral("DBEdit2"));
    conta->SetDataSource(dsCliente);
    conta->SetDataField(QStringLiteral("CONTA"));
    b_conta_contabil = entities::NovoBotao(topo, "b_conta_contabil", QStringLiteral("..."));
    auto* descricao = new TDBText(topo);
    descricao->setObjectName(QStringLiteral("DBText5"));
    descricao->SetDataSource(dsCliente);
    descricao->SetDataField(QStringLiteral("DESCRICAO_CONTA"));
    auto* linha = new QHBoxLayout;
    linha->addWidget(conta);
    linha->addWidget(b_conta_contabil);
    linha->addWidget(descricao, 2);
    f->addRow(QStringLiteral("Conta Contábil"), linha);
    // Inserted at position 0, and the panel at 1, so both stay above whatever the tab already
    // contains.
    v->insertWidget(0, topo);

    Pnl_ContaAnaliticaAutomatica = new QWidget(aba);
    Pnl_ContaAnaliticaAutomatica->setObjectName(QStringLiteral("Pnl_ContaAnaliticaAutomatica"));
    auto* painel = new QVBoxLayout(Pnl_ContaAnaliticaAutomatica);
    auto* grupo = new QGroupBox(QStringLiteral("Criar Conta Analítica Automaticamente"), Pnl_ContaAnaliticaAutomatica);
    painel->addWidget(grupo);
    auto* g = new QHBoxLayout(grupo);
    Edt_ContaSintetica = new TEdit(grupo);
    Edt_ContaSintetica->setObjectName(QStringLiteral("Edt_ContaSintetica"));
    SpB_ContaSintetica = entities::NovoBotao(grupo, "SpB_ContaSintetica", QStringLiteral("..."));
    Lbl_ContaAnalitica = new QLabel(grupo);
    Lbl_ContaAnalitica->setObjectName(QStringLiteral("Lbl_ContaAnalitica"));
    SpB_ConfirmaContaAnalitica = entities::NovoBotao(grupo, "SpB_ConfirmaContaAnalitica", QStringLiteral("Confirma"),
                                                     QStringLiteral("Criar Conta Analítica de Cliente automaticamente."));
    SpB_ConfirmaContaAnalitica->setToolButtonStyle(Qt::ToolButtonTextOnly);
    g->addWidget(new QLabel(QStringLiteral("Conta Sintética"), grupo));
    g->addWidget(Edt_ContaSintetica);
    g->addWidget(SpB_ContaSintetica);
    g->addWidget(Lbl_ContaAnalitica, 1);
    g->addWidget(SpB_ConfirmaContaAnalitica);
    v->insertWidget(1, Pnl_ContaAnaliticaAutomatica);
    // The panel starts hidden and has to be shown explicitly before the user can create an account
    // from it.
    Pnl_ContaAnaliticaAutomatica->setVisible(false);
    // A count of 2 means the layout holds only the two blocks just inserted, so a stretch keeps
    // them at the top. If the tab already had content, that content takes the remaining height and
    // no stretch is added.
    if (v->count() == 2)
        v->addStretch(1);

    ui::on(b_conta_contabil, &QToolButton::clicked, this, [this](bool) { b_conta_contabilClick(b_conta_contabil); });
    conta->OnExit = [this](QObject* s) { DBEdit2Exit(s); };
    // F3 in the field acts as a click on the search button, so both ways go through the same
    // handler; a disabled button also disables the key.
    conta->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && b_conta_contabil->isEnabled())
            b_conta_contabil->click();
    };
    ui::on(SpB_ContaSintetica, &QToolButton::clicked, this, [this](bool) { SpB_ContaSinteticaClick(SpB_ContaSintetica); });
    ui::on(SpB_ConfirmaContaAnalitica, &QToolButton::clicked, this,
           [this](bool) { SpB_ConfirmaContaAnaliticaClick(SpB_ConfirmaContaAnalitica); });
    // OnExit and OnKeyDown are reached through TEdit, hence the cast. It is valid because this
    // same method created the object as a TEdit.
    auto* sintetica = static_cast<TEdit*>(Edt_ContaSintetica);
    sintetica->OnExit = [this](QObject* s) { Edt_ContaSinteticaExit(s); };
    sintetica->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && SpB_ContaSintetica->isEnabled())
            SpB_ContaSintetica->click();
    };
}

// Tells the user when no customer account can be chosen, counting active accounts without children
// that are linked in CONTA_CONTABIL_CLIENTE. It only informs: nothing is returned or raised, so
// the caller goes on with its search. A company of 0 switches the company filter off, which is how
// b_conta_contabilClick calls it.
void TF_Entidade2_Cliente::VerificaContasCliente(double empresa)
{
    auto q = Consulta(QStringLiteral(
        "SELECT /*PRG#4358*/ count(*) FROM TAVRO_FIS.CONTA_CONTABIL C\n"
        " WHERE C.ATIVA = 1 AND pkg_conta_contabil.possui_filhos(C.CODIGO_CONTA_CONTABIL) = 0\n"
        "   AND EXISTS (SELECT 1 FROM TAVRO_FIS.CONTA_CONTABIL_CLIENTE CC WHERE CC.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL)\n"
        "   AND (:EMPRESA = 0 OR C.CODIGO_EMPRESA = :EMPRESA)"));
    q->ParamByName(QStringLiteral("EMPRESA")).SetAsFloat(empresa);
    q->Open();
    if (q->Fields(0)->AsInteger() <= 0)
        MessageDlg(
            QStringLiteral(
                "Atenção: Usuário sem permissão, Por Favor verifique nos parâmetros contábeis Aba \"Contas de Entidades\"."),
            MsgKind::Information, kOK);
}

// True when at least one parameter row of the company's group has both switches on; the row's
// content is not read. The group is the company itself plus the companies that FILIAL relates to
// it: if company 7 is registered as a branch of company 3, the rows of 3 and 7 both count.
bool TF_Entidade2_Cliente::UsaContaAnaliticaAutomatica(double empresa)
{
    auto q = Consulta(QStringLiteral("SELECT /*PRG#4358*/ 1\n") + QString::fromLatin1(kParametrosGrupo));
    q->ParamByName(QStringLiteral("EMPRESA")).SetAsFloat(empresa);
    q->Open();
    return !q->IsEmpty();
}

// Compares the type of a synthetic account with the type set in the group's parameters. On a
// mismatch it shows its own warning and returns false, so the caller must not show a second
// message.
bool TF_Entidade2_Cliente::ValidaTipoClassificacao(const QString& tipo, double empresa)
{
    auto q =
        Consulta(QStringLiteral("SELECT /*PRG#4358*/ p.tipo_classificacao_cliente\n") + QString::fromLatin1(kParametrosGrupo) +
                 QStringLiteral("\n GROUP BY p.tipo_classificacao_cliente ORDER BY p.tipo_classificacao_cliente"));
    q->ParamByName(QStringLiteral("EMPRESA")).SetAsFloat(empresa);
    q->Open();
    // Without a parameter row there is no type to enforce, so any type is accepted.
    if (q->IsEmpty())
        return true;
    const QString parametro = q->Fields(0)->AsString();
    if (parametro == tipo)
        return true;
    MessageDlg(QStringLiteral("Atenção! O Tipo da Conta Sintética Informada \"") + TextoTipo(tipo) +
                   QStringLiteral("\" não é o mesmo tipo de conta parametrizado em Parâmetros Contábil, ") +
                   QStringLiteral("Aba Contas Contábeis/Conta Analítica Automática/Cliente \"") + TextoTipo(parametro) +
                   QStringLiteral("\"."),
               MsgKind::Warning, kOK);
    return false;
}

// AtualizaContaAnalitica uses this answer to decide whether the panel may be used at all; the
// confirmation asks ExisteContaVinculada instead, to know whether it must offer a replacement.
bool TF_Entidade2_Cliente::ExisteContaContabilCliente(double empresa, double cliente)
{
    return RespostaSim("pkg_parametro_cliente.existe_conta_contabil_cliente", empresa, cliente);
}

bool TF_Entidade2_Cliente::ExisteContaVinculada(double empresa, double cliente)
{
    return RespostaSim("pkg_parametro_cliente.existe_conta_vinculada", empresa, cliente);
}

// Runs the package function that creates the account and ties it to the customer. The function is
// called through a SELECT, so opening the query is what executes it, and its result is not read.
// Errors are left to the caller, which adds the user's message. After this method returns, a
// rollback no longer undoes the creation or anything else pending in the same transaction.
void TF_Entidade2_Cliente::InsereContaAnalitica(double contaSintetica, double empresa, double cliente)
{
    auto q = Consulta(QStringLiteral(
        "SELECT /*PRG#4358*/ pkg_parametro_cliente.insere_conta_analitica_cliente(:codigo_empresa, :codigo_cliente,\n"
        "                                                                        :codigo_conta_sintetica)"));
    q->ParamByName(QStringLiteral("codigo_empresa")).SetAsFloat(empresa);
    q->ParamByName(QStringLiteral("codigo_cliente")).SetAsFloat(cliente);
    q->ParamByName(QStringLiteral("codigo_conta_sintetica")).SetAsFloat(contaSintetica);
    q->Open();
    // The block ends with a commit.
    ConfirmaTransacao();
}

// Copies the customer's account from the database into the open form after the package has changed
// it there. Without this the form would keep showing the previous account number and description.
void TF_Entidade2_Cliente::CarregaContaCliente(double cliente)
{
    auto q =
        Consulta(QStringLiteral("SELECT /*PRG#4358*/ c.codigo_conta_contabil, cc.conta, cc.descricao\n"
                                "  FROM tavro_fin.cliente c\n"
                                "  JOIN tavro_fis.conta_contabil cc ON cc.codigo_conta_contabil = c.codigo_conta_contabil\n"
                                " WHERE c.codigo_cliente = :CODIGO_CLIENTE"));
    q->ParamByName(QStringLiteral("CODIGO_CLIENTE")).SetAsFloat(cliente);
    q->Open();
    // The inner join gives no row for a customer without an account; the form is then left as it
    // was, without entering edit mode.
    if (q->IsEmpty())
        return;
    if (!EmEdicao())
        qryCliente->Edit();
    Campo("CONTA")->SetValue(q->FieldByName(QStringLiteral("CONTA"))->Value());
    Campo("DESCRICAO_CONTA")->SetValue(q->FieldByName(QStringLiteral("DESCRICAO"))->Value());
    // The copied values are posted and AplicaPapel is run on m_grava, then the record goes back to
    // edit mode so the user can carry on. SpB_ConfirmaContaAnaliticaClick uses the same three
    // steps.
    qryCliente->Post();
    entities::AplicaPapel(m_grava);
    qryCliente->Edit();
}

// Resets the panel for the current customer and enables it only while the package says the
// customer has no ledger account. Run again after a successful creation, it locks the panel
// against a second one.
void TF_Entidade2_Cliente::AtualizaContaAnalitica()
{
    Edt_ContaSintetica->clear();
    Lbl_ContaAnalitica->clear();
    const bool habilita = !ExisteContaContabilCliente(GetEmpresaAtual().toDouble(), Campo("CODIGO_CLIENTE")->AsFloat());
    Edt_ContaSintetica->setEnabled(habilita);
    // An empty style sheet brings back the normal look; the button colour marks the field as
    // locked.
    Edt_ContaSintetica->setStyleSheet(habilita ? QString() : QStringLiteral("background-color: palette(button);"));
    SpB_ContaSintetica->setEnabled(habilita);
    SpB_ConfirmaContaAnalitica->setEnabled(habilita);
}

// Searches among the active accounts without children that are linked to customers, the same rule
// DBEdit2Exit applies to a typed number. The choice is therefore accepted by that check when it is
// repeated below.
void TF_Entidade2_Cliente::b_conta_contabilClick(QObject*)
{
    if (!b_conta_contabil->isEnabled())
        return;
    VerificaContasCliente(0);
    Controle(QStringLiteral("DBEdit2"))->setFocus();
    const QVariant escolhido = entities::PesquisaPropria(
        this,
        QStringLiteral(
            "SELECT /*PRG#4358*/ distinct(C.DESCRICAO) \"Descrição\", C.CONTA \"Conta\", C.CLASSIFICACAO \"Classificação\" "
            "FROM TAVRO_FIS.CONTA_CONTABIL C WHERE pkg_conta_contabil.possui_filhos(C.CODIGO_CONTA_CONTABIL) = 0   "
            "AND EXISTS (SELECT CC.CODIGO_CONTA_CONTABIL FROM TAVRO_FIS.CONTA_CONTABIL_CLIENTE CC "
            "WHERE CC.CODIGO_CONTA_CONTABIL = C.Codigo_Conta_Contabil)   AND C.ATIVA = 1  AND (C.DESCRICAO LIKE :wordsearch) "
            "ORDER BY C.CLASSIFICACAO"),
        2, true);
    // A null result means that nothing was chosen, so neither the record's state nor its account
    // is touched.
    if (escolhido.isNull())
        return;
    // The field can only be written in edit mode, and DBEdit2Exit returns at once outside it, so
    // the description would not be filled.
    if (!EmEdicao())
        qryCliente->Edit();
    // Going through a whole number gives plain digits: a value of 10250 is written as "10250",
    // without decimals or exponent, as the CONTA comparison in DBEdit2Exit needs.
    Campo("CONTA")->SetAsString(QString::number(qint64(TextoParaFloat(escolhido.toString(), 0))));
    // Called directly because the focus is still in the edit and leaving it would be too late to
    // show the description.
    DBEdit2Exit(Controle(QStringLiteral("DBEdit2")));
}

// Validates the account when the user leaves the field and fills in its description. It does
// nothing outside edit mode, so merely passing through the field while browsing causes no query.
void TF_Entidade2_Cliente::DBEdit2Exit(QObject*)
{
    if (!EmEdicao())
        return;
    // A blank account is allowed: its description is removed with it and no warning appears.
    if (Campo("CONTA")->IsNull() || Campo("CONTA")->AsString().isEmpty()) {
        Campo("DESCRICAO_CONTA")->Clear();
        return;
    }
    auto q = Consulta(QStringLiteral(
        "SELECT /*PRG#4358*/ C.DESCRICAO FROM TAVRO_FIS.CONTA_CONTABIL C\n"
        " WHERE C.CONTA = :CONTA AND pkg_conta_contabil.possui_filhos(C.CODIGO_CONTA_CONTABIL) = 0 AND C.ATIVA = 1\n"
        "   AND EXISTS (SELECT 1 FROM TAVRO_FIS.CONTA_CONTABIL_CLIENTE CC WHERE CC.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL)"));
    q->ParamByName(QStringLiteral("CONTA")).SetAsString(Campo("CONTA")->AsString());
    q->Open();
    if (q->IsEmpty()) {
        MessageDlg(QStringLiteral("Conta não parametrizada, ou não existe no Veltrana"), MsgKind::Warning, kOK);
        // The focus returns to the field and Abort() ends the handler, so the description is not
        // overwritten for a number that was refused.
        Controle(QStringLiteral("DBEdit2"))->setFocus();
        Abort();
    }
    Campo("DESCRICAO_CONTA")->SetValue(q->Fields(0)->Value());
}

// Searches for the parent account: active, with children, and of a type found in the group's
// parameters. Accounts without children are the ones offered by b_conta_contabilClick, so the two
// searches never share an account.
void TF_Entidade2_Cliente::SpB_ContaSinteticaClick(QObject*)
{
    if (!SpB_ContaSintetica->isEnabled())
        return;
    Edt_ContaSintetica->setFocus();
    // The shared parameter text contains :EMPRESA, so the last argument binds the current company
    // on the search's own query.
    const QVariant escolhido = entities::PesquisaPropria(
        this,
        QStringLiteral("SELECT /*PRG#4358*/ C.DESCRICAO \"Descrição\", C.CONTA \"Conta\", C.CLASSIFICACAO \"Classificação\"\n"
                       "  FROM TAVRO_FIS.CONTA_CONTABIL C\n"
                       " WHERE pkg_conta_contabil.possui_filhos(C.CODIGO_CONTA_CONTABIL) > 0 AND C.ATIVA = 1\n"
                       "   AND C.TIPO_CLASSIFICACAO IN (SELECT p.tipo_classificacao_cliente\n") +
            QString::fromLatin1(kParametrosGrupo) +
            QStringLiteral(")\n   AND (C.DESCRICAO LIKE :wordsearch)\n ORDER BY C.CLASSIFICACAO"),
        2, true, [](TQuery& q) { q.ParamByName(QStringLiteral("EMPRESA")).SetAsFloat(GetEmpresaAtual().toDouble()); });
    if (escolhido.isNull())
        return;
    Edt_ContaSintetica->setText(escolhido.toString());
    // Runs the same checks as for a typed account, which also puts the description in the label.
    Edt_ContaSinteticaExit(Edt_ContaSintetica);
}

// Checks the synthetic account in a fixed order: it exists, is active, has children and has the
// right type. The label is filled only when all four hold, so a description beside the field means
// the account was accepted.
void TF_Entidade2_Cliente::Edt_ContaSinteticaExit(QObject*)
{
    // Leaving the field blank is not an error here; the confirmation is what refuses a blank
    // account.
    if (Edt_ContaSintetica->text().trimmed().isEmpty()) {
        Lbl_ContaAnalitica->clear();
        return;
    }
    auto q =
        Consulta(QStringLiteral("SELECT /*PRG#4358*/ codigo_conta_contabil, descricao, conta, ativa, tipo_classificacao,\n"
                                "       pkg_conta_contabil.possui_filhos(codigo_conta_contabil) \"POSSUI_FILHOS\"\n"
                                "  FROM TAVRO_FIS.CONTA_CONTABIL WHERE conta = :CONTA"));
    q->ParamByName(QStringLiteral("CONTA")).SetAsString(QString::number(qint64(TextoParaFloat(Edt_ContaSintetica->text(), 0))));
    q->Open();
    // Common ending of each refusal. It always finishes with Abort(), and the tests below rely on
    // that: they have no else, and after an empty result the next line would otherwise read a
    // field of a row that does not exist.
    auto recusa = [this](const QString& texto) {
        if (!texto.isEmpty())
            MessageDlg(texto, MsgKind::Warning, kOK);
        Edt_ContaSintetica->setFocus();
        Lbl_ContaAnalitica->clear();
        Abort();
    };
    if (q->IsEmpty())
        recusa(QStringLiteral("Atenção! Conta não cadastrada."));
    if (q->FieldByName(QStringLiteral("ATIVA"))->AsInteger() == 0)
        recusa(QStringLiteral("Atenção! Conta cadastrada e não ativa."));
    if (q->FieldByName(QStringLiteral("POSSUI_FILHOS"))->AsInteger() == 0)
        recusa(QStringLiteral("Atenção! A conta não é Sintética."));
    if (!ValidaTipoClassificacao(q->FieldByName(QStringLiteral("TIPO_CLASSIFICACAO"))->AsString(), GetEmpresaAtual().toDouble()))
        recusa(QString());
    // Reached only when no test refused the account, since each refusal leaves through the
    // exception.
    Lbl_ContaAnalitica->setText(q->FieldByName(QStringLiteral("DESCRICAO"))->AsString());
}

// Creates the analytic account after the user agrees. The customer is posted first, then come the
// questions, the package call with its commit, and the reload of the form. The order matters
// because the package works on the customer by its code in the database, not on the values in the
// form.
void TF_Entidade2_Cliente::SpB_ConfirmaContaAnaliticaClick(QObject*)
{
    if (!SpB_ConfirmaContaAnalitica->isEnabled())
        return;
    if (!EmEdicao())
        qryCliente->Edit();
    // Posting ends the current edit before AplicaPapel runs; Edit() then reopens the record, so
    // the form is still editable if the user gives up at one of the questions below.
    qryCliente->Post();
    entities::AplicaPapel(m_grava);
    qryCliente->Edit();
    if (Edt_ContaSintetica->text().trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("Conta Sintética não foi informada. Por Favor Verifique."), MsgKind::Error, kOK);
        Abort();
    }
    if (MessageDlg(QStringLiteral("Deseja incluir Conta Contábil Automaticamente?"), MsgKind::Confirmation, kYesNo) != mrYes)
        return;
    const double empresa = GetEmpresaAtual().toDouble();
    const double cliente = Campo("CODIGO_CLIENTE")->AsFloat();
    // The second question appears only when an account is already linked, because && skips the
    // dialog otherwise. Refusing the replacement aborts before anything is created.
    if (ExisteContaVinculada(empresa, cliente) &&
        MessageDlg(QStringLiteral("Já existe Conta Contábil vinculada a este Cliente! Deseja substituir?"), MsgKind::Confirmation,
                   kYesNo) != mrYes)
        Abort();
    // Handlers are tried from top to bottom. A cancel passes unchanged so that it stays silent, a
    // lost connection keeps its original exception so that it can still be recognised, and the
    // rest gets a text saying which operation failed.
    try {
        InsereContaAnalitica(TextoParaFloat(Edt_ContaSintetica->text(), 0), empresa, cliente);
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        if (ConexaoPerdida(e))
            throw;
        throw Exception(QStringLiteral("Ocorreu erro ao incluir Conta Contábil Automaticamente \r") + e.Message());
    } catch (const std::exception& e) {
        throw Exception(QStringLiteral("Ocorreu erro ao incluir Conta Contábil Automaticamente \r") +
                        QString::fromUtf8(e.what()));
    }
    MessageDlg(QStringLiteral("Processo realizado com sucesso."), MsgKind::Information, kOK);
    CarregaContaCliente(cliente);
    // The query is looked up by name and may not exist, in which case there is no list to refresh.
    if (auto* porEmpresa = findChild<TQuery*>(QStringLiteral("Q_ParametroConta")))
        AbreLista(porEmpresa);
    // Comes last because it asks the database again, and the new account now makes it clear and
    // lock the panel.
    AtualizaContaAnalitica();
}
