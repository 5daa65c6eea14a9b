// The page index: texts escaped, links relative to the index's folder, a line that printed nothing.

#include "host/program/demo_index.h"
#include "platform/core/exceptions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace tavro::host;

// Decodes the page as UTF-8. A file that does not open adds a test failure and gives an empty
// string, so the caller goes on: its "contains" checks then fail as well, while its "does not
// contain" checks pass on nothing.
QString read(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(f.readAll());
}

// One run carries a line with a report, a line without, a line left out and a slip, and markup
// characters sit in a different field of each kind, so every place that writes text is checked by
// its own string.
TEST(DemoIndex, EscapesEveryTextAndLinksRelativeToItsFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("out/slips")));
    // Opening a temporary QFile for writing is enough to create an empty file, closed again when
    // the statement ends. Only the files' existence matters here. No ex_a-1.pdf is created, and
    // the check for its absent link depends on that.
    QFile(dir.filePath(QStringLiteral("out/ex_a-1.png"))).open(QIODevice::WriteOnly);
    QFile(dir.filePath(QStringLiteral("out/ex_a-1.txt"))).open(QIODevice::WriteOnly);
    QFile(dir.filePath(QStringLiteral("out/slips/boleto-341-1.pdf"))).open(QIODevice::WriteOnly);
    QFile(dir.filePath(QStringLiteral("out/slips/boleto-341-1.png"))).open(QIODevice::WriteOnly);

    DemoRun run;
    DemoLineResult line;
    line.print.line = 4;
    line.print.exportName = QStringLiteral("ex_a");
    line.print.keysText = QStringLiteral("1001");
    // The %1 is part of the value: it must reach the page unchanged, which would fail if a later
    // QString::arg call took it for a placeholder.
    line.print.params = {{QStringLiteral("NAME"), QStringLiteral("<b>\"x\"&%1")}};
    line.print.screen = {{QStringLiteral("IdPropriedadeRural"), QStringLiteral("<7>")}};
    line.print.answers = dir.filePath(QStringLiteral("answers.txt"));
    // The report is given as a path without extension; the .png, .txt and .pdf beside it are what
    // the page may link to.
    line.reports = {{dir.filePath(QStringLiteral("out/ex_a-1")), 2, true, {}, 1}};
    line.numbers = QStringLiteral("1001: 7");
    line.print.note = QStringLiteral("goes to <the> taquemo form");
    run.lines << line;
    // The copy keeps the export name ex_a, so only the line number, 5 instead of 4, and the row's
    // class tell the two rows apart below.
    DemoLineResult nothing = line;
    nothing.print.line = 5;
    nothing.status = 1;
    nothing.reports.clear();
    run.lines << nothing;
    run.leftOut << DemoLeftOut{6, QStringLiteral("ex_b"), QStringLiteral("needs <the> screen & more")};
    DemoSlip slip;
    slip.bank = QStringLiteral("341");
    slip.payer = QStringLiteral("JOAO & FILHOS <LTDA>");
    slip.pdf = dir.filePath(QStringLiteral("out/slips/boleto-341-1.pdf"));
    slip.png = dir.filePath(QStringLiteral("out/slips/boleto-341-1.png"));
    run.slips.slips << slip;

    // the folder as a path relative to the working folder, as the command line gives it
    const QString previous = QDir::currentPath();
    // "out" resolves against the process's working folder, so this must come before the index is
    // written. The previous folder is restored right after, because the setting is shared by the
    // whole process.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const QString path = writeDemoIndex(QStringLiteral("out"), run);
    QDir::setCurrent(previous);
    const QString html = read(dir.filePath(QStringLiteral("out/index.html")));
    // absoluteFilePath leaves an absolute path as it is, so the returned path may be relative or
    // absolute.
    EXPECT_EQ(QDir(dir.path()).absoluteFilePath(path), dir.filePath(QStringLiteral("out/index.html")));

    EXPECT_TRUE(html.contains(QStringLiteral("NAME=&lt;b&gt;&quot;x&quot;&amp;%1")));
    EXPECT_TRUE(html.contains(QStringLiteral("screen IdPropriedadeRural=&lt;7&gt;")));
    EXPECT_TRUE(html.contains(QStringLiteral("needs &lt;the&gt; screen &amp; more")));
    EXPECT_TRUE(html.contains(QStringLiteral("goes to &lt;the&gt; taquemo form")));
    EXPECT_TRUE(html.contains(QStringLiteral("JOAO &amp; FILHOS &lt;LTDA&gt;")));
    EXPECT_FALSE(html.contains(QStringLiteral("<b>")));
    EXPECT_FALSE(html.contains(QStringLiteral("<the>")));
    // links to what exists, relative to the folder of the index; the report's missing files are left out
    EXPECT_TRUE(html.contains(QStringLiteral("<img src=\"ex_a-1.png\"")));
    EXPECT_TRUE(html.contains(QStringLiteral("<a href=\"ex_a-1.txt\">")));
    EXPECT_FALSE(html.contains(QStringLiteral("ex_a-1.pdf")));
    EXPECT_TRUE(html.contains(QStringLiteral("href=\"slips/boleto-341-1.pdf\"")));
    // The answers file, the report and the slip were all given with absolute paths, so this fails
    // if any of them is written out in full.
    EXPECT_FALSE(html.contains(dir.path()));
    // the line that printed nothing has its own row
    EXPECT_TRUE(html.contains(QStringLiteral("<tr class=\"noreport\" data-line=\"5\" data-export=\"ex_a\">")));
    EXPECT_TRUE(html.contains(QStringLiteral("<tr class=\"report\" id=\"ex_a-1\" data-line=\"4\" data-export=\"ex_a\">")));
}

