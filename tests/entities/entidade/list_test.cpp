// The entity list: boxes by ATIVADO, role and status binding, search and ordering, delete, the
// pre-registration button, the listing, and the export's clock rule and non-modal lists.

#include "../fixture.h"

#include "entities/entidade/u_entidade2.h"
#include "entities/entidade/u_entidade2_detalhe.h"
#include "framework/db_grid.h"
#include "frame/library.h"
#include "platform/ui/controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <set>

using namespace tavro::entities;
using enttest::EntidadesTest;

namespace {

// Five entities for the list to select from: 1 is a customer, 2 a supplier, 3 an employee, 4 has
// no role, and 5 is an inactive customer. The id sets expected in the tests all refer to these
// rows. SetUp does not open the form, so a test can change roles, flags or codes first and then
// call abre().
class ListaTest : public EntidadesTest {
protected:
    void SetUp() override
    {
        EntidadesTest::SetUp();
        entidade(1, QStringLiteral("J"), QStringLiteral("11222333000181"), QStringLiteral("ALFA CARNES"));
        papel(1, Papel::Cliente);
        entidade(2, QStringLiteral("J"), QStringLiteral("45723174000110"), QStringLiteral("BETA FRIGORIFICO"));
        papel(2, Papel::Fornecedor);
        // The quote, the percent sign and the dashes have a meaning in SQL or in LIKE; the search
        // test looks for each of them as plain text.
        entidade(3, QStringLiteral("F"), QStringLiteral("52998224725"), QStringLiteral("O'BRIEN 100% -- CARLOS"));
        papel(3, Papel::Funcionario);
        // With no role link, this entity passes every role filter of the active list, which is why
        // 4 turns up in results for roles it does not have.
        entidade(4, QStringLiteral("J"), QStringLiteral("04252011000110"), QStringLiteral("SEM PAPEL"));
        entidade(5, QStringLiteral("J"), QStringLiteral("60701190000104"), QStringLiteral("INATIVA"), 0);
        papel(5, Papel::Cliente);
    }
    void TearDown() override
    {
        // The form has no owner, so the fixture frees it, before the base class tears down. A test
        // that frees it itself must set the pointer to null, or it would be freed twice here.
        if (lista)
            lista->Free();
        EntidadesTest::TearDown();
    }
    void abre()
    {
        lista = tavro::ui::TForm::Create<TF_Entidade2>(nullptr);
        lista->show();
    }
    // Walks the list's own query, so the cursor is left at the end and a test that needs a current
    // row must Locate it again. A set hides order and duplicates; the ordering test collects a
    // vector instead.
    std::set<int> ids()
    {
        std::set<int> r;
        TQuery* q = lista->qryEntidades;
        for (q->First(); !q->Eof(); q->Next())
            r.insert(q->FieldByName(QStringLiteral("ID_ENTIDADE"))->AsInteger());
        return r;
    }
    // The value of the role is its index in the form's array of boxes.
    QCheckBox* caixa(Papel p) { return lista->CheckBoxes[int(p)]; }
    TF_Entidade2* lista = nullptr;
};

}  // namespace

TEST_F(ListaTest, RolesAndStatusSelectTheRows)
{
    abre();
    // Roles and status combine. Cliente among the active gives 1 and 4, because 5 is inactive; the
    // inactive list without a role gives 5; Fornecedor among the inactive gives nothing, because 5
    // is a customer.
    const struct {
        std::vector<Papel> marcados;
        bool inativas;
        std::set<int> esperado;
    } cases[] = {
        {{}, false, {1, 2, 3, 4}},
        {{Papel::Cliente}, false, {1, 4}},
        {{Papel::Fornecedor}, false, {2, 4}},
        {{Papel::Cliente, Papel::Funcionario}, false, {1, 3, 4}},
        {{Papel::Transportadora}, false, {4}},
        {{}, true, {5}},
        {{Papel::Fornecedor}, true, {}},
    };
    for (const auto& c : cases) {
        // Ticking "Todas" first clears the boxes left by the case before, so the roles of
        // successive cases do not add up.
        lista->ckTodas->setChecked(true);
        (c.inativas ? lista->rbInativas : lista->rbAtivas)->setChecked(true);
        for (Papel p : c.marcados)
            caixa(p)->setChecked(true);
        EXPECT_EQ(ids(), c.esperado) << c.marcados.size() << c.inativas;
        // "Todas" stays ticked just in the cases that tick no role; the first role ticked must
        // clear it.
        EXPECT_EQ(lista->ckTodas->isChecked(), c.marcados.empty());
    }
    // Unticking the last box ticks "Todas" again and lists all roles.
    lista->ckTodas->setChecked(true);
    lista->rbAtivas->setChecked(true);
    caixa(Papel::Cliente)->setChecked(true);
    caixa(Papel::Cliente)->setChecked(false);
    EXPECT_TRUE(lista->ckTodas->isChecked());
    EXPECT_EQ(ids(), (std::set<int>{1, 2, 3, 4}));
    // Ticking "Todas" unticks the boxes.
    caixa(Papel::Fornecedor)->setChecked(true);
    lista->ckTodas->setChecked(true);
    EXPECT_FALSE(caixa(Papel::Fornecedor)->isChecked());
    EXPECT_EQ(ids(), (std::set<int>{1, 2, 3, 4}));
}

