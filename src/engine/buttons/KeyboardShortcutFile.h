#pragma once
// keyboardShortcuts.ini of a show: which button a key presses on a page, whether it
// latches or bumps, which page a key switches to. Every assignment is written twice, under
// the key ([key] page = button) and under the button ([button] page = key), so one look-up
// answers both ways; a page's own key is [page] page = key and [key] PageName = page.

#include "engine/buttons/ShortcutFile.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace brillor {

class KeyboardShortcutFile {
public:
    explicit KeyboardShortcutFile(const std::filesystem::path& showFolder);

    // The text of a key code (Windows codes): "spaceBar" for 32, else the character of
    // that code, so F1 (112) is "p" and shares the entry of the P key. Nothing for a code
    // whose character is a control character or a bracket: it would break the file.
    static std::optional<std::string> keyText(int32_t keyCode);
    // One character or "spaceBar": a key; any other shortcut text is a MIDI note.
    static bool isKeyText(const std::string& shortcut);

    std::string buttonFor(const std::string& key, const std::string& page) const { return file_.text(key, page); }
    std::string pageFor(const std::string& key) const { return file_.text(key, "PageName"); }
    // "1" latch, "0" bump, empty when not stored.
    std::string trigger(const std::string& key, const std::string& button) const
    {
        return file_.text(key, button + "Trigger");
    }
    // The key of a button or page on a page ([name] page).
    std::string shortcutOf(const std::string& name, const std::string& page) const { return file_.text(name, page); }

    void assignButton(const std::string& key, const std::string& button, const std::string& page, bool latch);
    void assignPage(const std::string& key, const std::string& page);
    // X is a button (or page) name or a key text; removes its assignment on the page.
    void deleteKeyboardShortcut(const std::string& x, const std::string& page);
    void removeButtonKey(const std::string& key, const std::string& button, const std::string& page);
    void removePageKey(const std::string& key, const std::string& page);
    // Moves a button's key to its new name, or from its former page (when given) to page.
    // The trigger goes along.
    void renameButton(const std::string& oldName, const std::string& newName, const std::string& key,
                      const std::string& formerPage, const std::string& page);
    void renamePage(const std::string& oldPage, const std::string& newPage, const std::string& key);

    const std::filesystem::path& file() const { return file_.file(); }
    int failedSaves() const { return file_.failedSaves(); }
    void hold(bool on) const { file_.hold(on); }
    void watch(bool on) const { file_.watch(on); }
    void markChanged() const { file_.markChanged(); }
    void prepare() const { file_.prepare(); }

private:
    ShortcutFile file_;
};

} // namespace brillor
