// Calls over HTTP against the scripted responder: replies read into the declared types, hostile
// replies as clear errors, secrets kept out of every text.

#include "platform/soap/rio.h"
#include "platform/soap/soap_errors.h"
#include "support/http_responder.h"
#include "test_binding.h"

#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>
#include <functional>
#include <mutex>

using namespace tavro::soap;
using namespace tavro::test;
using namespace soaptest;

namespace {

QByteArray envelope(const QByteArray& inner)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
           "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
           "xmlns:enc=\"http://schemas.xmlsoap.org/soap/encoding/\"><soap:Body>" + inner + "</soap:Body></soap:Envelope>";
}

THTTPRIO rioFor(const HttpResponder& r)
{
    THTTPRIO rio;
    rio.URL = r.BaseUrl() + "/svc";
    rio.Options.connectTimeoutMs = 2000;
    rio.Options.receiveTimeoutMs = 500;
    rio.Options.replyLimit = 64 * 1024;
    return rio;
}

class SoapCall : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterAll();
        ASSERT_TRUE(responder.Listen());
    }
    HttpResponder responder;
};

}  // namespace

TEST_F(SoapCall, DocumentReplyIntoTheDeclaredType)
{
    responder.Enqueue(ScriptedReply::Xml(envelope(
        "<BuscarBResponse xmlns=\"urn:svc/\"><BuscarBResult><Status>true</Status><Objeto><Outro xmlns=\"urn:tipos/B\">"
        "v</Outro><Codigo>9</Codigo></Objeto><Desconhecido><x/></Desconhecido></BuscarBResult></BuscarBResponse>")));
    THTTPRIO rio = rioFor(responder);
    CallResult r = rio.Invoke("IDoc", "BuscarB", {});
    ASSERT_TRUE(r.result.object);
    TRemotable* ret = r.result.object.get();
    EXPECT_EQ(&ret->Type(), &RetornoB());
    EXPECT_TRUE(ret->GetBool(2));
    EXPECT_FALSE(ret->Specified(0));
    TRemotable* obj = ret->GetObject(1);
    ASSERT_TRUE(obj);
    EXPECT_EQ(&obj->Type(), &ItemB());  // declared type, not the first "Item" registered
    EXPECT_EQ(obj->GetString(0), "v");

    ASSERT_EQ(responder.requests.size(), 1);
    const RecordedRequest& q = responder.requests[0];
    EXPECT_EQ(q.method, "POST");
    EXPECT_EQ(q.target, "/svc");
    EXPECT_EQ(q.headers.value("soapaction"), "\"urn:svc/IDoc/BuscarB\"");
    EXPECT_EQ(q.headers.value("content-type"), "text/xml; charset=utf-8");
}

TEST_F(SoapCall, AbsentObjectAndEmptyArray)
{
    responder.Enqueue(ScriptedReply::Xml(envelope(
        "<ListarResponse xmlns=\"urn:svc/\"><ListarResult><Status>false</Status></ListarResult></ListarResponse>")));
    responder.Enqueue(ScriptedReply::Xml(envelope(
        "<ListarResponse xmlns=\"urn:svc/\"><ListarResult><Objeto/></ListarResult></ListarResponse>")));
    responder.Enqueue(ScriptedReply::Xml(envelope(
        "<ListarResponse xmlns=\"urn:svc/\"><ListarResult><Objeto><Item><Codigo>1</Codigo><Valor>0.10</Valor>"
        "<Quando>2024-01-02T03:04:05-03:00</Quando><Cor>Ação</Cor><Sub><Nome>n</Nome></Sub></Item><Item><Codigo>2</Codigo>"
        "</Item></Objeto></ListarResult></ListarResponse>")));
    THTTPRIO rio = rioFor(responder);
    CallResult a = rio.Invoke("IDoc", "Listar", {});
    EXPECT_FALSE(a.result.object->Specified(1));
    CallResult b = rio.Invoke("IDoc", "Listar", {});
    EXPECT_TRUE(b.result.object->Specified(1));
    EXPECT_TRUE(b.result.object->Slot(1).items.empty());
    CallResult c = rio.Invoke("IDoc", "Listar", {});
    const auto& items = c.result.object->Slot(1).items;
    ASSERT_EQ(items.size(), 2u);
    const TRemotable& i0 = *items[0].object;
    EXPECT_EQ(i0.GetInt(kCodigo), 1);
    EXPECT_EQ(i0.GetDecimal(kValor)->AsString(), "0.10");
    EXPECT_EQ(i0.GetDateTime(kQuando)->AsDateTime().toUTC(), QDateTime(QDate(2024, 1, 2), QTime(6, 4, 5), Qt::UTC));
    EXPECT_EQ(i0.GetString(kCor), QStringLiteral("Ação"));
    EXPECT_EQ(i0.GetObject(kSub)->GetString(kNome), "n");
    EXPECT_EQ(items[1].object->GetInt(kCodigo), 2);
}

