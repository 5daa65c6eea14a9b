// Pradelo's return form: its cells, the property of the first referred note, the three parts of the
// items (products with their line, batches and observation, the ICMS groups' observations, the
// referred notes' line), condensed texts and the declaration, the number by controla_formulario and
// the note type written into the batches' current account, carry-over pages, the set-up, and two
// workstations numbering at once.

#include "returns_fixture.h"

#include "platform/core/exceptions.h"
#include "platform/core/settings.h"
#include "printing/returns/layouts.h"

namespace returns_test {
namespace {

// The firm's texts reach the form through environment settings; the tests set their own to know
// what to look for.
const char* const kInscricao = "INSCR. EST. 254.000.111";
// The leading blank matters: this text is joined to the end of the declaration, right after a
// colon.
const char* const kEmbalagem = " RUA DAS EMBALAGENS 100 - FONE (49) 3555-0000";

// Sets up the firm's settings and the master data behind pradelo's form, and offers the batches,
// the run and the readers of cells that the tests share.
class Pradelo : public ReturnsFixture {
protected:
    Pradelo()
    {
        qputenv("TAVRO_PRADELO_INSCRICAO", kInscricao);
        qputenv("TAVRO_PRADELO_DEVOLUCAO_EMBALAGEM", kEmbalagem);
        // Settings already read are dropped, so that the values just put into the environment are
        // the ones the form gets.
        tavro::forgetSettingsForTests();
        empresa(1, 100);
        // With controla_formulario at 0 the form takes its number from the company's sequence,
        // which starts here at 100, so the first return becomes 101.
        controla("0");
        exec("INSERT INTO tavro_mat.familia (codigo_familia) VALUES (1)");
        exec("INSERT INTO tavro_mat.grupo (codigo_familia, codigo_grupo) VALUES (1, 1)");
        exec("INSERT INTO tavro_ven.linha (sequencial_linha, descricao) VALUES (1, 'DEFENSIVOS AGRICOLAS LINHA PRO')");
        exec("INSERT INTO tavro_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_classificacao) VALUES (1, '3808.91')");
        // Property 81 is complete; 82 has a name and nothing else, for the check of what the form
        // prints in place of missing data.
        exec(
            "INSERT INTO tavro_agr.propriedade_rural (id_propriedade_rural, nome, endereco, cidade, cep, uf, inscricao_estadual) "
            "VALUES (81, 'FAZENDA SANTA RITA', 'ROD SC 401 KM 8', 'CAMPOS NOVOS', '89620000', 'SC', '255.888.999'), "
            "(82, 'SITIO PINHAL', NULL, NULL, NULL, NULL, NULL)");
    }
    ~Pradelo() override
    {
        // The environment belongs to the whole process, so it is cleared and the settings
        // forgotten, or later tests would run with pradelo's texts.
        qunsetenv("TAVRO_PRADELO_INSCRICAO");
        qunsetenv("TAVRO_PRADELO_DEVOLUCAO_EMBALAGEM");
        tavro::forgetSettingsForTests();
    }
    // The return with its products in the material's unit, one unit a box, of line 1.
    void devolucaoPradelo(const Devolucao& d)
    {
        // Has to come first: the materials below are made from the products it stores.
        devolucao(d);
        // A test may store several returns, and the statement runs over the whole product table
        // each time; materials that exist already are passed over.
        exec(
            "INSERT INTO tavro_mat.material (codigo_material, codigo_unidade_medida, codigo_familia, codigo_grupo) "
            "SELECT sequencial_produto, codigo_unidade_medida, 1, 1 FROM tavro_ven.produto ON CONFLICT DO NOTHING");
        // Without a WHERE, so products of earlier returns are set again to the same values.
        exec(
            "UPDATE tavro_ven.produto SET codigo_material = sequencial_produto, quantidade_caixa = 1, sequencial_linha = 1, "
            "id_classificacao_fiscal = 1");
    }
    void devolucaoCom(double id, int itens)
    {
        Devolucao d(id);
        // Entry numbers follow the key, so two returns of one test do not share one.
        d.numeroEntrada = 500 + id;
        d.notas = {{}};
        for (int i = 1; i <= itens; ++i)
            d.notas[0].push_back(Item{double(i), QString("PRODUTO %1").arg(i, 2, 10, QChar(u'0'))});
        devolucaoPradelo(d);
    }
    // Batches L1 and L2 of the return's first item, with current-account entries id*10+1 and +2.
    void lotes(double id)
    {
        // Return 1 has note 11, whose first item is 11 x 100 + 1 = 1101.
        const double item = (id * 10 + 1) * 100 + 1;
        for (int i = 1; i <= 2; ++i) {
            // The document starts at 0, so 0,0 from documentos() means that the run did not touch
            // the entries.
            exec(QString("INSERT INTO tavro_ven.conta_corrente_produto (sequencial_conta_corrente, documento) VALUES (%1, 0)")
                     .arg(id * 10 + i));
            exec(QString("INSERT INTO tavro_ven.devolucao_cliente_item_lote VALUES (%1, %2, %3, 'L%4')")
                     .arg(id * 10 + i)
                     .arg(item)
                     .arg(id * 10 + i)
                     .arg(i));
        }
    }
    // Joins the documents of the return's entries in key order; for return 1 the range is 10 to
    // 19, which holds 11 and 12.
    QString documentos(double id)
    {
        return scalar(QString("SELECT string_agg(documento::text, ',' ORDER BY sequencial_conta_corrente) "
                              "FROM tavro_ven.conta_corrente_produto WHERE sequencial_conta_corrente BETWEEN %1 AND %2")
                          .arg(id * 10)
                          .arg(id * 10 + 9))
            .toString();
    }
    // Prints through the export's routine; true when the run ended with the silent abort.
    bool imprime(bool confirma = true)
    {
        output.reports.clear();
        expectSetup(confirma);
        // Just the silent abort is turned into a result; another exception goes on to the test and
        // fails it.
        try {
            impressao_nota_devolucao_pradelo(devolucoes.get(), devolucoes->RDprint1);
        } catch (const EAbort&) {
            return true;
        }
        return false;
    }
    const tavro::report::ReportDocument& doc() { return output.reports.at(0).document; }
    QString celula(int pagina, int linha, int coluna, int tamanho) { return cells(doc(), pagina, linha, coluna, tamanho); }
    // Finds the text that starts exactly at this cell. A text that merely covers it does not
    // count, and -1 means that none starts there.
    int atributos(int pagina, int linha, int coluna)
    {
        for (const auto& p : doc().pages.at(pagina).placements)
            if (p.line == linha && p.column == coluna)
                return p.attributes;
        return -1;
    }
};

// One return that fills nearly every part of the form: two referred notes, three products,
// batches, and observations on the product, the ICMS group and the return itself.
TEST_F(Pradelo, PrintsTheFormsCellsAndRecordsTheReturn)
{
    Devolucao d(1);
    // Sixty characters and thirty more: the form breaks this text after 60, so the two letters
    // show on which line each part lands.
    d.observacao = texto(60, u'O') + texto(30, u'P');
    d.notas = {{{11, "HERBICIDA GLIFOSATO 480 SL 20L"}, {12, "FUNGICIDA"}}, {{13, "INSETICIDA"}}};
    devolucaoPradelo(d);
    lotes(1);
    exec("UPDATE tavro_ven.produto SET observacao = 'MANTER AO ABRIGO DA LUZ' WHERE codigo_produto = 11");
    exec("UPDATE tavro_ven.item_grupo_icms SET observacao = 'ICMS DIFERIDO CONF. ART. 96 DO RICMS' WHERE destino = 1");
    // The two notes name different properties and volumes. The property is taken from the first
    // note alone, the volumes are added over both: 4 + 3 = 7.
    exec("UPDATE tavro_mat.nota_saida SET id_propriedade_rural = 81, quantidade_volumes = 4 WHERE sequencial_nota_saida = 11");
    exec("UPDATE tavro_mat.nota_saida SET id_propriedade_rural = 82, quantidade_volumes = 3 WHERE sequencial_nota_saida = 12");
    selecionaDevolucoes({1});
    EXPECT_FALSE(imprime());
    ASSERT_EQ(output.reports.size(), 1u);
    ASSERT_EQ(doc().pages.size(), 1);
    // header
    EXPECT_EQ(celula(0, 2, 75, 2), "XX");
    EXPECT_EQ(celula(0, 7, 2, 18), "DEVOLUCAO DE VENDA");
    EXPECT_EQ(celula(0, 7, 34, 4), "1202");
    EXPECT_EQ(celula(0, 10, 2, 15), "CLIENTE UM LTDA");
    EXPECT_EQ(celula(0, 10, 64, 18), "12.345.678/0001-95");
    EXPECT_EQ(celula(0, 10, 87, 10), "15/12/2026");
    // the property of the first referred note (its name and address; the district a blank)
    EXPECT_EQ(celula(0, 12, 2, 40).trimmed(), "FAZENDA SANTA RITA-ROD SC 401 KM 8");
    EXPECT_EQ(celula(0, 12, 48, 10).trimmed(), "");
    EXPECT_EQ(celula(0, 12, 73, 8), "89620000");
    EXPECT_EQ(celula(0, 12, 87, 10), "16/12/2026");
    EXPECT_EQ(celula(0, 14, 2, 12), "CAMPOS NOVOS");
    EXPECT_EQ(celula(0, 14, 60, 2), "SC");
    EXPECT_EQ(celula(0, 14, 64, 11), "255.888.999");
    // the products: description / line, batches in the product's observation, condensed
    EXPECT_EQ(celula(0, 22, 2, 2), "11");
    // The description is cut to 25 characters and the product line to 13, with a slash between
    // them: 39 in all.
    EXPECT_EQ(celula(0, 22, 8, 39), "HERBICIDA GLIFOSATO 480 S/DEFENSIVOS AG");
    EXPECT_EQ(celula(0, 22, 48, 3), "000");
    // The quantity is set to the right in ten columns from 53, and the unit stands in the first
    // two of them.
    EXPECT_EQ(celula(0, 22, 53, 10), "KG   2,000") << "the unit and the quantity share column 53";
    EXPECT_EQ(celula(0, 22, 65, 10), "      5,00");
    EXPECT_EQ(celula(0, 22, 79, 11), "      10,00");
    EXPECT_EQ(celula(0, 22, 94, 3), "12%");
    // The batches L1 and L2 belong to the first item and share the line of its observation, so
    // they take no line of their own.
    EXPECT_EQ(celula(0, 23, 8, 60).trimmed(), "MANTER AO ABRIGO DA LUZ     Lotes: L1, L2");
    EXPECT_EQ(atributos(0, 23, 8), 64);
    EXPECT_EQ(celula(0, 24, 8, 9), "FUNGICIDA");
    EXPECT_EQ(celula(0, 25, 8, 10), "INSETICIDA");
    // the ICMS group's observation once, then the referred notes, each a line below the count
    EXPECT_EQ(line(doc(), 0, 26).trimmed(), "");
    EXPECT_EQ(celula(0, 27, 2, 40).trimmed(), "ICMS DIFERIDO CONF. ART. 96 DO RICMS");
    EXPECT_EQ(celula(0, 28, 2, 40).trimmed(), "DEVOLUCAO REFERENTE NF(s): 7011/7012");
    EXPECT_EQ(atributos(0, 28, 2), 64);
    // the final block
    EXPECT_EQ(celula(0, 36, 2, 61), texto(60, u'O'));
    EXPECT_EQ(celula(0, 37, 2, 31), texto(30, u'P'));
    EXPECT_EQ(atributos(0, 36, 2), 64);
    EXPECT_EQ(celula(0, 40, 78, 30).trimmed(), kInscricao);
    // Three items of 50,00 make 150,00; the tax beside it is 12% of that, 18,00.
    EXPECT_EQ(celula(0, 42, 8, 6), "150,00");
    EXPECT_EQ(celula(0, 42, 24, 5), "18,00");
    EXPECT_EQ(celula(0, 42, 50, 4), "0,00");
    EXPECT_EQ(celula(0, 42, 82, 6), "150,00");
    EXPECT_EQ(celula(0, 44, 82, 6), "150,00");
    EXPECT_EQ(celula(0, 47, 4, 15), "TRANSPORTES SUL");
    EXPECT_EQ(celula(0, 47, 58, 1), "1");
    EXPECT_EQ(celula(0, 47, 60, 7), "ABC1234");
    EXPECT_EQ(celula(0, 47, 75, 14), "11222333000144");
    EXPECT_EQ(celula(0, 49, 48, 6), "ITAJAI");
    EXPECT_EQ(celula(0, 51, 10, 2), "7 ") << "the volumes of the referred notes";
    EXPECT_EQ(celula(0, 51, 20, 6), "CAIXAS");
    EXPECT_EQ(celula(0, 51, 72, 9), "  120,000");
    // the declaration: one text broken into lines of 60 characters
    EXPECT_EQ(celula(0, 53, 2, 60), "Declaramos que o(s) produto(s) está(ao) adequadamente embala");
    EXPECT_EQ(celula(0, 54, 2, 11), " do(s) e ac");
    EXPECT_EQ(atributos(0, 53, 2), 64);
    // From the second line on, the form puts one blank before the 60 characters of text, hence 61
    // here.
    EXPECT_EQ(celula(0, 56, 2, 61), " vigor.Siga as instruções contidas no rotulo e bula. LOCAL DE");
    // The second blank belongs to the text, which was cut between DE and DEVOLUCAO. The line has
    // 61 characters, and reading 62 shows that nothing follows.
    EXPECT_EQ(celula(0, 57, 2, 62), "  DEVOLUCAO DE EMBALAGEM VAZIA: RUA DAS EMBALAGENS 100 - FONE") << "the firm's text joined";
    EXPECT_EQ(celula(0, 58, 2, 16), "  (49) 3555-0000");
    // The number is filled with zeros to six places; the sequence stood at 100.
    EXPECT_EQ(celula(0, 61, 5, 6), "000101");
    // numbered, marked, the batches' entries carry the number
    EXPECT_EQ(situacaoDevolucao(1), "I");
    EXPECT_EQ(numeroDevolucao(1).toInt(), 101);
    EXPECT_EQ(sequencia(), 101);
    EXPECT_EQ(documentos(1), "101,101");
}

// The form takes a new number just when the switch is 0, return and entry note are both at G and
// the note is not of type T. Otherwise it prints the entry note's number, 501, and leaves the
// sequence alone.
TEST_F(Pradelo, TheNumberByTheSwitchTheNoteTypeAndTheSituations)
{
    struct Case {
        const char* caso;
        const char* controla;
        QString situacao, situacaoEntrada, tipo;
        double ultimo;
        QString impresso;  // at line 61
        // Filled when the number came from the sequence; a run that prints the entry note's number
        // leaves the column null.
        double gravado;    // NUMERO_NOTA_ENTRADA, 0: none
        QString situacaoDepois;
        double sequenciaDepois;
        QString documentos;  // of the batches' entries
    };
    // After 999999 the next number is 1000001 and not 1000000, and the sequence is left at the
    // number used. It has seven digits, which is why the check below reads seven cells.
    const Case cases[] = {
        {"own note", "0", "G", "G", "", 100, "000101", 101, "I", 101, "101,101"},
        {"999999 + 1 skipped", "0", "G", "G", "", 999999, "1000001", 1000001, "I", 1000001, "1000001,1000001"},
        {"already printed: nothing written", "0", "I", "G", "", 100, "000501", 0, "I", 100, "0,0"},
        {"the customer's note keeps its number", "0", "G", "G", "T", 100, "000501", 0, "I", 100, "501,501"},
        {"entry note printed: its number", "0", "G", "I", "", 100, "000501", 0, "I", 100, "501,501"},
        {"entry note cancelled: its number", "0", "G", "C", "", 100, "000501", 0, "I", 100, "501,501"},
        {"controla_formulario 1: the entry note's number", "1", "G", "G", "", 100, "000501", 0, "I", 100, "501,501"},
        {"controla_formulario null: the entry note's number", "NULL", "G", "G", "", 100, "000501", 0, "I", 100, "501,501"},
        {"return cancelled: nothing written", "0", "C", "G", "", 100, "000501", 0, "C", 100, "0,0"},
    };
    double id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caso);
        ++id;
        controla(c.controla);
        // Set again for each case, because a case that takes a number moves the sequence on. The
        // fixed format keeps a large value from being written with an exponent.
        exec(QString("UPDATE tavro_mat.nota_saida_sequencia SET sequencia_nota = %1 WHERE codigo_empresa = 1")
                 .arg(c.ultimo, 0, 'f', 0));
        Devolucao d(id);
        d.numeroEntrada = 501;
        d.situacao = c.situacao;
        d.situacaoEntrada = c.situacaoEntrada;
        devolucaoPradelo(d);
        lotes(id);
        // Without a type in the case the column keeps what the fixture stored.
        if (!c.tipo.isEmpty())
            exec(QString("UPDATE tavro_ven.devolucao_cliente SET tipo_nota = '%1' WHERE id_devolucao_cliente = %2")
                     .arg(c.tipo)
                     .arg(id));
        selecionaDevolucoes({id});
        EXPECT_FALSE(imprime());
        ASSERT_EQ(output.reports.size(), 1u);
        EXPECT_EQ(celula(0, 61, 5, 7).trimmed(), c.impresso);
        // A null number is read as 0, to match the table.
        EXPECT_EQ(numeroDevolucao(id).isNull() ? 0 : numeroDevolucao(id).toDouble(), c.gravado);
        EXPECT_EQ(situacaoDevolucao(id), c.situacaoDepois);
        EXPECT_EQ(sequencia(), c.sequenciaDepois);
        EXPECT_EQ(documentos(id), c.documentos);
    }
}

