// The general database routines and the preferences on a fresh suite database.

#include "frame/u_tavro.h"

#include "platform/core/exceptions.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/db/query.h"
#include "platform/ui/scripted_dialogs.h"
#include "support/corta_commit.h"
#include "support/testdb.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

QString u(const char* text)
{
    return QString::fromUtf8(text);
}

// Both sides of each test share one session. The host connection serves raw() and scalar(), and
// the TDatabase named Data_Base is attached to that same connection, so the routines see the rows
// and the session settings that a test prepares.
class RotinasDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        tavro::ui::ScriptedDialogs::SetReporter([](const QString& f) { ADD_FAILURE() << f.toStdString(); });
        // The flag is read here, so a derived fixture has to set it in its constructor, which runs
        // before SetUp.
        host = balconista ? fresh.openClerk(QStringLiteral("host")) : fresh.open(QStringLiteral("host"));
        handle.connectionName = QStringLiteral("host");
        db = std::make_unique<TDatabase>();
        db->SetDatabaseName(QStringLiteral("Data_Base"));
        // The handle is passed by address and already needs its connection name, so it is filled
        // in first and must outlive db.
        db->AttachHandle(&handle);
        fresh.runAsOwner(
            u("CREATE TABLE tavro.t_busca (codigo numeric(10), nome varchar(40), ativa numeric(1), "
              "obs varchar(40), quando timestamp, foto bytea)"));
        // The three rows differ in what the lookups need: 10 is active with a null obs, 11 is
        // inactive, and 12 has a quote in its name.
        raw("INSERT INTO tavro.t_busca VALUES (10, 'dez', 1, NULL, '2026-03-05 08:00:00', NULL), "
            "(11, 'onze', 0, 'x', NULL, NULL), (12, 'O''Brien', 1, NULL, NULL, NULL)");
    }
    // Detaches from the connection before the members it uses are destroyed. A test may already
    // have reset db, and a second reset does nothing.
    void TearDown() override { db.reset(); }

    // The assertion ends only this helper. The calling test goes on after a failed statement, with
    // the failure recorded.
    void raw(const char* sql)
    {
        QSqlQuery q(host);
        ASSERT_TRUE(q.exec(u(sql))) << sql << ": " << q.lastError().text().toStdString();
    }
    // Gives the first column of the first row. As it returns a value it cannot use ASSERT, so a
    // failed statement or an empty result records a failure and gives an invalid QVariant.
    QVariant scalar(const char* sql)
    {
        QSqlQuery q(host);
        if (!q.exec(u(sql)) || !q.next()) {
            ADD_FAILURE() << sql << ": " << q.lastError().text().toStdString();
            return {};
        }
        return q.value(0);
    }

    // Members are destroyed from last to first: db goes before the handle it points to, and the
    // host connection before the database it was opened from. Keep this order when adding members.
    tavro::test::FreshDatabase fresh;
    bool balconista = false;  // set by a fixture's constructor: the host's session is a clerk's
    QSqlDatabase host;
    TDbHandle handle;
    std::unique_ptr<TDatabase> db;
};

// On a clerk's session, as the application's sessions are (the NOINHERIT login, then
// tavro.set_role).
class RotinasDbDoBalconista : public RotinasDb {
protected:
    RotinasDbDoBalconista() { balconista = true; }
};

