/*
 * Keeps the rows of an open query in memory and gives them a cursor, field access, search, editing
 * and cached changes. Opening fills either m_records or a set of numbered blocks read on demand,
 * and inserting or deleting first turns the second form into the first. Fields ask fieldValue for
 * their data, which picks the row being formatted, the one being searched or written, the edit
 * buffer or the cursor's row, in that order. Typed values wait in the edit buffer until Post moves
 * them into the record, then are written at once or kept as a Change for ApplyUpdates and
 * CommitUpdates. The data sources at the end pass state and data changes on to controls and detail
 * datasets, and collect typed text before a post.
 */
#include "platform/db/dataset.h"

#include "platform/db/strings.h"
#include "platform/db/updatesql.h"
#include "platform/format/convert.h"
#include "platform/format/edit_mask.h"

#include <QDateTime>
#include <algorithm>
#include <deque>
#include <iterator>
#include <utility>

// fieldValue and oldFieldValue return references, so the null they give when there is no row has
// to outlive the call.
const QVariant TDataSet::s_null;

namespace {

// Chooses the field class by column type. A type without a case of its own becomes a TStringField,
// so a new numeric, date or binary type has to be added here or its values will be handled as
// text.
std::unique_ptr<TField> makeField(TDataSet* dataSet, const QString& name, TFieldType type, int index)
{
    switch (type) {
    case ftSmallint: return std::make_unique<TSmallintField>(dataSet, name, type, index);
    case ftInteger:
    case ftWord:
    case ftAutoInc: return std::make_unique<TIntegerField>(dataSet, name, type, index);
    case ftLargeint: return std::make_unique<TLargeintField>(dataSet, name, type, index);
    case ftFloat:
    case ftCurrency:
    case ftBCD: return std::make_unique<TFloatField>(dataSet, name, type, index);
    case ftDate:
    case ftTime:
    case ftDateTime: return std::make_unique<TDateTimeField>(dataSet, name, type, index);
    case ftBoolean: return std::make_unique<TBooleanField>(dataSet, name, type, index);
    case ftBlob:
    case ftBytes:
    case ftVarBytes:
    case ftGraphic:
    case ftTypedBinary:
    case ftOraBlob: return std::make_unique<TBlobField>(dataSet, name, type, index);
    case ftMemo:
    case ftFmtMemo:
    case ftOraClob: return std::make_unique<TMemoField>(dataSet, name, type, index);
    default: return std::make_unique<TStringField>(dataSet, name, type, index);
    }
}

// Presented name: a name the server folded to lower case reads upper case; one with capitals was
// quoted and keeps its case.
QString presentedName(const QString& name)
{
    // One capital anywhere keeps the whole name: "idCliente" stays as it is, while "id_cliente"
    // becomes "ID_CLIENTE".
    for (QChar c : name) {
        if (c.isUpper())
            return name;
    }
    return name.toUpper();
}

// Returns false when the value is no number, which matches takes as "not equal" rather than as an
// error.
bool toNumber(const QVariant& v, double& out)
{
    if (v.typeId() == QMetaType::QString) {
        const QString text = v.toString().trimmed();
        if (TryStrToFloat(text, out))
            return true;
        bool ok = false;
        out = text.toDouble(&ok);
        return ok;
    }
    bool ok = false;
    out = v.toDouble(&ok);
    return ok;
}

// Compares one field of one row with a wanted value. Nulls and numbers are judged from the value
// passed in, but dates and text come from the field's own AsDateTime and AsString, so the caller
// must first make the field read the same record, as findRecord does through m_applying.
bool matches(const TField& field, const QVariant& value, const QVariant& wanted, TLocateOptions options)
{
    // A null key finds null values, and a null value is found by nothing else.
    if (wanted.isNull() || !wanted.isValid())
        return value.isNull();
    if (value.isNull())
        return false;
    const TFieldType type = field.DataType();
    // Numbers must be exactly equal as doubles, so the text "10" finds 10.0. A wanted value that
    // is no number matches no row here and does not fall back to text.
    if (field.IsNumeric()) {
        double a = 0, b = 0;
        return toNumber(value, a) && toNumber(wanted, b) && a == b;
    }
    // A plain date stands for the start of its day, so it does not find a row of that day stamped
    // 08:30. A wanted value that is neither QDate nor QDateTime goes on to the text comparison
    // below.
    if (type == ftDate || type == ftDateTime || type == ftTime) {
        QDateTime want;
        if (wanted.typeId() == QMetaType::QDate)
            want = wanted.toDate().startOfDay();
        else if (wanted.typeId() == QMetaType::QDateTime)
            want = wanted.toDateTime();
        if (want.isValid())
            return field.AsDateTime() == want;
    }
    const QString have = field.AsString();
    const QString want = VarToStr(wanted);
    const Qt::CaseSensitivity cs = (options & loCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // loPartialKey affects this text comparison alone: "Sil" finds "Silva", but for a numeric
    // field 1 does not find 10.
    if (options & loPartialKey)
        return have.startsWith(want, cs);
    return have.compare(want, cs) == 0;
}

}  // namespace

TDataSet::TDataSet(QObject* owner) : QObject(owner) {}

TDataSet::~TDataSet()
{
    // A source can outlive the dataset, and its destructor calls removeDataSource through this
    // pointer, so it has to be cleared here. Sources already destroyed read as null in the list.
    for (const QPointer<TDataSource>& source : m_dataSources) {
        if (source)
            source->m_dataSet = nullptr;
    }
}

// ---- opening and closing ----

void TDataSet::Open()
{
    // Opening an open dataset does nothing, not even the events; Refresh is the way to read the
    // rows again.
    if (Active())
        return;
    fire(BeforeOpen);
    clearBuffer();
    // The state has not changed yet when InternalOpen fails, so dropping the partly filled buffer
    // leaves the dataset closed. AfterOpen is not fired and the sources are not told.
    try {
        InternalOpen();
    } catch (...) {
        clearBuffer();
        InternalClose();
        throw;
    }
    // An empty set has no current row: m_current is -1 and both end flags are set. With rows, the
    // cursor starts on index 0 with m_bof alone set.
    m_current = rowCount() == 0 ? -1 : 0;
    m_bof = true;
    m_eof = rowCount() == 0;
    setState(dsBrowse);
    notifyDataSetChanged();
    fire(AfterOpen);
}

// An unposted edit and the cached changes are dropped with the buffer. BeforeClose is the last
// point at which a handler can still post or apply them.
void TDataSet::Close()
{
    if (!Active())
        return;
    fire(BeforeClose);
    clearBuffer();
    InternalClose();
    setState(dsInactive);
    notifyDataSetChanged();
    fire(AfterClose);
}

// Closes without firing events or telling the data sources, which is why m_state is assigned
// directly instead of through setState.
void TDataSet::closeSilently()
{
    if (!Active())
        return;
    clearBuffer();
    InternalClose();
    m_state = dsInactive;
}

// Reads the rows again and puts the cursor back by record number, not by row identity, so it may
// land on a different row if the server's order changed. A row being edited is posted first;
// cached changes are lost with the buffer.
void TDataSet::Refresh()
{
    checkActive();
    CheckBrowseMode();
    const int recNo = RecNo();
    clearBuffer();
    try {
        InternalOpen();
    } catch (...) {
        clearBuffer();
        InternalClose();
        setState(dsInactive);
        notifyDataSetChanged();
        throw;
    }
    // The old number is held within the new range: at record 10 with 7 rows left, the bound of 9
    // is 6, so the cursor goes to record 7. Coming from an empty set, recNo is 0 and the bound
    // gives the first row.
    m_current = rowCount() == 0 ? -1 : qBound(0, recNo - 1, rowCount() - 1);
    m_bof = m_current <= 0;
    m_eof = rowCount() == 0;
    notifyDataSetChanged();
}

// Checks shared by the methods that bring the current row in line with the server. A row with a
// pending change is refused because its Change holds old values that belong to the row as it was
// read. The reference returned lasts until the rows are moved.
TDataSet::Record& TDataSet::rowToReadAgain(const char* operation)
{
    checkActive();
    checkBrowse(operation);
    if (rowCount() == 0)
        DatabaseError(QStringLiteral("%1: a operação não pode ser feita num conjunto de dados vazio.").arg(Name()));
    Record& record = recordAt(m_current);
    if (record.change)
        DatabaseError(QStringLiteral("%1: %2 precisa da linha sem alteração pendente.").arg(Name(), QLatin1String(operation)));
    return record;
}

// Puts fresh values into the row without recording a Change, so the dataset goes on treating it as
// unmodified and nothing will be written for it. The list must hold one value per field, in field
// order.
void TDataSet::ReplaceCurrentRow(const QList<QVariant>& values)
{
    Record& record = rowToReadAgain("ReplaceCurrentRow");
    if (values.size() != FieldCount())
        DatabaseError(QStringLiteral("%1: ReplaceCurrentRow recebeu %2 valores para %3 campos.")
                          .arg(Name())
                          .arg(values.size())
                          .arg(FieldCount()));
    record.values = values;
    notifyDataSetChanged();
}

// Removes the cursor's row from m_records, so the rows must have been read in full beforehand. The
// following row slides under the cursor; when the last one goes, the cursor steps back: with 5
// rows at index 4, it ends on 3. Removing the sole row gives -1.
void TDataSet::eraseCurrent()
{
    m_records.erase(m_records.begin() + m_current);
    rowsMoved();
    if (m_current >= static_cast<int>(m_records.size()))
        m_current = static_cast<int>(m_records.size()) - 1;
    m_bof = m_current <= 0;
    m_eof = m_records.empty();
}

// Takes the row out of view without writing a deletion or holding one in the cache.
void TDataSet::DropCurrentRow()
{
    rowToReadAgain("DropCurrentRow");
    // The reference returned by the check above is not kept, because reading all rows may move the
    // records to new storage.
    readAllRows();
    eraseCurrent();
    notifyDataSetChanged();
}

// Drops everything that belongs to the rows now held, including the cached changes. m_nextId is
// left running, so the rows read next get new ids and a bookmark taken earlier cannot hit one of
// them by chance.
void TDataSet::clearBuffer()
{
    // The callbacks stored by markApplied carry the generation they were made in; raising it makes
    // them leave the next set of rows alone.
    ++m_generation;
    m_records.clear();
    rowsMoved();
    m_onDemand.reset();
    clearDeleted();
    m_editBuffer.clear();
    m_current = -1;
    m_bof = m_eof = true;
    m_modified = false;
    // It would otherwise point to a record that has just been destroyed.
    m_applying = nullptr;
}

// Builds the field objects for the columns of a result. When names, types and order are the same
// as before, the existing objects stay, so TField pointers held elsewhere remain good; otherwise
// they are destroyed and have to be looked up again.
void TDataSet::setFieldDefs(const std::vector<FieldDef>& defs)
{
    bool same = defs.size() == m_fieldDefs.size();
    for (size_t i = 0; same && i < defs.size(); ++i)
        same = defs[i].name == m_fieldDefs[i].name && defs[i].type == m_fieldDefs[i].type;
    if (same && m_fields.size() == defs.size())
        return;  // keep the field objects (and their display settings) across reopening
    m_fieldDefs = defs;
    m_fields.clear();
    m_fieldIndex.clear();
    m_blobFields.clear();
    m_fields.reserve(defs.size());
    for (size_t i = 0; i < defs.size(); ++i) {
        const QString name = presentedName(defs[i].name);
        auto field = makeField(this, name, defs[i].type, static_cast<int>(i));
        // The field is shown under its presented name but keeps the server's own spelling as its
        // origin.
        field->SetOrigin(defs[i].name);
        field->SetSize(defs[i].size);
        const QString key = name.toUpper();
        // When two columns share a name, the first keeps the entry: FindField returns that one,
        // and the second can be reached by index.
        if (!m_fieldIndex.contains(key))
            m_fieldIndex.insert(key, static_cast<int>(i));
        // These pointers are not owned. They point into m_fields, so both lists have to be cleared
        // together.
        if (auto* blob = dynamic_cast<TBlobField*>(field.get()))
            m_blobFields.push_back(blob);
        m_fields.push_back(std::move(field));
    }
}

void TDataSet::reserveRows(qsizetype count)
{
    m_records.reserve(static_cast<size_t>(count));
}

void TDataSet::appendRow(Row&& row)
{
    // A row added at the end moves no other, so the position map is extended instead of being
    // thrown away. The id is read here before the line below increments it.
    if (m_positionsKnown)
        m_positions.emplace(m_nextId, static_cast<int>(m_records.size()));
    m_records.push_back(Record{std::move(row), m_nextId++, nullptr});
}

// ---- rows read on demand ----

void TDataSet::setRowsOnDemand(int count, std::vector<Row>&& firstRows)
{
    // Switches the buffer to reading on demand: count is the full number of rows, while firstRows
    // holds those already fetched from the start.
    m_records.clear();
    rowsMoved();
    m_onDemand = std::make_unique<OnDemandRows>();
    m_onDemand->count = count;
    // One consecutive id is set aside per row, read or not. A row's id is then firstId plus its
    // position, which lets indexOfId and makeRecords convert between the two without reading
    // anything.
    m_onDemand->firstId = m_nextId;
    m_nextId += static_cast<quint64>(count);
    // Whole blocks only: a block is either all in the cache or not at all.
    const int read = std::min(static_cast<int>(firstRows.size()), count);
    // If blocks had 100 rows, 250 rows read out of 1000 would keep 200, and the rest would be
    // fetched again when needed. If the 250 were the whole result, they would all be kept, the
    // last block being a short one.
    const int kept = read == count ? count : read / kBlockRows * kBlockRows;
    firstRows.resize(static_cast<size_t>(kept));
    std::vector<Record> records = makeRecords(0, std::move(firstRows));
    for (int at = 0; at < kept; at += kBlockRows)
        holdBlock(records, 0, at);
}

// A subclass that calls setRowsOnDemand has to override this; the base has no way to read rows and
// raises.
void TDataSet::fetchRows(int, int, std::vector<Row>&)
{
    DatabaseError(QStringLiteral("%1: as linhas não podem ser lidas sob demanda.").arg(Name()));
}

// Wraps rows whose first one stands at position from. The ids depend on the position alone, so a
// stretch that is read twice gets the same ids and bookmarks to it still hold.
std::vector<TDataSet::Record> TDataSet::makeRecords(int from, std::vector<Row>&& rows) const
{
    std::vector<Record> records;
    records.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        records.push_back(Record{std::move(rows[i]), m_onDemand->firstId + static_cast<quint64>(from) + i, nullptr});
    return records;
}

// Reads the rows from position from up to, but not including, end. The number must match exactly:
// a short stretch would shift the rows after it against their ids. Positions count from 0 but the
// message counts from 1, so 200 to 300 is reported as rows 201 to 300.
std::vector<TDataSet::Record> TDataSet::readRecords(int from, int end) const
{
    std::vector<Row> rows;
    rows.reserve(static_cast<size_t>(end - from));
    // The buffer is filled from const readers too: reading a row does not change what the dataset shows.
    const_cast<TDataSet*>(this)->fetchRows(from, end - from, rows);
    if (static_cast<int>(rows.size()) != end - from) {
        // Read again in full, the statement found fewer rows than when the list was opened.
        const QString texto = QStringLiteral(
                                  "As linhas %1 a %2 não estão mais no banco de dados desde que a lista foi "
                                  "aberta. Feche a lista e abra-a novamente.")
                                  .arg(from + 1)
                                  .arg(end);
        DatabaseError(Name().isEmpty() ? texto : Name() + QStringLiteral(": ") + texto);
    }
    return makeRecords(from, std::move(rows));
}

// Returns a block from the cache, or reads and keeps it. If the read fails, it raises before
// anything is stored, so no partial block can appear.
std::vector<TDataSet::Record>& TDataSet::fetchBlock(int block) const
{
    auto it = m_onDemand->blocks.find(block);
    if (it != m_onDemand->blocks.end())
        return it->second;
    const int from = block * kBlockRows;
    // The last block may be short. With blocks of 100 rows and 350 in total, block 3 would cover
    // positions 300 to 349.
    return m_onDemand->blocks.emplace(block, readRecords(from, std::min(from + kBlockRows, m_onDemand->count))).first->second;
}

// Moves one block out of a stretch into the cache, leaving emptied records behind in the stretch.
// Here from is the position of the stretch's first record and at that of the block's first row,
// which must be a multiple of kBlockRows. A block already held is not replaced.
void TDataSet::holdBlock(std::vector<Record>& records, int from, int at) const
{
    const auto begin = records.begin() + (at - from);
    const auto end = begin + std::min(kBlockRows, static_cast<int>(records.end() - begin));
    m_onDemand->blocks.emplace(at / kBlockRows,
                               std::vector<Record>(std::make_move_iterator(begin), std::make_move_iterator(end)));
}

// Hands the rows to visit in order, as stretches of at most most rows for those that must be read.
// The flag tells whether the records belong to the buffer; when false they are a temporary the
// visitor may move from, and they are gone after the call. Returning false ends the walk.
void TDataSet::walkRows(int most, const std::function<bool(int, std::vector<Record>&, bool)>& visit)
{
    if (!m_onDemand) {
        visit(0, m_records, true);
        return;
    }
    const int count = m_onDemand->count;
    // from has to stay on a block boundary, since the block number is taken from it. A most
    // smaller than the row count must therefore be a multiple of kBlockRows.
    for (int from = 0; from < count;) {
        const int block = from / kBlockRows;
        const auto held = m_onDemand->blocks.find(block);
        if (held != m_onDemand->blocks.end()) {
            if (!visit(from, held->second, true))
                return;
            from += kBlockRows;
            continue;
        }
        // The stretch up to the next block held.
        const auto next = m_onDemand->blocks.upper_bound(block);
        // A stretch ends at most rows, at the last row or at the next held block, whichever is
        // first. With blocks of 100, 1000 rows, most at 500 and block 3 held, the walk reads 0 to
        // 299, visits the held block, then reads 400 to 899 and 900 to 999.
        const int end =
            std::min(from + std::min(most, count - from), next == m_onDemand->blocks.end() ? count : next->first * kBlockRows);
        std::vector<Record> records = readRecords(from, end);
        if (!visit(from, records, false))
            return;
        from = end;
    }
}

// The index is not checked: callers must make sure it lies from 0 to rowCount() - 1. Read on
// demand, this may go to the database and raise, and it leaves the row's block in the cache. The
// reference does not survive inserting, erasing or readAllRows.
TDataSet::Record& TDataSet::recordAt(int index) const
{
    if (!m_onDemand)
        return const_cast<Record&>(m_records[static_cast<size_t>(index)]);
    return fetchBlock(index / kBlockRows)[static_cast<size_t>(index % kBlockRows)];
}

int TDataSet::rowCount() const
{
    return m_onDemand ? m_onDemand->count : static_cast<int>(m_records.size());
}

// Counts the rows in memory, which can be fewer than RecordCount while reading on demand.
int TDataSet::BufferedRows() const
{
    if (!m_onDemand)
        return static_cast<int>(m_records.size());
    int n = 0;
    for (const auto& [block, records] : m_onDemand->blocks)
        n += static_cast<int>(records.size());
    return n;
}

void TDataSet::readAllRows()
{
    // Inserting or removing a row would break the fixed link between id and position, so the
    // methods that do so call this first. The rows keep their ids, but references to records taken
    // earlier are no longer good.
    if (!m_onDemand)
        return;
    // Every stretch is read before a row leaves the cache: a failed read leaves the buffer whole.
    std::deque<std::vector<Record>> read;
    // Pointers to the stretches in row order, some to blocks in the cache and some to the deque
    // above. A deque is used because adding to its end does not move the elements already pointed
    // to.
    std::vector<std::vector<Record>*> stretches;
    walkRows(m_onDemand->count, [&](int, std::vector<Record>& records, bool held) {
        stretches.push_back(held ? &records : &read.emplace_back(std::move(records)));
        return true;
    });
    std::vector<Record> all;
    all.reserve(static_cast<size_t>(m_onDemand->count));
    for (std::vector<Record>* records : stretches)
        std::move(records->begin(), records->end(), std::back_inserter(all));
    // From here on the rows live in m_records, and indexOfId looks ids up in a map instead of
    // computing positions.
    m_records = std::move(all);
    rowsMoved();
    m_onDemand.reset();
    rowsOnDemandDone();
}

// Visits the rows that carry a Change; deletions are held in m_deleted and are not among them.
// Looking at the held blocks is enough when reading on demand, because a row gets its Change
// through recordAt, which keeps its block in the cache. The visitor may reset the Change.
void TDataSet::forEachChanged(const std::function<void(Record&)>& visit)
{
    auto changed = [&](std::vector<Record>& records) {
        for (Record& record : records) {
            if (record.change)
                visit(record);
        }
    };
    if (!m_onDemand) {
        changed(m_records);
        return;
    }
    for (auto& [block, records] : m_onDemand->blocks)
        changed(records);
}

// ---- navigation ----

void TDataSet::checkActive() const
{
    if (!Active())
        DatabaseError(QStringLiteral("%1: a operação não pode ser feita num conjunto de dados fechado.").arg(Name()));
}

void TDataSet::checkBrowse(const char* operation) const
{
    if (m_state != dsBrowse)
        DatabaseError(
            QStringLiteral("%1: %2 precisa do conjunto de dados fora de edição.").arg(Name(), QLatin1String(operation)));
}

void TDataSet::doBeforeScroll()
{
    fire(BeforeScroll);
}

void TDataSet::clearBlobModified()
{
    // The flag sits on the field object and not on the row, so it has to be cleared whenever the
    // row behind the fields changes or is posted.
    for (TBlobField* blob : m_blobFields)
        blob->m_modified = false;
}

void TDataSet::doAfterScroll()
{
    // The flags are cleared before the event, so that a handler does not see the previous row's
    // blob state. The null field sent below means the whole row changed.
    clearBlobModified();
    fire(AfterScroll);
    notifyDataChanged(nullptr);
}

void TDataSet::First()
{
    checkActive();
    CheckBrowseMode();
    doBeforeScroll();
    m_current = rowCount() == 0 ? -1 : 0;
    m_bof = true;
    m_eof = rowCount() == 0;
    doAfterScroll();
}

void TDataSet::Last()
{
    checkActive();
    CheckBrowseMode();
    doBeforeScroll();
    // For an empty set this gives -1, the value used for "no current row".
    m_current = rowCount() - 1;
    m_eof = true;
    m_bof = rowCount() == 0;
    doAfterScroll();
}

void TDataSet::Next()
{
    MoveBy(1);
}

void TDataSet::Prior()
{
    MoveBy(-1);
}

// Moves the cursor and returns how far it really went. With 10 rows and the cursor on index 7,
// MoveBy(5) aims at 12, stops on 9, sets m_eof and returns 2.
int TDataSet::MoveBy(int distance)
{
    checkActive();
    CheckBrowseMode();
    if (distance == 0 || (distance > 0 && m_eof) || (distance < 0 && m_bof))
        return 0;
    doBeforeScroll();
    const int count = rowCount();
    // Read after BeforeScroll, whose handler may itself have moved the cursor.
    const int from = m_current;
    int target = m_current + distance;
    // The end flags tell that a move tried to pass an end, not that the cursor is on the last row.
    // Next on the last row stays there, sets m_eof and returns 0 without AfterScroll, which is
    // what ends a loop that runs until the end flag.
    m_bof = m_eof = false;
    if (target >= count) {
        target = count - 1;
        m_eof = true;
    } else if (target < 0) {
        target = count > 0 ? 0 : -1;
        m_bof = true;
    }
    m_current = target;
    if (target != from)
        doAfterScroll();
    return target - from;
}

int TDataSet::RecordCount() const
{
    return rowCount();
}

// Checks both numbers, recNo from 1 and fieldIndex from 0, and returns the row as the user sees
// it. For the row being edited that is the edit buffer, so grids show typed values before they are
// posted.
const TDataSet::Row& TDataSet::bufferedRow(int recNo, int fieldIndex) const
{
    checkActive();
    if (recNo < 1 || recNo > RecordCount())
        DatabaseError(QStringLiteral("%1: número de registro fora do intervalo (%2).").arg(Name()).arg(recNo));
    if (fieldIndex < 0 || fieldIndex >= FieldCount())
        DatabaseError(QStringLiteral("%1: índice de campo fora do intervalo (%2).").arg(Name()).arg(fieldIndex));
    if (Editing() && recNo - 1 == m_current)
        return m_editBuffer;
    return recordAt(recNo - 1).values;
}

QVariant TDataSet::RowValue(int recNo, int fieldIndex) const
{
    return bufferedRow(recNo, fieldIndex).at(fieldIndex);
}

bool TDataSet::RowIsNull(int recNo, int fieldIndex) const
{
    return bufferedRow(recNo, fieldIndex).at(fieldIndex).isNull();
}

// The text has to be made by the field's own AsString, which reads the current row. m_reading
// points fieldValue at the requested row for the length of the call, so the cursor stays put and
// no scroll event fires.
QString TDataSet::RowText(int recNo, int fieldIndex) const
{
    const Row& row = bufferedRow(recNo, fieldIndex);
    // Restores the earlier pointer on leaving, even when AsString throws, so calls may be nested.
    struct Reading {
        const TDataSet* ds;
        const Row* previous;
        Reading(const TDataSet* d, const Row* r) : ds(d), previous(std::exchange(d->m_reading, r)) {}
        ~Reading() { ds->m_reading = previous; }
    } reading(this, &row);
    return m_fields[static_cast<size_t>(fieldIndex)]->AsString();
}

int TDataSet::RecNo() const
{
    // Counts from 1; 0 means there is no current row.
    return m_current + 1;
}

void TDataSet::SetRecNo(int recNo)
{
    checkActive();
    CheckBrowseMode();
    // A number out of range is ignored, but a row being edited has already been posted by then.
    if (recNo < 1 || recNo > RecordCount())
        return;
    doBeforeScroll();
    m_current = recNo - 1;
    m_bof = m_eof = false;
    doAfterScroll();
}

bool TDataSet::IsEmpty() const
{
    return rowCount() == 0;
}

// Splits "A; B" into its fields, dropping the blanks around the names. An unknown name raises, so
// the list holds no null pointers.
QList<TField*> TDataSet::fieldList(const QString& names) const
{
    QList<TField*> fields;
    for (const QString& name : names.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        fields.append(FieldByName(name.trimmed()));
    return fields;
}

QVariantList TDataSet::keyList(const QList<TField*>& fields, const QVariant& keyValues) const
{
    // A single field takes its value bare or in a list of one; several fields need a list. A bare
    // 5 given for "A;B" converts to an empty list, and the count below refuses it.
    const QVariantList values =
        fields.size() == 1 && keyValues.typeId() != QMetaType::QVariantList ? QVariantList{keyValues} : keyValues.toList();
    if (values.size() != fields.size())
        DatabaseError(QStringLiteral("%1: é preciso um valor por campo da chave.").arg(Name()));
    return values;
}

// Returns the position of the first row that matches in all the given fields, or -1, without
// moving the cursor. It compares the stored values, since m_applying comes before the edit buffer
// in fieldValue.
int TDataSet::findRecord(const QList<TField*>& fields, const QVariantList& values, TLocateOptions options)
{
    // The fields read each record in turn while it is compared.
    const Record* previous = m_applying;
    auto test = [&](const Record& record) {
        m_applying = &record;
        bool all = true;
        for (int f = 0; f < fields.size() && all; ++f)
            all = matches(*fields[f], record.values.at(fields[f]->Index()), values.at(f), options);
        return all;
    };
    int found = -1;
    try {
        // Blocks held are searched there; the others are read a stretch at a time and kept only
        // where the row is found.
        walkRows(kScanRows, [&](int from, std::vector<Record>& records, bool held) {
            for (size_t i = 0; i < records.size() && found < 0; ++i) {
                if (test(records[i]))
                    found = from + static_cast<int>(i);
            }
            // The stretch is dropped after this call, so the block with the found row is saved for
            // the caller's next access. With blocks of 100, a row found at 437 keeps the block
            // that starts at 400.
            if (found >= 0 && !held)
                holdBlock(records, from, found / kBlockRows * kBlockRows);
            return found < 0;
        });
    } catch (...) {
        // Reading a stretch can fail, and fieldValue would then go on using a record that no
        // longer exists.
        m_applying = previous;
        throw;
    }
    m_applying = previous;
    return found;
}

// Posts a pending edit, then searches from the first row and not from the cursor. When nothing is
// found, the cursor stays and no scroll events fire.
bool TDataSet::Locate(const QString& keyFields, const QVariant& keyValues, TLocateOptions options)
{
    checkActive();
    CheckBrowseMode();
    const QList<TField*> fields = fieldList(keyFields);
    const int found = findRecord(fields, keyList(fields, keyValues), options);
    if (found < 0)
        return false;
    doBeforeScroll();
    m_current = found;
    m_bof = m_eof = false;
    doAfterScroll();
    return true;
}

// Unlike Locate it neither posts nor scrolls, so it can be used in the middle of an edit. One
// result field gives the bare value, several give a list in the order named, and no match gives an
// invalid QVariant. The comparison is exact and case sensitive.
QVariant TDataSet::Lookup(const QString& keyFields, const QVariant& keyValues, const QString& resultFields)
{
    checkActive();
    const QList<TField*> fields = fieldList(keyFields);
    const QList<TField*> results = fieldList(resultFields);
    const int found = findRecord(fields, keyList(fields, keyValues), 0);
    if (found < 0)
        return QVariant();
    const Row& values = recordAt(found).values;
    if (results.size() == 1)
        return values.at(results.first()->Index());
    QVariantList list;
    for (TField* r : results)
        list.append(values.at(r->Index()));
    return list;
}

// Holds the row's id, not its position, so it still finds the row after others are inserted or
// deleted before it. It is invalid when there is no current row.
TBookmark TDataSet::GetBookmark() const
{
    if (m_current < 0 || m_current >= rowCount())
        return {};
    return TBookmark{recordAt(m_current).id};
}

int TDataSet::indexOfId(quint64 id) const
{
    // With firstId 500 and 100 rows, id 537 is at position 37 and id 600 is out of range. The
    // lower limit is tested first because the subtraction is unsigned and would wrap.
    if (m_onDemand) {
        // Rows keep their server positions while read on demand.
        if (id < m_onDemand->firstId || id - m_onDemand->firstId >= static_cast<quint64>(m_onDemand->count))
            return -1;
        return static_cast<int>(id - m_onDemand->firstId);
    }
    // An id missing from the map is taken as gone without a search, so code that adds or moves
    // records must either extend the map or call rowsMoved. A position that no longer holds the id
    // leads to a rebuild.
    if (m_positionsKnown) {
        const auto it = m_positions.find(id);
        if (it == m_positions.end())
            return -1;
        if (it->second < static_cast<int>(m_records.size()) && m_records[static_cast<size_t>(it->second)].id == id)
            return it->second;
    }
    // Built once for as many lookups as follow until the positions change.
    m_positions.clear();
    m_positions.reserve(m_records.size());
    for (size_t i = 0; i < m_records.size(); ++i)
        m_positions.emplace(m_records[i].id, static_cast<int>(i));
    m_positionsKnown = true;
    const auto it = m_positions.find(id);
    return it == m_positions.end() ? -1 : it->second;
}

bool TDataSet::BookmarkValid(const TBookmark& bookmark) const
{
    return bookmark.IsValid() && indexOfId(bookmark.id) >= 0;
}

// A bookmark that is invalid or whose row is gone raises an error; BookmarkValid is the way to ask
// beforehand.
void TDataSet::GotoBookmark(const TBookmark& bookmark)
{
    checkActive();
    CheckBrowseMode();
    const int index = bookmark.IsValid() ? indexOfId(bookmark.id) : -1;
    if (index < 0)
        DatabaseError(QStringLiteral("%1: registro não encontrado.").arg(Name()));
    doBeforeScroll();
    m_current = index;
    m_bof = m_eof = false;
    doAfterScroll();
}

// ---- fields ----

TField* TDataSet::Fields(int index) const
{
    if (index < 0 || index >= FieldCount())
        DatabaseError(QStringLiteral("%1: índice de campo fora do intervalo (%2).").arg(Name()).arg(index));
    return m_fields[static_cast<size_t>(index)].get();
}

TField* TDataSet::FindField(const QString& name) const
{
    // The keys are upper case, so the search ignores case. A missing field gives null here,
    // whereas FieldByName raises.
    const auto it = m_fieldIndex.constFind(name.toUpper());
    return it == m_fieldIndex.constEnd() ? nullptr : m_fields[static_cast<size_t>(*it)].get();
}

TField* TDataSet::FieldByName(const QString& name) const
{
    TField* field = FindField(name);
    if (!field) {
        const QString prefix = Name().isEmpty() ? QString() : Name() + QStringLiteral(": ");
        DatabaseError(prefix + QStringLiteral("Campo '%1' não encontrado.").arg(name));
    }
    return field;
}

QStringList TDataSet::FieldNames() const
{
    QStringList names;
    for (const auto& field : m_fields)
        names.append(field->FieldName());
    return names;
}

void TDataSet::GetFieldNames(TStrings& list) const
{
    list.BeginUpdate();
    list.Clear();
    for (const auto& field : m_fields)
        list.Add(field->FieldName());
    list.EndUpdate();
}

// The order of the tests matters. While a row is written during Post the dataset still counts as
// editing, and during a search the cursor stands elsewhere; in both cases the record in m_applying
// must win over the edit buffer.
const QVariant& TDataSet::fieldValue(int index) const
{
    if (m_reading)
        return m_reading->at(index);
    if (m_applying)
        return m_applying->values.at(index);
    if (Editing())
        return m_editBuffer.at(index);
    if (m_current < 0 || m_current >= rowCount())
        return s_null;
    return recordAt(m_current).values.at(index);
}

// The values the row had before its pending change, or the stored ones if it has none. The edit
// buffer is not looked at, so during an edit these are the values from before typing. An inserted
// row has no old values and gives an empty list.
QList<QVariant> TDataSet::oldRowValues() const
{
    const Record* record = m_applying;
    if (!record) {
        if (m_state == dsInsert || m_current < 0 || m_current >= rowCount())
            return {};
        record = &recordAt(m_current);
    }
    if (record->change)
        return record->change->status == usInserted ? QList<QVariant>() : record->change->old;
    return record->values;
}

// Follows the same rules as oldRowValues for a single field, giving null for an inserted row.
const QVariant& TDataSet::oldFieldValue(int index) const
{
    const Record* record = m_applying;
    if (!record) {
        if (m_state == dsInsert || m_current < 0 || m_current >= rowCount())
            return s_null;
        record = &recordAt(m_current);
    }
    if (record->change) {
        if (record->change->status == usInserted)
            return s_null;
        return record->change->old.at(index);
    }
    return record->values.at(index);
}

void TDataSet::setFieldValue(TField* field, const QVariant& value)
{
    if (m_state != dsEdit && m_state != dsInsert)
        DatabaseError(QStringLiteral("%1: o conjunto de dados não está em edição nem em inclusão.").arg(Name()));
    // Only the edit buffer changes; the record keeps its values until Post. Cancel and the old
    // values depend on that.
    m_editBuffer[field->Index()] = value;
    m_modified = true;
    if (auto* blob = dynamic_cast<TBlobField*>(field))
        blob->m_modified = true;
    notifyDataChanged(field);
}

// ---- editing ----

bool TDataSet::CanModify() const
{
    // Each of the three gives a posted change somewhere to go: the cache, the update object or the
    // handler.
    return m_cachedUpdates || m_updateObject || static_cast<bool>(OnUpdateRecord);
}

void TDataSet::startInsert(bool append)
{
    checkActive();
    CheckBrowseMode();
    if (!CanModify())
        DatabaseError(QStringLiteral("%1: o conjunto de dados é somente leitura e não pode ser modificado.").arg(Name()));
    // Read on demand, a row's id is tied to its position, which an inserted row would break.
    readAllRows();
    fire(BeforeInsert);
    doBeforeScroll();
    // Insert puts the new row at the cursor and pushes the current one down; Append, or an insert
    // with no current row, puts it at the end.
    int position = append || m_current < 0 ? static_cast<int>(m_records.size()) : m_current;
    Row empty(FieldCount());
    // In the middle, the rows behind shift and the position map is out of date; at the end one new
    // entry is enough.
    if (position != static_cast<int>(m_records.size()))
        rowsMoved();
    else if (m_positionsKnown)
        m_positions.emplace(m_nextId, position);
    // The blank record takes its place in the list at once, so RecordCount includes it while it is
    // being typed. Cancel takes it out again.
    m_records.insert(m_records.begin() + position, Record{empty, m_nextId++, nullptr});
    m_current = position;
    m_bof = m_eof = false;
    m_editBuffer = empty;
    m_modified = false;
    setState(dsInsert);
    notifyDataSetChanged();
    // Fired once the state is dsInsert, because setFieldValue refuses assignments before that and
    // handlers set default values here.
    fire(OnNewRecord);
    fire(AfterInsert);
    doAfterScroll();
}

void TDataSet::Insert()
{
    startInsert(false);
}

void TDataSet::Append()
{
    startInsert(true);
}

void TDataSet::Edit()
{
    checkActive();
    if (Editing())
        return;
    // With no row to edit, Edit becomes an insert.
    if (rowCount() == 0) {
        Insert();
        return;
    }
    if (!CanModify())
        DatabaseError(QStringLiteral("%1: o conjunto de dados é somente leitura e não pode ser modificado.").arg(Name()));
    fire(BeforeEdit);
    // A copy is edited. The row stays in its place, so reading on demand can go on.
    m_editBuffer = recordAt(m_current).values;
    m_modified = false;
    setState(dsEdit);
    fire(AfterEdit);
}

// Asks the controls, through the data sources, to store their typed text in the fields. Nothing is
// asked while controls are disabled, and m_updatingRecord stops a handler that calls Post from
// starting the round again.
void TDataSet::UpdateRecord()
{
    if ((m_state != dsEdit && m_state != dsInsert) || m_disableCount > 0 || m_updatingRecord)
        return;
    m_updatingRecord = true;
    try {
        // A handler may attach, detach or destroy sources, so the loop runs over a copy and checks
        // again that each source still belongs to this dataset.
        const QList<QPointer<TDataSource>> sources = m_dataSources;
        for (const QPointer<TDataSource>& source : sources) {
            if (source && source->DataSet() == this)
                source->relayUpdateData();
        }
    } catch (...) {
        m_updatingRecord = false;
        throw;
    }
    m_updatingRecord = false;
}

void TDataSet::checkEditMasks() const
{
    const Row* read = m_state == dsEdit ? &recordAt(m_current).values : nullptr;
    for (const auto& field : m_fields) {
        if (field->EditMask().isEmpty() || !dynamic_cast<const TStringField*>(field.get()))
            continue;
        const QVariant& value = m_editBuffer.at(field->Index());
        // In an edit, a value left as it was stored is not checked, so old data that does not fit
        // the mask does not block a change to another field. A new row has every masked value that
        // is not null checked.
        if (value.isNull() || (read && read->at(field->Index()) == value))
            continue;
        if (!TEditMask(field->EditMask()).IsCompleteValue(value.toString()))
            DatabaseError(TEditMask::IncompleteMessage(field->DisplayLabel()));
    }
}

void TDataSet::Post()
{
    if (m_state != dsEdit && m_state != dsInsert)
        return;
    UpdateRecord();
    // A control's exit may have posted or cancelled the row itself.
    if (m_state != dsEdit && m_state != dsInsert)
        return;
    // Runs before BeforePost, so a required value has to be there already; setting it in that
    // handler comes too late. An error here leaves the dataset editing with the typed values
    // intact.
    for (const auto& field : m_fields) {
        if (field->Required() && m_editBuffer.at(field->Index()).isNull())
            DatabaseError(QStringLiteral("O campo '%1' precisa ter um valor.").arg(field->FieldName()));
    }
    fire(BeforePost);
    // After the handlers' own checks, whose refusals come first.
    checkEditMasks();
    // Taken after the events, since a handler may have moved records.
    Record& record = recordAt(m_current);
    const bool inserting = m_state == dsInsert;
    if (m_cachedUpdates) {
        // Further edits of a row still waiting to be written keep the first old values: a field
        // going from 1 to 2 and then to 3 still has 1 as old. An inserted row stays inserted
        // however often it is edited.
        if (inserting) {
            record.change = std::make_unique<Change>(Change{usInserted, {}, false});
        } else if (!record.change) {
            record.change = std::make_unique<Change>(Change{usModified, record.values, false});
        } else if (record.change->applied) {
            // Written already but not committed to the cache: write the new change over it.
            record.change->status = usModified;
            record.change->old = record.values;
            record.change->applied = false;
        }
        record.values = m_editBuffer;
    } else {
        // Written at once through the update object.
        Row previous = record.values;
        // The new values and the Change are in place before the write, because the update object
        // or handler reads the new ones through fieldValue and the old ones through oldFieldValue.
        record.values = m_editBuffer;
        record.change = std::make_unique<Change>(Change{inserting ? usInserted : usModified, previous, false});
        try {
            RunAtomically([&] { applyRecord(record, inserting ? ukInsert : ukModify); });
        } catch (...) {
            // The record goes back to what the server has, while state and edit buffer stay, so
            // the user can correct the row and post again.
            record.values = previous;
            record.change.reset();
            throw;
        }
        record.change.reset();
    }
    // No event may fire between this and the change of state: while the dataset counts as editing,
    // fieldValue reads the buffer, which is now empty.
    m_editBuffer.clear();
    m_modified = false;
    clearBlobModified();
    setState(dsBrowse);
    fire(AfterPost);
    notifyDataChanged(nullptr);
}

void TDataSet::Cancel()
{
    if (m_state != dsEdit && m_state != dsInsert)
        return;
    fire(BeforeCancel);
    const bool inserting = m_state == dsInsert;
    m_editBuffer.clear();
    m_modified = false;
    // A cancelled insert has to take its blank record out of the list. A cancelled edit has
    // nothing to undo, as the record was not touched.
    if (inserting)
        eraseCurrent();
    setState(dsBrowse);
    if (inserting)
        notifyDataSetChanged();
    fire(AfterCancel);
    notifyDataChanged(nullptr);
}

// Posts a row being edited before the caller goes on. If the post is refused it raises, so the
// caller's cursor move or search does not happen.
void TDataSet::CheckBrowseMode()
{
    checkActive();
    if (Editing())
        Post();
}

void TDataSet::Delete()
{
    checkActive();
    // A row still being inserted exists nowhere else, so deleting it is the same as cancelling.
    if (m_state == dsInsert) {
        Cancel();
        return;
    }
    if (rowCount() == 0)
        DatabaseError(QStringLiteral("%1: a operação não pode ser feita num conjunto de dados vazio.").arg(Name()));
    if (!CanModify())
        DatabaseError(QStringLiteral("%1: o conjunto de dados é somente leitura e não pode ser modificado.").arg(Name()));
    readAllRows();
    fire(BeforeDelete);
    doBeforeScroll();
    // Typed values of a row about to be deleted are thrown away, not posted.
    if (m_state == dsEdit) {
        m_editBuffer.clear();
        m_modified = false;
        setState(dsBrowse);
    }
    // Fetched after the events, whose handlers can move records or the cursor.
    Record& record = m_records[static_cast<size_t>(m_current)];
    if (m_cachedUpdates) {
        // A row inserted in the cache and not yet written leaves no trace, since the server does
        // not know it.
        const bool neverWritten = record.change && record.change->status == usInserted && !record.change->applied;
        if (!neverWritten) {
            Record gone{record.values, record.id, std::make_unique<Change>()};
            gone.change->status = usDeleted;
            // The deletion carries the old values of a pending modification: a row read with 1,
            // changed to 2 and then deleted has 1 as its old value.
            gone.change->old = record.change && record.change->status != usInserted ? record.change->old : record.values;
            gone.change->applied = false;
            holdDeleted(std::move(gone));
        }
    } else {
        // Written at once, the Change exists so that the old values can be read during the write.
        // If it fails, the Change is removed and the row stays in the list.
        record.change = std::make_unique<Change>(Change{usDeleted, record.values, false});
        try {
            RunAtomically([&] { applyRecord(record, ukDelete); });
        } catch (...) {
            record.change.reset();
            throw;
        }
    }
    eraseCurrent();
    notifyDataSetChanged();
    fire(AfterDelete);
    doAfterScroll();
}

// ---- cached updates ----

void TDataSet::SetCachedUpdates(bool cached)
{
    if (cached == m_cachedUpdates)
        return;
    // Switching the cache off gives up the pending changes; it does not write them.
    if (!cached && UpdatesPending())
        CancelUpdates();
    m_cachedUpdates = cached;
}

TUpdateSQL* TDataSet::UpdateObject() const
{
    return static_cast<TUpdateSQL*>(m_updateObject.data());
}

void TDataSet::SetUpdateObject(TUpdateSQL* updateObject)
{
    m_updateObject = updateObject;
    // The update object needs the dataset to read values from, so the link is made in both
    // directions.
    if (updateObject)
        updateObject->SetDataSet(this);
}

bool TDataSet::UpdatesPending() const
{
    // Also counts values typed but not yet posted, which CachedChangesPending leaves out.
    return (Editing() && m_modified) || CachedChangesPending();
}

bool TDataSet::CachedChangesPending() const
{
    // Changes already written but not yet cleared by CommitUpdates still count as pending here.
    if (!m_deleted.empty())
        return true;
    bool any = false;
    const_cast<TDataSet*>(this)->forEachChanged([&](Record&) { any = true; });
    return any;
}

TUpdateStatus TDataSet::UpdateStatus() const
{
    // A new row counts as inserted before it is posted, while an edit shows as modified only after
    // Post.
    if (m_state == dsInsert)
        return usInserted;
    if (m_current < 0 || m_current >= rowCount())
        return usUnmodified;
    const Record& record = recordAt(m_current);
    return record.change ? record.change->status : usUnmodified;
}

void TDataSet::ApplyUpdates()
{
    checkActive();
    if (!m_cachedUpdates)
        DatabaseError(QStringLiteral("%1: as alterações em cache não estão ativadas.").arg(Name()));
    // Posts the row being edited, so that its values are among the changes written below.
    CheckBrowseMode();
    // The rows this call wrote (a cached deletion, or a row held), by id.
    std::vector<std::pair<bool, quint64>> appliedNow;
    try {
        RunAtomically([&] {
            // Emptied inside the block, so that if it runs again the list holds just the writes of
            // the last run.
            appliedNow.clear();
            // Deletions go first, which lets an inserted row take a unique value that a deleted
            // one held. Changes written by an earlier call are skipped, so calling again before
            // CommitUpdates does not write them twice.
            for (Record& record : m_deleted) {
                if (!record.change->applied) {
                    applyRecord(record, ukDelete);
                    if (record.change->applied)
                        appliedNow.emplace_back(true, record.id);
                }
            }
            forEachChanged([&](Record& record) {
                if (record.change->applied)
                    return;
                applyRecord(record, record.change->status == usInserted ? ukInsert : ukModify);
                if (record.change->applied)
                    appliedNow.emplace_back(false, record.id);
            });
        });
    } catch (...) {
        // The writes were undone: the cache still holds every change.
        for (const auto& [deleted, id] : appliedNow) {
            // The records are looked up again by id, since handlers run during the writes and may
            // have moved or removed them.
            Record* record = deleted ? deletedRecord(id) : heldRecord(id);
            if (record && record->change)
                record->change->applied = false;
        }
        throw;
    }
}

// Writes one changed record, repeating until it is written, skipped or raises. OnUpdateRecord,
// when set, replaces writeRecord entirely. A skipped record is not marked as applied, so in the
// cache it stays pending.
void TDataSet::applyRecord(Record& record, TUpdateKind kind)
{
    // Makes fieldValue and oldFieldValue read this record instead of the cursor's row, and
    // restores the earlier one on every way out.
    struct Applying {
        TDataSet* ds;
        const Record* previous;
        Applying(TDataSet* d, const Record* r) : ds(d), previous(d->m_applying) { d->m_applying = r; }
        ~Applying() { ds->m_applying = previous; }
    };
    for (;;) {
        try {
            Applying scope(this, &record);
            if (OnUpdateRecord) {
                // A handler that leaves the action alone makes the write fail, so it has to state
                // success explicitly.
                TUpdateAction action = uaFail;
                OnUpdateRecord(this, kind, action);
                switch (action) {
                case uaApplied: break;
                case uaSkip: return;
                // Abort and DatabaseError do not return, which is why these cases have no break.
                case uaAbort: Abort();
                case uaRetry: continue;
                case uaFail: DatabaseError(QStringLiteral("%1: a gravação falhou.").arg(Name()));
                }
            } else {
                writeRecord(record, kind);
            }
            markApplied(record);
            return;
        } catch (EDatabaseError& error) {
            // A lost connection is no refusal of the row: it is raised as it is, for the handler of
            // the user's action to say once.
            if (!OnUpdateError || !error.LostConnection().isEmpty())
                throw;
            TUpdateAction action = uaFail;
            {
                // The scope in the try block ended when the error was thrown, so the record is set
                // again for the handler to read.
                Applying scope(this, &record);
                OnUpdateError(this, error, kind, action);
            }
            switch (action) {
            // Starts the loop again with no limit on attempts; the handler decides when to give
            // up.
            case uaRetry: continue;
            case uaSkip: return;
            case uaApplied: markApplied(record); return;
            case uaAbort: Abort();
            case uaFail: throw;
            }
        }
    }
}

void TDataSet::markApplied(Record& record)
{
    record.change->applied = true;
    // Without the cache, Post and Delete drop the Change themselves, so nothing needs to be kept
    // for later.
    if (!m_cachedUpdates)
        return;
    const QPointer<TDataSet> dataSet(this);
    // A transaction may end long after the write, so the callbacks hold copies and an id instead
    // of a pointer to the record. The first makes the change pending again, the second marks it as
    // done after all; the guarded pointer makes both do nothing once the dataset is destroyed.
    keepUntilCommitted(
        [dataSet, generation = m_generation, id = record.id, status = record.change->status, old = record.change->old] {
            if (dataSet)
                dataSet->unapply(generation, id, status, old);
        },
        [dataSet, generation = m_generation, id = record.id, status = record.change->status, written = record.values] {
            if (dataSet)
                dataSet->reapply(generation, id, status, written);
        });
}

// Finds a record in memory without reading from the database. Null means the id is unknown or its
// block is not held.
TDataSet::Record* TDataSet::heldRecord(quint64 id)
{
    if (m_onDemand) {
        const int at = indexOfId(id);
        if (at < 0)
            return nullptr;
        const auto block = m_onDemand->blocks.find(at / kBlockRows);
        return block == m_onDemand->blocks.end() ? nullptr : &block->second[static_cast<size_t>(at % kBlockRows)];
    }
    const int at = indexOfId(id);
    return at < 0 ? nullptr : &m_records[static_cast<size_t>(at)];
}

TDataSet::Record* TDataSet::deletedRecord(quint64 id)
{
    const auto it = m_deletedById.find(id);
    return it == m_deletedById.end() ? nullptr : &*it->second;
}

void TDataSet::holdDeleted(Record&& record)
{
    const quint64 id = record.id;
    // The map stores iterators into m_deleted, so that container has to be one whose iterators
    // survive insertions and removals of other elements.
    m_deletedById[id] = m_deleted.insert(m_deleted.end(), std::move(record));
}

void TDataSet::dropDeleted(quint64 id)
{
    const auto it = m_deletedById.find(id);
    if (it == m_deletedById.end())
        return;
    // The list entry goes first, because its iterator is stored in the map entry removed next.
    m_deleted.erase(it->second);
    m_deletedById.erase(it);
}

void TDataSet::clearDeleted()
{
    // Both go together; an iterator left in the map would point to a destroyed record.
    m_deleted.clear();
    m_deletedById.clear();
}

// Makes a written change pending again after its transaction was undone. The status and old values
// are those at the time of the write; the row may have been edited, deleted or cleared from the
// cache since, and each case is handled below.
void TDataSet::unapply(quint64 generation, quint64 id, TUpdateStatus status, const Row& old)
{
    // The rows were read again or closed since: they are as the server has them (a change the
    // cache gave up since is met below, the row holding its old values again).
    if (generation != m_generation)
        return;
    if (Record* gone = deletedRecord(id)) {
        if (status == usInserted) {
            // Never stored: there is nothing to delete.
            dropDeleted(id);
            return;
        }
        *gone->change = Change{usDeleted, old, false};
        // Deleted after the undone write: the server still holds the values from before that
        // write. If 1 was written as 2 and the row then deleted, the deletion must look for 1.
        return;
    }
    Record* record = heldRecord(id);
    if (!record) {
        // A deletion cleared from the cache: pending again.
        if (status == usDeleted)
            holdDeleted(Record{old, id, std::make_unique<Change>(Change{usDeleted, old, false})});
        return;
    }
    // A deleted row put back by CancelUpdates is as the server has it again.
    if (status == usDeleted || (!record->change && status == usModified && record->values == old))
        return;
    // CommitUpdates may have removed the Change, so it is made anew. The row keeps its present
    // values, and old again names what the server holds.
    if (!record->change)
        record->change = std::make_unique<Change>();
    *record->change = Change{status, status == usInserted ? Row{} : old, false};
}

void TDataSet::reapply(quint64 generation, quint64 id, TUpdateStatus status, const Row& written)
{
    // The server stored the write after all (its commit's reply was lost): the change it had made
    // pending again is done, as the commit would have left it; what was typed over it since is a
    // change of the row as written.
    if (generation != m_generation)
        return;
    Record* gone = deletedRecord(id);
    if (status == usDeleted) {
        // A deletion that unapply had made pending is already done on the server and must not be
        // written again.
        if (gone && gone->change && !gone->change->applied)
            dropDeleted(id);
        return;
    }
    Record* record = heldRecord(id);
    // With no entry in m_deleted either, the deletion may have been dropped by unapply, which took
    // the inserted row as not stored. It was stored after all, so the deletion is put back.
    if (!record) {
        // Deleted since: the deletion is of the row as written (read on demand, rows not held
        // are not deleted ones).
        if (gone)
            *gone->change = Change{usDeleted, written, false};
        else if (!m_onDemand)
            holdDeleted(Record{written, id, std::make_unique<Change>(Change{usDeleted, written, false})});
        return;
    }
    if (!record->change || record->change->applied)
        return;
    // If 2 was written and the row still holds 2, nothing is left to do. If 3 was typed since, the
    // row becomes a modification from 2 to 3, even when the write was an insert.
    if (record->values == written)
        record->change.reset();
    else
        *record->change = Change{usModified, written, false};
}

// The record is not used directly: applyRecord has already pointed the fields at it. An update
// object takes precedence over the subclass's InternalApplyRow.
void TDataSet::writeRecord(Record& /*record*/, TUpdateKind kind)
{
    if (TUpdateSQL* updateObject = UpdateObject())
        updateObject->Apply(kind);
    else
        InternalApplyRow(kind);
}

// Reached when there is no update object and the subclass has no writing of its own.
void TDataSet::InternalApplyRow(TUpdateKind)
{
    DatabaseError(QStringLiteral("%1: não há objeto de atualização para gravar as alterações.").arg(Name()));
}

void TDataSet::CommitUpdates()
{
    if (!Active())
        return;
    CheckBrowseMode();
    // Writes nothing: the changes are forgotten and the present values become the baseline,
    // including for changes not yet applied. It belongs after an ApplyUpdates that succeeded.
    clearDeleted();
    forEachChanged([](Record& record) { record.change.reset(); });
}

void TDataSet::CancelUpdates()
{
    if (!Active())
        return;
    // A change given up here takes back the values the rows had before it was written: its undo,
    // should its transaction not commit, finds the row as the server has it and leaves it so.
    if (Editing())
        Cancel();
    if (m_onDemand) {
        // Read on demand, rows are only changed in place (inserting or deleting reads them all).
        forEachChanged([](Record& record) {
            record.values = record.change->old;
            record.change.reset();
        });
        notifyDataSetChanged();
        notifyDataChanged(nullptr);
        return;
    }
    // Inserted rows leave in one pass; the others take their old values back.
    std::erase_if(m_records, [](Record& record) {
        if (!record.change)
            return false;
        if (record.change->status == usInserted)
            return true;
        record.values = record.change->old;
        record.change.reset();
        return false;
    });
    // Deleted rows return at the end of the list, since their former position is not recorded.
    // They keep their ids, so bookmarks to them work again.
    for (Record& record : m_deleted) {
        record.values = record.change->old;
        record.change.reset();
        m_records.push_back(std::move(record));
    }
    clearDeleted();
    rowsMoved();
    // The cursor keeps its index, not its row, and is brought back into range if rows have left.
    m_current = m_records.empty() ? -1 : qBound(0, m_current, static_cast<int>(m_records.size()) - 1);
    m_bof = m_current <= 0;
    m_eof = m_records.empty();
    notifyDataSetChanged();
    notifyDataChanged(nullptr);
}

// ---- notifications ----

void TDataSet::fire(const TDataSetNotifyEvent& event)
{
    if (event)
        event(this);
}

// Tells the sources about real changes of state only. DisableControls does not hold these messages
// back.
void TDataSet::setState(TDataSetState state)
{
    if (state == m_state)
        return;
    m_state = state;
    for (const QPointer<TDataSource>& source : m_dataSources) {
        if (source)
            source->relayStateChange();
    }
}

void TDataSet::notifyDataChanged(TField* field)
{
    // While controls are disabled, one flag stands for however many messages are missed. Which
    // field changed is lost, so EnableControls announces a full change instead.
    if (m_disableCount > 0) {
        m_pendingNotify = true;
        return;
    }
    for (const QPointer<TDataSource>& source : m_dataSources) {
        if (source)
            source->relayDataChange(field);
    }
}

void TDataSet::notifyDataSetChanged()
{
    if (m_disableCount > 0) {
        m_pendingNotify = true;
        return;
    }
    for (const QPointer<TDataSource>& source : m_dataSources) {
        if (source)
            source->relayDataSetChange();
    }
}

void TDataSet::DisableControls()
{
    // Calls nest: controls wake up when EnableControls has been called as often as this.
    ++m_disableCount;
}

void TDataSet::EnableControls()
{
    if (m_disableCount == 0)
        return;
    if (--m_disableCount == 0 && m_pendingNotify) {
        m_pendingNotify = false;
        notifyDataSetChanged();
        notifyDataChanged(nullptr);
    }
}

void TDataSet::addDataSource(TDataSource* source)
{
    // Clears out destroyed sources on the way. A source listed twice would be notified twice.
    m_dataSources.removeAll(nullptr);
    if (!m_dataSources.contains(source))
        m_dataSources.append(source);
}

void TDataSet::removeDataSource(TDataSource* source)
{
    m_dataSources.removeAll(source);
    m_dataSources.removeAll(nullptr);
}

// ---- data source ----

TDataSource::TDataSource(QObject* owner) : QObject(owner) {}

TDataSource::~TDataSource()
{
    if (m_dataSet)
        m_dataSet->removeDataSource(this);
}

void TDataSource::SetDataSet(TDataSet* dataSet)
{
    // Setting the same dataset again sends no messages.
    if (m_dataSet == dataSet)
        return;
    if (m_dataSet)
        m_dataSet->removeDataSource(this);
    // Set before the messages go out, so listeners already see the new dataset. They are sent for
    // null as well, which lets controls clear themselves.
    m_dataSet = dataSet;
    if (dataSet)
        dataSet->addDataSource(this);
    relayDataSetChange();
    relayStateChange();
}

TDataSetState TDataSource::State() const
{
    return m_dataSet ? m_dataSet->State() : dsInactive;
}

void TDataSource::addDetail(TDataSet* detail)
{
    m_details.removeAll(nullptr);
    if (!m_details.contains(detail))
        m_details.append(detail);
}

void TDataSource::removeDetail(TDataSet* detail)
{
    m_details.removeAll(detail);
    m_details.removeAll(nullptr);
}

void TDataSource::relayDataChange(TField* field)
{
    if (!m_enabled)
        return;
    // Details follow the master row before the handler and the signal, so listeners find them
    // already told. The copy protects the loop from a detail that attaches or detaches itself
    // meanwhile.
    const QList<QPointer<TDataSet>> details = m_details;
    for (const QPointer<TDataSet>& detail : details) {
        if (detail)
            detail->MasterChanged(field);
    }
    if (OnDataChange)
        OnDataChange(this, field);
    emit dataChanged(field);
}

void TDataSource::relayStateChange()
{
    if (!m_enabled)
        return;
    if (OnStateChange)
        OnStateChange(this);
    emit stateChanged();
}

void TDataSource::AddUpdateDataHandler(QObject* receiver, std::function<void()> handler)
{
    // The receiver bounds the handler's life: once it is destroyed, the handler is no longer
    // called and is removed later.
    m_updateHandlers.append({receiver, std::move(handler)});
}

void TDataSource::RemoveUpdateDataHandlers(QObject* receiver)
{
    m_updateHandlers.removeIf([receiver](const UpdateDataHandler& h) { return !h.receiver || h.receiver == receiver; });
}

void TDataSource::relayUpdateData()
{
    if (!m_enabled)
        return;
    // Drops handlers of destroyed receivers, then works on a copy because a handler may add or
    // remove others. The receiver is tested again before each call, since an earlier handler may
    // have destroyed it. An error thrown by a handler reaches Post through UpdateRecord and stops
    // it.
    m_updateHandlers.removeIf([](const UpdateDataHandler& h) { return !h.receiver; });
    const QList<UpdateDataHandler> handlers = m_updateHandlers;
    for (const UpdateDataHandler& h : handlers) {
        if (h.receiver)
            h.handler();
    }
    emit updateData();
}

void TDataSource::relayDataSetChange()
{
    if (!m_enabled)
        return;
    // Sent first, so that listeners can adjust to the new set of rows and fields before they are
    // told to show its data.
    emit dataSetChanged();
    if (OnDataChange)
        OnDataChange(this, nullptr);
    emit dataChanged(nullptr);
}
