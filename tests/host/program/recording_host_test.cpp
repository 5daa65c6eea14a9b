// What tavro-host leaves in its output folder and in the database after each way a print can go,
// for a form of one report per note (brusqal) and one of one report per run (lunavexnorte).

#include "host_run.h"

#include "platform/db/suite_installer.h"
#include "support/testdb.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>

namespace {

QString readText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The files of a print run: its output folder and its answers.
class PrintRun {
public:
    explicit PrintRun(const QString& answers)
    {
        QFile f(dir.filePath("answers.txt"));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(answers.toUtf8());
    }
    QString answers() const { return dir.filePath("answers.txt"); }
    QString out() const { return dir.filePath("out"); }
    QString file(const QString& name) const { return QDir(out()).filePath(name); }
    QTemporaryDir dir;
};

struct Form {
    const char* exportName;
    QStringList keys;
};

struct Expected {
    int status;
    bool printed;    // a .prn with the numbers
    bool previewed;  // a .txt without a .prn
    bool stored;     // numbers, titles and the last number
    bool marked;
};

// The child writes no more than a few bytes to any file, past them `onLimit` takes the signal.
void smallFiles(void (*onLimit)(int))
{
    std::signal(SIGXFSZ, onLimit);
    struct rlimit limit {};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 512;
    setrlimit(RLIMIT_FSIZE, &limit);
}

// The child cannot write more than a few bytes to any file: a full disk.
void fullDisk()
{
    smallFiles(SIG_IGN);
}

// The child is killed when it writes past a few bytes to any file: a run that dies writing.
void killedWriting()
{
    smallFiles(SIG_DFL);
}

class HostRecording : public ::testing::Test {
protected:
    HostRecording()
    {
        db = fresh.open("check");
        tavro::db::installDemo(db);
    }
    QVariant value(const QString& sql)
    {
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        return q.next() ? q.value(0) : QVariant();
    }
    QString state(double key)
    {
        return value(QString("SELECT situacao || ':' || COALESCE(nota_saida::text, '-') FROM tavro_mat.nota_saida "
                             "WHERE sequencial_nota_saida = %1")
                         .arg(key))
            .toString();
    }
    QString titles(double key)
    {
        return value(QString("SELECT string_agg(t.numero_titulo, ',' ORDER BY t.numero_titulo) FROM tavro_fin.titulo_receber t "
                             "JOIN tavro_fin.relacionamento_titulo_receber r USING (sequencial_titulo_receber) "
                             "JOIN tavro_mat.nota_saida n ON n.sequencial_pedido = r.sequencial_pedido "
                             "WHERE n.sequencial_nota_saida = %1")
                         .arg(key))
            .toString();
    }
    int last() { return value("SELECT sequencia_nota FROM tavro_mat.nota_saida_sequencia WHERE codigo_empresa = 1").toInt(); }
    HostRun print(const Form& form, const PrintRun& run, const std::function<void()>& modifier = {})
    {
        return host({"--db", fresh.connInfo(), "--answers", run.answers(), "--out", run.out(), "print", form.exportName,
                     "--select", form.keys.join(',')},
                    modifier);
    }