// Changing a single code is enough to spoil the whole lookup: it returns no row, every role key
// becomes 0, and no role link matches. The code has to change before the form opens.
TEST_F(ListaTest, AMissingRoleCodeBindsEveryKeyZero)
{
    exec(QStringLiteral("UPDATE tavro_ven.tipo_entidade SET codigo_tipo_entidade = 99 WHERE codigo_tipo_entidade = 10"));
    abre();
    EXPECT_EQ(ids(), (std::set<int>{4}));  // only the entity without links
    // All the boxes are hidden, not just the one whose code is missing.
    for (QCheckBox* b : lista->CheckBoxes)
        EXPECT_TRUE(b->isHidden());
}

TEST_F(ListaTest, BoxesOfUnusedRolesCloseUp)
{
    // The two roles are switched off before the form is created, because the boxes are placed at
    // opening.
    ativado(Papel::Assessor, 0);
    ativado(Papel::Fornecedor, 0);
    abre();
    EXPECT_TRUE(caixa(Papel::Assessor)->isHidden());
    EXPECT_TRUE(caixa(Papel::Fornecedor)->isHidden());
    // The second argument is the slot counted among the boxes still shown. With Assessor and
    // Fornecedor gone, Cliente takes slot 0, Funcionario 1 and Pecuarista 2, with no gap between
    // them.
    EXPECT_EQ(caixa(Papel::Cliente)->x(), lista->PosicaoCaixa(int(Papel::Cliente), 0));
    EXPECT_EQ(caixa(Papel::Funcionario)->x(), lista->PosicaoCaixa(int(Papel::Funcionario), 1));
    EXPECT_EQ(caixa(Papel::Pecuarista)->x(), lista->PosicaoCaixa(int(Papel::Pecuarista), 2));
    EXPECT_EQ(caixa(Papel::Terceiro)->x(), lista->PosicaoCaixa(int(Papel::Terceiro), 6));
    // The form's table, up to the font's widening.
    const double escala = lista->PosicaoCaixa(int(Papel::Terceiro), 6) / 576.0;
    EXPECT_NEAR(lista->PosicaoCaixa(int(Papel::Pecuarista), 2), 216 * escala, 1);
    EXPECT_NEAR(lista->PosicaoCaixa(int(Papel::Representante), 3), 305 * escala, 1);
    // The +1 turns "less than" into "at most": the first box may touch the next one but not
    // overlap it.
    EXPECT_LT(caixa(Papel::Cliente)->x() + caixa(Papel::Cliente)->width(), caixa(Papel::Funcionario)->x() + 1);
}

TEST_F(ListaTest, PreRegistrationButtonFollowsTheUsersFlag)
{
    for (int flag : {0, 1}) {
        // The user's flag is written before each opening, and the form is created anew for each
        // value.
        flagsUsuario(QStringLiteral("permite_efetivar_pre_cad_entid = %1").arg(flag));
        abre();
        // isHidden tells whether the button itself was hidden, whatever the state of its parents,
        // which isVisible would mix in.
        EXPECT_EQ(!lista->B_PreCadastro->isHidden(), flag == 1);
        EXPECT_EQ(!lista->ToolButton1->isHidden(), flag == 1);
        lista->Free();
        // Without this the TearDown would free the last form a second time.
        lista = nullptr;
    }
}

