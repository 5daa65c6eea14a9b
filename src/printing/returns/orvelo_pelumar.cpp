// The pelumar and sotavi plants' return notes: twin forms of 88 x 165 whose items carry over to
// further pages (24 and 25 counted lines a page), with the carried and brought-forward totals,
// asterisks over the boxes of a page that continues, and the header on every page.

#include "printing/returns/corrida_devolucoes.h"
#include "printing/common/orvelo_pelumar.h"
#include "printing/returns/layouts.h"
#include "printing/returns/orvelo.h"

#include "frame/rotinas.h"
#include "frame/u_tavro.h"
#include "platform/core/exceptions.h"
#include "platform/db/query.h"
#include "platform/report/rdprint.h"
#include "platform/ui/dialogs.h"
#include "printing/common/textos.h"

#include <vector>

namespace {

using namespace tavro::printing;
using namespace tavro::printing::returns;
namespace forma = tavro::printing::formularios::orvelo_pelumar;

// Prints a return note whose items may run over several pages, from one routine driven by a Forma
// of positions and limits for each of the two plants. The entry points pass their Forma to
// imprime, which sends companies 4 and 5 to the taquemo and brenoca forms and otherwise runs
// PaginaDevolucao through Executa. PaginaDevolucao walks the counted item query, keeping the
// current row, the lines used on the page and the running total. Before a line is printed,
// testaTransporte may close the page and reopen the form with the total brought forward. Totals
// and references are printed once, on the last page.
const QString kEtiqueta = QStringLiteral("PRG #7956");

// What the twins print where.
struct Forma {
    // The spans only view the tables below, so what they point at must outlive the Forma.
    // Constants at namespace scope meet this; a temporary vector would not.
    std::span<const Campo> cabecalho;
    Pos xx, numero, canhoto, documento;
    // The item loop steps the row before printing, so the first item lands on inicio + 1: row 28
    // for pelumar, 27 for sotavi.
    int inicio;  // L after the header step
    // The most counted lines a page may hold. The brought-forward line counts as well, so a
    // continued pelumar page with a limit of 24 has 23 lines left.
    int limite;  // M
    std::span<const Campo> produto;
    // A single cell, handed to ImprimeCelulas as a span of one element.
    Campo descricaoDesconto;
    int colunaObservacao;
    std::span<const Campo> totais;
    std::span<const TextoFixo> literais;    // of the last page
    std::span<const TextoFixo> asteriscos;  // of a page that continues
    Pos numeroRodape;                       // {0, 0}: none
    int referencias;                        // the heading's line
};

// HORA_ENTRADA comes from the column that orvelo::HoraEntrada adds to the query, so the cell and
// that call belong together.
const Campo kCabecalhoPelumar[] = {
    {.linha = 9, .coluna = 2, .campo = "DESCRICAO_NATUREZA_OPERACAO", .corte = 40, .atributo = 128},
    {9, 48, "CODIGO_NATUREZA_OPERACAO", nullptr},
    {13, 3, "RAZAO_SOCIAL_CLIENTE", nullptr},
    {13, 150, "DATA_EMISSAO", nullptr},
    {16, 150, "DATA_ENTRADA", nullptr},
    {16, 3, "ENDERECO_CLIENTE", nullptr},
    {16, 90, "BAIRRO_CLIENTE", nullptr},
    {16, 119, "CEP_CLIENTE", nullptr},
    {19, 3, "CIDADE_CLIENTE", nullptr},
    {19, 66, "FONE_CLIENTE", nullptr},
    {19, 95, "UF_CLIENTE", nullptr},
    {19, 103, "INSCRICAO_ESTADUAL_CLIENTE", nullptr},
    {19, 150, "HORA_ENTRADA", nullptr},
};
const Campo kCabecalhoSotavi[] = {
    {.linha = 9, .coluna = 3, .campo = "DESCRICAO_NATUREZA_OPERACAO", .corte = 40, .atributo = 64},
    {9, 55, "CODIGO_NATUREZA_OPERACAO", nullptr},
    {12, 3, "RAZAO_SOCIAL_CLIENTE", nullptr},
    {12, 150, "DATA_EMISSAO", nullptr},
    {14, 150, "DATA_ENTRADA", nullptr},
    {14, 3, "ENDERECO_CLIENTE", nullptr},
    {14, 90, "BAIRRO_CLIENTE", nullptr},
    {14, 119, "CEP_CLIENTE", nullptr},
    {16, 3, "CIDADE_CLIENTE", nullptr},
    {16, 64, "FONE_CLIENTE", nullptr},
    {16, 93, "UF_CLIENTE", nullptr},
    {16, 103, "INSCRICAO_ESTADUAL_CLIENTE", nullptr},
    {16, 150, "HORA_ENTRADA", nullptr},
};

const Campo kProdutoPelumar[] = {
    {0, 1, "CODIGO_PRODUTO", "#######", 7, Ajuste::Direita},
    {.linha = 0, .coluna = 10, .campo = "DESCRICAO_PRODUTO", .corte = 40},
    {0, 53, "QUANTIDADE", "00#.###", 8, Ajuste::Direita},
    {.linha = 0, .coluna = 64, .campo = "CLASSIFICACAO_FISCAL", .corte = 5},
    {0, 70, "CODIGO_SITUACAO_TRIBUTARIA", nullptr},
    {.linha = 0, .coluna = 75, .campo = "CODIGO_UNIDADE_MEDIDA", .corte = 3},
    {0, 79, "PESO", "#,###,###.000", 10, Ajuste::Direita},
    {0, 88, "VALOR_UNITARIO", kValor, 10, Ajuste::Direita},
    {0, 110, "VALOR_TOTAL_PRODUTO", kValor, 10, Ajuste::Direita},
    {0, 132, "ALIQUOTA_ICMS", "#0.0"},
};
const Campo kProdutoSotavi[] = {
    {0, 2, "CODIGO_PRODUTO", "#######", 7, Ajuste::Direita},
    {.linha = 0, .coluna = 14, .campo = "DESCRICAO_PRODUTO", .corte = 40},
    {0, 61, "QUANTIDADE", "00#.###", 8, Ajuste::Direita},
    {.linha = 0, .coluna = 71, .campo = "CLASSIFICACAO_FISCAL", .corte = 5},
    {0, 79, "CODIGO_SITUACAO_TRIBUTARIA", nullptr},
    {.linha = 0, .coluna = 89, .campo = "CODIGO_UNIDADE_MEDIDA", .corte = 3},
    {0, 100, "PESO", "#,###,###.000", 10, Ajuste::Direita},
    {0, 120, "VALOR_UNITARIO", kValor, 10, Ajuste::Direita},
    {0, 140, "VALOR_TOTAL_PRODUTO", kValor, 10, Ajuste::Direita},
    {0, 153, "ALIQUOTA_ICMS", "#0.0"},
};
// Shared by both plants, at column 135 on either form. The item loop prints it only for amounts
// above zero.
const Campo kValorDesconto = {0, 135, "VALOR_DESCONTO", "#,0.00;0", 10, Ajuste::Preenche};

// The ICMS boxes and the freight.
const Campo kValores[] = {
    {53, 18, "BASE_ICMS", kValor},
    {53, 45, "IMPOSTO_ICMS", kValor},
    {53, 80, "BASE_ICMS_SUBSTITUICAO", kValor},
    {53, 110, "IMPOSTO_ICMS_SUBSTITUICAO", kValor},
    {53, 145, "TOTAL_PRODUTOS", kValor},
    {56, 19, "FRETE", kValor},
};
// The volumes and weights.
const Campo kPesos[] = {
    {65, 117, "PESO_BRUTO", "#,##0.000", 9, Ajuste::Direita},
    {65, 145, "PESO_LIQUIDO", "#,##0.000", 9, Ajuste::Direita},
};
// Must be defined before kPelumar, whose span takes this vector's address and size when it is
// initialised.
const std::vector<Campo> kTotaisPelumar = Junta({kValores, forma::kValoresTransportadora, kPesos});
// Sotavi's freight, carrier and weight cells stand in one plain array, with no shared list joined
// in. A change to forma::kValoresTransportadora therefore does not reach this form.
const Campo kTotaisSotavi[] = {
    {52, 19, "BASE_ICMS", kValor},
    {52, 50, "IMPOSTO_ICMS", kValor},
    {52, 85, "BASE_ICMS_SUBSTITUICAO", kValor},
    {52, 115, "IMPOSTO_ICMS_SUBSTITUICAO", kValor},
    {52, 145, "TOTAL_PRODUTOS", kValor},
    {54, 19, "FRETE", kValor},
    {54, 85, "DESPESAS_ACESSORIAS", kValor},
    {54, 115, "VALOR_TOTAL_IPI", kValor},
    {54, 145, "VALOR_TOTAL", kValor},
    {58, 3, "RAZAO_SOCIAL_TRANSPORTADORA", nullptr},
    {58, 99, "TIPO_FRETE", nullptr},
    {.linha = 58, .coluna = 107, .campo = "PLACA_VEICULO", .atributo = 32},
    {58, 133, "CGC_TRANSPORTADORA", nullptr},
    {60, 3, "ENDERECO_TRANSPORTADORA", nullptr},
    {60, 96, "CIDADE_TRANSPORTADORA", nullptr},
    {60, 126, "UF_TRANSPORTADORA", nullptr},
    {60, 133, "INSCRICAO_ESTADUAL_TRANSP", nullptr},
    {62, 11, "QUANTIDADE_VOLUMES", nullptr},
    {62, 23, "ESPECIE_VOLUMES", nullptr},
    {62, 125, "PESO_BRUTO", "#,##0.000", 9, Ajuste::Direita},
    {62, 149, "PESO_LIQUIDO", "#,##0.000", 9, Ajuste::Direita},
};

const TextoFixo kLiteraisPelumar[] = {{56, 45, "0,00"}};
const TextoFixo kLiteraisSotavi[] = {{54, 50, "0,00"}};

constexpr const char* k8 = "********";
// The asterisks must cover the boxes filled on the last page, including the fixed 0,00 at row 56,
// column 45. A box moved in the totals has to be moved here too.
const TextoFixo kAsteriscosPelumar[] = {
    {53, 18, k8},    {53, 45, k8},  {53, 80, k8}, {53, 110, k8}, {53, 145, k8}, {56, 19, k8},  {56, 45, k8}, {56, 80, k8},
    {56, 110, k8},   {56, 145, k8}, {60, 2, k8},  {60, 92, "*"}, {60, 98, k8},  {60, 133, k8}, {62, 3, k8},  {62, 80, k8},
    {62, 119, "**"}, {62, 133, k8}, {65, 5, k8},  {65, 23, k8},  {65, 117, k8}, {65, 145, k8},
};
// One entry for each cell of kTotaisSotavi, plus the fixed 0,00 at row 54, column 50. Narrow boxes
// get fewer asterisks: two for the state at column 126, because the next box starts at 133.
const TextoFixo kAsteriscosSotavi[] = {
    {52, 19, k8},      {52, 50, k8},      {52, 85, k8},  {52, 115, k8}, {52, 145, k8},   {54, 19, k8},
    {54, 50, k8},      {54, 85, k8},      {54, 115, k8}, {54, 145, k8}, {58, 3, k8},     {58, 99, "*"},
    {58, 107, k8},     {58, 133, k8},     {60, 3, k8},   {60, 96, k8},  {60, 126, "**"}, {60, 133, k8},
    {62, 11, "*****"}, {62, 23, "*****"}, {62, 125, k8}, {62, 149, k8},
};

// The values follow the order of Forma's fields, so a field inserted there shifts every value
// after it. The neighbouring 27 and 24 are both plain integers, and swapping them would still
// compile.
const Forma kPelumar = {kCabecalhoPelumar,
                        {3, 112},
                        {1, 147},
                        {81, 147},
                        {13, 104},
                        27,
                        24,
                        kProdutoPelumar,
                        {.linha = 0, .coluna = 10, .campo = "DESCRICAO_PRODUTO", .corte = 40},
                        10,
                        kTotaisPelumar,
                        kLiteraisPelumar,
                        kAsteriscosPelumar,
                        {0, 0},
                        68};
// Unlike pelumar, this form has a footer position, so the number is printed a third time on the
// last page, at row 69, column 108.
const Forma kSotavi = {kCabecalhoSotavi,
                       {2, 115},
                       {3, 147},
                       {83, 147},
                       {12, 104},
                       26,
                       25,
                       kProdutoSotavi,
                       {.linha = 0, .coluna = 14, .campo = "DESCRICAO_PRODUTO", .corte = 40},
                       11,
                       kTotaisSotavi,
                       kLiteraisSotavi,
                       kAsteriscosSotavi,
                       {69, 108},
                       64};

// The item rows with their count, in the order of their descriptions.
QStringList ConsultaItensContadas()
{
    QStringList itens = Etiquetada(ConsultaItens(), kEtiqueta);
    // Drops the last element, which has to be the ORDER BY, because the outer query sets its own
    // order. If ConsultaItens ever ended with another line, that line would be lost instead.
    itens.removeLast();  // ORDER BY 11, 1
    // COUNT(1) Over() repeats the number of rows on every row, discounts and notes included, so
    // testaTransporte can compare it with the running count without reading ahead.
    itens.prepend(QStringLiteral("SELECT I.*, COUNT(1) Over() QTD_ITENS FROM("));
    // The link id breaks ties between equal descriptions.
    itens.append(QStringLiteral(") I  ORDER BY DESCRICAO_PRODUTO, ID_DEVOLUCAO_CLIENTE_NOTA"));
    return itens;
}

// Prints one return and is used once: the counters start at zero and are never reset for another
// return. It keeps references to the Devolucao and the Forma, so both must outlive it.
class PaginaDevolucao {
public:
    PaginaDevolucao(Devolucao& d, const Forma& f) : m_d(d), m_f(f) {}

