// Replies of the other bindings read into the declared types, hostile replies as clear errors, the
// checked call, credentials kept off plain http and out of error texts, and what a record owns.

#include "fixture.h"
#include "platform/soap/soap_errors.h"
#include "services/other/averbacao_seguro_atm.h"
#include "services/other/roterizacao_visilog_ws.h"
#include "services/other/ws_integracao_ravex.h"
#include "services/other/ws_mde.h"

#include <gtest/gtest.h>
#include <functional>

using namespace tavro::soap;
using namespace tavro::services;
using namespace tavro::test;
using namespace outrostest;

namespace {

// Fixture for the binding tests. GoogleTest builds a new object for every test, so the responder,
// the requests it recorded and the secrets held by rio start afresh each time. A test queues its
// reply first, then makes the call, then reads the result or the last recorded request.
class OutrosRespostas : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no call is attempted when the
    // responder could not listen.
    void SetUp() override
    {
        RegistraOutros();
        ASSERT_TRUE(responder.Listen());
        Prepara(rio);
    }
    QString endereco() const { return responder.BaseUrl() + "/ws"; }
    // The body goes inside an envelope, so callers pass just what stands in the soap Body. That
    // may be several sibling elements, as the reference cases need, or a deliberately unclosed
    // one.
    void responde(const QByteArray& body, int status = 200) { responder.Enqueue(ScriptedReply::Xml(Envelope(body), status)); }
    // A reply of the tracking service's SOAP port: <op>Response holding body.
    void respondeRavex(const char* op, const QByteArray& body)
    {
        // The namespace is the default one, so the unprefixed elements of body inherit it. An
        // empty body leaves a wrapper with no children, which is how GravarLog replies.
        responde("<" + QByteArray(op) + "Response xmlns=\"" + kRavexUrl.toUtf8() + "\">" + body + "</" + QByteArray(op) +
                 "Response>");
    }
    // Builds a new service on the shared rio at every call. Used as a temporary it dies at the end
    // of the statement, so the results the tests go on reading must not depend on it.
    std::unique_ptr<TServico> ravex() { return GetSiviraFullWebServiceSoap(endereco(), &rio); }

    HttpResponder responder;
    THTTPRIO rio;
};

// One array item with a fixed note in which just the key and the number vary. The NS2 prefix is
// declared on the item itself, so the fragment can be placed in any array; xsi has to come from
// the envelope. Several members are empty on purpose, to tell an empty element from an absent one.
QByteArray nfe(const QByteArray& chave, int nnf)
{
    return "<item xsi:type=\"NS2:NFeStruct\" xmlns:NS2=\"urn:U_SDM\"><chave>" + chave +
           "</chave><situacao>A</situacao>"
           "<serie>1</serie><dtautorizacao/><dtemissao>06/05/2024</dtemissao><dtcancelamento/><docdestinatario/>"
           "<nomedestinatario>Frigorífico</nomedestinatario><cnpj>12345678000190</cnpj><nnf>" +
           QByteArray::number(nnf) + "</nnf><codnf>9</codnf><xmldestinatario/><eventos>0</eventos><email/></item>";
}

}  // namespace

