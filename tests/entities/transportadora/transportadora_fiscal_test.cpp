// The carrier screen's fiscal and subcontracting settings: the subcontract-type rules by person
// kind as one table, "Subcontratado" off clearing its block, the card group, the bearer copied from
// the person, the PIS/COFINS codes, the transport document switch and the RNTRC, the monitoring fee
// and notice e-mail enabling, and the card edits repeating the local company's lookup.

#include "../partes.h"
#include "transportadora_acesso.h"
#include "transportadora_fixture.h"

#include "platform/db/field.h"
#include "platform/ui/forms.h"

#include <QCheckBox>
#include <QToolButton>

using namespace transptest;
using tavro::ui::Button;
using tavro::ui::TDBEdit;

namespace {

class CarrierSettings : public TransportadoraTest {
protected:
    void SetUp() override
    {
        TransportadoraTest::SetUp();
        // The configured ledger items, companies and species of the two payable titles.
        config(QStringLiteral("cte_codigo_empenho_cf"), QStringLiteral("2101"));
        // Company 2 and species 10 belong to one kind of title, 3 and 11 to the other, so the
        // fields show which set of defaults was taken.
        config(QStringLiteral("cte_empresa_titulo_cf"), 2);
        config(QStringLiteral("cte_especie_titulo_cf"), 10);
        config(QStringLiteral("cte_codigo_empenho_ciot"), QStringLiteral("2102"));
        config(QStringLiteral("cte_empresa_titulo_ciot"), 3);
        config(QStringLiteral("cte_especie_titulo_ciot"), 11);
        // A third kind, "E", neither company nor person, shows that the type rules leave other
        // kinds alone.
        entidade(603, QStringLiteral("E"), QStringLiteral("X1"), QStringLiteral("TRANSPORTES DEL SUR"));
        database->Commit();
    }
};

// Both texts are compared with the dialog's, accents included, and are therefore converted with
// fromUtf8 where they are used.
const char* const kMsgJuridica =
    "Para Transportadora do tipo Juridica só é permitido selecionar o Tipo Subcontratação - Carta Frete.";
const char* const kMsgFisica =
    "Para Transportadora do tipo Fisica só é permitido selecionar os Tipos Subcontratação - Conta Corrente e CIOT Manual.";

}  // namespace

