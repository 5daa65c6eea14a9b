#include "platform/format/format_float.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

// |value| to 15 significant digits: value = 0.digits x 10^exponent, no trailing zeros in digits.
struct Significant {
    std::string digits;
    int exponent = 0;
};

Significant significant(double value)
{
    Significant s;
    value = std::fabs(value);
    if (value == 0)
        return s;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", value);  // d.dddddddddddddde+XX
    s.digits.push_back(buf[0]);
    s.digits.append(buf + 2, 14);
    s.exponent = std::atoi(std::strchr(buf, 'e') + 1) + 1;
    while (!s.digits.empty() && s.digits.back() == '0')
        s.digits.pop_back();
    if (s.digits.empty())
        s.exponent = 0;
    return s;
}

// The integer digits (no leading zeros) and exactly `decimals` decimal digits of the number
// rounded half away from zero.
void roundTo(const Significant& s, int decimals, std::string& integer, std::string& fraction)
{
    std::string d = s.digits;
    int exponent = s.exponent;
    const int keep = exponent + decimals;
    if (d.empty() || keep < 0) {
        d.clear();
        exponent = 0;
    } else if (keep < static_cast<int>(d.size())) {
        const bool up = d[keep] >= '5';
        d.resize(keep);
        if (up) {
            int i = keep - 1;
            while (i >= 0 && d[i] == '9')
                d[i--] = '0';
            if (i >= 0) {
                ++d[i];
            } else {
                d.insert(d.begin(), '1');
                ++exponent;
            }
        }
    }
    integer.clear();
    fraction.clear();
    for (int i = 0; i < exponent; ++i)
        integer.push_back(i < static_cast<int>(d.size()) ? d[i] : '0');
    for (int i = exponent; i < exponent + decimals; ++i)
        fraction.push_back(i >= 0 && i < static_cast<int>(d.size()) ? d[i] : '0');
    const auto nz = integer.find_first_not_of('0');
    integer = nz == std::string::npos ? std::string() : integer.substr(nz);
}

QString specialText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// One section of a mask, split into what it writes.
struct Token {
    enum Kind { Digit, Point, Literal } kind;
    QChar placeholder;  // '0' or '#'
    QString text;       // literal text
};

struct Section {
    std::vector<Token> tokens;
    bool thousands = false;
    int integerPlaces = 0;  // placeholders before the point
    int minInteger = 0;     // integer digits always written
    int decimalPlaces = 0;  // placeholders after the point
    int minDecimals = 0;    // decimal digits always written
    bool hasPlaceholders() const { return integerPlaces + decimalPlaces > 0; }
};

QStringList splitSections(const QString& format)
{
    QStringList sections;
    QString current;
    QChar quote;
    for (const QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
    }
    sections << current;
    return sections;
}

Section parseSection(const QString& text)
{
    Section s;
    bool afterPoint = false;
    int firstIntegerZero = -1;
    auto literal = [&s](const QString& t) {
        if (!s.tokens.empty() && s.tokens.back().kind == Token::Literal)
            s.tokens.back().text += t;
        else
            s.tokens.push_back({Token::Literal, QChar(), t});
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            s.tokens.push_back({Token::Digit, c, QString()});
            if (afterPoint) {
                ++s.decimalPlaces;
                if (c == QLatin1Char('0'))
                    s.minDecimals = s.decimalPlaces;
            } else {
                if (c == QLatin1Char('0') && firstIntegerZero < 0)
                    firstIntegerZero = s.integerPlaces;
                ++s.integerPlaces;
            }
        } else if (c == QLatin1Char('.')) {
            if (!afterPoint) {
                afterPoint = true;
                s.tokens.push_back({Token::Point, QChar(), QString()});
            }
        } else if (c == QLatin1Char(',')) {
            s.thousands = true;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype end = text.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? text.size() : end;
            literal(text.mid(i + 1, stop - i - 1));
            i = stop;
        } else {
            literal(QString(c));
        }
    }
    if (firstIntegerZero >= 0)
        s.minInteger = s.integerPlaces - firstIntegerZero;
    return s;
}

