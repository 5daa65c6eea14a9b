// The screen's data blocks (cambrio, selvino, cordane, tamberi) by billing method, the company's
// data switch, DIVERSOS and ColunaBase; the foot observation block of novacor and the lunavex guide.

#include "fixture.h"

#include "printing/certificates/certificado.h"
#include "printing/certificates/layouts.h"

namespace certificates_test {
namespace {

using tavro::printing::certificates::ImprimeRodapeCertificadoCambrio;
using tavro::printing::certificates::ImprimeRodapeCertificadoCordane;
using tavro::printing::certificates::ImprimeRodapeGuiaCordane;
using tavro::printing::certificates::ImprimeRodapeGuiaSelvino;
using tavro::printing::certificates::ImprimeRodapeGuiaTamberi;

// Checks the footer blocks by calling them directly on a screen prepared by hand, and then some
// complete layouts whose page handling is special. The table of blocks varies billing method,
// company data switch, DIVERSOS and base column, each case starting from deleted rows and a new
// screen. The later tests print through the fixture, or run a layout by hand on a statement of
// their own, and look at observations at the foot, page breaks, sort order, company names and page
// geometry.
struct Celula {
    int linha, coluna;
    QString texto;  // blanks only: nothing printed there
};

// One call of a footer block. The block is a plain function on the screen, so no item rows are
// printed and the page holds nothing but the block's own cells.
struct Caso {
    const char* nome;
    void (*bloco)(Tela&);
    // True selects the variant marked M in the case names, false the one marked O. In cambrio it
    // moves the note number from column 32 to 24 and decides whether shipment point and shipper
    // are printed.
    bool metodoC;
    int imprimeDados;  // -1: null
    bool diversos;
    int colunaBase;
    std::vector<Celula> celulas;
};

class RodapeTela : public CertificateFixture {
protected:
    // Runs one block on an empty page and compares cells of page 0. The deletes come first here,
    // so a case starts clean even when the one before it left its rows behind.
    void verifica(const Caso& c)
    {
        SCOPED_TRACE(c.nome);
        tela = std::make_unique<Tela>();
        exec("DELETE FROM tavro_mat.item_nota_servico");
        exec("DELETE FROM tavro_mat.nota_saida");
        exec("DELETE FROM tavro_ven.produto");
        exec("DELETE FROM tavro_ven.parametros");
        exec("DELETE FROM tavro_fis.empresa");
        empresa(1, c.imprimeDados);
        produto(100, 1);
        nota(10, 500, itens(1));
        metodoC(c.metodoC);
        // Four different numbers, so a block that read another block's column would print a number
        // its case does not expect.
        exec(
            "UPDATE tavro.config_tavro SET sif_certificado_cambrio = '1856', sif_certificado_selvino = '2043', "
            "sif_certificado_cordane = '3310', sif_certificado_tamberi = '4127'");
        // The note is opened before the values are typed, because opening it fills edits with the
        // company's defaults, which would otherwise replace them.
        tela->AbreNota(10);
        for (const auto& [nome, valor] : QList<QPair<QString, QString>>{{"edMeioTransporte", "CAMINHAO"},
                                                                        {"edNumeroLacre", "L9"},
                                                                        {"AdrockDateTimeEdit3", "07:15"},
                                                                        {"EdtSif", "55"},
                                                                        {"ColunaBase", QString::number(c.colunaBase)}})
            tela->InformaValor(nome, valor);
        // The blocks take fields from the report query, so it must have its note and be open
        // before the block runs.
        tela->Q_Relatorio->ParamByName("NOTA_SAIDA").SetAsFloat(10);
        tela->Q_Relatorio->Open();
        // No item loop runs here, so the first consignee, the DIVERSOS flag and the totals are
        // given by hand. Quantity 7 is expected as "7,00", and the single item of the note has no
        // part in these totals.
        tela->ConsignatarioPrimeiro = "PRIMEIRO";
        tela->Diversos = c.diversos;
        tela->TotalPeso = 1234.5;
        tela->TotalQuantidade = 7;
        // The page size is set before the report opens and must hold the farthest cells of the
        // table: the cordane year starts at row 51, column 151 and ends at column 154.
        tela->RDprint1->TamanhoQteColunas = 160;
        tela->RDprint1->TamanhoQteLinhas = 60;
        tela->RDprint1->Abrir();
        c.bloco(*tela);
        // The report is read after closing. Reports of earlier cases stay in the list, so the last
        // one belongs to this case.
        tela->RDprint1->Fechar();
        ASSERT_FALSE(output.reports.empty());
        const auto& d = output.reports.back();
        for (const Celula& cel : c.celulas) {
            SCOPED_TRACE(QString("row %1 column %2").arg(cel.linha).arg(cel.coluna).toStdString());
            const QString impresso = cells(d, 0, cel.linha, cel.coluna, int(cel.texto.size()));
            if (cel.texto.trimmed().isEmpty())
                EXPECT_TRUE(impresso.trimmed().isEmpty()) << impresso.toStdString();
            else
                EXPECT_EQ(impresso, cel.texto);
        }
    }
};

TEST_F(RodapeTela, BlocksByBillingMethodDataAndDiversos)
{
    // Thousands point, decimal comma and three decimals: 1234.5 becomes "1.234,500", 9 characters
    // after 6 blanks, so from column 66 the digits start at 72.
    const QString peso = QString("1.234,500").rightJustified(15);
    // Most cases differ from a neighbour in one setting, so a failure points at its branch.
    // ColunaBase 5 moves the cambrio number from column 24 to 29 and the copies from 79 to 84.
    // DIVERSOS takes the place of both consignee and destination. With data 1, cambrio adds its
    // S.I.F. line and puts "Rodoviário - " before the means of transport. Tamberi expects a fixed
    // date, because it prints the note's date of issue and not today's.
    const Caso casos[] = {
        {"cambrio M, data 0",
         &ImprimeRodapeCertificadoCambrio,
         true,
         0,
         false,
         0,
         {{23, 24, "500"},
          {23, 44, "1"},
          {23, 66, peso},
          {23, 87, "      7,00"},
          {23, 103, "0 GRAUS"},
          {26, 31, "DOURADOS - MS"},
          {26, 95, "FRIGORIFICO 1"},
          {28, 97, "FRIGORIFICO 1"},
          {27, 25, "SELVINO"},
          {27, 99, "PRIMEIRO"},
          {28, 47, "     "},
          {29, 28, "CAMINHAO"},
          {29, 92, "CUIABA - MT"},
          {30, 38, "07:15:00"},
          {30, 89, "L9"},
          {31, 79, "03"},
          {34, 87, hojeDia()},
          {34, 97, hojeMes()},
          {34, 122, hojeAno()}}},
        {"cambrio O: no shipment point, sender or shipper",
         &ImprimeRodapeCertificadoCambrio,
         false,
         0,
         false,
         0,
         {{23, 32, "500"},
          {26, 31, "        "},
          {28, 97, "     "},
          {26, 95, "PRIMEIRO"},
          {29, 35, "CAMINHAO"},
          {29, 96, "CUIABA"}}},
        {"cambrio O, DIVERSOS",
         &ImprimeRodapeCertificadoCambrio,
         false,
         0,
         true,
         0,
         {{27, 103, "DIVERSOS"}, {26, 95, "        "}, {29, 96, "DIVERSOS"}}},
        {"cambrio M, DIVERSOS at its own columns",
         &ImprimeRodapeCertificadoCambrio,
         true,
         0,
         true,
         0,
         {{27, 89, "DIVERSOS"}, {29, 96, "DIVERSOS"}}},
        {"cambrio M, data 1",
         &ImprimeRodapeCertificadoCambrio,
         true,
         1,
         false,
         0,
         {{26, 37, "DOURADOS - MS"}, {26, 103, "FRIGORIFICO 1"}, {28, 47, "S.I.F. 1856"}, {29, 39, "Rodoviário - CAMINHAO"}}},
        {"cambrio, data null counts as 0",
         &ImprimeRodapeCertificadoCambrio,
         true,
         -1,
         false,
         0,
         {{28, 47, "     "}, {29, 28, "CAMINHAO"}}},
        {"cambrio, ColunaBase 5", &ImprimeRodapeCertificadoCambrio, true, 0, false, 5, {{23, 29, "500"}, {31, 84, "03"}}},
        {"selvino M",
         &ImprimeRodapeGuiaSelvino,
         true,
         0,
         false,
         0,
         {{23, 25, "500"},
          {24, 31, "DOURADOS - MS"},
          {26, 41, "PLANTA 1- S.I.F 55"},
          {25, 28, "SELVINO"},
          {25, 98, "PRIMEIRO"},
          {27, 30, "CAMINHAO"},
          {27, 92, "CUIABA - MT"},
          {28, 40, "07:15:00"},
          {29, 80, "03"},
          {32, 25, QString("DOURADOS").rightJustified(24) + ","},
          {32, 126, hojeAno()}}},
        {"selvino O, DIVERSOS",
         &ImprimeRodapeGuiaSelvino,
         false,
         1,
         true,
         0,
         {{23, 32, "500"}, {27, 103, "DIVERSOS"}, {27, 92, "DIVERSOS"}, {28, 47, "S.I.F. 2043"}, {29, 96, "      "}}},
        {"cordane: no totals",
         &ImprimeRodapeCertificadoCordane,
         false,
         0,
         false,
         0,
         {{38, 25, "500"},
          {38, 83, "1"},
          {38, 135, "0 GRAUS"},
          {38, 60, "         "},
          {43, 41, "PLANTA 1- S.I.F 55"},
          {44, 33, "CAMINHAO"},
          {51, 68, QString("DOURADOS").rightJustified(24) + ","},
          {51, 151, hojeAno()}}},
        {"cordane guide, data 1: the company name over the S.I.F. line",
         &ImprimeRodapeGuiaCordane,
         false,
         1,
         false,
         0,
         {{43, 41, "FRIGORIFICO 1"}, {44, 33, "Rodoviário - CAMINHAO"}}},
        {"tamberi: the date of issue, the typed origin",
         &ImprimeRodapeGuiaTamberi,
         false,
         0,
         false,
         0,
         {{24, 25, "500"},
          {24, 71, peso},
          {28, 26, "TAMBERI - S.I.F.: 4127"},
          {29, 36, "PLANTA 1- S.I.F 55"},
          {30, 27, "CAMINHAO"},
          {35, 73, "15"},
          {35, 96, "Dezembro"},
          {35, 121, "2026"}}},
    };
    for (const Caso& c : casos) {
        verifica(c);
        // Without a report there are no cells to compare, so the remaining cases are not run.
        if (HasFatalFailure())
            return;
    }
}

// Prints ten items with a long observation, then two notes in one report. Nine items fill rows 11
// to 19 of the first page, and the rule and the observations follow below them on both pages.
TEST_F(RodapeTela, NovacorKeepsTheObservationsAtTheFootAndBreaksByNote)
{
    empresa(1);
    produto(100, 1);
    nota(10, 500, itens(10));
    // "Obs:" and 200 letters make 204 characters for lines of 126. The first line takes 122
    // letters and the second the other 78, filled up with 48 X.
    const QString memo = QString(200, 'M');  // with the rule and "Obs:", three lines
    // Taken before the print and compared after it: printing must leave the photographed state as
    // it was.
    const QString antes = fotografia();
    const auto* d =
        imprime("ex_impressao_certificado_sanitario_novacor", impressao_certificado_sanitario_novacor, 10, {{"Memo1", memo}});
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->pages.size(), 2);
    EXPECT_TRUE(output.previews.back());
    EXPECT_EQ(cells(*d, 0, 19, 9, 7), "ITEM 09");
    // Asks for 127 columns and expects 126 asterisks, so nothing stands on the line after the
    // rule.
    EXPECT_EQ(cells(*d, 0, 20, 9, 127), QString(126, '*'));
    EXPECT_EQ(cells(*d, 0, 21, 9, 126), "Obs:" + memo.left(122));
    EXPECT_EQ(cells(*d, 0, 22, 9, 126), memo.mid(122) + QString(48, 'X'));
    EXPECT_EQ(cells(*d, 0, 23, 124, 11), "CONTINUA...");
    EXPECT_EQ(cells(*d, 1, 11, 9, 7), "ITEM 10");
    EXPECT_EQ(cells(*d, 1, 12, 9, 126), QString(126, '*'));
    // On the last page the item and the rule end at row 12 and the observations take rows 13 and
    // 14, so the lines of X run from row 15 to 22, just above the footer block.
    EXPECT_EQ(cells(*d, 1, 15, 9, 126), QString(126, 'X'));
    EXPECT_EQ(cells(*d, 1, 22, 9, 126), QString(126, 'X'));
    // The total covers the whole note, ten items of 10, and not just the one item printed on this
    // page.
    EXPECT_EQ(cells(*d, 1, 24, 76, 15), QString("100,000").rightJustified(15));
    EXPECT_EQ(fotografia(), antes);

