// Tirsana's layout: the cells of a note on bolsaro's form a line higher, the ICMS substitution
// totals, the load's driver, the body limit, and the SUFRAMA and guideline rules of its last block.

#include "fixture.h"

#include "platform/core/exceptions.h"
#include "printing/outbound/layouts.h"

namespace outbound_test {
namespace {

using tavro::ui::Button;

// The place and text of one expected field. The first test compares it as a prefix, the
// delivery-place test in full, trailing blanks included.
struct Cell {
    int linha;
    int coluna;
    QString texto;
};

// Notes here carry no number of their own. The company's counter stands at 100, so the first one
// printed becomes 101.
class Tirsana : public OutboundFixture {
protected:
    Tirsana() { empresa(1, 100); }
    // Five titles, one more than the form shows, under X names that the print replaces with the
    // note's number. With the default romaneio of 0 a test leaves the load aside.
    void notaTirsana(double sequencial, int produtos = 2, double romaneio = 0)
    {
        Nota n(sequencial);
        for (int i = 0; i < produtos; ++i)
            n.itens.push_back({double(11 + i), QString("CORTE %1").arg(i)});
        n.titulos = {{"X-01", 100}, {"X-02", 200}, {"X-03", 300}, {"X-04", 400}, {"X-05", 500}};
        n.romaneio = romaneio;
        nota(n);
    }
    // The load's driver, an employee of the entity's type and document.
    void motorista(double romaneio, const char* tipo, const char* documento)
    {
        // Entity and employee share the key 900 plus the load, 905 for load 5, so drivers of
        // different loads do not collide. Their names differ, which shows that the printed one is
        // the employee's.
        exec(QString("INSERT INTO tavro_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, tipo_entidade) "
                     "VALUES (%1, %1, 'MOTORISTA', '%2', '%3')")
                 .arg(900 + romaneio)
                 .arg(documento)
                 .arg(tipo));
        exec(QString("INSERT INTO tavro_rh.funcionario (codigo_funcionario, nome, id_entidade) VALUES (%1, 'JOAO MOTORISTA', %1)")
                 .arg(900 + romaneio));
        // An UPDATE, so the load has to exist already: call this after notaTirsana, or the driver
        // is attached to nothing.
        exec(QString("UPDATE tavro_ven.romaneio SET codigo_motorista = %1 WHERE sequencial_romaneio = %2")
                 .arg(900 + romaneio)
                 .arg(romaneio));
    }
    void imprime(const QList<double>& notas)
    {
        seleciona(notas);
        output.reports.clear();
        // Each note opens its own setup dialog, so the expectations are queued per note before the
        // run, and verify() then confirms that they were met.
        for (int i = 0; i < notas.size(); ++i)
            expectSetup();
        impressao_nota_saida_tirsana(&referencia);
        EXPECT_TRUE(dialogs.verify());
    }
    const tavro::report::ReportDocument& doc(std::size_t i = 0) { return output.reports.at(i).document; }
};

TEST_F(Tirsana, TheCellsOfANote)
{
    notaTirsana(10, 2, 5);
    motorista(5, "J", "11222333000144");
    exec(
        "UPDATE tavro_mat.nota_saida SET base_icms_substituicao = 80, imposto_icms_substituicao = 9.6 "
        "WHERE sequencial_nota_saida = 10");
    imprime({10});
    ASSERT_EQ(output.reports.size(), 1u);
    const auto& d = doc();
    EXPECT_EQ(d.geometry.lines, 100);
    EXPECT_EQ(d.geometry.columns, 165);
    // A title takes three lines of the form: number on 25, due date on 27 and amount on 28.
    // Products start on 34, and totals, carrier and volumes keep fixed lines below.
    const std::vector<Cell> esperadas = {
        {7, 106, "000101"},
        {13, 12, "VENDA DE PRODUCAO DO ESTABELECIMENTO"},
        {13, 58, "5.101"},
        {17, 12, "CLIENTE UM"},
        {17, 110, "12.345.678/0001-95"},
        {17, 149, "15/12/2026"},
        {19, 12, "RUA A, 10"},
        {19, 86, "CENTRO"},
        {19, 120, "88000-000"},
        {19, 149, "16/12/2026"},
        {22, 12, "BRUSQUE"},
        {22, 66, "4733330000"},
        {22, 97, "SC"},
        {22, 104, "123.456.789"},
        // four of the five titles, renumbered
        {25, 59, "              101-01"},
        {27, 59, "          16/01/2027"},
        {28, 59, "              100,00"},
        {25, 139, "              101-04"},
        {34, 10, "     11"},
        {34, 20, "CORTE 0"},
        {34, 79, "    001"},
        {34, 91, "000"},
        {34, 98, "KG"},
        {34, 109, "  10,00"},
        {34, 115, "     10,00"},
        {34, 143, "    100,00"},
        {34, 156, "12,0"},
        {35, 20, "CORTE 1"},
        {60, 23, "200,00"},
        {60, 52, "24,00"},
        {60, 83, "80,00"},
        {60, 111, "9,60"},
        {60, 141, "200,00"},
        {63, 23, "0,00"},
        {63, 52, "0,00"},
        {63, 141, "200,00"},
        {67, 12, "JOAO MOTORISTA"},
        {67, 99, "1"},
        {67, 104, "ABC1234"},
        {67, 133, "11.222.333/0001-44"},
        {72, 15, "3"},
        {72, 45, "CAIXAS"},
        {72, 125, "120,00"},
        {72, 145, "100,00"},
        {76, 10, "Pedido No. - 7010"},
    };
    for (const Cell& c : esperadas)
        EXPECT_EQ(placed(d, 0, c.linha, c.coluna).left(c.texto.size()), c.texto) << c.linha << "," << c.coluna;
    // The fifth title does not fit on the form but is renumbered in the database with the rest.
    EXPECT_EQ(titulos(10), "101-01,101-02,101-03,101-04,101-05");
    // no carrier's name, no tax summary, no classification grid
    EXPECT_EQ(line(d, 0, 67).indexOf("TRANSPORTES"), -1);
    for (int l = 77; l <= 90; ++l)
        EXPECT_EQ(line(d, 0, l).trimmed(), "") << l;
}

// These rows follow the products directly: two products take 34 and 35, so the delivery place
// starts on 36 and the discounts come after its three lines.
TEST_F(Tirsana, TheDeliveryPlaceAndTheTaxDiscountsAsBodyRows)
{
    notaTirsana(10, 2);
    exec(
        "INSERT INTO tavro_fin.local_entrega (sequencial_local_entrega, codigo_cliente, razao_social, endereco, numero, "
        "bairro, cidade, uf, cep) VALUES (7, 1, 'FILIAL NORTE', 'RUA B', '20', 'CENTRO', 'ITAJAI', 'SC', '88300-000')");
    exec("UPDATE tavro_ven.pedido SET sequencial_local_entrega = 7 WHERE sequencial_pedido = 10");
    exec("UPDATE tavro_mat.nota_saida SET desconto_pis = 3.5, desconto_cofins = 16 WHERE sequencial_nota_saida = 10");
    imprime({10});
    const auto& d = doc();
    const std::vector<Cell> esperadas = {
        {36, 20, "LOCAL DE ENTREGA.........:  FILIAL NORTE"},
        {37, 20, "RUA B, 20 - CENTRO"},
        {38, 20, "ITAJAI - SC - CEP 88300-000"},
        {39, 20, "DESCONTO PIS.............:  "},
        {39, 145, "      3,50"},
        {40, 20, "DESCONTO COFINS..........:  "},
        {40, 145, "     16,00"},
    };
    // A full comparison, so the two blanks after the colon of the discount labels count.
    for (const Cell& c : esperadas)
        EXPECT_EQ(placed(d, 0, c.linha, c.coluna), c.texto) << c.linha << "," << c.coluna;
    EXPECT_EQ(line(d, 0, 41).trimmed(), "");
}

TEST_F(Tirsana, TheDriversDocumentByItsType)
{
    struct Case {
        const char* tipo;  // nullptr: a load without a driver
        const char* documento;
        const char* impresso;
    };
    // The type picks the mask: J gives the 14-digit form, F and P the 11-digit one. Without a
    // driver both name and document stay blank.
    const Case cases[] = {
        {"J", "11222333000144", "11.222.333/0001-44"},
        {"F", "12345678901", "123.456.789-01"},
        {"P", "12345678901", "123.456.789-01"},
        {nullptr, nullptr, ""},
    };
    double sequencial = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.impresso);
        // The sequence doubles as the load's number, so each case has a load and a driver to
        // itself.
        notaTirsana(sequencial, 1, sequencial);
        if (c.tipo)
            motorista(sequencial, c.tipo, c.documento);
        imprime({sequencial});
        EXPECT_EQ(placed(doc(), 0, 67, 133), c.impresso);
        EXPECT_EQ(placed(doc(), 0, 67, 12), c.tipo ? "JOAO MOTORISTA" : "");
        // The plate does not depend on the driver and is there in the last case too.
        EXPECT_EQ(placed(doc(), 0, 67, 104), "ABC1234");
        sequencial += 1;
    }
}

