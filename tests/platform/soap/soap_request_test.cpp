// Requests of the registered test binding, compared byte for byte.

#include "platform/soap/envelope.h"
#include "platform/soap/soap_errors.h"
#include "test_binding.h"

#include <QTimeZone>
#include <gtest/gtest.h>
#include <functional>

using namespace tavro::soap;
using namespace soaptest;

namespace {

// Ends inside the open Body element, so a document case appends its wrapper element and kTail. The
// comparison is byte for byte, so the attribute order and the single spaces here are part of what
// is tested.
const QString kHead = QStringLiteral(
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
    "<SOAP-ENV:Body>");
// Has no XML declaration, unlike kHead: the rpc cases share this text but differ in encoding, so
// each one puts its own declaration in front.
const QString kRpcHead = QStringLiteral(
    "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\"><SOAP-ENV:Body "
    "SOAP-ENV:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">");
const QString kTail = QStringLiteral("</SOAP-ENV:Body></SOAP-ENV:Envelope>");

// Builds the six arguments of IDoc.Enviar in the order RegisterAll declares them: item, outro,
// lista, texto, numero, anexo. The optional fill callback changes the first object before it is
// handed back; an empty one leaves every member of the item unset.
std::vector<SoapValue> enviarArgs(std::function<void(TRemotable&)> fill)
{
    std::vector<SoapValue> a(6);
    a[0].object = ItemA().New();
    if (fill)
        fill(*a[0].object);
    a[1].object = ItemB().New();
    // A nil array is written as an element with xsi:nil, which enviarBody expects for lista.
    a[2].nil = true;
    // Empty text and an empty stream differ on the wire: this one becomes an empty texto element,
    // while the empty QByteArray below becomes anexo with xsi:nil.
    a[3] = SoapValue(QString());
    a[4] = SoapValue(7);
    a[5] = SoapValue(QByteArray());
    return a;
}

// Wraps the inner XML of item in the output that the default arguments of enviarArgs give. The
// caller passes item already escaped and with its namespaces, since it is pasted in as it stands.
QString enviarBody(const QString& item, const QString& rest = {})
{
    return kHead + "<Enviar xmlns=\"urn:svc/\"><item>" + item +
           "</item><outro/><lista xsi:nil=\"true\"/><texto/><numero>7</numero><anexo xsi:nil=\"true\"/>" + rest + "</Enviar>" +
           kTail;
}

struct Case {
    const char* name;
    const char* iface;
    const char* method;
    // A callable, so the objects are built only when the loop reaches the case, after RegisterAll
    // has run, and each call gives a fresh set.
    std::function<std::vector<SoapValue>()> args;
    QString expected;  // UTF-8 text, or Latin-1 for ILatin
};

std::vector<Case> cases()
{
    // Nothing is set on the item, yet Fixo appears with 0: it is the one ItemA member registered
    // without IS_OPTN.
    return {
        {"unset members are omitted, an always-sent member written", "IDoc", "Enviar", [] { return enviarArgs({}); },
         enviarBody("<Fixo xmlns=\"urn:tipos/A\">0</Fixo>")},
        {"set empty text and zero are written, set without object is nil", "IDoc", "Enviar",
         [] {
             // The setters run as Nome, Codigo, Sub, Valor, but the expected text has Codigo,
             // Nome, Valor, Sub: elements follow the member order of ItemA, not the order of the
             // calls.
             return enviarArgs([](TRemotable& o) {
                 o.SetString(kNome, QString());
                 o.SetInt(kCodigo, 0);
                 // Setting a null object still marks the member as set, so it is written with
                 // xsi:nil instead of being left out. The same holds for Valor below, although it
                 // is registered without IS_NLBL.
                 o.SetObject(kSub, nullptr);
                 o.SetDecimal(kValor, nullptr);
             });
         },
         enviarBody("<Codigo xmlns=\"urn:tipos/A\">0</Codigo><Nome xmlns=\"urn:tipos/A\"/><Valor xmlns=\"urn:tipos/A\" "
                    "xsi:nil=\"true\"/><Sub xmlns=\"urn:tipos/A\" xsi:nil=\"true\"/><Fixo xmlns=\"urn:tipos/A\">0</Fixo>")},
        {"decimal, dateTime, enumeration with a non-ASCII value, nested object, array by item name", "IDoc", "Enviar",
         [] {
             return enviarArgs([](TRemotable& o) {
                 // The value has 23 significant digits, more than a double can hold, so it comes
                 // out intact only if the decimal travels as text.
                 o.SetDecimal(kValor, std::make_unique<TXSDecimal>("12345678901234567890.125"));
                 // The offset is given in seconds: -3 * 3600 is written as -03:00, and the 250
                 // milliseconds as .250.
                 o.SetDateTime(kQuando, std::make_unique<TXSDateTime>(
                                            QDateTime(QDate(2024, 2, 29), QTime(13, 5, 9, 250), QTimeZone(-3 * 3600))));
                 o.SetScalar(kCor, QStringLiteral("Ação"));
                 // Sub declares urn:tipos/A as its default namespace, so its children Nome and
                 // Fixo inherit it and carry no xmlns of their own. The unset members of the
                 // nested object are left out just as in the outer one.
                 auto sub = ItemA().New();
                 sub->SetString(kNome, "a<b&c");
                 o.SetObject(kSub, std::move(sub));
                 // The items take the element name string and the namespace urn:arrays, under
                 // which ArrayOfString is registered, so each repeats its own xmlns inside Tags.
                 std::vector<SoapValue> tags;
                 tags.emplace_back(QStringLiteral("x"));
                 tags.emplace_back(QStringLiteral("y"));
                 o.SetItems(kTags, std::move(tags));
             });
         },
         enviarBody("<Valor xmlns=\"urn:tipos/A\">12345678901234567890.125</Valor><Quando xmlns=\"urn:tipos/A\">"
                    "2024-02-29T13:05:09.250-03:00</Quando><Cor xmlns=\"urn:tipos/A\">Ação</Cor><Sub xmlns=\"urn:tipos/A\">"
                    "<Nome>a&lt;b&amp;c</Nome><Fixo>0</Fixo></Sub><Tags xmlns=\"urn:tipos/A\"><string xmlns=\"urn:arrays\">x"
                    "</string><string xmlns=\"urn:arrays\">y</string></Tags><Fixo xmlns=\"urn:tipos/A\">0</Fixo>")},
        {"one XML name in two namespaces, an array of objects, a stream", "IDoc", "Enviar",
         [] {
             auto a = enviarArgs({});
             a[1].object->SetString(0, "b");
             // enviarArgs hands the list over as nil; the mark is cleared because this case
             // expects the items themselves.
             a[2].nil = false;
             SoapValue i;
             i.object = ItemA().New();
             i.object->SetInt(kCodigo, 1);
             a[2].items.push_back(std::move(i));
             // The explicit length keeps the count independent of the content. The bytes 01 02 7A
             // 7A encode to AQJ6eg== in base64.
             a[5] = SoapValue(QByteArray("\x01\x02zz", 4));
             return a;
         },
         kHead +
             "<Enviar xmlns=\"urn:svc/\"><item><Fixo xmlns=\"urn:tipos/A\">0</Fixo></item><outro><Outro "
             "xmlns=\"urn:tipos/B\">b</Outro></outro><lista><Item xmlns=\"urn:tipos/A\"><Codigo>1</Codigo>"
             "<Fixo>0</Fixo></Item></lista><texto/><numero>7</numero><anexo>AQJ6eg==</anexo></Enviar>" +
             kTail},
        {"no parameters: an empty wrapper", "IDoc", "BuscarB", [] { return std::vector<SoapValue>{}; },
         kHead + "<BuscarB xmlns=\"urn:svc/\"/>" + kTail},
        {"unqualified elements, items inline under the member name", "IUnq", "execute",
         [] {
             // The xmlns="" on arg0 cancels the default namespace of execute, and the elements
             // below it inherit that. The two items appear as two fields elements directly inside
             // arg0, with no array element around them, because the member is IS_UNBD.
             std::vector<SoapValue> a(1);
             a[0].object = RequestTO().New();
             a[0].object->SetString(0, "FindCard");
             std::vector<SoapValue> items;
             for (const char* k : {"viagem.a", "viagem.b"}) {
                 SoapValue f;
                 f.object = FieldTO().New();
                 f.object->SetString(0, k);
                 f.object->SetString(1, "1");
                 items.push_back(std::move(f));
             }
             a[0].object->SetItems(1, std::move(items));
             return a;
         },
         kHead +
             "<execute xmlns=\"urn:pam\"><arg0 xmlns=\"\"><context>FindCard</context><fields><key>viagem.a</key>"
             "<value>1</value></fields><fields><key>viagem.b</key><value>1</value></fields></arg0></execute>" +
             kTail},
        {"rpc: types, in-out sent, out not sent", "IRpc", "Consulta",
         [] {
             // The fourth value stays default: erros is an Out parameter and has no element in the
             // request. dono is a Variant, so its xsi:type comes from the value held, here
             // xsd:double for 2.5.
             std::vector<SoapValue> a(4);
             a[0] = SoapValue(QStringLiteral("h"));
             a[1] = SoapValue(30);
             a[2] = SoapValue(2.5);
             return a;
         },
         "<?xml version=\"1.0\" encoding=\"utf-8\"?>" + kRpcHead +
             "<NS1:Consulta xmlns:NS1=\"urn:rpc\"><pHash xsi:type=\"xsd:string\">h</pHash><limite "
             "xsi:type=\"xsd:int\">30</limite><dono xsi:type=\"xsd:double\">2.5</dono></NS1:Consulta>" +
             kTail},
        {"rpc: a record typed by its namespace", "IRpc", "Executar",
         [] {
             std::vector<SoapValue> a(2);
             a[0] = SoapValue(QStringLiteral("n"));
             // Only codigo is set, yet nome is expected as an empty typed element, since the
             // members of Registro have no IS_OPTN. The record's type lies in urn:tipos/R, so its
             // element declares the prefix NS2 for it.
             a[1].object = Registro().New();
             a[1].object->SetString(0, "1");
             return a;
         },
         "<?xml version=\"1.0\" encoding=\"utf-8\"?>" + kRpcHead +
             "<NS1:Executar xmlns:NS1=\"urn:rpc\"><nome xsi:type=\"xsd:string\">n</nome><registro "
             "xmlns:NS2=\"urn:tipos/R\" xsi:type=\"NS2:Registro\"><codigo xsi:type=\"xsd:string\">1</codigo><nome "
             "xsi:type=\"xsd:string\"/></registro></NS1:Executar>" +
             kTail},
        {"ISO-8859-1: Latin-1 kept, other characters as references", "ILatin", "Executar",
         [] {
             std::vector<SoapValue> a(2);
             // ã exists in ISO-8859-1 and stays one byte. The euro sign becomes &#8364;, and
             // U+1F600, two UTF-16 units in the QString, must become the single reference
             // &#128512;.
             a[0] = SoapValue(QStringLiteral("São €") + QString::fromUcs4(U"\U0001F600", 1));
             a[1].object = Registro().New();
             a[1].object->SetString(0, "1");
             a[1].object->SetString(1, "x");
             return a;
         },
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + QString(kRpcHead).replace("urn:rpc", "urn:latin") +
             "<NS1:Executar xmlns:NS1=\"urn:latin\"><nome xsi:type=\"xsd:string\">São &#8364;&#128512;</nome><registro "
             "xmlns:NS2=\"urn:tipos/R\" xsi:type=\"NS2:Registro\"><codigo xsi:type=\"xsd:string\">1</codigo><nome "
             "xsi:type=\"xsd:string\">x</nome></registro></NS1:Executar>" +
             kTail},
    };
}

}  // namespace

TEST(SoapRequest, BytesOfEachCase)
{
    // Each test calls this itself, so that it can run alone or in any order; repeated calls return
    // at once.
    RegisterAll();
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        const OperacaoChamada m = InvRegistry().Method(c.iface, c.method);
        const QByteArray got = WriteRequest(m, c.args());
        const bool latin = QByteArray(c.iface) == "ILatin";
        // toLatin1 cannot represent characters outside Latin-1, which is why the expected text of
        // that case already spells them as numeric references.
        const QByteArray want = latin ? c.expected.toLatin1() : c.expected.toUtf8();
        EXPECT_EQ(got.toStdString(), want.toStdString());
    }
}

