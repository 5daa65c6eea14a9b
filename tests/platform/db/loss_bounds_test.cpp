// Over a lost connection the program goes on and the clerk never waits without bound: a commit in
// doubt is settled by the next statement, commit or rollback, never by a destructor; the clerk's own
// old session, left alive on the server by a cut cable, is ended as the application's sessions can
// end it (a NOINHERIT login acting as the application's role); a transaction begun again never
// waits for locks without end.

#include "dbfixture.h"

#include "platform/db/updatesql.h"
#include "support/corta_commit.h"

#include <QElapsedTimer>
#include <functional>
#include <optional>
#include <string>

namespace {

class LossBounds : public DbTest {
protected:
    // The host's session as a plant's clerk has it: a NOINHERIT login acting as the application's
    // role once its password was proved (tavro.set_role).
    LossBounds() { balconista = true; }
    void SetUp() override
    {
        DbTest::SetUp();
        raw(owner(), QStringLiteral("CREATE TABLE public.linha (id int PRIMARY KEY, nome text)"));
        corte = std::make_unique<tavro::test::CortaCommit>(fresh.connInfo());
        host.close();
        host.setHostName(corte->pasta());
        reabre();
    }
    void TearDown() override
    {
        DbTest::TearDown();
        host.close();
        corte.reset();
    }
    std::string nomes()
    {
        return scalar(owner(),
                      QStringLiteral("SELECT coalesce(string_agg(concat(id, ':', nome), ',' ORDER BY id), '') FROM public.linha"))
            .toString()
            .toStdString();
    }
    bool vivo(int pid)
    {
        return scalar(owner(), QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = %1").arg(pid)).toInt() > 0;
    }
    void executa(const QString& sql)
    {
        auto q = query(sql);
        q->ExecSQL();
    }

    std::unique_ptr<tavro::test::CortaCommit> corte;
};

// A query prepared on the lost session and destroyed first after the host's reopen lets its
// statement go and asks nothing: whatever became of the commit in doubt (stored, undone and done
// again, undone and given up, not known), the process goes on and the next use says it, once.
TEST_F(LossBounds, ACommitInDoubtIsSettledByTheNextUseNeverByADestructor)
{
    const struct {
        const char* caso;
        bool guardado;          // the server stored the COMMIT (else it never got it)
        bool outroNoMeio;       // another workstation changes the row the transaction read
        bool semStatus;         // the server cannot say what became of it
        TCommitOutcome dito;    // what the next use raises (None: nothing, it goes on)
        bool relataPerdido;     // it raises the report of the transaction given up
        const char* guardados;  // public.linha at the end
    } casos[] = {
        {"stored", true, false, false, TCommitOutcome::Stored, false, "1:um,2:dois"},
        {"undone and done again", false, false, false, TCommitOutcome::None, false, "1:um,2:dois"},
        {"undone and given up", false, true, false, TCommitOutcome::None, true, "2:DOIS"},
        {"not known", true, false, true, TCommitOutcome::Unknown, false, "1:um,2:dois"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        raw(owner(), QStringLiteral("TRUNCATE public.linha"));
        raw(owner(), QStringLiteral("INSERT INTO public.linha VALUES (2, 'dois')"));
        db->StartTransaction();
        auto lida = query(QStringLiteral("SELECT nome FROM public.linha WHERE id = :id"));
        lida->ParamByName(QStringLiteral("id")).SetAsInteger(2);
        lida->Open();
        executa(QStringLiteral("INSERT INTO public.linha VALUES (1, 'um')"));
        if (c.guardado)
            corte->arma();
        else
            raw(owner(), QStringLiteral("SELECT pg_terminate_backend(%1, 10000)").arg(tavro::test::BackendPid("host")));
        EXPECT_EQ(falha([&] { db->Commit(); }).CommitOutcome(), TCommitOutcome::InDoubt);
        reabre();
        if (c.outroNoMeio)
            raw(owner(), QStringLiteral("UPDATE public.linha SET nome = 'DOIS' WHERE id = 2"));
        if (c.semStatus)  // the application's role may not ask
            raw(owner(), QStringLiteral("REVOKE EXECUTE ON FUNCTION pg_catalog.pg_xact_status(xid8) FROM PUBLIC"));
        ForgetShownConnectionLosses();
        lida.reset();  // a destructor: nothing raised, nothing asked
        const std::optional<EDatabaseError> dito = erroDe([&] { db->Execute(QStringLiteral("SELECT 1")); });
        const bool raises = c.dito != TCommitOutcome::None || c.relataPerdido;
        ASSERT_EQ(dito.has_value(), raises) << (dito ? dito->Message().toStdString() : std::string());
        if (dito) {
            EXPECT_EQ(dito->CommitOutcome(), c.dito) << dito->Message().toStdString();
            EXPECT_EQ(dito->ReportsLostTransaction(), c.relataPerdido) << dito->Message().toStdString();
        }
        // Said once: the use after it runs.
        EXPECT_NO_THROW(db->Execute(QStringLiteral("SELECT 1")));
        EXPECT_EQ(nomes(), c.guardados);
        if (c.semStatus)
            raw(owner(), QStringLiteral("GRANT EXECUTE ON FUNCTION pg_catalog.pg_xact_status(xid8) TO PUBLIC"));
        ForgetShownConnectionLosses();
    }
}

// A COMMIT that never reached the server while the clerk's old session lives on there (a cable
// pulled): that session is ended as the clerk's own login may end it, though the session acts as
// the application's role, and the commit is done once on the new session.
TEST_F(LossBounds, TheClerksOwnOldSessionIsEndedAndTheCommitStoredOnce)
{
    TUpdateSQL update;
    auto linhas = query(QStringLiteral("SELECT id, nome FROM public.linha ORDER BY id"));
    linhas->SetCachedUpdates(true);
    update.InsertSQL().SetText(QStringLiteral("INSERT INTO public.linha (id, nome) VALUES (:id, :nome)"));
    update.SetDataSet(linhas.get());
    linhas->SetUpdateObject(&update);
    linhas->Open();
    linhas->Append();
    linhas->FieldByName(QStringLiteral("id"))->SetAsInteger(1);
    linhas->FieldByName(QStringLiteral("nome"))->SetAsString(QStringLiteral("um"));
    linhas->Post();
    const int antiga = tavro::test::BackendPid("host");
    db->StartTransaction();
    linhas->ApplyUpdates();
    corte->retem();
    EXPECT_EQ(falha([&] { db->Commit(); }).CommitOutcome(), TCommitOutcome::InDoubt);
    EXPECT_TRUE(vivo(antiga));
    reabre();
    ForgetShownConnectionLosses();
    db->StartTransaction();
    linhas->ApplyUpdates();
    db->Commit();
    linhas->CommitUpdates();
    EXPECT_FALSE(linhas->UpdatesPending());
    EXPECT_EQ(nomes(), "1:um");
    EXPECT_FALSE(vivo(antiga)) << "the old session is gone";
    linhas.reset();
}

// Lost before its COMMIT while the old session lives on, idle in its transaction with its locks (a
// row written: the transaction has an id; a table locked: none yet): the old session is ended, the
// transaction begun again and committed in a few seconds, its work stored once. A lock another
// session holds gives the transaction up after a bounded wait, told, nothing stored, whatever wait
// the transaction set for itself.
TEST_F(LossBounds, ATransactionBegunAgainNeverWaitsForLocksWithoutEnd)
{
    const struct {
        const char* caso;
        const char* trabalho;
        bool outroBloqueia;  // another session holds the row when the work runs again
        const char* guardados;
    } casos[] = {
        {"a row written", "UPDATE public.linha SET nome = 'UM' WHERE id = 1", false, "1:UM"},
        {"a table locked", "LOCK TABLE public.linha IN EXCLUSIVE MODE", false, "1:um"},
        {"a row another session holds", "UPDATE public.linha SET nome = 'UM' WHERE id = 1", true, "1:um"},
        {"a row another session holds, after a wait without end the transaction set",
         "SET LOCAL lock_timeout = 0; UPDATE public.linha SET nome = 'UM' WHERE id = 1", true, "1:um"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        raw(owner(), QStringLiteral("TRUNCATE public.linha"));
        raw(owner(), QStringLiteral("INSERT INTO public.linha VALUES (1, 'um')"));
        const int antiga = tavro::test::BackendPid("host");
        db->StartTransaction();
        executa(QString::fromLatin1(c.trabalho));
        corte->retemProxima();
        const EDatabaseError perda = falha([&] { executa(QStringLiteral("SELECT 1")); });
        EXPECT_FALSE(perda.LostConnection().isEmpty()) << perda.Message().toStdString();
        EXPECT_TRUE(vivo(antiga));
        reabre();
        ForgetShownConnectionLosses();
        if (c.outroBloqueia) {
            // Once the old session is gone, another workstation takes the row and keeps it.
            raw(owner(), QStringLiteral("SELECT pg_terminate_backend(%1, 10000)").arg(antiga));
            raw(colega(), QStringLiteral("BEGIN"));
            raw(colega(), QStringLiteral("SELECT 1 FROM public.linha WHERE id = 1 FOR UPDATE"));
        }
        QElapsedTimer relogio;
        relogio.start();
        const std::optional<EDatabaseError> relato = erroDe([&] { db->Commit(); });
        EXPECT_LT(relogio.elapsed(), 6000);
        EXPECT_EQ(relato.has_value(), c.outroBloqueia) << (relato ? relato->Message().toStdString() : std::string());
        if (relato) {
            EXPECT_TRUE(relato->ReportsLostTransaction());
        }
        EXPECT_FALSE(db->InTransaction());
        if (c.outroBloqueia)
            raw(colega(), QStringLiteral("ROLLBACK"));
        EXPECT_EQ(nomes(), c.guardados);
        EXPECT_FALSE(vivo(antiga)) << "the old session is gone";
        ForgetShownConnectionLosses();
    }
}

// A transaction given up is told in the clerk's words: why, in Portuguese (another user's lock on
// the rows, a statement the server refused on the new session), never the server's text, a name it
// echoes or a statement's text; what to redo as work (the rows it wrote, by table), never a read's
// row lock; and nothing stored. Lost before its commit, the commit that follows the box never says
// it stored it; the next transaction runs as any other.
TEST_F(LossBounds, AGivenUpTransactionIsToldInTheClerksWords)
{
    // A role of this database's own whose name a refusal echoes: a direction override and a bell.
    const QString papel = host.databaseName() + QString::fromUtf8("_pa\u202Epel\a");
    const QString citado = QLatin1Char('"') + papel + QLatin1Char('"');
    raw(owner(), QStringLiteral("CREATE ROLE %1").arg(citado));
    raw(owner(), QStringLiteral("GRANT ALL ON public.linha TO %1").arg(citado));
    const auto concede = [&] { raw(owner(), QStringLiteral("GRANT %1 TO %2").arg(citado, host.userName())); };
    const auto revoga = [&] { raw(owner(), QStringLiteral("REVOKE %1 FROM %2").arg(citado, host.userName())); };
    // Another workstation takes the row once the lost session is gone, and keeps it.
    const auto bloqueia = [&](int antiga) {
        raw(owner(), QStringLiteral("SELECT pg_terminate_backend(%1, 10000)").arg(antiga));
        raw(colega(), QStringLiteral("BEGIN"));
        raw(colega(), QStringLiteral("SELECT 1 FROM public.linha WHERE id = 1 FOR UPDATE"));
    };
    const auto leParaAlterar = [&] {
        auto lida = query(QStringLiteral("SELECT nome FROM public.linha WHERE id = 1 FOR UPDATE"));
        lida->Open();
        executa(QStringLiteral("UPDATE public.linha SET nome = 'UM' WHERE id = 1"));
    };
    const struct {
        const char* caso;
        std::function<void()> faz;
        bool commitPerdido;  // lost at its COMMIT, which the server never got (else before it)
        std::function<void(int)> entre;
        const char* motivo;
        const char* refazer;
    } casos[] = {
        {"a row another session holds", leParaAlterar, false, bloqueia, "Motivo: outro usuário está com os registros bloqueados.",
         "Refaça estas operações:\n- alteração de 1 registro(s) em "
         "PUBLIC.LINHA\n\n"},
        {"a row another session holds, the commit undone", leParaAlterar, true, bloqueia,
         "Motivo: outro usuário está com os registros bloqueados.",
         "Refaça estas operações:\n- alteração de 1 registro(s) em "
         "PUBLIC.LINHA\n\n"},
        {"a statement refused, its role's name hostile",
         [&] {
             executa(QStringLiteral("SET LOCAL ROLE %1").arg(citado));
             executa(QStringLiteral("INSERT INTO public.linha VALUES (2, 'dois')"));
         },
         false, [&](int) { revoga(); }, "Motivo: o servidor recusou",
         "Refaça estas operações:\n- inclusão de 1 registro(s) em PUBLIC.LINHA\n\n"},
        {"a read-only transaction whose role is refused",
         [&] {
             executa(QStringLiteral("SET LOCAL ROLE %1").arg(citado));
             auto lida = query(QStringLiteral("SELECT nome FROM public.linha WHERE id = 1"));
             lida->Open();
         },
         false, [&](int) { revoga(); }, "Motivo: o servidor recusou", "Refaça a operação em andamento."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        raw(owner(), QStringLiteral("TRUNCATE public.linha"));
        raw(owner(), QStringLiteral("INSERT INTO public.linha VALUES (1, 'um')"));
        concede();
        const int antiga = tavro::test::BackendPid("host");
        db->StartTransaction();
        c.faz();
        if (c.commitPerdido) {
            raw(owner(), QStringLiteral("SELECT pg_terminate_backend(%1, 10000)").arg(antiga));
            EXPECT_EQ(falha([&] { db->Commit(); }).CommitOutcome(), TCommitOutcome::InDoubt);
        }
        reabre();
        ForgetShownConnectionLosses();
        c.entre(antiga);
        const EDatabaseError relato = falha([&] { executa(QStringLiteral("INSERT INTO public.linha VALUES (3, 'tres')")); });
        const QString texto = relato.Message();
        SCOPED_TRACE(texto.toStdString());
        EXPECT_TRUE(relato.ReportsLostTransaction());
        EXPECT_TRUE(texto.contains(QStringLiteral("nada dele foi gravado")) ||
                    texto.contains(QStringLiteral("nada dela foi gravado")));
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.motivo)));
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.refazer)));
        for (const char* alheio : {"SQL:", "- comando", "canceling", "lock timeout", "permission denied", "set role"})
            EXPECT_FALSE(texto.contains(QLatin1String(alheio), Qt::CaseInsensitive)) << alheio;
        EXPECT_FALSE(texto.contains(QChar(0x202E)) || texto.contains(QLatin1Char('\a'))) << "a name echoed raw";
        EXPECT_TRUE(ShowConnectionLoss(relato));
        if (!c.commitPerdido) {
            // The box again, shown once in the clerk's action.
            const std::optional<EDatabaseError> commit = erroDe([&] { db->Commit(); });
            EXPECT_TRUE(commit.has_value()) << "the commit after the box says it stored the work";
            if (commit) {
                EXPECT_EQ(commit->Message(), texto);
                EXPECT_FALSE(ShowConnectionLoss(*commit));
            }
            EXPECT_NO_THROW(db->Commit());
        }
        EXPECT_FALSE(db->InTransaction());
        raw(colega(), QStringLiteral("ROLLBACK"));
        EXPECT_EQ(nomes(), "1:um");
        // The next transaction is one as any other.
        db->StartTransaction();
        executa(QStringLiteral("INSERT INTO public.linha VALUES (4, 'quatro')"));
        db->Commit();
        EXPECT_EQ(nomes(), "1:um,4:quatro");
        revoga();
        ForgetShownConnectionLosses();
    }
    raw(owner(), QStringLiteral("DROP OWNED BY %1").arg(citado));
    raw(owner(), QStringLiteral("DROP ROLE %1").arg(citado));
}

}  // namespace