TEST_F(RotinasDb, BuscaCampoBindsTheKeyAsText)
{
    // The column is numeric, and 10.0, 10 and "10" must all find the same row, so a whole double
    // may not reach the server with decimals that spoil the match.
    EXPECT_EQ(BuscaCampo(u("tavro.t_busca"), u("NOME"), u("CODIGO"), QString(), 10.0).toString(), u("dez"));
    EXPECT_EQ(BuscaCampo(u("tavro.t_busca"), u("NOME"), u("CODIGO"), QString(), 10).toString(), u("dez"));
    EXPECT_EQ(BuscaCampo(u("tavro.t_busca"), u("NOME"), u("CODIGO"), QString(), u("10")).toString(), u("dez"));
    // The filter is a second line.
    EXPECT_TRUE(BuscaCampo(u("tavro.t_busca"), u("NOME"), u("CODIGO"), u("ATIVA = 1"), 11).isNull());
    // Row 11 has ativa 0, so the same key answers with this filter and gives Null with the other
    // one: the filter is joined to the key by AND.
    EXPECT_EQ(BuscaCampo(u("tavro.t_busca"), u("NOME"), u("CODIGO"), u("ATIVA = 0"), 11).toString(), u("onze"));
    // No row and a null column are both Null, not errors.
    EXPECT_TRUE(BuscaCampo(u("tavro.t_busca"), u("NOME"), u("CODIGO"), QString(), 99).isNull());
    EXPECT_TRUE(BuscaCampo(u("tavro.t_busca"), u("OBS"), u("CODIGO"), QString(), 10).isNull());
    // An unset key finds nothing and raises no error.
    EXPECT_TRUE(BuscaCampo(u("tavro.t_busca"), u("OBS"), u("CODIGO"), QString(), QVariant()).isNull());
    // A value is a value: quotes in it neither break nor widen the statement.
    EXPECT_EQ(BuscaCampo(u("tavro.t_busca"), u("CODIGO"), u("NOME"), QString(), u("O'Brien")).toDouble(), 12);
    // Pasted into the statement, this key would make the condition true for every row. Bound as a
    // value it is just a name that nobody has.
    EXPECT_TRUE(BuscaCampo(u("tavro.t_busca"), u("NOME"), u("NOME"), QString(), u("x' OR '1'='1")).isNull());
    // Dates compare as dates.
    EXPECT_EQ(
        BuscaCampo(u("tavro.t_busca"), u("NOME"), u("QUANDO"), QString(), QDateTime(QDate(2026, 3, 5), QTime(8, 0))).toString(),
        u("dez"));
}

TEST_F(RotinasDb, NamesThatAreNotCodeAreRefusedBeforeRunning)
{
    EXPECT_THROW(BuscaCampo(u("tavro.t_busca; DELETE FROM tavro.t_busca"), u("NOME"), u("CODIGO"), QString(), 10), Exception);
    EXPECT_THROW(BuscaCampo(u("tavro.t_busca"), u("NOME"), u("CODIGO = CODIGO OR 1"), QString(), 10), Exception);
    // The filter is placed between brackets, so this text would close them early and comment out
    // what follows.
    EXPECT_THROW(BuscaCampo(u("tavro.t_busca"), u("NOME"), u("CODIGO"), u("1=1) --"), 10), Exception);
    EXPECT_THROW(GetConfiguracao(u("1; DROP TABLE tavro.t_busca")), Exception);
    // All three rows are still there, so none of the refused texts reached the server as a
    // statement.
    EXPECT_EQ(scalar("SELECT count(*) FROM tavro.t_busca").toInt(), 3);
}

TEST_F(RotinasDb, BuscaRegistroGivesOneParameterPerColumn)
{
    // The caller owns the returned list, which holds one parameter per requested column in the
    // order of the field list.
    std::unique_ptr<TParams> p = BuscaRegistro(u("tavro.t_busca"), u("CODIGO, NOME, OBS"), u("CODIGO"), QString(), 10);
    ASSERT_TRUE(p);
    // Asserted and not just expected, because the lines below index the list up to 2.
    ASSERT_EQ(p->Count(), 3);
    EXPECT_EQ((*p)[0].Name(), u("CODIGO"));
    EXPECT_EQ((*p)[0].DataType(), ftFloat);
    EXPECT_EQ((*p)[0].ParamType(), ptInputOutput);
    EXPECT_EQ((*p)[0].AsString(), u("10"));
    EXPECT_EQ((*p)[1].Name(), u("NOME"));
    EXPECT_EQ((*p)[1].DataType(), ftString);
    EXPECT_EQ((*p)[1].AsString(), u("dez"));
    EXPECT_EQ((*p)[2].Name(), u("OBS"));
    EXPECT_EQ((*p)[2].AsString(), QString()) << "a null column gives the empty text";
    // No matching row gives a null pointer, while a row whose column is null still gives a list.
    // Callers must test the pointer before they use it.
    EXPECT_FALSE(BuscaRegistro(u("tavro.t_busca"), u("NOME"), u("CODIGO"), QString(), 99));
    EXPECT_FALSE(BuscaRegistro(u("tavro.t_busca"), u("NOME"), u("CODIGO"), u("ATIVA = 1"), 11));
}

