#pragma once
// Varmok's outbound form, whose blocks tolvane's form prints lower down and the chemicals form a few
// columns to the right: the header's cells, the value boxes with the carrier and volumes, and the
// stars of a page that carries over.

#include "printing/outbound/blocos.h"
#include "printing/outbound/transporte.h"

#include <span>

namespace tavro::printing::outbound::varmok {

struct Mapa {
    std::span<const Campo> cabecalho;
    Pos operacao;   // the operation's code
    Pos fiscal;     // the client's CNPJ or CPF
    Pos inscricao;  // the client's state registration
    Pos selo;       // "ESTA NF ACOMPANHA SELO FISCAL N. "
    Campo observacoes;
    CaixasValores caixas;
    std::span<const TextoFixo> asteriscos;
};
extern const Mapa kVarmok;

// Varmok's map with every cell where the tables' shift puts it (for MapaDeslocado).
Mapa Desloca(TabelasDeslocadas& tabelas);

// The header's fields, the operation's code, the client's number and state registration.
void ImprimeCabecalho(NotaContexto& c, const Mapa& m);
// The fiscal seal's line, when UTILIZA_SELO_FISCAL of Q_Parametros is 1.
void ImprimeSelo(NotaContexto& c, const Mapa& m);

// Where a form prints what follows its item rows.
struct Corpo {
    int linhaObservacoes;    // the line before the ICMS observations
    int linhaPedido;         // the line before the order's body observation; the authorization's line
    int coluna;              // of both
    bool observacoesSempre;  // the ICMS observations also when the products' total is the ICMS base
    bool observacoesVazias;  // OBSERVACOES printed also when NULL
};
// The item rows of Q_Item_Nota_Frig on the carry-over pages, the NCM line after them, the ICMS
// observations and the order's body observation (143 a line), the authorization at column 88 of
// a note of several pages, then the value boxes, carrier and volumes. Gives the note's pages.
int ImprimeCorpo(NotaContexto& c, Transporte& transporte, const MapaItem& item, const Mapa& m, const Corpo& corpo,
                 const QStringList& ncm, const QString& tag);

}  // namespace tavro::printing::outbound::varmok
