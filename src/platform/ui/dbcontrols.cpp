#include "platform/ui/dbcontrols.h"

#include "platform/format/convert.h"
#include "platform/format/format_datetime.h"
#include "platform/ui/display_format.h"

#include <QButtonGroup>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTextCursor>

namespace tavro::ui {

// ----- data link

TFieldDataLink::TFieldDataLink(QObject* control) : QObject(control) {}

void TFieldDataLink::SetDataSource(TDataSource* source)
{
    for (const auto& c : m_connections)
        disconnect(c);
    m_connections.clear();
    if (m_source)
        m_source->RemoveUpdateDataHandlers(this);
    m_source = source;
    if (source) {
        source->AddUpdateDataHandler(this, [this] {
            // A handler that posts again does not hand over a second time.
            if (!OnUpdateData || m_handingOver || !Field())
                return;
            m_handingOver = true;
            try {
                OnUpdateData();
            } catch (...) {
                m_handingOver = false;
                throw;
            }
            m_handingOver = false;
        });
        m_connections << connect(source, &TDataSource::dataChanged, this, &TFieldDataLink::dataChanged);
        m_connections << connect(source, &TDataSource::stateChanged, this, [this] {
            if (OnActiveChange)
                guard(parent(), OnActiveChange);
        });
    }
    dataChanged(nullptr);
}

void TFieldDataLink::SetFieldName(const QString& name)
{
    m_fieldName = name;
    dataChanged(nullptr);
}

TDataSet* TFieldDataLink::DataSet() const
{
    return m_source ? m_source->DataSet() : nullptr;
}

TField* TFieldDataLink::Field() const
{
    TDataSet* ds = DataSet();
    if (!ds || !ds->Active() || m_fieldName.isEmpty())
        return nullptr;
    return ds->FindField(m_fieldName);
}

bool TFieldDataLink::Active() const
{
    return Field() != nullptr;
}

bool TFieldDataLink::Editing() const
{
    TDataSet* ds = DataSet();
    return ds && ds->Editing();
}

bool TFieldDataLink::CanModify() const
{
    TField* field = Field();
    return !m_readOnly && field && !field->ReadOnly() && field->DataSet()->CanModify();
}

bool TFieldDataLink::Edit()
{
    if (!CanModify())
        return false;
    if (!Editing())
        DataSet()->Edit();
    return Editing();
}

void TFieldDataLink::Write(const std::function<void(TField*)>& write)
{
    TField* field = Field();
    if (!field || !Edit())
        return;
    m_writing = true;
    try {
        write(field);
    } catch (...) {
        m_writing = false;
        throw;
    }
    m_writing = false;
}

void TFieldDataLink::dataChanged(TField* field)
{
    if (m_writing || !OnDataChange)
        return;
    if (field && field != Field())
        return;
    guard(parent(), OnDataChange);
}

// A choice made on a control (click, pick): written to the field when it may be modified, the
// field shown again when not or when the write fails; then the control's events.
static void writeChoice(QObject* control, TFieldDataLink& link, const std::function<void()>& show,
                        const std::function<void(TField*)>& write, const QList<const TNotifyEvent*>& events)
{
    guard(control, [&] {
        if (link.Field()) {
            if (!link.CanModify()) {
                show();
                return;
            }
            try {
                link.Write(write);
            } catch (...) {
                show();
                throw;
            }
        }
        for (const TNotifyEvent* e : events)
            fire(*e, control);
    });
}

// The hand-over of a control to the dataset's UpdateRecord: its pending write, then its exit when it
// has the focus, as if the user left it by Tab (the focus stays); both raise on a refusal.
static void handOver(QWidget* control, const std::function<void()>& write, const TNotifyEvent& onExit)
{
    write();
    if (onExit && hasWindowFocus(control))
        onExit(control);
}

// A key that changes the text puts the row in edit first (which may create it, its handlers reading
// the database): false when it may not, with a beep, or when that raised (the error shown).
static bool editForKey(QWidget* control, TFieldDataLink& link)
{
    bool editing = false;
    if (guard(control, [&] { editing = link.Edit(); }) && !editing)
        Beep();
    return editing;
}

// ----- rows of a dataset

QString RowDisplayText(const TField* field, int recNo)
{
    if (!field)
        return QString();
    TDataSet* ds = field->DataSet();
    if (field->DisplayFormat().isEmpty() || ds->RowIsNull(recNo, field->Index()))
        return ds->RowText(recNo, field->Index());
    return FormatDisplay(field->DisplayFormat(), ds->RowValue(recNo, field->Index()));
}

// ----- TDBEdit

TDBEdit::TDBEdit(QWidget* owner) : TEdit(owner), m_link(this)
{
    m_link.OnDataChange = [this] { showField(); };
    // The focused edit is left as by Tab when it holds something typed since its exit last ran (an
    // exit already passed is not asked again); an exit that refused runs again even when its handler
    // put the focus elsewhere.
    m_link.OnUpdateData = [this] {
        const bool typed = m_modified;
        UpdateRecord();
        if (OnExit && ((typed && hasWindowFocus(this)) || m_exitRefused)) {
            OnExit(this);
            m_exitRefused = false;
        }
    };
    // Any change of the text but the field's own showing is pending: typed, pasted or set by code.
    connect(this, &QLineEdit::textChanged, this, [this](const QString&) {
        if (!m_showing)
            m_modified = true;
    });
}

void TDBEdit::showText(const QString& text)
{
    const bool was = std::exchange(m_showing, true);
    setText(text);
    m_showing = was;
}

void TDBEdit::SetReadOnly(bool readOnly)
{
    m_link.SetReadOnly(readOnly);
    setReadOnly(readOnly);
}

void TDBEdit::SetEditMask(const QString& mask)
{
    m_ownMask = mask;
    showField();
}

void TDBEdit::applyMask()
{
    TField* field = Field();
    SetMask(!m_ownMask.isEmpty() ? m_ownMask : (field ? field->EditMask() : QString()));
    if (field && !Mask().IsMasked())
        setMaxLength(field->Size() > 0 ? field->Size() : 32767);
}

QString TDBEdit::Caption() const
{
    const QString caption = LabelCaption(this);
    return !caption.isEmpty() || !Field() ? TEdit::Caption() : Field()->DisplayLabel();
}

QString TDBEdit::EditValue() const
{
    return MaskedValue();
}

void TDBEdit::showField()
{
    const bool was = std::exchange(m_showing, true);
    applyMask();
    TField* field = Field();
    if (!field) {
        clear();
    } else if (Mask().IsMasked()) {
        ShowValue(field->Text());
    } else {
        setText(hasFocus() ? field->Text() : FieldDisplayText(field));
    }
    m_modified = false;
    m_showing = was;
    // Another row, or the row given back: a refusal of the text shown before no longer holds.
    if (!was)
        m_exitRefused = false;
}

void TDBEdit::writeField(TField* field)
{
    field->SetAsString(EditValue());
}

void TDBEdit::writeChecked(TField* field)
{
    checkComplete();
    writeField(field);
}

void TDBEdit::UpdateRecord()
{
    if (!m_modified)
        return;
    m_link.Write([this](TField* field) { writeChecked(field); });
    m_modified = false;
}

bool TDBEdit::acceptKey(QKeyEvent* event)
{
    if (!changesText(event, event->text()) || !Field())
        return true;
    // Putting the row in edit may create it and show it again: the caret and selection stay.
    const int caret = cursorPosition();
    const int start = selectionStart();
    const int length = selectionLength();
    if (!editForKey(this, m_link))
        return false;
    if (length > 0)
        setSelection(start, length);
    else
        setCursorPosition(caret);
    return true;
}

void TDBEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && m_modified) {
        // Esc gives the field's value back.
        showField();
        selectAll();
        event->accept();
        return;
    }
    TEdit::keyPressEvent(event);
}

