#pragma once
// SOAP 1.1 envelopes: the request of a registered method (document/literal wrapped or rpc/encoded)
// and the reading of a reply into the method's declared result and out parameters.

#include "platform/soap/registry.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QStringList>
#include <span>

namespace tavro::soap {

extern const QString kSoapEnvNs;
extern const QString kSoapEncNs;
extern const QString kXsdNs;
extern const QString kXsiNs;

// One argument of a call. Objects, arrays, decimals and date-times are borrowed: they stay the
// caller's, must outlive the call and are not copied; a null pointer is a nil value.
class SoapArg {
public:
    enum class Forma { Nada, Valor, Escalar, Objeto, Lista, Decimal, DataHora };

    SoapArg() = default;  // no value: nil
    SoapArg(const SoapValue& v) : forma(Forma::Valor), valor(&v) {}
    SoapArg(QVariant v) : forma(Forma::Escalar), scalar(std::move(v)) {}
    SoapArg(const QString& s) : SoapArg(QVariant(s)) {}
    template <class T>
    requires std::is_arithmetic_v<T> SoapArg(T v) : SoapArg(QVariant::fromValue(v)) {}
    SoapArg(const TRemotable* r) : forma(Forma::Objeto), objeto(r) {}
    SoapArg(const std::vector<SoapValue>* items) : forma(Forma::Lista), itens(items) {}
    SoapArg(const TXSDecimal* d) : forma(Forma::Decimal), decimal(d) {}
    SoapArg(const TXSDateTime* d) : forma(Forma::DataHora), dataHora(d) {}

    Forma forma = Forma::Nada;
    const SoapValue* valor = nullptr;
    QVariant scalar;
    const TRemotable* objeto = nullptr;
    const std::vector<SoapValue>* itens = nullptr;
    const TXSDecimal* decimal = nullptr;
    const TXSDateTime* dataHora = nullptr;
};

// Refuses (ESoapError) a call whose arguments do not fit the method: another number of arguments
// than declared parameters, a value of another kind than its parameter's (out parameters take any),
// and in document style no value for a decimal or dateTime parameter not registered nillable.
void CheckArguments(const OperacaoChamada& method, std::span<const SoapArg> args);

// The request body: args hold one value per declared parameter, in order (out parameters unused);
// checked first (CheckArguments), then every member and array item as it is written against its
// declared type (ESoapError naming the parameter, the members and the item's index).
QByteArray WriteRequest(const OperacaoChamada& method, std::span<const SoapArg> args);
QByteArray WriteRequest(const OperacaoChamada& method, const std::vector<SoapValue>& args);

struct CallResult {
    SoapValue result;
    std::vector<SoapValue> outs;  // one per declared parameter; out and in-out ones filled
    QStringList names;            // the declared parameters' names

    // The value of an out or in-out parameter by its declared name; ESoapError when none has it.
    SoapValue& Out(QStringView param);
};

// Who is called, for error texts.
struct CallContext {
    QString operation;
    QString host;
    QStringList secrets;
    qint64 objectLimit = 200000;  // objects a reply may build at most (see HttpOptions)
    QString charset = {};         // the reply's charset as its HTTP Content-Type names it, if it does
    // The call's deadline (HttpReply::deadline) and its setting for the message: the reading and the
    // hiding of secrets end with "tempo da chamada esgotado" once it has passed, and nothing read is
    // returned when it has passed by the reading's end.
    QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever);
    int callTimeoutMs = 0;
};

// Reads a reply body, decoded as its XML declaration says, else as the context's charset, else as
// UTF-8. A fault raises ESoapFault; malformed XML, a DTD, an encoding the reader does not know, a
// declaration that contradicts the charset or the byte-order mark, no envelope, the wrapper of
// another operation or namespace, a second element beside the wrapper (not a value referred to by
// id), a missing result, a member or result twice, a bad value, child elements in a simple value, a
// nil where none is allowed (an array item only as a variant's null), a cyclic or too deep
// reference, and more elements or objects than the reply's size allows raise ESoapError.
// Members are matched by their exact names; others are skipped.
CallResult ReadResponse(const OperacaoChamada& method, const QByteArray& body, const CallContext& context);

// Only reads the envelope: a fault raises ESoapFault; true when the body is a well-formed envelope.
void ThrowIfFault(const QByteArray& body, const CallContext& context);

// One element of a declared type as a document-style message holds it (the xsi namespace declared on
// it), UTF-8; ESoapError for a value the type refuses, at any depth, as WriteRequest raises it.
QByteArray WriteValue(const QString& name, const QString& ns, const XsType& type, const SoapValue& value,
                      const QString& itemName = {});

// Reads one element written so into a new value of the declared type; ESoapError as ReadResponse raises.
SoapValue ReadValue(const QByteArray& xml, const XsType& type, const QString& itemName = {}, const CallContext& context = {});

// The soap:address location of the port of a service in a WSDL document; empty when absent.
QString WsdlPortAddress(const QByteArray& wsdl, const QString& service, const QString& port, const CallContext& context);

}  // namespace tavro::soap