    void imprime()
    {
        TRDprint& rd = m_d.rd;
        // Comes before the loop because it also sets m_linha to the form's starting row.
        cabecalho();
        auto itens = AbreConsulta(ConsultaItensContadas(), "ID_DEVOLUCAO_CLIENTE", Valor(m_d.linha, "ID_DEVOLUCAO_CLIENTE"));
        m_itens = itens.get();
        QString observacoes = JuntaLinhas(Texto(m_d.linha, "OBSERVACOES")).trimmed();
        // Rounds up to whole lines of 141 characters: 0 gives 0, 141 gives 1 and 142 gives 2. The
        // width must match the one passed to Pedacos below, or the space reserved would differ
        // from the lines printed.
        m_observacoes = int((observacoes.size() + 140) / 141);
        for (itens->First(); !itens->Eof();) {
            // The counters advance first, so testaTransporte judges the line about to be printed.
            // It may change m_linha, so nothing of the row may be printed before that call.
            ++m_linha;
            ++m_contadas;
            ++m_naPagina;
            testaTransporte();
            if (!itens->FieldByName(QStringLiteral("CODIGO_PRODUTO"))->IsNull()) {
                ImprimeCelulas(rd, *itens, m_f.produto, m_linha);
                // Added after the page test, so a carried total covers only products already
                // printed. Discount rows are not subtracted.
                m_total += Valor(*itens, "VALOR_TOTAL_PRODUTO");
            } else if (itens->FieldByName(QStringLiteral("OBSERVACAO"))->IsNull()) {
                ImprimeCelulas(rd, *itens, {&m_f.descricaoDesconto, 1}, m_linha);
                if (Valor(*itens, "VALOR_DESCONTO") > 0)
                    ImprimeCelulas(rd, *itens, {&kValorDesconto, 1}, m_linha);
            } else {
                // A row without a product code is a discount if OBSERVACAO is null, and an item
                // note otherwise.
                notaItem(Texto(*itens, "OBSERVACAO"));
            }
            itens->Next();
            // Next() has just moved on, so Eof() here means the row above was the last, and the
            // observation follows directly below it. As this happens inside the loop, an item
            // query without rows prints no observation.
            if (itens->Eof())
                for (const QString& pedaco : Pedacos(observacoes, 141, 0))
                    rd.Imp(++m_linha, m_f.colunaObservacao, pedaco);
        }
        // Reached only after the last item, so these values fall on the final page; earlier pages
        // got asterisks in testaTransporte.
        ImprimeCelulas(rd, m_d.linha, m_f.totais);
        ImprimeFixos(rd, m_f.literais);
        if (m_f.numeroRodape.linha)
            rd.Imp(m_f.numeroRodape.linha, m_f.numeroRodape.coluna, Mascara("000000", m_d.numero));
        ImprimeNotasReferidas(rd, Valor(m_d.linha, "ID_DEVOLUCAO_CLIENTE"), m_f.referencias, 78, 3, kEtiqueta);
    }

private:
    void cabecalho()
    {
        TRDprint& rd = m_d.rd;
        ImprimeEm(rd, m_f.xx, QStringLiteral("XX"));
        ImprimeEm(rd, m_f.numero, Mascara("000000", m_d.numero), 8);
        ImprimeEm(rd, m_f.canhoto, Mascara("000000", m_d.numero), 8);
        ImprimeCelulas(rd, m_d.linha, m_f.cabecalho);
        ImprimeEm(rd, m_f.documento, DocumentoCliente(m_d.linha));
        // Each new page starts again from here. m_naPagina is left alone and has to be set by the
        // caller.
        m_linha = m_f.inicio;
    }

