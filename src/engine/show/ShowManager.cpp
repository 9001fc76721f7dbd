#include "engine/show/ShowManager.h"

#include "engine/core/Ansi.h"
#include "engine/core/BinaryIo.h"
#include "engine/core/FileHelpers.h"
#include "engine/core/IniFile.h"
#include "engine/core/SaveTarget.h"
#include "engine/core/StagedSwap.h"
#include "engine/core/StoredPath.h"
#include "engine/core/TextHelpers.h"
#include "engine/core/TreeCopy.h"
#include "engine/show/ShowFile.h"
#include "engine/show/ShowFileName.h"
#include "engine/show/ShowFileContent.h"
#include "engine/show/ProgramFolderTidy.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <system_error>
#include <vector>

namespace brillor {

namespace fs = std::filesystem;

namespace {

constexpr const char* kLoadError = "Error loading Configuration File ";
constexpr const char* kSaveError = "error saving file ";
// The open and save dialogs' filters as the operator sees them.
constexpr const char* kOpenFilter = "*.ACF";
constexpr const char* kSaveFilter = "(*.ACF)";
// How many unstorable texts the save's question lists by name.
constexpr std::size_t kListedTexts = 12;

std::string baseName(const std::string& file) { return fs::path(file).filename().stem().string(); }

// The show's folder under root (Sequences or Palettes), or nothing when the name could
// reach outside it (empty, ".", "..", or holding a separator).
std::optional<fs::path> showFolder(const fs::path& root, const std::string& name)
{
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
        name.find('\\') != std::string::npos)
        return std::nullopt;
    return root / name;
}

// Whether the show of that name has a folder in Sequences or Palettes.
bool showFoldersStand(const fs::path& programFolder, const std::string& name)
{
    std::error_code ec;
    for (const char* root : {"Sequences", "Palettes"})
        if (const auto folder = showFolder(programFolder / root, name);
            folder && fs::exists(fs::symlink_status(*folder, ec)))
            return true;
    return false;
}

// The wall pictures a loaded show keeps: none unless the ceiling's picture is in the
// program folder's wall textures; each wall then by its picture's name there, so a path
// stored on another machine (or the full path a file dialog gave) never stays in the show.
WallTextures wallsFromFile(const WallTextures& stored, const fs::path& programFolder)
{
    const auto pictureName = [&](const std::string& wall) {
        return resolveWallPicture(programFolder, wall).filename().string();
    };
    const std::string ceiling = pictureName(stored.ceiling);
    if (ceiling.empty() || !fileExists(resolveStoredPath(programFolder, "3dObjects\\Wall Textures\\" + ceiling)))
        return {};
    return WallTextures{ceiling,
                        pictureName(stored.leftWall),
                        pictureName(stored.rightWall),
                        pictureName(stored.backWall),
                        pictureName(stored.frontWall),
                        pictureName(stored.floor)};
}

// Entries that name a file of the show's own sequences ("<show>\Page 1\X.ASQ") name the
// same file of newShow; entries of other folders stay as they are.
void renameShowEntries(std::vector<std::string>& entries, const std::string& oldShow, const std::string& newShow)
{
    if (oldShow.empty())
        return;
    for (std::string& entry : entries) {
        const std::size_t start = entry.find_first_not_of(' ');
        if (start == std::string::npos || entry.size() <= start + oldShow.size())
            continue;
        const char separator = entry[start + oldShow.size()];
        if ((separator == '\\' || separator == '/') &&
            equalsIgnoringCase(std::string_view(entry).substr(start, oldShow.size()), oldShow))
            entry.replace(start, oldShow.size(), newShow);
    }
}

fs::path normalFolder(const fs::path& p)
{
    std::error_code ec;
    fs::path full = fs::weakly_canonical(fs::absolute(p, ec), ec);
    if (ec)
        full = fs::absolute(p).lexically_normal();
    return full;
}

} // namespace

ShowManager::ShowManager(ShowContext& context, ShowHooks& hooks, std::string versionText)
    : ctx_(context), hooks_(hooks), versionText_(std::move(versionText))
{
}

std::string ShowManager::showTitle() const
{
    return "Brillor Stage Lighting Controller " + versionText_ + " || Show Name: " +
           baseName(ctx_.show.currentConfigurationFile);
}

