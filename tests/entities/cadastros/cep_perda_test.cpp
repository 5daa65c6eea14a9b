// A lost connection told on every action of a modal detail screen: the postal-code detail, opened
// from its list, loses its session while a save runs; every later save says so again, and the
// screen keeps the typed street until a save after the host's reopen stores it. The close over a
// lost connection asks first; the city's exit check, run by "Sim", says the loss once.

#include "entities/cadastros/u_cep_cadastro.h"
#include "fixture.h"
#include "platform/db/errors.h"
#include "platform/ui/dbcontrols.h"
#include "support/encerra_durante.h"
#include "support/fecho_detalhe.h"
#include "support/fecho_perda.h"

#include <QPointer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>

using namespace cadtest;
using tavro::ui::Button;
using tavro::ui::TForm;

namespace {

class CepPerdaTest : public CadastroTest {
protected:
    CepPerdaTest() { balconista = true; }
};

TEST_F(CepPerdaTest, EverySaveAfterTheLossOfTheConnectionSaysSo)
{
    exec(QStringLiteral("insert into tavro_fin.cidade (id_cidade, codigo, descricao, uf) values (1, 1, 'BRUSQUE', 'SC')"));
    exec(QStringLiteral("insert into tavro_fin.cep (cep, logradouro, codigo_cidade) values ('88350-000', 'RUA A', 1)"));
    // The save's update waits in the server until another connection ends its session.
    comoDono(tavro::test::FuncaoEspera());
    comoDono(tavro::test::GatilhoEspera(QStringLiteral("UPDATE"), QStringLiteral("tavro_fin.cep")));
    const int pid = backendPid();

    std::unique_ptr<TF_CepCadastro> lista(TForm::Create<TF_CepCadastro>(nullptr));
    lista->FormShow(lista.get());
    ASSERT_TRUE(lista->Q_Cep->Locate(QStringLiteral("CEP"), QStringLiteral("88350-000")));
    const QString perdida = ConnectionLostText();
    dialogs.expectForm(QStringLiteral("Detalhes Cep"), [&](TForm&) {
        TF_CepCadastroDetalhe* d = lista->Detalhe;
        lista->Q_Cep->FieldByName(QStringLiteral("LOGRADOURO"))->SetAsString(QStringLiteral("RUA NOVA"));
        auto encerra = tavro::test::EncerraQuandoDormir(db->connInfo(), pid, QStringLiteral("UPDATE tavro_fin.cep"));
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
        ASSERT_TRUE(tavro::test::Reopen(sessao));
        EXPECT_EQ(value(QStringLiteral("select logradouro from tavro_fin.cep where cep = '88350-000'")).toString(),
                  QStringLiteral("RUA A"));
        comoDono(QStringLiteral("DROP TRIGGER espera ON tavro_fin.cep"));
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

namespace {

// The city's exit check reads the database. The close over a lost connection asks first: "Não"
// leaves, nothing said and nothing stored; "Sim" runs the check and the save, which say the loss
// once and keep the screen with the typed city until the host's reopen, when the same answer stores
// it.
TEST_F(CepPerdaTest, TheCloseOverALostConnectionAsksFirstAndTheCityCheckSaysTheLossOnceAtSim)
{
    exec(
        QStringLiteral("insert into tavro_fin.cidade (id_cidade, codigo, descricao, uf) values (1, 1, 'BRUSQUE', 'SC'), "
                       "(2, 2, 'GASPAR', 'SC')"));
    const QString perdida = ConnectionLostText();
    const QString pergunta = QStringLiteral("Dados alterados. Deseja gravar o registro?");
    QSqlDatabase segunda = db->open(handle.connectionName + QStringLiteral("_2"));
    auto reabre = [&] {
        QSqlDatabase sessao = QSqlDatabase::database(handle.connectionName, false);
        EXPECT_TRUE(tavro::test::Reopen(sessao));
    };
    // "Não" while lost; "Sim" while lost and again after the reopen.
    for (const auto& c : tavro::test::kFechosDetalhe) {
        SCOPED_TRACE(c.nome);
        exec(QStringLiteral("delete from tavro_fin.cep"));
        exec(QStringLiteral("insert into tavro_fin.cep (cep, logradouro, codigo_cidade) values ('88350-000', 'RUA A', 1)"));
        const int pid = backendPid();
        std::unique_ptr<TF_CepCadastro> lista(TForm::Create<TF_CepCadastro>(nullptr));
        lista->FormShow(lista.get());
        ASSERT_TRUE(lista->Q_Cep->Locate(QStringLiteral("CEP"), QStringLiteral("88350-000")));
        bool fechou = false;
        dialogs.expectForm(QStringLiteral("Detalhes Cep"), [&](TForm&) {
            TF_CepCadastroDetalhe* d = lista->Detalhe;
            auto fecha = [&] { tavro::test::FechaDetalhe(*d, c.sair); };
            d->DBEdit3->setFocus();
            d->DBEdit3->selectAll();
            QTest::keyClicks(d->DBEdit3, QStringLiteral("2"));
            QSqlQuery q(segunda);
            EXPECT_TRUE(q.exec(QStringLiteral("select pg_terminate_backend(%1, 10000)").arg(pid)))
                << q.lastError().text().toStdString();
            qsizetype desde = dialogs.seen().size();
            dialogs.expect(pergunta, c.resposta);
            if (c.resposta == Button::Yes) {
                // The check meets the loss: one box naming it; the screen keeps the typed city.
                dialogs.expect(perdida, Button::OK);
                fecha();
                EXPECT_TRUE(dialogs.verify());
                tavro::test::ConfereCaixaDaPerda(dialogs, desde, perdida);
                EXPECT_TRUE(d->isVisible());
                EXPECT_EQ(d->DBEdit3->text(), QStringLiteral("2"));
                reabre();
                desde = dialogs.seen().size();
                dialogs.expect(pergunta, Button::Yes);
            }
            QPointer<TForm> tela(d);
            fecha();
            EXPECT_TRUE(dialogs.verify());
            tavro::test::ConfereCaixaDaPerda(dialogs, desde);
            fechou = tela && !tela->isVisible();
        });
        lista->B_Altera->click();
        EXPECT_TRUE(dialogs.verify());
        EXPECT_TRUE(fechou);
        if (c.resposta == Button::No)
            reabre();
        EXPECT_EQ(value(QStringLiteral("select codigo_cidade from tavro_fin.cep where cep = '88350-000'")).toInt(),
                  c.resposta == Button::Yes ? 2 : 1);
        EXPECT_FALSE(lista->Q_Cep->UpdatesPending());
    }
}

}  // namespace
