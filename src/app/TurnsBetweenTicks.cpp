#include "TurnsBetweenTicks.h"

#include "ui/mainwindow/frmPlayBackManager.h"

#include <algorithm>

namespace brillor {

namespace {
// Long beside any output interval: only a switched-off output lets it fire with turns waiting.
constexpr int kOutputOffCheckMs = 250;
} // namespace

TurnsBetweenTicks::TurnsBetweenTicks(frmPlayBackManager& output) : output_(output)
{
    next_.setSingleShot(true);
    next_.setInterval(0);
    QObject::connect(&next_, &QTimer::timeout, [this] { next(); });
    outputOff_.setSingleShot(true);
    outputOff_.setInterval(kOutputOffCheckMs);
    QObject::connect(&outputOff_, &QTimer::timeout, [this] { arm(); });
    tick_ = output_.outputTicked.subscribe([this] { ticked(); });
}

void TurnsBetweenTicks::ask(TurnTaker& taker)
{
    if (std::find(waiting_.begin(), waiting_.end(), &taker) == waiting_.end())
        waiting_.push_back(&taker);
    if (!next_.isActive())
        arm();
}

void TurnsBetweenTicks::withdraw(TurnTaker& taker)
{
    waiting_.erase(std::remove(waiting_.begin(), waiting_.end(), &taker), waiting_.end());
    if (waiting_.empty()) {
        next_.stop();
        outputOff_.stop();
    }
}

void TurnsBetweenTicks::ticked()
{
    // Not from inside the tick: the turn runs once the tick and its followers are done.
    if (!waiting_.empty())
        next_.start();
}

void TurnsBetweenTicks::next()
{
    if (waiting_.empty())
        return;
    TurnTaker* taker = waiting_.front();
    waiting_.pop_front();
    taker->takeTurn();
    if (!next_.isActive())
        arm();
}

void TurnsBetweenTicks::arm()
{
    if (waiting_.empty()) {
        outputOff_.stop();
        return;
    }
    if (!output_.outputTimerEnabled()) {
        next_.start();
        return;
    }
    // The next tick starts the turn.
    outputOff_.start();
}

} // namespace brillor
