// Filter dialogs and the title-click orderings through the clause markers.

#include "fixture.h"

#include "framework/c_entry_grid2.h"
#include "framework/c_entry_grid5.h"
#include "framework/c_filtro_global.h"
#include "framework/c_filtro_global2.h"
#include "framework/c_pesquisa_global.h"
#include "framework/db_grid.h"
#include "framework/sql_markers.h"

#include <QListWidget>
#include <QToolButton>

using namespace fwtest;
using tavro::ui::TForm;

namespace {

// The tests run on the six rows of tavro.cidade that the fixture makes. A dialog blocks inside
// Filtro or a button click, so its script is queued first with expectForm and plays the user while
// the form is open; the checks on the query come after the call returns.
class FilterSortTest : public FrameworkTest {
protected:
    // Puts the statement on the fixture's database and opens it, so a dialog or a title click
    // starts from a list already read.
    void open(TQuery& q, const QString& sql)
    {
        q.SetDatabaseName(QStringLiteral("Data_Base"));
        q.SQL().SetText(sql);
        q.Open();
    }
    // Walks the whole result in server order, so comparing the list checks the ordering as well as
    // the rows. A null NOME comes out as an empty string, and the query is left at its end.
    static QStringList names(TQuery& q)
    {
        QStringList out;
        for (q.First(); !q.Eof(); q.Next())
            out << q.FieldByName(QStringLiteral("NOME"))->AsString();
        return out;
    }
    // Fills one row of the criteria grid as the user would. The values go in as text, whatever the
    // type of the column, and v2 matters for ENTRE, which takes two bounds. Without Post the row
    // would still be in edit when B_OK is clicked.
    void addCriterion(TF_FiltroGlobal2& d, const QString& con, const QString& campo, const QString& op, const QString& v1,
                      const QString& v2 = {})
    {
        d.Q_Criterio->Append();
        d.Q_Criterio->FieldByName(QStringLiteral("CONECTOR"))->SetAsString(con);
        d.Q_Criterio->FieldByName(QStringLiteral("CAMPO"))->SetAsString(campo);
        d.Q_Criterio->FieldByName(QStringLiteral("OPERADOR"))->SetAsString(op);
        d.Q_Criterio->FieldByName(QStringLiteral("VALOR1"))->SetAsString(v1);
        d.Q_Criterio->FieldByName(QStringLiteral("VALOR2"))->SetAsString(v2);
        d.Q_Criterio->Post();
    }
    // The assertion leaves this helper only: when the text is not in the list, the calling script
    // goes on with nothing picked, and its later checks fail too.
    static void selectItem(QListWidget* list, const QString& text)
    {
        const auto items = list->findItems(text, Qt::MatchExactly);
        ASSERT_FALSE(items.isEmpty()) << text.toStdString();
        list->setCurrentItem(items.first());
        items.first()->setSelected(true);
    }
};

// Both marker lines are there from the start, with nothing under the WHERE one. A condition
// therefore has a fixed place to go, and the ordering must stay the last line.
const QString kMarcada = QStringLiteral(
    "SELECT codigo, nome, uf, fundacao FROM tavro.cidade\n/* Clausula WHERE */\n"
    "/* Clausula ORDER BY */\nORDER BY codigo");

}  // namespace

