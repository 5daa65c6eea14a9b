// ICargas: its registration against the service's description, every operation through a local
// responder, requests byte by byte, hostile replies and refused calls.

#include "fixture.h"

#include "platform/core/settings.h"
#include "platform/soap/rio.h"
#include "platform/soap/soap_errors.h"
#include "services/freight/catalogo.h"
#include "services/freight/espacos.h"
#include "services/freight/ws_cargas.h"
#include "support/http_responder.h"

#include <QRegularExpression>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <map>

using namespace tavro::soap;
using namespace tavro::services::freight;
using namespace tavro::test;

namespace {

// Has to equal the service namespace RegistraCargas puts in the environment; the literal replies
// and expected bodies below repeat it.
const QString kServico = QStringLiteral("urn:servico/");

// Replies use the prefix s where the client's own requests use SOAP-ENV, so the reader has to go
// by namespace and not by prefix. Fault replies also rely on s being declared here.
QByteArray envelope(const QByteArray& inner)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\">"
           "<s:Body>" +
           inner + "</s:Body></s:Envelope>";
}

// The reply of an operation: its wrapper written by the one-value writer as <Op>Result.
QByteArray resposta(const QString& op, const XsType& tipo, const SoapValue& v)
{
    // For BuscarCarga this gives BuscarCargaResponse around BuscarCargaResult, both in the service
    // namespace. The outer element is put together by hand, the inner one comes from WriteValue.
    return envelope("<" + op.toUtf8() + "Response xmlns=\"urn:servico/\">" + WriteValue(op + "Result", kServico, tipo, v) + "</" +
                    op.toUtf8() + "Response>");
}

// The children of the request's wrapper element (Envelope/Body/<Op>): name and markup, each as a
// document of its own (the schema-instance namespace declared on it).
std::vector<std::pair<QString, QByteArray>> parametrosDoPedido(const QByteArray& body, QString* wrapper)
{
    // The body is decoded before parsing because characterOffset counts characters. Cutting the
    // raw UTF-8 bytes with those offsets would drift after the first "ç" in a filled text.
    const QString text = QString::fromUtf8(body);
    QXmlStreamReader r(text);
    std::vector<std::pair<QString, QByteArray>> out;
    int depth = 0;
    qint64 begin = 0;
    while (!r.atEnd()) {
        // Taken before the token is read, so that it marks where the next tag can begin.
        const qint64 before = r.characterOffset();
        const auto token = r.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            // Envelope is depth 1, Body 2, the operation's wrapper 3 and its parameters 4. Deeper
            // elements only move the counter and stay inside the markup of their parameter.
            if (depth == 3)
                *wrapper = r.namespaceUri().toString() + u'|' + r.name().toString();
            // The search starts one character early in case the offset already stands past the
            // opening bracket; qMax keeps the start from going negative.
            if (depth == 4)
                begin = text.indexOf(u'<', qMax<qint64>(0, before - 1));
        } else if (token == QXmlStreamReader::EndElement) {
            if (depth == 4) {
                // Searches backwards from the end of the closing tag and adds one, which makes end
                // exclusive. A self-closing parameter also gives an end token, so it is cut by the
                // same path.
                const qint64 end = text.lastIndexOf(u'>', qMax<qint64>(0, r.characterOffset() - 1)) + 1;
                QString xml = text.mid(begin, end - begin);
                // The name ends at the first space, slash or bracket. Thus <faixaInicial
                // xsi:nil="true"/> gets the xsi declaration between its name and its nil
                // attribute; without it the piece would not parse alone, as the prefix was
                // declared on the Envelope. The wrapper's default namespace is not carried over.
                const qsizetype nameEnd = xml.indexOf(QRegularExpression(QStringLiteral("[ />]")));
                xml.insert(nameEnd, QStringLiteral(" xmlns:xsi=\"%1\"").arg(kXsiNs));
                out.emplace_back(r.name().toString(), xml.toUtf8());
            }
            --depth;
        }
    }
    // EXPECT and not ASSERT, because the fatal form can only be used in functions returning void.
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    return out;
}

// The filled arguments of one operation, by parameter name, in the forms the proxy takes.
class Argumentos {
public:
    // Fills each parameter from level 0 and adds the types met to the caller's set, which goes on
    // growing from one operation to the next.
    Argumentos(const OperacaoInfo& m, std::set<const XsInfo*>& vistos)
    {
        for (const ParametroInfo& p : m.params)
            valores[p.name] = fretetest::ValorPreenchido(p.type, 0, &vistos);
    }
    // The method names below are the kind words used in the operation list: TESTE_ARG pastes the
    // word after "a.", so a new kind in that list needs a method of the same name here.
    QString Texto(const char16_t* n) { return valor(n).scalar.toString(); }
    QString Enumeracao(const char16_t* n) { return valor(n).scalar.toString(); }
    qint32 Inteiro(const char16_t* n) { return valor(n).scalar.toInt(); }
    bool Logico(const char16_t* n) { return valor(n).scalar.toBool(); }
    bool LogicoNil(const char16_t* n) { return Logico(n); }
    // The pointers handed out here and below point into valores, so this object has to outlive the
    // call that uses them.
    const TXSDecimal* Decimal(const char16_t* n) { return valor(n).decimal.get(); }
    const TXSDecimal* DecimalNil(const char16_t* n) { return Decimal(n); }
    const TRemotable* Registro(const char16_t* n) { return valor(n).object.get(); }
    const std::vector<SoapValue>* Lista(const char16_t* n) { return &valor(n).items; }

    // at() throws for a name the operation's description does not have, so a parameter spelled
    // differently in the list and in the description fails the test instead of sending an empty
    // value.
    SoapValue& valor(const char16_t* n) { return valores.at(QString::fromUtf16(n)); }
    // Stays reachable after the call, so the test can compare what was sent with the very values
    // the proxy was given.
    std::map<QString, SoapValue> valores;
};

// Every operation called by its named method of the proxy, with the arguments by name.
struct Caso {
    // Counted from 1, while the methods vector is indexed from 0; users subtract one.
    int numero;
    // A plain function pointer is enough because the lambdas of the table capture nothing; proxy
    // and arguments come in as parameters.
    RetornoCargas (*chama)(ICargas&, Argumentos&);
};
// Turns one parameter of the list into an accessor call: kind Inteiro and name protocolo give
// a.Inteiro(u"protocolo").
#define TESTE_ARG(kind, nome, ...) a.kind(u"" #nome)
// Each operation becomes one row ending in a comma, so the rows join into an initializer list. The
// argument object is marked maybe_unused because an operation without parameters never touches it.
#define TESTE_CASO(no, nome, resultado, ...) \
    {no, [](ICargas& c, [[maybe_unused]] Argumentos& a) { return c.nome(TAVRO_ICARGAS_MAP(TESTE_ARG, __VA_ARGS__)); }},
