/*
 * Sends one HTTP or HTTPS request on a fresh socket and waits in a local event loop until the
 * reply is complete or has failed. HttpSend checks the URL and headers and builds the request
 * head, then the socket's signals drive lambdas that share its local variables: bytes read go to
 * ReplyParser::Feed, and stop ends the loop with the first outcome. One single-shot timer stands
 * for several deadlines and is set again as they move. The parser is a state machine that keeps
 * unread bytes between calls, so a reply may arrive split at arbitrary points. Failures travel as
 * reason texts, empty meaning none, until HttpSend throws.
 */
#include "platform/soap/http_client.h"

#include "platform/core/settings.h"
#include "platform/soap/soap_errors.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QNetworkProxy>
#include <QSslError>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

namespace tavro::soap {

namespace {

constexpr qint64 kReadChunk = 64 * 1024;       // read from the socket at most this much between checks
constexpr qsizetype kMaxLine = 8 * 1024;       // status, header or chunk-size line
constexpr qint64 kMaxHeaderBytes = 64 * 1024;  // all header (and trailer) lines of a reply

bool hasLineBreak(const QByteArray& s)
{
    return s.contains('\r') || s.contains('\n');
}

const QString kCut = QStringLiteral("conexão encerrada pelo servidor antes do fim da resposta");
const QString kMalformed = QStringLiteral("resposta HTTP inválida");

// Reads one HTTP/1.1 reply from the bytes as they arrive: status line, headers, and the body framed
// by its length, by chunks or by the end of the connection. Every failure is a reason text.
class ReplyParser {
public:
    // secrets: hidden in the server's texts a reason quotes.
    ReplyParser(qint64 limit, const QStringList& secrets) : m_limit(limit), m_secrets(secrets) {}

    HttpReply reply;
    bool Done() const { return m_state == State::Done; }
    // The final reply's headers have all arrived.
    bool HeadersRead() const { return m_state != State::Status && m_state != State::Headers; }

    // Parses as far as the bytes go; what run did not consume stays buffered for the next call. An
    // empty return means no error so far, not a finished reply, so the caller asks Done() too.
    QString Feed(const QByteArray& data)
    {
        m_buf += data;
        QString error = run();
        m_buf.remove(0, m_pos);
        m_pos = 0;
        return error;
    }

    // The peer closed the connection: complete only when the body runs to the end of it.
    QString AtClose()
    {
        // A body framed by the close is ended by it; with a length or chunks, a close before Done
        // is a cut reply.
        if (m_state == State::Body && m_framing == Framing::Close)
            m_state = State::Done;
        return m_state == State::Done ? QString() : kCut;
    }

private:
    enum class State { Status, Headers, Body, ChunkSize, ChunkData, ChunkEnd, Trailers, Done };
    enum class Framing { Length, Chunked, Close };

    // The next line without its end; false when it has not fully arrived. Long lines set error.
    bool line(QByteArray& out, QString& error, bool header)
    {
        const qsizetype nl = m_buf.indexOf('\n', m_pos);
        const qsizetype length = (nl < 0 ? m_buf.size() : nl + 1) - m_pos;
        // A line still arriving is counted too, so a header without an end is refused at the
        // limit. Its length is added to m_headerBytes once the line is whole, or later calls would
        // count the same bytes again.
        if (header && m_headerBytes + length > kMaxHeaderBytes) {
            error = QStringLiteral("cabeçalhos da resposta maiores que %1 bytes").arg(kMaxHeaderBytes);
            return false;
        }
        if (nl < 0) {
            // Bounds the buffer while a line end is missing: 8192 pending bytes are accepted, 8193
            // refused.
            if (length > kMaxLine)
                error = QStringLiteral("linha da resposta HTTP maior que %1 bytes").arg(kMaxLine);
            return false;
        }
        if (header)
            m_headerBytes += length;
        out = m_buf.mid(m_pos, nl - m_pos);
        if (out.endsWith('\r'))
            out.chop(1);
        m_pos = nl + 1;
        return true;
    }

