/*
 * Keeps in keyboardShortcuts.ini which key works which button or page, stored in both directions
 * so that a lookup can start from either side. For key "a", button "Red" and page "Main", [a]
 * holds Main=Red and RedTrigger, and [Red] holds Main=a; a page key is PageName=Main in [a] and
 * Main=a in [Main]. The methods that change a link must keep both sides in step, and they save
 * once, after their last change.
 */
#include "engine/buttons/KeyboardShortcutFile.h"

#include "engine/core/Ansi.h"
#include "engine/core/TextHelpers.h"

namespace brillor {

namespace {
// A "<button>Trigger" entry of a key's section, as against a page's "<page>=<button>".
bool isTriggerKey(std::string_view key)
{
    constexpr std::string_view suffix = "Trigger";
    // The size test also keeps substr in range; "Trigger" with nothing before it does not count.
    return key.size() > suffix.size() && equalsIgnoringCase(key.substr(key.size() - suffix.size()), suffix);
}
} // namespace

KeyboardShortcutFile::KeyboardShortcutFile(const std::filesystem::path& showFolder)
    : file_(showFolder / "keyboardShortcuts.ini")
{
}

std::optional<std::string> KeyboardShortcutFile::keyText(int32_t keyCode)
{
    // Written as a word, since renameButton and renamePage take a key of blanks as no key.
    if (keyCode == 32)
        return std::string("spaceBar");
    // A key's text becomes a section name, and square brackets delimit section names in an ini
    // file.
    if (keyCode < 33 || keyCode > 255 || keyCode == 127 || keyCode == '[' || keyCode == ']')
        return std::nullopt;
    // Codes 0x81, 0x8D, 0x8F, 0x90 and 0x9D have no character and come back as controls.
    const std::string text = ansiToUtf8(std::string(1, static_cast<char>(keyCode)));
    if (text.size() == 1 && static_cast<unsigned char>(text[0]) < 32)
        return std::nullopt;
    // 0xC2 followed by 0x80 to 0x9F is the UTF-8 form of a control character. Code 0x81 ends here.
    if (text.size() == 2 && static_cast<unsigned char>(text[0]) == 0xC2 && static_cast<unsigned char>(text[1]) < 0xA0)
        return std::nullopt;
    return text;
}

bool KeyboardShortcutFile::isKeyText(const std::string& shortcut)
{
    if (shortcut == "spaceBar")
        return true;
    if (shortcut.empty())
        return false;
    const auto lead = static_cast<unsigned char>(shortcut[0]);
    // The first byte tells how long a UTF-8 character is, so the text passes when it is one
    // character long: "a" does, "ab" does not.
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return shortcut.size() == length;
}

void KeyboardShortcutFile::assignButton(const std::string& key, const std::string& button, const std::string& page,
                                        bool latch)
{
    file_.set(key, page, button);
    file_.set(key, button + "Trigger", latch ? "1" : "0");
    file_.set(button, page, key);
    file_.save();
}

void KeyboardShortcutFile::assignPage(const std::string& key, const std::string& page)
{
    file_.set(key, "PageName", page);
    file_.set(page, page, key);
    file_.save();
}

void KeyboardShortcutFile::deleteKeyboardShortcut(const std::string& x, const std::string& page)
{
    // x may be the key or the button; the entry read here names the other side, so it must be read
    // before it is erased. Of the two Trigger erasures, one hits the real entry and the other
    // names one that assignButton never writes.
    const std::string counterpart = file_.text(x, page);
    if (!counterpart.empty()) {
        file_.erase(counterpart, page);
        file_.erase(counterpart, x + "Trigger");
        file_.erase(x, counterpart + "Trigger");
    }
    file_.erase(x, page);
    // The page link goes only when the key opens this very page.
    if (isKeyText(x) && file_.text(x, "PageName") == page)
        file_.erase(x, "PageName");
    file_.save();
}

void KeyboardShortcutFile::removeButtonKey(const std::string& key, const std::string& button, const std::string& page)
{
    file_.erase(key, page);
    file_.erase(button, page);
    file_.erase(key, button + "Trigger");
    file_.save();
}

void KeyboardShortcutFile::removePageKey(const std::string& key, const std::string& page)
{
    file_.erase(key, "PageName");
    file_.erase(page, page);
    file_.save();
}

void KeyboardShortcutFile::renameButton(const std::string& oldName, const std::string& newName, const std::string& key,
                                        const std::string& formerPage, const std::string& page)
{
    if (newName.empty() || key.find_first_not_of(' ') == std::string::npos)
        return;
    // Read before anything is erased, so that the latch setting can move to the new name.
    const std::string trigger = file_.text(key, oldName + "Trigger");
    if (formerPage.size() > 1) {
        file_.erase(oldName, formerPage);
        file_.erase(key, formerPage);
    }
    // Erased before the new entries are set: with an unchanged name, the other order would delete
    // what was just written.
    file_.erase(oldName, page);
    file_.erase(key, page);
    file_.set(key, page, newName);
    if (!trigger.empty())
        file_.set(key, newName + "Trigger", trigger);
    file_.set(newName, page, key);
    // The old name's entries go with it: its trigger, unless a button of that name on another
    // page still has the key (the two share the trigger), and its section once empty.
    if (!equalsIgnoringCase(oldName, newName)) {
        bool shared = false;
        // Trigger entries are left out because their value can equal a button's name: a button
        // called "1" would match RedTrigger=1.
        for (const std::string& holder : file_.keysHolding(key, oldName))
            shared = shared || !(equalsIgnoringCase(holder, "PageName") || isTriggerKey(holder));
        if (!shared)
            file_.erase(key, oldName + "Trigger");
        file_.eraseIfEmpty(oldName);
    }
    file_.save();
}

void KeyboardShortcutFile::renamePage(const std::string& oldPage, const std::string& newPage, const std::string& key)
{
    if (newPage.empty() || key.find_first_not_of(' ') == std::string::npos)
        return;
    file_.erase(key, "PageName");
    // The old entry goes first, so that renaming a page to its own name keeps its key.
    file_.erase(oldPage, oldPage);
    file_.set(key, "PageName", newPage);
    file_.set(newPage, newPage, key);
    file_.save();
}

} // namespace brillor
