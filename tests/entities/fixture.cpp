/*
 * Gives each entity test a fresh database with two connections to it, and the helpers that fill,
 * read and disturb it. The first connection belongs to the data layer under the name Data_Base;
 * what exec, value, entidade or papel do there happens in the layer's own session and may still be
 * uncommitted. The second is a plain Qt connection that plays another user: it sees committed data
 * only, and it can end the first session. SetUp must have run before a helper is used. A lost
 * session goes through encerraSessao and then reconecta, which share the company setting noted in
 * between.
 */
#include "fixture.h"

#include "platform/core/exceptions.h"
#include "support/como_dono.h"

#include <QMenu>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

using tavro::entities::Papel;

namespace enttest {

void EntidadesTest::SetUp()
{
    db = std::make_unique<tavro::test::FreshDatabase>();
    // Qt connection names are shared by the whole process, so a random part keeps this one from
    // replacing another test's connection.
    handle.connectionName = QStringLiteral("ent_") + QUuid::createUuid().toString(QUuid::Id128);
    // Read here once, so a derived test has to set balconista in its constructor; setting it after
    // SetUp has no effect on the login.
    if (balconista)
        db->openClerk(handle.connectionName);
    else
        db->open(handle.connectionName);
    second = db->open(handle.connectionName + QStringLiteral("_2"));
    database = std::make_unique<TDatabase>();
    database->SetDatabaseName(QStringLiteral("Data_Base"));
    database->Params().SetValues(QStringLiteral("CONNINFO"), db->connInfo());
    // The layer works on the connection opened above, and must have it before the first exec
    // below.
    database->AttachHandle(&handle);
    exec(
        QStringLiteral("INSERT INTO tavro_fis.pais (id_pais, codigo_pais, descricao) VALUES (1, 55, 'BRASIL'), "
                       "(2, 5860, 'PARAGUAI'), (3, 2496, 'ESTADOS UNIDOS')"));
    exec(
        QStringLiteral("INSERT INTO tavro_fin.cidade (id_cidade, codigo, descricao, uf) VALUES "
                       "(4202404, 4202404, 'BLUMENAU', 'SC'), (4106902, 4106902, 'CURITIBA', 'PR')"));
    // The last postal code points at city 999, which is not among the cities inserted above: a
    // code whose city cannot be found.
    exec(QStringLiteral(
        "INSERT INTO tavro_fin.cep (cep, logradouro, codigo_cidade, bairro) VALUES "
        "('89010-025', 'RUA XV DE NOVEMBRO', 4202404, 'CENTRO'), ('80010-000', 'PRAÇA TIRADENTES', 4106902, 'CENTRO'), "
        "('88000-000', 'RUA SEM CIDADE', 999, 'CENTRO')"));
    scoped = std::make_unique<tavro::ui::ScopedDialogs>(dialogs);
}

// The order matters: expectations are verified while the dialogs are still installed, an open
// transaction is rolled back while its database object exists, and both connections are let go
// before db itself.
void EntidadesTest::TearDown()
{
    dialogs.verify();
    scoped.reset();
    if (database->InTransaction())
        database->Rollback();
    // Assigning an empty handle drops this copy of the connection, so that it does not outlive db.
    second = QSqlDatabase();
    database.reset();
    db.reset();
}

// Runs in the layer's session and does not commit by itself; a test that wants the second
// connection to see the change must commit. An error becomes a test failure carrying the SQL, not
// an exception.
void EntidadesTest::exec(const QString& sql)
{
    try {
        database->Execute(sql);
    } catch (const std::exception& e) {
        FAIL() << sql.toStdString() << ": " << e.what();
    }
}

// Returns the first column of the first row, including changes not yet committed. No row gives an
// invalid QVariant, which toInt turns into 0, so a converted result cannot tell a missing row from
// a stored zero.
QVariant EntidadesTest::value(const QString& sql)
{
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(sql);
    q.Open();
    return q.IsEmpty() ? QVariant() : q.Fields(0)->Value();
}

// Reads what another session would see. A failing statement adds a test failure and, like an empty
// result, returns an invalid QVariant.
QVariant EntidadesTest::committed(const QString& sql)
{
    QSqlQuery q(second);
    if (!q.exec(sql)) {
        ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return {};
    }
    return q.next() ? q.value(0) : QVariant();
}

// Takes effect at once, as no transaction is opened here. Changing a row that the layer's open
// transaction has already changed would wait for that transaction, and the test, running on the
// same thread, could not end it.
void EntidadesTest::execOutside(const QString& sql)
{
    QSqlQuery q(second);
    if (!q.exec(sql))
        ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
}

void EntidadesTest::comoDono(const QString& sql)
{
    tavro::test::ComoDono(*db, sql, database.get());
}

// The column name is put into the text because SQL cannot bind an identifier; the value is bound
// by its type. Pass QVariant() for a SQL NULL: the type checks come before isNull, so a string or
// date variant takes its own branch. Without a WHERE the update reaches the whole table.
void EntidadesTest::config(const QString& column, const QVariant& v)
{
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("UPDATE tavro.config_tavro SET %1 = :v").arg(column));
    if (v.typeId() == QMetaType::QString)
        q.ParamByName(QStringLiteral("v")).SetAsString(v.toString());
    else if (v.typeId() == QMetaType::QDate)
        q.ParamByName(QStringLiteral("v")).SetAsDate(v.toDate());
    else if (v.isNull())
        q.ParamByName(QStringLiteral("v")).Clear();
    else
        q.ParamByName(QStringLiteral("v")).SetAsFloat(v.toDouble());
    q.ExecSQL();
}

