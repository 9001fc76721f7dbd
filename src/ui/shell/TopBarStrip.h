#pragma once
// The top bar's window as a strip across the main window's central column above the work
// area, as the desk's strip is below it: the bar laid out for the primary screen, its clock
// on the time of day, its keys reaching the hot keys, and console mode printing the
// program's status texts on it. In console mode the main window, once started,
// shows no menu bar and no title bar.

#include <QPointer>

namespace brillor {

class HotKeyFilter;
class ModeSwitches;
class TopBar;
class frmPlayBackManager;
class frmTop;

class TopBarStrip {
public:
    // console: the settings ask for console mode.
    TopBarStrip(TopBar& bar, ModeSwitches& switches, frmPlayBackManager& main, HotKeyFilter& keys, bool console);
    ~TopBarStrip();
    TopBarStrip(const TopBarStrip&) = delete;
    TopBarStrip& operator=(const TopBarStrip&) = delete;

    frmTop& view();
    // The end of start-up: console mode takes the menu bar and the title bar away.
    void afterStartUp();

private:
    TopBar& bar_;
    frmPlayBackManager& main_;
    QPointer<frmTop> view_;
};

} // namespace brillor
