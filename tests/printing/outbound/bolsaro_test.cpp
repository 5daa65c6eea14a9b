// Bolsaro's and ternova's layouts: the cells of one note on both forms, the body limit, the lower
// blocks' rules and the numbering of the standard frame.

#include "fixture.h"

#include "platform/core/exceptions.h"
#include "printing/outbound/layouts.h"

#include <QSqlError>
#include <QSqlQuery>
#include <chrono>
#include <libpq-fe.h>
#include <thread>

namespace outbound_test {
namespace {

using tavro::ui::Button;

struct Forma {
    const char* nome;
    void (*layout)(TF_Nota_Faturada**);
    int d;  // ternova's rows above bolsaro's on most of the form
};
const Forma kFormas[] = {{"bolsaro", impressao_nota_saida_bolsaro, 0}, {"ternova", ImpressaoNotaSaidaTernova, 3}};

// The company's last number is 100 in these tests, so the first note numbered from the sequence
// gets 101. Notes are stored without a number and with titles called X-01 and so on; a run that is
// recorded gives both their numbers, and a refused one leaves both alone.
class Bolsaro : public OutboundFixture {
protected:
    // A note of `produtos` products (codes 11...) and five titles.
    void notaBolsaro(double sequencial, int produtos = 2)
    {
        Nota n(sequencial);
        for (int i = 0; i < produtos; ++i)
            n.itens.push_back({double(11 + i), QString("CORTE %1").arg(i)});
        // The form has room for four titles, so the fifth tests the overflow. The X prefix gives
        // way to the note's number when the note is printed, as in 101-01.
        n.titulos = {{"X-01", 100}, {"X-02", 200}, {"X-03", 300}, {"X-04", 400}, {"X-05", 500}};
        nota(n);
    }
    // Nine classifications, one per product of codes 11 to 19; every product under a guideline price of 200.
    void blocosInferiores(double sequencial)
    {
        // Table 1 becomes the guideline price table, and the 200 stored below is above the unit
        // price of 10 that these notes use.
        exec("UPDATE tavro.config_tavro SET tabela_pauta = 1");
        // Covers each product stored so far, so the note has to come first. The conflict clause
        // lets the method run again for a second note, when prices from the first call are already
        // there.
        exec(
            "INSERT INTO tavro_ven.item_tabela_preco SELECT 1, sequencial_produto, 200 FROM tavro_ven.produto "
            "ON CONFLICT DO NOTHING");
        for (int i = 1; i <= 9; ++i)
            exec(QString("INSERT INTO tavro_fis.classificacao_fiscal VALUES (%1, 'C%1', '0201000%1') ON CONFLICT DO NOTHING")
                     .arg(i));
        exec("UPDATE tavro_ven.produto SET id_classificacao_fiscal = codigo_produto - 10 WHERE codigo_produto < 20");
        exec(QString("INSERT INTO tavro_fis.tributacao_saida VALUES (%1, 1, 1, '5101', 900, 12, 108, 'ICMS')").arg(sequencial));
        exec(QString("INSERT INTO tavro_fis.tributacao_saida VALUES (%1, 1, 1, '6101', 100, 7, 7, 'ICMS FORA')").arg(sequencial));
    }
    QString registro(double sequencial)
    {
        // Hides the inherited method of the same name and adds the species. In SQL a null part
        // makes the whole concatenation null, so a note without number or series reads as an empty
        // text.
        return scalar(QString("SELECT n.situacao || '/' || n.nota_saida || '/' || n.serie || '/' || n.especie || '/' || "
                              "CASE WHEN p.data_impressao_nota IS NULL THEN '-' ELSE 'data' END "
                              "FROM tavro_mat.nota_saida n JOIN tavro_ven.pedido p USING (sequencial_pedido) "
                              "WHERE n.sequencial_nota_saida = %1")
                          .arg(sequencial))
            .toString();
    }
};

TEST_F(Bolsaro, AFullNoteOnBothForms)
{
    empresa(1, 100);
    double sequencial = 10;
    for (const Forma& f : kFormas) {
        SCOPED_TRACE(f.nome);
        const int d = f.d;
        notaBolsaro(sequencial, 9);
        blocosInferiores(sequencial);
        observacaoGrupo(sequencial, "OBSERVACAO DO GRUPO");
        exec(QString("UPDATE tavro_mat.nota_saida SET frete = 35 WHERE sequencial_nota_saida = %1").arg(sequencial));
        seleciona({sequencial});
        expectSetup();
        output.reports.clear();
        f.layout(&referencia);
        ASSERT_EQ(output.reports.size(), 1u);
        const auto& r = output.reports[0];
        const auto& doc = r.document;
        EXPECT_EQ(doc.geometry.lines, 100);
        EXPECT_EQ(doc.geometry.columns, 165);

        struct Cell {
            int linha;
            int coluna;
            QString texto;
        };
        const QString numero = QString("%1").arg(101 + int(sequencial - 10), 6, 10, QChar('0'));
        std::vector<Cell> cells_ = {
            {14 - d, 12, "VENDA DE PRODUCAO DO ESTABELECIMENTO"},
            {14 - d, 58, "5.101"},
            {18 - d, 12, "CLIENTE UM"},
            {18 - d, 110, "12.345.678/0001-95"},
            {18 - d, 149, "15/12/2026"},
            {d ? 18 : 20, 149, "16/12/2026"},
            {21 - d, 12, "RUA A, 10"},
            {21 - d, 86, "CENTRO"},
            {21 - d, 120, "88000-000"},
            {23 - d, 12, "BRUSQUE"},
            {23 - d, 97, "SC"},
            {23 - d, 104, "123.456.789"},
            {26 - d, 59, QString("%1-01").arg(101 + int(sequencial - 10)).rightJustified(20)},
            {d ? 24 : 28, 59, QString("16/01/2027").rightJustified(20)},
            {29 - d, 59, QString("100,00").rightJustified(20)},
            {29 - d, 139, QString("400,00").rightJustified(20)},
            {35 - d, 11, "     11"},
            {35 - d, 20, "CORTE 0"},
            {35 - d, 79, "    001"},
            {35 - d, 109, "  10,00"},
            {35 - d, 124, "     10,00"},
            {35 - d, 145, "    100,00"},
            {35 - d, 157, "12,0"},
            {44 - d, 20, "OBSERVACAO DO GRUPO"},
            {61 - d, 23, "900,00"},
            {61 - d, 52, "108,00"},
            {61 - d, 83, "0,00"},
            {61 - d, 141, "900,00"},
            {64 - d, 23, "35,00"},
            {64 - d, 52, "0,00"},
            {68 - d, 12, "TRANSPORTES SUL"},
            {68 - d, d ? 102 : 99, "1"},
            {68 - d, d ? 107 : 104, "ABC1234"},
            {d ? 67 : 71, 12, "RODOVIA 1"},
            {d ? 67 : 71, 127, "SC"},
            {73 - d, 15, "3"},
            {73 - d, 28, "CAIXAS"},
            {73 - d, 120, "120,00"},
            {d ? 71 : 75, d ? 43 : 23, QString("Pedido No. - %1").arg(7000 + sequencial)},
            {78 - d, 97, "Nat. Op. Base Calc. ICMS             Valor do ICMS  Aliquota"},
            {79 - d, 98, "   5101"},
            {79 - d, 105, "     900,00"},
            {79 - d, 117, "ICMS                  "},
            {80 - d, 98, "   6101"},
            {80 - d, 152, "7,00"},
            {78 - d, 12, "Pauta Fiscal:"},
            {79 - d, 12, "Produto   Valor Pauta"},
            {80 - d, 12, "     11"},
            {80 - d, 21, "      200,00"},
            {85 - d, 12, "     16"},
            {80 - d, 36, "     17"},
            {82 - d, 36, "     19"},
            {85 - d, 97, "C1-02010001"},
            {86 - d, 145, "C8-02010008"},
        };
        if (!d)
            cells_.push_back({6, 108, "XX"});
        for (const Cell& c : cells_)
            EXPECT_EQ(cells(doc, 0, c.linha, c.coluna, int(c.texto.size())), c.texto) << c.linha << "," << c.coluna;
        EXPECT_EQ(cells(doc, 0, d ? 1 : 4, d ? 127 : 106, 6), numero);
        // The ninth classification and the fifth title have no place on the form and are left out
        // without an error.
        EXPECT_EQ(line(doc, 0, 86 - d).indexOf("C9-"), -1);
        EXPECT_EQ(line(doc, 0, 26 - d).indexOf("X-05"), -1);
        EXPECT_EQ(line(doc, 0, 6).indexOf("XX"), d ? -1 : 107);

        // what is recorded
        EXPECT_EQ(registro(sequencial), "I/" + QString::number(101 + int(sequencial - 10)) + "/U/NF/data");
        EXPECT_EQ(titulos(sequencial), QString("%1-01,%1-02,%1-03,%1-04,%1-05").arg(101 + int(sequencial - 10)));
        sequencial += 1;
    }
    EXPECT_EQ(sequencia(), 102);
}

TEST_F(Bolsaro, TwentyBodyLinesAndNotOneMore)
{
    // Products, observation lines and body text share one limit of 20: 19 products and one line of
    // text fit, 19 and two lines make 21 and are refused, as are 20 products with an observation.
    struct Case {
        const char* nome;
        int produtos;
        const char* observacao;  // of the ICMS group; nullptr: none
        const char* corpo;       // body text of the note; nullptr: none
        bool recusada;
    };
    const Case cases[] = {
        {"twenty products", 20, nullptr, nullptr, false},
        {"twenty-one products", 21, nullptr, nullptr, true},
        {"twenty products and an observation", 20, "OBS", nullptr, true},
        {"nineteen products and a body text", 19, nullptr, "UMA LINHA", false},
        {"nineteen products and a body text of two lines", 19, nullptr, "UMA\rDUAS", true},
    };
    empresa(1, 100);
    double sequencial = 10;
    for (const Forma& f : kFormas) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << f.nome << ": " << c.nome);
            Nota n(sequencial);
            for (int i = 0; i < c.produtos; ++i)
                n.itens.push_back({double(11 + i), QString("CORTE %1").arg(i)});
            n.titulos = {{"X-01", 100}};
            if (c.corpo)
                n.observacoesCorpo = c.corpo;
            nota(n);
            if (c.observacao)
                observacaoGrupo(sequencial, c.observacao);
            seleciona({sequencial});
            expectSetup();
            if (c.recusada)
                dialogs.expect("A nota possui mais itens que o permitido!", Button::OK);
            output.reports.clear();
            if (c.recusada)
                EXPECT_THROW(f.layout(&referencia), EAbort);
            else
                EXPECT_NO_THROW(f.layout(&referencia));
            EXPECT_TRUE(dialogs.verify());
            EXPECT_EQ(output.reports.size(), c.recusada ? 0u : 1u);
            // A refusal must leave nothing half done: the state stays G and the title keeps X-01
            // instead of taking the note's number.
            EXPECT_EQ(situacao(sequencial), c.recusada ? "G" : "I");
            EXPECT_EQ(titulos(sequencial), c.recusada ? QString("X-01") : QString::number(numero(sequencial).toInt()) + "-01");
            if (!c.recusada && !c.corpo) {
                EXPECT_EQ(cells(output.reports[0].document, 0, 54 - f.d, 20, 8), "CORTE 19");
            }
            sequencial += 1;
        }
    }
}

