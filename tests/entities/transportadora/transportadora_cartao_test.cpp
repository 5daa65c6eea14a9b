// The freight-payment card client's tables and builder, and the carrier screen's two card calls
// against the scripted responder as the service: the messages and refusals before anything is sent,
// the log row column by column, the status stored, the bearer data sent for a person and a company.

#include "../partes.h"
#include "transportadora_acesso.h"
#include "transportadora_fixture.h"

#include "platform/core/settings.h"
#include "services/other/comunicacao_pamcard.h"
#include "platform/core/exceptions.h"
#include "platform/db/field.h"
#include "platform/soap/soap_errors.h"
#include "support/http_responder.h"

#include <QCryptographicHash>
#include <QToolButton>

using namespace transptest;
using namespace tavro::services::pamcard;
using tavro::test::HttpResponder;
using tavro::test::ScriptedReply;
using tavro::ui::Button;

namespace {

// Builds the SOAP reply the responder hands back, one fields element per pair in the order given,
// which matters because values are read by position. Keys and values go in without XML escaping,
// so they must not contain an ampersand or a less-than sign.
QByteArray Resposta(const std::vector<std::pair<QByteArray, QByteArray>>& pares)
{
    QByteArray r =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
        "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
        "<ns2:executeResponse xmlns:ns2=\"urn:pamcard/ws\"><return>";
    for (const auto& [k, v] : pares)
        r += "<fields><key>" + k + "</key><value>" + v + "</value></fields>";
    return r + "</return></ns2:executeResponse></soap:Body></soap:Envelope>";
}

// A "FindCard" reply: code, message, four more pairs, the status seventh.
QByteArray RespostaConsulta(const QByteArray& codigo = "0")
{
    // Position carries the meaning: the first value is the result code, the second the message
    // shown in the dialog, and the seventh, index 6, the status that is stored. A pair inserted
    // before the last one would shift "ATIVO" out of place.
    return Resposta({{"mensagem.codigo", codigo},
                     {"mensagem.descricao", "Cartao localizado"},
                     {"viagem.cartao.numero", "4111"},
                     {"viagem.cartao.tipo", "1"},
                     {"viagem.cartao.portador.nome", "JOAO"},
                     {"viagem.cartao.status.id", "3"},
                     {"viagem.cartao.status.descricao", "ATIVO"}});
}

class PamCardEnv {
protected:
    void Liga(HttpResponder& r)
    {
        qputenv("TAVRO_PAMCARD_HOST", r.BaseUrl().toUtf8());
        qputenv("TAVRO_PAMCARD_NAMESPACE", "urn:pamcard/ws");
        qputenv("TAVRO_SOAP_RECEIVE_TIMEOUT", "2000");
        // Settings read before this point would otherwise stay in use, so they are dropped once
        // the variables have changed.
        tavro::forgetSettingsForTests();
    }
    // Has to unset the same names that Liga sets; one added there and forgotten here would stay in
    // the process and reach later tests.
    static void Desliga()
    {
        for (const char* v : {"TAVRO_PAMCARD_HOST", "TAVRO_PAMCARD_NAMESPACE", "TAVRO_SOAP_RECEIVE_TIMEOUT"})
            qunsetenv(v);
        tavro::forgetSettingsForTests();
    }
};

class PamCardClient : public ::testing::Test, protected PamCardEnv {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so nothing is sent when
        // the responder could not listen.
        ASSERT_TRUE(responder.Listen());
        Liga(responder);
    }
    void TearDown() override { Desliga(); }
    HttpResponder responder;
};

}  // namespace

TEST(PamCardTables, TheContextNames)
{
    // The names stand in the enum's order, since the loop casts its index to TContext. A new
    // context needs its name added here, or the loop would run past the array.
    const char* const nomes[] = {"FindCard",          "FindFavored",           "FindRNTRC",  "FindFleet",
                                 "InsertCardFreight", "InsertFreightContract", "CancelTrip", "CloseFreightContract"};
    for (int i = 0; i < kContextos; ++i)
        EXPECT_EQ(TTComunicacaoPamCard::contextTitle(TContext(i)), QString::fromLatin1(nomes[i])) << i;
}

