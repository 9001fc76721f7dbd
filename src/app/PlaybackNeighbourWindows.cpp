/*
 * Passes what running playbacks and their step commands ask for on to the tool windows that can
 * serve it. Calls meant for a seated window look up its seat at the moment of the call and go
 * ahead only if something sits there, so a playback can run before such a window is made or after
 * it has gone. The shape pad and the beat detector are reached through plain references instead,
 * with no seat to test.
 */
#include "PlaybackNeighbourWindows.h"

#include "engine/triggers/AudioTriggerModel.h"
#include "MediaOutputPort.h"
#include "SoundMatrixWiring.h"
#include "PresetToolsPort.h"
#include "SaveDialogPort.h"
#include "engine/triggers/ScheduleStepPort.h"
#include "WindowSeats.h"

#include "engine/palettes/PaletteController.h"
#include "engine/playback/SoundMatrixEffect.h"
#include "engine/remote/MidiMessages.h"

#include <string>

namespace brillor {

// A fade from the current look keeps the shape being sized or re-centred on the pad.
bool PlaybackNeighbourWindows::shapeEditing() const
{
    return p_.palettes.ports().joystick->shapeEditing();
}

void PlaybackNeighbourWindows::turnOffWingIndicators()
{
    // The qualified name picks the namespace's free function; unqualified, it would find this
    // member, which takes no argument.
    if (MidiNoteOutput* wing = p_.seats.wing.get())
        brillor::turnOffWingIndicators(*wing);
}

void PlaybackNeighbourWindows::mediaFadeDone(std::string_view sequenceFile)
{
    // The port takes a std::string, so the view is copied into a temporary that lives only as long
    // as the call.
    if (MediaOutputPort* media = p_.seats.media.get())
        media->mediaFadeDone(std::string(sequenceFile));
}

void PlaybackNeighbourWindows::mediaLevel(std::string_view sequenceFile, int32_t level)
{
    if (MediaOutputPort* media = p_.seats.media.get())
        media->mediaLevel(std::string(sequenceFile), level);
}

void PlaybackNeighbourWindows::startSchedule(const std::filesystem::path& file)
{
    if (ScheduleStepPort* schedule = p_.seats.schedule.get())
        schedule->startScheduleFromStep(file);
}

void PlaybackNeighbourWindows::playMedia(const std::filesystem::path& file, const std::string& sequence,
                                         int32_t fadeTime, const std::string& notes)
{
    if (MediaOutputPort* media = p_.seats.media.get())
        media->playMedia(file, sequence, fadeTime, notes);
}

void PlaybackNeighbourWindows::refreshPreviewPicture(const std::filesystem::path& base)
{
    if (SaveDialogPort* save = p_.seats.saveDialog.get())
        save->refreshPreviewPicture(base);
}

void PlaybackNeighbourWindows::embedPresets(clsPalettePreset& events, int32_t playback)
{
    if (PresetToolsPort* presets = p_.seats.presets.get())
        presets->embedPresets(events, playback);
}

std::unique_ptr<SoundMatrixEffect> PlaybackNeighbourWindows::makeSoundMatrixEffect()
{
    // With the seat empty the caller gets a null effect and has to test for it. The detector comes
    // from the same audio trigger that startForMatrix asks to start.
    SoundMatrixWiring* sound = p_.seats.soundMatrix.get();
    return sound ? sound->makeEffect(p_.audioTrigger.detector()) : nullptr;
}

std::string PlaybackNeighbourWindows::startForMatrix() { return p_.audioTrigger.startForMatrix(); }

} // namespace brillor
