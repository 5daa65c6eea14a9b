// A query reading its rows on demand through a server cursor shows the same rows, in the same order
// and with the same values, as one reading them all, and holds only the rows looked at.

#include "dbfixture.h"

#include "platform/db/errors.h"
#include "platform/db/updatesql.h"

#include <functional>

namespace {

// Fixture shared by the tests. It fills table r on the host connection, hands out queries with
// on-demand reading switched on, and counts the server cursors left open, so a test can compare a
// lazy query with a full one and also check what the lazy one leaves on the server.
class OnDemand : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        raw(host, QStringLiteral("create table r (id integer primary key, nome varchar(20), valor numeric(12,2), dia date, "
                                 "quando timestamp, ativo boolean)"));
        // Row g carries its own number in each column, so a value read from a wrong place shows at
        // once: id 1500 has nome 'nome 1500' and valor 375.00. Every seventh valor is null, so
        // nulls are compared too. With 256 rows to a block, 2000 rows make seven full blocks and a
        // last one of 208.
        raw(host, QStringLiteral("insert into r select g, 'nome ' || g, case when g % 7 = 0 then null else g / 4.0 end, "
                                 "date '2001-01-01' + g, timestamp '2010-10-17 00:30' + g * interval '1 hour', g % 2 = 0 "
                                 "from generate_series(1, 2000) g"));
    }
    std::unique_ptr<TQuery> browse(const QString& sql)
    {
        auto q = query(sql);
        q->SetFetchOnDemand(true);
        return q;
    }
    int cursors()
    {
        // pg_cursors lists the cursors of the session that asks, so this must run on host, the
        // connection the queries use; asked from another connection it would not see them.
        return scalar(host, QStringLiteral("select count(*) from pg_cursors where name like 'tavro_rows_%'")).toInt();
    }
    // Writes the given rows as text, one line per row and each cell as type:text. The type name is
    // there so that a value with the right text but another variant type still makes the
    // comparison fail. Row numbers start at 1, field indexes at 0.
    static QString all(TQuery& q, const QList<int>& recNos)
    {
        QStringList out;
        for (int r : recNos) {
            QStringList cells;
            for (int f = 0; f < q.FieldCount(); ++f) {
                const QVariant v = q.RowValue(r, f);
                cells << QStringLiteral("%1:%2").arg(QString::fromLatin1(v.typeName()), q.RowText(r, f));
            }
            out << cells.join(QLatin1Char('|'));
        }
        return out.join(QLatin1Char('\n'));
    }
    // Owned by the fixture because the query gets only a raw pointer to it. Each call of cached()
    // replaces it and destroys the one before, so a query from an earlier call must no longer be
    // in use by then.
    std::unique_ptr<TUpdateSQL> update;
    std::unique_ptr<TQuery> cached()
    {
        auto q = browse(QStringLiteral("select id, nome from r order by id"));
        q->SetCachedUpdates(true);
        update = std::make_unique<TUpdateSQL>();
        // The row is found by :old_id, the id it had before the edit, and the new text comes from
        // :nome.
        update->ModifySQL().SetText(QStringLiteral("update r set nome = :nome where id = :old_id"));
        update->InsertSQL().SetText(QStringLiteral("insert into r (id, nome) values (:id, :nome)"));
        update->DeleteSQL().SetText(QStringLiteral("delete from r where id = :old_id"));
        q->SetUpdateObject(update.get());
        return q;
    }
};

