/*
 * Runs the query dataset against real PostgreSQL tables and checks what its buffer shows beside
 * what the server stores. A statement's named parameters are filled, Open buffers the rows, and
 * edits stay in that buffer until ApplyUpdates sends them through the update object's insert,
 * modify and delete statements. CommitUpdates then clears the cache and CancelUpdates gives it up,
 * so the order of edit, Post, apply and commit matters in nearly all the cached cases. The last
 * tests tie that cache to the transaction: a written change can become pending again when its
 * transaction is undone.
 */
#include "dbfixture.h"

#include "platform/db/errors.h"
#include "platform/db/updatesql.h"

#include <QTemporaryDir>
#include <functional>
#include <string>

namespace {

// Each test starts from the same three rows of t, and the expected strings such as
// "1=um,2=dois,3=tres" depend on them. The fixture owns the update object while the queries are
// locals of the tests, so a query dies before the object it points to.
class DataSet : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        raw(host, QStringLiteral("create table t (id integer primary key, nome varchar(20), valor numeric(12,2))"));
        // The values differ on purpose: valor has a fraction in row 1, a whole number in row 2 and
        // NULL in row 3, which the row-reading tests use for text and null checks.
        raw(host, QStringLiteral("insert into t values (1, 'um', 1.5), (2, 'dois', 2), (3, 'tres', null)"));
    }
    // A cached-updates query over t with its update object.
    std::unique_ptr<TQuery> cached(const QString& where = QStringLiteral("true"))
    {
        // The condition is spliced in as SQL text, not bound. The default keeps the whole table,
        // while "1 = 0" gives an open dataset that has its fields but no rows. The order by keeps
        // record numbers predictable: row n of the fresh table is id n.
        auto q = query(QStringLiteral("select id, nome, valor from t where ") + where + QStringLiteral(" order by id"));
        q->SetCachedUpdates(true);
        // A second call replaces the object and destroys the former one, so an earlier query must
        // have finished its writes by then. The looping tests meet this because their query ends
        // with each pass.
        update = std::make_unique<TUpdateSQL>();
        // :id carries the new value and :old_id the value as read. With the key changed from 1 to
        // 20 this becomes set id = 20 where id = 1; searching by :id would look for a row 20 that
        // does not exist yet.
        update->ModifySQL().SetText(QStringLiteral("update t set id = :id, nome = :nome, valor = :valor where id = :old_id"));
        update->InsertSQL().SetText(QStringLiteral("insert into t (id, nome, valor) values (:id, :nome, :valor)"));
        // Written in capitals, unlike :old_id above, so the deletion tests also prove that the
        // old-value prefix and the field name are matched without regard to case.
        update->DeleteSQL().SetText(QStringLiteral("delete from t where id = :OLD_ID"));
        // The query gets a bare pointer; ownership stays with the fixture's member.
        q->SetUpdateObject(update.get());
        return q;
    }
    // The rows of t as conn sees them: "id=nome,...", a NULL name as "-".
    static QString names(QSqlDatabase conn)
    {
        // The aggregate sorts by id itself, so the result does not depend on the physical order of
        // the rows, which updates change. On an empty table string_agg gives NULL, which toString
        // turns into an empty string.
        return scalar(conn, QStringLiteral("select string_agg(concat(id, '=', coalesce(nome, '-')), ',' order by id) from t"))
            .toString();
    }
    // Reads over the same connection the writes go through, so it also sees work not yet
    // committed. Tests that must prove a commit pass other() to the static overload instead.
    QString names() { return names(host); }
    std::unique_ptr<TUpdateSQL> update;
};

TEST_F(DataSet, NavigatesTheBufferedRows)
{
    auto q = query(QStringLiteral("select id, nome from t order by id"));
    q->Open();
    EXPECT_EQ(q->RecordCount(), 3);
    // Opening leaves the cursor on row 1 with Bof already set, without a call to First.
    EXPECT_TRUE(q->Bof());
    QStringList seen;
    // Next on row 3 sets Eof instead of moving, so the loop body runs once per row and collects
    // three names.
    while (!q->Eof()) {
        seen << q->FieldByName(QStringLiteral("nome"))->AsString();
        q->Next();
    }
    EXPECT_EQ(seen, (QStringList{QStringLiteral("um"), QStringLiteral("dois"), QStringLiteral("tres")}));
    EXPECT_EQ(q->RecNo(), 3);  // Eof stays on the last row
    // Since Eof is a flag on row 3 and not a place behind it, one step back lands on row 2.
    q->Prior();
    EXPECT_EQ(q->Fields(0)->AsInteger(), 2);
    q->First();
    // Prior on the first row changes no position; it only raises Bof, the mirror of what Next does
    // at the end.
    q->Prior();
    EXPECT_TRUE(q->Bof());
    EXPECT_EQ(q->Fields(0)->AsInteger(), 1);
    // Last raises Eof at once, with no further Next needed, so a loop on Eof started here would
    // not run.
    q->Last();
    EXPECT_TRUE(q->Eof());
    EXPECT_EQ(q->Fields(0)->AsInteger(), 3);
}

TEST_F(DataSet, LocateOnSeveralFieldsAndBookmarks)
{
    auto q = query(QStringLiteral("select id, nome from t order by id"));
    q->Open();
    // Field names are separated by semicolons, matched without case, and paired by position with
    // the list: ID with 2, NOME with "dois".
    EXPECT_TRUE(q->Locate(QStringLiteral("ID;NOME"), QVariantList{2, QStringLiteral("dois")}));
    EXPECT_EQ(q->RecNo(), 2);
    const TBookmark mark = q->GetBookmark();
    // Both fields have to match in the same row: id 2 exists and so does "um", but in different
    // rows.
    EXPECT_FALSE(q->Locate(QStringLiteral("id;nome"), QVariantList{2, QStringLiteral("um")}));
    EXPECT_EQ(q->RecNo(), 2);  // a failed search does not move
    // The two options work together: "TR" is compared without case and as a prefix, so it finds
    // "tres".
    EXPECT_TRUE(q->Locate(QStringLiteral("nome"), QStringLiteral("TR"), loCaseInsensitive | loPartialKey));
    EXPECT_EQ(q->RecNo(), 3);
    // Also moves the cursor to row 1, which gives the jump to the bookmark below a distance to
    // cover.
    EXPECT_TRUE(q->Locate(QStringLiteral("id"), 1.0));  // numbers compare by value
    q->GotoBookmark(mark);
    EXPECT_EQ(q->FieldByName(QStringLiteral("nome"))->AsString(), QStringLiteral("dois"));
    // Lookup searches like Locate but returns the wanted field of the row it finds; the cursor
    // stays on row 2, as the next check shows.
    EXPECT_EQ(q->Lookup(QStringLiteral("id"), 3, QStringLiteral("nome")).toString(), QStringLiteral("tres"));
    EXPECT_EQ(q->RecNo(), 2);
}

TEST_F(DataSet, RepeatedParameterIsBoundOnce)
{
    // Three spellings, two of them alike in this text and one used to set the value, name a single
    // parameter. With 2 the first condition selects row 2; with 0 the second one selects row 3,
    // which works only if both places receive the same value.
    auto q = query(QStringLiteral("select id from t where id = :ID or (:id = 0 and id = 3) order by id"));
    ASSERT_EQ(q->ParamCount(), 1);
    q->ParamByName(QStringLiteral("Id")).SetAsFloat(2);
    q->Open();
    EXPECT_EQ(q->RecordCount(), 1);
    EXPECT_EQ(q->Fields(0)->AsInteger(), 2);
    // The query is closed before its value changes, so the second Open runs the statement again
    // instead of keeping the rows already buffered.
    q->Close();
    q->Params()[0].SetAsInteger(0);  // by index
    q->Open();
    EXPECT_EQ(q->Fields(0)->AsInteger(), 3);
}