TEST_F(ListaTest, SearchBindsTheValueByOperatorAndCase)
{
    abre();
    // The member pointer selects the case option. Maiuscula turns "carnes" into a match for ALFA
    // CARNES, Minuscula and Identico find nothing with "CARNES" and "Carnes". "  beta " shows that
    // outer spaces are dropped, and an empty text lifts the condition. A document starting with 4
    // is found only in entity 2, since that of entity 4 starts with 0. The last text would list
    // every row if it became part of the statement; as a bound value it matches none.
    const struct {
        const char* campo;
        const char* operador;
        QRadioButton* TF_Entidade2::*caso;
        const char* texto;
        std::set<int> esperado;
    } cases[] = {
        {"nome", "Contendo", &TF_Entidade2::RadioMaiuscula, "carnes", {1}},
        {"nome", "Iniciado", &TF_Entidade2::RadioMaiuscula, "  beta ", {2}},
        {"nome", "Finalizado", &TF_Entidade2::RadioMaiuscula, "papel", {4}},
        {"nome", "Contendo", &TF_Entidade2::RadioMinuscula, "CARNES", {}},
        {"nome", "Contendo", &TF_Entidade2::RadioIdentico, "Carnes", {}},
        {"nome", "Contendo", &TF_Entidade2::RadioIdentico, "O'BRIEN", {3}},
        {"nome", "Contendo", &TF_Entidade2::RadioIdentico, "100%", {3}},
        {"nome", "Contendo", &TF_Entidade2::RadioIdentico, "--", {3}},
        {"nome", "=", &TF_Entidade2::RadioMaiuscula, "sem papel", {4}},
        {"nome", "<", &TF_Entidade2::RadioMaiuscula, "B", {1}},
        {"nome", "<>", &TF_Entidade2::RadioMaiuscula, "alfa carnes", {2, 3, 4}},
        {"codigo_entidade", "=", &TF_Entidade2::RadioMaiuscula, "2", {2}},
        {"codigo_entidade", "Iniciado", &TF_Entidade2::RadioMaiuscula, "3", {3}},
        {"cpf_cnpj", "Iniciado", &TF_Entidade2::RadioMaiuscula, "4", {2}},
        {"nome", "Contendo", &TF_Entidade2::RadioMaiuscula, "", {1, 2, 3, 4}},
        {"nome", "=", &TF_Entidade2::RadioIdentico, "x' OR '1'='1", {}},
    };
    // The cases share one open form, so each one sets the field, the operator, the case option and
    // the text before searching.
    for (const auto& c : cases) {
        lista->ComboBox1->setCurrentText(QString::fromLatin1(c.campo));
        lista->ComboBox2->setCurrentText(QString::fromLatin1(c.operador));
        (lista->*c.caso)->setChecked(true);
        lista->Word_Search->setText(QString::fromLatin1(c.texto));
        ASSERT_TRUE(roda([&] { lista->B_PesquisaClick(lista->B_Pesquisa); })) << c.texto;
        EXPECT_EQ(ids(), c.esperado) << c.campo << " " << c.operador << " " << c.texto;
    }
    EXPECT_FALSE(lista->qryEntidades->SQL().Text().contains(QStringLiteral("O'BRIEN")));
}

// Enter in the searched text searches (the menu's shortcut comes before the form's Enter rule); the
// screen is "Entidade" and shows no filter of the base; the document column holds a CNPJ whole.
TEST_F(ListaTest, EnterInTheSearchedTextSearches)
{
    abre();
    // Keyboard focus takes effect only in an active window, so the test waits for activation
    // before it types.
    lista->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(lista));
    EXPECT_EQ(lista->windowTitle(), QStringLiteral("Entidade"));
    EXPECT_FALSE(lista->B_Filtro->isVisible());
    EXPECT_FALSE(lista->B_Filtro->isEnabled());
    // A formatted CNPJ measured in the form's own font; the column must be wider than the bare
    // text.
    const int coluna = lista->fontMetrics().horizontalAdvance(QStringLiteral("04.252.011/0001-10"));
    EXPECT_GT(lista->ListaEntidades->columnWidth(3), coluna);
    lista->Word_Search->setFocus();
    QTest::keyClicks(lista->Word_Search, QStringLiteral("beta"));
    QTest::keyClick(lista->Word_Search, Qt::Key_Return);
    EXPECT_EQ(ids(), (std::set<int>{2}));
    // Focus still in the field shows that Enter was taken by the search and did not move on to the
    // next control.
    EXPECT_TRUE(lista->Word_Search->hasFocus());
}

