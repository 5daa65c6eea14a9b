/*
 * Prints blocks of an outbound note and reads the data they need, taking positions from the
 * calling form. Blocks that work on a note receive its NotaContexto and reuse the query objects of
 * the screen, so they close and rebind a query before opening it and leave its cursor moved. The
 * text lookups instead run a query of their own and hand back strings, leaving the printing to the
 * caller. The guideline lists and the fixed body walk Q_Item_Nota from its first row; the
 * guideline lists expect it to be open already, while the fixed body loads it itself. Only the
 * fixed body advances the line and body line counters kept in the context.
 */
#include "printing/outbound/blocos.h"

#include "frame/rotinas.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/report/rdprint.h"
#include "printing/common/registro.h"

namespace tavro::printing::outbound {

namespace {

// The price table of the fiscal guidelines (TAVRO.CONFIG_TAVRO); NULL when not configured.
QVariant TabelaPauta(const QString& tag)
{
    auto config = NovaQuery({" SELECT /*" + tag + "*/ C.tabela_pauta  ", QStringLiteral("  FROM tavro.config_tavro C")});
    config->Open();
    // A null result stands both for no configuration row and for a row whose table is NULL, and it
    // is bound as it is by AbrePauta.
    return config->IsEmpty() ? QVariant() : config->FieldByName(QStringLiteral("TABELA_PAUTA"))->Value();
}

// Q_VerificaPauta for the item's product on the guideline table, open.
void AbrePauta(TQuery& pauta, const TQuery& itens, const QVariant& tabela)
{
    // Closed first because the same query is run again for each item with new parameters.
    pauta.Close();
    TParam& produto = pauta.ParamByName(QStringLiteral("Sequencial_Produto"));
    // The type is set explicitly because a NULL value carries none of its own; an item row without
    // a product may bring one, as may an unconfigured table.
    produto.SetDataType(ftFloat);
    produto.SetValue(itens.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->Value());
    TParam& tabelaPreco = pauta.ParamByName(QStringLiteral("Sequencial_Tabela_Preco"));
    tabelaPreco.SetDataType(ftFloat);
    tabelaPreco.SetValue(tabela);
    pauta.Open();
}

}  // namespace

void PautaFiscal(NotaContexto& c, const Pauta& p, const QString& tag)
{
    const QVariant tabela = TabelaPauta(tag);
    int linha = p.inicio;
    int quantidade = 0;
    bool titulo = false;
    int colunaProduto = p.produto;
    int colunaPreco = p.preco;
    TQuery& itens = *c.tela.Q_Item_Nota;
    TQuery& pauta = *c.tela.Q_VerificaPauta;
    for (itens.First(); !itens.Eof(); itens.Next()) {
        AbrePauta(pauta, itens, tabela);
        // A price equal to the guideline is not listed; only a strictly lower unit price is.
        if (pauta.IsEmpty() || Valor(pauta, "PRECO") <= Valor(itens, "VALOR_UNITARIO"))
            continue;
        ++quantidade;
        if (linha >= p.ultima || quantidade > 12)
            continue;
        // anterior equals inicio at the first entry and again at each new group when volta is the
        // same line, so the column heading is repeated over each group while titulo keeps "Pauta
        // Fiscal:" to a single print. With a different volta the later groups get no heading.
        const int anterior = linha++;
        if (anterior == p.inicio) {
            if (!titulo) {
                ImprimeEm(c.rd, p.titulo, QStringLiteral("Pauta Fiscal:"));
                titulo = true;
            }
            c.rd.Imp(p.inicio, colunaProduto, QStringLiteral("Produto   Valor Pauta"));
        }
        c.rd.Imp(linha, colunaProduto, AlinhaDireita(Texto(itens, "CODIGO_PRODUTO"), 7));
        c.rd.Imp(linha, colunaPreco, AlinhaDireita(Mascara("#,###,##0.00", Valor(pauta, "PRECO")), 12));
        // Wraps right after the last line is filled, so that the limit test at the top of the loop
        // sees the new group's line and does not stop the list.
        if (linha + 1 > p.ultima) {
            linha = p.volta;
            colunaProduto += p.passo;
            colunaPreco += p.passo;
        }
    }
    pauta.Close();
}

void PautaComReducao(NotaContexto& c, int inicio, int ultima, const QString& tag)
{
    const QVariant tabela = TabelaPauta(tag);
    TQuery& itens = *c.tela.Q_Item_Nota;
    TQuery& pauta = *c.tela.Q_VerificaPauta;
    TQuery& reducao = *c.tela.Q_VerificaReducao;
    int l = inicio;
    for (itens.First(); !itens.Eof(); itens.Next()) {
        reducao.Close();
        reducao.ParamByName(QStringLiteral("Sequencial_Produto"))
            .SetValue(itens.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->Value());
        reducao.ParamByName(QStringLiteral("Sequencial_Pedido")).SetAsFloat(Valor(c.nota, "SEQUENCIAL_PEDIDO"));
        reducao.Open();
        AbrePauta(pauta, itens, tabela);
        if (pauta.IsEmpty() || Valor(pauta, "PRECO") <= Valor(itens, "VALOR_UNITARIO") || l >= ultima)
            continue;
        ++l;
        // For 100 kg at a guideline price of 5.00 and an item total of 450.00 the difference is
        // 50.00. A reduction of 20 makes the base 40.00, and a rate of 18 gives an ICMS of 7.20.
        const double diferenca = Valor(itens, "PESO_LIQUIDO") * Valor(pauta, "PRECO") - Valor(itens, "TOTAL_ITEM");
        double fator = 0;
        double aliquota = 0;
        // Reduction and rate count only as a pair. If either is NULL both stay 0, so the base is
        // the whole difference and the ICMS prints as zero.
        if (!reducao.IsEmpty() && !reducao.FieldByName(QStringLiteral("REDUCAO"))->IsNull() &&
            !reducao.FieldByName(QStringLiteral("ALIQUOTA"))->IsNull()) {
            fator = Valor(reducao, "REDUCAO") / 100;
            aliquota = Valor(reducao, "ALIQUOTA") / 100;
        }
        const double base = diferenca - diferenca * fator;
        if (l == inicio + 1)
            c.rd.Imp(inicio, 2, QStringLiteral("Pauta Fiscal:   Produto   Base Calculo   ICMS"));
        c.rd.Imp(l, 16, AlinhaDireita(Texto(itens, "CODIGO_PRODUTO"), 7));
        c.rd.Imp(l, 28, AlinhaDireita(Mascara("#,###,##0.00", base), 12));
        c.rd.Imp(l, 35, AlinhaDireita(Mascara("#,###,##0.00", base * aliquota), 12));
    }
}

int ResumoFiscal(NotaContexto& c, int linha, const int (&col)[5], int largura, const QString& cabecalho, Pos posCabecalho)
{
    TF_Nota_Faturada& tela = c.tela;
    // Without a parameter row the summary is skipped as well, and the caller gets its own line
    // back, so it can go on printing from the result in either case. Q_Parametros must have been
    // opened beforehand.
    if (tela.Q_Parametros->IsEmpty() || Valor(*tela.Q_Parametros, "PERCENTUAL_BASE") != 0)
        return linha;
    TQuery& resumo = *tela.Q_Resumo;
    resumo.Close();
    resumo.ParamByName(QStringLiteral("Sequencial_nota_saida")).SetAsFloat(Valor(c.nota, "SEQUENCIAL_NOTA_SAIDA"));
    resumo.Open();
    linha = ImprimeResumoIcms(c.rd, resumo, linha, col, largura, cabecalho, posCabecalho);
    resumo.Close();
    return linha;
}

void AcrescentaLinhasItem(const TQuery& itens, std::vector<double>& linhas)
{
    const QString corpo = Texto(itens, "OBSERVACAO_CORPO");
    // Only a row without a product code is split into lines; a product row counts as one even when
    // it has body text.
    const int n = itens.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->IsNull() && !corpo.isEmpty()
                      ? int(LinhasTextoCorpo(corpo).size())
                      : 1;
    // The value sits on the row's last line so that a page break inside a text does not carry it
    // too early: a text of three lines with a total of 50 adds 0, 0, 50.
    linhas.insert(linhas.end(), n - 1, 0.0);
    linhas.push_back(Valor(itens, "TOTAL_ITEM"));
}

// Leaves the cursor past the last row, so the caller has to go back to the first before printing
// the same rows.
std::vector<double> LinhasDaBanda(TQuery& itens)
{
    std::vector<double> linhas;
    for (itens.First(); !itens.Eof(); itens.Next())
        AcrescentaLinhasItem(itens, linhas);
    return linhas;
}

QStringList CorpoPedido(double sequencialNota, int tamanho, const QString& tag)
{
    QStringList linhas;
    try {
        // The carriage returns are removed before the cut, so tamanho counts only characters that
        // remain; line feeds are kept and do count.
        auto q = NovaQuery({"SELECT /*" + tag + "*/ SUBSTR(REPLACE(PEDIDO.OBSERVACAO_CORPO_NOTA,CHR(13),''),1," +
                                QString::number(tamanho) + ") OBSERVACAO",
                            QStringLiteral("  FROM TAVRO_VEN.PEDIDO PEDIDO, TAVRO_MAT.NOTA_SAIDA NOTA_SAIDA"),
                            QStringLiteral(" WHERE PEDIDO.SEQUENCIAL_PEDIDO = NOTA_SAIDA.SEQUENCIAL_PEDIDO"),
                            QStringLiteral("   AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA = :Sequencial_Nota_Saida")});
        q->ParamByName(QStringLiteral("Sequencial_Nota_Saida")).SetAsFloat(sequencialNota);
        q->Open();
        for (q->First(); !q->Eof(); q->Next())
            linhas << Texto(*q, "OBSERVACAO");
    } catch (const EDatabaseError& e) {
        // The statement ran under its own savepoint: the run's transaction stays usable; a lost
        // connection leaves nothing usable and is raised as it is.
        if (!e.LostConnection().isEmpty())
            throw;
        // Drops rows read before the failure, so the caller gets the complete text or none of it.
        linhas.clear();
    }
    return linhas;
}

void ImprimeCaixasValores(NotaContexto& c, const CaixasValores& caixas)
{
    const TQuery& nota = c.nota;
    ImprimeCampos(c.rd, nota, caixas.campos);
    ImprimeFixos(c.rd, caixas.zeros);
    ImprimeEm(c.rd, caixas.frete, TextoFrete(c.tela, nota));
    if (Valor(nota, "QUANTIDADE_VOLUMES") != 0)
        ImprimeEm(c.rd, caixas.volumes, Texto(nota, "QUANTIDADE_VOLUMES"));
    const QString especie = Texto(nota, "ESPECIE");
    const double categoria = Valor(nota, "CATEGORIA_PEDIDO_NOTA");
    // All four conditions must hold: a note of another species still prints no mark when its
    // category is 99 or 150.
    if (especie != QLatin1String("NS") && especie != QLatin1String("NA") && categoria != 99 && categoria != 150)
        ImprimeCampos(c.rd, nota, {&caixas.marca, 1});
    ImprimeEm(c.rd, caixas.pedido, QStringLiteral("Pedido No. - ") + Texto(nota, "NUMERO_PEDIDO"));
}

void ImprimeCaixasTransportadora(NotaContexto& c, const CaixasTransportadora& caixas)
{
    const TQuery& nota = c.nota;
    // Loads the freight parameters for this note before TextoFrete is asked for the text, so that
    // those of the previous note are not left on the screen. ImprimeCaixasValores does not do this
    // step.
    AbreParametrosFrete(c.tela, Valor(nota, "SEQUENCIAL_NOTA_SAIDA"));
    ImprimeCampos(c.rd, nota, caixas.campos);
    ImprimeEm(c.rd, caixas.frete, PreencheEsquerda(nullptr, TextoFrete(c.tela, nota), 10));
    ImprimeEm(c.rd, caixas.documento, DocumentoTransportadoraPorTipo(nota));
    const QString inscricao = Texto(nota, "INSCRICAO_ESTADUAL_TRANSP");
    // A registration stored as "0" is treated like an empty one.
    if (!inscricao.isEmpty() && inscricao != QLatin1String("0"))
        ImprimeCampos(c.rd, nota, {&caixas.inscricao, 1});
    if (Texto(nota, "TIPO_PESSOA") == QLatin1String("E"))
        ImprimeCampos(c.rd, nota, {&caixas.pesoBruto, 1});
}

QStringList TextosLayout(const QString& layout, int quantidade)
{
    auto q = NovaQuery({QStringLiteral("SELECT ORDEM, TEXTO FROM TAVRO.TEXTO_LAYOUT"),
                        QStringLiteral(" WHERE LAYOUT = :layout AND ORDEM BETWEEN 1 AND :quantidade")});
    q->ParamByName(QStringLiteral("layout")).SetAsString(layout);
    q->ParamByName(QStringLiteral("quantidade")).SetAsFloat(quantidade);
    q->Open();
    QStringList textos(quantidade);
    for (q->First(); !q->Eof(); q->Next())
        textos[int(Valor(*q, "ORDEM")) - 1] = Texto(*q, "TEXTO");
    return textos;
}

QString NumeroContrato(double sequencialNota, const QString& tag)
{
    auto contrato = NovaQuery({"SELECT /*" + tag + "*/ TAVRO_PCP.NUMERO_CONTRATO(N.SEQUENCIAL_NOTA_SAIDA) NUMERO_CONTRATO ",
                               QStringLiteral("  FROM TAVRO_MAT.NOTA_SAIDA N"),
                               QStringLiteral(" WHERE N.SEQUENCIAL_NOTA_SAIDA =:seq_nota_saida")});
    contrato->ParamByName(QStringLiteral("seq_nota_saida")).SetAsFloat(sequencialNota);
    contrato->Open();
    return contrato->IsEmpty() ? QString() : Texto(*contrato, "NUMERO_CONTRATO");
}

QVariant ObservacaoPedido(double sequencialPedido, const QString& tag)
{
    auto pedido = NovaQuery({" select /*" + tag + "*/ REPLACE(observacao_nota,CHR(13),'') observacao from tavro_ven.pedido ",
                             QStringLiteral("  where sequencial_pedido = :sequencial ")});
    pedido->ParamByName(QStringLiteral("sequencial")).SetAsFloat(sequencialPedido);
    pedido->Open();
    // An order that is gone gives an invalid QVariant, while an existing order without an
    // observation gives a text, so the caller can tell the two apart.
    if (pedido->IsEmpty())
        return {};
    return Texto(*pedido, "OBSERVACAO");
}

QString CotacaoPedido(double sequencialPedido, const QString& tag)
{
    auto cambio = NovaQuery(
        {"           SELECT /*" + tag + "*/ ",
         QStringLiteral("                  CONCAT('COTACAO ', m.descricao, ' R$') desc_cotacao, "),
         QStringLiteral("                  C.valor_taxa_cambio valor_cotacao "),
         QStringLiteral("             FROM tavro_ven.container_produto CP, "),
         QStringLiteral("                  tavro_ven.invoice I, "), QStringLiteral("                  tavro_ven.container C, "),
         QStringLiteral("                  tavro_ven.ordem_venda O, "), QStringLiteral("                  tavro_fin.indice m "),
         QStringLiteral("            WHERE CP.id_container = C.id_container "),
         QStringLiteral("              AND I.id_invoice = C.id_invoice "),
         QStringLiteral("              AND i.id_ordem_venda = O.id_ordem_venda "),
         QStringLiteral("              AND o.codigo_moeda = m.codigo_indice "),
         QStringLiteral("              AND C.sequencial_pedido = :sequencial_pedido ")});
    cambio->ParamByName(QStringLiteral("sequencial_pedido")).SetAsFloat(sequencialPedido);
    cambio->Open();
    if (cambio->IsEmpty())
        return {};
    // Only the first row is used, even when the order has several containers. The rate follows
    // "R$" directly, with no space between them.
    return Texto(*cambio, "DESC_COTACAO") + Mascara("###,###,##0.000", Valor(*cambio, "VALOR_COTACAO"));
}

QString LinhaNcm(const QStringList& ncm)
{
    QStringList codigos;
    for (const QString& par : ncm)
        codigos << par.section(QLatin1Char('-'), -1);
    return QStringLiteral("NCM: ") + codigos.join(QStringLiteral(" / "));
}

void ImprimeItensFixos(NotaContexto& c, const ItensFixos& mapa, int linha)
{
    TF_Nota_Faturada& tela = c.tela;
    TRDprint& rd = c.rd;
    const double sequencial = Valor(c.nota, "SEQUENCIAL_NOTA_SAIDA");
    const bool suframa = SuframaValido(c.nota);
    AbreItens(tela, tela.Q_Item_Nota_Frig, sequencial);
    TQuery& itens = *tela.Q_Item_Nota;
    c.linha = linha;
    for (itens.First(); !itens.Eof(); itens.Next()) {
        ++c.linha;
        ++c.linhasCorpo;
        // Keeps the line the row began on, so the SUFRAMA discount is printed there even if
        // ImprimeObservacao moves c.linha on.
        const int l = c.linha;
        if (!itens.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->IsNull()) {
            ImprimeCampos(rd, itens, mapa.produto, l);
            if (Valor(itens, "QUANTIDADE") != 0)
                ImprimeCampos(rd, itens, {&mapa.quantidade, 1}, l);
            if (!suframa)
                ImprimeCampos(rd, itens, {&mapa.aliquota, 1}, l);
            continue;
        }
        const QString texto = Texto(itens, "OBSERVACAO_CORPO");
        if (texto.isEmpty()) {
            // A description of "." prints nothing, yet the row has already taken its line and so
            // works as a blank one.
            if (Texto(itens, "DESCRICAO") != QLatin1String("."))
                ImprimeCampos(rd, itens, {&mapa.descricao, 1}, l);
            if (Valor(itens, "TOTAL_ITEM") > 0)
                ImprimeCampos(rd, itens, {&mapa.total, 1}, l);
            continue;
        }
        c.ImprimeObservacao(texto, mapa.colunaTexto);
        if (Valor(itens, "DESCONTO_SUFRAMA") != 0)
            ImprimeCampos(rd, itens, {&mapa.desconto, 1}, l);
    }

    // Steps past the last line used by the body, including a text's further lines, so that the
    // first observation does not overprint it.
    ++c.linha;
    AbreObservacoes(tela, sequencial);
    for (tela.Q_Observacao->First(); !tela.Q_Observacao->Eof(); tela.Q_Observacao->Next())
        c.ImprimeDescricaoLonga(Texto(*tela.Q_Observacao, "OBSERVACAO"), 133, mapa.colunaTexto);
}

}  // namespace tavro::printing::outbound
