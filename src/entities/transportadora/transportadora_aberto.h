#pragma once
// What the carrier screen's dialogs and parts reach of the carrier screen open
// (F_Entidade2_Transportadora), without its class: the sources of the lists they edit, the carrier
// row, the payable ledger item's description and a tax situation's operation.

#include <QString>
#include <QVariant>

class TDataSource;
class TQuery;

namespace tavro::entities::transportadora {

// The lists of the open carrier screen the dialogs edit.
enum class TLista { Seguros, Series, CNDs };

// The source of a list of the open carrier screen; raises when no carrier screen is open.
TDataSource* Fonte(TLista lista);
// The carrier row of the open screen; raises when none is open.
TQuery* LinhaTransportadora();
// The description of a payable ledger item (a last-level account of an 'R' or 'I' group, active
// and financial); Null when the code names none.
QVariant DescricaoEmpenho(const QString& codigo);
// The operation of a PIS/COFINS tax situation ("E" entry, "S" exit); Null when the code names none.
QVariant OperacaoPisCofins(const QString& codigo);

}  // namespace tavro::entities::transportadora