TEST_F(OutrosRespostas, ConsultaNotasDestinadasEmptyAndWithTwoNotes)
{
    const std::vector<Argumento> args{u"nfe", u"12345678000190", u"01/05/2024", u"31/05/2024", 50, u""};
    // An array declared with size 0 and no item must give an empty list, not an error or a list
    // with one null entry.
    responde(
        "<NS1:ConsultaNotasDestinadasResponse xmlns:NS1=\"urn:U_SDM-ISDM\"><return xsi:type=\"enc:Array\" "
        "enc:arrayType=\"NS2:NFeStruct[0]\" xmlns:NS2=\"urn:U_SDM\"/></NS1:ConsultaNotasDestinadasResponse>");
    CallResult vazio = GetISDM(endereco(), &rio)->Chama("ConsultaNotasDestinadas", args);
    EXPECT_TRUE(TakeObjects<NFeStruct>(vazio.result).empty());

    responde(
        "<NS1:ConsultaNotasDestinadasResponse xmlns:NS1=\"urn:U_SDM-ISDM\"><return xsi:type=\"enc:Array\" "
        "enc:arrayType=\"NS2:NFeStruct[2]\" xmlns:NS2=\"urn:U_SDM\">" +
        nfe("4324A", 17) + nfe("4324B", 18) + "</return></NS1:ConsultaNotasDestinadasResponse>");
    CallResult duas = GetISDM(endereco(), &rio)->Chama("ConsultaNotasDestinadas", args);
    const auto notas = TakeObjects<NFeStruct>(duas.result);
    // Fatal on purpose: the lines below index the vector, which would be out of bounds with fewer
    // than two notes.
    ASSERT_EQ(notas.size(), 2u);
    EXPECT_EQ(notas[0]->GetString(u"chave"), "4324A");
    EXPECT_EQ(notas[1]->GetInt(u"nnf"), 18);
    EXPECT_EQ(notas[1]->GetString(u"nomedestinatario"), QStringLiteral("Frigorífico"));
    // The email element came but was empty, so the member counts as specified and its text is
    // empty. Both checks are needed, since an absent element could also read as empty text.
    EXPECT_TRUE(notas[1]->Specified(u"email"));
    EXPECT_TRUE(notas[1]->GetString(u"email").isEmpty());
    // limit goes as an int; customwhere as the text given (the server's SQL: never a user's text).
    EXPECT_TRUE(responder.requests.last().body.contains("<limit xsi:type=\"xsd:int\">50</limit>"));
    // The empty sixth argument is still sent, as an empty typed element, rather than left out of
    // the request.
    EXPECT_TRUE(responder.requests.last().body.contains("<customwhere xsi:type=\"xsd:string\"/>"));

    // An NFeStruct writes every member, empty or zero.
    SoapValue novo;
    novo.object = NFeStructInfo().New();
    novo.specified = true;
    const QByteArray escrito = WriteValue("item", "urn:U_SDM", XsType::Complex(NFeStructInfo()), novo);
    // The whole text is compared, so this fixes the order of the members as well as their
    // defaults: nnf, codnf and eventos are written as 0, the text members as empty elements.
    EXPECT_EQ(escrito,
              "<item xmlns=\"urn:U_SDM\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><chave/><situacao/><serie/>"
              "<dtautorizacao/><dtemissao/><dtcancelamento/><docdestinatario/><nomedestinatario/><cnpj/><nnf>0</nnf>"
              "<codnf>0</codnf><xmldestinatario/><eventos>0</eventos><email/></item>");
}

