// TF_CEP against the scripted postal-code service on PostgreSQL.

#include "entities/cadastros/u_cep.h"
#include "fixture.h"
#include "platform/db/clientdataset.h"
#include "platform/db/errors.h"
#include "platform/soap/registry.h"
#include "platform/ui/controls.h"
#include "platform/ui/dbgrid.h"
#include "services/other/ws_cep.h"

#include <QSpinBox>
#include <QSqlQuery>
#include <QToolButton>

using namespace cadtest;
using namespace tavro::test;

namespace {

// Tests the postal-code form from the HTTP request to the stored rows, with a local responder in
// place of the service. A test queues scripted SOAP replies, which are used up in order, and then
// calls Consulta or drives the modal search of Pesquisa. The outcome is checked in the return
// code, in Dados, in the city and postal-code tables and in the recorded requests. The codes
// expected are 0 for an address found, -1 for a malformed code or an empty result, -2 for a
// cancelled search and 9 for a failed call.
struct Cep {
    QByteArray cod, cep, endereco, uf, munic, bairro;
};

// A reply as the service sends it: rpc, the array and its items as multi-references.
QByteArray cepReply(const char* op, const std::vector<Cep>& rows)
{
    // The two strings grow together under the same number: item "#1" points to the struct with id
    // 1. The structs are placed after the response element, so the client has to resolve the
    // references to read any row. Values go in unescaped, so a row must not hold "<" or "&".
    QByteArray items, refs;
    int id = 1;
    for (const Cep& c : rows) {
        items += "<item href=\"#" + QByteArray::number(id) + "\"/>";
        refs += "<NS2:CepStruct id=\"" + QByteArray::number(id) +
                "\" xsi:type=\"NS2:CepStruct\">"
                "<cod_munic xsi:type=\"xsd:string\">" +
                c.cod + "</cod_munic><cep xsi:type=\"xsd:string\">" + c.cep + "</cep><endereco xsi:type=\"xsd:string\">" +
                c.endereco + "</endereco><uf xsi:type=\"xsd:string\">" + c.uf + "</uf><nome_munic xsi:type=\"xsd:string\">" +
                c.munic +
                "</nome_munic><bairro "
                "xsi:type=\"xsd:string\">" +
                c.bairro + "</bairro></NS2:CepStruct>";
        ++id;
    }
    // The operation's name forms the response element, which lets a test answer one call with the
    // reply of another. The array's size is taken from the rows, so an empty list gives
    // "CepStruct[0]" and no items.
    return "<?xml version=\"1.0\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
           "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\" xmlns:NS2=\"urn:ActionWebService\">"
           "<SOAP-ENV:Body SOAP-ENV:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\"><NS1:" +
           QByteArray(op) +
           "Response xmlns:NS1=\"urn:U_SDM-ISDMCep\"><return xsi:type=\"SOAP-ENC:Array\" SOAP-ENC:arrayType=\"NS2:CepStruct[" +
           QByteArray::number(int(rows.size())) + "]\">" + items + "</return></NS1:" + QByteArray(op) + "Response>" + refs +
           "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

const Cep kBrusque{"4202909", "88350000", "AV BEIRA RIO", "SC", "BRUSQUE", "CENTRO"};
const Cep kOutro{"4202909", "88350001", "RUA OUTRA", "SC", "BRUSQUE", "JARDIM"};

// A reply whose second item is nil.
QByteArray itemNulo(const char* op)
{
    // The text replaced is the second item's reference, so the reply needs two rows. The first
    // item stays valid, which shows that one nil item is enough to reject the whole array.
    QByteArray r = cepReply(op, {kBrusque, kOutro});
    r.replace("<item href=\"#2\"/>", "<item xsi:nil=\"true\"/>");
    return r;
}

// A reply whose body comes one byte every 5 ms without end.
ScriptedReply gotejado()
{
    // A byte every 5 ms keeps arriving well within the 500 ms receive time-out that SetUp sets, so
    // that limit does not trip. The limit on the whole call has to end it, and the tests using
    // this reply set one of 400 ms.
    ScriptedReply s = ScriptedReply::Xml({});
    s.endless = true;
    s.dripMs = 5;
    return s;
}

// Joins the database fixture to the scripted service. The environment is set before the form is
// created, and the form is destroyed before the base class takes its own set-up down.
class CepTest : public CadastroTest {
protected:
    void SetUp() override
    {
        CadastroTest::SetUp();
        tavro::services::InitializeWS_CEP();
        host = std::make_unique<ScopedEnv>("TAVRO_CEP_HOST", responder.BaseUrl().toUtf8());
        hash = std::make_unique<ScopedEnv>("TAVRO_CEP_HASH", "HASH-DA-INSTALACAO");
        info = std::make_unique<ScopedEnv>("TAVRO_CEP_INFO", "tavro teste");
        // Short enough that a reply that never comes costs a test half a second at most.
        timeout = std::make_unique<ScopedEnv>("TAVRO_SOAP_RECEIVE_TIMEOUT", "500");
        cep = std::make_unique<TF_CEP>();
    }
    void TearDown() override
    {
        cep.reset();
        CadastroTest::TearDown();
    }
    std::unique_ptr<ScopedEnv> host, hash, info, timeout;
    std::unique_ptr<TF_CEP> cep;
};

}  // namespace

TEST_F(CepTest, MalformedCodesAreRefusedWithoutACall)
{
    // The form accepted is five digits, a hyphen and three digits. Even "88350000" is refused,
    // although that is how the code travels to the service once the hyphen is removed.
    for (const char* code : {"88350000", "8835-0000", "88350-00", "", "88350-0000", "8835a-000"}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(cep->Consulta(code), -1);
    }
    EXPECT_TRUE(responder.requests.isEmpty());
}

TEST_F(CepTest, FirstElementFillsDadosAndCreatesTheCity)
{
    // Two rows are sent and the first must win; the counts and the street below would show it if
    // the second were used or stored as well.
    responder.Enqueue(ScriptedReply::Xml(cepReply("ConsultaCep", {kBrusque, kOutro})));
    ASSERT_EQ(cep->Consulta("88350-000"), 0);
    EXPECT_EQ(cep->Dados.CEP, "88350-000");
    EXPECT_EQ(cep->Dados.Endereco, "AV BEIRA RIO");
    EXPECT_EQ(cep->Dados.Bairro, "CENTRO");
    EXPECT_EQ(cep->Dados.Municipio, "BRUSQUE");
    EXPECT_EQ(cep->Dados.UF, "SC");
    EXPECT_EQ(cep->Dados.CodigoMunicipio, "4202909");
    EXPECT_GT(cep->Dados.IDCidade, 0);
    EXPECT_EQ(count("tavro_fin.cidade"), 1);
    // A new city gets one generated number for both its code and its id, and Dados.IDCidade
    // carries it. The municipality code from the reply goes to a column of its own.
    EXPECT_EQ(value("select codigo from tavro_fin.cidade").toDouble(), cep->Dados.IDCidade);
    EXPECT_EQ(value("select id_cidade from tavro_fin.cidade").toDouble(), cep->Dados.IDCidade);
    EXPECT_EQ(value("select codigo_municipio_ibge from tavro_fin.cidade").toInt(), 4202909);
    // The postal code is stored with its hyphen and refers to the city just created.
    EXPECT_EQ(
        value("select logradouro || '|' || bairro || '|' || codigo_cidade from tavro_fin.cep where cep = '88350-000'").toString(),
        QStringLiteral("AV BEIRA RIO|CENTRO|%1").arg(cep->Dados.IDCidade));

    ASSERT_EQ(responder.requests.size(), 1);
    const RecordedRequest& q = responder.requests[0];
    EXPECT_EQ(q.target, "/WS/ConsultaCepWS.dll/soap/ISDMCep");
    EXPECT_EQ(q.headers.value("soapaction"), "\"urn:U_SDM-ISDMCep#ConsultaCep\"");
    // The order of the parameters, their types and the code without its hyphen are all fixed by
    // this one literal, so a change in how requests are serialised shows up here.
    EXPECT_TRUE(
        q.body.contains("<NS1:ConsultaCep xmlns:NS1=\"urn:U_SDM-ISDMCep\"><pHashAut xsi:type=\"xsd:string\">"
                        "HASH-DA-INSTALACAO</pHashAut><cep xsi:type=\"xsd:string\">88350000</cep><pInfo "
                        "xsi:type=\"xsd:string\">tavro teste</pInfo></NS1:ConsultaCep>"))
        << q.body.toStdString();
}

TEST_F(CepTest, StoredCodeUnchangedAndCityMatchedBySpelling)
{
    exec(
        "insert into tavro_fin.cidade (id_cidade, codigo, descricao, uf, codigo_municipio_ibge) "
        "values (7, 7, 'BRUSQUE', 'SC', 4202909)");
    // The street and district differ from those in the reply, so an overwrite of the stored row
    // would be visible.
    exec("insert into tavro_fin.cep (cep, logradouro, codigo_cidade, bairro) values ('88350-000', 'RUA VELHA', 7, 'VELHO')");
    responder.Enqueue(ScriptedReply::Xml(cepReply("ConsultaCep", {kBrusque})));
    ASSERT_EQ(cep->Consulta("88350-000"), 0);
    EXPECT_EQ(cep->Dados.IDCidade, 7);
    EXPECT_EQ(value("select logradouro || '|' || bairro from tavro_fin.cep where cep = '88350-000'").toString(),
              "RUA VELHA|VELHO");
    // Same municipality code and state as city 7, but "Brusque" instead of "BRUSQUE". A second
    // city is expected, so the match depends on the exact spelling and the municipality code alone
    // does not join them.
    Cep grafia = kOutro;
    grafia.munic = "Brusque";
    responder.Enqueue(ScriptedReply::Xml(cepReply("ConsultaCep", {grafia})));
    ASSERT_EQ(cep->Consulta("88350-001"), 0);
    EXPECT_EQ(count("tavro_fin.cidade"), 2);
    EXPECT_NE(cep->Dados.IDCidade, 7);
}

TEST_F(CepTest, FailuresGiveNineAndWriteNothing)
{
    struct Row {
        const char* name;
        std::function<void(HttpResponder&)> script;
    };
    const std::vector<Row> rows = {
        {"fault",
         [](HttpResponder& r) {
             r.Enqueue(
                 ScriptedReply::Xml("<e:Envelope xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\"><e:Body><e:Fault>"
                                    "<faultcode>Server</faultcode><faultstring>erro</faultstring></e:Fault></e:Body>"
                                    "</e:Envelope>",
                                    500));
         }},
        {"time-out",
         [](HttpResponder& r) {
             ScriptedReply s;
             s.silence = true;
             r.Enqueue(s);
         }},
        {"municipality code that is no number",
         [](HttpResponder& r) {
             Cep c = kBrusque;
             // The letter O stands where the zeros belong, so the text looks like a code but does
             // not convert to a number. The reply itself is well formed.
             c.cod = "42O29O9";
             r.Enqueue(ScriptedReply::Xml(cepReply("ConsultaCep", {c})));
         }},
        {"malformed reply", [](HttpResponder& r) { r.Enqueue(ScriptedReply::Xml("<x")); }},
        {"nil item", [](HttpResponder& r) { r.Enqueue(ScriptedReply::Xml(itemNulo("ConsultaCep"))); }},
        {"reply of another operation",
         [](HttpResponder& r) { r.Enqueue(ScriptedReply::Xml(cepReply("ConsultaEndereco", {kBrusque}))); }},
        {"body dripped past the call time-out", [](HttpResponder& r) { r.Enqueue(gotejado()); }},
    };
    // Below the receive time-out of 500 ms, and needed by the dripped reply, which would otherwise
    // have no end.
    ScopedEnv chamada("TAVRO_SOAP_CALL_TIMEOUT", "400");
    // The lookups run inside a transaction that the caller already holds, with one city in it. A
    // rollback by Consulta would bring the count in the loop to 0, and a stored row would bring it
    // to 2.
    database->StartTransaction();
    exec("insert into tavro_fin.cidade (id_cidade, codigo, descricao, uf) values (1, 1, 'OUTRA', 'PR')");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.script(responder);
        EXPECT_EQ(cep->Consulta("88350-000"), 9);
        EXPECT_EQ(count("tavro_fin.cidade"), 1);
        EXPECT_EQ(count("tavro_fin.cep"), 0);
    }
    ASSERT_TRUE(database->InTransaction());  // the caller's transaction is still usable
    // PostgreSQL refuses further statements in a transaction once one has failed, so this insert
    // also proves that no lookup left the transaction in that state.
    exec("insert into tavro_fin.cidade (id_cidade, codigo, descricao, uf) values (2, 2, 'MAIS', 'PR')");
    database->Commit();
    EXPECT_EQ(count("tavro_fin.cidade"), 2);
}

