// The outbound frame under its member profiles: the printer chosen per note (the port of the
// note's invoicing type), the note's own number, the own update block with its series, the body
// counters of the local routines and the carry-over pages.

#include "fixture.h"

#include "platform/core/exceptions.h"
#include "platform/report/printer_device.h"
#include "platform/report/rdprint.h"
#include "platform/report/report_output.h"
#include "printing/common/registro.h"
#include "printing/outbound/porta_serie.h"
#include "printing/outbound/skeleton.h"
#include "printing/outbound/transporte.h"

#include <QFile>
#include <QTemporaryDir>

namespace outbound_test {
namespace {

using namespace tavro::printing;
using namespace tavro::printing::outbound;
using tavro::ui::Button;

// Both texts must match as a pair. NS with 99 gives 4 and NA with 150 gives 5, while the crossed
// pairs NS/150 and NA/99 fall back to 3, and so do empty texts. The comparison is case-sensitive:
// "ns" with 99 is 3, not 4.
TEST(InvoicingType, ByTheExactTextsOfSpeciesAndCategory)
{
    struct Case {
        const char* especie;
        const char* categoria;
        double tipo;
    };
    const Case cases[] = {{"NS", "99", 4}, {"NA", "150", 5}, {"NS", "150", 3}, {"NA", "99", 3},
                          {"ns", "99", 3}, {"NF", "1", 3},   {"", "", 3}};
    for (const Case& c : cases)
        EXPECT_EQ(TipoFaturamento(c.especie, c.categoria), c.tipo) << c.especie << "/" << c.categoria;
}

// From the second page on, the carried-in line takes one body line. With 14 lines a page, two
// pages hold 14 + 13 = 27 rows, so the 28th row opens a third page; with 15 the limit is 15 + 14 =
// 29.
TEST(CarryOver, PagesAreThoseOfTheDryRun)
{
    struct Case {
        int capacidade;
        int linhas;
        double valor;
        int paginas;
    };
    const Case cases[] = {
        {14, 1, 10, 1},
        {14, 14, 10, 1},
        {14, 15, 10, 2},
        {14, 27, 10, 2},
        {14, 28, 10, 3},
        {15, 15, 10, 1},
        {15, 16, 10, 2},
        {15, 29, 10, 2},
        {15, 30, 10, 3},
        // no carried-in line while the total is 0: every page holds the whole capacity
        {14, 28, 0, 2},
        {14, 29, 0, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Transporte::ContaPaginas(c.capacidade, std::vector<double>(c.linhas, c.valor)), c.paginas)
            << c.capacidade << " per page, " << c.linhas << " rows of " << c.valor;
}

// Holds the rows and helpers the frame tests share: notes that already carry a number, and a
// profile that picks the port from the invoicing type. The base fixture's default profile settings
// are used only by the body counter test, which builds its own profile.
class Frame : public OutboundFixture {
protected:
    Frame()
    {
        // The port rows cover three situations: types 3 and 4 have different ports, so a note sent
        // to the wrong one is noticed, and type 5 exists with a NULL port, which is not the same
        // case as a type without a row.
        exec("INSERT INTO tavro_ven.categoria_pedido (codigo_categoria, serie, especie) VALUES (99, 'U', 'NS')");
        exec(
            "INSERT INTO tavro_ven.tipo_faturamento (id_tipo_faturamento, porta_impressora) VALUES "
            "(3, 'LPT1'), (4, 'LPT2'), (5, NULL)");
    }
    // The species is stored on the note and the category on its order, and Nota has no field for
    // either, so both are set after the rows exist. The order can be found by the note's key
    // because Nota::pedido stays 0, which makes the two keys equal.
    void notaPropria(double sequencial, double numero, const QString& especie = "NF", int categoria = 1, double empresaCodigo = 1)
    {
        Nota n(sequencial);
        n.numero = numero;
        n.empresa = empresaCodigo;
        n.itens = {{11, "PICANHA"}};
        nota(n);
        exec(QString("UPDATE tavro_mat.nota_saida SET especie = '%1' WHERE sequencial_nota_saida = %2")
                 .arg(especie)
                 .arg(sequencial));
        exec(QString("UPDATE tavro_ven.pedido SET categoria_pedido_nota = %1 WHERE sequencial_pedido = %2")
                 .arg(categoria)
                 .arg(sequencial));
    }
    // Condenses what recording a note changes into one text, such as "I/A/data" once recorded or
    // "G/-/sem data" when untouched. COALESCE is needed because in SQL a NULL series would turn
    // the whole concatenation into NULL.
    QString estado(double sequencial)
    {
        return scalar(QString("SELECT n.situacao || '/' || COALESCE(n.serie, '-') || '/' || "
                              "CASE WHEN p.data_impressao_nota IS NULL THEN 'sem data' ELSE 'data' END "
                              "FROM tavro_mat.nota_saida n JOIN tavro_ven.pedido p USING (sequencial_pedido) "
                              "WHERE n.sequencial_nota_saida = %1")
                          .arg(sequencial))
            .toString();
    }
    // A profile of the port of the invoicing type, the own number and the own block.
    static PerfilNota porta()
    {
        PerfilNota p;
        p.pagina = {66, 166, Seis, S20cpp, false};
        // With no choice of printer by the user, the tests that run this profile script no setup
        // dialog; the port comes from the note through portaFaturamento.
        p.escolha = Escolha::Nenhuma;
        p.portaFaturamento = true;
        p.botaoPreview = BotaoPreview::DoHost;
        p.tagPorta = "PRG#6197";
        p.numeracao = Numeracao::PropriaNota;
        p.limiteCorpo = 0;
        p.registro = Registro::Proprio;
        p.tag = "PRG#6197";
        p.serie = VarianteSerie::Estrita;
        p.registraSempre = true;
        return p;
    }
    // Runs the frame with a minimal body: the note's number at row 1, column 1, padded with zeros
    // to six digits (501 prints as 000501), so a test can tell which note a report belongs to. The
    // optional corpo then runs in the same callback, with the same context.
    void run(const PerfilNota& perfil, const std::function<void(NotaContexto&)>& corpo = {})
    {
        ImprimeNotas(&referencia, perfil, [&](NotaContexto& c) {
            c.rd.Imp(1, 1, QString("%1").arg(c.tela.NumeroNota, 6, 'f', 0, QChar('0')));
            if (corpo)
                corpo(c);
        });
    }
};

// Three notes selected together give three separate reports, as the port can change from one note
// to the next. The third returns to LPT1 after LPT2, which shows that the port is looked up again
// and not kept from the previous note.
TEST_F(Frame, EachNoteGoesToThePortOfItsInvoicingType)
{
    empresa(1, 100);
    exec("UPDATE tavro_ven.parametros SET serie = 'A'");
    notaPropria(10, 501);            // type 3
    notaPropria(11, 502, "NS", 99);  // type 4
    // NA belongs with category 150, so with 99 it falls back to type 3 and its port LPT1.
    notaPropria(12, 503, "NA", 99);  // type 3
    seleciona({10, 11, 12});
    run(porta());
    ASSERT_EQ(output.reports.size(), 3u);
    const char* portas[] = {"LPT1", "LPT2", "LPT1"};
    for (int i = 0; i < 3; ++i) {
        // The job names a port directly and does not go through the spooler.
        EXPECT_FALSE(output.reports[i].job.useSpooler);
        EXPECT_EQ(output.reports[i].job.port, portas[i]);
        EXPECT_EQ(cells(output.reports[i].document, 0, 1, 1, 6), QString::number(501 + i).rightJustified(6, '0'));
        EXPECT_EQ(estado(10 + i), "I/A/data");
    }
    EXPECT_EQ(sequencia(), 100);  // own numbers: the sequence is not read
}

// Separates a NULL port from a missing row. Type 5 has a row without a port, and its note prints
// on PRN; type 4 has no row, so its note raises a warning and ends the run with EAbort.
TEST_F(Frame, APortLeftEmptyIsTheComponentsDefaultAndAMissingTypeStopsBeforeTheOpen)
{
    empresa(1, 100);
    exec("UPDATE tavro_ven.parametros SET serie = 'A'");
    notaPropria(10, 501, "NA", 150);  // type 5: NULL port
    notaPropria(11, 502, "NS", 99);   // type 4: its row removed below
    exec("DELETE FROM tavro_ven.tipo_faturamento WHERE id_tipo_faturamento = 4");
    seleciona({10, 11});
    dialogs.expect("Não há cadastro de porta para impressão para o tipo de faturamento.", Button::OK);
    EXPECT_THROW(run(porta()), EAbort);
    EXPECT_TRUE(dialogs.verify());
    ASSERT_EQ(dialogs.seen().size(), 1);
    EXPECT_EQ(dialogs.seen()[0].kind, tavro::ui::MsgKind::Warning);
    ASSERT_EQ(output.reports.size(), 1u);
    EXPECT_EQ(output.reports[0].job.port, "PRN");
    // The first note was finished before the second one stopped the run, so it stays recorded; the
    // second keeps its situation, series and date as they were.
    EXPECT_EQ(estado(10), "I/A/data");
    EXPECT_EQ(estado(11), "G/-/sem data");
    EXPECT_FALSE(tela->RDprint->Aberto());
}

// Here the reports go through the real device output instead of the capture, so the bytes can be
// read back from a file. LPT1 is mapped to that file and LPT2 has no entry, so the second note
// fails when it is output and must not be recorded as printed.
TEST_F(Frame, APortOfTheTableGetsTheBytesAndAnUnknownOneFailsTheNoteUnrecorded)
{
    using tavro::report::PrinterSettings;
    using tavro::report::PrinterTarget;
    empresa(1, 100);
    exec("UPDATE tavro_ven.parametros SET serie = 'A'");
    notaPropria(10, 501);            // type 3: LPT1, configured
    notaPropria(11, 502, "NS", 99);  // type 4: LPT2, not configured
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("lpt1.prn");
    PrinterSettings s;
    s.ports.insert("LPT1", PrinterTarget::file(arquivo));
    PrinterSettings::setCurrent(s);
    tavro::report::DeviceOutput device;
    tela->RDprint->SetOutput(&device);
    seleciona({10, 11});
    // A try block is used instead of EXPECT_THROW because the message has to be examined: it must
    // name the port that is not configured.
    try {
        run(porta());
        ADD_FAILURE() << "an unknown port printed";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains("LPT2")) << e.Message().toStdString();
    }
    // device is local to this test while tela belongs to the fixture, so the pointer is cleared
    // before device is destroyed. The printer settings are shared through a static call and are
    // put back too, ahead of the first ASSERT, which would leave the test early on failure.
    tela->RDprint->SetOutput(nullptr);
    PrinterSettings::setCurrent(PrinterSettings::fromEnvironment());
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("000501"));
    EXPECT_EQ(estado(10), "I/A/data");
    EXPECT_EQ(estado(11).left(1), "G");
    EXPECT_FALSE(tela->RDprint->Aberto());
    // The failed note must not leave its transaction open, or later work on the connection would
    // run inside it.
    EXPECT_FALSE(database->InTransaction());
}

// Calls the series lookup directly, without printing. The strict variant refuses NULL and a
// missing row but accepts a single blank. The numbering control variant never refuses in these
// cases: it gives "1" when the control is off or the row is missing, and the stored series when it
// is on, with NULL read as empty.
TEST_F(Frame, TheSeriesOfTheNotesCompany)
{
    struct Case {
        const char* nome;
        bool linha;
        const char* serie;  // nullptr: NULL
        int controla;
        VarianteSerie variante;
        const char* esperado;  // nullptr: refused
    };
    const Case cases[] = {
        {"strict, series", true, "B", 0, VarianteSerie::Estrita, "B"},
        {"strict, one blank", true, " ", 0, VarianteSerie::Estrita, " "},
        {"strict, NULL", true, nullptr, 1, VarianteSerie::Estrita, nullptr},
        {"strict, no row", false, nullptr, 0, VarianteSerie::Estrita, nullptr},
        {"numbering control off", true, "B", 0, VarianteSerie::ControleNumeracao, "1"},
        {"numbering control on", true, "B", 1, VarianteSerie::ControleNumeracao, "B"},
        {"numbering control on, NULL", true, nullptr, 1, VarianteSerie::ControleNumeracao, ""},
        {"numbering control, no row", false, nullptr, 0, VarianteSerie::ControleNumeracao, "1"},
    };
    // The note belongs to company 6, the same company the parameter row is inserted for and the
    // one the refusal must name.
    notaPropria(10, 501, "NF", 1, 6);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        // Each case starts without parameter rows, so the cases with linha false really find none
        // and no series is left over from the case before.
        exec("DELETE FROM tavro_ven.parametros");
        if (c.linha)
            exec(QString("INSERT INTO tavro_ven.parametros (codigo_empresa, serie, controla_numeracao_nota) VALUES (6, %1, %2)")
                     .arg(c.serie ? QString("'%1'").arg(c.serie) : QString("NULL"))
                     .arg(c.controla));
        seleciona({10});
        // The lookup takes the print query as its source, so the query has to be opened on the
        // selected note first.
        SelecionaNotas(*tela);
        if (c.esperado) {
            EXPECT_EQ(BuscaSerieEmpresa(*tela->Q_Imprime_Nota, c.variante, "PRG#6197"), QString(c.esperado));
        } else {
            // Called outside the frame, the refusal arrives as ERecusa with its text and kind.
            // Inside a run the same text is shown as a dialog and the run ends with EAbort, as the
            // next test shows.
            try {
                BuscaSerieEmpresa(*tela->Q_Imprime_Nota, c.variante, "PRG#6197");
                ADD_FAILURE() << "not refused";
            } catch (const ERecusa& e) {
                EXPECT_EQ(e.Message(),
                          "É necessário informar a Série no Cadastro de Parâmetros de Vendas, na aba "
                          "Faturamento, para a empresa 6.");
                EXPECT_EQ(e.tipo, TipoRecusa::Aviso);
            }
        }
    }
}

