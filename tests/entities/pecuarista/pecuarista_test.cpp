// The rancher screen's row: made at creation with its defaults, the document's label and masks by
// legal form and country, the checks before the post as a table of refusals, the FUNRURAL controls,
// the save from the role panel, and the unseen save the detail screen drives when the entity's
// document changes.

#include "../partes.h"
#include "../papeis/corte_commit.h"
#include "../papeis/gravacao_perda.h"
#include "../papeis/linha_retida.h"
#include "pecuarista_acesso.h"
#include "pecuarista_fixture.h"

#include "entities/registro_telas.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dialogs.h"

#include <QEvent>
#include <QLabel>
#include <QToolButton>

using pecuaristatest::PecuaristaTest;
using pecuaristatest::Tela;
using tavro::entities::Papel;
using tavro::ui::Button;
using tavro::ui::TForm;

// First the unseen creation, for a legal and a natural person, then the same screen from the role
// panel, closed without saving and saved twice.
TEST_F(PecuaristaTest, TheRowIsMadeAtCreationWithItsDefaultsAndSavedWithItsLinkOnce)
{
    for (int id : {700, 701}) {
        SCOPED_TRACE(id);
        Tela& t = cria(id);
        // The detail screen creates this screen and never shows it, so nothing about the row may
        // wait for the show event.
        EXPECT_EQ(parte<TQuery>(t, "Q_Pecuarista")->State(), dsInsert) << "in insert from creation, without a show";
        // The global pointer follows the life of the screen: set on creation, and null again after
        // the Free below.
        EXPECT_EQ(F_Entidade2_Pecuarista, &t);
        EXPECT_GT(campo(t, "ID_PECUARISTA")->AsFloat(), 0);
        EXPECT_EQ(campo(t, "ID_ENTIDADE")->AsInteger(), id);
        EXPECT_EQ(campo(t, "CPF_CNPJ")->AsString(), id == 700 ? QStringLiteral("11222333000181") : QStringLiteral("52998224725"));
        EXPECT_EQ(campo(t, "TIPO_PESSOA")->AsString(), id == 700 ? QStringLiteral("J") : QStringLiteral("F"));
        for (const char* c :
             {"DESTACA_FUNRURAL", "POSSUI_CNPJ", "UTILIZA_CNPJ_SEFAZ", "NR_LOTE_INICIAL", "NR_LOTE_FINAL", "ALIQUOTA_FUNRURAL"})
            EXPECT_EQ(campo(t, c)->AsString(), QStringLiteral("0")) << c;
        EXPECT_EQ(campo(t, "INCIDENCIA_FUNRURAL")->AsString(), QStringLiteral("R"));
        EXPECT_EQ(campo(t, "PREVIDENCIA_CONTRIBUICAO")->AsString(), QStringLiteral("1"));
        EXPECT_TRUE(Acesso<Tela>::F_EntidadePecuaristaDocumentos(t)) << "the document dialog is made with the screen";
        // The screen is freed by hand inside the loop. The member is then cleared because TearDown
        // frees whatever it still points to.
        t.Free();
        tela = nullptr;
        EXPECT_EQ(F_Entidade2_Pecuarista, nullptr);
    }
    // From the role panel: closing asks, No stores nothing; Grava stores the row and the link once.
    abre(700);
    ASSERT_TRUE(abrePecuarista([&](Tela& t) {
        EXPECT_EQ(t.height(), 413);
        EXPECT_FALSE(parte<QWidget>(t, "pnlLotes")->isVisible());
        EXPECT_EQ(parte<tavro::ui::TPageControl>(t, "PageControl1")->ActivePage(), parte<tavro::ui::TTabSheet>(t, "tsDados"));
        dialogs.expect(QStringLiteral("Deseja gravar os dados?"), Button::No);
        t.B_Sair->click();
    }));
    // The row in insert was only in memory; answering No must leave the table empty.
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tavro_pec.pecuarista")).toInt(), 0);
    // The first pass inserts the row and its link, the second opens the stored row and saves it
    // again. The link count must stay at 1, so the second save may not add another.
    for (int vez = 0; vez < 2; ++vez) {
        ASSERT_TRUE(abrePecuarista([&](Tela& t) {
            define(t, "CNPJ", QStringLiteral("45723174000110"));
            t.B_Grava->click();
            EXPECT_FALSE(t.isVisible());
        }));
    }
    EXPECT_EQ(value(QStringLiteral("SELECT cnpj FROM tavro_pec.pecuarista WHERE id_entidade = 700")).toString(),
              QStringLiteral("45723174000110"));
    EXPECT_EQ(links(700, Papel::Pecuarista), 1);
}

