// The entity detail screen: creating and editing, the commit points, the copy into role rows, the
// checks before the post, documents, phones and e-mails.

#include "../fixture.h"

#include "entities/cadastros/u_cep.h"
#include "entities/cadastros/u_cep_cadastro.h"
#include "entities/cadastros/u_sefaz.h"
#include "entities/componentes.h"
#include "entities/entidade/u_entidade2_detalhe.h"
#include "entities/registro_telas.h"
#include "framework/c_detail_grid5.h"
#include "frame/u_login_confirmacao.h"
#include "frame/u_tavro.h"
#include "platform/core/settings.h"
#include "platform/ui/controls.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "services/other/ws_cep.h"
#include "support/corta_commit.h"
#include "support/fecho_perda.h"
#include "support/resposta_cep.h"
#include "support/http_responder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <optional>

using namespace tavro::entities;
using enttest::EntidadesTest;
using tavro::test::Endereco;
using tavro::test::HttpResponder;
using tavro::test::respostaCep;
using tavro::test::ScriptedReply;
using tavro::ui::Button;
using tavro::ui::MsgKind;

namespace {

// Keeps one detail screen open at a time and gives the tests short ways to fill and read its row.
// The tests call the screen's handlers directly, wrapped in roda, which returns false when the
// handler refuses. Two readers matter throughout: value sees what the open transaction holds,
// committed sees what another session would see, and many expectations rest on the difference
// between them.
class DetalheTest : public EntidadesTest {
protected:
    void SetUp() override
    {
        EntidadesTest::SetUp();
        setupUsuario();
    }
    // Runs in the reverse order of SetUp: the screen and its open query go first, then what the
    // base fixture set up. The other way round the query would still be open while the base is
    // being taken down.
    void TearDown() override
    {
        fecha();
        EntidadesTest::TearDown();
    }
    // Opens the screen on one entity, or on a new row when insere is true; the tests then pass 0
    // as the id. A screen left from an earlier call is closed first, so a test may call this
    // repeatedly. The global F_Entidade2_Detalhe is set as well as tela, because the role screens
    // of these tests find the entity's row through the global.
    TF_Entidade2_Detalhe* abre(int id, bool insere, const char* situacao)
    {
        fecha();
        tela = tavro::ui::TForm::Create<TF_Entidade2_Detalhe>(nullptr);
        F_Entidade2_Detalhe = tela;
        tela->PreparaDetalhe(id, insere);
        // Assigned after PreparaDetalhe, so the test's letter is the one in force when the screen
        // is shown. The tests pass "N" with a new row and "A" with an existing one, and
        // B_NovoClick leaves "N" behind it.
        tela->situacao = QString::fromLatin1(situacao);
        tela->show();
        return tela;
    }
    // May be called with no screen open, as abre and TearDown do. It calls neither FormCloseQuery
    // nor FormClose itself, so no question is expected, and a transaction may still be open
    // afterwards: the tests that loop look at InTransaction and commit or roll back themselves.
    void fecha()
    {
        if (!tela)
            return;
        tela->qryEntidade->Close();
        tela->Free();
        tela = nullptr;
    }
    // Reads the current record of the open screen, so it needs a screen opened by abre and not yet
    // closed by fecha.
    TField* campo(const char* nome) { return tela->qryEntidade->FieldByName(QString::fromLatin1(nome)); }
    // As a control does: the row goes into edit first.
    void define(const char* nome, const QVariant& v)
    {
        // Edit is called from browse alone. A new row is already in dsInsert and a changed one in
        // dsEdit, and both must stay in their state, since the tests check it afterwards.
        if (tela->qryEntidade->State() == dsBrowse)
            tela->qryEntidade->Edit();
        campo(nome)->SetValue(v);
    }
    // A new company in Brazil that passes every check.
    void novaEmpresa()
    {
        // The row stays in insert and nothing reaches the table until a handler posts it. Tests
        // overwrite one field of this passing row, so that the box they expect can come from that
        // field alone.
        abre(0, true, "N");
        // The check digits are right: over 112223330001 the first weighted sum is 102, which
        // leaves 3 when divided by 11, giving 8; the second is 120, which leaves 10, giving 1. The
        // tests use the same number ending in 82 as the invalid one.
        define("CPF_CNPJ", QStringLiteral("11222333000181"));
        define("RG_INSCRICAO", QStringLiteral("ISENTO"));
        define("NOME", QStringLiteral("NOVA EMPRESA LTDA"));
        define("CEP", QStringLiteral("89010-025"));
        define("ENDERECO", QStringLiteral("RUA XV DE NOVEMBRO"));
        define("NUMERO", QStringLiteral("10"));
        define("BAIRRO", QStringLiteral("CENTRO"));
        define("CIDADE", QStringLiteral("BLUMENAU"));
        define("UF", QStringLiteral("SC"));
    }
    // Usable before the first save, because a new row has its key from the moment it is inserted.
    // Tests keep the result in a local when they must look the row up after the screen has moved
    // on or closed.
    int idAtual() { return campo("ID_ENTIDADE")->AsInteger(); }
    // The server refuses, at the commit, an entity named FALHA ("recusado no commit").
    void recusaFalhaNoCommit()
    {
        // An AFTER trigger's return value is ignored by the server, so RETURN NEW changes nothing
        // here; what counts is the exception, raised for one exact name and for no other.
        comoDono(
            QStringLiteral("CREATE FUNCTION tavro_ven.recusa_falha() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                           "IF NEW.nome = 'FALHA' THEN RAISE EXCEPTION 'recusado no commit'; END IF; RETURN NEW; END $$"));
        // DEFERRABLE INITIALLY DEFERRED moves the check from the statement to the COMMIT. The save
        // therefore succeeds and the refusal appears when the transaction ends, which is the
        // moment these tests are about. An ordinary trigger would fail the post instead and test
        // another path.
        comoDono(
            QStringLiteral("CREATE CONSTRAINT TRIGGER recusa_falha AFTER INSERT OR UPDATE ON tavro_ven.entidade "
                           "DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION tavro_ven.recusa_falha()"));
    }
    QVariant dbValue(const QString& sql) { return value(sql); }
    // Null whenever no screen is open. fecha frees the object and clears the pointer, so a pointer
    // copied from it must not be used after the next abre or fecha.
    TF_Entidade2_Detalhe* tela = nullptr;
};

// The detail screen on a clerk's session, as the application's sessions are.
class DetalheDoBalconistaTest : public DetalheTest {
protected:
    // Set in the constructor because the fixture object is built before SetUp runs, so the flag is
    // already in place when the base fixture prepares the session.
    DetalheDoBalconistaTest() { balconista = true; }
};

// A role screen of the tests: saves the role row and the link in the open transaction, as the role
// screens of the other units do. A class registered before gets its own factory back at the end.
struct TelaPapelTeste {
    QString classe;
    // The factory the class had before, or an empty one when it was not registered. The destructor
    // decides by it whether to put a factory back or to remove the class.
    TFabricaTela anterior;
    // The initialisers read the old factory before the body registers the new one; reading it
    // later would save the replacement as the original. Without a factory of its own, the guard
    // registers a plain form named F_TelaPapelTeste, which is the name the tests wait for with
    // expectForm.
    explicit TelaPapelTeste(const QString& c, TFabricaTela fabrica = {}) : classe(c), anterior(FabricaTela(c))
    {
        RegistraTela(
            classe, fabrica ? std::move(fabrica) : [](QWidget* owner) {
                auto* f = new tavro::ui::TForm(owner);
                f->setObjectName(QStringLiteral("F_TelaPapelTeste"));
                return f;
            });
    }
    // Two guards on the same class must end in the reverse order of their making, or the older
    // factory would be overwritten by one that was itself temporary. Ordinary scopes give that
    // order.
    ~TelaPapelTeste() { anterior ? RegistraTela(classe, anterior) : RemoveTela(classe); }
};

// A class left out of the registry for the object's life.
struct TelaAusente {
    QString classe;
    TFabricaTela anterior;
    // The factory is saved first and the class removed after, so that the destructor has something
    // to restore. A class that was not registered at all stays unregistered.
    explicit TelaAusente(const QString& c) : classe(c), anterior(FabricaTela(c)) { RemoveTela(c); }
    ~TelaAusente()
    {
        if (anterior)
            RegistraTela(classe, anterior);
    }
};

// The postal code is held without its hyphen, as the service's answers and requests carry it. The
// screen and the local table show the same code as 01310-100, so tests compare with one form or
// the other depending on where they look.
const Endereco kPaulista{"01310100", "AVENIDA PAULISTA", "BELA VISTA", "SAO PAULO", "SP"};

// The detail screen with its real postal-code and registry screens: both services, the postal-code
// service and the company's invoice manager, answered by one scripted responder.
class DetalheServicosTest : public DetalheTest {
protected:
    void SetUp() override
    {
        DetalheTest::SetUp();
        // The responder must be listening before the settings are built, because its base address
        // and port go into the environment and into the company's parameters below. A failed
        // ASSERT leaves SetUp at once, so nothing is configured with a port that does not exist.
        ASSERT_TRUE(responder.Listen());
        tavro::services::InitializeWS_CEP();
        for (const auto& [nome, valor] : ambiente())
            qputenv(nome, valor);
        // Settings read earlier in the process are dropped here, after the variables are set, so
        // that the next read finds the responder's address and not an older value.
        tavro::forgetSettingsForTests();
        // A company row that is already there is left alone by ON CONFLICT DO NOTHING. The row
        // comes before set_empresa and before the parameters that carry its code.
        exec(QStringLiteral(
            "INSERT INTO tavro_fis.empresa (codigo_empresa, razao_social, cgc) VALUES (1, 'EMPRESA', '11.222.333/0001-81') "
            "ON CONFLICT DO NOTHING"));
        exec(QStringLiteral("SELECT pkg_tavro.set_empresa(1)"));
        // This row sends the registry queries to the responder: same machine, and the port it was
        // given when it began to listen. With it both services end in one list of requests, in the
        // order in which they were made.
        exec(QStringLiteral("INSERT INTO tavro_nfe.parametros (codigo_empresa, edoc_host, edoc_porta, edoc_grupo, edoc_usuario, "
                            "edoc_senha) VALUES (1, '127.0.0.1', '%1', 'G1', 'usuario', 'senha')")
                 .arg(responder.Port()));
    }
    void TearDown() override
    {
        // The screen is closed while the services are still configured; then the variables go, and
        // the settings last. Dropping the settings before the variables would let a read in
        // between pick up the responder's address again, after the responder is gone.
        DetalheTest::TearDown();
        for (const auto& [nome, valor] : ambiente())
            qunsetenv(nome);
        tavro::forgetSettingsForTests();
    }
    // SetUp and TearDown both walk this list, so a variable added here is set and also removed.
    // The values are worked out at each call from the responder; TearDown uses the names alone.
    std::vector<std::pair<const char*, QByteArray>> ambiente() const
    {
        return {{"TAVRO_CEP_HOST", responder.BaseUrl().toUtf8()},
                {"TAVRO_CEP_HASH", "HASH-TESTE"},
                {"TAVRO_CEP_INFO", "tavro teste"}};
    }
    // Requests that reached the invoice manager.
    int consultasRegistro() const
    {
        // Counted by the start of the request's target, because the postal-code requests stand in
        // the same list. A test can thus ask how often the registry was consulted without caring
        // how many postal codes were looked up between.
        return int(std::count_if(responder.requests.begin(), responder.requests.end(),
                                 [](const auto& r) { return r.target.startsWith("/ManagerAPIWeb/nfe/conscad"); }));
    }
    // One queue serves both services, so replies must be enqueued in the order in which the screen
    // will ask: for a registry answer that carries an address, the registry's reply first and then
    // the postal code's.
    HttpResponder responder;
};

}  // namespace

TEST_F(DetalheServicosTest, TheServiceScreensAreRegisteredAndTheSearchFillsTheAddress)
{
    // Every unit of the library registered its screens when it was loaded.
    auto classeDe = [](const char* classe, auto* tipo) {
        // The second argument carries nothing but a type: its null pointer is not read, and
        // decltype takes the class to test from it. The cast to that class shows that the registry
        // made the real screen, not merely some form, and TLiberaTela disposes of the screen when
        // the lambda ends.
        tavro::ui::TForm* tela = CriaTela(QString::fromLatin1(classe), nullptr);
        TLiberaTela libera{tela};
        return dynamic_cast<decltype(tipo)>(tela) != nullptr;
    };
    EXPECT_TRUE(classeDe("TF_CEP", static_cast<TF_CEP*>(nullptr)));
    EXPECT_TRUE(classeDe("TF_SEFAZ", static_cast<TF_SEFAZ*>(nullptr)));
    EXPECT_TRUE(classeDe("TF_CepCadastro", static_cast<TF_CepCadastro*>(nullptr)));

    config(QStringLiteral("utiliza_webservice_cep"), 1);
    novaEmpresa();
    // Two replies for one search: the list found by address, and then the lookup of the chosen
    // code when the dialog is confirmed. The second request is checked below to carry 01310100,
    // which shows that the confirmation asked about the selected row.
    responder.Enqueue(respostaCep("ConsultaEndereco", {kPaulista}));
    responder.Enqueue(respostaCep("ConsultaCep", {kPaulista}));
    // The script is handed over before the click, because the dialog runs inside the click and the
    // handler goes on only after the dialog has closed. The cast to a reference throws if a form
    // of another class is shown, so a wrong screen cannot pass unnoticed.
    dialogs.expectForm(QStringLiteral("Pesquisa CEP"), [](tavro::ui::TForm& f) {
        auto& cep = dynamic_cast<TF_CEP&>(f);
        cep.edtUf->SetText(QStringLiteral("SP"));
        cep.B_Localiza->click();
        EXPECT_EQ(cep.cxGrid1->RowCount(), 1);
        cep.B_OK->click();
    });
    ASSERT_TRUE(roda([&] { tela->sbPesquisaCEPClick(nullptr); }));
    // The service gave 01310100; the field receives the code with its hyphen. The four other
    // fields take over the address in place of the Blumenau one that novaEmpresa typed.
    EXPECT_EQ(campo("CEP")->AsString(), QStringLiteral("01310-100"));
    EXPECT_EQ(campo("ENDERECO")->AsString(), QStringLiteral("AVENIDA PAULISTA"));
    EXPECT_EQ(campo("BAIRRO")->AsString(), QStringLiteral("BELA VISTA"));
    EXPECT_EQ(campo("CIDADE")->AsString(), QStringLiteral("SAO PAULO"));
    EXPECT_EQ(campo("UF")->AsString(), QStringLiteral("SP"));
    ASSERT_EQ(responder.requests.size(), 2);
    EXPECT_TRUE(responder.requests[1].body.contains(">01310100<"));
    // The screen copied the confirmed code into the local tables.
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tavro_fin.cep WHERE cep = '01310-100'")).toInt(), 1);

    // The hand-kept postal codes open through the registry too.
    dialogs.expectForm(QStringLiteral("F_CepCadastro"), [](tavro::ui::TForm& f) { f.Close(); });
    ASSERT_TRUE(roda([&] { tela->sbCadastroCepClick(nullptr); }));
}

TEST_F(DetalheTest, ANewEntityTakesItsKeyAndDefaults)
{
    // After setval with 41 the sequence's next value is 42, so the test can name the key exactly.
    // It also shows that one value was drawn for the new row, not two.
    exec(QStringLiteral("SELECT setval('tavro_ven.sq_entidade', 41)"));
    abre(0, true, "N");
    EXPECT_EQ(tela->qryEntidade->State(), dsInsert);
    EXPECT_EQ(idAtual(), 42);
    EXPECT_EQ(campo("CODIGO_ENTIDADE")->AsInteger(), idAtual());
    EXPECT_EQ(campo("TIPO_ENTIDADE")->AsString(), QStringLiteral("J"));
    EXPECT_EQ(campo("APROVACAO")->AsString(), QStringLiteral("S"));
    EXPECT_EQ(campo("ATIVA")->AsInteger(), 1);
    EXPECT_EQ(campo("DOCUMENTO_TEMPORARIO")->AsInteger(), 0);
    EXPECT_EQ(campo("USUARIO")->AsString(), GetUsuario());
    EXPECT_TRUE(campo("CADASTRO")->AsString().startsWith(GetUsuario() + QStringLiteral(" - ")));
    EXPECT_TRUE(tela->dbeEntidade->isEnabled());
    // The transaction is already open although nothing has been posted: preparing the screen is
    // enough to start it.
    EXPECT_TRUE(database->InTransaction());
}

TEST_F(DetalheTest, SaveWritesInTheTransactionAndTheCloseInsistsOnARole)
{
    novaEmpresa();
    const int id = idAtual();
    define("CODIGO_ENTIDADE", 777);  // editable until the first post
    ASSERT_TRUE(roda([&] { tela->B_GravaClick(nullptr); }));
    EXPECT_EQ(value(QStringLiteral("SELECT codigo_entidade FROM tavro_ven.entidade WHERE id_entidade = %1").arg(id)).toInt(),
              777);
    // The same row read by the two readers: value has just found it with code 777, while another
    // session still counts 0. The save posts and does not commit; the commit belongs to the close.
    EXPECT_EQ(committed(QStringLiteral("SELECT count(*) FROM tavro_ven.entidade WHERE id_entidade = %1").arg(id)).toInt(), 0);
    EXPECT_FALSE(tela->dbeEntidade->isEnabled());
    // Without a role the close is refused.
    dialogs.expect(QStringLiteral("É necessario relacionar o novo registro a um Tipo de Entidade!"), Button::OK);
    // The action goes in as caHide and is the screen's answer on the way out: caNone means it
    // stays open, an untouched caHide means it closes. It has to be reset before the second close,
    // or the first refusal would still stand in it.
    tavro::ui::TCloseAction action = tavro::ui::TCloseAction::caHide;
    EXPECT_FALSE(roda([&] { tela->FormClose(tela, action); }));
    EXPECT_EQ(action, tavro::ui::TCloseAction::caNone);
    // With one the close commits everything.
    papel(id, Papel::Fornecedor);
    // The role was written straight into the tables, behind the screen's back. Preparing the
    // screen again on the same id makes it read the role; the second close is then accepted.
    tela->PreparaDetalhe(id, false);
    action = tavro::ui::TCloseAction::caHide;
    ASSERT_TRUE(roda([&] { tela->FormClose(tela, action); }));
    EXPECT_EQ(committed(QStringLiteral("SELECT nome FROM tavro_ven.entidade WHERE id_entidade = %1").arg(id)).toString(),
              QStringLiteral("NOVA EMPRESA LTDA"));
    EXPECT_FALSE(database->InTransaction());
}

TEST_F(DetalheTest, CloseQuestionYesNoCancel)
{
    // The two columns are independent results: whether the screen may close, and how many rows the
    // transaction holds afterwards. Cancel gives neither, No closes without writing, Yes writes
    // and closes.
    const struct {
        Button resposta;
        bool fecha;
        int gravadas;
    } cases[] = {{Button::Cancel, false, 0}, {Button::No, true, 0}, {Button::Yes, true, 1}};
    for (const auto& c : cases) {
        novaEmpresa();
        const int id = idAtual();
        dialogs.expect(QStringLiteral("Deseja gravar os dados?"), c.resposta);
        bool pode = true;
        // The handler itself succeeds with each of the three answers; Cancel is reported through
        // pode, not by an abort. A test that looked at roda alone could not tell the answers
        // apart.
        ASSERT_TRUE(roda([&] { tela->FormCloseQuery(tela, pode); }));
        EXPECT_EQ(pode, c.fecha);
        EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tavro_ven.entidade WHERE id_entidade = %1").arg(id)).toInt(),
                  c.gravadas);
        // Zero even after Yes: the question saves the row into the transaction, and the commit is
        // left to FormClose, which does not run in that case.
        EXPECT_EQ(committed(QStringLiteral("SELECT count(*) FROM tavro_ven.entidade WHERE id_entidade = %1").arg(id)).toInt(), 0);
        if (c.resposta == Button::No) {
            // The never-written row leaves nothing; the close commits the transaction.
            tavro::ui::TCloseAction action = tavro::ui::TCloseAction::caHide;
            ASSERT_TRUE(roda([&] { tela->FormClose(tela, action); }));
            EXPECT_FALSE(database->InTransaction());
        }
        fecha();
        // Each pass registers the same document, so a row left by the Yes case would count as a
        // duplicate in a later pass. After No the transaction has already been ended by the close,
        // hence the test before the rollback.
        if (database->InTransaction())
            database->Rollback();
    }
}

TEST_F(DetalheTest, NewIsRefusedWithoutARoleAndOtherwiseCommitsAndStartsTheNext)
{
    novaEmpresa();
    dialogs.expect(QStringLiteral("É necessario relacionar o novo registro a um Tipo de Entidade!"), Button::OK);
    EXPECT_FALSE(roda([&] { tela->B_NovoClick(nullptr); }));
    // Refusing for want of a role happens before anything is posted: not even the open transaction
    // holds the row.
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tavro_ven.entidade")).toInt(), 0);

    entidade(50, QStringLiteral("J"), QStringLiteral("45723174000110"), QStringLiteral("COM PAPEL"));
    papel(50, Papel::Cliente);
    // Committed so that the entity exists for other sessions too; the later check with committed
    // then proves that the new trade name was committed, not the whole row for the first time.
    database->Commit();
    abre(50, false, "A");
    define("FANTASIA", QStringLiteral("NOVA FANTASIA"));
    // The changed trade name was never saved with B_Grava. The New button does it all in turn: it
    // posts the edit, commits, and leaves a fresh row in insert with another key.
    ASSERT_TRUE(roda([&] { tela->B_NovoClick(nullptr); }));
    EXPECT_EQ(committed(QStringLiteral("SELECT fantasia FROM tavro_ven.entidade WHERE id_entidade = 50")).toString(),
              QStringLiteral("NOVA FANTASIA"));
    EXPECT_EQ(tela->qryEntidade->State(), dsInsert);
    EXPECT_EQ(tela->situacao, QStringLiteral("N"));
    EXPECT_NE(idAtual(), 50);
}

TEST_F(DetalheTest, EditingCopiesOnlyTheMappedColumnsIntoEveryRole)
{
    entidade(60, QStringLiteral("J"), QStringLiteral("45723174000110"), QStringLiteral("ANTIGA"));
    papel(60, Papel::Cliente);
    papel(60, Papel::Fornecedor);
    // A column the entity has no counterpart for. It must come through the save as XX, which would
    // not happen if the copy rebuilt the role row.
    exec(QStringLiteral("UPDATE tavro_fin.cliente SET tipo_troca = 'XX' WHERE id_entidade = 60"));
    database->Commit();
    abre(60, false, "A");
    EXPECT_TRUE(tela->TipoMarcado(Papel::Cliente));
    EXPECT_TRUE(tela->TipoMarcado(Papel::Fornecedor));
    // Another session approves a credit limit meanwhile.
    execOutside(QStringLiteral("UPDATE tavro_fin.cliente SET limite_credito = 5000 WHERE id_entidade = 60"));
    define("NOME", QStringLiteral("NOVA RAZAO"));
    define("CEP", QStringLiteral("80010-000"));
    define("CIDADE", QStringLiteral("CURITIBA"));
    define("UF", QStringLiteral("PR"));
    ASSERT_TRUE(roda([&] { tela->B_GravaClick(nullptr); }));
    tavro::ui::TCloseAction action = tavro::ui::TCloseAction::caHide;
    ASSERT_TRUE(roda([&] { tela->FormClose(tela, action); }));
    // Joined into one string, so a null in one of the columns would make the whole result null and
    // fail the comparison. The first four parts follow the edit, the city's code among them though
    // nobody typed it; the limit, XX and the trade name are the values that were there before.
    EXPECT_EQ(committed(QStringLiteral("SELECT razao_social || '|' || cidade || '|' || cep || '|' || codigo_cidade || '|' || "
                                       "limite_credito || '|' || tipo_troca || '|' || nome_fantazia FROM tavro_fin.cliente "
                                       "WHERE id_entidade = 60"))
                  .toString(),
              QStringLiteral("NOVA RAZAO|CURITIBA|80010-000|4106902|5000.00|XX|FANTASIA"));
    EXPECT_EQ(committed(QStringLiteral("SELECT razao_social || '|' || uf || '|' || cgc FROM tavro_mat.fornecedor "
                                       "WHERE id_entidade = 60"))
                  .toString(),
              QStringLiteral("NOVA RAZAO|PR|45723174000110"));
}

TEST_F(DetalheTest, ARefusedCopyRefusesTheSaveWhole)
{
    entidade(61, QStringLiteral("J"), QStringLiteral("45723174000110"), QStringLiteral("ANTIGA"));
    papel(61, Papel::Cliente);
    // The existing customer row, named ANTIGO, satisfies the constraint, so it can be added. The
    // entity's own table has no such rule: the name is acceptable there and the refusal comes from
    // the copy into the role.
    exec(QStringLiteral("ALTER TABLE tavro_fin.cliente ADD CONSTRAINT ck_teste_razao CHECK (razao_social <> 'PROIBIDA')"));
    database->Commit();
    abre(61, false, "A");
    define("NOME", QStringLiteral("PROIBIDA"));
    dialogs.expect(QStringLiteral("Erro durante a gravação dos dados.\r"), Button::OK);
    EXPECT_FALSE(roda([&] { tela->B_GravaClick(nullptr); }));
    EXPECT_EQ(dialogs.last().kind, MsgKind::Error);
    // The server folds the unquoted name to lower case, while the box shows it in capitals. The
    // clerk can therefore read which rule refused the row.
    EXPECT_TRUE(dialogs.last().text.contains(QStringLiteral("CK_TESTE_RAZAO")));
    // Read inside the transaction, not from outside: the entity's own update has been undone as
    // well, and the connection still answers queries. The failed save is taken back to where it
    // began without giving up the transaction, and the typed change remains in edit.
    EXPECT_EQ(value(QStringLiteral("SELECT nome FROM tavro_ven.entidade WHERE id_entidade = 61")).toString(),
              QStringLiteral("ANTIGA"));
    EXPECT_EQ(value(QStringLiteral("SELECT razao_social FROM tavro_fin.cliente WHERE id_entidade = 61")).toString(),
              QStringLiteral("ANTIGO"));
    EXPECT_EQ(tela->qryEntidade->State(), dsEdit);
    EXPECT_TRUE(database->InTransaction());
}

TEST_F(DetalheTest, AnEmptyDocumentIsTheDatabasesRule)
{
    // The foreign legal form keeps the Brazilian document checks out of the way, so that the box
    // comes from the rule about an empty document. The single blank typed below is treated as no
    // document at all.
    entidade(62, QStringLiteral("E"), QStringLiteral("62"), QStringLiteral("EXTERIOR"));
    database->Commit();
    abre(62, false, "A");
    define("CPF_CNPJ", QStringLiteral(" "));
    dialogs.expect(QStringLiteral("O campo CPF/CNPJ não pode ser nulo."), Button::OK);
    EXPECT_FALSE(roda([&] { tela->B_GravaClick(nullptr); }));
    EXPECT_EQ(dialogs.last().caption, QStringLiteral("Mensagem"));
    EXPECT_EQ(value(QStringLiteral("SELECT cpf_cnpj FROM tavro_ven.entidade WHERE id_entidade = 62")).toString(),
              QStringLiteral("62"));
}

TEST_F(DetalheTest, AFailedCommitIsRolledBackWithItsMessage)
{
    recusaFalhaNoCommit();
    entidade(63, QStringLiteral("J"), QStringLiteral("45723174000110"), QStringLiteral("ANTIGA"));
    papel(63, Papel::Cliente);
    database->Commit();
    abre(63, false, "A");
    define("NOME", QStringLiteral("FALHA"));
    // The save is accepted although the name is the forbidden one, because the trigger waits for
    // the COMMIT. The refusal must then be handled by the close, when the row has already left the
    // edit state once.
    ASSERT_TRUE(roda([&] { tela->B_GravaClick(nullptr); }));
    // Nothing typed was discarded: the box says it is kept, and why the commit was refused.
    dialogs.expect(QStringLiteral("Problemas ao confirmar as alterações no Banco.\rAs alterações não foram gravadas e "
                                  "continuam na tela: corrija o que o erro abaixo aponta e grave de novo, ou saia sem "
                                  "gravá-las.\r\r"),
                   Button::OK);
    tavro::ui::TCloseAction action = tavro::ui::TCloseAction::caHide;
    EXPECT_FALSE(roda([&] { tela->FormClose(tela, action); }));
    EXPECT_EQ(dialogs.last().caption, QStringLiteral(".:: Advertência ::."));
    EXPECT_EQ(dialogs.last().kind, MsgKind::Error);
    EXPECT_TRUE(dialogs.last().text.contains(QStringLiteral("recusado no commit"))) << dialogs.last().text.toStdString();
    // A failed commit answers in the same way as a missing role: the action becomes caNone and the
    // screen stays. The transaction is over by then, so the next save has to begin another one.
    EXPECT_EQ(action, tavro::ui::TCloseAction::caNone);
    EXPECT_FALSE(database->InTransaction());
    EXPECT_EQ(committed(QStringLiteral("SELECT nome FROM tavro_ven.entidade WHERE id_entidade = 63")).toString(),
              QStringLiteral("ANTIGA"));
    // The change stays on the screen, in edit, for the close to ask about again.
    EXPECT_EQ(tela->qryEntidade->State(), dsEdit);
    EXPECT_EQ(tela->qryEntidade->FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("FALHA"));
    // The state and the typed name are not enough: with the button disabled the user could not
    // save again after correcting the name.
    EXPECT_TRUE(tela->B_Grava->isEnabled());
}

// A commit that fails at the close while the screen holds none of what the transaction wrote
// (another entity renamed in it). Refused, that work is discarded, as the box says, and the screen
// stays. Lost, or cut after the server stored it, the screen closes and its one box says, in words
// of its own, what became of the work and that nothing typed here is left to save: never
// "descartadas" where the server may hold it, never to repeat a save the screen cannot make.
TEST_F(DetalheDoBalconistaTest, AFailedCommitOfWorkTheScreenDoesNotHoldSaysWhatBecameOfIt)
{
    recusaFalhaNoCommit();
    entidade(63, QStringLiteral("J"), QStringLiteral("45723174000110"), QStringLiteral("ANTIGA"));
    entidade(64, QStringLiteral("J"), QStringLiteral("11222333000181"), QStringLiteral("OUTRA"));
    papel(63, Papel::Cliente);
    database->Commit();
    // The host's connection goes through a go-between that can cut a COMMIT's answer.
    tavro::test::CortaCommit corte(db->connInfo());
    // Declared after corte, so it is destroyed before it: the host's session leaves the go-between
    // while that still exists. The assertion stops the test if the session could not be opened
    // through it.
    const tavro::test::SessaoPeloCorte pelaPonte(handle.connectionName, corte);
    ASSERT_TRUE(pelaPonte.aberta());

    const QString problemas = QStringLiteral("Problemas ao confirmar as alterações no Banco.\r");
    const QString nada =
        QStringLiteral(" Nada do que foi digitado nesta tela ficou por gravar: quando a conexão for restabelecida, ");
    const QString confira = QStringLiteral("abra a entidade de novo para conferir o que está gravado.");
    // Put together from the same function the application uses for an uncertain commit, followed
    // by the words about this screen. The certain loss further down starts from ConnectionLostNote
    // instead, so the two situations cannot share one text.
    const QString emDuvida = CommitOutcomeNote(TCommitOutcome::InDoubt) + nada +
                             QStringLiteral("o sistema pergunta ao servidor e avisa se a gravação foi confirmada; então ") +
                             confira;
    const struct {
        const char* como;
        bool recusa;       // refused by the server: the screen stays
        const char* nome;  // the other entity's new name
        std::function<void()> falha;
        QString caixa;          // whole, or, refused, its start before the server's reason
        // After the reconnection the session's first statement either goes through, which the
        // cases note as None, or raises an error that carries the outcome. Stored is expected
        // where the server had completed the commit before the answer was cut.
        TCommitOutcome depois;  // what the first use of the host's new session says
        const char* gravado;
    } casos[] = {
        {"refused", true, "FALHA", [] {}, problemas + QStringLiteral("As alterações foram descartadas.\r\r"),
         TCommitOutcome::None, "OUTRA"},
        {"lost before the close", false, "PERDIDA",
         [&] {
             // The loss is met by a harmless statement before the close, so it is known that no
             // COMMIT was sent. The work is certainly gone, the box may say so, and the other
             // entity keeps the name OUTRA.
             encerraSessao();
             EXPECT_THROW(database->Execute(QStringLiteral("SELECT 1")), EDatabaseError);
         },
         problemas + ConnectionLostNote() + nada + confira, TCommitOutcome::None, "OUTRA"},
        // The COMMIT finds the loss: whether the server had it is not known until it is asked. It had
        // not: the commit is done again at the new session's first use, which goes on.
        {"lost as the COMMIT is sent", false, "PERDIDA", [&] { encerraSessao(); }, problemas + emDuvida, TCommitOutcome::None,
         "PERDIDA"},
        {"cut after the server stored it", false, "GUARDADA", [&] { corte.arma(); }, problemas + emDuvida, TCommitOutcome::Stored,
         "GUARDADA"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.como);
        const bool recusa = c.recusa;
        abre(63, false, "A");
        // Written directly through the connection, for an entity the screen does not show. The
        // screen's own row stays in browse with nothing to save, which sets this test apart from
        // the failed commit of a typed change.
        database->Execute(
            QStringLiteral("UPDATE tavro_ven.entidade SET nome = '%1' WHERE id_entidade = 64").arg(QString::fromLatin1(c.nome)));
        c.falha();
        // The place in the list of boxes where this case begins. Counting from it proves that
        // exactly one box was shown, not one for the loss and another for the close.
        const qsizetype desde = dialogs.seen().size();
        dialogs.expect(c.caixa, Button::OK);
        tavro::ui::TCloseAction action = tavro::ui::TCloseAction::caHide;
        // False in all four cases, including those in which the screen closes: the handler is
        // aborted either way. Whether the screen goes or stays is told by the action alone,
        // checked below.
        EXPECT_FALSE(roda([&] { tela->FormClose(tela, action); }));
        EXPECT_TRUE(dialogs.verify());
        const QList<tavro::ui::SeenDialog> caixas = tavro::test::CaixasDesde(dialogs, desde);
        ASSERT_EQ(caixas.size(), 1);
        EXPECT_EQ(caixas[0].kind, MsgKind::Error);
        if (recusa) {
            EXPECT_TRUE(caixas[0].text.contains(QStringLiteral("recusado no commit"))) << caixas[0].text.toStdString();
        } else {
            EXPECT_EQ(caixas[0].text, c.caixa);
        }
        // Refused, the screen stays with the entity as shown; else it closes.
        EXPECT_EQ(action, recusa ? tavro::ui::TCloseAction::caNone : tavro::ui::TCloseAction::caHide);
        EXPECT_EQ(tela->qryEntidade->State(), dsBrowse);
        EXPECT_FALSE(database->InTransaction());
        fecha();
        if (!recusa) {
            reconecta();
            try {
                database->Execute(QStringLiteral("SELECT 1"));
                // Reached when the statement raised nothing. A case that expects Stored fails
                // here, and one that expects None fails in the handler below, so both ways of
                // being wrong are caught.
                EXPECT_EQ(c.depois, TCommitOutcome::None);
            } catch (const EDatabaseError& e) {
                EXPECT_EQ(e.CommitOutcome(), c.depois) << e.what();
            }
            ForgetShownConnectionLosses();
        }
        EXPECT_EQ(committed(QStringLiteral("SELECT nome FROM tavro_ven.entidade WHERE id_entidade = 64")).toString(),
                  QString::fromLatin1(c.gravado));
        // Put back from another session so that each case starts with the name OUTRA; otherwise a
        // name stored by one case could pass for the result of the next. The update can go through
        // because the detail screen's transaction has ended and no longer holds the row.
        execOutside(QStringLiteral("UPDATE tavro_ven.entidade SET nome = 'OUTRA' WHERE id_entidade = 64"));
    }
}

TEST_F(DetalheTest, EachRefusalBeforeThePostLeavesTheDatabaseUnchanged)
{
    // Each row of the table breaks one field of an otherwise passing company and names the box it
    // must cause. A case with chave also turns on a setting first, because an empty telephone is
    // acceptable until the setup requires it.
    const struct {
        const char* coluna;
        QVariant valor;
        const char* mensagem;
        const char* chave = nullptr;
        QVariant valorChave = {};
        bool aborta = true;  // a postal code not found only leaves the row unwritten
    } cases[] = {
        {"CEP", QStringLiteral("99999-999"), "CEP não encontrado!", nullptr, {}, false},
        {"ENDERECO", QStringLiteral(". R ."), "O campo endereço deve conter mais que três caracteres"},
        {"NUMERO", QVariant(), "O Campo Número não pode ser nulo! "},
        {"BAIRRO", QVariant(), "O Campo Bairro não pode ser nulo! "},
        {"CIDADE", QVariant(), "O Campo Cidade não pode ser nulo! "},
        {"RG_INSCRICAO", QVariant(), "O campo \"RG/Inscr. Est.\" não pode ser nulo."},
        {"E_MAIL", QStringLiteral("sem-arroba"), "Atenção! Este email é inválido! Por favor verifique!"},
        {"FONE", QStringLiteral("1234567"), "Campo Telefone, obrigatório ter no mínimo 8 dígitos!"},
        {"FAX", QStringLiteral("1234567"), "Campo FAX, obrigatório ter no mínimo 8 dígitos!"},
        {"CELULAR", QStringLiteral("99999999"), "Número de Celular Inválido!"},
        {"CPF_CNPJ", QStringLiteral("11222333000182"), "CNPJ inválido! "},
        {"FONE", QVariant(), "É necessário informar o Telefone, por favor verifique! ", "obrigatoriedade_telefone", 1},
        {"RG_INSCRICAO", QStringLiteral("123"), "A Inscrição Estadual não é válida !"},
    };
    for (const auto& c : cases) {
        if (c.chave)
            config(QString::fromLatin1(c.chave), c.valorChave);
        novaEmpresa();
        define(c.coluna, c.valor);
        dialogs.expect(QString::fromUtf8(c.mensagem), Button::OK);
        EXPECT_EQ(roda([&] { tela->B_GravaClick(nullptr); }), !c.aborta) << c.coluna;
        EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tavro_ven.entidade")).toInt(), 0) << c.coluna;
        // Whatever the refusal, the typed row must still be open for correction. The state may
        // have changed from insert to edit on the way, so both are accepted.
        EXPECT_TRUE(tela->qryEntidade->State() == dsInsert || tela->qryEntidade->State() == dsEdit) << c.coluna;
        // Turned off again before the next case: the company has no telephone, so a requirement
        // left on would stop the state-registration case with the wrong box.
        if (c.chave)
            config(QString::fromLatin1(c.chave), 0);
        fecha();
    }
}

TEST_F(DetalheTest, DocumentChecksByFormSwitchesAndMark)
{
    // Three settings and the legal form decide together. With temporary documents off, a wrong
    // document stops the save; with them on, the box still appears but the row is saved and
    // marked. With validation off, or a company whose country is 5860, the same wrong numbers pass
    // without a box.
    const struct {
        const char* forma;
        const char* documento;
        int temporarios;  // UTILIZA_CONTROLE_CNPJ_TEMP
        int validar;      // validar_cnpj_cpf
        int pais;
        const char* mensagem;  // nullptr: no box
        bool grava;
        int marca;
    } cases[] = {
        {"F", "52998224725", 0, 1, 55, nullptr, true, 0},
        // a repeated-digit CPF stops the save and is marked temporary whether or not those are in use
        {"F", "11111111111", 0, 1, 55, "CPF inválido !", false, 1},
        {"F", "00000000000", 0, 1, 55, "CPF inválido !", false, 1},
        {"F", "11111111111", 1, 1, 55, "CPF inválido !", false, 1},
        {"F", "12345678900", 0, 1, 55, "CPF inválido !", false, 0},
        {"F", "12345678900", 1, 1, 55, "CPF inválido !", true, 1},
        {"F", "12345678900", 0, 0, 55, nullptr, true, 0},
        {"J", "11222333000181", 0, 1, 55, nullptr, true, 0},
        {"J", "11222333000182", 0, 1, 55, "CNPJ inválido! ", false, 0},
        {"J", "11222333000182", 1, 1, 55, "CNPJ inválido! ", true, 1},
        {"J", "11222333000182", 0, 1, 5860, nullptr, true, 0},
    };
    for (const auto& c : cases) {
        config(QStringLiteral("utiliza_controle_cnpj_temp"), c.temporarios);
        config(QStringLiteral("validar_cnpj_cpf"), c.validar);
        config(QStringLiteral("codigo_pais_empresa"), c.pais);
        novaEmpresa();
        define("TIPO_ENTIDADE", QString::fromLatin1(c.forma));
        define("CPF_CNPJ", QString::fromLatin1(c.documento));
        // Filled in so that the document is the one thing that can stop a natural person's save.
        define("NUMERO_RG", QStringLiteral("1234567"));
        if (c.mensagem)
            dialogs.expect(QString::fromUtf8(c.mensagem), Button::OK);
        EXPECT_EQ(roda([&] { tela->B_GravaClick(nullptr); }), c.grava) << c.documento << " " << c.temporarios;
        // The mark is read from the row on the screen, not from the table, because in the
        // repeated-digit cases it is set although nothing has been written.
        EXPECT_EQ(campo("DOCUMENTO_TEMPORARIO")->AsInteger(), c.marca) << c.documento << " " << c.temporarios;
        EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tavro_ven.entidade")).toInt(), c.grava ? 1 : 0) << c.documento;
        // In these cases the first attempt is refused but leaves the mark behind, so the same text
        // passes on the second attempt with no new box expected. The wrong but unmarked documents
        // are not tried twice.
        if (!c.grava && c.marca == 1) {
            // Marked temporary: the next save takes it unchecked.
            EXPECT_TRUE(roda([&] { tela->B_GravaClick(nullptr); })) << c.documento;
        }
        fecha();
        // A saved row would otherwise still be counted in the next case, which expects 0 or 1 rows
        // in the whole table.
        if (database->InTransaction())
            database->Rollback();
    }
}

TEST_F(DetalheTest, TheCheckedTextKeepsTheMasksLiterals)
{
    // The 1 between the semicolons tells the mask to keep its literals in the value, so the field
    // holds 18 characters for 14 digits. The document check has to cope with the dots, the slash
    // and the hyphen.
    config(QStringLiteral("mascara_cnpj"), QStringLiteral("00\\.000\\.000\\/0000\\-00;1;_"));
    novaEmpresa();
    // Fourteen nines fail the calculation too: the first weights add up to 58, 58 times 9 is 522,
    // which leaves 5 when divided by 11, so the digit should be 6.
    define("CPF_CNPJ", QStringLiteral("99.999.999/9999-99"));
    dialogs.expect(QStringLiteral("CNPJ inválido! "), Button::OK);
    EXPECT_FALSE(roda([&] { tela->B_GravaClick(nullptr); }));
    define("CPF_CNPJ", QStringLiteral("11.222.333/0001-81"));
    EXPECT_TRUE(roda([&] { tela->B_GravaClick(nullptr); }));
    // The punctuation reaches the table as typed: the check ignores it for the calculation and
    // does not strip it from the row.
    EXPECT_EQ(value(QStringLiteral("SELECT cpf_cnpj FROM tavro_ven.entidade")).toString(), QStringLiteral("11.222.333/0001-81"));
}

TEST_F(DetalheTest, ADocumentHeldByAnotherEntityIsNamed)
{
    // The two holders differ in the last argument, 1 for active and 0 for inactive. Leaving the
    // document field answers each with its own text, because an inactive entity is a case for
    // reactivation rather than for a second registration.
    entidade(70, QStringLiteral("J"), QStringLiteral("45723174000110"), QStringLiteral("ATIVA LTDA"), 1);
    entidade(71, QStringLiteral("F"), QStringLiteral("52998224725"), QStringLiteral("INATIVA"), 0);
    database->Commit();
    const struct {
        const char* forma;
        const char* documento;
        const char* mensagem;
    } cases[] = {
        {"J", "45723174000110", "Este Documento já existe! "},
        {"F", "52998224725", "Este CNPJ/CPF já está cadastrado e a Entidade encontra-se Inativa, por favor verifique! "},
    };
    for (const auto& c : cases) {
        novaEmpresa();
        define("TIPO_ENTIDADE", QString::fromLatin1(c.forma));
        define("CPF_CNPJ", QString::fromLatin1(c.documento));
        dialogs.expect(QString::fromUtf8(c.mensagem), Button::OK);
        EXPECT_FALSE(roda([&] { tela->dbeCPF_CNPJExit(tela->dbeCPF_CNPJ); }));
        fecha();
    }
    novaEmpresa();
    define("CPF_CNPJ", QStringLiteral("45723174000110"));
    // The save repeats the search with a message of its own, which names the holder and its code.
    // Here the field's exit handler has not been called, so the save cannot rely on it having been
    // run.
    dialogs.expect(QStringLiteral("A entidade \"ATIVA LTDA\" (código 70) já possui o CPF/CNPJ \""), Button::OK);
    EXPECT_FALSE(roda([&] { tela->B_GravaClick(nullptr); }));
    EXPECT_EQ(dialogs.last().kind, MsgKind::Warning);
}

TEST_F(DetalheTest, AForeignEntityTakesItsDefaultsAndSkipsTheBrazilianChecks)
{
    novaEmpresa();
    define("TIPO_ENTIDADE", QStringLiteral("E"));
    // Setting the field does not press the radio group, so its handler is called by hand. It puts
    // in the foreign defaults: the postal code of zeros replaces the Blumenau one, and the
    // entity's own code stands in for the document, since a foreign company may have neither.
    tela->dbrgFormaJuridicaClick(nullptr);
    EXPECT_EQ(campo("RG_INSCRICAO")->AsString(), QStringLiteral("ISENTO"));
    EXPECT_EQ(campo("CEP")->AsString(), QStringLiteral("00000-000"));
    EXPECT_EQ(campo("CPF_CNPJ")->AsString(), campo("CODIGO_ENTIDADE")->AsString());
    define("CODIGO_PAIS", 2496);
    define("NUMERO_RG", QStringLiteral("X"));
    ASSERT_TRUE(roda([&] { tela->B_GravaClick(nullptr); }));
    // The typed country code 2496 is not what is stored as the country: the save looks up the
    // country's own row and writes its key, here 3.
    EXPECT_EQ(value(QStringLiteral("SELECT id_pais FROM tavro_ven.entidade")).toInt(), 3);
}

TEST_F(DetalheTest, PostalCodeExit)
{
    // The last two cases differ in the credit-limit setting alone: with it off an invalid postal
    // code leaves the city as typed, with it on the city is emptied.
    const struct {
        const char* situacao;
        const char* cep;
        int aprovacao;
        const char* mensagem;
        const char* cidade;
    } cases[] = {
        {"N", "80010-000", 0, nullptr, "CURITIBA"},
        {"N", "99999-999", 0, "O CEP 99999-999 não está cadastrado.", "BLUMENAU"},  // then "CEP Inválido!!"
        {"N", "88000-000", 0, "CEP Inválido!!", "BLUMENAU"},
        {"N", "88000-000", 1, "CEP Inválido!!", ""},
    };
    for (const auto& c : cases) {
        config(QStringLiteral("aprovacao_limite_credito"), c.aprovacao);
        novaEmpresa();
        define("CEP", QString::fromLatin1(c.cep));
        if (c.mensagem)
            dialogs.expect(QString::fromUtf8(c.mensagem), Button::OK);
        // Converting a null message gives an empty string, which does not start with these words,
        // so the case without a box passes through here as well. An unknown code shows two boxes
        // in a row, and the expectations must be queued in that order.
        if (QString::fromUtf8(c.mensagem).startsWith(QStringLiteral("O CEP")))
            dialogs.expect(QStringLiteral("CEP Inválido!!"), Button::OK);
        // True even for the bad codes: when the local tables answer, the exit warns and lets the
        // user move on. The postal-code service's exit is stricter, as its own test shows.
        EXPECT_TRUE(roda([&] { tela->dbeCEPExit(tela->dbeCEP); })) << c.cep;
        EXPECT_EQ(campo("CIDADE")->AsString(), QString::fromLatin1(c.cidade)) << c.cep;
        fecha();
    }
    // Altered: an unknown postal code gives back the city the row had.
    config(QStringLiteral("aprovacao_limite_credito"), 0);
    entidade(80, QStringLiteral("J"), QStringLiteral("45723174000110"));
    database->Commit();
    abre(80, false, "A");
    tela->qryEntidade->Edit();
    // The city typed here is neither the row's old value nor one belonging to the postal code.
    // Finding BLUMENAU afterwards shows that the saved value was put back, not merely that the
    // field was left alone.
    define("CIDADE", QStringLiteral("OUTRA"));
    define("CEP", QStringLiteral("77777-777"));
    dialogs.expect(QStringLiteral("O CEP "), Button::OK);
    dialogs.expect(QStringLiteral("CEP Inválido!!"), Button::OK);
    EXPECT_TRUE(roda([&] { tela->dbeCEPExit(tela->dbeCEP); }));
    EXPECT_EQ(campo("CIDADE")->AsString(), QStringLiteral("BLUMENAU"));
}

TEST_F(DetalheTest, PhoneNumbers)
{
    // Two rules follow one another, length first: 1234567 is stopped for having seven digits. Then
    // repetition: seven equal digits in 21111111 pass, while eight in 111111112 are refused
    // although a ninth differs.
    const struct {
        const char* numero;
        const char* mensagem;
    } cases[] = {
        {"1234567", "Campo FAX, obrigatório ter no mínimo 8 dígitos!"},
        {"12345678", nullptr},
        {"21111111", nullptr},                     // 7 times the first character
        {"111111112", "Número de FAX Inválido!"},  // 8 times
        {"99999999", "Número de FAX Inválido!"},
    };
    novaEmpresa();
    for (const auto& c : cases) {
        define("FAX", QString::fromLatin1(c.numero));
        if (c.mensagem)
            dialogs.expect(QString::fromUtf8(c.mensagem), Button::OK);
        // One screen serves all the cases, as each number replaces the one before it. A refused
        // exit leaves the row open, so the next value can be put in without starting again.
        EXPECT_EQ(roda([&] { tela->dbeFAXExit(tela->dbeFAX); }), c.mensagem == nullptr) << c.numero;
        if (c.mensagem) {
            EXPECT_EQ(dialogs.last().kind, MsgKind::Warning);
        }
    }
}

TEST_F(DetalheTest, EmailRows)
{
    novaEmpresa();
    // The company is saved and the screen reopened on it, so the e-mail rows hang on an entity
    // that already exists in the transaction. Nothing is committed, and the reopened screen still
    // finds it because it uses the same session.
    ASSERT_TRUE(roda([&] { tela->B_GravaClick(nullptr); }));
    const int id = idAtual();
    fecha();
    abre(id, false, "A");
    const struct {
        const char* tipo;
        QVariant email;
        const char* mensagem;
    } cases[] = {
        {"FA", QVariant(), "O campo E-Mail está vazio! Não é possível Gravar!"},
        {"FA", QStringLiteral("a@b.com;c@d.com"), "Atenção!\r\nSomente é possível adicionar um email por vez."},
        {"FA", QStringLiteral("a@b.com,c@d.com"), "Atenção!\r\nSomente é possível adicionar um email por vez."},
        {"CO", QStringLiteral("a@b.com;c@d.com"), "Atenção! Este email é inválido! Por favor verifique!"},
        {"FA", QStringLiteral("fat@empresa.com.br"), nullptr},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(roda([&] { tela->SpeedButton24Click(nullptr); }));
        // A new row starts as a billing address. The test then sets the type itself, so that the
        // cases do not depend on this default.
        EXPECT_EQ(tela->Q_Email->FieldByName(QStringLiteral("TIPO_MAIL"))->AsString(), QStringLiteral("FA"));
        tela->Q_Email->FieldByName(QStringLiteral("TIPO_MAIL"))->SetAsString(QString::fromLatin1(c.tipo));
        tela->Q_Email->FieldByName(QStringLiteral("EMAIL"))->SetValue(c.email);
        if (c.mensagem)
            dialogs.expect(QString::fromUtf8(c.mensagem), Button::OK);
        EXPECT_EQ(roda([&] { tela->Q_Email->Post(); }), c.mensagem == nullptr) << c.email.toString().toStdString();
        // A refused row stays in insert with its bad values. It has to be cancelled, or the next
        // click on the add button would meet it unfinished.
        if (c.mensagem)
            tela->Q_Email->Cancel();
    }
    // Written at once in the transaction, not committed.
    EXPECT_EQ(value(QStringLiteral("SELECT email FROM tavro_ven.entidade_email WHERE id_entidade = %1").arg(id)).toString(),
              QStringLiteral("fat@empresa.com.br"));
}

TEST_F(DetalheTest, BillingEmailRuleByDateAndCustomerRole)
{
    // The rule has three conditions: an entity registered since this date, a customer role, and no
    // billing address. The rest of the test takes them away one at a time and expects the exit to
    // be free each time.
    config(QStringLiteral("entidade_inicio_valida_email"), QDate(2024, 1, 1));
    entidade(90, QStringLiteral("J"), QStringLiteral("45723174000110"));  // registered 10/01/2024
    papel(90, Papel::Cliente);
    entidade(91, QStringLiteral("J"), QStringLiteral("11222333000181"));
    papel(91, Papel::Fornecedor);
    database->Commit();
    abre(90, false, "A");
    dialogs.expect(QStringLiteral("É necessário informar ao menos um Email do tipo Faturamento"), Button::OK);
    EXPECT_FALSE(roda([&] { tela->B_SairClick(nullptr); }));
    // Inserted behind the screen, which is not reopened. The next exit accepts it, so the check
    // looks at the table at that moment and not at what was loaded when the screen opened.
    exec(QStringLiteral("INSERT INTO tavro_ven.entidade_email VALUES (1, 90, 'FA', 'f@x.com')"));
    EXPECT_TRUE(roda([&] { tela->B_SairClick(nullptr); }));
    abre(91, false, "A");
    EXPECT_TRUE(roda([&] { tela->B_SairClick(nullptr); }));  // no customer role
    config(QStringLiteral("entidade_inicio_valida_email"), QDate(2025, 1, 1));
    exec(QStringLiteral("DELETE FROM tavro_ven.entidade_email"));
    abre(90, false, "A");
    EXPECT_TRUE(roda([&] { tela->B_SairClick(nullptr); }));  // registered before the date
}

TEST_F(DetalheTest, RolePanelFollowsTheSetupAndTheEntitysRoles)
{
    // The setup row gives the right to approve this role but not the right to register it. The
    // panel button follows the registration right, so it is disabled, while a role left as the
    // setup has it stays available.
    exec(QStringLiteral("UPDATE tavro_ven.item_setup_entidade SET permissao_cadastro = 0, permissao_aprovacao = 1 "
                        "WHERE id_tipo_entidade = %1")
             .arg(chave(Papel::Cooperado)));
    entidade(100, QStringLiteral("J"), QStringLiteral("45723174000110"));
    papel(100, Papel::Cliente);
    papel(100, Papel::Fornecedor);
    link(100, Papel::Assessor);  // advisor known by its link only
    exec(QStringLiteral("UPDATE tavro_fin.cliente SET origem = 'P' WHERE id_entidade = 100"));
    database->Commit();
    abre(100, false, "A");
    EXPECT_TRUE(tela->TipoMarcado(Papel::Assessor));
    EXPECT_FALSE(tela->rbTipos[int(Papel::Cooperado)]->isEnabled());  // approval right only
    EXPECT_TRUE(tela->rbTipos[int(Papel::Transportadora)]->isEnabled());
    tela->rbTipos[int(Papel::Cliente)]->setChecked(true);
    // Selecting a role decides whether it may be removed. The customer's row was given the origin
    // P, which blocks removal, while the supplier chosen next has no such bar; the button must
    // therefore be worked out again at each selection.
    EXPECT_FALSE(tela->bbDelTipoEntidade->isEnabled());  // ORIGEM not "C"
    tela->rbTipos[int(Papel::Fornecedor)]->setChecked(true);
    EXPECT_TRUE(tela->bbDelTipoEntidade->isEnabled());
    // Removing the supplier keeps the customer.
    dialogs.expect(QStringLiteral("Deseja excluir os dados de fornecedor?"), Button::Yes);
    ASSERT_TRUE(roda([&] { tela->bbDelTipoEntidadeClick(nullptr); }));
    EXPECT_FALSE(tela->TipoMarcado(Papel::Fornecedor));
    EXPECT_TRUE(tela->TipoMarcado(Papel::Cliente));
    // Another session still sees the supplier: the removal is part of the entity's transaction and
    // becomes final with the close at the end of the test.
    EXPECT_EQ(committed(QStringLiteral("SELECT count(*) FROM tavro_mat.fornecedor WHERE id_entidade = 100")).toInt(), 1);
    // The advisor known only by its link: the link goes, no advisor row is needed.
    tela->rbTipos[int(Papel::Assessor)]->setChecked(true);
    dialogs.expect(QStringLiteral("Deseja excluir os dados de assessor pecuário?"), Button::Yes);
    ASSERT_TRUE(roda([&] { tela->bbDelTipoEntidadeClick(nullptr); }));
    EXPECT_FALSE(tela->TipoMarcado(Papel::Assessor));
    tavro::ui::TCloseAction action = tavro::ui::TCloseAction::caHide;
    ASSERT_TRUE(roda([&] { tela->FormClose(tela, action); }));
    EXPECT_EQ(committed(QStringLiteral("SELECT count(*) FROM tavro_mat.fornecedor WHERE id_entidade = 100")).toInt(), 0);
    // Three links existed, for the customer, the supplier and the advisor. Two removals leave the
    // customer's, which shows that removing a role takes its link along.
    EXPECT_EQ(committed(QStringLiteral("SELECT count(*) FROM tavro_ven.relacionamento_entidade WHERE id_entidade = 100")).toInt(),
              1);
}

// Each role's box and button on the panel, by the names the form gives them, captioned with the role.
TEST_F(DetalheTest, ThePanelNamesEachRolesBoxAndButton)
{
    const struct {
        Papel papel;
        const char* caixa;
        const char* botao;
        const char* titulo;
    } casos[] = {
        {Papel::Assessor, "cbAssessorPecuario", "rbAssessorPecuario", "Assessor Pecuário"},
        {Papel::Cliente, "cbCliente", "rbCliente", "Cliente"},
        {Papel::Fornecedor, "cbFornecedor", "rbFornecedor", "Fornecedor"},
        {Papel::Funcionario, "cbFuncionario", "rbFuncionario", "Funcionário"},
        {Papel::Pecuarista, "cbPecuarista", "rbPecuarista", "Pecuarista"},
        {Papel::Representante, "cbRepresentante", "rbRepresentante", "Agente"},
        {Papel::Transportadora, "cbTransportadora", "rbTransportadora", "Transportadora"},
        {Papel::Cooperado, "cbCooperado", "rbCooperado", "Cooperado"},
        {Papel::Terceiro, "cbTerceiro", "rbTerceiro", "Terceiro"},
    };
    // The table must name as many roles as there are: one added to the enumeration and not here
    // stops the compilation instead of going untested.
    static_assert(std::size(casos) == kPapeis);
    abre(0, true, "N");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caixa);
        // Looked up by name and compared with the array slot of the role, so a control placed at
        // the wrong index is found out. The button is asserted rather than merely expected because
        // its text is read on the following line.
        auto* caixa = tela->gbTiposEntidade->findChild<QCheckBox*>(QString::fromLatin1(c.caixa));
        auto* botao = tela->gbTiposEntidade->findChild<QRadioButton*>(QString::fromLatin1(c.botao));
        EXPECT_EQ(caixa, tela->cbTipos[int(c.papel)]);
        ASSERT_EQ(botao, tela->rbTipos[int(c.papel)]);
        EXPECT_EQ(botao->text(), QString::fromUtf8(c.titulo));
    }
}

