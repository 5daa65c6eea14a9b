#pragma once
// Ends a session's server process from a connection of its own while that process waits at the
// statement meant: in pg_sleep, where a trigger of the test holds a write (espera()), or for a
// table lock this object holds, as when the server ends a session in the middle of a statement.
// The process is ended only there: a wait at another statement is never cut.

#include "platform/db/errors.h"

#include <QString>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace tavro::test {

// What espera() runs first: it names the write it holds, "UPDATE tavro_fin.cliente" (its event and
// table), in the session's application_name for the rest of the transaction, where
// EncerraQuandoDormir finds it (the text of a prepared statement is "EXECUTE ..." there).
inline QString AnotaEscrita()
{
    return QStringLiteral(
        "PERFORM set_config('application_name', TG_OP || ' ' || TG_TABLE_SCHEMA || '.' || TG_TABLE_NAME, true);");
}

// The statements that hold every write of `evento` (INSERT, UPDATE) on `tabela` in pg_sleep, each
// run once: the trigger function (once a database), then the trigger.
inline QString FuncaoEspera()
{
    return QStringLiteral(
               "CREATE FUNCTION public.espera() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN %1 PERFORM pg_sleep(60); "
               "RETURN NEW; END $$")
        .arg(AnotaEscrita());
}
inline QString GatilhoEspera(const QString& evento, const QString& tabela)
{
    return QStringLiteral("CREATE TRIGGER espera BEFORE %1 ON %2 FOR EACH ROW EXECUTE FUNCTION public.espera()")
        .arg(evento, tabela);
}
// The same for the rows that meet quando (the trigger's WHEN, on OLD and NEW) only.
inline QString GatilhoEsperaQuando(const QString& evento, const QString& tabela, const QString& quando)
{
    return QStringLiteral("CREATE TRIGGER espera BEFORE %1 ON %2 FOR EACH ROW WHEN (%3) EXECUTE FUNCTION public.espera()")
        .arg(evento, tabela, quando);
}
// The condition of the update that marks a row printed (its SITUACAO becoming 'I'), of the row
// whose key column holds chave.
inline QString MarcaImpressaDe(const QString& coluna, double chave)
{
    return QStringLiteral("NEW.situacao = 'I' AND OLD.situacao IS DISTINCT FROM 'I' AND NEW.%1 = %2")
        .arg(coluna, QString::number(chave, 'f', 0));
}

// A thread, from its making to join(), that reads the process's state on a connection of its own
// and ends the process once it waits at the statement meant. It gives up, and join() says why, once
// the process has ended otherwise, waits at another statement for the lock this object holds (the
// lock let go, so the statement goes on) or sleeps in espera() at another write (that statement
// cancelled), once the action that runs the statement has returned without it, or past a minute.
class Encerramento {
public:
    Encerramento(const QString& connInfo, int pid, const QString& espera, const QString& trecho, const QString& trava);
    ~Encerramento();
    Encerramento(Encerramento&&) noexcept;
    Encerramento& operator=(Encerramento&&) = delete;

    // Once the action that runs the statement has returned: the thread ends (the lock it held with
    // it). When the process was not ended at the statement meant, fails the test with what it was
    // doing and ends it now, so that no later step waits for what its session holds; true when it
    // was. Run by the destructor when not before.
    bool join();

private:
    struct Estado;
    std::unique_ptr<Estado> m;
};

// Ends process pid once it sleeps in espera() at the write `escrita`, "UPDATE tavro_fin.cliente"
// (as espera() names it), or at a statement whose text holds it ("COMMIT", for a trigger deferred
// to the commit).
[[nodiscard]] Encerramento EncerraQuandoDormir(const QString& connInfo, int pid, const QString& escrita);

// Takes the lock `trava` ("LOCK TABLE x IN ACCESS EXCLUSIVE MODE") on a session of its own before it
// returns, then ends process pid once it waits for that lock at a statement whose text holds
// `trecho`; the lock is let go then, or as the thread gives up.
[[nodiscard]] Encerramento EncerraQuandoEsperar(const QString& connInfo, int pid, const QString& trava, const QString& trecho);

// Runs work while a thread of its own ends the session of process pid once it sleeps at the write
// `escrita` (EncerraQuandoDormir): the database error work raised; none, and a failure, when it
// raised none or another error.
inline std::optional<EDatabaseError> PerdaAoDormir(const QString& connInfo, int pid, const QString& escrita,
                                                   const std::function<void()>& work)
{
    Encerramento encerra = EncerraQuandoDormir(connInfo, pid, escrita);
    std::optional<EDatabaseError> erro;
    try {
        work();
        ADD_FAILURE() << "the loss was not raised";
    } catch (const EDatabaseError& e) {
        erro = e;
    } catch (const std::exception& e) {
        ADD_FAILURE() << "not a database error: " << e.what();
    }
    encerra.join();
    return erro;
}

}  // namespace tavro::test
