#pragma once
// What the supplier screen's dialogs reach of the supplier screen open (F_Entidade2_Fornecedor),
// without its class.

class TF_Entidade2_Fornecedor;

namespace tavro::entities::fornecedor {

// The supplier screen open; nullptr when none.
TF_Entidade2_Fornecedor* Tela();
// Reopens its account-category list (AtualizaGridContabilidade); nothing when no screen is open.
void AtualizaContabilidade(int fornecedor);

}  // namespace tavro::entities::fornecedor
