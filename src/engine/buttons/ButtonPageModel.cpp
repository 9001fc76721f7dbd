/*
 * Keeps the page of buttons on show and the record of which buttons run. Tabs are built from the
 * show's page folders; a click on one loads its groups, buttons and stored places, and later
 * refreshes bring the button states in line with the playbacks and write them to the state store.
 * Button, tab and group numbers count from 1, with 0 for none, while the vectors behind them count
 * from 0. fadeBars_ must stay as long as buttons_, and groupNextButton goes with groups_ in the
 * same way.
 */
#include "engine/buttons/ButtonPageModel.h"

#include "engine/buttons/ButtonStates.h"
#include "engine/buttons/PageGeometry.h"
#include "engine/buttons/PageLoader.h"
#include "engine/buttons/PageSettingsFile.h"
#include "engine/buttons/RunningSequenceIndex.h"
#include "engine/core/IniBatch.h"
#include "engine/core/Prompter.h"
#include "engine/core/StoredPath.h"
#include "engine/core/TextHelpers.h"
#include "engine/mainwindow/PlaybackRegistry.h"
#include "engine/output/MidiNoteOutput.h"
#include "engine/show/SequenceName.h"
#include "engine/show/ShowState.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <optional>
#include <unordered_set>

namespace brillor {

namespace fs = std::filesystem;

ButtonPageModel::ButtonPageModel(fs::path programFolder, const ShowState& show, const PlaybackRegistry& registry,
                                 Prompter& prompter, PageModelPort& port)
    : programFolder_(std::move(programFolder)), show_(show), registry_(registry), prompter_(prompter), port_(port)
{
}

fs::path ButtonPageModel::showFolder() const { return programFolder_ / "Sequences" / show_.currentConfiguration(); }

const std::string& ButtonPageModel::showName() const { return show_.currentConfiguration(); }

// Made on first use and made anew when the show's name differs, so a reference kept across a
// change of show no longer points to a living object.
ShortcutFiles& ButtonPageModel::shortcutFiles() const
{
    // The same name set again keeps the files.
    if (!shortcutFiles_ || shortcutFilesShow_ != show_.currentConfiguration()) {
        shortcutFiles_ = std::make_unique<ShortcutFiles>(showFolder());
        shortcutFilesShow_ = show_.currentConfiguration();
    }
    return *shortcutFiles_;
}

// Answers the folder from a cache that is rebuilt when the show or the page has changed. The
// reference is to the cache itself, so its value changes with the next call made for another page.
const fs::path& ButtonPageModel::currentPageFolder() const
{
    PageFolderCache& c = pageFolderCache_;
    if (!c.made || c.show != show_.currentConfiguration() || c.page != currentPage) {
        c.folder = pageFolder(currentPage);
        c.show = show_.currentConfiguration();
        c.page = currentPage;
        c.made = true;
    }
    return c.folder;
}

fs::path ButtonPageModel::pageFolder(const std::string& page) const { return showFolder() / page; }

void ButtonPageModel::notify()
{
    changed.raise();
}

namespace {
// A page's tab: its name and its key (else its MIDI note) in parentheses, "()" for none.
std::string tabCaption(const std::string& page, const ButtonShortcuts& shortcuts)
{
    return page + "(" + shortcuts.getPageShortcut(page) + ")";
}
} // namespace

void ButtonPageModel::loadPageButtons()
{
    // The pages are read from the disk again, and so are the button states kept beside them.
    stateStore.reread();
    // Every running button's descriptor goes, on all pages. A later load or refresh puts back
    // those playing on the page shown.
    shortcutCollection.clear();
    tabs_.clear();
    const ButtonShortcuts shortcuts(showFolder());
    for (std::string& page : PageLoader::buildTabs(programFolder_ / "Sequences", show_.currentConfiguration(), prompter_)) {
        PageTab tab;
        // The caption is made while page still holds the name; the move on the next line empties
        // it.
        tab.caption = tabCaption(page, shortcuts);
        tab.name = std::move(page);
        tab.selected = tab.name == currentPage && !currentPage.empty();
        tabs_.push_back(std::move(tab));
    }
    // A page that went away is no longer shown.
    if (std::none_of(tabs_.begin(), tabs_.end(), [&](const PageTab& t) { return t.name == currentPage; })) {
        currentPage.clear();
        currentPageIndex = 0;
        buttons_.clear();
        buttonsFolder_.clear();
        fadeBars_.clear();
        groups_.clear();
        groupNextButton.clear();
    }
    notify();
}

void ButtonPageModel::refreshTabCaptions()
{
    const ButtonShortcuts shortcuts(showFolder());
    for (PageTab& tab : tabs_)
        tab.caption = tabCaption(tab.name, shortcuts);
    notify();
}

void ButtonPageModel::newPage()
{
    std::string name = prompter_.input("Please Enter Name for New Page", "New Page");
    bool replaced = false;
    // A point or a slash is replaced rather than refused: "Act 1.2" becomes "Act 1,2" and "A/B"
    // becomes "A&B". An empty answer ends the method without a message.
    name = replaceAll(name, ".", ",", 1, replaced);
    name = replaceAll(name, "/", "&", 1, replaced);
    if (name.empty())
        return;
    const std::string problem = sequenceNameProblem(name);
    // The folder stays empty when the name has a problem or cannot be resolved inside the show, so
    // the one test below catches both. With no show set there is no place for a page either, and
    // the same message appears.
    const fs::path folder = problem.empty() ? resolveStoredPath(showFolder(), name) : fs::path{};
    if (folder.empty() || show_.currentConfiguration().empty()) {
        prompter_.message(problem.empty() ? "A page cannot be called \"" + name + "\"." : problem, MessageButtons::Ok,
                          MessageIcon::Exclamation);
        return;
    }
    std::error_code ec;
    // A folder that already exists is no error, so entering the name of an existing page only
    // reads the tabs again.
    fs::create_directories(folder, ec);
    if (ec) {
        prompter_.message("The page \"" + name + "\" could not be made: " + ec.message(), MessageButtons::Ok,
                          MessageIcon::Exclamation);
        return;
    }
    loadPageButtons();
}

bool ButtonPageModel::cmdPages_MouseDown(int32_t tab, int32_t button)
{
    constexpr int32_t kRightButton = 2;
    if (button != kRightButton || tab <= 0 || tab > static_cast<int32_t>(tabs_.size()))
        return false;
    // Remembers the page the menu was opened on, which need not be the one shown. Tab 0, the one
    // for a new page, has no menu.
    pageMenuPage = tabs_[static_cast<std::size_t>(tab - 1)].name;
    return true;
}

// Tab 0, or any tab while there are none, asks for a new page instead of showing one; afterwards
// no tab is selected. A load error goes to loadError when the caller passes one, else into a
// message, and the page is shown all the same. Exceptions end in the log and do not reach the
// caller.
void ButtonPageModel::cmdPages_Click(int32_t tab, std::string* loadError)
{
    try {
        if (tab <= 0 || tabs_.empty()) {
            tab = 0;
            newPage();
        } else {
            if (tab > static_cast<int32_t>(tabs_.size()))
                throw std::out_of_range("no page tab " + std::to_string(tab));
            // The notes 52, 57 and so on to 87 are those groupLed uses, 47 + 5 * g for the groups
            // 1 to 8. They go off before the load, which lights the ones the new page needs.
            if (wing && port_.wingMode())
                for (int32_t note = 52; note <= 87; note += 5)
                    wing->sendNoteOff(1, note, 0);
            currentPage = tabs_[static_cast<std::size_t>(tab - 1)].name;
            if (std::string error = loadPage(currentPage); !error.empty()) {
                if (loadError)
                    *loadError = std::move(error);
                else
                    prompter_.message(error);
            }
        }
        for (std::size_t i = 0; i < tabs_.size(); ++i)
            tabs_[i].selected = tab > 0 && static_cast<int32_t>(i + 1) == tab;
        if (tab > 0) {
            currentPage = tabs_[static_cast<std::size_t>(tab - 1)].name;
            currentPageIndex = tab;
        }
        // Tabs 1 to 6 fall on the notes 98 to 103. Tab 0 gives 97, outside that row, so all six
        // are turned off.
        setPageIndicator(97 + tab);
        notify();
        // Raised after changed, and only when a page was shown, not after a new one was asked for.
        if (tab > 0)
            pageShown.raise();
    } catch (const std::exception& e) {
        port_.log(std::string("CmdPAges:") + e.what());
    }
}

void ButtonPageModel::setPageIndicator(int32_t note)
{
    if (!wing || !port_.wingMode())
        return;
    // The note to be lit is left out, so a page clicked again does not blink.
    for (int32_t n = 98; n <= 103; ++n)
        if (n != note)
            wing->sendNoteOff(1, n, 0);
    wing->sendNoteOn(1, note, 127);
}

void ButtonPageModel::pressPageButton(const std::string& name)
{
    // Compares with the start of the caption, since that carries the shortcut in parentheses after
    // the name. The first tab that fits is clicked, and a name that fits none does nothing.
    for (std::size_t i = 0; i < tabs_.size(); ++i)
        if (tabs_[i].caption.starts_with(name)) {
            cmdPages_Click(static_cast<int32_t>(i + 1));
            return;
        }
}

void ButtonPageModel::pressActivePageButton()
{
    for (std::size_t i = 0; i < tabs_.size(); ++i)
        if (tabs_[i].selected) {
            cmdPages_Click(static_cast<int32_t>(i + 1));
            return;
        }
    // No tab is selected: the first one is taken. With no tabs at all this click asks for a new
    // page.
    cmdPages_Click(1);
}

void ButtonPageModel::refreshCurrentPage()
{
    for (std::size_t i = 0; i < tabs_.size(); ++i)
        if (tabs_[i].name == currentPage) {
            cmdPages_Click(static_cast<int32_t>(i + 1));
            return;
        }
}

// Builds the page from disk in a fixed order: groups first, since each button's group is found
// from its place, then the buttons with place and state, then the lists are swapped in, and last
// the running marks and the LEDs. Answers an empty string, or a message when the folder holds more
// buttons than a page takes; the page is loaded in both cases.
std::string ButtonPageModel::loadPage(const std::string& page)
{
    ++pageLoads;
    const fs::path folder = pageFolder(page);
    PageSettingsFile settings(folder);
    // Must come before the new groups are taken over, as it unloads one submaster for each group
    // of the old page.
    hidePageGroups();
    // During the startup restore the page gets no groups, so no submaster is loaded for it.
    loadPageGroups(startupRestoreRunning ? std::vector<ButtonGroup>{} : settings.groups());
    // Any other word in the file leaves pagePressMode as the page before set it.
    if (const std::string mode = settings.pressMode(); mode == "Default" || mode == "Release" || mode == "Stack")
        pagePressMode = mode;
    const int32_t perRow = PageGeometry::buttonsPerRow(windowWidth);
    const PageListing listing = PageLoader::listButtons(folder);
    shortcuts_ = std::make_unique<ButtonShortcuts>(showFolder());
    // Read now, while the page is shown, so that the first key or MIDI message on it does
    // not wait for the files.
    shortcutFiles().prepare();
    timers_ = std::make_unique<IniBatch>(showFolder() / "buttonTimers.ini");

    const RunningSequenceIndex running(registry_);
    const ButtonStates states(running, run);
    std::vector<PageButton> buttons;
    buttons.reserve(listing.buttons.size());
    float rowTop = kFirstRowTop;
    float previousLeft = -kCellSize;
    // The running buttons are kept back until buttons_ and groupNextButton belong to the new page:
    // highlightFirstButtonInGroup checks its numbers against both and reads the button's name from
    // the list.
    std::vector<std::pair<std::string, clsSequence>> started;
    for (const PageButtonFile& file : listing.buttons) {
        PageButton b;
        b.name = file.name;
        b.kind = file.kind;
        b.fileName = file.file.filename().string();
        const int32_t index = static_cast<int32_t>(buttons.size() + 1);
        if (const auto place = settings.readButtonPosition(b.name)) {
            b.top = place->top;
            b.left = place->left;
        } else {
            const ButtonPlace cell = PageGeometry::defaultCell(index, perRow, previousLeft, rowTop);
            b.top = cell.top;
            b.left = cell.left;
            // A button without a stored place gets its cell recorded at once, so later loads find
            // it there even when the window's width, and with it perRow, has changed.
            settings.savePosition(b.name, cell, PageGeometry::findGroupAtPoint(groups_, b.left, b.top));
        }
        previousLeft = b.left;
        int32_t playback = 0;
        states.derive(b, folder, playback);
        if (playback > 0) {
            clsSequence d;
            d.myPage = page;
            d.myIndex = index;
            d.theName = b.name;
            d.myPlayback = playback;
            if (const int32_t g = PageGeometry::findGroupAtPoint(groups_, b.left, b.top); g > 0)
                d.myButtonGroup = std::to_string(g);
            started.emplace_back(trimControlChars(b.name), std::move(d));
        }
        buttons.push_back(std::move(b));
    }
    buttons_ = std::move(buttons);
    buttonsFolder_ = folder;
    fadeBars_.assign(buttons_.size(), -1);
    groupNextButton.assign(groups_.size(), 0);
    // With several running buttons in one group the last one listed wins, as each overwrites the
    // group's entry.
    for (const auto& [name, d] : started) {
        if (const int32_t g = d.myButtonGroup.empty() ? 0 : std::stoi(d.myButtonGroup); g > 0) {
            if (submasters)
                submasters->setGroupsCurrrentSequence(g, d.theName);
            highlightFirstButtonInGroup(g, d.myIndex);
        }
        // Marks no tabs here; one pass after the loop does it for all buttons.
        addRunningButton(name, d, false);
    }
    markPagesWithRunningButtons();
    // A group still at 0 has no running button, so the button on its corner becomes the next one.
    for (std::size_t g = 0; g < groupNextButton.size(); ++g)
        if (groupNextButton[g] == 0)
            highlightFirstButtonInGroup(static_cast<int32_t>(g + 1), 0);
    for (int32_t i = 1; i <= currentPageButtonCount(); ++i)
        wingButtonLed(i);
    // The default-grid places go to the settings file in one write.
    settings.save();
    notify();
    if (listing.leftOut > 0)
        return "Error IN Page Please Delete Page:  the page holds " +
               std::to_string(listing.buttons.size() + listing.leftOut) + " button files; it shows the first " +
               std::to_string(kMaxPageButtons);
    return {};
}

// Brings the states of the loaded buttons up to date without reading the page's folder listing,
// places or groups again. Listeners are told only when something changed, and exceptions stay
// inside.
void ButtonPageModel::refreshPageOnly()
{
    try {
        const fs::path folder = pageFolder(currentPage);
        const RunningSequenceIndex running(registry_);
        const ButtonStates states(running, run);
        // Left out while a restore is pending or running: the stored "on" words of buttons not
        // started yet would be turned to "off".
        bool anyChange = !restorePending && !startupRestoreRunning && endWhatWasLetGo(running);
        for (std::size_t i = 0; i < buttons_.size(); ++i) {
            PageButton& b = buttons_[i];
            const std::string before = b.tag;
            int32_t playback = 0;
            bool changedState = states.derive(b, folder, playback);
            // A finished fade-out: the band goes with the running state.
            if (b.fadingOut && b.tag != "on") {
                b.fadingOut = false;
                changedState = true;
            }
            if (playback > 0 && !shortcutCollection.contains(b.name)) {
                clsSequence d;
                d.myPage = currentPage;
                d.myIndex = static_cast<int32_t>(i + 1);
                d.theName = b.name;
                d.myPlayback = playback;
                addRunningButton(trimControlChars(b.name), d);
            } else if (playback > 0) {
                groupLed(*shortcutCollection.find(b.name), true);
            }
            if (changedState) {
                anyChange = true;
                // A bar belongs to the state it was drawn for, so a change of state removes it
                // until updateFadeOutText sets a new one.
                fadeBars_[i] = -1;
                wingButtonLed(static_cast<int32_t>(i + 1));
            }
        }
        // A failed write goes through the catch below, which logs it once. The flag is cleared
        // only after a write has worked, so a lasting failure does not fill the log.
        if (!stateStore.flush())
            throw std::runtime_error("the button states could not be stored in " + statusFile().string());
        refreshErrorLogged_ = false;
        if (anyChange)
            notify();
    } catch (const std::exception& e) {
        // This runs inside the output tick too: no box, one line until it works again.
        if (!refreshErrorLogged_)
            port_.log(std::string("Error IN RefreshPage:  ") + e.what());
        refreshErrorLogged_ = true;
    }
}

// Finds the button by the file's name without folder and extension. Below 100 the first button of
// that name gets the bar, with a negative percent taken as 0; from 100 on the loop does not stop,
// so every button of that name loses its bar.
void ButtonPageModel::updateFadeOutText(const std::string& sequenceFile, int32_t percent)
{
    const std::string name = fs::path(sequenceFile).stem().string();
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        if (buttons_[i].name != name)
            continue;
        if (percent < 100) {
            fadeBars_[i] = std::max(0, percent);
            break;
        }
        fadeBars_[i] = -1;
    }
    notify();
}

