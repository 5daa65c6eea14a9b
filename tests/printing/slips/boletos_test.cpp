// The bank slips: each form's cells, the numbers from the user's first number recorded only once
// the pages were printed, and the titles dataset of the host's slip screen.

#include "fixture.h"

#include "host/screens/nota_faturada_detalhe_impressao.h"
#include "platform/core/exceptions.h"
#include "printing/slips/boletos.h"

#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace outbound_test {
namespace {

using Layout = void (*)(TDataSet**, TRDprint**);

// Base of the slip tests. It seeds one company, three collection kinds and a separate charging
// address, then gives each test a way to create notes, print them and read back what was stored.
// Title keys are assumed to lie between note key × 100 and that plus 99, so note 10 owns 1000 to
// 1099 and its second title is 1002; tests rely on these keys directly.
class SlipTest : public OutboundFixture {
protected:
    SlipTest()
    {
        empresa(1, 100);
        exec("UPDATE tavro_fis.empresa SET cgc = '11222333000181' WHERE codigo_empresa = 1");
        // Kinds 1 and 2 share bank 237, so only the type, CO against CA, tells a slip from a
        // non-slip there, while kind 3 is a slip of another bank. The daily charge of 0.5 is a
        // percentage: 1234.50 × 0.5 / 100 = 6.1725, printed as 6,17. The minimum of 100 and the
        // fee of 2.5 drive the Bradesco fee line.
        exec(
            "INSERT INTO tavro_fin.especie_cobranca (codigo_especie_cobranca, descricao, tipo, codigo_banco, mora_diaria, "
            "valor_minimo_boleto, taxa_adicional, observacao) VALUES (1, 'BOLETO BRADESCO', 'CO', 237, 0.5, 100, 2.5, "
            "'COBRANCA SIMPLES'), (2, 'CARTEIRA', 'CA', 237, 0, 0, 0, NULL), (3, 'BOLETO REAL', 'CO', 356, 0, 0, 0, NULL)");
        exec("INSERT INTO tavro_fin.cidade (id_cidade, codigo, descricao, uf) VALUES (10, 10, 'BLUMENAU', 'SC')");
        exec("INSERT INTO tavro_fin.cep (cep, codigo_cidade) VALUES ('89010-000', 10)");
        // Differs from the customer's main address in every part, so a slip that mixes the two
        // shows it.
        exec(
            "UPDATE tavro_fin.cliente SET endereco_cobranca = 'RUA COBRANCA', numero_cobranca = '55', "
            "bairro_cobranca = 'VELHA', cep_cobranca = '89010-000', uf_cobranca = 'SC' WHERE codigo_cliente = 1");
    }

    // A note of customer 1 with the titles' values, charged by the collection kind.
    void notaComTitulos(double sequencial, const std::vector<double>& valores, int especie = 1)
    {
        Nota n(sequencial);
        // Keeps the printed number apart from the key: note 10 prints as 5010, and its titles as
        // 5010-1, 5010-2 and so on in the order of the values.
        n.numero = sequencial + 5000;
        int k = 0;
        for (double v : valores)
            n.titulos.push_back({QString("%1-%2").arg(n.numero).arg(++k), v});
        nota(n);
        exec(QString("UPDATE tavro_ven.pedido SET codigo_especie_cobranca = %1, codigo_representante = 7 "
                     "WHERE sequencial_pedido = %2")
                 .arg(especie)
                 .arg(sequencial));
        // The issue date is fixed because the expected cells contain it. The state G is the
        // starting point that bancos() shows as "-G" until a slip is recorded.
        exec(QString("UPDATE tavro_fin.titulo_receber SET data_emissao = DATE '2026-12-15', situacao = 'G' "
                     "WHERE sequencial_titulo_receber BETWEEN %1 AND %2")
                 .arg(sequencial * 100)
                 .arg(sequencial * 100 + 99));
    }

