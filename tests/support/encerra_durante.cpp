#include "support/encerra_durante.h"

#include <QByteArray>
#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <mutex>
#include <thread>

namespace tavro::test {

namespace {

// The bound of the wait: past it the thread gives up, whatever the process does.
constexpr auto kLimite = std::chrono::seconds(60);
// How often the process's state is read.
constexpr auto kIntervalo = std::chrono::milliseconds(20);

// One row for process $1: whether it was ended here, its wait, its statement, what espera() noted,
// and whether it waits for the lock this object's session ($4) holds. It is ended only while it
// waits for the event $2 (and, where this object holds a lock, for that lock) at the statement
// meant, found by $3 in its text or, in pg_sleep, in the note; and only when the read before ($5)
// saw it waiting so already: the text and the note are of the view's snapshot, taken as the
// statement reading it began, the wait is read after it, so the text read once the wait has been
// seen is the waiting statement's.
const char* const kOlha =
    "SELECT CASE WHEN $5::bool AND a.wait_event = $2 AND ($4::int = 0 OR b.nossa) AND (strpos(upper(a.query), upper($3)) > 0 "
    "OR (a.wait_event = 'PgSleep' AND strpos(upper(a.application_name), upper($3)) > 0)) "
    "THEN pg_terminate_backend(a.pid, 10000) END, "
    "coalesce(a.wait_event, ''), a.query, a.application_name, b.nossa "
    "FROM pg_stat_activity a, LATERAL (SELECT $4::int = ANY (pg_blocking_pids(a.pid)) AS nossa) b WHERE a.pid = $1";

QString erroDe(PGconn* c)
{
    return QString::fromUtf8(PQerrorMessage(c)).trimmed();
}

bool comando(PGconn* c, const QByteArray& sql, QString* erro)
{
    PGresult* r = PQexec(c, sql.constData());
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    if (!ok)
        *erro = QStringLiteral("%1: %2").arg(QString::fromUtf8(sql), QString::fromUtf8(PQresultErrorMessage(r)).trimmed());
    PQclear(r);
    return ok;
}

}  // namespace

struct Encerramento::Estado {
    QByteArray connInfo;
    int pid = 0;
    QByteArray espera;
    QByteArray trecho;
    QByteArray trava;

    std::mutex mutex;
    std::condition_variable sinal;
    bool pronto = false;  // the lock is held (or could not be)
    bool parar = false;   // the action has returned
    bool encerrou = false;
    QString falha;
    std::thread laco;

    void roda();
    // Reads the process's state once, ending it when it waits at the statement meant; false once
    // the wait is over (ended, or given up with falha set).
    bool olha(PGconn* c, int travaPid, QString* visto, bool* esperando);
    void avisaPronto()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        pronto = true;
        sinal.notify_all();
    }
};

bool Encerramento::Estado::olha(PGconn* c, int travaPid, QString* visto, bool* esperando)
{
    const QByteArray pidTexto = QByteArray::number(pid);
    const QByteArray travaTexto = QByteArray::number(travaPid);
    const bool viuAntes = *esperando;
    const char* valores[] = {pidTexto.constData(), espera.constData(), trecho.constData(), travaTexto.constData(),
                             viuAntes ? "true" : "false"};
    PGresult* r = PQexecParams(c, kOlha, 5, nullptr, valores, nullptr, nullptr, 0);
    const bool lido = PQresultStatus(r) == PGRES_TUPLES_OK;
    const bool existe = lido && PQntuples(r) == 1;
    const QString erro = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
    const QByteArray encerrado = existe && !PQgetisnull(r, 0, 0) ? PQgetvalue(r, 0, 0) : "";
    const QByteArray evento = existe ? PQgetvalue(r, 0, 1) : "";
    const QString texto = existe ? QString::fromUtf8(PQgetvalue(r, 0, 2)).simplified().left(200) : QString();
    const QString nota = existe ? QString::fromUtf8(PQgetvalue(r, 0, 3)) : QString();
    const bool nossa = existe && QByteArray(PQgetvalue(r, 0, 4)) == "t";
    PQclear(r);
    const QString procurado = QString::fromUtf8(trecho);
    if (!lido) {
        falha = QStringLiteral("reading the state of process %1: %2").arg(pid).arg(erro);
        return false;
    }
    if (!existe) {
        falha = QStringLiteral("process %1 ended before it waited at \"%2\"").arg(pid).arg(procurado);
        return false;
    }
    if (encerrado == "t") {
        encerrou = true;
        return false;
    }
    if (encerrado == "f") {
        falha = QStringLiteral("process %1 did not end within 10 s of being told to").arg(pid);
        return false;
    }
    *visto = QStringLiteral("waiting for \"%1\" at \"%2\"%3")
                 .arg(QString::fromUtf8(evento), texto, evento == "PgSleep" ? QStringLiteral(" (%1)").arg(nota) : QString());
    // Waits that never lead to the statement meant, seen twice: for this object's lock at another
    // statement (let go as the thread ends), or in espera() at another write (cancelled, as it would
    // hold the test for a minute).
    *esperando = evento == espera && (travaPid == 0 || nossa);
    if (!viuAntes || !*esperando)
        return true;
    if (nossa) {
        falha = QStringLiteral("process %1 was not ended: it is %2, not at \"%3\"").arg(pid).arg(*visto, procurado);
        return false;
    }
    PQclear(PQexecParams(c, "SELECT pg_cancel_backend($1::int)", 1, nullptr, valores, nullptr, nullptr, 0));
    falha = QStringLiteral("process %1 was not ended: it is %2, not at \"%3\" (its statement cancelled)")
                .arg(pid)
                .arg(*visto, procurado);
    return false;
}

