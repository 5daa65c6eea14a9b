#pragma once
// Carry-over pages of the outbound forms whose item rows go on over further pages: a full page ends
// with "A TRANSPORTAR" and the running total, its value boxes filled with stars and its foot; the next
// page repeats the header and opens with "DE TRANSPORTE" and the same total (only while the total
// is above 0). A page holds `capacidade` rows, one less once a carried-in line was printed. A carry
// happens only before a further row, so the pages are those of a dry run over the rows' values.

#include "printing/common/campos.h"

#include <QString>
#include <functional>
#include <span>
#include <vector>

class TDataSet;
class TQuery;
class TRDprint;

namespace tavro::printing::outbound {

// A carry line of its own: the text at `coluna`, the running total apart from it.
struct LinhaTransporte {
    int coluna;
    const char* texto;
    int pontos;  // points after the text
    int colunaValor;
    const char* mascara;
    int largura;  // padded in front to this width
    int atributo;
};

// How a page that carried a total in holds its rows.
enum class PaginaTrazida {
    UmaMenos,        // one row less than the first page
    Cheia,           // as many rows as the first page
    UmaMenosSeguir,  // one row less when it carries over again, all of them when it is the last
};

struct FormaTransporte {
    int capacidade;                         // rows of a page before any carried-in line
    int linhaInicial;                       // the line before the first row of a page
    std::span<const TextoFixo> asteriscos;  // the value boxes filled with stars
    int colunaTransportar = 28;             // "A TRANSPORTAR....    " "##,###,##0.00"
    int colunaDeTransporte = 10;            // "DE TRANSPORTE .....  " kValor
    PaginaTrazida trazida = PaginaTrazida::UmaMenos;
    const LinhaTransporte* transportar = nullptr;  // in place of the texts above
    const LinhaTransporte* deTransporte = nullptr;
    int linhaContinuacao = 0;  // the line before the first row of a later page (0: linhaInicial)
    int saltoTransportar = 1;  // lines from the page's last row down to "A TRANSPORTAR"
};

class Transporte {
public:
    // rodape(page, pages): the foot of a page that carries over, after its stars; cabecalho: the
    // header of the next page.
    Transporte(TRDprint& rd, const FormaTransporte& forma, std::function<void(int pagina, int paginas)> rodape,
               std::function<void()> cabecalho);

    // The dry run: one value per line the rows take, in order (the amount added to the running total
    // after that line). Gives the note's pages. With `linhas`, one value per row and the lines each
    // row takes: a row is never split, the carry comes only before a further row.
    void Prepara(const std::vector<double>& valores, const std::vector<int>& linhas = {});
    // Before each line of a row (before the first line of a row of `linhas` lines): the carry when
    // the page has no room left for it, then the line moves on.
    void Passo(int linhas = 1);
    // A further line of the row under way: the line moves on, the page is not carried over.
    void Continua();
    // Adds the row's value to the running total.
    void Soma(double valor) { m_total += valor; }

    int Linha() const { return m_linha; }
    int Paginas() const { return m_paginas; }
    int Pagina() const { return m_pagina; }  // 1-based number of the current page
    double Total() const { return m_total; }

    // The pages that the values take on the form.
    static int ContaPaginas(int capacidade, const std::vector<double>& valores, PaginaTrazida trazida = PaginaTrazida::UmaMenos,
                            const std::vector<int>& linhas = {});

private:
    TRDprint& m_rd;
    const FormaTransporte& m_forma;
    std::function<void(int, int)> m_rodape;
    std::function<void()> m_cabecalho;
    int m_linha;
    int m_linhas = 0;  // rows of the dry run
    int m_passos = 0;  // rows stepped so far
    int m_linhasPagina = 0;
    int m_paginas = 1;
    int m_pagina = 1;
    double m_total = 0;
    bool m_trazido = false;
};

// The carry lines of the forms that print them at 12 characters per inch from column 8.
extern const LinhaTransporte kTransportarPontos;
extern const LinhaTransporte kDeTransportePontos;

// The kinds of the rows of the general body queries (Q_Item_Nota_Geral, Q_Item_Nota_Serquim).
enum class LinhaCorpo {
    Produto,     // CODIGO_PRODUTO
    Observacao,  // no product, OBSERVACAO_CORPO
    Lacre,       // neither, TIPO 3: the load's seal
    Texto,       // neither, another TIPO
};
LinhaCorpo TipoLinhaCorpo(const TQuery& itens);
// The seal prints only on the note of the load's first loading order.
bool ImprimeLacre(const TDataSet& nota);
// The cells of a general body row that is not a product's.
struct MapaTextoCorpo {
    int atributoObservacao;  // of an observation's text, at column 2
    const Campo& desconto;   // an observation's SUFRAMA discount, when not 0
    const Campo& lacre;      // the load's seal, on the note of the load's first loading order only
    const Campo& texto;      // another text row
    const Campo& total;      // a seal's or text row's total, when above 0
};
// Prints the row under the cursor of `itens` at `linha` unless it is a product's; false for a
// product's row, which the form prints itself.
bool ImprimeLinhaTexto(TRDprint& rd, const TDataSet& nota, const TQuery& itens, int linha, const MapaTextoCorpo& mapa);
// The rows of `itens`, one line each, on the carry-over pages: the dry run, then for each row the
// carry-over step, the row by `imprime` at the transport's line, its TOTAL_ITEM added. Gives the pages.
int ImprimeLinhasCorpo(Transporte& transporte, TQuery& itens, const std::function<void(const TQuery&)>& imprime);

// The cells of a carry-over form's item row: a product's, or a text row's description and total
// (when above 0), or, when the text row has a body text, its lines.
struct MapaItem {
    std::span<const Campo> produto;
    const Campo& quantidade;  // a product's, when QUANTIDADE is not 0
    const Campo& descricao;
    const Campo& total;
    int colunaCorpo;
};

// Prints the row under the cursor of `itens`, each of its lines after the carry-over step, and adds
// its total to the running total.
void ImprimeItem(TRDprint& rd, Transporte& transporte, const TQuery& itens, const MapaItem& mapa);

}  // namespace tavro::printing::outbound