    // Runs the layout on the slip screen for the selected notes.
    void imprime(Layout layout, const QList<double>& notas, double primeiro)
    {
        // Every call builds a new screen, so neither the first number nor an open dataset carries
        // over from an earlier run in the same test. The database does carry over: titles recorded
        // by one run stay recorded unless the test resets them.
        seleciona(notas);
        tela_ = std::make_unique<TF_Nota_Faturada_Detalhe_Impressao>();
        tela_->PreparaBoletos(primeiro);
        // The layouts take the address of a pointer, so they get local copies and cannot make the
        // screen's own members point elsewhere.
        TDataSet* titulos = tela_->Q_Impressao_Boleto;
        TRDprint* rd = tela_->RDprint;
        layout(&titulos, &rd);
    }

    // Condenses the stored result of a note into one string, in key order: bank number or "-",
    // then state or "-". Three untouched titles read "-G,-G,-G"; after printing from 500 they read
    // "500I,501I,502I". A note without titles gives an empty string, as string_agg yields NULL.
    QString bancos(double sequencial)
    {
        return scalar(QString("SELECT string_agg(coalesce(numero_titulo_banco::text, '-') || coalesce(situacao, '-'), ',' "
                              "ORDER BY sequencial_titulo_receber) FROM tavro_fin.titulo_receber "
                              "WHERE sequencial_titulo_receber BETWEEN %1 AND %2")
                          .arg(sequencial * 100)
                          .arg(sequencial * 100 + 99))
            .toString();
    }

    // Pages count from 0 but lines from 1. The whole page is joined so that a test can look for a
    // text without knowing its position on the form.
    QString documentoTexto(int page)
    {
        QString t;
        for (int l = 1; l <= documento().geometry.lines; ++l)
            t += line(documento(), page, l) + "\n";
        return t;
    }

    // The reference points into output.reports, so it must not be used after the list is cleared;
    // take it again after each print. With no report, at() throws instead of reading past the end.
    const tavro::report::ReportDocument& documento(size_t i = 0) { return output.reports.at(i).document; }

