/*
 * Carries out the button and page menu commands on the files of a page folder, then brings page
 * settings, shortcuts, playbacks and the display in line with the result. The button commands take
 * their target from press_.pressedButtonName and the model's current page, while the page commands
 * are given a page name. Questions and name checks come before the first change on disk, so an
 * answer of No or a bad name leaves files and records as they were. buttonFiles puts the button's
 * own file first, and rename and delete read the button's kind from that entry. Deleting a button
 * and making room for a new one both go through discard, whose answer decides whether the caller
 * may go on.
 */
#include "engine/buttons/ButtonEditCommands.h"

#include "engine/buttons/ButtonPageModel.h"
#include "engine/buttons/MultiButtonFile.h"
#include "engine/buttons/PageLoader.h"
#include "engine/buttons/PageSettingsFile.h"
#include "engine/buttons/PressContext.h"
#include "engine/buttons/PressEngine.h"
#include "engine/buttons/ShortcutFiles.h"
#include "engine/core/BinaryIo.h"
#include "engine/core/Prompter.h"
#include "engine/core/TextHelpers.h"
#include "engine/core/Trash.h"
#include "engine/mainwindow/PlaybackRegistry.h"
#include "engine/mainwindow/PlaybackWindow.h"
#include "engine/show/SequenceName.h"
#include "engine/show/ShowState.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace brillor {

namespace {
// The file in the folder whose name matches without regard to case; empty for none.
fs::path findFile(const fs::path& folder, const std::string& fileName)
{
    std::error_code ec;
    // The exact spelling is tried first, which saves the scan and settles which file wins when two
    // names differ only by case.
    if (fs::exists(folder / fileName, ec))
        return folder / fileName;
    // A folder that cannot be opened sets ec and gives an end iterator, so the loop does not run
    // and the answer is an empty path.
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (equalsIgnoringCase(entry.path().filename().string(), fileName) && entry.is_regular_file(ec))
            return entry.path();
    return {};
}

// The text is taken by value, so the caller's string stays unchanged and calls can be nested.
std::string replaced(std::string text, char from, char to)
{
    std::replace(text.begin(), text.end(), from, to);
    return text;
}

const char* renamePrompt(const fs::path& file)
{
    // Sequence is the starting value, so the sequence wording is used whenever kindOf sets no
    // other kind.
    ButtonKind kind = ButtonKind::Sequence;
    PageLoader::kindOf(file, kind);
    switch (kind) {
    case ButtonKind::AutoPilot: return "Please Enter New Name For Auto Pilot Button";
    case ButtonKind::Multi: return "Please Enter New Name For Multi Sequence Button";
    case ButtonKind::Timeline: return "Please Enter New Name For Timeline Schedule Button";
    case ButtonKind::Sequence: break;
    }
    return "Please Enter New Name For Sequence Button";
}
} // namespace

// Both references are kept, not copied, so the context and the press engine must outlive this
// object.
ButtonEditCommands::ButtonEditCommands(PressContext& context, PressEngine& press) : c_(context), press_(press) {}

// Tries the four button extensions in a fixed order and stops at the first that exists, so a
// folder holding both Red.asq and Red.mul answers with the .asq group. The button's own file is
// always the first entry; callers rely on that for the kind and for the deletion order. Companions
// are looked for with .asq alone.
std::vector<fs::path> ButtonEditCommands::buttonFiles(const fs::path& pageFolder, const std::string& name)
{
    for (const char* ext : {".asq", ".ato", ".mul", ".asc"}) {
        const fs::path file = findFile(pageFolder, name + ext);
        if (file.empty())
            continue;
        std::vector<fs::path> files{file};
        if (std::string(ext) == ".asq")
            for (const char* companion : {".UQF", ".bmp"})
                if (fs::path f = findFile(pageFolder, name + companion); !f.empty())
                    files.push_back(std::move(f));
        return files;
    }
    return {};
}