TEST(DemoIndex, TheScreensSectionCaptionsEachPictureAndNamesTheClassesWithout)
{
    QTemporaryDir dir;
    const QDir out(dir.path());
    ASSERT_TRUE(out.mkpath(QStringLiteral("screens")));
    // ASSERT_TRUE returns from the lambda only: after a failed open the test itself continues.
    auto write = [&](const char* name, const QByteArray& bytes) {
        QFile f(out.filePath(QStringLiteral("screens/") + QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    write("cliente.png", "");
    write("cliente_dependente.png", "");
    write("certificado.png", "");
    write("screens.tsv",
          "cliente\tTF_Entidade2_Cliente\tEntidade Cliente\n"
          "cliente_dependente\tTF_Entidade2_Cliente_Dependente\tPrimeira\n"
          "cliente_dependente\tTF_Entidade2_Cliente_Dependente\tDetalhe <Dependentes> & mais\n"
          "sumida\tTF_Sumida\tSem arquivo\n");
    write("classes.txt", "TF_Entidade2_Cliente\nTF_Entidade2_Cliente_Dependente\nTF_Sumida\nTF_Nova\n");

    DemoRun run;
    run.screens = readDemoScreens(out.filePath(QStringLiteral("screens")));
    EXPECT_TRUE(run.screens.taken);
    // Three distinct names in the list, cliente, cliente_dependente and sumida, plus
    // certificado.png found in the folder, make four.
    ASSERT_EQ(run.screens.screens.size(), 4) << "a picture taken again keeps its place";
    EXPECT_EQ(run.screens.screens[3].title, QStringLiteral("certificado")) << "a picture the list does not name";
    EXPECT_EQ(run.screens.screens[1].title, QStringLiteral("Detalhe <Dependentes> & mais"));
    // a class whose line names no picture file has none
    EXPECT_EQ(run.screens.missing, (QStringList{QStringLiteral("TF_Sumida"), QStringLiteral("TF_Nova")}));

    const QString html = read(writeDemoIndex(dir.path(), run));
    EXPECT_TRUE(html.contains(QStringLiteral("<h2>Screens</h2>")));
    EXPECT_TRUE(html.contains(
        QStringLiteral("<figure class=\"screen\" id=\"cliente_dependente\"><a href=\"screens/cliente_dependente.png\">")));
    EXPECT_TRUE(html.contains(QStringLiteral(
        "<figcaption><code>TF_Entidade2_Cliente_Dependente</code> Detalhe &lt;Dependentes&gt; &amp; mais</figcaption>")));
    EXPECT_FALSE(html.contains(QStringLiteral("Primeira")));
    EXPECT_TRUE(html.contains(QStringLiteral("<figcaption>certificado</figcaption>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<li class=\"missing\"><code>TF_Nova</code></li>")));

    // Without the pictures' list the section says so; a list without the classes is refused.
    QTemporaryDir empty;
    EXPECT_FALSE(readDemoScreens(empty.path()).taken);
    // A run whose screens were never read must count as not taken.
    DemoRun none;
    EXPECT_TRUE(read(writeDemoIndex(empty.path(), none)).contains(QStringLiteral("tools/screenshots.sh takes them")));
    // Done last, since it spoils the folder the checks above read; screens.tsv stays, so only the
    // class list is absent.
    QFile::remove(out.filePath(QStringLiteral("screens/classes.txt")));
    EXPECT_THROW(readDemoScreens(out.filePath(QStringLiteral("screens"))), Exception);
}

}  // namespace
