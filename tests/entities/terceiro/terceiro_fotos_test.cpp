// The third party's pictures: a bitmap stored as JPEG, an unreadable file refused with no row, names
// in capitals listed, the two-by-two grid paged, the empty list's double click, a picture opened
// as a private .jpg; the portrait shown by its content and stored on a saved row only.

#include "../partes.h"
#include "terceiro_acesso.h"
#include "terceiro_fixture.h"

#include "../abridor_teste.h"
#include "entities/papeis/arquivos_pessoal.h"
#include "frame/u_tavro.h"
#include "platform/db/errors.h"
#include "platform/ui/dbctrlgrid.h"
#include "platform/ui/dbimage.h"
#include "platform/ui/dialogs.h"
#include "support/encerra_durante.h"
#include "support/imagens.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QToolButton>

using namespace terceirotest;

namespace {

// Exercises the path of a picture from a chosen file to the database and back to the screen, for
// the "Fotos" grid and the portrait. Most cases call comLinha for a committed staff row, open
// entity 700 and run the screen's handlers through Acesso inside roda, with file choices and
// messages queued first. Sample images are plain colours written to a temporary folder, so a
// picture that comes back can be recognised by its colour. Files the screen opens are recorded in
// abertos instead of being checked by eye.
class TerceiroFotosTest : public TerceiroTest {
protected:
    // Set in the constructor because the test framework calls SetUp after it, so the whole set-up
    // already runs with this value.
    TerceiroFotosTest() { balconista = true; }
    // Gives entity 700 a staff row (code 700, company 1, registration 11) and its role link. With
    // the link alone the screen opens on an empty dataset, which is what the portrait case without
    // a role row relies on.
    void comLinha()
    {
        pessoal(700, 700, 1, 11);
        link(700, Papel::Terceiro);
        database->Commit();
    }
    QString arquivo(const QString& nome, const QByteArray& bytes) { return imagens::Grava(pasta, nome, bytes); }
    // Adds a picture through the "Fotos" button.
    void adiciona(Tela& t, const QString& caminho)
    {
        // The file dialog opens inside the handler, so its answer is queued before the handler
        // runs.
        dialogs.expectFile(QStringLiteral("Abrir"), caminho);
        EXPECT_TRUE(roda([&] { Acesso<Tela>::B_AdicionaArquivoClick(t, parte<QToolButton>(t, "B_AdicionaArquivo")); }));
    }
    QTemporaryDir pasta;
    AbridorDeTeste abridor;
    // An alias into abridor, which therefore has to be declared before it: members are initialised
    // in order of declaration.
    QStringList& abertos = abridor.abertos;
};

}  // namespace

