// The web remote's request handling: decoding, query parameters, the document root with
// its confinement, content types and expiry, and the CGI prefix.
#include "engine/remote/WebRequest.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace brillor::test {
namespace {

constexpr std::time_t kNow = 1362492429; // Tue, 05 Mar 2013 14:07:09 GMT

// A web root on disk with a request object serving it. The CGI handler is a stub that counts its
// calls and keeps the last path and query, so a test can tell whether a request was handed on and
// in what form. The lambda holds this, so a WebRoot must stay where it was built and not be
// copied.
struct WebRoot {
    // Members are initialised in the order of declaration: root is built from dir, and request
    // from root, so these three must keep their order.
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
        // This file lies beside the root, not in it. The confinement test tries to reach it by
        // several routes.
        writeFileBytes(dir / "zel.ini", "[Secret]\nKey=1\n");
    }
    // The fixed clock makes the date and expiry texts exact.
    WebReply get(const std::string& target) { return request.answer("GET", target, kNow); }
};

TEST(WebRequestTest, UrlDecodeDecodesOnceAndKeepsWhatIsNoHex)
{
    struct Case {
        std::string in, out;
    };
    // Malformed escapes are decoded rather than rejected: a digit that is missing or not hex ends
    // the number, and up to two characters after the percent sign are used up. So "%4G" gives the
    // byte 4, while "%zz1" gives a zero byte and then the 1 that was left over.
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
    // A name runs up to the next "=", and "&" ends only a value. That is why "a&b=1" yields the
    // single name A&B, and why the y in "x=1&y", which has no "=", is dropped. Blanks around the
    // whole query are trimmed, and an empty value still makes a pair.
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
    // An absent name reads as an empty string, so get alone cannot tell it from a name given with
    // an empty value.
    EXPECT_EQ(q.get("PageID"), "");
}

TEST(WebRequestTest, NormalizePathFoldsSlashes)
{
    EXPECT_EQ(NormalizePath("/"), "");
    EXPECT_EQ(NormalizePath("/sub/"), "\\sub");
    // The three slashes after a fold as one pair plus one single, which leaves two backslashes: a
    // single pass does not reduce a longer run to one separator.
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
    // A folder is answered with its Index.htm. The type comes from the extension, whatever its
    // case, and text/html is used where there is none. A found file may be kept for 1440 minutes,
    // a missing one for 0. An empty file and a missing one have the same empty body, so the status
    // tells them apart.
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
    // None of the targets above reached the handler, not even the two that name the CGI folder
    // alone.
    EXPECT_EQ(w.cgiCalls, 0);
    const WebReply file = w.get("/");
    EXPECT_EQ(file.date, "Tue, 05 Mar 2013 14:07:09 GMT");
    // 1440 minutes after the fixed clock is the same time on the next day.
    EXPECT_EQ(file.expires, "Wed, 06 Mar 2013 14:07:09 GMT");
    const WebReply missing = w.get("/missing.htm");
    // An offset of 0 makes the expiry equal to the date, so a 404 is stale at once.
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
    // CGI answers expire one minute before they are sent, 14:06:09 against 14:07:09, so that a
    // browser asks again instead of showing old button states.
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
    // Each target below leads out of the root in its own way: plain or encoded dots, encoded
    // backslashes, a zero byte inside the name, or a symlink.
    WebRoot w;
    std::filesystem::create_symlink(w.dir / "zel.ini", w.root / "link.ini");
    std::filesystem::create_directory_symlink(w.dir.path(), w.root / "up");
    // The sibling's name begins with the root's own name. Comparing the paths as plain text would
    // take Web2 for something inside Web, so the check has to respect whole path components.
    writeFileBytes(w.dir / "Web2" / "x.htm", "sibling");
    const std::string targets[] = {
        "/../zel.ini",  "/%2e%2e/zel.ini", "/%2E%2E%2Fzel.ini", "/sub/../../zel.ini",
        "/%5c..%5czel.ini", "/..%5czel.ini", "/Index.htm%00.png", "/link.ini",
        "/up/zel.ini",  "/../Web2/x.htm", "/..",
    };
    for (const std::string& t : targets) {
        const WebReply r = w.get(t);
        EXPECT_EQ(r.status, 404) << t;
        // The refusal looks like that of a missing file, so the reply does not show whether the
        // target exists.
        EXPECT_EQ(r.body, "") << t;
    }
    // A symlink that stays inside the root is followed.
    std::filesystem::create_symlink(w.root / "remote.js", w.root / "alias.js");
    EXPECT_EQ(w.get("/alias.js").body, "js");
    // Absolute forms are read below the root.
    EXPECT_EQ(w.get("//sub//Index.htm").status, 200);
    EXPECT_EQ(w.cgiCalls, 0);
}

