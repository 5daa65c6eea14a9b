// TF_SEFAZ against a scripted invoice manager on PostgreSQL.

#include "entities/cadastros/u_cep.h"
#include "entities/cadastros/u_sefaz.h"
#include "fixture.h"
#include "services/other/ws_cep.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <mutex>

using namespace cadtest;
using namespace tavro::test;

namespace {

// setHost stores this password for the manager and PasswordNeverInTextsOrLogs searches for it, in
// clear and in Base64. Sharing one constant means the search cannot drift away from the value
// actually sent.
const QByteArray kSenha = "SENHA-EDOC-789";

// Builds one registration block. The names carry three kinds of escape on purpose: "&amp;", the
// HTML entity "&Atilde;", which XML does not predefine, and the numeric "&#195;". RepliesAsATable
// expects them decoded to "SUPER & CIA" and "SÃO JOÃO". With ender false the block has no address
// at all, so it has no city or postal code either.
QByteArray bloco(const QByteArray& ie, const QByteArray& cSit, bool ender = true, const QByteArray& xMun = "BRUSQUE")
{
    QByteArray b = "<infCad><IE>" + ie + "</IE><CNPJ>11444777000161</CNPJ><UF>SC</UF><cSit>" + cSit +
                   "</cSit><xNome>SUPER &amp; CIA</xNome><xFant>S&Atilde;O JO&#195;O</xFant><xRegApur>NORMAL</xRegApur>"
                   "<CNAE>4711301</CNAE>";
    if (ender)
        b += "<ender><xLgr>RUA A</xLgr><nro>10</nro><xCpl>SALA 2</xCpl><xBairro>CENTRO</xBairro><cMun>4202909</cMun>"
             "<xMun>" +
             xMun + "</xMun><CEP>88350000</CEP></ender>";
    return b + "</infCad>";
}

// blocos may be empty, one block or several joined together; the status 112 rows pass two or
// three.
QByteArray resposta(const QByteArray& cStat, const QByteArray& blocos)
{
    return "<retConsCad><infCons><cStat>" + cStat + "</cStat><xMotivo>Consulta cadastro com uma ocorrencia</xMotivo>" + blocos +
           "</infCons></retConsCad>";
}

// A reply in text/plain, even when the body is XML. A status other than 200 changes the reason
// phrase but keeps the body, which lets a test send a valid registration under HTTP 500.
ScriptedReply texto(QByteArray body, int status = 200)
{
    ScriptedReply r;
    r.status = status;
    r.reason = status == 200 ? "OK" : "Erro";
    r.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("text/plain")));
    r.body = std::move(body);
    return r;
}

// One responder plays both services: setHost stores its port as the invoice manager's, and
// TAVRO_CEP_HOST points the postal-code client at it. A test that uses both must therefore queue
// the replies in the order the screen asks for them.
class SefazTest : public CadastroTest {
protected:
    void SetUp() override
    {
        // The base goes first because exec and responder come from it; the form is created last,
        // once the parameters, the postal-code host and the time-out are in place.
        CadastroTest::SetUp();
        tavro::services::InitializeWS_CEP();
        exec("insert into tavro_fis.empresa (codigo_empresa, razao_social, cgc) values (1, 'EMPRESA', '11.222.333/0001-81')");
        setHost("127.0.0.1");
        cepHost = std::make_unique<ScopedEnv>("TAVRO_CEP_HOST", responder.BaseUrl().toUtf8());
        // A static shared by the whole program, lowered so that the silent replies end after half
        // a second. TearDown sets it back to 12000 so that tests of other fixtures do not inherit
        // the short wait.
        TF_SEFAZ::ReadTimeoutMs = 500;
        sefaz.reset(tavro::ui::TForm::Create<TF_SEFAZ>(nullptr));
    }
    void TearDown() override
    {
        sefaz.reset();
        TF_SEFAZ::ReadTimeoutMs = 12000;
        CadastroTest::TearDown();
    }
    void setHost(const QString& host)
    {
        // The table is emptied first, so the company has one parameter row however often a test
        // changes the host. The group 'G 1&x' holds a blank and an ampersand to make the URL
        // encoding visible in RequestAndCache.
        exec("delete from tavro_nfe.parametros");
        exec(QStringLiteral("insert into tavro_nfe.parametros (codigo_empresa, edoc_host, edoc_porta, edoc_grupo, "
                            "edoc_usuario, edoc_senha) values (1, '%1', '%2', 'G 1&x', 'usuario', '%3')")
                 .arg(host)
                 .arg(responder.Port())
                 .arg(QString::fromLatin1(kSenha)));
    }
    void cache(const QByteArray& xml, int hoursAgo)
    {
        // Written straight into the table, bypassing the form, so that the age can be chosen. The
        // two-argument arg() replaces both markers in one pass, so a percent sign in the XML would
        // not be taken for a marker. The XML goes between single quotes and must not contain one.
        exec(QStringLiteral("insert into tavro.cache_cadastro (cnpj, uf, xml, data) values ('11444777000161', 'SC', '%1', "
                            "clock_timestamp() - interval '%2 hours')")
                 .arg(QString::fromUtf8(xml), QString::number(hoursAgo)));
    }
    // Kept as a member because the variable has to stay set for the whole test, not just during
    // SetUp.
    std::unique_ptr<ScopedEnv> cepHost;
    std::unique_ptr<TF_SEFAZ> sefaz;
};

}  // namespace