TEST_F(Bolsaro, OversizedTextsStayInTheirCells)
{
    empresa(1, 100);
    notaBolsaro(10, 2);
    exec(QString("UPDATE tavro_mat.nota_saida SET descricao_natureza_operacao = '%1'").arg(QString(100, 'O')));
    // Of these 500 letters 3 x 133 = 399 are printed and 101 are dropped.
    observacaoGrupo(10, QString(500, 'B'));
    seleciona({10});
    expectSetup();
    impressao_nota_saida_bolsaro(&referencia);
    ASSERT_EQ(output.reports.size(), 1u);
    const auto& d = output.reports[0].document;
    // Columns 12 to 52: the 100 letters are cut at 40 and the next cell stays blank, so the text
    // does not run into its neighbour.
    EXPECT_EQ(line(d, 0, 14).mid(11, 41), QString(40, 'O') + " ");
    // the observation in three pieces of 133 from the line after the items; the rest is not printed
    for (int l = 37; l <= 39; ++l)
        EXPECT_EQ(line(d, 0, l).mid(19), QString(133, 'B')) << l;
    EXPECT_TRUE(line(d, 0, 40).trimmed().isEmpty());
    EXPECT_EQ(situacao(10), "I");
}

// The limit of 20 counts for each note by itself: 30 lines over two notes of one run are no reason
// to refuse.
TEST_F(Bolsaro, TwoNotesOfFifteenLinesEachPrint)
{
    empresa(1, 100);
    notaBolsaro(10, 15);
    notaBolsaro(11, 15);
    seleciona({10, 11});
    expectSetup();
    expectSetup();
    impressao_nota_saida_bolsaro(&referencia);
    EXPECT_EQ(output.reports.size(), 2u);
    EXPECT_EQ(numero(10).toInt(), 101);
    EXPECT_EQ(numero(11).toInt(), 102);
}

