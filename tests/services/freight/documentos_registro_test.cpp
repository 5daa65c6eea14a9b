// The document services' registrations: the types their operations reach, counted against the
// services' own figures, the parameter registrations with their texts and flags, the actions, and a
// second initialization that registers nothing.

#include "documentos_fixture.h"

#include "platform/soap/registry.h"
#include "services/freight/catalogo.h"
#include "services/freight/espacos.h"
#include "services/freight/ws_cte.h"
#include "services/freight/ws_mdfe.h"
#include "services/freight/ws_nfe.h"

#include <gtest/gtest.h>

using namespace tavro::soap;
using namespace tavro::services::freight;

namespace {

using fretetest::RegistraDocumentos;

// Fecho gathers what a service's operations reach, and each group's size is held against a fixed
// figure. A type that is added, dropped or moved to another group therefore changes a count here.
// The counts alone would miss one type swapped for another of the same group, but the registry
// lookup for each entry still ties its name and namespace to its own type info.
TEST(DocumentosRegistro, TypesTheOperationsReach)
{
    RegistraDocumentos();
    struct Linha {
        const ServicoDocumentos& servico;
        size_t operacoes, contratos, arrays, fluxos, enumeracoes, itens, parametros;
    };
    // Figures follow the order of the fields above. For INFe that is 34 operations, 87 records, 29
    // arrays, 1 stream, 50 enumerations, 32 items and 82 parameters. The operations of the three
    // rows add up to 87, the total the round-trip test expects, so a new operation has to be
    // entered in both places.
    const Linha linhas[] = {
        {ServicoINFe(), 34, 87, 29, 1, 50, 32, 82},
        {ServicoICTe(), 42, 119, 48, 1, 62, 53, 110},
        {ServicoIMDFe(), 11, 47, 16, 1, 32, 21, 28},
    };
    for (const Linha& l : linhas) {
        SCOPED_TRACE(QString::fromUtf16(l.servico.interface).toStdString());
        // The closure is worked out once for each service and kept for the whole pass, because the
        // registry check at the end of the loop walks pointers taken from its lists.
        const FechoDocumentos f = Fecho(l.servico);
        EXPECT_EQ(f.interface.methods.size(), l.operacoes);
        EXPECT_EQ(f.contratos.size(), l.contratos);
        EXPECT_EQ(f.arrays.size(), l.arrays);
        EXPECT_EQ(f.fluxos.size(), l.fluxos);
        EXPECT_EQ(f.enumeracoes.size(), l.enumeracoes);
        EXPECT_EQ(f.itens.size(), l.itens);
        EXPECT_EQ(f.parametros.size(), l.parametros);
        // Each one registered under its XML name and namespace, a shared one as the load service's.
        for (const auto* lista : {&f.contratos, &f.arrays, &f.fluxos, &f.enumeracoes})
            for (const Catalogo::Entrada* e : *lista)
                EXPECT_EQ(RemClassRegistry().Find(e->nome, UriDocumentos(e->ns)), e->tipo.info)
                    << e->nome.toStdString() << " " << e->ns.toStdString();
    }
}

// Parameters by kind: strings, records and arrays nillable, in their type's namespace (arrays with their
// item name), byte streams and enumerations unmarked in theirs, value types unregistered but for
// dataEntregaNotaCliente; every result nillable in VUR.WebService.
TEST(DocumentosRegistro, ParametersActionsAndResults)
{
    // Registration has to come before the Method lookups below. Each test calls it for itself, so
    // a test can also run alone.
    RegistraDocumentos();
    const QString dc = QStringLiteral("urn:contratos/2004/07/");
    const QString arrays = QStringLiteral("urn:serializacao/2003/10/Serialization/Arrays");
    // An empty ns is what a parameter with no namespace of its own must show, and an empty item is
    // what a parameter without an item name must show. Flags are compared whole, so an extra flag
    // fails just as a missing one does.
    struct Linha {
        const char* iface;
        const char* operacao;
        const char* parametro;
        QString ns;
        const char* item;
        int flags;
    };
    // The rows take samples of each kind and do not list every parameter. In EnviarImagemCanhoto,
    // latitude and usuario both lack a namespace and differ only in the nillable flag. In
    // EnvioNFeColeta, listaLacres shows an array of strings, which takes the serialization
    // namespace and the item name "string".
    const Linha linhas[] = {
        {"INFe", "EnviarImagemCanhoto", "latitude", {}, "", IS_NLBL},
        {"INFe", "EnviarImagemCanhoto", "usuario", {}, "", 0},
        {"INFe", "EnviarImagemCanhoto", "dataEntregaNotaCliente", {}, "", IS_NLBL},
        {"INFe", "EnviarStreamImagemCanhoto", "imagem", QStringLiteral("urn:mensagem/Message"), "", 0},
        {"INFe", "EnvioNFeColeta", "taraContainer", {}, "", 0},
        {"INFe", "EnvioNFeColeta", "listaLacres", arrays, "string", IS_NLBL},
        {"INFe", "RemoverNotaFiscal", "notaFiscal", dc + "Dominio.ObjetosDeValor.WebService.Carga", "", IS_NLBL},
        {"INFe", "IntegrarDadosNotasFiscais", "notasFiscais", dc + "Dominio.ObjetosDeValor.Embarcador.NFe", "NotaFiscal",
         IS_NLBL},
        {"INFe", "IntegrarNotasFiscaisComAverbacaoeValePedagio", "ValePedagio", dc + "Dominio.ObjetosDeValor.MDFe", "", IS_NLBL},
        {"INFe", "VincularNotaFiscal", "listaNotasFiscaisChaves", dc + "Dominio.ObjetosDeValor.Embarcador.NFe", "NotaFiscalChave",
         IS_NLBL},
        {"ICTe", "BuscarCTes", "tipoDocumentoRetorno", dc + "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "", 0},
        {"ICTe", "BuscarCTes", "protocolo", dc + "Dominio.ObjetosDeValor.WebService.Carga", "", IS_NLBL},
        {"ICTe", "QuitarTituloCTe", "valorAcrescimo", {}, "", 0},
        {"ICTe", "IntegrarDadosCTesAnteriores", "Ctes", dc + "Dominio.ObjetosDeValor.Embarcador.CTe", "CTe", IS_NLBL},
        {"ICTe", "IntegrarCTesAnteriores", "TokensXMLCtes", dc + "Dominio.ObjetosDeValor.Embarcador.CTe", "TokenCte", IS_NLBL},
        {"ICTe", "RetornarIntegracaoPagamento", "retornoIntegracaoPagamento",
         dc + "Dominio.ObjetosDeValor.Embarcador.Escrituracao", "", IS_NLBL},
        {"ICTe", "EnviarDadosAverbacao", "dadosAverbacao", dc + "Dominio.ObjetosDeValor.Embarcador.CTe", "", IS_NLBL},
        {"ICTe", "SalvarDadosDoMercante", "dadosDoMercante", dc + "Dominio.ObjetosDeValor.WebService.CTe", "", IS_NLBL},
        {"ICTe", "VerificarSituacaoCTe", "chavesCTe", arrays, "string", IS_NLBL},
        {"IMDFe", "AtualizarSituacaoMDFeAquaviario", "statusMDFe", dc + "Dominio.Enumeradores", "", 0},
        {"IMDFe", "AtualizarSituacaoMDFeAquaviario", "dataEvento", {}, "", 0},
        {"IMDFe", "SolicitarEmissaoMDFe", "mdfeManual", dc + "Dominio.ObjetosDeValor.WebService.MDFe", "", IS_NLBL},
        {"IMDFe", "BuscarMDFePorProtocolo", "protocoloMDFe", {}, "", 0},
    };
    for (const Linha& l : linhas) {
        SCOPED_TRACE(std::string(l.operacao) + "." + l.parametro);
        // The method is held by value for the whole pass, because p below points into its
        // parameter list.
        const OperacaoChamada m = InvRegistry().Method(QString::fromLatin1(l.iface), QString::fromLatin1(l.operacao));
        const ParametroChamada* p = nullptr;
        for (const ParametroChamada& q : m.params)
            if (q.decl.name == QLatin1StringView(l.parametro))
                p = &q;
        // A parameter that is not found ends the whole test here, since the next lines read
        // through p. The rows after it and the later sections then do not run.
        ASSERT_NE(p, nullptr);
        // The name on the wire must be the declared name, letter for letter: "Ctes" and
        // "TokensXMLCtes" keep their capitals.
        EXPECT_EQ(p->externalName, QLatin1StringView(l.parametro));
        EXPECT_EQ(p->ns, l.ns);
        EXPECT_EQ(p->itemName, QLatin1StringView(l.item));
        EXPECT_EQ(p->flags, l.flags);
    }
    // The enumeration parameters, per service.
    const std::pair<const ServicoDocumentos*, int> tipoRetorno[] = {
        {&ServicoINFe(), 0}, {&ServicoICTe(), 12}, {&ServicoIMDFe(), 5}};
    // Each match adds one, so the sum is the number of parameters with that name in the service.
    // The zero for INFe is a check too: it fails if an operation there gains this parameter.
    for (const auto& [servico, vezes] : tipoRetorno) {
        int n = 0;
        for (const FechoDocumentos::Parametro& p : Fecho(*servico).parametros)
            n += p.nome == u"tipoDocumentoRetorno";
        EXPECT_EQ(n, vezes) << QString::fromUtf16(servico->interface).toStdString();
    }
    // Actions and results.
    const std::pair<const char*, const char*> acoes[] = {{"INFe", "BuscarCanhoto"},
                                                         {"INFe", "EnviarXMLNotaFiscal"},
                                                         {"ICTe", "EnviarCTe"},
                                                         {"ICTe", "IntegrarDadosCTeAnteriores"},
                                                         {"IMDFe", "BuscarMDFes"}};
    for (const auto& [iface, operacao] : acoes) {
        const OperacaoChamada m = InvRegistry().Method(QString::fromLatin1(iface), QString::fromLatin1(operacao));
        // Interface and operation are joined by a slash, as in "urn:servico/INFe/BuscarCanhoto".
        EXPECT_EQ(m.soapAction, QStringLiteral("urn:servico/%1/%2").arg(iface, operacao));
        EXPECT_TRUE(m.document);
        EXPECT_EQ(m.encoding, u"utf-8");
        EXPECT_EQ(m.ns, u"urn:servico/");
        EXPECT_EQ(m.returnName, QStringLiteral("%1Result").arg(operacao));
        // The method's own result flags hold optional and nillable together, while the result
        // parameter checked below holds nillable alone. The two are separate fields, so a change
        // to one does not show in the other.
        EXPECT_EQ(m.resultFlags, IS_OPTN | IS_NLBL);
        // The result is tested before it is read, as the two lines after it go through the
        // pointer.
        ASSERT_TRUE(m.result);
        EXPECT_EQ(m.result->flags, IS_NLBL);
        EXPECT_EQ(m.result->ns, dc + "VUR.WebService");
    }
}

// Compares the registries before and after a repeated registration, in three ways: the number of
// registered classes, the parameter count of one operation, and the type info found for one shared
// record.
TEST(DocumentosRegistro, SecondInitializationRegistersNothing)
{
    RegistraDocumentos();
    // The count is taken after the first full registration, so whatever is added from here on
    // comes from the three repeated calls.
    const size_t antes = RemClassRegistry().Count();
    // A copy taken before the repeat. If registering again appended parameters, the fresh lookup
    // below would return more than this one holds.
    const OperacaoChamada m = InvRegistry().Method(QStringLiteral("ICTe"), QStringLiteral("BuscarCTes"));
    RegisterINFe();
    RegisterICTe();
    RegisterIMDFe();
    EXPECT_EQ(RemClassRegistry().Count(), antes);
    EXPECT_EQ(InvRegistry().Method(QStringLiteral("ICTe"), QStringLiteral("BuscarCTes")).params.size(), m.params.size());
    // The document services register the load service's contracts again: the registry keys them once.
    const XsInfo* protocolos = TipoFrete(u"Protocolos", u"Dominio.ObjetosDeValor.WebService.Carga").info;
    // Compares the pointers themselves: the registry must give back the same type info that the
    // catalogue uses, not an equal one under the same name.
    EXPECT_EQ(RemClassRegistry().Find(QStringLiteral("Protocolos"),
                                      QStringLiteral("urn:contratos/2004/07/Dominio.ObjetosDeValor.WebService.Carga")),
              protocolos);
}

}  // namespace
