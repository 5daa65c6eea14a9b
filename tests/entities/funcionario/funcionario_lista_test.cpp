// The per-company list the detail screen shows before the employee screen when the payroll is in
// use: one line per company, "&Novo" and "&Altera", and its reopen by the employee screen's close.

#include "../partes.h"
#include "funcionario_fixture.h"

#include "platform/ui/dbgrid.h"

#include <QAction>
#include <QToolButton>

using namespace funcionariotest;
using Lista = TF_Entidade2_Detalhe_Funcionario_Empresa;

namespace {

// Fixture with three employments of entity 700 in two companies and the payroll switch on, which
// is what makes the role panel show the list. The tests go through mostraLista(), which opens the
// list, runs the given checks on it and closes it.
class FuncionarioListaTest : public FuncionarioTest {
protected:
    void SetUp() override
    {
        FuncionarioTest::SetUp();
        // Company 1 gets two employments, 700 with RE 11 and an end date, and 702 with RE 13 and
        // none; company 2 gets 710 with RE 5. The list must fold the first two into one line.
        funcionario(700, 700, 1, 11, QStringLiteral("2020-03-31"));
        funcionario(702, 700, 1, 13);
        funcionario(710, 700, 2, 5);
        link(700, Papel::Funcionario);
        config(QStringLiteral("utiliza_folha_pagamento"), 1);
        database->Commit();
        abre(700);
    }
    // Shows the list from the role panel; acao runs on it, then it is closed.
    bool mostraLista(const std::function<void(Lista&)>& acao)
    {
        // The expectation is set before the handler runs, because the list opens inside that call.
        // The result is that of roda(), so callers assert on it.
        dialogs.expectForm(kListaForm, [acao](TForm& f) {
            acao(dynamic_cast<Lista&>(f));
            f.Close();
        });
        detalhe->rbTipos[int(Papel::Funcionario)]->setChecked(true);
        return roda([&] { detalhe->bbEditTipoEntidadeClick(nullptr); });
    }
};

}  // namespace

TEST_F(FuncionarioListaTest, OneLinePerCompanyWithItsHighestCodes)
{
    // The caption shows the entity's code and not its id 700, so the code is read from the table.
    const QString codigo =
        value(QStringLiteral("SELECT codigo_entidade FROM tavro_ven.entidade WHERE id_entidade = 700")).toString();
    ASSERT_TRUE(mostraLista([&](Lista& l) {
        EXPECT_EQ(l.Caption(), QStringLiteral("Funcionário: ") + codigo + QStringLiteral(" - JOAO DA SILVA"));
        ASSERT_EQ(l.MainTable->RecordCount(), 2);
        // For company 1 the higher of 700 and 702 and of 11 and 13 is expected, which gives 702
        // and 13; company 2 has the single pair 710 and 5.
        const struct {
            int empresa, funcionario, re;
            const char* razao;
        } linhas[] = {{1, 702, 13, "FRIGORIFICO UM LTDA"}, {2, 710, 5, "FRIGORIFICO DOIS LTDA"}};
        // The query moves on in step with the expected rows, so the order by company is checked as
        // well.
        l.MainTable->First();
        for (const auto& e : linhas) {
            EXPECT_EQ(l.MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger(), e.empresa);
            EXPECT_EQ(l.MainTable->FieldByName(QStringLiteral("CODIGO_FUNCIONARIO"))->AsInteger(), e.funcionario);
            EXPECT_EQ(l.MainTable->FieldByName(QStringLiteral("CODIGO_RE"))->AsInteger(), e.re);
            EXPECT_EQ(l.MainTable->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString(), QString::fromLatin1(e.razao));
            l.MainTable->Next();
        }
        EXPECT_EQ(l.cxGrid1->ColumnByField(QStringLiteral("CODIGO_EMPRESA"))->Title, QStringLiteral("Código"));
        EXPECT_EQ(l.cxGrid1->ColumnByField(QStringLiteral("RAZAO_SOCIAL"))->Title, QStringLiteral("Empresa"));
        // The buttons and the menu's actions are separate objects, so hiding is checked on both.
        for (QToolButton* b : {l.B_Localiza, l.B_Filtro, l.B_Print, l.B_Exclui})
            EXPECT_TRUE(b->isHidden()) << b->objectName().toStdString();
        for (QAction* a : {l.Filtro1, l.Imprime1, l.Exclui1})
            EXPECT_FALSE(a->isVisible()) << a->objectName().toStdString();
        EXPECT_TRUE(l.B_Novo->isEnabled());
        EXPECT_TRUE(l.B_Altera->isEnabled());
    }));
}

