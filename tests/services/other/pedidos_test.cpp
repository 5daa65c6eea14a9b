// Requests of the other bindings as the peers receive them, byte for byte, against the scripted
// responder: the insurer's ISO-8859-1 body, the order of averbaATM's parameters, ISDM's variants and
// in-out parameters, the document services' wrappers, a new trip on the tracking service.

#include "fixture.h"
#include "platform/soap/soap_errors.h"
#include "services/other/averbacao_seguro_atm.h"
#include "services/other/invoice_care_services.h"
#include "services/other/roterizacao_visilog_ws.h"
#include "services/other/ws_integracao_ravex.h"
#include "services/other/ws_integracao_safe_trace.h"
#include "services/other/ws_mde.h"

#include <QTimeZone>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace tavro::soap;
using namespace tavro::services;
using namespace tavro::test;
using namespace outrostest;

namespace {

// Calls each binding by operation name with positional arguments and compares the body it sends
// with an expected one built by rpc, doc and s. A test first queues the reply with responde, then
// makes the call, then reads the request through ultimo. Most tests also check how the reply is
// decoded: scalars, records, out parameters and range errors. kEnv stops inside the Envelope start
// tag, so that rpc can add one more namespace declaration while doc closes the tag at once.
const QString kEnv = QStringLiteral(
    "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"");

// A whole rpc request body: the wrapper NS1:<op> in ns holding params.
QString rpc(const QString& encoding, const QString& ns, const QString& op, const QString& params)
{
    // Only the XML declaration goes through arg; the rest is concatenated, so a percent sign in
    // params stays as it is. The params must already be escaped markup.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>").arg(encoding) + kEnv +
           " xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\"><SOAP-ENV:Body "
           "SOAP-ENV:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\"><NS1:" +
           op + " xmlns:NS1=\"" + ns + "\">" + params + "</NS1:" + op + "></SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

// A whole document request body: the wrapper <op> in ns holding params.
QString doc(const QString& ns, const QString& op, const QString& params)
{
    // The wrapper sets ns as the default namespace, so the unprefixed parameters inside belong to
    // it too, and they carry no xsi:type, unlike those of rpc.
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>" + kEnv + "><SOAP-ENV:Body><" + op + " xmlns=\"" + ns + "\">" + params +
           "</" + op + "></SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

// One rpc string parameter. The value must already be escaped for XML. Both markers are filled by
// a single arg call, so a percent marker inside the value is not expanded.
QString s(const char* name, const QString& v)
{
    return QStringLiteral("<%1 xsi:type=\"xsd:string\">%2</%1>").arg(name, v);
}

// Holds the responder and one invoker that the tests pass by address to the proxies. The invoker
// is a plain member, so the fixture owns it and it outlives the proxies made in a test body.
class OutrosPedidos : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Comes before any proxy is made, since it sets the settings and runs the registrations
        // that the calls look up.
        RegistraOutros();
        ASSERT_TRUE(responder.Listen());
        Prepara(rio);
    }
    QString endereco() const { return responder.BaseUrl() + "/ws"; }
    // Answers the next call with a document or rpc reply of body.
    void responde(const QByteArray& body) { responder.Enqueue(ScriptedReply::Xml(Envelope(body))); }
    // Needs at least one recorded request. The reference points into the responder's list, so read
    // it before the next call adds to that list.
    const RecordedRequest& ultimo() const { return responder.requests.last(); }

    HttpResponder responder;
    THTTPRIO rio;
};

}  // namespace

// Shows what happens to text in a one-byte encoding: letters that ISO-8859-1 has go out as single
// bytes, and the euro sign, which it lacks, goes out as the character reference &#8364;.
TEST_F(OutrosPedidos, AverbaCTeInIso88591)
{
    responde(
        "<NS1:averbaCTeResponse xmlns:NS1=\"urn:ATMWebSvr\"><return xsi:type=\"xsd:string\">Averbado</return>"
        "</NS1:averbaCTeResponse>");
    auto atm = GetATMWebSvrPortType(endereco(), &rio);
    const CallResult r = atm->Chama("averbaCTe", {u"usuário", u"s3nh4", u"77", QStringLiteral("<cte>Açúcar 5€</cte>")});
    EXPECT_EQ(r.result.scalar.toString(), "Averbado");
    const RecordedRequest& q = ultimo();
    EXPECT_EQ(q.headers.value("soapaction"), "\"urn:ATMWebSvr#averbaCTe\"");
    // Must agree with the encoding named in the XML declaration, or the peer would decode the
    // bytes wrongly.
    EXPECT_EQ(q.headers.value("content-type"), "text/xml; charset=ISO-8859-1");
    const QString esperado = rpc("ISO-8859-1", "urn:ATMWebSvr", "averbaCTe",
                                 s("usuario", QStringLiteral("usuário")) + s("senha", "s3nh4") + s("codatm", "77") +
                                     s("xmlCTe", QStringLiteral("&lt;cte&gt;Açúcar 5&#8364;&lt;/cte&gt;")));
    // The conversion loses nothing, because the only character outside Latin-1 is already written
    // as a reference in the expected text.
    EXPECT_EQ(q.body, esperado.toLatin1());
    // The literal is split because a hex escape takes as many hex digits as follow: joined, \xFA
    // would swallow the c and the a of "car".
    EXPECT_TRUE(
        q.body.contains("A\xE7\xFA"
                        "car"));  // one byte per letter
}

TEST_F(OutrosPedidos, AverbaATMSendsItsFortyNineParametersInOrder)
{
    // Written out here independently of the registration, so a swapped, missing or renamed
    // parameter shows up.
    const QStringList nomes =
        QStringLiteral(
            "usuario senha codatm Serie Numero UFOrigem UFDestino Urbano TipoMercadoria ValorMercadoria Placa "
            "CodigoLiberacao CPFMotorista CNPJEmissor OCD IC RI TranspProprio DataEmissao TipoDocto TipoTransporte "
            "TipoMovimento TaxaRCFDC PercursoComplementar PercursoComplementarTransporte PercursoComplementarUFOrigem "
            "PercursoComplementarUFDestino RGMotorista Ramo Filial Rastreado Escolta Observacoes ValorContainner "
            "ValorAcessorios MeiosProprios DataEmbarque ValorFrete ValorDespesas ValorImpostos ValorLucrosEsperados "
            "ValorAvarias CodigoDaMercadoria HoraEmbarque CEPOrigem CEPDestino CNPJDDR MercadoriaNova TipoDeViagem")
            .split(u' ');
    ASSERT_EQ(nomes.size(), 49);
    std::vector<Argumento> args;
    // Each value carries its position, v0 to v48, so a value under the wrong name is visible:
    // usuario must hold v0 and TipoDeViagem v48.
    for (qsizetype i = 0; i < nomes.size(); ++i)
        args.emplace_back(QStringLiteral("v%1").arg(i));
    responde("<NS1:averbaATMResponse xmlns:NS1=\"urn:ATMWebSvr\"><return>ok</return></NS1:averbaATMResponse>");
    GetATMWebSvrPortType(endereco(), &rio)->Chama("averbaATM", args);

    QXmlStreamReader xml(ultimo().body);
    QStringList enviados;
    int nivel = 0;
    // Counts depth: Envelope is 1, Body 2, the wrapper 3 and the parameters 4. readElementText
    // leaves the reader on the parameter's end tag, so the check below brings the level from 4
    // back to 3, ready for the next sibling.
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && ++nivel == 4)
            enviados << xml.name().toString() + "=" + xml.readElementText();
        if (xml.isEndElement())
            --nivel;
    }
    // Fatal on a mismatch, because the loop below indexes enviados by the positions of nomes.
    ASSERT_EQ(enviados.size(), 49);
    for (qsizetype i = 0; i < nomes.size(); ++i)
        EXPECT_EQ(enviados[i], QStringLiteral("%1=v%2").arg(nomes[i]).arg(i));
}

