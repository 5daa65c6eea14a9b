// Serquim's return note: a form of 72 x 83 at six lines per inch and 10 characters per inch,
// behind the host's print dialog and then the set-up; items run in sheets of 11 rows with the
// carried and brought-forward totals and the sheet count "Folha s / t" at line 65; the returned
// products' ICMS texts print below the reference notes when the products' total differs from the
// ICMS base; the client, total and number stand on every sheet's line 69.

#include "printing/returns/serquim.h"
#include "printing/common/serquim.h"
#include "printing/returns/corrida_devolucoes.h"
#include "printing/returns/layouts.h"
#include "printing/common/textos.h"
#include "printing/returns/transporte.h"

#include "frame/rotinas.h"
#include "frame/u_tavro.h"
#include "platform/db/query.h"
#include "platform/report/rdprint.h"

#include <QRegularExpression>
#include <cmath>

namespace tavro::printing::returns::serquim {

// One statement in three parts joined by UNION ALL: product rows (ORDEM_LINHA 0), discount rows
// (1) and the Suframa row (2). All parts must keep the same 24 columns in the same order, because
// the names come from the first part and the sort goes by position. CODIGO_PRODUTO is null in the
// last two parts, and PaginaDevolucao::item tells them from products by that.
QStringList ConsultaItens()
{
    // The row's total follows its unit: weight times unit price for 'KG', otherwise quantity times
    // unit price. So 3 pieces weighing 12.5 at 2.00 give 25.00 in KG and 6.00 in another unit. The
    // order item's billing unit decides, or the product's own unit when that is null. DISTINCT
    // covers this part only, not the two joined below.
    QStringList linhas = {
        "SELECT DISTINCT DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_ITEM ID_DEVOLUCAO_CLIENTE_ITEM,",
        "       DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_NOTA ID_DEVOLUCAO_CLIENTE_NOTA,",
        "       DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_PRODUTO SEQUENCIAL_PRODUTO,",
        "       DEVOLUCAO_CLIENTE_ITEM.QUANTIDADE QUANTIDADE,",
        "       DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO VALOR_UNITARIO,",
        "       DEVOLUCAO_CLIENTE_ITEM.CODIGO_ALMOXARIFADO CODIGO_ALMOXARIFADO,",
        "       DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_CONTA_CORRENTE SEQUENCIAL_CONTA_CORRENTE,",
        "       DEVOLUCAO_CLIENTE_ITEM.PESO PESO,",
        "       DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_CONTA_CORRENTE_CANC SEQUENCIAL_CONTA_CORRENTE_CANC,",
        "       DECODE(NVL(ITEM_PEDIDO.UNIDADE_MEDIDA_FATURAMENTO, PRODUTO.CODIGO_UNIDADE_MEDIDA), 'KG', "
        "DEVOLUCAO_CLIENTE_ITEM.PESO * DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO, "
        "DEVOLUCAO_CLIENTE_ITEM.QUANTIDADE * DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO) VALOR_TOTAL_PRODUTO,",
        "       PRODUTO.CODIGO_PRODUTO CODIGO_PRODUTO,",
        "       NVL(ITEM_PEDIDO.DESCRICAO_FATURAMENTO,PRODUTO.DESCRICAO_FATURAMENTO) DESCRICAO_PRODUTO,",
        "       NVL(ITEM_SAIDA_PRODUTO.CODIGO_UNIDADE_MEDIDA, PRODUTO.CODIGO_UNIDADE_MEDIDA) CODIGO_UNIDADE_MEDIDA,",
        "       CASE WHEN NA.CODIGO_NATUREZA_REVERSA = TRUNC(NA.CODIGO_NATUREZA_REVERSA)",
        "            THEN TO_CHAR(NA.CODIGO_NATUREZA_REVERSA,'9999')",
        "            ELSE TO_CHAR(NA.CODIGO_NATUREZA_REVERSA,'9999.9') END CODIGO_NATUREZA_OPERACAO,",
        "       CF.CODIGO_CLASSIFICACAO CLASSIFICACAO_FISCAL,",
        "       DEVOLUCAO_CLIENTE_NOTA.SEQUENCIAL_NOTA_SAIDA SEQUENCIAL_NOTA_SAIDA,",
        "       ITEM_GRUPO_ICMS.CODIGO_SITUACAO_TRIBUTARIA CODIGO_SITUACAO_TRIBUTARIA,",
        "       ITEM_GRUPO_ICMS.OBSERVACAO OBSERVACAO,",
        "       PRODUTO.EMBALAGEM EMBALAGEM,",
        "       ITEM_SAIDA_PRODUTO.DESCONTO DESCONTO,",
        "       ITEM_GRUPO_ICMS.ALIQUOTA ALIQUOTA_ICMS,",
        "       NOTA_SAIDA.NOTA_SAIDA NOTA_SAIDA,",
        "       0 VALOR_DESCONTO, 0 ORDEM_LINHA",
        "  FROM TAVRO_VEN.DEVOLUCAO_CLIENTE_ITEM,",
        "       TAVRO_VEN.DEVOLUCAO_CLIENTE_NOTA,",
        "       TAVRO_VEN.ITEM_SAIDA_PRODUTO,",
        "       TAVRO_FIN.CLIENTE,",
        "       TAVRO_VEN.ITEM_GRUPO_ICMS,",
        "       TAVRO_VEN.GRUPO_ICMS,",
        "       TAVRO_MAT.ESTADO,",
        "       TAVRO_MAT.NOTA_SAIDA,",
        "       TAVRO_VEN.ITEM_PEDIDO,",
        "       TAVRO_MAT.NATUREZA_OPERACAO NA,",
        // a product without classification keeps its row
        "       TAVRO_VEN.PRODUTO LEFT JOIN TAVRO_FIS.CLASSIFICACAO_FISCAL CF ON PRODUTO.ID_CLASSIFICACAO_FISCAL = CF.ID_CLASSIFICACAO_FISCAL",
    };
    // the run's conditions of the product part, then the order item's and the operation's
    const QStringList padrao = returns::ConsultaItens();
    // Twelve lines of the shared query are taken by position, from index 30, and follow the FROM
    // list directly, so they must open with the WHERE. A line added or removed ahead of them in
    // returns::ConsultaItens shifts the slice and breaks this statement.
    linhas << padrao.mid(30, 12);
    // The ORDER BY has to stay the last entry, since imprime replaces it through last(). Column 11
    // is the product code, 1 the item and 24 the part. Oracle sorts nulls last, so coded products
    // come first, then the discounts, then the Suframa line.
    linhas << QStringList{
        "   AND ITEM_PEDIDO.SEQUENCIAL_PEDIDO                    = NOTA_SAIDA.SEQUENCIAL_PEDIDO",
        "   AND ITEM_SAIDA_PRODUTO.SEQUENCIAL_PRODUTO            = NVL(ITEM_PEDIDO.SEQUENCIAL_PRODUTO_FATURAMENTO,ITEM_PEDIDO.SEQUENCIAL_PRODUTO)",
        "   AND NA.CODIGO_NATUREZA_OPERACAO                      = ITEM_GRUPO_ICMS.CODIGO_NATUREZA_OPERACAO",
        "UNION ALL ",
        "SELECT NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,",
        "       NSD.VALOR,",
        "       NULL,",
        "       CONCAT(CASE NSD.TIPO WHEN 'PR' THEN 'DESCONTO PROMOCIONAL.....:  ' WHEN 'CO' THEN 'DESCONTO CONCEDIDO.......:  '",
        "                            WHEN 'SF' THEN 'DESCONTO DE ' END,",
        "              TRIM(CONCAT(TO_CHAR(NSD.PERCENTUAL,'990.00'), '% ', CASE WHEN NSD.TIPO = 'SF' THEN '(Art. 84 do anexo I do RICMS)' END))),",
        "       NULL, NULL, NULL, NULL, NULL, NULL, NULL,",
        "       0, 0, 0, 0, 1",
        "  FROM TAVRO_MAT.NOTA_SAIDA_DESCONTO NSD,",
        "       TAVRO_VEN.DEVOLUCAO_CLIENTE_NOTA DCN",
        " WHERE NSD.SEQUENCIAL_NOTA_SAIDA = DCN.SEQUENCIAL_NOTA_SAIDA",
        "   AND NSD.TIPO                  <> 'ES'",
        "   AND DCN.ID_DEVOLUCAO_CLIENTE  = :ID_DEVOLUCAO_CLIENTE",
        "UNION ALL ",
        "SELECT NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,",
        "       CONCAT('Cod. Suframa: ', CLIENTE.SUFRAMA),",
        "       NULL, NULL, NULL, NULL, NULL, NULL, NULL,",
        "       0, 0, 0, 0, 2",
        "  FROM TAVRO_MAT.NOTA_SAIDA,",
        "       TAVRO_VEN.PEDIDO,",
        "       TAVRO_FIN.CLIENTE,",
        "       TAVRO_VEN.CATEGORIA_PEDIDO,",
        "       TAVRO_VEN.DEVOLUCAO_CLIENTE_NOTA DCN",
        " WHERE DCN.ID_DEVOLUCAO_CLIENTE                 = :ID_DEVOLUCAO_CLIENTE",
        "   AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA         = DCN.SEQUENCIAL_NOTA_SAIDA",
        "   AND CLIENTE.CODIGO_CLIENTE                   = NOTA_SAIDA.CODIGO_CLIENTE",
        "   AND NOTA_SAIDA.SEQUENCIAL_PEDIDO             = PEDIDO.SEQUENCIAL_PEDIDO",
        "   AND NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO   = CATEGORIA_PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO",
        "   AND CATEGORIA_PEDIDO.VALIDA_SUFRAMA        = 1 ",
        "   AND CLIENTE.SUFRAMA                        IS NOT NULL ",
        "   AND CLIENTE.DATA_VALIDADE_SUFRAMA          >= NOTA_SAIDA.DATA_EMISSAO ",
        // the rows without code in the order the parts are written
        "ORDER BY 11, 1, 24 ",
    };
    return linhas;
}

QStringList ConsultaObservacoes()
{
    // DISTINCT compares the texts after the cut to 450 characters and the removal of carriage
    // returns, so products sharing a text yield one row. The RTRIM condition drops texts made only
    // of blanks, which Oracle trims to null.
    return {
        " SELECT DISTINCT ",
        "        (REPLACE(SUBSTR(ITEM_GRUPO_ICMS.OBSERVACAO,1,450),CHR(13),'')) OBSERVACAO ",
        "   FROM TAVRO_VEN.ITEM_GRUPO_ICMS, TAVRO_MAT.ESTADO, TAVRO_VEN.ITEM_SAIDA_PRODUTO, TAVRO_MAT.NOTA_SAIDA,",
        "        TAVRO_VEN.PEDIDO, TAVRO_FIN.CLIENTE, TAVRO_VEN.PRODUTO",
        "  WHERE ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA",
        "    AND PRODUTO.SEQUENCIAL_PRODUTO = ITEM_SAIDA_PRODUTO.SEQUENCIAL_PRODUTO",
        "    AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA = ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA",
        "    AND ESTADO.UF = CLIENTE.UF",
        "    AND ITEM_GRUPO_ICMS.SEQUENCIAL_CATEGORIA_PEDIDO = PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO",
        "    AND ITEM_GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS = PRODUTO.SEQUENCIAL_GRUPO_ICMS",
        "    AND CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE",
        "    AND ITEM_GRUPO_ICMS.DESTINO = ESTADO.CODIGO_REGIAO_UF",
        "    AND NOTA_SAIDA.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO",
        "    AND RTRIM(ITEM_GRUPO_ICMS.OBSERVACAO)           IS NOT NULL ",
        // the database's order, made stable
        "  ORDER BY 1",
    };
}

void AjustaConsulta(QStringList& selecao, QStringList&)
{
    // Both changes reach into the shared select list by fixed index, so they rely on its lines
    // keeping their places.
    selecao[3] = QStringLiteral("       DEVOLUCAO_CLIENTE.OBSERVACAO,");
    // The column is appended inside the existing entry, after a line break, so the list keeps its
    // length and its indexes stay valid. It ends in a comma, so another column must follow.
    selecao[58] += QStringLiteral("\n       CLIENTE.DATA_VALIDADE_SUFRAMA,");
}

// ----- the sheets

bool Estrangeiro(const TDataSet& devolucao)
{
    return Texto(devolucao, "TIPO_PESSOA") == QLatin1String("E");
}

namespace {

// Prints one return. A new object is built for each, so the line, the row count and the running
// total start afresh. Within a return the total lives on from sheet to sheet, while the line and
// the row count restart in continua.
class PaginaDevolucao {
public:
    PaginaDevolucao(Devolucao& d, const Forma& forma) : m_d(d), m_rd(d.rd), m_f(forma), m_transporte(forma.trazida, forma.levada)
    {
    }

