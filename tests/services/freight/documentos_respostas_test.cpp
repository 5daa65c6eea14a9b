// Replies of the document services read through the proxies: payloads into the type of their own
// namespace, pages, nil value members, enumeration payloads with and without Objeto, the same element
// name carrying two enumerations; one table of hostile replies for an operation of each service.

#include "documentos_fixture.h"
#include "fixture.h"

#include "platform/soap/soap_errors.h"
#include "services/freight/catalogo.h"
#include "services/freight/contratos/documentos.h"
#include "services/freight/ws_cte.h"
#include "services/freight/ws_mdfe.h"
#include "services/freight/ws_nfe.h"
#include "support/http_responder.h"

#include <functional>
#include <gtest/gtest.h>

using namespace tavro::soap;
using namespace tavro::services::freight;
using namespace tavro::test;

namespace {

using Objeto = std::unique_ptr<TRemotable>;

// Feeds scripted SOAP replies to the three document proxies and checks what they make of them. A
// test queues its replies first and then calls; the responder hands them out in the order queued,
// so the calls must follow that order. Good replies come back as a TRemotable tree whose members
// are read by name, and pointers into the tree are valid while its root lives. Replies that break
// the protocol or a member's type must end in an ESoapError, or an ESoapFault for a SOAP fault,
// with a message that tells the reason.
class DocumentosRespostas : public ::testing::Test {
protected:
    void SetUp() override
    {
        fretetest::RegistraDocumentos();
        ASSERT_TRUE(responder.Listen());
        nfe = GetINFe(responder.BaseUrl() + "/nfe");
        cte = GetICTe(responder.BaseUrl() + "/cte");
        mdfe = GetIMDFe(responder.BaseUrl() + "/mdfe");
    }
    // Adds one reply to the queue. The operation named must be the one whose call will take this
    // reply, as a proxy refuses another operation's response.
    void responde(const char* op, const QString& resultado)
    {
        responder.Enqueue(ScriptedReply::Xml(fretetest::Resposta(QString::fromLatin1(op), resultado)));
    }
    HttpResponder responder;
    std::unique_ptr<INFe> nfe;
    std::unique_ptr<ICTe> cte;
    std::unique_ptr<IMDFe> mdfe;
};

// Returns a reference to the registered type so that tests can compare addresses: CTe exists in
// two namespaces, and equal names would not tell them apart. The pair must name a registered
// record type, as the result is dereferenced at once.
const ContratoInfo& tipo(const char16_t* nome, const char16_t* N)
{
    return *TipoFrete(nome, N).complex();
}

TEST_F(DocumentosRespostas, PagesAndPayloadsIntoTheirOwnTypes)
{
    // The a prefix comes from the envelope around this text, while b is declared here, on Itens,
    // for the namespace of the page's items.
    responde("BuscarCanhotosNotasFiscaisDigitalizados",
             R"(<a:CodigoMensagem>200</a:CodigoMensagem><a:Objeto><a:Itens )"
             R"(xmlns:b="urn:contratos/2004/07/Dominio.ObjetosDeValor.Embarcador.NFe"><b:Canhoto><b:ChaveAcesso>4219)"
             R"(</b:ChaveAcesso><b:SituacaoCanhoto>RecebidoCliente</b:SituacaoCanhoto></b:Canhoto><b:Canhoto>)"
             R"(<b:Protocolo>0</b:Protocolo></b:Canhoto></a:Itens><a:NumeroTotalDeRegistro>2</a:NumeroTotalDeRegistro>)"
             R"(</a:Objeto><a:Status>true</a:Status>)");
    Objeto r = nfe->BuscarCanhotosNotasFiscaisDigitalizados(0, 2);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Type().name, u"RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU");
    EXPECT_EQ(r->GetInt(u"CodigoMensagem"), 200);
    EXPECT_TRUE(r->GetBool(u"Status"));
    // Absent and zero are different: Mensagem was not in the reply and is unspecified, while the
    // second Canhoto's Protocolo of 0 counts as specified.
    EXPECT_FALSE(r->Specified(u"Mensagem"));
    const TRemotable* pagina = r->GetObject(u"Objeto");
    ASSERT_TRUE(pagina);
    EXPECT_EQ(pagina->GetInt(u"NumeroTotalDeRegistro"), 2);
    const auto& canhotos = pagina->Items(u"Itens");
    ASSERT_EQ(canhotos.size(), 2u);
    EXPECT_EQ(&canhotos[0].object->Type(), &tipo(u"Canhoto", nsEmbNFe));
    EXPECT_EQ(canhotos[0].object->GetString(u"ChaveAcesso"), u"4219");
    EXPECT_EQ(canhotos[0].object->GetEnum(u"SituacaoCanhoto"), u"RecebidoCliente");
    EXPECT_TRUE(canhotos[1].object->Specified(u"Protocolo"));
    EXPECT_FALSE(canhotos[1].object->Specified(u"ChaveAcesso"));