    // The page is full, or the last row and the observations would not fit: the rest goes on a new
    // page under the brought-forward total.
    void testaTransporte()
    {
        const bool ultima = Valor(*m_itens, "QTD_ITENS") == m_contadas;
        if (m_naPagina <= m_f.limite && !(ultima && m_naPagina + m_observacoes > m_f.limite))
            return;
        TRDprint& rd = m_d.rd;
        const QString total = Mascara("##,###,##0.00", m_total);
        // The carried line takes the row meant for the pending item. On pelumar's first page the
        // 25th line would fall on row 27 + 25 = 52, just above the boxes on row 53.
        rd.Imp(m_linha, 10, QStringLiteral("A TRANSPORTAR....           ") + total);
        ImprimeFixos(rd, m_f.asteriscos);
        rd.NovaPagina();
        cabecalho();
        rd.Imp(++m_linha, 10, QStringLiteral("DE TRANSPORTE....           ") + total);
        // The brought-forward line and the pending item make two lines. After cabecalho() and the
        // two steps, the item prints on inicio + 2, row 29 for pelumar.
        m_naPagina = 2;
        ++m_linha;
    }

    // An item note: a line per carriage return, each further line counted and tested.
    void notaItem(const QString& texto)
    {
        TRDprint& rd = m_d.rd;
        if (!texto.contains(QLatin1Char('\r'))) {
            rd.Imp(m_linha, 8, LimpaTextoImpressao(texto));
            return;
        }
        QString resto = LimpaTextoImpressao(texto);
        for (int pedaco = 1; !resto.isEmpty(); ++pedaco) {
            // The first piece was already counted and tested by the item loop, so only later
            // pieces are counted here.
            if (pedaco > 1) {
                ++m_contadas;
                ++m_naPagina;
                testaTransporte();
            }
            // p is the 1-based position of the carriage return, 0 if there is none. For AB, CR,
            // LF, CD it is 3: left(2) prints AB, and once the line feed is removed mid(3) leaves
            // CD for the next row.
            const int p = int(resto.indexOf(QLatin1Char('\r'))) + 1;
            const QString semAvanco = SubstituiTexto(resto, QStringLiteral("\n"), QString());
            if (p == 0) {
                rd.Imp(m_linha, 8, semAvanco);
                return;
            }
            rd.Imp(m_linha, 8, semAvanco.left(p - 1));
            resto = semAvanco.mid(p);
            ++m_linha;
        }
    }

