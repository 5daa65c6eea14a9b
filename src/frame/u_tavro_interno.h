#pragma once
// Helpers of the general routines: the checks on the pieces of SQL they are given, the trimming of
// blanks and control characters, and the INI text of the screen preferences.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

class QCheckBox;

namespace tavro::frame {

// A table, column, key-column or sequence name: identifiers ("NOME", "TAVRO.CONFIG_TAVRO",
// "\"Data\"") joined by dots. Anything else raises Exception before a statement runs.
void CheckName(const QString& name);
// A table name, optionally followed by an alias ("TAVRO_FIS.V_CTE_UNIDADE_MEDIDA U").
void CheckTableName(const QString& name);
// A select list or filter: no statement separator, no comment, balanced quotes and parentheses.
void CheckExpression(const QString& expression);

// The lines of the one-row lookups: "SELECT <campos> FROM <tabela> WHERE <chave> = :1", and
// "AND (<filtro>)" when there is a filter; the names and expressions checked first.
QStringList LinhasBusca(const QString& tabela, const QString& campos, const QString& campoChave, const QString& filtro);
// A key value as the text bound for it: numbers without a decimal comma (10.0 is "10"), dates in
// ISO form, which the server reads whatever its date style, other values as their text.
QString ChaveComoTexto(const QVariant& valor);

// Removes blanks and control characters (everything up to U+0020) from both ends.
QString TrimControls(const QString& text);

// A check box of the preferences: a plain one, not a data-aware one.
bool IsPlainCheckBox(const QCheckBox* box);

// "True"/"False" in any case, or a whole number (0 false, any other true); nothing otherwise.
std::optional<bool> ParseBool(const QString& text);

// INI text: "[Section]" lines and "Key=Value" lines, names compared without regard to case.
class IniText {
public:
    IniText() = default;
    explicit IniText(const QString& text);

    std::optional<QString> Value(const QString& section, const QString& key) const;
    void SetValue(const QString& section, const QString& key, const QString& value);
    QString Text() const;  // lines ended by CR LF

private:
    struct Section {
        QString name;
        QList<QPair<QString, QString>> entries;
    };
    QList<Section> m_sections;
};

}  // namespace tavro::frame
