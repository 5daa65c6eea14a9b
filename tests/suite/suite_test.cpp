// The suite stand-in's session objects (per-connection privacy, the current company, messages) and
// its install.

#include "platform/core/exceptions.h"
#include "platform/db/conninfo.h"
#include "platform/db/session.h"
#include "platform/db/suite_installer.h"
#include "support/testdb.h"

#include <QDir>
#include <QMap>
#include <QFile>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <algorithm>
#include <vector>

namespace {

QVariant scalar(QSqlDatabase db, const QString& sql)
{
    QSqlQuery q(db);
    EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    return q.next() ? q.value(0) : QVariant();
}

void run(QSqlDatabase db, const QString& sql)
{
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
}

TEST(Suite, SelectionAndHandOverRowsArePrivateToEachConnection)
{
    tavro::test::FreshDatabase fresh;
    QSqlDatabase a = fresh.open("a");
    QSqlDatabase b = fresh.open("b");
    run(a, "INSERT INTO TAVRO.CLAUSULA_IN (NUMERO, CHAVE) VALUES (10, 0)");
    run(a, "INSERT INTO tavro.tavro_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', '2', 1)");
    run(b, "INSERT INTO TAVRO.CLAUSULA_IN (NUMERO, CHAVE) VALUES (20, 0)");
    EXPECT_EQ(scalar(a, "SELECT string_agg(numero::text, ',') FROM tavro.clausula_in").toString(), "10");
    EXPECT_EQ(scalar(b, "SELECT string_agg(numero::text, ',') FROM tavro.clausula_in").toString(), "20");
    EXPECT_EQ(scalar(b, "SELECT count(*) FROM tavro.tavro_session").toInt(), 0);
    run(b, "DELETE FROM tavro.clausula_in");
    EXPECT_EQ(scalar(a, "SELECT count(*) FROM tavro.clausula_in").toInt(), 1);
}

// Each connection switched to the application role, as the connect hook does.
void switchRole(QSqlDatabase db)
{
    run(db, "SELECT tavro.set_role('TAVRO_USER', 'segredo')");
    EXPECT_EQ(scalar(db, "SELECT current_user").toString(), "tavro_user");
}

TEST(Suite, SessionRowsAreTheirConnectionsAloneThroughEveryTableAndRole)
{
    tavro::test::FreshDatabase fresh;
    QSqlDatabase owner = fresh.open("owner");
    run(owner, "INSERT INTO tavro.senha_role VALUES ('tavro_user', crypt('segredo', gen_salt('bf')))");
    QSqlDatabase a = fresh.open("a");
    QSqlDatabase b = fresh.open("b");
    switchRole(a);
    switchRole(b);
    // After the role switch each connection writes its own selection and hand-over rows.
    run(a, "INSERT INTO TAVRO.CLAUSULA_IN (NUMERO, CHAVE) VALUES (10, 0)");
    run(a, "INSERT INTO tavro.tavro_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', '2', 1)");
    run(b, "INSERT INTO TAVRO.CLAUSULA_IN (NUMERO, CHAVE) VALUES (20, 0)");
    EXPECT_EQ(scalar(a, "SELECT string_agg(numero::text, ',') FROM tavro.clausula_in").toString(), "10");
    EXPECT_EQ(scalar(b, "SELECT string_agg(numero::text, ',') FROM tavro.clausula_in").toString(), "20");
    const QString keyOfA = scalar(owner, "SELECT session_key FROM tavro.clausula_in_rows WHERE numero = 10").toString();
    ASSERT_FALSE(keyOfA.isEmpty());

    // The other connection, through the views and through the tables behind them, neither reads,
    // plants, changes nor deletes the rows of the first.
    const QString attempts[] = {
        "SELECT count(*) FROM tavro.clausula_in_rows WHERE numero = 10",
        "SELECT count(*) FROM tavro.tavro_session_rows",
        "SELECT count(*) FROM tavro.tavro_session",
        QString("INSERT INTO tavro.clausula_in_rows (session_key, numero, chave) VALUES ('%1', 99, 0)").arg(keyOfA),
        QString("INSERT INTO tavro.tavro_session_rows (session_key, name, c_value, n_value) "
                "VALUES ('%1', '*BDE*SERVER NAME', 'elsewhere', 0)")
            .arg(keyOfA),
        "UPDATE tavro.clausula_in_rows SET numero = 99",
        "UPDATE tavro.tavro_session_rows SET c_value = 'x'",
        "DELETE FROM tavro.clausula_in_rows",
        "DELETE FROM tavro.tavro_session_rows",
        "DELETE FROM tavro.tavro_session",
        "UPDATE tavro.clausula_in SET numero = 99 WHERE numero = 10",
        "DELETE FROM tavro.clausula_in WHERE numero = 10",
    };
    for (const QString& sql : attempts) {
        QSqlQuery q(b);
        if (q.exec(sql) && q.next()) {
            EXPECT_EQ(q.value(0).toInt(), 0) << sql.toStdString();
        }
    }
    EXPECT_EQ(scalar(owner, "SELECT string_agg(numero::text || '@' || (session_key = '" + keyOfA +
                                "')::text, ',' ORDER BY numero) FROM tavro.clausula_in_rows")
                  .toString(),
              "10@true,20@false");
    EXPECT_EQ(scalar(owner, "SELECT string_agg(name || '=' || c_value, ',') FROM tavro.tavro_session_rows").toString(),
              "*BDE*LANGUAGE=2");
    EXPECT_EQ(scalar(a, "SELECT count(*) FROM tavro.tavro_session").toInt(), 1);
    run(a, "DELETE FROM tavro.tavro_session");  // its own rows it may delete
    EXPECT_EQ(scalar(owner, "SELECT count(*) FROM tavro.tavro_session_rows").toInt(), 0);
}

TEST(Suite, CurrentCompanyIsSessionState)
{
    tavro::test::FreshDatabase fresh;
    QSqlDatabase a = fresh.open("a");
    QSqlDatabase b = fresh.open("b");
    EXPECT_TRUE(scalar(a, "SELECT pkg_tavro.get_empresa()").isNull());
    run(a, "SELECT pkg_tavro.set_empresa(7)");
    EXPECT_EQ(scalar(a, "SELECT pkg_tavro.get_empresa()").toInt(), 7);
    EXPECT_TRUE(scalar(b, "SELECT pkg_tavro.get_empresa()").isNull());
}

TEST(Suite, OracleFunctionsAreOnTheSearchPath)
{
    tavro::test::FreshDatabase fresh;
    QSqlDatabase a = fresh.open("a");
    EXPECT_EQ(scalar(a, "SELECT nvl(NULL::text, 'x') FROM dual").toString(), "x");
    EXPECT_EQ(scalar(a, "SELECT decode(2, 1, 'um', 2, 'dois', 'outro')").toString(), "dois");
    EXPECT_EQ(scalar(a, "SELECT count(*) FROM TAVRO.CONFIG_TAVRO").toInt(), 1);
}

TEST(Suite, ErrorMessagesNameTheirConstraint)
{
    tavro::test::FreshDatabase fresh;
    QSqlDatabase a = fresh.open("a");
    run(a, "INSERT INTO tavro.mensagem_constraint VALUES ('TAVRO_VEN.UK_ENTIDADE_CNPJ', 'CNPJ já cadastrado.')");
    EXPECT_EQ(scalar(a,
                     "SELECT pkg_erro.mensagem_erro('ERROR: duplicate key value violates unique constraint "
                     "\"TAVRO_VEN.uk_entidade_cnpj\"') FROM dual")
                  .toString(),
              "CNPJ já cadastrado.");
    EXPECT_EQ(scalar(a, "SELECT pkg_erro.mensagem_erro('other failure')").toString(), "other failure");
}

TEST(Suite, RoleNeedsItsPassword)
{
    tavro::test::FreshDatabase fresh;
    QSqlDatabase a = fresh.open("a");
    run(a, "INSERT INTO tavro.senha_role VALUES ('tavro_user', crypt('segredo', gen_salt('bf')))");
    QSqlQuery q(a);
    EXPECT_FALSE(q.exec("SELECT tavro.set_role('TAVRO_USER', 'errada')"));
    EXPECT_TRUE(q.lastError().text().contains("ORA-01979"));
    run(a, "SELECT tavro.set_role('TAVRO_USER', 'segredo')");
    EXPECT_EQ(scalar(a, "SELECT current_user").toString(), "tavro_user");
}

// bcrypt reads 72 bytes of the password: the proof refuses a longer one, which would prove by its
// first 72 bytes alone.
TEST(Suite, TheRolePasswordProofCountsEveryByte)
{
    tavro::test::FreshDatabase fresh;
    QSqlDatabase a = fresh.open("a");
    const QString a72(72, u'a');
    const QString c36 = QString(36, u'\u00e7');  // 72 bytes in UTF-8
    const struct {
        QString stored;
        QString given;
        bool proves;
    } cases[] = {
        {a72, a72, true},           {a72, a72 + "b", false}, {a72, a72 + QString(28, u'b'), false},
        {a72, a72.left(71), false}, {c36, c36, true},        {c36, c36 + "a", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given.size());
        QSqlQuery q(a);
        q.prepare(
            "INSERT INTO tavro.senha_role VALUES ('tavro_user', crypt(:senha, gen_salt('bf'))) "
            "ON CONFLICT (role_name) DO UPDATE SET senha_hash = EXCLUDED.senha_hash");
        q.bindValue(":senha", c.stored);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
        q.prepare("SELECT tavro.set_role('TAVRO_USER', :senha)");
        q.bindValue(":senha", c.given);
        EXPECT_EQ(q.exec(), c.proves) << q.lastError().text().toStdString();
        if (c.proves) {
            EXPECT_EQ(scalar(a, "SELECT current_user").toString(), "tavro_user");
            run(a, "RESET ROLE");
        } else {
            EXPECT_TRUE(q.lastError().text().contains("ORA-01979")) << q.lastError().text().toStdString();
        }
    }
}

// A login made a member of the application role, with a password of its own; dropped at the end.
// Without inheritance it holds the role's rights only while it acts as the role.
class Membro {
public:
    enum class Heranca { Herda, SemHeranca };
    Membro(const tavro::test::FreshDatabase& fresh, QSqlDatabase owner, const QString& nome = "membro",
           Heranca heranca = Heranca::Herda)
        : m_owner(owner), m_role(nome + "_" + fresh.name())
    {
        run(owner, QString("CREATE ROLE %1 LOGIN %2 PASSWORD 'Entra-7' IN ROLE tavro_user")
                       .arg(m_role, heranca == Heranca::Herda ? "INHERIT" : "NOINHERIT"));
        QMap<QString, QString> parts = tavro::db::parseConnInfo(fresh.connInfo());
        parts["user"] = m_role;
        parts["password"] = "Entra-7";
        m_connInfo = tavro::db::buildConnInfo(parts);
    }
    ~Membro()
    {
        for (const QString& c : m_connections)
            QSqlDatabase::removeDatabase(c);
        QSqlQuery(m_owner).exec("DROP ROLE IF EXISTS " + m_role);
    }
    const QString& role() const { return m_role; }
    // A connection of its own, as psql would open it.
    QSqlDatabase open(const QString& name)
    {
        QString error;
        QSqlDatabase db = tavro::db::openConnection(m_connInfo, name, &error);
        EXPECT_TRUE(db.isValid()) << error.toStdString();
        m_connections << name;
        return db;
    }
    void close(QSqlDatabase& db)
    {
        db.close();
        db = QSqlDatabase();
    }

private:
    QSqlDatabase m_owner;
    QString m_role;
    QString m_connInfo;
    QStringList m_connections;
};

struct Relacao {
    QString nome;    // schema.name, quoted
    QString coluna;  // its first column, quoted
    bool tabela;     // a table (a view is only read)
    int linhas;      // as the owner counts them
};

// Every table the application role may read, and every view it may read that reads a table (not
// the fixed code lists), with the owner's count of its rows.
std::vector<Relacao> relacoesDoRole(QSqlDatabase owner)
{
    QSqlQuery q(owner);
    EXPECT_TRUE(
        q.exec("SELECT format('%I.%I', n.nspname, c.relname), "
               "       (SELECT format('%I', a.attname) FROM pg_attribute a WHERE a.attrelid = c.oid AND a.attnum > 0 "
               "           AND NOT a.attisdropped ORDER BY a.attnum LIMIT 1), c.relkind <> 'v' "
               "  FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
               " WHERE c.relkind IN ('r', 'p', 'v') AND (n.nspname LIKE 'tavro%' OR n.nspname LIKE 'pkg\\_%') "
               "   AND has_table_privilege('tavro_user', c.oid, 'SELECT') "
               "   AND (c.relkind <> 'v' OR EXISTS (SELECT 1 FROM pg_rewrite w JOIN pg_depend d "
               "        ON d.classid = 'pg_rewrite'::regclass AND d.objid = w.oid "
               "        JOIN pg_class t ON t.oid = d.refobjid AND t.relkind IN ('r', 'p') WHERE w.ev_class = c.oid)) "
               " ORDER BY 1"))
        << q.lastError().text().toStdString();
    std::vector<Relacao> all;
    while (q.next())
        all.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toBool(), 0});
    for (Relacao& r : all)
        r.linhas = scalar(owner, "SELECT count(*) FROM " + r.nome).toInt();
    return all;
}

