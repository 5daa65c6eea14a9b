// The employee's portrait, signature and digital files: the name limit, the portrait shown by its
// content, the signature's exact extensions, files added (bytes, entity code, server time), listed
// with their sizes, deleted on Yes only and opened in a private folder when of a document or
// picture kind; the same entity's files on the third party screen.

#include "funcionario_acesso.h"
#include "../terceiro/terceiro_acesso.h"
#include "funcionario_fixture.h"

#include "../abridor_teste.h"
#include "entities/papeis/arquivos_pessoal.h"
#include "entities/terceiro/u_entidade2_terceiro.h"
#include "platform/ui/dbctrlgrid.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/dbimage.h"
#include "platform/ui/dialogs.h"
#include "frame/u_tavro.h"
#include "support/imagens.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QToolButton>

#include <functional>

using namespace funcionariotest;
using tavro::ui::MsgKind;
using tavro::ui::TColumn;

namespace {

// Starts each test with entity 700 holding employee 700 and the employee role linked to it,
// committed before a screen is opened. The helpers below write straight to the tables, so a test
// can compare what a screen shows with what is stored.
class FuncionarioArquivosTest : public FuncionarioTest {
protected:
    void SetUp() override
    {
        FuncionarioTest::SetUp();
        funcionario(700, 700, 1, 11);
        link(700, Papel::Funcionario);
        database->Commit();
    }
    // The returned path is what the tests hand to the expected file dialog as the user's choice.
    QString arquivo(const QString& nome, const QByteArray& bytes) { return imagens::Grava(pasta, nome, bytes); }
    // The column name is put into the SQL text because an identifier cannot be a bound value, so
    // pass only literal names. A NULL column comes back as an empty array, which is why the tests
    // ask isEmpty to see that nothing was stored.
    QByteArray guardado(const char* coluna)
    {
        return value(QStringLiteral("SELECT %1 FROM tavro_rh.funcionario WHERE codigo_funcionario = 700")
                         .arg(QLatin1String(coluna)))
            .toByteArray();
    }
    // Counts the whole table, whatever the entity, so a row stored under a wrong code would be
    // counted too.
    int arquivos() { return value(QStringLiteral("SELECT count(*) FROM tavro_rh.funcionario_arquivo")).toInt(); }
    // Stores a file without going through a screen. The values follow the table's column order:
    // key, entity code, name, bytes, creation time. The content is the letter x repeated, one byte
    // each in UTF-8, so tamanho is the exact size in bytes. The name goes inside quotes and must
    // hold no apostrophe.
    void arquivoNoBanco(int id, const QString& nome, int tamanho)
    {
        exec(
            QStringLiteral("INSERT INTO tavro_rh.funcionario_arquivo VALUES (%1, 700, '%2', convert_to(repeat('x', %3), 'UTF8'), "
                           "TIMESTAMP '2024-01-02 03:04:05')")
                .arg(id)
                .arg(nome)
                .arg(tamanho));
    }
    // The employee row dismissed and a third party row of the same entity: its screen on the
    // "Fotos" tab.
    bool comoTerceiro(const std::function<void(TF_Entidade2_Terceiro&)>& corpo)
    {
        exec(QStringLiteral("UPDATE tavro_rh.funcionario SET situacao = 'D' WHERE codigo_funcionario = 700"));
        exec(
            QStringLiteral("INSERT INTO tavro_rh.funcionario (codigo_funcionario, id_entidade, tipo, nome, situacao, "
                           "codigo_empresa, codigo_re, aprovacao_orcamento, liberacao_modo, aprovacao_modo) "
                           "VALUES (701, 700, 'TR', 'JOAO DA SILVA', 'A', 2, 12, 'N', 'N', 'N')"));
        // The role link and both rows must be committed before the entity is opened again, as the
        // third party screen is reached through that role.
        link(700, Papel::Terceiro);
        database->Commit();
        abre(700);
        return abrePapel<TF_Entidade2_Terceiro>(
            Papel::Terceiro, QStringLiteral("F_Entidade2_Terceiro"), [&](TF_Entidade2_Terceiro& t) {
                // Showing this tab is what loads the files, so corpo can read Q_Arquivo without
                // calling a handler itself.
                parte<tavro::ui::TPageControl>(t, "PageControl3")->SetActivePage(parte<tavro::ui::TTabSheet>(t, "TabSheet10"));
                corpo(t);
                // An edit or insert still pending after corpo is dropped here, so that the screen
                // closes with nothing to save.
                if (t.qryFuncionario->State() != dsBrowse)
                    t.qryFuncionario->Cancel();
            });
    }
    // The folder and the files written in it are removed when the fixture is destroyed, so a
    // chosen path is valid only during its test.
    QTemporaryDir pasta;
    AbridorDeTeste abridor;
    // A reference to the opener's own list, not a copy: abertos.clear() empties what abridor has
    // recorded. It is declared after abridor because members are initialised in the order of
    // declaration.
    QStringList& abertos = abridor.abertos;
};

}  // namespace

