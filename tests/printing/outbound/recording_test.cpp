// The recording rule on a form of one report per note (brusqal) and one of one report per run
// (lunavex): what reaches the printer, and what the notes, titles and last numbers hold after each
// way a run can go.

#include "fixture.h"

#include "platform/core/exceptions.h"
#include "platform/core/settings.h"
#include "platform/report/printer_device.h"
#include "printing/common/registro.h"
#include "printing/outbound/layouts.h"
#include "printing/outbound/skeleton.h"

#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace outbound_test {
namespace {

using tavro::report::DeviceOutput;
using tavro::report::PrinterSettings;

enum class Caminho {
    Direta,            // printed at once
    VisualizaImprime,  // previewed, then printed from the preview
    VisualizaFecha,    // previewed and closed
    SetupCancelado,    // the printer choice cancelled
    DispositivoFalha,  // the printer device refuses the pages
    FalhaAposGravar,   // a failure once the numbers were committed, before the pages went out
};

struct Esperado {
    int impressos;  // reports that reached the printer
    bool gravado;   // numbers, titles and last number stored
    bool marcado;   // SITUACAO 'I'
};

class Recording : public OutboundFixture {
protected:
    ~Recording() override { PrinterSettings::setCurrent(PrinterSettings::fromEnvironment()); }

    // Each case on new notes, the numbers of the earlier ones given up.
    void novoCaso()
    {
        exec("UPDATE tavro_mat.nota_saida_sequencia SET sequencia_nota = 100");
        exec("UPDATE tavro_mat.nota_saida SET nota_saida = NULL");
    }

    // Arranges the way the run goes; `preview` sets the preview on the run's component.
    void arranja(Caminho caminho, TRDprint* rd, bool setupNoComponente)
    {
        output.reports.clear();
        output.onPrint = nullptr;
        output.onPreview = nullptr;
        rd->SetOutput(nullptr);
        rd->OpcoesPreview.Preview = false;
        const bool preview = caminho == Caminho::VisualizaImprime || caminho == Caminho::VisualizaFecha;
        if (setupNoComponente)
            expectSetup(caminho != Caminho::SetupCancelado, preview);
        else {
            expectSetup(caminho != Caminho::SetupCancelado, false);
            rd->OpcoesPreview.Preview = preview;
        }
        if (caminho == Caminho::VisualizaImprime)
            output.onPreview = [] { return true; };
        if (caminho == Caminho::DispositivoFalha) {
            PrinterSettings s;
            s.lpProgram = QStringLiteral("false");  // a spooler that takes nothing
            PrinterSettings::setCurrent(s);
            rd->SetOutput(&device);
        }
        if (caminho == Caminho::FalhaAposGravar)
            output.onPrint = [] { throw Exception("Falha depois de gravar os números."); };
    }
    void desarranja(TRDprint* rd)
    {
        rd->SetOutput(nullptr);
        output.onPrint = nullptr;
        output.onPreview = nullptr;
        PrinterSettings::setCurrent(PrinterSettings::fromEnvironment());
    }