// The digest covers the text and order of the whole list but says only that something differs; the
// table after it names single keys. A deliberate change to the list needs the digest computed
// again.
TEST(PamCardTables, EveryKeyAsTheListHasIt)
{
    QStringList chaves;
    for (int i = 0; i < kCampos; ++i) {
        const QString k = TTComunicacaoPamCard::fieldsTitle(TFields(i));
        EXPECT_TRUE(k.startsWith(QLatin1String("viagem."))) << i;
        chaves << k;
    }
    // The 274 keys, in ordinal order, joined by line feeds, as checked once against the list.
    EXPECT_EQ(QCryptographicHash::hash(chaves.join(u'\n').toUtf8(), QCryptographicHash::Sha256).toHex(),
              "4fbf9f0ee61bd2e84b5ef1b56d51d0272699195754178ef80ecefb83283c0253");
    struct Caso {
        TFields campo;
        const char* chave;
    };
    // These pick out irregular entries: fCartaoNum and fCartaoNumero give the same key, the
    // spelling of fFarcela1Data does not carry over to its key, and the two freight item keys keep
    // a %s that Pares replaces with the item's number.
    const Caso casos[] = {
        {fContratanteDocNum, "viagem.contratante.documento.numero"},
        {fCartaoNum, "viagem.cartao.numero"},
        {fCartaoNumero, "viagem.cartao.numero"},
        {FCargaPerfil, "viagem.carga.perfil.id"},
        {fFarcela1Data, "viagem.parcela1.data"},
        {fCartaoPortadorEndCocomplemento, "viagem.cartao.portador.endereco.complemento"},
        {fFavorecido1DocTipo, "viagem.favorecido1.documento1.tipo"},
        {fFavorecido1DocQtde, "viagem.favorecido1.documento.qtde"},
        {fDoc1PessoaFiscal2EndCep, "viagem.documento1.pessoafiscal2.endereco.cep"},
        {fFreteItemTipo, "viagem.frete.item%s.tipo"},
        {fFreteItemValor, "viagem.frete.item%s.valor"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TTComunicacaoPamCard::fieldsTitle(c.campo), QString::fromLatin1(c.chave)) << c.chave;
    EXPECT_EQ(int(fFreteItemValor), 273);
}

TEST(PamCardTables, RequiredFieldsStatusKeyTextsAndTheSwap)
{
    EXPECT_EQ(TTComunicacaoPamCard::getFields(cFinCard),
              (AFields{fContratanteDocNum, fUnidadeDocTipo, fUnidadeDocNum, fCartaoNum}));
    for (int i = 1; i < kContextos; ++i) {
        EXPECT_TRUE(TTComunicacaoPamCard::getFields(TContext(i)).empty()) << i;
        EXPECT_EQ(TReturnPamCard::status(TContext(i)), QString()) << i;
    }
    EXPECT_EQ(TReturnPamCard::status(cFinCard), QStringLiteral("viagem.cartao.status.descricao"));
    TReturnPamCard r;
    EXPECT_EQ(r.toString(), QString());
    r.Return = {{QStringLiteral("a"), QStringLiteral("1")}, {QStringLiteral("b"), QStringLiteral("x y")}};
    // The carriage return goes before each pair, so the text begins with one; the dialog and log
    // texts of the screen tests have the same form.
    EXPECT_EQ(r.toString(), QStringLiteral("\ra - 1\rb - x y"));
    EXPECT_EQ(r.valor(1), QStringLiteral("x y"));
    // Index 6 is where a full FindCard reply has its status; a shorter reply yields an empty text
    // there instead of failing.
    EXPECT_EQ(r.valor(6), QString());
    // Both marks change places at once. Two plain replacements in a row would not do: after commas
    // become points, "1.234.56" no longer shows which point was the comma.
    EXPECT_EQ(TReturnPamCard::TrocaVirgPPto(QStringLiteral("1.234,56")), QStringLiteral("1,234.56"));
    EXPECT_EQ(TReturnPamCard::TrocaVirgPPto(QStringLiteral("abc")), QStringLiteral("abc"));
    EXPECT_EQ(TReturnPamCard::TrocaVirgPPto(QString()), QString());
}

// Pairs with a null value are left out, and the %s of a freight item key is filled from a counter
// that goes up with each item type that has a value. The order of the fields therefore decides
// which value belongs to which type.
TEST(PamCardTables, ThePairsSentAndTheNumberedItems)
{
    using P = std::vector<std::pair<QString, QString>>;
    auto q = [](const char* s) { return QString::fromLatin1(s); };
    EXPECT_TRUE(TTComunicacaoPamCard::Pares({{fCartaoNum, {}}, {fFreteItemTipo, {}}}).empty());
    // Type "A" raises the counter to 1, so value "1" goes to item1; type "B" raises it to 2, so
    // value "2" goes to item2.
    EXPECT_EQ(TTComunicacaoPamCard::Pares(
                  {{fFreteItemTipo, q("A")}, {fFreteItemValor, q("1")}, {fFreteItemTipo, q("B")}, {fFreteItemValor, q("2")}}),
              (P{{q("viagem.frete.item1.tipo"), q("A")},
                 {q("viagem.frete.item1.valor"), q("1")},
                 {q("viagem.frete.item2.tipo"), q("B")},
                 {q("viagem.frete.item2.valor"), q("2")}}));
    // The value comes before any type and is numbered item0. The type without a value is dropped
    // and does not count, which leaves "A" as item1 rather than item2.
    EXPECT_EQ(TTComunicacaoPamCard::Pares({{fFreteItemValor, q("9")}, {fFreteItemTipo, {}}, {fFreteItemTipo, q("A")}}),
              (P{{q("viagem.frete.item0.valor"), q("9")}, {q("viagem.frete.item1.tipo"), q("A")}}));
    EXPECT_EQ(TTComunicacaoPamCard::Pares({{fCartaoNum, q("1")}, {fCartaoNumero, q(" 2 ")}}),
              (P{{q("viagem.cartao.numero"), q("1")}, {q("viagem.cartao.numero"), q(" 2 ")}}));
}

TEST_F(PamCardClient, TheReplyReadAndAFirstValueThatIsNoNumberRefused)
{
    responder.Enqueue(ScriptedReply::Xml(Resposta({{"mensagem.codigo", "7"}, {"mensagem.descricao", "Recusado"}})));
    auto r = TTComunicacaoPamCard::getPamCard(cFinCard, {{fCartaoNum, QStringLiteral("4111")}, {fUnidadeDocTipo, {}}});
    EXPECT_EQ(r->codigoResultado, 7);
    EXPECT_EQ(r->codigoStatus, 0);
    ASSERT_EQ(r->Return.size(), 2u);
    EXPECT_EQ(r->Return[1].codigo, QStringLiteral("mensagem.descricao"));
    ASSERT_EQ(responder.requests.size(), 1);
    // The field passed with a null value leaves no trace in the body. The empty xmlns takes arg0
    // and its children out of any default namespace.
    EXPECT_TRUE(
        responder.requests[0].body.contains("<arg0 xmlns=\"\"><context>FindCard</context><fields><key>viagem.cartao.numero"
                                            "</key><value>4111</value></fields></arg0>"));
    responder.Enqueue(ScriptedReply::Xml(Resposta({})));
    EXPECT_EQ(TTComunicacaoPamCard::getPamCard(cFinCard, {})->codigoResultado, 0);
    responder.Enqueue(ScriptedReply::Xml(Resposta({{"mensagem.codigo", "abc"}})));
    // Uses try and catch rather than EXPECT_THROW because the text is checked too: it must quote
    // the value that could not be read.
    try {
        TTComunicacaoPamCard::getPamCard(cFinCard, {});
        ADD_FAILURE() << "no error";
    } catch (const ::Exception& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("\"abc\" não é um número inteiro"))) << e.Message().toStdString();
    }
}