    QString append(const char* data, qint64 n)
    {
        // Tested before the copy, so the body stays within the limit however it is framed.
        if (reply.body.size() + n > m_limit)
            return tooLarge();
        reply.body.append(data, n);
        return {};
    }
    QString tooLarge() const { return QStringLiteral("resposta maior que o limite de %1 bytes").arg(m_limit); }

    // Works on fixed positions: in "HTTP/1.1 200 OK" the space is at 8, the code at 9 to 11 and
    // the reason starts at 13. The reason may be missing, so the 12 characters of "HTTP/1.1 200"
    // pass.
    QString status(const QByteArray& l)
    {
        // "HTTP/1.x NNN reason"
        if (!l.startsWith("HTTP/1.") || l.size() < 12 || l[8] != ' ')
            return kMalformed;
        bool ok = false;
        const int code = l.mid(9, 3).toInt(&ok);
        if (!ok || code < 100 || (l.size() > 12 && l[12] != ' '))
            return kMalformed;
        // Drops the headers of an interim reply; value() would otherwise find them before the
        // final ones.
        reply = HttpReply{};
        reply.status = code;
        reply.reason = l.mid(13).trimmed();
        m_state = State::Headers;
        return {};
    }

    QString header(const QByteArray& l)
    {
        if (l.startsWith(' ') || l.startsWith('\t')) {  // continuation of the previous value
            if (reply.headers.isEmpty())
                return kMalformed;
            reply.headers.back().second += ' ' + l.trimmed();
            return {};
        }
        const qsizetype colon = l.indexOf(':');
        // Zero means a header without a name, -1 a line without a colon.
        if (colon <= 0)
            return kMalformed;
        reply.headers.append(qMakePair(l.left(colon).trimmed(), l.mid(colon + 1).trimmed()));
        return {};
    }

    // The first header of that name wins; the result is empty both when it is absent and when it
    // has no value.
    QByteArray value(const char* name) const
    {
        for (const auto& [k, v] : reply.headers)
            if (k.compare(name, Qt::CaseInsensitive) == 0)
                return v;
        return {};
    }

    // Headers complete: what frames the body.
    QString headersDone()
    {
        if (reply.status < 200) {  // an interim reply; the real one follows
            m_state = State::Status;
            return {};
        }
        reply.contentType = value("Content-Type");
        // Codings compared in lower case, quoted as sent.
        const QByteArray coding = value("Content-Encoding").trimmed();
        // The request asks for identity and nothing here decompresses, so another coding is
        // refused before its body is read.
        if (!coding.isEmpty() && coding.toLower() != "identity")
            return QStringLiteral("codificação da resposta não suportada (%1)")
                .arg(Quote(QString::fromLatin1(coding), 40, m_secrets));
        // These replies have no body even when a length is given; waiting for one could last until
        // a time-out.
        if (reply.status == 204 || reply.status == 304) {
            m_state = State::Done;
            return {};
        }
        // Looked at before Content-Length, so chunked framing wins when a reply has both.
        const QByteArray te = value("Transfer-Encoding").trimmed();
        if (!te.isEmpty()) {
            if (te.toLower() != "chunked")
                return QStringLiteral("codificação de transferência não suportada (%1)")
                    .arg(Quote(QString::fromLatin1(te), 40, m_secrets));
            m_framing = Framing::Chunked;
            m_state = State::ChunkSize;
            return {};
        }
        const QByteArray length = value("Content-Length").trimmed();
        if (length.isEmpty()) {
            m_framing = Framing::Close;
            m_state = State::Body;
            return {};
        }
        // Eighteen digits fit a qint64, so the conversion cannot overflow; a sign or an inner
        // space fails the digit test.
        bool ok = length.size() <= 18;
        for (char c : length)
            ok = ok && c >= '0' && c <= '9';
        if (!ok)
            return kMalformed;
        m_remaining = length.toLongLong();
        // Refused by the announced length, before reserve below asks for the memory.
        if (m_remaining > m_limit)
            return tooLarge();
        m_framing = Framing::Length;
        // A zero length must finish here, as run would wait in Body for bytes that do not come.
        m_state = m_remaining == 0 ? State::Done : State::Body;
        reply.body.reserve(m_remaining);
        return {};
    }

