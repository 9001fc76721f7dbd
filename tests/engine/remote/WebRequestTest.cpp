// The web remote's request handling: decoding, query parameters, the document root with
// its confinement, content types and expiry, and the CGI prefix.
#include "engine/remote/WebRequest.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace brillor::test {
namespace {

constexpr std::time_t kNow = 1362492429; // Tue, 05 Mar 2013 14:07:09 GMT

struct WebRoot {
    TempDir dir;
    std::filesystem::path root = dir / "Web";
    std::string cgiPath;
    QueryParameters cgiQuery;
    int cgiCalls = 0;
    WebRequest request{root, [this](const std::string& path, const QueryParameters& query) {
                           ++cgiCalls;
                           cgiPath = path;
                           cgiQuery = query;
                           return std::string("cgi body");
                       }};
    WebRoot()
    {
        writeFileBytes(root / "Index.htm", "<html>root</html>");
        writeFileBytes(root / "sub" / "Index.htm", "<html>sub</html>");
        writeFileBytes(root / "remote.js", "js");
        writeFileBytes(root / "style.css", "css");
        writeFileBytes(root / "pic.PNG", "png");
        writeFileBytes(root / "photo.jpeg", "jpeg");
        writeFileBytes(root / "a b.htm", "blank");
        writeFileBytes(root / "empty.htm", "");
        writeFileBytes(root / "noext", "noext");
        writeFileBytes(dir / "zel.ini", "[Secret]\nKey=1\n");
    }
    WebReply get(const std::string& target) { return request.answer("GET", target, kNow); }
};

TEST(WebRequestTest, UrlDecodeDecodesOnceAndKeepsWhatIsNoHex)
{
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"%2541", "%41"},          // a decoded percent sign is not decoded again
        {"a+b%20c", "a b c"},      // plus and %20 are both blanks
        {"%41%42", "AB"},
        {"%4G", std::string(1, '\x04')}, // only the first digit counts; the G goes with it
        {"%", std::string(1, '\0')},
        {"%zz1", std::string(1, '\0') + "1"},
        {"plain", "plain"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UrlDecode(c.in), c.out) << c.in;
}