// ---------------------------------------------------------------- the screen's calls

namespace {

class CarrierCard : public TransportadoraTest, protected PamCardEnv {
protected:
    void SetUp() override
    {
        TransportadoraTest::SetUp();
        ASSERT_TRUE(responder.Listen());
        Liga(responder);
        // The card query refuses to run without this row and the next, as the first test below
        // shows. The resource's id, 4, comes back in the log row.
        exec(QStringLiteral("INSERT INTO tavro_mat.integracao_api VALUES (4, 'PamCard', 'https://exemplo', 'usr', 'pwd')"));
        exec(QStringLiteral("INSERT INTO tavro_mat.integracao_recurso VALUES (4, 4, 'FindCard', NULL)"));
        // Entity 601 is the person. With no mobile number, the landline has to stand in for it,
        // and the filled address complement shows the street number being appended.
        exec(QStringLiteral(
            "UPDATE tavro_ven.entidade SET fone = '(47)3333-4444', celular = NULL, complemento_endereco = 'SALA 2', "
            "data_nascimento = DATE '1980-05-06' WHERE id_entidade = 601"));
        // Entity 600 is the company, with a mobile number of its own and the street number
        // "100-A", of which "100" is expected in the request.
        exec(
            QStringLiteral("UPDATE tavro_ven.entidade SET fone = '(47)3030-1010', celular = '(47)99988-7766', "
                           "numero = '100-A' WHERE id_entidade = 600"));
        // The identity document's state and date and the sex sent for 601 match this row; 600 gets
        // no such row here, and its sex pair stays empty.
        exec(
            QStringLiteral("INSERT INTO tavro_rh.funcionario (codigo_funcionario, nome, id_entidade, uf_emissao_rg, "
                           "data_emissao_rg, sexo) VALUES (61, 'JOAO', 601, 'SC', DATE '1999-02-03', 'M')"));
        // Committed because the tests roll back between their rounds, which would otherwise take
        // these rows away.
        database->Commit();
    }
    void TearDown() override
    {
        Desliga();
        TransportadoraTest::TearDown();
    }
    // The argument is pasted into the SELECT, so an expression such as a to_char call works as
    // well as a column name. There is no WHERE, so the log must hold a single row for the answer
    // to be definite; tests with several rounds empty it between them.
    QString log(const char* coluna)
    {
        return value(QStringLiteral("SELECT %1 FROM tavro_mat.integracao_log").arg(QString::fromLatin1(coluna))).toString();
    }
    int logs() { return value(QStringLiteral("SELECT count(*) FROM tavro_mat.integracao_log")).toInt(); }
    void confereConsulta();
    void confereInclusao(int pares, const std::vector<std::pair<const char*, const char*>>& enviados,
                         const std::vector<const char*>& ausentes);
    HttpResponder responder;
};

// Some values change on the way out: the card number loses its blanks, and the RNTRC "1234567" is
// filled up to nine digits as "001234567". The bearer's name and CPF given here are sent for the
// company, while a person's own are sent instead.
const char* const kCartao =
    "subcontratado = 1, tipo_subcontratacao = 'CA', numero_cartao = '6036 0000 1234 5678', "
    "rntrc = '1234567', portador_nome = 'PEDRO PORTADOR', portador_cpf = '39053344705', "
    "reside_desde = DATE '2008-03-01', tipo_propriedade = 2, operadora_celular = 3, "
    "empresa_local_pagar = 1, especie_titulo_pagar = 11, codigo_empenho_pagar = '2102'";

}  // namespace

