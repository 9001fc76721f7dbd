#include "engine/core/FieldScanner.h"

#include "engine/core/TextHelpers.h"

namespace brillor {

namespace {

// 1-based position of what at or after the 1-based position start; 0 when none.
std::size_t inStr(std::size_t start, std::string_view text, std::string_view what)
{
    if (start == 0)
        start = 1;
    if (what.empty() || start > text.size())
        return 0;
    const std::size_t at = text.find(what, start - 1);
    return at == std::string_view::npos ? 0 : at + 1;
}

// Text from the 1-based position p with up to length characters.
std::string mid(std::string_view text, std::size_t p, std::size_t length)
{
    if (p == 0 || p > text.size())
        return {};
    return std::string(text.substr(p - 1, length));
}

} // namespace

std::string FieldScanner::getDelimitedField(std::string_view text, int n, std::string_view delimiter,
                                            std::string_view quote)
{
    if (text.empty() || n < 0 || (n == 0 && position_ > text.size())) {
        position_ = 0;
        return {};
    }
    if (n > 0 || position_ == 0) {
        position_ = 1;
        delimiterLength_ = delimiter.size();
    }
    // A running scan keeps the delimiter length it started with; an empty delimiter still
    // moves the scan on.
    const std::size_t d = delimiterLength_ == 0 ? 1 : delimiterLength_;
    const std::size_t length = text.size();

    std::string field;
    int count = 0;
    for (;;) {
        std::size_t p = position_;
        std::size_t f = inStr(p, text, delimiter);
        if (!quote.empty()) {
            const std::size_t q1 = inStr(p, text, quote);
            const std::size_t q2 = inStr(q1 + 1, text, quote);
            if (q1 < f && f < q2)
                f = inStr(q2, text, delimiter);
        }
        if (f < p)
            f = length + d;
        ++count;
        const bool done = n == 0 || count == n;
        if (done)
            field = f > p ? mid(text, p, f - p) : std::string();
        position_ = f + d;
        if (done)
            break;
    }
    if (!quote.empty()) {
        bool changed = false;
        field = replaceAll(field, quote, "", 1, changed);
    }
    return field;
}

std::string delimitedField(std::string_view text, int n, std::string_view delimiter, std::string_view quote)
{
    FieldScanner scanner;
    return scanner.getDelimitedField(text, n, delimiter, quote);
}

} // namespace brillor