// Works from the groups still in place, so it has to run before groups_ is replaced.
// groupNextButton is zeroed but keeps its length until the page load sizes it anew.
void ButtonPageModel::hidePageGroups()
{
    if (submasters)
        for (std::size_t g = 1; g <= groups_.size(); ++g)
            submasters->unloadNewSubmaster(static_cast<int32_t>(g));
    groups_.clear();
    std::fill(groupNextButton.begin(), groupNextButton.end(), 0);
}

// Takes the groups over even when no submasters are attached, since finding a button's group needs
// them. Group 1 is groups_[0], and its fader starts at the level for its own mode.
void ButtonPageModel::loadPageGroups(std::vector<ButtonGroup> groups)
{
    groups_ = std::move(groups);
    if (!submasters)
        return;
    for (std::size_t g = 0; g < groups_.size(); ++g) {
        submasters->loadNewSubmaster(static_cast<int32_t>(g + 1), groups_[g].color, groups_[g].name);
        submasters->showGroupFader(static_cast<int32_t>(g + 1), groups_[g].faderValue());
    }
    if (groups_.empty())
        submasters->setPageSubmasterCount(0);
    submasters->showAllSubmasters();
}

int32_t ButtonPageModel::returnGroupSubMasterForButton(const clsSequence& descriptor) const
{
    // A descriptor without a group, or with text that is no number, counts as group 0 and gets the
    // full 100.
    const int32_t g = descriptor.myButtonGroup.empty() ? 0 : std::atoi(descriptor.myButtonGroup.c_str());
    if (g <= 0)
        return 100;
    // Read from the settings of the descriptor's own page, not from groups_, because a sequence
    // can run on while another page is shown.
    return PageSettingsFile(pageFolder(descriptor.myPage)).subMaster(g);
}