void ButtonEditCommands::tell(const std::string& text) { c_.prompter.message(text); }

void ButtonEditCommands::webUpdate()
{
    c_.port.updateWebInterface();
}

// Works through the list in the caller's order and stops at the first file that stays. With three
// files, a refusal on the second and an answer of No, the first is already in the trash, the third
// is not touched and the result is false. Nothing is brought back, so the caller must put the file
// that matters most last. An empty list answers true.
bool ButtonEditCommands::discard(const std::vector<fs::path>& files)
{
    for (const fs::path& f : files) {
        const std::string error = trash ? trash->deleteToRecycleBin(f) : std::string("no trash is available");
        if (error.empty())
            continue;
        if (c_.prompter.message("\"" + f.filename().string() + "\" could not be moved to the trash: " + error +
                                    "\n\nDelete it for good?",
                                MessageButtons::YesNo, MessageIcon::Question) != MessageAnswer::Yes)
            return false;
        std::error_code ec;
        // A file that has vanished in the meantime is no error for fs::remove, so it counts as
        // gone and the loop goes on.
        fs::remove(f, ec);
        if (ec) {
            tell("Error Deleting Button: " + f.filename().string() + ": " + ec.message());
            return false;
        }
    }
    return true;
}

// Reads the multi file itself, so it must be called while that file still exists. A multi that
// cannot be read is logged and gives an empty list, which lets the caller go on with the multi
// alone.
std::vector<fs::path> ButtonEditCommands::hiddenMemberFiles(const fs::path& multiFile) const
{
    std::vector<fs::path> files;
    MultiButtonFile::Contents contents;
    try {
        contents = MultiButtonFile::load(multiFile, true);
    } catch (const std::exception& e) {
        c_.log("Hidden members of " + multiFile.filename().string() + " not read: " + e.what());
        return files;
    }
    const fs::path show = c_.model.showFolder();
    for (const clsSequence& m : contents.members) {
        if (m.mySequenceType != MultiButtonRecord::kHiddenMember)
            continue;
        const std::string name = trimBlanks(m.theName);
        // The name comes out of a file and is about to become part of a path that gets deleted, so
        // it is checked before it is joined to the show folder. One refused name skips that member
        // and the others still count.
        if (const std::string problem = sequenceNameProblem(name); !problem.empty()) {
            c_.log("Hidden member \"" + name + "\" of " + multiFile.filename().string() + " refused: " + problem);
            continue;
        }
        for (const char* ext : {".ASQ", ".UQF"})
            if (fs::path f = findFile(show, name + ext); !f.empty() && f.parent_path() == show)
                files.push_back(std::move(f));
    }
    return files;
}

// Both stores are written even if the first fails: the shortcut result is kept in a variable, and
// save() stands first in the condition so that it is not short-circuited.
void ButtonEditCommands::removeButtonTraces(const std::string& page, const std::string& name)
{
    ShortcutFiles& shortcuts = c_.model.shortcutFiles();
    const bool shortcutsWritten = shortcuts.deleteButtonShortcuts(name, page);
    PageSettingsFile settings(c_.model.pageFolder(page));
    settings.removeButton(name);
    if (!settings.save() || !shortcutsWritten)
        tell("Error Deleting Button: the shortcut or page settings could not be written");
}

