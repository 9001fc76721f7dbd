/*
 * Converts between text and numbers without regard to the locale. Reading goes through readNumber,
 * which reports how many characters it used; the public readers differ in which blanks they drop
 * and in what they do with characters left over. Writing goes through to_chars, splitDigits and
 * decimalText, while formatNumber lays rounded digits into a pattern by itself. Numbers out of
 * range throw NumberOverflow, except in leadingNumberOrZero, which answers 0.
 */
#include "engine/core/VbNumbers.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace brillor {

namespace {

bool isSkippedBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads a number at the start of text (blanks already removed). Returns the value and sets
// used to the count of characters that formed it (0 when there was none).
double readNumber(std::string_view text, std::size_t& used)
{
    used = 0;
    if (text.size() >= 2 && text[0] == '&' && (text[1] == 'H' || text[1] == 'h' || text[1] == 'O' || text[1] == 'o')) {
        const bool hex = text[1] == 'H' || text[1] == 'h';
        const int base = hex ? 16 : 8;
        std::size_t i = 2;
        uint64_t v = 0;
        while (i < text.size()) {
            const char c = text[i];
            int d = -1;
            if (isDigit(c))
                d = c - '0';
            else if (hex && c >= 'a' && c <= 'f')
                d = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F')
                d = c - 'A' + 10;
            // An 8 or 9 ends an octal number: "&O18" reads as 1 with three characters used.
            if (d < 0 || d >= base)
                break;
            v = v * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
            // Checked after each digit, so v stays within 32 bits and the next multiplication
            // cannot wrap the 64-bit value.
            if (v > 0xFFFFFFFFull)
                throw NumberOverflow("Overflow");
            ++i;
        }
        // A bare "&H" leaves used at 0, so leadingNumber answers 0 and strictNumber refuses it.
        if (i == 2)
            return 0;
        used = i;
        // Values that fit 16 bits are 16-bit numbers, the rest 32-bit, both two's complement.
        if (v <= 0xFFFF)
            return static_cast<int16_t>(static_cast<uint16_t>(v));
        // The value decides the width, not the count of digits: "&H8000" is -32768, "&H10000" is
        // 65536 and "&H0000FFFF" is -1.
        return static_cast<int32_t>(static_cast<uint32_t>(v));
    }

    // The number is rebuilt here because from_chars takes neither a leading plus nor D as an
    // exponent mark.
    std::string clean;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        clean.push_back(text[i++]);
    std::size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) {
        clean.push_back(text[i++]);
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        clean.push_back(text[i++]);
        while (i < text.size() && isDigit(text[i])) {
            clean.push_back(text[i++]);
            ++digits;
        }
    }
    // A lone sign or point is no number; used stays 0.
    if (digits == 0)
        return 0;
    std::size_t end = i;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        std::string exponent = "e";
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            exponent.push_back(text[j++]);
        std::size_t expDigits = 0;
        while (j < text.size() && isDigit(text[j])) {
            exponent.push_back(text[j++]);
            ++expDigits;
        }
        // The exponent counts only when it has digits. "1E" gives 1 with one character used, and
        // the left-over "E" lets the stricter readers refuse the text.
        if (expDigits > 0) {
            clean += exponent;
            end = j;
        }
    }
    const char* first = clean.data();
    if (*first == '+')
        ++first;
    double value = 0;
    const auto result = std::from_chars(first, clean.data() + clean.size(), value);
    // from_chars reports both ends of the range with the same code and leaves value alone, so the
    // exponent's sign tells "1E-400", taken as 0, from "1E400", which throws.
    if (result.ec == std::errc::result_out_of_range) {
        // Too small to hold is zero; too large is an overflow.
        if (clean.find("e-") == std::string::npos)
            throw NumberOverflow("Overflow");
        value = 0;
    }
    used = end;
    return value;
}

// Digits and decimal exponent of a non-zero value: value = 0.d1d2d3... x 10^(exp+1), so
// that the first digit stands for 10^exp. Trailing zeros removed.
void splitDigits(const char* first, const char* last, std::string& digits, int& exp)
{
    // Text in the form d.ddddde[+-]xx from to_chars' scientific format.
    digits.clear();
    // "1.2500e+03" gives the digits "125" and the exponent 3.
    const char* p = first;
    while (p < last && *p != 'e') {
        if (isDigit(*p))
            digits.push_back(*p);
        ++p;
    }
    exp = 0;
    if (p < last) {
        ++p;
        const bool negative = *p == '-';
        // from_chars does not accept a plus sign for an integer, so the sign is stepped over and
        // applied afterwards.
        if (*p == '+' || *p == '-')
            ++p;
        std::from_chars(p, last, exp);
        if (negative)
            exp = -exp;
    }
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
}

