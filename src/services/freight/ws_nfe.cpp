/*
 * Expands the binding macro over INFe's operation table and its null-value list.
 */
#include "services/freight/ws_nfe.h"

#include "services/freight/contratos/documentos.h"

namespace tavro::services::freight {

namespace {

// Pairs an operation with its parameter.
constexpr ValorNulo kValoresNulos[] = {{u"EnviarImagemCanhoto", u"dataEntregaNotaCliente"}};

}  // namespace

TAVRO_DOC_BINDING(INFe, TAVRO_OPERACOES_INFE, "Endereço do serviço de notas fiscais não informado.", kValoresNulos)

}  // namespace tavro::services::freight
