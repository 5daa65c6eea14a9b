// The third party's company links and dependants: the lists of the shown row, the adds and changes
// through the staff dialogs (the row stored first, the list landing on the stored row), the deletes
// with their question, the grid menu of the links and its enabling.

#include "../partes.h"
#include "terceiro_acesso.h"
#include "terceiro_fixture.h"

#include "framework/fw_controls.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/dialogs.h"

#include <QAction>
#include <QToolButton>

#include <functional>
#include <utility>

using namespace terceirotest;

namespace {

// Drives the third party screen over rows planted by the tests and checks both the lists on the
// screen and what ends up in the database. The usual path is to plant rows with exec, commit, call
// abre for the entity and let abreTerceiro run a lambda on the open screen. Inside it,
// dialogs.expect or dialogs.expectForm must be called before the click that opens the dialog,
// because the answer is given while that click is still running. The lists belong to the screen's
// own queries, so moving through them in a test also moves the selected row that the buttons act
// on.
class TerceiroListasTest : public TerceiroTest {
protected:
    void SetUp() override
    {
        TerceiroTest::SetUp();
        // Gives each company a number of its own, built from its code: company 5 gets
        // 05.111.222/0001-33. A list that joined the wrong company would show it.
        exec(QStringLiteral("UPDATE tavro_fis.empresa SET cgc = '0' || codigo_empresa || '.111.222/0001-33'"));
        // The id 601 and the code 2 differ on purpose of the check: dependants refer to the id, so
        // a lookup by code would not find CASADO.
        exec(QStringLiteral(
            "INSERT INTO tavro_rh.estado_civil (id_estado_civil, codigo_estado_civil, descricao) VALUES (601, 2, 'CASADO')"));
        database->Commit();
    }
    // A link numbered above what the sequence gives in a test.
    void empresaLink(int sequencia, int codigo, int empresa)
    {
        exec(QStringLiteral(
                 "INSERT INTO tavro_rh.funcionario_empresa (sequencial_funcionario_empresa, codigo_funcionario, codigo_empresa) "
                 "VALUES (%1, %2, %3)")
                 .arg(900 + sequencia)
                 .arg(codigo)
                 .arg(empresa));
    }
    // A dependant; without nationality and marital status when sem is true.
    void dependente(int id, int codigo, const QString& nome, bool sem = false)
    {
        // The single arguments fill %1 and %2; the last call fills %3 to %5 in one pass, so text
        // in the name is not taken for a placeholder. Only the name is quoted among these three,
        // which lets NULL arrive as a real null and not as a word.
        exec(QStringLiteral("INSERT INTO tavro_rh.dependente (id_dependente, codigo_funcionario, nome, cpf, id_nacionalidade, "
                            "id_estado_civil, grau_parentesco, sexo) VALUES (%1, %2, '%3', '39053344705', %4, %5, 1, 'F')")
                 .arg(id)
                 .arg(codigo)
                 .arg(nome, sem ? QStringLiteral("NULL") : QStringLiteral("701"),
                      sem ? QStringLiteral("NULL") : QStringLiteral("601")));
    }
    // Gives the stored links as staff code and company, such as "731:1", joined by commas in
    // company order whatever order they were inserted in. With no links the aggregate is null and
    // the result an empty string.
    QString empresasGravadas()
    {
        return committed(
                   QStringLiteral("SELECT string_agg(codigo_funcionario || ':' || codigo_empresa, ',' ORDER BY codigo_empresa) "
                                  "FROM tavro_rh.funcionario_empresa"))
            .toString();
    }
    // Collects one field over all rows, as field text without the display mask. It walks the
    // screen's own query and leaves it at the end, so a test that goes on with a particular row
    // has to call First or Locate afterwards. An empty query gives an empty list.
    static QStringList coluna(TQuery* q, const char* nome)
    {
        QStringList r;
        for (q->First(); !q->Eof(); q->Next())
            r << q->FieldByName(QString::fromLatin1(nome))->AsString();
        return r;
    }
};

}  // namespace