// Runs 30 cases: 20 in which the choice stands, then 5 for a company and 5 for a person under the
// rules. Items 0 to 3 are "Conta Corrente", "Carta Frete", "CIOT Manual" and "CIOT Automático",
// stored as CC, CF, CI and CA.
TEST_F(CarrierSettings, TheSubcontractTypeRulesByPersonKind)
{
    struct Caso {
        int valida;            // CTE_VALIDA_CAD_SUBCONTRATADO
        int entidade;          // 600 "J", 601 "F", 603 other
        int item;              // -1: none chosen
        const char* mensagem;  // nullptr: accepted
        int fica;              // the item after the choice
        const char* empresa;   // EMPRESA_LOCAL_PAGAR after it
        const char* especie;
        const char* empenho;
    };
    std::vector<Caso> casos;
    // Switched off, and a kind without rules: every item stands; the payable title's company and
    // species are still filled for "CF" and "CI", the ledger item only under the rules.
    for (int valida : {0, 1})
        for (int entidade : {600, 601, 603}) {
            // With the switch on, 600 and 601 have rules of their own and are listed further down;
            // 603 stays in this group under both settings.
            if (valida == 1 && entidade != 603)
                continue;
            casos.push_back({valida, entidade, -1, nullptr, -1, "", "", ""});
            casos.push_back({valida, entidade, 0, nullptr, 0, "", "", ""});
            // The company is the configured 2, while the species appears as its code "CF" and not
            // as the configured 10.
            casos.push_back({valida, entidade, 1, nullptr, 1, "2", "CF", ""});
            casos.push_back({valida, entidade, 2, nullptr, 2, "3", "CI", ""});
            casos.push_back({valida, entidade, 3, nullptr, 3, "", "", ""});
        }
    // A company: only "Carta Frete"; everything else goes back to it with its defaults.
    for (int item : {-1, 0, 2, 3})
        casos.push_back({1, 600, item, kMsgJuridica, 1, "2", "CF", "2101"});
    // The one item a company may have: no message, but the same defaults as after a refused
    // choice.
    casos.push_back({1, 600, 1, nullptr, 1, "2", "CF", "2101"});
    // A person: "Conta Corrente" and "CIOT Manual"; everything else goes back to the first.
    for (int item : {-1, 1, 3})
        casos.push_back({1, 601, item, kMsgFisica, 0, "", "", ""});
    casos.push_back({1, 601, 0, nullptr, 0, "", "", ""});
    // Accepted, and unlike the same choice with the switch off it also brings in ledger item 2102.
    casos.push_back({1, 601, 2, nullptr, 2, "3", "CI", "2102"});

    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "switch " << c.valida << " entity " << c.entidade << " item " << c.item);
        config(QStringLiteral("cte_valida_cad_subcontratado"), c.valida);
        // stored with a type the kind may have, so the show is quiet
        transportadora(c.entidade, QStringLiteral("subcontratado = 1, tipo_subcontratacao = '%1'")
                                       .arg(c.entidade == 600 ? QStringLiteral("CF") : QStringLiteral("CC")));
        abre(c.entidade);
        ASSERT_TRUE(abreTela([&](Tela& t) {
            EXPECT_TRUE(parte<tavro::ui::TDBCheckBox>(t, "cbxSubcontratado")->isChecked());
            // An unrelated field is changed first, so the record is already being edited when the
            // type changes.
            define(t, "PLACA_VEICULO", QStringLiteral("ABC1D23"));
            if (c.mensagem)
                dialogs.expect(QString::fromUtf8(c.mensagem), Button::OK);
            // Choosing an item sets off the screen's handler by itself. "None chosen" has no item
            // to select, so the field is emptied and the handler called directly.
            if (c.item >= 0)
                parte<tavro::ui::TDBRadioGroup>(t, "rdgTipoSubcontrato")->SetItemIndex(c.item);
            else {
                define(t, "TIPO_SUBCONTRATACAO", QVariant());
                Acesso<Tela>::rdgTipoSubcontratoClick(t, parte<tavro::ui::TDBRadioGroup>(t, "rdgTipoSubcontrato"));
            }
            // A refused item has already been replaced by now, so the group and the payable fields
            // must agree on the item that stays.
            EXPECT_EQ(parte<tavro::ui::TDBRadioGroup>(t, "rdgTipoSubcontrato")->ItemIndex(), c.fica);
            EXPECT_EQ(campo(t, "EMPRESA_LOCAL_PAGAR"), QString::fromLatin1(c.empresa));
            EXPECT_EQ(campo(t, "CODIGO_ESPECIE"), QString::fromLatin1(c.especie));
            EXPECT_EQ(campo(t, "CODIGO_EMPENHO_PAGAR"), QString::fromLatin1(c.empenho));
            // the card group only for "CIOT Automático"
            EXPECT_EQ(!parte<QGroupBox>(t, "gbCartao")->isHidden(), c.fica == 3);
            // The local company can be typed in for everything but "Conta Corrente", the empty
            // choice included.
            EXPECT_EQ(parte<tavro::ui::TDBEdit>(t, "dbeEmpresaLocalPag")->isReadOnly(), c.fica == 0);
            parte<TQuery>(t, "QryTransportadora")->CancelUpdates();
        }));
        // Several cases use the same entity, so its carrier row is removed before the next one is
        // inserted.
        exec(QStringLiteral("DELETE FROM tavro_ven.relacionamento_entidade; DELETE FROM tavro_ven.transportadora"));
        database->Commit();
    }
}

// The table above stores "CC" for a person, so there a refused item falls back to item 0. Here
// "CI" is stored, and the refused item 1 must fall back to item 2.
TEST_F(CarrierSettings, APersonWhoseStoredTypeIsManualCiotGoesBackToIt)
{
    config(QStringLiteral("cte_valida_cad_subcontratado"), 1);
    transportadora(601, QStringLiteral("subcontratado = 1, tipo_subcontratacao = 'CI'"));
    abre(601);
    ASSERT_TRUE(abreTela([&](Tela& t) {
        EXPECT_EQ(parte<tavro::ui::TDBRadioGroup>(t, "rdgTipoSubcontrato")->ItemIndex(), 2);
        dialogs.expect(QString::fromUtf8(kMsgFisica), Button::OK);
        parte<tavro::ui::TDBRadioGroup>(t, "rdgTipoSubcontrato")->SetItemIndex(1);
        EXPECT_EQ(parte<tavro::ui::TDBRadioGroup>(t, "rdgTipoSubcontrato")->ItemIndex(), 2);
        EXPECT_EQ(campo(t, "TIPO_SUBCONTRATACAO"), QStringLiteral("CI"));
        parte<TQuery>(t, "QryTransportadora")->CancelUpdates();
    }));
}