void ButtonEditCommands::renameButton()
{
    ButtonPageModel& model = c_.model;
    const std::string page = model.currentPage;
    const std::string oldName = press_.pressedButtonName;
    const fs::path folder = model.pageFolder(page);
    const std::vector<fs::path> files = buttonFiles(folder, oldName);
    if (!files.empty() && !oldName.empty()) {
        // The box is filled with the old name; an empty or unchanged answer skips the renaming and
        // goes straight to the redraw at the end.
        const std::string newName = c_.prompter.input(renamePrompt(files.front()), "", oldName);
        if (!newName.empty() && newName != oldName) {
            if (const std::string problem = sequenceNameProblem(newName); !problem.empty()) {
                tell("Error Renaming Button:" + problem);
                return;
            }
            // Every target is checked before the first file moves, and a failure puts back
            // what moved, so a sequence never loses its events or picture half-way.
            std::vector<std::pair<fs::path, fs::path>> moves;
            for (const fs::path& f : files) {
                // The extension is carried over as found, case included: renaming Red to Blue
                // turns Red.asq and Red.UQF into Blue.asq and Blue.UQF.
                const fs::path target = folder / (newName + f.extension().string());
                // The second test catches a button of another kind: a Blue.mul blocks renaming
                // Red.asq to Blue, although Blue.asq itself is free.
                if (!findFile(folder, target.filename().string()).empty() ||
                    !buttonFiles(folder, newName).empty()) {
                    tell("Error Renaming Button:A button named \"" + newName + "\" exists already");
                    return;
                }
                moves.emplace_back(f, target);
            }
            // The playbacks holding the old file, looked up while the file still has its name:
            // the one running the button and the desk's playback its steps were saved from
            // both let it go, or the chase would run on under a name no button has.
            ButtonKind kind = ButtonKind::Sequence;
            PageLoader::kindOf(files.front(), kind);
            const bool sequence = kind == ButtonKind::Sequence;
            std::vector<int32_t> holding;
            if (sequence)
                holding = c_.registry.playbacksHoldingFile(c_.relativeName(page, oldName));
            std::error_code ec;
            for (std::size_t i = 0; i < moves.size(); ++i) {
                fs::rename(moves[i].first, moves[i].second, ec);
                if (ec) {
                    // The undo runs backwards from the last move that worked. If the third move
                    // fails, i is 2 and j takes 1, then 0. The decrement sits inside the
                    // comparison because j is unsigned and could not go below zero to end the
                    // loop.
                    for (std::size_t j = i; j-- > 0;) {
                        std::error_code back;
                        fs::rename(moves[j].second, moves[j].first, back);
                    }
                    tell("Error Renaming Button:" + ec.message());
                    return;
                }
            }
            if (sequence) {
                // The first playback found becomes the current one, or 0 when none held the file.
                c_.registry.show().currentPlayback = static_cast<int16_t>(holding.empty() ? 0 : holding.front());
                for (const int32_t playback : holding)
                    if (PlaybackWindow* w = c_.registry.first(playback))
                        w->clearsequence();
            }
            // Settings and shortcuts follow only once the files have moved, so a failed move
            // returns with both still under the old name.
            PageSettingsFile settings(folder);
            settings.renameButton(oldName, newName);
            ShortcutFiles& shortcuts = model.shortcutFiles();
            const bool shortcutsWritten = shortcuts.moveButtonShortcuts(oldName, newName, page, page);
            if (!settings.save() || !shortcutsWritten)
                tell("Error Renaming Button:the page settings or shortcuts could not be written");
            // The pressed name must follow the file, or the next button command would look for the
            // old name and find nothing.
            press_.pressedButtonName = newName;
        }
    }
    webUpdate();
    model.pressActivePageButton();
}

// Collects what stands under the same name with a different extension, asks once for the whole lot
// and hands it to discard. Saving Red.ato over a chase gives Red.UQF, Red.bmp and Red.asq in that
// order. False can also mean that some files have already gone and a later one stayed.
bool ButtonEditCommands::makeRoomForButton(const fs::path& file)
{
    const fs::path folder = file.parent_path();
    const std::string name = file.stem().string();
    const std::string extension = file.extension().string();
    std::vector<fs::path> files;
    for (const char* ext : {".asq", ".ato", ".mul", ".asc"}) {
        // A file of the same kind is no clash here, so it is neither asked about nor discarded.
        if (equalsIgnoringCase(ext, extension))
            continue;
        const fs::path other = findFile(folder, name + ext);
        if (other.empty())
            continue;
        // The button's own file last: whatever stays on a refusal, it stays a whole button.
        if (std::string(ext) == ".asq")
            for (const char* companion : {".UQF", ".bmp"})
                if (fs::path f = findFile(folder, name + companion); !f.empty())
                    files.push_back(std::move(f));
        // The member list has to be read now, before discard takes away the multi that names them.
        if (std::string(ext) == ".mul")
            for (fs::path& member : hiddenMemberFiles(other))
                files.push_back(std::move(member));
        files.push_back(other);
    }
    // No clash means no question, and the caller may write at once.
    if (files.empty())
        return true;
    if (c_.prompter.message("A button named \"" + name + "\" already stands on " + folder.filename().string() +
                                ". Replace it?",
                            MessageButtons::YesNo, MessageIcon::Question) != MessageAnswer::Yes)
        return false;
    return discard(files);
}

