/*
 * Places the item lines of a standalone note on the report under three policies. The first gathers
 * its lines, lets the caller check their count and only then prints them. The other two print as
 * they read the datasets and keep row counters, page counts and running totals between calls. When
 * a page fills they write the carry totals, call back to the layout for the page change and go on
 * below the repeated totals. Because a break can come between two slices of one description, row
 * numbers have to be read again after each advance.
 */
#include "printing/standalone/corpos.h"

#include "frame/rotinas.h"
#include "frame/u_tavro.h"
#include "platform/db/query.h"
#include "platform/report/rdprint.h"
#include "printing/common/registro.h"
#include "printing/common/textos.h"

#include <algorithm>

namespace tavro::printing::standalone {

// ----- item limit

void CorpoLimitado::texto(int coluna, const QStringList& pedacos, int primeiraColuna)
{
    for (int i = 0; i < pedacos.size(); ++i)
        linha({{i == 0 && primeiraColuna ? primeiraColuna : coluna, pedacos[i]}});
}

bool CorpoLimitado::cif() const
{
    // contagem() and imprime() both ask this, so the freight line that is counted is the one that
    // gets printed.
    return m_limite.colunaCif > 0 && Texto(m_nota, "TIPO_FRETE") == QLatin1String("1") && Valor(m_nota, "FRETE") > 0;
}

int CorpoLimitado::contagem() const
{
    return m_contadas + (cif() ? 1 : 0);
}

void CorpoLimitado::confere() const
{
    // With maximo 20, twenty gathered lines pass, but twenty plus the CIF line make 21 and are
    // refused. Rows added by branca() are not in this count, though imprime() gives them a row.
    if (contagem() > m_limite.maximo)
        Recusa(MensagemLimite(), Valor(m_nota, "SEQUENCIAL_NOTA_SAIDA"));
}

int CorpoLimitado::imprime(TRDprint& rd) const
{
    int linha = m_limite.linhaAnterior;
    for (const LinhaCorpo& celulas : m_linhas) {
        ++linha;
        for (const Celula& c : celulas)
            ImprimeEm(rd, {linha, c.coluna}, c.texto, c.atributo);
    }
    // The blank line is left out when it would push the CIF line past the limit. With maximo 10,
    // eight lines, the blank and the CIF line fill ten rows; nine lines and the CIF line also fill
    // ten. The blank row is part of the returned value even without a CIF line.
    if (m_contadas < m_limite.maximo - 1)
        ++linha;
    if (cif())
        rd.Imp(++linha, m_limite.colunaCif,
               QStringLiteral("VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ ") +
                   Mascara("#,###,##0.00", Valor(m_nota, "FRETE")));
    return linha;
}

// ----- carry-over pages

CorpoTransportado::CorpoTransportado(TRDprint& rd, const Transporte& t, int itens, std::function<void()> preenche,
                                     std::function<void()> cabecalho)
    : m_rd(rd),
      m_t(t),
      m_preenche(std::move(preenche)),
      m_cabecalho(std::move(cabecalho)),
      m_linha(t.primeiraLinha),
      m_linhasCorpo(itens)
{
}

void CorpoTransportado::continuacao()
{
    // The constructor already put the items into m_linhasCorpo, so item() raises the page count
    // alone; a continuation is found only while printing and has to raise both.
    ++m_linhasPagina;
    ++m_linhasCorpo;
    avanca();
}

void CorpoTransportado::avanca()
{
    // The second test keeps a body that just fits on one page from breaking: with linhasPagina 10,
    // ten lines stay together, while twelve items break after the tenth. m_seguiu takes one line
    // off the following pages for the follow-up line.
    if (m_linhasPagina >= m_t.linhasPagina - m_seguiu && m_linhasCorpo > m_t.linhasPagina) {
        m_transportou = true;
        m_linha += 1 + m_t.brancasAntesTransporta;
        m_rd.Imp(m_linha, m_t.colunaTransporta, QStringLiteral("A TRANSPORTAR....    ") + Mascara("##,###,##0.00", m_total));
        // The order matters: the fills belong to the page being left, the header to the new one.
        m_preenche();
        m_rd.NovaPagina();
        m_cabecalho();
        // The increment below still applies, so with linhaContinua 20 the follow-up line stands on
        // row 21 and the next body line on row 22.
        m_linha = m_t.linhaContinua;
        m_linhasPagina = 0;
    }
    ++m_linha;
    if (m_transportou && m_total > 0) {
        m_rd.Imp(m_linha, m_t.colunaSegue, QString::fromLatin1(m_t.textoSegue) + Mascara(kValor, m_total));
        m_seguiu = 1;
        m_transportou = false;
        ++m_linha;
    }
}

void ImprimeItensTransportados(TRDprint& rd, TQuery& itens, CorpoTransportado& corpo, const ItensTransportados& forma)
{
    for (itens.First(); !itens.Eof(); itens.Next()) {
        corpo.item();
        for (const Celula& c : Celulas(itens, forma.item))
            ImprimeEm(rd, {corpo.linha(), c.coluna}, c.texto, c.atributo);
        if (forma.codigo && !itens.FieldByName(QString::fromLatin1(forma.codigo->campo))->IsNull())
            ImprimeEm(rd, {corpo.linha(), forma.codigo->coluna}, TextoCampo(itens, *forma.codigo), forma.codigo->atributo);
        // Added before the description is placed, so a break among its pieces carries a total that
        // includes this item.
        corpo.soma(Valor(itens, "VALOR_TOTAL"));
        const QStringList pedacos = Pedacos(DescricaoItem(itens), forma.largura, forma.pedacos);
        for (int i = 0; i < pedacos.size(); ++i) {
            // This may change page, which is why corpo.linha() is asked again for each piece.
            if (i > 0)
                corpo.continuacao();
            ImprimeEm(rd, {corpo.linha(), forma.colunaDescricao}, pedacos[i], forma.atributo);
        }
        corpo.avanca();
    }
}

// ----- products and services in two areas

CorpoDuasAreas::CorpoDuasAreas(TRDprint& rd, const DuasAreas& d, TQuery& produtos, TQuery& servicos,
                               std::function<void(int)> produto, std::function<void(int)> servico,
                               std::function<void(bool)> quebra)
    : m_rd(rd),
      m_d(d),
      m_produtos(produtos),
      m_servicos(servicos),
      m_produto(std::move(produto)),
      m_servico(std::move(servico)),
      m_quebra(std::move(quebra)),
      m_linhaProduto(d.linhaProdutos),
      m_linhaServico(d.linhaServicos)
{
    // The line estimate: a line a product and the further lines of long descriptions.
    for (m_produtos.First(); !m_produtos.Eof(); m_produtos.Next()) {
        // With larguraProduto 45 and estimativaProduto 4, a description of 100 characters gives 3
        // and the row counts 4; one of 45 characters or fewer counts 1.
        const int tamanho = int(DescricaoItem(m_produtos).size());
        m_estimativa +=
            1 +
            (tamanho > d.larguraProduto ? std::min(d.estimativaProduto, (tamanho + d.larguraProduto - 1) / d.larguraProduto) : 0);
    }
    for (m_servicos.First(); !m_servicos.Eof(); m_servicos.Next()) {
        ++m_servicosRestantes;
        const int tamanho = int(DescricaoItem(m_servicos).size());
        if (tamanho > d.larguraProduto)
            m_estimativa += (tamanho + d.larguraProduto - 1) / d.larguraProduto;
    }
    // The counting loops left both datasets at their end, and imprime() starts from the current
    // rows.
    m_produtos.First();
    m_servicos.First();
}

int CorpoDuasAreas::imprime()
{
    while (!m_produtos.Eof() || !m_servicos.Eof()) {
        // Each product row counts at least 1 and takes off exactly 1 when placed, so the estimate
        // stays at 1 or more while products remain. With servicosRetem 12, a last product waits
        // while 13 services are left.
        const bool produto =
            !m_produtos.Eof() && (m_estimativa > 1 || (m_estimativa == 1 && m_servicosRestantes <= m_d.servicosRetem));
        if (produto)
            imprimeProduto();
        servicos(!produto);
    }
    return m_linhaProduto;
}

void CorpoDuasAreas::imprimeProduto()
{
    m_totalProdutos += Valor(m_produtos, "VALOR_TOTAL");
    if (Texto(m_produtos, "TIPO") == QLatin1String("D")) {
        m_produto(m_linhaProduto);
        m_produtos.Next();
        ++m_linhaProduto;
        --m_estimativa;
        return;
    }
    m_produto(m_linhaProduto);
    ++m_linhasProduto;
    const QString descricao = DescricaoItem(m_produtos);
    QStringList pedacos{descricao.left(m_d.larguraProduto)};
    pedacos << Pedacos(descricao.mid(m_d.larguraProduto), m_d.larguraProdutoSeguinte, m_d.pedacosProduto - 1);
    for (int i = 0; i < pedacos.size(); ++i) {
        if (i > 0) {
            ++m_linhaProduto;
            ++m_linhasProduto;
            // Called before the slice is drawn: if the page is full, the services are placed, the
            // page changes and m_linhaProduto moves to the new page. The dataset stays on this
            // product until its last slice, so the products do not look finished here.
            servicos(false);
        }
        ImprimeEm(m_rd, {m_linhaProduto, m_d.colunaProduto}, m_d.semAcentos ? RemoveAcentos(pedacos[i]) : pedacos[i],
                  m_d.atributoProduto);
    }
    m_produtos.Next();
    ++m_linhaProduto;
    --m_estimativa;
}

void CorpoDuasAreas::servicos(bool cheio)
{
    // Services wait until the product lines fill the page, the products run out or the caller
    // forces a pass.
    if (!m_produtos.Eof() && m_linhasProduto < m_d.produtosPagina && !cheio)
        return;
    int linhas = 0;
    // While products remain, the last service is held back.
    while (!m_servicos.Eof() && linhas < m_d.servicosPasso && !(!m_produtos.Eof() && m_servicosRestantes == 1)) {
        ++linhas;
        if (Texto(m_servicos, "TIPO") == QLatin1String("D")) {
            m_servico(m_linhaServico);
            m_servicos.Next();
            m_linhaServico += 2;  // the next line, or the carry line, goes below the discount
            --m_servicosRestantes;
            continue;
        }
        const double irrf = m_d.retido ? Valor(m_servicos, "IRRF") : 0;
        // m_pendente holds the unprinted rest of the current service and survives a page change.
        // Empty means a new row, so its value, tax and cells are handled once. At width 80, a
        // description of 200 characters prints 80 and 80 in one turn and 40 in the next.
        if (m_pendente.isEmpty()) {
            m_totalServicos += Valor(m_servicos, "VALOR_TOTAL");
            m_retido += Valor(m_servicos, "VALOR_TOTAL") * irrf / 100;  // once a row
            m_servico(m_linhaServico);
            m_pendente = DescricaoItem(m_servicos);
        }
        ImprimeEm(m_rd, {m_linhaServico, m_d.colunaServico},
                  m_d.semAcentos ? RemoveAcentos(m_pendente.left(m_d.larguraServico)) : m_pendente.left(m_d.larguraServico),
                  m_d.atributoServico);
        m_pendente = m_pendente.mid(m_d.larguraServico);
        if (m_pendente.size() >= 2) {
            if (linhas == m_d.servicosPasso) {
                ++m_linhaServico;  // the carry line goes below the slice
                // Leaves without moving the dataset, so the next pass resumes this same service
                // from m_pendente.
                break;
            }
            ++m_linhaServico;
            ++linhas;
            ImprimeEm(m_rd, {m_linhaServico, m_d.colunaServico}, RemoveAcentos(m_pendente.left(m_d.larguraServico)),
                      m_d.atributoServico);
            m_pendente = m_pendente.mid(m_d.larguraServico);
        }
        // The amount is the tax withheld over the services so far, while the rate is this row's:
        // two services of 1000 at 1.5 show 15, then 30. This row is not counted in linhas.
        if (irrf > 0) {
            ++m_linhaServico;
            ImprimeEm(m_rd, {m_linhaServico, m_d.colunaRetido},
                      QStringLiteral("Imposto de Renda Retido na Fonte ") +
                          (m_d.retidoComAliquota ? Mascara("#0", irrf) + QStringLiteral("% : ") : QString()) +
                          Mascara(kValor, m_retido),
                      m_d.atributoRetido);
        }
        if (m_pendente.isEmpty())
            m_servicos.Next();
        ++m_linhaServico;
        --m_servicosRestantes;
    }
    m_quebrar = !(m_produtos.Eof() && m_servicos.Eof() && m_pendente.isEmpty());
    if (m_quebrar)
        troca();
}

void CorpoDuasAreas::troca()
{
    if (m_totalProdutos > 0)
        m_rd.Imp(m_linhaProduto, m_d.colunaTransporta,
                 QStringLiteral("A TRANSPORTAR....    ") + Mascara("##,###,##0.00", m_totalProdutos));
    if (m_totalServicos > 0)
        m_rd.Imp(m_linhaServico, m_d.colunaTransporta,
                 QStringLiteral("A TRANSPORTAR....    ") + Mascara("##,###,##0.00", m_totalServicos));
    // Must come before the rows are reset, since the comparison tells whether the service area was
    // used on the page being left.
    m_quebra(m_linhaServico > m_d.linhaServicos);
    m_linhaProduto = m_d.linhaProdutosSeguinte;
    m_linhaServico = m_d.linhaServicos;
    m_quebrar = false;
    m_linhasProduto = 0;
    if (m_totalProdutos > 0) {
        m_rd.Imp(m_linhaProduto, m_d.colunaSegueProduto,
                 QStringLiteral("DE TRANSPORTE ..... ") + Mascara(kValor, m_totalProdutos));
        // The follow-up line uses up one of the page's produtosPagina lines.
        m_linhasProduto = 1;
        ++m_linhaProduto;
    }
    if (m_totalServicos > 0) {
        m_rd.Imp(m_linhaServico, m_d.colunaSegueServico,
                 QStringLiteral("DE TRANSPORTE ..... ") + Mascara(kValor, m_totalServicos));
        ++m_linhaServico;
    }
}

void ImprimeProduto(TRDprint& rd, const TDataSet& produtos, std::span<const Campo> celulas, const Campo& codigo, int linha)
{
    ImprimeCampos(rd, produtos, celulas, linha);
    // The test is on CODIGO_PRODUTO, whichever field codigo prints.
    if (!produtos.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->IsNull())
        ImprimeCampos(rd, produtos, {&codigo, 1}, linha);
}

}  // namespace tavro::printing::standalone
