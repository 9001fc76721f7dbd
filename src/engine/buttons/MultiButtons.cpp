/*
 * Saves, loads, starts and releases multi buttons, each a list of sequences that run together.
 * multiCollection and currentMultiName are shared working state: loadMultiButton() replaces both,
 * and executeMulti() acts on whatever they hold, so the right multi must be loaded just before it.
 * multiPress() ties this together for a press: it reads the file, releases other buttons unless
 * the press stacks, reads the file again and runs the members. Running members are entered in the
 * model's shortcutCollection and running multis in runningMultiNames.
 */
#include "engine/buttons/MultiButtons.h"

#include "engine/buttons/ButtonFileChoice.h"
#include "engine/buttons/MultiButtonFile.h"
#include "engine/core/BinaryIo.h"
#include "engine/core/StoredPath.h"
#include "engine/core/TextHelpers.h"
#include "engine/mainwindow/PlaybackRegistry.h"
#include "engine/mainwindow/PlaybackWindow.h"
#include "engine/show/ShowState.h"

#include <algorithm>
#include <unordered_map>
#include <exception>

namespace brillor {

MultiButtons::MultiButtons(PressContext& context, ButtonRelease& release, NewButtonPlacement& placement,
                           AutoPilotList& list)
    : c_(context), release_(release), placement_(placement), list_(list)
{
}

// Writes multiCollection as it stands, so it must be filled first. False means that no file was
// chosen or that the save failed; a failed save is reported here.
bool MultiButtons::saveMultiButton(const std::string& theName, bool isNewHiddenMultiType, PressSource source)
{
    const auto file = ButtonFileChoice::choose(c_, theName, "Save Multi Button", "(*.MUL)", ".MUL", source);
    if (!file)
        return false;
    lastDialogPath = *file;
    const std::string error = MultiButtonFile::save(*file, multiCollection, isNewHiddenMultiType);
    if (!error.empty()) {
        c_.tell("The multi button could not be saved: " + error, source);
        return false;
    }
    // The button takes its name from the file chosen, which need not be theName.
    placement_.saveNewButtonPosition(file->stem().string(), false);
    placement_.setFlashButton();
    return true;
}

// Loads from the path in withName when one is given, else from the button at theIndex on the page
// shown. A file that cannot be read throws out of here, and a caller that wants to go on must
// catch it.
void MultiButtons::loadMultiButton(int32_t theIndex, const std::string& withName)
{
    ButtonPageModel& m = c_.model;
    const bool byName = !withName.empty() || theIndex <= 0;
    std::filesystem::path file;
    if (byName) {
        file = withName;
    } else {
        file = m.buttonFile(theIndex, ".MUL");
    }
    lastDialogPath = file;
    // Cleared before the read, so a failed load leaves no members of the multi loaded before.
    // currentMultiName changes only after a read that worked.
    multiCollection.clear();
    const MultiButtonFile::Contents contents = MultiButtonFile::load(file, true);
    if (contents.leftoverBytes > 0)
        c_.log("Multi button " + file.string() + ": " + std::to_string(contents.leftoverBytes) +
               " bytes after the last whole record were left out");
    multiCollection = contents.members;
    currentMultiName = byName ? file.stem().string() : m.button(theIndex).name;
}

// Takes in every running entry, including members that another multi started, and adds their names
// to list_.lines. That list is not cleared here; saveMultiButtonClicked() does it first.
void MultiButtons::collectRunningButtonsAsMulti()
{
    multiCollection.clear();
    for (const auto& [key, d] : c_.model.shortcutCollection.entries()) {
        multiCollection.push_back(d); // a copy: the running entry stays as it is
        list_.lines.push_back(d.theName);
    }
}

void MultiButtons::saveMultiButtonClicked(const std::string& theNameSent)
{
    // The multis that are on stay on: their members keep running and a later press
    // must release them, not start them again.
    list_.clear();
    collectRunningButtonsAsMulti();
    if (multiCollection.empty()) {
        c_.port.closeMultiWizard();
        c_.tell("Try Again. Please Select one or More buttons to create a Multi Button", PressSource::Mouse);
        return;
    }
    saveMultiButton(theNameSent, false);
    c_.model.refreshCurrentPage();
}

// Copies out the members of a multi on the page shown. Name and kind must both match, as a button
// of another kind may have the same name; of several matches the last one counts. A false answer
// leaves theCollection alone, a true one has also replaced multiCollection and currentMultiName.
bool MultiButtons::returnMultiCollection(const std::string& theMultiName, std::vector<clsSequence>& theCollection)
{
    ButtonPageModel& m = c_.model;
    int32_t found = 0;
    for (int32_t i = 1; i <= m.currentPageButtonCount(); ++i)
        if (m.button(i).name == theMultiName && m.button(i).kind == ButtonKind::Multi)
            found = i;
    // Buttons count from 1, so 0 is free to mean "not found".
    if (found == 0)
        return false;
    loadMultiButton(found, "");
    theCollection = multiCollection;
    return true;
}

// The path of a member's .ASQ file. An empty path means the member cannot be used, and the callers
// here leave it out. Folders are remembered in pageFolders_, which executeMulti() empties before
// and after its run.
std::filesystem::path MultiButtons::memberFile(const clsSequence& member) const
{
    const std::string page = trimBlanks(member.myPage);
    const std::string name = trimBlanks(member.theName);
    // Page "Page 1" and name "Chase" give "Page 1\Chase.ASQ"; a blank page gives just "Chase.ASQ",
    // in the show folder itself.
    const std::string stored = (page.empty() ? "" : page + "\\") + name + ".ASQ";
    // A plain name in a page folder resolved once per run: one look at the disk per member.
    const bool plainName = !name.empty() && name != "." && name != ".." &&
                           name.find_first_of("\\/:") == std::string::npos;
    // A name with a separator or a colon could lead out of the page folder, so it skips this short
    // way and is resolved in full below.
    if (plainName) {
        auto found = pageFolders_.find(page);
        if (found == pageFolders_.end())
            found = pageFolders_
                        .emplace(page, page.empty() ? c_.model.showFolder()
                                                    : resolveStoredPath(c_.model.showFolder(), page))
                        .first;
        // An empty result is remembered like any other, so a page that does not resolve is turned
        // down without being resolved again.
        if (found->second.empty())
            return {};
        std::filesystem::path file = found->second / (name + ".ASQ");
        std::error_code ec;
        // symlink_status() looks at the entry itself and does not follow it, so a link fails this
        // test and goes to the full resolving below, as does a file that is not there under this
        // exact name.
        if (std::filesystem::is_regular_file(std::filesystem::symlink_status(file, ec)))
            return file;
    }
    return resolveStoredPath(c_.model.showFolder(), stored);
}

// The name by which the registry is asked for a loaded file: configuration, page and button joined
// by backslashes, without the page part when the page is blank.
std::string MultiButtons::relativeName(const clsSequence& member) const
{
    const std::string page = trimBlanks(member.myPage);
    return c_.registry.show().currentConfiguration() + "\\" + (page.empty() ? "" : page + "\\") +
           trimBlanks(member.theName) + ".ASQ";
}

// Releases the multis of the page shown whose tag is "multi on": all of them, or only those in the
// group of callingIndex. Each one is loaded to learn its members, so multiCollection and
// currentMultiName are different afterwards, and a caller must load its own multi again.
void MultiButtons::releaseAllMultiOnPage(int32_t callingIndex, bool all)
{
    ButtonPageModel& m = c_.model;
    const int32_t callingGroup = m.groupOfButton(callingIndex);
    const PageSettingsFile settings(m.pageFolder(m.currentPage));
    bool any = false;
    for (int32_t i = 1; i <= m.currentPageButtonCount(); ++i) {
        if (m.button(i).tag != "multi on")
            continue;
        if (!all && settings.buttonGroup(m.button(i).name) != callingGroup)
            continue;
        // The try block sits inside the loop, so one unreadable file does not keep the other
        // multis from being released.
        try {
            loadMultiButton(i, "");
            for (const clsSequence& member : multiCollection) {
                if (memberFile(member).empty())
                    continue;
                int32_t pb = 0;
                if (!c_.registry.returnIfFilenameIsLoaded(relativeName(member), pb) || pb <= 0)
                    continue;
                if (c_.ops.reportPlayBackPriority(pb) >= 10)
                    continue; // a locked member runs on
                c_.ops.setPlaybackPriority(pb, 5, false);
                c_.ops.fadeOutSequence(pb);
                c_.store.release(m.shortcutCollection, trimBlanks(member.theName));
            }
        } catch (const std::exception& e) {
            c_.log("Releasing multi button " + m.button(i).name + ": " + e.what());
        }
        auto& running = m.run.runningMultiNames;
        const std::string name = m.button(i).name;
        // Names in the running list may carry control characters, so they are trimmed before they
        // are compared. This is also reached after a caught error, so the multi is marked off even
        // when its file could not be read.
        running.erase(std::remove_if(running.begin(), running.end(),
                                     [&](const std::string& r) { return trimControlChars(r) == name; }),
                      running.end());
        currentMultiName = name;
        c_.setButtonTag(i, "multi off");
        any = true;
    }
    if (any) {
        m.markPagesWithRunningButtons();
        m.notifyChanged();
    }
}

void MultiButtons::clearMultiCollection()
{
    // With all set the group is not compared, so the index 0 selects nothing.
    releaseAllMultiOnPage(0, true);
    c_.model.refreshCurrentPage();
}

// Goes through the pages in tab order and answers the first group above 0, or 0 when no page has
// one. The settings stay in runPages_, so many members share one object per page; executeMulti()
// empties it before and after, so the next run builds them anew.
int32_t MultiButtons::findButtonGroupOnAnyPage(const std::string& buttonName)
{
    const std::string name = trimBlanks(buttonName);
    for (const PageTab& tab : c_.model.tabs()) {
        auto& settings = runPages_[tab.name];
        if (!settings)
            settings = std::make_unique<PageSettingsFile>(c_.model.pageFolder(tab.name));
        if (const int32_t g = settings->buttonGroup(name); g > 0)
            return g;
    }
    return 0;
}

// Starts or releases the members of multiCollection under the name in currentMultiName;
// loadMultiButton() must have filled both. A member that cannot be used is logged and passed over,
// while an exception ends the loop for the members after it.
void MultiButtons::executeMulti(int32_t, bool turnOn, PressSource source)
{
    ButtonPageModel& m = c_.model;
    auto& running = m.run.runningMultiNames;
    const std::string multiName = trimBlanks(currentMultiName);
    runPages_.clear();
    pageFolders_.clear();
    // The playbacks' loaded files, read once: the first playback that holds a file answers
    // for it, as a look-up by name would.
    std::unordered_map<std::string, int32_t> loadedFiles;
    for (int32_t position = 1; position <= c_.registry.DocumentCount(); ++position) {
        const PlaybackWindow& w = c_.registry.window(position);
        const std::string loaded = w.theSequenceFilename();
        // emplace() leaves a key that is already there alone, which is what lets the first
        // playback win. Paths are normalized here and at the look-up, so two spellings such as
        // "a/./b" and "a/b" meet.
        if (!loaded.empty())
            loadedFiles.emplace(std::filesystem::path(loaded).lexically_normal().string(), w.myPlaybackNumber());
    }
    try {
        int32_t group = 0;
        // The multi's own group; a multi outside every group gives each member its own.
        const int32_t multiGroup = turnOn ? findButtonGroupOnAnyPage(multiName) : 0;
        for (const clsSequence& member : multiCollection) {
            const std::string name = trimBlanks(member.theName);
            const std::filesystem::path file = memberFile(member);
            if (file.empty()) {
                c_.log("Multi button " + multiName + ": the member \"" + trimBlanks(member.myPage) + "\\" + name +
                       "\" lies outside the show folder and was left out");
                continue;
            }
            int32_t pb = 0;
            if (const auto found = loadedFiles.find(file.lexically_normal().string()); found != loadedFiles.end())
                pb = found->second;
            const bool loaded = pb > 0;
            if (!turnOn) {
                if (!loaded || c_.ops.reportPlayBackPriority(pb) >= 10)
                    continue; // not running, or locked: it runs on
                c_.ops.fadeOutSequence(pb);
                c_.ops.hidePlayback(pb);
                c_.store.release(m.shortcutCollection, name);
                continue;
            }
            if (!loaded)
                pb = 0;
            // With the multi in group 2 every member runs in group 2; with the multi in no group,
            // a member whose button is in group 3 runs in 3.
            group = multiGroup > 0 ? multiGroup : findButtonGroupOnAnyPage(name);
            clsSequence d = member;
            d.myButtonGroup = std::to_string(group);
            // The group's level as the page shown keeps it.
            clsSequence levelOf = d;
            levelOf.myPage = m.currentPage;
            const int32_t level = m.returnGroupSubMasterForButton(levelOf);
            // pb goes in as the playback that already holds the file, or as 0 when none does.
            // Afterwards it is the playback in use, and 0 or less means the start failed.
            c_.registry.loadSequenceInDoc(pb, file.string(), false, 0, level);
            if (pb <= 0) {
                c_.log("Multi button " + multiName + ": the member " + file.string() + " could not be started");
                continue;
            }
            c_.ops.hidePlayback(pb);
            // Stored names and pages keep their padding, so the entry gets trimmed ones. The
            // trimmed name is also its key, and the release above looks it up by that.
            d.theName = name;
            d.myPage = trimBlanks(member.myPage);
            d.myPlayback = pb;
            d.myMulti = multiName;
            d.isRunning = true;
            m.addRunningButton(name, d, false);
        }
        if (turnOn) {
            // Entered only once, however often the multi is started, again comparing trimmed
            // names.
            if (std::none_of(running.begin(), running.end(),
                             [&](const std::string& r) { return trimControlChars(r) == multiName; }))
                running.push_back(multiName);
            if (group > 0 && m.submasters)
                m.submasters->setGroupsCurrrentSequence(group, multiName);
        } else {
            running.erase(std::remove_if(running.begin(), running.end(),
                                         [&](const std::string& r) { return trimControlChars(r) == multiName; }),
                          running.end());
        }
    } catch (const std::exception& e) {
        c_.tell(std::string("Execute Multi: One of the Sequence did not finish Fading Out ") + e.what(), source);
    }
    runPages_.clear();
    pageFolders_.clear();
    m.markPagesWithRunningButtons();
    m.notifyChanged();
}

// Toggles the multi at index: a tag of "multi off" starts it, any other tag releases it. With
// stack set, the buttons already running are left on.
void MultiButtons::multiPress(int32_t index, bool stack, PressSource source)
{
    ButtonPageModel& m = c_.model;
    if (index < 1 || index > m.currentPageButtonCount())
        return;
    // A multi whose file cannot be read changes no state: the failure goes to the press.
    loadMultiButton(index, "");
    if (m.button(index).tag == "multi off") {
        if (stack) {
            c_.peers.recordAutoPilotPress(index, 1);
        } else {
            // The releases come before the start; afterwards they could take the members this
            // press has just started.
            releaseAllMultiOnPage(index, false);
            release_.releaseAllOnPage(index);
            c_.peers.recordAutoPilotPress(index, 0);
        }
        // The releases above may have loaded other multis.
        loadMultiButton(index, "");
        // The tag changes only after the second load, so if that one throws, the button still
        // shows as off.
        c_.setButtonTag(index, "multi on");
        executeMulti(1, true, source);
    } else {
        // No release has run on this path, so the members loaded at the top are still those of
        // this button.
        c_.setButtonTag(index, "multi off");
        executeMulti(0, false, source);
    }
    m.refreshPageOnly();
}

} // namespace brillor