// What a statement did: the rows it touched, or the SQLSTATE of its failure.
struct Feito {
    bool ok;
    int linhas;
    QString estado;
};

Feito faz(QSqlDatabase db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        return {false, 0, q.lastError().nativeErrorCode()};
    if (q.isSelect())
        return {true, q.next() ? q.value(0).toInt() : 0, QString()};
    return {true, q.numRowsAffected(), QString()};
}

// The connection reads no row of any of them, and its insert, update and delete reach none.
void expectShut(QSqlDatabase db, const std::vector<Relacao>& relacoes, const char* como)
{
    SCOPED_TRACE(como);
    for (const Relacao& r : relacoes) {
        const Feito lidas = faz(db, "SELECT count(*) FROM " + r.nome);
        EXPECT_TRUE(lidas.ok && lidas.linhas == 0) << r.nome.toStdString() << " gave " << lidas.linhas << " rows";
        if (!r.tabela)
            continue;
        const Feito inserida = faz(db, "INSERT INTO " + r.nome + " DEFAULT VALUES");
        EXPECT_EQ(inserida.estado, "42501") << r.nome.toStdString() << ": an insert was not refused by row security";
        for (const QString& sql : {"UPDATE " + r.nome + " SET " + r.coluna + " = " + r.coluna, "DELETE FROM " + r.nome}) {
            const Feito feito = faz(db, sql);
            EXPECT_TRUE(!feito.ok || feito.linhas == 0) << sql.toStdString() << " touched " << feito.linhas << " rows";
        }
    }
}