TEST_F(TerceiroFotosTest, PicturesAreStoredAsJpegAndAnUnreadableFileLeavesNoRow)
{
    comLinha();
    const QImage vermelha = imagens::Lisa(Qt::red);
    abre(700);
    ASSERT_TRUE(abreTerceiro([&](Tela& t) {
        parte<tavro::ui::TPageControl>(t, "PageControl3")->SetActivePage(parte<tavro::ui::TTabSheet>(t, "TabSheet10"));
        adiciona(t, arquivo(QStringLiteral("placa.BMP"), imagens::Bmp(vermelha)));
        ASSERT_EQ(parte<TQuery>(t, "Q_Arquivo")->RecordCount(), 1);
        // No condition is needed in this query, since the table holds just the one picture added
        // above.
        const QByteArray guardado = value(QStringLiteral("SELECT arquivo FROM tavro_rh.funcionario_arquivo")).toByteArray();
        // FF D8 FF are the opening bytes of a JPEG stream. The source was a bitmap, so they prove
        // that the content was converted and not just the name.
        EXPECT_TRUE(guardado.startsWith("\xFF\xD8\xFF")) << "converted to JPEG";
        EXPECT_EQ(value(QStringLiteral("SELECT id_funcionario FROM tavro_rh.funcionario_arquivo")).toInt(), 700);
        // Compared by likeness, because JPEG is lossy and the red that comes back need not match
        // pixel for pixel.
        EXPECT_TRUE(imagens::Parecida(parte<tavro::ui::TDBCtrlGrid>(t, "ctrlFotos")->Panel(0)->Picture(), vermelha));

        // Not a picture, or no file at all: the message, and the list without a new row.
        for (const QString& ruim :
             {arquivo(QStringLiteral("falsa.jpg"), QByteArray("nao sou jpeg")), pasta.filePath(QStringLiteral("sumiu.bmp"))}) {
            dialogs.expectFile(QStringLiteral("Abrir"), ruim);
            dialogs.expect(QStringLiteral("Erro ao Carregar Arquivo!"), Button::OK);
            EXPECT_TRUE(roda([&] { Acesso<Tela>::B_AdicionaArquivoClick(t, parte<QToolButton>(t, "B_AdicionaArquivo")); }))
                << ruim.toStdString();
            EXPECT_EQ(dialogs.last().kind, MsgKind::Error);
            // The count stays at 1: a row begun for the bad file and not dropped would show up
            // here as 2.
            EXPECT_EQ(parte<TQuery>(t, "Q_Arquivo")->RecordCount(), 1);
        }
        dialogs.expectFile(QStringLiteral("Abrir"), QString());
        dialogs.expect(QStringLiteral(" Arquivo inválido! "), Button::OK);
        EXPECT_TRUE(roda([&] { Acesso<Tela>::B_AdicionaArquivoClick(t, parte<QToolButton>(t, "B_AdicionaArquivo")); }));
        // Past the files' limit (a sparse file: nothing is read).
        QFile enorme(pasta.filePath(QStringLiteral("enorme.jpg")));
        ASSERT_TRUE(enorme.open(QIODevice::WriteOnly));
        // One megabyte past the limit: 250 x 1048576 + 1048576 = 263192576 bytes, which divided by
        // 1048576 gives the 251,00 MB in the message.
        ASSERT_TRUE(enorme.resize(tavro::entities::kLimiteArquivo + 1048576));
        enorme.close();
        dialogs.expectFile(QStringLiteral("Abrir"), enorme.fileName());
        dialogs.expect(QStringLiteral("O arquivo enorme.jpg tem 251,00 MB e passa do limite de 250,00 MB por arquivo."),
                       Button::OK);
        EXPECT_TRUE(roda([&] { Acesso<Tela>::B_AdicionaArquivoClick(t, parte<QToolButton>(t, "B_AdicionaArquivo")); }));
        EXPECT_EQ(dialogs.last().kind, MsgKind::Error);
        // The list holds no picture: each panel reads its own by key.
        parte<TQuery>(t, "Q_Arquivo")->Close();
        // Closing the list and running the tab's show handler reads it from the database again, so
        // the checks below don't rest on what the adds left in memory.
        Acesso<Tela>::TabSheet10Show(t);
        ASSERT_EQ(parte<TQuery>(t, "Q_Arquivo")->RecordCount(), 1);
        EXPECT_TRUE(parte<TQuery>(t, "Q_Arquivo")->FieldByName(QStringLiteral("ARQUIVO"))->IsNull());
        EXPECT_TRUE(imagens::Parecida(parte<tavro::ui::TDBCtrlGrid>(t, "ctrlFotos")->Panel(0)->Picture(), vermelha));
    }));
    // One picture was accepted and four choices were refused, and the table agrees with the list
    // on the screen.
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tavro_rh.funcionario_arquivo")).toInt(), 1);
}

TEST_F(TerceiroFotosTest, APictureWhoseWriteLosesTheSessionSaysTheLossAndLeavesNoRow)
{
    comLinha();
    // The picture's insert waits in the server until another connection ends the session.
    comoDono(tavro::test::FuncaoEspera());
    // PostgreSQL needs the function to exist before a trigger can name it, hence this order. The
    // commit below makes both visible to other sessions.
    comoDono(tavro::test::GatilhoEspera(QStringLiteral("INSERT"), QStringLiteral("tavro_rh.funcionario_arquivo")));
    database->Commit();
    abre(700);
    const QString foto = arquivo(QStringLiteral("placa.BMP"), imagens::Bmp(imagens::Lisa(Qt::red)));
    ASSERT_TRUE(abreTerceiro([&](Tela& t) {
        parte<tavro::ui::TPageControl>(t, "PageControl3")->SetActivePage(parte<tavro::ui::TTabSheet>(t, "TabSheet10"));
        // Taken before the loss, because the connection opened afterwards has a different backend.
        const int pid = backendPid();
        // Started before the click, which blocks in the waiting insert. The watcher uses a
        // connection of its own and ends the session once that backend sleeps under this label.
        auto encerra =
            tavro::test::EncerraQuandoDormir(db->connInfo(), pid, QStringLiteral("INSERT tavro_rh.funcionario_arquivo"));
        // Marks how many boxes had been seen, so that the count below covers just those raised
        // from the click on.
        const qsizetype desde = dialogs.seen().size();
        dialogs.expectFile(QStringLiteral("Abrir"), foto);
        dialogs.expect(ConnectionLostText(), Button::OK);
        parte<QToolButton>(t, "B_AdicionaArquivo")->click();
        // The watcher thread must have finished before the results are judged and the connection
        // is opened again.
        encerra.join();
        EXPECT_TRUE(dialogs.verify());
        // Exactly one box: the loss is reported by the failed write and not a second time by
        // whatever the screen does next.
        EXPECT_EQ(caixasDesde(desde), 1);
        EXPECT_NE(parte<TQuery>(t, "Q_Arquivo")->State(), dsInsert) << "the new row is dropped";
        // The host opens its connection again: the screen's transaction went with the loss
        // already said, and is not told again.
        reconecta();
        // With no edit left pending, the screen can close without a question that nobody has
        // queued.
        cancelaEdicoes(t);
    }));
    // Checked again after the close, which must not have raised the loss message once more.
    EXPECT_TRUE(dialogs.verify());
    EXPECT_EQ(committed(QStringLiteral("SELECT count(*) FROM tavro_rh.funcionario_arquivo")).toInt(), 0);
}

