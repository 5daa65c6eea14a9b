#pragma once
// Varmok's standalone form, whose blocks tolvane's form prints lower down and its chemicals form a
// few columns to the right: the header, the value boxes with the carrier and volumes, the boxes
// always "0,00" and the asterisks of a page that goes on.

#include "printing/common/campos.h"
#include "printing/standalone/consulta.h"
#include "printing/standalone/corpos.h"
#include "printing/standalone/partes.h"

#include <span>

namespace tavro::printing::standalone::varmok {

struct Mapa {
    std::span<const Campo> cabecalho;
    Pos operacao;   // the operation's code
    Pos fiscal;     // the client's CNPJ or CPF
    Pos inscricao;  // the client's state registration
    std::span<const Campo> totais;
    std::span<const TextoFixo> zeros;
    std::span<const TextoFixo> asteriscos;
};
extern const Mapa kVarmok;

// Varmok's map with every cell where the tables' shift puts it (for MapaDeslocado).
Mapa Desloca(TabelasDeslocadas& tabelas);

// The header's fields, the operation's code, the client's number and state registration.
void ImprimeCabecalho(NotaAvulsa& n, const Mapa& m);

// A form built on varmok's map whose item rows are its own.
struct Forma {
    const Mapa& mapa;
    void (*cabecalho)(NotaAvulsa& n);  // the whole header, on every page
    const Transporte& transporte;
    const ItensTransportados& itens;
    const Cauda& cauda;
};
// The header and the note's rows (FormaItens::LimiteNS) carried over the pages: a page the note
// goes on from gets the map's asterisks and the foot's number, the next one the header. Gives the
// line of the last row.
int ImprimeItens(NotaAvulsa& n, const Forma& f);
// The value boxes with the carrier and volumes, and the boxes always "0,00".
void ImprimeTotais(NotaAvulsa& n, const Mapa& m);

}  // namespace tavro::printing::standalone::varmok
