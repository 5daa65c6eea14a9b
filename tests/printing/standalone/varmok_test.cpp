// Varmok's standalone form and its chemicals form (company 6): cells, the carry-over pages of each,
// product and text lines, the due dates, the ICMS texts of the decree's regime, the hand-over, the
// printer of the print dialog and what a run records.

#include "fixture.h"

#include "platform/core/exceptions.h"
#include "platform/report/rdprint.h"
#include "printing/standalone/layouts.h"

namespace standalone_test {
namespace {

using tavro::ui::Button;

class Varmok : public StandaloneFixture {
protected:
    // Varmok's form: the print dialog and the set-up; true when it ended with the silent abort.
    bool varmok(bool dialogos = true)
    {
        if (dialogos) {
            expectPrintDialog();
            expectSetup();
        }
        try {
            impressao_nota_avulsa_varmok(tela.get(), tela->RDprint);
        } catch (const EAbort&) {
            return true;
        }
        return false;
    }
    void quimica()
    {
        expectPrintDialog();
        impressao_nota_avulsa_varmok_quimica(tela.get(), tela->RDprint);
    }
    const tavro::report::ReportDocument& documento() { return output.reports.at(0).document; }
    // A note of company c, number 600 + its key, of n one-line items.
    void notaDe(double sequencial, int n, double c = 1)
    {
        Nota nota = NotaDe(sequencial, n);
        nota.empresa = c;
        nota.numero = 600 + sequencial;
        nota.titulos = {"1-1"};
        nota.observacoesCorpo = "OBSERVACAO DO CORPO";
        nota.observacoesAdicionais = QString(70, 'X') + "Y";
        this->nota(nota);
    }
};

// One note of two items on varmok's form: the header, the item line, the boxes, carrier and foot.
TEST_F(Varmok, VarmokPrintsItsFormsCells)
{
    empresa(1, 100);
    notaDe(10, 2);
    seleciona({10});
    EXPECT_FALSE(varmok());
    ASSERT_EQ(output.reports.size(), 1u);
    const auto& d = documento();
    EXPECT_EQ(d.geometry.lines, 66);
    EXPECT_EQ(d.geometry.columns, 166);
    ASSERT_EQ(d.pages.size(), 1);
    const std::vector<TextoEm> celulas = {
        {4, 106, "XX"},
        {4, 144, "000610"},
        {9, 49, "5.101"},
        {12, 2, "77 - CLIENTE UM LTDA"},
        {12, 104, "12.345.678/0001-95"},
        {12, 148, "15/12/2026"},
        {14, 4, "RUA A 10"},
        {14, 90, "CENTRO"},
        {14, 124, "88000-000"},
        {14, 148, "16/12/2026"},
        {16, 4, "BRUSQUE"},
        {16, 95, "SC"},
        // the first item line
        {20, 2, "    101"},
        {20, 12, "ITEM 1"},
        {20, 58, " 10,00"},
        {20, 75, "000"},
        {20, 81, "KG"},
        {20, 87, "    002"},
        {20, 100, "    5,0000"},
        {20, 120, "     10,00"},
        {20, 136, "12,0"},
        {21, 12, "ITEM 2"},
        {35, 2, "OBSERVACAO DO CORPO"},
        {39, 138, "30,00"},
        {39, 80, "0,00"},
        {41, 12, "0,00"},
        {41, 44, "0,00"},
        {41, 138, "30,00"},
        {44, 2, "TRANSPORTES SUL"},
        {44, 98, "2"},
        {44, 102, "ABC1234"},
        {44, 128, "11222333000144"},
        {46, 2, "RODOVIA 1"},
        {46, 120, "SC"},
        {46, 128, "999"},
        {48, 12, "3"},
        {48, 20, "CAIXAS"},
        {48, 116, "120,000"},
        {61, 30, "Cliente: 77 - CLIENTE UM LTDA"},
        {61, 95, "Valor Total: 30,00"},
        {62, 142, "000610"},
    };
    ConfereTextos(d, celulas);
    // an additional observation of 71 characters takes two lines
    EXPECT_EQ(line(d, 0, 50).trimmed(), QString(70, 'X'));
    EXPECT_EQ(line(d, 0, 51).trimmed(), "Y");
    EXPECT_EQ(situacao(10), "I");
    EXPECT_EQ(titulos(10), "610-1");
    EXPECT_EQ(sequencia(), 610);
}

// Varmok's carry-over: 12 lines fit a page; with 13 the carry line stands at 32 with the total of
// the twelve, the fields are filled and the number printed at the foot; the next page carries the
// total in at 21 and goes on at 22. The chemicals form holds 13 (carry at 33, in at 20, on at 21).
struct Transporte {
    const char* nome;
    bool quimica;
    int cabem;       // lines of a first page
    int transporta;  // the carry line with one more
    int segue;       // the carried-in line of the next page
    int observacao;  // the ICMS text after a full page, and after the carried page
    int observacaoSeguinte;
    int colunaDescricao;
};
const Transporte kTransportes[] = {
    {"varmok", false, 12, 32, 21, 32, 32, 12},
    {"quimica", true, 13, 33, 20, 35, 23, 22},
};
class Transportes : public Varmok, public ::testing::WithParamInterface<Transporte> {};
INSTANTIATE_TEST_SUITE_P(Standalone, Transportes, ::testing::ValuesIn(kTransportes),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_P(Transportes, AFullPageCarriesOver)
{
    const Transporte& t = GetParam();
    const double empresa = t.quimica ? 6 : 1;
    this->empresa(empresa, 100);
    observacaoIcms("ICMS DIFERIDO", 0);
    auto roda = [&] {
        output.reports.clear();
        if (t.quimica)
            quimica();
        else
            EXPECT_FALSE(varmok());
        EXPECT_EQ(output.reports.size(), 1u);
        return documento();
    };

    notaDe(10, t.cabem, empresa);
    exec("UPDATE tavro_mat.nota_saida SET observacoes_corpo = NULL");
    seleciona({10});
    tavro::report::ReportDocument d = roda();
    ASSERT_EQ(d.pages.size(), 1);
    EXPECT_EQ(cells(d, 0, 20 + t.cabem - 1, t.colunaDescricao, 8), QString("ITEM %1").arg(t.cabem).leftJustified(8));
    EXPECT_EQ(cells(d, 0, t.observacao, 6, 13), "ICMS DIFERIDO");

    apagaNotas();
    notaDe(10, t.cabem + 1, empresa);
    exec("UPDATE tavro_mat.nota_saida SET observacoes_corpo = NULL");
    d = roda();
    ASSERT_EQ(d.pages.size(), 2);
    double total = 0;
    for (int i = 1; i <= t.cabem; ++i)
        total += 10 * i;
    const QString valor = QString::number(total, 'f', 2).replace('.', ',');
    EXPECT_EQ(cells(d, 0, t.transporta, 28, 21), "A TRANSPORTAR....    ");
    EXPECT_EQ(line(d, 0, t.transporta).trimmed(), "A TRANSPORTAR....    " + valor);
    EXPECT_EQ(cells(d, 0, 39, 12, 6), "******");
    EXPECT_EQ(cells(d, 0, 48, 12, 3), "***");
    EXPECT_EQ(cells(d, 0, 62, 142, 6), "000610");
    for (int l = 1; l <= 66; ++l)
        EXPECT_FALSE(line(d, 0, l).contains("ICMS DIFERIDO")) << l;  // the texts follow the body
    EXPECT_EQ(cells(d, 1, 4, 144, 6), "000610");                     // the header again
    EXPECT_EQ(line(d, 1, t.segue).trimmed(), "DE TRANSPORTE .....  " + valor);
    EXPECT_EQ(cells(d, 1, t.segue + 1, t.colunaDescricao, 8).trimmed(), QString("ITEM %1").arg(t.cabem + 1));
    EXPECT_EQ(cells(d, 1, t.observacaoSeguinte, 6, 13), "ICMS DIFERIDO");
    EXPECT_EQ(situacao(10), "I");
}

// Varmok: a description of 41 to 80 characters takes two body lines; one of 201 characters or a
// row without quantity is a text line in slices of 140, without values or a share of the total.
// A selected note whose customer has no entity row is named before the others print, and left
// unprinted and unrecorded.
TEST_F(Varmok, ANoteLeftOutForWantOfItsCustomersEntityIsNamed)
{
    empresa(1, 100);
    notaDe(10, 1);
    notaDe(11, 1);
    exec("INSERT INTO tavro_fin.cliente (codigo_cliente, nome, tipo_pessoa, cgc, uf) VALUES (3, 'SEM ENTIDADE', 'J', '1', 'SC')");
    exec("UPDATE tavro_mat.nota_saida SET codigo_cliente = 3 WHERE sequencial_nota_saida = 11");
    seleciona({10, 11});
    expectPrintDialog();
    dialogs.expect("A nota avulsa 11 não será impressa: o cliente 3 não tem entidade cadastrada.", Button::OK);
    expectSetup();
    EXPECT_FALSE(varmok(false));
    ASSERT_EQ(output.reports.size(), 1u);
    EXPECT_EQ(documento().pages.size(), 1);
    EXPECT_EQ(situacao(10), "I");
    EXPECT_EQ(situacao(11), "G");
}

TEST_F(Varmok, ProductAndTextLines)
{
    empresa(1, 100);
    Nota n(10);
    n.numero = 700;
    n.itens = {{QString(40, 'A') + "BB", 10}, {QString(140, 'T') + "U" + QString(60, 'V'), 20}, {"ULTIMO", 30}};
    nota(n);
    seleciona({10});
    EXPECT_FALSE(varmok());
    const auto& d = documento();
    EXPECT_EQ(cells(d, 0, 20, 12, 40), QString(40, 'A'));
    EXPECT_EQ(cells(d, 0, 20, 120, 10), "     10,00");
    EXPECT_EQ(line(d, 0, 21).trimmed(), "BB");
    EXPECT_EQ(cells(d, 0, 22, 2, 7), "    102");
    EXPECT_EQ(cells(d, 0, 22, 12, 140), QString(140, 'T'));
    EXPECT_EQ(line(d, 0, 23).trimmed(), "U" + QString(60, 'V'));
    EXPECT_EQ(line(d, 0, 22).size(), 151);  // no values on a text line
    EXPECT_EQ(cells(d, 0, 24, 12, 6), "ULTIMO");
}

// Varmok hands a selection whose highest company is 6 to the chemicals form (its print dialog only,
// its cells); the chemicals form prints every note of it, the lower company's too.
TEST_F(Varmok, CompanySixGoesToTheChemicalsForm)
{
    empresa(1, 100);
    empresa(6, 100);
    notaDe(10, 1, 1);
    notaDe(11, 1, 6);
    seleciona({10, 11});
    expectPrintDialog();
    EXPECT_TRUE(varmok(false));
    ASSERT_EQ(output.reports.size(), 1u);
    const auto& d = documento();
    ASSERT_EQ(d.pages.size(), 2);
    EXPECT_EQ(cells(d, 0, 4, 108, 2), "XX");
    EXPECT_EQ(cells(d, 0, 4, 144, 6), "000610");
    EXPECT_EQ(cells(d, 1, 4, 144, 6), "000611");
    EXPECT_EQ(cells(d, 0, 20, 6, 7), "    101");
    EXPECT_EQ(cells(d, 0, 20, 22, 6), "ITEM 1");
    EXPECT_EQ(cells(d, 0, 20, 112, 10), "     10,00");
    EXPECT_EQ(cells(d, 0, 35, 4, 19), "OBSERVACAO DO CORPO");
    EXPECT_EQ(cells(d, 0, 56, 5, 28), "Data Vencimento: 31/01/2027");
    EXPECT_EQ(cells(d, 0, 62, 31, 29), "Cliente: 77 - CLIENTE UM LTDA");
    EXPECT_EQ(cells(d, 0, 62, 96, 18), "Valor Total: 10,00");
    EXPECT_EQ(cells(d, 0, 62, 142, 6), "000610");
    EXPECT_EQ(situacao(10), "I");
    EXPECT_EQ(situacao(11), "I");
    EXPECT_EQ(sequencia(6), 611);
}

// The chemicals form's due dates: one title's date once, several joined by " / " in date order.
TEST_F(Varmok, ChemicalsDueDates)
{
    empresa(6, 100);
    Nota n = NotaDe(10, 1);
    n.empresa = 6;
    n.numero = 700;
    n.titulos = {"1-1", "1-2", "1-3"};
    nota(n);
    seleciona({10});
    quimica();
    EXPECT_EQ(line(documento(), 0, 56).trimmed(), "Data Vencimento:  / 31/01/2027 / 02/03/2027 / 01/04/2027");
}

// The chemicals form's ICMS texts of the decree's regime apply only to a customer under it; after
// a body ending above line 23 they start on the line after it.
TEST_F(Varmok, ChemicalsRegimeTexts)
{
    empresa(6, 100);
    Nota n = NotaDe(10, 1);
    n.empresa = 6;
    n.numero = 700;
    nota(n);
    observacaoIcms("TEXTO GERAL", 0);
    observacaoIcms("TEXTO DO REGIME", 1);
    seleciona({10});
    for (int regime : {0, 1}) {
        SCOPED_TRACE(regime);
        exec(QString("UPDATE tavro_fin.cliente SET regime_ricms_decreto_49113 = %1").arg(regime));
        output.reports.clear();
        quimica();
        const auto& d = documento();
        // in the order of the texts
        EXPECT_EQ(line(d, 0, 22).trimmed(), regime ? "TEXTO DO REGIME" : "TEXTO GERAL");
        EXPECT_EQ(line(d, 0, 23).trimmed(), regime ? "TEXTO GERAL" : "");
    }
    // a text of 300 characters: 139, 159 and 2
    exec("DELETE FROM tavro_ven.item_grupo_icms");
    observacaoIcms(QString(139, 'A') + QString(159, 'B') + "CC", 0);
    output.reports.clear();
    quimica();
    const auto& d = documento();
    EXPECT_EQ(line(d, 0, 22).mid(5, 140), QString(139, 'A'));
    EXPECT_EQ(line(d, 0, 23).trimmed(), QString(159, 'B'));
    EXPECT_EQ(line(d, 0, 24).trimmed(), "CC");
}

// The printer chosen in the print dialog is the report's queue when the set-up chooses none;
// a cancelled print dialog or set-up prints and writes nothing.
TEST_F(Varmok, ThePrintDialogsPrinterAndCancels)
{
    empresa(1, 100);
    notaDe(10, 1);
    seleciona({10});
    tavro::ui::PrintAnswer fila;
    fila.accepted = true;
    fila.printerName = "FILA_NOTAS";
    dialogs.expectPrint("Imprimir", fila);
    expectSetup();
    EXPECT_FALSE(varmok(false));
    ASSERT_EQ(output.reports.size(), 1u);
    EXPECT_EQ(output.reports[0].job.printer, "FILA_NOTAS");

    exec("UPDATE tavro_mat.nota_saida SET situacao = 'G'");
    exec("UPDATE tavro_fin.titulo_receber SET numero_titulo = '1-1'");
    exec("UPDATE tavro_mat.nota_saida_sequencia SET sequencia_nota = 100");
    output.reports.clear();
    expectPrintDialog(false);
    EXPECT_FALSE(varmok(false));
    EXPECT_TRUE(output.reports.empty());
    EXPECT_EQ(situacao(10), "G");

    expectPrintDialog();
    expectSetup(false);
    EXPECT_TRUE(varmok(false));
    EXPECT_TRUE(output.reports.empty());
    EXPECT_EQ(situacao(10), "G");
    EXPECT_EQ(titulos(10), "1-1");
    EXPECT_EQ(sequencia(), 100);

    // a note printed before prints again and is left alone
    exec("UPDATE tavro_mat.nota_saida SET situacao = 'I'");
    EXPECT_FALSE(varmok());
    EXPECT_EQ(output.reports.size(), 1u);
    EXPECT_EQ(titulos(10), "1-1");
    EXPECT_EQ(sequencia(), 100);
}

}  // namespace
}  // namespace standalone_test
