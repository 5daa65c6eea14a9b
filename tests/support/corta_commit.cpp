#include "support/corta_commit.h"

#include "platform/db/conninfo.h"
#include "support/testdb.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QMap>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <algorithm>
#include <functional>
#include <vector>

namespace tavro::test {

namespace {

[[noreturn]] void falhou(const char* what)
{
    throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

sockaddr_un enderecoUnix(const QString& caminho)
{
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    const QByteArray bytes = caminho.toLocal8Bit();
    if (bytes.size() >= qsizetype(sizeof(a.sun_path)))
        throw std::runtime_error("socket path too long: " + bytes.toStdString());
    std::memcpy(a.sun_path, bytes.constData(), size_t(bytes.size()));
    return a;
}

// A connection to the server: its socket file, or "host:port".
int conecta(const QString& servidor)
{
    if (servidor.startsWith(QLatin1Char('/'))) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_un a = enderecoUnix(servidor);
        if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr*>(&a), sizeof(a)) != 0) {
            if (fd >= 0)
                ::close(fd);
            return -1;
        }
        return fd;
    }
    const QByteArray host = servidor.section(QLatin1Char(':'), 0, -2).toLatin1();
    const QByteArray porta = servidor.section(QLatin1Char(':'), -1).toLatin1();
    addrinfo dica{};
    dica.ai_socktype = SOCK_STREAM;
    addrinfo* lista = nullptr;
    if (::getaddrinfo(host.constData(), porta.constData(), &dica, &lista) != 0)
        return -1;
    int fd = -1;
    for (addrinfo* a = lista; a && fd < 0; a = a->ai_next) {
        fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (fd >= 0 && ::connect(fd, a->ai_addr, a->ai_addrlen) != 0) {
            ::close(fd);
            fd = -1;
        }
    }
    ::freeaddrinfo(lista);
    return fd;
}

bool escreveTudo(int fd, const char* dados, size_t n)
{
    while (n > 0) {
        const ssize_t w = ::send(fd, dados, n, MSG_NOSIGNAL);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return false;
        dados += w;
        n -= size_t(w);
    }
    return true;
}

struct Par {
    int cliente;
    int servidor;
    QByteArray doServidor;  // what the server sent that is not a whole message yet
    // The client's side as framed: the part read of its current message (its header, or a whole
    // query or parse message), the bytes of it still to pass unread, and whether the startup
    // message (no type byte) is behind.
    QByteArray doCliente;
    qsizetype pular = 0;
    bool iniciado = false;
    bool cortaResposta = false;  // the statement armed was sent: its end is cut
    QByteArray preparado;        // the name the statement armed was prepared by, until it is executed
};

// The text of a simple query or parse message (type byte, length, body), its runs of blanks read as
// one; else empty.
QByteArray textoDoComando(const QByteArray& m)
{
    qsizetype inicio = 5;
    if (m.at(0) == 'P') {
        const qsizetype nome = m.indexOf('\0', inicio);
        if (nome < 0)
            return {};
        inicio = nome + 1;
    } else if (m.at(0) != 'Q') {
        return {};
    }
    const qsizetype fim = m.indexOf('\0', inicio);
    return fim < 0 ? QByteArray() : m.mid(inicio, fim - inicio).simplified();
}

// Follows the messages of the bytes a client sent (n of dados): each whole query or parse message
// is handed to comando with its text.
void segue(Par& p, const char* dados, qsizetype n, const std::function<void(Par&, const QByteArray&)>& comando)
{
    for (qsizetype pos = 0; pos < n;) {
        if (p.pular > 0) {
            const qsizetype k = std::min(p.pular, n - pos);
            pos += k;
            p.pular -= k;
            continue;
        }
        // The header (the startup message has no type byte), then the body of a query or parse.
        const qsizetype cabecalho = p.iniciado ? 5 : 4;
        qsizetype falta = cabecalho - p.doCliente.size();
        quint32 comprimento = 0;
        if (falta <= 0) {
            std::memcpy(&comprimento, p.doCliente.constData() + cabecalho - 4, 4);
            falta = cabecalho - 4 + qsizetype(ntohl(comprimento)) - p.doCliente.size();
        }
        const qsizetype k = std::min(falta, n - pos);
        p.doCliente.append(dados + pos, k);
        pos += k;
        if (k < falta)
            break;
        if (p.doCliente.size() == cabecalho) {
            std::memcpy(&comprimento, p.doCliente.constData() + cabecalho - 4, 4);
            const qsizetype resto = qsizetype(ntohl(comprimento)) - 4;
            if (p.iniciado && (p.doCliente.at(0) == 'Q' || p.doCliente.at(0) == 'P') && resto > 0)
                continue;
            // Any other message passes unread.
            p.pular = resto;
            p.iniciado = true;
            p.doCliente.clear();
            continue;
        }
        const QByteArray texto = textoDoComando(p.doCliente);
        p.doCliente.clear();
        comando(p, texto);
    }
}

}  // namespace