// Each case starts from a carrier that could be queried and takes one thing away. The refusal must
// come before any traffic: a dialog, no request and no log row.
TEST_F(CarrierCard, ConsultarRefusesBeforeSendingWithoutCardOrRegistry)
{
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"no card", [this] { exec(QStringLiteral("UPDATE tavro_ven.transportadora SET numero_cartao = NULL")); },
         "Não existe cartão cadastrado. Verifique."},
        {"no API row", [this] { exec(QStringLiteral("DELETE FROM tavro_mat.integracao_api")); },
         "ATENÇÃO! Não foi encontrado nenhum cadastro de API referente a PamCard para executar a consulta."},
        {"no resource row", [this] { exec(QStringLiteral("UPDATE tavro_mat.integracao_recurso SET nome_recurso = 'OUTRO'")); },
         "ATENÇÃO! Não foi encontrado nenhum cadastro do recurso referente a consulta de cartão da PamCard."},
        {"the company without a CNPJ", [this] { exec(QStringLiteral("UPDATE tavro_fis.empresa SET cgc = NULL")); },
         "ATENÇÃO! A empresa atual não tem CNPJ cadastrado; o serviço PamCard não pode ser chamado."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        transportadora(601, QString::fromLatin1(kCartao));
        // Runs after the carrier row exists, because the first case changes it, and before the
        // screen is opened on it.
        c.prepara();
        database->Commit();
        abre(601);
        ASSERT_TRUE(abreTela([&](Tela& t) {
            dialogs.expect(QString::fromUtf8(c.mensagem), Button::OK);
            EXPECT_FALSE(roda([&] { Acesso<Tela>::SpeedButton2Click(t, parte<QToolButton>(t, "SpeedButton2")); }));
            parte<TQuery>(t, "QryTransportadora")->CancelUpdates();
        }));
        EXPECT_TRUE(responder.requests.isEmpty());
        EXPECT_EQ(logs(), 0);
        // The cases alter rows that the next one needs, so all of them are put back. The API row
        // returns with its last three columns NULL, and the later cases still reach their own
        // message.
        database->Rollback();
        exec(
            QStringLiteral("DELETE FROM tavro_ven.relacionamento_entidade; DELETE FROM tavro_ven.transportadora; "
                           "DELETE FROM tavro_mat.integracao_api; DELETE FROM tavro_mat.integracao_recurso; "
                           "INSERT INTO tavro_mat.integracao_api VALUES (4, 'PamCard', NULL, NULL, NULL); "
                           "INSERT INTO tavro_mat.integracao_recurso VALUES (4, 4, 'FindCard', NULL); "
                           "UPDATE tavro_fis.empresa SET cgc = '11.222.333/0001-81' WHERE codigo_empresa = 1"));
        database->Commit();
    }
}

