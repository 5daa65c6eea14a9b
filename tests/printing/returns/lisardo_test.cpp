// Lisardo's two return forms: the cells of the old and the new form, the entry note's rural
// property in the client's place, item lines carried over to further pages (19, then 18 below the
// brought-forward line) with the asterisk fills, the number from the sequence (six-digit box and its
// skip), the returns that keep their entry note's number, and two workstations numbering at once.

#include "returns_fixture.h"

#include "platform/core/exceptions.h"
#include "platform/core/settings.h"
#include "printing/returns/layouts.h"

namespace returns_test {
namespace {

const char* const kPosto = "POSTO FISCAL 0417 - ITAJAI/SC";

class Lisardo : public ReturnsFixture {
protected:
    // The variable is set before the settings are forgotten, so that the next read picks it up and
    // not an earlier value. The client's postal code is stored as bare digits to tell a page that
    // prints it as stored from one that formats it.
    Lisardo()
    {
        qputenv("TAVRO_LISARDO_POSTO_FISCAL", kPosto);
        tavro::forgetSettingsForTests();
        empresa(1, 100);
        exec("UPDATE tavro_fin.cliente SET cep = '88350000' WHERE codigo_cliente = 1");
    }
    // Undoes the environment change in the same order, so that tests running later in this process
    // do not see this text.
    ~Lisardo() override
    {
        qunsetenv("TAVRO_LISARDO_POSTO_FISCAL");
        tavro::forgetSettingsForTests();
    }

