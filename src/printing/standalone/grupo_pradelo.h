#pragma once
// What the pradelo, quirana and agrimo forms share: their note query (the rural property's
// address, city, state and registration in place of the customer's), the items with the product's
// observation and the material's batch control, the receivable titles in two blocks and the
// product observation lines.

#include "printing/standalone/corrida_avulsas.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <span>

class TQuery;
class TRDprint;

namespace tavro::printing::standalone::pradelo {

struct FormaNota {
    QString marca;         // the tag after the first keyword
    bool nomePropriedade;  // ENDERECO_CLIENTE of a property note starts with its name
    bool iss;              // VALOR_ISS of the items
};
QStringList SqlNota(const FormaNota& f);

// The run's choices of the three forms: the 66 x 166 page at pitch 2, the note query of SqlNota
// tagged with its marca, a number from the sequence kept to six digits, stored in the note with
// the state before the note is placed.
Opcoes OpcoesGrupo(const FormaNota& f, Numeracao numero);

// The note's items, open on the first; by TIPO first when porTipo.
std::unique_ptr<TQuery> Itens(const NotaAvulsa& n, bool porTipo);

// The product observation in its printed lines: up to 55 characters on one, a longer one as 55
// and the following 100.
QStringList LinhasObservacao(const QString& observacao);

// The body lines the items take before their descriptions go on: one an item and its observation
// lines. lote: an item of a batch-controlled material with an observation.
int LinhasPrevistas(TQuery& itens, bool& lote);

// The items through the carry-over pages: the item's cells, its description in pieces of
// `largura` (at most five), then its product observation lines (attribute 64), each a line of the
// page's lines counted beforehand.
struct FormaItens {
    std::span<const Campo> celulas;
    const Campo* codigo;  // printed when the item has a code
    int colunaDescricao;
    int largura;
    int colunaObservacao;
    bool limpaObservacao;  // cleaned for the printer, else as stored
};
void ImprimeItens(TRDprint& rd, TQuery& itens, CorpoTransportado& corpo, const FormaItens& forma);

// The first four titles: 1 and 2 in the left block on linha and linha + 1, 3 and 4 in the right.
void ImprimeTitulos(TRDprint& rd, const NotaAvulsa& n, int linha);

}  // namespace tavro::printing::standalone::pradelo
