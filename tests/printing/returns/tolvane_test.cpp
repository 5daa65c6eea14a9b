// Tolvane's return form: its cells on varmok's page, the carry-over in pages of 14 and 13 rows with
// the page label at line 52, the number by controla_formulario (the series-6 maximum under the
// sequence lock, given once), the guard on the entry note, a failure that undoes the whole run, a
// key naming no return, and two workstations numbering at once.

#include "returns_fixture.h"

#include "platform/core/exceptions.h"
#include "platform/report/refusals.h"
#include "printing/returns/layouts.h"

namespace returns_test {
namespace {

using tavro::ui::Button;

class Tolvane : public ReturnsFixture {
protected:
    Tolvane()
    {
        // Company 1 starts with its counter at 100 and with numbering by series on, so a newly
        // numbered return gets 801 unless a test changes the data.
        empresa(1, 100);
        controla("0");
        // The company's highest series-6 numbers: outbound 800, entry 790 (other series do not count).
        exec(
            "INSERT INTO tavro_mat.nota_saida (sequencial_nota_saida, nota_saida, situacao, codigo_empresa, serie, especie) "
            "VALUES (90001, 800, 'I', 1, '6', 'NF'), (90002, 950, 'I', 1, '1', 'NF'), (90003, 990, 'I', 1, '6', 'NFE')");
        // Entry notes are numbered in the same series. This one lies below 800, so the next number
        // stays 801. Keys from 90001 keep clear of those the returns use for their own notes.
        exec(
            "INSERT INTO tavro_mat.nota_entrada (sequencial_nota_entrada, nota_entrada, codigo_empresa, serie, especie) "
            "VALUES (90001, 790, 1, '6', 'NF')");
    }
    // A return whose entry note is of series 6, species NF.
    void devolucaoSerie6(const Devolucao& d)
    {
        // The entry note is stored under the return's id and must exist before the update can find
        // it. A test that needs a company without a series-6 note calls devolucao() alone.
        devolucao(d);
        exec(QString("UPDATE tavro_mat.nota_entrada SET serie = '6', especie = 'NF' WHERE sequencial_nota_entrada = %1")
                 .arg(d.id));
    }
    void devolucaoCom(double id, int itens)
    {
        Devolucao d(id);
        d.notas = {{}};
        for (int i = 1; i <= itens; ++i)
            d.notas[0].push_back(Item{double(i), QString("PRODUTO %1").arg(i, 2, 10, QChar(u'0'))});
        devolucaoSerie6(d);
    }
    // This form asks one dialog per run. If a refusal is due, its error box has to be queued by
    // the test.
    void imprime(bool confirma = true)
    {
        expectSetup(confirma);  // the host's print dialog
        impressao_nota_devolucao_tolvane(devolucoes.get(), devolucoes->RDprint1);
    }
    const tavro::report::ReportDocument& doc(int report = 0) { return output.reports.at(report).document; }
};

struct Cell {
    int row, column;
    const char* text;
};

TEST_F(Tolvane, PrintsTheReturnAtTheFormsCellsAndNumbersItAfterTheSeries)
{
    Devolucao d(1);
    d.descontos = {{"PR", 5, 10}};
    devolucaoSerie6(d);
    selecionaDevolucoes({1});
    imprime();

    ASSERT_EQ(output.reports.size(), 1u);
    EXPECT_EQ(doc().geometry.lines, 66);
    EXPECT_EQ(doc().geometry.columns, 166);
    ASSERT_EQ(doc().pages.size(), 1);
    // The figures tie up: 10,000 at 5,00 makes 50,00, two such products make the base of 100,00,
    // and 12,0 percent of it makes the tax of 12,00.
    const Cell expected[] = {
        {4, 144, "000801"},
        {8, 102, "XX"},
        {14, 2, "DEVOLUCAO DE VENDA"},
        {14, 49, "1202"},
        {17, 2, "101 - CLIENTE UM LTDA"},
        {17, 104, "12.345.678/0001-95"},
        {17, 148, "15/12/2026"},
        {19, 4, "RUA A, 10 10"},
        {19, 79, "CENTRO"},
        {19, 124, "88000-000"},
        {19, 148, "16/12/2026"},
        {21, 4, "BRUSQUE"},
        {21, 66, "4733330000"},
        {21, 95, "SC"},
        {21, 106, "123.456.789"},
        {25, 2, "     11"},
        {25, 12, "PICANHA"},
        {25, 72, "      10,000"},
        {25, 88, "000"},
        {25, 94, "KG"},
        {25, 99, "    002"},
        {25, 119, "      5,00"},
        {25, 145, "     50,00"},
        {25, 156, "12,0"},
        {26, 12, "ALCATRA"},
        {27, 12, "DESCONTO PROMOCIONAL.....:  5.00%"},
        {27, 120, "     10,00"},
        {42, 12, "100,00"},
        {42, 44, "12,00"},
        {42, 80, "0,00"},
        {42, 110, "0,00"},
        {42, 138, "100,00"},
        {44, 12, "0,00"},
        {44, 44, "0,00"},
        {44, 80, "0,00"},
        {44, 110, "0,00"},
        {44, 138, "100,00"},
        {47, 2, "TRANSPORTES SUL"},
        {47, 98, "1"},
        {47, 102, "ABC1234"},
        {47, 128, "11222333000144"},
        {49, 2, "RODOVIA 1 55"},
        {49, 82, "ITAJAI"},
        {49, 120, "SC"},
        {49, 128, "999"},
        {51, 12, "4"},
        {51, 20, "CAIXAS"},
        {51, 50, "VARMOK"},
        {53, 23, "ENTRADA DEVOLUCAO REFERENTE A:"},
        {54, 23, "NOTA FISCAL Nro. 7011 EMITIDA EM: 01/11/2026"},
        {63, 144, "000801"},
    };
    // Only as many cells as the text has are compared. Leading blanks in the amounts thus fix
    // their right alignment, and what stands after a text is not checked.
    for (const Cell& c : expected) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(cells(doc(), 0, c.row, c.column, text.size()), text) << "row " << c.row << ", column " << c.column;
    }
    EXPECT_EQ(line(doc(), 0, 52).trimmed(), "") << "one page: no page label";
    EXPECT_EQ(situacaoDevolucao(1), "I");
    EXPECT_EQ(numeroDevolucao(1).toInt(), 801);
    // The counter jumps from 100 to the number given, not to 101.
    EXPECT_EQ(sequencia(), 801);
    EXPECT_FALSE(database->InTransaction());
}

TEST_F(Tolvane, RowsCarryOverWithPageLabelsAtLine52)
{
    struct Case {
        int itens;
        QStringList rotulos;  // line 52 of each page
    };
    // A page that fills up opens the next one even when no row is left. The first holds 14 rows
    // and a later one 13: 13 rows make one page, 14 make two and 27 make three, with no product on
    // the last page in both longer cases.
    const Case cases[] = {
        {13, {""}},
        {14, {"Folha 01 / 02 - Continua...", "Folha 02 / 02"}},
        {27, {"Folha 01 / 03 - Continua...", "Folha 02 / 03 - Continua...", "Folha 03 / 03"}},
    };
    // With this setting the returns print their entry note's number, 500 in each case.
    controla("1");
    double id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.itens);
        ++id;
        devolucaoCom(id, c.itens);
        selecionaDevolucoes({id});
        output.reports.clear();
        imprime();
        ASSERT_EQ(output.reports.size(), 1u);
        ASSERT_EQ(doc().pages.size(), c.rotulos.size());
        EXPECT_EQ(cells(doc(), 0, 25, 12, 10), "PRODUTO 01");
        EXPECT_EQ(cells(doc(), 0, 24 + std::min(c.itens, 14), 12, 10),
                  QString("PRODUTO %1").arg(std::min(c.itens, 14), 2, 10, QChar(u'0')));
        for (int p = 0; p < c.rotulos.size(); ++p) {
            EXPECT_EQ(cells(doc(), p, 52, 2, 30).trimmed(), c.rotulos[p]) << "page " << p;
            EXPECT_EQ(cells(doc(), p, 8, 102, 2), "XX") << "page " << p;
            EXPECT_EQ(cells(doc(), p, 4, 144, 6), "000500") << "page " << p;
            EXPECT_EQ(cells(doc(), p, 63, 144, 6), "000500") << "page " << p;
            EXPECT_EQ(cells(doc(), p, 17, 148, 10), "15/12/2026") << "page " << p;
        }
        const int ultima = int(c.rotulos.size()) - 1;
        EXPECT_EQ(cells(doc(), ultima, 51, 50, 6), "VARMOK");
        EXPECT_EQ(cells(doc(), ultima, 53, 23, 30), "ENTRADA DEVOLUCAO REFERENTE A:");
        if (c.itens > 13) {
            // the carried-forward line falls on the line of the authorization text, which the
            // component prints over it
            EXPECT_EQ(cells(doc(), 0, 39, 12, 16), "EMISSAO AUTORIZA");
            EXPECT_EQ(cells(doc(), 0, 38, 12, 10), "PRODUTO 14");
            EXPECT_EQ(cells(doc(), 0, 42, 12, 6), "******") << "the totals belong to the last page";
            EXPECT_EQ(cells(doc(), 0, 47, 2, 16), "****************");
            EXPECT_EQ(cells(doc(), 0, 51, 142, 7), "*******");
            EXPECT_EQ(cells(doc(), 0, 53, 23, 30).trimmed(), "") << "the reference notes belong to the last page";
        }
        if (c.itens == 14) {
            EXPECT_EQ(line(doc(), 1, 22).trimmed(), "") << "a page after the last row holds no row";
        }
        if (c.itens == 27) {
            EXPECT_EQ(cells(doc(), 1, 22, 10, 27), "DE TRANSPORTE .....  700,00");
            EXPECT_EQ(cells(doc(), 1, 23, 12, 10), "PRODUTO 15");
            EXPECT_EQ(cells(doc(), 1, 35, 12, 10), "PRODUTO 27");
            EXPECT_EQ(cells(doc(), 1, 36, 28, 29), "A TRANSPORTAR....    1.350,00");
            EXPECT_EQ(cells(doc(), 1, 39, 12, 20), "EMISSAO AUTORIZADA P");
        }
    }
}