    // After the header and the rows comes what belongs to the last sheet: totals, carrier's
    // document, sheet label, reference notes and ICMS texts, then the footer. Sheets that fill up
    // earlier are closed by continua, which item calls.
    void imprime()
    {
        cabecalho();
        const double id = Valor(m_d.linha, "ID_DEVOLUCAO_CLIENTE");
        QStringList consulta = ConsultaItens();
        if (!m_f.ordena)
            consulta.last() = QStringLiteral("ORDER BY 24, 1");  // the parts as written, the items as stored
        auto itens = AbreConsulta(consulta, "ID_DEVOLUCAO_CLIENTE", id);
        // Counts the rows of all three parts, as discount and Suframa lines take up room on a
        // sheet just as products do.
        m_contadas = itens->RecordCount();
        // Dividing by a double keeps the fraction for ceil: 23 rows at 11 a sheet give 2.09 and so
        // 3 sheets, 22 rows give 2, and no rows give 0.
        m_folhas = int(std::ceil(m_contadas / double(m_f.porFolha)));
        itens->First();
        // Read before the loop moves the cursor. Both sort orders put the product rows first, and
        // only those carry this number. It is 0 when there are no rows.
        const double notaSaida = itens->IsEmpty() ? 0 : Valor(*itens, "SEQUENCIAL_NOTA_SAIDA");
        for (int r = 1; !itens->Eof(); itens->Next(), ++r)
            item(*itens, r < m_contadas);

        ImprimeCelulas(m_rd, m_d.linha, m_f.totais);
        if (Estrangeiro(m_d.linha))
            ImprimeCelulas(m_rd, m_d.linha, {&m_f.pesoBruto, 1});
        ImprimeEm(m_rd, m_f.documentoTransportadora, DocumentoTransportadora(m_d.linha));
        // A return that fits on one sheet gets no label.
        if (m_folhas > 1)
            m_rd.Imp(m_f.folha.linha, m_f.folha.coluna, rotulo(m_folhas, false));
        const int notas = ImprimeNotasReferidas(m_rd, id, m_f.referencias, m_f.fimReferencias, 2);
        if (m_f.observacoes)
            observacoes(notas == 0 ? m_f.referencias + 1 : m_f.referencias + 2 + notas, notaSaida);
        rodape();
    }

private:
    QString rotulo(int folha, bool continua) const
    {
        if (m_f.rotuloFolha)
            return RotuloFolha(folha, m_folhas, continua);
        return ContadorFolhas(folha, m_folhas);
    }

