#include "platform/core/settings.h"

#include "platform/core/exceptions.h"
#include "platform/core/printer_values.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QList>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>
#include <memory>
#include <mutex>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavro {

namespace {

// The keys of tavro.ini that are not numeric settings (those are rows of kRows), each with its
// variable; a null key: read from the environment only.
struct TextSetting {
    const char* envName;
    const char* key;
};
constexpr TextSetting kTextRows[] = {
    {"TAVRO_ROLE_PASSWORD", "role/password"},
    {"TAVRO_DEMO_PASSWORD", "demo/password"},
    {"TAVRO_LISARDO_POSTO_FISCAL", "lisardo/posto_fiscal"},
    {"TAVRO_PRADELO_INSCRICAO", "pradelo/inscricao"},
    {"TAVRO_PRADELO_DEVOLUCAO_EMBALAGEM", "pradelo/devolucao_embalagem"},
    {"TAVRO_CEP_HOST", "cep/host"},
    {"TAVRO_CEP_HASH", "cep/hash"},
    {"TAVRO_CEP_INFO", "cep/info"},
    {"TAVRO_FREIGHT_SERVICE_NAMESPACE", "freight/service_namespace"},
    {"TAVRO_FREIGHT_DATA_CONTRACT_BASE", "freight/data_contract_base"},
    {"TAVRO_FREIGHT_SERIALIZATION_BASE", "freight/serialization_base"},
    {"TAVRO_FREIGHT_MESSAGE_NAMESPACE", "freight/message_namespace"},
    {"TAVRO_TRACKING_HOST", "tracking/host"},
    {"TAVRO_TRACEABILITY_NAMESPACE", "traceability/namespace"},
    {"TAVRO_PAMCARD_HOST", "pamcard/host"},
    {"TAVRO_PAMCARD_NAMESPACE", "pamcard/namespace"},
    {"TAVRO_PRINTER_QUEUE", nullptr},
};

// The printers' ports, each a variable of its own: TAVRO_PRINTER_PORT_<PORT>.
constexpr QByteArrayView kPortPrefix = kPrinterPortPrefix;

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

bool knownKey(const QString& key)
{
    for (const TextSetting& t : kTextRows)
        if (t.key && key == QLatin1String(t.key))
            return true;
    for (const NumericSetting& r : kRows)
        if (r.key && key == QLatin1String(r.key))
            return true;
    return false;
}

}  // namespace

namespace {

// The code point at i and its length in UTF-16 units; a surrogate left unpaired is itself.
std::pair<char32_t, qsizetype> codePointAt(QStringView text, qsizetype i)
{
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        return {QChar::surrogateToUcs4(c, text[i + 1]), 2};
    return {c.unicode(), 1};
}

}  // namespace

// Beside the categories, the default-ignorable code points of other categories (the grapheme
// joiner, the Hangul fillers, the Khmer inherent vowels, the Mongolian variation selectors, the
// variation selectors and the tags' plane) and the characters that are drawn blank though they are
// no blank: the braille blank, the Khitan filler and the musical null notehead.
bool escapedInRefusal(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph: return true;
    default: break;
    }
    return c == 0x034F || c == 0x115F || c == 0x1160 || c == 0x17B4 || c == 0x17B5 || (c >= 0x180B && c <= 0x180F) ||
           c == 0x2800 || c == 0x3164 || (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFFA0 || c == 0x16FE4 || c == 0x1D159 ||
           (c >= 0xE0000 && c <= 0xE0FFF);
}

namespace {

bool holdsEscaped(QStringView text, bool (*escapes)(char32_t))
{
    for (qsizetype i = 0; i < text.size();) {
        const auto [c, units] = codePointAt(text, i);
        if (escapes(c))
            return true;
        i += units;
    }
    return false;
}

}  // namespace

bool holdsEscapedInRefusal(QStringView text)
{
    return holdsEscaped(text, escapedInRefusal);
}