TEST_F(RotinasDb, GetConfiguracao)
{
    EXPECT_EQ(GetConfiguracao(u("CODIGO_PAIS_EMPRESA")).toInt(), 55);
    EXPECT_EQ(GetConfiguracao(u("codigo_pais_empresa")).toInt(), 55);
    EXPECT_TRUE(GetConfiguracao(u("codigo_cooperativa")).isNull());
    // The name is well formed, so it passes the name check and the server refuses it. That is why
    // the error is an EDatabaseError here.
    EXPECT_THROW(GetConfiguracao(u("coluna_que_nao_existe")), EDatabaseError);
    // Without any configuration row the answer is Null, the same as for a null column.
    raw("DELETE FROM tavro.config_tavro");
    EXPECT_TRUE(GetConfiguracao(u("codigo_pais_empresa")).isNull());
}

TEST_F(RotinasDb, Empresa)
{
    raw("INSERT INTO tavro_fis.empresa (codigo_empresa, razao_social, ramo_atividade) "
        "VALUES (7, 'Frigorífico Sul Ltda', 'FRIGORIFICO')");
    // Sets the current company on the host connection. GetEmpresaAtual reads it back because db is
    // attached to that same connection.
    raw("SELECT pkg_tavro.set_empresa(7)");
    const QVariant atual = GetEmpresaAtual();
    // Checks the type as well as the value, since toInt() alone would also accept a double or a
    // text.
    EXPECT_EQ(atual.typeId(), QMetaType::Int);
    EXPECT_EQ(atual.toInt(), 7);
    // The name comes back in capitals, accented letters included: í becomes Í. An unknown company
    // gives an empty text.
    EXPECT_EQ(GetNomeEmpresa(7), u("FRIGORÍFICO SUL LTDA"));
    EXPECT_EQ(GetNomeEmpresa(8), QString());
    EXPECT_EQ(GetRamoAtividade(7), u("FRIGORIFICO"));
    EXPECT_EQ(GetRamoAtividade(8), QString());
    // No query for "all companies": it works even without a database.
    db.reset();
    EXPECT_EQ(GetNomeEmpresa(0), u("<Todas>"));
    EXPECT_EQ(GetNomeEmpresa(-1), u("<Todas>"));
}

TEST_F(RotinasDb, GetLogotipoEmpresa)
{
    raw("INSERT INTO tavro_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'A'), (2, 'B'), (3, 'C')");
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    // Encodes the picture in memory, so that the bytes can be bound to the column without a file.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(image.save(&buffer, "PNG"));
    QSqlQuery q(host);
    ASSERT_TRUE(q.prepare(u("UPDATE tavro_fis.empresa SET logotipo = ? WHERE codigo_empresa = 1")));
    q.addBindValue(png);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    raw("UPDATE tavro_fis.empresa SET logotipo = 'not a picture'::bytea WHERE codigo_empresa = 2");

    // Four companies cover the outcomes: 1 has a picture, 2 has bytes that are no picture, 3 has a
    // null column and 4 has no row. Only the first gives an image, and the others give a null
    // pointer without an exception.
    raw("SELECT pkg_tavro.set_empresa(1)");
    std::unique_ptr<QImage> logo = GetLogotipoEmpresa();
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->size(), QSize(4, 3));
    raw("SELECT pkg_tavro.set_empresa(2)");
    EXPECT_FALSE(GetLogotipoEmpresa());
    raw("SELECT pkg_tavro.set_empresa(3)");
    EXPECT_FALSE(GetLogotipoEmpresa());
    raw("SELECT pkg_tavro.set_empresa(4)");
    EXPECT_FALSE(GetLogotipoEmpresa());
}

