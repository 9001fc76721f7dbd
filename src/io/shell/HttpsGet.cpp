/*
 * Fetches one https address at a time through a shared QNetworkAccessManager and turns the outcome
 * into an HttpReply for the caller's callback. get() ends the request before it, stores the
 * callback and cap, and connects the reply's signals. While the transfer runs, cancel() and the
 * signal handlers only leave flags or TLS messages behind and abort where needed. Aborted or
 * complete, the transfer ends in finish(), where replyOf() reads those marks to choose the answer.
 */
#include "io/shell/HttpsGet.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslError>
#include <QTimer>
#include <QUrl>

namespace brillor {

namespace {

// Separates failures to reach a server, which replyOf() reports as NoConnection, from the rest,
// which become Failed.
bool unreachable(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
        return true;
    default:
        return false;
    }
}

HttpReply failure(HttpReply::Kind kind, const QString& reason)
{
    return HttpReply{kind, 0, {}, reason.toStdString()};
}

} // namespace

HttpsGet::HttpsGet(QNetworkAccessManager& manager, QObject* parent) : QObject(parent), manager_(manager) {}

HttpsGet::~HttpsGet()
{
    // Disconnected before the abort, because abort() emits finished at once and would otherwise
    // run the caller's callback during destruction. The QPointer is null if the manager has
    // already deleted the reply.
    if (reply_) {
        reply_->disconnect(this);
        reply_->abort();
        reply_->deleteLater();
    }
}

void HttpsGet::get(const std::string& url, std::size_t maxBytes, std::function<void(const HttpReply&)> done)
{
    // Must come before the fields below are overwritten: the earlier callback gets its Cancelled
    // answer inside this call, while done_ and cancelled_ still belong to that request.
    cancel();
    const QUrl address(QString::fromStdString(url), QUrl::StrictMode);
    if (!address.isValid() || address.scheme() != QLatin1String("https") || address.host().isEmpty()) {
        // Answered later, as every request is, so the caller's state is settled first.
        QTimer::singleShot(0, this, [done = std::move(done)] {
            if (done)
                done(failure(HttpReply::Kind::Failed, QStringLiteral("only https:// addresses are used.")));
        });
        return;
    }
    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    request.setTransferTimeout(static_cast<int>(timeout_.count()));
    if (tls_)
        request.setSslConfiguration(*tls_);

    done_ = std::move(done);
    maxBytes_ = maxBytes;
    cancelled_ = false;
    tooLarge_ = false;
    tlsErrors_.clear();
    QNetworkReply* reply = manager_.get(request);
    reply_ = reply;
    connect(reply, &QNetworkReply::sslErrors, this, [this](const QList<QSslError>& errors) {
        // Never ignored: the handshake fails, and these say why.
        for (const QSslError& e : errors)
            tlsErrors_ += (tlsErrors_.isEmpty() ? QString() : QStringLiteral("; ")) + e.errorString();
    });
    connect(reply, &QNetworkReply::downloadProgress, this, [this, reply](qint64 received, qint64 total) {
        const auto cap = static_cast<qint64>(maxBytes_);
        // The total is -1 while the length is unknown, so then only the received count can trip
        // the cap. With a cap of 1000, an announced length of 5000 aborts at the first progress
        // signal. The flag is set before abort(), since finish() runs inside it and reads the
        // flag.
        if (!tooLarge_ && (received > cap || total > cap)) {
            tooLarge_ = true;
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finish(reply); });
}

void HttpsGet::cancel()
{
    if (reply_) {
        cancelled_ = true;
        reply_->abort(); // finishes the reply, which answers Cancelled
    }
}

void HttpsGet::finish(QNetworkReply* reply)
{
    if (reply != reply_)
        return;
    // The answer is built while reply_ and the flags still describe this transfer. reply_ and
    // done_ are then cleared before the callback runs, so it may call get() again without
    // cancelling this reply or losing its new callback. The reply is deleted later because its own
    // signal is still being delivered.
    const HttpReply answer = replyOf(reply);
    reply_ = nullptr;
    reply->deleteLater();
    if (auto done = std::move(done_)) {
        done_ = nullptr;
        done(answer);
    }
}

HttpReply HttpsGet::replyOf(QNetworkReply* reply)
{
    // The flags are tested before the network error, because an abort by cancel() or by the cap
    // ends in the same OperationCanceledError as a transfer timeout.
    if (cancelled_)
        return failure(HttpReply::Kind::Cancelled, {});
    if (tooLarge_)
        return failure(HttpReply::Kind::Failed,
                       QStringLiteral("the answer is larger than %1 bytes.").arg(static_cast<qulonglong>(maxBytes_)));
    const QNetworkReply::NetworkError error = reply->error();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // An HTTP error status is an answer like any other; the caller judges it.
    if (error == QNetworkReply::NoError || (error >= QNetworkReply::ContentAccessDenied && status.isValid())) {
        // One byte more than the cap is asked for, to tell a full body from an oversized one: with
        // a cap of 1000, 1000 bytes pass and 1001 fail.
        const QByteArray body = reply->read(static_cast<qint64>(maxBytes_) + 1);
        if (body.size() > static_cast<qint64>(maxBytes_))
            return failure(HttpReply::Kind::Failed,
                           QStringLiteral("the answer is larger than %1 bytes.").arg(static_cast<qulonglong>(maxBytes_)));
        return HttpReply{HttpReply::Kind::Answered, status.toInt(), body.toStdString(), {}};
    }
    if (!tlsErrors_.isEmpty())
        return failure(HttpReply::Kind::Failed, QStringLiteral("the server's certificate was refused: ") + tlsErrors_ + ".");
    if (error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError)
        return failure(HttpReply::Kind::Failed, QStringLiteral("the transfer timed out."));
    if (unreachable(error))
        return failure(HttpReply::Kind::NoConnection, reply->errorString() + ".");
    return failure(HttpReply::Kind::Failed, reply->errorString() + ".");
}

} // namespace brillor
