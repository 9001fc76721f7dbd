/*
 * Drives the feedback form without a window or a network: texts go in through pickType, setText
 * and click, and the request goes to a fake HTTP client that records the URL and holds the reply
 * back until the test supplies it. The form joins its fields into one value, percent-encodes that
 * into the query, and allows one request at a time. Its result reaches the caller through the
 * callback given to send, unless the form is destroyed first.
 */
#include "engine/shell/FeedbackForm.h"
#include "engine/shell/PercentEncode.h"
#include "support/FakeHttpGet.h"

#include <gtest/gtest.h>

using namespace brillor;
using Box = FeedbackForm::Box;
using brillor::test::answered;

namespace {

// Optional because send takes it that way: an empty optional means that no server is known, and
// send then refuses.
const std::optional<std::string> server = "https://zel.example";

// The inverse of percent-encoding, as a server decodes the query.
std::string decoded(std::string_view encoded)
{
    std::string out;
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        // Both hex digits must lie inside the text; a cut-off escape at the end is copied as it
        // stands. For "%C3" the two digits become the byte 0xC3, and the extra step of 2 plus the
        // loop's own step passes all three characters.
        if (encoded[i] == '%' && i + 2 < encoded.size()) {
            out += static_cast<char>(std::stoi(std::string(encoded.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            out += encoded[i];
        }
    }
    return out;
}

} // namespace

TEST(FeedbackFormTest, TheValueJoinsTheFieldsAndTheQueryCarriesItExactly)
{
    test::FakeHttpGet http;
    // Fields are joined by commas without any quoting, so commas in the message simply appear
    // among the separators. An untouched form sends its placeholders along. Its preset type is
    // spelled "Report A Bug", whereas a picked type is sent exactly as passed in.
    const struct {
        std::string type;
        std::string message; // empty: untouched
        std::string value;
    } cases[] = {
        {"", "", "Brillor , Report A Bug , Type Question or Comments Here,Optional Email Here,Optional Phone Number"},
        {"Question", "Hello", "Brillor , Question , Hello,Optional Email Here,Optional Phone Number"},
        {"Report a Bug", "one, two,three", "Brillor , Report a Bug , one, two,three,Optional Email Here,Optional Phone Number"},
        {"Feature Request", "a&b#c+d%\xC3\xA9 =?/",
         "Brillor , Feature Request , a&b#c+d%\xC3\xA9 =?/,Optional Email Here,Optional Phone Number"},
    };
    for (const auto& c : cases) {
        FeedbackForm form(http);
        if (!c.type.empty())
            form.pickType(c.type);
        if (!c.message.empty()) {
            ASSERT_TRUE(form.setText(Box::Message, c.message));
        }
        EXPECT_EQ(form.value(), c.value);
        const std::string url = form.requestUrl(*server);
        const std::string prefix = "https://zel.example/feedBack.php?feedBack=";
        ASSERT_EQ(url.substr(0, prefix.size()), prefix);
        const std::string query = url.substr(prefix.size());
        // Any of these characters left bare could cut the query short or change its meaning for
        // the server; the comma and slash are encoded too.
        EXPECT_EQ(query.find_first_of("&#+ ?/=,"), std::string::npos) << query;
        EXPECT_EQ(decoded(query), c.value);
    }
    // Letters, digits and -._~ pass unchanged. Everything else is encoded byte by byte with
    // upper-case hex digits, so the two-byte \xC3\xA9 becomes two escapes.
    EXPECT_EQ(percentEncode("Az09-._~ ,\xC3\xA9"), "Az09-._~%20%2C%C3%A9");
}

TEST(FeedbackFormTest, AClickClearsOnlyItsOwnBoxsPlaceholderOnce)
{
    test::FakeHttpGet http;
    FeedbackForm form(http);
    form.click(Box::Phone);
    EXPECT_EQ(form.text(Box::Phone), "");
    EXPECT_EQ(form.text(Box::Email), "Optional Email Here");
    EXPECT_EQ(form.text(Box::Message), "Type Question or Comments Here");
    form.setText(Box::Phone, "0123");
    // The box was already cleared by the first click, so a second one must leave the typed number
    // alone.
    form.click(Box::Phone);
    EXPECT_EQ(form.text(Box::Phone), "0123");
    // Another box's placeholder typed into a box is text like any other.
    form.setText(Box::Email, "Optional Phone Number");
    form.click(Box::Email);
    EXPECT_EQ(form.text(Box::Email), "Optional Phone Number");
    // Text that differs from the box's own placeholder only in case counts as typed and survives
    // the click.
    form.setText(Box::Message, "type question or comments here");
    form.click(Box::Message);
    EXPECT_EQ(form.text(Box::Message), "type question or comments here");
}

TEST(FeedbackFormTest, TheMessageIsBoundToTwoThousandCharacters)
{
    test::FakeHttpGet http;
    FeedbackForm form(http);
    std::string full;
    for (int i = 0; i < 2000; ++i)
        full += "\xC3\xA9"; // two bytes, one character
    // The text is 4000 bytes but 2000 characters long, so a limit counted in bytes would refuse
    // it.
    EXPECT_TRUE(form.setText(Box::Message, full));
    EXPECT_FALSE(form.setText(Box::Message, full + "x"));
    // The refused text is dropped as a whole: the box keeps what it held and is not filled with a
    // shortened version.
    EXPECT_EQ(form.text(Box::Message), full);
    EXPECT_TRUE(form.setText(Box::Email, full + "x")); // only the message is bound
}

TEST(FeedbackFormTest, SendsOncePerClickAndThanksOnlyWhenTheServerTookIt)
{
    // Only a 2xx status counts as taken, so a redirect is reported as a failure. When no status
    // arrived, the transport's own error text is shown instead.
    const struct {
        HttpReply reply;
        bool sent;
        std::string text;
    } cases[] = {
        {answered(200, ""), true, "Thank you for helping us improve your user experience"},
        {answered(204, ""), true, "Thank you for helping us improve your user experience"},
        {answered(500, "oops"), false, "Feedback was not sent: the server answered with status 500."},
        {answered(302, ""), false, "Feedback was not sent: the server answered with status 302."},
        {{HttpReply::Kind::NoConnection, 0, {}, "Connection refused."}, false,
         "Feedback was not sent: Connection refused."},
        {{HttpReply::Kind::Failed, 0, {}, "the transfer timed out."}, false,
         "Feedback was not sent: the transfer timed out."},
    };
    for (const auto& c : cases) {
        // A new client for each row keeps the URL count and the pending reply apart from the row
        // before.
        test::FakeHttpGet http;
        FeedbackForm form(http);
        std::vector<FeedbackForm::Result> results;
        const auto record = [&](const FeedbackForm::Result& r) { results.push_back(r); };

        // A refused send returns false and makes no request; the single result counted further
        // down shows that it does not call back either.
        EXPECT_FALSE(form.send(std::nullopt, record));
        EXPECT_TRUE(http.urls.empty());
        ASSERT_TRUE(form.send(server, record));
        EXPECT_TRUE(form.sending());
        EXPECT_FALSE(form.send(server, record)); // a second click while pending
        EXPECT_EQ(http.urls.size(), 1u);
        EXPECT_EQ(http.urls[0], form.requestUrl(*server));
        http.answer(c.reply);
        // The reply is handled inside http.answer, so the form is ready for another try as soon as
        // that returns.
        EXPECT_FALSE(form.sending());
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].sent, c.sent);
        EXPECT_EQ(results[0].text, c.text);
        // The texts stay for another try.
        EXPECT_EQ(form.text(Box::Message), "Type Question or Comments Here");
    }
}

TEST(FeedbackFormTest, AFormClosedWhileSendingEndsTheRequestWithoutCallingBack)
{
    test::FakeHttpGet http;
    int calls = 0;
    {
        // The inner block destroys the form while its request is still open. The client and the
        // counter are declared outside, so they can be examined afterwards.
        FeedbackForm form(http);
        ASSERT_TRUE(form.send(server, [&](const FeedbackForm::Result&) { ++calls; }));
    }
    EXPECT_FALSE(http.pending); // cancelled
    EXPECT_EQ(calls, 0);
}
