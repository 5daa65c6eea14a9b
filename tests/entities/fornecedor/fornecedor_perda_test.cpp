// The supplier screen's pop-up menu after the server ended the clerk's session: the item's dialog
// opens, its first read says the loss in one box in Portuguese, and the screens go on.

#include "fornecedor_fixture.h"
#include "../papeis/entidade_e_papel.h"
#include "../papeis/gravacao_perda.h"
#include "../papeis/linha_retida.h"

#include "platform/db/errors.h"

#include <QToolButton>

namespace fornecedortest {
namespace {

class FornecedorPerdaTest : public FornecedorTest {
protected:
    FornecedorPerdaTest() { balconista = true; }
    void TearDown() override
    {
        reconecta();
        FornecedorTest::TearDown();
    }
};

}  // namespace

TEST_F(FornecedorPerdaTest, AddingAllGroupsFromTheMenuAfterTheSessionEndedSaysTheLossOnce)
{
    fornecedor(500);
    database->Commit();
    abre(500);
    bool disparado = false;
    int caixas = 0;
    ASSERT_TRUE(abreFornecedor([&](Tela& t) {
        mostraAba(t, parte<tavro::ui::TTabSheet>(t, "tsFornecimento"));
        encerraSessao();
        const qsizetype desde = dialogs.seen().size();
        // The item opens the dialog of the families; its family lookup reads the database.
        dialogs.expectForm(QStringLiteral("Família / Grupo"), [&](TForm& f) {
            dialogs.expectForm(QStringLiteral("F_PesquisaGlobal"), [](TForm& pesquisa) { pesquisa.close(); });
            dialogs.expect(ConnectionLostText(), Button::OK);
            f.findChild<QToolButton*>(QStringLiteral("btnFamilia"))->click();
            EXPECT_TRUE(dialogs.verify());
            f.close();
        });
        disparado = disparaItem(t, "PopupMenuGrupo", "AdicionaTodos");
        caixas = caixasDesde(desde);
        EXPECT_TRUE(dialogs.verify());
        // The clerk signs in again and gives up what the item began.
        reconecta();
        cancelaEdicoes(t);
    }));
    EXPECT_TRUE(disparado);
    EXPECT_EQ(caixas, 1);
}

using GravacaoFornecedorPerdaTest = papeistest::GravacaoPerda<FornecedorTest>;

TEST_P(GravacaoFornecedorPerdaTest, TheSaveThatMetTheLossStoresTheRowOnceAfterTheReopen)
{
    if (!GetParam().nova) {
        fornecedor(500);
        database->Commit();
    }
    confere({Papel::Fornecedor, "qryFornecedor", "tavro_mat.fornecedor", "NOME_VENDEDOR",
             [this](const auto& acao) { return abreFornecedor([&](Tela& t) { acao(t); }); }},
            500, GetParam(), QStringLiteral("CARLOS"));
}

INSTANTIATE_TEST_SUITE_P(Perdas, GravacaoFornecedorPerdaTest, ::testing::ValuesIn(papeistest::CasosDaPerda()),
                         papeistest::NomeDaPerda);

using PerdaRepetidaFornecedorTest = papeistest::PerdaRepetida<FornecedorTest>;

TEST_F(PerdaRepetidaFornecedorTest, TheLinkLostTwiceThenTheThirdSaveStoresTheRowAndItsLinkTogetherOnce)
{
    confere({Papel::Fornecedor, "qryFornecedor", "tavro_mat.fornecedor", "NOME_VENDEDOR",
             [this](const auto& acao) { return abreFornecedor([&](Tela& t) { acao(t); }); }},
            500, QStringLiteral("CARLOS"));
}

// The supplier screen and its row, for the kept-row cases.
class LinhaRetidaFornecedorTest : public papeistest::LinhaRetida<FornecedorTest> {
protected:
    papeistest::TelaDaPerda tela()
    {
        return {Papel::Fornecedor, "qryFornecedor", "tavro_mat.fornecedor", "NOME_VENDEDOR",
                [this](const auto& acao) { return abreFornecedor([&](Tela& t) { acao(t); }); }};
    }
    std::function<void(int)> criaLinha()
    {
        return [this](int id) {
            entidade(id, QStringLiteral("J"), QStringLiteral("11222333000181"), QStringLiteral("FRIGORIFICO"));
            fornecedor(id);
        };
    }
};

TEST_F(LinhaRetidaFornecedorTest, TheRowKeptAfterARefusedCommitIsTheStoredRowWithTheClerksChangesOnIt)
{
    confere(tela(), 510, criaLinha(), "CHAVE_PIX", QStringLiteral("CARLOS"));
}

TEST_F(LinhaRetidaFornecedorTest, TheSaveDoneAgainOnTheScreenWritesTheStoredRowWithTheClerksChangesOnIt)
{
    confereNaTela(tela(), 530, criaLinha(), "CHAVE_PIX", QStringLiteral("CARLOS"));
}

// The supplier's row is a detail of the entity's: the merge of the entity's row keeps its typing.
class EntidadeEFornecedorTest : public papeistest::EntidadeEPapel<FornecedorTest> {};

TEST_F(EntidadeEFornecedorTest, TheEntityAndTheRoleTypedTogetherAreStoredOnceAfterTheLoss)
{
    confere(
        {Papel::Fornecedor, "qryFornecedor", "tavro_mat.fornecedor", "NOME_VENDEDOR",
         [this](const auto& acao) { return abreFornecedor([&](Tela& t) { acao(t); }); }},
        550,
        [this](int id) {
            entidade(id, QStringLiteral("J"), QStringLiteral("11222333000181"), QStringLiteral("FRIGORIFICO"));
            fornecedor(id);
        },
        QStringLiteral("VEND80"), "RAZAO_SOCIAL");
}

}  // namespace fornecedortest