TEST_F(SoapCall, RpcMultiRefAndOutParameters)
{
    responder.Enqueue(ScriptedReply::Xml(envelope(
        "<NS1:ConsultaResponse xmlns:NS1=\"urn:rpc\" enc:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">"
        "<return href=\"#1\"/><dono xsi:type=\"xsd:int\">5</dono><erros xsi:type=\"xsd:int\">3</erros></NS1:ConsultaResponse>"
        "<enc:Array id=\"1\" enc:arrayType=\"NS2:Registro[2]\"><item href=\"#2\"/><item href=\"#3\"/></enc:Array>"
        "<NS2:Registro id=\"2\" xmlns:NS2=\"urn:tipos/R\"><codigo>1</codigo><nome>um</nome></NS2:Registro>"
        "<NS2:Registro id=\"3\" xmlns:NS2=\"urn:tipos/R\"><codigo>2</codigo><nome>dois</nome></NS2:Registro>")));
    THTTPRIO rio = rioFor(responder);
    std::vector<SoapValue> args(4);
    args[0] = SoapValue(QStringLiteral("h"));
    args[1] = SoapValue(1);
    args[2] = SoapValue(QStringLiteral("x"));
    CallResult r = rio.Invoke("IRpc", "Consulta", std::move(args));
    ASSERT_EQ(r.result.items.size(), 2u);
    EXPECT_EQ(r.result.items[1].object->GetString(1), "dois");
    EXPECT_EQ(r.outs[2].scalar, QVariant(5));
    EXPECT_EQ(r.outs[3].scalar, QVariant(3));
}

namespace {

struct Hostile {
    const char* name;
    std::function<void(HttpResponder&)> script;
    const char* reason;  // part of the error text
    int status;          // ESoapHttpError's status, 0 for other errors, -1 for a fault
};

QByteArray cycle()
{
    return envelope("<NS1:ConsultaResponse xmlns:NS1=\"urn:rpc\"><return href=\"#1\"/></NS1:ConsultaResponse>"
                    "<a id=\"1\"><item href=\"#2\"/></a><b id=\"2\"><codigo href=\"#1\"/></b>");
}

std::vector<Hostile> hostile()
{
    auto xml = [](QByteArray body, int status = 200) {
        return [=](HttpResponder& r) { r.Enqueue(ScriptedReply::Xml(body, status)); };
    };
    return {
        {"malformed XML", xml(envelope("<ConsultaResponse><return>") ), "XML inválido", 0},
        {"not an envelope", xml("<html><body>oi</body></html>"), "não é um envelope SOAP", 0},
        {"fault with detail", xml(envelope("<soap:Fault><faultcode>soap:Server</faultcode><faultstring>Quebrou</faultstring>"
                                           "<detail><motivo>disco</motivo></detail></soap:Fault>"), 500),
         "falha \"Quebrou\"", -1},
        {"500 without fault", xml(envelope("<x/>"), 500), "HTTP 500 sem falha SOAP", 500},
        {"404", [](HttpResponder& r) { r.Enqueue(ScriptedReply{404, "Not Found", {{"Content-Type", "text/plain"}}, "nada"}); },
         "HTTP 404", 404},
        {"text/html", [](HttpResponder& r) { r.Enqueue(ScriptedReply{200, "OK", {{"Content-Type", "text/html"}}, "<p>x</p>"}); },
         "não é XML", 0},
        {"DTD with entity expansion",
         xml("<?xml version=\"1.0\"?><!DOCTYPE e [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;\">]>"
             "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>&b;</soap:Body></soap:Envelope>"),
         "DTD recusada", 0},
        {"oversized by length", xml(QByteArray(70 * 1024, ' ') + envelope("")), "maior que o limite", 0},
        {"endless body", [](HttpResponder& r) { ScriptedReply s = ScriptedReply::Xml({}); s.endless = true; r.Enqueue(s); },
         "maior que o limite", 0},
        {"closed mid-body", [](HttpResponder& r) { ScriptedReply s = ScriptedReply::Xml(envelope("<a/>")); s.closeMidBody = true; r.Enqueue(s); },
         "encerrada", 0},
        {"silence past the time-out", [](HttpResponder& r) { ScriptedReply s; s.silence = true; r.Enqueue(s); },
         "tempo de resposta esgotado", 0},
        {"redirect", [](HttpResponder& r) { r.Enqueue(ScriptedReply{302, "Found", {{"Location", "http://127.0.0.1:1/x"}}, {}}); },
         "redirecionamento recusado", 302},
        {"missing result", xml(envelope("<NS1:ConsultaResponse xmlns:NS1=\"urn:rpc\"/>")), "sem o resultado", 0},
        {"cyclic references", xml(cycle()), "circular", 0},
        {"bad number", xml(envelope("<NS1:ConsultaResponse xmlns:NS1=\"urn:rpc\"><return><item><codigo>1</codigo></item>"
                                    "</return><erros>muitos</erros></NS1:ConsultaResponse>")),
         "valor inválido", 0},
    };
}

}  // namespace

