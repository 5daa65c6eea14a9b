// Runs when the library is loaded, after the SOAP bindings have registered themselves
// (TAVRO_SOAP_BINDING): the bank-slip service maps, then the start-up block. The maps are released
// when the library is unloaded.

#include "bankslips/service_map.h"
#include "frame/library.h"

namespace {

struct StartupBlockRunner {
    StartupBlockRunner()
    {
        CriarMapasPlugBoleto();
        tavro::frame::StartupBlock();
    }
    ~StartupBlockRunner() { LiberarMapasPlugBoleto(); }
} g_startup;

}  // namespace
