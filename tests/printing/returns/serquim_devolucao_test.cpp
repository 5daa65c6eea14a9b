// Serquim's return form: sheets of 11 rows with the carried and brought-forward totals and the
// sheet count, the order items' descriptions, the discount and Suframa lines, the foreign client,
// the carrier's document, the reference notes and the ICMS texts.

#include "returns_fixture.h"

#include "printing/returns/layouts.h"

namespace returns_test {
namespace {

// The form's items are joined to the orders of their notes, so a test writes the return with
// devolucao(), then calls pedidos(), and only then selects and prints. devolucaoCom() does the
// first two steps together.
class Serquim : public ReturnsFixture {
protected:
    Serquim()
    {
        exec("INSERT INTO tavro_ven.categoria_pedido (codigo_categoria, valida_suframa, sequencial_categoria_pedido) VALUES (1, 1, 1) "
             "ON CONFLICT (codigo_categoria) DO UPDATE SET valida_suframa = 1, sequencial_categoria_pedido = 1");
        // The rows print 5202, the reverse of the nature given here to the ICMS group, and not
        // 1202 itself. Both updates change rows that the base constructor has already inserted.
        exec("UPDATE tavro_ven.item_grupo_icms SET codigo_natureza_operacao = '1202'");
        exec("UPDATE tavro_mat.natureza_operacao SET codigo_natureza_reversa = 5202");
    }
    // The orders of the notes and their items, as the form's item query joins them.
    void pedidos()
    {
        // Works on all notes in the database, each order taking its note's key, so it can run
        // again for every case. Existing orders are kept by the conflict clause, while the order
        // items are deleted and rebuilt, since a second insert would repeat them. A
        // descricao_faturamento set on an order item is lost with that, so it has to be set after
        // this call.
        exec("INSERT INTO tavro_ven.pedido (sequencial_pedido, codigo_empresa, sequencial_categoria_pedido) "
             "SELECT sequencial_nota_saida, codigo_empresa, 1 FROM tavro_mat.nota_saida ON CONFLICT DO NOTHING");
        exec("UPDATE tavro_mat.nota_saida SET sequencial_pedido = sequencial_nota_saida");
        exec("DELETE FROM tavro_ven.item_pedido");
        exec("INSERT INTO tavro_ven.item_pedido (sequencial_pedido, sequencial_produto) "
             "SELECT sequencial_nota_saida, sequencial_produto FROM tavro_ven.item_saida_produto");
    }
    // Each KG row is worth 10 x 5 = 50, which gives the 550,00 carried after 11 rows. The orders
    // come last because they are copied from the rows devolucao() writes.
    void devolucaoCom(double id, int itens)
    {
        Devolucao d(id);
        d.notas = {{}};
        for (int i = 1; i <= itens; ++i)
            d.notas[0].push_back(Item{double(i), QString("PRODUTO %1").arg(i, 2, 10, QChar(u'0'))});
        devolucao(d);
        pedidos();
    }
    void imprime(bool confirma = true)
    {
        expectSetup(confirma);  // the host's print dialog
        // The second set-up comes up only after the first is confirmed, so a refusal queues a
        // single answer.
        if (confirma)
            expectSetup(true);  // the component's set-up
        impressao_nota_devolucao_serquim(devolucoes.get(), devolucoes->RDprint1);
    }
    // Index 0 is the current print only because the loops clear output.reports before each one.
    const tavro::report::ReportDocument& doc() { return output.reports.at(0).document; }
};

TEST_F(Serquim, RowsRunInSheetsOfEleven)
{
    struct Case {
        int itens;
        QStringList rotulos;  // line 65 of each sheet
        int levadaSegunda;    // line of the carried-forward line on sheet 2 (0: none)
    };
    const Case cases[] = {
        {11, {""}, 0},
        {12, {"Folha 01 / 02 - Continua...", "Folha 02 / 02"}, 0},
        {22, {"Folha 01 / 02 - Continua...", "Folha 02 / 02"}, 0},
        {23, {"Folha 01 / 03 - Continua...", "Folha 02 / 03 - Continua...", "Folha 03 / 03"}, 37},
    };
    double id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.itens);
        // The earlier cases' returns stay in the database, so each case needs an id of its own.
        ++id;
        devolucaoCom(id, c.itens);
        selecionaDevolucoes({id});
        output.reports.clear();
        imprime();
        ASSERT_EQ(output.reports.size(), 1u);
        ASSERT_EQ(doc().pages.size(), c.rotulos.size());
        // The quantity of 2 follows the name as three digits, because the quantity column holds
        // the weight of a KG item.
        EXPECT_EQ(cells(doc(), 0, 25, 8, 16), "PRODUTO 01 - 002");
        EXPECT_EQ(cells(doc(), 0, 35, 8, 10), QString("PRODUTO %1").arg(std::min(c.itens, 11), 2, 10, QChar(u'0')));
        EXPECT_EQ(cells(doc(), 0, 25, 2, 5), "    1");
        EXPECT_EQ(cells(doc(), 0, 25, 31, 5), " 5202");
        EXPECT_EQ(cells(doc(), 0, 25, 44, 2), "KG") << "the weight's blanks leave the unit's cells";
        EXPECT_EQ(cells(doc(), 0, 25, 46, 11), "     10,000");
        EXPECT_EQ(cells(doc(), 0, 25, 65, 10), "     50,00");
        EXPECT_EQ(cells(doc(), 0, 25, 76, 2), "12");
        for (int p = 0; p < c.rotulos.size(); ++p) {
            EXPECT_EQ(cells(doc(), p, 65, 13, 30).trimmed(), c.rotulos[p]) << "sheet " << p;
            // The entry note's number, 500 by default, is padded to six digits and repeated with
            // the client on every sheet.
            EXPECT_EQ(cells(doc(), p, 69, 71, 6), QString("000%1").arg(500)) << "sheet " << p;
            EXPECT_EQ(cells(doc(), p, 69, 24, 28), "101 - CLIENTE UM LTDA       ") << "sheet " << p;
            EXPECT_EQ(cells(doc(), p, 6, 61, 2), "XX");
        }
        if (c.itens > 11) {
            EXPECT_EQ(cells(doc(), 0, 36, 8, 56), "A TRANSPORTAR...........................................");
            EXPECT_EQ(cells(doc(), 0, 36, 66, 9), "   550,00");
            EXPECT_EQ(cells(doc(), 0, 47, 2, 10), "**********");
            EXPECT_EQ(cells(doc(), 1, 25, 8, 56), "DE TRANSPORTE...........................................");
            EXPECT_EQ(cells(doc(), 1, 25, 65, 10), "    550,00");
            EXPECT_EQ(cells(doc(), 1, 26, 8, 10), "PRODUTO 12");
        }
        // Only the case of 23 rows goes on past sheet 2, where the carried total counts both
        // sheets: 22 x 50 = 1.100,00.
        if (c.levadaSegunda) {
            EXPECT_EQ(cells(doc(), 1, c.levadaSegunda, 8, 7), "EMISSAO") << "the authorization text over the carried line";
            EXPECT_EQ(cells(doc(), 1, c.levadaSegunda, 66, 9), " 1.100,00");
        }
        EXPECT_EQ(situacaoDevolucao(id), "I");
    }
}