TEST_F(TerceiroFotosTest, FourPicturesFillThePageAndTheFifthIsOnTheNext)
{
    comLinha();
    // Paired with nomes by position: a.jpg is red, B.JPG green, and so on to e.jpg in magenta.
    const QColor cores[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::magenta};
    abre(700);
    ASSERT_TRUE(abreTerceiro([&](Tela& t) {
        parte<tavro::ui::TPageControl>(t, "PageControl3")->SetActivePage(parte<tavro::ui::TTabSheet>(t, "TabSheet10"));
        // In capitals too: a name the list would not show could never be removed.
        const char* nomes[] = {"a.jpg", "B.JPG", "c.jpeg", "D.Bmp", "e.jpg"};
        for (int i = 0; i < 5; ++i) {
            const QImage lisa = imagens::Lisa(cores[i]);
            const QString nome = QString::fromLatin1(nomes[i]);
            // The comparison is case-sensitive, so D.Bmp alone is written as a bitmap and the
            // other four as JPEG.
            adiciona(t, arquivo(nome, nome.endsWith(QLatin1String(".Bmp")) ? imagens::Bmp(lisa) : imagens::Jpeg(lisa)));
        }
        ASSERT_EQ(parte<TQuery>(t, "Q_Arquivo")->RecordCount(), 5);
        // The grid's page follows the current record, and the adds may have left that on the last
        // one. Going to the first brings page 0 into view.
        parte<TQuery>(t, "Q_Arquivo")->First();
        // Two rows of two panels hold four pictures, so five need two pages.
        EXPECT_EQ(parte<tavro::ui::TDBCtrlGrid>(t, "ctrlFotos")->PageCount(), 2);
        EXPECT_EQ(parte<tavro::ui::TDBCtrlGrid>(t, "ctrlFotos")->Page(), 0);
        for (int i = 0; i < 4; ++i) {
            // Panels count from 0 and records from 1: panel 3 holds record 4.
            EXPECT_EQ(parte<tavro::ui::TDBCtrlGrid>(t, "ctrlFotos")->PanelRecord(i), i + 1);
            const int rec = parte<tavro::ui::TDBCtrlGrid>(t, "ctrlFotos")->PanelRecord(i);
            // The list's order is not assumed to be the order of adding. The record's own name is
            // read and looked up in nomes, and its position there gives the colour to expect:
            // D.Bmp is position 3, yellow.
            parte<TQuery>(t, "Q_Arquivo")->SetRecNo(rec);
            const QString nome = parte<TQuery>(t, "Q_Arquivo")->FieldByName(QStringLiteral("DESCRICAO"))->AsString();
            const int cor = int(std::find(std::begin(nomes), std::end(nomes), nome.toStdString()) - std::begin(nomes));
            // Back to the first record, so that the panel is read with page 0 showing.
            parte<TQuery>(t, "Q_Arquivo")->First();
            EXPECT_TRUE(
                imagens::Parecida(parte<tavro::ui::TDBCtrlGrid>(t, "ctrlFotos")->Panel(i)->Picture(), imagens::Lisa(cores[cor])))
                << i;
        }
        parte<tavro::ui::TDBCtrlGrid>(t, "ctrlFotos")->SetPage(1);
        // Turning the page also moves the dataset: page 1 begins at record 1 x 4 + 1 = 5.
        EXPECT_EQ(parte<TQuery>(t, "Q_Arquivo")->RecNo(), 5);
        EXPECT_EQ(parte<tavro::ui::TDBCtrlGrid>(t, "ctrlFotos")->PanelRecord(0), 5);
        // Record number 0 marks a panel with nothing to show, and such a panel must not keep the
        // picture it had on page 0.
        EXPECT_EQ(parte<tavro::ui::TDBCtrlGrid>(t, "ctrlFotos")->PanelRecord(1), 0);
        EXPECT_TRUE(parte<tavro::ui::TDBCtrlGrid>(t, "ctrlFotos")->Panel(1)->Empty());
    }));
}