void ButtonEditCommands::deleteButton()
{
    ButtonPageModel& model = c_.model;
    const std::string page = model.currentPage;
    const std::string name = press_.pressedButtonName;
    // Without this stop an empty name would find no files, gone would stay true, and traces would
    // be removed for a button without a name.
    if (name.empty())
        return;
    const fs::path folder = model.pageFolder(page);
    std::vector<fs::path> files = buttonFiles(folder, name);
    // Starts as true so that a button whose file is already missing still loses its shortcuts and
    // page settings, without a question.
    bool gone = true;
    if (!files.empty()) {
        ButtonKind kind = ButtonKind::Sequence;
        PageLoader::kindOf(files.front(), kind);
        const char* question = kind == ButtonKind::Sequence
                                   ? "Would you like to delete the copy of the shortcut on this page"
                               : kind == ButtonKind::Multi ? "Would you like delete the copy of this Multi Button on this page"
                                                           : "Would you like delete the copy of the shortcut on this page";
        if (c_.prompter.message(question, MessageButtons::YesNo, MessageIcon::Question) != MessageAnswer::Yes) {
            webUpdate();
            model.pressActivePageButton();
            return;
        }
        // The button's own file goes last: whatever stays on a refusal, the button stays whole
        // enough to be deleted again.
        std::rotate(files.begin(), files.begin() + 1, files.end());
        if (kind == ButtonKind::Multi) {
            std::vector<fs::path> members = hiddenMemberFiles(files.back());
            // Members go in front, so the multi that lists them is still there if one of them
            // stays.
            files.insert(files.begin(), members.begin(), members.end());
        }
        gone = discard(files);
    }
    // A button whose file stays keeps its place and shortcuts.
    if (gone)
        removeButtonTraces(page, name);
    webUpdate();
    model.pressActivePageButton();
}

// This class keeps no copy of the flag; it is asked of the page's settings, turned round and saved
// on each call.
bool ButtonEditCommands::toggleBump()
{
    PageSettingsFile settings(c_.model.pageFolder(c_.model.currentPage));
    const std::string& name = press_.pressedButtonName;
    const bool on = !settings.bump(name);
    settings.setBump(name, on);
    if (!settings.save())
        tell("Error setting Bump Button: " + PageSettingsFile::fileOf(c_.model.pageFolder(c_.model.currentPage)).string() +
             " could not be written");
    return on;
}

void ButtonEditCommands::refreshButton() { c_.registry.refreshPlaybackUsingSequence(press_.pressedButtonName); }