namespace {

// The text with every code point escapes says written as \xHH, \uHHHH or \UHHHHHHHH.
QString shownEscaping(QStringView text, bool (*escapes)(char32_t))
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const auto [c, units] = codePointAt(text, i);
        if (!escapes(c)) {
            out += text.sliced(i, units);
        } else {
            const int digits = c < 0x100 ? 2 : c < 0x10000 ? 4 : 8;
            out += (digits == 2   ? QStringLiteral("\\x")
                    : digits == 4 ? QStringLiteral("\\u")
                                  : QStringLiteral("\\U")) +
                   QString::number(c, 16).toUpper().rightJustified(digits, QLatin1Char('0'));
        }
        i += units;
    }
    return out;
}

// In a port's name a blank other than the space is told from it only escaped.
bool escapedInPortName(char32_t c)
{
    return escapedInRefusal(c) || (c != U' ' && QChar::category(c) == QChar::Separator_Space);
}

}  // namespace

QString shownInRefusal(QStringView text)
{
    return shownEscaping(text, escapedInRefusal);
}

QString shownPortName(QStringView port)
{
    return shownEscaping(port, escapedInPortName);
}

QString shownPortVariable(QStringView port)
{
    return QLatin1String(kPrinterPortPrefix) + shownPortName(port);
}

namespace {

QString iniFile()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tavro.ini"));
}

[[noreturn]] void refuseFile(const QString& why)
{
    throw Exception(
        QStringLiteral("Arquivo de configuração %1 recusado: %2.").arg(shownInRefusal(QDir::toNativeSeparators(iniFile())), why));
}

QString lineRefusal(int line, const QString& why)
{
    return QStringLiteral("a linha %1 %2").arg(line).arg(why);
}

bool isBlank(QStringView text)
{
    return text.trimmed().isEmpty();
}

// The text without what begins and ends it that is blank or not visible (what a refusal escapes).
QStringView semBrancosNasPontas(QStringView text)
{
    const auto branco = [](char32_t c) { return QChar::isSpace(c) || escapedInRefusal(c); };
    while (!text.isEmpty()) {
        const auto [c, units] = codePointAt(text, 0);
        if (!branco(c))
            break;
        text = text.sliced(units);
    }
    while (!text.isEmpty()) {
        const qsizetype units =
            text.size() > 1 && text.back().isLowSurrogate() && text[text.size() - 2].isHighSurrogate() ? 2 : 1;
        if (!branco(codePointAt(text, text.size() - units).first))
            break;
        text.chop(units);
    }
    return text;
}

// The text as written: a byte-order mark it begins with is kept (the file's own is taken off before).
QString strictUtf8(QByteArrayView bytes, bool* ok)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder(bytes);
    *ok = !decoder.hasError();
    return text;
}

// The bytes of the file, at most the limit; a fifo or a device in its place is refused without
// waiting on it.
QByteArray iniBytes(bool* exists)
{
    *exists = false;
    const QByteArray path = QFile::encodeName(iniFile());
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT)
            return {};
        refuseFile(error == EACCES ? QStringLiteral("não pode ser lido (sem permissão de leitura)")
                                   : QStringLiteral("não pode ser lido (%1)").arg(qt_error_string(error)));
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        refuseFile(QStringLiteral("não pode ser lido (%1)").arg(qt_error_string(errno)));
    if (!S_ISREG(st.st_mode)) {
        const char* kind = S_ISDIR(st.st_mode)    ? "é uma pasta"
                           : S_ISFIFO(st.st_mode) ? "é um pipe nomeado"
                           : S_ISSOCK(st.st_mode) ? "é um socket"
                                                  : "é um dispositivo";
        refuseFile(QStringLiteral("não é um arquivo comum (%1)").arg(QString::fromUtf8(kind)));
    }
    const QString tooLarge = QStringLiteral("tem mais de %1 bytes, o limite").arg(kInstallationFileLimit);
    if (st.st_size > kInstallationFileLimit)
        refuseFile(tooLarge);
    // Read to one byte past the limit: a file that grows meanwhile is still refused.
    QByteArray bytes(kInstallationFileLimit + 1, Qt::Uninitialized);
    qsizetype held = 0;
    while (held < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + held, size_t(bytes.size() - held));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            refuseFile(QStringLiteral("não pode ser lido (%1)").arg(qt_error_string(errno)));
        if (n == 0)
            break;
        held += n;
    }
    if (held > kInstallationFileLimit)
        refuseFile(tooLarge);
    bytes.truncate(held);
    *exists = true;
    return bytes;
}