TEST_F(OnDemand, ReadsTheSameRowsAsAFullReadWhateverTheCount)
{
    // Around the block of rows read at once.
    for (int rows : {0, 1, 255, 256, 257, 600, 2000}) {
        SCOPED_TRACE(rows);
        // Descending order keeps row number and id apart: with 600 rows, row 1 has id 600. A
        // mix-up of the two would pass unseen in ascending order.
        const QString sql = QStringLiteral("select * from r where id <= %1 order by id desc").arg(rows);
        auto full = query(sql);
        auto lazy = browse(sql);
        full->Open();
        lazy->Open();
        // Fatal on a wrong count, since the row numbers used below are computed from it.
        ASSERT_EQ(lazy->RecordCount(), rows);
        EXPECT_EQ(lazy->IsEmpty(), rows == 0);
        EXPECT_EQ(lazy->Eof(), rows == 0);
        EXPECT_EQ(lazy->FieldNames(), full->FieldNames());
        for (int f = 0; f < full->FieldCount(); ++f) {
            EXPECT_EQ(lazy->Fields(f)->DataType(), full->Fields(f)->DataType());
            EXPECT_EQ(lazy->Fields(f)->Size(), full->Fields(f)->Size());
        }
        // Out of order, so that blocks are read at random places.
        QList<int> order;
        // With 600 rows this asks for 600, 597 down to 3, then 1, 4 up to 598, so blocks are
        // visited backwards and then forwards. Rows such as 2 and 5 are left out here and are
        // covered by the walk from First to Eof below. With no rows both loops do nothing.
        for (int r = rows; r >= 1; r -= 3)
            order << r;
        for (int r = 1; r <= rows; r += 3)
            order << r;
        EXPECT_EQ(all(*lazy, order), all(*full, order));
        QStringList walked;
        for (lazy->First(); !lazy->Eof(); lazy->Next())
            walked << lazy->FieldByName(QStringLiteral("QUANDO"))->AsString();
        QStringList expected;
        for (full->First(); !full->Eof(); full->Next())
            expected << full->FieldByName(QStringLiteral("QUANDO"))->AsString();
        EXPECT_EQ(walked, expected);
    }
}

TEST_F(OnDemand, HoldsOnlyTheRowsLookedAt)
{
    auto q = browse(QStringLiteral("select id, nome from r order by id"));
    q->Open();
    EXPECT_EQ(q->RecordCount(), 2000);
    // Opening reads just the first block, yet the count of all rows is already known.
    EXPECT_EQ(q->BufferedRows(), 256);
    // Row 1500 lies in the block of rows 1281 to 1536. Only that block is added, and the ones
    // between are skipped.
    EXPECT_EQ(q->RowValue(1500, 0).toInt(), 1500);
    EXPECT_EQ(q->BufferedRows(), 512);
    q->Last();
    EXPECT_TRUE(q->Eof());
    EXPECT_EQ(q->RecNo(), 2000);
    EXPECT_EQ(q->Fields(0)->AsInteger(), 2000);
    // Blocks start at multiples of 256, so the last one holds rows 1793 to 2000, which is 208
    // rows: 512 + 208 = 720 held.
    EXPECT_EQ(q->BufferedRows(), 512 + 2000 % 256);
    q->Prior();
    EXPECT_EQ(q->Fields(0)->AsInteger(), 1999);
    // MoveBy returns the distance moved. From row 1999 it lands on row 999, whose block (769 to
    // 1024) has not been read yet.
    EXPECT_EQ(q->MoveBy(-1000), -1000);
    EXPECT_EQ(q->Fields(0)->AsInteger(), 999);
    // Row 257 is the first of the second block, where an error of one in the block arithmetic
    // would show.
    q->SetRecNo(257);
    EXPECT_EQ(q->FieldByName(QStringLiteral("nome"))->AsString(), QStringLiteral("nome 257"));
    EXPECT_LT(q->BufferedRows(), 2000);

    // The same query reading all rows holds them all.
    auto full = query(QStringLiteral("select id, nome from r order by id"));
    full->Open();
    EXPECT_EQ(full->BufferedRows(), 2000);
}

