#pragma once
// Windows-1252 ("ANSI") at the file boundary. Texts are UTF-8 in memory; the binary formats
// and older settings files hold Windows-1252 bytes.

#include <cstddef>
#include <string>
#include <string_view>

namespace brillor {

// UTF-8 to Windows-1252. A character with no Windows-1252 byte, and every byte of a broken
// UTF-8 sequence, becomes '?'.
std::string utf8ToAnsi(std::string_view utf8);

// Windows-1252 to UTF-8. The five bytes Windows-1252 leaves unassigned (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) become the control characters of the same number, so every byte survives a
// round trip.
std::string ansiToUtf8(std::string_view ansi);

// True when the bytes form well-formed UTF-8 (no overlong forms, no surrogates).
bool isValidUtf8(std::string_view bytes);

// The most bytes a text with a 16-bit length holds in the binary formats.
inline constexpr std::size_t kAnsiTextMaxBytes = 0x7FFF;

// Why a text cannot be stored as it is in a Windows-1252 field of at most maxBytes bytes,
// for the operator to read ("has characters Windows-1252 cannot hold: Ω"); empty
// when it can. The formats would put '?' in place of such characters or cut the text.
std::string ansiStorageProblem(std::string_view utf8, std::size_t maxBytes = kAnsiTextMaxBytes);

// Text read from a file of unknown encoding: kept when it is valid UTF-8, else taken as
// Windows-1252.
std::string textFileToUtf8(std::string_view bytes);

} // namespace brillor
