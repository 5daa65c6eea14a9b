// Pictures of the third party screen on the demo third party (suite/demo/91_terceiros.sql): the
// personal data with the company links, the dependants and the references, opened from the role
// panel; a reference's dialog; and its registration.

#include "terceiro_acesso.h"
#include "../papeis/papeis_fixture.h"
#include "support/galeria.h"

#include "entities/registro_telas.h"
#include "entities/terceiro/u_entidade2_terceiro.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/forms.h"

#include <QDir>
#include <QFile>

using papeistest::PapeisTest;
using tavro::entities::Papel;
using tavro::test::colours;
using tavro::test::shoot;
using tavro::ui::TForm;

namespace {

// Puts the demo rows into the suite's database, opens the third party screen from the role panel
// and takes pictures of three of its tabs and of one reference dialog. Record counts or field
// values are checked before each picture, so that it is known to show data. SetUp commits the rows
// before a test opens an entity with abre; abrePapel then runs the lambda on the open screen,
// which ends by clicking B_Sair. The registration test at the end needs none of this and does
// without the fixture.
class EntityGalleryTerceiro : public PapeisTest {
protected:
    void SetUp() override
    {
        // The override replaces the base SetUp, so it has to be called by hand, and first: the
        // loads below already use the database it prepares.
        PapeisTest::SetUp();
        for (const char* arquivo : {"10_empresas.sql", "90_funcionarios.sql", "91_terceiros.sql"}) {
            QFile demo(QDir(QStringLiteral(TAVRO_DEMO_DIR)).filePath(QLatin1String(arquivo)));
            // A fatal failure in SetUp makes gtest skip the test body, so a demo file that cannot
            // be opened is reported by its name and not as a wrong record count later.
            ASSERT_TRUE(demo.open(QIODevice::ReadOnly)) << arquivo;
            TQuery carga;
            carga.SetDatabaseName(QStringLiteral("Data_Base"));
            carga.SQL().SetText(QString::fromUtf8(demo.readAll()));
            ASSERT_TRUE(roda([&] { carga.ExecSQL(); })) << "the demo rows load on the suite: " << arquivo;
        }
        exec(
            QStringLiteral("INSERT INTO tavro_fin.cidade (id_cidade, codigo, descricao, uf, codigo_municipio_ibge) "
                           "VALUES (1, 1, 'BRUSQUE', 'SC', 4202909) ON CONFLICT DO NOTHING"));
        // The street row refers to city code 1, inserted just above. Both inserts leave a row that
        // already exists as it is.
        exec(
            QStringLiteral("INSERT INTO tavro_fin.cep (cep, logradouro, codigo_cidade, bairro) "
                           "VALUES ('88350-000', 'RUA DOS CAMINHONEIROS', 1, 'SAO LUIZ') ON CONFLICT DO NOTHING"));
        exec(QStringLiteral("SELECT pkg_tavro.set_empresa(1)"));
        // Once committed, the demo rows survive a rollback done while a screen is open.
        database->Commit();
    }
};

}  // namespace