TEST_F(TerceiroListasTest, TheLinksOfTheRowAreListedAndTheSelectedOneIsDeleted)
{
    pessoal(730, 700, 1, 12);
    // A second staff row on the same entity 700. Its link to company 1 must not be listed with
    // those of 730, nor go when they are deleted.
    pessoal(731, 700, 2, 13, "PR", "D");
    link(700, Papel::Terceiro);
    // Company 5 is linked before company 2, so a list in insertion order would fail the check for
    // company order below.
    empresaLink(1, 730, 5);
    empresaLink(2, 730, 2);
    empresaLink(3, 731, 1);
    database->Commit();
    abre(700);
    ASSERT_TRUE(abreTerceiro([&](Tela& t) {
        EXPECT_EQ(tavro::framework::PopupMenuOf(parte<tavro::ui::TDBGrid>(t, "grdEmpresas")), t.PopupMenu2)
            << "the menu hangs on the links";
        // Guards against the menu being hung on every grid of the screen, which the check above
        // would not notice.
        EXPECT_NE(tavro::framework::PopupMenuOf(parte<tavro::ui::TDBGrid>(t, "grdHistorico")), t.PopupMenu2);
        EXPECT_EQ(coluna(parte<TQuery>(t, "qryFuncEmpresa"), "RAZAO_SOCIAL"),
                  QStringList({QStringLiteral("FRIGORIFICO DOIS LTDA"), QStringLiteral("FILIAL CINCO")}))
            << "the shown row's links, by company";
        EXPECT_EQ(coluna(parte<TQuery>(t, "qryFuncEmpresa"), "CGC"),
                  QStringList({QStringLiteral("02.111.222/0001-33"), QStringLiteral("05.111.222/0001-33")}));
        EXPECT_TRUE(t.Adiciona1->isEnabled());
        // Modifica1 is off even with links in the list; only adding and deleting are open to them.
        EXPECT_FALSE(t.Modifica1->isEnabled());
        ASSERT_TRUE(t.Exclui1->isEnabled());

        // The selected link, not the first: No keeps it, Yes deletes it.
        ASSERT_TRUE(parte<TQuery>(t, "qryFuncEmpresa")->Locate(QStringLiteral("CODIGO_EMPRESA"), 5));
        dialogs.expect(QStringLiteral("Deseja excluir esta linha (FILIAL CINCO)?"), Button::No);
        t.Exclui1->trigger();
        EXPECT_EQ(dialogs.last().caption, QStringLiteral("Mensagem"));
        EXPECT_EQ(dialogs.last().kind, MsgKind::Confirmation);
        EXPECT_EQ(parte<TQuery>(t, "qryFuncEmpresa")->RecordCount(), 2);
        // The row is selected again, so the second try does not depend on where the refused delete
        // left the list.
        ASSERT_TRUE(parte<TQuery>(t, "qryFuncEmpresa")->Locate(QStringLiteral("CODIGO_EMPRESA"), 5));
        dialogs.expect(QStringLiteral("Deseja excluir esta linha (FILIAL CINCO)?"), Button::Yes);
        t.Exclui1->trigger();
        EXPECT_EQ(coluna(parte<TQuery>(t, "qryFuncEmpresa"), "CODIGO_EMPRESA"), QStringList({QStringLiteral("2")}));

        // One link is left, so it is the selected one without a Locate.
        dialogs.expect(QStringLiteral("Deseja excluir esta linha (FRIGORIFICO DOIS LTDA)?"), Button::Yes);
        t.Exclui1->trigger();
        EXPECT_TRUE(parte<TQuery>(t, "qryFuncEmpresa")->IsEmpty());
        EXPECT_FALSE(t.Exclui1->isEnabled()) << "nothing left to delete";
        // Triggering a disabled action does nothing in Qt, so the handler is called directly to
        // reach its own check for an empty list. No answer is prepared, since no question may
        // come.
        Acesso<Tela>::sbExcEmpresaClick(t, t.Exclui1);  // asks nothing
        t.B_Sair->click();
    }));
    // Ends the transaction before the table is read, so the check looks at the final state of the
    // deletes.
    database->Commit();
    EXPECT_EQ(empresasGravadas(), QStringLiteral("731:1")) << "the other staff row's link stays";
}

