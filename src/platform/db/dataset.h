#pragma once
// The dataset: a client-side buffer of rows with navigation, fields, the states browse/edit/insert,
// the dataset events, cached updates applied through an update object, and the data source that
// binds controls to it. TQuery (query.h) fills it from SQL.

#include "platform/db/errors.h"
#include "platform/db/field.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

class TDataSet;
class TDataSource;
class TUpdateSQL;
class TStrings;

enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };
enum TUpdateKind { ukModify, ukInsert, ukDelete };
enum TUpdateAction { uaFail, uaAbort, uaSkip, uaRetry, uaApplied };
enum TUpdateStatus { usUnmodified, usModified, usInserted, usDeleted };

enum TLocateOption { loCaseInsensitive = 1, loPartialKey = 2 };
using TLocateOptions = int;

// Identifies one row of a dataset while it stays open.
struct TBookmark {
    quint64 id = 0;
    bool IsValid() const { return id != 0; }
    bool operator==(const TBookmark&) const = default;
};

using TDataSetNotifyEvent = std::function<void(TDataSet*)>;
using TUpdateRecordEvent = std::function<void(TDataSet*, TUpdateKind, TUpdateAction&)>;
using TUpdateErrorEvent = std::function<void(TDataSet*, EDatabaseError&, TUpdateKind, TUpdateAction&)>;

class TDataSet : public QObject {
    Q_OBJECT
public:
    explicit TDataSet(QObject* owner = nullptr);
    ~TDataSet() override;

    QString Name() const { return objectName(); }
    void SetName(const QString& name) { setObjectName(name); }

    // Opening and closing.
    void Open();
    void Close();
    bool Active() const { return m_state != dsInactive; }
    void SetActive(bool active) { active ? Open() : Close(); }
    // Reads the rows again, keeping the current position where the row is still there.
    void Refresh();
    // The current row as the caller read it again from the server: its values (in field order)
    // put in place, or, the server holding it no more, the row taken out of the buffer; neither
    // makes a change pending nor fires an event. Raise out of browse, on an empty dataset, when the
    // row has a change pending or (ReplaceCurrentRow) the values do not match the fields.
    void ReplaceCurrentRow(const QList<QVariant>& values);
    void DropCurrentRow();
    TDataSetState State() const { return m_state; }
    // The current row is being edited or inserted.
    bool Editing() const { return m_state == dsEdit || m_state == dsInsert; }

    // Navigation over the buffered rows.
    void First();
    void Next();
    void Prior();
    void Last();
    int MoveBy(int distance);
    bool Eof() const { return m_eof; }
    bool Bof() const { return m_bof; }
    int RecordCount() const;
    int RecNo() const;  // 1-based, 0 when empty
    void SetRecNo(int recNo);
    bool IsEmpty() const;
    // Rows held in the buffer: all of them, or with rows read on demand those read so far.
    int BufferedRows() const;
    // A buffered row read without moving the cursor or firing events (recNo 1-based, fieldIndex
    // as in Fields); the row being edited or inserted shows its pending values. Raises on a closed
    // dataset or an index out of range.
    QVariant RowValue(int recNo, int fieldIndex) const;
    bool RowIsNull(int recNo, int fieldIndex) const;
    // The field's AsString for that row.
    QString RowText(int recNo, int fieldIndex) const;
    // keyFields "A;B"; keyValues one value, or a QVariantList with one value per field.
    bool Locate(const QString& keyFields, const QVariant& keyValues, TLocateOptions options = 0);
    // The values of resultFields ("A;B" gives a QVariantList) of the first row matching, Null when none.
    QVariant Lookup(const QString& keyFields, const QVariant& keyValues, const QString& resultFields);

    TBookmark GetBookmark() const;
    TBookmark Bookmark() const { return GetBookmark(); }
    void GotoBookmark(const TBookmark& bookmark);  // raises when the row is gone
    bool BookmarkValid(const TBookmark& bookmark) const;
    void FreeBookmark(TBookmark& bookmark) { bookmark = TBookmark{}; }