TEST_F(CepTest, ALostConnectionIsRaisedAsTheLossNotAsACodeNotFound)
{
    // The service answers properly, so what fails is the work on the database that follows. A 9
    // here would blame the postal code for a lost session.
    responder.Enqueue(ScriptedReply::Xml(cepReply("ConsultaCep", {kBrusque})));
    const int pid = backendPid();
    {
        QSqlQuery fim(db->open(QStringLiteral("encerra")));
        // The second argument makes the server wait up to 10000 ms for the session to end, so the
        // connection is already gone when Consulta starts.
        ASSERT_TRUE(fim.exec(QStringLiteral("select pg_terminate_backend(%1, 10000)").arg(pid)));
    }
    try {
        const int r = cep->Consulta("88350-000");
        ADD_FAILURE() << "answered " << r;
    } catch (const EDatabaseError& e) {
        EXPECT_FALSE(e.LostConnection().isEmpty());
        EXPECT_TRUE(e.Message().contains(ConnectionLostText())) << e.Message().toStdString();
    }
    QSqlDatabase sessao = QSqlDatabase::database(handle.connectionName, false);
    // Reopens the same named connection so that the counts below can run. The false above fetches
    // it without trying to open it first.
    sessao.close();
    ASSERT_TRUE(sessao.open());
    EXPECT_EQ(count("tavro_fin.cidade"), 0);
    EXPECT_EQ(count("tavro_fin.cep"), 0);
}

