#pragma once
// Everything the running program shares: the show state, where the program folder is and
// how to ask the operator. Created once in app/ and passed by reference; no globals.

#include "engine/core/EditorProfile.h"
#include "engine/core/FieldScanner.h"
#include "engine/core/Prompter.h"
#include "engine/show/ShowState.h"

#include <filesystem>

namespace brillor {

class Context {
public:
    Context(std::filesystem::path programFolder, Prompter& prompter)
        : programFolder(std::move(programFolder)), prompter(prompter)
    {
    }
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    std::filesystem::path programFolder; // the design's App.Path
    Prompter& prompter;
    ShowState show;
    FieldSplitters fields; // the two shared scan states of getDelimitedField / getDelimitedField2
    EditorProfile editorProfile; // the fixture profile editor's working profile

    std::filesystem::path zelIni() const { return programFolder / "zel.ini"; }
    std::filesystem::path appLog() const { return programFolder / "app.log"; }
};

} // namespace brillor