TEST_F(Serquim, ClientsSuframaAndCarrier)
{
    struct Case {
        const char* tipoPessoa;
        const char* suframa;     // nullptr: none
        const char* validade;    // of the Suframa code
        bool comTransportadora;
        const char* documento;   // at 14,53
        const char* inscricao;   // at 18,53
        bool pesoBruto;
        bool aliquota;           // the ICMS rate at column 76
        bool linhaSuframa;
        const char* transportadora;  // the carrier's document at 52,65
    };
    // Type E prints a document of zeros and ISENTO whatever the client's cgc, and adds the gross
    // weight. The two Suframa dates lie on either side of the 2026 dates devolucao() gives the
    // notes: the later one prints the Suframa line, the earlier one does not, yet both leave the
    // rate column empty. The last case also has no carrier, so its document is blank.
    const Case cases[] = {
        {"J", nullptr, nullptr, true, "12.345.678/0001-95", "", false, true, false, "11.222.333/0001-44"},
        {"E", nullptr, nullptr, true, "00.000.000/0000-00", "ISENTO", true, true, false, "11.222.333/0001-44"},
        {"J", "123456789", "2027-01-01", true, "12.345.678/0001-95", "", false, false, true, "11.222.333/0001-44"},
        {"J", "123456789", "2026-01-01", false, "12.345.678/0001-95", "", false, false, false, ""},
    };
    double id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(id + 1);
        ++id;
        Devolucao d(id);
        d.comTransportadora = c.comTransportadora;
        devolucao(d);
        pedidos();
        exec("UPDATE tavro_ven.transportadora SET cgc = '11222333000144'");
        // The stored cgc and the missing inscription are the same in all cases, so what changes at
        // 14,53 and 18,53 comes from tipo_pessoa alone.
        exec(QString("UPDATE tavro_fin.cliente SET tipo_pessoa = '%1', cgc = '12345678000195', inscricao_estadual = NULL, "
                     "suframa = %2, data_validade_suframa = %3 WHERE codigo_cliente = 1")
                 .arg(c.tipoPessoa)
                 .arg(c.suframa ? QString("'%1'").arg(c.suframa) : QString("NULL"))
                 .arg(c.validade ? QString("DATE '%1'").arg(c.validade) : QString("NULL")));
        selecionaDevolucoes({id});
        output.reports.clear();
        imprime();
        ASSERT_EQ(output.reports.size(), 1u);
        EXPECT_EQ(cells(doc(), 0, 14, 53, 18).trimmed(), c.documento);
        EXPECT_EQ(cells(doc(), 0, 18, 53, 10).trimmed(), c.inscricao);
        EXPECT_EQ(cells(doc(), 0, 56, 56, 10).trimmed(), c.pesoBruto ? "120,00" : "");
        EXPECT_EQ(cells(doc(), 0, 56, 70, 10).trimmed(), "100,00");
        EXPECT_EQ(cells(doc(), 0, 25, 76, 2).trimmed(), c.aliquota ? "12" : "");
        EXPECT_EQ(cells(doc(), 0, 27, 8, 23).trimmed(), c.linhaSuframa ? "Cod. Suframa: 123456789" : "");
        EXPECT_EQ(cells(doc(), 0, 52, 65, 18).trimmed(), c.transportadora);
    }
}

