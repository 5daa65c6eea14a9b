#pragma once
// The VCL's edit masks ("!99/99/0000;1;_": mask, keep literals, blank character) on Qt's line
// edits: the mask as a Qt input mask (whose characters differ: the VCL's 0 is a required digit,
// Qt's 9), and the value a masked text stores or shows.
//
// Mask characters: 0 digit, 9 optional digit, # optional digit or sign, L letter, l optional letter,
// A letter or digit, a optional one, C any character, c optional one, > upper case, < lower case,
// <> no case conversion, \ the next character as a literal, ! (trailing blanks, no effect here),
// : and / the time and date separators, _ a blank; any other character is a literal. The second
// field "0" stores the text without the literals; anything else (the default) keeps them. The third
// field is the character shown in empty positions (default "_").

#include <QList>
#include <QString>
#include <optional>

class QLineEdit;

namespace tavro::ui {

class TEditMask {
public:
    TEditMask() = default;
    explicit TEditMask(const QString& editMask);

    bool IsMasked() const { return !m_positions.isEmpty(); }
    bool KeepLiterals() const { return m_keepLiterals; }
    QChar Blank() const { return m_blank; }
    // The Qt input mask (with ";" and the blank character).
    QString QtInputMask() const;

    // The stored value of the edit's text (QLineEdit::displayText(): literals and blank characters
    // in place): literals only when kept, an empty position as a space, trailing spaces trimmed;
    // empty when nothing was typed.
    QString StoredValue(const QString& displayText) const;
    // The text of the edit for a stored value (with or without literals as the mask keeps them):
    // every position filled, empty ones with the blank character.
    QString EditText(const QString& stored) const;
    // The text a grid or label shows for a stored value: literals in place, empty positions as
    // spaces; empty for an empty value, the value itself when not masked or when it does not fit
    // the mask (a character out of place, more characters than positions).
    QString DisplayText(const QString& stored) const;
    // Whether every required position of the display text is filled.
    bool IsComplete(const QString& displayText) const;

    // Applies the mask to a line edit (an empty mask removes Qt's mask).
    void ApplyTo(QLineEdit* edit) const;
    // The edit's value per the mask (its plain text when not masked).
    QString ValueOf(const QLineEdit* edit) const;
    // Shows a stored value in the edit.
    void Show(QLineEdit* edit, const QString& stored) const;

private:
    struct Position {
        QChar maskChar;  // the VCL character for inputs; the literal itself otherwise
        bool literal = false;
        bool required = false;
        int caseMode = 0;  // 0 none, 1 upper, 2 lower
    };
    bool fits(const Position& p, QChar c) const;
    // The stored value laid over the mask, empty positions as blank; with strict, an empty
    // optional when a character does not fit or some are left over.
    std::optional<QString> laidOver(const QString& stored, QChar blank, bool strict) const;

    QList<Position> m_positions;
    bool m_keepLiterals = true;
    QChar m_blank = QLatin1Char('_');
};

}  // namespace tavro::ui