QString applySection(const Section& s, double value, bool minus, const TFormatSettings& settings)
{
    std::string integer, fraction;
    roundTo(significant(value), s.decimalPlaces, integer, fraction);
    while (static_cast<int>(fraction.size()) > s.minDecimals && fraction.back() == '0')
        fraction.pop_back();
    if (static_cast<int>(integer.size()) < s.minInteger)
        integer.insert(0, s.minInteger - integer.size(), '0');
    const int length = static_cast<int>(integer.size());

    QString out;
    bool integerWritten = false;
    auto writeDigit = [&](int index) {
        out += QLatin1Char(integer[index]);
        const int remaining = length - 1 - index;
        if (s.thousands && remaining > 0 && remaining % 3 == 0)
            out += settings.ThousandSeparator;
    };
    // The sign and every digit beyond the mask's integer places go at its first integer place (or
    // where the decimals start when the mask has none).
    auto writeLeading = [&](int places) {
        integerWritten = true;
        if (minus)
            out += QLatin1Char('-');
        for (int i = 0; i < length - places; ++i)
            writeDigit(i);
    };
    int integerIndex = 0;
    int decimalIndex = 0;
    for (const Token& t : s.tokens) {
        switch (t.kind) {
        case Token::Literal: out += t.text; break;
        case Token::Point:
            if (!integerWritten)
                writeLeading(0);
            if (!fraction.empty())
                out += settings.DecimalSeparator;
            break;
        case Token::Digit:
            if (integerIndex < s.integerPlaces) {
                if (!integerWritten)
                    writeLeading(s.integerPlaces);
                const int place = s.integerPlaces - integerIndex;  // 1 = units
                if (place <= length)
                    writeDigit(length - place);
                ++integerIndex;
            } else {
                if (decimalIndex < static_cast<int>(fraction.size()))
                    out += QLatin1Char(fraction[decimalIndex]);
                ++decimalIndex;
            }
            break;
        }
    }
    if (!integerWritten && minus)
        out.prepend(QLatin1Char('-'));
    return out;
}

bool roundsToZero(const Section& s, double value)
{
    std::string integer, fraction;
    roundTo(significant(value), s.decimalPlaces, integer, fraction);
    return integer.empty() && fraction.find_first_not_of('0') == std::string::npos;
}

}  // namespace

QString FloatToStr(double value)
{
    return FloatToStr(value, FormatSettings());
}

QString FloatToStr(double value, const TFormatSettings& settings)
{
    if (!std::isfinite(value))
        return specialText(value);
    const Significant s = significant(value);
    if (s.digits.empty())
        return QStringLiteral("0");
    QString out = value < 0 ? QStringLiteral("-") : QString();
    const QString digits = QString::fromLatin1(s.digits.c_str());
    if (s.exponent > 15 || std::fabs(value) < 0.00001) {
        out += digits[0];
        if (digits.size() > 1)
            out += settings.DecimalSeparator + digits.mid(1);
        out += QLatin1Char('E') + QString::number(s.exponent - 1);
    } else if (s.exponent <= 0) {
        out += QLatin1Char('0') + QString(settings.DecimalSeparator) + QString(-s.exponent, QLatin1Char('0')) + digits;
    } else {
        out += digits.left(s.exponent).leftJustified(s.exponent, QLatin1Char('0'));
        if (digits.size() > s.exponent)
            out += settings.DecimalSeparator + digits.mid(s.exponent);
    }
    return out;
}

QString FormatFloat(const QString& format, double value)
{
    return FormatFloat(format, value, FormatSettings());
}

QString FormatFloat(const QString& format, double value, const TFormatSettings& settings)
{
    if (!std::isfinite(value))
        return specialText(value);
    const QStringList texts = splitSections(format);
    if (texts[0].isEmpty() || std::fabs(value) >= 1e18)
        return FloatToStr(value, settings);
    const Section positive = parseSection(texts[0]);
    auto sectionAt = [&texts](int index) {
        return index < texts.size() && !texts[index].isEmpty() ? std::optional<Section>(parseSection(texts[index]))
                                                               : std::nullopt;
    };
    const std::optional<Section> negative = sectionAt(1);
    const std::optional<Section> zero = sectionAt(2);

    // A negative number that its section rounds to nothing is written as zero, never "-0,00".
    bool isZero = value == 0;
    if (value < 0 && roundsToZero(negative ? *negative : positive, value))
        isZero = true;
    if (isZero)
        return applySection(zero ? *zero : positive, 0, false, settings);
    if (value < 0) {
        if (negative)
            return applySection(*negative, value, false, settings);
        return applySection(positive, value, positive.hasPlaceholders(), settings);
    }
    return applySection(positive, value, false, settings);
}
