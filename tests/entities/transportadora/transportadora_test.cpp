// The carrier screen opened from the role panel: the new row made by the first edit with the
// entity's copy and its defaults, the copy kept by later saves, "&Grava" following the row and the
// tab visits, the inactive entity, the refusal without the session company's row, the plate mask
// by country, and the seven groups of checks before a post as one table.

#include "../partes.h"
#include "transportadora_acesso.h"
#include "transportadora_fixture.h"
#include "../papeis/gravacao_perda.h"
#include "../papeis/linha_retida.h"

#include "platform/db/field.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/forms.h"

#include <QApplication>
#include <QCheckBox>
#include <QTest>
#include <QToolButton>

using namespace transptest;
using tavro::entities::Papel;
using tavro::ui::Button;
using tavro::ui::MsgKind;
using tavro::ui::TForm;

namespace {

// Adds nothing to TransportadoraTest; it only gives the tests below a suite name of their own,
// apart from the suites at the end that reuse the same fixture through templates.
class CarrierScreen : public TransportadoraTest {};

}  // namespace

// Entity 600 has no carrier row yet, so the screen opens on an empty query. The first value
// written through define() starts the insert, which fills the other columns, and one click on the
// save button stores the carrier together with its role link.
TEST_F(CarrierScreen, TheFirstEditMakesTheRowFromTheEntityWithItsDefaults)
{
    abre(600);
    ASSERT_TRUE(abreTela([&](Tela& t) {
        EXPECT_EQ(F_Entidade2_Transportadora, &t);
        EXPECT_TRUE(parte<TQuery>(t, "QryTransportadora")->IsEmpty());
        // Opening alone changes nothing, so there is nothing to save until the edit below.
        EXPECT_FALSE(t.B_Grava->isEnabled());
        EXPECT_FALSE(t.B_Novo->isVisible());
        EXPECT_EQ(parte<tavro::ui::TDBText>(t, "DBTextNome")->text(), QStringLiteral("RODOVIARIO SUL LTDA"));
        EXPECT_EQ(Acesso<Tela>::CNPJ_Empresa(t), QStringLiteral("11.222.333/0001-81"));
        EXPECT_EQ(parte<tavro::ui::TPageControl>(t, "PageControl1")->ActivePage(),
                  parte<tavro::ui::TTabSheet>(t, "tsFreteCompra"));
        // This single assignment is the trigger: the query goes from empty to dsInsert and the
        // save button comes on. The table of expected values must be read after it, since before
        // it no row exists.
        define(t, "PLACA_VEICULO", QStringLiteral("ABC1D23"));
        EXPECT_EQ(parte<TQuery>(t, "QryTransportadora")->State(), dsInsert);
        EXPECT_TRUE(t.B_Grava->isEnabled());
        struct Caso {
            const char* coluna;
            const char* esperado;
        };
        // The first rows repeat the entity, with CGC as bare digits while CNPJ_Empresa above shows
        // the same number punctuated. The later ones are defaults. UF_PLACA stays empty although
        // UF is SC, so the plate's state is not taken from the address.
        const Caso casos[] = {
            {"SEQUENCIAL_TRANSPORTADORA", "600"},
            {"ID_ENTIDADE", "600"},
            {"RAZAO_SOCIAL", "RODOVIARIO SUL LTDA"},
            {"ENDERECO", "RUA XV DE NOVEMBRO"},
            {"NUMERO", "100"},
            {"BAIRRO", "CENTRO"},
            {"CIDADE", "BLUMENAU"},
            {"CEP", "89010-025"},
            {"UF", "SC"},
            {"CGC", "11222333000181"},
            {"INSCRICAO_ESTADUAL", "ISENTO"},
            {"TIPO_TRANSPORTADOR", "NS"},
            {"FORMA_DESCONTO", "R"},
            {"ACEITA_OBS_SUBCONTRATO", "1"},
            {"CAPACIDADE_CARGA", "0"},
            {"CAPACIDADE_M3", "0"},
            {"GERA_CTRC", "0"},
            {"TAXA_MONITORAMENTO", "0"},
            {"DESCONTAR_TAXA_MONITORAMENTO", "0"},
            {"TIPO_COMESTIVEL", "0"},
            {"TIPO_NAO_COMESTIVEL", "0"},
            {"ENVIAR_EMAIL_TRANSPORTADORA", "0"},
            {"GERAR_CONHECIMENTO_TRANSPORTE", "0"},
            {"UTILIZA_SERIE_TRAN_FORA_ESTADO", "0"},
            {"SUBCONTRATADO", "0"},
            {"MDFE_GERAR", "0"},
            {"GERA_MDFE_AUTOMATICO", "0"},
            {"UTILIZA_SISTEMA_MONITORAMENTO", "0"},
            {"UF_PLACA", ""},
        };
        // The column name is streamed into the failure text, since otherwise a wrong "0" could not
        // be told from its many neighbours.
        for (const Caso& c : casos)
            EXPECT_EQ(campo(t, c.coluna), QString::fromUtf8(c.esperado)) << c.coluna;
        t.B_Grava->click();
        EXPECT_EQ(t.ModalResult(), tavro::ui::mrOk);
    }));
    // Joining with || gives NULL as soon as one operand is NULL, so tipo_emitente goes through
    // coalesce. The "vazio" at the end of the expected text therefore shows that the emitter type
    // of a new row is stored as NULL, not 0.
    EXPECT_EQ(
        committed(QStringLiteral("SELECT codigo_transportadora || '/' || sequencial_transportadora || '/' || razao_social || '/' "
                                 "|| tipo_transportador || '/' || coalesce(tipo_emitente::text, 'vazio') "
                                 "FROM tavro_ven.transportadora WHERE id_entidade = 600"))
            .toString(),
        QStringLiteral("600/600/RODOVIARIO SUL LTDA/NS/vazio"));
    // Saving also links the entity to the carrier role. The count must be exactly 1, which catches
    // both a missing link and a doubled one.
    EXPECT_EQ(committed(QStringLiteral("SELECT count(*) FROM tavro_ven.relacionamento_entidade WHERE id_entidade = 600 "
                                       "AND id_tipo_entidade = %1")
                            .arg(chave(Papel::Transportadora)))
                  .toInt(),
              1);
}

