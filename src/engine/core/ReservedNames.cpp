/*
 * Tests names against the patterns of the program's temporary files. The small tests are combined
 * into one for files and one for folders, and the any-case forms pass a lower-cased name through
 * these same two.
 */
#include "engine/core/ReservedNames.h"

#include <algorithm>
#include <cctype>

namespace brillor {

namespace {

// The unsigned char keeps bytes above 127 from reaching tolower as negative numbers.
std::string lowerCase(std::string_view name)
{
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

} // namespace

bool isSaveTemporaryName(std::string_view name)
{
    // The least length is 13: a dot, one character of name and this tail, as in ".a.b1c2d3.tmp",
    // where the tail starts at index 2.
    constexpr std::size_t kTail = 11; // ".XXXXXX.tmp"
    if (name.size() < 2 + kTail || name.front() != '.' || !name.ends_with(".tmp"))
        return false;
    const std::string_view letters = name.substr(name.size() - kTail + 1, 6);
    return name[name.size() - kTail] == '.' &&
           std::all_of(letters.begin(), letters.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

bool isSwapCopyName(std::string_view name) { return name.ends_with(kStagedSuffix) || name.ends_with(kSetAsideSuffix); }

bool isSwapJournalName(std::string_view name) { return name == kSwapJournalName; }

bool isSequenceMoveName(std::string_view name) { return name.starts_with('.') && name.ends_with(kSequenceMoveSuffix); }

bool isReservedFileName(std::string_view name)
{
    return isSaveTemporaryName(name) || isSequenceMoveName(name) || isReservedFolderName(name);
}

bool isReservedFolderName(std::string_view name)
{
    // Only the bare journal name counts here; ".Club.channel-move" is reserved for files alone.
    return isSwapCopyName(name) || isSwapJournalName(name) || name == kSequenceMoveSuffix;
}

// Lowering the name is enough because the suffixes it is compared with are in lower case
// themselves.
bool isReservedFileNameInAnyCase(std::string_view name) { return isReservedFileName(lowerCase(name)); }

bool isReservedFolderNameInAnyCase(std::string_view name) { return isReservedFolderName(lowerCase(name)); }

std::string reservedNameRefusal(std::string_view name, std::string_view what)
{
    return "\"" + std::string(name) + "\" cannot name " + std::string(what) + ": " + kReservedNameRule;
}

} // namespace brillor