TEST_F(RotinasDb, GetSequencia)
{
    raw("CREATE SEQUENCE tavro.sq_teste_rotinas");
    EXPECT_EQ(GetSequencia(u("tavro.sq_teste_rotinas")), 1);
    // Blanks and tabs around the name are removed and its case does not matter, so this draws from
    // the same sequence and gets 2.
    EXPECT_EQ(GetSequencia(u("  TAVRO.SQ_TESTE_ROTINAS\t")), 2);
    const struct {
        const char* nome;
        const char* mensagem;
    } falhas[] = {
        {" tavro.sq_nao_existe ", "Sequence tavro.sq_nao_existe não existe!"},
        {"tavro.t_busca", "Sequence tavro.t_busca não existe!"},
        {"x'); DROP TABLE tavro.t_busca; --", "Sequence x'); DROP TABLE tavro.t_busca; -- não existe!"},
    };
    // A missing sequence, a table in place of one and a text with SQL in it all end in the same
    // message, which carries the name trimmed but otherwise as given.
    for (const auto& f : falhas) {
        try {
            GetSequencia(u(f.nome));
            ADD_FAILURE() << "no error for " << f.nome;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), u(f.mensagem));
        }
    }
    // Inside a transaction the failure leaves the transaction usable.
    db->StartTransaction();
    // PostgreSQL refuses further statements in a transaction once one has failed. The next draw
    // therefore works only if this failure left no error behind in the transaction. It gives 3, so
    // the failed calls used up no number.
    EXPECT_THROW(GetSequencia(u("tavro.sq_nao_existe")), Exception);
    EXPECT_EQ(GetSequencia(u("tavro.sq_teste_rotinas")), 3);
    db->Rollback();
    EXPECT_EQ(scalar("SELECT count(*) FROM tavro.t_busca").toInt(), 3);
}

TEST_F(RotinasDb, GetSequenciaSaysALostConnectionAsTheLoss)
{
    raw("CREATE SEQUENCE tavro.sq_teste_rotinas");
    // Read from the host's own session, because this is the server process that has to end.
    const int pid = scalar("SELECT pg_backend_pid()").toInt();
    QSqlQuery fim(fresh.open(QStringLiteral("encerra")));
    // Ended from a second connection. The 10000 makes the server wait up to ten seconds for the
    // process to be gone, so the draw below does not race with it.
    ASSERT_TRUE(fim.exec(u("SELECT pg_terminate_backend(%1, 10000)").arg(pid))) << fim.lastError().text().toStdString();
    try {
        GetSequencia(u("tavro.sq_teste_rotinas"));
        // Reached only when nothing was thrown. The failure is recorded and not thrown, so the
        // handlers below do not swallow it.
        ADD_FAILURE() << "a draw on a lost connection answered";
    } catch (const EDatabaseError& e) {
        // LostConnection() tells a loss from other database errors, so callers need not compare
        // message texts.
        EXPECT_FALSE(e.LostConnection().isEmpty());
        EXPECT_TRUE(e.Message().contains(ConnectionLostText())) << e.Message().toStdString();
    } catch (const Exception& e) {
        ADD_FAILURE() << e.Message().toStdString();
    }
    // Not connected at all is still the sequence's own message.
    db.reset();
    // Takes over the database name after db is gone, but has no handle attached, so the name is
    // found without a connection behind it.
    TDatabase solta;
    solta.SetDatabaseName(QStringLiteral("Data_Base"));
    try {
        GetSequencia(u("tavro.sq_teste_rotinas"));
        ADD_FAILURE() << "a draw without a connection answered";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), u("Sequence tavro.sq_teste_rotinas não existe!"));
    }
}

TEST_F(RotinasDb, ServerDateAndUser)
{
    const QDateTime servidor = GetDataServidor();
    EXPECT_TRUE(servidor.isValid());
    // The server's clock in the session's time zone.
    const QDateTime agora = scalar("SELECT CAST(clock_timestamp() AS timestamp(0))").toDateTime();
    // The two clocks are read in separate statements, so a difference below a minute is accepted.
    // An error in the time zone would be far larger.
    EXPECT_LT(std::abs(servidor.secsTo(agora)), 60);
    EXPECT_EQ(servidor.time().msec(), 0);
    const QString usuario = GetUsuario();
    // The login name and not the role in force: session_user stays the same after a SET ROLE,
    // current_user does not.
    EXPECT_EQ(usuario, scalar("SELECT upper(session_user)").toString());
    EXPECT_EQ(usuario, usuario.toUpper());
}