// Decimal text of a positive number from its digits and exponent: fixed form when
// minExp <= exp < maxExp, else "d.dddE+xx".
std::string decimalText(const std::string& digits, int exp, int minExp, int maxExp, bool leadingZero)
{
    // The digits "125" give ".0125" for exponent -2, "12.5" for 1 and "12500" for 4, as long as
    // the exponent lies within the limits.
    std::string out;
    if (exp >= minExp && exp < maxExp) {
        if (exp < 0) {
            if (leadingZero)
                out.push_back('0');
            out.push_back('.');
            out.append(static_cast<std::size_t>(-exp - 1), '0');
            out += digits;
        } else {
            const auto whole = static_cast<std::size_t>(exp + 1);
            if (digits.size() <= whole) {
                out = digits;
                out.append(whole - digits.size(), '0');
            } else {
                out = digits.substr(0, whole) + "." + digits.substr(whole);
            }
        }
        return out;
    }
    out.push_back(digits[0]);
    if (digits.size() > 1)
        out += "." + digits.substr(1);
    out.push_back('E');
    out.push_back(exp < 0 ? '-' : '+');
    const int a = std::abs(exp);
    // The exponent has at least two digits: "E-05", but "E+100".
    if (a < 10)
        out.push_back('0');
    out += std::to_string(a);
    return out;
}

} // namespace

int32_t roundHalfEven(double value)
{
    // NaN compares false with both limits below and would reach the cast, so it is caught first.
    if (std::isnan(value))
        throw NumberOverflow("Overflow");
    // The default floating-point rounding mode rounds halves to even.
    const double r = std::nearbyint(value);
    // Tested before the cast, since casting a double outside the target's range is undefined.
    if (r < static_cast<double>(std::numeric_limits<int32_t>::min())
        || r > static_cast<double>(std::numeric_limits<int32_t>::max()))
        throw NumberOverflow("Overflow");
    return static_cast<int32_t>(r);
}

int16_t roundHalfEven16(double value)
{
    if (std::isnan(value))
        throw NumberOverflow("Overflow");
    const double r = std::nearbyint(value);
    // The rounded value is what counts: 32767.4 is accepted as 32767, while 32767.5 rounds to
    // 32768 and throws.
    if (r < -32768.0 || r > 32767.0)
        throw NumberOverflow("Overflow");
    return static_cast<int16_t>(r);
}

double leadingNumber(std::string_view text)
{
    // Blanks go before reading, so "1 2 abc" reads as 12.
    std::string compact;
    compact.reserve(text.size());
    for (const char c : text)
        if (!isSkippedBlank(c))
            compact.push_back(c);
    std::size_t used = 0;
    return readNumber(compact, used);
}

double checkedLeadingNumber(std::string_view text)
{
    std::string compact;
    compact.reserve(text.size());
    // Lower-casing lets the checks below test one case only; readNumber accepts either.
    for (const char c : text)
        if (!isSkippedBlank(c))
            compact.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    std::size_t start = 0;
    // The sign is passed over so that "-inf" is caught like "inf".
    if (start < compact.size() && (compact[start] == '+' || compact[start] == '-'))
        ++start;
    const std::string_view body = std::string_view(compact).substr(start);
    if (body.starts_with("nan") || body.starts_with("inf"))
        throw NumberOverflow("not a number: " + std::string(text));
    std::size_t used = 0;
    double value = 0;
    try {
        value = readNumber(compact, used);
    } catch (const NumberOverflow&) {
        // Thrown again so that the message carries the damaged field's text.
        throw NumberOverflow("Overflow: " + std::string(text));
    }
    const std::string_view rest = std::string_view(compact).substr(used);
    // readNumber takes "1." from "1.#INF" and leaves "#inf", which would otherwise pass as 1.
    if (used > 0 && (rest.starts_with("#") || rest.starts_with(".#")))
        throw NumberOverflow("not a number: " + std::string(text));
    // "1E" leaves "e" and "2D+" leaves "d+". After an octal number such as "&O7D" the letter is no
    // exponent mark, hence the test for '&'.
    if (used > 0 && !rest.empty() && (rest[0] == 'e' || rest[0] == 'd') && compact[0] != '&') {
        std::size_t j = 1;
        if (j < rest.size() && (rest[j] == '+' || rest[j] == '-'))
            ++j;
        if (j >= rest.size() || !isDigit(rest[j]))
            throw NumberOverflow("bad exponent: " + std::string(text));
    }
    if (!std::isfinite(value))
        throw NumberOverflow("Overflow: " + std::string(text));
    return value;
}

double strictNumber(std::string_view text)
{
    std::size_t a = 0;
    std::size_t b = text.size();
    // Only outer blanks and tabs are dropped. One inside, as in "1 2", stops readNumber early and
    // the text is refused.
    while (a < b && (text[a] == ' ' || text[a] == '\t'))
        ++a;
    while (b > a && (text[b - 1] == ' ' || text[b - 1] == '\t'))
        --b;
    const std::string_view core = text.substr(a, b - a);
    std::size_t used = 0;
    const double value = readNumber(core, used);
    // Empty text needs its own test, because used and the size are then both 0.
    if (core.empty() || used != core.size())
        throw NumberConversionError("Type mismatch");
    return value;
}

int32_t wholeNumberText(std::string_view text) { return roundHalfEven(strictNumber(text)); }