// The demo's rows and the role's password "segredo" in the owner's database; the relations of the
// role with the owner's counts.
std::vector<Relacao> comDemoESenha(QSqlDatabase owner)
{
    tavro::db::installDemo(owner);
    run(owner, "INSERT INTO tavro.senha_role VALUES ('tavro_user', crypt('segredo', gen_salt('bf')))");
    return relacoesDoRole(owner);
}

// Membership of the application role alone reaches no row of the suite: only a connection that
// proved the role's password through tavro.set_role reads and writes, and only while it acts as
// the role.
TEST(Suite, TheRolesRightsHoldOnlyInAConnectionThatProvedItsPassword)
{
    tavro::test::FreshDatabase fresh;
    QSqlDatabase owner = fresh.open("owner");
    const std::vector<Relacao> relacoes = comDemoESenha(owner);
    ASSERT_GT(relacoes.size(), 250u);
    const auto comLinhas = std::count_if(relacoes.begin(), relacoes.end(), [](const Relacao& r) { return r.linhas > 0; });
    ASSERT_GT(comLinhas, 40) << "the demo's rows give the reads something to find";

    Membro membro(fresh, owner);
    QSqlDatabase a = membro.open("membro_a");
    expectShut(a, relacoes, "member without the password");
    run(a, "SET ROLE tavro_user");
    expectShut(a, relacoes, "SET ROLE without the password");
    EXPECT_FALSE(faz(a, "SELECT tavro.set_role('TAVRO_USER', 'errada')").ok);
    expectShut(a, relacoes, "after a wrong password");
    // The proof table and the hashes stay with the owner.
    EXPECT_EQ(faz(a, "SELECT count(*) FROM tavro.sessao_role_rows").estado, "42501");
    EXPECT_EQ(faz(a, "INSERT INTO tavro.sessao_role_rows VALUES (tavro.session_key(), 'tavro_user')").estado, "42501");
    EXPECT_EQ(faz(a, "SELECT count(*) FROM tavro.senha_role").estado, "42501");
    // Nothing that was tried changed a row.
    for (const Relacao& r : relacoes)
        EXPECT_EQ(scalar(owner, "SELECT count(*) FROM " + r.nome).toInt(), r.linhas) << r.nome.toStdString();

    run(a, "RESET ROLE");
    run(a, "SELECT tavro.set_role('TAVRO_USER', 'segredo')");
    EXPECT_EQ(scalar(a, "SELECT current_user").toString(), "tavro_user");
    // It reads what the owner reads, and writes: every statement runs inside one transaction
    // that is rolled back, each under a savepoint, so that a refused delete (a foreign key) does
    // not end it.
    run(a, "BEGIN");
    for (const Relacao& r : relacoes) {
        EXPECT_EQ(faz(a, "SELECT count(*) FROM " + r.nome).linhas, r.linhas) << r.nome.toStdString();
        if (!r.tabela)
            continue;
        const QString sqls[] = {"INSERT INTO " + r.nome + " DEFAULT VALUES",
                                "UPDATE " + r.nome + " SET " + r.coluna + " = " + r.coluna, "DELETE FROM " + r.nome};
        for (const QString& sql : sqls) {
            run(a, "SAVEPOINT s");
            const Feito feito = faz(a, sql);
            EXPECT_NE(feito.estado, "42501") << sql.toStdString() << " was refused to the proved connection";
            if (feito.ok && !sql.startsWith("INSERT")) {
                EXPECT_EQ(feito.linhas, r.linhas) << sql.toStdString();
            }
            run(a, "ROLLBACK TO SAVEPOINT s");
        }
    }
    run(a, "ROLLBACK");
    run(a, "INSERT INTO tavro.mensagem_constraint VALUES ('TAVRO.CK_PROVA', 'Prova.')");
    run(a, "UPDATE tavro.mensagem_constraint SET mensagem = 'Provada.' WHERE constraint_name = 'TAVRO.CK_PROVA'");
    EXPECT_EQ(scalar(owner, "SELECT mensagem FROM tavro.mensagem_constraint WHERE constraint_name = 'TAVRO.CK_PROVA'").toString(),
              "Provada.");
    run(a, "DELETE FROM tavro.mensagem_constraint WHERE constraint_name = 'TAVRO.CK_PROVA'");

    // A second connection of the same login, while the first holds the proof, stays shut.
    QSqlDatabase b = membro.open("membro_b");
    expectShut(b, relacoes, "second connection of the login");
    membro.close(b);
    // RESET ROLE gives the login back its own rights, which reach no row.
    run(a, "RESET ROLE");
    expectShut(a, relacoes, "after RESET ROLE");
    membro.close(a);
    for (const Relacao& r : relacoes)
        EXPECT_EQ(scalar(owner, "SELECT count(*) FROM " + r.nome).toInt(), r.linhas) << r.nome.toStdString();
}