    // two notes in the report rows: a new page for the second, the first's number in its block
    output.reports.clear();
    tela = std::make_unique<Tela>();
    tela->AbreNota(10);
    // Both rows share consignee, destination, sender and shipper, so the note number is the one
    // heading value that can cause the break. The column names in X(...) are those the layout
    // reads from the report query.
    tela->Q_Relatorio->SQL().SetText(
        "SELECT * FROM (VALUES ('A', 1.0, 1.0, 'CX', '500', 'C', 'D', 'R', 'E'), ('B', 2.0, 2.0, 'CX', '501', 'C', 'D', 'R', 'E')) "
        "X(DESCRICAO, PESO, QUANTIDADE, NATUREZA_VOLUME, NOTAS, CONSIGNATARIO, DESTINO, REMETENTE, EMBARCADOR)");
    tela->Q_Relatorio->Open();
    // The layout is called directly here, so the test itself has to open the query and the report
    // before it and close the report after it.
    tela->RDprint1->Abrir();
    Tela* referencia = tela.get();
    impressao_certificado_sanitario_novacor(&referencia);
    tela->RDprint1->Fechar();
    ASSERT_EQ(output.reports.size(), 1u);
    const auto& dois = output.reports[0];
    ASSERT_EQ(dois.pages.size(), 2);
    // The blank after "500" shows that the first block does not list the second note as well. Row
    // 23 has no "CONTINUA...", since a change of note ends a certificate and does not continue it.
    EXPECT_EQ(cells(dois, 0, 24, 22, 4), "500 ");
    EXPECT_EQ(cells(dois, 0, 23, 124, 11), "");
    EXPECT_EQ(cells(dois, 1, 11, 9, 1), "B");
    EXPECT_EQ(cells(dois, 1, 24, 22, 3), "501");
    // The total starts again with each note: 2,000 for B alone, where a running sum would give
    // 3,000.
    EXPECT_EQ(cells(dois, 1, 24, 76, 15), QString("2,000").rightJustified(15));
}

// The products are numbered against the descriptions to make the sort visible. ITEM 01 gets
// product 199 and ITEM 16 gets 184, so by product ITEM 16 comes first.
TEST_F(RodapeTela, TheLunavexGuideSortsByProductAndHasNoContinua)
{
    empresa(1);
    // products in the reverse order of the descriptions
    std::vector<Item> v;
    for (int i = 1; i <= 16; ++i) {
        produto(200 - i, 1);
        v.push_back({QString("ITEM %1").arg(i, 2, 10, QLatin1Char('0')), double(200 - i), 1, 10});
    }
    nota(10, 500, v);
    const QString antes = fotografia();
    const auto* d = imprime("ex_impressao_guia_transito_lunavex", impressao_guia_transito_lunavex, 10);
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->pages.size(), 2);
    EXPECT_EQ(cells(*d, 0, 12, 5, 7), "ITEM 16");
    // Rows 12 to 26 hold 15 items, ITEM 16 down to ITEM 02, which leaves ITEM 01 for the second
    // page.
    EXPECT_EQ(cells(*d, 0, 26, 5, 7), "ITEM 02");
    // The whole line is searched, so the word would be found at whatever column it stood.
    EXPECT_EQ(line(*d, 0, 26).indexOf("CONTINUA"), -1);
    EXPECT_EQ(cells(*d, 1, 12, 5, 7), "ITEM 01");
    EXPECT_EQ(cells(*d, 1, 13, 5, 126), QString(126, '*'));
    EXPECT_EQ(cells(*d, 0, 31, 28, 15), "CARIMBO OFICIAL");
    EXPECT_EQ(cells(*d, 0, 32, 35, 8), "PLANTA 1");
    EXPECT_EQ(cells(*d, 0, 35, 84, 16), " / S.I.F 771");
    // a second print sets the statement afresh: no nesting
    d = imprime("ex_impressao_guia_transito_lunavex", impressao_guia_transito_lunavex, 10);
    ASSERT_NE(d, nullptr);
    // The layout wraps the report statement to sort it. If the second print wrapped the text left
    // by the first, the prefix would be counted twice.
    EXPECT_EQ(tela->Q_Relatorio->SQL().Text().count("SELECT * FROM ("), 1);
    EXPECT_EQ(fotografia(), antes);
}

