#pragma once
// Both shortcut files of a show together, for the look-ups and changes that serve both:
// a button's shortcut is its key, else its note; a rename moves whichever it has.

#include "engine/buttons/KeyboardShortcutFile.h"
#include "engine/buttons/MidiShortcutFile.h"

#include <filesystem>
#include <string>

namespace brillor {

class ShortcutFiles {
public:
    explicit ShortcutFiles(const std::filesystem::path& showFolder) : keys_(showFolder), notes_(showFolder) {}

    KeyboardShortcutFile& keys() { return keys_; }
    MidiShortcutFile& notes() { return notes_; }
    const KeyboardShortcutFile& keys() const { return keys_; }
    const MidiShortcutFile& notes() const { return notes_; }

    // [name] page of the keyboard file, else of the MIDI file. Given a shortcut text it
    // answers the button that holds it on the page.
    std::string getMyKeyboardShortcut(const std::string& name, const std::string& page) const;
    std::string getPageShortcut(const std::string& page) const { return getMyKeyboardShortcut(page, page); }

    struct MidiAssignment {
        std::string currentShortcut; // the target's shortcut as the dialog shows it
        std::string shortcutName;    // the button; empty for the page itself
        std::string channel;
        std::string note;
        bool proportional = false;
        bool latch = true;
    };
    // Gives the note to the button or page, taking it from whoever held it on the page and
    // removing the target's old note. Nothing without a note and a channel; false then.
    bool midiAssign(const MidiAssignment& assignment, const std::string& page, bool wingInUse);

    // Moves a button's shortcut (key or note) to its new name, or from formerPage to page.
    void renameButtonShortcut(const std::string& oldName, const std::string& newName, const std::string& shortcut,
                              const std::string& formerPage, const std::string& page);
    void renamePageShortcut(const std::string& oldPage, const std::string& newPage, const std::string& shortcut);

    // The edit commands' changes, over both files at once: a button may hold a key and a
    // note. Each answers false when a file could not be written.
    // Removes the button's key and note on the page.
    bool deleteButtonShortcuts(const std::string& button, const std::string& page);
    // Moves the button's key and note from (oldName, oldPage) to (newName, newPage).
    bool moveButtonShortcuts(const std::string& oldName, const std::string& newName, const std::string& oldPage,
                             const std::string& newPage);
    // Moves the page's own key and note to its new name.
    bool movePageShortcuts(const std::string& oldPage, const std::string& newPage);
    // Both files looked at on disk only when told of a change (see ShortcutFile::watch).
    void watch(bool on) const
    {
        keys_.watch(on);
        notes_.watch(on);
        watchDecided_ = true;
    }
    // Failed saves of both files so far (see ShortcutFile::failedSaves).
    int failedSaves() const { return keys_.failedSaves() + notes_.failedSaves(); }
    // Whether watch() was called since these files were made.
    bool watchDecided() const { return watchDecided_; }
    void markChanged() const
    {
        keys_.markChanged();
        notes_.markChanged();
    }
    // Both files checked against the disk and made ready for look-ups.
    void prepare() const
    {
        keys_.prepare();
        notes_.prepare();
    }

    // Both files checked against the disk once for the look-ups of one event.
    class Event {
    public:
        explicit Event(const ShortcutFiles& files) : files_(files) { files_.hold(true); }
        ~Event() { files_.hold(false); }
        Event(const Event&) = delete;
        Event& operator=(const Event&) = delete;

    private:
        const ShortcutFiles& files_;
    };

private:
    void hold(bool on) const;

    KeyboardShortcutFile keys_;
    MidiShortcutFile notes_;
    mutable bool watchDecided_ = false;
};

} // namespace brillor