void ButtonEditCommands::renamePage(const std::string& page)
{
    ButtonPageModel& model = c_.model;
    const std::string answer = c_.prompter.input("Please Enter New Name For Page", "Brillor", "");
    if (answer.empty() || page.empty())
        return;
    // A slash would split the name into two folders, so it is replaced before the name is checked
    // or compared. "Act 1/2.5" becomes "Act 1&2,5".
    const std::string newPage = replaced(replaced(answer, '.', ','), '/', '&');
    if (newPage == page)
        return;
    if (const std::string problem = sequenceNameProblem(newPage); !problem.empty()) {
        tell("Error Renameing Page: " + problem);
        return;
    }
    const fs::path from = model.pageFolder(page);
    const fs::path to = model.pageFolder(newPage);
    std::error_code ec;
    if (fs::exists(to, ec))
        return; // a page of that name exists: nothing changes
    // The buttons of the page renamed, whichever page is shown.
    const PageListing listing = PageLoader::listButtons(from);
    fs::rename(from, to, ec);
    if (ec) {
        tell("Error Renameing Page: " + ec.message());
        return;
    }
    ShortcutFiles& shortcuts = model.shortcutFiles();
    bool shortcutsWritten = shortcuts.movePageShortcuts(page, newPage);
    // The button name stays the same and just the page changes. The call stands left of && so that
    // it still runs for the remaining buttons after one has failed.
    for (const PageButtonFile& b : listing.buttons)
        shortcutsWritten = shortcuts.moveButtonShortcuts(b.name, b.name, page, newPage) && shortcutsWritten;
    if (!shortcutsWritten)
        tell("Error Renameing Page: the shortcuts could not be written");
    // The shown page must take the new name before the reload below, or the refresh would look for
    // a folder that has moved.
    if (model.currentPage == page)
        model.currentPage = newPage;
    model.loadPageButtons();
    model.refreshCurrentPage();
    webUpdate();
}

void ButtonEditCommands::deletePage(const std::string& page)
{
    ButtonPageModel& model = c_.model;
    if (page.empty())
        return;
    if (c_.prompter.message("Are you sure you Would like to DELETE the current Page. THIS WILL DELETE ALL SEQUECES ON "
                            "THIS PAGE FOREVER!!!",
                            MessageButtons::YesNo, MessageIcon::Question) != MessageAnswer::Yes) {
        webUpdate();
        return;
    }
    const fs::path folder = model.pageFolder(page);
    ShortcutFiles& shortcuts = model.shortcutFiles();
    bool shortcutsWritten = true;
    // Shortcuts go first because the button names come from the folder that is about to be
    // removed.
    for (const PageButtonFile& b : PageLoader::listButtons(folder).buttons)
        shortcutsWritten = shortcuts.deleteButtonShortcuts(b.name, page) && shortcutsWritten;
    if (!shortcutsWritten)
        tell("Error Deleting Page: the shortcuts could not be written");
    std::error_code ec;
    // The folder is removed directly and does not pass through discard, so nothing of it reaches
    // the trash.
    fs::remove_all(folder, ec);
    if (ec)
        tell("Error Deleting Page: " + ec.message() + ". Some files of \"" + page + "\" stay.");
    model.loadPageButtons();
    // A page that was just deleted cannot be refreshed, so the page control is pressed instead;
    // when another page was showing, it stays and is redrawn.
    if (model.currentPage.empty() || model.currentPage == page)
        model.cmdPages_Click(1);
    else
        model.refreshCurrentPage();
    webUpdate();
}

void ButtonEditCommands::duplicatePage(const std::string& page)
{
    ButtonPageModel& model = c_.model;
    if (page.empty())
        return;
    const fs::path from = model.pageFolder(page);
    const fs::path to = model.pageFolder(page + " Copy");
    std::error_code ec;
    // This check also protects the clean-up below: remove_all on a failed copy would otherwise
    // wipe a page that was there before. Duplicating "Act 1" twice is therefore refused the second
    // time while "Act 1 Copy" stands.
    if (fs::exists(to, ec)) {
        tell("Error Duplicating Page:The page \"" + page + " Copy\" exists already");
        return;
    }
    // The copy takes in whatever lies in the folder, subfolders included. The shortcut files are
    // not touched, so no shortcuts are added for the copied page.
    fs::copy(from, to, fs::copy_options::recursive, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove_all(to, ignored); // no half copy stays as a page
        tell("Error Duplicating Page:" + ec.message());
        return;
    }
    model.loadPageButtons();
    webUpdate();
}

} // namespace brillor
