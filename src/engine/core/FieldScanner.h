#pragma once
// Splits delimited text ("a,b,c") into fields, either by number or one field after another.
// A scanner remembers where its running scan stands, so a caller asks for field n once and
// then takes the following fields with n = 0. Each scanner serves one scan at a time; a scan
// nested inside another uses a second scanner.

#include <cstddef>
#include <string>
#include <string_view>

namespace brillor {

class FieldScanner {
public:
    // n > 0: field n (1-based) of the text; the scan then stands after it. n = 0: the next
    // field of the running scan (the first when none runs). After the last field one call
    // answers empty text and ends the scan. A delimiter between the first pair of quotes
    // after the scan position does not end a field; the quote characters are then removed
    // from the field. An empty text ends the scan and answers empty text; so does n < 0.
    // An empty delimiter makes the whole text one field.
    std::string getDelimitedField(std::string_view text, int n, std::string_view delimiter,
                                  std::string_view quote = {});

    // 1-based position in the text where the running scan stands; 0 when no scan runs.
    std::size_t position() const { return position_; }

private:
    std::size_t position_ = 0;
    std::size_t delimiterLength_ = 0;
};

// The program's two shared scanners: getDelimitedField for a scan, getDelimitedField2 for a
// scan nested inside it. Kept for the whole run by whoever owns the shared state.
struct FieldSplitters {
    FieldScanner first;
    FieldScanner second;

    std::string getDelimitedField(std::string_view text, int n, std::string_view delimiter,
                                  std::string_view quote = {})
    {
        return first.getDelimitedField(text, n, delimiter, quote);
    }
    std::string getDelimitedField2(std::string_view text, int n, std::string_view delimiter,
                                   std::string_view quote = {})
    {
        return second.getDelimitedField(text, n, delimiter, quote);
    }
};

// Field n (n >= 1) of a text, on a scanner of its own.
std::string delimitedField(std::string_view text, int n, std::string_view delimiter, std::string_view quote = {});

} // namespace brillor