TEST_F(Tolvane, TheNumberFollowsTheSettingTheReturnAndTheEntryNote)
{
    struct Case {
        const char* controla;
        const char* situacao;         // the return's
        const char* situacaoEntrada;  // the entry note's
        int numero;                   // printed
        bool registrada;
        int sequencia;  // the company's last number after the run
    };
    // Setting "0" numbers from the series, and "NULL" acts like "1". In the last two cases the
    // entry note is already printed or cancelled, which blocks the recording: the form still
    // prints, with 500, and the counter stays at 100.
    const Case cases[] = {
        {"1", "G", "G", 500, true, 500},  {"NULL", "G", "G", 500, true, 500}, {"0", "G", "G", 801, true, 801},
        {"0", "I", "G", 500, true, 500},   // printed before: its entry note's number, recorded again
        {"0", "G", "I", 500, false, 100},  // the entry note printed: nothing recorded, no number drawn
        {"0", "G", "C", 500, false, 100},
    };
    double id = 0;
    for (const Case& c : cases) {
        // The first operand is made a std::string because two char pointers cannot be added.
        SCOPED_TRACE(std::string(c.controla) + "/" + c.situacao + "/" + c.situacaoEntrada);
        ++id;
        // Each case starts with the counter at 100 and no return holding a number, whatever the
        // cases before it recorded.
        exec("UPDATE tavro_mat.nota_saida_sequencia SET sequencia_nota = 100");
        exec("UPDATE tavro_ven.devolucao_cliente SET numero_nota_entrada = NULL");
        controla(c.controla);
        Devolucao d(id);
        d.situacao = c.situacao;
        d.situacaoEntrada = c.situacaoEntrada;
        devolucaoSerie6(d);
        selecionaDevolucoes({id});
        output.reports.clear();
        imprime();
        ASSERT_EQ(output.reports.size(), 1u);
        const QString numero = QString("%1").arg(c.numero, 6, 10, QChar(u'0'));
        EXPECT_EQ(cells(doc(), 0, 4, 144, 6), numero);
        EXPECT_EQ(cells(doc(), 0, 63, 144, 6), numero);
        // An unrecorded return keeps the state it came with, and its number stays empty.
        EXPECT_EQ(situacaoDevolucao(id), c.registrada ? "I" : c.situacao);
        if (c.registrada)
            EXPECT_EQ(numeroDevolucao(id).toInt(), c.numero);
        else
            EXPECT_TRUE(numeroDevolucao(id).isNull());
        EXPECT_EQ(sequencia(), c.sequencia);
    }
}