void TDBEdit::focusInEvent(QFocusEvent* event)
{
    if (!m_modified && Field() && !Mask().IsMasked())
        showText(Field()->Text());
    TEdit::focusInEvent(event);
}

void TDBEdit::exiting()
{
    UpdateRecord();
    if (!m_modified && Field() && !Mask().IsMasked())
        showText(FieldDisplayText(Field()));
}

// ----- TDBDateEdit

TDBDateEdit::TDBDateEdit(QWidget* owner) : TDBEdit(owner)
{
    SetEditMask(QStringLiteral("!99/99/0000;1;_"));
}

QDate TDBDateEdit::Date() const
{
    const QString text = EditValue().trimmed();
    QDate d;
    if (text.isEmpty() || !TryStrToDate(text, d))
        return QDate();
    return d;
}

void TDBDateEdit::showField()
{
    const bool was = std::exchange(m_showing, true);
    TField* field = Field();
    const QString text =
        !field || field->IsNull() ? QString() : FormatDateTime(QStringLiteral("dd/mm/yyyy"), field->AsDateTime());
    TDBEdit::showField();
    ShowValue(text);
    m_showing = was;
}

void TDBDateEdit::writeField(TField* field)
{
    const QString text = EditValue().trimmed();
    if (text.isEmpty() || text == QStringLiteral("/  /")) {
        field->Clear();
        return;
    }
    field->SetAsDateTime(QDateTime(StrToDate(text), QTime(0, 0)));
}

