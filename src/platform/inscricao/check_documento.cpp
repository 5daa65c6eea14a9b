#include "platform/inscricao/check_documento.h"

#include <vector>

namespace {

// The characters of the document without its separators, as values ('0' = 0, 'A' = 17); empty when
// a character is neither a separator nor allowed.
std::vector<int> values(const QString& documento, const QString& separators, bool letters)
{
    std::vector<int> v;
    for (const QChar c : documento) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            v.push_back(c.unicode() - '0');
        else if (letters && c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            v.push_back(c.unicode() - '0');
        else if (!separators.contains(c))
            return {};
    }
    return v;
}

int checkDigit(const std::vector<int>& v, size_t count, int topWeight, int wrapAt)
{
    int sum = 0;
    int weight = topWeight;
    for (size_t i = 0; i < count; ++i) {
        sum += v[i] * weight;
        weight = weight == 2 ? wrapAt : weight - 1;
    }
    const int r = sum % 11;
    return r < 2 ? 0 : 11 - r;
}

}  // namespace

bool TCheckCPF::Check(const QString& documento) const
{
    const std::vector<int> v = values(documento, QStringLiteral(".- "), false);
    if (v.size() != 11)
        return false;
    return v[9] == checkDigit(v, 9, 10, 10) && v[10] == checkDigit(v, 10, 11, 11);
}

bool TCheckCGC::Check(const QString& documento) const
{
    const std::vector<int> v = values(documento, QStringLiteral("./- "), true);
    if (v.size() != 14 || v[12] > 9 || v[13] > 9)
        return false;
    return v[12] == checkDigit(v, 12, 5, 9) && v[13] == checkDigit(v, 13, 6, 9);
}
