/*
 * Reads the parts that the standalone notes have in common from the database and turns them into
 * texts, cells or printed blocks. The queries bind SEQUENCIAL_NOTA_SAIDA from the note's current
 * record, so n.nota has to stand on the wanted note before a call. Some functions copy the rows
 * into lists, while others hand an open query to the caller, who owns it. Nothing is cached here,
 * so a repeated call runs its query again. ImprimeCauda brings several of these pieces together
 * for the foot of a form, at the positions given in a Cauda.
 */
#include "printing/standalone/partes.h"

#include "frame/rotinas.h"
#include "frame/u_tavro.h"
#include "platform/db/query.h"
#include "platform/format/format_float.h"
#include "platform/report/rdprint.h"
#include "platform/words/extenso.h"
#include "printing/common/registro.h"
#include "printing/common/textos.h"

namespace tavro::printing::standalone {

// ----- the statements of the notes' parts

QStringList ExtensoValorTotal(const TDataSet& nota, int maximo)
{
    TExtenso extenso;
    extenso.SetValue(Valor(nota, "VALOR_TOTAL"));
    QString texto = extenso.Text();
    // Raises a to z and nothing else; accented letters pass through unchanged.
    for (QChar& c : texto)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    QStringList pedacos;
    // Cuts every 80 characters regardless of words, and maximo 0 means no limit. A text of 170
    // characters gives pieces of 80, 80 and 10; with maximo 2 the last 10 are dropped. Cleaning
    // comes after the cut, so it does not shift where the next piece starts.
    for (int i = 0; i < texto.size() && (maximo == 0 || pedacos.size() < maximo); i += 80)
        pedacos << LimpaTextoImpressao(texto.mid(i, 80));
    return pedacos;
}

// Prints the original due date when the configuration says 'O', otherwise the current one. The
// order follows the table's current due date in both cases, because ORDER BY names
// T.DATA_VENCIMENTO. CONFIG_TAVRO has no join condition, so the query counts on that table holding
// a single row; a second one would repeat the titles.
std::vector<Titulo> Titulos(const NotaAvulsa& n)
{
    auto q = NovaQuery(
        {Seleciona(n.marca) + QStringLiteral("CASE WHEN C.IMPRESSAO_VENCIMENTO_FAT = 'O' THEN T.DATA_VENCIMENTO_ORIGINAL"),
         QStringLiteral("       ELSE T.DATA_VENCIMENTO END DATA_VENCIMENTO,"), QStringLiteral("T.VALOR VALOR, T.NUMERO_TITULO"),
         QStringLiteral("FROM TAVRO.CONFIG_TAVRO C, TAVRO_MAT.NOTA_SAIDA N, TAVRO_FIN.RELACIONAMENTO_TITULO_RECEBER R,"),
         QStringLiteral("TAVRO_FIN.TITULO_RECEBER T, TAVRO_FIN.ESPECIE_TITULO ESP_TIT"),
         QStringLiteral("WHERE N.SEQUENCIAL_NOTA_SAIDA            = :SEQUENCIAL_NOTA_SAIDA"),
         QStringLiteral("AND R.SEQUENCIAL_NOTA_SAIDA            = N.SEQUENCIAL_NOTA_SAIDA"),
         QStringLiteral("AND T.SEQUENCIAL_TITULO_RECEBER        = R.SEQUENCIAL_TITULO_RECEBER"),
         QStringLiteral("AND ESP_TIT.SEQUENCIAL_ESPECIE_TITULO  = T.SEQUENCIAL_ESPECIE_TITULO"),
         QStringLiteral("ORDER BY T.DATA_VENCIMENTO, T.SEQUENCIAL_TITULO_RECEBER")});
    q->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).SetAsFloat(Valor(n.nota, "SEQUENCIAL_NOTA_SAIDA"));
    q->Open();
    std::vector<Titulo> titulos;
    for (q->First(); !q->Eof(); q->Next())
        titulos.push_back({Texto(*q, "NUMERO_TITULO"), Texto(*q, "DATA_VENCIMENTO"), Valor(*q, "VALOR")});
    return titulos;
}

