// The catalogue of the load service's contracts against the contract's own figures, its refusals of a
// bad table, and the registration of every type.

#include "fixture.h"

#include "platform/soap/registry.h"
#include "platform/soap/soap_errors.h"
#include "services/freight/catalogo.h"
#include "services/freight/espacos.h"
#include "services/freight/ws_cargas.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

using namespace tavro::soap;
using namespace tavro::services::freight;
using tavro::soap::Operacao;
using tavro::soap::Parametro;

namespace {

// Adds up the declared members of each contract in the group; a group without contracts gives 0.
// The result is an int so that it compares directly with the int counts of the test tables.
int membros(const Grupo& g)
{
    int n = 0;
    for (const Contrato& c : g.contratos)
        n += int(c.membros.size());
    return n;
}

// Compares each group's table with fixed figures, then looks up each of its contracts in the built
// catalogue. The first half catches an edited table, the second a contract lost or changed while
// the catalogue was built. Adding a member to a contract means changing its group's row and the
// grand total.
TEST(CatalogoCargas, TypesAndMembersOfEveryGroup)
{
    using namespace contratos;
    // Holds the function that yields the group, not the group itself, so the loop calls it just
    // before checking that row.
    struct Linha {
        const Grupo& (*grupo)();
        int tipos, membros;
    };
    const Linha linhas[] = {
        {GrupoRetornos, 38, 163},
        {GrupoCargaIntegracao, 8, 317},
        {GrupoBooking, 11, 60},
        {GrupoCargasPedidos, 4, 122},
        {GrupoProtocolosConsultas, 17, 82},
        {GrupoCTeRegistros, 12, 141},
        {GrupoModaisDocumentos, 17, 107},
        {GrupoCTeEnvio, 4, 156},
        {GrupoNotasFiscais, 5, 131},
        {GrupoPessoasLugares, 14, 132},
        {GrupoPartesRaiz, 4, 92},
        {GrupoFrota, 14, 151},
        {GrupoPortos, 8, 94},
        {GrupoCatalogoCargas, 28, 114},
        {GrupoPedidosProdutos, 16, 136},
        {GrupoCancelamentosResumos, 9, 66},
        {GrupoFreteImpostos, 7, 46},
        {GrupoTransporteAgrupamento, 18, 93},
    };
    const Catalogo& catalogo = CatalogoCargas();
    int tipos = 0, total = 0;
    for (const Linha& l : linhas) {
        const Grupo& g = l.grupo();
        SCOPED_TRACE(QString::fromUtf16(g.nome).toStdString());
        EXPECT_EQ(int(g.contratos.size()), l.tipos);
        EXPECT_EQ(membros(g), l.membros);
        for (const Contrato& c : g.contratos) {
            // The lookup needs the namespace as well as the name, because several names stand for
            // different types in different namespaces.
            const XsType t = catalogo.Procura(QString::fromUtf16(c.nome), QString::fromUtf16(c.ns));
            // A fatal check, since the next statement dereferences the pointer. One contract not
            // found therefore ends the test, and the later groups are not examined.
            ASSERT_NE(t.complex(), nullptr) << QString::fromUtf16(c.nome).toStdString();
            EXPECT_EQ(t.complex()->members.size(), c.membros.size());
        }
        tipos += l.tipos;
        total += l.membros;
    }
    // Both sums come from the expected rows above, not from the catalogue, so they guard the table
    // itself: changing a row without its total fails here.
    EXPECT_EQ(tipos, 234);
    EXPECT_EQ(total, 2203);
    // Ties the rows to the whole catalogue: a contract coming from a group that has no row above
    // would raise this count past 234.
    EXPECT_EQ(catalogo.Contratos().size(), 234u);
}

// Complex types, arrays and enumerations per namespace as the service declares them.
TEST(CatalogoCargas, TypesPerNamespace)
{
    struct Linha {
        const char16_t* ns;
        int tipos, arrays, enumeracoes;
    };
    // Each row gives contracts, arrays and enumerations in that order. The columns add up to 234,
    // 89 and 91, the sizes checked elsewhere for the three lists, so a type moved to another
    // namespace changes two rows and no total.
    const Linha servico[] = {
        {u"VUR.WebService", 38, 0, 0},
        {u"Dominio.Enumeradores", 0, 0, 20},
        {u"Dominio.ObjetosDeValor", 5, 1, 0},
        {u"Dominio.ObjetosDeValor.CTe", 1, 1, 0},
        {u"Dominio.ObjetosDeValor.Enumerador", 0, 0, 1},
        {u"Dominio.ObjetosDeValor.Embarcador.CTe", 30, 17, 0},
        {u"Dominio.ObjetosDeValor.Embarcador.Carga", 33, 16, 0},
        {u"Dominio.ObjetosDeValor.Embarcador.Carga.MontagemCarga", 1, 1, 0},
        {u"Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil", 2, 1, 0},
        {u"Dominio.ObjetosDeValor.Embarcador.Documentos", 2, 2, 0},
        {u"Dominio.ObjetosDeValor.Embarcador.Enumeradores", 0, 1, 70},
        {u"Dominio.ObjetosDeValor.Embarcador.Filial", 1, 0, 0},
        {u"Dominio.ObjetosDeValor.Embarcador.Financeiro", 3, 0, 0},
        {u"Dominio.ObjetosDeValor.Embarcador.Frete", 4, 1, 0},
        {u"Dominio.ObjetosDeValor.Embarcador.Frota", 8, 2, 0},
        {u"Dominio.ObjetosDeValor.Embarcador.ICMS", 1, 0, 0},
        {u"Dominio.ObjetosDeValor.Embarcador.ISS", 1, 0, 0},
        {u"Dominio.ObjetosDeValor.Embarcador.Localidade", 4, 0, 0},
        {u"Dominio.ObjetosDeValor.Embarcador.Logistica", 2, 1, 0},
        {u"Dominio.ObjetosDeValor.Embarcador.NFe", 5, 3, 0},
        {u"Dominio.ObjetosDeValor.Embarcador.Pedido", 12, 5, 0},
        {u"Dominio.ObjetosDeValor.Embarcador.Pessoas", 6, 1, 0},
        {u"Dominio.ObjetosDeValor.Embarcador.Produtos", 1, 0, 0},
        {u"Dominio.ObjetosDeValor.Embarcador.Usuarios", 1, 0, 0},
        {u"Dominio.ObjetosDeValor.WebService", 5, 0, 0},
        {u"Dominio.ObjetosDeValor.WebService.CTe", 4, 4, 0},
        {u"Dominio.ObjetosDeValor.WebService.Carga", 40, 12, 0},
        {u"Dominio.ObjetosDeValor.WebService.Carga.Agrupamento", 3, 2, 0},
        {u"Dominio.ObjetosDeValor.WebService.Carga.Resumo", 3, 2, 0},
        {u"Dominio.ObjetosDeValor.WebService.CargaCancelamento", 5, 3, 0},
        {u"Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira", 3, 2, 0},
        {u"Dominio.ObjetosDeValor.WebService.GestaoPatio", 1, 1, 0},
        {u"Dominio.ObjetosDeValor.WebService.Pedido", 4, 3, 0},
        {u"Dominio.ObjetosDeValor.WebService.Rest", 3, 2, 0},
        {u"Dominio.ObjetosDeValor.WebService.Rest.Zivivari", 2, 2, 0},
        {u"", 0, 3, 0},  // serialization arrays
    };
    const Catalogo& catalogo = CatalogoCargas();
    // Indexing creates a missing entry with three zeros, so counting can start at once. In the
    // comparison below, a namespace the catalogue lacks likewise shows up as 0, 0, 0 against its
    // row and fails there.
    std::map<QString, std::array<int, 3>> achados;
    for (const auto& e : catalogo.Contratos())
        achados[e.ns][0]++;
    for (const auto& e : catalogo.Arrays())
        achados[e.ns][1]++;
    for (const auto& e : catalogo.Enumeracoes())
        achados[e.ns][2]++;
    for (const Linha& l : servico) {
        const QString ns = QString::fromUtf16(l.ns);
        EXPECT_EQ(achados[ns], (std::array<int, 3>{l.tipos, l.arrays, l.enumeracoes})) << ns.toStdString();
        // Removes what has been compared, so that only namespaces without a row are left for the
        // check after the loop.
        achados.erase(ns);
    }
    // The message is evaluated only when the check fails, that is, when the map has an entry;
    // begin() is never dereferenced on an empty map.
    EXPECT_TRUE(achados.empty()) << achados.begin()->first.toStdString();
    EXPECT_EQ(catalogo.Arrays().size(), 89u);
    // Two arrays serve parameters only: no member has them.
    std::set<const XsInfo*> deMembros;
    // Collects the types by address, not by name, so that arrays of the same name in two
    // namespaces are not taken for one another.
    for (const auto& e : catalogo.Contratos())
        for (const MembroInfo& m : e.tipo.complex()->members)
            deMembros.insert(m.type.info);
    // What remains are arrays that no contract member refers to. A new array used by operations
    // alone has to be added to the expected pair; one that gains a member has to leave it.
    std::set<QString> soParametros;
    for (const auto& e : catalogo.Arrays())
        if (!deMembros.count(e.tipo.info))
            soParametros.insert(e.nome);
    EXPECT_EQ(soParametros, (std::set<QString>{"ArrayOfAtualizacaoStatusEtapa", "ArrayOfPostagemCorreios"}));
    EXPECT_EQ(catalogo.Enumeracoes().size(), 91u);
}

// Checks the naming rule for arrays: the name is "ArrayOf" plus the item name, and an array of a
// catalogue type lives in the namespace of that type.
TEST(CatalogoCargas, ArraysFollowTheirElements)
{
    for (const auto& e : CatalogoCargas().Arrays()) {
        const ArranjoInfo& a = *e.tipo.array();
        SCOPED_TRACE(e.nome.toStdString() + " " + e.ns.toStdString());
        EXPECT_EQ(a.name, QStringLiteral("ArrayOf") + a.itemName);
        // An item with type information is itself a catalogue entry. Looking up its name in the
        // array's own namespace must give that very object, not a namesake from elsewhere.
        if (a.item.info) {
            EXPECT_EQ(a.itemName, a.item.info->name);
            EXPECT_EQ(CatalogoCargas().Procura(a.itemName, e.ns).info, a.item.info);
        }
        if (!a.item.info) {
            EXPECT_TRUE(e.ns.isEmpty());
            // The simple kinds that occur as array items, with their schema names. An array of any
            // other simple kind makes at() throw and so fails the test until the kind is added
            // here.
            const std::map<XsKind, QString> simples{
                {XsKind::Int, "int"}, {XsKind::String, "string"}, {XsKind::Variant, "anyType"}};
            EXPECT_EQ(simples.at(a.item.kind), a.itemName);
        }
    }
}

// Names alone do not identify a type: this fixes which names recur and in how many namespaces, and
// that each entry still has type information of its own.
TEST(CatalogoCargas, NamesInSeveralNamespacesAreSeveralTypes)
{
    std::map<QString, std::set<QString>> espacos;
    std::set<const XsInfo*> infos;
    const Catalogo& c = CatalogoCargas();
    // The three lists share one element type, which lets a single loop walk them; the set of
    // addresses therefore spans contracts, arrays and enumerations together.
    for (const auto* lista : {&c.Contratos(), &c.Arrays(), &c.Enumeracoes()})
        for (const auto& e : *lista) {
            espacos[e.nome].insert(e.ns);
            // insert reports false for an address already present, so two entries sharing one type
            // object fail here.
            EXPECT_TRUE(infos.insert(e.tipo.info).second) << e.nome.toStdString();
        }
    std::map<QString, int> varios;
    for (const auto& [nome, ns] : espacos)
        if (ns.size() > 1)
            varios[nome] = int(ns.size());
    const std::map<QString, int> esperado{
        {"Pedido", 4},
        {"Motorista", 3},
        {"NotaFiscal", 3},
        {"BlocoCarregamento", 2},
        {"CTe", 2},
        {"Carga", 2},
        {"CargaCancelamento", 2},
        {"Carregamento", 2},
        {"CentroResultado", 2},
        {"Empresa", 2},
        {"Filial", 2},
        {"Observacao", 2},
        {"Produto", 2},
        {"Protocolos", 2},
        {"UnidadeMedida", 2},
        {"Veiculo", 2},
        {"ArrayOfPedido", 4},
        {"ArrayOfMotorista", 3},
        {"ArrayOfNotaFiscal", 3},
        {"ArrayOfBlocoCarregamento", 2},
        {"ArrayOfCTe", 2},
        {"ArrayOfObservacao", 2},
        {"ArrayOfProduto", 2},
        {"ArrayOfProtocolos", 2},
        {"ArrayOfVeiculo", 2},
    };
    EXPECT_EQ(varios, esperado);
    // One name can even differ in kind: UnidadeMedida is an enumeration in one namespace and a
    // contract in the other, so a lookup with the wrong namespace yields something of another
    // nature.
    EXPECT_TRUE(c.Procura(u"UnidadeMedida", nsEnumeradores).enumeration());
    EXPECT_TRUE(c.Procura(u"UnidadeMedida", nsEmbCTe).complex());
}

// Members in code-point order (upper case before lower case) everywhere but in the booking tree,
// whose ten types send every member always, in their own order.
TEST(CatalogoCargas, MemberOrderAndSendingRules)
{
    const std::set<QString> booking{"Booking",
                                    "BookingStatus",
                                    "BookingStatusMaritme",
                                    "BookingStatusAir",
                                    "BookingPortage",
                                    "BookingPortageFreight",
                                    "BookingPortageRoutingInformation",
                                    "BookingPortageCargoDetails",
                                    "BookingContainer",
                                    "BookingContainerDetails"};
    // Each member falls into exactly one of the first four counters: 31 + 25 + 1439 + 708 = 2203,
    // the member total of the group table. The last one counts contracts, not members.
    int sempre = 0, sempreNil = 0, opcional = 0, opcionalNil = 0, donos = 0;
    for (const auto& e : CatalogoCargas().Contratos()) {
        const auto& ms = e.tipo.complex()->members;
        // Both name and namespace must match, so a contract that merely shares a name with the
        // booking tree would be held to the ordinary rules.
        const bool arvore = booking.count(e.nome) && e.ns == nsWSCarga;
        bool dono = false;
        for (size_t i = 0; i < ms.size(); ++i) {
            EXPECT_EQ(ms[i].optional(), !arvore) << e.nome.toStdString() << "." << ms[i].name.toStdString();
            if (!ms[i].optional())
                (ms[i].nillable() ? sempreNil : sempre)++;
            else
                (ms[i].nillable() ? opcionalNil : opcional)++;
            // Looks through an array to its item. A complex type counts either way, but a decimal
            // or date only as a direct member: an array of decimals does not make its contract
            // count.
            const XsType& t = ms[i].type.array() ? ms[i].type.array()->item : ms[i].type;
            const bool objeto = t.kind == XsKind::Decimal || t.kind == XsKind::DateTime;
            dono = dono || t.kind == XsKind::Complex || (!ms[i].type.array() && objeto);
            if (!arvore && i > 0) {
                // The comparison is strict, so a name declared twice in one contract fails as well
                // as one out of order.
                EXPECT_LT(ms[i - 1].name, ms[i].name) << e.nome.toStdString();
            }
        }
        donos += dono;
    }
    EXPECT_EQ(sempreNil, 31);
    EXPECT_EQ(sempre, 25);
    EXPECT_EQ(opcionalNil, 1439);
    EXPECT_EQ(opcional, 708);
    EXPECT_EQ(donos, 147);
    QStringList ordem;
    for (const MembroInfo& m : TipoFrete(u"Booking", nsWSCarga).complex()->members)
        ordem << m.name;
    // The tree's root keeps the order of its declaration; sorted by name, ClientReference would
    // come first.
    EXPECT_EQ(ordem, QStringList({"ProtocolReferenceIntegration", "ClientReference", "Reference", "ModeOfTransport",
                                  "TypeOfTransport", "Status", "Portage", "Container"}));
}

// Building a catalogue from a faulty table must throw, with a message that names the contract, its
// namespace, the member and the cause. The whole text is compared, so rewording a message means
// changing it here.
TEST(CatalogoCargas, ABadTableStopsTheBuildNamingTypeAndMember)
{
    struct Caso {
        const char* nome;
        Membro membro;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"unknown word", {u"Destino", u"Enderesso"}, "Contrato Rota (Teste.A), membro Destino: o tipo Enderesso não existe"},
        {"ambiguous word",
         {u"Item", u"Item"},
         "Contrato Rota (Teste.A), membro Item: o tipo Item existe em Teste.A, Teste.B; falta o namespace"},
        {"unknown namespace",
         {u"Item", u"Item", u"Teste.C"},
         "Contrato Rota (Teste.A), membro Item: o tipo Item não existe em Teste.C"},
        {"item not named by its type",
         {u"Itens", u"Item", u"Teste.B", Quando, Nil, u"Coisa"},
         "Contrato Rota (Teste.A), membro Itens: o item de um array tem o nome do seu tipo (Item)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const Membro membros[] = {c.membro};
        const Membro item[] = {{u"Codigo", u"int"}};
        // Item exists in both namespaces on purpose. Rota itself is in Teste.A, yet a plain Item
        // is still refused as ambiguous: the contract's own namespace gets no preference.
        const Contrato contratos[] = {{u"Rota", u"Teste.A", membros}, {u"Item", u"Teste.A", item}, {u"Item", u"Teste.B", item}};
        const Grupo grupo{u"teste", contratos};
        const Grupo* grupos[] = {&grupo};
        try {
            Catalogo catalogo(grupos);
            ADD_FAILURE() << "built";
        } catch (const ESoapError& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.mensagem));
        }
    }
    // The last faulty case with its item name changed from Coisa to Item. It now builds, and the
    // array is found in Teste.B, the namespace of its item, not in Rota's Teste.A.
    const Membro ok[] = {{u"Itens", u"Item", u"Teste.B", Quando, Nil, u"Item"}};
    const Membro item[] = {{u"Codigo", u"int"}};
    const Contrato contratos[] = {{u"Rota", u"Teste.A", ok}, {u"Item", u"Teste.B", item}};
    const Grupo grupo{u"teste", contratos};
    const Grupo* grupos[] = {&grupo};
    const Catalogo catalogo(grupos);
    EXPECT_TRUE(catalogo.Procura(u"ArrayOfItem", u"Teste.B").array());
}

