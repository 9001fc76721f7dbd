#include "engine/buttons/ShortcutFiles.h"

namespace brillor {

ShortcutFiles::ShortcutFiles(const std::filesystem::path& showFolder)
    : keys_(showFolder / "keyboardShortcuts.ini"), notes_(showFolder / "MIDIShortcuts.ini")
{
}

std::string ShortcutFiles::shortcutOf(const std::string& name, const std::string& page) const
{
    std::string s = keys_.text(name, page, "");
    if (s.empty())
        s = notes_.text(name, page, "");
    return s;
}

namespace {
// Removes one assignment of a button on a page; the shortcut's page entry goes only when it
// still names this button, so another button's assignment is never cut.
void removeAssignment(IniBatch& file, const std::string& buttonName, const std::string& page)
{
    const std::string shortcut = file.text(buttonName, page, "");
    if (shortcut.empty())
        return;
    if (file.text(shortcut, page, "") == buttonName)
        file.eraseKey(shortcut, page);
    file.eraseKey(buttonName, page);
}
} // namespace

void ShortcutFiles::deleteKeyboardShortcut(const std::string& buttonName, const std::string& page)
{
    const std::string key = keys_.text(buttonName, page, "");
    removeAssignment(keys_, buttonName, page);
    if (!key.empty())
        keys_.eraseKey(key, buttonName + "Trigger");
}

void ShortcutFiles::deleteMidiAssignment(const std::string& buttonName, const std::string& page)
{
    removeAssignment(notes_, buttonName, page);
}

void ShortcutFiles::moveButton(IniBatch& file, const std::string& oldName, const std::string& newName,
                               const std::string& oldPage, const std::string& newPage, bool midi)
{
    const std::string shortcut = file.text(oldName, oldPage, "");
    if (shortcut.empty() || (oldName == newName && oldPage == newPage))
        return;
    const std::string trigger = file.text(shortcut, oldName + "Trigger", "");
    const std::string proportional = midi ? file.text(shortcut, oldName + "Proportional", "") : std::string{};
    removeAssignment(file, oldName, oldPage);
    if (oldName != newName) {
        file.eraseKey(shortcut, oldName + "Trigger");
        if (midi)
            file.eraseKey(shortcut, oldName + "Proportional");
    }
    file.set(shortcut, newPage, newName);
    file.set(newName, newPage, shortcut);
    if (!trigger.empty())
        file.set(shortcut, newName + "Trigger", trigger);
    if (!proportional.empty())
        file.set(shortcut, newName + "Proportional", proportional);
}

void ShortcutFiles::renameButtonShortcut(const std::string& oldName, const std::string& newName,
                                         const std::string& oldPage, const std::string& newPage)
{
    moveButton(keys_, oldName, newName, oldPage, newPage, false);
    moveButton(notes_, oldName, newName, oldPage, newPage, true);
}

void ShortcutFiles::movePage(IniBatch& file, const std::string& oldPage, const std::string& newPage)
{
    const std::string shortcut = file.text(oldPage, oldPage, "");
    if (shortcut.empty() || oldPage == newPage)
        return;
    if (file.text(shortcut, "PageName", "") == oldPage)
        file.set(shortcut, "PageName", newPage);
    file.eraseKey(oldPage, oldPage);
    file.set(newPage, newPage, shortcut);
}

void ShortcutFiles::renamePageShortcut(const std::string& oldPage, const std::string& newPage)
{
    movePage(keys_, oldPage, newPage);
    movePage(notes_, oldPage, newPage);
}

bool ShortcutFiles::save()
{
    const bool keys = keys_.save();
    const bool notes = notes_.save();
    return keys && notes;
}

} // namespace brillor