CortaCommit::CortaCommit(const QString& connInfo) : m_pasta(QStringLiteral("/tmp/tavro-corte-XXXXXX"))
{
    if (!m_pasta.isValid())
        throw std::runtime_error("no folder for the go-between's socket");
    QMap<QString, QString> partes = db::parseConnInfo(connInfo);
    const QString host = partes.value(QStringLiteral("host"), QStringLiteral("/tmp"));
    const QString porta = partes.value(QStringLiteral("port"), QStringLiteral("5432"));
    m_servidor =
        host.startsWith(QLatin1Char('/')) ? host + QStringLiteral("/.s.PGSQL.") + porta : host + QLatin1Char(':') + porta;
    partes.insert(QStringLiteral("host"), m_pasta.path());
    partes.insert(QStringLiteral("port"), porta);
    partes.remove(QStringLiteral("hostaddr"));
    m_connInfo = db::buildConnInfo(partes);

    m_escuta = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_escuta < 0)
        falhou("socket");
    const sockaddr_un a = enderecoUnix(m_pasta.path() + QStringLiteral("/.s.PGSQL.") + porta);
    if (::bind(m_escuta, reinterpret_cast<const sockaddr*>(&a), sizeof(a)) != 0 || ::listen(m_escuta, 16) != 0)
        falhou("bind");
    if (::pipe2(m_acorda, O_CLOEXEC) != 0)
        falhou("pipe");
    m_laco = std::thread([this] { roda(); });
}

CortaCommit::~CortaCommit()
{
    const char c = 0;
    (void)!::write(m_acorda[1], &c, 1);
    m_laco.join();
    for (int fd : {m_escuta, m_acorda[0], m_acorda[1]})
        ::close(fd);
}

void CortaCommit::armaNaResposta(const QByteArray& texto)
{
    const std::lock_guard<std::mutex> trava(m_mutex);
    m_textoArmado = texto.simplified();
}

