#pragma once
// The fixture profile editor's working profile and the editor state that the profile
// loaders, the DDL import, the writer and the patch dialog share. One per program, held by
// Context; the editor window is a view over it.
//
// Channel index rule of the working profile: the value ranges of DMX channel k are held
// under channel index k + 1 (index 1 holds none). Its role word lives in grid row k - 1;
// the working profile also holds it, under index k + 1 after a .FIX file was loaded and
// under index k after a DDL import or while a fixture type of the show is shown. So a
// profile holds at most 36 channels.

#include "engine/core/ClsFixture.h"
#include "engine/core/ProfileEditorFields.h"

#include <filesystem>
#include <memory>
#include <string>

namespace brillor {

class EditorProfile {
public:
    static constexpr int clearedGridRows = 32;
    static constexpr int maxGridRowsByCount = 32;

    // The working profile, created empty at its first use.
    ClsFixture& profile() { return *sharedProfile(); }
    const std::shared_ptr<ClsFixture>& sharedProfile();
    bool hasProfile() const { return profile_ != nullptr; }
    // Releases the working profile; the next use creates an empty one.
    void release() { profile_.reset(); }
    // Makes another object the working profile, shared and not copied: a fixture type of
    // the show shown in the editor is edited in place, and loaders swap in a profile they
    // built completely elsewhere.
    void setProfile(std::shared_ptr<ClsFixture> profile) { profile_ = std::move(profile); }

    // Clears the editor for a new profile: both boxes emptied, 32 empty grid rows, the
    // editing flag set, the working profile released. The type-wide boxes, the fixture type
    // caption and the picture are left as they are.
    void clear();
    // The channel count box changed: while editing, a count of 1 to 32 gives the grid that
    // many rows (existing role texts stay); anything else leaves the grid alone.
    void setChannelCountText(std::string text);
    // Sets the grid to exactly rows rows, keeping the role texts of the rows that stay.
    void setGridRows(int rows);
    // Column 0 label of grid row r (from 0): "Channel 1:" for row 0.
    static std::string gridRowLabel(int row);

    ProfileEditorFields fields;
    std::string versionTip;              // tool tip of the picture: "Version2" or "Version1"
    std::filesystem::path iconFile;      // picture shown; empty: unchanged since start
    bool editing = false;
    bool windowShown = false;            // the editor window is on screen (the patch dialog needs it)
    std::filesystem::path libraryFolder; // last folder of the load and import dialogs
    std::filesystem::path saveFolder;    // last folder of the save dialog

private:
    std::shared_ptr<ClsFixture> profile_;
};

} // namespace brillor
