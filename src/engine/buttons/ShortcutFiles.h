#pragma once
// The writes the button and page edit commands make to the show's two shortcut files,
// keyboardShortcuts.ini and MIDIShortcuts.ini. Every assignment sits twice in a file: under
// the shortcut's section (page = button, plus the button's trigger entry) and under the
// button's or page's section (page = shortcut). Each file is read once and written at most
// once, by save(). Only the entries of the pages named are touched.

#include "engine/core/IniBatch.h"

#include <filesystem>
#include <string>

namespace brillor {

class ShortcutFiles {
public:
    explicit ShortcutFiles(const std::filesystem::path& showFolder);

    // The button's (or page's) key on the page, else its MIDI note; empty for none.
    std::string shortcutOf(const std::string& name, const std::string& page) const;
    // Removes the button's key on the page: the key's page entry, its trigger entry and the
    // button's own entry.
    void deleteKeyboardShortcut(const std::string& buttonName, const std::string& page);
    // Removes the button's MIDI note on the page: the note's page entry and the button's entry.
    void deleteMidiAssignment(const std::string& buttonName, const std::string& page);
    // Moves the button's key and note from (oldName, oldPage) to (newName, newPage), keeping
    // the trigger and proportional settings.
    void renameButtonShortcut(const std::string& oldName, const std::string& newName, const std::string& oldPage,
                              const std::string& newPage);
    // Moves the page's own key or note to its new name.
    void renamePageShortcut(const std::string& oldPage, const std::string& newPage);

    // Writes both files; false when one could not be written.
    bool save();

private:
    static void moveButton(IniBatch& file, const std::string& oldName, const std::string& newName,
                           const std::string& oldPage, const std::string& newPage, bool midi);
    static void movePage(IniBatch& file, const std::string& oldPage, const std::string& newPage);

    IniBatch keys_;
    IniBatch notes_;
};

} // namespace brillor
