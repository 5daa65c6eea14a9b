// Brusqal's layout and the standard cycle it runs: cells of the form, the recording, the number.

#include "fixture.h"

#include "platform/core/exceptions.h"
#include "printing/outbound/layouts.h"

#include <QSqlQuery>
#include <QSqlError>

namespace outbound_test {
namespace {

using tavro::ui::Button;

// The tests share one order of work: empresa stores the last number, notaPadrao and seleciona
// supply the notes, expectSetup announces the setup dialog, and only then run starts the cycle.
// Dialogs open inside run, so their answers have to be registered before it.
class Brusqal : public OutboundFixture {
protected:
    // Note 10 of company 1 (last number 100) with two products and four titles of 30 characters.
    void notaPadrao(Nota n = Nota{10})
    {
        // Only empty lists are filled, so a test that brings its own products or titles keeps
        // them. A note without products cannot be made through this helper.
        if (n.itens.empty())
            n.itens = {{11, "PICANHA"}, {12, "ALCATRA"}};
        // An amount of 100000 prints as "100.000,00". Together with a number such as "101-01", the
        // due date and two double blanks it makes 6 + 2 + 10 + 2 + 10 = 30 characters.
        if (n.titulos.empty())
            n.titulos = {{"X-01", 100000}, {"X-02", 100000}, {"X-03", 100000}, {"X-04", 100000}};
        nota(n);
    }
    void run() { ImpressaoNotaSaidaBrusqal(&referencia); }
};

// With 100 as the stored last number the note becomes 101. The form shows it padded as "000101",
// and the titles X-01 to X-04 are renamed 101-01 to 101-04.
TEST_F(Brusqal, PrintsTheNoteAtTheFormsCellsAndRecordsIt)
{
    empresa(1, 100);
    notaPadrao();
    seleciona({10});
    expectSetup();
    run();

    ASSERT_EQ(output.reports.size(), 1u);
    const auto& d = output.reports[0].document;
    EXPECT_FALSE(output.reports[0].previewed);
    EXPECT_EQ(d.geometry.lines, 66);
    EXPECT_EQ(d.geometry.columns, 160);
    // A fatal assertion, because the cell checks that follow read page 0 and mean nothing without
    // it.
    ASSERT_EQ(d.pages.size(), 1);
    struct Cell {
        int row, column;
        const char* text;
    };
    // Leading blanks belong to the expected value: "   11" is a code right-aligned in five
    // positions. A change of field width shows up here even when the number itself is right.
    const Cell expected[] = {
        {4, 96, "XX"},
        {4, 128, "000101"},
        {9, 1, "VENDA DE PRODUCAO DO ESTABELECIMENTO"},
        {9, 52, "5.101"},
        {12, 1, "CLIENTE UM"},
        {12, 96, "12.345.678/0001-95"},
        {12, 138, "15/12/2026"},
        {14, 1, "RUA A, 10"},
        {14, 83, "CENTRO"},
        {14, 111, "88000-000"},
        {14, 138, "16/12/2026"},
        {16, 1, "BRUSQUE"},
        {16, 68, "4733330000"},
        {16, 90, "SC"},
        {16, 96, "123.456.789"},
        // four titles of 30 characters: columns 1, 41, 81, then the next row
        {18, 1, "101-01  16/01/2027  100.000,00"},
        {18, 41, "101-02  17/01/2027  100.000,00"},
        {18, 81, "101-03  18/01/2027  100.000,00"},
        {19, 1, "101-04  19/01/2027  100.000,00"},
        {22, 1, "   11"},
        {22, 9, "PICANHA"},
        {22, 84, "000"},
        {22, 93, "KG"},
        {22, 97, "  10,00"},
        {22, 108, "     10,00"},
        {22, 127, "    100,00"},
        {22, 145, "12,0"},
        {23, 1, "   12"},
        {23, 9, "ALCATRA"},
        {41, 19, "200,00"},
        {41, 50, "24,00"},
        {41, 85, "0,00"},
        {41, 115, "0,00"},
        {41, 140, "200,00"},
        {43, 19, "0,00"},
        {43, 50, "0,00"},
        {43, 140, "200,00"},
        {46, 2, "TRANSPORTES SUL"},
        {46, 73, "1"},
        {46, 79, "ABC1234"},
        {46, 105, "11222333000144"},
        {48, 2, "RODOVIA 1"},
        {48, 70, "ITAJAI"},
        {48, 97, "SC"},
        {48, 105, "999"},
        {50, 11, "3"},
        {50, 20, "CAIXAS"},
        {50, 51, "BRQ"},
        {50, 105, "120,00"},
        {50, 138, "100,00"},
        {51, 23, "Pedido No. - 7010"},
    };
    // The width read is the length of the expected text, so whatever stands further right on the
    // row is not compared. The length is taken after the UTF-8 conversion, so an accented letter
    // counts as one column and not two bytes.
    for (const Cell& c : expected) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(cells(d, 0, c.row, c.column, text.size()), text) << "row " << c.row << ", column " << c.column;
    }
    EXPECT_EQ(cells(d, 0, 19, 41, 5), "");  // nothing after the wrapped title

