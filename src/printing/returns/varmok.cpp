// Varmok's return notes: the firm's entry-note form of 66 x 166 at six lines per inch and 20
// characters per inch, behind the host's print dialog; items carry over to further pages (14 rows
// on a return's first page, 13 below the brought-forward line on the others) with the page label
// at line 56. The body observations of the referred outbound notes print as item notes, in three
// slices of 130 characters. The chemicals company (6) of the return the screen stands on hands the
// whole run to its twin form, with the IPI rate and value per item and no weights. Varmok's own
// statements are tagged "PRG#6214".

#include "printing/returns/varmok.h"
#include "printing/common/varmok.h"
#include "printing/returns/corrida_devolucoes.h"
#include "printing/returns/layouts.h"
#include "printing/returns/orvelo.h"
#include "printing/common/textos.h"
#include "printing/returns/transporte.h"

#include "frame/u_tavro.h"
#include "platform/core/exceptions.h"
#include "platform/db/query.h"
#include "platform/report/rdprint.h"

#include <cmath>

namespace {

using namespace tavro::printing;
using namespace tavro::printing::returns;
namespace forma = tavro::printing::formularios::varmok;
using tavro::printing::returns::varmok::Forma;
using tavro::printing::returns::varmok::ObservacaoDaDevolucao;

const QString kEtiqueta = QStringLiteral("PRG#6214");
constexpr int kEmpresaQuimica = 6;

// ----- the two forms' shared boxes of the values

const Campo kValores[] = {
    {39, 12, "BASE_ICMS", kValor},    {39, 44, "IMPOSTO_ICMS", kValor},        {39, 138, "TOTAL_PRODUTOS", kValor},
    {41, 12, "FRETE", kValor},        {41, 80, "DESPESAS_ACESSORIAS", kValor}, {41, 110, "VALOR_TOTAL_IPI", kValor},
    {41, 138, "VALOR_TOTAL", kValor},
};
const TextoFixo kZeros[] = {{39, 80, "0,00"}, {39, 110, "0,00"}, {41, 44, "0,00"}};

// ----- varmok's form

const Campo kCabecalhoVarmok[] = {
    {.linha = 9, .coluna = 2, .campo = "DESCRICAO_NATUREZA_OPERACAO", .corte = 40, .atributo = 64},
    {9, 49, "CODIGO_NATUREZA_OPERACAO", nullptr},
    {12, 2, "RAZAO_SOCIAL_CLIENTE", nullptr},
    {12, 148, "DATA_EMISSAO", nullptr},
    {14, 4, "ENDERECO_CLIENTE", nullptr},
    {14, 90, "BAIRRO_CLIENTE", nullptr},
    {14, 124, "CEP_CLIENTE", nullptr},
    {14, 148, "DATA_ENTRADA", nullptr},
    {16, 4, "CIDADE_CLIENTE", nullptr},
    {16, 66, "FONE_CLIENTE", nullptr},
    {16, 95, "UF_CLIENTE", nullptr},
    {16, 106, "INSCRICAO_ESTADUAL_CLIENTE", nullptr},
};

// The line in these cells is 0 because item() passes the current row's line to ImprimeCelulas
// along with the table. The other tables carry real page lines.
const Campo kProdutoVarmok[] = {
    {0, 2, "CODIGO_PRODUTO", "#######", 7, Ajuste::Preenche},
    {.linha = 0, .coluna = 12, .campo = "DESCRICAO_PRODUTO", .corte = 40},
    {0, 55, "PESO", "#,###,###.000", 12, Ajuste::Preenche},
    {0, 75, "CODIGO_SITUACAO_TRIBUTARIA", nullptr},
    {.linha = 0, .coluna = 81, .campo = "CODIGO_UNIDADE_MEDIDA", .corte = 3},
    {0, 87, "QUANTIDADE", "00#.###", 7, Ajuste::Preenche},
    {0, 100, "VALOR_UNITARIO", kValor, 10, Ajuste::Preenche},
    {0, 120, "VALOR_TOTAL_PRODUTO", kValor, 10, Ajuste::Preenche},
    {0, 136, "ALIQUOTA_ICMS", "#0.0"},
};

// Reaches the paper through rodapeContinua, which continua() prints, so the last page of a return
// goes without it.
const TextoFixo kRodapeVarmok[] = {{36, 12, "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32"}};

const Campo kTotaisVarmok[] = {
    // the carrier and volumes
    {44, 2, "RAZAO_SOCIAL_TRANSPORTADORA", nullptr},
    {44, 98, "TIPO_FRETE", nullptr},
    {.linha = 44, .coluna = 102, .campo = "PLACA_VEICULO", .atributo = 32},
    {44, 128, "CGC_TRANSPORTADORA", nullptr},
    {46, 2, "ENDERECO_TRANSPORTADORA", nullptr},
    {46, 82, "CIDADE_TRANSPORTADORA", nullptr},
    {46, 120, "UF_TRANSPORTADORA", nullptr},
    {46, 128, "INSCRICAO_ESTADUAL_TRANSP", nullptr},
    {48, 12, "QUANTIDADE_VOLUMES", nullptr},
    {48, 20, "ESPECIE_VOLUMES", nullptr},
};
// Kept apart from kTotaisVarmok so that a form can go without weights by giving an empty span, as
// kQuimica does.
const Campo kPesosVarmok[] = {
    {48, 96, "PESO_BRUTO", "#,##0.000", 9, Ajuste::Direita},
    {48, 118, "PESO_LIQUIDO", "#,##0.000", 9, Ajuste::Direita},
};

const TextoFixo kLiteraisVarmok[] = {{48, 50, "VARMOK"}};

// ----- varmok_quimica's form

const Campo kCabecalhoQuimica[] = {
    {.linha = 9, .coluna = 5, .campo = "DESCRICAO_NATUREZA_OPERACAO", .corte = 40, .atributo = 64},
    {9, 50, "CODIGO_NATUREZA_OPERACAO", nullptr},
    {12, 5, "RAZAO_SOCIAL_CLIENTE", nullptr},
    {12, 148, "DATA_EMISSAO", nullptr},
    {14, 5, "ENDERECO_CLIENTE", nullptr},
    {14, 90, "BAIRRO_CLIENTE", nullptr},
    {14, 124, "CEP_CLIENTE", nullptr},
    {14, 148, "DATA_ENTRADA", nullptr},
    {16, 5, "CIDADE_CLIENTE", nullptr},
    {16, 66, "FONE_CLIENTE", nullptr},
    {16, 96, "UF_CLIENTE", nullptr},
    {16, 106, "INSCRICAO_ESTADUAL_CLIENTE", nullptr},
};

// ALIQUOTA_IPI and VALOR_IPI are in the item query only when Forma::quimica is true. This table
// must therefore go with a form that sets the flag.
const Campo kProdutoQuimica[] = {
    {0, 6, "CODIGO_PRODUTO", "#######", 7, Ajuste::Preenche},
    {.linha = 0, .coluna = 22, .campo = "DESCRICAO_PRODUTO", .corte = 40},
    {0, 67, "CODIGO_SITUACAO_TRIBUTARIA", nullptr},
    {.linha = 0, .coluna = 75, .campo = "CODIGO_UNIDADE_MEDIDA", .corte = 3},
    {0, 82, "QUANTIDADE", "00#.###", 7, Ajuste::Preenche},
    {0, 97, "VALOR_UNITARIO", kValor, 10, Ajuste::Preenche},
    {0, 112, "VALOR_TOTAL_PRODUTO", kValor, 10, Ajuste::Preenche},
    {0, 135, "ALIQUOTA_ICMS", "#0"},
    {0, 142, "ALIQUOTA_IPI", "#0"},
    {0, 150, "VALOR_IPI", kValor},
};

const TextoFixo kRodapeQuimica[] = {
    {37, 12, "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32"},
    {44, 4, "****************"},
    {44, 100, "**"},
    {44, 104, "********"},
    {44, 128, "********"},
    {46, 4, "****************"},
    {46, 84, "****************"},
    {46, 122, "***"},
    {46, 128, "*********"},
    {48, 12, "***"},
    {48, 22, "*****"},
    {48, 118, "*******"},
    {48, 144, "*******"},
};

const Campo kTotaisQuimica[] = {
    // the carrier and volumes
    {44, 4, "RAZAO_SOCIAL_TRANSPORTADORA", nullptr},
    {44, 100, "TIPO_FRETE", nullptr},
    {.linha = 44, .coluna = 104, .campo = "PLACA_VEICULO", .atributo = 32},
    {44, 128, "CGC_TRANSPORTADORA", nullptr},
    {46, 4, "ENDERECO_TRANSPORTADORA", nullptr},
    {46, 84, "CIDADE_TRANSPORTADORA", nullptr},
    {46, 122, "UF_TRANSPORTADORA", nullptr},
    {46, 128, "INSCRICAO_ESTADUAL_TRANSP", nullptr},
    {48, 12, "QUANTIDADE_VOLUMES", nullptr},
    {48, 21, "ESPECIE_VOLUMES", nullptr},
};

const TextoFixo kLiteraisQuimica[] = {{48, 52, "VARMOK"}};

// item() uses this cell and the next for the discount rows of both forms, whatever columns the
// form's product table has.
const Campo kDescricaoDesconto = {.linha = 0, .coluna = 12, .campo = "DESCRICAO_PRODUTO", .corte = 40};
const Campo kValorDesconto = {0, 120, "VALOR_DESCONTO", "#,0.00;0", 10, Ajuste::Preenche};
constexpr int kColunaNota = 2;
// Serves both as the divisor of the page count and as the row limit in item(). The two have to
// agree, or the "last of" number in the page labels drifts from the pages really printed.
constexpr int kLinhasPagina = 13;

// The body observation's slices 1-130, 131-260 and 261-390 of every referred note, as item notes.
// The trailing sort column keeps the rows without product code in the order the parts are
// written: discounts, then each note's slices in the order of its link.
QStringList PartesObservacao(bool quimica)
{
    // Each slice is one more UNION ALL branch, so its columns must match the item query in number,
    // order and kind: 0 for numbers and NULL for texts. The names repeat the query's own so the
    // positions can be checked by eye.
    QStringList linhas;
    for (int parte = 0; parte < 3; ++parte) {
        linhas << QStringLiteral("UNION ALL") << QStringLiteral("SELECT 0 ID_DEVOLUCAO_CLIENTE_ITEM,");
        for (const char* c :
             {"ID_DEVOLUCAO_CLIENTE_NOTA", "SEQUENCIAL_PRODUTO", "QUANTIDADE", "VALOR_UNITARIO", "CODIGO_ALMOXARIFADO",
              "SEQUENCIAL_CONTA_CORRENTE", "PESO", "SEQUENCIAL_CONTA_CORRENTE_CANC", "VALOR_TOTAL_PRODUTO"})
            linhas << QStringLiteral("       0 %1,").arg(QLatin1String(c));
        for (const char* c : {"CODIGO_PRODUTO", "DESCRICAO_PRODUTO", "CODIGO_UNIDADE_MEDIDA", "CLASSIFICACAO_FISCAL",
                              "CODIGO_SITUACAO_TRIBUTARIA"})
            linhas << QStringLiteral("       NULL %1,").arg(QLatin1String(c));
        // The start is 1, 131 or 261, since SUBSTR counts from 1.
        linhas << QStringLiteral("       SUBSTR(N.OBSERVACOES_CORPO,%1,130) OBSERVACAO,").arg(1 + 130 * parte)
               << QStringLiteral("       NULL EMBALAGEM,") << QStringLiteral("       0 DESCONTO,")
               << QStringLiteral("       0 ALIQUOTA_ICMS,");
        // The IPI pair has to stand right after ALIQUOTA_ICMS, where ConsultaItensVarmok inserts
        // it in the other branches.
        if (quimica)
            linhas << QStringLiteral("       0 VALOR_IPI,") << QStringLiteral("       0 ALIQUOTA_IPI,");
        // The link's id times ten leaves room for the slice number: link 57 gives 571, 572 and
        // 573, and link 58 starts at 581. With more than nine slices the keys of neighbouring
        // links would run into each other.
        linhas << QStringLiteral("       0 NOTA_SAIDA,")
               << QStringLiteral("       0 VALOR_DESCONTO, DCN.ID_DEVOLUCAO_CLIENTE_NOTA * 10 + %1 ORDEM_LINHA").arg(parte + 1)
               << QStringLiteral("  FROM TAVRO_MAT.NOTA_SAIDA N,")
               << QStringLiteral("       TAVRO_VEN.DEVOLUCAO_CLIENTE_NOTA DCN ")
               << QStringLiteral(" WHERE N.SEQUENCIAL_NOTA_SAIDA   = DCN.SEQUENCIAL_NOTA_SAIDA ")
               << QStringLiteral("   AND DCN.ID_DEVOLUCAO_CLIENTE  = :ID_DEVOLUCAO_CLIENTE ")
               << QStringLiteral("   AND N.OBSERVACOES_CORPO IS NOT NULL ");
        // Keeps a short observation from yielding empty rows, which would count towards the page.
        // With 200 characters the second slice is selected (200 > 130) and holds 70 of them, while
        // the third is not (200 > 260 fails).
        if (parte > 0)
            linhas << QStringLiteral("   AND LENGTH(N.OBSERVACOES_CORPO) > %1").arg(130 * parte);
    }
    return linhas;
}

// The run's item query with the referred notes' body observations; the chemicals form also with
// the IPI columns and the ICMS group's note left out for a client outside its regime.
QStringList ConsultaItensVarmok(bool quimica, const QString& etiqueta)
{
    QStringList linhas = ConsultaItens();
    // ORDER BY has to close the whole union, so it is taken off here and put back after the
    // slices. This relies on its being the last line of ConsultaItens().
    const QString ordem = linhas.takeLast();  // "ORDER BY 11, 1"
    // lines 21 and 64: the last columns of the product and discount parts
    linhas[20] += QStringLiteral(", 0 ORDEM_LINHA");
    linhas[63] += QStringLiteral(", 0 ORDEM_LINHA");
    if (quimica) {
        // The edits run from the bottom of the list upwards, so that the indexes still to be used
        // are not shifted by the insertions already made. Any change to the lines of
        // ConsultaItens() means checking all these indexes again.
        linhas.insert(62, QStringLiteral("       0 ALIQUOTA_IPI,"));
        linhas.insert(62, QStringLiteral("       0 VALOR_IPI,"));
        // Both insertions use the same index, so the later one ends up first: VALOR_IPI, then
        // ALIQUOTA_IPI, the order PartesObservacao uses too.
        linhas.insert(19, QStringLiteral("       PRODUTO.ALIQUOTA_IPI,"));
        linhas.insert(19, QStringLiteral("       ITEM_SAIDA_PRODUTO.VALOR_IPI,"));
        // the group's note, null when the group is under the regime and the client is not
        linhas.replace(15, QStringLiteral("       CASE WHEN ITEM_GRUPO_ICMS.REGIME_RICMS_DECRETO_49113 = 1"));
        // IS DISTINCT FROM counts a null flag as different from 1, so a client without the flag
        // loses the note. With a plain <> the test would be unknown for null and the ELSE branch
        // would keep the note.
        linhas.insert(16, QStringLiteral("             AND CLIENTE.REGIME_RICMS_DECRETO_49113 IS DISTINCT FROM 1"));
        linhas.insert(17, QStringLiteral("            THEN NULL ELSE ITEM_GRUPO_ICMS.OBSERVACAO END OBSERVACAO,"));
    }
    // Column 11 is the product code and column 1 the item id, which is 0 in the slices.
    // ORDEM_LINHA then settles the ties: the 0 given to the other branches comes before the
    // slices' keys, which start at 11 for a link id of 1.
    linhas << PartesObservacao(quimica) << ordem + QStringLiteral(", ORDEM_LINHA");
    return Etiquetada(linhas, etiqueta);
}

// Prints one return and holds its running state: the current line, the rows on the page and the
// carried total. An object serves a single call of imprime(), because the counters and the total
// are not set back at its end. It keeps references to the return, the report and the form, which
// must outlive it.
class PaginaDevolucao {
public:
    PaginaDevolucao(Devolucao& d, const Forma& forma) : m_d(d), m_rd(d.rd), m_f(forma) {}

