// Serquim's return form and altobor's twin: sheets of 11 (15) rows with the carried and
// brought-forward totals and the sheet count, the order items' descriptions, the discount and
// Suframa lines, the foreign client, the carrier's document, the reference notes and the ICMS texts.

#include "returns_fixture.h"

#include "printing/common/campos.h"
#include "printing/returns/layouts.h"

#include <cstring>

namespace returns_test {
namespace {

using tavro::printing::Mascara;
using tavro::printing::Pos;

// Prepares the order data that the item query joins. The wide form's fixture derives from it, so
// one test can send returns through both routines.
class Serquim : public ReturnsFixture {
protected:
    Serquim()
    {
        // An upsert, because category 1 may already be present: either way it ends with Suframa
        // validation on and key 1, the key that pedidos() gives to each order.
        exec(
            "INSERT INTO tavro_ven.categoria_pedido (codigo_categoria, valida_suframa, sequencial_categoria_pedido) VALUES (1, 1, 1) "
            "ON CONFLICT (codigo_categoria) DO UPDATE SET valida_suframa = 1, sequencial_categoria_pedido = 1");
        // Neither this update nor the next has a WHERE clause, so the items start from 1202 and
        // find 5202 as its reverse code. The row test looks for 5202 at column 31, which shows
        // that the reverse code is printed and not 1202 itself.
        exec("UPDATE tavro_ven.item_grupo_icms SET codigo_natureza_operacao = '1202'");
        exec("UPDATE tavro_mat.natureza_operacao SET codigo_natureza_reversa = 5202");
    }
    // The orders of the notes and their items, as the form's item query joins them.
    void pedidos()
    {
        // Each outbound note gets one order under the note's own key. Orders of earlier loop cases
        // stay in the table, and ON CONFLICT DO NOTHING lets a later call add just the new ones.
        exec(
            "INSERT INTO tavro_ven.pedido (sequencial_pedido, codigo_empresa, sequencial_categoria_pedido) "
            "SELECT sequencial_nota_saida, codigo_empresa, 1 FROM tavro_mat.nota_saida ON CONFLICT DO NOTHING");
        exec("UPDATE tavro_mat.nota_saida SET sequencial_pedido = sequencial_nota_saida");
        // The items are rebuilt whole because the insert below has no conflict clause. A
        // description written to item_pedido is therefore lost at the next call, so a test writes
        // its own after pedidos().
        exec("DELETE FROM tavro_ven.item_pedido");
        exec(
            "INSERT INTO tavro_ven.item_pedido (sequencial_pedido, sequencial_produto) "
            "SELECT sequencial_nota_saida, sequencial_produto FROM tavro_ven.item_saida_produto");
    }
    // pedidos() has to follow devolucao(), since it copies its orders and items from the notes
    // stored there.
    void devolucaoCom(double id, int itens)
    {
        Devolucao d(id);
        d.notas = {{}};
        for (int i = 1; i <= itens; ++i)
            d.notas[0].push_back(Item{double(i), QString("PRODUTO %1").arg(i, 2, 10, QChar(u'0'))});
        devolucao(d);
        pedidos();
    }
    // The answers are queued before the call, in the order in which the run asks. A refused first
    // dialog ends the run, so the second answer is queued only behind a confirmed one.
    void imprime(bool confirma = true)
    {
        expectSetup(confirma);  // the host's print dialog
        if (confirma)
            expectSetup(true);  // the component's set-up
        impressao_nota_devolucao_serquim(devolucoes.get(), devolucoes->RDprint1);
    }
    const tavro::report::ReportDocument& doc() { return output.reports.at(0).document; }
};

TEST_F(Serquim, ClientsSuframaAndCarrier)
{
    struct Case {
        const char* tipoPessoa;
        const char* suframa;   // nullptr: none
        const char* validade;  // of the Suframa code
        bool comTransportadora;
        const char* documento;  // at 14,53
        const char* inscricao;  // at 18,53
        bool pesoBruto;
        bool aliquota;  // the ICMS rate at column 76
        bool linhaSuframa;
        const char* transportadora;  // the carrier's document at 52,65
    };
    // Type E gets a document of zeros, ISENTO and a gross weight. The third case's code is valid a
    // year longer than the fourth's: the third prints the Suframa line and blanks the rate, the
    // fourth prints like a client without a code.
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
        // nullptr becomes a bare NULL, and a given value gets its quotes here. The cases share
        // client 1, so each one writes all these columns again and inherits nothing from the case
        // before.
        exec(QString("UPDATE tavro_fin.cliente SET tipo_pessoa = '%1', cgc = '12345678000195', inscricao_estadual = NULL, "
                     "suframa = %2, data_validade_suframa = %3 WHERE codigo_cliente = 1")
                 .arg(c.tipoPessoa)
                 .arg(c.suframa ? QString("'%1'").arg(c.suframa) : QString("NULL"))
                 .arg(c.validade ? QString("DATE '%1'").arg(c.validade) : QString("NULL")));
        selecionaDevolucoes({id});
        // doc() reads the first report, which would still be the previous case's without this.
        output.reports.clear();
        imprime();
        ASSERT_EQ(output.reports.size(), 1u);
        EXPECT_EQ(cells(doc(), 0, 14, 53, 18).trimmed(), c.documento);
        EXPECT_EQ(cells(doc(), 0, 18, 53, 10).trimmed(), c.inscricao);
        EXPECT_EQ(cells(doc(), 0, 56, 56, 10).trimmed(), c.pesoBruto ? "120,00" : "");
        EXPECT_EQ(cells(doc(), 0, 56, 70, 10).trimmed(), "100,00");
        EXPECT_EQ(cells(doc(), 0, 25, 76, 2).trimmed(), c.aliquota ? "12" : "");
        // The Suframa line takes row 27, the first one after the two products at 25 and 26.
        EXPECT_EQ(cells(doc(), 0, 27, 8, 23).trimmed(), c.linhaSuframa ? "Cod. Suframa: 123456789" : "");
        EXPECT_EQ(cells(doc(), 0, 52, 65, 18).trimmed(), c.transportadora);
    }
}

TEST_F(Serquim, DiscountsReferenceNotesAndTheIcmsTexts)
{
    struct Case {
        double base;      // the ICMS base against the products' total of 100
        int observacoes;  // lines of the ICMS text printed
    };
    // With a base equal to the products' 100 the ICMS text stays off; a reduced base of 80 brings
    // it out.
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
        d.descontos = {{"SF", 7, 3.5}};
        devolucao(d);
        pedidos();
        exec(QString("UPDATE tavro_mat.nota_entrada SET base_icms = %1 WHERE sequencial_nota_entrada = %2").arg(c.base).arg(id));
        exec(QString("UPDATE tavro_ven.item_grupo_icms SET observacao = '%1'").arg(texto(220, u'T')));
        // Product id * 1000 + 101 is the first one, 1101 in the first case. Only it gets an order
        // description, so the run shows both sources of the text: the order's, and the product's
        // own name followed by a dash.
        exec("UPDATE tavro_ven.item_pedido SET descricao_faturamento = 'PICANHA DO PEDIDO' WHERE sequencial_produto = " +
             QString::number(id * 1000 + 101));
        selecionaDevolucoes({id});
        output.reports.clear();
        imprime();
        ASSERT_EQ(output.reports.size(), 1u);
        EXPECT_EQ(cells(doc(), 0, 25, 8, 17), "PICANHA DO PEDIDO");
        EXPECT_EQ(cells(doc(), 0, 26, 8, 10), "ALCATRA - ");
        EXPECT_EQ(cells(doc(), 0, 27, 8, 47), "DESCONTO DE 7.00% (Art. 84 do anexo I do RICMS)");
        EXPECT_EQ(cells(doc(), 0, 27, 65, 10), "      3,50");
        // The heading is at 59 and the notes start at 60, so the third stands at 62 and the fourth
        // would stand at 63.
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
        output.reports.clear();
        output.onPreview = [imprimir] { return imprimir; };
        expectSetup(true, true);  // the set-up offers the preview the form opens with
        impressao_nota_devolucao_altobor(devolucoes.get(), devolucoes->RDprint1);
        // The preview counts as a report of its own: a run printed from it leaves two, a closed
        // one leaves one. EXPECT is used because ASSERT needs a void function.
        EXPECT_EQ(output.reports.size(), imprimir ? 2u : 1u);
        EXPECT_TRUE(output.reports.front().previewed);
        // The last report is the printed one, or the preview if nothing was printed. The reference
        // holds until output.reports is next cleared.
        return output.reports.back().document;
    }
};

