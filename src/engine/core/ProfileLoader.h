#pragma once
// The three commands that load a .FIX profile into the fixture profile editor, and the
// editor's "Save Fixture" command. They work on the context's EditorProfile; the editor
// window and the patch dialog act on what they return.
//
// A file is read completely and checked before anything in the editor changes: a damaged
// file shows the command's message and leaves the working profile, the boxes and the grid
// as they were.

#include "engine/core/EditorProfile.h"
#include "engine/core/ProfileWorkspace.h"
#include "engine/core/FixProfileFile.h"

#include <filesystem>
#include <string_view>

namespace brillor {


struct ProfileLoadResult {
    bool loaded = false;          // the file is now the working profile
    bool openPatchDialog = false; // open the patch dialog on the working profile
    bool closeEditor = false;     // no file was chosen: the editor window closes
};

// Which command loads: they differ in whether ChannelsUsed is set.
enum class ProfileLoadKind { ForPatch, ForEditing };

// The loading core: clears the editor and makes the file's profile its working profile.
// Channel k's role word goes to grid row k - 1 and, like its value ranges, to the profile's
// channel index k + 1 (index 1 stays empty). Cannot fail: contents was checked when read.
void loadProfileIntoEditor(EditorProfile& editor, const FixProfileContents& contents,
                           const std::filesystem::path& programFolder, ProfileLoadKind kind);

// Loads a file and asks for the patch dialog (a library file picked for patching, or a
// .FIX file dropped on the programming window). A profile of more than 32 channels does not
// fit the grid the patch dialog reads and is refused like a damaged file.
ProfileLoadResult loadFixtureSub(const ProfileWorkspace& context, const std::filesystem::path& path);
// Loads a file for editing (a file clicked in the editor's library).
ProfileLoadResult editfixture(const ProfileWorkspace& context, const std::filesystem::path& path);
// Asks for a file in the Fixtures folder, loads it and asks for the patch dialog (at most
// 32 channels, as loadFixtureSub).
ProfileLoadResult loadNewFixture_Click(const ProfileWorkspace& context);

// Asks where to save and writes the editor's profile there. Returns true when saved.
bool Save_Fixture_Click(const ProfileWorkspace& context);

// The picture file of an icon path (relative to the images folder, '\' separators, letter
// case forgiven), or an empty path when it is empty or would leave the images folder.
std::filesystem::path profileIconFile(const std::filesystem::path& programFolder, std::string_view iconPath);

} // namespace brillor