TEST_F(ListaTest, TitleClickKeepsTheSearchAndASearchDropsTheOrder)
{
    abre();
    lista->ComboBox1->setCurrentText(QStringLiteral("nome"));
    lista->ComboBox2->setCurrentText(QStringLiteral("Finalizado"));
    lista->Word_Search->setText(QStringLiteral("s"));  // names ending in S
    ASSERT_TRUE(roda([&] { lista->B_PesquisaClick(nullptr); }));
    // Collects the ids in the order of the query, which ids() would lose.
    auto ordem = [&] {
        std::vector<int> r;
        for (lista->qryEntidades->First(); !lista->qryEntidades->Eof(); lista->qryEntidades->Next())
            r.push_back(lista->qryEntidades->FieldByName(QStringLiteral("ID_ENTIDADE"))->AsInteger());
        return r;
    };
    EXPECT_EQ(ids(), (std::set<int>{1, 3}));
    ASSERT_TRUE(roda([&] { lista->ListaEntidadesTitleClick(lista->ListaEntidades->Columns(3)); }));  // CPF / CNPJ
    EXPECT_EQ(ordem(), (std::vector<int>{1, 3}));                                                    // 112... before 529...
    ASSERT_TRUE(roda([&] { lista->ListaEntidadesTitleClick(lista->ListaEntidades->Columns(1)); }));  // name
    EXPECT_EQ(ordem(), (std::vector<int>{1, 3}));
    // Both orderings give 1 and then 3 with these rows, so only the statement's text shows that
    // the second click changed the column.
    EXPECT_TRUE(lista->qryEntidades->SQL().Text().contains(QStringLiteral("ORDER BY \"nome\"")));
    // A role change keeps both; a search drops the ordering.
    caixa(Papel::Funcionario)->setChecked(true);
    // Entity 4 would pass the role filter, but SEM PAPEL does not end in S. Its absence shows that
    // the search is still in force after the role change.
    EXPECT_EQ(ordem(), (std::vector<int>{3}));
    lista->ckTodas->setChecked(true);
    lista->Word_Search->clear();
    ASSERT_TRUE(roda([&] { lista->B_PesquisaClick(nullptr); }));
    // The opening quote belongs to the ordering that a title click writes, so an ORDER BY without
    // a quoted column would not fail this check.
    EXPECT_FALSE(lista->qryEntidades->SQL().Text().contains(QStringLiteral("ORDER BY \"")));
    EXPECT_EQ(ids(), (std::set<int>{1, 2, 3, 4}));
}

TEST_F(ListaTest, DeleteAsksAndIsRefusedByRelatedRows)
{
    abre();
    // The delete button works on the current row of the query, so the row is located first.
    ASSERT_TRUE(lista->qryEntidades->Locate(QStringLiteral("ID_ENTIDADE"), 4));
    // Each dialog is announced with its answer before the click that raises it. Answering No must
    // leave the row in place.
    dialogs.expect(QStringLiteral("Deseja excluir a entidade \"SEM PAPEL\" (código 4)?"), tavro::ui::Button::No);
    ASSERT_TRUE(roda([&] { lista->B_ExcluiClick(nullptr); }));
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tavro_ven.entidade WHERE id_entidade = 4")).toInt(), 1);
    dialogs.expect(QStringLiteral("Deseja excluir a entidade \"SEM PAPEL\""), tavro::ui::Button::Yes);
    ASSERT_TRUE(roda([&] { lista->B_ExcluiClick(nullptr); }));
    EXPECT_EQ(committed(QStringLiteral("SELECT count(*) FROM tavro_ven.entidade WHERE id_entidade = 4")).toInt(), 0);
    // The test does not reopen the list: the delete itself must have refreshed it.
    EXPECT_EQ(ids(), (std::set<int>{1, 2, 3}));

    // Entity 1 has the role link made in SetUp, which entity 4 lacked. The question is therefore
    // followed by a second dialog with the refusal, and both are announced in that order.
    ASSERT_TRUE(lista->qryEntidades->Locate(QStringLiteral("ID_ENTIDADE"), 1));
    dialogs.expect(QStringLiteral("Deseja excluir a entidade \"ALFA CARNES\""), tavro::ui::Button::Yes);
    dialogs.expect(QStringLiteral("A entidade \"ALFA CARNES\" não pode ser excluída porque está relacionada a outras "
                                  "informações no sistema."),
                   tavro::ui::Button::OK);
    ASSERT_TRUE(roda([&] { lista->B_ExcluiClick(nullptr); }));
    EXPECT_EQ(dialogs.last().kind, tavro::ui::MsgKind::Error);
    EXPECT_EQ(dialogs.last().caption, QStringLiteral("Mensagem"));
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tavro_ven.entidade WHERE id_entidade = 1")).toInt(), 1);
}

