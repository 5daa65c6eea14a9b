/*
 * Collects registration functions while the library loads and runs them later in the order they
 * were enrolled.
 */
#include "services/registro_sessao.h"

#include <mutex>
#include <vector>

namespace tavro::services {

namespace {

std::vector<void (*)()>& inscritos()
{
    static std::vector<void (*)()> lista;
    return lista;
}

std::once_flag g_registrados;

}  // namespace

TRegistroNaSessao::TRegistroNaSessao(void (*registra)())
{
    inscritos().push_back(registra);
}

void RegistraNaSessao()
{
    // If a registration throws, the flag stays unset and the next call starts again from the first
    // one.
    std::call_once(g_registrados, [] {
        for (void (*registra)() : inscritos())
            registra();
    });
}

}  // namespace tavro::services
