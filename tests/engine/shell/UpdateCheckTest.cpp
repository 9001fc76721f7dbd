/*
 * Checks the update check from the release comparison up to the request itself. A version file is
 * parsed into a release number, updateOutcome turns a server's reply into a kind, a text and a
 * show flag, and UpdateCheck ties these to an HTTP getter and a callback. The getter is a fake
 * that keeps the requested addresses and replies when the test tells it to, so no network is
 * needed.
 */
#include "engine/shell/UpdateCheck.h"
#include "engine/shell/UpdateServer.h"
#include "support/FakeHttpGet.h"

#include <gtest/gtest.h>

using namespace brillor;
using brillor::test::answered;
using Kind = UpdateOutcome::Kind;

namespace {

const ProgramVersion program{4, 6, 2};

// The numbers are strings so that a test can put malformed values into an otherwise well-formed
// file.
std::string versionFile(const std::string& major, const std::string& minor, const std::string& rev)
{
    return "[CurrentVersion]\r\ntheMajor=" + major + "\r\ntheMinor=" + minor + "\r\ntheRev=" + rev + "\r\n";
}

} // namespace

TEST(UpdateCheckTest, ComparesTheServerReleaseWithTheProgram)
{
    // The first part that differs decides. 3.9.0 is older than 4.6.2 although 9 is above 6, and
    // 3.1.0 is newer than 2.0.1 although its revision is lower. Equal releases are not newer.
    const struct {
        ReleaseNumber server;
        ProgramVersion program;
        bool newer;
    } cases[] = {
        {{4, 6, 3}, program, true},  {{4, 7, 0}, program, true},  {{5, 0, 0}, program, true},
        {{3, 9, 0}, program, false}, {{4, 5, 9}, program, false}, {{4, 6, 2}, program, false},
        {{3, 1, 0}, {2, 0, 1}, true}, {{2, 0, 1}, {2, 0, 1}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isNewerRelease(c.server, c.program), c.newer)
            << c.server.major << "." << c.server.minor << "." << c.server.revision;
}

TEST(UpdateCheckTest, ReadsTheVersionFileWithTheSettingsRules)
{
    // One input covers a byte order mark, names in another case, bare line feeds, spaces around
    // the equals sign and a quoted value.
    const auto parsed = parseVersionFile("\xEF\xBB\xBF[currentversion]\nTHEMAJOR = 4 \ntheminor=\"7\"\n");
    ASSERT_TRUE(parsed.release);
    EXPECT_EQ(parsed.release->major, 4);
    EXPECT_EQ(parsed.release->minor, 7);
    EXPECT_EQ(parsed.release->revision, 1); // missing key: its default

    // A page without the section still parses and gives the defaults, 2.0.1, instead of an error.
    const auto none = parseVersionFile("<html>Not here</html>");
    ASSERT_TRUE(none.release);
    EXPECT_EQ(none.release->major, 2);
    EXPECT_EQ(none.release->minor, 0);
    EXPECT_EQ(none.release->revision, 1);

    // A key that is present with an empty value is an error, unlike a missing key, which takes its
    // default. 99999999999 is all digits but does not fit 32 bits.
    for (const char* bad : {"4a", "", "4.1", "99999999999", "0x4"}) {
        const auto parsedBad = parseVersionFile(versionFile("4", bad, "1"));
        EXPECT_FALSE(parsedBad.release) << bad;
        // Major and revision are valid in this file, so the reason has to name the minor key.
        EXPECT_NE(parsedBad.reason.find("theMinor"), std::string::npos) << parsedBad.reason;
    }
}

TEST(UpdateCheckTest, EachReplyGivesItsText)
{
    const std::string failed = "Could not check for updates: ";
    // An empty body with status 200 counts as no connection, and status 500 fails even though its
    // body names release 9.0.0. The transfer's own reason is added to the text of a failure but
    // left out when there was no connection. The odd spaces belong to the expected texts.
    const struct {
        HttpReply reply;
        Kind kind;
        std::string text;
    } cases[] = {
        {answered(200, versionFile("4", "6", "3")), Kind::Newer,
         "A newer version: 4.6.3  is available. Install it the way this program was installed."},
        {answered(200, versionFile("4", "6", "2")), Kind::UpToDate,
         "No Update Needed! You have the latest Version: 4.6.2 Server Version: 4.6.2."},
        {answered(200, "[Other]\r\nx=1\r\n"), Kind::UpToDate,
         "No Update Needed! You have the latest Version: 4.6.2 Server Version: 2.0.1."},
        {answered(200, ""), Kind::NoConnection, " Could not get internet connection."},
        {{HttpReply::Kind::NoConnection, 0, {}, "Connection refused"}, Kind::NoConnection,
         " Could not get internet connection."},
        {answered(404, "gone"), Kind::Failed, failed + "the server answered with status 404."},
        {answered(500, versionFile("9", "0", "0")), Kind::Failed, failed + "the server answered with status 500."},
        {answered(200, versionFile("4a", "0", "0")), Kind::Failed, failed + "theMajor is not a whole number: \"4a\""},
        {{HttpReply::Kind::Failed, 0, {}, "the transfer timed out."}, Kind::Failed,
         failed + "the transfer timed out."},
        {{HttpReply::Kind::Cancelled, 0, {}, {}}, Kind::Cancelled, ""},
    };
    for (const auto& c : cases) {
        for (const bool silent : {false, true}) {
            // Kind and text must be the same for a silent and an open check; only the show flag
            // may differ.
            const UpdateOutcome got = updateOutcome(c.reply, program, silent);
            EXPECT_EQ(got.kind, c.kind) << c.text;
            EXPECT_EQ(got.text, c.text);
            // A silent check tells only of a newer release; Cancel tells nothing.
            EXPECT_EQ(got.show, c.kind == Kind::Newer || (!silent && c.kind != Kind::Cancelled)) << c.text;
        }
    }
}

TEST(UpdateCheckTest, AsksTheServerOnlyWhenOneIsSet)
{
    test::FakeHttpGet http;
    UpdateCheck check(http, program);
    std::vector<UpdateOutcome> seen;
    const auto record = [&](const UpdateOutcome& o) { seen.push_back(o); };

    // Without a usable server the callback runs inside start, so both outcomes are there although
    // the fake never answered.
    check.start(updateServerBase("", ""), false, record);
    check.start(updateServerBase("http://example.org", ""), false, record);
    EXPECT_TRUE(http.urls.empty());
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].kind, Kind::NoServer);
    EXPECT_EQ(seen[1].text, "No update server is set.");

    check.start(updateServerBase("", "https://updates.example.org/brillor/"), false, record);
    ASSERT_EQ(http.urls.size(), 1u);
    // The slash at the end of the base is dropped before the file name is joined on, which avoids
    // a double slash.
    EXPECT_EQ(http.urls[0], "https://updates.example.org/brillor/currentVersion.ini");
    EXPECT_TRUE(check.running());
    http.answer(answered(200, versionFile("4", "6", "2")));
    EXPECT_FALSE(check.running());
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2].kind, Kind::UpToDate);

    check.start(updateServerBase("https://a.example", ""), false, record);
    // Cancelling calls the callback too, so a caller waiting for an outcome gets one, but with
    // nothing to show even though the check was not silent.
    check.cancel();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[3].kind, Kind::Cancelled);
    EXPECT_FALSE(seen[3].show);
}

TEST(UpdateCheckTest, OnlyAnHttpsAddressWithAHostIsAServer)
{
    // Surrounding spaces and trailing slashes go, while the port, the path and the case of the
    // scheme are kept. The built-in address counts only when the configured one is empty. An
    // address with a query is refused; the file name is joined to the end of the base.
    const struct {
        std::string configured;
        std::string builtIn;
        std::optional<std::string> base;
    } cases[] = {
        {"", "", std::nullopt},
        {"https://zel.example", "", "https://zel.example"},
        {"  HTTPS://zel.example:8443/path// ", "", "HTTPS://zel.example:8443/path"},
        {"", "https://built.example", "https://built.example"},
        {"http://zel.example", "https://built.example", std::nullopt}, // a set value is never overridden
        {"ftp://zel.example", "", std::nullopt},
        {"https://", "", std::nullopt},
        {"https:///path", "", std::nullopt},
        {"https://zel.example/?q=1", "", std::nullopt},
        {"zel.example", "", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(updateServerBase(c.configured, c.builtIn), c.base) << c.configured << " | " << c.builtIn;
}