// Cancelling ends in the silent abort before a number is taken: the sequence stays at 100, so no
// gap is left in the numbering.
TEST_F(Pradelo, ACancelledSetUpPrintsAndWritesNothing)
{
    devolucaoPradelo(Devolucao(1));
    lotes(1);
    selecionaDevolucoes({1});
    EXPECT_TRUE(imprime(false));
    EXPECT_TRUE(output.reports.empty());
    EXPECT_EQ(situacaoDevolucao(1), "G");
    EXPECT_TRUE(numeroDevolucao(1).isNull());
    EXPECT_EQ(sequencia(), 100);
    EXPECT_EQ(documentos(1), "0,0");
}

// A page holds 15 counted lines. Fourteen products and the line of the referred notes fill it
// exactly; a fifteenth product makes 16 and opens a second page.
TEST_F(Pradelo, ItemLinesCarryOverToAFurtherPage)
{
    struct Case {
        int produtos;  // with the referred notes' line: counted lines one more
        int paginas;
    };
    const Case cases[] = {{14, 1}, {15, 2}};
    double id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.produtos);
        ++id;
        devolucaoCom(id, c.produtos);
        selecionaDevolucoes({id});
        imprime();
        ASSERT_EQ(output.reports.size(), 1u);
        ASSERT_EQ(doc().pages.size(), c.paginas);
        // The two cases take successive numbers from the sequence, 101 and 102.
        const QString numero = QString::number(100 + id);
        if (c.paginas == 1) {
            EXPECT_EQ(celula(0, 35, 8, 10), "PRODUTO 14");
            EXPECT_EQ(celula(0, 37, 2, 27), "DEVOLUCAO REFERENTE NF(s): ") << "the referred notes' line on the observation box";
            continue;
        }
        EXPECT_EQ(celula(0, 36, 8, 10), "PRODUTO 15");
        // The carried total adds the value column of the rows, 15 x 10,00 = 150,00, whereas the
        // total box of the last page shows the return's 15 x 50,00 = 750,00.
        EXPECT_EQ(celula(0, 37, 28, 27), "A TRANSPORTAR....    150,00");
        EXPECT_EQ(celula(0, 40, 78, 30).trimmed(), kInscricao);
        EXPECT_EQ(celula(0, 42, 8, 6), "******");
        EXPECT_EQ(celula(0, 51, 85, 7), "*******");
        EXPECT_EQ(celula(0, 63, 5, 6).trimmed(), numero) << "the page left: the short form";
        EXPECT_EQ(celula(0, 61, 5, 6).trimmed(), "");
        EXPECT_EQ(celula(1, 10, 2, 15), "CLIENTE UM LTDA") << "the header again";
        EXPECT_EQ(celula(1, 22, 1, 27), "DE TRANSPORTE .....  150,00");
        EXPECT_EQ(celula(1, 24, 2, 40).trimmed(), "DEVOLUCAO REFERENTE NF(s): " + QString::number(7000 + id * 10 + 1));
        EXPECT_EQ(celula(1, 61, 5, 6), "000" + numero);
        EXPECT_EQ(celula(1, 42, 82, 6), "750,00");
    }
}