int32_t ButtonPageModel::findGroupAtPoint(float x, float y) const
{
    return PageGeometry::findGroupAtPoint(groups_, x, y);
}

int32_t ButtonPageModel::groupOfButton(int32_t i) const
{
    // An index off the page is treated as the point 0, 0, so the answer is the group that covers
    // this corner, if there is one.
    if (i <= 0 || i > currentPageButtonCount())
        return findGroupAtPoint(0, 0);
    return findGroupAtPoint(button(i).left, button(i).top);
}

// Sets the button a group plays next and tells the submaster its name. Index 0 means the button on
// the group's corner; a group or index out of range changes nothing.
void ButtonPageModel::highlightFirstButtonInGroup(int32_t group, int32_t index)
{
    if (groupNextButton.size() != groups_.size())
        groupNextButton.resize(groups_.size(), 0);
    if (group < 1 || group > static_cast<int32_t>(groupNextButton.size()) || index < 0 ||
        index > currentPageButtonCount())
        return;
    if (index == 0) {
        // The group's corner: its smallest Top and smallest Left, each on its own.
        float minTop = std::numeric_limits<float>::max(), minLeft = minTop;
        for (const PageButton& b : buttons_)
            if (findGroupAtPoint(b.left, b.top) == group) {
                minTop = std::min(minTop, b.top);
                minLeft = std::min(minLeft, b.left);
            }
        for (std::size_t i = 0; i < buttons_.size() && index == 0; ++i)
            if (buttons_[i].top == minTop && buttons_[i].left == minLeft &&
                findGroupAtPoint(buttons_[i].left, buttons_[i].top) == group)
                index = static_cast<int32_t>(i + 1);
        // No button need stand on the corner: with one at Left 0, Top 1125 and another at Left
        // 1125, Top 0, the corner is 0, 0 and the group's entry stays as it was.
        if (index == 0)
            return;
    }
    groupNextButton[static_cast<std::size_t>(group - 1)] = index;
    if (submasters)
        submasters->updateNextSequence(group, button(index).name);
}

