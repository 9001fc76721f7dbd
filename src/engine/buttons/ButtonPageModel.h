#pragma once
// The sequence button window's state: the show's page tabs, the buttons of the page shown
// with their names, places and state words, the page's groups, and the running buttons,
// multis and auto-pilot. A page is loaded whole before anyone sees it: nothing yields in
// the middle, so no press meets a half-loaded page. Button indexes run from 1.

#include "engine/buttons/ButtonGroup.h"
#include "engine/buttons/ButtonShortcuts.h"
#include "engine/buttons/ButtonStateStore.h"
#include "engine/buttons/GroupSubmasterPanel.h"
#include "engine/buttons/PageButton.h"
#include "engine/buttons/PageRunState.h"
#include "engine/buttons/PageTab.h"
#include "engine/buttons/RunningSequenceIndex.h"
#include "engine/buttons/ShortcutCollection.h"
#include "engine/buttons/ShortcutFiles.h"
#include "engine/core/Notice.h"
#include "engine/show/ShowState.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brillor {

class ButtonStates;

class MidiNoteOutput;
class PlaybackRegistry;
class Prompter;

// What the page model asks of the program around it.
class PageModelPort {
public:
    virtual ~PageModelPort() = default;
    // A line in app.log.
    virtual void log(const std::string& text) = 0;
    // The control wing's keys light (and its LEDs of the groups with running buttons).
    virtual bool wingMode() const = 0;
};

class ButtonPageModel {
public:
    ButtonPageModel(std::filesystem::path programFolder, const ShowState& show, const PlaybackRegistry& registry,
                    Prompter& prompter, PageModelPort& port);

    // Neighbours; each may stay unset.
    MidiNoteOutput* wing = nullptr;
    GroupSubmasterPanel* submasters = nullptr; // the group submaster window
    // The tabs, buttons or groups changed.
    Notice<> changed;
    // A page tab was pressed.
    Notice<> pageShown;
    // Width of the window in twips, for the default grid.
    float windowWidth = 28650;

    // --- Tabs ---
    // Rebuilds the tabs from the show's page folders (none without a show). Running
    // buttons are forgotten without storing anything.
    void loadPageButtons();
    // The tabs' captions again from the shortcut files (a page's key was given or taken);
    // the tabs, the page shown and the running buttons stay.
    void refreshTabCaptions();
    // Tab t (from 1) shows its page; 0, or no tab at all, asks for a new page. A page that
    // does not load whole is told to the operator, or put in loadError when given (a timer
    // shows it without a box).
    void cmdPages_Click(int32_t tab, std::string* loadError = nullptr);
    // A mouse-down on tab t (from 1) with button 1 left, 2 right: the right button makes
    // that tab's page the one the page menu acts on (pageMenuPage), without showing it and
    // without changing currentPage, and answers true (the menu opens). Anything else
    // answers false.
    bool cmdPages_MouseDown(int32_t tab, int32_t button);
    // Shows the first tab whose caption begins with the name.
    void pressPageButton(const std::string& name);
    // Shows the selected tab again, else tab 1.
    void pressActivePageButton();
    void refreshCurrentPage();
    const std::vector<PageTab>& tabs() const { return tabs_; }

    // --- The page shown ---
    // Fills the buttons from the page folder; answers the operator's error text (empty
    // when the page loaded whole).
    std::string loadPage(const std::string& page);
    // Every button's state word again from what runs, without reading the folder, and the
    // stored words of every page brought in line with the playbacks, in one write: a running
    // button whose playback let go of its file (cleared, faded out to clear, another file
    // loaded), whatever made it, ends and is stored "off", and so is every sequence button
    // stored "on" whose file no playback holds. A pause lets go of nothing. A start is stored
    // by the press that made it: a sequence no button started (a MASTER shortcut, the desk)
    // lights its button but is not brought back by the next start. Safe inside the output
    // tick; the output tick calls it whenever what the playbacks run changed.
    void refreshPageOnly();
    void updateCurrentPage() { refreshPageOnly(); }
    // A sequence fading out to clear: its button shows the part done, 100 ends the bar.
    void updateFadeOutText(const std::string& sequenceFile, int32_t percent);

    std::string currentPage;
    int32_t currentPageIndex = 0;
    // The page the page menu was last opened on.
    std::string pageMenuPage;
    // Laid out for the dual-view layout; set by the top bar's layouts.
    bool dualViewMode = false;
    // Page loads so far: what was read from the page folder is current for this count.
    int64_t pageLoads = 0;
    std::string pagePressMode = "Default";
    int32_t currentPageButtonCount() const { return static_cast<int32_t>(buttons_.size()); }
    const PageButton& button(int32_t index) const { return buttons_.at(static_cast<std::size_t>(index - 1)); }
    const std::vector<PageButton>& buttons() const { return buttons_; }
    // The folder of the page whose buttons buttons() holds: currentPage may already name
    // another page that is not read yet. Empty when none is read.
    const std::filesystem::path& buttonsFolder() const { return buttonsFolder_; }
    // Presses, placement and moves change a button of the page shown; notifyChanged then
    // has the window draw it again.
    PageButton& buttonAt(int32_t index) { return buttons_.at(static_cast<std::size_t>(index - 1)); }
    void notifyChanged() { notify(); }
    // The fade bar of a button, -1 when none.
    int32_t fadeBar(int32_t index) const { return fadeBars_.at(static_cast<std::size_t>(index - 1)); }

