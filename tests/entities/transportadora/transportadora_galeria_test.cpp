// Pictures of the carrier screen opened from the role panel: a company carrier's transport
// document tab with its series per company, a driver's "CIOT Automático" subcontract with its
// card, and a policy, a company's series and a clearance certificate in their dialogs.

#include "../partes.h"
#include "transportadora_acesso.h"
#include "transportadora_fixture.h"
#include "support/galeria.h"

#include "entities/registro_telas.h"
#include "framework/c_detail_grid5.h"
#include "platform/db/field.h"
#include "platform/ui/forms.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using namespace transptest;
using tavro::test::captionsTouchingTheirFields;
using tavro::test::colours;
using tavro::test::shoot;
using tavro::ui::TForm;

namespace {

// Gives the picture tests two committed carriers: 600, a company, with two series rows, two
// policies and one certificate, and 601, a driver with a card. The tests count these rows, find
// them by key and compare their texts, so a change to a value here must be carried over to the
// checks below.
class EntityGalleryTransportadora : public TransportadoraTest {
protected:
    // The base runs first because the inserts need its open database. The one commit at the end
    // makes both carriers and their lists permanent together, before a test opens the screen.
    void SetUp() override
    {
        TransportadoraTest::SetUp();
        transportadora(600, QStringLiteral("placa_veiculo = 'QJK4B21', uf_placa = 'SC', capacidade_carga = 27000, "
                                           "capacidade_m3 = 90, tipo_transportador = 'ETC', gerar_conhecimento_transporte = 1, "
                                           "serie_transporte = '1', situacao_tributaria_pis_cofins = '01', aliquota_pis = 1.65, "
                                           "aliquota_cofins = 7.6, rntrc = '04512378', rntrc_situacao = 'ATIVO', "
                                           "id_entidade_gerente = 602"));
        // There is no column list, so the values follow the table's column order: row id, carrier,
        // company, transport series, a null, manifest series. Company 1 has '1' for both series,
        // company 2 has '3' and no manifest series.
        exec(QStringLiteral(
            "INSERT INTO tavro_ven.transportadora_cte VALUES (1, 600, 1, '1', NULL, '1'), (2, 600, 2, '3', NULL, NULL)"));
        // The two policies have different insurers, 5 and 6, so the rule that compares policies of
        // one insurer does not set them against each other. The insurance dialog's test finds the
        // first by its id 1.
        exec(
            QStringLiteral("INSERT INTO tavro_ven.transportadora_seguro (id_transportadora_seguro, sequencial_transportadora, "
                           "id_seguradora, nome_seguradora, numero_apolice, data_contrato, data_validade, valor_limite_apolice, "
                           "valor_limite_fracionado, data_criacao, usuario_criacao) VALUES "
                           "(1, 600, 5, 'SEGURADORA CINCO', 'RCTR-C 0541.22.0001', DATE '2026-01-01', DATE '2026-12-31', "
                           "1500000, 300000, TIMESTAMP '2026-01-02 09:00', 'DEMO'), "
                           "(2, 600, 6, 'SEGURADORA SEIS', 'RCF-DC 77.1180', DATE '2026-03-01', DATE '2027-02-28', 800000, "
                           "150000, TIMESTAMP '2026-03-01 10:30', 'DEMO')"));
        // The one certificate also goes in by column order. Its number and protocol are compared
        // letter by letter in the certificate dialog's test.
        exec(
            QStringLiteral("INSERT INTO tavro_ven.transportadora_cnd VALUES "
                           "(1, 600, 'CND 4F2A.91B0.7C33.1D08', '2026.0311.8842', TIMESTAMP '2027-01-15 00:00')"));
        // The subcontract and card values belong together: the subcontract picture expects the
        // card group to be visible for this carrier.
        transportadora(601, QStringLiteral("placa_veiculo = 'MDE2F47', uf_placa = 'SC', tipo_transportador = 'TAC', "
                                           "subcontratado = 1, tipo_subcontratacao = 'CA', empresa_local_pagar = 1, "
                                           "especie_titulo_pagar = 11, codigo_empenho_pagar = '2102', codigo_banco = 1, "
                                           "numero_cartao = '6036000012345678', tipo_cartao = 1, numero_controle = '000184', "
                                           "status = 'ATIVO', portador_nome = 'JOAO CAMINHONEIRO', portador_cpf = '52998224725', "
                                           "portador_rg = '1234567', operadora_celular = 1, tipo_propriedade = 1"));
        database->Commit();
    }
};

// The shown text of a dialog's control by its name.
QString texto(TForm& f, const char* nome)
{
    // The line edit is tried first, then the label, so one call serves both typed fields and
    // looked-up names. findChild goes down through nested panels, and the name must match the
    // control's object name exactly.
    if (auto* e = f.findChild<QLineEdit*>(QString::fromLatin1(nome)))
        return e->text();
    if (auto* l = f.findChild<QLabel*>(QString::fromLatin1(nome)))
        return l->text();
    // A fatal assertion cannot be used in a function that returns a value. The failure is recorded
    // and an empty text returned, so the caller's comparison goes on and the dialog can still be
    // closed.
    ADD_FAILURE() << "no control " << nome;
    return {};
}

}  // namespace

