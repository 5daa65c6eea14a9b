// Runs when the library is loaded: first the units' initialization (the SOAP bindings' registrations,
// the bank-slip service maps), then the start-up block. The maps are released when the library is unloaded.

#include "bankslips/service_map.h"
#include "frame/library.h"
#include "services/other/ws_cep.h"

namespace {

struct StartupBlockRunner {
    StartupBlockRunner()
    {
        tavro::services::InitializeWS_CEP();
        CriarMapasPlugBoleto();
        tavro::frame::StartupBlock();
    }
    ~StartupBlockRunner() { LiberarMapasPlugBoleto(); }
} g_startup;

}  // namespace
