#pragma once
// Data-aware controls: each shows one field of the current row of a data source's dataset and
// writes what the user enters back to it (putting the dataset in edit first). Edits write when
// the focus leaves them; a write the field refuses keeps the focus there, the error going to the
// exception hook. Check boxes, radio groups and combos write on the click.
// The dataset's UpdateRecord (run first by every post) hands over what the controls hold: each
// writes its pending text, and the control with its window's focus then runs its OnExit as if the
// user had pressed Tab, keeping the focus; a write or an exit that refuses refuses the post. So the
// value posted is always the value shown, whatever button (one that takes no focus included) saves.

#include "platform/db/dataset.h"
#include "platform/ui/controls.h"
#include "platform/ui/numedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>

class QButtonGroup;

namespace tavro::ui {

// The binding of a control to a field of a data source.
class TFieldDataLink : public QObject {
    Q_OBJECT
public:
    explicit TFieldDataLink(QObject* control);

    TDataSource* DataSource() const { return m_source; }
    void SetDataSource(TDataSource* source);
    const QString& FieldName() const { return m_fieldName; }
    void SetFieldName(const QString& name);
    TDataSet* DataSet() const;
    // The field of the open dataset, nullptr when inactive or absent.
    TField* Field() const;
    bool Active() const;
    bool Editing() const;
    // Whether the field may be changed through the control (control not read-only, dataset
    // modifiable, field not read-only).
    bool CanModify() const;
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    // Puts the dataset in edit (from browse); false when the field cannot be modified.
    bool Edit();
    // Writes a value to the field, in edit first. Raises what the dataset or field raises.
    void Write(const std::function<void(TField*)>& write);

    // The control shows the field again.
    std::function<void()> OnDataChange;
    // The control hands over what it holds (the dataset's UpdateRecord); raising refuses the post.
    std::function<void()> OnUpdateData;
    std::function<void()> OnActiveChange;

private:
    void dataChanged(TField* field);

    QPointer<TDataSource> m_source;
    QString m_fieldName;
    bool m_readOnly = false;
    bool m_writing = false;
    bool m_handingOver = false;
    QList<QMetaObject::Connection> m_connections;
};

// Common to the data-aware controls: DataSource, DataField, ReadOnly.
#define TAVRO_DATA_PROPERTIES \
    TDataSource* DataSource() const \
    { \
        return m_link.DataSource(); \
    } \
    void SetDataSource(TDataSource* source) \
    { \
        m_link.SetDataSource(source); \
    } \
    const QString& DataField() const \
    { \
        return m_link.FieldName(); \
    } \
    void SetDataField(const QString& name) \
    { \
        m_link.SetFieldName(name); \
    } \
    TField* Field() const \
    { \
        return m_link.Field(); \
    } \
    TFieldDataLink& DataLink() \
    { \
        return m_link; \
    }

class TDBEdit : public TEdit {
    Q_OBJECT
public:
    explicit TDBEdit(QWidget* owner = nullptr);
    TAVRO_DATA_PROPERTIES
    bool ReadOnly() const { return m_link.ReadOnly(); }
    void SetReadOnly(bool readOnly);
    // The control's own mask; empty: the field's EditMask (a mask the field gets while the edit
    // shows it applies at once).
    void SetEditMask(const QString& mask);
    // The value the edit would write (without literals when the mask does not keep them).
    QString EditValue() const;
    // Writes a pending change to the field now.
    void UpdateRecord();
    bool Modified() const { return m_modified; }
    // Its caption, else the field's display label.
    QString Caption() const override;

protected:
    bool acceptKey(QKeyEvent* event) override;
    void exiting() override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    virtual void showField();
    virtual void writeField(TField* field);
    // The write of the edit's text: refused when the mask is partly filled, then writeField.
    void writeChecked(TField* field);
    // Sets the text shown for the field (not a change of the user's).
    void showText(const QString& text);
    bool m_showing = false;

private:
    void applyMask();

    TFieldDataLink m_link;
    QString m_ownMask;
    bool m_modified = false;
};

// Date edit: "dd/mm/yyyy" typed in a masked edit; an empty edit stores Null, a text that is not a
// date is refused with EConvertError.
class TDBDateEdit : public TDBEdit {
    Q_OBJECT
public:
    explicit TDBDateEdit(QWidget* owner = nullptr);
    QDate Date() const;

protected:
    void showField() override;
    void writeField(TField* field) override;
};

// TNumEdit bound to a numeric field.
class TDBNumEdit : public TNumEdit {
    Q_OBJECT
public:
    explicit TDBNumEdit(QWidget* owner = nullptr);
    TAVRO_DATA_PROPERTIES
    void UpdateRecord();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void showField();
    TFieldDataLink m_link;
    bool m_modified = false;
};

// Check box storing ValueChecked / ValueUnchecked ("1" / "0").
class TDBCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit TDBCheckBox(QWidget* owner = nullptr);
    TAVRO_DATA_PROPERTIES
    QString ValueChecked = QStringLiteral("1");
    QString ValueUnchecked = QStringLiteral("0");
    bool ReadOnly() const { return m_link.ReadOnly(); }
    void SetReadOnly(bool readOnly) { m_link.SetReadOnly(readOnly); }
    bool Checked() const { return isChecked(); }
    // From code, as a click: writes the field.
    void SetChecked(bool checked);
    TNotifyEvent OnClick;
    // Asked before the user's change is written; false leaves the box and the field as they are.
    std::function<bool()> OnEditing;

protected:
    void nextCheckState() override;

private:
    void showField();
    TFieldDataLink m_link;
};