    QString chunkSize(QByteArray l)
    {
        // Drops a chunk extension: "1A;x=1" leaves "1A", which is hexadecimal for 26.
        const qsizetype semi = l.indexOf(';');
        if (semi >= 0)
            l.truncate(semi);
        l = l.trimmed();
        // Fifteen hexadecimal digits are at most 60 bits, so neither the size nor its sum with the
        // body size overflows.
        bool ok = !l.isEmpty() && l.size() <= 15;
        const qint64 size = ok ? l.toLongLong(&ok, 16) : 0;
        if (!ok || size < 0)
            return kMalformed;
        if (reply.body.size() + size > m_limit)
            return tooLarge();
        m_remaining = size;
        // The zero chunk ends the data, but trailer lines up to an empty one still follow.
        m_state = size == 0 ? State::Trailers : State::ChunkData;
        return {};
    }

    // Moves from state to state until the reply is done, a reason is set or the buffer lacks the
    // bytes for the next step. When line() returns false, its error is passed on, or an empty text
    // if more must arrive; m_state is unchanged, so the next Feed resumes at the same step.
    QString run()
    {
        QString error;
        QByteArray l;
        while (error.isEmpty() && m_state != State::Done) {
            const qint64 avail = m_buf.size() - m_pos;
            switch (m_state) {
            case State::Status:
                if (!line(l, error, true))
                    return error;
                if (!l.isEmpty())  // an empty line before the status line is tolerated
                    error = status(l);
                break;
            case State::Headers:
                if (!line(l, error, true))
                    return error;
                error = l.isEmpty() ? headersDone() : header(l);
                break;
            case State::Body: {
                if (avail == 0)
                    return {};
                // Bytes beyond the announced length are not taken into the body.
                const qint64 n = m_framing == Framing::Length ? std::min(avail, m_remaining) : avail;
                error = append(m_buf.constData() + m_pos, n);
                m_pos += n;
                if (m_framing == Framing::Length && (m_remaining -= n) == 0)
                    m_state = State::Done;
                break;
            }
            case State::ChunkSize:
                if (!line(l, error, false))
                    return error;
                error = chunkSize(l);
                break;
            case State::ChunkData: {
                if (avail == 0)
                    return {};
                const qint64 n = std::min(avail, m_remaining);
                error = append(m_buf.constData() + m_pos, n);
                m_pos += n;
                // A chunk may span several reads: with 100 bytes announced and 40 here, 60 remain
                // for the next Feed.
                if ((m_remaining -= n) == 0)
                    m_state = State::ChunkEnd;
                break;
            }
            case State::ChunkEnd:
                if (!line(l, error, false))
                    return error;
                // The line end after a chunk is not part of its size; other bytes here mean that
                // size and data disagree.
                if (!l.isEmpty())
                    error = kMalformed;
                m_state = State::ChunkSize;
                break;
            case State::Trailers:
                if (!line(l, error, true))
                    return error;
                // Trailers are read past, not kept in the reply, but they count towards the header
                // limit.
                if (l.isEmpty())
                    m_state = State::Done;
                break;
            case State::Done: break;
            }
        }
        return error;
    }