// A role that other rows still refer to is not removed: the clerk reads, in Portuguese, which table
// refers to it, the server's text beneath naming the constraint, and the role row and its link stay.
TEST_F(DetalheTest, ARoleOtherRowsReferToIsKeptNamingTheirTable)
{
    const struct {
        Papel papel;
        const char* documento;
        const char* pergunta;
        // The identifier fills several places of the statement at once, so one number serves as
        // the key of the referring row and as the reference. The employee and the third party are
        // reached through their employee code instead, which the inner SELECT fetches.
        const char* vinculo;  // the referring row (%1: the entity's id)
        const char* tabela;
        const char* restricao;
        const char* papeis;  // the role rows of the entity
    } casos[] = {
        {Papel::Pecuarista, "52998224725", "Deseja excluir os dados de pecuarista?",
         "INSERT INTO tavro_fis.reinf_processo (id_reinf_processo) VALUES (%1);"
         "INSERT INTO tavro_pec.pecuarista_processo_judicial VALUES (%1, %1, %1)",
         "TAVRO_PEC.PECUARISTA_PROCESSO_JUDICIAL", "TAVRO_PEC.FK_PEC_PROC_JUDICIAL_PECUARISTA",
         "SELECT count(*) FROM tavro_pec.pecuarista WHERE id_entidade = %1"},
        {Papel::Funcionario, "39053344705", "Deseja excluir os dados de funcionario?",
         "INSERT INTO tavro_rh.dependente (id_dependente, codigo_funcionario) "
         "SELECT %1, codigo_funcionario FROM tavro_rh.funcionario WHERE id_entidade = %1",
         "TAVRO_RH.DEPENDENTE", "TAVRO_RH.FK_DEPENDENTE_FUNCIONARIO",
         "SELECT count(*) FROM tavro_rh.funcionario WHERE id_entidade = %1"},
        {Papel::Terceiro, "11144477735", "Deseja excluir os dados de Terceiro?",
         "INSERT INTO tavro_rh.funcionario_referencia (id_funcionario_referencia, codigo_funcionario) "
         "SELECT %1, codigo_funcionario FROM tavro_rh.funcionario WHERE id_entidade = %1",
         "TAVRO_RH.FUNCIONARIO_REFERENCIA", "TAVRO_RH.FK_FUNCIONARIO_REFERENCIA_FUNC",
         "SELECT count(*) FROM tavro_rh.funcionario WHERE id_entidade = %1"},
        {Papel::Transportadora, "12345678909", "Deseja excluir os dados de transportadora?",
         "INSERT INTO tavro_ven.transportadora_seguro (id_transportadora_seguro, sequencial_transportadora) VALUES (%1, %1)",
         "TAVRO_VEN.TRANSPORTADORA_SEGURO", "TAVRO_VEN.FK_TRANSPORTADORA_SEGURO_TRANSP",
         "SELECT count(*) FROM tavro_ven.transportadora WHERE id_entidade = %1"},
    };
    int id = 300;
    for (const auto& c : casos) {
        SCOPED_TRACE(InfoPapel(c.papel).coluna);
        // A fresh entity for each case, starting at 301. The earlier ones remain committed, and
        // this is also why the cases carry four different documents.
        ++id;
        entidade(id, QStringLiteral("F"), QString::fromLatin1(c.documento));
        papel(id, c.papel);
        exec(QString::fromLatin1(c.vinculo).arg(id));
        database->Commit();
        abre(id, false, "A");
        tela->rbTipos[int(c.papel)]->setChecked(true);
        ASSERT_TRUE(tela->bbDelTipoEntidade->isEnabled());
        dialogs.expect(QString::fromUtf8(c.pergunta), Button::Yes);
        dialogs.expect(QStringLiteral("O registro não pode ser excluído nem ter a chave alterada: registros da tabela %1 ainda "
                                      "se referem a ele.\n")
                           .arg(QString::fromLatin1(c.tabela)),
                       Button::OK);
        // Pressed as a button instead of calling the handler, so the whole path is run: the
        // question, the server's refusal and the error box. By the time click returns both boxes
        // must have been shown, which verify confirms.
        tela->bbDelTipoEntidade->click();
        ASSERT_TRUE(dialogs.verify());
        const QString texto = dialogs.last().text;
        EXPECT_EQ(dialogs.last().kind, MsgKind::Error);
        EXPECT_TRUE(texto.contains(QStringLiteral("violates foreign key constraint"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QString::fromLatin1(c.restricao))) << texto.toStdString();
        EXPECT_TRUE(tela->TipoMarcado(c.papel));
        // These reads run in the same transaction after the server has raised an error. They can
        // answer because the failed removal alone was undone; an aborted transaction would refuse
        // every further statement.
        EXPECT_EQ(value(QString::fromLatin1(c.papeis).arg(id)).toInt(), 1);
        EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tavro_ven.relacionamento_entidade WHERE id_entidade = %1").arg(id))
                      .toInt(),
                  1);
        EXPECT_TRUE(database->InTransaction()) << "the entity's transaction goes on";
        database->Rollback();
    }
}