    // Runs at the start of each sheet: from imprime for the first, and from continua after the
    // page change.
    void cabecalho()
    {
        m_rd.Imp(m_f.xx.linha, m_f.xx.coluna, QStringLiteral("XX"));
        ImprimeEm(m_rd, m_f.numero, Mascara("000000", m_d.numero), m_f.estiloNumero);
        ImprimeCelulas(m_rd, m_d.linha, m_f.cabecalho);
        ImprimeEm(m_rd, m_f.natureza, CodigoOperacao(m_d.linha), m_f.estiloNatureza);
        ImprimeEm(m_rd, m_f.documento, NumeroFiscalCliente(m_d.linha));
        ImprimeEm(m_rd, m_f.inscricao, InscricaoCliente(m_d.linha));
    }

    // Runs once a sheet, in continua before the page change and at the end of imprime. Its values
    // come from the return's record, so they are those of the whole return and not of the sheet.
    void rodape()
    {
        ImprimeCelulas(m_rd, m_d.linha, m_f.rodape);
        ImprimeEm(m_rd, m_f.numeroRodape, Mascara("000000", m_d.numero), m_f.estiloNumeroRodape);
    }

    // Prints one row and closes the sheet when it is full and more rows follow. Only item rows
    // count towards porFolha; the carry-over lines use a line of paper but no place in that count.
    void item(TQuery& itens, bool seguem)
    {
        ++m_linha;
        if (m_transporte.traz(m_rd, m_linha))
            ++m_linha;
        ++m_naFolha;
        ImprimeCelulas(m_rd, itens, m_f.linha, m_linha);
        const Pos descricao = {m_linha, m_f.descricao.coluna};
        if (!itens.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->IsNull()) {
            const bool kg = Texto(itens, "CODIGO_UNIDADE_MEDIDA") == QLatin1String("KG");
            ImprimeCelulas(m_rd, itens, m_f.produto, m_linha);
            const QString texto = Texto(itens, "DESCRICAO_PRODUTO");
            // With pesoOuQuantidade a KG product shows its weight in the shared column, so its
            // quantity goes into the description, which is then cut to 20 characters instead of 27
            // to make room.
            ImprimeEm(m_rd, descricao,
                      kg && m_f.descricaoKg
                          ? texto.left(20) + QStringLiteral(" - ") + Mascara("00#.###", Valor(itens, "QUANTIDADE"))
                          : texto.left(27),
                      m_f.estiloLinha);
            if (m_f.pesoOuQuantidade) {
                ImprimeCelulas(m_rd, itens, {kg ? &m_f.peso : &m_f.quantidade, 1}, m_linha);
            } else {
                ImprimeCelulas(m_rd, itens, {&m_f.peso, 1}, m_linha);
                ImprimeCelulas(m_rd, itens, {&m_f.quantidade, 1}, m_linha);
            }
            if (Texto(m_d.linha, "SUFRAMA").isEmpty())
                ImprimeCelulas(m_rd, itens, {&m_f.aliquota, 1}, m_linha);
        } else {
            // Rows without code have no unit, classification or unit price to print, so their text
            // may run to 50 characters.
            ImprimeEm(m_rd, descricao, Texto(itens, "DESCRICAO_PRODUTO").left(50), m_f.estiloLinha);
            // The Suframa line comes with a null amount and leaves the column blank; a discount
            // prints its own.
            if (!itens.FieldByName(QStringLiteral("VALOR_TOTAL_PRODUTO"))->IsNull())
                ImprimeCelulas(m_rd, itens, {&m_f.totalSemCodigo, 1}, m_linha);
        }
        // Added before the sheet can close, so that the carried total includes this row. A
        // discount is added with the sign it is stored with.
        m_transporte.soma(Valor(itens, "VALOR_TOTAL_PRODUTO"));
        // Without seguem, 22 rows at 11 a sheet would open a third sheet with no rows, one more
        // than m_folhas counts.
        if (m_naFolha == m_f.porFolha && m_contadas > m_f.porFolha && seguem)
            continua();
    }