// A return printed before keeps the number it was given, whatever the setting: printed again it is
// not recorded under its entry note's number.
TEST_F(Tolvane, AReturnPrintedAgainKeepsItsNumber)
{
    devolucaoCom(1, 2);
    selecionaDevolucoes({1});
    imprime();
    ASSERT_EQ(numeroDevolucao(1).toInt(), 801);
    // For a new return "1" would give 500. Here the stored 801 wins under both settings, and the
    // counter is not moved again.
    for (const char* valor : {"0", "1"}) {
        SCOPED_TRACE(valor);
        controla(valor);
        output.reports.clear();
        imprime();
        ASSERT_EQ(output.reports.size(), 1u);
        EXPECT_EQ(cells(doc(), 0, 4, 144, 6), "000801");
        EXPECT_EQ(numeroDevolucao(1).toInt(), 801);
        EXPECT_EQ(situacaoDevolucao(1), "I");
        EXPECT_EQ(sequencia(), 801);
    }
}

TEST_F(Tolvane, TwoReturnsOfOneRunGetTwoNumbersAndAPreviewTakesNone)
{
    devolucaoCom(1, 2);
    devolucaoCom(2, 2);
    // an earlier return of the company already holds 801 of the series
    devolucaoCom(3, 2);
    // The highest series-6 note is still 800, so getting 802 next shows that a number held by a
    // return counts too.
    exec("UPDATE tavro_ven.devolucao_cliente SET numero_nota_entrada = 801, situacao = 'I' WHERE id_devolucao_cliente = 3");
    selecionaDevolucoes({1, 2});

    // The numbers shown in the preview are given up when it closes unprinted: the pages read 802
    // and 803, but the returns stay unnumbered and the counter stays at 100.
    devolucoes->RDprint1->OpcoesPreview.Preview = true;
    output.onPreview = [] { return false; };
    imprime();
    ASSERT_EQ(output.reports.size(), 1u);
    EXPECT_EQ(cells(doc(), 0, 4, 144, 6), "000802");
    EXPECT_EQ(cells(doc(), 1, 4, 144, 6), "000803") << "the preview shows the numbers the returns would get";
    EXPECT_TRUE(numeroDevolucao(1).isNull());
    EXPECT_EQ(situacaoDevolucao(1), "G");
    EXPECT_EQ(sequencia(), 100);

    // The printed run gets the same two numbers because the preview kept none.
    devolucoes->RDprint1->OpcoesPreview.Preview = false;
    output.reports.clear();
    imprime();
    ASSERT_EQ(output.reports.size(), 1u);
    EXPECT_EQ(cells(doc(), 0, 63, 144, 6), "000802");
    EXPECT_EQ(cells(doc(), 1, 63, 144, 6), "000803");
    EXPECT_EQ(numeroDevolucao(1).toInt(), 802);
    EXPECT_EQ(numeroDevolucao(2).toInt(), 803);
    EXPECT_EQ(sequencia(), 803);
}