TEST_F(Bolsaro, TheLowerBlocksFollowSuframaTheBaseAndTheState)
{
    struct Case {
        const char* nome;
        const char* validade;  // SUFRAMA validity; nullptr: none
        double percentualBase;
        bool semUf;
        bool aliquota, suframa, resumo, pauta;
    };
    // A valid SUFRAMA registration removes the rate, the tax summary and the guideline block. A
    // PERCENTUAL_BASE other than 0 removes the summary alone, and a customer without a state loses
    // the summary and the guideline block but keeps the rate.
    const Case cases[] = {
        {"plain", nullptr, 0, false, true, false, true, true},
        {"SUFRAMA", "2027-01-01", 0, false, false, true, false, false},
        {"PERCENTUAL_BASE not 0", nullptr, 10, false, true, false, false, true},
        {"no state", nullptr, 0, true, true, false, false, false},
    };
    empresa(1, 100);
    double sequencial = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        // The cases share one customer and one set of parameters, so each sets validity, state and
        // base again; otherwise the SUFRAMA case would spoil those after it.
        suframa(c.validade);
        exec(QString("UPDATE tavro_fin.cliente SET uf = %1 WHERE codigo_cliente = 1").arg(c.semUf ? "NULL" : "'SC'"));
        exec(QString("UPDATE tavro_ven.parametros SET percentual_base = %1").arg(c.percentualBase));
        notaBolsaro(sequencial, 2);
        blocosInferiores(sequencial);
        seleciona({sequencial});
        expectSetup();
        output.reports.clear();
        impressao_nota_saida_bolsaro(&referencia);
        ASSERT_EQ(output.reports.size(), 1u);
        const auto& d = output.reports[0].document;
        EXPECT_EQ(cells(d, 0, 35, 157, 4), c.aliquota ? "12,0" : "");
        EXPECT_EQ(cells(d, 0, 79, 12, 23).trimmed(), c.suframa ? "CADASTRO SUFRAMA Nº 123"
                                                     : c.pauta ? "Produto   Valor Pauta"
                                                               : "");
        EXPECT_EQ(cells(d, 0, 79, 98, 7), c.resumo ? "   5101" : "");
        EXPECT_EQ(cells(d, 0, 78, 12, 13), c.pauta ? "Pauta Fiscal:" : "");
        sequencial += 1;
    }
}