    std::unique_ptr<TF_Nota_Faturada_Detalhe_Impressao> tela_;
};

// An expected text at a line and column, both passed unchanged to cells(). Blanks in the text
// count: a trailing blank demands that the next column is empty too.
struct Celula {
    int linha;
    int coluna;
    QString texto;
};

struct Formulario {
    const char* nome;
    Layout layout;
    int linhas;
    int lpp;
    std::vector<Celula> celulas;
};

// One title of 1.234,50 due 16/01/2027, issued 15/12/2026, numbered 500.
const Formulario kFormularios[] = {
    {"cambrio",
     impressao_boleto_cambrio,
     24,
     6,
     {{2, 2, "BLUMENAU"},
      {2, 62, "16/01/2027"},
      {6, 2, "15/12/2026"},
      {6, 14, "5010-1"},
      {6, 30, "DUPL."},
      {6, 39, "N"},
      {7, 64, "1.234,50 "},
      {9, 36, "R$ 6,17"},
      {11, 2, "PROTESTAR APOS 03 DIAS DO VENCIMENTO"},
      {12, 2, "NAO EFETUAR DEPOSITOS"},
      {16, 9, "CLIENTE UM LTDA, 12.345.678/0001-95"},
      {17, 9, "RUA COBRANCA, 55 - VELHA"},
      {18, 9, "89010-000 - BLUMENAU"}}},
    {"banco do brasil",
     imprime_boletos_nota_saida_banco_do_brasil,
     24,
     6,
     {{2, 67, "16/01/2027"},
      {5, 2, "15/12/2026"},
      {5, 14, "5010-1"},
      {5, 38, "DM"},
      {5, 47, "N"},
      {5, 51, "15/12/2026"},
      {6, 72, " 1.234,50  "},
      {8, 2, "500 "},
      {9, 2, "Permanencia por dia: R$ 6,17"},
      {10, 2, "Apos o vencimento pagar somente no Banco do Brasil."},
      {11, 2, "CNPJ cedente : 11.222.333/0001-81"},
      {12, 2, "PROTESTAR 05 DIAS APÓS O VENCIMENTO"},
      {15, 6, "CLIENTE UM LTDA, 12.345.678/0001-95"},
      {16, 6, "RUA COBRANCA, 55 - VELHA"},
      {17, 6, "89010-000 - BLUMENAU"},
      {17, 78, "1/7"}}},
    {"bradesco",
     imprime_boletos_nota_saida_bradesco,
     24,
     6,
     {{1, 68, "16/01/2027"},
      {2, 1, "BLUMENAU"},
      {5, 1, "15/12/2026"},
      {5, 13, "5010-1"},
      {5, 43, "15/12/2026"},
      {6, 69, " 1.234,50 "},
      {8, 1, "R$ 0,00"},
      {8, 35, "R$ 6,17"},
      {10, 1, "500 "},
      {11, 1, "CNPJ cedente: 11.222.333/0001-81"},
      {12, 1, "PROTESTAR 05 DIAS APÓS O VENCIMENTO"},
      {13, 1, QString(20, ' ')},
      {14, 1, "COBRANCA SIMPLES"},
      {15, 5, "CLIENTE UM LTDA - 12.345.678/0001-95"},
      {16, 5, "RUA COBRANCA, 55 - VELHA"},
      {17, 5, "89010-000 - BLUMENAU - SC"},
      {17, 75, "1/7"}}},
    {"credinosp",
     imprime_boletos_nota_saida_credinosp,
     32,
     8,
     {{3, 62, "16/01/2027"},
      {7, 1, "15/12/2026"},
      {7, 13, "5010-1"},
      {7, 44, "15/12/2026"},
      {9, 61, " 1.234,50 "},
      {12, 1, "APOS O VENCIMENTO COBRAR COMISSAO DE PERMANENCIA"},
      {13, 1, "DE 5% AO MES"},
      {21, 3, "CLIENTE UM LTDA - 12.345.678/0001-95"},
      {22, 3, "RUA COBRANCA, 55 - VELHA"},
      {23, 3, "89010-000 - BLUMENAU - SC"}}},
    {"real",
     imprime_boletos_nota_saida_real,
     24,
     6,
     {{2, 1, "BLUMENAU"},
      {2, 68, "16/01/2027"},
      {6, 1, "15/12/2026"},
      {6, 13, "5010-1"},
      {6, 47, "15/12/2026"},
      {7, 69, " 1.234,50 "},
      {9, 1, "APOS O VENCIMENTO COBRAR COMISSAO DE PERMANENCIA DE 5%"},
      {10, 1, "AO MES"},
      {15, 5, "CLIENTE UM LTDA - 12.345.678/0001-95"},
      {16, 5, "RUA COBRANCA, 55 - VELHA"},
      {17, 5, "89010-000 - BLUMENAU - SC"}}},
};

// All five forms print the same title, so their expectations differ only by layout.
TEST_F(SlipTest, EachFormPrintsItsCells)
{
    notaComTitulos(10, {1234.5});
    for (const Formulario& f : kFormularios) {
        SCOPED_TRACE(f.nome);
        output.reports.clear();
        // Every form starts at 500, so without this reset the previous form's "500I" would satisfy
        // the final check even if the current form recorded nothing.
        exec("UPDATE tavro_fin.titulo_receber SET situacao = 'G', numero_titulo_banco = NULL");
        expectSetup();
        imprime(f.layout, {10}, 500);
        ASSERT_EQ(output.reports.size(), 1u);
        const auto& d = documento();
        EXPECT_EQ(d.pages.size(), 1u);
        EXPECT_EQ(d.geometry.lines, f.linhas);
        EXPECT_EQ(d.geometry.columns, 82);
        EXPECT_EQ(d.geometry.linesPerInch, f.lpp);
        EXPECT_EQ(d.geometry.pitch, tavro::report::Pitch::Cpi12);
        for (const Celula& c : f.celulas)
            EXPECT_EQ(cells(d, 0, c.linha, c.coluna, c.texto.size()).leftJustified(c.texto.size()), c.texto)
                << c.linha << "," << c.coluna << ": " << line(d, 0, c.linha).toStdString();
        EXPECT_EQ(bancos(10), "500I");
    }
}

TEST_F(SlipTest, ThreeTitlesGetConsecutiveNumbersCommittedTogetherAfterPrinting)
{
    struct Caso {
        const char* nome;
        Layout layout;
        double primeiro;
        int linha;  // where the number is printed, 0: not printed
        int coluna;
        std::vector<QString> impressos;
        QString gravados;
    };
    const Caso casos[] = {
        {"cambrio from 500", impressao_boleto_cambrio, 500, 0, 0, {}, "500I,501I,502I"},
        {"bradesco from 1000",
         imprime_boletos_nota_saida_bradesco,
         1000,
         10,
         1,
         {"1.000", "1.001", "1.002"},
         "1000I,1001I,1002I"},
        {"banco do brasil from 1000",
         imprime_boletos_nota_saida_banco_do_brasil,
         1000,
         8,
         2,
         {"1.000", "1.001", "1.002"},
         "1000I,1001I,1002I"},
    };
    notaComTitulos(10, {100, 200, 300});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        output.reports.clear();
        exec("UPDATE tavro_fin.titulo_receber SET situacao = 'G', numero_titulo_banco = NULL");
        // While the pages go out nothing is recorded yet.
        QString duranteImpressao;
        // The string starts empty, so the check below also fails if the callback never runs. The
        // lambda holds a reference to this iteration's local and must be removed before the
        // iteration ends.
        output.onPrint = [&] { duranteImpressao = bancos(10); };
        expectSetup();
        imprime(c.layout, {10}, c.primeiro);
        output.onPrint = nullptr;
        EXPECT_EQ(duranteImpressao, "-G,-G,-G");
        ASSERT_EQ(output.reports.size(), 1u);
        ASSERT_EQ(documento().pages.size(), 3u);
        // Six columns are compared with five characters and a blank, so an extra digit behind the
        // number would be noticed. Together with the title number on each page, this ties page,
        // title and bank number to the same order.
        for (size_t p = 0; p < c.impressos.size(); ++p)
            EXPECT_EQ(cells(documento(), int(p), c.linha, c.coluna, 6).leftJustified(6), c.impressos[p] + " ");
        for (int p = 0; p < 3; ++p)
            EXPECT_TRUE(documentoTexto(p).contains(QString("5010-%1").arg(p + 1))) << p;
        EXPECT_EQ(bancos(10), c.gravados);
    }
}

