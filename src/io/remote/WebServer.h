#pragma once
// The web remote's HTTP server on libmicrohttpd. One internal polling thread accepts and
// parses; every request (raw target, peer) is suspended, handed to the main thread as a
// queued call and resumed with the handler's answer, so no thread waits on another. A
// request still unanswered after 5 s gets 503, and stop() answers every waiting request
// with 503 before the daemon goes. Bounds come from the library: 32 KiB of memory per
// connection (a larger head gets 431), 64 connections, 16 per address, 10 s idle timeout;
// a request body over 4 KiB is refused with 413.

#include "engine/remote/WebServerPort.h"

#include <QObject>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct MHD_Daemon;
struct MHD_Connection;

namespace brillor {

class WebServer final : public WebServerPort {
public:
    static constexpr std::size_t kConnectionMemory = 32 * 1024;
    static constexpr unsigned kConnectionLimit = 64;
    static constexpr unsigned kPerAddressLimit = 16;
    static constexpr unsigned kIdleTimeoutSeconds = 10;
    static constexpr std::size_t kMaxBody = 4096;
    static constexpr std::chrono::milliseconds kAnswerTimeout{5000};
    static constexpr const char* kProduct = "Brillor";

    // The handler runs on the thread that makes the server (its event loop must run).
    explicit WebServer(WebHandler handler);
    ~WebServer() override;

    // Port 0 takes a free port; bind is an IPv4 address, empty or 0.0.0.0 for all.
    std::string start(int32_t port, const std::string& bind) override;
    void stop() override;
    int32_t port() const override { return port_; }

    struct Request;

private:
    friend struct WebServerCallbacks;
    int onAccess(MHD_Connection* connection, const char* method, const char* uploadData, size_t* uploadDataSize,
                 const std::shared_ptr<Request>& request);
    // Resumes a waiting request with its answer; false when it was answered already.
    bool finish(const std::shared_ptr<Request>& request, WebReply reply);
    void watch();

    WebHandler handler_;
    MHD_Daemon* daemon_ = nullptr;
    int32_t port_ = 0;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<std::shared_ptr<Request>> waiting_;
    int answeredInFlight_ = 0; // answered by a timeout or the stop, not yet sent
    bool stopping_ = false;
    std::thread watchdog_;
    // Queued calls are posted to it; they die with it.
    std::unique_ptr<QObject> mainThread_;
};

} // namespace brillor
