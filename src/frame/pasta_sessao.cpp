#include "frame/pasta_sessao.h"

#include "frame/u_tavro.h"
#include "platform/core/exceptions.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavro::frame {

namespace {

const QString kPrefixo = QStringLiteral("tavro-sessao-");
const QString kTrava = QStringLiteral(".sessao");

struct Sessao {
    QString pasta;
    int trava = -1;  // locked while the process lives; closed on exec
};

Sessao& sessao()
{
    static Sessao s;
    return s;
}

// Whether the descriptor is still the file at that path (a sweep may have removed it between its
// creation and the lock).
bool MesmoArquivo(int fd, const QByteArray& caminho)
{
    struct stat aberto {};
    struct stat atual {};
    return fstat(fd, &aberto) == 0 && stat(caminho.constData(), &atual) == 0 && aberto.st_dev == atual.st_dev &&
           aberto.st_ino == atual.st_ino;
}

}  // namespace

QString PastaSessao()
{
    Sessao& s = sessao();
    if (!s.pasta.isEmpty())
        return s.pasta;
    QString erro;
    for (int tentativa = 0; tentativa < 3; ++tentativa) {
        QTemporaryDir pasta(QDir(GetTempDir()).filePath(kPrefixo + QStringLiteral("XXXXXX")));
        if (!pasta.isValid()) {
            erro = pasta.errorString();
            break;
        }
        pasta.setAutoRemove(false);
        const QByteArray trava = QFile::encodeName(QDir(pasta.path()).filePath(kTrava));
        const int fd = ::open(trava.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0 && MesmoArquivo(fd, trava)) {
            s.pasta = pasta.path();
            s.trava = fd;
            return s.pasta;
        }
        erro = QString::fromLocal8Bit(std::strerror(errno));
        if (fd >= 0)
            ::close(fd);
        QDir(pasta.path()).removeRecursively();
    }
    throw Exception(QStringLiteral("Não foi possível criar a pasta temporária da sessão: %1").arg(erro));
}

void RemovePastaSessao()
{
    Sessao& s = sessao();
    if (s.pasta.isEmpty())
        return;
    // Removed while still locked, so no sweep of another process races with it.
    QDir(s.pasta).removeRecursively();
    ::close(s.trava);
    s = Sessao();
}

int RemovePastasAbandonadas()
{
    int removidas = 0;
    const QFileInfoList pastas =
        QDir(GetTempDir()).entryInfoList({kPrefixo + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo& pasta : pastas) {
        if (pasta.ownerId() != geteuid() || pasta.absoluteFilePath() == QFileInfo(sessao().pasta).absoluteFilePath())
            continue;
        // A folder without its lock file is being created: left alone.
        const QByteArray trava = QFile::encodeName(QDir(pasta.absoluteFilePath()).filePath(kTrava));
        const int fd = ::open(trava.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            continue;
        if (flock(fd, LOCK_EX | LOCK_NB) == 0 && QDir(pasta.absoluteFilePath()).removeRecursively())
            ++removidas;
        ::close(fd);
    }
    return removidas;
}

}  // namespace tavro::frame
