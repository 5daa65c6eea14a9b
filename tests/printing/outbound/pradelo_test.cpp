// Pradelo's form: numbered before its body so the installments come by the stored number, the
// index factor, the body carried over at 16 body lines, the declaration, and the printed mark with
// the number on the order's product account entries once the pages went out.

#include "fixture.h"

#include "platform/core/exceptions.h"
#include "printing/outbound/layouts.h"

namespace outbound_test {
namespace {

// Prints notes of a form that needs its number before the body is built, and checks both the pages
// and what the run leaves in the database. The constructor writes the rows all notes share:
// company, carrier, driver, load and layout texts. notaPradelo adds a note with its order, titles
// and product account entry, imprime runs the layout, and the small readers fetch what was stored.
// Runs that fail, are cancelled or only preview are held against the same columns, which must then
// show their starting values.
class Pradelo : public OutboundFixture {
protected:
    // The base fixture is constructed first, so the database can already be used here. The company
    // starts at 100, which makes 101 the first number given out. The second layout text is long on
    // purpose: with the fixed wording in front of it the declaration exceeds 400 characters.
    Pradelo()
    {
        empresa(1, 100);
        exec("UPDATE tavro_ven.transportadora SET sequencial_transportadora = 1");
        exec("INSERT INTO tavro_rh.funcionario (codigo_funcionario, nome) VALUES (7, 'JOSE MOTORISTA')");
        exec("INSERT INTO tavro_ven.romaneio (sequencial_romaneio, codigo_motorista, placa_veiculo) VALUES (1, 7, 'PRA1D23')");
        exec(
            "INSERT INTO tavro.texto_layout (layout, ordem, texto) VALUES ('pradelo', 1, 'REG. MAPA MT-000123-4'), "
            "('pradelo', 2, 'POSTO DE RECEBIMENTO DE EMBALAGENS VAZIAS DA ASSOCIACAO DOS REVENDEDORES, RODOVIA MT 130, "
            "KM 5, DISTRITO INDUSTRIAL, PRIMAVERA DO LESTE - MT, FONE 66 3498-0000 E 66 3498-0001')");
    }

    // A note on load 1 with `produtos` products, two titles of the order and a lot of its order
    // moved on the product account.
    void notaPradelo(double sequencial, int produtos, QString situacao = "G", double numero = 0)
    {
        Nota n(sequencial);
        n.situacao = situacao;
        n.numero = numero;
        n.romaneio = 1;
        n.titulos = {{"PED-1", 50}, {"PED-2", 60}};
        for (int i = 0; i < produtos; ++i)
            n.itens.push_back({double(11 + i), QString("CORTE %1").arg(i)});
        nota(n);
        exec(QString("UPDATE tavro_mat.nota_saida SET sequencial_transportadora = 1 WHERE sequencial_nota_saida = %1")
                 .arg(sequencial));
        // This row ties the note to its order and to load 1, which carries the driver and the
        // plate printed in the carrier block.
        exec(QString(
                 "INSERT INTO tavro_ven.item_romaneio (sequencial_romaneio, sequencial_pedido, sequencial_nota_saida, tipo_item) "
                 "VALUES (1, %1, %1, 'EX')")
                 .arg(sequencial));
        exec(QString("INSERT INTO tavro_ven.item_pedido (sequencial_pedido, sequencial_item_pedido) VALUES (%1, %1)")
                 .arg(sequencial));
        exec(QString("INSERT INTO tavro_ven.item_pedido_lote VALUES (%1, %1)").arg(sequencial));
        exec(QString("INSERT INTO tavro_ven.conta_corrente_produto VALUES (%1, 'LOTE')").arg(sequencial));
        // The cut from the fourth character keeps the dash and the installment: PED-1 on a note
        // numbered 90 becomes 90-1.
        if (numero)  // titles already renumbered after the note
            exec(QString("UPDATE tavro_fin.titulo_receber SET numero_titulo = '%1' || substr(numero_titulo, 4) "
                         "WHERE sequencial_titulo_receber BETWEEN %2 AND %3")
                     .arg(numero)
                     .arg(sequencial * 100)
                     .arg(sequencial * 100 + 99));
    }

