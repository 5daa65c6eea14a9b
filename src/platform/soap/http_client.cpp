#include "platform/soap/http_client.h"

#include "platform/core/settings.h"
#include "platform/soap/soap_errors.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslError>
#include <QTimer>

namespace tavro::soap {

namespace {

qint64 setting(const char* env, const char* key, qint64 fallback)
{
    bool ok = false;
    const qint64 v = installationSetting(env, QString::fromLatin1(key)).trimmed().toLongLong(&ok);
    return ok && v > 0 ? v : fallback;
}

bool hasLineBreak(const QByteArray& s) { return s.contains('\r') || s.contains('\n'); }

QString reasonOf(QNetworkReply::NetworkError e)
{
    switch (e) {
    case QNetworkReply::ConnectionRefusedError: return QStringLiteral("conexão recusada");
    case QNetworkReply::HostNotFoundError: return QStringLiteral("servidor não encontrado");
    case QNetworkReply::RemoteHostClosedError: return QStringLiteral("conexão encerrada pelo servidor antes do fim da resposta");
    case QNetworkReply::SslHandshakeFailedError: return QStringLiteral("falha na negociação TLS");
    case QNetworkReply::TimeoutError: return QStringLiteral("tempo de conexão esgotado");
    case QNetworkReply::ProtocolUnknownError: return QStringLiteral("protocolo não suportado");
    default: return QStringLiteral("erro de rede (%1)").arg(int(e));
    }
}

}  // namespace

HttpOptions HttpOptions::FromSettings()
{
    HttpOptions o;
    o.connectTimeoutMs = int(setting("TAVRO_SOAP_CONNECT_TIMEOUT", "soap/connect_timeout", o.connectTimeoutMs));
    o.receiveTimeoutMs = int(setting("TAVRO_SOAP_RECEIVE_TIMEOUT", "soap/receive_timeout", o.receiveTimeoutMs));
    o.replyLimit = setting("TAVRO_SOAP_REPLY_LIMIT", "soap/reply_limit", o.replyLimit);
    return o;
}

QString HostOf(const QUrl& url)
{
    const int port = url.port(url.scheme() == QLatin1String("https") ? 443 : 80);
    return QStringLiteral("%1:%2").arg(url.host()).arg(port);
}

HttpReply HttpSend(const HttpRequest& request, const HttpOptions& options, const QString& operation,
                   const QStringList& secrets)
{
    const QString host = HostOf(request.url);
    auto fail = [&](const QString& reason) -> ESoapError {
        return ESoapError(CallFailure(operation, host, reason, secrets));
    };
    const QString scheme = request.url.scheme().toLower();
    if (!request.url.isValid() || request.url.host().isEmpty() || (scheme != u"http" && scheme != u"https"))
        throw fail(QStringLiteral("endereço inválido"));

    QNetworkRequest req(request.url);
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    req.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    req.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    req.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    for (const auto& [name, value] : request.headers) {
        if (hasLineBreak(name) || hasLineBreak(value) || name.isEmpty())
            throw fail(QStringLiteral("cabeçalho HTTP com quebra de linha recusado"));
        req.setRawHeader(name, value);
    }
    if (!request.user.isEmpty() || !request.password.isEmpty()) {
        const QByteArray cred = (request.user + u':' + request.password).toUtf8().toBase64();
        req.setRawHeader("Authorization", "Basic " + cred);
    }

    QNetworkAccessManager nam;
    nam.setProxy(QNetworkProxy::NoProxy);
    nam.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = nam.sendCustomRequest(req, request.method, request.body);

    enum class Stop { None, Connect, Receive, TooLarge } stop = Stop::None;
    QByteArray body;
    QString tlsError;
    QEventLoop loop;
    // Connect time-out: until the request went out (or the reply began). Receive time-out: the
    // longest silence, counted from the start, since a request without body may never report that
    // it was sent.
    QTimer connectTimer, receiveTimer;
    connectTimer.setSingleShot(true);
    receiveTimer.setSingleShot(true);
    QObject::connect(&connectTimer, &QTimer::timeout, &loop, [&] {
        stop = Stop::Connect;
        reply->abort();
    });
    QObject::connect(&receiveTimer, &QTimer::timeout, &loop, [&] {
        stop = Stop::Receive;
        reply->abort();
    });
    auto activity = [&] {
        connectTimer.stop();
        receiveTimer.start(options.receiveTimeoutMs);
    };
    QObject::connect(reply, &QNetworkReply::requestSent, &loop, activity);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
        activity();
        bool ok = false;
        const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&ok);
        if (ok && length > options.replyLimit) {
            stop = Stop::TooLarge;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        if (stop != Stop::None)
            return;
        body += reply->readAll();
        if (body.size() > options.replyLimit) {
            stop = Stop::TooLarge;
            reply->abort();
            return;
        }
        activity();
    });
    QObject::connect(reply, &QNetworkReply::sslErrors, &loop, [&](const QList<QSslError>& errors) {
        if (!errors.isEmpty() && tlsError.isEmpty())
            tlsError = errors.first().errorString();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    connectTimer.start(options.connectTimeoutMs);
    receiveTimer.start(options.receiveTimeoutMs);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    connectTimer.stop();
    receiveTimer.stop();

    const QNetworkReply::NetworkError error = reply->error();
    if (stop == Stop::None)
        body += reply->readAll();
    HttpReply out;
    out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    out.reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray();
    out.contentType = reply->rawHeader("Content-Type");
    for (const auto& pair : reply->rawHeaderPairs())
        out.headers.append(pair);
    reply->deleteLater();

    switch (stop) {
    case Stop::Connect: throw fail(QStringLiteral("tempo de conexão esgotado (%1 ms)").arg(options.connectTimeoutMs));
    case Stop::Receive: throw fail(QStringLiteral("tempo de resposta esgotado (%1 ms)").arg(options.receiveTimeoutMs));
    case Stop::TooLarge: throw fail(QStringLiteral("resposta maior que o limite de %1 bytes").arg(options.replyLimit));
    case Stop::None: break;
    }
    if (!tlsError.isEmpty())
        throw fail(QStringLiteral("certificado do servidor recusado (%1)").arg(tlsError));
    // An HTTP status with its body is the caller's to judge; other errors end the call here.
    if (error != QNetworkReply::NoError && (out.status == 0 || error < QNetworkReply::ContentAccessDenied))
        throw fail(reasonOf(error));
    if (out.status == 0)
        throw fail(QStringLiteral("resposta HTTP ausente"));
    // A connection closed before the announced length is a cut reply, whatever the stack reported.
    bool known = false;
    const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    if (known && reply->rawHeader("Content-Encoding").isEmpty() && body.size() < announced)
        throw fail(reasonOf(QNetworkReply::RemoteHostClosedError));
    out.body = body;
    return out;
}

}  // namespace tavro::soap
