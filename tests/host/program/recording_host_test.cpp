// What tavro-host leaves in its output folder and in the database after each way a print can go,
// for a form of one report per note (brusqal) and one of one report per run (lunavexnorte).

#include "host_run.h"

#include "platform/db/suite_installer.h"
#include "support/testdb.h"

#include <QDir>
#include <QFile>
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

// The child cannot write more than a few bytes to any file: a full disk.
void fullDisk()
{
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit {};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 512;
    setrlimit(RLIMIT_FSIZE, &limit);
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
    {"preview, then close", "Imprimir => Preview\nVisualização => Fechar\n", false, {0, false, true, false, false}},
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
