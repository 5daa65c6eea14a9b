// Lunavex north's return note: a form of 66 x 166 at six lines per inch and 20 characters per inch,
// behind the host's print dialog; the number from the entry note or the note sequence, items from
// row 22 without a limit, the observation at rows 36 and 37, the ICMS lines from row 53 and the
// number again at the foot.

#include "printing/returns/lunavexnorte.h"
#include "printing/returns/layouts.h"

#include "frame/rotinas.h"
#include "frame/u_tavro.h"
#include "platform/db/query.h"
#include "platform/report/rdprint.h"

namespace {

using namespace tavro::printing;
using namespace tavro::printing::returns;

// Rows and columns here are absolute page positions. The cells that need corte or atributo name
// their fields because C++ does not let one brace list mix named and positional values; the
// nullptr in the others stands where a number mask would go.
const Campo kCabecalho[] = {
    {.linha = 7, .coluna = 2, .campo = "DESCRICAO_NATUREZA_OPERACAO", .corte = 40, .atributo = 64},
    {7, 51, "CODIGO_NATUREZA_OPERACAO", nullptr},
    {10, 2, "RAZAO_SOCIAL_CLIENTE", nullptr},
    {10, 145, "DATA_EMISSAO", nullptr},
    {12, 2, "ENDERECO_CLIENTE", nullptr},
    {12, 90, "BAIRRO_CLIENTE", nullptr},
    {12, 123, "CEP_CLIENTE", nullptr},
    {12, 145, "DATA_ENTRADA", nullptr},
    {14, 2, "CIDADE_CLIENTE", nullptr},
    {14, 64, "FONE_CLIENTE", nullptr},
    {14, 94, "UF_CLIENTE", nullptr},
    {14, 110, "INSCRICAO_ESTADUAL_CLIENTE", nullptr},
};
// Kept out of kCabecalho because its text comes from DocumentoCliente and not straight from one
// column; it shares row 10 with the client's name and the issue date.
constexpr Pos kDocumento = {10, 110};

// Row 0 is relative: pagina passes the real row with each item. Widths leave little room between
// neighbours: PESO starts at column 105 and is 12 wide, so it ends at 116, right before
// VALOR_UNITARIO at 117. Widening one cell means moving the next.
const Campo kItem[] = {
    {0, 2, "CODIGO_PRODUTO", "#######", 7, Ajuste::Preenche},
    {.linha = 0, .coluna = 11, .campo = "DESCRICAO_PRODUTO", .corte = 53},
    {0, 86, "CODIGO_SITUACAO_TRIBUTARIA", nullptr},
    {.linha = 0, .coluna = 91, .campo = "CODIGO_UNIDADE_MEDIDA", .corte = 3},
    {0, 97, "QUANTIDADE", "00#.###", 7, Ajuste::Preenche},
    {0, 105, "PESO", "#,###,###.000", 12, Ajuste::Preenche},
    {0, 117, "VALOR_UNITARIO", kValor, 10, Ajuste::Preenche},
    {0, 138, "VALOR_TOTAL_PRODUTO", kValor, 10, Ajuste::Preenche},
    {0, 157, "ALIQUOTA_ICMS", "#0.0"},
};

// Absolute rows again, all read from the return's own row and not summed from the printed items.
// QUANTIDADE_VOLUMES is the constant 0 that ObservacaoEVolumes puts into the select list.
const Campo kTotais[] = {
    {40, 12, "BASE_ICMS", kValor},
    {40, 44, "IMPOSTO_ICMS", kValor},
    {40, 138, "TOTAL_PRODUTOS", kValor},
    {42, 12, "FRETE", kValor},
    {42, 80, "DESPESAS_ACESSORIAS", kValor},
    {42, 110, "VALOR_TOTAL_IPI", kValor},
    {42, 138, "VALOR_TOTAL", kValor},
    {45, 4, "RAZAO_SOCIAL_TRANSPORTADORA", nullptr},
    {45, 94, "TIPO_FRETE", nullptr},
    {.linha = 45, .coluna = 103, .campo = "PLACA_VEICULO", .atributo = 32},
    {45, 128, "CGC_TRANSPORTADORA", nullptr},
    {47, 4, "ENDERECO_TRANSPORTADORA", nullptr},
    {47, 82, "CIDADE_TRANSPORTADORA", nullptr},
    {47, 120, "UF_TRANSPORTADORA", nullptr},
    {47, 128, "INSCRICAO_ESTADUAL_TRANSP", nullptr},
    {49, 15, "QUANTIDADE_VOLUMES", nullptr},
    {49, 34, "ESPECIE_VOLUMES", nullptr},
    {49, 116, "PESO_BRUTO", "###.000"},
    {49, 142, "PESO_LIQUIDO", "###.000"},
};

// The "0,00" texts fill value boxes on rows 40 and 42 that have no cell in kTotais. The row 52
// caption is spaced by hand to match kIcms: "Nat. Op." starts at column 4 and "Base" at 13, so
// moving a column there means respacing this text.
const TextoFixo kLiterais[] = {
    {2, 101, "XX"},
    {40, 80, "0,00"},
    {40, 110, "0,00"},
    {42, 44, "0,00"},
    {52, 4, "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota"},
};

// One ICMS line of the entry note, from row 53.
const Campo kIcms[] = {
    {.linha = 0, .coluna = 4, .campo = "CODIGO_NATUREZA_OPERACAO", .largura = 7, .ajuste = Ajuste::Direita},
    {0, 13, "BASE_CALCULO", "#,###,##0.00", 12, Ajuste::Direita},
    {.linha = 0, .coluna = 26, .campo = "OBSERVACAO", .largura = 22, .ajuste = Ajuste::Esquerda},
    {0, 51, "IMPOSTO_CREDITADO", "#,###,##0.00", 12, Ajuste::Direita},
    {0, 68, "ALIQUOTA", "##0.00"},
};

}  // namespace

