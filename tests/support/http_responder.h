#pragma once
// An HTTP(S) server on 127.0.0.1 for tests: answers each request with the next scripted reply and
// records what it received. Runs on the test's thread; the client's local event loop serves it.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <memory>

class QTcpServer;
class QTcpSocket;

namespace tavro::test {

struct ScriptedReply {
    enum class Flood { None, Headers, StatusLine };

    int status = 200;
    QByteArray reason = "OK";
    QList<QPair<QByteArray, QByteArray>> headers;  // Content-Length is added unless noLength, endless or chunked
    QByteArray body;
    int delayMs = 0;            // wait before answering
    bool silence = false;       // never answer
    bool endless = false;       // headers, then body pieces until the client leaves
    bool chunked = false;       // the body (or the endless one) in chunks
    int dripMs = 0;             // the endless body one byte every dripMs
    bool closeMidBody = false;  // announce the whole body, send half of it, close
    bool noLength = false;
    Flood flood = Flood::None;  // instead of a reply: header lines or one status line without end,
    int floodBytes = 8;         // floodBytes every floodMs milliseconds
    int floodMs = 1;
    bool unread = false;  // answers at once and never reads the request (the kernel's buffers fill)

    static ScriptedReply Xml(QByteArray body, int status = 200);
};

struct RecordedRequest {
    QByteArray method;
    QByteArray target;                     // path and query as sent
    QMap<QByteArray, QByteArray> headers;  // names in lower case
    QByteArray body;
};

class HttpResponder : public QObject {
public:
    HttpResponder();
    ~HttpResponder() override;

    // Plain HTTP on 127.0.0.1 at a free port.
    bool Listen();
    // TLS with a certificate and key in PEM files.
    bool ListenTls(const QString& certFile, const QString& keyFile);
    quint16 Port() const;
    QString BaseUrl() const;  // "http://127.0.0.1:<port>" or https

    void Enqueue(ScriptedReply reply);
    QList<RecordedRequest> requests;

private:
    void accept(QTcpSocket* socket);
    void onData(QTcpSocket* socket);
    void answer(QTcpSocket* socket);

    std::unique_ptr<QTcpServer> m_server;
    bool m_tls = false;
    QList<ScriptedReply> m_queue;
    QMap<QTcpSocket*, QByteArray> m_buffers;
};

// Makes a self-signed certificate and key for 127.0.0.1 in dir with openssl; false when it fails.
bool MakeSelfSignedCertificate(const QString& dir, QString* certFile, QString* keyFile);

}  // namespace tavro::test
