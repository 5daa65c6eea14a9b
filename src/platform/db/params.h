#pragma once
// Typed named parameters of a statement. Names match without regard to case; a name used several
// times in a statement is one parameter.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

// Data types of fields and parameters; the integer codes are stable (they are stored and restored).
enum TFieldType {
    ftUnknown = 0,
    ftString = 1,
    ftSmallint = 2,
    ftInteger = 3,
    ftWord = 4,
    ftBoolean = 5,
    ftFloat = 6,
    ftCurrency = 7,
    ftBCD = 8,
    ftDate = 9,
    ftTime = 10,
    ftDateTime = 11,
    ftBytes = 12,
    ftVarBytes = 13,
    ftAutoInc = 14,
    ftBlob = 15,
    ftMemo = 16,
    ftGraphic = 17,
    ftFmtMemo = 18,
    ftTypedBinary = 21,
    ftFixedChar = 23,
    ftWideString = 24,
    ftLargeint = 25,
    ftOraBlob = 30,
    ftOraClob = 31,
};

enum TParamType { ptUnknown, ptInput, ptOutput, ptInputOutput, ptResult };

class TParam {
public:
    TParam() = default;
    explicit TParam(const QString& name, TFieldType type = ftUnknown, TParamType paramType = ptInput);

    const QString& Name() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }
    TFieldType DataType() const { return m_dataType; }
    void SetDataType(TFieldType type);
    TParamType ParamType() const { return m_paramType; }
    void SetParamType(TParamType type) { m_paramType = type; }

    // Null is a null QVariant. Setting a value with no data type yet takes the variant's type.
    const QVariant& Value() const { return m_value; }
    void SetValue(const QVariant& value);
    bool IsNull() const { return m_value.isNull(); }
    void Clear();
    bool Bound() const { return m_bound; }  // a value was set since creation or Clear
    void SetBound(bool bound) { m_bound = bound; }

    QString AsString() const;
    void SetAsString(const QString& value);
    double AsFloat() const;
    void SetAsFloat(double value);
    int AsInteger() const;
    void SetAsInteger(int value);
    qint64 AsLargeInt() const;
    void SetAsLargeInt(qint64 value);
    QDate AsDate() const;
    void SetAsDate(const QDate& value);
    QDateTime AsDateTime() const;
    void SetAsDateTime(const QDateTime& value);
    QString AsMemo() const { return AsString(); }
    void SetAsMemo(const QString& value);
    QByteArray AsBlob() const;
    void SetAsBlob(const QByteArray& value);
    bool AsBoolean() const;
    void SetAsBoolean(bool value);
    // Blob or memo from a file; raises when the file cannot be read.
    void LoadFromFile(const QString& fileName, TFieldType blobType = ftBlob);

    // Name, types and value.
    void Assign(const TParam& other);

private:
    QString m_name;
    TFieldType m_dataType = ftUnknown;
    TParamType m_paramType = ptInput;
    QVariant m_value;
    bool m_bound = false;
};

class TParams {
public:
    TParams() = default;
    TParams(const TParams& other);
    TParams& operator=(const TParams& other);
    ~TParams();

    int Count() const { return static_cast<int>(m_items.size()); }
    TParam& operator[](int index) const;
    TParam& Items(int index) const { return (*this)[index]; }

    // Raises "Parâmetro 'X' não encontrado." when absent.
    TParam& ParamByName(const QString& name) const;
    TParam* FindParam(const QString& name) const;
    int IndexOf(const QString& name) const;

    TParam& CreateParam(TFieldType type, const QString& name, TParamType paramType = ptInput);
    void Clear();
    void Remove(int index);
    // Replaces the list with copies of other's parameters.
    void Assign(const TParams& other);
    // For each parameter here, takes type and value of other's parameter of the same name.
    void AssignValues(const TParams& other);

private:
    std::vector<std::unique_ptr<TParam>> m_items;
};