TEST_F(DetalheTest, EmployeeAndThirdPartyExcludeEachOther)
{
    entidade(110, QStringLiteral("F"), QStringLiteral("52998224725"));
    papel(110, Papel::Terceiro);
    entidade(111, QStringLiteral("F"), QStringLiteral("39053344705"));
    papel(111, Papel::Funcionario);
    exec(QStringLiteral("UPDATE tavro_rh.funcionario SET data_demissao = DATE '2020-01-01' WHERE id_entidade = 111"));
    database->Commit();
    abre(110, false, "A");
    tela->rbTipos[int(Papel::Funcionario)]->setChecked(true);
    dialogs.expect(QStringLiteral("A Entidade 110 já está cadastrada como \"Terceiro\"!"), Button::OK);
    // The click counts as handled and no role screen is expected, so the information box is the
    // end of it. The entity keeps the role it has.
    ASSERT_TRUE(roda([&] { tela->bbEditTipoEntidadeClick(nullptr); }));
    EXPECT_EQ(dialogs.last().kind, MsgKind::Information);
    abre(111, false, "A");
    tela->rbTipos[int(Papel::Funcionario)]->setChecked(true);
    EXPECT_FALSE(tela->bbDelTipoEntidade->isEnabled());  // every employee row dismissed
}