TEST_F(ListaTest, TicksAreRestoredAtTheNextOpening)
{
    abre();
    caixa(Papel::Fornecedor)->setChecked(true);
    // Freeing the form drops its widgets, so the tick found after the second opening must have
    // been stored outside them.
    lista->Free();
    lista = nullptr;
    abre();
    EXPECT_TRUE(caixa(Papel::Fornecedor)->isChecked());
    EXPECT_FALSE(lista->ckTodas->isChecked());
    EXPECT_EQ(ids(), (std::set<int>{2, 4}));
}

TEST_F(ListaTest, TheRoleFilterDialogBindsItsOwnKeys)
{
    abre();
    // Opening the list is enough to create the filter dialog; the test uses it without showing it.
    ASSERT_NE(F_Pesquisa_Entidade2, nullptr);
    F_Pesquisa_Entidade2->CheckBoxes[int(Papel::Funcionario)]->setChecked(true);
    ASSERT_TRUE(roda([&] { F_Pesquisa_Entidade2->B_OKClick(nullptr); }));
    EXPECT_EQ(ids(), (std::set<int>{3, 4}));
    // With no box ticked, the dialog leaves only the entity without links, whereas the list's own
    // boxes fall back to "Todas" and show every role.
    for (QCheckBox* b : F_Pesquisa_Entidade2->CheckBoxes)
        b->setChecked(false);
    ASSERT_TRUE(roda([&] { F_Pesquisa_Entidade2->B_OKClick(nullptr); }));
    EXPECT_EQ(ids(), (std::set<int>{4}));
}

TEST_F(ListaTest, TheListingShowsTheGrid)
{
    abre();
    // The handler is announced before the click because the preview appears during it, and it
    // closes the preview so that the click can return.
    dialogs.expectForm(QStringLiteral("F_Preview"), [](tavro::ui::TForm& f) {
        EXPECT_EQ(f.Caption().contains(QStringLiteral("Entidades")) || !f.Caption().isEmpty(), true);
        f.Close();
    });
    ASSERT_TRUE(roda([&] { lista->B_PrintClick(lista->B_Print); }));
}

