#include "platform/core/settings.h"

#include "platform/core/exceptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cmath>
#include <limits>
#include <string_view>

namespace tavro {

namespace {

QString iniFile()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tavro.ini"));
}

// The value of key ("group/name") in tavro.ini as the file holds it: the text after the first '=' of
// the key's line in its [group], the blanks around it left out; a value in double quotes is the text
// between them as it stands. Commas, semicolons, backslashes and quotes are part of the value; a
// line whose first character is ';' or '#' is a comment. A key given twice: its last line.
QString iniValue(const QString& key)
{
    QFile file(iniFile());
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const qsizetype slash = key.lastIndexOf(QLatin1Char('/'));
    const QStringView group = QStringView(key).left(slash);
    const QStringView name = QStringView(key).mid(slash + 1);
    QString text = QString::fromUtf8(file.readAll());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QString value;
    bool inGroup = false;
    for (const QStringView raw : QStringView(text).split(QLatin1Char('\n'))) {
        const QStringView line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            const qsizetype end = line.indexOf(QLatin1Char(']'));
            inGroup = end > 0 && line.mid(1, end - 1).trimmed() == group;
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (!inGroup || eq < 0 || line.left(eq).trimmed() != name)
            continue;
        const QStringView v = line.mid(eq + 1).trimmed();
        const bool quoted = v.size() >= 2 && v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"'));
        value = (quoted ? v.mid(1, v.size() - 2) : v).toString();
    }
    return value;
}

// Where a setting's value comes from, as the refusal names it.
QString source(const NumericSetting& s)
{
    if (qEnvironmentVariableIsSet(s.envName) || !s.key)
        return QString::fromLatin1(s.envName);
    const QString key = QString::fromLatin1(s.key);
    const qsizetype slash = key.indexOf(QLatin1Char('/'));
    return QStringLiteral("[%1] %2 de tavro.ini").arg(key.left(slash), key.mid(slash + 1));
}

QString number(double v)
{
    return QString::number(v, 'g', 17);
}

}  // namespace

QString installationSetting(const char* envName, const QString& key)
{
    if (qEnvironmentVariableIsSet(envName))
        return qEnvironmentVariable(envName);
    return iniValue(key);
}

QString rolePassword()
{
    return installationSetting("TAVRO_ROLE_PASSWORD", QStringLiteral("role/password"));
}

const QStringList& secretEnvironmentVariables()
{
    static const QStringList names = {QStringLiteral("TAVRO_ROLE_PASSWORD"), QStringLiteral("TAVRO_DEMO_PASSWORD"),
                                      QStringLiteral("TAVRO_CEP_HASH"), QStringLiteral("TAVRO_DB"), QStringLiteral("PGPASSWORD")};
    return names;
}

namespace {

// One row a numeric setting, in the order the start check reads them. The lock wait is sent in whole
// milliseconds (0 would wait for ever); the time-outs are ints of milliseconds; the counts go up to
// 2^53, the whole numbers a double holds exactly. The carriage's default is the page's (report_page.h).
// clang-format off
constexpr NumericSetting kRows[] = {
    {"TAVRO_LOCK_TIMEOUT", "printing/lock_timeout", 0.001, 3600, 15, false, false,
     "Tempo de espera pelo bloqueio inválido", "os segundos"},
    {"TAVRO_SOAP_CONNECT_TIMEOUT", "soap/connect_timeout", 1, 2147483647, 30000, true, false,
     "Tempo de conexão SOAP inválido", "os milissegundos"},
    {"TAVRO_SOAP_RECEIVE_TIMEOUT", "soap/receive_timeout", 1, 2147483647, 60000, true, false,
     "Tempo de espera da resposta SOAP inválido", "os milissegundos"},
    {"TAVRO_SOAP_CALL_TIMEOUT", "soap/call_timeout", 1, 2147483647, 120000, true, false,
     "Tempo total da chamada SOAP inválido", "os milissegundos"},
    {"TAVRO_SOAP_REPLY_LIMIT", "soap/reply_limit", 1, 9007199254740992.0, 16 * 1024 * 1024, true, false,
     "Limite da resposta SOAP inválido", "os bytes"},
    {"TAVRO_SOAP_OBJECT_LIMIT", "soap/object_limit", 1, 9007199254740992.0, 200000, true, false,
     "Limite de objetos da resposta SOAP inválido", "o número de objetos"},
    {"TAVRO_PRINTER_CARRIAGE", nullptr, 1, 20, std::numeric_limits<double>::quiet_NaN(), false, true,
     "Largura de impressão inválida", "as polegadas"},
};
// clang-format on

// The row of a setting; a name no row has does not compile.
consteval const NumericSetting& row(std::string_view envName)
{
    for (const NumericSetting& r : kRows)
        if (envName == r.envName)
            return r;
    throw "no such numeric setting";
}

}  // namespace

const NumericSetting& kLockTimeout = row("TAVRO_LOCK_TIMEOUT");
const NumericSetting& kSoapConnectTimeout = row("TAVRO_SOAP_CONNECT_TIMEOUT");
const NumericSetting& kSoapReceiveTimeout = row("TAVRO_SOAP_RECEIVE_TIMEOUT");
const NumericSetting& kSoapCallTimeout = row("TAVRO_SOAP_CALL_TIMEOUT");
const NumericSetting& kSoapReplyLimit = row("TAVRO_SOAP_REPLY_LIMIT");
const NumericSetting& kSoapObjectLimit = row("TAVRO_SOAP_OBJECT_LIMIT");
const NumericSetting& kPrinterCarriage = row("TAVRO_PRINTER_CARRIAGE");

const std::vector<const NumericSetting*>& numericSettings()
{
    static const std::vector<const NumericSetting*> all = [] {
        std::vector<const NumericSetting*> rows;
        for (const NumericSetting& row : kRows)
            rows.push_back(&row);
        return rows;
    }();
    return all;
}

std::optional<double> numericSetting(const NumericSetting& s)
{
    const QString text =
        (s.key ? installationSetting(s.envName, QString::fromLatin1(s.key)) : qEnvironmentVariable(s.envName)).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    bool ok = false;
    if (s.whole) {
        // Compared as integers: a double would round a value just past the maximum into it.
        const qint64 n = text.toLongLong(&ok);
        if (ok && n >= qint64(s.minimum) && n <= qint64(s.maximum))
            return double(n);
    } else {
        const double v = (s.decimalComma ? QString(text).replace(QLatin1Char(','), QLatin1Char('.')) : text).toDouble(&ok);
        if (ok && std::isfinite(v) && v >= s.minimum && v <= s.maximum)
            return v;
    }
    throw Exception(QStringLiteral("%1 (%2): \"%3\"; informe %4, %5de %6 a %7.")
                        .arg(QString::fromUtf8(s.what), source(s), text, QString::fromUtf8(s.unit),
                             s.whole ? QStringLiteral("em números inteiros, ") : QString(), number(s.minimum),
                             number(s.maximum)));
}

double numericSettingOrDefault(const NumericSetting& s)
{
    return numericSetting(s).value_or(s.byDefault);
}

void checkInstallationSettings()
{
    for (const NumericSetting* s : numericSettings())
        numericSetting(*s);
}

}  // namespace tavro