TEST_F(DetalheTest, AnInactiveEntityReachesOnlyItsRoles)
{
    // The trailing 0 makes the entity inactive. The customer role it holds can still be opened but
    // not removed, roles it lacks cannot be added, and the entity's own fields turn read-only
    // while the status button offers the way back.
    entidade(120, QStringLiteral("J"), QStringLiteral("45723174000110"), QStringLiteral("PARADA"), 0);
    papel(120, Papel::Cliente);
    database->Commit();
    abre(120, false, "A");
    EXPECT_TRUE(tela->rbTipos[int(Papel::Cliente)]->isEnabled());
    EXPECT_FALSE(tela->rbTipos[int(Papel::Fornecedor)]->isEnabled());
    tela->rbTipos[int(Papel::Cliente)]->setChecked(true);
    EXPECT_FALSE(tela->bbDelTipoEntidade->isEnabled());
    EXPECT_TRUE(tela->PnlEntidadeBloqueada->isVisibleTo(tela));
    EXPECT_EQ(tela->B_Bloquear->text(), QStringLiteral("&Ativar"));
    EXPECT_TRUE(tela->dbeRazaoSocial->isReadOnly());
}

TEST_F(DetalheTest, ARoleScreenSavesInTheTransactionThenTheDetailReloadsAndCommits)
{
    const QString fornecedor = QString::fromLatin1(InfoPapel(Papel::Fornecedor).tela);
    const QString transportadora = QString::fromLatin1(InfoPapel(Papel::Transportadora).tela);
    // Builds the script that plays the user of a role screen. It runs while the role screen is
    // open, and so sees the detail screen in the middle of its click, reaching it through the
    // global just as a role screen would.
    auto grava = [this](const char* tabela, const char* colunas, Papel papel) {
        return [this, tabela, colunas, papel](tavro::ui::TForm& f) {
            TF_Entidade2_Detalhe* d = F_Entidade2_Detalhe;
            ASSERT_NE(d, nullptr);
            const int id = d->qryEntidade->FieldByName(QStringLiteral("ID_ENTIDADE"))->AsInteger();
            // The entity was written before the role screen opened.
            EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tavro_ven.entidade WHERE id_entidade = %1").arg(id)).toInt(), 1);
            // The three places take the same number: the role's code, the entity's id and, as mere
            // filler, the postal code. The first arg call replaces the table and the columns
            // together, the second the number that is left.
            exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3, %3, %3)")
                     .arg(QString::fromLatin1(tabela), QString::fromLatin1(colunas))
                     .arg(id));
            link(id, papel);
            f.Close();
        };
    };
    TelaPapelTeste r1(fornecedor);
    // A role screen that writes and then fails.
    TelaPapelTeste r2(transportadora, [this](QWidget*) -> tavro::ui::TForm* {
        exec(QStringLiteral("UPDATE tavro_ven.entidade SET fantasia = 'ESCRITA PELA TELA'"));
        throw Exception(QStringLiteral("falha da tela de papel"));
    });
    novaEmpresa();
    const int id = idAtual();
    tela->rbTipos[int(Papel::Fornecedor)]->setChecked(true);
    dialogs.expectForm(QStringLiteral("F_TelaPapelTeste"),
                       grava("tavro_mat.fornecedor", "codigo_fornecedor, id_entidade, cep", Papel::Fornecedor));
    // One click on an unsaved entity does four things in order: it posts the entity, shows the
    // role screen, reads the roles again and commits. The two counts that follow are taken from
    // outside and find both rows.
    ASSERT_TRUE(roda([&] { tela->bbEditTipoEntidadeClick(nullptr); }));
    EXPECT_TRUE(tela->TipoMarcado(Papel::Fornecedor));
    EXPECT_EQ(committed(QStringLiteral("SELECT count(*) FROM tavro_mat.fornecedor WHERE id_entidade = %1").arg(id)).toInt(), 1);
    EXPECT_EQ(committed(QStringLiteral("SELECT count(*) FROM tavro_ven.entidade WHERE id_entidade = %1").arg(id)).toInt(), 1);
    EXPECT_TRUE(database->InTransaction()) << "the next role screen runs inside the entity's next transaction";

    // An error inside the role screen leaves the transaction open and reloads nothing.
    tela->PreparaDetalhe(id, false);
    tela->rbTipos[int(Papel::Transportadora)]->setChecked(true);
    try {
        // Called without roda, so that the exception comes out of the handler and its text can be
        // compared. The click must pass the role screen's error on, not turn it into a box.
        tela->bbEditTipoEntidadeClick(nullptr);
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("falha da tela de papel"), std::string::npos);
    }
    EXPECT_TRUE(database->InTransaction());
    // The role screen did write the trade name, but another session still reads null: an error on
    // the way skips the commit, and the decision about the transaction stays with the user.
    EXPECT_TRUE(committed(QStringLiteral("SELECT fantasia FROM tavro_ven.entidade WHERE id_entidade = %1").arg(id)).isNull());
    // An unregistered role screen: the registry's message.
    TelaAusente ausente(QStringLiteral("TF_Entidade2_Pecuarista"));
    tela->rbTipos[int(Papel::Pecuarista)]->setChecked(true);
    try {
        tela->bbEditTipoEntidadeClick(nullptr);
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("A tela TF_Entidade2_Pecuarista não está disponível."));
    }
}

