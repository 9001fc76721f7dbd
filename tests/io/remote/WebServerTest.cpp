// The web remote's HTTP server on 127.0.0.1 with a free port, driven over raw sockets: the
// answer's head, split and kept-alive requests, the library's bounds, and a stop while a
// request waits for the main thread.
#include "io/remote/WebServer.h"

#include "support/CoreApp.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brillor::test {
namespace {

QCoreApplication& app() { return test::coreApp(); }

// A client socket from a loopback address of the test's choosing.
int connectFrom(const char* from, int32_t port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    inet_pton(AF_INET, from, &local.sin_addr);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
        ::close(fd);
        return -1;
    }
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&server), sizeof server) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void sendAll(int fd, const std::string& data) { ASSERT_EQ(::send(fd, data.data(), data.size(), MSG_NOSIGNAL), static_cast<ssize_t>(data.size())); }

// One whole answer (head and Content-Length bytes), the main thread's events running
// meanwhile; "" when the server closed or nothing came within the time.
std::string readAnswer(int fd, int timeoutMs = 5000, bool pumpEvents = true)
{
    std::string in;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        const auto headEnd = in.find("\r\n\r\n");
        if (headEnd != std::string::npos) {
            std::size_t length = 0;
            if (const auto at = in.find("Content-Length: "); at != std::string::npos && at < headEnd)
                length = std::stoul(in.substr(at + 16));
            if (in.size() >= headEnd + 4 + length)
                return in;
        }
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 10) > 0) {
            char buffer[8192];
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                return in;
            in.append(buffer, static_cast<std::size_t>(n));
        } else if (pumpEvents) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
    }
    return in;
}

// The server closed the socket (within the time).
bool closedByServer(int fd, int timeoutMs)
{
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0)
        return false;
    char c;
    return ::recv(fd, &c, 1, MSG_DONTWAIT) <= 0;
}

struct Served {
    std::vector<std::string> targets, methods, peers;
};

struct ServerRig {
    Served served;
    WebServer server{[this](const std::string& method, const std::string& target, const std::string& peer,
                            std::time_t now) {
        served.methods.push_back(method);
        served.targets.push_back(target);
        served.peers.push_back(peer);
        WebReply r;
        r.status = target == "/missing" ? 404 : 200;
        r.contentType = "text/html";
        r.date = httpDate(now);
        r.expires = httpDate(now + 60);
        r.body = target == "/missing" ? "" : "body of " + target;
        return r;
    }};
    ServerRig()
    {
        app();
        EXPECT_EQ(server.start(0, "127.0.0.1"), "");
        EXPECT_GT(server.port(), 0);
    }
};

TEST(WebServerTest, AnswersWithOurHeadersAndKeepsTheConnection)
{
    ServerRig rig;
    const int fd = connectFrom("127.0.0.1", rig.server.port());
    ASSERT_GE(fd, 0);
    sendAll(fd, "GET /a%20b/../x?PageID=1&b=%2541 HTTP/1.1\r\nHost: t\r\n\r\n");
    const std::string first = readAnswer(fd);
    EXPECT_EQ(first.rfind("HTTP/1.1 200", 0), 0u) << first;
    for (const char* header : {"\r\nServer: Brillor\r\n", "\r\nContent-Type: text/html\r\n", "\r\nCache-control: private\r\n",
                               "\r\nExpires: ", "\r\nDate: ", "\r\nContent-Length: 36\r\n"})
        EXPECT_NE(first.find(header), std::string::npos) << header << " in " << first;
    EXPECT_TRUE(first.ends_with("\r\n\r\nbody of /a%20b/../x?PageID=1&b=%2541"));
    // The target reaches the handler as it was sent: no decoding, no dot segments removed.
    ASSERT_EQ(rig.served.targets.size(), 1u);
    EXPECT_EQ(rig.served.targets[0], "/a%20b/../x?PageID=1&b=%2541");
    EXPECT_EQ(rig.served.peers[0], "127.0.0.1");

    // The same connection serves a second request, sent in pieces.
    sendAll(fd, "GET /missing HT");
    QCoreApplication::processEvents();
    ::usleep(50000);
    sendAll(fd, "TP/1.1\r\nHost: t\r\n\r\n");
    const std::string second = readAnswer(fd);
    EXPECT_EQ(second.rfind("HTTP/1.1 404", 0), 0u) << second;
    EXPECT_NE(second.find("Content-Length: 0\r\n"), std::string::npos);
    EXPECT_EQ(rig.served.targets.size(), 2u);

    // HEAD gets the head only.
    sendAll(fd, "HEAD /h HTTP/1.1\r\nHost: t\r\n\r\n");
    std::string head = readAnswer(fd, 1000);
    EXPECT_EQ(head.rfind("HTTP/1.1 200", 0), 0u) << head;
    EXPECT_TRUE(head.ends_with("\r\n\r\n")) << head;
    ::close(fd);
}