TEST_F(OutrosRespostas, TrackingRepliesIntoTheDeclaredTypes)
{
    // GravarLog answers nothing.
    respondeRavex("GravarLog", "");
    const CallResult log = ravex()->Chama("GravarLog", {u"l", u"s", u"texto", u"arquivo.txt"});
    // An operation without a result must yield neither an object nor the specified flag, so a
    // caller can tell it from a result that came empty.
    EXPECT_FALSE(log.result.object);
    EXPECT_FALSE(log.result.specified);
    // Both factories have the same signature, so one loop covers them. Here the wrapper comes
    // prefixed and self-closed, another form than the SOAP port's reply above.
    for (auto porta : {&GetSiviraFullWebServiceHttpGet, &GetSiviraFullWebServiceHttpPost}) {
        responde("<NS1:GravarLogResponse xmlns:NS1=\"" + kRavexUrl.toUtf8() + "\"/>");
        EXPECT_FALSE(porta(endereco(), &rio)->Chama("GravarLog", {u"l", u"s", u"texto", u"arquivo.txt"}).result.specified);
    }

    // A booking line's member named with the 6 after the 4.
    respondeRavex("sgrRetornaReservasCliente",
                  "<sgrRetornaReservasClienteResult><sgrRetornaReservasCliente><Table><Table1>"
                  "<NRCONTROLEPROGRAMACAO4>N4</NRCONTROLEPROGRAMACAO4><NRCONTROLEPROGRAMACAO6>N6</NRCONTROLEPROGRAMACAO6>"
                  "<DTINCL>2024-05-06T07:08:09</DTINCL></Table1></Table></sgrRetornaReservasCliente>"
                  "</sgrRetornaReservasClienteResult>");
    // Fixed in UTC so that the text expected in the request, 2024-05-01T00:00:00.000Z, is the same
    // whatever the time zone of the machine that runs the test.
    const QDateTime de(QDate(2024, 5, 1), QTime(0, 0), Qt::UTC), ate(QDate(2024, 5, 31), QTime(0, 0), Qt::UTC);
    const CallResult reservas = ravex()->Chama("sgrRetornaReservasCliente", {u"l", u"s", u"123", 4, de, ate});
    EXPECT_TRUE(
        responder.requests.last().body.contains("<IdUnidade>4</IdUnidade><dtInicial>2024-05-01T00:00:00.000Z</dtInicial>"));
    ASSERT_TRUE(reservas.result.object);
    // The type's name carries a final 2 that the element in the reply does not have: the element
    // is matched by its own name and the object made has the declared type.
    EXPECT_EQ(reservas.result.object->Type().name, "sgrRetornaReservasClienteResult2");
    // Each Table1 element becomes one entry of the member Table. The reference points into the
    // tree owned by reservas, which has to stay alive while linhas is used.
    const auto& linhas = reservas.result.object->GetObject(u"sgrRetornaReservasCliente")->Items(u"Table");
    ASSERT_EQ(linhas.size(), 1u);
    // The two similar members were given different values, N4 and N6, so reading one in place of
    // the other would fail here.
    EXPECT_EQ(linhas[0].object->GetString(u"NRCONTROLEPROGRAMACAO6"), "N6");
    EXPECT_EQ(linhas[0].object->GetDateTime(u"DTINCL")->AsDateTime().date(), QDate(2024, 5, 6));

    // A return's amount named "Devolida".
    respondeRavex("RetornarViagemDevolucao",
                  "<RetornarViagemDevolucaoResult><RetornoDevolucao><NumeroViagem>88</NumeroViagem><ItensDevolvidos>"
                  "<ItemDevolucao><Codigo>P1</Codigo><CubagemDevolida>1.250</CubagemDevolida></ItemDevolucao>"
                  "</ItensDevolvidos></RetornoDevolucao></RetornarViagemDevolucaoResult>");
    CallResult devolucoes = ravex()->Chama("RetornarViagemDevolucao", {u"l", u"s", u"123", true, false, 24});
    EXPECT_TRUE(responder.requests.last().body.contains("<viagemFechadas>true</viagemFechadas>"));
    // Taken as the base type, with the members read by name, so the test needs no class of its own
    // for the returned record.
    const auto lista = TakeObjects<TRemotable>(devolucoes.result);
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0]->GetString(u"NumeroViagem"), "88");
    // Compared as text to show that the decimal keeps its digits: 1.250 must not come back as
    // 1.25, as it would through a floating-point number.
    EXPECT_EQ(lista[0]->Items(u"ItensDevolvidos")[0].object->GetDecimal(u"CubagemDevolida")->AsString(), "1.250");

    // A route's coordinates go with the member spelled "Orderm".
    auto roteiro = NovoRavex(u"RoteiroViagem");
    // The vector is made with its one entry and filled in place, then moved into the route. After
    // SetItems the route holds the entry and coordenadas must not be used again.
    std::vector<SoapValue> coordenadas(1);
    coordenadas[0].object = NovoRavex(u"CoordenadaRoteiro");
    coordenadas[0].object->Set(u"Latitude", std::make_unique<TXSDecimal>("-27.1"));
    coordenadas[0].object->Set(u"Orderm", 3);
    coordenadas[0].specified = true;
    roteiro->SetItems(u"Coordenadas", std::move(coordenadas));
    respondeRavex("ImportarRoteiroViagem", "<ImportarRoteiroViagemResult><Id>1</Id></ImportarRoteiroViagemResult>");
    ravex()->Chama("ImportarRoteiroViagem", {u"l", u"s", *roteiro});
    // Longitude was never set and is written as nil instead of being left out, while Latitude
    // keeps the text it was made from.
    EXPECT_TRUE(responder.requests.last().body.contains(
        "<Roteiro><Coordenadas><CoordenadaRoteiro><Latitude>-27.1</Latitude><Longitude xsi:nil=\"true\"/>"
        "<Orderm>3</Orderm></CoordenadaRoteiro></Coordenadas></Roteiro>"));
}