TEST_F(Bolsaro, AGuidelineEntryNeedsAHigherPriceAndTwelveAtMost)
{
    empresa(1, 100);
    // Products 11 to 24, which is 14: the first is left out for its price and the last for want of
    // room.
    notaBolsaro(10, 14);
    blocosInferiores(10);
    // the first product's guideline price equals its unit price
    exec("UPDATE tavro_ven.item_tabela_preco SET preco = 10 WHERE sequencial_produto = 1001");
    seleciona({10});
    expectSetup();
    impressao_nota_saida_bolsaro(&referencia);
    ASSERT_EQ(output.reports.size(), 1u);
    const auto& d = output.reports[0].document;
    // All three columns of six places are counted, so the 12 found, with 23 closing the second
    // column, also show that the third stays empty.
    int entradas = 0;
    for (int coluna : {12, 36, 60})
        for (int linha = 80; linha <= 85; ++linha)
            if (!cells(d, 0, linha, coluna, 7).trimmed().isEmpty())
                ++entradas;
    EXPECT_EQ(entradas, 12);
    EXPECT_EQ(cells(d, 0, 80, 12, 7), "     12");
    EXPECT_EQ(cells(d, 0, 85, 36, 7), "     23");
    EXPECT_EQ(line(d, 0, 80).indexOf("     24"), -1);
}

