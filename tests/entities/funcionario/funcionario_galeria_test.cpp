// Pictures of the employee screen on the demo employee (suite/demo/90_funcionarios.sql): the
// "Geral" tab, the permissions, the cost objects and the lists with their dialogs, opened from the
// role panel.

#include "funcionario_acesso.h"
#include "funcionario_fixture.h"
#include "support/galeria.h"

#include "entities/funcionario/funcionario_aberto.h"
#include "entities/funcionario/u_entidade2_funcionario.h"
#include "entities/registro_telas.h"
#include "platform/db/query.h"
#include "platform/ui/dbgrid.h"

#include <QDir>
#include <QFile>

using papeistest::PapeisTest;
using tavro::entities::Papel;
using tavro::test::colours;
using tavro::test::shoot;

namespace {

// Fixture for the pictures: the demo companies and the demo employee are loaded over what
// ComUsuarios prepares, and the test then runs as admin. Both gallery tests open entity 900002 and
// end up on employee 900021. A picture is not compared with a stored one; it passes when colours()
// gives more than 8 for it, so the values that matter are checked separately, next to the picture
// that shows them.
class EntityGalleryFuncionario : public funcionariotest::ComUsuarios<PapeisTest> {
protected:
    void SetUp() override
    {
        ComUsuarios<PapeisTest>::SetUp();
        // The demo's companies, then its employee.
        for (const char* arquivo : {"10_empresas.sql", "90_funcionarios.sql"}) {
            QFile demo(QDir(QStringLiteral(TAVRO_DEMO_DIR)).filePath(QLatin1String(arquivo)));
            // A fatal failure in SetUp makes googletest skip the test body, so a missing script is
            // reported by its name here and not later as a missing employee.
            ASSERT_TRUE(demo.open(QIODevice::ReadOnly)) << arquivo;
            TQuery carga;
            carga.SetDatabaseName(QStringLiteral("Data_Base"));
            // The script is decoded as UTF-8 and goes to the database as one SQL text with a
            // single ExecSQL, so it has to be runnable in that form.
            carga.SQL().SetText(QString::fromUtf8(demo.readAll()));
            ASSERT_TRUE(roda([&] { carga.ExecSQL(); })) << "the demo rows load on the suite: " << arquivo;
        }
        // The demo employee's postal code (70_entidades.sql holds it in the demo).
        exec(
            QStringLiteral("INSERT INTO tavro_fin.cidade (id_cidade, codigo, descricao, uf, codigo_municipio_ibge) "
                           "VALUES (1, 1, 'BRUSQUE', 'SC', 4202909) ON CONFLICT DO NOTHING"));
        // The postal code names city 1, so the city above goes in first. ON CONFLICT DO NOTHING
        // keeps a row that is already there and lets the setup go on.
        exec(
            QStringLiteral("INSERT INTO tavro_fin.cep (cep, logradouro, codigo_cidade, bairro) "
                           "VALUES ('88350-000', 'AV BEIRA RIO', 1, 'CENTRO') ON CONFLICT DO NOTHING"));
        exec(QStringLiteral("SELECT pkg_tavro.set_empresa(1)"));
        // The loaded rows are committed before the user changes and before a screen opens, so they
        // no longer depend on this transaction.
        database->Commit();
        comoUsuario(QStringLiteral("admin"));  // the permissions tab is an administrator's
    }
    // The lists' pictures and their dialogs' on the shown employee screen, which is then closed.
    void lista(TF_Entidade2_Funcionario& t);
};

}  // namespace