    // The two CTe: the web service's in RetornoOfCTepIzbOyUQ, the shipper's in RetornoOfCTe_S2VakUsz.
    responde("BuscarCTePorProtocolo", R"(<a:Objeto><Numero>7</Numero></a:Objeto>)");
    responde("BuscarCTePorChave", R"(<a:Objeto><Numero>8</Numero></a:Objeto>)");
    Objeto porProtocolo = cte->BuscarCTePorProtocolo(7, QStringLiteral("Nenhum"));
    Objeto porChave = cte->BuscarCTePorChave(QStringLiteral("4226"));
    // Both members are named Objeto and both types CTe; the operation's return type decides which
    // is built, so the check is on the type's address.
    EXPECT_EQ(&porProtocolo->GetObject(u"Objeto")->Type(), &tipo(u"CTe", nsWSCTe));
    EXPECT_EQ(&porChave->GetObject(u"Objeto")->Type(), &tipo(u"CTe", nsEmbCTe));
    EXPECT_EQ(porProtocolo->GetObject(u"Objeto")->GetInt(u"Numero"), 7);
    EXPECT_EQ(porChave->GetObject(u"Objeto")->GetInt(u"Numero"), 8);
}

TEST_F(DocumentosRespostas, NillableValueMembersAsNil)
{
    // Ends the tag that nulo opens: nulo("Percentual") gives an empty Percentual element marked
    // i:nil, the i prefix coming from the envelope.
    const char* nil = R"( i:nil="true"/>)";
    auto nulo = [&](const char* membro) {
        return QStringLiteral("<%1%2").arg(QLatin1StringView(membro), QLatin1StringView(nil));
    };
    responde("BuscarFaturasCTePorProtocolo", "<a:Objeto><Faturas><Faturas>" + nulo("DataEmissaoFatura") + nulo("SituacaoFatura") +
                                                 "</Faturas></Faturas></a:Objeto>");
    responde("BuscarFaturaCTes", "<a:Objeto><Itens><CTeFatura>" + nulo("DataEmissaoFatura") + nulo("SituacaoFatura") +
                                     "</CTeFatura></Itens></a:Objeto>");
    responde("BuscarDadosAverbacao", "<a:Objeto><DadosAverbacao><ApoliceSeguroAverbacao>" + nulo("DataUltimoAlerta") +
                                         "</ApoliceSeguroAverbacao>" + nulo("DataRetorno") + nulo("Percentual") +
                                         "</DadosAverbacao></a:Objeto>");
    // Calls follow the order in which the replies were queued above. The roots are kept in
    // variables because the pointers taken from them next own nothing.
    Objeto faturas = cte->BuscarFaturasCTePorProtocolo(1);
    Objeto pagina = cte->BuscarFaturaCTes(NovoContrato(u"Protocolos", nsWSCarga), QStringLiteral("Todos"), 0, 1);
    Objeto averbacoes = cte->BuscarDadosAverbacao(QStringLiteral("4226"));
    const TRemotable* fatura = faturas->GetObject(u"Objeto")->Items(u"Faturas").at(0).object.get();
    const TRemotable* cteFatura = pagina->GetObject(u"Objeto")->Items(u"Itens").at(0).object.get();
    // Here Objeto is itself the array, so Items is called on the reply; in the two above it is a
    // record that holds the array.
    const TRemotable* dados = averbacoes->Items(u"Objeto").at(0).object.get();
    const std::pair<const TRemotable*, const char16_t*> nulos[] = {
        {fatura, u"DataEmissaoFatura"},
        {fatura, u"SituacaoFatura"},
        {cteFatura, u"DataEmissaoFatura"},
        {cteFatura, u"SituacaoFatura"},
        {dados, u"DataRetorno"},
        {dados, u"Percentual"},
        {dados->GetObject(u"ApoliceSeguroAverbacao"), u"DataUltimoAlerta"},
    };
    for (const auto& [objeto, membro] : nulos) {
        SCOPED_TRACE(QString::fromUtf16(membro).toStdString());
        ASSERT_TRUE(objeto);
        const SoapValue& v = const_cast<TRemotable*>(objeto)->Slot(QString::fromUtf16(membro));
        EXPECT_TRUE(v.nil);
        // A nil member must not leave a date or decimal behind, or a caller that tests the pointer
        // would take it for a value.
        EXPECT_FALSE(v.dateTime || v.decimal);
    }
    // The correction letter's two dates, through the one-value reader; InicioVigencia may not be nil.
    SoapValue cce =
        ReadValue(QByteArrayLiteral(R"(<CCe xmlns:i="http://www.w3.org/2001/XMLSchema-instance"><DataEmissao i:nil="true"/>)"
                                    R"(<DataRetornoSefaz i:nil="true"/></CCe>)"),
                  TipoFrete(u"CCe", nsWSCTe));
    EXPECT_TRUE(cce.object->Slot(QStringLiteral("DataEmissao")).nil);
    EXPECT_TRUE(cce.object->Slot(QStringLiteral("DataRetornoSefaz")).nil);
    // Nil is accepted member by member: the same attribute that passes on DataEmissao throws on
    // InicioVigencia. These fragments have no envelope around them and declare the i prefix
    // themselves.
    EXPECT_THROW(ReadValue(QByteArrayLiteral(R"(<ApoliceSeguro xmlns:i="http://www.w3.org/2001/XMLSchema-instance">)"
                                             R"(<InicioVigencia i:nil="true"/></ApoliceSeguro>)"),
                           TipoFrete(u"ApoliceSeguro", nsEmbCTe)),
                 ESoapError);
}

