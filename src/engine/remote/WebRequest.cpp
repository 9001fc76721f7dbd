/*
 * Turns one HTTP request into a complete reply: a handler's text for /CGI/ paths, a file under the
 * root for the others, or a refusal. answer() drives it in a fixed order: check the method, decode
 * the target once, cut off the query, refuse stray separators, normalize the path, then branch.
 * The order matters because the path checks rely on text that is not decoded again later. The
 * handler branch first tests where the request came from, while the file branch relies on
 * confinedFile to stay under the root. No state is kept between requests.
 */
#include "engine/remote/WebRequest.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <iterator>
#include <system_error>

namespace brillor {

namespace {

std::string upper(std::string text)
{
    // The cast keeps bytes from 0x80 up from turning negative, for which std::toupper is
    // undefined.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Strips spaces only, so tabs stay. Text of nothing but spaces gives an empty string.
std::string trimBlanks(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The bytes of a file, or false when it cannot be read.
bool readWholeFile(const std::filesystem::path& file, std::string& into)
{
    std::ifstream in(file, std::ios::binary);
    // Opening and reading can fail separately. After a failed read the target may hold part of the
    // file, so the caller must discard it.
    if (!in)
        return false;
    into.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

std::string lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The host (lower case) and port of an authority "host[:port]" or "[v6]:port", with the
// port the scheme implies when none is written; an empty host when there is none.
std::pair<std::string, std::string> hostAndPort(std::string authority, const std::string& defaultPort)
{
    // Drops a "user:password@" part, whose colon could otherwise be taken for the one before the
    // port.
    if (const auto at = authority.rfind('@'); at != std::string::npos)
        authority.erase(0, at + 1);
    std::string host = authority, port = defaultPort;
    const auto bracket = authority.rfind(']');
    const auto colon = authority.rfind(':');
    // Colons inside brackets belong to an IPv6 address: in "[::1]" the last colon comes before the
    // "]", so the default port stays. In "[::1]:8080" it comes after and splits off 8080.
    if (colon != std::string::npos && (bracket == std::string::npos || colon > bracket)) {
        host = authority.substr(0, colon);
        // A bare colon at the end, as in "host:", keeps the default port.
        if (colon + 1 < authority.size())
            port = authority.substr(colon + 1);
    }
    return {lower(host), port};
}

// The host and port a URL (an Origin or a Referer) names; empty when it names none.
std::pair<std::string, std::string> urlHostAndPort(const std::string& url)
{
    const auto scheme = url.find("://");
    // An Origin of "null" ends here, and its empty host makes sentFromAnotherSite count it as
    // foreign.
    if (scheme == std::string::npos)
        return {};
    const std::string name = lower(url.substr(0, scheme));
    const auto start = scheme + 3;
    const auto end = url.find_first_of("/?#", start);
    return hostAndPort(url.substr(start, end == std::string::npos ? std::string::npos : end - start),
                       name == "https" ? "443" : "80");
}

// Builds on a reply whose date is already set, since the expiry is copied from it. The body is
// emptied and the reason goes to the error field alone.
WebReply refused(WebReply reply, int status, std::string why)
{
    reply.status = status;
    reply.expiresOffsetMinutes = 0;
    reply.expires = reply.date;
    reply.contentType = "text/html";
    reply.body.clear();
    reply.error = std::move(why);
    return reply;
}

} // namespace

bool sentFromAnotherSite(const WebRequestHead& head)
{
    // Other values, such as "same-origin", or an absent field do not settle the matter; Origin and
    // Referer are still compared.
    const std::string site = lower(head.fetchSite);
    if (site == "cross-site" || site == "same-site")
        return true;
    const auto own = hostAndPort(head.host, "80");
    for (const std::string* field : {&head.origin, &head.referer}) {
        if (field->empty())
            continue;
        // A field that is present must name a host and match fully. One that names no host counts
        // as foreign, and so does a request that has no Host to compare with.
        const auto named = urlHostAndPort(*field);
        if (named.first.empty() || own.first.empty() || named != own)
            return true;
    }
    return false;
}

// The port is thrown away, so the default passed for it does not matter. Brackets go before the
// dot, and a missing Host gives an empty name.
std::string hostNameOf(const std::string& hostField)
{
    std::string name = hostAndPort(trimBlanks(hostField), "").first;
    if (name.size() >= 2 && name.front() == '[' && name.back() == ']')
        name = name.substr(1, name.size() - 2);
    // A fully qualified name may end in a dot; it names the same host.
    if (!name.empty() && name.back() == '.')
        name.pop_back();
    return name;
}

// A repeated name overwrites the value in place, so pairs() lists names in the order they first
// appeared.
void QueryParameters::set(const std::string& name, const std::string& value)
{
    const std::string key = upper(name);
    for (auto& [n, v] : pairs_) {
        if (n == key) {
            v = value;
            return;
        }
    }
    pairs_.emplace_back(key, value);
}

std::string QueryParameters::get(const std::string& name) const
{
    const std::string key = upper(name);
    for (const auto& [n, v] : pairs_)
        if (n == key)
            return v;
    return {};
}

std::string UrlDecode(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
            continue;
        }
        if (c != '%') {
            out += c;
            continue;
        }
        // As many of the two following characters as are hex digits make the code.
        int code = 0;
        // Counts the hex digits found: "%41" gives the byte 0x41, "%4G" gives 0x04 from its single
        // digit, and "%zz" gives NUL.
        std::size_t used = 0;
        while (used < 2 && i + 1 + used < text.size()) {
            const int digit = hexValue(text[i + 1 + used]);
            if (digit < 0)
                break;
            code = code * 16 + digit;
            ++used;
        }
        out += static_cast<char>(code);
        // The two characters after "%" belong to it even when they are no hex digits.
        i += std::min<std::size_t>(2, text.size() - 1 - i);
    }
    return out;
}

// The text arrives already decoded, so nothing is decoded here. For "a=1&b=2" the first round
// stores A as "1" and leaves "b=2". A rest without "=" ends the parsing and is dropped.
void ParseQueryString(const std::string& query, QueryParameters& into)
{
    std::string rest = trimBlanks(query);
    while (!rest.empty()) {
        const auto eq = rest.find('=');
        if (eq == std::string::npos)
            return;
        const std::string name = rest.substr(0, eq);
        const auto amp = rest.find('&', eq + 1);
        const std::string value = rest.substr(eq + 1, amp == std::string::npos ? std::string::npos : amp - eq - 1);
        rest = amp == std::string::npos ? std::string{} : rest.substr(amp + 1);
        into.set(name, value);
    }
}

// "/a//b/" becomes "\a\b", and "/" becomes empty, which confinedFile reads as the root itself.
// Three slashes in a row leave two backslashes, and the empty segment between them is skipped
// there.
std::string NormalizePath(const std::string& target)
{
    std::string path = target;
    std::replace(path.begin(), path.end(), '/', '\\');
    std::string out;
    out.reserve(path.size());
    for (std::size_t i = 0; i < path.size(); ++i) {
        out += path[i];
        if (path[i] == '\\' && i + 1 < path.size() && path[i + 1] == '\\')
            ++i;
    }
    if (!out.empty() && out.back() == '\\')
        out.pop_back();
    return out;
}

// A name without a dot or with an extension not listed here is sent as text/html.
std::string GetContentType(const std::string& file)
{
    const auto dot = file.rfind('.');
    const std::string ext = dot == std::string::npos ? std::string{} : upper(file.substr(dot + 1));
    if (ext == "GIF")
        return "image/gif";
    if (ext == "PNG")
        return "image/png";
    if (ext == "JPG" || ext == "JPEG")
        return "image/jpeg";
    if (ext == "JS")
        return "text/javascript; charset=utf-8";
    if (ext == "CSS")
        return "text/css";
    return "text/html";
}

std::string httpDate(std::time_t utcSeconds)
{
    // The names are spelled out because HTTP dates are always English, while strftime would follow
    // the locale.
    static constexpr std::array<const char*, 7> days{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr std::array<const char*, 12> months{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm t{};
    gmtime_r(&utcSeconds, &t);
    // A date with a four-digit year takes 29 characters and the closing NUL.
    char text[40];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", days[static_cast<std::size_t>(t.tm_wday)],
                  t.tm_mday, months[static_cast<std::size_t>(t.tm_mon)], t.tm_year + 1900, t.tm_hour, t.tm_min,
                  t.tm_sec);
    return text;
}

// Works in two stages. The segments are first checked as text while the candidate path is built,
// then the file system resolves links and the result is compared with the resolved root. An empty
// path means refused for whatever reason, and answer() turns it into a 404.
std::filesystem::path confinedFile(const std::filesystem::path& root, const std::string& normalizedPath)
{
    namespace fs = std::filesystem;
    // System calls end a path at a NUL, so the file opened would not be the one checked.
    if (normalizedPath.find('\0') != std::string::npos)
        return {};
    fs::path candidate = root;
    std::size_t start = 0;
    while (start <= normalizedPath.size()) {
        // Without a further separator the segment runs to the end of the text; start then passes
        // the size and the loop ends.
        const auto end = std::min(normalizedPath.find('\\', start), normalizedPath.size());
        const std::string segment = normalizedPath.substr(start, end - start);
        if (segment == "..")
            return {};
        // Empty and "." segments add nothing: "\a\.\b" gives a/b under the root.
        if (!segment.empty() && segment != ".")
            candidate /= segment;
        start = end + 1;
    }
    std::error_code ec;
    // This comes before the resolving below, so an Index.htm that is itself a link is held to the
    // root as well.
    if (fs::is_directory(candidate, ec))
        candidate /= "Index.htm";
    const fs::path base = fs::canonical(root, ec);
    if (ec)
        return {};
    // The weak form accepts a path whose last parts do not exist; such a path fails the regular
    // file test at the end.
    const fs::path real = fs::weakly_canonical(candidate, ec);
    if (ec)
        return {};
    // Symlinks are followed: what they point to must still lie under the root.
    auto r = real.begin();
    // Compares whole path components, not characters: with the root /srv/web, the path /srv/web2/x
    // fails at the second component. The end test must come first, as a shorter path would
    // otherwise be read past its end.
    for (auto b = base.begin(); b != base.end(); ++b, ++r)
        if (r == real.end() || *r != *b)
            return {};
    if (!fs::is_regular_file(real, ec))
        return {};
    return real;
}

// The comparison is exact and covers the full length, so "get" and a "GET" followed by a NUL are
// both refused.
bool methodServed(const std::string& method) { return method == "GET" || method == "HEAD"; }

WebReply methodNotServed(std::time_t nowUtc)
{
    WebReply reply;
    // The date must be set before refused() copies it into the expiry.
    reply.date = httpDate(nowUtc);
    reply.allow = "GET, HEAD";
    return refused(std::move(reply), 405, "Web request refused: method not served");
}

WebRequest::WebRequest(std::filesystem::path root, CgiHandler cgi, HostCheck ownHost)
    : root_(std::move(root)), cgi_(std::move(cgi)), ownHost_(std::move(ownHost))
{
}

WebReply WebRequest::answer(const WebRequestHead& head, std::time_t nowUtc) const
{
    if (!methodServed(head.method))
        return methodNotServed(nowUtc);
    WebReply reply;
    reply.date = httpDate(nowUtc);
    // Completes the shared reply and returns a copy, so the body and error must be set before the
    // call. An offset of 1440 minutes expires a day after now, and -1 a minute before it.
    auto finish = [&](int status, int32_t expiryMinutes, const std::string& type) {
        reply.status = status;
        reply.expiresOffsetMinutes = expiryMinutes;
        reply.expires = httpDate(nowUtc + static_cast<std::time_t>(expiryMinutes) * 60);
        reply.contentType = type;
        return reply;
    };

    std::string target = UrlDecode(trimBlanks(head.rawTarget));
    QueryParameters query;
    // The query is cut off before the backslash test, so parameter values may contain backslashes
    // and the path may not.
    if (const auto q = target.find('?'); q != std::string::npos) {
        ParseQueryString(target.substr(q + 1), query);
        target.erase(q);
    }
    // A backslash here came encoded (%5C): it would act as a separator after the
    // normalization, so the path is refused rather than guessed at.
    if (target.find('\\') != std::string::npos || target.find('\0') != std::string::npos)
        return finish(404, 0, "text/html");
    std::string path = NormalizePath(target);

    // Tested after normalization, so "//cgi//getdata.asp" comes here too. "/CGI/" alone has lost
    // its last separator by now and is looked up as a file.
    if (upper(path.substr(0, 5)) == "\\CGI\\") {
        // A press changes the show: a page of another site must not make one through the
        // operator's browser. The remote's own pages send same-origin requests.
        if (sentFromAnotherSite(head))
            return refused(std::move(reply), 403,
                           "Web request refused: sent by a page of another site (Origin: " + head.origin +
                               ", Referer: " + head.referer + ", Sec-Fetch-Site: " + head.fetchSite + ")");
        // A browser always sends Host; a request without one comes from a tool, not a page.
        if (!head.host.empty() && ownHost_ && !ownHost_(hostNameOf(head.host)))
            return refused(std::move(reply), 403,
                           "Web request refused: Host names no address of this machine nor an allowed name (Host: " +
                               head.host + ")");
        // The handler is declared to take forward slashes. Without a handler the reply is an empty
        // 200, and the past expiry keeps browsers from reusing an old state.
        std::replace(path.begin(), path.end(), '\\', '/');
        reply.body = cgi_ ? cgi_(path, query) : std::string{};
        return finish(200, -1, "text/html");
    }

    const std::filesystem::path file = confinedFile(root_, path);
    if (file.empty())
        return finish(404, 0, "text/html");
    if (!readWholeFile(file, reply.body)) {
        // Drops whatever was read before the failure, so no partial file goes out with the 500.
        reply.body.clear();
        reply.error = "Error in ProcessRequest:cannot read " + file.filename().string();
        return finish(500, 0, "text/html");
    }
    // The type follows the resolved file: a directory gets the type of its Index.htm, and a link
    // that of its target.
    return finish(200, 1440, GetContentType(file.string()));
}

} // namespace brillor