TEST_F(EntityGalleryFuncionario, TheDemoEmployeesTabs)
{
    abre(900002);
    // The lambda runs on the employee screen while it is shown, and its last step closes the
    // screen.
    ASSERT_TRUE(abrePapel<TF_Entidade2_Funcionario>(
        Papel::Funcionario, QStringLiteral("F_Entidade2_Funcionario"), [](TF_Entidade2_Funcionario& t) {
            t.resize(1000, 700);
            // An edit the screen may have opened with is dropped before Locate moves the query to
            // employee 900021; the row is then put in edit again, which is the state the pictures
            // show.
            t.qryFuncionario->Cancel();
            ASSERT_TRUE(t.qryFuncionario->Locate(QStringLiteral("CODIGO_FUNCIONARIO"), 900021));
            t.qryFuncionario->Edit();
            // A wrong or empty description could still give a colourful picture, so the function's
            // and the insurer's texts are compared by value first.
            EXPECT_EQ(t.qryFuncionario->FieldByName(QStringLiteral("DESCRICAO_FUNCAO"))->AsString(), QStringLiteral("MOTORISTA"));
            EXPECT_EQ(t.qryFuncionario->FieldByName(QStringLiteral("NOME_SEGURADORA"))->AsString(),
                      QStringLiteral("SEGURADORA DO VALE S/A"));
            parte<tavro::ui::TPageControl>(t, "PageControl1")->SetActivePage(parte<tavro::ui::TTabSheet>(t, "tsGeral"));
            EXPECT_GT(colours(shoot(t, QStringLiteral("entidade_funcionario"))), 8);
            parte<tavro::ui::TPageControl>(t, "PageControl1")->SetActivePage(parte<tavro::ui::TTabSheet>(t, "tsDocumentos"));
            EXPECT_GT(colours(shoot(t, QStringLiteral("entidade_funcionario_documentos"))), 8);
            // The tab's visibility is asserted before it is made active; it depends on the admin
            // user chosen at the end of SetUp.
            ASSERT_TRUE(parte<tavro::ui::TTabSheet>(t, "tsPermissoes")->TabVisible());
            parte<tavro::ui::TPageControl>(t, "PageControl1")->SetActivePage(parte<tavro::ui::TTabSheet>(t, "tsPermissoes"));
            // The two checks belong together: the commission permission is not ticked for this
            // employee, so the control for its change mode must be hidden. isHidden() tells
            // whether the control itself was hidden, whatever the state of its parents.
            EXPECT_FALSE(Acesso<TF_Entidade2_Funcionario>::ControlePermissao(t, QStringLiteral("PERMITE_VISUALIZAR_COMISSAO"))
                             ->property("checked")
                             .toBool());
            EXPECT_TRUE(
                Acesso<TF_Entidade2_Funcionario>::ControlePermissao(t, QStringLiteral("MODO_ALTERACAO_COMISSAO"))->isHidden())
                << "shown with its box only";
            EXPECT_GT(colours(shoot(t, QStringLiteral("entidade_funcionario_permissoes"))), 8);
            parte<tavro::ui::TPageControl>(t, "PageControl1")->SetActivePage(parte<tavro::ui::TTabSheet>(t, "tsObjetosCusto"));
            EXPECT_EQ(parte<TQuery>(t, "qryFuncObjCusto")->RecordCount(), 5) << "the inactive one left out";
            EXPECT_GT(colours(shoot(t, QStringLiteral("entidade_funcionario_objetos_custo"))), 8);
            // The edit started above is cancelled before the exit button, so the screen closes
            // with no open row and the demo employee stays as loaded.
            t.qryFuncionario->Cancel();
            t.B_Sair->click();
        }));
}

TEST_F(EntityGalleryFuncionario, TheDemoEmployeesCompaniesPayrollAndLists)
{
    // With the payroll switch on, the role button leads to the per-company list first, and the
    // employee screen is opened from there. The switch is committed before the entity is opened.
    config(QStringLiteral("utiliza_folha_pagamento"), 1);
    database->Commit();
    abre(900002);
    detalhe->rbTipos[int(Papel::Funcionario)]->setChecked(true);
    // An expected form is announced before the click that opens it, with the code to run on it.
    // The employee screen is therefore announced inside the list's own callback, just ahead of the
    // click on B_Altera.
    dialogs.expectForm(QStringLiteral("F_Entidade2_Detalhe_Funcionario_Empresa"), [this](tavro::ui::TForm& f) {
        auto& l = dynamic_cast<TF_Entidade2_Detalhe_Funcionario_Empresa&>(f);
        EXPECT_EQ(l.MainTable->RecordCount(), 2) << "companies 1 and 2";
        EXPECT_GT(colours(shoot(l, QStringLiteral("entidade_funcionario_lista_empresas"))), 8);
        // The line chosen here decides which employee opens: company 1 leads to 900021, which the
        // inner callback checks first.
        ASSERT_TRUE(l.MainTable->Locate(QStringLiteral("CODIGO_EMPRESA"), 1));
        dialogs.expectForm(QStringLiteral("F_Entidade2_Funcionario"), [this](tavro::ui::TForm& tela) {
            auto& t = dynamic_cast<TF_Entidade2_Funcionario&>(tela);
            t.resize(1000, 700);
            EXPECT_EQ(t.qryFuncionario->FieldByName(QStringLiteral("CODIGO_FUNCIONARIO"))->AsInteger(), 900021);
            // The outer page goes to the front before a page of PageControl3 is chosen, so that
            // the payroll pages are what the pictures show.
            parte<tavro::ui::TPageControl>(t, "PageControl1")
                ->setCurrentWidget(parte<tavro::ui::TTabSheet>(t, "tsFolhaPagamento"));
            EXPECT_GT(colours(shoot(t, QStringLiteral("entidade_funcionario_folha"))), 8);
            parte<tavro::ui::TPageControl>(t, "PageControl3")->setCurrentWidget(parte<tavro::ui::TTabSheet>(t, "TabSheet2"));
            EXPECT_GT(colours(shoot(t, QStringLiteral("entidade_funcionario_folha_admissao"))), 8);
            // Comes last in this callback because lista() closes the screen when it is done.
            lista(t);
        });
        l.B_Altera->click();
        f.Close();
    });
    // The button's handler is called directly, without a sender; the role was picked beforehand by
    // its radio button, which is found by the role's number.
    ASSERT_TRUE(roda([&] { detalhe->bbEditTipoEntidadeClick(nullptr); }));
}

