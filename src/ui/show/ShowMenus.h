#pragma once
// The main window's "File", "Fixture" and "Help" menus: the show's life cycle (load, save,
// save as, new, clear), the way out, renaming the selected fixture, and About. Each item calls the command it is given. The show
// items are barred by the user-mode lock like the top bar's New, Load and Save.

#include <QString>

#include <array>

class QAction;
class QMainWindow;
class QMenu;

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