void ButtonPageModel::groupLed(const clsSequence& d, bool hasPlayback)
{
    if (!wing || !port_.wingMode())
        return;
    // The LED follows the group's number: group 1 is note 52, group 2 note 57. It is lit only for
    // a descriptor of the page shown; one from another page turns the note off.
    const int32_t g = d.myButtonGroup.empty() ? 0 : std::atoi(d.myButtonGroup.c_str());
    if (g <= 0)
        return;
    if (d.myPage == currentPage && hasPlayback)
        wing->sendNoteOn(1, 47 + 5 * g, 127);
    else
        wing->sendNoteOff(1, 47 + 5 * g, 0);
}

void ButtonPageModel::wingButtonLed(int32_t index)
{
    if (!wing || !port_.wingMode())
        return;
    // A MIDI assignment "note,channel": the wing's keys 0 to 15 and 48 to 84 (one note up).
    const std::string shortcut = shortcutLabel(index);
    // The shortest "note,channel" text has three characters, such as "5,1". Anything shorter is a
    // key or no shortcut and has no LED.
    if (shortcut.size() <= 2)
        return;
    // "12,1" gives LED 12 and "50,1" gives LED 51, while "30,1" lies between the two ranges and
    // lights nothing.
    const int32_t note = std::atoi(shortcut.substr(0, shortcut.find(',')).c_str());
    int32_t led = -1;
    if (note < 16)
        led = note;
    else if (note > 47 && note < 85)
        led = note + 1;
    if (led < 0)
        return;
    if (button(index).isOn())
        wing->sendNoteOn(1, led, 64);
    else
        wing->sendNoteOff(1, led, 0);
}

