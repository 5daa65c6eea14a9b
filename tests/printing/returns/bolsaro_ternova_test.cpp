// The twin forms of bolsaro and Ternova on the standard run: cells of each form, the item limit, the
// reference-note block, the property override, the client document and how a run is recorded.

#include "returns_fixture.h"

#include "platform/core/exceptions.h"
#include "printing/returns/layouts.h"

namespace returns_test {
namespace {

using tavro::ui::Button;
using Rotina = void (*)(TF_Devolucao_Nota_Saida*, TRDprint*);

// Both routines take the same arguments and print the same texts, so one test body can run either.
// The struct holds what differs between them: where the item rows begin and how many referred
// notes fit.
struct Forma {
    const char* nome;
    Rotina rotina;
    int primeiraLinhaItem;
    int colunaDescricao;
    int notasReferidas;  // lines of the reference-note block
};
const Forma kFormas[] = {
    {"bolsaro", impressao_nota_devolucao_bolsaro, 29, 22, 6},
    {"Ternova", ImpressaoNotaDevolucaoTernova, 26, 21, 11},
};

struct Pos {
    int linha, coluna;
};
// One text of the standard return and where each twin prints it.
struct Celula {
    const char* texto;
    Pos bolsaro;
    Pos ternova;
};
const Celula kCelulas[] = {
    {"000500", {6, 113}, {1, 127}},
    {"DEVOLUCAO DE VENDA", {14, 12}, {11, 12}},
    {"1202", {14, 56}, {11, 59}},
    {"101 - CLIENTE UM LTDA", {18, 12}, {15, 12}},
    {"12.345.678/0001-95", {18, 101}, {15, 114}},
    {"15/12/2026", {18, 140}, {15, 149}},
    {"RUA A, 10 10", {20, 12}, {17, 12}},
    {"CENTRO", {20, 83}, {17, 89}},
    {"88000-000", {20, 112}, {17, 121}},
    {"16/12/2026", {20, 140}, {17, 149}},
    {"BRUSQUE", {23, 12}, {20, 12}},
    {"4733330000", {23, 65}, {20, 66}},
    {"SC", {23, 91}, {20, 98}},
    {"123.456.789", {23, 98}, {20, 106}},
    // the first product row
    {"     11", {29, 12}, {26, 11}},
    {"PICANHA", {29, 22}, {26, 21}},
    {"    002", {29, 73}, {26, 79}},
    {"000", {29, 85}, {26, 91}},
    {"KG", {29, 91}, {26, 99}},
    {" 10,000", {29, 96}, {26, 109}},
    {"      5,00", {29, 109}, {26, 124}},
    {"     50,00", {29, 133}, {26, 145}},
    {"12,0", {29, 147}, {26, 157}},
    // the product of the second referred note, then the discount row
    {"     13", {31, 12}, {28, 11}},
    {"FRALDINHA", {31, 22}, {28, 21}},
    {"DESCONTO PROMOCIONAL.....:  5.00%", {32, 22}, {29, 20}},
    {"     10,00", {32, 133}, {29, 133}},
    // one empty line, then the observation
    {"DEVOLVIDO POR AVARIA", {34, 22}, {31, 22}},
    {"150,00", {57, 23}, {58, 23}},
    {"18,00", {57, 52}, {58, 52}},
    {"0,00", {57, 83}, {58, 83}},
    {"0,00", {57, 111}, {58, 111}},
    {"150,00", {57, 141}, {58, 141}},
    {"7,50", {59, 23}, {61, 23}},
    {"0,00", {59, 52}, {61, 52}},
    {"0,00", {59, 83}, {61, 83}},
    {"0,00", {59, 111}, {61, 111}},
    {"157,50", {59, 141}, {61, 141}},
    {"TRANSPORTES SUL", {63, 12}, {65, 12}},
    {"1", {63, 93}, {65, 102}},
    {"ABC1234", {63, 100}, {65, 107}},
    {"11222333000144", {63, 126}, {65, 133}},
    {"RODOVIA 1 55", {65, 12}, {67, 12}},
    {"ITAJAI", {65, 85}, {67, 87}},
    {"SC", {65, 118}, {67, 128}},
    {"999", {65, 124}, {67, 133}},
    {"6", {68, 15}, {70, 15}},
    {"CAIXAS", {68, 38}, {70, 28}},
    {"  120,000", {68, 120}, {70, 120}},
    {"  100,000", {68, 141}, {70, 141}},
    {"ENTRADA DEVOLUCAO REFERENTE A:", {72, 12}, {74, 12}},
    {"NOTA FISCAL Nro. 7011 EMITIDA EM: 01/11/2026", {73, 12}, {75, 12}},
    {"NOTA FISCAL Nro. 7012 EMITIDA EM: 02/11/2026", {74, 12}, {76, 12}},
};

// A test stores a company and its returns, selects them, announces the print set-up with
// expectSetup and then calls a routine. The set-up has to be announced first because it is
// answered during the run.
class BolsaroTernova : public ReturnsFixture {
protected:
    // Return 1 (entry note 500) of company 1 (last number 100): two referred notes, a discount,
    // freight, an observation.
    Devolucao padrao(double id = 1)
    {
        Devolucao d(id);
        // The split over two referred notes shows that the rows continue without a gap from one
        // note to the next: products 11 and 12 come from the first, 13 from the second.
        d.notas = {{{11, "PICANHA"}, {12, "ALCATRA"}}, {{13, "FRALDINHA"}}};
        d.descontos = {{"PR", 5, 10}};
        d.frete = 7.5;
        // The line break inside the text is printed as a single blank, so both words stand on one
        // line.
        d.observacoes = "DEVOLVIDO POR\r\nAVARIA";
        return d;
    }
    void imprime(const Forma& f) { f.rotina(devolucoes.get(), devolucoes->RDprint1); }
    // Needs a report to be present; the tests assert the count before using it.
    const tavro::report::ReportDocument& pagina() { return output.reports.at(0).document; }
};

TEST_F(BolsaroTernova, PrintEachTwinAtItsFormsCellsAndRecordTheReturn)
{
    for (const Forma& f : kFormas) {
        SCOPED_TRACE(f.nome);
        // The first twin leaves the number counter at 500. The company is removed and stored again
        // so that the second also starts from 100.
        exec("DELETE FROM tavro_mat.nota_saida_sequencia");
        exec("DELETE FROM tavro_fis.empresa");
        exec("DELETE FROM tavro_ven.parametros");
        empresa(1, 100);
        devolucao(padrao());
        selecionaDevolucoes({1});
        expectSetup();
        output.reports.clear();
        imprime(f);

        ASSERT_EQ(output.reports.size(), 1u);
        const auto& d = pagina();
        EXPECT_EQ(d.geometry.lines, 86);
        EXPECT_EQ(d.geometry.columns, 160);
        ASSERT_EQ(d.pages.size(), 1);
        // The routine's address tells which column of positions in kCelulas applies.
        const bool bolsaro = f.rotina == impressao_nota_devolucao_bolsaro;
        for (const Celula& c : kCelulas) {
            const Pos p = bolsaro ? c.bolsaro : c.ternova;
            const QString t = QString::fromUtf8(c.texto);
            EXPECT_EQ(cells(d, 0, p.linha, p.coluna, t.size()), t) << "line " << p.linha << ", column " << p.coluna;
        }
        EXPECT_EQ(situacaoDevolucao(1), "I");
        // The return takes the number of its entry note, 500, not the one after the company's last
        // number of 100, and the counter is raised to match.
        EXPECT_EQ(numeroDevolucao(1).toInt(), 500);
        EXPECT_EQ(sequencia(), 500);
        EXPECT_FALSE(database->InTransaction());
        // padrao stores return 1 with the same keys for the second twin, so the rows of the first
        // must be gone by then.
        exec(
            "DELETE FROM tavro_ven.devolucao_cliente_item; DELETE FROM tavro_ven.devolucao_cliente_nota; "
            "DELETE FROM tavro_ven.devolucao_cliente; DELETE FROM tavro_mat.nota_entrada; DELETE FROM tavro_mat.nota_saida_desconto; "
            "DELETE FROM tavro_ven.item_saida_produto; DELETE FROM tavro_ven.produto; DELETE FROM tavro_mat.nota_saida");
    }
}

// Twenty lines are accepted and 21 refused, whether they come from products or from the
// observation. The refusal must leave no trace: no report, no number, status still G and the
// printer closed.
TEST_F(BolsaroTernova, TheItemLimitCountsItemRowsAndObservationLines)
{
    struct Case {
        const char* nome;
        int itens;
        int observacao;  // characters
        bool recusada;
    };
    const Case cases[] = {
        {"20 rows", 20, 0, false},
        {"18 rows and 3 observation lines", 18, 133 * 2 + 1, true},
        {"5 rows and an observation of 2,000 characters", 5, 2000, true},
    };
    empresa(1, 100);
    // The id keeps counting across both twins, so each run has a return of its own and nothing
    // needs deleting in between.
    double id = 0;
    for (const Forma& f : kFormas) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(f.nome) + ": " + c.nome);
            ++id;
            Devolucao d(id);
            // One referred note, whose products are added by the loop below.
            d.notas = {{}};
            for (int i = 1; i <= c.itens; ++i)
                d.notas[0].push_back({double(i), QString("PRODUTO %1").arg(i)});
            d.observacoes = texto(c.observacao);
            devolucao(d);
            selecionaDevolucoes({id});
            output.reports.clear();
            expectSetup();
            if (c.recusada) {
                dialogs.expect("A nota possui mais itens que o permitido!", Button::OK);
                EXPECT_THROW(imprime(f), EAbort);
                EXPECT_TRUE(output.reports.empty()) << "the refused return reaches no printer";
                EXPECT_EQ(situacaoDevolucao(id), "G");
                EXPECT_TRUE(numeroDevolucao(id).isNull());
                EXPECT_FALSE(devolucoes->RDprint1->Aberto());
            } else {
                imprime(f);
                ASSERT_EQ(output.reports.size(), 1u);
                // The last row is 29 + 20 - 1 = 48 on bolsaro and 26 + 20 - 1 = 45 on Ternova.
                // Only the case of 20 rows gets here, which is why the name PRODUTO 20 can be
                // fixed.
                const int ultima = f.primeiraLinhaItem + c.itens - 1;
                EXPECT_EQ(cells(pagina(), 0, ultima, f.colunaDescricao, 11).trimmed(), "PRODUTO 20");
                // With neither discount nor observation, the line after the products must stay
                // blank over the full width of 160.
                EXPECT_EQ(cells(pagina(), 0, ultima + 1, 1, 160).trimmed(), "");
                EXPECT_EQ(situacaoDevolucao(id), "I");
            }
            // Checked after refused runs as well: the abort must not leave a transaction open.
            EXPECT_FALSE(database->InTransaction());
        }
    }
}

