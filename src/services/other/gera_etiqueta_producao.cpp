#include "services/other/gera_etiqueta_producao.h"

namespace tavro::services {

TFixCriticalSection* SecaoCritica = nullptr;

void InitializeU_GeraEtiquetaProducao()
{
    static int initCount = 0;
    if (initCount++ > 0)
        return;
    SecaoCritica = new TFixCriticalSection;  // lasts as long as the process
}

}  // namespace tavro::services