void ShowManager::clear(int32_t fromHowMany, int32_t toHowMany, bool reDimMe)
{
    ShowState& s = ctx_.show;
    const int32_t lastRow = static_cast<int32_t>(s.fixtures.size()) - 1;
    const int32_t firstFixture = std::max(fromHowMany, 1);
    for (int32_t f = firstFixture; f <= s.fixtureCount; ++f) {
        hooks_.closeFixtureIcon(f);
        // A load that shrank the show has already dropped the rows above its channels;
        // their icons still go.
        if (f > lastRow)
            continue;
        PlacedFixture& p = s.fixtures[static_cast<std::size_t>(f)];
        p.fixturePanFineChannel = p.fixtureTiltFineChannel = p.fixturePanChannel = p.fixtureTiltChannel = 0;
        p.fixtureRotationX = p.fixtureRotationY = p.fixtureRotationZ = 0;
        p.fixtureIconTop = p.fixtureIconLeft = 0;
        p.fixtureBeamAngle = 0;
        p.fixtureDimmerChannel = 0;
        p.fixtureGoboRotationChannel = 0;
        p.fixtureVizRotation = 0.0f;
        p.areaPanHigh = p.areaTiltHigh = 255;
        p.areaPanLow = p.areaTiltLow = 0;
        p.fixtureShutterChannel = 0;
        // A cleared row is an unused row: the show file stores unused rows empty.
        p.fixtureNames.clear();
    }

    s.fixtureTypes.assign(kBuiltInTypeSlots + 1, nullptr);

    // Every group goes, whatever the Groups menu showed.
    hooks_.clearGroupsMenu();
    for (int g = 1; g <= kShowGroups; ++g) {
        s.extras.groupMembers[static_cast<std::size_t>(g)].clear();
        s.extras.groupNames[static_cast<std::size_t>(g)].clear();
    }

    s.raisePatchChanged();
    for (int32_t c = std::max(fromHowMany, 1); c <= std::min(toHowMany, s.channelCount); ++c) {
        const auto i = static_cast<std::size_t>(c);
        s.fadeChannel[i] = 0;
        s.channelFunction[i] = "none";
        s.invertChannel[i] = 0;
        s.syncChannel[i] = 0;
        s.channelSyncSource[i] = 1;
        s.dmxPilotChannel[i] = 0;
        s.strobeRateMin[i] = 0;
        s.channelFixtureName[i].clear();
        s.channelFixtureType[i] = "none";
        s.channelMin[i] = 0;
        s.channelMax[i] = 0;
        s.fixtures[i].fixtureIconTop = 0;
        s.fixtures[i].fixtureIconLeft = 0;
        s.channelValueText[i] = "0";
        s.strobeRateChannel[i] = 0;
        s.strobeIntensityChannel[i] = 0;
        s.channelIsSyncSource[i] = 0;
        s.fixtures[i].fixtureView.clear();
        s.viewNames[i].clear();
        s.fixtures[i].fixtureMatrixFlag.clear();
        s.fixtures[i].fixtureMatrixX = 0;
        s.fixtures[i].fixtureMatrixY = 0;
        s.fixtures[i].fixtureMatrixName.clear();
    }

    const bool running = hooks_.getChaserFlag(s.currentPlayback);
    if (running)
        ctx_.prompter.message("Please stop all Playbacks before clearing Configuration. Please Try Again");
    // Asked or not, the open show ends here: every holder of its state (its playbacks, its
    // buttons' stored states, its timeline, its windows, the desk's tools) settles its own
    // part, so nothing of it goes on over the next show's channels or comes back at the next
    // start. Then every channel goes to rest, whoever wrote it last: a path no holder
    // settles leaves no level, mark or hold to the next show.
    if (showOpen_) {
        s.life.releasing.raise();
        s.life.closing.raise();
        s.putEveryChannelAtRest();
    }
    if (!running) {
        const std::size_t lists =
            s.masterShortcutFiles.empty() ? 0 : std::min<std::size_t>(512, s.masterShortcutFiles.size() - 1);
        for (std::size_t i = 1; i <= lists; ++i) {
            s.masterShortcutFiles[i].clear();
            s.dmxPilotFiles[i].clear();
        }
        s.extras.myClsWallImages = WallTextures{};
    }

    s.extras.objectList.clear();
    s.fixtureCount = 0;
    s.fixtureTypeCount = 0;

    if (reDimMe) {
        hooks_.setOutputTimer(false);
        s.channelCount = kChannelsPerUniverse;
        s.redimForMoreUniverses(s.channelCount);
        hooks_.reDimAllPlaybackControls();
        hooks_.redimFoggers(s.channelCount);
        hooks_.setOutputTimer(true);
    }
    hooks_.refreshShortcuts(1, true);
}