// Covers variant lists in both directions. Params and OwnerData are sent and also come back, while
// RecsOut appears only in the reply.
TEST_F(OutrosPedidos, AsGetRecordsSendsListsAndReadsInOutAndOut)
{
    // The second item of Params is only a reference; its value stands in the item with id 1, after
    // the wrapper, so the reader must look beyond the response element to resolve it.
    responde(
        "<NS1:AS_GetRecordsResponse xmlns:NS1=\"urn:U_SDM-ISDM\"><return xsi:type=\"xsd:base64Binary\">ZGFkb3M=</return>"
        "<Params xsi:type=\"enc:Array\" enc:arrayType=\"xsd:anyType[3]\"><item xsi:type=\"xsd:int\">7</item>"
        "<item href=\"#1\"/><item xsi:type=\"enc:Array\" enc:arrayType=\"xsd:anyType[1]\"><item xsi:type=\"xsd:dateTime\">"
        "2024-05-06T07:08:09.000Z</item></item></Params><OwnerData xsi:type=\"xsd:string\">fim</OwnerData>"
        "<RecsOut xsi:type=\"xsd:int\">3</RecsOut></NS1:AS_GetRecordsResponse>"
        "<item id=\"1\" xsi:type=\"xsd:string\">referido</item>");
    const QDateTime quando(QDate(2024, 5, 6), QTime(7, 8, 9), Qt::UTC);
    // One element for each form a variant can take here: the bytes 01 02 become AQI=, the inner
    // list becomes a nested array of 2, and the invalid QVariant becomes a nil item that still
    // counts towards the array size of 6.
    const QVariantList params{1, QStringLiteral("a"), quando, QByteArray("\x01\x02"), QVariantList{true, 2.5}, QVariant()};
    const QVariantList dono{QStringLiteral("dono")};
    // Six arguments are enough although the operation has a seventh parameter, because that one is
    // output only.
    const CallResult r = GetISDM(endereco(), &rio)->Chama("AS_GetRecords", {u"dspNotas", -1, 0, u"SELECT 1", params, dono});

    const QString lista = QStringLiteral(
        "<Params xsi:type=\"SOAP-ENC:Array\" SOAP-ENC:arrayType=\"xsd:anyType[6]\"><item xsi:type=\"xsd:int\">1</item>"
        "<item xsi:type=\"xsd:string\">a</item><item xsi:type=\"xsd:dateTime\">2024-05-06T07:08:09.000Z</item>"
        "<item xsi:type=\"xsd:base64Binary\">AQI=</item><item xsi:type=\"SOAP-ENC:Array\" SOAP-ENC:arrayType=\"xsd:anyType[2]\">"
        "<item xsi:type=\"xsd:boolean\">true</item><item xsi:type=\"xsd:double\">2.5</item></item><item xsi:nil=\"true\"/>"
        "</Params><OwnerData xsi:type=\"SOAP-ENC:Array\" SOAP-ENC:arrayType=\"xsd:anyType[1]\"><item xsi:type=\"xsd:string\">"
        "dono</item></OwnerData>");
    // RecsOut must be absent from the request.
    EXPECT_EQ(
        QString::fromUtf8(ultimo().body),
        rpc("utf-8", "urn:U_SDM-ISDM", "AS_GetRecords",
            s("ProviderName", "dspNotas") + "<Count xsi:type=\"xsd:int\">-1</Count><Options xsi:type=\"xsd:int\">0</Options>" +
                s("CommandText", "SELECT 1") + lista));
    EXPECT_EQ(ultimo().headers.value("soapaction"), "\"urn:U_SDM-ISDM#AS_GetRecords\"");

    CallResult& c = const_cast<CallResult&>(r);
    EXPECT_EQ(r.result.scalar, QVariant(QByteArray("dados")));
    // The list in the reply, not the one sent: 7, the text found through the reference, and an
    // inner list holding the same instant as quando.
    EXPECT_EQ(c.Out(u"Params").scalar, QVariant(QVariantList{7, QStringLiteral("referido"), QVariantList{quando}}));
    EXPECT_EQ(c.Out(u"OwnerData").scalar, QVariant(QStringLiteral("fim")));
    EXPECT_EQ(c.Out(u"RecsOut").scalar, QVariant(3));
}