TEST_F(SefazTest, RequestAndCache)
{
    responder.Enqueue(texto(resposta("111", bloco("254789123", "1"))));
    EXPECT_EQ(sefaz->ConsultaCNPJ(1, "11444777000161", "SC"), 0);
    // An assertion that stops the test, since the next line indexes the list.
    ASSERT_EQ(responder.requests.size(), 1);
    const RecordedRequest& q = responder.requests[0];
    EXPECT_EQ(q.method, "GET");
    // In the query string the blank becomes %20, the ampersand %26 and the slash of the company's
    // CNPJ %2F. The company's number keeps its punctuation, while the number being looked up goes
    // as passed. The headers below carry the same group and CNPJ unencoded.
    EXPECT_EQ(q.target, "/ManagerAPIWeb/nfe/conscad?grupo=G%201%26x&cnpj=11.222.333%2F0001-81&CNPJConsCad=11444777000161&UF=SC");
    EXPECT_EQ(q.headers.value("encode"), "true");
    EXPECT_EQ(q.headers.value("cnpj"), "11.222.333/0001-81");
    EXPECT_EQ(q.headers.value("grupo"), "G 1&x");
    EXPECT_EQ(q.headers.value("authorization"), "Basic " + ("usuario:" + kSenha).toBase64());
    EXPECT_EQ(count("tavro.cache_cadastro"), 1);
    // A second query within the day is answered by the cache.
    EXPECT_EQ(sefaz->ConsultaCNPJ(1, "11444777000161", "SC"), 0);
    // Still one request: the first answer was stored, and the second call returned 0 from it with
    // nothing queued on the responder.
    EXPECT_EQ(responder.requests.size(), 1);
}