TEST_F(Tolvane, TheReferredNotesBodyObservationsPrintAsItemNotesBelowTheProducts)
{
    struct Case {
        int tamanho;
        std::vector<int> pedacos;  // lengths of the item notes after the two products
    };
    // A slice has 130 characters and there are at most three: 300 gives 130, 130 and 40, while of
    // 400 the last 10 are dropped.
    const Case cases[] = {{300, {130, 130, 40}}, {400, {130, 130, 130}}, {130, {130}}};
    controla("1");
    double id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tamanho);
        ++id;
        devolucaoCom(id, 2);
        QString corpo;
        // The letter changes every 130 characters, from A to B to C, so the first cell of a line
        // tells which slice it holds.
        for (int i = 0; i < c.tamanho; ++i)
            corpo += QChar(u'A' + i / 130);
        // The key id * 10 + 1 is that of the return's first referred note, 11 for the first case.
        exec(QString("UPDATE tavro_mat.nota_saida SET observacoes_corpo = '%1' WHERE sequencial_nota_saida = %2")
                 .arg(corpo)
                 .arg(id * 10 + 1));
        selecionaDevolucoes({id});
        output.reports.clear();
        imprime();
        ASSERT_EQ(output.reports.size(), 1u);
        EXPECT_EQ(cells(doc(), 0, 26, 12, 10), "PRODUTO 02");
        for (int i = 0; i < int(c.pedacos.size()); ++i) {
            // The whole line is measured, so anything else printed on it would change the length.
            EXPECT_EQ(line(doc(), 0, 27 + i).trimmed().size(), c.pedacos[i]) << "slice " << i;
            EXPECT_EQ(cells(doc(), 0, 27 + i, 2, 1), QString(QChar(u'A' + i))) << "slice " << i;
        }
        EXPECT_EQ(line(doc(), 0, 27 + int(c.pedacos.size())).trimmed(), "");
    }
}

