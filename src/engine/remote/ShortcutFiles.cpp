/*
 * Joins two shortcut stores, keys_ for keyboard shortcuts and notes_ for MIDI ones, behind one set
 * of look-up, assign and rename calls. Look-ups ask keys_ first, renames go by whether the
 * shortcut's text reads as a key, and a MIDI assignment writes to notes_ alone.
 */
#include "engine/remote/ShortcutFiles.h"

#include <cstdlib>

namespace brillor {

std::string ShortcutFiles::getMyKeyboardShortcut(const std::string& name, const std::string& page) const
{
    std::string shortcut = keys_.shortcutOf(name, page);
    if (shortcut.empty())
        shortcut = notes_.shortcutOf(name, page);
    return shortcut;
}

bool ShortcutFiles::midiAssign(const MidiAssignment& a, const std::string& page, bool wingInUse)
{
    if (a.note.empty() || a.channel.empty())
        return false;
    const std::string noteText = a.note + "," + a.channel;
    std::string current = a.currentShortcut;
    // With the wing in use, a channel below 3 makes the shortcut passed in give way to the stored
    // one. atoi reads text without a number as 0, which counts as below 3.
    if (wingInUse && std::atoi(a.channel.c_str()) < 3)
        current = getMyKeyboardShortcut(a.shortcutName, page);
    // "60,1" splits into note 60 and channel 1. Without a comma the whole text is the note and the
    // channel stays empty.
    const std::size_t comma = current.find(',');
    const std::string oldNote = current.substr(0, comma);
    const std::string oldChannel = comma == std::string::npos ? std::string() : current.substr(comma + 1);

    // Whoever held the note on this page loses it, then the target loses its old note.
    notes_.deleteOldMidiAssignment(oldNote, oldChannel, notes_.buttonFor(noteText, page), page);
    notes_.deleteOldMidiAssignment(oldNote, oldChannel, a.shortcutName, page);
    // An empty shortcutName gives the note to the page itself instead of to a button.
    if (!a.shortcutName.empty())
        notes_.assignButton(noteText, a.channel, a.shortcutName, page, a.latch, a.proportional);
    else
        notes_.assignPage(noteText, a.channel, page);
    return true;
}

void ShortcutFiles::renameButtonShortcut(const std::string& oldName, const std::string& newName,
                                         const std::string& shortcut, const std::string& formerPage,
                                         const std::string& page)
{
    if (KeyboardShortcutFile::isKeyText(shortcut))
        keys_.renameButton(oldName, newName, shortcut, formerPage, page);
    else
        notes_.renameButton(oldName, newName, shortcut, formerPage, page);
}

void ShortcutFiles::renamePageShortcut(const std::string& oldPage, const std::string& newPage,
                                       const std::string& shortcut)
{
    if (KeyboardShortcutFile::isKeyText(shortcut))
        keys_.renamePage(oldPage, newPage, shortcut);
    else
        notes_.renamePage(oldPage, newPage, shortcut);
}

void ShortcutFiles::hold(bool on) const
{
    keys_.hold(on);
    notes_.hold(on);
}

} // namespace brillor