    void imprime()
    {
        cabecalho();
        auto itens = AbreConsulta(ConsultaItensVarmok(m_f.quimica, m_d.etiqueta), "ID_DEVOLUCAO_CLIENTE",
                                  Valor(m_d.linha, "ID_DEVOLUCAO_CLIENTE"));
        // The count is needed before the first row prints, because a page that goes on already
        // shows the total number of pages in its label.
        m_contadas = itens->RecordCount();
        // Agrees with the carry-overs, which fall after rows 14, 27, 40 and so on. 13 rows give 1
        // page, 14 give 2 and 27 give 3; with 14 or 27 the last page has no rows, just the header
        // and the closing blocks.
        m_folhas = int(std::ceil(m_contadas / double(kLinhasPagina)));
        for (itens->First(); !itens->Eof(); itens->Next())
            item(*itens);

        // The loop has left the report on the last page, so the values, carrier and notes from
        // here on land there and nowhere else.
        ImprimeCelulas(m_rd, m_d.linha, m_f.valores);
        ImprimeFixos(m_rd, m_f.zeros);
        ImprimeCelulas(m_rd, m_d.linha, m_f.totais);
        ImprimeCelulas(m_rd, m_d.linha, m_f.pesos);
        ImprimeFixos(m_rd, m_f.literais);
        // A return that fits on one page carries no label.
        if (m_folhas > 1)
            ImprimeEm(m_rd, m_f.folha, RotuloFolha(m_folhas, m_folhas, false));
        ImprimeNotasReferidas(m_rd, Valor(m_d.linha, "ID_DEVOLUCAO_CLIENTE"), 53, 58, 23, m_d.etiqueta);
        ImprimeEm(m_rd, m_f.numeroRodape, Mascara("000000", m_d.numero), 8);
    }

private:
    void cabecalho()
    {
        m_rd.Imp(m_f.xx.linha, m_f.xx.coluna, QStringLiteral("XX"));
        ImprimeEm(m_rd, {4, 144}, Mascara("000000", m_d.numero), 8);
        ImprimeCelulas(m_rd, m_d.linha, m_f.cabecalho);
        ImprimeEm(m_rd, m_f.documento, DocumentoCliente(m_d.linha));
    }