TEST_F(Tirsana, TwentyBodyLinesANote)
{
    struct Case {
        const char* nome;
        QList<int> produtos;  // a note each
        bool recusada;
    };
    // Twenty is the last count accepted. The two notes of fifteen make thirty rows together and
    // still pass, so the limit holds per note and not per run.
    const Case cases[] = {
        {"twenty rows", {20}, false},
        {"twenty-one rows", {21}, true},
        {"two notes of fifteen", {15, 15}, false},
    };
    double sequencial = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        QList<double> notas;
        for (int produtos : c.produtos) {
            notaTirsana(sequencial, produtos);
            // Advances past the note just added, so keys stay distinct within a case and across
            // cases.
            notas << sequencial++;
        }
        seleciona(notas);
        output.reports.clear();
        // The refused note also gets its setup dialog; the count of rows is checked after it.
        for (int i = 0; i < notas.size(); ++i)
            expectSetup();
        if (c.recusada) {
            dialogs.expect("A nota possui mais itens que o permitido!", Button::OK);
            EXPECT_THROW(impressao_nota_saida_tirsana(&referencia), EAbort);
        } else {
            impressao_nota_saida_tirsana(&referencia);
        }
        EXPECT_TRUE(dialogs.verify());
        // A refusal leaves no report at all, not a form cut off at twenty rows.
        EXPECT_EQ(int(output.reports.size()), c.recusada ? 0 : int(notas.size()));
        if (!c.recusada) {
            // Rows start on 34, so the last of 20 is on 53 and reads CORTE 19.
            EXPECT_EQ(placed(doc(), 0, 33 + c.produtos[0], 20), QString("CORTE %1").arg(c.produtos[0] - 1));
        }
    }
}