TEST_F(RotinasDb, UsuarioTemRoleOnlyForDirectGrants)
{
    // Roles belong to the whole PostgreSQL server and not to one database. Twelve random hex
    // digits keep this run's roles apart from those of another run.
    const QString sufixo = QUuid::createUuid().toString(QUuid::Id128).left(12);
    const QString direta = u("r_direta_") + sufixo;
    const QString indireta = u("r_indireta_") + sufixo;
    // Uses EXPECT, so a failed statement does not stop the test before the roles are dropped at
    // the end.
    const auto exec = [this](const QString& sql) {
        QSqlQuery q(host);
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    };
    exec(u("CREATE ROLE ") + direta);
    exec(u("CREATE ROLE ") + indireta);
    // Builds a chain: the user gets the direct role below, and reaches this other role only
    // through it.
    exec(u("GRANT ") + indireta + u(" TO ") + direta);
    exec(u("GRANT ") + direta + u(" TO session_user"));
    EXPECT_TRUE(UsuarioTemRole(direta.toUpper()));
    EXPECT_TRUE(UsuarioTemRole(direta));
    EXPECT_FALSE(UsuarioTemRole(indireta.toUpper())) << "granted only through another role";
    EXPECT_FALSE(UsuarioTemRole(u("r_que_nao_existe")));
    EXPECT_FALSE(UsuarioTemRole(u("x' OR '1'='1")));
    // The roles would outlive the test database, so they are removed here by name.
    exec(u("REVOKE ") + direta + u(" FROM session_user"));
    exec(u("DROP ROLE ") + direta);
    exec(u("DROP ROLE ") + indireta);
}

TEST_F(RotinasDb, CategoriaPedidoAtiva)
{
    // The code and the sequential differ on purpose. The cases look up 5 and 6, so a search by
    // codigo_categoria would find neither.
    raw("INSERT INTO tavro_ven.categoria_pedido (codigo_categoria, sequencial_categoria_pedido, ativa) "
        "VALUES (1, 5, 1), (2, 6, 0)");
    using namespace tavro::ui;
    const struct {
        double categoria;
        // Category 0 stands for no category and passes without a message. An unknown category and
        // an inactive one both give false, and only the message and icon tell them apart.
        bool ativa;
        const char* mensagem;  // nullptr: no message
        MsgKind icone;
    } cases[] = {
        {0, true, nullptr, MsgKind::None},
        {5, true, nullptr, MsgKind::None},
        {9, false, "Categoria não cadastrada!", MsgKind::Warning},
        {6, false, "Atenção! Esta categoria está desativada!", MsgKind::Error},
    };
    for (const auto& c : cases) {
        // A new script for each case, so that seen() counts only this case's messages. It is
        // declared before the scope that uses it and so outlives it.
        ScriptedDialogs dialogs;
        if (c.mensagem)
            dialogs.expect(u(c.mensagem), Button::OK);
        ScopedDialogs scope(dialogs);
        EXPECT_EQ(CategoriaPedidoAtiva(c.categoria), c.ativa) << c.categoria;
        if (c.mensagem) {
            ASSERT_EQ(dialogs.seen().size(), 1);
            EXPECT_EQ(dialogs.last().caption, u("Atenção"));
            EXPECT_EQ(dialogs.last().kind, c.icone);
        } else {
            EXPECT_TRUE(dialogs.seen().isEmpty());
        }
    }
}

TEST_F(RotinasDb, SuiteCnpjCheck)
{
    // The check digits follow the public CNPJ rule. For 112223330001 the weighted sum is 102,
    // which leaves 3 when divided by 11, and 11 - 3 = 8. With the 8 appended the sum is 120, which
    // leaves 10, and 11 - 10 = 1: hence 81. Punctuation is ignored, letters are accepted, and a
    // length other than fourteen is refused.
    const struct {
        const char* cnpj;
        const char* valido;
    } cases[] = {
        {"11.222.333/0001-81", "S"},
        {"11222333000181", "S"},
        {"11222333000182", "N"},
        {"11.222.333/0001-91", "N"},
        {"1122233300018", "N"},
        {"12.ABC.345/01DE-35", "S"},
        {"12.ABC.345/01DE-36", "N"},
        {"", "N"},
        {"abc", "N"},
    };
    for (const auto& c : cases) {
        QSqlQuery q(host);
        ASSERT_TRUE(q.prepare(u("select tavro_mat.cnpj(?) \"valido\" from dual")));
        q.addBindValue(u(c.cnpj));
        ASSERT_TRUE(q.exec() && q.next()) << q.lastError().text().toStdString();
        EXPECT_EQ(q.value(0).toString(), u(c.valido)) << c.cnpj;
    }
}

TEST_F(RotinasDb, LayoutExportacaoAtivo)
{
    raw("INSERT INTO tavro_ven.layout_exp (id_layout_exp, ativo) VALUES (1, 1), (2, 0)");
    EXPECT_EQ(LayoutExportacaoAtivo(1), 1);
    EXPECT_EQ(LayoutExportacaoAtivo(2), 0);
    // A layout that does not exist answers 0, the same as an inactive one.
    EXPECT_EQ(LayoutExportacaoAtivo(3), 0);
}