TEST(CatalogoCargas, OperationTablesResolveLikeMembers)
{
    const Membro item[] = {{u"Codigo", u"int"}};
    const Contrato contratos[] = {{u"Item", u"Teste.B", item}};
    const Grupo grupo{u"teste", contratos};
    const Grupo* grupos[] = {&grupo};
    Catalogo catalogo(grupos);
    // The fifth field, the item name, turns the first parameter into an array of Item. Its
    // namespace stays blank, which is enough because only one Item exists in this catalogue.
    const Parametro enviar[] = {{u"itens", u"Item", {}, ParamDir::In, u"Item"}, {u"total", u"int", {}, ParamDir::Out}};
    // The third field describes the result, here without a name. Limpar leaves it out and so must
    // come back without a result.
    const Operacao ok[] = {{u"Enviar", enviar, {nullptr, u"boolean"}}, {u"Limpar", {}}};
    const InterfaceInfo d = catalogo.Interface("ITeste", "{guid}", ok);
    ASSERT_EQ(d.methods.size(), 2u);
    // No contract member here uses an array of Item, only the parameter does; the catalogue must
    // nevertheless know the array and give the same type object.
    EXPECT_EQ(d.methods[0].params[0].type.info, catalogo.Procura(u"ArrayOfItem", u"Teste.B").info);
    EXPECT_EQ(d.methods[0].params[1].dir, ParamDir::Out);
    EXPECT_EQ(d.methods[0].result->kind, XsKind::Boolean);
    EXPECT_FALSE(d.methods[1].result);
    // An unknown type in an operation is refused like one in a contract, but the message names
    // interface, operation and parameter instead.
    const Parametro mau[] = {{u"item", u"Itens"}};
    const Operacao ruim[] = {{u"Enviar", mau}};
    try {
        catalogo.Interface("ITeste", "{guid}", ruim);
        ADD_FAILURE() << "built";
    } catch (const ESoapError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Operação ITeste.Enviar, parâmetro item: o tipo Itens não existe"));
    }
}