TEST_F(DocumentosRespostas, EnumerationPayloadsAndTheTwoSeguradoraAverbacao)
{
    responde("ConsultaStatusMDFePorChaveCTe", R"(<a:Objeto>Encerrado</a:Objeto><a:Status>true</a:Status>)");
    responde("ConsultaStatusMDFePorChaveCTe", R"(<a:Mensagem>CT-e sem manifesto</a:Mensagem><a:Status>false</a:Status>)");
    Objeto com = mdfe->ConsultaStatusMDFePorChaveCTe(QStringLiteral("4226"));
    Objeto sem = mdfe->ConsultaStatusMDFePorChaveCTe(QStringLiteral("4227"));
    EXPECT_EQ(com->Type().name, u"RetornoOfStatusMDFeCgwIm_SdB");
    EXPECT_TRUE(com->Specified(u"Objeto"));
    EXPECT_EQ(com->GetEnum(u"Objeto"), u"Encerrado");
    // Status false with no Objeto is an ordinary result, returned and not thrown; the caller has
    // to look at Status itself.
    EXPECT_FALSE(sem->Specified(u"Objeto"));
    EXPECT_EQ(sem->GetString(u"Mensagem"), u"CT-e sem manifesto");
    EXPECT_FALSE(sem->GetBool(u"Status"));

    // The same element name at two depths: Bradesco inside the policy, Quorum directly in
    // DadosAverbacao. A reader that searched descendants by name could take the inner one for the
    // outer.
    responde("BuscarDadosAverbacao", R"(<a:Objeto><DadosAverbacao><ApoliceSeguroAverbacao><SeguradoraAverbacao>)"
                                     R"(Bradesco</SeguradoraAverbacao></ApoliceSeguroAverbacao><SeguradoraAverbacao>)"
                                     R"(Quorum</SeguradoraAverbacao></DadosAverbacao></a:Objeto>)");
    Objeto r = cte->BuscarDadosAverbacao(QStringLiteral("4226"));
    const TRemotable* dados = r->Items(u"Objeto").at(0).object.get();
    EXPECT_EQ(dados->GetEnum(u"SeguradoraAverbacao"), u"Quorum");
    EXPECT_EQ(dados->GetObject(u"ApoliceSeguroAverbacao")->GetEnum(u"SeguradoraAverbacao"), u"Bradesco");
    // Each element takes only its own enumeration's values.
    responde("BuscarDadosAverbacao", R"(<a:Objeto><DadosAverbacao><SeguradoraAverbacao>Bradesco</SeguradoraAverbacao>)"
                                     R"(</DadosAverbacao></a:Objeto>)");
    // Bradesco is good in the policy and refused one level up, so the enumeration is picked by the
    // enclosing type and not by the element name.
    EXPECT_THROW(cte->BuscarDadosAverbacao(QStringLiteral("4226")), ESoapError);
}

