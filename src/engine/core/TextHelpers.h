#pragma once
// Small text chores shared by every area: replacing, file-name-safe text, trimming,
// counting and the universe/channel label.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace brillor {

// Every occurrence of search replaced by replacement; changed tells whether anything was.
// Mode 1 (and 0) compares exactly, 2 (and above) without regard to case; the search goes on
// after each inserted replacement, so a replacement holding the search text is not searched
// again. Mode -1 / -2 replace each single character of search in turn, exactly / without
// regard to case. An empty search text changes nothing. Case is folded for A-Z only.
std::string replaceAll(std::string_view text, std::string_view search, std::string_view replacement, int mode,
                       bool& changed);

// < > : / \ | ? * become { } ; + ] ! & @. The text passed in receives these replacements;
// the result is that text without leading and trailing blanks.
std::string sanitizeFileName(std::string& text);

// A comma list ("3, 4, 7,") that fits a fixed text field of width Windows-1252 bytes: kept
// whole when it fits, else cut after the last comma that fits, so no entry is cut in two.
std::string listCutToWidth(std::string_view list, std::size_t width);

// The whole number a text starts with after any blanks ("60", " 7,", "3abc"), 0 when it
// starts with none.
int32_t leadingInt(std::string_view text);

// The text without its leading and trailing characters of code 32 or less.
std::string trimControlChars(std::string_view text);

// Whether a and b hold the same text when the letters A-Z are compared without regard to case.
bool equalsIgnoringCase(std::string_view a, std::string_view b);

// How many times the one character ch occurs in text (case counts). A ch of more or fewer
// than one character counts nothing.
int16_t countCharacter(std::string_view text, std::string_view ch);

// "U:<universe> CH:<address>" of a 1-based channel number: universe (channel-1)/512 + 1,
// address (channel-1)%512 + 1.
std::string formatUniverseChannel(int32_t channel);

} // namespace brillor