TEST_F(SoapCall, HostileRepliesAreClearErrors)
{
    for (const Hostile& h : hostile()) {
        SCOPED_TRACE(h.name);
        h.script(responder);
        THTTPRIO rio = rioFor(responder);
        std::vector<SoapValue> args(4);
        args[0] = SoapValue(QStringLiteral("h"));
        bool returned = false;
        try {
            rio.Invoke("IRpc", "Consulta", std::move(args));
            returned = true;
        } catch (const ESoapFault& e) {
            EXPECT_EQ(h.status, -1);
            EXPECT_EQ(e.FaultCode, "soap:Server");
            EXPECT_EQ(e.FaultDetail, "disco");
            EXPECT_TRUE(e.Message().contains(h.reason)) << e.Message().toStdString();
        } catch (const ESoapHttpError& e) {
            EXPECT_EQ(e.StatusCode, h.status);
            EXPECT_TRUE(e.Message().contains(h.reason)) << e.Message().toStdString();
        } catch (const ESoapError& e) {
            EXPECT_EQ(h.status, 0) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(h.reason)) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains("Consulta em 127.0.0.1:")) << e.Message().toStdString();
        }
        EXPECT_FALSE(returned);
    }
}

TEST_F(SoapCall, RefusedConnectionAndBadHeader)
{
    quint16 port = 0;
    {
        HttpResponder closed;
        ASSERT_TRUE(closed.Listen());
        port = closed.Port();
    }
    THTTPRIO rio = rioFor(responder);
    rio.URL = QStringLiteral("http://127.0.0.1:%1/svc").arg(port);
    try {
        rio.Invoke("IDoc", "BuscarB", {});
        FAIL() << "no error";
    } catch (const ESoapError& e) {
        EXPECT_TRUE(e.Message().contains("conexão recusada")) << e.Message().toStdString();
    }
    THTTPRIO bad = rioFor(responder);
    bad.Headers.append(qMakePair(QByteArray("X-A"), QByteArray("a\r\nX-B: b")));
    EXPECT_THROW(bad.Invoke("IDoc", "BuscarB", {}), ESoapError);
    EXPECT_TRUE(responder.requests.isEmpty());
}

TEST(SoapTls, SelfSignedCertificateIsRefused)
{
    RegisterAll();
    QTemporaryDir dir;
    QString cert, key;
    ASSERT_TRUE(MakeSelfSignedCertificate(dir.path(), &cert, &key));
    HttpResponder tls;
    ASSERT_TRUE(tls.ListenTls(cert, key));
    tls.Enqueue(ScriptedReply::Xml(envelope("<BuscarBResponse xmlns=\"urn:svc/\"><BuscarBResult/></BuscarBResponse>")));
    THTTPRIO rio = rioFor(tls);
    ASSERT_TRUE(rio.URL.startsWith("https://"));
    try {
        rio.Invoke("IDoc", "BuscarB", {});
        FAIL() << "no error";
    } catch (const ESoapError& e) {
        EXPECT_TRUE(e.Message().contains("certificado do servidor recusado") || e.Message().contains("TLS"))
            << e.Message().toStdString();
    }
    EXPECT_TRUE(tls.requests.isEmpty());
}