TEST_F(EntityGalleryTerceiro, TheDemoThirdPartysTabs)
{
    abre(900060);
    ASSERT_TRUE(
        abrePapel<TF_Entidade2_Terceiro>(Papel::Terceiro, QStringLiteral("F_Entidade2_Terceiro"), [](TF_Entidade2_Terceiro& t) {
            t.resize(900, 640);
            EXPECT_EQ(t.qryFuncionario->FieldByName(QStringLiteral("DESCRICAO_FUNCAO"))->AsString(), QStringLiteral("MOTORISTA"));
            EXPECT_EQ(t.qryFuncionario->FieldByName(QStringLiteral("DESCRICAO_NACIONALIDADE"))->AsString(),
                      QStringLiteral("BRASILEIRA"));
            parte<tavro::ui::TPageControl>(t, "PageControl3")->SetActivePage(parte<tavro::ui::TTabSheet>(t, "TabSheet4"));
            EXPECT_EQ(parte<TQuery>(t, "qryFuncEmpresa")->RecordCount(), 1);
            // There is no stored picture to compare with. The count only has to exceed 8, so a
            // page that comes out nearly blank fails while a change of style passes.
            EXPECT_GT(colours(shoot(t, QStringLiteral("entidade_terceiro"))), 8);
            parte<tavro::ui::TPageControl>(t, "PageControl3")->SetActivePage(parte<tavro::ui::TTabSheet>(t, "TabSheet5"));
            EXPECT_EQ(parte<TQuery>(t, "qryFuncDependente")->RecordCount(), 1);
            EXPECT_GT(colours(shoot(t, QStringLiteral("entidade_terceiro_dependentes"))), 8);
            parte<tavro::ui::TPageControl>(t, "PageControl3")->SetActivePage(parte<tavro::ui::TTabSheet>(t, "tbReferencias"));
            EXPECT_EQ(parte<TQuery>(t, "qryReferencias")->RecordCount(), 2);
            EXPECT_GT(colours(shoot(t, QStringLiteral("entidade_terceiro_referencias"))), 8);
            // This tab is checked by its record count alone; no picture is taken of it.
            parte<tavro::ui::TPageControl>(t, "PageControl3")->SetActivePage(parte<tavro::ui::TTabSheet>(t, "tabBloqueio"));
            EXPECT_EQ(parte<TQuery>(t, "Q_Historico")->RecordCount(), 2);
            // Leaving the screen with a row in edit or insert state brings up the question whether
            // to store the data, which this test does not expect. Cancel puts the row back to
            // browse first.
            if (t.qryFuncionario->State() != dsBrowse)
                t.qryFuncionario->Cancel();
            t.B_Sair->click();
        }));
}

TEST_F(EntityGalleryTerceiro, TheDemoReferencesDialog)
{
    abre(900060);
    ASSERT_TRUE(
        abrePapel<TF_Entidade2_Terceiro>(Papel::Terceiro, QStringLiteral("F_Entidade2_Terceiro"), [&](TF_Entidade2_Terceiro& t) {
            parte<tavro::ui::TPageControl>(t, "PageControl3")->SetActivePage(parte<tavro::ui::TTabSheet>(t, "tbReferencias"));
            // The demo third party has two references, and the dialog shows the selected one, so
            // the row is chosen by its id before the dialog opens.
            ASSERT_TRUE(parte<TQuery>(t, "qryReferencias")->Locate(QStringLiteral("ID_FUNCIONARIO_REFERENCIA"), 900061));
            // The checks in the callback run only if the dialog appears. Without this flag a
            // dialog that never opened would let the test pass.
            bool mostrado = false;
            dialogs.expectForm(QStringLiteral("F_Entidade2_Funcionario_Referencias"), [&](TForm& d) {
                mostrado = true;
                EXPECT_EQ(d.Caption(), QStringLiteral("Detalhes da Referência"));
                auto* nome = d.findChild<tavro::ui::TDBEdit*>(QStringLiteral("DBEdit1"));
                auto* fone = d.findChild<tavro::ui::TDBEdit*>(QStringLiteral("DBEdit2"));
                ASSERT_TRUE(nome && fone);
                EXPECT_EQ(nome->text(), QStringLiteral("CARLOS EDUARDO MENDES"));
                EXPECT_EQ(fone->text(), QStringLiteral("4733512200"));
                EXPECT_GT(colours(shoot(d, QStringLiteral("terceiro_referencia"))), 8);
                d.Close();
            });
            // The handler is called directly with the button as its sender, so no click passes
            // through the tab.
            Acesso<TF_Entidade2_Terceiro>::btnAlterarReferenciasClick(t, parte<QToolButton>(t, "btnAlterarReferencias"));
            EXPECT_TRUE(mostrado);
            if (t.qryFuncionario->State() != dsBrowse)
                t.qryFuncionario->Cancel();
            t.B_Sair->click();
        }));
}

// The third party screen and its references dialog are registered by their units.
TEST(RegistroTerceiro, TheThirdPartyScreensAreRegistered)
{
    EXPECT_TRUE(tavro::entities::TelaRegistrada(QStringLiteral("TF_Entidade2_Terceiro")));
    // Takes the class name from the role's own entry, so a role that names an unregistered screen
    // fails here even when the literal name above is registered.
    EXPECT_TRUE(tavro::entities::TelaRegistrada(QString::fromLatin1(tavro::entities::InfoPapel(Papel::Terceiro).tela)));
    EXPECT_TRUE(tavro::entities::TelaRegistrada(QStringLiteral("TF_Entidade2_Funcionario_Referencias")));
}