// Built from the operation list itself, so an operation added there is exercised without a change
// here, and a mismatch with the proxy's signatures does not compile.
const Caso kCasos[] = {TAVRO_ICARGAS_OPERACOES(TESTE_CASO)};

// Each test gets its own responder, transport and proxy, so scripted replies, recorded requests
// and changed options do not pass from one test to the next.
class ICargasCall : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The order matters: the contracts are registered first, then the responder listens, and
        // only then is its address known for the proxy.
        fretetest::RegistraCargas();
        // A fatal failure in SetUp keeps the test body from running, so cargas is not used while
        // still null.
        ASSERT_TRUE(responder.Listen());
        // Five seconds bound each wait, so a reply that never comes ends as a failed test and not
        // as a hanging one.
        rio.Options.connectTimeoutMs = 5000;
        rio.Options.receiveTimeoutMs = 5000;
        cargas = GetICargas(responder.BaseUrl() + "/cargas", &rio);
    }
    // Address and port in the form the error messages name them.
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(responder.Port()); }

    // Members are destroyed in reverse order: the proxy goes first, then the transport it was
    // given a pointer to, and the responder last.
    HttpResponder responder;
    THTTPRIO rio;
    std::unique_ptr<ICargas> cargas;
};

}  // namespace

TEST(ICargas, RegisteredAsTheServiceDescribesIt)
{
    fretetest::RegistraCargas();
    const InterfaceInfo& d = ICargasDecl();
    // Fatal, because the fixed indexes below are only valid with the full list.
    ASSERT_EQ(d.methods.size(), 101u);
    const std::map<int, QString> ordem{{1, "GerarEncaixeRetira"},     {2, "AtualizarPLPeObejtoPostalCorreios"},
                                       {24, "BuscaTiposDeOperacao"},  {51, "InformarSinitroAvariaCarga"},
                                       {88, "CriarFaixaTemperatura"}, {101, "AtualizarPrevisaoEntrega"}};
    // Keys are operation numbers from 1, so number 101 is index 100. The names are sent as the
    // wrapper element, so their exact spelling is part of the contract.
    for (const auto& [no, nome] : ordem)
        EXPECT_EQ(d.methods[size_t(no - 1)].name, nome);
    // Index 48 is operation 49. Its parameter order is checked because rio.Call takes arguments by
    // position, without names.
    QStringList averbar;
    for (const ParametroInfo& p : d.methods[48].params)
        averbar << p.name;
    EXPECT_EQ(averbar, QStringList({"protocoloIntegracaoCarga", "codigoBooking", "numeroBooking", "codigoOrdemServico",
                                    "numeroOrgemServico", "forma", "novoValorMercadoria"}));

    const std::vector<RegistroParametro> regs = RegistrosParametros();
    // The sum of the groups counted below: 42 + 7 + 36 + 1 + 101.
    ASSERT_EQ(regs.size(), 187u);
    const QString dc = QStringLiteral("urn:contratos/2004/07/");
    const QString arrays = QStringLiteral("urn:serializacao/2003/10/Serialization/Arrays");
    std::map<QString, int> porForma;
    for (const RegistroParametro& r : regs) {
        // The order of the tests decides the group. Results and arrays also carry a namespace
        // text, so they have to be picked out before the check for "[Namespace=", which then
        // separates records from enumerations by their flags. A row with neither text nor flags
        // lands under "?" and breaks the expected map.
        const QString forma = r.parametro == r.operacao + "Result" ? "resultado"
                              : r.texto.contains("ArrayItemName")  ? "array"
                              : r.texto.startsWith("[Namespace=")  ? (r.flags ? "registro" : "enumeracao")
                                                                   : (r.flags ? "simples" : "?");
        porForma[forma]++;
        if (forma == "resultado") {
            EXPECT_EQ(r.texto, "[Namespace=\"" + dc + "VUR.WebService\"]") << r.operacao.toStdString();
        }
    }
    // 42 contracts, 7 arrays, 33 texts and 3 nillable plain values, one enumeration, 101 results.
    EXPECT_EQ(porForma,
              (std::map<QString, int>{{"array", 7}, {"enumeracao", 1}, {"registro", 42}, {"resultado", 101}, {"simples", 36}}));
    // Returns null for a parameter without a row, which the checks below use both ways: some
    // parameters must have one and others must not.
    auto registro = [&](const QString& op, const QString& p) -> const RegistroParametro* {
        for (const RegistroParametro& r : regs) {
            if (r.operacao == op && r.parametro == p)
                return &r;
        }
        return nullptr;
    };
    struct Esperado {
        const char* op;
        const char* param;
        QString texto;
        int flags;
    };
    // One or more rows of each kind: the enumeration has a namespace but no flag, plain nillable
    // values have a flag but no text, records have both, and arrays add the name of their items.
    const Esperado esperados[] = {
        {"AverbarCarga", "forma", "[Namespace=\"" + dc + "Dominio.Enumeradores\"]", 0},
        {"BuscarCargasPorTransportadorV2", "naoRetornarCargasComplementares", "", IS_NLBL},
        {"AtualizarFaixaTemperatura", "faixaInicial", "", IS_NLBL},
        {"AtualizarFaixaTemperatura", "faixaFinal", "", IS_NLBL},
        {"EncerrarCarga", "ObservacaoEncerramento", "", IS_NLBL},
        {"AgruparCargas", "ProtocoloCargas", "[Namespace=\"" + arrays + "\", ArrayItemName=\"int\"]", IS_NLBL},
        {"AtualizarStatusPreCarga", "etapas",
         "[Namespace=\"" + dc + "Dominio.ObjetosDeValor.WebService.GestaoPatio\", ArrayItemName=\"AtualizacaoStatusEtapa\"]",
         IS_NLBL},
        {"BuscarDocumentacao", "protocolo", "[Namespace=\"" + dc + "Dominio.ObjetosDeValor.Embarcador.Documentos\"]", IS_NLBL},
        {"ConfirmarFrete", "protocolo", "[Namespace=\"" + dc + "Dominio.ObjetosDeValor.WebService.Carga\"]", IS_NLBL},
        {"GerarEncaixeRetira", "carregamentoIntegracao",
         "[Namespace=\"" + dc + "Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira\"]", IS_NLBL},
    };
    for (const Esperado& e : esperados) {
        SCOPED_TRACE(std::string(e.op) + "." + e.param);
        const RegistroParametro* r = registro(e.op, e.param);
        // Fatal, as the next lines read through the pointer.
        ASSERT_TRUE(r);
        EXPECT_EQ(r->texto, e.texto);
        EXPECT_EQ(r->flags, e.flags);
    }
    // The same two names are registered as nillable for AtualizarFaixaTemperatura. Without a row
    // here, a null is refused for this operation and sent as nil for the other one.
    for (const char* p : {"faixaInicial", "faixaFinal"})
        EXPECT_FALSE(registro("CriarFaixaTemperatura", p)) << p;
    // Plain values that need neither a namespace nor a flag get no row at all.
    EXPECT_FALSE(registro("AverbarCarga", "novoValorMercadoria"));
    EXPECT_FALSE(registro("InformarSeparacaoMercadoria", "separacaoMercadoriaConfirmada"));
    EXPECT_FALSE(registro("FecharCarga", "protocoloIntegracaoCarga"));

    // The registry holds them, found without regard to letter case.
    const OperacaoChamada m = InvRegistry().Method("icargas", "buscatiposdeoperacao");
    EXPECT_EQ(m.wireName, "BuscaTiposDeOperacao");
    EXPECT_EQ(m.soapAction, "urn:servico/ICargas/BuscaTiposDeOperacao");
    EXPECT_EQ(m.ns, kServico);
    EXPECT_EQ(m.encoding, "utf-8");
    EXPECT_TRUE(m.document);
    EXPECT_EQ(m.returnName, "BuscaTiposDeOperacaoResult");
    // Both flags on the result: the reader has to cope with a result that is nil as well as with
    // one that is present.
    EXPECT_EQ(m.resultFlags, IS_OPTN | IS_NLBL);
    ASSERT_TRUE(m.result);
    EXPECT_EQ(m.result->ns, dc + "VUR.WebService");
    // Compares the description's address, so the result must be the catalogue's own type and not
    // one that merely has the same name.
    EXPECT_EQ(m.result->decl.type.info, TipoFrete(u"RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU", nsWebServiceVUR).info);
    // Follows each row into the registry, to show that flags, namespace and item name arrive there
    // unchanged.
    for (const RegistroParametro& r : regs) {
        const OperacaoChamada v = InvRegistry().Method("ICargas", r.operacao);
        // A row named like the return value is looked up in the result, any other among the
        // parameters. The pointer leads into v, so it is valid for this round only.
        const ParametroChamada* p = r.parametro == v.returnName ? &*v.result : nullptr;
        for (const ParametroChamada& q : v.params)
            if (q.decl.name == r.parametro)
                p = &q;
        ASSERT_TRUE(p) << r.parametro.toStdString();
        EXPECT_EQ(p->flags, r.flags) << r.operacao.toStdString() << "." << r.parametro.toStdString();
        // The parts come in the order of the text: Namespace first, then ArrayItemName if there is
        // one. For ProtocoloCargas the second part is "int"; an empty text gives no parts, and
        // both registry fields must then be empty.
        const auto partes = ParseInfoText(r.texto);
        EXPECT_EQ(p->ns, partes.empty() ? QString() : partes[0].second);
        EXPECT_EQ(p->itemName, partes.size() > 1 ? partes[1].second : QString());
    }
}

