#include "engine/playback/SequenceSaving.h"

#include "engine/core/ReservedNames.h"
#include "engine/playback/PlaybackTransport.h"
#include "engine/playback/SequenceFile.h"
#include "engine/show/PresetEventsFile.h"
#include "engine/show/SequenceName.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace brillor {

namespace {

bool sameWord(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// Role lists are keyed like a collection: case does not matter.
bool inCollection(const std::vector<std::string>& collection, const std::string& role)
{
    return std::any_of(collection.begin(), collection.end(), [&](const std::string& k) { return sameWord(k, role); });
}

bool isPanOrTilt(const std::string& role)
{
    return role.starts_with("pan") || role.starts_with("tilt");
}

// Whether the file, with its links resolved, lies inside the folder.
bool staysInside(const std::filesystem::path& file, const std::filesystem::path& folder)
{
    std::error_code ec;
    const std::filesystem::path f = std::filesystem::weakly_canonical(file, ec);
    if (ec)
        return false;
    const std::filesystem::path d = std::filesystem::weakly_canonical(folder, ec);
    if (ec)
        return false;
    const std::filesystem::path rel = f.lexically_relative(d);
    return !rel.empty() && *rel.begin() != ".." && rel != ".";
}

std::string showName(const ShowState& show)
{
    return std::filesystem::path(show.currentConfigurationFile).stem().string();
}

} // namespace

SequenceData sequenceForSave(Playback& p, int32_t saveMode, const std::vector<std::string>& theCollection,
                             int32_t playBackToSaveTo, const std::string& triggerText)
{
    ShowState& show = p.context().show;
    const int32_t showUniverses = show.universeCount();
    const int32_t N = std::min(p.stepCount, p.stepCapacity());
    if (showUniverses < 1 || showUniverses > kMaxSequenceUniverses)
        throw std::invalid_argument("a show of " + std::to_string(showUniverses) +
                                    " universes cannot be saved as a sequence");
    const auto me = static_cast<int16_t>(p.myPlaybackNumber);
    const int32_t channels = std::min(show.channelCount, p.tableChannelCount());

    // The channels that go into the file; the others this playback owned are let go here.
    std::vector<int32_t> kept;
    for (int32_t c = 1; c <= channels; ++c) {
        const auto i = static_cast<std::size_t>(c);
        if (show.channelOwner[i] != me)
            continue;
        const std::string& role = show.channelFunction[i];
        bool keep = true;
        if (!theCollection.empty()) {
            keep = inCollection(theCollection, role);
            if (!keep)
                show.dmxLevels[i] = 0;
        } else if (saveMode == static_cast<int32_t>(SaveMode::PanTiltOnly)) {
            keep = isPanOrTilt(role);
        } else if (saveMode == static_cast<int32_t>(SaveMode::ColorGoboOnly)) {
            keep = !isPanOrTilt(role);
        }
        // A value outside 0..255 is corrected in memory too. A released channel is no longer
        // owned after its first step, so only that step is corrected.
        for (int32_t s = 1; s <= (keep ? N : std::min(N, 1)); ++s) {
            const int32_t v = p.stepValue(c, s);
            if (v < 0 || v > 255)
                p.setStepValue(c, s, 0);
        }
        if (keep)
            kept.push_back(c);
        else
            show.channelOwner[i] = 0;
    }

    // The file carries its own universe count, and a load reads that many: a sequence on the
    // first universes of a large show is written with those universes only (at least one).
    const int32_t U = kept.empty() ? 1 : (kept.back() - 1) / kSequenceAddresses + 1;
    SequenceData d;
    d.resize(U, N);
    for (const int32_t c : kept) {
        SequenceUniverse& uni = d.universes[static_cast<std::size_t>((c - 1) / kSequenceAddresses)];
        const int32_t address = (c - 1) % kSequenceAddresses + 1;
        for (int32_t s = 1; s <= N; ++s)
            uni.level(s, address) = static_cast<uint8_t>(p.stepValue(c, s));
        uni.mask[static_cast<std::size_t>(address - 1)] = 255;
    }

    for (int32_t s = 1; s <= N; ++s) {
        const auto i = static_cast<std::size_t>(s);
        SequenceStep& st = d.steps[i - 1];
        st.sceneName = p.sceneNames[i];
        st.stepFadeTime = p.stepFadeTime[i];
        // A sequence running without its own fade times keeps the file's timing records
        // aside; they are written back as they came.
        const bool kept = !p.useSequenceFadeTime && i <= p.keptFileTimings.size() && p.keptFileTimings[i - 1].hasTiming;
        if (kept) {
            const SequenceStep& file = p.keptFileTimings[i - 1];
            st.fadeUpTime = file.fadeUpTime;
            st.fadeDownTime = file.fadeDownTime;
            st.delayUpTime = file.delayUpTime;
            st.delayDownTime = file.delayDownTime;
            st.followTime = file.followTime;
            st.nextScene = file.nextScene;
            st.waitForGo = file.waitForGo;
            st.command = file.command;
            continue;
        }
        st.fadeUpTime = p.fadeUpTimes[i];
        st.fadeDownTime = p.fadeDownTimes[i];
        st.delayUpTime = p.delayUpTimes[i];
        st.delayDownTime = p.delayDownTimes[i];
        st.followTime = p.followTimes[i];
        st.nextScene = p.nextScene[i];
        st.waitForGo = p.waitForGo[i] != 0;
        st.command = p.stepCommands[i];
    }
    d.useSequenceFadeTime = p.useSequenceFadeTime;
    d.useMotionfade = p.useMotionfade;
    d.fadeFromCurrentScene = p.fadeFromCurrentScene;
    d.fadeFromCurrentFadeUpTime = p.fadeFromCurrentFadeUpTime;
    d.fadeFromCurrentFadeDownTime = p.fadeFromCurrentFadeDownTime;
    d.playbackNumberText = SequenceFile::playbackNumberText(playBackToSaveTo);
    d.triggerModeText = triggerText;
    return d;
}

SaveSequenceResult saveSequence(Playback& p, const SaveSequenceRequest& r)
{
    SaveSequenceResult result;
    PlaybackContext& context = p.context();
    ShowState& show = context.show;
    const std::filesystem::path showFolder = context.programFolder / "Sequences" / showName(show);
    const std::filesystem::path pageFolder = SequenceFile::pageFolder(context.programFolder, showName(show), r.currentPage);
    std::error_code ec;
    // The page name comes from the page tabs: its folder stays inside the Sequences folder.
    if (!staysInside(pageFolder, context.programFolder / "Sequences")) {
        result.message = "Error Saving Sequence: Bad page name " + r.currentPage;
        return result;
    }
    std::filesystem::create_directories(pageFolder, ec);

    const bool copy = r.saveMode == static_cast<int32_t>(SaveMode::Copy) && !r.fileNameOverride.empty();
    std::filesystem::path file;
    if (r.fileNameOverride.empty()) {
        file = p.theSequenceFilename;
    } else {
        // A button name becomes a file in its folder and nowhere else, under the sequence
        // name rule: never a path taken as it stands, whether absolute, with "..", or
        // relative to the working folder.
        const std::filesystem::path folder = copy ? showFolder : pageFolder;
        file = folder / (r.fileNameOverride + ".ASQ");
        if (!sequenceNameProblem(r.fileNameOverride).empty() || !staysInside(file, folder)) {
            result.message = "Error Saving Sequence: Bad file name " + r.fileNameOverride;
            return result;
        }
    }

    if (!r.DoNotAskMe) {
        const auto chosen = context.prompter.saveFile("Save Sequence File", (file.empty() ? pageFolder : file).string(),
                                                      {"(*.ASQ)"});
        if (!chosen || chosen->empty()) {
            result.cancelled = true; // nothing is written
            return result;
        }
        file = *chosen;
        if (!file.has_extension())
            file += ".ASQ";
        if (isReservedFileNameInAnyCase(file.filename().string())) {
            result.message = reservedNameRefusal(file.filename().string(), "a sequence file");
            return result;
        }
        // Sequence files live under the Sequences folder, where pages and shortcuts find them.
        if (!staysInside(file, context.programFolder / "Sequences")) {
            result.message = "Error Saving Sequence: Sequence files are kept in the Sequences folder";
            return result;
        }
    }
    if (file.empty()) {
        result.cancelled = true; // no name to save under: nothing is written
        return result;
    }

    bool replaced = false;
    if (!r.updateOnly && std::filesystem::exists(file, ec)) {
        const MessageAnswer a = context.prompter.message(
            "Button Name Already Exists, would you like to replace the current Sequence Button", MessageButtons::YesNo,
            MessageIcon::Question);
        if (a != MessageAnswer::Yes) {
            result.cancelled = true;
            return result;
        }
        replaced = true; // the old file stays until the new one is complete
    }

    // An empty trigger text keeps the playback's present mode.
    std::string trigger;
    if (r.autoPlay == "1" || r.autoPlay == "0")
        trigger = r.autoPlay;
    else if (r.autoPlay.empty())
        trigger = triggerModeText(p);
    else
        trigger = "2";

    SequenceData data;
    try {
        data = sequenceForSave(p, r.saveMode, r.theCollection, r.playBackToSaveTo, trigger);
    } catch (const std::invalid_argument& e) {
        result.message = std::string("Sequence Not Recognized Error Caught At: 3 Description:") + e.what();
        return result;
    }
    setAutoTrigger(p, std::stoi(trigger), false);

    const std::string error = SequenceFile::write(file, data);
    if (!error.empty()) {
        result.message = "Error Saving Sequence: " + error;
        return result;
    }

    // Only a written file settles the change: a cancelled or failed save keeps it pending.
    show.sequenceChanged = false;
    result.saved = true;
    result.file = file;
    result.presetEventsFile = SequenceFile::presetEventsFile(file);
    // The preset events go beside it, their steps kept within this sequence's steps.
    result.message = saveAsFixtureData(p.deskPresetEvents(), show.lastDialogPath, result.presetEventsFile,
                                       std::min(p.stepCount, p.stepCapacity()));
    result.placeNewButton = !replaced;
    if (!copy) {
        p.theSequenceFilename = file.string();
        p.sequenceUniverseCount = data.universeCount();
    }
    return result;
}

std::string saveUseSequenceFadetime(Playback& p)
{
    std::error_code ec;
    if (p.theSequenceFilename.empty() || !std::filesystem::is_regular_file(p.theSequenceFilename, ec))
        return {};
    SequenceFile::Options o;
    o.useSequenceFadeTime = p.useSequenceFadeTime;
    o.useMotionfade = p.useMotionfade;
    o.fadeFromCurrentScene = p.fadeFromCurrentScene;
    o.fadeFromCurrentFadeUpTime = p.fadeFromCurrentFadeUpTime;
    o.fadeFromCurrentFadeDownTime = p.fadeFromCurrentFadeDownTime;
    o.playbackNumberText = SequenceFile::playbackNumberText(p.myPlaybackNumber);
    o.triggerModeText = triggerModeText(p);
    // The file holds the universes its sequence was loaded or saved with, never more than the
    // show's; any other count is refused by the rewrite.
    const int32_t showUniverses = p.context().show.universeCount();
    const int32_t universes = p.sequenceUniverseCount >= 1 && p.sequenceUniverseCount <= showUniverses
                                  ? p.sequenceUniverseCount
                                  : showUniverses;
    return SequenceFile::rewriteOptions(p.theSequenceFilename, o, p.stepCount, universes);
}

std::string SaveUseSequenceFadetimeShort(Playback& p)
{
    std::error_code ec;
    if (p.theSequenceFilename.empty() || !std::filesystem::is_regular_file(p.theSequenceFilename, ec))
        return {};
    const std::string error = SequenceFile::rewriteTriggerMode(p.theSequenceFilename, triggerModeText(p));
    if (!error.empty())
        return "ERROR IN SaveUseSequenceFadetimeShort " + error;
    // The tap tempo starts again from the beat detector's tempo.
    p.controls.tapTempo().resetBPM(p.host().getBpm());
    return {};
}

bool getFadeStatus(Playback& p, bool setStatus)
{
    if (p.theSequenceFilename.empty())
        return false;
    // A file that cannot be read answers false and leaves the playback's setting alone.
    const std::optional<bool> status = SequenceFile::fadeStatus(p.theSequenceFilename);
    if (!status)
        return false;
    if (setStatus)
        p.fadeFromCurrentScene = *status;
    return *status;
}

int32_t checkPlaybackNumber(const std::filesystem::path& fileToCheck)
{
    return SequenceFile::checkPlaybackNumber(fileToCheck);
}

} // namespace brillor