    using Rotina = void (*)(TF_Devolucao_Nota_Saida*, TRDprint*);
    // The default is the old form; tests that cover both forms pass the routine from a Forma.
    // Reports of an earlier run are dropped because doc() reads the first one.
    void imprime(Rotina rotina = impressao_nota_devolucao_lisardo)
    {
        output.reports.clear();
        rotina(devolucoes.get(), devolucoes->RDprint1);
    }
    // A return of `itens` products "PRODUTO 001"... of quantity 2.
    void devolucaoCom(double id, int itens, double unitario = 5)
    {
        Devolucao d(id);
        // Gives each return its own entry note number, 501 for return 1, distinct from the numbers
        // 101 onwards taken from the sequence.
        d.numeroEntrada = 500 + id;
        d.notas = {{}};
        for (int i = 1; i <= itens; ++i) {
            // Three digits keep the names at eleven characters even for the 400-item case.
            Item item{double(i), QString("PRODUTO %1").arg(i, 3, 10, QChar(u'0'))};
            item.unitario = unitario;
            d.notas[0].push_back(item);
        }
        devolucao(d);
    }
    // Fixed notation without decimals is needed here: the default format keeps six significant
    // digits and would turn 1234566 into an exponent form, losing the last digit.
    void sequenciaEm(double numero)
    {
        exec(QString("UPDATE tavro_mat.nota_saida_sequencia SET sequencia_nota = %1 WHERE codigo_empresa = 1")
                 .arg(numero, 0, 'f', 0));
    }
    const tavro::report::ReportDocument& doc() { return output.reports.at(0).document; }
    // Pages count from 0, lines and columns from 1. The result stops where the line's text ends,
    // so asking for one column more than expected shows that nothing follows.
    QString celula(int pagina, int linha, int coluna, int tamanho) { return cells(doc(), pagina, linha, coluna, tamanho); }
};

// The places of an item row on the two forms.
struct Forma {
    // Holds only the columns in which the two forms differ; header and final block are checked at
    // the same cells for both.
    const char* nome;
    void (*rotina)(TF_Devolucao_Nota_Saida*, TRDprint*);
    int cst, quantidade, unitario, total;
    QString taxas;  // the row's text from the ICMS rate's column to column 137
    int colunaTaxas;
};
// The old form shows just the ICMS rate, five columns wide from 133, and no IPI even when the item
// has one.
const Forma kAntigo = {"lisardo", impressao_nota_devolucao_lisardo, 89, 95, 107, 122, "  12%", 133};
// The IPI rate ("10%" at 127) and the IPI value (from 129) share column 129.
const Forma kNovo = {"Lisardo novo", ImpressaoNotaDevolucaoLisardoNovo, 80, 88, 96, 111, "12% 10%   12,50", 123};

TEST_F(Lisardo, BothFormsPrintTheirCellsAndRecordTheReturn)
{
    double id = 0;
    for (const Forma* f : {&kAntigo, &kNovo}) {
        SCOPED_TRACE(f->nome);
        // Each form prints its own return, so the second run takes the next number: 101 for the
        // old form and 102 for the new one.
        ++id;
        devolucao(Devolucao(id));
        exec(QString("UPDATE tavro_ven.devolucao_cliente SET observacao = '%1' WHERE id_devolucao_cliente = %2")
                 .arg(texto(80, u'A') + texto(20, u'B'))
                 .arg(id));
        // Item keys are built from return, note and position: for return 1, (1 x 10 + 1) x 100 + 1
        // = 1101, its first item. The second item keeps its own IPI values.
        exec(QString(
                 "UPDATE tavro_ven.item_saida_produto SET aliquota_ipi = 10, valor_ipi = 12.5 WHERE id_item_saida_produto = %1")
                 .arg((id * 10 + 1) * 100 + 1));
        selecionaDevolucoes({id});
        imprime(f->rotina);
        ASSERT_EQ(output.reports.size(), 1u);
        ASSERT_EQ(doc().pages.size(), 1);
        const QString numero = QString::number(100 + id);
        // header
        EXPECT_EQ(celula(0, 3, 130, 4).trimmed(), numero);
        EXPECT_EQ(celula(0, 3, 112, 1), "X");
        EXPECT_EQ(celula(0, 8, 24, 19), "DEVOLUCAO DE VENDA ");
        EXPECT_EQ(celula(0, 8, 50, 4), "1202");
        EXPECT_EQ(celula(0, 11, 24, 20), "1- CLIENTE UM LTDA  ");
        EXPECT_EQ(celula(0, 11, 101, 14), "12345678000195") << "the document as stored";
        EXPECT_EQ(celula(0, 11, 126, 10), "15/12/2026");
        EXPECT_EQ(celula(0, 13, 24, 12), "RUA A, 10 10");
        EXPECT_EQ(celula(0, 13, 81, 6), "CENTRO");
        EXPECT_EQ(celula(0, 13, 109, 9), "88350000 ") << "the first page's postal code as stored";
        EXPECT_EQ(celula(0, 13, 126, 11), "16/12/2026");
        EXPECT_EQ(celula(0, 15, 126, 11), "") << "a date without time of day";
        EXPECT_EQ(celula(0, 15, 24, 7), "BRUSQUE");
        EXPECT_EQ(celula(0, 15, 75, 10), "4733330000");
        EXPECT_EQ(celula(0, 15, 92, 2), "SC");
        EXPECT_EQ(celula(0, 15, 102, 11), "123.456.789");
        // the item rows from line 19
        EXPECT_EQ(celula(0, 19, 24, 16), "     11  PICANHA");
        EXPECT_EQ(celula(0, 19, f->cst, 3), "000");
        EXPECT_EQ(celula(0, 19, f->quantidade, 10), "     2,000");
        // The unit value is right-aligned in ten columns, so 5,00 starts six columns after the
        // field does.
        EXPECT_EQ(celula(0, 19, f->unitario + 6, 4), "5,00");
        // This is 2 x 5,00, whereas the final block prints 100,00 for the two items; the totals
        // there are not the sum of this column.
        EXPECT_EQ(celula(0, 19, f->total, 11), "      10,00") << "quantity times the unit value";
        EXPECT_EQ(celula(0, 19, f->colunaTaxas, f->taxas.size()), f->taxas);
        EXPECT_EQ(celula(0, 20, 24, 16), "     12  ALCATRA");
        EXPECT_EQ(line(doc(), 0, 21).trimmed(), "");
        // the final block
        EXPECT_EQ(celula(0, 36, 33, 81), texto(80, u'A'));
        EXPECT_EQ(celula(0, 37, 33, 21), texto(20, u'B'));
        EXPECT_EQ(celula(0, 41, 24, 15), "         100,00");
        EXPECT_EQ(celula(0, 41, 41, 15), "          12,00");
        EXPECT_EQ(celula(0, 41, 72, 4), "0,00");
        EXPECT_EQ(celula(0, 41, 105, 21), "               100,00");
        EXPECT_EQ(celula(0, 43, 52, 4), "0,00");
        EXPECT_EQ(celula(0, 43, 105, 21), "               100,00");
        EXPECT_EQ(celula(0, 46, 24, 15), "TRANSPORTES SUL");
        EXPECT_EQ(celula(0, 46, 91, 1), "1");
        EXPECT_EQ(celula(0, 46, 109, 2), "SC");
        EXPECT_EQ(celula(0, 46, 114, 14), "11222333000144");
        EXPECT_EQ(celula(0, 48, 24, 12), "RODOVIA 1 55");
        EXPECT_EQ(celula(0, 48, 81, 6), "ITAJAI");
        EXPECT_EQ(celula(0, 50, 30, 2), "0 ");
        EXPECT_EQ(celula(0, 50, 46, 6), "CAIXAS");
        EXPECT_EQ(celula(0, 50, 102, 9), "  120,000");
        EXPECT_EQ(celula(0, 50, 119, 9), "  100,000");
        EXPECT_EQ(celula(0, 50, 64, 8).trimmed(), "") << "DIVERSAS only on a page that goes on";
        EXPECT_EQ(celula(0, 53, 78, 40).trimmed(), kPosto);
        EXPECT_EQ(celula(0, 64, 124, 4).trimmed(), numero);
        // numbered before the page, marked once it printed
        EXPECT_EQ(situacaoDevolucao(id), "I");
        // Every number in the header and footer must match what is stored: return 1 takes 101, and
        // the company's sequence stands at that same number afterwards.
        EXPECT_EQ(numeroDevolucao(id).toInt(), 100 + id);
        EXPECT_EQ(sequencia(), 100 + id);
    }
}

TEST_F(Lisardo, AnItemWithoutRateAndTheGroupsObservationLine)
{
    devolucao(Devolucao(1));
    // The null rate must leave a bare percent sign in its column. The line break and the two
    // blanks after it in the note must shrink to a single space.
    exec(
        "UPDATE tavro_ven.item_grupo_icms SET aliquota = NULL, observacao = 'ICMS DIFERIDO' || chr(13) || chr(10) || "
        "'  CONFORME RICMS' WHERE destino = 1");
    selecionaDevolucoes({1});
    for (const Forma* f : {&kAntigo, &kNovo}) {
        SCOPED_TRACE(f->nome);
        // Marking the return as printed before both runs gives the two forms the same starting
        // point, since the first run would otherwise change it for the second.
        exec("UPDATE tavro_ven.devolucao_cliente SET situacao = 'I'");
        imprime(f->rotina);
        ASSERT_EQ(output.reports.size(), 1u);
        EXPECT_EQ(celula(0, 19, f->colunaTaxas, f == &kAntigo ? 5 : 3), f == &kAntigo ? "    %" : "  %");
        EXPECT_EQ(celula(0, 20, 33, 30), "ICMS DIFERIDO CONFORME RICMS") << "the group's note joined, below its row";
        EXPECT_EQ(celula(0, 21, 33, 7), "ALCATRA");
        EXPECT_EQ(celula(0, 22, 33, 14), "ICMS DIFERIDO ");
    }
}

TEST_F(Lisardo, ItemLinesCarryOverToFurtherPages)
{
    // The base grows by 50 per item (20 items give 1.000,00), while the carried amounts grow by 10
    // per item, 2 x 5,00. The two figures are therefore not comparable.
    struct Case {
        int itens;
        int paginas;
        const char* base;  // on the last page
    };
    // 20 lines fit one page (down to line 38); 21 take a second; 37 fill the second page, so a
    // third holds only the header and the final block; 400 go on past the page estimate of 20.
    const Case cases[] = {{20, 1, "1.000,00"}, {21, 2, "1.050,00"}, {37, 3, "1.850,00"}, {400, 23, "20.000,00"}};
    double id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.itens);
        ++id;
        devolucaoCom(id, c.itens);
        selecionaDevolucoes({id});
        imprime();
        ASSERT_EQ(output.reports.size(), 1u);
        ASSERT_EQ(doc().pages.size(), c.paginas);
        EXPECT_EQ(celula(0, 19, 33, 11), "PRODUTO 001");
        const int ultima = c.paginas - 1;
        for (int p = 0; p < c.paginas; ++p) {
            SCOPED_TRACE(p);
            EXPECT_EQ(celula(p, 3, 130, 4).trimmed(), QString::number(100 + id));
            EXPECT_EQ(celula(p, 64, 124, 4).trimmed(), QString::number(100 + id));
            EXPECT_EQ(celula(p, 53, 78, 40).trimmed(), kPosto);
            // Only continuation pages insert the dash in the postal code; the first prints it as
            // stored.
            EXPECT_EQ(celula(p, 13, 109, 9), p == 0 ? "88350000 " : "88350-000");
            for (int l = 39; l <= 40; ++l)
                EXPECT_EQ(line(doc(), p, l).trimmed(), "") << "no row below line 38, line " << l;
            if (p < ultima) {
                // A page that goes on has asterisks in place of the totals and the carrier's
                // document, and DIVERSAS in the volumes line. The real values appear on the last
                // page only.
                EXPECT_EQ(celula(p, 38, 32, 21), "A TRANSPORTAR....    ");
                EXPECT_EQ(celula(p, 41, 24, 6), "******");
                EXPECT_EQ(celula(p, 46, 114, 8), "********");
                EXPECT_EQ(celula(p, 50, 64, 8), "DIVERSAS");
            } else {
                EXPECT_EQ(celula(p, 41, 24, 15).trimmed(), c.base);
                EXPECT_EQ(celula(p, 50, 64, 8).trimmed(), "");
            }
        }
        if (c.itens == 20) {
            EXPECT_EQ(celula(0, 38, 33, 11), "PRODUTO 020") << "the last rows on the observation lines";
        }
        if (c.itens == 21) {
            EXPECT_EQ(celula(0, 37, 33, 11), "PRODUTO 019");
            EXPECT_EQ(celula(0, 38, 32, 27), "A TRANSPORTAR....    190,00");
            EXPECT_EQ(celula(1, 19, 32, 27), "DE TRANSPORTE .....  190,00");
            EXPECT_EQ(celula(1, 20, 33, 11), "PRODUTO 020");
            EXPECT_EQ(celula(1, 21, 33, 11), "PRODUTO 021");
        }
        if (c.itens == 37) {
            EXPECT_EQ(celula(1, 37, 33, 11), "PRODUTO 037") << "18 rows below the brought-forward line";
            EXPECT_EQ(celula(1, 38, 32, 27), "A TRANSPORTAR....    370,00");
            // Row 37 ends the second page, so the third has no row to print, and without a row the
            // brought-forward line is not printed either.
            EXPECT_EQ(line(doc(), 2, 19).trimmed(), "") << "no brought-forward line without a row";
            EXPECT_EQ(line(doc(), 2, 20).trimmed(), "");
        }
        if (c.itens == 400) {
            EXPECT_EQ(celula(ultima, 20, 33, 11), "PRODUTO 398");
            EXPECT_EQ(celula(ultima, 22, 33, 11), "PRODUTO 400");
        }
        EXPECT_EQ(situacaoDevolucao(id), "I");
    }
}