// Eight referred notes lie between the two capacities, so the same return is cut on bolsaro and
// fits whole on Ternova.
TEST_F(BolsaroTernova, TheReferenceBlockHoldsSixNotesOnBolsaroAndElevenOnTernova)
{
    empresa(1, 100);
    Devolucao d(1);
    d.notas.clear();
    for (int k = 1; k <= 8; ++k)
        d.notas.push_back({{double(k), QString("PRODUTO %1").arg(k)}});
    devolucao(d);
    selecionaDevolucoes({1});
    for (const Forma& f : kFormas) {
        SCOPED_TRACE(f.nome);
        // The first twin has marked the return as printed; putting it back to G lets the second
        // start from the same state.
        exec("UPDATE tavro_ven.devolucao_cliente SET situacao = 'G'");
        output.reports.clear();
        expectSetup();
        imprime(f);
        ASSERT_EQ(output.reports.size(), 1u);
        const int cabecalho = f.rotina == impressao_nota_devolucao_bolsaro ? 72 : 74;
        EXPECT_EQ(cells(pagina(), 0, cabecalho, 12, 30), "ENTRADA DEVOLUCAO REFERENTE A:");
        // This gives 6 on bolsaro and 8 on Ternova. The lines of notes 7 and 8 must be blank on
        // bolsaro, not merely lack the right number.
        const int impressas = std::min(8, f.notasReferidas);
        for (int k = 1; k <= 8; ++k) {
            // Referred notes are numbered from 7011, so the text is 21 characters long and the
            // comparison ends before the issue date.
            const QString esperado = k <= impressas ? QString("NOTA FISCAL Nro. %1").arg(7010 + k) : QString();
            EXPECT_EQ(cells(pagina(), 0, cabecalho + k, 12, 21).trimmed(), esperado) << "note " << k;
        }
    }
}