    tavro::test::FreshDatabase fresh;
    QSqlDatabase db;
};

const Form kForms[] = {
    {"ex_ImpressaoNotaSaidaBrusqal", {"1001"}},
    {"ex_impressao_nota_saida_lunavexnorte", {"1001", "1002"}},
};

const struct Case {
    const char* name;
    const char* answers;
    bool fullDisk;
    Expected expected;
} kCases[] = {
    {"direct print", "Imprimir => OK\n", false, {0, true, false, true, true}},
    {"preview, then print from it", "Imprimir => Preview\nVisualização => Imprimir\n", false, {0, true, false, true, true}},
    {"preview, then close", "Imprimir => Preview\nVisualização => Fechar\n", false, {2, false, true, false, false}},
    {"cancelled setup", "Imprimir => Cancel\n", false, {2, false, false, false, false}},
    {"full disk", "Imprimir => OK\n", true, {1, false, false, true, false}},
};

TEST_F(HostRecording, EachWayAPrintGoes)
{
    const QStringList previousTitles = {"35001-1,35001-2", "35002-1"};
    for (const Form& form : kForms) {
        for (const Case& c : kCases) {
            SCOPED_TRACE(testing::Message() << form.exportName << ": " << c.name);
            // Each case from the demo's state.
            QSqlQuery(db).exec(
                "UPDATE tavro_mat.nota_saida SET situacao = 'G', nota_saida = NULL WHERE sequencial_nota_saida IN (1001, 1002)");
            QSqlQuery(db).exec("UPDATE tavro_mat.nota_saida_sequencia SET sequencia_nota = 4120 WHERE codigo_empresa = 1");
            QSqlQuery(db).exec(
                "UPDATE tavro_fin.titulo_receber SET numero_titulo = CASE sequencial_titulo_receber "
                "WHEN 700101 THEN '35001-1' WHEN 700102 THEN '35001-2' WHEN 700201 THEN '35002-1' "
                "ELSE numero_titulo END");
            const PrintRun run(QString::fromUtf8(c.answers));
            const HostRun r = print(form, run, c.fullDisk ? std::function<void()>(fullDisk) : std::function<void()>());
            EXPECT_EQ(r.status, c.expected.status) << r.err.toStdString();
            const QString base = QString::fromLatin1(form.exportName) + "-1";
            EXPECT_EQ(QFile::exists(run.file(base + ".prn")), c.expected.printed);
            EXPECT_EQ(QFile::exists(run.file(base + ".txt")), c.expected.printed || c.expected.previewed);
            EXPECT_FALSE(QFile::exists(run.file(QString::fromLatin1(form.exportName) + "-2.txt")));
            if (c.expected.printed || c.expected.previewed) {
                const QString text = readText(run.file(base + ".txt"));
                EXPECT_TRUE(text.contains("004121"));
                EXPECT_EQ(text.contains("004122"), form.keys.size() > 1);
            }
            if (c.fullDisk) {
                // The file and the system's reason (the size limit's), and no line saying it was written.
                EXPECT_TRUE(r.err.contains(QString("Não foi possível gravar o arquivo \"%1.").arg(run.file(base))))
                    << r.err.toStdString();
                EXPECT_TRUE(r.err.contains(QString::fromLocal8Bit(std::strerror(EFBIG)))) << r.err.toStdString();
                EXPECT_FALSE(r.out.contains("written")) << r.out.toStdString();
                EXPECT_TRUE(QDir(run.out()).entryList(QDir::Files).isEmpty());
            }
            for (int i = 0; i < form.keys.size(); ++i) {
                const double key = form.keys[i].toDouble();
                const int number = 4121 + i;
                EXPECT_EQ(state(key), (c.expected.marked ? "I:" : "G:") + (c.expected.stored ? QString::number(number) : "-"));
                EXPECT_EQ(titles(key),
                          c.expected.stored ? (i == 0 ? QString("4121-1,4121-2") : QString("4122-1")) : previousTitles[i]);
            }
            EXPECT_EQ(last(), c.expected.stored ? 4120 + form.keys.size() : 4120);

            if (c.expected.stored && !c.expected.marked) {
                // Printed again with room on the disk: the same numbers, now on paper and marked.
                QSqlQuery(db).exec("UPDATE tavro_mat.nota_saida_sequencia SET sequencia_nota = 5000 WHERE codigo_empresa = 1");
                const PrintRun again("Imprimir => OK\n");
                const HostRun r2 = print(form, again);
                EXPECT_EQ(r2.status, 0) << r2.err.toStdString();
                EXPECT_TRUE(QFile::exists(again.file(base + ".prn")));
                EXPECT_TRUE(readText(again.file(base + ".txt")).contains("004121"));
                EXPECT_EQ(state(form.keys[0].toDouble()), "I:4121");
                EXPECT_EQ(last(), 5000);
            }
        }
    }
}

// The preview's answers are checked like any other: a print button that is not there is an error.
TEST_F(HostRecording, AnAnswerThatIsNoButtonOfThePreviewIsNamed)
{
    const PrintRun run("Imprimir => Preview\nVisualização => Salvar\n");
    const HostRun r = print(kForms[0], run);
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains("Salvar")) << r.err.toStdString();
    EXPECT_EQ(state(1001), "G:-");
}

}  // namespace

