#include "entities/fornecedor/fornecedor_aberto.h"

#include "entities/fornecedor/u_entidade2_fornecedor.h"

namespace tavro::entities::fornecedor {

TF_Entidade2_Fornecedor* Tela()
{
    return F_Entidade2_Fornecedor;
}

void AtualizaContabilidade(int fornecedor)
{
    if (TF_Entidade2_Fornecedor* tela = Tela())
        tela->AtualizaGridContabilidade(fornecedor);
}

}  // namespace tavro::entities::fornecedor