    DeviceOutput device;
};

struct Caso {
    const char* nome;
    Caminho caminho;
    Esperado esperado;
    bool falha;  // the run raises
};

const Caso kCasos[] = {
    {"direct print", Caminho::Direta, {1, true, true}, false},
    {"preview, then print from it", Caminho::VisualizaImprime, {1, true, true}, false},
    {"preview, then close", Caminho::VisualizaFecha, {0, false, false}, false},
    {"cancelled setup", Caminho::SetupCancelado, {0, false, false}, false},
    {"printer device refuses", Caminho::DispositivoFalha, {0, true, false}, true},
    {"failure after the numbers were committed", Caminho::FalhaAposGravar, {0, true, false}, true},
};

// A form of one report per note, and one of one report per run (two notes on two pages).
struct Forma {
    const char* nome;
    void (*layout)(TF_Nota_Faturada**);
    TRDprint* TF_Nota_Faturada::*rd;
    bool setupNoComponente;  // else the print dialog, the preview set on the component
    bool cancelarAborta;     // a cancelled printer choice ends the run with the silent abort
    int notas;
    tavro::printing::Pos numero;  // where the note number stands on its page
};
const Forma kFormas[] = {
    {"brusqal", ImpressaoNotaSaidaBrusqal, &TF_Nota_Faturada::RDprint, true, true, 1, {4, 128}},
    {"lunavex", impressao_nota_saida_lunavex, &TF_Nota_Faturada::RDprint4, false, false, 2, {3, 86}},
};

TEST_F(Recording, EachWayARunGoes)
{
    empresa(1, 100);
    double sequencial = 10;
    for (const Forma& f : kFormas) {
        TRDprint* rd = tela.get()->*f.rd;
        for (const Caso& c : kCasos) {
            SCOPED_TRACE(testing::Message() << f.nome << ": " << c.nome);
            novoCaso();
            QList<double> notas;
            for (int i = 0; i < f.notas; ++i) {
                notaComTitulos(sequencial + i);
                notas << sequencial + i;
            }
            seleciona(notas);
            arranja(c.caminho, rd, f.setupNoComponente);
            if (c.falha || (c.caminho == Caminho::SetupCancelado && f.cancelarAborta))
                EXPECT_THROW(f.layout(&referencia), Exception);
            else
                EXPECT_NO_THROW(f.layout(&referencia));
            desarranja(rd);
            EXPECT_TRUE(dialogs.verify());

            EXPECT_EQ(printed(), c.esperado.impressos);
            for (const Captured& r : output.reports) {
                ASSERT_EQ(r.document.pages.size(), f.notas);
                for (int i = 0; i < f.notas; ++i)
                    EXPECT_EQ(cells(r.document, i, f.numero.linha, f.numero.coluna, 6),
                              QString("%1").arg(101 + i, 6, 10, QChar('0')));
            }
            if (c.caminho == Caminho::VisualizaImprime) {
                ASSERT_EQ(output.reports.size(), 2u);
                EXPECT_TRUE(output.reports[0].previewed);
                EXPECT_EQ(output.reports[0].button, tavro::report::PrintButton::Active);
                EXPECT_TRUE(output.reports[1].fromPreview);
                if (f.setupNoComponente) {  // brusqal prints the titles: renumbered in the preview too
                    EXPECT_EQ(cells(output.reports[0].document, 0, 18, 1, 6), "101-01");
                }
            }
            for (int i = 0; i < f.notas; ++i) {
                EXPECT_EQ(situacao(sequencial + i), c.esperado.marcado ? "I" : "G");
                EXPECT_EQ(numero(sequencial + i).toInt(), c.esperado.gravado ? 101 + i : 0);
                EXPECT_EQ(titulos(sequencial + i), c.esperado.gravado ? QString("%1-01,%1-02").arg(101 + i) : "X-01,X-02");
            }
            EXPECT_EQ(int(sequencia()), c.esperado.gravado ? 100 + f.notas : 100);
            EXPECT_FALSE(database->InTransaction());
            EXPECT_FALSE(rd->Aberto());

            if (c.esperado.gravado && !c.esperado.marcado) {
                // Printed again, the notes keep their numbers (the sequence has moved on meanwhile).
                exec("UPDATE tavro_mat.nota_saida_sequencia SET sequencia_nota = 150");
                arranja(Caminho::Direta, rd, f.setupNoComponente);
                f.layout(&referencia);
                ASSERT_EQ(printed(), 1);
                const int ultima = f.notas - 1;
                EXPECT_EQ(cells(output.reports[0].document, ultima, f.numero.linha, f.numero.coluna, 6),
                          QString("%1").arg(101 + ultima, 6, 10, QChar('0')));
                EXPECT_EQ(situacao(sequencial + ultima), "I");
                EXPECT_EQ(numero(sequencial + ultima).toInt(), 101 + ultima);
                EXPECT_EQ(sequencia(), 150);
            }
            sequencial += f.notas;
        }
    }
}

// A user's number is checked under the lock: it must fit the form's box and belong to no other note.
TEST_F(Recording, AGivenNumberMustFitTheBoxAndBeFree)
{
    empresa(1, 100);
    Nota antiga(9);
    antiga.numero = 700;  // numbered by a run whose output failed
    nota(antiga);
    struct Caso {
        double numero;
        const char* mensagem;  // nullptr: printed
    };
    const Caso casos[] = {
        {2147483647, "não cabe no campo do formulário"},
        {1000000, "não cabe no campo do formulário"},
        {700, "já pertence a outra nota"},
        {999999, nullptr},
    };
    double sequencial = 10;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        notaComTitulos(sequencial);
        seleciona({sequencial});
        tela->InformaNumero(c.numero);
        expectSetup();
        output.reports.clear();
        if (c.mensagem) {
            try {
                ImpressaoNotaSaidaBrusqal(&referencia);
                ADD_FAILURE() << "printed";
            } catch (const Exception& e) {
                EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.mensagem))) << e.Message().toStdString();
            }
            EXPECT_TRUE(numero(sequencial).isNull());
            EXPECT_EQ(int(sequencia()), 100);
            EXPECT_TRUE(output.reports.empty());
        } else {
            ImpressaoNotaSaidaBrusqal(&referencia);
            EXPECT_EQ(numero(sequencial).toDouble(), c.numero);
            EXPECT_EQ(int(sequencia()), 999999);
        }
        EXPECT_FALSE(database->InTransaction());
        sequencial += 1;
    }
}

