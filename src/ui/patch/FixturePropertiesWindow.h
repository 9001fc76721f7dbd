#pragma once
// The Fixture Properties window as the stage and the Fixture menu open it: made on first
// use, set on the fixture and placed beside the stage at the height of the fixture's tile,
// kept on the screen. A rename in the Fixture List shows in the window while it is up.

#include "engine/core/Subscription.h"
#include "ui/patch/frmFixtureProperties.h"

#include <QPointer>

#include <cstdint>

class QAction;
class QMenuBar;
class QWidget;

namespace brillor {

class FixtureListModel;
class MainState;
class StageView;

class FixturePropertiesWindow {
public:
    FixturePropertiesWindow(FixturePropertiesServices services, FixtureListModel& fixtureList, const StageView& stage,
                            QWidget& mainWindow);
    ~FixturePropertiesWindow();
    FixturePropertiesWindow(const FixturePropertiesWindow&) = delete;
    FixturePropertiesWindow& operator=(const FixturePropertiesWindow&) = delete;

    // Null when the fixture is not placed.
    frmFixtureProperties* open(int32_t fixture);
    frmFixtureProperties* window() const { return window_; }
    // The Fixture menu's "View/Edit Start Channel", on the fixture selected last; with none
    // selected it says so. The entry goes with this view.
    void addStartChannelEntry(QMenuBar& bar, const MainState& main);

private:
    void place();

    FixturePropertiesServices services_;
    const StageView& stage_;
    QWidget& mainWindow_;
    QPointer<frmFixtureProperties> window_;
    QPointer<QAction> entry_;
    Subscription aliasChanged_;
};

} // namespace brillor