// The employee screen is registered by its unit (the role panel opens it by class).
TEST(RegistroFuncionario, TheEmployeeScreenIsRegistered)
{
    EXPECT_TRUE(tavro::entities::TelaRegistrada(QStringLiteral("TF_Entidade2_Funcionario")));
    // The class name is taken from the role's own entry here, so a name changed in the role table
    // but not in the registration, or the other way round, fails this test.
    EXPECT_TRUE(tavro::entities::TelaRegistrada(QString::fromLatin1(tavro::entities::InfoPapel(Papel::Funcionario).tela)));
}

void EntityGalleryFuncionario::lista(TF_Entidade2_Funcionario& t)
{
    // The counts and names below are those of employee 900021, so nothing else is tried on another
    // one.
    ASSERT_EQ(t.qryFuncionario->FieldByName(QStringLiteral("CODIGO_FUNCIONARIO"))->AsInteger(), 900021);
    parte<tavro::ui::TPageControl>(t, "PageControl1")->setCurrentWidget(parte<tavro::ui::TTabSheet>(t, "tsEmpresas"));
    EXPECT_EQ(Acesso<TF_Entidade2_Funcionario>::Empresas(t).Query->RecordCount(), 2);
    EXPECT_GT(colours(shoot(t, QStringLiteral("entidade_funcionario_empresas"))), 8);
    parte<tavro::ui::TPageControl>(t, "PageControl1")->setCurrentWidget(parte<tavro::ui::TTabSheet>(t, "tsSubordinados"));
    // The name is read from the line the query stands on when the page is shown; no Locate comes
    // before it.
    EXPECT_EQ(Acesso<TF_Entidade2_Funcionario>::Subordinados(t).Query->FieldByName(QStringLiteral("NOME"))->AsString(),
              QStringLiteral("MARCOS ANTONIO RIBEIRO"));
    EXPECT_GT(colours(shoot(t, QStringLiteral("entidade_funcionario_subordinados"))), 8);
    parte<tavro::ui::TPageControl>(t, "PageControl1")->setCurrentWidget(parte<tavro::ui::TTabSheet>(t, "tsFolhaPagamento"));
    parte<tavro::ui::TPageControl>(t, "PageControl3")->setCurrentWidget(t.findChild<QWidget*>(QStringLiteral("TabSheet5")));
    EXPECT_EQ(Acesso<TF_Entidade2_Funcionario>::Dependentes(t).Query->RecordCount(), 2) << "the daughter without nationality too";
    EXPECT_GT(colours(shoot(t, QStringLiteral("entidade_funcionario_dependentes"))), 8);
    // Modifica works on the current line, so the dependant with a nationality is located first;
    // the dialog then has a description to show.
    ASSERT_TRUE(Acesso<TF_Entidade2_Funcionario>::Dependentes(t).Query->Locate(QStringLiteral("NOME"),
                                                                               QStringLiteral("PEDRO HENRIQUE DE SOUZA")));
    dialogs.expectForm(QStringLiteral("F_Entidade2_Funcionario_Dependente"), [](tavro::ui::TForm& f) {
        auto* q = f.findChild<TQuery*>(QStringLiteral("qryDependente"));
        EXPECT_EQ(q->FieldByName(QStringLiteral("DESCRICAO_NACIONALIDADE"))->AsString(), QStringLiteral("BRASILEIRA"));
        EXPECT_GT(colours(shoot(f, QStringLiteral("entidade_funcionario_dependente"))), 8);
        q->Cancel();
        f.Close();
    });
    Acesso<TF_Entidade2_Funcionario>::Dependentes(t).Modifica->click();
    namespace pf = tavro::entities::funcionario;
    dialogs.expectForm(QStringLiteral("F_Entidade2_Funcionario_Empresa"), [](tavro::ui::TForm& f) {
        auto* q = f.findChild<TQuery*>(QStringLiteral("qryFuncEmpresa"));
        // Company 4 is there for the picture. The Cancel that follows discards it, so the dialog
        // closes without a changed row and nothing is stored.
        q->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(4);
        EXPECT_GT(colours(shoot(f, QStringLiteral("entidade_funcionario_empresa_detalhe"))), 8);
        q->Cancel();
        f.Close();
    });
    // The dialog is opened through the unit's function and not with the list's add button, which
    // would first store the employee row.
    ASSERT_TRUE(roda([&] { pf::AbreEmpresa(&t, QStringLiteral("Funcionario"), 900021); }));
    dialogs.expectForm(QStringLiteral("F_Entidade2_Funcionario_Subordinado"), [](tavro::ui::TForm& f) {
        auto* q = f.findChild<TQuery*>(QStringLiteral("qrySubordinado"));
        q->FieldByName(QStringLiteral("CODIGO_SUBORDINADO"))->SetAsInteger(900024);
        EXPECT_GT(colours(shoot(f, QStringLiteral("entidade_funcionario_subordinado"))), 8);
        q->Cancel();
        f.Close();
    });
    ASSERT_TRUE(roda([&] { pf::AbreSubordinado(&t, 900021); }));
    // The row is cancelled before the close, so the screen goes away without a pending edit and
    // control returns to the list that opened it.
    t.qryFuncionario->Cancel();
    t.Close();
}