// One hostile reply per row, for an operation of each service: refused with its reason and the
// operation and host.
TEST_F(DocumentosRespostas, HostileRepliesRefused)
{
    struct Hostil {
        const char* caso;
        QByteArray corpo;  // "%OP" stands for the operation
        int status = 200;
        // A fragment that the error message must contain, with %OP replaced as in the body. An
        // empty string is contained in any text, so a row that left it out would check less.
        const char* motivo = "";
        const char* so = nullptr;  // only for this operation
    };
    // Opens the envelope as far as the result element; a row that starts with this and leaves out
    // fim is a document cut short.
    const QByteArray ok =
        "<?xml version=\"1.0\"?><s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\">"
        "<s:Body><%OPResponse xmlns=\"urn:servico/\"><%OPResult>";
    const QByteArray fim = "</%OPResult></%OPResponse></s:Body></s:Envelope>";
    // Nine rows run for all three operations and three for one of them, which makes 9 * 3 + 3 = 30
    // replies. The typed rows need an operation whose result has the type in question: 2.5 fails
    // as an int, Arquivado as a status, 1,50 as a decimal because of its comma.
    const Hostil hostis[] = {
        {"a fault",
         "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><s:Fault><faultcode>s:Client</faultcode>"
         "<faultstring>Token inválido</faultstring><detail><Erro>sem acesso</Erro></detail></s:Fault></s:Body></s:Envelope>",
         500, "Token inválido"},
        {"HTTP 500 without fault", "<html>erro</html>", 500, "HTTP 500 sem falha SOAP"},
        {"not XML", ok + "<Status>true", 200, "XML inválido"},
        {"a DTD", "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY a \"b\">]><x/>", 200, "DTD"},
        {"text in CodigoMensagem", ok + "<CodigoMensagem>duzentos</CodigoMensagem>" + fim, 200, "CodigoMensagem"},
        {"talvez in Status", ok + "<Status>talvez</Status>" + fim, 200, "Status"},
        {"no result element",
         "<?xml version=\"1.0\"?><s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\">"
         "<s:Body><%OPResponse xmlns=\"urn:servico/\"/></s:Body></s:Envelope>",
         200, "resposta sem o resultado %OPResult"},
        {"another operation's response",
         "<?xml version=\"1.0\"?><s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
         "<OutraResponse xmlns=\"urn:servico/\"><OutraResult/></OutraResponse></s:Body></s:Envelope>",
         200, "resposta de outra operação: OutraResponse"},
        {"a cut body", ok + "<CodigoMensagem>1</Codigo", 200, "XML inválido"},
        {"2.5 in an int Objeto", ok + "<Objeto>2.5</Objeto>" + fim, 200, "Objeto", "IntegrarNotaFiscal"},
        {"an unknown status", ok + "<Objeto>Arquivado</Objeto>" + fim, 200, "Objeto", "ConsultaStatusMDFePorChaveCTe"},
        {"a bad decimal", ok + "<Objeto><Itens><CTeFatura><ValorTotal>1,50</ValorTotal></CTeFatura></Itens></Objeto>" + fim, 200,
         "ValorTotal", "BuscarFaturaCTes"},
    };
    // The names are data as well as labels: they fill %OP in the replies and are compared with the
    // row's so, and must equal the operation the lambda calls.
    const std::pair<const char*, std::function<void()>> operacoes[] = {
        {"IntegrarNotaFiscal", [&] { nfe->IntegrarNotaFiscal(NovoContrato(u"TokenNF", nsEmbNFe)); }},
        {"BuscarFaturaCTes", [&] { cte->BuscarFaturaCTes(nullptr, QStringLiteral("Nenhum"), 0, 10); }},
        {"ConsultaStatusMDFePorChaveCTe", [&] { mdfe->ConsultaStatusMDFePorChaveCTe(QStringLiteral("4226")); }},
    };
    for (const auto& [op, chama] : operacoes)
        for (const Hostil& h : hostis) {
            if (h.so && QByteArrayView(h.so) != QByteArrayView(op))
                continue;
            SCOPED_TRACE(std::string(op) + ": " + h.caso);
            QByteArray corpo = h.corpo;
            corpo.replace("%OP", op);
            ScriptedReply reply = ScriptedReply::Xml(corpo, h.status);
            // The row is found by its text, so a renamed case must be renamed here too, or its
            // HTML goes out with the headers of an XML reply.
            if (QByteArrayView(h.caso) == "HTTP 500 without fault")
                reply.headers = {qMakePair(QByteArray("Content-Type"), QByteArray("text/html"))};
            responder.Enqueue(reply);
            const QString motivo = QString::fromUtf8(h.motivo).replace(QStringLiteral("%OP"), QString::fromLatin1(op));
            try {
                chama();
                ADD_FAILURE() << "aceita";
            } catch (const ESoapFault& e) {
                // A single row sends a fault, so its expected values can stand here. The detail is
                // the text within Erro, without its markup.
                EXPECT_EQ(e.FaultCode, u"s:Client");
                EXPECT_EQ(e.FaultString, u"Token inválido");
                EXPECT_EQ(e.FaultDetail, u"sem acesso");
                EXPECT_TRUE(e.Message().contains(motivo)) << e.Message().toStdString();
            } catch (const ESoapError& e) {
                EXPECT_TRUE(e.Message().contains(motivo)) << e.Message().toStdString();
                EXPECT_TRUE(e.Message().contains(QStringLiteral("%1 em 127.0.0.1:%2").arg(op).arg(responder.Port())))
                    << e.Message().toStdString();
            }
        }
}

}  // namespace
