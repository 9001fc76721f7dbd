#pragma once
// Where a multi or auto-pilot button is saved: the given file name in the page folder
// shown, or the operator's choice in a save dialog. A cancelled dialog answers nothing and
// says nothing; a name that cannot be a button file on every system the pages travel to
// ("a:b", "x/y", an empty name) is refused with why, and answers nothing.

#include "engine/buttons/PressContext.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace brillor {

class ButtonFileChoice {
public:
    // title "Save Multi Button", filter "(*.MUL)", extension ".MUL".
    static std::optional<std::filesystem::path> choose(PressContext& c, const std::string& theName,
                                                       const std::string& title, const std::string& filter,
                                                       const std::string& extension, PressSource source);
    // Why the file name (with its extension) cannot name a button file, for the operator;
    // empty when every system can hold it and the program's own copies do not go by it (see
    // isReservedFileName).
    static std::string fileNameProblem(std::string_view fileName);
};

} // namespace brillor