TEST_F(Lisardo, TheBroughtForwardLineWaitsForATotal)
{
    Devolucao d(1);
    d.notas = {{}};
    for (int i = 1; i <= 22; ++i) {
        Item item{double(i), QString("PRODUTO %1").arg(i, 3, 10, QChar(u'0'))};
        // The 19 rows of the first page are worth nothing, so 0,00 is carried over and the second
        // page starts directly with row 20. That row brings the total to 2 x 5 = 10, and the
        // brought-forward line then appears below it, before row 21.
        item.unitario = i <= 19 ? 0 : 5;
        d.notas[0].push_back(item);
    }
    devolucao(d);
    selecionaDevolucoes({1});
    imprime();
    ASSERT_EQ(doc().pages.size(), 2);
    EXPECT_EQ(celula(0, 38, 32, 25), "A TRANSPORTAR....    0,00");
    EXPECT_EQ(celula(1, 19, 33, 11), "PRODUTO 020") << "no brought-forward line while the total is 0";
    EXPECT_EQ(celula(1, 20, 32, 26), "DE TRANSPORTE .....  10,00");
    EXPECT_EQ(celula(1, 21, 33, 11), "PRODUTO 021");
    EXPECT_EQ(celula(1, 22, 33, 11), "PRODUTO 022");
}