    QString documento(double sequencial)
    {
        return scalar(QString("SELECT documento FROM tavro_ven.conta_corrente_produto WHERE sequencial_conta_corrente = %1")
                          .arg(sequencial))
            .toString();
    }
    QString serie(double sequencial)
    {
        return scalar(QString("SELECT serie FROM tavro_mat.nota_saida WHERE sequencial_nota_saida = %1").arg(sequencial))
            .toString();
    }

    // Returns a reference to the report's document, not a copy; the tests read it before they
    // print again.
    const tavro::report::ReportDocument& imprime(const QList<double>& keys)
    {
        return imprimeRelatorio(impressao_nota_saida_pradelo, keys);
    }
};

TEST_F(Pradelo, ANoteIsNumberedBeforeItsBodySoItsInstallmentsPrintAndItIsRecordedAfterTheOutput)
{
    notaPradelo(10, 2);
    notaPradelo(11, 1, "I", 90);  // printed before: keeps its number
    // Pages follow the note number, not the order of the keys: note 11 with number 90 is page 0,
    // and note 10, numbered 101 in this run, is page 1.
    const auto& d = imprime({10, 11});
    EXPECT_EQ(d.geometry.lines, 66);
    EXPECT_EQ(d.geometry.columns, 166);
    ASSERT_EQ(d.pages.size(), 2);
    // Note 11 (number 90) comes first.
    EXPECT_EQ(cells(d, 1, 17, 2, 5), "101-1");
    EXPECT_EQ(cells(d, 1, 18, 2, 5), "101-2");
    EXPECT_EQ(cells(d, 1, 17, 31, 15), "          50,00");
    EXPECT_EQ(cells(d, 1, 17, 17, 10), "16/01/2027");
    EXPECT_EQ(cells(d, 0, 17, 2, 4), "90-1");
    EXPECT_EQ(cells(d, 1, 2, 63, 2), "XX");
    EXPECT_EQ(cells(d, 1, 10, 2, 15), "CLIENTE UM LTDA");
    EXPECT_EQ(cells(d, 1, 10, 64, 18), "12.345.678/0001-95");
    EXPECT_EQ(cells(d, 1, 14, 64, 11), "123.456.789");
    EXPECT_EQ(cells(d, 1, 21, 2, 2), "11");
    EXPECT_EQ(cells(d, 1, 21, 8, 8), "CORTE 0/");
    EXPECT_EQ(cells(d, 1, 21, 79, 14), "        100,00");
    EXPECT_EQ(cells(d, 1, 39, 8, 16), "Nr. Pedido: 7010");
    EXPECT_EQ(cells(d, 1, 40, 78, 21), "REG. MAPA MT-000123-4");
    EXPECT_EQ(cells(d, 1, 47, 4, 32), "TRANSPORTES SUL - JOSE MOTORISTA");
    EXPECT_EQ(cells(d, 1, 47, 60, 7), "PRA1D23");
    EXPECT_EQ(cells(d, 1, 47, 75, 18), "11.222.333/0001-44");
    // The fourth piece, the firm's return point, is cut at the 400th character.
    const QString texto =
        QString(
            "Declaramos que o(s) produto(s) esta(ao) adequadamente embalado(s) e acondicionado(s) para suportar "
            "os riscos de carregamento, transporte, descarga e transbordo conf. Legislacao em vigor."
            "Siga as instrucoes contidas no rotulo e bula. LOCAL DE DEVOLUCAO DE EMBALAGEM VAZIA:") +
        scalar("SELECT texto FROM tavro.texto_layout WHERE layout = 'pradelo' AND ordem = 2").toString();
    // Without this the test could pass on a declaration that was never long enough to be cut.
    ASSERT_GT(texto.size(), 400);
    // Six slices of 60 characters and one of 40 make the 400, on rows 53 to 59. Row 60 has to be
    // empty, or the text would have run past the cut.
    for (int f = 0; f < 7; ++f) {
        QString fatia = texto.mid(f * 60, f < 6 ? 60 : 40);
        // Blanks at the end of a printed row aren't part of the text read back, so a slice that
        // ends on a space must lose it before the comparison.
        while (fatia.endsWith(' '))
            fatia.chop(1);
        EXPECT_EQ(cells(d, 1, 53 + f, 2, 60), fatia) << 53 + f;
    }
    EXPECT_EQ(line(d, 1, 60), "");
    EXPECT_EQ(numero(10).toInt(), 101);
    EXPECT_EQ(numero(11).toInt(), 90);
    for (double s : {10.0, 11.0})
        EXPECT_EQ(situacao(s), "I");
    EXPECT_EQ(serie(10), "1");
    EXPECT_EQ(documento(10), "101");
    EXPECT_EQ(documento(11), "90");
    // The order's print date of the note numbered now, not of the reprint.
    EXPECT_FALSE(scalar("SELECT data_impressao_nota FROM tavro_ven.pedido WHERE sequencial_pedido = 10").isNull());
    EXPECT_TRUE(scalar("SELECT data_impressao_nota FROM tavro_ven.pedido WHERE sequencial_pedido = 11").isNull());
    // Two notes were printed but one number was used, because the reprint kept its 90.
    EXPECT_EQ(sequencia(1), 101);
    EXPECT_FALSE(database->InTransaction());
}

TEST_F(Pradelo, TheSequencesNextNumberSkipsSixZeros)
{
    struct Case {
        double ultimo;
        double numero;
    };
    // After 999999 the next number would be 1000000; it is passed over and the note gets 1000001.
    // The first case shows that the step just below is still an ordinary one.
    const Case cases[] = {{999998, 999999}, {999999, 1000001}};
    double sequencial = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ultimo);
        // Fixed notation without decimals keeps a large value from being written with an exponent
        // in the SQL.
        exec(QString("UPDATE tavro_mat.nota_saida_sequencia SET sequencia_nota = %1").arg(c.ultimo, 0, 'f', 0));
        notaPradelo(sequencial, 1);
        imprime({sequencial});
        EXPECT_EQ(numero(sequencial).toDouble(), c.numero);
        sequencial += 1;
    }
}

