// Calls over HTTP against the scripted responder: replies read into the declared types, hostile
// replies as clear errors, secrets kept out of every text.

#include "platform/soap/rio.h"
#include "platform/soap/soap_errors.h"
#include "support/fuso_local.h"
#include "support/http_responder.h"
#include "test_binding.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QUrl>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <functional>
#include <mutex>

using namespace tavro::soap;
using namespace tavro::test;
using namespace soaptest;

// Present when the program runs with AddressSanitizer, whose shadow memory and quarantine change the
// memory peak: the peak is not measured then.
extern "C" void __asan_init() __attribute__((weak));

namespace {

// A weak symbol that nothing defines has a null address, so this comparison finds out at run time
// whether the sanitizer's runtime is in the program.
const bool kPeakMeasured = &__asan_init == nullptr;

// Wraps the inner markup in a SOAP envelope with the prefixes soap, xsi, xsd and enc bound; other
// prefixes, such as NS1, must be declared by the inner markup itself. The XML declaration at the
// front is exactly 38 bytes long and many cases cut it off with mid(38), so a change to its text
// means changing that number everywhere.
QByteArray envelope(const QByteArray& inner)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
           "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
           "xmlns:enc=\"http://schemas.xmlsoap.org/soap/encoding/\"><soap:Body>" +
           inner + "</soap:Body></soap:Envelope>";
}

// Gives a client with limits small enough for the cases to reach quickly. The expected texts
// depend on them: 500 ms appears in the time-out messages, and the body of 70 KiB counts as
// oversized only because the limit here is 64 KiB. The whole-call time-out is left at its default,
// so a case about that clock sets its own.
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
        // Runs before each test of the fixture, and some plain tests below call it too, so it has
        // to bear repetition within one process.
        RegisterAll();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // listening responder.
        ASSERT_TRUE(responder.Listen());
    }
    // One per test, so queued replies and recorded requests do not carry over from one test to the
    // next.
    HttpResponder responder;
};

}  // namespace

TEST_F(SoapCall, DocumentReplyIntoTheDeclaredType)
{
    // The reply puts Status before Objeto and adds Desconhecido, an element that nothing below
    // reads: members are matched by name and not by position, and the unknown one is passed over.
    // Slots are addressed by index: 2 is Status, 1 is Objeto, and 0, which the reply leaves out,
    // must stay unspecified.
    responder.Enqueue(ScriptedReply::Xml(
        envelope("<BuscarBResponse xmlns=\"urn:svc/\"><BuscarBResult><Status>true</Status><Objeto><Outro xmlns=\"urn:tipos/B\">"
                 "v</Outro><Codigo>9</Codigo></Objeto><Desconhecido><x/></Desconhecido></BuscarBResult></BuscarBResponse>")));
    THTTPRIO rio = rioFor(responder);
    CallResult r = rio.Invoke("IDoc", "BuscarB", {});
    ASSERT_TRUE(r.result.object);
    // Borrowed from r, which owns the object tree and must outlive both ret and obj.
    TRemotable* ret = r.result.object.get();
    // Types are compared by address: the test asks for the very same type description, not for one
    // with an equal name.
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
    // The quotes are part of the SOAPAction value as it is sent. The recorded headers are looked
    // up by lower-case names.
    EXPECT_EQ(q.headers.value("soapaction"), "\"urn:svc/IDoc/BuscarB\"");
    EXPECT_EQ(q.headers.value("content-type"), "text/xml; charset=utf-8");
}

// Three replies wait in the queue and the calls a, b and c take them in that order. They separate
// three states of one member: absent, so not specified; present but empty, so specified with no
// items; and present with two items.
TEST_F(SoapCall, AbsentObjectAndEmptyArray)
{
    responder.Enqueue(ScriptedReply::Xml(
        envelope("<ListarResponse xmlns=\"urn:svc/\"><ListarResult><Status>false</Status></ListarResult></ListarResponse>")));
    responder.Enqueue(ScriptedReply::Xml(
        envelope("<ListarResponse xmlns=\"urn:svc/\"><ListarResult><Objeto/></ListarResult></ListarResponse>")));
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
    // Fatal, because the items are indexed right after it and a shorter list would be read past
    // its end.
    ASSERT_EQ(items.size(), 2u);
    const TRemotable& i0 = *items[0].object;
    EXPECT_EQ(i0.GetInt(kCodigo), 1);
    // Compared as text because the decimal has to keep its trailing zero, which a double would
    // lose.
    EXPECT_EQ(i0.GetDecimal(kValor)->AsString(), "0.10");
    // 03:04:05 at offset -03:00 is 06:04:05 in UTC.
    EXPECT_EQ(i0.GetDateTime(kQuando)->AsDateTime().toUTC(), QDateTime(QDate(2024, 1, 2), QTime(6, 4, 5), Qt::UTC));
    EXPECT_EQ(i0.GetString(kCor), QStringLiteral("Ação"));
    EXPECT_EQ(i0.GetObject(kSub)->GetString(kNome), "n");
    EXPECT_EQ(items[1].object->GetInt(kCodigo), 2);
}

