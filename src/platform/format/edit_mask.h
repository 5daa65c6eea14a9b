#pragma once
// The VCL's edit masks ("!99/99/0000;1;_": mask, keep literals, blank character): the positions of
// a masked text, what a key does at a position, and the value a masked text stores or shows.
//
// Mask characters: 0 digit, 9 optional digit, # optional digit or sign, L letter, l optional letter,
// A letter or digit, a optional one, C any character, c optional one, > upper case, < lower case,
// <> no case conversion, \ the next character as a literal, ! (trailing blanks, no effect here),
// : and / the time and date separators, _ a blank; any other character is a literal. Digits are
// "0" to "9" only. The second field "0" stores the text without the literals; anything else (the
// default) keeps them. The third field is the character shown in empty positions (default "_").
//
// The masked text is the text an edit shows: one character per position, the literals in place,
// empty positions as the blank character (or a space).

#include <QList>
#include <QString>
#include <optional>

class TEditMask {
public:
    TEditMask() = default;
    explicit TEditMask(const QString& editMask);

    bool IsMasked() const { return !m_positions.isEmpty(); }
    bool KeepLiterals() const { return m_keepLiterals; }
    QChar Blank() const { return m_blank; }
    // The number of positions of the masked text.
    int Length() const { return int(m_positions.size()); }

    // The stored value of a masked text: literals only when kept, an empty position as a space,
    // trailing spaces trimmed; empty when nothing was typed.
    QString StoredValue(const QString& maskedText) const;
    // The masked text of a stored value (with or without literals as the mask keeps them): every
    // position filled, empty ones with the blank character.
    QString EditText(const QString& stored) const;
    // The text a grid or label shows for a stored value: literals in place, empty positions as
    // spaces; empty for an empty value, the value itself when not masked or when it does not fit
    // the mask (a character out of place, more characters than positions).
    QString DisplayText(const QString& stored) const;
    // Whether every required position of a masked text is filled.
    bool IsComplete(const QString& maskedText) const;
    // Whether a stored value fits the mask with every required position filled (an empty value
    // does not).
    bool IsCompleteValue(const QString& stored) const;
    // The refusal of an incomplete value of the field or edit so named.
    static QString IncompleteMessage(const QString& name);

    // Typing: the character at the caret goes into the first input position at or after it (the
    // literals before it stepped over; the literal itself typed there only steps over it). Returns
    // the new caret, after the position filled and the literals that follow it; nothing when the
    // character does not fit that position or no position is left: the text is then unchanged.
    std::optional<int> Type(QString& maskedText, int caret, QChar c) const;
    // Empties the input positions from `from` up to before `to`.
    void Clear(QString& maskedText, int from, int to) const;
    // The last input position before the caret; -1 when none.
    int InputBefore(int caret) const;
    // The first input position at or after the caret; -1 when none.
    int InputAt(int caret) const;

private:
    struct Position {
        QChar maskChar;  // the VCL character for inputs; the literal itself otherwise
        bool literal = false;
        bool required = false;
        int caseMode = 0;  // 0 none, 1 upper, 2 lower
    };
    bool fits(const Position& p, QChar c) const;
    bool empty(QChar c) const { return c == m_blank || c == QLatin1Char(' ') || c.isNull(); }
    // The stored value laid over the mask, empty positions as blank; with strict, an empty
    // optional when a character does not fit or some are left over.
    std::optional<QString> laidOver(const QString& stored, QChar blank, bool strict) const;

    QList<Position> m_positions;
    bool m_keepLiterals = true;
    QChar m_blank = QLatin1Char('_');
};