TEST_F(TerceiroFotosTest, ADoubleClickOpensThePictureAsAPrivateJpeg)
{
    comLinha();
    abre(700);
    ASSERT_TRUE(abreTerceiro([&](Tela& t) {
        parte<tavro::ui::TPageControl>(t, "PageControl3")->SetActivePage(parte<tavro::ui::TTabSheet>(t, "TabSheet10"));
        dialogs.expect(QStringLiteral("Não há foto a ser exbida, cadastre ao menos uma!"), Button::OK);
        // With the list still empty, the double click has to end in the message and open no file.
        EXPECT_TRUE(roda([&] { Acesso<Tela>::imgFotosDblClick(t, parte<tavro::ui::TDBCtrlGrid>(t, "ctrlFotos")); }));
        EXPECT_EQ(dialogs.last().kind, MsgKind::Error);
        EXPECT_TRUE(abertos.isEmpty());

        adiciona(t, arquivo(QStringLiteral("caminhao.bmp"), imagens::Bmp(imagens::Lisa(Qt::cyan))));
        // The stored name now carries parent folders and a drive. Of all that, just the last part
        // may reach the opened file, with its extension changed to suit the content: caminhao.bmp
        // becomes caminhao.jpg.
        exec(QStringLiteral("UPDATE tavro_rh.funcionario_arquivo SET descricao = '..\\\\..\\\\C:\\\\caminhao.bmp'"));
        parte<TQuery>(t, "Q_Arquivo")->Close();
        Acesso<Tela>::TabSheet10Show(t);
        EXPECT_TRUE(roda([&] { Acesso<Tela>::imgFotosDblClick(t, parte<tavro::ui::TDBCtrlGrid>(t, "ctrlFotos")); }));
        ASSERT_EQ(abertos.size(), 1);
        const QFileInfo info(abertos[0]);
        EXPECT_EQ(info.fileName(), QStringLiteral("caminhao.jpg"));
        // Canonical paths resolve links and "..", so the real location is compared. The added
        // slash keeps a sibling folder whose name merely starts the same from matching.
        EXPECT_TRUE(info.canonicalFilePath().startsWith(QDir(GetTempDir()).canonicalPath() + QLatin1Char('/')));
        QFile f(abertos[0]);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll().startsWith("\xFF\xD8\xFF"));
    }));
}

TEST_F(TerceiroFotosTest, ThePortraitIsShownByItsContent)
{
    comLinha();
    const QImage laranja = imagens::Lisa(QColor(255, 128, 0));
    abre(700);
    ASSERT_TRUE(abreTerceiro([&](Tela& t) {
        // One name has a second extension inside it and the other is in capitals; both hold the
        // same JPEG, so the picture shown must not depend on the name.
        for (const auto& [nome, bytes] : {std::pair{QStringLiteral("foto.bmp.jpg"), imagens::Jpeg(laranja)},
                                          std::pair{QStringLiteral("FOTO.JPG"), imagens::Jpeg(laranja)}}) {
            // Emptied on each round, or the picture left by the previous one would satisfy the
            // check.
            parte<tavro::ui::TImage>(t, "imgFoto")->Clear();
            dialogs.expectFile(QStringLiteral("Abrir"), arquivo(nome, bytes));
            EXPECT_TRUE(roda([&] { Acesso<Tela>::imgFotoDblClick(t, parte<tavro::ui::TImage>(t, "imgFoto")); }));
            EXPECT_EQ(value(QStringLiteral("SELECT nome_arquivo_foto FROM tavro_rh.funcionario WHERE codigo_funcionario = 700"))
                          .toString(),
                      nome);
            EXPECT_TRUE(imagens::Parecida(parte<tavro::ui::TImage>(t, "imgFoto")->Picture(), laranja)) << nome.toStdString();
        }
        // "Dados Pessoais" shows it again.
        parte<tavro::ui::TImage>(t, "imgFoto")->Clear();
        // Called directly, as the tab itself does not change here. The image was just cleared, so
        // what appears has been read back from the stored row.
        Acesso<Tela>::PageControl3Change(t, parte<tavro::ui::TPageControl>(t, "PageControl3"));
        EXPECT_TRUE(imagens::Parecida(parte<tavro::ui::TImage>(t, "imgFoto")->Picture(), laranja));
    }));
}

