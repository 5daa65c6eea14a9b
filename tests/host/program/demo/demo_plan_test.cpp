// The demo plan: words of a line, the print lines and the exports left out, and malformed lines.

#include "host/program/demo_plan.h"
#include "platform/core/exceptions.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using tavro::host::readDemoPlan;
using tavro::host::splitDemoLine;

// Checks splitDemoLine on literal strings and readDemoPlan on plan files written for each test.
// The fixture writes the text as prints.txt in a temporary directory, and the tests compare the
// parsed fields, or the exception's message, with expected values. Other files that a plan line
// names are looked up beside prints.txt, so a test puts them in the same directory before it reads
// the plan.
TEST(DemoPlan, WordsOfALine)
{
    // Quotes group characters without ending the word, so x"y z"w is the one word "xy zw", and a
    // quoted empty string still counts as a word.
    const struct {
        const char* line;
        QStringList words;
    } cases[] = {
        {"a b  c", {"a", "b", "c"}},
        {"  ex 1,2\t--number 7 ", {"ex", "1,2", "--number", "7"}},
        {"--param \"DEFAULT COMPANY=4\"", {"--param", "DEFAULT COMPANY=4"}},
        {"x\"y z\"w", {"xy zw"}},
        {"\"\" a", {"", "a"}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(splitDemoLine(QString::fromUtf8(c.line)), c.words) << c.line;
    EXPECT_THROW(splitDemoLine(QStringLiteral("a \"b")), Exception);
}

class DemoPlanFile : public ::testing::Test {
protected:
    // Replaces the file of an earlier call, so a loop can reuse the one path. The QFile closes as
    // it leaves scope, which flushes the text before the caller reads it.
    QString write(const QByteArray& text)
    {
        const QString path = dir.filePath(QStringLiteral("prints.txt"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(DemoPlanFile, PrintLinesAndExportsLeftOut)
{
    // Must exist before the plan is read: a missing --answers file is an error. Its content
    // doesn't matter here.
    QFile other(dir.filePath(QStringLiteral("other.txt")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    const auto plan =
        readDemoPlan(write("# comment\n\n"
                           "# the note\n# of ex_a\n"
                           "ex_a 1001,1002\n"
                           "ex_b 7 --number 55 --param \"DEFAULT COMPANY=4\" --param LANGUAGE=2 --answers other.txt "
                           "--screen IdPropriedadeRural=801\n"
                           "leave-out ex_c needs a screen the host does not build\n"));
    ASSERT_EQ(plan.prints.size(), 2);
    const auto& a = plan.prints[0];
    EXPECT_EQ(a.line, 5);
    // The two comment lines directly above are joined with a space; "# comment" is cut off by the
    // blank line.
    EXPECT_EQ(a.note, "the note of ex_a");
    EXPECT_EQ(a.exportName, "ex_a");
    EXPECT_EQ(a.keysText, "1001,1002");
    EXPECT_EQ(a.keys, (QList<double>{1001, 1002}));
    EXPECT_EQ(a.number, 0);
    EXPECT_TRUE(a.params.isEmpty());
    EXPECT_TRUE(a.screen.isEmpty());
    // The default path is filled in although no answers.txt exists here.
    EXPECT_EQ(a.answers, dir.filePath(QStringLiteral("answers.txt")));
    const auto& b = plan.prints[1];
    EXPECT_EQ(b.line, 6);
    // A note belongs only to the print line right after it.
    EXPECT_TRUE(b.note.isEmpty());
    EXPECT_EQ(b.number, 55);
    EXPECT_EQ(b.params, (QList<QPair<QString, QString>>{{"DEFAULT COMPANY", "4"}, {"LANGUAGE", "2"}}));
    EXPECT_EQ(b.answers, other.fileName());
    EXPECT_EQ(b.screen, (QList<QPair<QString, QString>>{{"IdPropriedadeRural", "801"}}));
    ASSERT_EQ(plan.leftOut.size(), 1);
    EXPECT_EQ(plan.leftOut[0].exportName, "ex_c");
    EXPECT_EQ(plan.leftOut[0].reason, "needs a screen the host does not build");
    EXPECT_EQ(plan.leftOut[0].line, 7);
}

TEST_F(DemoPlanFile, AMalformedLineIsNamed)
{
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"ex_a\n", ":1: ex_a needs its keys"},
        {"# x\nex_a --number 3\n", ":2: ex_a needs its keys"},
        {"ex_a 1,x\n", ":1: the keys are numbers, not x"},
        {"ex_a 1 --number\n", ":1: --number needs a value"},
        {"ex_a 1 --number -2\n", ":1: --number takes a note number, not -2"},
        {"ex_a 1 --param NOEQUALS\n", ":1: --param takes NAME=VALUE, not NOEQUALS"},
        {"ex_a 1 --answers missing.txt\n", ":1: no answers file"},
        {"ex_a 1 --tela X=1\n", ":1: unknown option --tela"},
        {"ex_a 1 --screen X\n", ":1: --screen takes NAME=VALUE, not X"},
        {"ex_a 1 --param \"A=1\n", ":1: unclosed quote"},
        {"leave-out ex_a\n", ":1: leave-out takes an export and the reason"},
    };
    for (const auto& c : cases) {
        const QString path = write(c.text);
        try {
            readDemoPlan(path);
            ADD_FAILURE() << "no failure for " << c.text;
        } catch (const Exception& e) {
            // Only the start is compared, so a message may go on with further detail.
            EXPECT_TRUE(e.Message().startsWith(path + QString::fromUtf8(c.message))) << e.Message().toStdString();
        }
    }
    EXPECT_THROW(readDemoPlan(dir.filePath(QStringLiteral("none.txt"))), Exception);
}

}  // namespace
