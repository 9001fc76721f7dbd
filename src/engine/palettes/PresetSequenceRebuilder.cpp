/*
 * Replays a stored sequence's preset events into its steps and saves it under its own playback
 * number. The events go into the shared preset object first; the sequence is then opened in its
 * playback, a PresetChaserWriter carries out one event after another, and the window saves the
 * result. The current playback is set to the sequence's and not switched back here. A missing or
 * unloadable sequence throws before anything is saved, and a scope guard still hands the channel
 * owners back.
 */
#include "engine/palettes/PresetSequenceRebuilder.h"

#include "engine/core/TextHelpers.h"
#include "engine/core/FileHelpers.h"
#include "engine/core/BinaryIo.h"
#include "engine/mainwindow/PlaybackOperations.h"
#include "engine/mainwindow/PlaybackRegistry.h"
#include "engine/mainwindow/PlaybackWindow.h"
#include "engine/palettes/PresetChaserWriter.h"
#include "engine/playback/SequenceFile.h"
#include "engine/playback/SequenceLoading.h"
#include "engine/show/ShowContext.h"
#include "engine/show/PresetEventsFile.h"
#include "engine/show/clsPalettePreset.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace brillor {

namespace {

// Gives other playbacks their channels back when the rebuild of one sequence ends.
class OwnersKept {
public:
    explicit OwnersKept(ShowState& show) : show_(show), saved_(show.channelOwner) {}
    ~OwnersKept()
    {
        // Read when the guard ends, so the playback current at that moment keeps what the rebuild
        // left. With playback 2 rebuilt, a channel saved as 3 goes back to 3, while one saved as 0
        // or 2 is not touched.
        const int16_t rebuilt = show_.currentPlayback;
        const std::size_t n = std::min(saved_.size(), show_.channelOwner.size());
        for (std::size_t c = 0; c < n; ++c)
            if (saved_[c] > 0 && saved_[c] != rebuilt)
                show_.channelOwner[c] = saved_[c];
    }
    OwnersKept(const OwnersKept&) = delete;
    OwnersKept& operator=(const OwnersKept&) = delete;

private:
    ShowState& show_;
    std::vector<int16_t> saved_;
};

// The writer's messages of a rebuild stay in app.log, where the writer puts them; the
// rebuild writes steps only, so no shape reaches the palette window.
class LoggedOnly final : public PresetChaserPort {
public:
    void tell(const std::string&) override {}
    void loadShapeDataFromPreset(const clsEvent&) override {}
};

std::filesystem::path withExtension(const std::string& path, const char* extension)
{
    std::filesystem::path p(path);
    p.replace_extension(extension);
    return p;
}

} // namespace

void PresetSequenceRebuilder::alterSequenceFileUsingPresetData(std::string& fileName)
{
    LivePresetServices s = services_;
    ShowContext& ctx = s.ctx;
    std::filesystem::path events = withExtension(fileName, ".UQF");
    const std::string error =
        loadEventsIntoCollection(preset_, desk_, events, sequenceMemoryLimitBytes(ctx.settings));
    if (!error.empty())
        ctx.prompter.message(error);
    // Handed back before the steps are written, so the caller has the .UQF path even when the next
    // call throws.
    fileName = events.string();
    applyEventsToSequence(fileName, s);
}

void PresetSequenceRebuilder::applyEventsToSequence(const std::string& path, LivePresetServices& s)
{
    ShowState& show = s.ctx.show;
    const std::filesystem::path sequence = withExtension(path, ".ASQ");
    if (!fileExists(sequence))
        throw std::runtime_error("the sequence file " + sequence.filename().string() + " is missing");
    // The playback it was saved from, as stored (1 when none is).
    const int32_t playback = std::max<int32_t>(1, SequenceFile::checkPlaybackNumber(sequence));
    // Limited before the narrowing cast: a stored 40000 becomes 32767 instead of a negative
    // playback number.
    show.currentPlayback = static_cast<int16_t>(std::min<int32_t>(playback, INT16_MAX));

    // The owners are copied before the table is zeroed; the other order would save zeros and give
    // nothing back.
    OwnersKept owners(show);
    std::fill(show.channelOwner.begin(), show.channelOwner.end(), int16_t{0});

    PlaybackRegistry& registry = s.playbacks.registry();
    if (!registry.first(show.currentPlayback))
        registry.clkAddPlaybackControl(show.currentPlayback, false, false, false);
    int32_t doc = show.currentPlayback;
    if (registry.loadSequenceInDoc(doc, sequence.string(), true, 0, 0) == 0 || doc != show.currentPlayback)
        throw std::runtime_error("the sequence " + sequence.filename().string() + " could not be loaded");

    LoggedOnly logged;
    PresetChaserWriter writer(preset_, s, logged);
    // A copy, so the loop does not depend on the preset's own collection staying unchanged while
    // the writer works with that preset.
    const EventCollection list = *preset_.myEventCollection;
    for (const clsEvent& event : list) {
        preset_.myEventCls = event;
        std::string name = trimBlanks(event.eventName) + ".UQF";
        writer.executePresetOnChaser(name, trimBlanks(event.eventFixtureNumbers()), trimBlanks(event.eventType),
                                     event.eventStepNumber);
    }
    preset_.myEventCls.reset();

    // Looked up after the writer has run, as no window pointer is kept from the load; null ends
    // the rebuild without a save.
    PlaybackWindow* window = registry.first(show.currentPlayback);
    if (!window)
        throw std::runtime_error("playback " + std::to_string(show.currentPlayback) + " went away");
    // Saved in place: the regeneration asked once for every sequence.
    window->saveSequence(true, show.currentPlayback, {}, 0, {}, true);
}

} // namespace brillor