TEST_F(CepTest, EmptyAnswerAndUnsetHost)
{
    responder.Enqueue(ScriptedReply::Xml(cepReply("ConsultaCep", {})));
    EXPECT_EQ(cep->Consulta("88350-000"), -1);
    // The form already exists, so the host has to be read at the time of the call for this to take
    // effect. The request count stays at 1, as nothing is sent without a host.
    ScopedEnv semHost("TAVRO_CEP_HOST", "");
    EXPECT_EQ(cep->Consulta("88350-000"), 9);
    EXPECT_EQ(responder.requests.size(), 1);
}

TEST_F(CepTest, PesquisaCancelEmptyGridAndSearch)
{
    dialogs.expectForm("Pesquisa CEP", [](tavro::ui::TForm& f) { static_cast<TF_CEP&>(f).B_Cancela->click(); });
    // A marker that shows whether a cancelled search touches the result of an earlier lookup.
    cep->Dados.Municipio = "MANTIDO";
    EXPECT_EQ(cep->Pesquisa(), -2);
    EXPECT_EQ(cep->Dados.Municipio, "MANTIDO");

    // Confirming with no search made leaves no row to take, which gives -1 rather than the -2 of a
    // cancel.
    dialogs.expectForm("Pesquisa CEP", [](tavro::ui::TForm& f) { static_cast<TF_CEP&>(f).B_OK->click(); });
    EXPECT_EQ(cep->Pesquisa(), -1);

    // Accepting a row costs a second call: the search fills the grid, and the chosen code is then
    // looked up with ConsultaCep. Both replies must be queued in that order.
    responder.Enqueue(ScriptedReply::Xml(cepReply("ConsultaEndereco", {kBrusque, kOutro})));
    responder.Enqueue(ScriptedReply::Xml(cepReply("ConsultaCep", {kOutro})));
    dialogs.expectForm("Pesquisa CEP", [](tavro::ui::TForm& f) {
        auto& c = static_cast<TF_CEP&>(f);
        c.B_Localiza->click();
        ASSERT_EQ(c.cxGrid1->RowCount(), 2);
        EXPECT_EQ(c.cxGrid1->CellText(1, 0), "88350-001");
        // Moves the dataset to the second row, so the result can be told apart from one that
        // simply takes the first.
        c.CDS->Last();
        c.B_OK->click();
    });
    EXPECT_EQ(cep->Pesquisa(), 0);
    EXPECT_EQ(cep->Dados.CEP, "88350-001");
    ASSERT_EQ(responder.requests.size(), 2);
    const QByteArray& body = responder.requests[0].body;
    EXPECT_EQ(responder.requests[0].headers.value("soapaction"), "\"urn:U_SDM-ISDMCep#ConsultaEndereco\"");
    // Blank criteria are sent as empty elements rather than left out, along with a limit of 30
    // rows.
    EXPECT_TRUE(
        body.contains("<endereco xsi:type=\"xsd:string\"/><bairro xsi:type=\"xsd:string\"/><nome_munic "
                      "xsi:type=\"xsd:string\"/><uf xsi:type=\"xsd:string\"/><limit xsi:type=\"xsd:int\">30</limit>"))
        << body.toStdString();
    EXPECT_TRUE(responder.requests[1].body.contains(">88350001<"));
}

