/*
 * Does the jobs the presses have in common: telling the operator something, recording a button's
 * state word and finding the playback that belongs to a button. The search compares sequence files
 * by their RunningSequenceIndex key on both sides, never by raw path. loadedPlayback supplies the
 * key and the playback the press started, and playbackOfFile checks that one before it walks
 * through the others.
 */
#include "engine/buttons/PressContext.h"

#include "engine/buttons/RunningSequenceIndex.h"
#include "engine/core/Prompter.h"
#include "engine/core/TextHelpers.h"
#include "engine/mainwindow/PlaybackRegistry.h"
#include "engine/show/ShowState.h"

namespace brillor {

// The failure handler captures this, so the context must stay at the address where it was built.
PressContext::PressContext(ButtonPageModel& m, PlaybackRegistry& r, Prompter& p, PressPort& pressPort,
                           PressPeers& pressPeers)
    : model(m), registry(r), ops(r), prompter(p), store(m.stateStore), port(pressPort), peers(pressPeers)
{
    // A write that failed after its press returned is told as one that failed in it.
    storeFailed_ = store.writeFailed.subscribe([this](const std::filesystem::path& file) {
        tell("The button states could not be stored in " + file.string(), PressSource::Timer);
    });
}

void PressContext::tell(const std::string& text, PressSource source)
{
    if (source == PressSource::Mouse) {
        prompter.message(text);
        return;
    }
    // told_ is not cleared here, so a text repeated by a timer is logged once for the life of the
    // context, while the status line shows it each time.
    if (told_.insert(text).second)
        log(text);
    port.status(text);
}

void PressContext::setButtonTag(int32_t index, const std::string& tag)
{
    PageButton& b = model.buttonAt(index);
    b.tag = tag;
    // The store knows the button by name and page, the web model by its indexes as text.
    store.setState(b.name, model.currentPage, tag);
    port.setWebButtonState(std::to_string(index), std::to_string(model.currentPageIndex), tag);
}

std::string PressContext::relativeName(const std::string& page, const std::string& buttonName) const
{
    return registry.show().currentConfiguration() + "\\" + trimControlChars(page) + "\\" + trimControlChars(buttonName) +
           ".ASQ";
}

int32_t PressContext::loadedPlayback(int32_t index) const
{
    const std::string key = RunningSequenceIndex::keyOf(model.sequenceFile(index));
    if (key.empty())
        return 0;
    const clsSequence* started = model.shortcutCollection.find(model.button(index).name);
    // The descriptor is looked up by button name alone, so its page must match too: "Intro"
    // started on "Page 1" says nothing about an "Intro" on "Page 2".
    const bool here = started && trimControlChars(started->myPage) == trimControlChars(model.currentPage);
    return playbackOfFile(key, here ? started->myPlayback : 0);
}

int32_t PressContext::playbackOfFile(const std::string& key, int32_t started) const
{
    const auto holds = [&key](const PlaybackWindow& w) {
        const std::string& file = w.loadedSequenceFile();
        return !file.empty() && RunningSequenceIndex::keyOf(file) == key;
    };
    const auto runs = [&key](const PlaybackWindow& w) {
        const std::string* file = w.runningSequenceFile();
        return file && RunningSequenceIndex::keyOf(*file) == key;
    };
    // The playback the press started while it runs the file; stopped there since (on the
    // desk), it yields to one that runs the file, which is what lights the button.
    const PlaybackWindow* mine = started > 0 ? registry.first(started) : nullptr;
    if (mine && (mine->stopAndClearAfterFadeOut() || !holds(*mine)))
        mine = nullptr;
    if (mine && runs(*mine))
        return started;
    int32_t holding = mine ? started : 0;
    // Positions run from 1 and are not playback numbers, hence myPlaybackNumber in the results. If
    // the press started playback 2, which still holds the file but is stopped, and playback 3 runs
    // it, the answer is 3; with none running it, the answer is 2.
    for (int32_t position = 1; position <= registry.DocumentCount(); ++position) {
        const PlaybackWindow& w = registry.window(position);
        if (runs(w))
            return w.myPlaybackNumber();
        if (holding == 0 && holds(w))
            holding = w.myPlaybackNumber();
    }
    return holding;
}

} // namespace brillor