bool ShowManager::isInConfigurations(const fs::path& file) const
{
    return normalFolder(file.parent_path()) == normalFolder(configurationsFolder());
}

bool ShowManager::mayAdoptIntoConfigurations(const fs::path& source, const std::string& name, const std::string& bytes)
{
    std::error_code ec;
    const fs::path target = configurationsFolder() / name;
    // The show of that name: its file in any letter case of the extension, or its folders.
    const bool fileStands = existsInAnyCaseOfItsExtension(target);
    if (!fileStands && !showFoldersStand(ctx_.programFolder, baseName(name)))
        return true;
    // The same show already there needs no question, unless another spelling of its file goes.
    if (fs::exists(target, ec) && otherSpellingsOf(target).empty()) {
        std::string existing;
        try {
            existing = readWholeFile(target);
        } catch (const FormatError&) {
        }
        if (existing == bytes)
            return true;
    }
    const auto answer = ctx_.prompter.message(
        "A show named \"" + baseName(name) + "\" already exists" + (fileStands ? " in Configurations" : "") +
            ". Replace it with " + source.string() + "?",
        MessageButtons::YesNo, MessageIcon::Question, "Brillor Stage Lighting Controller");
    return answer == MessageAnswer::Yes;
}

bool ShowManager::copyIntoConfigurations(const std::string& name, const std::string& bytes,
                                         const std::string& errorPrefix)
{
    std::error_code ec;
    fs::create_directories(configurationsFolder(), ec);
    const fs::path target = configurationsFolder() / name;
    try {
        if (fs::exists(target, ec) && readWholeFile(target) == bytes)
            return true;
    } catch (const FormatError&) {
    }
    const std::string error = writeFileAtomically(target, bytes);
    if (!error.empty()) {
        ctx_.prompter.message(errorPrefix + error, MessageButtons::Ok, MessageIcon::Critical);
        return false;
    }
    return true;
}

bool ShowManager::nameBelongsToAnotherShow() const
{
    std::error_code ec;
    const fs::path own = fs::path(ctx_.show.currentConfigurationFile).filename();
    return unnamedNewShow_ && !own.empty() && fs::exists(configurationsFolder() / own, ec);
}

void ShowManager::loadConfiguration(const std::string& file, int action)
{
    finishPendingSave();
    ShowState& s = ctx_.show;
    auto refuse = [&](const std::string& description) {
        ctx_.prompter.message(kLoadError + description, MessageButtons::Ok, MessageIcon::Critical);
        s.configurationLoaded = false;
    };

    fs::path path;
    if (action == 1) {
        const auto chosen = ctx_.prompter.openFile("Load Show / Configuration", configurationsFolder().string(),
                                                    {kOpenFilter});
        if (!chosen) {
            refuse("Cancel was selected.");
            return;
        }
        path = *chosen;
    } else {
        path = file;
    }
    s.lastDialogPath = path.string();
    const auto status = [this](const std::string& text) { hooks_.showLoadStatus(text); };

    if (trimBlanks(path.string()) == "*.ACF") {
        // No file: the built-in type slots come back from the tables kept since the last
        // load or save.
        rebuildBuiltInTypes(s, status);
        hooks_.loadPageButtons();
        s.configurationLoaded = true;
        showOpen_ = true;
        returnLastTakenLightAndRedim(s);
        hooks_.closeSplash();
        hooks_.pressActivePageButton();
        return;
    }

    // Read and check the whole file before the live show changes at all.
    std::string bytes;
    ShowFileData data;
    try {
        bytes = readWholeFile(path);
        data = ShowFile::read(bytes, status);
    } catch (const FormatError& e) {
        refuse(e.what());
        return;
    }
    const std::string name = path.filename().string();
    if (const std::string problem = showFileNameProblem(name); !problem.empty()) {
        refuse(problem + (problem.ends_with('.') ? "" : "."));
        return;
    }
    if (!isInConfigurations(path) &&
        !(mayAdoptIntoConfigurations(path, name, bytes) && copyIntoConfigurations(name, bytes, kLoadError))) {
        s.configurationLoaded = false;
        return;
    }

    hooks_.setOutputTimer(false);
    hooks_.setSimulationTimer(false);
    const int32_t n = data.channelCount;
    s.channelCount = n;
    s.redimForMoreUniverses(n);
    hooks_.reDimAllPlaybackControls();
    hooks_.redimFoggers(n);
    hooks_.resizeMyArrays();
    clear(1, n, false);
    applyShowFile(std::move(data), s);
    s.extras.myClsWallImages = wallsFromFile(s.extras.myClsWallImages, ctx_.programFolder);
    rebuildBuiltInTypes(s, status);

    s.currentConfigurationFile = name;
    s.setCurrentConfiguration(baseName(name));
    s.showChanged = false;
    unnamedNewShow_ = false;
    writeIniString(ctx_.zelIni(), "StartupConfig", "File", name);
    hooks_.showStatusText(showTitle());

    hooks_.loadPageButtons();
    s.configurationLoaded = true;
    showOpen_ = true;
    returnLastTakenLightAndRedim(s);
    hooks_.closeSplash();
    hooks_.setOutputTimer(true);
    hooks_.pressActivePageButton();
}