TEST(WebServerTest, OversizedHeadsAndBodiesAreRefusedBeforeTheHandler)
{
    ServerRig rig;
    int fd = connectFrom("127.0.0.1", rig.server.port());
    sendAll(fd, "GET /big HTTP/1.1\r\nHost: t\r\nX-Fill: " + std::string(40 * 1024, 'a') + "\r\n\r\n");
    const std::string big = readAnswer(fd);
    EXPECT_EQ(big.rfind("HTTP/1.1 431", 0), 0u) << big.substr(0, 40);
    ::close(fd);

    fd = connectFrom("127.0.0.1", rig.server.port());
    sendAll(fd, "POST /post HTTP/1.1\r\nHost: t\r\nContent-Length: 5000\r\n\r\n" + std::string(5000, 'b'));
    const std::string post = readAnswer(fd);
    EXPECT_EQ(post.rfind("HTTP/1.1 413", 0), 0u) << post.substr(0, 40);
    ::close(fd);

    // A small body is read and the request answered.
    fd = connectFrom("127.0.0.1", rig.server.port());
    sendAll(fd, "POST /small HTTP/1.1\r\nHost: t\r\nContent-Length: 3\r\n\r\nabc");
    EXPECT_EQ(readAnswer(fd).rfind("HTTP/1.1 200", 0), 0u);
    ::close(fd);
    EXPECT_EQ(rig.served.targets, (std::vector<std::string>{"/small"}));
    EXPECT_EQ(rig.served.methods, (std::vector<std::string>{"POST"}));
}

TEST(WebServerTest, IdleClientsOfOneAddressCannotStarveAnother)
{
    ServerRig rig;
    std::vector<int> idle;
    for (int i = 0; i < 70; ++i) {
        const int fd = connectFrom("127.0.0.1", rig.server.port());
        if (fd >= 0)
            idle.push_back(fd);
    }
    // Beyond the per-address limit the server drops the connections it accepted.
    int dropped = 0;
    for (const int fd : idle)
        dropped += closedByServer(fd, 50) ? 1 : 0;
    EXPECT_GE(dropped, 70 - static_cast<int>(WebServer::kPerAddressLimit));

    QElapsedTimer clock;
    clock.start();
    const int other = connectFrom("127.0.0.2", rig.server.port());
    ASSERT_GE(other, 0);
    sendAll(other, "GET /other HTTP/1.1\r\nHost: t\r\n\r\n");
    const std::string answer = readAnswer(other, 2000);
    EXPECT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << answer;
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_EQ(rig.served.peers, (std::vector<std::string>{"127.0.0.2"}));
    ::close(other);
    for (const int fd : idle)
        ::close(fd);
}

TEST(WebServerTest, StopAnswersAWaitingRequestWith503)
{
    ServerRig rig;
    const int fd = connectFrom("127.0.0.1", rig.server.port());
    sendAll(fd, "GET /waits HTTP/1.1\r\nHost: t\r\n\r\n");
    // The request is queued for the main thread, which does not run before the stop.
    ::usleep(100000);
    rig.server.stop();
    const std::string answer = readAnswer(fd, 2000, false);
    EXPECT_EQ(answer.rfind("HTTP/1.1 503", 0), 0u) << answer;
    EXPECT_EQ(rig.server.port(), 0);
    // The queued call dies with the stop: the handler never runs.
    QCoreApplication::processEvents();
    EXPECT_TRUE(rig.served.targets.empty());
    ::close(fd);
}

} // namespace
} // namespace brillor::test