TEST_F(EntityGalleryTransportadora, TheTransportDocumentTabWithItsSeriesPerCompany)
{
    abre(600);
    ASSERT_TRUE(abreTela([&](Tela& t) {
        // The tab is brought to the front before the picture is taken, otherwise the picture would
        // show the page the screen opened on.
        parte<tavro::ui::TPageControl>(t, "PageControl1")->setCurrentWidget(parte<tavro::ui::TTabSheet>(t, "tsConhecimento"));
        EXPECT_EQ(Acesso<Tela>::Series(t).Query->RecordCount(), 2);
        // An unpainted window has very few colours, so more than 8 shows that the page was really
        // drawn. It does not compare the picture with a stored one.
        EXPECT_GT(colours(shoot(t, QStringLiteral("transportadora"))), 8);
        // Drops what is pending on the carrier's record, so that leaving the screen after the
        // picture has no change to save.
        parte<TQuery>(t, "QryTransportadora")->CancelUpdates();
    }));
}

TEST_F(EntityGalleryTransportadora, TheDriversCiotSubcontractWithItsCard)
{
    abre(601);
    ASSERT_TRUE(abreTela([&](Tela& t) {
        // Two nested page controls have to be set, the outer page and then the page inside it. Qt
        // reports a widget as visible only when its parents are too, so the card check below
        // depends on both.
        parte<tavro::ui::TPageControl>(t, "PageControl1")->setCurrentWidget(parte<tavro::ui::TTabSheet>(t, "tsFreteVenda"));
        parte<tavro::ui::TPageControl>(t, "PageControlFrete")
            ->setCurrentWidget(parte<tavro::ui::TTabSheet>(t, "tsSubcontratacao"));
        EXPECT_TRUE(parte<QGroupBox>(t, "gbCartao")->isVisible());
        EXPECT_GT(colours(shoot(t, QStringLiteral("transportadora_subcontratacao"))), 8);
        parte<TQuery>(t, "QryTransportadora")->CancelUpdates();
    }));
}