// Company 1 has a series and company 2 does not, so the first note completes and the second is
// refused. The refusal comes before any output of the second note and does not undo the first.
TEST_F(Frame, AMissingSeriesStopsTheRunWithEarlierNotesRecorded)
{
    empresa(1, 100);
    empresa(2, 100);
    exec("UPDATE tavro_ven.parametros SET serie = 'A' WHERE codigo_empresa = 1");
    notaPropria(10, 501, "NF", 1, 1);
    notaPropria(11, 502, "NF", 1, 2);
    seleciona({10, 11});
    dialogs.expect("É necessário informar a Série no Cadastro de Parâmetros de Vendas, na aba Faturamento, para a empresa 2.",
                   Button::OK);
    EXPECT_THROW(run(porta()), EAbort);
    ASSERT_EQ(output.reports.size(), 1u);  // the second note is not output
    EXPECT_EQ(estado(10), "I/A/data");
    EXPECT_EQ(estado(11), "G/-/sem data");
    EXPECT_FALSE(database->InTransaction());
}

// Three runs over the same note, with the database put back between them. The reprint replaces the
// old series Z with A, the preview prints the number but stores nothing, and the note whose number
// is NULL fails before any output.
TEST_F(Frame, TheOwnNumberReprintsPreviewAndANoteWithoutNumber)
{
    empresa(1, 100);
    exec("UPDATE tavro_ven.parametros SET serie = 'A'");
    notaPropria(10, 501);
    // a reprint runs the own block again
    exec("UPDATE tavro_mat.nota_saida SET situacao = 'I', serie = 'Z' WHERE sequencial_nota_saida = 10");
    seleciona({10});
    run(porta());
    ASSERT_EQ(output.reports.size(), 1u);
    EXPECT_EQ(estado(10), "I/A/data");

    // a preview closed unprinted records nothing
    exec("UPDATE tavro_mat.nota_saida SET situacao = 'G', serie = NULL");
    // The reprint above left the date set; without clearing it, the preview run could not show
    // that it leaves the order unmarked.
    exec("UPDATE tavro_ven.pedido SET data_impressao_nota = NULL");
    output.reports.clear();
    // The profile uses BotaoPreview::DoHost, so the preview is switched on at the host's own
    // report component. It is switched off again below, before the last run.
    tela->RDprint->OpcoesPreview.Preview = true;
    seleciona({10});
    run(porta());
    ASSERT_EQ(output.reports.size(), 1u);
    EXPECT_TRUE(output.reports[0].previewed);
    EXPECT_EQ(cells(output.reports[0].document, 0, 1, 1, 6), "000501");
    EXPECT_EQ(estado(10), "G/-/sem data");
    tela->RDprint->OpcoesPreview.Preview = false;

    // without a stored number: refused, nothing output
    exec("UPDATE tavro_mat.nota_saida SET nota_saida = NULL");
    output.reports.clear();
    seleciona({10});
    EXPECT_THROW(run(porta()), Exception);
    EXPECT_TRUE(output.reports.empty());
    EXPECT_EQ(estado(10), "G/-/sem data");
}

