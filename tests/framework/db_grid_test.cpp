// The framework grid reads the rows it shows from the dataset's buffer.
#include "fixture.h"
#include "framework/db_grid.h"

#include <QApplication>

namespace {

class DbGridTest : public fwtest::FrameworkTest {
protected:
    QString text(const tavro::framework::TDBGrid& grid, int row, int column) const
    {
        return grid.Model()->data(grid.Model()->index(row, column), Qt::DisplayRole).toString();
    }
};

TEST_F(DbGridTest, PaintingNeitherMovesTheMasterNorRequeriesItsDetail)
{
    exec(QStringLiteral("CREATE TABLE tavro.bairro (cidade numeric(6), nome varchar(40))"));
    exec(QStringLiteral("INSERT INTO tavro.bairro VALUES (1, 'Centro'), (1, 'Velha'), (2, 'Azambuja')"));
    TQuery master;
    master.SetDatabaseName(QStringLiteral("Data_Base"));
    master.SQL().SetText(QStringLiteral("SELECT codigo, nome FROM tavro.cidade ORDER BY codigo"));
    master.SetCachedUpdates(true);
    TDataSource source;
    source.SetDataSet(&master);
    TQuery detail;
    detail.SetDatabaseName(QStringLiteral("Data_Base"));
    detail.SQL().SetText(QStringLiteral("SELECT nome FROM tavro.bairro WHERE cidade = :codigo ORDER BY nome"));
    detail.SetDataSource(&source);
    master.Open();
    detail.Open();
    master.SetRecNo(2);
    ASSERT_EQ(detail.RecordCount(), 1);
    int opens = 0;
    int scrolls = 0;
    detail.AfterOpen = [&](TDataSet*) { ++opens; };
    master.AfterScroll = [&](TDataSet*) { ++scrolls; };

    tavro::framework::TDBGrid grid;
    grid.resize(600, 400);
    grid.SetDataSource(&source);
    grid.show();
    QApplication::processEvents();
    grid.viewport()->repaint();
    EXPECT_GT(grid.Model()->RowsRead(), 1);
    EXPECT_EQ(text(grid, 0, 1), QStringLiteral("Blumenau"));
    EXPECT_EQ(text(grid, 4, 1), QStringLiteral("Santa Bárbara d'Oeste"));
    EXPECT_EQ(text(grid, 5, 1), QString());
    EXPECT_EQ(master.RecNo(), 2);
    EXPECT_EQ(scrolls, 0);
    EXPECT_EQ(opens, 0);
    EXPECT_EQ(detail.Fields(0)->AsString(), QStringLiteral("Azambuja"));

    // While the master's row is edited the other rows are still shown.
    master.Edit();
    master.FieldByName(QStringLiteral("nome"))->SetAsString(QStringLiteral("Brusque SC"));
    grid.Model()->reset();
    EXPECT_EQ(text(grid, 1, 1), QStringLiteral("Brusque SC"));
    EXPECT_EQ(text(grid, 2, 1), QStringLiteral("Curitiba"));
    master.Cancel();
    EXPECT_EQ(text(grid, 1, 1), QStringLiteral("Brusque"));
    EXPECT_EQ(scrolls, 0);
}

}  // namespace
