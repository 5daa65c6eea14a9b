/*
 * Breaks a note's rows over pages and carries the running total from one page to the next. Prepara
 * first counts the pages by the same Limite rule that Passo applies later, so a footer can name
 * the page count before the last page exists. Each row then goes through Passo, printing at
 * Linha() and Soma, in that order: Passo turns the page when the row does not fit, and with Soma
 * last the carried total holds just the rows before it.
 */
#include "printing/outbound/transporte.h"

#include "platform/report/rdprint.h"
#include "printing/common/campos.h"
#include "printing/outbound/skeleton.h"
#include "platform/db/query.h"
#include "frame/rotinas.h"
#include "frame/u_tavro.h"

namespace tavro::printing::outbound {

// m_linha starts on the line above the first row, because Passo moves down before the row prints.
Transporte::Transporte(TRDprint& rd, const FormaTransporte& forma, std::function<void(int, int)> rodape,
                       std::function<void()> cabecalho)
    : m_rd(rd), m_forma(forma), m_rodape(std::move(rodape)), m_cabecalho(std::move(cabecalho)), m_linha(forma.linhaInicial)
{
}

namespace {

// The rows a page holds before the next one: `restantes` lines still to come, this one included.
int Limite(int capacidade, bool trazido, PaginaTrazida forma, std::size_t restantes)
{
    // The line that brings the total in is not counted as a row, so a page that has one holds one
    // row less.
    if (!trazido || forma == PaginaTrazida::Cheia)
        return capacidade;
    // The last row may still take the full capacity: at 13 rows a page, 26 rows of 10.00 fill
    // pages of 13 and 13 here, but 13, 12 and 1 under the plain one-less rule.
    if (forma == PaginaTrazida::UmaMenosSeguir && restantes <= 1)
        return capacidade;
    return capacidade - 1;
}

// The text of a carry line and its total.
void ImprimeLinha(TRDprint& rd, int linha, const LinhaTransporte& l, double total)
{
    rd.ImpF(linha, l.coluna, QString::fromLatin1(l.texto) + ReplicaCaractere(QLatin1Char('.'), l.pontos), l.atributo);
    rd.ImpF(linha, l.colunaValor, PreencheEsquerda(nullptr, Mascara(l.mascara, total), l.largura), l.atributo);
}

}  // namespace

const LinhaTransporte kTransportarPontos{8, "A TRANSPORTAR", 43, 66, "##,###,##0.00", 9, 32};
const LinhaTransporte kDeTransportePontos{8, "DE TRANSPORTE", 43, 65, kValor, 10, 32};

// A product code wins over an observation, and TIPO counts only when both are null.
LinhaCorpo TipoLinhaCorpo(const TQuery& itens)
{
    if (!itens.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->IsNull())
        return LinhaCorpo::Produto;
    if (!itens.FieldByName(QStringLiteral("OBSERVACAO_CORPO"))->IsNull())
        return LinhaCorpo::Observacao;
    return Valor(itens, "TIPO") == 3 ? LinhaCorpo::Lacre : LinhaCorpo::Texto;
}

bool ImprimeLacre(const TDataSet& nota)
{
    return Valor(nota, "ORDEM_CARREGAMENTO") == Valor(nota, "MENOR_ORDEM_CARREGAMENTO");
}

// Returns false only for a product row, which the caller must print itself. A Lacre row withheld
// by ImprimeLacre returns true with nothing printed.
bool ImprimeLinhaTexto(TRDprint& rd, const TDataSet& nota, const TQuery& itens, int linha, const MapaTextoCorpo& mapa)
{
    const LinhaCorpo tipo = TipoLinhaCorpo(itens);
    switch (tipo) {
    case LinhaCorpo::Produto: return false;
    case LinhaCorpo::Observacao:
        rd.ImpF(linha, 2, LimpaTextoImpressao(JuntaLinhas(Texto(itens, "OBSERVACAO_CORPO"))), mapa.atributoObservacao);
        if (Valor(itens, "DESCONTO_SUFRAMA") != 0)
            ImprimeCampos(rd, itens, {&mapa.desconto, 1}, linha);
        return true;
    case LinhaCorpo::Lacre:
    case LinhaCorpo::Texto:
        if (tipo == LinhaCorpo::Lacre && !ImprimeLacre(nota))
            return true;
        ImprimeCampos(rd, itens, {tipo == LinhaCorpo::Lacre ? &mapa.lacre : &mapa.texto, 1}, linha);
        if (Valor(itens, "TOTAL_ITEM") > 0)
            ImprimeCampos(rd, itens, {&mapa.total, 1}, linha);
        return true;
    }
    return true;
}

// Reads the query twice, first for the page count, so it must be able to go back to its first row.
// imprime is given only the row and has to take the line from transporte.Linha().
int ImprimeLinhasCorpo(Transporte& transporte, TQuery& itens, const std::function<void(const TQuery&)>& imprime)
{
    std::vector<double> valores;
    for (itens.First(); !itens.Eof(); itens.Next())
        valores.push_back(Valor(itens, "TOTAL_ITEM"));
    transporte.Prepara(valores);
    for (itens.First(); !itens.Eof(); itens.Next()) {
        transporte.Passo();
        imprime(itens);
        transporte.Soma(Valor(itens, "TOTAL_ITEM"));
    }
    return transporte.Paginas();
}

int Transporte::ContaPaginas(int capacidade, const std::vector<double>& valores, PaginaTrazida forma,
                             const std::vector<int>& linhasLinha)
{
    int paginas = 1;
    int linhas = 0;
    double total = 0;
    bool trazido = false;
    for (std::size_t i = 0; i < valores.size(); ++i) {
        const int n = i < linhasLinha.size() ? linhasLinha[i] : 1;
        // The linhas > 0 test keeps a row taller than the page from turning an empty page.
        if (linhas > 0 && linhas + n > Limite(capacidade, trazido, forma, valores.size() - i)) {
            ++paginas;
            linhas = 0;
            // A total of 0 brings no carry line, so the next page keeps its full capacity.
            if (total > 0)
                trazido = true;
        }
        linhas += n;
        total += valores[i];
    }
    return paginas;
}

// Must run before the first Passo, which turns no page once m_pagina has reached this count.
void Transporte::Prepara(const std::vector<double>& valores, const std::vector<int>& linhas)
{
    m_paginas = ContaPaginas(m_forma.capacidade, valores, m_forma.trazida, linhas);
    m_linhas = int(valores.size());
}

// Takes the further lines of a row whose full height was given to Passo: Passo(3) moves down one
// line, and two calls here take the rest. It never turns the page.
void Transporte::Continua()
{
    ++m_linha;
    ++m_linhasPagina;
}

void Transporte::Passo(int linhas)
{
    bool continua = false;
    const std::size_t restantes = m_linhas > m_passos ? std::size_t(m_linhas - m_passos) : 1;
    ++m_passos;
    if (m_linhasPagina > 0 && m_linhasPagina + linhas > Limite(m_forma.capacidade, m_trazido, m_forma.trazida, restantes) &&
        m_pagina < m_paginas) {
        m_linha += m_forma.saltoTransportar;
        if (m_forma.transportar)
            ImprimeLinha(m_rd, m_linha, *m_forma.transportar, m_total);
        else
            m_rd.Imp(m_linha, m_forma.colunaTransportar,
                     QStringLiteral("A TRANSPORTAR....    ") + Mascara("##,###,##0.00", m_total));
        ImprimeFixos(m_rd, m_forma.asteriscos);
        // The old page is finished before NovaPagina, and m_pagina rises between the two
        // callbacks, so the footer still gets the old number.
        m_rodape(m_pagina, m_paginas);
        m_rd.NovaPagina();
        ++m_pagina;
        m_cabecalho();
        m_linha = m_forma.linhaContinuacao > 0 ? m_forma.linhaContinuacao : m_forma.linhaInicial;
        m_linhasPagina = 0;
        continua = true;
    }
    ++m_linha;
    // The carry line uses up a line without raising m_linhasPagina; Limite makes up for it through
    // m_trazido.
    if (continua && m_total > 0) {
        if (m_forma.deTransporte)
            ImprimeLinha(m_rd, m_linha, *m_forma.deTransporte, m_total);
        else
            m_rd.Imp(m_linha, m_forma.colunaDeTransporte, QStringLiteral("DE TRANSPORTE .....  ") + Mascara(kValor, m_total));
        ++m_linha;
        m_trazido = true;
    }
    ++m_linhasPagina;
}

void ImprimeItem(TRDprint& rd, Transporte& transporte, const TQuery& itens, const MapaItem& mapa)
{
    if (!itens.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->IsNull()) {
        transporte.Passo();
        ImprimeCampos(rd, itens, mapa.produto, transporte.Linha());
        if (Valor(itens, "QUANTIDADE") != 0)
            ImprimeCampos(rd, itens, {&mapa.quantidade, 1}, transporte.Linha());
    } else {
        const QString corpo = Texto(itens, "OBSERVACAO_CORPO");
        if (corpo.isEmpty()) {
            transporte.Passo();
            ImprimeCampos(rd, itens, {&mapa.descricao, 1}, transporte.Linha());
            if (Valor(itens, "TOTAL_ITEM") > 0)
                ImprimeCampos(rd, itens, {&mapa.total, 1}, transporte.Linha());
        } else {
            for (const QString& parte : LinhasTextoCorpo(corpo)) {
                transporte.Passo();
                rd.Imp(transporte.Linha(), mapa.colunaCorpo, parte);
            }
        }
    }
    // Added once an item, after all its lines: an observation broken over two pages carries a
    // total without its own item.
    transporte.Soma(Valor(itens, "TOTAL_ITEM"));
}

}  // namespace tavro::printing::outbound