TEST_F(CarrierScreen, ASaveKeepsTheCopyTakenWhenTheRowStarted)
{
    // The stored name and cgc differ on purpose from the entity's RODOVIARIO SUL LTDA and
    // 11222333000181. If a later save copied the entity again, the old values would be gone.
    transportadora(600, QStringLiteral("razao_social = 'NOME ANTIGO', cgc = '1'"));
    abre(600);
    ASSERT_TRUE(abreTela([&](Tela& t) {
        EXPECT_FALSE(t.B_Grava->isEnabled());
        define(t, "PLACA_VEICULO", QStringLiteral("XYZ9A99"));
        EXPECT_TRUE(t.B_Grava->isEnabled());
        t.B_Grava->click();
    }));
    // The three columns are read as one string: "NOME ANTIGO" + "1" + "XYZ9A99". Only the plate
    // comes from this save; the first two parts must be those stored beforehand.
    EXPECT_EQ(committed(QStringLiteral("SELECT razao_social || cgc || placa_veiculo FROM tavro_ven.transportadora "
                                       "WHERE id_entidade = 600"))
                  .toString(),
              QStringLiteral("NOME ANTIGO1XYZ9A99"));
}

// Each turn stores a carrier, opens it and visits one tab. The document and manifest tabs must put
// the row into edit just by being shown, while the sale freight tab must leave it alone and serves
// as the counter-case.
TEST_F(CarrierScreen, VisitingTheDocumentOrManifestTabPutsTheRowIntoEdit)
{
    for (const char* aba : {"tsConhecimento", "tsManifesto", "tsFreteVenda"}) {
        SCOPED_TRACE(aba);
        transportadora(600);
        abre(600);
        ASSERT_TRUE(abreTela([&](Tela& t) {
            EXPECT_FALSE(t.B_Grava->isEnabled());
            // as the user turns it
            parte<tavro::ui::TPageControl>(t, "PageControl1")
                ->setCurrentWidget(t.findChild<tavro::ui::TTabSheet*>(QString::fromLatin1(aba)));
            // True for tsConhecimento and tsManifesto, false for tsFreteVenda. The save button and
            // EmEdicao() are both compared with it, so they have to agree.
            const bool marca = QLatin1String(aba) != QLatin1String("tsFreteVenda");
            EXPECT_EQ(t.B_Grava->isEnabled(), marca);
            EXPECT_EQ(t.EmEdicao(), marca);
            // Turning to the sale freight tab has another effect instead: its inner page control
            // stands on tsFrete.
            if (!marca) {
                EXPECT_EQ(parte<tavro::ui::TPageControl>(t, "PageControlFrete")->ActivePage(),
                          parte<tavro::ui::TTabSheet>(t, "tsFrete"));
            }
            // A row left in edit makes the screen ask about saving when it closes, so the answer
            // is registered before the lambda ends. No drops the change. For tsFreteVenda nothing
            // is registered, because no question is due.
            if (marca)
                dialogs.expect(QStringLiteral("Deseja gravar os dados?"), Button::No);
        }));
        // The next turn stores carrier 600 again, so both the link and the carrier row have to be
        // gone by then.
        exec(QStringLiteral("DELETE FROM tavro_ven.relacionamento_entidade; DELETE FROM tavro_ven.transportadora"));
        database->Commit();
    }
}

