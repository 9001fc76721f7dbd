// The update check and the network client against a local HTTPS server: every answer the
// server can give comes to its text, and a server whose certificate is not trusted gets
// no request at all.

#include "LocalHttpsServer.h"
#include "engine/shell/UpdateCheck.h"
#include "io/shell/HttpsGet.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/CoreApp.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QDir>
#include <QDirIterator>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTimer>

namespace brillor {
namespace {

using test::LocalHttpsServer;
using test::TestCertificates;
using Kind = UpdateOutcome::Kind;

QCoreApplication& app() { return test::coreApp(); }

// How long a transfer may go without a byte before it counts as timed out. A sanitizer's
// build makes Qt's TLS handshake on a busy machine take longer than the plain build's wait,
// which would turn every answer into a timeout.
#if defined(BRILLOR_SANITIZED)
constexpr std::chrono::milliseconds kTransferTimeout{3000};
#else
constexpr std::chrono::milliseconds kTransferTimeout{300};
#endif

// Runs the event loop until the condition holds (at most ten seconds).
template <typename Condition> bool waitFor(Condition condition)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

QByteArray versionFile(const char* major, const char* minor, const char* rev)
{
    return QByteArray("[CurrentVersion]\r\ntheMajor=") + major + "\r\ntheMinor=" + minor + "\r\ntheRev=" + rev + "\r\n";
}

// Every file below the folder, with its size.
std::vector<std::string> filesBelow(const QString& folder)
{
    std::vector<std::string> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        files.push_back((it.filePath() + QLatin1Char(' ') + QString::number(it.fileInfo().size())).toStdString());
    }
    std::sort(files.begin(), files.end());
    return files;
}

class HttpsGetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app();
        if (!QSslSocket::supportsSsl())
            GTEST_SKIP() << "Qt has no TLS backend here";
        if (!TestCertificates::get().valid())
            GTEST_SKIP() << "the openssl command could not make the test certificates";
        http.setTlsConfiguration(test::trustingTestAuthority());
    }

    QNetworkAccessManager manager;
    HttpsGet http{manager};

    std::optional<UpdateOutcome> check(const QString& base, UpdateCheck& updates)
    {
        std::optional<UpdateOutcome> outcome;
        updates.start(base.toStdString(), false, [&](const UpdateOutcome& o) { outcome = o; });
        waitFor([&] { return outcome.has_value(); });
        return outcome;
    }

    HttpReply fetch(const QString& url)
    {
        std::optional<HttpReply> reply;
        http.get(url.toStdString(), 4096, [&](const HttpReply& r) { reply = r; });
        EXPECT_TRUE(waitFor([&] { return reply.has_value(); }));
        return reply.value_or(HttpReply{});
    }
};

TEST_F(HttpsGetTest, EachAnswerOfTheServerComesToItsText)
{
    LocalHttpsServer server(TestCertificates::get().server);
    LocalHttpsServer otherPort(TestCertificates::get().server);
    otherPort.routes["/currentVersion.ini"] = {200, versionFile("9", "0", "0"), {}, false};
    http.setTransferTimeout(kTransferTimeout);
    const std::string failed = "Could not check for updates: ";
    const struct {
        LocalHttpsServer::Route route;
        Kind kind;
        std::string text; // a prefix for the texts Qt words
    } cases[] = {
        {{200, versionFile("4", "6", "3"), {}, false}, Kind::Newer,
         "A newer version: 4.6.3  is available. Install it the way this program was installed."},
        {{200, versionFile("4", "6", "2"), {}, false}, Kind::UpToDate,
         "No Update Needed! You have the latest Version: 4.6.2 Server Version: 4.6.2."},
        {{200, {}, {}, false}, Kind::NoConnection, " Could not get internet connection."},
        {{404, "none", {}, false}, Kind::Failed, failed + "the server answered with status 404."},
        {{500, versionFile("9", "9", "9"), {}, false}, Kind::Failed, failed + "the server answered with status 500."},
        {{200, versionFile("4a", "0", "0"), {}, false}, Kind::Failed, failed + "theMajor is not a whole number: \"4a\""},
        {{200, QByteArray(5000, ';'), {}, false}, Kind::Failed, failed + "the answer is larger than 4096 bytes."},
        {{200, {}, {}, true}, Kind::Failed, failed + "the transfer timed out."},
        {{301, {}, server.base().replace("https:", "http:").toLatin1() + "/plain.ini", false}, Kind::Failed, failed},
        {{302, {}, otherPort.base().toLatin1() + "/currentVersion.ini", false}, Kind::Failed, failed},
        // Within the same server a redirect is followed.
        {{301, {}, server.base().toLatin1() + "/moved.ini", false}, Kind::UpToDate,
         "No Update Needed! You have the latest Version: 4.6.2 Server Version: 4.6.1."},
    };
    server.routes["/moved.ini"] = {200, versionFile("4", "6", "1"), {}, false};
    // The check keeps what it reads in memory: neither the working folder (the program
    // folder of a running program) nor the cache gets a file.
    test::TempDir workingFolder;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(QString::fromStdString(workingFolder.path().string()));
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    const auto cacheBefore = filesBelow(cache);
    for (const auto& c : cases) {
        server.routes["/currentVersion.ini"] = c.route;
        UpdateCheck updates(http, ProgramVersion{4, 6, 2});
        const auto outcome = check(server.base(), updates);
        ASSERT_TRUE(outcome) << c.text;
        EXPECT_EQ(outcome->kind, c.kind) << c.text << " | " << outcome->text;
        EXPECT_EQ(outcome->text.substr(0, c.text.size()), c.text) << outcome->text;
        EXPECT_GT(outcome->text.size(), c.text.size() - 1 + (c.text == failed)) << "a reason is given";
    }
    EXPECT_TRUE(filesBelow(QDir::currentPath()).empty());
    EXPECT_EQ(filesBelow(cache), cacheBefore);
    QDir::setCurrent(previous);
    EXPECT_EQ(server.requestLines.size(), std::size(cases) + 1); // the followed redirect asks twice
    EXPECT_TRUE(otherPort.requestLines.empty()); // the redirect to another port was not followed
}