// The value of a line "name = value" as the file holds it: the blanks around it left out; a value in
// double quotes is the text between them as it stands.
QString lineValue(QStringView text)
{
    const QStringView v = text.trimmed();
    const bool quoted = v.size() >= 2 && v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"'));
    return (quoted ? v.mid(1, v.size() - 2) : v).toString();
}

// The line ends of the file: CR LF, LF or CR each end a line.
QList<QByteArrayView> splitLines(QByteArrayView bytes)
{
    QList<QByteArrayView> lines;
    qsizetype from = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\n' && bytes[i] != '\r')
            continue;
        lines.append(bytes.sliced(from, i - from));
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        from = i + 1;
    }
    if (from < bytes.size())
        lines.append(bytes.sliced(from));
    return lines;
}

// Where a setting's value comes from, as the refusal names it.
QString source(const NumericSetting& s)
{
    if (!s.key || settingOrigin(s.envName, QString::fromLatin1(s.key)) != SettingOrigin::File)
        return QString::fromLatin1(s.envName);
    const QString key = QString::fromLatin1(s.key);
    const qsizetype slash = key.indexOf(QLatin1Char('/'));
    return QStringLiteral("[%1] %2 de tavro.ini").arg(key.left(slash), key.mid(slash + 1));
}

QString number(double v)
{
    return QString::number(v, 'g', 17);
}