// Checks both sides of the upper limit of a byte: 255 is accepted and 256 raises an error.
TEST_F(OutrosPedidos, XmlArmazenadoAnswersOneByte)
{
    responde(
        "<NS1:XmlArmazenadoResponse xmlns:NS1=\"urn:U_SDM-ISDM\"><return xsi:type=\"xsd:unsignedByte\">255</return>"
        "</NS1:XmlArmazenadoResponse>");
    const CallResult r = GetISDM(endereco(), &rio)->Chama("XmlArmazenado", {u"nfe", u"4324"});
    EXPECT_EQ(r.result.scalar, QVariant(255));
    EXPECT_EQ(QString::fromUtf8(ultimo().body),
              rpc("utf-8", "urn:U_SDM-ISDM", "XmlArmazenado", s("grupo", "nfe") + s("chave", "4324")));
    // This reply has no xsi:type, so the limit has to come from the registered result type and not
    // from the message.
    responde("<NS1:XmlArmazenadoResponse xmlns:NS1=\"urn:U_SDM-ISDM\"><return>256</return></NS1:XmlArmazenadoResponse>");
    EXPECT_THROW(GetISDM(endereco(), &rio)->Chama("XmlArmazenado", {u"nfe", u"4324"}), ESoapError);
}

// Goes through three document services, which differ in parameter names, result element and
// action.
TEST_F(OutrosPedidos, DocumentServicesWrapTheirParameters)
{
    // The result is XML carried as escaped text, so the caller gets the string "&lt;nfeProc/&gt;"
    // unescaped once and not a parsed element.
    responde(
        "<ObterDadosNFeResponse xmlns=\"http://servicos.teste/\"><ObterDadosNFeResult>&lt;nfeProc/&gt;"
        "</ObterDadosNFeResult></ObterDadosNFeResponse>");
    const CallResult dados = GetInvoiceCareServicesSoap(endereco(), &rio)->Chama("ObterDadosNFe", {u"ana", u"segredo", u"4321"});
    EXPECT_EQ(dados.result.scalar.toString(), "<nfeProc/>");
    EXPECT_EQ(QString::fromUtf8(ultimo().body),
              doc(kServico, "ObterDadosNFe", "<userName>ana</userName><Password>segredo</Password><chaveNFe>4321</chaveNFe>"));
    EXPECT_EQ(ultimo().headers.value("soapaction"), "\"http://servicos.teste/ObterDadosNFe\"");

    responde("<getRotasResponse xmlns=\"http://servicos.teste/\"><getRotasResult>[]</getRotasResult></getRotasResponse>");
    // The third argument is an empty string, and it is sent as an empty status element instead of
    // being left out, so the service still receives all five parameters.
    const CallResult rotas =
        GetVisiLog_Rotas_PRO_WSSoap(endereco(), &rio)->Chama("getRotas", {u"chave", u"L1", u"", u"R 2", u"2024-05-06"});
    EXPECT_EQ(rotas.result.scalar.toString(), "[]");
    EXPECT_EQ(QString::fromUtf8(ultimo().body),
              doc(kServico, "getRotas",
                  "<SeacAut>chave</SeacAut><Lote>L1</Lote><status/><codRota>R 2</codRota><date>2024-05-06</date>"));
    EXPECT_EQ(ultimo().headers.value("soapaction"), "\"http://servicos.teste/getRotas\"");

    // The traceability service: the wrapper and the first parameter are both "xml"; no action.
    responde("<xmlResponse xmlns=\"http://safetrace.teste/\"><xmlResult>recebido</xmlResult></xmlResponse>");
    const CallResult xml = GetLeitorCarnesWS(endereco(), &rio)->Chama("xml", {u"<lotes/>", u"12", u"pw"});
    EXPECT_EQ(xml.result.scalar.toString(), "recebido");
    EXPECT_EQ(QString::fromUtf8(ultimo().body),
              doc(kSafeTrace, "xml", "<xml>&lt;lotes/&gt;</xml><codigoEmpresa>12</codigoEmpresa><senha>pw</senha>"));
    EXPECT_EQ(ultimo().headers.value("soapaction"), "\"\"");
}

