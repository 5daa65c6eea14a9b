// What the other bindings register at load: interfaces with their namespaces, encodings, actions and
// styles, the tracking service's records, lists and item names under their XML names, and a second
// initialization of every unit that registers nothing.

#include "fixture.h"
#include "platform/soap/registry.h"
#include "platform/soap/soap_errors.h"
#include "platform/soap/tabelas.h"
#include "services/other/averbacao_seguro_atm.h"
#include "services/other/gera_etiqueta_producao.h"
#include "services/other/invoice_care_services.h"
#include "services/other/roterizacao_visilog_ws.h"
#include "services/other/ws_integracao_ravex.h"
#include "services/other/ws_integracao_safe_trace.h"
#include "services/other/ws_mde.h"

#include <gtest/gtest.h>

using namespace tavro::soap;
using namespace tavro::services;
using namespace outrostest;

namespace {

// Checks the registration tables without sending anything: it compares what the registries return
// with the values expected on the wire and with the declarations of each interface. Every test
// starts with RegistraOutros, which does its work once, so the tests can run alone or in any
// order. This record is one row of the interface table: an interface, one sample operation, and
// what should be registered for them. The later tests follow type information from the
// declarations into the class registry.
struct Registro {
    const char* iface;
    const char* operacao;
    QString ns;
    const char* encoding;
    // Empty for the interfaces that send an empty action.
    QString acao;
    // True for document style, false for rpc.
    bool documento;
    // Counts the methods in the declaration, not the rows of this table.
    int operacoes;
};

}  // namespace

TEST(OutrosRegistros, InterfacesWithTheirNamespacesEncodingsActionsAndStyles)
{
    RegistraOutros();
    const Registro casos[] = {
        {"InvoiceCareServicesSoap", "ObterDadosNFe", kServico, "utf-8", kServico + "ObterDadosNFe", true, 2},
        {"VisiLog_Rotas_PRO_WSSoap", "getRotasPer", kServico, "utf-8", kServico + "getRotasPer", true, 3},
        {"ATMWebSvrPortType", "averbaCTe", "urn:ATMWebSvr", "ISO-8859-1", "urn:ATMWebSvr#averbaCTe", false, 7},
        {"ISDM", "ConsultaNotasDestinadas", "urn:U_SDM-ISDM", "utf-8", "urn:U_SDM-ISDM#ConsultaNotasDestinadas", false, 9},
        {"SiviraFullWebServiceSoap", "Autenticar", kRavexUrl, "utf-8", kRavexUrl + "/Autenticar", true, 27},
        {"SiviraFullWebServiceHttpGet", "Autenticar", kRavexUrl, "utf-8", "", false, 11},
        {"SiviraFullWebServiceHttpPost", "GravarLog", kRavexUrl, "utf-8", "", false, 11},
        {"LeitorCarnesWS", "xml", kSafeTrace, "UTF-8", "", true, 1},
    };
    // Keyed by the same names as the rows above. A row without an entry here makes at throw, so a
    // new interface goes into both.
    const std::map<QString, const InterfaceInfo*> decls{
        {"InvoiceCareServicesSoap", &InvoiceCareServicesSoapDecl()},
        {"VisiLog_Rotas_PRO_WSSoap", &VisiLog_Rotas_PRO_WSSoapDecl()},
        {"ATMWebSvrPortType", &ATMWebSvrPortTypeDecl()},
        {"ISDM", &ISDMDecl()},
        {"SiviraFullWebServiceSoap", &SiviraFullWebServiceSoapDecl()},
        {"SiviraFullWebServiceHttpGet", &SiviraFullWebServiceHttpGetDecl()},
        {"SiviraFullWebServiceHttpPost", &SiviraFullWebServiceHttpPostDecl()},
        {"LeitorCarnesWS", &LeitorCarnesWSDecl()},
    };
    for (const Registro& c : casos) {
        SCOPED_TRACE(c.iface);
        const OperacaoChamada m = InvRegistry().Method(c.iface, c.operacao);
        EXPECT_EQ(m.ns, c.ns);
        EXPECT_EQ(InvRegistry().GetEncoding(c.iface), c.encoding);
        EXPECT_EQ(m.soapAction, c.acao);
        EXPECT_EQ(m.document, c.documento);
        // The operation goes out under its declared name.
        EXPECT_EQ(m.wireName, c.operacao);
        EXPECT_EQ(int(decls.at(c.iface)->methods.size()), c.operacoes);
    }
    // The rpc services' default result element; the document ones' operation + "Result".
    EXPECT_EQ(InvRegistry().Method("ATMWebSvrPortType", "averbaATM").returnName, "return");
    // The expected rule with its values: averbaATM answers in return, ObterDadosNFe in
    // ObterDadosNFeResult.
    EXPECT_EQ(InvRegistry().Method("InvoiceCareServicesSoap", "ObterDadosNFe").returnName, "ObterDadosNFeResult");
    EXPECT_EQ(SiviraFullWebServiceSoapDecl().guid, "{E24CA0A5-92F0-51BF-1AA6-0E95E3A55D99}");
    EXPECT_EQ(LeitorCarnesWSDecl().guid, "{A48CE8A4-A109-2C0F-7C19-6F8A7CD753CD}");
}