// The relation of the list with the most rows as the owner counts them: the proved connection
// must read them all.
const Relacao& comMaisLinhas(const std::vector<Relacao>& relacoes)
{
    return *std::max_element(relacoes.begin(), relacoes.end(),
                             [](const Relacao& a, const Relacao& b) { return a.linhas < b.linhas; });
}

// A proof lasts only while the connection keeps what the proof gave it: what a pool runs to reset a
// connection for its next client ends it, and a plain SET ROLE afterwards reaches no row; the
// password proved again opens it again.
TEST(Suite, AProofEndsWithWhatAPoolResets)
{
    tavro::test::FreshDatabase fresh;
    QSqlDatabase owner = fresh.open("owner");
    const std::vector<Relacao> relacoes = comDemoESenha(owner);
    const Relacao& amostra = comMaisLinhas(relacoes);
    ASSERT_GT(amostra.linhas, 0);
    Membro membro(fresh, owner);
    Membro outro(fresh, owner, "outro");

    // pool: the pool's own connection is the owner's, acting as each clerk by session authorization.
    const struct {
        const char* caso;
        bool pool;
        QStringList reset;
    } casos[] = {
        {"DISCARD ALL", false, {"DISCARD ALL"}},
        {"RESET ALL", false, {"RESET ALL"}},
        {"RESET ALL inside a transaction", false, {"BEGIN", "RESET ALL", "COMMIT"}},
        {"pool: DISCARD ALL", true, {"DISCARD ALL"}},
        {"pool: RESET SESSION AUTHORIZATION", true, {"RESET SESSION AUTHORIZATION"}},
        {"pool: SET SESSION AUTHORIZATION DEFAULT", true, {"SET SESSION AUTHORIZATION DEFAULT"}},
        {"pool: handed to another clerk", true, {"RESET SESSION AUTHORIZATION", "SET SESSION AUTHORIZATION " + outro.role()}},
        // A pool's hand-over, then the same clerk given the connection again.
        {"pool: RESET ALL, the same clerk again",
         true,
         {"RESET SESSION AUTHORIZATION", "RESET ALL", "SET SESSION AUTHORIZATION " + membro.role()}},
        {"pool: DISCARD ALL, the same clerk again", true, {"DISCARD ALL", "SET SESSION AUTHORIZATION " + membro.role()}},
        {"pool: RESET ALL, another clerk, the same clerk again",
         true,
         {"RESET SESSION AUTHORIZATION", "RESET ALL", "SET SESSION AUTHORIZATION " + outro.role(), "RESET SESSION AUTHORIZATION",
          "SET SESSION AUTHORIZATION " + membro.role()}},
        {"pool: the clerk's own RESET ALL, the same clerk again",
         true,
         {"RESET ALL", "RESET SESSION AUTHORIZATION", "SET SESSION AUTHORIZATION " + membro.role()}},
    };
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const QString nome = QString("reset_%1").arg(++n);
        QSqlDatabase db = c.pool ? fresh.open(nome) : membro.open(nome);
        auto comoOClerk = [&] {
            if (c.pool)
                run(db, "SET SESSION AUTHORIZATION " + membro.role());
        };
        comoOClerk();
        run(db, "SELECT tavro.set_role('TAVRO_USER', 'segredo')");
        EXPECT_EQ(scalar(db, "SELECT count(*) FROM " + amostra.nome).toInt(), amostra.linhas) << "proved";
        for (const QString& sql : c.reset)
            run(db, sql);
        run(db, "SET ROLE tavro_user");
        EXPECT_EQ(scalar(db, "SELECT current_user").toString(), "tavro_user");
        expectShut(db, relacoes, c.caso);
        // The library's own path after the reset: the password proved again.
        run(db, "RESET ROLE");
        comoOClerk();
        run(db, "SELECT tavro.set_role('TAVRO_USER', 'segredo')");
        EXPECT_EQ(scalar(db, "SELECT count(*) FROM " + amostra.nome).toInt(), amostra.linhas) << "proved again";
        if (!c.pool)
            membro.close(db);
    }

    // A change of session authorization alone hides the proof and does not end it: handed to another
    // clerk the connection reads nothing, handed back to the clerk who proved it, it reads again
    // (nothing the suite can read tells the two states apart), which is why a pool resets. A clerk
    // in such a connection may take any authorization herself, the pool's own login's too.
    {
        QSqlDatabase db = fresh.open("pool_sem_reset");
        run(db, "SET SESSION AUTHORIZATION " + membro.role());
        run(db, "SELECT tavro.set_role('TAVRO_USER', 'segredo')");
        run(db, "RESET SESSION AUTHORIZATION");
        run(db, "SET SESSION AUTHORIZATION " + outro.role());
        run(db, "SET ROLE tavro_user");
        expectShut(db, {amostra}, "another clerk without a reset");
        run(db, "RESET SESSION AUTHORIZATION");
        run(db, "SET SESSION AUTHORIZATION " + membro.role());
        run(db, "SET ROLE tavro_user");
        EXPECT_EQ(scalar(db, "SELECT count(*) FROM " + amostra.nome).toInt(), amostra.linhas) << "the same clerk, no reset";
        run(db, "RESET SESSION AUTHORIZATION");
        EXPECT_EQ(scalar(db, "SELECT session_user").toString(), scalar(owner, "SELECT session_user").toString());
    }

    // The token is the connection's own: written into the setting of another connection of the same
    // login, or made up, it proves nothing.
    QSqlDatabase a = membro.open("token_a");
    run(a, "SELECT tavro.set_role('TAVRO_USER', 'segredo')");
    const QString token = scalar(a, "SELECT current_setting('tavro.prova_role')").toString();
    ASSERT_EQ(token.size(), 64);
    QSqlDatabase b = membro.open("token_b");
    for (const QString& falso : {token, QString(64, QLatin1Char('0')), QString()}) {
        run(b, QString("SELECT set_config('tavro.prova_role', '%1', false)").arg(falso));
        run(b, "SET ROLE tavro_user");
        expectShut(b, {amostra}, "a token the connection was not given");
        run(b, "RESET ROLE");
    }
    EXPECT_EQ(scalar(a, "SELECT count(*) FROM " + amostra.nome).toInt(), amostra.linhas) << "the first stays proved";
    // After DISCARD ALL the connection holds no trace of the token it had.
    run(a, "DISCARD ALL");
    EXPECT_EQ(scalar(a, "SELECT coalesce(current_setting('tavro.prova_role', true), '')").toString(), QString());
    membro.close(a);
    membro.close(b);
    for (const Relacao& r : relacoes)
        EXPECT_EQ(scalar(owner, "SELECT count(*) FROM " + r.nome).toInt(), r.linhas) << r.nome.toStdString();
}