// Exclui (and Adiciona on an inactive entity) disabled: no link, an inactive entity, an empty screen.
TEST_F(TerceiroListasTest, TheLinkMenuIsDisabledWithoutALinkOrOnAnInactiveEntity)
{
    // One entity to open with its expected result: comLink says whether the list has a row,
    // adiciona and exclui whether the two menu entries are enabled.
    struct Caso {
        const char* nome;
        int entidade;
        bool linha;
        bool comLink;
        bool adiciona;
        bool exclui;
    };
    entidade(710, QStringLiteral("F"), QStringLiteral("11144477735"), QStringLiteral("INATIVO"), 0);
    pessoal(730, 700, 1, 12);
    pessoal(711, 710, 1, 1);
    link(700, Papel::Terceiro);
    link(710, Papel::Terceiro);
    empresaLink(1, 711, 2);
    database->Commit();
    // The two cases keep the causes apart. Entity 700 is active, so only the missing link turns
    // Exclui off and Adiciona stays on. Entity 710 has a link, so only its inactive state can turn
    // both off.
    const Caso casos[] = {
        {"stored row without links", 700, true, false, true, false},
        {"inactive entity with a link", 710, true, true, false, false},
    };
    for (const Caso& c : casos) {
        // Adds the case's name to a failure message, which would otherwise point at the same line
        // for both.
        SCOPED_TRACE(c.nome);
        abre(c.entidade);
        ASSERT_TRUE(abreTerceiro([&](Tela& t) {
            EXPECT_EQ(parte<TQuery>(t, "qryFuncEmpresa")->IsEmpty(), !c.comLink);
            EXPECT_EQ(t.Adiciona1->isEnabled(), c.adiciona);
            EXPECT_EQ(t.Exclui1->isEnabled(), c.exclui);
            // The entry is disabled in both cases, so this must neither ask nor delete. The link
            // 711:2 found after the loop confirms it.
            t.Exclui1->trigger();
            t.B_Sair->click();
        }));
    }
    EXPECT_EQ(empresasGravadas(), QStringLiteral("711:2"));
}

TEST_F(TerceiroListasTest, DependantsAreListedAlsoWithoutNationalityAndDeletedAfterTheQuestion)
{
    pessoal(730, 700, 1, 12);
    link(700, Papel::Terceiro);
    pessoal(731, 700, 2, 13, "PR", "D");
    dependente(41, 730, QStringLiteral("ANA DA SILVA"));
    // This one row covers two things: the nulls show that the list does not drop a dependant whose
    // lookups find nothing, and the spaces around the name show that the delete question trims it.
    dependente(42, 730, QStringLiteral("  PEDRO DA SILVA "), true);
    // Belongs to staff row 731, so it must be missing from the list and still be stored at the
    // end.
    dependente(43, 731, QStringLiteral("DE OUTRO"));
    database->Commit();
    abre(700);
    ASSERT_TRUE(abreTerceiro([&](Tela& t) {
        EXPECT_EQ(coluna(parte<TQuery>(t, "qryFuncDependente"), "ID_DEPENDENTE"),
                  QStringList({QStringLiteral("41"), QStringLiteral("42")}))
            << "one without nationality or marital status too";
        // The column walk above left the query at the end. First returns to dependant 41, the one
        // that has a nationality and a marital status.
        parte<TQuery>(t, "qryFuncDependente")->First();
        EXPECT_EQ(parte<TQuery>(t, "qryFuncDependente")->FieldByName(QStringLiteral("DESCRICAO_NACIONALIDADE"))->AsString(),
                  QStringLiteral("BRASILEIRA"));
        EXPECT_EQ(parte<TQuery>(t, "qryFuncDependente")->FieldByName(QStringLiteral("DESCRICAO_ESTADO_CIVIL"))->AsString(),
                  QStringLiteral("CASADO"));
        // The 0 in the second part of the mask keeps the punctuation out of the value. The field
        // therefore holds 39053344705 while the grid cell shows 390.533.447-05; both are checked
        // below.
        EXPECT_EQ(parte<TQuery>(t, "qryFuncDependente")->FieldByName(QStringLiteral("CPF"))->EditMask(),
                  QStringLiteral("000\\.000\\.000\\-00;0;_"));
        QStringList titulos;
        for (int i = 0; i < parte<tavro::ui::TDBGrid>(t, "DBGrid1")->ColumnCount(); ++i)
            titulos << parte<tavro::ui::TDBGrid>(t, "DBGrid1")->Columns(i)->Title;
        // Comparing the whole list of titles also fixes the number and order of the columns, and
        // with it that column 2, read next, is the CPF.
        EXPECT_EQ(titulos, QStringList({QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("CPF")}));
        EXPECT_EQ(parte<tavro::ui::TDBGrid>(t, "DBGrid1")->CellText(0, 2), QStringLiteral("390.533.447-05"))
            << "the grid shows the CPF through its mask";
        EXPECT_EQ(parte<TQuery>(t, "qryFuncDependente")->FieldByName(QStringLiteral("CPF"))->AsString(),
                  QStringLiteral("39053344705"));

        ASSERT_TRUE(parte<TQuery>(t, "qryFuncDependente")->Locate(QStringLiteral("ID_DEPENDENTE"), 42));
        dialogs.expect(QStringLiteral("Deseja excluir esta linha (PEDRO DA SILVA)?"), Button::No);
        parte<QToolButton>(t, "SpeedButton22")->click();
        EXPECT_EQ(parte<TQuery>(t, "qryFuncDependente")->RecordCount(), 2);
        // Selected again, since a Yes on the wrong row would delete ANA DA SILVA.
        ASSERT_TRUE(parte<TQuery>(t, "qryFuncDependente")->Locate(QStringLiteral("ID_DEPENDENTE"), 42));
        dialogs.expect(QStringLiteral("Deseja excluir esta linha (PEDRO DA SILVA)?"), Button::Yes);
        parte<QToolButton>(t, "SpeedButton22")->click();
        EXPECT_EQ(dialogs.last().caption, QStringLiteral("Mensagem"));
        EXPECT_EQ(coluna(parte<TQuery>(t, "qryFuncDependente"), "NOME"), QStringList({QStringLiteral("ANA DA SILVA")}));
        t.B_Sair->click();
    }));
    database->Commit();
    // Dependant 42 is gone; 41 was never chosen and 43 belongs to the other staff row.
    EXPECT_EQ(
        committed(QStringLiteral("SELECT string_agg(id_dependente::text, ',' ORDER BY id_dependente) FROM tavro_rh.dependente"))
            .toString(),
        QStringLiteral("41,43"));
}