TEST_F(Bolsaro, NumberingFromTheSequence)
{
    empresa(1, 100);
    // empty selection: no report, no write
    seleciona({});
    // No setup answer is queued for this run or the next: with nothing to print, the dialog must
    // not come up.
    impressao_nota_saida_bolsaro(&referencia);
    EXPECT_TRUE(output.reports.empty());
    // a selected key without a note
    seleciona({99});
    impressao_nota_saida_bolsaro(&referencia);
    EXPECT_TRUE(output.reports.empty());
    EXPECT_EQ(sequencia(), 100);

    // preview: the number it would get, nothing kept
    notaBolsaro(10);
    seleciona({10});
    expectSetup(true, true);
    impressao_nota_saida_bolsaro(&referencia);
    ASSERT_EQ(output.reports.size(), 1u);
    EXPECT_TRUE(output.reports[0].previewed);
    EXPECT_EQ(cells(output.reports[0].document, 0, 4, 106, 6), "000101");
    EXPECT_EQ(situacao(10), "G");
    EXPECT_EQ(sequencia(), 100);

    // cancelled setup: the silent abort, nothing kept
    seleciona({10});
    expectSetup(false);
    EXPECT_THROW(impressao_nota_saida_bolsaro(&referencia), EAbort);
    EXPECT_EQ(situacao(10), "G");
    EXPECT_EQ(sequencia(), 100);

    // a given number over three notes
    notaBolsaro(11);
    notaBolsaro(12);
    seleciona({10, 11, 12});
    // The given number counts up over the run, 500, 501, 502, and the screen is left at 503 for
    // the next one, while the stored last rises from 100 to 502.
    tela->InformaNumero(500);
    for (int i = 0; i < 3; ++i)
        expectSetup();
    output.reports.clear();
    impressao_nota_saida_bolsaro(&referencia);
    EXPECT_EQ(output.reports.size(), 3u);
    EXPECT_EQ(numero(10).toInt(), 500);
    EXPECT_EQ(numero(11).toInt(), 501);
    EXPECT_EQ(numero(12).toInt(), 502);
    EXPECT_EQ(tela->NumeroNota, 503);
    EXPECT_EQ(sequencia(), 502);

    // already printed: shown with its number, not recorded again
    seleciona({11});
    expectSetup();
    output.reports.clear();
    impressao_nota_saida_bolsaro(&referencia);
    ASSERT_EQ(output.reports.size(), 1u);
    // The screen offers 503 by now, yet a printed note keeps its own 501.
    EXPECT_EQ(cells(output.reports[0].document, 0, 4, 106, 6), "000501");

    // a given number another note has, and one below the stored last
    notaBolsaro(13);
    seleciona({13});
    tela->InformaNumero(501);
    expectSetup();
    EXPECT_THROW(impressao_nota_saida_bolsaro(&referencia), Exception);
    EXPECT_EQ(situacao(13), "G");
    seleciona({13});
    tela->InformaNumero(400);
    expectSetup();
    impressao_nota_saida_bolsaro(&referencia);
    EXPECT_EQ(numero(13).toInt(), 400);
    // The free number 400 is accepted, but the stored last does not go back: otherwise later notes
    // would count up from 401 and run into 500, which note 10 has.
    EXPECT_EQ(sequencia(), 502);

    // a company without a sequence row
    empresa(2, 0, false);
    Nota outra(14);
    outra.empresa = 2;
    outra.itens = {{11, "CORTE"}};
    nota(outra);
    seleciona({14});
    // A 0 takes back the number given before, so this run has to turn to the sequence, which
    // company 2 lacks.
    tela->InformaNumero(0);
    expectSetup();
    EXPECT_THROW(impressao_nota_saida_bolsaro(&referencia), Exception);
    EXPECT_EQ(situacao(14), "G");
    EXPECT_TRUE(numero(14).isNull());
}