TEST_F(OnDemand, LocateLookupAndBookmarksOverRowsNotReadYet)
{
    auto q = browse(QStringLiteral("select id, nome, dia from r order by id"));
    q->Open();
    const TBookmark first = q->GetBookmark();
    EXPECT_TRUE(q->Locate(QStringLiteral("nome"), QStringLiteral("NOME 1777"), loCaseInsensitive));
    EXPECT_EQ(q->RecNo(), 1777);
    EXPECT_LT(q->BufferedRows(), 1000);  // searched rows are not all kept
    const TBookmark far = q->GetBookmark();
    // Both fields must match in the same row: id 12 exists and 'nome 13' exists, but not together.
    // The failed search leaves the current row where it was.
    EXPECT_FALSE(q->Locate(QStringLiteral("id;nome"), QVariantList{12, QStringLiteral("nome 13")}));
    EXPECT_EQ(q->RecNo(), 1777);
    // dia is 2001-01-01 plus the id in days, so this date belongs to id 1999.
    EXPECT_TRUE(q->Locate(QStringLiteral("dia"), QDate(2001, 1, 1).addDays(1999)));
    EXPECT_EQ(q->RecNo(), 1999);
    // The search starts at the first row and not at the current one, 1999: the first nome
    // beginning with 'nome 3' is row 3, ahead of 30 and 300.
    EXPECT_TRUE(q->Locate(QStringLiteral("nome"), QStringLiteral("nome 3"), loPartialKey));
    EXPECT_EQ(q->RecNo(), 3);
    EXPECT_EQ(q->Lookup(QStringLiteral("id"), 1500, QStringLiteral("nome")).toString(), QStringLiteral("nome 1500"));
    // No row has id 2001, so the result is null. Neither Lookup moves the current row, which stays
    // 3.
    EXPECT_TRUE(q->Lookup(QStringLiteral("id"), 2001, QStringLiteral("nome")).isNull());
    EXPECT_EQ(q->RecNo(), 3);
    q->GotoBookmark(far);
    EXPECT_EQ(q->Fields(0)->AsInteger(), 1777);
    q->GotoBookmark(first);
    EXPECT_EQ(q->Fields(0)->AsInteger(), 1);
    q->Refresh();
    EXPECT_FALSE(q->BookmarkValid(far));  // a bookmark belongs to one reading of the rows
    EXPECT_THROW(q->GotoBookmark(far), EDatabaseError);
}

TEST_F(OnDemand, BindsTheStatementValues)
{
    const QString sql = QStringLiteral(
        "select id, nome from r where id > :minimo and nome like :padrao "
        "and dia >= :desde and coalesce(:nada, 'x') = 'x' and ativo = :ativo and valor > :valor "
        "order by id");
    auto lazy = browse(sql);
    auto full = query(sql);
    for (TQuery* q : {lazy.get(), full.get()}) {
        q->ParamByName(QStringLiteral("minimo")).SetAsInteger(300);
        q->ParamByName(QStringLiteral("padrao")).SetAsString(QStringLiteral("nome 1%"));
        q->ParamByName(QStringLiteral("desde")).SetAsDate(QDate(2001, 1, 1));
        // Only the type is set, so the parameter goes out as a null string and coalesce turns it
        // into 'x'. The condition then holds for every row.
        q->ParamByName(QStringLiteral("nada")).SetDataType(ftString);
        q->ParamByName(QStringLiteral("ativo")).SetAsBoolean(true);
        // valor is id / 4, so this keeps ids above 1002. With the even ids, the 'nome 1%' pattern
        // and the null valor of each multiple of 7, the rows left are 1004 to 1998, 427 in all.
        q->ParamByName(QStringLiteral("valor")).SetAsFloat(250.5);
        q->Open();
    }
    // More than 300 rows means the result does not fit in one block of 256, so the values must
    // also hold for the blocks fetched after opening.
    ASSERT_GT(full->RecordCount(), 300);
    EXPECT_EQ(lazy->RecordCount(), full->RecordCount());
    QList<int> recNos;
    for (int r = 1; r <= full->RecordCount(); ++r)
        recNos << r;
    EXPECT_EQ(all(*lazy, recNos), all(*full, recNos));
    // A value that cannot change the statement: it is bound.
    lazy->Close();
    lazy->ParamByName(QStringLiteral("padrao")).SetAsString(QStringLiteral("x' or 'a' = 'a"));
    lazy->Open();
    EXPECT_EQ(lazy->RecordCount(), 0);
}