TEST_F(OutrosRespostas, TheSchemaOfADatasetOutlivesItsWrapper)
{
    // The fragment declares its own namespaces, the empty default included, so it means the same
    // inside the reply and on its own. That lets the test compare it byte for byte after reading
    // and again after writing.
    const QByteArray schema =
        "<xs:schema id=\"NewDataSet\" xmlns=\"\" xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">"
        "<xs:element name=\"Tabela\"><xs:complexType/></xs:element></xs:schema>";
    respondeRavex("sgrAdicionarProgramacao",
                  "<sgrAdicionarProgramacaoResult><ReturnID>0</ReturnID><ReturnDescription>ok</ReturnDescription>"
                  "<ReturnDataset>" +
                      schema + "</ReturnDataset></sgrAdicionarProgramacaoResult>");
    auto programacao = NovoRavex(u"programacao");
    programacao->Set(u"nrProgramacao", QStringLiteral("P-1"));
    // Declared outside the block below so that it outlives the call's result, whose destruction is
    // the point of the test.
    std::shared_ptr<const QByteArray> guardado;
    {
        CallResult r = ravex()->Chama("sgrAdicionarProgramacao", {u"l", u"s", u"123", 4, *programacao});
        ASSERT_TRUE(r.result.object);
        // A borrowed pointer: the dataset belongs to the tree in r and is gone at the end of this
        // block.
        TRemotable* dataset = r.result.object->GetObject(u"ReturnDataset");
        ASSERT_TRUE(dataset);
        guardado = dataset->GetMarkup(u"schema");
        ASSERT_TRUE(guardado);
        // Two owners, the dataset and guardado, which shows that GetMarkup shares the document
        // instead of handing out a copy.
        EXPECT_EQ(guardado.use_count(), 2);
    }
    EXPECT_EQ(guardado.use_count(), 1);  // the wrapper is gone, the document lives on
    EXPECT_EQ(*guardado, schema);
    EXPECT_TRUE(responder.requests.last().body.contains(
        "<programacao><nrProgramacao>P-1</nrProgramacao><vlPeso xsi:nil=\"true\"/><dtPrevIniCarreg xsi:nil=\"true\"/>"
        "<dtPrevFimCarreg xsi:nil=\"true\"/><dtConfirmacao xsi:nil=\"true\"/></programacao>"));

    // Held by a second dataset, it is written back as it came; one never set writes nothing.
    auto outro = NovoRavex(u"ReturnDataset2");
    SoapValue v;
    v.object = std::move(outro);
    v.specified = true;
    const XsType tipo = TipoRavex(u"ReturnDataset2");
    // With no schema set the element is written empty. It is not marked nil, because the object
    // itself is there and specified.
    EXPECT_EQ(WriteValue("ReturnDataset", kRavexUrl, tipo, v),
              "<ReturnDataset xmlns=\"" + kRavexUrl.toUtf8() + "\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"/>");
    v.object->Set(u"schema", guardado);
    EXPECT_EQ(WriteValue("ReturnDataset", kRavexUrl, tipo, v), "<ReturnDataset xmlns=\"" + kRavexUrl.toUtf8() +
                                                                   "\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">" +
                                                                   schema + "</ReturnDataset>");
    // Setting the schema shared the same document once more: the owners are now guardado and the
    // second dataset.
    EXPECT_EQ(guardado.use_count(), 2);
}

// Builds a trip of two deliveries with two notes each and one item a note, four items in all, then
// adds a null delivery. Every level is finished before it is moved into its parent, because a
// moved-from vector or object can no longer be filled.
TEST_F(OutrosRespostas, ATripTreeIsFreedWholeAndAReplacedMemberWithIt)
{
    auto viagem = NovoRavex(u"Viagem");
    std::vector<SoapValue> entregas;
    for (int e = 0; e < 2; ++e) {
        SoapValue entrega;
        entrega.object = NovoRavex(u"Entrega");
        entrega.specified = true;
        std::vector<SoapValue> notas;
        for (int n = 0; n < 2; ++n) {
            SoapValue nota;
            nota.object = NovoRavex(u"NotaFiscal");
            nota.specified = true;
            std::vector<SoapValue> itens(1);
            itens[0].object = NovoRavex(u"Item");
            itens[0].object->Set(u"Quantidade", std::make_unique<TXSDecimal>("2"));
            itens[0].specified = true;
            nota.object->SetItems(u"Itens", std::move(itens));
            notas.push_back(std::move(nota));
        }
        entrega.object->SetItems(u"NotasFiscais", std::move(notas));
        entregas.push_back(std::move(entrega));
    }
    entregas.emplace_back();  // a null entry
    viagem->SetItems(u"Entregas", std::move(entregas));
    viagem->Set(u"Peso", std::make_unique<TXSDecimal>("10.5"));
    viagem->Set(u"Peso", std::make_unique<TXSDecimal>("11"));  // frees the first
    viagem->Set(u"InicioPreFrio", std::make_unique<TXSDateTime>(QDateTime(QDate(2024, 5, 6), QTime(1, 0), Qt::UTC)));
    SoapValue v;
    v.object = std::move(viagem);
    v.specified = true;
    const QByteArray xml = WriteValue("Viagem", kRavexUrl, TipoRavex(u"Viagem"), v);
    EXPECT_TRUE(xml.contains("<Peso>11</Peso>"));
    // Sequencia was never set and is written as 0, unlike the unset decimals in the tests above,
    // which are written as nil.
    EXPECT_TRUE(xml.contains("<Itens><Item><Sequencia>0</Sequencia><Quantidade>2</Quantidade>"));
    // The null entry keeps its place at the end of the list as a nil element; dropping it would
    // change the number of deliveries sent.
    EXPECT_TRUE(xml.contains("</Entrega><Entrega xsi:nil=\"true\"/></Entregas>"));
    // The leak checker of the sanitizer run sees whatever this leaves behind.
    v.object.reset();
}

namespace {

// One bad reply and the text its error must contain. The documento flag picks which service makes
// the call, so corpo has to be written for that service's style, and status stays 200 unless the
// case says otherwise.
struct Hostil {
    const char* nome;
    bool documento;    // getRotas, else ISDM's AS_GetProviderNames
    QByteArray corpo;  // inside the envelope's body
    const char* motivo;
    int status = 200;
};

}  // namespace

TEST_F(OutrosRespostas, HostileRepliesAreClearErrors)
{
    // Just the opening tag, so each case can finish it in its own way. The malformed case adds
    // another open tag and closes neither, which makes the envelope's own end tag a mismatch.
    const QByteArray rotas = "<getRotasResponse xmlns=\"http://servicos.teste/\">";
    const QByteArray provedor = "<NS1:AS_GetProviderNamesResponse xmlns:NS1=\"urn:U_SDM-ISDM\">";
    // In the cycle, return points to #1, element 1 points to #2 and element 2 back to #1, so
    // following references must stop with an error instead of looping. The self-holding array
    // reaches the same state through its item. In the fault case the text repeats the key passed
    // to getRotas, and the message must show asterisks in its place.
    const Hostil casos[] = {
        {"malformed", true, rotas + "<getRotasResult>", "XML inválido"},
        {"another operation's wrapper", true, "<getRotasPerResponse xmlns=\"http://servicos.teste/\"/>", "outra operação"},
        {"wrapper in another namespace", true, "<getRotasResponse xmlns=\"urn:outro\"><getRotasResult/></getRotasResponse>",
         "resposta getRotasResponse em outro namespace: esperado \"http://servicos.teste/\", recebido \"urn:outro\""},
        {"no result", true, rotas + "</getRotasResponse>", "sem o resultado getRotasResult"},
        {"fault naming the key", true,
         "<soap:Fault><faultcode>soap:Server</faultcode><faultstring>chave-secreta-9 recusada</faultstring></soap:Fault>",
         "falha \"*** recusada\"", 500},
        {"rpc: a reference without target", false, provedor + "<return href=\"#9\"/></NS1:AS_GetProviderNamesResponse>",
         "referência #9 sem destino"},
        {"rpc: a cycle of references", false,
         provedor + "<return href=\"#1\"/></NS1:AS_GetProviderNamesResponse><a id=\"1\" href=\"#2\"/><b id=\"2\" href=\"#1\"/>",
         "circular"},
        {"rpc: an array holding itself", false,
         provedor + "<return href=\"#1\"/></NS1:AS_GetProviderNamesResponse><a id=\"1\" xsi:type=\"enc:Array\">"
                    "<item href=\"#1\"/></a>",
         "circular"},
        {"rpc: an item's reference without target", false,
         provedor + "<return xsi:type=\"enc:Array\"><item href=\"#7\"/></return></NS1:AS_GetProviderNamesResponse>",
         "referência #7 sem destino"},
    };
    for (const Hostil& h : casos) {
        SCOPED_TRACE(h.nome);
        responde(h.corpo, h.status);
        try {
            if (h.documento)
                GetVisiLog_Rotas_PRO_WSSoap(endereco(), &rio)->Chama("getRotas", {u"chave-secreta-9", u"L", u"", u"", u""});
            else
                GetISDM(endereco(), &rio)->Chama("AS_GetProviderNames", {});
            // Reached when the call returns normally. It records the failure without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << "returned";
        } catch (const ESoapError& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(h.motivo))) << e.Message().toStdString();
            // Checked for every case, not just the fault that repeats the key, since any message
            // could quote an argument of the call.
            EXPECT_FALSE(e.Message().contains("chave-secreta-9")) << e.Message().toStdString();
        }
    }
}

