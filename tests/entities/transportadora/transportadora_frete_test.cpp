// The carrier screen's "Frete Compra" tab: the purchase-freight lookups' exits and buttons, and the
// CTRC switch refused without a method or with a method of the wrong commission species.

#include "transportadora_fixture.h"
#include "support/galeria.h"

#include "framework/c_pesquisa_global.h"
#include "platform/db/field.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/forms.h"

#include <QToolButton>

using namespace transptest;
using tavro::test::colours;
using tavro::test::shoot;
using tavro::ui::Button;
using tavro::ui::TForm;

namespace {

class CarrierPurchaseFreight : public TransportadoraTest {
protected:
    void SetUp() override
    {
        TransportadoraTest::SetUp();
        exec(QStringLiteral("INSERT INTO tavro_fin.especie_comissao VALUES (1, 'FRETE DEBITO', 'D', 1), (2, 'FRETE CREDITO', 'C', 1), "
                            "(3, 'DEBITO SEM TITULO', 'D', 0)"));
        exec(QStringLiteral("INSERT INTO tavro_ven.calculo_frete (id_calculo_frete, descricao, sequencial_especie_comissao) VALUES "
                            "(71, 'POR KM RODADO', 1), (72, 'POR PESO', 2), (73, 'POR VIAGEM', 3)"));
        exec(QStringLiteral("INSERT INTO tavro_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao) VALUES "
                            "(81, 'CONHECIMENTO DE FRETE')"));
        exec(QStringLiteral("INSERT INTO tavro_mat.natureza_operacao (codigo_natureza_operacao, nome) VALUES "
                            "('1.352', 'FRETE DENTRO DO ESTADO'), ('2.352', 'FRETE FORA DO ESTADO')"));
        database->Commit();
    }
};

}  // namespace

TEST_F(CarrierPurchaseFreight, TheLookupsExitsFillTheirDescriptionsWithoutMessages)
{
    transportadora(600);
    abre(600);
    ASSERT_TRUE(abreTela([&](Tela& t) {
        struct Caso { tavro::ui::TDBEdit* edit; const char* codigo; const char* descricao; const char* campo; };
        const Caso casos[] = {
            {t.DBEdit2, "71", "POR KM RODADO", "DESCRICAO_CALCULO_FRETE_COMPRA"},
            {t.DBEdit2, "99", "", "DESCRICAO_CALCULO_FRETE_COMPRA"},
            {t.DBEdit5, "81", "CONHECIMENTO DE FRETE", "DESCRICAO_CATEGORIA"},
            {t.DBEdit6, "1.352", "FRETE DENTRO DO ESTADO", "NOME_NATUREZA_DE"},
            {t.DBEdit7, "2.352", "FRETE FORA DO ESTADO", "NOME_NATUREZA_FE"},
            {t.DBEdit7, "9.999", "", "NOME_NATUREZA_FE"},
        };
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.codigo);
            define(t, c.edit->Field()->FieldName().toLatin1().constData(), QString::fromLatin1(c.codigo));
            c.edit->OnExit(c.edit);
            EXPECT_EQ(campo(t, c.campo), QString::fromLatin1(c.descricao));
        }
        t.QryTransportadora->CancelUpdates();
    }));
}

TEST_F(CarrierPurchaseFreight, TheMethodButtonWritesThePickedCodeAndItsDescription)
{
    transportadora(600);
    abre(600);
    ASSERT_TRUE(abreTela([&](Tela& t) {
        dialogs.expectForm(QStringLiteral("F_PesquisaGlobal"), [](TForm& f) {
            auto& p = dynamic_cast<TF_PesquisaGlobal&>(f);
            EXPECT_EQ(p.Query->RecordCount(), 3);
            ASSERT_TRUE(p.Query->Locate(QStringLiteral("Código"), 72));
            p.B_OK->click();
        });
        t.b_calculo_frete1->click();
        EXPECT_TRUE(t.EmEdicao());
        EXPECT_EQ(campo(t, "ID_CALCULO_FRETE_COMPRA"), QStringLiteral("72"));
        EXPECT_EQ(campo(t, "DESCRICAO_CALCULO_FRETE_COMPRA"), QStringLiteral("POR PESO"));
        t.QryTransportadora->CancelUpdates();
    }));
}

TEST_F(CarrierPurchaseFreight, GeneratingTheCtrcNeedsADebitMethodThatGeneratesTitles)
{
    struct Caso { const char* metodo; const char* mensagem; };
    const Caso casos[] = {
        {nullptr, "Defina um método de cálculo!"},
        {"72", "O método de cálculo tem que estar configurado para espécie de comissão de operação \"Débito\" e \"Gerar Título\"!"},
        {"73", "O método de cálculo tem que estar configurado para espécie de comissão de operação \"Débito\" e \"Gerar Título\"!"},
        {"71", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.metodo ? c.metodo : "none");
        transportadora(600, c.metodo ? QStringLiteral("id_calculo_frete_compra = %1").arg(QString::fromLatin1(c.metodo)) : QString());
        abre(600);
        ASSERT_TRUE(abreTela([&](Tela& t) {
            EXPECT_FALSE(t.DBEdit3->isEnabled());
            EXPECT_FALSE(t.b_categoria->isEnabled());
            if (c.mensagem)
                dialogs.expect(QString::fromUtf8(c.mensagem), Button::OK);
            t.DBCheckBox1->click();
            EXPECT_EQ(t.DBCheckBox1->isChecked(), c.mensagem == nullptr);
            EXPECT_EQ(campo(t, "GERA_CTRC"), c.mensagem ? QStringLiteral("0") : QStringLiteral("1"));
            for (QWidget* w : std::initializer_list<QWidget*>{t.DBEdit3, t.DBEdit4, t.DBEdit5, t.DBEdit6, t.DBEdit7, t.b_categoria,
                                                              t.b_natureza_de, t.b_natureza_fe})
                EXPECT_EQ(w->isEnabled(), c.mensagem == nullptr) << w->objectName().toStdString();
            if (!c.mensagem) {
                t.DBCheckBox1->click();
                EXPECT_FALSE(t.DBEdit3->isEnabled());
            }
            t.QryTransportadora->CancelUpdates();
        }));
        exec(QStringLiteral("DELETE FROM tavro_ven.relacionamento_entidade; DELETE FROM tavro_ven.transportadora"));
        database->Commit();
    }
}

TEST_F(CarrierPurchaseFreight, AStoredCtrcShowsItsFieldsEnabled)
{
    transportadora(600, QStringLiteral("id_calculo_frete_compra = 72, gera_ctrc = 1, especie = 'CTRC', serie = 'U', "
                                       "sequencial_categoria_entrada = 81, natureza_operacao_de = '1.352', natureza_operacao_fe = '2.352'"));
    abre(600);
    ASSERT_TRUE(abreTela([&](Tela& t) {
        EXPECT_TRUE(t.DBCheckBox1->isChecked());
        EXPECT_TRUE(t.DBEdit5->isEnabled());
        EXPECT_TRUE(t.b_natureza_fe->isEnabled());
        EXPECT_EQ(campo(t, "DESCRICAO_CATEGORIA"), QStringLiteral("CONHECIMENTO DE FRETE"));
        EXPECT_EQ(campo(t, "NOME_NATUREZA_FE"), QStringLiteral("FRETE FORA DO ESTADO"));
        EXPECT_GT(colours(shoot(t, QStringLiteral("transportadora_frete_compra"))), 8);
    }));
}