// The three runs share the same titles without a reset. The last one can start at 500 again only
// because the first two must leave every title at "-G".
TEST_F(SlipTest, NothingIsRecordedUnlessThePagesWentOut)
{
    notaComTitulos(10, {100, 200, 300});
    // cancelled set-up
    expectSetup(false);
    imprime(imprime_boletos_nota_saida_bradesco, {10}, 500);
    EXPECT_TRUE(output.reports.empty());
    EXPECT_EQ(bancos(10), "-G,-G,-G");
    // preview closed without printing
    expectSetup(true, true);
    output.onPreview = [] { return false; };
    imprime(imprime_boletos_nota_saida_bradesco, {10}, 500);
    // A report exists even though the preview was closed without printing, so its presence is no
    // sign that pages went out; the answer of onPreview decides whether the numbers are stored.
    ASSERT_EQ(output.reports.size(), 1u);
    EXPECT_TRUE(output.reports[0].previewed);
    EXPECT_EQ(bancos(10), "-G,-G,-G");
    // printed from the preview: recorded
    output.onPreview = [] { return true; };
    expectSetup(true, true);
    imprime(imprime_boletos_nota_saida_bradesco, {10}, 500);
    EXPECT_EQ(bancos(10), "500I,501I,502I");
}

TEST_F(SlipTest, AFailureAtTheSecondTitleStoresNothing)
{
    notaComTitulos(10, {100, 200, 300});
    // Must come after the note is created, because notaComTitulos itself updates title 1002 and
    // would be refused. Title 1001 passes the trigger, so an update kept on its own would show as
    // "500I,-G,-G". PostgreSQL finds functions in pg_temp only by their qualified name.
    exec(
        "CREATE FUNCTION pg_temp.recusa() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
        "IF NEW.sequencial_titulo_receber = 1002 THEN RAISE EXCEPTION 'titulo bloqueado'; END IF; RETURN NEW; END $$");
    exec("CREATE TRIGGER recusa BEFORE UPDATE ON tavro_fin.titulo_receber FOR EACH ROW EXECUTE FUNCTION pg_temp.recusa()");
    expectSetup();
    EXPECT_THROW(imprime(imprime_boletos_nota_saida_real, {10}, 500), Exception);
    EXPECT_EQ(bancos(10), "-G,-G,-G");
    // The error must also end the transaction, as PostgreSQL refuses further statements in a
    // failed one until it is rolled back.
    EXPECT_FALSE(database->InTransaction());
}