// A login made without inheritance holds no right of its own: without acting as the role it locks
// no table in any mode, takes no number of a sequence and calls no routine of the suite but the
// proof of the password, by which it works as the library does. db init names the member logins
// that inherit the role's rights.
TEST(Suite, ALoginWithoutInheritanceHoldsNoRightToLockWith)
{
    tavro::test::FreshDatabase fresh;
    QSqlDatabase owner = fresh.open("owner");
    const std::vector<Relacao> relacoes = comDemoESenha(owner);
    Membro herda(fresh, owner, "herda");
    Membro clerk(fresh, owner, "clerk", Membro::Heranca::SemHeranca);
    QSqlDatabase db = clerk.open("clerk");

    int tabelas = 0;
    for (const Relacao& r : relacoes) {
        if (!r.tabela)
            continue;
        ++tabelas;
        run(db, "BEGIN");
        EXPECT_EQ(faz(db, "LOCK TABLE " + r.nome + " IN ACCESS EXCLUSIVE MODE").estado, "42501") << r.nome.toStdString();
        run(db, "ROLLBACK");
    }
    EXPECT_GT(tabelas, 250);
    for (const char* modo : {"ACCESS SHARE", "ROW SHARE", "ROW EXCLUSIVE", "SHARE UPDATE EXCLUSIVE", "SHARE",
                             "SHARE ROW EXCLUSIVE", "EXCLUSIVE", "ACCESS EXCLUSIVE"}) {
        run(db, "BEGIN");
        EXPECT_EQ(faz(db, QString("LOCK TABLE tavro_mat.nota_saida_sequencia IN %1 MODE").arg(modo)).estado, "42501") << modo;
        run(db, "ROLLBACK");
    }
    for (const char* sql : {"SELECT nextval('tavro.sq_preferencia_usuario')", "SELECT tavro.limpa_sessoes_encerradas()",
                            "SELECT tavro.session_key()", "SELECT tavro.sessao_autorizada()", "SELECT pkg_tavro.set_empresa(1)",
                            "SELECT count(*) FROM tavro.clausula_in", "SELECT count(*) FROM tavro.tavro_session"})
        EXPECT_EQ(faz(db, sql).estado, "42501") << sql;
    EXPECT_FALSE(faz(db, "SELECT tavro.set_role('TAVRO_USER', 'errada')").ok);
    EXPECT_EQ(scalar(db, "SELECT current_user").toString(), clerk.role());

    // The library's path: the password proved, it works as the role.
    run(db, "SELECT tavro.set_role('TAVRO_USER', 'segredo')");
    const Relacao& amostra = comMaisLinhas(relacoes);
    EXPECT_EQ(scalar(db, "SELECT count(*) FROM " + amostra.nome).toInt(), amostra.linhas);
    run(db, "INSERT INTO TAVRO.CLAUSULA_IN (NUMERO, CHAVE) VALUES (10, 0)");
    EXPECT_EQ(scalar(db, "SELECT count(*) FROM tavro.clausula_in").toInt(), 1);
    clerk.close(db);

    QStringList avisos;
    PQsetNoticeProcessor(
        tavro::db::pgConnection(owner),
        [](void* lista, const char* texto) { static_cast<QStringList*>(lista)->append(QString::fromUtf8(texto)); }, &avisos);
    tavro::db::installSuite(owner);
    const QStringList heranca = avisos.filter("hold the rights of tavro_user without acting as it");
    ASSERT_EQ(heranca.size(), 1) << avisos.join('|').toStdString();
    EXPECT_TRUE(heranca[0].contains(herda.role())) << heranca[0].toStdString();
    EXPECT_FALSE(heranca[0].contains(clerk.role())) << heranca[0].toStdString();
    EXPECT_TRUE(heranca[0].contains("NOINHERIT")) << heranca[0].toStdString();
}