// The carrier row is stored before opening, so the disabled controls come from the inactive entity
// and not from an empty query. One control of each kind is sampled: a data edit, a data check box,
// a plain check box and the add button of the insurance part.
TEST_F(CarrierScreen, AnInactiveEntityOpensReadOnly)
{
    exec(QStringLiteral("UPDATE tavro_ven.entidade SET ativa = 0 WHERE id_entidade = 600"));
    transportadora(600);
    abre(600);
    ASSERT_TRUE(abreTela([&](Tela& t) {
        EXPECT_TRUE(parte<tavro::ui::TDBEdit>(t, "dbePlaca")->isReadOnly());
        EXPECT_FALSE(parte<tavro::ui::TDBCheckBox>(t, "cbxSubcontratado")->isEnabled());
        EXPECT_FALSE(parte<QCheckBox>(t, "chkGerarConhecimentoTransporte")->isEnabled());
        EXPECT_FALSE(Acesso<Tela>::Seguros(t).Adiciona->isEnabled());
        EXPECT_FALSE(t.B_Grava->isEnabled());
        // The exit button has to stay usable, as it is the way out of a read-only screen.
        EXPECT_TRUE(t.B_Sair->isEnabled());
        t.B_Sair->click();
    }));
}

// The session is moved to company 9, which has no row of its own. The refusal must come before the
// screen is shown, leave the global pointer null and write nothing.
TEST_F(CarrierScreen, WithoutTheSessionCompanysRowTheScreenIsRefusedWithTheReason)
{
    exec(QStringLiteral("SELECT pkg_tavro.set_empresa(9)"));
    abre(600);
    // rbTipos is indexed by the numeric value of Papel, so the radio buttons must keep the order
    // of that enumeration.
    detalhe->rbTipos[int(Papel::Transportadora)]->setChecked(true);
    // The answer has to be registered before the click, because the message is shown while the
    // handler is still running.
    dialogs.expect(QStringLiteral("A empresa atual não está cadastrada; a transportadora não pode ser editada."), Button::OK);
    // This goes through the panel's own handler instead of abreTela, since no screen is going to
    // open for a lambda to work on. The false result means that the action was refused.
    EXPECT_FALSE(roda([&] { detalhe->bbEditTipoEntidadeClick(nullptr); }));
    EXPECT_EQ(dialogs.last().kind, MsgKind::Error);
    // An entry named "form" would mean that the screen was shown, even briefly, before the
    // refusal.
    for (const auto& s : dialogs.seen())
        EXPECT_NE(s.what, QStringLiteral("form"));
    EXPECT_EQ(F_Entidade2_Transportadora, nullptr);
    EXPECT_EQ(committed(QStringLiteral("SELECT count(*) FROM tavro_ven.transportadora")).toInt(), 0);
}

// Country 1 gives "LLL 0A00" and country 2 "LLL 000". In these masks L takes a letter, 0 a digit
// and A either one, so ABC 1D23 and XYZ 1234 both fit the first, while the second ends after three
// digits.
TEST_F(CarrierScreen, ThePlateMaskFollowsTheEntitysCountry)
{
    struct Caso {
        int pais;
        const char* mascara;
    };
    const Caso casos[] = {{1, "LLL 0A00"}, {2, "LLL 000"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pais);
        exec(QStringLiteral("UPDATE tavro_ven.entidade SET id_pais = %1 WHERE id_entidade = 600").arg(c.pais));
        // The country is changed before the panel and screen are opened, since the mask is read
        // from the field as the screen has set it up.
        database->Commit();
        abre(600);
        ASSERT_TRUE(abreTela([&](Tela& t) { EXPECT_EQ(t.Campo("PLACA_VEICULO")->EditMask(), QString::fromLatin1(c.mascara)); }));
    }
}