TEST_F(Lisardo, TheNumberOfEachKindOfReturn)
{
    struct Case {
        const char* caso;
        QString situacao;         // the return's
        QString situacaoEntrada;  // its entry note's
        double ultimo;            // the company's last number
        QString impresso;         // at line 3, column 130
        double gravado;           // NUMERO_NOTA_ENTRADA after the run (0: none)
        QString situacaoDepois;
        double sequenciaDepois;
    };
    const Case cases[] = {
        {"new", "G", "G", 100, "101", 101, "I", 101},
        {"the last six digits of 999999 + 1 are 0: skipped", "G", "G", 999999, "000001", 1000001, "I", 1000001},
        {"more than six digits", "G", "G", 1234566, "234567", 1234567, "I", 1234567},
        {"already printed: the entry note's number", "I", "G", 100, "501", 0, "I", 100},
        {"entry note printed: its number, nothing written", "G", "I", 100, "501", 0, "G", 100},
        {"entry note cancelled: its number, nothing written", "G", "C", 100, "501", 0, "G", 100},
        {"return cancelled: its number, nothing written", "C", "G", 100, "501", 0, "C", 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caso);
        // Every case uses return 1 again, so the rows of the case before must go first, the
        // return's items and notes ahead of the return itself.
        exec(
            "DELETE FROM tavro_ven.devolucao_cliente_item; DELETE FROM tavro_ven.devolucao_cliente_nota; "
            "DELETE FROM tavro_ven.devolucao_cliente; DELETE FROM tavro_mat.nota_entrada; DELETE FROM tavro_ven.item_saida_produto; "
            "DELETE FROM tavro_ven.produto; DELETE FROM tavro_mat.nota_saida");
        // A case may have moved the sequence, so each one sets its own starting number.
        sequenciaEm(c.ultimo);
        Devolucao d(1);
        d.numeroEntrada = 501;
        d.situacao = c.situacao;
        d.situacaoEntrada = c.situacaoEntrada;
        devolucao(d);
        selecionaDevolucoes({1});
        imprime();
        ASSERT_EQ(output.reports.size(), 1u);
        // Seven columns are read to make sure that a seven-digit number really loses its first
        // digit.
        EXPECT_EQ(celula(0, 3, 130, 7).trimmed(), c.impresso);
        EXPECT_EQ(celula(0, 64, 124, 7).trimmed(), c.impresso);
        // A null number counts as 0, which is how the table above writes that none was stored.
        EXPECT_EQ(numeroDevolucao(1).isNull() ? 0 : numeroDevolucao(1).toDouble(), c.gravado);
        EXPECT_EQ(situacaoDevolucao(1), c.situacaoDepois);
        EXPECT_EQ(sequencia(), c.sequenciaDepois);
    }
}