TEST_F(DetalheTest, CustomersStateRegistrationIsRequiredBeforeTheRoleScreen)
{
    novaEmpresa();
    tela->rbTipos[int(Papel::Cliente)]->setChecked(true);
    define("RG_INSCRICAO", QStringLiteral("ISENTO"));
    ASSERT_TRUE(roda([&] { tela->B_GravaClick(nullptr); }));
    // The save refuses an empty state registration, so it is emptied in the table after a valid
    // save. PreparaDetalhe then reads the altered row; without that the screen would still hold
    // ISENTO and the check would pass.
    exec(QStringLiteral("UPDATE tavro_ven.entidade SET rg_inscricao = NULL"));
    tela->PreparaDetalhe(idAtual(), false);
    tela->rbTipos[int(Papel::Cliente)]->setChecked(true);
    dialogs.expect(QStringLiteral("Inscrição Estadual não informado!"), Button::OK);
    // The handler ends normally after the box. No form is expected, so a customer screen that
    // opened in spite of the missing registration would be noticed.
    ASSERT_TRUE(roda([&] { tela->bbEditTipoEntidadeClick(nullptr); }));
    EXPECT_EQ(dialogs.last().caption, QStringLiteral("Atenção"));
}

TEST_F(DetalheTest, StatusChangesWithTheConfirmingPersonsRight)
{
    // Database roles belong to the whole server, not to one database, so the process number keeps
    // two runs from using the same name. A role left over from an earlier process with that number
    // is dropped first.
    const QString pessoa = QStringLiteral("conf_ent_%1").arg(QCoreApplication::applicationPid());
    exec(QStringLiteral("DROP ROLE IF EXISTS %1").arg(pessoa));
    exec(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD 'SeGredo9'").arg(pessoa));
    exec(QStringLiteral("GRANT CONNECT ON DATABASE %1 TO %2").arg(db->name(), pessoa));
    // The private test server asks the person's role for its password: the real proof runs.
    entidade(130, QStringLiteral("J"), QStringLiteral("45723174000110"));
    papel(130, Papel::Cliente);
    // The login name is stored in capitals, whereas the role itself is in lower case and is typed
    // that way in the dialog. The right to block starts at 0 and is granted further down.
    exec(QStringLiteral("INSERT INTO tavro_rh.funcionario (codigo_funcionario, tipo, username, permite_bloquear_entidade) "
                        "VALUES (555, 'XX', upper('%1'), 0)")
             .arg(pessoa));
    // The proof of the password opens a session of its own, and a role created in a transaction
    // does not exist for others until the commit.
    database->Commit();
    auto confirma = [&](bool cancela) {
        // Queues one answer to the confirmation dialog and returns, so it has to be called before
        // each click on the status button. The flag is captured by value because the script runs
        // after this function has returned, when its parameter is gone.
        dialogs.expectForm(QStringLiteral("Login"), [&, cancela](tavro::ui::TForm& f) {
            auto& d = static_cast<TF_Login_Confirmacao&>(f);
            if (cancela) {
                d.B_Cancela->click();
                return;
            }
            d.Usuario->setText(pessoa);
            d.Senha->setText(QStringLiteral("SeGredo9"));
            d.B_OK->click();
        });
    };
    abre(130, false, "A");
    confirma(true);
    // Giving up the confirmation is not an error: the handler returns normally and the status is
    // untouched. A person without the right is refused by an abort, as the next attempt shows.
    ASSERT_TRUE(roda([&] { tela->B_BloquearClick(nullptr); }));
    EXPECT_EQ(value(QStringLiteral("SELECT ativa FROM tavro_ven.entidade WHERE id_entidade = 130")).toInt(), 1);
    confirma(false);
    dialogs.expect(QStringLiteral("Atenção! Usuário sem permissão para Inativar Entidade! Verifique! "), Button::OK);
    EXPECT_FALSE(roda([&] { tela->B_BloquearClick(nullptr); }));
    EXPECT_EQ(value(QStringLiteral("SELECT ativa FROM tavro_ven.entidade WHERE id_entidade = 130")).toInt(), 1);
    exec(QStringLiteral("UPDATE tavro_rh.funcionario SET permite_bloquear_entidade = 1 WHERE codigo_funcionario = 555"));
    confirma(false);
    dialogs.expect(QStringLiteral("Entidade Inativada com Sucesso!"), Button::OK);
    ASSERT_TRUE(roda([&] { tela->B_BloquearClick(nullptr); }));
    EXPECT_EQ(tela->B_Bloquear->text(), QStringLiteral("&Ativar"));
    // The session's user is stamped, though another person confirmed.
    EXPECT_EQ(
        value(QStringLiteral("SELECT ativa || usuario_bloqueio_desbloqueio FROM tavro_ven.entidade WHERE id_entidade = 130"))
            .toString(),
        QStringLiteral("0") + GetUsuario());
    // The status has changed for the open transaction and not for other sessions: like the other
    // edits it waits for the commit.
    EXPECT_EQ(committed(QStringLiteral("SELECT ativa FROM tavro_ven.entidade WHERE id_entidade = 130")).toInt(), 1);
    // Back to active by a person who may do it; the legal form stays fixed as the controls return.
    confirma(false);
    dialogs.expect(QStringLiteral("Atenção! Usuário sem permissão para Ativar Entidade! Verifique! "), Button::OK);
    EXPECT_FALSE(roda([&] { tela->B_BloquearClick(nullptr); }));
    // Blocking and unblocking are separate rights. The person who had just inactivated the entity
    // was refused the way back until this second right was given.
    exec(QStringLiteral("UPDATE tavro_rh.funcionario SET permite_desbloquear_entidade = 1 WHERE codigo_funcionario = 555"));
    confirma(false);
    dialogs.expect(QStringLiteral("Entidade Ativada com Sucesso!"), Button::OK);
    ASSERT_TRUE(roda([&] { tela->B_BloquearClick(nullptr); }));
    EXPECT_EQ(tela->B_Bloquear->text(), QStringLiteral("&Inativar"));
    EXPECT_EQ(value(QStringLiteral("SELECT ativa FROM tavro_ven.entidade WHERE id_entidade = 130")).toInt(), 1);
    EXPECT_TRUE(tela->dbeRazaoSocial->isEnabled());
    EXPECT_FALSE(tela->dbrgFormaJuridica->isEnabled());
    EXPECT_FALSE(tela->dbeEntidade->isEnabled());
    fecha();
    // The transaction holds the status changes and the two rights granted along the way; none of
    // them is meant to last.
    database->Rollback();
    // The server does not drop a role that still has privileges on a database, so the grant made
    // at the start is taken back before the drop.
    exec(QStringLiteral("REVOKE CONNECT ON DATABASE %1 FROM %2").arg(db->name(), pessoa));
    exec(QStringLiteral("DROP ROLE IF EXISTS %1").arg(pessoa));
}

TEST_F(DetalheTest, AgentMaintenanceRight)
{
    abre(0, true, "N");
    const struct {
        const char* flag;
        bool permitido;
    } cases[] = {{"NULL", false}, {"0", false}, {"1", true}};
    for (const auto& c : cases) {
        // Changed between calls on the same open screen, and the answer follows at once: the right
        // is read each time it is asked for. A null flag counts as no right, the same as 0.
        flagsUsuario(QStringLiteral("permite_incluir_agente = %1").arg(QString::fromLatin1(c.flag)));
        if (!c.permitido)
            dialogs.expect(QStringLiteral("Usuário sem Permissão para efetuar manutenção dos Agentes de Vendas!"), Button::OK);
        EXPECT_EQ(tela->Verifica_Permissao_Manutencao_Agente(), c.permitido) << c.flag;
    }
}

TEST_F(DetalheTest, StateRegistrationByFormStateAndSwitch)
{
    const struct {
        const char* forma;
        const char* uf;
        const char* ie;
        int validar;
        int pais;
        bool recusa;
    } cases[] = {
        {"J", "SP", "110042490114", 1, 55, false},   {"J", "SP", "110042490115", 1, 55, true},
        {"J", "MG", "0623079040081", 1, 55, false},  {"J", "MG", "110042490114", 1, 55, true},
        {"J", "SP", "ISENTO", 1, 55, false},         {"J", "SP", "110042490115", 0, 55, false},  // switch off
        {"F", "SP", "110042490115", 1, 55, true},                                                // the exit checks persons too
        {"E", "SP", "110042490115", 1, 55, false},                                               // foreign
        {"J", "SP", "110042490115", 1, 5860, false},                                             // outside Brazil
    };
    for (const auto& c : cases) {
        config(QStringLiteral("validar_inscricao_estadual"), c.validar);
        config(QStringLiteral("codigo_pais_empresa"), c.pais);
        novaEmpresa();
        define("TIPO_ENTIDADE", QString::fromLatin1(c.forma));
        define("UF", QString::fromLatin1(c.uf));
        define("RG_INSCRICAO", QString::fromLatin1(c.ie));
        if (c.recusa)
            dialogs.expect(QStringLiteral("A Inscrição Estadual não é válida !"), Button::OK);
        EXPECT_EQ(roda([&] { tela->dbeRG_IEExit(tela->dbeRG_IE); }), !c.recusa) << c.forma << c.uf << c.ie;
        fecha();
    }
}

TEST_F(DetalheTest, ARanchersDocumentChangeNeedsTheRancherScreen)
{
    entidade(140, QStringLiteral("J"), QStringLiteral("45723174000110"));
    papel(140, Papel::Pecuarista);
    papel(140, Papel::Cliente);
    database->Commit();
    // For an entity that is a rancher, a changed document goes through the rancher's screen. With
    // that screen taken out of the registry the save cannot do its part and has to fail as a
    // whole.
    TelaAusente ausente(QStringLiteral("TF_Entidade2_Pecuarista"));
    abre(140, false, "A");
    define("CPF_CNPJ", QStringLiteral("11222333000181"));
    try {
        tela->B_GravaClick(nullptr);
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("A tela TF_Entidade2_Pecuarista não está disponível."));
    }
    EXPECT_EQ(value(QStringLiteral("SELECT cpf_cnpj FROM tavro_ven.entidade WHERE id_entidade = 140")).toString(),
              QStringLiteral("45723174000110"));
    // The customer's copy still has the X it was created with. The save stopped before the roles
    // were touched, so the entity and its roles do not drift apart.
    EXPECT_EQ(value(QStringLiteral("SELECT cgc FROM tavro_fin.cliente WHERE id_entidade = 140")).toString(), QStringLiteral("X"));
}