    void item(TQuery& itens)
    {
        ++m_linha;
        // When the brought-forward line was printed, it has used this line and the row moves one
        // down. It is not counted in m_naPagina; the limit below is lowered by one instead.
        if (m_transporte.traz(m_rd, m_linha))
            ++m_linha;
        ++m_naPagina;
        // The kind of row is told by its nulls: a product code means a product, neither code nor
        // OBSERVACAO means a discount, and OBSERVACAO alone means a note. A new branch in the
        // query has to keep to this.
        if (!itens.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->IsNull()) {
            ImprimeCelulas(m_rd, itens, m_f.produto, m_linha);
        } else if (itens.FieldByName(QStringLiteral("OBSERVACAO"))->IsNull()) {
            ImprimeCelulas(m_rd, itens, {&kDescricaoDesconto, 1}, m_linha);
            if (Valor(itens, "VALOR_DESCONTO") > 0)
                ImprimeCelulas(m_rd, itens, {&kValorDesconto, 1}, m_linha);
        } else {
            // The line comes back from the helper, while m_naPagina counts the note as one row
            // whatever lines it takes.
            m_linha = ImprimeNotaItem(m_rd, m_linha, kColunaNota, Texto(itens, "OBSERVACAO"));
        }
        // Added before the page test, so that the total carried over includes the row just
        // printed. The note slices add 0.
        m_transporte.soma(Valor(itens, "VALOR_TOTAL_PRODUTO"));
        // Without a brought-forward line the test first holds at the 14th row (14 > 13), with one
        // at the 13th (13 > 12).
        if (m_naPagina > kLinhasPagina - (m_transporte.trouxe() ? 1 : 0) && m_contadas > kLinhasPagina)
            continua();
    }