    // --- Groups ---
    const std::vector<ButtonGroup>& groups() const { return groups_; }
    // Group g (from 1) of the page shown, for its fader and mode; null when there is none.
    ButtonGroup* groupAt(int32_t g)
    {
        return g >= 1 && g <= static_cast<int32_t>(groups_.size()) ? &groups_[static_cast<std::size_t>(g - 1)] : nullptr;
    }
    // The mouse edits of the groups change the rectangles shown until they are stored.
    std::vector<ButtonGroup>& groupsForEditing() { return groups_; }
    // The submaster level of a running button's group on the button's own page (its Dimmer
    // level, 0 to 100); 100 without a group.
    int32_t returnGroupSubMasterForButton(const clsSequence& descriptor) const;
    int32_t findGroupAtPoint(float x, float y) const;
    // The group under button i of the current page; for an index off the page, the group
    // at the page's corner (0, 0).
    int32_t groupOfButton(int32_t i) const;
    // Group g's next button for GO: index, or 0 for the group's top-left button (the one
    // with both the group's smallest Top and its smallest Left; none, and nothing changes,
    // when no button has both). The panel shows its name as the group's next sequence.
    void highlightFirstButtonInGroup(int32_t group, int32_t index);
    std::vector<int32_t> groupNextButton; // per group (index 0 = group 1)

    // --- Look-ups by name on the page shown ---
    int32_t getButtonPlayback(const std::string& name) const;
    int32_t getButtonIndex(const std::string& name) const;
    int32_t returnNameCount(const std::string& name) const;
    bool hasActiveButtonTimer(const std::string& name, const std::string& page) const;
    // The key or MIDI assignment of button i, as its face shows it.
    std::string shortcutLabel(int32_t index) const;

    // --- Running state ---
    ShortcutCollection shortcutCollection;
    PageRunState run;
    bool startupRestoreRunning = false;
    // From the program's start until the start-up restore has read the stored states: no
    // refresh stores that a button does not run, for the restore is yet to start it.
    bool restorePending = false;
    // Tab marks from the running buttons' pages.
    void markPagesWithRunningButtons();
    // Every button the state file keeps as running, on any page, shown or not, that runs no
    // more is stored "off" (in one write by the caller's flush): what does not run now is
    // not started again at the next program start.
    void storeWhatRuns();
    // The show closes with nothing of it running on: every running state of its file, as
    // the disk holds it, is stored "off" and written at once, and the page forgets what ran.
    void forgetWhatRan();
    // Saved under a new name, the show runs on as the new name's: the old name's file, as
    // the disk holds it, stores every running state "off" at once, so opening or starting
    // the show under that name starts nothing that ran before the rename.
    void leaveOldName(const std::string& oldShow);
    // The group's wing key, the entry under the trimmed name (kept when there already is
    // one) and, unless markTabs is false (the caller marks them once after many), the tabs.
    void addRunningButton(const std::string& name, const clsSequence& descriptor, bool markTabs = true);
    // The file of button i on the page shown, with the page's own spelling of its name, in
    // the page's folder of the show as it is named now; `extension` (".ASQ") names it when
    // the page holds no spelling.
    std::filesystem::path buttonFile(int32_t index, const char* extension) const;
    // The sequence file of button i.
    std::filesystem::path sequenceFile(int32_t index) const { return buttonFile(index, ".ASQ"); }

    // --- Files ---
    std::filesystem::path showFolder() const;
    // The show whose folder showFolder() names (a cheap test whether it changed).
    const std::string& showName() const;
    std::filesystem::path pageFolder(const std::string& page) const;
    // pageFolder(currentPage), made again only when the show or the page changed.
    const std::filesystem::path& currentPageFolder() const;
    std::filesystem::path statusFile() const { return showFolder() / "shortcutsStatus.ini"; }
    // The one writer of statusFile(): the presses and the refreshes store the states here.
    ButtonStateStore stateStore{[this] { return statusFile(); }};
    // The show's keyboard and MIDI shortcut files, kept parsed; made again when the show
    // changes. Every reader and writer of the show's shortcuts in the program goes through
    // these, so a change is seen at the next key or message.
    ShortcutFiles& shortcutFiles() const;

private:
    // Ends the running buttons whose playback let go of their file (their end stores them
    // "off") and stores "off" every sequence button stored "on" whose file no playback holds;
    // true when a running button ended.
    bool endWhatWasLetGo(const RunningSequenceIndex& running);
    // Stores "off" for every running state of the store's file whose button the states do not find on.
    void storeOffWhatStopped(ButtonStateStore& store, const ButtonStates& states);
    // Every running state of the store's file stored "off" and written.
    void storeNothingRuns(ButtonStateStore& store);
    void newPage();
    void setPageIndicator(int32_t note);
    void hidePageGroups();
    void loadPageGroups(std::vector<ButtonGroup> groups);
    void groupLed(const clsSequence& descriptor, bool hasPlayback);
    // The wing key of a button with a MIDI shortcut lights while the button is on.
    void wingButtonLed(int32_t index);
    void notify();

    std::filesystem::path programFolder_;
    const ShowState& show_;
    const PlaybackRegistry& registry_;
    Prompter& prompter_;
    PageModelPort& port_;
    std::vector<PageTab> tabs_;
    std::vector<PageButton> buttons_;
    std::filesystem::path buttonsFolder_;
    std::vector<int32_t> fadeBars_;
    std::vector<ButtonGroup> groups_;
    std::unique_ptr<ButtonShortcuts> shortcuts_;
    std::unique_ptr<IniBatch> timers_;
    mutable std::unique_ptr<ShortcutFiles> shortcutFiles_;
    mutable std::string shortcutFilesShow_;
    bool refreshErrorLogged_ = false;
    struct PageFolderCache {
        bool made = false;
        std::string show, page;
        std::filesystem::path folder;
    };
    mutable PageFolderCache pageFolderCache_;
};

} // namespace brillor
