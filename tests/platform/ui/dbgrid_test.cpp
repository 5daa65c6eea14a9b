/*
 * Drives a TDBGrid over a small in-memory dataset and checks both what the grid displays and what
 * the dataset receives. Most tests share one fixture: rows reach the grid through a TDataSource,
 * and edits and row changes made in the grid come back to the same dataset. The fixture replaces
 * the application's exception handler, so errors reported there collect in a list that tests can
 * compare. Mouse, keyboard and painting tests show the window first, while checks on the model and
 * on cell texts also work on a hidden grid. The edit mask cases build their own dataset and grid.
 */
#include "memdataset.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/forms.h"
#include "scripted_gtest.h"

#include <QComboBox>
#include <QHeaderView>
#include <QTest>

using namespace tavro::ui;

namespace {

// Members are destroyed in reverse order: first the grid, then the source, then the data. Keep
// this declaration order, so that the grid goes before the source it was given, and the source
// before its dataset.
struct Grid : ::testing::Test {
    // Each row serves a purpose: ATIVO holds both "1" and "0" for the check box states, and the
    // third VALOR is null to test an empty cell. Record numbers start at 1 and grid rows at 0, so
    // CAIO is record 3 in row 2.
    MemDataSet data{{{QStringLiteral("CODIGO"), ftFloat},
                     {QStringLiteral("NOME"), ftString, 20},
                     {QStringLiteral("ATIVO"), ftString, 1},
                     {QStringLiteral("VALOR"), ftFloat}},
                    {{1.0, QStringLiteral("ANA"), QStringLiteral("1"), 1234.5},
                     {2.0, QStringLiteral("BIA"), QStringLiteral("0"), 10.0},
                     {3.0, QStringLiteral("CAIO"), QStringLiteral("1"), QVariant()}}};
    TDataSource source;
    TDBGrid grid;
    int scrolls = 0;
    // Messages that reached the application's exception handler, in order; an empty list means
    // nothing was reported.
    QStringList hooked;
    TApplication::ExceptionEvent previous;

