// The suite stand-in's session objects (per-connection privacy, the current company, messages) and
// its install.

#include "platform/core/exceptions.h"
#include "platform/db/session.h"
#include "platform/db/suite_installer.h"
#include "support/testdb.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <gtest/gtest.h>
#include <libpq-fe.h>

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
    EXPECT_TRUE(was == is) << "before only:\n" << QStringList((was - is).values()).join('\n').toStdString()
                           << "\nafter only:\n" << QStringList((is - was).values()).join('\n').toStdString();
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
        const char* chave;   // as the warning names it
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
        return scalar(a, QStringLiteral("SELECT count(*) FROM pg_constraint WHERE conname = '%1'").arg(QLatin1String(restricao))).toInt();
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
