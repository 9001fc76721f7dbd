#pragma once
// The engine's HttpGet over QNetworkAccessManager: https:// addresses only, the server's
// certificate and host name checked by the TLS configuration (the system's trusted
// authorities unless one is given), redirects followed only within the same scheme, host and
// port, a transfer timeout, and a body cap past which the transfer is aborted. The answer
// comes back on the thread that owns this object.

#include "engine/shell/HttpGet.h"

#include <QObject>
#include <QPointer>
#include <QSslConfiguration>

#include <chrono>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

namespace brillor {

class HttpsGet : public QObject, public HttpGet {
public:
    static constexpr std::chrono::milliseconds defaultTimeout{15000};

    explicit HttpsGet(QNetworkAccessManager& manager, QObject* parent = nullptr);
    ~HttpsGet() override;

    // The TLS settings of every request (its trusted authorities, say); unset: Qt's default.
    void setTlsConfiguration(const QSslConfiguration& configuration) { tls_ = configuration; }
    void setTransferTimeout(std::chrono::milliseconds timeout) { timeout_ = timeout; }

    void get(const std::string& url, std::size_t maxBytes, std::function<void(const HttpReply&)> done) override;
    void cancel() override;

private:
    QNetworkAccessManager& manager_;
    std::optional<QSslConfiguration> tls_;
    std::chrono::milliseconds timeout_ = defaultTimeout;

    QPointer<QNetworkReply> reply_;
    std::function<void(const HttpReply&)> done_;
    std::size_t maxBytes_ = 0;
    bool cancelled_ = false;
    bool tooLarge_ = false;
    QString tlsErrors_;

    void finish(QNetworkReply* reply);
    HttpReply replyOf(QNetworkReply* reply);
};

} // namespace brillor
