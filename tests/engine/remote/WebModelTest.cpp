// The web model's texts: QuoteJSON's escaping, the GETDATA literal of an empty model, the
// CGI dispatcher's answers and the cached texts that follow property writes.
#include "engine/remote/WebModel.h"

#include <gtest/gtest.h>

#include <functional>

namespace brillor::test {
namespace {

TEST(WebModelTest, QuoteJsonEscapesEverythingThatCouldEndTheLiteral)
{
    struct Case {
        std::string in, out;
    };
    // The U+2028 row is split into two string literals because a hex escape takes every hex digit
    // that follows: written together, the b after \xA8 would be read as part of the escape.
    const Case cases[] = {
        {"plain", "\"plain\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"back\\slash", "\"back\\\\slash\""},
        {"line\r\nbreak\ttab", "\"line\\u000d\\u000abreak\\u0009tab\""},
        {"</script><b>", "\"\\u003c/script\\u003e\\u003cb\\u003e\""},
        {"a\xE2\x80\xA8" "b\xE2\x80\xA9", "\"a\\u2028b\\u2029\""},
        {"Gr\xC3\xBCn", "\"Gr\xC3\xBCn\""}, // other UTF-8 passes unchanged
        {"", "\"\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QuoteJSON(c.in), c.out) << c.in;
}

// Answers a press with whatever `answer` says (nothing: the press was made).
struct FakePresser final : WebButtonPresser {
    std::function<std::string(const std::string&, const std::string&, const std::string&)> answer;
    std::string pressWebButton(const std::string& page, const std::string& button, const std::string& action) override
    {
        // Calling an empty std::function throws, so an unset answer has to be tested first; the
        // empty string returned instead stands for a press that was made.
        return answer ? answer(page, button, action) : std::string{};
    }
};

TEST(WebModelTest, AnEmptyModelKeepsTheLineBreaksAroundItsArrays)
{
    FakePresser presser;
    WebModel model{presser};
    // Each array opens and closes with its own line break, so with no entries the two meet. The
    // names are unquoted, which makes this a JavaScript object literal rather than strict JSON.
    EXPECT_EQ(model.EncodeModelJSON(), "{  bSuccess: true, aPages: [\r\n\r\n], aButtons: [\r\n\r\n], sPageTitle: \"Brillor\" }");
}

TEST(WebModelTest, ButtonTextsFollowEveryPropertyWrite)
{
    FakePresser presser;
    WebModel model{presser};
    WebPageInfo& page = model.AddPage("1");
    page.setName("P");
    WebButtonInfo& b = page.AddButton("1");
    b.setCaption("Chase");
    // Encoding before the writes below matters: it gives the button a text to cache, so a write
    // that failed to renew it would show up as the old text in the next comparison.
    EXPECT_EQ(b.EncodeJSON("1", "1"),
              "{sPageID: \"1\", sButtonID: \"1\", sCaption: \"Chase\", bIsOn: false, bIsLocked: false, nButtonType: 0}");
    b.setIsOn(true);
    b.setButtonType(2);
    EXPECT_EQ(b.EncodeJSON("1", "1"),
              "{sPageID: \"1\", sButtonID: \"1\", sCaption: \"Chase\", bIsOn: true, bIsLocked: false, nButtonType: 2}");
    page.setName("Q");
    EXPECT_EQ(page.EncodeJSON("1"), "{sID: \"1\", sName: \"Q\"}");
    // A repeated id replaces the old entry at the end of the order.
    page.AddButton("2").setCaption("Two");
    // b was obtained for the entry that this call replaces, so the rest of the test reaches its
    // buttons through the page.
    page.AddButton("1").setCaption("One again");
    EXPECT_EQ(page.GetJSButtonArray("1"),
              "{sPageID: \"1\", sButtonID: \"2\", sCaption: \"Two\", bIsOn: false, bIsLocked: false, nButtonType: 0},\r\n"
              "{sPageID: \"1\", sButtonID: \"1\", sCaption: \"One again\", bIsOn: false, bIsLocked: false, nButtonType: 0}");
    // The joined array follows a write to any of its buttons, and a removal.
    page.Buttons("2")->setIsOn(true);
    EXPECT_EQ(page.GetJSButtonArray("1"),
              "{sPageID: \"1\", sButtonID: \"2\", sCaption: \"Two\", bIsOn: true, bIsLocked: false, nButtonType: 0},\r\n"
              "{sPageID: \"1\", sButtonID: \"1\", sCaption: \"One again\", bIsOn: false, bIsLocked: false, nButtonType: 0}");
    // With one row left, the comma and line break that joined the two rows must go as well.
    page.RemoveButton("2");
    EXPECT_EQ(page.GetJSButtonArray("1"),
              "{sPageID: \"1\", sButtonID: \"1\", sCaption: \"One again\", bIsOn: false, bIsLocked: false, nButtonType: 0}");
    page.RemoveButton("9"); // absent: nothing happens
    EXPECT_EQ(page.buttonCount(), 1u);
}

TEST(WebModelTest, CgiAnswersUnknownPathsAndFailedPressesWithoutEchoingMarkup)
{
    FakePresser presser;
    WebModel model{presser};
    std::vector<std::string> presses;
    // The fake notes each press before answering, so failed presses are listed too. Page 9 is the
    // one that fails; an empty answer means success.
    presser.answer = [&](const std::string& page, const std::string& button, const std::string& action) {
        presses.push_back(page + "/" + button + "/" + action);
        return page == "9" ? std::string("No page 9") : std::string{};
    };
    QueryParameters q;
    EXPECT_EQ(model.ProcessCGI("/CGI/UNKNOWN.ASP", q), "{ bSuccess: false, sErrorMsg: \"Unknown URL: /CGI/UNKNOWN.ASP\" }");
    EXPECT_EQ(model.ProcessCGI("/cgi/<script>", q),
              "{ bSuccess: false, sErrorMsg: \"Unknown URL: /cgi/\\u003cscript\\u003e\" }");
    // The path is matched without regard to case, and the answer is the same text that the model
    // gives when encoded directly.
    EXPECT_EQ(model.ProcessCGI("/cgi/GetData.asp", q), model.EncodeModelJSON());

    ParseQueryString("PageID=2&ButtonID=3&ButtonAction=down", q);
    // A press that succeeds is answered with the whole model, not with a bare confirmation.
    EXPECT_EQ(model.ProcessCGI("/CGI/BUTTONCLICK.ASP", q), model.EncodeModelJSON());
    QueryParameters bad;
    ParseQueryString("PageID=9&ButtonID=1", bad);
    EXPECT_EQ(model.ProcessCGI("/CGI/BUTTONCLICK.ASP", bad), "{ bSuccess: false, sErrorMsg: \"No page 9\" }");
    // The unknown paths and the data request pressed nothing. The second press carried no
    // ButtonAction, which reaches the presser as an empty string and leaves "9/1/".
    EXPECT_EQ(presses, (std::vector<std::string>{"2/3/down", "9/1/"}));

    // An exception from the presser must not leave ProcessCGI; its what() text becomes part of the
    // error answer.
    presser.answer = [](const std::string&, const std::string&, const std::string&) -> std::string {
        throw std::runtime_error("boom");
    };
    EXPECT_EQ(model.ProcessCGI("/CGI/BUTTONCLICK.ASP", q),
              "{ bSuccess: false, sErrorMsg: \"Internal server error: boom\" }");
}

} // namespace
} // namespace brillor::test