TEST_F(FilterSortTest, CriteriaGridBuildsBoundConditionsAndKeepsTheOrdering)
{
    TQuery q;
    open(q, kMarcada);
    TF_FiltroGlobal2 dialog;
    // The script is queued before Filtro because the form opens and closes within that call. The
    // dialog is captured by reference, so it must outlive the call.
    dialogs.expectForm(QStringLiteral("F_FiltroGlobal2"), [&](TForm&) {
        addCriterion(dialog, QStringLiteral("E"), QStringLiteral("UF"), QStringLiteral("IGUAL"), QStringLiteral("SC"));
        addCriterion(dialog, QStringLiteral("OU"), QStringLiteral("CODIGO"), QStringLiteral("MAIOR"), QStringLiteral("4"));
        dialog.B_OK->click();
    });
    dialog.Filtro(q);
    EXPECT_TRUE(dialog.OK);
    const QStringList lines = q.SQL().List();
    const int where = lines.indexOf(QStringLiteral("WHERE "));
    ASSERT_GE(where, 0) << q.SQL().Text().toStdString();
    // The connector of the first row is dropped, since nothing stands before it; OU on the second
    // becomes OR. The values stay out of the text and are bound as FILTRO_1 and FILTRO_2, numbered
    // in row order.
    EXPECT_EQ(lines[where + 1], QStringLiteral("  \"uf\" = :FILTRO_1"));
    EXPECT_EQ(lines[where + 2], QStringLiteral("OR  \"codigo\" > :FILTRO_2"));
    EXPECT_EQ(lines.constLast(), QStringLiteral("ORDER BY codigo"));
    // SC gives codes 1 and 2, and codes above 4 give 5 and 6. City 6 has a null name, hence the
    // empty string at the end.
    EXPECT_EQ(names(q), (QStringList{QStringLiteral("Blumenau"), QStringLiteral("Brusque"),
                                     QStringLiteral("Santa Bárbara d'Oeste"), QString()}));

    // All rows removed: the condition goes, the ordering stays.
    dialogs.expectForm(QStringLiteral("F_FiltroGlobal2"), [&](TForm&) {
        // The same dialog object serves both runs, so whatever the first left in the grid is
        // deleted before OK.
        while (!dialog.Q_Criterio->IsEmpty())
            dialog.Q_Criterio->Delete();
        dialog.B_OK->click();
    });
    dialog.Filtro(q);
    EXPECT_TRUE(dialog.OK);
    // All six cities are back, the one with the null name included.
    EXPECT_EQ(q.RecordCount(), 6);
    EXPECT_FALSE(q.SQL().Text().contains(QStringLiteral("WHERE")));
    EXPECT_EQ(q.SQL().List().constLast(), QStringLiteral("ORDER BY codigo"));
}

// Each case gets its own query and dialog, so neither a criterion nor a changed statement carries
// over to the next.
TEST_F(FilterSortTest, CriteriaGridOperatorsAndDates)
{
    struct Case {
        QString campo, op, v1, v2;
        int rows;
    };
    // DENTRO takes a comma-separated list and tolerates the space after the comma: PR and SP give
    // cities 3 to 6. Between 1800 and 1855 lie 1850 and 1818, while 1860, 1693 and the two null
    // dates fall outside. The same bounds reversed give no row, because they are not swapped. The
    // apostrophe in d'Oeste must reach the server as part of the value.
    const Case cases[] = {
        {QStringLiteral("NOME"), QStringLiteral("CONTENDO"), QStringLiteral("d'Oeste"), {}, 1},
        {QStringLiteral("NOME"), QStringLiteral("INICIADO"), QStringLiteral("B"), {}, 2},
        {QStringLiteral("NOME"), QStringLiteral("NULO"), {}, {}, 1},
        {QStringLiteral("UF"), QStringLiteral("DENTRO"), QStringLiteral("PR, SP"), {}, 4},
        {QStringLiteral("FUNDACAO"), QStringLiteral("ENTRE"), QStringLiteral("01/01/1800"), QStringLiteral("31/12/1855"), 2},
        {QStringLiteral("FUNDACAO"), QStringLiteral("ENTRE"), QStringLiteral("31/12/1855"), QStringLiteral("01/01/1800"), 0},
        {QStringLiteral("CODIGO"), QStringLiteral("MENOR IGUAL"), QStringLiteral("2"), {}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.campo + QLatin1Char(' ') + c.op).toStdString());
        TQuery q;
        open(q, kMarcada);
        TF_FiltroGlobal2 dialog;
        dialogs.expectForm(QStringLiteral("F_FiltroGlobal2"), [&](TForm&) {
            addCriterion(dialog, QStringLiteral("E"), c.campo, c.op, c.v1, c.v2);
            dialog.B_OK->click();
        });
        dialog.Filtro(q);
        EXPECT_TRUE(dialog.OK);
        EXPECT_EQ(q.RecordCount(), c.rows);
    }
    TQuery q;
    open(q, kMarcada);
    TF_FiltroGlobal2 dialog;
    // 31 February has the form of a date but is no day of the calendar, so the criterion is
    // refused before the list's statement is touched.
    dialogs.expectForm(QStringLiteral("F_FiltroGlobal2"), [&](TForm&) {
        addCriterion(dialog, QStringLiteral("E"), QStringLiteral("FUNDACAO"), QStringLiteral("IGUAL"),
                     QStringLiteral("31/02/2020"));
        dialog.B_OK->click();
    });
    dialogs.expect(QStringLiteral("Data Inválida!"), tavro::ui::Button::OK);
    EXPECT_THROW(dialog.Filtro(q), EAbort);
    EXPECT_FALSE(dialog.OK);
    // Text() ends every line with a break, the last one included, hence the one added to the
    // constant.
    EXPECT_EQ(q.SQL().Text(), kMarcada + QLatin1Char('\n'));
}

