// The picture controls: decoding by content, the data-aware image (current row or a pinned row,
// a file loaded marks the field changed, refused files store nothing), the copy and save menu, and
// the control grid's pages, panels, click and double click.

#include "memdataset.h"
#include "platform/ui/dbctrlgrid.h"
#include "platform/ui/dbimage.h"
#include "platform/ui/scripted_dialogs.h"
#include "scripted_gtest.h"
#include "support/imagens.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

using namespace tavro::ui;

namespace {

// JPEG does not keep exact pixels, so decoded pictures are checked for likeness and not for
// equality.
QVariant Cor(const QColor& c)
{
    return imagens::Jpeg(imagens::Lisa(c));
}

// Records 1, 4 and 5 hold JPEG pictures, record 2 a bitmap and record 3 a null, so one dataset
// covers both formats and the empty case.
struct Imagens : ::testing::Test {
    MemDataSet data{{{QStringLiteral("ID"), ftFloat}, {QStringLiteral("FOTO"), ftBlob}},
                    {{1, Cor(Qt::red)},
                     {2, imagens::Bmp(imagens::Lisa(Qt::green))},
                     {3, QVariant()},
                     {4, Cor(Qt::blue)},
                     {5, Cor(Qt::yellow)}}};
    TDataSource source;
    ScriptedDialogs dialogs;
    // Built from dialogs, so it has to stay declared after it; it is then also destroyed first.
    ScopedDialogs scoped{dialogs};
    QTemporaryDir pasta;
    void SetUp() override
    {
        data.Open();
        source.SetDataSet(&data);
    }
};

}  // namespace

TEST(DecodePicture, BitmapsAndJpegsAreKnownByTheirBytesOnly)
{
    const QImage lisa = imagens::Lisa(Qt::cyan);
    struct Caso {
        const char* nome;
        QByteArray bytes;
        bool imagem;
    };
    // The PNG is a valid image but not one of the accepted formats, and the text starts with the
    // letters BM to show that a bitmap's first two bytes are not enough. A refused input gives a
    // null image.
    const Caso casos[] = {
        {"bitmap", imagens::Bmp(lisa), true},
        {"jpeg", imagens::Jpeg(lisa), true},
        {"png", imagens::Codifica(lisa, "PNG"), false},
        {"text", QByteArray("BM but not a bitmap"), false},
        {"empty", QByteArray(), false},
    };
    for (const Caso& k : casos)
        EXPECT_EQ(!DecodePicture(k.bytes).isNull(), k.imagem) << k.nome;
    EXPECT_TRUE(imagens::Parecida(DecodePicture(imagens::Bmp(lisa)), lisa));
}

TEST_F(Imagens, TheImageFollowsTheCurrentRowOrItsPinnedRow)
{
    TDBImage atual, fixa;
    for (TDBImage* i : {&atual, &fixa}) {
        i->SetDataSource(&source);
        i->SetDataField(QStringLiteral("FOTO"));
    }
    // Pins this control to record 2, counted from 1, while the dataset stays on record 1.
    fixa.SetRecord(2);
    EXPECT_TRUE(imagens::Parecida(atual.Picture(), imagens::Lisa(Qt::red)));
    EXPECT_TRUE(imagens::Parecida(fixa.Picture(), imagens::Lisa(Qt::green)));
    data.Next();
    // Two steps lead to record 3, whose picture is null; the pinned control must not follow.
    data.Next();
    EXPECT_TRUE(atual.Empty()) << "a row without a picture shows none";
    EXPECT_TRUE(imagens::Parecida(fixa.Picture(), imagens::Lisa(Qt::green)));
    // A negative record removes the pin, so the control turns to the current record 3 and becomes
    // empty.
    fixa.SetRecord(-1);
    EXPECT_TRUE(fixa.Empty());
    data.Close();
    EXPECT_TRUE(atual.Empty());
}

