#pragma once
// What the top bar's mode switches and screen arrangements move: the large windows, the
// tool windows the skin hides and the main window itself. Positions are client twips of
// the main window (its top left corner under the menu bar is 0, 0; the top bar starts
// there). The program implements it over the windows that exist; a window that is not
// built answers nothing and ignores what it is told.

#include <optional>
#include <string>

namespace brillor {

enum class ShellWindow {
    PageWindow,     // the sequence-button window
    SubmasterPanel, // the page-submaster window
    Palette,
    Stage,
    DeskStrip, // the bottom strip, docked under the work area
    FixtureList,
    AudioTrigger,
    Strobe,
    Fog,
};

struct TwipsBox {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    bool operator==(const TwipsBox&) const = default;
};

class ShellWindows {
public:
    virtual ~ShellWindows() = default;
    virtual void show(ShellWindow window) = 0;
    virtual void hide(ShellWindow window) = 0;
    // Null while the window is not built.
    virtual std::optional<TwipsBox> geometry(ShellWindow window) = 0;
    virtual void setGeometry(ShellWindow window, const TwipsBox& twips) = 0;
    // Paints the picture stretched as the window's background; a minimised window keeps its own.
    virtual void setBackground(ShellWindow window, const std::string& picture) = 0;
    virtual void keepOnTop(ShellWindow window) = 0;
    // A shown window in front of the others and the one the work area makes active, as the
    // operator's click on it does; a hidden one stays hidden.
    virtual void bringToFront(ShellWindow window) { keepOnTop(window); }

    // The main window, in desktop twips (origin at the primary monitor's top left).
    virtual TwipsBox mainWindowGeometry() = 0;
    virtual bool mainWindowMaximised() = 0;
    virtual void setMainWindowNormal(const TwipsBox& twips) = 0;
    virtual void maximiseMainWindow() = 0;
    // The height below the top bar that the work area offers above the docked bottom strip.
    virtual double workAreaHeight() = 0;

    // The sequence-button window's own calls.
    virtual bool pagesFirstLoad() = 0;
    virtual void updateCurrentPage() = 0;
    virtual void refreshCurrentPage() = 0;
    virtual void showExpandIcons() = 0;
    // Tells the sequence-button window which layout it is laid out for.
    virtual void setPagesDualViewMode(bool) {}
    virtual void loadBackImage() = 0;
    // The picture the skin paints: the user's background when loaded, else the edition's.
    virtual std::string backgroundPicture() = 0;
    // The palette window's own calls.
    virtual void changeTODualView() = 0;
    virtual void refreshwheels() = 0;
    // The bottom strip follows the current playback: its dimmer fader and its blackout,
    // blind and direction buttons.
    virtual void deskFollowsCurrentPlayback() = 0;
    // The stage view shows the view of that name.
    virtual void changeFixtureLayer(const std::string& layer) = 0;
};

} // namespace brillor
