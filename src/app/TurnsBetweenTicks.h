#pragma once
// The turns the program takes on the main thread to write what a patch left behind (the show
// save, the generated palette files) take one at a time, each right after an output tick
// has returned: no gap between two ticks holds more than one turn, and each turn has the
// most room before the next tick. While the output timer is off there is no output to keep
// clear of, and the turns follow one another as soon as the event loop is free.

#include "engine/core/Subscription.h"

#include <QTimer>

#include <deque>

namespace brillor {

class frmPlayBackManager;

// One who writes in turns: told when its turn has come.
class TurnTaker {
public:
    virtual ~TurnTaker() = default;
    virtual void takeTurn() = 0;
};

class TurnsBetweenTicks {
public:
    explicit TurnsBetweenTicks(frmPlayBackManager& output);
    TurnsBetweenTicks(const TurnsBetweenTicks&) = delete;
    TurnsBetweenTicks& operator=(const TurnsBetweenTicks&) = delete;

    // One turn for taker, after those asked for before; asking again while waiting changes
    // nothing. A taker with more to write asks again from its turn.
    void ask(TurnTaker& taker);
    // Forgets the taker's waiting turn (a taker that goes away first).
    void withdraw(TurnTaker& taker);

private:
    void ticked();
    void next();
    void arm();

    frmPlayBackManager& output_;
    std::deque<TurnTaker*> waiting_;
    // Fires once the tick (or the pass that asked, with the output off) has returned.
    QTimer next_;
    // Looks again now and then whether the output was switched off while turns waited.
    QTimer outputOff_;
    Subscription tick_;
};

} // namespace brillor