TEST_F(FuncionarioListaTest, NovoStartsANewEmploymentAndTheCloseReopensTheList)
{
    ASSERT_TRUE(mostraLista([&](Lista& l) {
        // The list can be captured by reference because the click below returns after the employee
        // screen has closed, while the list is still shown.
        dialogs.expectForm(QStringLiteral("F_Entidade2_Funcionario"), [&](TForm& f) {
            auto& t = dynamic_cast<Tela&>(f);
            EXPECT_TRUE(t.qryFuncionario->IsEmpty()) << "a company without rows";
            EXPECT_TRUE(parte<tavro::ui::TDBEdit>(t, "dbeEmpresa")->isEnabled());
            EXPECT_FALSE(l.MainTable->Active()) << "closed while the employee screen shows";
            t.Close();
        });
        l.B_Novo->click();
        EXPECT_TRUE(l.MainTable->Active()) << "reopened by the employee screen's close";
        EXPECT_EQ(l.MainTable->RecordCount(), 2);
    }));
}

TEST_F(FuncionarioListaTest, AlteraAndTheDoubleClickOpenTheLineInEdit)
{
    // Both ways of opening a line run the same checks, each on a freshly opened list.
    for (const bool duplo : {false, true}) {
        SCOPED_TRACE(duplo ? "double click" : "Altera");
        ASSERT_TRUE(mostraLista([&](Lista& l) {
            // Company 2 is not the first line, so employee 710 proves that the chosen line was
            // opened.
            ASSERT_TRUE(l.MainTable->Locate(QStringLiteral("CODIGO_EMPRESA"), 2));
            dialogs.expectForm(QStringLiteral("F_Entidade2_Funcionario"), [&](TForm& f) {
                auto& t = dynamic_cast<Tela&>(f);
                EXPECT_EQ(t.qryFuncionario->RecordCount(), 1);
                EXPECT_EQ(campo(t, "CODIGO_FUNCIONARIO")->AsInteger(), 710);
                EXPECT_EQ(t.qryFuncionario->State(), dsEdit);
                t.qryFuncionario->Cancel();
                t.Close();
            });
            if (duplo)
                l.cxGrid1->OnDblClick(l.cxGrid1);
            else
                l.B_Altera->click();
            // The cursor was on company 2 before the screen opened. Standing on company 1 now
            // shows that the query was opened again and did not just stay as it was.
            EXPECT_EQ(l.MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger(), 1) << "reopened at its first line";
        }));
    }
}

TEST_F(FuncionarioListaTest, WithoutRowsOrWithTheSwitchOffTheEmployeeScreenOpensDirectly)
{
    // The two reasons for skipping the list are tried apart: first no employee rows with the
    // switch still on, then a row with the switch off.
    for (const bool semLinhas : {true, false}) {
        SCOPED_TRACE(semLinhas ? "no rows" : "switch off");
        if (semLinhas)
            exec(QStringLiteral("DELETE FROM tavro_rh.funcionario"));
        else
            config(QStringLiteral("utiliza_folha_pagamento"), 0);
        database->Commit();
        abre(700);
        // An unexpected list would fail the test.
        ASSERT_TRUE(abreFuncionario([&](Tela& t) {
            // The screen is empty in the first round and shows the stored employment in the
            // second.
            EXPECT_EQ(t.qryFuncionario->IsEmpty(), semLinhas);
            t.qryFuncionario->Cancel();
            t.B_Sair->click();
        }));
        // Puts an employment back after the first round, so that in the second the switch alone
        // can be the reason for no list. After the second round the row exists already and the
        // insert does nothing.
        exec(QStringLiteral(
            "INSERT INTO tavro_rh.funcionario (codigo_funcionario, id_entidade, tipo, nome, codigo_empresa, codigo_re) "
            "VALUES (702, 700, 'PR', 'JOAO DA SILVA', 1, 13) ON CONFLICT DO NOTHING"));
        database->Commit();
    }
}
