#pragma once
// An HttpGet that records each request and is answered by the test.

#include "engine/shell/HttpGet.h"

#include <string>
#include <vector>

namespace brillor::test {

class FakeHttpGet : public HttpGet {
public:
    std::vector<std::string> urls;
    std::function<void(const HttpReply&)> pending;

    void get(const std::string& url, std::size_t, std::function<void(const HttpReply&)> done) override
    {
        urls.push_back(url);
        pending = std::move(done);
    }
    void cancel() override { answer(HttpReply{HttpReply::Kind::Cancelled, 0, {}, {}}); }

    // Hands the reply to the request under way, if any.
    void answer(const HttpReply& reply)
    {
        if (auto done = std::move(pending)) {
            pending = nullptr;
            done(reply);
        }
    }
};

inline HttpReply answered(int status, std::string body) { return {HttpReply::Kind::Answered, status, std::move(body), {}}; }

} // namespace brillor::test