// The clerk's keys in the plate edit: on a carrier not yet stored the first key makes the row and
// every key is kept; on a stored carrier the mask set at show refuses a digit in a letter's place
// and an incomplete plate is refused on leaving the edit and on the save.
TEST_F(CarrierScreen, ThePlateIsTypedUnderItsMask)
{
    abre(600);
    ASSERT_TRUE(abreTela([&](Tela& t) {
        // Inside the lambda a failed ASSERT leaves only the lambda, not the test, so the checks
        // after abreTela still run.
        ASSERT_TRUE(parte<TQuery>(t, "QryTransportadora")->IsEmpty());
        parte<tavro::ui::TDBEdit>(t, "dbePlaca")->setFocus(Qt::TabFocusReason);
        // Seven lower-case keys become eight characters: the mask raises the letters and puts in
        // the space, giving "ABC 1D23". The first key also starts the insert, and the keys after
        // it must not be lost when the row appears.
        QTest::keyClicks(parte<tavro::ui::TDBEdit>(t, "dbePlaca"), QStringLiteral("abc1d23"));
        EXPECT_EQ(parte<TQuery>(t, "QryTransportadora")->State(), dsInsert);
        EXPECT_EQ(parte<tavro::ui::TDBEdit>(t, "dbePlaca")->text(), QStringLiteral("ABC 1D23"));
        t.B_Grava->click();
        EXPECT_EQ(t.ModalResult(), tavro::ui::mrOk);
    }));
    // The space of the mask is stored with the plate when it is typed.
    EXPECT_EQ(committed(QStringLiteral("SELECT placa_veiculo FROM tavro_ven.transportadora WHERE id_entidade = 600")).toString(),
              QStringLiteral("ABC 1D23"));

    abre(600);
    ASSERT_TRUE(abreTela([&](Tela& t) {
        EXPECT_EQ(parte<tavro::ui::TDBEdit>(t, "dbePlaca")->text(), QStringLiteral("ABC 1D23"));
        parte<tavro::ui::TDBEdit>(t, "dbePlaca")->setFocus(Qt::TabFocusReason);
        // Focus by Tab selects the whole plate, so the next key would replace all of it. That
        // makes the refused digit below a strict check: the old text has to survive although it
        // was selected.
        ASSERT_EQ(parte<tavro::ui::TDBEdit>(t, "dbePlaca")->selectedText(), QStringLiteral("ABC 1D23"));
        QTest::keyClicks(parte<tavro::ui::TDBEdit>(t, "dbePlaca"), QStringLiteral("1"));
        EXPECT_EQ(parte<tavro::ui::TDBEdit>(t, "dbePlaca")->text(), QStringLiteral("ABC 1D23"))
            << "a digit in a letter's place is refused";
        // 8 is the end of the eight-character text. The refused key must not have moved the
        // editing point or cleared the selection, since the keys that follow have to start the
        // plate again from its first position.
        EXPECT_EQ(parte<tavro::ui::TDBEdit>(t, "dbePlaca")->cursorPosition(), 8);
        // Five keys fill "XYZ 12" and leave two open positions, shown as "__". The digits are
        // accepted here because they now fall on the 0 and A positions of the mask.
        QTest::keyClicks(parte<tavro::ui::TDBEdit>(t, "dbePlaca"), QStringLiteral("xyz12"));
        EXPECT_EQ(parte<tavro::ui::TDBEdit>(t, "dbePlaca")->text(), QStringLiteral("XYZ 12__"));
        const QString incompleta = QStringLiteral("O campo \"Placa\" está incompleto: preencha todas as posições.");
        dialogs.expect(incompleta, Button::OK);
        t.B_Grava->click();
        // Checked at once, so that the message is known to belong to this click and not to the
        // later, successful one.
        EXPECT_TRUE(dialogs.verify());
        EXPECT_NE(t.ModalResult(), tavro::ui::mrOk);
        // The two keys land in the open positions and complete "XYZ 1234", so after the refusal
        // the edit must still hold the partial text and the place where typing stopped.
        QTest::keyClicks(parte<tavro::ui::TDBEdit>(t, "dbePlaca"), QStringLiteral("34"));
        t.B_Grava->click();
        EXPECT_EQ(t.ModalResult(), tavro::ui::mrOk);
    }));
    EXPECT_EQ(committed(QStringLiteral("SELECT placa_veiculo FROM tavro_ven.transportadora WHERE id_entidade = 600")).toString(),
              QStringLiteral("XYZ 1234"));
}

