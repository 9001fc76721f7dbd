/*
 * Builds the desk's column and ties the control wing to it. A desk note goes from the MIDI
 * dispatch to the wing, and the strip is then redrawn from the model. The save and playback
 * windows are joined separately, through wireToWindows.
 */
#include "DeskWindows.h"

#include "SaveSequenceWindows.h"

#include "engine/programmer/DeskWing.h"
#include "engine/remote/MidiDispatch.h"
#include "io/remote/MIDIEngine.h"
#include "ui/mainwindow/PlaybackControlViews.h"
#include "ui/programmer/Main.h"

namespace brillor {

DeskWindows::DeskWindows(DeskWindowsParts parts)
    : p_(std::move(parts)),
      column_(p_.context, p_.window, p_.desk, p_.hotKeys, p_.hooks, p_.windows, p_.placementStore)
{
    // The control wing's keys reach the desk, whose strip shows what they did.
    p_.wing.setOutput(&p_.midi);
    p_.midiDispatch.setConsumer(MidiConsumer::Desk, [this](const std::string& note, const std::string& channel,
                                                           const std::string& velocity) {
        const bool taken = p_.wing.recieveMidiNote(note, channel, velocity);
        // The strip is refreshed whether or not the wing took the note; the dispatch still gets
        // the wing's answer.
        column_.strip().refreshFromModel();
        return taken;
    });
}

DeskWindows::~DeskWindows() = default;

void DeskWindows::refreshStrip() { column_.strip().refreshFromModel(); }

void DeskWindows::wireToWindows(SaveSequenceWindows& saveSequence, PlaybackControlViews& playbackViews)
{
    column_.hearPlaybackViews(playbackViews);
    // The handler holds the save windows by reference, so they must outlive this subscription.
    saveChanges_ = playbackViews.saveChanges.subscribe([&saveSequence](int32_t playback) { saveSequence.open(playback); });
}

} // namespace brillor
