// The full-page footers field by field, the item check and its refusals.

#include "fixture.h"

#include "platform/core/exceptions.h"
#include "printing/certificates/layouts.h"

namespace certificates_test {
namespace {

// Prints notes through whole certificate and guide layouts and compares single cells of the pages
// with expected texts. A table of cases runs through one fixture method, which builds a fresh
// screen and its rows, prints, compares the cells and clears the rows for the next case. The
// remaining tests set up their own rows and cover what lies around the footers: the row that opens
// a new page, the refusal of notes without products, and the choice between the edible and the
// other layout.
struct Celula {
    int pagina, linha, coluna;
    QString texto;
};

// One print and the cells to look up in it. Pages count from 0 in celulas, so {1, 27, 53, "3"} is
// read from the second page. A case lists just the cells that tell its layout or branch apart, and
// a cell not listed is not checked.
struct Caso {
    const char* nome;
    const char* exportacao;
    Layout layout;
    // Becomes the product's flag, 1 or 0, and so picks between the two forms of layouts that have
    // both: the orvelo guide shows the series on row 36 when true and on row 35 when false.
    bool comestivel;
    int itens;
    QList<QPair<QString, QString>> valores;
    std::vector<Celula> celulas;
};

class RodapeCompleto : public CertificateFixture {
protected:
    // Prints note 10 for one case and compares its cells. The ASSERT leaves this method early and
    // skips the deletes at the end, so the caller has to stop after a fatal failure; otherwise the
    // next case would insert the same company, product and note again.
    void verifica(const Caso& c)
    {
        SCOPED_TRACE(c.nome);
        // A new screen per case keeps the values typed for one case out of the next.
        tela = std::make_unique<Tela>();
        empresa(1);
        produto(100, c.comestivel ? 1 : 0);
        nota(10, 500, itens(c.itens));
        const auto* d = imprime(c.exportacao, c.layout, 10, c.valores);
        ASSERT_NE(d, nullptr);
        for (const Celula& cel : c.celulas) {
            SCOPED_TRACE(QString("page %1 row %2 column %3").arg(cel.pagina).arg(cel.linha).arg(cel.coluna).toStdString());
            // The expected text also sets how many columns are read, so what is printed right
            // after it goes unseen. A case that wants blanks after a text must include them, and
            // an expectation of ten blanks checks ten columns.
            const QString impresso = cells(*d, cel.pagina, cel.linha, cel.coluna, int(cel.texto.size()));
            if (cel.texto.trimmed().isEmpty())
                EXPECT_TRUE(impresso.trimmed().isEmpty()) << impresso.toStdString();  // nothing printed there
            else
                EXPECT_EQ(impresso, cel.texto);
        }
        // The cases share one test body and reuse company 1, product 100 and note 10, so the rows
        // must go before the next case. Items are deleted before their notes, and the company goes
        // last.
        exec("DELETE FROM tavro_mat.item_nota_servico");
        exec("DELETE FROM tavro_mat.nota_saida");
        exec("DELETE FROM tavro_ven.produto");
        exec("DELETE FROM tavro_ven.parametros");
        exec("DELETE FROM tavro_fis.empresa");
    }
};

TEST_F(RodapeCompleto, FieldsByMemberAndTypedValues)
{
    // Set once for the whole table, because verifica leaves config_tavro alone. The orvelo guide
    // cases expect this short name, "ORV", in the sender's place.
    exec("UPDATE tavro.config_tavro SET nome_curto_orvelo = 'ORV'");
    // Several values are printed in another form than typed: "-2" becomes "-2 GRAUS", "08:30"
    // becomes "08:30:00" and 4 copies become "04".
    const QList<QPair<QString, QString>> digitado = {{"edSerie", "1"},
                                                     {"edGrau1", "-2"},
                                                     {"edMeioTransporte", "CAMINHAO BAU"},
                                                     {"edNumeroLacre", "L-77"},
                                                     {"AdrockDateTimeEdit3", "08:30"},
                                                     {"EdtSif", "999"},
                                                     {"edVias", "4"}};
    // Drives the fallbacks: without a means of transport the plate is printed as "ROD: ABC1D23",
    // and an S.I.F. of blanks counts as not typed, which gives "SIF - 771".
    const QList<QPair<QString, QString>> vazio = {{"edPlaca", "ABC1D23"}, {"EdtSif", "   "}};
    // One item weighs 10, printed with three decimals. "10,000" has 6 characters, so 9 blanks come
    // first, and a field that starts at column 80 shows its digits from column 89 to 94.
    const QString pesoUm = QString("10,000").rightJustified(15);
    // Right-justified texts are expected with their leading blanks: "DOURADOS - MS" has 13
    // characters in a field of 30, so from column 64 the name itself starts at 81. The dunasel
    // cases have enough items for two pages, because some fields change column between a page that
    // breaks and the last one: the "3" stands at 60 on page 0 and at 53 on page 1.
    const Caso casos[] = {
        {"orvelo A, typed",
         "ex_impressao_certificado_sanitario_orvelo",
         impressao_certificado_sanitario_orvelo,
         true,
         1,
         digitado,
         {{0, 35, 30, "500"},
          {0, 35, 60, "1"},
          {0, 35, 80, pesoUm},
          {0, 35, 103, "      1,00"},
          {0, 35, 122, "-2 GRAUS"},
          {0, 37, 37, "DOURADOS - MS"},
          {0, 37, 106, "FRIGORIFICO 1"},
          {0, 39, 37, "ORVELO"},
          {0, 39, 106, "CLIENTE UM LTDA"},
          {0, 41, 49, "SIF - 999"},
          {0, 41, 106, "FRIGORIFICO 1"},
          {0, 43, 36, "CAMINHAO BAU"},
          {0, 43, 106, "CUIABA - MT"},
          {0, 45, 49, "08:30:00"},
          {0, 45, 106, "L-77"},
          {0, 47, 99, "04"},
          {0, 50, 64, QString("DOURADOS - MS").rightJustified(30)},
          {0, 50, 101, hojeDia()},
          {0, 50, 115, hojeMes()},
          {0, 50, 150, hojeAno()}}},
        // edGrau1 "0", zero seal time, blank S.I.F., no means of transport
        {"orvelo A, defaults",
         "ex_impressao_certificado_sanitario_orvelo",
         impressao_certificado_sanitario_orvelo,
         true,
         1,
         vazio,
         {{0, 35, 122, "          "}, {0, 41, 49, "SIF - 771"}, {0, 43, 36, "ROD: ABC1D23"}, {0, 45, 49, "        "}}},
        {"sotavi: XXXXXX and YY",
         "ex_impressao_certificado_sanitario_orvelo_sotavi",
         impressao_certificado_sanitario_orvelo_sotavi,
         true,
         1,
         vazio,
         {{0, 48, 49, "XXXXXX"}, {0, 53, 150, hojeAno().right(2)}}},
        {"crestal: MORVANTO",
         "ex_impressao_guia_transito_crestal",
         impressao_guia_transito_crestal,
         true,
         1,
         digitado,
         {{0, 33, 18, "500"}, {0, 38, 22, "MORVANTO"}, {0, 40, 32, "SIF - 999"}, {0, 49, 123, hojeAno()}}},
        {"orvelo guide: series 1 as 3, short name",
         "ex_impressao_guia_transito_orvelo",
         impressao_guia_transito_orvelo,
         true,
         1,
         digitado,
         {{0, 36, 60, "3"}, {0, 40, 37, "ORV"}, {0, 49, 104, "04"}, {0, 51, 150, hojeAno()}}},
        {"orvelo guide other: series 2",
         "ex_impressao_guia_transito_orvelo",
         impressao_guia_transito_orvelo,
         false,
         1,
         {{"edSerie", "2"}},
         {{0, 35, 60, "2"}, {0, 39, 37, "ORV"}, {0, 44, 36, "ROD: "}}},
        {"dunasel plant guide: series as typed; the break's consignee at 107",
         "ex_ImpressaoGuiaTransitoOrveloDunasel",
         ImpressaoGuiaTransitoOrveloDunasel,
         false,
         19,
         digitado,
         {{0, 35, 60, "1"},
          {0, 39, 107, "CLIENTE UM LTDA"},
          {0, 37, 107, "FRIGORIFICO 1"},
          {1, 39, 106, "CLIENTE UM LTDA"},
          {1, 37, 106, "FRIGORIFICO 1"}}},
        {"dunasel plant guide edible: only the consignee moves",
         "ex_ImpressaoGuiaTransitoOrveloDunasel",
         ImpressaoGuiaTransitoOrveloDunasel,
         true,
         19,
         digitado,
         {{0, 39, 107, "CLIENTE UM LTDA"}, {0, 37, 106, "FRIGORIFICO 1"}}},
        {"dunasel edible: code, brand, 3 at 60 on the break",
         "ex_impressao_guia_transito_dunasel",
         impressao_guia_transito_dunasel,
         true,
         14,
         digitado,
         {{0, 15, 7, "S100"},
          {0, 15, 20, "ITEM 01"},
          {0, 27, 60, "3"},
          {0, 27, 53, "       "},
          {0, 30, 40, "MARCA1"},
          {0, 31, 40, "SIF - 771"},
          {1, 27, 53, "3"},
          {1, 34, 89, "04"},
          {1, 40, 143, hojeAno().right(2)}}},
        {"dunasel other: copies at 104 on the last page",
         "ex_impressao_guia_transito_dunasel",
         impressao_guia_transito_dunasel,
         false,
         13,
         digitado,
         {{0, 27, 53, "3"}, {0, 34, 89, "04"}, {1, 34, 104, "04"}, {1, 34, 89, "  "}}},
    };
    for (const Caso& c : casos) {
        verifica(c);
        // An ASSERT in verifica returns from verifica alone, so the loop has to ask for the
        // failure itself.
        if (HasFatalFailure())
            return;
    }
}

// Guards the row at which the break happens: it must be neither lost nor left on the old page.
// With 19 items, 18 stay on page 0 and the 19th is the first of page 1.
TEST_F(RodapeCompleto, APageBreakPrintsTheRowThatOpensTheNextPage)
{
    empresa(1);
    produto(100, 1);
    nota(10, 500, itens(19));
    // the 19th row goes to another consignee: its destination opens page 2
    exec("UPDATE tavro_mat.item_nota_servico SET descricao = 'ZZ' WHERE item = 19");
    const auto* d = imprime("ex_impressao_certificado_sanitario_orvelo", impressao_certificado_sanitario_orvelo, 10);
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->pages.size(), 2);
    // "ZZ" belongs to item 19 alone, and row 16 is the first item row of this layout, so the match
    // proves which row opened the page.
    EXPECT_EQ(cells(*d, 1, 16, 8, 2), "ZZ");
}

// Each layout is tried with two notes that must both be refused: one whose item has no product
// row, and one with no items at all.
TEST_F(RodapeCompleto, ANoteWithoutProductsIsRefused)
{
    struct Caso {
        const char* exportacao;
        Layout layout;
    };
    const Caso casos[] = {
        {"ex_impressao_certificado_sanitario_orvelo", impressao_certificado_sanitario_orvelo},
        {"ex_impressao_guia_transito_crestal", impressao_guia_transito_crestal},
        {"ex_impressao_guia_transito_dunasel", impressao_guia_transito_dunasel},
        {"ex_impressao_certificado_sanitario_dostrel", impressao_certificado_sanitario_dostrel},
        {"ex_ImpressaoGuiaTransitoDostrel", ImpressaoGuiaTransitoDostrel},
        {"ex_impressao_certificado_sanitario_touro_serra", impressao_certificado_sanitario_touro_serra},
        {"ex_impressao_certificado_sanitario_avulso_kzdbeef", impressao_certificado_sanitario_avulso_kzdbeef},
        {"ex_impressao_certificado_sanitario_wqv_alimentos", impressao_certificado_sanitario_wqv_alimentos},
    };
    empresa(1);
    empresa(2);
    produto(100, 1);
    nota(10, 500, {{"SEM PRODUTO", 0}});  // items without a product row
    nota(11, 501, {});                    // no item: an empty report query
    // Shares number 500 with note 10 but belongs to company 2. An item check that looked up the
    // number without the company would find these products and let note 10 print.
    nota(12, 500, itens(2), 2);           // another company's note of the same number has products
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.exportacao);
        for (double n : {10.0, 11.0}) {
            // The dialog has to be announced before the print that raises it, once for each of the
            // two notes.
            dialogs.expect(QStringLiteral("Não há produtos para imprimir!"), tavro::ui::Button::OK);
            EXPECT_THROW(imprime(c.exportacao, c.layout, n), EAbort);
        }
        // The list is never cleared in this test, so it must still be empty after all the layouts
        // tried so far. A refusal also has to leave the printer closed.
        EXPECT_TRUE(output.reports.empty());
        EXPECT_FALSE(tela->RDprint1->Aberto());
    }
}

// The first item row tells the forms apart: row 16 in layout A, row 19 in layout B. Note 10 mixes
// both kinds of product, and its one edible item is enough for layout A.
TEST_F(RodapeCompleto, AnEdibleProductDecidesMixedNotesAndOtherCompaniesDecideNothing)
{
    empresa(1);
    empresa(2);
    produto(100, 1);
    produto(200, 0);
    nota(10, 500, {{"SEBO", 200}, {"CARNE", 100}});
    nota(11, 600, {{"SEBO", 200}});
    // Note 11 has the same number, 600, and no edible item. If company 2's CARNE counted for it,
    // the print would switch to layout A and row 19 would not start with "SEBO".
    nota(12, 600, {{"CARNE", 100}}, 2);  // the same number at company 2
    const auto* d = imprime("ex_impressao_certificado_sanitario_orvelo", impressao_certificado_sanitario_orvelo, 10);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(cells(*d, 0, 16, 8, 5), "CARNE");  // layout A
    d = imprime("ex_impressao_certificado_sanitario_orvelo", impressao_certificado_sanitario_orvelo, 11);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(cells(*d, 0, 19, 8, 4), "SEBO");  // layout B
}

}  // namespace
}  // namespace certificates_test
