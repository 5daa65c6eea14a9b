// Pictures of the supplier screen opened from the role panel on the demo's supplier (paid by Pix,
// with a purchase block history and two bank accounts), its ledger tab with the automatic
// account's panel and the accounts per company and per entry category, the account-category,
// occurrence, warehouse, group and group-add dialogs; and the registry of its classes.

#include "../partes.h"
#include "fornecedor_acesso.h"
#include "fornecedor_fixture.h"
#include "support/galeria.h"

#include "entities/fornecedor/dialogos/u_entidade2_fornecedor_conta_categoria.h"
#include "framework/c_detail_grid2.h"
#include "framework/detail_grid_base.h"
#include "platform/ui/dbcontrols.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

using namespace fornecedortest;
using tavro::test::colours;
using tavro::test::shoot;

namespace {

// Loads the demo data into the test database, opens the supplier screen on it and takes a picture
// of each tab and dialog, checking a few known values on the way. SetUp must finish first, since
// the tests count and read the demo's own rows. A dialog test shows the tab, stands on a row,
// queues a handler with expectForm and clicks the list's button; the handler checks the dialog,
// takes the picture and closes it. The test at the end needs no screen and looks the classes up in
// the registry by name.
class EntityGalleryFornecedor : public FornecedorTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, because the scripts below run on its database connection.
        FornecedorTest::SetUp();
        // The demo's companies, entities and supplier rows.
        for (const char* arquivo : {"10_empresas.sql", "70_entidades.sql", "86_fornecedores.sql"}) {
            // The scripts run in the order listed, companies, then entities, then suppliers, since
            // a supplier row belongs to an entity. A file that cannot be opened or run ends the
            // set-up, and Google Test then skips the test body.
            QFile demo(QDir(QStringLiteral(TAVRO_DEMO_DIR)).filePath(QLatin1String(arquivo)));
            ASSERT_TRUE(demo.open(QIODevice::ReadOnly)) << arquivo;
            TQuery carga;
            carga.SetDatabaseName(QStringLiteral("Data_Base"));
            carga.SQL().SetText(QString::fromUtf8(demo.readAll()));
            ASSERT_TRUE(roda([&] { carga.ExecSQL(); })) << "the demo rows load on the suite: " << arquivo;
        }
        // The demo rows are committed before the entity is opened, as in the other supplier tests.
        database->Commit();
        abre(900001);
    }
};

}  // namespace

TEST_F(EntityGalleryFornecedor, TheSupplierShowsItsPaymentPixKeyAndBlock)
{
    ASSERT_TRUE(abreFornecedor([&](Tela& t) {
        // Two history rows with the caption offering a block mean that the last entry is a
        // release: the supplier was blocked once and freed again.
        EXPECT_EQ(parte<QToolButton>(t, "b_bloquear")->text(), QStringLiteral("&Bloquear Compra"));
        EXPECT_EQ(parte<TQuery>(t, "qryBloqueio")->RecordCount(), 2);
        EXPECT_EQ(parte<tavro::ui::TDBMemo>(t, "memChavePix")->toPlainText(), QStringLiteral("financeiro@serrano.com.br"));
        // A window that was not painted gives a picture of very few colours, so more than eight is
        // a simple sign that its controls were drawn. The picture is not compared with an earlier
        // one, so a change of layout does not fail here.
        EXPECT_GT(colours(shoot(t, QStringLiteral("fornecedor"))), 8);
        mostraAba(t, parte<tavro::ui::TTabSheet>(t, "tbsRecebimento"));
        EXPECT_EQ(texto(t, "DESCRICAO_MODELO_ARQUIVO"), QStringLiteral("ARQUIVO DE ENTREGA SERRANO"));
        EXPECT_GT(colours(shoot(t, QStringLiteral("fornecedor_recebimento"))), 8);
        mostraAba(t, parte<tavro::ui::TTabSheet>(t, "tsOcorrencia"));
        EXPECT_EQ(Acesso<Tela>::Ocorrencias(t).Query->RecordCount(), 2);
        mostraAba(t, parte<tavro::ui::TTabSheet>(t, "TabSheet1"));
        EXPECT_EQ(Acesso<Tela>::ContasBancarias(t).Query->RecordCount(), 2);
        EXPECT_GT(colours(shoot(t, QStringLiteral("fornecedor_contas_bancarias"))), 8);
        t.B_Sair->click();
    }));
}