    // Recording reaches beyond the note: its status, number, series and kind, the company's last
    // number, the titles, the order's print date and the current account entry all change
    // together, and no transaction may stay open afterwards.
    EXPECT_EQ(situacao(10), "I");
    EXPECT_EQ(numero(10).toInt(), 101);
    EXPECT_EQ(sequencia(), 101);
    EXPECT_EQ(titulos(10), "101-01,101-02,101-03,101-04");
    EXPECT_EQ(scalar("SELECT serie || '/' || especie FROM tavro_mat.nota_saida WHERE sequencial_nota_saida = 10").toString(),
              "U/NF");
    EXPECT_FALSE(scalar("SELECT data_impressao_nota FROM tavro_ven.pedido WHERE sequencial_pedido = 10").isNull());
    EXPECT_EQ(scalar("SELECT documento FROM tavro_ven.conta_corrente_entidade WHERE id_conta_corrente = 10").toString(), "101");
    EXPECT_FALSE(database->InTransaction());
}

// The same customer is printed under four conditions. Kind "E" replaces its fiscal number by zeros
// and its registration by ISENTO, while a valid SUFRAMA blanks the rate cell.
TEST_F(Brusqal, CustomerKindAndSuframaChangeTheHeaderAndTheRates)
{
    struct Case {
        const char* name;
        QString tipoPessoa;
        const char* validade;  // SUFRAMA validity, nullptr: no SUFRAMA
        const char* numeroFiscal;
        const char* inscricao;
        const char* aliquota;
    };
    // The two SUFRAMA dates lie on either side of the 15/12/2026 the form prints for a standard
    // note: 2026-12-14 is one day too old, and the rate stays "12,0" as if there were no SUFRAMA.
    const Case cases[] = {
        {"company", "J", nullptr, "12.345.678/0001-95", "123.456.789", "12,0"},
        {"exempt producer", "E", nullptr, "00.000.000/0000-00", "ISENTO", "12,0"},
        {"valid SUFRAMA", "J", "2027-01-01", "12.345.678/0001-95", "123.456.789", ""},
        {"expired SUFRAMA", "J", "2026-12-14", "12.345.678/0001-95", "123.456.789", "12,0"},
    };
    empresa(1, 100);
    // Each case gets a fresh note, 10 to 13, because printing turns the status to "I" and a note
    // already printed is not recorded again.
    double sequencial = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        suframa(c.validade);
        Nota n{sequencial};
        n.tipoPessoa = c.tipoPessoa;
        notaPadrao(n);
        seleciona({sequencial});
        expectSetup();
        // Reports pile up over the cases. Without this the size check would fail from the second
        // case on, and index 0 would still be the first case's page.
        output.reports.clear();
        run();
        ASSERT_EQ(output.reports.size(), 1u);
        const auto& d = output.reports[0].document;
        EXPECT_EQ(cells(d, 0, 12, 96, 18), c.numeroFiscal);
        // Eleven positions hold "123.456.789" exactly but leave room after "ISENTO", hence the
        // trim before comparing.
        EXPECT_EQ(cells(d, 0, 16, 96, 11).trimmed(), c.inscricao);
        EXPECT_EQ(cells(d, 0, 22, 145, 4), c.aliquota);
        sequencial += 1;
    }
}