TEST_F(CarrierSettings, TheDefaultsFillOnlyEmptyFields)
{
    config(QStringLiteral("cte_valida_cad_subcontratado"), 1);
    // The stored company 1 and ledger item 2102 differ from the configured 2 and 2101, so an
    // overwrite would show.
    transportadora(600, QStringLiteral("subcontratado = 1, tipo_subcontratacao = 'CF', empresa_local_pagar = 1, "
                                       "codigo_empenho_pagar = '2102'"));
    abre(600);
    ASSERT_TRUE(abreTela([&](Tela& t) {
        define(t, "PLACA_VEICULO", QStringLiteral("ABC1D23"));
        parte<tavro::ui::TDBRadioGroup>(t, "rdgTipoSubcontrato")->SetItemIndex(1);
        EXPECT_EQ(campo(t, "EMPRESA_LOCAL_PAGAR"), QStringLiteral("1"));
        EXPECT_EQ(campo(t, "CODIGO_EMPENHO_PAGAR"), QStringLiteral("2102"));
        // The species was stored empty and is expected to stay empty, although
        // cte_especie_titulo_cf is 10. The test's name is therefore no promise that each empty
        // field gets its default.
        EXPECT_EQ(campo(t, "CODIGO_ESPECIE"), QString());
        parte<TQuery>(t, "QryTransportadora")->CancelUpdates();
    }));
}

TEST_F(CarrierSettings, SwitchingOnACompanyStartsWithCartaFreteAPersonWithContaCorrente)
{
    config(QStringLiteral("cte_valida_cad_subcontratado"), 1);
    database->Commit();
    for (const auto& [id, tipo] : {std::pair{600, "CF"}, std::pair{601, "CC"}}) {
        SCOPED_TRACE(id);
        transportadora(id);
        abre(id);
        ASSERT_TRUE(abreTela([&](Tela& t) {
            // The row is made without subcontract settings, so the type group starts disabled and
            // the click below must enable it.
            EXPECT_FALSE(parte<tavro::ui::TDBRadioGroup>(t, "rdgTipoSubcontrato")->isEnabled());
            define(t, "PLACA_VEICULO", QStringLiteral("ABC1D23"));
            // No dialog is announced: switching on picks a type that the kind may have, so the
            // rules have nothing to refuse.
            parte<tavro::ui::TDBCheckBox>(t, "cbxSubcontratado")->click();
            EXPECT_TRUE(parte<tavro::ui::TDBRadioGroup>(t, "rdgTipoSubcontrato")->isEnabled());
            EXPECT_EQ(campo(t, "TIPO_SUBCONTRATACAO"), QString::fromLatin1(tipo));
            parte<TQuery>(t, "QryTransportadora")->CancelUpdates();
        }));
    }
}