// Runs the portrait handler over names on both sides of the limit and over bytes that do not match
// their extension, then checks the stored bytes, the stored name and the picture shown.
TEST_F(FuncionarioArquivosTest, ThePortraitNameHoldsThirtyCharactersAndIsShownByItsContent)
{
    const QImage verde = imagens::Lisa(Qt::darkGreen);
    struct Caso {
        QString nome;
        QByteArray bytes;
        bool aceito;
    };
    // The extension counts towards the thirty: 26 letters and ".jpg" make 30 and pass, 27 make 31
    // and are refused. The last case holds bitmap bytes under a .jpg name, so it can be shown only
    // if the format is read from the content.
    const Caso casos[] = {
        {QString(26, QLatin1Char('a')) + QStringLiteral(".jpg"), imagens::Jpeg(verde), true},
        {QString(27, QLatin1Char('a')) + QStringLiteral(".jpg"), imagens::Jpeg(verde), false},
        {QStringLiteral("foto.bmp.jpg"), imagens::Jpeg(verde), true},
        {QStringLiteral("FOTO.JPG"), imagens::Jpeg(verde), true},
        {QStringLiteral("retrato.jpg"), imagens::Bmp(verde), true},
    };
    abre(700);
    ASSERT_TRUE(abreFuncionario([&](Tela& t) {
        for (const Caso& k : casos) {
            // Empties the row and the image before each case, so that a picture left by the
            // previous one cannot make this one pass. No key is needed as the fixture has a single
            // employee row.
            exec(QStringLiteral("UPDATE tavro_rh.funcionario SET foto = NULL, nome_arquivo_foto = NULL"));
            parte<tavro::ui::TImage>(t, "Foto")->Clear();
            const QString caminho = arquivo(k.nome, k.bytes);
            dialogs.expectFile(QStringLiteral("Abrir"), caminho);
            if (!k.aceito)
                dialogs.expect(QStringLiteral("O nome do arquivo não pode ter mais que trinta caracteres!"), Button::OK);
            // A refused name makes roda return false, so k.aceito serves as the expected result
            // too. The signature's refusal for its extension, in the next test, returns true
            // instead.
            EXPECT_EQ(roda([&] { Acesso<Tela>::FotoDblClick(t, parte<tavro::ui::TImage>(t, "Foto")); }), k.aceito)
                << k.nome.toStdString();
            if (!k.aceito) {
                EXPECT_EQ(dialogs.last().kind, MsgKind::Information);
                EXPECT_TRUE(guardado("foto").isEmpty()) << "nothing stored";
                EXPECT_TRUE(parte<tavro::ui::TImage>(t, "Foto")->Empty());
                continue;
            }
            EXPECT_EQ(guardado("foto"), k.bytes) << "the bytes as chosen: " << k.nome.toStdString();
            // The name is stored with its capitals as chosen, so FOTO.JPG must not come back in
            // lower case.
            EXPECT_EQ(guardado("nome_arquivo_foto"), k.nome.toUtf8());
            ASSERT_FALSE(parte<tavro::ui::TImage>(t, "Foto")->Empty()) << k.nome.toStdString();
            // Compared by likeness and not pixel by pixel, since JPEG compression may shift the
            // colours slightly.
            EXPECT_TRUE(imagens::Parecida(parte<tavro::ui::TImage>(t, "Foto")->Picture(), verde)) << k.nome.toStdString();
        }
        // Shown again when "Documentos" becomes the active page.
        parte<tavro::ui::TImage>(t, "Foto")->Clear();
        // The image was just cleared, so the picture can only come from the stored bytes. They are
        // those of the last case, the bitmap named retrato.jpg, which shows that reloading also
        // goes by content.
        parte<tavro::ui::TPageControl>(t, "PageControl1")->SetActivePage(parte<tavro::ui::TTabSheet>(t, "tsDocumentos"));
        Acesso<Tela>::PageControl1Change(t, parte<tavro::ui::TPageControl>(t, "PageControl1"));
        EXPECT_TRUE(imagens::Parecida(parte<tavro::ui::TImage>(t, "Foto")->Picture(), verde));
    }));
}

// The extension is matched as .bmp or .BMP and not in mixed case. A refusal stores nothing, while
// an accepted file is written to the table and also set in the row being edited.
TEST_F(FuncionarioArquivosTest, TheSignatureTakesOnlyDotBmpOrDotBMP)
{
    const QImage preta = imagens::Lisa(Qt::black);
    abre(700);
    ASSERT_TRUE(abreFuncionario([&](Tela& t) {
        // The content is a valid bitmap, so the refusal can come only from the capital B followed
        // by small letters in the extension.
        dialogs.expectFile(QStringLiteral("Abrir"), arquivo(QStringLiteral("assinatura.Bmp"), imagens::Bmp(preta)));
        dialogs.expect(QStringLiteral(" Arquivo Bitmap(bmp) inválido! "), Button::OK);
        EXPECT_TRUE(roda([&] { Acesso<Tela>::DBImage1DblClick(t, parte<tavro::ui::TDBImage>(t, "DBImage1")); }));
        EXPECT_EQ(dialogs.last().kind, MsgKind::Error);
        EXPECT_TRUE(guardado("assinatura").isEmpty());
        EXPECT_TRUE(parte<tavro::ui::TDBImage>(t, "DBImage1")->Empty());

        const QByteArray bmp = imagens::Bmp(preta);
        dialogs.expectFile(QStringLiteral("Abrir"), arquivo(QStringLiteral("assinatura.BMP"), bmp));
        EXPECT_TRUE(roda([&] { Acesso<Tela>::DBImage1DblClick(t, parte<tavro::ui::TDBImage>(t, "DBImage1")); }));
        EXPECT_EQ(guardado("assinatura"), bmp) << "stored at once, unconverted";
        // The bytes are already in the table, yet the row stays in edit with the field marked as
        // modified, so the screen still has a change to save or cancel.
        EXPECT_EQ(t.qryFuncionario->State(), dsEdit);
        EXPECT_TRUE(static_cast<TBlobField*>(campo(t, "ASSINATURA"))->Modified());
        EXPECT_TRUE(imagens::Parecida(parte<tavro::ui::TDBImage>(t, "DBImage1")->Picture(), preta));
    }));
}

