// A COMMIT whose answer the connection took with it: the server may have stored the transaction.
// The host's connection runs through a go-between that closes it once the server has answered the
// COMMIT (stored), or the server ends the session before the COMMIT reaches it (undone). Either way
// the commit says the outcome is to be checked; the first use of the session the host opens in its
// place asks the server, and the same save then stores each row once.

#include "dbfixture.h"

#include "platform/db/updatesql.h"
#include "support/corta_commit.h"

#include <functional>
#include <string>

namespace {

class LostCommit : public DbTest {
protected:
    LostCommit() { balconista = true; }
    void SetUp() override
    {
        DbTest::SetUp();
        corte = std::make_unique<tavro::test::CortaCommit>(fresh.connInfo());
        host.close();
        host.setHostName(corte->pasta());
        reabre();
        raw(owner(), QStringLiteral("CREATE TABLE public.com_chave (id int PRIMARY KEY, nome text)"));
        raw(owner(), QStringLiteral("CREATE TABLE public.sem_chave (id int, nome text)"));
        raw(owner(), QStringLiteral("CREATE TABLE public.por_omissao (id serial PRIMARY KEY, nome text)"));
    }
    void TearDown() override
    {
        DbTest::TearDown();
        host.close();
        corte.reset();
    }
    int pid() { return scalar(host, QStringLiteral("SELECT pg_backend_pid()")).toInt(); }
    // The names in a table as the other workstation sees them (a drawn id is whatever the sequence
    // gave, a draw undone included).
    std::string nomes(const QString& tabela)
    {
        return scalar(other(), QStringLiteral("SELECT string_agg(nome, ',' ORDER BY id) FROM ") + tabela)
            .toString()
            .toStdString();
    }
    // An open cached-updates query over a table's id and nome, written by update's statements.
    std::unique_ptr<TQuery> cacheada(const QString& tabela, TUpdateSQL& update, const QString& insert, const QString& modify = {},
                                     const QString& remove = {})
    {
        auto q = query(QStringLiteral("SELECT id, nome FROM %1 ORDER BY id").arg(tabela));
        q->SetCachedUpdates(true);
        update.InsertSQL().SetText(insert);
        update.ModifySQL().SetText(modify);
        update.DeleteSQL().SetText(remove);
        q->SetUpdateObject(&update);
        q->Open();
        return q;
    }
    // A new row "um", id 1 unless the INSERT's default draws it (id 0).
    static void novaLinha(TQuery& q, int id)
    {
        q.Append();
        if (id)
            q.FieldByName(QStringLiteral("id"))->SetAsInteger(id);
        q.FieldByName(QStringLiteral("nome"))->SetAsString(QStringLiteral("um"));
        q.Post();
    }
    // A new row "um" of the table without a key, cached and applied in a transaction begun for it.
    std::unique_ptr<TQuery> linhaAplicada(TUpdateSQL& update)
    {
        raw(owner(), QStringLiteral("TRUNCATE public.sem_chave"));
        auto q = cacheada(QStringLiteral("public.sem_chave"), update,
                          QStringLiteral("INSERT INTO public.sem_chave (id, nome) VALUES (:id, :nome)"));
        novaLinha(*q, 1);
        db->StartTransaction();
        q->ApplyUpdates();
        return q;
    }
    // The rows of a table the other workstation sees.
    int linhas(const QString& tabela) { return scalar(other(), QStringLiteral("SELECT count(*) FROM ") + tabela).toInt(); }
    // The commit the connection is lost at: answered by the server and cut (stored), or sent to a
    // session the server had ended (undone).
    EDatabaseError perdeOCommit(bool guardado)
    {
        if (guardado)
            corte->arma();
        else
            raw(other(), QStringLiteral("SELECT pg_terminate_backend(%1, 10000)").arg(pid()));
        const int antes = corte->cortes();
        const EDatabaseError e = falha([&] { db->Commit(); });
        EXPECT_EQ(corte->cortes() - antes, guardado ? 1 : 0);
        return e;
    }

