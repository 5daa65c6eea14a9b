// tavro-host printing notes is killed at random points: afterwards no number is on the papers of
// two notes, no number is stored twice, every paper carries its note's stored number and every note
// marked printed has its paper. Two runs writing into one folder keep each other's papers.

#include "host_run.h"

#include "platform/db/suite_installer.h"
#include "support/testdb.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QVariant>
#include <algorithm>

namespace {

// Thirty kills, in three suites of ten (each on a database of its own) that run beside each other.
constexpr int kKillsPerPart = 10;
constexpr int kNewNotesPerRun = 3;

// A paper: the note number and the order number a .prn's report carries (read from the .txt that
// is written before it).
struct Paper {
    QString number;
    QString order;
};

QList<Paper> papers(const QString& root)
{
    QList<Paper> found;
    QDir dir(root);
    for (const QString& run : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QDir out(dir.filePath(run));
        for (const QString& prn : out.entryList({"*.prn"}, QDir::Files)) {
            QFile txt(out.filePath(prn.chopped(4) + ".txt"));
            EXPECT_TRUE(txt.open(QIODevice::ReadOnly)) << prn.toStdString();
            const QStringList lines = QString::fromUtf8(txt.readAll()).split('\n');
            EXPECT_GT(lines.size(), 51) << prn.toStdString();
            if (lines.size() > 51)
                found.append({lines[3].mid(127, 6), lines[50].mid(22).remove("Pedido No. - ").trimmed()});
        }
    }
    return found;
}

class KillTest : public ::testing::TestWithParam<int> {
protected:
    KillTest() : db(fresh.open("check")) { tavro::db::installDemo(db); }

    void exec(const QString& sql)
    {
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString();
    }
    // New unprinted notes of company 1, copies of demo note 1001, each with an order of its own.
    QStringList newNotes(int count)
    {
        QStringList keys;
        for (int i = 0; i < count; ++i) {
            const int k = ++m_notes;
            exec("CREATE TEMP TABLE p AS SELECT * FROM tavro_ven.pedido WHERE sequencial_pedido = 8001");
            exec(QString("UPDATE p SET sequencial_pedido = %1, numero_pedido = %1").arg(90000 + k));
            exec("INSERT INTO tavro_ven.pedido SELECT * FROM p");
            exec("DROP TABLE p");
            exec("CREATE TEMP TABLE n AS SELECT * FROM tavro_mat.nota_saida WHERE sequencial_nota_saida = 1001");
            exec(QString("UPDATE n SET sequencial_nota_saida = %1, sequencial_pedido = %2, nota_saida = NULL, situacao = 'G'")
                     .arg(20000 + k)
                     .arg(90000 + k));
            exec("INSERT INTO tavro_mat.nota_saida SELECT * FROM n");
            exec("DROP TABLE n");
            keys << QString::number(20000 + k);
        }
        return keys;
    }
    // An answers file that prints, in the folder.
    static QString printAnswers(const QTemporaryDir& dir)
    {
        QFile answers(dir.filePath("answers.txt"));
        EXPECT_TRUE(answers.open(QIODevice::WriteOnly));
        answers.write("Imprimir => OK\n");
        return answers.fileName();
    }
    // Starts tavro-host printing the notes on brusqal's form into the folder.
    void startPrint(QProcess& p, const QString& answers, const QString& out, const QStringList& keys)
    {
        p.setProcessEnvironment(childEnvironment());
        p.start(TAVRO_HOST_PATH, {"--db", fresh.connInfo(), "--answers", answers, "--out", out, "print",
                                  "ex_ImpressaoNotaSaidaBrusqal", "--select", keys.join(',')});
        ASSERT_TRUE(p.waitForStarted());
    }
    // The notes not yet marked printed.
    QStringList unprinted()
    {
        QStringList keys;
        QSqlQuery q(db);
        EXPECT_TRUE(
            q.exec("SELECT sequencial_nota_saida FROM tavro_mat.nota_saida WHERE sequencial_nota_saida >= 20000 "
                   "AND situacao <> 'I' ORDER BY 1"));
        while (q.next())
            keys << q.value(0).toString();
        return keys;
    }

