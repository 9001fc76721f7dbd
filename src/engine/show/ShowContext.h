#pragma once
// The part of the running program that the show area works on: where the program folder
// is, how to ask the operator, the show state, zel.ini and the desk's shared members. The
// whole program's Context (engine root) adds the playbacks, the output loop and the
// devices on top; show code takes only this, so it depends on nothing above it.

#include "engine/core/EditorProfile.h"
#include "engine/core/FieldScanner.h"
#include "engine/core/ProfileWorkspace.h"
#include "engine/core/Prompter.h"
#include "engine/show/ChannelDisplayColours.h"
#include "engine/show/DeskScalars.h"
#include "engine/show/MainState.h"
#include "engine/show/ShowState.h"
#include "engine/show/ZelIni.h"

#include <filesystem>

namespace brillor {

class ShowContext {
public:
    ShowContext(std::filesystem::path programFolder, Prompter& prompter)
        : programFolder(std::move(programFolder)), prompter(prompter), settings(zelIni())
    {
    }
    ShowContext(const ShowContext&) = delete;
    ShowContext& operator=(const ShowContext&) = delete;

    std::filesystem::path programFolder; // the design's App.Path
    Prompter& prompter;
    ShowState show;
    // Writes the display colours of colour-mixing cells into channelValueText.
    ChannelDisplayColours displayColours;
    FieldSplitters fields; // the two shared scan states of getDelimitedField / getDelimitedField2
    EditorProfile editorProfile; // the fixture profile editor's working profile
    ZelIni settings;      // zel.ini, read and written key by key
    MainState mainState;  // the programming window's shared members
    DeskScalars desk;     // tool values that start-up sets

    std::filesystem::path zelIni() const { return programFolder / "zel.ini"; }
    std::filesystem::path appLog() const { return programFolder / "app.log"; }
    // The profile commands' view: the editor's profile and the show's last dialog folder.
    ProfileWorkspace profileWorkspace()
    {
        return ProfileWorkspace{programFolder, prompter, editorProfile, show.lastDialogPath};
    }
};

} // namespace brillor
