#pragma once
// Lower blocks that several outbound forms print alike, each at the form's own positions.

#include "printing/outbound/skeleton.h"

#include <QString>
#include <QStringList>
#include <span>
#include <vector>

namespace tavro::printing::outbound {

// The authorization line of the forms printed under the CAT 32/96 ordinance.
inline const QString kAutorizacao = QStringLiteral("EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32");

// The cells of the item rows of a form with a fixed body: a product's cells, its quantity when not
// 0 and its ICMS rate unless SUFRAMA applies; a text row's description (not ".") and total (above
// 0), or its body text through ImprimeObservacao at colunaTexto and its SUFRAMA discount (not 0).
struct ItensFixos {
    std::span<const Campo> produto;
    const Campo& quantidade;
    const Campo& aliquota;
    const Campo& descricao;
    const Campo& total;
    const Campo& desconto;
    int colunaTexto;
};
// Q_Item_Nota with the rows of Q_Item_Nota_Frig from the line after `linha`, a line and a body line
// each; then the observations (ImprimeDescricaoLonga, 133 a line) from the line after the last.
void ImprimeItensFixos(NotaContexto& c, const ItensFixos& mapa, int linha);

// Where a form prints its fiscal price-guideline list.
struct Pauta {
    int inicio;   // the head row ("Produto   Valor Pauta"); entries follow it
    int ultima;   // the lowest row of an entry
    int volta;    // the head row of a further column group
    int produto;  // columns of the first group
    int preco;
    int passo;   // columns between groups
    Pos titulo;  // "Pauta Fiscal:"
};

// The products of Q_Item_Nota whose guideline price (Q_VerificaPauta on the table of
// TAVRO.CONFIG_TAVRO) is above their unit price: code right 7, price "#,###,##0.00" right 12; at
// most 12 entries. tag: the change tag of the table's statement.
void PautaFiscal(NotaContexto& c, const Pauta& p, const QString& tag);

// The guideline block with the ICMS reduction: each item of Q_Item_Nota whose guideline price is
// above its unit price, on the next line while the line is below `ultima`: the code right 7 at 16,
// the base of the difference (net weight x guideline price - total) less the product's reduction
// (Q_VerificaReducao; none without a row or with a NULL value) "#,###,##0.00" right 12 at 28 and
// its ICMS at 35; the title at `inicio` with the first entry.
void PautaComReducao(NotaContexto& c, int inicio, int ultima, const QString& tag);

// The ICMS summary by CFOP (Q_Resumo), one row a line after `linha`, when PERCENTUAL_BASE of
// Q_Parametros is 0: code right 7, base right 12, text left `largura`, tax right 12, rate "##0.00".
// cabecalho (when given) is printed at posCabecalho once the summary has a row. Gives the line of
// the last row printed (`linha` when none).
int ResumoFiscal(NotaContexto& c, int linha, const int (&col)[5], int largura, const QString& cabecalho = {},
                 Pos posCabecalho = {});

// The lines the item rows of `itens` take on a carry-over form, for its dry run: one per row, one
// more per carriage return of a text row's body text; each with the value the row adds to the
// running total on its last line (0 on the others).
std::vector<double> LinhasDaBanda(TQuery& itens);
// The lines of the row under the cursor, added to `linhas` as LinhasDaBanda counts them.
void AcrescentaLinhasItem(const TQuery& itens, std::vector<double>& linhas);

// The tail of a note to a client abroad. tag: the statements' change tag.
// The contract number of the note (TAVRO_PCP.NUMERO_CONTRATO; empty when it has none).
QString NumeroContrato(double sequencialNota, const QString& tag);
// The order's observation for the note (carriage returns removed); NULL when the order is gone.
QVariant ObservacaoPedido(double sequencialPedido, const QString& tag);
// The exchange rate of the order's containers: "COTACAO <currency> R$" and the rate
// ("###,###,##0.000"); empty when the order has none.
QString CotacaoPedido(double sequencialPedido, const QString& tag);

// The order's body observation of the note (OBSERVACAO_CORPO_NOTA, carriage returns removed, the
// first `tamanho` characters); none when the order has none or it cannot be read (the form goes on
// without it), a lost connection raised as it is. tag: the statement's change tag.
QStringList CorpoPedido(double sequencialNota, int tamanho, const QString& tag);

// Where a carry-over form puts its value boxes, carrier and volumes: the cells, the boxes always
// "0,00", the freight (TextoFrete), the number of volumes (when not 0), the mark (not for species
// NS or NA nor categories 99 or 150) and "Pedido No. - ".
struct CaixasValores {
    std::span<const Campo> campos;
    std::span<const TextoFixo> zeros;
    Pos frete;
    Pos volumes;
    Campo marca;
    Pos pedido;
};
void ImprimeCaixasValores(NotaContexto& c, const CaixasValores& caixas);

// The value boxes, carrier and volumes of the forms that print the freight padded to 10 and the
// carrier's document by its kind: the cells, the freight, the document, the carrier's state
// registration (not empty nor "0") and the gross weight of a note to a foreign client
// (TIPO_PESSOA 'E').
struct CaixasTransportadora {
    std::span<const Campo> campos;
    Pos frete;
    Pos documento;
    Campo inscricao;
    Campo pesoBruto;
};
void ImprimeCaixasTransportadora(NotaContexto& c, const CaixasTransportadora& caixas);

// The firm's fixed lines `1..quantidade` of a layout (TAVRO.TEXTO_LAYOUT), a line not configured
// empty.
QStringList TextosLayout(const QString& layout, int quantidade);

// "NCM: " and the NCM codes of the pairs of ClassificacoesNcm, joined by " / ".
QString LinhaNcm(const QStringList& ncm);

}  // namespace tavro::printing::outbound
