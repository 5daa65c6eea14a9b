// Listings of a grid rendered with Qt: columns, orientation, frame, and the text of the PDF.

#include "fixture.h"
#include "pdf_text.h"

#include "framework/db_grid.h"
#include "framework/u_listagem.h"
#include "platform/ui/forms.h"

#include <QTemporaryDir>

using namespace fwtest;

namespace {
class ListingTest : public FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        query.SetDatabaseName(QStringLiteral("Data_Base"));
        query.SQL().SetText(QStringLiteral("SELECT codigo, nome, uf FROM tavro.cidade ORDER BY codigo"));
        source.SetDataSet(&query);
        grid.SetDataSource(&source);
        query.Open();
    }
    TQuery query;
    TDataSource source;
    tavro::framework::TDBGrid grid;
};
}  // namespace

TEST_F(ListingTest, RendersTheGridToPdfWithTitleRowsAndFooter)
{
    TF_Listagem listagem;
    listagem.CriaRelatorio(&grid);
    listagem.QRLabel1 = QStringLiteral("Listagem Cidades");
    listagem.Emissao = QDateTime(QDate(2026, 12, 16), QTime(10, 30));
    EXPECT_FALSE(listagem.Landscape);
    ASSERT_EQ(listagem.DetailBand1.size(), 3);
    EXPECT_EQ(listagem.DetailBand1[1].Left, listagem.DetailBand1[0].Left + listagem.DetailBand1[0].Width + 10);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("listagem.pdf"));
    listagem.ExportaPdf(file);
    const QString text = PdfText(file);
    for (const char* expected : {"Listagem Cidades", "CODIGO", "NOME", "Blumenau", "Santa Bárbara d'Oeste", "Pato Branco",
                                 "TAVRO - Sistemas Corporativos", "Emissão:", "16/12/2026 10:30:00", "Página:"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << " not in:\n" << text.toStdString();
    // The cursor of the screen's query is where it was.
    EXPECT_EQ(query.RecNo(), 1);
}

TEST_F(ListingTest, WideGridsTurnToLandscapeOnceAndLeaveOutWhatStillDoesNotFit)
{
    TF_Listagem listagem;
    const int portraitFooter = listagem.QRLabel5Left;
    grid.Columns(0)->Width = 400;
    grid.Columns(1)->Width = 400;
    grid.Columns(2)->Width = 400;
    listagem.CriaRelatorio(&grid);
    EXPECT_TRUE(listagem.Landscape);
    EXPECT_EQ(listagem.QRLabel5Left, portraitFooter + 328);
    EXPECT_EQ(listagem.DetailBand1.size(), 2);
}

TEST_F(ListingTest, Generation5TakesHiddenColumnsAndAlignsNumbersRight)
{
    grid.Columns(2)->Visible = false;
    TF_Listagem listagem;
    listagem.CriaRelatorio(&grid);
    EXPECT_EQ(listagem.DetailBand1.size(), 2);
    TF_Listagem5 listagem5;
    listagem5.CriaRelatorio(&grid);
    ASSERT_EQ(listagem5.DetailBand1.size(), 3);
    EXPECT_EQ(listagem5.DetailBand1[0].Alignment, Qt::AlignRight);
    EXPECT_EQ(listagem5.DetailBand1[1].Alignment, Qt::AlignLeft);
}

TEST_F(ListingTest, AGridWithoutDataSetGivesTheFrameOnly)
{
    tavro::framework::TDBGrid empty;
    TF_Listagem5 listagem;
    listagem.CriaRelatorio(&empty);
    EXPECT_TRUE(listagem.DetailBand1.isEmpty());
    const QList<QImage> pages = listagem.Pages();
    EXPECT_EQ(pages.size(), 1);
    EXPECT_EQ(listagem.QRImage1Tag, 1);  // the logo was looked up once
}

TEST_F(ListingTest, ManyRowsMakeSeveralPages)
{
    exec(QStringLiteral(
        "INSERT INTO tavro.cidade (codigo, nome, uf) SELECT g, 'Cidade ' || g, 'RS' FROM generate_series(100, 299) g"));
    query.Close();
    query.Open();
    TF_Listagem listagem;
    listagem.CriaRelatorio(&grid);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("longa.pdf"));
    listagem.ExportaPdf(file);
    const QString text = PdfText(file);
    EXPECT_TRUE(text.contains(QStringLiteral("Cidade 299")));
    EXPECT_GE(listagem.Pages().size(), 3);
}

TEST_F(ListingTest, ThePreviewIsCaptionedWithTheReportTitle)
{
    TF_Listagem listagem;
    listagem.CriaRelatorio(&grid);
    listagem.QRLabel1 = QStringLiteral("Listagem Cidades");
    TF_Listagem5 listagem5;
    listagem5.CriaRelatorio(&grid);
    listagem5.QRLabel1 = QStringLiteral("Listagem Cidades");
    const std::pair<TRelatorioBase*, QString> cases[] = {{&listagem, QStringLiteral("Listagem Cidades")},
                                                         {&listagem5, QStringLiteral("Visualização")}};
    for (const auto& [report, caption] : cases) {
        QString shown;
        dialogs.expectForm(QStringLiteral("F_Preview"), [&](tavro::ui::TForm& f) {
            shown = f.Caption();
            f.Close();
        });
        report->Preview();
        EXPECT_EQ(shown, caption);
    }
    EXPECT_TRUE(dialogs.verify());
}
