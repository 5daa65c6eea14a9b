#pragma once
// A list of text lines in the manner of the VCL's TStrings: indexed lines, the whole text, the
// name=value form of parameter lists and the comma text of list boxes. A change handler lets an
// owner (a query's SQL) react to every change.

#include <QString>
#include <QStringList>
#include <functional>

class TStrings {
public:
    TStrings() = default;
    explicit TStrings(const QStringList& lines);
    TStrings(const TStrings& other);
    TStrings& operator=(const TStrings& other);

    int Count() const { return static_cast<int>(m_lines.size()); }
    const QString& operator[](int index) const;
    const QString& Strings(int index) const { return (*this)[index]; }
    void SetStrings(int index, const QString& line);

    int Add(const QString& line);  // appends; returns the new line's index
    void Insert(int index, const QString& line);
    void Delete(int index);
    void Clear();
    void AddStrings(const TStrings& other);
    void Assign(const TStrings& other);
    // Moves the lines from..Count()-1 to the end of target.
    void MoveTail(int from, TStrings& target);

    // Every line followed by a line break; setting splits on CR LF, LF or CR.
    QString Text() const;
    void SetText(const QString& text);

    // Case-insensitive searches.
    int IndexOf(const QString& line) const;
    int IndexOfName(const QString& name) const;
    // Last line holding marker (case-sensitive substring), -1 when none.
    int IndexOfMarker(const QString& marker) const;

    // name=value lines: the value of a name ("" when absent); setting "" removes the line.
    QString Values(const QString& name) const;
    void SetValues(const QString& name, const QString& value);
    QString Names(int index) const;
    QString ValueFromIndex(int index) const;

    // Comma-separated entries; an entry holding a blank, comma or quote is written between double
    // quotes with inner quotes doubled.
    QString CommaText() const;
    void SetCommaText(const QString& text);

    const QStringList& List() const { return m_lines; }
    bool operator==(const TStrings& other) const { return m_lines == other.m_lines; }

    // Batch several changes into one change notification.
    void BeginUpdate();
    void EndUpdate();
    std::function<void()> OnChange;

private:
    void changed();

    QStringList m_lines;
    int m_updateCount = 0;
    bool m_pendingChange = false;
};
