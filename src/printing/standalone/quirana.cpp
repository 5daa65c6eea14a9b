// Quirana's standalone note (pradelo's company 3): a 66 x 166 form whose rows stand one above the
// form's own, every note not printed before numbered from the company's sequence, products carried
// over in pages of 8 lines, services in an area of their own from row 33 (a service row past 37
// also carries the note over), and the note's withheld taxes at the foot.

#include "printing/standalone/corrida_avulsas.h"
#include "printing/standalone/grupo_pradelo.h"
#include "printing/standalone/layouts.h"

#include "frame/rotinas.h"
#include "frame/u_tavro.h"
#include "platform/db/query.h"
#include "platform/format/format_datetime.h"
#include "platform/format/format_float.h"
#include "platform/report/rdprint.h"
#include "printing/common/registro.h"
#include "printing/common/textos.h"

#include <QDateTime>

namespace {

using namespace tavro::printing;
using namespace tavro::printing::standalone;

const Campo kCabecalho[] = {
    {6, 33, "CODIGO_NATUREZA_OPERACAO", nullptr},
    {9, 2, "NOME_CLIENTE", nullptr},
    {9, 85, "DATA_EMISSAO", nullptr},
    {11, 2, "ENDERECO_CLIENTE", nullptr},
    {11, 48, "BAIRRO_CLIENTE", nullptr},
    {11, 73, "CEP_CLIENTE", nullptr},
    {11, 85, "DATA_SAIDA", nullptr},
    {13, 2, "CIDADE_CLIENTE", nullptr},
    {13, 45, "FONE_CLIENTE", nullptr},
    {13, 59, "UF_CLIENTE", nullptr},
};

// The unit first: the quantity from column 53 covers its last two characters.
const Campo kItem[] = {
    {0, 48, "CODIGO_SITUACAO_TRIBUTARIA", nullptr},
    {.linha = 0, .coluna = 52, .campo = "CODIGO_UNIDADE_MEDIDA", .corte = 3},
    {0, 53, "QUANTIDADE", "00#.###", 7, Ajuste::Preenche},
    {0, 65, "VALOR_UNITARIO", "###,##0.0000", 8, Ajuste::Preenche},
    {0, 79, "VALOR_TOTAL", kValor, 10, Ajuste::Preenche},
    {0, 94, "ICMS", "#0"},
};
// Apart from kItem because an item without a product code skips this cell.
const Campo kCodigo = {0, 1, "CODIGO_PRODUTO", "#####", 5, Ajuste::Preenche};

// Row 41, column 82 is missing on purpose: it takes the product sum that Imprime adds up, not a
// field of the note.
const Campo kTotais[] = {
    {41, 8, "BASE_ICMS", kValor},
    {41, 24, "IMPOSTO_ICMS", kValor},
    {43, 8, "FRETE", kValor},
    {43, 50, "DESPESAS_ACESSORIAS", kValor},
    {43, 70, "VALOR_TOTAL_IPI", kValor},
    {43, 82, "TOTAL_PRODUTOS", kValor},
    {46, 4, "RAZAO_SOCIAL_TRANSPORTADORA", nullptr},
    {46, 58, "TIPO_FRETE", nullptr},
    {46, 60, "PLACA_VEICULO", nullptr},
    {46, 75, "CGC_TRANSPORTADORA", nullptr},
    {48, 4, "ENDERECO_TRANSPORTADORA", nullptr},
    {48, 48, "CIDADE_TRANSPORTADORA", nullptr},
    {48, 71, "UF_TRANSPORTADORA", nullptr},
    {48, 75, "INSCRICAO_ESTADUAL_TRANSP", nullptr},
    {50, 10, "QUANTIDADE_VOLUMES", nullptr},
    {50, 20, "ESPECIE_VOLUMES", nullptr},
    {50, 72, "PESO_BRUTO", "###.000"},
    {50, 85, "PESO_LIQUIDO", "###.000"},
};
const TextoFixo kZeros[] = {{41, 50, "0,00"}, {41, 70, "0,00"}, {43, 24, "0,00"}};

const TextoFixo kAsteriscos[] = {
    {35, 82, "*****"},
    {37, 82, "*****"},
    {41, 8, "******"},
    {41, 24, "******"},
    {41, 50, "******"},
    {41, 70, "******"},
    {41, 82, "******"},
    {43, 8, "******"},
    {43, 24, "******"},
    {43, 50, "******"},
    {43, 70, "******"},
    {43, 82, "******"},
    {46, 4, "****************"},
    {46, 58, "***"},
    {46, 60, "********"},
    {46, 75, "***"},
    {48, 4, "****************"},
    {48, 48, "****************"},
    {48, 71, "***"},
    {48, 75, "*********"},
    {50, 10, "***"},
    {50, 20, "*****"},
    {50, 72, "*******"},
    {50, 85, "*******"},
};

// Eight lines from row 21 end at row 28 and the body observation starts at 29, so a larger page
// would run into it.
constexpr int kLinhasPagina = 8;
constexpr int kPrimeiraLinha = 21;
constexpr int kPrimeiroServico = 33;
// Rows 33 to 37 take five one-line services. After the fifth, `servico` stands at 38 and the next
// confere carries the note over.
constexpr int kUltimoServico = 37;

// Prints the head of a form. The first form gets the customer's inscription and the local time;
// one the note is carried to gets the number, and the operation code joined to its description
// within 25 characters, and ignores `inscricao`.
void Cabecalho(NotaAvulsa& n, bool continua, const QString& inscricao)
{
    TRDprint& rd = n.rd;
    rd.Imp(1, 63, QStringLiteral("XX"));
    if (continua) {
        rd.Imp(1, 86, FormatFloat(QStringLiteral("000000"), n.numero));
        rd.Imp(6, 1,
               (Texto(n.nota, "CODIGO_NATUREZA_OPERACAO") + QLatin1Char('-') + Texto(n.nota, "DESCRICAO_NATUREZA_OPERACAO"))
                   .left(25));
    } else {
        rd.Imp(6, 1, LimpaTextoImpressao(Texto(n.nota, "DESCRICAO_NATUREZA_OPERACAO").left(25)));
        rd.Imp(13, 63, inscricao);
        rd.Imp(13, 85, FormatDateTime(QStringLiteral("tt"), QDateTime::currentDateTime()));
    }
    ImprimeCampos(rd, n.nota, kCabecalho);
    rd.Imp(9, 63, NumeroFiscalCliente(n.nota, false));
}

// The products' carry-over pages with the service area beside them: a page holds 8 product lines
// (7 after a follow-up line), and a service row past 37 carries the note over as well.
class Corpo {
public:
    Corpo(NotaAvulsa& n, int linhasNota) : m_n(n), m_linhasNota(linhasNota) {}