TEST_F(ListaTest, NewAndAlterOpenTheDetailScreen)
{
    setupUsuario();
    abre();
    dialogs.expectForm(QStringLiteral("F_Entidade2_Detalhe"), [](tavro::ui::TForm& f) {
        auto& d = static_cast<TF_Entidade2_Detalhe&>(f);
        EXPECT_EQ(F_Entidade2_Detalhe, &d);
        EXPECT_EQ(d.situacao, QStringLiteral("N"));
        EXPECT_EQ(d.qryEntidade->State(), dsInsert);
        // Cancelling the pending insert lets the form close without asking whether to save; no
        // such question is announced here.
        d.qryEntidade->Cancel();
        f.Close();
    });
    ASSERT_TRUE(roda([&] { lista->B_NovoClick(nullptr); }));
    EXPECT_TRUE(lista->isNovoCliente);
    // The global pointer must be cleared once the detail form is gone, as a later opening sets it
    // again.
    EXPECT_EQ(F_Entidade2_Detalhe, nullptr);

    ASSERT_TRUE(lista->qryEntidades->Locate(QStringLiteral("ID_ENTIDADE"), 2));
    dialogs.expectForm(QStringLiteral("F_Entidade2_Detalhe"), [this](tavro::ui::TForm& f) {
        auto& d = static_cast<TF_Entidade2_Detalhe&>(f);
        EXPECT_EQ(d.situacao, QStringLiteral("A"));
        EXPECT_EQ(d.qryEntidade->FieldByName(QStringLiteral("ID_ENTIDADE"))->AsInteger(), 2);
        EXPECT_TRUE(d.TipoMarcado(Papel::Fornecedor));
        d.qryEntidade->Edit();
        d.qryEntidade->FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("BETA RENOMEADA"));
        // Closing with an edit pending raises the question, so its answer is announced inside the
        // handler, before Close.
        dialogs.expect(QStringLiteral("Deseja gravar os dados?"), tavro::ui::Button::Yes);
        // Moving off row 2 makes the check after the click meaningful: the list has to return to
        // the remembered row by itself.
        lista->qryEntidades->First();  // the list moves meanwhile
        f.Close();
    });
    ASSERT_TRUE(roda([&] { lista->ListaEntidadesDblClick(nullptr); }));
    EXPECT_EQ(committed(QStringLiteral("SELECT nome FROM tavro_ven.entidade WHERE id_entidade = 2")).toString(),
              QStringLiteral("BETA RENOMEADA"));
    // Back on the remembered row, which shows what it had: the list is not reopened.
    EXPECT_EQ(lista->qryEntidades->FieldByName(QStringLiteral("ID_ENTIDADE"))->AsInteger(), 2);
    EXPECT_EQ(lista->qryEntidades->FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("BETA FRIGORIFICO"));
}

// The limit is inclusive: 3 x 3600 = 10800 seconds passes in both directions, and 10801 is already
// refused.
TEST(ClockRule, ThreeHoursEitherWayAreAccepted)
{
    const QDateTime local(QDate(2026, 5, 1), QTime(12, 0));
    const struct {
        qint64 segundos;
        bool divergente;
    } cases[] = {{0, false}, {10800, false}, {-10800, false}, {10887, true}, {-10887, true}, {10801, true}};
    for (const auto& c : cases)
        EXPECT_EQ(RelogioDivergente(local.addSecs(c.segundos), local), c.divergente) << c.segundos;
}

TEST_F(EntidadesTest, ModalListIsShownOrRefusedByTheClocks)
{
    // First with the clocks in agreement: the modal call returns once the handler has closed the
    // form, and the global pointer is null again.
    dialogs.expectForm(QStringLiteral("F_Entidade2"), [](tavro::ui::TForm& f) { f.Close(); });
    ASSERT_TRUE(roda([] { ExEntidade2(true); }));
    EXPECT_EQ(F_Entidade2, nullptr);
    // The session's clock four hours ahead of the computer's.
    const int minutos = QDateTime::currentDateTime().offsetFromUtc() / 60 + 4 * 60;
    // The sign is written once and both parts use the absolute value, since the remainder of a
    // negative number would bring its own minus: -330 becomes -05:30. The setting changes this
    // session alone.
    exec(QStringLiteral("SET TIME ZONE INTERVAL '%1%2:%3' HOUR TO MINUTE")
             .arg(minutos < 0 ? QStringLiteral("-") : QStringLiteral("+"))
             .arg(std::abs(minutos) / 60, 2, 10, QLatin1Char('0'))
             .arg(std::abs(minutos) % 60, 2, 10, QLatin1Char('0')));
    dialogs.expect(QStringLiteral("Data/hora do servidor é muito diferente do computador local."), tavro::ui::Button::OK);
    ASSERT_TRUE(roda([] { ExEntidade2(true); }));
    EXPECT_EQ(dialogs.last().kind, tavro::ui::MsgKind::Warning);
    EXPECT_EQ(F_Entidade2, nullptr);
}

TEST_F(EntidadesTest, ListsShownWithoutWaitingAreFreedByLibExit)
{
    // With false the call returns while the list is still open, so two calls leave two lists,
    // although there is a single global F_Entidade2.
    ASSERT_TRUE(roda([] { ExEntidade2(false); }));
    ASSERT_TRUE(roda([] { ExEntidade2(false); }));
    EXPECT_EQ(ListasAbertas(), 2);
    // LibExit must free every open list, not just the one the global pointer names, and leave that
    // pointer null.
    tavro::frame::LibExit();
    EXPECT_EQ(ListasAbertas(), 0);
    EXPECT_EQ(F_Entidade2, nullptr);
}
