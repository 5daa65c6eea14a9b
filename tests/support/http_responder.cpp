#include "support/http_responder.h"

#include <QFile>
#include <QProcess>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <functional>

namespace tavro::test {

ScriptedReply ScriptedReply::Xml(QByteArray body, int status)
{
    ScriptedReply r;
    r.status = status;
    r.reason = status == 200 ? "OK" : status == 500 ? "Internal Server Error" : "Status";
    r.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("text/xml; charset=utf-8")));
    r.body = std::move(body);
    return r;
}

HttpResponder::HttpResponder() = default;

HttpResponder::~HttpResponder()
{
    if (m_server)
        m_server->close();
}

bool HttpResponder::Listen()
{
    m_server = std::make_unique<QTcpServer>();
    QObject::connect(m_server.get(), &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* s = m_server->nextPendingConnection())
            accept(s);
    });
    return m_server->listen(QHostAddress::LocalHost, 0);
}

bool HttpResponder::ListenTls(const QString& certFile, const QString& keyFile)
{
    QFile cf(certFile), kf(keyFile);
    if (!cf.open(QIODevice::ReadOnly) || !kf.open(QIODevice::ReadOnly))
        return false;
    QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
    conf.setLocalCertificate(QSslCertificate(cf.readAll(), QSsl::Pem));
    conf.setPrivateKey(QSslKey(kf.readAll(), QSsl::Rsa, QSsl::Pem));
    conf.setPeerVerifyMode(QSslSocket::VerifyNone);
    auto server = std::make_unique<QSslServer>();
    server->setSslConfiguration(conf);
    QSslServer* raw = server.get();
    QObject::connect(raw, &QSslServer::pendingConnectionAvailable, this, [this, raw] {
        while (QTcpSocket* s = raw->nextPendingConnection())
            accept(s);
    });
    m_server = std::move(server);
    m_tls = true;
    return m_server->listen(QHostAddress::LocalHost, 0);
}

quint16 HttpResponder::Port() const
{
    return m_server ? m_server->serverPort() : 0;
}

QString HttpResponder::BaseUrl() const
{
    return QStringLiteral("%1://127.0.0.1:%2").arg(m_tls ? "https" : "http").arg(Port());
}

void HttpResponder::Enqueue(ScriptedReply reply)
{
    m_queue.append(std::move(reply));
}

void HttpResponder::accept(QTcpSocket* socket)
{
    socket->setParent(this);
    if (!m_queue.isEmpty() && m_queue.first().unread) {
        socket->setReadBufferSize(1);  // read nothing more: the peer's writes stall
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        answer(socket);
        return;
    }
    QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onData(socket); });
    QObject::connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
        m_buffers.remove(socket);
        socket->deleteLater();
    });
    if (socket->bytesAvailable() > 0)
        onData(socket);
}

void HttpResponder::onData(QTcpSocket* socket)
{
    QByteArray& buf = m_buffers[socket];
    buf += socket->readAll();
    const qsizetype end = buf.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    RecordedRequest req;
    const QList<QByteArray> lines = buf.left(end).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    req.method = first.value(0);
    req.target = first.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            req.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
    }
    const qsizetype length = req.headers.value("content-length", "0").toLongLong();
    if (buf.size() - end - 4 < length)
        return;
    req.body = buf.mid(end + 4, length);
    buf.remove(0, end + 4 + length);
    requests.append(req);
    answer(socket);
}

void HttpResponder::answer(QTcpSocket* socket)
{
    ScriptedReply r = m_queue.isEmpty() ? ScriptedReply{404, "Not Found", {}, "no scripted reply"} : m_queue.takeFirst();
    if (r.silence)
        return;
    // Writes a piece every interval until the client leaves, never more than 1 MiB ahead of it.
    auto repeat = [socket](int intervalMs, std::function<QByteArray()> piece) {
        auto* timer = new QTimer(socket);
        QObject::connect(timer, &QTimer::timeout, socket, [socket, piece] {
            if (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < (1 << 20))
                socket->write(piece());
        });
        timer->start(intervalMs);
    };
    if (r.flood != ScriptedReply::Flood::None) {
        const bool status = r.flood == ScriptedReply::Flood::StatusLine;
        socket->write(status ? "HTTP/1.1 200 " : "HTTP/1.1 200 OK\r\n");
        const int n = r.floodBytes;
        repeat(r.floodMs,
               [status, n] { return status ? QByteArray(n, 'x') : "X-F: " + QByteArray(std::max(1, n - 7), 'x') + "\r\n"; });
        return;
    }
    auto send = [socket, r, repeat] {
        QByteArray head = "HTTP/1.1 " + QByteArray::number(r.status) + ' ' + r.reason + "\r\n";
        for (const auto& [k, v] : r.headers)
            head += k + ": " + v + "\r\n";
        if (r.chunked)
            head += "Transfer-Encoding: chunked\r\n";
        else if (!r.noLength && !r.endless)
            head += "Content-Length: " + QByteArray::number(r.body.size()) + "\r\n";
        head += "\r\n";
        socket->write(head);
        if (r.endless) {
            if (r.dripMs > 0)
                repeat(r.dripMs, [] { return QByteArray("x"); });
            else if (r.chunked)
                repeat(1, [] { return "10000\r\n" + QByteArray(0x10000, 'x') + "\r\n"; });
            else
                repeat(1, [] { return QByteArray(64 * 1024, 'x'); });
            return;
        }
        if (r.closeMidBody) {
            socket->write(r.body.left(r.body.size() / 2));
            socket->flush();
            QTimer::singleShot(20, socket, [socket] { socket->disconnectFromHost(); });
            return;
        }
        if (r.chunked) {
            for (qsizetype i = 0; i < r.body.size(); i += 7)
                socket->write(QByteArray::number(std::min<qsizetype>(7, r.body.size() - i), 16) + ";x=1\r\n" + r.body.mid(i, 7) +
                              "\r\n");
            socket->write("0\r\nX-Fim: 1\r\n\r\n");
            return;
        }
        socket->write(r.body);
        if (r.noLength)
            QTimer::singleShot(0, socket, [socket] { socket->disconnectFromHost(); });
    };
    if (r.delayMs > 0)
        QTimer::singleShot(r.delayMs, socket, send);
    else
        send();
}

bool MakeSelfSignedCertificate(const QString& dir, QString* certFile, QString* keyFile)
{
    *certFile = dir + QStringLiteral("/cert.pem");
    *keyFile = dir + QStringLiteral("/key.pem");
    QProcess p;
    p.start(QStringLiteral("openssl"),
            {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
             QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-subj"),
             QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1"),
             QStringLiteral("-keyout"), *keyFile, QStringLiteral("-out"), *certFile});
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

}  // namespace tavro::test
