#pragma once
// The button page's live shortcuts: keys of any window and MIDI notes and controllers press
// the page's buttons, switch pages and set a running button's dimmer, as the show's
// keyboardShortcuts.ini and MIDIShortcuts.ini say for the page shown. A key that is no
// shortcut on the page goes on to the desk's hot keys; a message that is none goes on down
// the MIDI chain.

#include "engine/buttons/ShortcutFiles.h"
#include "engine/remote/MidiMessages.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace brillor {

class ButtonPageModel;
class PressEngine;

// What the shortcuts reach beyond the page model: the press engine's presses, the desk,
// the control wing and the panels.
class PageShortcutsPort {
public:
    virtual ~PageShortcutsPort() = default;
    // The desk's hot keys, for a key that is no shortcut on the page.
    virtual void deskKeyDown(int32_t keyCode, int32_t shift) = 0;
    virtual void deskKeyUp(int32_t keyCode, int32_t shift) = 0;
    virtual bool programmingMode() const = 0; // the top bar's
    virtual bool wingInUse() const = 0;       // the control wing is connected
    // The wing's strip faders see their notes first.
    virtual void wingFader(const std::string& note, const std::string& channel, const std::string& velocity) = 0;
    virtual void setDimmerValue(int32_t level, int32_t playback, bool proportional) = 0;
    // A Group Submaster panel element ("Sub", "GrandMMAASSTTEERR", "BumpP", "BlackOOUUTT", "GO",
    // "Fwd", "Bwd") of group g at level 0..100 acts; false when the panel has no such element
    // (a group without a column), and the message goes on.
    virtual bool panelElement(const std::string& kind, int32_t group, int32_t level) = 0;
    // Asked each time the show changes: true when a change of these files on disk will be
    // told through shortcutFilesChanged(), so look-ups need not look at the files first.
    virtual bool watchShortcutFiles(const ShortcutFiles& files) = 0;
    // The line for the status bar and log when a handler fails.
    virtual void report(const std::string& text) = 0;
    // The press engine's simulated left release on button i of the page at height y
    // (twips), from a key or (midi) a MIDI message.
    virtual void pressButton(int32_t index, float y, bool midi) = 0;
};

class PageShortcuts {
public:
    PageShortcuts(ButtonPageModel& model, PressEngine& press, PageShortcutsPort& port);
    ~PageShortcuts();

    // Held while the wing's shift key (note 47) is down; shared with the other wing
    // consumers (the program points it at its MainState's).
    bool* wingShiftPressed = &ownShift_;
    int32_t lastControlValue = 0;

    // Key codes are Windows codes; shift: Shift 1, Ctrl 2, Alt 4.
    void Form_KeyDown(int32_t keyCode, int32_t shift);
    void Form_KeyUp(int32_t keyCode, int32_t shift);
    // True when the key is a shortcut on the page shown (served there).
    bool isPageKey(int32_t keyCode) const;
    // Answers whether the message was consumed: note, channel code and value as the MIDI
    // chain decodes them.
    bool recieveMidiNote(const MidiNote& message);
    // The same from the decimal texts.
    bool recieveMidiNote(const std::string& note, const std::string& channel, const std::string& velocity);

    // The show's files (the page model's, made again when the show changes).
    ShortcutFiles& files() const;
    // Something in the show's folder changed on disk: the next look-up reads the files again
    // if their size or time changed.
    void shortcutFilesChanged();
    // Changes are told no more (the show's folder went away): look-ups look at the files.
    void shortcutFilesUnwatched();

private:
    bool switchPage(const std::string& page);
    void cancelLongPress();
    // What a note ("note,channel" after the wing's shift and faders) does on the page shown,
    // as MIDIShortcuts.ini says; read afresh for every message.
    struct NoteTarget {
        bool channelMatches = false;
        bool proportional = false;
        std::string button, switchTo, trigger;
        // A Group Submaster panel element's kind and group, when the button names one.
        std::string panelKind;
        int32_t panelGroup = 0;
    };
    NoteTarget readNoteTarget(const ShortcutFiles& files, int32_t note, int32_t channel) const;
    // The button of the page shown with this name, 0 when none.
    int32_t buttonNamed(const std::string& name) const;
    void dimRunningButton(const NoteTarget& target, int32_t level);

    ButtonPageModel& model_;
    PressEngine& press_;
    PageShortcutsPort& port_;
    // The files watchShortcutFiles was last asked about.
    mutable const ShortcutFiles* watchAsked_ = nullptr;
    bool ownShift_ = false;
};

} // namespace brillor
