/*
 * Serves the commands that concern a button's or page's shortcut in both the keyboard file and the
 * MIDI file. Where a shortcut text is passed in, its form decides which of the two files is
 * changed. The delete and move commands instead look up the key and the note themselves and treat
 * each on its own, so one button can have both changed. These commands report failure by comparing
 * the count of failed saves before and after.
 */
#include "engine/buttons/ShortcutFiles.h"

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
    // For channels below 3 with the wing in use, the stored shortcut replaces the text from the
    // dialog. atoi gives 0 for a text that is no number, so such a channel counts as below 3 too.
    if (wingInUse && std::atoi(a.channel.c_str()) < 3)
        current = getMyKeyboardShortcut(a.shortcutName, page);
    // "60,2" splits into note "60" and channel "2". Without a comma, substr takes the whole text
    // as the note, and the channel must be set empty explicitly, since npos + 1 wraps to 0 and
    // would copy the whole text again.
    const std::size_t comma = current.find(',');
    const std::string oldNote = current.substr(0, comma);
    const std::string oldChannel = comma == std::string::npos ? std::string() : current.substr(comma + 1);

    // Whoever held the note on this page loses it, then the target loses its old note.
    notes_.deleteOldMidiAssignment(oldNote, oldChannel, notes_.buttonFor(noteText, page), page);
    notes_.deleteOldMidiAssignment(oldNote, oldChannel, a.shortcutName, page);
    // An empty name stands for the page itself, whose assignment takes neither latch nor
    // proportional.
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
    // Only the file that the shortcut's form points to is changed; a button's entry in the other
    // one stays under the old name. moveButtonShortcuts() covers both.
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

namespace {
std::pair<std::string, std::string> noteAndChannel(const std::string& note)
{
    const std::size_t comma = note.find(',');
    if (comma == std::string::npos)
        return {note, std::string()};
    return {note.substr(0, comma), note.substr(comma + 1)};
}
} // namespace

bool ShortcutFiles::deleteButtonShortcuts(const std::string& button, const std::string& page)
{
    // The calls below return nothing that is looked at here, so failures show only in the count: 2
    // before and 3 after answers false. A failure in the keyboard file does not keep the note from
    // being deleted.
    const int failed = failedSaves();
    if (!keys_.shortcutOf(button, page).empty())
        keys_.deleteKeyboardShortcut(button, page);
    const std::string note = notes_.shortcutOf(button, page);
    if (!note.empty()) {
        const auto [number, channel] = noteAndChannel(note);
        notes_.deleteOldMidiAssignment(number, channel, button, page);
    }
    return failedSaves() == failed;
}

bool ShortcutFiles::moveButtonShortcuts(const std::string& oldName, const std::string& newName,
                                        const std::string& oldPage, const std::string& newPage)
{
    // The comparison is exact, so a new name that differs only in letter case still goes through
    // the rename.
    if (oldName == newName && oldPage == newPage)
        return true;
    const int failed = failedSaves();
    // The former page's entries go whenever it differs; on the same page the rename itself
    // replaces them.
    const std::string formerPage = oldPage == newPage ? std::string() : oldPage;
    if (const std::string key = keys_.shortcutOf(oldName, oldPage); !key.empty())
        keys_.renameButton(oldName, newName, key, formerPage, newPage);
    if (const std::string note = notes_.shortcutOf(oldName, oldPage); !note.empty())
        notes_.renameButton(oldName, newName, note, formerPage, newPage);
    return failedSaves() == failed;
}

bool ShortcutFiles::movePageShortcuts(const std::string& oldPage, const std::string& newPage)
{
    if (oldPage == newPage)
        return true;
    const int failed = failedSaves();
    // A page's own shortcut is looked up with the page name as both name and page, as
    // getPageShortcut() does.
    if (const std::string key = keys_.shortcutOf(oldPage, oldPage); !key.empty())
        keys_.renamePage(oldPage, newPage, key);
    if (const std::string note = notes_.shortcutOf(oldPage, oldPage); !note.empty())
        notes_.renamePage(oldPage, newPage, note);
    return failedSaves() == failed;
}

void ShortcutFiles::hold(bool on) const
{
    keys_.hold(on);
    notes_.hold(on);
}

} // namespace brillor
