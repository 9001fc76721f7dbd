#pragma once

#include <cstdint>

namespace brillor {

// What loading, saving and clearing a show asks of the windows the main window does not
// hold: the groups menu, the palette window and its folders, the top bar's mode switches,
// the fog window's outputs, the desk's caption and its "NEW Playback" button.
class ShowWindowsPort {
public:
    virtual ~ShowWindowsPort() = default;
    virtual void clearGroupsMenu() = 0;
    virtual void loadsyncmem() = 0;
    virtual void makePalleteDirectories() = 0;
    // Regenerates the show's palettes, deleting the generated ones first.
    virtual void createPalletes() = 0;
    // Writes the generated palettes a patch left pending.
    virtual void finishPaletteFiles() = 0;
    // Waits for the flushes the turns between output ticks left to the disk, and tells
    // what failed.
    virtual void finishDiskSyncs() = 0;
    // The palette window's Color tab.
    virtual void openColourTab() = 0;
    virtual void programmingMode() = 0;
    virtual void playbackMode() = 0;
    // The tool windows the mode switch hides (the fog window among them).
    virtual void switchSoftwareMode() = 0;
    // The fog window's output list follows the channel count.
    virtual void redimFoggers(int32_t channelCount) = 0;
    // The desk's answers to the clear-sequence question.
    virtual void clearSequenceDetails() = 0;
    virtual void showCurrentPlaybackName() = 0;
    // A new show starts on a new, current playback: the desk's "NEW Playback" pressed.
    virtual void pressNewPlayback() = 0;
};

} // namespace brillor