TEST_F(OnDemand, EditsAndCachedUpdatesOfRowsReadOnDemand)
{
    auto q = cached();
    q->Open();
    q->SetRecNo(1000);
    q->Edit();
    q->FieldByName(QStringLiteral("nome"))->SetAsString(QStringLiteral("mil"));
    q->Post();
    EXPECT_TRUE(q->UpdatesPending());
    EXPECT_EQ(q->UpdateStatus(), usModified);
    EXPECT_LT(q->BufferedRows(), 2000);
    // The block holding row 1000 shows the pending edit, and CancelUpdates brings back the value
    // read from the server.
    EXPECT_EQ(q->RowText(1000, 1), QStringLiteral("mil"));
    q->CancelUpdates();
    EXPECT_FALSE(q->UpdatesPending());
    EXPECT_EQ(q->RowText(1000, 1), QStringLiteral("nome 1000"));

    q->SetRecNo(1500);
    q->Edit();
    q->FieldByName(QStringLiteral("nome"))->SetAsString(QStringLiteral("mil e quinhentos"));
    q->Post();
    // ApplyUpdates sends the changes to the server and CommitUpdates then clears the pending ones,
    // so the order matters.
    q->ApplyUpdates();
    q->CommitUpdates();
    EXPECT_FALSE(q->UpdatesPending());
    EXPECT_EQ(scalar(host, QStringLiteral("select nome from r where id = 1500")).toString(), QStringLiteral("mil e quinhentos"));

    // Deleting a row reads the others first; bookmarks and the edited rows stay.
    const TBookmark mark = q->GetBookmark();
    q->SetRecNo(1800);
    q->Delete();
    EXPECT_EQ(q->RecordCount(), 1999);
    EXPECT_EQ(q->BufferedRows(), 1999);
    // After the delete the current row is the one that followed, id 1801.
    EXPECT_EQ(q->Fields(0)->AsInteger(), 1801);
    q->GotoBookmark(mark);
    EXPECT_EQ(q->FieldByName(QStringLiteral("nome"))->AsString(), QStringLiteral("mil e quinhentos"));
    q->Append();
    q->Fields(0)->SetAsInteger(5000);
    q->Fields(1)->SetAsString(QStringLiteral("novo"));
    q->Post();
    q->ApplyUpdates();
    q->CommitUpdates();
    // The delete and the insert were pending together and went out in one ApplyUpdates: 2000 - 1 +
    // 1 = 2000 rows, the highest id being the new 5000.
    EXPECT_EQ(scalar(host, QStringLiteral("select count(*) || ',' || max(id) from r")).toString(), QStringLiteral("2000,5000"));
    EXPECT_EQ(cursors(), 0);  // no longer needed once every row is read
}

TEST_F(OnDemand, WritesAtOnceWithoutCachedUpdates)
{
    auto q = cached();
    // The query keeps the update object, but with caching off Post itself runs the modify
    // statement, with no ApplyUpdates.
    q->SetCachedUpdates(false);
    q->Open();
    q->SetRecNo(1200);
    q->Edit();
    q->FieldByName(QStringLiteral("nome"))->SetAsString(QStringLiteral("gravado"));
    q->Post();
    EXPECT_EQ(scalar(host, QStringLiteral("select nome from r where id = 1200")).toString(), QStringLiteral("gravado"));
    EXPECT_EQ(q->RowText(1200, 1), QStringLiteral("gravado"));
    EXPECT_LT(q->BufferedRows(), 2000);
}

