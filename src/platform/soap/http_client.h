#pragma once
// The one HTTP/1.1 client of the library (SOAP calls and plain GETs): blocks the screen in a local
// event loop that takes no user input, on one connection per call read on this thread, with connect,
// receive and whole-call time-outs checked between reads and a reply limit on the decoded body; TLS
// always verified, redirects never followed, nothing logged.

#include "platform/core/settings.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace tavro::soap {

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

struct HttpOptions {
    // Each default is its setting's (settings.h).
    // Until the connection is made (TLS handshake included).
    int connectTimeoutMs = int(kSoapConnectTimeout.byDefault);
    // Longest silence while sending the request and reading the reply, longest the peer may take no
    // byte of the request, and longest wait from the request's last byte to the reply's headers.
    int receiveTimeoutMs = int(kSoapReceiveTimeout.byDefault);
    int callTimeoutMs = int(kSoapCallTimeout.byDefault);      // the whole call
    qint64 replyLimit = qint64(kSoapReplyLimit.byDefault);    // decoded body bytes
    qint64 objectLimit = qint64(kSoapObjectLimit.byDefault);  // objects a reply may build (read by the SOAP reader)
    // [soap] connect_timeout, receive_timeout, call_timeout (ms), reply_limit (bytes), object_limit;
    // TAVRO_SOAP_CONNECT_TIMEOUT, TAVRO_SOAP_RECEIVE_TIMEOUT, TAVRO_SOAP_CALL_TIMEOUT,
    // TAVRO_SOAP_REPLY_LIMIT, TAVRO_SOAP_OBJECT_LIMIT; raises for a value out of its range (settings.h).
    static HttpOptions FromSettings();
};

struct HttpRequest {
    QByteArray method = "GET";
    QUrl url;
    HeaderList headers;
    QByteArray body;
    QString user;  // basic authentication when not empty
    QString password;
};

struct HttpReply {
    int status = 0;
    QByteArray reason;
    QByteArray contentType;
    HeaderList headers;
    QByteArray body;
    QDeadlineTimer deadline;  // the call's: the reading of the reply is bounded by it too
};

// The charset parameter of a Content-Type value, unquoted; empty when it names none.
QString HttpCharset(const QByteArray& contentType);

// "host:port" of a URL, as error texts name it.
QString HostOf(const QUrl& url);

// What basic authentication puts on the wire and a peer may echo: the password and the header's
// credential (base64 of user:password), also without its '=' padding; empty without credentials.
QStringList CredentialSecrets(const QString& user, const QString& password);

// Sends the request and returns the whole reply, any status. Raises ESoapError naming operation and
// host on a refused connection, time-out, TLS failure, malformed, compressed, oversized or cut reply;
// the secrets and the request's credentials never appear in the text.
HttpReply HttpSend(const HttpRequest& request, const HttpOptions& options, const QString& operation,
                   const QStringList& secrets = {});

}  // namespace tavro::soap