TEST_F(Imagens, ALoadedFileIsStoredAsItIsAndMarksTheField)
{
    TDBImage imagem;
    imagem.SetDataSource(&source);
    imagem.SetDataField(QStringLiteral("FOTO"));
    const QByteArray bmp = imagens::Bmp(imagens::Lisa(Qt::magenta));
    // Loading puts the dataset into edit by itself. The bytes are compared exactly below, since
    // the file must be stored without being encoded again.
    imagem.LoadFromFile(imagens::Grava(pasta, QStringLiteral("assinatura.BMP"), bmp));
    EXPECT_EQ(data.State(), dsEdit);
    // The cast relies on FOTO being declared as ftBlob in the fixture.
    auto* campo = static_cast<TBlobField*>(data.FieldByName(QStringLiteral("FOTO")));
    EXPECT_EQ(campo->AsBytes(), bmp);
    EXPECT_TRUE(campo->Modified());
    EXPECT_TRUE(imagens::Parecida(imagem.Picture(), imagens::Lisa(Qt::magenta)));
    // Back to browse, so the later check of dsBrowse can show that no refused load opened an edit.
    data.Cancel();

    // Refused, storing nothing: not a picture, a missing file, a read-only control.
    const QString texto = imagens::Grava(pasta, QStringLiteral("nota.bmp"), QByteArray("texto"));
    EXPECT_THROW(imagem.LoadFromFile(texto), std::exception);
    EXPECT_THROW(imagem.LoadFromFile(pasta.filePath(QStringLiteral("sumiu.bmp"))), std::exception);
    imagem.SetReadOnly(true);
    // This file is a valid bitmap, so only the read-only setting can be the reason for the
    // refusal.
    EXPECT_THROW(imagem.LoadFromFile(imagens::Grava(pasta, QStringLiteral("b.bmp"), bmp)), std::exception);
    EXPECT_EQ(data.State(), dsBrowse);
    EXPECT_EQ(data.FieldByName(QStringLiteral("FOTO"))->Value().toByteArray(), Cor(Qt::red).toByteArray());
}

TEST_F(Imagens, ThePictureIsCentredAndStretched)
{
    TImage imagem;
    imagem.resize(200, 100);
    imagem.SetPicture(imagens::Lisa(Qt::red, 40, 40));
    EXPECT_EQ(imagem.PictureRect(), QRect(0, 0, 200, 100)) << "stretched to the frame";
    imagem.SetProportional(true);
    // The frame allows a factor of 200/40 = 5 across and 100/40 = 2.5 down. The smaller one wins,
    // giving 100 by 100, with (200 - 100) / 2 = 50 left on each side.
    EXPECT_EQ(imagem.PictureRect(), QRect(50, 0, 100, 100)) << "proportions kept, centred";
    imagem.SetStretch(false);
    // Without stretching, the 40 by 40 picture starts at (200 - 40) / 2 = 80 and (100 - 40) / 2 =
    // 30.
    EXPECT_EQ(imagem.PictureRect(), QRect(80, 30, 40, 40)) << "own size, centred";
}

TEST_F(Imagens, TheEditorMenuCopiesAndSaves)
{
    TImage imagem;
    EXPECT_EQ(imagem.EditorMenu(), nullptr);
    imagem.SetEditorMenu(true);
    ASSERT_NE(imagem.EditorMenu(), nullptr);
    QStringList itens;
    for (QAction* a : imagem.EditorMenu()->actions())
        itens << a->text();
    EXPECT_EQ(itens, (QStringList{QStringLiteral("Copiar"), QStringLiteral("Salvar...")}));
    imagem.SetPicture(imagens::Lisa(Qt::blue));
    // Actions are found by object name, which differs from the visible text for "Salvar...", so
    // changing a caption does not break the search but changing a name does.
    imagem.EditorMenu()->findChild<QAction*>(QStringLiteral("Copiar"))->trigger();
    EXPECT_TRUE(imagens::Parecida(QApplication::clipboard()->image(), imagens::Lisa(Qt::blue)));
    const QString destino = pasta.filePath(QStringLiteral("copia.jpg"));
    // The reply has to be queued before the action is triggered, because trigger() runs the action
    // at once.
    dialogs.expectFile(QStringLiteral("Salvar Imagem"), destino);
    imagem.EditorMenu()->findChild<QAction*>(QStringLiteral("Salvar"))->trigger();
    QFile f(destino);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray gravado = f.readAll();
    // The bytes FF D8 FF open a JPEG file, so the picture was really encoded as the .jpg name
    // asks.
    EXPECT_TRUE(gravado.startsWith("\xFF\xD8\xFF"));
    EXPECT_TRUE(imagens::Parecida(DecodePicture(gravado), imagens::Lisa(Qt::blue)));
    // A cancelled dialog writes nothing.
    dialogs.expectFile(QStringLiteral("Salvar Imagem"), std::nullopt);
    imagem.EditorMenu()->findChild<QAction*>(QStringLiteral("Salvar"))->trigger();
    // Both queued replies were used, so the cancelled save did ask for a file name.
    EXPECT_EQ(dialogs.pending(), 0);
}

