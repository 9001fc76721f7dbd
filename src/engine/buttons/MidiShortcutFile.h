#pragma once
// MIDIShortcuts.ini of a show: which button a note or controller ("note,channel") presses
// on a page, whether it latches or bumps, whether its value scales the whole playback, and
// which page it switches to. As in the keyboard file every assignment is written under the
// note and under the button (or page); each note also keeps its Channel, and a message is
// acted on only when its channel text equals it.

#include "engine/buttons/ShortcutFile.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace brillor {

class MidiShortcutFile {
public:
    explicit MidiShortcutFile(const std::filesystem::path& showFolder);

    static std::string noteText(int32_t note, int32_t channel)
    {
        return std::to_string(note) + "," + std::to_string(channel);
    }

    std::string buttonFor(const std::string& note, const std::string& page) const { return file_.text(note, page); }
    std::string pageFor(const std::string& note) const { return file_.text(note, "PageName"); }
    std::string channel(const std::string& note) const { return file_.text(note, "Channel"); }
    // "1" latch, "0" bump, empty when not stored.
    std::string trigger(const std::string& note, const std::string& button) const
    {
        return file_.text(note, button + "Trigger");
    }
    // "1" scales every channel of the playback, "0" or empty only its fade-out channels.
    std::string proportional(const std::string& note, const std::string& button) const
    {
        return file_.text(note, button + "Proportional");
    }
    std::string shortcutOf(const std::string& name, const std::string& page) const { return file_.text(name, page); }

    // Removes [oldNote,oldChannel] page and [holder] page; nothing when holder is empty.
    void deleteOldMidiAssignment(const std::string& oldNote, const std::string& oldChannel, const std::string& holder,
                                 const std::string& page);
    void assignButton(const std::string& note, const std::string& channel, const std::string& button,
                      const std::string& page, bool latch, bool proportional);
    void assignPage(const std::string& note, const std::string& channel, const std::string& page);
    // The dialog's delete: the note's trigger and proportional entries stay.
    void removeButtonNote(const std::string& note, const std::string& button, const std::string& page);
    void removePageNote(const std::string& note, const std::string& page);
    // Moves a button's note to its new name or page; its trigger and proportional entries
    // stay with the old name.
    void renameButton(const std::string& oldName, const std::string& newName, const std::string& note,
                      const std::string& formerPage, const std::string& page);
    void renamePage(const std::string& oldPage, const std::string& newPage, const std::string& note);

    const std::filesystem::path& file() const { return file_.file(); }
    int failedSaves() const { return file_.failedSaves(); }
    void hold(bool on) const { file_.hold(on); }
    void watch(bool on) const { file_.watch(on); }
    bool watched() const { return file_.watched(); }
    void markChanged() const { file_.markChanged(); }
    void prepare() const { file_.prepare(); }

private:
    ShortcutFile file_;
};

} // namespace brillor