TEST_F(TerceiroListasTest, ACompanyAddedInTheDialogIsListedAndADuplicateIsRefused)
{
    pessoal(730, 700, 1, 12);
    link(700, Papel::Terceiro);
    empresaLink(1, 730, 5);
    database->Commit();
    abre(700);
    ASSERT_TRUE(abreTerceiro([&](Tela& t) {
        // The new link sorts first: the list lands on it, not on its last row.
        dialogs.expectForm(QStringLiteral("F_Entidade2_Funcionario_Empresa"), [&](TForm& d) {
            // The staff dialog is told which kind of person it was opened for, and from this
            // screen that has to be Terceiro.
            EXPECT_EQ(d.property("Entidade").toString(), QStringLiteral("Terceiro"));
            auto* q = d.findChild<TQuery*>(QStringLiteral("qryFuncEmpresa"));
            ASSERT_TRUE(q);
            EXPECT_EQ(q->State(), dsInsert);
            // The value goes straight into the dialog's query, so the test does not depend on the
            // control used to choose a company.
            q->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(2);
            d.findChild<QToolButton*>(QStringLiteral("B_Grava"))->click();
        });
        t.Adiciona1->trigger();
        EXPECT_EQ(parte<TQuery>(t, "qryFuncEmpresa")->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger(), 2);
        EXPECT_EQ(parte<TQuery>(t, "qryFuncEmpresa")->RecordCount(), 2);

        dialogs.expectForm(QStringLiteral("F_Entidade2_Funcionario_Empresa"), [&](TForm& d) {
            auto* q = d.findChild<TQuery*>(QStringLiteral("qryFuncEmpresa"));
            ASSERT_TRUE(q);
            q->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(5);
            // Prepared inside the callback, because the refusal appears during the click on
            // B_Grava while the dialog itself is still open.
            dialogs.expect(QStringLiteral("Esta empresa já está cadastrada."), Button::OK);
            d.findChild<QToolButton*>(QStringLiteral("B_Grava"))->click();
            EXPECT_TRUE(d.isVisible()) << "the dialog stays";
            EXPECT_NE(q->State(), dsBrowse);
            // The refused row is still unsaved, so closing asks about it. No discards it, and the
            // list after the dialog must again hold just companies 2 and 5.
            dialogs.expect(QStringLiteral("Deseja gravar os dados?"), Button::No);
            d.Close();
        });
        t.Adiciona1->trigger();
        EXPECT_EQ(coluna(parte<TQuery>(t, "qryFuncEmpresa"), "CODIGO_EMPRESA"),
                  QStringList({QStringLiteral("2"), QStringLiteral("5")}));
        t.B_Sair->click();
    }));
}

