/*
 * Builds the invoiced-note screen: finished SQL statements are handed to named queries in the
 * constructor, and AbreNotas later opens the three that depend on the note the user stands on. The
 * other queries stay closed here, with their parameters unbound, for the code that prints. Several
 * statements are assembled at program start from shared pieces, so a change to corpoNota,
 * itensProdutos, kDuplicataFim or kRetencaoSt reaches more than one query. Recording a printed
 * note is a set of separate SQL blocks that are prepared here but not run.
 */
#include "host/screens/nota_faturada.h"

#include "host/screens/host_query.h"

#include "platform/ui/dialogs.h"

namespace tavro::host {

// Shows the dialog with the current Copies as its starting count and writes printer and count back
// only on acceptance. After a refusal both members keep their old values, and the false result
// tells the caller not to print. An accepted count stays: answering 3 once makes the next call
// start at 3.
bool TPrintDialog::Execute()
{
    const ui::PrintAnswer answer = ui::PrintDialog(QStringLiteral("Imprimir"), Copies);
    if (!answer.accepted)
        return false;
    PrinterName = answer.printerName;
    Copies = answer.copies;
    return true;
}

}  // namespace tavro::host

namespace {

// Used by the query AbreNotas creates for itself. The screen's named queries get the same database
// name inside HostQuery, so renaming the database means changing both places.
const QString kDataBase = QStringLiteral("Data_Base");

// The print statement up to its WHERE part; the layouts add " AND ..." lines and the order.
const QStringList kImprimeNota = {
    "SELECT NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA.NOTA_SAIDA, NOTA_SAIDA.SEQUENCIAL_PEDIDO,",
    "       PEDIDO.CODIGO_EMPRESA, NOTA_SAIDA.SITUACAO, NOTA_SAIDA.ESPECIE,",
    "       CATEGORIA.SERIE SERIE_CATEGORIA, CATEGORIA.ESPECIE ESPECIE_CATEGORIA,",
    "       PEDIDO.CATEGORIA_PEDIDO_NOTA, NOTA_SAIDA.DATA_EMISSAO, NOTA_SAIDA.DATA_SAIDA, NOTA_SAIDA.HORA_SAIDA,",
    "       NOTA_SAIDA.CODIGO_NATUREZA_OPERACAO, NOTA_SAIDA.DESCRICAO_NATUREZA_OPERACAO,",
    "       CLIENTE.NOME NOME_CLIENTE, CLIENTE.NOME NOME_ENTIDADE_CLIENTE, CLIENTE.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE,",
    "       CLIENTE.CODIGO_CLIENTE, CLIENTE.TIPO_PESSOA,",
    // With the invoicing methods C and F the customer's document and address come from the entity
    // record, empty for a customer abroad (state 'EX').
    "       CASE WHEN CFG.POR_ENTIDADE THEN CASE WHEN ENTIDADE.UF = 'EX' THEN NULL ELSE ENTIDADE.CPF_CNPJ END",
    "            ELSE CLIENTE.CGC END CGC_CLIENTE,",
    "       CASE WHEN CFG.POR_ENTIDADE THEN CASE WHEN ENTIDADE.UF = 'EX' THEN NULL ELSE ENTIDADE.RG_INSCRICAO END",
    "            ELSE CLIENTE.INSCRICAO_ESTADUAL END INSCRICAO_ESTADUAL_CLIENTE,",
    "       CASE WHEN CFG.POR_ENTIDADE THEN CASE WHEN ENTIDADE.UF = 'EX' THEN NULL ELSE ENTIDADE.ENDERECO END",
    "            ELSE CLIENTE.ENDERECO END ENDERECO_CLIENTE,",
    "       CASE WHEN CFG.POR_ENTIDADE THEN CASE WHEN ENTIDADE.UF = 'EX' THEN NULL ELSE ENTIDADE.BAIRRO END",
    "            ELSE CLIENTE.BAIRRO END BAIRRO_CLIENTE,",
    "       CASE WHEN CFG.POR_ENTIDADE THEN CASE WHEN ENTIDADE.UF = 'EX' THEN NULL ELSE ENTIDADE.CEP END",
    "            ELSE CLIENTE.CEP END CEP_CLIENTE,",
    "       CASE WHEN CFG.POR_ENTIDADE THEN CASE WHEN ENTIDADE.UF = 'EX' THEN NULL ELSE ENTIDADE.CIDADE END",
    "            ELSE CLIENTE.CIDADE END CIDADE_CLIENTE,",
    "       CASE WHEN CFG.POR_ENTIDADE THEN CASE WHEN ENTIDADE.UF = 'EX' THEN NULL ELSE ENTIDADE.UF END",
    "            ELSE CLIENTE.UF END UF_CLIENTE,",
    "       CASE WHEN CFG.POR_ENTIDADE THEN CASE WHEN ENTIDADE.UF = 'EX' THEN NULL ELSE ENTIDADE.FONE END",
    "            ELSE CLIENTE.FONE END FONE_CLIENTE,",
    "       CLIENTE.SUFRAMA, CLIENTE.DATA_VALIDADE_SUFRAMA,",
    "       COALESCE(CATEGORIA.VALIDA_SUFRAMA, 0) VALIDA_SUFRAMA,",
    "       NOTA_SAIDA.BASE_ICMS, NOTA_SAIDA.IMPOSTO_ICMS, NOTA_SAIDA.BASE_ICMS_SUBSTITUICAO,",
    "       NOTA_SAIDA.IMPOSTO_ICMS_SUBSTITUICAO, NOTA_SAIDA.VALOR_TOTAL_IPI, NOTA_SAIDA.TOTAL_PRODUTOS,",
    "       NOTA_SAIDA.VALOR_TOTAL, NOTA_SAIDA.FRETE, NOTA_SAIDA.DESPESAS_ACESSORIAS, NOTA_SAIDA.SELO_FISCAL,",
    "       COALESCE(TRANSPORTADORA.RAZAO_SOCIAL, 'O PROPRIO') RAZAO_SOCIAL_TRANSPORTADORA,",
    "       CASE WHEN NOTA_SAIDA.TIPO_FRETE = 'C' THEN '1' ELSE '2' END TIPO_FRETE,",
    "       NOTA_SAIDA.PLACA_VEICULO, TRANSPORTADORA.CGC CGC_TRANSPORTADORA,",
    "       TRANSPORTADORA.ENDERECO ENDERECO_TRANSPORTADORA, TRANSPORTADORA.CIDADE CIDADE_TRANSPORTADORA,",
    "       TRANSPORTADORA.UF UF_TRANSPORTADORA, TRANSPORTADORA.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP,",
    "       TRANSPORTADORA.TIPO_PESSOA TIPO_PESSOA_TRANSP, NOTA_SAIDA.QUANTIDADE_VOLUMES,",
    "       NOTA_SAIDA.ESPECIE_VOLUMES, NOTA_SAIDA.MARCA, NOTA_SAIDA.PESO_BRUTO, NOTA_SAIDA.PESO_LIQUIDO,",
    "       PEDIDO.NUMERO_PEDIDO, PEDIDO.PRAZO_PAGAMENTO, PEDIDO.PEDIDO_CLIENTE, PEDIDO.OBSERVACAO_NOTA,",
    "       NOTA_SAIDA.OBSERVACOES_CORPO, NOTA_SAIDA.OBSERVACOES, NOTA_SAIDA.SEQUENCIAL_ROMANEIO,",
    "       CAST(NULL AS numeric) FILIAL_LOCAL_ENTREGA,",
    // The order's place in the loading of its load and the lowest of the load, the public-body
    // sale, the representative and the customer's trade name.
    "       PEDIDO.ORDEM_CARREGAMENTO,",
    "       COALESCE((SELECT MIN(P2.ORDEM_CARREGAMENTO) FROM TAVRO_VEN.PEDIDO P2",
    "                  WHERE P2.SEQUENCIAL_ROMANEIO = PEDIDO.SEQUENCIAL_ROMANEIO), PEDIDO.ORDEM_CARREGAMENTO)",
    "         MENOR_ORDEM_CARREGAMENTO,",
    "       CASE WHEN CATEGORIA.VENDA_ORGAO_PUBLICO = 'S' THEN 1 ELSE 0 END VENDA_ORGAO_PUBLICO,",
    "       PEDIDO.CODIGO_REPRESENTANTE, REPRESENTANTE.NOME_FANTASIA NOME_FANTASIA_REPRESENTANTE,",
    "       REPRESENTANTE.FONE FONE_REPRESENTANTE, CLIENTE.NOME_FANTASIA NOME_FANTAZIA,",
    // The order's promotional discount and date, the client's sales region, the category's ICMS rules.
    "       PEDIDO.DESCONTO_PROMOCIONAL, PEDIDO.DATA_PEDIDO, CLIENTE.SEQUENCIAL_REGIAO_VENDA,",
    "       COALESCE(CATEGORIA.CATEGORIA_SEROSA, 0) CATEGORIA_SEROSA,",
    "       COALESCE(CATEGORIA.CALCULA_ICMS_SOBRE_FRETE, 0) CALCULA_ICMS_SOBRE_FRETE,",
    "       COALESCE(CATEGORIA.DESTACA_ICMS, 1) DESTACA_ICMS",
    "  FROM TAVRO_MAT.NOTA_SAIDA NOTA_SAIDA",
    "  JOIN TAVRO_VEN.PEDIDO PEDIDO ON PEDIDO.SEQUENCIAL_PEDIDO = NOTA_SAIDA.SEQUENCIAL_PEDIDO",
    "  LEFT JOIN TAVRO_VEN.CATEGORIA_PEDIDO CATEGORIA ON CATEGORIA.CODIGO_CATEGORIA = PEDIDO.CATEGORIA_PEDIDO_NOTA",
    "  LEFT JOIN TAVRO_FIN.CLIENTE CLIENTE ON CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE",
    "  LEFT JOIN TAVRO_VEN.ENTIDADE ENTIDADE ON ENTIDADE.ID_ENTIDADE = CLIENTE.ID_ENTIDADE",
    "  CROSS JOIN (SELECT COALESCE(MAX(CALCULO_FATURAMENTO) IN ('METODO_C', 'METODO_F'), FALSE) POR_ENTIDADE",
    "               FROM TAVRO.CONFIG_TAVRO) CFG",
    "  LEFT JOIN TAVRO_VEN.TRANSPORTADORA TRANSPORTADORA",
    "         ON TRANSPORTADORA.CODIGO_TRANSPORTADORA = NOTA_SAIDA.CODIGO_TRANSPORTADORA",
    "  LEFT JOIN TAVRO_VEN.REPRESENTANTE REPRESENTANTE",
    "         ON REPRESENTANTE.CODIGO_REPRESENTANTE = PEDIDO.CODIGO_REPRESENTANTE",
    // No cancelled note; the manual notes are the standalone-note screen's.
    " WHERE NOTA_SAIDA.SITUACAO <> 'C'",
    "   AND COALESCE(NOTA_SAIDA.ORIGEM, ' ') <> 'M'",
};

// The note list of the screen. A note enters by its load, by the selection under CHAVE 0 or as the
// cursor; these are conditions of one WHERE, so a note that meets several of them is still one
// row. A null load or cursor matches nothing and simply switches its condition off. The key as
// second sort column keeps the order stable among notes that share a number or have none yet.
const QStringList kNotaFiscal = {
    "SELECT NS.SEQUENCIAL_NOTA_SAIDA, NS.NOTA_SAIDA, NS.SITUACAO, NS.CODIGO_EMPRESA,",
    "       E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, E.SIF, NS.TIPO_FRETE, C.NOME NOME_CLIENTE,",
    "       NS.VALOR_TOTAL, NS.SEQUENCIAL_ROMANEIO",
    "  FROM TAVRO_MAT.NOTA_SAIDA NS",
    "  LEFT JOIN TAVRO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NS.CODIGO_EMPRESA",
    "  LEFT JOIN TAVRO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE",
    " WHERE NS.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
    "    OR NS.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM TAVRO.CLAUSULA_IN WHERE CHAVE = 0)",
    "    OR NS.SEQUENCIAL_NOTA_SAIDA = :CURSOR",
    " ORDER BY NS.NOTA_SAIDA, NS.SEQUENCIAL_NOTA_SAIDA",
};

// The body rows of a note: product lines (TIPO 1), then the text lines: the order's discount (2),
// the load's seal (3), the note's body observation in pieces of 130 characters (4 to 6), the
// order's delivery place (7 to 9: name, address, city) and the text lines of `textos` (from 10 on). `natureza`: an item column of the ICMS group's operation code
// (NULL on the text lines).
QStringList corpoNota(bool natureza, const QStringList& textos)
{
    // The comma closes the last fixed column in both halves of the union, so the operation code
    // can follow as one more column. Without `natureza` the string is empty and the column list
    // ends there.
    const QString colunaNatureza = natureza ? QStringLiteral(",") : QString();
    // The first half fixes the column names and types of the whole union, which is why its empty
    // columns are written as typed casts. TIPO_FRETE is coded in three values here: a note with
    // 'S' reads 3, while the print statement above gives '2' for it, so the two are not
    // interchangeable.
    QStringList sql = {
        "SELECT * FROM (",
        " SELECT 1 TIPO, P.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO,",
        "        CASE N.TIPO_FRETE WHEN 'F' THEN 2 WHEN 'S' THEN 3 ELSE 1 END TIPO_FRETE,",
        "        CAST(SUBSTR(P.DESCRICAO, 1, 50) AS varchar) DESCRICAO, I.PESO_LIQUIDO,",
        "        I.CODIGO_SITUACAO_TRIBUTARIA, I.CODIGO_UNIDADE_MEDIDA, I.CODIGO_UNIDADE_MEDIDA_FATURAM,",
        "        I.QUANTIDADE, I.VALOR_UNITARIO,",
        "        ROUND(COALESCE(I.VALOR_TOTAL, 0) - COALESCE(I.VALOR_DESCONTO, 0), 2) TOTAL_ITEM,",
        "        I.ALIQUOTA_ICMS, I.ALIQUOTA_IPI, I.VALOR_IPI, CF.CODIGO_CLASSIFICACAO,",
        "        CF.CODIGO_NCM CLASSIFICACAO_FISCAL, CAST(NULL AS varchar) OBSERVACAO_CORPO,",
        "        CAST(0 AS numeric) DESCONTO_SUFRAMA" + colunaNatureza,
    };
    // A subselect with MAX yields exactly one value per item, null when no group row fits, so
    // several matching group rows cannot multiply the product line as a join could. The match runs
    // from the customer's state to its region code, and from the product's ICMS group and the
    // order's category to the group item.
    if (natureza)
        sql << "        (SELECT MAX(IG.CODIGO_NATUREZA_OPERACAO)"
            << "           FROM TAVRO_VEN.ITEM_GRUPO_ICMS IG, TAVRO_VEN.PEDIDO PE, TAVRO_FIN.CLIENTE CL, TAVRO_MAT.ESTADO ES"
            << "          WHERE PE.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO AND CL.CODIGO_CLIENTE = N.CODIGO_CLIENTE"
            << "            AND ES.UF = CL.UF AND IG.SEQUENCIAL_GRUPO_ICMS = P.SEQUENCIAL_GRUPO_ICMS"
            << "            AND IG.SEQUENCIAL_CATEGORIA_PEDIDO = PE.SEQUENCIAL_CATEGORIA_PEDIDO"
            << "            AND IG.DESTINO = ES.CODIGO_REGIAO_UF) CODIGO_NATUREZA_OPERACAO";
    // The halves are matched by position, not by name. The text half supplies the same 19 columns:
    // zeros for quantities, rates and amounts, nulls for product data, and the values of T where a
    // text line has its own. A column added to one half needs its counterpart at the same place in
    // the other.
    sql << "   FROM TAVRO_VEN.ITEM_SAIDA_PRODUTO I"
        << "   JOIN TAVRO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
        << "   JOIN TAVRO_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA"
        << "   LEFT JOIN TAVRO_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL"
        << "  WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA"
        << " UNION ALL"
        << " SELECT T.TIPO, NULL, NULL, CASE N.TIPO_FRETE WHEN 'F' THEN 2 WHEN 'S' THEN 3 ELSE 1 END,"
        << "        T.DESCRICAO, 0, NULL, NULL, NULL, 0, 0, T.TOTAL_ITEM, 0, 0, 0, NULL, NULL,"
        << "        T.OBSERVACAO_CORPO, T.DESCONTO_SUFRAMA" + colunaNatureza;
    // Counterpart of the operation code above; both must appear under the same condition or the
    // union has unequal column counts.
    if (natureza)
        sql << "        CAST(NULL AS varchar)";
    // The lateral part can use N, PE, R, CL and CAT, and each branch decides by its own WHERE
    // whether it adds a row. PEDIDO is an inner join, so a note without an order gets no text
    // lines. The discount line depends on the percentage, not the amount, and carries the amount
    // negated: a discount of 50.00 gives TOTAL_ITEM -50.00. The body observation is cut by
    // position: 300 characters give rows of 130, 130 and 40 with TIPO 4, 5 and 6, and 390
    // characters is the most that fits.
    sql << "   FROM TAVRO_MAT.NOTA_SAIDA N"
        << "   JOIN TAVRO_VEN.PEDIDO PE ON PE.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO"
        << "   LEFT JOIN TAVRO_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = N.SEQUENCIAL_ROMANEIO"
        << "   LEFT JOIN TAVRO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = N.CODIGO_CLIENTE"
        << "   LEFT JOIN TAVRO_VEN.CATEGORIA_PEDIDO CAT ON CAT.CODIGO_CATEGORIA = PE.CATEGORIA_PEDIDO_NOTA"
        << "   CROSS JOIN LATERAL ("
        << "     SELECT 2 TIPO, CAST('DESCONTO CONCEDIDO.......:  ' || TO_CHAR(PE.PERCENTUAL_DESCONTO, 'FM990D00') || '%' AS varchar) DESCRICAO,"
        << "            -COALESCE(PE.VALOR_DESCONTO, 0) TOTAL_ITEM, CAST(NULL AS varchar) OBSERVACAO_CORPO, CAST(0 AS numeric) DESCONTO_SUFRAMA"
        << "      WHERE COALESCE(PE.PERCENTUAL_DESCONTO, 0) > 0"
        << "     UNION ALL"
        << "     SELECT 3, 'NUMERO DO LACRE..........:  ' || R.NUMERO_LACRE, 0, NULL, 0"
        << "      WHERE COALESCE(R.NUMERO_LACRE, '0') <> '0'"
        << "     UNION ALL"
        << "     SELECT 3 + PARTE.NUMERO, NULL, 0, SUBSTR(N.OBSERVACOES_CORPO, PARTE.INICIO, 130), 0"
        << "       FROM (VALUES (1, 1), (2, 131), (3, 261)) PARTE (NUMERO, INICIO)"
        << "      WHERE COALESCE(SUBSTR(N.OBSERVACOES_CORPO, PARTE.INICIO, 130), '') <> ''"
        << "     UNION ALL"
        << "     SELECT ENTREGA.TIPO, NULL, 0, ENTREGA.TEXTO, 0"
        << "       FROM TAVRO_FIN.LOCAL_ENTREGA LE"
        << "      CROSS JOIN LATERAL (VALUES"
        << "             (7, CONCAT('LOCAL DE ENTREGA.........:  ', LE.RAZAO_SOCIAL)),"
        << "             (8, CONCAT_WS(' - ', CONCAT_WS(', ', NULLIF(TRIM(LE.ENDERECO), ''), NULLIF(TRIM(LE.NUMERO), '')),"
        << "                           NULLIF(TRIM(LE.BAIRRO), ''))),"
        << "             (9, CONCAT_WS(' - ', NULLIF(TRIM(LE.CIDADE), ''), NULLIF(TRIM(LE.UF), ''),"
        << "                           'CEP ' || NULLIF(TRIM(LE.CEP), '')))) ENTREGA (TIPO, TEXTO)"
        << "      WHERE LE.SEQUENCIAL_LOCAL_ENTREGA = PE.SEQUENCIAL_LOCAL_ENTREGA"
        << "        AND COALESCE(TRIM(ENTREGA.TEXTO), '') <> ''";
    // Each text must be a complete SELECT of five columns in the order TIPO, DESCRICAO,
    // TOTAL_ITEM, OBSERVACAO_CORPO, DESCONTO_SUFRAMA, because the first branch of T names them.
    // The UNION ALL goes in front, so a text must not bring its own, and an empty list leaves just
    // the fixed branches.
    for (const QString& texto : textos)
        sql << "     UNION ALL" << texto;
    // The note is filtered in this half as well; without it the text lines of other notes would be
    // added. The statement ends without ORDER BY, so a caller can append one or, like the serquim
    // statement, wrap the whole in another SELECT.
    sql << "   ) T"
        << "  WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA"
        << ") ITENS";
    return sql;
}

// The SUFRAMA discount line with its amount.
const QString kDescontoSuframa =
    "     SELECT 10, NULL, 0, 'DESCONTO SUFRAMA.........:  ', N.DESCONTO_SUFRAMA\n"
    "      WHERE COALESCE(N.DESCONTO_SUFRAMA, 0) <> 0";
// The customer's SUFRAMA registration valid on the issue date, for a category that validates it.
const QString kSuframaValido =
    "      WHERE COALESCE(CAT.VALIDA_SUFRAMA, 0) <> 0 AND COALESCE(TRIM(CL.SUFRAMA), '') <> ''\n"
    "        AND N.DATA_EMISSAO <= CL.DATA_VALIDADE_SUFRAMA";

// The note's discounts of the ICMS exemption, PIS and COFINS with their amounts.
const QStringList kDescontosImpostos = {
    "     SELECT 11, NULL, 0, 'DESCONTO ISENCAO ICMS....:  ', N.DESCONTO_ICMS WHERE COALESCE(N.DESCONTO_ICMS, 0) <> 0",
    "     SELECT 12, NULL, 0, 'DESCONTO PIS.............:  ', N.DESCONTO_PIS WHERE COALESCE(N.DESCONTO_PIS, 0) <> 0",
    "     SELECT 13, NULL, 0, 'DESCONTO COFINS..........:  ', N.DESCONTO_COFINS WHERE COALESCE(N.DESCONTO_COFINS, 0) <> 0",
};

// Constants in one file are initialised in order of definition, so kDescontoSuframa and
// kDescontosImpostos must stay above this one; moved below, they would still be empty when joined
// here. Text lines have a null CODIGO_PRODUTO, and PostgreSQL sorts nulls last in ascending order:
// the products come first by code, then the text lines by TIPO.
const QStringList kItemNotaFrig = corpoNota(false, QStringList{kDescontoSuframa} + kDescontosImpostos)
                                  << " ORDER BY CODIGO_PRODUTO, TIPO";

// Frig's rows, the customer's SUFRAMA code (11) and the observations of the ICMS groups of the
// note's products (12).
const QStringList kItemNotaGeral =
    corpoNota(false,
              {kDescontoSuframa, "     SELECT 11, NULL, 0, 'CODIGO SUFRAMA...........:  ' || CL.SUFRAMA, 0\n" + kSuframaValido,
               "     SELECT 12, NULL, 0, G.OBSERVACAO, 0 FROM (\n"
               "       SELECT DISTINCT CAST(REPLACE(GI.OBSERVACAO, CHR(13), '') AS varchar) OBSERVACAO\n"
               "         FROM TAVRO_VEN.ITEM_SAIDA_PRODUTO IT\n"
               "         JOIN TAVRO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO\n"
               "         JOIN TAVRO_FIS.GRUPO_ICMS GI ON GI.CODIGO_GRUPO_ICMS = PR.CODIGO_GRUPO_ICMS\n"
               "        WHERE IT.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA\n"
               "          AND TRIM(COALESCE(GI.OBSERVACAO, '')) <> '') G"})
    << " ORDER BY CODIGO_PRODUTO, TIPO";

// The rows of kinds 1 to 11 with the item's operation code, the SUFRAMA discount (its rate the
// note's discount of type 'SF') and code as the serquim form words them (only with a valid
// registration), the number of rows and their total.
const QStringList kItemNotaSerquim =
    QStringList{"SELECT ITENS.*, COUNT(*) OVER () QUANTIDADE_REGISTROS, SUM(ITENS.TOTAL_ITEM) OVER () TOTAL_PRODUTOS FROM ("} +
    corpoNota(true, {"     SELECT 10, NULL, 0, 'Desconto de ' || REPLACE(TO_CHAR(COALESCE((\n"
                     "              SELECT MAX(D.PERCENTUAL) FROM TAVRO_MAT.NOTA_SAIDA_DESCONTO D\n"
                     "               WHERE D.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA AND D.TIPO = 'SF'), 0),\n"
                     "            'FM990.00'), '.', ',') || '% (Art. 84 do anexo I do RICMS)', N.DESCONTO_SUFRAMA\n" +
                         kSuframaValido + " AND COALESCE(N.DESCONTO_SUFRAMA, 0) <> 0",
                     "     SELECT 11, NULL, 0, 'Cod. Suframa: ' || CL.SUFRAMA, 0\n" + kSuframaValido}) +
    QStringList{") ITENS", " ORDER BY CODIGO_PRODUTO, TIPO"};

// The note's product lines in product order, with the given columns.
QStringList itensProdutos(const QStringList& colunas)
{
    // `colunas` has to start with SELECT and end without a comma, since FROM follows directly. It
    // may use the aliases I, P, N and CF. The classification is an outer join, so a product
    // without one is still printed, with null codes.
    return colunas +
           QStringList{
               "  FROM TAVRO_VEN.ITEM_SAIDA_PRODUTO I",
               "  JOIN TAVRO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
               "  JOIN TAVRO_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA",
               "  LEFT JOIN TAVRO_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL",
               " WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA",
               " ORDER BY P.CODIGO_PRODUTO",
           };
}

// Product lines only, with the NCM code and the note's products total.
const QStringList kItemNota = itensProdutos({
    "SELECT P.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, CF.CODIGO_NCM,",
    "       SUM(ROUND(COALESCE(I.VALOR_TOTAL, 0) - COALESCE(I.VALOR_DESCONTO, 0), 2)) OVER () TOTAL_PRODUTOS,",
    "       CASE N.TIPO_FRETE WHEN 'F' THEN 2 WHEN 'S' THEN 3 ELSE 1 END TIPO_FRETE,",
    "       CAST(SUBSTR(P.DESCRICAO, 1, 50) AS varchar) DESCRICAO, I.PESO_LIQUIDO, I.CODIGO_SITUACAO_TRIBUTARIA,",
    "       I.CODIGO_UNIDADE_MEDIDA, I.CODIGO_UNIDADE_MEDIDA_FATURAM, I.QUANTIDADE, I.VALOR_UNITARIO,",
    "       ROUND(COALESCE(I.VALOR_TOTAL, 0) - COALESCE(I.VALOR_DESCONTO, 0), 2) TOTAL_ITEM,",
    "       I.ALIQUOTA_ICMS, I.ALIQUOTA_IPI, I.VALOR_IPI, CF.CODIGO_CLASSIFICACAO, CF.CODIGO_NCM CLASSIFICACAO_FISCAL",
});

// A narrower column set than kItemNota: it has no SEQUENCIAL_PRODUTO, no invoicing unit and no
// CODIGO_CLASSIFICACAO. TOTAL_PRODUTOS is a window sum, so every row carries the total of the
// whole note: items of 100.00 and 50.50 both show 150.50. Each item is rounded before it is added,
// which makes the total equal the sum of the printed item amounts.
const QStringList kItemNotaMetodoC = itensProdutos({
    "SELECT P.CODIGO_PRODUTO, CASE N.TIPO_FRETE WHEN 'F' THEN 2 WHEN 'S' THEN 3 ELSE 1 END TIPO_FRETE,",
    "       CAST(SUBSTR(P.DESCRICAO, 1, 50) AS varchar) DESCRICAO, I.PESO_LIQUIDO, I.CODIGO_SITUACAO_TRIBUTARIA,",
    "       I.CODIGO_UNIDADE_MEDIDA, I.QUANTIDADE, I.VALOR_UNITARIO,",
    "       ROUND(COALESCE(I.VALOR_TOTAL, 0) - COALESCE(I.VALOR_DESCONTO, 0), 2) TOTAL_ITEM,",
    "       I.ALIQUOTA_ICMS, CF.CODIGO_NCM, I.ALIQUOTA_IPI, I.VALOR_IPI,",
    "       SUM(ROUND(COALESCE(I.VALOR_TOTAL, 0) - COALESCE(I.VALOR_DESCONTO, 0), 2)) OVER () TOTAL_PRODUTOS",
});

// Product lines (ID_ITEM_SAIDA_PRODUTO > 0), then the note's observations (0).
const QStringList kItemNotaLisardo = {
    "SELECT * FROM (",
    " SELECT I.ID_ITEM_SAIDA_PRODUTO, P.CODIGO_GRUPO, P.CODIGO_PRODUTO, P.DESCRICAO NOME_PRODUTO,",
    "        I.QUANTIDADE, I.CODIGO_SITUACAO_TRIBUTARIA, I.CODIGO_UNIDADE_MEDIDA, I.PESO_LIQUIDO,",
    "        I.VALOR_UNITARIO, ROUND(COALESCE(I.VALOR_TOTAL, 0) - COALESCE(I.VALOR_DESCONTO, 0), 2) VALOR_TOTAL_PRODUTO,",
    "        I.ALIQUOTA_ICMS, I.ALIQUOTA_IPI, I.VALOR_IPI, CAST(NULL AS varchar) OBSERVACAO",
    "   FROM TAVRO_VEN.ITEM_SAIDA_PRODUTO I",
    "   JOIN TAVRO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
    "  WHERE I.SEQUENCIAL_NOTA_SAIDA = :seq_nota",
    " UNION ALL",
    " SELECT 0, NULL, NULL, NULL, 0, NULL, NULL, 0, 0, 0, 0, 0, 0, N.OBSERVACOES",
    "   FROM TAVRO_MAT.NOTA_SAIDA N",
    "  WHERE N.SEQUENCIAL_NOTA_SAIDA = :seq_nota AND COALESCE(N.OBSERVACOES, '') <> ''",
    ") ITENS",
    " ORDER BY CASE WHEN ID_ITEM_SAIDA_PRODUTO > 0 THEN 0 ELSE 1 END, CODIGO_PRODUTO",
};

// The titles are reached through the note's order. A link row that names a note counts for that
// note only, while one without a note counts for every note of the order: with two notes on one
// order, a title linked to the first is missing from the second, and an unlinked title shows under
// both.
const QStringList kFatura = {
    "SELECT T.NUMERO_TITULO, T.DATA_VENCIMENTO, T.VALOR",
    "  FROM TAVRO_FIN.TITULO_RECEBER T",
    "  JOIN TAVRO_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER",
    "  JOIN TAVRO_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_PEDIDO = R.SEQUENCIAL_PEDIDO",
    " WHERE N.SEQUENCIAL_NOTA_SAIDA = :Sequencial_Nota_Saida",
    "   AND (R.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA OR R.SEQUENCIAL_NOTA_SAIDA IS NULL)",
    " ORDER BY T.DATA_VENCIMENTO, T.NUMERO_TITULO",
};

// Distinct observation texts of the ICMS groups of the note's products, carriage returns removed.
QStringList observacoesGrupos(int tamanho)
{
    // Carriage returns go before the cut, so they do not use up any of the `tamanho` characters.
    // DISTINCT works on the cut text: two observations that differ only after that length come out
    // as one row. The length is written into the statement, not bound, so each query keeps the one
    // it was built with. Ordering is by position because a SELECT DISTINCT can be sorted only by
    // what it selects.
    return {
        "SELECT DISTINCT CAST(SUBSTR(REPLACE(G.OBSERVACAO, CHR(13), ''), 1, " + QString::number(tamanho) +
            ") AS varchar) OBSERVACAO",
        "  FROM TAVRO_VEN.ITEM_SAIDA_PRODUTO I",
        "  JOIN TAVRO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
        "  JOIN TAVRO_FIS.GRUPO_ICMS G ON G.CODIGO_GRUPO_ICMS = P.CODIGO_GRUPO_ICMS",
        " WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA",
        "   AND TRIM(COALESCE(G.OBSERVACAO, '')) <> ''",
        " ORDER BY 1",
    };
}

// Counts the load's orders whose representative has commission type 3. A count always returns one
// row, so the answer is in QUANTIDADE and not in whether the query is empty; a null load gives 0.
const QStringList kVerificaMarchant = {
    "SELECT COUNT(*) QUANTIDADE",
    "  FROM TAVRO_VEN.PEDIDO P",
    "  JOIN TAVRO_VEN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE",
    " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND R.TIPO_COMISSAO = 3",
};

// The duplicates' columns, and the joins after the titles' customer up to the WHERE part.
const QStringList kDuplicataColunas = {
    "SELECT TR.SEQUENCIAL_TITULO_RECEBER, TR.DATA_EMISSAO, TR.NUMERO_TITULO,",
    "       CASE WHEN CFG.IMPRESSAO_VENCIMENTO_FAT = 'O' THEN TR.DATA_VENCIMENTO_ORIGINAL",
    "            ELSE TR.DATA_VENCIMENTO END DATA_VENCIMENTO,",
    "       TR.DESCONTO, TR.VALOR, TR.DATA_DESCONTO, NF.SEQUENCIAL_NOTA_SAIDA, NF.NOTA_SAIDA,",
    "       CLI.RAZAO_SOCIAL, CONCAT_WS(' ', CLI.ENDERECO, NULLIF(TRIM(CLI.NUMERO), '')) ENDERECO, CLI.CEP, CLI.CGC,",
    "       CLI.INSCRICAO_ESTADUAL, COALESCE(CID.DESCRICAO, CLI.CIDADE) DESCRICAO, COALESCE(CID.UF, CLI.UF) UF,",
    "       CLI.BAIRRO, TR.VALOR VALOR_DUPLICATA, NF.VALOR_TOTAL VALOR_NOTA_SAIDA, CLI.TIPO_PESSOA,",
    "       COALESCE(CASE WHEN CLI.UTILIZA_MORA_DIARIA = 1 THEN CLI.MORA_DIARIA ELSE EC.MORA_DIARIA END, 0) MORA_DIARIA,",
    "       CASE WHEN COALESCE(TRIM(CLI.ENDERECO_COBRANCA), '') <> ''",
    "            THEN CONCAT_WS(' ', CLI.ENDERECO_COBRANCA, NULLIF(TRIM(CLI.NUMERO_COBRANCA), ''))",
    "            ELSE CONCAT_WS(' ', CLI.ENDERECO, NULLIF(TRIM(CLI.NUMERO), '')) END ENDERECO_COBRANCA,",
    "       COALESCE(CLI.CIDADE_COBRANCA, '') PRACA_PAGAMENTO, COALESCE(CLI.UF_COBRANCA, CLI.UF) UF_COBRANCA,",
    "       COALESCE(CLI.CEP_COBRANCA, CLI.CEP) CEP_COBRANCA",
};
// The common end of the duplicate statements. It relies on the joins before it to define CLI and
// EC, and it ends inside the WHERE part, so whatever is appended must begin with AND or ORDER BY.
// The configuration is joined on TRUE: with no row the titles remain and show DATA_VENCIMENTO, but
// a second configuration row would repeat every title.
const QStringList kDuplicataFim = {
    "  LEFT JOIN TAVRO_FIN.CEP CEP ON CEP.CEP = CLI.CEP",
    "  LEFT JOIN TAVRO_FIN.CIDADE CID ON CID.ID_CIDADE = CEP.CODIGO_CIDADE",
    "  LEFT JOIN TAVRO.CONFIG_TAVRO CFG ON TRUE",
    " WHERE EC.TIPO = 'CA'",
};

// The duplicates' titles of charging kind 'CA' of the notes, up to its WHERE part: the layouts add
// " and nf..." lines and the order.
const QStringList kImpressaoDuplicata =
    kDuplicataColunas +
    QStringList{
        "  FROM TAVRO_MAT.NOTA_SAIDA NF",
        "  JOIN TAVRO_FIN.RELACIONAMENTO_TITULO_RECEBER REL ON REL.SEQUENCIAL_PEDIDO = NF.SEQUENCIAL_PEDIDO",
        "   AND COALESCE(REL.SEQUENCIAL_NOTA_SAIDA, NF.SEQUENCIAL_NOTA_SAIDA) = NF.SEQUENCIAL_NOTA_SAIDA",
        "  JOIN TAVRO_FIN.TITULO_RECEBER TR ON TR.SEQUENCIAL_TITULO_RECEBER = REL.SEQUENCIAL_TITULO_RECEBER",
        "  JOIN TAVRO_VEN.PEDIDO PED ON PED.SEQUENCIAL_PEDIDO = REL.SEQUENCIAL_PEDIDO",
        "  JOIN TAVRO_FIN.ESPECIE_COBRANCA EC ON EC.CODIGO_ESPECIE_COBRANCA = PED.CODIGO_ESPECIE_COBRANCA",
        "  JOIN TAVRO_FIN.CLIENTE CLI ON CLI.CODIGO_CLIENTE = NF.CODIGO_CLIENTE",
    } +
    kDuplicataFim;

// The titles of kind 'CA' of the notes listed under CHAVE 1, for pradelo.
const QStringList kImpressaoDuplicataPradelo =
    kImpressaoDuplicata + QStringList{
                              "   AND NF.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM TAVRO.CLAUSULA_IN WHERE CHAVE = 1)",
                              " ORDER BY NF.NOTA_SAIDA, TR.SEQUENCIAL_TITULO_RECEBER",
                          };

// The same rows for a load with marchant orders: the titles of the load's orders whose
// representative has commission type 3, under each note of the load.
const QStringList kImpressaoDuplicataMarchant =
    kDuplicataColunas +
    QStringList{
        "  FROM TAVRO_MAT.NOTA_SAIDA NF",
        "  JOIN TAVRO_VEN.PEDIDO PED ON PED.SEQUENCIAL_ROMANEIO = NF.SEQUENCIAL_ROMANEIO",
        "  JOIN TAVRO_VEN.REPRESENTANTE REP ON REP.CODIGO_REPRESENTANTE = PED.CODIGO_REPRESENTANTE AND REP.TIPO_COMISSAO = 3",
        "  JOIN TAVRO_FIN.RELACIONAMENTO_TITULO_RECEBER REL ON REL.SEQUENCIAL_PEDIDO = PED.SEQUENCIAL_PEDIDO",
        "  JOIN TAVRO_FIN.TITULO_RECEBER TR ON TR.SEQUENCIAL_TITULO_RECEBER = REL.SEQUENCIAL_TITULO_RECEBER",
        "  JOIN TAVRO_FIN.ESPECIE_COBRANCA EC ON EC.CODIGO_ESPECIE_COBRANCA = PED.CODIGO_ESPECIE_COBRANCA",
        "  JOIN TAVRO_FIN.CLIENTE CLI ON CLI.CODIGO_CLIENTE = PED.CODIGO_CLIENTE",
    } +
    kDuplicataFim;

// Tells through QUANTIDADE whether the load has DISTRIBUIR = 'C'. As with kVerificaMarchant there
// is always one row, holding 0 for a null load or a load with another value.
const QStringList kVerificaDistribuicao = {
    "SELECT COUNT(*) QUANTIDADE",
    "  FROM TAVRO_VEN.ROMANEIO R",
    " WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND R.DISTRIBUIR = 'C'",
};

// The invoicing parameters of one company. A company without a row gives an empty query rather
// than defaults, so a reader has to test for that before using a field.
const QStringList kParametros = {
    "SELECT CODIGO_EMPRESA, IMPRIME_FRETE_NOTA, UTILIZA_SELO_FISCAL, SERIE, PERCENTUAL_BASE,",
    "       CONTROLA_NUMERACAO_NOTA, IMPRIME_TIPO_NOTA, IMPRIME_IPI_NOTA",
    "  FROM TAVRO_VEN.PARAMETROS",
    " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA",
};

// The freight price of the note's destination city and company for the freight type.
const QStringList kFrete = {
    "SELECT F.FRETE, F.ALIQUOTA_ICMS, COALESCE(F.TIPO_FRETE, 1) TIPO_FRETE",
    "  FROM TAVRO_MAT.NOTA_SAIDA N",
    "  JOIN TAVRO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE",
    "  JOIN TAVRO_VEN.PRECO_FRETE F ON F.CODIGO_EMPRESA = N.CODIGO_EMPRESA AND F.CIDADE = C.CIDADE AND F.UF = C.UF",
    " WHERE N.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida",
    "   AND (F.TIPO_FRETE = :TIPO_FRETE OR F.TIPO_FRETE IS NULL)",
    " ORDER BY F.TIPO_FRETE NULLS LAST",
};

// The weights stored on the note itself, not a sum of its items' PESO_LIQUIDO.
const QStringList kPesoNota = {
    "SELECT PESO_LIQUIDO, PESO_BRUTO FROM TAVRO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida",
};

// The note's stored tax lines of tax type 1 and taxation 1, one row each. Nothing is grouped, so
// an operation code with two rates comes back as two rows. The observation is cut to 20
// characters.
const QStringList kResumo = {
    "SELECT CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO,",
    "       CAST(SUBSTR(OBSERVACAO, 1, 20) AS varchar) OBSERVACAO",
    "  FROM TAVRO_FIS.TRIBUTACAO_SAIDA",
    " WHERE SEQUENCIAL_NOTA_SAIDA = :Sequencial_nota_saida AND CODIGO_TIPO_IMPOSTO = 1 AND CODIGO_TIPO_TRIBUTACAO = 1",
    " ORDER BY CODIGO_NATUREZA_OPERACAO",
};

// Finds a product's price in a price table. A missing entry, a null price and a price of 0 all
// leave the query empty, so any row found holds a usable positive PRECO.
const QStringList kVerificaPauta = {
    "SELECT PRECO FROM TAVRO_VEN.ITEM_TABELA_PRECO",
    " WHERE SEQUENCIAL_PRODUTO = :Sequencial_Produto AND SEQUENCIAL_TABELA_PRECO = :Sequencial_Tabela_Preco",
    "   AND PRECO > 0",
};

// The ICMS group's rate and reduction of a product for an order (the guideline block with reduction).
const QStringList kVerificaReducao = {
    "SELECT IGI.ALIQUOTA, IGI.REDUCAO",
    "  FROM TAVRO_VEN.PRODUTO P, TAVRO_VEN.ITEM_GRUPO_ICMS IGI, TAVRO_VEN.PEDIDO PE,",
    "       TAVRO_FIN.CLIENTE C, TAVRO_MAT.ESTADO E",
    " WHERE P.SEQUENCIAL_PRODUTO = :Sequencial_Produto",
    "   AND PE.SEQUENCIAL_PEDIDO = :Sequencial_Pedido",
    "   AND IGI.SEQUENCIAL_GRUPO_ICMS = P.SEQUENCIAL_GRUPO_ICMS",
    "   AND IGI.SEQUENCIAL_CATEGORIA_PEDIDO = PE.CATEGORIA_PEDIDO_NOTA",
    "   AND C.CODIGO_CLIENTE = PE.CODIGO_CLIENTE",
    "   AND E.UF = C.UF",
    "   AND IGI.DESTINO = E.CODIGO_REGIAO_UF",
};

// The recording of a printed note. The stored last number only moves forward.
const QStringList kAtualizaNotaC = {
    "BEGIN",
    "  UPDATE TAVRO_MAT.NOTA_SAIDA SET SITUACAO = 'I', SERIE = :serie, ESPECIE = :especie, NOTA_SAIDA = :nota",
    "   WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida;",
    "  UPDATE TAVRO_VEN.PEDIDO SET DATA_IMPRESSAO_NOTA = LOCALTIMESTAMP(0) WHERE SEQUENCIAL_PEDIDO = :sequencial_pedido;",
    "  SELECT TAVRO_FIN.RENUMERA_TITULOS_NOTA(:nota, :sequencial_pedido, :sequencial_nota_saida, false);",
    "  UPDATE TAVRO_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = GREATEST(SEQUENCIA_NOTA, :nota)",
    "   WHERE CODIGO_EMPRESA = :empresa;",
    "  UPDATE TAVRO_VEN.CONTA_CORRENTE_ENTIDADE SET DOCUMENTO = CAST(TRUNC(CAST(:nota AS numeric)) AS varchar)",
    "   WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida",
    "     AND DOCUMENTO IS DISTINCT FROM CAST(TRUNC(CAST(:nota AS numeric)) AS varchar);",
    "  COMMIT;",
    "END;",
};

// The shorter form of the recording above: the series is fixed to '1', ESPECIE and the entity's
// current account are left alone, and the title function gets true as its last argument where the
// other two blocks pass false. The number is handled the same way: with 120 stored, printing 118
// leaves 120 and printing 121 stores 121. A company with no sequence row gets none, as this is an
// UPDATE.
const QStringList kAtualizaNota = {
    "BEGIN",
    "  UPDATE TAVRO_MAT.NOTA_SAIDA SET SITUACAO = 'I', SERIE = '1', NOTA_SAIDA = :nota",
    "   WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida;",
    "  UPDATE TAVRO_VEN.PEDIDO SET DATA_IMPRESSAO_NOTA = LOCALTIMESTAMP(0) WHERE SEQUENCIAL_PEDIDO = :sequencial_pedido;",
    "  SELECT TAVRO_FIN.RENUMERA_TITULOS_NOTA(:nota, :sequencial_pedido, :sequencial_nota_saida, true);",
    "  UPDATE TAVRO_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = GREATEST(SEQUENCIA_NOTA, :nota)",
    "   WHERE CODIGO_EMPRESA = :empresa;",
    "  COMMIT;",
    "END;",
};

// Renumbers the titles alone. The block itself does not change the note's status, the order's
// print date or the company's last number, so it does not stand in for either recording block.
const QStringList kAtualizaTitulo = {
    "BEGIN",
    "  SELECT TAVRO_FIN.RENUMERA_TITULOS_NOTA(:nota, :sequencial_pedido, :sequencial_nota_saida, false);",
    "  COMMIT;",
    "END;",
};

// The state of the note's company and the state the note goes to.
const QStringList kPesquisaEmpresa = {
    "SELECT E.UF UF_EMPRESA, C.UF UF_NOTA",
    "  FROM TAVRO_MAT.NOTA_SAIDA N",
    "  JOIN TAVRO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = :codigo_empresa",
    "  LEFT JOIN TAVRO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE",
    " WHERE N.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida",
};

// One line per product of the note with ICMS retained by substitution: its description, the item's
// ST base and the retained ICMS (Brazilian number format); with its unit, line and code to order by.
const QStringList kRetencaoSt = {
    " SELECT COALESCE(CAST(P.DESCRICAO AS varchar), '') || '  B.C.S.T.: '",
    "        || TRANSLATE(TO_CHAR(COALESCE(I.BASE_ICMS_SUBSTITUICAO, 0), 'FM999,999,990.00'), ',.', '.,')",
    "        || '    ICMS ST RETIDO: '",
    "        || TRANSLATE(TO_CHAR(I.VALOR_ICMS_SUBSTITUICAO, 'FM999,999,990.00'), ',.', '.,') TEXTO,",
    "        COALESCE(U.DESCRICAO, I.CODIGO_UNIDADE_MEDIDA) UNIDADE, P.NOME_LINHA, P.CODIGO_PRODUTO",
    "   FROM TAVRO_VEN.ITEM_SAIDA_PRODUTO I",
    "   JOIN TAVRO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
    "   LEFT JOIN TAVRO_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = I.CODIGO_UNIDADE_MEDIDA",
    "  WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA AND COALESCE(I.VALOR_ICMS_SUBSTITUICAO, 0) > 0",
};

// The note's products (ID_ITEM_SAIDA_PRODUTO above 0) by unit, product line and code, then its rows
// 0: the order's discount (no text), the ICMS groups' observations with their codes, the note's
// observations, the ICMS-ST retention lines in the products' order.
const QStringList kItemPedido =
    QStringList{
        "SELECT ID_ITEM_SAIDA_PRODUTO, CODIGO_PRODUTO, NOME_PRODUTO, NOME_LINHA, CODIGO_SITUACAO_TRIBUTARIA,",
        "       CODIGO_UNIDADE_MEDIDA, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL_PRODUTO, ALIQUOTA_ICMS,",
        "       OBSERVACAO_PRODUTO, CLASSIFICACAO_FISCAL, OBSERVACAO",
        "  FROM (",
        " SELECT I.ID_ITEM_SAIDA_PRODUTO, P.CODIGO_PRODUTO, CAST(P.DESCRICAO AS varchar) NOME_PRODUTO, P.NOME_LINHA,",
        "        I.CODIGO_SITUACAO_TRIBUTARIA, I.CODIGO_UNIDADE_MEDIDA, I.QUANTIDADE, I.VALOR_UNITARIO,",
        "        ROUND(COALESCE(I.VALOR_TOTAL, 0) - COALESCE(I.VALOR_DESCONTO, 0), 2) VALOR_TOTAL_PRODUTO,",
        "        I.ALIQUOTA_ICMS, I.OBSERVACAO_PRODUTO, CF.CODIGO_NCM CLASSIFICACAO_FISCAL, CAST(NULL AS varchar) OBSERVACAO,",
        "        0 PARTE, COALESCE(U.DESCRICAO, I.CODIGO_UNIDADE_MEDIDA) UNIDADE, P.NOME_LINHA LINHA_ORDEM,",
        "        P.CODIGO_PRODUTO PRODUTO_ORDEM",
        "   FROM TAVRO_VEN.ITEM_SAIDA_PRODUTO I",
        "   JOIN TAVRO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
        "   LEFT JOIN TAVRO_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL",
        "   LEFT JOIN TAVRO_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = I.CODIGO_UNIDADE_MEDIDA",
        "  WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA",
        " UNION ALL",
        " SELECT 0, NULL, NULL, NULL, NULL, NULL, 0, 0, -PE.VALOR_DESCONTO, NULL, NULL, NULL, NULL, 1, NULL, NULL, NULL",
        "   FROM TAVRO_MAT.NOTA_SAIDA N JOIN TAVRO_VEN.PEDIDO PE ON PE.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO",
        "  WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA AND COALESCE(PE.VALOR_DESCONTO, 0) > 0",
        " UNION ALL",
        " SELECT 0, NULL, NULL, NULL, NULL, NULL, 0, 0, 0, NULL, NULL, NULL, G.TEXTO, 2, NULL, NULL, NULL",
        "   FROM (SELECT DISTINCT '(' || G.CODIGO_GRUPO_ICMS || ') ' || G.OBSERVACAO TEXTO",
        "           FROM TAVRO_VEN.ITEM_SAIDA_PRODUTO I",
        "           JOIN TAVRO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
        "           JOIN TAVRO_FIS.GRUPO_ICMS G ON G.CODIGO_GRUPO_ICMS = P.CODIGO_GRUPO_ICMS",
        "          WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA AND TRIM(COALESCE(G.OBSERVACAO, '')) <> '') G",
        " UNION ALL",
        " SELECT 0, NULL, NULL, NULL, NULL, NULL, 0, 0, 0, NULL, NULL, NULL, N.OBSERVACOES, 3, NULL, NULL, NULL",
        "   FROM TAVRO_MAT.NOTA_SAIDA N",
        "  WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA AND TRIM(COALESCE(N.OBSERVACOES, '')) <> ''",
        " UNION ALL",
        " SELECT 0, NULL, NULL, NULL, NULL, NULL, 0, 0, 0, NULL, NULL, NULL, R.TEXTO, 4, R.UNIDADE, R.NOME_LINHA,",
        "        R.CODIGO_PRODUTO",
        "   FROM (",
    } +
    kRetencaoSt +
    QStringList{
        "        ) R",
        " ) ITENS",
        " ORDER BY PARTE, UNIDADE, LINHA_ORDEM, PRODUTO_ORDEM, OBSERVACAO",
    };

// The distinct observation lines of a note: its products' ICMS groups with their codes, its own
// observations, the line of PIS/COFINS paid in advance when a product is under substitution, an
// ICMS-ST retention line per retained product.
const QStringList kObsPradelo =
    QStringList{
        "SELECT DISTINCT OBSERVACAO FROM (",
        " SELECT '(' || G.CODIGO_GRUPO_ICMS || ') ' || G.OBSERVACAO OBSERVACAO",
        "   FROM TAVRO_VEN.ITEM_SAIDA_PRODUTO I",
        "   JOIN TAVRO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
        "   JOIN TAVRO_FIS.GRUPO_ICMS G ON G.CODIGO_GRUPO_ICMS = P.CODIGO_GRUPO_ICMS",
        "  WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA AND TRIM(COALESCE(G.OBSERVACAO, '')) <> ''",
        " UNION ALL",
        " SELECT N.OBSERVACOES FROM TAVRO_MAT.NOTA_SAIDA N",
        "  WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA AND TRIM(COALESCE(N.OBSERVACOES, '')) <> ''",
        " UNION ALL",
        " SELECT '* Pis e Cofins recolhido antecipado conf. Lei 10.147/00'",
        "   FROM TAVRO_VEN.ITEM_SAIDA_PRODUTO I",
        "   JOIN TAVRO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
        "  WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA AND P.SUBSTITUICAO_PIS_COFINS = 1",
        " UNION ALL",
        " SELECT R.TEXTO FROM (",
    } +
    kRetencaoSt +
    QStringList{
        "        ) R",
        ") LINHAS",
        " ORDER BY OBSERVACAO",
    };

// The titles of the note's order numbered after the note (the number and two more characters).
const QStringList kTituloNota = {
    "SELECT T.NUMERO_TITULO, T.VALOR VALOR_PARCELA,",
    "       CASE WHEN CAT.REGRA_VENCIMENTO = 'A' THEN 'C/APRES.'",
    "            ELSE TO_CHAR(CASE WHEN EC.IMPRESSAO_VENCIMENTO_FAT = 'O'",
    "                              THEN COALESCE(T.DATA_VENCIMENTO_ORIGINAL, T.DATA_VENCIMENTO)",
    "                              ELSE T.DATA_VENCIMENTO END, 'DD/MM/YYYY') END VENCIMENTO,",
    "       SUM(T.VALOR) OVER () VALOR, COUNT(*) OVER () TOTAL_TITULOS",
    "  FROM TAVRO_MAT.NOTA_SAIDA N",
    "  JOIN TAVRO_VEN.PEDIDO PE ON PE.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO",
    "  LEFT JOIN TAVRO_VEN.CATEGORIA_PEDIDO CAT ON CAT.CODIGO_CATEGORIA = PE.CATEGORIA_PEDIDO_NOTA",
    "  LEFT JOIN TAVRO_FIN.ESPECIE_COBRANCA EC ON EC.CODIGO_ESPECIE_COBRANCA = PE.CODIGO_ESPECIE_COBRANCA",
    "  JOIN TAVRO_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_PEDIDO = PE.SEQUENCIAL_PEDIDO",
    "  JOIN TAVRO_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER",
    " WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA",
    "   AND SUBSTR(T.NUMERO_TITULO, 1, LENGTH(T.NUMERO_TITULO) - 2) = CAST(TRUNC(N.NOTA_SAIDA) AS varchar)",
    " ORDER BY T.NUMERO_TITULO",
};

// Declares parameter types by name, numbers first and texts second. The parameters are looked up
// in the query, so its SQL must already be set and the names must be the ones the statement uses.
void setParamTypes(TQuery* q, const QStringList& numbers, const QStringList& texts)
{
    // Keys and note numbers are handled as double in this class; whole numbers are exact in it up
    // to 2 to the power of 53.
    for (const QString& n : numbers)
        q->ParamByName(n).SetDataType(ftFloat);
    for (const QString& t : texts)
        q->ParamByName(t).SetDataType(ftString);
}

// Creates a report component with the settings all of the screen's reports share; callers choose
// only the page, `lpp` and `pitch`. The component is created with `owner`, and nothing here
// deletes it.
TRDprint* report(QObject* owner, int lines, int columns, int lpp, int pitch)
{
    auto* r = new TRDprint(owner);
    r->TamanhoQteLinhas = lines;
    r->TamanhoQteColunas = columns;
    r->TamanhoQteLPP = lpp;
    r->FonteTamanhoPadrao = pitch;
    // A starting value only; the printer chosen in PrintDialog1 is kept apart in that dialog's
    // PrinterName and is not copied here.
    r->PortaComunicacao = QStringLiteral("LPT1");
    r->UsaGerenciadorImpr = true;
    // The preview is off to begin with, while its print button is already set active, so switching
    // Preview on is enough to get a preview that can print.
    r->OpcoesPreview.Preview = false;
    r->OpcoesPreview.BotaoImprimir = Ativo;
    return r;
}

}  // namespace

