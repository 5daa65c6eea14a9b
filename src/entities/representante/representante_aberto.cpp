/*
 * Each call reads the global pointer to the open agent screen afresh and forwards to that screen,
 * so after it is gone the answer is false, 0 or an exception, not a stale object.
 */
#include "entities/representante/representante_aberto.h"

#include "entities/representante/u_entidade2_representante.h"
#include "platform/core/exceptions.h"

namespace tavro::entities::representante {

bool Aberta()
{
    return F_Entidade2_Representante != nullptr;
}

double CodigoRepresentante()
{
    TF_Entidade2_Representante* tela = F_Entidade2_Representante;
    return tela ? tela->CodigoRepresentante() : 0;
}

void ReabreClientes()
{
    TF_Entidade2_Representante* tela = F_Entidade2_Representante;
    if (!tela)
        throw Exception(QStringLiteral("A tela do agente não está aberta."));
    tela->AbreClientes(tela->FiltroCliente());
}

}  // namespace tavro::entities::representante