TEST(ICargas, WrappersAndTheirPayloads)
{
    int retornos = 0, paginas = 0;
    for (const auto& e : CatalogoCargas().Contratos()) {
        // Wrappers and pages share this namespace, and the name prefix tells them apart; contracts
        // from elsewhere are not counted.
        if (e.ns != nsWebServiceVUR)
            continue;
        const auto& ms = e.tipo.complex()->members;
        SCOPED_TRACE(e.nome.toStdString());
        if (e.nome.startsWith("PaginacaoOf")) {
            ++paginas;
            // A page is two members with the list first, which the index 0 lookups further down
            // rely on.
            ASSERT_EQ(ms.size(), 2u);
            EXPECT_TRUE(ms[0].type.array());
            continue;
        }
        ++retornos;
        ASSERT_EQ(ms.size(), 5u);
        QStringList nomes;
        for (const MembroInfo& m : ms)
            nomes << m.name;
        // The order counts as much as the names: the lines below reach Objeto as members[3].
        EXPECT_EQ(nomes, QStringList({"CodigoMensagem", "DataRetorno", "Mensagem", "Objeto", "Status"}));
        const XsKind k = ms[3].type.kind;
        // Objeto may be nil unless the payload is an int, a boolean or an enumeration. A text,
        // record or list payload can therefore arrive as nil, and callers have to expect that.
        EXPECT_EQ(ms[3].nillable(), k != XsKind::Int && k != XsKind::Boolean && k != XsKind::Enum);
    }
    EXPECT_EQ(retornos, 29);
    EXPECT_EQ(paginas, 9);
    // Every result of an operation is a wrapper; names with their suffixes, nested payloads.
    std::set<const XsInfo*> resultados;
    // Collected by address, so the 101 operations come down to their distinct wrappers, as many as
    // were counted above.
    for (const OperacaoInfo& m : ICargasDecl().methods)
        resultados.insert(m.result->info);
    EXPECT_EQ(resultados.size(), 29u);
    const ContratoInfo& pagina = *TipoFrete(u"RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU", nsWebServiceVUR).complex();
    const ContratoInfo& protocolos = *pagina.members[3].type.complex();
    EXPECT_EQ(protocolos.name, "PaginacaoOfProtocolosVQbIXuKl");
    // Two contracts are called Protocolos, one in each namespace. The suffix of the page's name
    // decides which one its items are, so mixing up the suffixes would read the wrong record.
    EXPECT_EQ(protocolos.members[0].type.array()->item.info, TipoFrete(u"Protocolos", nsWSCarga).info);
    EXPECT_EQ(TipoFrete(u"PaginacaoOfProtocolosoGuvdyq5", nsWebServiceVUR).complex()->members[0].type.array()->item.info,
              TipoFrete(u"Protocolos", nsEmbDocumentos).info);
    const ContratoInfo& cancelados = *TipoFrete(u"RetornoOfArrayOfCargaCancelamentog6I2ue_Sm", nsWebServiceVUR).complex();
    EXPECT_EQ(cancelados.members[3].type.array()->item.info, TipoFrete(u"CargaCancelamento", nsWSCargaCancelamento).info);
    // These two wrapper names differ only in their suffix, and their payloads must not be the same
    // type.
    EXPECT_NE(TipoFrete(u"RetornoOfCargaVQbIXuKl", nsWebServiceVUR).complex()->members[3].type.info,
              TipoFrete(u"RetornoOfCargapqvO6z3K", nsWebServiceVUR).complex()->members[3].type.info);
}

