#pragma once
// The edit commands of the button and page menus: rename, delete, bump and refresh a
// button; rename, delete and duplicate a page. They act on the button files of a page
// folder, its pageSetting.ini and the show's shortcut files, ask through the Prompter and
// end by showing the page again. A button goes with its companions (.UQF, .bmp) to the
// trash; when the trash refuses one, the operator is asked before it is deleted for good.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace brillor {

class PressContext;
class PressEngine;
class Trash;

class ButtonEditCommands {
public:
    ButtonEditCommands(PressContext& context, PressEngine& press);

    Trash* trash = nullptr;                 // unset: every file counts as refused by the trash

    // --- Button menu: the pressed button on the page shown ---
    void renameButton();
    void deleteButton();
    // Toggles the bump flag; answers the new state.
    bool toggleBump();
    // The first playback holding a sequence of the button's name re-takes its channels.
    void refreshButton();

    // --- Page menu: the page of the tab pressed ---
    void renamePage(const std::string& page);
    void deletePage(const std::string& page);
    void duplicatePage(const std::string& page);

    // The button's file and its companions as they lie in the folder (the extension's case
    // as found); empty when the button has no file.
    static std::vector<std::filesystem::path> buttonFiles(const std::filesystem::path& pageFolder,
                                                          const std::string& name);
    // The hidden members' sequence files of a multi (type 99 records), each checked to lie
    // directly in the show folder; names that would leave it are refused and logged.
    std::vector<std::filesystem::path> hiddenMemberFiles(const std::filesystem::path& multiFile) const;

    // Room on a page for a new button file (name and extension, in the page's folder): a
    // button of the page that holds the name under another kind (a chase where a schedule is
    // saved) would stand in the same place under the same name and be hidden for good, so it
    // is replaced only after the operator answers Yes: its files go as Delete Button sends
    // them, and the new button takes its place, group and shortcuts. False when the operator
    // keeps it or a file of it stays: then nothing may be written.
    bool makeRoomForButton(const std::filesystem::path& file);

    // Moves the files to the trash in order; one it refuses is deleted for good after a Yes,
    // a No stops there. Answers false when a file stays.
    bool discard(const std::vector<std::filesystem::path>& files);

private:
    void removeButtonTraces(const std::string& page, const std::string& name);
    void tell(const std::string& text);
    void webUpdate();

    PressContext& c_;
    PressEngine& press_;
};

} // namespace brillor