TEST_F(CarrierSettings, SubcontractedOffClearsTheWholeBlockStatusIncluded)
{
    // Fills the same 16 columns that the final query reads. A column left out here would pass the
    // test even if the screen did not clear it.
    transportadora(601,
                   QStringLiteral("subcontratado = 1, tipo_subcontratacao = 'CA', empresa_local_pagar = 2, "
                                  "especie_titulo_pagar = 10, codigo_empenho_pagar = '2101', codigo_banco = 1, "
                                  "numero_cartao = '4111', numero_controle = '77', status = 'ATIVO', "
                                  "portador_cpf = '1', portador_rg = '2', portador_nome = 'X', tipo_cartao = 1, "
                                  "operadora_celular = 1, tipo_propriedade = 1, portador_data_nascimento = DATE '1980-01-01', "
                                  "reside_desde = DATE '2000-01-01'"));
    abre(601);
    ASSERT_TRUE(abreTela([&](Tela& t) {
        EXPECT_FALSE(parte<QGroupBox>(t, "gbCartao")->isHidden());
        EXPECT_EQ(campo(t, "CODIGO_ESPECIE"), QStringLiteral("CF"));
        define(t, "PLACA_VEICULO", QStringLiteral("ABC1D23"));
        parte<tavro::ui::TDBCheckBox>(t, "cbxSubcontratado")->click();
        EXPECT_FALSE(parte<tavro::ui::TDBRadioGroup>(t, "rdgTipoSubcontrato")->isEnabled());
        EXPECT_TRUE(parte<QGroupBox>(t, "gbCartao")->isHidden());
        // Saved for real, since the outcome is checked in the table and not on the screen.
        t.B_Grava->click();
    }));
    // concat_ws leaves NULLs out, so "0/" means that the flag is 0 and no column kept a value. A
    // leftover bank code of 1, for example, would give "0/1".
    EXPECT_EQ(
        committed(
            QStringLiteral(
                "SELECT subcontratado || '/' || concat_ws(',', tipo_subcontratacao, empresa_local_pagar, especie_titulo_pagar, "
                "codigo_empenho_pagar, codigo_banco, numero_cartao, numero_controle, status, portador_cpf, portador_rg, "
                "portador_nome, tipo_cartao, operadora_celular, tipo_propriedade, portador_data_nascimento, reside_desde) "
                "FROM tavro_ven.transportadora WHERE id_entidade = 601"))
            .toString(),
        QStringLiteral("0/"));
}

TEST_F(CarrierSettings, TheBearerOfAPersonIsThePersonACompanyTypesIt)
{
    for (int id : {601, 600}) {
        SCOPED_TRACE(id);
        transportadora(id, QStringLiteral("subcontratado = 1, tipo_subcontratacao = 'CA'"));
        abre(id);
        ASSERT_TRUE(abreTela([&](Tela& t) {
            define(t, "PLACA_VEICULO", QStringLiteral("ABC1D23"));
            // The bearer tab is brought to the front before the fields are read, since the copy is
            // expected once it is showing.
            parte<tavro::ui::TPageControl>(t, "PageControl2")->setCurrentWidget(parte<tavro::ui::TTabSheet>(t, "tsPortador"));
            const bool pessoa = id == 601;
            EXPECT_EQ(campo(t, "PORTADOR_CPF"), pessoa ? QStringLiteral("52998224725") : QString());
            EXPECT_EQ(campo(t, "PORTADOR_RG"), pessoa ? QStringLiteral("1234567") : QString());
            EXPECT_EQ(campo(t, "PORTADOR_NOME"), pessoa ? QStringLiteral("JOAO CAMINHONEIRO") : QString());
            // What comes from the person cannot be typed over; for a company these edits start
            // empty and stay open for typing.
            EXPECT_EQ(parte<tavro::ui::TDBEdit>(t, "EDTPortador_CPF")->isEnabled(), !pessoa);
            EXPECT_EQ(parte<tavro::ui::TDBEdit>(t, "EDTPortador_Nome")->isEnabled(), !pessoa);
            parte<TQuery>(t, "QryTransportadora")->CancelUpdates();
        }));
    }
}