TEST_F(OutrosRespostas, CallsCheckedBeforeSending)
{
    auto porta = ravex();
    auto pessoa = NovoRavex(u"Pessoa");
    // Each case gives an operation, its arguments and part of the expected message. Values are not
    // converted between kinds: the text 4 is refused where IdUnidade takes a number, and the text
    // 2024-05-01 where dtInicial takes a date and time. A record is refused for a text parameter,
    // and so is text, even XML, for a record.
    const std::vector<std::tuple<const char*, std::vector<Argumento>, const char*>> casos{
        {"Autenticar", {u"l"}, "SiviraFullWebServiceSoap.Autenticar recebe 2 argumentos; 1 dados"},
        {"Autenticar", {u"l", u"s", u"x"}, "recebe 2 argumentos; 3 dados"},
        {"ImportarViagem", {u"l", u"s", *pessoa}, "parâmetro Viagem: espera um registro Viagem, não Pessoa"},
        {"ImportarViagem", {u"l", u"s", u"<Viagem/>"}, "parâmetro Viagem: espera um registro Viagem"},
        {"sgrCancelaProgramacao", {u"l", u"s", u"1", u"4", u"c", u"m", u"d", u"e"}, "parâmetro IdUnidade: valor de outro tipo"},
        {"sgrRetornaReservasCliente",
         {u"l", u"s", u"1", 4, u"2024-05-01", QVariant()},
         "parâmetro dtInicial: espera data e hora"},
        {"Autenticar", {u"l", *pessoa}, "parâmetro Senha: não recebe registro"},
        {"Desconhecida", {}, "Desconhecida não existe"},
    };
    for (const auto& [operacao, args, motivo] : casos) {
        SCOPED_TRACE(operacao);
        try {
            porta->Chama(operacao, args);
            ADD_FAILURE() << "sent";
        } catch (const ESoapError& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(motivo))) << e.Message().toStdString();
        }
    }
    // The messages alone would not prove when the check ran. An empty request list shows that
    // every call above was refused before anything was sent.
    EXPECT_TRUE(responder.requests.isEmpty());
    // The HTTP ports take every parameter as text.
    EXPECT_THROW(GetSiviraFullWebServiceHttpGet(endereco(), &rio)->Chama("CancelarViagem", {u"l", u"s", 7, u"i", u"c", u"a"}),
                 ESoapError);
    // No operation is called here: an empty address is refused as soon as the service is asked
    // for.
    EXPECT_THROW(GetSiviraFullWebServiceSoap({}, &rio), ESoapError);
}

