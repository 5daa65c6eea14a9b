// The suite stand-in's session objects: per-connection privacy, the current company, messages.

#include "platform/core/exceptions.h"
#include "platform/db/suite_installer.h"
#include "support/testdb.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <gtest/gtest.h>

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
                "VALUES ('%1', '*BDE*SERVER NAME', 'elsewhere', 0)").arg(keyOfA),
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
                                "')::text, ',' ORDER BY numero) FROM tavro.clausula_in_rows").toString(),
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
    EXPECT_EQ(scalar(a, "SELECT pkg_erro.mensagem_erro('ERROR: duplicate key value violates unique constraint "
                        "\"TAVRO_VEN.uk_entidade_cnpj\"') FROM dual").toString(), "CNPJ já cadastrado.");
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

// A statement that fails after the first one of a file fails the install, names the file, and
// leaves nothing of the install behind.
TEST(Suite, AFailureLaterInAFileFailsTheInstall)
{
    tavro::test::FreshDatabase fresh;
    QSqlDatabase a = fresh.open("a");
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("tables"));
    QFile f(dir.filePath("tables/01_parte.sql"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("CREATE TABLE public.instalado (a int);\nINSERT INTO public.instalado VALUES (1);\n"
            "SELECT funcao_que_nao_existe();\nCREATE TABLE public.depois (a int);\n");
    f.close();
    try {
        tavro::db::installSuite(a, dir.path());
        ADD_FAILURE() << "the install succeeded";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains("tables/01_parte.sql")) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains("funcao_que_nao_existe")) << e.Message().toStdString();
    }
    EXPECT_EQ(scalar(a, "SELECT count(*) FROM pg_tables WHERE tablename IN ('instalado', 'depois')").toInt(), 0);
}

}  // namespace
