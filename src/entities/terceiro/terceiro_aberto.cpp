/*
 * Gives the screen's dialogs its references source through the global pointer, refusing with an
 * exception while that pointer is null.
 */
#include "entities/terceiro/terceiro_aberto.h"

#include "entities/terceiro/u_entidade2_terceiro.h"
#include "platform/core/exceptions.h"

namespace tavro::entities::terceiro {

TDataSource* FonteReferencias()
{
    if (!F_Entidade2_Terceiro)
        throw Exception(QStringLiteral("A tela de terceiro não está aberta."));
    return F_Entidade2_Terceiro->dsReferencias;
}

}  // namespace tavro::entities::terceiro
