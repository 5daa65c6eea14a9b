// "Folha Pagamento": the experience contract as a table on its function, then the tab on the
// screen: the company's FPAS and its right, the contractual salary, the admission date's exit and
// the insalubrity percentage.

#include "../partes.h"
#include "funcionario_acesso.h"
#include "funcionario_fixture.h"

#include "entities/funcionario/u_entidade2_funcionario.h"

#include <QCheckBox>
#include <QFormLayout>

using namespace funcionariotest;
using tavro::entities::TExperiencia;

// Checks the experience contract's date arithmetic on a plain TExperiencia, then the payroll tab
// of the employee screen, where the same 90-day limit shows in the row's fields. The screen tests
// share a fixture with one current employment in each of two companies, and choose between them by
// RE through the per-company list. Each enters the tab with entraFolha before checking it, since
// entering can fill fields and lock controls. Exit and button handlers are called directly through
// Acesso, and what was saved is read back with committed.
TEST(Experiencia, TheContractNeverExceedsNinetyDays)
{
    // The admission day counts as day one: 45 days from 1 March end on 14 April, the extension
    // starts on 15 April, and day 90 is 29 May. Every case with an extension ends on that day.
    const QDate marco(2024, 3, 1);
    const struct {
        const char* caso;
        // Variants, because the period may arrive as a number, as text or empty. An empty
        // extension takes what is left of the 90 days: 45 after 45, 30 after 60, 0 after 90.
        QVariant primeiro, prorrogacao;
        bool soProrrogacao;
        QDate final;  // given for the extension alone
        QDate esperadoFinal;
        QVariant esperadoProrrogacao;
        QDate inicioProrrogacao, finalProrrogacao;
    } casos[] = {
        {"45 days, the extension by default",
         45,
         QVariant(),
         false,
         {},
         QDate(2024, 4, 14),
         45,
         QDate(2024, 4, 15),
         QDate(2024, 5, 29)},
        {"90 days, no extension", 90, QVariant(), false, {}, QDate(2024, 5, 29), 0, {}, {}},
        {"30 days with 80 typed", 30, 80, false, {}, QDate(2024, 3, 30), 60, QDate(2024, 3, 31), QDate(2024, 5, 29)},
        {"the period typed as text",
         QStringLiteral("60"),
         QVariant(),
         false,
         {},
         QDate(2024, 4, 29),
         30,
         QDate(2024, 4, 30),
         QDate(2024, 5, 29)},
        {"the extension alone, cut", 60, 40, true, QDate(2024, 4, 29), QDate(2024, 4, 29), 30, QDate(2024, 4, 30),
         QDate(2024, 5, 29)},
        {"the extension alone, 0", 60, 0, true, QDate(2024, 4, 29), QDate(2024, 4, 29), 0, {}, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TExperiencia e;
        e.admissao = marco;
        e.primeiroPeriodo = c.primeiro;
        e.prorrogacao = c.prorrogacao;
        e.final = c.final;
        // A stale date put in on purpose: with an extension of 0 the start must come back invalid,
        // which an untouched field could not prove.
        e.inicioProrrogacao = QDate(2000, 1, 1);  // replaced or cleared
        // Both functions change the struct in place. The first works out the whole contract from
        // the admission, the second only the extension, counting from the final date it is given.
        c.soProrrogacao ? tavro::entities::CalculaProrrogacao(e) : tavro::entities::CalculaExperiencia(e);
        if (!c.soProrrogacao) {
            EXPECT_EQ(e.inicio, marco);
        }
        EXPECT_EQ(e.final, c.esperadoFinal);
        // Compared as numbers, so a null extension and a stored 0 pass alike.
        EXPECT_EQ(e.prorrogacao.toInt(), c.esperadoProrrogacao.toInt());
        EXPECT_EQ(e.inicioProrrogacao, c.inicioProrrogacao);
        EXPECT_EQ(e.finalProrrogacao, c.finalProrrogacao);
    }
    // An empty first period computes nothing (no conversion error); no admission counts from the zero date.
    for (const QVariant& vazio : {QVariant(), QVariant(QString())}) {
        // A fresh struct for each kind of empty, null and empty text, so an invalid start shows
        // that nothing was computed.
        TExperiencia e;
        e.admissao = marco;
        e.primeiroPeriodo = vazio;
        tavro::entities::CalculaExperiencia(e);
        EXPECT_FALSE(e.inicio.isValid());
        EXPECT_TRUE(e.prorrogacao.isNull());
    }
    TExperiencia semData;
    semData.primeiroPeriodo = 30;
    tavro::entities::CalculaExperiencia(semData);
    // 30 December 1899 is day zero of the TDateTime calendar, which is what a missing admission
    // date counts as.
    EXPECT_EQ(semData.inicio, QDate(1899, 12, 30));
}

namespace {

class FuncionarioFolhaTest : public FuncionarioTest {
protected:
    void SetUp() override
    {
        FuncionarioTest::SetUp();
        // With payroll on, the screen is reached through the list, so each test passes the RE of
        // the line to open: 12 for company 1, 13 for company 2.
        config(QStringLiteral("utiliza_folha_pagamento"), 1);
        funcionario(700, 700, 1, 12);
        funcionario(701, 700, 2, 13);
        link(700, Papel::Funcionario);
        database->Commit();
    }
    // The payroll tab entered as the user does.
    static void entraFolha(Tela& t)
    {
        // Changes the page itself instead of calling a handler, so whatever the screen does on
        // entering the tab takes place.
        parte<tavro::ui::TPageControl>(t, "PageControl1")->setCurrentWidget(parte<tavro::ui::TTabSheet>(t, "tsFolhaPagamento"));
    }
    // For checks that need no more than a plain widget; returns null when no control has that
    // name.
    static QWidget* controle(Tela& t, const char* nome) { return t.findChild<QWidget*>(QString::fromLatin1(nome)); }
};

}  // namespace

TEST_F(FuncionarioFolhaTest, TheCompanysFpasFillsAnEmptyOneAndItsRightUnlocksIt)
{
    // Row 701 already has its FPAS while 700 has none, so one case fills the field and the other
    // must leave it alone.
    exec(QStringLiteral("UPDATE tavro_rh.funcionario SET codigo_fpas = 515 WHERE codigo_funcionario = 701"));
    database->Commit();
    const struct {
        double re;
        int fpas;
        const char* descricao;
        // Follows the last column of parametro_folha in the fixture: 0 for company 1 keeps the
        // field locked, 1 for company 2 opens it.
        bool livre;  // PERMITE_PERSONALIZAR_FPAS of the company
    } casos[] = {{12, 507, "INDUSTRIA", false}, {13, 515, "COMERCIO", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.re);
        abre(700);
        ASSERT_TRUE(abreFuncionario(
            [&](Tela& t) {
                // Puts the row in browse first, so an edit state seen after entering the tab can
                // come only from the fill.
                t.qryFuncionario->Cancel();
                entraFolha(t);
                EXPECT_EQ(parte<tavro::ui::TPageControl>(t, "PageControl3")->ActivePage(),
                          parte<tavro::ui::TTabSheet>(t, "TabSheet8"));
                EXPECT_EQ(campo(t, "CODIGO_FPAS")->AsInteger(), c.fpas);
                EXPECT_EQ(campo(t, "DESCRICAO_FPAS")->AsString(), QString::fromLatin1(c.descricao));
                // Row 700 gets 507 from its company and goes into edit; row 701 already holds 515,
                // so looking at the tab must not leave it modified.
                EXPECT_EQ(t.qryFuncionario->State(), c.re == 12 ? dsEdit : dsBrowse) << "put in edit when filled";
                EXPECT_EQ(controle(t, "DBEdit14")->isEnabled(), c.livre);
                EXPECT_EQ(controle(t, "btnFPas")->isEnabled(), c.livre);
                t.qryFuncionario->Cancel();
            },
            c.re));
    }
}

TEST_F(FuncionarioFolhaTest, AdmissionContractualSalaryAndInsalubrity)
{
    // The stored salary of 1500 locks its field, the 45 days feed the contract dates, and the 0
    // hides the percentage's line at first.
    exec(
        QStringLiteral("UPDATE tavro_rh.funcionario SET salario_contratual = 1500, dias_primeiro_periodo = 45, "
                       "possui_adicional_insalubridade = 0 WHERE codigo_funcionario = 700"));
    exec(QStringLiteral(
        "UPDATE tavro_rh.funcionario SET salario_contratual = 0, dias_primeiro_periodo = 30 WHERE codigo_funcionario = 701"));
    database->Commit();
    abre(700);
    ASSERT_TRUE(abreFuncionario(
        [&](Tela& t) {
            entraFolha(t);
            parte<tavro::ui::TPageControl>(t, "PageControl3")->setCurrentWidget(parte<tavro::ui::TTabSheet>(t, "TabSheet2"));
            EXPECT_FALSE(controle(t, "DBEdit53")->isEnabled()) << "a stored contractual salary";
            EXPECT_EQ(t.qryFuncionario->State(), dsEdit);
            // The admission date's exit: the contract, and the last exam when it has none.
            Acesso<Tela>::DateEdit1Enter(t, nullptr);
            // Set between the Enter and Exit handlers, the order in which focus would run them.
            define(t, "DATA_ADMISSAO", QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
            Acesso<Tela>::DateEdit1Exit(t, nullptr);
            EXPECT_EQ(campo(t, "DATA_FINAL_EXPERIENCIA")->AsDateTime().date(), QDate(2024, 4, 14));
            // The row has 45 days for the first period and no extension, so the rest of the 90 is
            // filled in.
            EXPECT_EQ(campo(t, "DIAS_PRORROGACAO")->AsInteger(), 45);
            EXPECT_EQ(campo(t, "DATA_FINAL_PRORROGACAO")->AsDateTime().date(), QDate(2024, 5, 29));
            // The row had no exam date, so it takes the admission date.
            EXPECT_EQ(campo(t, "DATA_ULTIMO_EXAME")->AsDateTime().date(), QDate(2024, 3, 1));
            // The extension's exit alone.
            define(t, "DIAS_PRORROGACAO", 70);
            Acesso<Tela>::DBEdit54Exit(t, nullptr);
            EXPECT_EQ(campo(t, "DIAS_PRORROGACAO")->AsInteger(), 45) << "cut to the 90 days";
            // "Cálculo": the percentage's line follows the insalubrity box.
            parte<tavro::ui::TPageControl>(t, "PageControl3")->setCurrentWidget(parte<tavro::ui::TTabSheet>(t, "TabSheet6"));
            QWidget* percentual = controle(t, "DBEdit55");
            // The edit may sit inside a container that is the form's real row, so this climbs from
            // parent to parent until a QFormLayout knows the widget, then asks for that row's
            // visibility. With no such layout it answers true, which would fail the first check
            // below.
            auto linhaVisivel = [&] {
                for (QWidget* w = percentual; w && w->parentWidget(); w = w->parentWidget())
                    if (auto* form = qobject_cast<QFormLayout*>(w->parentWidget()->layout()); form && form->indexOf(w) >= 0)
                        return form->isRowVisible(w);
                return true;
            };
            EXPECT_FALSE(linhaVisivel());
            t.findChild<QCheckBox*>(QStringLiteral("DBCheckBox53"))->click();
            EXPECT_EQ(campo(t, "POSSUI_ADICIONAL_INSALUBRIDADE")->AsInteger(), 1);
            EXPECT_TRUE(linhaVisivel());
            // Saves all the changes above at once; the query after the screen closes looks for
            // them in the committed row.
            ASSERT_TRUE(roda([&] { t.B_GravaClick(nullptr); }));
        },
        12));
    // In SQL a null in a concatenation makes the whole result null, so a date that was not saved
    // fails this check too.
    EXPECT_EQ(committed(QStringLiteral("SELECT to_char(data_final_prorrogacao, 'YYYY-MM-DD') || '/' || "
                                       "to_char(data_ultimo_exame, 'YYYY-MM-DD') FROM tavro_rh.funcionario "
                                       "WHERE codigo_funcionario = 700"))
                  .toString(),
              QStringLiteral("2024-05-29/2024-03-01"));
    // A contractual salary of 0 stays open.
    abre(700);
    // Opens company 2's line this time, whose salary is 0: a zero counts as not yet set and leaves
    // the field open.
    ASSERT_TRUE(abreFuncionario(
        [&](Tela& t) {
            entraFolha(t);
            parte<tavro::ui::TPageControl>(t, "PageControl3")->setCurrentWidget(parte<tavro::ui::TTabSheet>(t, "TabSheet2"));
            EXPECT_TRUE(controle(t, "DBEdit53")->isEnabled());
            t.qryFuncionario->Cancel();
        },
        13));
}

TEST_F(FuncionarioFolhaTest, TheCopyRefusesAnEmptyOrTheSameOriginAndStoresPendingEditsFirst)
{
    // The origin's values differ from the target's, its name included, so the final check can tell
    // copied fields from kept ones.
    exec(
        QStringLiteral("UPDATE tavro_rh.funcionario SET estagiario = 1, dias_primeiro_periodo = 60, salario = 2500, "
                       "nome = 'MARIA ORIGEM' WHERE codigo_funcionario = 701"));
    database->Commit();
    abre(700);
    ASSERT_TRUE(abreFuncionario(
        [&](Tela& t) {
            entraFolha(t);
            const struct {
                const char* caso;
                QString texto;  // typed in the panel's edit
                const char* recusa;
            } recusas[] = {
                {"empty", QString(), "Informe o funcionário de origem da cópia!"},
                {"the shown employee", QStringLiteral("700"), "O funcionário de origem deve ser o de outro funcionário!"}};
            for (const auto& r : recusas) {
                SCOPED_TRACE(r.caso);
                parte<tavro::ui::TNumEdit>(t, "edtFuncionario")->setText(r.texto);
                dialogs.expect(QString::fromUtf8(r.recusa), Button::OK);
                // roda gives false when the handler is stopped by the refusal, so nothing is
                // copied in either case.
                EXPECT_FALSE(roda([&] { Acesso<Tela>::btnExecutarCopiaClick(t, parte<QToolButton>(t, "btnExecutarCopia")); }));
            }
            // A pending edit that is never saved explicitly; it reaches the table only if the copy
            // stores it first.
            define(t, "CNH", QStringLiteral("77"));
            parte<tavro::ui::TNumEdit>(t, "edtFuncionario")->SetValue(701);
            // Setting the value in code moves no focus, so the exit that looks up the employee's
            // name is called by hand.
            Acesso<Tela>::edtFuncionarioExit(t, parte<tavro::ui::TNumEdit>(t, "edtFuncionario"));
            EXPECT_EQ(parte<QLabel>(t, "lblFuncionario")->text(), QStringLiteral("MARIA ORIGEM"));
            ASSERT_TRUE(roda([&] { Acesso<Tela>::btnExecutarCopiaClick(t, parte<QToolButton>(t, "btnExecutarCopia")); }));
            EXPECT_EQ(campo(t, "CODIGO_FUNCIONARIO")->AsInteger(), 700) << "the row reopened";
            EXPECT_EQ(campo(t, "ESTAGIARIO")->AsInteger(), 1);
            // Browse shows that the copy left nothing pending on the reopened row.
            EXPECT_EQ(t.qryFuncionario->State(), dsBrowse);
        },
        12));
    // The 77 is the target's own edit; 1, 60 and 2500.00 come from row 701; the name is still the
    // target's, not MARIA ORIGEM.
    EXPECT_EQ(committed(QStringLiteral(
                            "SELECT cnh || '/' || estagiario || '/' || dias_primeiro_periodo || '/' || salario || '/' || nome "
                            "FROM tavro_rh.funcionario WHERE codigo_funcionario = 700"))
                  .toString(),
              QStringLiteral("77/1/60/2500.00/JOAO DA SILVA"))
        << "the edit stored first, the payroll data copied and committed, the personal data kept";
}