    void SetUp() override
    {
        data.Open();
        // Set after Open, so opening is not counted, but before the grid is attached, so a scroll
        // caused by attaching would be.
        data.AfterScroll = [this](TDataSet*) { ++scrolls; };
        source.SetDataSet(&data);
        // The order of these calls fixes the indexes used below: 0 CODIGO, 1 NOME, 2 ATIVO, 3
        // VALOR.
        grid.AddColumn(QStringLiteral("CODIGO"), QStringLiteral("Código"), 50);
        grid.AddColumn(QStringLiteral("NOME"), QStringLiteral("Nome"), 120);
        grid.AddColumn(QStringLiteral("ATIVO"), QStringLiteral("Ativo"), 40)->Kind = TColumnKind::ckCheckBox;
        grid.AddColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"), 80)->DisplayFormat = QStringLiteral(",#0.00");
        grid.SetDataSource(&source);
        grid.resize(400, 200);
        // The new handler captures this fixture. TearDown must put the old one back, or the
        // application would keep a handler pointing into a destroyed object.
        previous = Application().OnException;
        Application().OnException = [this](QObject*, const std::exception& e) { hooked << exceptionText(e); };
    }
    void TearDown() override { Application().OnException = previous; }
    // Takes a row of the model, not of the records. They are the same until the new item row is
    // on; then model row 0 is that row and each record sits one lower.
    QModelIndex cell(int row, int column) const { return grid.model()->index(row, column); }
    // The ATIVO column as a lookup into a list of COD and DESCRICAO.
    void lookupColumn(TDataSource& list)
    {
        TColumn* c = grid.Columns(2);
        c->Kind = TColumnKind::ckLookup;
        c->ListSource = &list;
        c->KeyField = QStringLiteral("COD");
        c->ListField = QStringLiteral("DESCRICAO");
        // Comes after the assignments, so the grid takes up the kind, the list and both field
        // names together.
        grid.ColumnsChanged();
    }
    void show()
    {
        grid.show();
        grid.activateWindow();
        // A failed ASSERT only returns from this helper; the calling test goes on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
    }
};

TEST_F(Grid, ShowsTheRowsWithTitlesAndFormatsWithoutScrolling)
{
    EXPECT_EQ(grid.RowCount(), 3);
    // Attaching the grid made all three rows available, yet the dataset reported no scroll and is
    // still on record 1.
    EXPECT_EQ(scrolls, 0);
    EXPECT_EQ(data.RecNo(), 1);
    EXPECT_EQ(grid.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Código"));
    EXPECT_EQ(grid.CellText(0, 1), QStringLiteral("ANA"));
    // The format ",#0.00" groups thousands and keeps two decimals, so 1234.5 becomes 1.234,50,
    // with a point for thousands and a comma for decimals.
    EXPECT_EQ(grid.CellText(0, 3), QStringLiteral("1.234,50"));
    // A null value gives an empty text, not a formatted zero.
    EXPECT_EQ(grid.CellText(2, 3), QString());
    EXPECT_EQ(grid.CellText(1, 0), QStringLiteral("2"));
    EXPECT_EQ(cell(0, 2).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_EQ(cell(1, 2).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    // The role may carry vertical alignment bits too, so only the right-align bit is compared.
    EXPECT_EQ(cell(0, 0).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight, int(Qt::AlignRight));
    EXPECT_EQ(grid.columnWidth(1), 120);
}

TEST_F(Grid, TitleClickTogglesTheSortOrderAndCallsTheHandler)
{
    QStringList clicked;
    // The order text is read inside the handler, so the expected list shows that the order has
    // already changed when the handler runs: ASC on the first click, DESC on the second.
    grid.OnTitleClick = [&](TDBGrid*, TColumn* column) {
        clicked << column->FieldName + QLatin1Char(' ') + column->SortOrderText();
    };
    show();
    // Aims a few pixels inside the NOME section, because a press on the border between sections
    // can be taken as a resize.
    const int x = grid.horizontalHeader()->sectionViewportPosition(1) + 5;
    QTest::mouseClick(grid.horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
    QTest::mouseClick(grid.horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
    EXPECT_EQ(clicked, (QStringList{QStringLiteral("NOME ASC"), QStringLiteral("NOME DESC")}));
}

TEST_F(Grid, SelectingARowMovesTheDatasetAndTheDatasetMovesTheSelection)
{
    show();
    grid.setCurrentIndex(cell(2, 1));
    EXPECT_EQ(data.RecNo(), 3);
    // One change of row in the grid must cause exactly one scroll, without an echo from the
    // dataset moving the selection back.
    EXPECT_EQ(scrolls, 1);
    data.First();
    EXPECT_EQ(grid.currentIndex().row(), 0);
    // The move to the first record changes only the row; the column stays where the user left it.
    EXPECT_EQ(grid.currentIndex().column(), 1);
    // a scroll refused by the dataset's event keeps the selection where the dataset is
    data.BeforeScroll = [](TDataSet*) { Abort(); };
    grid.setCurrentIndex(cell(1, 1));
    EXPECT_EQ(data.RecNo(), 1);
    EXPECT_EQ(grid.currentIndex().row(), 0);
    // Abort cancels the move without being reported as an error, unlike the exceptions checked in
    // other tests.
    EXPECT_TRUE(hooked.isEmpty());
}

TEST_F(Grid, CheckBoxColumnStoresOneAndZero)
{
    // The dataset is on record 1 while row 1 is ticked. The grid has to move it to record 2 before
    // writing, or the value would land in ANA's row.
    grid.model()->setData(cell(1, 2), Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(data.RecNo(), 2);
    EXPECT_EQ(data.FieldByName(QStringLiteral("ATIVO"))->AsString(), QStringLiteral("1"));
    // Ends the edit of record 2 before the next tick takes the dataset back to record 1.
    data.Post();
    grid.model()->setData(cell(0, 2), Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_EQ(data.FieldByName(QStringLiteral("ATIVO"))->AsString(), QStringLiteral("0"));
    data.Post();
    EXPECT_EQ(cell(1, 2).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_EQ(cell(0, 2).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
}

TEST_F(Grid, CellValidationRefusesAValue)
{
    // The column's validator refuses by throwing. The grid turns that into a false result from
    // setData, passes the message to the exception handler and leaves the field as it was.
    grid.Columns(1)->OnValidate = [](TColumn*, const QVariant& v) {
        if (v.toString().isEmpty())
            throw Exception(QStringLiteral("Informe o nome!"));
    };
    EXPECT_FALSE(grid.model()->setData(cell(0, 1), QString(), Qt::EditRole));
    EXPECT_EQ(hooked, QStringList{QStringLiteral("Informe o nome!")});
    EXPECT_EQ(data.FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("ANA"));
    EXPECT_TRUE(grid.model()->setData(cell(0, 1), QStringLiteral("ANE"), Qt::EditRole));
    // The accepted value is visible at once, without a Post.
    EXPECT_EQ(grid.CellText(0, 1), QStringLiteral("ANE"));
}

TEST_F(Grid, ReadOnlyGridEditsNothing)
{
    grid.SetReadOnly(true);
    EXPECT_FALSE(cell(0, 1).flags() & Qt::ItemIsEditable);
    // Check boxes are toggled through their own flag and not through an editor, so read-only has
    // to remove both flags.
    EXPECT_FALSE(cell(0, 2).flags() & Qt::ItemIsUserCheckable);
    grid.SetRowSelect(true);
    EXPECT_EQ(grid.selectionBehavior(), QAbstractItemView::SelectRows);
}

TEST_F(Grid, NewItemRowAppendsARecord)
{
    grid.SetNewItemRow(true);
    show();
    // Three records plus the new item row, which takes model row 0.
    EXPECT_EQ(grid.model()->rowCount(), 4);
    EXPECT_EQ(cell(0, 0).data().toString(), QStringLiteral("Clique aqui para incluir um novo registro"));
    // CellText counts records only, so its row 0 is still ANA although model row 0 shows the
    // prompt.
    EXPECT_EQ(grid.CellText(0, 1), QStringLiteral("ANA"));
    int added = 0;
    grid.OnNewItem = [&](QObject*) { ++added; };
    // Merely selecting the item row starts the insert: the handler runs once and the dataset
    // enters dsInsert.
    grid.setCurrentIndex(cell(0, 1));
    EXPECT_EQ(added, 1);
    EXPECT_EQ(data.State(), dsInsert);
    EXPECT_EQ(grid.RowCount(), 4);
    // The pending record is the fourth, index 3, and the item row above shifts it to model row 4.
    EXPECT_EQ(grid.currentIndex().row(), 4);
    data.Cancel();
    EXPECT_EQ(grid.RowCount(), 3);
}

TEST_F(Grid, KeyDownDoubleClickAndEnterToTheNextColumn)
{
    QList<int> keys;
    int doubleClicks = 0;
    // The key comes by reference, and setting it to 0 marks it as handled, so the grid does
    // nothing more with Return.
    grid.OnKeyDown = [&](QObject*, int& key, Qt::KeyboardModifiers) {
        keys << key;
        if (key == Qt::Key_Return)
            key = 0;
    };
    grid.OnDblClick = [&](QObject*) { ++doubleClicks; };
    // Cells of a read-only grid are not editable, so neither the key nor the double click opens an
    // editor.
    grid.SetReadOnly(true);
    show();
    grid.setFocus();
    grid.SetSelectedIndex(2);
    QTest::keyClick(&grid, Qt::Key_Return);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(cell(0, 1)).center());
    EXPECT_EQ(keys, QList<int>{Qt::Key_Return});
    EXPECT_EQ(doubleClicks, 1);
    // the Enter rule of the screens: next column, from the last back to the first
    grid.SetSelectedIndex(3);
    QChar enter(QLatin1Char('\r'));
    // The grid has no parent, so window() returns the grid itself. Column 3 is the last one, so
    // the step to the next column wraps to 0.
    EnterKeyRuleA(grid.window(), enter);
    EXPECT_EQ(grid.SelectedIndex(), 0);
    EXPECT_EQ(enter, QLatin1Char('\r'));  // the key goes through
}

TEST_F(Grid, CustomDrawSeesOtherColumnsOfTheRow)
{
    QStringList seen;
    // Value reads another field of the row being painted, not of the current record: "BIA:0" is
    // seen while the dataset stays on ANA.
    grid.OnCustomDrawCell = [&](TDBGrid*, TCellDraw& c) {
        if (c.Column->FieldName == QLatin1String("NOME")) {
            seen << c.Text + QLatin1Char(':') + c.Value(QStringLiteral("ATIVO")).toString();
            if (c.Value(QStringLiteral("ATIVO")).toString() != QLatin1String("1"))
                c.TextColor = Qt::red;
        }
    };
    show();
    // repaint() draws at once, so the list is filled before the checks below; update() would wait
    // for the event loop.
    grid.viewport()->repaint();
    // Showing the window may already have painted the cells, so the test looks for entries rather
    // than comparing the whole list.
    EXPECT_TRUE(seen.contains(QStringLiteral("BIA:0")));
    EXPECT_TRUE(seen.contains(QStringLiteral("ANA:1")));
}

TEST_F(Grid, PaintingAndRereadingNeitherMoveTheMasterNorRequeryItsDetail)
{
    // Starting in the middle makes an unwanted jump to the first or last record visible in RecNo.
    data.SetRecNo(2);
    DetailDataSet detail{{{QStringLiteral("ITEM"), ftString, 1}}, {}};
    source.addDetail(&detail);
    // SetRecNo has counted as a scroll, so the counter starts again before the part under test.
    scrolls = 0;
    QStringList values;
    grid.OnCustomDrawCell = [&](TDBGrid*, TCellDraw& c) {
        if (c.Column->FieldName == QLatin1String("CODIGO"))
            values << c.Value(QStringLiteral("NOME")).toString();
    };
    grid.SetDataSource(&source);  // reads the rows again
    grid.ColumnsChanged();
    show();
    grid.viewport()->repaint();
    // ANA and CAIO lie on either side of the current record, so painting has to read them without
    // moving the dataset.
    EXPECT_TRUE(values.contains(QStringLiteral("ANA")));
    EXPECT_TRUE(values.contains(QStringLiteral("CAIO")));
    EXPECT_EQ(grid.CellText(0, 3), QStringLiteral("1.234,50"));
    EXPECT_EQ(grid.CellText(2, 1), QStringLiteral("CAIO"));
    EXPECT_EQ(data.RecNo(), 2);
    EXPECT_EQ(scrolls, 0);
    EXPECT_EQ(detail.requeries, 0);
}

TEST_F(Grid, RowsAreReadFromTheBufferWithThePendingRow)
{
    data.SetRecNo(2);
    // The new record is placed before the current one: DUDA takes row 1 and BIA moves down to row
    // 2 until Cancel.
    data.Insert();
    data.FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("DUDA"));
    EXPECT_EQ(grid.RowCount(), 4);
    EXPECT_EQ(grid.CellText(1, 1), QStringLiteral("DUDA"));
    EXPECT_EQ(grid.CellText(2, 1), QStringLiteral("BIA"));
    EXPECT_EQ(grid.RowValue(1, QStringLiteral("NOME")).toString(), QStringLiteral("DUDA"));
    data.Cancel();
    EXPECT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.CellText(1, 1), QStringLiteral("BIA"));
    data.Edit();
    data.FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("BEA"));
    // The unposted edit already shows in the current row, and other rows keep their values.
    EXPECT_EQ(grid.CellText(1, 1), QStringLiteral("BEA"));
    EXPECT_EQ(grid.CellText(0, 1), QStringLiteral("ANA"));
    data.Post();
    data.First();
    EXPECT_EQ(grid.CellText(1, 1), QStringLiteral("BEA"));
    // A field without a column is read in any row; an unknown one or a row outside gives Null.
    grid.ClearColumns();
    grid.AddColumn(QStringLiteral("CODIGO"));
    EXPECT_EQ(grid.RowValue(2, QStringLiteral("NOME")).toString(), QStringLiteral("CAIO"));
    EXPECT_TRUE(grid.RowValue(2, QStringLiteral("NAO_EXISTE")).isNull());
    // Row 3 is one past the last of the three records.
    EXPECT_TRUE(grid.RowValue(3, QStringLiteral("NOME")).isNull());
    EXPECT_EQ(data.RecNo(), 1);
}

TEST_F(Grid, FooterCountAndBands)
{
    grid.Columns(1)->FooterCountFormat = QStringLiteral("Total:,0");
    // A column's Band is an index into this list: 0 for Cliente and 1 for Valores. The list and
    // the indexes are filled first, then BandsChanged is called once.
    grid.Bands() << TBand{QStringLiteral("Cliente"), true} << TBand{QStringLiteral("Valores"), true};
    grid.Columns(0)->Band = 0;
    grid.Columns(1)->Band = 0;
    grid.Columns(2)->Band = 1;
    grid.Columns(3)->Band = 1;
    grid.BandsChanged();
    EXPECT_EQ(grid.FooterText(1), QStringLiteral("Total:3"));
    // A column without a count format has an empty footer.
    EXPECT_EQ(grid.FooterText(0), QString());
    data.Append();
    data.FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("DUDA"));
    data.Post();
    // The count follows the dataset: after the appended record is posted it goes from 3 to 4.
    EXPECT_EQ(grid.FooterText(1), QStringLiteral("Total:4"));
    EXPECT_EQ(grid.RowValue(3, QStringLiteral("NOME")).toString(), QStringLiteral("DUDA"));
}

TEST(GridMask, AStringFieldShowsItsValueThroughItsEditMask)
{
    struct Case {
        const char* mask;
        QVariant stored;
        const char* shown;
    };
    // The middle part of a mask says whether the stored value includes the literals: 0 without, 1
    // with. So 39053344705 is cut into 3, 3, 3 and 2 digits and shown as 390.533.447-05. Blanks
    // after a value do not stop it from fitting, but ten digits for eight places do, and such a
    // value is shown unchanged.
    const Case cases[] = {
        // a mask dropping its literals puts them in
        {"000\\.000\\.000\\-00;0;_", QStringLiteral("39053344705"), "390.533.447-05"},
        {"000\\.000\\.000\\-00;0;_", QStringLiteral("39053344705   "), "390.533.447-05"},
        // a mask keeping them: stored with or without them
        {"00000\\-000;1;_", QStringLiteral("89010-025"), "89010-025"},
        {"00000\\-000;1;_", QStringLiteral("89010025"), "89010-025"},
        {"!99/99/0000;1;_", QStringLiteral("01/02/2026"), "01/02/2026"},
        // too short: the empty positions are blanks
        {"00000-000;0;_", QStringLiteral("890"), "890  -   "},
        {"00000\\-000;1;_", QStringLiteral("890  -"), "890  -   "},
        // case conversion
        {">ll", QStringLiteral("sc"), "SC"},
        // empty stays empty
        {"00000-000;0;_", QVariant(), ""},
        {"00000-000;0;_", QString(), ""},
        // not fitting the mask: as stored
        {"000\\.000\\.000\\-00;0;_", QStringLiteral("390.533.447-05"), "390.533.447-05"},
        {"00000-000;0;_", QStringLiteral("8901002599"), "8901002599"},
        {"00000-000;0;_", QStringLiteral("ABCDE"), "ABCDE"},
        // no mask
        {"", QStringLiteral("39053344705"), "39053344705"},
    };
    for (const Case& c : cases) {
        // Every case runs the same checks, so a failure needs the mask and value to be identified.
        SCOPED_TRACE(std::string(c.mask) + " / " + c.stored.toString().toStdString());
        MemDataSet data{{{QStringLiteral("DOC"), ftString, 20}, {QStringLiteral("NUMERO"), ftInteger}}, {{c.stored, 1234567}}};
        data.Open();
        TDataSource source;
        source.SetDataSet(&data);
        TDBGrid grid;
        grid.AddColumn(QStringLiteral("DOC"));
        grid.AddColumn(QStringLiteral("NUMERO"));
        grid.SetDataSource(&source);
        // The masks are set after the grid is attached, and the cell text must still reflect them.
        data.FieldByName(QStringLiteral("DOC"))->SetEditMask(QString::fromUtf8(c.mask));
        // The seven digits would fit this mask and show as 123-4567, so the plain 1234567 expected
        // below proves that the integer field ignores it.
        data.FieldByName(QStringLiteral("NUMERO"))->SetEditMask(QStringLiteral("000-0000;0;_"));
        EXPECT_EQ(grid.CellText(0, 0), QString::fromUtf8(c.shown));
        // the editor and the field keep the stored value; a field other than a string one is not masked
        EXPECT_EQ(grid.model()->index(0, 0).data(Qt::EditRole).toString(), c.stored.toString());
        EXPECT_EQ(data.FieldByName(QStringLiteral("DOC"))->AsString(), c.stored.toString());
        EXPECT_EQ(grid.CellText(0, 1), QStringLiteral("1234567"));
    }
}

TEST_F(Grid, LookupAndComboColumns)
{
    MemDataSet list{{{QStringLiteral("COD"), ftString, 1}, {QStringLiteral("DESCRICAO"), ftString, 20}},
                    {{QStringLiteral("1"), QStringLiteral("Sim")}, {QStringLiteral("0"), QStringLiteral("Não")}}};
    list.Open();
    TDataSource listSource;
    listSource.SetDataSet(&list);
    lookupColumn(listSource);
    EXPECT_EQ(grid.CellText(0, 2), QStringLiteral("Sim"));
    EXPECT_EQ(grid.CellText(1, 2), QStringLiteral("Não"));
    // The value written is the key, not the displayed text: storing "1" makes the cell show "Sim".
    EXPECT_TRUE(grid.model()->setData(cell(1, 2), QStringLiteral("1"), Qt::EditRole));
    EXPECT_EQ(grid.CellText(1, 2), QStringLiteral("Sim"));
}

TEST_F(Grid, LookupEditorListsTheRowsWithoutMovingTheList)
{
    MemDataSet list{{{QStringLiteral("COD"), ftString, 1}, {QStringLiteral("DESCRICAO"), ftString, 20}},
                    {{QStringLiteral("1"), QStringLiteral("Sim")}, {QStringLiteral("0"), QStringLiteral("Não")}}};
    list.Open();
    list.Last();
    int listScrolls = 0;
    // Set after Last, so only scrolls caused by filling the editor are counted.
    list.AfterScroll = [&](TDataSet*) { ++listScrolls; };
    TDataSource listSource;
    listSource.SetDataSet(&list);
    DetailDataSet detail{{{QStringLiteral("ITEM"), ftString, 1}}, {}};
    listSource.addDetail(&detail);
    lookupColumn(listSource);
    // The viewport is the editor's parent, but this pointer deletes it first, at the end of the
    // test. Qt then removes the child from its parent, so it is not deleted twice.
    std::unique_ptr<QWidget> editor(grid.itemDelegate()->createEditor(grid.viewport(), QStyleOptionViewItem(), cell(1, 2)));
    auto* combo = qobject_cast<QComboBox*>(editor.get());
    ASSERT_TRUE(combo);
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(1), QStringLiteral("Não"));
    // Each entry shows the description and carries the key as its data.
    EXPECT_EQ(combo->itemData(1).toString(), QStringLiteral("0"));
    grid.itemDelegate()->setEditorData(combo, cell(1, 2));
    // Record 2 holds "0" in ATIVO, which is the key of the second entry.
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(list.RecNo(), 2);
    EXPECT_EQ(listScrolls, 0);
    EXPECT_EQ(detail.requeries, 0);
}

}  // namespace

TEST_F(Grid, ASingleClickOnACellGivesItsColumnWithTheRowCurrent)
{
    QStringList clicks;
    // The record number is read inside the handler, so "NOME@3" shows that the clicked row became
    // current before the call. The click on VALOR is noted before the throw, so it appears in the
    // list as well as in the reported errors.
    grid.OnCellClick = [&](TDBGrid*, TColumn* column) {
        clicks << column->FieldName + QLatin1Char('@') + QString::number(data.RecNo());
        if (column->FieldName == QLatin1String("VALOR"))
            throw Exception(QStringLiteral("recusado"));
    };
    show();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(cell(2, 1)).center());
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(cell(1, 3)).center());
    EXPECT_EQ(clicks, (QStringList{QStringLiteral("NOME@3"), QStringLiteral("VALOR@2")}));
    EXPECT_EQ(hooked, QStringList{QStringLiteral("recusado")}) << "a handler's error goes to the exception hook";
}