// Observations of products and ICMS groups break after 55 characters. The letters change exactly
// there, and each check reads one cell more than the piece is long, so a character on the wrong
// line would show.
TEST_F(Pradelo, LongObservationsTakeTwoLines)
{
    Devolucao d(1);
    d.notas = {{{11, "HERBICIDA"}, {12, "FUNGICIDA"}}};
    devolucaoPradelo(d);
    // 55 + 30 = 85 characters, the full length the form keeps of a product's observation.
    exec(QString("UPDATE tavro_ven.produto SET observacao = '%1' WHERE codigo_produto = 11")
             .arg(texto(55, u'A') + texto(30, u'B')));
    // 55 + 45 = 100 characters for the group, printed from column 2 where the product's start at
    // column 8.
    exec(QString("UPDATE tavro_ven.item_grupo_icms SET observacao = '%1' WHERE destino = 1")
             .arg(texto(55, u'C') + texto(45, u'D')));
    selecionaDevolucoes({1});
    imprime();
    ASSERT_EQ(output.reports.size(), 1u);
    EXPECT_EQ(celula(0, 23, 8, 56), texto(55, u'A'));
    EXPECT_EQ(celula(0, 24, 8, 31), texto(30, u'B')) << "the product's observation cut to 85 characters";
    EXPECT_EQ(celula(0, 25, 8, 9), "FUNGICIDA");
    EXPECT_EQ(celula(0, 27, 2, 56), texto(55, u'C'));
    EXPECT_EQ(celula(0, 28, 2, 46), texto(45, u'D'));
    EXPECT_EQ(celula(0, 29, 2, 27), "DEVOLUCAO REFERENTE NF(s): ") << "the next row follows the second piece";
}