TEST_F(Pradelo, TheUsersNumberIsACounterNeverStored)
{
    exec("UPDATE tavro.config_tavro SET controla_formulario = 1");
    notaPradelo(10, 1);
    notaPradelo(11, 1);
    // The counter moves on by two for each note: 500 and 502 go to the account entries and 504 is
    // left on the screen. The notes themselves keep a null number and get series U, and the
    // company's sequence remains at 100.
    tela->InformaNumero(500);
    imprime({10, 11});
    for (double s : {10.0, 11.0}) {
        EXPECT_TRUE(numero(s).isNull());
        EXPECT_EQ(serie(s), "U");
        EXPECT_EQ(situacao(s), "I");
    }
    EXPECT_EQ(documento(10), "500");
    EXPECT_EQ(documento(11), "502");
    EXPECT_EQ(tela->NumeroNota, 504);
    EXPECT_EQ(sequencia(1), 100);
}

TEST_F(Pradelo, TheInstallmentsTakeTheIndexFactor)
{
    exec("INSERT INTO tavro_fin.indice (codigo_indice, descricao) VALUES (2, 'Real'), (3, 'DOLAR'), (4, 'EURO')");
    exec(
        "INSERT INTO tavro_fin.indice_valor (codigo_indice, data, valor) VALUES (2, DATE '2026-12-01', 1), "
        "(3, DATE '2026-12-01', 2.5)");
    struct Case {
        const char* name;
        int indice;
        const char* valor;
    };
    // The first title is worth 50: without an index, or with Real at 1, it prints as 50,00; with
    // index 3 it becomes 50 x 2.5 = 125,00. The values are dated 1 December and the notes are
    // issued on 15 December, so an earlier value has to serve.
    const Case cases[] = {{"no index", 0, "50,00"}, {"real", 2, "50,00"}, {"another", 3, "125,00"}};
    double sequencial = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        notaPradelo(sequencial, 1);
        // Index 0 stands for titles left without one, so their column isn't touched.
        if (c.indice)
            exec(QString(
                     "UPDATE tavro_fin.titulo_receber SET codigo_indice = %1 WHERE sequencial_titulo_receber BETWEEN %2 AND %3")
                     .arg(c.indice)
                     .arg(sequencial * 100)
                     .arg(sequencial * 100 + 99));
        const auto& d = imprime({sequencial});
        EXPECT_EQ(cells(d, 0, 17, 31, 15).trimmed(), c.valor);
        sequencial += 1;
    }
    // An index without a value on the issue date stops the run, nothing numbered.
    notaPradelo(sequencial, 1);
    exec(QString("UPDATE tavro_fin.titulo_receber SET codigo_indice = 4 WHERE sequencial_titulo_receber BETWEEN %1 AND %2")
             .arg(sequencial * 100)
             .arg(sequencial * 100 + 99));
    seleciona({sequencial});
    expectSetup();
    try {
        // Index 4 exists but has no value row. The message must name both the index and the issue
        // date; the date contains no 4, so it can't satisfy the first check by accident.
        impressao_nota_saida_pradelo(&referencia);
        ADD_FAILURE() << "printed";
    } catch (const Exception& e) {
        EXPECT_TRUE(QString(e.what()).contains("4")) << e.what();
        EXPECT_TRUE(QString(e.what()).contains("15/12/2026")) << e.what();
    }
    // The failure comes while a number is being given out, so the note must end up without one and
    // no transaction may stay open.
    EXPECT_TRUE(numero(sequencial).isNull());
    EXPECT_FALSE(database->InTransaction());
}