TEST_F(DetalheTest, ThePhoneListIsRequiredAndEachRowIsWrittenAtOnce)
{
    config(QStringLiteral("utiliza_telemarketing"), 1);
    config(QStringLiteral("obrigatoriedade_telefone"), 1);
    entidade(150, QStringLiteral("J"), QStringLiteral("45723174000110"));
    papel(150, Papel::Cliente);
    database->Commit();
    abre(150, false, "A");
    // With this setting the telephones move from the single field to a list on a tab of its own.
    // The requirement moves too, and the message sends the user to the tab.
    EXPECT_TRUE(tela->TabSheet3->TabVisible());
    EXPECT_TRUE(tela->dbeTelefone->isHidden());
    dialogs.expect(QStringLiteral("É necessário inserir ao menos um telefone na aba \"Telefones\""), Button::OK);
    tavro::ui::TCloseAction action = tavro::ui::TCloseAction::caHide;
    EXPECT_FALSE(roda([&] { tela->FormClose(tela, action); }));
    EXPECT_EQ(action, tavro::ui::TCloseAction::caNone);

    TQuery* fones = tela->Q_Telefones;
    const struct {
        const char* tipo;
        const char* numero;
        const char* mensagem;
    } cases[] = {
        {"Comercial", "1234567", "Campo Telefone, obrigatório ter no mínimo 8 dígitos!"},
        {"Comercial", "77777777", "Número de Telefone Inválido!"},
        {"Qualquer", "33221100", "Tipo de Telefone inválido!"},
        {"Comercial", "33221100", nullptr},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(roda([&] { tela->B_AdicionaClick(nullptr); }));
        fones->FieldByName(QStringLiteral("DESCRICAO_TIPO"))->SetAsString(QString::fromLatin1(c.tipo));
        fones->FieldByName(QStringLiteral("NUMERO_TELEFONE"))->SetAsString(QString::fromLatin1(c.numero));
        if (c.mensagem)
            dialogs.expect(QString::fromUtf8(c.mensagem), Button::OK);
        const bool ok = roda([&] {
            // The grid validates a number when its cell is left, and posting the dataset from code
            // does not pass through the cell. The column's handler is therefore called by hand
            // with the typed text, inside the same roda, so a refusal from either step counts.
            tela->cc->Columns(3)->OnValidate(tela->cc->Columns(3), QString::fromLatin1(c.numero));
            fones->Post();
        });
        EXPECT_EQ(ok, c.mensagem == nullptr) << c.numero << c.tipo;
        // The refused row is still being inserted and must go before the next one is added.
        if (!ok)
            fones->Cancel();
    }
    EXPECT_EQ(
        value(QStringLiteral("SELECT tipo_telefone || numero_telefone FROM tavro_ven.telefone_entidade WHERE id_entidade = 150"))
            .toString(),
        QStringLiteral("CO33221100"));
    EXPECT_EQ(committed(QStringLiteral("SELECT count(*) FROM tavro_ven.telefone_entidade")).toInt(), 0);
    action = tavro::ui::TCloseAction::caHide;
    ASSERT_TRUE(roda([&] { tela->FormClose(tela, action); }));
    EXPECT_EQ(committed(QStringLiteral("SELECT count(*) FROM tavro_ven.telefone_entidade")).toInt(), 1);
}