    void continua()
    {
        const int folha = m_transporte.leva(m_rd, ++m_linha);
        ImprimeFixos(m_rd, m_f.continua);
        m_rd.Imp(m_f.folha.linha, m_f.folha.coluna, rotulo(folha, true));
        rodape();
        // Whatever belongs to the ending sheet has to be printed before this call.
        m_rd.NovaPagina();
        cabecalho();
        // Back to the line before the first row. The running total is left alone, since the next
        // sheet opens with it.
        m_linha = m_f.linhaItens;
        m_naFolha = 0;
    }

    // The ICMS texts of the first row's outbound note, when the products' total is not the ICMS
    // base: pieces of 70 characters (at most three a text), one a line.
    void observacoes(int linha, double notaSaida)
    {
        // Equal values return before the query is run.
        if (Valor(m_d.linha, "TOTAL_PRODUTOS") == Valor(m_d.linha, "BASE_ICMS"))
            return;
        auto textos = AbreConsulta(ConsultaObservacoes(), "SEQUENCIAL_NOTA_SAIDA", notaSaida);
        for (textos->First(); !textos->Eof(); textos->Next()) {
            // linha goes on from text to text, so each one starts right under the last piece of
            // the one before.
            for (const QString& pedaco : Pedacos(JuntaLinhas(Texto(*textos, "OBSERVACAO")).trimmed(), 70, 3))
                ImprimeEm(m_rd, {linha++, 2}, pedaco, 64);
        }
    }

