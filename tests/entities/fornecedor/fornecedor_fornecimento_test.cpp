// The "Fornecimento" tab: the material list following the family/group row, the button states, the
// family/group and material dialogs (add, duplicate, modify), the group delete, the bulk add of a
// group's materials committed one by one, the delete of several materials, the search boxes, and
// typed text that stays a value; the coded fields of the supplier's dialogs emptied.

#include "../partes.h"
#include "fornecedor_acesso.h"
#include "../campos_vazios.h"
#include "fornecedor_fixture.h"

#include "framework/c_detail_grid2.h"
#include "platform/ui/controls.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/forms.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTest>
#include <QToolButton>

using namespace fornecedortest;
using tavro::ui::TDBEdit;
using tavro::ui::TDBGrid;

namespace {

// Drives the supplier screen through its own widgets and checks the outcome with SQL. A test seeds
// rows with supplier() or by hand, commits, calls abre() with the supplier's code, then opens the
// screen with abreFornecedor, whose lambda works on the live form and ends by clicking B_Sair.
// Message boxes and child forms are scripted beforehand: the answer goes into dialogs before the
// click that raises it, and a lambda given to expectForm runs while that form is open. Normal
// paths click the buttons; paths that end in an exception call the handler through Acesso inside
// falha, which returns the error as text.
class FornecedorFornecimentoTest : public FornecedorTest {
protected:
    void SetUp() override
    {
        // The base goes first: the statements below already work on the fixture's database
        // session.
        FornecedorTest::SetUp();
        // The units may be there already, so a conflict is ignored instead of failing the setup.
        exec(
            QStringLiteral("INSERT INTO tavro_mat.unidade_medida (codigo_unidade_medida, descricao) VALUES ('KG', 'QUILOGRAMA'), "
                           "('UN', 'UNIDADE') ON CONFLICT DO NOTHING"));
        exec(QStringLiteral(
            "INSERT INTO tavro_mat.familia (codigo_familia, nome) VALUES (1, 'BOVINOS'), (2, 'SUINOS'), (3, 'AVES')"));
        // Group 21 is the one inactive group. It still counts among SUINOS' groups in the lookup
        // test, and the total of five groups is checked there too.
        exec(QStringLiteral(
            "INSERT INTO tavro_mat.grupo (codigo_familia, codigo_grupo, nome, ativo) VALUES (1, 10, 'CARCACA', 1), "
            "(1, 11, 'MIUDOS', 1), (2, 20, 'PERNIL', 1), (2, 21, 'VELHO', 0), (3, 30, 'FRANGO', 1)"));
        // The tests lean on this spread: 1/10 has four materials, 1/11 and 3/30 one each, 2/20
        // none. Material 104 alone is measured in UN, which shows later that the unit is taken
        // from the material itself. A material added here changes the counts and the refusals
        // expected further down.
        exec(QStringLiteral(
            "INSERT INTO tavro_mat.material (codigo_material, nome, codigo_unidade_medida, codigo_familia, codigo_grupo) VALUES "
            "(101, 'MEIA CARCACA', 'KG', 1, 10), (102, 'QUARTO TRASEIRO', 'KG', 1, 10), (103, 'QUARTO DIANTEIRO', 'KG', 1, 10), "
            "(104, 'PONTA DE AGULHA', 'UN', 1, 10), (111, 'FIGADO', 'KG', 1, 11), (301, 'FRANGO INTEIRO', 'KG', 3, 30)"));
        // Closes the seed's transaction, so that a rollback later in a test cannot take these rows
        // away.
        database->Commit();
    }
    // Supplier 500 stored with its groups and materials (code: supplier's code).
    void supplier(const QString& grupos, const QString& materiais = {})
    {
        // The supplier's own row comes before the groups and materials that carry its code.
        fornecedor(500);
        // The argument is pasted in as finished tuples of supplier, family and group, such as
        // "(500, 1, 10), (500, 1, 11)". It must hold at least one, since VALUES with nothing after
        // it is a syntax error.
        exec(QStringLiteral("INSERT INTO tavro_mat.grupo_fornecedor (codigo_fornecedor, codigo_familia, codigo_grupo) VALUES ") +
             grupos);
        // Here the tuples are sequence, supplier, material, unit and supplier's code. A test that
        // wants groups without materials leaves the argument out and the insert is skipped.
        if (!materiais.isEmpty())
            exec(
                QStringLiteral(
                    "INSERT INTO tavro_mat.material_fornecedor (sequencial_material_fornecedor, codigo_fornecedor, codigo_material, "
                    "codigo_unidade_medida, codigo_material_fornecedor) VALUES ") +
                materiais);
        // The rows are committed before abre, so the screen starts from stored data and not from a
        // pending transaction.
        database->Commit();
        abre(500);
    }
    // Gives supplier 500's groups as one line in numeric order, such as "1/10 1/12 2/20".
    // string_agg yields null over no rows, so coalesce turns that into an empty string. It reads
    // through the test's session, hence a change not yet committed shows as well.
    QString grupos()
    {
        return value(
                   QStringLiteral(
                       "SELECT coalesce(string_agg(codigo_familia || '/' || codigo_grupo, ' ' ORDER BY codigo_familia, codigo_grupo), '') "
                       "FROM tavro_mat.grupo_fornecedor WHERE codigo_fornecedor = 500"))
            .toString();
    }
    // The supplier's materials (material:supplier's code), committed only or as the session sees them.
    QString materiais(bool soGravados)
    {
        // The inner coalesce matters: joining a null code with || would make the whole entry null,
        // and string_agg would silently leave that material out. With it, such a material shows as
        // "101:-".
        const QString sql = QStringLiteral(
            "SELECT coalesce(string_agg(codigo_material || ':' || coalesce(codigo_material_fornecedor, '-'), ' ' "
            "ORDER BY codigo_material), '') FROM tavro_mat.material_fornecedor WHERE codigo_fornecedor = 500");
        // The same statement serves both views, so a difference between the two results can only
        // come from rows not yet committed.
        return (soGravados ? committed(sql) : value(sql)).toString();
    }
    // Reads the row the cursor stands on, so the result depends on the last move or reload of the
    // query.
    static int linhaAtual(TQuery* q, const char* campo) { return q->FieldByName(QString::fromLatin1(campo))->AsInteger(); }
    // Names the current family/group row as "1/10", the same form grupos() uses, so that
    // expectations read alike.
    static QString linhaGrupo(Tela& t)
    {
        return QStringLiteral("%1/%2")
            .arg(linhaAtual(Acesso<Tela>::Grupos(t).Query, "CODIGO_FAMILIA"))
            .arg(linhaAtual(Acesso<Tela>::Grupos(t).Query, "CODIGO_GRUPO"));
    }
    // Moves the group list's cursor, and through it the material list. The values must follow the
    // order of the field names. False means that no such row exists, so callers assert the result
    // before relying on the row.
    static bool vaiPara(Tela& t, int familia, int grupo)
    {
        return Acesso<Tela>::Grupos(t).Query->Locate(QStringLiteral("CODIGO_FAMILIA;CODIGO_GRUPO"), QVariantList{familia, grupo});
    }
    static TDBEdit* edit(TForm& f, const char* nome) { return f.findChild<TDBEdit*>(QString::fromLatin1(nome)); }
    // The label must exist under that name, because the result of findChild is used without a
    // check.
    static QString rotulo(TForm& f, const char* nome) { return f.findChild<QLabel*>(QString::fromLatin1(nome))->text(); }
    static TQuery* consulta(TForm& f, const char* nome) { return f.findChild<TQuery*>(QString::fromLatin1(nome)); }
    // The save button belongs to the common detail dialog. The cast to a reference throws
    // std::bad_cast when the form is of another kind, which ends the test instead of clicking
    // nothing.
    static void grava(TForm& f) { dynamic_cast<TF_DetailGrid2&>(f).B_Grava->click(); }
    // Selects the material grid's rows (view order).
    static void seleciona(Tela& t, std::initializer_list<int> linhas)
    {
        TDBGrid* g = Acesso<Tela>::Materiais(t).Grade;
        // The rows below are added to the selection one at a time, so an older selection has to go
        // first. An empty list therefore means nothing selected, which the delete test uses.
        g->selectionModel()->clearSelection();
        for (int l : linhas)
            g->selectionModel()->select(g->model()->index(l, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
};

}  // namespace

// Walks the group rows and compares the material grid and the buttons at each stop. The group
// without materials sits between two that have some, so Modify and Delete must switch off and then
// on again.
TEST_F(FornecedorFornecimentoTest, TheMaterialsFollowTheGroupRowAndTheButtonsFollowTheRows)
{
    supplier(QStringLiteral("(500, 1, 10), (500, 1, 11), (500, 2, 20)"),
             QStringLiteral("(9001, 500, 101, 'KG', 'A1'), (9002, 500, 102, 'KG', 'A2'), "
                            "(9003, 500, 111, 'KG', 'F1')"));
    ASSERT_TRUE(abreFornecedor([&](Tela& t) {
        mostraAba(t, parte<tavro::ui::TTabSheet>(t, "tsFornecimento"));
        EXPECT_EQ(parte<tavro::ui::TEdit>(t, "edtPesqFornecimento"), QApplication::focusWidget())
            << "the tab shown focuses the family/group search";
        // The field comMaterial tells whether Modify and Delete of the material list should be
        // enabled on that row.
        struct Caso {
            int familia, grupo;
            QString materiais;
            bool comMaterial;
        };
        for (const Caso& c : {Caso{1, 10, QStringLiteral("101 MEIA CARCACA,102 QUARTO TRASEIRO"), true},
                              Caso{2, 20, QString(), false}, Caso{1, 11, QStringLiteral("111 FIGADO"), true}}) {
            // Marks a failure with family and group in one number: 1/10 gives 110 and 2/20 gives
            // 220.
            SCOPED_TRACE(c.familia * 100 + c.grupo);
            ASSERT_TRUE(vaiPara(t, c.familia, c.grupo));
            QStringList vistos;
            // Code and name of each visible row are joined into one string, which checks content,
            // order and count together. A grid without rows gives an empty string, equal to the
            // QString() of the 2/20 case.
            for (int r = 0; r < Acesso<Tela>::Materiais(t).Grade->RowCount(); ++r)
                vistos << Acesso<Tela>::Materiais(t).Grade->CellText(r, 0) + QLatin1Char(' ') +
                              Acesso<Tela>::Materiais(t).Grade->CellText(r, 1);
            EXPECT_EQ(vistos.join(QLatin1Char(',')), c.materiais);
            // These depend on a group row being there and not on its materials: an empty group
            // must still accept its first material.
            for (QToolButton* b :
                 {Acesso<Tela>::Grupos(t).Adiciona, Acesso<Tela>::Grupos(t).Modifica, Acesso<Tela>::Grupos(t).Exclui,
                  parte<QToolButton>(t, "sbAdicionaTodosGrupoFornecedor"), Acesso<Tela>::Materiais(t).Adiciona})
                EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
            EXPECT_EQ(Acesso<Tela>::Materiais(t).Modifica->isEnabled(), c.comMaterial);
            EXPECT_EQ(Acesso<Tela>::Materiais(t).Exclui->isEnabled(), c.comMaterial);
        }
        // Grid row 0 is 1/10 whatever row the cursor is on; columns 1 and 3 hold the names that
        // belong to the two codes.
        EXPECT_EQ(Acesso<Tela>::Grupos(t).Grade->CellText(0, 1), QStringLiteral("BOVINOS"));
        EXPECT_EQ(Acesso<Tela>::Grupos(t).Grade->CellText(0, 3), QStringLiteral("CARCACA"));
        t.B_Sair->click();
    }));
}

// Covers two separate reasons for closed buttons: first there are no rows to act on, then the rows
// exist but the entity is inactive.
TEST_F(FornecedorFornecimentoTest, WithoutRowsOrOnAnInactiveEntityTheRowButtonsStayClosed)
{
    // A supplier not stored yet: nothing to modify.
    database->Commit();
    abre(500);
    ASSERT_TRUE(abreFornecedor([&](Tela& t) {
        EXPECT_TRUE(Acesso<Tela>::Grupos(t).Query->IsEmpty());
        // Adding a group stays open although the supplier has no row yet; the next test shows that
        // this click stores the supplier first.
        EXPECT_TRUE(Acesso<Tela>::Grupos(t).Adiciona->isEnabled());
        for (QToolButton* b :
             {Acesso<Tela>::Grupos(t).Modifica, Acesso<Tela>::Grupos(t).Exclui, Acesso<Tela>::Materiais(t).Adiciona,
              Acesso<Tela>::Materiais(t).Modifica, Acesso<Tela>::Materiais(t).Exclui})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        t.B_Sair->click();
    }));
    // An inactive entity with rows: closed even after the rows move.
    entidade(502, QStringLiteral("J"), QStringLiteral("11444777000161"), QStringLiteral("INATIVA"), 0);
    fornecedor(502);
    // There is no column list, so the values follow the table's order: supplier, family, group.
    exec(QStringLiteral("INSERT INTO tavro_mat.grupo_fornecedor VALUES (502, 1, 10), (502, 1, 11)"));
    exec(QStringLiteral(
        "INSERT INTO tavro_mat.material_fornecedor (sequencial_material_fornecedor, codigo_fornecedor, codigo_material) "
        "VALUES (9001, 502, 101)"));
    database->Commit();
    abre(502);
    ASSERT_TRUE(abreFornecedor([&](Tela& t) {
        mostraAba(t, parte<tavro::ui::TTabSheet>(t, "tsFornecimento"));
        ASSERT_EQ(Acesso<Tela>::Grupos(t).Query->RecordCount(), 2);
        // Two row changes in a row make the screen work out its button states again. A state set
        // just once on opening could be right by luck; this shows that moving does not open the
        // buttons.
        Acesso<Tela>::Grupos(t).Query->Last();
        Acesso<Tela>::Grupos(t).Query->First();
        // One material is listed under 1/10, so the closed material buttons below cannot be
        // explained by an empty list.
        EXPECT_EQ(Acesso<Tela>::Materiais(t).Query->RecordCount(), 1);
        for (QToolButton* b : {Acesso<Tela>::Grupos(t).Adiciona, Acesso<Tela>::Grupos(t).Modifica, Acesso<Tela>::Grupos(t).Exclui,
                               parte<QToolButton>(t, "sbAdicionaTodosGrupoFornecedor"), Acesso<Tela>::Materiais(t).Adiciona,
                               Acesso<Tela>::Materiais(t).Modifica, Acesso<Tela>::Materiais(t).Exclui})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        t.B_Sair->click();
    }));
}

// The first dialog goes through both lookups and saves. The second enters the same pair by hand
// and must be refused while keeping what was entered. The scripted forms are nested: each lookup
// is queued inside the dialog that opens it.
TEST_F(FornecedorFornecimentoTest, AGroupAddedOnANewSupplierStoresItFirstAndTheSamePairIsRefused)
{
    database->Commit();
    abre(500);
    ASSERT_TRUE(abreFornecedor([&](Tela& t) {
        mostraAba(t, parte<tavro::ui::TTabSheet>(t, "tsFornecimento"));
        dialogs.expectForm(QStringLiteral("Família/Grupo"), [&](TForm& f) {
            TQuery* q = consulta(f, "qryGrupoFornecedor");
            // The lambda runs during the click on Adiciona further down, so this is the state the
            // screen itself prepared before the user types anything.
            EXPECT_EQ(q->State(), dsInsert);
            EXPECT_EQ(linhaAtual(q, "CODIGO_FORNECEDOR"), 500) << "the supplier is stored first and set";
            dialogs.expectForm(QStringLiteral("F_PesquisaGlobal"),
                               [](TForm& p) { escolhe<TF_PesquisaGlobal>(p, QStringLiteral("BOVINOS")); });
            int f3 = Qt::Key_F3;
            // Calls the edit's key handler directly, so the lookup opens without the edit having
            // the focus. Its answer is queued just above, because the call does not return before
            // the lookup closes.
            edit(f, "DBEdit1")->OnKeyDown(nullptr, f3, Qt::NoModifier);
            EXPECT_EQ(linhaAtual(q, "CODIGO_FAMILIA"), 1);
            EXPECT_EQ(rotulo(f, "lblFamilia"), QStringLiteral("BOVINOS"));
            // The groups of that family only.
            dialogs.expectForm(QStringLiteral("F_PesquisaGlobal"), [](TForm& p) {
                // BOVINOS has groups 10 and 11, hence two rows; without the family filter all five
                // seeded groups would be offered.
                EXPECT_EQ(dynamic_cast<TF_PesquisaGlobal&>(p).Query->RecordCount(), 2);
                escolhe<TF_PesquisaGlobal>(p, QStringLiteral("MIUDOS"));
            });
            f.findChild<QToolButton*>(QStringLiteral("SpeedButton2"))->click();
            EXPECT_EQ(rotulo(f, "lblGrupo"), QStringLiteral("MIUDOS"));
            grava(f);
            // A successful save closes the dialog by itself. The refused save further down is told
            // apart by the form staying visible.
            EXPECT_FALSE(f.isVisible());
        });
        Acesso<Tela>::Grupos(t).Adiciona->click();
        EXPECT_TRUE(dialogs.verify());
        EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tavro_mat.fornecedor WHERE codigo_fornecedor = 500")).toInt(), 1);
        EXPECT_EQ(Acesso<Tela>::Grupos(t).Query->RecordCount(), 1);
        EXPECT_EQ(linhaGrupo(t), QStringLiteral("1/11"));
        // The same pair again: the message, the dialog stays in edit with the values.
        dialogs.expectForm(QStringLiteral("Família/Grupo"), [&](TForm& f) {
            TQuery* q = consulta(f, "qryGrupoFornecedor");
            q->FieldByName(QStringLiteral("CODIGO_FAMILIA"))->SetAsInteger(1);
            q->FieldByName(QStringLiteral("CODIGO_GRUPO"))->SetAsInteger(11);
            // Queued here and not before the click on Adiciona, because the message comes up
            // during the save within this dialog.
            dialogs.expect(QStringLiteral("Esta família e este grupo de materiais já estão cadastrados."), Button::OK);
            grava(f);
            EXPECT_TRUE(f.isVisible());
            // The record is in edit rather than insert after the refusal, with the entered values
            // still in its fields.
            EXPECT_EQ(q->State(), dsEdit);
            EXPECT_EQ(linhaAtual(q, "CODIGO_GRUPO"), 11);
            // The refused record is still open for editing, so closing the form asks whether to
            // save it; No lets it go.
            dialogs.expect(QStringLiteral("Deseja gravar os dados?"), Button::No);
            f.Close();
        });
        Acesso<Tela>::Grupos(t).Adiciona->click();
        EXPECT_TRUE(dialogs.verify());
        // The last box seen is the question about saving, so the refusal is the one before it, at
        // size minus two.
        EXPECT_EQ(dialogs.seen().at(dialogs.seen().size() - 2).kind, tavro::ui::MsgKind::Warning);
        t.B_Sair->click();
    }));
    EXPECT_EQ(grupos(), QStringLiteral("1/11"));
}

// Follows the group rows through a change, a visit without a change, a refused delete, a declined
// and an accepted delete, and a delete that the database rejects. Each stage starts from the rows
// left by the one before, so the order of the blocks matters.
TEST_F(FornecedorFornecimentoTest, AModifiedGroupComesBackToItsRowAndADeleteWaitsForTheMaterials)
{
    supplier(QStringLiteral("(500, 1, 10), (500, 1, 11), (500, 2, 20)"), QStringLiteral("(9001, 500, 101, 'KG', 'A1')"));
    ASSERT_TRUE(abreFornecedor([&](Tela& t) {
        mostraAba(t, parte<tavro::ui::TTabSheet>(t, "tsFornecimento"));
        ASSERT_TRUE(vaiPara(t, 1, 11));
        dialogs.expectForm(QStringLiteral("Família/Grupo"), [&](TForm& f) {
            TQuery* q = consulta(f, "qryGrupoFornecedor");
            // Modify opens the record for browsing, which is why the test calls Edit() itself
            // before it sets a field.
            EXPECT_EQ(q->State(), dsBrowse);
            EXPECT_EQ(rotulo(f, "lblGrupo"), QStringLiteral("MIUDOS"));
            q->Edit();
            // Group 12 is not among the seeded groups. The value just has to differ, so that the
            // list must find the row again by its new key.
            q->FieldByName(QStringLiteral("CODIGO_GRUPO"))->SetAsInteger(12);
            grava(f);
        });
        Acesso<Tela>::Grupos(t).Modifica->click();
        EXPECT_TRUE(dialogs.verify());
        EXPECT_EQ(grupos(), QStringLiteral("1/10 1/12 2/20"));
        EXPECT_EQ(linhaGrupo(t), QStringLiteral("1/12")) << "on the modified row";
        // Left without a change: back on the row it was on.
        ASSERT_TRUE(vaiPara(t, 2, 20));
        dialogs.expectForm(QStringLiteral("Família/Grupo"), [&](TForm& f) { dynamic_cast<TF_DetailGrid2&>(f).B_Sair->click(); });
        Acesso<Tela>::Grupos(t).Modifica->click();
        EXPECT_TRUE(dialogs.verify());
        EXPECT_EQ(linhaGrupo(t), QStringLiteral("2/20"));

        // A group with the supplier's materials is kept until they are deleted.
        ASSERT_TRUE(vaiPara(t, 1, 10));
        dialogs.expect(QStringLiteral("É necessario excluir os materiais! "), Button::OK);
        // Called through falha because the refusal ends in an abort; the returned "<abort>" proves
        // that the handler stopped there and went no further.
        EXPECT_EQ(falha([&] { Acesso<Tela>::sbDelGrupoFornecedorClick(t, nullptr); }), QStringLiteral("<abort>"));
        EXPECT_EQ(dialogs.last().kind, tavro::ui::MsgKind::Error);
        // Group 1/10 has the single material 101, so row 0 is the whole list and the group can be
        // deleted afterwards.
        seleciona(t, {0});
        dialogs.expect(QStringLiteral("Deseja excluir o(s) registro(s)?"), Button::Yes);
        Acesso<Tela>::Materiais(t).Exclui->click();
        EXPECT_TRUE(Acesso<Tela>::Materiais(t).Query->IsEmpty());
        dialogs.expect(QStringLiteral("Deseja excluir esta linha?"), Button::No);
        Acesso<Tela>::Grupos(t).Exclui->click();
        // Same three groups as before the click, among them the 1/12 from the change above.
        EXPECT_EQ(grupos(), QStringLiteral("1/10 1/12 2/20")) << "No keeps it";
        dialogs.expect(QStringLiteral("Deseja excluir esta linha?"), Button::Yes);
        Acesso<Tela>::Grupos(t).Exclui->click();
        EXPECT_TRUE(dialogs.verify());
        EXPECT_EQ(grupos(), QStringLiteral("1/12 2/20"));
        EXPECT_EQ(Acesso<Tela>::Grupos(t).Query->RecordCount(), 2);

        // A failing delete still reads the list again (a row added meanwhile shows).
        exec(
            QStringLiteral("CREATE FUNCTION pg_temp.recusa() RETURNS trigger LANGUAGE plpgsql AS "
                           "$$ BEGIN RAISE EXCEPTION 'EXCLUSAO BLOQUEADA'; END $$"));
        exec(QStringLiteral(
            "CREATE TRIGGER recusa BEFORE DELETE ON tavro_mat.grupo_fornecedor FOR EACH ROW EXECUTE FUNCTION pg_temp.recusa()"));
        // Added behind the screen's back. The list still shows two rows at this point, 1/12 and
        // 2/20.
        exec(QStringLiteral("INSERT INTO tavro_mat.grupo_fornecedor VALUES (500, 1, 11)"));
        dialogs.expect(QStringLiteral("Deseja excluir esta linha?"), Button::Yes);
        EXPECT_TRUE(
            falha([&] { Acesso<Tela>::sbDelGrupoFornecedorClick(t, nullptr); }).contains(QStringLiteral("EXCLUSAO BLOQUEADA")));
        // The failed delete kept its row and the list was read again: 1/11, 1/12 and 2/20 make
        // three. Without the second read it would still say two.
        EXPECT_EQ(Acesso<Tela>::Grupos(t).Query->RecordCount(), 3);
        t.B_Sair->click();
    }));
}

// Two different reasons leave nothing to add, each with its own message: group 2/20 has no
// material at all, while the only material of 1/11 already belongs to the supplier.
TEST_F(FornecedorFornecimentoTest, TheMaterialAddRefusesGroupsWithNothingToAdd)
{
    supplier(QStringLiteral("(500, 1, 11), (500, 2, 20)"), QStringLiteral("(9003, 500, 111, 'KG', 'F1')"));
    ASSERT_TRUE(abreFornecedor([&](Tela& t) {
        mostraAba(t, parte<tavro::ui::TTabSheet>(t, "tsFornecimento"));
        struct Caso {
            int familia, grupo;
            QString mensagem;
        };
        for (const Caso& c :
             {Caso{2, 20, QStringLiteral("Não existe materiais cadastrados pertencentes a família SUINOS e grupo PERNIL")},
              Caso{1, 11, QStringLiteral("Todos os materiais desta família/grupo já foram adicionados")}}) {
            SCOPED_TRACE(c.grupo);
            ASSERT_TRUE(vaiPara(t, c.familia, c.grupo));
            // Just the message is queued. The question about adding all materials must not come
            // up, since the refusal is decided before it.
            dialogs.expect(c.mensagem, Button::OK);
            EXPECT_EQ(falha([&] { Acesso<Tela>::sbInsMaterialFornecedorClick(t, nullptr); }), QStringLiteral("<abort>"));
            EXPECT_EQ(dialogs.last().text, c.mensagem);
            EXPECT_EQ(dialogs.last().kind, tavro::ui::MsgKind::Error);
        }
        EXPECT_TRUE(dialogs.verify());
        t.B_Sair->click();
    }));
    // Neither refusal left a new row behind; the one seeded material is still there with its code.
    EXPECT_EQ(materiais(false), QStringLiteral("111:F1"));
}

// Materials 102, 103 and 104 are missing at the start. A trigger rejects 104, so the first run
// stores two and stops, and the second run picks up the one left over.
TEST_F(FornecedorFornecimentoTest, AddingAllMaterialsCommitsEachAndStopsAtTheFirstFailure)
{
    // The third material to add fails while it is listed as refused.
    execOutside(QStringLiteral("CREATE TABLE public.material_recusado (codigo_material numeric)"));
    execOutside(QStringLiteral("INSERT INTO public.material_recusado VALUES (104)"));
    // Looks the material up in the table at each insert, so emptying the table later is enough to
    // let 104 through; the trigger stays in place. RETURN NEW lets the other rows pass unchanged.
    execOutside(QStringLiteral(
        "CREATE FUNCTION public.recusa_material() RETURNS trigger LANGUAGE plpgsql AS "
        "$$ BEGIN IF EXISTS (SELECT 1 FROM public.material_recusado r WHERE r.codigo_material = NEW.codigo_material) "
        "THEN RAISE EXCEPTION 'MATERIAL % RECUSADO', NEW.codigo_material; END IF; RETURN NEW; END $$"));
    execOutside(
        QStringLiteral("CREATE TRIGGER recusa_material BEFORE INSERT ON tavro_mat.material_fornecedor FOR EACH ROW "
                       "EXECUTE FUNCTION public.recusa_material()"));
    // The trigger already exists when this inserts material 101, which passes because 104 is the
    // one listed.
    supplier(QStringLiteral("(500, 1, 10)"), QStringLiteral("(9001, 500, 101, 'KG', 'A1')"));
    ASSERT_TRUE(abreFornecedor([&](Tela& t) {
        mostraAba(t, parte<tavro::ui::TTabSheet>(t, "tsFornecimento"));
        dialogs.expect(QStringLiteral("Deseja incluir todos os materiais pertencentes a família BOVINOS e grupo CARCACA ?"),
                       Button::Yes);
        // The handler is called directly so that the database's error comes back as text and can
        // be compared.
        const QString erro = falha([&] { Acesso<Tela>::sbInsMaterialFornecedorClick(t, nullptr); });
        EXPECT_TRUE(erro.contains(QStringLiteral("MATERIAL 104 RECUSADO"))) << erro.toStdString();
        EXPECT_EQ(dialogs.last().kind, tavro::ui::MsgKind::Information);
        // Read as committed rows, which is the point here: one transaction around the whole run
        // would have lost 102 and 103 with the failure. Material 101 keeps its code A1, while the
        // added ones take their own number as the supplier's code.
        EXPECT_EQ(materiais(true), QStringLiteral("101:A1 102:102 103:103"))
            << "the two before the failure committed, each with its own code";
        // The list was read again in spite of the error and shows 101, 102 and 103.
        EXPECT_EQ(Acesso<Tela>::Materiais(t).Query->RecordCount(), 3);
        EXPECT_EQ(linhaGrupo(t), QStringLiteral("1/10"));
        // Without the failure the rest follows.
        execOutside(QStringLiteral("DELETE FROM public.material_recusado"));
        // The start of the question is enough here; its full text with family and group is checked
        // in the first run.
        dialogs.expect(QStringLiteral("Deseja incluir todos os materiais"), Button::Yes);
        Acesso<Tela>::Materiais(t).Adiciona->click();
        EXPECT_TRUE(dialogs.verify());
        // The second run skips what is already there: 101 to 103 appear once with their old codes
        // and just 104 is new.
        EXPECT_EQ(materiais(true), QStringLiteral("101:A1 102:102 103:103 104:104"));
        EXPECT_EQ(Acesso<Tela>::Materiais(t).Query->FieldByName(QStringLiteral("CODIGO_UNIDADE_MEDIDA"))->AsString().isEmpty(),
                  false);
        t.B_Sair->click();
    }));
    // KG would be the unit of each other material in this group, so UN shows that the unit came
    // from material 104 itself.
    EXPECT_EQ(value(QStringLiteral("SELECT codigo_unidade_medida FROM tavro_mat.material_fornecedor WHERE codigo_material = 104"))
                  .toString(),
              QStringLiteral("UN"));
}

// Answering No to the bulk question leads to the dialog for a single material. Two materials are
// entered through it, a duplicate is refused, and then 102 is changed with its material code
// locked.
TEST_F(FornecedorFornecimentoTest, DecliningTheBulkAddOpensTheMaterialDialogAndModifyKeepsTheMaterial)
{
    supplier(QStringLiteral("(500, 1, 10)"), QStringLiteral("(9001, 500, 101, 'KG', 'A1')"));
    ASSERT_TRUE(abreFornecedor([&](Tela& t) {
        mostraAba(t, parte<tavro::ui::TTabSheet>(t, "tsFornecimento"));
        // No: a new material; the supplier's code copied from the material while empty, kept once typed.
        struct Caso {
            int material;
            QString codigoDigitado, codigoGravado;
        };
        // The first case leaves the supplier's code empty and expects it filled with 102. The
        // second types FORN-103 beforehand and expects the lookup to leave it alone.
        for (const Caso& c :
             {Caso{102, QString(), QStringLiteral("102")}, Caso{103, QStringLiteral("FORN-103"), QStringLiteral("FORN-103")}}) {
            SCOPED_TRACE(c.material);
            dialogs.expect(QStringLiteral("Deseja incluir todos os materiais"), Button::No);
            dialogs.expectForm(QStringLiteral("Material"), [&](TForm& f) {
                TQuery* q = consulta(f, "qryMaterialFornecedor");
                EXPECT_EQ(q->State(), dsInsert);
                EXPECT_EQ(linhaAtual(q, "CODIGO_FORNECEDOR"), 500);
                // The sequence number is given when the dialog opens, not when the record is
                // saved.
                EXPECT_GT(linhaAtual(q, "SEQUENCIAL_MATERIAL_FORNECEDOR"), 0);
                EXPECT_TRUE(edit(f, "DBEdit1")->isEnabled());
                // Must come before the lookup: the code is copied at the moment the material is
                // chosen, and just when the field is still empty.
                if (!c.codigoDigitado.isEmpty())
                    q->FieldByName(QStringLiteral("CODIGO_MATERIAL_FORNECEDOR"))->SetAsString(c.codigoDigitado);
                // The lookup lists the group's materials; F3 in the supplier's code edit opens it too.
                dialogs.expectForm(QStringLiteral("F_PesquisaGlobal"), [&](TForm& p) {
                    // All four materials of group 1/10 are listed, also those the supplier already
                    // has; a duplicate is caught on saving and not here.
                    EXPECT_EQ(dynamic_cast<TF_PesquisaGlobal&>(p).Query->RecordCount(), 4);
                    ASSERT_TRUE(dynamic_cast<TF_PesquisaGlobal&>(p).Query->Locate(QStringLiteral("Código"), c.material));
                    dynamic_cast<TF_PesquisaGlobal&>(p).B_OK->click();
                });
                int f3 = Qt::Key_F3;
                edit(f, "DBEdit2")->OnKeyDown(nullptr, f3, Qt::NoModifier);
                EXPECT_EQ(linhaAtual(q, "CODIGO_MATERIAL"), c.material);
                EXPECT_EQ(q->FieldByName(QStringLiteral("CODIGO_MATERIAL_FORNECEDOR"))->AsString(), c.codigoGravado);
                EXPECT_FALSE(rotulo(f, "lblMaterial").isEmpty());
                q->FieldByName(QStringLiteral("DESCRICAO"))->SetAsString(QStringLiteral("DESCRIÇÃO DO FORNECEDOR"));
                q->FieldByName(QStringLiteral("CODIGO_UNIDADE_MEDIDA"))->SetAsString(QStringLiteral("KG"));
                grava(f);
            });
            Acesso<Tela>::Materiais(t).Adiciona->click();
            EXPECT_TRUE(dialogs.verify());
            EXPECT_EQ(linhaAtual(Acesso<Tela>::Materiais(t).Query, "CODIGO_MATERIAL"), c.material)
                << "the list on the stored row";
        }
        EXPECT_EQ(materiais(false), QStringLiteral("101:A1 102:102 103:FORN-103"));
        // The same material again is refused without the database's text.
        dialogs.expect(QStringLiteral("Deseja incluir todos os materiais"), Button::No);
        dialogs.expectForm(QStringLiteral("Material"), [&](TForm& f) {
            TQuery* q = consulta(f, "qryMaterialFornecedor");
            // Material 101 came with the seed. It is set directly on the field, without going
            // through the lookup.
            q->FieldByName(QStringLiteral("CODIGO_MATERIAL"))->SetAsInteger(101);
            dialogs.expect(QStringLiteral("Este material já está cadastrado."), Button::OK);
            grava(f);
            EXPECT_TRUE(f.isVisible());
            dialogs.expect(QStringLiteral("Deseja gravar os dados?"), Button::No);
            // The refused record is still pending, so closing asks about saving; No discards it
            // and the list of materials stays as it was.
            f.Close();
        });
        Acesso<Tela>::Materiais(t).Adiciona->click();
        EXPECT_TRUE(dialogs.verify());
        // Modify: the material is locked, the focus on the supplier's code; back on the row.
        ASSERT_TRUE(Acesso<Tela>::Materiais(t).Query->Locate(QStringLiteral("CODIGO_MATERIAL"), 102));
        dialogs.expectForm(QStringLiteral("Material"), [&](TForm& f) {
            TQuery* q = consulta(f, "qryMaterialFornecedor");
            EXPECT_EQ(linhaAtual(q, "CODIGO_MATERIAL"), 102);
            // The material identifies the row here, so the edit is disabled and read-only, and the
            // button that opens its lookup is closed too. What remains to change is the supplier's
            // own data.
            EXPECT_FALSE(edit(f, "DBEdit1")->isEnabled());
            EXPECT_TRUE(edit(f, "DBEdit1")->ReadOnly());
            EXPECT_FALSE(f.findChild<QToolButton*>(QStringLiteral("SpeedButton1"))->isEnabled());
            EXPECT_EQ(QApplication::focusWidget(), edit(f, "DBEdit2"));
            q->Edit();
            q->FieldByName(QStringLiteral("CODIGO_MATERIAL_FORNECEDOR"))->SetAsString(QStringLiteral("NOVO-102"));
            grava(f);
        });
        // Opens the dialog by a double click on the grid, the other way in besides the Modify
        // button.
        Acesso<Tela>::Materiais(t).Grade->OnDblClick(Acesso<Tela>::Materiais(t).Grade);
        EXPECT_TRUE(dialogs.verify());
        EXPECT_TRUE(Acesso<Tela>::modifica(t));
        // Back on 102 after the list was read again, not on its first row.
        EXPECT_EQ(linhaAtual(Acesso<Tela>::Materiais(t).Query, "CODIGO_MATERIAL"), 102);
        t.B_Sair->click();
    }));
    EXPECT_EQ(materiais(false), QStringLiteral("101:A1 102:NOVO-102 103:FORN-103"));
}

// Group 1/10 has all four of its materials and 1/11 has one. That last one must survive, since the
// delete works on the selected rows of the visible list.
TEST_F(FornecedorFornecimentoTest, SeveralSelectedMaterialsAreDeletedAtOnce)
{
    supplier(QStringLiteral("(500, 1, 10), (500, 1, 11)"),
             QStringLiteral("(9001, 500, 101, 'KG', 'A1'), (9002, 500, 102, 'KG', 'A2'), (9003, 500, 103, 'KG', 'A3'), "
                            "(9004, 500, 104, 'UN', 'A4'), (9005, 500, 111, 'KG', 'F1')"));
    ASSERT_TRUE(abreFornecedor([&](Tela& t) {
        mostraAba(t, parte<tavro::ui::TTabSheet>(t, "tsFornecimento"));
        ASSERT_EQ(Acesso<Tela>::Materiais(t).Query->RecordCount(), 4);
        // None selected: the message, nothing gone.
        seleciona(t, {});
        // Both answers are queued in the order they come: the confirmation is asked first, and the
        // missing selection is noticed after the Yes.
        dialogs.expect(QStringLiteral("Deseja excluir o(s) registro(s)?"), Button::Yes);
        dialogs.expect(QStringLiteral("ATENÇÃO: É necessário selecionar o(s) materiais(es) !"), Button::OK);
        EXPECT_EQ(falha([&] { Acesso<Tela>::sbDelMaterialFornecedorClick(t, nullptr); }), QStringLiteral("<abort>"));
        EXPECT_EQ(dialogs.last().kind, tavro::ui::MsgKind::Information);
        // Of the two boxes seen, the confirmation is the older one, hence size minus two.
        EXPECT_EQ(dialogs.seen().at(dialogs.seen().size() - 2).kind, tavro::ui::MsgKind::Confirmation);
        // Three selected: the three gone, the rest kept.
        seleciona(t, {0, 2, 3});
        // Rows 0, 2 and 3 are materials 101, 103 and 104. The gap is deliberate in effect: 102 on
        // row 1 must stay, which a delete over the range from first to last would not allow.
        dialogs.expect(QStringLiteral("Deseja excluir o(s) registro(s)?"), Button::Yes);
        Acesso<Tela>::Materiais(t).Exclui->click();
        EXPECT_TRUE(dialogs.verify());
        EXPECT_EQ(materiais(false), QStringLiteral("102:A2 111:F1"));
        // 102 is the one left in this group; 111 is still stored but belongs to 1/11 and is not
        // listed here.
        EXPECT_EQ(Acesso<Tela>::Materiais(t).Query->RecordCount(), 1);
        t.B_Sair->click();
    }));
}

// Runs a table of searches over the group rows 1/10, 1/11, 2/20 and 3/30, then searches the
// materials, and last checks the drop-down's keys and the ordering by a title click.
TEST_F(FornecedorFornecimentoTest, TheSearchBoxesGoToTheFirstRowBeginningWithTheText)
{
    supplier(QStringLiteral("(500, 1, 10), (500, 1, 11), (500, 2, 20), (500, 3, 30)"),
             QStringLiteral("(9001, 500, 101, 'KG', 'A1'), (9002, 500, 102, 'KG', 'A2'), (9003, 500, 103, 'KG', 'A3')"));
    // Puts a real "%" and "_" into a name, so the cases below can tell a literal match from a
    // wildcard match.
    exec(QStringLiteral("UPDATE tavro_mat.grupo SET nome = 'MIUDOS 100% _X' WHERE codigo_grupo = 11"));
    ASSERT_TRUE(abreFornecedor([&](Tela& t) {
        mostraAba(t, parte<tavro::ui::TTabSheet>(t, "tsFornecimento"));
        // The item is the index in the drop-down: 0 and 2 search the family's and the group's
        // code, 1 and 3 their names.
        struct Caso {
            int item;
            const char* texto;
            bool digitado;  // typed key by key (else pasted)
            QString fica;   // what the box holds
            QString linha;  // the family/group row after
        };
        // The cases build on each other, as a search without a match leaves the row where the
        // previous case put it. "999" stays on 1/10 after "1" went there. "MIUDOS 1_0" stays on
        // 2/20; as a wildcard it would fit "MIUDOS 100% _X" and move to 1/11. "%" stays on 1/11,
        // where a wildcard would jump to the first row, 1/10. Reordering the table breaks these
        // expectations.
        const Caso casos[] = {
            {0, "2", true, QStringLiteral("2"), QStringLiteral("2/20")},
            {0, "3a", true, QStringLiteral("3"), QStringLiteral("3/30")},                    // a letter on a code item is dropped
            {2, "1", false, QStringLiteral("1"), QStringLiteral("1/10")},                    // "10" begins with "1"
            {2, "999", false, QStringLiteral("999"), QStringLiteral("1/10")},                // longer than any: the row stays
            {1, "sUi", false, QStringLiteral("sUi"), QStringLiteral("2/20")},                // case aside
            {3, "MIUDOS 1_0", false, QStringLiteral("MIUDOS 1_0"), QStringLiteral("2/20")},  // "_" is no wildcard
            {3, "miudos 100%", false, QStringLiteral("miudos 100%"), QStringLiteral("1/11")},
            {1, "%", false, QStringLiteral("%"), QStringLiteral("1/11")},  // "%" neither
        };
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.texto);
            // Compared before the index is set, because setting the same index again changes
            // nothing and so moves no focus.
            const bool outroItem = parte<QComboBox>(t, "cbPesqFornecimento")->currentIndex() != c.item;
            parte<QComboBox>(t, "cbPesqFornecimento")->setCurrentIndex(c.item);
            if (outroItem) {
                EXPECT_EQ(QApplication::focusWidget(), parte<tavro::ui::TEdit>(t, "edtPesqFornecimento"))
                    << "the item chosen moves the focus to the box";
            }
            // Emptying the box must not move the row either, or the cases that expect the previous
            // row would fail.
            parte<tavro::ui::TEdit>(t, "edtPesqFornecimento")->clear();
            // Typed text passes the box's key handling one character at a time, which is where
            // "3a" loses its letter. setText puts the whole text in at once, as a paste would.
            if (c.digitado)
                QTest::keyClicks(parte<tavro::ui::TEdit>(t, "edtPesqFornecimento"), QString::fromUtf8(c.texto));
            else
                parte<tavro::ui::TEdit>(t, "edtPesqFornecimento")->setText(QString::fromUtf8(c.texto));
            EXPECT_EQ(parte<tavro::ui::TEdit>(t, "edtPesqFornecimento")->text(), c.fica);
            EXPECT_EQ(linhaGrupo(t), c.linha);
        }
        // The materials of the row found, searched by code and name.
        ASSERT_TRUE(vaiPara(t, 1, 10));
        parte<QComboBox>(t, "cbPesqMatFornecimento")->setCurrentIndex(1);
        // "quarto" alone fits 102 QUARTO TRASEIRO first; the final "d" is what moves the search on
        // to 103 QUARTO DIANTEIRO. The small letters also check that case is ignored here.
        QTest::keyClicks(parte<tavro::ui::TEdit>(t, "edtPesqMatFornecimento"), QStringLiteral("quarto d"));
        EXPECT_EQ(linhaAtual(Acesso<Tela>::Materiais(t).Query, "CODIGO_MATERIAL"), 103);
        parte<QComboBox>(t, "cbPesqMatFornecimento")->setCurrentIndex(0);
        parte<tavro::ui::TEdit>(t, "edtPesqMatFornecimento")->clear();
        QTest::keyClicks(parte<tavro::ui::TEdit>(t, "edtPesqMatFornecimento"), QStringLiteral("x102"));
        // The "x" is dropped on the code item, as in the family/group box, and the remaining 102
        // finds its row.
        EXPECT_EQ(parte<tavro::ui::TEdit>(t, "edtPesqMatFornecimento")->text(), QStringLiteral("102"));
        EXPECT_EQ(linhaAtual(Acesso<Tela>::Materiais(t).Query, "CODIGO_MATERIAL"), 102);
        // The drop-downs take no text: the item stays; the arrow keys still move it.
        QTest::keyClicks(parte<QComboBox>(t, "cbPesqFornecimento"), QStringLiteral("D"));
        // Index 1 is what the last case of the table left. A plain QComboBox would look for an
        // item beginning with the typed letter.
        EXPECT_EQ(parte<QComboBox>(t, "cbPesqFornecimento")->currentIndex(), 1);
        QTest::keyClick(parte<QComboBox>(t, "cbPesqFornecimento"), Qt::Key_Down);
        EXPECT_EQ(parte<QComboBox>(t, "cbPesqFornecimento")->currentIndex(), 2);
        // A title click orders the list by the column.
        Acesso<Tela>::Grupos(t).Grade->OnTitleClick(Acesso<Tela>::Grupos(t).Grade, Acesso<Tela>::Grupos(t).Grade->Columns(1));
        // Goes to the top explicitly, because ordering the list may keep the cursor on the row it
        // was on.
        Acesso<Tela>::Grupos(t).Query->First();
        // Column 1 is the family's name, so AVES comes before BOVINOS and SUINOS although its code
        // 3 is the highest.
        EXPECT_EQ(linhaGrupo(t), QStringLiteral("3/30")) << "AVES first";
        t.B_Sair->click();
    }));
}

// Types SQL fragments, nothing, and then a real number into the family edit, opening the group
// lookup after each. Text that is no number must stop before any query, and a number must reach
// the query as a parameter.
TEST_F(FornecedorFornecimentoTest, TheFamilyEditsTakeNumbersOnlyAndBindThem)
{
    supplier(QStringLiteral("(500, 1, 10)"));
    ASSERT_TRUE(abreFornecedor([&](Tela& t) {
        mostraAba(t, parte<tavro::ui::TTabSheet>(t, "tsFornecimento"));
        dialogs.expectForm(QStringLiteral("Família/Grupo"), [&](TForm& f) {
            TDBEdit* familia = edit(f, "DBEdit1");
            TQuery* q = consulta(f, "qryGrupoFornecedor");
            QToolButton* grupo = f.findChild<QToolButton*>(QStringLiteral("SpeedButton2"));
            // A text that is no number is refused by the edit and by the group lookup; nothing is read.
            for (const char* texto : {"1 OR 1=1", "1; DELETE FROM tavro_mat.grupo", "1'"}) {
                SCOPED_TRACE(texto);
                familia->setFocus();
                familia->setText(QString::fromUtf8(texto));
                // Two messages per text, in this order: the edit rejects what was typed, then the
                // group lookup finds no usable family and stops. No lookup form is queued, as none
                // may open.
                dialogs.expect(QStringLiteral("'%1' não é um número").arg(QString::fromUtf8(texto)), Button::OK);
                dialogs.expect(QStringLiteral("O código da família não é válido."), Button::OK);
                grupo->click();
                EXPECT_TRUE(dialogs.verify());
                EXPECT_EQ(dialogs.last().kind, tavro::ui::MsgKind::Information);
                // The field still holds the stored family 1, so the rejected text did not reach
                // the record.
                EXPECT_EQ(linhaAtual(q, "CODIGO_FAMILIA"), 1);
            }
            // An empty family: the message; a number: the lookup with the family bound.
            familia->setText(QString());
            // One message this time: an empty edit is no wrong number, so just the lookup
            // complains.
            dialogs.expect(QStringLiteral("O código da família não é válido."), Button::OK);
            grupo->click();
            EXPECT_TRUE(dialogs.verify());
            familia->setText(QStringLiteral("2"));
            dialogs.expectForm(QStringLiteral("F_PesquisaGlobal"), [](TForm& p) {
                auto& d = dynamic_cast<TF_PesquisaGlobal&>(p);
                // The statement names the parameter instead of carrying the typed value in its
                // text.
                EXPECT_TRUE(d.Query->SQL().Text().contains(QStringLiteral(":codigo_familia")));
                // Groups 20 and 21; the inactive VELHO is listed too.
                EXPECT_EQ(d.Query->RecordCount(), 2) << "SUINOS' groups";
                escolhe<TF_PesquisaGlobal>(p, QStringLiteral("PERNIL"));
            });
            grupo->click();
            EXPECT_TRUE(dialogs.verify());
            EXPECT_EQ(rotulo(f, "lblFamilia"), QStringLiteral("SUINOS"));
            EXPECT_EQ(rotulo(f, "lblGrupo"), QStringLiteral("PERNIL"));
            // The lookup changed family and group in the record, so closing asks about saving; No
            // keeps the stored 1/10.
            dialogs.expect(QStringLiteral("Deseja gravar os dados?"), Button::No);
            f.Close();
        });
        Acesso<Tela>::Grupos(t).Modifica->click();
        EXPECT_TRUE(dialogs.verify());
        t.B_Sair->click();
    }));
    // All five seeded groups are still there, although one of the typed texts contained a DELETE
    // on this table.
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tavro_mat.grupo")).toInt(), 5);
}

// Opens four dialogs of the supplier in turn and empties their coded fields with the shared
// helper, checking what becomes of the description beside each code. Limpa expects it cleared and
// Mantem expects it kept.
TEST_F(FornecedorFornecimentoTest, TheDialogsCodedFieldsEmptied)
{
    using campostest::Limpa;
    using campostest::Mantem;
    supplier(QStringLiteral("(500, 1, 10)"));
    ASSERT_TRUE(abreFornecedor([&](Tela& t) {
        // Keep this a plain aggregate. Its braces tie the temporary array behind linhas to the
        // life of dialogos; a constructor taking the list would leave it pointing at an array
        // already gone.
        struct Dialogo {
            const char* titulo;
            tavro::ui::TTabSheet* aba;
            QToolButton* botao;
            bool perguntaMateriais;  // the bulk add's question comes first
            std::initializer_list<campostest::TLinhaVazio> linhas;
        };
        // Built inside the lambda because the tabs and buttons belong to the open screen and exist
        // just while it does.
        const Dialogo dialogos[] = {
            // The company's and the history's names are looked up by the code; the category's label
            // by its code; an empty account number clears its label.
            {"Conta Categoria",
             parte<tavro::ui::TTabSheet>(t, "tsContabilidade"),
             Acesso<Tela>::ContasCategoria(t).Adiciona,
             false,
             {{"DBEdit1", "CODIGO_EMPRESA", "RAZAO_SOCIAL_EMPRESA", Limpa},
              {"DBEdit2", "SEQUENCIAL_CATEGORIA_ENTRADA", "lblCategoria", Limpa},
              {"DBEdit3", "NUMERO_CONTA", "lblConta", Limpa},
              {"DBEdit4", "CODIGO_HISTORICO", "DESCRICAO_HISTORICO", Limpa}}},
            // The bank's name goes in only when one is found; otherwise it stays as it was.
            {"Contas Bancárias",
             parte<tavro::ui::TTabSheet>(t, "TabSheet1"),
             Acesso<Tela>::ContasBancarias(t).Adiciona,
             false,
             {{"DBEditBanco", "CODIGO_BANCO", "NOME_BANCO", Mantem}}},
            // The family's and the group's labels are looked up by their codes.
            {"Família/Grupo",
             parte<tavro::ui::TTabSheet>(t, "tsFornecimento"),
             Acesso<Tela>::Grupos(t).Adiciona,
             false,
             {{"DBEdit1", "CODIGO_FAMILIA", "lblFamilia", Limpa}, {"DBEdit2", "CODIGO_GRUPO", "lblGrupo", Limpa}}},
            // Leaving the material clears its label before any lookup.
            {"Material",
             parte<tavro::ui::TTabSheet>(t, "tsFornecimento"),
             Acesso<Tela>::Materiais(t).Adiciona,
             true,
             {{"DBEdit1", "CODIGO_MATERIAL", "lblMaterial", Limpa}}},
        };
        // The tab is shown before its button is used. For the material dialog the bulk question is
        // answered with No first, since Yes would add the group's materials and not open the
        // dialog.
        for (const Dialogo& d : dialogos) {
            mostraAba(t, d.aba);
            if (d.perguntaMateriais)
                dialogs.expect(QStringLiteral("Deseja incluir todos os materiais"), Button::No);
            campostest::EsvaziaNoDialogo(dialogs, QString::fromUtf8(d.titulo), d.botao, d.linhas);
        }
        t.B_Sair->click();
    }));
    // The sum is 1, the group 1/10 stored by supplier(). A category account, group or material
    // saved by one of the dialogs would raise it, so the emptied records left nothing committed in
    // these three tables.
    EXPECT_EQ(committed(QStringLiteral("SELECT (SELECT count(*) FROM tavro_mat.conta_categoria WHERE codigo_fornecedor = 500) + "
                                       "(SELECT count(*) FROM tavro_mat.grupo_fornecedor WHERE codigo_fornecedor = 500) + "
                                       "(SELECT count(*) FROM tavro_mat.material_fornecedor WHERE codigo_fornecedor = 500)"))
                  .toInt(),
              1);
}
