#include "PlaybackNeighbourWindows.h"
#include "io/core/SteadyClock.h"

#include "AudioTriggerModel.h"
#include "MediaOutputPort.h"
#include "PaletteViewPort.h"
#include "PresetToolsPort.h"
#include "SaveDialogPort.h"
#include "ScheduleStepPort.h"
#include "WindowSeats.h"

#include "engine/Context.h"
#include "engine/buttons/ButtonPages.h"
#include "engine/buttons/GroupSubmasterPanelModel.h"
#include "engine/buttons/PlaybackSubmasterPanel.h"
#include "engine/palettes/PaletteController.h"
#include "engine/playback/SoundMatrixEffect.h"
#include "engine/programmer/DeskController.h"
#include "engine/remote/MasterShortcutsModel.h"
#include "engine/remote/MidiMessages.h"
#include "ui/mainwindow/frmPlayBackManager.h"

#include <string>

namespace brillor {

int16_t PlaybackNeighbourWindows::grandMaster() const
{
    return static_cast<int16_t>(p_.groupPanel.grandMaster);
}

int32_t PlaybackNeighbourWindows::outputIntervalMs() const { return p_.window.outputInterval(); }

int64_t PlaybackNeighbourWindows::tapClockMs() const { return steadyClockMs(); }

float PlaybackNeighbourWindows::beatDetectorBpm() const { return p_.audioTrigger.detector().getBpm(); }

// A fade from the current look keeps the shape being sized or re-centred on the pad.
bool PlaybackNeighbourWindows::shapeEditing() const
{
    const PaletteViewPort* palette = p_.seats.palette.get();
    return palette && palette->shapeEditing();
}

void PlaybackNeighbourWindows::setDeskDimmer(int32_t percent)
{
    p_.desk.sldrDimmer_Change(percent);
}

void PlaybackNeighbourWindows::showDeskStep(std::string_view text)
{
    p_.context.mainState.deskStrip.stepNumber = std::string(text);
}

void PlaybackNeighbourWindows::reapplyDeskFadeTime()
{
    p_.desk.sldrFadetime_Change(p_.desk.fadeSlider);
}

void PlaybackNeighbourWindows::turnOffWingIndicators()
{
    if (MidiNoteOutput* wing = p_.seats.wing.get())
        brillor::turnOffWingIndicators(*wing);
}

// A playback window's Clear on the current playback: the desk's stop releases that
// playback's channels (record marks off, sent again) without stopping anything else.
void PlaybackNeighbourWindows::playbackClearPressed(int32_t playbackNumber)
{
    if (playbackNumber == p_.context.show.currentPlayback)
        p_.desk.stopchase(1, false);
}

void PlaybackNeighbourWindows::refreshActivePalettePreset()
{
    p_.palettes.followShownStep();
}

void PlaybackNeighbourWindows::fadeOutProgress(std::string_view sequenceFile, int32_t percent)
{
    p_.buttonPages.model.updateFadeOutText(std::string(sequenceFile), percent);
}

void PlaybackNeighbourWindows::fadeOutEnded(std::string_view sequenceFile)
{
    p_.buttonPages.doneWithFade(false);
    if (MediaOutputPort* media = p_.seats.media.get())
        media->mediaFadeDone(std::string(sequenceFile));
}

void PlaybackNeighbourWindows::mediaLevel(std::string_view sequenceFile, int32_t level)
{
    if (MediaOutputPort* media = p_.seats.media.get())
        media->mediaLevel(std::string(sequenceFile), level);
}

// Step commands run inside the tick: their messages go to the error log.
void PlaybackNeighbourWindows::log(const std::string& text)
{
    if (RegistryPlaybackHost* seated = host.get())
        seated->logEngineError(text);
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

// A DMX-input event presses the panel's button without any box.
bool PlaybackNeighbourWindows::pressMasterShortcut(int32_t button)
{
    p_.masterShortcuts.press(button, kDmxInputPressX);
    return true;
}

int32_t PlaybackNeighbourWindows::submasterCount() const { return p_.submasters.submasterCount(); }

void PlaybackNeighbourWindows::setSubmaster(int32_t index, double percent) { p_.submasters.setSubmaster(index, percent); }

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
    PaletteViewPort* palette = p_.seats.palette.get();
    return palette ? palette->makeSoundMatrixEffect(*this) : nullptr;
}

int32_t PlaybackNeighbourWindows::soundSensitivity() const { return p_.audioTrigger.detector().controls.sensitivity; }

std::string PlaybackNeighbourWindows::startForMatrix() { return p_.audioTrigger.startForMatrix(); }

} // namespace brillor
