#pragma once
// What the supplier screen's dialogs reach of the supplier screen open (F_Entidade2_Fornecedor),
// without its class.

#include <QString>

class EDatabaseError;
class TDataSource;

namespace tavro::entities::fornecedor {

// The supplier screen's lists whose rows a dialog edits on the list's own source.
enum class TListaAberta { ContasBancarias, Ocorrencias, Armazens };

// A supplier screen is open.
bool Aberta();
// The source of the open screen's list; nullptr when no screen is open.
TDataSource* FonteDaLista(TListaAberta lista);
// The supplier code of the open screen's row (0 when no screen is open).
double CodigoFornecedor();
// The open screen edits an existing row's material or account category (its "modifica").
bool Modifica();
// Reopens its account-category list (AtualizaGridContabilidade); nothing when no screen is open.
void AtualizaContabilidade(int fornecedor);
// Its supply lists read again on the row with the codes given (AtualizaGridFamiliaGrupo and
// AtualizaGridMaterial); nothing when no screen is open.
void AtualizaFamiliaGrupo(int fornecedor, int familia, int grupo);
void AtualizaMaterial(int fornecedor, int material);
// A row dialog's failed write: a message box ("Mensagem", warning icon) with repetido when the
// error names the constraint (SCHEMA.NAME), otherwise outro (empty: the database's own text).
void MostraErroGravacao(const EDatabaseError& e, const QString& restricao, const QString& repetido, const QString& outro);

}  // namespace tavro::entities::fornecedor