// The property is set on the form, not on a return, so it applies to the whole selection. It
// replaces the address, postcode, city, state and registration, while code and name remain the
// client's.
TEST_F(BolsaroTernova, ThePropertyReplacesEveryClientsAddressWithItsBoundValues)
{
    empresa(1, 100);
    // The doubled quote stores an apostrophe, which must come through to the paper. The null
    // district is there for its own check: it prints as 0.
    exec(
        "INSERT INTO tavro_coop.propriedade_rural (id_propriedade_rural, endereco, bairro, cidade, cep, uf, inscricao_produtor) "
        "VALUES (7, 'ESTRADA D''AGUA KM 3', NULL, 'LAGES', '88500-000', 'SC', 'PR-4455')");
    const double clientes[] = {1, 2, 3};
    for (double c : clientes) {
        Devolucao d(c);
        d.cliente = c;
        // Entry numbers 501 to 503 keep the three returns apart within one run.
        d.numeroEntrada = 500 + c;
        devolucao(d);
    }
    struct Case {
        const char* nome;
        double propriedade;
        bool daPropriedade;
    };
    // An id that finds no property must not blank the address: the run falls back to that of each
    // client.
    const Case cases[] = {{"the property", 7, true}, {"an id naming no property", 99, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        exec("UPDATE tavro_ven.devolucao_cliente SET situacao = 'G'");
        devolucoes->IdPropriedadeRural = c.propriedade;
        selecionaDevolucoes({1, 2, 3});
        output.reports.clear();
        expectSetup();
        impressao_nota_devolucao_bolsaro(devolucoes.get(), devolucoes->RDprint1);
        ASSERT_EQ(output.reports.size(), 1u);
        const auto& d = pagina();
        ASSERT_EQ(d.pages.size(), 3);
        const char* nomes[] = {"101 - CLIENTE UM LTDA", "102 - PRODUTOR DOIS", "103 - IMPORTADORA TRES"};
        // Client 2 has no street, so just the blank and the number are left; client 3 has a street
        // and no number. Both sides are trimmed when compared.
        const char* enderecos[] = {"RUA A, 10 10", " 10", "AV MAR "};
        const char* cidades[] = {"BRUSQUE", "BRUSQUE", "MONTEVIDEU"};
        for (int p = 0; p < 3; ++p) {
            SCOPED_TRACE(p);
            EXPECT_EQ(cells(d, p, 18, 12, 30).trimmed(), nomes[p]);
            if (c.daPropriedade) {
                EXPECT_EQ(cells(d, p, 20, 12, 30).trimmed(), "ESTRADA D'AGUA KM 3");
                EXPECT_EQ(cells(d, p, 20, 83, 5).trimmed(), "0");
                EXPECT_EQ(cells(d, p, 20, 112, 9), "88500-000");
                EXPECT_EQ(cells(d, p, 23, 12, 10).trimmed(), "LAGES");
                EXPECT_EQ(cells(d, p, 23, 91, 2), "SC");
                EXPECT_EQ(cells(d, p, 23, 98, 10).trimmed(), "PR-4455");
            } else {
                EXPECT_EQ(cells(d, p, 20, 12, 30).trimmed(), QString(enderecos[p]).trimmed());
                EXPECT_EQ(cells(d, p, 23, 12, 12).trimmed(), cidades[p]);
            }
        }
    }
}

// The separators follow the kind of person: 14 digits are grouped as 12.345.678/0001-95 for 'J',
// 11 digits as 123.456.789-01 for 'F'.
TEST_F(BolsaroTernova, TheClientDocumentIsGroupedByThePersonKind)
{
    empresa(1, 100);
    struct Case {
        const char* nome;
        double cliente;
        const char* documento;
        const char* uf;
        const char* inscricao;
    };
    const Case cases[] = {
        {"'J' of 14 digits", 1, "12.345.678/0001-95", "SC", "123.456.789"},
        {"'F' of 11 digits", 2, "123.456.789-01", "SC", ""},
        {"a client abroad", 3, "../-", "", ""},
    };
    exec("UPDATE tavro_fin.cliente SET cgc = '12345678901' WHERE codigo_cliente = 2");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        // The client's code doubles as the id of the return, so the returns of the three cases do
        // not clash.
        Devolucao d(c.cliente);
        d.cliente = c.cliente;
        devolucao(d);
        selecionaDevolucoes({c.cliente});
        output.reports.clear();
        expectSetup();
        impressao_nota_devolucao_bolsaro(devolucoes.get(), devolucoes->RDprint1);
        ASSERT_EQ(output.reports.size(), 1u);
        EXPECT_EQ(cells(pagina(), 0, 18, 101, 20).trimmed(), c.documento);
        EXPECT_EQ(cells(pagina(), 0, 23, 91, 2).trimmed(), c.uf);
        EXPECT_EQ(cells(pagina(), 0, 23, 98, 12).trimmed(), c.inscricao);
    }
}