TEST_F(CarrierCard, ConsultarLogsTheCallShowsTheMessageAndStoresTheStatus)
{
    transportadora(601, QString::fromLatin1(kCartao));
    abre(601);
    auto confere = [this] { confereConsulta(); };
    ASSERT_TRUE(abreTela([&](Tela& t) {
        // the number as typed, not yet saved
        define(t, "NUMERO_CARTAO", QStringLiteral("4111222233334444"));
        responder.Enqueue(ScriptedReply::Xml(RespostaConsulta()));
        dialogs.expect(QStringLiteral("Cartao localizado"), Button::OK);
        EXPECT_TRUE(roda([&] { Acesso<Tela>::SpeedButton2Click(t, parte<QToolButton>(t, "SpeedButton2")); }));
        ASSERT_EQ(responder.requests.size(), 1);
        // The unit's document fields, though getFields lists them for FindCard, do not appear: the
        // contractor's pair is followed directly by the card's. The CNPJ keeps its punctuation
        // here, unlike in the log's chave column.
        EXPECT_TRUE(responder.requests[0].body.contains(
            "<context>FindCard</context><fields><key>viagem.contratante.documento.numero</key><value>11.222.333/0001-81</value>"
            "</fields><fields><key>viagem.cartao.numero</key><value>4111222233334444</value></fields>"));
        EXPECT_TRUE(campo(t, "STATUS").startsWith(QStringLiteral("ATIVO - ")));
        EXPECT_FALSE(t.EmEdicao());
        confere();
    }));
}

