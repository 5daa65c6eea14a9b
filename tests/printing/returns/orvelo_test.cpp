// The orvelo family: the forms of taquemo, brenoca and orvelo's own (each twin's cells from one
// table), taquemo's lower listing, the hand-over by the company of the return the user stands on.

#include "returns_fixture.h"

#include "platform/core/exceptions.h"
#include "platform/db/errors.h"
#include "printing/returns/corrida_devolucoes.h"
#include "printing/returns/layouts.h"

#include <QRegularExpression>

namespace returns_test {
namespace {

using tavro::ui::Button;
using Rotina = void (*)(TF_Devolucao_Nota_Saida*, TRDprint*);

struct Pos {
    int linha, coluna;
};

// Where each form prints a text of the standard return.
struct Forma {
    const char* nome;
    Rotina rotina;
    int linhas;
    // The cell where each text starts. nome_ is the client's name on the form, while nome is the
    // label of the trace.
    Pos numero, xx, nome_, documento, hora, produto, descricao, observacao, base, valorTotal, transportadora, referencia;
    // How many referred notes the form lists; further ones are left out.
    int notasReferidas;
};
// The values are matched by order alone, and the positions share one type: two of them swapped
// still compile and show up just as failed cells.
const Forma kFormas[] = {
    {"taquemo",
     impressao_nota_devolucao_orvelo_taquemo,
     96,
     {3, 120},
     {3, 100},
     {11, 5},
     {11, 92},
     {15, 123},
     {22, 6},
     {22, 16},
     {25, 16},
     {43, 21},
     {45, 126},
     {48, 5},
     {55, 5},
     5},
    {"brenoca",
     impressao_nota_devolucao_orvelo_bernoca,
     96,
     {2, 120},
     {2, 85},
     {10, 5},
     {11, 88},
     {15, 123},
     {21, 6},
     {21, 16},
     {24, 16},
     {39, 21},
     {41, 126},
     {44, 5},
     {51, 5},
     9},
    {"orvelo",
     impressao_nota_devolucao_orvelo,
     86,
     {4, 117},
     {6, 116},
     {16, 1},
     {16, 96},
     {21, 140},
     {33, 1},
     {33, 11},
     {36, 11},
     {56, 19},
     {59, 145},
     {63, 2},
     {72, 2},
     6},
};

// Stores the standard return and reads its cells back from the first report.
class Orvelo : public ReturnsFixture {
protected:
    Orvelo() : ReturnsFixture(true)
    {
        // Company 4 leads to taquemo's form and 5 to brenoca's; with 7 orvelo's routine keeps its
        // own.
        for (double e : {4.0, 5.0, 7.0})
            empresa(e, 100);
    }
    // A return of the company with two products, an observation and `notas` referred notes.
    void padrao(double id, double empresaCodigo, int notas = 1)
    {
        Devolucao d(id);
        d.empresa = empresaCodigo;
        d.notas.clear();
        // The first note carries both products and the others are empty, so the number of referred
        // notes can grow while the total stays at 2 x 50,00 = 100,00.
        for (int k = 1; k <= notas; ++k)
            d.notas.push_back(k == 1 ? std::vector<Item>{{11, "PICANHA"}, {12, "ALCATRA"}} : std::vector<Item>{});
        d.observacoes = "AVARIA";
        devolucao(d);
        // The entry note has the same key as the return. These two amounts are what the
        // substitution boxes are checked against, 40,00 and 4,80.
        exec(QString("UPDATE tavro_mat.nota_entrada SET base_icms_substituicao = 40, valor_icms_substituicao = 4.8 "
                     "WHERE sequencial_nota_entrada = %1")
                 .arg(id));
    }
    void imprime(Rotina r) { r(devolucoes.get(), devolucoes->RDprint1); }
    const tavro::report::ReportDocument& pagina() { return output.reports.at(0).document; }
    // Reads from the first page, which is enough for the forms where the standard return fits on
    // one.
    QString em(Pos p, int n) { return cells(pagina(), 0, p.linha, p.coluna, n); }
};

// Runs one body over the three forms, so a text that moves on a form needs a change in kFormas and
// not here.
TEST_F(Orvelo, EachFormPrintsTheReturnAtItsCells)
{
    double id = 0;
    for (const Forma& f : kFormas) {
        SCOPED_TRACE(f.nome);
        ++id;
        // Ten notes are more than any of the forms lists (5, 9 and 6), so both the last one
        // printed and the cut after it are checked.
        padrao(id, 7, 10);
        selecionaDevolucoes({id});
        output.reports.clear();
        expectSetup();
        imprime(f.rotina);
        ASSERT_EQ(output.reports.size(), 1u);
        EXPECT_EQ(pagina().geometry.lines, f.linhas);
        EXPECT_EQ(em(f.numero, 6), "000500");
        EXPECT_EQ(em(f.xx, 2), "XX");
        EXPECT_EQ(em(f.nome_, 21), "101 - CLIENTE UM LTDA");
        EXPECT_EQ(em(f.documento, 18), "12.345.678/0001-95");
        // The time comes from the clock of the run, so its shape is checked and not its value.
        EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d$").match(em(f.hora, 8)).hasMatch()) << em(f.hora, 8).toStdString();
        EXPECT_EQ(em(f.produto, 7), "     11");
        EXPECT_EQ(em(f.descricao, 7), "PICANHA");
        EXPECT_EQ(em({f.descricao.linha + 1, f.descricao.coluna}, 7), "ALCATRA");
        EXPECT_EQ(em(f.observacao, 6), "AVARIA") << "after one empty line";
        EXPECT_EQ(em(f.base, 6), "100,00");
        EXPECT_EQ(em(f.valorTotal, 6), "100,00");
        EXPECT_EQ(em(f.transportadora, 15), "TRANSPORTES SUL");
        EXPECT_EQ(em(f.referencia, 30), "ENTRADA DEVOLUCAO REFERENTE A:");
        for (int k = 1; k <= 10; ++k) {
            // Note k of return id has the number 7000 + id x 10 + k, so return 2 starts at 7021.
            // Past the form's limit the line must be empty.
            const QString esperado = k <= f.notasReferidas ? QString("NOTA FISCAL Nro. %1").arg(7000 + id * 10 + k) : QString();
            EXPECT_EQ(cells(pagina(), 0, f.referencia.linha + k, f.referencia.coluna, 21).trimmed(), esperado) << "note " << k;
        }
        EXPECT_EQ(situacaoDevolucao(id), "I");
    }
}

// Prints the same return on taquemo's form and then on brenoca's, to set apart what the first has
// and the second lacks: substitution values and the lower listing.
TEST_F(Orvelo, TheSubstitutionValuesTheStubAndTheLowerListing)
{
    padrao(1, 7);
    // A discount of 5 percent and 10,00 on note 11, the first note of return 1.
    exec("INSERT INTO tavro_mat.nota_saida_desconto VALUES (11, 'PR', 5, 10)");
    selecionaDevolucoes({1});
    expectSetup();
    imprime(impressao_nota_devolucao_orvelo_taquemo);
    ASSERT_EQ(output.reports.size(), 1u);
    EXPECT_EQ(cells(pagina(), 0, 43, 75, 5), "40,00");
    EXPECT_EQ(cells(pagina(), 0, 43, 101, 4), "4,80");
    EXPECT_EQ(cells(pagina(), 0, 66, 118, 6), "000500");
    EXPECT_EQ(cells(pagina(), 0, 72, 9, 7), "     11");
    EXPECT_EQ(cells(pagina(), 0, 72, 17, 7), "PICANHA");
    EXPECT_EQ(cells(pagina(), 0, 72, 101, 7), " 10,000");
    EXPECT_EQ(cells(pagina(), 0, 72, 122, 10), "     50,00");
    EXPECT_EQ(cells(pagina(), 0, 73, 17, 7), "ALCATRA");
    EXPECT_EQ(line(pagina(), 0, 74).trimmed(), "") << "the discount row's line stays empty";

    output.reports.clear();
    // The first run marked the return I; this puts it back to G for the second form.
    exec("UPDATE tavro_ven.devolucao_cliente SET situacao = 'G'");
    expectSetup();
    imprime(impressao_nota_devolucao_orvelo_bernoca);
    ASSERT_EQ(output.reports.size(), 1u);
    EXPECT_EQ(cells(pagina(), 0, 39, 75, 4), "0,00") << "no substitution values on brenoca's form";
    EXPECT_EQ(cells(pagina(), 0, 66, 118, 6), "000500");
    EXPECT_EQ(line(pagina(), 0, 72).trimmed(), "");
    EXPECT_EQ(cells(pagina(), 0, 23, 16, 33), "DESCONTO PROMOCIONAL.....:  5.00%");
    EXPECT_EQ(cells(pagina(), 0, 23, 122, 10), "     10,00");
}

// orvelo hands over for companies 4 and 5 and prints its own 86-line form otherwise. continuo has
// no form of its own here: company 4 gets taquemo's, and the other cases get brenoca's.
TEST_F(Orvelo, TheCompanyOfTheReturnUnderTheCursorChoosesTheForm)
{
    struct Case {
        const char* nome;
        Rotina rotina;
        double empresa;  // of the current return's first note; 0: it refers to none
        int linhas;      // of the form printed
        // Taquemo's and brenoca's forms both have 96 lines, so the line of the number, 3 or 2, is
        // what tells them apart.
        Pos numero;
        bool aborta;
    };
    // Orvelo's hand-over ends with EAbort once the other form is printed, while continuo comes
    // back normally from the same forms.
    const Case cases[] = {
        {"orvelo, company 4", impressao_nota_devolucao_orvelo, 4, 96, {3, 120}, true},
        {"orvelo, company 5", impressao_nota_devolucao_orvelo, 5, 96, {2, 120}, true},
        {"orvelo, company 7", impressao_nota_devolucao_orvelo, 7, 86, {4, 117}, false},
        {"orvelo, no note", impressao_nota_devolucao_orvelo, 0, 86, {4, 117}, false},
        {"continuo, company 4", impressao_nota_devolucao_orvelo_continuo, 4, 96, {3, 120}, false},
        {"continuo, company 5", impressao_nota_devolucao_orvelo_continuo, 5, 96, {2, 120}, false},
        {"continuo, company 7", impressao_nota_devolucao_orvelo_continuo, 7, 96, {2, 120}, false},
        {"continuo, no note", impressao_nota_devolucao_orvelo_continuo, 0, 96, {2, 120}, false},
    };
    double id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        // Two returns per case, so the key moves on by two.
        id += 2;
        // The user stands on the first return; the selection also holds one of company 7.
        padrao(id, c.empresa ? c.empresa : 7, c.empresa ? 1 : 0);
        // This one would choose a different form in the cases of company 4 and in orvelo's case of
        // company 5; that both pages share one form shows that the choice is made once per run.
        padrao(id + 1, 7);
        selecionaDevolucoes({id, id + 1});
        output.reports.clear();
        expectSetup();
        if (c.aborta)
            EXPECT_THROW(imprime(c.rotina), EAbort);
        else
            imprime(c.rotina);
        ASSERT_EQ(output.reports.size(), 1u);
        EXPECT_EQ(pagina().geometry.lines, c.linhas);
        EXPECT_EQ(pagina().pages.size(), 2) << "the whole selection on the one form";
        EXPECT_EQ(cells(pagina(), 0, c.numero.linha, c.numero.coluna, 6), "000500");
        EXPECT_EQ(situacaoDevolucao(id), "I");
        EXPECT_EQ(situacaoDevolucao(id + 1), "I");
    }
}

// Unlike pelumar, which warns and goes on with its own form, continuo stops after the warning and
// the return stays at G. No set-up is expected for that reason.
TEST_F(Orvelo, ContinuoWarnsWhenTheCompanyCannotBeRead)
{
    padrao(1, 4);
    selecionaDevolucoes({1});
    // Renaming the column makes the company query fail without ending the session.
    comoDono("ALTER TABLE tavro_mat.nota_saida RENAME COLUMN codigo_empresa TO codigo_empresa_x");
    dialogs.expect("Nota Fiscal não encontrada para impressão.", Button::OK);
    imprime(impressao_nota_devolucao_orvelo_continuo);
    // Restored before the checks, so the later queries meet the normal table.
    comoDono("ALTER TABLE tavro_mat.nota_saida RENAME COLUMN codigo_empresa_x TO codigo_empresa");
    EXPECT_TRUE(output.reports.empty());
    EXPECT_EQ(situacaoDevolucao(1), "G");
}

// A lost connection must not be taken for a company that cannot be read: there the user gets a
// box, here the error itself has to reach the caller.
TEST_F(Orvelo, ALostConnectionAtTheCompanyQueryIsRaisedAsTheLossAndNothingPrints)
{
    const struct {
        const char* nome;
        Rotina rotina;
    } cases[] = {
        {"orvelo", impressao_nota_devolucao_orvelo},
        {"continuo", impressao_nota_devolucao_orvelo_continuo},
        {"pelumar", impressao_nota_devolucao_orvelo_pelumar},
        {"sotavi", impressao_nota_devolucao_orvelo_sotavi},
    };
    double id = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nome);
        ++id;
        // Company 4 would hand orvelo, pelumar and sotavi over to another form, so the loss falls
        // before that choice can be made.
        padrao(id, 4);
        selecionaDevolucoes({id});
        output.reports.clear();
        // Read while the session is still up, to be compared after the reconnection.
        const QVariant numero = numeroDevolucao(id);
        encerraSessao();
        try {
            imprime(c.rotina);
            // Reached when the routine returns normally. An exception of another type is not
            // caught below and fails the test as well.
            ADD_FAILURE() << "the run ended without an error";
        } catch (const EDatabaseError& e) {
            EXPECT_FALSE(e.LostConnection().isEmpty());
            EXPECT_TRUE(e.Message().contains(ConnectionLostText())) << e.Message().toStdString();
        }
        // Nothing was announced to the dialogs in this test, so a box or a set-up shown during the
        // run would count as unexpected.
        EXPECT_TRUE(dialogs.verify()) << "no box, no printer setup";
        EXPECT_TRUE(output.reports.empty());
        // The situation and the number are read from the database, which needs a session again.
        reconecta();
        EXPECT_EQ(situacaoDevolucao(id), "G");
        EXPECT_EQ(numeroDevolucao(id), numero);
    }
}

// The tag goes in as an SQL comment right after the first keyword, which leaves the meaning of the
// statement as it was.
TEST(Etiqueta, TheTagFollowsTheFirstSelectOrBegin)
{
    using tavro::printing::returns::Etiquetada;
    EXPECT_EQ(Etiquetada({" SELECT NS.NOTA_SAIDA", "  FROM X"}, "PRG#7920"),
              QStringList({" SELECT /*PRG#7920*/ NS.NOTA_SAIDA", "  FROM X"}));
    // The keyword is found in lower case too and keeps its spelling.
    EXPECT_EQ(Etiquetada({"select nvl(a,'0') a"}, "PRG#7920"), QStringList({"select /*PRG#7920*/ nvl(a,'0') a"}));
    // The blanks after BEGIN stay, now behind the tag.
    EXPECT_EQ(Etiquetada({" BEGIN  ", " END; "}, "PRG#7920").first(), " BEGIN /*PRG#7920*/  ");
    // Without a tag the text comes back unchanged, with no empty comment in it.
    EXPECT_EQ(Etiquetada({" SELECT 1"}, QString()).first(), " SELECT 1");
}

}  // namespace
}  // namespace returns_test