void ShowManager::rebuildAfterLoad()
{
    ShowState& s = ctx_.show;
    s.layoutFixtureCount = s.fixtureCount;
    hooks_.fixtureLayout(1, false);
    hooks_.loadsyncmem();
    s.fixturesListed.raise();
    for (int t = 1; t < static_cast<int>(s.fixtureTypes.size()); ++t)
        s.fixtureTypeSlot(t).findColorGoboDimmerChannels();

    s.raisePatchChanged();
    for (int32_t f = 1; f <= s.fixtureCount; ++f) {
        PlacedFixture& p = s.fixtures[static_cast<std::size_t>(f)];
        p.fixtureGoboRotationChannel = 0;
        p.fixtureShutterChannel = 0;
        s.fadeOutChannel[static_cast<std::size_t>(f)] = 0; // by fixture number, as the analyses expect
        p.fixtureHasColorMixer = false;
        p.fixturePanChannel = p.fixtureTiltChannel = p.fixtureTiltFineChannel = p.fixturePanFineChannel = 0;
        p.fixtureDimmerChannel = p.fixtureFogChannel = p.fixtureHazeFanChannel = 0;
        hooks_.findPanandTilt(f);
        if (p.areaPanHigh == 0) {
            p.areaPanHigh = 255;
            p.areaPanLow = 0;
            p.areaTiltHigh = 255;
            p.areaTiltLow = 0;
        }
        hooks_.findIfBeamHasShutter(f);
        hooks_.findifcolormixer(f);
        hooks_.findlightclass(f);
        hooks_.findPanandTilt(f);
    }

    std::fill(s.channelFixture.begin(), s.channelFixture.end(), int16_t{0});
    hooks_.getFixtureDimmersandFoggers();
    hooks_.findSyncChannels();
    // Every channel whose strobe range starts above 0 strobes like a rate channel; the marks
    // of the show before go, or one of its dimmers would flash at a rate level of 0.
    for (int32_t c = 1; c <= s.channelCount; ++c)
        s.strobeChaseState[static_cast<std::size_t>(c)] = s.strobeRateMin[static_cast<std::size_t>(c)] > 0 ? 1 : 0;
}

void ShowManager::loadTheConfiguration(bool ask, const std::string& file)
{
    ShowState& s = ctx_.show;
    hooks_.setOutputTimer(false);
    hooks_.setSimulationTimer(false);
    hooks_.StopServer();
    hooks_.closeFixtureList();
    hooks_.closeVisualizer();
    loadConfiguration(file, ask ? 1 : 0);

    struct Area {
        int16_t panHigh, tiltHigh, panLow, tiltLow;
    };
    std::vector<Area> storedAreas;
    if (s.configurationLoaded) {
        rebuildAfterLoad();
        for (int32_t f = 1; f <= s.fixtureCount; ++f) {
            const PlacedFixture& p = s.fixtures[static_cast<std::size_t>(f)];
            storedAreas.push_back({p.areaPanHigh, p.areaTiltHigh, p.areaPanLow, p.areaTiltLow});
        }
    }

    hooks_.clkAddPlaybackControl(0, true, false, false);
    hooks_.refreshLoadedFixtureTypes();
    // The re-analysis gives every fixture the full movement area; the areas the show file
    // stored are the operator's, so they come back.
    for (std::size_t i = 0; i < storedAreas.size() && i + 1 < s.fixtures.size(); ++i) {
        PlacedFixture& p = s.fixtures[i + 1];
        p.areaPanHigh = storedAreas[i].panHigh;
        p.areaTiltHigh = storedAreas[i].tiltHigh;
        p.areaPanLow = storedAreas[i].panLow;
        p.areaTiltLow = storedAreas[i].tiltLow;
    }

    hooks_.refreshShortcuts(0, true);
    hooks_.setOutputTimer(true);
    hooks_.cmdProgramingMode_Click();
    hooks_.cmdColor_Click();
    hooks_.setSimulationTimer(true);
    hooks_.updateWebInterface();
    hooks_.switchSoftwareMode();
}