// Nothing to print opens no report and shows no set-up: no blank form goes to the printer.
TEST_F(SlipTest, NoTitleSendsNoFormAndRecordsNothing)
{
    notaComTitulos(10, {100}, 2);  // not a bank slip
    // A printable slip that no case selects: it would appear if an empty or unknown selection were
    // taken to mean all notes.
    notaComTitulos(20, {200});
    const struct {
        const char* nome;
        QList<double> notas;
    } casos[] = {{"nothing selected", {}}, {"a key naming no note", {99}}, {"a note without slip titles", {10}}};
    const std::pair<const char*, Layout> formas[] = {{"cambrio", impressao_boleto_cambrio},
                                                     {"banco do brasil", imprime_boletos_nota_saida_banco_do_brasil},
                                                     {"bradesco", imprime_boletos_nota_saida_bradesco},
                                                     {"credinosp", imprime_boletos_nota_saida_credinosp},
                                                     {"real", imprime_boletos_nota_saida_real}};
    for (const auto& [forma, layout] : formas) {
        for (const auto& c : casos) {
            SCOPED_TRACE(testing::Message() << forma << ": " << c.nome);
            // No set-up answer is prepared and the reports are not cleared, since a report from
            // any run would be an error and would fail the check here and in the runs after it.
            imprime(layout, c.notas, 500);
            EXPECT_TRUE(output.reports.empty());
            EXPECT_EQ(bancos(10), "-G");
            EXPECT_EQ(bancos(20), "-G");
        }
    }
}

// The limit is exclusive: 99.99 pays the fee, exactly 100 does not.
TEST_F(SlipTest, BradescoFeeOnlyBelowTheMinimum)
{
    const std::pair<double, QString> casos[] = {
        {50, "Taxa Adicional: 2,50"}, {99.99, "Taxa Adicional: 2,50"}, {100, ""}, {150, ""}};
    double seq = 10;
    for (const auto& [valor, linha] : casos) {
        SCOPED_TRACE(valor);
        output.reports.clear();
        // Each value gets a note of its own, 11 to 14, and only that note is selected, so page 0
        // belongs to the value under test.
        notaComTitulos(++seq, {valor});
        expectSetup();
        imprime(imprime_boletos_nota_saida_bradesco, {seq}, 1);
        EXPECT_EQ(line(documento(), 0, 13).trimmed(), linha);
    }
}