TEST_F(EntityGalleryFornecedor, TheLedgerTabShowsTheAutomaticAccountAndTheAccountLists)
{
    ASSERT_TRUE(abreFornecedor([&](Tela& t) {
        mostraAba(t, parte<tavro::ui::TTabSheet>(t, "tsContabilidade"));
        EXPECT_TRUE(parte<QWidget>(t, "Pnl_ContaAnaliticaAutomatica")->isVisible());
        parte<QLineEdit>(t, "Edt_ContaSintetica")->setText(QStringLiteral("2105"));
        // Setting the text from code does not count as leaving the field, so the exit handler is
        // called by hand to make the screen take in account 2105.
        Acesso<Tela>::Edt_ContaSinteticaExit(t, parte<QLineEdit>(t, "Edt_ContaSintetica"));
        EXPECT_EQ(Acesso<Tela>::ContasEmpresa(t).Query->RecordCount(), 1);
        EXPECT_EQ(Acesso<Tela>::ContasCategoria(t).Query->RecordCount(), 2);
        EXPECT_GT(colours(shoot(t, QStringLiteral("fornecedor_contabilidade"))), 8);
        t.B_Sair->click();
    }));
}

TEST_F(EntityGalleryFornecedor, TheAccountCategoryDialogShowsItsRow)
{
    ASSERT_TRUE(abreFornecedor([&](Tela& t) {
        mostraAba(t, parte<tavro::ui::TTabSheet>(t, "tsContabilidade"));
        // The handler is queued before the click because the dialog runs inside it: the click
        // returns once the handler has closed the dialog with B_Sair. The cast to a reference
        // throws if a dialog of another class opens.
        dialogs.expectForm(QStringLiteral("Conta Categoria"), [](TForm& f) {
            auto& d = dynamic_cast<TF_Entidade2_Fornecedor_Conta_Categoria&>(f);
            EXPECT_EQ(d.lblConta->text(), QStringLiteral("FORNECEDORES DE GADO"));
            EXPECT_GT(colours(shoot(d, QStringLiteral("fornecedor_conta_categoria"))), 8);
            d.B_Sair->click();
        });
        Acesso<Tela>::ContasCategoria(t).Modifica->click();
        EXPECT_TRUE(dialogs.verify());
        t.B_Sair->click();
    }));
}

TEST_F(EntityGalleryFornecedor, TheOccurrenceDialogShowsTheReadOccurrence)
{
    ASSERT_TRUE(abreFornecedor([&](Tela& t) {
        mostraAba(t, parte<tavro::ui::TTabSheet>(t, "tsOcorrencia"));
        // Modifica opens the current row, so the query is first placed on the occurrence that has
        // been read. On the other one the memo's text and state need not match.
        ASSERT_TRUE(Acesso<Tela>::Ocorrencias(t).Query->Locate(QStringLiteral("ID_OCORRENCIA_FORNECEDOR"), 63001));
        dialogs.expectForm(QStringLiteral("Fornecedor Ocorrência"), [](TForm& f) {
            auto* memo = f.findChild<QPlainTextEdit*>(QStringLiteral("DBMemo1"));
            ASSERT_NE(memo, nullptr);
            EXPECT_EQ(memo->toPlainText(), QStringLiteral("LOTE ENTREGUE COM DOIS DIAS DE ATRASO."));
            EXPECT_FALSE(memo->isEnabled()) << "a read occurrence is only shown";
            EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("DBTextUsuarioLeitura"))->text(), QStringLiteral("DEMO"));
            EXPECT_GT(colours(shoot(f, QStringLiteral("fornecedor_ocorrencia"))), 8);
            // The helper reports the captions that touch their fields as text, so an empty result
            // means that there are none and a failure names them.
            EXPECT_EQ(tavro::test::captionsTouchingTheirFields(f), "");
            // The dialog is reached through its base class, which is enough to find B_Sair and
            // saves including the header of this one dialog.
            dynamic_cast<TF_DetailGrid2&>(f).B_Sair->click();
        });
        Acesso<Tela>::Ocorrencias(t).Modifica->click();
        EXPECT_TRUE(dialogs.verify());
        t.B_Sair->click();
    }));
}