// Builds one of several item lists, all in the order of ID_ITEM_NOTA_SERVICO. In each of them an
// item whose unit is '0' gets quantity and unit price 0 but keeps its total, so such a line shows
// a total alone.
std::unique_ptr<TQuery> Itens(const NotaAvulsa& n, FormaItens forma)
{
    QStringList s;
    // Reads the item table alone, so this form has no classification columns and no IPI_VALOR. A
    // layout that prints those needs another form.
    if (forma == FormaItens::Transporte) {
        s << Seleciona(n.marca) + QStringLiteral("CODIGO_PRODUTO, DESCRICAO,")
          << QStringLiteral("CASE WHEN CODIGO_UNIDADE_MEDIDA = '0' THEN 0 ELSE QUANTIDADE END QUANTIDADE, PESO,")
          << QStringLiteral("(CASE WHEN (CODIGO_UNIDADE_MEDIDA <> '0') THEN VALOR_UNITARIO ELSE 0 END) VALOR_UNITARIO,")
          << QStringLiteral("VALOR_TOTAL, INSS, IRRF, IPI, ICMS, CODIGO_SITUACAO_TRIBUTARIA, CODIGO_UNIDADE_MEDIDA")
          << QStringLiteral(" FROM TAVRO_MAT.ITEM_NOTA_SERVICO") << QStringLiteral("WHERE SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA")
          << QStringLiteral("ORDER BY ID_ITEM_NOTA_SERVICO");
    } else if (forma == FormaItens::Produtos || forma == FormaItens::Servicos) {
        // Products and services share one column list. Services have no product join, so they
        // supply '0' and NULL for the two classification columns, and the caller can read either
        // result alike. TIPO comes out as the constant 'I', while the filter below tests the
        // stored NS.TIPO.
        const bool produtos = forma == FormaItens::Produtos;
        s << Seleciona(n.marca) + QStringLiteral("'I' TIPO, NS.CODIGO_PRODUTO, NS.DESCRICAO,")
          << QStringLiteral("CASE WHEN NS.CODIGO_UNIDADE_MEDIDA = '0' THEN 0 ELSE NS.QUANTIDADE END QUANTIDADE, NS.PESO,")
          << QStringLiteral("(CASE WHEN (NS.CODIGO_UNIDADE_MEDIDA <> '0') THEN NS.VALOR_UNITARIO ELSE 0 END) VALOR_UNITARIO,")
          << QStringLiteral("NS.VALOR_TOTAL, NS.INSS, NS.IRRF, NS.IPI, NS.IPI_VALOR, NS.ICMS, NS.CODIGO_SITUACAO_TRIBUTARIA,")
          << QStringLiteral("NS.CODIGO_UNIDADE_MEDIDA,")
          << (produtos ? QStringLiteral("CF.CODIGO_CLASSIFICACAO CODIGO_CLASSIFICACAO, P.CLASSIFICACAO_FISCAL")
                       : QStringLiteral("'0' CODIGO_CLASSIFICACAO, NULL CLASSIFICACAO_FISCAL"))
          << QStringLiteral(" FROM TAVRO_MAT.ITEM_NOTA_SERVICO NS");
        // Left joins keep an item on the note even when its product or classification is not
        // found; those columns are then null.
        if (produtos)
            s << QStringLiteral(" LEFT JOIN TAVRO_VEN.PRODUTO P ON P.CODIGO_PRODUTO = NS.CODIGO_PRODUTO")
              << QStringLiteral(
                     " LEFT JOIN TAVRO_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL");
        s << QStringLiteral("WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA")
          << (produtos ? QStringLiteral("AND NS.TIPO = 'P'") : QStringLiteral("AND NS.TIPO = 'S'"))
          << QStringLiteral("ORDER BY NS.ID_ITEM_NOTA_SERVICO");
    } else {
        // The remaining forms list products and services together. LimiteTipo adds the stored
        // type. Limite shows the product's weight unit in place of the item's when there is one:
        // an item in CX whose product weighs in KG comes out as KG. The test for unit '0' still
        // looks at the item's own unit.
        s << Seleciona(n.marca) + QStringLiteral("NS.CODIGO_PRODUTO, NS.DESCRICAO,")
          << QStringLiteral("CASE WHEN NS.CODIGO_UNIDADE_MEDIDA = '0' THEN 0 ELSE NS.QUANTIDADE END QUANTIDADE, NS.PESO,")
          << QStringLiteral("(CASE WHEN (NS.CODIGO_UNIDADE_MEDIDA <> '0') THEN NS.VALOR_UNITARIO ELSE 0 END) VALOR_UNITARIO,")
          << QStringLiteral("NS.VALOR_TOTAL, NS.INSS, NS.IRRF, NS.IPI, NS.IPI_VALOR, NS.ICMS, NS.CODIGO_SITUACAO_TRIBUTARIA,")
          << (forma == FormaItens::LimiteTipo ? QStringLiteral("NS.TIPO,") : QString())
          << (forma != FormaItens::Limite
                  ? QStringLiteral("NS.CODIGO_UNIDADE_MEDIDA,")
                  : QStringLiteral("COALESCE(P.CODIGO_UNIDADE_PESO, NS.CODIGO_UNIDADE_MEDIDA) CODIGO_UNIDADE_MEDIDA,"))
          << QStringLiteral("CF.CODIGO_CLASSIFICACAO CODIGO_CLASSIFICACAO, P.CLASSIFICACAO_FISCAL")
          << QStringLiteral(" FROM TAVRO_MAT.ITEM_NOTA_SERVICO NS")
          << QStringLiteral(" LEFT JOIN TAVRO_VEN.PRODUTO P ON P.CODIGO_PRODUTO = NS.CODIGO_PRODUTO")
          << QStringLiteral(
                 " LEFT JOIN TAVRO_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL")
          << QStringLiteral("WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA") << QStringLiteral("ORDER BY NS.ID_ITEM_NOTA_SERVICO");
    }
    auto q = NovaQuery(s);
    q->ParamByName(QStringLiteral("SEQ_NOTA")).SetAsFloat(Valor(n.nota, "SEQUENCIAL_NOTA_SAIDA"));
    q->Open();
    // The query is returned open on its first row, so callers loop on Eof without another First.
    q->First();
    return q;
}