// tavro.ini as it is now: every key as "group/name" with its value; none when there is no such
// file. Raises its refusal.
QHash<QString, QString> parseInstallationFile()
{
    bool exists = false;
    QByteArray bytes = iniBytes(&exists);
    if (!exists)
        return {};
    if (bytes.startsWith("\xff\xfe") || bytes.startsWith("\xfe\xff") || bytes.startsWith(QByteArrayView("\0\0\xfe\xff", 4)))
        refuseFile(QStringLiteral("está em UTF-16 ou UTF-32; grave-o em UTF-8"));
    if (bytes.startsWith("\xef\xbb\xbf"))
        bytes.remove(0, 3);
    QHash<QString, QString> values;
    QString group;
    bool inGroup = false;
    int lineNumber = 0;
    for (const QByteArrayView raw : splitLines(bytes)) {
        ++lineNumber;
        if (raw.contains('\0'))
            refuseFile(lineRefusal(lineNumber, QStringLiteral("contém o caractere nulo")));
        bool ok = false;
        const QString text = strictUtf8(raw, &ok);
        if (!ok)
            refuseFile(lineRefusal(lineNumber, QStringLiteral("não é texto UTF-8; grave o arquivo em UTF-8")));
        const QStringView line = QStringView(text).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        const QString malformed = QStringLiteral("não é [grupo], nome = valor nem comentário");
        if (line.startsWith(QLatin1Char('['))) {
            if (!line.endsWith(QLatin1Char(']')) || line.indexOf(QLatin1Char(']')) != line.size() - 1)
                refuseFile(lineRefusal(lineNumber, malformed));
            group = line.mid(1, line.size() - 2).trimmed().toString();
            inGroup = true;
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        const QString name = line.left(qMax<qsizetype>(eq, 0)).trimmed().toString();
        if (name.isEmpty())
            refuseFile(lineRefusal(lineNumber, malformed));
        if (!inGroup)
            refuseFile(
                lineRefusal(lineNumber, QStringLiteral("tem a chave \"%1\" fora de um [grupo]").arg(shownInRefusal(name))));
        const QString key = group + QLatin1Char('/') + name;
        if (!knownKey(key))
            refuseFile(lineRefusal(
                lineNumber,
                QStringLiteral("tem a chave desconhecida \"%1\" em [%2]").arg(shownInRefusal(name), shownInRefusal(group))));
        // Of a key given twice, the last line counts.
        values.insert(key, lineValue(line.mid(eq + 1)));
    }
    return values;
}

// What the process reads of its settings, once: tavro.ini or its refusal, and the variable of every
// row and of every port, null where its bytes are not UTF-8.
struct Snapshot {
    QHash<QString, QString> file;
    QString fileRefusal;  // empty: read as written, or no file
    QHash<QByteArray, std::optional<QString>> variables;
    QList<QByteArray> ports;  // the names of the port variables, in order
};

std::mutex g_snapshotMutex;
std::shared_ptr<const Snapshot> g_snapshot;

std::shared_ptr<const Snapshot> takeSnapshot()
{
    auto s = std::make_shared<Snapshot>();
    try {
        s->file = parseInstallationFile();
    } catch (const Exception& e) {
        s->fileRefusal = e.Message();
    }
    const auto variable = [&](const char* name) {
        bool ok = false;
        const QString value = strictUtf8(qgetenv(name), &ok);
        s->variables.insert(QByteArray(name), ok ? std::optional<QString>(value) : std::nullopt);
    };
    for (const TextSetting& t : kTextRows)
        variable(t.envName);
    for (const NumericSetting& r : kRows)
        variable(r.envName);
    for (char** entry = environ; *entry; ++entry) {
        const QByteArrayView text(*entry);
        const qsizetype eq = text.indexOf('=');
        if (eq < kPortPrefix.size() || !text.startsWith(kPortPrefix))
            continue;
        const QByteArray name = text.first(eq).toByteArray();
        if (s->variables.contains(name))
            continue;
        variable(name.constData());
        s->ports.append(name);
    }
    std::sort(s->ports.begin(), s->ports.end());
    return s;
}

// The snapshot, taken at the first ask of the process; every later ask, of any thread, reads it.
std::shared_ptr<const Snapshot> snapshot()
{
    const std::lock_guard lock(g_snapshotMutex);
    if (!g_snapshot)
        g_snapshot = takeSnapshot();
    return g_snapshot;
}

// A variable's name as a refusal names it.
QString shownName(QByteArrayView name)
{
    if (name.startsWith(kPortPrefix))
        // Decoded whole: a byte-order mark that begins the port is kept.
        return shownPortVariable(QString::fromUtf8(name).sliced(kPortPrefix.size()));
    return shownInRefusal(QString::fromUtf8(name));
}

struct Found {
    QString value;
    SettingOrigin origin = SettingOrigin::Unset;
};

// A setting's value and where it comes from; key null: read from the environment only. A refused
// variable or file is raised at every ask.
Found lookup(const char* envName, const QString& key)
{
    const std::shared_ptr<const Snapshot> s = snapshot();
    const auto variable = s->variables.constFind(QByteArray(envName));
    if (variable == s->variables.cend())
        throw Exception(QStringLiteral("%1 não é uma variável de configuração.").arg(QString::fromLatin1(envName)));
    if (!variable->has_value())
        throw Exception(QStringLiteral("Variável de ambiente %1 recusada: seu valor não é texto UTF-8.").arg(shownName(envName)));
    if (!isBlank(**variable))
        return {**variable, SettingOrigin::Environment};
    if (key.isNull())
        return {};
    if (!knownKey(key))
        throw Exception(QStringLiteral("%1 não é uma chave de tavro.ini.").arg(key));
    if (!s->fileRefusal.isEmpty())
        throw Exception(s->fileRefusal);
    const QString value = s->file.value(key);
    if (!isBlank(value))
        return {value, SettingOrigin::File};
    return {};
}

}  // namespace

QHash<QString, QString> readInstallationFile()
{
    const std::shared_ptr<const Snapshot> s = snapshot();
    if (!s->fileRefusal.isEmpty())
        throw Exception(s->fileRefusal);
    return s->file;
}

void forgetSettingsForTests()
{
    const std::lock_guard lock(g_snapshotMutex);
    g_snapshot.reset();
}

QString installationSetting(const char* envName, const QString& key)
{
    return lookup(envName, key).value;
}

SettingOrigin settingOrigin(const char* envName, const QString& key)
{
    return lookup(envName, key).origin;
}