TEST_F(Brusqal, TheItemBandHoldsThirteenLines)
{
    struct Case {
        int produtos;
        double frete;
        bool recusada;
    };
    // Each product takes one line and a freight charge takes one more. So 13 products fit, 12 with
    // freight also make 13, and both 14 products and 13 with freight make 14 and are refused.
    const Case cases[] = {{13, 0, false}, {14, 0, true}, {12, 50, false}, {13, 50, true}};
    empresa(1, 100);
    double sequencial = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.produtos << " products, freight " << c.frete);
        Nota n{sequencial};
        for (int i = 0; i < c.produtos; ++i)
            n.itens.push_back({double(100 + i), QString("PRODUTO %1").arg(i)});
        n.frete = c.frete;
        notaPadrao(n);
        seleciona({sequencial});
        expectSetup();
        output.reports.clear();
        // Accepted cases move the last number on and refused ones do not, so the check is relative
        // to the value just before the run and does not depend on the order of the cases.
        const double antes = sequencia();
        // A refusal shows its message, then leaves through EAbort. The note keeps status "G" and
        // its provisional titles, no number is used up, and the printer component must be closed
        // again.
        if (c.recusada) {
            dialogs.expect("A nota possui mais itens que o permitido!", Button::OK);
            EXPECT_THROW(run(), EAbort);
            EXPECT_TRUE(output.reports.empty()) << "a refused note reaches no printer";
            EXPECT_EQ(situacao(sequencial), "G");
            EXPECT_EQ(sequencia(), antes);
            EXPECT_EQ(titulos(sequencial), "X-01,X-02,X-03,X-04");
            EXPECT_FALSE(tela->RDprint->Aberto());
        } else {
            run();
            ASSERT_EQ(output.reports.size(), 1u);
            EXPECT_EQ(situacao(sequencial), "I");
            EXPECT_EQ(sequencia(), antes + 1);
            // The freight sentence comes right below the last product. Products start at row 22,
            // so after 12 of them it is expected on row 34.
            if (c.frete > 0) {
                EXPECT_EQ(cells(output.reports[0].document, 0, 22 + c.produtos, 11, 24), "VENDA SOB. CLAUSULA CIF.");
            }
        }
        EXPECT_FALSE(database->InTransaction());
        sequencial += 1;
    }
}

TEST_F(Brusqal, BodyTextsAndObservationsFillTheBand)
{
    empresa(1, 100);
    Nota n{10};
    // The CR LF pair starts a new row of the form; each part then begins at column 11 again.
    n.observacoesCorpo = "PRIMEIRA LINHA\r\nSEGUNDA LINHA";
    notaPadrao(n);
    observacaoGrupo(10, QString(150, 'A'));
    seleciona({10});
    expectSetup();
    run();
    ASSERT_EQ(output.reports.size(), 1u);
    const auto& d = output.reports[0].document;
    // two products, then the body text on two rows, then the observation in two pieces of 143
    EXPECT_EQ(cells(d, 0, 24, 11, 14), "PRIMEIRA LINHA");
    EXPECT_EQ(cells(d, 0, 25, 11, 13), "SEGUNDA LINHA");
    EXPECT_EQ(cells(d, 0, 26, 11, 143), QString(143, 'A'));
    // Of the 150 letters 143 fill row 26 and 7 are left. Ten positions are read and seven letters
    // expected, which also shows that nothing follows them.
    EXPECT_EQ(cells(d, 0, 27, 11, 10), QString(7, 'A'));
}

TEST_F(Brusqal, AnEmptySelectionPrintsNothing)
{
    empresa(1, 100);
    // No setup is expected here: with nothing selected the run returns normally before asking
    // anything, and the last number stays at 100.
    seleciona({});
    run();
    EXPECT_TRUE(output.reports.empty());
    EXPECT_TRUE(dialogs.seen().isEmpty());
    EXPECT_EQ(sequencia(), 100);
}

// Number 77 lies below the stored 100 and is still printed, padded to six digits. The current
// account entry keeps "PED", where a first print would have written the note's number.
TEST_F(Brusqal, ANotePrintedBeforeKeepsItsNumberAndIsNotRecordedAgain)
{
    empresa(1, 100);
    Nota n{10};
    n.situacao = "I";
    n.numero = 77;
    notaPadrao(n);
    seleciona({10});
    expectSetup();
    run();
    ASSERT_EQ(output.reports.size(), 1u);
    EXPECT_EQ(cells(output.reports[0].document, 0, 4, 128, 6), "000077");
    EXPECT_EQ(numero(10).toInt(), 77);
    EXPECT_EQ(sequencia(), 100);
    EXPECT_EQ(titulos(10), "77-01,77-02,77-03,77-04");
    EXPECT_EQ(scalar("SELECT documento FROM tavro_ven.conta_corrente_entidade WHERE id_conta_corrente = 10").toString(), "PED");
}

TEST_F(Brusqal, AGivenNumberNumbersTheNotesInTurn)
{
    empresa(1, 100);
    for (double s : {10, 11, 12})
        notaPadrao(Nota{s});
    seleciona({10, 11, 12});
    tela->InformaNumero(500);
    // Brusqal makes one report per note and asks for the setup each time, so three notes need
    // three answers.
    for (int i = 0; i < 3; ++i)
        expectSetup();
    run();
    EXPECT_EQ(output.reports.size(), 3u);
    EXPECT_EQ(numero(10).toInt(), 500);
    EXPECT_EQ(numero(11).toInt(), 501);
    EXPECT_EQ(numero(12).toInt(), 502);
    // The host's number is left one past the last one used, ready for a further run, while the
    // stored number is the last one used, 502.
    EXPECT_EQ(tela->NumeroNota, 503);
    EXPECT_EQ(sequencia(), 502);
    EXPECT_EQ(cells(output.reports[2].document, 0, 4, 128, 6), "000502");
}