// ---------------------------------------------------------------- the checks before a post

namespace {

// A row that passes every check: transport document with series and an exit situation, a
// "Carta Frete" subcontract with its payable title, a manager, the manifest with a series.
void Valida(Tela& t)
{
    // The query may be back in browse when a value is to be set, and a field can only be written
    // in edit or insert. Edit() is therefore called only from dsBrowse, leaving a running edit or
    // insert as it is.
    auto d = [&t](const char* c, const QVariant& v) {
        if (parte<TQuery>(t, "QryTransportadora")->State() == dsBrowse)
            parte<TQuery>(t, "QryTransportadora")->Edit();
        t.Campo(c)->SetValue(v);
    };
    // The two check boxes are clicked as the user would, not set through their fields, so that
    // whatever the screen attaches to the click takes place as well.
    parte<QCheckBox>(t, "chkGerarConhecimentoTransporte")->click();
    d("SERIE_TRANSPORTE", QStringLiteral("1"));
    d("SITUACAO_TRIBUTARIA_PIS_COFINS", QStringLiteral("01"));
    d("SUBCONTRATADO", 1);
    d("TIPO_SUBCONTRATACAO", QStringLiteral("CF"));
    d("EMPRESA_LOCAL_PAGAR", 2);
    d("CODIGO_ESPECIE", QStringLiteral("CF"));
    // 2101 is a last-level account. The table below uses its parent-like code 21 as the one that
    // must be refused.
    d("CODIGO_EMPENHO_PAGAR", QStringLiteral("2101"));
    d("CODIGO_GERENTE", 602);
    parte<QCheckBox>(t, "cbxGerarManifesto")->click();
    d("RNTRC", QStringLiteral("12345678"));
    d("TIPO_EMITENTE", 1);
    d("SEQUENCIAL_CATEGORIA_PEDIDO", 31);
}

}  // namespace