// Registering twice must leave the registry as it was after the first time. The count is taken
// after the first call, so the test holds even if the types were registered earlier in the
// process.
TEST(RegisterWSCargasTypes, EveryTypeFoundByNameAndNamespaceOnce)
{
    fretetest::RegistraCargas();
    const TRemotableTypeRegistry& r = RemClassRegistry();
    const size_t depois = r.Count();
    fretetest::RegistraCargas();
    EXPECT_EQ(r.Count(), depois);
    const Catalogo& c = CatalogoCargas();
    int itens = 0;
    for (const auto* lista : {&c.Contratos(), &c.Arrays(), &c.Enumeracoes()})
        for (const auto& e : *lista) {
            // The registry is keyed by the full URI, the catalogue by the short namespace; the
            // translation has to happen before each lookup. Both directions are then checked: name
            // and URI to type, and type back to name and URI.
            const QString uri = Espacos().Uri(e.ns);
            EXPECT_EQ(r.Find(e.nome, uri), e.tipo.info) << e.nome.toStdString();
            const auto entrada = r.Lookup(e.tipo.info);
            EXPECT_EQ(entrada.xmlName, e.nome);
            EXPECT_EQ(entrada.ns, uri);
        }
    for (const auto& e : c.Contratos()) {
        const ContratoInfo& t = *e.tipo.complex();
        for (size_t i = 0; i < t.members.size(); ++i)
            if (const ArranjoInfo* a = t.members[i].type.array()) {
                // Item names are registered per member, under the contract and the member's
                // position, so the index must follow the order of the members in the built type.
                EXPECT_EQ(r.ItemName(t, int(i)), a->itemName) << e.nome.toStdString();
                ++itens;
            }
    }
    // Counts members, not array types: 87 of the 89 arrays serve these 117 members, the other two
    // being for parameters only.
    EXPECT_EQ(itens, 117);
    // The loop above takes its URIs from the same translation it checks, so a wrong prefix could
    // pass there. These two written-out URIs pin the result, one for a contract and one for an
    // array of a simple kind.
    EXPECT_EQ(r.Find("CargaIntegracao", "urn:contratos/2004/07/Dominio.ObjetosDeValor.WebService.Carga"),
              c.Procura(u"CargaIntegracao", nsWSCarga).info);
    EXPECT_EQ(r.Find("ArrayOfint", "urn:serializacao/2003/10/Serialization/Arrays"), c.Procura(u"ArrayOfint", u"").info);
}

}  // namespace