    Devolucao& m_d;
    const Forma& m_f;
    // Not owned: it points at the query held by imprime() and is valid only while that method
    // runs. testaTransporte reads the current row's QTD_ITENS through it.
    TQuery* m_itens = nullptr;
    int m_linha = 0;        // L
    int m_naPagina = 0;     // P
    int m_contadas = 0;     // S
    int m_observacoes = 0;  // K
    double m_total = 0;     // T
};

// The company of the return under the cursor; 0 (after the warning) when it cannot be read, a lost
// connection raised as it is.
int Empresa(TF_Devolucao_Nota_Saida* tela)
{
    try {
        return int(orvelo::EmpresaCorrente(tela, kEtiqueta));
    } catch (const Exception& e) {
        if (ConexaoPerdida(e))
            throw;
        orvelo::AvisaNotaNaoEncontrada();
        return 0;
    }
}

void imprime(TF_Devolucao_Nota_Saida* tela, TRDprint* rd, const Forma& forma)
{
    // Any company other than 4 or 5, including 0, goes on to the form passed in.
    const int empresa = Empresa(tela);
    if (empresa == 4) {
        impressao_nota_devolucao_orvelo_taquemo(tela, rd);
        // Ends the run after the other plant's form, so this one is not printed too. It lies
        // outside the try in Empresa, so it cannot set off the note-not-found warning.
        Abort();
    }
    if (empresa == 5) {
        impressao_nota_devolucao_orvelo_bernoca(tela, rd);
        Abort();
    }
    Membro membro;
    membro.pagina = {88, 165, Oito, S20cpp};
    membro.etiqueta = kEtiqueta;
    membro.consulta = [](QStringList& selecao, QStringList&) {
        // The tag is written into the statement text here, while kEtiqueta carries it for the
        // other queries. The two have to be changed together.
        selecao[1] = QStringLiteral("SELECT /*PRG #7956*/ DEVOLUCAO_CLIENTE.ID_DEVOLUCAO_CLIENTE,");
        orvelo::HoraEntrada(selecao, 9);
        orvelo::TipoNota(selecao, 28);
        orvelo::Substituicao(selecao);
    };
    // Inside this function forma is the parameter and hides the namespace alias of the same name.
    // Capturing it by reference works because both callers pass constants that live as long as the
    // program.
    membro.imprime = [&forma](Devolucao& d) { PaginaDevolucao(d, forma).imprime(); };
    Executa(tela, rd, membro);
}

}  // namespace

void impressao_nota_devolucao_orvelo_pelumar(TF_Devolucao_Nota_Saida* tela, TRDprint* rd)
{
    imprime(tela, rd, kPelumar);
}

void impressao_nota_devolucao_orvelo_sotavi(TF_Devolucao_Nota_Saida* tela, TRDprint* rd)
{
    imprime(tela, rd, kSotavi);
}
