// A lost connection told on every action of a modal detail screen: the postal-code detail, opened
// from its list, loses its session while a save runs; every later save says so again, and the
// screen keeps the typed street until a save after the host's reopen stores it.

#include "entities/cadastros/u_cep_cadastro.h"
#include "fixture.h"
#include "platform/db/conninfo.h"
#include "platform/db/errors.h"

#include <QSqlQuery>
#include <QThread>
#include <QToolButton>
#include <thread>

using namespace cadtest;
using tavro::ui::Button;
using tavro::ui::TForm;

namespace {

// Ends the server process pid from a connection of its own once that process waits in pg_sleep.
void terminateWhenAsleep(const QString& connInfo, int pid)
{
    const QString name = QStringLiteral("encerra_%1").arg(pid);
    {
        QString error;
        QSqlDatabase conn = tavro::db::openConnection(connInfo, name, &error);
        ASSERT_TRUE(conn.isOpen()) << error.toStdString();
        QSqlQuery q(conn);
        q.prepare(
            QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE pid = $1 AND wait_event = 'PgSleep'"));
        bool ended = false;
        for (int i = 0; i < 600 && !ended; ++i) {
            q.bindValue(0, pid);
            ended = q.exec() && q.next() && q.value(0).toBool();
            if (!ended)
                QThread::msleep(50);
        }
        EXPECT_TRUE(ended) << "the save never reached the server";
    }
    QSqlDatabase::removeDatabase(name);
}

class CepPerdaTest : public CadastroTest {};

TEST_F(CepPerdaTest, EverySaveAfterTheLossOfTheConnectionSaysSo)
{
    exec(QStringLiteral("insert into tavro_fin.cidade (id_cidade, codigo, descricao, uf) values (1, 1, 'BRUSQUE', 'SC')"));
    exec(QStringLiteral("insert into tavro_fin.cep (cep, logradouro, codigo_cidade) values ('88350-000', 'RUA A', 1)"));
    // The save's update waits in the server until another connection ends its session.
    exec(
        QStringLiteral("CREATE FUNCTION public.espera() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                       "PERFORM pg_sleep(60); RETURN NEW; END $$"));
    exec(QStringLiteral("CREATE TRIGGER espera BEFORE UPDATE ON tavro_fin.cep FOR EACH ROW EXECUTE FUNCTION public.espera()"));
    const int pid = value(QStringLiteral("select pg_backend_pid()")).toInt();

    std::unique_ptr<TF_CepCadastro> lista(TForm::Create<TF_CepCadastro>(nullptr));
    lista->FormShow(lista.get());
    ASSERT_TRUE(lista->Q_Cep->Locate(QStringLiteral("CEP"), QStringLiteral("88350-000")));
    const QString perdida = ConnectionLostText();
    dialogs.expectForm(QStringLiteral("Detalhes Cep"), [&](TForm&) {
        TF_CepCadastroDetalhe* d = lista->Detalhe;
        lista->Q_Cep->FieldByName(QStringLiteral("LOGRADOURO"))->SetAsString(QStringLiteral("RUA NOVA"));
        std::thread encerra(terminateWhenAsleep, db->connInfo(), pid);
        dialogs.expect(perdida + QStringLiteral("\nSQL: update TAVRO_FIN.CEP"), Button::OK);
        d->B_Grava->click();
        encerra.join();
        EXPECT_TRUE(dialogs.verify());
        // Each press of "Grava" is an action of its own: each is told.
        for (int vez = 2; vez <= 3; ++vez) {
            SCOPED_TRACE(vez);
            dialogs.expect(perdida, Button::OK);
            d->B_Grava->click();
            EXPECT_TRUE(dialogs.verify());
            EXPECT_TRUE(d->isVisible());
        }
        // Leaving with the save the question offers: not saved, told so once, and the screen stays
        // with the typed street.
        dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), Button::Yes);
        dialogs.expect(perdida, Button::OK);
        d->B_Sair->click();
        EXPECT_TRUE(dialogs.verify());
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(lista->Q_Cep->FieldByName(QStringLiteral("LOGRADOURO"))->AsString(), QStringLiteral("RUA NOVA"));
        // Nothing was stored; once the host has opened its connection again, the same answer stores
        // the street and the screen closes.
        QSqlDatabase sessao = QSqlDatabase::database(handle.connectionName, false);
        sessao.close();
        ASSERT_TRUE(sessao.open());
        EXPECT_EQ(value(QStringLiteral("select logradouro from tavro_fin.cep where cep = '88350-000'")).toString(),
                  QStringLiteral("RUA A"));
        exec(QStringLiteral("DROP TRIGGER espera ON tavro_fin.cep"));
        dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), Button::Yes);
        d->B_Sair->click();
        EXPECT_TRUE(dialogs.verify());
        EXPECT_FALSE(d->isVisible());
    });
    lista->B_Altera->click();
    EXPECT_TRUE(dialogs.verify());
    const auto vistas =
        std::count_if(dialogs.seen().begin(), dialogs.seen().end(), [&](const auto& s) { return s.text.startsWith(perdida); });
    EXPECT_EQ(vistas, 4);
    EXPECT_TRUE(lista->Q_Cep->Active());
    EXPECT_EQ(value(QStringLiteral("select logradouro from tavro_fin.cep where cep = '88350-000'")).toString(),
              QStringLiteral("RUA NOVA"));
}

}  // namespace
