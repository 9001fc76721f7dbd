/*
 * Holds the texts of a form, joins them into one string and sends that as the query of a GET
 * request. value() builds the string and requestUrl() encodes it; send() then keeps sending_ and
 * done_ until the reply's callback clears them. The boxes start with their placeholders, so a box
 * that was neither clicked nor set goes out with its placeholder text.
 */
#include "engine/shell/FeedbackForm.h"

#include "engine/shell/PercentEncode.h"

namespace brillor {

namespace {

// Counts the bytes that do not continue a character (10xxxxxx). "é" is C3 A9: C3 counts, A9 does
// not, which gives 1.
std::size_t characterCount(std::string_view utf8)
{
    std::size_t count = 0;
    for (const char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    return count;
}

} // namespace

std::string_view FeedbackForm::placeholder(Box box)
{
    switch (box) {
    case Box::Message:
        return "Type Question or Comments Here";
    case Box::Email:
        return "Optional Email Here";
    case Box::Phone:
        return "Optional Phone Number";
    }
    return {};
}

std::string& FeedbackForm::box(Box b)
{
    switch (b) {
    case Box::Message:
        return message_;
    case Box::Email:
        return email_;
    case Box::Phone:
        break;
    }
    return phone_;
}

// box() only picks a member and changes nothing, so casting const away does not alter the form.
const std::string& FeedbackForm::text(Box b) const { return const_cast<FeedbackForm*>(this)->box(b); }

bool FeedbackForm::setText(Box b, std::string_view text)
{
    if (b == Box::Message && characterCount(text) > feedbackMessageLimit)
        return false;
    box(b) = text;
    return true;
}

void FeedbackForm::click(Box b)
{
    if (box(b) == placeholder(b))
        box(b).clear();
}

std::string FeedbackForm::value() const
{
    return "Brillor , " + type_ + " , " + message_ + "," + email_ + "," + phone_;
}

std::string FeedbackForm::requestUrl(const std::string& serverBase) const
{
    return serverBase + "/feedBack.php?feedBack=" + percentEncode(value());
}

bool FeedbackForm::send(const std::optional<std::string>& serverBase, std::function<void(const Result&)> done)
{
    if (sending_ || !serverBase)
        return false;
    sending_ = true;
    done_ = std::move(done);
    // No answer is read; the cap only keeps an odd server from filling memory.
    http_.get(requestUrl(*serverBase), 64 * 1024, [this](const HttpReply& reply) {
        // Cleared before done runs, so that done may call send() again.
        sending_ = false;
        Result result;
        if (reply.kind == HttpReply::Kind::Answered && reply.status >= 200 && reply.status <= 299) {
            result = {true, std::string(feedbackThanksText)};
        } else if (reply.kind == HttpReply::Kind::Answered) {
            result.text = "Feedback was not sent: the server answered with status " + std::to_string(reply.status) + ".";
        } else if (reply.kind == HttpReply::Kind::Cancelled) {
            result.text = "Feedback was not sent: cancelled.";
        } else {
            result.text = "Feedback was not sent: " + reply.error;
        }
        // done_ is emptied before the call; clearing it afterwards would wipe the callback of a
        // new send() started from inside done.
        if (auto done = std::move(done_)) {
            done_ = nullptr;
            done(result);
        }
    });
    return true;
}

void FeedbackForm::cancel()
{
    if (sending_)
        http_.cancel();
    sending_ = false;
}

} // namespace brillor