std::string numberText(double value)
{
    if (value == 0 || std::isnan(value))
        return " 0";
    char buf[64];
    // Fourteen decimals after the first digit make 15 significant digits, which hides binary
    // residue: 0.1 + 0.2 comes out as " .3".
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    std::string digits;
    int exp = 0;
    splitDigits(buf, r.ptr, digits, exp);
    return (value < 0 ? "-" : " ") + decimalText(digits, exp, -4, 15, false);
}

std::string singleText(float value)
{
    if (value == 0 || std::isnan(value))
        return "0";
    char buf[64];
    // Without a precision to_chars writes the shortest text for the type it is given. The value
    // must stay a float: 0.1f widened to double would come out as 0.10000000149011612.
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
    std::string digits;
    int exp = 0;
    splitDigits(buf, r.ptr, digits, exp);
    return (value < 0 ? "-" : "") + decimalText(digits, exp, -4, 7, true);
}

std::string formatNumber(double value, std::string_view pattern)
{
    const std::size_t point = pattern.find('.');
    const std::string_view intPattern = pattern.substr(0, point);
    const std::string_view fracPattern = point == std::string_view::npos ? std::string_view{} : pattern.substr(point + 1);
    const auto isPlace = [](char c) { return c == '0' || c == '#'; };

    std::size_t decimals = 0;
    for (const char c : fracPattern)
        if (isPlace(c))
            ++decimals;

    // Round |value| to the decimals, half away from zero, into one run of digits.
    const double scaled = std::round(std::fabs(value) * std::pow(10.0, static_cast<double>(decimals)));
    // Large enough for the 309 digits of the largest double.
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, scaled, std::chars_format::fixed, 0);
    std::string all(buf, r.ptr);
    // Zeros in front guarantee a whole digit: 0.05 at two decimals is scaled to "5" and padded to
    // "005", so whole is "0" and frac "05".
    if (all.size() < decimals + 1)
        all.insert(0, decimals + 1 - all.size(), '0');
    std::string whole = all.substr(0, all.size() - decimals);
    const std::string frac = all.substr(all.size() - decimals);
    // A zero whole part becomes empty, so a '#' place prints nothing for it and a '0' place
    // supplies its own zero.
    while (!whole.empty() && whole.front() == '0')
        whole.erase(whole.begin());
    // A value that rounds to zero loses its sign: -0.001 in "0.00" is "0.00".
    const bool negative = value < 0 && scaled != 0;

    // Whole part: placeholders are right-aligned to the digits.
    std::size_t places = 0;
    bool grouping = false;
    bool literals = false;
    for (const char c : intPattern) {
        if (isPlace(c))
            ++places;
        else if (c == ',')
            grouping = true;
        else
            literals = true;
    }
    std::string out = negative ? "-" : "";
    const auto digitFor = [&](std::size_t fromRight, char place) -> std::string {
        if (fromRight < whole.size())
            return std::string(1, whole[whole.size() - 1 - fromRight]);
        return place == '0' ? "0" : "";
    };
    // With no place before the point the whole digits are still written: 12.5 in ".00" is "12.50".
    if (places == 0) {
        out += whole;
        for (const char c : intPattern)
            if (c != ',')
                out.push_back(c);
    } else if (grouping && !literals) {
        // Digits beyond the places come first. For 1234567 in "#,##0" the run is "123" and then
        // "4567".
        std::string run = whole.size() > places ? whole.substr(0, whole.size() - places) : std::string{};
        std::size_t j = 0;
        for (const char c : intPattern)
            if (isPlace(c))
                run += digitFor(places - 1 - j++, c);
        // Working from the right keeps the positions still to come valid: "1234567" becomes
        // "1234,567" and then "1,234,567".
        for (std::size_t k = run.size(); k > 3; k -= 3)
            run.insert(k - 3, ",");
        out += run;
    } else {
        std::size_t j = 0;
        for (const char c : intPattern) {
            if (isPlace(c)) {
                // Surplus digits go in front of the first place, after any text before it: 12345
                // in "0-00" gives "123-45".
                if (j == 0 && whole.size() > places)
                    out += whole.substr(0, whole.size() - places);
                out += digitFor(places - 1 - j, c);
                ++j;
            } else if (c != ',') {
                out.push_back(c);
            }
        }
    }

    if (point == std::string_view::npos)
        return out;
    // The point stays even when every decimal is dropped: 2 in "0.##" is "2.".
    out.push_back('.');
    // Decimals: a '#' place drops a zero digit when only such zeros follow it.
    std::size_t keep = 0;
    {
        std::size_t k = 0;
        for (const char c : fracPattern) {
            if (!isPlace(c))
                continue;
            // For 1.05 in "0.###" frac is "050"; the 5 sets keep to 2, so the zero before it
            // stays, the last one goes, and the result is "1.05".
            if (c == '0' || frac[k] != '0')
                keep = k + 1;
            ++k;
        }
    }
    std::size_t k = 0;
    for (const char c : fracPattern) {
        if (isPlace(c)) {
            if (k < keep)
                out.push_back(frac[k]);
            ++k;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

double leadingNumberOrZero(std::string_view text)
{
    try {
        return leadingNumber(text);
    } catch (const NumberOverflow&) {
        return 0;
    }
}

} // namespace brillor
