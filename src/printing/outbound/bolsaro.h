#pragma once
// Bolsaro's outbound form of 100 x 165, on which ternova's form is built with most rows higher and
// tirsana's a line higher: the header's cells, the title blocks, the item rows, the value boxes,
// the carrier, the volumes and the order's number.

#include "printing/outbound/blocos.h"

#include <span>

namespace tavro::printing::outbound::bolsaro {

struct Mapa {
    std::span<const Campo> cabecalho;
    Pos operacao;   // the operation's code
    Pos fiscal;     // the client's CNPJ or CPF
    Pos inscricao;  // the client's state registration
    int titulos;    // the title blocks' row: number; due dates and values below
    std::span<const int, 4> colunasTitulos;
    ItensFixos itens;
    int primeiraLinha;                        // the line before the first item row
    std::span<const Campo> valores;           // the value boxes
    std::span<const TextoFixo> substituicao;  // the ICMS substitution boxes, "0,00"
    std::span<const TextoFixo> zeros;         // the boxes always "0,00"
    Pos frete;
    std::span<const Campo> veiculo;         // freight type and plate
    std::span<const Campo> transportadora;  // the carrier's name, document and address
    std::span<const Campo> volumes;         // species and weights
    Campo marca;
    Pos quantidadeVolumes;
    Pos pedido;  // "Pedido No. - "
};
extern const Mapa kBolsaro;

// The price guideline's place on the form, rows moved by the shift.
Pauta PautaFiscalForma(const Deslocamento& d);

}  // namespace tavro::printing::outbound::bolsaro