// Adiciona on a screen without a row inserts it, and its store refuses the missing company before
// any dialog opens.
TEST_F(TerceiroListasTest, AnAddOnAnEmptyScreenAsksForTheCompanyFirst)
{
    // Two ways into the same rule: each entry adds something that needs a stored staff row to hang
    // on.
    const std::pair<const char*, std::function<void(Tela&)>> botoes[] = {
        {"company link", [](Tela& t) { t.Adiciona1->trigger(); }},
        {"dependant", [](Tela& t) { parte<QToolButton>(t, "SpeedButton21")->click(); }},
    };
    for (const auto& [nome, clica] : botoes) {
        SCOPED_TRACE(nome);
        abre(700);
        ASSERT_TRUE(abreTerceiro([&](Tela& t) {
            ASSERT_TRUE(t.qryFuncionario->IsEmpty());
            // Just this message is prepared and no form, as the add has to stop before its dialog.
            dialogs.expect(QStringLiteral("Preencha o campo código da empresa."), Button::OK);
            clica(t);
            EXPECT_EQ(dialogs.last().caption, QStringLiteral("Campo não preenchido!"));
            // The refusal keeps the new row in insert state, which is why B_Sair then asks whether
            // to store it. Answering No drops it, so the next pass starts from an empty screen
            // again.
            EXPECT_EQ(t.qryFuncionario->State(), dsInsert);
            dialogs.expect(QStringLiteral("Deseja gravar os dados?"), Button::No);
            t.B_Sair->click();
        }));
    }
    // Counted after both passes, so a row stored by either of them would show.
    EXPECT_EQ(committed(QStringLiteral("SELECT count(*) FROM tavro_rh.funcionario")).toInt(), 0);
}

TEST_F(TerceiroListasTest, DependantsAreAddedAndChangedInTheDialogOnANewThirdParty)
{
    // No staff row is planted here: the screen opens empty, and the first add has to create the
    // third party.
    abre(700);
    ASSERT_TRUE(abreTerceiro([&](Tela& t) {
        // The company is the field whose absence stops an add on an empty screen. With it filled,
        // the row can be stored and the dialog opens.
        define(t, "CODIGO_EMPRESA", 1);
        dialogs.expectForm(QStringLiteral("F_Entidade2_Funcionario_Dependente"), [&](TForm& d) {
            EXPECT_EQ(d.property("Entidade").toString(), QStringLiteral("Terceiro"));
            auto* q = d.findChild<TQuery*>(QStringLiteral("qryDependente"));
            ASSERT_TRUE(q);
            EXPECT_EQ(q->State(), dsInsert);
            q->FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("MARIA"));
            d.findChild<QToolButton*>(QStringLiteral("B_Grava"))->click();
        });
        parte<QToolButton>(t, "SpeedButton21")->click();
        // Read without a commit by the test, so the add itself must already have committed the new
        // third party.
        EXPECT_EQ(committed(QStringLiteral("SELECT count(*) FROM tavro_rh.funcionario WHERE tipo = 'TR'")).toInt(), 1)
            << "the row is stored first";
        ASSERT_EQ(parte<TQuery>(t, "qryFuncDependente")->RecordCount(), 1);
        EXPECT_EQ(parte<TQuery>(t, "qryFuncDependente")->FieldByName(QStringLiteral("NOME"))->AsString(),
                  QStringLiteral("MARIA"));
        // The dependant hangs on staff code 700, which for the row created here is the same number
        // as the entity. Rows planted by the other tests have a code of their own, such as 730.
        EXPECT_EQ(parte<TQuery>(t, "qryFuncDependente")->FieldByName(QStringLiteral("CODIGO_FUNCIONARIO"))->AsInteger(), 700);

        // Saved without nationality: changed in place, not added again.
        dialogs.expectForm(QStringLiteral("F_Entidade2_Funcionario_Dependente"), [&](TForm& d) {
            auto* q = d.findChild<TQuery*>(QStringLiteral("qryDependente"));
            ASSERT_TRUE(q);
            // The edit state and the name MARIA together show that the dialog opened on the stored
            // dependant and not on a new row.
            EXPECT_EQ(q->State(), dsEdit);
            EXPECT_EQ(q->FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("MARIA"));
            q->FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("MARIA JOSE"));
            d.findChild<QToolButton*>(QStringLiteral("B_Grava"))->click();
        });
        parte<QToolButton>(t, "SpeedButton23")->click();
        ASSERT_EQ(parte<TQuery>(t, "qryFuncDependente")->RecordCount(), 1);
        EXPECT_EQ(parte<TQuery>(t, "qryFuncDependente")->FieldByName(QStringLiteral("NOME"))->AsString(),
                  QStringLiteral("MARIA JOSE"));
        t.B_Sair->click();
    }));
    // Joining all rows into one text checks content and count at once: a second dependant would
    // add another part after a comma.
    EXPECT_EQ(
        value(QStringLiteral("SELECT string_agg(nome || ':' || codigo_funcionario, ',') FROM tavro_rh.dependente")).toString(),
        QStringLiteral("MARIA JOSE:700"));
}