TEST_F(EntityGalleryTransportadora, ThePurchaseFreightTabWithItsSplitAndTheSalesFreight)
{
    // The rows go in before what refers to them: the commission kind 1 before the freight
    // calculations 71 and 72, and these before the carrier's update and its freight lists.
    exec(QStringLiteral("INSERT INTO tavro_fin.especie_comissao VALUES (1, 'FRETE DEBITO', 'D', 1)"));
    exec(
        QStringLiteral("INSERT INTO tavro_ven.calculo_frete (id_calculo_frete, descricao, sequencial_especie_comissao) VALUES "
                       "(71, 'POR KM RODADO', 1), (72, 'POR TONELADA', 1)"));
    exec(
        QStringLiteral("INSERT INTO tavro_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao) VALUES "
                       "(81, 'CONHECIMENTO DE FRETE')"));
    exec(
        QStringLiteral("INSERT INTO tavro_mat.natureza_operacao (codigo_natureza_operacao, nome) VALUES "
                       "('1.352', 'FRETE DENTRO DO ESTADO'), ('2.352', 'FRETE FORA DO ESTADO')"));
    // Points carrier 600 at the rows just inserted: calculation 71, entry category 81 and the
    // operation codes '1.352' and '2.352'.
    exec(
        QStringLiteral("UPDATE tavro_ven.transportadora SET id_calculo_frete_compra = 71, gera_ctrc = 1, especie = 'CTRC', "
                       "serie = 'U', sequencial_categoria_entrada = 81, natureza_operacao_de = '1.352', "
                       "natureza_operacao_fe = '2.352' WHERE id_entidade = 600"));
    // One split row per company. The shares add up to 100 in each: 60 and 40 for company 1, 100
    // and 0 for company 2, whose last value is therefore null.
    exec(QStringLiteral(
        "INSERT INTO tavro_ven.rateio_valor_frete_compra VALUES (1, 600, 1, 60, 10, 40, 11), (2, 600, 2, 100, 10, 0, NULL)"));
    exec(QStringLiteral("INSERT INTO tavro_ven.transportadora_frete_venda VALUES (1, 600, 1, 71, 72), (2, 600, 2, 72, NULL)"));
    // SetUp committed before these rows existed, so they need a commit of their own.
    database->Commit();
    abre(600);
    ASSERT_TRUE(abreTela([&](Tela& t) {
        EXPECT_EQ(parte<TQuery>(t, "Q_Rateio_Frete_Compra")->RecordCount(), 2);
        EXPECT_TRUE(parte<tavro::ui::TDBEdit>(t, "DBEdit5")->isEnabled());
        // No tab has been chosen yet, so this picture shows the page on which the screen opens.
        // The sales freight picture further down needs both page controls switched first.
        EXPECT_GT(colours(shoot(t, QStringLiteral("transportadora_frete"))), 8);
        parte<tavro::ui::TPageControl>(t, "PageControl1")->setCurrentWidget(parte<tavro::ui::TTabSheet>(t, "tsFreteVenda"));
        parte<tavro::ui::TPageControl>(t, "PageControlFrete")->setCurrentWidget(parte<tavro::ui::TTabSheet>(t, "tsFrete"));
        EXPECT_EQ(parte<TQuery>(t, "Q_Transportadora_Frete_Venda")->RecordCount(), 2);
        EXPECT_GT(colours(shoot(t, QStringLiteral("transportadora_frete_venda"))), 8);
        parte<TQuery>(t, "QryTransportadora")->CancelUpdates();
    }));
}

TEST_F(EntityGalleryTransportadora, APolicyInTheInsuranceDialog)
{
    abre(600);
    ASSERT_TRUE(abreTela([&](Tela& t) {
        parte<tavro::ui::TPageControl>(t, "PageControl1")->setCurrentWidget(parte<tavro::ui::TTabSheet>(t, "tsConhecimento"));
        // The modify button works on the list's current row, so the policy is located first. If it
        // is missing, the assertion leaves the lambda before a dialog is opened.
        ASSERT_TRUE(Acesso<Tela>::Seguros(t).Query->Locate(QStringLiteral("ID_TRANSPORTADORA_SEGURO"), 1));
        // The handler is set before the click because the dialog runs inside the click: the
        // handler takes the picture and closes the form, and only then does the click return.
        dialogs.expectForm(QStringLiteral("Detalhes Transportadora Seguro"), [this](TForm& f) {
            EXPECT_GT(colours(shoot(f, QStringLiteral("transportadora_seguro"))), 8);
            EXPECT_EQ(captionsTouchingTheirFields(f), "");
            // The cast to a reference throws if another kind of form was opened. Nothing was
            // edited, so leaving brings no question about saving.
            dynamic_cast<TF_DetailGrid5&>(f).B_Sair->click();
        });
        Acesso<Tela>::Seguros(t).Modifica->click();
        parte<TQuery>(t, "QryTransportadora")->CancelUpdates();
    }));
}