// ----- TDBNumEdit

TDBNumEdit::TDBNumEdit(QWidget* owner) : TNumEdit(owner), m_link(this)
{
    m_link.OnDataChange = [this] { showField(); };
    m_link.OnUpdateData = [this] {
        if (hasWindowFocus(this) && !InRange()) {
            if (OnOutOfRange)
                OnOutOfRange(this);
            else
                Beep();
            Abort();
        }
        handOver(
            this, [this] { UpdateRecord(); }, OnExit);
    };
    connect(this, &QLineEdit::textEdited, this, [this](const QString&) { m_modified = true; });
}

void TDBNumEdit::showField()
{
    TField* field = Field();
    SetValue(field && !field->IsNull() ? field->AsFloat() : 0);
    m_modified = false;
}

void TDBNumEdit::UpdateRecord()
{
    if (!m_modified)
        return;
    const double v = Value();
    m_link.Write([v](TField* field) { field->SetAsFloat(v); });
    m_modified = false;
}

void TDBNumEdit::keyPressEvent(QKeyEvent* event)
{
    const bool changes = (!event->text().isEmpty() && event->text().at(0).isPrint()) || event->key() == Qt::Key_Backspace ||
                         event->key() == Qt::Key_Delete;
    if (changes && Field() && !editForKey(this, m_link))
        return;
    const QString before = text();
    TNumEdit::keyPressEvent(event);
    if (text() != before)
        m_modified = true;
}

void TDBNumEdit::focusOutEvent(QFocusEvent* event)
{
    if (isLeaving(event) && InRange() && !guard(this, [&] { UpdateRecord(); })) {
        keepFocus(this);
        return;
    }
    TNumEdit::focusOutEvent(event);
}

// ----- TDBCheckBox

TDBCheckBox::TDBCheckBox(QWidget* owner) : QCheckBox(owner), m_link(this)
{
    m_link.OnDataChange = [this] { showField(); };
}

void TDBCheckBox::showField()
{
    TField* field = Field();
    bool checked = false;
    if (field && !field->IsNull()) {
        const QString value = field->AsString();
        for (const QString& v : ValueChecked.split(QLatin1Char(';')))
            checked = checked || value.compare(v, Qt::CaseInsensitive) == 0;
    }
    QSignalBlocker block(this);
    setChecked(checked);
}

void TDBCheckBox::nextCheckState()
{
    if (Field()) {
        const bool checked = !isChecked();
        const QString value = (checked ? ValueChecked : ValueUnchecked).section(QLatin1Char(';'), 0, 0);
        bool written = false;
        guard(this, [&] {
            if (OnEditing && !OnEditing())
                return;
            if (!m_link.CanModify())
                return;
            m_link.Write([&](TField* field) { field->SetAsString(value); });
            written = true;
        });
        if (!written) {
            showField();
            return;
        }
        QCheckBox::nextCheckState();
    } else {
        QCheckBox::nextCheckState();
    }
    guard(this, [&] { fire(OnClick, this); });
}