// Each row starts from an empty cache, optionally seeds it, and then compares three things: how
// many requests went out, how many rows remain, and which XML the form ended up using.
TEST_F(SefazTest, CacheAgeSizeAndStatus)
{
    struct Row {
        const char* name;
        QByteArray cached;  // empty: none
        int hoursAgo;
        QByteArray reply;  // empty: no request expected
        int rowsAfter;
    };
    const QByteArray ok = resposta("111", bloco("1", "1"));
    const QByteArray semStat = "<retConsCad><infCad><cSit>1</cSit></infCad></retConsCad>";
    // The padding alone is 4001 characters, so the whole reply is longer than that whatever bloco
    // produces. The row expects the form to use it and the table to stay empty.
    const QByteArray grande = resposta("111", bloco("1", "1") + QByteArray(4001, ' '));
    const std::vector<Row> rows = {
        {"23 hours old: used", ok, 23, {}, 1},
        {"25 hours old: replaced", ok, 25, ok, 1},
        {"4001 characters: used, not cached", {}, 0, grande, 0},
        {"no cStat: not cached", {}, 0, semStat, 0},
        {"cached without cStat: not accepted", semStat, 1, ok, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        exec("delete from tavro.cache_cadastro");
        // The request list grows over the whole test, so it is cleared for the count below to
        // belong to this row.
        responder.requests.clear();
        if (!r.cached.isEmpty())
            cache(r.cached, r.hoursAgo);
        if (!r.reply.isEmpty())
            responder.Enqueue(texto(r.reply));
        sefaz->ConsultaCNPJ(1, "11444777000161", "SC");
        EXPECT_EQ(responder.requests.size(), r.reply.isEmpty() ? 0 : 1);
        EXPECT_EQ(count("tavro.cache_cadastro"), r.rowsAfter);
        // The XML must be the very text that was cached or received, which tells a cache hit from
        // a new query even where both would parse alike.
        EXPECT_EQ(sefaz->XMLCadastro.XML.toUtf8(), r.reply.isEmpty() ? r.cached : r.reply);
        if (r.rowsAfter) {
            // The row count alone cannot tell a replaced row from one left behind. In the 25-hour
            // case the old row would fail this date check, so passing means that it was renewed.
            EXPECT_EQ(
                value("select count(*) from tavro.cache_cadastro where data > clock_timestamp() - interval '24 hours'").toInt(),
                1);
        }
    }
}

TEST_F(SefazTest, RepliesAsATable)
{
    // The local city has the cMun that bloco sends, 4202909, but a different name, so the expected
    // city shows whether it came from the reply or from this table.
    exec(
        "insert into tavro_fin.cidade (id_cidade, codigo, descricao, uf, codigo_municipio_ibge) "
        "values (5, 5, 'BRUSQUE LOCAL', 'SC', 4202909)");
    // Stored with punctuation, '222.222', while the reply says 222222. The row that stops at the
    // stored IE passes only if the two are compared without the dots.
    exec("insert into tavro_fin.cliente (codigo_cliente, cgc, inscricao_estadual) values (1, '11.444.777/0001-61', '222.222')");
    // The result is 0 for an enabled registration, 1 for one whose cSit is 0, and -1 when the
    // query gave no registration.
    struct Row {
        const char* name;
        QByteArray reply;
        int result;
        const char* ie;  // IE of the block taken
        const char* cidade;
    };
    // With status 112 the blocks are walked in order until one has the stored IE or cSit 1. In the
    // second such row 444 is enabled, so the walk ends before 222222 is reached. With neither, the
    // last block counts: 8 has no address, and the expected BRUSQUE is carried only by block 7 of
    // that reply.
    const std::vector<Row> rows = {
        {"111 enabled", resposta("111", bloco("1", "1")), 0, "1", "BRUSQUE"},
        {"111 with cSit 0", resposta("111", bloco("1", "0")), 1, "1", "BRUSQUE"},
        {"112 stops at the stored IE", resposta("112", bloco("111111", "0") + bloco("222222", "0") + bloco("333", "1")), 1,
         "222222", "BRUSQUE"},
        {"112 stops at cSit 1", resposta("112", bloco("111111", "0") + bloco("444", "1") + bloco("222222", "0")), 0, "444",
         "BRUSQUE"},
        {"112 ends at the last block", resposta("112", bloco("7", "0") + bloco("8", "0", false)), 1, "8", "BRUSQUE"},
        {"112 without blocks", resposta("112", ""), -1, "", ""},
        {"xMun \"-\" from the local table", resposta("111", bloco("1", "1", true, "-")), 0, "1", "BRUSQUE LOCAL"},
        {"exception marker", "EspdManNFeException|Falha; no manager", -1, "", ""},
        {"other status", resposta("259", ""), -1, "", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Every row asks for the same CNPJ, so without this the first stored answer would serve
        // the later rows.
        exec("delete from tavro.cache_cadastro");
        responder.Enqueue(texto(r.reply));
        EXPECT_EQ(sefaz->ConsultaCNPJ(1, "11444777000161", "SC"), r.result);
        EXPECT_EQ(sefaz->XMLCadastro.IE, r.ie);
        EXPECT_EQ(sefaz->XMLCadastro.Cidade, r.cidade);
    }
    responder.Enqueue(texto(resposta("111", bloco("1", "1"))));
    exec("delete from tavro.cache_cadastro");
    sefaz->ConsultaCNPJ(1, "11444777000161", "SC");
    const TXMLCadastro& c = sefaz->XMLCadastro;
    EXPECT_EQ(c.Nome, "SUPER & CIA");
    EXPECT_EQ(c.Fantasia, QStringLiteral("SÃO JOÃO"));
    // Street and complement are joined with a comma and the number stays in its own field; the
    // label checked below joins address, number, district and city.
    EXPECT_EQ(c.Endereco, "RUA A, SALA 2");
    EXPECT_EQ(c.Numero, "10");
    EXPECT_EQ(c.CEP, "88350-000");
    EXPECT_EQ(c.RegimeApuracao, "NORMAL");
    EXPECT_EQ(c.CNAE, "4711301");
    EXPECT_EQ(sefaz->R_endereco1->text(), "RUA A, SALA 2 10 CENTRO BRUSQUE-SC");
    EXPECT_EQ(sefaz->L_cep->text(), "88350-000");

    exec("delete from tavro.cache_cadastro");
    responder.Enqueue(texto("EspdManNFeException|Falha; no manager"));
    sefaz->ConsultaCNPJ(1, "11444777000161", "SC");
    // The exception name and the bar are dropped, and so is the semicolon inside the message.
    EXPECT_EQ(sefaz->XMLCadastro.MotivoRetorno, "Falha no manager");
}

TEST_F(SefazTest, HostWithAndWithoutSchemeAndFailures)
{
    setHost(QStringLiteral("http://127.0.0.1"));
    responder.Enqueue(texto(resposta("111", bloco("1", "1"))));
    EXPECT_EQ(sefaz->ConsultaCNPJ(1, "11444777000161", "SC"), 0);
    EXPECT_EQ(responder.requests.size(), 1);

    struct Row {
        const char* name;
        std::function<void(HttpResponder&)> script;
        const char* motivo;
    };
    // Makes a script that queues a reply without end. The inner lambda captures by value because
    // it is run long after this call has returned and its parameters are gone.
    auto semFim = [](bool chunked, int dripMs, ScriptedReply::Flood flood = ScriptedReply::Flood::None) {
        return [=](HttpResponder& r) {
            ScriptedReply s = texto({});
            s.endless = true;
            s.chunked = chunked;
            s.dripMs = dripMs;
            s.flood = flood;
            r.Enqueue(s);
        };
    };
    // Each row runs into a different bound. Silence meets the 500 ms read time-out, the chunked
    // flood the 65536-byte limit, and header lines the read time-out before the headers end. A
    // byte every 5 ms keeps each single read short, so just the 800 ms limit on the whole call can
    // end that one. The HTTP 500 row carries a valid registration, which must not be accepted.
    const std::vector<Row> rows = {
        {"time-out",
         [](HttpResponder& r) {
             ScriptedReply s;
             s.silence = true;
             r.Enqueue(s);
         },
         "tempo de resposta esgotado"},
        {"500", [](HttpResponder& r) { r.Enqueue(texto(resposta("111", bloco("1", "1")), 500)); }, "HTTP 500"},
        {"endless chunked body", semFim(true, 0), "resposta maior que o limite de 65536 bytes"},
        {"body dripped past the call time-out", semFim(false, 5), "tempo da chamada esgotado (800 ms)"},
        {"header lines without end", semFim(false, 0, ScriptedReply::Flood::Headers),
         "tempo de resposta esgotado (500 ms) antes do fim dos cabeçalhos"},
    };
    ScopedEnv chamada("TAVRO_SOAP_CALL_TIMEOUT", "800");
    ScopedEnv limite("TAVRO_SOAP_REPLY_LIMIT", "65536");
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        exec("delete from tavro.cache_cadastro");
        r.script(responder);
        QElapsedTimer relogio;
        relogio.start();
        EXPECT_EQ(sefaz->ConsultaCNPJ(1, "11444777000161", "SC"), -1);
        EXPECT_LT(relogio.elapsed(), 60000);  // ends, rather than hangs: the reason says which bound ended it
        EXPECT_TRUE(sefaz->XMLCadastro.MotivoRetorno.contains(r.motivo)) << sefaz->XMLCadastro.MotivoRetorno.toStdString();
        EXPECT_EQ(count("tavro.cache_cadastro"), 0);
    }

    // A manager that answers after the connect time-out, on a connection made at once.
    ScopedEnv conexao("TAVRO_SOAP_CONNECT_TIMEOUT", "100");
    exec("delete from tavro.cache_cadastro");
    ScriptedReply tarde = texto(resposta("111", bloco("1", "1")));
    // 300 ms is longer than the 100 ms allowed for connecting but shorter than the 500 ms read and
    // 800 ms call limits. The query succeeds only if the connect limit stops counting once the
    // connection is made.
    tarde.delayMs = 300;
    responder.Enqueue(tarde);
    EXPECT_EQ(sefaz->ConsultaCNPJ(1, "11444777000161", "SC"), 0) << sefaz->XMLCadastro.MotivoRetorno.toStdString();

    exec("delete from tavro_nfe.parametros");
    // Cleared so that the empty list below proves that no request leaves when the company has no
    // parameters.
    responder.requests.clear();
    EXPECT_EQ(sefaz->ConsultaCNPJ(1, "11444777000161", "SC"), -1);
    EXPECT_EQ(sefaz->XMLCadastro.MotivoRetorno, QStringLiteral("Parametros NFE não configurado para a empresa"));
    EXPECT_TRUE(responder.requests.isEmpty());
}

namespace {
// Qt may call the message handler from any thread that logs, so the list is appended to under a
// lock.
std::mutex g_mutex;
QStringList g_log;
void capture(QtMsgType, const QMessageLogContext&, const QString& m)
{
    std::lock_guard lock(g_mutex);
    g_log << m;
}
}  // namespace

TEST_F(SefazTest, PasswordNeverInTextsOrLogs)
{
    g_log.clear();
    QtMessageHandler old = qInstallMessageHandler(capture);
    QStringList textos;
    // The password also travels in this encoded form, which anyone can decode, so both forms are
    // searched for.
    const QByteArray basic = ("usuario:" + kSenha).toBase64();
    responder.Enqueue(texto("EXCEPTION senha " + kSenha + " recusada"));
    responder.Enqueue(texto("EXCEPTION Authorization: Basic " + basic + " recusada"));
    responder.Enqueue(texto(resposta("111", bloco("1", "1"))));
    ScriptedReply s;
    s.silence = true;
    responder.Enqueue(s);
    // Four passes for the four queued replies: the password echoed, the header echoed, a success
    // and a silence that times out.
    for (int i = 0; i < 4; ++i) {
        exec("delete from tavro.cache_cadastro");
        sefaz->ConsultaCNPJ(1, "11444777000161", "SC");
        textos << sefaz->XMLCadastro.MotivoRetorno << sefaz->LProgresso->text();
    }
    qInstallMessageHandler(old);
    // Each pass adds two texts, the reason and the progress label, so index 2 is the reason of the
    // second pass. The EXCEPTION marker is gone, leaving the leading blank, and the credentials
    // are replaced by asterisks.
    EXPECT_EQ(textos[2], QStringLiteral(" Authorization: Basic *** recusada"));
    for (const QString& t : textos + g_log) {
        EXPECT_FALSE(t.contains(QString::fromLatin1(kSenha))) << t.toStdString();
        EXPECT_FALSE(t.contains(QString::fromLatin1(basic))) << t.toStdString();
    }
}

// The client's error keeps its own words whole where they hold the password; what came from outside
// is hidden.
TEST_F(SefazTest, AnHttpErrorKeepsTheClientsOwnWords)
{
    exec("delete from tavro_nfe.parametros");
    // The password 'chamar' is also a word of the client's own message, "Falha ao chamar conscad".
    exec(QStringLiteral("insert into tavro_nfe.parametros (codigo_empresa, edoc_host, edoc_porta, edoc_grupo, "
                        "edoc_usuario, edoc_senha) values (1, '127.0.0.1', '%1', 'G', 'usuario', 'chamar')")
             .arg(responder.Port()));
    exec("delete from tavro.cache_cadastro");
    // The body repeats the password too. The exact comparison below shows that the word survives
    // in the client's sentence while the body is left out of it.
    responder.Enqueue(ScriptedReply::Xml("chamar", 500));
    sefaz->ConsultaCNPJ(1, "11444777000161", "SC");
    EXPECT_EQ(sefaz->XMLCadastro.MotivoRetorno.toStdString(),
              QStringLiteral("Falha ao chamar conscad em 127.0.0.1:%1: resposta HTTP 500").arg(responder.Port()).toStdString());
}

namespace {

// With found false the return element is present but empty, which is how the service says that the
// postal code is unknown.
QByteArray cepReply(bool found)
{
    const QByteArray item = found ? "<item><cod_munic>4202909</cod_munic><cep>88350000</cep><endereco>AV CEP</endereco>"
                                    "<uf>SC</uf><nome_munic>BRUSQUE</nome_munic><bairro>B CEP</bairro></item>"
                                  : "";
    return "<e:Envelope xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\"><e:Body><r:ConsultaCepResponse "
           "xmlns:r=\"urn:U_SDM-ISDMCep\"><return>" +
           item + "</return></r:ConsultaCepResponse></e:Body></e:Envelope>";
}

}  // namespace

TEST_F(SefazTest, ModalFlow)
{
    // The modal call has its own result codes: 0 for a confirmed address, 3 when confirmed without
    // a known postal code, 9 when the postal-code service failed. In every row the registration
    // itself has cSit 0.
    struct Row {
        const char* name;
        std::function<void(HttpResponder&)> cep;
        int result;
        bool panel;
    };
    const std::vector<Row> rows = {
        {"postal code confirmed", [](HttpResponder& r) { r.Enqueue(ScriptedReply::Xml(cepReply(true))); }, 0, true},
        {"postal code unknown", [](HttpResponder& r) { r.Enqueue(ScriptedReply::Xml(cepReply(false))); }, 3, true},
        {"postal-code service down", [](HttpResponder& r) { r.Enqueue(ScriptedReply::Xml("nada", 500)); }, 9, false},
        {"nil item from the postal-code service",
         [](HttpResponder& r) {
             QByteArray b = cepReply(true);
             // The good item follows the nil one, so a reader that skipped the nil item and took
             // the next would fail this row.
             b.replace("<item>", "<item xsi:nil=\"true\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"/><item>");
             r.Enqueue(ScriptedReply::Xml(b));
         },
         9, false},
        {"reply of another operation",
         [](HttpResponder& r) {
             QByteArray b = cepReply(true);
             r.Enqueue(ScriptedReply::Xml(b.replace("ConsultaCepResponse", "ConsultaEnderecoResponse")));
         },
         9, false},
        {"postal-code reply dripped past the call time-out",
         [](HttpResponder& r) {
             ScriptedReply s = ScriptedReply::Xml({});
             s.endless = true;
             s.dripMs = 5;
             r.Enqueue(s);
         },
         9, false},
    };
    ScopedEnv chamada("TAVRO_SOAP_CALL_TIMEOUT", "400");
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        exec("delete from tavro.cache_cadastro");
        // The registration answer must be queued before the postal-code answer, since the screen
        // asks the manager first.
        responder.Enqueue(texto(resposta("111", bloco("1", "0"))));
        r.cep(responder);
        dialogs.expectForm("Consulta Cadastro", [&](tavro::ui::TForm& f) {
            auto& s = static_cast<TF_SEFAZ&>(f);
            EXPECT_FALSE(s.Panel1->isVisible());
            s.cmbUF->setCurrentText("SC");
            s.cxButton1->click();
            if (!r.panel) {  // "No" closed the dialog
                EXPECT_TRUE(s.LProgresso->text().startsWith(QStringLiteral("Problema de comunicação com WebService CEP.")));
                return;
            }
            EXPECT_TRUE(s.Panel1->isVisible());
            EXPECT_EQ(s.R_endereco2->isEnabled(), r.result == 0);
            if (r.result == 3) {
                EXPECT_EQ(s.R_endereco2->text(), QStringLiteral("CEP não encontrado!"));
            }
            if (r.result == 0)
                s.R_endereco2->setChecked(true);
            s.b_confirmar->click();
        });
        // Queued before the modal call, because the question is asked while that call is still
        // running.
        if (!r.panel)
            dialogs.expect("Deseja efetuar nova consulta?", tavro::ui::Button::No);
        // Taken before the call so that a failed lookup can be shown to have added neither a
        // postal code nor a city.
        const int ceps = count("tavro_fin.cep"), cidades = count("tavro_fin.cidade");
        EXPECT_EQ(sefaz->ConsultaNovoCNPJ(1, "11444777000161"), r.result);
        if (r.result == 9) {
            EXPECT_EQ(count("tavro_fin.cep"), ceps);
            EXPECT_EQ(count("tavro_fin.cidade"), cidades);
        }
        if (r.result == 0) {
            EXPECT_EQ(sefaz->XMLCadastro.Endereco, "AV CEP");
            // The chosen second address comes from the postal-code reply, which has no number, so
            // the 10 of the registration must not remain.
            EXPECT_EQ(sefaz->XMLCadastro.Numero, "");
            EXPECT_EQ(sefaz->XMLCadastro.Bairro, "B CEP");
            EXPECT_EQ(sefaz->XMLCadastro.CEP, "88350-000");
        }
    }
    // "Yes" keeps the dialog open for another try.
    exec("delete from tavro.cache_cadastro");
    responder.Enqueue(texto(resposta("259", "")));
    dialogs.expectForm("Consulta Cadastro", [&](tavro::ui::TForm& f) {
        auto& s = static_cast<TF_SEFAZ&>(f);
        s.cmbUF->setCurrentText("SC");
        s.cxButton1->click();
        EXPECT_TRUE(s.isVisible());
        s.Close();
    });
    dialogs.expect("Deseja efetuar nova consulta?", tavro::ui::Button::Yes);
    EXPECT_EQ(sefaz->ConsultaNovoCNPJ(1, "11444777000161"), -1);
}

TEST_F(SefazTest, SecureSchemeIsVerified)
{
    QTemporaryDir dir;
    QString cert, key;
    ASSERT_TRUE(MakeSelfSignedCertificate(dir.path(), &cert, &key));
    HttpResponder tls;
    ASSERT_TRUE(tls.ListenTls(cert, key));
    // A good answer is waiting, so accepting the self-signed certificate would give 0 instead of
    // -1. The empty request list below shows that the connection was refused before the
    // credentials were sent.
    tls.Enqueue(texto(resposta("111", bloco("1", "1"))));
    exec("delete from tavro_nfe.parametros");
    exec(QStringLiteral("insert into tavro_nfe.parametros (codigo_empresa, edoc_host, edoc_porta, edoc_grupo, edoc_usuario, "
                        "edoc_senha) values (1, 'https://127.0.0.1', '%1', 'G', 'u', 's')")
             .arg(tls.Port()));
    EXPECT_EQ(sefaz->ConsultaCNPJ(1, "11444777000161", "SC"), -1);
    EXPECT_TRUE(sefaz->XMLCadastro.MotivoRetorno.contains("certificado do servidor recusado") ||
                sefaz->XMLCadastro.MotivoRetorno.contains("TLS"))
        << sefaz->XMLCadastro.MotivoRetorno.toStdString();
    EXPECT_TRUE(tls.requests.isEmpty());
    EXPECT_EQ(count("tavro.cache_cadastro"), 0);
}
