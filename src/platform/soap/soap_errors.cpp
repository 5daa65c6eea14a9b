#include "platform/soap/soap_errors.h"

#include <algorithm>
#include <vector>

namespace tavro::soap {

namespace {

// The readings of a secret a text may hold: as sent and its UTF-8 bytes read as Latin-1, each also
// with its line breaks as an XML reader leaves them (CR LF and CR as LF), and each of these trimmed.
// A reading of fewer than four characters is left out: hiding it would garble every word that holds it.
QStringList readings(const QString& secret)
{
    QStringList out;
    const QString latin1 = QString::fromLatin1(secret.toUtf8());
    for (const QString& read : {secret, latin1}) {
        QString lf = read;
        lf.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        for (const QString& r : {read, lf})
            out << r << r.trimmed();
    }
    out.removeDuplicates();
    out.removeIf([](const QString& r) { return r.size() < 4; });
    return out;
}

// One character of a reading (a surrogate pair is one) and the texts that stand for it: itself, its
// XML escape ('&', '<', '>', '"', '\''), '+' for a blank, and its percent-encoded UTF-8 bytes, whose
// hex digits match in either case.
struct Unit {
    QStringList exact;
    QString percent;
};

std::vector<Unit> units(const QString& reading)
{
    std::vector<Unit> out;
    for (qsizetype i = 0; i < reading.size(); ++i) {
        const qsizetype n = reading[i].isHighSurrogate() && i + 1 < reading.size() && reading[i + 1].isLowSurrogate() ? 2 : 1;
        Unit u;
        const QString c = reading.mid(i, n);
        i += n - 1;
        u.exact << c;
        switch (c[0].unicode()) {
        case u'&': u.exact << QStringLiteral("&amp;"); break;
        case u'<': u.exact << QStringLiteral("&lt;"); break;
        case u'>': u.exact << QStringLiteral("&gt;"); break;
        case u'"': u.exact << QStringLiteral("&quot;"); break;
        case u'\'': u.exact << QStringLiteral("&apos;"); break;
        case u' ': u.exact << QStringLiteral("+"); break;
        default: break;
        }
        for (const char byte : c.toUtf8())
            u.percent += QStringLiteral("%%1").arg(uint(quint8(byte)), 2, 16, QChar(u'0'));
        out.push_back(std::move(u));
    }
    return out;
}

// A set of characters, for a first test of where an occurrence may start.
class CharSet {
public:
    void Add(QChar c)
    {
        if (c.unicode() < 128)
            m_ascii[c.unicode() / 64] |= quint64(1) << (c.unicode() % 64);
        else if (!m_other.contains(c))
            m_other += c;
    }
    void Add(const CharSet& set)
    {
        m_ascii[0] |= set.m_ascii[0];
        m_ascii[1] |= set.m_ascii[1];
        for (const QChar c : set.m_other)
            Add(c);
    }
    bool Has(QChar c) const
    {
        const char16_t u = c.unicode();
        return u < 128 ? (m_ascii[u / 64] >> (u % 64)) & 1 : m_other.contains(c);
    }

private:
    quint64 m_ascii[2] = {};
    QString m_other;
};

// The occurrences of one reading. The positions each unit may end at are carried forward together,
// so no choice is tried twice.
class Matcher {
public:
    explicit Matcher(const QString& reading) : m_units(units(reading))
    {
        for (const QString& form : m_units.front().exact)
            First.Add(form[0]);
        First.Add(u'%');
    }

    CharSet First;  // the characters an occurrence may start with

    // The end of the longest occurrence that starts at `from`, or -1.
    qsizetype EndOf(QStringView text, qsizetype from)
    {
        m_at.assign(1, from);
        for (const Unit& u : m_units) {
            m_next.clear();
            for (const qsizetype p : m_at) {
                for (const QString& form : u.exact)
                    take(text, p, form, Qt::CaseSensitive);
                take(text, p, u.percent, Qt::CaseInsensitive);
            }
            if (m_next.empty())
                return -1;
            if (m_next.size() > 1) {
                std::sort(m_next.begin(), m_next.end());
                m_next.erase(std::unique(m_next.begin(), m_next.end()), m_next.end());
            }
            std::swap(m_at, m_next);
        }
        return m_at.back();
    }

private:
    void take(QStringView text, qsizetype p, const QString& form, Qt::CaseSensitivity cs)
    {
        if (p + form.size() > text.size() || text[p] != form[0])
            return;
        if (form.size() == 1 || text.sliced(p, form.size()).compare(form, cs) == 0)
            m_next.push_back(p + form.size());
    }

    std::vector<Unit> m_units;
    std::vector<qsizetype> m_at, m_next;  // kept from one start to the next
};

}  // namespace

QString Redact(QString text, const QStringList& secrets)
{
    // Our own texts never hold a secret; this pass removes one that a server echoed, in whatever form
    // it took on the way. Every occurrence of every form of every secret is marked first, overlapping
    // ones included, and each run of marked characters becomes one "***": a secret inside, before,
    // after or across another leaves no piece in view, whatever the order of the list.
    std::vector<Matcher> matchers;
    CharSet first;
    for (const QString& s : secrets)
        for (const QString& r : readings(s)) {
            matchers.emplace_back(r);
            first.Add(matchers.back().First);
        }
    const QStringView view(text);
    std::vector<bool> hidden;
    for (qsizetype at = 0; at < view.size(); ++at) {
        if (!first.Has(view[at]))
            continue;
        for (Matcher& m : matchers) {
            const qsizetype end = m.First.Has(view[at]) ? m.EndOf(view, at) : -1;
            if (end < 0)
                continue;
            hidden.resize(size_t(view.size()));
            std::fill(hidden.begin() + at, hidden.begin() + end, true);
        }
    }
    if (hidden.empty())
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        if (!hidden[size_t(i)]) {
            out += text[i++];
            continue;
        }
        out += QStringLiteral("***");
        while (i < text.size() && hidden[size_t(i)])
            ++i;
    }
    return out;
}

QString CallFailure(const QString& operation, const QString& host, const QString& reason, const QStringList& secrets)
{
    return Redact(QStringLiteral("Falha ao chamar %1 em %2: %3").arg(operation, host, reason), secrets);
}

}  // namespace tavro::soap
