#pragma once
// Where the mode switches find, show, hide and place the windows they move, and the main
// window itself: the geometry half of ShellWindows over the main window's work area. The
// program adds the windows' own calls (pages, palette, desk, stage).

#include "engine/shell/ShellWindows.h"

#include <QPoint>

#include <functional>
#include <map>

class QWidget;

namespace brillor {

class frmPlayBackManager;

class ShellWindowPlaces : public ShellWindows {
public:
    explicit ShellWindowPlaces(frmPlayBackManager& window) : window_(window) {}

    // A window the switches show, hide and place: the widget it answers (a work-area
    // child's frame); null while it does not exist.
    void setWindow(ShellWindow which, std::function<QWidget*()> widget);
    QWidget* widget(ShellWindow which) const;

    void show(ShellWindow w) override;
    void hide(ShellWindow w) override;
    std::optional<TwipsBox> geometry(ShellWindow w) override;
    void setGeometry(ShellWindow w, const TwipsBox& b) override;
    void setBackground(ShellWindow w, const std::string& picture) override;
    void keepOnTop(ShellWindow w) override;
    void bringToFront(ShellWindow w) override;

    TwipsBox mainWindowGeometry() override;
    bool mainWindowMaximised() override;
    void setMainWindowNormal(const TwipsBox& b) override;
    void maximiseMainWindow() override;
    double workAreaHeight() override;

protected:
    frmPlayBackManager& window_;

private:
    // The work area's top left corner in client pixels.
    QPoint areaOrigin() const;

    std::map<ShellWindow, std::function<QWidget*()>> widgets_;
};

} // namespace brillor
