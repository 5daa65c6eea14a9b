#pragma once
// A server of a test's own, which the test may stop as a crash stops it (the server of the run is not
// its to crash): a private cluster in a temporary folder that the server's user may enter. Header
// only.

#include "platform/db/conninfo.h"
#include "platform/db/localserver.h"
#include "platform/db/suite_installer.h"
#include "support/testdb.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

namespace tavro::test {

class ServidorProprio {
public:
    // prefixo: the temporary folder's name before its random part.
    ServidorProprio(const QString& prefixo, tavro::db::LocalServer::Durability durabilidade)
        : m_pasta(QStringLiteral("/tmp/%1-XXXXXX").arg(prefixo))
    {
        QFile::setPermissions(m_pasta.path(), QFile::permissions(m_pasta.path()) | QFileDevice::ExeOther |
                                                  QFileDevice::ReadOther | QFileDevice::ExeGroup | QFileDevice::ReadGroup);
        m_servidor = std::make_unique<tavro::db::LocalServer>(m_pasta.path() + QStringLiteral("/data"), durabilidade);
    }
    tavro::db::LocalServer& local() { return *m_servidor; }

    // The database banco made once on the running server, with the suite installed, what prepara
    // makes in it as its owner (the server's superuser), and login a clerk of it (MakeClerk, its
    // password in a passfile of this object's): the clerk's connection string, the same at every
    // call.
    QString balconista(const QString& banco, const QString& login, const std::function<void(QSqlDatabase&)>& prepara)
    {
        if (!m_balconista.isEmpty())
            return m_balconista;
        const QString dono = tavro::db::withDatabase(m_servidor->connInfo(), banco);
        tavro::db::withConnection(m_servidor->connInfo(), QStringLiteral("cria"), [&](QSqlDatabase& d) {
            tavro::db::execOrThrow(d, QStringLiteral("CREATE DATABASE ") + banco, QStringLiteral("database"));
        });
        tavro::db::withConnection(dono, QStringLiteral("instala"), [&](QSqlDatabase& d) {
            tavro::db::installSuite(d);
            prepara(d);
            m_balconista = MakeClerk(d, dono, login, m_passfile);
        });
        return m_balconista;
    }

    // Stopped at once, as a crash stops it: no session is told to end, what is not durable is
    // forgotten.
    void paraDeUmaVez()
    {
        QProcess pgctl;
        pgctl.setProcessChannelMode(QProcess::MergedChannels);
        pgctl.setWorkingDirectory(QStringLiteral("/"));
        const QString program = tavro::db::LocalServer::binDir() + QStringLiteral("/pg_ctl");
        const QStringList args{QStringLiteral("-D"),        m_servidor->dataDir(), QStringLiteral("-m"),
                               QStringLiteral("immediate"), QStringLiteral("-w"),  QStringLiteral("stop")};
        if (geteuid() == 0)
            pgctl.start(QStringLiteral("runuser"),
                        QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), program} + args);
        else
            pgctl.start(program, args);
        ASSERT_TRUE(pgctl.waitForFinished(60000));
        ASSERT_EQ(pgctl.exitCode(), 0) << pgctl.readAll().toStdString();
    }

    // What a transaction writes stays in the server's memory until a commit writes it out, as it
    // may be when the server crashes: the WAL writer waits its longest between rounds. A start
    // writes the server's settings anew: made again after each.
    void escritaAdiada()
    {
        ASSERT_NO_THROW(tavro::db::withConnection(m_servidor->connInfo(), QStringLiteral("escrita_adiada"), [](QSqlDatabase& d) {
            tavro::db::execOrThrow(d, QStringLiteral("ALTER SYSTEM SET wal_writer_delay = '10s'"), QStringLiteral("setting"));
            tavro::db::execOrThrow(d, QStringLiteral("SELECT pg_catalog.pg_reload_conf()"), QStringLiteral("setting"));
        }));
    }

private:
    QTemporaryDir m_pasta;
    QTemporaryFile m_passfile{QStringLiteral("/tmp/tavro-pass-XXXXXX")};
    QString m_balconista;
    std::unique_ptr<tavro::db::LocalServer> m_servidor;  // destroyed before the folder
};

// The fixture of a test suite on a server of its own: made when the suite starts (its own
// SetUpTestSuite calls comServidor), started before each test, gone when the suite ends.
class NoServidorProprio : public ::testing::Test {
protected:
    static void comServidor(const QString& prefixo, tavro::db::LocalServer::Durability durabilidade)
    {
        proprio = new ServidorProprio(prefixo, durabilidade);
    }
    static void TearDownTestSuite()
    {
        delete proprio;
        proprio = nullptr;
    }
    void SetUp() override { ASSERT_NO_THROW(proprio->local().start()); }
    static tavro::db::LocalServer& servidor() { return proprio->local(); }

    static inline ServidorProprio* proprio = nullptr;
};

}  // namespace tavro::test
