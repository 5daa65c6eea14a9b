// The session's folder of opened copies: private, one per process, removed at LibExit; the folders
// that sessions ended without LibExit left are removed at the next start, a live session's never.

#include "frame/library.h"
#include "frame/pasta_sessao.h"
#include "frame/u_tavro.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace tavro::frame;

namespace {

// A session folder as another process leaves it: its lock file with a copy beside it; the lock is
// held while that process lives.
struct OutraSessao {
    explicit OutraSessao(bool viva)
    {
        QTemporaryDir d(QDir(GetTempDir()).filePath(QStringLiteral("tavro-sessao-XXXXXX")));
        d.setAutoRemove(false);
        pasta = d.path();
        fd = ::open(QFile::encodeName(QDir(pasta).filePath(QStringLiteral(".sessao"))).constData(), O_RDWR | O_CREAT | O_CLOEXEC,
                    0600);
        EXPECT_GE(fd, 0);
        if (viva)
            EXPECT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
        else {
            ::close(fd);  // the process is gone: so is its lock
            fd = -1;
        }
        QFile copia(QDir(pasta).filePath(QStringLiteral("laudo.pdf")));
        EXPECT_TRUE(copia.open(QIODevice::WriteOnly));
        copia.write("%PDF");
    }
    ~OutraSessao()
    {
        if (fd >= 0)
            ::close(fd);
        QDir(pasta).removeRecursively();
    }
    QString pasta;
    int fd = -1;
};

// Each test in a temp folder of its own: the sweep would otherwise also see (and may remove) the
// folders of other test programs running beside it.
class PastaSessaoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_temp.isValid());
        m_tmpdir = qgetenv("TMPDIR");
        m_tinhaTmpdir = qEnvironmentVariableIsSet("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(m_temp.path()));
        StartupBlock();
    }
    void TearDown() override
    {
        LibExit();
        if (m_tinhaTmpdir)
            qputenv("TMPDIR", m_tmpdir);
        else
            qunsetenv("TMPDIR");
    }

private:
    QTemporaryDir m_temp;
    QByteArray m_tmpdir;
    bool m_tinhaTmpdir = false;
};

}  // namespace

TEST_F(PastaSessaoTest, OnePrivateFolderPerSessionRemovedAtLibExit)
{
    const QString pasta = PastaSessao();
    EXPECT_EQ(PastaSessao(), pasta) << "one folder for the session";
    const QFileInfo info(pasta);
    EXPECT_TRUE(info.isDir());
    EXPECT_EQ(info.canonicalPath(), QDir(GetTempDir()).canonicalPath());
    EXPECT_EQ(info.permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)
        << "mode 0700";
    QDir(pasta).mkdir(QStringLiteral("tavro-anexo-1"));
    QFile copia(QDir(pasta).filePath(QStringLiteral("tavro-anexo-1/laudo.pdf")));
    ASSERT_TRUE(copia.open(QIODevice::WriteOnly));
    copia.write("%PDF");
    copia.close();

    LibExit();
    EXPECT_FALSE(QFileInfo::exists(pasta)) << "removed with its copies";
    StartupBlock();
    const QString nova = PastaSessao();
    EXPECT_NE(nova, pasta);
    EXPECT_TRUE(QFileInfo(nova).isDir());
}

TEST_F(PastaSessaoTest, TheNextStartRemovesOnlyTheFoldersOfEndedSessions)
{
    const QString propria = PastaSessao();
    OutraSessao abandonada(false);
    OutraSessao viva(true);
    QTemporaryDir semTrava(QDir(GetTempDir()).filePath(QStringLiteral("tavro-sessao-XXXXXX")));  // being created
    ASSERT_TRUE(QFileInfo::exists(abandonada.pasta));

    LibExit();
    StartupBlock();
    EXPECT_FALSE(QFileInfo::exists(abandonada.pasta)) << "left by a session that ended without LibExit";
    EXPECT_TRUE(QFileInfo::exists(QDir(viva.pasta).filePath(QStringLiteral("laudo.pdf")))) << "a live session's folder";
    EXPECT_TRUE(QFileInfo::exists(semTrava.path()));

    // This session's own folder while it lives.
    const QString atual = PastaSessao();
    EXPECT_EQ(RemovePastasAbandonadas(), 0);
    EXPECT_TRUE(QFileInfo::exists(atual));
    EXPECT_FALSE(QFileInfo::exists(propria));
}