// A workstation holding the sequence lock makes a run stop after the wait, nothing taken: a number
// from the sequence, and a user's number too (it is checked and stored under the same lock).
TEST_F(Recording, ALockNotGrantedInTimeStopsTheRun)
{
    empresa(1, 100);
    QSqlDatabase outra = fresh.open(QStringLiteral("outra_estacao"));
    QSqlQuery q(outra);
    qputenv("TAVRO_LOCK_TIMEOUT", "1");
    tavro::forgetSettingsForTests();
    double sequencial = 10;
    for (double informado : {0.0, 500.0}) {
        SCOPED_TRACE(informado);
        notaComTitulos(sequencial);
        seleciona({sequencial});
        tela->InformaNumero(informado);
        ASSERT_TRUE(q.exec("BEGIN"));
        ASSERT_TRUE(q.exec("LOCK TABLE tavro_mat.nota_saida_sequencia IN EXCLUSIVE MODE"));
        expectSetup();
        try {
            ImpressaoNotaSaidaBrusqal(&referencia);
            ADD_FAILURE() << "printed under another workstation's lock";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), "Outra estação está numerando notas desta empresa; tente novamente.");
        }
        ASSERT_TRUE(q.exec("ROLLBACK"));
        EXPECT_TRUE(output.reports.empty());
        EXPECT_EQ(situacao(sequencial), "G");
        EXPECT_TRUE(numero(sequencial).isNull());
        EXPECT_EQ(titulos(sequencial), "X-01,X-02");
        EXPECT_EQ(int(sequencia()), 100);
        EXPECT_EQ(tela->NumeroNota, informado);
        EXPECT_FALSE(database->InTransaction());
        EXPECT_FALSE(tela->RDprint->Aberto());
        sequencial += 1;
    }
    qunsetenv("TAVRO_LOCK_TIMEOUT");
    tavro::forgetSettingsForTests();

    for (const char* recusado : {"soon", "nan", "inf", "0.0001"}) {
        qputenv("TAVRO_LOCK_TIMEOUT", recusado);
        tavro::forgetSettingsForTests();
        EXPECT_THROW(tavro::printing::TempoEsperaBloqueio(), Exception) << recusado;
    }
    qputenv("TAVRO_LOCK_TIMEOUT", "0.29");
    tavro::forgetSettingsForTests();
    EXPECT_EQ(tavro::printing::TempoEsperaBloqueio(), 290);
    qunsetenv("TAVRO_LOCK_TIMEOUT");
    tavro::forgetSettingsForTests();
    EXPECT_EQ(tavro::printing::TempoEsperaBloqueio(), 15000);
}

// While the first workstation holds its preview open, a second prints a note of the same company
// at once; the first then prints from its preview with the next number.
TEST_F(Recording, APreviewHoldsNothingAnotherWorkstationWaitsFor)
{
    empresa(1, 100);
    notaComTitulos(10);
    notaComTitulos(11);
    seleciona({10});
    expectSetup(true, true);
    QTemporaryDir dir;
    QFile answers(dir.filePath("answers.txt"));
    ASSERT_TRUE(answers.open(QIODevice::WriteOnly));
    answers.write("Imprimir => OK\n");
    answers.close();
    int status = -1;
    QString erro;
    output.onPreview = [&] {
        QProcess host;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("TAVRO_LOCK_TIMEOUT", "2");  // a wait would fail the second run
        env.remove("TAVRO_DB");
        host.setProcessEnvironment(env);
        host.start(TAVRO_HOST_PATH, {"--db", fresh.connInfo(), "--answers", answers.fileName(), "--out", dir.filePath("out"),
                                     "print", "ex_ImpressaoNotaSaidaBrusqal", "--select", "11"});
        host.waitForFinished(60000);
        status = host.exitCode();
        erro = QString::fromLocal8Bit(host.readAllStandardError());
        return true;
    };
    ImpressaoNotaSaidaBrusqal(&referencia);
    EXPECT_EQ(status, 0) << erro.toStdString();
    EXPECT_EQ(numero(11).toInt(), 101);
    EXPECT_EQ(situacao(11), "I");
    ASSERT_EQ(output.reports.size(), 2u);
    EXPECT_EQ(cells(output.reports[0].document, 0, 4, 128, 6), "000101");  // what the preview expected
    EXPECT_EQ(cells(output.reports[1].document, 0, 4, 128, 6), "000102");  // what the paper carries
    EXPECT_EQ(numero(10).toInt(), 102);
    EXPECT_EQ(situacao(10), "I");
    EXPECT_EQ(int(sequencia()), 102);
}

}  // namespace
}  // namespace outbound_test
