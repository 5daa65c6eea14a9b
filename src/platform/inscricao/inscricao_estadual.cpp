#include "platform/inscricao/inscricao_estadual.h"

#include <QHash>

#include <functional>
#include <initializer_list>
#include <string>

namespace {

using Digits = std::string;  // '0'..'9' only

int at(const Digits& d, size_t i)
{
    return d[i] - '0';
}

// Sum of the first weights.size() digits, each times its weight.
int weighted(const Digits& d, std::initializer_list<int> weights, size_t from = 0)
{
    int sum = 0;
    size_t i = from;
    for (const int w : weights)
        sum += at(d, i++) * w;
    return sum;
}

// Weights n, n-1, ..., 2 over the first n-1 digits.
int descending(const Digits& d, int top, size_t from = 0)
{
    int sum = 0;
    for (int w = top; w >= 2; --w)
        sum += at(d, from + static_cast<size_t>(top - w)) * w;
    return sum;
}

// 11 - remainder, with the remainders 0 and 1 giving 0.
int mod11Low(int sum)
{
    const int r = sum % 11;
    return r < 2 ? 0 : 11 - r;
}

// 11 - remainder, with 10 and 11 giving 0.
int mod11High(int sum)
{
    const int dv = 11 - sum % 11;
    return dv >= 10 ? 0 : dv;
}

// 11 - remainder, with 10 and 11 giving 0 and 1.
int mod11Minus10(int sum)
{
    const int dv = 11 - sum % 11;
    return dv >= 10 ? dv - 10 : dv;
}

bool startsWith(const Digits& d, std::initializer_list<const char*> prefixes)
{
    for (const char* p : prefixes)
        if (d.rfind(p, 0) == 0)
            return true;
    return false;
}

// AC and DF: 13 digits, two check digits.
bool twoDigits13(const Digits& d, const char* prefix)
{
    if (d.size() != 13 || !startsWith(d, {prefix}))
        return false;
    return at(d, 11) == mod11High(weighted(d, {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})) &&
           at(d, 12) == mod11High(weighted(d, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
}

// Nine digits, one check digit over weights 9..2.
bool nineDigits(const Digits& d, int (*rule)(int))
{
    return d.size() == 9 && at(d, 8) == rule(descending(d, 9));
}

bool AC(const Digits& d)
{
    return twoDigits13(d, "01");
}
bool DF(const Digits& d)
{
    return twoDigits13(d, "07");
}

bool AL(const Digits& d)
{
    if (d.size() != 9 || !startsWith(d, {"24"}))
        return false;
    const int kind = at(d, 2);
    if (kind != 0 && kind != 3 && kind != 5 && kind != 7 && kind != 8)
        return false;
    const int dv = (descending(d, 9) * 10) % 11;
    return at(d, 8) == (dv == 10 ? 0 : dv);
}

bool AP(const Digits& d)
{
    if (d.size() != 9 || !startsWith(d, {"03"}))
        return false;
    const long number = std::stol(d.substr(0, 8));
    int p = 0, low = 0;
    if (number <= 3017000) {
        p = 5;
    } else if (number <= 3019022) {
        p = 9;
        low = 1;
    }
    int dv = 11 - (p + descending(d, 9)) % 11;
    if (dv == 10)
        dv = 0;
    else if (dv == 11)
        dv = low;
    return at(d, 8) == dv;
}

bool AM(const Digits& d)
{
    if (d.size() != 9)
        return false;
    const int sum = descending(d, 9);
    return at(d, 8) == (sum < 11 ? 11 - sum : mod11Low(sum));
}

bool BA(const Digits& d)
{
    if (d.size() != 8 && d.size() != 9)
        return false;
    const int n = static_cast<int>(d.size());
    const int test = at(d, n == 8 ? 0 : 1);
    const bool modulo10 = test != 6 && test != 7 && test != 9;
    auto rule = [modulo10](int sum) {
        if (modulo10) {
            const int r = sum % 10;
            return r == 0 ? 0 : 10 - r;
        }
        return mod11Low(sum);
    };
    // The second check digit comes first; the first is taken over the number and the second.
    const Digits base = d.substr(0, n - 2);
    const int second = rule(descending(base, n - 1));
    const Digits withSecond = base + static_cast<char>('0' + second);
    const int first = rule(descending(withSecond, n));
    return at(d, n - 2) == first && at(d, n - 1) == second;
}

bool CE(const Digits& d)
{
    return nineDigits(d, mod11High);
}
bool ES(const Digits& d)
{
    return nineDigits(d, mod11Low);
}
bool PB(const Digits& d)
{
    return nineDigits(d, mod11High);
}
bool PI(const Digits& d)
{
    return nineDigits(d, mod11High);
}
bool SC(const Digits& d)
{
    return nineDigits(d, mod11Low);
}
bool SE(const Digits& d)
{
    return nineDigits(d, mod11High);
}

bool GO(const Digits& d)
{
    if (d.size() != 9)
        return false;
    const int prefix = std::stoi(d.substr(0, 2));
    if (prefix != 10 && prefix != 11 && (prefix < 20 || prefix > 29))
        return false;
    const long number = std::stol(d.substr(0, 8));
    const int r = descending(d, 9) % 11;
    int dv = 11 - r;
    if (r == 0)
        dv = 0;
    else if (r == 1)
        dv = number >= 10103105 && number <= 10119997 ? 1 : 0;
    if (number == 11094402)
        return at(d, 8) == 0 || at(d, 8) == 1;
    return at(d, 8) == dv;
}

bool MA(const Digits& d)
{
    return startsWith(d, {"12"}) && nineDigits(d, mod11Low);
}

bool MT(const Digits& raw)
{
    if (raw.empty() || raw.size() > 11)
        return false;
    const Digits d = Digits(11 - raw.size(), '0') + raw;
    return at(d, 10) == mod11Low(weighted(d, {3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
}

bool MS(const Digits& d)
{
    if (d.size() != 9 || !startsWith(d, {"28", "50"}))
        return false;
    const int r = descending(d, 9) % 11;
    const int t = 11 - r;
    return at(d, 8) == (r == 0 || t > 9 ? 0 : t);
}

bool MG(const Digits& d)
{
    if (d.size() != 13)
        return false;
    // First digit: a zero after the city code, weights 1 and 2 alternately, the digits of the
    // products summed, the distance to the next multiple of ten.
    const Digits expanded = d.substr(0, 3) + '0' + d.substr(3, 8);
    int sum = 0;
    for (size_t i = 0; i < expanded.size(); ++i) {
        const int product = at(expanded, i) * (i % 2 == 0 ? 1 : 2);
        sum += product / 10 + product % 10;
    }
    const int first = (10 - sum % 10) % 10;
    const int second = mod11Low(weighted(d, {3, 2, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
    return at(d, 11) == first && at(d, 12) == second;
}

bool PA(const Digits& d)
{
    return startsWith(d, {"15", "75"}) && nineDigits(d, mod11Low);
}

bool PR(const Digits& d)
{
    if (d.size() != 10)
        return false;
    return at(d, 8) == mod11Low(weighted(d, {3, 2, 7, 6, 5, 4, 3, 2})) &&
           at(d, 9) == mod11Low(weighted(d, {4, 3, 2, 7, 6, 5, 4, 3, 2}));
}

bool PE(const Digits& d)
{
    if (d.size() == 9)
        return at(d, 7) == mod11Low(descending(d, 8)) && at(d, 8) == mod11Low(descending(d, 9));
    if (d.size() == 14)  // the former registration (CACEPE)
        return at(d, 13) == mod11Minus10(weighted(d, {5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4, 3, 2}));
    return false;
}

bool RJ(const Digits& d)
{
    return d.size() == 8 && at(d, 7) == mod11Low(weighted(d, {2, 7, 6, 5, 4, 3, 2}));
}

bool RN(const Digits& d)
{
    if ((d.size() != 9 && d.size() != 10) || !startsWith(d, {"20"}))
        return false;
    const int n = static_cast<int>(d.size());
    const int dv = (descending(d, n) * 10) % 11;
    return at(d, n - 1) == (dv == 10 ? 0 : dv);
}

bool RS(const Digits& d)
{
    return d.size() == 10 && at(d, 9) == mod11High(weighted(d, {2, 9, 8, 7, 6, 5, 4, 3, 2}));
}

bool RO(const Digits& d)
{
    if (d.size() == 9)  // before August 2000: city code, five digits of the company, check digit
        return at(d, 8) == mod11Minus10(weighted(d, {6, 5, 4, 3, 2}, 3));
    if (d.size() == 14)
        return at(d, 13) == mod11Minus10(weighted(d, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    return false;
}

bool RR(const Digits& d)
{
    if (d.size() != 9 || !startsWith(d, {"24"}))
        return false;
    return at(d, 8) == weighted(d, {1, 2, 3, 4, 5, 6, 7, 8}) % 9;
}

// São Paulo: the last digit of the remainder of 11.
int spDigit(int sum)
{
    return sum % 11 % 10;
}

bool SP(const Digits& d)
{
    if (d.size() != 12)
        return false;
    return at(d, 8) == spDigit(weighted(d, {1, 3, 4, 5, 6, 7, 8, 10})) &&
           at(d, 11) == spDigit(weighted(d, {3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
}

// São Paulo's rural producers: "P", eight digits, the check digit, three digits.
bool SPRural(const Digits& d)
{
    return d.size() == 12 && at(d, 8) == spDigit(weighted(d, {1, 3, 4, 5, 6, 7, 8, 10}));
}

bool TO(const Digits& d)
{
    if (d.size() == 9)
        return at(d, 8) == mod11Low(descending(d, 9));
    if (d.size() != 11)
        return false;
    const Digits kind = d.substr(2, 2);
    if (kind != "01" && kind != "02" && kind != "03" && kind != "99")
        return false;
    const Digits base = d.substr(0, 2) + d.substr(4, 6);
    return at(d, 10) == mod11Low(descending(base, 9));
}

using Rule = bool (*)(const Digits&);

const QHash<QString, Rule>& rules()
{
    static const QHash<QString, Rule> table = {
        {QStringLiteral("AC"), AC}, {QStringLiteral("AL"), AL}, {QStringLiteral("AP"), AP}, {QStringLiteral("AM"), AM},
        {QStringLiteral("BA"), BA}, {QStringLiteral("CE"), CE}, {QStringLiteral("DF"), DF}, {QStringLiteral("ES"), ES},
        {QStringLiteral("GO"), GO}, {QStringLiteral("MA"), MA}, {QStringLiteral("MT"), MT}, {QStringLiteral("MS"), MS},
        {QStringLiteral("MG"), MG}, {QStringLiteral("PA"), PA}, {QStringLiteral("PB"), PB}, {QStringLiteral("PR"), PR},
        {QStringLiteral("PE"), PE}, {QStringLiteral("PI"), PI}, {QStringLiteral("RJ"), RJ}, {QStringLiteral("RN"), RN},
        {QStringLiteral("RS"), RS}, {QStringLiteral("RO"), RO}, {QStringLiteral("RR"), RR}, {QStringLiteral("SC"), SC},
        {QStringLiteral("SP"), SP}, {QStringLiteral("SE"), SE}, {QStringLiteral("TO"), TO},
    };
    return table;
}

}  // namespace

int ConsisteInscricaoEstadual(const QString& inscricao, const QString& uf)
{
    const QString estado = uf.trimmed().toUpper();
    const auto rule = rules().constFind(estado);
    if (rule == rules().constEnd())
        return 1;
    const QString texto = inscricao.trimmed();
    if (texto.compare(QLatin1String("ISENTO"), Qt::CaseInsensitive) == 0)
        return 0;
    Digits digits;
    bool rural = false;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.push_back(static_cast<char>(c.unicode()));
        else if (i == 0 && estado == QLatin1String("SP") && (c == QLatin1Char('P') || c == QLatin1Char('p')))
            rural = true;
        else if (c != QLatin1Char('.') && c != QLatin1Char('-') && c != QLatin1Char('/') && c != QLatin1Char(' '))
            return 1;
    }
    if (digits.empty())
        return 1;
    const bool valid = rural ? SPRural(digits) : (*rule)(digits);
    return valid ? 0 : 1;
}
