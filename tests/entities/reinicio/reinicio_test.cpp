// The customer screen's save whose COMMIT never reached the server when the server crashed and
// started again, the host's session a clerk's: the server gives again the transaction ids it had not
// made durable (the clerk's tavro.set_role on the session the host opens again takes the first), so
// the lost transaction's id reads committed. The clerk is never told the save was stored with
// nothing stored: the next "Grava" does the save again without a box and stores the typed value
// once. On a server of this program's own, durable as a plant's is (the server of the run is not
// this test's to crash): it is every test database's server (TAVRO_DB) from the first one on.

#include "../cliente/cliente_fixture.h"
#include "../papeis/corte_commit.h"

#include "support/servidor_proprio.h"

namespace {

using tavro::db::LocalServer;

class Servidor : public ::testing::Environment {
public:
    void SetUp() override
    {
        proprio =
            std::make_unique<tavro::test::ServidorProprio>(QStringLiteral("tavro-reinicio"), LocalServer::Durability::Durable);
        ASSERT_NO_THROW(proprio->local().start());
        proprio->escritaAdiada();
        qputenv("TAVRO_DB", proprio->local().connInfo().toLocal8Bit());
    }
    void TearDown() override { proprio.reset(); }

    // The server stopped as a crash stops it and started again.
    static void reinicia()
    {
        proprio->paraDeUmaVez();
        ASSERT_NO_THROW(proprio->local().start());
        proprio->escritaAdiada();
    }

private:
    static inline std::unique_ptr<tavro::test::ServidorProprio> proprio;
};

[[maybe_unused]] ::testing::Environment* const kServidor = ::testing::AddGlobalTestEnvironment(new Servidor);

using clientetest::ClienteTest;
using tavro::entities::Papel;

class ReinicioClienteTest : public papeistest::CorteDoCommit<ClienteTest> {};

// What the clerk saw: at the loss, and at the "Grava" after the host's reopen.
struct Visto {
    QStringList naPerda;
    bool ficou = false;  // the screen stayed
    QString mantido;     // what it kept in the column typed
    QStringList depois;
    bool saiu = false;  // the save after the reopen closed the screen
};

// The person 345, a customer unless the case is a new row. The clerk types the contact's position and
// saves; the COMMIT is withheld on its way (the go-between closes the connection there) and the
// server crashes; the host opens its connection again. One box at the loss, the screen kept with the
// typing; the next "Grava" shows nothing, stores one row, one link and the typed value, and closes.
TEST_P(ReinicioClienteTest, ASaveTheRestartTookIsDoneAgainNeverToldStored)
{
    const bool nova = GetParam();
    pessoa(345);
    if (!nova) {
        papel(345, Papel::Cliente);
        exec(
            QStringLiteral("UPDATE tavro_fin.cliente SET sequencial_situacao_cliente = 10, cep_cobranca = '89010-025' "
                           "WHERE id_entidade = 345"));
    }
    database->Commit();
    const papeistest::TelaDaPerda t{Papel::Cliente,
                                    "qryCliente",
                                    "tavro_fin.cliente",
                                    "CARGO_CONTATO",
                                    [this](const auto& acao) { return abreCliente([&](TF_Entidade2_Cliente& c) { acao(c); }); },
                                    [](TQuery& q) { q.FieldByName(QStringLiteral("CODIGO_SITUACAO"))->SetAsInteger(1); }};
    const QString valor = QStringLiteral("GERENTE");
    const QString linha = QStringLiteral("FROM tavro_fin.cliente WHERE id_entidade = 345");
    abre(345);
    Visto visto;
    const bool terminou = t.abre([&](TDetailGridBase& tela) {
        auto* q = papeistest::DigitaNaTela(t, nova, tela, valor);
        if (database->InTransaction())
            database->Commit();
        corte->retem();
        qsizetype desde = dialogs.seen().size();
        dialogs.expect(CommitInDoubtText(), tavro::ui::Button::OK);
        tela.B_Grava->click();
        EXPECT_TRUE(dialogs.verify());
        EXPECT_EQ(corte->cortes(), 1) << "the COMMIT was withheld";
        visto.naPerda = caixas(desde);
        visto.ficou = tela.isVisible() && tela.ModalResult() != tavro::ui::mrOk;
        visto.mantido = q->FieldByName(QString::fromLatin1(t.coluna))->AsString();
        Servidor::reinicia();
        EXPECT_TRUE(tavro::test::Reopen(second)) << second.lastError().text().toStdString();
        EXPECT_EQ(
            committed(QStringLiteral("SELECT count(*) ") + linha + QStringLiteral(" AND cargo_contato = 'GERENTE'")).toInt(), 0)
            << "the restart took the save";
        reconecta();
        desde = dialogs.seen().size();
        tela.B_Grava->click();
        EXPECT_TRUE(dialogs.verify());
        visto.depois = caixas(desde);
        visto.saiu = tela.ModalResult() == tavro::ui::mrOk;
        cancelaEdicoes(tela);
    });
    EXPECT_TRUE(terminou);
    EXPECT_TRUE(visto.ficou) << "the save whose answer was lost kept the screen";
    EXPECT_EQ(visto.mantido, valor) << "as typed";
    ASSERT_EQ(visto.naPerda.size(), 1) << visto.naPerda.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(visto.naPerda.first().startsWith(CommitInDoubtText())) << visto.naPerda.first().toStdString();
    EXPECT_TRUE(visto.depois.isEmpty()) << visto.depois.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(visto.saiu);
    EXPECT_EQ(committed(QStringLiteral("SELECT count(*) ") + linha).toInt(), 1);
    EXPECT_EQ(committed(QStringLiteral("SELECT cargo_contato ") + linha).toString(), valor);
    EXPECT_EQ(committed(papeistest::ContaLigacoes(345, chave(Papel::Cliente))).toInt(), 1);
    fecha();
}

INSTANTIATE_TEST_SUITE_P(Reinicio, ReinicioClienteTest, ::testing::Bool(), papeistest::NomeDoCorte);

}  // namespace