// Finds the observations of the ICMS groups of the note's products, matched by order category,
// region of the customer's state and tax situation. DISTINCT gives a text shared by several items
// once. With regimeRicms, rows flagged 1 apply just to customers flagged 1, and rows flagged 0 to
// everyone; without it the flag is not looked at.
QStringList ObservacoesGrupo(const NotaAvulsa& n, bool regimeRicms)
{
    auto q = NovaQuery(
        {Seleciona(n.marca) + QStringLiteral("V.OBSERVACAO FROM ("),
         QStringLiteral(" SELECT DISTINCT(ITEM_GRUPO_ICMS.OBSERVACAO) OBSERVACAO"),
         QStringLiteral("FROM TAVRO_VEN.ITEM_GRUPO_ICMS, TAVRO_VEN.GRUPO_ICMS, TAVRO_MAT.ESTADO,"),
         QStringLiteral("TAVRO_MAT.NOTA_SAIDA, TAVRO_MAT.ITEM_NOTA_SERVICO, TAVRO_FIN.CLIENTE, TAVRO_VEN.PRODUTO"),
         QStringLiteral(" WHERE ESTADO.UF = CLIENTE.UF"),
         regimeRicms ? QStringLiteral("AND (((ITEM_GRUPO_ICMS.REGIME_RICMS_DECRETO_49113 = 1) AND "
                                      "(CLIENTE.REGIME_RICMS_DECRETO_49113 = 1))"
                                      " OR (ITEM_GRUPO_ICMS.REGIME_RICMS_DECRETO_49113 = 0))")
                     : QString(),
         QStringLiteral("AND GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS            = PRODUTO.SEQUENCIAL_GRUPO_ICMS"),
         QStringLiteral("AND ITEM_GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS       = GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS"),
         QStringLiteral("AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA            = :sequencial_nota"),
         QStringLiteral("AND CLIENTE.CODIGO_CLIENTE                      = NOTA_SAIDA.CODIGO_CLIENTE"),
         QStringLiteral("AND NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO      = ITEM_GRUPO_ICMS.SEQUENCIAL_CATEGORIA_PEDIDO"),
         QStringLiteral("AND ITEM_NOTA_SERVICO.SEQUENCIAL_NOTA_SAIDA     = NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA"),
         QStringLiteral("AND PRODUTO.CODIGO_PRODUTO                      = ITEM_NOTA_SERVICO.CODIGO_PRODUTO"),
         QStringLiteral("AND ITEM_GRUPO_ICMS.DESTINO                     = ESTADO.CODIGO_REGIAO_UF"),
         QStringLiteral("AND ITEM_GRUPO_ICMS.CODIGO_SITUACAO_TRIBUTARIA  = ITEM_NOTA_SERVICO.CODIGO_SITUACAO_TRIBUTARIA"),
         QStringLiteral("AND RTRIM(ITEM_GRUPO_ICMS.OBSERVACAO) IS NOT NULL"), QStringLiteral("   ) V ORDER BY 1")});
    q->ParamByName(QStringLiteral("sequencial_nota")).SetAsFloat(Valor(n.nota, "SEQUENCIAL_NOTA_SAIDA"));
    q->Open();
    QStringList textos;
    for (q->First(); !q->Eof(); q->Next())
        textos << Texto(*q, "OBSERVACAO");
    return textos;
}

