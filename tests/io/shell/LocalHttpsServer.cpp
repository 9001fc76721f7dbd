#include "LocalHttpsServer.h"

#include "support/TempDir.h"

#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QSslSocket>

namespace brillor::test {

namespace {

bool openssl(const std::filesystem::path& folder, const QStringList& arguments)
{
    QProcess process;
    process.setWorkingDirectory(QString::fromStdString(folder.string()));
    process.start(QStringLiteral("openssl"), arguments);
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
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

TestCertificates make()
{
    static TempDir dir; // lives as long as the test program
    const auto& d = dir.path();
    TestCertificates made;
    const QStringList ec = {QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                            QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
    const auto authority = [&](const QString& name) {
        return openssl(d, QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ec +
                              QStringList{QStringLiteral("-keyout"), name + QStringLiteral(".key"),
                                          QStringLiteral("-out"), name + QStringLiteral(".pem"),
                                          QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                                          QStringLiteral("/CN=") + name});
    };
    if (!authority(QStringLiteral("ca")) || !authority(QStringLiteral("rogue")))
        return made;
    if (!openssl(d, QStringList{QStringLiteral("req"), QStringLiteral("-new")} + ec +
                        QStringList{QStringLiteral("-keyout"), QStringLiteral("server.key"), QStringLiteral("-out"),
                                    QStringLiteral("server.csr"), QStringLiteral("-subj"),
                                    QStringLiteral("/CN=test server")}))
        return made;
    const auto sign = [&](const QString& by, const QString& names, const QString& out) {
        writeText(d / (out.toStdString() + ".ext"), "subjectAltName=" + names.toLatin1() + "\n");
        return openssl(d, {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
                           QStringLiteral("server.csr"), QStringLiteral("-CA"), by + QStringLiteral(".pem"),
                           QStringLiteral("-CAkey"), by + QStringLiteral(".key"), QStringLiteral("-CAcreateserial"),
                           QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-extfile"),
                           out + QStringLiteral(".ext"), QStringLiteral("-out"), out + QStringLiteral(".pem")});
    };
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
    static const TestCertificates certificates = make();
    return certificates;
}

QSslConfiguration trustingTestAuthority()
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setCaCertificates({TestCertificates::get().authority});
    return configuration;
}

LocalHttpsServer::LocalHttpsServer(const QSslCertificate& certificate) : server_(std::make_unique<QSslServer>())
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(certificate);
    configuration.setPrivateKey(TestCertificates::get().key);
    server_->setSslConfiguration(configuration);
    QObject::connect(server_.get(), &QTcpServer::pendingConnectionAvailable, server_.get(), [this] {
        while (server_->hasPendingConnections()) {
            auto* socket = static_cast<QSslSocket*>(server_->nextPendingConnection());
            auto buffer = std::make_shared<QByteArray>();
            QObject::connect(socket, &QSslSocket::readyRead, socket, [this, socket, buffer] {
                *buffer += socket->readAll();
                answer(socket, *buffer);
            });
            QObject::connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
            if (socket->bytesAvailable() > 0)
                Q_EMIT socket->readyRead();
        }
    });
    server_->listen(QHostAddress::LocalHost, 0);
}

LocalHttpsServer::~LocalHttpsServer() = default;

quint16 LocalHttpsServer::port() const { return server_->serverPort(); }

QString LocalHttpsServer::base() const { return QStringLiteral("https://127.0.0.1:%1").arg(port()); }

void LocalHttpsServer::answer(QSslSocket* socket, QByteArray& buffer)
{
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    const QByteArray line = buffer.left(buffer.indexOf("\r\n"));
    buffer.remove(0, end + 4);
    requestLines.append(line);
    const QList<QByteArray> parts = line.split(' ');
    const QByteArray path = parts.size() > 1 ? parts[1] : QByteArray();
    const Route route = routes.value(path, Route{404, "not here", {}, false});
    if (route.stall)
        return;
    QByteArray response = "HTTP/1.1 " + QByteArray::number(route.status) + " X\r\nContent-Length: " +
                          QByteArray::number(route.body.size()) + "\r\n";
    if (!route.location.isEmpty())
        response += "Location: " + route.location + "\r\n";
    response += "\r\n" + route.body;
    socket->write(response);
}

} // namespace brillor::test
