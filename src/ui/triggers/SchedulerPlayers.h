#pragma once
// The scheduler's two media players in the running program: each a SchedulerPlayerWindow,
// made on first use and placed over the video output's rectangle. Their position is the
// scheduler's "Media Time"; a file that ends reads as state 0, which arms "Media Playlist"
// rows. A change of play state minimises and titles the output for a playing sound file and
// restores it for anything else (SchedulerPlayerRules).

#include "engine/core/Seat.h"
#include "engine/triggers/SchedulerMediaPlayers.h"
#include "engine/triggers/SchedulerPlayerRules.h"

#include <QPointer>
#include <QRect>

#include <array>
#include <functional>

namespace brillor {

class SchedulerPlayerWindow;

// The video output that the scheduler's players lie over.
class PlayerVideoOutput {
public:
    virtual ~PlayerVideoOutput() = default;
    // The output's rectangle in pixels; empty: the players keep their own.
    virtual QRect outputRect() = 0;
    // What a change of play state does to the output.
    virtual void outputChange(const PlayerStateEffect& effect) = 0;
};

class SchedulerPlayers final : public SchedulerMediaPlayers {
public:
    SchedulerPlayers() = default;
    ~SchedulerPlayers() override;
    SchedulerPlayers(const SchedulerPlayers&) = delete;
    SchedulerPlayers& operator=(const SchedulerPlayers&) = delete;

    // The video output the players follow; while the seat is free they keep their own place
    // and a state change touches no output.
    Seat<PlayerVideoOutput> videoOutput;
    // How long measure() waits for a file to open.
    int32_t measureWaitMs = 3000;

    int32_t playState(int32_t player) const override;
    void play(int32_t player, const std::string& file, bool playOnce) override;
    void pause(int32_t player) override;
    void resume(int32_t player) override;
    void stop(int32_t player) override;
    double position(int32_t player) const override;
    void setPosition(int32_t player, double seconds) override;
    std::optional<double> measure(int32_t player, const std::string& file) override;
    void setVolume(int32_t level) override;

    // The player's window, made when it is not (null for a number other than 1 or 2).
    SchedulerPlayerWindow* window(int32_t player);
    // The window if it exists.
    SchedulerPlayerWindow* existing(int32_t player) const;
    // Both windows take the output's rectangle (the output calls it when it moves or sizes).
    void followOutput();
    // Stops both players, as CLEAR ALL does.
    void stopAll();

private:
    void stateChanged(int32_t player, int32_t newState);

    std::array<QPointer<SchedulerPlayerWindow>, 2> windows_;
    float volume_ = 1.0F;
};

} // namespace brillor