// The first three blocks pass true and script no form: Filtro returns the statement built from the
// properties alone. The last passes false, and the user picks the criterion in the form.
TEST_F(FilterSortTest, CriterionDialogWrapsChecksAndBindsTypedValues)
{
    TQuery q;
    const QString base = QStringLiteral("SELECT codigo, nome, uf FROM tavro.cidade");
    open(q, base);
    {
        TF_FiltroGlobal dialog;
        dialog.SQL_MAINTABLE = base;
        // The statement becomes a subquery named X, so a condition put after it applies to the
        // columns it returns.
        EXPECT_EQ(dialog.Filtro(q, true), QStringLiteral("SELECT * FROM ( ") + base + QStringLiteral(") X"));
    }
    {
        TF_FiltroGlobal dialog;
        dialog.SQL_MAINTABLE = base;
        dialog.CONDICAO_EXTRA = QStringLiteral("uf = 'SC'");
        EXPECT_EQ(dialog.Filtro(q, true), QStringLiteral("SELECT * FROM ( ") + base + QStringLiteral(") X where (uf = 'SC')"));
    }
    {
        TF_FiltroGlobal dialog;
        dialog.SQL_MAINTABLE = base;
        // The inner quotes keep NOME desc together as one item of the comma text. The direction
        // must then end up outside the quoted column name, as in "nome" desc, or the server would
        // look for a column called "nome desc".
        dialog.SetOrdemCommaText(QStringLiteral("UF,\"NOME desc\""));
        EXPECT_TRUE(dialog.Filtro(q, true).endsWith(QStringLiteral("/* Clausula ORDER BY */ order by uf,\"nome\" desc")));
    }
    // A value with a quote typed with "=": only a bound value, and it finds its row.
    TF_FiltroGlobal dialog;
    dialog.SQL_MAINTABLE = base;
    QString result;
    dialogs.expectForm(QStringLiteral("F_FiltroGlobal"), [&](TForm&) {
        selectItem(dialog.ListFieldWhere, QStringLiteral("NOME"));
        dialog.SpeedButton3->click();
        // The criterion is kept in two forms: Sql, which the server gets, with a parameter in
        // place of the value, and Texto, for reading, with the value written out and its
        // apostrophe doubled.
        EXPECT_EQ(dialog.Criterio().Sql, QStringLiteral(" \"nome\" = :FILTRO_1"));
        EXPECT_EQ(dialog.Criterio().Texto, QStringLiteral(" \"NOME\" = 'Santa Bárbara d''Oeste'"));
        dialog.B_OK->click();
    });
    // Queued after the form's script but still ahead of Filtro: the SpeedButton3 click inside the
    // form is what asks for this value.
    dialogs.expectInput(QStringLiteral("Valor igual a"), QStringLiteral("Santa Bárbara d'Oeste"));
    result = dialog.Filtro(q, false);
    TQuery check;
    check.SetDatabaseName(QStringLiteral("Data_Base"));
    check.SQL().SetText(result);
    // The returned text holds only :FILTRO_1, so whoever runs it must also take the values from
    // the dialog. They are assigned after SetText, which brings the parameters in, and before
    // Open.
    check.Params().AssignValues(dialog.ParametersValues);
    check.Open();
    EXPECT_EQ(check.RecordCount(), 1);
}

TEST_F(FilterSortTest, CriterionDialogReportsARejectedCriterionAndStaysOpen)
{
    TQuery q;
    const QString base = QStringLiteral("SELECT codigo, nome, uf FROM tavro.cidade");
    open(q, base);
    TF_FiltroGlobal dialog;
    dialog.SQL_MAINTABLE = base;
    // The column does not exist, so the server refuses the statement. The user gets the message,
    // and the caller gets EAbort instead of a statement that cannot run.
    dialog.CONDICAO_EXTRA = QStringLiteral("coluna_que_nao_existe = 1");
    dialogs.expect(QStringLiteral("Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r"),
                   tavro::ui::Button::OK);
    EXPECT_THROW(dialog.Filtro(q, true), EAbort);
}