// A routine that runs with the owner's rights reads no relation of the caller's temporary schema: a
// clerk's session that shadows pg_stat_activity with a view of no live connection, then calls it,
// has it drop only the rows of connections that ended, never another live session's.
TEST(Suite, TheOwnersRoutinesReadNoRelationOfTheCallersTemporarySchema)
{
    const struct {
        const char* routine;
        void (*call)(const QSqlDatabase&);
        QStringList cleans;  // the tables whose rows of ended connections it drops
    } cases[] = {
        {"tavro.limpa_sessoes_encerradas()",
         [](const QSqlDatabase& db) { run(db, "SELECT tavro.limpa_sessoes_encerradas()"); },
         {"clausula_in_rows", "tavro_session_rows"}},
        {"tavro.prova_senha_role(text, text)", tavro::test::EnableRole, {"sessao_role_rows"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.routine);
        tavro::test::FreshDatabase fresh;
        QSqlDatabase owner = fresh.open("owner");
        QSqlDatabase a = fresh.openClerk("a");
        QSqlDatabase b = fresh.openClerk("b");
        run(b, "INSERT INTO tavro.clausula_in (numero, chave) VALUES (20, 0)");
        run(b, "INSERT INTO tavro.tavro_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', '2', 1)");
        const QString keyOfA = scalar(a, "SELECT tavro.session_key()").toString();
        const QString keyOfB = scalar(b, "SELECT tavro.session_key()").toString();
        ASSERT_FALSE(keyOfB.isEmpty());
        // The rows of a connection that ended (no backend is number 0).
        run(owner, "INSERT INTO tavro.clausula_in_rows (session_key, numero, chave) VALUES ('0@0', 99, 0)");
        run(owner, "INSERT INTO tavro.tavro_session_rows (session_key, name, c_value, n_value) VALUES ('0@0', 'x', 'x', 0)");
        run(owner, "INSERT INTO tavro.sessao_role_rows (session_key, role_name, login) VALUES ('0@0', 'tavro_user', 'x')");

        run(a, "CREATE TEMP VIEW pg_stat_activity AS SELECT pid, backend_start FROM pg_catalog.pg_stat_activity WHERE false");
        c.call(a);

        for (const QString table : {"clausula_in_rows", "tavro_session_rows", "sessao_role_rows"}) {
            const QString others = QString(
                                       "SELECT string_agg(session_key, ',' ORDER BY session_key) FROM tavro.%1 "
                                       "WHERE session_key <> '%2'")
                                       .arg(table, keyOfA);
            EXPECT_EQ(scalar(owner, others).toString().toStdString(),
                      (c.cleans.contains(table) ? keyOfB : "0@0," + keyOfB).toStdString())
                << table.toStdString();
        }
        EXPECT_EQ(scalar(b, "SELECT count(*) FROM tavro.clausula_in").toInt(), 1);
        EXPECT_TRUE(scalar(b, "SELECT tavro.sessao_autorizada()").toBool()) << "the other session's proof is kept";
    }
}

// Every routine of the suite's schemas that runs with its owner's rights pins its search path, the
// caller's temporary schema last (unlisted, it would be searched first).
TEST(Suite, TheOwnersRoutinesSearchTheTemporarySchemaLast)
{
    tavro::test::FreshDatabase fresh;
    QSqlDatabase owner = fresh.open("owner");
    QSqlQuery q(owner);
    ASSERT_TRUE(
        q.exec("SELECT n.nspname || '.' || p.proname || '(' || oidvectortypes(p.proargtypes) || ')', "
               "       coalesce((SELECT substr(c, 13) FROM unnest(p.proconfig) c WHERE c LIKE 'search\\_path=%'), '') "
               "  FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
               " WHERE p.prosecdef AND (n.nspname LIKE 'tavro%' OR n.nspname LIKE 'pkg\\_%') ORDER BY 1"))
        << q.lastError().text().toStdString();
    QStringList routines;
    while (q.next()) {
        const QString routine = q.value(0).toString();
        const QStringList path = q.value(1).toString().split(", ");
        routines << routine;
        EXPECT_EQ(path.last().toStdString(), "pg_temp")
            << routine.toStdString() << ": search_path " << q.value(1).toString().toStdString();
        EXPECT_EQ(path.count("pg_temp"), 1) << routine.toStdString();
    }
    EXPECT_TRUE(routines.contains("tavro.limpa_sessoes_encerradas()")) << routines.join(", ").toStdString();
    EXPECT_TRUE(routines.contains("tavro.session_key()")) << routines.join(", ").toStdString();
}

// What the suite's schemas hold, one line an object: columns with types and defaults, constraints,
// indexes, views, functions, sequences, rights, row security and policies, and each table's rows.
QStringList catalogue(QSqlDatabase db)
{
    static const char* const sql = R"(
WITH s AS (SELECT oid, nspname FROM pg_namespace WHERE nspname LIKE 'tavro%' OR nspname LIKE 'pkg\_%'),
r AS (SELECT c.oid, c.relkind, c.relacl, c.relrowsecurity, s.nspname, c.relname
        FROM pg_class c JOIN s ON s.oid = c.relnamespace)
SELECT 'schema ' || nspname || ' ' || coalesce(nspacl::text, '') FROM pg_namespace WHERE oid IN (SELECT oid FROM s)
UNION ALL SELECT 'relation ' || nspname || '.' || relname || ' ' || relkind::text || ' ' || coalesce(relacl::text, '') || ' ' ||
                 relrowsecurity FROM r
UNION ALL SELECT 'column ' || r.nspname || '.' || r.relname || ' ' || a.attnum || ' ' || a.attname || ' ' ||
                 format_type(a.atttypid, a.atttypmod) || ' ' || a.attnotnull || ' ' ||
                 coalesce(pg_get_expr(d.adbin, d.adrelid), '')
          FROM r JOIN pg_attribute a ON a.attrelid = r.oid AND a.attnum > 0 AND NOT a.attisdropped
          LEFT JOIN pg_attrdef d ON d.adrelid = r.oid AND d.adnum = a.attnum
UNION ALL SELECT 'constraint ' || r.nspname || '.' || r.relname || ' ' || c.conname || ' ' || pg_get_constraintdef(c.oid)
          FROM pg_constraint c JOIN r ON r.oid = c.conrelid
UNION ALL SELECT 'index ' || indexdef FROM pg_indexes WHERE schemaname IN (SELECT nspname FROM s)
UNION ALL SELECT 'view ' || nspname || '.' || relname || ' ' || pg_get_viewdef(oid) FROM r WHERE relkind = 'v'
UNION ALL SELECT 'function ' || p.oid::regprocedure || ' ' || md5(pg_get_functiondef(p.oid)) || ' ' ||
                 coalesce(p.proacl::text, '')
          FROM pg_proc p JOIN s ON s.oid = p.pronamespace
UNION ALL SELECT 'sequence ' || schemaname || '.' || sequencename || ' ' || start_value || ' ' || coalesce(last_value, 0)
          FROM pg_sequences WHERE schemaname IN (SELECT nspname FROM s)
UNION ALL SELECT 'policy ' || schemaname || '.' || tablename || ' ' || policyname || ' ' || coalesce(qual, '') || ' ' ||
                 coalesce(with_check, '')
          FROM pg_policies WHERE schemaname IN (SELECT nspname FROM s)
UNION ALL SELECT 'rows ' || nspname || '.' || relname || ' ' ||
                 (xpath('/row/n/text()', query_to_xml(format(
                     'SELECT count(*) || '' '' || coalesce(md5(string_agg(t::text, '','' ORDER BY t::text)), '''') AS n '
                     'FROM %I.%I t', nspname, relname), false, true, '')))[1]::text
          FROM r WHERE relkind = 'r'
ORDER BY 1)";
    QSqlQuery q(db);
    EXPECT_TRUE(q.exec(QString::fromLatin1(sql))) << q.lastError().text().toStdString();
    QStringList lines;
    while (q.next()) {
        EXPECT_FALSE(q.value(0).isNull()) << "after " << lines.value(lines.size() - 1).toStdString();
        lines << q.value(0).toString();
    }
    return lines;
}

void expectSameCatalogue(const QStringList& before, const QStringList& after)
{
    const QSet<QString> was(before.begin(), before.end());
    const QSet<QString> is(after.begin(), after.end());
    EXPECT_EQ(after.size(), before.size());
    EXPECT_TRUE(was == is) << "before only:\n"
                           << QStringList((was - is).values()).join('\n').toStdString() << "\nafter only:\n"
                           << QStringList((is - was).values()).join('\n').toStdString();
}

// db init on a database that holds the suite and the demo's rows changes nothing: every statement
// finds what it would make.
TEST(Suite, ASecondInstallChangesNothing)
{
    tavro::test::FreshDatabase fresh;
    QSqlDatabase a = fresh.open("a");
    tavro::db::installDemo(a);
    const QStringList before = catalogue(a);
    ASSERT_GT(before.size(), 2000);
    tavro::db::installSuite(a);
    expectSameCatalogue(before, catalogue(a));
}

// db init upgrades a database made by an older suite, rows and all, to what a new one holds: each
// case puts one older shape back on a current database.
TEST(Suite, AnOlderDatabaseIsUpgraded)
{
    const struct {
        const char* shape;
        QStringList older;
    } cases[] = {
        {"the entry categories' narrower description",
         {"ALTER TABLE tavro_mat.categoria_nota_entrada ALTER COLUMN descricao TYPE varchar(60)"}},
        {"the customers' narrower contact, e-mail and trade name",
         {"DROP VIEW tavro_fin.v_cliente", "ALTER TABLE tavro_fin.cliente ALTER COLUMN contato TYPE varchar(60)",
          "ALTER TABLE tavro_fin.cliente ALTER COLUMN e_mail TYPE varchar(60)",
          "ALTER TABLE tavro_fin.cliente ALTER COLUMN nome_fantazia TYPE varchar(60)"}},
        {"the tax lines' columns before they took the suite's names",
         {"ALTER TABLE tavro_fis.tributacao_saida RENAME COLUMN codigo_tipo_imposto TO tipo_imposto",
          "ALTER TABLE tavro_fis.tributacao_saida RENAME COLUMN codigo_tipo_tributacao TO tipo_tributacao"}},
        {"the routines with the owner's rights whose path left the temporary schema out or not last",
         {"ALTER FUNCTION tavro.limpa_sessoes_encerradas() SET search_path = pg_catalog",
          "ALTER FUNCTION tavro.session_key() SET search_path = pg_catalog",
          "ALTER FUNCTION tavro.sessao_provada(text) SET search_path = pg_catalog",
          "ALTER FUNCTION tavro.prova_senha_role(text, text) SET search_path = pg_temp, pg_catalog, public"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape);
        tavro::test::FreshDatabase fresh;
        QSqlDatabase a = fresh.open("a");
        tavro::db::installDemo(a);
        const QStringList current = catalogue(a);
        for (const QString& sql : c.older)
            run(a, sql);
        ASSERT_NE(catalogue(a), current);
        tavro::db::installSuite(a);
        expectSameCatalogue(current, catalogue(a));
    }
}

// The demo's rows loaded again add none and change none: each statement finds its rows there.
TEST(Suite, ASecondDemoLoadChangesNothing)
{
    tavro::test::FreshDatabase fresh;
    QSqlDatabase a = fresh.open("a");
    tavro::db::installDemo(a);
    const QStringList before = catalogue(a);
    tavro::db::installDemo(a);
    expectSameCatalogue(before, catalogue(a));
}

// An older database whose rows repeat what a constraint of the suite makes unique still installs:
// a warning names the table and the repeated keys, and the constraint comes with the first install
// after they are resolved.
TEST(Suite, RepeatedKeysOfAnOlderDatabaseAreReportedNotFatal)
{
    tavro::test::FreshDatabase fresh;
    QSqlDatabase a = fresh.open("a");
    const struct {
        const char* tabela;
        const char* restricao;
        const char* repete;  // rows that break it
        const char* resolve;
        const char* chave;  // as the warning names it
    } casos[] = {
        {"tavro_rh.funcionario", "ex_funcionario_referencia_numerica",
         "INSERT INTO tavro_ven.entidade (id_entidade, cpf_cnpj) VALUES (1, '1'), (2, '2'); "
         "INSERT INTO tavro_rh.funcionario (codigo_funcionario, id_entidade, referencia_numerica) VALUES (1, 1, 3108), (2, 1, 3108), "
         "(3, 2, 3108)",
         "UPDATE tavro_rh.funcionario SET referencia_numerica = NULL WHERE codigo_funcionario = 3", "referencia_numerica 3108"},
        {"tavro_ger.objeto_custo_funcionario", "uk_objeto_custo_funcionario_par",
         "INSERT INTO tavro_ger.objeto_custo_funcionario VALUES (1, 5, 700), (2, 5, 700)",
         "DELETE FROM tavro_ger.objeto_custo_funcionario WHERE sequencial_objeto_funcionario = 2",
         "codigo_objeto_custo 5, codigo_funcionario 700"},
        {"tavro_ven.pedido_controle_numero", "uk_pedido_controle_numero_repres",
         "INSERT INTO tavro_ven.pedido_controle_numero (id_pedido_controle_numero, codigo_representante) VALUES (1, 541), (2, 541)",
         "DELETE FROM tavro_ven.pedido_controle_numero WHERE id_pedido_controle_numero = 2", "codigo_representante 541"},
    };
    QStringList avisos;
    PQsetNoticeProcessor(
        tavro::db::pgConnection(a),
        [](void* lista, const char* texto) { static_cast<QStringList*>(lista)->append(QString::fromUtf8(texto)); }, &avisos);
    auto existe = [&](const char* restricao) {
        return scalar(a, QStringLiteral("SELECT count(*) FROM pg_constraint WHERE conname = '%1'").arg(QLatin1String(restricao)))
            .toInt();
    };
    for (const auto& c : casos) {
        run(a, QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT %2").arg(QLatin1String(c.tabela), QLatin1String(c.restricao)));
        run(a, QString::fromLatin1(c.repete));
    }
    EXPECT_NO_THROW(tavro::db::installSuite(a));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.restricao);
        EXPECT_EQ(existe(c.restricao), 0);
        const QString esperado = QStringLiteral("%1: constraint %2 not added, repeated keys: %3")
                                     .arg(QLatin1String(c.tabela), QLatin1String(c.restricao), QLatin1String(c.chave));
        EXPECT_TRUE(avisos.filter(esperado).size() == 1) << avisos.join(QLatin1Char('|')).toStdString();
        run(a, QString::fromLatin1(c.resolve));
    }
    EXPECT_NO_THROW(tavro::db::installSuite(a));
    for (const auto& c : casos)
        EXPECT_EQ(existe(c.restricao), 1) << c.restricao;
}

// Installs a suite of one file, PATH inside the suite's folder; the install must fail: its message.
QString failedInstall(QSqlDatabase db, const QString& path, const QByteArray& sql)
{
    QTemporaryDir dir;
    EXPECT_TRUE(QDir(dir.path()).mkpath("tables"));
    QFile f(dir.filePath(path));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(sql);
    f.close();
    try {
        tavro::db::installSuite(db, dir.path());
    } catch (const Exception& e) {
        return e.Message();
    }
    ADD_FAILURE() << "the install succeeded";
    return QString();
}

// A .sql file outside the suite's folders would never run: the install refuses it and names it.
TEST(Suite, AFileOutsideTheFoldersIsRefused)
{
    tavro::test::FreshDatabase fresh;
    QSqlDatabase a = fresh.open("a");
    const QString message = failedInstall(a, "55_nova.sql", "CREATE TABLE public.nova (a int);\n");
    EXPECT_TRUE(message.contains("55_nova.sql")) << message.toStdString();
    EXPECT_EQ(scalar(a, "SELECT count(*) FROM pg_tables WHERE tablename = 'nova'").toInt(), 0);
}

// A statement that fails after the first one of a file fails the install, names the file and the
// statement's line, and leaves nothing of the install behind.
TEST(Suite, AFailureLaterInAFileFailsTheInstall)
{
    tavro::test::FreshDatabase fresh;
    QSqlDatabase a = fresh.open("a");
    const QString message = failedInstall(a, "tables/01_parte.sql",
                                          "CREATE TABLE public.instalado (a int);\nINSERT INTO public.instalado VALUES (1);\n"
                                          "SELECT funcao_que_nao_existe();\nCREATE TABLE public.depois (a int);\n");
    EXPECT_TRUE(message.contains("tables/01_parte.sql")) << message.toStdString();
    EXPECT_TRUE(message.contains("LINE 3: SELECT funcao_que_nao_existe()")) << message.toStdString();
    EXPECT_EQ(scalar(a, "SELECT count(*) FROM pg_tables WHERE tablename IN ('instalado', 'depois')").toInt(), 0);
}

}  // namespace