TEST_F(Pradelo, TheBodyCarriesOverAtSixteenLines)
{
    struct Case {
        const char* name;
        int produtos;
        int observacao;  // characters of the last product's observation
        bool textoNota;  // a row of key 0 (the note's observation) after the products
        int paginas;
        int transporta;  // line of "A TRANSPORTAR" on the first page
    };
    const Case cases[] = {
        {"16 rows", 16, 0, false, 1, 0},
        {"17 rows", 17, 0, false, 2, 38},
        {"15 rows and a key-0 row", 15, 0, true, 1, 0},
        {"16 rows and a key-0 row", 16, 0, true, 2, 38},
        {"14 rows, the last with two observation lines", 14, 56, false, 1, 0},
        {"15 rows, the last with two observation lines", 15, 56, false, 2, 36},
    };
    double sequencial = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        notaPradelo(sequencial, c.produtos);
        // Product keys are the note key times 100 plus the position, so this addresses the last
        // product, the one at the edge of the page.
        if (c.observacao)
            exec(QString("UPDATE tavro_ven.item_saida_produto SET observacao_produto = repeat('O', %1) "
                         "WHERE id_item_saida_produto = %2")
                     .arg(c.observacao)
                     .arg(sequencial * 100 + c.produtos));
        if (c.textoNota)
            exec(QString("UPDATE tavro_mat.nota_saida SET observacoes = 'OBSERVACAO' WHERE sequencial_nota_saida = %1")
                     .arg(sequencial));
        const auto& d = imprime({sequencial});
        ASSERT_EQ(d.pages.size(), c.paginas);
        if (c.paginas == 2) {
            EXPECT_EQ(cells(d, 0, c.transporta, 28, 21), "A TRANSPORTAR....    ");
            EXPECT_EQ(line(d, 0, c.transporta - 1), "");  // one empty line above it
            // The totals are masked on a page that is carried over, while the order number still
            // prints there.
            EXPECT_EQ(cells(d, 0, 42, 8, 6), "******");
            EXPECT_EQ(cells(d, 0, 39, 8, 16), QString("Nr. Pedido: %1").arg(sequencial + 7000));
            EXPECT_EQ(cells(d, 1, 22, 1, 21), "DE TRANSPORTE .....  ");
            EXPECT_EQ(cells(d, 1, 2, 63, 2), "XX");
            EXPECT_EQ(cells(d, 1, 17, 2, 3), "");  // no installments on a later page
        }
        if (c.observacao) {
            const int p = c.paginas - 1;
            // On a single page product n stands on row 20 + n. On a second page the
            // brought-forward line takes row 22, so the product moved over stands on 23 and its
            // observation on 24 and 25.
            const int l = c.paginas == 1 ? 20 + c.produtos : 23;
            EXPECT_EQ(cells(d, p, l + 1, 7, 55), QString(55, 'O'));
            EXPECT_EQ(cells(d, p, l + 2, 7, 2), "O");
        }
        sequencial += 1;
    }
}