// DISTINCT merges rows that agree in all five columns, the observation compared by its first 20
// characters. The sort uses column positions, so reordering the SELECT would also change the
// printed order.
std::unique_ptr<TQuery> LinhasTributacao(const NotaAvulsa& n)
{
    auto q = NovaQuery(
        {Seleciona(n.marca) + QStringLiteral("DISTINCT CODIGO_NATUREZA_OPERACAO, "), QStringLiteral("BASE_CALCULO, "),
         QStringLiteral("ALIQUOTA,"), QStringLiteral("IMPOSTO_DEBITADO, "),
         QStringLiteral("SUBSTR(OBSERVACOES,1,20) OBSERVACAO "), QStringLiteral("FROM TAVRO_FIS.TRIBUTACAO_SAIDA "),
         QStringLiteral(" WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA "), QStringLiteral("AND CODIGO_TIPO_IMPOSTO = 1 "),
         QStringLiteral("AND CODIGO_TIPO_TRIBUTACAO = 1"), QStringLiteral("ORDER BY 1, 2, 3, 4, 5")});
    q->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).SetAsFloat(Valor(n.nota, "SEQUENCIAL_NOTA_SAIDA"));
    q->Open();
    q->First();
    return q;
}

// parametro must be the name used after the colon in sql. The caller owns the returned query,
// which is open but, unlike the one from Itens, has had no First call.
std::unique_ptr<TQuery> AbreDaNota(const NotaAvulsa& n, const QStringList& sql, const char* parametro)
{
    auto q = NovaQuery(sql);
    q->ParamByName(QString::fromLatin1(parametro)).SetAsFloat(Valor(n.nota, "SEQUENCIAL_NOTA_SAIDA"));
    q->Open();
    return q;
}

// A sum over the note, its sequence bound to :Sequencial.
static double SomaDaNota(const NotaAvulsa& n, const QStringList& sql, const char* coluna)
{
    // The temporary query lives until the end of this statement, so the value is read before it is
    // released. A SUM over no rows still returns one row, holding null.
    return Valor(*AbreDaNota(n, sql, "Sequencial"), coluna);
}

double TotalProdutos(const NotaAvulsa& n)
{
    return SomaDaNota(n,
                      {QStringLiteral("SELECT SUM(VALOR_TOTAL) VALOR_TOTAL_PRODUTO FROM TAVRO_MAT.ITEM_NOTA_SERVICO"),
                       QStringLiteral(" WHERE SEQUENCIAL_NOTA_SAIDA = :Sequencial AND TIPO = 'P'")},
                      "VALOR_TOTAL_PRODUTO");
}

// Counterpart of TotalProdutos for type 'S', the same split that Itens makes between Servicos and
// Produtos.
double TotalServicos(const NotaAvulsa& n)
{
    return SomaDaNota(n,
                      {QStringLiteral("SELECT SUM(I.VALOR_TOTAL) VALOR_TOTAL_SERVICO FROM TAVRO_MAT.ITEM_NOTA_SERVICO I"),
                       QStringLiteral(" WHERE I.SEQUENCIAL_NOTA_SAIDA = :Sequencial AND TIPO = 'S'")},
                      "VALOR_TOTAL_SERVICO");
}

// Sums tax type 11, whereas LinhasTributacao reads type 1 from the same table. COALESCE makes rows
// without a tax amount count as 0.
double IssDebitado(const NotaAvulsa& n)
{
    return SomaDaNota(n,
                      {QStringLiteral("SELECT SUM(COALESCE(IMPOSTO_DEBITADO, 0)) VALOR_ISS FROM TAVRO_FIS.TRIBUTACAO_SAIDA"),
                       QStringLiteral(" WHERE SEQUENCIAL_NOTA_SAIDA = :Sequencial AND CODIGO_TIPO_IMPOSTO = 11")},
                      "VALOR_ISS");
}

QString DescricaoItem(const TQuery& itens)
{
    return JuntaLinhas(LimpaTextoImpressao(Texto(itens, "DESCRICAO")));
}

// Joins the lines before cutting, so the pieces are filled up to tamanho and do not follow the
// breaks stored in the text.
QStringList PedacosJuntos(const QString& texto, int tamanho, int maximo)
{
    return Pedacos(JuntaLinhas(texto), tamanho, maximo);
}