TEST_F(EntityGalleryTransportadora, ACompanysSeriesInItsDialog)
{
    abre(600);
    ASSERT_TRUE(abreTela([&](Tela& t) {
        parte<tavro::ui::TPageControl>(t, "PageControl1")->setCurrentWidget(parte<tavro::ui::TTabSheet>(t, "tsConhecimento"));
        ASSERT_TRUE(Acesso<Tela>::Series(t).Query->Locate(QStringLiteral("CODIGO_EMPRESA"), 1));
        dialogs.expectForm(QStringLiteral("Detalhes Configuração por Empresa"), [this](TForm& f) {
            // The series row holds just the company's code; the name on the label is looked up
            // from it. The two series come from the first row inserted in SetUp.
            EXPECT_EQ(texto(f, "lblRazaoSocial"), QStringLiteral("FRIGORIFICO UM"));
            EXPECT_EQ(texto(f, "edtSerie"), QStringLiteral("1"));
            EXPECT_EQ(texto(f, "edtSerieMDFE"), QStringLiteral("1"));
            EXPECT_GT(colours(shoot(f, QStringLiteral("transportadora_serie"))), 8);
            EXPECT_EQ(captionsTouchingTheirFields(f), "");
            dynamic_cast<TF_DetailGrid5&>(f).B_Sair->click();
        });
        Acesso<Tela>::Series(t).Modifica->click();
        parte<TQuery>(t, "QryTransportadora")->CancelUpdates();
    }));
}

TEST_F(EntityGalleryTransportadora, ACertificateInItsDialog)
{
    abre(600);
    ASSERT_TRUE(abreTela([&](Tela& t) {
        parte<tavro::ui::TPageControl>(t, "PageControl1")->setCurrentWidget(parte<tavro::ui::TTabSheet>(t, "tsConhecimento"));
        // With exactly one certificate the current row is the wanted one, so no search is needed
        // before the modify button.
        ASSERT_EQ(Acesso<Tela>::CNDs(t).Query->RecordCount(), 1);
        dialogs.expectForm(QStringLiteral("Certidão de Negatividade de Débitos"), [](TForm& f) {
            EXPECT_EQ(texto(f, "edtNome"), QStringLiteral("CND 4F2A.91B0.7C33.1D08"));
            EXPECT_EQ(texto(f, "edtProtocolo"), QStringLiteral("2026.0311.8842"));
            EXPECT_GT(colours(shoot(f, QStringLiteral("transportadora_cnd"))), 8);
            EXPECT_EQ(captionsTouchingTheirFields(f), "");
            dynamic_cast<TF_DetailGrid5&>(f).B_Sair->click();
        });
        Acesso<Tela>::CNDs(t).Modifica->click();
        parte<TQuery>(t, "QryTransportadora")->CancelUpdates();
    }));
}

// The carrier screen and its dialogs are opened by class: each is registered by its unit.
TEST(RegistroTransportadora, TheScreenAndItsDialogsAreRegistered)
{
    // The lookup is by the class's name as text, so a renamed class or a unit left out of the
    // program fails here, and the message names the class.
    for (const char* c : {"TF_Entidade2_Transportadora", "TF_Entidade2_Transportadora_Serie",
                          "TF_Entidade2_Transportadora_Seguro", "TF_Entidade2_Transportadora_CND"})
        EXPECT_TRUE(tavro::entities::TelaRegistrada(QString::fromLatin1(c))) << c;
}