void TDBCheckBox::SetChecked(bool checked)
{
    if (checked != isChecked())
        nextCheckState();
}

// ----- TDBCheckGroup

TDBCheckGroup::TDBCheckGroup(QWidget* owner) : QGroupBox(owner), m_link(this)
{
    new QHBoxLayout(this);
    m_link.OnDataChange = [this] { showField(); };
}

void TDBCheckGroup::SetItems(const QStringList& items)
{
    qDeleteAll(m_boxes);
    m_boxes.clear();
    for (const QString& item : items) {
        auto* box = new QCheckBox(item, this);
        layout()->addWidget(box);
        connect(box, &QCheckBox::clicked, this, [this] { toggled(); });
        m_boxes << box;
    }
    showField();
}

QString TDBCheckGroup::key(int index) const
{
    return index < m_values.size() ? m_values[index] : QString::number(index + 1);
}

QString TDBCheckGroup::KeysOf(const QList<bool>& checked) const
{
    QStringList keys;
    for (int i = 0; i < checked.size(); ++i)
        if (checked[i])
            keys << key(i);
    return keys.join(QLatin1Char(','));
}

QList<bool> TDBCheckGroup::StatesOf(const QString& keys) const
{
    QStringList stored;
    for (const QString& k : keys.split(QLatin1Char(','), Qt::SkipEmptyParts))
        stored << k.trimmed();
    QList<bool> states;
    for (int i = 0; i < m_boxes.size(); ++i)
        states << stored.contains(key(i));
    return states;
}

void TDBCheckGroup::showField()
{
    TField* field = Field();
    const QList<bool> states = StatesOf(field ? field->AsString() : QString());
    for (int i = 0; i < m_boxes.size(); ++i) {
        QSignalBlocker block(m_boxes[i]);
        m_boxes[i]->setChecked(states[i]);
    }
}

void TDBCheckGroup::toggled()
{
    QList<bool> states;
    for (QCheckBox* b : m_boxes)
        states << b->isChecked();
    const QString keys = KeysOf(states);
    bool written = false;
    guard(this, [&] {
        if (!m_link.CanModify())
            return;
        m_link.Write([&](TField* field) {
            if (keys.isEmpty())
                field->Clear();
            else
                field->SetAsString(keys);
        });
        written = true;
    });
    if (!written)
        showField();
}

// ----- TDBRadioGroup

TDBRadioGroup::TDBRadioGroup(QWidget* owner) : QGroupBox(owner), m_link(this), m_group(new QButtonGroup(this))
{
    new QGridLayout(this);
    m_link.OnDataChange = [this] { showField(); };
    connect(m_group, &QButtonGroup::idClicked, this, &TDBRadioGroup::clicked);
}

void TDBRadioGroup::SetItems(const QStringList& items)
{
    m_items = items;
    qDeleteAll(m_buttons);
    m_buttons.clear();
    auto* grid = static_cast<QGridLayout*>(layout());
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], this);
        m_group->addButton(b, i);
        grid->addWidget(b, i, 0);
        m_buttons << b;
    }
    showField();
}

QString TDBRadioGroup::valueOf(int index) const
{
    if (index < 0)
        return QString();
    if (index < m_values.size())
        return m_values[index];
    return index < m_items.size() ? m_items[index] : QString();
}

int TDBRadioGroup::ItemIndex() const
{
    return m_group->checkedId();
}

QString TDBRadioGroup::Value() const
{
    return valueOf(ItemIndex());
}

void TDBRadioGroup::showField()
{
    TField* field = Field();
    int index = -1;
    if (field && !field->IsNull()) {
        const QString value = field->AsString();
        for (int i = 0; i < m_items.size(); ++i)
            if (valueOf(i) == value)
                index = i;
    }
    m_group->setExclusive(false);
    for (int i = 0; i < m_buttons.size(); ++i)
        static_cast<QRadioButton*>(m_buttons[i])->setChecked(i == index);
    m_group->setExclusive(true);
}