TEST_F(Imagens, TheControlGridShowsAPageOfRecordsAndFollowsTheCurrentOne)
{
    TDBCtrlGrid grade(nullptr, 2, 2);
    grade.resize(400, 300);
    grade.SetDataSource(&source);
    grade.SetDataField(QStringLiteral("FOTO"));
    grade.show();
    // Two by two gives four panels, and five records at four per page need two pages.
    EXPECT_EQ(grade.PanelCount(), 4);
    EXPECT_EQ(grade.PageCount(), 2);
    struct Painel {
        // 0 stands for a panel without a record, which differs from a record without a picture,
        // such as record 3.
        int registro;
        QColor cor;  // invalid: no picture
    };
    // Compares the panels from index 0 on, in the order of the list.
    auto confere = [&](std::initializer_list<Painel> esperado) {
        int i = 0;
        for (const Painel& p : esperado) {
            EXPECT_EQ(grade.PanelRecord(i), p.registro) << i;
            if (p.cor.isValid())
                EXPECT_TRUE(imagens::Parecida(grade.Panel(i)->Picture(), imagens::Lisa(p.cor))) << i;
            else
                EXPECT_TRUE(grade.Panel(i)->Empty()) << i;
            ++i;
        }
    };
    confere({{1, Qt::red}, {2, Qt::green}, {3, {}}, {4, Qt::blue}});
    EXPECT_EQ(grade.PanelIndex(), 0);
    // A click makes the panel's record current; the page stays.
    QTest::mouseClick(grade.Panel(3), Qt::LeftButton);
    EXPECT_EQ(data.RecNo(), 4);
    EXPECT_EQ(grade.PanelIndex(), 3);
    // The next record is on the next page.
    QTest::keyClick(&grade, Qt::Key_Right);
    EXPECT_EQ(data.RecNo(), 5);
    // Record 5 is alone on the second page, so the other three panels must drop the records of the
    // first page.
    confere({{5, Qt::yellow}, {0, {}}, {0, {}}, {0, {}}});
    QTest::keyClick(&grade, Qt::Key_PageUp);
    EXPECT_EQ(data.RecNo(), 1);
    // Pages count from 0. Choosing one also moves the dataset, here from record 1 to record 5, as
    // the check after the next click shows.
    grade.SetPage(1);
    EXPECT_EQ(grade.Page(), 1);
    // A click on an empty panel changes nothing; a double click on a record runs OnDblClick on it.
    QTest::mouseClick(grade.Panel(2), Qt::LeftButton);
    EXPECT_EQ(data.RecNo(), 5);
    int duplos = 0;
    grade.OnDblClick = [&](QObject*) {
        ++duplos;
        // Checked inside the handler: the record of the double-clicked panel must already be
        // current when it runs.
        EXPECT_EQ(data.RecNo(), 2);
    };
    // Brings records 1 to 4 back into the panels, so panel 1 holds record 2.
    grade.SetPage(0);
    QTest::mouseDClick(grade.Panel(1), Qt::LeftButton);
    EXPECT_EQ(duplos, 1);
    // Moving the dataset moves the page; closing it empties every panel.
    data.Last();
    EXPECT_EQ(grade.Page(), 1);
    data.Close();
    confere({{0, {}}, {0, {}}, {0, {}}, {0, {}}});
    // With the dataset closed no panel is current, which is reported as -1.
    EXPECT_EQ(grade.PanelIndex(), -1);
}
