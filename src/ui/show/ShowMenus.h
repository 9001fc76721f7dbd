#pragma once
// The main window's "File", "Fixture" and "Help" menus: the show's life cycle (load, save,
// save as, new, clear), the way out, renaming the selected fixture, and About. Each item calls the command it is given. The show
// items are barred by the user-mode lock like the top bar's New, Load and Save.

#include <functional>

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
// (at the end when there is no "Help" menu). Every area that adds a tool takes it from here.
QMenu* toolsMenu(QMainWindow& window);

} // namespace brillor
