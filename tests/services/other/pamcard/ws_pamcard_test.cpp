// The freight-payment card binding against the scripted responder: the request bytes of execute,
// the reply read into its pairs, hostile replies refused with clear errors, the settings unset (no
// request), and the service description's path with its service and port.

#include "services/other/ws_pamcard.h"

#include "platform/core/settings.h"
#include "platform/soap/soap_errors.h"
#include "support/http_responder.h"

#include <gtest/gtest.h>

using namespace tavro::services;
using namespace tavro::soap;
using namespace tavro::test;

namespace {

// Each test queues its replies on a local responder, calls execute, and then checks the recorded
// requests, the parsed pairs or the error text. The fixture steers the binding through environment
// variables and calls forgetSettingsForTests after changing them, so a test that alters a variable
// must do the same before its next call. Expected request bodies are whole byte strings built
// between kHead and kTail. Replies come from Envelope and Resposta, which use another prefix for
// the same SOAP namespace, so reading them must not depend on the prefix.
const QByteArray kHead =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><SOAP-ENV:Envelope "
    "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><SOAP-ENV:Body>";
// Follows the operation element with no whitespace between, since the request test compares the
// body byte for byte.
const QByteArray kTail = "</SOAP-ENV:Body></SOAP-ENV:Envelope>";

// The inner text is pasted in unescaped. The callers supply ready markup, and the broken-document
// case relies on this to put unclosed elements inside a closed envelope.
QByteArray Envelope(const QByteArray& inner)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
           "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>" +
           inner + "</soap:Body></soap:Envelope>";
}

// Writes one fields element per pair, in list order and with duplicates kept. Keys and values are
// not escaped here, so a caller writes "OK &amp;amp; pronto" style entities itself. Only
// executeResponse is in the service namespace; return, fields, key and value are in none.
QByteArray Resposta(std::initializer_list<std::pair<const char*, const char*>> pares)
{
    QByteArray r = "<ns2:executeResponse xmlns:ns2=\"urn:pamcard/ws\"><return>";
    for (const auto& [k, v] : pares)
        r += QByteArray("<fields><key>") + k + "</key><value>" + v + "</value></fields>";
    return Envelope(r + "</return></ns2:executeResponse>");
}

// Gives each test its own responder and its own environment, and puts the environment back
// afterwards. The variables belong to the whole process, so these tests cannot run in parallel
// threads.
class PamCardBinding : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Listening comes first because the host setting below is made from the responder's
        // address. A failure here is fatal, so the test body is not run.
        ASSERT_TRUE(responder.Listen());
        // The setting ends in a slash, and the request test expects a target with a single leading
        // slash, so host and path must join without doubling it.
        qputenv("TAVRO_PAMCARD_HOST", responder.BaseUrl().toUtf8() + "/");
        qputenv("TAVRO_PAMCARD_NAMESPACE", "urn:pamcard/ws");
        qputenv("TAVRO_SOAP_RECEIVE_TIMEOUT", "700");
        // The hostile-reply test depends on this value: its 70000-byte text has to exceed 65536.
        qputenv("TAVRO_SOAP_REPLY_LIMIT", "65536");
        tavro::forgetSettingsForTests();
    }
    // Runs even when SetUp failed. The list must name each variable SetUp sets, or a later test in
    // the process would still see the address of a responder that is gone.
    void TearDown() override
    {
        for (const char* v :
             {"TAVRO_PAMCARD_HOST", "TAVRO_PAMCARD_NAMESPACE", "TAVRO_SOAP_RECEIVE_TIMEOUT", "TAVRO_SOAP_REPLY_LIMIT"})
            qunsetenv(v);
        tavro::forgetSettingsForTests();
    }
    // Creates a new proxy on each call, with no address given, so the endpoint comes from the
    // settings in force at that moment. The local r keeps the request alive while execute reads
    // it.
    responseTO chama(const QString& context, const std::vector<std::pair<QString, QString>>& pares)
    {
        auto r = NovoRequest(context, pares);
        return CreateWSTransacional()->execute(*r);
    }
    HttpResponder responder;
};

}  // namespace