// The two rules exclude each other: a valid registration prints its own line and hides the ICMS
// rate, an expired one counts as none and lets the guideline through, and a client without a state
// gets neither.
TEST_F(Tirsana, SuframaAndThePriceGuideline)
{
    struct Case {
        const char* nome;
        const char* validade;  // the SUFRAMA registration's, nullptr: none
        const char* uf;
        bool pauta;
    };
    // The notes are issued on 15/12/2026, which makes 2026-12-01 expired and 2027-12-31 valid.
    const Case cases[] = {
        {"SUFRAMA applies", "2027-12-31", "AM", false},
        {"SUFRAMA expired", "2026-12-01", "AM", true},
        {"a client abroad", nullptr, nullptr, false},
    };
    // On for the three cases, so a missing guideline block comes from the client's data and not
    // from the setting.
    exec("UPDATE tavro.config_tavro SET tabela_pauta = 1");
    double sequencial = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        suframa(c.validade);
        exec(QString("UPDATE tavro_fin.cliente SET uf = %1").arg(c.uf ? QString("'%1'").arg(c.uf) : QString("NULL")));
        notaTirsana(sequencial, 1);
        // Runs after the note is created, since it prices the products found in the table. Those
        // of earlier cases already have a price, hence the conflict clause.
        exec(
            "INSERT INTO tavro_ven.item_tabela_preco SELECT 1, sequencial_produto, 200 FROM tavro_ven.produto "
            "ON CONFLICT DO NOTHING");
        imprime({sequencial});
        const auto& d = doc();
        // True for the first case alone: the second has a date but expects the guideline, and the
        // third has no date.
        const bool suframa = c.validade && !c.pauta;
        EXPECT_EQ(placed(d, 0, 77, 10), suframa ? "CADASTRO SUFRAMA Nº 123" : "");
        EXPECT_EQ(placed(d, 0, 34, 156), suframa ? "" : "12,0");
        EXPECT_EQ(placed(d, 0, 78, 12), c.pauta ? "Pauta Fiscal:" : "");
        // The order's line on 76 does not move, whatever the block below it holds.
        EXPECT_EQ(placed(d, 0, 76, 10).left(13), "Pedido No. - ");
        sequencial += 1;
    }
}

}  // namespace
}  // namespace outbound_test
