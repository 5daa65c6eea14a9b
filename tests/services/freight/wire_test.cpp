// The load service's contracts on the wire, through the one-value writer and reader: one table of
// written cases and one of read cases, run again under the pt_BR process locale.

#include "fixture.h"

#include "platform/soap/soap_errors.h"
#include "services/freight/catalogo.h"
#include "services/freight/espacos.h"

#include <QLocale>
#include <QTimeZone>
#include <clocale>
#include <functional>
#include <gtest/gtest.h>

using namespace tavro::soap;
using namespace tavro::services::freight;

namespace {

using Objeto = std::unique_ptr<TRemotable>;

// The pair of name and N picks the contract: names such as Pedido, Empresa and CTe exist under
// more than one ns constant, so the name alone would not decide it.
Objeto novo(const char16_t* nome, const char16_t* N)
{
    return NovoContrato(nome, N);
}

// Builds an array value from plain scalars. A default QVariant() stays in the list as a null item
// and keeps its position. Callers take just the items vector out of the result.
SoapValue itens(std::initializer_list<QVariant> vs)
{
    SoapValue v;
    for (const QVariant& x : vs)
        v.items.emplace_back(x);
    return v;
}

// Takes over the objects and wraps each as an array item. The loop runs over non-const references
// because a unique_ptr can only be moved out, and the finished item is moved too since it now owns
// that pointer.
SoapValue objetos(std::vector<Objeto> os)
{
    SoapValue v;
    for (Objeto& o : os) {
        SoapValue i;
        i.object = std::move(o);
        v.items.push_back(std::move(i));
    }
    return v;
}

// Serialises one object as a root element and consumes it: the object dies with v on return, so a
// caller cannot use its pointer afterwards. N serves twice, for the namespace URI of the root
// element and for looking up the type that drives the writer.
QString escreve(Objeto o, const char16_t* N)
{
    // The name has to be taken before the move below, which leaves o empty.
    const QString nome = o->Type().name;
    SoapValue v;
    v.object = std::move(o);
    return QString::fromUtf8(WriteValue(nome, Espacos().Uri(QString::fromUtf16(N)), TipoFrete(nome, N), v));
}

// Parses xml as the contract named by nome and N. The operation and host in the CallContext are
// what a reader error quotes, as EnumerationsOutsideTheListAreRefused expects in its message. The
// object is moved out of the local value, so the caller owns it.
Objeto le(const char16_t* nome, const char16_t* N, const QString& xml)
{
    SoapValue v = ReadValue(xml.toUtf8(), TipoFrete(nome, N), {}, CallContext{"BuscarCarga", "fretes.exemplo", {}});
    return std::move(v.object);
}

// Sets a single member, so the expected texts that embed a person contain CPFCNPJ and nothing
// else.
Objeto pessoa(const QString& cpf)
{
    Objeto p = novo(u"Pessoa", nsEmbPessoas);
    p->Set(u"CPFCNPJ", cpf);
    return p;
}

// The vector is filled with push_back because a braced list would copy its elements, and
// unique_ptr cannot be copied.
std::vector<Objeto> pessoas()
{
    std::vector<Objeto> v;
    v.push_back(pessoa(QStringLiteral("1")));
    return v;
}

// One written case: escreve builds the object and returns its XML, which escritas compares with
// the expanded esperado as a whole string. Member order, namespace declarations and the form of
// empty elements therefore all count.
struct Escrita {
    const char* caso;
    // A callable rather than a ready text, so no contract is built while the table is initialised,
    // which happens before SetUpTestSuite has run. It also lets the table run more than once, as
    // every call builds new objects for escreve to consume.
    std::function<QString()> escreve;
    const char* esperado;  // marks of fixture.h
};

// Several cases set members in a different order from the one expected, because the output follows
// the contract and not the order of the Set calls. A new case must list its members in contract
// order.
const Escrita kEscritas[] = {
    {"a new object sends no member", [] { return escreve(novo(u"CargaIntegracao", nsWSCarga), nsWSCarga); },
     R"(<CargaIntegracao xmlns="@Dominio.ObjetosDeValor.WebService.Carga" xmlns:xsi="~"/>)"},
    {"a new booking sends its eight members: texts empty, ints 0, records nil",
     [] { return escreve(novo(u"Booking", nsWSCarga), nsWSCarga); },
     R"(<Booking xmlns="@Dominio.ObjetosDeValor.WebService.Carga" xmlns:xsi="~"><ProtocolReferenceIntegration/>)"
     R"(<ClientReference/><Reference/><ModeOfTransport>0</ModeOfTransport><TypeOfTransport>0</TypeOfTransport>)"
     R"(<Status xsi:nil="true"/><Portage xsi:nil="true"/><Container xsi:nil="true"/></Booking>)"},
    {"a booking status with only its sea record; an unset dateTime goes nil",
     [] {
         // Just the sea record is set here, yet ShipmentStatus is expected as 0 and StatusAir as
         // nil. This contract writes members that were not set, whereas CargaIntegracao leaves
         // them out.
         auto s = novo(u"BookingStatus", nsWSCarga);
         s->Set(u"StatusMaritme", novo(u"BookingStatusMaritme", nsWSCarga));
         return escreve(std::move(s), nsWSCarga);
     },
     R"(<BookingStatus xmlns="@Dominio.ObjetosDeValor.WebService.Carga" xmlns:xsi="~"><ShipmentStatus>0</ShipmentStatus>)"
     R"(<StatusMaritme><StatusCode/><StatusDateTime xsi:nil="true"/><UTCTimeDifference/><StatusLocation/>)"
     R"(<StatusRemarks/></StatusMaritme><StatusAir xsi:nil="true"/></BookingStatus>)"},
    {"only NumeroCarga set",
     [] {
         auto c = novo(u"CargaIntegracao", nsWSCarga);
         c->Set(u"NumeroCarga", QStringLiteral("4711"));
         return escreve(std::move(c), nsWSCarga);
     },
     R"(<CargaIntegracao xmlns="@Dominio.ObjetosDeValor.WebService.Carga" xmlns:xsi="~"><NumeroCarga>4711</NumeroCarga></CargaIntegracao>)"},
    {"0, empty text and false set are written, the unset member is absent",
     [] {
         // The calls run Status, Mensagem, CodigoMensagem and the output runs the other way round.
         // Having been set is what puts a member on the wire, not its value: false, a null QString
         // and 0 all appear, the null text as an empty element.
         auto r = novo(u"RetornoBooking", nsWSCarga);
         r->Set(u"Status", false);
         r->Set(u"Mensagem", QString());
         r->Set(u"CodigoMensagem", 0);
         return escreve(std::move(r), nsWSCarga);
     },
     R"(<RetornoBooking xmlns="@Dominio.ObjetosDeValor.WebService.Carga" xmlns:xsi="~"><CodigoMensagem>0</CodigoMensagem>)"
     R"(<Mensagem/><Status>false</Status></RetornoBooking>)"},
    {"protocols above 2^31",
     [] {
         auto c = novo(u"CargaIntegracao", nsWSCarga);
         // 4294967297 is 2^32 + 1, so a path that narrowed it to 32 bits would write 1.
         c->Set(u"ProtocoloCotacao", qint64(4294967297));
         auto d = novo(u"Documentacao", nsEmbDocumentos);
         // 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold. Passing
         // through a double would write 9007199254740992.
         d->Set(u"Protocolo", qint64(9007199254740993));
         return escreve(std::move(c), nsWSCarga) + escreve(std::move(d), nsEmbDocumentos);
     },
     R"(<CargaIntegracao xmlns="@Dominio.ObjetosDeValor.WebService.Carga" xmlns:xsi="~"><ProtocoloCotacao>4294967297)"
     R"(</ProtocoloCotacao></CargaIntegracao><Documentacao xmlns="@Dominio.ObjetosDeValor.Embarcador.Documentos" )"
     R"(xmlns:xsi="~"><Protocolo>9007199254740993</Protocolo></Documentacao>)"},
    {"ExecaoCab of the load beside ExecaoCap of the order",
     [] {
         // The two member names differ in their last letter, Cab on the load and Cap on the order.
         // Both are wire names matched exactly, so making them alike would break one of the
         // contracts.
         auto c = novo(u"CargaIntegracao", nsWSCarga);
         c->Set(u"ExecaoCab", true);
         auto p = novo(u"Pedido", nsWSCarga);
         p->Set(u"ExecaoCap", false);
         return escreve(std::move(c), nsWSCarga) + escreve(std::move(p), nsWSCarga);
     },
     R"(<CargaIntegracao xmlns="@Dominio.ObjetosDeValor.WebService.Carga" xmlns:xsi="~"><ExecaoCab>true</ExecaoCab>)"
     R"(</CargaIntegracao><Pedido xmlns="@Dominio.ObjetosDeValor.WebService.Carga" xmlns:xsi="~"><ExecaoCap>false)"
     R"(</ExecaoCap></Pedido>)"},
    {"array items DiaSemana, int and anyType in their arrays' namespaces",
     [] {
         auto c = novo(u"CargaIntegracao", nsWSCarga);
         c->SetItems(u"DiasRestricaoEntrega", std::move(itens({QStringLiteral("Segunda"), QStringLiteral("Sabado")}).items));
         auto t = novo(u"CTe", nsWSCTe);
         // 2147483647 is 2^31 - 1, the largest value an int item can carry.
         t->SetItems(u"ProtocolosDePedidos", std::move(itens({7, 2147483647}).items));
         auto k = novo(u"Cliente", nsObjetosDeValor);
         // One array mixes a text, a number and a null. The null is written as a nil anyType
         // element instead of being dropped, so the positions of the other items hold.
         k->SetItems(u"Cidades", std::move(itens({QStringLiteral("Chapecó"), 4204202, QVariant()}).items));
         return escreve(std::move(c), nsWSCarga) + escreve(std::move(t), nsWSCTe) + escreve(std::move(k), nsObjetosDeValor);
     },
     R"(<CargaIntegracao xmlns="@Dominio.ObjetosDeValor.WebService.Carga" xmlns:xsi="~"><DiasRestricaoEntrega>)"
     R"(<DiaSemana xmlns="@Dominio.ObjetosDeValor.Embarcador.Enumeradores">Segunda</DiaSemana>)"
     R"(<DiaSemana xmlns="@Dominio.ObjetosDeValor.Embarcador.Enumeradores">Sabado</DiaSemana></DiasRestricaoEntrega>)"
     R"(</CargaIntegracao><CTe xmlns="@Dominio.ObjetosDeValor.WebService.CTe" xmlns:xsi="~"><ProtocolosDePedidos>)"
     R"(<int xmlns="#">7</int><int xmlns="#">2147483647</int></ProtocolosDePedidos></CTe>)"
     R"(<Cliente xmlns="@Dominio.ObjetosDeValor" xmlns:xsi="~"><Cidades><anyType xmlns="#">Chapecó</anyType>)"
     R"(<anyType xmlns="#">4204202</anyType><anyType xmlns="#" xsi:nil="true"/></Cidades></Cliente>)"},
    {"Remetente before protocoloIntegracaoCarga",
     [] {
         // The number is set first but expected last: members sort by code point, and R (0x52)
         // comes before p (0x70). The person's CPFCNPJ carries its own xmlns because its type
         // belongs to another namespace than the Remetente element around it.
         auto p = novo(u"Protocolos", nsWSCarga);
         p->Set(u"protocoloIntegracaoCarga", 31);
         p->Set(u"Remetente", pessoa("12345678000190"));
         return escreve(std::move(p), nsWSCarga);
     },
     R"(<Protocolos xmlns="@Dominio.ObjetosDeValor.WebService.Carga" xmlns:xsi="~"><Remetente><CPFCNPJ )"
     R"(xmlns="@Dominio.ObjetosDeValor.Embarcador.Pessoas">12345678000190</CPFCNPJ></Remetente>)"
     R"(<protocoloIntegracaoCarga>31</protocoloIntegracaoCarga></Protocolos>)"},
    {"CFOP, CTeAnulacao, Chave in code-point order",
     [] {
         // Set in reverse of the expected order. By code point the second letters decide: F
         // (0x46), T (0x54), h (0x68), giving CFOP, CTeAnulacao, Chave. An order that ignored case
         // would put Chave in the middle.
         auto t = novo(u"CTe", nsEmbCTe);
         t->Set(u"Chave", QStringLiteral("4124"));
         auto a = novo(u"CTeAnulacao", nsEmbCTe);
         // A fixed offset of -3 hours in seconds makes the expected -03:00 independent of the time
         // zone of the machine. The writer adds milliseconds even when they are zero.
         a->Set(u"DataAnulacao", std::make_unique<TXSDateTime>(QDateTime(QDate(2026, 3, 1), QTime(8, 30), QTimeZone(-3 * 3600))));
         t->Set(u"CTeAnulacao", std::move(a));
         t->Set(u"CFOP", 5352);
         return escreve(std::move(t), nsEmbCTe);
     },
     R"(<CTe xmlns="@Dominio.ObjetosDeValor.Embarcador.CTe" xmlns:xsi="~"><CFOP>5352</CFOP><CTeAnulacao><DataAnulacao>)"
     R"(2026-03-01T08:30:00.000-03:00</DataAnulacao></CTeAnulacao><Chave>4124</Chave></CTe>)"},
    {"a vehicle with two trailers",
     [] {
         auto v = novo(u"Veiculo", nsEmbFrota);
         v->Set(u"Placa", QStringLiteral("ABC1D23"));
         std::vector<Objeto> reboques;
         for (const char* placa : {"REB0001", "REB0002"}) {
             reboques.push_back(novo(u"Veiculo", nsEmbFrota));
             reboques.back()->Set(u"Placa", QString::fromLatin1(placa));
             // The size is read after the push_back, so the trailers are numbered from 1: REB0001
             // gets 1 and REB0002 gets 2.
             reboques.back()->Set(u"OrdemReboque", int(reboques.size()));
         }
         v->SetItems(u"Reboques", std::move(objetos(std::move(reboques)).items));
         return escreve(std::move(v), nsEmbFrota);
     },
     R"(<Veiculo xmlns="@Dominio.ObjetosDeValor.Embarcador.Frota" xmlns:xsi="~"><Placa>ABC1D23</Placa><Reboques>)"
     R"(<Veiculo><OrdemReboque>1</OrdemReboque><Placa>REB0001</Placa></Veiculo><Veiculo><OrdemReboque>2</OrdemReboque>)"
     R"(<Placa>REB0002</Placa></Veiculo></Reboques></Veiculo>)"},
    {"a chain of borders ending in no object",
     [] {
         // The inner border is completed first because it is moved into the outer one, after which
         // b is empty.
         auto b = novo(u"Fronteira", nsEmbLogistica);
         b->Set(u"Descricao", QStringLiteral("Paso de los Libres"));
         // Setting an empty pointer is different from not setting the member: it counts as set and
         // is written as a nil element, which ends the chain.
         b->Set(u"FronteiraOutroLado", Objeto());
         auto a = novo(u"Fronteira", nsEmbLogistica);
         a->Set(u"Descricao", QStringLiteral("Uruguaiana"));
         a->Set(u"FronteiraOutroLado", std::move(b));
         return escreve(std::move(a), nsEmbLogistica);
     },
     R"(<Fronteira xmlns="@Dominio.ObjetosDeValor.Embarcador.Logistica" xmlns:xsi="~"><Descricao>Uruguaiana</Descricao>)"
     R"(<FronteiraOutroLado><Descricao>Paso de los Libres</Descricao><FronteiraOutroLado xsi:nil="true"/>)"
     R"(</FronteiraOutroLado></Fronteira>)"},
    {"a person, its bank data and their holder; Poupança by name",
     [] {
         // Pessoa holds DadosBancarios, which holds a Pessoa again, so the writer has to follow a
         // type that recurs below itself. Nested elements need no xmlns here since all of these
         // types share one namespace.
         auto d = novo(u"DadosBancarios", nsEmbPessoas);
         d->Set(u"PortadorConta", pessoa("98765432100"));
         d->Set(u"TipoContaBanco", QStringLiteral("Poupança"));
         auto p = pessoa("12345678000190");
         p->Set(u"DadosBancarios", std::move(d));
         return escreve(std::move(p), nsEmbPessoas);
     },
     R"(<Pessoa xmlns="@Dominio.ObjetosDeValor.Embarcador.Pessoas" xmlns:xsi="~"><CPFCNPJ>12345678000190</CPFCNPJ>)"
     R"(<DadosBancarios><PortadorConta><CPFCNPJ>98765432100</CPFCNPJ></PortadorConta><TipoContaBanco>Poupança)"
     R"(</TipoContaBanco></DadosBancarios></Pessoa>)"},
    {"the variants of a freight route: true as 1, null as nil; decimals and doubles with a point",
     [] {
         auto f = novo(u"FreteRota", nsEmbFrete);
         // The decimal is made from text and keeps its scale: 1234.50 goes out with the trailing
         // zero. The double 1234.5 set further down has no such scale to keep.
         f->Set(u"ValorFrete", std::make_unique<TXSDecimal>("1234.50"));
         // rotaSemFrete is a variant, where true goes out as 1. A member declared boolean, such as
         // ExecaoCab above, writes the word true instead.
         f->Set(u"rotaSemFrete", true);
         f->Set(u"situacao", QStringLiteral("FreteValido"));
         f->Set(u"tabelas", QVariant());
         auto s = novo(u"CTeSubstituicao", nsEmbCTe);
         s->Set(u"Emitente", 1234.5);
         return escreve(std::move(f), nsEmbFrete) + escreve(std::move(s), nsEmbCTe);
     },
     R"(<FreteRota xmlns="@Dominio.ObjetosDeValor.Embarcador.Frete" xmlns:xsi="~"><ValorFrete>1234.50</ValorFrete>)"
     R"(<rotaSemFrete>1</rotaSemFrete><situacao>FreteValido</situacao><tabelas xsi:nil="true"/></FreteRota>)"
     R"(<CTeSubstituicao xmlns="@Dominio.ObjetosDeValor.Embarcador.CTe" xmlns:xsi="~"><Emitente>1234.5</Emitente>)"
     R"(</CTeSubstituicao>)"},
};

// One read case: tipo and ns name the contract handed to the reader, and confere checks the object
// that comes out of xml.
struct Leitura {
    const char* caso;
    const char16_t* tipo;
    const char16_t* ns;
    const char* xml;  // marks of fixture.h
    // Returns void, as the ASSERT macros require. A failed ASSERT inside it leaves just this
    // callable, so leituras goes on with the next case.
    std::function<void(const TRemotable&)> confere;
};

// Gives the contract description itself so that a case can compare its address with that of
// Type(). That tells apart contracts of the same name, which a comparison of names could not do.
const ContratoInfo& contrato(const char16_t* nome, const char16_t* N)
{
    return *TipoFrete(nome, N).complex();
}

const Leitura kLeituras[] = {
    {"variants: typed boolean true and 1, nil, markup of one child, a list of two", u"FreteRota", nsEmbFrete,
     R"(<FreteRota xmlns="@Dominio.ObjetosDeValor.Embarcador.Frete" xmlns:xsi="~" xmlns:b="http://www.w3.org/2001/XMLSchema">)"
     R"(<rotaSemFrete xsi:type="b:boolean">true</rotaSemFrete><tabelas xsi:nil="true"/></FreteRota>)",
     [](const TRemotable& f) {
         EXPECT_EQ(f.GetVariant(u"rotaSemFrete"), QVariant(true));
         EXPECT_TRUE(f.Specified(u"tabelas"));
         EXPECT_TRUE(f.GetVariant(u"tabelas").isNull());
         EXPECT_FALSE(f.Specified(u"situacao"));
         EXPECT_EQ(f.GetEnum(u"situacao"), "Todos");
     }},
    {"variants: 1 as true, one child as its markup, two children a list", u"FreteRota", nsEmbFrete,
     R"(<FreteRota xmlns="@Dominio.ObjetosDeValor.Embarcador.Frete" xmlns:xsi="~" xmlns:b="http://www.w3.org/2001/XMLSchema">)"
     R"(<rotaSemFrete xsi:type="b:boolean">1</rotaSemFrete><tabelas> <Tabela Id="7"><Codigo>T&amp;1</Codigo></Tabela> )"
     R"(</tabelas><Tabela>texto</Tabela></FreteRota>)",
     [](const TRemotable& f) {
         EXPECT_EQ(f.GetVariant(u"rotaSemFrete"), QVariant(true));
         // A single child element is kept as its markup: attributes and the escaped &amp; stay as
         // sent, while the blanks around the child are dropped. The Tabela that follows outside
         // tabelas matches no member and is skipped.
         EXPECT_EQ(f.GetVariant(u"tabelas").toString(), QStringLiteral(R"(<Tabela Id="7"><Codigo>T&amp;1</Codigo></Tabela>)"));
     }},
    {"markup of an empty child right after the tag", u"FreteRota", nsEmbFrete,
     R"(<FreteRota xmlns="@Dominio.ObjetosDeValor.Embarcador.Frete"><tabelas><Tabela Id="1"/></tabelas><rotaSemFrete>a&gt;b)"
     R"(</rotaSemFrete></FreteRota>)",
     [](const TRemotable& f) {
         EXPECT_EQ(f.GetVariant(u"tabelas").toString(), QStringLiteral(R"(<Tabela Id="1"/>)"));
         // Plain text is unescaped, a&gt;b becoming a>b, in contrast to child markup, which keeps
         // its escapes.
         EXPECT_EQ(f.GetVariant(u"rotaSemFrete").toString(), QStringLiteral("a>b"));
     }},
    {"a list of two children", u"FreteRota", nsEmbFrete,
     R"(<FreteRota xmlns="@Dominio.ObjetosDeValor.Embarcador.Frete"><tabelas><a>1</a><b>dois</b></tabelas>)"
     R"(<rotaSemFrete>true</rotaSemFrete></FreteRota>)",
     [](const TRemotable& f) {
         // With two children the value becomes a list of their texts, in document order and
         // without the element names. The items stay text, so the first is the string 1 and not a
         // number.
         EXPECT_EQ(f.GetVariant(u"tabelas"), QVariant(QVariantList{QStringLiteral("1"), QStringLiteral("dois")}));
         EXPECT_EQ(f.GetVariant(u"rotaSemFrete"), QVariant(QStringLiteral("true")));  // untyped: text
     }},
    {"enumerations trimmed and case-blind, empty as the first value, Poupança in UTF-8", u"CargaIntegracao", nsWSCarga,
     R"(<CargaIntegracao xmlns="@Dominio.ObjetosDeValor.WebService.Carga"><FormaAverbacaoCTE> provisoria </FormaAverbacaoCTE>)"
     R"(<Remetente><DadosBancarios xmlns="@Dominio.ObjetosDeValor.Embarcador.Pessoas"><TipoContaBanco>Poupança)"
     R"(</TipoContaBanco></DadosBancarios></Remetente><SituacaoCarga/></CargaIntegracao>)",
     [](const TRemotable& c) {
         // The getter returns the spelling of the contract's list, not the one received: "
         // provisoria " with blanks and a small p comes back as Provisoria.
         EXPECT_EQ(c.GetEnum(u"FormaAverbacaoCTE"), "Provisoria");
         // An empty element reads as NaLogistica, the same answer an absent one gives, but it is
         // marked as set.
         EXPECT_EQ(c.GetEnum(u"SituacaoCarga"), "NaLogistica");
         EXPECT_TRUE(c.Specified(u"SituacaoCarga"));
         EXPECT_EQ(c.GetObject(u"Remetente")->GetObject(u"DadosBancarios")->GetEnum(u"TipoContaBanco"), "Poupança");
         EXPECT_FALSE(c.Specified(u"NumeroCarga"));
     }},
    {"the two Empresa types read by the declared member", u"Pedido", nsWSCarga,
     R"(<Pedido xmlns="@Dominio.ObjetosDeValor.WebService.Carga"><EmpresaResponsavel><RazaoSocial xmlns="@Dominio.ObjetosDeValor">)"
     R"(Frigo</RazaoSocial><SenhaCertificado xmlns="@Dominio.ObjetosDeValor">s</SenhaCertificado></EmpresaResponsavel>)"
     R"(<TransportadoraEmitentePedido><RazaoSocial xmlns="@Dominio.ObjetosDeValor.Embarcador.Pessoas">Trans</RazaoSocial>)"
     R"(</TransportadoraEmitentePedido></Pedido>)",
     [](const TRemotable& p) {
         const TRemotable* a = p.GetObject(u"EmpresaResponsavel");
         const TRemotable* b = p.GetObject(u"TransportadoraEmitentePedido");
         // Nothing in the XML names the type Empresa. The reader takes it from the declaration of
         // each member, so the two elements yield two different contracts of that name, told apart
         // by address.
         EXPECT_EQ(&a->Type(), &contrato(u"Empresa", nsObjetosDeValor));
         EXPECT_EQ(&b->Type(), &contrato(u"Empresa", nsEmbPessoas));
         EXPECT_EQ(a->GetString(u"RazaoSocial"), "Frigo");
         EXPECT_EQ(a->GetString(u"SenhaCertificado"), "s");
         EXPECT_EQ(b->GetString(u"RazaoSocial"), "Trans");
     }},
    {"Pedido of the load read as the load's order", u"Carga", nsWSCarga,
     R"(<Carga xmlns="@Dominio.ObjetosDeValor.WebService.Carga"><Pedidos><Pedido><ExecaoCap>true</ExecaoCap></Pedido></Pedidos></Carga>)",
     [](const TRemotable& c) {
         // at() throws on an empty array, so a lost item fails the case instead of dereferencing
         // past the end.
         const TRemotable& p = *c.Items(u"Pedidos").at(0).object;
         EXPECT_EQ(&p.Type(), &contrato(u"Pedido", nsWSCarga));
         EXPECT_TRUE(p.GetBool(u"ExecaoCap"));
     }},
    {"Pedido of the load summary", u"Carga", nsWSCargaResumo,
     R"(<Carga xmlns="@Dominio.ObjetosDeValor.WebService.Carga.Resumo"><Pedidos><Pedido><Protocolo>12</Protocolo></Pedido></Pedidos></Carga>)",
     [](const TRemotable& c) {
         const TRemotable& p = *c.Items(u"Pedidos").at(0).object;
         // Same element names as in the case before, but the root was looked up in the summary
         // namespace, so its array declares another Pedido.
         EXPECT_EQ(&p.Type(), &contrato(u"Pedido", nsWSCargaResumo));
         EXPECT_EQ(p.GetInt(u"Protocolo"), 12);
     }},
    {"Pedido of a pick-up loading", u"Carregamento", nsWSCarregamentoEncaixeRetira,
     R"(<Carregamento xmlns="@Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira"><Pedidos><Pedido><IdLote>5</IdLote>)"
     R"(</Pedido></Pedidos></Carregamento>)",
     [](const TRemotable& c) {
         const TRemotable& p = *c.Items(u"Pedidos").at(0).object;
         EXPECT_EQ(&p.Type(), &contrato(u"Pedido", nsWSCarregamentoEncaixeRetira));
         EXPECT_TRUE(p.Specified(u"IdLote"));
     }},
    {"Pedido of a transport document", u"DocumentoTransporte", nsWSRest,
     R"(<DocumentoTransporte xmlns="@Dominio.ObjetosDeValor.WebService.Rest"><Pedido><Pedido><ProtocoloPedido>9</ProtocoloPedido>)"
     R"(</Pedido></Pedido></DocumentoTransporte>)",
     [](const TRemotable& d) {
         const TRemotable& p = *d.Items(u"Pedido").at(0).object;
         // The item's contract comes from a different namespace constant than the document around
         // it. The declaration of the array decides, not the namespace of the enclosing type.
         EXPECT_EQ(&p.Type(), &contrato(u"Pedido", nsWSRestZivivari));
         EXPECT_TRUE(p.Specified(u"ProtocoloPedido"));
     }},
    {"an anyType item sent nil reads as a null value beside the others", u"Cliente", nsObjetosDeValor,
     R"(<Cliente xmlns="@Dominio.ObjetosDeValor" xmlns:xsi="~"><Cidades><anyType xmlns="#">Chapecó</anyType>)"
     R"(<anyType xmlns="#" xsi:nil="true"/><anyType xmlns="#">7</anyType></Cidades></Cliente>)",
     [](const TRemotable& c) {
         const auto& cidades = c.Items(u"Cidades");
         // Fatal, because the lines below index the array. Three items also prove that the nil one
         // was not dropped.
         ASSERT_EQ(cidades.size(), 3u);
         EXPECT_EQ(cidades[0].scalar, QVariant(QStringLiteral("Chapecó")));
         EXPECT_TRUE(cidades[1].scalar.isNull());
         // Without an xsi:type the item is text, so 7 is expected as a string.
         EXPECT_EQ(cidades[2].scalar, QVariant(QStringLiteral("7")));
     }},
    {"nil dateTime, decimal and record members read as set with no value", u"CTe", nsEmbCTe,
     R"(<CTe xmlns="@Dominio.ObjetosDeValor.Embarcador.CTe" xmlns:xsi="~"><DataCancelamento xsi:nil="true"/>)"
     R"(<ModalAereo><ValorTarifa xsi:nil="true"/></ModalAereo><ModalAquaviario xsi:nil="true"/></CTe>)",
     [](const TRemotable& c) {
         EXPECT_TRUE(c.Specified(u"DataCancelamento"));
         // Nil and absent both give a null pointer from the getter. Specified separates them: true
         // for DataCancelamento and ModalAquaviario, false for the absent ModalDutoviario.
         EXPECT_EQ(c.GetDateTime(u"DataCancelamento"), nullptr);
         ASSERT_TRUE(c.GetObject(u"ModalAereo"));
         EXPECT_TRUE(c.GetObject(u"ModalAereo")->Specified(u"ValorTarifa"));
         EXPECT_EQ(c.GetObject(u"ModalAereo")->GetDecimal(u"ValorTarifa"), nullptr);
         EXPECT_TRUE(c.Specified(u"ModalAquaviario"));
         EXPECT_EQ(c.GetObject(u"ModalAquaviario"), nullptr);  // as for an absent one
         EXPECT_FALSE(c.Specified(u"ModalDutoviario"));
         EXPECT_EQ(c.GetObject(u"ModalDutoviario"), nullptr);
     }},
    {"a differently cased member and item are unknown and skipped", u"CargaIntegracao", nsWSCarga,
     R"(<CargaIntegracao xmlns="@Dominio.ObjetosDeValor.WebService.Carga"><numeroCarga>C-1</numeroCarga><Produtos>)"
     R"(<produto xmlns="@Dominio.ObjetosDeValor.Embarcador.Pedido"><Canal>A</Canal></produto><Produto )"
     R"(xmlns="@Dominio.ObjetosDeValor.Embarcador.Pedido"><canal>B</canal><Canal>C</Canal></Produto></Produtos></CargaIntegracao>)",
     [](const TRemotable& c) {
         // Member names are matched with case, unlike enumeration values, and an unknown element
         // is passed over without an error.
         EXPECT_FALSE(c.Specified(u"NumeroCarga"));
         ASSERT_EQ(c.Items(u"Produtos").size(), 1u);
         // The small-case produto is not counted as an item, and within the accepted one canal is
         // ignored, so the value is C and neither A nor B.
         EXPECT_EQ(c.Items(u"Produtos")[0].object->GetString(u"Canal"), "C");
     }},
    {"variants typed decimal (exact) and long read as numbers", u"FreteRota", nsEmbFrete,
     R"(<FreteRota xmlns="@Dominio.ObjetosDeValor.Embarcador.Frete" xmlns:xsi="~" xmlns:b="http://www.w3.org/2001/XMLSchema">)"
     R"(<rotaSemFrete xsi:type="b:decimal"> 12.50 </rotaSemFrete><tabelas xsi:type="b:long">5000000000</tabelas></FreteRota>)",
     [](const TRemotable& f) {
         EXPECT_EQ(f.GetVariant(u"rotaSemFrete"), TXSDecimal(QStringLiteral("12.50")).AsVariant());
         EXPECT_EQ(f.GetVariant(u"rotaSemFrete").toDouble(), 12.5);
         // 5000000000 is above 2^32, so it would not survive a 32-bit read.
         EXPECT_EQ(f.GetVariant(u"tabelas"), QVariant(qint64(5000000000)));
     }},
    {"variants typed double and int read as numbers", u"FreteRota", nsEmbFrete,
     R"(<FreteRota xmlns="@Dominio.ObjetosDeValor.Embarcador.Frete" xmlns:xsi="~" xmlns:b="http://www.w3.org/2001/XMLSchema">)"
     R"(<rotaSemFrete xsi:type="b:double">-INF</rotaSemFrete><tabelas xsi:type="b:int">7</tabelas></FreteRota>)",
     [](const TRemotable& f) {
         // -INF is the XML Schema spelling of negative infinity.
         EXPECT_EQ(f.GetVariant(u"rotaSemFrete"), QVariant(-qInf()));
         EXPECT_EQ(f.GetVariant(u"tabelas"), QVariant(7));
     }},
    {"the road mode's drivers read as the five-member Motorista", u"ModalRodoviario", nsEmbCTe,
     R"(<ModalRodoviario xmlns="@Dominio.ObjetosDeValor.Embarcador.CTe"><Motoristas><Motorista><Ativo xmlns="@Dominio.ObjetosDeValor">)"
     R"(true</Ativo><Nome xmlns="@Dominio.ObjetosDeValor">Ana</Nome></Motorista><Outro/></Motoristas></ModalRodoviario>)",
     [](const TRemotable& m) {
         // The array also contains an element Outro, which is not the declared item name and must
         // not be counted.
         ASSERT_EQ(m.Items(u"Motoristas").size(), 1u);
         const TRemotable& d = *m.Items(u"Motoristas").at(0).object;
         EXPECT_EQ(&d.Type(), &contrato(u"Motorista", nsObjetosDeValor));
         // The member count pins down which Motorista contract the array refers to, beyond its
         // name.
         EXPECT_EQ(d.Type().members.size(), 5u);
         EXPECT_EQ(d.GetString(u"Nome"), "Ana");
         EXPECT_TRUE(d.GetBool(u"Ativo"));
     }},
};

class FreteNoFio : public ::testing::Test {
protected:
    // Registers once, before the first test of the suite, so that the contracts can be looked up
    // when the tables run.
    static void SetUpTestSuite() { fretetest::RegistraCargas(); }

    static void escritas()
    {
        for (const Escrita& e : kEscritas) {
            SCOPED_TRACE(e.caso);
            EXPECT_EQ(e.escreve(), fretetest::Expande(QString::fromUtf8(e.esperado)));
        }
    }
    // If an object is missing, ASSERT_TRUE returns from this function and the remaining cases do
    // not run. The calling test still continues after the call, which lets UnderThePtBrLocale
    // restore the locale.
    static void leituras()
    {
        for (const Leitura& l : kLeituras) {
            SCOPED_TRACE(l.caso);
            const Objeto o = le(l.tipo, l.ns, fretetest::Expande(QString::fromUtf8(l.xml)));
            ASSERT_TRUE(o);
            l.confere(*o);
        }
    }
};

TEST_F(FreteNoFio, WrittenCases)
{
    escritas();
}

TEST_F(FreteNoFio, ReadCases)
{
    leituras();
}

TEST_F(FreteNoFio, UnderThePtBrLocale)
{
    // Copied into a string because setlocale returns a pointer to storage that a later call may
    // overwrite. The null argument only queries.
    const std::string antes = std::setlocale(LC_ALL, nullptr);
    const QLocale qt;
    // The locale has to be installed on the machine running the test. If it is not, setlocale
    // changes nothing and the test stops here, before there is anything to restore.
    ASSERT_NE(std::setlocale(LC_ALL, "pt_BR.UTF-8"), nullptr);
    // Qt keeps its own default locale apart from the C one, so both are switched. Brazilian
    // Portuguese uses a decimal comma: a conversion that followed either locale would write 1234,5
    // for 1234.5 and fail the tables.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    escritas();
    leituras();
    // Both settings belong to the whole process, so tests that run later would inherit them if
    // they were not put back.
    QLocale::setDefault(qt);
    std::setlocale(LC_ALL, antes.c_str());
}

TEST_F(FreteNoFio, EnumerationsOutsideTheListAreRefused)
{
    // Poupanca lacks the cedilla of the listed Poupança. Matching ignores case and surrounding
    // blanks but not accents, so the value is refused.
    const QString xml = fretetest::Expande(QStringLiteral(
        R"(<DadosBancarios xmlns="@Dominio.ObjetosDeValor.Embarcador.Pessoas"><TipoContaBanco>Poupanca</TipoContaBanco></DadosBancarios>)"));
    try {
        le(u"DadosBancarios", nsEmbPessoas, xml);
        ADD_FAILURE() << "read";
    } catch (const ESoapError& e) {
        // The reader's message names the operation and host from the CallContext in le, and the
        // element, but not the value received.
        EXPECT_EQ(e.Message(), "Falha ao chamar BuscarCarga em fretes.exemplo: valor desconhecido no elemento TipoContaBanco");
    }
    auto d = novo(u"DadosBancarios", nsEmbPessoas);
    // Stands outside the try on purpose of the check: Set accepts an unlisted text, and the
    // refusal comes when the object is written. The writer is given no call context, so its
    // message names the enumeration and the element alone.
    d->Set(u"TipoContaBanco", QStringLiteral("Poupanca"));
    try {
        escreve(std::move(d), nsEmbPessoas);
        ADD_FAILURE() << "written";
    } catch (const ESoapError& e) {
        EXPECT_EQ(e.Message(), "Valor fora da enumeração TipoContaBanco no elemento TipoContaBanco");
    }
    // TipoIntegracao has no listed values: any trimmed name passes both ways.
    auto v = le(u"ValePedagio", nsWSCarga,
                fretetest::Expande(QStringLiteral(R"(<ValePedagio xmlns="@Dominio.ObjetosDeValor.WebService.Carga">)"
                                                  R"(<TipoIntegradora> SemParar </TipoIntegradora></ValePedagio>)")));
    EXPECT_EQ(v->GetEnum(u"TipoIntegradora"), "SemParar");
    // Must follow the GetEnum check, as the move leaves v empty. The blanks trimmed on reading do
    // not come back on writing.
    EXPECT_EQ(escreve(std::move(v), nsWSCarga),
              fretetest::Expande(R"(<ValePedagio xmlns="@Dominio.ObjetosDeValor.WebService.Carga" xmlns:xsi="~">)"
                                 R"(<TipoIntegradora>SemParar</TipoIntegradora></ValePedagio>)"));
}

TEST_F(FreteNoFio, MembersByExactNameAndKind)
{
    // One object is shared by all the refused calls, which lets the checks after the loop show
    // that a refused value left its member unset.
    auto c = novo(u"CargaIntegracao", nsWSCarga);
    struct Caso {
        const char* caso;
        // The call is held back until the loop runs it inside the try, where its exception can be
        // compared with mensagem.
        std::function<void()> chamada;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"missing member", [&] { c->Set(u"numeroCarga", QStringLiteral("1")); }, "CargaIntegracao não tem o membro numeroCarga"},
        {"text into an int", [&] { c->Set(u"CFOP", QStringLiteral("5102")); },
         "CargaIntegracao.CFOP é do tipo int; valor de outro tipo recusado"},
        {"long into an int", [&] { c->Set(u"CFOP", qint64(1) << 40); },
         "CargaIntegracao.CFOP é do tipo int; valor de outro tipo recusado"},
        {"int read as text", [&] { c->GetString(u"CFOP"); }, "CargaIntegracao.CFOP é do tipo int; valor de outro tipo recusado"},
        {"object of another type", [&] { c->Set(u"Remetente", novo(u"Empresa", nsEmbPessoas)); },
         "CargaIntegracao.Remetente recebe Pessoa; objeto de outro tipo recusado"},
        {"decimal as a scalar", [&] { c->Set(u"Distancia", 12.5); },
         "CargaIntegracao.Distancia é do tipo decimal; valor de outro tipo recusado"},
        {"text into an int by index", [&] { c->SetScalar(c->Type().ExactIndexOf(u"CFOP"), QStringLiteral("abc")); },
         "CargaIntegracao.CFOP é do tipo int; valor de outro tipo recusado"},
        {"a decimal into an int by index",
         [&] { c->SetDecimal(c->Type().ExactIndexOf(u"CFOP"), std::make_unique<TXSDecimal>(QStringLiteral("1"))); },
         "CargaIntegracao.CFOP é do tipo int; valor de outro tipo recusado"},
        {"a Pessoa among the loading blocks", [&] { c->SetItems(u"BlocosCarregamento", objetos(pessoas()).items); },
         "CargaIntegracao.BlocosCarregamento, item 0, é do tipo objeto BlocoCarregamento; valor de outro tipo recusado"},
        {"a number among the weekdays",
         [&] {
             // Items are counted from 0 in the message: Segunda passes as item 0 and the number 3
             // is reported as item 1.
             c->SetItems(u"DiasRestricaoEntrega", itens({QStringLiteral("Segunda"), 3}).items);
         },
         "CargaIntegracao.DiasRestricaoEntrega, item 1, é do tipo enumeração; valor de outro tipo recusado"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.caso);
        try {
            k.chamada();
            ADD_FAILURE() << "accepted";
        } catch (const ESoapError& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(k.mensagem));
        }
    }
    // Several calls above tried to store into CFOP and BlocosCarregamento. A refusal must come
    // before the member is marked as set, or the object would later send a value nobody gave it.
    EXPECT_FALSE(c->Specified(u"CFOP"));
    EXPECT_FALSE(c->Specified(u"BlocosCarregamento"));
    c->Set(u"CFOP", 0);
    EXPECT_TRUE(c->Specified(u"CFOP"));
    // Reading the default of an unset enumeration does not mark it as set, so looking at a member
    // never puts it on the wire.
    EXPECT_EQ(c->GetEnum(u"SituacaoCarga"), "NaLogistica");
    EXPECT_FALSE(c->Specified(u"SituacaoCarga"));
}

}  // namespace