    // Fields, in column order.
    int FieldCount() const { return static_cast<int>(m_fields.size()); }
    TField* Fields(int index) const;
    TField* FieldByName(const QString& name) const;  // raises "Campo 'X' não encontrado."
    TField* FindField(const QString& name) const;    // case-insensitive; nullptr when absent
    QStringList FieldNames() const;
    void GetFieldNames(TStrings& list) const;
    QVariant FieldValues(const QString& name) const { return FieldByName(name)->Value(); }

    // Editing.
    void Insert();  // a new row before the current one
    void Append();  // a new row at the end
    void Edit();    // on an empty dataset it inserts
    void Post();
    void Cancel();
    void Delete();
    void CheckBrowseMode();  // posts a pending edit or insert
    // While the row is in edit or insert, the controls bound through the data sources hand over
    // what they hold to the fields (the one with the focus runs its exit as if left by Tab); raises
    // when one refuses. Post runs it first, so a refusal refuses the post.
    void UpdateRecord();
    bool Modified() const { return m_modified; }
    bool CanModify() const;

    // Cached updates: posts and deletes stay in the buffer until ApplyUpdates writes them through
    // the update object (or OnUpdateRecord), all or nothing.
    bool CachedUpdates() const { return m_cachedUpdates; }
    void SetCachedUpdates(bool cached);
    TUpdateSQL* UpdateObject() const;
    void SetUpdateObject(TUpdateSQL* updateObject);
    void ApplyUpdates();   // posts a pending row first
    void CommitUpdates();  // clears the applied changes from the cache
    void CancelUpdates();  // discards every cached change
    bool UpdatesPending() const;
    // What the cache holds: posted rows and deletes not yet committed; unlike UpdatesPending, the
    // row being edited or inserted counts only once posted.
    bool CachedChangesPending() const;
    TUpdateStatus UpdateStatus() const;

    // While disabled, data sources are not notified; enabling again notifies once.
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return m_disableCount > 0; }

    // Events (one handler each).
    TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    TDataSetNotifyEvent BeforeInsert, AfterInsert, BeforeEdit, AfterEdit;
    TDataSetNotifyEvent BeforePost, AfterPost, BeforeCancel, AfterCancel;
    TDataSetNotifyEvent BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;
    TDataSetNotifyEvent OnNewRecord;
    TUpdateRecordEvent OnUpdateRecord;
    TUpdateErrorEvent OnUpdateError;  // never for a lost connection, which is raised as it is

    // Used by fields.
    const QVariant& fieldValue(int index) const;
    const QVariant& oldFieldValue(int index) const;
    void setFieldValue(TField* field, const QVariant& value);
    // The values of the row being applied (or the current row) when it was read, in field order
    // (shared with the row's own, not copied); empty for a row inserted.
    QList<QVariant> oldRowValues() const;

protected:
    // Column description for the fields a subclass creates when it opens.
    struct FieldDef {
        QString name;  // as the server gave it
        TFieldType type;
        int size;
    };
    using Row = QList<QVariant>;

    // Runs the statement and fills the buffer through setFieldDefs() and appendRow().
    virtual void InternalOpen() = 0;
    virtual void InternalClose() {}
    // Runs work so that it takes effect entirely or not at all (see TQuery).
    virtual void RunAtomically(const std::function<void()>& work) { work(); }
    // A cached change was written: undo, when the write is undone before its transaction commits,
    // makes it pending again (TDatabase::UndoneWithTransaction); redo makes it done again when the
    // server says later that it stored it after all. Without a database it is done.
    virtual void keepUntilCommitted(std::function<void()> undo, std::function<void()> redo)
    {
        (void)undo;
        (void)redo;
    }
    // Writes one row change when no update object or handler does.
    virtual void InternalApplyRow(TUpdateKind kind);
    // The row of the master data source changed (field nullptr) or one of its fields did.
    virtual void MasterChanged(TField* field) { (void)field; }

    // Closes without events or notifications (the dataset is being destroyed).
    void closeSilently();
    void setFieldDefs(const std::vector<FieldDef>& defs);
    void reserveRows(qsizetype count);
    void appendRow(Row&& row);
    void notifyDataChanged(TField* field);
    void notifyDataSetChanged();
    const std::vector<FieldDef>& fieldDefs() const { return m_fieldDefs; }

    // Rows read on demand: InternalOpen gives the row count and the first rows read instead of
    // appending every row; fetchRows then reads the others in blocks as they are used. Inserting or
    // deleting a row reads all the rest first (the positions stay those of the server's rows until
    // then), and after that rowsOnDemandDone() tells the subclass it needs the source no more.
    void setRowsOnDemand(int count, std::vector<Row>&& firstRows);
    static constexpr int kBlockRows = 256;  // rows read at once on demand
    // Reads rows [from, from + count) (0-based) into rows; raises when they cannot be read.
    virtual void fetchRows(int from, int count, std::vector<Row>& rows);
    virtual void rowsOnDemandDone() {}