void TDBRadioGroup::clicked(int index)
{
    const QString value = valueOf(index);
    writeChoice(
        this, m_link, [this] { showField(); }, [&](TField* field) { field->SetAsString(value); }, {&OnClick, &OnChange});
}

void TDBRadioGroup::SetItemIndex(int index)
{
    if (index < 0 || index >= m_buttons.size())
        return;
    static_cast<QRadioButton*>(m_buttons[index])->setChecked(true);
    clicked(index);
}

// ----- TDBComboBox

TDBComboBox::TDBComboBox(QWidget* owner, TComboStyle style) : QComboBox(owner), m_link(this)
{
    setEditable(style == csDropDown);
    m_link.OnDataChange = [this] { showField(); };
    m_link.OnUpdateData = [this] {
        handOver(
            this, [this] { writeText(); }, OnExit);
    };
    connect(this, &QComboBox::activated, this, &TDBComboBox::picked);
}

void TDBComboBox::SetItems(const QStringList& items)
{
    m_showing = true;
    clear();
    addItems(items);
    m_showing = false;
    showField();
}

QStringList TDBComboBox::Items() const
{
    QStringList items;
    for (int i = 0; i < count(); ++i)
        items << itemText(i);
    return items;
}

void TDBComboBox::showField()
{
    m_showing = true;
    TField* field = Field();
    const QString value = field ? field->AsString() : QString();
    const int index = findText(value);
    setCurrentIndex(index);
    if (isEditable())
        setEditText(value);
    m_showing = false;
}

void TDBComboBox::picked(int index)
{
    if (m_showing)
        return;
    const QString value = itemText(index);
    writeChoice(
        this, m_link, [this] { showField(); }, [&](TField* field) { field->SetAsString(value); }, {&OnChange});
}

void TDBComboBox::SetItemIndex(int index)
{
    setCurrentIndex(index);
    picked(index);
}

void TDBComboBox::focusInEvent(QFocusEvent* event)
{
    QComboBox::focusInEvent(event);
    runEnter(this, *this, event);
}

void TDBComboBox::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    if (!isLeaving(event))
        return;
    if (!guard(this, [&] { writeText(); })) {
        keepFocus(this);
        return;
    }
    runExit(this, *this);
}

void TDBComboBox::writeText()
{
    if (isEditable() && Field() && currentText() != Field()->AsString()) {
        const QString value = currentText();
        m_link.Write([&](TField* field) { field->SetAsString(value); });
    }
}

// ----- TDBLookupComboBox

TDBLookupComboBox::TDBLookupComboBox(QWidget* owner) : QComboBox(owner), m_link(this)
{
    m_link.OnDataChange = [this] { showField(); };
    m_link.OnUpdateData = [this] {
        handOver(
            this, [] {}, OnExit);
    };
    connect(this, &QComboBox::activated, this, &TDBLookupComboBox::picked);
}

void TDBLookupComboBox::SetListSource(TDataSource* source)
{
    for (const auto& c : m_listConnections)
        disconnect(c);
    m_listConnections.clear();
    m_list = source;
    if (source)
        m_listConnections << on(source, &TDataSource::dataSetChanged, this, [this] { reload(); });
    reload();
}

void TDBLookupComboBox::reload()
{
    {
        // Rows read on demand may fail to be read: the items read so far stay, the combo works on.
        const QScopedValueRollback showing(m_showing, true);
        clear();
        m_keys.clear();
        TDataSet* ds = m_list ? m_list->DataSet() : nullptr;
        if (ds && ds->Active() && !m_keyField.isEmpty() && !m_listField.isEmpty()) {
            TField* key = ds->FindField(m_keyField);
            TField* text = ds->FindField(m_listField);
            if (key && text) {
                for (int r = 1; r <= ds->RecordCount(); ++r) {
                    const QVariant k = ds->RowValue(r, key->Index());
                    addItem(RowDisplayText(text, r));
                    m_keys << k;
                }
            }
        }
    }
    showField();
}