TEST_F(Lisardo, TwoReturnsOfARunTakeTwoNumbersInTheEntryNotesOrder)
{
    Devolucao a(1), b(2);
    // The entry notes are in the opposite order to the keys: 510 belongs to return 2, which
    // therefore prints first and takes 101, and return 1 follows with 102.
    a.numeroEntrada = 520;
    b.numeroEntrada = 510;
    devolucao(a);
    devolucao(b);
    selecionaDevolucoes({1, 2});
    imprime();
    ASSERT_EQ(doc().pages.size(), 2);
    EXPECT_EQ(numeroDevolucao(2).toInt(), 101);
    EXPECT_EQ(numeroDevolucao(1).toInt(), 102);
    EXPECT_EQ(celula(0, 3, 130, 3), "101");
    EXPECT_EQ(celula(1, 3, 130, 3), "102");
    EXPECT_EQ(sequencia(), 102);
}

// The host's component set to preview: the pages show the number the return would get and nothing
// is taken; printed from the preview, the return is numbered then.
TEST_F(Lisardo, APreviewTakesNoNumber)
{
    // Starting at 999999 makes the preview show the skipped number as well: 000001, not 000000.
    sequenciaEm(999999);
    devolucao(Devolucao(1));
    selecionaDevolucoes({1});
    // The closed preview runs first and must leave everything as it was, so the second round
    // starts from the same state and takes 1000001.
    for (bool imprimir : {false, true}) {
        SCOPED_TRACE(imprimir);
        devolucoes->RDprint1->OpcoesPreview.Preview = true;
        output.onPreview = [imprimir] { return imprimir; };
        imprime();
        ASSERT_FALSE(output.reports.empty());
        EXPECT_TRUE(output.reports.front().previewed);
        // doc() is the first report of the run, so this reads the preview in both rounds, not the
        // printed copy.
        EXPECT_EQ(celula(0, 3, 130, 6), "000001");
        EXPECT_EQ(situacaoDevolucao(1), imprimir ? "I" : "G");
        EXPECT_EQ(numeroDevolucao(1).isNull() ? 0 : numeroDevolucao(1).toDouble(), imprimir ? 1000001 : 0);
        EXPECT_EQ(sequencia(), imprimir ? 1000001 : 999999);
        EXPECT_FALSE(database->InTransaction());
    }
}

