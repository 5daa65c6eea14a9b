#pragma once
// The continuous standalone forms of the orvelo family: 88 lines of 165 columns at 8 lines per inch
// and 20 characters per inch, through the spooler, with no body limit. A body that fills a page ends
// it with "A TRANSPORTAR...." and the running total at the line the next body line would take, stars
// over the page's totals and carrier boxes, and the next page repeats the header and opens with
// "DE TRANSPORTE...." and the same total. The amount in words and the bills print on a note's first
// page, the totals, carrier and foot on its last.

#include "printing/standalone/corrida_avulsas.h"

#include <span>

class TDataSet;
class TRDprint;

namespace tavro::printing::standalone {

// VerificaQuebraPagina on a note's line counter, page body-line count and running total.
class QuebraPagina {
public:
    // asteriscos: the stars of a page that goes on; cabecalho: the header of the next page (after it
    // the line counter is linhaCabecalho and the count 0).
    QuebraPagina(TRDprint& rd, int linhaCabecalho, int limite, std::function<void()> asteriscos, std::function<void()> cabecalho);
    // The steps before a body line: the line counter and the count move on, then the carry-over
    // when the count is past the limit. Gives the line the body line prints on.
    int proxima();
    void soma(double valor) { m_total += valor; }
    double total() const { return m_total; }

private:
    void VerificaQuebraPagina();

    TRDprint& m_rd;
    int m_linhaCabecalho;
    int m_limite;
    std::function<void()> m_asteriscos;
    std::function<void()> m_cabecalho;
    int m_linha;
    int m_contagem = 0;
    double m_total = 0;
};

// Lines primeira to ultima, one bill a line while bills are left.
struct FaixaTitulos {
    int primeira;
    int ultima;
    int numero, vencimento, valor;  // columns
};

// A member's page map.
struct FormaContinua {
    // Page header (every page).
    std::span<const Campo> cabecalho;
    Pos marca;  // "XX"
    Pos numero;
    int atributoNumero;
    Pos canhoto;  // the number on the receipt stub, attribute 32
    Pos operacao, documento, inscricao;
    int linhaCabecalho;  // the line counter the header leaves
    int limite;          // body lines of a page
    // First page.
    int linhaExtenso;  // the first piece of the amount in words (0: none), column 17
    FaixaTitulos titulos;
    // Body.
    std::span<const Campo> item;  // the item line's cells (line 0)
    int colunaDescricao;          // the description's pieces of 45
    int colunaGrupo;              // the ICMS groups' texts, pieces of 145
    int colunaCif;                // the CIF freight sentence (0: none)
    // A page that goes on.
    std::span<const TextoFixo> asteriscos;
    // Last page.
    std::span<const Campo> totais;  // totals, carrier and volumes
    Pos frete;                      // FRETE for TIPO_FRETE 2, else "0,00"
    Pos seguro;                     // "0,00"
    Pos produtor;
    QString (*linhaProdutor)(const TDataSet& nota);  // empty: no line
    Pos adicionais;                                  // the first of two pieces of 70
    int linhaTributos;                               // the first tax line (0: none)
    std::span<const Campo> tributos;
    Pos classificacoes;          // the first (line 0: none)
    int classificacoesPorLinha;  // 16 columns apart
    Pos clienteCanhoto, valorCanhoto;
    Pos numeroFinal;  // the number once more, plain (line 0: none)
};

// The item line of orvelo's own continuous form and its sotavi plant's: code, quantity,
// classification, tax situation, unit, weight, unit price, total and ICMS rate; a form with an IPI
// column adds its own cell.
inline constexpr Campo kItemOrvelo[] = {
    {.linha = 0, .coluna = 2, .campo = "CODIGO_PRODUTO", .largura = 8, .ajuste = Ajuste::Preenche},
    {0, 61, "QUANTIDADE", "00#.###", 8, Ajuste::Direita},
    {.linha = 0, .coluna = 71, .campo = "CODIGO_CLASSIFICACAO", .corte = 5},
    {0, 79, "CODIGO_SITUACAO_TRIBUTARIA", nullptr},
    {.linha = 0, .coluna = 89, .campo = "CODIGO_UNIDADE_MEDIDA", .corte = 3},
    {0, 100, "PESO", "#####.00", 10, Ajuste::Direita},
    {0, 120, "VALOR_UNITARIO", "###,###,##0.0000", 10, Ajuste::Direita},
    {0, 140, "VALOR_TOTAL", kValor, 10, Ajuste::Direita},
    {0, 153, "ICMS", "#0.0"},
};

// The producer line of the orvelo forms: companies 2 and 6 (and 9 when nome9 is given) by their
// plant's name, none for company 15 or without SIF.
QString ProdutorOrvelo(const TDataSet& nota, const QString& nome9);
inline QString ProdutorOrvelo(const TDataSet& nota)
{
    return ProdutorOrvelo(nota, QString());
}

// Prints one note on a member's form.
void ImprimeNotaContinua(NotaAvulsa& n, const FormaContinua& f);

// The run of a member: the hand-overs given, the page set-up, the set-up dialog, the notes'
// own numbers, the statements tagged "/*PRG#7962*/".
void ExecutaContinua(QObject* owner, TRDprint* rd, const FormaContinua& f, std::span<const Repasse> repasses);

}  // namespace tavro::printing::standalone