namespace tavro::printing::returns::lunavexnorte {

// The product total follows the unit of measure: 'KG' multiplies weight by unit price, any other
// unit multiplies quantity. A return of 3 pieces weighing 12.5 at 4.00 totals 50.00 in KG and
// 12.00 otherwise.
QStringList ItensSemDesconto()
{
    // Every table is joined by equality, so an item prints only if its product has an ICMS group
    // row for the region of the client's state and the order category of the outbound note.
    // Ordering by the item's id first keeps the items in a stable order.
    return {
        "SELECT DEVOLUCAO_CLIENTE_ITEM.*, ",
        "       DECODE(PRODUTO.CODIGO_UNIDADE_MEDIDA, 'KG', DEVOLUCAO_CLIENTE_ITEM.PESO * DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO, "
        "DEVOLUCAO_CLIENTE_ITEM.QUANTIDADE * DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO) VALOR_TOTAL_PRODUTO, ",
        "       PRODUTO.CODIGO_PRODUTO, ",
        "       PRODUTO.DESCRICAO_FATURAMENTO DESCRICAO_PRODUTO, ",
        "       PRODUTO.CODIGO_UNIDADE_MEDIDA, ",
        "       PRODUTO.CLASSIFICACAO_FISCAL, ",
        "       ITEM_GRUPO_ICMS.CODIGO_SITUACAO_TRIBUTARIA, ",
        "       ITEM_GRUPO_ICMS.OBSERVACAO, ",
        "       PRODUTO.EMBALAGEM, ",
        "       ITEM_SAIDA_PRODUTO.DESCONTO DESCONTO, ",
        "       ITEM_GRUPO_ICMS.ALIQUOTA ALIQUOTA_ICMS, ",
        "       NOTA_SAIDA.NOTA_SAIDA ",
        "  FROM TAVRO_VEN.DEVOLUCAO_CLIENTE_ITEM, ",
        "       TAVRO_VEN.DEVOLUCAO_CLIENTE_NOTA, ",
        "       TAVRO_VEN.ITEM_SAIDA_PRODUTO, ",
        "       TAVRO_VEN.PRODUTO, ",
        "       TAVRO_FIN.CLIENTE, ",
        "       TAVRO_VEN.ITEM_GRUPO_ICMS, ",
        "       TAVRO_VEN.GRUPO_ICMS, ",
        "       TAVRO_MAT.ESTADO, ",
        "       TAVRO_MAT.NOTA_SAIDA ",
        " WHERE DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_NOTA = DEVOLUCAO_CLIENTE_NOTA.ID_DEVOLUCAO_CLIENTE_NOTA ",
        "   AND DEVOLUCAO_CLIENTE_NOTA.ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE ",
        "   AND DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_PRODUTO = PRODUTO.SEQUENCIAL_PRODUTO ",
        "   AND ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA = DEVOLUCAO_CLIENTE_NOTA.SEQUENCIAL_NOTA_SAIDA ",
        "   AND ITEM_SAIDA_PRODUTO.SEQUENCIAL_PRODUTO = DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_PRODUTO ",
        "   AND ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA = NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA ",
        "   AND CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE ",
        "   AND ESTADO.UF = CLIENTE.UF ",
        "   AND GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS = PRODUTO.SEQUENCIAL_GRUPO_ICMS ",
        "   AND ITEM_GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS = GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS ",
        "   AND ITEM_GRUPO_ICMS.DESTINO = ESTADO.CODIGO_REGIAO_UF ",
        "   AND ITEM_GRUPO_ICMS.SEQUENCIAL_CATEGORIA_PEDIDO = NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO ",
        " ORDER BY DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_ITEM, PRODUTO.DESCRICAO_FATURAMENTO ",
    };
}

// Replaces lines of the select list by position, so it relies on the order of the list it is
// given, which must have at least 22 lines.
void ObservacaoEVolumes(QStringList& selecao)
{
    selecao[3] = QStringLiteral("       DEVOLUCAO_CLIENTE.OBSERVACAO,");
    selecao[17] = QStringLiteral("       0 QUANTIDADE_VOLUMES,");
    // The lines are emptied, not removed: removal would shift every later index, and consulta
    // still writes to 48 and 65 after this call.
    for (int linha = 18; linha <= 21; ++linha)
        selecao[linha].clear();
}

// The left joins keep a return that has no carrier, client type or operation nature, with those
// columns null. The returns to print are not a parameter: they are the numbers stored in
// CLAUSULA_IN under key 0, which must be there before the query runs.
QStringList Origem()
{
    // The cross join pairs each return with every CONFIG_TAVRO row, so one row there keeps one
    // result per return, and an empty table would select nothing.
    return {
        "  FROM TAVRO_MAT.NOTA_ENTRADA",
        "  JOIN TAVRO_FIN.CLIENTE ON CLIENTE.CODIGO_CLIENTE =  NOTA_ENTRADA.CODIGO_CLIENTE",
        "  LEFT JOIN TAVRO_VEN.TRANSPORTADORA ON TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA = NOTA_ENTRADA.SEQUENCIAL_TRANSPORTADORA",
        "  LEFT JOIN TAVRO_FIN.TIPO_CLIENTE ON CLIENTE.SEQUENCIAL_TIPO_CLIENTE = TIPO_CLIENTE.SEQUENCIAL_TIPO_CLIENTE",
        "  JOIN TAVRO_VEN.DEVOLUCAO_CLIENTE ON NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA = DEVOLUCAO_CLIENTE.SEQUENCIAL_NOTA_ENTRADA",
        "  CROSS JOIN TAVRO.CONFIG_TAVRO",
        "  JOIN TAVRO_VEN.ENTIDADE ON CLIENTE.ID_ENTIDADE = ENTIDADE.ID_ENTIDADE",
        "  LEFT JOIN TAVRO_MAT.NATUREZA_OPERACAO ON NATUREZA_OPERACAO.CODIGO_NATUREZA_OPERACAO = TAVRO_MAT.NATUREZA_DEVOLUCAO(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA)",
        " WHERE DEVOLUCAO_CLIENTE.ID_DEVOLUCAO_CLIENTE IN (select numero from tavro.clausula_in where chave = 0)",
    };
}

// Decides per return whether its number comes from the note sequence; Executa receives it as
// membro.sequencia.
bool NumeraPelaSequencia(const TDataSet& devolucao)
{
    // Both conditions must hold. A return already in situation 'I' answers false even where forms
    // are numbered, so printing it again does not ask for a new number.
    return NumeraFormularios() && Texto(devolucao, "SITUACAO") != QLatin1String("I");
}

// Prints the observation at p and, when it is long, goes on in the row below at the same column,
// so the caller must keep that second row free.
void ImprimeObservacao(TRDprint& rd, Pos p, const QString& texto)
{
    // Length and cut are taken on the joined text, the one that is printed, not on the stored one.
    const QString observacao = JuntaLinhas(texto);
    if (observacao.size() > 120) {
        rd.Imp(p.linha, p.coluna, observacao.left(150));
        // Continues where the first row stopped: a text of 200 characters puts 150 on row 36 and
        // the remaining 50 on row 37.
        rd.Imp(p.linha + 1, p.coluna, observacao.mid(150, 300));
    } else {
        rd.Imp(p.linha, p.coluna, observacao);
    }
}

}  // namespace tavro::printing::returns::lunavexnorte