TEST_F(SoapCall, RpcMultiRefAndOutParameters)
{
    // The result is not inside the wrapper: return points to #1, the array, whose items point to
    // #2 and #3, the two records, and all three are siblings of the wrapper in the body. Following
    // the references must give two items in the array's order, so the nome of the second one is
    // "dois".
    responder.Enqueue(ScriptedReply::Xml(envelope(
        "<NS1:ConsultaResponse xmlns:NS1=\"urn:rpc\" enc:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">"
        "<return href=\"#1\"/><dono xsi:type=\"xsd:int\">5</dono><erros xsi:type=\"xsd:int\">3</erros></NS1:ConsultaResponse>"
        "<enc:Array id=\"1\" enc:arrayType=\"NS2:Registro[2]\"><item href=\"#2\"/><item href=\"#3\"/></enc:Array>"
        "<NS2:Registro id=\"2\" xmlns:NS2=\"urn:tipos/R\"><codigo>1</codigo><nome>um</nome></NS2:Registro>"
        "<NS2:Registro id=\"3\" xmlns:NS2=\"urn:tipos/R\"><codigo>2</codigo><nome>dois</nome></NS2:Registro>")));
    THTTPRIO rio = rioFor(responder);
    // One slot per parameter of Consulta, by position, and outs uses the same positions. Slot 2,
    // dono, goes out as the text "x" and comes back as the int 5, taking its type from the reply's
    // xsi:type. Slot 3, erros, is left unset here and filled from the reply.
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

// A hostile reply must end the call rather than hold it: far above any bound the cases set.
constexpr qint64 kEndsWithinMs = 60000;

// One row of the table that hostile() builds and HostileRepliesAreClearErrors runs. Rows are
// brace-initialised by position, so the order of the fields matters: a new field belongs at the
// end and needs a default, or the existing rows would shift their values into the wrong fields. A
// row with read set is expected to return; a row without it is expected to throw.
struct Hostile {
    std::string name;
    std::function<void(HttpResponder&)> script;
    QString reason;                                  // part of the error text
    int status;                                      // ESoapHttpError's status, 0 for other errors, -1 for a fault
    std::function<void(HttpOptions&)> options = {};  // settings of the case, else rioFor's
    int maxPeakMiB = 0;                              // the process's peak memory grows by at most this (0: not measured)
    bool document = false;                           // IDoc.Listar instead of IRpc.Consulta
    int requestMiB = 0;                              // the request's first argument: this many MiB of text
    // A reply at the edge that is read: what the call returns must pass these checks (no reason then).
    std::function<void(const CallResult&)> read = {};
    // A secret of the call that the reply echoes: the message then ends with the reason, and no piece
    // of it of five characters shows in the message or a fault's fields.
    QString secret = {};
    QString detail = QStringLiteral("disco");  // a fault's detail
    QString user = {};                         // with secret: sent as this user's password (basic authentication)
    // With secret, a word of our own text: the whole message, %1 the responder's host, in place of the
    // check that no piece of the secret shows in it (the server's texts are still checked so).
    QString whole = {};
};

// Whether the text shows five characters or more of the secret in a row.
bool showsPiece(const QString& text, const QString& secret)
{
    // Slides a window of five characters along the secret: one of nine characters has windows
    // starting at 0 to 4. A secret shorter than five has no window and is never reported as shown,
    // so a row with such a secret would check nothing here.
    for (qsizetype i = 0; i + 5 <= secret.size(); ++i)
        if (text.contains(QStringView(secret).sliced(i, 5)))
            return true;
    return false;
}

// Peak resident memory of the process (VmHWM) in KiB; the peak is first reset where the kernel lets.
qint64 peakKiB(bool reset = false)
{
    if (reset) {
        // On Linux, writing 5 to this file sets the peak back to the present resident size. The
        // file is closed at the end of this block, which flushes the buffered byte, so the reset
        // has been written before the status below is read. Where the file cannot be opened, the
        // peak still includes what ran earlier, and growth that stays below that older peak reads
        // as 0.
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (clear.open(QIODevice::WriteOnly))
            clear.write("5");
    }
    QFile status(QStringLiteral("/proc/self/status"));
    // Where this file does not exist both readings are 0, so the growth comes out as 0 and the
    // memory check passes without having measured.
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // The line has the form "VmHWM:   12345 kB": dropping the six characters of the label and the
    // blanks around the rest leaves the number as the first field.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

QByteArray repeated(const QByteArray& piece, qsizetype count)
{
    QByteArray b;
    // Reserved in one go, as the counts run into the millions: 2200000 times the 7 bytes of
    // "<item/>" is 15.4 MB, and 1200000 times the 13 bytes of "<item></item>" is 15.6 MB. Both
    // stay under the 16 MiB limit that their rows set, so it is the number of elements or objects
    // that ends the call and not the length.
    b.reserve(piece.size() * count);
    for (qsizetype i = 0; i < count; ++i)
        b += piece;
    return b;
}

// The wrapper can be named by the caller, so that a case can send another operation's reply. The
// namespace is the literal urn:rpc, and the charset test below finds and replaces that text, so it
// must go on appearing in this spelling.
QByteArray consulta(const QByteArray& items, const char* wrapper = "ConsultaResponse")
{
    return envelope("<NS1:" + QByteArray(wrapper) + " xmlns:NS1=\"urn:rpc\"><return>" + items +
                    "</return></NS1:" + QByteArray(wrapper) + ">");
}

// Twelve levels, each referring four times to the next: 4^12 uses in 2 KB.
QByteArray hrefBomb()
{
    // l1 stands outside the loop because its references sit directly in the array element, while
    // levels 2 to 11 hold theirs in Itens; level 12 is empty and ends the chain. l2 is used 4
    // times, l3 16 times, l4 64 times and so on, while the reply itself stays tiny. A bound on the
    // bytes or on the elements received cannot stop this, so the objects made have to be counted.
    QByteArray refs = "<a id=\"l1\">" + repeated("<Item href=\"#l2\"/>", 4) + "</a>";
    for (int level = 2; level <= 12; ++level)
        refs += "<x id=\"l" + QByteArray::number(level) + "\">" +
                (level < 12 ? "<Itens>" + repeated("<Item href=\"#l" + QByteArray::number(level + 1) + "\"/>", 4) + "</Itens>"
                            : QByteArray()) +
                "</x>";
    return envelope("<ListarResponse xmlns=\"urn:svc/\"><ListarResult><Objeto href=\"#l1\"/></ListarResult></ListarResponse>" +
                    refs);
}

// Header lines or a status line without end, bytes every millisecond.
std::function<void(HttpResponder&)> flood(ScriptedReply::Flood kind, int bytes = 8)
{
    // Captures by value, since the script runs after flood has returned. With the default of 8
    // bytes at a time a clock ends the call; with 16 KiB at a time the size bounds of the headers
    // and of the status line end it, after a few pieces.
    return [=](HttpResponder& r) {
        ScriptedReply s;
        s.flood = kind;
        s.floodBytes = bytes;
        r.Enqueue(s);
    };
}

ScriptedReply endless(bool chunked, int dripMs = 0)
{
    // Starts from an XML reply, so that the Content-Type is acceptable and the endless body is the
    // only thing the client has to object to.
    ScriptedReply s = ScriptedReply::Xml({});
    s.endless = true;
    s.chunked = chunked;
    s.dripMs = dripMs;
    return s;
}

QByteArray cycle()
{
    // return leads to #1, its item to #2, and the codigo in there back to #1. Following references
    // without remembering which ones are still open would never end.
    return envelope(
        "<NS1:ConsultaResponse xmlns:NS1=\"urn:rpc\"><return href=\"#1\"/></NS1:ConsultaResponse>"
        "<a id=\"1\"><item href=\"#2\"/></a><b id=\"2\"><codigo href=\"#1\"/></b>");
}

// A reply whose Content-Type names no charset.
std::function<void(HttpResponder&)> plain(const QByteArray& body)
{
    return [=](HttpResponder& r) {
        ScriptedReply s = ScriptedReply::Xml(body);
        // Replacing the whole header list leaves only a byte-order mark or the XML declaration to
        // name the encoding.
        s.headers = {{"Content-Type", "text/xml"}};
        r.Enqueue(s);
    };
}

QByteArray utf16le(const QByteArray& utf8)
{
    // Writes the byte-order mark first. The text is converted as it stands, its declaration
    // included, so a text that declares utf-8 turns into the contradiction that one row needs, and
    // a text that declares UTF-16 into a consistent reply.
    QStringEncoder encode(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    return encode(QString::fromUtf8(utf8));
}

// An rpc reply whose in-out parameter dono holds the element given.
QByteArray dono(const QByteArray& element)
{
    // The empty return has to be there: a reply with no result element is refused, as the row
    // "missing result" shows, and the case would then not be about dono.
    return envelope("<NS1:ConsultaResponse xmlns:NS1=\"urn:rpc\"><return/>" + element + "</NS1:ConsultaResponse>");
}

// A document reply of one item holding the members given.
QByteArray listarItem(const QByteArray& members)
{
    // The default namespace urn:svc/ reaches down to the members, so the cases write them without
    // a prefix.
    return envelope("<ListarResponse xmlns=\"urn:svc/\"><ListarResult><Objeto><Item>" + members +
                    "</Item></Objeto></ListarResult></ListarResponse>");
}

// A reply whose Content-Type names the charset.
std::function<void(HttpResponder&)> charset(const QByteArray& body, const QByteArray& name)
{
    // The body is sent as given. A caller that wants the header alone to decide must first cut off
    // the declaration with mid(38); one that leaves it in gets both names side by side.
    return [=](HttpResponder& r) {
        ScriptedReply s = ScriptedReply::Xml(body);
        s.headers = {{"Content-Type", "text/xml; charset=" + name}};
        r.Enqueue(s);
    };
}

// Builds the whole table: first the rows written out by hand, then the generated ones for booleans
// and for spaces around doubles, then values and forms, appended at the end. The lambdas in
// between make rows, scripts or checks of one kind. Scripts and checks copy what they need,
// because they run after this function has returned; one that held a reference to a local here
// would read a dead object.
std::vector<Hostile> hostile()
{
    auto xml = [](QByteArray body, int status = 200) {
        return [=](HttpResponder& r) { r.Enqueue(ScriptedReply::Xml(body, status)); };
    };
    // A big body made only when its case runs, so that the table holds none while others run.
    auto big = [](QByteArray (*make)()) { return [=](HttpResponder& r) { r.Enqueue(ScriptedReply::Xml(make())); }; };
    // Time-outs are cut within 0.5 s of the whole-call setting.
    auto call400 = [](HttpOptions& o) { o.callTimeoutMs = 400; };
    // A row of IDoc.Listar.
    auto listar = [&](std::string name, QByteArray body, QString reason) {
        // Status 0 stands for a plain ESoapError, which is how the reader's complaints about a
        // reply arrive.
        Hostile h{std::move(name), xml(std::move(body)), std::move(reason), 0};
        h.document = true;
        return h;
    };
    auto reads = [&](std::string name, std::function<void(HttpResponder&)> script, std::function<void(const CallResult&)> check,
                     bool document = false) {
        // The reason is empty because the call is expected to return. If it throws instead, the
        // runner finds that returned and read disagree and fails the row.
        Hostile h{std::move(name), std::move(script), "", 0};
        h.document = document;
        h.read = std::move(check);
        return h;
    };
    // A row whose reply echoes a secret of the call in one of its forms.
    auto echoes = [&](const char* name, std::function<void(HttpResponder&)> script, QString secret, QString reason, int status,
                      QString detail = QStringLiteral("disco")) {
        // With user left empty, the runner puts the secret into rio.Secrets. The message must then
        // end with the reason, so the reason has to include the *** and whatever text follows it,
        // up to the last character.
        Hostile h{name, std::move(script), reason, status};
        h.secret = std::move(secret);
        h.detail = std::move(detail);
        return h;
    };
    // A row whose reply echoes the password, a word of our own text: the message is checked whole.
    auto keeps = [&](const char* name, std::function<void(HttpResponder&)> script, QString password, QString reason, int status,
                     QString whole, bool document = false) {
        // Here the secret travels as a user's password, and the message is also compared from
        // start to end. Our own sentence keeps the word: with the password "chamar", "Falha ao
        // chamar" stays readable, while the same word in the server's reason phrase becomes ***.
        Hostile h{name, std::move(script), reason, status};
        h.secret = std::move(password);
        h.user = QStringLiteral("operador");
        h.whole = std::move(whole);
        h.document = document;
        return h;
    };
    auto reply = [](int status, QByteArray reason, QByteArray body = {}, QByteArray contentType = "text/xml; charset=utf-8") {
        // Leaves the status, the reason phrase and the Content-Type to the caller, for the rows
        // whose echo sits in one of those and not in the body.
        return [=](HttpResponder& r) { r.Enqueue(ScriptedReply{status, reason, {{"Content-Type", contentType}}, body}); };
    };
    auto fault = [](const QByteArray& string, const QByteArray& detail = "disco") {
        // The default detail is the same text as the default of Hostile::detail, so rows that do
        // not care about the detail need not name it. Changing one of the two means changing the
        // other.
        return envelope("<soap:Fault><faultcode>soap:Server</faultcode><faultstring>" + string + "</faultstring><detail>" +
                        detail + "</detail></soap:Fault>");
    };
    // The first item of a document reply.
    auto firstItem = [](const std::function<void(const TRemotable&)>& check) {
        // ASSERT_EQ returns from this inner lambda only, which must therefore return void. It
        // guards the access to item 0: with an empty list the row fails and the check is skipped.
        return [=](const CallResult& r) {
            ASSERT_EQ(r.result.object->Slot(1).items.size(), 1u);
            check(*r.result.object->Slot(1).items[0].object);
        };
    };
    auto nomeNil = firstItem([](const TRemotable& item) {
        // nil and specified are separate facts: a nil member was sent, so both are true. The
        // Codigo that follows it must still read as 1, which shows that the reader went on
        // correctly after the nil element.
        EXPECT_TRUE(item.Slot(kNome).specified);
        EXPECT_TRUE(item.Slot(kNome).nil);
        EXPECT_EQ(item.Slot(kCodigo).scalar.toInt(), 1);
    });
    auto donoIs = [](QString text, int type) {
        return [=](const CallResult& r) {
            // The stored type is checked beside the text, since the int 7 and the string "7" print
            // alike and only the type shows how xsi:type was understood.
            EXPECT_EQ(r.outs[2].scalar.metaType().id(), type);
            EXPECT_EQ(r.outs[2].scalar.toString().toStdString(), text.toStdString());
        };
    };
    auto quandoIs = [](QDateTime when) {
        return [=](const CallResult& r) {
            ASSERT_EQ(r.result.object->Slot(1).items.size(), 1u);
            const TXSDateTime* got = r.result.object->Slot(1).items[0].object->GetDateTime(kQuando);
            ASSERT_TRUE(got);
            // Compares moments, whatever zone either side is held in: 13:45 at +14:00 equals 23:45
            // UTC of the day before.
            EXPECT_EQ(got->AsDateTime(), when);
        };
    };
    // The date-time the first item read, as the writer writes it back.
    auto quandoWrites = [](QString text) {
        return [=](const CallResult& r) {
            ASSERT_EQ(r.result.object->Slot(1).items.size(), 1u);
            const TXSDateTime* got = r.result.object->Slot(1).items[0].object->GetDateTime(kQuando);
            ASSERT_TRUE(got);
            // Unlike quandoIs this compares the written text, so it also sees whether the zone, or
            // the lack of one, was kept. The expected texts have three fraction digits even where
            // the reply had none.
            EXPECT_EQ(got->NativeToXS().toStdString(), text.toStdString());
        };
    };
    // Headers dripped far inside the receive time-out, to a peer that takes no byte of the request.
    auto unread = [](HttpResponder& r) {
        // A header piece every 50 ms means the client is never without news for 500 ms, so a clock
        // that restarts at each byte received would not end this call. The time spent on sending
        // has to be limited by itself.
        ScriptedReply s;
        s.unread = true;
        s.flood = ScriptedReply::Flood::Headers;
        s.floodMs = 50;
        r.Enqueue(s);
    };
    // The 5 s for the whole call lie well above the 500 ms for sending, so the message tells which
    // of the two clocks ended it.
    Hostile neverRead{"a request the peer never reads, headers dripped", unread, "tempo de envio esgotado (500 ms)", 0,
                      [](HttpOptions& o) { o.callTimeoutMs = 5000; }};
    // Far more than the sockets' buffers usually take in, so that sending really stalls when the
    // peer reads nothing. A small request would be handed over at once and the send time-out would
    // not come into play.
    neverRead.requestMiB = 16;
    // Each row queues exactly one reply and its call must use it up, because the whole table runs
    // over one responder: a reply left in the queue would answer the next row. The reason is a
    // fragment looked for inside the message, and the number after it is the expected status.
    std::vector<Hostile> rows{
        {"malformed XML", xml(envelope("<ConsultaResponse><return>")), "XML inválido", 0},
        {"not an envelope", xml("<html><body>oi</body></html>"), "não é um envelope SOAP", 0},
        {"fault with detail",
         xml(envelope("<soap:Fault><faultcode>soap:Server</faultcode><faultstring>Quebrou</faultstring>"
                      "<detail><motivo>disco</motivo></detail></soap:Fault>"),
             500),
         "falha \"Quebrou\"", -1},
        {"500 without fault", xml(envelope("<x/>"), 500), "HTTP 500 sem falha SOAP", 500},
        {"404",
         [](HttpResponder& r) {
             // The body is text/plain, yet the error has to speak of the 404: the status counts
             // before the type. The row after this one has status 200 and is refused for its type.
             r.Enqueue(ScriptedReply{404, "Not Found", {{"Content-Type", "text/plain"}}, "nada"});
         },
         "HTTP 404", 404},
        {"text/html",
         [](HttpResponder& r) {
             r.Enqueue(ScriptedReply{200, "OK", {{"Content-Type", "text/html"}}, "<p>x</p>"});
         },
         "não é XML", 0},
        {"DTD with entity expansion",
         xml("<?xml version=\"1.0\"?><!DOCTYPE e [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;\">]>"
             "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>&b;</soap:Body></soap:Envelope>"),
         "DTD recusada", 0},
        {"oversized by length", xml(QByteArray(70 * 1024, ' ') + envelope("")), "maior que o limite", 0},
        {"endless body",
         [](HttpResponder& r) {
             // No end ever comes, so the client has to count the bytes as they arrive and stop
             // past its 64 KiB.
             ScriptedReply s = ScriptedReply::Xml({});
             s.endless = true;
             r.Enqueue(s);
         },
         "maior que o limite", 0},
        {"closed mid-body",
         [](HttpResponder& r) {
             ScriptedReply s = ScriptedReply::Xml(envelope("<a/>"));
             s.closeMidBody = true;
             r.Enqueue(s);
         },
         "encerrada", 0},
        {"silence past the time-out",
         [](HttpResponder& r) {
             ScriptedReply s;
             // With no answer at all, the receive time-out of 500 ms from rioFor is what ends the
             // call.
             s.silence = true;
             r.Enqueue(s);
         },
         "tempo de resposta esgotado", 0},
        {"redirect",
         [](HttpResponder& r) {
             // The 302 in the error shows that the redirect was reported and its Location not
             // followed.
             r.Enqueue(ScriptedReply{302, "Found", {{"Location", "http://127.0.0.1:1/x"}}, {}});
         },
         "redirecionamento recusado", 302},
        {"missing result", xml(envelope("<NS1:ConsultaResponse xmlns:NS1=\"urn:rpc\"/>")), "sem o resultado", 0},
        {"cyclic references", xml(cycle()), "circular", 0},
        {"bad number",
         xml(envelope("<NS1:ConsultaResponse xmlns:NS1=\"urn:rpc\"><return><item><codigo>1</codigo></item>"
                      "</return><erros>muitos</erros></NS1:ConsultaResponse>")),
         "valor inválido", 0},
        {"nil array item", xml(consulta("<item><codigo>1</codigo></item><item xsi:nil=\"true\"/>")),
         "valor nulo não permitido no elemento item", 0},
        {"nil member not nillable", xml(consulta("<item><codigo xsi:nil=\"1\"/></item>")),
         "valor nulo não permitido no elemento codigo", 0},
        {"endless chunked body at 16 MiB", [](HttpResponder& r) { r.Enqueue(endless(true)); }, "maior que o limite de 16777216",
         0,
         [](HttpOptions& o) {
             // 16 << 20 is 16777216, the number in the expected text. The memory bound of 64 MiB
             // is four times that: room for the buffer to grow and be copied, but not for a body
             // kept without limit. The receive time-out is raised so that a slow machine does not
             // end the case by the clock.
             o.replyLimit = 16 << 20;
             o.receiveTimeoutMs = 5000;
         },
         64},
        {"chunk announced past the limit",
         [](HttpResponder& r) {
             // The size line announces 0xFFFFFFFF, that is 4294967295 bytes, and no data follows
             // it. The client must therefore refuse on the announced size, without waiting for the
             // bytes or making room for them. Held in a signed 32-bit number the size would be -1
             // and would slip under a simple comparison with the limit.
             ScriptedReply s = ScriptedReply::Xml({});
             s.noLength = true;
             s.headers.append(qMakePair(QByteArray("Transfer-Encoding"), QByteArray("chunked")));
             s.body = "FFFFFFFF\r\n";
             r.Enqueue(s);
         },
         "maior que o limite", 0},
        {"compressed body",
         [](HttpResponder& r) {
             // qCompress writes zlib data behind a length of four bytes, which is not the gzip
             // that the header names. The case does not depend on it, as the expected error is
             // about the coding's name and not about the data.
             ScriptedReply s = ScriptedReply::Xml(qCompress(consulta("")));
             s.headers.append(qMakePair(QByteArray("Content-Encoding"), QByteArray("gzip")));
             r.Enqueue(s);
         },
         "codificação da resposta não suportada (gzip)", 0},
        {"2.2 million empty items in 15 MB", big([] { return consulta(repeated("<item/>", 2200000)); }), "elementos demais", 0,
         [](HttpOptions& o) { o.replyLimit = 16 << 20; }, 256},
        {"1.2 million objects in 15 MB", big([] { return consulta(repeated("<item></item>", 1200000)); }),
         "objetos demais (mais de 200000)", 0, [](HttpOptions& o) { o.replyLimit = 16 << 20; }, 256},
        {"objects past the setting", xml(consulta(repeated("<item><codigo>1</codigo></item>", 50))),
         "objetos demais (mais de 40)", 0, [](HttpOptions& o) { o.objectLimit = 40; }},
        {"references copied out 4^12 times", xml(hrefBomb()), "objetos demais (mais de", 0, {}, 16, true},
        {"reply of another operation", xml(consulta("", "ExecutarResponse")), "resposta de outra operação: ExecutarResponse", 0},
        {"body dripped past the call time-out", [](HttpResponder& r) { r.Enqueue(endless(false, 5)); },
         "tempo da chamada esgotado (400 ms)", 0, call400},
        {"header lines without end", flood(ScriptedReply::Flood::Headers), "tempo da chamada esgotado (400 ms)", 0, call400},
        {"status line without end", flood(ScriptedReply::Flood::StatusLine), "tempo da chamada esgotado (400 ms)", 0, call400},
        {"header flood past 64 KiB", flood(ScriptedReply::Flood::Headers, 16 * 1024),
         "cabeçalhos da resposta maiores que 65536 bytes", 0},
        {"status line past 8 KiB", flood(ScriptedReply::Flood::StatusLine, 16 * 1024),
         "linha da resposta HTTP maior que 8192 bytes", 0},
        {"header lines dripped past the receive time-out", flood(ScriptedReply::Flood::Headers),
         "tempo de resposta esgotado (500 ms) antes do fim dos cabeçalhos", 0},
        {"a member twice",
         xml(envelope("<ListarResponse xmlns=\"urn:svc/\"><ListarResult><Status>true</Status>"
                      "<Status>false</Status></ListarResult></ListarResponse>")),
         "elemento repetido: Status",
         0,
         {},
         0,
         true},
        {"a record member twice in an item", xml(consulta("<item><codigo>1</codigo><nome>a</nome><codigo>2</codigo></item>")),
         "elemento repetido: codigo", 0},
        {"the result twice",
         xml(envelope("<ListarResponse xmlns=\"urn:svc/\"><ListarResult/><ListarResult/></ListarResponse>")),
         "elemento repetido: ListarResult",
         0,
         {},
         0,
         true},
        {"an out parameter twice",
         xml(envelope("<NS1:ConsultaResponse xmlns:NS1=\"urn:rpc\"><return/><erros>1</erros>"
                      "<erros>2</erros></NS1:ConsultaResponse>")),
         "elemento repetido: erros", 0},
        {"markup inside a text member", xml(consulta("<item><nome>abc<x>def</x>ghi</nome></item>")),
         "conteúdo misto no elemento nome", 0},
        {"an element inside an int member",
         xml(envelope("<ListarResponse xmlns=\"urn:svc/\"><ListarResult><CodigoMensagem>"
                      "<b>1</b></CodigoMensagem></ListarResult></ListarResponse>")),
         "conteúdo misto no elemento CodigoMensagem",
         0,
         {},
         0,
         true},
        {"a declaration that contradicts the HTTP charset", charset(consulta(""), "ISO-8859-1"),
         "a declaração XML diz utf-8 e o cabeçalho HTTP diz ISO-8859-1", 0},
        {"a charset nobody knows", charset(consulta("").mid(38), "x-nenhum"), "codificação da resposta desconhecida (x-nenhum)",
         0},
        {"Latin-1 bytes sent as UTF-8", charset(consulta("<item><nome>S\xE3o</nome></item>").mid(38), "utf-8"),
         "conteúdo da resposta inválido em utf-8", 0},
        listar("a second wrapper in the body",
               envelope("<ListarResponse xmlns=\"urn:svc/\"><ListarResult/></ListarResponse><ListarResponse xmlns=\"urn:svc/\">"
                        "<ListarResult><Status>true</Status></ListarResult></ListarResponse>"),
               "segundo elemento no corpo da resposta: ListarResponse"),
        {"an rpc wrapper and another element beside it",
         xml(envelope("<NS1:ConsultaResponse xmlns:NS1=\"urn:rpc\"><return/></NS1:ConsultaResponse><NS1:Aviso "
                      "xmlns:NS1=\"urn:rpc\">x</NS1:Aviso>")),
         "segundo elemento no corpo da resposta: Aviso", 0},
        reads("a typed decimal variant of 29 digits",
              xml(dono("<dono xsi:type=\"xsd:decimal\">12345678901234567890.123456789</dono>")),
              donoIs("12345678901234567890.123456789", QMetaType::fromType<TXSDecimal>().id())),
        reads("a typed decimal variant, negative and padded", xml(dono("<dono xsi:type=\"xsd:decimal\"> -0.10 </dono>")),
              donoIs("-0.10", QMetaType::fromType<TXSDecimal>().id())),
        {"a typed decimal variant with an exponent", xml(dono("<dono xsi:type=\"xsd:decimal\">1e5</dono>")),
         "valor inválido no elemento dono", 0},
        listar("a date-time member with a blank for T", listarItem("<Quando>2024-02-29 13:45:00</Quando>"),
               "valor inválido no elemento Quando"),
        listar("a date-time member without seconds", listarItem("<Quando>2024-02-29T13:45</Quando>"),
               "valor inválido no elemento Quando"),
        listar("a date alone in a date-time member", listarItem("<Quando>2024-02-29</Quando>"),
               "valor inválido no elemento Quando"),
        {"a typed date-time variant with a blank for T", xml(dono("<dono xsi:type=\"xsd:dateTime\">2024-02-29 13:45:00</dono>")),
         "valor inválido no elemento dono", 0},
        reads("a date-time member with a fraction and Z", xml(listarItem("<Quando> 2024-02-29T13:45:00.5Z </Quando>")),
              quandoIs(QDateTime(QDate(2024, 2, 29), QTime(13, 45, 0, 500), Qt::UTC)), true),
        {"a UTF-8 byte-order mark before a Latin-1 declaration",
         plain("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + consulta("").mid(38)),
         "a marca de ordem de bytes diz UTF-8 e a declaração XML diz ISO-8859-1", 0},
        {"a UTF-16 byte-order mark before a UTF-8 declaration", plain(utf16le(consulta(""))),
         "a marca de ordem de bytes diz UTF-16LE e a declaração XML diz utf-8", 0},
        neverRead,
        listar("a nil text item", listarItem("<Tags><string xsi:nil=\"true\"/></Tags>"),
               "valor nulo não permitido no elemento string"),
        reads("a nil item of an inline text array",
              xml(listarItem("<Rotulos>a</Rotulos><Rotulos xsi:nil=\"true\"/><Rotulos>b</Rotulos>")),
              firstItem([](const TRemotable& item) {
                  // Dropping the nil would shift "b" to index 1. The list has to keep three
                  // places, with the middle one marked nil and holding a null value.
                  const std::vector<SoapValue>& rotulos = item.Slot(kRotulos).items;
                  ASSERT_EQ(rotulos.size(), 3u);
                  EXPECT_EQ(rotulos[0].scalar.toString(), "a");
                  EXPECT_TRUE(rotulos[1].nil);
                  EXPECT_TRUE(rotulos[1].scalar.isNull());
                  EXPECT_EQ(rotulos[2].scalar.toString(), "b");
              }),
              true),
        listar("a nil item of an inline record array",
               listarItem("<Filhos><Codigo>1</Codigo></Filhos><Filhos xsi:nil=\"true\"/>"),
               "valor nulo não permitido no elemento Filhos"),
        reads("xsi:nil with blanks", xml(listarItem("<Nome xsi:nil=\" true \"/><Codigo>1</Codigo>")), nomeNil, true),
        reads("xsi:nil as 1 between a tab and a line feed", xml(listarItem("<Nome xsi:nil=\"&#9;1&#10;\"/><Codigo>1</Codigo>")),
              nomeNil, true),
        listar("xsi:nil with blanks where nil is not allowed", listarItem("<Codigo xsi:nil=\" true \"/>"),
               "valor nulo não permitido no elemento Codigo"),
        echoes("a secret percent-encoded in lower case, a blank as '+', in a reason phrase",
               reply(404, "Not Found: /svc?hash=chave%2fsecreta+77&x=1"), "chave/secreta 77",
               "resposta HTTP 404 Not Found: /svc?hash=***&x=1", 404),
        echoes("a secret's UTF-8 bytes percent-encoded in upper case in a fault",
               xml(fault("URL /svc?h=a%C3%A7%C3%A3o%26chave recusada"), 500), "ação&chave",
               "falha \"URL /svc?h=*** recusada\" (soap:Server)", -1),
        echoes("a secret's UTF-8 bytes read as Latin-1 in a reason phrase",
               reply(403, "Forbidden senha-a\xC3\xA7\xC3\xA3o para u"), "senha-ação", "resposta HTTP 403 Forbidden *** para u",
               403),
        echoes("a secret whose Latin-1 reading ends in a no-break space, trimmed off the reason phrase",
               reply(403, "Forbidden segredo-\xC3\xA0"), "segredo-à", "resposta HTTP 403 Forbidden ***", 403),
        echoes("a secret's UTF-8 bytes in a Latin-1 body",
               reply(500, "Internal Server Error", fault("senha-a\xC3\xA7\xC3\xA3o recusada").mid(38),
                     "text/xml; charset=ISO-8859-1"),
               "senha-ação", "falha \"*** recusada\" (soap:Server)", -1),
        echoes("a secret's CR LF and CR read as LF", xml(fault("senha um\r\ndois\rtres recusada"), 500), "um\r\ndois\rtres",
               "falha \"senha *** recusada\" (soap:Server)", -1),
        echoes("a secret's blank at its end trimmed off the fault string", xml(fault("senha s3nha-77 "), 500), "s3nha-77 ",
               "falha \"senha ***\" (soap:Server)", -1),
        echoes("a secret's blank at its start trimmed off the detail",
               xml(fault("negado", "<motivo> s3nha-88</motivo><onde>balcão</onde>"), 500), " s3nha-88",
               "falha \"negado\" (soap:Server)", -1, "*** balcão"),
        echoes("a secret with '<' and '&', as text and percent-encoded", xml(fault("a&lt;b&amp;c-9 e a%3Cb%26c-9"), 500),
               "a<b&c-9", "falha \"*** e ***\" (soap:Server)", -1),
        echoes("a secret across the Content-Type's 60th character",
               reply(200, "OK", "x", "text/plain; q=" + QByteArray(40, 'a') + "s3cr3t-chave"), "s3cr3t-chave",
               "conteúdo da resposta não é XML (text/plain; q=" + QString(40, u'a') + "***)", 0),
        echoes("a secret across an element name's 80th character",
               xml(consulta("", QByteArray("Executar" + QByteArray(62, 'x') + "s3cr3t-chaveResponse"))), "s3cr3t-chave",
               "resposta de outra operação: Executar" + QString(62, u'x') + "***Respons", 0),
        echoes("a secret across a charset's 40th character",
               charset(consulta("").mid(38), "x-" + QByteArray(30, 'c') + "s3cr3t-chave"), "s3cr3t-chave",
               "codificação da resposta desconhecida (x-" + QString(30, u'c') + "***)", 0),
        echoes("a secret across a declaration's 40th character",
               charset("<?xml version=\"1.0\" encoding=\"x-" + QByteArray(30, 'd') + "s3cr3t-chave\"?>" + consulta("").mid(38),
                       "utf-8"),
               "s3cr3t-chave", "a declaração XML diz x-" + QString(30, u'd') + "*** e o cabeçalho HTTP diz utf-8", 0),
        echoes("a secret across an href's 40th character",
               xml(envelope("<NS1:ConsultaResponse xmlns:NS1=\"urn:rpc\"><return href=\"#" + QByteArray(30, 'h') +
                            "s3cr3t-chave\"/></NS1:ConsultaResponse>")),
               "s3cr3t-chave", "referência #" + QString(30, u'h') + "*** sem destino na resposta", 0),
        echoes(
            "a secret across a content coding's 40th character, in its own letter case",
            [](HttpResponder& r) {
                // The coding is 44 characters long: "x-", thirty letters and the twelve of the
                // secret. The text must be hidden first and cut second: cut to 40 first, it would
                // end in "S3cr3t-C", eight characters that no longer match the whole secret. The
                // rows before it do the same with other places and lengths. The secret has
                // capitals, so the name must also not be turned to lower case before the search.
                ScriptedReply s = ScriptedReply::Xml(consulta(""));
                s.headers.append(qMakePair(QByteArray("Content-Encoding"), "x-" + QByteArray(30, 'e') + "S3cr3t-Chave"));
                r.Enqueue(s);
            },
            "S3cr3t-Chave", "codificação da resposta não suportada (x-" + QString(30, u'e') + "***)", 0),
        echoes("a secret echoed raw as an undeclared entity", xml(consulta("<item><nome>senha&chave-9;</nome></item>")),
               "senha&chave-9;", "documento mal formado", 0),
        echoes("a decimal reference escaped once more in a fault", xml(fault("senha &amp;#115;3cr3t-77 recusada"), 500),
               "s3cr3t-77", "falha \"senha *** recusada\" (soap:Server)", -1),
        echoes("a hexadecimal reference in upper case with leading zeros, escaped once more",
               xml(fault("senha &amp;#X0073;3cr3t-77 recusada"), 500), "s3cr3t-77", "falha \"senha *** recusada\" (soap:Server)",
               -1),
        echoes("a reference inside CDATA", xml(fault("<![CDATA[senha &#x73;3cr3t-77 recusada]]>"), 500), "s3cr3t-77",
               "falha \"senha *** recusada\" (soap:Server)", -1),
        echoes("a CR as the request writes it, echoed escaped", xml(fault("senha um&amp;#13;dois-77 recusada"), 500),
               "um\rdois-77", "falha \"senha *** recusada\" (soap:Server)", -1),
        echoes("a character past Latin-1 as a Latin-1 request writes it, in a reason phrase",
               reply(403, "Forbidden chave-&#8364;uro"), "chave-€uro", "resposta HTTP 403 Forbidden ***", 403),
        echoes("a decimal reference in a reason phrase", reply(403, "Forbidden &#115;3cr3t-77 x"), "s3cr3t-77",
               "resposta HTTP 403 Forbidden *** x", 403),
        echoes("a secret's UTF-8 bytes read as windows-1252",
               xml(fault(QStringLiteral("senha SENHA-\u00C3\u2021\u00C3\u0192O\u00C3\u0161 recusada").toUtf8()), 500),
               "SENHA-ÇÃOÚ", "falha \"senha *** recusada\" (soap:Server)", -1),
        [&] {
            // "operador:s3cr3t-8" is 17 bytes, two more than a multiple of three, so its base64
            // ends in one "=". Echoed without that sign it is no longer the exact header value,
            // and this shorter form has to be hidden as well.
            Hostile h = echoes("a Basic credential echoed without its padding",
                               xml(fault("credencial b3BlcmFkb3I6czNjcjN0LTg recusada"), 500), "s3cr3t-8",
                               "falha \"credencial *** recusada\" (soap:Server)", -1);
            // Makes the runner send the secret as this user's password; without a user there would
            // be no Basic credential to hide.
            h.user = QStringLiteral("operador");
            return h;
        }(),
        listar("a nilled member with text", listarItem("<Nome xsi:nil=\"true\">abc</Nome>"),
               "valor nulo com conteúdo no elemento Nome"),
        listar("a nilled record with a member", listarItem("<Sub xsi:nil=\"1\"><Nome>n</Nome></Sub>"),
               "valor nulo com conteúdo no elemento Sub"),
        listar("a nilled member that the reply skips, with text", listarItem("<Extra xsi:nil=\"true\">x</Extra>"),
               "valor nulo com conteúdo no elemento Extra"),
        reads("a nilled member with blanks only", xml(listarItem("<Nome xsi:nil=\"true\"> </Nome><Codigo>1</Codigo>")), nomeNil,
              true),
        reads("a nilled member with each XML white space",
              xml(listarItem("<Nome xsi:nil=\"true\"> \t\r\n</Nome><Codigo>1</Codigo>")), nomeNil, true),
        listar("a nilled member holding a no-break space", listarItem("<Nome xsi:nil=\"true\">\xC2\xA0</Nome>"),
               "valor nulo com conteúdo no elemento Nome"),
        listar("a nilled member holding an ideographic space", listarItem("<Nome xsi:nil=\"true\">\xE3\x80\x80</Nome>"),
               "valor nulo com conteúdo no elemento Nome"),
        listar("an int member after a no-break space",
               listarItem("<Codigo>\xC2\xA0"
                          "1</Codigo>"),
               "valor inválido no elemento Codigo"),
        [&] {
            // Only the blank and the line feed are trimmed off the fault string. The ideographic
            // space in front and the no-break space behind belong to the text and stay.
            Hostile h{"a fault's fields and detail keep the spaces that are not XML white space",
                      xml(fault(" \xE3\x80\x80negado\xC2\xA0\n", "<a>\t\xC2\xA0</a><b> </b><c>disco</c>"), 500),
                      QStringLiteral("falha \"\u3000negado\u00A0\" (soap:Server)"), -1};
            // Leaf a loses its tab and keeps the no-break space, leaf b holds only a blank and
            // drops out, and leaf c is "disco"; what is left is joined with one blank.
            h.detail = QStringLiteral("\u00A0 disco");
            return h;
        }(),
        echoes("a secret sent over two leaves of a fault's detail", xml(fault("negado", "<e>ab</e><f>cd-s3cr3t</f>"), 500),
               "ab cd-s3cr3t", "falha \"negado\" (soap:Server)", -1, "***"),
        echoes("a secret over leaves of other depths, blanks around them",
               xml(fault("negado", "<m><e>\n ab </e></m>\n<f>\tcd-s3cr3t </f><g>fim</g>"), 500), "ab cd-s3cr3t",
               "falha \"negado\" (soap:Server)", -1, "*** fim"),
        {"a declared encoding nobody knows", plain("<?xml version=\"1.0\" encoding=\"x-klingon\"?>" + consulta("").mid(38)),
         "codificação da resposta desconhecida (x-klingon)", 0},
        {"a declared encoding nobody knows, the header naming it too",
         charset("<?xml version=\"1.0\" encoding=\"x-klingon\"?>" + consulta("").mid(38), "x-klingon"),
         "codificação da resposta desconhecida (x-klingon)", 0},
        {"a declaration with line breaks for blanks that contradicts the HTTP charset",
         charset("<?xml\nversion=\"1.0\"\r\nencoding\n=\n\"ISO-8859-1\"?>" + consulta("").mid(38), "utf-8"),
         "a declaração XML diz ISO-8859-1 e o cabeçalho HTTP diz utf-8", 0},
        {"an href cut before a character outside the BMP that its 40th character would split",
         xml(envelope("<NS1:ConsultaResponse xmlns:NS1=\"urn:rpc\"><return href=\"#" + QByteArray(38, 'h') +
                      "\xF0\x9F\x98\x80"
                      "z\"/></NS1:ConsultaResponse>")),
         "referência #" + QString(38, u'h') + " sem destino na resposta", 0},
        {"an href whose 39th and 40th characters are one outside the BMP",
         xml(envelope("<NS1:ConsultaResponse xmlns:NS1=\"urn:rpc\"><return href=\"#" + QByteArray(37, 'h') +
                      "\xF0\x9F\x98\x80"
                      "z\"/></NS1:ConsultaResponse>")),
         "referência #" + QString(37, u'h') + QStringLiteral("\U0001F600 sem destino na resposta"), 0},
        keeps("our own text on an HTTP error, the password a word of it", reply(403, "Forbidden: chamar recusado"), "chamar",
              "resposta HTTP 403 Forbidden: *** recusado", 403,
              "Falha ao chamar Consulta em %1: resposta HTTP 403 Forbidden: *** recusado"),
        keeps("our own text on a reader's error, the password a word of it that an element's name echoes",
              xml(listarItem("<Extraelemento xsi:nil=\"true\">x</Extraelemento>")), "elemento",
              "valor nulo com conteúdo no elemento Extra***", 0,
              "Falha ao chamar Listar em %1: valor nulo com conteúdo no elemento Extra***", true),
        keeps("our own text on the fault path, the password a word of it", xml(fault("respondeu com erro"), 500), "respondeu",
              "falha \"*** com erro\" (soap:Server)", -1,
              "Falha ao chamar Consulta em %1: o serviço respondeu com a falha \"*** com erro\" (soap:Server)"),
    };

    // Simple values of a member and of a typed variant are read by one reader: the xsd lexical form,
    // XML white space around it and nothing else.
    auto status = [](const QByteArray& text) {
        return envelope("<ListarResponse xmlns=\"urn:svc/\"><ListarResult><Status>" + text +
                        "</Status></ListarResult></ListarResponse>");
    };
    auto typed = [](const char* type, const QByteArray& text) {
        // Goes through the variant parameter, where the type comes from xsi:type and not from a
        // declaration.
        return dono("<dono xsi:type=\"xsd:" + QByteArray(type) + "\">" + text + "</dono>");
    };
    auto pesoIs = [&](double peso) {
        return firstItem([=](const TRemotable& item) {
            EXPECT_EQ(item.Slot(kPeso).scalar.metaType().id(), QMetaType::Double);
            // Comparing doubles exactly works here because 2.5 and -0.5 have exact binary forms
            // and infinity equals itself. A value such as 0.1 would depend on how the reader
            // rounds.
            EXPECT_EQ(item.GetDouble(kPeso), peso);
        });
    };
    auto statusIs = [](bool value) {
        return [=](const CallResult& r) {
            // The type is checked too, so that a text "true" kept as a string cannot pass for a
            // boolean that was read.
            EXPECT_EQ(r.result.object->Slot(2).scalar.metaType().id(), QMetaType::Bool);
            EXPECT_EQ(r.result.object->GetBool(2), value);
        };
    };
    const QByteArray nbsp = "\xC2\xA0";
    // Five texts, each tried as a declared member and as a typed variant, and refused in both
    // places. The empty text is one of them: an empty boolean is an error and does not read as
    // false.
    for (const QByteArray& text :
         {QByteArray("sim"), QByteArray(nbsp + "true" + nbsp), QByteArray("TRUE"), QByteArray("yes"), QByteArray()}) {
        // The quotes keep the empty text visible in the row's name.
        const std::string shown = '"' + QString::fromUtf8(text).toStdString() + '"';
        rows.push_back(listar("a boolean member " + shown, status(text), "valor inválido no elemento Status"));
        rows.push_back({"a typed boolean variant " + shown, xml(typed("boolean", text)), "valor inválido no elemento dono", 0});
    }
    // Every space that XML lets a text hold and that is not XML white space; U+000B and U+000C, which no
    // XML text may hold, make the reply malformed.
    for (const char16_t c :
         {u'\u00A0', u'\u1680', u'\u2000', u'\u2001', u'\u2002', u'\u2003', u'\u2004', u'\u2005', u'\u2006', u'\u2007', u'\u2008',
          u'\u2009', u'\u200A', u'\u2028', u'\u2029', u'\u202F', u'\u205F', u'\u3000', u'\u0085'}) {
        // Nineteen characters with four rows each, before and after the number and in both places
        // a double can stand, make 76 rows. A trim that goes by Unicode's idea of a space would
        // let such values pass.
        const QByteArray space = QString(QChar(c)).toUtf8();
        // Pads to four hexadecimal digits, so 0x85 is shown as U+0085, and toUpper turns U+00a0
        // into U+00A0.
        const std::string code = QStringLiteral("U+%1").arg(int(c), 4, 16, QChar(u'0')).toUpper().toStdString();
        rows.push_back(listar("a double member after " + code, listarItem("<Peso>" + space + "2.5</Peso>"),
                              "valor inválido no elemento Peso"));
        rows.push_back(listar("a double member before " + code, listarItem("<Peso>2.5" + space + "</Peso>"),
                              "valor inválido no elemento Peso"));
        rows.push_back(
            {"a typed double variant after " + code, xml(typed("double", space + "2.5")), "valor inválido no elemento dono", 0});
        rows.push_back(
            {"a typed double variant before " + code, xml(typed("double", "2.5" + space)), "valor inválido no elemento dono", 0});
    }
    // Written as character references: 11 is U+000B and hexadecimal C is U+000C. The parser
    // refuses them before a value is read, hence "XML inválido" and not "valor inválido".
    for (const char* ref : {"&#11;", "&#xC;"})
        rows.push_back(listar(std::string("a double member after ") + ref, listarItem("<Peso>" + QByteArray(ref) + "2.5</Peso>"),
                              "XML inválido"));
    // These rows mark the edges of the lexical forms. A point needs a digit on one side, so
    // "-5.E-1" reads as -0.5 and ".5" as 0.5, while "." alone is refused. INF may carry a sign but
    // not lower case. The range is that of the type named, although short and byte are stored as
    // int: -32768 and -128 are read, 32768 and 128 are refused.
    std::vector<Hostile> values{
        reads("a double member between XML white spaces", xml(listarItem("<Peso> \t2.5\r\n</Peso>")), pesoIs(2.5), true),
        reads("a double member with an exponent and no fraction digits", xml(listarItem("<Peso>-5.E-1</Peso>")), pesoIs(-0.5),
              true),
        reads("a double member +INF", xml(listarItem("<Peso>\n+INF </Peso>")), pesoIs(qInf()), true),
        listar("a double member inf", listarItem("<Peso>inf</Peso>"), "valor inválido no elemento Peso"),
        listar("a double member with a comma", listarItem("<Peso>2,5</Peso>"), "valor inválido no elemento Peso"),
        listar("a double member with an empty exponent", listarItem("<Peso>2.5e</Peso>"), "valor inválido no elemento Peso"),
        listar("a double member of a point alone", listarItem("<Peso>.</Peso>"), "valor inválido no elemento Peso"),
        reads("a typed double variant between XML white spaces", xml(typed("double", "\n-1.5E3 \t")),
              donoIs("-1500", QMetaType::Double)),
        reads("a typed float variant .5", xml(typed("float", " .5")), donoIs("0.5", QMetaType::Double)),
        reads("a typed double variant -INF", xml(typed("double", "-INF")), donoIs("-inf", QMetaType::Double)),
        {"a typed double variant nan", xml(typed("double", "nan")), "valor inválido no elemento dono", 0},
        {"a typed double variant 0x10", xml(typed("double", "0x10")), "valor inválido no elemento dono", 0},
        reads("a boolean member 0 between XML white spaces", xml(status("\r\n0\t")), statusIs(false), true),
        reads("a boolean member true between blanks", xml(status(" true ")), statusIs(true), true),
        reads("a typed boolean variant true between XML white spaces", xml(typed("boolean", "\t true\n")),
              donoIs("true", QMetaType::Bool)),
        reads("a typed boolean variant 1", xml(typed("boolean", "1")), donoIs("true", QMetaType::Bool)),
        reads("a typed boolean variant false", xml(typed("boolean", " false")), donoIs("false", QMetaType::Bool)),
        reads("a typed boolean variant 0", xml(typed("boolean", "0 ")), donoIs("false", QMetaType::Bool)),
        {"a typed int variant after a no-break space", xml(typed("int", nbsp + "7")), "valor inválido no elemento dono", 0},
        {"a typed long variant before an ideographic space", xml(typed("long", "7\xE3\x80\x80")),
         "valor inválido no elemento dono", 0},
        {"a typed short variant past its range", xml(typed("short", "32768")), "valor inválido no elemento dono", 0},
        reads("a typed short variant at its least", xml(typed("short", "-32768")), donoIs("-32768", QMetaType::Int)),
        {"a typed byte variant past its range", xml(typed("byte", "128")), "valor inválido no elemento dono", 0},
        reads("a typed byte variant at its least", xml(typed("byte", " -128 ")), donoIs("-128", QMetaType::Int)),
        {"a typed unsignedByte variant past its range", xml(typed("unsignedByte", "256")), "valor inválido no elemento dono", 0},
        {"a typed unsignedByte variant below its range", xml(typed("unsignedByte", "-1")), "valor inválido no elemento dono", 0},
        {"a typed decimal variant after a no-break space", xml(typed("decimal", nbsp + "1.5")), "valor inválido no elemento dono",
         0},
        {"a typed date-time variant before a no-break space", xml(typed("dateTime", "2024-02-29T13:45:00" + nbsp)),
         "valor inválido no elemento dono", 0},
        {"a typed base64 variant after a no-break space", xml(typed("base64Binary", nbsp + "QUJD")),
         "valor inválido no elemento dono", 0},
    };
    // Moved and not copied, as values is not used again; the same goes for forms below.
    rows.insert(rows.end(), std::make_move_iterator(values.begin()), std::make_move_iterator(values.end()));

    // xsi:type names a type by the namespace its prefix stands for where it is written: XML Schema's and
    // SOAP encoding's types read as typed, another namespace's as text; a prefix declared nowhere is
    // refused wherever the element is read.
    auto donoOf = [](const QByteArray& attributes, const QByteArray& content) {
        // The attributes stand on the element itself, so a prefix declared in them, even xsd once
        // more, takes the place of the envelope's binding for this element.
        return dono("<dono " + attributes + ">" + content + "</dono>");
    };
    // Every byte value, some thousands of them, and their base64 broken in lines as MIME writes it.
    auto everyByte = [] {
        QByteArray bytes;
        // 37 is odd, so i * 37 % 256 runs through all 256 byte values before it repeats. 3001 is
        // one more than a multiple of three, so the base64 of these bytes also ends in padding.
        for (int i = 0; i < 3001; ++i)
            bytes += char(i * 37 % 256);
        return bytes;
    };
    auto inLines = [](const QByteArray& bytes) {
        const QByteArray base64 = bytes.toBase64();
        QByteArray text;
        // 3001 bytes give 4004 characters of base64: 52 lines of 76 and a last one of 52. Each
        // line is followed by a break, the last one too, so white space after the padding is tried
        // as well.
        for (qsizetype i = 0; i < base64.size(); i += 76)
            text += base64.mid(i, 76) + "\r\n";
        return text;
    };
    auto anexoIs = [&](const QByteArray& bytes) {
        // Comparing with a QVariant of a QByteArray checks the stored type together with the
        // bytes.
        return firstItem([=](const TRemotable& item) { EXPECT_EQ(item.Slot(kAnexo).scalar, QVariant(bytes)); });
    };
    // Some numbers worked out: 13:45 at -14:00 is 03:45 UTC of the next day, which after 29
    // February is 1 March. A fraction of 40 sevens rounds to 778 ms, .6724999999999999 stays at
    // 672, and .9995 carries into the next second. In "QR==" the second letter leaves four spare
    // bits that must be zero: Q would leave 0000, as the row that is read shows, but R leaves 0001
    // and is refused.
    std::vector<Hostile> forms{
        reads("a variant typed boolean of another namespace", xml(donoOf("xmlns:p=\"urn:outro\" xsi:type=\"p:boolean\"", "yes")),
              donoIs("yes", QMetaType::QString)),
        reads("a variant typed int of another namespace", xml(donoOf("xmlns:p=\"urn:outro\" xsi:type=\"p:int\"", " 7")),
              donoIs(" 7", QMetaType::QString)),
        reads("a variant typed xsd:int where xsd stands for another namespace",
              xml(donoOf("xmlns:xsd=\"urn:outro\" xsi:type=\"xsd:int\"", "7")), donoIs("7", QMetaType::QString)),
        reads("a variant typed int unprefixed, no default namespace in scope", xml(donoOf("xsi:type=\"int\"", "7")),
              donoIs("7", QMetaType::QString)),
        reads("a variant typed int unprefixed in XML Schema's default namespace",
              xml(donoOf("xmlns=\"http://www.w3.org/2001/XMLSchema\" xsi:type=\" int \"", "7")), donoIs("7", QMetaType::Int)),
        reads("a variant typed SOAP-ENC:base64", xml(donoOf("xsi:type=\"enc:base64\"", "QUJD")),
              donoIs("ABC", QMetaType::QByteArray)),
        {"a variant typed by a prefix declared nowhere", xml(donoOf("xsi:type=\"p:int\"", "7")),
         "xsi:type de prefixo não declarado no elemento dono: p:int", 0},
        {"a variant typed by no qualified name", xml(donoOf("xsi:type=\"xsd:\"", "7")),
         "xsi:type inválido no elemento dono: xsd:", 0},
        {"an item of a variant list typed by a prefix declared nowhere",
         xml(donoOf("xsi:type=\"enc:Array\"", "<item xsi:type=\"xsd:int\">1</item><item xsi:type=\"q:int\">2</item>")),
         "xsi:type de prefixo não declarado no elemento item: q:int", 0},
        listar("an int member typed by a prefix declared nowhere", listarItem("<Codigo xsi:type=\"q:int\">1</Codigo>"),
               "xsi:type de prefixo não declarado no elemento Codigo: q:int"),
        // A date-time's zone lies within -14:00 and +14:00.
        listar("a date-time member in the zone +14:01", listarItem("<Quando>2024-02-29T13:45:00+14:01</Quando>"),
               "valor inválido no elemento Quando"),
        listar("a date-time member in the zone -15:00", listarItem("<Quando>2024-02-29T13:45:00-15:00</Quando>"),
               "valor inválido no elemento Quando"),
        {"a typed date-time variant in the zone -14:30", xml(typed("dateTime", "2024-02-29T13:45:00-14:30")),
         "valor inválido no elemento dono", 0},
        reads("a date-time member in the zone +14:00", xml(listarItem("<Quando>2024-02-29T13:45:00+14:00</Quando>")),
              quandoIs(QDateTime(QDate(2024, 2, 28), QTime(23, 45), Qt::UTC)), true),
        reads("a date-time member in the zone -14:00", xml(listarItem("<Quando>2024-02-29T13:45:00-14:00</Quando>")),
              quandoIs(QDateTime(QDate(2024, 3, 1), QTime(3, 45), Qt::UTC)), true),
        // A fraction of any length, kept to the millisecond, a half rounded up; a point needs a digit.
        reads("a date-time member whose fraction reads past 2^64 - 1",
              xml(listarItem("<Quando>2024-02-29T13:45:00.18446744073709551616Z</Quando>")),
              quandoIs(QDateTime(QDate(2024, 2, 29), QTime(13, 45, 0, 184), Qt::UTC)), true),
        reads("a date-time member whose long fraction rounds up into the next day",
              xml(listarItem("<Quando>2024-02-29T23:59:59.99950000000000000000000Z</Quando>")),
              quandoIs(QDateTime(QDate(2024, 3, 1), QTime(0, 0), Qt::UTC)), true),
        reads("a date-time member whose fraction stops short of a half by 10^-16",
              xml(listarItem("<Quando>2024-02-29T13:45:00.6724999999999999Z</Quando>")),
              quandoIs(QDateTime(QDate(2024, 2, 29), QTime(13, 45, 0, 672), Qt::UTC)), true),
        reads("a typed date-time variant with a fraction of 40 digits",
              xml(typed("dateTime", "2024-02-29T13:45:00." + QByteArray(40, '7') + "Z")),
              donoIs("2024-02-29T13:45:00.778Z", QMetaType::QDateTime)),
        listar("a date-time member with a point and no fraction digit", listarItem("<Quando>2024-02-29T13:45:00.Z</Quando>"),
               "valor inválido no elemento Quando"),
        // 24:00:00 is the next day's midnight, followed by zeros only.
        reads("a date-time member at 24:00:00 followed by zeros", xml(listarItem("<Quando>2024-12-31T24:00:00.0000Z</Quando>")),
              quandoWrites("2025-01-01T00:00:00.000Z"), true),
        listar("a date-time member at 24:00:00 and a half", listarItem("<Quando>2024-12-31T24:00:00.5Z</Quando>"),
               "valor inválido no elemento Quando"),
        listar("a date-time member at 24:00:00 and a fraction below the millisecond",
               listarItem("<Quando>2024-12-31T24:00:00.0004Z</Quando>"), "valor inválido no elemento Quando"),
        {"a typed date-time variant at 24:00:00 and a fraction far below the millisecond",
         xml(typed("dateTime", "2024-12-31T24:00:00." + QByteArray(30, '0') + "1")), "valor inválido no elemento dono", 0},
        // With no zone, a value is read and written back as written, never moved by the local zone
        // (the test runs in São Paulo's, whose clock skipped 2018-11-04 00:00 to 00:59).
        reads("a date-time member with no zone at 24:00:00 of the day before a skipped hour",
              xml(listarItem("<Quando>2018-11-03T24:00:00</Quando>")), quandoWrites("2018-11-04T00:00:00.000"), true),
        reads("a date-time member with no zone in an hour the local zone skipped",
              xml(listarItem("<Quando>2018-11-04T00:30:00</Quando>")), quandoWrites("2018-11-04T00:30:00.000"), true),
        reads("a date-time member with no zone whose fraction rounds up into an hour the local zone skipped",
              xml(listarItem("<Quando>2018-11-03T23:59:59.9995</Quando>")), quandoWrites("2018-11-04T00:00:00.000"), true),
        reads("a date-time member with no zone in an hour the local zone had twice",
              xml(listarItem("<Quando>2019-02-16T23:30:00.25</Quando>")), quandoWrites("2019-02-16T23:30:00.250"), true),
        listar("a date-time member with no zone at 24:30:00", listarItem("<Quando>2018-11-03T24:30:00</Quando>"),
               "valor inválido no elemento Quando"),
        listar("a date-time member with no zone on a day no month has", listarItem("<Quando>2018-02-30T10:00:00</Quando>"),
               "valor inválido no elemento Quando"),
        // A value read is one the writer writes back: none past the year 9999.
        reads("a date-time member at the last millisecond of 9999", xml(listarItem("<Quando>9999-12-31T23:59:59.9994Z</Quando>")),
              quandoWrites("9999-12-31T23:59:59.999Z"), true),
        listar("a date-time member whose fraction rounds up into the year 10000",
               listarItem("<Quando>9999-12-31T23:59:59.9995Z</Quando>"), "valor inválido no elemento Quando"),
        listar("a date-time member at the end of 9999-12-31", listarItem("<Quando>9999-12-31T24:00:00Z</Quando>"),
               "valor inválido no elemento Quando"),
        {"a typed date-time variant whose fraction rounds up into the year 10000",
         xml(typed("dateTime", "9999-12-31T23:59:59.9999Z")), "valor inválido no elemento dono", 0},
        reads("a date-time member at the end of 9999-12-31 in the zone -14:00",
              xml(listarItem("<Quando>9999-12-31T23:59:59.9994-14:00</Quando>")), quandoWrites("9999-12-31T23:59:59.999-14:00"),
              true),
        // base64 is xsd:base64Binary's form: XML white space anywhere, whole groups of four, the padding
        // only where the bits end.
        reads("a base64 member with XML white space inside, between the pads too",
              xml(listarItem("<Anexo>QU\r\n JD\tQQ= =</Anexo>")), anexoIs("ABCA"), true),
        listar("a base64 member of a lone character", listarItem("<Anexo>Q</Anexo>"), "valor inválido no elemento Anexo"),
        listar("a base64 member of three characters", listarItem("<Anexo>QUJ</Anexo>"), "valor inválido no elemento Anexo"),
        listar("a base64 member padded after bits of a fourth byte", listarItem("<Anexo>QUJ=</Anexo>"),
               "valor inválido no elemento Anexo"),
        listar("a base64 member padded twice after bits of a second byte", listarItem("<Anexo>QR==</Anexo>"),
               "valor inválido no elemento Anexo"),
        listar("a base64 member padded before its group's last character", listarItem("<Anexo>QQ=Q</Anexo>"),
               "valor inválido no elemento Anexo"),
        listar("a base64 member with a padded group before another", listarItem("<Anexo>QQ==QUJD</Anexo>"),
               "valor inválido no elemento Anexo"),
        listar("a base64 member with a letter past ASCII", listarItem("<Anexo>QUJ\xC3\x89</Anexo>"),
               "valor inválido no elemento Anexo"),
        reads("a base64 member of every byte value in lines of 76 characters",
              xml(listarItem("<Anexo>" + inLines(everyByte()) + "</Anexo>")), anexoIs(everyByte()), true),
        reads("a typed base64 variant with a line break inside", xml(typed("base64Binary", "QUJD\nQUJD")),
              donoIs("ABCABC", QMetaType::QByteArray)),
        {"a typed base64 variant of a lone character", xml(typed("base64Binary", "Q")), "valor inválido no elemento dono", 0},
        {"a typed base64 variant of five characters", xml(typed("base64Binary", "QUJDR")), "valor inválido no elemento dono", 0},
    };
    rows.insert(rows.end(), std::make_move_iterator(forms.begin()), std::make_move_iterator(forms.end()));
    return rows;
}

}  // namespace

// Treats each row alike: queue its reply, build a client, apply the row's options and secret,
// call, then judge by how the call ended. ESoapFault answers to status -1 and ESoapHttpError to an
// HTTP status; ESoapError is caught last and takes the SOAP errors that the two handlers before it
// did not. An exception of an unrelated type leaves the loop and fails the test, so the rows after
// it do not run.
TEST_F(SoapCall, HostileRepliesAreClearErrors)
{
    // Has to be in place before the first date-time is read: the rows without a zone name hours
    // that this zone's clock skipped or had twice, and in a zone without such hours they would
    // prove little.
    const ScopedTz saoPaulo("America/Sao_Paulo");
    for (const Hostile& h : hostile()) {
        SCOPED_TRACE(h.name);
        // Queued before the call, since Invoke waits for its answer on this same thread.
        h.script(responder);
        THTTPRIO rio = rioFor(responder);
        // Applied after rioFor, so that the row's own values win over the common ones.
        if (h.options)
            h.options(rio.Options);
        // A secret reaches the client in one way only, as a password or through the list, so each
        // row shows that this one way is enough to have it hidden.
        if (!h.user.isEmpty()) {
            rio.UserName = h.user;
            rio.Password = h.secret;
        } else if (!h.secret.isEmpty())
            rio.Secrets << h.secret;
        std::vector<SoapValue> args(4);
        // The shift multiplies by 1048576: 16 gives 16777216 characters, each of them one byte in
        // UTF-8.
        args[0] = SoapValue(h.requestMiB ? QString(h.requestMiB << 20, u'x') : QStringLiteral("h"));
        bool returned = false;
        // Compares the complete message for the rows that give one and does nothing for the
        // others. Each handler calls it, because such rows end in a fault, in an HTTP error or in
        // a reader's error.
        auto ownText = [&](const ESoapError& e) {
            if (!h.whole.isEmpty()) {
                // The responder's address is known only now, so the row holds %1 in its place.
                EXPECT_EQ(e.Message().toStdString(), h.whole.arg(HostOf(QUrl(responder.BaseUrl()))).toStdString());
            }
        };
        // The script has already run, so a big body that it made is part of the starting figure
        // and does not count as growth of the call. Only rows with a memory bound reset the peak.
        const qint64 before = h.maxPeakMiB ? peakKiB(true) : 0;
        QElapsedTimer clock;
        clock.start();
        try {
            const CallResult r = h.document ? rio.Invoke("IDoc", "Listar", {}) : rio.Invoke("IRpc", "Consulta", std::move(args));
            returned = true;
            if (h.read)
                h.read(r);
        } catch (const ESoapFault& e) {
            // Only rows marked -1 may end in a fault; a row that expected another kind of error
            // fails here even if its text matches.
            EXPECT_EQ(h.status, -1);
            EXPECT_EQ(e.FaultCode, "soap:Server");
            EXPECT_EQ(e.FaultDetail.toStdString(), h.detail.toStdString());
            EXPECT_TRUE(e.Message().contains(h.reason)) << e.Message().toStdString();
            // The message quotes the fault string as the fault holds it.
            EXPECT_TRUE(e.Message().contains("falha \"" + e.FaultString + "\"")) << e.FaultString.toStdString();
            // Ending with the reason rules out a remainder of the secret after the ***. Rows
            // without a secret need only contain the reason.
            EXPECT_TRUE(h.secret.isEmpty() || e.Message().endsWith(h.reason)) << e.Message().toStdString();
            // Left out for rows with whole, whose password is a word of our own sentence and so
            // rightly shows in the message.
            EXPECT_FALSE(!h.secret.isEmpty() && h.whole.isEmpty() && showsPiece(e.Message(), h.secret))
                << e.Message().toStdString();
            // The fault's fields get no such exception: they hold the server's words alone, so the
            // password "respondeu" must not show there, although the message around them contains
            // it.
            for (const QString& text : {e.FaultCode, e.FaultString, e.FaultActor, e.FaultDetail})
                EXPECT_FALSE(!h.secret.isEmpty() && showsPiece(text, h.secret)) << text.toStdString();
            ownText(e);
        } catch (const ESoapHttpError& e) {
            EXPECT_EQ(e.StatusCode, h.status);
            EXPECT_TRUE(e.Message().contains(h.reason)) << e.Message().toStdString();
            EXPECT_TRUE(h.secret.isEmpty() || e.Message().endsWith(h.reason)) << e.Message().toStdString();
            EXPECT_FALSE(!h.secret.isEmpty() && h.whole.isEmpty() && showsPiece(e.Message(), h.secret))
                << e.Message().toStdString();
            ownText(e);
        } catch (const ESoapError& e) {
            // A row that should have been read must not end in an error; the message is printed,
            // since its empty reason would match any text.
            EXPECT_FALSE(h.read) << e.Message().toStdString();
            EXPECT_EQ(h.status, 0) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(h.reason)) << e.Message().toStdString();
            // Each error that ends here has to say which operation was called and on which host;
            // the port follows the colon.
            EXPECT_TRUE(e.Message().contains(h.document ? "Listar em 127.0.0.1:" : "Consulta em 127.0.0.1:"))
                << e.Message().toStdString();
            EXPECT_TRUE(h.secret.isEmpty() || e.Message().endsWith(h.reason)) << e.Message().toStdString();
            EXPECT_FALSE(!h.secret.isEmpty() && h.whole.isEmpty() && showsPiece(e.Message(), h.secret))
                << e.Message().toStdString();
            ownText(e);
        }
        // Catches both ways of going wrong: a reply that should be refused but returned, and one
        // that should be read but threw.
        EXPECT_EQ(returned, bool(h.read));
        // The call ends rather than hangs; which bound ended it is in the message.
        EXPECT_LT(clock.elapsed(), kEndsWithinMs);
        // Setting this variable prints the time and the memory growth of each row, which helps
        // when choosing a bound for a new one. Rows without a memory bound show 0.
        if (qEnvironmentVariableIsSet("TAVRO_TEST_VERBOSE"))
            std::printf("%-40s %6lld ms, peak +%lld MiB\n", h.name.c_str(), qint64(clock.elapsed()),
                        h.maxPeakMiB ? (peakKiB() - before) / 1024 : 0LL);
        if (h.maxPeakMiB && kPeakMeasured) {
            // peakKiB counts in KiB and the division drops the remainder, so growth of up to 1023
            // KiB over the bound still passes.
            const qint64 grown = (peakKiB() - before) / 1024;
            EXPECT_LE(grown, h.maxPeakMiB) << "peak grew by " << grown << " MiB";
        }
    }
}

TEST_F(SoapCall, WrapperNilAndAbsentValues)
{
    // Makes a call with a new client and gives back the error's text. A call that returns gives
    // "no error", which holds none of the expected fragments, so the check fails with a readable
    // text and the test goes on.
    auto message = [&](const char* iface, const char* method, std::vector<SoapValue> args = {}) -> std::string {
        THTTPRIO rio = rioFor(responder);
        try {
            rio.Invoke(iface, method, std::move(args));
        } catch (const ESoapError& e) {
            return e.Message().toStdString();
        }
        return "no error";
    };
    // Document style: the operation's name and namespace.
    responder.Enqueue(ScriptedReply::Xml(envelope("<ListarResponse xmlns=\"urn:svc/\"><ListarResult/></ListarResponse>")));
    // Here the namespace is right and the operation's name is not; in the next case it is the
    // other way round. Each has a message of its own, and the second one shows both namespaces.
    EXPECT_THAT(message("IDoc", "BuscarB"), ::testing::HasSubstr("resposta de outra operação: ListarResponse"));
    responder.Enqueue(ScriptedReply::Xml(envelope("<BuscarBResponse xmlns=\"urn:x/\"><BuscarBResult/></BuscarBResponse>")));
    EXPECT_THAT(message("IDoc", "BuscarB"),
                ::testing::HasSubstr("resposta BuscarBResponse em outro namespace: esperado \"urn:svc/\", recebido \"urn:x/\""));

    // A nillable object member sent nil reads as set with no object; a chunked reply with extensions
    // and trailers.
    ScriptedReply chunked = ScriptedReply::Xml(
        envelope("<BuscarBResponse xmlns=\"urn:svc/\"><BuscarBResult><Objeto xsi:nil=\"true\"/><Status>true</Status>"
                 "</BuscarBResult></BuscarBResponse>"));
    chunked.chunked = true;
    responder.Enqueue(chunked);
    THTTPRIO rio = rioFor(responder);
    CallResult b = rio.Invoke("IDoc", "BuscarB", {});
    ASSERT_TRUE(b.result.object);
    // Nil differs from absent: the member is specified although there is no object behind it, so a
    // caller has to test the pointer even when Specified is true. An absent member is not
    // specified at all, as in AbsentObjectAndEmptyArray.
    EXPECT_TRUE(b.result.object->Specified(1));
    EXPECT_EQ(b.result.object->GetObject(1), nullptr);
    EXPECT_TRUE(b.result.object->GetBool(2));

    // rpc: a wrapper of another name is read; absent items, members and out parameters stay unset.
    responder.Enqueue(ScriptedReply::Xml(
        envelope("<NS1:Resultado xmlns:NS1=\"urn:rpc\"><return><item><nome>n</nome></item></return></NS1:Resultado>")));
    std::vector<SoapValue> args(4);
    args[0] = SoapValue(QStringLiteral("h"));
    // The wrapper is called Resultado and the reply is still read. The rpc wrappers that the table
    // above refuses have names of the form Executar...Response, so a name that merely differs from
    // the usual one is no ground for refusal.
    CallResult c = rio.Invoke("IRpc", "Consulta", std::move(args));
    ASSERT_EQ(c.result.items.size(), 1u);
    EXPECT_FALSE(c.result.items[0].object->Specified(0));
    // Reading an unset member gives the empty default and does not throw, so code that must tell
    // absent from empty has to ask Specified first. The out parameter below behaves alike: it is
    // not specified and converts to 0.
    EXPECT_EQ(c.result.items[0].object->GetString(0), QString());
    EXPECT_EQ(c.result.items[0].object->GetString(1), "n");
    EXPECT_FALSE(c.outs[2].specified);
    EXPECT_FALSE(c.outs[3].specified);
    EXPECT_EQ(c.outs[3].scalar.toInt(), 0);
}

// The text of a reply decoded as its XML declaration says, else as its HTTP charset, else as UTF-8.
TEST_F(SoapCall, ReplyCharsetFromTheDeclarationThenTheHeader)
{
    // E3 is "ã" in ISO-8859-1, and followed by "o" it is not valid UTF-8, so decoding with the
    // wrong charset cannot give "São" by chance. mid(38) takes off the declaration that envelope
    // writes, and the namespace is changed to urn:latin for the calls to ILatin below.
    const QByteArray semDeclaracao =
        consulta("<item><nome>S\xE3o</nome></item>", "ConsultaResponse").mid(38).replace("urn:rpc", "urn:latin");
    const QByteArray latin1 = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + semDeclaracao;
    // The same reply in UTF-8, where "ã" is the two bytes C3 A3.
    QByteArray utf8 = semDeclaracao;
    utf8.replace("S\xE3o", "S\xC3\xA3o");
    struct Caso {
        const char* nome;
        QByteArray contentType;
        QByteArray body;
    };
    // The cases name the encoding in different places, or nowhere, and each must give the same
    // word. Where the header and the declaration both name one they agree here; the contradictions
    // are rows of the table above.
    const Caso casos[] = {
        {"ISO-8859-1 named only by the header", "text/xml; charset=ISO-8859-1", semDeclaracao},
        {"ISO-8859-1 named only by the declaration", "text/xml", latin1},
        {"both, in other letter cases and quoted", "text/xml; Charset=\"iso-8859-1\"", latin1},
        {"neither: UTF-8", "text/xml", utf8},
        {"UTF-8 named by the header", "text/xml;charset=utf-8", utf8},
        {"a UTF-8 byte-order mark and declaration", "text/xml", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>" + utf8},
        {"a UTF-16 byte-order mark and declaration", "text/xml", utf16le("<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + utf8)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ScriptedReply r = ScriptedReply::Xml(c.body);
        // Takes the place of the headers that ScriptedReply::Xml made, so that the Content-Type is
        // the case's own.
        r.headers = {{"Content-Type", c.contentType}};
        responder.Enqueue(r);
        THTTPRIO rio = rioFor(responder);
        std::vector<SoapValue> args(4);
        args[0] = SoapValue(QStringLiteral("h"));
        const CallResult got = rio.Invoke("ILatin", "Consulta", std::move(args));
        ASSERT_EQ(got.result.items.size(), 1u);
        EXPECT_EQ(got.result.items[0].object->GetString(1), QStringLiteral("São"));
    }
    // The quotes, the blank and the parameter after the semicolon are not part of the name; with
    // no charset at all the result is empty.
    EXPECT_EQ(HttpCharset("text/xml; charset=\"UTF-8\" ; x=1"), "UTF-8");
    EXPECT_EQ(HttpCharset("text/xml"), QString());
}

TEST_F(SoapCall, ConnectTimerEndsAtTheConnection)
{
    // The reply comes after the connect time-out, well within the receive time-out.
    for (const QByteArray method : {"GET", "POST"}) {
        SCOPED_TRACE(method.toStdString());
        ScriptedReply late = ScriptedReply::Xml("<ok/>");
        // 300 ms lie between the two time-outs: a connect timer still running after the connection
        // was made would end the call at 100 ms, while the receive time-out of 2000 ms is far off.
        late.delayMs = 300;
        responder.Enqueue(late);
        HttpRequest req;
        req.method = method;
        req.url = QUrl(responder.BaseUrl() + "/x");
        if (method == "POST")
            req.body = "corpo";
        HttpOptions o;
        o.connectTimeoutMs = 100;
        o.receiveTimeoutMs = 2000;
        // Uses the HTTP layer directly, so the reply need not be a SOAP envelope.
        const HttpReply r = HttpSend(req, o, "x");
        EXPECT_EQ(r.status, 200);
        EXPECT_EQ(r.body, "<ok/>");
    }
    ASSERT_EQ(responder.requests.size(), 2);
    // The GET came first and the POST second, so index 1 is the request with a body; it has to
    // arrive whole although the reply was late.
    EXPECT_EQ(responder.requests[1].body, "corpo");
}

TEST_F(SoapCall, RefusedConnectionAndBadHeader)
{
    quint16 port = 0;
    {
        HttpResponder closed;
        ASSERT_TRUE(closed.Listen());
        // Taken from a responder that is gone when the block ends, so this is a port that could be
        // listened on a moment ago and now has no listener.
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
    // Sent as it stands, the CR LF would end the header X-A and add a second one, X-B, to the
    // request. The client has to refuse the value and not write it out.
    bad.Headers.append(qMakePair(QByteArray("X-A"), QByteArray("a\r\nX-B: b")));
    EXPECT_THROW(bad.Invoke("IDoc", "BuscarB", {}), ESoapError);
    // Nothing reached the fixture's responder: the first call went to the closed port, and the
    // second was refused before a request went out.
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
    // A good reply is waiting, so if the certificate were accepted the call would return and reach
    // FAIL.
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
    // The handshake has to fail before any HTTP is sent, so neither the request nor anything in it
    // reached the server.
    EXPECT_TRUE(tls.requests.isEmpty());
}

TEST(SoapWsdl, OnlyTheNamedPortsAddress)
{
    RegisterAll();
    HttpResponder r;
    ASSERT_TRUE(r.Listen());
    // Two decoys share half of the wanted pair: port P in the service Outro, and port Q in the
    // service S. Only a match on both names leads to /certo. The decoys come first in the text, so
    // taking the first port, or the first one named P, goes wrong.
    const QByteArray wsdl =
        "<definitions xmlns=\"http://schemas.xmlsoap.org/wsdl/\" xmlns:soap=\"http://schemas.xmlsoap.org/wsdl/soap/\">"
        "<service name=\"Outro\"><port name=\"P\"><soap:address location=\"http://127.0.0.1:1/errado\"/></port></service>"
        "<service name=\"S\"><port name=\"Q\"><soap:address location=\"http://127.0.0.1:1/errado2\"/></port>"
        "<port name=\"P\"><soap:address location=\"" +
        r.BaseUrl().toUtf8() + "/certo\"/></port></service></definitions>";
    r.Enqueue(ScriptedReply::Xml(wsdl));
    r.Enqueue(ScriptedReply::Xml(envelope("<BuscarBResponse xmlns=\"urn:svc/\"><BuscarBResult/></BuscarBResponse>")));
    THTTPRIO rio = rioFor(r);
    // With URL empty, the address has to come from the description at WSDLLocation: the first
    // request fetches it with GET and the second is the call itself, sent to the address found.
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
// Qt may call a message handler from any thread, so the list is filled under a lock.
std::mutex g_logMutex;
QStringList g_log;
// qInstallMessageHandler takes a plain function pointer, so the texts go to a global list and not
// to a local one that a lambda would capture. Messages are not passed on to the usual output while
// this is installed.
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
    // The list is global, so it is emptied in case the test runs more than once in the process.
    g_log.clear();
    QtMessageHandler old = qInstallMessageHandler(capture);
    QStringList errors;
    // A fault that echoes the secret, a time-out, and a success.
    const QByteArray basic = QByteArray("u:" + password.toUtf8()).toBase64();
    responder.Enqueue(ScriptedReply::Xml(
        envelope("<soap:Fault><faultcode>c</faultcode><faultstring>hash " + hash.toUtf8() + " invalido, Authorization: Basic " +
                 basic + "</faultstring><detail>" + password.toUtf8() + "</detail></soap:Fault>"),
        500));
    ScriptedReply silent;
    silent.silence = true;
    responder.Enqueue(silent);
    responder.Enqueue(ScriptedReply::Xml(envelope("<BuscarBResponse xmlns=\"urn:svc/\"><BuscarBResult/></BuscarBResponse>")));
    // Call 0 gets the fault, call 1 the silence and call 2 the success, in the order they were
    // queued. Each uses a new client with the same secrets, and the silence ends by the receive
    // time-out of 500 ms.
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
    // Put back before the checks, so that their own output is not captured. From here on the list
    // no longer grows through Qt's messages and is read without the lock.
    qInstallMessageHandler(old);
    // Three texts from the fault and two from the time-out. The success adds none, so another
    // count means that a call ended in a different way than planned.
    EXPECT_EQ(errors.size(), 5);
    for (const QString& text : errors + g_log) {
        EXPECT_FALSE(text.contains(hash)) << text.toStdString();
        EXPECT_FALSE(text.contains(password)) << text.toStdString();
        EXPECT_FALSE(text.contains(QString::fromLatin1(basic))) << text.toStdString();
    }
    ASSERT_EQ(responder.requests.size(), 3);
    // The password does go to the server in this header; only the texts meant for people leave it
    // out. This also shows that the checks above were made on a call that really carried it.
    EXPECT_EQ(responder.requests[0].headers.value("authorization"), "Basic " + QByteArray("u:" + password.toUtf8()).toBase64());
}

// A fault string of 4 MB of '%' (the character every percent-encoded form starts with) with 300
// secrets, one of them echoed percent-encoded at its end: hidden, and the call ends within a bound
// many times what it takes (far below what a search per secret and position took).
TEST_F(SoapCall, AFourMegabyteFaultWithThreeHundredSecretsEndsInTime)
{
    // Every tenth secret starts with "%", the character the fault repeats, so a search has a
    // possible start at each position of the text. Number 150 is one of them: 150 * 7919 is
    // 1187850, whose last five digits make the secret "%Senha-150 Ação&87850".
    QStringList secrets;
    for (int i = 0; i < 300; ++i)
        secrets << QStringLiteral("%1Senha-%2 Ação&%3").arg(i % 10 == 0 ? "%" : "").arg(i).arg(i * 7919 % 100000);
    // Encoded, the leading "%" becomes "%25", the blank "%20" and the "&" "%26", so the echo
    // differs from the secret as it was given. It follows the long run of "%" without a break,
    // which makes its start hard to find.
    const QByteArray echoed = QUrl::toPercentEncoding(secrets[150]);
    responder.Enqueue(ScriptedReply::Xml(envelope("<soap:Fault><faultcode>soap:Server</faultcode><faultstring>" +
                                                  QByteArray(4 << 20, '%') + echoed + "</faultstring></soap:Fault>"),
                                         500));
    THTTPRIO rio = rioFor(responder);
    // The fault is a little over 4 MiB, far above the 64 KiB of rioFor, so the limit has to be
    // raised for the reply to be read at all. The receive time-out is raised with it, to the same
    // 20 s that the check at the end allows.
    rio.Options.replyLimit = 8 << 20;
    rio.Options.receiveTimeoutMs = 20000;
    rio.Secrets = secrets;
    std::vector<SoapValue> args(4);
    args[0] = SoapValue(QStringLiteral("h"));
    QElapsedTimer clock;
    clock.start();
    try {
        rio.Invoke("IRpc", "Consulta", std::move(args));
        ADD_FAILURE() << "returned";
    } catch (const ESoapFault& e) {
        // The signs right before the *** show that the filler up to the echo was left as it was,
        // and that nothing of the echo remains behind it.
        EXPECT_TRUE(e.FaultString.endsWith(QString(16, u'%') + "***")) << e.FaultString.right(40).toStdString();
        EXPECT_TRUE(e.Message().endsWith("***\" (soap:Server)")) << e.Message().right(40).toStdString();
    }
    EXPECT_LT(clock.elapsed(), 20000);
}

// The reading of a reply ends once the call's deadline has passed, the hiding of secrets included,
// with nothing of the reply in the message: a deadline already past ends every reading, whatever the
// number of its tokens, and with no deadline each reads.
TEST(SoapDeadline, TheReadingEndsAtTheCallsDeadline)
{
    RegisterAll();
    // Looked up once and captured by reference, so it has to outlive the table of cases that uses
    // it.
    const OperacaoChamada listar = InvRegistry().Method("IDoc", "Listar");
    const QByteArray wsdl =
        "<definitions xmlns=\"http://schemas.xmlsoap.org/wsdl/\" xmlns:soap=\"http://schemas.xmlsoap.org/wsdl/soap/\">"
        "<service name=\"S\"><port name=\"P\"><soap:address location=\"http://127.0.0.1:1/svc\"/></port></service></definitions>";
    // Each case does one kind of reading with the context it is handed. The readers are called
    // directly, with no connection, so only the deadline in the context can stop them.
    struct Caso {
        const char* nome;
        std::function<void(const CallContext&)> read;  // checks what it read
        bool fault = false;                            // the reply is a fault: read in time, it raises ESoapFault
    };
    const Caso casos[] = {
        {"a fault of 1 MB echoing a secret",
         [](const CallContext& ctx) {
             const QByteArray fault = envelope("<soap:Fault><faultcode>soap:Server</faultcode><faultstring>" +
                                               QByteArray(1 << 20, 'z') + " s3cr3t-77</faultstring></soap:Fault>");
             ThrowIfFault(fault, ctx);
         },
         true},
        {"a single text of 16 MB",
         [&](const CallContext& ctx) {
             // The whole name is a single text, so a deadline that is looked at only between
             // tokens could pass unnoticed for all of its 16777216 characters.
             const CallResult r = ReadResponse(listar, listarItem("<Nome>" + QByteArray(16 << 20, 'n') + "</Nome>"), ctx);
             EXPECT_EQ(r.result.object->Slot(1).items.at(0).object->GetString(kNome).size(), 16 << 20);
         }},
        {"a reply of a few tokens",
         [&](const CallContext& ctx) {
             // The other extreme: so few tokens that a check made once every so many of them would
             // not come round.
             const CallResult r = ReadResponse(listar, listarItem("<Codigo>7</Codigo>"), ctx);
             EXPECT_EQ(r.result.object->Slot(1).items.at(0).object->GetInt(kCodigo), 7);
         }},
        {"one value",
         [](const CallContext& ctx) {
             EXPECT_EQ(ReadValue("<v>" + QByteArray(1 << 20, 'v') + "</v>", XsType::Of(XsKind::String), {}, ctx)
                           .scalar.toString()
                           .size(),
                       1 << 20);
         }},
        {"a service description",
         [&](const CallContext& ctx) { EXPECT_EQ(WsdlPortAddress(wsdl, "S", "P", ctx), "http://127.0.0.1:1/svc"); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        CallContext ctx{"Consulta", "127.0.0.1:1", {"s3cr3t-77"}};
        // Only quoted in the message. What ends the reading is the deadline set next, so the 5 ms
        // are not waited for.
        ctx.callTimeoutMs = 5;
        // A deadline of 0 ms has passed as soon as it is made, so the outcome does not depend on
        // how fast the machine reads.
        ctx.deadline = QDeadlineTimer(0);
        try {
            c.read(ctx);
            ADD_FAILURE() << "read past the deadline";
        } catch (const ESoapFault&) {
            ADD_FAILURE() << "fault read past the deadline";
        } catch (const ESoapError& e) {
            // Tested for equality and not for a fragment, so that nothing of the reply, such as
            // the secret in the first case, can follow the reason.
            EXPECT_EQ(e.Message(), "Falha ao chamar Consulta em 127.0.0.1:1: tempo da chamada esgotado (5 ms)");
        }
        // With the deadline lifted the same context must read the same reply to its end, which
        // shows that nothing but the deadline had stopped it. For the fault, being read in time
        // means that ESoapFault is thrown.
        ctx.deadline = QDeadlineTimer(QDeadlineTimer::Forever);
        if (c.fault)
            EXPECT_THROW(c.read(ctx), ESoapFault);
        else
            c.read(ctx);
    }
}