TEST_F(Serquim, DiscountsReferenceNotesAndTheIcmsTexts)
{
    struct Case {
        double base;           // the ICMS base against the products' total of 100
        int observacoes;       // lines of the ICMS text printed
    };
    // Two notes with one item of 50 each make the total of 100. The ICMS text is expected when the
    // base is below that total, as 80 is, and not when the two are equal.
    const Case cases[] = {
        {100, 0},
        {80, 3},
    };
    double id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        ++id;
        Devolucao d(id);
        d.notas = {{{11, "PICANHA"}}, {{12, "ALCATRA"}}, {}, {}};
        // Stored on the first note, where 7 % of its 50 is 3,50.
        d.descontos = {{"SF", 7, 3.5}};
        devolucao(d);
        pedidos();
        // devolucao() stored a base equal to the total, so the case's own base is written over it
        // before the return is opened.
        exec(QString("UPDATE tavro_mat.nota_entrada SET base_icms = %1 WHERE sequencial_nota_entrada = %2").arg(c.base).arg(id));
        exec(QString("UPDATE tavro_ven.item_grupo_icms SET observacao = '%1'").arg(texto(220, u'T')));
        // The key of the first note's first item is (id * 10 + 1) * 100 + 1, so 1101 for id 1. The
        // order's text takes the place of the product's in that row; ALCATRA's order item gets
        // none and the product's description is printed.
        exec("UPDATE tavro_ven.item_pedido SET descricao_faturamento = 'PICANHA DO PEDIDO' WHERE sequencial_produto = " +
             QString::number(id * 1000 + 101));
        selecionaDevolucoes({id});
        output.reports.clear();
        imprime();
        ASSERT_EQ(output.reports.size(), 1u);
        EXPECT_EQ(cells(doc(), 0, 25, 8, 17), "PICANHA DO PEDIDO");
        EXPECT_EQ(cells(doc(), 0, 26, 8, 10), "ALCATRA - ");
        // The discount takes the line right after the two item rows.
        EXPECT_EQ(cells(doc(), 0, 27, 8, 47), "DESCONTO DE 7.00% (Art. 84 do anexo I do RICMS)");
        EXPECT_EQ(cells(doc(), 0, 27, 65, 10), "      3,50");
        EXPECT_EQ(cells(doc(), 0, 59, 2, 30), "ENTRADA DEVOLUCAO REFERENTE A:");
        EXPECT_EQ(cells(doc(), 0, 62, 2, 17), "NOTA FISCAL Nro. ");
        EXPECT_EQ(cells(doc(), 0, 63, 2, 17).trimmed(), "") << "three notes at most";
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(cells(doc(), 0, 64 + i, 2, 70) == texto(70, u'T'), i < c.observacoes) << "line " << 64 + i;
    }
}

