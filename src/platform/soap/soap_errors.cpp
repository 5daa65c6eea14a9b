#include "platform/soap/soap_errors.h"

#include <algorithm>
#include <vector>

namespace tavro::soap {

namespace {

// A secret as a text may carry it: raw, and as XML escapes it ('&' and '<' always; '"', '\'' and
// '>' escaped or not, each either way).
QStringList forms(const QString& secret)
{
    QStringList out{secret};
    if (!secret.contains(u'&') && !secret.contains(u'<') && !secret.contains(u'>') && !secret.contains(u'"') &&
        !secret.contains(u'\''))
        return out;
    QString base = secret;
    base.replace(u'&', QStringLiteral("&amp;")).replace(u'<', QStringLiteral("&lt;"));
    for (int optional = 0; optional < 8; ++optional) {
        QString f = base;
        if (optional & 1)
            f.replace(u'>', QStringLiteral("&gt;"));
        if (optional & 2)
            f.replace(u'"', QStringLiteral("&quot;"));
        if (optional & 4)
            f.replace(u'\'', QStringLiteral("&apos;"));
        out << f;
    }
    out.removeDuplicates();
    return out;
}

}  // namespace

QString Redact(QString text, const QStringList& secrets)
{
    // Our own texts never hold a secret; this pass removes one that a server echoed. Every occurrence
    // of every form of every secret is marked first, overlapping ones included, and each run of marked
    // characters becomes one "***": a secret inside, before, after or across another leaves no piece
    // in view, whatever the order of the list. A secret of fewer than four characters is left alone:
    // replacing it would garble every word that holds it.
    std::vector<bool> hidden;
    for (const QString& s : secrets) {
        if (s.size() < 4)
            continue;
        for (const QString& f : forms(s))
            for (qsizetype at = text.indexOf(f); at >= 0; at = text.indexOf(f, at + 1)) {
                hidden.resize(size_t(text.size()));
                std::fill(hidden.begin() + at, hidden.begin() + at + f.size(), true);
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
