/*
 * Converts text between UTF-8 and Windows-1252, and judges whether bytes are well-formed UTF-8 or
 * fit a Windows-1252 field. UTF-8 input is read through decodeUtf8 one character at a time; a
 * length of 0 marks broken input, and each caller decides whether to replace, refuse or report it.
 * toAnsiByte and appendUtf8 are the opposite ends of the conversion. Both directions use the one
 * highControls table, so they agree on the bytes 0x80 to 0x9F.
 */
#include "engine/core/Ansi.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace brillor {

namespace {

// Code points of the bytes 0x80..0x9F; the unassigned ones map to themselves.
constexpr std::array<char32_t, 32> highControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98..9F
};

// Splits the code point into six-bit groups, highest first, with the length marked in the lead
// byte: 0x20AC takes the three-byte branch and becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Decodes one UTF-8 character at text[i]. Returns its length (0 when the sequence is broken)
// and stores the code point.
std::size_t decodeUtf8(std::string_view text, std::size_t i, char32_t& cp)
{
    const auto byte = [&](std::size_t k) { return static_cast<uint8_t>(text[k]); };
    const uint8_t b0 = byte(i);
    std::size_t len = 0;
    // The smallest code point that needs this many bytes; a smaller result is an overlong form.
    char32_t min = 0;
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    } else if ((b0 & 0xE0) == 0xC0) {
        len = 2;
        cp = b0 & 0x1F;
        min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3;
        cp = b0 & 0x0F;
        min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4;
        cp = b0 & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    // Tested before the continuation bytes are read, so a character cut off by the end of the text
    // counts as broken and nothing past the end is touched.
    if (i + len > text.size())
        return 0;
    for (std::size_t k = 1; k < len; ++k) {
        const uint8_t b = byte(i + k);
        if ((b & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    // C0 AF would decode to 0x2F, which is below 0x80 and so refused. The code point has been
    // written by now even when 0 is returned, so callers must test the length first.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

// Outside 0x80 to 0x9F the byte equals the code point; inside, the position in the table gives it:
// 0x20AC stands at 0 and becomes 0x80. A '?' answer is ambiguous, since a real question mark gives
// it too.
char toAnsiByte(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<char>(cp);
    for (std::size_t k = 0; k < highControls.size(); ++k)
        if (highControls[k] == cp)
            return static_cast<char>(0x80 + k);
    return '?';
}

} // namespace

std::string utf8ToAnsi(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        char32_t cp = 0;
        const std::size_t len = decodeUtf8(utf8, i, cp);
        if (len == 0) {
            out.push_back('?');
            ++i;
            continue;
        }
        out.push_back(toAnsiByte(cp));
        i += len;
    }
    return out;
}

std::string ansiToUtf8(std::string_view ansi)
{
    // Plain ASCII, the usual case in fixed-width file fields, is its own UTF-8: one copy.
    if (std::all_of(ansi.begin(), ansi.end(), [](char c) { return static_cast<uint8_t>(c) < 0x80; }))
        return std::string(ansi);
    std::string out;
    out.reserve(ansi.size());
    for (const char c : ansi) {
        // Where char is signed, a high byte would compare as negative, pass for ASCII and be
        // copied unconverted.
        const auto b = static_cast<uint8_t>(c);
        if (b < 0x80)
            out.push_back(c);
        else if (b < 0xA0)
            appendUtf8(out, highControls[b - 0x80]);
        else
            appendUtf8(out, b);
    }
    return out;
}

bool isValidUtf8(std::string_view bytes)
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        char32_t cp = 0;
        const std::size_t len = decodeUtf8(bytes, i, cp);
        if (len == 0)
            return false;
        i += len;
    }
    return true;
}

// Walks the text just as utf8ToAnsi does, so ansiBytes is the length that function would produce.
// All problems found are joined with "; " into one text.
std::string ansiStorageProblem(std::string_view utf8, std::size_t maxBytes)
{
    std::string missing; // each character Windows-1252 lacks, once
    std::size_t ansiBytes = 0;
    bool broken = false;
    std::size_t i = 0;
    while (i < utf8.size()) {
        char32_t cp = 0;
        const std::size_t len = decodeUtf8(utf8, i, cp);
        if (len == 0) {
            broken = true;
            ++i;
        } else {
            if (toAnsiByte(cp) == '?' && cp != U'?') {
                const std::string_view ch = utf8.substr(i, len);
                // Whole UTF-8 characters are compared, and one cannot match in the middle of
                // another, so a plain search is enough to list each once.
                if (missing.find(ch) == std::string::npos)
                    missing += (missing.empty() ? "" : " ") + std::string(ch);
            }
            i += len;
        }
        ++ansiBytes;
    }
    std::string problem;
    auto add = [&problem](const std::string& part) { problem += (problem.empty() ? "" : "; ") + part; };
    if (broken)
        add("holds bytes that are not text");
    if (!missing.empty())
        add("has characters Windows-1252 cannot hold: " + missing);
    if (ansiBytes > maxBytes)
        add("is " + std::to_string(ansiBytes) + " characters long, more than the " + std::to_string(maxBytes) +
            " that can be stored");
    return problem;
}

std::string textFileToUtf8(std::string_view bytes)
{
    // UTF-8 has to be tried first, because the Windows-1252 conversion accepts any bytes. A lone
    // E9 fails here and is then read as "é".
    if (isValidUtf8(bytes))
        return std::string(bytes);
    return ansiToUtf8(bytes);
}

} // namespace brillor