TEST_F(DetalheTest, ThePostalCodeServiceIsReachedThroughTheRegistry)
{
    config(QStringLiteral("utiliza_webservice_cep"), 1);
    // Held in an optional so that it can be ended in the middle of the test, and the real class
    // registered again, without an extra scope.
    std::optional<TelaAusente> ausente(std::in_place, QStringLiteral("TF_CEP"));
    novaEmpresa();
    EXPECT_TRUE(tela->sbCadastroCep->isHidden());
    // Three ways lead to the service: the save, leaving the postal-code field and the search
    // button. Each must report the missing screen as an error and leave the row unwritten.
    for (const auto& acao :
         std::vector<std::function<void()>>{[&] { tela->B_GravaClick(nullptr); }, [&] { tela->dbeCEPExit(tela->dbeCEP); },
                                            [&] { tela->sbPesquisaCEPClick(nullptr); }}) {
        try {
            acao();
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("A tela TF_CEP não está disponível."));
        }
    }
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tavro_ven.entidade")).toInt(), 0);
    // A screen of another class registered under the name.
    ausente.reset();
    TelaPapelTeste outra(QStringLiteral("TF_CEP"));
    try {
        tela->dbeCEPExit(tela->dbeCEP);
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        // A registered form is not enough: the detail screen checks the class before it uses the
        // form as a postal-code screen, and names the mismatch instead of calling into the wrong
        // object.
        EXPECT_EQ(e.Message(), QStringLiteral("A tela registrada como TF_CEP não é um TF_CEP."));
    }
    EXPECT_EQ(campo("ENDERECO")->AsString(), QStringLiteral("RUA XV DE NOVEMBRO"));
}

namespace {

// The rancher screen as the detail screen uses it unseen: Q_Pecuarista on the entity's row and its
// save, called directly; a refusal of the save is raised from it.
class PecuaristaTeste : public TF_DetailGrid5 {
public:
    explicit PecuaristaTeste(QWidget* owner) : TF_DetailGrid5(owner)
    {
        q = new TQuery(this);
        q->setObjectName(QStringLiteral("Q_Pecuarista"));
        q->SetDatabaseName(QStringLiteral("Data_Base"));
        q->SQL().SetText(QStringLiteral("SELECT * FROM tavro_pec.pecuarista WHERE id_entidade = :id"));
        q->SetCachedUpdates(true);
        // The entity is taken from the global detail screen, so this form can be built only while
        // that screen is open on a row.
        q->ParamByName(QStringLiteral("id"))
            .SetAsFloat(F_Entidade2_Detalhe->qryEntidade->FieldByName(QStringLiteral("ID_ENTIDADE"))->AsFloat());
        q->Open();
    }
    void B_GravaClick(QObject*) override
    {
        // Counted before the refusal, so an attempt that fails counts as well. The test relies on
        // this to tell a save that was refused from one that was not tried.
        ++gravacoes;
        if (recusa)
            throw Exception(QStringLiteral("recusado pelo pecuarista"));
        // With cached updates the post stays in memory and does not reach the table, hence the
        // explicit UPDATE below. The post also requires the row to be in edit already: the detail
        // screen has put the new document into it before it calls this method.
        q->Post();
        TQuery u;
        u.SetDatabaseName(QStringLiteral("Data_Base"));
        u.SQL().SetText(QStringLiteral("UPDATE tavro_pec.pecuarista SET cpf_cnpj = :c WHERE id_pecuarista = :i"));
        u.ParamByName(QStringLiteral("c")).SetAsString(q->FieldByName(QStringLiteral("CPF_CNPJ"))->AsString());
        u.ParamByName(QStringLiteral("i")).SetAsFloat(q->FieldByName(QStringLiteral("ID_PECUARISTA"))->AsFloat());
        u.ExecSQL();
    }
    TQuery* q = nullptr;
    // Static because the form is made by the factory and the test has no pointer to it. Both
    // values are set again before each case.
    static inline int gravacoes = 0;
    static inline bool recusa = false;
};

}  // namespace

TEST_F(DetalheTest, ARanchersDocumentFollowsTheEntitysThroughItsScreen)
{
    TelaPapelTeste pecuarista(QString::fromLatin1(InfoPapel(Papel::Pecuarista).tela),
                              [](QWidget* owner) { return tavro::ui::TForm::Create<PecuaristaTeste>(owner); });
    const struct {
        const char* caso;
        // The comparison that decides is between the rancher's document and the entity's old one.
        // Equal, the rancher follows the change; different, it was registered with a document of
        // its own and keeps it, while the entity is saved all the same.
        const char* documento;  // the rancher's
        bool recusa;
        int gravacoes;
        const char* depois;  // the entity's document afterwards
    } casos[] = {
        {"the old document: saved with the new one", "45723174000110", false, 1, "11222333000181"},
        {"another document: not saved", "99888777000166", false, 0, "11222333000181"},
        {"the rancher's save refused: the entity's too", "45723174000110", true, 1, "45723174000110"},
    };
    int id = 160;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        entidade(id, QStringLiteral("J"), QStringLiteral("45723174000110"));
        papel(id, Papel::Pecuarista);
        exec(QStringLiteral("UPDATE tavro_pec.pecuarista SET cpf_cnpj = '%1' WHERE id_entidade = %2")
                 .arg(QString::fromLatin1(c.documento))
                 .arg(id));
        database->Commit();
        PecuaristaTeste::gravacoes = 0;
        PecuaristaTeste::recusa = c.recusa;
        abre(id, false, "A");
        define("CPF_CNPJ", QStringLiteral("11222333000181"));
        // The refusal is expected as an exception from the handler, so this case goes without
        // roda. The detail screen calls the rancher's save directly, which lets the error stop the
        // entity's save too.
        if (c.recusa) {
            try {
                tela->B_GravaClick(nullptr);
                ADD_FAILURE() << "no error";
            } catch (const Exception& e) {
                EXPECT_EQ(e.Message(), QStringLiteral("recusado pelo pecuarista")) << "through the button it was swallowed";
            }
        } else {
            ASSERT_TRUE(roda([&] { tela->B_GravaClick(nullptr); }));
        }
        EXPECT_EQ(PecuaristaTeste::gravacoes, c.gravacoes);
        fecha();
        // What the detail screen's transaction holds, committed as the list commits it.
        if (database->InTransaction())
            database->Commit();
        EXPECT_EQ(value(QStringLiteral("SELECT cpf_cnpj FROM tavro_pec.pecuarista WHERE id_entidade = %1").arg(id)).toString(),
                  QString::fromLatin1(c.gravacoes && !c.recusa ? "11222333000181" : c.documento));
        EXPECT_EQ(value(QStringLiteral("SELECT cpf_cnpj FROM tavro_ven.entidade WHERE id_entidade = %1").arg(id)).toString(),
                  QString::fromLatin1(c.depois));
        // The next entity takes the document over.
        exec(QStringLiteral("UPDATE tavro_ven.entidade SET cpf_cnpj = 'X%1' WHERE id_entidade = %1").arg(id));
        ++id;
    }
}

