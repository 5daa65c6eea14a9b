/*
 * Prints standalone notes on continuous forms from a FormaContinua page map. ExecutaContinua sets
 * up the run and hands each note to ImprimeNotaContinua, which prints the header and first-page
 * blocks, then the body, then the closing blocks. The body takes each of its lines from a
 * QuebraPagina, which counts them and turns the page when one is full. That order matters: after
 * the body the printer is on the note's last page and cannot go back to the first.
 */
#include "printing/standalone/continuo.h"

#include "frame/rotinas.h"
#include "frame/u_tavro.h"
#include "platform/db/query.h"
#include "platform/format/format_float.h"
#include "platform/report/rdprint.h"
#include "printing/common/textos.h"

namespace tavro::printing::standalone {

// Both counters start as if the header had just been printed, so the caller prints the first one
// itself; cabecalho runs only for the pages after it.
QuebraPagina::QuebraPagina(TRDprint& rd, int linhaCabecalho, int limite, std::function<void()> asteriscos,
                           std::function<void()> cabecalho)
    : m_rd(rd),
      m_linhaCabecalho(linhaCabecalho),
      m_limite(limite),
      m_asteriscos(std::move(asteriscos)),
      m_cabecalho(std::move(cabecalho)),
      m_linha(linhaCabecalho)
{
}

int QuebraPagina::proxima()
{
    ++m_linha;
    ++m_contagem;
    VerificaQuebraPagina();
    return m_linha;
}

void QuebraPagina::VerificaQuebraPagina()
{
    if (m_contagem <= m_limite)
        return;
    // Formatted once, so the amount carried out and the amount carried in are the same text.
    const QString total = Mascara("##,###,##0.00", m_total);
    m_rd.Imp(m_linha, 10, QStringLiteral("A TRANSPORTAR....           ") + total);
    // The stars belong to the page being left, so they must come before NovaPagina, and the header
    // after it.
    m_asteriscos();
    m_rd.NovaPagina();
    m_cabecalho();
    m_linha = m_linhaCabecalho + 1;
    m_rd.Imp(m_linha, 10, QStringLiteral("DE TRANSPORTE....           ") + total);
    // Two lines are already spoken for on the new page: the carried total and the body line about
    // to be printed. A following page therefore holds one body line fewer than the first.
    m_contagem = 2;
    ++m_linha;
}

// An empty result means no producer line, and ImprimeNotaContinua then skips it. The SIF column is
// there only when the note query was built with its empresa switch.
QString ProdutorOrvelo(const TDataSet& nota, const QString& nome9)
{
    if (Valor(nota, "CODIGO_EMPRESA") == 15 || nota.FieldByName(QStringLiteral("SIF"))->IsNull())
        return QString();
    return LinhaProdutor(Valor(nota, "CODIGO_EMPRESA"), Texto(nota, "RAZAO_SOCIAL_EMPRESA"), Texto(nota, "SIF"), nome9);
}

namespace {

// Runs once for the first page and again from QuebraPagina for each further one, so it should
// print only what belongs on every page.
void Cabecalho(const NotaAvulsa& n, const FormaContinua& f)
{
    TRDprint& rd = n.rd;
    const QString numero = FormatFloat(QStringLiteral("000000"), n.numero);
    ImprimeEm(rd, f.marca, QStringLiteral("XX"));
    ImprimeEm(rd, f.numero, numero, f.atributoNumero);
    ImprimeEm(rd, f.canhoto, numero, 32);
    ImprimeCampos(rd, n.nota, f.cabecalho);
    ImprimeEm(rd, f.operacao, CodigoOperacao(n.nota));
    ImprimeEm(rd, f.documento, NumeroFiscalCliente(n.nota));
    ImprimeEm(rd, f.inscricao, InscricaoCliente(n.nota));
}

void Corpo(NotaAvulsa& n, const FormaContinua& f)
{
    TRDprint& rd = n.rd;
    QuebraPagina corpo(
        rd, f.linhaCabecalho, f.limite, [&] { ImprimeFixos(rd, f.asteriscos); }, [&] { Cabecalho(n, f); });
    for (auto itens = Itens(n, FormaItens::Limite); !itens->Eof(); itens->Next()) {
        // The line is taken before the item's value is added. A page turned here carries the total
        // without this item, while one turned between its description pieces already includes it.
        const int linha = corpo.proxima();
        ImprimeCampos(rd, *itens, f.item, linha);
        corpo.soma(Valor(*itens, "VALOR_TOTAL"));
        // The first piece after the item's numbers, on its line; each further one on a line of its own.
        const QStringList descricao = Pedacos(DescricaoItem(*itens), 45, 0);
        // The first piece shares the item's line and takes no new one: three pieces use three body
        // lines in all, and an item without a description still uses one.
        for (int i = 0; i < descricao.size(); ++i)
            rd.Imp(i == 0 ? linha : corpo.proxima(), f.colunaDescricao, descricao[i]);
    }
    for (const QString& p : PedacosJuntos(Texto(n.nota, "OBSERVACOES_CORPO"), 150, 0))
        rd.Imp(corpo.proxima(), 7, p);
    for (const QString& texto : ObservacoesGrupo(n))
        for (const QString& p : PedacosJuntos(texto, 145, 0))
            rd.Imp(corpo.proxima(), f.colunaGrupo, p);
    // TIPO_FRETE holds the '1' or '2' made by the note query, not the stored letter.
    if (f.colunaCif && Texto(n.nota, "TIPO_FRETE") == QLatin1String("1") && Valor(n.nota, "FRETE") > 0)
        rd.Imp(corpo.proxima(), f.colunaCif,
               QStringLiteral("VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ ") +
                   Mascara("#,###,##0.00", Valor(n.nota, "FRETE")));
}

}  // namespace

void ImprimeNotaContinua(NotaAvulsa& n, const FormaContinua& f)
{
    TRDprint& rd = n.rd;
    const TQuery& nota = n.nota;

    Cabecalho(n, f);
    if (f.linhaExtenso) {
        const QStringList extenso = ExtensoValorTotal(nota, 0);
        for (int i = 0; i < extenso.size(); ++i)
            rd.Imp(f.linhaExtenso + i, 17, extenso[i]);
    }
    const std::vector<Titulo> titulos = Titulos(n);
    // Both ends count: 20 to 23 gives room for four bills, and the loop stops there even if more
    // are left.
    int linha = f.titulos.primeira;
    for (std::size_t i = 0; i < titulos.size() && linha <= f.titulos.ultima; ++i, ++linha) {
        rd.Imp(linha, f.titulos.numero, titulos[i].numero);
        rd.Imp(linha, f.titulos.vencimento, titulos[i].vencimento);
        rd.Imp(linha, f.titulos.valor, AlinhaDireita(Mascara(kValor, titulos[i].valor), 10));
    }

    // May turn pages, so what belongs on the first page is printed above and what belongs on the
    // last page below.
    Corpo(n, f);

    ImprimeCampos(rd, nota, f.totais);
    ImprimeEm(rd, f.frete, FreteItemLimite(nota));
    ImprimeEm(rd, f.seguro, QStringLiteral("0,00"));
    const QString produtor = f.linhaProdutor(nota);
    if (!produtor.isEmpty())
        ImprimeEm(rd, f.produtor, produtor);
    if (!nota.FieldByName(QStringLiteral("OBSERVACOES_ADICIONAIS"))->IsNull()) {
        const QStringList adicionais = PedacosJuntos(Texto(nota, "OBSERVACOES_ADICIONAIS"), 70, 2);
        for (int i = 0; i < adicionais.size(); ++i)
            rd.Imp(f.adicionais.linha + i, f.adicionais.coluna, adicionais[i]);
    }
    if (f.linhaTributos) {
        linha = f.linhaTributos;
        for (auto tributos = LinhasTributacao(n); !tributos->Eof(); tributos->Next())
            ImprimeCampos(rd, *tributos, f.tributos, linha++);
    }
    if (f.classificacoes.linha) {
        const QStringList ncm = ClassificacoesNcm(ItensNcm::Avulsa, Valor(n.nota, "SEQUENCIAL_NOTA_SAIDA"), n.marca);
        // Fills the row first, then moves down: with 4 to a line, index 5 lands one line down and
        // 16 columns right. classificacoesPorLinha must not be 0 when a line is given, as it is
        // the divisor.
        for (int i = 0; i < ncm.size(); ++i)
            rd.Imp(f.classificacoes.linha + i / f.classificacoesPorLinha,
                   f.classificacoes.coluna + 16 * (i % f.classificacoesPorLinha), ncm[i]);
    }
    // The cut at 60 includes the 9 characters of the label, which leaves 51 for the name.
    ImprimeEm(rd, f.clienteCanhoto, (QStringLiteral("Cliente: ") + Texto(nota, "NOME_CLIENTE")).left(60));
    ImprimeEm(rd, f.valorCanhoto, QStringLiteral("Valor Total: ") + Mascara(kValor, Valor(nota, "VALOR_TOTAL")));
    if (f.numeroFinal.linha)
        ImprimeEm(rd, f.numeroFinal, FormatFloat(QStringLiteral("000000"), n.numero));
}

void ExecutaContinua(QObject* owner, TRDprint* rd, const FormaContinua& f, std::span<const Repasse> repasses)
{
    Layout layout;
    // Held as a span, so the caller's array must stay alive until the run ends.
    layout.opcoes.repasses = repasses;
    layout.opcoes.pagina = {88, 165, Oito, S20cpp, true};
    layout.opcoes.escolha = Escolha::Setup;
    layout.opcoes.consulta.marca = QStringLiteral("/*PRG#7962*/");
    // The page maps must name the substitution tax by this alias. The other query switches keep
    // their defaults, so the company columns used by the producer line are present.
    layout.opcoes.consulta.aliasSubstituicao = QStringLiteral("VALOR_ICMS_SUBSTITUICAO");
    // The form is captured by reference and must outlive the run.
    layout.imprime = [&f](NotaAvulsa& n) { ImprimeNotaContinua(n, f); };
    ExecutaAvulsas(owner, rd, layout);
}

}  // namespace tavro::printing::standalone