void ShowManager::saveConfiguration(bool /*askForOverwrite: the save dialog always asks*/, bool askForFilename,
                                    bool renaming)
{
    // A save made in a turn between output ticks does not wait for the disk here; one that
    // names the show in the dialog does, so nothing of the show before is still in flight.
    writePendingSave();
    if (askForFilename)
        hooks_.finishDiskSyncs();
    ShowState& s = ctx_.show;
    auto fail = [&](const std::string& description) {
        ctx_.prompter.message(kSaveError + description, MessageButtons::Ok, MessageIcon::Critical);
    };
    if (askForFilename)
        hooks_.closeVisualizer();
    if (s.channelCount < kChannelsPerUniverse || s.fixtures.size() != static_cast<std::size_t>(s.channelCount) + 1) {
        fail("the show's tables are not sized for its channels");
        return;
    }

    ShowFileData data;
    try {
        data = captureShowFile(s);
    } catch (const ShowOverflow& e) {
        fail(e.what());
        return;
    }

    // Before anything is written or named: the texts the file would store changed.
    const auto unstorable = ShowFile::unstorableTexts(data);
    if (!unstorable.empty()) {
        std::string list;
        for (std::size_t i = 0; i < unstorable.size() && i < kListedTexts; ++i)
            list += "\n" + unstorable[i];
        if (unstorable.size() > kListedTexts)
            list += "\n... and " + std::to_string(unstorable.size() - kListedTexts) + " more";
        if (ctx_.prompter.message("The show file cannot store these texts as they are:" + list +
                                      "\n\nSave anyway, with \"?\" in place of those characters and long texts cut?",
                                  MessageButtons::YesNo, MessageIcon::Exclamation,
                                  "Brillor Stage Lighting Controller") != MessageAnswer::Yes)
            return;
    }

    const std::string currentName = fs::path(s.currentConfigurationFile).filename().string();
    fs::path path;
    if (askForFilename) {
        const auto chosen = ctx_.prompter.saveFile("Name and Save Show/Configuration File",
                                                   (configurationsFolder() / currentName).string(), {kSaveFilter});
        if (!chosen)
            return; // cancelled: nothing is written
        // Saved in Configurations, the save writes into the show of its name: its file (the
        // question about the file is about the show), else its folders where they stand. A
        // show saved elsewhere is taken into Configurations only once asked, below. The
        // folders of the show's own name are its own (an unnamed new show's, made when its
        // pages were shown): no other show stands there.
        const auto foldersStand = [this](const fs::path& file) {
            const std::string show = baseName(file.filename().string());
            return isInConfigurations(file) && !existsInAnyCaseOfItsExtension(file) &&
                   show != ctx_.show.currentConfiguration() && showFoldersStand(ctx_.programFolder, show);
        };
        const auto target =
            fileToSave(ctx_.prompter, *chosen, {".ACF", "a show", foldersStand}, [this](const fs::path& file) {
                return acceptableShowName(baseName(file.filename().string()));
            });
        if (!target)
            return; // refused, or the show of that name kept: nothing is written
        path = *target;
    } else {
        if (currentName.empty()) {
            fail("the show has no name");
            return;
        }
        path = configurationsFolder() / currentName;
        // An unnamed new show carries the proposed name; a show saved earlier under that
        // name is not its own file.
        if (nameBelongsToAnotherShow() &&
            ctx_.prompter.message("A show named \"" + baseName(currentName) +
                                      "\" already exists in Configurations. Replace it with the new show?",
                                  MessageButtons::YesNo, MessageIcon::Question,
                                  "Brillor Stage Lighting Controller") != MessageAnswer::Yes)
            return;
    }
    s.lastDialogPath = path.string();
    const std::string name = path.filename().string();
    if (const std::string problem = showFileNameProblem(name); !problem.empty()) {
        fail(problem);
        return;
    }
    // An unnamed new show has no folders of its own to take along. A show that takes its
    // folders to the new name takes its MASTER shortcuts to its sequences along too: they
    // name the new name's copies, as its pages do. Written without its folders (saved
    // elsewhere, the show of that name in Configurations kept), the file names the folders
    // that hold its sequences: the current show's. Saved under its own name (only the
    // extension spelt anew), the show keeps its folders and what runs of it: no rename.
    const std::string oldShow = baseName(currentName);
    const std::string newShow = baseName(name);
    const bool takesFolders = renaming && newShow != oldShow && !nameBelongsToAnotherShow();
    const std::string asIs = ShowFile::write(data);
    std::string bytes = asIs;
    if (takesFolders) {
        renameShowEntries(data.masterShortcutFiles, oldShow, newShow);
        bytes = ShowFile::write(data);
    }

    // A show saved elsewhere becomes the current show only once it is in Configurations,
    // where every later save without a dialog writes it. Ask before anything of a show
    // already there under that name changes, its folders included.
    const bool inConfigurations = isInConfigurations(path);
    const bool adopt = inConfigurations || mayAdoptIntoConfigurations(path, name, bytes);

    // The file named in the dialog replaces the files of its name in another letter case of
    // the extension, asked about with it, once it stands; so does the show's file in
    // Configurations, asked about when the show was taken in.
    const auto replaceOtherSpellingsOfTheSavedFiles = [&] {
        if (!askForFilename)
            return;
        replaceOtherSpellings(ctx_.prompter, path);
        if (adopt && !inConfigurations)
            replaceOtherSpellings(ctx_.prompter, configurationsFolder() / name);
    };
    const bool renamed = takesFolders && adopt;
    if (renamed) {
        if (!saveUnderNewName(path, name, bytes))
            return;
    } else {
        std::error_code ec;
        fs::create_directories(path.parent_path(), ec);
        const std::string error = writeFileAtomically(path, asIs);
        if (!error.empty()) {
            fail(error);
            return;
        }
        if (!adopt || (!inConfigurations && !copyIntoConfigurations(name, asIs, kSaveError))) {
            if (!adopt)
                replaceOtherSpellingsOfTheSavedFiles();
            return;
        }
    }
    replaceOtherSpellingsOfTheSavedFiles();

    s.sequenceChanged = false;
    s.currentConfigurationFile = name;
    s.setCurrentConfiguration(baseName(name));
    writeIniString(ctx_.zelIni(), "StartupConfig", "File", name);
    s.showChanged = false;
    unnamedNewShow_ = false;
    showOpen_ = true;
    // The show's name is all that changed: what runs goes on, now as the new name's
    // sequences; the page shown is the new name's, lit as before, and the playbacks'
    // shortcut buttons offer the new name's sequences.
    if (renamed) {
        renameShowEntries(s.masterShortcutFiles, oldShow, newShow);
        s.life.renamed.raise(oldShow, newShow);
        hooks_.pressActivePageButton();
        hooks_.refreshShortcuts(0, true);
    }
    // Saved under another name, the show is known by it from now on: the title and the web
    // remote name it as every later save does.
    if (name != currentName) {
        hooks_.showStatusText(showTitle());
        hooks_.updateWebInterface();
    }
}

