#pragma once
// The feedback form's texts and its one request. The value sent is the product name, the
// type, the message, the e-mail and the phone joined as the maker's page expects; it is
// percent-encoded so that "&", "#" or "+" in a message reach the server as typed. The preview
// is built by the same function as the request, so the operator sees what is sent. Only
// send() sends, once per click, and only while no request is under way.

#include "engine/shell/HttpGet.h"

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace brillor {

inline constexpr std::array<std::string_view, 4> feedbackTypes = {"Report a Bug", "Feature Request",
                                                                  "Profile Request", "Question"};
inline constexpr std::string_view feedbackTypeBeforePick = "Report A Bug";
inline constexpr std::size_t feedbackMessageLimit = 2000; // characters
inline constexpr std::string_view feedbackThanksText = "Thank you for helping us improve your user experience";

class FeedbackForm {
public:
    enum class Box { Message, Email, Phone };
    static std::string_view placeholder(Box box);

    explicit FeedbackForm(HttpGet& http) : http_(http) {}
    // Ends a request under way without calling its done (whose owner may be gone).
    ~FeedbackForm()
    {
        done_ = nullptr;
        cancel();
    }
    FeedbackForm(const FeedbackForm&) = delete;
    FeedbackForm& operator=(const FeedbackForm&) = delete;

    const std::string& type() const { return type_; }
    void pickType(std::string_view caption) { type_ = caption; }

    const std::string& text(Box box) const;
    // A new text for the box; false (and the old text kept) for a message longer than
    // feedbackMessageLimit characters.
    bool setText(Box box, std::string_view text);
    // A click into the box: empties it when it still shows its own placeholder.
    void click(Box box);

    // The value as the server decodes it.
    std::string value() const;
    // The whole request address for a server base address.
    std::string requestUrl(const std::string& serverBase) const;

    struct Result {
        bool sent = false;   // the server took it (2xx)
        std::string text;    // thanks, or why it was not sent
    };
    // Sends the request; nothing (false) while one is under way or without a server.
    bool send(const std::optional<std::string>& serverBase, std::function<void(const Result&)> done);
    bool sending() const { return sending_; }
    void cancel();

private:
    HttpGet& http_;
    std::string type_{feedbackTypeBeforePick};
    std::string message_{placeholder(Box::Message)};
    std::string email_{placeholder(Box::Email)};
    std::string phone_{placeholder(Box::Phone)};
    bool sending_ = false;
    std::function<void(const Result&)> done_;

    std::string& box(Box b);
};

} // namespace brillor