TEST_F(BolsaroTernova, WithoutCarrierTheOwnerCarriesAndAZeroDiscountShowsOnlyItsText)
{
    empresa(1, 100);
    Devolucao d(1);
    d.comTransportadora = false;
    // Kind CO prints as CONCEDIDO, where PR in the standard return prints as PROMOCIONAL. With a
    // value of 0 the row keeps its text and percentage and leaves the value column blank.
    d.descontos = {{"CO", 2, 0}};
    devolucao(d);
    selecionaDevolucoes({1});
    expectSetup();
    impressao_nota_devolucao_bolsaro(devolucoes.get(), devolucoes->RDprint1);
    ASSERT_EQ(output.reports.size(), 1u);
    EXPECT_EQ(cells(pagina(), 0, 63, 12, 20).trimmed(), "O PROPRIO");
    // O PROPRIO takes the place of the carrier's name alone; the cell for the carrier's document
    // stays empty.
    EXPECT_EQ(cells(pagina(), 0, 63, 126, 14).trimmed(), "");
    EXPECT_EQ(cells(pagina(), 0, 31, 22, 40).trimmed(), "DESCONTO CONCEDIDO.......:  2.00%");
    EXPECT_EQ(cells(pagina(), 0, 31, 133, 10).trimmed(), "");
}