// A descriptor already listed under the name is kept and the new one dropped, so what its own
// press recorded, such as pressed and myMulti, outlives a reload of the page. The LED is set from
// the one that stays.
void ButtonPageModel::addRunningButton(const std::string& name, const clsSequence& descriptor, bool markTabs)
{
    const clsSequence* kept = shortcutCollection.find(name);
    groupLed(kept ? *kept : descriptor, true);
    if (!kept)
        shortcutCollection.add(name, descriptor);
    if (markTabs)
        markPagesWithRunningButtons();
}

// Works out the marks anew from all descriptors, so a tab loses its mark when the last one of its
// page is gone.
void ButtonPageModel::markPagesWithRunningButtons()
{
    std::unordered_set<std::string> pages;
    for (const auto& [key, d] : shortcutCollection.entries())
        pages.insert(trimControlChars(d.myPage));
    for (PageTab& tab : tabs_)
        tab.hasRunning = pages.count(tab.name) != 0;
}

namespace {
// The kind of button a stored running state belongs to; none for an "off" word or a lock.
std::optional<ButtonKind> kindRunning(std::string_view state)
{
    for (const ButtonKind kind : {ButtonKind::Sequence, ButtonKind::Multi, ButtonKind::AutoPilot, ButtonKind::Timeline})
        if (state == onWord(kind))
            return kind;
    return std::nullopt;
}

} // namespace