// Every case starts from the row made by Valida, breaks one thing and posts. A refusal must show
// its own message and icon, keep the row in edit and, where the case names them, bring up the tab
// and focus the control. The stored row must come out of every case unchanged.
TEST_F(CarrierScreen, TheChecksBeforeAPostRunInOrderEachRefusingAlone)
{
    struct Caso {
        const char* nome;
        // Applied after Valida, so the case's message can only be due to this one change.
        std::function<void(Tela&)> quebra;
        const char* mensagem;  // nullptr: accepted
        // Compared only when a message is expected; accepted cases carry None as a filler.
        MsgKind icone;
        // A null foco or aba means that the case makes no claim about it, not that the focus or
        // the tab must stay where it was.
        const char* foco;
        const char* aba;
    };
    // Turns a column and a value into a breaking step. Both are captured by copy because the step
    // runs long after this call returns; the column pointer stays valid since it points to a
    // string literal. An empty QVariant clears the field.
    auto d = [](const char* c, const QVariant& v) { return [c, v](Tela& t) { t.Campo(c)->SetValue(v); }; };
    const Caso casos[] = {
        {"valid", [](Tela&) {}, nullptr, MsgKind::None, nullptr, nullptr},
        {"ledger account not last level", d("NUMERO_CONTA", QStringLiteral("21")), "A conta contábil não é do último nível !",
         MsgKind::Error, nullptr, nullptr},
        {"series 0", d("SERIE_TRANSPORTE", QStringLiteral("0")),
         "ATENÇÃO: É necessário informar o campo \"Série\" na aba Conhecimento de Transporte!", MsgKind::Information, "edtSerie",
         "tsConhecimento"},
        {"out-of-state series", [](Tela& t) { parte<QCheckBox>(t, "ckbUtilizaSerieForaDoEstado")->click(); },
         "ATENÇÃO: É necessário informar o campo \"Série Fora do Estado\" na aba Conhecimento de Transporte!",
         MsgKind::Information, "edtSerieForaEstado", "tsConhecimento"},
        {"no tax situation", d("SITUACAO_TRIBUTARIA_PIS_COFINS", QVariant()),
         "ATENÇÃO: É necessário informar o campo \"Situação Tributária\" na aba Conhecimento de Transporte!",
         MsgKind::Information, "edtSituacaoTributariaPisCofins", "tsConhecimento"},
        {"entry tax situation", d("SITUACAO_TRIBUTARIA_PIS_COFINS", QStringLiteral("50")),
         "ATENÇÃO: Situação Tributária inválida! Selecione uma Situação Tributária de Saída!", MsgKind::Information,
         "edtSituacaoTributariaPisCofins", "tsConhecimento"},
        {"no local company", d("EMPRESA_LOCAL_PAGAR", QVariant()),
         "ATENÇÃO! É necessário informar a \"Empresa Local\" na aba Frete Venda, por favor verifique.", MsgKind::Warning,
         "dbeEmpresaLocalPag", "tsFreteVenda"},
        {"unknown local company", d("EMPRESA_LOCAL_PAGAR", 77), "ATENÇÃO! Empresa Local não localizado, por favor verifique!",
         MsgKind::Warning, "dbeEmpresaLocalPag", "tsFreteVenda"},
        {"no species", d("CODIGO_ESPECIE", QVariant()),
         "ATENÇÃO! É necessário informar a \"Espécie Título\" na aba Frete Venda, por favor verifique.", MsgKind::Warning,
         "dbeEspecieTituloPag", "tsFreteVenda"},
        {"unknown species", d("CODIGO_ESPECIE", QStringLiteral("XX")),
         "ATENÇÃO! Espécie do Título não localizada, por favor verifique!", MsgKind::Warning, "dbeEspecieTituloPag",
         "tsFreteVenda"},
        {"no ledger item", d("CODIGO_EMPENHO_PAGAR", QVariant()),
         "ATENÇÃO! É necessário informar a \"Conta Contábil\" na aba Frete Venda, por favor verifique.", MsgKind::Warning,
         "dbeContaContabilPag", "tsFreteVenda"},
        {"synthetic ledger item", d("CODIGO_EMPENHO_PAGAR", QStringLiteral("21")),
         "ATENÇÃO! Conta Contábil não localizada, por favor verifique!", MsgKind::Warning, "dbeContaContabilPag", "tsFreteVenda"},
        {"manager not a person", d("CODIGO_GERENTE", 600), "ATENÇÃO! Gerente não localizado, por favor verifique!",
         MsgKind::Warning, "edtGerente", nullptr},
        {"no MDF-e series", [](Tela& t) { t.Campo("SEQUENCIAL_TRANSPORTADORA")->SetAsInteger(999); },
         "ATENÇÃO! É necessário informar o Número de Série na aba Manifesto de Documentos Fiscais!", MsgKind::Warning, nullptr,
         "tsManifesto"},
        {"no RNTRC for emitter 1", d("RNTRC", QStringLiteral("0")),
         "ATENÇÃO! É necessário informar o \"RNTRC\" na aba Manifesto de Documentos Fiscais!", MsgKind::Warning,
         "edtRntrcManifesto", "tsManifesto"},
        {"no RNTRC for emitter 2",
         [](Tela& t) {
             // With emitter type 1 the RNTRC is required and "0" counts as missing, as the case
             // above shows. With type 2 the empty field is accepted, so this is the second case
             // without a message.
             t.Campo("RNTRC")->Clear();
             t.Campo("TIPO_EMITENTE")->SetAsInteger(2);
         },
         nullptr, MsgKind::None, nullptr, nullptr},
        {"no emitter", d("TIPO_EMITENTE", 0),
         "ATENÇÃO: É necessário informar o campo \"Tipo Emitente\" na aba Manifesto de Documentos Fiscais!", MsgKind::Information,
         "cbxTipoEmitente", "tsManifesto"},
        {"no category", d("SEQUENCIAL_CATEGORIA_PEDIDO", 0),
         "ATENÇÃO: É necessário informar o campo \"Categoria\" na aba Manifesto de Documentos Fiscais!", MsgKind::Information,
         "edtCategoriaPedido", "tsManifesto"},
        {"no subcontract type", d("TIPO_SUBCONTRATACAO", QVariant()), "ATENÇÃO: É necessário informar o Tipo de Subcontratação.",
         MsgKind::Information, nullptr, "tsFreteVenda"},
    };
    // Account 701 is stored up front so that the accepted cases can show that the ledger account
    // check leaves a good account in place.
    transportadora(600, QStringLiteral("codigo_conta_contabil = 701"));
    // Gives carrier 600 the manifest series that Valida relies on. The "no MDF-e series" case
    // changes the row's number to 999, for which nothing is inserted here, and so meets the
    // refusal.
    exec(QStringLiteral("INSERT INTO tavro_ven.transportadora_cte VALUES (1, 600, 1, NULL, NULL, '1')"));
    database->Commit();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        abre(600);
        ASSERT_TRUE(abreTela([&](Tela& t) {
            Valida(t);
            c.quebra(t);
            // No case expects tsMonitoramento, so finding the expected tab in front afterwards
            // proves that the refusal itself turned the page.
            parte<tavro::ui::TPageControl>(t, "PageControl1")->SetActivePage(parte<tavro::ui::TTabSheet>(t, "tsMonitoramento"));
            if (c.mensagem)
                dialogs.expect(QString::fromUtf8(c.mensagem), Button::OK);
            // Posts through roda so that a refusal comes back as false instead of ending the test.
            // The result must be true exactly when the case has no message.
            const bool postou = roda([&] { parte<TQuery>(t, "QryTransportadora")->Post(); });
            EXPECT_EQ(postou, c.mensagem == nullptr);
            if (c.mensagem) {
                EXPECT_EQ(dialogs.last().kind, c.icone);
                EXPECT_TRUE(t.EmEdicao());
                if (c.aba) {
                    EXPECT_EQ(parte<tavro::ui::TPageControl>(t, "PageControl1")->ActivePage()->objectName(),
                              QString::fromLatin1(c.aba));
                }
                if (c.foco) {
                    // With no focused widget the name is an empty string, so the check fails with
                    // readable text instead of following a null pointer.
                    EXPECT_EQ(
                        QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : std::string(),
                        std::string(c.foco));
                }
                // Takes the row out of edit, so that the exit below does not ask whether to save.
                parte<TQuery>(t, "QryTransportadora")->Cancel();
            } else {
                // The accepted post has turned the typed codes into keys: species CF into title
                // species 10 and manager code 602 into the manager's entity. Account 701 is still
                // the stored one.
                EXPECT_EQ(campo(t, "ESPECIE_TITULO_PAGAR"), QStringLiteral("10"));
                EXPECT_EQ(campo(t, "ID_ENTIDADE_GERENTE"), QStringLiteral("602"));
                EXPECT_EQ(campo(t, "CODIGO_CONTA_CONTABIL"), QStringLiteral("701"));
                // Post has already ended the edit, so Cancel would have nothing to undo.
                // CancelUpdates drops the posted change that is still held in the query and has
                // not reached the table.
                parte<TQuery>(t, "QryTransportadora")->CancelUpdates();
            }
            t.B_Sair->click();
        }));
        // Valida always sets a transport series, while the stored row has none. Reading "nada"
        // after each case shows that nothing was written, whether the post was refused or
        // accepted, and that the next case starts from the same row.
        EXPECT_EQ(committed(QStringLiteral("SELECT coalesce(serie_transporte, 'nada') FROM tavro_ven.transportadora "
                                           "WHERE id_entidade = 600"))
                      .toString(),
                  QStringLiteral("nada"));
    }
}