TEST_F(DataSet, ColonsInCommentsLiteralsAndCastsAreNotParameters)
{
    // Holds the places where a colon starts no parameter: the :: cast, a quoted literal, a block
    // comment and a line comment. The \n matters, as it ends the line comment and leaves the from
    // clause in force. What remains is :v and :V, one parameter; with 2 it yields x = 3 and
    // selects row 2.
    auto q = query(QStringLiteral("select :v::int + 1 as x, '10:30' as h /* obs: :b */ -- :c\n from t where id = :V"));
    ASSERT_EQ(q->ParamCount(), 1);
    q->ParamByName(QStringLiteral("v")).SetAsInteger(2);
    q->Open();
    EXPECT_EQ(q->FieldByName(QStringLiteral("x"))->AsInteger(), 3);
    EXPECT_EQ(q->FieldByName(QStringLiteral("h"))->AsString(), QStringLiteral("10:30"));
}

TEST_F(DataSet, ChangingTheSqlParsesParametersAgainKeepingValues)
{
    auto q = query(QStringLiteral("select id from t where id = :id"));
    q->ParamByName(QStringLiteral("id")).SetAsInteger(3);
    q->Prepare();
    EXPECT_TRUE(q->Prepared());
    q->Open();
    // Changing the text of an open, prepared query closes it and drops the preparation, because
    // both belong to the former statement.
    q->SQL().Add(QStringLiteral("and nome <> :nome"));
    EXPECT_FALSE(q->Active());
    EXPECT_FALSE(q->Prepared());
    ASSERT_EQ(q->ParamCount(), 2);
    // Values are carried over by name: id still holds 3 although the parameter list was built
    // anew, while the added nome starts without a value.
    EXPECT_EQ(q->ParamByName(QStringLiteral("ID")).AsInteger(), 3);
    EXPECT_THROW(q->Open(), EDatabaseError);  // :nome has no value
    q->ParamByName(QStringLiteral("nome")).SetAsString(QStringLiteral("x"));
    q->Open();
    // Row 3 is "tres", which differs from "x", so the row passes both conditions. This also shows
    // that the failed Open left the query usable.
    EXPECT_EQ(q->RecordCount(), 1);
    EXPECT_THROW(q->ParamByName(QStringLiteral("absent")), EDatabaseError);
}

