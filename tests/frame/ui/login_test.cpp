/*
 * Drives the login confirmation dialog against a real PostgreSQL server and checks when it counts
 * a user as proved. A test queues a callback for the dialog, and ShowModal runs it while the
 * dialog is open; there it types, clicks and queues any message box it expects. The outcome is
 * read from conectou after the dialog closes. Some tests replace the static SenhaConferida check,
 * and others end the host's server session to see how the loss is told. Those must open the
 * connection again, since the fixture's clean-up still runs statements.
 */
#include "frame/u_login_confirmacao.h"
#include "platform/db/conninfo.h"
#include "platform/db/errors.h"
#include "platform/ui/controls.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/ui/scripted_gtest.h"
#include "session.h"
#include "support/caixas_reais.h"
#include "support/galeria.h"

#include <QAction>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>

using namespace tavro::ui;

namespace {

// SenhaConferida is static and shared by all dialogs, so its value is saved here and restored in
// TearDown. Roles belong to the whole server and not to one database, so the process id in the
// name (conf_4321 for process 4321) keeps parallel runs apart.
struct Login : ::testing::Test {
    DataBaseSession session;
    ScriptedDialogs script;
    ScopedDialogs installed{script};
    TF_Login_Confirmacao* F_Login = TForm::Create<TF_Login_Confirmacao>(nullptr);
    std::function<bool(TDatabase&)> previousCheck = TF_Login_Confirmacao::SenhaConferida;
    QString role = QStringLiteral("conf_%1").arg(QCoreApplication::applicationPid());