    tavro::test::FreshDatabase fresh;
    QSqlDatabase db;
    int m_notes = 0;
};

TEST_P(KillTest, NoNumberIsLostOrDoubledWhateverThePointOfDeath)
{
    QTemporaryDir dir;
    const QString answers = printAnswers(dir);
    const auto start = [&](QProcess& p, int run, const QStringList& keys) {
        startPrint(p, answers, dir.filePath(QString("papers/%1").arg(run)), keys);
    };

    // Two runs to their end, of one and of three notes, tell the start-up time and the time of a
    // note, so that the kills fall from the start-up's end to past the last note.
    const auto timed = [&](int run, int notes) {
        QElapsedTimer clock;
        clock.start();
        QProcess p;
        start(p, run, newNotes(notes));
        EXPECT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return int(clock.elapsed());
    };
    const int one = timed(-1, 1);
    const int three = timed(0, 3);
    const int perNote = std::max(5, (three - one) / 2);
    const int startUp = std::max(0, one - 2 * perNote);

    const quint32 seed = QRandomGenerator::global()->generate();
    SCOPED_TRACE(testing::Message() << "part " << GetParam() << ", seed " << seed << ", start-up " << startUp << " ms, "
                                    << perNote << " ms a note");
    QRandomGenerator random(seed);
    int killed = 0;  // kills that found the run still going
    for (int run = 1; run <= kKillsPerPart; ++run) {
        QProcess p;
        // New notes, and those an earlier death left unprinted (they keep their numbers).
        const QStringList keys = unprinted() + newNotes(kNewNotesPerRun);
        start(p, run, keys);
        QThread::msleep(startUp + random.bounded(int(keys.size() + 2) * perNote));
        killed += p.state() == QProcess::Running ? 1 : 0;
        p.kill();
        ASSERT_TRUE(p.waitForFinished(30000));
    }
    EXPECT_GT(killed, 0);

    // No number on the papers of two notes, and every paper carries its note's stored number.
    QMap<QString, QString> stored;  // order number -> note number
    QSqlQuery q(db);
    ASSERT_TRUE(
        q.exec("SELECT p.numero_pedido, LPAD(n.nota_saida::text, 6, '0'), n.situacao FROM tavro_mat.nota_saida n "
               "JOIN tavro_ven.pedido p ON p.sequencial_pedido = n.sequencial_pedido "
               "WHERE n.sequencial_nota_saida >= 20000"));
    QSet<QString> marked;
    while (q.next()) {
        if (!q.value(1).isNull())
            stored.insert(q.value(0).toString(), q.value(1).toString());
        if (q.value(2).toString() == "I")
            marked.insert(q.value(0).toString());
    }
    QMap<QString, QString> orderOfNumber;
    QSet<QString> withPaper;
    const QList<Paper> all = papers(dir.filePath("papers"));
    EXPECT_FALSE(all.isEmpty());
    for (const Paper& paper : all) {
        const auto seen = orderOfNumber.constFind(paper.number);
        EXPECT_TRUE(seen == orderOfNumber.constEnd() || *seen == paper.order)
            << "number " << paper.number.toStdString() << " on the papers of orders " << paper.order.toStdString() << " and "
            << seen->toStdString();
        orderOfNumber.insert(paper.number, paper.order);
        EXPECT_EQ(stored.value(paper.order), paper.number) << "order " << paper.order.toStdString();
        withPaper.insert(paper.order);
    }
    // No number stored twice.
    ASSERT_TRUE(
        q.exec("SELECT count(*) FROM (SELECT nota_saida FROM tavro_mat.nota_saida WHERE codigo_empresa = 1 "
               "AND nota_saida IS NOT NULL GROUP BY nota_saida HAVING count(*) > 1) x"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
    // Every note marked printed has its paper.
    for (const QString& order : marked)
        EXPECT_TRUE(withPaper.contains(order)) << "order " << order.toStdString() << " marked printed without paper";
    // The stored last number covers every number given.
    ASSERT_TRUE(
        q.exec("SELECT (SELECT sequencia_nota FROM tavro_mat.nota_saida_sequencia WHERE codigo_empresa = 1) >= "
               "(SELECT COALESCE(max(nota_saida), 0) FROM tavro_mat.nota_saida WHERE codigo_empresa = 1)"));
    ASSERT_TRUE(q.next());
    EXPECT_TRUE(q.value(0).toBool());
}

// Two runs at once into one folder: each report claims a name of its own, none is replaced, and
// every note marked printed has its own complete paper.
TEST_F(KillTest, TwoRunsIntoOneFolderKeepEachOthersPapers)
{
    QTemporaryDir dir;
    const QString answers = printAnswers(dir);
    const QString out = dir.filePath("papers/shared");
    const QStringList keys[] = {newNotes(10), newNotes(10)};
    QProcess runs[2];
    for (int i = 0; i < 2; ++i)
        startPrint(runs[i], answers, out, keys[i]);
    for (QProcess& p : runs) {
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }
    QMap<QString, QString> stored;  // order number -> note number of the notes marked printed
    QSqlQuery q(db);
    ASSERT_TRUE(
        q.exec("SELECT p.numero_pedido, LPAD(n.nota_saida::text, 6, '0') FROM tavro_mat.nota_saida n "
               "JOIN tavro_ven.pedido p ON p.sequencial_pedido = n.sequencial_pedido "
               "WHERE n.sequencial_nota_saida >= 20000 AND n.situacao = 'I'"));
    while (q.next())
        stored.insert(q.value(0).toString(), q.value(1).toString());
    EXPECT_EQ(stored.size(), 20);
    QMap<QString, QString> paperOfOrder;
    for (const Paper& paper : papers(dir.filePath("papers"))) {
        EXPECT_FALSE(paperOfOrder.contains(paper.order)) << "order " << paper.order.toStdString() << " on two papers";
        paperOfOrder.insert(paper.order, paper.number);
    }
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        EXPECT_EQ(paperOfOrder.value(it.key()), it.value()) << "order " << it.key().toStdString();
    // Each paper's printer bytes are whole and are its own: its order and number are in them.
    const QDir shared(out);
    const QStringList prns = shared.entryList({"*.prn"}, QDir::Files);
    EXPECT_EQ(prns.size(), 20);
    for (const QString& prn : prns) {
        QFile bytes(shared.filePath(prn));
        ASSERT_TRUE(bytes.open(QIODevice::ReadOnly));
        const QByteArray b = bytes.readAll();
        QFile txt(shared.filePath(prn.chopped(4) + ".txt"));
        ASSERT_TRUE(txt.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(txt.readAll()).split('\n');
        ASSERT_GT(lines.size(), 51) << prn.toStdString();
        EXPECT_TRUE(b.startsWith("\x1b@")) << prn.toStdString();
        EXPECT_TRUE(b.endsWith("\f")) << prn.toStdString();
        EXPECT_TRUE(b.contains(lines[3].mid(127, 6).toLatin1())) << prn.toStdString();
        EXPECT_TRUE(b.contains(lines[50].mid(22).trimmed().toLatin1())) << prn.toStdString();
    }
    EXPECT_TRUE(shared.entryList({"*.tmp-*"}, QDir::Files).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Part1, KillTest, ::testing::Values(1));
INSTANTIATE_TEST_SUITE_P(Part2, KillTest, ::testing::Values(2));
INSTANTIATE_TEST_SUITE_P(Part3, KillTest, ::testing::Values(3));

}  // namespace
