#pragma once
// Raw TCP clients of a server on 127.0.0.1, from loopback addresses of the test's choosing,
// and slow clients that hold a server's places from a thread of their own: a web server's
// tests and the program's web remote tests flood the server with them.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace brillor::test {

inline std::string loopback(int host) { return "127.0.0." + std::to_string(host); }

// Whether an HTTP answer has come whole: its head, and as much body as its Content-Length says.
inline bool wholeAnswer(const std::string& in)
{
    const auto headEnd = in.find("\r\n\r\n");
    if (headEnd == std::string::npos)
        return false;
    std::size_t length = 0;
    if (const auto at = in.find("Content-Length: "); at != std::string::npos && at < headEnd)
        length = std::stoul(in.substr(at + 16));
    return in.size() >= headEnd + 4 + length;
}

// A client socket from that loopback address; -1 when the connect failed or took over 2 s
// (a full listen queue drops the attempt).
inline int connectFrom(const char* from, int32_t port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    timeval limit{2, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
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

// The server closed the socket (within the time).
inline bool closedByServer(int fd, int timeoutMs)
{
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0)
        return false;
    char c;
    return ::recv(fd, &c, 1, MSG_DONTWAIT) <= 0;
}

// Closes the sockets still open of a client's set (-1 for one closed already).
inline void closeAll(const std::vector<int>& fds)
{
    for (const int fd : fds)
        if (fd >= 0)
            ::close(fd);
}

// Slow clients on a thread of their own: `count` connections, `perAddress` from each loopback
// address from 127.0.0.<firstHost> on, each sent its opening once open and then one byte of `trickle`
// (if any) at every trickle pace; a connection the server closed is opened again at the next
// look. They stop and close their connections when the object goes, however the test ends.
class SlowClients {
public:
    struct Pace {
        int lookEveryMs;
        int trickleEveryMs;
    };
    SlowClients(int32_t port, std::size_t count, std::function<std::string(std::size_t k)> opening, std::string trickle,
                Pace pace, int firstHost = 10, std::size_t perAddress = 16)
        : thread_([this, port, count, opening = std::move(opening), trickle = std::move(trickle), pace, firstHost,
                   perAddress] {
              std::vector<int> fds(count, -1);
              const int roundsPerTrickle = std::max(1, pace.trickleEveryMs / pace.lookEveryMs);
              std::size_t at = 0;
              for (int round = 0; running_; ++round) {
                  const bool trickling = round % roundsPerTrickle == 0;
                  for (std::size_t k = 0; k < fds.size() && running_; ++k) {
                      if (fds[k] >= 0 && closedByServer(fds[k], 0)) {
                          ::close(fds[k]);
                          fds[k] = -1;
                      }
                      if (fds[k] < 0) {
                          fds[k] = connectFrom(loopback(firstHost + static_cast<int>(k / perAddress)).c_str(), port);
                          if (fds[k] >= 0) {
                              const std::string head = opening(k);
                              ::send(fds[k], head.data(), head.size(), MSG_NOSIGNAL);
                          }
                      } else if (trickling && !trickle.empty()) {
                          ::send(fds[k], &trickle[at % trickle.size()], 1, MSG_NOSIGNAL);
                      }
                  }
                  if (trickling)
                      ++at;
                  const int slice = std::min(pace.lookEveryMs, 100);
                  for (int t = 0; t < pace.lookEveryMs / slice && running_; ++t)
                      std::this_thread::sleep_for(std::chrono::milliseconds(slice));
              }
              closeAll(fds);
          })
    {
    }
    ~SlowClients() { stop(); }
    void stop()
    {
        running_ = false;
        if (thread_.joinable())
            thread_.join();
    }

private:
    std::atomic<bool> running_{true};
    std::thread thread_;
};

// Pipelining clients on a thread of their own: `count` connections, 16 from each loopback
// address from 127.0.0.<firstHost> on, each sending `burst` (many requests in one write) once
// open and reading its answers; a connection the server closed is opened again at once.
// They end when the object goes, or by themselves after 30 s (a main thread that never came
// back to the test would not end them).
class PipeliningClients {
public:
    PipeliningClients(int32_t port, std::size_t count, std::string burst, int firstHost = 41)
        : thread_([this, port, count, burst = std::move(burst), firstHost] {
              std::vector<int> fds(count, -1);
              const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
              while (running_ && std::chrono::steady_clock::now() < end) {
                  for (std::size_t k = 0; k < fds.size() && running_; ++k) {
                      if (fds[k] < 0) {
                          fds[k] = connectFrom(loopback(firstHost + static_cast<int>(k / 16)).c_str(), port);
                          if (fds[k] >= 0)
                              ::send(fds[k], burst.data(), burst.size(), MSG_NOSIGNAL);
                          continue;
                      }
                      char buffer[65536];
                      ssize_t n = 0;
                      while ((n = ::recv(fds[k], buffer, sizeof buffer, MSG_DONTWAIT)) > 0) {
                      }
                      if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) {
                          ::close(fds[k]);
                          fds[k] = -1;
                      }
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(1));
              }
              closeAll(fds);
          })
    {
    }
    ~PipeliningClients() { stop(); }
    void stop()
    {
        running_ = false;
        if (thread_.joinable())
            thread_.join();
    }

private:
    std::atomic<bool> running_{true};
    std::thread thread_;
};

