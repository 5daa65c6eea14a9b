/*
 * Supplies the note query, the item body and the title blocks to forms that share one layout. A
 * form describes itself in a FormaNota, which OpcoesGrupo turns into the run's options with the
 * text of SqlNota inside. For a note, Itens opens the item query, LinhasPrevistas walks it to
 * count body lines, and ImprimeItens walks it again to print them through a CorpoTransportado.
 * Those two share one cursor, so they must run one after the other, and both cut the observation
 * with LinhasObservacao, which keeps count and printout in step. ImprimeTitulos is independent of
 * the items.
 */
#include "printing/standalone/grupo_pradelo.h"

#include "frame/rotinas.h"
#include "frame/u_tavro.h"
#include "platform/db/query.h"
#include "platform/report/rdprint.h"
#include "printing/common/campos.h"
#include "printing/common/registro.h"
#include "printing/common/textos.h"

namespace tavro::printing::standalone::pradelo {

Opcoes OpcoesGrupo(const FormaNota& f, Numeracao numero)
{
    Opcoes o;
    o.pagina = {66, 166, std::nullopt, 2, std::nullopt};
    // The tag is passed on by itself and is also built into the select by SqlNota; both take it
    // from the same f, so they agree.
    o.consulta.marca = f.marca;
    o.consulta.propria = SqlNota(f);
    o.numero = numero;
    o.ajustaNumero = SeisDigitos;
    o.gravaNumeroNaNota = true;
    o.gravaUf = true;
    return o;
}

// ID_PROPRIEDADE_RURAL decides whose address appears: null takes ENTIDADE, otherwise
// PROPRIEDADE_RURAL, with city and state found through the property's CEP. BAIRRO_CLIENTE has no
// ELSE, so it is null on a property note. A customer whose UF is 'EX' gets null for CEP, state and
// registration on a note without a property, and for the phone on either kind. CGC_CLIENTE comes
// from ENTIDADE under METODO_C, where TRANSLATE drops the punctuation ('12.3/4-5' becomes
// '12345'), and from CLIENTE.CGC otherwise. The aliases are what the forms' field tables look up.
QStringList SqlNota(const FormaNota& f)
{
    QStringList s{
        Seleciona(f.marca) + QStringLiteral("NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA.NOTA_SAIDA, NOTA_SAIDA.SITUACAO,"),
        QStringLiteral("NOTA_SAIDA.CODIGO_EMPRESA, NOTA_SAIDA.SEQUENCIAL_PEDIDO, NOTA_SAIDA.ESPECIE, NOTA_SAIDA.SERIE,"),
        QStringLiteral("NOTA_SAIDA.DATA_EMISSAO, NOTA_SAIDA.DATA_SAIDA, NOTA_SAIDA.TOTAL_PRODUTOS, NOTA_SAIDA.FRETE,"),
        QStringLiteral("NOTA_SAIDA.DESPESAS_ACESSORIAS, NOTA_SAIDA.VALOR_TOTAL, NOTA_SAIDA.OBSERVACOES_CORPO,"),
        QStringLiteral("NOTA_SAIDA.OBSERVACOES_ADICIONAIS, NOTA_SAIDA.QUANTIDADE_VOLUMES, NOTA_SAIDA.ESPECIE_VOLUMES,"),
        QStringLiteral("NOTA_SAIDA.PESO_BRUTO, NOTA_SAIDA.PESO_LIQUIDO, NOTA_SAIDA.PLACA_VEICULO,"),
        QStringLiteral("CASE WHEN NOTA_SAIDA.TIPO_FRETE = 'C' THEN '1' ELSE '2' END TIPO_FRETE,"),
        QStringLiteral("ENTIDADE.NOME NOME_CLIENTE, CLIENTE.TIPO_PESSOA,"),
        QStringLiteral("CASE WHEN NOTA_SAIDA.ID_PROPRIEDADE_RURAL IS NULL THEN CONCAT(ENTIDADE.ENDERECO, ' ', ENTIDADE.NUMERO)") +
            (f.nomePropriedade
                 ? QStringLiteral(" ELSE CONCAT(PROPRIEDADE_RURAL.NOME, '-', PROPRIEDADE_RURAL.ENDERECO) END ENDERECO_CLIENTE,")
                 : QStringLiteral(" ELSE PROPRIEDADE_RURAL.ENDERECO END ENDERECO_CLIENTE,")),
        QStringLiteral("CASE WHEN NOTA_SAIDA.ID_PROPRIEDADE_RURAL IS NULL THEN ENTIDADE.BAIRRO END BAIRRO_CLIENTE,"),
        QStringLiteral(
            "CASE WHEN NOTA_SAIDA.ID_PROPRIEDADE_RURAL IS NULL THEN ENTIDADE.CIDADE ELSE C.DESCRICAO END CIDADE_CLIENTE,"),
        QStringLiteral(
            "CASE WHEN NOTA_SAIDA.ID_PROPRIEDADE_RURAL IS NULL THEN CASE WHEN ENTIDADE.UF = 'EX' THEN NULL ELSE ENTIDADE.CEP END"),
        QStringLiteral("     ELSE PROPRIEDADE_RURAL.CEP END CEP_CLIENTE,"),
        QStringLiteral(
            "CASE WHEN NOTA_SAIDA.ID_PROPRIEDADE_RURAL IS NULL THEN CASE WHEN ENTIDADE.UF = 'EX' THEN NULL ELSE ENTIDADE.UF END"),
        QStringLiteral("     ELSE C.UF END UF_CLIENTE,"),
        QStringLiteral(
            "CASE WHEN NOTA_SAIDA.ID_PROPRIEDADE_RURAL IS NULL THEN CASE WHEN ENTIDADE.UF = 'EX' THEN NULL ELSE ENTIDADE.RG_INSCRICAO END"),
        QStringLiteral("     ELSE PROPRIEDADE_RURAL.INSCRICAO_ESTADUAL END INSCRICAO_ESTADUAL_CLIENTE,"),
        QStringLiteral("CASE WHEN ENTIDADE.UF = 'EX' THEN NULL ELSE ENTIDADE.FONE END FONE_CLIENTE,"),
        QStringLiteral("(CASE WHEN CONFIG_TAVRO.CALCULO_FATURAMENTO IN ('METODO_C')"),
        QStringLiteral(
            " THEN CASE WHEN ENTIDADE.UF = 'EX' THEN NULL ELSE TRANSLATE(ENTIDADE.CPF_CNPJ,'0123456789.-/','0123456789') END"),
        QStringLiteral(" ELSE CASE WHEN CLIENTE.UF = 'EX' THEN NULL ELSE CLIENTE.CGC END END) CGC_CLIENTE,"),
        QStringLiteral(
            "CONCAT(CLIENTE.ENDERECO_COBRANCA, ' ', CLIENTE.NUMERO_COBRANCA) ENDERECO_COBRANCA, CLIENTE.CIDADE_COBRANCA,"),
        QStringLiteral("(CASE WHEN (TRANSPORTADORA.CODIGO_TRANSPORTADORA IS NULL) THEN 'O PROPRIO'"),
        QStringLiteral("      ELSE TRANSPORTADORA.RAZAO_SOCIAL END) RAZAO_SOCIAL_TRANSPORTADORA,"),
        QStringLiteral("CONCAT(TRANSPORTADORA.ENDERECO, ' ', TRANSPORTADORA.NUMERO) ENDERECO_TRANSPORTADORA,"),
        QStringLiteral("TRANSPORTADORA.CIDADE CIDADE_TRANSPORTADORA, TRANSPORTADORA.UF UF_TRANSPORTADORA,"),
        QStringLiteral("TRANSPORTADORA.CGC CGC_TRANSPORTADORA, TRANSPORTADORA.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP,"),
        QStringLiteral(" TAVRO_VEN.CODIGO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) CODIGO_NATUREZA_OPERACAO,"),
        QStringLiteral(" TAVRO_VEN.DESCRICAO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) DESCRICAO_NATUREZA_OPERACAO,"),
        QStringLiteral(" TAVRO_FIS.ALIQUOTA_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) ALIQUOTA_ICMS,"),
        QStringLiteral(" TAVRO_FIS.BASE_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS,"),
        QStringLiteral(" TAVRO_FIS.VALOR_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) IMPOSTO_ICMS,")};
    // The ISS column ends in a comma because VALOR_TOTAL_IPI always follows it as the last column.
    // An item of 200 at ISS 5 adds 10 to the sum, and a note without service items yields null
    // rather than 0.
    if (f.iss)
        s << QStringLiteral(" (SELECT SUM(VALOR_TOTAL * (ISS/100)) FROM TAVRO_MAT.ITEM_NOTA_SERVICO")
          << QStringLiteral("   WHERE SEQUENCIAL_NOTA_SAIDA = NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) VALOR_ISS,");
    // An IPI of exactly 0 from the function falls back to the value stored in the note. CLIENTE
    // and CATEGORIA_PEDIDO are inner joins, so a note lacking either drops out of the run, while
    // the LEFT JOINs keep notes without carrier or property. The CROSS JOIN counts on CONFIG_TAVRO
    // holding one row, since a second would repeat the notes. CLAUSULA_IN must hold the chosen
    // keys under CHAVE 0 before the query is opened.
    s << QStringLiteral(" CASE WHEN TAVRO_FIS.VALOR_IPI(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) = 0 THEN NOTA_SAIDA.VALOR_IPI")
      << QStringLiteral("      ELSE TAVRO_FIS.VALOR_IPI(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) END VALOR_TOTAL_IPI")
      << QStringLiteral(" FROM TAVRO_MAT.NOTA_SAIDA")
      << QStringLiteral(" JOIN TAVRO_FIN.CLIENTE ON CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE")
      << QStringLiteral(" JOIN TAVRO_VEN.CATEGORIA_PEDIDO")
      << QStringLiteral("   ON NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO = CATEGORIA_PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO")
      << QStringLiteral(" CROSS JOIN TAVRO.CONFIG_TAVRO")
      << QStringLiteral(" LEFT JOIN TAVRO_VEN.ENTIDADE ON CLIENTE.ID_ENTIDADE = ENTIDADE.ID_ENTIDADE")
      // The suite keys carriers by CODIGO_TRANSPORTADORA.
      << QStringLiteral(" LEFT JOIN TAVRO_VEN.TRANSPORTADORA")
      << QStringLiteral("   ON TRANSPORTADORA.CODIGO_TRANSPORTADORA = NOTA_SAIDA.CODIGO_TRANSPORTADORA")
      << QStringLiteral(
             " LEFT JOIN TAVRO_FIN.TIPO_CLIENTE ON CLIENTE.SEQUENCIAL_TIPO_CLIENTE = TIPO_CLIENTE.SEQUENCIAL_TIPO_CLIENTE")
      << QStringLiteral(" LEFT JOIN TAVRO_AGR.PROPRIEDADE_RURAL")
      << QStringLiteral("   ON NOTA_SAIDA.ID_PROPRIEDADE_RURAL = PROPRIEDADE_RURAL.ID_PROPRIEDADE_RURAL")
      << QStringLiteral(" LEFT JOIN TAVRO_FIN.CEP CEP ON PROPRIEDADE_RURAL.CEP = CEP.CEP")
      << QStringLiteral(" LEFT JOIN TAVRO_FIN.CIDADE C ON CEP.CODIGO_CIDADE = C.ID_CIDADE")
      << QStringLiteral(" WHERE NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM TAVRO.CLAUSULA_IN WHERE CHAVE = 0)")
      << QStringLiteral(" AND NOTA_SAIDA.ORIGEM = 'M'")
      // As every standalone run: by number, the key breaking ties.
      << QStringLiteral(" ORDER BY NOTA_SAIDA.NOTA_SAIDA, NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA");
    return s;
}

// Unit code '0' turns both quantity and unit price into 0 while VALOR_TOTAL stays as stored, so
// such an item still counts in the sum. The LEFT JOINs keep items whose product, material or line
// is not found, with those columns null. The caller owns the query returned.
std::unique_ptr<TQuery> Itens(const NotaAvulsa& n, bool porTipo)
{
    auto q = NovaQuery(
        {Seleciona(n.marca) + QStringLiteral("NS.CODIGO_PRODUTO, NS.DESCRICAO, NS.TIPO,"),
         QStringLiteral("CASE WHEN NS.CODIGO_UNIDADE_MEDIDA = '0' THEN 0 ELSE NS.QUANTIDADE END QUANTIDADE, NS.PESO,"),
         QStringLiteral("(CASE WHEN (NS.CODIGO_UNIDADE_MEDIDA <> '0') THEN NS.VALOR_UNITARIO ELSE 0 END) VALOR_UNITARIO,"),
         QStringLiteral("NS.VALOR_TOTAL, NS.INSS, NS.IRRF, NS.IPI, NS.ICMS, NS.CODIGO_SITUACAO_TRIBUTARIA,"),
         QStringLiteral("NS.CODIGO_UNIDADE_MEDIDA, P.OBSERVACAO, M.UTILIZA_LOTE_VALIDADE, L.DESCRICAO DESCRICAO_LINHA"),
         QStringLiteral(" FROM TAVRO_MAT.ITEM_NOTA_SERVICO NS"),
         QStringLiteral(" LEFT JOIN TAVRO_VEN.PRODUTO P ON P.CODIGO_PRODUTO = NS.CODIGO_PRODUTO"),
         QStringLiteral(" LEFT JOIN TAVRO_MAT.V_MATERIAL M ON P.CODIGO_MATERIAL = M.CODIGO_MATERIAL"),
         QStringLiteral(" LEFT JOIN TAVRO_VEN.LINHA L ON P.SEQUENCIAL_LINHA = L.SEQUENCIAL_LINHA"),
         QStringLiteral("WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA"),
         porTipo ? QStringLiteral("ORDER BY NS.TIPO, NS.ID_ITEM_NOTA_SERVICO")
                 : QStringLiteral("ORDER BY NS.ID_ITEM_NOTA_SERVICO")});
    // The key comes from the row n.nota stands on, so the note must be current when this is
    // called, and it has to be bound before Open.
    q->ParamByName(QStringLiteral("SEQ_NOTA")).SetAsFloat(Valor(n.nota, "SEQUENCIAL_NOTA_SAIDA"));
    q->Open();
    q->First();
    return q;
}

// An empty text gives no line at all, so it takes no room in the body. A text of 56 characters
// gives lines of 55 and 1; one of 180 gives 55 and 100, and its last 25 are not printed.
QStringList LinhasObservacao(const QString& observacao)
{
    if (observacao.isEmpty())
        return {};
    if (observacao.size() <= 55)
        return {observacao};
    return {observacao.left(55), observacao.mid(55, 100)};
}

// An item without observation counts 1 and one with a 60-character observation counts 3, so the
// two together give 4. Further description pieces are not in the total; ImprimeItens reports those
// through continuacao as they come up.
int LinhasPrevistas(TQuery& itens, bool& lote)
{
    int linhas = 0;
    lote = false;
    for (itens.First(); !itens.Eof(); itens.Next()) {
        const QString observacao = Texto(itens, "OBSERVACAO");
        linhas += 1 + int(LinhasObservacao(observacao).size());
        if (!observacao.isEmpty() && Texto(itens, "UTILIZA_LOTE_VALIDADE") == QLatin1String("S"))
            lote = true;
    }
    // Puts the cursor back where Itens left it, as the count has run it to the end.
    itens.First();
    return linhas;
}

void ImprimeItens(TRDprint& rd, TQuery& itens, CorpoTransportado& corpo, const FormaItens& forma)
{
    for (itens.First(); !itens.Eof(); itens.Next()) {
        corpo.item();
        corpo.soma(Valor(itens, "VALOR_TOTAL"));
        // A form without a code column passes a null codigo, which has to be tested before its
        // campo is read. Only the column of codigo is used; the line is the body's current one.
        if (forma.codigo && !itens.FieldByName(QString::fromLatin1(forma.codigo->campo))->IsNull())
            ImprimeEm(rd, {corpo.linha(), forma.codigo->coluna}, TextoCampo(itens, *forma.codigo));
        ImprimeCampos(rd, itens, forma.celulas, corpo.linha());
        const QStringList pedacos = Pedacos(DescricaoItem(itens), forma.largura, 5);
        for (int i = 0; i < pedacos.size(); ++i) {
            // The first piece shares the line of the item's cells. Later pieces call continuacao
            // first, and the line is then asked of corpo again instead of being kept.
            if (i > 0)
                corpo.continuacao();
            rd.Imp(corpo.linha(), forma.colunaDescricao, pedacos[i]);
        }
        for (const QString& linha : LinhasObservacao(Texto(itens, "OBSERVACAO"))) {
            corpo.conta(false);
            corpo.avanca();
            // Cleaning comes after the cut, so the number of lines stays the one LinhasPrevistas
            // counted, whatever cleaning does to the text.
            rd.ImpF(corpo.linha(), forma.colunaObservacao, forma.limpaObservacao ? LimpaTextoImpressao(linha) : linha, 64);
        }
        corpo.avanca();
    }
}

void ImprimeTitulos(TRDprint& rd, const NotaAvulsa& n, int linha)
{
    const std::vector<Titulo> titulos = Titulos(n);
    // Fewer than four titles leave the remaining places blank, and a fifth or later one is not
    // printed.
    for (int i = 0; i < int(titulos.size()) && i < 4; ++i) {
        const Titulo& t = titulos[i];
        // The blocks fill downwards: i = 1 lands on linha + 1 at the left, i = 2 returns to linha
        // at the right. The value field of 15 starting at 31 ends at column 45, short of the right
        // block at 50.
        const int l = linha + i % 2;
        const bool direita = i >= 2;
        rd.Imp(l, direita ? 50 : 2, t.numero);
        rd.Imp(l, direita ? 65 : 17, t.vencimento);
        rd.Imp(l, direita ? 78 : 31, AlinhaDireita(Mascara(kValor, t.valor), 15));
    }
}

}  // namespace tavro::printing::standalone::pradelo