namespace {

// The page texts of a report, the clock's readings left out.
QString withoutClock(const QString& text)
{
    return QString(text).replace(QRegularExpression("[0-9]{2}:[0-9]{2}(:[0-9]{2})?"), "hh:mm");
}

// Every preview of a run numbers each note after the one before it, from the sequence or from the
// user's number, also where each note is a report of its own: the preview's pages are the print's.
TEST_F(HostRecording, EveryPreviewShowsThePagesOfThePrintThatFollows)
{
    const struct {
        const char* name;
        QStringList number;
        QStringList shown;
    } cases[] = {
        {"the sequence", {}, {"004121", "004122"}},
        {"the user's number", {"--number", "9000"}, {"009000", "009001"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QSqlQuery(db).exec(
            "UPDATE tavro_mat.nota_saida SET situacao = 'G', nota_saida = NULL WHERE sequencial_nota_saida IN (1001, 1002)");
        QSqlQuery(db).exec("UPDATE tavro_mat.nota_saida_sequencia SET sequencia_nota = 4120 WHERE codigo_empresa = 1");
        const PrintRun preview("Imprimir => Preview\nVisualização => Fechar\n");
        const PrintRun print("Imprimir => OK\n");
        for (const PrintRun* run : {&preview, &print}) {
            const HostRun r = host(QStringList{"--db", fresh.connInfo(), "--answers", run->answers(), "--out", run->out(),
                                               "print", "ex_ImpressaoNotaSaidaBrusqal", "--select", "1001,1002"} +
                                   c.number);
            // A preview closed without printing is the clerk's cancel.
            ASSERT_EQ(r.status, run == &preview ? 2 : 0) << r.err.toStdString();
            if (run == &preview) {
                EXPECT_EQ(state(1001), "G:-");
                EXPECT_EQ(state(1002), "G:-");
                EXPECT_EQ(last(), 4120);
            }
        }
        EXPECT_FALSE(QFile::exists(preview.file("ex_ImpressaoNotaSaidaBrusqal-1.prn")));
        for (int n = 0; n < 2; ++n) {
            const QString name = QString("ex_ImpressaoNotaSaidaBrusqal-%1.txt").arg(n + 1);
            const QString shown = readText(preview.file(name));
            ASSERT_FALSE(shown.isEmpty()) << name.toStdString();
            EXPECT_EQ(withoutClock(shown).toStdString(), withoutClock(readText(print.file(name))).toStdString()) << n;
            EXPECT_TRUE(shown.contains(c.shown[n])) << n;
            EXPECT_FALSE(shown.contains(c.shown[1 - n])) << n;
        }
        EXPECT_TRUE(QFile::exists(print.file("ex_ImpressaoNotaSaidaBrusqal-2.prn")));
    }
}

// tavro-host with a setting of the printer (an empty value: unset).
HostRun hostWith(const QString& name, const QString& value, const QStringList& args)
{
    QProcessEnvironment env = childEnvironment();
    if (!value.isEmpty())
        env.insert(name, value);
    return host(args, env);
}

const QStringList kCordane = {"print",    "ex_impressao_certificado_sanitario_cordane",
                              "--select", "3001",
                              "--screen", "edGrau1=-2",
                              "--screen", "edMeioTransporte=CARRETA FRIGORIFICA",
                              "--screen", "edPlaca=MKT4521",
                              "--screen", "EdtSif=2345"};
const QStringList kCambrio = {"--param", "DEFAULT COMPANY=6", "print", "ex_impressao_nota_avulsa_cambrio", "--select", "70006"};

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The one report of a run folder with this extension (empty when there is not exactly one).
QString onlyFile(const PrintRun& run, const QString& extension)
{
    const QStringList files = QDir(run.out()).entryList({"*." + extension}, QDir::Files);
    return files.size() == 1 ? run.file(files.first()) : QString();
}

// A return's observation: 150 'a', then 300 'b', then 1550 'c': its column's 2000 characters.
const QString kObservacao = QString(150, u'a') + QString(300, u'b') + QString(1550, u'c');
const char* const kEndereco = "AVENIDA PRESIDENTE JUSCELINO KUBITSCHEK DE OLIVEIRA, 12345 - BLOCO B - SALA 1201";

// A printer whose carriage is narrower than the form (its columns at its pitch) stops the run
// before anything is numbered or reaches the printer, naming the form's width and the carriage.
// A form the carriage holds prints a long datum as the layout places it, up to the carriage: the
// characters past it are in neither the printer bytes nor the .txt, and each text so cut is named
// on stderr; the run ends with 0, the document numbered and marked printed. The observation of
// lunavexnorte's and cambrio's returns takes 150 characters on one line and 300 more on the next,
// the rest dropped; the carriage of 13.6 inches cuts the second line.
TEST_F(HostRecording, OnlyACarriageNarrowerThanTheFormStopsTheRunLongDataIsCutAndNamed)
{
    const QString nota =
        "SELECT situacao || ':' || COALESCE(nota_saida::text, '-') FROM tavro_mat.nota_saida "
        "WHERE sequencial_nota_saida = %1";
    const QString devolucao =
        "SELECT situacao || ':' || COALESCE(numero_nota_entrada::text, '-') "
        "FROM tavro_ven.devolucao_cliente WHERE id_devolucao_cliente = %1";
    const auto observacao = [&](int id) {
        return QString("UPDATE tavro_ven.devolucao_cliente SET observacao = '%1' WHERE id_devolucao_cliente = %2")
            .arg(kObservacao)
            .arg(id);
    };
    struct Row {
        const char* name;
        QStringList args;
        QString setup;  // SQL run before
        QString state;  // what the database holds of the document
        bool records;   // the print records it (a certificate records nothing)
        const char* carriage;
        QStringList said;     // parts of the one line on stderr: the notice or the refusal
        QStringList printed;  // in the .prn, whole
        QStringList cut;      // in neither the .prn nor the .txt
        QStringList cells;    // in the .txt, whole
    };
    // A return whose observation's second line, from `column` at 20 cpi, holds `cells` characters
    // in its form's columns and `paper` before the carriage.
    const auto returnRow = [&](const char* name, const char* company, const QString& exportName, int id, int line, int column,
                               int paper, int cells) {
        const QString indent(column - 1, u' ');
        return Row{
            name,
            {"--param", company, "print", exportName, "--select", QString::number(id)},
            observacao(id),
            devolucao.arg(id),
            true,
            "",
            {QString("%1: O texto \"%2...\" da página 1, linha %3, coluna %4 foi cortado pela impressora: \"%5\", "
                     "da coluna 273 em diante, passou do carro, de 13,6 polegadas")
                 .arg(exportName, QString(60, u'b'), QString::number(line), QString::number(column), QString(300 - paper, u'b'))},
            {QString(150, u'a'), QString(paper, u'b')},
            {QString(151, u'a'), QString(paper + 1, u'b'), "ccc"},
            {"\n" + indent + QString(150, u'a') + "\n" + indent + QString(cells, u'b') + "\n"}};
    };
    const Row rows[] = {
        // At 10 cpi on the 12 cpi page of 8 inches; the neighbourhood, postcode and date are placed
        // over the address's end, the date last on the line.
        {"lunavex, a customer's address of 80 characters from column 2 of 80",
         {"--param", "DEFAULT COMPANY=8", "print", "ex_impressao_nota_saida_lunavex", "--select", "1015,1016"},
         QString("UPDATE tavro_fin.cliente SET endereco = '%1' WHERE codigo_cliente = 501;"
                 "UPDATE tavro_ven.entidade SET endereco = '%1' "
                 "WHERE id_entidade = (SELECT id_entidade FROM tavro_fin.cliente WHERE codigo_cliente = 501)")
             .arg(kEndereco),
         nota.arg(1015),
         true,
         "",
         {"ex_impressao_nota_saida_lunavex: O texto \"AVENIDA PRESIDENTE JUSCELINO KUBITSCHEK DE OLIVEIRA, 12345 -...\" "
          "da página 1, linha ",
          ", coluna 2 foi cortado pela impressora: \"1\", da coluna 81 em diante, passou do carro, de 8 polegadas (o padrão "
          "para esta página; TAVRO_PRINTER_CARRIAGE não definido)."},
         {"AVENIDA PRESIDENTE JUSCELINO KUBITSCHEK DE", "16/12/2026\r\n"},
         {"1201"},
         {" AVENIDA PRESIDENTE JUSCELINO KUBITSCHEK DE"}},
        returnRow("lunavexnorte's return, an observation of 2000 characters", "DEFAULT COMPANY=9",
                  "ex_impressao_nota_devolucao_lunavexnorte", 2005, 37, 11, 262, 156),
        returnRow("cambrio's return, an observation of 2000 characters", "DEFAULT COMPANY=42",
                  "ex_impressao_nota_devolucao_cambrio", 64002, 42, 9, 264, 162),
        {"cordane's certificate, 9.1 inches, on a carriage of 8",
         kCordane,
         {},
         nota.arg(3001),
         false,
         "8",
         {"ex_impressao_certificado_sanitario_cordane: O formulário, de 156 colunas a 17 caracteres por polegada, tem "
          "9,1 polegadas de largura e não cabe no carro da impressora, de 8 polegadas (TAVRO_PRINTER_CARRIAGE). Nada "
          "foi impresso"},
         {},
         {},
         {}},
        {"cambrio's standalone note, 17 inches, on a carriage of 13.6",
         kCambrio,
         {},
         nota.arg(70006),
         true,
         "13.6",
         {"ex_impressao_nota_avulsa_cambrio: O formulário, de 170 colunas a 10 caracteres por polegada, tem 17 "
          "polegadas de largura e não cabe no carro da impressora, de 13,6 polegadas (TAVRO_PRINTER_CARRIAGE)."},
         {},
         {},
         {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        if (!row.setup.isEmpty()) {
            QSqlQuery q(db);
            for (const QString& statement : row.setup.split(';'))
                ASSERT_TRUE(q.exec(statement)) << statement.toStdString();
        }
        const bool refused = QString(row.carriage) != "";
        const QString before = value(row.state).toString();
        const PrintRun run("Imprimir => OK\nVisualização => Imprimir\n");
        const QStringList args = QStringList{"--db", fresh.connInfo(), "--answers", run.answers(), "--out", run.out()} + row.args;
        const HostRun r = hostWith("TAVRO_PRINTER_CARRIAGE", row.carriage, args);
        EXPECT_EQ(r.status, refused ? 1 : 0) << r.err.toStdString();
        // The run's own lines (the platform may add its own); a refused form leaves its key not printed.
        const QStringList lines = r.err.split('\n').filter(QRegularExpression("^ex_[A-Za-z_]+: "));
        ASSERT_EQ(lines.size(), refused ? 2 : 1) << r.err.toStdString();
        if (refused) {
            EXPECT_EQ(lines[1], QString("%1: the selected key(s) %2 were not printed")
                                    .arg(row.args[row.args.indexOf("print") + 1], row.args[row.args.indexOf("--select") + 1]));
        }
        for (const QString& part : row.said)
            EXPECT_TRUE(lines[0].contains(part)) << part.toStdString() << " in " << r.err.toStdString();
        if (refused) {
            EXPECT_TRUE(QDir(run.out()).entryList({"*.prn"}, QDir::Files).isEmpty());
            EXPECT_EQ(value(row.state).toString(), before);
            // The default carriage holds the form.
            const PrintRun whole("Imprimir => OK\nVisualização => Imprimir\n");
            const HostRun w =
                host(QStringList{"--db", fresh.connInfo(), "--answers", whole.answers(), "--out", whole.out()} + row.args);
            EXPECT_EQ(w.status, 0) << w.err.toStdString();
            EXPECT_FALSE(w.err.contains("ex_")) << w.err.toStdString();
            EXPECT_FALSE(onlyFile(whole, "prn").isEmpty());
            const QString printed = value(row.state).toString();
            if (row.records)
                EXPECT_TRUE(printed.startsWith("I:") && printed != before) << printed.toStdString();
            else
                EXPECT_EQ(printed, before);
            continue;
        }
        EXPECT_TRUE(before.startsWith("G:")) << before.toStdString();
        const QString after = value(row.state).toString();
        EXPECT_TRUE(after.startsWith("I:") && after != "I:-") << after.toStdString();
        const QByteArray prn = readBytes(onlyFile(run, "prn"));
        const QString txt = readText(onlyFile(run, "txt"));
        ASSERT_FALSE(prn.isEmpty());
        for (const QString& text : row.printed)
            EXPECT_TRUE(prn.contains(text.toLatin1())) << text.toStdString();
        for (const QString& text : row.cut) {
            EXPECT_FALSE(prn.contains(text.toLatin1())) << text.toStdString();
            EXPECT_FALSE(txt.contains(text)) << text.toStdString();
        }
        for (const QString& text : row.cells)
            EXPECT_TRUE(txt.contains(text)) << text.toStdString();
    }
}

// An output folder holding the user's own files, and names of reports without the run's mark: no
// run touches them, whatever way it ends, nor the demo run into that folder. What a dead run of
// this program left there under its mark goes, and N goes on after the highest N of the export.
TEST_F(HostRecording, TheUsersFilesInTheOutputFolderStay)
{
    QTemporaryDir dir;
    const QDir out(dir.filePath("out"));
    ASSERT_TRUE(out.mkpath("."));
    const QStringList users = {"contrato-2024.txt",
                               "viagem-3.png",
                               "viagem-3.txt",
                               "impressora-3.prn",
                               "impressora-3.txt",
                               "backup-2.txt.tmp-old",
                               "ex_ImpressaoNotaSaidaBrusqal-7.txt",
                               "ex_ImpressaoGuiaTransitoDostrel-2.txt",
                               "ex_ImpressaoGuiaTransitoDostrel-2.prn",
                               "ex_ImpressaoGuiaTransitoDostrel-2.txt.tmp-4-4",
                               "ex_ImpressaoNotaSaidaBrusqal-3.prn.tmp-1-1"};
    // A dead run's report: its mark names its writer, as do the files it was writing.
    const QStringList dead = {"ex_ImpressaoNotaSaidaBrusqal-3.gravando", "ex_ImpressaoNotaSaidaBrusqal-3.txt",
                              "ex_ImpressaoNotaSaidaBrusqal-3.pdf",
                              "ex_ImpressaoNotaSaidaBrusqal-3.prn.tmp-1-00000000000000a1-1"};
    for (const QString& name : users + dead) {
        QFile f(out.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(name.endsWith(".gravando") ? QByteArray("1-00000000000000a1") : name.toUtf8());
    }
    const auto answers = [&](const char* name, const char* text) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return f.fileName();
    };
    const QString print = answers("print.txt", "Imprimir => OK\n");
    const QString cancel = answers("cancel.txt", "Imprimir => Cancel\n");
    const QStringList common = {"--db", fresh.connInfo(), "--out", out.path()};
    const struct {
        const char* name;
        QStringList args;
        const char* carriage;
        int status;
    } runs[] = {
        {"an empty selection", common + QStringList{"print", "ex_ImpressaoGuiaTransitoDostrel", "--select", ""}, "", 0},
        {"a cancelled one",
         common + QStringList{"--answers", cancel, "print", "ex_ImpressaoNotaSaidaBrusqal", "--select", "1001"}, "", 2},
        {"a refused one", common + QStringList{"--answers", print} + kCordane, "8", 1},
        {"a real one", common + QStringList{"--answers", print, "print", "ex_ImpressaoNotaSaidaBrusqal", "--select", "1001"}, "",
         0},
        {"the demo", QStringList{"--db", fresh.connInfo(), "demo", "--out", out.path()}, "", 0},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.name);
        const HostRun r = hostWith("TAVRO_PRINTER_CARRIAGE", run.carriage, run.args);
        EXPECT_EQ(r.status, run.status) << r.err.toStdString();
        for (const QString& name : users)
            EXPECT_EQ(readText(out.filePath(name)), name) << name.toStdString();
        for (const QString& name : dead)
            EXPECT_FALSE(QFile::exists(out.filePath(name))) << name.toStdString();
    }
    // The real run's report came after the highest N of the export's files.
    EXPECT_TRUE(readText(out.filePath("ex_ImpressaoNotaSaidaBrusqal-8.txt")).contains("004121"));
    EXPECT_TRUE(QFile::exists(out.filePath("ex_ImpressaoNotaSaidaBrusqal-8.prn")));
    EXPECT_TRUE(QFile::exists(out.filePath("ex_ImpressaoGuiaTransitoDostrel-3.prn")));
    EXPECT_TRUE(out.entryList({"*.gravando"}, QDir::Files).isEmpty());
}

}  // namespace

namespace {

// The exit status says what happened, for every kind of screen: a cancel at the printer setup is
// 2; an export that ends by its silent abort after printing is 0 with its reports counted and its
// notes marked printed; a key that reaches no document is named and makes it 1, whether or not
// the other keys printed.
TEST_F(HostRecording, TheExitStatusSaysWhatHappened)
{
    struct Case {
        QStringList args;
        const char* answers;
        int status;
        int written;                 // reports written, as said and as .prn files
        QList<double> printedNotes;  // marked printed after the run
        const char* named;           // in stderr
    };
    // The setups cancelled: serquim's, cambrio's and primora's returns, novacor's and primora's
    // standalone notes, bradesco's and cambrio's slips, bolsaro's returns.
    const QStringList cancelled[] = {
        {"--param", "DEFAULT COMPANY=28", "print", "ex_impressao_nota_devolucao_serquim", "--select", "2017"},
        {"--param", "DEFAULT COMPANY=51", "print", "ex_impressao_nota_avulsa_novacor", "--select", "67011"},
        {"--param", "DEFAULT COMPANY=42", "print", "ex_impressao_nota_devolucao_cambrio", "--select", "64002"},
        {"--param", "DEFAULT COMPANY=3", "print", "ex_impressao_nota_devolucao_primora", "--select", "2014"},
        {"--param", "DEFAULT COMPANY=52", "print", "ex_impressao_nota_avulsa_primora", "--select", "67021"},
        {"print", "ex_imprime_boletos_nota_saida_bradesco", "--select", "1112", "--number", "2500"},
        {"print", "ex_impressao_boleto_cambrio", "--select", "1105", "--number", "500"},
        {"print", "ex_impressao_nota_devolucao_bolsaro", "--select", "2001,2002"},
    };
    const char* ok = "Imprimir => OK\nVisualização => Imprimir\n";
    QList<Case> cases;
    for (const QStringList& args : cancelled)
        cases.append({args, "Imprimir => Cancel\n", 2, 0, {}, ": cancelled at the printer setup\n"});
    cases += QList<Case>{
        // The hand-overs of orvelo's companies 4 and 5 and of varmok's company 6 end by their
        // silent abort after printing.
        {{"--param", "DEFAULT COMPANY=4", "print", "ex_impressao_nota_saida_orvelo", "--select", "1004,1006"},
         ok,
         0,
         2,
         {1004, 1006},
         nullptr},
        {{"--param", "DEFAULT COMPANY=5", "print", "ex_impressao_nota_saida_orvelo", "--select", "1005"},
         ok,
         0,
         1,
         {1005},
         nullptr},
        {{"--param", "DEFAULT COMPANY=6", "print", "ex_impressao_nota_saida_varmok", "--select", "1203,1204"},
         ok,
         0,
         2,
         {1203, 1204},
         nullptr},
        // A mistyped key beside a good one.
        {{"print", "ex_ImpressaoNotaSaidaBrusqal", "--select", "1001,99999"},
         ok,
         1,
         1,
         {1001},
         ": no document for the selected key(s) 99999\n"},
        {{"print", "ex_impressao_certificado_sanitario_orvelo", "--select", "99999,3001"},
         ok,
         1,
         1,
         {},
         ": no document for the selected key(s) 99999\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const PrintRun run(QString::fromUtf8(c.answers));
        const QString exportName = c.args[c.args.indexOf("print") + 1];
        const HostRun r = host(QStringList{"--db", fresh.connInfo(), "--answers", run.answers(), "--out", run.out()} + c.args);
        EXPECT_EQ(r.status, c.status) << r.err.toStdString();
        EXPECT_TRUE(r.out.contains(QString("%1: %2 report(s) written").arg(exportName).arg(c.written))) << r.out.toStdString();
        EXPECT_EQ(QDir(run.out()).entryList({"*.prn"}, QDir::Files).size(), c.written);
        if (c.named) {
            EXPECT_TRUE(r.err.contains(exportName + QString::fromUtf8(c.named))) << r.err.toStdString();
        } else {
            EXPECT_EQ(r.err, QString());
        }
        EXPECT_EQ(r.err.contains("cancelled"), c.status == 2) << r.err.toStdString();
        EXPECT_FALSE(r.err.contains("nothing was printed")) << r.err.toStdString();
        for (double key : c.printedNotes)
            EXPECT_TRUE(state(key).startsWith("I:")) << key << " " << state(key).toStdString();
    }
}

}  // namespace

namespace {

// Report numbers go on past 32 bits; a file whose number leaves none after it refuses the run,
// naming it. A dead run's report is swept under any number it took, and of the files named like
// those being written only its writer's go: a user's file named like one stays, and a mark made
// by hand names no writer and stands for none of its name's files (it alone goes).
TEST_F(HostRecording, TheOutputFoldersNumbersAndItsSweep)
{
    const QString exportName = "ex_ImpressaoNotaSaidaBrusqal";
    const auto named = [&](const char* rest) { return exportName + "-" + rest; };
    const struct {
        const char* name;
        QStringList files;  // in the folder before, each holding its name
        bool diedFirst;     // a run into the folder died writing its report
        int status;
        QString report;    // the report written, empty: none
        QStringList gone;  // of the files before
        const char* err;
    } cases[] = {
        {"a report after 2^31 - 1", {named("2147483647.txt")}, false, 0, named("2147483648"), {}, nullptr},
        {"no number after the largest",
         {named("9223372036854775807.txt")},
         false,
         1,
         {},
         {},
         "the file ex_ImpressaoNotaSaidaBrusqal-9223372036854775807.txt in "},
        {"a number past the largest",
         {named("99999999999999999999.pdf")},
         false,
         1,
         {},
         {},
         "the file ex_ImpressaoNotaSaidaBrusqal-99999999999999999999.pdf in "},
        {"a dead run under a large number, beside a user's file named like one of its own",
         {named("2147483647.txt"), named("2147483648.txt.tmp-1-1")},
         true,
         0,
         named("2147483648"),
         {},
         nullptr},
        {"a mark made by hand",
         {named("901.gravando"), named("901.txt"), named("901.txt.tmp-1-1"), named("901.pdf.tmp-2-0123456789abcdef-1")},
         false,
         0,
         named("902"),
         {named("901.gravando")},
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QSqlQuery(db).exec(
            "UPDATE tavro_mat.nota_saida SET situacao = 'G', nota_saida = NULL WHERE sequencial_nota_saida = 1001");
        const PrintRun run("Imprimir => OK\n");
        const QDir out(run.out());
        ASSERT_TRUE(out.mkpath("."));
        for (const QString& name : c.files) {
            QFile f(out.filePath(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(name.toUtf8());
        }
        const Form form{"ex_ImpressaoNotaSaidaBrusqal", {"1001"}};
        if (c.diedFirst) {
            EXPECT_EQ(print(form, run, killedWriting).status, -1);
            ASSERT_EQ(out.entryList({"*.gravando"}, QDir::Files).size(), 1);
            ASSERT_EQ(out.entryList({"*.tmp-*"}, QDir::Files).size(), 2);
        }
        const HostRun r = print(form, run);
        EXPECT_EQ(r.status, c.status) << r.err.toStdString();
        if (c.err) {
            EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.err) + run.out())) << r.err.toStdString();
        }
        QStringList expected;
        for (const QString& name : c.files)
            if (!c.gone.contains(name))
                expected << name;
        if (!c.report.isEmpty())
            expected << c.report + ".pdf" << c.report + ".prn" << c.report + ".txt";
        expected.sort();
        EXPECT_EQ(out.entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
        for (const QString& name : c.files) {
            if (!c.gone.contains(name)) {
                EXPECT_EQ(readText(out.filePath(name)), name) << name.toStdString();
            }
        }
        if (!c.report.isEmpty()) {
            EXPECT_TRUE(readText(out.filePath(c.report + ".txt")).contains("004121"));
        }
        EXPECT_EQ(state(1001), c.report.isEmpty() ? "G:-" : "I:4121");
        QSqlQuery(db).exec("UPDATE tavro_mat.nota_saida_sequencia SET sequencia_nota = 4120 WHERE codigo_empresa = 1");
    }
}

}  // namespace