TEST_F(Pradelo, EachRetainedProductGivesAnObservationLineAndABodyRow)
{
    notaPradelo(10, 3);
    exec("UPDATE tavro_mat.nota_saida SET observacoes = 'OBSERVACAO DA NOTA' WHERE sequencial_nota_saida = 10");
    // Products one and three have both base and amount; the second gets a base with a null amount,
    // which shows that the base alone is not enough for a line.
    exec(
        "UPDATE tavro_ven.item_saida_produto SET base_icms_substituicao = 250, valor_icms_substituicao = 30 "
        "WHERE id_item_saida_produto IN (1001, 1003)");
    exec(
        "UPDATE tavro_ven.item_saida_produto SET base_icms_substituicao = 100.25, valor_icms_substituicao = NULL "
        "WHERE id_item_saida_produto = 1002");  // no retained amount: not retained
    notaPradelo(11, 1);
    const auto& d = imprime({10, 11});
    ASSERT_EQ(d.pages.size(), 2);
    // The body's rows 0 print nothing: the products keep their lines.
    EXPECT_EQ(cells(d, 0, 23, 2, 2), "13");
    EXPECT_EQ(line(d, 0, 24), "");
    // The retention lines come first, in product order, and the note's own observation follows
    // them on row 36.
    EXPECT_EQ(cells(d, 0, 34, 2, 60), "CORTE 0  B.C.S.T.: 250,00    ICMS ST RETIDO: 30,00");
    EXPECT_EQ(cells(d, 0, 35, 2, 60), "CORTE 2  B.C.S.T.: 250,00    ICMS ST RETIDO: 30,00");
    EXPECT_EQ(cells(d, 0, 36, 2, 60), "OBSERVACAO DA NOTA");
    EXPECT_EQ(line(d, 0, 37), "");
    EXPECT_EQ(line(d, 1, 34), "");  // nothing retained, no observation

    // A retention row counts one body line: 16 products and one retained carry over.
    notaPradelo(12, 16);
    exec(
        "UPDATE tavro_ven.item_saida_produto SET base_icms_substituicao = 1000, valor_icms_substituicao = 120 "
        "WHERE id_item_saida_produto = 1216");
    const auto& e = imprime({12});
    ASSERT_EQ(e.pages.size(), 2);
    EXPECT_EQ(cells(e, 0, 38, 28, 21), "A TRANSPORTAR....    ");
    // The observations wait for the last page: the first has no retention line, and the second
    // shows it on the same row 34 that a single page uses.
    EXPECT_FALSE(line(e, 0, 34).contains("RETIDO"));
    EXPECT_EQ(cells(e, 1, 34, 2, 60), "CORTE 15  B.C.S.T.: 1.000,00    ICMS ST RETIDO: 120,00");
}

TEST_F(Pradelo, APreviewShowsTheInstallmentsOfTheNumberTheNoteWouldGetAndKeepsNothing)
{
    notaPradelo(10, 1);
    seleciona({10});
    // The run is set up here and not through imprime, because the setup has to be answered as a
    // preview.
    expectSetup(true, true);
    output.reports.clear();
    impressao_nota_saida_pradelo(&referencia);
    ASSERT_EQ(output.reports.size(), 1u);
    // The installment shows 101 although the note keeps no number, so numbering did take place
    // during the run. The checks below make sure that all of it was taken back: number, status,
    // titles, sequence and account entry.
    EXPECT_EQ(cells(output.reports[0].document, 0, 17, 2, 5), "101-1");
    EXPECT_TRUE(numero(10).isNull());
    EXPECT_EQ(situacao(10), "G");
    EXPECT_EQ(titulos(10), "PED-1,PED-2");
    EXPECT_EQ(sequencia(1), 100);
    EXPECT_EQ(documento(10), "LOTE");
    EXPECT_FALSE(database->InTransaction());
}

TEST_F(Pradelo, ARunWaitsForAnotherSessionsNumberAndTakesTheNextOne)
{
    notaPradelo(10, 1);
    notaPradelo(11, 1);
    QString parcela;
    // Another session has given 101 to note 11 and holds its lock while this run starts. The run
    // must wait and then read the raised sequence; with the old value of 100 it would give 101 a
    // second time. The text is copied out of the callback so that it can be checked afterwards.
    outraEstacaoComBloqueio(11, 101, [&] { parcela = cells(imprime({10}), 0, 17, 2, 5); });
    EXPECT_EQ(parcela, "102-1");
    EXPECT_EQ(numero(10).toInt(), 102);
    EXPECT_EQ(numero(11).toInt(), 101);
    EXPECT_EQ(sequencia(1), 102);
}