TEST(WebRequestTest, OnlyGetAndHeadAreServed)
{
    WebRoot w;
    for (const std::string method : {"GET", "HEAD"}) {
        const WebReply r = w.request.answer(method, "/cgi/buttonclick.asp?PageID=1", kNow);
        EXPECT_EQ(r.status, 200) << method;
        EXPECT_EQ(r.allow, "") << method;
    }
    // HEAD runs the handler just as GET does, which makes one call for each of the two methods.
    EXPECT_EQ(w.cgiCalls, 2);
    // The method is compared exactly: lower case and a shortened name are refused. The length of 5
    // keeps the zero byte and the X in the string; without it the text would end after GET and be
    // accepted.
    for (const std::string& method :
         {std::string("POST"), std::string("PUT"), std::string("DELETE"), std::string("OPTIONS"), std::string("get"),
          std::string("GET\0X", 5), std::string("GE"), std::string("")}) {
        const WebReply r = w.request.answer(method, "/cgi/buttonclick.asp?PageID=1", kNow);
        EXPECT_EQ(r.status, 405) << method;
        EXPECT_EQ(r.allow, "GET, HEAD");
        EXPECT_EQ(r.body, "");
        EXPECT_EQ(r.contentType, "text/html");
        // The refusal expires at once, like a 404.
        EXPECT_EQ(r.expires, r.date);
        EXPECT_FALSE(r.error.empty());
        // The method is checked for plain files as well as for CGI paths.
        EXPECT_EQ(w.request.answer(method, "/", kNow).status, 405) << method;
    }
    // Still the two calls from above: a refused method never reaches the handler, so no button is
    // pressed.
    EXPECT_EQ(w.cgiCalls, 2);
}

TEST(WebRequestTest, ACgiRequestSentByAPageOfAnotherSiteIsRefused)
{
    struct Case {
        std::string host, origin, referer, fetchSite;
        bool anotherSite;
    };
    const Case cases[] = {
        // Typed into the address bar, a bookmark, a tool: nothing says where it came from.
        {"192.168.1.5:8080", "", "", "", false},
        {"", "", "", "", false},
        {"192.168.1.5:8080", "", "", "none", false},
        // The remote's own page.
        {"192.168.1.5:8080", "", "http://192.168.1.5:8080/", "same-origin", false},
        {"192.168.1.5:8080", "http://192.168.1.5:8080", "http://192.168.1.5:8080/Index.htm?x=1", "", false},
        {"Brillor.local:8080", "http://brillor.local:8080", "", "", false},
        {"brillor.local", "http://brillor.local:80", "http://brillor.local/", "", false},
        {"[::1]:8080", "http://[::1]:8080", "", "", false},
        // Another site, as the browser marks it.
        {"192.168.1.5:8080", "http://elsewhere.example", "", "", true},
        {"192.168.1.5:8080", "", "http://elsewhere.example/page.html", "", true},
        {"192.168.1.5:8080", "", "", "cross-site", true},
        {"192.168.1.5:8080", "", "", "same-site", true},
        {"192.168.1.5:8080", "null", "", "", true},
        {"192.168.1.5:8080", "http://192.168.1.5", "", "", true},      // another port of the same machine
        {"192.168.1.5:8080", "http://192.168.1.5:8080", "http://evil.example/", "", true},
        {"", "http://192.168.1.5:8080", "", "", true},
        {"192.168.1.5:8080", "", "http://192.168.1.5:8080.evil.example/", "", true},
    };
    for (const Case& c : cases) {
        // A new root for each row starts the call count at zero, so the handler must have run
        // exactly once or not at all.
        WebRoot w;
        const WebRequestHead head{"GET", "/cgi/buttonclick.asp?PageID=1&ButtonID=1", c.host, c.origin, c.referer,
                                  c.fetchSite};
        const std::string label = c.host + " | " + c.origin + " | " + c.referer + " | " + c.fetchSite;
        EXPECT_EQ(sentFromAnotherSite(head), c.anotherSite) << label;
        const WebReply press = w.request.answer(head, kNow);
        EXPECT_EQ(press.status, c.anotherSite ? 403 : 200) << label;
        // The refusal has to come before the handler runs; a 403 sent after the press would be too
        // late.
        EXPECT_EQ(w.cgiCalls, c.anotherSite ? 0 : 1) << label;
        if (c.anotherSite) {
            EXPECT_EQ(press.body, "");
            EXPECT_NE(press.error.find("another site"), std::string::npos);
            // The remote's files stay readable from anywhere.
            WebRequestHead file = head;
            file.rawTarget = "/remote.js";
            EXPECT_EQ(w.request.answer(file, kNow).status, 200) << label;
        }
    }
}

