#pragma once
// A raw HTTP/1.1 exchange with a server of the running program on 127.0.0.1: the request
// goes out as written, and the answer is read while the program's events run (the server
// answers on the main thread).

#include "support/LoopbackClients.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <string>

namespace brillor::test {

// A port below 9999 (what the Preferences accept) that nothing listens on now. The search
// starts at a place of this process's own: tests run side by side would otherwise all find
// the same first free port, and all but one would fail to listen on it.
inline int32_t freeLowPort()
{
    constexpr int32_t kFirst = 8300, kStep = 7, kPorts = (9990 - kFirst) / kStep;
    const int32_t start = static_cast<int32_t>(::getpid() % kPorts);
    for (int32_t k = 0; k < kPorts; ++k) {
        const int32_t port = kFirst + ((start + k) % kPorts) * kStep;
        QTcpServer probe;
        if (probe.listen(QHostAddress::LocalHost, static_cast<quint16>(port)))
            return port;
    }
    return 0;
}

// The whole answer (head and body), or what came before the server closed or 5 s passed.
inline std::string httpExchange(int32_t port, const std::string& request)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&server), sizeof server) != 0) {
        ::close(fd);
        return {};
    }
    ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    std::string in;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 5000) {
        if (wholeAnswer(in))
            break;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 5) > 0) {
            char buffer[8192];
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            in.append(buffer, static_cast<std::size_t>(n));
        } else {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
    }
    ::close(fd);
    return in;
}

inline std::string httpGet(int32_t port, const std::string& target)
{
    return httpExchange(port, "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                                  "\r\nConnection: close\r\n\r\n");
}

inline std::string bodyOf(const std::string& answer)
{
    const auto at = answer.find("\r\n\r\n");
    return at == std::string::npos ? std::string{} : answer.substr(at + 4);
}

} // namespace brillor::test