TEST_F(OnDemand, SurvivesTransactionsAndALostCursor)
{
    auto q = browse(QStringLiteral("select id, nome from r order by id"));
    q->Open();
    EXPECT_EQ(cursors(), 1);
    db->StartTransaction();
    db->Execute(QStringLiteral("update r set nome = 'mudado' where id = 1600"));
    // Row 1300 is outside the first block, so this needs a fetch while the transaction is open.
    // The rollback below must not take the cursor with it: PostgreSQL keeps a cursor past the end
    // of a transaction only if it was declared to be held.
    EXPECT_EQ(q->RowValue(1300, 0).toInt(), 1300);  // read inside the transaction
    db->Rollback();
    EXPECT_EQ(q->RowValue(1600, 1).toString(), QStringLiteral("nome 1600"));
    EXPECT_EQ(q->RowValue(1900, 0).toInt(), 1900);
    // The reads after the rollback have not left a transaction of their own open.
    EXPECT_FALSE(db->InTransaction());

    // A cursor closed behind the dataset's back: the rows are read again.
    raw(host, QStringLiteral("close all"));
    // In PostgreSQL a failed statement makes the server refuse every later one until a rollback.
    // Row 700 is not held, so reading it meets the missing cursor inside this transaction, and the
    // update and commit that follow work only if that failure was contained.
    db->StartTransaction();
    EXPECT_EQ(q->RowValue(700, 1).toString(), QStringLiteral("nome 700"));
    // The failed read did not spoil the transaction.
    db->Execute(QStringLiteral("update r set nome = 'dentro' where id = 1"));
    db->Commit();
    EXPECT_EQ(scalar(host, QStringLiteral("select nome from r where id = 1")).toString(), QStringLiteral("dentro"));
    EXPECT_EQ(q->RowValue(1000, 0).toInt(), 1000);
    EXPECT_TRUE(q->Locate(QStringLiteral("id"), 1999));
    EXPECT_EQ(q->RecNo(), 1999);
}

TEST_F(OnDemand, AFailedReadOfTheRemainingRowsKeepsTheRowsHeld)
{
    auto q = cached();
    q->Open();
    q->Edit();
    q->FieldByName(QStringLiteral("nome"))->SetAsString(QStringLiteral("primeiro"));
    q->Post();
    q->SetRecNo(1000);
    // The cursor lost and the rows after 1500 gone: the rows to be read are not all there.
    raw(host, QStringLiteral("close all"));
    raw(other(), QStringLiteral("delete from r where id > 1500"));
    // Append needs every row first. Reading them again gives 1500 where 2000 were counted, so it
    // throws, and the dataset must stay as it was: browsing, with its count and its pending edit.
    EXPECT_THROW(q->Append(), EDatabaseError);
    EXPECT_EQ(q->State(), dsBrowse);
    EXPECT_EQ(q->RecordCount(), 2000);
    EXPECT_EQ(q->RowText(1, 1), QStringLiteral("primeiro"));
    EXPECT_EQ(q->RowValue(1000, 0).toInt(), 1000);
    EXPECT_TRUE(q->UpdatesPending());
}

TEST_F(OnDemand, OpenedInsideATransactionReadsEveryRow)
{
    auto q = browse(QStringLiteral("select id from r order by id"));
    db->StartTransaction();
    q->Open();
    // Inside an open transaction no cursor is used and all rows are read at once, so they remain
    // readable after the rollback below.
    EXPECT_EQ(q->BufferedRows(), 2000);
    EXPECT_EQ(cursors(), 0);
    db->Rollback();
    EXPECT_EQ(q->RowValue(2000, 0).toInt(), 2000);
}