namespace {

using namespace tavro::printing::returns::lunavexnorte;

// The lines of the form's own statement text, and its tables order. The client's entity is
// joined as the original's outer mark left it: a client without one is not selected.
void consulta(QStringList& selecao, QStringList& origem)
{
    // The changes shared through the namespace come first, then the two address lines that belong
    // to this form alone.
    ObservacaoEVolumes(selecao);
    selecao[48] = QStringLiteral("       CONCAT(CLIENTE.ENDERECO_COBRANCA, ' ', CLIENTE.NUMERO_COBRANCA)  ENDERECO_COBRANCA ,");
    selecao[65] = QStringLiteral("       CONCAT(TRANSPORTADORA.ENDERECO, ' ', TRANSPORTADORA.NUMERO)  ENDERECO_TRANSPORTADORA,");
    // Replaces the whole origin that was handed in, WHERE line included, so nothing added to it
    // earlier survives.
    origem = Origem();
}

// Prints one return on a single page and never calls NovaPagina; the return's row, its number and
// the report all arrive in d.
void pagina(Devolucao& d)
{
    TRDprint& rd = d.rd;
    // Fifteen significant digits keep a long number whole: with the default of six, 1234567 would
    // come out as 1.23457e+06.
    const QString numero = QString::number(d.numero, 'g', 15);
    rd.ImpF(2, 145, numero, 8);
    ImprimeCelulas(rd, d.linha, kCabecalho);
    ImprimeEm(rd, kDocumento, DocumentoCliente(d.linha));

    auto itens = AbreConsulta(ItensSemDesconto(), "ID_DEVOLUCAO_CLIENTE", Valor(d.linha, "ID_DEVOLUCAO_CLIENTE"));
    // Rows 22 to 35 take 14 items before the observation's row 36. The increment comes after
    // printing, so the first item lands on 22 itself; a return without items leaves the rows
    // blank.
    int linha = 22;
    for (itens->First(); !itens->Eof(); itens->Next())
        ImprimeCelulas(rd, *itens, kItem, linha++);

    ImprimeObservacao(rd, {36, 11}, Texto(d.linha, "OBSERVACAO"));

    ImprimeCelulas(rd, d.linha, kTotais);
    ImprimeFixos(rd, kLiterais);

    // Looked up by the entry note's key, unlike the items, which go by the return's id.
    auto icms = AbreConsulta(ConsultaTributacao(), "SEQUENCIAL_NOTA_ENTRADA", Valor(d.linha, "SEQUENCIAL_NOTA_ENTRADA"));
    // Starts on the caption's row because the loop increments before printing: the first ICMS line
    // lands on 53, and eight of them reach row 60, just above the closing number.
    linha = 52;
    for (icms->First(); !icms->Eof(); icms->Next())
        ImprimeCelulas(rd, *icms, kIcms, ++linha);

    // The same text as at the top, so both places show one number even when it came from the
    // sequence.
    rd.ImpF(61, 142, numero, 8);
}

}  // namespace

// Entry point of this form: it only describes the job, and Executa calls back into
// NumeraPelaSequencia, consulta and pagina. Membro fields not set here, such as ordem and
// ajustaNumero, keep their defaults.
void impressao_nota_devolucao_lunavexnorte(TF_Devolucao_Nota_Saida* tela, TRDprint* rd)
{
    Membro membro;
    // Lines come first, then columns. The width has to hold the observation, whose first row runs
    // from column 11 to 160.
    membro.pagina = {66, 166, Seis, S20cpp};
    membro.escolha = Escolha::PrintDialog1;
    membro.guarda = Guarda::SituacaoNotaEntrada;
    membro.sequencia = NumeraPelaSequencia;
    membro.consulta = consulta;
    membro.imprime = pagina;
    Executa(tela, rd, membro);
}