// The id serves as both id_entidade and codigo_entidade, so tests can look the entity up by
// either. The address repeats the postal code 89010-025 and the country 1 that SetUp inserted;
// change them together.
void EntidadesTest::entidade(int id, const QString& forma, const QString& documento, const QString& nome, int ativa)
{
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral(
        "INSERT INTO tavro_ven.entidade (id_entidade, codigo_entidade, tipo_entidade, cpf_cnpj, rg_inscricao, nome, "
        "fantasia, cep, endereco, numero, bairro, cidade, uf, numero_rg, id_pais, aprovacao, data_cadastro, usuario, "
        "ativa, documento_temporario) VALUES (:id, :id, :forma, :doc, 'ISENTO', :nome, 'FANTASIA', '89010-025', "
        "'RUA XV DE NOVEMBRO', '100', 'CENTRO', 'BLUMENAU', 'SC', '1234567', 1, 'S', DATE '2024-01-10', 'TESTE', :ativa, 0)"));
    q.ParamByName(QStringLiteral("id")).SetAsFloat(id);
    q.ParamByName(QStringLiteral("forma")).SetAsString(forma);
    q.ParamByName(QStringLiteral("doc")).SetAsString(documento);
    q.ParamByName(QStringLiteral("nome")).SetAsString(nome);
    q.ParamByName(QStringLiteral("ativa")).SetAsFloat(ativa);
    q.ExecSQL();
}

// The type's key is looked up from the role's code. If no type has that code, the INSERT ...
// SELECT adds nothing and raises no error.
void EntidadesTest::link(int id, Papel p)
{
    exec(QStringLiteral("INSERT INTO tavro_ven.relacionamento_entidade (id_relacionamento_entidade, id_entidade, "
                        "id_tipo_entidade) SELECT nextval('tavro_ven.sq_relacionamento_entidade'), %1, id_tipo_entidade "
                        "FROM tavro_ven.tipo_entidade WHERE codigo_tipo_entidade = %2")
             .arg(id)
             .arg(tavro::entities::InfoPapel(p).codigo));
}

