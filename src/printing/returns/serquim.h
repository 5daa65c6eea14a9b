#pragma once
// Serquim's return statements and sheets, which altobor's form shares: the item query of three
// parts (returned products with their order item's description and unit, discounts, the Suframa
// line), the ICMS texts of an outbound note's products, and the sheets of a fixed number of rows
// with the carried and brought-forward totals and the sheet count.

#include "printing/common/campos.h"
#include "printing/returns/corrida_devolucoes.h"
#include "printing/returns/transporte.h"

#include <QStringList>
#include <span>

class TF_Devolucao_Nota_Saida;
class TRDprint;

namespace tavro::printing::returns::serquim {

QStringList ConsultaItens();        // parameter ID_DEVOLUCAO_CLIENTE
QStringList ConsultaObservacoes();  // parameter SEQUENCIAL_NOTA_SAIDA
// The return query's changes: the return's own observation and the client's Suframa validity.
void AjustaConsulta(QStringList& selecao, QStringList& origem);

// A form of the two firms: its page, its cells and its sheet steps as data.
struct Forma {
    int linhas;
    int colunas;
    int lpp;
    int fonte;
    Escolha escolha;
    bool preview;
    int porFolha;    // item rows a sheet
    int linhaItens;  // the current line before the first row
    bool ordena;     // the item query's ORDER BY code (else the parts in their order, the items as stored)
    // header
    Pos xx;
    Pos numero;
    int estiloNumero;
    std::span<const Campo> cabecalho;
    Pos natureza;
    int estiloNatureza;
    Pos documento;
    Pos inscricao;
    // rows
    std::span<const Campo> linha;    // cells of every row
    std::span<const Campo> produto;  // cells of a product row
    Pos descricao;                   // its column (row 0)
    int estiloLinha;
    bool descricaoKg;  // "KG" products: first 20 of the description, " - " and the quantity
    Campo peso;
    Campo quantidade;
    bool pesoOuQuantidade;  // one column: the weight of "KG" products, else the quantity
    Campo aliquota;         // only when the client has no Suframa code
    Campo totalSemCodigo;
    // the last sheet and the sheets that go on
    std::span<const Campo> totais;
    Campo pesoBruto;  // only for a foreign client
    Pos documentoTransportadora;
    std::span<const TextoFixo> continua;
    Pos folha;
    bool rotuloFolha;  // "Folha s / t - Continua..." (else "s / t")
    LinhaTransporte trazida;
    LinhaTransporte levada;
    int referencias;  // heading line of the reference notes
    int fimReferencias;
    bool observacoes;               // the ICMS texts below the reference notes
    std::span<const Campo> rodape;  // every sheet
    Pos numeroRodape;               // every sheet
    int estiloNumeroRodape;
};

void Imprime(TF_Devolucao_Nota_Saida* tela, TRDprint* rd, const Forma& forma);

}  // namespace tavro::printing::returns::serquim
