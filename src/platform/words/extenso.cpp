#include "platform/words/extenso.h"

#include "platform/core/exceptions.h"

#include <array>
#include <cmath>
#include <vector>

namespace {

const std::array<const char*, 20> kUnits = {"zero",     "um",     "dois",      "três",      "quatro",  "cinco",   "seis",
                                            "sete",     "oito",   "nove",      "dez",       "onze",    "doze",    "treze",
                                            "quatorze", "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};
const std::array<const char*, 10> kTens = {"",          "",         "vinte",   "trinta",  "quarenta",
                                           "cinquenta", "sessenta", "setenta", "oitenta", "noventa"};
const std::array<const char*, 10> kHundreds = {"",           "cento",      "duzentos",   "trezentos",  "quatrocentos",
                                               "quinhentos", "seiscentos", "setecentos", "oitocentos", "novecentos"};

constexpr long long kLimit = 1000000000000LL;  // one trillion

// 1..999 in words.
QString groupWords(int n)
{
    if (n == 100)
        return QStringLiteral("cem");
    QStringList parts;
    if (n >= 100)
        parts << QString::fromUtf8(kHundreds[n / 100]);
    const int rest = n % 100;
    if (rest >= 20) {
        parts << QString::fromUtf8(kTens[rest / 10]);
        if (rest % 10)
            parts << QString::fromUtf8(kUnits[rest % 10]);
    } else if (rest > 0) {
        parts << QString::fromUtf8(kUnits[rest]);
    }
    return parts.join(QStringLiteral(" e "));
}

// Whole units in words (0 < n < one trillion).
QString integerWords(long long n)
{
    struct Group {
        int value;
        int scale;  // 0 units, 1 mil, 2 milhões, 3 bilhões
    };
    std::vector<Group> groups;
    for (int scale = 3; scale >= 0; --scale) {
        const long long divisor = static_cast<long long>(std::pow(1000.0, scale));
        const int value = static_cast<int>((n / divisor) % 1000);
        if (value)
            groups.push_back({value, scale});
    }
    QString out;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const Group& g = groups[i];
        if (i > 0) {
            const bool last = i + 1 == groups.size();
            if (last && (g.value < 100 || g.value % 100 == 0))
                out += QStringLiteral(" e ");
            else if (g.scale == 0)
                out += QLatin1Char(' ');
            else
                out += QStringLiteral(", ");
        }
        switch (g.scale) {
        case 0: out += groupWords(g.value); break;
        case 1: out += g.value == 1 ? QStringLiteral("mil") : groupWords(g.value) + QStringLiteral(" mil"); break;
        case 2: out += groupWords(g.value) + (g.value == 1 ? QStringLiteral(" milhão") : QStringLiteral(" milhões")); break;
        default: out += groupWords(g.value) + (g.value == 1 ? QStringLiteral(" bilhão") : QStringLiteral(" bilhões")); break;
        }
    }
    return out;
}

}  // namespace

TExtenso::TExtenso(QObject* owner) : QObject(owner), m_currency(DefaultCurrency()) {}

QStringList TExtenso::DefaultCurrency()
{
    return {QStringLiteral("real"), QStringLiteral("reais"), QStringLiteral("centavo"), QStringLiteral("centavos")};
}

void TExtenso::SetValue(double value)
{
    if (value == m_value)
        return;
    m_text = AmountInWords(value, m_currency);
    m_value = value;
}

void TExtenso::SetCurrency(const QStringList& words)
{
    if (words.size() != 4)
        throw Exception(
            QStringLiteral("A moeda do valor por extenso precisa de quatro palavras "
                           "(unidade, unidades, fração, frações)."));
    m_currency = words;
    m_text = AmountInWords(m_value, m_currency);
}

QString TExtenso::AmountInWords(double value, const QStringList& currency)
{
    if (!std::isfinite(value))
        throw Exception(QStringLiteral("Valor inválido para escrever por extenso."));
    const long double cents = std::llround(std::fabs(static_cast<long double>(value)) * 100.0L);
    if (cents >= static_cast<long double>(kLimit) * 100.0L)
        throw Exception(QStringLiteral("Valor muito grande para escrever por extenso: %1.").arg(value, 0, 'f', 2));
    const long long whole = static_cast<long long>(cents) / 100;
    const int fraction = static_cast<int>(static_cast<long long>(cents) % 100);
    const QStringList words = currency.size() == 4 ? currency : DefaultCurrency();

    QString out;
    if (whole > 0 || fraction == 0) {
        if (whole == 0) {
            out = QStringLiteral("zero ") + words[1];
        } else {
            out = integerWords(whole);
            if (whole >= 1000000 && whole % 1000000 == 0)
                out += QStringLiteral(" de");
            out += QLatin1Char(' ') + (whole == 1 ? words[0] : words[1]);
        }
    }
    if (fraction > 0) {
        if (!out.isEmpty())
            out += QStringLiteral(" e ");
        out += groupWords(fraction) + QLatin1Char(' ') + (fraction == 1 ? words[2] : words[3]);
    }
    if (value < 0 && cents > 0)
        out.prepend(QStringLiteral("menos "));
    return out;
}