TEST_F(DataSet, TypedParameters)
{
    // One column per setter, so each value makes the full trip through its own server type and
    // comes back through a field.
    raw(host, QStringLiteral("create table p (f float8, i integer, s text, d date, ts timestamp, m text, b bytea)"));
    auto ins = query(QStringLiteral("insert into p values (:f, :i, :s, :d, :ts, :m, :b)"));
    ins->ParamByName(QStringLiteral("f")).SetAsFloat(2.25);
    ins->ParamByName(QStringLiteral("i")).SetAsInteger(-4);
    // The quote would end a literal if the value were pasted into the SQL, and the last letter
    // checks the character encoding in both directions.
    ins->ParamByName(QStringLiteral("s")).SetAsString(QStringLiteral("O'Brien ç"));
    ins->ParamByName(QStringLiteral("d")).SetAsDate(QDate(2026, 12, 16));
    ins->ParamByName(QStringLiteral("ts")).SetAsDateTime(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
    ins->ParamByName(QStringLiteral("m")).SetAsMemo(QStringLiteral("line 1\nline 2"));
    // The length is given because the data begins with a zero byte; taken as a C string it would
    // be empty. The byte 0xff checks that the data is not treated as text.
    ins->ParamByName(QStringLiteral("b")).SetAsBlob(QByteArray("\x00\x01\xff", 3));
    ins->ExecSQL();
    auto sel = query(QStringLiteral("select * from p"));
    sel->Open();
    EXPECT_DOUBLE_EQ(sel->FieldByName(QStringLiteral("F"))->AsFloat(), 2.25);
    EXPECT_EQ(sel->FieldByName(QStringLiteral("I"))->AsInteger(), -4);
    EXPECT_EQ(sel->FieldByName(QStringLiteral("S"))->AsString(), QStringLiteral("O'Brien ç"));
    // A date column read as a date-time comes back as the start of that day.
    EXPECT_EQ(sel->FieldByName(QStringLiteral("D"))->AsDateTime(), QDate(2026, 12, 16).startOfDay());
    EXPECT_EQ(sel->FieldByName(QStringLiteral("TS"))->AsDateTime(), QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
    EXPECT_EQ(sel->FieldByName(QStringLiteral("M"))->AsString(), QStringLiteral("line 1\nline 2"));
    // The cast is unchecked, so it relies on a bytea column being given a TBlobField; the test on
    // files checks that class with a dynamic_cast.
    EXPECT_EQ(static_cast<TBlobField*>(sel->FieldByName(QStringLiteral("B")))->AsBytes(), QByteArray("\x00\x01\xff", 3));
}

TEST_F(DataSet, EditOnAnEmptyDatasetInserts)
{
    // The condition matches nothing, but the fields exist, which is what the insert below needs.
    auto q = cached(QStringLiteral("1 = 0"));
    q->Open();
    ASSERT_TRUE(q->IsEmpty());
    // With no row to change, Edit starts an insert, so the change is later sent by InsertSQL and
    // not by ModifySQL.
    q->Edit();
    EXPECT_EQ(q->State(), dsInsert);
    q->FieldByName(QStringLiteral("id"))->SetAsInteger(10);
    q->FieldByName(QStringLiteral("nome"))->SetAsString(QStringLiteral("dez"));
    q->Post();
    EXPECT_EQ(q->RecordCount(), 1);
    EXPECT_TRUE(q->UpdatesPending());
    // ApplyUpdates writes the row and CommitUpdates then forgets the change; until the second call
    // the row would still count as pending.
    q->ApplyUpdates();
    q->CommitUpdates();
    EXPECT_FALSE(q->UpdatesPending());
    EXPECT_EQ(names(), QStringLiteral("1=um,2=dois,3=tres,10=dez"));
}

TEST_F(DataSet, CachedUpdatesWriteThroughOldParameters)
{
    // Caches one change of each kind before a single apply: row 1 gets a new key, row 2 is deleted
    // and a row 30 is appended.
    auto q = cached();
    q->Open();
    q->Edit();
    q->FieldByName(QStringLiteral("id"))->SetAsInteger(20);  // the key itself changes: :old_id finds the row
    q->FieldByName(QStringLiteral("nome"))->SetAsString(QStringLiteral("vinte"));
    // The old value stays the one read from the server while the field already shows 20; :old_id
    // is filled from it.
    EXPECT_EQ(q->FieldByName(QStringLiteral("id"))->OldValue().toInt(), 1);
    q->Post();
    q->Next();
    q->Delete();
    // This row is deliberately left unposted, so the dataset is still in insert state when
    // ApplyUpdates is called.
    q->Append();
    q->FieldByName(QStringLiteral("id"))->SetAsInteger(30);
    q->FieldByName(QStringLiteral("nome"))->SetAsString(QStringLiteral("trinta"));
    // Nothing written before ApplyUpdates; ApplyUpdates posts the pending row first.
    EXPECT_EQ(names(), QStringLiteral("1=um,2=dois,3=tres"));
    q->ApplyUpdates();
    EXPECT_EQ(q->State(), dsBrowse);
    EXPECT_EQ(names(), QStringLiteral("3=tres,20=vinte,30=trinta"));
    // Writing does not clear the cache. The changes stay pending until CommitUpdates, which lets a
    // caller whose transaction fails keep them.
    EXPECT_TRUE(q->UpdatesPending());
    q->CommitUpdates();
    EXPECT_FALSE(q->UpdatesPending());
    // A second apply writes nothing again.
    q->ApplyUpdates();
    EXPECT_EQ(names(), QStringLiteral("3=tres,20=vinte,30=trinta"));
}

TEST_F(DataSet, InsertGoesBeforeTheCurrentRowAppendAtTheEnd)
{
    auto q = cached();
    q->Open();
    q->Next();
    // The cursor is on row 2, so the new row takes position 2 and the former row 2 moves to 3.
    // Cancel removes it and returns to the row with id 2.
    q->Insert();
    EXPECT_EQ(q->RecNo(), 2);
    EXPECT_EQ(q->UpdateStatus(), usInserted);
    q->Cancel();  // the new row goes away
    EXPECT_EQ(q->RecordCount(), 3);
    EXPECT_EQ(q->FieldByName(QStringLiteral("id"))->AsInteger(), 2);
    q->Append();
    EXPECT_EQ(q->RecNo(), 4);
    q->FieldByName(QStringLiteral("id"))->SetAsInteger(4);
    q->Post();
    // Row 4 is posted but not applied at this point. Cancelling an edit of row 1 must leave it
    // alone, which the last check confirms by finding it still marked as inserted.
    q->First();
    q->Edit();
    q->FieldByName(QStringLiteral("nome"))->SetAsString(QStringLiteral("x"));
    q->Cancel();  // only the current row's change
    EXPECT_EQ(q->FieldByName(QStringLiteral("nome"))->AsString(), QStringLiteral("um"));
    EXPECT_EQ(q->UpdateStatus(), usUnmodified);
    q->Last();
    EXPECT_EQ(q->UpdateStatus(), usInserted);
}

TEST_F(DataSet, RowValueReadsBufferedRowsWithoutMovingTheCursor)
{
    auto q = cached();
    int scrolls = 0;
    // Counts cursor moves; with the two connections below it detects a row read that is done by
    // moving the cursor and putting it back.
    q->AfterScroll = [&](TDataSet*) { ++scrolls; };
    q->Open();
    TDataSource source;
    source.SetDataSet(q.get());
    int notices = 0;
    // Both signals feed one counter, so a notice of either kind would show up in the check for
    // zero.
    QObject::connect(&source, &TDataSource::dataChanged, [&](TField*) { ++notices; });
    QObject::connect(&source, &TDataSource::dataSetChanged, [&] { ++notices; });
    // Taken through the field while row 1 is current, as the text RowText must later return for
    // the same row from a distance.
    const QString firstValor = q->Fields(2)->AsString();  // the field class's text of 1.5
    q->Next();
    // Open and Next have moved the cursor and raised notices of their own, so the counters start
    // again from zero here.
    scrolls = notices = 0;

    // Row numbers count from 1 and field numbers from 0: (1, 0) is the id of the first row, (3, 2)
    // the NULL valor of the third.
    EXPECT_EQ(q->RowValue(1, 0).toInt(), 1);
    EXPECT_EQ(q->RowValue(3, 1).toString(), QStringLiteral("tres"));
    EXPECT_TRUE(q->RowIsNull(3, 2));
    EXPECT_FALSE(q->RowIsNull(1, 2));
    EXPECT_EQ(q->RowText(1, 2), firstValor);
    EXPECT_FALSE(firstValor.isEmpty());
    // A NULL has an empty text, so RowIsNull is the call that tells it apart from an empty string.
    EXPECT_EQ(q->RowText(3, 2), QString());
    EXPECT_EQ(q->RecNo(), 2);
    EXPECT_EQ(q->Fields(1)->AsString(), QStringLiteral("dois"));  // the fields still read the current row
    EXPECT_EQ(scrolls, 0);
    EXPECT_EQ(notices, 0);

    // The row being edited shows its pending values; the others keep theirs.
    q->Edit();
    q->FieldByName(QStringLiteral("nome"))->SetAsString(QStringLiteral("novo"));
    EXPECT_EQ(q->RowValue(2, 1).toString(), QStringLiteral("novo"));
    EXPECT_EQ(q->RowText(2, 1), QStringLiteral("novo"));
    EXPECT_EQ(q->RowValue(1, 1).toString(), QStringLiteral("um"));
    q->Cancel();
    EXPECT_EQ(q->RowValue(2, 1).toString(), QStringLiteral("dois"));

    // An inserted row sits at its position with its pending values, and goes away on cancel.
    q->Insert();
    q->FieldByName(QStringLiteral("id"))->SetAsInteger(9);
    EXPECT_EQ(q->RecordCount(), 4);
    // The buffer now reads um, 9, dois, tres: the new row holds position 2 before it is posted,
    // and "dois" is found at 3.
    EXPECT_EQ(q->RowValue(2, 0).toInt(), 9);
    EXPECT_TRUE(q->RowIsNull(2, 1));
    EXPECT_EQ(q->RowValue(3, 1).toString(), QStringLiteral("dois"));
    q->Post();
    EXPECT_EQ(q->RowValue(2, 0).toInt(), 9);

    // Cached deletions leave the buffer.
    q->SetRecNo(1);
    q->Delete();
    EXPECT_EQ(q->RowValue(1, 0).toInt(), 9);
}

TEST_F(DataSet, RowValueRefusesRowsAndFieldsOutOfRange)
{
    auto q = query(QStringLiteral("select id, nome from t order by id"));
    EXPECT_THROW(q->RowValue(1, 0), EDatabaseError);  // closed
    q->Open();
    // With three rows and two fields the valid ranges are 1 to 3 and 0 to 1. The pairs lie just
    // outside each end, plus row 0, which a caller counting rows from zero would pass.
    const std::pair<int, int> bad[] = {{0, 0}, {4, 0}, {-1, 0}, {1, -1}, {1, 2}};
    for (const auto& [recNo, field] : bad) {
        EXPECT_THROW(q->RowValue(recNo, field), EDatabaseError) << recNo << "," << field;
        EXPECT_THROW(q->RowIsNull(recNo, field), EDatabaseError) << recNo << "," << field;
        EXPECT_THROW(q->RowText(recNo, field), EDatabaseError) << recNo << "," << field;
    }
    // A refused read leaves the cursor where it was.
    EXPECT_EQ(q->RecNo(), 1);
}

TEST_F(DataSet, CancelUpdatesRestoresTheRows)
{
    auto q = cached();
    q->Open();
    // Builds one posted change of each kind: row 1 renamed, row 3 deleted, row 9 appended. Giving
    // them up must bring the deleted row back and take the appended one out, so the count returns
    // to 3.
    q->Edit();
    q->FieldByName(QStringLiteral("nome"))->SetAsString(QStringLiteral("changed"));
    q->Post();
    q->Last();
    q->Delete();
    q->Append();
    q->FieldByName(QStringLiteral("id"))->SetAsInteger(9);
    q->Post();
    q->CancelUpdates();
    EXPECT_FALSE(q->UpdatesPending());
    EXPECT_EQ(q->RecordCount(), 3);
    q->First();
    EXPECT_EQ(q->FieldByName(QStringLiteral("nome"))->AsString(), QStringLiteral("um"));
    EXPECT_TRUE(q->Locate(QStringLiteral("id"), 3));
}

TEST_F(DataSet, OptimisticWriteHittingNoRowFails)
{
    auto q = cached();
    // Comparing :old_nome as well as the key makes the statement match only while the row still
    // holds the name that was read.
    update->ModifySQL().SetText(QStringLiteral("update t set nome = :nome where id = :old_id and nome = :old_nome"));
    q->Open();
    q->Edit();
    q->FieldByName(QStringLiteral("nome"))->SetAsString(QStringLiteral("mine"));
    q->Post();
    // Another connection changes the row between the read and the write, so the statement looks
    // for "um" and hits no row. The server reports no error for that; the dataset has to treat
    // zero rows as a failure.
    raw(other(), QStringLiteral("update t set nome = 'theirs' where id = 1"));
    try {
        q->ApplyUpdates();
        FAIL() << "no error";
    } catch (const EDatabaseError& e) {
        // Compares just the start of the message, so text following it does not matter here.
        EXPECT_TRUE(
            e.Message().startsWith(QStringLiteral("A gravação falhou: o registro foi alterado ou excluído por outro usuário.")))
            << e.Message().toStdString();
    }
    // The user's change stays in the cache and the other user's value stays in the table, so
    // neither is lost by the failure.
    EXPECT_TRUE(q->UpdatesPending());
    EXPECT_EQ(names(), QStringLiteral("1=theirs,2=dois,3=tres"));
}

TEST_F(DataSet, CommentOnlyUpdateStatementsWriteNothing)
{
    auto q = cached();
    // A statement holding nothing but a comment stands for "write nothing". It must count as done
    // and not fall under the rule that a write hitting no row fails.
    update->ModifySQL().SetText(QStringLiteral("/* inserido para permitir alterar */"));
    update->InsertSQL().SetText(QStringLiteral("/* inserido para permitir inserir */"));
    update->DeleteSQL().SetText(QStringLiteral("/* inserido para permitir excluir */"));
    q->Open();
    q->Edit();
    q->FieldByName(QStringLiteral("nome"))->SetAsString(QStringLiteral("memory"));
    // Append posts the edit of row 1 that is still open, so no separate Post is needed.
    q->Append();
    q->FieldByName(QStringLiteral("id"))->SetAsInteger(99);
    q->Post();
    q->First();
    q->Next();
    q->Delete();
    q->ApplyUpdates();
    q->CommitUpdates();
    // Three rows, plus the appended one, less the deleted one. The buffer keeps the changes, while
    // the table still has its first contents.
    EXPECT_EQ(q->RecordCount(), 3);
    EXPECT_EQ(names(), QStringLiteral("1=um,2=dois,3=tres"));
}

TEST_F(DataSet, FailingApplyInsideTheCallersTransactionKeepsTheCallersWork)
{
    auto q = cached();
    q->Open();
    db->StartTransaction();
    // Work of the caller inside the same transaction, written before the save. It must survive the
    // failure of the save.
    auto callerWork = query(QStringLiteral("insert into t values (50, 'caller', null)"));
    callerWork->ExecSQL();
    q->Append();
    q->FieldByName(QStringLiteral("id"))->SetAsInteger(60);  // applied first, then undone
    q->Post();
    q->Append();
    q->FieldByName(QStringLiteral("id"))->SetAsInteger(2);  // duplicate key
    q->Post();
    // Row 60 is written before row 2 hits the existing key. The save undoes its own writes, back
    // to where it began, and leaves the transaction open with row 50 in it.
    EXPECT_THROW(q->ApplyUpdates(), EDatabaseError);
    EXPECT_TRUE(db->InTransaction());
    EXPECT_TRUE(q->UpdatesPending());
    db->Commit();
    EXPECT_EQ(names(), QStringLiteral("1=um,2=dois,3=tres,50=caller"));
    // Corrected, the same cache applies in full.
    q->Last();
    ASSERT_EQ(q->UpdateStatus(), usInserted);
    q->Edit();
    q->FieldByName(QStringLiteral("id"))->SetAsInteger(70);
    // The edit is still open and is posted by this call. Both rows are then written, and their
    // names show as "-" because none was typed.
    q->ApplyUpdates();
    EXPECT_EQ(names(), QStringLiteral("1=um,2=dois,3=tres,50=caller,60=-,70=-"));
}

TEST_F(DataSet, FailingApplyOutsideATransactionWritesNothing)
{
    auto q = cached();
    q->Open();
    q->Append();
    q->FieldByName(QStringLiteral("id"))->SetAsInteger(60);
    q->Post();
    q->Append();
    q->FieldByName(QStringLiteral("id"))->SetAsInteger(1);
    q->Post();
    // With no transaction of the caller's, the save still writes all or nothing: row 60 was
    // accepted before row 1 collided, yet neither is stored and no transaction is left open.
    EXPECT_THROW(q->ApplyUpdates(), EDatabaseError);
    EXPECT_FALSE(db->InTransaction());
    EXPECT_EQ(names(), QStringLiteral("1=um,2=dois,3=tres"));
}

TEST_F(DataSet, UpdateRecordAndUpdateErrorEvents)
{
    auto q = cached();
    q->Open();
    std::vector<TUpdateKind> kinds;
    // The handler does the write itself through the update object and reports uaApplied, which
    // keeps the dataset from writing the same row a second time.
    q->OnUpdateRecord = [&](TDataSet*, TUpdateKind kind, TUpdateAction& action) {
        kinds.push_back(kind);
        update->Apply(kind);
        action = uaApplied;
    };
    int errors = 0;
    q->OnUpdateError = [&](TDataSet* ds, EDatabaseError& e, TUpdateKind, TUpdateAction& action) {
        ++errors;
        // The error arrives sorted by kind, so a handler can tell a duplicate key from other
        // failures without reading the message.
        EXPECT_EQ(e.Kind(), TDbErrorKind::Unique);
        // The value is discarded; the call checks that a handler can read the dataset's fields
        // while a write is failing.
        ds->FieldByName(QStringLiteral("id"))->Value();
        // Skipping drops this one write and lets the save finish without raising the error.
        action = uaSkip;
    };
    q->Edit();
    q->FieldByName(QStringLiteral("id"))->SetAsInteger(2);  // collides: skipped by the error handler
    q->Post();
    q->Last();
    q->Delete();
    q->ApplyUpdates();
    EXPECT_EQ(errors, 1);
    // Deletions are sent before modifications although the row was edited first. That order lets a
    // key freed by a deletion be taken by a changed row.
    EXPECT_EQ(kinds, (std::vector<TUpdateKind>{ukDelete, ukModify}));
    // The deletion of row 3 is stored although the other write failed, so the failure costs no
    // more than its own row.
    EXPECT_EQ(names(), QStringLiteral("1=um,2=dois"));
}

TEST_F(DataSet, ReadOnlyDatasetAndFieldsRefuseChanges)
{
    // Has neither cached updates nor an update object, so there is nowhere for a change to go and
    // Edit refuses.
    auto q = query(QStringLiteral("select id, nome from t"));
    q->Open();
    EXPECT_THROW(q->Edit(), EDatabaseError);
    auto c = cached();
    c->Open();
    EXPECT_THROW(c->FieldByName(QStringLiteral("nome"))->SetAsString(QStringLiteral("x")), EDatabaseError);  // browse
    // The mark applies to this field alone: while the row is being edited, id is refused and nome
    // can still be cleared.
    c->FieldByName(QStringLiteral("id"))->SetReadOnly(true);
    c->Edit();
    EXPECT_THROW(c->FieldByName(QStringLiteral("id"))->SetAsInteger(5), EDatabaseError);
    c->FieldByName(QStringLiteral("nome"))->Clear();
    EXPECT_TRUE(c->FieldByName(QStringLiteral("nome"))->IsNull());
    c->Cancel();
    EXPECT_EQ(c->FieldByName(QStringLiteral("nome"))->AsString(), QStringLiteral("um"));
}

TEST_F(DataSet, EventsAndDataSourceNotifications)
{
    auto q = cached();
    QStringList log;
    // Makes a handler that logs its own name. The handler outlives this call, so it keeps the text
    // pointer by value, which is valid because string literals last for the whole program, and
    // refers to the log of the test.
    auto note = [&](const char* what) { return [&log, what](TDataSet*) { log << QLatin1String(what); }; };
    q->BeforeOpen = note("BeforeOpen");
    q->AfterOpen = note("AfterOpen");
    q->BeforeInsert = note("BeforeInsert");
    q->OnNewRecord = [&](TDataSet* ds) {
        log << QStringLiteral("OnNewRecord");
        // Values set here become the defaults of the new row: they are in place before AfterInsert
        // runs and do not need an edit state of their own.
        ds->FieldByName(QStringLiteral("nome"))->SetAsString(QStringLiteral("novo"));
    };
    q->AfterInsert = note("AfterInsert");
    q->BeforePost = note("BeforePost");
    q->AfterPost = note("AfterPost");
    q->BeforeEdit = note("BeforeEdit");
    q->AfterEdit = note("AfterEdit");
    q->BeforeDelete = note("BeforeDelete");
    q->AfterDelete = note("AfterDelete");
    q->AfterScroll = note("AfterScroll");
    TDataSource source;
    int stateChanges = 0, dataChanges = 0;
    source.OnStateChange = [&](TDataSource*) { ++stateChanges; };
    source.OnDataChange = [&](TDataSource*, TField*) { ++dataChanges; };
    source.SetDataSet(q.get());
    // Attaching the source may notify by itself, so counting starts after it.
    stateChanges = dataChanges = 0;
    q->Open();
    q->Append();
    EXPECT_EQ(q->FieldByName(QStringLiteral("nome"))->AsString(), QStringLiteral("novo"));
    // A control writes its pending text when the row is posted.
    QObject::connect(&source, &TDataSource::updateData, [&] { q->FieldByName(QStringLiteral("id"))->SetAsInteger(77); });
    q->Post();
    EXPECT_EQ(q->FieldByName(QStringLiteral("id"))->AsInteger(), 77);
    q->Edit();
    q->Cancel();
    q->Delete();
    // The order is part of the contract. Open logs no scroll, Append logs one after AfterInsert, a
    // cancelled edit logs none, and Delete logs one because another row becomes current.
    EXPECT_EQ(log, (QStringList{QStringLiteral("BeforeOpen"), QStringLiteral("AfterOpen"), QStringLiteral("BeforeInsert"),
                                QStringLiteral("OnNewRecord"), QStringLiteral("AfterInsert"), QStringLiteral("AfterScroll"),
                                QStringLiteral("BeforePost"), QStringLiteral("AfterPost"), QStringLiteral("BeforeEdit"),
                                QStringLiteral("AfterEdit"), QStringLiteral("BeforeDelete"), QStringLiteral("AfterDelete"),
                                QStringLiteral("AfterScroll")}));
    // Deleting leaves the dataset in browse, so it adds no sixth change.
    EXPECT_EQ(stateChanges, 5);  // browse, insert, browse, edit, browse
    EXPECT_GT(dataChanges, 0);

    // Disabled controls hear nothing until enabled again, then once.
    q->DisableControls();
    dataChanges = 0;
    q->First();
    q->Next();
    EXPECT_EQ(dataChanges, 0);
    q->EnableControls();
    EXPECT_EQ(dataChanges, 2);
}

TEST_F(DataSet, DestroyingAnOpenQueryRunsNoEvents)
{
    int events = 0;
    {
        // The inner block destroys the query while it is open, before the counter is read. The
        // trailing semicolon in the SQL also has to be accepted.
        auto q = query(QStringLiteral("select id from t;"));
        // Close handlers usually refer to objects around the query, which may already be gone when
        // it is destroyed, so destruction must not call them.
        q->BeforeClose = [&](TDataSet*) { ++events; };
        q->AfterClose = [&](TDataSet*) { ++events; };
        q->Open();
        EXPECT_EQ(q->RecordCount(), 3);
    }
    EXPECT_EQ(events, 0);
}

TEST_F(DataSet, MasterDetailThroughADataSource)
{
    raw(host, QStringLiteral("create table item (id integer, t_id integer)"));
    // Row 1 of t has two items, row 2 has one and row 3 has none, so the detail's count changes
    // with each step of the master.
    raw(host, QStringLiteral("insert into item values (1, 1), (2, 1), (3, 2)"));
    auto master = query(QStringLiteral("select id from t order by id"));
    TDataSource source;
    source.SetDataSet(master.get());
    auto detail = query(QStringLiteral("select id from item where t_id = :id order by id"));
    // No value is ever set for :id; it is taken from the field of the same name in the master's
    // current row, and the detail is read again whenever the master moves.
    detail->SetDataSource(&source);
    // The master is opened first because its current row supplies the detail's parameter.
    master->Open();
    detail->Open();
    EXPECT_EQ(detail->RecordCount(), 2);
    master->Next();
    EXPECT_EQ(detail->RecordCount(), 1);
    EXPECT_EQ(detail->Fields(0)->AsInteger(), 3);
    master->Next();
    EXPECT_TRUE(detail->IsEmpty());
}

// A detail holding typing (in edit, or a change cached) keeps it while its master's row is posted,
// given up or put back with the values the detail was read by; one holding none reads again; the
// master moved to another row, the detail reads that row's rows.
TEST_F(DataSet, ADetailHoldingTypingKeepsItWhileTheMastersRowKeepsItsValues)
{
    raw(host, QStringLiteral("create table item (id integer, t_id integer, nota text)"));
    raw(host, QStringLiteral("insert into item values (1, 1, 'a'), (3, 2, 'c')"));
    auto master = cached();
    TDataSource source;
    source.SetDataSet(master.get());
    auto detail = query(QStringLiteral("select id, nota from item where t_id = :id order by id"));
    detail->SetCachedUpdates(true);
    detail->SetDataSource(&source);
    master->Open();
    detail->Open();
    // The pointer is kept through the whole test, so it also relies on the field objects surviving
    // the times the detail is read again.
    TField* nota = detail->FieldByName(QStringLiteral("nota"));
    // Changes the name in the master's row and then ends the edit in the way given. The id stays
    // 1, so the value the detail was read by never changes.
    const auto mestre = [&](const std::function<void()>& mudanca) {
        master->Edit();
        master->FieldByName(QStringLiteral("nome"))->SetAsString(QStringLiteral("NOVO"));
        mudanca();
    };
    detail->Edit();
    nota->SetAsString(QStringLiteral("digitada"));
    mestre([&] { master->Post(); });
    EXPECT_EQ(detail->State(), dsEdit);
    EXPECT_EQ(nota->AsString(), QStringLiteral("digitada")) << "kept across the master's post";
    // From here the typed text is no longer an open edit but a cached change, the other form of
    // typing that must be kept.
    detail->Post();
    master->CancelUpdates();
    EXPECT_TRUE(detail->CachedChangesPending());
    EXPECT_EQ(nota->AsString(), QStringLiteral("digitada")) << "kept across the master's change given up";
    // Allowed because CancelUpdates has just removed the pending change. It gives the same id, so
    // the detail has no reason to drop what it holds.
    master->ReplaceCurrentRow({1, QStringLiteral("um"), QVariant()});
    mestre([&] { master->Cancel(); });
    EXPECT_EQ(nota->AsString(), QStringLiteral("digitada")) << "kept across the master's row put back";
    // Holding no typing, it reads again.
    detail->CancelUpdates();
    // Written by another connection, so "deles" can appear in the field only if the detail really
    // reads from the server again.
    raw(other(), QStringLiteral("update item set nota = 'deles' where id = 1"));
    mestre([&] { master->Post(); });
    EXPECT_EQ(nota->AsString(), QStringLiteral("deles"));
    // Another row of the master: its rows.
    detail->Edit();
    nota->SetAsString(QStringLiteral("digitada"));
    // The master's id goes from 1 to 2, so the unposted text belongs to a row that is no longer
    // shown. It is dropped, the detail returns to browse and shows item 3.
    master->Next();
    EXPECT_EQ(detail->State(), dsBrowse);
    EXPECT_EQ(detail->FieldByName(QStringLiteral("id"))->AsInteger(), 3);
}

TEST_F(DataSet, RefreshReadsAgainKeepingThePosition)
{
    auto q = query(QStringLiteral("select id, nome from t order by id"));
    q->Open();
    // The pointer and the format set on it are compared after the refresh: forms that hold a field
    // or have configured it must not lose either.
    TField* nome = q->FieldByName(QStringLiteral("nome"));
    nome->SetDisplayFormat(QStringLiteral("@"));
    q->Next();
    // Changed over another connection, so the buffer cannot know the new name without asking the
    // server.
    raw(other(), QStringLiteral("update t set nome = 'DOIS' where id = 2"));
    q->Refresh();
    EXPECT_EQ(q->RecNo(), 2);
    EXPECT_EQ(q->FieldByName(QStringLiteral("nome")), nome);  // the same field objects
    EXPECT_EQ(nome->AsString(), QStringLiteral("DOIS"));
    EXPECT_EQ(nome->DisplayFormat(), QStringLiteral("@"));
}

// One row read again by the caller: its values put in place as read, no change pending, the next
// write finding it by them; or taken out of the buffer with no deletion cached. Refused while the
// row is edited or has a change pending, with values that do not match the fields, on no row.
TEST_F(DataSet, ARowReadAgainReplacesOrDropsTheCurrentRowWithNoChangePending)
{
    auto q = cached();
    q->Open();
    q->Next();
    // Values come in field order: id, nome, valor. The server still holds "dois", so what follows
    // depends on the buffer alone.
    q->ReplaceCurrentRow({2, QStringLiteral("DOIS"), 7});
    EXPECT_EQ(q->RecNo(), 2);
    EXPECT_EQ(q->FieldByName(QStringLiteral("nome"))->AsString(), QStringLiteral("DOIS"));
    // The old value is replaced too. If it stayed "dois", the row would look modified and a later
    // statement using old values would search for the wrong ones.
    EXPECT_EQ(q->FieldByName(QStringLiteral("nome"))->OldValue().toString(), QStringLiteral("DOIS"));
    EXPECT_FALSE(q->UpdatesPending());
    q->Edit();
    EXPECT_THROW(q->ReplaceCurrentRow({2, QStringLiteral("X"), 7}), EDatabaseError);
    q->FieldByName(QStringLiteral("valor"))->SetAsFloat(8);
    q->Post();
    // The edit is posted, but its change is still cached; replacing the row now would lose it
    // without notice, so both calls refuse.
    EXPECT_THROW(q->ReplaceCurrentRow({2, QStringLiteral("X"), 7}), EDatabaseError);
    EXPECT_THROW(q->DropCurrentRow(), EDatabaseError);
    q->ApplyUpdates();
    q->CommitUpdates();
    // The name reaches the server because ModifySQL sets all three columns, although only valor
    // was typed.
    EXPECT_EQ(names(), QStringLiteral("1=um,2=DOIS,3=tres")) << "the row read again is the one written";
    // Two values for three fields are refused instead of leaving the last one unset.
    EXPECT_THROW(q->ReplaceCurrentRow({2, QStringLiteral("X")}), EDatabaseError);
    // The row behind it becomes current, here id 3. Nothing is cached, so the next save sends no
    // deletion and the server keeps row 2.
    q->DropCurrentRow();
    EXPECT_EQ(q->RecordCount(), 2);
    EXPECT_EQ(q->Fields(0)->AsInteger(), 3);
    EXPECT_FALSE(q->UpdatesPending());
    q->ApplyUpdates();
    EXPECT_EQ(names(), QStringLiteral("1=um,2=DOIS,3=tres")) << "dropped, not deleted";
    q->DropCurrentRow();
    q->DropCurrentRow();
    EXPECT_TRUE(q->IsEmpty());
    EXPECT_THROW(q->DropCurrentRow(), EDatabaseError);
}

TEST_F(DataSet, BlobsFromAndToFiles)
{
    raw(host, QStringLiteral("create table img (id integer primary key, foto bytea, obs text)"));
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.jpg"));
    // The length is given because of the zero byte in the middle; without it the array would end
    // after two bytes.
    const QByteArray bytes("\xff\xd8\x00\x10jpeg", 8);
    {
        // The file object lives in its own block so that it is closed, and its buffer written out,
        // before the field reads the same path.
        QFile f(in);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    auto q = query(QStringLiteral("select id, foto, obs from img"));
    q->SetCachedUpdates(true);
    TUpdateSQL up;
    // Only an insert is set, since the test changes the table in no other way.
    up.InsertSQL().SetText(QStringLiteral("insert into img values (:id, :foto, :obs)"));
    q->SetUpdateObject(&up);
    q->Open();
    q->Append();
    q->FieldByName(QStringLiteral("id"))->SetAsInteger(1);
    auto* foto = dynamic_cast<TBlobField*>(q->FieldByName(QStringLiteral("foto")));
    ASSERT_NE(foto, nullptr);
    EXPECT_EQ(foto->ClassName(), QStringLiteral("TBlobField"));
    foto->LoadFromFile(in);
    EXPECT_TRUE(foto->Modified());
    q->FieldByName(QStringLiteral("obs"))->SetAsString(QStringLiteral("texto"));
    // Posts the row still being inserted and then writes it. Closing and opening again makes the
    // next check compare what the server stored and not what was buffered.
    q->ApplyUpdates();
    q->CommitUpdates();
    q->Close();
    q->Open();
    // Asked for again after the reopen instead of using the earlier pointer.
    foto = dynamic_cast<TBlobField*>(q->FieldByName(QStringLiteral("foto")));
    EXPECT_EQ(foto->AsBytes(), bytes);
    const QString out = dir.filePath(QStringLiteral("out.jpg"));
    foto->SaveToFile(out);
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bytes);
    // File errors come as the same exception type as database errors, for writing here and for a
    // missing file below.
    EXPECT_THROW(foto->SaveToFile(dir.filePath(QStringLiteral("no/such/dir/x"))), EDatabaseError);
    TParam p;
    EXPECT_THROW(p.LoadFromFile(dir.filePath(QStringLiteral("missing"))), EDatabaseError);
    p.LoadFromFile(in);
    EXPECT_EQ(p.AsBlob(), bytes);
}

TEST_F(DataSet, OpenOfAStatementWithoutRowsFailsAndIsUndone)
{
    // With a transaction open, the Commit below would store the deletion if the failed Open had
    // left it in force. The three rows at the end show it was undone on its own.
    db->StartTransaction();
    auto q = query(QStringLiteral("delete from t"));
    EXPECT_THROW(q->Open(), EDatabaseError);
    db->Commit();
    EXPECT_EQ(names(), QStringLiteral("1=um,2=dois,3=tres"));
}

// Changes of the cached-update cases: row 4 "quatro" appended; the current row named "UM".
void insereQuatro(TQuery& q)
{
    // Leaves the cursor on the new row, which the tests rely on when they edit or delete "the
    // written row" next.
    q.Append();
    q.FieldByName(QStringLiteral("id"))->SetAsInteger(4);
    q.FieldByName(QStringLiteral("nome"))->SetAsString(QStringLiteral("quatro"));
    q.Post();
}

// Changes whichever row is current, so it has to be called right after Open, while that is row 1.
void renomeiaUm(TQuery& q)
{
    q.Edit();
    q.FieldByName(QStringLiteral("nome"))->SetAsString(QStringLiteral("UM"));
    q.Post();
}

// A cached change written inside a transaction is done only when the transaction commits: rolled
// back, lost with the connection (its commit says so while the connection is still lost) or undone
// with a nested save, every change is pending again as it was typed, also one the cache was cleared
// of or posted over since, and the same save stores it once. A transaction the next statement, save
// or commit begins again on the host's new session writes it there again: it stays done, stored once.
TEST_F(DataSet, ACachedChangeIsPendingAgainUntilItsTransactionCommits)
{
    const struct {
        const char* mudanca;
        std::function<void(TQuery&)> faz;
        // The new name typed over the written row. A deleted row has nothing to type over, so its
        // entry is empty and those passes are skipped.
        const char* depois;  // "" when the row cannot be posted over
        const char* gravado;
        const char* gravadoDepois;
    } mudancas[] = {
        {"an insert", insereQuatro, "QUATRO", "1=um,2=dois,3=tres,4=quatro", "1=um,2=dois,3=tres,4=QUATRO"},
        {"a modification", renomeiaUm, "Um", "1=UM,2=dois,3=tres", "1=Um,2=dois,3=tres"},
        {"a deletion",
         [](TQuery& q) {
             // Moves to row 2 first, so the deletion removes "dois".
             q.Next();
             q.Delete();
         },
         "", "1=um,3=tres", ""},
    };
    // Closing ends the server's session, which drops uncommitted writes, while db has not been
    // told. The reopened connection then has a new session with no transaction in it.
    const auto perdida = [this] {
        host.close();
        ASSERT_TRUE(host.open());
    };
    const auto relata = [](const std::function<void()>& passo) {
        const EDatabaseError e = falha(passo);
        EXPECT_TRUE(e.ReportsLostTransaction()) << e.Message().toStdString();
    };
    // The ways a transaction can end after the save. An ending either undoes the writes, so they
    // become pending again, or has them written again on the new session, so they stay done.
    const struct {
        const char* fim;
        bool aninhado;
        std::function<void(TQuery&)> desfaz;
        bool retomada;  // begun again on the new session: the change stays done
        bool aberta;    // the transaction still open after it
    } fins[] = {
        {"rolled back", false, [this](TQuery&) { db->Rollback(); }, false, false},
        {"lost, the commit while lost says it", false,
         [&](TQuery&) {
             // Ends the host's session from outside, over another connection; the second argument
             // makes the server wait for the session to be gone, up to that many milliseconds. The
             // next statement then fails for certain.
             raw(other(), QStringLiteral("SELECT pg_terminate_backend(%1, 10000)")
                              .arg(scalar(host, QStringLiteral("SELECT pg_backend_pid()")).toInt()));
             EXPECT_THROW(db->Execute(QStringLiteral("SELECT 1")), EDatabaseError);
             // The commit must not pass quietly: its writes are gone, and the error has to say
             // that the transaction itself was lost.
             relata([this] { db->Commit(); });
             perdida();
         },
         false, false},
        {"lost, the commit after the reopen begins it again and stores it", false,
         [&](TQuery&) {
             perdida();
             EXPECT_NO_THROW(db->Commit());
         },
         true, false},
        {"lost, the next statement begins it again", false,
         [&](TQuery&) {
             perdida();
             EXPECT_NO_THROW(db->Execute(QStringLiteral("SELECT 1")));
         },
         true, true},
        {"lost, the next save begins it again", false,
         [&](TQuery& q) {
             perdida();
             EXPECT_NO_THROW(q.ApplyUpdates());
         },
         true, true},
        {"the nested save rolled back", true, {}, false, true},
    };
    // Runs each change with each ending, with and without clearing the cache and posting over: 2 x
    // 6 x 4 for the insert and the modification plus 6 x 2 for the deletion, 60 passes in all.
    for (const auto& m : mudancas) {
        for (const auto& f : fins) {
            for (const bool limpa : {false, true}) {
                for (const bool sobre : {false, true}) {
                    if (sobre && !*m.depois)
                        continue;
                    SCOPED_TRACE(std::string(m.mudanca) + ", " + f.fim + (limpa ? ", the cache cleared" : "") +
                                 (sobre ? ", posted over" : ""));
                    raw(host, QStringLiteral("delete from t"));
                    raw(host, QStringLiteral("insert into t values (1, 'um', 1.5), (2, 'dois', 2), (3, 'tres', null)"));
                    auto q = cached();
                    q->Open();
                    m.faz(*q);
                    db->StartTransaction();
                    // Saves, then optionally clears the cache, then optionally types over the same
                    // row. The order matters, as the second typing has to come after the write for
                    // the cache to hold something newer than what was written.
                    const auto grava = [&] {
                        q->ApplyUpdates();
                        if (limpa)
                            q->CommitUpdates();
                        if (sobre) {
                            q->Edit();
                            q->FieldByName(QStringLiteral("nome"))->SetAsString(QString::fromLatin1(m.depois));
                            q->Post();
                        }
                    };
                    if (f.aninhado) {
                        // A later step of the nested save fails: its writes are undone, the transaction goes on.
                        EXPECT_THROW(db->RunInSavepoint([&] {
                            grava();
                            // Key 3 is still present in each of the three changes, so this insert
                            // fails for certain and takes the writes made before it in the
                            // savepoint with it.
                            db->Execute(QStringLiteral("insert into t values (3, 'dup', null)"));
                        }),
                                     EDatabaseError);
                        EXPECT_TRUE(db->InTransaction());
                    } else {
                        grava();
                        f.desfaz(*q);
                        EXPECT_EQ(db->InTransaction(), f.aberta);
                    }
                    // Begun again, a change cleared from the cache stays cleared.
                    EXPECT_EQ(q->CachedChangesPending(), !f.retomada || !limpa || sobre);
                    // The same save again stores it once.
                    ForgetShownConnectionLosses();
                    // Some endings leave the transaction open; a new one is begun only where none
                    // is left.
                    if (!db->InTransaction())
                        db->StartTransaction();
                    EXPECT_NO_THROW(q->ApplyUpdates());
                    EXPECT_NO_THROW(db->Commit());
                    q->CommitUpdates();
                    EXPECT_FALSE(q->UpdatesPending());
                    // Read over the other connection, which sees committed rows only. An insert
                    // sent twice would have failed on the key, and one posted over must arrive as
                    // a single row 4 named "QUATRO".
                    EXPECT_EQ(names(other()).toStdString(), sobre ? m.gravadoDepois : m.gravado);
                    ForgetShownConnectionLosses();
                }
            }
        }
    }
}

// Committed, or written outside a transaction, a change is done: a later transaction undone, or
// the cache given up or the rows let go before the transaction ended, makes nothing pending again.
TEST_F(DataSet, ACachedChangeCommittedOrGivenUpIsNotPendingAgain)
{
    for (const char* caso : {"committed", "outside a transaction", "given up", "closed"}) {
        SCOPED_TRACE(caso);
        const std::string c = caso;
        raw(host, QStringLiteral("delete from t"));
        raw(host, QStringLiteral("insert into t values (1, 'um', 1.5), (2, 'dois', 2)"));
        auto q = cached();
        q->Open();
        q->Last();
        q->Delete();
        // Deleting the last of two rows leaves row 1 current, so this edits "um". Append below
        // posts it.
        q->Edit();
        q->FieldByName(QStringLiteral("nome"))->SetAsString(QStringLiteral("UM"));
        q->Append();
        q->FieldByName(QStringLiteral("id"))->SetAsInteger(4);
        q->FieldByName(QStringLiteral("nome"))->SetAsString(QStringLiteral("quatro"));
        q->Post();
        if (c != "outside a transaction")
            db->StartTransaction();
        q->ApplyUpdates();
        // In these two cases the rollback below undoes the writes themselves, so the table returns
        // to its first rows; in the others it undoes only a later, unrelated insert.
        const bool desfeito = c == "given up" || c == "closed";
        if (c == "given up") {
            q->CancelUpdates();
        } else if (c == "closed") {
            q->Close();
        } else {
            if (c == "committed")
                db->Commit();
            q->CommitUpdates();
            // A second transaction on the same connection, undone on purpose. Its rollback must
            // not be mistaken for the end of the one that carried the changes.
            db->StartTransaction();
            db->Execute(QStringLiteral("insert into t values (9, 'nove', null)"));
        }
        db->Rollback();
        EXPECT_FALSE(q->UpdatesPending());
        if (!q->Active())
            q->Open();
        // The count is 2 in all four cases: "UM" and "quatro" where the changes were stored, "um"
        // and "dois" where they were not.
        EXPECT_EQ(q->RecordCount(), 2);
        EXPECT_EQ(names(other()), desfeito ? QStringLiteral("1=um,2=dois") : QStringLiteral("1=UM,4=quatro"));
    }
}

// A row written, then deleted in the cache, before its transaction ended: undone, an insert leaves
// nothing to delete; a stored row's deletion, written too, is pending again with its old values.
TEST_F(DataSet, AWrittenRowDeletedInTheCacheBeforeItsTransactionEnds)
{
    const struct {
        const char* mudanca;
        std::function<void(TQuery&)> faz;
        // Whether the deletion is also sent before the rollback, or stays in the cache alone.
        bool gravaAExclusao;
        const char* gravado;
    } casos[] = {
        {"an insert", insereQuatro, false, "1=um,2=dois,3=tres"},
        {"a modification", renomeiaUm, true, "2=dois,3=tres"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mudanca);
        raw(host, QStringLiteral("delete from t"));
        raw(host, QStringLiteral("insert into t values (1, 'um', 1.5), (2, 'dois', 2), (3, 'tres', null)"));
        auto q = cached();
        q->Open();
        c.faz(*q);
        db->StartTransaction();
        q->ApplyUpdates();
        // Removes the row just written, as both changes leave the cursor on it.
        q->Delete();
        if (c.gravaAExclusao)
            q->ApplyUpdates();
        db->Rollback();
        // For the insert, undoing leaves no row 4 on the server, so a deletion would search for
        // nothing. For the modification, row 1 is back on the server and its deletion still has to
        // be sent.
        EXPECT_EQ(q->CachedChangesPending(), c.gravaAExclusao);
        db->StartTransaction();
        EXPECT_NO_THROW(q->ApplyUpdates());
        db->Commit();
        q->CommitUpdates();
        EXPECT_EQ(names(other()).toStdString(), c.gravado);
    }
}

// CancelUpdates gives up what the cache holds; a written change the cache was cleared of, or
// posted over, is not its to give up: undone with its transaction, it is pending again as it is
// shown, and the same save stores it once.
TEST_F(DataSet, ACachedChangeClearedFromTheCacheIsPendingAgainAfterCancelUpdates)
{
    const struct {
        const char* mudanca;
        std::function<void(TQuery&)> faz;
        // Selects the step after the write: true types "Um" over the written "UM", false clears
        // the cache.
        bool sobre;  // posted over after the write instead of cleared from the cache
        int linhas;
        const char* gravado;
    } casos[] = {
        {"an insert", insereQuatro, false, 3, "1=um,3=tres,4=quatro"},
        {"a modification", renomeiaUm, false, 2, "1=UM,3=tres"},
        {"a modification posted over", renomeiaUm, true, 2, "1=UM,3=tres"},
        {"a deletion",
         [](TQuery& q) {
             q.Last();
             q.Delete();
         },
         false, 1, "1=um"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mudanca);
        raw(host, QStringLiteral("delete from t"));
        raw(host, QStringLiteral("insert into t values (1, 'um', 1.5), (3, 'tres', null)"));
        auto q = cached();
        q->Open();
        c.faz(*q);
        db->StartTransaction();
        q->ApplyUpdates();
        if (c.sobre) {
            q->Edit();
            q->FieldByName(QStringLiteral("nome"))->SetAsString(QStringLiteral("Um"));
            q->Post();
        } else {
            q->CommitUpdates();
        }
        // In the posted-over case this gives up "Um" but not "UM", which was already written. In
        // the others the cache is empty and there is nothing to give up.
        q->CancelUpdates();
        db->Rollback();
        EXPECT_TRUE(q->CachedChangesPending());
        // The buffer keeps showing the change: three rows with the insert, one with the deletion.
        // The undone write does not restore the rows as first read.
        EXPECT_EQ(q->RecordCount(), c.linhas);
        db->StartTransaction();
        q->ApplyUpdates();
        db->Commit();
        q->CommitUpdates();
        // After posting over, the stored name is "UM", the text written before the rollback, and
        // not the "Um" given up since.
        EXPECT_EQ(names(other()).toStdString(), c.gravado);
    }
}

}  // namespace