// Two settings of the screen that are fixed as it opens: the lots panel, which adds 89 pixels to
// the height (413 to 502), and the locked buttons of an entity that is not active.
TEST_F(PecuaristaTest, TheReservedLotsPanelAndAnInactiveEntity)
{
    config(QStringLiteral("LOTES_ABATE_MANUAL_RESERVADOS"), 1);
    // The trailing 0 stores the entity as inactive.
    entidade(702, QStringLiteral("J"), QStringLiteral("45723174000110"), QStringLiteral("INATIVA"), 0);
    database->Commit();
    abre(700);
    ASSERT_TRUE(abrePecuarista([&](Tela& t) {
        EXPECT_EQ(t.height(), 502);
        EXPECT_TRUE(parte<QWidget>(t, "pnlLotes")->isVisible());
        EXPECT_TRUE(t.B_Grava->isEnabled()) << "the row is in insert from creation";
        dialogs.expect(QStringLiteral("Deseja gravar os dados?"), Button::No);
        t.B_Sair->click();
    }));
    abre(702);
    ASSERT_TRUE(abrePecuarista([&](Tela& t) {
        EXPECT_FALSE(t.B_Grava->isEnabled());
        EXPECT_FALSE(parte<QToolButton>(t, "SpeedButton1")->isEnabled());
        EXPECT_FALSE(parte<QToolButton>(t, "btnIncluirCartaoAssinatura")->isEnabled());
        EXPECT_TRUE(t.B_Sair->isEnabled());
        // Even for the inactive entity the row is in insert from creation, so closing still asks,
        // though Grava is disabled.
        dialogs.expect(QStringLiteral("Deseja gravar os dados?"), Button::No);
        t.B_Sair->click();
    }));
}

// The label and mask depend on three things: the entity's legal form, the company's country and
// whether foreign names are configured. The table crosses them.
TEST_F(PecuaristaTest, TheDocumentsLabelAndMaskFollowTheLegalFormAndTheCompanysCountry)
{
    entidade(703, QStringLiteral("E"), QStringLiteral("800123"), QStringLiteral("ESTANCIA DEL SUR"));
    const QString cnpj = QStringLiteral("00\\.000\\.000\\/0000\\-00;0;_");
    const QString cpf = QStringLiteral("000\\.000\\.000\\-00;0;_");
    // With country 55 the configured foreign names are ignored. With 595 they are used when
    // present; without them the label falls back to CNPJ or CPF and the mask is empty. An entity
    // from abroad gets the general label and no mask in either country.
    const struct {
        int entidade;  // 700 legal person (0), 701 natural person (1), 703 abroad (2)
        int pais;
        bool nomes;  // the foreign names and masks configured
        const char* rotulo;
        QString mascara;
    } casos[] = {
        {700, 55, true, "CNPJ", cnpj},
        {700, 595, true, "RUC", QStringLiteral("99999999-9;0;_")},
        {700, 595, false, "CNPJ", QString()},
        {701, 55, true, "CPF", cpf},
        {701, 595, true, "CI", QStringLiteral("9999999;0;_")},
        {701, 595, false, "CPF", QString()},
        {703, 55, true, "NºDocumento", QString()},
        {703, 595, true, "NºDocumento", QString()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.entidade).arg(c.pais).arg(c.nomes).toStdString());
        // The settings come before the creation, which is when the screen reads them. All five are
        // written in every case, empty ones included, so no case inherits a name or mask from the
        // one before.
        config(QStringLiteral("CODIGO_PAIS_EMPRESA"), c.pais);
        config(QStringLiteral("NOMENCLATURA_REGISTRO_EXTERIOR"), c.nomes ? QStringLiteral("RUC") : QString());
        config(QStringLiteral("EXTERIOR_NOMENCLATURA_FISICA"), c.nomes ? QStringLiteral("CI") : QString());
        config(QStringLiteral("EXTERIOR_MASCARA_PESSOA_JURID"), c.nomes ? QStringLiteral("99999999-9;0;_") : QString());
        config(QStringLiteral("EXTERIOR_MASCARA_PESSOA_FISICA"), c.nomes ? QStringLiteral("9999999;0;_") : QString());
        Tela& t = cria(c.entidade);
        EXPECT_EQ(parte<QLabel>(t, "lblCPF_CNPJ")->text(), QString::fromUtf8(c.rotulo));
        EXPECT_EQ(campo(t, "CPF_CNPJ")->EditMask(), c.mascara);
        EXPECT_EQ(campo(t, "CNPJ")->EditMask(), cnpj) << "the second CNPJ always has the CNPJ mask";
        EXPECT_EQ(campo(t, "ALIQUOTA_FUNRURAL")->DisplayFormat(), QStringLiteral("##0.00"));
        t.Free();
        tela = nullptr;
    }
}

