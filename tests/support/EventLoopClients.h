#pragma once
// A web server's clients in its tests, on the test's thread: whole answers read, and single
// requests timed, while the main thread's events run (the server answers through them).

#include "support/LoopbackClients.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <string>

namespace brillor::test {

// One whole answer (head and Content-Length bytes), the main thread's events running
// meanwhile; "" when the server closed or nothing came within the time.
inline std::string readAnswer(int fd, int timeoutMs = 5000, bool pumpEvents = true)
{
    std::string in;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        if (wholeAnswer(in))
            return in;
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

// The main thread's events run for the time given.
inline void runEventsFor(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// A request from a client of its own, under that Host; the milliseconds until its whole 200
// answer came, or -1 when none came within the time.
inline long long timedRequest(const char* from, int32_t port, const std::string& target, int timeoutMs,
                              const std::string& host = "t")
{
    QElapsedTimer clock;
    clock.start();
    const int fd = connectFrom(from, port);
    if (fd < 0)
        return -1;
    const std::string request = "GET " + target + " HTTP/1.1\r\nHost: " + host + "\r\n\r\n";
    ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    const std::string answer = readAnswer(fd, timeoutMs);
    ::close(fd);
    return answer.rfind("HTTP/1.1 200", 0) == 0 ? clock.elapsed() : -1;
}

} // namespace brillor::test