TEST_F(OnDemand, CloseAndRefresh)
{
    auto q = browse(QStringLiteral("select id, nome from r order by id"));
    q->Open();
    q->SetRecNo(1400);
    raw(other(), QStringLiteral("insert into r (id, nome) values (3000, 'outro')"));
    EXPECT_EQ(q->RecordCount(), 2000);  // the rows as they were when opened
    // The search runs to the end of the rows and still does not meet the new one, since the cursor
    // keeps the result as it was when opened.
    EXPECT_FALSE(q->Locate(QStringLiteral("id"), 3000));
    q->Refresh();
    EXPECT_EQ(q->RecordCount(), 2001);
    // Refresh returns to the row it was on. The new row, id 3000, sorts last and so does not shift
    // row 1400.
    EXPECT_EQ(q->RecNo(), 1400);
    EXPECT_EQ(q->Fields(0)->AsInteger(), 1400);
    // The old cursor was closed when the new one was opened; two here would mean one is leaked at
    // each Refresh.
    EXPECT_EQ(cursors(), 1);
    q->Close();
    EXPECT_EQ(cursors(), 0);
    q->Open();
    EXPECT_EQ(cursors(), 1);
    q.reset();
    EXPECT_EQ(cursors(), 0);
}

TEST_F(OnDemand, StatementErrorsAreReportedAsWithAFullRead)
{
    // Only row 1500 divides by zero, far past the first block. The error must still come from
    // Open, as with a full read, and not later from whichever read reaches that row.
    auto q = browse(QStringLiteral("select id, 1 / (id - 1500) from r order by id"));
    try {
        q->Open();
        FAIL() << "opened";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("division by zero"))) << e.Message().toStdString();
    }
    EXPECT_FALSE(q->Active());
    EXPECT_EQ(cursors(), 0);
    auto missing = browse(QStringLiteral("select * from nao_existe"));
    EXPECT_THROW(missing->Open(), EDatabaseError);
}