// Pictures stored past the limit (by another program): both staff screens open, their rows carry no
// picture bytes and each picture's place shows what is wrong. A file past the limit chosen as a
// portrait or signature is refused before it is read, nothing stored.
TEST_F(FuncionarioArquivosTest, BothScreensOpenWithPicturesPastTheLimitStored)
{
    // 251 MiB made once; the signature and the third party's row below share its stored value.
    exec(
        QStringLiteral("UPDATE tavro_rh.funcionario SET nome_arquivo_foto = 'retrato.jpg', "
                       "foto = convert_to(repeat(repeat('x', 1048576), 251), 'UTF8') WHERE codigo_funcionario = 700"));
    // Copying the column inside the server avoids building the large value a second time.
    exec(QStringLiteral("UPDATE tavro_rh.funcionario SET assinatura = foto WHERE codigo_funcionario = 700"));
    database->Commit();
    // 'x' is one byte in UTF-8, so 251 repeats of 1048576 make 251 MiB, shown as 251,00 MB. These
    // messages use a decimal comma, unlike the sizes in the file list, which use a point.
    const QString foto =
        QStringLiteral("A foto guardada tem 251,00 MB e passa do limite de 250,00 MB por arquivo; não é mostrada.");
    const QString assinatura =
        QStringLiteral("A assinatura guardada tem 251,00 MB e passa do limite de 250,00 MB por arquivo; não é mostrada.");
    // The row's fields must be null though the table holds both pictures. Checking this apart from
    // the messages shows that the screen knows the sizes without having fetched the bytes.
    const auto semBytes = [](TDataSet* papel) {
        for (const char* coluna : {"FOTO", "ASSINATURA"})
            EXPECT_TRUE(papel->FieldByName(QString::fromLatin1(coluna))->IsNull()) << coluna << ": no bytes in the row";
    };
    // Gives one "foto/assinatura" pair of byte counts for each row, in key order, joined by
    // commas. Measuring in the server lets the test watch the large values without reading them.
    const auto tamanhos = [&] {
        return value(QStringLiteral("SELECT string_agg(concat(octet_length(foto), '/', octet_length(assinatura)), ',' "
                                    "ORDER BY codigo_funcionario) FROM tavro_rh.funcionario"))
            .toString();
    };
    const QString guardados = tamanhos();
    // 251 * 1048576 = 263192576 for both pictures. If the setup stored anything else, the messages
    // expected below would be wrong for another reason, so the test stops here.
    ASSERT_EQ(guardados, QStringLiteral("263192576/263192576"));

    abre(700);
    ASSERT_TRUE(abreFuncionario([&](Tela& t) {
        ASSERT_FALSE(t.qryFuncionario->IsEmpty());
        semBytes(t.qryFuncionario);
        EXPECT_TRUE(parte<tavro::ui::TDBImage>(t, "DBImage1")->Empty());
        EXPECT_EQ(parte<tavro::ui::TDBImage>(t, "DBImage1")->Message(), assinatura);
        // The page is made active and its change handler is then called directly, which is what
        // puts the message in the portrait's place.
        parte<tavro::ui::TPageControl>(t, "PageControl1")->SetActivePage(parte<tavro::ui::TTabSheet>(t, "tsDocumentos"));
        Acesso<Tela>::PageControl1Change(t, parte<tavro::ui::TPageControl>(t, "PageControl1"));
        EXPECT_TRUE(parte<tavro::ui::TImage>(t, "Foto")->Empty());
        EXPECT_EQ(parte<tavro::ui::TImage>(t, "Foto")->Message(), foto);

        // Sparse files past the limit: refused with the files' message before a byte is read.
        for (const char* nome : {"grande.jpg", "grande.bmp"}) {
            QFile f(pasta.filePath(QString::fromLatin1(nome)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // One byte over is the smallest size refused. It still rounds to 250,00 MB, so the
            // message shows the same figure for the file and for the limit.
            ASSERT_TRUE(f.resize(tavro::entities::kLimiteArquivo + 1));
            f.close();
            const QString recusa =
                QStringLiteral("O arquivo %1 tem 250,00 MB e passa do limite de 250,00 MB por arquivo.").arg(QLatin1String(nome));
            // The extension picks the handler: the .jpg goes to the portrait and the .bmp to the
            // signature. Both names pass their own name checks, so the size is the only ground for
            // refusal.
            const bool retrato = QByteArray(nome).endsWith(".jpg");
            dialogs.expectFile(QStringLiteral("Abrir"), f.fileName());
            dialogs.expect(recusa, Button::OK);
            EXPECT_TRUE(roda([&] {
                retrato ? Acesso<Tela>::FotoDblClick(t, parte<tavro::ui::TImage>(t, "Foto"))
                        : Acesso<Tela>::DBImage1DblClick(t, parte<tavro::ui::TDBImage>(t, "DBImage1"));
            })) << nome;
            EXPECT_EQ(dialogs.last().text, recusa);
            EXPECT_EQ(dialogs.last().kind, MsgKind::Error);
            // Still browsing means the handler refused the file before it touched the row, so
            // closing the screen leaves nothing to save.
            EXPECT_EQ(t.qryFuncionario->State(), dsBrowse) << nome << ": the row not put in edit";
        }
        // The earlier sizes must be unchanged, and the messages of the stored pictures must still
        // be in place: a refused choice does not replace what was shown.
        EXPECT_EQ(tamanhos(), guardados);
        EXPECT_EQ(parte<tavro::ui::TImage>(t, "Foto")->Message(), foto);
        EXPECT_EQ(parte<tavro::ui::TDBImage>(t, "DBImage1")->Message(), assinatura);

        // A signature within the limit takes the message's place.
        const QImage preta = imagens::Lisa(Qt::black);
        // From here on the employee's stored signature is this small bitmap, as the handler writes
        // it at once. The rows prepared below depend on that.
        dialogs.expectFile(QStringLiteral("Abrir"), arquivo(QStringLiteral("assinatura.bmp"), imagens::Bmp(preta)));
        EXPECT_TRUE(roda([&] { Acesso<Tela>::DBImage1DblClick(t, parte<tavro::ui::TDBImage>(t, "DBImage1")); }));
        EXPECT_TRUE(imagens::Parecida(parte<tavro::ui::TDBImage>(t, "DBImage1")->Picture(), preta));
        EXPECT_TRUE(parte<tavro::ui::TDBImage>(t, "DBImage1")->Message().isEmpty());
    }));

    exec(QStringLiteral("UPDATE tavro_rh.funcionario SET situacao = 'D' WHERE codigo_funcionario = 700"));
    // Both pictures of the third party come from foto, because the employee's signature was
    // replaced by a small bitmap above while foto still holds its 251 MiB.
    exec(QStringLiteral(
        "INSERT INTO tavro_rh.funcionario (codigo_funcionario, id_entidade, tipo, nome, situacao, codigo_empresa, codigo_re, "
        "aprovacao_orcamento, liberacao_modo, aprovacao_modo, nome_arquivo_foto, foto, assinatura) SELECT 701, 700, 'TR', "
        "'JOAO DA SILVA', 'A', 2, 12, 'N', 'N', 'N', 'retrato.jpg', foto, foto FROM tavro_rh.funcionario "
        "WHERE codigo_funcionario = 700"));
    link(700, Papel::Terceiro);
    database->Commit();
    abre(700);
    ASSERT_TRUE(
        abrePapel<TF_Entidade2_Terceiro>(Papel::Terceiro, QStringLiteral("F_Entidade2_Terceiro"), [&](TF_Entidade2_Terceiro& t) {
            ASSERT_FALSE(t.qryFuncionario->IsEmpty());
            semBytes(t.qryFuncionario);
            EXPECT_TRUE(parte<tavro::ui::TDBImage>(t, "DBImage1")->Empty());
            // Same text as on the employee screen, so a change of wording has to be made for both
            // screens.
            EXPECT_EQ(parte<tavro::ui::TDBImage>(t, "DBImage1")->Message(), assinatura);
            EXPECT_TRUE(parte<tavro::ui::TImage>(t, "imgFoto")->Empty());
            EXPECT_EQ(parte<tavro::ui::TImage>(t, "imgFoto")->Message(), foto) << "shown with \"Dados Pessoais\"";
            if (t.qryFuncionario->State() != dsBrowse)
                t.qryFuncionario->Cancel();
        }));
}

// Covers the whole path of adding: the company check before the file is chosen, the saving of the
// row, the stored values, and the list being read again even when nothing was added.
TEST_F(FuncionarioArquivosTest, AddingNeedsACompanyStoresTheFileAndAlwaysReloads)
{
    exec(QStringLiteral("UPDATE tavro_rh.funcionario SET codigo_empresa = NULL"));
    // Entity 710 has no employee row, so its screen opens on an empty query with no company to
    // store a file under.
    entidade(710, QStringLiteral("F"), QStringLiteral("11144477735"), QStringLiteral("SEM EMPREGO"));
    database->Commit();
    abre(710);
    ASSERT_TRUE(abreFuncionario([&](Tela& t) {
        ASSERT_TRUE(t.qryFuncionario->IsEmpty());
        dialogs.expect(QStringLiteral("A Empresa deve ser selecionada"), Button::OK);
        // No file dialog is expected, only the warning: the company is checked before the user is
        // asked for a file. The refusal makes roda return false.
        EXPECT_FALSE(roda([&] { Acesso<Tela>::B_AdicionaArquivoClick(t, parte<QToolButton>(t, "B_AdicionaArquivo")); }));
        EXPECT_EQ(dialogs.last().kind, MsgKind::Warning);
    }));
    EXPECT_EQ(arquivos(), 0);

    // Gives employee 700 its company back, since the first part of the test set it to NULL.
    exec(QStringLiteral("UPDATE tavro_rh.funcionario SET codigo_empresa = 1"));
    database->Commit();
    abre(700);
    // The length is given because the content holds a zero byte, where a plain C string would end:
    // 9 bytes up to the line break, the 0 and the 255, then 6 for " laudo", 17 in all. The space
    // also ends the \xff escape.
    const QByteArray pdf("%PDF-1.4\n\x00\xff laudo", 17);
    ASSERT_TRUE(abreFuncionario([&](Tela& t) {
        parte<tavro::ui::TPageControl>(t, "PageControl3")
            ->SetActivePage(parte<tavro::ui::TTabSheet>(t, "TabSheetArquivosDigitais"));
        // The creation time is checked against the server's clock, with a second allowed on both
        // sides for rounding. The workstation's clock takes no part in it.
        const QDateTime antes = GetDataServidor().addSecs(-1);
        dialogs.expectFile(QStringLiteral("Abrir"), arquivo(QStringLiteral("laudo medico.pdf"), pdf));
        EXPECT_TRUE(roda([&] { Acesso<Tela>::B_AdicionaArquivoClick(t, parte<QToolButton>(t, "B_AdicionaArquivo")); }));
        EXPECT_EQ(t.qryFuncionario->State(), dsBrowse) << "the row was saved first";
        ASSERT_EQ(parte<TQuery>(t, "Q_Arquivo")->RecordCount(), 1);
        EXPECT_EQ(parte<TQuery>(t, "Q_Arquivo")->FieldByName(QStringLiteral("DESCRICAO"))->AsString(),
                  QStringLiteral("laudo medico.pdf"));
        // The list's own ARQUIVO field carries no bytes, so the content of the current row has to
        // be fetched through this function.
        EXPECT_EQ(tavro::entities::ConteudoArquivoAtual(parte<TQuery>(t, "Q_Arquivo")), pdf);
        EXPECT_EQ(parte<TQuery>(t, "Q_Arquivo")->FieldByName(QStringLiteral("ID_FUNCIONARIO"))->AsInteger(), 700)
            << "the entity's code";
        const QDateTime criado = parte<TQuery>(t, "Q_Arquivo")->FieldByName(QStringLiteral("DATA_CRIACAO"))->AsDateTime();
        EXPECT_GE(criado, antes);
        EXPECT_LE(criado, GetDataServidor().addSecs(1));
        // A cancelled dialog and a missing file store nothing, but the list is read again.
        arquivoNoBanco(900, QStringLiteral("de outra estacao.txt"), 10);
        // std::nullopt stands for a cancelled dialog. Row 900 was put in the table behind the
        // screen's back, so the count going from 1 to 2 can come only from reading the list again.
        dialogs.expectFile(QStringLiteral("Abrir"), std::nullopt);
        EXPECT_TRUE(roda([&] { Acesso<Tela>::B_AdicionaArquivoClick(t, parte<QToolButton>(t, "B_AdicionaArquivo")); }));
        EXPECT_EQ(parte<TQuery>(t, "Q_Arquivo")->RecordCount(), 2);
        // This file was never written, so the path handed to the handler leads to nothing. It must
        // neither store a row nor end in an error.
        dialogs.expectFile(QStringLiteral("Abrir"), pasta.filePath(QStringLiteral("sumiu.pdf")));
        EXPECT_TRUE(roda([&] { Acesso<Tela>::B_AdicionaArquivoClick(t, parte<QToolButton>(t, "B_AdicionaArquivo")); }));
        EXPECT_EQ(parte<TQuery>(t, "Q_Arquivo")->RecordCount(), 2);
    }));
    // The two are the PDF added through the screen and row 900 inserted directly. The cancelled
    // dialog and the missing file added none.
    EXPECT_EQ(arquivos(), 2);
}

// Checks the TAMANHO text of the list on both sides of the change from kilobytes to megabytes.
TEST_F(FuncionarioArquivosTest, SizesAreShownInKilobytesBelowAMegabyte)
{
    struct Caso {
        int bytes;
        const char* tamanho;
    };
    // The unit is chosen from the byte count before rounding: 1048575 bytes are 1023.999 KB, which
    // rounds to 1,024.00 KB and not to 1.00 MB. One byte is under 0.001 KB and appears as .00
    // without a leading zero. 3 * 1048576 / 2 is 1572864 bytes, exactly 1.50 MB.
    const Caso casos[] = {
        {1, ".00 KB"}, {1024, "1.00 KB"}, {1048575, "1,024.00 KB"}, {1048576, "1.00 MB"}, {3 * 1048576 / 2, "1.50 MB"}};
    int id = 1;
    for (const Caso& k : casos)
        arquivoNoBanco(id++, QStringLiteral("arquivo%1.txt").arg(k.bytes), k.bytes);
    database->Commit();
    abre(700);
    ASSERT_TRUE(abreFuncionario([&](Tela& t) {
        // Calling the tab's show handler loads the list without switching pages.
        Acesso<Tela>::TabSheetArquivosDigitaisShow(t);
        ASSERT_EQ(parte<TQuery>(t, "Q_Arquivo")->RecordCount(), int(std::size(casos)));
        for (const Caso& k : casos) {
            // The byte count is part of the name, so each case finds its own row whatever the
            // order of the list.
            ASSERT_TRUE(
                parte<TQuery>(t, "Q_Arquivo")->Locate(QStringLiteral("DESCRICAO"), QStringLiteral("arquivo%1.txt").arg(k.bytes)));
            // Trimmed because only the figure and its unit matter here, not any padding around
            // them.
            EXPECT_EQ(parte<TQuery>(t, "Q_Arquivo")->FieldByName(QStringLiteral("TAMANHO"))->AsString().trimmed(),
                      QString::fromLatin1(k.tamanho))
                << k.bytes;
        }
    }));
}

// The list reads names and sizes only: a large file is listed with no bytes in the list and read by
// its key when it is opened; a file past the limit is refused when it is added, naming both sizes.
TEST_F(FuncionarioArquivosTest, TheListLeavesTheBytesOutAndAFilePastTheLimitIsRefused)
{
    // 24 MiB is well within the limit but large enough that reading it with the list would be a
    // waste.
    const int grande = 24 * 1048576;
    arquivoNoBanco(1, QStringLiteral("grande.pdf"), grande);
    arquivoNoBanco(2, QStringLiteral("pequeno.txt"), 5);
    database->Commit();
    struct Caso {
        const char* nome;
        qint64 tamanho;
        const char* mensagem;
    };
    // One byte over the limit still reads 250,00 MB; a further 3 * 1048576 / 2 bytes, or 1.5 MiB,
    // read 251,50 MB. The second case shows that the first figure is the file's own size and not
    // the limit repeated.
    const Caso passam[] = {
        {"um byte a mais.pdf", tavro::entities::kLimiteArquivo + 1,
         "O arquivo um byte a mais.pdf tem 250,00 MB e passa do limite de 250,00 MB por arquivo."},
        {"enorme.pdf", tavro::entities::kLimiteArquivo + 3 * 1048576 / 2,
         "O arquivo enorme.pdf tem 251,50 MB e passa do limite de 250,00 MB por arquivo."},
    };
    abre(700);
    ASSERT_TRUE(abreFuncionario([&](Tela& t) {
        Acesso<Tela>::TabSheetArquivosDigitaisShow(t);
        ASSERT_EQ(parte<TQuery>(t, "Q_Arquivo")->RecordCount(), 2);
        for (parte<TQuery>(t, "Q_Arquivo")->First(); !parte<TQuery>(t, "Q_Arquivo")->Eof(); parte<TQuery>(t, "Q_Arquivo")->Next())
            EXPECT_TRUE(parte<TQuery>(t, "Q_Arquivo")->FieldByName(QStringLiteral("ARQUIVO"))->IsNull())
                << "no bytes in the list";
        // The click opens the file of the current row, so grande.pdf must be located first.
        ASSERT_TRUE(parte<TQuery>(t, "Q_Arquivo")->Locate(QStringLiteral("DESCRICAO"), QStringLiteral("grande.pdf")));
        EXPECT_EQ(parte<TQuery>(t, "Q_Arquivo")->FieldByName(QStringLiteral("TAMANHO"))->AsString().trimmed(),
                  QStringLiteral("24.00 MB"));
        EXPECT_TRUE(roda([&] { Acesso<Tela>::DBGrid2CellClick(t, parte<tavro::ui::TDBGrid>(t, "DBGrid2")->Columns(0)); }));
        ASSERT_EQ(abertos.size(), 1);
        QFile aberto(abertos[0]);
        ASSERT_TRUE(aberto.open(QIODevice::ReadOnly));
        // Comparing all 24 MiB shows that the file handed to the opener is complete and not cut
        // short.
        EXPECT_EQ(aberto.readAll(), QByteArray(grande, 'x')) << "its bytes read by its key";

        // Sparse files: their size is known at once, and nothing is read when they are refused.
        for (const Caso& k : passam) {
            QFile f(pasta.filePath(QString::fromUtf8(k.nome)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_TRUE(f.resize(k.tamanho));
            f.close();
            dialogs.expectFile(QStringLiteral("Abrir"), f.fileName());
            dialogs.expect(QString::fromUtf8(k.mensagem), Button::OK);
            // The error is shown as a message and the handler still ends normally, so roda returns
            // true.
            EXPECT_TRUE(roda([&] { Acesso<Tela>::B_AdicionaArquivoClick(t, parte<QToolButton>(t, "B_AdicionaArquivo")); }))
                << k.nome;
            EXPECT_EQ(dialogs.last().text, QString::fromUtf8(k.mensagem));
            EXPECT_EQ(dialogs.last().kind, MsgKind::Error);
            EXPECT_EQ(parte<TQuery>(t, "Q_Arquivo")->RecordCount(), 2) << "nothing stored, the list read again";
        }
    }));
    EXPECT_EQ(arquivos(), 2);
}

// Deletion applies to the list's current row, and only after the question is answered with Yes.
TEST_F(FuncionarioArquivosTest, DeletingAsksAndRemovesOnYesOnly)
{
    arquivoNoBanco(1, QStringLiteral("a.txt"), 3);
    arquivoNoBanco(2, QStringLiteral("b.txt"), 3);
    database->Commit();
    abre(700);
    ASSERT_TRUE(abreFuncionario([&](Tela& t) {
        Acesso<Tela>::TabSheetArquivosDigitaisShow(t);
        // The second file is chosen on purpose: if the handler took the first row instead of the
        // current one, a.txt would go and the check on the remaining name would fail.
        ASSERT_TRUE(parte<TQuery>(t, "Q_Arquivo")->Locate(QStringLiteral("DESCRICAO"), QStringLiteral("b.txt")));
        dialogs.expect(QStringLiteral("Deseja excluir o arquivo?"), Button::No);
        EXPECT_TRUE(roda([&] { Acesso<Tela>::B_ExcluiArquivoClick(t, parte<QToolButton>(t, "B_ExcluiArquivo")); }));
        EXPECT_EQ(dialogs.last().kind, MsgKind::Confirmation);
        // Read from the table and not from the list, so a row deleted but not yet refreshed on
        // screen would be noticed.
        EXPECT_EQ(arquivos(), 2);
        dialogs.expect(QStringLiteral("Deseja excluir o arquivo?"), Button::Yes);
        EXPECT_TRUE(roda([&] { Acesso<Tela>::B_ExcluiArquivoClick(t, parte<QToolButton>(t, "B_ExcluiArquivo")); }));
        EXPECT_EQ(value(QStringLiteral("SELECT string_agg(descricao, ',') FROM tavro_rh.funcionario_arquivo")).toString(),
                  QStringLiteral("a.txt"));
        EXPECT_EQ(parte<TQuery>(t, "Q_Arquivo")->RecordCount(), 1);
        // A disabled button does nothing (no question).
        parte<QToolButton>(t, "B_ExcluiArquivo")->setEnabled(false);
        // The handler checks the button's state itself, since a direct call bypasses the toolkit's
        // own block on disabled buttons. No question is expected here.
        EXPECT_TRUE(roda([&] { Acesso<Tela>::B_ExcluiArquivoClick(t, parte<QToolButton>(t, "B_ExcluiArquivo")); }));
        EXPECT_EQ(arquivos(), 1);
    }));
}

// The stored description is reduced to its last part before it becomes a file name, and its
// extension decides whether the file is opened at all.
TEST_F(FuncionarioArquivosTest, OpeningWritesAPrivateFileOfADocumentKindOnly)
{
    struct Caso {
        const char* descricao;
        const char* escrito;  // the file's name; nullptr: refused
    };
    // Folders are cut at a backslash, a slash or a drive's colon: "C:contrato.docx" becomes
    // contrato.docx and "../../etc/planilha.ods" becomes planilha.ods. foto.PNG is accepted and
    // keeps its capitals. The last two are programs or scripts and must not be written or opened.
    const Caso casos[] = {
        {"..\\..\\Windows\\System32\\relatorio.pdf", "relatorio.pdf"},
        {"C:contrato.docx", "contrato.docx"},
        {"../../etc/planilha.ods", "planilha.ods"},
        {"foto.PNG", "foto.PNG"},
        {"setup.exe", nullptr},
        {"limpa.sh", nullptr},
    };
    int id = 1;
    for (const Caso& k : casos)
        arquivoNoBanco(id++, QString::fromLatin1(k.descricao), 5);
    database->Commit();
    abre(700);
    ASSERT_TRUE(abreFuncionario([&](Tela& t) {
        Acesso<Tela>::TabSheetArquivosDigitaisShow(t);
        TColumn* coluna = parte<tavro::ui::TDBGrid>(t, "DBGrid2")->Columns(0);
        for (const Caso& k : casos) {
            // Emptied for each case, so that the count below refers to this file alone.
            abertos.clear();
            ASSERT_TRUE(parte<TQuery>(t, "Q_Arquivo")->Locate(QStringLiteral("DESCRICAO"), QString::fromLatin1(k.descricao)))
                << k.descricao;
            // The refusal arrives as an exception, caught inside the lambda so that its text can
            // be examined. roda therefore returns true whether the file was opened or refused.
            const bool abriu = roda([&] {
                try {
                    Acesso<Tela>::DBGrid2CellClick(t, coluna);
                } catch (const std::exception& e) {
                    // An exception is right only for a case with no written name; for the others
                    // this fails and prints the reason.
                    EXPECT_EQ(k.escrito, nullptr) << k.descricao << ": " << e.what();
                    // The message must contain the extension, exe or sh, so that the user learns
                    // which kind was refused.
                    EXPECT_NE(QString::fromUtf8(e.what()).indexOf(QFileInfo(QString::fromLatin1(k.descricao)).suffix()), -1)
                        << "the kind is named";
                    return;
                }
                // Reached only when the click raised nothing, which for a refused kind means that
                // the file was opened.
                EXPECT_NE(k.escrito, nullptr) << k.descricao << " was opened";
            });
            EXPECT_TRUE(abriu);
            if (!k.escrito) {
                EXPECT_TRUE(abertos.isEmpty()) << k.descricao;
                continue;
            }
            ASSERT_EQ(abertos.size(), 1) << "opened once: " << k.descricao;
            const QFileInfo info(abertos[0]);
            EXPECT_EQ(info.fileName(), QString::fromLatin1(k.escrito));
            // Both paths are made canonical first, because the temporary folder may itself be a
            // symbolic link. The added slash keeps a sibling whose name merely starts the same,
            // such as /tmp2 beside /tmp, from passing.
            EXPECT_TRUE(info.canonicalFilePath().startsWith(QDir(GetTempDir()).canonicalPath() + QLatin1Char('/')));
            // The folder holding the file must not be the temporary folder itself, so files with
            // equal names do not meet there.
            EXPECT_NE(QFileInfo(info.absolutePath()).canonicalFilePath(), QDir(GetTempDir()).canonicalPath())
                << "a private folder";
            QFile f(abertos[0]);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), QByteArray("xxxxx"));
        }
    }));
}

// The files belong to the entity: what the employee screen stores the third party screen lists
// (pictures only, capitals included), and the other way round.
TEST_F(FuncionarioArquivosTest, TheEntitysFilesAreSeenFromBothScreens)
{
    // Both pictures have the same colour, so the panels can be checked below without knowing which
    // picture each one holds.
    const QImage azul = imagens::Lisa(Qt::blue);
    abre(700);
    ASSERT_TRUE(abreFuncionario([&](Tela& t) {
        // Two pictures and one text file: the employee screen lists all three, while the third
        // party screen must leave ficha.txt out.
        for (const auto& [nome, bytes] : {std::pair{QStringLiteral("FOTO.JPG"), imagens::Jpeg(azul)},
                                          std::pair{QStringLiteral("quadro.bmp"), imagens::Bmp(azul)},
                                          std::pair{QStringLiteral("ficha.txt"), QByteArray("ficha")}}) {
            dialogs.expectFile(QStringLiteral("Abrir"), arquivo(nome, bytes));
            EXPECT_TRUE(roda([&] { Acesso<Tela>::B_AdicionaArquivoClick(t, parte<QToolButton>(t, "B_AdicionaArquivo")); }));
        }
        EXPECT_EQ(parte<TQuery>(t, "Q_Arquivo")->RecordCount(), 3);
    }));
    ASSERT_TRUE(comoTerceiro([&](TF_Entidade2_Terceiro& t) {
        ASSERT_TRUE(parte<TQuery>(t, "Q_Arquivo")->Active()) << "loaded when the tab is shown";
        QStringList nomes;
        for (parte<TQuery>(t, "Q_Arquivo")->First(); !parte<TQuery>(t, "Q_Arquivo")->Eof(); parte<TQuery>(t, "Q_Arquivo")->Next())
            nomes << parte<TQuery>(t, "Q_Arquivo")->FieldByName(QStringLiteral("DESCRICAO"))->AsString();
        // Sorted here so that the check depends on the names alone and not on the order of the
        // query. Capitals sort first, which puts FOTO.JPG ahead.
        nomes.sort();
        EXPECT_EQ(nomes, (QStringList{QStringLiteral("FOTO.JPG"), QStringLiteral("quadro.bmp")}));
        // The unconverted bitmap shows all the same.
        for (int i = 0; i < 2; ++i)
            EXPECT_TRUE(imagens::Parecida(parte<tavro::ui::TDBCtrlGrid>(t, "ctrlFotos")->Panel(i)->Picture(), azul)) << i;
    }));
}

// A file stored past the limit by another program is not read on either screen, a message in its
// place. Its 260 MiB of control bytes could not even be handed over (the server's text form passes
// 1 GB): a read of its bytes would fail, not show the message. Those within the limit beside it
// are read as before.
TEST_F(FuncionarioArquivosTest, AFileStoredPastTheLimitIsNotRead)
{
    // Four files, so that each screen meets one within the limit and one past it: rows 1 and 2 are
    // PDFs for the employee screen's opening, rows 3 and 4 are pictures for the third party's
    // panels.
    arquivoNoBanco(1, QStringLiteral("ficha.pdf"), 5);
    exec(
        QStringLiteral("INSERT INTO tavro_rh.funcionario_arquivo VALUES (2, 700, 'grande.pdf', "
                       "convert_to(repeat(repeat(chr(1), 1048576), 260), 'UTF8'), TIMESTAMP '2024-01-02 03:04:05')"));
    // Takes the bytes of row 2 inside the server under a picture's name. The third party screen
    // lists pictures only, so grande.pdf would not appear there.
    exec(
        QStringLiteral("INSERT INTO tavro_rh.funcionario_arquivo SELECT 3, 700, 'grande.jpg', arquivo, data_criacao "
                       "FROM tavro_rh.funcionario_arquivo WHERE id_funcionario_arquivo = 2"));
    const QImage verde = imagens::Lisa(Qt::green);
    // The JPEG goes in as hexadecimal text that the server decodes, since its raw bytes could not
    // stand inside an SQL string.
    exec(QStringLiteral("INSERT INTO tavro_rh.funcionario_arquivo VALUES (4, 700, 'placa.jpg', decode('%1', 'hex'), "
                        "TIMESTAMP '2024-01-02 03:04:05')")
             .arg(QString::fromLatin1(imagens::Jpeg(verde).toHex())));
    database->Commit();
    // Confirms the 260 MiB in the server before a screen is opened. Only the size is asked for, as
    // the bytes themselves could not be fetched.
    ASSERT_EQ(value(QStringLiteral("SELECT octet_length(arquivo) FROM tavro_rh.funcionario_arquivo WHERE "
                                   "id_funcionario_arquivo = 2"))
                  .toLongLong(),
              260LL * 1048576);
    // The two messages differ in their endings: a file is not opened, a picture is not shown. The
    // second also serves when the picture is double-clicked.
    const QString aberto =
        QStringLiteral("O arquivo grande.pdf guardado tem 260,00 MB e passa do limite de 250,00 MB por arquivo; não é aberto.");
    const QString mostrada =
        QStringLiteral("A foto grande.jpg guardada tem 260,00 MB e passa do limite de 250,00 MB por arquivo; não é mostrada.");

    abre(700);
    ASSERT_TRUE(abreFuncionario([&](Tela& t) {
        Acesso<Tela>::TabSheetArquivosDigitaisShow(t);
        TColumn* coluna = parte<tavro::ui::TDBGrid>(t, "DBGrid2")->Columns(0);
        // The refused file comes first, so the case after it also shows that a refusal does not
        // stop the next file from being opened.
        const struct {
            const char* nome;
            QString recusa;  // empty: opened
        } casos[] = {{"grande.pdf", aberto}, {"ficha.pdf", QString()}};
        for (const auto& k : casos) {
            SCOPED_TRACE(k.nome);
            abertos.clear();
            ASSERT_TRUE(parte<TQuery>(t, "Q_Arquivo")->Locate(QStringLiteral("DESCRICAO"), QString::fromLatin1(k.nome)));
            QString recusa;
            // The exception is caught within the lambda and its text kept, so roda succeeds in
            // both cases and the text alone tells them apart.
            EXPECT_TRUE(roda([&] {
                try {
                    Acesso<Tela>::DBGrid2CellClick(t, coluna);
                } catch (const std::exception& e) {
                    recusa = QString::fromUtf8(e.what());
                }
            }));
            EXPECT_EQ(recusa, k.recusa);
            EXPECT_EQ(abertos.size(), k.recusa.isEmpty() ? 1 : 0);
        }
    }));

    ASSERT_TRUE(comoTerceiro([&](TF_Entidade2_Terceiro& t) {
        ASSERT_TRUE(parte<TQuery>(t, "Q_Arquivo")->Active());
        // Two of the four stored files: the PDFs are filtered out by kind, while the picture past
        // the limit still has its place in the list.
        ASSERT_EQ(parte<TQuery>(t, "Q_Arquivo")->RecordCount(), 2);
        for (int i = 0; i < 2; ++i) {
            tavro::ui::TDBImage* painel = parte<tavro::ui::TDBCtrlGrid>(t, "ctrlFotos")->Panel(i);
            // Panels and records are numbered apart: panels start at 0, while a record number must
            // be above 0 to stand for a row.
            const int rec = parte<tavro::ui::TDBCtrlGrid>(t, "ctrlFotos")->PanelRecord(i);
            ASSERT_GT(rec, 0);
            // The name is read by record number without moving the current row, and tells which
            // picture this panel holds. The test thus does not rely on the order of the list.
            const bool grande =
                parte<TQuery>(t, "Q_Arquivo")
                    ->RowText(rec, parte<TQuery>(t, "Q_Arquivo")->FieldByName(QStringLiteral("DESCRICAO"))->Index()) ==
                QLatin1String("grande.jpg");
            SCOPED_TRACE(grande ? "grande.jpg" : "placa.jpg");
            // The large picture's panel is empty with its message, and the small one beside it is
            // drawn with none: a refusal affects its own panel only.
            EXPECT_EQ(painel->Empty(), grande);
            EXPECT_EQ(painel->Message(), grande ? mostrada : QString());
            if (!grande) {
                EXPECT_TRUE(imagens::Parecida(painel->Picture(), verde));
            }
            // Its double click opens the picture, or says why it does not.
            parte<TQuery>(t, "Q_Arquivo")->SetRecNo(rec);
            // Moving the query to the record must also select its panel, because the double click
            // below acts on the current one. Otherwise the result would belong to the other
            // picture.
            ASSERT_EQ(parte<tavro::ui::TDBCtrlGrid>(t, "ctrlFotos")->PanelIndex(), i);
            abertos.clear();
            QString recusa;
            EXPECT_TRUE(roda([&] {
                try {
                    Acesso<TF_Entidade2_Terceiro>::imgFotosDblClick(t, parte<tavro::ui::TDBCtrlGrid>(t, "ctrlFotos"));
                } catch (const std::exception& e) {
                    recusa = QString::fromUtf8(e.what());
                }
            }));
            // The large picture gives the same text as its panel shows and nothing reaches the
            // opener. For placa.jpg there is no exception and one file is opened.
            EXPECT_EQ(recusa, grande ? mostrada : QString());
            EXPECT_EQ(abertos.size(), grande ? 0 : 1);
        }
    }));
}