TEST_F(EntityGalleryFornecedor, TheWarehouseDialogShowsItsRow)
{
    // The warehouse tab is shown in an agribusiness company.
    exec(QStringLiteral("UPDATE tavro_fis.empresa SET ramo_atividade = 'AGRI' WHERE codigo_empresa = 1"));
    database->Commit();
    ASSERT_TRUE(abreFornecedor([&](Tela& t) {
        ASSERT_TRUE(parte<tavro::ui::TTabSheet>(t, "tsArmazem")->TabVisible());
        mostraAba(t, parte<tavro::ui::TTabSheet>(t, "tsArmazem"));
        ASSERT_EQ(Acesso<Tela>::Armazens(t).Query->RecordCount(), 1);
        dialogs.expectForm(QStringLiteral("Armazém Detalhe"), [](TForm& f) {
            EXPECT_EQ(f.findChild<QLineEdit*>(QStringLiteral("DBEditNome"))->text(), QStringLiteral("ARMAZÉM SERRANO 1"));
            EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("DBTextCidade"))->text(), QStringLiteral("BLUMENAU"));
            EXPECT_GT(colours(shoot(f, QStringLiteral("fornecedor_armazem"))), 8);
            EXPECT_EQ(tavro::test::captionsTouchingTheirFields(f), "");
            dynamic_cast<TF_DetailGrid2&>(f).B_Sair->click();
        });
        Acesso<Tela>::Armazens(t).Modifica->click();
        EXPECT_TRUE(dialogs.verify());
        t.B_Sair->click();
    }));
}

TEST_F(EntityGalleryFornecedor, TheSupplyTabAndTheMaterialDialogShowTheDemoMaterials)
{
    ASSERT_TRUE(abreFornecedor([&](Tela& t) {
        mostraAba(t, parte<tavro::ui::TTabSheet>(t, "tsFornecimento"));
        ASSERT_EQ(Acesso<Tela>::Grupos(t).Query->RecordCount(), 3);
        // The materials belong to the group the list of groups stands on, which is the first one
        // when the tab opens. Two is the count for that group, not for the supplier.
        EXPECT_EQ(Acesso<Tela>::Materiais(t).Query->RecordCount(), 2) << "the boxes group, fully linked";
        EXPECT_GT(colours(shoot(t, QStringLiteral("fornecedor_fornecimento"))), 8);
        dialogs.expectForm(QStringLiteral("Material"), [](TForm& f) {
            EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("lblMaterial"))->text(), QStringLiteral("CAIXA DE PAPELÃO 20 KG"));
            EXPECT_GT(colours(shoot(f, QStringLiteral("fornecedor_material"))), 8);
            dynamic_cast<TF_DetailGrid2&>(f).B_Sair->click();
        });
        Acesso<Tela>::Materiais(t).Modifica->click();
        EXPECT_TRUE(dialogs.verify());
        t.B_Sair->click();
    }));
}