// The host check sees the Host field's name alone: lower case, without port, brackets or
// a closing dot. It guards the /CGI/ paths; a request without Host (a tool) is not asked about.
TEST(WebRequestTest, ACgiRequestUnderAHostNameNotOursIsRefused)
{
    // Brackets are removed only together with the port outside them, so the colons of an IPv6
    // address survive. Blanks around the field are trimmed, and a field holding just a port gives
    // an empty name.
    const std::pair<std::string, std::string> names[] = {
        {"192.168.1.5:8080", "192.168.1.5"}, {"Brillor.LAN:8080", "brillor.lan"}, {"brillor.lan.", "brillor.lan"},
        {"[::1]:8080", "::1"},               {"[fe80::1]", "fe80::1"},            {"localhost", "localhost"},
        {" evil.example:80 ", "evil.example"}, {":8080", ""},                     {"", ""},
    };
    for (const auto& [field, name] : names)
        EXPECT_EQ(hostNameOf(field), name) << field;

    WebRoot w;
    // Every name put to the host check is noted here, so the test can also see when the check was
    // not consulted.
    std::vector<std::string> asked;
    const WebRequest guarded(w.root, [](const std::string&, const QueryParameters&) { return std::string("cgi"); },
                             [&asked](const std::string& name) {
                                 asked.push_back(name);
                                 return name == "brillor.lan";
                             });
    auto status = [&](const std::string& host, const std::string& target) {
        return guarded.answer(WebRequestHead{"GET", target, host, "", "", ""}, kNow).status;
    };
    EXPECT_EQ(status("Brillor.lan:8080", "/CGI/GETDATA.ASP"), 200);
    EXPECT_EQ(status("", "/CGI/GETDATA.ASP"), 200);
    // Host, Origin and the fetch mark agree with each other here, so the check for another site
    // has no objection. The unknown host name alone causes the refusal.
    const WebReply refused = guarded.answer(WebRequestHead{"GET", "/cgi/buttonclick.asp", "evil.example:8080",
                                                           "http://evil.example:8080", "", "same-origin"},
                                            kNow);
    EXPECT_EQ(refused.status, 403);
    EXPECT_EQ(refused.body, "");
    // The error quotes the field as it was sent, port included, and not the shortened name the
    // check was given.
    EXPECT_NE(refused.error.find("Host: evil.example:8080"), std::string::npos) << refused.error;
    // The remote's files are not guarded.
    EXPECT_EQ(status("evil.example:8080", "/remote.js"), 200);
    // Four requests led to two questions: the one without a Host and the one for a plain file were
    // answered without asking.
    EXPECT_EQ(asked, (std::vector<std::string>{"brillor.lan", "evil.example"}));
}

} // namespace
} // namespace brillor::test