QVariant TDBLookupComboBox::KeyValue() const
{
    const int i = currentIndex();
    return i >= 0 && i < m_keys.size() ? m_keys[i] : QVariant();
}

void TDBLookupComboBox::showField()
{
    m_showing = true;
    TField* field = Field();
    int index = -1;
    if (field && !field->IsNull()) {
        const QString value = field->AsString();
        for (int i = 0; i < m_keys.size(); ++i)
            if (VarToStr(m_keys[i]) == value)
                index = i;
    }
    setCurrentIndex(index);
    m_showing = false;
}

void TDBLookupComboBox::SetKeyValue(const QVariant& key)
{
    for (int i = 0; i < m_keys.size(); ++i) {
        if (VarToStr(m_keys[i]) == VarToStr(key)) {
            setCurrentIndex(i);
            picked(i);
            return;
        }
    }
}

void TDBLookupComboBox::picked(int index)
{
    if (m_showing || index < 0 || index >= m_keys.size())
        return;
    const QVariant key = m_keys[index];
    writeChoice(
        this, m_link, [this] { showField(); }, [&](TField* field) { field->SetValue(key); }, {&OnChange});
}

void TDBLookupComboBox::focusInEvent(QFocusEvent* event)
{
    QComboBox::focusInEvent(event);
    runEnter(this, *this, event);
}

void TDBLookupComboBox::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    if (isLeaving(event))
        runExit(this, *this);
}

// ----- TDBMemo

TDBMemo::TDBMemo(QWidget* owner) : QPlainTextEdit(owner), m_link(this)
{
    setTabChangesFocus(true);
    m_link.OnDataChange = [this] { showField(); };
    m_link.OnUpdateData = [this] {
        handOver(
            this, [this] { UpdateRecord(); }, OnExit);
    };
    // The field's own showing blocks the signal: any change here is the user's or the code's.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        m_modified = true;
        guard(this, [&] { fire(OnChange, this); });
    });
}

void TDBMemo::SetReadOnly(bool readOnly)
{
    m_link.SetReadOnly(readOnly);
    setReadOnly(readOnly);
}

void TDBMemo::showField()
{
    TField* field = Field();
    const QSignalBlocker block(this);
    setPlainText(field ? field->AsString() : QString());
    m_modified = false;
}

void TDBMemo::UpdateRecord()
{
    if (!m_modified)
        return;
    const QString text = toPlainText();
    m_link.Write([&](TField* field) { field->SetAsString(text); });
    m_modified = false;
}

void TDBMemo::keyPressEvent(QKeyEvent* event)
{
    const std::optional<QString> text = runKeyEvents(this, *this, event);
    if (!text)
        return;
    const bool changes = changesText(event, *text, true);
    if (changes && Field()) {
        // Putting the row in edit may create it and show it again: the caret and selection stay.
        const int anchor = textCursor().anchor();
        const int position = textCursor().position();
        if (!editForKey(this, m_link))
            return;
        const int end = int(toPlainText().size());
        QTextCursor cursor = textCursor();
        cursor.setPosition(qMin(anchor, end));
        cursor.setPosition(qMin(position, end), QTextCursor::KeepAnchor);
        setTextCursor(cursor);
    }
    if (changes && !isReadOnly())
        m_modified = true;
    if (*text != event->text()) {
        QKeyEvent replaced(event->type(), 0, event->modifiers(), *text);
        QPlainTextEdit::keyPressEvent(&replaced);
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TDBMemo::focusInEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusInEvent(event);
    if (m_reentered) {
        m_reentered = false;
        return;
    }
    runEnter(this, *this, event);
}

void TDBMemo::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    if (!isLeaving(event))
        return;
    if (!guard(this, [&] { UpdateRecord(); })) {
        m_reentered = true;
        keepFocus(this);
        return;
    }
    runExit(this, *this);
}

// ----- TDBText

TDBText::TDBText(QWidget* owner) : QLabel(owner), m_link(this)
{
    setTextFormat(Qt::PlainText);
    m_link.OnDataChange = [this] { setText(FieldDisplayText(Field())); };
}

}  // namespace tavro::ui