// Gives the entity a role: the role's own row, then the link that marks the entity as having it.
// Most rows reuse the entity id as their key. The name 'ANTIGO' differs from the entity's, so a
// test can tell whether a save brought it up to date.
void EntidadesTest::papel(int id, Papel p)
{
    const QString i = QString::number(id);
    switch (p) {
    case Papel::Cliente:
        exec(QStringLiteral("INSERT INTO tavro_fin.cliente (codigo_cliente, id_entidade, razao_social, cgc, origem, "
                            "limite_credito) VALUES (%1, %1, 'ANTIGO', 'X', 'C', 1000)")
                 .arg(i));
        break;
    case Papel::Fornecedor:
        exec(QStringLiteral("INSERT INTO tavro_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social) "
                            "VALUES (%1, %1, 'ANTIGO')")
                 .arg(i));
        break;
    case Papel::Representante:
        exec(QStringLiteral("INSERT INTO tavro_fin.representante (codigo_representante, id_entidade, razao_social) "
                            "VALUES (%1, %1, 'ANTIGO')")
                 .arg(i));
        break;
    case Papel::Transportadora:
        exec(QStringLiteral("INSERT INTO tavro_ven.transportadora (codigo_transportadora, sequencial_transportadora, "
                            "id_entidade, razao_social) VALUES (%1, %1, %1, 'ANTIGO')")
                 .arg(i));
        break;
    // Both roles live in one table and differ by tipo, so an entity may need two rows there. The
    // code is therefore the highest one plus 1: in an empty table the first row gets 1 and the
    // second 2.
    case Papel::Funcionario:
    case Papel::Terceiro:
        exec(QStringLiteral("INSERT INTO tavro_rh.funcionario (codigo_funcionario, id_entidade, tipo, nome, situacao) "
                            "VALUES ((SELECT coalesce(max(codigo_funcionario), 0) + 1 FROM tavro_rh.funcionario), %1, '%2', "
                            "'ANTIGO', 'A')")
                 .arg(i, p == Papel::Funcionario ? QStringLiteral("PR") : QStringLiteral("TR")));
        break;
    case Papel::Assessor:
        exec(
            QStringLiteral("INSERT INTO tavro_pec.assessor_pecuario (id_assessor_pecuario, id_entidade) VALUES (%1, %1)").arg(i));
        break;
    case Papel::Cooperado:
        exec(QStringLiteral("INSERT INTO tavro_coop.cooperado (id_cooperado, id_entidade) VALUES (%1, %1)").arg(i));
        break;
    case Papel::Pecuarista:
        exec(QStringLiteral("INSERT INTO tavro_pec.pecuarista (id_pecuarista, id_entidade) VALUES (%1, %1)").arg(i));
        break;
    }
    link(id, p);
}

// Gives the session's user registration permission for the entity types present at this moment.
// The setup id is fixed at 1, so one call per test is enough.
void EntidadesTest::setupUsuario(int alteraCpf)
{
    exec(QStringLiteral("INSERT INTO tavro_ven.setup_entidade (id_setup_entidade, username) VALUES (1, upper(session_user))"));
    exec(QStringLiteral("INSERT INTO tavro_ven.item_setup_entidade (id_setup_entidade, id_tipo_entidade, permissao_cadastro, "
                        "altera_cpf_cnpj) SELECT 1, id_tipo_entidade, 1, %1 FROM tavro_ven.tipo_entidade")
             .arg(alteraCpf));
}

// The argument is the SET list itself, as in 'permite_efetivar_pre_cad_entid = 1'. The user's
// employee row is created on the first call only; its code 99999 means that an employee added
// later by papel gets 100000.
void EntidadesTest::flagsUsuario(const QString& assignments)
{
    if (value(QStringLiteral("SELECT count(*) FROM tavro_rh.funcionario WHERE username = upper(session_user)")).toInt() == 0)
        exec(
            QStringLiteral("INSERT INTO tavro_rh.funcionario (codigo_funcionario, tipo, nome, username) "
                           "VALUES (99999, 'XX', 'USUARIO', upper(session_user))"));
    exec(QStringLiteral("UPDATE tavro_rh.funcionario SET %1 WHERE username = upper(session_user)").arg(assignments));
}

