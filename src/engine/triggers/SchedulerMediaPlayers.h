#pragma once
// The scheduler's two media players (1 and 2) as the engine and the window use them. Play
// states: 0 undefined, 1 stopped, 2 paused, 3 playing, 8 ended.
//
// NoMediaPlayers answers for a program run without a media output: it plays nothing (and
// says so in the log once), is never busy (stopped) and knows no durations.

#include "engine/triggers/SchedulerActionPort.h"

#include <cstdint>
#include <optional>
#include <string>

namespace brillor {

class SchedulerMediaPlayers {
public:
    virtual ~SchedulerMediaPlayers() = default;
    virtual int32_t playState(int32_t player) const = 0;
    // Plays the file from its start; once, or as the player's settings say (playOnce false).
    virtual void play(int32_t player, const std::string& file, bool playOnce) = 0;
    virtual void pause(int32_t player) = 0;
    virtual void resume(int32_t player) = 0;
    virtual void stop(int32_t player) = 0;
    virtual double position(int32_t player) const = 0;
    virtual void setPosition(int32_t player, double seconds) = 0;
    // Opens the file in the player, stops it and answers its length in seconds.
    virtual std::optional<double> measure(int32_t player, const std::string& file) = 0;
    // 1..100.
    virtual void setVolume(int32_t level) = 0;
};

// Plays nothing; the first file asked for is logged through the scheduler's actions.
class NoMediaPlayers final : public SchedulerMediaPlayers {
public:
    explicit NoMediaPlayers(SchedulerActionPort& actions) : actions_(actions) {}
    int32_t playState(int32_t) const override { return 1; }
    void play(int32_t, const std::string& file, bool) override { tellOnce(file); }
    void pause(int32_t) override {}
    void resume(int32_t) override {}
    void stop(int32_t) override {}
    double position(int32_t) const override { return 0; }
    void setPosition(int32_t, double) override {}
    std::optional<double> measure(int32_t, const std::string& file) override
    {
        tellOnce(file);
        return std::nullopt;
    }
    void setVolume(int32_t) override {}
    bool told() const { return told_; }

private:
    void tellOnce(const std::string& file)
    {
        if (told_)
            return;
        told_ = true;
        actions_.log("The scheduler's media players are not available yet: " + file + " is not played");
    }
    SchedulerActionPort& actions_;
    bool told_ = false;
};

} // namespace brillor