TEST_F(OutrosRespostas, CredentialsOnlyOverHttpsOrToThisMachine)
{
    const std::vector<Argumento> credenciais{u"ana", u"senha-forte"};
    // Each address breaks the rule in its own way: plain http to a named host, a scheme other than
    // http or https even though the host is this machine, and plain http to a private network
    // address, which is still another machine.
    for (const char* endereco : {"http://rastreio.exemplo/ws", "ftp://127.0.0.1/ws", "http://10.0.0.1:8080/ws"}) {
        SCOPED_TRACE(endereco);
        try {
            GetSiviraFullWebServiceHttpGet(QString::fromLatin1(endereco), &rio)->Chama("Autenticar", credenciais);
            ADD_FAILURE() << "sent";
        } catch (const ESoapError& e) {
            // Compared whole, so the message can hold neither the address nor the credentials.
            EXPECT_EQ(e.Message(), "O serviço SiviraFullWebServiceHttpGet exige https para enviar credenciais.");
        }
    }
    try {
        GetATMWebSvrPortType("http://seguradora.exemplo/atm", &rio)->Chama("listaErros", {u"u", u"s", u"c"});
        ADD_FAILURE() << "sent";
    } catch (const ESoapError& e) {
        EXPECT_EQ(e.Message(), "O serviço ATMWebSvrPortType exige https para enviar credenciais.");
    }
    EXPECT_TRUE(responder.requests.isEmpty());

    // This machine by name or number.
    for (const QString& local : {responder.BaseUrl(), "http://localhost:" + QString::number(responder.Port())}) {
        // Queued once a turn, because each of the two addresses makes one call and needs its own
        // reply.
        respondeRavex("Autenticar", "<AutenticarResult><Id>1</Id></AutenticarResult>");
        EXPECT_EQ(GetSiviraFullWebServiceSoap(local + "/ws", &rio)->Chama("Autenticar", credenciais).result.object->GetInt(u"Id"),
                  1);
    }
    // The credentials remain listed after the call has returned, and the user name counts as a
    // secret just as the password does.
    EXPECT_TRUE(rio.CallSecrets.contains("senha-forte"));
    EXPECT_TRUE(rio.CallSecrets.contains("ana"));
}