// Looks at tables that are shared between units and at text types that have a registered name.
TEST(OutrosRegistros, SharedRowsAndNamedTexts)
{
    RegistraOutros();
    // ISDM's seven AS_ rows are the provider's table, in slot order, before its own two.
    const auto provedor = OperacoesProvedorRemoto();
    ASSERT_EQ(provedor.size(), 7u);
    // Compares position by position, so the provider's rows must come first and keep their order
    // in ISDM.
    for (size_t i = 0; i < provedor.size(); ++i)
        EXPECT_EQ(ISDMDecl().methods[i].name, QString::fromUtf16(provedor[i].nome));
    const OperacaoInfo& getRecords = ISDMDecl().methods[1];
    // Fatal on a mismatch, because indexes 4 and 6 are read below. Those two differ in direction:
    // the first is sent and returned, the second only returned.
    ASSERT_EQ(getRecords.params.size(), 7u);
    EXPECT_EQ(getRecords.params[4].dir, ParamDir::InOut);
    EXPECT_EQ(getRecords.params[6].dir, ParamDir::Out);
    // Index 7 is the first row after the provider's seven.
    EXPECT_EQ(ISDMDecl().methods[7].result->kind, XsKind::UnsignedByte);

    // NFeStruct: 14 members, every one written in every message.
    ASSERT_EQ(NFeStructInfo().members.size(), 14u);
    for (const MembroInfo& m : NFeStructInfo().members)
        EXPECT_FALSE(m.optional()) << m.name.toStdString();
    EXPECT_EQ(RemClassRegistry().Lookup(&NFeStructInfo()).ns, "urn:U_SDM");
    EXPECT_EQ(RemClassRegistry().Lookup(&NFeStructArrayInfo()).xmlName, "NFeStructArray");

    // The invoice provider's results are texts registered under names of their own.
    const XsType dados = *InvoiceCareServicesSoapDecl().methods[0].result;
    EXPECT_EQ(dados.kind, XsKind::String);
    // The kind alone says only that the result is a string. Its info pointer is what the registry
    // finds it by, and that gives the XML name and namespace.
    const auto e = RemClassRegistry().Lookup(dados.info);
    EXPECT_TRUE(e.found);
    EXPECT_EQ(e.xmlName, "ObterDadosNFeResult");
    EXPECT_EQ(e.ns, kServico);
}