// Each case changes a new row of rancher 700, saves, and compares the outcome with the text
// expected, or with none when the row should pass.
TEST_F(PecuaristaTest, TheChecksBeforeThePostRefuseWithTheirTexts)
{
    const QString ruc = QStringLiteral("Dígito Verificador do RUC inválido! ");
    const QString cnpj = QStringLiteral("CNPJ Inválido!");
    const QString inicial = QStringLiteral("Atenção! O campo Lote Inicial deve conter valor maior que Zero. ");
    const QString final = QStringLiteral("Atenção! O campo Lote Final deve conter valor maior que Zero. ");
    const QString ordem = QStringLiteral("Atenção! O Lote Inicial não pode ser maior que o Lote Final. ");
    // The right digit comes from the database's own routine, so the test does not repeat the
    // calculation.
    const QString digito = value(QStringLiteral("SELECT pkg_entidade.pa_calcular_dv_11_a('8001234')")).toString();
    // The next digit, with 9 wrapping to 0, so it is still a single digit and differs from the
    // right one.
    const QString errado = QString::number((digito.toInt() + 1) % 10);
    // linha names only the fields that differ from the defaults. The lots cases take in both
    // edges: 5 to 5 passes and 6 to 5 is refused, while an empty final lot is treated like zero.
    // In the placeholder case the second CNPJ is valid, so the refusal comes from the main
    // document.
    const struct {
        const char* caso;
        int pais, validaRuc, validaCnpj, lotes;
        QVariantMap linha;
        QString recusa;  // empty: accepted
    } casos[] = {
        {"RUC exempt person", 595, 1, 1, 0, {{"TIPO_PESSOA", "F"}, {"CPF_CNPJ", "8001234" + errado}}, {}},
        {"RUC right digit", 595, 1, 1, 0, {{"CPF_CNPJ", "8001234" + digito}}, {}},
        {"RUC wrong digit", 595, 1, 1, 0, {{"CPF_CNPJ", "8001234" + errado}}, ruc},
        {"RUC empty", 595, 1, 1, 0, {{"CPF_CNPJ", QString()}}, ruc},
        {"RUC not validated", 595, 0, 1, 0, {{"CPF_CNPJ", "8001234" + errado}}, {}},
        {"CNPJ valid", 55, 0, 1, 0, {{"POSSUI_CNPJ", 1}, {"CNPJ", "45723174000110"}}, {}},
        {"CNPJ invalid", 55, 0, 1, 0, {{"POSSUI_CNPJ", 1}, {"CNPJ", "45723174000111"}}, cnpj},
        {"CNPJ placeholder",
         55,
         0,
         1,
         0,
         {{"POSSUI_CNPJ", 1}, {"CNPJ", "45723174000110"}, {"CPF_CNPJ", "99.999.999/9999-99"}},
         cnpj},
        {"CNPJ not used", 55, 0, 1, 0, {{"POSSUI_CNPJ", 0}, {"CNPJ", "45723174000111"}}, {}},
        {"CNPJ not validated", 55, 0, 0, 0, {{"POSSUI_CNPJ", 1}, {"CNPJ", "45723174000111"}}, {}},
        {"lots 0", 55, 0, 1, 1, {{"NR_LOTE_INICIAL", 0}, {"NR_LOTE_FINAL", 0}}, inicial},
        {"lots empty", 55, 0, 1, 1, {{"NR_LOTE_INICIAL", 5}, {"NR_LOTE_FINAL", QVariant()}}, final},
        {"lots 5 to 5", 55, 0, 1, 1, {{"NR_LOTE_INICIAL", 5}, {"NR_LOTE_FINAL", 5}}, {}},
        {"lots 6 to 5", 55, 0, 1, 1, {{"NR_LOTE_INICIAL", 6}, {"NR_LOTE_FINAL", 5}}, ordem},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // All the switches are set each time, so only the checks meant for the case can refuse it.
        config(QStringLiteral("CODIGO_PAIS_EMPRESA"), c.pais);
        config(QStringLiteral("valida_ruc_registro_exterior"), c.validaRuc);
        config(QStringLiteral("validar_cnpj_cpf"), c.validaCnpj);
        config(QStringLiteral("LOTES_ABATE_MANUAL_RESERVADOS"), c.lotes);
        Tela& t = cria(700);
        // A QVariantMap runs in key order, not in the order written: CNPJ is set before
        // POSSUI_CNPJ. The cases must not depend on the order in which the fields change.
        for (auto it = c.linha.cbegin(); it != c.linha.cend(); ++it)
            define(t, it.key().toLatin1().constData(), it.value());
        if (!c.recusa.isEmpty())
            dialogs.expect(c.recusa, Button::OK);
        // A refused save gives false, so the result has to match whether a text is expected.
        EXPECT_EQ(roda([&] { t.B_GravaClick(t.B_Grava); }), c.recusa.isEmpty());
        // Checked within the loop, so a message that never came is blamed on its own case and does
        // not answer the next one.
        EXPECT_TRUE(dialogs.verify());
        if (!c.recusa.isEmpty()) {
            // A refusal keeps the typed data in the open row and stops before the link is made.
            EXPECT_NE(parte<TQuery>(t, "Q_Pecuarista")->State(), dsBrowse) << "the row stays for correction";
            EXPECT_EQ(links(700, Papel::Pecuarista), 0);
        }
        t.Free();
        tela = nullptr;
        // Takes back what an accepted case wrote, so the next one again starts without a stored
        // row for 700.
        database->Rollback();
    }
}