    const qint64 m_limit;
    // Held by reference: the list must outlive the parser, as hidden does in HttpSend.
    const QStringList& m_secrets;
    QByteArray m_buf;
    qsizetype m_pos = 0;
    State m_state = State::Status;
    Framing m_framing = Framing::Close;
    // Bytes still to come of the whole body or of the current chunk, depending on the framing.
    qint64 m_remaining = 0;
    // Not reset by a new status line, so interim replies and empty lines before the status share
    // one limit with the final headers.
    qint64 m_headerBytes = 0;
};

// The reason of a socket's failure; the network layer's texts (a certificate's names, a host) are
// hidden as texts from outside.
QString socketReason(QAbstractSocket::SocketError e, const QString& tlsError, const QString& text, const QStringList& secrets)
{
    switch (e) {
    case QAbstractSocket::ConnectionRefusedError: return QStringLiteral("conexão recusada");
    case QAbstractSocket::HostNotFoundError: return QStringLiteral("servidor não encontrado");
    case QAbstractSocket::RemoteHostClosedError: return kCut;
    case QAbstractSocket::SslHandshakeFailedError:
        // tlsError is empty when the handshake failed without a certificate error being reported.
        return tlsError.isEmpty() ? QStringLiteral("falha na negociação TLS")
                                  : QStringLiteral("certificado do servidor recusado (%1)").arg(Redact(tlsError, secrets));
    case QAbstractSocket::SslInternalError:
    case QAbstractSocket::SslInvalidUserDataError: return QStringLiteral("falha na negociação TLS");
    default: return QStringLiteral("erro de rede (%1)").arg(Redact(text, secrets));
    }
}

}  // namespace

HttpOptions HttpOptions::FromSettings()
{
    HttpOptions o;
    o.connectTimeoutMs = int(numericSettingOrDefault(kSoapConnectTimeout));
    o.receiveTimeoutMs = int(numericSettingOrDefault(kSoapReceiveTimeout));
    o.callTimeoutMs = int(numericSettingOrDefault(kSoapCallTimeout));
    o.replyLimit = qint64(numericSettingOrDefault(kSoapReplyLimit));
    o.objectLimit = qint64(numericSettingOrDefault(kSoapObjectLimit));
    return o;
}

QString HttpCharset(const QByteArray& contentType)
{
    const QList<QByteArray> parts = contentType.split(';');
    // Part 0 is the media type, so the search starts after it: text/xml; charset="utf-8" gives
    // utf-8.
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray p = parts[i].trimmed();
        const qsizetype eq = p.indexOf('=');
        if (eq < 0 || p.left(eq).trimmed().toLower() != "charset")
            continue;
        QByteArray v = p.mid(eq + 1).trimmed();
        // Needs two characters, so that a lone quote is not taken for both ends.
        if (v.size() >= 2 && v.startsWith('"') && v.endsWith('"'))
            v = v.mid(1, v.size() - 2);
        return QString::fromLatin1(v.trimmed());
    }
    return {};
}

QString HostOf(const QUrl& url)
{
    const int port = url.port(url.scheme() == QLatin1String("https") ? 443 : 80);
    return QStringLiteral("%1:%2").arg(url.host()).arg(port);
}

QStringList CredentialSecrets(const QString& user, const QString& password)
{
    if (user.isEmpty() && password.isEmpty())
        return {};
    const QByteArray basic = (user + u':' + password).toUtf8().toBase64();
    QStringList out{password, QString::fromLatin1(basic)};
    // Base64 pads to a multiple of four: 4 bytes of user:password give 8 characters, two of them
    // '=', and this entry holds the first 6. A text without the padding would not match the full
    // form.
    if (basic.endsWith('='))
        out << QString::fromLatin1(basic.left(basic.indexOf('=')));
    return out;
}