// The twins' sheets: the places each form's checks read.
struct Folhas {
    bool altobor;
    int porFolha;
    int primeira;               // line of the first row
    int codigo;                 // column of the product code
    int descricao;              // column of the description
    const char* textoPrimeira;  // at the description of the first row
    int peso;                   // column of the weight
    int total;                  // column of the row's total
    Pos folha;                  // the sheet label
    Pos numero;                 // N on every sheet
    Pos xx;
    Pos asteriscos;  // the first asterisks of a sheet that goes on
};
const Folhas kSerquimFolhas = {false, 11, 25, 2, 8, "PRODUTO 01 - 002", 46, 65, {65, 13}, {69, 71}, {6, 61}, {47, 2}};
const Folhas kAltoborFolhas = {true, 15, 32, 1, 11, "PRODUTO 01", 70, 145, {89, 153}, {90, 151}, {4, 125}, {60, 3}};

TEST_F(Altobor, RowsRunInSheetsOfTheirForm)
{
    struct Case {
        const Folhas* forma;
        int itens;
        QStringList rotulos;  // the sheet label of each sheet
        int levadaSegunda;    // line of the carried-forward line on sheet 2 (0: none)
    };
    // A later sheet holds as many products as the first, below its brought-forward line, so an
    // exact multiple opens no further sheet: 22 rows need two sheets and 23 need three.
    const Case cases[] = {
        {&kSerquimFolhas, 11, {""}, 0},
        {&kSerquimFolhas, 12, {"Folha 01 / 02 - Continua...", "Folha 02 / 02"}, 0},
        {&kSerquimFolhas, 22, {"Folha 01 / 02 - Continua...", "Folha 02 / 02"}, 0},
        {&kSerquimFolhas, 23, {"Folha 01 / 03 - Continua...", "Folha 02 / 03 - Continua...", "Folha 03 / 03"}, 37},
        {&kAltoborFolhas, 15, {""}, 0},
        {&kAltoborFolhas, 16, {"01 / 02", "02 / 02"}, 0},
        {&kAltoborFolhas, 30, {"01 / 02", "02 / 02"}, 0},
    };
    double id = 0;
    for (const Case& c : cases) {
        const Folhas& f = *c.forma;
        SCOPED_TRACE(QString("%1, %2 rows").arg(f.altobor ? "altobor" : "serquim").arg(c.itens).toStdString());
        ++id;
        devolucaoCom(id, c.itens);
        selecionaDevolucoes({id});
        output.reports.clear();
        if (f.altobor)
            imprimeAltobor();
        else
            imprime();
        ASSERT_FALSE(output.reports.empty());
        const auto& d = output.reports.back().document;
        ASSERT_EQ(d.pages.size(), c.rotulos.size());
        const int ultimaPrimeira = f.primeira + f.porFolha - 1;
        EXPECT_EQ(cells(d, 0, f.primeira, f.descricao, int(strlen(f.textoPrimeira))), f.textoPrimeira);
        EXPECT_EQ(cells(d, 0, ultimaPrimeira, f.descricao, 10),
                  QString("PRODUTO %1").arg(std::min(c.itens, f.porFolha), 2, 10, QChar(u'0')));
        EXPECT_EQ(cells(d, 0, f.primeira, f.codigo, 5), "    1");
        EXPECT_EQ(cells(d, 0, f.primeira, f.peso, 11), "     10,000");
        EXPECT_EQ(cells(d, 0, f.primeira, f.total, 10), "     50,00");
        if (f.altobor) {
            EXPECT_EQ(cells(d, 0, f.primeira, 103, 12), "       2,000") << "the quantity's own column";
            EXPECT_EQ(cells(d, 0, f.primeira, 160, 2), "12");
        } else {
            EXPECT_EQ(cells(d, 0, f.primeira, 44, 2), "KG") << "the weight's blanks leave the unit's cells";
            EXPECT_EQ(cells(d, 0, f.primeira, 31, 5), " 5202");
            EXPECT_EQ(cells(d, 0, f.primeira, 76, 2), "12");
        }
        for (int p = 0; p < c.rotulos.size(); ++p) {
            EXPECT_EQ(cells(d, p, f.folha.linha, f.folha.coluna, 30).trimmed(), c.rotulos[p]) << "sheet " << p;
            EXPECT_EQ(cells(d, p, f.numero.linha, f.numero.coluna, 6), "000500") << "sheet " << p;
            EXPECT_EQ(cells(d, p, f.xx.linha, f.xx.coluna, 2), "XX");
            if (!f.altobor) {
                EXPECT_EQ(cells(d, p, 69, 24, 28), "101 - CLIENTE UM LTDA       ") << "sheet " << p;
            }
        }
        if (c.itens > f.porFolha) {
            // Each row is worth 50,00, so a full first sheet carries 550,00, or 750,00 on the wide
            // form.
            const QString levado = Mascara("##,###,##0.00", 50.0 * f.porFolha);
            EXPECT_EQ(cells(d, 0, ultimaPrimeira + 1, 8, 56), "A TRANSPORTAR...........................................");
            // Nine cells from 66 here and ten from 65 in the brought-forward line end at the same
            // column, 74.
            EXPECT_EQ(cells(d, 0, ultimaPrimeira + 1, 66, 9), levado.rightJustified(9));
            EXPECT_EQ(cells(d, 0, f.asteriscos.linha, f.asteriscos.coluna, 10), "**********");
            EXPECT_EQ(cells(d, 1, f.primeira, 8, 56), "DE TRANSPORTE...........................................");
            EXPECT_EQ(cells(d, 1, f.primeira, 65, 10), levado.rightJustified(10));
            EXPECT_EQ(cells(d, 1, f.primeira + 1, f.descricao, 10), QString("PRODUTO %1").arg(f.porFolha + 1));
            const int naSegunda = std::min(c.itens - f.porFolha, f.porFolha);
            EXPECT_EQ(cells(d, 1, f.primeira + naSegunda, f.descricao, 10), QString("PRODUTO %1").arg(f.porFolha + naSegunda));
        }
        if (c.levadaSegunda) {
            EXPECT_EQ(cells(d, 1, c.levadaSegunda, 8, 7), "EMISSAO") << "the authorization text over the carried line";
            EXPECT_EQ(cells(d, 1, c.levadaSegunda, 66, 9), " 1.100,00");
        }
        EXPECT_EQ(situacaoDevolucao(id), "I");
    }
}

TEST_F(Altobor, SevenReferenceNotesAndAPreviewClosedUnprinted)
{
    Devolucao d(1);
    d.notas = {{{11, "PICANHA"}}, {}, {}, {}, {}, {}, {}};
    devolucao(d);
    pedidos();
    selecionaDevolucoes({1});
    // Nothing is printed, so the document read here is the preview's own. Its heading at 50 is
    // followed by six notes at 51 to 56, and the seventh is left out.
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
    // Only the refused dialog is queued, so the component's set-up must not be reached.
    imprime(false);
    EXPECT_TRUE(output.reports.empty());
    EXPECT_EQ(situacaoDevolucao(1), "G");
}

}  // namespace
}  // namespace returns_test