// The proxy's secret lists hold the current call's credentials only, however many calls and
// credentials came before; the invoker's own secrets stay.
TEST_F(OutrosRespostas, SecretsOfTheCurrentCallOnly)
{
    const auto porta = ravex();
    rio.Secrets << QStringLiteral("segredo-do-chamador");
    // Copied after the caller's own secret was added, so the later comparison shows both that it
    // stayed and that no call added to this list.
    const QStringList antes = rio.Secrets;
    for (int i = 0; i < 300; ++i) {
        respondeRavex("Autenticar", "<AutenticarResult><Id>1</Id></AutenticarResult>");
        const QString senha = QStringLiteral("senha-%1").arg(i);
        ASSERT_EQ(porta->Chama("Autenticar", {u"ana", senha}).result.object->GetInt(u"Id"), 1);
    }
    EXPECT_EQ(rio.Secrets, antes);
    // The loop ends at i = 299, so the last password is senha-299. The 299 earlier ones are gone
    // and ana appears once, though it was sent in every call.
    EXPECT_EQ(rio.CallSecrets, QStringList({"ana", "senha-299"}));
    // A fault that echoes the call's password: hidden.
    responder.Enqueue(ScriptedReply::Xml(
        "<?xml version=\"1.0\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
        "<soap:Fault><faultcode>soap:Server</faultcode><faultstring>senha-300 recusada</faultstring></soap:Fault>"
        "</soap:Body></soap:Envelope>",
        500));
    try {
        porta->Chama("Autenticar", {u"rui", u"senha-300"});
        ADD_FAILURE() << "returned";
    } catch (const ESoapFault& e) {
        // The password is new in this very call, so it must be registered before the reply is read
        // for the fault's text to come out masked.
        EXPECT_EQ(e.FaultString, "*** recusada");
    }
    // A call that ends in a fault replaces the list too: ana and senha-299 are no longer there.
    EXPECT_EQ(rio.CallSecrets, QStringList({"rui", "senha-300"}));
}
