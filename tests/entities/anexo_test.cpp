// Opening a stored attachment: the cleaned name, the refused kinds, the private owner-only file in
// the session's folder and the opener called once.

#include "entities/anexo.h"
#include "frame/pasta_sessao.h"
#include "frame/u_tavro.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace tavro::entities;

namespace {

// Opens attachments through AbreAnexo with the desktop's opener swapped for a lambda that records
// the path, so no program is launched. A test passes a stored name and bytes, then checks the file
// on disk, the recorded paths or the exception raised. The recorded paths also drive the clean-up:
// TearDown first uninstalls the opener, whose lambda holds this fixture's pointer, and then
// removes the folder around each recorded file.
class AnexoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DefineAbridorArquivo([this](const QString& caminho) {
            abertos << caminho;
            return true;
        });
    }
    void TearDown() override
    {
        DefineAbridorArquivo({});
        for (const QString& c : std::as_const(abertos))
            QDir(QFileInfo(c).absolutePath()).removeRecursively();
    }
    QStringList abertos;
};

}  // namespace

TEST_F(AnexoTest, TheStoredNameIsCleaned)
{
    struct Caso {
        const char* armazenado;
        const char* limpo;
    };
    // Both separators and a bare drive prefix end the directory part whatever the platform, so
    // "C:planilha.xls" gives "planilha.xls". Leading dots and control characters are dropped, and
    // "../.." leaves nothing, which AbreAnexo must then refuse.
    const Caso casos[] = {
        {"relatorio.pdf", "relatorio.pdf"},
        {"pasta/sub/relatorio.pdf", "relatorio.pdf"},
        {"C:\\Documentos\\contrato.doc", "contrato.doc"},
        {"C:planilha.xls", "planilha.xls"},
        {"..\\..\\..\\etc\\resposta.xml", "resposta.xml"},
        {"../..", ""},
        {"..nota.txt", "nota.txt"},
        {"no\x01ta\x1f.txt", "nota.txt"},
        {"", ""},
    };
    for (const Caso& k : casos)
        EXPECT_EQ(NomeArquivoAnexo(QString::fromLatin1(k.armazenado)), QString::fromLatin1(k.limpo)) << k.armazenado;
}

TEST_F(AnexoTest, TheFileIsWrittenNewInAPrivateFolderAndOpenedOnce)
{
    // The length is explicit because the literal holds a zero byte, where a measured length would
    // stop after 9 bytes. 17 counts the 16 characters and the terminator.
    const QByteArray bytes("%PDF-1.4\n\x00\x01\xff fim", 17);
    const QString caminho = AbreAnexo(QStringLiteral("..\\..\\C:\\x\\laudo.PDF"), bytes);
    ASSERT_EQ(abertos, QStringList{caminho});
    const QFileInfo info(caminho);
    EXPECT_EQ(info.fileName(), QStringLiteral("laudo.PDF"));
    const QString temp = QDir(GetTempDir()).canonicalPath();
    EXPECT_TRUE(info.canonicalFilePath().startsWith(temp + QLatin1Char('/'))) << caminho.toStdString();
    EXPECT_NE(QFileInfo(info.absolutePath()).canonicalFilePath(), temp) << "a folder of its own";
    EXPECT_EQ(QFileInfo(info.absolutePath()).canonicalPath(), QFileInfo(tavro::frame::PastaSessao()).canonicalFilePath())
        << "inside the session's folder, which LibExit removes";
    EXPECT_EQ(info.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());
    EXPECT_EQ(QFileInfo(info.absolutePath()).permissions() & (QFile::ReadOther | QFile::ExeOther), QFile::Permissions());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bytes);
    // The same name again lands in a new folder, never over the first file.
    const QString segundo = AbreAnexo(QStringLiteral("laudo.PDF"), QByteArray("outro"));
    EXPECT_NE(segundo, caminho);
    // The handle still stands on the first file, at its end after the earlier readAll. Without the
    // seek the second read would return nothing.
    f.seek(0);
    EXPECT_EQ(f.readAll(), bytes);
}

TEST_F(AnexoTest, UnusableNamesAndOtherKindsAreRefusedAndNothingIsOpened)
{
    struct Caso {
        const char* nome;
        const char* erro;
    };
    // An unusable name is quoted whole in the message, a refused kind by its extension. "LEIAME"
    // has no dot, so the entire name is reported as the kind.
    const Caso casos[] = {
        {"", "O nome do anexo \"\" não é válido."},
        {"..\\..", "O nome do anexo \"..\\..\" não é válido."},
        {"instalador.exe", "O anexo do tipo \"exe\" não pode ser aberto."},
        {"script.sh", "O anexo do tipo \"sh\" não pode ser aberto."},
        {"LEIAME", "O anexo do tipo \"LEIAME\" não pode ser aberto."},
    };
    for (const Caso& k : casos) {
        try {
            AbreAnexo(QString::fromLatin1(k.nome), QByteArray("x"));
            ADD_FAILURE() << k.nome << " was opened";
        } catch (const std::exception& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8(k.erro));
        }
    }
    EXPECT_TRUE(abertos.isEmpty());
}

TEST_F(AnexoTest, AnOpenerThatRefusesIsAnError)
{
    DefineAbridorArquivo([this](const QString& caminho) {
        abertos << caminho;
        return false;
    });
    // The size of 1 shows that the opener was reached: the exception comes from its false answer,
    // not from an earlier check of the name.
    EXPECT_THROW(AbreAnexo(QStringLiteral("a.txt"), QByteArray("x")), std::exception);
    EXPECT_EQ(abertos.size(), 1);
}
