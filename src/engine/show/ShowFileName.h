#pragma once
// Which file names can be a show's. A show is a file in Configurations, and its name (the
// file name without the extension) also names the show's folders under Sequences and
// Palettes, so neither may reach outside its folder.

#include <string>
#include <string_view>

namespace brillor {

// True for a plain file name ("Club.ACF") whose show name can name a folder. False for an
// empty name, a path (any '/' or '\'), a name with control characters, and a name whose
// show name is empty or only dots ("...ACF" would be the show ".."), and a name the program's
// own files go by (see isReservedFileName), as file name, or as show name for its folders.
bool isUsableShowFileName(std::string_view fileName);
// The same rule, with why a name is refused for the operator; empty when it is usable.
std::string showFileNameProblem(std::string_view fileName);

} // namespace brillor
