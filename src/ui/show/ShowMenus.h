#pragma once
// The main window's "File", "Fixture" and "Help" menus: the show's life cycle (load, save,
// save as, new, clear), the way out, renaming the selected fixture, and About. Each item calls the command it is given. The show
// items are barred by the user-mode lock like the top bar's New, Load and Save.

#include <QString>

#include <array>
#include <functional>

class QAction;
class QMainWindow;
class QMenu;

namespace brillor {

struct ShowMenuCommands {
    std::function<void()> loadShow;   // "Load Show…"
    std::function<void()> saveShow;   // "Save Show"
    std::function<void()> saveShowAs; // "Save Show As…"
    std::function<void()> newShow;    // "New Show"
    std::function<void()> clearShow;  // "Clear Show"
    std::function<void()> quit;       // "Quit"
    std::function<void()> renameFixture; // Fixture, "Rename Fixture…"
    std::function<void()> about;      // Help, "About"
};

// Adds the menus to the window's menu bar. The items' object names: LOADCONFIG, saveShow,
// saveShowAs, clearall, clearShow, quit, RenameFixture, about.
void addShowMenus(QMainWindow& window, const ShowMenuCommands& commands);

// The main window's "Tools" menu (object name "toolsMenu"), made on first use before "Help"
// (at the end when there is no "Help" menu).
QMenu* toolsMenu(QMainWindow& window);

// The entries of "Tools" by object name, in menu order. An area adds its entry through
// toolsMenuEntry (a submenu through toolsMenuSubmenu, named by its object name) and the
// entry stands where this list puts it, whatever order the areas are made in.
inline constexpr std::array<const char*, 12> kToolsMenuOrder{
    "mnuDmxInput",        "mnuDmxRecord",    "toolsSettings", "toolsBackUp",           "mnuSaveSequenceButton",
    "mnuPalettes",        "orvixVisualizer", "toolsColorPallette", "mnuFogControl",   "lblMaster",
    "mnuPlaybackSubmasters", "clkMasterShortcuts"};

// The entry objectName of "Tools" with its caption, made on first call at its place in
// kToolsMenuOrder; a name the list does not hold is a programming error (std::logic_error).
QAction* toolsMenuEntry(QMainWindow& window, const char* objectName, const QString& caption);
// Places submenu (named by its object name in kToolsMenuOrder) in "Tools".
void toolsMenuSubmenu(QMainWindow& window, QMenu* submenu);

} // namespace brillor