TEST_F(EntityGalleryFornecedor, TheGroupDialogsShowTheLinkedGroupAndTheWholeCatalogue)
{
    ASSERT_TRUE(abreFornecedor([&](Tela& t) {
        mostraAba(t, parte<tavro::ui::TTabSheet>(t, "tsFornecimento"));
        ASSERT_GT(Acesso<Tela>::Grupos(t).Query->RecordCount(), 0);
        // Goes to the first row so that Modifica has a known group to open.
        Acesso<Tela>::Grupos(t).Query->First();
        dialogs.expectForm(QStringLiteral("Família/Grupo"), [](TForm& f) {
            EXPECT_FALSE(f.findChild<QLabel*>(QStringLiteral("lblGrupo"))->text().isEmpty()) << "the linked group's name";
            EXPECT_GT(colours(shoot(f, QStringLiteral("fornecedor_grupo"))), 8);
            dynamic_cast<TF_DetailGrid2&>(f).B_Sair->click();
        });
        Acesso<Tela>::Grupos(t).Modifica->click();
        EXPECT_TRUE(dialogs.verify());
        // This title has spaces around the slash and the one above has none: they belong to two
        // different dialogs, one for a linked group and one for adding groups. Do not make the two
        // strings alike.
        dialogs.expectForm(QStringLiteral("Família / Grupo"), [](TForm& f) {
            EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("lblFamilia"))->text(), QStringLiteral("<Todas>"));
            EXPECT_GT(colours(shoot(f, QStringLiteral("fornecedor_grupo_adiciona"))), 8);
            // This dialog is left through its own SpeedButton1 and not through a B_Sair from the
            // grid dialogs' base.
            f.findChild<QToolButton*>(QStringLiteral("SpeedButton1"))->click();
        });
        parte<QToolButton>(t, "sbAdicionaTodosGrupoFornecedor")->click();
        EXPECT_TRUE(dialogs.verify());
        t.B_Sair->click();
    }));
}

TEST_F(EntityGalleryFornecedor, TheBankAccountDialogShowsTheAccount)
{
    ASSERT_TRUE(abreFornecedor([&](Tela& t) {
        mostraAba(t, parte<tavro::ui::TTabSheet>(t, "TabSheet1"));
        Acesso<Tela>::ContasBancarias(t).Query->First();
        dialogs.expectForm(QStringLiteral("Contas Bancárias"), [](TForm& f) {
            EXPECT_FALSE(f.findChild<QLineEdit*>(QStringLiteral("DBEditConta"))->text().isEmpty());
            EXPECT_GT(colours(shoot(f, QStringLiteral("fornecedor_conta_bancaria"))), 8);
            EXPECT_EQ(tavro::test::captionsTouchingTheirFields(f), "");
            // The cast goes to TDetailGridBase here, while the occurrence, warehouse, material and
            // group dialogs are cast to TF_DetailGrid2.
            dynamic_cast<TDetailGridBase&>(f).B_Sair->click();
        });
        Acesso<Tela>::ContasBancarias(t).Modifica->click();
        EXPECT_TRUE(dialogs.verify());
        t.B_Sair->click();
    }));
}

// The supplier screen and its dialogs open by class: all registered.
TEST(RegistroFornecedor, TheSupplierScreenAndItsDialogAreRegistered)
{
    // The names are plain strings, so the compiler cannot tell when one no longer matches its
    // class. A new dialog of the supplier screen needs a line here too.
    for (const char* c :
         {"TF_Entidade2_Fornecedor", "TF_Entidade2_Fornecedor_Conta_Categoria", "TF_Entidade2_Fornecedor_Ocorrencia",
          "TF_Entidade2_FornecedorArmazemDetalhe", "TF_Entidade2_Fornecedor_Grupo", "TF_Entidade2_Fornecedor_Material",
          "TF_Entidade2_Fornecedor_Grupo_Adiciona", "TF_Entidade2_Fornecedor_ContasBancarias"})
        EXPECT_TRUE(tavro::entities::TelaRegistrada(QString::fromLatin1(c))) << c;
    // The role's entry names the screen to open, and that name must be the one registered above,
    // or the role panel would ask for a class the registry does not know.
    EXPECT_EQ(QString::fromLatin1(tavro::entities::InfoPapel(Papel::Fornecedor).tela), QStringLiteral("TF_Entidade2_Fornecedor"));
}