// Creates a query owned by this screen through HostQuery. `name` becomes the component's name, and
// an empty `sql` leaves the query without a statement.
TQuery* TF_Nota_Faturada::query(const char* name, const QStringList& sql)
{
    return tavro::host::HostQuery(this, name, sql);
}

// Creates every component but opens no query. A query has to exist with its SQL text before
// setParamTypes can find its parameters, so each of those calls comes after the matching query()
// call. Queries that get no types here, such as the item queries of the plain layouts, leave
// typing to the code that binds them.
TF_Nota_Faturada::TF_Nota_Faturada(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("F_Nota_Faturada"));
    Q_Nota_Fiscal = query("Q_Nota_Fiscal", kNotaFiscal);
    Q_Imprime_Nota = query("Q_Imprime_Nota", kImprimeNota);
    // Keeps the print statement as it was built, joined with line breaks just as HostQuery joins
    // it. Lines added to the SQL of Q_Imprime_Nota do not change this copy.
    SQLImprimeNota = kImprimeNota.join(QLatin1Char('\n'));
    // The item queries do not agree on the name of the note parameter: SEQUENCIAL_NOTA_SAIDA in
    // this one and in Frig, Geral, Serquim and MetodoC, seq_nota in Lisardo, SEQ_NOTA in
    // Q_Item_Pedido and Q_Obs_Pradelo. Code moved from one query to another has to change the name
    // as well.
    Q_Item_Nota = query("Q_Item_Nota", kItemNota);
    Q_Item_Nota_Frig = query("Q_Item_Nota_Frig", kItemNotaFrig);
    Q_Item_Nota_Geral = query("Q_Item_Nota_Geral", kItemNotaGeral);
    // TOTAL_PRODUTOS means something else here than in Q_Item_Nota: it adds the text rows too,
    // among them the negative discount line. Products of 1000.00 with a discount of 50.00 give
    // 950.00, and QUANTIDADE_REGISTROS likewise counts text rows.
    Q_Item_Nota_Serquim = query("Q_Item_Nota_Serquim", kItemNotaSerquim);
    Q_Item_Nota_MetodoC = query("Q_Item_Nota_MetodoC", kItemNotaMetodoC);
    Q_Item_Nota_Lisardo = query("Q_Item_Nota_Lisardo", kItemNotaLisardo);
    Q_Fatura = query("Q_Fatura", kFatura);
    // The first two observation queries have the same statement but are separate objects, so each
    // keeps its own parameter and current row. The marchant one cuts the text at 145 characters
    // instead of 450.
    Q_Observacao = query("Q_Observacao", observacoesGrupos(450));
    Q_Observacao_MetodoC = query("Q_Observacao_MetodoC", observacoesGrupos(450));
    Q_ObservacaoMarchant = query("Q_ObservacaoMarchant", observacoesGrupos(145));
    Q_VerificaMarchant = query("Q_VerificaMarchant", kVerificaMarchant);
    Q_VerificaDistribuicao = query("Q_VerificaDistribuicao", kVerificaDistribuicao);
    Q_Parametros = query("Q_Parametros", kParametros);
    // Prices for the requested freight type sort before those stored without a type, so the first
    // row is the most specific one. A price without a type is returned with TIPO_FRETE 1, whatever
    // type was asked for.
    Q_Frete = query("Q_Frete", kFrete);
    Q_PesoNota = query("Q_PesoNota", kPesoNota);
    Q_Resumo = query("Q_Resumo", kResumo);
    Q_VerificaPauta = query("Q_VerificaPauta", kVerificaPauta);
    // The company is joined by the parameter codigo_empresa and not by the note's own
    // CODIGO_EMPRESA, so the caller decides whose state is compared with the customer's. An
    // unknown company leaves the query empty.
    Q_PesquisaEmpresa = query("Q_PesquisaEmpresa", kPesquisaEmpresa);
    setParamTypes(Q_PesquisaEmpresa, {"codigo_empresa", "sequencial_nota_saida"}, {});
    Q_Item_Pedido = query("Q_Item_Pedido", kItemPedido);
    // A title belongs to the note when its number without the last two characters equals the
    // note's number: '1234-1' becomes '1234' and matches note 1234. VALOR and TOTAL_TITULOS repeat
    // on every row, so the first row already tells the sum and the number of instalments.
    Q_TituloNota = query("Q_TituloNota", kTituloNota);
    setParamTypes(Q_Item_Pedido, {"SEQ_NOTA"}, {});
    setParamTypes(Q_TituloNota, {"SEQUENCIAL_NOTA_SAIDA"}, {});
    Q_Obs_Pradelo = query("Q_Obs_Pradelo", kObsPradelo);
    setParamTypes(Q_Obs_Pradelo, {"SEQ_NOTA"}, {});
    // The product and the order are two independent parameters; the order supplies the category
    // and, through its customer, the region of destination. No matching group item means no row,
    // which is different from a row with a reduction of 0.
    Q_VerificaReducao = query("Q_VerificaReducao", kVerificaReducao);
    setParamTypes(Q_VerificaReducao, {"Sequencial_Produto", "Sequencial_Pedido"}, {});
    Q_Atualiza_NotaC = query("Q_Atualiza_NotaC", kAtualizaNotaC);
    Q_Atualiza_Nota = query("Q_Atualiza_Nota", kAtualizaNota);
    Q_Atualiza_Titulo = query("Q_Atualiza_Titulo", kAtualizaTitulo);
    // Has neither a note condition nor an order: opened as it stands, it would return the 'CA'
    // titles of every note, so a condition on NF has to be added first.
    Q_Impressao_Duplicata = query("Q_Impressao_Duplicata", kImpressaoDuplicata);
    // Also needs a condition on NF. Its titles are joined through the load, so a load with three
    // notes and two such titles gives six rows until one note is picked.
    Q_Impressao_Duplicata_Marchant = query("Q_Impressao_Duplicata_Marchant", kImpressaoDuplicataMarchant);
    // Created without a statement; one must be set before it is opened.
    Q_Titulo_Observacao = query("Q_Titulo_Observacao", {});
    // Complete as it stands, but it reads the selection under CHAVE 1, not the CHAVE 0 that
    // Q_Nota_Fiscal uses. The two lists are filled separately.
    Q_Impressao_Duplicata_Pradelo = query("Q_Impressao_Duplicata_Pradelo", kImpressaoDuplicataPradelo);

    // AbreNotas may bind both parameters to null, and then the declared type is all that marks
    // them as numbers.
    setParamTypes(Q_Nota_Fiscal, {"SEQUENCIAL_ROMANEIO", "CURSOR"}, {});
    // Series and kind are texts, unlike the other parameters. The plain block below takes neither,
    // since its series is a literal.
    setParamTypes(Q_Atualiza_NotaC, {"nota", "empresa", "sequencial_pedido", "sequencial_nota_saida"}, {"serie", "especie"});
    setParamTypes(Q_Atualiza_Nota, {"nota", "empresa", "sequencial_pedido", "sequencial_nota_saida"}, {});
    setParamTypes(Q_Atualiza_Titulo, {"nota", "sequencial_pedido", "sequencial_nota_saida"}, {});

    // The page sizes are starting values: 72 rows by 170 columns for the wide reports, 66 by 80
    // for RDprint2 and RDprint3, and 36 by 80 for the duplicates. Only RDprint and RDPrintDup
    // receive an object name here, so the numbered ones have to be reached through their members.
    RDprint = report(this, 72, 170, Seis, S20cpp);
    RDprint1 = report(this, 72, 170, Seis, S20cpp);
    RDprint2 = report(this, 66, 80, Seis, S12cpp);
    RDprint3 = report(this, 66, 80, Seis, S12cpp);
    RDprint4 = report(this, 72, 170, Seis, S20cpp);
    RDprint->setObjectName(QStringLiteral("RDprint"));
    RDPrintDup = report(this, 36, 80, Seis, S10cpp);
    RDPrintDup->setObjectName(QStringLiteral("RDPrintDup"));
    PrintDialog1 = new tavro::host::TPrintDialog(this);
    Extenso1 = new TExtenso(this);
}

