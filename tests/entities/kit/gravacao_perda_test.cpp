// A row dialog's write whose session the server ends while the statement runs: its update-error
// handler, which answers a refused row with a message of its own, lets the loss pass as it is (no
// box of its own, no silent abort), for the handler around to say once.

#include "../fixture.h"

#include "entities/componentes.h"
#include "entities/entidade/u_entidade2_detalhe.h"
#include "entities/registro_telas.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/ui/forms.h"
#include "support/encerra_durante.h"

#include <memory>

namespace {

class GravacaoPerdaTest : public enttest::EntidadesTest {
protected:
    GravacaoPerdaTest() { balconista = true; }
    void SetUp() override
    {
        EntidadesTest::SetUp();
        // The write waits in the server until another connection ends its session.
        comoDono(tavro::test::FuncaoEspera());
    }
    void TearDown() override
    {
        reconecta();
        EntidadesTest::TearDown();
    }
    // Applies q's posted row while the server ends the session in the middle of its write on
    // tabela (evento: INSERT or UPDATE): the loss comes out as it is and no box is shown.
    void aplicaPerdendo(TQuery* q, const char* tabela, const char* evento)
    {
        comoDono(tavro::test::GatilhoEspera(QString::fromLatin1(evento), QString::fromLatin1(tabela)));
        const int pid = backendPid();
        auto encerra = tavro::test::EncerraQuandoDormir(
            db->connInfo(), pid, QStringLiteral("%1 %2").arg(QString::fromLatin1(evento), QString::fromLatin1(tabela)));
        const qsizetype desde = dialogs.seen().size();
        try {
            q->ApplyUpdates();
            ADD_FAILURE() << "the write ended without an error";
        } catch (const EDatabaseError& e) {
            EXPECT_FALSE(e.LostConnection().isEmpty());
            EXPECT_TRUE(e.Message().contains(ConnectionLostText())) << e.Message().toStdString();
        } catch (const std::exception& e) {
            ADD_FAILURE() << "raised instead: " << e.what();
        }
        encerra.join();
        EXPECT_EQ(caixasDesde(desde), 0);
        q->CancelUpdates();
        reconecta();
    }
};

struct Caso {
    const char* classe;
    const char* consulta;
    const char* tabela;  // the one the write inserts into
};
const Caso kCasos[] = {
    {"TF_Entidade2_Cliente_Grupo", "qryGrupoCliente", "tavro_fin.grupo_cliente"},
    {"TF_Entidade2_Fornecedor_Grupo", "qryGrupoFornecedor", "tavro_mat.grupo_fornecedor"},
    {"TF_Entidade2_Fornecedor_Material", "qryMaterialFornecedor", "tavro_mat.material_fornecedor"},
    {"TF_Entidade2_Fornecedor_Conta_Categoria", "qryContaCategoria", "tavro_mat.conta_categoria"},
};

}  // namespace

TEST_F(GravacaoPerdaTest, TheRowsUpdateErrorHandlerLetsTheLossPassAsItIs)
{
    for (const Caso& k : kCasos) {
        SCOPED_TRACE(k.classe);
        tavro::ui::TForm* dialogo = tavro::entities::CriaTela(QString::fromLatin1(k.classe), nullptr);
        ASSERT_TRUE(dialogo);
        tavro::entities::TLiberaTela libera{dialogo};
        auto* q = dialogo->findChild<TQuery*>(QString::fromLatin1(k.consulta));
        ASSERT_TRUE(q);
        ASSERT_TRUE(q->CachedUpdates());
        if (!q->Active())
            q->Open();
        q->BeforePost = nullptr;  // the row's own checks are not what is tried here
        q->Append();
        q->Post();
        aplicaPerdendo(q, k.tabela, "INSERT");
        EXPECT_EQ(committed(QStringLiteral("SELECT count(*) FROM %1").arg(QString::fromLatin1(k.tabela))).toInt(), 0);
    }
}

TEST_F(GravacaoPerdaTest, TheEntitysUpdateErrorHandlerLetsTheLossPassAsItIs)
{
    entidade(350, QStringLiteral("F"), QStringLiteral("52998224725"), QStringLiteral("ANTIGO"));
    database->Commit();
    std::unique_ptr<TF_Entidade2_Detalhe> detalhe(tavro::ui::TForm::Create<TF_Entidade2_Detalhe>(nullptr));
    detalhe->PreparaDetalhe(350, false);
    TQuery* q = detalhe->qryEntidade;
    q->BeforePost = nullptr;
    q->Edit();
    q->FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("NOVO"));
    q->Post();
    aplicaPerdendo(q, "tavro_ven.entidade", "UPDATE");
    EXPECT_EQ(committed(QStringLiteral("SELECT nome FROM tavro_ven.entidade WHERE id_entidade = 350")).toString(),
              QStringLiteral("ANTIGO"));
    q->Close();
}