TEST_F(CepTest, AddressSearchFailuresShowTheErrorAndKeepTheRows)
{
    ScopedEnv chamada("TAVRO_SOAP_CALL_TIMEOUT", "400");
    // The first reply fills the grid; the next three fail in the same order as the texts in erros,
    // so the two lists must be changed together.
    responder.Enqueue(ScriptedReply::Xml(cepReply("ConsultaEndereco", {kBrusque, kOutro})));
    responder.Enqueue(ScriptedReply::Xml(itemNulo("ConsultaEndereco")));
    responder.Enqueue(ScriptedReply::Xml(cepReply("ConsultaCep", {kBrusque})));
    responder.Enqueue(gotejado());
    const char* const erros[] = {"valor nulo não permitido no elemento item", "resposta de outra operação: ConsultaCepResponse",
                                 "tempo da chamada esgotado (400 ms)"};
    dialogs.expectForm("Pesquisa CEP", [&](tavro::ui::TForm& f) {
        auto& c = static_cast<TF_CEP&>(f);
        c.B_Localiza->click();
        ASSERT_EQ(c.cxGrid1->RowCount(), 2);
        for (const char* erro : erros) {
            SCOPED_TRACE(erro);
            c.B_Localiza->click();
            EXPECT_EQ(dialogs.last().kind, tavro::ui::MsgKind::Error);
            EXPECT_TRUE(dialogs.last().text.contains(QString::fromUtf8(erro))) << dialogs.last().text.toStdString();
            EXPECT_FALSE(dialogs.last().text.contains("HASH-DA-INSTALACAO"));
            // The two rows of the first search must survive each failure, so the new answer may
            // replace them only after it has been read in full.
            EXPECT_EQ(c.cxGrid1->RowCount(), 2);
        }
        c.B_Cancela->click();
    });
    // One expected box for each of the three failing searches. They are queued before Pesquisa,
    // which does not return until the form closes.
    for (int i = 0; i < 3; ++i)
        dialogs.expect("Falha ao chamar ConsultaEndereco", tavro::ui::Button::OK);
    EXPECT_EQ(cep->Pesquisa(), -2);
    EXPECT_EQ(count("tavro_fin.cep"), 0);
}

