#pragma once
// A go-between for a test server's connections: it listens on a Unix socket of its own, forwards
// every byte both ways and, once armed, closes a client's connection as soon as the server's answer
// to a COMMIT has arrived, without handing that answer over (the server committed, the client never
// learns it), or, held, closes it at the COMMIT the client sends, which the server never gets; or
// closes it at the answer to a statement of a given text. It reads the server's side as the
// protocol frames it: a type byte, then an int32 length that counts itself; the client's side the
// same way after its startup message (no type byte) when it looks for a statement's text.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

namespace tavro::test {

class CortaCommit {
public:
    // connInfo: the server's libpq connection string (host a socket folder, or a host name).
    explicit CortaCommit(const QString& connInfo);
    ~CortaCommit();
    CortaCommit(const CortaCommit&) = delete;
    CortaCommit& operator=(const CortaCommit&) = delete;

    // The socket folder to connect to as host (the port is the server's).
    QString pasta() const { return m_pasta.path(); }
    // The same connection string through the go-between.
    const QString& connInfo() const { return m_connInfo; }
    // The next COMMIT the server answers on any connection is cut there.
    void arma() { m_armado = true; }
    // The next COMMIT a client sends never reaches the server: the client's connection is closed
    // there, the server's side is held open (its session stays in its transaction, as after a
    // cable pulled) until the go-between ends.
    void retem() { m_retendo = true; }
    // The next message any client sends never reaches the server: that client's connection is
    // closed there, the server's side held open (idle in its transaction, with its locks) until the
    // go-between ends.
    void retemProxima() { m_retendoQualquer = true; }
    // The next statement a client runs whose text starts with texto (runs of blanks read as one;
    // a simple query, a statement prepared by PREPARE and then executed, or a parse message) is
    // run by the server, and the client's connection is closed as soon as the server's end of it
    // (its command tag, or its error) arrives, that message not handed over.
    void armaNaResposta(const QByteArray& texto);
    // The COMMITs (and statements) cut so far.
    int cortes() const { return m_cortes; }

private:
    void roda();

    QTemporaryDir m_pasta;
    QString m_connInfo;
    QString m_servidor;  // the server's socket file, or host:port
    int m_escuta = -1;
    int m_acorda[2] = {-1, -1};
    std::atomic<bool> m_armado{false};
    std::atomic<bool> m_retendo{false};
    std::atomic<bool> m_retendoQualquer{false};
    std::atomic<int> m_cortes{0};
    std::mutex m_mutex;
    QByteArray m_textoArmado;  // under m_mutex: the statement armaNaResposta waits for, empty for none
    std::thread m_laco;
};

// The connection of that name closed and opened again through the go-between for the life of this
// object, then again on its own host; a clerk's gets the application role again at each opening.
class SessaoPeloCorte {
public:
    SessaoPeloCorte(const QString& connectionName, const CortaCommit& corte);
    ~SessaoPeloCorte();
    SessaoPeloCorte(const SessaoPeloCorte&) = delete;
    SessaoPeloCorte& operator=(const SessaoPeloCorte&) = delete;
    // Whether it opened through the go-between.
    bool aberta() const { return m_aberta; }

private:
    QString m_nome;
    QString m_direto;  // its own host
    bool m_aberta = false;
};

}  // namespace tavro::test