// ----- cells

LinhaCorpo Celulas(const TDataSet& ds, std::span<const Campo> campos)
{
    // Column, text and attribute are copied but c.linha is not, because the body decides on which
    // line the cells land.
    LinhaCorpo linha;
    for (const Campo& c : campos)
        linha.push_back({c.coluna, TextoCampo(ds, c), c.atributo});
    return linha;
}

// Just type "2" prints the freight amount; another type, or none, prints zero.
QString FreteItemLimite(const TDataSet& nota)
{
    return Texto(nota, "TIPO_FRETE") == QLatin1String("2") ? Mascara(kValor, Valor(nota, "FRETE")) : QStringLiteral("0,00");
}

// ----- blocks of the carry-over forms

int ImprimeObservacoesIcms(TRDprint& rd, const QStringList& textos, int linha, int coluna)
{
    for (const QString& texto : textos) {
        const QString junto = JuntaLinhas(texto);
        // The three stretches run on without a gap: 0 to 138, 139 to 297 and 298 to 449, so up to
        // 450 characters print. A text of 200 takes two lines, of 139 and 61. Stretches past the
        // end are empty and use no line.
        for (const QString& pedaco : {junto.mid(0, 139), junto.mid(139, 159), junto.mid(298, 152)})
            if (!pedaco.isEmpty())
                rd.Imp(linha++, coluna, pedaco);
    }
    // The next free line, or the starting line when nothing was printed, so the caller can go on
    // from it.
    return linha;
}

void ImprimeObservacoesAdicionais(TRDprint& rd, const TDataSet& nota, int linha, int coluna)
{
    if (nota.FieldByName(QStringLiteral("OBSERVACOES_ADICIONAIS"))->IsNull())
        return;
    const QString texto = JuntaLinhas(Texto(nota, "OBSERVACOES_ADICIONAIS"));
    rd.Imp(linha, coluna, texto.left(70));
    // Up to seven lines of 70 characters, 490 in all. A further line prints when text is left for
    // it: 140 characters make two lines, 141 make three.
    for (int k = 1; k < 7 && texto.size() > 70 * k; ++k) {
        if (k >= 4 && linha >= 57)
            break;
        rd.Imp(++linha, coluna, texto.mid(70 * k, 70));
    }
}

void ImprimeCauda(TRDprint& rd, const NotaAvulsa& n, const Cauda& cauda)
{
    static constexpr int kColunasResumo[] = {2, 11, 24, 49, 66};
    // Two lines of 150 characters carry the body observations; text beyond 300 is not printed.
    const QString corpo = JuntaLinhas(Texto(n.nota, "OBSERVACOES_CORPO"));
    rd.Imp(cauda.corpo.linha, cauda.corpo.coluna, corpo.mid(0, 150));
    rd.Imp(cauda.corpo.linha + 1, cauda.corpo.coluna, corpo.mid(150, 150));
    auto tributos = LinhasTributacao(n);
    // Settled before the summary walks the rows, because it decides where the additional
    // observations go.
    const bool resumo = !tributos->IsEmpty();
    ImprimeResumoIcms(rd, *tributos, cauda.resumo.linha, kColunasResumo, 22,
                      QStringLiteral("Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota"), cauda.resumo);
    // Without tax rows the observations move up to the line the summary would have taken.
    ImprimeObservacoesAdicionais(rd, n.nota, resumo ? cauda.linhaAposResumo : cauda.resumo.linha, cauda.colunaAdicionais);
    GradeNcm(rd, ClassificacoesNcm(ItensNcm::Avulsa, Valor(n.nota, "SEQUENCIAL_NOTA_SAIDA"), n.marca),
             {cauda.linhaNcm, cauda.linhaNcm + 1}, cauda.colunasNcm);
    ImprimeRodapeCliente(rd, n.nota, cauda.linhaCliente, cauda.colunaCliente, cauda.colunaValor);
    ImprimeNumeroCauda(rd, n, cauda);
}

void ImprimeNumeroCauda(TRDprint& rd, const NotaAvulsa& n, const Cauda& cauda)
{
    // Pads the number with zeros to six digits, so 1234 prints as 001234. Kept apart from
    // ImprimeCauda so that the number can be printed without the rest of the foot.
    ImprimeEm(rd, cauda.numero, FormatFloat(QStringLiteral("000000"), n.numero), 8);
}

}  // namespace tavro::printing::standalone