TEST(SoapRequest, RegistrationsAndActions)
{
    RegisterAll();
    struct Row {
        const char* iface;
        const char* method;
        const char* action;
        const char* ns;
        bool document;
    };
    for (const Row& r :
         {Row{"IDoc", "Enviar", "urn:svc/IDoc/Enviar", "urn:svc/", true},
          Row{"idoc", "LISTAR", "urn:svc/IDoc/Listar", "urn:svc/", true}, Row{"IUnq", "execute", "", "urn:pam", true},
          Row{"IRpc", "Consulta", "urn:rpc#Consulta", "urn:rpc", false}}) {
        // The second row looks up idoc and LISTAR but expects IDoc/Listar in the action: the
        // lookup ignores case and the result keeps the registered spelling.
        SCOPED_TRACE(r.method);
        const OperacaoChamada m = InvRegistry().Method(r.iface, r.method);
        EXPECT_EQ(m.soapAction, r.action);
        EXPECT_EQ(m.ns, r.ns);  // the repeated registration of IDoc changed nothing
        EXPECT_EQ(m.document, r.document);
    }
    const OperacaoChamada m = InvRegistry().Method("IDoc", "Enviar");
    EXPECT_EQ(m.returnName, "EnviarResult");
    // The namespace and flags of the result come from the parameter entry registered under the
    // name EnviarResult, not from the flags given to RegisterMethodInfo, which also include
    // IS_OPTN.
    EXPECT_EQ(m.result->ns, "urn:ret");
    EXPECT_EQ(m.result->flags, IS_NLBL);
    EXPECT_EQ(m.params[2].itemName, "Item");
    EXPECT_THROW(InvRegistry().Method("IDoc", "Nada"), ESoapError);
    EXPECT_THROW(InvRegistry().Method("INada", "Enviar"), ESoapError);
    // Both types have the XML name Item, so only the namespace tells them apart. The addresses are
    // compared, which works because each descriptor function returns one static object.
    EXPECT_EQ(RemClassRegistry().Find("Item", "urn:tipos/B"), &ItemB());
    EXPECT_EQ(RemClassRegistry().Find("Item", "urn:tipos/A"), &ItemA());
}

TEST(SoapRequest, SpecifiedMarkAndBadDecimal)
{
    RegisterAll();
    auto o = ItemA().New();
    // Specified tells an unset member from one set to zero, the difference that decides whether an
    // optional member is written.
    EXPECT_FALSE(o->Specified(kCodigo));
    o->SetInt(kCodigo, 0);
    EXPECT_TRUE(o->Specified(kCodigo));
    // A decimal comma and an exponent are refused at construction. Accepted text keeps its
    // trailing zero, as -0.50 shows.
    EXPECT_THROW(TXSDecimal("1,5"), ESoapError);
    EXPECT_THROW(TXSDecimal("1e5"), ESoapError);
    EXPECT_EQ(TXSDecimal("-0.50").AsString(), "-0.50");
}
