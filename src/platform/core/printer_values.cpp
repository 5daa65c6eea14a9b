#include "platform/core/printer_values.h"

#include "platform/core/exceptions.h"
#include "platform/core/settings.h"

#include <optional>

namespace tavro {

namespace {

// " (VARIABLE)" after a refusal's lead, nothing when where is empty.
QString naming(const QString& where)
{
    return where.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(where);
}

// The target a text names; none when it is of no form.
std::optional<PrinterTarget> readTarget(const QString& text)
{
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    const QString kind = text.left(colon).trimmed().toLower();
    const QString value = colon < 0 ? QString() : text.mid(colon + 1).trimmed();
    if (colon > 0 && !value.isEmpty()) {
        if (kind == u"file")
            return PrinterTarget::file(value);
        if (kind == u"device")
            return PrinterTarget::device(value);
        if (kind == u"queue" && isValidQueueName(value))
            return PrinterTarget::queue(value);
    }
    return std::nullopt;
}

}  // namespace

QString PrinterTarget::describe() const
{
    const QString shown = shownInRefusal(name);
    switch (kind) {
    case Kind::File: return QStringLiteral("(arquivo %1)").arg(shown);
    case Kind::DeviceNode: return QStringLiteral("(dispositivo %1)").arg(shown);
    case Kind::Queue: return name.isEmpty() ? QStringLiteral("(fila padrão)") : QStringLiteral("(fila %1)").arg(shown);
    }
    return shown;
}

bool isValidQueueName(QStringView name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('-')) || name.size() > 127 || holdsEscapedInRefusal(name))
        return false;
    for (const QChar c : name)
        if (c.isSpace() || c == u'/' || c == u'#')
            return false;
    return true;
}

void checkQueueName(const QString& name, const QString& where)
{
    if (!isValidQueueName(name))
        throw Exception(QStringLiteral("Nome de fila de impressão inválido%1: \"%2\".").arg(naming(where), shownInRefusal(name)));
}

PrinterTarget parsePrinterTarget(const QString& text, const QString& where)
{
    if (const std::optional<PrinterTarget> target = readTarget(text))
        return *target;
    throw Exception(QStringLiteral("Destino de impressora inválido%1: \"%2\" (use file:CAMINHO, device:CAMINHO ou queue:FILA).")
                        .arg(naming(where), shownInRefusal(text)));
}

PrinterValues printerValues()
{
    PrinterValues values;
    values.defaultQueue = installationSetting("TAVRO_PRINTER_QUEUE", QString()).trimmed();
    if (!values.defaultQueue.isEmpty())
        checkQueueName(values.defaultQueue, QStringLiteral("TAVRO_PRINTER_QUEUE"));
    // The variable that set each port, by the port's upper-case name.
    QMap<QString, QString> setBy;
    for (const auto& [port, text] : printerPortVariables()) {
        const QString variable = shownPortVariable(port);
        const QString key = port.toUpper();
        if (const auto earlier = setBy.constFind(key); earlier != setBy.cend())
            throw Exception(QStringLiteral("Variáveis de ambiente %1 e %2 recusadas: as duas nomeiam a porta %3; defina só uma.")
                                .arg(*earlier, variable, shownPortName(key)));
        setBy.insert(key, variable);
        values.ports.insert(key, parsePrinterTarget(text, variable));
    }
    return values;
}

}  // namespace tavro
