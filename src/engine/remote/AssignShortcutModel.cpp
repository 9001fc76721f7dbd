/*
 * Describes the target of a shortcut, then runs the dialog state that captures a key or MIDI note
 * for it and writes or removes it through ShortcutFiles. Two free functions read the stored
 * shortcut into an AssignShortcutTarget, and the constructor turns that into display fields for
 * keyboard or MIDI mode. keyDown and recieveMidi put new input into those fields, and save and
 * remove read them back, so the files follow what is shown. A key held by another button waits for
 * answerOverwrite before it reaches keyText.
 */
#include "engine/remote/AssignShortcutModel.h"

#include "engine/buttons/ButtonShortcuts.h"
#include "engine/core/BinaryIo.h"

#include <cstdlib>

namespace brillor {

// With an empty button the page's own name is looked up as the holder, and the trigger stays
// empty.
AssignShortcutTarget buttonShortcutTarget(const ShortcutFiles& files, const std::string& button, bool midi,
                                          const std::string& page)
{
    AssignShortcutTarget target;
    target.shortcutName = button;
    target.page = page;
    target.mode = midi ? "midi" : "keyboard";
    target.currentShortcut = files.getMyKeyboardShortcut(button.empty() ? page : button, page);
    if (!button.empty()) {
        target.latch = midi ? files.notes().trigger(target.currentShortcut, button)
                            : files.keys().trigger(target.currentShortcut, button);
        if (midi)
            target.proportional = files.notes().proportional(target.currentShortcut, button);
    }
    return target;
}

// Latch and proportional stay empty. Without a wing the model then shows Bump; with one, a note
// below 16 keeps the default Latch.
AssignShortcutTarget panelShortcutTarget(const ShortcutFiles& files, const std::string& name,
                                         const std::string& page)
{
    AssignShortcutTarget target;
    target.shortcutName = name;
    target.page = page;
    target.mode = "midi";
    target.currentShortcut = files.getMyKeyboardShortcut(name, page);
    return target;
}

AssignShortcutModel::AssignShortcutModel(ShortcutFiles& files, AssignShortcutTarget target, bool wingInUse,
                                         AssignShortcutPort& port)
    : files_(files), target_(std::move(target)), port_(port), wing_(wingInUse)
{
    targetCaption = target_.shortcutName.empty() ? target_.page : target_.shortcutName;
    if (keyboardMode()) {
        keyText = target_.currentShortcut;
        // An empty trigger means none was stored, so the defaults (Latch on, Bump off) stand.
        if (!target_.latch.empty()) {
            latch = target_.latch == "1";
            bump = !latch;
        }
        title = "Press The Key";
        saveCaption = "Save Keyboard Shortcut";
        deleteCaption = "Delete Keyboard Shortcut";
    } else {
        showProportional = true;
        proportional = target_.proportional == "1";
        showKey = false;
        // A note is stored as "note,channel": "12,2" gives note 12 and channel 2. Without a comma
        // the whole text becomes the note and the channel stays empty, which atoi reads as 0.
        const std::size_t comma = target_.currentShortcut.find(',');
        note = target_.currentShortcut.substr(0, comma);
        channel = comma == std::string::npos ? std::string() : target_.currentShortcut.substr(comma + 1);
        const int32_t noteNumber = std::atoi(note.c_str());
        const int32_t channelNumber = std::atoi(channel.c_str());
        // Without a wing the stored trigger applies in every case. With one it applies to notes
        // below 16 that have a trigger and to notes above 96 that name a wing control; otherwise
        // the default Latch stays. An unassigned target also parses as note 0, which is why the
        // trigger is tested for being empty.
        const bool fromStored = !wing_ || (noteNumber < 16 && !target_.latch.empty()) ||
                                (noteNumber > 96 && !ButtonShortcuts::returnMidiWingString(target_.currentShortcut, true).empty());
        if (fromStored) {
            latch = target_.latch == "1";
            bump = !latch;
        }
        showNoteBoxes = !wing_ || channelNumber > 2;
        if (wing_ && channelNumber < 2) {
            showKey = true;
            keyText = ButtonShortcuts::returnMidiWingString(target_.currentShortcut, true);
        }
        title = wing_ ? "Press The Assignable Button or Move the Fader On the Control Wing" : "Press The MIDI Note";
        saveCaption = wing_ ? "Save Assignment" : "Save MIDI Shortcut";
        deleteCaption = wing_ ? "Delete Assignment" : "Delete MIDI Shortcut";
    }
    instructions = title;
}

AssignShortcutModel::KeyAnswer AssignShortcutModel::keyDown(int32_t keyCode)
{
    if (!keyboardMode())
        return KeyAnswer::Ignored;
    const auto key = KeyboardShortcutFile::keyText(keyCode);
    if (!key)
        return KeyAnswer::Refused;
    const std::string holder = files_.keys().buttonFor(*key, target_.page);
    // The target's own key is no conflict and is simply shown again. For a page target
    // shortcutName is empty, so a button holding the key always leads to the question.
    if (!holder.empty() && holder != target_.shortcutName) {
        // The key is parked here while keyText keeps its old value, so a save before the answer
        // does not take the contested key.
        askedKey_ = *key;
        askedHolder_ = holder;
        return KeyAnswer::AskOverwrite;
    }
    keyText = *key;
    // A free key cancels an overwrite agreed earlier; otherwise save would still act on the former
    // holder of a key no longer chosen.
    overwrittenHolder_.clear();
    return KeyAnswer::Shown;
}

std::string AssignShortcutModel::overwriteQuestion() const
{
    return " Would you like to overwrite, " + askedKey_ + " is assigned to " + askedHolder_;
}

// Either answer closes the question. A no leaves keyText, and an overwrite accepted before it, as
// they were.
void AssignShortcutModel::answerOverwrite(bool yes)
{
    if (yes) {
        keyText = askedKey_;
        overwrittenHolder_ = askedHolder_;
    }
    askedKey_.clear();
    askedHolder_.clear();
}

AssignShortcutModel::MidiAnswer AssignShortcutModel::recieveMidi(const std::string& noteText, std::string& channelText,
                                                                 const std::string& velocity, bool& wingShiftPressed)
{
    // Note 47 is the wing's shift key: a velocity above 0 sets the flag, 0 clears it. This comes
    // before the mode check, so the caller's flag and channel text are updated in keyboard mode
    // too.
    if (noteText == "47")
        wingShiftPressed = std::atoi(velocity.c_str()) > 0;
    // Shift moves channel 1 to 2, so one control can carry two assignments: note 5 becomes "5,1"
    // or, with shift, "5,2".
    if (wingShiftPressed && channelText == "1")
        channelText = "2";
    if (keyboardMode())
        return MidiAnswer::Ignored;
    note = noteText;
    channel = channelText;
    const int32_t noteNumber = std::atoi(note.c_str());
    const int32_t channelNumber = std::atoi(channel.c_str());
    if (channelNumber >= 3) {
        showNoteBoxes = true;
        save();
        // The flag belongs to the caller. Once cleared, it is set again only when note 47 next
        // arrives with a velocity above 0.
        wingShiftPressed = false;
        return MidiAnswer::Saved;
    }
    const std::string label = ButtonShortcuts::returnMidiWingString(note + "," + channel, wing_);
    if (!label.empty()) {
        keyText = label;
        showKey = true;
        showNoteBoxes = false;
    }
    // Without a wing, a note on a channel below 3 is only displayed and waits for an explicit
    // save.
    if (!wing_)
        return MidiAnswer::Waiting;
    // Notes 0 to 15 count on channel 1 and shifted channel 2, notes 97 to 112 on whichever channel
    // gets this far. Note 20 on channel 1 is refused.
    const bool assignable = (noteNumber >= 0 && noteNumber <= 15 && (channelNumber == 1 || channelNumber == 2)) ||
                            (noteNumber >= 97 && noteNumber <= 112);
    if (!assignable) {
        instructions = "Cannot Assign to Wing, please try assignable buttons or faders";
        return MidiAnswer::Refused;
    }
    // The save comes before the placement because ControlWing::autoAssignPosition finds the column
    // from the stored shortcut.
    save();
    port_.autoAssignPosition(targetCaption);
    wingShiftPressed = false;
    return MidiAnswer::Saved;
}

void AssignShortcutModel::setLatch(bool on)
{
    latch = on;
    if (on)
        bump = false;
}

void AssignShortcutModel::setBump(bool on)
{
    bump = on;
    if (on)
        latch = false;
}

bool AssignShortcutModel::save()
{
    const bool forButton = !target_.shortcutName.empty();
    if (keyboardMode()) {
        // A blank key returns before the deletions below, so the old shortcut survives.
        const std::string key = trimBlanks(keyText);
        if (key.empty())
            return false;
        // The target's old key and the key's former holder on this page go first.
        if (!target_.currentShortcut.empty())
            files_.keys().deleteKeyboardShortcut(target_.currentShortcut, target_.page);
        if (!overwrittenHolder_.empty())
            files_.keys().deleteKeyboardShortcut(overwrittenHolder_, target_.page);
        if (forButton)
            files_.keys().assignButton(key, target_.shortcutName, target_.page, latch);
        else
            files_.keys().assignPage(key, target_.page);
    } else {
        // Both texts must be non-empty and all digits, so "-1" or a missing channel stops here,
        // before midiAssign is called.
        const bool number = !note.empty() && note.find_first_not_of("0123456789") == std::string::npos &&
                            !channel.empty() && channel.find_first_not_of("0123456789") == std::string::npos;
        if (!number)
            return false;
        if (!files_.midiAssign({target_.currentShortcut, target_.shortcutName, channel, note, proportional, latch},
                               target_.page, wing_))
            return false;
    }
    // The early returns above skip this, so the port is told only after the write went through.
    if (forButton)
        port_.buttonsChanged();
    else
        port_.pagesChanged();
    return true;
}

// Removes the key or note now shown, which may differ from the currentShortcut the dialog opened
// with.
void AssignShortcutModel::remove()
{
    const bool forButton = !target_.shortcutName.empty();
    if (keyboardMode()) {
        const std::string key = trimBlanks(keyText);
        if (key.empty())
            return;
        if (forButton)
            files_.keys().removeButtonKey(key, target_.shortcutName, target_.page);
        else
            files_.keys().removePageKey(key, target_.page);
    } else {
        if (note.empty() || channel.empty())
            return;
        // Joined into the stored form again: note 12 and channel 2 give "12,2".
        const std::string noteText = note + "," + channel;
        if (forButton)
            files_.notes().removeButtonNote(noteText, target_.shortcutName, target_.page);
        else
            files_.notes().removePageNote(noteText, target_.page);
    }
    if (forButton)
        port_.buttonsChanged();
    else
        port_.pagesChanged();
}

} // namespace brillor