TEST_F(Bolsaro, TwoSessionsNumberingAtOnce)
{
    empresa(1, 100);
    notaBolsaro(10);
    notaBolsaro(11);
    // while this run's pages go out, another session numbers note 11: the lock has ended
    seleciona({10});
    expectSetup();
    double outroNumero = 0;
    QString erro;
    // The hook fires while the pages go out. That the other session gets 102 shows that 101 was
    // already stored and the lock released by then.
    output.onPrint = [&] { outroNumero = outraSessaoNumera(1, 11, &erro); };
    impressao_nota_saida_bolsaro(&referencia);
    // The hook holds references to this test's variables and would number note 11 again in the
    // next run.
    output.onPrint = nullptr;
    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_EQ(numero(10).toInt(), 101);
    EXPECT_EQ(outroNumero, 102);

    // while this run builds note 12's pages with its number, another session cannot take the lock
    // (it would read the same last number); once the run has committed, it takes the next one
    notaBolsaro(12);
    notaBolsaro(13);
    // A connection of its own makes this a second session; a lock taken over the run's own
    // connection would not conflict.
    QSqlDatabase b = fresh.open(QStringLiteral("segura"));
    QString bloqueada;
    tela->Q_Fatura->AfterOpen = [&](TDataSet*) {
        QSqlQuery q(b);
        q.exec("BEGIN");
        // The attempt runs on the run's own thread, which would wait for itself for ever without a
        // limit; after 200 ms the server gives up with an error that can be checked.
        q.exec("SET LOCAL lock_timeout = '200ms'");
        if (!q.exec("LOCK TABLE tavro_mat.nota_saida_sequencia IN EXCLUSIVE MODE"))
            bloqueada = q.lastError().text();
        q.exec("ROLLBACK");
    };
    seleciona({12});
    expectSetup();
    impressao_nota_saida_bolsaro(&referencia);
    tela->Q_Fatura->AfterOpen = nullptr;
    EXPECT_TRUE(bloqueada.contains("lock timeout")) << bloqueada.toStdString();
    EXPECT_EQ(numero(12).toInt(), 103);
    erro.clear();
    EXPECT_EQ(outraSessaoNumera(1, 13, &erro), 104) << erro.toStdString();
    EXPECT_EQ(sequencia(), 104);
}

