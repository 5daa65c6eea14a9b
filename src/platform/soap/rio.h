#pragma once
// THTTPRIO: the invoker that typed proxies call. It takes an endpoint URL, or a WSDL location with a
// service and port (only that port's soap:address is read), and sends registered methods over HTTP.

#include "platform/soap/envelope.h"
#include "platform/soap/http_client.h"

namespace tavro::soap {

class THTTPRIO {
public:
    THTTPRIO() : Options(HttpOptions::FromSettings()) {}

    QString URL;
    QString WSDLLocation;
    QString Service;
    QString Port;
    QString UserName;  // basic authentication
    QString Password;
    HeaderList Headers;
    HttpOptions Options;
    QStringList Secrets;  // texts that never appear in an error text
    // The same for the credentials of a proxy's current call: each call of a proxy replaces them, so
    // the list holds one call's whatever the number of calls and credentials.
    QStringList CallSecrets;

    // Calls a registered method; args hold one value per declared parameter and stay the caller's,
    // checked before anything is sent (CheckArguments). Call borrows records and arrays as SoapArg.
    CallResult Invoke(const QString& iface, const QString& method, const std::vector<SoapValue>& args);
    CallResult Call(const QString& iface, const QString& method, std::span<const SoapArg> args);

    // The address a call goes to (the WSDL is read on first use).
    QUrl Endpoint(const QString& operation);

private:
    QString m_resolved;
};

}  // namespace tavro::soap
