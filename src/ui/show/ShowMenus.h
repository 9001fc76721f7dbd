#pragma once
// The main window's "File", "Fixture" and "Help" menus: the show's life cycle (load, save,
// save as, new, clear), the way out, renaming the selected fixture, and About. Each item calls the command it is given. The show
// items are barred by the user-mode lock like the top bar's New, Load and Save.

#include "engine/core/Subscription.h"

#include <QString>

#include <array>
#include <functional>

class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;

namespace brillor {

// What the menus' items do.
class ShowMenuCommands {
public:
    virtual ~ShowMenuCommands() = default;
    virtual void loadShow() = 0;      // "Load Show…"
    virtual void saveShow() = 0;      // "Save Show"
    virtual void saveShowAs() = 0;    // "Save Show As…"
    virtual void newShow() = 0;       // "New Show"
    virtual void clearShow() = 0;     // "Clear Show"
    virtual void quit() = 0;          // "Quit"
    virtual void renameFixture() = 0; // Fixture, "Rename Fixture…"
    virtual void about() = 0;         // Help, "About"
};

// Adds the menus to the window's menu bar; their items call `commands`, which lives as long
// as the window. The items' object names: LOADCONFIG, saveShow, saveShowAs, clearall,
// clearShow, quit, RenameFixture, about.
void addShowMenus(QMainWindow& window, ShowMenuCommands& commands);

// The menus addShowMenus puts on the bar, which other areas add their entries to.
enum class ShowMenu { File, Fixture, Help };
// The bar's menu, else null (a bar that was never given the menus).
QMenu* showMenu(const QMenuBar& bar, ShowMenu which);

// The main window's "Tools" menu (object name "toolsMenu"), made on first use before "Help"
// (at the end when there is no "Help" menu) with every entry of kToolsMenuItems.
QMenu* toolsMenu(QMainWindow& window);

// One entry of "Tools": its object name, its caption, and whether the user-mode lock bars it.
struct ToolsMenuItem {
    const char* objectName;
    const char* caption; // UTF-8
    bool locked = false;
};

// The entries of "Tools", in menu order. Each stands from the menu's making; the area it
// opens fills it while the area stands (fillToolsEntry, or fillToolsSubmenu for "Palettes"),
// so the order and the captions are the same whatever order the areas are made in.
inline constexpr std::array<ToolsMenuItem, 12> kToolsMenuItems{{
    {"mnuDmxInput", "DMX Input"},
    {"mnuDmxRecord", "DMX Record"},
    {"toolsSettings", "Settings\u2026"},
    {"toolsBackUp", "BackUp\u2026", true}, // barred with the top bar's BackUp
    {"mnuSaveSequenceButton", "Save Sequence Button..."},
    {"mnuPalettes", "Palettes"},
    {"orvixVisualizer", "3D Viewer"},
    {"toolsColorPallette", "Color Pallette"},
    {"mnuFogControl", "Fog Control"},
    {"lblMaster", "Master Dimmer"},
    {"mnuPlaybackSubmasters", "Playback Submasters"},
    {"clkMasterShortcuts", "Master Sequence Shortcuts"},
}};

// The entry objectName of "Tools"; a name the table does not hold is a programming error
// (std::logic_error).
QAction* toolsMenuEntry(QMainWindow& window, const char* objectName);
// Triggering the entry runs `command` while the returned token lives; a later fill takes
// its place. Once the token has gone the entry does nothing.
[[nodiscard]] Subscription fillToolsEntry(QMainWindow& window, const char* objectName, std::function<void()> command);
// The entry shows `submenu`, which its area owns, until the submenu goes.
[[nodiscard]] Subscription fillToolsSubmenu(QMainWindow& window, const char* objectName, QMenu& submenu);
// Whether an area has filled the entry and still stands.
bool toolsEntryFilled(QMainWindow& window, const char* objectName);

} // namespace brillor
