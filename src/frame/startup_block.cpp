// Runs when the library is loaded, after the SOAP bindings have registered themselves
// (TAVRO_SOAP_BINDING): the bank-slip service maps, the insurer's and the suite server module's
// bindings, then the start-up block. The maps are released
// when the library is unloaded.

#include "bankslips/service_map.h"
#include "frame/library.h"
#include "services/other/averbacao_seguro_atm.h"
#include "services/other/ws_mde.h"

namespace {

struct StartupBlockRunner {
    StartupBlockRunner()
    {
        CriarMapasPlugBoleto();
        tavro::services::InitializeU_AverbacaoSeguroATM();
        tavro::services::InitializeWS_MDE();
        tavro::frame::StartupBlock();
    }
    ~StartupBlockRunner() { LiberarMapasPlugBoleto(); }
} g_startup;

}  // namespace