    // The form and the return are held by reference and must outlive this object. m_linha's
    // initialiser reads m_f, so m_f has to stay declared above it.
    Devolucao& m_d;
    TRDprint& m_rd;
    const Forma& m_f;
    Transporte m_transporte;
    int m_contadas = 0;  // n
    int m_folhas = 0;    // t
    int m_naFolha = 0;
    int m_linha = m_f.linhaItens;
};

}  // namespace

// Turns a form's data into the settings of a run and hands them to Executa; a form with the same
// steps needs only its own Forma.
void Imprime(TF_Devolucao_Nota_Saida* tela, TRDprint* rd, const Forma& forma)
{
    Membro membro;
    membro.pagina = {forma.linhas, forma.colunas, forma.lpp, forma.fonte};
    membro.pagina.preview = forma.preview;
    membro.escolha = forma.escolha;
    membro.guarda = Guarda::SituacaoNotaEntrada;
    membro.consulta = AjustaConsulta;
    // The form is captured by reference, so it must live until the run has ended.
    membro.imprime = [&forma](Devolucao& d) { PaginaDevolucao(d, forma).imprime(); };
    Executa(tela, rd, membro);
}

}  // namespace tavro::printing::returns::serquim

// ----- serquim's form

namespace {

using namespace tavro::printing;
using namespace tavro::printing::returns;
namespace forma = tavro::printing::formularios::serquim;

// Forma holds this table as a span, a view without a copy, so it has to be a constant that lasts
// as long as the form.
constexpr auto kCabecalho = forma::Cabecalho("RAZAO_SOCIAL_CLIENTE", "DATA_ENTRADA");

// Cells of every row (null on the rows without code), pitch 12.
const Campo kLinha[] = {
    {.linha = 0, .coluna = 31, .campo = "CODIGO_NATUREZA_OPERACAO", .corte = 25, .atributo = 32},
    {.linha = 0, .coluna = 36, .campo = "CLASSIFICACAO_FISCAL", .corte = 4, .atributo = 32},
    {.linha = 0, .coluna = 40, .campo = "CODIGO_SITUACAO_TRIBUTARIA", .atributo = 32},
    {.linha = 0, .coluna = 44, .campo = "CODIGO_UNIDADE_MEDIDA", .corte = 2, .atributo = 32},
};
// kSerquim uses the same total cell for rows without code, so discount amounts stand in the column
// of the product totals.
const Campo kProduto[] = {forma::kCodigo, forma::kValorUnitario, forma::Total("VALOR_TOTAL_PRODUTO")};

const Campo kImpostos[] = {
    {47, 3, "BASE_ICMS", kValor, 10, Ajuste::Preenche},
    {47, 20, "IMPOSTO_ICMS", kValor, 10, Ajuste::Preenche},
    {47, 70, "TOTAL_PRODUTOS", kValor, 10, Ajuste::Preenche},
    {49, 3, "FRETE", kValor, 10, Ajuste::Preenche},
};
// The carrier's state and document, the volumes.
const Campo kVolumes[] = {
    {54, 63, "UF_TRANSPORTADORA", nullptr},
    {54, 66, "INSCRICAO_ESTADUAL_TRANSP", nullptr},
    {56, 6, "QUANTIDADE_VOLUMES", nullptr},
    {56, 19, "ESPECIE_VOLUMES", nullptr},
    {56, 70, "PESO_LIQUIDO", "###.00", 10, Ajuste::Preenche},
};
// Printed on the last sheet only; sheets that go on get kContinua instead.
const std::vector<Campo> kTotais = Junta({kImpostos, forma::kValoresTransportadora, kVolumes});

// VALOR_TOTAL is the return's full total on every sheet, unlike the running total in the
// carry-over lines.
const Campo kRodape[] = {
    {.linha = 69, .coluna = 24, .campo = "RAZAO_SOCIAL_CLIENTE", .corte = 60, .atributo = 64},
    {69, 57, "VALOR_TOTAL", "#0.00", 10, Ajuste::Preenche},
};

// Built by a lambda called on the spot, because the authorisation text and the shared asterisks
// have to form one contiguous list for the span.
const std::vector<TextoFixo> kContinua = [] {
    std::vector<TextoFixo> textos = {{37, 8, "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32"}};
    textos.insert(textos.end(), std::begin(forma::kAsteriscos), std::end(forma::kAsteriscos));
    return textos;
}();

// The values are positional and must follow the field order of Forma; two swapped numbers or flags
// would still compile. kTotais and kContinua are filled at start-up, so they must be defined above
// for the spans to see their contents. The carry-over amounts share a right edge: column 65 with
// width 10 and column 66 with width 9 both end at 74.
const serquim::Forma kSerquim = {
    72,
    83,
    Seis,
    S10cpp,
    Escolha::PrintDialog1Setup,
    false,
    11,
    24,
    true,
    {6, 61},
    {6, 70},
    8,
    kCabecalho,
    {11, 28},
    128,
    {14, 53},
    {18, 53},
    kLinha,
    kProduto,
    {0, 8},
    32,
    true,
    forma::Quantidade("PESO"),
    forma::Quantidade("QUANTIDADE"),
    true,
    {.linha = 0, .coluna = 76, .campo = "ALIQUOTA_ICMS", .mascara = "#0", .atributo = 32},
    forma::Total("VALOR_TOTAL_PRODUTO"),
    kTotais,
    {56, 56, "PESO_BRUTO", "###.00", 10, Ajuste::Preenche},
    {52, 65},
    kContinua,
    {65, 13},
    true,
    {8, "DE TRANSPORTE...........................................", kValor, 65, 10},
    {8, "A TRANSPORTAR...........................................", "##,###,##0.00", 66, 9},
    59,
    63,
    true,
    kRodape,
    {69, 71},
    8,
};

}  // namespace

void impressao_nota_devolucao_serquim(TF_Devolucao_Nota_Saida* tela, TRDprint* rd)
{
    serquim::Imprime(tela, rd, kSerquim);
}