// Covers two adjustments made on post. The stored species 10 is first shown as code CF; with
// subcontract type CC the post empties that code. Emitter type 0 must reach the table as NULL.
TEST_F(CarrierScreen, AccountCurrentClearsTheSpeciesCodeAndEmitterZeroIsStoredEmpty)
{
    transportadora(600, QStringLiteral("subcontratado = 1, tipo_subcontratacao = 'CC', especie_titulo_pagar = 10"));
    abre(600);
    ASSERT_TRUE(abreTela([&](Tela& t) {
        EXPECT_EQ(campo(t, "CODIGO_ESPECIE"), QStringLiteral("CF"));
        define(t, "TIPO_EMITENTE", 0);
        parte<TQuery>(t, "QryTransportadora")->Post();
        EXPECT_EQ(campo(t, "CODIGO_ESPECIE"), QString());
        // Post has ended the edit and the save button follows the edit state, so the row is put
        // into edit again before the click.
        parte<TQuery>(t, "QryTransportadora")->Edit();
        t.B_Grava->click();
    }));
    EXPECT_TRUE(committed(QStringLiteral("SELECT tipo_emitente FROM tavro_ven.transportadora WHERE id_entidade = 600")).isNull());
}

using GravacaoTransportadoraPerdaTest = papeistest::GravacaoPerda<TransportadoraTest>;

