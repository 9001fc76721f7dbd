#pragma once
// The one rule for a sequence file's name, whether the Save Sequence Button dialog saves
// under it or the name dialog renames a file to it. The name becomes a file in a page
// folder (and names its .UQF and .bmp companions), and the pages and the show store it
// in Windows-1252.

#include <cstddef>
#include <string>
#include <string_view>

namespace brillor {

inline constexpr std::size_t kSequenceNameMaxBytes = 255;

// Why name (one file or folder name, no separator) cannot name a sequence, for the
// operator; empty when it can. Refused: a blank name, "." and "..", control characters
// (NUL, tab, newline and DEL among them), any of / \ : * ? " < > |, and a name that
// Windows-1252 cannot hold or that is longer than kSequenceNameMaxBytes, and a name the
// program's own copies go by (see isReservedFolderName).
std::string sequenceNameProblem(std::string_view name);

// The same rule for every folder and the file name of a path below the Sequences folder,
// its parts separated by '\' or '/'.
std::string sequencePathProblem(std::string_view path);

} // namespace brillor
