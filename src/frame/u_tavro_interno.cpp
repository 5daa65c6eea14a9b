#include "frame/u_tavro_interno.h"

#include "platform/core/exceptions.h"
#include "platform/ui/classname.h"

#include <QCheckBox>
#include <QDateTime>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace tavro::frame {

namespace {

bool identifierStart(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           c == QLatin1Char('_');
}

bool identifierPart(QChar c)
{
    return identifierStart(c) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('$') ||
           c == QLatin1Char('#');
}

[[noreturn]] void refuse(const QString& what)
{
    throw Exception(QStringLiteral("Trecho de SQL inválido: ") + what);
}

}  // namespace

void CheckName(const QString& name)
{
    const QString n = name.trimmed();
    if (n.isEmpty())
        refuse(name);
    qsizetype i = 0;
    while (true) {
        if (i < n.size() && n[i] == QLatin1Char('"')) {
            const qsizetype end = n.indexOf(QLatin1Char('"'), i + 1);
            if (end < 0 || end == i + 1)
                refuse(name);
            i = end + 1;
        } else {
            if (i >= n.size() || !identifierStart(n[i]))
                refuse(name);
            while (i < n.size() && identifierPart(n[i]))
                ++i;
        }
        if (i == n.size())
            return;
        if (n[i] != QLatin1Char('.'))
            refuse(name);
        ++i;
    }
}

void CheckExpression(const QString& expression)
{
    if (expression.trimmed().isEmpty())
        refuse(expression);
    QChar quote;
    int depth = 0;
    for (qsizetype i = 0; i < expression.size(); ++i) {
        const QChar c = expression[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        const QChar next = i + 1 < expression.size() ? expression[i + 1] : QChar();
        if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
            quote = c;
        else if (c == QLatin1Char(';'))
            refuse(expression);
        else if ((c == QLatin1Char('-') && next == QLatin1Char('-')) || (c == QLatin1Char('/') && next == QLatin1Char('*')))
            refuse(expression);
        else if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')') && --depth < 0)
            refuse(expression);
    }
    if (!quote.isNull() || depth != 0)
        refuse(expression);
}

void CheckTableName(const QString& name)
{
    const QStringList parts = name.simplified().split(QLatin1Char(' '));
    if (parts.size() > 2)
        refuse(name);
    CheckName(parts.value(0));
    if (parts.size() == 2) {
        const QString& alias = parts[1];
        if (!identifierStart(alias[0]) || !std::all_of(alias.begin(), alias.end(), identifierPart))
            refuse(name);
    }
}

QStringList LinhasBusca(const QString& tabela, const QString& campos, const QString& campoChave, const QString& filtro)
{
    CheckTableName(tabela);
    CheckExpression(campos);
    CheckName(campoChave);
    QStringList linhas{QStringLiteral("SELECT ") + campos + QStringLiteral(" FROM ") + tabela + QStringLiteral(" WHERE ") +
                       campoChave + QStringLiteral(" = :1")};
    if (!filtro.isEmpty()) {
        CheckExpression(filtro);
        linhas << QStringLiteral("AND (") + filtro + QStringLiteral(")");
    }
    return linhas;
}

QString ChaveComoTexto(const QVariant& valor)
{
    if (valor.isNull())
        return QString();
    switch (valor.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double v = valor.toDouble();
        if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 9.007199254740992e15)
            return QString::number(static_cast<qint64>(v));
        return QString::number(v, 'g', 15);
    }
    case QMetaType::QDate: return valor.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime: return valor.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    case QMetaType::Bool: return valor.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default: return valor.toString();
    }
}

QString TrimControls(const QString& text)
{
    qsizetype b = 0, e = text.size();
    while (b < e && text[b] <= QLatin1Char(' '))
        ++b;
    while (e > b && text[e - 1] <= QLatin1Char(' '))
        --e;
    return text.mid(b, e - b);
}

bool IsPlainCheckBox(const QCheckBox* box)
{
    return !tavro::ui::ClassName(box).contains(QLatin1String("DB"));
}

std::optional<bool> ParseBool(const QString& text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    if (ok)
        return n != 0;
    return std::nullopt;
}

IniText::IniText(const QString& text)
{
    Section* current = nullptr;
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            m_sections.append({line.mid(1, line.size() - 2).trimmed(), {}});
            current = &m_sections.last();
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (!current || eq <= 0)
            continue;
        current->entries.append({line.left(eq).trimmed(), line.mid(eq + 1).trimmed()});
    }
}

std::optional<QString> IniText::Value(const QString& section, const QString& key) const
{
    for (const Section& s : m_sections) {
        if (s.name.compare(section, Qt::CaseInsensitive) != 0)
            continue;
        for (const auto& e : s.entries)
            if (e.first.compare(key, Qt::CaseInsensitive) == 0)
                return e.second;
    }
    return std::nullopt;
}

void IniText::SetValue(const QString& section, const QString& key, const QString& value)
{
    Section* target = nullptr;
    for (Section& s : m_sections)
        if (s.name.compare(section, Qt::CaseInsensitive) == 0)
            target = &s;
    if (!target) {
        m_sections.append({section, {}});
        target = &m_sections.last();
    }
    for (auto& e : target->entries) {
        if (e.first.compare(key, Qt::CaseInsensitive) == 0) {
            e.second = value;
            return;
        }
    }
    target->entries.append({key, value});
}

QString IniText::Text() const
{
    QString out;
    for (const Section& s : m_sections) {
        out += QLatin1Char('[') + s.name + QStringLiteral("]\r\n");
        for (const auto& e : s.entries)
            out += e.first + QLatin1Char('=') + e.second + QStringLiteral("\r\n");
        out += QStringLiteral("\r\n");
    }
    return out;
}

}  // namespace tavro::frame