// Each operation sends its filled arguments (records two levels deep, arrays of two) and reads the
// wrapper the responder answers, filled the same way; every registered type passes once.
TEST_F(ICargasCall, EveryOperationSendsItsArgumentsAndReadsItsWrapper)
{
    // Shared by all operations; the check at the end needs the types gathered over the whole run.
    std::set<const XsInfo*> vistos;
    for (const Caso& c : kCasos) {
        const OperacaoInfo& m = ICargasDecl().methods.at(size_t(c.numero - 1));
        SCOPED_TRACE(m.name.toStdString());
        // Filling is repeatable, since the values depend only on type, level and position.
        Argumentos a(m, vistos);
        // Kept until after the call, because the reply is written from it and the returned wrapper
        // is then compared with it.
        const SoapValue esperado = fretetest::ValorPreenchido(*m.result, 0, &vistos);
        // Cleared for each operation, so that a size of one below means this call sent exactly one
        // request.
        responder.requests.clear();
        // Queued before the call, which does not return until it has read a reply.
        responder.Enqueue(ScriptedReply::Xml(resposta(m.name, *m.result, esperado)));
        const RetornoCargas r = c.chama(*cargas, a);

        // Fatal, as the first request is read right after.
        ASSERT_EQ(responder.requests.size(), 1);
        const RecordedRequest& q = responder.requests[0];
        // The action is sent inside double quotes, which are part of the header's value.
        EXPECT_EQ(q.headers.value("soapaction"), "\"urn:servico/ICargas/" + m.name.toUtf8() + "\"");
        EXPECT_EQ(q.headers.value("content-type"), "text/xml; charset=utf-8");
        QString wrapper;
        const auto enviados = parametrosDoPedido(q.body, &wrapper);
        EXPECT_EQ(wrapper, kServico + u'|' + m.name);
        // Equal counts are needed before indexing both lists; the loop then also checks that
        // parameters go out in their described order.
        ASSERT_EQ(enviados.size(), m.params.size());
        for (size_t i = 0; i < m.params.size(); ++i) {
            const ParametroInfo& p = m.params[i];
            EXPECT_EQ(enviados[i].first, p.name);
            // The cut-out markup is read back by the parameter's type, so the comparison covers
            // values, item order and marks and does not depend on how the XML is laid out.
            const SoapValue lido = ReadValue(enviados[i].second, p.type);
            const QString d = fretetest::Diferenca(p.type, a.valores.at(p.name), lido, m.name + "(" + p.name + ")");
            EXPECT_TRUE(d.isEmpty()) << d.toStdString();
        }
        // An empty wrapper would make the dereference below invalid.
        ASSERT_TRUE(r);
        const QString d = fretetest::Diferenca(*esperado.object, *r);
        EXPECT_TRUE(d.isEmpty()) << d.toStdString();
    }
    // The types no operation reaches at these depths (or whose members it does not reach), through the
    // one-value writer and reader.
    const Catalogo& catalogo = CatalogoCargas();
    for (const auto& e : catalogo.Contratos()) {
        // A contract passes only if its own type and the types of its members were all met. A
        // record at the deepest level is recorded, but its record members are skipped, so their
        // types may still be missing here.
        bool visto = vistos.count(e.tipo.info);
        for (const MembroInfo& m : e.tipo.complex()->members)
            visto = visto && (!m.type.info || vistos.count(m.type.info));
        if (visto)
            continue;
        // Starting again at level 0 makes the contract the root, so the members skipped at the
        // deepest level are now filled.
        const SoapValue v = fretetest::ValorPreenchido(e.tipo, 0, &vistos);
        const SoapValue lido = ReadValue(WriteValue(e.nome, Espacos().Uri(e.ns), e.tipo, v), e.tipo);
        const QString d = fretetest::Diferenca(e.tipo, v, lido, e.nome);
        EXPECT_TRUE(d.isEmpty()) << d.toStdString();
    }
    // Contracts, arrays and enumerations alike: a type in the catalogue that neither way has
    // filled is named here, so a new one cannot go untested unnoticed.
    for (const auto* lista : {&catalogo.Contratos(), &catalogo.Arrays(), &catalogo.Enumeracoes()})
        for (const auto& e : *lista)
            EXPECT_TRUE(vistos.count(e.tipo.info)) << e.nome.toStdString() << " (" << e.ns.toStdString() << ")";
    // A failing row names operation, type and member.
    const XsType carga = TipoFrete(u"CargaIntegracao", nsWSCarga);
    const SoapValue enviada = fretetest::ValorPreenchido(carga, 0);
    // A second filling equals the first, so the one member changed below is the only difference.
    SoapValue lida = fretetest::ValorPreenchido(carga, 0);
    // Changed one record down, so the message has to show both steps of the path and not just the
    // outer type.
    lida.object->GetObject(u"Remetente")->Set(u"CPFCNPJ", QStringLiteral("outro"));
    EXPECT_TRUE(fretetest::Diferenca(carga, enviada, lida, "AdicionarCarga(cargaIntegracao)")
                    .startsWith("AdicionarCarga(cargaIntegracao) > CargaIntegracao.Remetente > Pessoa.CPFCNPJ: esperado "));
}