TEST_F(OutrosPedidos, ANewTripSendsItsValueMembersOnly)
{
    auto viagem = NovoRavex(u"Viagem");
    // What an untouched record sends: numbers as 0, the flag as false and the nillable members as
    // nil. Texts, lists and records that were not set are left out. The marker %1 sits where
    // Observacoes belongs in the member order.
    const QString valores = QStringLiteral(
        "<EstimativaInicio xsi:nil=\"true\"/><EstimativaFim xsi:nil=\"true\"/><IdCliente>0</IdCliente>"
        "<IdEmbarcador>0</IdEmbarcador><IdUnidade>0</IdUnidade><IdCooperativa>0</IdCooperativa>"
        "<IdTransportadora>0</IdTransportadora><TemperaturaMinima>0</TemperaturaMinima>"
        "<TemperaturaMaxima>0</TemperaturaMaxima>%1<Peso xsi:nil=\"true\"/><Valor xsi:nil=\"true\"/>"
        "<Cubagem xsi:nil=\"true\"/><ViagemPrioritaria>0</ViagemPrioritaria><QtdCaixas>0</QtdCaixas>"
        "<PossuiOrdemEspecial>false</PossuiOrdemEspecial><InicioCarregamento xsi:nil=\"true\"/>"
        "<FimCarregamento xsi:nil=\"true\"/><InicioPreFrio xsi:nil=\"true\"/>");
    // Queues its own reply on each use and sends the same record again, so two bodies can be
    // compared around one change.
    auto envia = [&] {
        responde("<ImportarViagemResponse xmlns=\"" + kRavexUrl.toUtf8() +
                 "\"><ImportarViagemResult><Id>5</Id>"
                 "</ImportarViagemResult></ImportarViagemResponse>");
        const CallResult r =
            GetSiviraFullWebServiceSoap(endereco(), &rio)->Chama("ImportarViagem", {u"login", u"senha", *viagem});
        EXPECT_EQ(r.result.object->GetInt(u"Id"), 5);
        EXPECT_EQ(ultimo().headers.value("soapaction"), "\"" + kRavexUrl.toUtf8() + "/ImportarViagem\"");
        return QString::fromUtf8(ultimo().body);
    };
    const QString credenciais = QStringLiteral("<Login>login</Login><Senha>senha</Senha>");
    EXPECT_EQ(envia(), doc(kRavexUrl, "ImportarViagem", credenciais + "<Viagem>" + valores.arg("") + "</Viagem>"));
    // An empty text still counts as set, so the element now appears, empty and in its declared
    // place between TemperaturaMaxima and Peso, not at the end.
    viagem->Set(u"Observacoes", QString(""));
    EXPECT_EQ(envia(), doc(kRavexUrl, "ImportarViagem", credenciais + "<Viagem>" + valores.arg("<Observacoes/>") + "</Viagem>"));
    // The record was lent: it is still the caller's, unchanged.
    EXPECT_TRUE(viagem->Specified(u"Observacoes"));
}

