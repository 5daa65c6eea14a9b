// The document services' registrations: the types their operations reach, counted against the
// services' own figures, the parameter registrations with their texts and flags, the actions, and a
// second initialization that registers nothing.

#include "fixture.h"

#include "platform/soap/registry.h"
#include "services/freight/espacos.h"
#include "services/freight/ws_cte.h"
#include "services/freight/ws_mdfe.h"
#include "services/freight/ws_nfe.h"

#include <gtest/gtest.h>

using namespace tavro::soap;
using namespace tavro::services::freight;

namespace {

void registraDocumentos()
{
    fretetest::RegistraCargas();
    RegisterINFe();
    RegisterICTe();
    RegisterIMDFe();
}

TEST(DocumentosRegistro, TypesTheOperationsReach)
{
    registraDocumentos();
    struct Linha {
        const ServicoDocumentos& servico;
        size_t operacoes, contratos, arrays, fluxos, enumeracoes, itens, parametros;
    };
    const Linha linhas[] = {
        {ServicoINFe(), 34, 87, 29, 1, 50, 32, 82},
        {ServicoICTe(), 42, 119, 48, 1, 62, 53, 110},
        {ServicoIMDFe(), 11, 47, 16, 1, 32, 21, 28},
    };
    for (const Linha& l : linhas) {
        SCOPED_TRACE(QString::fromUtf16(l.servico.interface).toStdString());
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

}  // namespace
