// Every return and standalone note of the demo printed twice through tavro-host: the second print
// of a document shows the number of the first, and a standalone note's first paper shows the title
// numbers that were stored for it, as its reprint does.

#include "../host_run.h"

#include "host/program/demo_plan.h"
#include "host/program/print_exports.h"
#include "support/testdb.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

namespace {

QString readText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The number a document holds after its first print: a return's stored number (its entry note's
// when it took none), a standalone note's number; 0 when it holds none.
double heldNumber(QSqlDatabase& db, const QString& kind, double key)
{
    QSqlQuery q(db);
    q.prepare(kind == QLatin1String("return note")
                  ? QStringLiteral(
                        "SELECT COALESCE(NULLIF(d.numero_nota_entrada, 0), n.nota_entrada) FROM tavro_ven.devolucao_cliente d "
                        "JOIN tavro_mat.nota_entrada n ON n.sequencial_nota_entrada = d.sequencial_nota_entrada "
                        "WHERE d.id_devolucao_cliente = :key")
                  : QStringLiteral("SELECT nota_saida FROM tavro_mat.nota_saida WHERE sequencial_nota_saida = :key"));
    q.bindValue(QStringLiteral(":key"), key);
    EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
    return q.next() ? q.value(0).toDouble() : 0;
}

// The number on a page as the forms print it: its digits (zeros in front allowed), or its last six.
bool showsNumber(const QString& pages, double number)
{
    const qint64 n = qint64(number);
    const QRegularExpression digits(
        QStringLiteral("(?<![0-9])0*(%1|%2)(?![0-9])").arg(n).arg(n % 1000000, 6, 10, QLatin1Char('0')));
    return digits.match(pages).hasMatch();
}

// A standalone note's receivable title numbers by due date.
QStringList storedTitles(QSqlDatabase& db, double key)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "SELECT t.numero_titulo FROM tavro_fin.titulo_receber t "
        "JOIN tavro_fin.relacionamento_titulo_receber r ON r.sequencial_titulo_receber = t.sequencial_titulo_receber "
        "WHERE r.sequencial_nota_saida = :key ORDER BY t.data_vencimento, t.sequencial_titulo_receber"));
    q.bindValue(QStringLiteral(":key"), key);
    EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
    QStringList titles;
    while (q.next())
        titles << q.value(0).toString();
    return titles;
}

// A title number on a page, not as the tail of a longer one ("M2151-1" shows no "2151-1").
bool showsTitle(const QString& pages, const QString& title)
{
    const QRegularExpression word(QStringLiteral("(?<![0-9A-Za-z])%1(?![0-9])").arg(QRegularExpression::escape(title)));
    return word.match(pages).hasMatch();
}

bool printedMark(QSqlDatabase& db, double key)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT situacao FROM tavro_mat.nota_saida WHERE sequencial_nota_saida = :key"));
    q.bindValue(QStringLiteral(":key"), key);
    EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
    return q.next() && q.value(0).toString() == QLatin1String("I");
}

TEST(DemoReprint, EveryReturnAndStandaloneNoteReprintsTheNumberOfItsFirstPrint)
{
    tavro::test::FreshDatabase fresh;
    const HostRun demo = host({QStringLiteral("--db"), fresh.connInfo(), QStringLiteral("db"), QStringLiteral("demo")});
    ASSERT_EQ(demo.status, 0) << demo.err.toStdString();
    QSqlDatabase db = fresh.open(QStringLiteral("check"));
    QTemporaryDir dir;
    const tavro::host::DemoPlan plan = tavro::host::readDemoPlan(QStringLiteral(TAVRO_DEMO_DIR "/prints.txt"));
    QSet<QString> exports, titleExports;
    int compared = 0;
    int titlesCompared = 0;
    for (const tavro::host::DemoPrint& p : plan.prints) {
        const QString kind = tavro::host::exportKind(p.exportName);
        if (kind != QLatin1String("return note") && kind != QLatin1String("standalone note"))
            continue;
        SCOPED_TRACE(testing::Message() << "prints.txt line " << p.line << ": " << p.exportName.toStdString());
        QStringList args{QStringLiteral("--db"), fresh.connInfo(), QStringLiteral("--answers"), p.answers};
        for (const auto& [name, value] : p.params)
            args << QStringLiteral("--param") << name + QLatin1Char('=') + value;
        QStringList command{QStringLiteral("print"), p.exportName, QStringLiteral("--select"), p.keysText};
        for (const auto& [name, value] : p.screen)
            command << QStringLiteral("--screen") << name + QLatin1Char('=') + value;
        const bool standalone = kind == QLatin1String("standalone note");
        std::map<double, QStringList> titlesBefore;
        if (standalone)
            for (double key : p.keys)
                titlesBefore[key] = storedTitles(db, key);
        const QString first = dir.filePath(QStringLiteral("%1-first").arg(p.line));
        const QString again = dir.filePath(QStringLiteral("%1-again").arg(p.line));
        // A form that hands its notes to another one ends with its silent abort after printing: 0 too.
        const HostRun r1 = host(args + QStringList{QStringLiteral("--out"), first} + command);
        ASSERT_EQ(r1.status, 0) << r1.err.toStdString();
        const HostRun r2 = host(args + QStringList{QStringLiteral("--out"), again} + command);
        ASSERT_EQ(r2.status, r1.status) << r2.err.toStdString();
        QString firstPages, againPages;
        for (const QString& page : QDir(first).entryList({QStringLiteral("*.txt")}, QDir::Files)) {
            firstPages += readText(QDir(first).filePath(page));
            againPages += readText(QDir(again).filePath(page));
        }
        ASSERT_FALSE(firstPages.isEmpty());
        for (const auto& [key, before] : titlesBefore) {
            SCOPED_TRACE(testing::Message() << "titles of note " << key);
            const QStringList after = storedTitles(db, key);
            if (!printedMark(db, key)) {
                EXPECT_EQ(after, before);  // a preview records nothing
                continue;
            }
            // A number the print replaced is on no paper; a stored one on the first paper is on the
            // reprint, and the other way round.
            for (const QString& old : before)
                if (!after.contains(old)) {
                    EXPECT_FALSE(showsTitle(firstPages, old)) << old.toStdString();
                    EXPECT_FALSE(showsTitle(againPages, old)) << old.toStdString();
                }
            for (const QString& title : after) {
                EXPECT_EQ(showsTitle(firstPages, title), showsTitle(againPages, title)) << title.toStdString();
                if (showsTitle(firstPages, title)) {
                    ++titlesCompared;
                    titleExports << p.exportName;
                }
            }
        }
        for (double key : p.keys) {
            const double number = heldNumber(db, kind, key);
            if (number <= 0)
                continue;  // a preview numbers nothing
            SCOPED_TRACE(testing::Message() << "document " << key << ", number " << number);
            if (!showsNumber(firstPages, number))
                continue;  // a form that prints no number (agrimo)
            EXPECT_TRUE(showsNumber(againPages, number));
            EXPECT_EQ(heldNumber(db, kind, key), number);
            exports << p.exportName;
            ++compared;
        }
    }
    EXPECT_GT(exports.size(), 35) << compared;
    EXPECT_GT(titleExports.size(), 8) << titlesCompared;
}

}  // namespace