void ShowManager::saveSoon()
{
    savePending_ = true;
    saveQueued.raise();
}

void ShowManager::writePendingSave()
{
    if (!savePending_)
        return;
    savePending_ = false;
    saveConfiguration(false, false, false);
    ctx_.show.showChanged = false;
}

void ShowManager::finishPendingSave()
{
    writePendingSave();
    hooks_.finishDiskSyncs();
}

void ShowManager::saveFailedLate(const std::string& description)
{
    // The show is on the disk only as far as the failure let it be: a later quit asks again.
    ctx_.show.showChanged = true;
    ctx_.prompter.message(kSaveError + description, MessageButtons::Ok, MessageIcon::Critical);
}

bool ShowManager::acceptableShowName(const std::string& name)
{
    const std::string problem = ansiStorageProblem(name, kShowNameMaxBytes);
    if (problem.empty())
        return true;
    ctx_.prompter.message("The show name \"" + name + "\" " + problem +
                              ". The show files store names in Windows-1252: please choose another name.",
                          MessageButtons::Ok, MessageIcon::Exclamation, "Brillor Stage Lighting Controller");
    return false;
}

void ShowManager::LOADCONFIG_Click()
{
    try {
        loadTheConfiguration(true, {});
    } catch (const std::exception& e) {
        ctx_.prompter.message(e.what());
    }
}

