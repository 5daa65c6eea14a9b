#pragma once
// The body policies of the standalone forms: an item limit, carry-over pages, products and
// services in two areas.

#include "printing/common/campos.h"
#include "printing/standalone/partes.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <span>
#include <vector>

class TQuery;
class TRDprint;

namespace tavro::printing::standalone {

// Item limit N: the body lines (items, continuations, observations and the CIF freight line) are
// gathered, counted before anything is placed and refused above N; a blank line is left below
// them when fewer than N - 1 came before the CIF line.
struct Limite {
    int maximo;         // N
    int linhaAnterior;  // the line before the first body line
    int colunaCif;      // the CIF freight line's column (0: the form has no CIF line)
};
class CorpoLimitado {
public:
    CorpoLimitado(const Limite& limite, const TQuery& nota) : m_limite(limite), m_nota(nota) {}
    // One body line.
    void linha(LinhaCorpo celulas)
    {
        m_linhas.push_back(std::move(celulas));
        ++m_contadas;
    }
    // A blank line that is not a body line (the one below the items of some forms).
    void branca() { m_linhas.emplace_back(); }
    // Pieces of text at the column (the first at primeiraColuna when given), one body line each.
    void texto(int coluna, const QStringList& pedacos, int primeiraColuna = 0);
    int contagem() const;  // with the CIF line
    // Refuses a body longer than the limit.
    void confere() const;
    // Places the body; returns the last line used.
    int imprime(TRDprint& rd) const;

private:
    bool cif() const;
    Limite m_limite;
    const TQuery& m_nota;
    std::vector<LinhaCorpo> m_linhas;
    int m_contadas = 0;
};

// Carry-over pages (AvancaLinhaCorpo): a body longer than a first page's lines goes on over as many
// pages as it needs; a page but the last ends with a carry line of the running total, each
// following page repeats the header and starts with a follow-up line. A carry always changes page.
struct Transporte {
    int linhasPagina;   // body lines of a note's first page (a following page has one less)
    int primeiraLinha;  // the first body line
    int linhaContinua;  // the line counter after a page change
    int colunaTransporta = 28;
    int colunaSegue = 10;
    int brancasAntesTransporta = 0;  // blank lines between the last body line and the carry line
    const char* textoSegue = "DE TRANSPORTE .....  ";
};
class CorpoTransportado {
public:
    // preenche: the fields of a page that goes on (asterisks, number at the foot); cabecalho: the
    // note's header on the new page.
    CorpoTransportado(TRDprint& rd, const Transporte& t, int itens, std::function<void()> preenche,
                      std::function<void()> cabecalho);
    int linha() const { return m_linha; }
    void item() { ++m_linhasPagina; }
    void soma(double valor) { m_total += valor; }
    // A further line of the same item.
    void continuacao();
    // AvancaLinhaCorpo.
    void avanca();
    // A body line counted on the page (and in the note when naNota) without taking a line.
    void conta(bool naNota = true)
    {
        ++m_linhasPagina;
        if (naNota)
            ++m_linhasCorpo;
    }
    // Moves the current line without a break.
    void desloca(int linhas) { m_linha += linhas; }

private:
    TRDprint& m_rd;
    Transporte m_t;
    std::function<void()> m_preenche;
    std::function<void()> m_cabecalho;
    int m_linha;
    int m_linhasPagina = 0;
    int m_linhasCorpo;
    double m_total = 0;
    bool m_transportou = false;
    int m_seguiu = 0;
};

// The items of the note through the carry-over pages: the item's cells at its line, its value
// added to the running total, then its description in pieces of `largura` (at most `pedacos`),
// the first on the item's line, each further one on a line of its own.
struct ItensTransportados {
    std::span<const Campo> item;
    int colunaDescricao;
    int largura;
    int pedacos;
    int atributo = 0;
    const Campo* codigo = nullptr;  // printed only when its field is not null
};
void ImprimeItensTransportados(TRDprint& rd, TQuery& itens, CorpoTransportado& corpo, const ItensTransportados& forma);

// Products and services in two areas of the page, both carried over: a page holds `produtosPagina`
// product lines and each pass of the services at most `servicosPasso` service lines; a last product
// waits while more than `servicosRetem` services are left (a turn that places no product prints the
// services as on a full page, so every line is placed once and the body ends). A discount row (TIPO
// 'D') is handed to the area's cells alone: a product one adds to the total and takes its line, a
// service one stands on the line below and the next line follows it.
struct DuasAreas {
    int linhaProdutos;          // the first product row of a note
    int linhaProdutosSeguinte;  // the first product row of a following page
    int linhaServicos;          // the first service row of every page
    int produtosPagina = 10;
    int servicosPasso = 5;
    int servicosRetem = 12;
    int larguraProduto = 45;          // description pieces of a product line
    int larguraProdutoSeguinte = 45;  // its further slices
    int pedacosProduto = 4;
    int estimativaProduto = 4;  // the most lines a product description counts for
    int colunaProduto = 16;
    int larguraServico = 80;  // description pieces of a service line, two a pass
    int colunaServico = 20;
    int atributoProduto = 0;  // of the description slices
    int atributoServico = 0;
    int colunaTransporta = 28;
    int colunaSegueProduto = 8;
    int colunaSegueServico = 2;
    int colunaRetido = 8;  // the withheld income-tax line
    int atributoRetido = 32;
    bool retidoComAliquota = true;  // the line names the rate ("10% : ")
    bool retido = true;             // a service with IRRF prints the withheld income-tax line
    bool semAcentos = false;        // every description slice without accents
};
// A row of the product area: its cells, and its code when it has one.
void ImprimeProduto(TRDprint& rd, const TDataSet& produtos, std::span<const Campo> celulas, const Campo& codigo, int linha);

class CorpoDuasAreas {
public:
    // produto, servico: the cells of a line at the row given; quebra: the fills and the number of a
    // page that goes on (told whether service lines stand on it), the new page and its header.
    CorpoDuasAreas(TRDprint& rd, const DuasAreas& d, TQuery& produtos, TQuery& servicos, std::function<void(int linha)> produto,
                   std::function<void(int linha)> servico, std::function<void(bool servicosNaPagina)> quebra);
    // Places every product and service; returns the product row after the last product.
    int imprime();
    // The service row after the last service line.
    int linhaServico() const { return m_linhaServico; }

private:
    void imprimeProduto();
    void servicos(bool cheio);
    void troca();

    TRDprint& m_rd;
    DuasAreas m_d;
    TQuery& m_produtos;
    TQuery& m_servicos;
    std::function<void(int)> m_produto;
    std::function<void(int)> m_servico;
    std::function<void(bool)> m_quebra;
    int m_linhaProduto;
    int m_linhaServico;
    int m_linhasProduto = 0;
    int m_estimativa = 0;
    int m_servicosRestantes = 0;
    double m_totalProdutos = 0;
    double m_totalServicos = 0;
    double m_retido = 0;
    QString m_pendente;
    bool m_quebrar = false;
};

}  // namespace tavro::printing::standalone
