#pragma once
// The fixed help list of the desk's and the playbacks' keyboard shortcuts, one line per
// key, grouped by kind; the groups are parted by lines of blanks (not empty lines). Only
// text: no key handling reads it.

#include <string>
#include <vector>

namespace brillor {

std::vector<std::string> shortcutsDefinedLines();

} // namespace brillor