    // The carry-over; it follows the row that fills the page, also the last one.
    void continua()
    {
        // The carried total goes one line below the last row, and the page number for the label
        // comes back. All that belongs to the old page must print before NovaPagina().
        const int folha = m_transporte.leva(m_rd, ++m_linha);
        ImprimeFixos(m_rd, m_f.asteriscos);
        ImprimeFixos(m_rd, m_f.rodapeContinua);
        ImprimeEm(m_rd, m_f.folha, RotuloFolha(folha, m_folhas, true));
        ImprimeEm(m_rd, m_f.numeroRodape, Mascara("000000", m_d.numero), 8);
        m_rd.NovaPagina();
        cabecalho();
        // Back to the line above the new page's first printed line. For Varmok's form this is 20
        // against 19 on the first page, so the brought-forward line falls on 21 and the row on 22.
        m_linha = m_f.linhaContinuacao;
        m_naPagina = 0;
    }

    Devolucao& m_d;
    TRDprint& m_rd;
    const Forma& m_f;
    Transporte m_transporte{{10, "DE TRANSPORTE .....  ", "###,##0.00"}, {28, "A TRANSPORTAR....    ", "##,###,##0.00"}};
    int m_contadas = 0;        // R
    int m_folhas = 0;          // P
    int m_naPagina = 0;        // k
    // Reads m_f while the object is being built, so m_f has to stay declared above it.
    int m_linha = m_f.inicio;  // L
};

// The values follow the order of Forma's fields. Several neighbours share a type, such as zeros,
// asteriscos and rodapeContinua, so a swap would still compile and print in the wrong boxes. The
// empty braces are the weights.
const Forma kQuimica = {true,
                        {4, 108},
                        kCabecalhoQuimica,
                        {12, 105},
                        19,
                        kProdutoQuimica,
                        kValores,
                        kZeros,
                        forma::kAsteriscosValores,
                        kRodapeQuimica,
                        kTotaisQuimica,
                        {},
                        kLiteraisQuimica,
                        {56, 3},
                        {62, 142},
                        19};

// The lambdas keep a reference to the form, not a copy, so it must live as long as the Membro.
// Both callers pass a form of static duration; a temporary would leave the lambdas dangling.
Membro MembroVarmok(const Forma& forma, const QString& etiqueta)
{
    Membro membro;
    membro.pagina = {66, 166, Seis, S20cpp};
    membro.escolha = Escolha::PrintDialog1;
    membro.guarda = Guarda::SituacaoNotaEntrada;
    membro.etiqueta = etiqueta;
    membro.consulta = [&forma](QStringList& selecao, QStringList&) {
        if (!forma.quimica)
            selecao[1] = QStringLiteral("SELECT /*PRG#6214*/ DEVOLUCAO_CLIENTE.ID_DEVOLUCAO_CLIENTE,");
        ObservacaoDaDevolucao(selecao);
    };
    membro.imprime = [&forma](Devolucao& d) { ImprimePagina(d, forma); };
    return membro;
}

}  // namespace