// Covers no pairs, a repeated key and characters that need escaping. The repeated key shows that
// pairs travel as a list: 4111 and 4222 both arrive, in the order given.
TEST_F(PamCardBinding, TheRequestBytesOfExecute)
{
    struct Caso {
        const char* nome;
        const char* context;
        std::vector<std::pair<QString, QString>> pares;
        // The expected content of the arg0 element, without its own tags.
        QByteArray arg0;
    };
    const Caso casos[] = {
        {"context only: no fields", "FindCard", {}, "<context>FindCard</context>"},
        {"two pairs in their order, one key twice",
         "FindCard",
         {{"viagem.cartao.numero", "4111"}, {"viagem.cartao.numero", "4222"}},
         "<context>FindCard</context><fields><key>viagem.cartao.numero</key><value>4111</value></fields>"
         "<fields><key>viagem.cartao.numero</key><value>4222</value></fields>"},
        {"a quote, <, & and ]]> escaped",
         "InsertCardFreight",
         {{"viagem.cartao.portador.nome", "D'AVILA \"ZE\" <A&B> ]]>"}},
         "<context>InsertCardFreight</context><fields><key>viagem.cartao.portador.nome</key>"
         "<value>D'AVILA \"ZE\" &lt;A&amp;B&gt; ]]&gt;</value></fields>"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Leaves this case's request as the only one, so the size check and index 0 below refer to
        // it.
        responder.requests.clear();
        // A reply is needed even though only the request is examined, because execute throws when
        // the result element is absent.
        responder.Enqueue(ScriptedReply::Xml(Resposta({{"mensagem.codigo", "0"}})));
        chama(QString::fromLatin1(c.context), c.pares);
        ASSERT_EQ(responder.requests.size(), 1);
        const RecordedRequest& r = responder.requests[0];
        EXPECT_EQ(r.method, "POST");
        EXPECT_EQ(r.target, "/sistemapamcard/services/WSTransacional");
        // The header must be present and hold a quoted empty string; a missing header would read
        // as an empty value and fail.
        EXPECT_EQ(r.headers.value("soapaction"), "\"\"");
        EXPECT_TRUE(r.headers.value("content-type").startsWith("text/xml; charset=utf-8"));
        EXPECT_FALSE(r.headers.contains("authorization"));
        // The empty xmlns on arg0 takes it and its children out of the namespace that execute
        // declares. Without it they would inherit that namespace and be different elements to the
        // service.
        EXPECT_EQ(r.body, kHead + "<execute xmlns=\"urn:pamcard/ws\"><arg0 xmlns=\"\">" + c.arg0 + "</arg0></execute>" + kTail);
    }
}

TEST_F(PamCardBinding, TheReplysPairsInTheServicesOrder)
{
    responder.Enqueue(ScriptedReply::Xml(Resposta({{"mensagem.codigo", "0"}, {"mensagem.descricao", "OK &amp; pronto"}})));
    responseTO r = chama(QStringLiteral("FindCard"), {{"viagem.cartao.numero", "4111"}});
    // Fatal on a mismatch, because the lines below index both entries.
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0]->GetString(kFieldKey), QStringLiteral("mensagem.codigo"));
    EXPECT_EQ(r[0]->GetString(kFieldValue), QStringLiteral("0"));
    EXPECT_EQ(r[1]->GetString(kFieldValue), QStringLiteral("OK & pronto"));
    // no pairs: an empty result
    responder.Enqueue(
        ScriptedReply::Xml(Envelope("<ns2:executeResponse xmlns:ns2=\"urn:pamcard/ws\"><return/></ns2:executeResponse>")));
    EXPECT_TRUE(chama(QStringLiteral("FindCard"), {}).empty());
    // without the result element the layer refuses the reply
    responder.Enqueue(ScriptedReply::Xml(Envelope("<ns2:executeResponse xmlns:ns2=\"urn:pamcard/ws\"/>")));
    EXPECT_THROW(chama(QStringLiteral("FindCard"), {}), ESoapError);
}