    // The current rows of the product and service areas. Imprime and ImprimeServico print at them
    // and move them, while confere sets both anew on a new form, so no caller may keep a copy
    // across confere or continuacao.
    int linha = kPrimeiraLinha;
    int servico = kPrimeiroServico;

    // Goes before the item's lines are printed: a form that ends in the middle of an item then
    // carries that item's whole value.
    void soma(double valor) { m_total += valor; }
    void conta() { ++m_linhasPagina; }
    // A further line of a product's description, which the line total did not count.
    void continuacao()
    {
        ++m_linhasPagina;
        // Raising the note's count lets a long description cause a page change: 8 counted lines
        // and one follow-up make 9, which passes the test against 8 in confere.
        ++m_linhasNota;
        confere();
    }

    // Ends the form when the product lines fill it or the service rows run out, then prints the
    // brought-forward line if one is due. It runs after an item has moved the rows, and before a
    // follow-up or observation line is printed, so that such a line lands on the new form.
    void confere()
    {
        TRDprint& rd = m_n.rd;
        // The second test keeps a note of exactly 8 lines on one form; with 9, the form ends after
        // the eighth. m_transportou is not cleared again, so after the first brought-forward line
        // a form is full at 7.
        const bool cheia = m_linhasPagina >= kLinhasPagina - (m_transportou ? 1 : 0) && m_linhasNota > kLinhasPagina;
        if (cheia || servico > kUltimoServico) {
            m_pendente = true;
            rd.Imp(linha, 28, QStringLiteral("A TRANSPORTAR....    ") + Mascara("##,###,##0.00", m_total));
            // Always a new page, also when the descriptions took more pages than counted.
            ImprimeFixos(rd, kAsteriscos);
            rd.Imp(62, 5, SeisUltimos(m_n.numero));
            rd.NovaPagina();
            Cabecalho(m_n, true, QString());
            linha = kPrimeiraLinha;
            // The services restart at row 34, or at 35 once the brought-forward line has moved
            // both areas down, which leaves rows 35 to 37.
            servico = kPrimeiroServico + 1;
            m_linhasPagina = 0;
        }
        // While the total is 0 no brought-forward line prints: it stays pending, and the form
        // keeps its full 8 lines.
        if (m_pendente && m_total > 0) {
            rd.Imp(linha, 1, QStringLiteral("DE TRANSPORTE ..... ") + Mascara(kValor, m_total));
            m_transportou = true;
            m_pendente = false;
            ++linha;
            ++servico;
        }
    }

private:
    NotaAvulsa& m_n;
    int m_linhasNota;
    int m_linhasPagina = 0;
    double m_total = 0;
    bool m_transportou = false;
    bool m_pendente = false;
};

// Prints a service's description and leaves `servico` on the last row it reserves; Imprime takes
// the final step. Up to 68 characters take one row. A longer text reserves three, even when two
// suffice: 100 characters from row 33 fill rows 33 and 34, `servico` becomes 35 and the next
// service starts at 36.
void ImprimeServico(TRDprint& rd, Corpo& corpo, const QString& descricao)
{
    const QString texto = JuntaLinhas(descricao);
    if (texto.size() <= 68) {
        rd.Imp(corpo.servico, 2, texto);
        return;
    }
    const QString limpo = LimpaTextoImpressao(texto);
    rd.Imp(corpo.servico, 2, limpo.left(68));
    rd.Imp(corpo.servico + 1, 2, limpo.mid(68, 68));
    if (limpo.size() > 136)
        rd.Imp(corpo.servico + 2, 2, limpo.mid(136, 200));
    corpo.servico += 2;
}

// The withheld taxes (all but types 1, 2 and 11) under their heading.
void ImprimeRetencoes(NotaAvulsa& n)
{
    // Grouping by tax and rate merges equal lines: debits of 10 and 5 for one tax at the same rate
    // print as a single 15, while another rate gets its own line. Without any such tax the heading
    // is left out too.
    auto q =
        AbreDaNota(n,
                   {QStringLiteral("SELECT I.DESCRICAO, T.ALIQUOTA,"), QStringLiteral("SUM(T.IMPOSTO_DEBITADO) IMPOSTO_DEBITADO"),
                    QStringLiteral("FROM TAVRO_FIS.TRIBUTACAO_SAIDA T, TAVRO_FIS.TIPO_IMPOSTO I"),
                    QStringLiteral("WHERE T.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA"),
                    QStringLiteral("AND T.CODIGO_TIPO_IMPOSTO   = I.CODIGO_TIPO_IMPOSTO"),
                    QStringLiteral("AND I.CODIGO_TIPO_IMPOSTO NOT IN (1,2,11)"),
                    QStringLiteral("GROUP BY I.DESCRICAO, T.ALIQUOTA"), QStringLiteral("ORDER BY I.DESCRICAO, T.ALIQUOTA")},
                   "SEQUENCIAL_NOTA");
    if (q->IsEmpty())
        return;
    n.rd.Imp(53, 2, QStringLiteral("RETENCAO CONFORME LEI 10833/2003"));
    int linha = 54;
    for (q->First(); !q->Eof(); q->Next(), ++linha) {
        n.rd.Imp(linha, 2, Texto(*q, "DESCRICAO"));
        n.rd.Imp(linha, 14, Mascara("##0.00", Valor(*q, "ALIQUOTA")) + QLatin1Char('%'));
        n.rd.Imp(linha, 22, AlinhaDireita(Mascara(kValor, Valor(*q, "IMPOSTO_DEBITADO")), 10));
    }
}

// Every line an item takes in the product area: a product and its observation lines; a service
// one line, as the firm counts it (its text stands in the service area).
int LinhasPrevistas(TQuery& itens)
{
    int linhas = 0;
    for (itens.First(); !itens.Eof(); itens.Next()) {
        const int observacao = int(pradelo::LinhasObservacao(Texto(itens, "OBSERVACAO")).size());
        // A product with two observation lines counts 3, a service without any counts 1 and a
        // service with two counts 2. Further description lines are not counted here;
        // Corpo::continuacao adds them as they print.
        linhas += Texto(itens, "TIPO") == QLatin1String("P") ? 1 + observacao : std::max(1, observacao);
    }
    itens.First();
    return linhas;
}

// Prints one note. The line count has to be ready before Corpo is built, and the foot waits for
// the item loop because its two sums are complete only then.
void Imprime(NotaAvulsa& n)
{
    TRDprint& rd = n.rd;
    auto itens = pradelo::Itens(n, true);
    Corpo corpo(n, LinhasPrevistas(*itens));
    Cabecalho(n, false, InscricaoFormatada(n.nota));
    pradelo::ImprimeTitulos(rd, n, 16);

    // Kept by kind for the foot boxes, apart from the running total in `corpo`, which adds both
    // kinds and feeds the carry-over lines.
    double produtos = 0;
    double servicos = 0;
    for (itens->First(); !itens->Eof(); itens->Next()) {
        const double valor = Valor(*itens, "VALOR_TOTAL");
        corpo.soma(valor);
        const bool produto = Texto(*itens, "TIPO") == QLatin1String("P");
        if (produto) {
            produtos += valor;
            corpo.conta();
            if (!itens->FieldByName(QStringLiteral("CODIGO_PRODUTO"))->IsNull())
                ImprimeEm(rd, {corpo.linha, kCodigo.coluna}, TextoCampo(*itens, kCodigo));
            ImprimeCampos(rd, *itens, kItem, corpo.linha);
            const QStringList pedacos = Pedacos(DescricaoItem(*itens), 36, 5);
            for (int i = 0; i < pedacos.size(); ++i) {
                if (i > 0) {
                    ++corpo.linha;
                    // May start a new form and reset corpo.linha, so the print below reads the row
                    // afresh.
                    corpo.continuacao();
                }
                rd.Imp(corpo.linha, 7, pedacos[i]);
            }
        } else {
            servicos += valor;
            ImprimeServico(rd, corpo, Texto(*itens, "DESCRICAO"));
        }
        const QStringList observacao = pradelo::LinhasObservacao(Texto(*itens, "OBSERVACAO"));
        // A service's observation stands in the product area as a product's does.
        if (produto || !observacao.isEmpty())
            ++corpo.linha;
        for (const QString& linha : observacao) {
            // Counted and checked before printing, so a line that makes the form full already goes
            // on the next one.
            corpo.conta();
            corpo.confere();
            rd.ImpF(corpo.linha, 7, LimpaTextoImpressao(linha), 64);
            ++corpo.linha;
        }
        // Steps to the next service's first row, so the check below tests whether that row is
        // still inside the area.
        if (!produto)
            ++corpo.servico;
        corpo.confere();
    }

    // Starts right under the last product row, 28, and has the rows before the service area at 33.
    int linha = 29;
    for (const QString& p : Pedacos(JuntaLinhas(Texto(n.nota, "OBSERVACOES_CORPO")), 90, 4))
        rd.Imp(linha++, 7, LimpaTextoImpressao(p));
    rd.Imp(36, 82, Mascara(kValor, Valor(n.nota, "VALOR_ISS")));
    rd.Imp(38, 82, Mascara(kValor, servicos));
    rd.Imp(41, 82, Mascara(kValor, produtos));
    ImprimeCampos(rd, n.nota, kTotais);
    ImprimeFixos(rd, kZeros);
    ImprimeRetencoes(n);
}

}  // namespace

// Also reached through pradelo's table for company 3, which is why it keeps the common signature.
void impressao_nota_avulsa_quirana(QObject* owner, TRDprint* rdprint)
{
    Layout layout;
    layout.opcoes = pradelo::OpcoesGrupo({QString(), false, true}, Numeracao::Sempre);
    layout.imprime = Imprime;
    ExecutaAvulsas(owner, rdprint, layout);
}
