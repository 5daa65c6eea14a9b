#pragma once
// The grid and editor kit's localizer: its own texts (grid menus, the new-item row, filter dialogs)
// in another language, read from an INI file whose sections are the languages, in file order, and
// whose entries are "ResourceName=Text".

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class TcxLocalizer {
public:
    // Reads the file; raises Exception when it cannot be read.
    void LoadFromFile(const QString& fileName);
    // Reads the INI text (UTF-8, or Windows-1252 when it is not valid UTF-8).
    void LoadFromText(const QString& text);
    const QStringList& Languages() const { return m_languages; }
    int LanguageIndex() const { return m_languageIndex; }  // 0-based
    void SetLanguageIndex(int index) { m_languageIndex = index; }
    bool Active() const { return m_active; }
    void SetActive(bool active) { m_active = active; }

    // The text of the resource in the selected language when active and present, else defaultText.
    QString Translate(const QString& resourceName, const QString& defaultText) const;

private:
    QStringList m_languages;
    QList<QList<QPair<QString, QString>>> m_entries;  // per language
    int m_languageIndex = 0;
    bool m_active = false;
};

// The library's localizer (cxLocalizer of the data module).
TcxLocalizer& Localizer();

// The file's name next to the host program.
inline constexpr const char* kLocalizerFileName = "traducaodevexpress.ini";

// When "traducaodevexpress.ini" exists in folder (default: the program's folder): loads it, selects
// the file's second language (index 1) and activates the localizer; returns whether it did.
// Absent: leaves the localizer inactive.
bool LoadLocalizer(TcxLocalizer& localizer, const QString& folder = QString());

// Text of the grid's new-item row.
QString NewItemRowText();
