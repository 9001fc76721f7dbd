/*
 * Brings the program from a fresh process to a running desk in fixed phases, and turns an
 * exception from a guarded phase into a message and a result code. The instance lock comes first,
 * then the default tables, the stored settings, the start-up show, the defaults that depend on the
 * show, the windows and last the USB interfaces. The phases share the show context and one flag
 * that tells whether a show was loaded. That flag decides whether a settings failure may keep the
 * current show name. Settings and show failures also move zel.ini aside under a free name.
 */
#include "engine/show/StartUp.h"

#include "engine/core/FileHelpers.h"
#include "engine/show/ButtonPagesService.h"
#include "engine/show/ShowContext.h"
#include "engine/show/InstanceLock.h"
#include "engine/show/MainWindowService.h"
#include "engine/show/PaletteWindowService.h"
#include "engine/show/PlaybackRegistryService.h"
#include "engine/show/ProgrammingWindowService.h"
#include "engine/show/SequenceMoveJournal.h"
#include "engine/show/SettingValue.h"
#include "engine/show/ShowFileName.h"
#include "engine/show/ShapeLibraryService.h"
#include "engine/show/ShowStore.h"
#include "engine/show/SplashService.h"
#include "engine/show/StageViewService.h"
#include "engine/show/TopBarService.h"
#include "engine/show/UsbInterfacesService.h"
#include "engine/show/UserModeControls.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace brillor {
namespace {

// Milliseconds handed to openUsbInterfaces as its wait when the control wing is connected; without
// the wing the wait is 0.
constexpr int kControlWingSettleMs = 1000;

bool iequals(const std::string& a, const std::string& b)
{
    // Sizes are compared first because std::equal reads b for the full length of a. The cast to
    // unsigned char is needed since tolower is undefined for negative char values, which bytes
    // above 127 can be.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The entry of folder whose name matches name without regard to case; empty when none.
// Matching against the folder's own entries also keeps a stored name from reaching
// outside the folder.
fs::path findEntry(const fs::path& folder, const std::string& name)
{
    // The error code overloads keep a folder that cannot be read from throwing: the result is then
    // empty, the same as for no match.
    std::error_code ec;
    // An exact match wins over one that differs only in case. Comparing filename() with the whole
    // name turns down a name with a folder part: "a/b.jpg" has the filename "b.jpg".
    if (fs::exists(folder / name, ec) && fs::path(name).has_filename() && fs::path(name).filename() == name)
        return folder / name;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        if (iequals(it->path().filename().string(), name))
            return it->path();
    return {};
}

// One start of the program, used for a single run() call. The phases rely on what earlier ones
// left in the context, so their order in run() matters.
class StartUpRun {
public:
    StartUpRun(ShowContext& ctx, const StartUpServices& s, const ProgramVersion& version)
        : ctx_(ctx), s_(s), version_(version)
    {
    }

    // Each guarded phase has its own catch, so the kind of failure follows from where it happened
    // and not from the exception's type. A failure ends the start at once and later phases do not
    // run.
    StartUpResult run()
    {
        // Runs before any failure handling: a console flag that does not convert is off.
        try {
            ctx_.mainState.oneConsole = ctx_.settings.oneConsole();
        } catch (const SettingValueError&) {
            ctx_.mainState.oneConsole = false;
        }
        // Taken before the tables, the journal and zel.ini are touched, so a second instance
        // leaves without changing files the first one is using.
        if (!s_.instance.acquire()) {
            ctx_.prompter.message(kAnotherInstanceMessage);
            return StartUpResult::AnotherInstance;
        }
        prepareTables();
        // A channel move of the patch cut short by a kill is finished or undone before any
        // show or sequence is read.
        if (const std::string left = finishCutSequenceMoves(ctx_.programFolder); !left.empty())
            ctx_.prompter.message(left);

        try {
            settingsSteps();
        } catch (const std::exception& e) {
            return settingsFailure(e.what());
        }
        try {
            loadStartUpShow();
        } catch (const std::exception& e) {
            return showFailure(e.what());
        }
        // A failure here counts as a settings failure, although the show is already read. If a
        // show did load, its name stays current.
        try {
            afterShowSettings();
        } catch (const std::exception& e) {
            return settingsFailure(e.what());
        }
        // A window failure takes the show's failure path: the show name is forgotten and zel.ini
        // is set aside.
        try {
            windowSteps();
        } catch (const std::exception& e) {
            return showFailure(e.what());
        }
        try {
            hardwareSteps();
        } catch (const std::exception& e) {
            return hardwareFailure(e.what());
        }
        return StartUpResult::Running;
    }

private:
    void prepareTables()
    {
        ShowState& show = ctx_.show;
        show.resizeFixtureTypes(25);
        s_.programming.recordLayoutAndHide();
        // Raises the count to at least one full universe and resizes the tables to match. This
        // comes before dmxRecordStopChannel and the channel loops, which take their upper end from
        // channelCount.
        if (show.channelCount < kChannelsPerUniverse) {
            show.channelCount = kChannelsPerUniverse;
            show.redimForMoreUniverses(show.channelCount);
        }
        DeskScalars& d = ctx_.desk;
        show.currentPlayback = 1;
        d.adjustPropertyIndex = 1;
        // Cleared so that a quit straight after the start does not ask to save changes nobody
        // made.
        show.showChanged = false;
        show.fixtureCount = 0;
        show.layoutFixtureCount = 0;
        d.strobeChaseIndex = 1;
        d.selectedFixtureStart = 1;
        d.selectedFixtureEnd = 18;
        d.strobeUseMin = true;
        d.dmxRecordStartChannel = 1;
        d.dmxRecordStopChannel = show.channelCount;
        d.dmxRecordOffset = 0;
        ctx_.mainState.currentfixture = 1;
        d.shapeStepShift = 0;
        d.dmxPilotMode = 3;
        d.panRotationStep = 0;
        d.tiltRotationStep = 0;
        d.shapeFixtureOffset = 0;
        show.reDimMyVariables(30);
    }

    void settingsSteps()
    {
        ShowState& show = ctx_.show;
        const ZelIni& ini = ctx_.settings;
        const fs::path configurations = ctx_.programFolder / "Configurations";

        // The start-up show; without one the show loader asks for a file. A stored name
        // that is not a plain show file name (a path, "..", "...ACF") is not looked up
        // anywhere: the operator is asked for a show instead.
        const std::string startName = ini.startupFile(show.currentConfigurationFile);
        // Path and display name are set together: for "Tour.acf" the path ends in
        // Configurations/Tour.acf and the display name is "Tour".
        if (isUsableShowFileName(startName)) {
            show.currentConfigurationFile = (configurations / startName).string();
            show.setCurrentConfiguration(fs::path(startName).stem().string());
        } else {
            forgetShowName();
        }
        // The empty test must come first. After forgetShowName the path is empty, so the condition
        // is already true and the rejected startName is never looked up on disk.
        if (show.currentConfigurationFile.empty() || !fileExists(configurations / startName))
            showLoaded_ = s_.shows.loadWithDialog().ok(); // the loader reports its own failures

        const std::string caption = version_.noOutputCaption();
        s_.programming.setCaption(caption);
        s_.mainWindow.showStatusText(caption);
        s_.programming.prepareStartUpControls();

        // The first status text brings the splash up, so this stands after the load dialog has
        // returned.
        s_.splash.status(" Initializing Values");
        ctx_.desk.dmxCardBaseAddress = 0;
        ctx_.desk.snapshotState = 1;
        s_.splash.status("Starting Processes");
        s_.programming.stopCurrentPlayback();
        for (std::size_t t = 1; t < show.fixtureTypes.size(); ++t)
            show.fixtureTypeSlot(static_cast<int>(t)).taken = false;
        show.raisePatchChanged();
        // Channels count from 1 up to and including channelCount, so the loop leaves index 0
        // alone.
        for (int32_t c = 1; c <= show.channelCount; ++c) {
            show.channelFunction[c] = "none";
            show.channelValueText[c] = "0";
            show.channelSyncSource[c] = 1;
        }
        s_.splash.status("Loading Default Show File");

        // Replaces the value prepareTables chose. A setting that throws from here on ends the
        // phase in settingsFailure, with the settings before it already applied.
        ctx_.desk.strobeUseMin = ini.strobeUseMin();
        ctx_.desk.strobeHoldIntensity = ini.strobeChaseIntensity();
        ctx_.desk.strobeHoldRate = ini.strobeChaseRate(false);

        // A stage picture that is not there is no reason to throw the settings away.
        if (const std::string picture = ini.stageBackgroundFile(); !picture.empty()) {
            // Both lookups ignore case, so a stored "stage.JPG" finds "Stage.jpg". The test for an
            // empty images path matters: joined to an empty folder, the picture name would be
            // looked up in the current directory.
            const fs::path images = findEntry(ctx_.programFolder, "Images");
            const fs::path file = images.empty() ? fs::path() : findEntry(images, picture);
            if (!file.empty())
                s_.stage.setBackgroundPicture(file);
        }
        ctx_.desk.fixtureWindowBackColor = ini.stageIconBackColor();
        ctx_.desk.fixtureWindowForeColor = ini.stageIconForeColor();
        ctx_.desk.shortcutButtonWidth = ini.shortcutButtonWidth();
        ctx_.desk.shortcutButtonHeight = ini.shortcutButtonHeight();
        s_.splash.status("Loading DMX Presets");
    }

    void loadStartUpShow()
    {
        ShowState& show = ctx_.show;
        // Only the file name is kept, so the show loaded here comes from the Configurations folder
        // whatever folder the current path names.
        const std::string name = fs::path(show.currentConfigurationFile).filename().string();
        const fs::path file = ctx_.programFolder / "Configurations" / name;
        // A named show that is not there (the operator cancelled the question for it, or
        // chose one elsewhere) is not a damaged show: nothing more to load.
        if (!isUsableShowFileName(name) || !fileExists(file)) {
            if (!showLoaded_)
                forgetShowName();
            return;
        }
        showLoaded_ = false;
        const StoreOutcome outcome = s_.shows.load(file);
        // Cancelled is not Ok either, so it is thrown as well. run() turns the exception into
        // showFailure.
        if (!outcome.ok())
            throw std::runtime_error(outcome.error);
        showLoaded_ = true;
        // Stays off while the windows are built; hardwareSteps turns it on again once the
        // interfaces are open.
        s_.stage.setSimulationTimer(false);
        // prepareTables set this count to 0, and afterShowSettings goes by it when it fills in the
        // movement areas.
        show.layoutFixtureCount = show.fixtureCount;
        s_.programming.rebuildGroupsMenu();
    }

    void afterShowSettings()
    {
        ShowState& show = ctx_.show;
        // Row 0 holds no fixture, so the highest usable index is size minus 1. With 31 rows and a
        // layout count of 40 the loop stops at 30.
        const auto fixtureRows = static_cast<int32_t>(show.fixtures.size()) - 1;
        for (int32_t f = 1; f <= std::min(show.layoutFixtureCount, fixtureRows); ++f) {
            PlacedFixture& p = show.fixtures[f];
            // A pan limit of 0 is taken as no area set, and all four limits are then opened to 0
            // to 255. A tilt limit stored beside it is replaced too.
            if (p.areaPanHigh == 0) {
                p.areaPanHigh = 255;
                p.areaPanLow = 0;
                p.areaTiltHigh = 255;
                p.areaTiltLow = 0;
            }
        }
        s_.stage.loadWindows();
        for (int32_t c = 1; c <= show.channelCount; ++c) {
            // An interval of 0 becomes 1 and other values stay, while both levels are set to 100
            // on every channel whatever they held.
            if (show.channelSceneInterval[c] == 0)
                show.channelSceneInterval[c] = 1;
            show.channelMasterLevel[c] = 100;
            show.channelSubmasterLevel[c] = 100;
        }
        // A rate outside 1 to 99, such as 0 or 120, is ignored and leaves the output interval as
        // it was.
        const int32_t rate = ctx_.settings.dmxRefreshRate();
        if (rate >= 1 && rate <= 99)
            s_.mainWindow.setOutputInterval(rate);
    }

    void windowSteps()
    {
        const ZelIni& ini = ctx_.settings;
        s_.splash.status("Setting Up Fixture Positions");
        // Needs the stage windows that afterShowSettings loaded; they are not shown until
        // showStageView below.
        s_.stage.layoutFixtures(1);
        s_.stage.findDimmersAndFoggers();
        s_.programming.placeAndShow();

        // These eight are created without asking playbackVisible, which is consulted only in the
        // loop that follows.
        for (int n = 1; n <= 8; ++n)
            s_.playbacks.addPlaybackControl(n);
        // Further playbacks: sections from 8 upward while they carry a priority.
        for (int n = 8; ini.playbackPriorityPresent(n); ++n)
            if (ini.playbackVisible(n))
                s_.playbacks.addPlaybackControl(n);

        const UserMode mode = ini.currentMode();
        ctx_.mainState.userMode = std::string(userModeText(mode));
        ctx_.mainState.passWord = ini.password();
        s_.userModeControls.disableSaveMenu(saveMenuEnabled(mode));
        // The button is only switched off here; a mode that allows it leaves it as it is.
        if (!userModeAllows(mode, UserCommand::ProgrammingModeButton))
            s_.topBar.setProgrammingModeEnabled(false);

        s_.programming.focus();
        s_.shapes.ensureShapePreviews();
        s_.stage.showStageView();
        s_.palettes.showPalettes();
        // The splash stays up until the stage view and palettes are shown. If an earlier step
        // throws, showFailure closes it instead.
        s_.splash.closeSplash();
        if (s_.topBar.dualMode())
            s_.topBar.programmingMode();
        else
            s_.topBar.playbackMode();
        s_.topBar.switchSoftwareMode();
    }

    void hardwareSteps()
    {
        const int wait = s_.topBar.controlWingConnected() ? kControlWingSettleMs : 0;
        // openUsbInterfaces reports failure as text. Throwing it skips the timers and the console
        // style below and leads to hardwareFailure.
        if (const std::string error = s_.usb.openUsbInterfaces(wait); !error.empty())
            throw std::runtime_error(error);
        s_.stage.setSimulationTimer(true);
        s_.buttonPages.startButtonTimer();
        if (ctx_.mainState.oneConsole)
            s_.mainWindow.applyConsoleStyle();
    }

    // No show was loaded: there is no current show file until the operator loads or names
    // one, so no later save can write an empty show over the file the name pointed at.
    void forgetShowName()
    {
        // Both are cleared together, so the display name cannot go on naming a show that has no
        // path.
        ctx_.show.currentConfigurationFile.clear();
        ctx_.show.setCurrentConfiguration({});
    }

    StartUpResult settingsFailure(const std::string& error)
    {
        // A show picked in the dialog or loaded from Configurations keeps its name. Without one,
        // the name set from the settings would point at a file that was never read.
        if (!showLoaded_)
            forgetShowName();
        // settingsSteps may have set the colour and the picture before a later setting failed, so
        // both are put back.
        ctx_.desk.fixtureWindowBackColor = 16777215;
        s_.stage.clearBackgroundPicture();
        // Moved before the message is built, because the text names the copy or gives the reason
        // the move failed.
        const SetAside moved = setAsideSettingsFile(ctx_);
        s_.splash.closeSplash();
        ctx_.prompter.message(error + settingsFailureMessage(moved.to.filename().string(), moved.error));
        return StartUpResult::SettingsFailed;
    }

    StartUpResult showFailure(const std::string& error)
    {
        // The start-up show did not load (or its windows failed): nothing may save over it.
        forgetShowName();
        // windowSteps may have closed the splash already when one of its last steps throws, so
        // closeSplash can be called twice in one start.
        s_.splash.closeSplash();
        const SetAside moved = setAsideSettingsFile(ctx_);
        ctx_.prompter.message(error + showFailureMessage(moved.to.filename().string(), moved.error));
        s_.mainWindow.unloadFormsExcept();
        return StartUpResult::ShowFailed;
    }

    StartUpResult hardwareFailure(const std::string& error)
    {
        // zel.ini and the show name are kept, since an interface that does not open says nothing
        // about either. The windows close after the operator has seen the message.
        ctx_.prompter.message(error + kHardwareFailureMessage);
        s_.mainWindow.unloadFormsExcept();
        return StartUpResult::HardwareFailed;
    }

    ShowContext& ctx_;
    // Held by reference, so the services must outlive the run; StartUp creates the object and
    // finishes with it in one expression.
    const StartUpServices& s_;
    ProgramVersion version_;
    bool showLoaded_ = false; // a show was loaded during this start
};

} // namespace

SetAside setAsideSettingsFile(const ShowContext& ctx)
{
    const fs::path file = ctx.zelIni();
    std::error_code ec;
    // A missing file leaves ec clear, and both fields come back empty: nothing to move, no error.
    // If the check itself fails, its reason is returned.
    if (!fs::exists(file, ec))
        return {{}, ec ? ec.message() : std::string{}};
    // The first free name; one program runs per folder, so nothing takes it meanwhile.
    fs::path to = file;
    to += ".bad";
    // Each pass tests the name built by the pass before. With .bad and .bad.1 taken, it tries
    // .bad, .bad.1, then .bad.2 and stops there. The "|| ec" enters the body on a failed check, so
    // the error is returned and not read as a free name.
    for (int n = 1; fs::exists(to, ec) || ec; ++n) {
        if (ec)
            return {{}, ec.message()};
        // Starts again from the plain name, otherwise the suffixes would pile up as .bad.bad.1.
        to = file;
        to += ".bad." + std::to_string(n);
    }
    // A rename can replace an existing target without a word, which is why a free name is searched
    // for first.
    fs::rename(file, to, ec);
    if (ec)
        return {{}, ec.message()};
    return {to, {}};
}

std::string settingsFailureMessage(const std::string& setAside, const std::string& moveError)
{
    // A copy's name wins over an error text. With both empty there was no file to move, and the
    // message leaves zel.ini out. The caller puts its own error in front.
    if (!setAside.empty())
        return "There was an error loading your settings, The zel.ini has been renamed to " + setAside +
               ". Try starting application again. ";
    if (!moveError.empty())
        return "There was an error loading your settings, The zel.ini could not be renamed (" + moveError +
               "). Try starting application again. ";
    return "There was an error loading your settings. Try starting application again. ";
}

std::string showFailureMessage(const std::string& setAside, const std::string& moveError)
{
    const std::string rest =
        "There was an error loading your default configuration file. Try to start application again. ";
    // Chooses between the same three cases as settingsFailureMessage, with the shared advice at
    // the end.
    if (!setAside.empty())
        return "zel.ini file renamed to " + setAside + ". " + rest;
    if (!moveError.empty())
        return "zel.ini file could not be renamed (" + moveError + "). " + rest;
    return rest;
}

StartUpResult StartUp(ShowContext& ctx, const StartUpServices& services, const ProgramVersion& version)
{
    return StartUpRun(ctx, services, version).run();
}

} // namespace brillor
