// The customer screen's save whose COMMIT never reached the server when the server crashed and
// started again, the host's session a clerk's: the server gives again the transaction ids it had not
// made durable (the clerk's tavro.set_role on the session the host opens again, or another user's
// write, takes the first), so the lost transaction's id reads committed. The clerk is never told the
// save was stored with nothing stored: the next "Grava" does the save again without a box and stores
// the typed value once; one the server made durable before the crash is told stored, never stored
// twice. On a server of this program's own, durable as a plant's is (the server of the run is not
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

// Before the host's session is opened again after the crash: nothing (its own tavro.set_role writes
// first), or another user's write.
enum class Antes { Nada, OutroGrava };
struct CasoDoReinicio {
    const char* nome;
    bool chega;  // the COMMIT reached the server and was made durable before the crash
    Antes antes;
};
const CasoDoReinicio kCasos[] = {
    {"the COMMIT withheld, the clerk's own set_role first", false, Antes::Nada},
    {"the COMMIT withheld, another user's write first", false, Antes::OutroGrava},
    {"the COMMIT made durable, its answer cut", true, Antes::Nada},
};

// A person, a customer unless the case is a new row, one a case. The clerk types the contact's
// position and saves; the COMMIT is withheld on its way (the go-between closes the connection there)
// or reaches the server, which makes it durable, and its answer is cut; the server crashes; the host
// opens its connection again. One box at the loss, the screen kept with the typing. Withheld, the
// next "Grava" shows nothing, stores one row, one link and the typed value, and closes; made durable,
// it says the save was stored, and nothing is stored twice.
TEST_P(ReinicioClienteTest, ASaveTheRestartTookIsDoneAgainNeverToldStored)
{
    const bool nova = GetParam();
    int id = 345;
    for (const CasoDoReinicio& c : kCasos) {
        SCOPED_TRACE(c.nome);
        ++id;
        pessoa(id);
        pessoa(id + 100);  // another user's
        if (!nova) {
            papel(id, Papel::Cliente);
            exec(QStringLiteral("UPDATE tavro_fin.cliente SET sequencial_situacao_cliente = 10, cep_cobranca = '89010-025' "
                                "WHERE id_entidade = %1")
                     .arg(id));
        }
        database->Commit();
        const papeistest::TelaDaPerda t{
            Papel::Cliente,
            "qryCliente",
            "tavro_fin.cliente",
            "CARGO_CONTATO",
            [this](const auto& acao) { return abreCliente([&](TF_Entidade2_Cliente& cliente) { acao(cliente); }); },
            [](TQuery& q) { q.FieldByName(QStringLiteral("CODIGO_SITUACAO"))->SetAsInteger(1); }};
        const QString valor = QStringLiteral("GERENTE");
        const QString linha = QStringLiteral("FROM tavro_fin.cliente WHERE id_entidade = %1").arg(id);
        abre(id);
        Visto visto;
        const bool terminou = t.abre([&](TDetailGridBase& tela) {
            auto* q = papeistest::DigitaNaTela(t, nova, tela, valor);
            if (database->InTransaction())
                database->Commit();
            const int cortes = corte->cortes();
            if (c.chega)
                corte->arma();
            else
                corte->retem();
            qsizetype desde = dialogs.seen().size();
            dialogs.expect(CommitInDoubtText(), tavro::ui::Button::OK);
            tela.B_Grava->click();
            EXPECT_TRUE(dialogs.verify());
            EXPECT_EQ(corte->cortes(), cortes + 1) << "the COMMIT was cut";
            visto.naPerda = caixas(desde);
            visto.ficou = tela.isVisible() && tela.ModalResult() != tavro::ui::mrOk;
            visto.mantido = q->FieldByName(QString::fromLatin1(t.coluna))->AsString();
            Servidor::reinicia();
            EXPECT_TRUE(tavro::test::Reopen(second)) << second.lastError().text().toStdString();
            EXPECT_EQ(
                committed(QStringLiteral("SELECT count(*) ") + linha + QStringLiteral(" AND cargo_contato = 'GERENTE'")).toInt(),
                c.chega ? 1 : 0)
                << (c.chega ? "the save was made durable" : "the restart took the save");
            if (c.antes == Antes::OutroGrava)
                execOutside(
                    QStringLiteral("UPDATE tavro_ven.entidade SET fantasia = 'DO OUTRO' WHERE id_entidade = %1").arg(id + 100));
            reconecta();
            desde = dialogs.seen().size();
            if (c.chega)
                dialogs.expect(CommitStoredText(), tavro::ui::Button::OK);
            tela.B_Grava->click();
            EXPECT_TRUE(dialogs.verify());
            visto.depois = caixas(desde);
            // Told stored, a new row's screen saved once more writes nothing twice and closes; an
            // existing row's closes asking nothing.
            if (c.chega && tela.isVisible() && nova)
                tela.B_Grava->click();
            else if (c.chega && tela.isVisible())
                tela.close();
            EXPECT_TRUE(dialogs.verify());
            visto.saiu = c.chega && !nova ? !tela.isVisible() : tela.ModalResult() == tavro::ui::mrOk;
            cancelaEdicoes(tela);
        });
        EXPECT_TRUE(terminou);
        EXPECT_TRUE(visto.ficou) << "the save whose answer was lost kept the screen";
        EXPECT_EQ(visto.mantido, valor) << "as typed";
        ASSERT_EQ(visto.naPerda.size(), 1) << visto.naPerda.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(visto.naPerda.first().startsWith(CommitInDoubtText())) << visto.naPerda.first().toStdString();
        if (c.chega) {
            EXPECT_EQ(visto.depois, QStringList{CommitStoredText()});
        } else {
            EXPECT_TRUE(visto.depois.isEmpty()) << visto.depois.join(QLatin1Char('|')).toStdString();
        }
        EXPECT_TRUE(visto.saiu);
        EXPECT_EQ(committed(QStringLiteral("SELECT count(*) ") + linha).toInt(), 1);
        EXPECT_EQ(committed(QStringLiteral("SELECT cargo_contato ") + linha).toString(), valor);
        EXPECT_EQ(committed(papeistest::ContaLigacoes(id, chave(Papel::Cliente))).toInt(), 1);
        fecha();
    }
}

INSTANTIATE_TEST_SUITE_P(Reinicio, ReinicioClienteTest, ::testing::Bool(), papeistest::NomeDoCorte);

}  // namespace