void EntidadesTest::ativado(Papel p, int ativo)
{
    exec(QStringLiteral("UPDATE tavro_ven.tipo_entidade SET ativado = %1 WHERE codigo_tipo_entidade = %2")
             .arg(ativo)
             .arg(tavro::entities::InfoPapel(p).codigo));
}

// Gives 0 when no type has the role's code.
double EntidadesTest::chave(Papel p)
{
    return value(QStringLiteral("SELECT id_tipo_entidade FROM tavro_ven.tipo_entidade WHERE codigo_tipo_entidade = %1")
                     .arg(tavro::entities::InfoPapel(p).codigo))
        .toDouble();
}

int EntidadesTest::backendPid()
{
    // Read beside the layer: a read of its own in a transaction would be run again after a reopen.
    QSqlQuery q(QSqlDatabase::database(handle.connectionName, false));
    // The second argument makes an undefined setting come back as null instead of an error. The
    // value is noted now because it dies with the session, and reconecta needs it.
    if (q.exec(QStringLiteral("SELECT current_setting('tavro.empresa', true)")) && q.next())
        m_empresaDaSessao = q.value(0).toString();
    return tavro::test::BackendPid(handle.connectionName);
}

// The process id has to be read while the session is still alive; the second connection then ends
// it and waits up to 10000 ms for it to be gone. The layer is not told, so its transaction still
// counts as open until it next meets the server.
void EntidadesTest::encerraSessao()
{
    const int pid = backendPid();
    QSqlQuery q(second);
    EXPECT_TRUE(q.exec(QStringLiteral("SELECT pg_terminate_backend(%1, 10000)").arg(pid))) << q.lastError().text().toStdString();
}

// Opens the same named connection again, so the layer's handle stays valid. The new session starts
// without the company setting, which is restored from the noted value, if there was one, before
// aoReabrir runs.
void EntidadesTest::reconecta()
{
    QSqlDatabase sessao = QSqlDatabase::database(handle.connectionName, false);
    EXPECT_TRUE(tavro::test::Reopen(sessao)) << sessao.lastError().text().toStdString();
    if (!m_empresaDaSessao.isEmpty()) {
        QSqlQuery q(sessao);
        q.prepare(QStringLiteral("SELECT pkg_tavro.set_empresa($1::numeric)"));
        q.bindValue(0, m_empresaDaSessao);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    aoReabrir(sessao);
}

// Discards pending edits in the datasets found at any depth below the screen; those not being
// edited are left alone.
void EntidadesTest::cancelaEdicoes(QObject& tela)
{
    for (TDataSet* d : tela.findChildren<TDataSet*>())
        if (d->Editing())
            d->Cancel();
}

// Looks the menu and the item up by object name, so a changed caption does not matter. False means
// that one of them was not found and nothing was triggered.
bool EntidadesTest::disparaItem(QObject& tela, const char* menu, const char* item)
{
    auto* m = tela.findChild<QMenu*>(QString::fromLatin1(menu));
    if (!m)
        return false;
    for (QAction* a : m->actions())
        if (a->objectName() == QLatin1String(item)) {
            a->trigger();
            return true;
        }
    return false;
}

// Counts message boxes from a position in the record; entries of another kind are passed over.
// Take dialogs.seen().size() before the action and pass it here: with 5 noted and one message
// added since, the result is 1.
int EntidadesTest::caixasDesde(qsizetype desde) const
{
    int caixas = 0;
    for (qsizetype i = desde; i < dialogs.seen().size(); ++i)
        if (dialogs.seen()[i].what == QLatin1String("message"))
            ++caixas;
    return caixas;
}

// Turns the end of a handler into a result: true when it returns, false when it stops with EAbort,
// the silent abort a test may well expect. EAbort is caught first so that it is not reported;
// other standard exceptions also give false, but fail the test.
bool EntidadesTest::roda(const std::function<void()>& handler)
{
    try {
        handler();
        return true;
    } catch (const EAbort&) {
        return false;
    } catch (const std::exception& e) {
        ADD_FAILURE() << "handler raised: " << e.what();
        return false;
    }
}

}  // namespace enttest
