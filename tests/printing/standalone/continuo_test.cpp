// orvelo's continuous standalone form: the carry-over pages (carry line, stars, header again,
// follow-up line, the running total of the items placed), the first page's words and bills, the
// last page's totals, tax lines and classifications, and what the run records.

#include "fixture.h"

#include "platform/core/exceptions.h"
#include "platform/format/format_float.h"
#include "platform/report/rdprint.h"
#include "printing/standalone/layouts.h"

namespace standalone_test {
namespace {

class Continuo : public StandaloneFixture {
protected:
    void imprime(bool preview = false)
    {
        expectSetup(true, preview);
        impressao_nota_avulsa_orvelo_continuo(tela.get(), tela->RDprint);
    }
    const tavro::report::ReportDocument& documento() { return output.reports.at(0).document; }
    // The running total of the first n items of NotaDe, as the carry lines print it.
    static QString total(int n) { return FormatFloat(QStringLiteral("##,###,##0.00"), 5.0 * n * (n + 1)); }
    // A note of company 2 numbered 700 + sequencial.
    void notaDe(double sequencial, int itens)
    {
        Nota n = NotaDe(sequencial, itens);
        n.empresa = 2;
        n.numero = 700 + sequencial;
        nota(n);
    }
};

// 25 items fill page 1 (lines 28 to 52); the 26th carries over to page 2 (line 29, below the
// follow-up line on 28); 50 items carry over again at item 50, which prints on line 29 of page 3.
TEST_F(Continuo, LongBodiesCarryOverPages)
{
    empresa(2, 100);
    struct Caso {
        int itens;
        int paginas;
    };
    for (const Caso& caso : {Caso{25, 1}, Caso{26, 2}, Caso{50, 3}}) {
        SCOPED_TRACE(caso.itens);
        const double sequencial = caso.itens;
        notaDe(sequencial, caso.itens);
        seleciona({sequencial});
        output.reports.clear();
        imprime();
        ASSERT_EQ(output.reports.size(), 1u);
        const auto& d = documento();
        EXPECT_EQ(d.geometry.lines, 88);
        EXPECT_EQ(d.geometry.columns, 165);
        ASSERT_EQ(d.pages.size(), caso.paginas);
        EXPECT_EQ(cells(d, 0, 28, 14, 6), "ITEM 1");
        EXPECT_EQ(cells(d, 0, 52, 14, 7), "ITEM 25");
        const int ultima = caso.paginas - 1;
        EXPECT_EQ(cells(d, ultima, 57, 19, 14).trimmed(),
                  FormatFloat(QStringLiteral("###,###,##0.00"), 5.0 * caso.itens * (caso.itens + 1)));
        if (caso.paginas == 1) {
            EXPECT_TRUE(line(d, 0, 53).trimmed().isEmpty());
            continue;
        }
        // Page 1 carries the first 25 items and its boxes are starred.
        EXPECT_EQ(cells(d, 0, 53, 10, 41), "A TRANSPORTAR....           " + total(25));
        EXPECT_EQ(cells(d, 0, 57, 19, 8), "********");
        EXPECT_EQ(cells(d, 0, 63, 99, 1), "*");
        EXPECT_EQ(cells(d, 0, 65, 126, 2), "**");
        EXPECT_EQ(cells(d, 0, 67, 151, 8), "********");
        EXPECT_TRUE(line(d, 0, 71).trimmed().isEmpty());  // no producer line on a page that goes on
        // Page 2 repeats the header and opens with the same total.
        EXPECT_EQ(cells(d, 1, 4, 149, 6), FormatFloat(QStringLiteral("000000"), 700 + sequencial));
        EXPECT_EQ(cells(d, 1, 85, 149, 6), FormatFloat(QStringLiteral("000000"), 700 + sequencial));
        EXPECT_EQ(cells(d, 1, 13, 3, 20), "77 - CLIENTE UM LTDA");
        EXPECT_EQ(cells(d, 1, 28, 10, 41), "DE TRANSPORTE....           " + total(25));
        EXPECT_EQ(cells(d, 1, 29, 14, 7), "ITEM 26");
        EXPECT_TRUE(line(d, 1, 20).trimmed().isEmpty());  // words and bills on the first page only
        if (caso.paginas == 3) {
            EXPECT_EQ(cells(d, 1, 52, 14, 7), "ITEM 49");
            EXPECT_EQ(cells(d, 1, 53, 10, 41), "A TRANSPORTAR....           " + total(49));
            EXPECT_EQ(cells(d, 2, 28, 10, 41), "DE TRANSPORTE....           " + total(49));
            EXPECT_EQ(cells(d, 2, 29, 14, 7), "ITEM 50");
        }
    }
}

// A break on a further description piece: the item whose line printed is in the carried total.
TEST_F(Continuo, ABreakInsideADescriptionCarriesItsItem)
{
    empresa(2, 100);
    Nota n = NotaDe(10, 25);
    n.empresa = 2;
    n.numero = 710;
    n.itens[24].descricao = QString(45, 'P') + "SEGUNDA PARTE";
    nota(n);
    seleciona({10});
    imprime();
    const auto& d = documento();
    ASSERT_EQ(d.pages.size(), 2);
    EXPECT_EQ(cells(d, 0, 52, 14, 45), QString(45, 'P'));
    EXPECT_EQ(cells(d, 0, 53, 10, 41), "A TRANSPORTAR....           " + total(25));
    EXPECT_EQ(cells(d, 1, 28, 10, 41), "DE TRANSPORTE....           " + total(25));
    EXPECT_EQ(cells(d, 1, 29, 14, 13), "SEGUNDA PARTE");
}

// The body's order: items, their 45-character pieces, the note's observations at column 7 with
// no blank line between, the ICMS group's texts in pieces of 145 at column 14, the CIF sentence.
TEST_F(Continuo, TheBodyLines)
{
    empresa(2, 100);
    Nota n(10);
    n.empresa = 2;
    n.numero = 710;
    n.itens = {{QString(45, 'A') + QString(45, 'B') + QString(10, 'C'), 30}};
    n.observacoesCorpo = QString(150, 'O') + "FIM";
    n.tipoFrete = "C";
    n.frete = 150.5;
    nota(n);
    exec(
        "INSERT INTO tavro_mat.estado (uf, codigo_regiao_uf) VALUES ('SC', 1) ON CONFLICT (uf) DO UPDATE SET codigo_regiao_uf = 1");
    exec("INSERT INTO tavro_ven.grupo_icms (sequencial_grupo_icms) VALUES (1)");
    exec(
        "INSERT INTO tavro_ven.item_grupo_icms (sequencial_grupo_icms, sequencial_categoria_pedido, destino, "
        "codigo_situacao_tributaria, observacao) VALUES (1, 11, 1, '000', '" +
        QString(145, 'G') + "FIM DO GRUPO')");
    exec(
        "INSERT INTO tavro_ven.produto (sequencial_produto, codigo_produto, descricao, sequencial_grupo_icms) "
        "VALUES (101, 101, 'PRODUTO', 1)");
    seleciona({10});
    imprime();
    const auto& d = documento();
    ASSERT_EQ(d.pages.size(), 1);
    EXPECT_EQ(cells(d, 0, 28, 2, 8), "     101");
    EXPECT_EQ(cells(d, 0, 28, 14, 45), QString(45, 'A'));
    EXPECT_EQ(cells(d, 0, 28, 61, 8), "     002");
    EXPECT_EQ(cells(d, 0, 28, 100, 10), "     10,00");
    EXPECT_EQ(cells(d, 0, 28, 120, 10), "    5,0000");
    EXPECT_EQ(cells(d, 0, 28, 140, 10), "     30,00");
    EXPECT_EQ(cells(d, 0, 28, 153, 4), "12,0");
    EXPECT_EQ(cells(d, 0, 29, 14, 45), QString(45, 'B'));
    EXPECT_EQ(cells(d, 0, 30, 14, 10), QString(10, 'C'));
    EXPECT_EQ(cells(d, 0, 31, 7, 150), QString(150, 'O'));
    EXPECT_EQ(cells(d, 0, 32, 7, 3), "FIM");
    EXPECT_EQ(cells(d, 0, 33, 14, 145), QString(145, 'G'));
    EXPECT_EQ(cells(d, 0, 34, 14, 12), "FIM DO GRUPO");
    EXPECT_EQ(line(d, 0, 35).mid(10).trimmed(),
              "VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ 150,50");
    EXPECT_EQ(cells(d, 0, 59, 19, 4), "0,00");  // CIF: no freight in the box
}

// First page: the words from line 20, four of six bills on lines 21 to 24. Last page: totals,
// carrier, producer, the additional observations beside the tax lines from line 72, nine
// classifications four to a line from line 76, the stub. The note is recorded after the output.
TEST_F(Continuo, FirstAndLastPageAndTheRecording)
{
    empresa(2, 100);
    Nota n(10);
    n.empresa = 2;
    n.numero = 777;
    n.itens = {{QStringLiteral("ITEM"), 1234.56}};
    n.titulos = {"T1-1", "T1-2", "T1-3", "T1-4", "T1-5", "T1-6"};
    n.observacoesAdicionais = QString(70, 'A') + QString(30, 'B');
    n.tipoFrete = "F";
    n.frete = 25;
    nota(n);
    for (int i = 1; i <= 3; ++i)
        exec(
            QString("INSERT INTO tavro_fis.tributacao_saida (sequencial_nota_saida, codigo_tipo_imposto, codigo_tipo_tributacao, "
                    "codigo_natureza_operacao, base_calculo, aliquota, imposto_debitado, observacoes) "
                    "VALUES (10, 1, 1, '510%1', 1000, 12, 120, 'ICMS %1')")
                .arg(i));
    exec(
        "INSERT INTO tavro_mat.item_nota_servico (id_item_nota_servico, sequencial_nota_saida, item, codigo_produto, descricao, "
        "codigo_unidade_medida, quantidade, peso, valor_unitario, valor_total, icms, codigo_situacao_tributaria, tipo) "
        "SELECT 20000 + i, 10, 1 + i, 200 + i, '', 'KG', 1, 1, 0, 0, 12, '000', 'P' FROM generate_series(1, 9) i");
    exec(
        "INSERT INTO tavro_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_classificacao, codigo_ncm) "
        "SELECT i, 'C' || i, '0201000' || i FROM generate_series(1, 9) i");
    exec(
        "INSERT INTO tavro_ven.produto (sequencial_produto, codigo_produto, descricao, id_classificacao_fiscal) "
        "SELECT 200 + i, 200 + i, 'P', i FROM generate_series(1, 9) i");
    exec("UPDATE tavro_mat.item_nota_servico SET codigo_produto = 201 WHERE id_item_nota_servico = 10001");
    seleciona({10});
    imprime();
    const auto& d = documento();
    ASSERT_EQ(d.pages.size(), 1);
    EXPECT_EQ(cells(d, 0, 3, 103, 2), "XX");
    EXPECT_EQ(cells(d, 0, 4, 149, 6), "000777");
    EXPECT_EQ(cells(d, 0, 10, 3, 40), "VENDA DE PRODUCAO DO ESTABELECIMENTO    ");
    EXPECT_EQ(cells(d, 0, 10, 55, 5), "5.101");
    EXPECT_EQ(cells(d, 0, 13, 104, 18), "12.345.678/0001-95");
    EXPECT_EQ(cells(d, 0, 13, 150, 10), "15/12/2026");
    EXPECT_EQ(cells(d, 0, 15, 3, 8), "RUA A 10");
    EXPECT_EQ(cells(d, 0, 15, 150, 10), "16/12/2026");
    EXPECT_EQ(cells(d, 0, 17, 103, 9), "123456789");
    EXPECT_TRUE(line(d, 0, 19).trimmed().isEmpty());
    EXPECT_EQ(cells(d, 0, 20, 17, 80).trimmed(), "MIL DUZENTOS E CINQUENTA E NOVE REAIS E CINQUENTA E SEIS CENTAVOS");
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(cells(d, 0, 21 + i, 107, 5), QString("777-%1").arg(i + 1));  // as stored
        EXPECT_EQ(cells(d, 0, 21 + i, 149, 10), "    100,00");
    }
    EXPECT_FALSE(line(d, 0, 25).contains("777-"));
    EXPECT_EQ(cells(d, 0, 57, 145, 8), "1.234,56");
    EXPECT_EQ(cells(d, 0, 59, 19, 5), "25,00");
    EXPECT_EQ(cells(d, 0, 59, 50, 4), "0,00");
    EXPECT_EQ(cells(d, 0, 63, 3, 15), "TRANSPORTES SUL");
    EXPECT_EQ(cells(d, 0, 63, 99, 1), "2");
    EXPECT_EQ(cells(d, 0, 63, 107, 7), "ABC1234");
    EXPECT_EQ(cells(d, 0, 67, 11, 1), "3");
    EXPECT_EQ(cells(d, 0, 67, 125, 10), "    120,00");
    EXPECT_EQ(cells(d, 0, 71, 3, 55), "MERCADORIA PRODUZIDA POR FRIGORIFICO ORVELAN S/A SIF 22");
    EXPECT_EQ(cells(d, 0, 72, 3, 70), QString(70, 'A'));
    EXPECT_EQ(cells(d, 0, 73, 3, 30), QString(30, 'B'));
    for (int i = 0; i < 3; ++i) {
        // The code's last digit stands in the base's first, blank, cell.
        EXPECT_EQ(cells(d, 0, 72 + i, 87, 18), QString("   510%1   1.000,00").arg(i + 1));
        EXPECT_EQ(cells(d, 0, 72 + i, 110, 6), QString("ICMS %1").arg(i + 1));
        EXPECT_EQ(cells(d, 0, 72 + i, 143, 5), "12,00");
    }
    EXPECT_EQ(cells(d, 0, 76, 88, 11), "C1-02010001");
    EXPECT_EQ(cells(d, 0, 76, 136, 11), "C4-02010004");
    EXPECT_EQ(cells(d, 0, 77, 88, 11), "C5-02010005");
    EXPECT_EQ(cells(d, 0, 78, 88, 11), "C9-02010009");
    EXPECT_TRUE(cells(d, 0, 78, 104, 11).trimmed().isEmpty());
    EXPECT_EQ(cells(d, 0, 85, 40, 29), "Cliente: 77 - CLIENTE UM LTDA");
    EXPECT_EQ(cells(d, 0, 85, 108, 21), "Valor Total: 1.259,56");
    EXPECT_EQ(cells(d, 0, 85, 149, 6), "000777");
    EXPECT_EQ(situacao(10), "I");
    EXPECT_EQ(titulos(10), "777-1,777-2,777-3,777-4,777-5,777-6");
    EXPECT_EQ(int(sequencia(2)), 777);
}

// A total of 0 prints no words; the bills keep their lines. A note whose own number is below the
// company's last one leaves the last number where it is.
TEST_F(Continuo, NoWordsForZeroAndAnOlderNumber)
{
    empresa(2, 900);
    Nota n(10);
    n.empresa = 2;
    n.numero = 800;
    n.itens = {{QStringLiteral("BRINDE"), 0}};
    n.titulos = {"800-1"};
    nota(n);
    seleciona({10});
    imprime();
    const auto& d = documento();
    EXPECT_TRUE(line(d, 0, 20).trimmed().isEmpty());
    EXPECT_EQ(cells(d, 0, 21, 107, 5), "800-1");
    EXPECT_EQ(situacao(10), "I");
    EXPECT_EQ(int(sequencia(2)), 900);
}

// A cancelled set-up, a preview and a reprint write nothing; a selection of no note prints nothing.
TEST_F(Continuo, WhatWritesNothing)
{
    empresa(2, 900);
    Nota n = NotaDe(10, 1);
    n.empresa = 2;
    n.numero = 800;
    n.titulos = {"800-1"};
    nota(n);
    seleciona({10});
    expectSetup(false);
    EXPECT_THROW(impressao_nota_avulsa_orvelo_continuo(tela.get(), tela->RDprint), EAbort);
    EXPECT_TRUE(output.reports.empty());
    EXPECT_EQ(situacao(10), "G");

    imprime(true);
    ASSERT_EQ(output.reports.size(), 1u);
    EXPECT_TRUE(output.reports[0].previewed);
    EXPECT_EQ(situacao(10), "G");

    exec("UPDATE tavro_mat.nota_saida SET situacao = 'I' WHERE sequencial_nota_saida = 10");
    exec("UPDATE tavro_fin.titulo_receber SET numero_titulo = 'X-1'");
    imprime();
    ASSERT_EQ(output.reports.size(), 2u);
    EXPECT_EQ(cells(output.reports[1].document, 0, 4, 149, 6), "000800");
    EXPECT_EQ(titulos(10), "X-1");
    EXPECT_EQ(int(sequencia(2)), 900);

    seleciona({999});
    imprime();
    EXPECT_EQ(output.reports.size(), 2u);
}

}  // namespace
}  // namespace standalone_test
