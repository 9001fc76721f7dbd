#pragma once
// The "Assign Keyboard Shortcut" dialog's engine: it listens for the next key (keyboard
// mode) or MIDI message (MIDI mode) and gives it to a button or to the page, or removes the
// assignment shown. Nothing is written before Save or Delete: a key pressed and then
// abandoned with the close box leaves both files as they were. A MIDI controller, a note
// on channel 3 or above, or an assignable control of the control wing is saved at once.

#include "engine/buttons/ShortcutFiles.h"

#include <cstdint>
#include <string>

namespace brillor {

struct AssignShortcutTarget {
    std::string shortcutName;    // the button; empty for the page itself
    std::string page;
    std::string currentShortcut; // as the opener found it
    std::string mode;            // "keyboard" or "midi"
    std::string latch;           // "1", "0" or empty
    std::string proportional;    // "1", "0" or empty
};

// The target of a button of the page, or of the page itself when button is empty: its
// shortcut as stored and, for a button, its trigger (and a note's proportional flag).
AssignShortcutTarget buttonShortcutTarget(const ShortcutFiles& files, const std::string& button, bool midi,
                                          const std::string& page);
// A Group Submaster panel control by its assignment name ("Sub,1", "GrandMMAASSTTEERR,0" ...)
// on a page: its note as stored, no trigger kept.
AssignShortcutTarget panelShortcutTarget(const ShortcutFiles& files, const std::string& name,
                                         const std::string& page);

// Told after a save for a button (the page's buttons show their shortcuts again), after
// one for the page (the tabs are rebuilt), and after a wing assignment.
class AssignShortcutPort {
public:
    virtual ~AssignShortcutPort() = default;
    virtual void buttonsChanged() = 0;
    virtual void pagesChanged() = 0;
    // The button moves into its wing control's column.
    virtual void autoAssignPosition(const std::string& name) = 0;
};

class AssignShortcutModel {
public:
    AssignShortcutModel(ShortcutFiles& files, AssignShortcutTarget target, bool wingInUse, AssignShortcutPort& port);

    // What the dialog shows.
    std::string title;        // also lblInstructions until a refusal
    std::string instructions;
    std::string saveCaption;
    std::string deleteCaption;
    std::string targetCaption; // the button's name, or the page's
    std::string keyText;       // lblKey
    std::string note, channel; // lblNote, lblChannel
    bool latch = true, bump = false, proportional = false;
    bool showProportional = false, showNoteBoxes = false, showKey = true, showTrigger = true;

    bool keyboardMode() const { return target_.mode != "midi"; }
    const AssignShortcutTarget& target() const { return target_; }

    // Keyboard mode. A key whose text cannot be a shortcut (Enter, Tab, Escape, a lone
    // modifier, a bracket) is refused. A key another button holds on the page asks first.
    enum class KeyAnswer { Ignored, Refused, Shown, AskOverwrite };
    KeyAnswer keyDown(int32_t keyCode);
    // The question for AskOverwrite, and its answer.
    std::string overwriteQuestion() const;
    void answerOverwrite(bool yes);

    // MIDI messages while the dialog is shown; the channel may become "2" (the wing's shift).
    enum class MidiAnswer { Ignored, Waiting, Saved, Refused };
    MidiAnswer recieveMidi(const std::string& noteText, std::string& channelText, const std::string& velocity,
                           bool& wingShiftPressed);

    // Latch and Bump: ticking one clears the other; both clear stores bump.
    void setLatch(bool on);
    void setBump(bool on);

    // Writes the shortcut shown; false when there was nothing to write.
    bool save();
    void remove();

private:
    ShortcutFiles& files_;
    AssignShortcutTarget target_;
    AssignShortcutPort& port_;
    bool wing_ = false;
    std::string askedKey_, askedHolder_;
    std::string overwrittenHolder_; // loses the key on Save
};

} // namespace brillor