TEST_F(RotinasDb, PreferencesRoundTripThroughNestedPanels)
{
    // Three depths: one box on the screen itself, one in a panel and one in a plain widget inside
    // that panel. The values differ between neighbours, so mixed-up entries would show.
    QWidget tela;
    auto* fora = new QCheckBox(&tela);
    fora->setObjectName(u("cbFora"));
    auto* painel = new QGroupBox(&tela);
    auto* dentro = new QCheckBox(painel);
    dentro->setObjectName(u("cbDentro"));
    auto* sub = new QWidget(painel);
    auto* fundo = new QCheckBox(sub);
    fundo->setObjectName(u("cbFundo"));

    fora->setChecked(true);
    dentro->setChecked(false);
    fundo->setChecked(true);
    SalvaPreferencias(u("F_Teste"), &tela);
    // Each box is turned to the opposite of what was saved, so a load that does nothing would
    // fail.
    fora->setChecked(false);
    dentro->setChecked(true);
    fundo->setChecked(false);
    CarregaPreferencias(u("F_Teste"), &tela);
    EXPECT_TRUE(fora->isChecked());
    EXPECT_FALSE(dentro->isChecked());
    EXPECT_TRUE(fundo->isChecked());

    // Saving again replaces the row of this user and screen.
    dentro->setChecked(true);
    SalvaPreferencias(u("F_Teste"), &tela);
    // Two saves leave one row. A second row would make it uncertain which one a load reads.
    EXPECT_EQ(scalar("SELECT count(*) FROM tavro.preferencia_usuario WHERE form = 'F_Teste'").toInt(), 1);
    dentro->setChecked(false);
    CarregaPreferencias(u("F_Teste"), &tela);
    EXPECT_TRUE(dentro->isChecked());

    // Another screen has no row: nothing changes.
    fora->setChecked(false);
    CarregaPreferencias(u("F_Outra"), &tela);
    EXPECT_FALSE(fora->isChecked());
}

