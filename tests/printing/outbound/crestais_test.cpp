// Crestais's service note: the standalone screen's notes in one report, long descriptions, the body
// text and tax rows, and the electronic-invoice mark.

#include "fixture.h"

#include "host/screens/nota_avulsa.h"
#include "platform/core/exceptions.h"
#include "printing/outbound/layouts.h"

namespace outbound_test {
namespace {

// Each test stores its notes through notaServico() and then reads the electronic invoice's state
// back to see whether the run marked it.
class Crestais : public OutboundFixture {
protected:
    // The same sequencial also serves as the id of the electronic invoice, so situacaoNfe(10)
    // reads the invoice of note 10. Item ids are sequencial * 10 and the one after it: note 10
    // owns 100 and 101, note 11 owns 110 and 111.
    void notaServico(double sequencial, const QString& descricao)
    {
        Nota n(sequencial);
        n.numero = 500 + sequencial;
        n.observacoesCorpo = "SERVICO PRESTADO EM DEZEMBRO";
        nota(n);
        // nota() adds up the total from product items, and this note has none, so the service
        // total is set here.
        exec(QString("UPDATE tavro_mat.nota_saida SET valor_total = 300 WHERE sequencial_nota_saida = %1").arg(sequencial));
        // one service item in hours, then one billed by weight
        exec(QString("INSERT INTO tavro_mat.item_nota_servico VALUES (%1, %2, 1, 77, '%3', 'H', 2, 0, 150, 300)")
                 .arg(sequencial * 10)
                 .arg(sequencial)
                 .arg(descricao));
        // Quantity 3 and weight 12.5 differ on purpose: the printed column shows which of the two
        // was taken for a KG item.
        exec(QString("INSERT INTO tavro_mat.item_nota_servico VALUES (%1, %2, 2, 1234, 'FRETE', 'KG', 3, 12.5, 20, "
                     "250.00)")
                 .arg(sequencial * 10 + 1)
                 .arg(sequencial));
        // The invoice starts at G, and a successful run is expected to move it to A.
        exec(QString("INSERT INTO tavro_nfe.nota_fiscal VALUES (%1, 'G')").arg(sequencial));
        // Origin M is needed for the note to be printed at all; the first test changes it to P on
        // one note to see it left out.
        exec(QString("UPDATE tavro_mat.nota_saida SET id_nota_fiscal = %1, origem = 'M' WHERE sequencial_nota_saida = %1")
                 .arg(sequencial));
        // an ICMS line of the same note is not the service tax
        exec(QString("INSERT INTO tavro_fis.tributacao_saida VALUES (%1, 1, 1, '5101', 900, 12, 108, 'ICMS')").arg(sequencial));
        // 5% of 300 gives the 15 expected in the tax cell; the ICMS row above would have given
        // 108.
        exec(QString("INSERT INTO tavro_fis.tributacao_saida VALUES (%1, 11, 1, '5933', 300, 5, 15, 'ISS')").arg(sequencial));
    }
    QString situacaoNfe(double id)
    {
        return scalar(QString("SELECT situacao FROM tavro_nfe.nota_fiscal WHERE id_nota_fiscal = %1").arg(id)).toString();
    }
};

TEST_F(Crestais, PrintsTheServiceNotesAndMarksTheirElectronicInvoices)
{
    empresa(1, 100);
    // The description column holds 84 characters, so 90 fill one row and leave 6 on the next,
    // which pushes the second item from row 23 to row 24.
    notaServico(10, QString(90, 'D'));
    notaServico(11, "CONSULTORIA");
    exec(
        "INSERT INTO tavro_coop.propriedade_rural (id_propriedade_rural, endereco, cidade, uf) "
        "VALUES (5, 'ESTRADA DO SITIO', 'GASPAR', 'SC')");
    exec("UPDATE tavro_mat.nota_saida SET id_propriedade_rural = 5 WHERE sequencial_nota_saida = 11");
    // the standalone screen's selection (key 3); a note of another origin in it is not printed
    notaServico(12, "OUTRA ORIGEM");
    exec("UPDATE tavro_mat.nota_saida SET origem = 'P' WHERE sequencial_nota_saida = 12");
    seleciona({10, 11, 12}, 3);
    // The selection under key 0 names a different note, so a run that read that key instead of 3
    // would not find notes 10 and 11.
    seleciona({99}, 0);
    TF_Nota_Avulsa avulsa;
    // One setup is expected for the whole selection, because both notes go into a single report,
    // one page each.
    expectSetup();
    impressao_nota_saida_avulsa_servico_Crestais(&avulsa, avulsa.RDprint);
    ASSERT_EQ(output.reports.size(), 1u);
    const auto& d = output.reports[0].document;
    EXPECT_EQ(d.geometry.lines, 64);
    EXPECT_EQ(d.geometry.columns, 165);
    ASSERT_EQ(d.pages.size(), 2);
    EXPECT_EQ(cells(d, 0, 13, 140, 3), "510");
    EXPECT_EQ(cells(d, 0, 13, 60, 10), "15/12/2026");
    EXPECT_EQ(cells(d, 0, 16, 13, 10), "CLIENTE UM");
    EXPECT_EQ(cells(d, 0, 17, 13, 9), "RUA A, 10");
    EXPECT_EQ(cells(d, 0, 17, 100, 7), "BRUSQUE");
    EXPECT_EQ(cells(d, 1, 17, 13, 16), "ESTRADA DO SITIO");  // the second note's rural property
    // The two trailing blanks check that nothing follows the shorter city name.
    EXPECT_EQ(cells(d, 1, 17, 100, 8), "GASPAR  ");
    EXPECT_EQ(cells(d, 1, 17, 150, 2), "SC");
    EXPECT_EQ(cells(d, 0, 18, 13, 18), "12.345.678/0001-95");
    EXPECT_EQ(cells(d, 0, 22, 1, 7), " 000077");
    EXPECT_EQ(cells(d, 0, 22, 20, 7), "    002");
    EXPECT_EQ(cells(d, 0, 22, 31, 84), QString(84, 'D'));
    EXPECT_EQ(cells(d, 0, 23, 31, 6), QString(6, 'D'));
    EXPECT_EQ(cells(d, 0, 22, 150, 10), "    300,00");
    EXPECT_EQ(cells(d, 0, 24, 1, 7), " 001234");
    // The weight 12.5 is printed, not the quantity 3.
    EXPECT_EQ(cells(d, 0, 24, 20, 7), "  012,5");  // billed by weight
    EXPECT_EQ(cells(d, 0, 24, 31, 5), "FRETE");
    EXPECT_EQ(cells(d, 0, 47, 2, 28), "SERVICO PRESTADO EM DEZEMBRO");
    EXPECT_EQ(cells(d, 0, 54, 79, 10), "     15,00");
    EXPECT_EQ(cells(d, 0, 54, 150, 10), "    300,00");
    EXPECT_EQ(cells(d, 1, 13, 140, 3), "511");
    EXPECT_EQ(situacaoNfe(10), "A");
    EXPECT_EQ(situacaoNfe(11), "A");
    EXPECT_EQ(situacaoNfe(12), "G");
    // The note's own row still reads G after the run, while its electronic invoice reads A: the
    // two states are separate.
    EXPECT_EQ(scalar("SELECT situacao FROM tavro_mat.nota_saida WHERE sequencial_nota_saida = 10").toString(), "G");
}

TEST_F(Crestais, ACancelledSetupMarksNothing)
{
    empresa(1, 100);
    notaServico(10, "CONSULTORIA");
    seleciona({10}, 3);
    TF_Nota_Avulsa avulsa;
    // The false argument has the setup cancelled; the layout must then leave by EAbort before it
    // marks the invoice.
    expectSetup(false);
    EXPECT_THROW(impressao_nota_saida_avulsa_servico_Crestais(&avulsa, avulsa.RDprint), EAbort);
    EXPECT_TRUE(output.reports.empty());
    EXPECT_EQ(situacaoNfe(10), "G");
}

// A note without its number, after one with it, fails the run naming it: nothing is printed or
// marked.
TEST_F(Crestais, ANoteWithoutItsNumberFailsTheRunBeforeAnythingIsPrinted)
{
    empresa(1, 100);
    notaServico(10, "CONSULTORIA");
    notaServico(11, "CONSULTORIA");
    exec("UPDATE tavro_mat.nota_saida SET nota_saida = NULL WHERE sequencial_nota_saida = 11");
    // The complete note comes first, so a check made note by note while printing would already
    // have handled note 10 when it reached 11.
    seleciona({10, 11}, 3);
    TF_Nota_Avulsa avulsa;
    expectSetup();
    // Stays empty if nothing is thrown, so the comparison with the message below also fails when
    // the run wrongly succeeds.
    std::string erro;
    try {
        impressao_nota_saida_avulsa_servico_Crestais(&avulsa, avulsa.RDprint);
    } catch (const Exception& e) {
        erro = e.Message().toStdString();
    }
    // The 11 is the note's sequencial, since its number, 511, has just been removed.
    EXPECT_EQ(erro, "A nota 11 não tem número; não foi impressa.");
    EXPECT_TRUE(output.reports.empty());
    EXPECT_EQ(situacaoNfe(10), "G");
    EXPECT_EQ(situacaoNfe(11), "G");
}

}  // namespace
}  // namespace outbound_test
