/*
 * Makes throwaway certificates with the openssl command and answers HTTPS requests on the loopback
 * address from a table of routes. The certificates are made once, on first use, and shared by the
 * client configuration and by each server. A server hands the bytes of a connection to a buffer of
 * that connection, and once a request's headers are complete it notes the request line and writes
 * the route's answer. It works through Qt signals, so the test must keep the event loop running
 * for anything to be answered.
 */
#include "LocalHttpsServer.h"

#include "support/TempDir.h"

#include <QFile>
#include <QHostAddress>
#include <QSslSocket>

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace brillor::test {

namespace {

// Runs the openssl command in folder; true when it ends with status 0. Through posix_spawn
// rather than QProcess: QProcess starts its child with clone() sharing the test program's
// memory until the exec, and ThreadSanitizer's clone interceptor then does its fork
// bookkeeping in the child on the parent's own state. The parent comes back with its lock
// tracking broken, and every later lock hand-off in the test program reads as a race.
bool openssl(const std::filesystem::path& folder, const QStringList& arguments)
{
    std::vector<std::string> args{"openssl"};
    for (const QString& a : arguments)
        args.push_back(a.toStdString());
    // The pointers lead into the strings of args, so args must be complete before this loop and
    // outlive the spawn.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // Only the child changes folder: relative names like ca.pem land in the folder while the test
    // program's own working folder stays as it is.
    posix_spawn_file_actions_addchdir_np(&files, folder.c_str());
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // posix_spawnp returns the error number itself and does not report through errno.
    const int rc = posix_spawnp(&pid, "openssl", &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (rc != 0)
        return false;
    int status = 0;
    // A signal can interrupt the wait before the child has ended, so EINTR waits again.
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

QByteArray readAll(const std::filesystem::path& file)
{
    QFile f(QString::fromStdString(file.string()));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeText(const std::filesystem::path& file, const QByteArray& text)
{
    QFile f(QString::fromStdString(file.string()));
    if (f.open(QIODevice::WriteOnly))
        f.write(text);
}

// Each step needs the files of the one before. When a step fails, the result goes back with its
// certificates and key still unset.
TestCertificates make()
{
    static TempDir dir; // lives as long as the test program
    const auto& d = dir.path();
    TestCertificates made;
    // Without -nodes openssl would ask for a passphrase for the key, and its input is /dev/null.
    const QStringList ec = {QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                            QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
    // Makes a self-signed authority: "ca" gives ca.key and ca.pem with the subject /CN=ca.
    const auto authority = [&](const QString& name) {
        return openssl(d, QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ec +
                              QStringList{QStringLiteral("-keyout"), name + QStringLiteral(".key"),
                                          QStringLiteral("-out"), name + QStringLiteral(".pem"),
                                          QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                                          QStringLiteral("/CN=") + name});
    };
    if (!authority(QStringLiteral("ca")) || !authority(QStringLiteral("rogue")))
        return made;
    // One key and one request serve all three certificates below, which is why a single key fits
    // whichever certificate a server is given.
    if (!openssl(d, QStringList{QStringLiteral("req"), QStringLiteral("-new")} + ec +
                        QStringList{QStringLiteral("-keyout"), QStringLiteral("server.key"), QStringLiteral("-out"),
                                    QStringLiteral("server.csr"), QStringLiteral("-subj"),
                                    QStringLiteral("/CN=test server")}))
        return made;
    // The host names go in through the extension file, so it must be written before openssl runs.
    // For out "server" the files are server.ext and server.pem.
    const auto sign = [&](const QString& by, const QString& names, const QString& out) {
        writeText(d / (out.toStdString() + ".ext"), "subjectAltName=" + names.toLatin1() + "\n");
        return openssl(d, {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
                           QStringLiteral("server.csr"), QStringLiteral("-CA"), by + QStringLiteral(".pem"),
                           QStringLiteral("-CAkey"), by + QStringLiteral(".key"), QStringLiteral("-CAcreateserial"),
                           QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-extfile"),
                           out + QStringLiteral(".ext"), QStringLiteral("-out"), out + QStringLiteral(".pem")});
    };
    // Each bad certificate differs from the good one in one respect: "other" has the right
    // authority but a foreign host name, "untrusted" has the right names but the rogue authority.
    if (!sign(QStringLiteral("ca"), QStringLiteral("IP:127.0.0.1,DNS:localhost"), QStringLiteral("server")) ||
        !sign(QStringLiteral("ca"), QStringLiteral("DNS:other.invalid"), QStringLiteral("other")) ||
        !sign(QStringLiteral("rogue"), QStringLiteral("IP:127.0.0.1,DNS:localhost"), QStringLiteral("untrusted")))
        return made;
    made.authority = QSslCertificate(readAll(d / "ca.pem"));
    made.server = QSslCertificate(readAll(d / "server.pem"));
    made.otherHost = QSslCertificate(readAll(d / "other.pem"));
    made.untrusted = QSslCertificate(readAll(d / "untrusted.pem"));
    made.key = QSslKey(readAll(d / "server.key"), QSsl::Ec);
    return made;
}

} // namespace

const TestCertificates& TestCertificates::get()
{
    // Initialised on the first call only, so a failed attempt is kept too and not repeated.
    static const TestCertificates certificates = make();
    return certificates;
}

QSslConfiguration trustingTestAuthority()
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    // This replaces the list of authorities, so the system's own do not count for this
    // configuration.
    configuration.setCaCertificates({TestCertificates::get().authority});
    return configuration;
}

LocalHttpsServer::LocalHttpsServer(const QSslCertificate& certificate) : server_(std::make_unique<QSslServer>())
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(certificate);
    configuration.setPrivateKey(TestCertificates::get().key);
    server_->setSslConfiguration(configuration);
    // The handler captures this, so the server object must stay at its address while connections
    // can arrive.
    QObject::connect(server_.get(), &QTcpServer::pendingConnectionAvailable, server_.get(), [this] {
        while (server_->hasPendingConnections()) {
            auto* socket = static_cast<QSslSocket*>(server_->nextPendingConnection());
            // Held by the handler below, so each connection has its own buffer for as long as its
            // socket exists.
            auto buffer = std::make_shared<QByteArray>();
            QObject::connect(socket, &QSslSocket::readyRead, socket, [this, socket, buffer] {
                *buffer += socket->readAll();
                answer(socket, *buffer);
            });
            QObject::connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
            // Bytes that arrived before the handler was connected have already been signalled, and
            // a client waiting for its answer may send no more. The signal is therefore raised by
            // hand.
            if (socket->bytesAvailable() > 0)
                Q_EMIT socket->readyRead();
        }
    });
    // Port 0 lets the system pick a free port, so several servers can run side by side.
    server_->listen(QHostAddress::LocalHost, 0);
}

LocalHttpsServer::~LocalHttpsServer() = default;

quint16 LocalHttpsServer::port() const { return server_->serverPort(); }

// The address is written as a number because the good certificate names IP:127.0.0.1.
QString LocalHttpsServer::base() const { return QStringLiteral("https://127.0.0.1:%1").arg(port()); }

void LocalHttpsServer::answer(QSslSocket* socket, QByteArray& buffer)
{
    // A request can arrive in pieces; until the blank line is there, the bytes stay in the buffer
    // for the next call.
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    const QByteArray line = buffer.left(buffer.indexOf("\r\n"));
    // For "GET /x HTTP/1.1" and a blank line, end is 15 and 19 bytes go; whatever follows stays in
    // the buffer.
    buffer.remove(0, end + 4);
    // Noted before the route is looked up, so stalled and unknown paths count as requests too.
    requestLines.append(line);
    const QList<QByteArray> parts = line.split(' ');
    const QByteArray path = parts.size() > 1 ? parts[1] : QByteArray();
    const Route route = routes.value(path, Route{404, "not here", {}, false});
    // The connection stays open without a byte of answer, leaving the client to time out or
    // cancel.
    if (route.stall)
        return;
    // The length tells the client where the body ends, since the connection is not closed after
    // the answer.
    QByteArray response = "HTTP/1.1 " + QByteArray::number(route.status) + " X\r\nContent-Length: " +
                          QByteArray::number(route.body.size()) + "\r\n";
    if (!route.location.isEmpty())
        response += "Location: " + route.location + "\r\n";
    response += "\r\n" + route.body;
    socket->write(response);
}

} // namespace brillor::test