TEST_F(Bolsaro, AnotherSessionCannotNumberBetweenTheNumberReadAndItsStore)
{
    empresa(1, 100);
    notaBolsaro(10);
    notaBolsaro(11);
    // The titles' renumbering runs after the next number was read and before the last number is
    // stored: make it slow, and let another workstation try to number note 11 meanwhile.
    exec("ALTER FUNCTION tavro_fin.renumera_titulos_nota(numeric, numeric, numeric, boolean) RENAME TO renumera_lenta");
    // Takes over the name with the same parameters: it sleeps three seconds, then calls the
    // renamed function and returns its result, so only the timing changes.
    exec(
        "CREATE FUNCTION tavro_fin.renumera_titulos_nota(p_nota numeric, p_pedido numeric, p_nota_saida numeric, "
        "p_sem boolean DEFAULT false) RETURNS integer LANGUAGE plpgsql AS $$ BEGIN PERFORM pg_sleep(3); "
        "RETURN tavro_fin.renumera_lenta(p_nota, p_pedido, p_nota_saida, p_sem); END $$");
    QString outra;
    // The run below blocks the test's thread, so the other workstation needs its own. It uses
    // libpq directly, as a Qt SQL connection may be used only from the thread that created it. Its
    // wait is limited to 100 turns of 50 ms, about five seconds, so it ends even if the run never
    // sleeps.
    std::thread estacao([&] {
        PGconn* c = PQconnectdb(fresh.connInfo().toUtf8().constData());
        // Runs one statement and turns each outcome into text: the first value, ok for a command
        // without rows, or erro: with the server's message. The text is copied before PQclear
        // frees the result.
        auto valor = [&](const char* sql) {
            PGresult* r = PQexec(c, sql);
            QString v = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0 ? QString::fromUtf8(PQgetvalue(r, 0, 0))
                        : PQresultStatus(r) == PGRES_COMMAND_OK                  ? QString("ok")
                                                                : "erro: " + QString::fromUtf8(PQresultErrorMessage(r));
            PQclear(r);
            return v;
        };
        // wait until the run sleeps inside the window
        for (int i = 0;
             i < 100 &&
             valor("SELECT count(*) FROM pg_stat_activity WHERE wait_event = 'PgSleep' AND datname = current_database()") == "0";
             ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        valor("BEGIN");
        // One second has to stay below the three of the sleep. With a longer limit the run could
        // commit first, the lock would be granted, and the test could not tell a held lock from a
        // free one.
        valor("SET LOCAL lock_timeout = '1s'");
        outra = valor("LOCK TABLE tavro_mat.nota_saida_sequencia IN EXCLUSIVE MODE");
        // Reached only if the run did not hold the lock: both sides would then read 100 as the
        // last number and both take 101, which the checks at the end would show.
        if (outra == "ok") {
            // it got in: it numbers note 11 with the last number it reads
            outra = valor("SELECT max(sequencia_nota) + 1 FROM tavro_mat.nota_saida_sequencia WHERE codigo_empresa = 1");
            valor(qPrintable(
                QString("UPDATE tavro_mat.nota_saida SET situacao = 'I', nota_saida = %1 WHERE sequencial_nota_saida = 11")
                    .arg(outra)));
            valor(qPrintable(
                QString("UPDATE tavro_mat.nota_saida_sequencia SET sequencia_nota = %1 WHERE codigo_empresa = 1").arg(outra)));
            valor("COMMIT");
        } else {
            valor("ROLLBACK");
        }
        PQfinish(c);
    });
    seleciona({10});
    expectSetup();
    QString falha;
    // An exception must not leave the test before the join: destroying a thread that is still
    // joinable ends the whole program.
    try {
        impressao_nota_saida_bolsaro(&referencia);
    } catch (const std::exception& e) {
        falha = e.what();
    }
    // The other thread writes outra, so it may be read only after the join.
    estacao.join();
    EXPECT_TRUE(falha.isEmpty()) << falha.toStdString();
    EXPECT_TRUE(outra.contains("lock timeout")) << outra.toStdString();
    EXPECT_EQ(numero(10).toInt(), 101);
    EXPECT_TRUE(numero(11).isNull());
    EXPECT_EQ(sequencia(), 101);
}

}  // namespace
}  // namespace outbound_test