// Runs once for each loss case. The parameter's nova flag decides the start: true leaves entity
// 600 without a carrier so that the save inserts, false stores one first so that the save updates.
TEST_P(GravacaoTransportadoraPerdaTest, TheSaveThatMetTheLossStoresTheRowOnceAfterTheReopen)
{
    if (!GetParam().nova) {
        transportadora(600);
        database->Commit();
    }
    // The braces describe this screen to the shared check: role, query, table, the column to edit
    // and a way to open the screen and act on it. The entity, the case and the plate to be stored
    // follow.
    confere({Papel::Transportadora, "QryTransportadora", "tavro_ven.transportadora", "PLACA_VEICULO",
             [this](const auto& acao) {
                 exec(QStringLiteral("SELECT pkg_tavro.set_empresa(1)"));  // a session opened again has none
                 return abreTela([&](Tela& t) { acao(t); });
             }},
            600, GetParam(), QStringLiteral("ABC1D23"));
}

// The cases and their names come from the shared header, so a case added there also runs for the
// carrier.
INSTANTIATE_TEST_SUITE_P(Perdas, GravacaoTransportadoraPerdaTest, ::testing::ValuesIn(papeistest::CasosDaPerda()),
                         papeistest::NomeDaPerda);

using PerdaRepetidaTransportadoraTest = papeistest::PerdaRepetida<TransportadoraTest>;

// No carrier row is stored here beforehand and, unlike the parameterised test above, the opener
// does not set the session company again.
TEST_F(PerdaRepetidaTransportadoraTest, TheLinkLostTwiceThenTheThirdSaveStoresTheRowAndItsLinkTogetherOnce)
{
    confere({Papel::Transportadora, "QryTransportadora", "tavro_ven.transportadora", "PLACA_VEICULO",
             [this](const auto& acao) { return abreTela([&](Tela& t) { acao(t); }); }},
            600, QStringLiteral("ABC1D23"));
}

// The carrier screen and its row, for the kept-row cases.
class LinhaRetidaTransportadoraTest : public papeistest::LinhaRetida<TransportadoraTest> {
protected:
    // Describes the screen in one place for both tests below. The opener captures this, so the
    // description must not be used after the fixture is gone.
    papeistest::TelaDaPerda tela()
    {
        return {Papel::Transportadora, "QryTransportadora", "tavro_ven.transportadora", "PLACA_VEICULO",
                [this](const auto& acao) { return abreTela([&](Tela& t) { acao(t); }); }};
    }
    // Returns the step that prepares a stored carrier for whatever id the shared check asks for.
    // The entity is made first because the carrier row belongs to it.
    std::function<void(int)> criaLinha()
    {
        return [this](int id) {
            entidade(id, QStringLiteral("J"), QStringLiteral("11222333000181"), QStringLiteral("RODOVIARIO NORTE LTDA"));
            transportadora(id);
        };
    }
};

// The steps are in the shared confere; this test supplies the screen, id 900, the way to make its
// row, the second column SERIE and the plate.
TEST_F(LinhaRetidaTransportadoraTest, TheRowKeptAfterARefusedCommitIsTheStoredRowWithTheClerksChangesOnIt)
{
    confere(tela(), 900, criaLinha(), "SERIE", QStringLiteral("ABC1D23"));
}

// Same ingredients as the test above, but run through confereNaTela, with id 920 and the refusal
// text as an extra argument. The separate id keeps its rows distinct from those of the other test.
TEST_F(LinhaRetidaTransportadoraTest, TheSaveDoneAgainOnTheScreenWritesTheStoredRowWithTheClerksChangesOnIt)
{
    confereNaTela(tela(), 920, criaLinha(), "SERIE", QStringLiteral("ABC1D23"), QStringLiteral("recusado na gravação"));
}