// The box governs the incidence, and the two together govern the rate. The test unticks, ticks
// again and picks the payroll, checking at each step what is reset and what is locked.
TEST_F(PecuaristaTest, FunruralRateOnlyWithTheBoxTickedAndThePayrollIncidence)
{
    pecuarista(700, QStringLiteral("11222333000181"),
               QStringLiteral("destaca_funrural = 1, incidencia_funrural = 'F', aliquota_funrural = 1.5"));
    database->Commit();
    abre(700);
    ASSERT_TRUE(abrePecuarista([&](Tela& t) {
        // No control has been touched yet: the stored 1 and F must be enough to unlock the rate on
        // opening.
        EXPECT_TRUE(parte<tavro::ui::TDBNumEdit>(t, "edtAliquotaFunrural")->isEnabled()) << "an existing row's FUNRURAL on show";
        EXPECT_FALSE(parte<tavro::ui::TDBRadioGroup>(t, "cxDBRGpFunrural")->ReadOnly());
        // Unticking clears the values as well as locking the controls: the rate goes from 1.5 to 0
        // and the incidence from F to R.
        parte<tavro::ui::TDBCheckBox>(t, "DBCheckBox1")->SetChecked(false);
        EXPECT_EQ(campo(t, "ALIQUOTA_FUNRURAL")->AsFloat(), 0);
        EXPECT_EQ(campo(t, "INCIDENCIA_FUNRURAL")->AsString(), QStringLiteral("R"));
        EXPECT_TRUE(parte<tavro::ui::TDBRadioGroup>(t, "cxDBRGpFunrural")->ReadOnly());
        EXPECT_FALSE(parte<tavro::ui::TDBNumEdit>(t, "edtAliquotaFunrural")->isEnabled());
        // Ticking again does not bring the old values back. The incidence can be chosen, but it
        // stands at R, so the rate stays locked.
        parte<tavro::ui::TDBCheckBox>(t, "DBCheckBox1")->SetChecked(true);
        EXPECT_FALSE(parte<tavro::ui::TDBRadioGroup>(t, "cxDBRGpFunrural")->ReadOnly());
        EXPECT_FALSE(parte<tavro::ui::TDBNumEdit>(t, "edtAliquotaFunrural")->isEnabled()) << "incidence on the sales";
        // Item 1 of the group writes F to the field.
        parte<tavro::ui::TDBRadioGroup>(t, "cxDBRGpFunrural")->SetItemIndex(1);
        EXPECT_EQ(campo(t, "INCIDENCIA_FUNRURAL")->AsString(), QStringLiteral("F"));
        EXPECT_TRUE(parte<tavro::ui::TDBNumEdit>(t, "edtAliquotaFunrural")->isEnabled()) << "payroll incidence unlocks the rate";
        define(t, "ALIQUOTA_FUNRURAL", 2.3);
        t.B_Grava->click();
    }));
    // Rate and incidence are read as one string; 2.3 comes back from the column with two decimals,
    // hence 2.30F.
    EXPECT_EQ(value(QStringLiteral("SELECT aliquota_funrural || incidencia_funrural FROM tavro_pec.pecuarista")).toString(),
              QStringLiteral("2.30F"));
}