HttpReply HttpSend(const HttpRequest& request, const HttpOptions& options, const QString& operation, const QStringList& secrets)
{
    const QStringList hidden = secrets + CredentialSecrets(request.user, request.password);
    const QString host = HostOf(request.url);
    auto fail = [&](const QString& reason) -> ESoapError { return ESoapError(CallFailure(operation, host, reason, hidden)); };
    const QString scheme = request.url.scheme().toLower();
    if (!request.url.isValid() || request.url.host().isEmpty() || (scheme != u"http" && scheme != u"https"))
        throw fail(QStringLiteral("endereço inválido"));
    const bool tls = scheme == u"https";

    // Path and query as sent in the request line: an empty path becomes "/", and "?a=1" becomes
    // "/?a=1".
    QByteArray target = request.url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
    if (!target.startsWith('/'))
        target.prepend('/');
    // Host leaves out the URL's user info but keeps an explicit port.
    QByteArray head = request.method + ' ' + target + " HTTP/1.1\r\nHost: " +
                      request.url.adjusted(QUrl::RemoveUserInfo).authority(QUrl::FullyEncoded).toLatin1() + "\r\n";
    for (const auto& [name, value] : request.headers) {
        // A line break would end the header early and turn the rest of the value into a header
        // line of its own.
        if (hasLineBreak(name) || hasLineBreak(value))
            throw fail(QStringLiteral("cabeçalho HTTP com quebra de linha recusado"));
        if (name.isEmpty() || name.contains(':') || name.contains(' '))
            throw fail(QStringLiteral("nome de cabeçalho HTTP inválido"));
        head += name + ": " + value + "\r\n";
    }
    if (!request.user.isEmpty() || !request.password.isEmpty())
        head += "Authorization: Basic " + (request.user + u':' + request.password).toUtf8().toBase64() + "\r\n";
    // A POST or PUT without a body still states length 0, so the server need not guess whether one
    // follows.
    if (!request.body.isEmpty() || request.method == "POST" || request.method == "PUT")
        head += "Content-Length: " + QByteArray::number(request.body.size()) + "\r\n";
    head += "Accept-Encoding: identity\r\nConnection: close\r\n\r\n";

    std::unique_ptr<QTcpSocket> socket = tls ? std::make_unique<QSslSocket>() : std::make_unique<QTcpSocket>();
    // Connects directly, whatever proxy the application has set.
    socket->setProxy(QNetworkProxy::NoProxy);
    socket->setReadBufferSize(4 * kReadChunk);  // the peer waits while we have not read
    ReplyParser parser(options.replyLimit, hidden);
    QEventLoop loop;
    QTimer watch;
    watch.setSingleShot(true);
    bool connected = false, finished = false;
    QString failure, tlsError;
    // Both start here, so time spent connecting also counts against the whole call.
    const QDeadlineTimer callDeadline(options.callTimeoutMs);
    const QDeadlineTimer connectDeadline(options.connectTimeoutMs);
    QDeadlineTimer silence;
    // Until the request's last byte the peer takes some of it within each receive time-out, whatever
    // it sends meanwhile; from that byte the headers have the receive time-out, whatever the peer drips.
    bool sent = false;
    QDeadlineTimer taking;
    QDeadlineTimer headers;
    auto awaitingHeaders = [&] { return sent && !parser.HeadersRead(); };

    // The first outcome wins: later signals find finished set and change nothing. An empty reason
    // means success.
    auto stop = [&](const QString& reason) {
        if (finished)
            return;
        finished = true;
        failure = reason;
        loop.quit();
    };
    // The time-outs, checked between reads and when the watch fires; true when one ended the call.
    auto expired = [&] {
        // The other deadlines are default-built, which means already expired, until they are set;
        // the tests of connected and sent keep them out until then.
        if (callDeadline.hasExpired())
            stop(QStringLiteral("tempo da chamada esgotado (%1 ms)").arg(options.callTimeoutMs));
        else if (!connected && connectDeadline.hasExpired())
            stop(QStringLiteral("tempo de conexão esgotado (%1 ms)").arg(options.connectTimeoutMs));
        else if (connected && silence.hasExpired())
            stop(QStringLiteral("tempo de resposta esgotado (%1 ms)").arg(options.receiveTimeoutMs));
        else if (connected && !sent && taking.hasExpired())
            stop(QStringLiteral("tempo de envio esgotado (%1 ms): o servidor parou de receber o pedido")
                     .arg(options.receiveTimeoutMs));
        else if (awaitingHeaders() && headers.hasExpired())
            stop(QStringLiteral("tempo de resposta esgotado (%1 ms) antes do fim dos cabeçalhos").arg(options.receiveTimeoutMs));
        return finished;
    };
    // Sets the timer to the nearest deadline in force: with 60000 ms left for the call and 30000
    // of silence, it fires in 30000. A deadline already past gives 0, so it fires as soon as the
    // loop runs.
    auto arm = [&] {
        if (finished)
            return;
        qint64 next = callDeadline.remainingTime();
        next = std::min(next, connected ? silence.remainingTime() : connectDeadline.remainingTime());
        if (connected && !sent)
            next = std::min(next, taking.remainingTime());
        if (awaitingHeaders())
            next = std::min(next, headers.remainingTime());
        watch.start(std::chrono::milliseconds(std::max<qint64>(0, next)));
    };
    // Moves the silence deadline alone; the headers' and the call's stay, which bounds a peer that
    // sends a byte now and then.
    auto active = [&] { silence.setRemainingTime(options.receiveTimeoutMs); };
    auto read = [&] {
        while (!finished && socket->bytesAvailable() > 0) {
            // The watch cannot fire while this loop runs, so a fast peer could otherwise hold it
            // beyond the deadlines.
            if (expired())
                return;
            const QByteArray data = socket->read(kReadChunk);
            if (data.isEmpty())
                break;
            active();
            const QString error = parser.Feed(data);
            if (!error.isEmpty())
                stop(error);
            else if (parser.Done())
                stop({});
        }
        arm();
    };
    auto closed = [&] {
        // Bytes may still wait in the socket when the close is reported; they must be parsed
        // before AtClose judges the reply.
        read();
        if (!finished)
            stop(parser.AtClose());
    };

    QObject::connect(&watch, &QTimer::timeout, &loop, [&] {
        // A timer may fire slightly early; it is then set again for the time left.
        if (!expired())
            arm();
    });
    auto onConnected = [&] {
        connected = true;
        active();
        taking.setRemainingTime(options.receiveTimeoutMs);
        socket->write(head);
        socket->write(request.body);
        arm();
    };
    if (tls) {
        auto* ssl = static_cast<QSslSocket*>(socket.get());
        // Waits for encrypted, not connected: the request and its credentials must not be written
        // before the handshake ends, and the connect time-out covers it this way.
        QObject::connect(ssl, &QSslSocket::encrypted, &loop, onConnected);
        // Notes the first error's text for socketReason. As ignoreSslErrors is not called, Qt then
        // fails the handshake.
        QObject::connect(ssl, &QSslSocket::sslErrors, &loop, [&](const QList<QSslError>& errors) {
            if (!errors.isEmpty() && tlsError.isEmpty())
                tlsError = errors.first().errorString();
        });
    } else
        QObject::connect(socket.get(), &QTcpSocket::connected, &loop, onConnected);
    QObject::connect(socket.get(), &QTcpSocket::bytesWritten, &loop, [&] {
        active();
        taking.setRemainingTime(options.receiveTimeoutMs);
        // Happens once, when the write buffer is empty; the headers' deadline is not moved after
        // that.
        if (!sent && socket->bytesToWrite() == 0) {
            sent = true;
            headers.setRemainingTime(options.receiveTimeoutMs);
        }
        arm();
    });
    QObject::connect(socket.get(), &QTcpSocket::readyRead, &loop, read);
    QObject::connect(socket.get(), &QTcpSocket::disconnected, &loop, closed);
    QObject::connect(socket.get(), &QTcpSocket::errorOccurred, &loop, [&](QAbstractSocket::SocketError e) {
        // With Connection: close this is also the normal end of a reply, so the parser decides
        // whether it was cut.
        if (e == QAbstractSocket::RemoteHostClosedError)
            closed();
        else
            stop(socketReason(e, tlsError, socket->errorString(), hidden));
    });

    const quint16 port = quint16(request.url.port(tls ? 443 : 80));
    if (tls)
        static_cast<QSslSocket*>(socket.get())->connectToHostEncrypted(request.url.host(), port);
    else
        socket->connectToHost(request.url.host(), port);
    arm();
    // If connecting has already failed, quit() came before the loop ran and had no effect; exec
    // would then not return.
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    watch.stop();
    // Cuts the signals, not the connection, so that abort does not run the lambdas again.
    socket->disconnect();
    socket->abort();

    if (!failure.isEmpty())
        throw fail(failure);
    parser.reply.deadline = callDeadline;
    return std::move(parser.reply);
}

}  // namespace tavro::soap