void CortaCommit::roda()
{
    // A statement a client sent on p: the one armed marks p to be cut at its answer.
    const auto confere = [this](Par& p, const QByteArray& texto) {
        const std::lock_guard<std::mutex> trava(m_mutex);
        // The execution of the statement armed, prepared before by its name.
        if (!p.preparado.isEmpty() && texto.startsWith("EXECUTE " + p.preparado) &&
            (texto.size() == p.preparado.size() + 8 || texto.at(p.preparado.size() + 8) == ' ')) {
            p.preparado.clear();
            p.cortaResposta = true;
            return;
        }
        if (m_textoArmado.isEmpty())
            return;
        // A statement prepared by name is cut at the answer to its execution.
        static const QByteArray prepare("PREPARE ");
        const qsizetype como = texto.startsWith(prepare) ? texto.indexOf(" AS ") : -1;
        if (como > 0 && texto.mid(como + 4).startsWith(m_textoArmado)) {
            p.preparado = texto.mid(prepare.size(), como - prepare.size());
            m_textoArmado.clear();
        } else if (como < 0 && texto.startsWith(m_textoArmado)) {
            p.cortaResposta = true;
            m_textoArmado.clear();
        }
    };
    std::vector<Par> pares;
    std::vector<int> retidos;  // the servers' sides of the connections whose COMMIT was held
    const auto fecha = [&](size_t i) {
        ::close(pares[i].cliente);
        ::close(pares[i].servidor);
        pares.erase(pares.begin() + std::ptrdiff_t(i));
    };
    for (;;) {
        std::vector<pollfd> fds{{m_acorda[0], POLLIN, 0}, {m_escuta, POLLIN, 0}};
        for (const Par& p : pares) {
            fds.push_back({p.cliente, POLLIN, 0});
            fds.push_back({p.servidor, POLLIN, 0});
        }
        if (::poll(fds.data(), nfds_t(fds.size()), -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (fds[0].revents)
            break;
        // From the last pair down: a pair closed does not move the ones still to be read.
        for (size_t i = pares.size(); i-- > 0;) {
            const pollfd& doCliente = fds[2 + 2 * i];
            const pollfd& doServidor = fds[3 + 2 * i];
            char buf[65536];
            bool aberto = true;
            if (doCliente.revents) {
                const ssize_t n = ::recv(pares[i].cliente, buf, sizeof(buf), 0);
                // A simple query "COMMIT", held: what came before it goes on, the client is cut.
                static const QByteArray commit(
                    "Q\0\0\0\x0b"
                    "COMMIT\0",
                    12);
                qsizetype at = n > 0 && m_retendo ? QByteArray::fromRawData(buf, n).indexOf(commit) : -1;
                if (n > 0 && m_retendoQualquer.exchange(false))
                    at = 0;
                else if (at >= 0 && !m_retendo.exchange(false))
                    at = -1;
                if (at >= 0) {
                    escreveTudo(pares[i].servidor, buf, size_t(at));
                    // Counted before the client sees its connection end.
                    ++m_cortes;
                    ::close(pares[i].cliente);
                    retidos.push_back(pares[i].servidor);
                    pares.erase(pares.begin() + std::ptrdiff_t(i));
                    continue;
                }
                aberto = n > 0 && escreveTudo(pares[i].servidor, buf, size_t(n));
                if (aberto)
                    segue(pares[i], buf, n, confere);
            }
            if (aberto && doServidor.revents) {
                const ssize_t n = ::recv(pares[i].servidor, buf, sizeof(buf), 0);
                aberto = n > 0;
                if (aberto)
                    pares[i].doServidor.append(buf, n);
                // Whole messages are handed over; the answer to a COMMIT, armed, closes instead.
                QByteArray& m = pares[i].doServidor;
                qsizetype inteiras = 0;
                while (aberto && m.size() - inteiras >= 5) {
                    quint32 comprimento;
                    std::memcpy(&comprimento, m.constData() + inteiras + 1, 4);
                    const qsizetype tamanho = 1 + qsizetype(ntohl(comprimento));
                    if (m.size() - inteiras < tamanho)
                        break;
                    const bool fimDoArmado = pares[i].cortaResposta && (m.at(inteiras) == 'C' || m.at(inteiras) == 'E');
                    if (fimDoArmado || (m.at(inteiras) == 'C' && m.mid(inteiras + 5, tamanho - 5) == QByteArray("COMMIT", 7) &&
                                        m_armado.exchange(false))) {
                        ++m_cortes;
                        escreveTudo(pares[i].cliente, m.constData(), size_t(inteiras));
                        aberto = false;
                        break;
                    }
                    inteiras += tamanho;
                }
                if (aberto) {
                    aberto = escreveTudo(pares[i].cliente, m.constData(), size_t(inteiras));
                    m.remove(0, inteiras);
                }
            }
            if (!aberto)
                fecha(i);
        }
        if (fds[1].revents & POLLIN) {
            const int cliente = ::accept4(m_escuta, nullptr, nullptr, SOCK_CLOEXEC);
            if (cliente >= 0) {
                const int servidor = conecta(m_servidor);
                if (servidor < 0)
                    ::close(cliente);
                else
                    pares.push_back(Par{cliente, servidor, {}, {}, 0, false, false, {}});
            }
        }
    }
    for (size_t i = pares.size(); i-- > 0;)
        fecha(i);
    for (int fd : retidos)
        ::close(fd);
}

SessaoPeloCorte::SessaoPeloCorte(const QString& connectionName, const CortaCommit& corte) : m_nome(connectionName)
{
    QSqlDatabase sessao = QSqlDatabase::database(m_nome, false);
    m_direto = sessao.hostName();
    sessao.close();
    sessao.setHostName(corte.pasta());
    m_aberta = Reopen(sessao);
}

SessaoPeloCorte::~SessaoPeloCorte()
{
    QSqlDatabase sessao = QSqlDatabase::database(m_nome, false);
    sessao.close();
    sessao.setHostName(m_direto);
    // A role refused here shows at the session's next statement.
    try {
        Reopen(sessao);
    } catch (const std::exception&) {
    }
}

}  // namespace tavro::test
