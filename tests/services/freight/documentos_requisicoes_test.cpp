// Requests of the document services as they go on the wire, byte for byte: one table of calls through
// the proxies against the local responder, each with the body it must send (parameter elements in the
// service namespace, a record's members in its type's, an array's items in the array's); the refusals
// before sending.

#include "documentos_fixture.h"
#include "fixture.h"

#include "platform/soap/soap_errors.h"
#include "services/freight/catalogo.h"
#include "services/freight/contratos/documentos.h"
#include "services/freight/espacos.h"
#include "services/freight/ws_cte.h"
#include "services/freight/ws_mdfe.h"
#include "services/freight/ws_nfe.h"
#include "support/fuso_local.h"
#include "support/http_responder.h"

#include <QTimeZone>
#include <functional>
#include <gtest/gtest.h>

using namespace tavro::soap;
using namespace tavro::services::freight;
using namespace tavro::test;

namespace {

using Objeto = std::unique_ptr<TRemotable>;

// Checks the requests that the INFe, ICTe and IMDFe proxies send, by calling them against a local
// responder and comparing what it recorded. The fixture registers the contracts, starts the
// responder and points the proxies at separate paths of it; table rows receive the proxies by
// reference and make one call apiece. A scripted reply is queued before a call, because the proxy
// waits for its answer, and the recorded request is read afterwards. Refusals work the other way
// round: an ESoapError must come back and nothing may have been recorded. The last test covers
// addresses, namespace settings and a caller's own THTTPRIO.
struct Servicos {
    std::unique_ptr<INFe> nfe;
    std::unique_ptr<ICTe> cte;
    std::unique_ptr<IMDFe> mdfe;
};

Objeto protocolos(int carga)
{
    Objeto p = NovoContrato(u"Protocolos", nsWSCarga);
    p->Set(u"protocoloIntegracaoCarga", carga);
    return p;
}

// The namespace is part of the lookup: NotaFiscal exists under both nsWSCarga and nsEmbNFe, and a
// call refuses one in place of the other. The rows call this inside their lambdas, so records are
// built after SetUp has registered the contracts.
Objeto com(const char16_t* tipo, const char16_t* N, const char16_t* membro, const QVariant& valor)
{
    Objeto o = NovoContrato(tipo, N);
    o->Set(membro, valor);
    return o;
}

// Filled by push_back because a braced initialiser list would have to copy its elements, which
// unique_ptr forbids. A null second argument means a list of one, so b cannot be used to make a
// null item.
std::vector<Objeto> lista(Objeto a, Objeto b = {})
{
    std::vector<Objeto> v;
    v.push_back(std::move(a));
    if (b)
        v.push_back(std::move(b));
    return v;
}

// The call is stored as a function so that its arguments, which are moved into the proxy, are
// built when the row runs.
struct Caso {
    const char* iface;
    const char* operacao;
    std::function<void(Servicos&)> chama;
    const char* corpo;  // marks of fixture.h; "!" the service namespace
};

// Parameters that hold nothing differ by type: a null byte array or date pointer is expected as
// xsi:nil, an empty string as an empty element, the number 0 as 0. Record members left unset are
// not written.
const Caso kCasos[] = {
    {"INFe", "EnviarStreamImagemCanhoto",
     [](Servicos& s) {
         // The length is given because the data starts with a zero byte, where a plain C string
         // would end. The literal is split after \xff since the c and a of canhoto are hexadecimal
         // digits and would join the escape. The 9 bytes make 12 Base64 characters, without
         // padding.
         s.nfe->EnviarStreamImagemCanhoto(
             QByteArray("\x00\xff"
                        "canhoto",
                        9));
     },
     R"(<EnviarStreamImagemCanhoto xmlns="!"><imagem>AP9jYW5ob3Rv</imagem></EnviarStreamImagemCanhoto>)"},
    {"INFe", "EnviarStreamImagemCanhoto", [](Servicos& s) { s.nfe->EnviarStreamImagemCanhoto(QByteArray()); },
     R"(<EnviarStreamImagemCanhoto xmlns="!"><imagem xsi:nil="true"/></EnviarStreamImagemCanhoto>)"},
    {"INFe", "EnviarImagemCanhoto",
     [](Servicos& s) {
         s.nfe->EnviarImagemCanhoto(QStringLiteral("-27.1"), QStringLiteral("-52.6"), 7, 0, QStringLiteral("tk-1"), nullptr,
                                    QStringLiteral("4219"), 1234, 1, QStringLiteral("12345678000190"));
     },
     R"(<EnviarImagemCanhoto xmlns="!"><latitude>-27.1</latitude><longitude>-52.6</longitude><usuario>7</usuario>)"
     R"(<canhoto>0</canhoto><tokenImagem>tk-1</tokenImagem><dataEntregaNotaCliente xsi:nil="true"/>)"
     R"(<chaveNFe>4219</chaveNFe><numeroNota>1234</numeroNota><serieNota>1</serieNota>)"
     R"(<cnpjCpfEmissor>12345678000190</cnpjCpfEmissor></EnviarImagemCanhoto>)"},
    // A time with no zone, read as written, in the hour São Paulo's clock skipped (the test runs in
    // its zone): sent as written.
    {"INFe", "EnviarImagemCanhoto",
     [](Servicos& s) {
         // On that day the clocks went from 00:00 straight to 01:00, so midnight has no local
         // instant. The expected text adds only the .000 milliseconds, with no offset and no shift
         // to 01:00.
         s.nfe->EnviarImagemCanhoto(QStringLiteral("-27.1"), QStringLiteral("-52.6"), 7, 0, QStringLiteral("tk-1"),
                                    TXSDateTime::XSToNative(u"2018-11-04T00:00:00"), QStringLiteral("4219"), 1234, 1,
                                    QStringLiteral("12345678000190"));
     },
     R"(<EnviarImagemCanhoto xmlns="!"><latitude>-27.1</latitude><longitude>-52.6</longitude><usuario>7</usuario>)"
     R"(<canhoto>0</canhoto><tokenImagem>tk-1</tokenImagem><dataEntregaNotaCliente>2018-11-04T00:00:00.000)"
     R"(</dataEntregaNotaCliente><chaveNFe>4219</chaveNFe><numeroNota>1234</numeroNota><serieNota>1</serieNota>)"
     R"(<cnpjCpfEmissor>12345678000190</cnpjCpfEmissor></EnviarImagemCanhoto>)"},
    {"INFe", "EnvioNFeColeta",
     [](Servicos& s) {
         // The decimal is built from text so that its scale survives: 2200.50 must go out with its
         // final zero, which a double would not keep.
         s.nfe->EnvioNFeColeta(QStringLiteral("OS-9"), QStringLiteral("MSCU1234567"),
                               std::make_unique<TXSDecimal>(QStringLiteral("2200.50")),
                               {QStringLiteral("L1"), QStringLiteral("L2")}, {QStringLiteral("K1")});
     },
     R"(<EnvioNFeColeta xmlns="!"><numeroOS>OS-9</numeroOS><numeroContainer>MSCU1234567</numeroContainer>)"
     R"(<taraContainer>2200.50</taraContainer><listaLacres><string xmlns="#">L1</string><string xmlns="#">L2</string>)"
     R"(</listaLacres><listaChaves><string xmlns="#">K1</string></listaChaves></EnvioNFeColeta>)"},
    {"INFe", "IntegrarNotaFiscalPorPedido",
     [](Servicos& s) {
         // Token is set first yet expected second: the writer puts TipoNotaFiscalIntegrada before
         // it, in its own order and not that of the Set calls.
         Objeto token = com(u"TokenNF", nsEmbNFe, u"Token", QStringLiteral("abc"));
         token->Set(u"TipoNotaFiscalIntegrada", QStringLiteral("RemessaPallet"));
         s.nfe->IntegrarNotaFiscalPorPedido(com(u"Pedido", nsWSCarga, u"NumeroPedidoEmbarcador", QStringLiteral("P-77")),
                                            std::move(token));
     },
     R"(<IntegrarNotaFiscalPorPedido xmlns="!"><Pedido><NumeroPedidoEmbarcador )"
     R"(xmlns="@Dominio.ObjetosDeValor.WebService.Carga">P-77</NumeroPedidoEmbarcador></Pedido><TokenXMLNotaFiscal>)"
     R"(<TipoNotaFiscalIntegrada xmlns="@Dominio.ObjetosDeValor.Embarcador.NFe">RemessaPallet</TipoNotaFiscalIntegrada>)"
     R"(<Token xmlns="@Dominio.ObjetosDeValor.Embarcador.NFe">abc</Token></TokenXMLNotaFiscal></IntegrarNotaFiscalPorPedido>)"},
    {"INFe", "RemoverNotaFiscal",
     [](Servicos& s) { s.nfe->RemoverNotaFiscal(com(u"NotaFiscal", nsWSCarga, u"Chave", QStringLiteral("4219A"))); },
     R"(<RemoverNotaFiscal xmlns="!"><notaFiscal><Chave xmlns="@Dominio.ObjetosDeValor.WebService.Carga">4219A</Chave>)"
     R"(</notaFiscal></RemoverNotaFiscal>)"},
    {"INFe", "IntegrarDadosNotasFiscais",
     [](Servicos& s) {
         // In an array the item element NotaFiscal declares the namespace and Chave inherits it.
         // In a lone record, as in the row above, the member declares it itself because its parent
         // element belongs to the service.
         s.nfe->IntegrarDadosNotasFiscais(protocolos(5), lista(com(u"NotaFiscal", nsEmbNFe, u"Chave", QStringLiteral("4219B"))));
     },
     R"(<IntegrarDadosNotasFiscais xmlns="!"><protocolo><protocoloIntegracaoCarga )"
     R"(xmlns="@Dominio.ObjetosDeValor.WebService.Carga">5</protocoloIntegracaoCarga></protocolo><notasFiscais><NotaFiscal )"
     R"(xmlns="@Dominio.ObjetosDeValor.Embarcador.NFe"><Chave>4219B</Chave></NotaFiscal></notasFiscais>)"
     R"(</IntegrarDadosNotasFiscais>)"},
    {"ICTe", "BuscarCTes", [](Servicos& s) { s.cte->BuscarCTes(protocolos(8), QStringLiteral("PDF"), 0, 50); },
     R"(<BuscarCTes xmlns="!"><protocolo><protocoloIntegracaoCarga xmlns="@Dominio.ObjetosDeValor.WebService.Carga">)"
     R"(8</protocoloIntegracaoCarga></protocolo><tipoDocumentoRetorno>PDF)"
     R"(</tipoDocumentoRetorno><inicio>0</inicio><limite>50</limite></BuscarCTes>)"},
    {"ICTe", "IntegrarDadosCTesAnteriores",
     [](Servicos& s) {
         s.cte->IntegrarDadosCTesAnteriores(protocolos(9),
                                            lista(com(u"CTe", nsEmbCTe, u"Numero", 101), com(u"CTe", nsEmbCTe, u"Numero", 102)));
     },
     R"(<IntegrarDadosCTesAnteriores xmlns="!"><protocolo><protocoloIntegracaoCarga )"
     R"(xmlns="@Dominio.ObjetosDeValor.WebService.Carga">9</protocoloIntegracaoCarga></protocolo><Ctes><CTe )"
     R"(xmlns="@Dominio.ObjetosDeValor.Embarcador.CTe"><Numero>101</Numero></CTe><CTe )"
     R"(xmlns="@Dominio.ObjetosDeValor.Embarcador.CTe"><Numero>102</Numero></CTe></Ctes></IntegrarDadosCTesAnteriores>)"},
    {"IMDFe", "SolicitarEmissaoMDFe",
     [](Servicos& s) {
         // A record within a record: the Veiculo element takes the namespace of MDFeManual, which
         // holds the member, and Placa that of Veiculo's own type. The child is owned by manual
         // until the whole tree moves into the call.
         Objeto manual = NovoContrato(u"MDFeManual", nsWSMDFe);
         manual->Set(u"Veiculo", com(u"Veiculo", nsEmbFrota, u"Placa", QStringLiteral("ABC1D23")));
         s.mdfe->SolicitarEmissaoMDFe(std::move(manual));
     },
     R"(<SolicitarEmissaoMDFe xmlns="!"><mdfeManual><Veiculo xmlns="@Dominio.ObjetosDeValor.WebService.MDFe">)"
     R"(<Placa xmlns="@Dominio.ObjetosDeValor.Embarcador.Frota">ABC1D23</Placa></Veiculo></mdfeManual>)"
     R"(</SolicitarEmissaoMDFe>)"},
    {"IMDFe", "AtualizarSituacaoMDFeAquaviario",
     [](Servicos& s) {
         // A date-time with a fixed zone keeps its offset: -3 * 3600 is -10800 seconds, written as
         // -03:00. The null QString at the end becomes an empty motivo, not a nil one.
         s.mdfe->AtualizarSituacaoMDFeAquaviario(
             QStringLiteral("4226"), QStringLiteral("Encerrado"), QStringLiteral("P1"),
             std::make_unique<TXSDateTime>(QDateTime(QDate(2026, 12, 17), QTime(10, 30), QTimeZone(-3 * 3600))),
             QStringLiteral("Autorizado o uso"), QString());
     },
     R"(<AtualizarSituacaoMDFeAquaviario xmlns="!"><chaveMDFe>4226</chaveMDFe><statusMDFe>Encerrado</statusMDFe>)"
     R"(<protocolo>P1</protocolo><dataEvento>2026-12-17T10:30:00.000-03:00</dataEvento>)"
     R"(<mensagemRetornoSefaz>Autorizado o uso</mensagemRetornoSefaz><motivo/></AtualizarSituacaoMDFeAquaviario>)"},
    {"IMDFe", "AtualizarSituacaoMDFeAquaviario",
     [](Servicos& s) {
         s.mdfe->AtualizarSituacaoMDFeAquaviario(QStringLiteral("4226"), QStringLiteral("Encerrado"), QStringLiteral("P1"),
                                                 TXSDateTime::XSToNative(u"2018-11-04T00:30:00"), {}, {});
     },
     R"(<AtualizarSituacaoMDFeAquaviario xmlns="!"><chaveMDFe>4226</chaveMDFe><statusMDFe>Encerrado</statusMDFe>)"
     R"(<protocolo>P1</protocolo><dataEvento>2018-11-04T00:30:00.000</dataEvento>)"
     R"(<mensagemRetornoSefaz/><motivo/></AtualizarSituacaoMDFeAquaviario>)"},
};

class DocumentosRequisicoes : public ::testing::Test {
protected:
    void SetUp() override
    {
        fretetest::RegistraDocumentos();
        // Listening comes first because the proxies take their address from the responder. A fatal
        // failure here keeps the test body from running, so no test meets unset proxies.
        ASSERT_TRUE(responder.Listen());
        s.nfe = GetINFe(responder.BaseUrl() + "/nfe");
        s.cte = GetICTe(responder.BaseUrl() + "/cte");
        s.mdfe = GetIMDFe(responder.BaseUrl() + "/mdfe");
    }
    // Declared before the proxies and so destroyed after them, which keeps the endpoint alive
    // while they exist.
    HttpResponder responder;
    Servicos s;
};

TEST_F(DocumentosRequisicoes, BodiesAsSent)
{
    const tavro::test::ScopedTz saoPaulo("America/Sao_Paulo");
    // Guards the premise of the two rows without a zone: if the time-zone data did not skip this
    // hour, they would pass without proving anything.
    ASSERT_FALSE(QDateTime(QDate(2018, 11, 4), QTime(0, 30)).isValid()) << "an hour the local zone skipped";
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.operacao);
        const QString op = QString::fromLatin1(c.operacao);
        // One responder serves the whole table; without clearing, the count of 1 and front() below
        // would take in earlier rows.
        responder.requests.clear();
        responder.Enqueue(ScriptedReply::Xml(fretetest::Resposta(op, QStringLiteral("<a:Status>true</a:Status>"))));
        c.chama(s);
        // Fatal, since front() needs an element; it also ends the loop at the first row that sent
        // nothing or sent twice.
        ASSERT_EQ(responder.requests.size(), 1);
        const RecordedRequest& r = responder.requests.front();
        EXPECT_EQ(fretetest::Corpo(r.body).toStdString(), c.corpo);
        EXPECT_EQ(r.headers.value("soapaction"), "\"urn:servico/" + QByteArray(c.iface) + "/" + c.operacao + "\"");
        // Read from the raw bytes, because the rows' texts hold neither the XML declaration nor
        // the envelope.
        EXPECT_TRUE(r.body.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?><SOAP-ENV:Envelope "));
        EXPECT_EQ(r.headers.value("content-type"), "text/xml; charset=utf-8");
    }
}

// What the peer would reject, or what is no value of the parameter, is refused before anything is sent.
TEST_F(DocumentosRequisicoes, RefusedBeforeSending)
{
    struct Recusa {
        const char* caso;
        std::function<void(Servicos&)> chama;
        const char* mensagem;
    };
    // Two kinds of emptiness are kept apart: a null pointer, refused where the parameter takes no
    // nil, and an object that holds no usable value, refused even where nil is allowed.
    // Enumeration text must match exactly: "Pdf " is rejected, while "PDF" goes out in the
    // BuscarCTes row.
    const Recusa recusas[] = {
        {"an unregistered date-time left empty",
         [](Servicos& s) {
             s.mdfe->AtualizarSituacaoMDFeAquaviario(QStringLiteral("4226"), QStringLiteral("Encerrado"), {}, nullptr, {}, {});
         },
         "O parâmetro dataEvento de AtualizarSituacaoMDFeAquaviario não aceita valor nulo."},
        {"a date-time with no date",
         [](Servicos& s) {
             s.mdfe->AtualizarSituacaoMDFeAquaviario({}, QStringLiteral("Encerrado"), {},
                                                     std::make_unique<TXSDateTime>(QDateTime()), {}, {});
         },
         "O parâmetro dataEvento de AtualizarSituacaoMDFeAquaviario recebeu uma data-hora sem data ou hora válida; nada foi "
         "enviado."},
        {"a date-time with no date where the service takes nil",
         [](Servicos& s) {
             // The date is valid and the time is missing. Although this parameter accepts nil, the
             // broken value is refused and not sent as an absent one.
             s.nfe->EnviarImagemCanhoto({}, {}, 7, 0, {}, std::make_unique<TXSDateTime>(QDate(2018, 11, 4), QTime()), {}, 1, 1,
                                        {});
         },
         "O parâmetro dataEntregaNotaCliente de EnviarImagemCanhoto recebeu uma data-hora sem data ou hora válida; nada foi "
         "enviado."},
        {"an unregistered decimal left empty",
         [](Servicos& s) { s.cte->QuitarTituloCTe(3, {}, {}, nullptr, std::make_unique<TXSDecimal>(QStringLiteral("1"))); },
         "O parâmetro valorAcrescimo de QuitarTituloCTe não aceita valor nulo."},
        {"the other NotaFiscal", [](Servicos& s) { s.nfe->RemoverNotaFiscal(NovoContrato(u"NotaFiscal", nsEmbNFe)); },
         "O parâmetro notaFiscal de RemoverNotaFiscal recebe NotaFiscal (Dominio.ObjetosDeValor.WebService.Carga); "
         "objeto de NotaFiscal (Dominio.ObjetosDeValor.Embarcador.NFe) recusado."},
        {"a null record in an array",
         [](Servicos& s) {
             // lista would drop a null second argument, so the null is appended afterwards. A
             // valid record goes first to show that one null item refuses the whole array.
             std::vector<Objeto> notas = lista(NovoContrato(u"NotaFiscal", nsEmbNFe));
             notas.push_back(nullptr);
             s.nfe->InformarDadosContabeisNotaFiscal(std::move(notas));
         },
         "O parâmetro notasFiscais de InformarDadosContabeisNotaFiscal não aceita item nulo."},
        {"a value outside the enumeration", [](Servicos& s) { s.cte->BuscarCTePorProtocolo(1, QStringLiteral("Pdf ")); },
         "Valor fora da enumeração TipoDocumentoRetorno no elemento tipoDocumentoRetorno"},
    };
    for (const Recusa& r : recusas) {
        SCOPED_TRACE(r.caso);
        responder.requests.clear();
        try {
            r.chama(s);
            ADD_FAILURE() << "não recusado";
        } catch (const ESoapError& e) {
            EXPECT_EQ(e.Message().toStdString(), r.mensagem);
        }
        // Checked whether or not the call threw. No reply is queued in this test, as a refusal
        // must come before the network is touched.
        EXPECT_TRUE(responder.requests.isEmpty());
    }
}

TEST_F(DocumentosRequisicoes, TheCallersAddressAndHttpRio)
{
    for (const QString& vazio : {QString(), QStringLiteral("  ")}) {
        // The inner handler checks the message and rethrows, because EXPECT_THROW sees the type of
        // the exception but not its content.
        EXPECT_THROW(
            {
                try {
                    GetINFe(vazio);
                } catch (const ESoapError& e) {
                    EXPECT_EQ(e.Message(), u"Endereço do serviço de notas fiscais não informado.");
                    throw;
                }
            },
            ESoapError);
        EXPECT_THROW(GetICTe(vazio), ESoapError);
        EXPECT_THROW(GetIMDFe(vazio), ESoapError);
    }
    // The settings of a call to a document service, the stream-message namespace among them.
    const EspacosFrete semMensagens{
        QStringLiteral("urn:servico/"), QStringLiteral("urn:contratos"), QStringLiteral("urn:serializacao"), {}};
    // With the fourth namespace empty this general check passes and the one for documents fails,
    // naming just the missing setting.
    EXPECT_NO_THROW(semMensagens.Confere());
    try {
        semMensagens.ConfereDocumentos();
        ADD_FAILURE();
    } catch (const ESoapError& e) {
        EXPECT_EQ(e.Message(),
                  u"Namespaces da plataforma de fretes não configurados: "
                  u"TAVRO_FREIGHT_MESSAGE_NAMESPACE ou [freight] message_namespace.");
    }
    // A given HTTPRIO stays the caller's, with its headers.
    THTTPRIO rio;
    rio.Headers.append(qMakePair(QByteArray("X-Tenant"), QByteArray("frigorifico-7")));
    {
        // The inner scope destroys the proxy before the checks below read rio: the proxy borrows
        // it and must not delete or clear it.
        auto nfe = GetINFe(responder.BaseUrl() + "/nfe", &rio);
        EXPECT_EQ(&nfe->RIO(), &rio);
        responder.Enqueue(ScriptedReply::Xml(fretetest::Resposta(QStringLiteral("BuscarCanhoto"), {})));
        nfe->BuscarCanhoto(4);
    }
    EXPECT_EQ(rio.URL, responder.BaseUrl() + "/nfe");
    ASSERT_EQ(responder.requests.size(), 1);
    EXPECT_EQ(responder.requests[0].headers.value("x-tenant"), "frigorifico-7");
    EXPECT_EQ(responder.requests[0].target, "/nfe");
}

}  // namespace