TEST(WebRequestTest, QueryNamesAreUpperCasedAndTheLastValueWins)
{
    struct Case {
        std::string query;
        std::vector<std::pair<std::string, std::string>> pairs;
    };
    const Case cases[] = {
        {"pageid=3&PageID=4", {{"PAGEID", "4"}}},
        {"a&b=1", {{"A&B", "1"}}},
        {"x=1&y", {{"X", "1"}}},
        {"  k=v  ", {{"K", "v"}}},
        {"e=&f=2", {{"E", ""}, {"F", "2"}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        QueryParameters q;
        ParseQueryString(c.query, q);
        EXPECT_EQ(q.pairs(), c.pairs) << c.query;
    }
    QueryParameters q;
    ParseQueryString("ButtonID=7", q);
    EXPECT_EQ(q.get("buttonid"), "7");
    EXPECT_EQ(q.get("PageID"), "");
}

TEST(WebRequestTest, NormalizePathFoldsSlashes)
{
    EXPECT_EQ(NormalizePath("/"), "");
    EXPECT_EQ(NormalizePath("/sub/"), "\\sub");
    EXPECT_EQ(NormalizePath("//a///b"), "\\a\\\\b"); // pairs fold left to right in one pass
    EXPECT_EQ(NormalizePath("/cgi/getdata.asp"), "\\cgi\\getdata.asp");
}

TEST(WebRequestTest, FilesTypesAndExpiry)
{
    WebRoot w;
    struct Case {
        std::string target;
        int status;
        std::string body;
        std::string type;
        int32_t expiry;
    };
    const Case cases[] = {
        {"/", 200, "<html>root</html>", "text/html", 1440},
        {"/sub", 200, "<html>sub</html>", "text/html", 1440},
        {"/sub/", 200, "<html>sub</html>", "text/html", 1440},
        {"/Index.htm?x=1", 200, "<html>root</html>", "text/html", 1440},
        {"/remote.js", 200, "js", "text/javascript; charset=utf-8", 1440},
        {"/style.css", 200, "css", "text/css", 1440},
        {"/pic.PNG", 200, "png", "image/png", 1440},
        {"/photo.jpeg", 200, "jpeg", "image/jpeg", 1440},
        {"/noext", 200, "noext", "text/html", 1440},
        {"/a+b.htm", 200, "blank", "text/html", 1440},
        {"/a%20b.htm", 200, "blank", "text/html", 1440},
        {"/empty.htm", 200, "", "text/html", 1440},
        {"/missing.htm", 404, "", "text/html", 0},
        {"/CGI", 404, "", "text/html", 0},  // no closing separator: looked up as a file
        {"/CGI/", 404, "", "text/html", 0},
    };
    for (const Case& c : cases) {
        const WebReply r = w.get(c.target);
        EXPECT_EQ(r.status, c.status) << c.target;
        EXPECT_EQ(r.body, c.body) << c.target;
        EXPECT_EQ(r.contentType, c.type) << c.target;
        EXPECT_EQ(r.expiresOffsetMinutes, c.expiry) << c.target;
    }
    EXPECT_EQ(w.cgiCalls, 0);
    const WebReply file = w.get("/");
    EXPECT_EQ(file.date, "Tue, 05 Mar 2013 14:07:09 GMT");
    EXPECT_EQ(file.expires, "Wed, 06 Mar 2013 14:07:09 GMT");
    const WebReply missing = w.get("/missing.htm");
    EXPECT_EQ(missing.expires, missing.date);
    // Any method is answered as a GET.
    EXPECT_EQ(w.request.answer("HEAD", "/", kNow).body, "<html>root</html>");
}

TEST(WebRequestTest, CgiPathsGoToTheHandlerWithTheirQuery)
{
    WebRoot w;
    const WebReply r = w.get("/cgi/getdata.asp?pageid=3&PageID=4");
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "cgi body");
    EXPECT_EQ(r.expiresOffsetMinutes, -1);
    EXPECT_EQ(r.expires, "Tue, 05 Mar 2013 14:06:09 GMT");
    EXPECT_EQ(w.cgiPath, "/cgi/getdata.asp");
    EXPECT_EQ(w.cgiQuery.get("PAGEID"), "4");
    // The target is decoded before the split: an encoded "?" separates too.
    w.get("/CGI/BUTTONCLICK.ASP%3FPageID%3D2%26ButtonID%3D3");
    EXPECT_EQ(w.cgiPath, "/CGI/BUTTONCLICK.ASP");
    EXPECT_EQ(w.cgiQuery.get("ButtonID"), "3");
    EXPECT_EQ(w.cgiCalls, 2);
}

TEST(WebRequestTest, NothingOutsideTheRootIsServed)
{
    WebRoot w;
    std::filesystem::create_symlink(w.dir / "zel.ini", w.root / "link.ini");
    std::filesystem::create_directory_symlink(w.dir.path(), w.root / "up");
    writeFileBytes(w.dir / "Web2" / "x.htm", "sibling");
    const std::string targets[] = {
        "/../zel.ini",  "/%2e%2e/zel.ini", "/%2E%2E%2Fzel.ini", "/sub/../../zel.ini",
        "/%5c..%5czel.ini", "/..%5czel.ini", "/Index.htm%00.png", "/link.ini",
        "/up/zel.ini",  "/../Web2/x.htm", "/..",
    };
    for (const std::string& t : targets) {
        const WebReply r = w.get(t);
        EXPECT_EQ(r.status, 404) << t;
        EXPECT_EQ(r.body, "") << t;
    }
    // A symlink that stays inside the root is followed.
    std::filesystem::create_symlink(w.root / "remote.js", w.root / "alias.js");
    EXPECT_EQ(w.get("/alias.js").body, "js");
    // Absolute forms are read below the root.
    EXPECT_EQ(w.get("//sub//Index.htm").status, 200);
    EXPECT_EQ(w.cgiCalls, 0);
}

} // namespace
} // namespace brillor::test