void ShowManager::STOREall_Click() { saveConfiguration(true, true, false); }

void ShowManager::saveShow()
{
    const ShowState& s = ctx_.show;
    std::error_code ec;
    const fs::path own = fs::path(s.currentConfigurationFile).filename();
    // With no show file of its own (none loaded, or a new show never named) the show is
    // named in the save dialog.
    if (own.empty() || unnamedNewShow_ || !fs::exists(configurationsFolder() / own, ec))
        STOREall_Click();
    else
        saveConfiguration(false, false, false);
}

void ShowManager::saveShowAs() { saveConfiguration(true, true, true); }

void ShowManager::clearShow()
{
    const std::string name = baseName(ctx_.show.currentConfigurationFile);
    const std::string question =
        name.empty() ? "Are you sure you want to remove every fixture, group and 3D object of the show?"
                     : "Are you sure you want to remove every fixture, group and 3D object of the show \"" + name +
                           "\" and save it empty?";
    if (ctx_.prompter.message(question, MessageButtons::YesNo, MessageIcon::Question,
                              "Brillor Stage Lighting Controller") != MessageAnswer::Yes)
        return;
    finishPendingSave();
    if (name.empty()) {
        // No show file to write: the show is only emptied.
        clear(1, ctx_.show.channelCount, true);
        ctx_.show.showChanged = true;
    } else {
        clearConfig(true);
    }
}

bool ShowManager::resaveShow(const std::string& newConfigName, StagedSwap& swap)
{
    const std::string oldName = baseName(ctx_.show.currentConfigurationFile);
    std::vector<std::string> failures;
    for (const char* folder : {"Sequences", "Palettes"}) {
        const fs::path root = ctx_.programFolder / folder;
        const auto source = showFolder(root, oldName);
        const auto destination = showFolder(root, newConfigName);
        if (!destination) {
            failures.push_back("the name \"" + newConfigName + "\" cannot name a folder");
            break;
        }
        // The new name's folder is the show's whole: nothing of a show saved over keeps a
        // place on its pages, runs from its keys or stays among its presets.
        const fs::path staged = swap.stage(*destination);
        std::error_code ec;
        fs::create_directories(staged, ec);
        if (ec)
            failures.push_back(ec.message() + ": " + staged.string());
        if (source && fs::is_directory(fs::symlink_status(*source, ec)))
            for (const CopyFailure& f : copyTree(*source, staged, TreeLinks::Keep))
                failures.push_back(f.error);
    }
    if (failures.empty())
        return true;
    std::string text = "Show Not Fully Copied and Renamed:" + failures.front();
    for (std::size_t i = 1; i < failures.size(); ++i)
        text += "\n" + failures[i];
    ctx_.prompter.message(text + "\nThe show was not saved under the new name.", MessageButtons::Ok,
                          MessageIcon::Critical);
    swap.discard();
    return false;
}

