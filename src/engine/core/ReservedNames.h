#pragma once
// The file names the program keeps for itself. A save writes its bytes to a hidden temporary
// file beside its target first; a swap builds its copies beside their places and writes a
// journal. The start-up tidy removes or moves whatever bears these names, so it and the check
// on every name the operator types go by the one definition here.

#include <string>
#include <string_view>

namespace brillor {

inline constexpr const char* kStagedSuffix = ".new~";
inline constexpr const char* kSetAsideSuffix = ".old~";
inline constexpr const char* kSwapJournalName = ".swap-journal~";
inline constexpr const char* kSequenceMoveSuffix = ".channel-move";

// The name a save gives its temporary file: "." + name + "." + six letters or digits + ".tmp".
bool isSaveTemporaryName(std::string_view fileName);
// A copy a swap builds or sets aside: a name ending in ".new~" or ".old~".
bool isSwapCopyName(std::string_view name);
// A swap's journal.
bool isSwapJournalName(std::string_view name);
// A re-patch move of a show's sequences: its journal (".channel-move") and a sequence file's
// new content waiting beside it (".<name>.channel-move"); the start finishes or drops them.
bool isSequenceMoveName(std::string_view name);

// The names the start-up tidy takes, as they stand on the disk: for a file any of the above;
// for a folder a swap's copy or journal, or a move's journal (the start reads whatever bears
// a journal's name).
bool isReservedFileName(std::string_view name);
bool isReservedFolderName(std::string_view name);

// The check on a name the operator types: reserved in any letter case, since a disk that
// ignores letter case holds "Club.NEW~" where a swap builds "Club.new~".
bool isReservedFileNameInAnyCase(std::string_view name);
bool isReservedFolderNameInAnyCase(std::string_view name);

// Why such a name is refused, for the operator.
inline constexpr const char* kReservedNameRule =
    "names ending in \".new~\" or \".old~\", the name \".swap-journal~\", names such as \".Club.a1b2c3.tmp\" "
    "(a dot, a name, a dot, six letters or digits, then \".tmp\") and names that begin with a dot and end in "
    "\".channel-move\" are kept for the program's own temporary files, which it clears away when it starts. Please "
    "choose another name.";

// "\"<name>\" cannot name <what>: " and the rule above.
std::string reservedNameRefusal(std::string_view name, std::string_view what);

} // namespace brillor