// Walks the whole tracking catalogue, then checks item names and occurrence on chosen members.
TEST(OutrosRegistros, TrackingRecordsListsAndItemNames)
{
    RegistraOutros();
    const Catalogo& c = CatalogoRavex();
    EXPECT_EQ(c.Contratos().size(), 35u);
    EXPECT_EQ(c.Arrays().size(), 16u);
    // Catalogue names whose XML name differs. Retorno and Retorno2, for instance, are separate
    // types here but both are called Retorno on the wire; names not listed must be registered
    // unchanged.
    const std::map<QString, QString> outroNome{
        {"sgrRetornaReservasClienteResult2", "sgrRetornaReservasClienteResult"},
        {"Retorno2", "Retorno"},
        {"sgrCancelaProgramacaoResult2", "sgrCancelaProgramacaoResult"},
        {"StatusVeiculo2", "StatusVeiculo"},
        {"ReturnDataset2", "ReturnDataset"},
        {"ArrayOfAnomalia2", "ArrayOfAnomalia"},
        {"ArrayOfNotaEntregue2", "ArrayOfNotaEntregue"},
        {"ArrayOfRetornoDevolucao2", "ArrayOfRetornoDevolucao"},
    };
    for (const auto* lista : {&c.Contratos(), &c.Arrays()})
        for (const Catalogo::Entrada& t : *lista) {
            SCOPED_TRACE(t.nome.toStdString());
            const auto e = RemClassRegistry().Lookup(t.tipo.info);
            EXPECT_TRUE(e.found);
            EXPECT_EQ(e.ns, kRavexUrl);
            EXPECT_EQ(e.xmlName, outroNome.count(t.nome) ? outroNome.at(t.nome) : t.nome);
        }
    // The six registered item names; where none is registered, the element type's name.
    const std::vector<std::tuple<const char*, const char*, const char*, bool>> itens{
        {"sgrRetornaReservasCliente", "Table", "Table1", true},
        {"programacao", "destinatarios", "DestinatarioProgramacao", true},
        {"Anomalia", "ItensDevolvidos", "ItemAnomalia", true},
        {"RoteiroViagem", "Coordenadas", "CoordenadaRoteiro", true},
        {"ViagemPlanejada", "Entregas", "EntregaPlanejada", true},
        {"RetornoDevolucao", "ItensDevolvidos", "ItemDevolucao", true},
        {"Viagem", "Entregas", "Entrega", false},
        {"Entrega", "NotasFiscais", "NotaFiscal", false},
        {"NotaFiscal", "Itens", "Item", false},
    };
    for (const auto& [tipo, membro, item, registrado] : itens) {
        SCOPED_TRACE(std::string(tipo) + "." + membro);
        const ContratoInfo& t = *TipoRavex(QString::fromLatin1(tipo)).complex();
        const int i = t.ExactIndexOf(QString::fromLatin1(membro));
        // Fatal on a missing member, because the index is used on the member list below.
        ASSERT_GE(i, 0);
        // Where no item name is registered the registry answers with an empty text, and the name
        // then comes from the array type, checked on the next line for both kinds of row.
        EXPECT_EQ(RemClassRegistry().ItemName(t, i), registrado ? QString::fromLatin1(item) : QString());
        EXPECT_EQ(t.members[size_t(i)].type.array()->itemName, item);
    }
    // A derived class has its base's members.
    EXPECT_EQ(TipoRavex(u"Retorno").complex()->members.size(), TipoRavex(u"Retorno2").complex()->members.size());
    EXPECT_EQ(TipoRavex(u"ReturnDataset2").complex()->members[0].type.kind, XsKind::Xml);
    // Occurrence: texts, records and lists once set; the value kinds always, "nil" ones nillable.
    const ContratoInfo& viagem = *TipoRavex(u"Viagem").complex();
    // Returns a copy of the named member. The name must exist, as the index is used without a
    // check.
    auto membro = [&](const char* n) { return viagem.members[size_t(viagem.ExactIndexOf(QString::fromLatin1(n)))]; };
    EXPECT_TRUE(membro("Observacoes").optional());
    EXPECT_TRUE(membro("Entregas").optional());
    EXPECT_FALSE(membro("ViagemPrioritaria").optional());
    EXPECT_FALSE(membro("ViagemPrioritaria").nillable());
    EXPECT_FALSE(membro("InicioPreFrio").optional());
    // Occurrence and nil are separate: this member is written in every message and holds nil while
    // it has no value, whereas Observacoes is left out.
    EXPECT_TRUE(membro("InicioPreFrio").nillable());
    // An unknown name raises an error instead of giving an empty type.
    EXPECT_THROW(TipoRavex(u"Inexistente"), ESoapError);
}

TEST(OutrosRegistros, ASecondInitializationRegistersNothing)
{
    RegistraOutros();
    TFixCriticalSection* const secao = SecaoCritica;
    ASSERT_NE(secao, nullptr);
    const size_t tipos = RemClassRegistry().Count();
    // Calls the initialization directly, because RegistraOutros runs it only once and a second
    // call to that would prove nothing.
    InicializaOutros();
    EXPECT_EQ(RemClassRegistry().Count(), tipos);
    // The same pointer means that the second pass did not replace the critical section.
    EXPECT_EQ(SecaoCritica, secao);
    // The critical section works, though nothing in the library takes it.
    SecaoCritica->Acquire();
    // A zero wait succeeds at once because this thread already holds the section. It adds a second
    // level, so two releases follow: one for Acquire and one for this.
    EXPECT_TRUE(SecaoCritica->WaitFor(std::chrono::milliseconds(0)));  // re-entrant for its owner
    SecaoCritica->Release();
    SecaoCritica->Release();
}
