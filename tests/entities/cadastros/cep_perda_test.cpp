// A lost connection told on every action of a modal detail screen: the postal-code detail, opened
// from its list, loses its session while a save runs; every later save says so again, and the
// screen keeps the typed street until a save after the host's reopen stores it.

#include "entities/cadastros/u_cep_cadastro.h"
#include "fixture.h"
#include "platform/db/errors.h"
#include "support/encerra_durante.h"

#include <QToolButton>
#include <thread>

using namespace cadtest;
using tavro::ui::Button;
using tavro::ui::TForm;

namespace {

class CepPerdaTest : public CadastroTest {};

TEST_F(CepPerdaTest, EverySaveAfterTheLossOfTheConnectionSaysSo)
{
    exec(QStringLiteral("insert into tavro_fin.cidade (id_cidade, codigo, descricao, uf) values (1, 1, 'BRUSQUE', 'SC')"));
    exec(QStringLiteral("insert into tavro_fin.cep (cep, logradouro, codigo_cidade) values ('88350-000', 'RUA A', 1)"));
    // The save's update waits in the server until another connection ends its session.
    exec(tavro::test::FuncaoEspera());
    exec(tavro::test::GatilhoEspera(QStringLiteral("UPDATE"), QStringLiteral("tavro_fin.cep")));
    const int pid = value(QStringLiteral("select pg_backend_pid()")).toInt();

    std::unique_ptr<TF_CepCadastro> lista(TForm::Create<TF_CepCadastro>(nullptr));
    lista->FormShow(lista.get());
    ASSERT_TRUE(lista->Q_Cep->Locate(QStringLiteral("CEP"), QStringLiteral("88350-000")));
    const QString perdida = ConnectionLostText();
    dialogs.expectForm(QStringLiteral("Detalhes Cep"), [&](TForm&) {
        TF_CepCadastroDetalhe* d = lista->Detalhe;
        lista->Q_Cep->FieldByName(QStringLiteral("LOGRADOURO"))->SetAsString(QStringLiteral("RUA NOVA"));
        std::thread encerra(tavro::test::EncerraQuandoDormir, db->connInfo(), pid);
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