// The given 500 is accepted for the note, but the stored 900 is higher and stays. Lowering it
// would hand out numbers from 501 on a second time.
TEST_F(Brusqal, TheStoredLastNumberNeverMovesBackwards)
{
    empresa(1, 900);
    notaPadrao();
    seleciona({10});
    tela->InformaNumero(500);
    expectSetup();
    run();
    EXPECT_EQ(numero(10).toInt(), 500);
    EXPECT_EQ(sequencia(), 900);
}

// A note that cannot be numbered is refused with an error, outputs nothing and leaves no trace in
// the database.
TEST_F(Brusqal, ANoteThatCannotBeNumberedIsNotRecorded)
{
    struct Case {
        const char* name;
        // Runs after the tables are emptied, so each case builds its own company and sequence
        // state before the standard note is added.
        std::function<void()> arrange;
    };
    const Case cases[] = {
        {"the company has no sequence row", [this] { empresa(1, 0, false); }},
        {"the given number is another note's",
         [this] {
             empresa(1, 100);
             Nota antiga(9);
             antiga.situacao = "I";
             antiga.numero = 500;
             notaPadrao(antiga);
             tela->InformaNumero(500);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases use company 1 and note 10, so the rows of the case before have to go before
        // the same keys are inserted again.
        exec("DELETE FROM tavro_mat.nota_saida_sequencia");
        exec("DELETE FROM tavro_ven.parametros");
        exec("DELETE FROM tavro_fis.empresa");
        exec("DELETE FROM tavro_ven.conta_corrente_entidade");
        exec("DELETE FROM tavro_fin.relacionamento_titulo_receber");
        exec("DELETE FROM tavro_fin.titulo_receber");
        exec("DELETE FROM tavro_ven.item_saida_produto");
        exec("DELETE FROM tavro_ven.produto");
        exec("DELETE FROM tavro_mat.nota_saida");
        exec("DELETE FROM tavro_ven.pedido");
        // Has to come before arrange, since the second case gives its own number there.
        tela->InformaNumero(0);
        output.reports.clear();
        c.arrange();
        notaPadrao();
        seleciona({10});
        expectSetup();
        EXPECT_THROW(run(), Exception);
        EXPECT_TRUE(output.reports.empty());
        EXPECT_EQ(situacao(10), "G");
        EXPECT_TRUE(numero(10).isNull());
        EXPECT_EQ(titulos(10), "X-01,X-02,X-03,X-04");
        EXPECT_FALSE(database->InTransaction());
        EXPECT_FALSE(tela->RDprint->Aberto());
    }
}

// The first setup is accepted and the second cancelled. Note 10 stays recorded as 101, note 11
// keeps its status and titles, and the cancelled note uses up no number.
TEST_F(Brusqal, ACancelledSetupEndsTheRunSilently)
{
    empresa(1, 100);
    notaPadrao(Nota{10});
    notaPadrao(Nota{11});
    seleciona({10, 11});
    expectSetup();
    expectSetup(false);
    EXPECT_THROW(run(), EAbort);
    EXPECT_EQ(output.reports.size(), 1u);
    EXPECT_EQ(situacao(10), "I");
    EXPECT_EQ(situacao(11), "G");
    EXPECT_EQ(titulos(11), "X-01,X-02,X-03,X-04");
    EXPECT_EQ(sequencia(), 101);
    EXPECT_FALSE(tela->RDprint->Aberto());
}

// The lock is not held while the pages go out: a second workstation takes the next number at once.
TEST_F(Brusqal, TheLockEndsBeforeThePagesGoOut)
{
    empresa(1, 100);
    notaPadrao(Nota{10});
    notaPadrao(Nota{11});
    // Note 11 exists but is left out of the selection: it is the one the second session will
    // number.
    seleciona({10});
    expectSetup();

    double outroNumero = 0;
    QString erro;
    // The hook fires in the middle of run, while the pages of note 10 go out. The other session
    // can get 102 without an error only if 101 is already committed and the sequence released by
    // then.
    output.onPrint = [&] { outroNumero = outraSessaoNumera(1, 11, &erro); };
    EXPECT_NO_THROW(run());
    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_EQ(numero(10).toInt(), 101);
    EXPECT_EQ(outroNumero, 102);
    EXPECT_EQ(sequencia(), 102);
}

}  // namespace
}  // namespace outbound_test
