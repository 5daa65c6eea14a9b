#pragma once
// What the forms of the orvelo family share: the hand-over of a run to the plant layouts of
// companies 4 and 5, the producer line and the own queries of the lower blocks.

#include "printing/outbound/skeleton.h"

#include <QString>

namespace tavro::printing::outbound::orvelo {

// The hand-over: the company of the note the user stands on in Q_Nota_Fiscal. Company 4 runs the
// taquemo layout, 5 the brenoca layout, and the run then ends with the silent abort; any other
// company returns and the caller prints with its own form. uf (when given) receives the state of
// the company (the continuous form's query).
void EntregaPorEmpresa(TF_Nota_Faturada** referencia, QString* uf = nullptr);

// "MERCADORIA PRODUZIDA POR " + producer + " SIF " + SIF of the list row; empty when SIF is null.
// outraEmpresa9: the producer of company 9 is named too (sotavi).
QString LinhaProdutor(TF_Nota_Faturada& tela, bool outraEmpresa9 = false);

// "Motorista: " + the load's driver; empty when the load has none.
QString LinhaMotorista(double sequencialRomaneio, const QString& tag);

}  // namespace tavro::printing::outbound::orvelo