TEST_F(Lisardo, ACompanyWithoutSequenceIsRefused)
{
    // The last argument creates company 44 without a number sequence, so no number can be taken
    // for its return.
    empresa(44, 0, false);
    Devolucao d(1);
    d.empresa = 44;
    devolucao(d);
    selecionaDevolucoes({1});
    try {
        imprime();
        FAIL() << "printed";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains("não tem sequência")) << e.Message().toStdString();
    }
    // The refusal comes before any report is delivered, and the return stays without a number.
    EXPECT_TRUE(output.reports.empty());
    EXPECT_EQ(situacaoDevolucao(1), "G");
    EXPECT_TRUE(numeroDevolucao(1).isNull());
}

TEST_F(Lisardo, TheEntryNotesPropertyStandsInForTheClient)
{
    // Property 71 has every value filled in. Property 72 has only a name and an address, so the
    // rest must come from the client one value at a time.
    exec(
        "INSERT INTO tavro_coop.propriedade_rural (id_propriedade_rural, nome, endereco, bairro, cidade, cep, uf, inscricao_estadual, "
        "cnpj, telefone) VALUES (71, 'SITIO', 'ESTRADA GERAL KM 4', 'INTERIOR', 'GUABIRUBA', '88360000', 'PR', '254.111.222', "
        "'98765432000110', '4733551122'), (72, 'CHACARA', 'LINHA 7', NULL, NULL, NULL, NULL, NULL, NULL, NULL)");
    struct Case {
        const char* caso;
        double cliente;
        const char* propriedade;
        QStringList esperado;  // address, district, postal code, city, phone, state, registration, document
    };
    // For the client abroad, address, city and document still print, while registration, postal
    // code and state are blank.
    const Case cases[] = {
        {"the property",
         1,
         "71",
         {"ESTRADA GERAL KM 4", "INTERIOR", "88360000", "GUABIRUBA", "4733551122", "PR", "254.111.222", "98765432000110"}},
        {"its empty values fall back to the client's",
         1,
         "72",
         {"LINHA 7", "CENTRO", "88350000", "BRUSQUE", "4733330000", "SC", "123.456.789", "12345678000195"}},
        {"no property",
         1,
         "NULL",
         {"RUA A, 10 10", "CENTRO", "88350000", "BRUSQUE", "4733330000", "SC", "123.456.789", "12345678000195"}},
        {"a client abroad has no registration, postal code or state",
         3,
         "NULL",
         {"AV MAR", "", "", "MONTEVIDEU", "", "", "", "99888777000166"}},
    };
    double id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caso);
        ++id;
        Devolucao d(id);
        d.cliente = c.cliente;
        devolucao(d);
        // The property is inserted as SQL text, so "NULL" clears the reference instead of storing
        // a word.
        exec(QString("UPDATE tavro_mat.nota_entrada SET id_propriedade_rural = %1 WHERE sequencial_nota_entrada = %2")
                 .arg(c.propriedade)
                 .arg(id));
        // The host's chosen property is not this form's.
        devolucoes->IdPropriedadeRural = 71;
        selecionaDevolucoes({id});
        imprime();
        ASSERT_EQ(output.reports.size(), 1u);
        const QStringList impresso = {celula(0, 13, 24, 40).trimmed(),  celula(0, 13, 81, 20).trimmed(),
                                      celula(0, 13, 109, 12).trimmed(), celula(0, 15, 24, 40).trimmed(),
                                      celula(0, 15, 75, 12).trimmed(),  celula(0, 15, 92, 4).trimmed(),
                                      celula(0, 15, 102, 20).trimmed(), celula(0, 11, 101, 20).trimmed()};
        EXPECT_EQ(impresso, c.esperado);
    }
}

TEST_F(Lisardo, TwoWorkstationsTakeDistinctNumbers)
{
    devolucao(Devolucao(1));
    devolucao(Devolucao(2));
    // Return 1 is held while it writes its number, and the process printing return 2 must then
    // wait. The order is therefore fixed, and the numbers can be checked exactly: 101 for return 1
    // and 102 for return 2.
    duasEstacoes("ex_impressao_nota_devolucao_lisardo", 1, 2, "");
    EXPECT_EQ(numeroDevolucao(1).toInt(), 101);
    EXPECT_EQ(numeroDevolucao(2).toInt(), 102);
    // Two numbers taken from 100 must leave 102; had both processes read the same last number, it
    // would stand at 101.
    EXPECT_EQ(sequencia(), 102);
    EXPECT_EQ(situacaoDevolucao(1), "I");
    EXPECT_EQ(situacaoDevolucao(2), "I");
}

}  // namespace
}  // namespace returns_test
