#pragma once
// Varmok's page of a return, on which tolvane's form is built too: the header on every page, items
// carried over to further pages (14 rows on a return's first page, 13 below the brought-forward
// line on the others), the referred notes' body observations as item notes in three slices of 130
// characters, the page label, and the totals, carrier and reference notes on the last page. A form
// gives its cells and places.

#include "printing/returns/corrida_devolucoes.h"

#include <span>

namespace tavro::printing::returns::varmok {

struct Forma {
    bool quimica;  // the IPI columns of the chemicals form in the item query
    Pos xx;
    std::span<const Campo> cabecalho;
    Pos documento;
    int inicio;  // L before the first row
    std::span<const Campo> produto;
    std::span<const Campo> valores;             // the values' boxes
    std::span<const TextoFixo> zeros;           // the boxes always "0,00"
    std::span<const TextoFixo> asteriscos;      // over the boxes on a page that goes on (the values' at least)
    std::span<const TextoFixo> rodapeContinua;  // the rest of a page that goes on
    std::span<const Campo> totais;              // carrier and volumes
    std::span<const Campo> pesos;               // the gross and net weights
    std::span<const TextoFixo> literais;
    Pos folha;  // the page label
    Pos numeroRodape;
    int linhaContinuacao;  // L after a carry-over
};

// Varmok's own form; tolvane's form has its lower blocks three lines down.
extern const Forma kVarmok;

// The return query's line 3 is the return's own observation (selected, not printed).
void ObservacaoDaDevolucao(QStringList& selecao);

// Prints one return's pages on the form.
void ImprimePagina(Devolucao& d, const Forma& forma);

}  // namespace tavro::printing::returns::varmok