// However the clerk's work with a cursor ends, the cursor is closed by the time the host has its
// connection back: a pool's RESET ALL does not close cursors, and its next client would fetch the
// clerk's rows from one left open.
TEST_F(OnDemand, NoCursorOutlivesTheWorkWithIt)
{
    // The host's own statement fails its transaction: a cursor that cannot be closed then outlives
    // the rollback.
    auto failTransaction = [this] {
        db->StartTransaction();
        // Run directly on the host connection, not through db. After the division by zero the
        // server refuses each command, closing a cursor included, until the rollback.
        QSqlQuery q(host);
        ASSERT_FALSE(q.exec(QStringLiteral("select 1 / 0")));
    };
    const struct {
        const char* caso;
        // Takes the pointer by reference so that a case can destroy the query as well as use it.
        std::function<void(std::unique_ptr<TQuery>&)> fim;
    } casos[] = {
        {"closed", [](std::unique_ptr<TQuery>& q) { q->Close(); }},
        {"destroyed", [](std::unique_ptr<TQuery>& q) { q.reset(); }},
        {"every row read", [](std::unique_ptr<TQuery>& q) { q->Append(); }},
        {"the host takes its connection back", [this](std::unique_ptr<TQuery>&) { db->DetachHandle(); }},
        {"closed in a failed transaction, the connection taken back",
         [&](std::unique_ptr<TQuery>& q) {
             // The cursor cannot be closed while the transaction is in its failed state, so it is
             // still there after the rollback. Giving the connection back has to close it.
             failTransaction();
             q->Close();
             db->Rollback();
             db->DetachHandle();
         }},
        {"closed in a failed transaction, the next list opened",
         [&](std::unique_ptr<TQuery>& q) {
             failTransaction();
             q->Close();
             db->Rollback();
             q->Open();
             // One cursor, the new one: opening the next list has also removed the one left from
             // before.
             EXPECT_EQ(cursors(), 1);
             db->DetachHandle();
         }},
        {"a row read in a failed transaction, then closed",
         [&](std::unique_ptr<TQuery>& q) {
             failTransaction();
             // The fetch fails like any other command in the failed transaction. Once that is
             // rolled back, Close can close the cursor.
             EXPECT_THROW(q->RowValue(1500, 0), EDatabaseError);
             db->Rollback();
             q->Close();
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Some cases detach the connection, so it is attached again before the next one.
        if (!db->Connected())
            db->AttachHandle(&handle);
        auto q = cached();
        q->Open();
        // Shows both that the previous case left nothing behind and that this one has a cursor to
        // lose.
        ASSERT_EQ(cursors(), 1);
        // The name is taken while the cursor exists, for the fetch by name below.
        const QString name =
            scalar(host, QStringLiteral("select name from pg_cursors where name like 'tavro_rows_%'")).toString();
        c.fim(q);
        raw(host, QStringLiteral("reset all"));
        EXPECT_EQ(cursors(), 0);
        QSqlQuery next(host);
        EXPECT_FALSE(next.exec(QStringLiteral("fetch 1 from ") + name)) << "the next client read the clerk's rows";
        // Released only after the checks, so that the destructor cannot close a leftover cursor
        // and hide it. It also ends this query before cached() replaces the update object. In the
        // case that destroyed the query the pointer is already null and this does nothing.
        q.reset();
    }
}

// The session ends under a list read on demand: every read of rows not held says the loss in
// Portuguese, as the first read did (shown once per action of the clerk), and none takes the rows
// for gone; once the host has opened its connection again the rows are read on the new session.
TEST_F(OnDemand, EveryReadAfterTheSessionEndedSaysTheLoss)
{
    auto q = browse(QStringLiteral("select id, nome from r order by id"));
    q->Open();
    const int pid = scalar(host, QStringLiteral("select pg_backend_pid()")).toInt();
    // Sent from another session, since this one is to be ended. The second argument makes the call
    // wait up to 10000 ms for the session to be gone, so the first read below does not find it
    // still alive.
    raw(other(), QStringLiteral("select pg_terminate_backend(%1, 10000)").arg(pid));
    const struct {
        const char* leitura;
        // Each read needs rows outside the first block, the only one held, so none can be answered
        // from memory.
        std::function<void()> le;
    } leituras[] = {
        {"a row past the rows held", [&] { q->RowValue(1900, 0); }},
        {"the same row again", [&] { q->RowValue(1900, 0); }},
        {"a row of another block",
         [&] {
             q->SetRecNo(1000);
             q->FieldByName(QStringLiteral("id"))->AsInteger();
         }},
        {"a search", [&] { q->Locate(QStringLiteral("id"), 1999); }},
        {"the last row",
         [&] {
             q->Last();
             q->FieldByName(QStringLiteral("nome"))->AsString();
         }},
    };
    QString primeira;
    for (const auto& l : leituras) {
        SCOPED_TRACE(l.leitura);
        try {
            l.le();
            // Not fatal, so the remaining reads are still tried.
            ADD_FAILURE() << "no error";
        } catch (const EDatabaseError& e) {
            EXPECT_TRUE(e.Message().startsWith(ConnectionLostText())) << e.Message().toStdString();
            EXPECT_EQ(e.LostConnection(), QStringLiteral("host"));
            // True only for the first loss, while primeira is still empty. It must be checked
            // before primeira is set below. Later reads must repeat the same text but not be shown
            // again.
            EXPECT_EQ(ShowConnectionLoss(e), primeira.isEmpty());
            if (primeira.isEmpty())
                primeira = e.Message();
            EXPECT_EQ(e.Message(), primeira);
        }
    }
    EXPECT_EQ(q->RecordCount(), 2000);
    // The same connection object is opened again as a new session, where the old cursor does not
    // exist, so the reads below depend on the query being run again.
    host.close();
    ASSERT_TRUE(host.open());
    ForgetShownConnectionLosses();
    EXPECT_EQ(q->RowValue(1900, 1).toString(), QStringLiteral("nome 1900"));
    EXPECT_EQ(q->RowValue(1000, 0).toInt(), 1000);
}

}  // namespace
