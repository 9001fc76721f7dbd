#pragma once
// What a playback window asks of the rest of the program: its menu's file commands, the
// desk's following of the active window, the shortcut panel's files, the keys, the
// motion-fade flag, the Command Builder and the keypad.

#include <QPoint>

#include <cstdint>
#include <string>

namespace brillor {

class PlaybackControlPort {
public:
    virtual ~PlaybackControlPort() = default;
    // The playback menu's file commands.
    virtual void loadSequence() = 0;
    virtual void saveChanges() = 0;   // "Save Changes to current Sequence Cuelist"
    virtual void clearSequence() = 0; // "Clear Current Sequence/ Start New Sequence"
    // The window became active: the desk and the other windows follow (current playback's
    // caption, submaster column, the other windows' colours).
    virtual void activated() = 0;
    // The caption the window's frame shows.
    virtual void captionChanged(const std::string& caption) = 0;
    // A shortcut button was pressed: its entry is loaded (into the playback it names).
    virtual void loadShortcut(const std::string& entry) = 0;
    // Whether a running playback has loaded the entry's sequence.
    virtual bool entryRunning(const std::string& entry) = 0;
    // Recolours the MASTER shortcut panel for the entry.
    virtual void masterShortcutsRecolour(const std::string& entry) = 0;
    virtual void deleteShortcut(const std::string& entry) = 0;
    virtual void renameShortcut(const std::string& entry) = 0;
    virtual void viewPresetData(const std::string& entry) = 0;
    // Every key of the window (the key code and the shift mask, 1 Shift, 2 Ctrl, 4 Alt),
    // once each, before its controls see it: the page shortcuts and then the desk's keys.
    virtual void keyDown(int key, int shift) = 0;
    virtual void keyUp(int key, int shift) = 0;
    // "Motionfade" was clicked: the playback (and the desk's box) take the flag.
    virtual void motionfadeChanged(bool on) = 0;
    // The Command Builder for the command of the current step.
    virtual void editCommand() = 0;
    // The numeric keypad for a time cell; false when it is not there, and the cell is
    // edited in place instead.
    virtual bool openKeypad(int32_t row, int32_t column, QPoint globalPos) = 0;
};

} // namespace brillor