void CarrierCard::confereConsulta()
{
    EXPECT_EQ(logs(), 1);
    EXPECT_EQ(log("id_integracao_recurso"), QStringLiteral("4"));
    EXPECT_EQ(log("to_char(timestamp_log, 'HH24:MI:SS')"), QStringLiteral("00:00:00"));
    EXPECT_EQ(log("timestamp_log::date = current_date"), QStringLiteral("true"));
    EXPECT_EQ(log("identificador"), QStringLiteral("FindCard"));
    EXPECT_EQ(log("chave"), QStringLiteral("11222333000181"));
    EXPECT_EQ(log("situacao"), QStringLiteral("ATIVO"));
    // Despite the column's name the content is not JSON but the text form that toString() gives,
    // stored as bytes and so decoded in the query.
    EXPECT_EQ(log("convert_from(json_retorno, 'UTF8')"),
              QStringLiteral("\rmensagem.codigo - 0\rmensagem.descricao - Cartao localizado\rviagem.cartao.numero - 4111"
                             "\rviagem.cartao.tipo - 1\rviagem.cartao.portador.nome - JOAO\rviagem.cartao.status.id - 3"
                             "\rviagem.cartao.status.descricao - ATIVO"));
    EXPECT_EQ(log("mensagem_retorno"), QStringLiteral("Cartao localizado"));
    // 0 goes with result code 0; the tests that answer with code 1 or 9 expect 1 here.
    EXPECT_EQ(log("resolve_integracao"), QStringLiteral("0"));
    // Sent pairs are logged as "key = value" with the carriage return after each, not before it as
    // in the reply. The card number is masked down to its last four digits: "4111222233334444"
    // becomes twelve asterisks and "4444".
    EXPECT_EQ(
        log("convert_from(json_envio, 'UTF8')"),
        QStringLiteral("viagem.contratante.documento.numero = 11.222.333/0001-81\rviagem.cartao.numero = ************4444\r"));
    EXPECT_TRUE(value(QStringLiteral("SELECT status FROM tavro_ven.transportadora WHERE id_entidade = 601"))
                    .toString()
                    .startsWith(QStringLiteral("ATIVO - ")));
}

// The short reply has no seventh value to store. The other reply is complete, but the screen's own
// check on the series stops the post. In both rounds the old status "ANTES" must survive.
TEST_F(CarrierCard, AShortReplyOrARefusedPostLeavesTheStatusAsItWas)
{
    for (bool curta : {true, false}) {
        SCOPED_TRACE(curta ? "a reply of two pairs" : "a check refusing the post");
        // refused: the transport document on without its series
        transportadora(601, QString::fromLatin1(kCartao) + QStringLiteral(", status = 'ANTES'") +
                                (curta ? QString()
                                       : QStringLiteral(", gerar_conhecimento_transporte = 1, serie_transporte = '0', "
                                                        "situacao_tributaria_pis_cofins = '01'")));
        abre(601);
        ASSERT_TRUE(abreTela([&](Tela& t) {
            responder.Enqueue(ScriptedReply::Xml(curta ? Resposta({{"mensagem.codigo", "1"}, {"mensagem.descricao", "Falhou"}})
                                                       : RespostaConsulta()));
            dialogs.expect(curta ? QStringLiteral("Falhou") : QStringLiteral("Cartao localizado"), Button::OK);
            if (!curta)
                dialogs.expect(
                    QStringLiteral("ATENÇÃO: É necessário informar o campo \"Série\" na aba Conhecimento de Transporte!"),
                    Button::OK);
            roda([&] { Acesso<Tela>::SpeedButton2Click(t, parte<QToolButton>(t, "SpeedButton2")); });
            // The row is there in both rounds, so logging does not depend on the carrier record
            // being posted.
            EXPECT_EQ(logs(), 1);
            EXPECT_EQ(log("resolve_integracao"), curta ? QStringLiteral("1") : QStringLiteral("0"));
            EXPECT_EQ(log("coalesce(situacao, 'vazio')"), curta ? QStringLiteral("vazio") : QStringLiteral("ATIVO"));
            EXPECT_EQ(value(QStringLiteral("SELECT status FROM tavro_ven.transportadora")).toString(), QStringLiteral("ANTES"));
            parte<TQuery>(t, "QryTransportadora")->CancelUpdates();
        }));
        database->Rollback();
        // The next round inserts the same carrier again and log() needs a single row, so these
        // tables are emptied and committed.
        exec(
            QStringLiteral("DELETE FROM tavro_ven.relacionamento_entidade; DELETE FROM tavro_ven.transportadora; "
                           "DELETE FROM tavro_mat.integracao_log"));
        database->Commit();
        responder.requests.clear();
    }
}