private:
    friend class TDataSource;
    friend class TField;
    friend class TUpdateSQL;

    struct Change {
        TUpdateStatus status = usUnmodified;
        Row old;
        bool applied = false;
    };
    struct Record {
        Row values;
        quint64 id = 0;
        std::unique_ptr<Change> change;
    };
    // Rows read on demand, cached by block of kBlockRows; a row's id is firstId plus its position.
    struct OnDemandRows {
        int count = 0;
        quint64 firstId = 0;
        std::map<int, std::vector<Record>> blocks;
    };
    static constexpr int kScanRows = 16 * kBlockRows;  // rows read at once by a search

    // The record at a 0-based position, read first when it is not in the buffer yet.
    Record& recordAt(int index) const;
    // Refuses a post whose changed text, in a field with an edit mask, leaves some required
    // position of the mask empty or does not fit it.
    void checkEditMasks() const;
    int rowCount() const;
    std::vector<Record> makeRecords(int from, std::vector<Row>&& rows) const;
    std::vector<Record> readRecords(int from, int end) const;  // rows [from, end) through fetchRows
    std::vector<Record>& fetchBlock(int block) const;
    // Keeps the block starting at position at, out of records read from position from.
    void holdBlock(std::vector<Record>& records, int from, int at) const;
    // Visits every row in position order, a stretch at a time: each block held as it is (held),
    // the rows between read through fetchRows at most `most` at once; visit returns false to stop.
    // Without rows read on demand all rows are one stretch held.
    void walkRows(int most, const std::function<bool(int from, std::vector<Record>& records, bool held)>& visit);
    // Every row into m_records (before a row is inserted or deleted).
    void readAllRows();
    // Calls visit for the rows with a change, in position order (not the cached deletions).
    void forEachChanged(const std::function<void(Record&)>& visit);

    void checkActive() const;
    const Row& bufferedRow(int recNo, int fieldIndex) const;
    void checkBrowse(const char* operation) const;
    // The current record, for a row read again: browsed, with no change pending.
    Record& rowToReadAgain(const char* operation);
    // The current row out of the buffer (all rows read), the position on the next one; the caller
    // notifies.
    void eraseCurrent();
    void doBeforeScroll();
    void doAfterScroll();
    void clearBlobModified();
    void startInsert(bool append);
    void applyRecord(Record& record, TUpdateKind kind);
    // The record's change is written; kept pending again should its transaction not commit.
    void markApplied(Record& record);
    // The write of a change made while the rows were those of generation was undone: the change
    // is pending again as it was before (status and old values), over what was done to the row since.
    void unapply(quint64 generation, quint64 id, TUpdateStatus status, const Row& old);
    // The server stored that write after all: the change is done again over what was done since.
    void reapply(quint64 generation, quint64 id, TUpdateStatus status, const Row& written);
    // The record of that id among the rows held (not the cached deletions), or nullptr.
    Record* heldRecord(quint64 id);
    Record* deletedRecord(quint64 id);
    void holdDeleted(Record&& record);
    void dropDeleted(quint64 id);
    void clearDeleted();
    void writeRecord(Record& record, TUpdateKind kind);
    void setState(TDataSetState state);
    void clearBuffer();
    int indexOfId(quint64 id) const;
    // m_records gained or lost a row other than at its end, or was replaced: positions are found again.
    void rowsMoved() { m_positionsKnown = false; }
    QList<TField*> fieldList(const QString& names) const;  // "A;B"
    QVariantList keyList(const QList<TField*>& fields, const QVariant& keyValues) const;
    int findRecord(const QList<TField*>& fields, const QVariantList& values, TLocateOptions options);
    void fire(const TDataSetNotifyEvent& event);
    void addDataSource(TDataSource* source);
    void removeDataSource(TDataSource* source);

    TDataSetState m_state = dsInactive;
    std::vector<std::unique_ptr<TField>> m_fields;
    std::vector<FieldDef> m_fieldDefs;
    QHash<QString, int> m_fieldIndex;  // upper-case name -> index
    std::vector<TBlobField*> m_blobFields;
    std::vector<Record> m_records;
    // The position in m_records of each row's id, built when a row is looked up by id; kept up to
    // date by a row appended at the end, found again after any other change of positions.
    mutable std::unordered_map<quint64, int> m_positions;
    mutable bool m_positionsKnown = false;
    std::list<Record> m_deleted;  // cached deletions, in the order they were made
    std::unordered_map<quint64, std::list<Record>::iterator> m_deletedById;
    // Not null while rows are read on demand (m_records is then empty); filled as rows are used.
    mutable std::unique_ptr<OnDemandRows> m_onDemand;
    int m_current = -1;
    bool m_eof = true;
    bool m_bof = true;
    quint64 m_nextId = 1;
    // Counts the buffers' lives (opened, read again, closed): an undo of another is void.
    quint64 m_generation = 0;
    Row m_editBuffer;
    bool m_modified = false;
    bool m_cachedUpdates = false;
    QPointer<QObject> m_updateObject;  // a TUpdateSQL
    int m_disableCount = 0;
    bool m_pendingNotify = false;
    bool m_updatingRecord = false;
    QList<QPointer<TDataSource>> m_dataSources;
    // Record being written by the update object (its values and old values feed the parameters).
    const Record* m_applying = nullptr;
    // Row whose values the fields read while RowText formats it.
    mutable const Row* m_reading = nullptr;
    static const QVariant s_null;
};