// Altobor's wide form: serquim's sheets with 15 rows, always in the preview.
class Altobor : public Serquim {
protected:
    // Prints from the preview when `imprimir`; returns the document of the last report.
    const tavro::report::ReportDocument& imprimeAltobor(bool imprimir = true)
    {
        // The returned reference points into output.reports, so a document from an earlier call is
        // gone after this.
        output.reports.clear();
        // Answers for the user at the preview: true prints from it and adds a second report, false
        // closes it and leaves the preview as the only one. The last report is therefore the
        // printed copy or the preview itself.
        output.onPreview = [imprimir] { return imprimir; };
        expectSetup(true, true);  // the set-up offers the preview the form opens with
        impressao_nota_devolucao_altobor(devolucoes.get(), devolucoes->RDprint1);
        EXPECT_EQ(output.reports.size(), imprimir ? 2u : 1u);
        EXPECT_TRUE(output.reports.front().previewed);
        return output.reports.back().document;
    }
};

TEST_F(Altobor, RowsRunInSheetsOfFifteen)
{
    struct Case {
        int itens;
        QStringList rotulos;  // line 89 of each sheet
    };
    const Case cases[] = {
        {15, {""}},
        {16, {"01 / 02", "02 / 02"}},
        {30, {"01 / 02", "02 / 02"}},
    };
    double id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.itens);
        ++id;
        devolucaoCom(id, c.itens);
        selecionaDevolucoes({id});
        const auto& d = imprimeAltobor();
        ASSERT_EQ(d.pages.size(), c.rotulos.size());
        EXPECT_EQ(cells(d, 0, 32, 11, 10), "PRODUTO 01");
        EXPECT_EQ(cells(d, 0, 32, 1, 5), "    1");
        EXPECT_EQ(cells(d, 0, 32, 69, 12), "      10,000");
        // The quantity has a column of its own here, next to the weight, while serquim's rows put
        // it after the name.
        EXPECT_EQ(cells(d, 0, 32, 103, 12), "       2,000");
        EXPECT_EQ(cells(d, 0, 32, 145, 10), "     50,00");
        EXPECT_EQ(cells(d, 0, 46, 11, 10), QString("PRODUTO %1").arg(std::min(c.itens, 15), 2, 10, QChar(u'0')));
        for (int p = 0; p < c.rotulos.size(); ++p) {
            EXPECT_EQ(cells(d, p, 89, 153, 10).trimmed(), c.rotulos[p]) << "sheet " << p;
            EXPECT_EQ(cells(d, p, 90, 151, 6), "000500") << "sheet " << p;
            EXPECT_EQ(cells(d, p, 4, 125, 2), "XX");
        }
        if (c.itens > 15) {
            EXPECT_EQ(cells(d, 0, 47, 8, 13), "A TRANSPORTAR");
            // The 15 rows of sheet 1 at 50 each.
            EXPECT_EQ(cells(d, 0, 47, 66, 9), "   750,00");
            EXPECT_EQ(cells(d, 0, 60, 3, 10), "**********");
            EXPECT_EQ(cells(d, 1, 32, 8, 13), "DE TRANSPORTE");
            EXPECT_EQ(cells(d, 1, 33, 11, 10), "PRODUTO 16");
            EXPECT_EQ(cells(d, 1, 32 + std::min(c.itens - 15, 15), 11, 10), QString("PRODUTO %1").arg(c.itens));
        }
        EXPECT_EQ(situacaoDevolucao(id), "I") << "recorded once printed from the preview";
    }
}

TEST_F(Altobor, SevenReferenceNotesAndAPreviewClosedUnprinted)
{
    Devolucao d(1);
    // The first note supplies a row to print; the six empty ones only lengthen the list of
    // references.
    d.notas = {{{11, "PICANHA"}}, {}, {}, {}, {}, {}, {}};
    devolucao(d);
    pedidos();
    selecionaDevolucoes({1});
    const auto& doc = imprimeAltobor(false);
    EXPECT_EQ(cells(doc, 0, 50, 2, 30), "ENTRADA DEVOLUCAO REFERENTE A:");
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(cells(doc, 0, 51 + i, 2, 17) == "NOTA FISCAL Nro. ", i < 6) << "line " << 51 + i;
    EXPECT_EQ(situacaoDevolucao(1), "G") << "a preview closed unprinted records nothing";
}

TEST_F(Serquim, NothingHappensWhenThePrintDialogIsNotConfirmed)
{
    devolucaoCom(1, 2);
    selecionaDevolucoes({1});
    // Refused at the first dialog, so no component set-up is queued and the return must keep the
    // state devolucao() wrote.
    imprime(false);
    EXPECT_TRUE(output.reports.empty());
    EXPECT_EQ(situacaoDevolucao(1), "G");
}

}  // namespace
}  // namespace returns_test