// Compares whole request bodies as text, which catches changes that a round trip through the
// project's own reader would hide, such as where a namespace is declared or how a nil is written.
TEST_F(ICargasCall, RequestsByteByByte)
{
    const QString cabeca = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
        "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><SOAP-ENV:Body>");
    const QString cauda = QStringLiteral("</SOAP-ENV:Body></SOAP-ENV:Envelope>");
    const TXSDecimal valor(QStringLiteral("1500.00"));
    std::vector<SoapValue> protocolosCargas;
    protocolosCargas.emplace_back(5);
    protocolosCargas.emplace_back(6);
    // No member is set, so its expected body shows what untouched members look like: empty text
    // elements, zeros and nils, none left out.
    const auto booking = NovoContrato(u"Booking", nsWSCarga);
    const auto documentos = NovoContrato(u"Protocolos", nsEmbDocumentos);
    // Above 2147483647, so it only comes out right if the member is written as a 64-bit number.
    documentos->Set(u"Protocolo", qint64(3000000000));
    const auto carga = NovoContrato(u"CargaIntegracao", nsWSCarga);
    carga->Set(u"NumeroCarga", QStringLiteral("C-77"));
    // Decimals are given as text and sent digit for digit; the 1500.00 above likewise keeps its
    // two zeros.
    carga->Set(u"PesoBruto", std::make_unique<TXSDecimal>(QStringLiteral("12.5")));
    auto remetente = NovoContrato(u"Pessoa", nsEmbPessoas);
    remetente->Set(u"CPFCNPJ", QStringLiteral("12345678000190"));
    carga->Set(u"Remetente", std::move(remetente));
    std::vector<SoapValue> produtos(1);
    produtos[0].object = NovoContrato(u"Produto", nsEmbPedido);
    produtos[0].object->Set(u"Canal", QStringLiteral("Varejo"));
    // Set after Remetente yet expected before it in the body: members go out in the order of the
    // type, not in the order they were set. Members never set on this load are left out.
    carga->SetItems(u"Produtos", std::move(produtos));

    struct Pedido {
        const char* nome;
        // The lambdas capture the locals by reference, so they may only run inside this test.
        std::function<void()> chama;
        QString corpo;
    };
    // Parameters carry no namespace of their own and inherit the wrapper's. A member declares one
    // only where it differs from its parent's, which is why Canal inside Produto has none while
    // each member of booking repeats it.
    const Pedido pedidos[] = {
        {"no parameters: the empty wrapper", [&] { cargas->BuscarCargasPorTransportador(); },
         "<BuscarCargasPorTransportador xmlns=\"urn:servico/\"/>"},
        {"an enumeration by its name, a decimal not registered",
         [&] { cargas->AverbarCarga(10, 20, "BK-1", 30, "OS-9", "Provisoria", &valor); },
         "<AverbarCarga xmlns=\"urn:servico/\"><protocoloIntegracaoCarga>10</protocoloIntegracaoCarga><codigoBooking>20"
         "</codigoBooking><numeroBooking>BK-1</numeroBooking><codigoOrdemServico>30</codigoOrdemServico><numeroOrgemServico>"
         "OS-9</numeroOrgemServico><forma>Provisoria</forma><novoValorMercadoria>1500.00</novoValorMercadoria></AverbarCarga>"},
        {"nil decimals where they may be nil", [&] { cargas->AtualizarFaixaTemperatura("T1", "Congelados", nullptr, nullptr); },
         "<AtualizarFaixaTemperatura xmlns=\"urn:servico/\"><codigoIntegracao>T1</codigoIntegracao><descricao>Congelados"
         "</descricao><faixaInicial xsi:nil=\"true\"/><faixaFinal xsi:nil=\"true\"/></AtualizarFaixaTemperatura>"},
        {"items \"int\" in the serialization namespace", [&] { cargas->AgruparCargas(&protocolosCargas); },
         "<AgruparCargas xmlns=\"urn:servico/\"><ProtocoloCargas><int xmlns=\"#\">5</int><int xmlns=\"#\">6</int>"
         "</ProtocoloCargas></AgruparCargas>"},
        {"the booking tree sends every member", [&] { cargas->RecebimentoBooking(booking.get()); },
         "<RecebimentoBooking xmlns=\"urn:servico/\"><booking><ProtocolReferenceIntegration xmlns=\"@Dominio.ObjetosDeValor."
         "WebService.Carga\"/><ClientReference xmlns=\"@Dominio.ObjetosDeValor.WebService.Carga\"/>"
         "<Reference xmlns=\"@Dominio.ObjetosDeValor.WebService.Carga\"/><ModeOfTransport xmlns=\"@Dominio.ObjetosDeValor."
         "WebService.Carga\">0</ModeOfTransport><TypeOfTransport xmlns=\"@Dominio.ObjetosDeValor.WebService.Carga\">0"
         "</TypeOfTransport><Status xmlns=\"@Dominio."
         "ObjetosDeValor.WebService.Carga\" xsi:nil=\"true\"/><Portage xmlns=\"@Dominio.ObjetosDeValor.WebService.Carga\" "
         "xsi:nil=\"true\"/><Container xmlns=\"@Dominio.ObjetosDeValor.WebService.Carga\" xsi:nil=\"true\"/></booking>"
         "</RecebimentoBooking>"},
        {"the Protocolos of the documents' namespace", [&] { cargas->BuscarDocumentacao(documentos.get()); },
         "<BuscarDocumentacao xmlns=\"urn:servico/\"><protocolo><Protocolo xmlns=\"@Dominio.ObjetosDeValor.Embarcador."
         "Documentos\">3000000000</Protocolo></protocolo></BuscarDocumentacao>"},
        {"a small load", [&] { cargas->AdicionarCarga(carga.get()); },
         "<AdicionarCarga xmlns=\"urn:servico/\"><cargaIntegracao><NumeroCarga xmlns=\"@Dominio.ObjetosDeValor.WebService."
         "Carga\">C-77</NumeroCarga><PesoBruto xmlns=\"@Dominio.ObjetosDeValor.WebService.Carga\">12.5</PesoBruto><Produtos "
         "xmlns=\"@Dominio.ObjetosDeValor.WebService.Carga\"><Produto xmlns=\"@Dominio.ObjetosDeValor.Embarcador.Pedido\">"
         "<Canal>Varejo</Canal></Produto></Produtos><Remetente xmlns=\"@Dominio.ObjetosDeValor.WebService.Carga\"><CPFCNPJ "
         "xmlns=\"@Dominio.ObjetosDeValor.Embarcador.Pessoas\">12345678000190</CPFCNPJ></Remetente></cargaIntegracao>"
         "</AdicionarCarga>"},
    };
    for (const Pedido& p : pedidos) {
        SCOPED_TRACE(p.nome);
        responder.requests.clear();
        // Any well-formed reply would do here, as only the request is examined. It must still be
        // queued, or the call would have nothing to read.
        responder.Enqueue(ScriptedReply::Xml(envelope("<XResponse xmlns=\"urn:servico/\"/>")));
        EXPECT_THROW(p.chama(), ESoapError);  // the scripted reply answers another operation
        ASSERT_EQ(responder.requests.size(), 1);
        // Converted to std::string so that a mismatch is printed as readable text.
        EXPECT_EQ(QString::fromUtf8(responder.requests[0].body).toStdString(),
                  fretetest::Expande(cabeca + p.corpo + cauda).toStdString());
    }
    // The records stay the caller's, as they were.
    EXPECT_EQ(carga->GetObject(u"Remetente")->GetString(u"CPFCNPJ"), "12345678000190");
    // Passing a record sends it without taking its lists apart.
    EXPECT_EQ(carga->Items(u"Produtos").size(), 1u);
}

