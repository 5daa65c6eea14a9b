#pragma once
// What the customer screen's dialogs reach of the customer screen they work for, without its
// class: the customer row, the lists they edit, the masks of the document and the two steps they
// hand back to it.

#include <QString>

class QWidget;
class TDataSource;
class TQuery;
class TF_Entidade2_Cliente;

namespace tavro::entities::cliente {

// The screen a dialog works for: its owner when that is a customer screen, else the one open
// (F_Entidade2_Cliente); nullptr when none.
TF_Entidade2_Cliente* Tela(QWidget* dono = nullptr);
// The owner when it is a customer screen, else nullptr.
TF_Entidade2_Cliente* Dono(QWidget* dono);

// The lists of the screen the dialogs edit.
enum class TLista { Agentes, CNDs, ContasCategoria, Dependentes, Documentos, Limites, Linhas, RestricoesSIF };

// The customer row (qryCliente) of the screen.
TQuery* LinhaCliente(TF_Entidade2_Cliente* tela);
TQuery* Query(TF_Entidade2_Cliente* tela, TLista lista);
TDataSource* Fonte(TF_Entidade2_Cliente* tela, TLista lista);
// The edit masks of the CNPJ and the CPF.
QString MascaraCnpj(TF_Entidade2_Cliente* tela);
QString MascaraCpf(TF_Entidade2_Cliente* tela);
// The families-and-groups list reopened on the row of familia and grupo (AtualizaGridFamiliaGrupo).
void AtualizaFamiliaGrupo(TF_Entidade2_Cliente* tela, int cliente, int familia, int grupo);
// Reactivates a removed link of the customer and agent (AtualizaDataExclusaoAgente).
bool ReativaAgente(TF_Entidade2_Cliente* tela, double cliente, double agente);
// The week-day number of a text ("Domingo" 1 .. "Sábado" 7); 0 for another text.
int NumeroDiaSemana(const QString& texto);

}  // namespace tavro::entities::cliente
