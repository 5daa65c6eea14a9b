/*
 * Prints a note's ICMS summary and collects and prints its NCM pairs. For the summary, one
 * function walks the caller's open dataset and hands each row to another that lays out its five
 * cells. The NCM work is split in two: a query gives a list of strings, and a separate step places
 * that list on the form. No state is kept between calls, so line numbers and lists pass through
 * the caller.
 */
#include "printing/common/blocos.h"

#include "frame/rotinas.h"
#include "platform/db/query.h"
#include "platform/report/rdprint.h"
#include "printing/common/registro.h"

namespace tavro::printing {

void ImprimeLinhaResumoIcms(TRDprint& rd, const TDataSet& resumo, int linha, const int (&colunas)[5], int largura)
{
    rd.Imp(linha, colunas[0], AlinhaDireita(Texto(resumo, "CODIGO_NATUREZA_OPERACAO"), 7));
    rd.Imp(linha, colunas[1], AlinhaDireita(Mascara("#,###,##0.00", Valor(resumo, "BASE_CALCULO")), 12));
    rd.Imp(linha, colunas[2], AlinhaEsquerda(Texto(resumo, "OBSERVACAO"), largura));
    rd.Imp(linha, colunas[3], AlinhaDireita(Mascara("#,###,##0.00", Valor(resumo, "IMPOSTO_DEBITADO")), 12));
    // The rate is not justified, so its left edge is fixed and its decimals are not: 7 takes four
    // characters and 18 takes five from the same column.
    rd.Imp(linha, colunas[4], Mascara("##0.00", Valor(resumo, "ALIQUOTA")));
}

int ImprimeResumoIcms(TRDprint& rd, TDataSet& resumo, int linha, const int (&colunas)[5], int largura, const QString& cabecalho,
                      Pos posCabecalho)
{
    // The check comes before the loop so that a summary with no rows leaves no heading standing
    // alone.
    if (!cabecalho.isEmpty() && !resumo.IsEmpty())
        ImprimeEm(rd, posCabecalho, cabecalho);
    // The line goes up before each row is printed: from 40, three rows go to 41, 42 and 43 and 43
    // is returned, while no rows give back 40. The walk leaves the caller's dataset at its end.
    for (resumo.First(); !resumo.Eof(); resumo.Next())
        ImprimeLinhaResumoIcms(rd, resumo, ++linha, colunas, largura);
    return linha;
}

QStringList ClassificacoesNcm(ItensNcm itens, double sequencialNota, const QString& marca)
{
    const QString selecao = marca.isEmpty() ? QStringLiteral("SELECT ") : QStringLiteral("SELECT ") + marca + QLatin1Char(' ');
    QStringList sql{selecao + QStringLiteral("DISTINCT CF.Codigo_Classificacao Codigo_Classificacao, "),
                    QStringLiteral("CF.CODIGO_NCM Classificacao_Fiscal ")};
    // The outbound branch joins strictly, so an item whose product or classification is not found
    // drops out. The standalone branch uses left joins and keeps such an item, with null
    // classification columns.
    if (itens == ItensNcm::Saida)
        sql << QStringLiteral("FROM Tavro_Fis.Classificacao_Fiscal CF, TAVRO_VEN.PRODUTO P, TAVRO_VEN.ITEM_SAIDA_PRODUTO NS ")
            << QStringLiteral("WHERE CF.Id_Classificacao_Fiscal = P.Id_Classificacao_Fiscal ")
            << QStringLiteral("AND P.Sequencial_Produto = NS.Sequencial_Produto ")
            << QStringLiteral("AND NS.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA ");
    else
        sql << QStringLiteral("FROM TAVRO_MAT.ITEM_NOTA_SERVICO NS ")
            << QStringLiteral("LEFT JOIN TAVRO_VEN.PRODUTO P ON P.Codigo_Produto = NS.Codigo_Produto ")
            << QStringLiteral(
                   "LEFT JOIN Tavro_Fis.Classificacao_Fiscal CF ON CF.Id_Classificacao_Fiscal = P.Id_Classificacao_Fiscal ")
            << QStringLiteral("WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA ");
    // Sorting goes by position in the select list, so reordering the two selected columns would
    // change the order of the pairs.
    sql << QStringLiteral("ORDER BY 1, 2");
    auto q = NovaQuery(sql);
    q->ParamByName(QStringLiteral("SEQ_NOTA")).SetAsFloat(sequencialNota);
    q->Open();
    QStringList pares;
    for (q->First(); !q->Eof(); q->Next())
        pares << Texto(*q, "CODIGO_CLASSIFICACAO") + QLatin1Char('-') + Texto(*q, "CLASSIFICACAO_FISCAL");
    return pares;
}

void GradeNcm(TRDprint& rd, const QStringList& ncm, const int (&linhas)[2], const int (&colunas)[4])
{
    // The quotient picks the line and the remainder the column: pair 5, counted from 0, goes to
    // the second line and second column. The bound of 8 also keeps i / 4 within the two lines.
    for (qsizetype i = 0; i < ncm.size() && i < 8; ++i)
        rd.Imp(linhas[i / 4], colunas[i % 4], ncm[i]);
}

}  // namespace tavro::printing