TEST_F(ICargasCall, HostileRepliesAreRefusedNamingOperationAndHost)
{
    auto xml = [](const QByteArray& inner, int status = 200) { return ScriptedReply::Xml(envelope(inner), status); };
    // Builds the reply of the named operation around raw member markup, so that a case can hold
    // values the writer would not produce.
    auto retorno = [&](const char* op, const QByteArray& membros) {
        return xml(QByteArray("<") + op + "Response xmlns=\"urn:servico/\"><" + op + "Result>" + membros + "</" + op +
                   "Result></" + op + "Response>");
    };
    // Goes on each member element, because the default namespace around it is the service's.
    const QByteArray vur = "xmlns=\"urn:contratos/2004/07/VUR.WebService\"";
    QByteArray reboques =
        "<Objeto " + vur + "><CargaIntegracao xmlns=\"urn:contratos/2004/07/Dominio.ObjetosDeValor.WebService.Carga\"><Veiculo>";
    // Each round opens two elements, so 40 rounds nest 80 levels below the first Veiculo. The
    // second loop closes them in reverse, which keeps the XML well formed and leaves the depth as
    // the reason for refusal.
    for (int i = 0; i < 40; ++i)
        reboques += "<Reboques xmlns=\"urn:contratos/2004/07/Dominio.ObjetosDeValor.Embarcador.Frota\"><Veiculo>";
    for (int i = 0; i < 40; ++i)
        reboques += "</Veiculo></Reboques>";
    reboques += "</Veiculo></CargaIntegracao></Objeto>";
    // An error page with no XML at all: the message has to give the HTTP status and not a parsing
    // error.
    ScriptedReply html;
    html.status = 500;
    html.reason = "Internal Server Error";
    html.headers = {{"Content-Type", "text/html"}};
    html.body = "<html>erro</html>";
    ScriptedReply cortada = ScriptedReply::Xml(envelope("<ConfirmarFreteResponse xmlns=\"urn:servico/\"/>"));
    // The connection closes before the body is complete, so even a well-formed text reaches the
    // client only in part.
    cortada.closeMidBody = true;
    // 70000 characters of text alone exceed the limit of 65536 set below.
    ScriptedReply grande = retorno("BuscarCarga", "<Mensagem " + vur + ">" + QByteArray(70000, 'x') + "</Mensagem>");

    // The operation decides which method is called and which result type reads the reply; motivo
    // is the part of the message after operation and host.
    struct Caso {
        const char* nome;
        const char* op;
        ScriptedReply resposta;
        QString motivo;
    };
    // The cut body has an empty motivo, so only the start of its message, with operation and host,
    // is checked.
    const Caso casos[] = {
        {"SOAP fault", "ConfirmarFrete",
         xml("<s:Fault><faultcode>s:Client</faultcode><faultstring>Protocolo inexistente</faultstring><detail><erro>"
             "Carga 12 não encontrada</erro></detail></s:Fault>",
             500),
         "o serviço respondeu com a falha \"Protocolo inexistente\" (s:Client)"},
        {"HTTP 500 without a fault", "ConfirmarFrete", html, "resposta HTTP 500 sem falha SOAP"},
        {"not XML", "ConfirmarFrete", ScriptedReply::Xml("isto não é XML"), "XML inválido"},
        {"a DTD", "ConfirmarFrete", ScriptedReply::Xml("<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY a \"b\">]><x/>"),
         "resposta com DTD recusada"},
        {"text in CodigoMensagem", "ConfirmarFrete",
         retorno("ConfirmarFrete", "<CodigoMensagem " + vur + ">dez</CodigoMensagem>"),
         "valor inválido no elemento CodigoMensagem"},
        {"2.5 in an int Objeto", "GerarCarregamento", retorno("GerarCarregamento", "<Objeto " + vur + ">2.5</Objeto>"),
         "valor inválido no elemento Objeto"},
        {"talvez in Status", "ConfirmarFrete", retorno("ConfirmarFrete", "<Status " + vur + ">talvez</Status>"),
         "valor inválido no elemento Status"},
        {"an unknown name of RetornoSolicitacaoCancelamento", "SolicitarCancelamentoDaCarga",
         retorno("SolicitarCancelamentoDaCarga", "<Objeto " + vur + ">Talvez</Objeto>"), "valor desconhecido no elemento Objeto"},
        {"a bad decimal", "BuscarCarga",
         retorno("BuscarCarga", "<Objeto " + vur +
                                    "><CargaIntegracao xmlns=\"urn:contratos/2004/07/Dominio.ObjetosDeValor."
                                    "WebService.Carga\"><PesoBruto>12,5</PesoBruto></CargaIntegracao></Objeto>"),
         "valor inválido no elemento PesoBruto"},
        {"no result", "ConfirmarFrete", xml("<ConfirmarFreteResponse xmlns=\"urn:servico/\"><Outro/></ConfirmarFreteResponse>"),
         "resposta sem o resultado ConfirmarFreteResult"},
        {"another operation's response", "ConfirmarFrete", retorno("FecharCarga", ""),
         "resposta de outra operação: FecharCargaResponse"},
        {"over the reply limit", "BuscarCarga", grande, "resposta maior que o limite de 65536 bytes"},
        {"Reboques past the depth limit", "BuscarCarga", retorno("BuscarCarga", reboques), "resposta aninhada demais"},
        {"a cut body", "ConfirmarFrete", cortada, ""},
        {"Status sent twice", "ConfirmarFrete",
         retorno("ConfirmarFrete", "<Status " + vur + ">true</Status><Status " + vur + ">false</Status>"),
         "elemento repetido: Status"},
        {"markup inside Mensagem", "ConfirmarFrete",
         retorno("ConfirmarFrete", "<Mensagem " + vur + ">abc<x>def</x>ghi</Mensagem>"), "conteúdo misto no elemento Mensagem"},
        {"the wrapper in another namespace", "ConfirmarFrete",
         xml("<ConfirmarFreteResponse xmlns=\"urn:outro/\"><ConfirmarFreteResult/></ConfirmarFreteResponse>"),
         "resposta ConfirmarFreteResponse em outro namespace: esperado \"urn:servico/\", recebido \"urn:outro/\""},
    };
    // 64 * 1024 is the 65536 named in the expected message, and has to change together with it.
    rio.Options.replyLimit = 64 * 1024;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        responder.Enqueue(c.resposta);
        // The start every refusal shares. Both values go in with one arg call, so a percent sign
        // in the first could not be taken for a placeholder.
        const QString inicio = QStringLiteral("Falha ao chamar %1 em %2: ").arg(c.op, host());
        try {
            const QString op = c.op;
            // An operation used in a new row needs a branch here, since any other name falls
            // through to BuscarCarga.
            if (op == "ConfirmarFrete")
                cargas->ConfirmarFrete(nullptr);
            else if (op == "GerarCarregamento")
                cargas->GerarCarregamento(nullptr);
            else if (op == "SolicitarCancelamentoDaCarga")
                cargas->SolicitarCancelamentoDaCarga(12, "motivo", "usuario");
            else
                cargas->BuscarCarga(nullptr);
            // Reached only when the call returned, which means the reply was taken as good.
            ADD_FAILURE() << "accepted";
        } catch (const ESoapFault& e) {
            // Listed ahead of ESoapError so that a fault gets this exact comparison. The fault's
            // fields are fixed to the single fault row of the table; a second one would need
            // values of its own.
            EXPECT_EQ(e.Message(), inicio + c.motivo);
            EXPECT_EQ(e.FaultCode, "s:Client");
            EXPECT_EQ(e.FaultString, "Protocolo inexistente");
            EXPECT_EQ(e.FaultDetail, "Carga 12 não encontrada");
        } catch (const ESoapError& e) {
            // Only the start is compared, so details may follow the reason.
            EXPECT_TRUE(e.Message().startsWith(inicio + c.motivo)) << e.Message().toStdString();
        }
    }
}

