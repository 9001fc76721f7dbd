#pragma once
// One HTTPS GET request at a time, answered later through a callback on the caller's
// thread. The engine opens no socket itself: the program hands it a client that does.

#include <cstddef>
#include <functional>
#include <string>

namespace brillor {

struct HttpReply {
    enum class Kind {
        Answered,     // the server answered: status and body are set
        NoConnection, // the server could not be reached (name, refused, network down)
        Failed,       // anything else went wrong (TLS, timeout, size, redirect, not https)
        Cancelled,    // cancel() ended it
    };
    Kind kind = Kind::Failed;
    int status = 0;
    std::string body;
    std::string error; // why, for NoConnection and Failed
};

class HttpGet {
public:
    virtual ~HttpGet() = default;
    // Starts the request; done is called exactly once (not from inside get). A body longer
    // than maxBytes ends the request as Failed. A request already under way is cancelled
    // first.
    virtual void get(const std::string& url, std::size_t maxBytes, std::function<void(const HttpReply&)> done) = 0;
    // Ends the request under way (its callback sees Cancelled); nothing when none is.
    virtual void cancel() = 0;
};

} // namespace brillor