// The same operation on two ports: the SOAP port sends a document body with an action, the other
// an rpc body with an empty action.
TEST_F(OutrosPedidos, AutenticarOnTheSoapAndTheHttpPostPort)
{
    responde("<AutenticarResponse xmlns=\"" + kRavexUrl.toUtf8() +
             "\"><AutenticarResult><Id>1</Id><Mensagem>ok</Mensagem>"
             "<Identificador>x</Identificador></AutenticarResult></AutenticarResponse>");
    const CallResult soap = GetSiviraFullWebServiceSoap(endereco(), &rio)->Chama("Autenticar", {u"ana", u"pw"});
    EXPECT_EQ(QString::fromUtf8(ultimo().body), doc(kRavexUrl, "Autenticar", "<Login>ana</Login><Senha>pw</Senha>"));
    EXPECT_EQ(ultimo().headers.value("soapaction"), "\"" + kRavexUrl.toUtf8() + "/Autenticar\"");
    // Fatal on a missing record, because the lines below dereference it.
    ASSERT_TRUE(soap.result.object);
    EXPECT_EQ(soap.result.object->Type().name, "Retorno2");
    EXPECT_EQ(soap.result.object->GetString(u"Mensagem"), "ok");

    responde("<NS1:AutenticarResponse xmlns:NS1=\"" + kRavexUrl.toUtf8() +
             "\"><return><Id>2</Id><Mensagem>sim</Mensagem>"
             "</return></NS1:AutenticarResponse>");
    // The reply here uses the rpc result element return, and the record type is Retorno where the
    // SOAP port gave Retorno2.
    const CallResult post = GetSiviraFullWebServiceHttpPost(endereco(), &rio)->Chama("Autenticar", {u"ana", u"pw"});
    EXPECT_EQ(ultimo().method, "POST");
    EXPECT_EQ(ultimo().target, "/ws");  // nothing in the URL
    EXPECT_EQ(QString::fromUtf8(ultimo().body), rpc("utf-8", kRavexUrl, "Autenticar", s("Login", "ana") + s("Senha", "pw")));
    EXPECT_EQ(ultimo().headers.value("soapaction"), "\"\"");
    ASSERT_TRUE(post.result.object);
    EXPECT_EQ(post.result.object->Type().name, "Retorno");
    EXPECT_EQ(post.result.object->GetInt(u"Id"), 2);
    // The reply has no Identificador, so the member stays unset and does not pass for an empty
    // text.
    EXPECT_FALSE(post.result.object->Specified(u"Identificador"));
}
