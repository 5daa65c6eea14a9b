/*
 * Gives a dialog the documents source of its rancher screen from a plain widget pointer, using the
 * friendship that screen's class grants.
 */
#include "entities/pecuarista/pecuarista_aberto.h"

#include "entities/pecuarista/u_entidade2_pecuarista.h"
#include "platform/core/exceptions.h"

namespace tavro::entities::pecuarista {

TDataSource* FonteDocumentos(QWidget* dono)
{
    auto* tela = dynamic_cast<TF_Entidade2_Pecuarista*>(dono);
    if (!tela)
        throw Exception(QStringLiteral("A tela TF_EntidadePecuaristaDocumentos precisa da tela de pecuarista aberta."));
    return tela->dtsDocumentos;
}

}  // namespace tavro::entities::pecuarista
