#pragma once
// Settings files of sections and keys ("[Main]" then "key=value" lines), with the rules the
// program's settings have always followed: section and key names match without regard to
// case, values are stored as they stand (no escaping, no quoting added), a value read back
// is at most 254 characters, and a missing file, section or key reads as the default.
// Nothing is cached: every call reads the file as it is now, so a change made by another
// writer is seen at the next read. Writes replace the file atomically.
// Each line is read as UTF-8 when it is valid UTF-8, else as Windows-1252; files are
// written as UTF-8.

#include <filesystem>
#include <string>
#include <string_view>

namespace brillor {

// Longest value readIniString returns, in characters.
inline constexpr std::size_t iniValueLimit = 254;

// The key's value (blanks around it removed, one pair of enclosing quotes removed), or the
// default without its trailing blanks when the file, section or key is missing; either cut
// to iniValueLimit characters.
std::string readIniString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                          std::string_view defaultValue);

// The same look-up in the bytes of a settings file held in memory (one received over the
// network, say), read by the same rules as a file.
std::string readIniStringFromBytes(std::string_view bytes, std::string_view section, std::string_view key,
                                   std::string_view defaultValue);

// Stores the value under the key, creating the file, the section and the key as needed.
// Carriage returns and line feeds in the value become blanks. Returns false when the file
// could not be written; the old file is then left as it was.
bool writeIniString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                    std::string_view value);

// Removes the key from the section. True when the key is gone afterwards (or never was).
bool deleteIniKey(const std::filesystem::path& file, std::string_view section, std::string_view key);

// Removes the section with all its keys. True when it is gone afterwards (or never was).
bool deleteIniSection(const std::filesystem::path& file, std::string_view section);

} // namespace brillor
