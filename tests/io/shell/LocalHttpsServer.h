#pragma once
// A small HTTPS server on 127.0.0.1 (port of the system's choosing) for the tests of the
// network client: it answers each path from a table and records every request line it
// gets. Its certificates are made when the test runs, by the openssl command, so no key
// lives in the repository (the host names are in the certificates' alternative names only): a test authority, a server certificate it signed for 127.0.0.1
// and localhost, one it signed for another host name, and one signed by an authority
// nobody trusts.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QString>

#include <filesystem>
#include <memory>

namespace brillor::test {

struct TestCertificates {
    QSslCertificate authority; // trusted by the client under test
    QSslCertificate server;    // 127.0.0.1 and localhost, by the authority
    QSslCertificate otherHost; // "other.invalid", by the authority
    QSslCertificate untrusted; // 127.0.0.1, by an unknown authority
    QSslKey key;               // the key of all three server certificates
    // Made once per test program in a temporary folder; empty when openssl failed.
    static const TestCertificates& get();
    bool valid() const { return !authority.isNull() && !key.isNull(); }
};

// The client's TLS settings that trust the test authority (and nothing else).
QSslConfiguration trustingTestAuthority();

class LocalHttpsServer {
public:
    struct Route {
        int status = 200;
        QByteArray body;
        QByteArray location; // a Location header (for a redirect)
        bool stall = false;  // never answers
    };

    explicit LocalHttpsServer(const QSslCertificate& certificate);
    ~LocalHttpsServer();

    QMap<QByteArray, Route> routes; // by path with query, as the request line has it
    QList<QByteArray> requestLines; // "GET /path HTTP/1.1", in order

    quint16 port() const;
    QString base() const; // "https://127.0.0.1:port"

private:
    std::unique_ptr<QSslServer> server_;
    void answer(QSslSocket* socket, QByteArray& buffer);
};

} // namespace brillor::test