// How a run of bolsaro ends, and what its returns hold after it.
TEST_F(BolsaroTernova, TheRunRecordsOnlyWhatReachedThePrinter)
{
    // Each value is one way through a run, named for what the user does, the state of the first
    // return, a database failure or the selection. The setup further down branches on it, and the
    // table gives the expected result.
    enum class Caminho {
        Direta,
        JaImpressa,
        Cancelada,
        SetupCancelado,
        VisualizaFecha,
        VisualizaImprime,
        FalhaNaSegunda,
        Vazia,
        ChaveSemDevolucao
    };
    struct Case {
        const char* nome;
        Caminho caminho;
        // Previews are not counted here, although they too are captured in output.reports.
        int impressos;          // reports that reached the printer
        const char* situacoes;  // of returns 1 and 2 after the run
        int sequencia;
    };
    // The returns have entry notes 500 and 501, so a recorded run leaves the counter at 501 and
    // one that records nothing leaves it at 100. A return already printed or cancelled still gets
    // its page, but its stored values are not touched.
    const Case cases[] = {
        {"printed", Caminho::Direta, 1, "I,I", 501},
        {"already printed", Caminho::JaImpressa, 1, "I,I", 501},
        {"cancelled return", Caminho::Cancelada, 1, "C,I", 501},
        {"set-up cancelled", Caminho::SetupCancelado, 0, "G,G", 100},
        {"preview closed", Caminho::VisualizaFecha, 0, "G,G", 100},
        {"printed from the preview", Caminho::VisualizaImprime, 1, "I,I", 501},
        {"a failure at the second return", Caminho::FalhaNaSegunda, 0, "G,G", 100},
        {"an empty selection", Caminho::Vazia, 0, "G,G", 100},
        {"a key naming no return", Caminho::ChaveSemDevolucao, 0, "G,G", 100},
    };
    empresa(1, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        exec(
            "DELETE FROM tavro_ven.devolucao_cliente_item; DELETE FROM tavro_ven.devolucao_cliente_nota; "
            "DELETE FROM tavro_ven.devolucao_cliente; DELETE FROM tavro_mat.nota_entrada; "
            "DELETE FROM tavro_ven.item_saida_produto; DELETE FROM tavro_ven.produto; DELETE FROM tavro_mat.nota_saida");
        // Earlier paths may have raised the counter to 501, which would hide whether this one
        // changes it.
        exec("UPDATE tavro_mat.nota_saida_sequencia SET sequencia_nota = 100");
        // The trigger of the failure path would otherwise stay on the table and break the paths
        // after it.
        exec("DROP TRIGGER IF EXISTS falha ON tavro_ven.devolucao_cliente");
        Devolucao a(1);
        Devolucao b(2);
        b.numeroEntrada = 501;
        if (c.caminho == Caminho::JaImpressa)
            a.situacao = "I";
        if (c.caminho == Caminho::Cancelada)
            a.situacao = "C";
        devolucao(a);
        devolucao(b);
        if (c.caminho == Caminho::FalhaNaSegunda) {
            // The function raises for id 2 alone, so the update of return 1 goes through first and
            // there is something to roll back. It lives in pg_temp, so it goes away with the
            // database session.
            exec(
                "CREATE OR REPLACE FUNCTION pg_temp.falha() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                "IF NEW.id_devolucao_cliente = 2 THEN RAISE EXCEPTION 'falha na segunda'; END IF; RETURN NEW; END $$");
            exec(
                "CREATE TRIGGER falha BEFORE UPDATE ON tavro_ven.devolucao_cliente FOR EACH ROW EXECUTE FUNCTION pg_temp.falha()");
        }
        const QList<double> chaves = c.caminho == Caminho::Vazia               ? QList<double>{}
                                     : c.caminho == Caminho::ChaveSemDevolucao ? QList<double>{99}
                                                                               : QList<double>{1, 2};
        selecionaDevolucoes(chaves);
        output.reports.clear();
        // The preview callback and flag belong to shared objects. They are reset so that a choice
        // made in one path does not carry over to the next.
        output.onPreview = nullptr;
        devolucoes->RDprint1->OpcoesPreview.Preview = false;
        const bool preview = c.caminho == Caminho::VisualizaFecha || c.caminho == Caminho::VisualizaImprime;
        // The first argument says whether the set-up is confirmed, the second whether it asks for
        // a preview.
        expectSetup(c.caminho != Caminho::SetupCancelado, preview);
        if (c.caminho == Caminho::VisualizaImprime)
            output.onPreview = [] { return true; };
        // The call is wrapped so that the paths share it and differ only in the exception
        // expected: EAbort when the user cancels, Exception for the database failure, none for the
        // rest.
        const auto run = [&] { impressao_nota_devolucao_bolsaro(devolucoes.get(), devolucoes->RDprint1); };
        if (c.caminho == Caminho::SetupCancelado)
            EXPECT_THROW(run(), EAbort);
        else if (c.caminho == Caminho::FalhaNaSegunda)
            EXPECT_THROW(run(), Exception);
        else
            run();
        int impressos = 0;
        for (const auto& r : output.reports)
            impressos += r.previewed ? 0 : 1;
        EXPECT_EQ(impressos, c.impressos);
        if (preview) {
            ASSERT_FALSE(output.reports.empty());
            EXPECT_TRUE(output.reports.front().previewed);
            // The number is on the page before anything is stored, so it shows even when the
            // preview is then closed and the return stays without one.
            EXPECT_EQ(cells(output.reports.front().document, 0, 6, 113, 6), "000500") << "the preview shows the number";
        }
        if (c.impressos) {
            // The last report is the printed one, with or without a preview before it. Returns
            // already printed or cancelled count among its two pages.
            EXPECT_EQ(output.reports.back().document.pages.size(), 2) << "a page a return";
        }
        EXPECT_EQ(situacaoDevolucao(1) + "," + situacaoDevolucao(2), c.situacoes);
        EXPECT_EQ(sequencia(), c.sequencia);
        if (c.caminho == Caminho::JaImpressa || c.caminho == Caminho::Cancelada) {
            EXPECT_TRUE(numeroDevolucao(1).isNull()) << "a return that records nothing keeps its stored values";
        }
        // These hold for the paths that throw as well: the transaction is ended and the printer
        // closed before the exception reaches the caller.
        EXPECT_FALSE(database->InTransaction());
        EXPECT_FALSE(devolucoes->RDprint1->Aberto());
    }
}

}  // namespace
}  // namespace returns_test