// Clients that keep their connections alive, on a thread of their own: `count` connections,
// `perAddress` from each loopback address from 127.0.0.<firstHost> on, each sending `request`
// once open, reading its answer and, if `askEveryMs` is not 0, sending it again that long
// after it last did; a connection the server closed is opened again at the next look. They
// end when the object goes, or by themselves after 60 s.
class KeptAliveClients {
public:
    KeptAliveClients(int32_t port, std::size_t count, std::size_t perAddress, std::string request, int askEveryMs,
                     int firstHost)
        : thread_([this, port, count, perAddress, request = std::move(request), askEveryMs, firstHost] {
              struct Client {
                  int fd = -1;
                  std::string in;
                  std::chrono::steady_clock::time_point asked;
              };
              std::vector<Client> clients(count);
              const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
              while (running_ && std::chrono::steady_clock::now() < end) {
                  const auto now = std::chrono::steady_clock::now();
                  for (std::size_t k = 0; k < clients.size() && running_; ++k) {
                      Client& c = clients[k];
                      if (c.fd < 0) {
                          c.fd = connectFrom(loopback(firstHost + static_cast<int>(k / perAddress)).c_str(), port);
                          c.in.clear();
                          c.asked = now;
                          if (c.fd >= 0)
                              ::send(c.fd, request.data(), request.size(), MSG_NOSIGNAL);
                          continue;
                      }
                      char buffer[8192];
                      ssize_t n = 0;
                      while ((n = ::recv(c.fd, buffer, sizeof buffer, MSG_DONTWAIT)) > 0)
                          c.in.append(buffer, static_cast<std::size_t>(n));
                      if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) {
                          ::close(c.fd);
                          c.fd = -1;
                          continue;
                      }
                      if (wholeAnswer(c.in))
                          c.in.clear();
                      if (askEveryMs > 0 && now - c.asked >= std::chrono::milliseconds(askEveryMs)) {
                          ::send(c.fd, request.data(), request.size(), MSG_NOSIGNAL);
                          c.asked = now;
                      }
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(5));
              }
              for (const Client& c : clients)
                  if (c.fd >= 0)
                      ::close(c.fd);
          })
    {
    }
    ~KeptAliveClients() { stop(); }
    void stop()
    {
        running_ = false;
        if (thread_.joinable())
            thread_.join();
    }
private:
    std::atomic<bool> running_{true};
    std::thread thread_;
};

// A request sent as a phone on a slow link sends it: on a connection of its own from that
// address, in `pieces` pieces, the last `spreadMs` after the first. The whole answer, or
// what came before the server closed the connection or `timeoutMs` passed after the last
// piece. runFor(ms) lets the time pass with the test's events running (the server answers
// through them).
inline std::string sentInPieces(const char* from, int32_t port, const std::string& request, int pieces, int spreadMs,
                                int timeoutMs, const std::function<void(int ms)>& runFor)
{
    const int fd = connectFrom(from, port);
    if (fd < 0)
        return {};
    const auto count = static_cast<std::size_t>(pieces);
    const std::size_t piece = (request.size() + count - 1) / count;
    for (int i = 0; i < pieces; ++i) {
        if (i > 0)
            runFor(spreadMs / (pieces - 1));
        const std::string part = request.substr(static_cast<std::size_t>(i) * piece, piece);
        ::send(fd, part.data(), part.size(), MSG_NOSIGNAL);
    }
    std::string in;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end) {
        if (wholeAnswer(in))
            break;
        char buffer[8192];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK))
            break;
        if (n > 0)
            in.append(buffer, static_cast<std::size_t>(n));
        else
            runFor(5);
    }
    ::close(fd);
    return in;
}

} // namespace brillor::test
