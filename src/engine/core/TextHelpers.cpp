/*
 * Text routines that work on UTF-8 bytes and fold case for A-Z only, so other letters must match
 * byte for byte. Replacing runs through one search-and-replace loop, used once for a whole search
 * text or once per character of it. Cutting to a field width goes through Windows-1252, where a
 * character is one byte.
 */
#include "engine/core/TextHelpers.h"

#include "engine/core/Ansi.h"

#include <charconv>
#include <limits>

namespace brillor {

namespace {

char foldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::size_t findFrom(std::string_view text, std::string_view search, std::size_t from, bool ignoreCase)
{
    if (!ignoreCase)
        return text.find(search, from);
    if (search.size() > text.size())
        return std::string_view::npos;
    for (std::size_t i = from; i + search.size() <= text.size(); ++i) {
        std::size_t k = 0;
        while (k < search.size() && foldCase(text[i + k]) == foldCase(search[k]))
            ++k;
        if (k == search.size())
            return i;
    }
    return std::string_view::npos;
}

// search must not be empty: it would match at every position and the loop would not end.
// replaceAll returns early for that case.
void replaceEvery(std::string& text, std::string_view search, std::string_view replacement, bool ignoreCase,
                  bool& changed)
{
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = findFrom(text, search, from, ignoreCase);
        if (at == std::string::npos)
            return;
        text.replace(at, search.size(), replacement);
        // Continuing behind the inserted text is what makes replacing "a" with "aa" end.
        from = at + replacement.size();
        changed = true;
    }
}

// Length of the UTF-8 character starting with byte b (1 for a stray byte).
std::size_t characterLength(unsigned char b)
{
    if (b >= 0xF0)
        return 4;
    if (b >= 0xE0)
        return 3;
    if (b >= 0xC0)
        return 2;
    return 1;
}

} // namespace

std::string replaceAll(std::string_view text, std::string_view search, std::string_view replacement, int mode,
                       bool& changed)
{
    changed = false;
    std::string result(text);
    if (search.empty())
        return result;
    if (mode == 0)
        mode = 1;
    const bool ignoreCase = mode >= 2 || mode <= -2;
    if (mode > 0) {
        replaceEvery(result, search, replacement, ignoreCase, changed);
        return result;
    }
    // Each pass runs over the result of the one before, so a later character also matches inserted
    // text: with search "ab" and replacement "xb", "a" becomes "xb" and then "xxb".
    for (std::size_t i = 0; i < search.size();) {
        // The limit keeps a UTF-8 character cut off at the end of search from reaching past it.
        const std::size_t len = std::min(characterLength(static_cast<unsigned char>(search[i])), search.size() - i);
        replaceEvery(result, search.substr(i, len), replacement, ignoreCase, changed);
        i += len;
    }
    return result;
}

std::string sanitizeFileName(std::string& text)
{
    // The two strings pair up by position and must stay equally long.
    static constexpr std::string_view from = "<>:/\\|?*";
    static constexpr std::string_view to = "{};+]!&@";
    for (char& c : text) {
        const std::size_t k = from.find(c);
        if (k != std::string_view::npos)
            c = to[k];
    }
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

std::string listCutToWidth(std::string_view list, std::size_t width)
{
    std::string ansi = utf8ToAnsi(list);
    if (ansi.size() <= width)
        return ansiToUtf8(ansi);
    // Searching from width - 1 lets the comma itself fit: "3, 14, 7" at width 5 becomes "3,".
    // Width 0 is taken apart because the subtraction would wrap around. Without a comma the text
    // is cut at width.
    const auto comma = width == 0 ? std::string::npos : ansi.rfind(',', width - 1);
    ansi.resize(comma == std::string::npos ? width : comma + 1);
    return ansiToUtf8(ansi);
}

int32_t leadingInt(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    int32_t value = 0;
    // from_chars leaves value at 0 when there is no number or it does not fit 32 bits; it takes a
    // minus sign but no plus.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::string trimControlChars(std::string_view text)
{
    // The cast keeps bytes above 127, as in UTF-8 letters, from comparing as negative and being
    // trimmed.
    const auto isControl = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    std::size_t a = 0;
    std::size_t b = text.size();
    while (a < b && isControl(text[a]))
        ++a;
    while (b > a && isControl(text[b - 1]))
        --b;
    return std::string(text.substr(a, b - a));
}

int16_t countCharacter(std::string_view text, std::string_view ch)
{
    if (ch.empty() || characterLength(static_cast<unsigned char>(ch[0])) != ch.size())
        return 0;
    int count = 0;
    for (std::size_t at = text.find(ch); at != std::string_view::npos; at = text.find(ch, at + ch.size()))
        if (count < std::numeric_limits<int16_t>::max())
            ++count;
    return static_cast<int16_t>(count);
}

std::string formatUniverseChannel(int32_t channel)
{
    // Channel 513 gives c = 512, hence "U:2 CH:1". The 64-bit type keeps the subtraction from
    // overflowing at the lowest channel value.
    const int64_t c = static_cast<int64_t>(channel) - 1;
    return "U:" + std::to_string(c / 512 + 1) + " CH:" + std::to_string(c % 512 + 1);
}

} // namespace brillor

namespace brillor {

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto fold = [](char ch) { return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch; };
        if (fold(a[i]) != fold(b[i]))
            return false;
    }
    return true;
}

} // namespace brillor