// Goes through every stored state and turns the "on" words that the given states no longer bear
// out into "off" words of the same kind. In the store the section is the button's name and the key
// its page. The hits are collected first, because setState changes the contents being walked.
void ButtonPageModel::storeOffWhatStopped(ButtonStateStore& store, const ButtonStates& states)
{
    struct Stopped {
        std::string name, page;
        ButtonKind kind;
    };
    std::vector<Stopped> stopped;
    store.contents().forEachValue([&](std::string_view section, std::string_view key, const std::string& value) {
        const auto kind = kindRunning(value);
        if (!kind)
            return;
        PageButton b;
        b.name = std::string(section);
        b.kind = *kind;
        if (!states.keepsStoredOn(b, pageFolder(std::string(key))))
            stopped.push_back({b.name, std::string(key), *kind});
    });
    for (const Stopped& s : stopped)
        store.setState(s.name, s.page, offWord(s.kind));
}

// Brings descriptors and stored words in line with the playbacks, for all pages. Two questions
// differ here: holds asks whether a playback still has the file, find whether it runs. A paused
// button therefore keeps its descriptor while its word goes to "off", and gets "on" back when it
// runs again. The answer is true only when a descriptor was let go, not when just a word changed.
bool ButtonPageModel::endWhatWasLetGo(const RunningSequenceIndex& running)
{
    std::vector<std::string> ended;
    for (const auto& [key, d] : shortcutCollection.entries()) {
        const std::string page = trimControlChars(d.myPage);
        if (!page.empty() && !running.holds(pageFolder(page), trimControlChars(d.theName)))
            ended.push_back(key);
    }
    for (const std::string& key : ended)
        stateStore.release(shortcutCollection, key);
    // Every sequence button stored "on" whose file runs no more (stopped, paused, ended or
    // let go of), on any page, shown or not.
    const std::string on = onWord(ButtonKind::Sequence), off = offWord(ButtonKind::Sequence);
    std::vector<std::pair<std::string, std::string>> stopped;
    stateStore.contents().forEachValue([&](std::string_view section, std::string_view key, const std::string& value) {
        if (value == on && !running.find(pageFolder(std::string(key)), std::string(section)))
            stopped.emplace_back(section, key);
    });
    for (const auto& [name, page] : stopped)
        stateStore.setState(name, page, off);
    // A button its own press started runs again on the playback that still holds its file
    // (PLAY after a STOP, a pause ended): stored "on" again.
    for (const auto& [key, d] : shortcutCollection.entries()) {
        const std::string page = trimControlChars(d.myPage), name = trimControlChars(d.theName);
        // A sequence started as part of a multi has myMulti set and is not stored "on" by itself.
        // The last test spares storing a word that is already there on every refresh.
        if (d.pressed && d.myMulti.empty() && running.find(pageFolder(page), name) &&
            stateStore.contents().text(name, page, "") != on)
            stateStore.setState(name, page, on);
    }
    if (ended.empty())
        return false;
    markPagesWithRunningButtons();
    return true;
}

