/*
 * Turns presses on the arrow, step size, fan and centre buttons into calls on the tab's models,
 * and shows the resulting state through sync(). An arrow press only marks the arrow as held in the
 * model; sync() then starts or stops moveTimer to match, and each tick lets the model move and the
 * tab follow. The widgets keep no state of their own that decides anything, so a handler changes
 * the model first and syncs after. Hiding the frame or leaving the window ends a held arrow
 * through releaseLost().
 */
#include "ui/palettes/frmMove.h"

#include "engine/palettes/JoystickTab.h"
#include "ui/core/SkinnedButton.h"

#include <QEvent>
#include <QTimer>

#include <algorithm>

namespace brillor {

frmMove::frmMove(JoystickTab& tab, QWidget* parent)
    : QFrame(parent), cLeft(panelButton(this, "cLeft", QStringLiteral("\u25C0"))),
      cUp(panelButton(this, "cUp", QStringLiteral("\u25B2"))), cRight(panelButton(this, "cRight", QStringLiteral("\u25B6"))),
      cDown(panelButton(this, "cDown", QStringLiteral("\u25BC"))), c1(panelButton(this, "c1", QStringLiteral("32"))),
      c128(panelButton(this, "c128", QStringLiteral("128"))), c255(panelButton(this, "c255", QStringLiteral("255"))),
      FanButton(panelButton(this, "FanButton", QStringLiteral("Fan Off"))),
      lstCenter(panelButton(this, "lstCenter", QStringLiteral("+"))), moveTimer(new QTimer(this)), tab_(tab)
{
    setObjectName(QStringLiteral("frmMove"));
    setFrameShape(QFrame::NoFrame);
    lstCenter->setThemeColour(49344);
    moveTimer->setObjectName(QStringLiteral("moveTimer"));
    moveTimer->setTimerType(Qt::PreciseTimer);
    moveTimer->setInterval(MovementButtons::kMoveInterval);
    connect(moveTimer, &QTimer::timeout, this, [this] {
        tab_.buttons.moveTimer_Timer();
        tab_.follow(false);
    });
    const std::pair<SkinnedButton*, Arrow> arrows[] = {
        {cLeft, Arrow::Left}, {cUp, Arrow::Up}, {cRight, Arrow::Right}, {cDown, Arrow::Down}};
    for (const auto& [b, arrow] : arrows) {
        // Uses pressed and released rather than clicked, because the arrow acts for as long as it
        // is held. Qt also emits released when the pointer is dragged off the button, so the
        // movement stops there.
        connect(b, &QPushButton::pressed, this, [this, arrow = arrow] {
            tab_.buttons.arrowMouseDown(arrow);
            sync();
        });
        connect(b, &QPushButton::released, this, [this, arrow = arrow] {
            // releaseLost() may have ended the hold already; a release that comes later must not
            // reach the model a second time.
            if (!tab_.buttons.held(arrow))
                return;
            tab_.buttons.arrowMouseUp(arrow);
            sync();
        });
    }
    const std::pair<SkinnedButton*, StepSizeButton> sizes[] = {
        {c1, StepSizeButton::c1}, {c128, StepSizeButton::c128}, {c255, StepSizeButton::c255}};
    for (const auto& [b, size] : sizes)
        connect(b, &QPushButton::clicked, this, [this, size = size] {
            tab_.buttons.stepSizeClick(size);
            sync();
        });
    connect(FanButton, &QPushButton::clicked, this, [this] {
        tab_.buttons.FanButton_Click();
        sync();
    });
    connect(lstCenter, &QPushButton::clicked, this, [this] {
        tab_.shapes.lstCenter_Click();
        // The centre belongs to the shapes and not to the button model, so the tab is told of the
        // change instead of calling sync().
        tab_.shownChanged();
    });
    sync();
}

void frmMove::sync()
{
    const MovementButtons& m = tab_.buttons;
    for (auto [b, arrow] : {std::pair{cLeft, Arrow::Left}, std::pair{cUp, Arrow::Up}, std::pair{cRight, Arrow::Right},
                            std::pair{cDown, Arrow::Down}})
        b->setThemeColour(m.arrowColour(arrow));
    c1->setThemeColour(m.stepColour(StepSizeButton::c1));
    c128->setThemeColour(m.stepColour(StepSizeButton::c128));
    c255->setThemeColour(m.stepColour(StepSizeButton::c255));
    FanButton->setText(QString::fromStdString(m.fanCaption()));
    FanButton->setThemeColour(m.fanColour());
    // Starting a running QTimer begins its interval anew, so the timer is touched only when it
    // differs from the model. Otherwise frequent syncs would keep pushing the next tick back.
    if (m.moveTimerEnabled() != moveTimer->isActive()) {
        if (m.moveTimerEnabled())
            moveTimer->start();
        else
            moveTimer->stop();
    }
}

void frmMove::releaseLost()
{
    const MovementButtons& m = tab_.buttons;
    if (!m.moveTimerEnabled() && !m.held(Arrow::Left) && !m.held(Arrow::Up) && !m.held(Arrow::Right) &&
        !m.held(Arrow::Down))
        return;
    // setDown(false) emits no released signal, so it only lifts the buttons on screen; the model
    // is told separately below.
    for (SkinnedButton* b : {cLeft, cUp, cRight, cDown})
        b->setDown(false);
    tab_.buttons.releaseLost();
    sync();
}

void frmMove::hideEvent(QHideEvent* event)
{
    QFrame::hideEvent(event);
    releaseLost();
}

bool frmMove::event(QEvent* event)
{
    if (event->type() == QEvent::WindowDeactivate)
        releaseLost();
    return QFrame::event(event);
}

void frmMove::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // A cross of arrows with the centre button in its middle, the step sizes and the fan below.
    const int w = width();
    // Three columns share the width, and a fifth of the height leaves room for the rows and gaps.
    // At 120 by 200 the cell is 40: the arrows end at 120, the step sizes fill 124 to 154 and the
    // fan button 158 to 188. The floor of 16 keeps the buttons usable in a tiny frame.
    const int cell = std::max(16, std::min(w / 3, height() / 5));
    const int left = (w - 3 * cell) / 2;
    cUp->setGeometry(left + cell, 0, cell, cell);
    cLeft->setGeometry(left, cell, cell, cell);
    lstCenter->setGeometry(left + cell, cell, cell, cell);
    cRight->setGeometry(left + 2 * cell, cell, cell, cell);
    cDown->setGeometry(left + cell, 2 * cell, cell, cell);
    const int rowTop = 3 * cell + 4;
    c1->setGeometry(left, rowTop, cell, cell * 3 / 4);
    c128->setGeometry(left + cell, rowTop, cell, cell * 3 / 4);
    c255->setGeometry(left + 2 * cell, rowTop, cell, cell * 3 / 4);
    FanButton->setGeometry(left, rowTop + cell * 3 / 4 + 4, 3 * cell, cell * 3 / 4);
}

} // namespace brillor