QString rolePassword()
{
    const Found found = lookup("TAVRO_ROLE_PASSWORD", QStringLiteral("role/password"));
    const qsizetype bytes = found.value.toUtf8().size();
    if (bytes > kRolePasswordLimit)
        throw Exception(QStringLiteral("Senha do papel da aplicação recusada (%1): tem %2 bytes em UTF-8, mais que os %3 que "
                                       "o hash da senha lê; escolha uma de até %3 bytes.")
                            .arg(found.origin == SettingOrigin::File ? QStringLiteral("[role] password de tavro.ini")
                                                                     : QStringLiteral("TAVRO_ROLE_PASSWORD"))
                            .arg(bytes)
                            .arg(kRolePasswordLimit));
    return found.value;
}

QList<std::pair<QString, QString>> printerPortVariables()
{
    const std::shared_ptr<const Snapshot> s = snapshot();
    QList<std::pair<QString, QString>> ports;
    for (const QByteArray& name : s->ports) {
        // A blank variable is unset, whatever its name.
        const QString value = lookup(name.constData(), QString()).value;
        if (value.isEmpty())
            continue;
        bool ok = false;
        const QString port = strictUtf8(name.sliced(kPortPrefix.size()), &ok);
        const QString variavel = shownName(name);
        // A character drawn blank or not drawn at all is read as a blank where the port begins or
        // ends: no print names it there.
        const QStringView visivel = semBrancosNasPontas(port);
        if (visivel.isEmpty())
            throw Exception(QStringLiteral("Variável de ambiente %1 recusada: seu nome não tem a porta (%2<PORTA>).")
                                .arg(variavel, QLatin1String(kPrinterPortPrefix)));
        if (!ok)
            throw Exception(QStringLiteral("Variável de ambiente %1 recusada: seu nome não é texto UTF-8.").arg(variavel));
        const QString porta = variavel.sliced(kPortPrefix.size());
        // A print names its port without the blanks around it: a port of such a name is never reached.
        if (visivel.size() != port.size())
            throw Exception(
                QStringLiteral("Variável de ambiente %1 recusada: a porta \"%2\" de seu nome começa ou termina em branco.")
                    .arg(variavel, porta));
        // Nor one holding a character not drawn or a direction control: the port a print names
        // never holds one.
        if (holdsEscapedInRefusal(port))
            throw Exception(QStringLiteral("Variável de ambiente %1 recusada: a porta \"%2\" de seu nome tem um caractere "
                                           "invisível ou de direção; nenhuma impressão a alcança.")
                                .arg(variavel, porta));
        // Nor one holding a blank other than the space: the port a print names with a space there is
        // another, and the two are told apart only escaped.
        if (holdsEscaped(port, escapedInPortName))
            throw Exception(QStringLiteral("Variável de ambiente %1 recusada: a porta \"%2\" de seu nome tem um branco que "
                                           "não é o espaço; nenhuma impressão a alcança.")
                                .arg(variavel, porta));
        ports.append({port, value});
    }
    return ports;
}

const QStringList& secretEnvironmentVariables()
{
    static const QStringList names = {QStringLiteral("TAVRO_ROLE_PASSWORD"), QStringLiteral("TAVRO_DEMO_PASSWORD"),
                                      QStringLiteral("TAVRO_CEP_HASH"), QStringLiteral("TAVRO_DB"), QStringLiteral("PGPASSWORD")};
    return names;
}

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
    const QString text = lookup(s.envName, s.key ? QString::fromLatin1(s.key) : QString()).value.trimmed();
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
                        .arg(QString::fromUtf8(s.what), source(s), shownInRefusal(text), QString::fromUtf8(s.unit),
                             s.whole ? QStringLiteral("em números inteiros, ") : QString(), number(s.minimum),
                             number(s.maximum)));
}

double numericSettingOrDefault(const NumericSetting& s)
{
    return numericSetting(s).value_or(s.byDefault);
}

void checkInstallationSettings()
{
    readInstallationFile();
    for (const TextSetting& t : kTextRows)
        lookup(t.envName, t.key ? QString::fromLatin1(t.key) : QString());
    printerValues();
    rolePassword();
    for (const NumericSetting* s : numericSettings())
        numericSetting(*s);
}

}  // namespace tavro