TEST(SoapWsdl, OnlyTheNamedPortsAddress)
{
    RegisterAll();
    HttpResponder r;
    ASSERT_TRUE(r.Listen());
    const QByteArray wsdl =
        "<definitions xmlns=\"http://schemas.xmlsoap.org/wsdl/\" xmlns:soap=\"http://schemas.xmlsoap.org/wsdl/soap/\">"
        "<service name=\"Outro\"><port name=\"P\"><soap:address location=\"http://127.0.0.1:1/errado\"/></port></service>"
        "<service name=\"S\"><port name=\"Q\"><soap:address location=\"http://127.0.0.1:1/errado2\"/></port>"
        "<port name=\"P\"><soap:address location=\"" + r.BaseUrl().toUtf8() + "/certo\"/></port></service></definitions>";
    r.Enqueue(ScriptedReply::Xml(wsdl));
    r.Enqueue(ScriptedReply::Xml(envelope("<BuscarBResponse xmlns=\"urn:svc/\"><BuscarBResult/></BuscarBResponse>")));
    THTTPRIO rio = rioFor(r);
    rio.URL.clear();
    rio.WSDLLocation = r.BaseUrl() + "/wsdl";
    rio.Service = "S";
    rio.Port = "P";
    rio.Invoke("IDoc", "BuscarB", {});
    ASSERT_EQ(r.requests.size(), 2);
    EXPECT_EQ(r.requests[0].method, "GET");
    EXPECT_EQ(r.requests[1].target, "/certo");
}

namespace {
std::mutex g_logMutex;
QStringList g_log;
void capture(QtMsgType, const QMessageLogContext&, const QString& msg)
{
    std::lock_guard lock(g_logMutex);
    g_log << msg;
}
}  // namespace

TEST_F(SoapCall, SecretsStayOutOfLogsAndErrors)
{
    const QString hash = QStringLiteral("HASH-SECRETO-123");
    const QString password = QStringLiteral("senha-secreta-456");
    g_log.clear();
    QtMessageHandler old = qInstallMessageHandler(capture);
    QStringList errors;
    // A fault that echoes the secret, a time-out, and a success.
    responder.Enqueue(ScriptedReply::Xml(envelope("<soap:Fault><faultcode>c</faultcode><faultstring>hash " + hash.toUtf8() +
                                                  " invalido</faultstring><detail>" + password.toUtf8() + "</detail></soap:Fault>"),
                                         500));
    ScriptedReply silent;
    silent.silence = true;
    responder.Enqueue(silent);
    responder.Enqueue(ScriptedReply::Xml(envelope("<BuscarBResponse xmlns=\"urn:svc/\"><BuscarBResult/></BuscarBResponse>")));
    for (int i = 0; i < 3; ++i) {
        THTTPRIO rio = rioFor(responder);
        rio.Secrets << hash;
        rio.UserName = "u";
        rio.Password = password;
        std::vector<SoapValue> args(4);
        args[0] = SoapValue(hash);
        try {
            if (i < 2)
                rio.Invoke("IRpc", "Consulta", std::move(args));
            else
                rio.Invoke("IDoc", "BuscarB", {});
        } catch (const ESoapFault& e) {
            errors << e.Message() << e.FaultString << e.FaultDetail;
        } catch (const Exception& e) {
            errors << e.Message() << QString::fromUtf8(e.what());
        }
    }
    qInstallMessageHandler(old);
    EXPECT_EQ(errors.size(), 5);
    for (const QString& text : errors + g_log) {
        EXPECT_FALSE(text.contains(hash)) << text.toStdString();
        EXPECT_FALSE(text.contains(password)) << text.toStdString();
    }
    ASSERT_EQ(responder.requests.size(), 3);
    EXPECT_EQ(responder.requests[0].headers.value("authorization"), "Basic " + QByteArray("u:" + password.toUtf8()).toBase64());
}
