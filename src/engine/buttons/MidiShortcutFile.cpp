/*
 * Keeps the two directions of a show's MIDI assignments in step: an assignment is written under
 * the note and under its button or page, and a removal or rename deals with both. Notes are
 * "note,channel" texts as noteText() builds them. Each method makes its changes through file_
 * first and asks for one save after the last of them.
 */
#include "engine/buttons/MidiShortcutFile.h"

namespace brillor {

namespace {
// The channel part of a note text: "60,3" gives "3", and a text without a comma gives an empty
// channel.
std::string afterComma(const std::string& note)
{
    const std::size_t comma = note.find(',');
    return comma == std::string::npos ? std::string() : note.substr(comma + 1);
}

bool blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }
} // namespace

MidiShortcutFile::MidiShortcutFile(const std::filesystem::path& showFolder) : file_(showFolder / "MIDIShortcuts.ini") {}

void MidiShortcutFile::deleteOldMidiAssignment(const std::string& oldNote, const std::string& oldChannel,
                                               const std::string& holder, const std::string& page)
{
    if (holder.empty())
        return;
    // Joined the way noteText() does it, so note "60" on channel "3" erases the entry under
    // "60,3".
    file_.erase(oldNote + "," + oldChannel, page);
    file_.erase(holder, page);
    file_.save();
}

void MidiShortcutFile::assignButton(const std::string& note, const std::string& channel, const std::string& button,
                                    const std::string& page, bool latch, bool proportional)
{
    file_.set(note, page, button);
    file_.set(note, "Channel", channel);
    file_.set(button, page, note);
    // The button name is part of the entry name ("ChaseTrigger"), so one note can keep a separate
    // trigger for each button it presses.
    file_.set(note, button + "Trigger", latch ? "1" : "0");
    file_.set(note, button + "Proportional", proportional ? "1" : "0");
    file_.save();
}

void MidiShortcutFile::assignPage(const std::string& note, const std::string& channel, const std::string& page)
{
    file_.set(note, "PageName", page);
    // A page's own entry has the page name as section and as key; removePageNote() and
    // renamePage() look for it there.
    file_.set(page, page, note);
    file_.set(note, "Channel", channel);
    file_.save();
}

void MidiShortcutFile::removeButtonNote(const std::string& note, const std::string& button, const std::string& page)
{
    file_.erase(note, page);
    file_.erase(button, page);
    file_.save();
}

void MidiShortcutFile::removePageNote(const std::string& note, const std::string& page)
{
    file_.erase(note, "PageName");
    file_.erase(page, page);
    file_.save();
}

void MidiShortcutFile::renameButton(const std::string& oldName, const std::string& newName, const std::string& note,
                                    const std::string& formerPage, const std::string& page)
{
    if (newName.empty() || blank(note))
        return;
    if (formerPage.size() > 1) {
        file_.erase(oldName, formerPage);
        file_.erase(note, formerPage);
    }
    // The old entries go before the new ones are written: when only the page changes, oldName
    // equals newName, and erasing afterwards would take out the entry just made.
    file_.erase(note, page);
    file_.erase(oldName, page);
    file_.set(note, page, newName);
    file_.set(note, "Channel", afterComma(note));
    file_.set(newName, page, note);
    file_.save();
}

void MidiShortcutFile::renamePage(const std::string& oldPage, const std::string& newPage, const std::string& note)
{
    if (newPage.empty() || blank(note))
        return;
    file_.erase(note, "PageName");
    file_.erase(oldPage, oldPage);
    file_.set(note, "PageName", newPage);
    file_.set(newPage, newPage, note);
    file_.set(note, "Channel", afterComma(note));
    file_.save();
}

} // namespace brillor
