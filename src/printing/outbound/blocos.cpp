#include "printing/outbound/blocos.h"

#include "frame/rotinas.h"
#include "platform/db/query.h"
#include "platform/report/rdprint.h"
#include "printing/common/registro.h"

namespace tavro::printing::outbound {

void PautaFiscal(NotaContexto& c, const Pauta& p, const QString& tag)
{
    auto config = NovaQuery({" SELECT /*" + tag + "*/ C.tabela_pauta  ",
                             QStringLiteral("  FROM tavro.config_tavro C")});
    config->Open();
    const QVariant tabela = config->IsEmpty() ? QVariant() : config->FieldByName(QStringLiteral("TABELA_PAUTA"))->Value();
    config.reset();
    int linha = p.inicio;
    int quantidade = 0;
    bool titulo = false;
    int colunaProduto = p.produto;
    int colunaPreco = p.preco;
    TQuery& itens = *c.tela.Q_Item_Nota;
    TQuery& pauta = *c.tela.Q_VerificaPauta;
    for (itens.First(); !itens.Eof(); itens.Next()) {
        pauta.Close();
        TParam& produto = pauta.ParamByName(QStringLiteral("Sequencial_Produto"));
        produto.SetDataType(ftFloat);
        produto.SetValue(itens.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->Value());
        TParam& tabelaPreco = pauta.ParamByName(QStringLiteral("Sequencial_Tabela_Preco"));
        tabelaPreco.SetDataType(ftFloat);
        tabelaPreco.SetValue(tabela);
        pauta.Open();
        if (pauta.IsEmpty() || Valor(pauta, "PRECO") <= Valor(itens, "VALOR_UNITARIO"))
            continue;
        ++quantidade;
        if (linha >= p.ultima || quantidade > 12)
            continue;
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
        if (linha + 1 > p.ultima) {
            linha = p.volta;
            colunaProduto += p.passo;
            colunaPreco += p.passo;
        }
    }
    pauta.Close();
}

void ResumoFiscal(NotaContexto& c, int linha, const int (&col)[5], int largura, const QString& cabecalho, Pos posCabecalho)
{
    TF_Nota_Faturada& tela = c.tela;
    if (tela.Q_Parametros->IsEmpty() || Valor(*tela.Q_Parametros, "PERCENTUAL_BASE") != 0)
        return;
    TQuery& resumo = *tela.Q_Resumo;
    resumo.Close();
    resumo.ParamByName(QStringLiteral("Sequencial_nota_saida")).SetAsFloat(Valor(c.nota, "SEQUENCIAL_NOTA_SAIDA"));
    resumo.Open();
    if (!cabecalho.isEmpty() && !resumo.IsEmpty())
        ImprimeEm(c.rd, posCabecalho, cabecalho);
    for (resumo.First(); !resumo.Eof(); resumo.Next()) {
        ++linha;
        c.rd.Imp(linha, col[0], AlinhaDireita(Texto(resumo, "CODIGO_NATUREZA_OPERACAO"), 7));
        c.rd.Imp(linha, col[1], AlinhaDireita(Mascara("#,###,##0.00", Valor(resumo, "BASE_CALCULO")), 12));
        c.rd.Imp(linha, col[2], AlinhaEsquerda(Texto(resumo, "OBSERVACAO"), largura));
        c.rd.Imp(linha, col[3], AlinhaDireita(Mascara("#,###,##0.00", Valor(resumo, "IMPOSTO_DEBITADO")), 12));
        c.rd.Imp(linha, col[4], Mascara("##0.00", Valor(resumo, "ALIQUOTA")));
    }
    resumo.Close();
}

void GradeNcm(TRDprint& rd, const QStringList& ncm, const int (&linhas)[2], const int (&colunas)[4])
{
    for (qsizetype i = 0; i < ncm.size() && i < 8; ++i)
        rd.Imp(linhas[i / 4], colunas[i % 4], ncm[i]);
}

}  // namespace tavro::printing::outbound
