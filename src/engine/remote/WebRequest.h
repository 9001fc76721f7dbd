#pragma once
// The web remote's request handling: one call per request turns the raw target (path and
// query as the browser sent them) into the answer the HTTP adapter sends. Files are served
// only from the document root: a target that decodes to a NUL, a backslash or a ".."
// segment, or that resolves (symlinks followed) outside the root, gets the 404. Paths that
// begin with /CGI/ (any case) go to the CGI handler with the request's query parameters.
// The clock comes in as an argument, so the answer is a pure function of its inputs and
// the files on disk.

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace brillor {

// The query of one request: names upper-cased, a name set twice keeps its last value.
class QueryParameters {
public:
    void clear() { pairs_.clear(); }
    void set(const std::string& name, const std::string& value);
    // "" when the name is absent; the name is compared upper-cased.
    std::string get(const std::string& name) const;
    const std::vector<std::pair<std::string, std::string>>& pairs() const { return pairs_; }

private:
    std::vector<std::pair<std::string, std::string>> pairs_;
};

// One request as the adapter read it. The head fields are "" when absent.
struct WebRequestHead {
    std::string method;            // as sent, a NUL inside kept
    std::string rawTarget;         // path and query as sent
    std::string host;              // Host
    std::string origin;            // Origin
    std::string referer;           // Referer
    std::string fetchSite;         // Sec-Fetch-Site
};

struct WebReply {
    int status = 200;              // 200, 403, 404, 405 or 500
    std::string contentType;       // "text/html", ...
    int32_t expiresOffsetMinutes = 0;
    std::string date;              // HTTP-date of now
    std::string expires;           // HTTP-date of now + the offset
    std::string body;
    std::string allow;             // the methods served, with a 405
    std::string error;             // for the log: why a 403, 405 or 500 was answered
};

// "+" to a blank, %XX to the byte XX (as far as the two are hex digits; a lone "%" at the
// end gives a NUL). A produced character is never decoded again.
std::string UrlDecode(const std::string& text);
// name=value pairs separated by "&"; a pair without "=" merges into the next name.
void ParseQueryString(const std::string& query, QueryParameters& into);
// "/" to "\", each pair of "\" to one (left to right, one pass), one trailing "\" removed.
std::string NormalizePath(const std::string& target);
// By the extension after the last "." of the path, upper-cased.
std::string GetContentType(const std::string& file);
// Tue, 05 Mar 2013 14:07:09 GMT
std::string httpDate(std::time_t utcSeconds);

// The file a normalized path names under the root, or empty when it is refused: a NUL, a
// ".." segment, a backslash left after decoding (one that came encoded as %5C), a path that
// leaves the canonical root (symlinks followed), or no regular file.
// True when a browser marks the request as sent by a page of another site: Sec-Fetch-Site
// cross-site or same-site, or an Origin or Referer whose host and port differ from Host
// (an Origin of "null" included). A request without these fields (typed into the address
// bar, a bookmark, a tool) is not marked.
bool sentFromAnotherSite(const WebRequestHead& head);
// The name a Host field gives, lower case, without its port and without the brackets of an
// IPv6 address: "Brillor.local:8080" -> "brillor.local", "[::1]:8080" -> "::1".
std::string hostNameOf(const std::string& hostField);

std::filesystem::path confinedFile(const std::filesystem::path& root, const std::string& normalizedPath);

// GET and HEAD, as sent: the only methods the remote serves (its pages only read).
bool methodServed(const std::string& method);
// The answer to any other method: 405 naming the methods served, empty, dated now. The
// HTTP adapter sends it as soon as a head is in, without reading the request's body.
WebReply methodNotServed(std::time_t nowUtc);

class WebRequest {
public:
    // The body of a /CGI/ request: the path with forward slashes and the request's query.
    using CgiHandler = std::function<std::string(const std::string& path, const QueryParameters& query)>;
    // Whether a Host name (hostNameOf) is one this server answers to. A page served under
    // another name (a name of the page's own site that its DNS later points here) must not
    // reach the /CGI/ paths: its requests look same-origin to the browser.
    using HostCheck = std::function<bool(const std::string& hostName)>;

    // Without a host check every Host is taken.
    WebRequest(std::filesystem::path root, CgiHandler cgi, HostCheck ownHost = {});

    // The whole answer to one request. GET and HEAD are answered alike (the adapter drops
    // the body of a HEAD); any other method gets 405. A failure to read a file answers
    // 500 with an empty body.
    WebReply answer(const WebRequestHead& head, std::time_t nowUtc) const;
    WebReply answer(const std::string& method, const std::string& rawTarget, std::time_t nowUtc) const
    {
        return answer(WebRequestHead{method, rawTarget, {}, {}, {}, {}}, nowUtc);
    }

    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
    CgiHandler cgi_;
    HostCheck ownHost_;
};

} // namespace brillor