TEST_F(ICargasCall, CallsRefusedBeforeAnythingIsSent)
{
    const TXSDecimal cinco(QStringLiteral("5"));
    // ConfirmarFrete takes a record from the WebService.Carga namespace; this one comes from the
    // documents' namespace and has to be refused by its type.
    const auto outroProtocolo = NovoContrato(u"Protocolos", nsEmbDocumentos);
    // ArrayOfint items: a valid first one, then one of another kind or out of range.
    auto protocolos = [](QVariant segundo) {
        // The first item is good on purpose: the message must then name item 1, counted from zero,
        // which shows that each item is checked and not just the first.
        std::vector<SoapValue> v;
        v.emplace_back(5);
        v.emplace_back(std::move(segundo));
        return v;
    };
    const auto texto = protocolos(QStringLiteral("abc"));
    // A silent conversion to int would lose the fraction.
    const auto fracao = protocolos(3.7);
    // 1099511627776, far above the int maximum of 2147483647, so narrowing it would send a
    // different number.
    const auto grande = protocolos(qint64(1) << 40);
    std::vector<SoapValue> comRegistro = protocolos(5);
    // Emptied first, so the item holds a record and no scalar.
    comRegistro[1] = SoapValue();
    comRegistro[1].object = NovoContrato(u"Pessoa", nsEmbPessoas);
    // Values put in a load's slots directly, past the setters' checks.
    const auto carga = NovoContrato(u"CargaIntegracao", nsWSCarga);
    const auto cargaComPessoa = NovoContrato(u"CargaIntegracao", nsWSCarga);
    SoapValue& blocos = cargaComPessoa->Slot(QStringLiteral("BlocosCarregamento"));
    // Set by hand, because writing to the slot directly goes around the setters.
    blocos.specified = true;
    blocos.items.emplace_back();
    blocos.items.back().object = NovoContrato(u"BlocoCarregamento", nsEmbCarga);
    blocos.items.emplace_back();
    // The first block is of the right type and this one is not, so again the message has to point
    // at item 1.
    blocos.items.back().object = NovoContrato(u"Pessoa", nsEmbPessoas);
    const auto cargaComCfop = NovoContrato(u"CargaIntegracao", nsWSCarga);
    cargaComCfop->Slot(QStringLiteral("CFOP")) = SoapValue(QStringLiteral("abc"));
    const auto cargaComRemetente = NovoContrato(u"CargaIntegracao", nsWSCarga);
    auto remetente = NovoContrato(u"Pessoa", nsEmbPessoas);
    remetente->Slot(QStringLiteral("CPFCNPJ")) = SoapValue(12);
    // The Pessoa itself is the right type and passes the setter. Its bad member sits one record
    // further down, so the check has to descend and report both members on the way.
    cargaComRemetente->Set(u"Remetente", std::move(remetente));
    struct Caso {
        const char* nome;
        std::function<void()> chama;
        QString mensagem;
    };
    // Rows that go through rio.Call pass arguments which the proxy's typed methods would not
    // accept, to reach the checks of the transport itself.
    const Caso casos[] = {
        {"a decimal that cannot be nil", [&] { cargas->CriarFaixaTemperatura("T1", "Congelados", nullptr, &cinco); },
         "O parâmetro faixaInicial de CriarFaixaTemperatura não aceita valor nulo."},
        {"the record of another type", [&] { cargas->ConfirmarFrete(outroProtocolo.get()); },
         "O parâmetro protocolo de ConfirmarFrete é do tipo objeto; valor de outro tipo recusado."},
        {"a value of another kind",
         [&] { rio.Call("ICargas", "FecharCarga", std::vector<SoapArg>{SoapArg(QStringLiteral("12"))}); },
         "O parâmetro protocoloIntegracaoCarga de FecharCarga é do tipo int; valor de outro tipo recusado."},
        {"a number for a record", [&] { rio.Call("ICargas", "ConfirmarFrete", std::vector<SoapArg>{SoapArg(1)}); },
         "O parâmetro protocolo de ConfirmarFrete é do tipo objeto; valor de outro tipo recusado."},
        {"too few arguments", [&] { rio.Call("ICargas", "EncerrarCarga", std::vector<SoapArg>{SoapArg(1)}); },
         "EncerrarCarga recebe 2 argumentos; chamada com 1 recusada."},
        {"text as an int item", [&] { cargas->AgruparCargas(&texto); },
         "O parâmetro ProtocoloCargas de AgruparCargas, item 1, é do tipo int; valor de outro tipo recusado."},
        {"3.7 as an int item", [&] { cargas->AgruparCargas(&fracao); },
         "O parâmetro ProtocoloCargas de AgruparCargas, item 1, é do tipo int; valor de outro tipo recusado."},
        {"2^40 as an int item", [&] { cargas->AgruparCargas(&grande); },
         "O parâmetro ProtocoloCargas de AgruparCargas, item 1, é do tipo int; valor de outro tipo recusado."},
        {"a record as an int item", [&] { cargas->AgruparCargas(&comRegistro); },
         "O parâmetro ProtocoloCargas de AgruparCargas, item 1, é do tipo int; valor de outro tipo recusado."},
        {"a Pessoa among the loading blocks", [&] { cargas->AdicionarCarga(cargaComPessoa.get()); },
         "O parâmetro cargaIntegracao de AdicionarCarga, membro CargaIntegracao.BlocosCarregamento, item 1, é do tipo "
         "objeto BlocoCarregamento; valor de outro tipo recusado."},
        {"text in an int member", [&] { cargas->AdicionarCarga(cargaComCfop.get()); },
         "O parâmetro cargaIntegracao de AdicionarCarga, membro CargaIntegracao.CFOP, é do tipo int; valor de outro tipo "
         "recusado."},
        {"a number in a text member two levels down", [&] { cargas->AtualizarCarga(cargaComRemetente.get(), nullptr); },
         "O parâmetro cargaIntegracao de AtualizarCarga, membro CargaIntegracao.Remetente, membro Pessoa.CPFCNPJ, é do tipo "
         "string; valor de outro tipo recusado."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        try {
            c.chama();
            // Reached only if the call came back without an error.
            ADD_FAILURE() << "sent";
        } catch (const ESoapError& e) {
            // Compared in full and without a host, unlike the refusals of a reply, since these
            // calls end before any connection.
            EXPECT_EQ(e.Message(), c.mensagem);
        }
    }
    // No reply was queued either; an empty list shows that all twelve calls stopped before the
    // network.
    EXPECT_TRUE(responder.requests.isEmpty());
}

TEST(GetICargas, NeedsTheCallersAddress)
{
    // With the namespaces in place, the address is the one thing left to complain about.
    fretetest::RegistraCargas();
    // Blanks alone count as no address, just like the null string.
    for (const QString& addr : {QString(), QStringLiteral("  ")}) {
        try {
            GetICargas(addr);
            ADD_FAILURE() << "made";
        } catch (const ESoapError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Endereço do serviço de cargas não informado."));
        }
    }
}

// The namespaces are read once: a fresh process without them.
TEST(GetICargasDeathTest, RefusedWhileTheNamespacesAreUnset)
{
    // The threadsafe style starts the test binary anew for the child, so it does not inherit
    // namespaces already read by earlier tests; a plain fork would.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Everything in the block runs in the child, so the variables it unsets stay set for the tests
    // that follow. The expected text is a regular expression, in which the dots around "freight"
    // match any one character.
    EXPECT_EXIT(
        {
            for (const char* v :
                 {"TAVRO_FREIGHT_SERVICE_NAMESPACE", "TAVRO_FREIGHT_DATA_CONTRACT_BASE", "TAVRO_FREIGHT_SERIALIZATION_BASE"})
                qunsetenv(v);
            tavro::forgetSettingsForTests();
            try {
                // The address is well formed, so the missing namespaces are what stops the call.
                // The message must list all three at once, each with its variable and its setting.
                GetICargas(QStringLiteral("http://127.0.0.1:1/cargas"));
            } catch (const ESoapError& e) {
                // EXPECT_EXIT matches its pattern against the child's standard error, so the
                // message has to be printed there.
                std::fprintf(stderr, "%s\n", e.Message().toUtf8().constData());
                // Code 0 is kept for the expected refusal; if the call returns, the child leaves
                // with 1 and the test fails.
                std::exit(0);
            }
            std::exit(1);
        },
        ::testing::ExitedWithCode(0),
        "configurados: TAVRO_FREIGHT_SERVICE_NAMESPACE ou .freight. service_namespace; TAVRO_FREIGHT_DATA_CONTRACT_BASE ou "
        ".freight. data_contract_base; TAVRO_FREIGHT_SERIALIZATION_BASE ou .freight. serialization_base");
}

// The platform's outcome stays in the wrapper; a payload the reply leaves out stays unset, a nil
// result is no wrapper.
TEST_F(ICargasCall, AbsentPayloadsAndANilResult)
{
    const QByteArray vur = "xmlns=\"urn:contratos/2004/07/VUR.WebService\"";
    auto retorno = [&](const char* op, const QByteArray& membros) {
        return ScriptedReply::Xml(envelope(QByteArray("<") + op + "Response xmlns=\"urn:servico/\"><" + op + "Result>" + membros +
                                           "</" + op + "Result></" + op + "Response>"));
    };
    // Leaves out Objeto, CodigoMensagem and DataRetorno and still has to be read as a whole
    // wrapper.
    responder.Enqueue(retorno("BuscarCarga", "<Mensagem " + vur + ">Nenhuma carga</Mensagem><Status " + vur + ">false</Status>"));
    RetornoCargas lista = cargas->BuscarCarga(nullptr);
    ASSERT_TRUE(lista);
    // Status false is an ordinary answer, not an exception; the caller has to look at it and at
    // Mensagem.
    EXPECT_FALSE(lista->GetBool(u"Status"));
    EXPECT_EQ(lista->GetString(u"Mensagem"), "Nenhuma carga");
    EXPECT_FALSE(lista->Specified(u"Objeto"));
    // Asking an unset list for its items gives an empty list, so callers may loop without checking
    // first.
    EXPECT_TRUE(lista->Items(u"Objeto").empty());
    // The mark is what separates a code that was not sent from a code of 0.
    EXPECT_FALSE(lista->Specified(u"CodigoMensagem"));

    responder.Enqueue(retorno("ConsultarCargaAtivaPorNumero", "<Status " + vur + ">true</Status>"));
    RetornoCargas protocolo = cargas->ConsultarCargaAtivaPorNumero("C-1");
    ASSERT_TRUE(protocolo);
    // Status is true here and the record is still null, so success alone does not allow a caller
    // to read through Objeto.
    EXPECT_EQ(protocolo->GetObject(u"Objeto"), nullptr);

    responder.Enqueue(retorno("BuscarDiarioBordo", "<Objeto " + vur +
                                                       " xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                                       "i:nil=\"true\"/>"));
    RetornoCargas texto = cargas->BuscarDiarioBordo(3);
    ASSERT_TRUE(texto);
    // A nil element was present in the reply, so the member counts as specified, unlike the Objeto
    // left out in the first reply.
    EXPECT_TRUE(texto->Specified(u"Objeto"));
    // QString treats null and empty as equal in comparisons, so this only shows that no text came
    // back.
    EXPECT_EQ(texto->GetString(u"Objeto"), QString());

    responder.Enqueue(ScriptedReply::Xml(envelope(
        "<FecharCargaResponse xmlns=\"urn:servico/\"><FecharCargaResult xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "i:nil=\"true\"/></FecharCargaResponse>")));
    // Here the result element itself is nil, not its payload. Callers must therefore test the
    // returned wrapper before reading any member.
    EXPECT_FALSE(cargas->FecharCarga(9));
}
