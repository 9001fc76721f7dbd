/*
 * Passes timer ticks to the button pages and reports what each one yields: a text to show or the
 * start of a move.
 */
#include "ui/buttons/ButtonTimer.h"

#include "engine/buttons/ButtonPages.h"

namespace brillor {

ButtonTimer::ButtonTimer(ButtonPages& pages, std::function<void(const std::string&)> showMessage,
                         QObject* parent)
    : QObject(parent), pages_(pages), showMessage_(std::move(showMessage))
{
    connect(&timer_, &QTimer::timeout, this, &ButtonTimer::onTimer);
}

ButtonTimer::~ButtonTimer() = default;

void ButtonTimer::onTimer()
{
    if (const std::string text = pages_.onButtonTimer(); !text.empty() && showMessage_)
        showMessage_(text);
    if (pages_.moveStarted())
        moveStarted.raise();
    // Checked after the tick, since the tick itself may end the need for another.
    if (!pages_.timerWanted())
        timer_.stop();
}

} // namespace brillor