TEST_F(HttpsGetTest, CancelDuringAStallEndsTheCheckWithoutAText)
{
    LocalHttpsServer server(TestCertificates::get().server);
    server.routes["/currentVersion.ini"] = {200, {}, {}, true};
    UpdateCheck updates(http, ProgramVersion{4, 6, 2});
    std::optional<UpdateOutcome> outcome;
    updates.start(server.base().toStdString(), false, [&](const UpdateOutcome& o) { outcome = o; });
    ASSERT_TRUE(waitFor([&] { return server.requestLines.size() == 1; }));
    updates.cancel();
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->kind, Kind::Cancelled);
    EXPECT_EQ(outcome->text, "");
    EXPECT_FALSE(outcome->show);
}

TEST_F(HttpsGetTest, AServerWhoseCertificateIsNotTrustedGetsNoRequest)
{
    for (const QSslCertificate& certificate : {TestCertificates::get().untrusted, TestCertificates::get().otherHost}) {
        LocalHttpsServer server(certificate);
        server.routes["/currentVersion.ini"] = {200, versionFile("9", "0", "0"), {}, false};
        const HttpReply reply = fetch(server.base() + "/currentVersion.ini");
        EXPECT_EQ(reply.kind, HttpReply::Kind::Failed);
        EXPECT_EQ(reply.error.rfind("the server's certificate was refused: ", 0), 0u) << reply.error;
        EXPECT_TRUE(server.requestLines.empty());
    }
    // The same client trusts a certificate of the test authority for this host.
    LocalHttpsServer trusted(TestCertificates::get().server);
    trusted.routes["/x"] = {200, "ok", {}, false};
    const HttpReply reply = fetch(trusted.base() + "/x");
    EXPECT_EQ(reply.kind, HttpReply::Kind::Answered);
    EXPECT_EQ(reply.body, "ok");
}

TEST_F(HttpsGetTest, OnlyHttpsIsUsedAndAnUnreachableServerIsNoConnection)
{
    LocalHttpsServer server(TestCertificates::get().server);
    server.routes["/x"] = {200, "ok", {}, false};
    for (const QString& url : {server.base().replace("https:", "http:") + "/x", QStringLiteral("ftp://127.0.0.1/x"),
                               QStringLiteral("not a url")}) {
        const HttpReply reply = fetch(url);
        EXPECT_EQ(reply.kind, HttpReply::Kind::Failed) << url.toStdString();
        EXPECT_EQ(reply.error, "only https:// addresses are used.");
    }
    EXPECT_TRUE(server.requestLines.empty());

    quint16 closedPort = 0;
    {
        LocalHttpsServer gone(TestCertificates::get().server);
        closedPort = gone.port();
    }
    const HttpReply reply = fetch(QStringLiteral("https://127.0.0.1:%1/x").arg(closedPort));
    EXPECT_EQ(reply.kind, HttpReply::Kind::NoConnection) << reply.error;
}

} // namespace
} // namespace brillor