TEST_F(SlipTest, NoteLinesOfCredinospAndReal)
{
    notaComTitulos(10, {100});
    const QString notas[] = {"000123", "000124-SERIE-UNICA-DO-DIA-COM-TEXTO-LONGO", "000125-ULTIMA"};
    for (int i = 0; i < 3; ++i)
        exec(QString("INSERT INTO tavro_fin.titulo_receber_observacao (sequencial_titulo_receber, sequencia, observacao2) "
                     "VALUES (1001, %1, '%2')")
                 .arg(i + 1)
                 .arg(notas[i]));
    // The text has 75 characters and breaks after 55 regardless of words: the first line ends in
    // "COM-TEXTO", the second is "-LONGO/000125-ULTIMA". The assertion below keeps the second line
    // from being empty, which would make its check meaningless.
    const QString t = "Nota Fiscal: " + notas[0] + "/" + notas[1] + "/" + notas[2];
    ASSERT_GT(t.size(), 55);
    struct Caso {
        Layout layout;
        int primeira;
    };
    for (const Caso c : {Caso{imprime_boletos_nota_saida_credinosp, 15}, Caso{imprime_boletos_nota_saida_real, 12}}) {
        // Cooperative 0 must leave both lines blank, 3 must fill them. The title is not reset
        // between the runs, so a slip already recorded is expected to print again.
        for (int cooperativa : {0, 3}) {
            SCOPED_TRACE(cooperativa);
            output.reports.clear();
            exec(QString("INSERT INTO tavro.config_tavro (id_config, codigo_cooperativa) VALUES (1, %1) "
                         "ON CONFLICT (id_config) DO UPDATE SET codigo_cooperativa = %1")
                     .arg(cooperativa));
            expectSetup();
            imprime(c.layout, {10}, 1);
            const QString primeira = line(documento(), 0, c.primeira).trimmed();
            const QString segunda = line(documento(), 0, c.primeira + 1).trimmed();
            EXPECT_EQ(primeira, cooperativa ? t.left(55).trimmed() : QString());
            EXPECT_EQ(segunda, cooperativa ? t.mid(55).trimmed() : QString());
        }
    }
}

TEST_F(SlipTest, ACustomerWithoutChargingAddressGetsTheMainOne)
{
    // Only the charging street is cleared; number 55, VELHA and 89010-000 stay in place. The
    // expected lines contain none of them, so the missing street alone switches the whole address
    // to the main one.
    exec("UPDATE tavro_fin.cliente SET endereco_cobranca = NULL, numero = '10B' WHERE codigo_cliente = 1");
    notaComTitulos(10, {100});
    expectSetup();
    imprime(impressao_boleto_cambrio, {10}, 1);
    EXPECT_EQ(line(documento(), 0, 17).trimmed(), "RUA A, 10, 10B - CENTRO");
    EXPECT_EQ(line(documento(), 0, 18).trimmed(), "88000-000 - BRUSQUE");
}

