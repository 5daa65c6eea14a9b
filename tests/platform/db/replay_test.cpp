// A transaction the host's reopen took is begun again on the new session only where it does what it
// did: every statement runs again and gives what it gave (the rows a read returned, the rows a write
// touched, the row a dataset's write finds as the dataset read it), on a session of the same login,
// database, search path and role, with the settings the transaction made. Anything else gives the
// whole transaction up, and another workstation's work in the gap is never overwritten.

#include "dbfixture.h"

#include "platform/db/updatesql.h"
#include "support/corta_commit.h"

#include <QSqlRecord>
#include <functional>
#include <optional>
#include <string>

namespace {

class Replay : public DbTest {
protected:
    Replay() { balconista = true; }
    void SetUp() override
    {
        DbTest::SetUp();
        raw(owner(), QStringLiteral("CREATE TABLE public.saldo (id int PRIMARY KEY, valor int)"));
        raw(owner(), QStringLiteral("CREATE TABLE public.sequencia (empresa int PRIMARY KEY, ultimo int)"));
        raw(owner(), QStringLiteral("CREATE TABLE public.nota (numero int, quem text DEFAULT current_user)"));
        raw(owner(), QStringLiteral("CREATE TABLE public.pai (id serial PRIMARY KEY)"));
        raw(owner(), QStringLiteral("CREATE TABLE public.filho (pai int)"));
        raw(owner(), QStringLiteral("CREATE TABLE public.pessoa (id int PRIMARY KEY, nome text, fone text)"));
    }
    void TearDown() override
    {
        DbTest::TearDown();
        host.close();
    }
    // The rows of a table the other workstation sees, "a|b|c" a row, "," between them.
    std::string linhas(const QString& sql)
    {
        QStringList r;
        QSqlQuery q(other());
        if (!q.exec(sql))
            ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
        while (q.next()) {
            QStringList campos;
            for (int i = 0; i < q.record().count(); ++i)
                campos << q.value(i).toString();
            r << campos.join(QLatin1Char('|'));
        }
        return r.join(QLatin1Char(',')).toStdString();
    }
    // The value a query of the layer reads (its first column, first row).
    QVariant le(const QString& sql)
    {
        auto q = query(sql);
        q->Open();
        return q->Fields(0)->Value();
    }
    void executa(const QString& sql, const QVariant& valor = {})
    {
        auto q = query(sql);
        if (valor.isValid())
            q->ParamByName(QStringLiteral("v")).SetValue(valor);
        q->ExecSQL();
    }
};

// What each case does before the loss, what another workstation does in the gap, and what is stored
// after the commit: with nothing done in the gap, the transaction goes on and stores its work once;
// with the gap's work, or where running it again cannot give what it gave, it is given up whole.
TEST_F(Replay, TheTransactionGoesOnOnlyWhereRunningItAgainDoesWhatItDid)
{
    TUpdateSQL update;
    std::unique_ptr<TQuery> pessoas;
    // Read before the transaction, as a screen reads its rows; written inside it by key alone.
    const auto abrePessoas = [&] {
        pessoas = query("SELECT id, nome, fone FROM public.pessoa ORDER BY id");
        pessoas->SetCachedUpdates(true);
        update.ModifySQL().SetText("UPDATE public.pessoa SET nome = :nome WHERE id = :old_id");
        update.SetDataSet(pessoas.get());
        pessoas->SetUpdateObject(&update);
        db->Rollback();
        pessoas->Open();
        db->StartTransaction();
    };
    const auto renomeia = [&] {
        abrePessoas();
        pessoas->Edit();
        pessoas->FieldByName("nome")->SetAsString("Ana Maria");
        pessoas->Post();
        pessoas->ApplyUpdates();
        pessoas->CommitUpdates();
    };
    const struct {
        const char* caso;
        std::function<void()> faz;    // in the host's transaction, before the loss
        std::function<void()> entre;  // another workstation, committed while the host reopens
        const char* confere;          // what the other workstation sees at the end
        const char* guardado;         // nothing in the gap: stored (null: given up all the same)
        const char* comEntre;         // what is there after the gap's work
        bool entreDesiste = true;     // the gap's work gives the transaction up
    } casos[] = {
        {"a balance read for update and written back",
         [&] {
             executa("UPDATE public.saldo SET valor = :v WHERE id = 1",
                     le("SELECT valor FROM public.saldo WHERE id = 1 FOR UPDATE").toInt() - 10);
         },
         [&] { raw(colega(), "UPDATE public.saldo SET valor = valor - 5 WHERE id = 1"); }, "SELECT valor FROM public.saldo", "90",
         "95"},
        {"the last number plus one under a table lock",
         [&] {
             executa("LOCK TABLE public.sequencia IN EXCLUSIVE MODE");
             const int n = le("SELECT ultimo + 1 FROM public.sequencia WHERE empresa = 1").toInt();
             executa("INSERT INTO public.nota (numero) VALUES (:v)", n);
             executa("UPDATE public.sequencia SET ultimo = GREATEST(ultimo, :v) WHERE empresa = 1", n);
         },
         [&] {
             raw(colega(), "INSERT INTO public.nota (numero) VALUES (11)");
             raw(colega(), "UPDATE public.sequencia SET ultimo = 11");
         },
         "SELECT numero, count(*) FROM public.nota GROUP BY numero ORDER BY numero", "11|1", "11|1"},
        {"an id the server draws, read back and written in a child row",
         [&] { executa("INSERT INTO public.filho VALUES (:v)", le("INSERT INTO public.pai DEFAULT VALUES RETURNING id")); },
         [] {}, "SELECT (SELECT count(*) FROM public.pai), (SELECT count(*) FROM public.filho)", nullptr, "0|0"},
        {"an id the server drew, read by currval",
         [&] {
             executa("INSERT INTO public.pai DEFAULT VALUES");
             executa("INSERT INTO public.filho VALUES (:v)", le("SELECT currval('public.pai_id_seq')"));
         },
         [] {}, "SELECT (SELECT count(*) FROM public.pai), (SELECT count(*) FROM public.filho)", nullptr, "0|0"},
        {"a dataset's write by key alone", renomeia,
         [&] { raw(colega(), "UPDATE public.pessoa SET nome = 'Ana Paula' WHERE id = 1"); }, "SELECT nome FROM public.pessoa",
         "Ana Maria", "Ana Paula"},
        {"a dataset's write by key alone, another column changed in the gap", renomeia,
         [&] { raw(colega(), "UPDATE public.pessoa SET fone = '2' WHERE id = 1"); }, "SELECT nome, fone FROM public.pessoa",
         "Ana Maria|1", "Ana Maria|2", false},
    };
    for (const auto& c : casos) {
        for (const bool comEntre : {false, true}) {
            SCOPED_TRACE(std::string(c.caso) + (comEntre ? ", another workstation in the gap" : ", nothing in the gap"));
            raw(owner(), "TRUNCATE public.saldo, public.sequencia, public.nota, public.filho, public.pessoa");
            raw(owner(), "TRUNCATE public.pai RESTART IDENTITY");
            raw(host, "INSERT INTO public.saldo VALUES (1, 100)");
            raw(host, "INSERT INTO public.sequencia VALUES (1, 10)");
            raw(host, "INSERT INTO public.pessoa VALUES (1, 'Ana', '1')");
            db->StartTransaction();
            c.faz();
            reabre();
            if (comEntre)
                c.entre();
            const bool guarda = c.guardado && (!comEntre || !c.entreDesiste);
            const std::optional<EDatabaseError> relato = erroDe([&] { db->Commit(); });
            EXPECT_EQ(relato.has_value(), !guarda) << (relato ? relato->Message().toStdString() : std::string());
            if (relato) {
                EXPECT_TRUE(relato->ReportsLostTransaction());
                EXPECT_TRUE(relato->Message().contains(QStringLiteral("nada dele foi gravado")))
                    << relato->Message().toStdString();
            }
            EXPECT_FALSE(db->InTransaction());
            EXPECT_EQ(linhas(QString::fromLatin1(c.confere)), comEntre ? c.comEntre : guarda ? c.guardado : c.comEntre);
            if (pessoas) {
                // Given up, the dataset's change is pending again, as typed.
                EXPECT_EQ(pessoas->UpdatesPending(), !guarda);
                pessoas.reset();
            }
            ForgetShownConnectionLosses();
        }
    }
}

// Begun again only on a session of the same login, database and search path: on another, nothing is
// run there and the transaction is given up, the clerk told why. A role or a setting the transaction
// set for itself is part of its work: set again, the writes after it run under it.
TEST_F(Replay, ATransactionGoesOnOnlyOnASessionLikeTheOneItRanOnWithTheSettingsItMade)
{
    // Roles of this database's own: roles are the server's, and tests run side by side.
    const QString outro = host.databaseName() + QStringLiteral("_outro");
    const QString papel = host.databaseName() + QStringLiteral("_papel");
    // The other login is a clerk too: a NOINHERIT member of the application role, which it enables.
    raw(owner(), QStringLiteral("CREATE ROLE %1 LOGIN NOINHERIT PASSWORD 'Outro-9' IN ROLE tavro_user").arg(outro));
    raw(owner(), QStringLiteral("CREATE ROLE %1").arg(papel));
    raw(owner(), QStringLiteral("GRANT ALL ON public.nota TO %1, %2").arg(outro, papel));
    raw(owner(), QStringLiteral("GRANT %1 TO %2").arg(papel, host.userName()));
    raw(owner(), "CREATE SCHEMA outro");
    raw(owner(), "CREATE TABLE outro.nota (numero int, quem text DEFAULT current_user)");
    raw(owner(), "GRANT USAGE ON SCHEMA outro TO tavro_user");
    raw(owner(), "GRANT ALL ON outro.nota TO tavro_user");
    const QString usuario = host.userName();
    const QString opcoes = host.connectOptions();
    const struct {
        const char* caso;
        std::function<void()> faz;
        std::function<void()> reabre;
        const char* motivo;    // what the report names; null: stored
        const char* guardado;  // public.nota after the commit
    } casos[] = {
        {"the same session", [&] { executa("INSERT INTO nota (numero) VALUES (1)"); }, [&] { reabre(); }, nullptr, "1"},
        {"another login", [&] { executa("INSERT INTO nota (numero) VALUES (1)"); },
         [&] {
             host.close();
             host.setUserName(outro);
             host.setPassword("Outro-9");
             ASSERT_TRUE(host.open()) << host.lastError().text().toStdString();
             tavro::test::EnableRole(host);
         },
         "usuário agora \"", ""},
        {"another search path", [&] { executa("INSERT INTO nota (numero) VALUES (1)"); },
         [&] {
             host.close();
             host.setConnectOptions(opcoes + " options='-c search_path=outro,public'");
             reabre();
         },
         "caminho de busca", ""},
        {"a role set for the transaction",
         [&] {
             executa(QStringLiteral("SET LOCAL ROLE %1").arg(papel));
             executa("INSERT INTO public.nota (numero) VALUES (1)");
         },
         [&] { reabre(); }, nullptr, "1|papel"},
        {"a setting set for the transaction",
         [&] {
             le("SELECT set_config('tavro.numero', '7', true)");
             executa("INSERT INTO public.nota (numero) VALUES (current_setting('tavro.numero')::int)");
         },
         [&] { reabre(); }, nullptr, "7"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        raw(other(), "TRUNCATE public.nota, outro.nota");
        db->StartTransaction();
        c.faz();
        c.reabre();
        const std::optional<EDatabaseError> relato = erroDe([&] { db->Commit(); });
        ASSERT_EQ(relato.has_value(), c.motivo != nullptr) << (relato ? relato->Message().toStdString() : std::string());
        if (relato) {
            EXPECT_TRUE(relato->ReportsLostTransaction());
            EXPECT_TRUE(relato->Message().contains(QString::fromUtf8(c.motivo))) << relato->Message().toStdString();
            EXPECT_TRUE(relato->Message().contains(QStringLiteral("- inclusão de 1 registro(s) em NOTA")))
                << relato->Message().toStdString();
        }
        const std::string guardado =
            c.caso == std::string("a role set for the transaction")
                ? linhas(QStringLiteral("SELECT numero, replace(quem, '%1', 'papel') FROM public.nota").arg(papel))
                : linhas("SELECT numero FROM public.nota");
        EXPECT_EQ(guardado, c.guardado);
        EXPECT_EQ(linhas("SELECT count(*) FROM outro.nota"), "0");
        host.close();
        host.setUserName(usuario);
        host.setPassword(QString());
        host.setConnectOptions(opcoes);
        reabre();
        ForgetShownConnectionLosses();
    }
}

class ReplayCommit : public Replay {
protected:
    void SetUp() override
    {
        Replay::SetUp();
        corte = std::make_unique<tavro::test::CortaCommit>(fresh.connInfo());
        host.close();
        host.setHostName(corte->pasta());
        reabre();
    }
    void TearDown() override
    {
        Replay::TearDown();
        corte.reset();
    }
    std::unique_ptr<tavro::test::CortaCommit> corte;
};

// A COMMIT the server undid (it never got it: the session had ended, or its client went while the
// server's session lives on, which is ended first) is done again on the new session at its first
// use, as the commit of a transaction lost before it: every write, the plain ones and the dataset's,
// stored once, and the same save then writes nothing twice; or, where running it again would not do
// what it did, it is given up whole, the dataset's change pending again and the clerk told what to
// redo.
TEST_F(ReplayCommit, ACommitTheServerUndidGoesOnWithEveryWriteOrIsGivenUpWhole)
{
    TUpdateSQL update;
    update.ModifySQL().SetText("UPDATE public.pessoa SET nome = :nome WHERE id = :old_id");
    for (const bool sessaoViva : {false, true}) {
        // While the old session lives on it holds its rows: another workstation can change them only
        // once the layer has ended it.
        for (const bool comEntre : {false, !sessaoViva}) {
            SCOPED_TRACE(std::string(sessaoViva ? "the old session lives on" : "the old session had ended") +
                         (comEntre ? ", another workstation in the gap" : ""));
            raw(owner(), "TRUNCATE public.saldo, public.pessoa");
            raw(host, "INSERT INTO public.saldo VALUES (1, 100)");
            raw(host, "INSERT INTO public.pessoa VALUES (1, 'Ana', '1')");
            auto pessoas = query("SELECT id, nome, fone FROM public.pessoa ORDER BY id");
            pessoas->SetCachedUpdates(true);
            update.SetDataSet(pessoas.get());
            pessoas->SetUpdateObject(&update);
            pessoas->Open();
            const int pid = scalar(host, "SELECT pg_backend_pid()").toInt();
            db->StartTransaction();
            executa("DELETE FROM public.saldo WHERE id = 1");
            pessoas->Edit();
            pessoas->FieldByName("nome")->SetAsString("Ana Maria");
            pessoas->Post();
            pessoas->ApplyUpdates();
            pessoas->CommitUpdates();
            if (sessaoViva)
                corte->retem();
            else
                raw(other(), QStringLiteral("SELECT pg_terminate_backend(%1, 10000)").arg(pid));
            const EDatabaseError duvida = falha([&] { db->Commit(); });
            EXPECT_EQ(duvida.CommitOutcome(), TCommitOutcome::InDoubt) << duvida.Message().toStdString();
            EXPECT_TRUE(pessoas->UpdatesPending());
            reabre();
            if (comEntre)
                raw(colega(), "UPDATE public.pessoa SET nome = 'Ana Paula' WHERE id = 1");
            ForgetShownConnectionLosses();
            // The same save: a transaction, the dataset's changes, the commit. Its first use asks.
            const std::optional<EDatabaseError> relato = erroDe([&] {
                db->StartTransaction();
                pessoas->ApplyUpdates();
                db->Commit();
                pessoas->CommitUpdates();
            });
            EXPECT_FALSE(db->InTransaction());
            ASSERT_EQ(relato.has_value(), comEntre) << (relato ? relato->Message().toStdString() : std::string());
            if (relato) {
                EXPECT_TRUE(relato->ReportsLostTransaction());
                EXPECT_TRUE(
                    relato->Message().contains(QStringLiteral("- exclusão de 1 registro(s) em PUBLIC.SALDO\n"
                                                              "- alteração de 1 registro(s) em PUBLIC.PESSOA")))
                    << relato->Message().toStdString();
                EXPECT_TRUE(pessoas->UpdatesPending()) << "the dataset's change is pending again";
            } else {
                EXPECT_FALSE(pessoas->UpdatesPending());
            }
            EXPECT_EQ(linhas("SELECT count(*) FROM public.saldo"), comEntre ? "1" : "0");
            EXPECT_EQ(linhas("SELECT nome FROM public.pessoa"), comEntre ? "Ana Paula" : "Ana Maria");
            pessoas.reset();
            ForgetShownConnectionLosses();
        }
    }
}

// What a case does in the host's transaction before the loss and what another workstation does in
// the gap, whether the transaction is given up with the gap's work (else it goes on both ways), and
// what is stored: with nothing in the gap, and with the gap's work.
struct CasoDoMeio {
    const char* caso;
    std::function<void()> faz;
    std::function<void()> entre;
    bool entreDesiste;
    const char* confere;
    const char* semEntre;
    const char* comEntre;
};

// As the server's superuser: these cases change the database's defaults, make roles and schemas
// named after the login, and set the session's own settings between the runs.
class ReplayRows : public Replay {
protected:
    ReplayRows() { balconista = false; }
    void roda(const CasoDoMeio& c, const std::function<void()>& antes = {})
    {
        for (const bool comEntre : {false, true}) {
            SCOPED_TRACE(std::string(c.caso) + (comEntre ? ", another workstation in the gap" : ", nothing in the gap"));
            raw(host, "TRUNCATE public.saldo, public.nota");
            raw(host, "INSERT INTO public.saldo VALUES (1, 100)");
            if (antes)
                antes();
            db->StartTransaction();
            c.faz();
            reabre();
            if (comEntre)
                c.entre();
            const std::optional<EDatabaseError> relato = erroDe([&] {
                executa("INSERT INTO public.nota (numero) VALUES (1)");
                db->Commit();
            });
            const bool desiste = comEntre && c.entreDesiste;
            EXPECT_EQ(relato.has_value(), desiste) << (relato ? relato->Message().toStdString() : std::string());
            if (relato) {
                EXPECT_TRUE(relato->ReportsLostTransaction());
                EXPECT_TRUE(relato->Message().contains(QStringLiteral("outro usuário"))) << relato->Message().toStdString();
                EXPECT_FALSE(relato->Message().contains(QStringLiteral("SQL:"))) << relato->Message().toStdString();
            }
            EXPECT_FALSE(db->InTransaction());
            EXPECT_EQ(linhas(QString::fromLatin1(c.confere)), comEntre ? c.comEntre : c.semEntre);
            ForgetShownConnectionLosses();
        }
    }
};

// A read is compared in every column but an item of its select list that itself draws a value (the
// clock, a sequence's next number), alone or cast, found by reading the statement: a word in a
// comment or an alias draws nothing, and a function given the clock (the balance at a date, the next
// number for today) or a column named as the clock is data. A read made only of drawn values keeps
// the value it gave.
TEST_F(ReplayRows, AReadIsComparedInEveryColumnButTheValuesTheServerDraws)
{
    raw(host,
        "CREATE FUNCTION public.saldo_em(int, timestamptz) RETURNS int LANGUAGE sql STABLE AS "
        "'SELECT valor FROM public.saldo WHERE id = $1'");
    raw(host,
        "CREATE FUNCTION public.prox_num(int, date) RETURNS int LANGUAGE sql STABLE AS "
        "'SELECT valor + 1 FROM public.saldo WHERE id = $1'");
    const auto debita = [this](const char* leitura) {
        return [this, leitura] {
            executa("UPDATE public.saldo SET valor = :v WHERE id = 1", le(QString::fromLatin1(leitura)).toInt() - 10);
        };
    };
    const auto outroDebita = [this] { raw(other(), "UPDATE public.saldo SET valor = valor - 5 WHERE id = 1"); };
    const CasoDoMeio casos[] = {
        {"the clock read beside the balance", debita("SELECT valor, current_timestamp FROM public.saldo WHERE id = 1"),
         outroDebita, true, "SELECT valor FROM public.saldo", "90", "95"},
        {"the clock named in a comment", debita("SELECT valor /* sysdate */ FROM public.saldo WHERE id = 1"), outroDebita, true,
         "SELECT valor FROM public.saldo", "90", "95"},
        {"the clock's name as an alias", debita("SELECT valor AS sysdate FROM public.saldo WHERE id = 1"), outroDebita, true,
         "SELECT valor FROM public.saldo", "90", "95"},
        {"a number drawn beside the balance",
         debita("SELECT valor + 0, nextval('public.pai_id_seq'), to_char(now(), 'DD/MM') FROM public.saldo WHERE id = 1"),
         outroDebita, true, "SELECT valor FROM public.saldo", "90", "95"},
        {"a number drawn alone",
         [this] { executa("UPDATE public.saldo SET valor = :v WHERE id = 1", le("SELECT nextval('public.pai_id_seq')")); },
         [this] { raw(other(), "SELECT nextval('public.pai_id_seq')"); }, false,
         "SELECT count(*) FROM public.saldo WHERE valor < 100", "1", "1"},
        {"the clock cast, alone",
         [this] {
             le("SELECT CAST(clock_timestamp() AS text) AS agora");
             executa("UPDATE public.saldo SET valor = 90 WHERE id = 1");
         },
         outroDebita, false, "SELECT valor FROM public.saldo", "90", "90"},
        {"the balance at the clock's time", debita("SELECT saldo_em(1, now())"), outroDebita, true,
         "SELECT valor FROM public.saldo", "90", "95"},
        {"the next number for today", debita("SELECT prox_num(1, current_date) FROM dual"), outroDebita, true,
         "SELECT valor FROM public.saldo", "91", "95"},
        {"a derived table's column named as the clock",
         debita("SELECT sysdate FROM (SELECT valor AS sysdate FROM public.saldo WHERE id = 1) s"), outroDebita, true,
         "SELECT valor FROM public.saldo", "90", "95"},
        {"a column named as the clock",
         debita("SELECT systimestamp FROM (SELECT id, valor FROM public.saldo) s (id, systimestamp) WHERE id = 1"), outroDebita,
         true, "SELECT valor FROM public.saldo", "90", "95"},
    };
    for (const CasoDoMeio& c : casos)
        roda(c);
}

// Above READ COMMITTED a transaction that read is given up when its reads differ, as the server
// would have refused its write; at READ COMMITTED it goes on as a new one. A level the lost session
// set for itself, which the new session lacks, gives it up too.
TEST_F(ReplayRows, AboveReadCommittedATransactionWhoseReadsDifferIsGivenUp)
{
    const auto leSaldo = [this] { le("SELECT valor FROM public.saldo WHERE id = 1"); };
    for (const char* nivel : {"read committed", "repeatable read", "serializable"}) {
        raw(host, QStringLiteral("ALTER DATABASE %1 SET default_transaction_isolation = '%2'").arg(host.databaseName(), nivel));
        reabre();
        const bool acimaDeRc = std::string(nivel) != "read committed";
        roda({nivel, leSaldo, [this] { raw(other(), "UPDATE public.saldo SET valor = valor - 5 WHERE id = 1"); }, acimaDeRc,
              "SELECT count(*) FROM public.nota", "1", acimaDeRc ? "0" : "1"});
    }
    raw(host, QStringLiteral("ALTER DATABASE %1 RESET default_transaction_isolation").arg(host.databaseName()));
    reabre();
    // Set for the lost session alone: the new one runs at the default.
    raw(host, "SET SESSION CHARACTERISTICS AS TRANSACTION ISOLATION LEVEL REPEATABLE READ");
    db->StartTransaction();
    executa("INSERT INTO public.nota (numero) VALUES (1)");
    reabre();
    const EDatabaseError e = falha([&] { db->Commit(); });
    EXPECT_TRUE(e.ReportsLostTransaction());
    EXPECT_TRUE(e.Message().contains(QStringLiteral("nível de isolamento agora \"read committed\", antes \"repeatable read\"")))
        << e.Message().toStdString();
    ForgetShownConnectionLosses();
}

// A transaction that only read goes on as a new one where its reads differ, with the role and the
// settings it made for itself made again.
TEST_F(ReplayRows, ATransactionThatGoesOnAsANewOneKeepsWhatItSetForItself)
{
    const QString papel = host.databaseName() + QStringLiteral("_papel");
    raw(host, QStringLiteral("CREATE ROLE %1").arg(papel));
    raw(host, QStringLiteral("GRANT ALL ON public.nota, public.saldo TO %1").arg(papel));
    raw(host, QStringLiteral("GRANT %1 TO CURRENT_USER").arg(papel));
    const auto outro = [this] { raw(other(), "UPDATE public.saldo SET valor = valor - 5 WHERE id = 1"); };
    const QString quem = QStringLiteral("SELECT numero, replace(quem, '%1', 'papel') FROM public.nota").arg(papel);
    const std::string confere = quem.toStdString();
    const CasoDoMeio casos[] = {
        {"a role set for the transaction",
         [&] {
             executa(QStringLiteral("SET LOCAL ROLE %1").arg(papel));
             le("SELECT valor FROM public.saldo WHERE id = 1");
         },
         outro, false, confere.c_str(), "1|papel", "1|papel"},
        {"a setting set for the transaction",
         [&] {
             le("SELECT set_config('application_name', 'papel', true)");
             le("SELECT valor FROM public.saldo WHERE id = 1");
         },
         outro, false, "SELECT current_setting('application_name') IS NOT NULL", "true", "true"},
    };
    for (const CasoDoMeio& c : casos)
        roda(c);
    raw(host, QStringLiteral("REVOKE %1 FROM CURRENT_USER").arg(papel));
    raw(host, QStringLiteral("DROP OWNED BY %1").arg(papel));
    raw(host, QStringLiteral("DROP ROLE %1").arg(papel));
}

// A session like the lost one: the schemas its search path resolves to and the settings that change
// what a statement's text stores are those of the lost session, or the work is given up and the
// clerk told which differs, with both values.
TEST_F(ReplayRows, ATransactionGoesOnOnlyWhereTheSessionsSettingsAndSchemasAreTheSame)
{
    const QString opcoes = host.connectOptions();
    const struct {
        const char* caso;
        const char* ajuste;  // the lost session's own setting; the new one has the default
        const char* nome;    // what the report names
    } casos[] = {
        {"the time zone", "SET TimeZone = 'Asia/Tokyo'", "fuso horário (TimeZone)"},
        {"the date style", "SET DateStyle = 'SQL, DMY'", "formato das datas (DateStyle)"},
        {"the interval style", "SET IntervalStyle = 'iso_8601'", "formato dos intervalos (IntervalStyle)"},
        {"the string literals", "SET standard_conforming_strings = off", "standard_conforming_strings"},
    };
    for (const auto& c : casos) {
        for (const bool igual : {true, false}) {
            SCOPED_TRACE(std::string(c.caso) + (igual ? ", the same on the new session" : ", not set on the new one"));
            raw(other(), "TRUNCATE public.nota");
            raw(host, QString::fromLatin1(c.ajuste));
            db->StartTransaction();
            executa("INSERT INTO public.nota (numero) VALUES (1)");
            reabre();
            if (igual)
                raw(host, QString::fromLatin1(c.ajuste));
            const std::optional<EDatabaseError> relato = erroDe([&] { db->Commit(); });
            EXPECT_EQ(relato.has_value(), !igual);
            if (relato) {
                EXPECT_TRUE(relato->Message().contains(QString::fromUtf8(c.nome) + QStringLiteral(" agora")))
                    << relato->Message().toStdString();
            }
            EXPECT_EQ(linhas("SELECT count(*) FROM public.nota"), igual ? "1" : "0");
            reabre();
            ForgetShownConnectionLosses();
        }
    }
    // A schema named after the login, made in the gap, takes the unqualified table's place.
    raw(other(), "TRUNCATE public.nota");
    db->StartTransaction();
    executa("INSERT INTO nota (numero) VALUES (1)");
    reabre();
    raw(other(), QStringLiteral("CREATE SCHEMA \"%1\"").arg(host.userName()));
    raw(other(), QStringLiteral("CREATE TABLE \"%1\".nota (numero int, quem text)").arg(host.userName()));
    const EDatabaseError e = falha([&] { db->Commit(); });
    EXPECT_TRUE(e.Message().contains(QStringLiteral("esquemas do caminho de busca agora"))) << e.Message().toStdString();
    EXPECT_EQ(linhas(QStringLiteral("SELECT (SELECT count(*) FROM public.nota) + (SELECT count(*) FROM \"%1\".nota)")
                         .arg(host.userName())),
              "0");
    raw(other(), QStringLiteral("DROP SCHEMA \"%1\" CASCADE").arg(host.userName()));
    host.setConnectOptions(opcoes);
    ForgetShownConnectionLosses();
}

// A session like the lost one in every setting it has that is not at the server's default, however
// it got it (its connection's options, its login's or its database's defaults, its own SET), compared as the
// server writes it: the same value goes on; another gives the work up, the clerk told which, with
// both values. Two names of one time zone, and a temporary schema of a session's own, are no
// difference.
TEST_F(ReplayRows, EverySettingNotAtTheServersDefaultIsTheLostSessionsOrTheWorkIsGivenUp)
{
    const QString opcoes = host.connectOptions();
    const QString login = host.userName();
    const QString banco = host.databaseName();
    enum Como { Opcao, Login, Banco, Sessao };
    const struct {
        Como como;
        const char* nome;
        const char* valor;
        const char* motivo;  // what the report says of it
    } casos[] = {
        {Opcao, "extra_float_digits", "3", "extra_float_digits agora \"3\", antes \"1\""},
        {Sessao, "bytea_output", "hex", "bytea_output agora \"hex\", antes \"escape\""},
        {Banco, "default_text_search_config", "pg_catalog.portuguese",
         "default_text_search_config agora \"pg_catalog.portuguese\""},
        {Opcao, "lc_numeric", "pt_BR.utf8", "lc_numeric agora \"pt_BR.utf8\""},
        {Login, "lc_monetary", "pt_BR.utf8", "lc_monetary agora \"pt_BR.utf8\""},
        {Banco, "array_nulls", "off", "array_nulls agora \"off\", antes \"on\""},
    };
    const auto ajusta = [&](Como como, const QString& nome, const QString& valor) {
        if (como == Opcao)
            host.setConnectOptions(valor.isEmpty() ? opcoes : opcoes + QStringLiteral(" options='-c %1=%2'").arg(nome, valor));
        else if (como == Login)
            raw(owner(),
                valor.isEmpty()
                    ? QStringLiteral("ALTER ROLE \"%1\" IN DATABASE \"%2\" RESET %3").arg(login, banco, nome)
                    : QStringLiteral("ALTER ROLE \"%1\" IN DATABASE \"%2\" SET %3 = '%4'").arg(login, banco, nome, valor));
        else if (como == Sessao && !valor.isEmpty())
            raw(host, QStringLiteral("SET %1 = '%2'").arg(nome, valor));
        else if (como == Banco)
            raw(owner(), valor.isEmpty() ? QStringLiteral("ALTER DATABASE \"%1\" RESET %2").arg(banco, nome)
                                         : QStringLiteral("ALTER DATABASE \"%1\" SET %2 = '%3'").arg(banco, nome, valor));
    };
    for (const auto& c : casos) {
        for (const bool igual : {true, false}) {
            SCOPED_TRACE(std::string(c.nome) + (igual ? ", the same on the new session" : ", set for the new session alone"));
            raw(other(), "TRUNCATE public.nota");
            // A session's own setting is made on it; the others are the next session's.
            const auto ajustaProxima = [&] {
                ajusta(c.como, QString::fromLatin1(c.nome), QString::fromLatin1(c.valor));
                if (c.como != Sessao)
                    reabre();
            };
            if (igual)
                ajustaProxima();
            db->StartTransaction();
            executa("INSERT INTO public.nota (numero) VALUES (1)");
            if (c.como == Sessao)
                reabre();
            if (c.como == Sessao || !igual)
                ajustaProxima();
            else
                reabre();
            const std::optional<EDatabaseError> relato = erroDe([&] { db->Commit(); });
            EXPECT_EQ(relato.has_value(), !igual) << (relato ? relato->Message().toStdString() : std::string());
            if (relato) {
                EXPECT_TRUE(relato->ReportsLostTransaction());
                EXPECT_TRUE(relato->Message().contains(QString::fromUtf8(c.motivo))) << relato->Message().toStdString();
            }
            EXPECT_EQ(linhas("SELECT count(*) FROM public.nota"), igual ? "1" : "0");
            ajusta(c.como, QString::fromLatin1(c.nome), QString());
            reabre();
            ForgetShownConnectionLosses();
        }
    }
    const struct {
        const char* caso;
        std::function<void()> antes;   // on the lost session, before the transaction
        std::function<void()> depois;  // for the new one
    } iguais[] = {
        {"UTC and Etc/UTC", [&] { raw(host, "SET TimeZone = 'UTC'"); },
         [&] { host.setConnectOptions(opcoes + QStringLiteral(" options='-c TimeZone=Etc/UTC'")); }},
        {"a temporary table the lost session made", [&] { raw(host, "CREATE TEMPORARY TABLE rascunho (x int)"); }, [] {}},
    };
    for (const auto& c : iguais) {
        SCOPED_TRACE(c.caso);
        raw(other(), "TRUNCATE public.nota");
        c.antes();
        db->StartTransaction();
        executa("INSERT INTO public.nota (numero) VALUES (1)");
        c.depois();
        reabre();
        const std::optional<EDatabaseError> relato = erroDe([&] { db->Commit(); });
        EXPECT_FALSE(relato.has_value()) << relato->Message().toStdString();
        EXPECT_EQ(linhas("SELECT count(*) FROM public.nota"), "1");
        host.setConnectOptions(opcoes);
        reabre();
        ForgetShownConnectionLosses();
    }
    // A temporary table made in the transaction itself is made again, in the new session's own schema.
    raw(other(), "TRUNCATE public.nota");
    db->StartTransaction();
    executa("CREATE TEMPORARY TABLE rascunho (x int)");
    executa("INSERT INTO public.nota (numero) VALUES (1)");
    reabre();
    const std::optional<EDatabaseError> relato = erroDe([&] { db->Commit(); });
    EXPECT_FALSE(relato.has_value()) << relato->Message().toStdString();
    EXPECT_EQ(linhas("SELECT count(*) FROM public.nota"), "1");
    ForgetShownConnectionLosses();
}

// A wait for a lock the transaction set for itself (as the print runs set theirs) is its own after
// the replay, whether it was read before the loss or not, and a read of it run again reads what it
// set; the replay's own bound on each statement's wait is not left behind.
TEST_F(ReplayRows, AWaitForALockTheTransactionSetIsItsOwnAfterTheReplay)
{
    const auto ajusta = [this](const char* sql, const char* valor) {
        return [this, sql, valor] {
            auto q = query(QString::fromLatin1(sql));
            if (valor) {
                q->ParamByName(QStringLiteral("v")).SetAsString(QString::fromLatin1(valor));
                q->Open();
            } else {
                q->ExecSQL();
            }
        };
    };
    const struct {
        const char* caso;
        std::function<void()> faz;
        const char* espera;  // in the transaction, before the loss and after the replay
        const char* depois;  // the session's, after the commit
    } casos[] = {
        {"set for the transaction", ajusta("SET LOCAL lock_timeout = '7s'", nullptr), "7s", "0"},
        {"set for the session", ajusta("SET lock_timeout = '30s'", nullptr), "30s", "30s"},
        {"set by set_config", ajusta("SELECT set_config('lock_timeout', :v, true) ESPERA", "7000ms"), "7s", "0"},
    };
    const QString espera = QStringLiteral("SELECT current_setting('lock_timeout')");
    for (const auto& c : casos) {
        for (const bool leuAntes : {false, true}) {
            SCOPED_TRACE(std::string(c.caso) + (leuAntes ? ", read before the loss" : ""));
            raw(other(), "TRUNCATE public.nota");
            db->StartTransaction();
            c.faz();
            executa("INSERT INTO public.nota (numero) VALUES (1)");
            if (leuAntes) {
                EXPECT_EQ(le(espera).toString().toStdString(), c.espera);
            }
            reabre();
            // Its first use begins the transaction again.
            const std::optional<EDatabaseError> relato =
                erroDe([&] { EXPECT_EQ(le(espera).toString().toStdString(), c.espera); });
            EXPECT_FALSE(relato.has_value()) << relato->Message().toStdString();
            if (relato)
                db->Rollback();
            else
                db->Commit();
            EXPECT_EQ(linhas("SELECT count(*) FROM public.nota"), relato ? "0" : "1");
            EXPECT_EQ(le(espera).toString().toStdString(), c.depois);
            reabre();
            ForgetShownConnectionLosses();
        }
    }
}

}  // namespace