bool ShowManager::saveUnderNewName(const fs::path& path, const std::string& name, const std::string& bytes)
{
    const auto fail = [&](const std::string& description) {
        ctx_.prompter.message(kSaveError + description, MessageButtons::Ok, MessageIcon::Critical);
        return false;
    };
    // The show's file and folders are swapped together, their journal in the program folder:
    // while an earlier one's stands there, its copies beside them are not to be touched.
    if (unfinishedSwapIn(ctx_.programFolder)) {
        ctx_.prompter.message("The show was not saved as \"" + baseName(name) + "\". " +
                                  programFolderSwapRefusal(ctx_.programFolder),
                              MessageButtons::Ok, MessageIcon::Exclamation);
        return false;
    }
    StagedSwap swap;
    // The copy takes the show's palettes as a patch left them, all of them.
    hooks_.finishPaletteFiles();
    if (!resaveShow(baseName(name), swap))
        return false;
    std::error_code ec;
    // A file saved elsewhere is written there first; the show itself is the one in Configurations.
    if (!isInConfigurations(path)) {
        fs::create_directories(path.parent_path(), ec);
        if (const std::string error = writeFileAtomically(path, bytes); !error.empty())
            return fail(error);
    }
    // A show file of the name in another letter case of the extension, which the save
    // replaces, takes the new show's bytes with the swap and goes after it: a kill before it
    // is gone leaves the new show twice, never the old file over the new folders.
    for (const fs::path& other : otherSpellingsOf(configurationsFolder() / name))
        if (fs::is_regular_file(fs::symlink_status(other, ec)))
            if (const std::string error = writeFileAtomically(swap.stage(other), bytes); !error.empty())
                return fail(error);
    // The show file is staged last, so it is swapped in last: until then the name's old
    // show file stands with whatever folders it had.
    const fs::path staged = swap.stage(configurationsFolder() / name);
    if (const std::string error = writeFileAtomically(staged, bytes); !error.empty())
        return fail(error);
    if (const std::string error = swap.commit(); !error.empty())
        return fail(error);
    // The show is saved; an old copy that cannot be removed now goes at the next start.
    if (const std::vector<std::string> left = swap.finish(); !left.empty()) {
        std::string text = "The show was saved as \"" + baseName(name) + "\", but:";
        for (const std::string& line : left)
            text += "\n" + line;
        ctx_.prompter.message(text + "\nThe next start removes what stays.", MessageButtons::Ok,
                              MessageIcon::Exclamation);
    }
    return true;
}

void ShowManager::deleteCurrentShowPages()
{
    const std::string name = baseName(ctx_.show.currentConfigurationFile);
    const auto folder = showFolder(ctx_.programFolder / "Sequences", name);
    std::error_code ec;
    if (!folder || nameBelongsToAnotherShow() || !fs::is_directory(*folder, ec))
        return;
    std::vector<fs::path> pages;
    for (const auto& entry : fs::directory_iterator(*folder, ec))
        if (entry.is_directory(ec))
            pages.push_back(entry.path());
    if (pages.empty())
        return;
    const auto answer = ctx_.prompter.message("Delete the button pages of the show \"" + name +
                                                  "\" with all their sequences?",
                                              MessageButtons::YesNo, MessageIcon::Question,
                                              "Brillor stage Lighting Controller");
    if (answer != MessageAnswer::Yes)
        return;
    for (const auto& page : pages)
        fs::remove_all(page, ec); // a page that cannot go stays; the rest still go
}

void ShowManager::clearConfig(bool dontAsk)
{
    finishPendingSave();
    ShowState& s = ctx_.show;
    hooks_.clearSequenceInChaser(s.currentPlayback);
    clear(1, s.channelCount, true);
    showOpen_ = true; // the new show, named or not
    if (!dontAsk) {
        s.currentConfigurationFile = "newConfiguration.ACF";
        s.setCurrentConfiguration("newConfiguration");
        s.showChanged = true;
        unnamedNewShow_ = true; // until the save below (or a later one) names it
    }
    saveConfiguration(!dontAsk, !dontAsk, false);
    // The button pages follow the show at once: the named show's old pages go when the
    // operator agrees, then its tabs are built (a first page is made when it has none) and
    // a page of it is shown, so that no button of the cleared show stays on the page.
    deleteCurrentShowPages();
    hooks_.loadPageButtons();
    hooks_.pressActivePageButton();
    hooks_.makePalleteDirectories();
    hooks_.refreshShortcuts(1, true);
    hooks_.reopenStageView();
    for (int t = 1; t < static_cast<int>(s.fixtureTypes.size()); ++t)
        s.fixtureTypeSlot(t).findColorGoboDimmerChannels();
    hooks_.cmdPlaybackMode_Click();
    hooks_.cmdProgramingMode_Click();
    hooks_.switchSoftwareMode();
    hooks_.cmdCreateNew_Click();
    hooks_.showStatusText(showTitle());
    // Regenerating deletes the generated palettes first: never those of another show.
    if (!nameBelongsToAnotherShow())
        hooks_.createPalletes();
    hooks_.cmdColor_Click();
    writeIniString(ctx_.zelIni(), "Visualizer", "Disconnect", "False");
    // The web remote's pages are the new show's, made above.
    hooks_.updateWebInterface();
}

} // namespace brillor