TEST_F(DetalheServicosTest, ThePostalCodeServicesAnswers)
{
    config(QStringLiteral("utiliza_webservice_cep"), 1);
    const struct {
        const char* nome;
        ScriptedReply resposta;
        const char* mensagem;
        Button pergunta;  // the update question (Cancel: not asked)
        // The street is enough to tell the outcomes apart: the service's address replaces it after
        // Yes and in no other case. Cancel stands in the question's column as a marker for cases
        // in which no question is asked.
        const char* endereco;
    } cases[] = {
        {"not found", respostaCep("ConsultaCep", {}), "CEP não encontrado!", Button::Cancel, "RUA XV DE NOVEMBRO"},
        {"failure", ScriptedReply::Xml("nada", 500), "Falha na Comunicação!", Button::Cancel, "RUA XV DE NOVEMBRO"},
        {"found, kept", respostaCep("ConsultaCep", {kPaulista}), nullptr, Button::No, "RUA XV DE NOVEMBRO"},
        {"found, updated", respostaCep("ConsultaCep", {kPaulista}), nullptr, Button::Yes, "AVENIDA PAULISTA"},
    };
    for (const auto& c : cases) {
        responder.Enqueue(c.resposta);
        novaEmpresa();
        if (c.mensagem)
            dialogs.expect(QString::fromUtf8(c.mensagem), Button::OK);
        if (c.pergunta != Button::Cancel)
            dialogs.expect(
                QStringLiteral("Atualizar o campos?\rEndereço: AVENIDA PAULISTA\rBairro: BELA VISTA\rCidade: SAO PAULO-SP"),
                c.pergunta);
        // A service that does not know the code, or that fails, refuses the exit. Declining the
        // update is not a refusal: the exit succeeds and the typed address stays.
        EXPECT_EQ(roda([&] { tela->dbeCEPExit(tela->dbeCEP); }), c.mensagem == nullptr) << c.nome;
        EXPECT_EQ(campo("ENDERECO")->AsString(), QString::fromLatin1(c.endereco)) << c.nome;
        fecha();
    }
    // The save asks the service; found, it writes.
    responder.requests.clear();
    responder.Enqueue(respostaCep("ConsultaCep", {kPaulista}));
    novaEmpresa();
    ASSERT_TRUE(roda([&] { tela->B_GravaClick(nullptr); }));
    ASSERT_EQ(responder.requests.size(), 1);
    EXPECT_TRUE(responder.requests[0].body.contains(">89010025<"));
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tavro_ven.entidade")).toInt(), 1);
}

namespace {

// The invoice manager's reply for the company 45723174000110: one registration, "cSit" as given,
// with or without an address; longer than the cache keeps, so that every ask reaches the manager.
ScriptedReply respostaRegistro(const char* cSit, bool endereco)
{
    QByteArray corpo =
        "<retConsCad><infCons><cStat>111</cStat><xMotivo>Consulta cadastro com uma ocorrencia</xMotivo>"
        "<infCad><IE>ISENTO</IE><CNPJ>45723174000110</CNPJ><cSit>" +
        QByteArray(cSit) + "</cSit><xNome>RAZAO DO REGISTRO</xNome><xRegApur>Simples Nacional</xRegApur><CNAE>1011201</CNAE>";
    if (endereco)
        corpo +=
            "<ender><xLgr>RUA DO REGISTRO</xLgr><nro>5</nro><xBairro>CENTRO</xBairro><xMun>BLUMENAU</xMun>"
            "<CEP>89010025</CEP></ender>";
    // The blanks stand after the closing tag, where they change nothing in the content. They alone
    // exceed four thousand characters, whatever the rest of the reply measures.
    corpo += "</infCad></infCons></retConsCad>" + QByteArray(4001, ' ');
    ScriptedReply r;
    r.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("text/plain")));
    r.body = corpo;
    return r;
}

}  // namespace

TEST_F(DetalheServicosTest, TaxpayerRegistryModes)
{
    // Cadastro: a new company's document fills it, once per document. The registry dialog asks the
    // state; its own postal-code check gives 3 for an unknown code and 9 (not filled) when it fails.
    const struct {
        int resposta;
        bool endereco;
        std::optional<ScriptedReply> cep;
        const char* aviso;
        bool preenche;
    } cadastros[] = {
        {0, false, std::nullopt, nullptr, true},
        {3, true, respostaCep("ConsultaCep", {}), "A consulta de dados no WebService retornou um CEP inválido!", true},
        {9, true, ScriptedReply::Xml("nada", 500), nullptr, false}};
    for (const auto& c : cadastros) {
        responder.requests.clear();
        // The replies are used in turn: the registry's first, then the postal-code check that the
        // dialog makes when the answer contains an address. The case without an address queues no
        // second reply.
        responder.Enqueue(respostaRegistro("1", c.endereco));
        if (c.cep)
            responder.Enqueue(*c.cep);
        novaEmpresa();
        define("CPF_CNPJ", QStringLiteral("45723174000110"));
        dialogs.expectForm(QStringLiteral("Consulta Cadastro"), [&](tavro::ui::TForm& f) {
            auto& sefaz = dynamic_cast<TF_SEFAZ&>(f);
            EXPECT_EQ(sefaz.edDocumento->text(), QStringLiteral("45723174000110"));
            sefaz.cmbUF->setCurrentText(QStringLiteral("SC"));
            sefaz.cxButton1->click();
            // Confirming hands the data to the detail screen. When the postal-code check fails
            // there is nothing to confirm, and the dialog's question about another attempt,
            // answered No, ends it.
            if (c.preenche)
                sefaz.b_confirmar->click();
        });
        if (!c.preenche)
            dialogs.expect(QStringLiteral("Deseja efetuar nova consulta?"), Button::No);
        if (c.aviso)
            dialogs.expect(QString::fromUtf8(c.aviso), Button::OK);
        ASSERT_TRUE(roda([&] { tela->dbeCPF_CNPJExit(tela->dbeCPF_CNPJ); })) << c.resposta;
        EXPECT_EQ(campo("NOME")->AsString() == QStringLiteral("RAZAO DO REGISTRO"), c.preenche) << c.resposta;
        // Derived from the reply's text "Simples Nacional", which becomes 1 in the row. Once
        // filled, the document is also locked, so the data cannot end up beside another number.
        EXPECT_EQ(campo("SIMPLES_NACIONAL")->AsInteger(), c.preenche ? 1 : 0) << c.resposta;
        EXPECT_EQ(tela->dbeCPF_CNPJ->isReadOnly(), c.preenche) << c.resposta;
        // The second exit with the same document must not open the dialog again: no form is
        // expected and the count stays at 1, even in the case that filled nothing.
        ASSERT_TRUE(roda([&] { tela->dbeCPF_CNPJExit(tela->dbeCPF_CNPJ); }));
        EXPECT_EQ(consultasRegistro(), 1) << c.resposta;  // the document last answered is not asked again
        fecha();
    }
    // ConsultaParcial: the regime and activity at once, the rest on Yes.
    for (Button resposta : {Button::No, Button::Yes}) {
        responder.Enqueue(respostaRegistro("0", false));
        novaEmpresa();
        // The question covers the name and the state registration. The activity code is written
        // without asking, which is why it is expected after No as well.
        dialogs.expect(QStringLiteral("Atualizar Dados?\rNome: RAZAO DO REGISTRO\rI.E.: ISENTO"), resposta);
        ASSERT_TRUE(roda(
            [&] { tela->ConsultarDadosSefaz(QStringLiteral("45723174000110"), QStringLiteral("SC"), 1, 0, ConsultaParcial); }));
        EXPECT_EQ(campo("CODIGO_CNAE")->AsString(), QStringLiteral("1011201"));
        EXPECT_EQ(campo("NOME")->AsString(),
                  resposta == Button::Yes ? QStringLiteral("RAZAO DO REGISTRO") : QStringLiteral("NOVA EMPRESA LTDA"));
        fecha();
    }
    // Consulta: each verification asks and records; a registration not enabled is blocked.
    responder.requests.clear();
    novaEmpresa();
    // The same document is asked for twice on one screen, and both requests reach the manager:
    // this mode does not remember the document last answered, as the registration mode does.
    for (int i = 0; i < 2; ++i) {
        responder.Enqueue(respostaRegistro("0", false));
        ASSERT_TRUE(
            roda([&] { tela->ConsultarDadosSefaz(QStringLiteral("45723174000110"), QStringLiteral("SC"), 1, 501, Consulta); }));
    }
    EXPECT_EQ(consultasRegistro(), 2);
    const QString xml = QString::fromUtf8(respostaRegistro("0", false).body);
    // Grouping by both texts gives a single row only if the two records are alike. The result then
    // starts with 2, followed by the history text and the reply exactly as received, padding
    // included.
    EXPECT_EQ(value(QStringLiteral(
                        "SELECT count(*) || historico || arquivo FROM tavro_fin.ocorrencia_cliente WHERE codigo_cliente = 501 "
                        "GROUP BY historico, arquivo"))
                  .toString(),
              QStringLiteral("2Consulta Automática Sefaz") + xml);
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tavro_fin.historico_bloqueio_cliente WHERE codigo_cliente = 501 "
                                   "AND motivo = 'NEGATIVADO - INATIVO NA SEFAZ'"))
                  .toInt(),
              2);
    // Pesquisa: nothing.
    ASSERT_TRUE(roda([&] { tela->ConsultarDadosSefaz(QStringLiteral("1"), QString(), 1, 0, Pesquisa); }));
    // Still 2: this mode returns normally without a request, even with a document that is not one
    // and no state.
    EXPECT_EQ(consultasRegistro(), 2);
}

TEST_F(DetalheTest, AnotherCustomerAtTheSameAddressComesFirst)
{
    config(QStringLiteral("validar_endereco_cliente"), 1);
    entidade(170, QStringLiteral("J"), QStringLiteral("45723174000110"), QStringLiteral("VIZINHA"));
    papel(170, Papel::Cliente);
    // The neighbour gets the postal code, the street and the number that novaEmpresa types, so the
    // new company collides with it on all three.
    exec(
        QStringLiteral("UPDATE tavro_fin.cliente SET cep = '89010-025', endereco = 'RUA XV DE NOVEMBRO', numero = '10' "
                       "WHERE id_entidade = 170"));
    database->Commit();
    int clientes = 0;
    // Registered for the whole test and counted, because the proof lies in how often the customer
    // screen is made: once for the two attempts.
    TelaPapelTeste cliente(QString::fromLatin1(InfoPapel(Papel::Cliente).tela), [&clientes](QWidget* owner) {
        ++clientes;
        auto* f = new tavro::ui::TForm(owner);
        f->setObjectName(QStringLiteral("F_TelaPapelTeste"));
        return f;
    });
    int mostradas = 0;
    for (bool desiste : {true, false}) {
        // The same-address dialog reads the other customers and may give up the registration.
        TelaPapelTeste endereco(QStringLiteral("TF_Entidade2_Cliente_EnderecoR"), [&mostradas, desiste](QWidget* owner) {
            auto* f = new tavro::ui::TForm(owner);
            f->setObjectName(QStringLiteral("F_EnderecoR"));
            EXPECT_EQ(F_Entidade2_Detalhe->dsLocalizaEnderecoClientes->DataSet()
                          ->FieldByName(QStringLiteral("RAZAO_SOCIAL"))
                          ->AsString(),
                      QStringLiteral("ANTIGO"));
            if (desiste)
                F_Entidade2_Detalhe->cadastraEnderecoCliente = false;
            ++mostradas;
            return f;
        });
        novaEmpresa();
        tela->rbTipos[int(Papel::Cliente)]->setChecked(true);
        dialogs.expectForm(QStringLiteral("F_EnderecoR"), [](tavro::ui::TForm& f) { f.Close(); });
        // Expected on the second pass alone. The queue keeps the order: the address dialog comes
        // first and the customer screen after it.
        if (!desiste)
            dialogs.expectForm(QStringLiteral("F_TelaPapelTeste"), [](tavro::ui::TForm& f) { f.Close(); });
        ASSERT_TRUE(roda([&] { tela->bbEditTipoEntidadeClick(nullptr); }));
        // Giving up also takes the selection off the customer role, so the panel does not show as
        // chosen a role that was not registered.
        EXPECT_EQ(tela->rbTipos[int(Papel::Cliente)]->isChecked(), !desiste);
        fecha();
        // Both passes register the same company, and the click may have written it into the
        // transaction, so the first one must leave nothing for the second to collide with.
        if (database->InTransaction())
            database->Rollback();
    }
    EXPECT_EQ(mostradas, 2);
    EXPECT_EQ(clientes, 1);
}
