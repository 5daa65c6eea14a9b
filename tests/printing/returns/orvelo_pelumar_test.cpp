// The pelumar and sotavi twins: items carried over to further pages with the carried and
// brought-forward totals and the asterisk fill, the header on every page, and the hand-over.

#include "returns_fixture.h"

#include "platform/core/exceptions.h"
#include "printing/returns/layouts.h"

namespace returns_test {
namespace {

using Rotina = void (*)(TF_Devolucao_Nota_Saida*, TRDprint*);

// Where one twin prints the cells the tests read. Both twins run through the same test bodies, so
// their differences belong in these fields; the one exception is the line of the stub, which the
// carry-over test works out from the routine.
struct Forma {
    const char* nome;
    Rotina rotina;
    int primeiraLinha;  // of the items on the first page
    int colunaDescricao;
    int linhaNumero, colunaNumero;
    int linhaBase, colunaBase;  // the first totals box
};
const Forma kPelumar = {"pelumar", impressao_nota_devolucao_orvelo_pelumar, 28, 10, 1, 147, 53, 18};
const Forma kSotavi = {"sotavi", impressao_nota_devolucao_orvelo_sotavi, 27, 14, 3, 147, 52, 19};

class OrveloPelumar : public ReturnsFixture {
protected:
    OrveloPelumar()
    {
        // Companies 4 and 5 make the run change to another form; 7 and 11 keep the twin's own.
        for (double e : {4.0, 5.0, 7.0, 11.0})
            empresa(e, 100);
    }
    // A return of company 11 with `itens` rows of 50,00 each, described in their order.
    void devolucaoCom(double id, int itens, int observacao = 0, double empresaCodigo = 11)
    {
        Devolucao d(id);
        d.empresa = empresaCodigo;
        // One referred note with an empty item list, so that notas[0] exists for the loop to fill.
        d.notas = {{}};
        // The number is padded to two digits, which gives descriptions of ten characters, the
        // width descricao() reads.
        for (int i = 1; i <= itens; ++i)
            d.notas[0].push_back({double(i), QString("PRODUTO %1").arg(i, 2, 10, QChar(u'0'))});
        d.observacoes = texto(observacao, u'O');
        devolucao(d);
    }
    // at(0) throws when nothing was printed, so the tests assert that there is one report before
    // they read from it.
    const tavro::report::ReportDocument& doc() { return output.reports.at(0).document; }
    QString descricao(const Forma& f, int pagina, int linha) { return cells(doc(), pagina, linha, f.colunaDescricao, 10); }
};

// Prints one return per case and follows it from the first page to the last: a full first page
// ends with the carried total, the next one opens with it, and the real totals appear on the last
// page.
TEST_F(OrveloPelumar, ItemsCarryOverToFurtherPagesWithTheirTotals)
{
    struct Case {
        const Forma* forma;
        int itens;
        int observacao;  // characters
        int paginas;
        int linhaTransporte;     // of the first page; 0: none
        int ultimaNaPrimeira;    // the last row on the first page
        const char* transporte;  // the total carried from the first page
    };
    // The cases stand on both sides of the page limit: 24 and 25 rows for pelumar, 25 and 26 for
    // sotavi. With an observation, pelumar's 24th row moves to the next page, so the carry line
    // rises from 52 to 51 and the total is 23 x 50,00 = 1.150,00.
    const Case cases[] = {
        {&kPelumar, 24, 0, 1, 0, 24, ""},
        {&kPelumar, 25, 0, 2, 52, 24, "1.200,00"},
        {&kPelumar, 24, 100, 2, 51, 23, "1.150,00"},
        {&kPelumar, 48, 0, 3, 52, 24, "1.200,00"},
        {&kSotavi, 25, 0, 1, 0, 25, ""},
        {&kSotavi, 26, 0, 2, 52, 25, "1.250,00"},
    };
    double id = 0;
    for (const Case& c : cases) {
        const Forma& f = *c.forma;
        SCOPED_TRACE(std::string(f.nome) + " " + std::to_string(c.itens) + " rows, observation " + std::to_string(c.observacao));
        // A return of its own for each case, so the status checked at the end cannot come from an
        // earlier run.
        ++id;
        devolucaoCom(id, c.itens, c.observacao);
        selecionaDevolucoes({id});
        // Reports collect across runs; without this the count would be wrong and doc() would still
        // read the first case.
        output.reports.clear();
        expectSetup();
        f.rotina(devolucoes.get(), devolucoes->RDprint1);
        ASSERT_EQ(output.reports.size(), 1u);
        // An assertion that stops the test, because the checks below index the pages by number.
        ASSERT_EQ(doc().pages.size(), c.paginas);
        EXPECT_EQ(doc().geometry.lines, 88);
        EXPECT_EQ(doc().geometry.columns, 165);
        EXPECT_EQ(descricao(f, 0, f.primeiraLinha), "PRODUTO 01");
        // For pelumar 28 + 24 - 1 = 51, for sotavi 27 + 25 - 1 = 51.
        const int ultimaLinha = f.primeiraLinha + c.ultimaNaPrimeira - 1;
        EXPECT_EQ(descricao(f, 0, ultimaLinha), QString("PRODUTO %1").arg(c.ultimaNaPrimeira, 2, 10, QChar(u'0')));
        for (int p = 0; p < c.paginas; ++p) {
            EXPECT_EQ(cells(doc(), p, f.linhaNumero, f.colunaNumero, 6), "000500") << "the header on page " << p;
            EXPECT_EQ(cells(doc(), p, 81 + (f.rotina == kSotavi.rotina ? 2 : 0), 147, 6), "000500") << "the stub on page " << p;
        }
        if (c.linhaTransporte) {
            const QString total = QString::fromLatin1(c.transporte);
            // sotavi's carried-forward line is its first totals line: the asterisks come after it
            EXPECT_EQ(cells(doc(), 0, c.linhaTransporte, 10, 9), "A TRANSPO");
            EXPECT_EQ(cells(doc(), 0, c.linhaTransporte, 38, total.size()), total);
            EXPECT_EQ(cells(doc(), 0, f.linhaBase, f.colunaBase, 8), "********") << "asterisks over a page that continues";
            // The label is padded to 28 characters from column 10, which puts the total in column
            // 38, the same column as on the carry line of the page before.
            EXPECT_EQ(cells(doc(), 1, f.primeiraLinha, 10, 28 + total.size()), "DE TRANSPORTE....           " + total);
            EXPECT_EQ(descricao(f, 1, f.primeiraLinha + 1),
                      QString("PRODUTO %1").arg(c.ultimaNaPrimeira + 1, 2, 10, QChar(u'0')));
        }
        const int ultima = c.paginas - 1;
        // Rows x 50,00; the last branch stands for the case of 48 rows.
        const QString totalProdutos = c.itens == 24   ? "1.200,00"
                                      : c.itens == 25 ? "1.250,00"
                                      : c.itens == 26 ? "1.300,00"
                                                      : "2.400,00";
        EXPECT_EQ(cells(doc(), ultima, f.linhaBase, f.colunaBase, 8), totalProdutos) << "the totals on the last page";
        if (c.observacao) {
            // the last row on the next page, the observation right after it
            EXPECT_EQ(descricao(f, 1, f.primeiraLinha + 1), "PRODUTO 24");
            EXPECT_EQ(cells(doc(), 1, f.primeiraLinha + 2, 10, c.observacao), texto(c.observacao, u'O'));
        }
        if (c.itens == 48) {
            EXPECT_EQ(descricao(f, 1, 51), "PRODUTO 47");
            EXPECT_EQ(descricao(f, 2, 29), "PRODUTO 48");
        }
        EXPECT_EQ(situacaoDevolucao(id), "I");
    }
}

// A run handed over prints the 96-line form in place of the twin's 88 lines and then ends with
// EAbort.
TEST_F(OrveloPelumar, TheCompanyOfTheReturnUnderTheCursorHandsTheRunOver)
{
    struct Case {
        const Forma* forma;
        double empresa;
        int linhas;  // of the form printed
        bool aborta;
    };
    const Case cases[] = {
        {&kPelumar, 4, 96, true},  {&kPelumar, 5, 96, true}, {&kPelumar, 7, 88, false},
        {&kPelumar, 0, 88, false}, {&kSotavi, 4, 96, true},  {&kSotavi, 7, 88, false},
    };
    double id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.forma->nome) + " company " + std::to_string(int(c.empresa)));
        ++id;
        Devolucao d(id);
        // Company 0 stands for a return without referred notes: it is stored with company 7 and
        // its notes are removed, so there is no note to take a company from.
        d.empresa = c.empresa ? c.empresa : 7;
        if (!c.empresa)
            d.notas.clear();
        devolucao(d);
        selecionaDevolucoes({id});
        output.reports.clear();
        // One set-up is expected per run, also when the run changes to another form.
        expectSetup();
        if (c.aborta)
            EXPECT_THROW(c.forma->rotina(devolucoes.get(), devolucoes->RDprint1), EAbort);
        else
            c.forma->rotina(devolucoes.get(), devolucoes->RDprint1);
        ASSERT_EQ(output.reports.size(), 1u);
        EXPECT_EQ(doc().geometry.lines, c.linhas);
        EXPECT_EQ(situacaoDevolucao(id), "I");
    }
}

TEST_F(OrveloPelumar, ACompanyThatCannotBeReadIsWarnedOfAndTheOwnFormPrints)
{
    // Company 4 would normally lead to the 96-line form, so the 88 lines below show that its code
    // was not read.
    devolucaoCom(1, 2, 0, 4);
    selecionaDevolucoes({1});
    // With the column renamed the company query fails while the connection stays up.
    exec("ALTER TABLE tavro_mat.nota_saida RENAME COLUMN codigo_empresa TO codigo_empresa_x");
    dialogs.expect("Nota Fiscal não encontrada para impressão.", tavro::ui::Button::OK);
    expectSetup();
    impressao_nota_devolucao_orvelo_pelumar(devolucoes.get(), devolucoes->RDprint1);
    // Put back before the first ASSERT, which would leave the test at once when it fails.
    exec("ALTER TABLE tavro_mat.nota_saida RENAME COLUMN codigo_empresa_x TO codigo_empresa");
    ASSERT_EQ(output.reports.size(), 1u);
    EXPECT_EQ(doc().geometry.lines, 88) << "company 0: pelumar's own form";
    EXPECT_EQ(situacaoDevolucao(1), "I");
}

}  // namespace
}  // namespace returns_test
