#pragma once
// The one HTTP client of the library (SOAP calls and plain GETs): blocks the screen in a local event
// loop that takes no user input, with connect and receive time-outs and a reply limit; TLS always
// verified, redirects never followed, nothing logged.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace tavro::soap {

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

struct HttpOptions {
    int connectTimeoutMs = 30000;   // until the request has been sent
    int receiveTimeoutMs = 60000;   // longest silence while waiting for and reading the reply
    qint64 replyLimit = 16 * 1024 * 1024;
    // [soap] connect_timeout, receive_timeout (ms), reply_limit (bytes); TAVRO_SOAP_CONNECT_TIMEOUT,
    // TAVRO_SOAP_RECEIVE_TIMEOUT, TAVRO_SOAP_REPLY_LIMIT.
    static HttpOptions FromSettings();
};

struct HttpRequest {
    QByteArray method = "GET";
    QUrl url;
    HeaderList headers;
    QByteArray body;
    QString user;       // basic authentication when not empty
    QString password;
};

struct HttpReply {
    int status = 0;
    QByteArray reason;
    QByteArray contentType;
    HeaderList headers;
    QByteArray body;
};

// "host:port" of a URL, as error texts name it.
QString HostOf(const QUrl& url);

// Sends the request and returns the whole reply, any status. Raises ESoapError naming operation and
// host on a refused connection, time-out, TLS failure, oversized or cut reply; secrets never appear in
// the text.
HttpReply HttpSend(const HttpRequest& request, const HttpOptions& options, const QString& operation,
                   const QStringList& secrets = {});

}  // namespace tavro::soap