TEST_F(CarrierCard, IncluirCartaoSendsThePersonsOrTheCompanysBearerData)
{
    // pares counts the lines of the log, including pairs without a value, so it can exceed the
    // number of fields elements sent.
    struct Caso {
        int entidade;
        int pares;
        std::vector<std::pair<const char*, const char*>> enviados;  // key = value lines of the log
        std::vector<const char*> ausentes;
        // The change is committed and the loop does not undo it, so such a case must come after
        // those that need the old values.
        const char* antes = nullptr;  // a change of the entity before the call
    };
    // Phones are split: "(47)3333-4444" gives area code "047" and number "33334444", used twice
    // for the person, who has no mobile number. The company's "(47)99988-7766" gives "999887766".
    // Full dates go out as day/month/year, but the start of residence as month/year, so 2008-03-01
    // becomes "03/2008".
    const Caso casos[] = {
        {601,
         28,
         {{"viagem.cartao.numero", "************5678"},
          {"viagem.cartao.portador.documento.numero", "52998224725"},
          {"viagem.cartao.portador.nome", "JOAO CAMINHONEIRO"},
          {"viagem.cartao.portador.rntrc", "001234567"},
          {"viagem.cartao.portador.uf.rg", "SC"},
          {"viagem.cartao.portador.rg.emissao.data", "03/02/1999"},
          {"viagem.cartao.portador.data.nascimento", "06/05/1980"},
          {"viagem.cartao.portador.sexo", "M"},
          {"viagem.cartao.portador.endereco.complemento", "SALA 2, número 100"},
          {"viagem.cartao.portador.endereco.cep", "89010025"},
          {"viagem.cartao.portador.endereco.reside.desde", "03/2008"},
          {"viagem.cartao.portador.telefone.ddd", "047"},
          {"viagem.cartao.portador.telefone.numero", "33334444"},
          {"viagem.cartao.portador.celular.ddd", "047"},
          {"viagem.cartao.portador.celular.numero", "33334444"},
          {"viagem.cartao.portador.celular.operadora.id", "3"},
          {"viagem.cartao.portador.endereco.propriedade.tipo.id", "2"}},
         {"viagem.cartao.empresa.nome"}},
        {600,
         31,
         {{"viagem.cartao.portador.documento.numero", "39053344705"},
          {"viagem.cartao.portador.nome", "PEDRO PORTADOR"},
          {"viagem.cartao.portador.endereco.numero", "100"},
          {"viagem.cartao.portador.celular.ddd", "047"},
          {"viagem.cartao.portador.celular.numero", "999887766"},
          {"viagem.cartao.portador.sexo", ""},
          {"viagem.cartao.empresa.nome", "RODOVIARIO SUL LTDA"},
          {"viagem.cartao.empresa.cnpj", "11222333000181"},
          {"viagem.cartao.empresa.rntrc", "001234567"}},
         {}},
        // without any phone the area codes are still "0" (the number's part is empty)
        {601,
         28,
         {{"viagem.cartao.portador.telefone.ddd", "0"},
          {"viagem.cartao.portador.telefone.numero", ""},
          {"viagem.cartao.portador.celular.ddd", "0"},
          {"viagem.cartao.portador.celular.numero", ""}},
         {"viagem.cartao.empresa.nome"},
         "UPDATE tavro_ven.entidade SET fone = NULL, celular = NULL WHERE id_entidade = 601"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.entidade);
        if (c.antes) {
            exec(QString::fromLatin1(c.antes));
            database->Commit();
        }
        transportadora(c.entidade, QString::fromLatin1(kCartao));
        abre(c.entidade);
        ASSERT_TRUE(abreTela([&](Tela& t) {
            // the stored number is sent, not the one typed
            define(t, "NUMERO_CARTAO", QStringLiteral("9999"));
            responder.Enqueue(ScriptedReply::Xml(Resposta({{"mensagem.codigo", "0"}, {"mensagem.descricao", "Incluido"}})));
            // This call shows the whole reply, leading carriage return included, where the query
            // shows just the message.
            dialogs.expect(QStringLiteral("\rmensagem.codigo - 0\rmensagem.descricao - Incluido"), Button::OK);
            EXPECT_TRUE(roda([&] { Acesso<Tela>::SpeedButton3Click(t, parte<QToolButton>(t, "SpeedButton3")); }));
            parte<TQuery>(t, "QryTransportadora")->CancelUpdates();
            confereInclusao(c.pares, c.enviados, c.ausentes);
        }));
        database->Rollback();
        exec(
            QStringLiteral("DELETE FROM tavro_ven.relacionamento_entidade; DELETE FROM tavro_ven.transportadora; "
                           "DELETE FROM tavro_mat.integracao_log"));
        database->Commit();
        responder.requests.clear();
    }
}

