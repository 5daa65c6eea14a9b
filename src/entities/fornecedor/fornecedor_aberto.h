#pragma once
// What the supplier screen's dialogs reach of the supplier screen open (F_Entidade2_Fornecedor),
// without its class.

#include <QString>

class EDatabaseError;
class TF_Entidade2_Fornecedor;

namespace tavro::entities::fornecedor {

// The supplier screen open; nullptr when none.
TF_Entidade2_Fornecedor* Tela();
// Reopens its account-category list (AtualizaGridContabilidade); nothing when no screen is open.
void AtualizaContabilidade(int fornecedor);
// A row dialog's failed write: a message box ("Mensagem", warning icon) with repetido when the
// error names the constraint (SCHEMA.NAME), otherwise outro (empty: the database's own text).
void MostraErroGravacao(const EDatabaseError& e, const QString& restricao, const QString& repetido, const QString& outro);

}  // namespace tavro::entities::fornecedor
