#pragma once
// What lunavexnorte's return form shares with cambrio's: the item list without discount rows, the
// return query's changes and tables, the number by controla_formulario and the entry note, and the
// observation on one or two lines.

#include "printing/returns/corrida_devolucoes.h"

#include <QStringList>

class TRDprint;

namespace tavro::printing::returns::lunavexnorte {

// The returned items (parameter ID_DEVOLUCAO_CLIENTE), no discount rows.
QStringList ItensSemDesconto();
// Line 3 is the return's own observation; the volumes always 0.
void ObservacaoEVolumes(QStringList& selecao);
// The return query's tables and conditions.
QStringList Origem();
// controla_formulario 0: the sequence, unless the entry note is printed ('I').
bool NumeraPelaSequencia(const TDataSet& devolucao);
// The observation joined into one line: over 120 characters, 1-150 at the position and 151-450
// on the line below; else whole.
void ImprimeObservacao(TRDprint& rd, Pos p, const QString& texto);

}  // namespace tavro::printing::returns::lunavexnorte