// Each case must end in an ESoapError with a non-empty message. Another exception type is not
// caught here and fails the test.
TEST_F(PamCardBinding, HostileRepliesAreRefusedWithAClearError)
{
    struct Caso {
        const char* nome;
        ScriptedReply resposta;
        const char* trecho;  // in the error text
    };
    // The fault travels with status 500, as SOAP 1.1 over HTTP prescribes, and the expected text
    // is the fault string, so the status must not hide it.
    ScriptedReply falha = ScriptedReply::Xml(Envelope("<soap:Fault><faultcode>soap:Server</faultcode><faultstring>Cartao "
                                                      "invalido</faultstring></soap:Fault>"),
                                             500);
    ScriptedReply http500;
    http500.status = 500;
    http500.reason = "Internal Server Error";
    http500.headers = {{"Content-Type", "text/html"}};
    http500.body = "<html>erro</html>";
    ScriptedReply truncada = ScriptedReply::Xml(Resposta({{"mensagem.codigo", "0"}}));
    truncada.closeMidBody = true;
    // The temporary array lives until the end of this statement, and Resposta has copied its text
    // by then.
    ScriptedReply grande = ScriptedReply::Xml(Resposta({{"mensagem.codigo", QByteArray(70000, 'x').constData()}}));
    ScriptedReply silencio;
    silencio.silence = true;
    ScriptedReply naoXml = ScriptedReply::Xml(Envelope("<executeResponse><return><fields><key>"));
    // An empty trecho is contained in any string, so those rows check only that a non-empty error
    // comes.
    const Caso casos[] = {
        {"a SOAP fault", std::move(falha), "Cartao invalido"},  {"HTTP 500 without a fault", std::move(http500), "500"},
        {"a truncated body", std::move(truncada), ""},          {"a reply over the limit", std::move(grande), ""},
        {"silence past the time-out", std::move(silencio), ""}, {"a broken document", std::move(naoXml), ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The table is const, so the reply is copied first and the copy is moved into the queue.
        ScriptedReply r = c.resposta;
        responder.Enqueue(std::move(r));
        try {
            chama(QStringLiteral("FindCard"), {{"viagem.cartao.numero", "4111"}});
            ADD_FAILURE() << "no error";
        } catch (const ESoapError& e) {
            const QString texto = e.Message();
            EXPECT_FALSE(texto.isEmpty());
            EXPECT_TRUE(texto.contains(QString::fromUtf8(c.trecho))) << texto.toStdString();
        }
    }
}

// Empties one required variable at a time and expects the error to name it.
TEST_F(PamCardBinding, WithoutItsSettingsNothingIsSent)
{
    struct Caso {
        const char* variavel;
        const char* trecho;
    };
    const Caso casos[] = {{"TAVRO_PAMCARD_HOST", "TAVRO_PAMCARD_HOST"}, {"TAVRO_PAMCARD_NAMESPACE", "TAVRO_PAMCARD_NAMESPACE"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.variavel);
        const QByteArray antes = qgetenv(c.variavel);
        qputenv(c.variavel, "");
        // Without this the call could still use a value read in an earlier pass.
        tavro::forgetSettingsForTests();
        try {
            chama(QStringLiteral("FindCard"), {{"viagem.cartao.numero", "4111"}});
            ADD_FAILURE() << "no error";
        } catch (const ESoapError& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromLatin1(c.trecho))) << e.Message().toStdString();
        }
        // Restored before the next pass, so that the namespace case fails for the namespace and
        // not for the host.
        qputenv(c.variavel, antes);
        tavro::forgetSettingsForTests();
    }
    // Nothing clears the list in this test, so this covers both cases.
    EXPECT_TRUE(responder.requests.isEmpty());
}

