// Pictures of the cooperative-member and advisor screens opened from the role panel on a member
// paid by bank deposit and an advisor with both types; and the registry of the screens the
// detail screen and the role screens open.

#include "../partes.h"
#include "papeis_fixture.h"
#include "support/galeria.h"

#include "entities/assessor/u_entidade2_assessor.h"
#include "entities/cooperado/u_entidade2_cooperado.h"
#include "entities/registro_telas.h"
#include "platform/ui/dbcontrols.h"

using papeistest::PapeisTest;
using tavro::entities::Papel;
using tavro::test::colours;
using tavro::test::shoot;
using tavro::ui::TForm;

namespace {

class EntityGalleryPapeis : public PapeisTest {
protected:
    void SetUp() override
    {
        PapeisTest::SetUp();
        entidade(1, QStringLiteral("F"), QStringLiteral("52998224725"), QStringLiteral("ANA PAULA DE SOUZA"));
        exec(QStringLiteral("INSERT INTO tavro_fin.banco VALUES (756, 'SICOOB')"));
        exec(
            QStringLiteral("INSERT INTO tavro_fis.conta_contabil (codigo_conta_contabil, conta, descricao) "
                           "VALUES (501, '210105', 'COOPERADOS A PAGAR')"));
        exec(QStringLiteral(
            "INSERT INTO tavro_coop.cooperado (id_cooperado, codigo_cooperado, id_entidade, data_admissao, tipo_carreto, "
            "codigo_antigo, fornecedor_nao_cooperado, forma_pagamento, codigo_banco, agencia, codigo_agencia, "
            "conta_corrente, favorecido, codigo_conta_contabil, numero_matricula, numero_livro, numero_folha, "
            "valor_cota_capital_social, observacao, tipo_pessoa) VALUES (1, 1, 1, DATE '2024-04-01', 'C', 'A-118', 0, "
            "'B', 756, '3069', '1', '45012-7', 'ANA PAULA DE SOUZA', 501, '1187', '3', '42', 2500, "
            "'ADMITIDA NA ASSEMBLEIA DE MARÇO', 'F')"));
        link(1, Papel::Cooperado);
        entidade(2, QStringLiteral("J"), QStringLiteral("11222333000181"), QStringLiteral("FRIGORÍFICO SERRANO LTDA"));
        exec(QStringLiteral("INSERT INTO tavro_pec.tipo_comissao VALUES (1, 'POR CABECA')"));
        exec(QStringLiteral("INSERT INTO tavro_fin.tipo_fechamento_comissao VALUES (1, 'MENSAL')"));
        exec(QStringLiteral("INSERT INTO tavro_pec.assessor_pecuario VALUES (2, 2, 1, 1)"));
        link(2, Papel::Assessor);
        database->Commit();
    }
};

}  // namespace

TEST_F(EntityGalleryPapeis, TheCooperativeMemberShowsItsPaymentAndRegistryBook)
{
    abre(1);
    ASSERT_TRUE(
        abrePapel<TF_Entidade2_Cooperado>(Papel::Cooperado, QStringLiteral("Detalhes Cooperado"), [](TF_Entidade2_Cooperado& t) {
            EXPECT_TRUE(parte<QWidget>(t, "pnlBanco")->isVisible());
            // The header's document edits (the entity list's, not open here) hold a masked CNPJ whole.
            parte<tavro::ui::TDBEdit>(t, "DBEditCPF")->setText(QStringLiteral("11.222.333/0001-81"));
            parte<tavro::ui::TDBEdit>(t, "DBEditInscricao")->setText(QStringLiteral("254.123.456.789"));
            EXPECT_GT(colours(shoot(t, QStringLiteral("entidade_cooperado"))), 8);
            t.B_Sair->click();
        }));
}

TEST_F(EntityGalleryPapeis, TheAdvisorShowsItsCommissionAndClosingTypes)
{
    abre(2);
    ASSERT_TRUE(abrePapel<TF_Entidade2_AssessorPecuario>(
        Papel::Assessor, QStringLiteral("Entidade Assessor Pecuário"), [this](TF_Entidade2_AssessorPecuario& t) {
            EXPECT_EQ(parte<tavro::ui::TDBText>(t, "DBText2")->text(), QStringLiteral("POR CABECA"));
            EXPECT_GT(colours(shoot(t, QStringLiteral("entidade_assessor"))), 8);
            dialogs.expect(QStringLiteral("Deseja gravar os dados?"), tavro::ui::Button::No);
            t.B_Sair->click();
        }));
}

// The screens the detail screen's role panel and the role screens open by class: each must be
// registered by its unit. Every role screen adds its own and its dialogs' classes.
TEST(RegistroPapeis, TheScreensOpenedByClassAreRegistered)
{
    const char* const classes[] = {
        "TF_Entidade2_Cliente",
        "TF_Entidade2_Cliente_EnderecoR",
        "TF_Entidade2_Cooperado",
        "TF_Entidade2_AssessorPecuario",
    };
    for (const char* c : classes)
        EXPECT_TRUE(tavro::entities::TelaRegistrada(QString::fromLatin1(c))) << c;
    for (Papel p : {Papel::Cliente, Papel::Cooperado, Papel::Assessor})
        EXPECT_TRUE(tavro::entities::TelaRegistrada(QString::fromLatin1(tavro::entities::InfoPapel(p).tela)))
            << tavro::entities::InfoPapel(p).tela;
}