// Changes the words in the store but does not write the file; that waits for the next flush, such
// as the one in refreshPageOnly.
void ButtonPageModel::storeWhatRuns()
{
    const RunningSequenceIndex running(registry_);
    storeOffWhatStopped(stateStore, ButtonStates(running, run));
}

// Compares the store with an empty index and an empty run state, so nothing counts as running, and
// writes the file at once.
void ButtonPageModel::storeNothingRuns(ButtonStateStore& store)
{
    const RunningSequenceIndex nothingRuns;
    const PageRunState nothingElse;
    storeOffWhatStopped(store, ButtonStates(nothingRuns, nothingElse));
    store.flush();
}

void ButtonPageModel::forgetWhatRan()
{
    // The file as the disk holds it now (the show's folder may have been put back from a
    // backup), with whatever the program has not written yet.
    stateStore.reread();
    storeNothingRuns(stateStore);
    // Only the model's own record is emptied here; no playback is stopped. It follows the
    // rereading, which may still have to write what was pending.
    shortcutCollection.clear();
    run.runningMultiNames.clear();
    run.runningAutoPilotName.clear();
    markPagesWithRunningButtons();
    notify();
}

void ButtonPageModel::leaveOldName(const std::string& oldShow)
{
    // What was written for the old name lands in its file first (the store already names
    // the new name's); then that file is read as the disk holds it.
    stateStore.reread();
    // A store of its own on the old show's file, whose path is held by value in the callback;
    // stateStore cannot serve, as its path follows the current name.
    ButtonStateStore old([file = programFolder_ / "Sequences" / oldShow / "shortcutsStatus.ini"] { return file; });
    storeNothingRuns(old);
}