namespace tavro::printing::returns::varmok {

// tolvane.cpp builds its tables from this form while the library's statics are set up, in an order
// between files that nothing fixes; constinit keeps this one constant-initialised, ahead of them.
constinit const Forma kVarmok = {false,
                                 {4, 123},
                                 kCabecalhoVarmok,
                                 {12, 104},
                                 19,
                                 kProdutoVarmok,
                                 kValores,
                                 kZeros,
                                 forma::kAsteriscos,
                                 kRodapeVarmok,
                                 kTotaisVarmok,
                                 kPesosVarmok,
                                 kLiteraisVarmok,
                                 {56, 2},
                                 {62, 144},
                                 20};

// Overwrites index 3, the fourth entry, so the list must already hold the return query with at
// least four lines.
void ObservacaoDaDevolucao(QStringList& selecao)
{
    selecao[3] = QStringLiteral("       DEVOLUCAO_CLIENTE.OBSERVACAO,");
}

// A new PaginaDevolucao for each return makes the line, the row count and the carried total start
// afresh.
void ImprimePagina(Devolucao& d, const Forma& forma)
{
    PaginaDevolucao(d, forma).imprime();
}

}  // namespace tavro::printing::returns::varmok

void impressao_nota_devolucao_varmok_quimica(TF_Devolucao_Nota_Saida* tela, TRDprint* rd)
{
    Executa(tela, rd, MembroVarmok(kQuimica, QString()));
}

void impressao_nota_devolucao_varmok(TF_Devolucao_Nota_Saida* tela, TRDprint* rd)
{
    // The chemicals run is complete when the call returns, and Abort() then leaves by exception.
    // Without it the same selection would print a second time on Varmok's form.
    if (orvelo::EmpresaCorrente(tela, kEtiqueta) == kEmpresaQuimica) {
        impressao_nota_devolucao_varmok_quimica(tela, rd);
        Abort();
    }
    Executa(tela, rd, MembroVarmok(varmok::kVarmok, kEtiqueta));
}
