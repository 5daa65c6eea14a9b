/*
 * Turns a registered method and its arguments into an HTTP POST, and the reply into a CallResult
 * or an exception. Call looks the method up, writes the envelope, resolves the address and sends,
 * then sorts the reply by status and content type before parsing it. An address read from a
 * service description is kept in the object without a lock, and later calls reuse it.
 */
#include "platform/soap/rio.h"

#include "platform/soap/soap_errors.h"

namespace tavro::soap {

namespace {

// Matches prefixes, since parameters may follow the media type: "Text/XML; charset=utf-8" passes.
bool isXml(const QByteArray& contentType)
{
    const QByteArray t = contentType.toLower();
    return t.startsWith("text/xml") || t.startsWith("application/soap+xml") || t.startsWith("application/xml");
}

}  // namespace

QUrl THTTPRIO::Endpoint(const QString& operation)
{
    if (!URL.isEmpty() || WSDLLocation.isEmpty())
        return QUrl(URL);
    // Only a successful lookup is cached. After a failure the next call fetches again; after a
    // success, changes to WSDLLocation, Service or Port no longer count.
    if (m_resolved.isEmpty()) {
        const QUrl wsdl(WSDLLocation);
        HttpRequest req;
        req.url = wsdl;
        req.user = UserName;
        req.password = Password;
        req.headers = Headers;
        const HttpReply reply = HttpSend(req, Options, operation, Secrets + CallSecrets);
        CallContext ctx{operation, HostOf(wsdl), Secrets + CallSecrets + CredentialSecrets(UserName, Password),
                        Options.objectLimit};
        ctx.deadline = reply.deadline;
        ctx.callTimeoutMs = Options.callTimeoutMs;
        if (reply.status != 200)
            throw ESoapHttpError(
                CallFailure(operation, ctx.host, QStringLiteral("descrição do serviço indisponível (HTTP %1)").arg(reply.status),
                            ctx.secrets),
                reply.status);
        m_resolved = WsdlPortAddress(reply.body, Service, Port, ctx);
        // CallFailure redacts the host but not the reason, so texts put into the reason are
        // redacted here first.
        if (m_resolved.isEmpty())
            throw ESoapError(CallFailure(operation, ctx.host,
                                         QStringLiteral("porta %1 do serviço %2 ausente na descrição")
                                             .arg(Redact(Port, ctx.secrets), Redact(Service, ctx.secrets)),
                                         ctx.secrets));
    }
    return QUrl(m_resolved);
}

CallResult THTTPRIO::Invoke(const QString& iface, const QString& method, const std::vector<SoapValue>& args)
{
    const std::vector<SoapArg> views(args.begin(), args.end());
    return Call(iface, method, views);
}

CallResult THTTPRIO::Call(const QString& iface, const QString& method, std::span<const SoapArg> args)
{
    const OperacaoChamada m = InvRegistry().Method(iface, method);
    // Writing the body before resolving the address means that an error in writing it is raised
    // before any traffic, the description fetch included.
    const QByteArray body = WriteRequest(m, args);
    const QUrl url = Endpoint(m.wireName);
    const CallContext ctx{m.wireName, HostOf(url), Secrets + CallSecrets + CredentialSecrets(UserName, Password),
                          Options.objectLimit};
    const bool latin1 = m.encoding.compare(QStringLiteral("ISO-8859-1"), Qt::CaseInsensitive) == 0;

    HttpRequest req;
    req.method = "POST";
    req.url = url;
    req.body = body;
    req.headers = Headers;
    req.headers.append(
        qMakePair(QByteArray("Content-Type"), QByteArray(latin1 ? "text/xml; charset=ISO-8859-1" : "text/xml; charset=utf-8")));
    req.headers.append(qMakePair(QByteArray("SOAPAction"), QByteArray("\"" + m.soapAction.toUtf8() + "\"")));
    req.user = UserName;
    req.password = Password;
    const HttpReply reply = HttpSend(req, Options, m.wireName, ctx.secrets);
    // The charset and deadline are known only once the reply is here; passing the deadline on
    // makes parsing share the time limit of the send.
    CallContext replyCtx = ctx;
    replyCtx.charset = HttpCharset(reply.contentType);
    replyCtx.deadline = reply.deadline;
    replyCtx.callTimeoutMs = Options.callTimeoutMs;

    auto httpError = [&](const QString& reason) {
        return ESoapHttpError(CallFailure(m.wireName, ctx.host, reason, ctx.secrets), reply.status);
    };
    if (reply.status >= 300 && reply.status < 400)
        throw httpError(QStringLiteral("redirecionamento recusado (HTTP %1)").arg(reply.status));
    // A 500 passes, as SOAP 1.1 sends faults with that status. trimmed() drops the blank left by
    // an empty reason, giving "resposta HTTP 404".
    if (reply.status != 200 && reply.status != 500)
        throw httpError(QStringLiteral("resposta HTTP %1 %2")
                            .arg(reply.status)
                            .arg(Redact(QString::fromLatin1(reply.reason), ctx.secrets))
                            .trimmed());
    if (!isXml(reply.contentType)) {
        if (reply.status == 500)
            throw httpError(QStringLiteral("resposta HTTP 500 sem falha SOAP"));
        throw ESoapError(CallFailure(m.wireName, ctx.host,
                                     QStringLiteral("conteúdo da resposta não é XML (%1)")
                                         .arg(Quote(QString::fromLatin1(reply.contentType), 60, ctx.secrets)),
                                     ctx.secrets));
    }
    if (reply.status == 500) {
        try {
            ThrowIfFault(reply.body, replyCtx);
        } catch (const ESoapFault&) {
            throw;
        } catch (const ESoapError&) {
            // Other errors in reading the body give way to the plain HTTP 500 error below. Once
            // the deadline has passed the error is kept, so that running out of time is not
            // reported as a missing fault.
            if (replyCtx.deadline.hasExpired())
                throw;
        }
        throw httpError(QStringLiteral("resposta HTTP 500 sem falha SOAP"));
    }
    return ReadResponse(m, reply.body, replyCtx);
}

}  // namespace tavro::soap
