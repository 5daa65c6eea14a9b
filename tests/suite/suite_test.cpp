// The suite stand-in's session objects: per-connection privacy, the current company, messages.

#include "support/testdb.h"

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

}  // namespace