namespace {

// Counts the shows of the rancher screens made while it lives (the detail screen must never show one).
struct ContaExibicoes : QObject {
    int exibicoes = 0;
    int criadas = 0;
    // The current factory is fetched as the member is initialised, before the constructor body
    // registers its own. Fetched later, it would be the wrapper itself, which would then call
    // itself without end.
    tavro::entities::TFabricaTela anterior = tavro::entities::FabricaTela(QStringLiteral("TF_Entidade2_Pecuarista"));
    ContaExibicoes()
    {
        // The registered factory holds this object's address, so it may not stay registered once
        // the object is gone; the destructor sees to that.
        tavro::entities::RegistraTela(QStringLiteral("TF_Entidade2_Pecuarista"), [this](QWidget* owner) {
            TForm* f = anterior(owner);
            ++criadas;
            // Installed before the form is handed back, so even a show made right after creation
            // is counted.
            f->installEventFilter(this);
            return f;
        });
    }
    // Puts the former factory back, so later tests create the screen without the counter.
    ~ContaExibicoes() override { tavro::entities::RegistraTela(QStringLiteral("TF_Entidade2_Pecuarista"), anterior); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Show)
            ++exibicoes;
        // False lets the event go on to the form: the counter watches and changes nothing.
        return false;
    }
};

}  // namespace

