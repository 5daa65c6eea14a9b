#pragma once
// Fields of a dataset: one object per result column, reading and writing the dataset's current row.
// The class follows the column's declared type: TStringField (character types), TIntegerField,
// TSmallintField, TLargeintField (integer types), TFloatField (numeric and floating point: NUMBER
// columns read as doubles), TDateTimeField (date, timestamp), TBooleanField, TBlobField (bytea)
// and TMemoField.

#include "platform/db/params.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

class TDataSet;

class TField {
public:
    TField(TDataSet* dataSet, const QString& fieldName, TFieldType type, int index);
    virtual ~TField();
    TField(const TField&) = delete;
    TField& operator=(const TField&) = delete;

    // Upper case when the server folded the column name to lower case; quoted names keep case.
    const QString& FieldName() const { return m_fieldName; }
    // The column's name as the server gave it; use it to build SQL from a field.
    const QString& Origin() const { return m_origin; }
    void SetOrigin(const QString& origin) { m_origin = origin; }
    TFieldType DataType() const { return m_dataType; }
    // "TStringField", "TFloatField", "TIntegerField", "TDateTimeField", "TBlobField", ...
    virtual QString ClassName() const = 0;
    int Index() const { return m_index; }  // 0-based position in Fields
    int FieldNo() const { return m_index + 1; }
    int Size() const { return m_size; }  // declared length of character columns, 0 otherwise
    void SetSize(int size) { m_size = size; }
    TDataSet* DataSet() const { return m_dataSet; }
    bool IsBlob() const { return m_dataType == ftBlob || m_dataType == ftMemo; }
    bool IsNumeric() const;

    // The value of the current row (of the edit buffer while editing); Null is a null QVariant.
    QVariant Value() const;
    void SetValue(const QVariant& value);
    // The value when the row was read (before any cached change); NewValue is the current value.
    QVariant OldValue() const;
    QVariant NewValue() const { return Value(); }
    bool IsNull() const;
    void Clear() { SetValue(QVariant()); }

    virtual QString AsString() const;
    virtual void SetAsString(const QString& value);
    virtual double AsFloat() const;
    void SetAsFloat(double value);
    virtual int AsInteger() const;
    void SetAsInteger(int value);
    qint64 AsLargeInt() const;
    virtual QDateTime AsDateTime() const;
    void SetAsDateTime(const QDateTime& value);
    virtual bool AsBoolean() const;
    void SetAsBoolean(bool value);
    QVariant AsVariant() const { return Value(); }

    // The text shown in controls and grids (AsString of the field's class).
    QString DisplayText() const { return AsString(); }
    QString Text() const { return AsString(); }
    void SetText(const QString& value) { SetAsString(value); }

    // Presentation properties, kept for the controls that show the field.
    QString DisplayLabel() const { return m_displayLabel.isEmpty() ? m_fieldName : m_displayLabel; }
    void SetDisplayLabel(const QString& label) { m_displayLabel = label; }
    const QString& DisplayFormat() const { return m_displayFormat; }
    // A changed format is shown at once by the controls and grids of an open dataset.
    void SetDisplayFormat(const QString& format);
    const QString& EditMask() const { return m_editMask; }
    // A changed mask is shown at once by the controls of an open dataset.
    void SetEditMask(const QString& mask);
    int DisplayWidth() const { return m_displayWidth; }
    void SetDisplayWidth(int width) { m_displayWidth = width; }
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool Visible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }
    bool Required() const { return m_required; }
    void SetRequired(bool required) { m_required = required; }

protected:
    // Converts a value to the field's storage type; raises EConvertError / EDatabaseError.
    virtual QVariant convert(const QVariant& value) const;

private:
    // A presentation property changed: the controls of an open dataset show the field again.
    void propertyChanged();
    TDataSet* m_dataSet;
    QString m_fieldName;
    QString m_origin;
    TFieldType m_dataType;
    int m_index;
    int m_size = 0;
    QString m_displayLabel;
    QString m_displayFormat;
    QString m_editMask;
    int m_displayWidth = 0;
    bool m_readOnly = false;
    bool m_visible = true;
    bool m_required = false;
};

class TStringField : public TField {
public:
    using TField::TField;
    QString ClassName() const override { return QStringLiteral("TStringField"); }
    void SetAsString(const QString& value) override;  // "" stores Null; longer than Size: refused

protected:
    QVariant convert(const QVariant& value) const override;
};

class TIntegerField : public TField {
public:
    using TField::TField;
    QString ClassName() const override { return QStringLiteral("TIntegerField"); }

protected:
    QVariant convert(const QVariant& value) const override;
};

class TSmallintField : public TIntegerField {
public:
    using TIntegerField::TIntegerField;
    QString ClassName() const override { return QStringLiteral("TSmallintField"); }
};

class TLargeintField : public TIntegerField {
public:
    using TIntegerField::TIntegerField;
    QString ClassName() const override { return QStringLiteral("TLargeintField"); }
};

// AsString: the shortest text (up to 15 significant digits), with the decimal separator of the
// library's format settings (',' by default): 10.0 gives "10", 1.5 gives "1,5".
class TFloatField : public TField {
public:
    using TField::TField;
    QString ClassName() const override { return QStringLiteral("TFloatField"); }
    QString AsString() const override;

protected:
    QVariant convert(const QVariant& value) const override;
};

// AsString: "dd/mm/yyyy", followed by " hh:mm:ss" when the time is not midnight.
class TDateTimeField : public TField {
public:
    using TField::TField;
    QString ClassName() const override { return QStringLiteral("TDateTimeField"); }
    QString AsString() const override;

protected:
    QVariant convert(const QVariant& value) const override;
};

class TBooleanField : public TField {
public:
    using TField::TField;
    QString ClassName() const override { return QStringLiteral("TBooleanField"); }
    QString AsString() const override;  // "True" / "False"

protected:
    QVariant convert(const QVariant& value) const override;
};

// Binary content (QByteArray values).
class TBlobField : public TField {
public:
    using TField::TField;
    QString ClassName() const override { return QStringLiteral("TBlobField"); }

    QByteArray AsBytes() const;
    void SetAsBytes(const QByteArray& bytes);
    // Raise EDatabaseError naming the file when it cannot be read or written.
    void LoadFromFile(const QString& fileName);
    void SaveToFile(const QString& fileName) const;
    // Changed since the row was read, inserted or last posted.
    bool Modified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }
    TFieldType BlobType() const { return m_blobType; }
    void SetBlobType(TFieldType type) { m_blobType = type; }

    QString AsString() const override;  // the bytes as UTF-8 text

protected:
    QVariant convert(const QVariant& value) const override;

private:
    friend class TDataSet;
    bool m_modified = false;
    TFieldType m_blobType = ftBlob;
};

// Text content (QString values).
class TMemoField : public TBlobField {
public:
    TMemoField(TDataSet* dataSet, const QString& fieldName, TFieldType type, int index);
    QString ClassName() const override { return QStringLiteral("TMemoField"); }
    QString AsString() const override;

protected:
    QVariant convert(const QVariant& value) const override;
};