// Check group: one box per item; the field holds the keys of the checked items (Values, "1".."n"
// when empty) in item order, separated by commas ("2,4"); empty when none is checked.
class TDBCheckGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit TDBCheckGroup(QWidget* owner = nullptr);
    TAVRO_DATA_PROPERTIES
    void SetItems(const QStringList& items);
    void SetValues(const QStringList& values)
    {
        m_values = values;
        showField();
    }
    QCheckBox* Box(int index) const { return m_boxes.value(index); }
    // The text stored for the checked states, and the states a stored text gives.
    QString KeysOf(const QList<bool>& checked) const;
    QList<bool> StatesOf(const QString& keys) const;

private:
    QString key(int index) const;
    void showField();
    void toggled();
    TFieldDataLink m_link;
    QStringList m_values;
    QList<QCheckBox*> m_boxes;
};

// Radio group: Items are the captions, Values what the field stores (the captions when empty).
class TDBRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit TDBRadioGroup(QWidget* owner = nullptr);
    TAVRO_DATA_PROPERTIES
    void SetItems(const QStringList& items);
    const QStringList& Items() const { return m_items; }
    void SetValues(const QStringList& values)
    {
        m_values = values;
        showField();
    }
    const QStringList& Values() const { return m_values; }
    int ItemIndex() const;
    // From code, as a click: writes the field.
    void SetItemIndex(int index);
    QString Value() const;
    bool ReadOnly() const { return m_link.ReadOnly(); }
    void SetReadOnly(bool readOnly) { m_link.SetReadOnly(readOnly); }
    TNotifyEvent OnChange;
    TNotifyEvent OnClick;

private:
    void showField();
    void clicked(int index);
    QString valueOf(int index) const;

    TFieldDataLink m_link;
    QStringList m_items;
    QStringList m_values;
    QButtonGroup* m_group;
    QList<QWidget*> m_buttons;
};

// Combo box with fixed items (drop-down list) or free text (drop-down); stores the text.
class TDBComboBox : public QComboBox, public TControlEvents {
    Q_OBJECT
public:
    enum TComboStyle { csDropDown, csDropDownList };
    explicit TDBComboBox(QWidget* owner = nullptr, TComboStyle style = csDropDownList);
    TAVRO_DATA_PROPERTIES
    void SetItems(const QStringList& items);
    QStringList Items() const;
    int ItemIndex() const { return currentIndex(); }
    void SetItemIndex(int index);
    QString Text() const { return currentText(); }
    bool ReadOnly() const { return m_link.ReadOnly(); }
    void SetReadOnly(bool readOnly) { m_link.SetReadOnly(readOnly); }

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void showField();
    void picked(int index);
    void writeText();  // the typed text of a free-text combo
    TFieldDataLink m_link;
    bool m_showing = false;
};

// Lookup combo: lists ListField of the rows of ListSource and stores the row's KeyField in the
// field.
class TDBLookupComboBox : public QComboBox, public TControlEvents {
    Q_OBJECT
public:
    explicit TDBLookupComboBox(QWidget* owner = nullptr);
    TAVRO_DATA_PROPERTIES
    void SetListSource(TDataSource* source);
    TDataSource* ListSource() const { return m_list; }
    void SetKeyField(const QString& name)
    {
        m_keyField = name;
        reload();
    }
    void SetListField(const QString& name)
    {
        m_listField = name;
        reload();
    }
    QVariant KeyValue() const;
    void SetKeyValue(const QVariant& key);
    bool ReadOnly() const { return m_link.ReadOnly(); }
    void SetReadOnly(bool readOnly) { m_link.SetReadOnly(readOnly); }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void reload();
    void showField();
    void picked(int index);
    TFieldDataLink m_link;
    QPointer<TDataSource> m_list;
    QString m_keyField;
    QString m_listField;
    QList<QVariant> m_keys;
    bool m_showing = false;
    QList<QMetaObject::Connection> m_listConnections;
};

class TDBMemo : public QPlainTextEdit, public TControlEvents {
    Q_OBJECT
public:
    explicit TDBMemo(QWidget* owner = nullptr);
    TAVRO_DATA_PROPERTIES
    bool ReadOnly() const { return m_link.ReadOnly(); }
    void SetReadOnly(bool readOnly);
    // Tab moves the focus (Shift+Tab back) unless the memo takes tabs.
    bool WantTabs() const { return !tabChangesFocus(); }
    void SetWantTabs(bool want) { setTabChangesFocus(!want); }
    void UpdateRecord();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void showField();
    TFieldDataLink m_link;
    bool m_modified = false;
    bool m_reentered = false;
};

// Read-only text of a field (with its display format), shown as plain text.
class TDBText : public QLabel {
    Q_OBJECT
public:
    explicit TDBText(QWidget* owner = nullptr);
    TAVRO_DATA_PROPERTIES

private:
    TFieldDataLink m_link;
};

#undef TAVRO_DATA_PROPERTIES

// The text a control shows for a field in a buffered row of its dataset (with its display
// format), read without moving the dataset's cursor.
QString RowDisplayText(const TField* field, int recNo);

// Names a data control and binds it to a field of a data source; returns the control.
template <class C> C* LigaCampo(C* controle, const char* nome, TDataSource* fonte, const char* campo)
{
    controle->setObjectName(QString::fromLatin1(nome));
    controle->SetDataSource(fonte);
    controle->SetDataField(QString::fromLatin1(campo));
    return controle;
}

}  // namespace tavro::ui