TEST_F(SlipTest, TheScreensTitles)
{
    // settled, another bank, another kind, indexed: only open bank slips of the bank; values by index
    notaComTitulos(10, {100, 200, 300, 400});
    notaComTitulos(20, {500}, 3);
    notaComTitulos(30, {600}, 2);
    exec("UPDATE tavro_fin.titulo_receber SET data_baixa = DATE '2026-12-20' WHERE sequencial_titulo_receber = 1002");
    exec("INSERT INTO tavro_fin.indice (codigo_indice, descricao) VALUES (1, 'REAL'), (5, 'DOLAR')");
    exec("INSERT INTO tavro_fin.indice_valor VALUES (5, DATE '2020-01-01', 5.25)");
    exec("UPDATE tavro_fin.titulo_receber SET codigo_indice = 5 WHERE sequencial_titulo_receber = 1003");
    exec("UPDATE tavro_fin.titulo_receber SET codigo_indice = 1 WHERE sequencial_titulo_receber = 1004");
    seleciona({10, 20, 30});
    TF_Nota_Faturada_Detalhe_Impressao tela;
    EXPECT_EQ(tela.Caption(), "Detalhe Nota Faturada");
    EXPECT_EQ(tela.RDprint->TamanhoQteLinhas, 24);
    EXPECT_EQ(tela.RDprint->TamanhoQteColunas, 82);
    EXPECT_EQ(tela.RDprint->FonteTamanhoPadrao, S12cpp);
    EXPECT_FALSE(tela.RDprint->OpcoesPreview.Preview);
    // Bank 0 means every bank. Title 1002 is missing because it is settled and 3001 because its
    // kind is no slip. Title 1003 is converted, 300 × 5.25 = 1575, while 1004 with index 1 keeps
    // its 400 although no value is stored for that index. Bank 1 has no titles and gives an empty
    // dataset.
    const std::pair<double, QString> bancosCasos[] = {
        {0, "1001:100,1003:1575,1004:400,2001:500"}, {237, "1001:100,1003:1575,1004:400"}, {356, "2001:500"}, {1, ""}};
    for (const auto& [banco, esperado] : bancosCasos) {
        SCOPED_TRACE(banco);
        // The same screen is prepared again for each bank, and the dataset is opened only
        // afterwards, so a filter left from the previous bank would show in the list.
        tela.PreparaBoletos(77, banco);
        tela.Q_Impressao_Boleto->Open();
        QStringList linhas;
        for (tela.Q_Impressao_Boleto->First(); !tela.Q_Impressao_Boleto->Eof(); tela.Q_Impressao_Boleto->Next()) {
            // Every row carries the same first number; the dataset does not count up, so
            // consecutive numbers have to come from the printing.
            EXPECT_EQ(tela.Q_Impressao_Boleto->FieldByName("numero_primeiro_boleto")->AsFloat(), 77);
            linhas << tela.Q_Impressao_Boleto->FieldByName("sequencial_titulo_receber")->AsString() + ":" +
                          tela.Q_Impressao_Boleto->FieldByName("VALOR")->AsString();
        }
        EXPECT_EQ(linhas.join(","), esperado);
    }
    // due date: the first agreed one when the kind says 'O'
    exec("UPDATE tavro_fin.titulo_receber SET data_vencimento_original = DATE '2027-03-01'");
    // All titles received the new original date, but the flag is set for kind 3 only, hence the
    // query for bank 356, which leaves just title 2001.
    exec("UPDATE tavro_fin.especie_cobranca SET impressao_vencimento_fat = 'O' WHERE codigo_especie_cobranca = 3");
    tela.PreparaBoletos(1, 356);
    tela.Q_Impressao_Boleto->Open();
    EXPECT_EQ(tela.Q_Impressao_Boleto->FieldByName("DATA_VENCIMENTO")->AsString(), "01/03/2027");
}

TEST_F(SlipTest, TheHostRefusesASlipWithoutTheFirstNumber)
{
    QProcess host;
    QTemporaryDir dir;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("TAVRO_DB");
    host.setProcessEnvironment(env);
    host.start(TAVRO_HOST_PATH, {"--db", fresh.connInfo(), "--out", dir.filePath("out"), "print",
                                 "ex_imprime_boletos_nota_saida_bradesco", "--select", "10"});
    // Stops here on a timeout, as the exit code means nothing while the process still runs.
    ASSERT_TRUE(host.waitForFinished(60000));
    EXPECT_NE(host.exitCode(), 0);
    // A non-zero exit alone could come from any failure, such as a lost connection; the message
    // proves that the missing number was the reason.
    EXPECT_TRUE(QString::fromLocal8Bit(host.readAllStandardError()).contains("needs --number")) << host.exitCode();
}

}  // namespace
}  // namespace outbound_test