// A company without any note of series 6 has no number to follow: its return is refused (an error
// box, or the receiver of refusals with the return's key), and what the run numbered of an earlier
// return is undone with it.
TEST_F(Tolvane, AFailureAtTheSecondReturnUndoesTheFirst)
{
    empresa(2, 300);
    devolucaoCom(1, 2);
    // Stored by devolucao() alone, so its entry note is not moved into series 6. Return 1 comes
    // first in the selection and is numbered before this one fails.
    Devolucao d(2);
    d.empresa = 2;
    devolucao(d);
    selecionaDevolucoes({1, 2});
    const char* mensagem = "A empresa 2 não tem nota fiscal da série 6; a devolução não foi impressa.";
    // Written out instead of calling imprime(), because the error box has to be queued after the
    // print dialog.
    expectSetup();  // the host's print dialog
    dialogs.expect(mensagem, Button::OK);
    EXPECT_THROW(impressao_nota_devolucao_tolvane(devolucoes.get(), devolucoes->RDprint1), EAbort);
    EXPECT_TRUE(dialogs.verify());
    EXPECT_EQ(dialogs.last().kind, tavro::ui::MsgKind::Error);
    {
        std::vector<std::pair<double, std::string>> recebidas;
        // While this receiver lives, the refusal goes to it as key 2 and the message, and no error
        // box is expected. The enclosing block ends its life before the final checks.
        tavro::report::ScopedRefusals receptor(
            [&](const tavro::report::Refusal& r) { recebidas.emplace_back(r.document, r.reason.toStdString()); });
        EXPECT_THROW(imprime(), EAbort);
        EXPECT_EQ(recebidas, (std::vector<std::pair<double, std::string>>{{2, mensagem}}));
    }
    // Checked after both runs: return 1 leaves no printed page either, its number and state are
    // back as they were, and neither company's counter has moved.
    EXPECT_TRUE(output.reports.empty());
    EXPECT_EQ(situacaoDevolucao(1), "G");
    EXPECT_TRUE(numeroDevolucao(1).isNull());
    EXPECT_EQ(sequencia(1), 100);
    EXPECT_EQ(sequencia(2), 300);
    EXPECT_FALSE(database->InTransaction());
}

TEST_F(Tolvane, AKeyNamingNoReturnPrintsNothingOfItself)
{
    devolucaoCom(1, 2);
    selecionaDevolucoes({999});
    imprime();
    EXPECT_TRUE(output.reports.empty()) << "no blank form";
    EXPECT_FALSE(devolucoes->RDprint1->Aberto());

    // The unknown key stands before a real one. It adds no page, takes no number and does not stop
    // the run, so return 1 still gets 801.
    selecionaDevolucoes({999, 1});
    imprime();
    ASSERT_EQ(output.reports.size(), 1u);
    EXPECT_EQ(doc().pages.size(), 1);
    EXPECT_EQ(numeroDevolucao(1).toInt(), 801);
    EXPECT_EQ(situacaoDevolucao(1), "I");
}

TEST_F(Tolvane, NothingHappensWhenThePrintDialogIsNotConfirmed)
{
    devolucaoCom(1, 2);
    selecionaDevolucoes({1});
    // The refused dialog must leave the component closed and the return in its first state, G.
    imprime(false);
    EXPECT_TRUE(output.reports.empty());
    EXPECT_FALSE(devolucoes->RDprint1->Aberto());
    EXPECT_EQ(situacaoDevolucao(1), "G");
}

// Two workstations print returns of company 1 at once: the first holds the sequence lock while it
// numbers after the series; the second waits and takes the next number.
TEST_F(Tolvane, TwoWorkstationsNumberOneAfterTheOther)
{
    devolucaoCom(1, 2);
    devolucaoCom(2, 2);
    duasEstacoes("ex_impressao_nota_devolucao_tolvane", 1, 2);
    // Without the wait both stations could find 800 as the highest number and print 801 twice. The
    // counter ends at the later number.
    EXPECT_EQ(numeroDevolucao(1).toInt(), 801);
    EXPECT_EQ(numeroDevolucao(2).toInt(), 802);
    EXPECT_EQ(sequencia(), 802);
}

}  // namespace
}  // namespace returns_test