TEST_F(Pradelo, AProductObservationTakesOneOrTwoLinesAndOnlyFourInstallmentsPrint)
{
    struct Case {
        int tamanho;
        int linha2;  // characters on the second observation line
    };
    // The first line takes 55 characters and the second at most 120. An observation of 56 leaves
    // one character for the second line; one of 176 would leave 121, so its last character isn't
    // printed.
    const Case cases[] = {{55, 0}, {56, 1}, {176, 120}};
    double sequencial = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tamanho);
        notaPradelo(sequencial, 2);
        exec(QString("UPDATE tavro_ven.item_saida_produto SET observacao_produto = repeat('O', %1) "
                     "WHERE id_item_saida_produto = %2")
                 .arg(c.tamanho)
                 .arg(sequencial * 100 + 1));
        const auto& d = imprime({sequencial});
        EXPECT_EQ(cells(d, 0, 22, 7, 60), QString(55, 'O'));
        if (c.linha2) {
            // Reads 130 columns, more than the 120 allowed, so a line that was not cut would show
            // up as a difference.
            EXPECT_EQ(cells(d, 0, 23, 7, 130), QString(c.linha2, 'O'));
        }
        // The next product moves down by the lines really used: row 23 after one observation line,
        // row 24 after two.
        EXPECT_EQ(cells(d, 0, c.linha2 ? 24 : 23, 2, 2), "12");  // the next product
        sequencial += 1;
    }
    // Five titles: the fifth is not printed.
    notaPradelo(sequencial, 1);
    // Two titles came with the note; these three bring the order to five.
    for (int t = 3; t <= 5; ++t)
        exec(QString("INSERT INTO tavro_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, data_vencimento, valor) "
                     "VALUES (%1, 'PED-%2', DATE '2027-03-01', 10)")
                 .arg(sequencial * 100 + t)
                 .arg(t));
    // The new titles also need their link to the order, as the ones made by notaPradelo are not
    // extended by the insert above.
    exec(
        QString(
            "INSERT INTO tavro_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_pedido) "
            "SELECT sequencial_titulo_receber, %1 FROM tavro_fin.titulo_receber WHERE sequencial_titulo_receber BETWEEN %2 AND %3")
            .arg(sequencial)
            .arg(sequencial * 100 + 3)
            .arg(sequencial * 100 + 5));
    const auto& d = imprime({sequencial});
    // Three notes were printed in the loop, so this one is 104. The titles fill rows 17 and 18 at
    // column 2 first and then the same rows at column 50.
    EXPECT_EQ(cells(d, 0, 17, 2, 5), "104-1");
    EXPECT_EQ(cells(d, 0, 18, 2, 5), "104-2");
    EXPECT_EQ(cells(d, 0, 17, 50, 5), "104-3");
    EXPECT_EQ(cells(d, 0, 18, 50, 5), "104-4");
    // Both rows are searched across their whole width, so the fifth title can't hide in a column
    // that was not expected.
    EXPECT_FALSE(line(d, 0, 19).contains("104-5"));
    EXPECT_FALSE(line(d, 0, 17).contains("104-5"));
}

TEST_F(Pradelo, ACompanyWithoutASequenceRowIsRefused)
{
    // The last argument leaves out the sequence row. The note is built by hand below because
    // notaPradelo does not let the caller choose the company.
    empresa(2, 0, false);
    Nota n(10);
    n.empresa = 2;
    n.romaneio = 1;
    n.itens = {{11, "CORTE"}};
    nota(n);
    exec(
        "INSERT INTO tavro_ven.item_romaneio (sequencial_romaneio, sequencial_pedido, sequencial_nota_saida) VALUES (1, 10, 10)");
    seleciona({10});
    expectSetup();
    // The run has to stop with an error before any page goes out; a number invented for want of a
    // sequence would leave the note marked as printed.
    EXPECT_THROW(impressao_nota_saida_pradelo(&referencia), Exception);
    EXPECT_TRUE(output.reports.empty());
    EXPECT_TRUE(numero(10).isNull());
    EXPECT_EQ(situacao(10), "G");
}

TEST_F(Pradelo, ACancelledSetupNumbersNothing)
{
    notaPradelo(10, 1);
    seleciona({10});
    expectSetup(false);
    // Cancelling ends the run with EAbort. Note and sequence must look as if it had never started,
    // so the next print still gets 101.
    EXPECT_THROW(impressao_nota_saida_pradelo(&referencia), EAbort);
    EXPECT_TRUE(numero(10).isNull());
    EXPECT_EQ(situacao(10), "G");
    EXPECT_EQ(sequencia(1), 100);
}

}  // namespace
}  // namespace outbound_test
