#pragma once
// A standalone export run by tavro-host as another workstation would: its own connection, the print
// dialog and a preview's print button answered, pages written under the directory.

#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QTemporaryDir>

namespace standalone_test {

// The host's environment: a lock waited for up to 30 seconds, the database only from --db.
inline void AmbienteHost(QProcess& host)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TAVRO_LOCK_TIMEOUT", "30");
    env.remove("TAVRO_DB");
    host.setProcessEnvironment(env);
}

// The host's answers file under the directory; its path, empty when it could not be written.
inline QString EscreveRespostas(const QTemporaryDir& dir, const QByteArray& respostas)
{
    QFile arquivo(dir.filePath("answers.txt"));
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(respostas) != respostas.size())
        return {};
    return arquivo.fileName();
}

inline void IniciaHost(QProcess& host, const char* caminho, const QString& conexao, const QTemporaryDir& dir,
                       const QString& exporta, const QString& chaves)
{
    const QString respostas = EscreveRespostas(dir, "Imprimir => OK\nVisualização => Imprimir\n");
    AmbienteHost(host);
    host.start(QString::fromLocal8Bit(caminho),
               {"--db", conexao, "--answers", respostas, "--out", dir.filePath("out"), "print", exporta, "--select", chaves});
}

// True once the host waits for the note sequence's lock (within ten seconds).
inline bool EsperaBloqueio(QSqlDatabase& conn, QProcess& host)
{
    for (int i = 0; i < 200; ++i) {
        QSqlQuery espera(conn);
        if (espera.exec("SELECT count(*) FROM pg_locks WHERE NOT granted AND relation = "
                        "'tavro_mat.nota_saida_sequencia'::regclass AND database = "
                        "(SELECT oid FROM pg_database WHERE datname = current_database())") &&
            espera.next() && espera.value(0).toInt() > 0)
            return true;
        host.waitForFinished(50);
    }
    return false;
}

// The text of the report the host wrote for the export (empty when there is none).
inline QString PaginasHost(const QTemporaryDir& dir, const QString& exporta)
{
    QFile texto(dir.filePath("out/" + exporta + "-1.txt"));
    return texto.open(QIODevice::ReadOnly) ? QString::fromUtf8(texto.readAll()) : QString();
}

}  // namespace standalone_test
