#pragma once
// Amount in words, Portuguese: "mil duzentos e trinta e quatro reais e cinquenta centavos".
//
// Grammar used:
// - groups of three digits: units, mil, milhão/milhões, bilhão/bilhões (up to 999 bilhões);
//   "mil" alone for one thousand, "cem" for exactly one hundred, "cento e ..." above it;
// - inside a group hundreds, tens and units are joined by " e ";
// - between groups: " e " before the last group when that group is below 100 or a round hundred
//   ("um milhão e duzentos mil", "mil e um"); otherwise a blank before the last three digits
//   ("mil cento e um") and ", " between higher groups ("dois milhões, mil e um");
// - "de" before the currency after whole millions or billions ("um milhão de reais");
// - singular unit word for exactly one, plural otherwise ("zero reais" for 0);
// - cents after " e " ("um real e um centavo"); without whole units only the cents ("um centavo");
// - negative amounts are preceded by "menos ".
// The amount is rounded to cents (half away from zero). An amount of a trillion or more, or one that
// is not a number, raises an Exception.

#include <QObject>
#include <QString>
#include <QStringList>

class TExtenso : public QObject {
public:
    explicit TExtenso(QObject* owner = nullptr);

    double Value() const { return m_value; }
    // Recomputes Text only when the value differs from the current one.
    void SetValue(double value);

    const QString& Text() const { return m_text; }

    // Unit singular, unit plural, fraction singular, fraction plural.
    const QStringList& Currency() const { return m_currency; }
    // Needs four words; recomputes Text.
    void SetCurrency(const QStringList& words);

    // The words of an amount with the given currency words (the rules above).
    static QString AmountInWords(double value, const QStringList& currency);
    static QStringList DefaultCurrency();

private:
    double m_value = 0.0;
    QString m_text;
    QStringList m_currency;
};