TEST_F(FilterSortTest, CriterionDialogPeriodAddsNothingForAnEmptyOrCancelledValue)
{
    struct Case {
        QString campo;
        // No value plays a prompt that was cancelled, an empty string one confirmed with nothing
        // typed. Both must leave the criterion empty.
        std::optional<QString> inicial, final_;
        QString sql;
    };
    // Only the last case gives both bounds, and only it yields a BETWEEN. One bound alone never
    // becomes a half-open condition.
    const Case cases[] = {
        {QStringLiteral("NOME"), QString(), QStringLiteral("Z"), QString()},
        {QStringLiteral("NOME"), QStringLiteral("A"), QString(), QString()},
        {QStringLiteral("FUNDACAO"), QString(), QString(), QString()},
        {QStringLiteral("NOME"), std::nullopt, QStringLiteral("Z"), QString()},
        {QStringLiteral("NOME"), QStringLiteral("A"), QStringLiteral("Z"),
         QStringLiteral(" \"nome\" BETWEEN :FILTRO_1 AND :FILTRO_2")},
    };
    TQuery q;
    const QString base = QStringLiteral("SELECT codigo, nome, uf, fundacao FROM tavro.cidade");
    open(q, base);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.campo.toStdString() + " " + c.inicial.value_or(QStringLiteral("<cancel>")).toStdString() + " " +
                     c.final_.value_or(QStringLiteral("<cancel>")).toStdString());
        TF_FiltroGlobal dialog;
        dialog.SQL_MAINTABLE = base;
        dialogs.expectForm(QStringLiteral("F_FiltroGlobal"), [&](TForm&) {
            selectItem(dialog.ListFieldWhere, c.campo);
            dialog.SpeedButton12->click();
            EXPECT_EQ(dialog.Criterio().Sql, c.sql);
            // The criterion has been checked by now, so the form is just closed; what Filtro
            // returns is not used.
            dialog.B_Cancela->click();
        });
        dialogs.expectInput(QStringLiteral("Valor Inicial"), c.inicial);
        dialogs.expectInput(QStringLiteral("Valor Final"), c.final_);
        dialog.Filtro(q, false);
        // Checked within the loop, while the trace still names the case, and not left to the
        // teardown.
        EXPECT_TRUE(dialogs.verify());
    }
}

TEST_F(FilterSortTest, EntryGrid2FilterAppliesAndAplicaFiltroAddsTheCondition)
{
    TF_EntryGrid2 screen;
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("SELECT codigo, nome, uf FROM tavro.cidade"));
    screen.MainTable = &q;
    // Called by hand because the screen is not shown here. The test never opens q itself; that is
    // left to the screen.
    screen.FormShow(&screen);
    screen.AplicaFiltro(QStringLiteral("uf = 'PR'"));
    // Curitiba and Pato Branco are the two cities of PR.
    EXPECT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(screen.ULTIMA_CONDICAO_EXTRA, QStringLiteral("uf = 'PR'"));
    // A cancelled filter changes nothing.
    const QString before = q.SQL().Text();
    // The screen makes this dialog itself, so the script reaches it through the form handed over;
    // the cast relies on the form name expected here.
    dialogs.expectForm(QStringLiteral("F_FiltroGlobal"), [&](TForm& f) { static_cast<TF_FiltroGlobal&>(f).B_Cancela->click(); });
    screen.B_Filtro->click();
    EXPECT_EQ(q.SQL().Text(), before);
}

TEST_F(FilterSortTest, EntryGrid2TitleClicksWrapOnceAndToggleTheDirection)
{
    TF_EntryGrid2 screen;
    tavro::framework::TDBGrid grid;
    TQuery q;
    TDataSource ds;
    ds.SetDataSet(&q);
    grid.SetDataSource(&ds);
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    // The null name is kept out because PostgreSQL puts nulls first in a descending order;
    // otherwise the second click would bring an empty name to the top.
    q.SQL().SetText(QStringLiteral("SELECT codigo, nome FROM tavro.cidade WHERE nome IS NOT NULL"));
    screen.MainTable = &q;
    screen.FormShow(&screen);
    tavro::framework::TColumn* nome = grid.Columns(1);
    screen.OnCliqueTitulo(&grid, nome);
    EXPECT_TRUE(q.SQL().Text().startsWith(QStringLiteral("SELECT * FROM (SELECT codigo")));
    EXPECT_EQ(names(q).first(), QStringLiteral("Blumenau"));
    EXPECT_EQ(screen.ULTIMO_ORDER_BY_Filtro, QStringLiteral("NOME"));
    // A second click on the same column turns the direction round: Santa Bárbara d'Oeste, the last
    // of the five names, comes first. The statement is already wrapped and must not be wrapped
    // again.
    screen.OnCliqueTitulo(&grid, grid.Columns(1));
    EXPECT_EQ(names(q).first(), QStringLiteral("Santa Bárbara d'Oeste"));
    EXPECT_EQ(q.SQL().Text().count(QStringLiteral("SELECT * FROM (")), 1);
    // The filter dialog gets the column only; the direction of the click stays with the grid.
    EXPECT_EQ(screen.ULTIMO_ORDER_BY_Filtro, QStringLiteral("NOME"));
    // Another column starts again from ascending, although the last click was descending.
    screen.OnCliqueTitulo(&grid, grid.Columns(0));
    EXPECT_EQ(q.SQL().List().constLast(), QStringLiteral("ORDER BY \"codigo\" ASC /* ORDER ASC */"));
}