// The line count is the pieces of the long description plus the carriage returns of the
// observation. For the last case that is 3 + 3 = 6, over the limit of 5, so the note is refused.
// The observation's first line takes a row on the page but adds nothing to the count: "UM" with
// "DOIS" counts 1.
TEST_F(Frame, TheLocalRoutinesMoveTheCountersAndTheBodyLimitRefuses)
{
    empresa(1, 100);
    Nota n(10);
    n.itens = {{11, "PICANHA"}};
    // Five titles against the four columns given to ImprimeFaturas, so one is left over.
    n.titulos = {{"T1", 10}, {"T2", 20}, {"T3", 30}, {"T4", 40}, {"T5", 50}};
    nota(n);
    PerfilNota perfil;
    perfil.pagina = {66, 160, Seis, S20cpp, true};
    perfil.limiteCorpo = 5;

    struct Case {
        const char* nome;
        QString descricao;   // ImprimeDescricaoLonga
        QString observacao;  // ImprimeObservacao
        int linhasCorpo;
        bool recusada;
    };
    const Case cases[] = {
        {"short texts", "UM", "DOIS", 1, false},
        {"three pieces and a cut", QString(133, 'A') + QString(133, 'B') + QString(140, 'C'), "X", 3, false},
        {"three carriage returns", "UM", "A\r\nB\rC\rD", 4, false},
        {"one line more than the limit", QString(133 * 3, 'A'), "A\rB\rC\rD", 6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        // The cases print the same note again, so its number, situation, the company's sequence
        // and the title numbers go back to their starting values. Each accepted run then takes
        // number 101 again.
        exec("UPDATE tavro_mat.nota_saida SET nota_saida = NULL, situacao = 'G'");
        exec("UPDATE tavro_mat.nota_saida_sequencia SET sequencia_nota = 100");
        exec("UPDATE tavro_fin.titulo_receber SET numero_titulo = 'T' || (sequencial_titulo_receber - 1000)");
        output.reports.clear();
        seleciona({10});
        expectSetup();
        if (c.recusada)
            dialogs.expect("A nota possui mais itens que o permitido!", Button::OK);
        // Starts at a value no count can have, so a body that never ran cannot pass for one that
        // counted.
        int contadas = -1;
        // The titles are renumbered before they are printed, so the slots show the new number.
        // Setting linha to 30 starts the description below the title block, which uses rows 20 to
        // 23.
        auto corpo = [&](NotaContexto& ctx) {
            ctx.AtualizaTitulos();
            static const int kColunas[] = {10, 40, 70, 100};
            ctx.ImprimeFaturas(20, std::span<const int, 4>(kColunas), 1);
            ctx.linha = 30;
            ctx.ImprimeDescricaoLonga(c.descricao);
            ctx.ImprimeObservacao(c.observacao);
            contadas = ctx.linhasCorpo;
        };
        if (c.recusada)
            EXPECT_THROW(run(perfil, corpo), EAbort);
        else
            EXPECT_NO_THROW(run(perfil, corpo));
        EXPECT_TRUE(dialogs.verify());
        // The count is checked for the refused case too: the body runs to its end, and the limit
        // is applied to the result afterwards.
        EXPECT_EQ(contadas, c.linhasCorpo);
        if (c.recusada) {
            // A refusal undoes the whole note: no report, no number, and the titles that
            // AtualizaTitulos had renumbered are back to T1 to T5.
            EXPECT_TRUE(output.reports.empty());
            EXPECT_EQ(situacao(10), "G");
            EXPECT_FALSE(numero(10).isValid() && !numero(10).isNull());
            EXPECT_EQ(titulos(10), "T1,T2,T3,T4,T5");
            continue;
        }
        ASSERT_EQ(output.reports.size(), 1u);
        const auto& d = output.reports[0].document;
        // four slots of titles, renumbered, right-justified to 20; the fifth not printed
        EXPECT_EQ(cells(d, 0, 20, 10, 20), QString("101").rightJustified(20));
        EXPECT_EQ(cells(d, 0, 21, 10, 20), QString("16/01/2027").rightJustified(20));
        EXPECT_EQ(cells(d, 0, 23, 10, 20), QString("10,00").rightJustified(20));
        EXPECT_EQ(cells(d, 0, 20, 100, 20), QString("101").rightJustified(20));
        // Columns start at 10, 40, 70 and 100 and are 20 wide, so the last one ends at 119. A
        // fifth title on this row would make it longer.
        EXPECT_EQ(line(d, 0, 20).size(), 119) << line(d, 0, 20).toStdString();
        if (c.linhasCorpo == 3) {
            EXPECT_EQ(cells(d, 0, 30, 20, 133), QString(133, 'A'));
            // mid(19) starts at column 20 and takes the rest of the row, so this also proves that
            // the 140 letters were cut to 133.
            EXPECT_EQ(line(d, 0, 32).mid(19), QString(133, 'C'));
            EXPECT_EQ(cells(d, 0, 33, 20, 1), "X");
        }
        if (c.linhasCorpo == 4) {
            // The description is on row 30, so A to D take rows 31 to 34. The "\r\n" after A
            // advances one row, like the plain "\r" after B and C.
            EXPECT_EQ(line(d, 0, 31).mid(19), "A");
            EXPECT_EQ(line(d, 0, 34).mid(19), "D");
        }
        EXPECT_EQ(situacao(10), "I");
    }
}

}  // namespace
}  // namespace outbound_test