void Encerramento::Estado::roda()
{
    PGconn* c = PQconnectdb(connInfo.constData());
    PGconn* t = nullptr;
    if (PQstatus(c) != CONNECTION_OK)
        falha = QStringLiteral("connecting to end process %1: %2").arg(pid).arg(erroDe(c));
    if (falha.isEmpty() && !trava.isEmpty()) {
        t = PQconnectdb(connInfo.constData());
        if (PQstatus(t) != CONNECTION_OK)
            falha = QStringLiteral("connecting to take the lock: %1").arg(erroDe(t));
        else if (comando(t, "BEGIN", &falha) && comando(t, "SET LOCAL lock_timeout = '10s'", &falha))
            comando(t, trava, &falha);
    }
    avisaPronto();
    const auto limite = std::chrono::steady_clock::now() + kLimite;
    QString visto = QStringLiteral("never seen waiting");
    bool esperando = false;
    while (falha.isEmpty() && olha(c, t ? PQbackendPID(t) : 0, &visto, &esperando)) {
        std::unique_lock<std::mutex> lock(mutex);
        sinal.wait_for(lock, kIntervalo, [this] { return parar; });
        if (parar)
            falha = QStringLiteral("the action ended, process %1 never ended at \"%2\": it was last %3")
                        .arg(pid)
                        .arg(QString::fromUtf8(trecho), visto);
        else if (std::chrono::steady_clock::now() > limite)
            falha = QStringLiteral("process %1 did not wait at \"%2\" within %3 s: it was last %4")
                        .arg(pid)
                        .arg(QString::fromUtf8(trecho))
                        .arg(std::chrono::seconds(kLimite).count())
                        .arg(visto);
    }
    if (t) {
        QString ignorado;
        comando(t, "ROLLBACK", &ignorado);
        PQfinish(t);
    }
    // Not ended as meant: the test has failed. Once the action has returned the session is ended
    // all the same, so that no later step of the test waits for what it holds.
    if (!encerrou) {
        {
            std::unique_lock<std::mutex> lock(mutex);
            sinal.wait(lock, [this] { return parar; });
        }
        const QByteArray pidTexto = QByteArray::number(pid);
        const char* valores[] = {pidTexto.constData()};
        PQclear(PQexecParams(c, "SELECT pg_terminate_backend($1::int, 10000)", 1, nullptr, valores, nullptr, nullptr, 0));
    }
    PQfinish(c);
}

Encerramento::Encerramento(const QString& connInfo, int pid, const QString& espera, const QString& trecho, const QString& trava)
    : m(std::make_unique<Estado>())
{
    m->connInfo = connInfo.toUtf8();
    m->pid = pid;
    m->espera = espera.toUtf8();
    m->trecho = trecho.toUtf8();
    m->trava = trava.toUtf8();
    Estado* e = m.get();
    m->laco = std::thread([e] { e->roda(); });
    std::unique_lock<std::mutex> lock(m->mutex);
    m->sinal.wait(lock, [e] { return e->pronto; });
}

Encerramento::~Encerramento()
{
    if (m)
        join();
}

Encerramento::Encerramento(Encerramento&&) noexcept = default;

bool Encerramento::join()
{
    if (!m->laco.joinable())
        return m->encerrou;
    {
        const std::lock_guard<std::mutex> lock(m->mutex);
        m->parar = true;
        m->sinal.notify_all();
    }
    m->laco.join();
    if (!m->encerrou)
        ADD_FAILURE() << m->falha.toStdString();
    return m->encerrou;
}

Encerramento EncerraQuandoDormir(const QString& connInfo, int pid, const QString& escrita)
{
    return Encerramento(connInfo, pid, QStringLiteral("PgSleep"), escrita, QString());
}

Encerramento EncerraQuandoEsperar(const QString& connInfo, int pid, const QString& trava, const QString& trecho)
{
    return Encerramento(connInfo, pid, QStringLiteral("relation"), trecho, trava);
}

}  // namespace tavro::test
