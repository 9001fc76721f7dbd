#pragma once
// The seats the windows made by the modules sit in while they live. The core's links ask
// the windows through them; a free seat means the window is not there, so its calls do
// nothing and its questions answer the resting value. Each module's token frees its seat
// when the module goes, whatever order the modules go in.

#include "engine/core/Seat.h"

namespace brillor {

class ClearQuestionView;
class DeskStripView;
class GroupPanelWindowPort;
class MediaOutputPort;
class MidiNoteOutput;
class MultiWizardOpener;
class PresetToolsPort;
class SaveDialogPort;
class ScheduleStepPort;
class SoundMatrixWiring;

struct WindowSeats {
    Seat<MidiNoteOutput> wing;              // the control wing's lights
    Seat<DeskStripView> deskStrip;          // the desk's strip
    Seat<ClearQuestionView> clearQuestion;  // the "Are You Sure?" window
    Seat<MediaOutputPort> media;            // the video output
    Seat<SaveDialogPort> saveDialog;        // the Save Sequence Button dialog
    Seat<MultiWizardOpener> multiWizard;    // the sequence buttons' wizards
    Seat<PresetToolsPort> presets;          // the palettes menu, the preset windows, the 3D view
    Seat<SoundMatrixWiring> soundMatrix;    // the playbacks' sound to matrix effects
    Seat<ScheduleStepPort> schedule;        // the scheduler
    Seat<GroupPanelWindowPort> groupPanel;  // the Group Submaster panel's window
};

} // namespace brillor