// Binds controls to a dataset and relays its changes: dataChanged(field) on a field change
// (nullptr after a scroll or when the whole row changed), stateChanged(), dataSetChanged() when
// rows were opened, added, removed or reread, and the dataset's UpdateRecord (a row about to be
// posted): the update-data handlers run, each control writing what it holds to its field, then
// updateData() is emitted.
class TDataSource : public QObject {
    Q_OBJECT
public:
    explicit TDataSource(QObject* owner = nullptr);
    ~TDataSource() override;

    TDataSet* DataSet() const { return m_dataSet; }
    void SetDataSet(TDataSet* dataSet);
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    TDataSetState State() const;

    std::function<void(TDataSource* sender, TField* field)> OnDataChange;
    std::function<void(TDataSource* sender)> OnStateChange;

    // A handler of UpdateRecord, dropped with its receiver; raising refuses the post.
    void AddUpdateDataHandler(QObject* receiver, std::function<void()> handler);
    void RemoveUpdateDataHandlers(QObject* receiver);

    // Detail datasets of this master (see TQuery::SetDataSource).
    void addDetail(TDataSet* detail);
    void removeDetail(TDataSet* detail);

signals:
    void dataChanged(TField* field);
    void stateChanged();
    void dataSetChanged();
    void updateData();

private:
    friend class TDataSet;
    void relayDataChange(TField* field);
    void relayStateChange();
    void relayDataSetChange();
    void relayUpdateData();

    QPointer<TDataSet> m_dataSet;
    bool m_enabled = true;
    QList<QPointer<TDataSet>> m_details;
    struct UpdateDataHandler {
        QPointer<QObject> receiver;
        std::function<void()> handler;
    };
    QList<UpdateDataHandler> m_updateHandlers;
};
