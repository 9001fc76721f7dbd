#pragma once
// The HTTP server the web remote runs on, as the engine sees it: started on a document
// root, a port and a local address, it hands every request to the handler on the main
// thread and sends what the handler answers. The adapter owns the sockets, the limits and
// the HTTP syntax; the answer comes from WebRequest.

#include "engine/remote/WebRequest.h"

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace brillor {

// (the request's method, target and origin fields, the peer's address, now in UTC
// seconds) -> the answer.
using WebHandler =
    std::function<WebReply(const WebRequestHead& head, const std::string& peer, std::time_t nowUtc)>;

class WebServerPort {
public:
    virtual ~WebServerPort() = default;
    // Listens on bind:port (bind empty: every local address). Answers the failure's text,
    // empty when it listens.
    virtual std::string start(int32_t port, const std::string& bind) = 0;
    // Answers every waiting request with 503, then closes every connection.
    virtual void stop() = 0;
    // The port it listens on, 0 when stopped.
    virtual int32_t port() const = 0;
};

using WebServerFactory = std::function<std::unique_ptr<WebServerPort>(WebHandler handler)>;

} // namespace brillor