// Three returns in one run, one page each: a note with a nearly empty property, a note without
// one, and a return without notes. What one page shows must not be left over from the page before.
TEST_F(Pradelo, EachReturnTakesItsOwnPropertyOrItsClient)
{
    Devolucao a(1), b(2), c(3);
    a.numeroEntrada = 501;
    b.numeroEntrada = 502;
    b.cliente = 2;
    c.numeroEntrada = 503;
    // No referred notes at all, so neither a property nor items can be found.
    c.notas = {};
    devolucaoPradelo(a);
    devolucaoPradelo(b);
    devolucaoPradelo(c);
    // Note 11 belongs to return 1; the note of return 2 stays without a property.
    exec("UPDATE tavro_mat.nota_saida SET id_propriedade_rural = 82 WHERE sequencial_nota_saida = 11");
    devolucoes->IdPropriedadeRural = 81;  // the host's choice is not this form's
    selecionaDevolucoes({1, 2, 3});
    imprime();
    ASSERT_EQ(output.reports.size(), 1u);
    ASSERT_EQ(doc().pages.size(), 3);
    // a property with no address, city, postal code, state or registration prints "0"
    EXPECT_EQ(celula(0, 12, 2, 30).trimmed(), "SITIO PINHAL-0");
    EXPECT_EQ(celula(0, 12, 73, 2), "0 ");
    EXPECT_EQ(celula(0, 14, 2, 2), "0 ");
    EXPECT_EQ(celula(0, 14, 64, 2), "0");
    // a note without property: the client's address
    EXPECT_EQ(celula(1, 10, 64, 14), "123.456.789-01") << "a person's document";
    EXPECT_EQ(celula(1, 14, 2, 7), "BRUSQUE");
    // no referred note: the client's address and one empty product row
    EXPECT_EQ(celula(2, 12, 2, 12), "RUA A, 10 10");
    EXPECT_EQ(celula(2, 22, 53, 10), "     0,000");
    EXPECT_EQ(celula(2, 22, 94, 2), "0%");
    EXPECT_EQ(line(doc(), 2, 23).trimmed(), "");
}

// Both returns draw on the same sequence of company 1. Each must end with a number of its own, and
// the sequence must have moved by exactly two, from 100 to 102.
TEST_F(Pradelo, TwoWorkstationsTakeDistinctNumbers)
{
    devolucaoPradelo(Devolucao(1));
    devolucaoPradelo(Devolucao(2));
    lotes(1);
    lotes(2);
    duasEstacoes("ex_impressao_nota_devolucao_pradelo", 1, 2);
    EXPECT_EQ(numeroDevolucao(1).toInt(), 101);
    EXPECT_EQ(numeroDevolucao(2).toInt(), 102);
    EXPECT_EQ(sequencia(), 102);
    // The entries carry the number of their own return, so the two runs did not mix up their
    // batches.
    EXPECT_EQ(documentos(1), "101,101");
    EXPECT_EQ(documentos(2), "102,102");
}

}  // namespace
}  // namespace returns_test