TEST_F(TerceiroFotosTest, WithoutARoleRowThePortraitFirstStoresTheRowOrStopsWithItsRefusal)
{
    // Just the role link, without comLinha, so that the screen opens with no staff row.
    link(700, Papel::Terceiro);
    database->Commit();
    const QImage cinza = imagens::Lisa(Qt::gray);
    abre(700);
    // A new row without a company is refused by the save: nothing is asked or stored.
    ASSERT_TRUE(abreTerceiro([&](Tela& t) {
        ASSERT_TRUE(t.qryFuncionario->IsEmpty());
        dialogs.expect(QStringLiteral("Preencha o campo código da empresa."), Button::OK);
        // roda gives false here because the refused save stops the handler. No file choice is
        // queued either: the save has to come before the file dialog.
        EXPECT_FALSE(roda([&] { Acesso<Tela>::imgFotoDblClick(t, parte<tavro::ui::TImage>(t, "imgFoto")); }));
        EXPECT_TRUE(parte<tavro::ui::TImage>(t, "imgFoto")->Empty());
    }));
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tavro_rh.funcionario")).toInt(), 0);
    // A new row the save takes: stored first, then the portrait on it.
    abre(700);
    ASSERT_TRUE(abreTerceiro([&](Tela& t) {
        // The screen's own handler is kept and called first, so its defaults still apply. The
        // company is then added, the one value whose absence caused the refusal above.
        const auto padrao = t.qryFuncionario->AfterInsert;
        t.qryFuncionario->AfterInsert = [&, padrao](TDataSet* d) {
            padrao(d);
            define(t, "CODIGO_EMPRESA", 1);
        };
        dialogs.expectFile(QStringLiteral("Abrir"), arquivo(QStringLiteral("novo.jpg"), imagens::Jpeg(cinza)));
        EXPECT_TRUE(roda([&] { Acesso<Tela>::imgFotoDblClick(t, parte<tavro::ui::TImage>(t, "imgFoto")); }));
        // Browse state shows that the new row was posted and nothing is left in edit.
        EXPECT_EQ(t.qryFuncionario->State(), dsBrowse);
        EXPECT_TRUE(imagens::Parecida(parte<tavro::ui::TImage>(t, "imgFoto")->Picture(), cinza));
    }));
    // Looked up by type and entity, since the screen chose the staff code and the test does not
    // know it.
    EXPECT_EQ(value(QStringLiteral("SELECT nome_arquivo_foto FROM tavro_rh.funcionario WHERE tipo = 'TR' AND id_entidade = 700"))
                  .toString(),
              QStringLiteral("novo.jpg"));
}

TEST_F(TerceiroFotosTest, AnInactiveEntitysPicturesAreOnlyShown)
{
    entidade(710, QStringLiteral("F"), QStringLiteral("11144477735"), QStringLiteral("INATIVO"), 0);
    // The staff code, 711, differs from the entity's id, 710, so the two cannot be confused.
    pessoal(711, 710, 1, 1);
    link(710, Papel::Terceiro);
    database->Commit();
    abre(710);
    ASSERT_TRUE(abreTerceiro([&](Tela& t) {
        // No dialog is expected: an unexpected one fails the test.
        EXPECT_TRUE(roda([&] { Acesso<Tela>::imgFotoDblClick(t, parte<tavro::ui::TImage>(t, "imgFoto")); }));
        EXPECT_TRUE(roda([&] { Acesso<Tela>::DBImage1DblClick(t, parte<tavro::ui::TDBImage>(t, "DBImage1")); }));
        EXPECT_FALSE(parte<QToolButton>(t, "B_AdicionaArquivo")->isEnabled());
        EXPECT_FALSE(parte<QToolButton>(t, "B_ExcluiArquivo")->isEnabled());
        // The double clicks must not have put the row in edit, even though they ended without a
        // message.
        EXPECT_EQ(t.qryFuncionario->State(), dsBrowse);
    }));
}