TEST_F(FilterSortTest, OrdenaPorColunaKeepsConditionAndParameters)
{
    tavro::framework::TDBGrid grid;
    TQuery q;
    TDataSource ds;
    ds.SetDataSet(&q);
    grid.SetDataSource(&ds);
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("SELECT codigo, nome, uf FROM tavro.cidade\nWHERE uf = :uf\nORDER BY codigo"));
    // The parameter exists once the text is set. Its value must outlast the reordering, which runs
    // the statement again.
    q.ParamByName(QStringLiteral("uf")).SetAsString(QStringLiteral("SC"));
    q.Open();
    OrdenaPorColuna(grid, grid.Columns(1));
    // Still the two cities of SC, so the value of uf was kept.
    EXPECT_EQ(q.RecordCount(), 2);
    // The new ordering follows the condition directly: ORDER BY codigo was replaced and not added
    // to.
    EXPECT_TRUE(q.SQL().Text().contains(QStringLiteral("where uf = :uf order by \"nome\" ASC /* ORDER ASC */")))
        << q.SQL().Text().toStdString();
    OrdenaPorColuna(grid, grid.Columns(1));
    EXPECT_EQ(names(q), (QStringList{QStringLiteral("Brusque"), QStringLiteral("Blumenau")}));
    // A statement the server refuses is put back and the click ends silently.
    const QString before = q.SQL().Text();
    // Renaming the grid's column makes the next click order by a name the server does not know.
    grid.Columns(1)->FieldName = QStringLiteral("NAO_EXISTE");
    dialogs.expect(QStringLiteral("Erro no filtro!"), tavro::ui::Button::OK);
    EXPECT_THROW(OrdenaPorColuna(grid, grid.Columns(1)), EAbort);
    EXPECT_EQ(q.SQL().Text(), before);
    // The old text alone is not enough; the list must be open again, too.
    EXPECT_TRUE(q.Active());
}

TEST_F(FilterSortTest, CliqueTituloAddsBothMarkers)
{
    tavro::framework::TDBGrid grid;
    TQuery q;
    TDataSource ds;
    ds.SetDataSet(&q);
    grid.SetDataSource(&ds);
    open(q, QStringLiteral("SELECT codigo, nome FROM tavro.cidade"));
    // The statement starts with neither marker nor ordering. Here the ordering has no direction
    // written, and the null name sorts last in PostgreSQL, so Blumenau comes first.
    tavro::framework::CliqueTitulo(&grid, grid.Columns(1));
    EXPECT_EQ(q.SQL().List(),
              (QStringList{QStringLiteral("SELECT codigo, nome FROM tavro.cidade"), QStringLiteral("/* Clausula WHERE */"),
                           QStringLiteral("/* Clausula ORDER BY */"), QStringLiteral("ORDER BY \"nome\"")}));
    EXPECT_EQ(names(q).first(), QStringLiteral("Blumenau"));
}

TEST_F(FilterSortTest, EntryGrid5KeepsItsCriteriaBetweenFilters)
{
    TF_EntryGrid5 screen;
    screen.MainTable->SQL().SetText(kMarcada);
    screen.FormShow(&screen);
    dialogs.expectForm(QStringLiteral("F_FiltroGlobal2"), [&](TForm&) {
        // The dialog belongs to the screen and is reached through FiltroAberto while it is open,
        // so it is fetched inside the script.
        TF_FiltroGlobal2& d = *screen.FiltroAberto();
        addCriterion(d, QStringLiteral("E"), QStringLiteral("UF"), QStringLiteral("IGUAL"), QStringLiteral("PR"));
        d.B_OK->click();
    });
    screen.B_Filtro->click();
    EXPECT_EQ(screen.MainTable->RecordCount(), 2);
    // After OK the screen holds the criterion in a dataset of its own, which fills the next
    // dialog.
    EXPECT_EQ(screen.Q_Criterio_Filtro2->RecordCount(), 1);
    dialogs.expectForm(QStringLiteral("F_FiltroGlobal2"), [&](TForm&) {
        EXPECT_EQ(screen.FiltroAberto()->Q_Criterio->RecordCount(), 1);
        screen.FiltroAberto()->B_Cancela->click();
    });
    screen.B_Filtro->click();
    // Cancelling leaves the PR condition in force, so the two rows remain.
    EXPECT_EQ(screen.MainTable->RecordCount(), 2);
}