TEST_F(CarrierSettings, ThePisCofinsCodeMustBeAnExitCode)
{
    struct Caso {
        const char* codigo;
        const char* mensagem;
        const char* fica;
        const char* descricao;
    };
    // Four outcomes: an exit code is kept and described; a registered code of another kind and an
    // unregistered one are emptied, each with its own message; an empty field passes without a
    // message.
    const Caso casos[] = {
        {"01", nullptr, "01", "OPERACAO TRIBUTAVEL"},
        {"50", "ATENÇÃO: Situação Tributária inválida! Selecione uma Situação Tributária de Saída!", "", ""},
        {"99", "ATENÇÃO: Situação Tributária não cadastrada!", "", ""},
        {"", nullptr, "", ""},
    };
    // One row serves all the cases, because each round cancels its changes instead of saving them.
    transportadora(600, QStringLiteral("gerar_conhecimento_transporte = 1, serie_transporte = '1'"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        abre(600);
        ASSERT_TRUE(abreTela([&](Tela& t) {
            EXPECT_FALSE(parte<tavro::ui::TDBEdit>(t, "edtSituacaoTributariaPisCofins")->isReadOnly());
            define(t, "SITUACAO_TRIBUTARIA_PIS_COFINS", QString::fromLatin1(c.codigo));
            if (c.mensagem)
                dialogs.expect(QString::fromUtf8(c.mensagem), Button::OK);
            // The check belongs to leaving the edit, so its exit handler is called directly
            // instead of moving the focus.
            parte<tavro::ui::TDBEdit>(t, "edtSituacaoTributariaPisCofins")
                ->OnExit(parte<tavro::ui::TDBEdit>(t, "edtSituacaoTributariaPisCofins"));
            EXPECT_EQ(campo(t, "SITUACAO_TRIBUTARIA_PIS_COFINS"), QString::fromLatin1(c.fica));
            EXPECT_EQ(campo(t, "DESC_SITUACAO_PIS_COFIS"), QString::fromLatin1(c.descricao));
            parte<TQuery>(t, "QryTransportadora")->CancelUpdates();
        }));
    }
}

TEST_F(CarrierSettings, TheDocumentSwitchOffKeepsTheRntrcWhileTheManifestIsOn)
{
    // Clearing the RNTRC depends on mdfe_gerar: with 1 the number outlives the document switch,
    // with 0 it is emptied along with the rest.
    for (int mdfe : {1, 0}) {
        SCOPED_TRACE(mdfe);
        transportadora(600,
                       QStringLiteral("gerar_conhecimento_transporte = 1, serie_transporte = '1', "
                                      "situacao_tributaria_pis_cofins = '01', aliquota_pis = 1.65, rntrc = '12345678', "
                                      "utiliza_serie_tran_fora_estado = 1, serie_transporte_fora_estado = '2', mdfe_gerar = %1")
                           .arg(mdfe));
        abre(600);
        ASSERT_TRUE(abreTela([&](Tela& t) {
            EXPECT_TRUE(parte<QCheckBox>(t, "chkGerarConhecimentoTransporte")->isChecked());
            EXPECT_FALSE(parte<tavro::ui::TDBEdit>(t, "edtSerieForaEstado")->isReadOnly());
            // No field is changed beforehand here: the switch itself must put the record into
            // editing, as the next check shows.
            parte<QCheckBox>(t, "chkGerarConhecimentoTransporte")->click();
            EXPECT_TRUE(t.EmEdicao());
            EXPECT_FALSE(parte<QCheckBox>(t, "ckbUtilizaSerieForaDoEstado")->isEnabled());
            EXPECT_FALSE(parte<QCheckBox>(t, "ckbUtilizaSerieForaDoEstado")->isChecked());
            for (const char* c :
                 {"SERIE_TRANSPORTE", "SITUACAO_TRIBUTARIA_PIS_COFINS", "ALIQUOTA_PIS", "SERIE_TRANSPORTE_FORA_ESTADO"})
                EXPECT_EQ(campo(t, c), QString()) << c;
            EXPECT_EQ(campo(t, "GERAR_CONHECIMENTO_TRANSPORTE"), QStringLiteral("0"));
            EXPECT_EQ(campo(t, "RNTRC"), mdfe ? QStringLiteral("12345678") : QString());
            // on again: the rates start at zero
            parte<QCheckBox>(t, "chkGerarConhecimentoTransporte")->click();
            // The earlier PIS rate of 1.65 does not come back; both rates are set to 0 rather than
            // left empty.
            EXPECT_EQ(campo(t, "ALIQUOTA_PIS"), QStringLiteral("0"));
            EXPECT_EQ(campo(t, "ALIQUOTA_COFINS"), QStringLiteral("0"));
            parte<TQuery>(t, "QryTransportadora")->CancelUpdates();
        }));
        exec(QStringLiteral("DELETE FROM tavro_ven.relacionamento_entidade; DELETE FROM tavro_ven.transportadora"));
        database->Commit();
    }
}

TEST_F(CarrierSettings, TheMonitoringFeeAndTheNoticeEmailEnableTheirFields)
{
    transportadora(600, QStringLiteral("descontar_taxa_monitoramento = 1, taxa_monitoramento = 5, tipo_comestivel = 1"));
    abre(600);
    ASSERT_TRUE(abreTela([&](Tela& t) {
        EXPECT_TRUE(parte<tavro::ui::TDBNumEdit>(t, "EdTaxaMonitoramento")->isEnabled());
        EXPECT_TRUE(parte<tavro::ui::TDBCheckBox>(t, "cbComestivel")->isChecked());
        define(t, "PLACA_VEICULO", QStringLiteral("ABC1D23"));
        // Taking the deduction off empties the fee, disables RgFormaDesconto, and both disables
        // and unticks cbComestivel.
        parte<tavro::ui::TDBCheckBox>(t, "CbDescontarTaxaMonitoramento")->click();
        EXPECT_FALSE(parte<tavro::ui::TDBNumEdit>(t, "EdTaxaMonitoramento")->isEnabled());
        EXPECT_FALSE(parte<tavro::ui::TDBRadioGroup>(t, "RgFormaDesconto")->isEnabled());
        EXPECT_FALSE(parte<tavro::ui::TDBCheckBox>(t, "cbComestivel")->isEnabled());
        EXPECT_FALSE(parte<tavro::ui::TDBCheckBox>(t, "cbComestivel")->isChecked());
        EXPECT_EQ(campo(t, "TAXA_MONITORAMENTO"), QString());

        EXPECT_TRUE(parte<tavro::ui::TDBEdit>(t, "edtAutoTextoTransp")->isReadOnly());
        EXPECT_FALSE(parte<QToolButton>(t, "btnAutoTextoTransp")->isEnabled());
        // Ticked here and unticked below, so both directions are covered; after the second click
        // the edit must be read-only again and without text.
        parte<tavro::ui::TDBCheckBox>(t, "ckbEnviarEmailTransp")->click();
        EXPECT_FALSE(parte<tavro::ui::TDBEdit>(t, "edtAutoTextoTransp")->isReadOnly());
        EXPECT_TRUE(parte<QToolButton>(t, "btnAutoTextoTransp")->isEnabled());
        parte<tavro::ui::TDBCheckBox>(t, "ckbEnviarEmailTransp")->click();
        EXPECT_TRUE(parte<tavro::ui::TDBEdit>(t, "edtAutoTextoTransp")->isReadOnly());
        EXPECT_EQ(parte<tavro::ui::TDBEdit>(t, "edtAutoTextoTransp")->text(), QString());
        t.B_Grava->click();
    }));
    // Without coalesce a NULL fee would turn the whole joined text into NULL. "0/vazio/0" says
    // that the fee was stored as NULL, and the two flags as 0 rather than NULL.
    EXPECT_EQ(
        committed(QStringLiteral("SELECT descontar_taxa_monitoramento || '/' || coalesce(taxa_monitoramento::text, 'vazio') "
                                 "|| '/' || tipo_comestivel FROM tavro_ven.transportadora WHERE id_entidade = 600"))
            .toString(),
        QStringLiteral("0/vazio/0"));
}

TEST_F(CarrierSettings, TheCardEditsRepeatTheLocalCompanysLookup)
{
    transportadora(600, QStringLiteral("subcontratado = 1, tipo_subcontratacao = 'CA'"));
    abre(600);
    ASSERT_TRUE(abreTela([&](Tela& t) {
        // Leaving any of these five edits must look up the local company again, so the same two
        // checks run for each.
        for (TDBEdit* e : {parte<tavro::ui::TDBEdit>(t, "DBEdit10"), parte<tavro::ui::TDBEdit>(t, "DBEdit12"),
                           parte<tavro::ui::TDBEdit>(t, "EDTPortador_CPF"), parte<tavro::ui::TDBEdit>(t, "EDTPortador_RG"),
                           parte<tavro::ui::TDBEdit>(t, "EDTPortador_Nome")}) {
            SCOPED_TRACE(e->objectName().toStdString());
            // Set back to 2 in each round, so the description has to be found again after the
            // round before emptied it.
            define(t, "EMPRESA_LOCAL_PAGAR", 2);
            e->OnExit(e);
            EXPECT_EQ(campo(t, "DESCRICAO_LOCAL_PAGAR"), QStringLiteral("FRIGORIFICO DOIS"));
            // No company is found for 77: the message comes up and the description is emptied, so
            // the name of company 2 does not stay beside the new code.
            define(t, "EMPRESA_LOCAL_PAGAR", 77);
            dialogs.expect(QStringLiteral("ATENÇÃO! Empresa Local não localizada, por favor verifique!"), Button::OK);
            e->OnExit(e);
            EXPECT_EQ(campo(t, "DESCRICAO_LOCAL_PAGAR"), QString());
        }
        parte<TQuery>(t, "QryTransportadora")->CancelUpdates();
    }));
}