    void SetUp() override
    {
        // Clears a role of the same name that an earlier run with this process id may have left,
        // since CREATE ROLE fails on an existing one.
        session.exec(QStringLiteral("DROP ROLE IF EXISTS %1").arg(role));
        session.exec(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD 'SeGredo9'").arg(role));
        session.exec(QStringLiteral("GRANT CONNECT ON DATABASE %1 TO %2").arg(session.fresh.name(), role));
    }
    void TearDown() override
    {
        TF_Login_Confirmacao::SenhaConferida = previousCheck;
        delete F_Login;
        // PostgreSQL refuses to drop a role that still holds privileges, so the grant made in
        // SetUp is withdrawn first.
        session.exec(QStringLiteral("REVOKE CONNECT ON DATABASE %1 FROM %2").arg(session.fresh.name(), role));
        session.exec(QStringLiteral("DROP ROLE IF EXISTS %1").arg(role));
        session.connection.close();
        QSqlDatabase::removeDatabase(QStringLiteral("frame_ui_host"));
    }
    void type(TEdit* edit, const QString& text)
    {
        edit->setFocus();
        // Selecting everything makes the typed text replace what is there, such as the user filled
        // in at activation or a password already refused.
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
};

TEST_F(Login, ActivationFillsTheCurrentUser)
{
    QString shown;
    script.expectForm(QStringLiteral("Login"), [&](TForm& f) {
        shown = static_cast<TF_Login_Confirmacao&>(f).Usuario->text();
        static_cast<TF_Login_Confirmacao&>(f).B_Cancela->click();
    });
    F_Login->ShowModal();
    // The expected name is the one the host connects with, in upper case. Connection data without
    // a user falls back to postgres, which is shown as POSTGRES.
    const QMap<QString, QString> parts = tavro::db::parseConnInfo(session.fresh.connInfo());
    EXPECT_EQ(shown, parts.value(QStringLiteral("user"), QStringLiteral("postgres")).toUpper());
}

// The dialog as the clerk sees it, its user filled (tools/screenshots.sh writes the picture).
struct GalleryLogin : Login {};

TEST_F(GalleryLogin, TheConfirmationDialog)
{
    QImage image;
    script.expectForm(QStringLiteral("Login"), [&](TForm& f) {
        auto& d = static_cast<TF_Login_Confirmacao&>(f);
        // The picture is taken inside the callback, while the dialog is open and its user has been
        // filled.
        image = tavro::test::shoot(d, QStringLiteral("login_confirmacao"));
        d.B_Cancela->click();
    });
    F_Login->ShowModal();
    EXPECT_GT(tavro::test::colours(image), 8);
}

TEST_F(Login, CancelEscapeAndTheCancelItemLeaveItUnproved)
{
    const QList<std::function<void(TF_Login_Confirmacao&)>> ways{
        [](TF_Login_Confirmacao& d) { d.B_Cancela->click(); },
        [](TF_Login_Confirmacao& d) { QTest::keyClick(d.Usuario, Qt::Key_Escape); },
        [](TF_Login_Confirmacao& d) { QTest::keyClick(d.Senha, Qt::Key_Escape); },
        [](TF_Login_Confirmacao& d) { d.Cancel1->trigger(); },
    };
    for (int i = 0; i < ways.size(); ++i) {
        // Set to true beforehand, so the test fails if a way of cancelling merely leaves the flag
        // as it was.
        F_Login->conectou = true;
        script.expectForm(QStringLiteral("Login"), [&](TForm& f) { ways[i](static_cast<TF_Login_Confirmacao&>(f)); });
        F_Login->ShowModal();
        EXPECT_FALSE(F_Login->conectou) << "way " << i;
        EXPECT_FALSE(F_Login->isVisible()) << "way " << i;
    }
}

TEST_F(Login, WrongPasswordKeepsTheDialogOpenThenTheRightOneCloses)
{
    QStringList passwords;
    // the password reaches the server as typed (the server refuses the wrong one itself); the user
    // name as the server keeps it
    TF_Login_Confirmacao::SenhaConferida = [&](TDatabase& login) {
        passwords << login.Params().Values(QStringLiteral("PASSWORD"));
        return login.Params().Values(QStringLiteral("PASSWORD")) == QLatin1String("SeGredo9");
    };
    QString connectedAs;
    script.expectForm(QStringLiteral("Login"), [&](TForm& f) {
        auto& d = static_cast<TF_Login_Confirmacao&>(f);
        type(d.Usuario, role);
        type(d.Senha, QStringLiteral("errada"));
        // Queued from inside the open dialog, just before the key that causes it, because the
        // message appears while the callback is still running.
        script.expect(QStringLiteral("Senha e usuário não combinam !"), Button::OK);
        QTest::keyClick(d.Senha, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        // After a refusal the focus is back in the password, so the clerk can type again at once,
        // and the user typed in lower case now stands in upper case.
        EXPECT_TRUE(d.Senha->hasFocus());
        EXPECT_EQ(d.Usuario->text(), role.toUpper());
        type(d.Senha, QStringLiteral("SeGredo9"));
        d.B_OK->click();
    });
    F_Login->ShowModal();
    // Entry 0 of the record is the login form itself, so the refusal message is entry 1.
    EXPECT_EQ(script.seen()[1].kind, MsgKind::Error);
    EXPECT_EQ(script.seen()[1].buttons, kOK);
    EXPECT_TRUE(F_Login->conectou);
    EXPECT_EQ(F_Login->current_user, role.toUpper());
    // One entry for two attempts: the wrong password was refused when connecting and did not get
    // as far as the check.
    EXPECT_EQ(passwords, (QStringList{QStringLiteral("SeGredo9")}));
    // the proving connection is closed with the dialog, and the password is kept nowhere
    EXPECT_FALSE(F_Login->Database_Login->Connected());
    EXPECT_TRUE(F_Login->Database_Login->Params().Values(QStringLiteral("PASSWORD")).isEmpty());
    EXPECT_TRUE(F_Login->Senha->text().isEmpty());
}

TEST_F(Login, TheHostsConnectionLostIsSaidAsTheLossNotAsAWrongPassword)
{
    // The check accepts everything, so the lost connection is the one thing left that can keep
    // conectou false.
    TF_Login_Confirmacao::SenhaConferida = [](TDatabase&) { return true; };
    script.expectForm(QStringLiteral("Login"), [&](TForm& f) {
        auto& d = static_cast<TF_Login_Confirmacao&>(f);
        type(d.Usuario, role);
        type(d.Senha, QStringLiteral("SeGredo9"));
        // The host's query is read again at the proof (as after a show whose read failed), on a
        // session the server has ended.
        d.Query1->Close();
        QSqlQuery atual(session.connection);
        ASSERT_TRUE(atual.exec(QStringLiteral("SELECT pg_backend_pid()")) && atual.next());
        // A second connection ends the host's session. The 10000 makes the call wait up to ten
        // seconds for that session to be gone, so the click below meets a connection that is
        // already dead.
        QSqlQuery fim(session.fresh.open(QStringLiteral("frame_ui_encerra")));
        ASSERT_TRUE(fim.exec(QStringLiteral("SELECT pg_terminate_backend(%1, 10000)").arg(atual.value(0).toInt())));
        script.expect(ConnectionLostText(), Button::OK);
        d.B_OK->click();
        // Verified before cancelling, which shows that the loss was told by the OK click and not
        // by the closing.
        EXPECT_TRUE(script.verify());
        d.B_Cancela->click();
    });
    F_Login->ShowModal();
    EXPECT_FALSE(F_Login->conectou);
    // TearDown withdraws the grant and drops the role through this session, so it has to be open
    // again.
    session.connection.close();
    ASSERT_TRUE(session.connection.open());
}

TEST_F(Login, TheServerProvesTheApplicationsRolesByTheirPasswords)
{
    // The private server asks every role but its superuser for the password (scram-sha-256): a role's
    // right password proves it; an unknown user, a wrong password and the superuser, let in without
    // one, prove nothing.
    const struct {
        QString user;
        QString password;
        bool proved;
    } cases[] = {
        {QStringLiteral("ninguem_%1").arg(QCoreApplication::applicationPid()), QStringLiteral("SeGredo9"), false},
        {role, QStringLiteral("errada"), false},
        {QStringLiteral("postgres"), QStringLiteral("qualquer"), false},
        {role, QStringLiteral("SeGredo9"), true},
    };
    // SenhaConferida is not replaced here, so the dialog's usual check decides together with the
    // server.
    for (const auto& c : cases) {
        script.expectForm(QStringLiteral("Login"), [&](TForm& f) {
            auto& d = static_cast<TF_Login_Confirmacao&>(f);
            type(d.Usuario, c.user);
            type(d.Senha, c.password);
            if (!c.proved)
                script.expect(QStringLiteral("Senha e usuário não combinam !"), Button::OK);
            d.B_OK->click();
            // A proved user closes the dialog by itself. A refused one leaves it open, and it must
            // be cancelled or ShowModal would not return.
            if (d.isVisible())
                d.B_Cancela->click();
        });
        F_Login->ShowModal();
        EXPECT_EQ(F_Login->conectou, c.proved) << c.user.toStdString() << " " << c.password.toStdString();
    }
}

// The confirmation opened (by a guarded click, as the entity screen's button) after the server
// ended the host's session: the opening says the loss once, although each box closing over the
// dialog makes it active again and its activation reads the user again; then each way of the
// clerk closes it or keeps it as when connected, an action that meets the loss saying it once,
// and the click that opened it ends.
TEST_F(Login, OpenedAfterTheLossSaysItOnceAndClosesByTheClerksAnswer)
{
    // An answer gets the fixture as well as the dialog, because typing and the role name are
    // members of the fixture.
    const struct {
        const char* way;
        std::function<void(Login&, TF_Login_Confirmacao&)> answer;
        bool proof;  // OK: the proof meets the loss and the dialog stays
    } cases[] = {
        {"Cancela", [](Login&, TF_Login_Confirmacao& d) { d.B_Cancela->click(); }, false},
        {"Esc in the user", [](Login&, TF_Login_Confirmacao& d) { QTest::keyClick(d.Usuario, Qt::Key_Escape); }, false},
        {"Esc in the password", [](Login&, TF_Login_Confirmacao& d) { QTest::keyClick(d.Senha, Qt::Key_Escape); }, false},
        {"the Cancel item", [](Login&, TF_Login_Confirmacao& d) { d.Cancel1->trigger(); }, false},
        {"OK",
         [](Login& t, TF_Login_Confirmacao& d) {
             t.type(d.Usuario, t.role);
             t.type(d.Senha, QStringLiteral("SeGredo9"));
             d.B_OK->click();
         },
         true},
    };
    TF_Login_Confirmacao::SenhaConferida = [](TDatabase&) { return true; };
    tavro::test::CaixasReais boxes;
    // Takes the place of the fixture's script until the test ends. Real boxes are needed because
    // it is their closing that makes the dialog active again.
    ScopedDialogs real{boxes};
    QPushButton opener(QStringLiteral("&Inativar"));
    on(&opener, &QPushButton::clicked, [&](bool) { F_Login->ShowModal(); });
    opener.show();
    // This helper connection stays open through all the cases, as it is not the session being
    // ended.
    QSqlQuery fim(session.fresh.open(QStringLiteral("frame_ui_encerra")));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        QSqlQuery atual(session.connection);
        ASSERT_TRUE(atual.exec(QStringLiteral("SELECT pg_backend_pid()")) && atual.next());
        ASSERT_TRUE(fim.exec(QStringLiteral("SELECT pg_terminate_backend(%1, 10000)").arg(atual.value(0).toInt())));
        // The record grows over all the cases, so this marks where the current one begins.
        const qsizetype from = boxes.seen().size();
        bool stayed = false;
        boxes.expectForm(QStringLiteral("Login"), [&](TForm& f) {
            auto& d = static_cast<TF_Login_Confirmacao&>(f);
            // The callback must start with nothing pending: the loss box of the opening has by
            // then been shown and closed over the dialog.
            EXPECT_TRUE(boxes.verify()) << "the opening said the loss";
            if (c.proof)
                boxes.expect(ConnectionLostText(), Button::OK);
            c.answer(*this, d);
            EXPECT_TRUE(boxes.verify());
            stayed = d.isVisible();
            if (stayed)
                d.B_Cancela->click();
        });
        // Queued after the form, as the box comes up once the dialog is opening. The callback
        // above runs later still.
        boxes.expect(ConnectionLostText(), Button::OK);
        // A stale true must not survive an opening that proved nobody.
        F_Login->conectou = true;
        opener.click();
        EXPECT_TRUE(boxes.verify());
        EXPECT_EQ(stayed, c.proof);
        EXPECT_FALSE(F_Login->isVisible());
        EXPECT_FALSE(F_Login->conectou);
        int lossBoxes = 0;
        // Counts message entries alone, since the record also lists the form. OK gives 2, one at
        // the opening and one at the proof; the other ways give 1.
        for (qsizetype i = from; i < boxes.seen().size(); ++i)
            if (boxes.seen()[i].what == QLatin1String("message")) {
                ++lossBoxes;
                EXPECT_TRUE(boxes.seen()[i].text.startsWith(ConnectionLostText())) << boxes.seen()[i].text.toStdString();
            }
        EXPECT_EQ(lossBoxes, c.proof ? 2 : 1);
        // The next case asks this session for its process id before ending it, so it needs a live
        // connection each time.
        session.connection.close();
        ASSERT_TRUE(session.connection.open());
    }
}

TEST_F(Login, ClientReturnPermission)
{
    // The columns are added only where the table lacks them, so the test does not depend on how
    // complete the base schema is.
    session.exec(QStringLiteral("ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS username varchar(30)"));
    session.exec(
        QStringLiteral("ALTER TABLE tavro_rh.funcionario ADD COLUMN IF NOT EXISTS permite_cliente_dev_romaneio numeric(1)"));
    session.exec(
        QStringLiteral("INSERT INTO tavro_rh.funcionario (codigo_funcionario, username, permite_cliente_dev_romaneio) "
                       "VALUES (1, 'ANA', 1), (2, 'BIA', 0)"));
    // Covers a row with 1, a row with 0 and a user with no row at all: only the first is allowed,
    // so an unknown name counts as a refusal.
    for (const auto& [user, allowed] : {std::pair{"ANA", true}, std::pair{"BIA", false}, std::pair{"CAIO", false}}) {
        // The permission is looked up by the name in the edit, so the text is set directly and the
        // dialog is not opened.
        F_Login->Usuario->setText(QString::fromLatin1(user));
        EXPECT_EQ(F_Login->permiteClienteDevRomaneio(), allowed) << user;
    }
}

}  // namespace
