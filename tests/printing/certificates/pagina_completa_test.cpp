// The full-page forms: items, fill lines, observation slices and the footer, page by page.

#include "fixture.h"

#include "platform/core/exceptions.h"
#include "printing/certificates/layouts.h"

namespace certificates_test {
namespace {

// What a run of body rows holds: items (from number `primeiro`), fill lines, slices (from slice
// `primeiro`) or nothing.
enum class Tipo { Item, Preenche, Fatia, Vazio };
// Rows are absolute page rows and both ends are included. The number grows by one per row from
// primeiro: {Item, 16, 33, 17} expects item 17 in row 16 and item 34 in row 33. For fill lines and
// empty rows the number is ignored.
struct Faixa {
    Tipo tipo;
    int de, ate;
    int primeiro = 1;
};
// Body rows that no range covers are expected to be empty. The weight is that of this page alone,
// not a running total.
struct Pagina {
    std::vector<Faixa> faixas;
    double peso;  // the footer's page total of weight
};

// Holds the positions of one printed form, with rows and columns counted from 1. The initializers
// below are positional, so a new member in the middle would shift the values of all of them.
struct Forma {
    const char* exportacao;
    Layout layout;
    // F is the first body row and R the number of body rows: 16 and 18 make the body rows 16 to
    // 33.
    int F, R;
    // Starting columns of the item description, the item weight, the observation slices and the
    // fill lines.
    int descricao, peso, observacao, preenche;
    // Characters of the memo on one line; a fill line is the same number of x's long.
    int fatia;
    int linhaNotas, colunaNotas, colunaPeso;  // footer: NOTAS and the page total of weight
    bool corta = true;                        // a memo over eight lines is cut to them
};

// Used for edible products. The same export has a second set of positions, kOrveloB, so the
// product's comestivel flag must match the Forma chosen in a case.
const Forma kOrveloA = {
    "ex_impressao_certificado_sanitario_orvelo", impressao_certificado_sanitario_orvelo, 16, 18, 8, 80, 8, 8, 120, 35, 30, 80};
// For products that are not edible the body starts at row 19 and has 14 rows, and the weight
// stands two columns further left.
const Forma kOrveloB = {
    "ex_impressao_certificado_sanitario_orvelo", impressao_certificado_sanitario_orvelo, 19, 14, 8, 78, 8, 8, 120, 34, 30, 78};
const Forma kPelumar = {"ex_impressao_certificado_sanitario_orvelo_pelumar",
                        impressao_certificado_sanitario_orvelo_pelumar,
                        17,
                        12,
                        8,
                        85,
                        8,
                        8,
                        120,
                        29,
                        30,
                        85};
const Forma kSotavi = {"ex_impressao_certificado_sanitario_orvelo_sotavi",
                       impressao_certificado_sanitario_orvelo_sotavi,
                       20,
                       16,
                       8,
                       77,
                       8,
                       8,
                       120,
                       38,
                       30,
                       77};
const Forma kCertDunasel = {"ex_ImpressaoCertificadoSanitarioOrveloDunasel",
                            ImpressaoCertificadoSanitarioOrveloDunasel,
                            16,
                            18,
                            8,
                            80,
                            8,
                            8,
                            120,
                            35,
                            30,
                            80};
// The edible variant starts its text at column 12, while kOsmedraB, for other products, starts at
// 8; both bodies begin at row 18.
const Forma kOsmedraC = {"ex_impressao_certificado_sanitario_osmedra",
                         impressao_certificado_sanitario_osmedra,
                         18,
                         16,
                         12,
                         84,
                         12,
                         12,
                         120,
                         35,
                         34,
                         84};
const Forma kOsmedraB = {
    "ex_impressao_certificado_sanitario_osmedra", impressao_certificado_sanitario_osmedra, 18, 14, 8, 78, 8, 8, 120, 34, 30, 78};
// Used for edible and other products alike. Its lines start at column 1 and take 131 characters,
// so eight slices hold 1048 and not 960.
const Forma kCrestal = {
    "ex_impressao_guia_transito_crestal", impressao_guia_transito_crestal, 17, 14, 1, 68, 1, 1, 131, 33, 18, 68};
// This guide does not cut its memo, so a text over eight lines is expected in full.
const Forma kGuiaE = {
    "ex_impressao_guia_transito_orvelo", impressao_guia_transito_orvelo, 17, 18, 8, 80, 8, 8, 120, 36, 30, 80, false};
// The variant for products that are not edible has one body row less, which moves the footer from
// row 36 to 35.
const Forma kGuiaN = {
    "ex_impressao_guia_transito_orvelo", impressao_guia_transito_orvelo, 17, 17, 8, 80, 8, 8, 120, 35, 30, 80, false};
const Forma kGuiaPelumar = {"ex_impressao_guia_transito_orvelo_pelumar",
                            impressao_guia_transito_orvelo_pelumar,
                            17,
                            12,
                            8,
                            85,
                            8,
                            8,
                            120,
                            29,
                            30,
                            85,
                            false};
const Forma kGuiaDunaselOrvelo = {
    "ex_ImpressaoGuiaTransitoOrveloDunasel", ImpressaoGuiaTransitoOrveloDunasel, 16, 18, 8, 80, 8, 8, 120, 35, 30, 80, false};
// Thirteen rows from 15 reach row 27, which is also the footer's row. Only an observation slice
// may stand there; fill lines stop at row 26. The fill column is 7 here, one before the
// observation column.
const Forma kDunaselE = {
    "ex_impressao_guia_transito_dunasel", impressao_guia_transito_dunasel, 15, 13, 20, 80, 8, 7, 120, 27, 26, 80, false};
const Forma kDunaselN = {
    "ex_impressao_guia_transito_dunasel", impressao_guia_transito_dunasel, 15, 12, 20, 80, 8, 8, 120, 27, 26, 80, false};

// One note to print and the complete page layout expected from it. The flag comestivel must agree
// with the variant that forma describes, and an observacao of 0 means that no memo is typed.
struct Caso {
    const char* nome;
    const Forma* forma;
    bool comestivel;
    int itens;
    int observacao;  // characters of the memo
    std::vector<Pagina> paginas;
};

class PaginaCompleta : public CertificateFixture {
protected:
    // Builds the note, prints it, spreads the expected ranges over the body rows and then checks
    // each row by its kind. It inserts company 1, product 100 and note 10 under fixed keys, so the
    // rows of an earlier case must be deleted before it is called again.
    void verifica(const Caso& caso)
    {
        SCOPED_TRACE(caso.nome);
        const Forma& f = *caso.forma;
        // The memo and the note of the previous case would otherwise still be on the screen.
        tela = std::make_unique<Tela>();
        empresa(1);
        produto(100, caso.comestivel ? 1 : 0);
        nota(10, 500, itens(caso.itens));
        const QString memo = texto(caso.observacao);
        const QString antes = fotografia();
        const auto* d = imprime(f.exportacao, f.layout, 10, {{"Memo1", caso.observacao ? memo : QString()}});
        ASSERT_NE(d, nullptr);
        // Fatal, because the loop below indexes the printed pages by the expected ones.
        ASSERT_EQ(d->pages.size(), qsizetype(caso.paginas.size()));
        // Forms that cut keep eight slices: with 120 characters each, a memo of 1100 is expected
        // to end at 960. The others are compared with the whole text.
        const QString obs = f.corta ? memo.left(8 * f.fatia) : memo;
        for (std::size_t p = 0; p < caso.paginas.size(); ++p) {
            SCOPED_TRACE(p + 1);
            const int pg = int(p);
            // Every row starts as empty, so whatever a case leaves out is still checked.
            std::vector<Tipo> esperado(f.R, Tipo::Vazio);
            std::vector<int> numero(f.R, 0);
            for (const Faixa& fx : caso.paginas[p].faixas)
                for (int r = fx.de; r <= fx.ate; ++r) {
                    // The vectors are indexed from the first body row, without a bounds check. A
                    // range must therefore stay within F to F + R - 1.
                    esperado[r - f.F] = fx.tipo;
                    numero[r - f.F] = fx.primeiro + (r - fx.de);
                }
            for (int r = f.F; r < f.F + f.R; ++r) {
                SCOPED_TRACE(r);
                const int n = numero[r - f.F];
                switch (esperado[r - f.F]) {
                case Tipo::Item:
                    EXPECT_EQ(cells(*d, pg, r, f.descricao, 7), QString("ITEM %1").arg(n, 2, 10, QLatin1Char('0')));
                    EXPECT_EQ(cells(*d, pg, r, f.peso, 15), peso(10.0 * n));
                    break;
                // One character more than the width is read, so the comparison holds only if the
                // line ends right after the last x.
                case Tipo::Preenche: EXPECT_EQ(cells(*d, pg, r, f.preenche, f.fatia + 1), QString(f.fatia, 'x')); break;
                case Tipo::Fatia:
                    // dunasel's 13th edible line is the footer's first row
                    if (r < f.linhaNotas) {
                        // Slice n starts at (n - 1) * fatia. With 150 characters and a width of
                        // 120, slice 2 holds the last 30. Trimming both sides leaves the position
                        // on the line unchecked.
                        EXPECT_EQ(line(*d, pg, r).trimmed(), obs.mid((n - 1) * f.fatia, f.fatia).trimmed());
                    }
                    // The first three characters are read at the exact column, which fixes the
                    // position that the trimmed comparison ignores.
                    EXPECT_EQ(cells(*d, pg, r, f.observacao, 3), obs.mid((n - 1) * f.fatia, 3));
                    break;
                case Tipo::Vazio:
                    // Above the footer the whole line must be empty. On the footer's own row the
                    // note number and weight are printed, so only 18 cells from the fill column
                    // must be blank; for dunasel that is columns 7 to 24, just before the number
                    // at 26.
                    if (r < f.linhaNotas)
                        EXPECT_EQ(line(*d, pg, r), QString());
                    else
                        EXPECT_EQ(cells(*d, pg, r, f.preenche, 18), QString(18, ' '));
                    break;
                }
            }
            EXPECT_EQ(cells(*d, pg, f.linhaNotas, f.colunaNotas, 3), "500");
            // Each page carries the sum of its own items, so a last page with only fill lines and
            // slices must show 0,000.
            EXPECT_EQ(cells(*d, pg, f.linhaNotas, f.colunaPeso, 15), peso(caso.paginas[p].peso));
        }
        EXPECT_EQ(fotografia(), antes);
    }
};

// A memo of k slices takes the last k body rows, which leaves R - k rows for items. With R = 18,
// 18 items fill one page, but a single slice leaves 17 rows and pushes item 18 to a second page,
// where the slice is printed again.
TEST_F(PaginaCompleta, PagesByMemberItemsAndObservation)
{
    using T = Tipo;
    // The slices stand on the first and the last page only: 34 items with two slices give 16
    // items, then a middle page with 18 items and no slices, then a page of fill lines and slices.
    // A guide memo of 1000 characters needs nine slices, which follow the items directly in rows
    // 20 to 28 and leave rows 29 to 34 empty. The crestal cases with 131 and 132 characters test
    // the step from one slice to two.
    const Caso casos[] = {
        {"orvelo A, one item", &kOrveloA, true, 1, 0, {{{{T::Item, 16, 16}, {T::Preenche, 17, 33}}, 10}}},
        {"orvelo A, a full page", &kOrveloA, true, 18, 0, {{{{T::Item, 16, 33}}, soma(1, 18)}}},
        {"orvelo A, R + 1 items",
         &kOrveloA,
         true,
         19,
         0,
         {{{{T::Item, 16, 33}}, soma(1, 18)}, {{{T::Item, 16, 16, 19}, {T::Preenche, 17, 33}}, 190}}},
        {"orvelo A, k = 1",
         &kOrveloA,
         true,
         5,
         100,
         {{{{T::Item, 16, 20}, {T::Preenche, 21, 32}, {T::Fatia, 33, 33}}, soma(1, 5)}}},
        {"orvelo A, one character",
         &kOrveloA,
         true,
         2,
         1,
         {{{{T::Item, 16, 17}, {T::Preenche, 18, 32}, {T::Fatia, 33, 33}}, 30}}},
        {"orvelo A, 18 items and one character",
         &kOrveloA,
         true,
         18,
         1,
         {{{{T::Item, 16, 32}, {T::Fatia, 33, 33}}, soma(1, 17)},
          {{{T::Item, 16, 16, 18}, {T::Preenche, 17, 32}, {T::Fatia, 33, 33}}, 180}}},
        {"orvelo A, k = 2 on one page", &kOrveloA, true, 16, 150, {{{{T::Item, 16, 31}, {T::Fatia, 32, 33}}, soma(1, 16)}}},
        {"orvelo A, k = 2 twice",
         &kOrveloA,
         true,
         17,
         150,
         {{{{T::Item, 16, 31}, {T::Fatia, 32, 33}}, soma(1, 16)},
          {{{T::Item, 16, 16, 17}, {T::Preenche, 17, 31}, {T::Fatia, 32, 33}}, 170}}},
        {"orvelo A, first and last page",
         &kOrveloA,
         true,
         34,
         150,
         {{{{T::Item, 16, 31}, {T::Fatia, 32, 33}}, soma(1, 16)},
          {{{T::Item, 16, 33, 17}}, soma(17, 34)},
          {{{T::Preenche, 16, 31}, {T::Fatia, 32, 33}}, 0}}},
        {"orvelo A, k = 8", &kOrveloA, true, 1, 960, {{{{T::Item, 16, 16}, {T::Preenche, 17, 25}, {T::Fatia, 26, 33}}, 10}}},
        {"orvelo A, over the limit, cut to 8",
         &kOrveloA,
         true,
         1,
         1100,
         {{{{T::Item, 16, 16}, {T::Preenche, 17, 25}, {T::Fatia, 26, 33}}, 10}}},
        {"orvelo B, k = 1", &kOrveloB, false, 13, 100, {{{{T::Item, 19, 31}, {T::Fatia, 32, 32}}, soma(1, 13)}}},
        {"pelumar, R + 1",
         &kPelumar,
         false,
         13,
         0,
         {{{{T::Item, 17, 28}}, soma(1, 12)}, {{{T::Item, 17, 17, 13}, {T::Preenche, 18, 28}}, 130}}},
        {"sotavi", &kSotavi, true, 3, 130, {{{{T::Item, 20, 22}, {T::Preenche, 23, 33}, {T::Fatia, 34, 35}}, 60}}},
        {"dunasel plant certificate", &kCertDunasel, false, 2, 0, {{{{T::Item, 16, 17}, {T::Preenche, 18, 33}}, 30}}},
        {"osmedra edible: C", &kOsmedraC, true, 16, 0, {{{{T::Item, 18, 33}}, soma(1, 16)}}},
        {"osmedra other: B from 18",
         &kOsmedraB,
         false,
         2,
         10,
         {{{{T::Item, 18, 19}, {T::Preenche, 20, 30}, {T::Fatia, 31, 31}}, 30}}},
        {"crestal, a full page", &kCrestal, true, 14, 0, {{{{T::Item, 17, 30}}, soma(1, 14)}}},
        {"crestal, R + 1",
         &kCrestal,
         true,
         15,
         0,
         {{{{T::Item, 17, 30}}, soma(1, 14)}, {{{T::Item, 17, 17, 15}, {T::Preenche, 18, 30}}, 150}}},
        {"crestal, 131", &kCrestal, true, 5, 131, {{{{T::Item, 17, 21}, {T::Preenche, 22, 29}, {T::Fatia, 30, 30}}, soma(1, 5)}}},
        {"crestal, 132", &kCrestal, true, 5, 132, {{{{T::Item, 17, 21}, {T::Preenche, 22, 28}, {T::Fatia, 29, 30}}, soma(1, 5)}}},
        {"crestal, 1048 and 6 items", &kCrestal, false, 6, 1048, {{{{T::Item, 17, 22}, {T::Fatia, 23, 30}}, soma(1, 6)}}},
        {"orvelo guide edible", &kGuiaE, true, 10, 0, {{{{T::Item, 17, 26}, {T::Preenche, 27, 34}}, soma(1, 10)}}},
        {"orvelo guide, 17 items and 100", &kGuiaE, true, 17, 100, {{{{T::Item, 17, 33}, {T::Fatia, 34, 34}}, soma(1, 17)}}},
        {"orvelo guide, 20 items and 200",
         &kGuiaE,
         true,
         20,
         200,
         {{{{T::Item, 17, 32}, {T::Fatia, 33, 34}}, soma(1, 16)},
          {{{T::Item, 17, 20, 17}, {T::Preenche, 21, 32}, {T::Fatia, 33, 34}}, soma(17, 20)}}},
        {"orvelo guide, over 960: from the top", &kGuiaE, true, 3, 1000, {{{{T::Item, 17, 19}, {T::Fatia, 20, 28}}, soma(1, 3)}}},
        {"orvelo guide other",
         &kGuiaN,
         false,
         18,
         0,
         {{{{T::Item, 17, 33}}, soma(1, 17)}, {{{T::Item, 17, 17, 18}, {T::Preenche, 18, 33}}, 180}}},
        {"pelumar guide", &kGuiaPelumar, true, 2, 0, {{{{T::Item, 17, 18}, {T::Preenche, 19, 28}}, 30}}},
        {"dunasel plant guide",
         &kGuiaDunaselOrvelo,
         false,
         19,
         0,
         {{{{T::Item, 16, 33}}, soma(1, 18)}, {{{T::Item, 16, 16, 19}, {T::Preenche, 17, 33}}, 190}}},
        {"dunasel edible: fill to the 12th line",
         &kDunaselE,
         true,
         5,
         0,
         {{{{T::Item, 15, 19}, {T::Preenche, 20, 26}}, soma(1, 5)}}},
        {"dunasel edible with observation",
         &kDunaselE,
         true,
         5,
         10,
         {{{{T::Item, 15, 19}, {T::Preenche, 20, 26}, {T::Fatia, 27, 27}}, soma(1, 5)}}},
        {"dunasel other: 12 lines",
         &kDunaselN,
         false,
         13,
         0,
         {{{{T::Item, 15, 26}}, soma(1, 12)}, {{{T::Item, 15, 15, 13}, {T::Preenche, 16, 26}}, 130}}},
    };
    for (const Caso& c : casos) {
        verifica(c);
        // a fresh database for the next case
        exec("DELETE FROM tavro_mat.item_nota_servico");
        // The next case inserts the same keys again, so its tables must be empty. Items go before
        // their notes, and the clients stay because the constructor inserts them only once.
        exec("DELETE FROM tavro_mat.nota_saida");
        exec("DELETE FROM tavro_ven.produto");
        exec("DELETE FROM tavro_ven.parametros");
        exec("DELETE FROM tavro_fis.empresa");
        // A fatal failure in verifica or exec leaves only that function. Without this check the
        // remaining cases would run on after it, while plain expectation failures let the loop
        // continue.
        if (HasFatalFailure())
            return;
    }
}

}  // namespace
}  // namespace certificates_test