// Looks only in the folder of the page shown, so a button of the same name playing from another
// page is not found. 0 means no playback.
int32_t ButtonPageModel::getButtonPlayback(const std::string& name) const
{
    const auto entry = RunningSequenceIndex::findOne(registry_, currentPageFolder(), name);
    return entry ? entry->playback : 0;
}

// Prefers the file name found on disk, which keeps its own spelling. The extension, given with its
// point, is used only for a button that has no file name: "Intro" and ".MUL" make "Intro.MUL".
fs::path ButtonPageModel::buttonFile(int32_t index, const char* extension) const
{
    const PageButton& b = button(index);
    return currentPageFolder() / (b.fileName.empty() ? b.name + extension : b.fileName);
}

// With two buttons of one name the later one is answered; 0 when there is none.
int32_t ButtonPageModel::getButtonIndex(const std::string& name) const
{
    int32_t found = 0;
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i].name == name)
            found = static_cast<int32_t>(i + 1);
    return found;
}

// Counts one more than the buttons of that name: 1 for an unused name, 3 for one used twice.
int32_t ButtonPageModel::returnNameCount(const std::string& name) const
{
    return 1 + static_cast<int32_t>(std::count_if(buttons_.begin(), buttons_.end(),
                                                  [&](const PageButton& b) { return b.name == name; }));
}

// The timer's section is the page and the name joined by a comma, as in "Act 1,Intro". Before the
// first page load there are no timers and the answer is false.
bool ButtonPageModel::hasActiveButtonTimer(const std::string& name, const std::string& page) const
{
    const std::string value = timers_ ? timers_->text(page + "," + name, "Active", "False") : "False";
    return equalsIgnoringCase(value, "True");
}

// The index counts on the page shown, whose name is part of the lookup. Empty until a page has
// been loaded.
std::string ButtonPageModel::shortcutLabel(int32_t index) const
{
    return shortcuts_ ? shortcuts_->getMyKeyboardShortcut(button(index).name, currentPage) : std::string{};
}

} // namespace brillor
