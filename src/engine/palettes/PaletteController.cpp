/*
 * Runs the palette window's state without drawing it: the open tab, its map of buttons, the colour
 * picker and a preset button being moved. A tab click ends such a move, records the active tab and
 * palette type, then fills the buttons through the tab's port or from the preset files in the
 * show's folder. Those two fields steer the later refreshes, outlines and position files, so they
 * are set before any reading. Changes go out through notify, after which a listener can read the
 * new state.
 */
#include "engine/palettes/PaletteController.h"

#include "engine/core/AppLog.h"
#include "engine/core/VbNumbers.h"
#include "engine/mainwindow/PlaybackOperations.h"
#include "engine/mainwindow/PlaybackRegistry.h"
#include "engine/palettes/GroupsTab.h"
#include "engine/palettes/PaletteFolders.h"
#include "engine/palettes/PresetFixUp.h"
#include "engine/palettes/PresetPositions.h"
#include "engine/palettes/PresetTabReader.h"
#include "engine/show/ShowContext.h"
#include "engine/show/clsPalettePreset.h"

#include <cmath>

namespace brillor {

namespace {
// Maps the tabs that callers may ask for by PaletteTab onto the window's own buttons. A value
// outside the enumerators falls through to Color.
PaletteTabButton buttonOf(PaletteTab tab)
{
    switch (tab) {
    case PaletteTab::Groups: return PaletteTabButton::Groups;
    case PaletteTab::Faders: return PaletteTabButton::Faders;
    case PaletteTab::Color: return PaletteTabButton::Color;
    case PaletteTab::Gobo: return PaletteTabButton::Gobo;
    case PaletteTab::Movements: return PaletteTabButton::Movements;
    case PaletteTab::Rgb: return PaletteTabButton::Rgb;
    case PaletteTab::Position: return PaletteTabButton::Position;
    case PaletteTab::Beam: return PaletteTabButton::Beam;
    case PaletteTab::Rotation: return PaletteTabButton::Rotation;
    case PaletteTab::Shutter: return PaletteTabButton::Shutter;
    case PaletteTab::Function: return PaletteTabButton::Function;
    }
    return PaletteTabButton::Color;
}

// The wing's key of the first tab; the others follow in tab order.

// The text a failed folder change reports.
constexpr const char* kPathNotFound = "Path not found";
} // namespace

// generatedFiles_ is initialised from s_, and members are built in declaration order, so s_ has to
// be declared ahead of it.
PaletteController::PaletteController(PaletteServices services)
    : s_(std::move(services)), generatedFiles_(s_.ctx.appLog())
{
    generatedFilesSeat_ = generatedFiles_.ended.subscribe([this] {
        // The open tab's folder may hold other files now: listed again, then read.
        if (!visible_ || !active_)
            return;
        // The list has to be refreshed before the buttons, because a property tab builds its
        // buttons from this list.
        flbPaleteHolder.refresh();
        refreshButtons();
    });
    for (const PaletteTabInfo& info : kPaletteTabs)
        captions_[static_cast<std::size_t>(info.tab)] = std::string(info.caption);
    flbPaleteHolder.setPattern("*.USF");
    outlines_.wing = s_.wing;
}

PaletteController::~PaletteController() = default;

void PaletteController::notify() { changed.raise(); }

void PaletteController::log(const std::string& text) const { writeAppLog(s_.ctx.appLog(), text); }

void PaletteController::logError(std::string_view text) { log(std::string(text)); }

std::filesystem::path PaletteController::showPaletteFolder() const
{
    return PaletteFolders(s_.ctx.programFolder, s_.ctx.show.currentConfigurationFile).showFolder();
}

// Fixture numbers start at 1 and run up to and including fixtureCount, so an empty show answers
// false.
bool PaletteController::anySelected() const
{
    for (int32_t f = 1; f <= s_.ctx.show.fixtureCount; ++f)
        if (s_.ports.presets.isSelected(f))
            return true;
    return false;
}

// Built on first use and kept, so a type set by setFilenameToLoadPresets on one tab click is still
// there for later calls.
clsPalettePreset& PaletteController::myPaletteCls()
{
    if (!myPaletteCls_)
        myPaletteCls_ = std::make_unique<clsPalettePreset>(s_.desk);
    return *myPaletteCls_;
}

void PaletteController::makePalleteDirectories()
{
    PaletteFolders(s_.ctx.programFolder, s_.ctx.show.currentConfigurationFile).make();
}

void PaletteController::fixPresetsForFixtureRemove(int32_t removed)
{
    const PaletteFolders folders(s_.ctx.programFolder, s_.ctx.show.currentConfigurationFile);
    // Each report is both logged and shown to the operator, one message at a time.
    for (const std::string& report : PresetFixUp::run(folders, removed, s_.ctx.show.fixtureCount, s_.ctx.appLog())) {
        log(report);
        s_.ctx.prompter.message(report);
    }
}

// --- life cycle ----------------------------------------------------------------------

void PaletteController::showPalettes()
{
    s_.ports.window->showWindow();
}

void PaletteController::load(int32_t width, int32_t height)
{
    width_ = width;
    height_ = height;
    // Both flags are set before the first tab is clicked: openTab tests loaded_ and refreshButtons
    // returns at once while visible_ is false.
    loaded_ = true;
    visible_ = true;
    // The captions the operator gave tab buttons come back with the window.
    const TabCaptions recorded(showPaletteFolder());
    for (const PaletteTabInfo& info : kPaletteTabs) {
        const std::string caption = recorded.read(info.name);
        // An empty recorded caption means none was given, and the built-in one from the
        // constructor stays.
        if (!caption.empty())
            captions_[static_cast<std::size_t>(info.tab)] = caption;
    }
    cmdColor_Click();
}

// Drops what belongs to the open tab, including an unfinished button move, which is forgotten
// without being saved. The captions stay, and load reads the recorded ones over them.
void PaletteController::unload()
{
    loaded_ = false;
    visible_ = false;
    active_.reset();
    buttons_.clear();
    printed_.clear();
    movingPresetIndex_ = 0;
    pickerVisible_ = false;
    picker = ColorPicker();
}

void PaletteController::resize(int32_t width, int32_t height)
{
    width_ = width;
    height_ = height;
    notify();
}

TwipRect PaletteController::loadPlacement(int32_t screenWidth, int32_t screenHeight, int32_t topBarBottom)
{
    // The window takes half the screen height and 49.5 percent of its width, below the top bar: a
    // 1920 by 1080 screen gives 950 by 540.
    const int32_t height = roundHalfEven(screenHeight - screenHeight * 0.5);
    const int32_t width = roundHalfEven(screenWidth - screenWidth * 0.505);
    return TwipRect{0, topBarBottom, width, height};
}

bool PaletteController::storesPlacementOnClose(int32_t left, int32_t top)
{
    // Both coordinates must equal the parked position for the placement to be skipped. A window
    // with just one of them there is still stored.
    return !(left == kParkedPosition && top == kParkedPosition);
}

// --- the output tick ------------------------------------------------------------------

void PaletteController::updateDMXValueDisplay(bool firstTime)
{
    // Counts each call, whichever tab is open, while the faders follow on their own tab alone.
    ++followUps;
    if (isTabActive(PaletteTabButton::Faders))
        s_.ports.faders->fadersFollow(firstTime);
}

void PaletteController::loadAllSelectedFixturePositions(bool loadTheIcons)
{
    if (isTabActive(PaletteTabButton::Joystick))
        s_.ports.joystick->joystickFollow(loadTheIcons);
}

// --- tabs -------------------------------------------------------------------------------

void PaletteController::openTab(PaletteTab tab)
{
    if (!loaded_)
        s_.ports.window->showWindow();
    // Tested a second time because showing the window can run load, which sets the flag. If the
    // window did not load, the click is dropped.
    if (loaded_)
        clickTab(buttonOf(tab));
}

void PaletteController::resetTabButtons()
{
    active_.reset();
    s_.ports.wheels->hideOffsetEditor();
}

void PaletteController::unloadTabControls()
{
    // Button 0, the create-new button, survives this loop. erase returns the following iterator,
    // so the loop does not step from an element that is gone.
    for (auto it = buttons_.begin(); it != buttons_.end();)
        it = it->first == 0 ? std::next(it) : buttons_.erase(it);
    pickerVisible_ = false;
    pickerLayout_.modeButtonVisible = false;
    printed_.clear();
    s_.ports.effectTabs->hideMatrixEditor();
}

// Property tabs take the shared path through openPropertyTab. The others are reset here first and
// then filled by the one matching block below. active_ must be set before those blocks run, since
// readInGroups returns at once unless Groups is the active tab.
void PaletteController::clickTab(PaletteTabButton tab)
{
    // A move of a preset button belongs to the tab it started on.
    endPresetMove();
    if (isPropertyTab(tab)) {
        openPropertyTab(tab, false);
        return;
    }
    const PaletteTabInfo& info = paletteTabInfo(tab);
    resetTabButtons();
    active_ = tab;
    activePaletteType_ = std::string(info.paletteType);
    // A tab without an engine type leaves the preset class set to the type of an earlier tab.
    if (!info.engineType.empty())
        setFilenameToLoadPresets(myPaletteCls(), info.engineType);
    // The tab's own content is filled by its controls after this reset.
    unloadTabControls();
    // unloadTabControls keeps button 0, so this clears it as well. The emplace calls for key 0
    // further down depend on that, because emplace leaves an existing entry unchanged.
    buttons_.clear();
    presetChannelNames_.assign(2, std::string());
    if (tab == PaletteTabButton::Faders) {
        // The wing's tab light of the Faders tab.
        s_.ports.wingLights->turnMidiDisplay(27);
        s_.ports.wingLights->wingFaderBankLit();
        // The wing's wheel-area lights go out while the faders are built.
        s_.ports.wingLights->showActiveWheels(std::string());
        s_.ports.faders->readInFadersForCurrentFixture(false);
        s_.ports.wingLights->numberWingFaders();
        s_.ports.faders->fadersFollow(true);
        s_.ports.wheels->showEncoderWheels(false);
    }
    if (tab == PaletteTabButton::Joystick) {
        // The create-new button of the pad makes a Position preset from the current look.
        PresetButton create = PresetTabReader::createNewButton();
        create.caption = "Create New Position Preset";
        buttons_.emplace(0, create);
        s_.ports.joystick->openJoystickTab();
    }
    if (tab == PaletteTabButton::Live) {
        s_.ports.wingLights->turnMidiDisplay(31);
        s_.ports.groupsLive->readInLivePlaybacks();
        s_.ports.wheels->showEncoderWheels(false);
    }
    if (tab == PaletteTabButton::Movements) {
        s_.ports.wingLights->turnMidiDisplay(25);
        s_.ports.effectTabs->readInShapeShortcuts();
        s_.ports.wheels->assignEncoderWheelChannels();
        s_.ports.wheels->setWheelValuesFromValuemem();
        s_.ports.wheels->showEncoderWheels(true);
    }
    if (tab == PaletteTabButton::Rgb) {
        // The wheels keep the previous tab's channels.
        s_.ports.wingLights->turnMidiDisplay(26);
        s_.ports.effectTabs->readInRGBEffects();
        s_.ports.wheels->showEncoderWheels(true);
    }
    if (tab == PaletteTabButton::Video) {
        s_.ports.wingLights->turnMidiDisplay(30);
        s_.ports.effectTabs->openMediaTab();
    }
    if (tab == PaletteTabButton::Matrix)
        openMatrixTab();
    if (tab == PaletteTabButton::Groups) {
        // The wing's tab light of the Groups tab.
        s_.ports.wingLights->turnMidiDisplay(24);
        readInGroups();
        s_.ports.wheels->showEncoderWheels(true);
        s_.ports.groupsLive->setGroupCommand();
    }
    notify();
}

void PaletteController::openMatrixTab()
{
    s_.ports.wingLights->turnMidiDisplay(29);
    // The presets lying directly in the show's palette folder, as on a property tab.
    flbPaleteHolder.setPattern("*.USF");
    const std::filesystem::path folder = showPaletteFolder();
    // Without a usable folder the tab shows just its create-new button and the directories are
    // made. They are not read in this call, so the presets appear when the tab is clicked again.
    if (folder.empty() || !flbPaleteHolder.setPath(folder)) {
        buttons_.emplace(0, PresetTabReader::createNewButton());
        s_.ctx.prompter.message(std::string(kPathNotFound) + "  Show file not Found, Regenerating Directories");
        makePalleteDirectories();
        return;
    }
    readInPalettePresets();
    s_.ports.wheels->showEncoderWheels(false);
    // The editor opens last because readInPalettePresets hides it by way of unloadTabControls.
    s_.ports.effectTabs->openMatrixEditor();
}

void PaletteController::readInGroups()
{
    // Lets other code call this at any time without putting group buttons on another tab.
    if (!isTabActive(PaletteTabButton::Groups))
        return;
    s_.ports.wingLights->showActiveWheels(std::string("palettes"));
    // The whole map is replaced, so check marks and outlines from before are lost and have to be
    // set again by the next call.
    buttons_ = GroupsTab::readInGroups(s_.ctx.show.extras.groupNames, width_);
    // The check mark the Groups menu carries now shows at once.
    highlightSelectedGroups();
    notify();
}

void PaletteController::highlightSelectedGroups()
{
    if (!isTabActive(PaletteTabButton::Groups))
        return;
    GroupsTab::highlightSelectedGroups(buttons_, s_.ctx.show.extras.groupNames,
                                       [this](int32_t group) { return s_.ports.groupsLive->groupChecked(group); },
                                       s_.ctx.mainState.shiftButton);
}

void PaletteController::setTabButtons(std::map<int32_t, PresetButton> buttons)
{
    buttons_ = std::move(buttons);
    notify();
}

void PaletteController::mouseWheel(int32_t keys, int32_t rotation, int32_t, int32_t)
{
    // The Faders tab takes the wheel first, then the control that accepts it. A turn that neither
    // used ends up in the window caption, where a rotation of 0 counts as Up.
    if (isTabActive(PaletteTabButton::Faders)) {
        s_.ports.faders->wheelToFaders(rotation);
        notify();
        return;
    }
    if (s_.ports.window->wheelToControls(keys, rotation))
        return;
    caption_ = std::string("Form Scroll ") + (rotation < 0 ? "Down" : "Up");
    notify();
}

// Opens a tab whose buttons come from the preset files of one folder. retried is true just on the
// call this method makes to itself after building missing folders, which limits that to one
// repeat.
void PaletteController::openPropertyTab(PaletteTabButton tab, bool retried)
{
    const PaletteTabInfo& info = paletteTabInfo(tab);
    resetTabButtons();
    active_ = tab;
    setFilenameToLoadPresets(myPaletteCls(), info.engineType);
    activePaletteType_ = std::string(info.paletteType);
    const PaletteFolders folders(s_.ctx.programFolder, s_.ctx.show.currentConfigurationFile);
    // With no show folder the path is left empty rather than built from the palette type alone,
    // and setPath then decides whether the failure branch below is taken.
    const std::filesystem::path folder = folders.showFolder().empty() ? std::filesystem::path()
                                                                      : folders.folder(info.paletteType);
    flbPaleteHolder.setPattern("*.USF");
    if (!flbPaleteHolder.setPath(folder)) {
        Prompter& ask = s_.ctx.prompter;
        if (tab == PaletteTabButton::Color) {
            if (retried) {
                // Made once and still missing: say so rather than ask again.
                ask.message(std::string(kPathNotFound) + "  The palette folders of the show could not be made.");
            } else if (ask.message(std::string(kPathNotFound) +
                                       "  Show file not Found, Trying to Create Directories and Presets",
                                   MessageButtons::OkCancel) == MessageAnswer::Ok &&
                       !s_.ctx.show.currentConfigurationFile.empty()) {
                makePalleteDirectories();
                s_.ports.presets.regeneratePalettes();
                openPropertyTab(tab, true);
                return;
            }
        } else {
            ask.message(std::string(kPathNotFound) + "  Show file not Found, Regenerating Directories");
            // The other tabs ask nothing: the directories are made at once and the tab is left
            // without reading them.
            makePalleteDirectories();
        }
        notify();
        return;
    }
    // Gobo sends its tab light after the presets are read, the other tabs before. The order
    // matters to the wing because readInPalettePresets sends it showActiveWheels in between.
    if (tab != PaletteTabButton::Gobo)
        s_.ports.wingLights->turnMidiDisplay(info.wingNote);
    readInPalettePresets();
    if (tab == PaletteTabButton::Gobo)
        s_.ports.wingLights->turnMidiDisplay(info.wingNote);
    notify();
}

TwipRect PaletteController::tabButtonRect(PaletteTabButton tab) const
{
    const PaletteTabInfo& info = paletteTabInfo(tab);
    // A window width of 17000 gives w = 2000. Tab index 9 then falls in the second row at column
    // 1, so its left edge is 1100 plus the tab's own tag and its top is 480.
    const int32_t w = roundHalfEven((width_ - 1000) / 8.0);
    const int32_t column = info.tabIndex < 8 ? info.tabIndex : info.tabIndex - 8;
    const bool firstRow = info.tabIndex < 8;
    const int32_t top = firstRow ? (tab == PaletteTabButton::Color ? 45 : 40) : 480;
    return TwipRect{(w - 900) * column + info.tag, top, w, firstRow ? 420 : 425};
}

PaletteController::BottomRow PaletteController::bottomRow() const
{
    BottomRow row;
    // The row is laid out from the bottom edge upwards and from left to right, each button
    // starting where the one before ends. The shares add up to the full width: at 10000 they are
    // 4000, 2000, 2000, 1000 and 1000, starting at 30.
    const int32_t top = height_ - kInitHeight;
    const double w = width_;
    auto width = [](double v) { return roundHalfEven(v); };
    row.init = {30, top, width(w / 2.5), kInitHeight};
    row.release = {row.init.left + row.init.width, top, width(w / 5), kInitHeight};
    row.undo = {row.release.left + row.release.width, top, width(w / 5), kInitHeight};
    row.lampOn = {row.undo.left + row.undo.width, top, width(w / 10), kInitHeight};
    row.lampOff = {row.lampOn.left + row.lampOn.width, top, width(w / 10), kInitHeight};
    row.wheelTop = top - kEncoderWheelHeight;
    row.wheelBackgroundTop = row.wheelTop - 5;
    return row;
}

// --- refreshes --------------------------------------------------------------------------

void PaletteController::refreshButtons()
{
    if (!visible_ || !active_)
        return;
    // Each tab refreshes as much as it needs: Groups just renews its highlights, four tabs keep
    // their buttons untouched, and the property tabs are read again from the file list. The
    // release colour and wheel values below are renewed for all of them.
    switch (*active_) {
    case PaletteTabButton::Groups: highlightSelectedGroups(); break;
    case PaletteTabButton::Faders:
        s_.ports.faders->readInFadersForCurrentFixture(false);
        s_.ports.wingLights->numberWingFaders();
        break;
    case PaletteTabButton::Joystick: s_.ports.joystick->joystickFollow(true); break;
    case PaletteTabButton::Live: s_.ports.groupsLive->readInLivePlaybacks(); break;
    case PaletteTabButton::Movements:
    case PaletteTabButton::Rgb:
    case PaletteTabButton::Video:
    case PaletteTabButton::Matrix: break;
    default:
        readInPalettePresets();
        outlineRecordedPresets();
        break;
    }
    releaseColour_ = anySelected() ? kReleaseSelectedColour : kTabInactiveColour;
    s_.ports.wheels->setWheelValuesFromValuemem();
    notify();
}

void PaletteController::refreshwheels()
{
    // These tabs leave the wheels alone. Elsewhere the channels are assigned first, because the
    // values are then fetched for the channels the wheels hold.
    if (isTabActive(PaletteTabButton::Video) || isTabActive(PaletteTabButton::Joystick) ||
        isTabActive(PaletteTabButton::Faders) || activePaletteType_ == "Matrix")
        return;
    s_.ports.wheels->assignEncoderWheelChannels();
    s_.ports.wheels->setWheelValuesFromValuemem();
    s_.ports.wheels->showEncoderWheels(true);
}

int32_t PaletteController::getLastSelectedFixture() const
{
    // Searching from the top makes the first hit the highest selected number, not the one selected
    // most recently. 0 means that nothing is selected.
    for (int32_t n = s_.ctx.show.fixtureCount; n >= 1; --n)
        if (s_.ports.presets.isSelected(n))
            return n;
    return 0;
}

// Rebuilds the buttons from the current file list. The caller must already have set the list's
// folder, active_ and activePaletteType_, since the tab flags and the position file are taken from
// them.
void PaletteController::readInPalettePresets()
{
    enabled_ = false;
    s_.ports.wingLights->showActiveWheels(std::string("palettes"));
    unloadTabControls();
    const ShowState& show = s_.ctx.show;
    PresetTabInput in;
    in.fixtureCount = show.fixtureCount;
    in.isSelected = [this](int32_t f) { return s_.ports.presets.isSelected(f); };
    // The fixture number is used directly as the index into fixtures, so it is checked against the
    // size, and a number outside answers false.
    in.hasColorMixer = [&show](int32_t f) {
        return f >= 0 && static_cast<std::size_t>(f) < show.fixtures.size() &&
               show.fixtures[static_cast<std::size_t>(f)].fixtureHasColorMixer;
    };
    in.windowWidth = width_;
    in.colorTab = isTabActive(PaletteTabButton::Color);
    in.videoTab = isTabActive(PaletteTabButton::Video);
    in.imagesFolder = s_.ctx.programFolder / "images";
    in.positions = PresetPositions(PresetPositions::pageSettingFile(showPaletteFolder(), activePaletteType_));
    PresetTab tab = PresetTabReader::readInPalettePresets(flbPaleteHolder, in, *this);
    buttons_ = std::move(tab.buttons);
    presetChannelNames_ = std::move(tab.presetChannelNames);

    // at throws when the key is missing, so the reader has to deliver a button 0. The picker is
    // laid out relative to its label.
    pickerLayout_ = ColorPicker::drawColorPicker(in.colorTab, width_, buttons_.at(0).label);
    pickerVisible_ = pickerLayout_.placed;
    outlineRecordedPresets();
    drawPresetLabels();
    // The USER and Matrix types leave the wheels as they are. openMatrixTab hides them itself
    // afterwards.
    if (activePaletteType_ != "USER" && activePaletteType_ != "Matrix") {
        s_.ports.wheels->assignEncoderWheelChannels();
        s_.ports.wheels->showEncoderWheels(true);
    }
    enabled_ = true;
}

void PaletteController::drawPresetLabels()
{
    printed_ = outlines_.drawPresetLabels(activePaletteType_, buttons_, presetChannelNames_,
                                          bottomRow().wheelBackgroundTop, s_.ctx.mainState.brillorControlWing);
}

void PaletteController::updateCurrentActivePalettePreset()
{
    outlineRecordedPresets();
    notify();
}

// Compares border colours and widths before and after outlining, and raises a change when one
// differs. A step that leaves every frame as it was causes no redraw.
void PaletteController::followShownStep()
{
    const auto outlines = [this] {
        std::vector<std::pair<int32_t, int32_t>> frames;
        frames.reserve(buttons_.size());
        for (const auto& [i, b] : buttons_)
            frames.emplace_back(b.borderColour, b.borderWidth);
        return frames;
    };
    const auto before = outlines();
    outlineRecordedPresets();
    if (outlines() != before)
        notify();
}

void PaletteController::outlineRecordedPresets()
{
    const bool programming = s_.ports.presets.programmingMode();
    PlaybackOperations* ops = s_.playbacks;
    const int32_t playback = s_.ctx.show.currentPlayback;
    // The tab name is empty when no tab is open or when outlinesTab refuses its palette type.
    const std::string_view tab =
        active_ && PresetOutlines::outlinesTab(paletteTabInfo(*active_).paletteType) ? paletteTabInfo(*active_).paletteType
                                                                                    : std::string_view();
    outlines_.updateCurrentActivePalettePreset(
        programming && ops, tab, buttons_,
        [ops, playback] { return ops->getMyEventCollection(playback); },
        [ops, playback] { return ops->returnCurrentStep(playback); });
}

// --- moving preset buttons --------------------------------------------------------------

void PaletteController::enablePresetButtons(bool enabled)
{
    // Leaves the create-new button, index 0, in the state it has.
    for (auto& [i, b] : buttons_)
        if (i > 0)
            b.enabled = enabled;
}

void PaletteController::setFrameColour(int32_t index, int32_t colour)
{
    // find is used so that an unknown index is ignored and not inserted as an empty button. No
    // change is raised here; that is left to the caller.
    const auto it = buttons_.find(index);
    if (it != buttons_.end())
        it->second.borderColour = colour;
}

void PaletteController::setFrameWidth(int32_t index, int32_t width)
{
    const auto it = buttons_.find(index);
    if (it != buttons_.end())
        it->second.borderWidth = width;
}

// Gives up a move without writing a position. The button keeps the place it was dragged to until
// the tab is read again.
void PaletteController::endPresetMove()
{
    if (movingPresetIndex_ == 0)
        return;
    movingPresetIndex_ = 0;
    enablePresetButtons(true);
}

void PaletteController::startPresetMove(int32_t index)
{
    const auto it = buttons_.find(index);
    // Index 0 cannot be moved, and movingPresetIndex_ uses that same 0 to say that no move is
    // running.
    if (index <= 0 || it == buttons_.end() || !it->second.shown)
        return;
    movingPresetIndex_ = index;
    enablePresetButtons(false);
    notify();
}

void PaletteController::windowMouseMove(float x, float y)
{
    // Points on or beyond the right or bottom edge are ignored, so the button stays at its last
    // place inside.
    if (movingPresetIndex_ <= 0 || !(x < width_ && y < height_))
        return;
    const auto it = buttons_.find(movingPresetIndex_);
    if (it == buttons_.end())
        return;
    const SnappedPoint p = snapToGrid(x, y, 0.05);
    it->second.placeAt(static_cast<int32_t>(std::lround(p.x)), static_cast<int32_t>(std::lround(p.y)));
    notify();
}

void PaletteController::windowMouseDown(int32_t button)
{
    // The left button ends the move and stores the place. Other buttons leave the move running.
    if (button != 1 || movingPresetIndex_ <= 0)
        return;
    enablePresetButtons(true);
    const auto it = buttons_.find(movingPresetIndex_);
    if (it != buttons_.end()) {
        const PresetPositions positions(PresetPositions::pageSettingFile(showPaletteFolder(), activePaletteType_));
        // The position is stored under the preset's name and not its index, with top before left.
        // The file depends on the active palette type, which is why clickTab ends a move before it
        // changes tabs.
        positions.savePresetPosition(it->second.presetName, it->second.label.top, it->second.label.left);
    }
    movingPresetIndex_ = 0;
    notify();
}

void PaletteController::renameTab(PaletteTabButton tab)
{
    const std::string answer = s_.ctx.prompter.input("Please enter name for Current TAB", "Rename Tab", "");
    // An empty answer keeps the present caption, so a tab cannot be renamed to nothing.
    if (answer.empty())
        return;
    captions_[static_cast<std::size_t>(tab)] = answer;
    TabCaptions(showPaletteFolder()).write(paletteTabInfo(tab).name, answer);
    notify();
}

void PaletteController::resetPresetPositions()
{
    if (s_.ctx.prompter.message("Are you sure you want to Reset the Preset Button Positions. This action will reset "
                                "all button positions.",
                                MessageButtons::OkCancel) != MessageAnswer::Ok)
        return;
    // When reset answers false the buttons are not read again and stay where they are.
    if (!PresetPositions(PresetPositions::pageSettingFile(showPaletteFolder(), activePaletteType_)).reset())
        return;
    refreshButtons();
}

// --- colour picker ----------------------------------------------------------------------

void PaletteController::btnChangeColorMode_Click()
{
    // The mode changes before the layout is drawn, so the layout shows the new mode. With no
    // button 0 in the map, the label of a fresh create-new button stands in for the missing
    // anchor.
    picker.btnChangeColorMode_Click();
    pickerLayout_ = ColorPicker::drawColorPicker(isTabActive(PaletteTabButton::Color), width_,
                                                 buttons_.count(0) ? buttons_.at(0).label
                                                                   : PresetTabReader::createNewButton().label);
    if (pickerLayout_.placed)
        pickerVisible_ = true;
    notify();
}

// Hands the point to the picker along with three callbacks: one reads a pixel, one applies the
// resulting preset and one shows a message. x and y are references, so the picker can move the
// point for the caller. A picture without a pixel reader answers -1.
void PaletteController::CheckColor(double& x, double& y, const PickerPicture& picture)
{
    picker.CheckColor(
        x, y, picture.width, picture.height,
        [&picture](int32_t px, int32_t py) { return picture.pixelAt ? picture.pixelAt(px, py) : -1; },
        [this](const std::string& name, bool addWhiteAmber) {
            std::string preset = name;
            s_.ports.presets.executePreset(preset, -1, addWhiteAmber);
        },
        [this](const std::string& text) { s_.ctx.prompter.message(text); });
    // The wheels show the levels the colour left on the selection.
    s_.ports.wheels->setWheelValuesFromValuemem();
    notify();
}

void PaletteController::undoPoint()
{
    if (!s_.playbacks)
        return;
    // The caption carries the number addUndo returns: 3 gives UNDO:3. Without playbacks the
    // caption stays as it was.
    undoCaption_ = "UNDO:" + std::to_string(s_.playbacks->addUndo(s_.ctx.show.currentPlayback));
}

void PaletteController::pctColorPalette_MouseDown(int32_t button, double x, double y, const PickerPicture& picture)
{
    // The undo point is taken before the colour is applied, so it holds the state before the
    // press. Dragging adds no further points, which makes a whole drag one undo step.
    undoPoint();
    if (button == 1)
        CheckColor(x, y, picture);
    else
        notify();
}

void PaletteController::pctColorPalette_MouseMove(int32_t button, double x, double y, const PickerPicture& picture)
{
    if (button == 1)
        CheckColor(x, y, picture);
}

void PaletteController::pctColorPalette_MouseUp(double x, double y, const PickerPicture& picture)
{
    int32_t colour = -1;
    try {
        // The colour stays -1 when the picture has no reader or the read throws. Halves round to
        // even, so x = 10.5 reads column 10.
        if (picture.pixelAt)
            colour = picture.pixelAt(roundHalfEven(x), roundHalfEven(y));
    } catch (const std::exception&) {
        colour = -1;
    }
    // Black is 0 and is turned away together with -1, so it never becomes the playback's colour
    // alias.
    if (colour <= 0 || !s_.playbacks)
        return;
    int32_t playback = s_.ctx.show.currentPlayback;
    s_.playbacks->registry().setPlaybackAlias(std::to_string(colour), playback, "color");
}

void PaletteController::pctColorPalette_DblClick()
{
    // A cancelled dialog applies nothing.
    const std::optional<int32_t> chosen = s_.ports.window->askColour(0);
    if (!chosen)
        return;
    // The colour travels as a preset name in decimal digits, so 255 is executed as the preset
    // "255". No undo point is taken here.
    std::string preset = std::to_string(*chosen);
    s_.ports.presets.executePreset(preset, -1, false);
    s_.ports.wheels->setWheelValuesFromValuemem();
    notify();
}

} // namespace brillor
