#include "platform/i18n/localizer.h"

#include "platform/core/exceptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringDecoder>

void TcxLocalizer::LoadFromFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível ler \"%1\": %2").arg(fileName, file.errorString()));
    const QByteArray bytes = file.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        QStringDecoder cp1252("windows-1252");
        text = cp1252.isValid() ? QString(cp1252.decode(bytes)) : QString::fromLatin1(bytes);
    }
    LoadFromText(text);
}

void TcxLocalizer::LoadFromText(const QString& text)
{
    m_languages.clear();
    m_entries.clear();
    QString content = text;
    if (content.startsWith(QChar(0xFEFF)))
        content.remove(0, 1);
    for (QString line : content.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            m_languages << line.mid(1, line.size() - 2).trimmed();
            m_entries.append(QList<QPair<QString, QString>>());
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0 || m_entries.isEmpty())
            continue;
        m_entries.last().append({line.left(eq).trimmed(), line.mid(eq + 1)});
    }
}

QString TcxLocalizer::Translate(const QString& resourceName, const QString& defaultText) const
{
    if (!m_active || m_languageIndex < 0 || m_languageIndex >= m_entries.size())
        return defaultText;
    for (const auto& [name, value] : m_entries[m_languageIndex])
        if (name.compare(resourceName, Qt::CaseInsensitive) == 0)
            return value;
    return defaultText;
}

TcxLocalizer& Localizer()
{
    static TcxLocalizer localizer;
    return localizer;
}

bool LoadLocalizer(TcxLocalizer& localizer, const QString& folder)
{
    const QString dir = folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
    const QString path = QDir(dir).filePath(QString::fromLatin1(kLocalizerFileName));
    if (!QFile::exists(path))
        return false;
    localizer.LoadFromFile(path);
    localizer.SetLanguageIndex(1);
    localizer.SetActive(true);
    return true;
}

QString NewItemRowText()
{
    return Localizer().Translate(QStringLiteral("scxGridNewItemRowInfoText"),
                                 QStringLiteral("Clique aqui para incluir um novo registro"));
}