TF_Nota_Faturada::~TF_Nota_Faturada() = default;

// Puts the screen on the chosen notes: it keeps the keys as text, settles the cursor, looks up the
// cursor's load and reopens the note list and the two load checks with it. The keys are not
// written to TAVRO.CLAUSULA_IN; Q_Nota_Fiscal reads that table, so its rows under CHAVE 0 must be
// there before this call. It can be called again for another selection, since each query is closed
// before it is bound.
void TF_Nota_Faturada::AbreNotas(const QList<double>& keys, std::optional<double> cursor)
{
    QStringList inList;
    // The cast to an integer keeps all digits. QString::number on a double writes six significant
    // digits by default, which would turn 1234567 into 1.23457e+06.
    for (double key : keys)
        inList << QString::number(qint64(key));
    // Without keys this is an empty text, which PostgreSQL does not accept between the brackets of
    // an IN.
    NotasSelecionadas = inList.join(QLatin1Char(','));
    // A cursor that is given wins, even if it is not among the keys; Q_Nota_Fiscal then still
    // holds its row through the CURSOR condition.
    if (!cursor && !keys.isEmpty())
        cursor = keys.first();

    // The load of the note the user stands on.
    QVariant romaneio;
    // `romaneio` stays null when there is no cursor, when the note does not exist and when it has
    // no load. The list then falls back to the selection and the cursor, and both load checks
    // count 0.
    if (cursor) {
        TQuery carga;
        carga.SetDatabaseName(kDataBase);
        carga.SQL().SetText(
            QStringLiteral("SELECT SEQUENCIAL_ROMANEIO FROM TAVRO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :seq"));
        carga.ParamByName(QStringLiteral("seq")).SetAsFloat(*cursor);
        carga.Open();
        // On an empty result there is no row to read the load from.
        if (!carga.IsEmpty())
            romaneio = carga.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->Value();
        carga.Close();
    }
    Q_Nota_Fiscal->Close();
    // Must be bound before the loop, which opens this query. A null cursor matches no note.
    Q_Nota_Fiscal->ParamByName(QStringLiteral("CURSOR")).SetValue(cursor ? QVariant(*cursor) : QVariant());
    // The three queries share the parameter name and must see the same load; opening one without
    // the others would leave the checks speaking of an earlier note.
    for (TQuery* q : {Q_Nota_Fiscal, Q_VerificaMarchant, Q_VerificaDistribuicao}) {
        q->Close();
        TParam& p = q->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"));
        // The two load checks were given no type in the constructor, and the load may be null, so
        // the type is set before the value.
        p.SetDataType(ftFloat);
        p.SetValue(romaneio);
        q->Open();
    }
    // Opening leaves the query on its first row in number order, not on the user's note. With a
    // load of notes 10, 11 and 12 and the cursor on 11, this moves from 10 to 11.
    if (cursor)
        Q_Nota_Fiscal->Locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), *cursor);
}

// Filters the keys with the print statement itself, so the result follows the same rules as
// printing. Dropped are cancelled notes, notes with a null SITUACAO, manual notes and notes whose
// order is missing, since PEDIDO is an inner join. A null ORIGEM is read as a blank and the note
// is kept.
QList<double> TF_Nota_Faturada::NotasDaLista(const QList<double>& keys)
{
    // Works because kImprimeNota ends inside its WHERE part; an ORDER BY added there would break
    // this line.
    return tavro::host::KeysListed(kImprimeNota + QStringList{"   AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA = :chave"}, keys);
}

// Takes the number typed for the next note. It is stored as given and not compared with
// SEQUENCIA_NOTA.
void TF_Nota_Faturada::InformaNumero(double numero)
{
    // Both fields start equal; code that later changes NumeroNota still finds the typed number in
    // NumeroNotaInformado.
    NumeroNotaInformado = numero;
    NumeroNota = numero;
}