    std::unique_ptr<tavro::test::CortaCommit> corte;
};

struct Tabela {
    const char* nome;
    const char* tabela;
    bool chaveDigitada;  // the id is typed; else the INSERT's default draws it
};
const Tabela kTabelas[] = {
    {"a table with a key", "public.com_chave", true},
    {"a table without a key", "public.sem_chave", true},
    {"an id drawn by the default", "public.por_omissao", false},
};

// How the clerk's save runs: in a transaction of the screen's, or the cached updates alone (their
// own transaction).
struct Gravacao {
    const char* nome;
    std::function<void(TDatabase&, TQuery&)> grava;
};
const Gravacao kGravacoes[] = {
    {"in a transaction",
     [](TDatabase& db, TQuery& q) {
         db.StartTransaction();
         q.ApplyUpdates();
         db.Commit();
         q.CommitUpdates();
     }},
    {"the cached updates alone",
     [](TDatabase&, TQuery& q) {
         q.ApplyUpdates();
         q.CommitUpdates();
     }},
};

// A new row is written and its commit's answer lost. Stored by the server, the first use of the
// host's new session says so and the row is done: the same save writes nothing more. Undone (the
// COMMIT never reached it), the commit is done again on the new session at that first use, with no
// word, and the same save then writes nothing more.
TEST_F(LostCommit, TheServerIsAskedAndTheSameSaveStoresTheRowOnce)
{
    for (const Tabela& t : kTabelas) {
        for (const bool guardado : {true, false}) {
            for (const Gravacao& g : kGravacoes) {
                SCOPED_TRACE(std::string(t.nome) + (guardado ? ", stored" : ", undone") + ", saved " + g.nome);
                const QString tabela = QString::fromLatin1(t.tabela);
                raw(owner(), QStringLiteral("TRUNCATE ") + tabela);
                TUpdateSQL update;
                auto q = cacheada(tabela, update,
                                  t.chaveDigitada ? QStringLiteral("INSERT INTO %1 (id, nome) VALUES (:id, :nome)").arg(tabela)
                                                  : QStringLiteral("INSERT INTO %1 (nome) VALUES (:nome)").arg(tabela),
                                  QStringLiteral("UPDATE %1 SET nome = :nome WHERE nome = :old_nome").arg(tabela));
                novaLinha(*q, t.chaveDigitada ? 1 : 0);
                db->StartTransaction();
                q->ApplyUpdates();
                const EDatabaseError e = perdeOCommit(guardado);
                EXPECT_EQ(e.CommitOutcome(), TCommitOutcome::InDoubt);
                EXPECT_TRUE(e.Message().startsWith(CommitInDoubtText())) << e.Message().toStdString();
                EXPECT_EQ(e.LostConnection(), QStringLiteral("host"));
                EXPECT_TRUE(ShowConnectionLoss(e));
                EXPECT_FALSE(db->InTransaction());
                EXPECT_TRUE(q->CachedChangesPending()) << "pending until the server says";
                // Every later error of the loss says the same, and is not shown again.
                const EDatabaseError depois = falha([&] { db->Execute(QStringLiteral("SELECT 1")); });
                EXPECT_EQ(depois.Message(), e.Message());
                EXPECT_FALSE(ShowConnectionLoss(depois));
                EXPECT_EQ(linhas(tabela), guardado ? 1 : 0);

                reabre();
                ForgetShownConnectionLosses();
                if (guardado) {
                    const EDatabaseError dito = falha([&] { g.grava(*db, *q); });
                    EXPECT_EQ(dito.CommitOutcome(), TCommitOutcome::Stored);
                    EXPECT_EQ(dito.Message(), CommitStoredText());
                    EXPECT_TRUE(ShowConnectionLoss(dito));
                    EXPECT_FALSE(db->InTransaction());
                    EXPECT_FALSE(q->UpdatesPending()) << "the row is done";
                    ForgetShownConnectionLosses();
                }
                // The clerk saves again: nothing is written twice.
                EXPECT_NO_THROW(g.grava(*db, *q));
                EXPECT_FALSE(q->UpdatesPending());
                EXPECT_EQ(linhas(tabela), 1);
                EXPECT_EQ(nomes(tabela), "um");
                // Typed over since, the row is written as a change of what the server holds.
                q->Edit();
                q->FieldByName(QStringLiteral("nome"))->SetAsString(QStringLiteral("UM"));
                q->Post();
                EXPECT_NO_THROW(g.grava(*db, *q));
                EXPECT_EQ(nomes(tabela), "UM");
                q->Close();
                ForgetShownConnectionLosses();
            }
        }
    }
}

// Changed after the commit's answer was lost (posted over, deleted, the cache cleared or given up),
// a row written by the stored transaction is a change of the row the server holds: the next save
// stores what the clerk did since, over it, once.
TEST_F(LostCommit, WhatWasDoneToTheRowsBeforeTheServerSaidIsStoredOverWhatItHolds)
{
    raw(host, QStringLiteral("INSERT INTO public.com_chave VALUES (1, 'um'), (2, 'dois')"));
    const struct {
        const char* mudanca;
        std::function<void(TQuery&)> faz;
    } mudancas[] = {
        {"an insert",
         [](TQuery& q) {
             q.Append();
             q.FieldByName(QStringLiteral("id"))->SetAsInteger(3);
             q.FieldByName(QStringLiteral("nome"))->SetAsString(QStringLiteral("tres"));
             q.Post();
         }},
        {"a modification",
         [](TQuery& q) {
             q.Locate(QStringLiteral("id"), 2);
             q.Edit();
             q.FieldByName(QStringLiteral("nome"))->SetAsString(QStringLiteral("DOIS"));
             q.Post();
         }},
        {"a deletion",
         [](TQuery& q) {
             q.Locate(QStringLiteral("id"), 2);
             q.Delete();
         }},
    };
    const struct {
        const char* depois;
        std::function<void(TQuery&)> faz;
        const char* gravado;  // by each change, in order, after the next save
    } depois[] = {
        {"nothing", [](TQuery&) {}, "1=um,2=dois,3=tres|1=um,2=DOIS|1=um"},
        {"posted over",
         [](TQuery& q) {
             if (!q.Locate(QStringLiteral("id"), 2) && !q.Locate(QStringLiteral("id"), 3))
                 return;
             q.Edit();
             q.FieldByName(QStringLiteral("nome"))->SetAsString(QStringLiteral("outro"));
             q.Post();
         },
         "1=um,2=outro,3=tres|1=um,2=outro|1=um"},
        {"deleted",
         [](TQuery& q) {
             if (q.Locate(QStringLiteral("id"), 3) || q.Locate(QStringLiteral("id"), 2))
                 q.Delete();
         },
         "1=um,2=dois|1=um|1=um"},
        {"the cache cleared", [](TQuery& q) { q.CommitUpdates(); }, "1=um,2=dois,3=tres|1=um,2=DOIS|1=um"},
    };
    for (const auto& d : depois) {
        const QStringList esperados = QString::fromLatin1(d.gravado).split(QLatin1Char('|'));
        for (size_t i = 0; i < std::size(mudancas); ++i) {
            SCOPED_TRACE(std::string(mudancas[i].mudanca) + ", then " + d.depois);
            raw(owner(), QStringLiteral("TRUNCATE public.com_chave"));
            raw(host, QStringLiteral("INSERT INTO public.com_chave VALUES (1, 'um'), (2, 'dois')"));
            TUpdateSQL update;
            auto q = cacheada(QStringLiteral("public.com_chave"), update,
                              QStringLiteral("INSERT INTO public.com_chave (id, nome) VALUES (:id, :nome)"),
                              QStringLiteral("UPDATE public.com_chave SET nome = :nome WHERE id = :old_id AND nome = :old_nome"),
                              QStringLiteral("DELETE FROM public.com_chave WHERE id = :old_id AND nome = :old_nome"));
            mudancas[i].faz(*q);
            db->StartTransaction();
            q->ApplyUpdates();
            EXPECT_EQ(perdeOCommit(true).CommitOutcome(), TCommitOutcome::InDoubt);
            d.faz(*q);
            reabre();
            ForgetShownConnectionLosses();
            EXPECT_EQ(falha([&] { db->StartTransaction(); }).CommitOutcome(), TCommitOutcome::Stored);
            ForgetShownConnectionLosses();
            db->StartTransaction();
            EXPECT_NO_THROW(q->ApplyUpdates());
            EXPECT_NO_THROW(db->Commit());
            q->CommitUpdates();
            EXPECT_EQ(scalar(other(), QStringLiteral("SELECT string_agg(CONCAT(id, '=', nome), ',' ORDER BY id) FROM "
                                                     "public.com_chave"))
                          .toString()
                          .toStdString(),
                      esperados.value(qsizetype(i)).toStdString());
        }
    }
}

// A transaction the host's reopen took is begun again on the new session, where it has a new id
// (begun by a statement, or by its commit): a commit of it whose answer is lost is asked about by
// that id, told stored, and the same save then stores nothing more.
TEST_F(LostCommit, TheCommitOfATransactionBegunAgainIsAskedAboutByItsNewId)
{
    const struct {
        const char* passo;
        std::function<void()> faz;  // the first use of the new session, before the commit
    } passos[] = {
        {"a statement", [&] { db->Execute(QStringLiteral("INSERT INTO public.com_chave VALUES (2, 'dois')")); }},
        {"the commit", [] {}},
    };
    for (const auto& p : passos) {
        SCOPED_TRACE(std::string("begun again by ") + p.passo);
        raw(owner(), QStringLiteral("TRUNCATE public.com_chave"));
        TUpdateSQL update;
        auto q = linhaAplicada(update);
        reabre();
        p.faz();
        EXPECT_EQ(perdeOCommit(true).CommitOutcome(), TCommitOutcome::InDoubt);
        reabre();
        ForgetShownConnectionLosses();
        EXPECT_EQ(falha([&] { db->Execute(QStringLiteral("SELECT 1")); }).CommitOutcome(), TCommitOutcome::Stored);
        EXPECT_FALSE(q->UpdatesPending());
        ForgetShownConnectionLosses();
        db->StartTransaction();
        EXPECT_NO_THROW(q->ApplyUpdates());
        EXPECT_NO_THROW(db->Commit());
        EXPECT_EQ(linhas(QStringLiteral("public.sem_chave")), 1);
        q->Close();
    }
}

// A transaction that wrote nothing has nothing to ask: its commit's lost answer is a loss like any
// other, and the host's new session goes on without a word.
TEST_F(LostCommit, ATransactionThatWroteNothingHasNothingToAsk)
{
    raw(owner(), QStringLiteral("CREATE SEQUENCE public.numero"));
    for (const char* sql : {"SELECT count(*) FROM public.com_chave", "SELECT nextval('public.numero')"}) {
        SCOPED_TRACE(sql);
        db->StartTransaction();
        query(QString::fromLatin1(sql))->Open();
        const EDatabaseError e = perdeOCommit(true);
        EXPECT_EQ(e.CommitOutcome(), TCommitOutcome::None);
        EXPECT_TRUE(e.Message().startsWith(ConnectionLostText())) << e.Message().toStdString();
        reabre();
        ForgetShownConnectionLosses();
        EXPECT_NO_THROW(db->Execute(QStringLiteral("INSERT INTO public.com_chave VALUES (5, 'cinco')")));
        raw(owner(), QStringLiteral("TRUNCATE public.com_chave"));
    }
}

// The server cannot say (here its answer is refused to the session that asks): the clerk is told
// that the outcome is not known and what to look at, and the write is never made a second time.
TEST_F(LostCommit, WhenTheServerCannotSayTheRowIsNotWrittenAgain)
{
    const QString papel = QStringLiteral("sem_status_") + fresh.name();
    raw(owner(), QStringLiteral("CREATE ROLE %1").arg(papel));
    raw(owner(), QStringLiteral("GRANT %1 TO %2").arg(papel, host.userName()));
    // A catalog function's grant is the superuser's.
    raw(owner(), QStringLiteral("REVOKE EXECUTE ON FUNCTION pg_catalog.pg_xact_status(xid8) FROM PUBLIC"));
    for (const bool guardado : {true, false}) {
        SCOPED_TRACE(guardado ? "stored" : "undone");
        TUpdateSQL update;
        auto q = linhaAplicada(update);
        EXPECT_EQ(perdeOCommit(guardado).CommitOutcome(), TCommitOutcome::InDoubt);
        reabre();
        raw(host, QStringLiteral("SET ROLE %1").arg(papel));
        ForgetShownConnectionLosses();
        const EDatabaseError e = falha([&] { db->StartTransaction(); });
        EXPECT_EQ(e.CommitOutcome(), TCommitOutcome::Unknown);
        EXPECT_EQ(e.Message(), CommitUnknownText());
        // Back to the application role, as the clerk's session was.
        tavro::test::EnableRole(host);
        EXPECT_FALSE(q->UpdatesPending());
        ForgetShownConnectionLosses();
        db->StartTransaction();
        EXPECT_NO_THROW(q->ApplyUpdates());
        EXPECT_NO_THROW(db->Commit());
        EXPECT_EQ(linhas(QStringLiteral("public.sem_chave")), guardado ? 1 : 0);
    }
    raw(owner(), QStringLiteral("GRANT EXECUTE ON FUNCTION pg_catalog.pg_xact_status(xid8) TO PUBLIC"));
    raw(owner(), QStringLiteral("DROP ROLE %1").arg(papel));
}

}  // namespace