// The change is made on the detail screen alone, which creates the rancher screen, has it save and
// releases it. Each case is judged by the committed rows, once the detail screen is closed and its
// transaction committed.
TEST_F(PecuaristaTest, TheEntitysNewDocumentReachesTheRancherRowUnseen)
{
    const QString antigo = QStringLiteral("11222333000181");
    const QString novo = QStringLiteral("45723174000110");
    // The rancher's document follows only when it equalled the entity's old one. A different
    // document was set for the rancher itself and stays; a link without a row does not cause one
    // to be made.
    const struct {
        const char* caso;
        const char* rancher;  // the rancher row's document; nullptr: no row, only the link
        int lotes;
        bool refused;
        const char* depois;  // the rancher's document afterwards (nullptr: no row)
    } casos[] = {
        {"equal to the old one: follows", "11222333000181", 0, false, "45723174000110"},
        {"another document: untouched", "99888777000166", 0, false, "99888777000166"},
        {"a link without a row: none inserted", nullptr, 0, false, nullptr},
        {"the rancher's lots refused: the entity too", "11222333000181", 1, true, "11222333000181"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Earlier cases were committed, so the rows, the links and the entity's document are put
        // back by hand before each one.
        exec(QStringLiteral("DELETE FROM tavro_pec.pecuarista"));
        exec(QStringLiteral("DELETE FROM tavro_ven.relacionamento_entidade"));
        exec(QStringLiteral("UPDATE tavro_ven.entidade SET cpf_cnpj = '%1' WHERE id_entidade = 700").arg(antigo));
        if (c.rancher)
            pecuarista(700, QString::fromLatin1(c.rancher), QStringLiteral("cnpj = 'SEM ALTERACAO'"));
        else
            link(700, Papel::Pecuarista);
        // The helper stores both lots as 0, so switching the check on is enough to have the
        // rancher refused.
        config(QStringLiteral("LOTES_ABATE_MANUAL_RESERVADOS"), c.lotes);
        database->Commit();
        // Declared ahead of the detail screen, so the creation made during the save goes through
        // the counting factory.
        ContaExibicoes conta;
        abre(700);
        detalhe->qryEntidade->Edit();
        detalhe->qryEntidade->FieldByName(QStringLiteral("CPF_CNPJ"))->SetAsString(novo);
        if (c.refused)
            dialogs.expect(QStringLiteral("Atenção! O campo Lote Inicial deve conter valor maior que Zero. "), Button::OK);
        // A refusal by the rancher screen must also stop the detail screen's save, or the two
        // documents would part.
        EXPECT_EQ(roda([&] { detalhe->B_GravaClick(nullptr); }), !c.refused);
        EXPECT_TRUE(dialogs.verify());
        // One screen is created in every case, even where there is no row to change.
        EXPECT_EQ(conta.criadas, 1);
        EXPECT_EQ(conta.exibicoes, 0) << "never shown";
        EXPECT_EQ(F_Entidade2_Pecuarista, nullptr) << "released";
        fecha();
        // What the detail screen's transaction holds, committed as the list commits it.
        if (database->InTransaction())
            database->Commit();
        EXPECT_EQ(committed(QStringLiteral("SELECT cpf_cnpj FROM tavro_ven.entidade WHERE id_entidade = 700")).toString(),
                  c.refused ? antigo : novo);
        const QVariant depois = committed(QStringLiteral("SELECT cpf_cnpj FROM tavro_pec.pecuarista WHERE id_entidade = 700"));
        if (c.depois) {
            EXPECT_EQ(depois.toString(), QString::fromLatin1(c.depois));
        } else {
            // Null means that no rancher row was found, as opposed to a row with an empty
            // document.
            EXPECT_TRUE(depois.isNull());
        }
        EXPECT_EQ(committed(QStringLiteral("SELECT count(*) FROM tavro_pec.pecuarista")).toInt(), c.rancher ? 1 : 0);
        if (c.rancher) {
            EXPECT_EQ(committed(QStringLiteral("SELECT cnpj FROM tavro_pec.pecuarista")).toString(),
                      QStringLiteral("SEM ALTERACAO"));
        }
    }
}

using GravacaoPecuaristaPerdaTest = papeistest::GravacaoPerda<PecuaristaTest>;

// The shared check is told the role, the query, the table, the field to change and how to open the
// screen; the steps of the loss are in the base class.
TEST_P(GravacaoPecuaristaPerdaTest, TheSaveThatMetTheLossStoresTheRowOnceAfterTheReopen)
{
    // For a case that is not a new row, the rancher's row and link are committed first, so the
    // save is an update and not an insert.
    if (!GetParam().nova) {
        papel(700, Papel::Pecuarista);
        database->Commit();
    }
    confere({Papel::Pecuarista, "Q_Pecuarista", "tavro_pec.pecuarista", "CNPJ",
             [this](const auto& acao) { return abrePecuarista([&](Tela& t) { acao(t); }); }},
            700, GetParam(), QStringLiteral("45723174000110"));
}

INSTANTIATE_TEST_SUITE_P(Perdas, GravacaoPecuaristaPerdaTest, ::testing::ValuesIn(papeistest::CasosDaPerda()),
                         papeistest::NomeDaPerda);

using PerdaRepetidaPecuaristaTest = papeistest::PerdaRepetida<PecuaristaTest>;

// The same description of the screen, without parameters: the check starts from an entity with no
// rancher row, so the row and its link are both at stake in each attempt.
TEST_F(PerdaRepetidaPecuaristaTest, TheLinkLostTwiceThenTheThirdSaveStoresTheRowAndItsLinkTogetherOnce)
{
    confere({Papel::Pecuarista, "Q_Pecuarista", "tavro_pec.pecuarista", "CNPJ",
             [this](const auto& acao) { return abrePecuarista([&](Tela& t) { acao(t); }); }},
            700, QStringLiteral("45723174000110"));
}

// The rancher screen and its row, for the kept-row cases.
class LinhaRetidaPecuaristaTest : public papeistest::LinhaRetida<PecuaristaTest> {
protected:
    // Kept in one place, as both tests below use it. The opener captures this, so the description
    // may not outlive the test.
    papeistest::TelaDaPerda telaDoPecuarista()
    {
        return {Papel::Pecuarista, "Q_Pecuarista", "tavro_pec.pecuarista", "CNPJ",
                [this](const auto& acao) { return abrePecuarista([&](Tela& t) { acao(t); }); }};
    }
    // Returns a function because the shared check decides which ids to create. The row's document
    // is written with punctuation and the entity's without, so the two hold the same number in
    // different text.
    std::function<void(int)> criaLinha()
    {
        return [this](int id) {
            entidade(id, QStringLiteral("J"), QStringLiteral("11222333000181"), QStringLiteral("FAZENDA SAO JOSE LTDA"));
            pecuarista(id, QStringLiteral("11.222.333/0001-81"));
        };
    }
};

TEST_F(LinhaRetidaPecuaristaTest, TheRowKeptAfterARefusedCommitIsTheStoredRowWithTheClerksChangesOnIt)
{
    confere(telaDoPecuarista(), 900, criaLinha(), "CPF_CNPJ", QStringLiteral("45723174000110"));
}

// Unlike the test above, this one repeats the save on the open screen, and it is also given the
// text of the refusal to expect.
TEST_F(LinhaRetidaPecuaristaTest, TheSaveDoneAgainOnTheScreenWritesTheStoredRowWithTheClerksChangesOnIt)
{
    confereNaTela(telaDoPecuarista(), 920, criaLinha(), "CPF_CNPJ", QStringLiteral("45723174000110"),
                  QStringLiteral("recusado na gravação"));
}

// The parameter is true for a new row and false for a stored one. The method below hides the
// fixture's pecuarista with arguments, so within this class the name without arguments means the
// screen's description.
class CortePecuaristaTest : public papeistest::CorteDoCommit<PecuaristaTest> {
protected:
    // The rancher 700, its row stored unless the case is a new row, and its screen under the test.
    papeistest::TelaDaPerda pecuarista()
    {
        // Commits the stored row before the screen opens, so the cut falls on an update; with a
        // new row it falls on the insert.
        if (!GetParam()) {
            papel(700, Papel::Pecuarista);
            database->Commit();
        }
        return {Papel::Pecuarista, "Q_Pecuarista", "tavro_pec.pecuarista", "CNPJ",
                [this](const auto& acao) { return abrePecuarista([&](Tela& t) { acao(t); }); }};
    }
};

TEST_P(CortePecuaristaTest, ASaveWhoseCommitAnswerWasLostIsToldStoredAndStoredOnce)
{
    confere(pecuarista(), 700, GetParam(), QStringLiteral("45723174000110"));
}

// The commit cut here is the panel's and not the screen's own save. The check also receives the
// document the entity 700 was created with, beside the new one.
TEST_P(CortePecuaristaTest, APanelCommitWhoseAnswerWasLostIsToldStoredAndStoredOnce)
{
    conferePainel(pecuarista(), 700, GetParam(), QStringLiteral("45723174000110"), QStringLiteral("11222333000181"));
}

// The closing false selects the case in which the server cannot tell whether the commit went
// through: the clerk is told so, and the save is not repeated, as it might store the row twice.
TEST_P(CortePecuaristaTest, APanelCommitTheServerCannotSayIsToldUnknownAndNotSavedAgain)
{
    conferePainel(pecuarista(), 700, GetParam(), QStringLiteral("45723174000110"), QStringLiteral("11222333000181"), false);
}

TEST_P(CortePecuaristaTest, ASaveCutWhileTheSessionHeldItsLocksIsStoredOnceAfterTheReopen)
{
    confereSessaoRetida(pecuarista(), 700, GetParam(), QStringLiteral("45723174000110"));
}

// Bool runs each of these tests twice, once for a stored row and once for a new one.
INSTANTIATE_TEST_SUITE_P(Cortes, CortePecuaristaTest, ::testing::Bool(), papeistest::NomeDoCorte);