// Preferences that could not be saved as the screen closes say so, and why: a refusal with the
// server's reason; a lost connection, and a lost commit's answer met there (the server stored the
// save before it), in words of their own, never to repeat what met them. A loss stays one.
TEST_F(RotinasDbDoBalconista, PreferencesNotSavedAtTheCloseSayWhatWasNotSavedAndNothingToRepeat)
{
    QWidget janela;
    // The title is what the messages quote, not the form name passed to the save.
    janela.setWindowTitle(u("Entidade"));
    auto* caixa = new QCheckBox(&janela);
    caixa->setObjectName(u("cbCliente"));
    const QString naoSalvas = u("As preferências da tela \"Entidade\" não foram salvas");
    tavro::test::CortaCommit corte(fresh.connInfo());
    const QString direto = host.hostName();
    // Closes and reopens the host connection, through another host if one is given and otherwise
    // through the one set last.
    const auto reabre = [&](const QString& pasta = {}) {
        host.close();
        if (!pasta.isEmpty())
            host.setHostName(pasta);
        ASSERT_TRUE(tavro::test::Reopen(host));
    };
    // From here on the host connection goes through corte, which must be in the path to cut a
    // commit's answer later.
    reabre(corte.pasta());
    // Each case has two halves: falha brings about the trouble before the save, and confere
    // examines the error that the save then throws.
    const struct {
        const char* como;
        std::function<void()> falha;
        std::function<void(const EDatabaseError&)> confere;
    } casos[] = {
        {"refused",
         [&] {
             // The constraint forbids the very form name saved below, so the connection is sound
             // and the server itself refuses. It stays on the table for the later cases.
             fresh.runAsOwner(
                 u("ALTER TABLE tavro.preferencia_usuario ADD CONSTRAINT ck_teste_form CHECK (form <> 'F_Entidade2')"));
         },
         [&](const EDatabaseError& e) {
             EXPECT_TRUE(e.LostConnection().isEmpty());
             EXPECT_TRUE(e.Message().startsWith(naoSalvas + u(".\r\r"))) << e.Message().toStdString();
             // The server's reason must reach the user, and the constraint name is the part of it
             // that can be recognised.
             EXPECT_TRUE(e.Message().contains(u("ck_teste_form"), Qt::CaseInsensitive)) << e.Message().toStdString();
         }},
        {"the connection lost",
         [&] {
             const int pid = scalar("SELECT pg_backend_pid()").toInt();
             QSqlQuery(fresh.open(u("outra"))).exec(u("SELECT pg_terminate_backend(%1, 10000)").arg(pid));
         },
         [&](const EDatabaseError& e) {
             EXPECT_FALSE(e.LostConnection().isEmpty());
             EXPECT_EQ(e.Message(), naoSalvas + u(": a conexão com o banco de dados foi perdida."));
         }},
        {"a commit's answer lost after the server stored it",
         [&] {
             db->StartTransaction();
             db->Execute(u("INSERT INTO tavro.t_busca (codigo, nome) VALUES (13, 'treze')"));
             // Armed only after the insert, so that the commit is the exchange whose answer gets
             // lost.
             corte.arma();
             try {
                 db->Commit();
                 ADD_FAILURE() << "the commit's answer was not cut";
             } catch (const EDatabaseError& e) {
                 // At this moment the client cannot know whether the commit took effect. The save
                 // below is the next use of the database and is where the answer turns up.
                 EXPECT_EQ(e.CommitOutcome(), TCommitOutcome::InDoubt);
             }
             reabre();
         },
         [&](const EDatabaseError& e) {
             EXPECT_EQ(e.CommitOutcome(), TCommitOutcome::Stored);
             // The whole text is compared: what was not saved, then the note that the earlier
             // commit was stored. That way the user does not enter the earlier work twice.
             EXPECT_EQ(e.Message(), naoSalvas + u(".\r\r") + CommitOutcomeNote(TCommitOutcome::Stored));
             // Confirms on the server that the outcome told is the true one.
             EXPECT_EQ(scalar("SELECT nome FROM tavro.t_busca WHERE codigo = 13").toString(), u("treze"));
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.como);
        c.falha();
        try {
            SalvaPreferencias(u("F_Entidade2"), &janela);
            ADD_FAILURE() << "saved";
        } catch (const EDatabaseError& e) {
            c.confere(e);
            // The earlier work may be stored already, so no message may ask the user to repeat it.
            EXPECT_FALSE(e.Message().contains(u("repita"))) << e.Message().toStdString();
        }
        // The loss leaves the host unusable. It is reopened before the count below and before the
        // next case.
        if (!host.isOpen() || !QSqlQuery(host).exec(u("SELECT 1")))
            reabre();
        ForgetShownConnectionLosses();
        // None of the failed saves may leave a row behind, not even in part.
        EXPECT_EQ(scalar("SELECT count(*) FROM tavro.preferencia_usuario").toInt(), 0);
    }
    // Takes the host off corte, which is destroyed at the end of this test while the fixture still
    // has to tear down.
    reabre(direto);
}

TEST_F(RotinasDb, PreferenceEntriesMissingOrNotBooleanKeepTheState)
{
    // Written by hand to get contents that a save would not produce: a value that is no Boolean, a
    // valid False and a section without the Checked entry. The user name is in capitals, as
    // GetUsuario gives it.
    raw("INSERT INTO tavro.preferencia_usuario (id_preferencia_usuario, username, form, preferencia) VALUES "
        "(1, upper(session_user), 'F_Ini', convert_to(E'[cbA]\\r\\nChecked=talvez\\r\\n[cbB]\\r\\nChecked=False\\r\\n"
        "[cbC]\\r\\nOutra=1\\r\\n', 'UTF8'))");
    QWidget tela;
    auto* a = new QCheckBox(&tela);
    a->setObjectName(u("cbA"));
    auto* b = new QCheckBox(&tela);
    b->setObjectName(u("cbB"));
    auto* c = new QCheckBox(&tela);
    c->setObjectName(u("cbC"));
    // All three start checked, so a box can end up unchecked only through a False that was really
    // read.
    a->setChecked(true);
    b->setChecked(true);
    c->setChecked(true);
    CarregaPreferencias(u("F_Ini"), &tela);
    EXPECT_TRUE(a->isChecked()) << "not a Boolean: ignored";
    EXPECT_FALSE(b->isChecked());
    EXPECT_TRUE(c->isChecked()) << "no Checked entry: kept";
}

TEST_F(RotinasDb, RegistroAlterado)
{
    EXPECT_FALSE(RegistroAlterado(nullptr));
    TQuery q;
    q.SetDatabaseName(u("Data_Base"));
    q.SQL().Add(u("SELECT CODIGO, NOME, OBS, FOTO FROM tavro.t_busca ORDER BY CODIGO"));
    // The edits below stay in the query's cache and the table keeps its rows.
    q.SetCachedUpdates(true);
    EXPECT_FALSE(RegistroAlterado(&q)) << "closed";
    q.Open();
    EXPECT_FALSE(RegistroAlterado(&q)) << "browsing";
    q.Edit();
    EXPECT_FALSE(RegistroAlterado(&q));
    q.FieldByName(u("NOME"))->SetAsString(u("outro"));
    EXPECT_TRUE(RegistroAlterado(&q));
    // The first record is code 10, whose name is "dez". Setting it back makes the record unchanged
    // again, so the routine compares values and does not rely on a flag that says the record was
    // touched.
    q.FieldByName(u("NOME"))->SetAsString(u("dez"));
    EXPECT_FALSE(RegistroAlterado(&q)) << "changed and changed back";
    q.Cancel();
    q.Insert();
    EXPECT_FALSE(RegistroAlterado(&q)) << "a new record with nothing in it";
    q.FieldByName(u("OBS"))->SetAsString(u("nova"));
    EXPECT_TRUE(RegistroAlterado(&q));
    q.Cancel();

    TQuery vazia;
    vazia.SetDatabaseName(u("Data_Base"));
    vazia.SQL().Add(u("SELECT CODIGO FROM tavro.t_busca WHERE 1 = 0"));
    vazia.Open();
    // The query is open but has no rows, so there is nothing to compare.
    EXPECT_FALSE(RegistroAlterado(&vazia)) << "no current record";
}

TEST_F(RotinasDb, CarregaImagemBlob)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The same picture in three formats, each with its own treatment: BMP is converted, JPEG is
    // taken as it is and PNG is refused.
    QImage image(5, 5, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const QString bmp = dir.filePath(u("logo.bmp"));
    const QString jpg = dir.filePath(u("logo.jpg"));
    const QString png = dir.filePath(u("logo.png"));
    ASSERT_TRUE(image.save(bmp, "BMP"));
    ASSERT_TRUE(image.save(jpg, "JPEG"));
    ASSERT_TRUE(image.save(png, "PNG"));

    TQuery q;
    q.SetDatabaseName(u("Data_Base"));
    q.SQL().Add(u("SELECT CODIGO, FOTO FROM tavro.t_busca ORDER BY CODIGO"));
    q.SetCachedUpdates(true);
    q.Open();
    // The blob class is needed for BlobType() and AsBytes(). The pointer belongs to the query and
    // is valid only as long as its fields are.
    auto* foto = dynamic_cast<TBlobField*>(q.FieldByName(u("FOTO")));
    ASSERT_TRUE(foto);

    // The record is not being edited, so the call returns without an error and without opening an
    // edit of its own.
    CarregaImagemBlob(&q, u("FOTO"), bmp);
    EXPECT_TRUE(foto->IsNull()) << "browsing: nothing happens";

    q.Edit();
    CarregaImagemBlob(&q, u("FOTO"), bmp);
    EXPECT_EQ(foto->BlobType(), ftTypedBinary);
    QByteArray bytes = foto->AsBytes();
    // JPEG data starts with these two bytes. The size check below shows that the rest decodes too.
    EXPECT_TRUE(bytes.startsWith("\xFF\xD8")) << "the bitmap is stored as JPEG";
    EXPECT_TRUE(QImage::fromData(bytes).size() == QSize(5, 5));

    CarregaImagemBlob(&q, u("FOTO"), jpg);
    QFile jpgFile(jpg);
    ASSERT_TRUE(jpgFile.open(QIODevice::ReadOnly));
    // A JPEG is stored byte for byte. Encoding it again would lose quality and change the bytes.
    EXPECT_EQ(foto->AsBytes(), jpgFile.readAll());

    EXPECT_THROW(CarregaImagemBlob(&q, u("FOTO"), png), Exception) << "not a JPEG";
    EXPECT_THROW(CarregaImagemBlob(&q, u("FOTO"), dir.filePath(u("nao_existe.jpg"))), Exception);
    // Drops the edit, so the pictures loaded above never reach the table.
    q.Cancel();
}

}  // namespace