// The company is VELMORA with code 1, yet the page must show the name stored for company 3. The
// two rows have different names, so the printed one tells which row was read.
TEST_F(RodapeTela, LunavexSendsVelmoraAsCompanyThree)
{
    exec("INSERT INTO tavro_fis.empresa (codigo_empresa, razao_social) VALUES (3, 'VELMORA MATRIZ LTDA')");
    // Inserted by hand in place of the fixture's company, because the name itself is what the
    // layout reacts to.
    exec("INSERT INTO tavro_fis.empresa (codigo_empresa, razao_social, uf, cidade) VALUES (1, 'VELMORA', 'MS', 'X')");
    exec("INSERT INTO tavro_ven.parametros (codigo_empresa) VALUES (1)");
    produto(100, 1);
    nota(10, 500, itens(1));
    const auto* d = imprime("ex_impressao_certificado_sanitario_lunavex", impressao_certificado_sanitario_lunavex, 10);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(cells(*d, 0, 26, 86, 19), "VELMORA MATRIZ LTDA");
    // This name is in neither of the inserted companies, so it does not follow the switch to
    // company 3.
    EXPECT_EQ(cells(*d, 0, 28, 86, 24), "FRIGORIFICO LUNAVEX LTDA");
}

// This layout changes lines, columns and pitch although the report is already open, and the
// finished report must carry the new values.
TEST_F(RodapeTela, SerquimSetsItsPageOnTheOpenReport)
{
    empresa(1);
    produto(100, 1);
    nota(10, 500, {{QString(60, 'D'), 100, 2, 20}});
    const auto* d = imprime("ex_impressao_certificado_sanitario_serquim", impressao_certificado_sanitario_serquim, 10);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->geometry.lines, 44);
    EXPECT_EQ(d->geometry.columns, 94);
    EXPECT_EQ(d->geometry.pitch, tavro::report::Pitch::Cpi10);
    // The description has 60 letters and the column takes 50. Reading 51 columns shows both the
    // cut and the blank behind it.
    EXPECT_EQ(cells(*d, 0, 12, 4, 51), QString(50, 'D') + " ");
    EXPECT_EQ(cells(*d, 0, 30, 24, 8), "");  // a zero seal time
    // the next print from the screen opens with the form's page again
    d = imprime("ex_impressao_certificado_sanitario_orvelo", impressao_certificado_sanitario_orvelo, 10);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->geometry.columns, 153);
    EXPECT_EQ(d->geometry.pitch, tavro::report::Pitch::Cpi17);
}

}  // namespace
}  // namespace certificates_test