// Card data never leave in clear: plain http to another machine is refused before any lookup (the
// names under .invalid never resolve, so a refusal that came late would read differently).
TEST_F(PamCardBinding, PlainHttpToAnotherMachineIsRefusedBeforeAnythingIsSent)
{
    struct Caso {
        const char* nome;
        // Passed as the first argument of CreateWSTransacional; true makes it fetch the service
        // description before calling.
        bool descricao;
        const char* endereco;
    };
    // The empty address falls back to the host setting changed below; the other rows bring their
    // own. The ftp row uses a loopback address, which shows that the exemption for this machine
    // covers plain http and not other schemes.
    const Caso casos[] = {
        {"the endpoint setting", false, ""},
        {"an endpoint given", false, "http://pamcard.invalid/sistemapamcard/services/WSTransacional"},
        {"another scheme", false, "ftp://127.0.0.1/sistemapamcard/services/WSTransacional"},
        {"the service description", true, "http://pamcard.invalid/sistemapamcard/services/WSTransacional-wsdl.xml?WSDL"},
    };
    qputenv("TAVRO_PAMCARD_HOST", "http://pamcard.invalid:8080/");
    tavro::forgetSettingsForTests();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto r = NovoRequest(QStringLiteral("FindCard"), {{"viagem.cartao.numero", "6036000099998888"}});
        try {
            CreateWSTransacional(c.descricao, QString::fromLatin1(c.endereco))->execute(*r);
            ADD_FAILURE() << "sent";
        } catch (const ESoapError& e) {
            EXPECT_EQ(e.Message(), "O serviço WSTransacional exige https para enviar credenciais.");
        }
    }
    EXPECT_TRUE(responder.requests.isEmpty());
    // This machine by name over plain http is served.
    responder.Enqueue(ScriptedReply::Xml(Resposta({{"mensagem.codigo", "0"}})));
    auto r = NovoRequest(QStringLiteral("FindCard"), {});
    // The host setting still names the refused machine, so this call succeeds only because the
    // given address takes precedence.
    CreateWSTransacional(false, QStringLiteral("http://localhost:%1/ws").arg(responder.Port()))->execute(*r);
    EXPECT_EQ(responder.requests.size(), 1);
}

TEST_F(PamCardBinding, TheServiceDescriptionGivesTheEndpoint)
{
    const QByteArray wsdl =
        "<definitions xmlns=\"http://schemas.xmlsoap.org/wsdl/\" xmlns:soap=\"http://schemas.xmlsoap.org/wsdl/soap/\">"
        "<service name=\"WSTransacional\"><port name=\"WSTransacional\"><soap:address location=\"" +
        responder.BaseUrl().toUtf8() + "/porta\"/></port></service></definitions>";
    // Replies are queued in the order of the requests: the description for the GET, then the
    // answer for the POST. The described address ends in /porta, unlike the default path, so the
    // second target proves where it came from.
    responder.Enqueue(ScriptedReply::Xml(wsdl));
    responder.Enqueue(ScriptedReply::Xml(Resposta({{"mensagem.codigo", "0"}})));
    auto r = NovoRequest(QStringLiteral("FindCard"), {});
    CreateWSTransacional(true)->execute(*r);
    ASSERT_EQ(responder.requests.size(), 2);
    EXPECT_EQ(responder.requests[0].method, "GET");
    EXPECT_EQ(responder.requests[0].target, "/sistemapamcard/services/WSTransacional-wsdl.xml?WSDL");
    EXPECT_EQ(responder.requests[1].target, "/porta");
}

// Needs no fixture, as it reads declarations and sends nothing. Member 1 is unbounded with the
// item name fields, which is why each pair appears as its own fields element directly under arg0.
TEST(PamCardRegistry, TheTypesAndTheInterfaceDeclaration)
{
    const InterfaceInfo& d = WSTransacionalDecl();
    EXPECT_EQ(d.name, QStringLiteral("WSTransacional"));
    ASSERT_EQ(d.methods.size(), 1u);
    EXPECT_EQ(d.methods[0].name, QStringLiteral("execute"));
    ASSERT_EQ(d.methods[0].params.size(), 1u);
    EXPECT_EQ(d.methods[0].params[0].name, QStringLiteral("arg0"));
    EXPECT_EQ(requestTOInfo().members[1].itemName, QStringLiteral("fields"));
    EXPECT_TRUE(requestTOInfo().members[1].unbounded());
    EXPECT_EQ(RemClassRegistry().ItemName(requestTOInfo(), 1), QStringLiteral("fields"));
}
