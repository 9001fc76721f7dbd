#pragma once
// "Enter Time" for the programming desk's six time boxes and the playback windows' step
// grids: one keypad, made on first use. A click on a time box opens it at the desk's lower
// right corner for that box; a grid's time cell opens it at the cell for that window, row
// and column (it is seated in the playback views while it lives).

#include "engine/core/Subscription.h"
#include "ui/mainwindow/PlaybackControlViews.h"

#include <QPointer>

#include <cstdint>

class QWidget;

namespace brillor {

class DeskController;
class Main;
class Prompter;
class frmKeyPad;

class TimeKeyPad final : private GridKeypadPort {
public:
    // The keypad is a child of parent; desk is the programming window with the time boxes.
    TimeKeyPad(Prompter& prompter, QWidget& parent, Main& desk, DeskController& deskModel,
               PlaybackControlViews& playbackViews);
    ~TimeKeyPad() override;
    TimeKeyPad(const TimeKeyPad&) = delete;
    TimeKeyPad& operator=(const TimeKeyPad&) = delete;

    // Opens it for time box index of the desk.
    void openFadeTime(int32_t index);
    // Null until first opened.
    frmKeyPad* window() const;

private:
    // Bound to that window, row and column; a window closed meanwhile takes nothing.
    bool openKeypad(frmPlayBackControl& view, int32_t row, int32_t column, QPoint globalPos) override;
    frmKeyPad* made();

    Prompter& prompter_;
    QWidget& parent_;
    Main& desk_;
    DeskController& deskModel_;
    QPointer<frmKeyPad> pad_;
    Subscription gridSeat_;
};

} // namespace brillor