TEST_F(CepTest, RegistrationOfTheService)
{
    const auto m = tavro::soap::InvRegistry().Method("ISDMCep", "ConsultaCep");
    EXPECT_EQ(m.ns, "urn:U_SDM-ISDMCep");
    EXPECT_EQ(m.soapAction, "urn:U_SDM-ISDMCep#ConsultaCep");
    EXPECT_FALSE(m.document);
    // The lookup goes by the address of the type's descriptor, so it finds the entry only if the
    // same object was registered.
    const auto e = tavro::soap::RemClassRegistry().Lookup(&tavro::services::CepStructInfo());
    EXPECT_EQ(e.xmlName, "CepStruct");
    EXPECT_EQ(e.ns, "urn:ActionWebService");
    EXPECT_EQ(tavro::soap::RemClassRegistry().Lookup(&tavro::services::CepStructArrayInfo()).xmlName, "CepStructArray");
    EXPECT_EQ(tavro::soap::InvRegistry().Method("ISDMCep", "AS_GetRecords").params.size(), 7u);
}

namespace {
// Kept outside the test because Qt takes a plain function as its message handler, which cannot
// capture a local list.
QStringList g_cepLog;
void captura(QtMsgType, const QMessageLogContext&, const QString& m)
{
    g_cepLog << m;
}
}  // namespace

TEST_F(CepTest, CredentialNeverInLogs)
{
    g_cepLog.clear();
    QtMessageHandler old = qInstallMessageHandler(captura);
    // The fault's text repeats the credential, so logging the server's message unfiltered would
    // expose it. The good reply after it covers the log lines of a successful call.
    responder.Enqueue(
        ScriptedReply::Xml("<e:Envelope xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\"><e:Body><e:Fault>"
                           "<faultcode>Server</faultcode><faultstring>hash HASH-DA-INSTALACAO invalido</faultstring>"
                           "</e:Fault></e:Body></e:Envelope>",
                           500));
    responder.Enqueue(ScriptedReply::Xml(cepReply("ConsultaCep", {kBrusque})));
    EXPECT_EQ(cep->Consulta("88350-000"), 9);
    EXPECT_EQ(cep->Consulta("88350-000"), 0);
    // The former handler is put back before the lines are checked, so later messages are no longer
    // gathered here.
    qInstallMessageHandler(old);
    for (const QString& line : g_cepLog)
        EXPECT_FALSE(line.contains("HASH-DA-INSTALACAO")) << line.toStdString();
}