void CarrierCard::confereInclusao(int pares, const std::vector<std::pair<const char*, const char*>>& enviados,
                                  const std::vector<const char*>& ausentes)
{
    {
        ASSERT_EQ(responder.requests.size(), 1);
        const QByteArray corpo = responder.requests[0].body;
        EXPECT_TRUE(corpo.contains("<value>6036000012345678</value>"));
        EXPECT_TRUE(corpo.contains("<context>InsertCardFreight</context>"));
        // Each line ends with a carriage return, so a split that kept empty parts would add an
        // entry and raise the count by one.
        const QStringList linhas = log("convert_from(json_envio, 'UTF8')").split(u'\r', Qt::SkipEmptyParts);
        EXPECT_EQ(linhas.size(), pares);
        for (const auto& [k, v] : enviados)
            EXPECT_TRUE(linhas.contains(QString::fromUtf8(k) + QStringLiteral(" = ") + QString::fromUtf8(v))) << k;
        for (const char* k : ausentes)
            EXPECT_FALSE(corpo.contains(k)) << k;
        // empty pairs are listed in the log, not sent
        EXPECT_EQ(corpo.count("<fields>"), std::count_if(linhas.begin(), linhas.end(),
                                                         [](const QString& l) { return !l.endsWith(QLatin1String(" = ")); }));
        EXPECT_EQ(log("situacao"), QStringLiteral("Inclusão OK"));
        EXPECT_EQ(log("identificador"), QStringLiteral("InsertCardFreight"));
        EXPECT_EQ(value(QStringLiteral("SELECT numero_cartao FROM tavro_ven.transportadora")).toString(),
                  QStringLiteral("6036 0000 1234 5678"));
    }
}

// Tells three endings apart: a missing RNTRC stops the call before sending, a transport failure
// leaves as an exception without a log row, and a refusal by the service is logged as an error.
TEST_F(CarrierCard, IncluirCartaoWithoutRntrcOrAfterATransportFailureLogsNothing)
{
    // The replacement must match the wording in kCartao exactly, or the row would keep its RNTRC
    // and the refusal would not come.
    transportadora(601,
                   QString::fromLatin1(kCartao).replace(QStringLiteral("rntrc = '1234567'"), QStringLiteral("rntrc = NULL")));
    abre(601);
    ASSERT_TRUE(abreTela([&](Tela& t) {
        dialogs.expect(QStringLiteral("Verifique o RNTRC está preenchido na aba Conhecimento de Transporte."), Button::OK);
        EXPECT_FALSE(roda([&] { Acesso<Tela>::SpeedButton3Click(t, parte<QToolButton>(t, "SpeedButton3")); }));
    }));
    EXPECT_TRUE(responder.requests.isEmpty());
    exec(QStringLiteral("UPDATE tavro_ven.transportadora SET rntrc = '12345678'"));
    database->Commit();
    abre(601);
    ASSERT_TRUE(abreTela([&](Tela& t) {
        ScriptedReply falha;
        falha.status = 500;
        falha.reason = "Internal Server Error";
        falha.headers = {{"Content-Type", "text/html"}};
        falha.body = "<html>erro</html>";
        responder.Enqueue(falha);
        EXPECT_THROW(Acesso<Tela>::SpeedButton3Click(t, parte<QToolButton>(t, "SpeedButton3")), tavro::soap::ESoapError);
        responder.Enqueue(ScriptedReply::Xml(Resposta({{"mensagem.codigo", "9"}, {"mensagem.descricao", "Erro"}})));
        dialogs.expect(QStringLiteral("\rmensagem.codigo - 9\rmensagem.descricao - Erro"), Button::OK);
        // Checked before the next click, while the failed call is the only one that could have
        // written a row.
        EXPECT_EQ(logs(), 0);
        EXPECT_TRUE(roda([&] { Acesso<Tela>::SpeedButton3Click(t, parte<QToolButton>(t, "SpeedButton3")); }));
        EXPECT_EQ(logs(), 1);
        EXPECT_EQ(log("situacao"), QStringLiteral("Erro de Inclusão"));
        EXPECT_EQ(log("resolve_integracao"), QStringLiteral("1"));
    }));
}
