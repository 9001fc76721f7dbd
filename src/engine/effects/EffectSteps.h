#pragma once
// The one road by which the effect generators and transforms reach the steps of the current
// playback. Every member reads `currentPlayback` afresh, since a priority check with
// switching may hand the operation to another playback half way. A store marks the sequence
// changed, so that quitting offers to save what an effect wrote.

#include <cstdint>
#include <string>
#include <vector>

namespace brillor {

class PlaybackOperations;
class PlaybackPeers;
class ShowState;

// What the effects ask of the stage and the desk.
class EffectStepsPort {
public:
    virtual ~EffectStepsPort() = default;
    // Whether a fixture is selected on the stage (the Fixture List mirrors it).
    virtual bool isSelected(int32_t fixture) const = 0;
    // The desk's play command for the current playback: sets the step range it shows.
    virtual void play(int32_t playback, bool start) = 0;
};

class EffectSteps {
public:
    EffectSteps(ShowState& show, PlaybackOperations& playbacks, PlaybackPeers& peers, EffectStepsPort& port)
        : show_(show), playbacks_(playbacks), peers_(peers), port_(port)
    {
    }

    ShowState& show() const { return show_; }
    PlaybackOperations& playbacks() const { return playbacks_; }
    int32_t current() const;

    int32_t stepCount() const;
    void setStepCount(int32_t steps);
    int32_t read(int32_t channel, int32_t step);
    // False for a value outside 0..255; the playback's own priority test may still drop it.
    bool store(int32_t channel, int32_t step, int32_t value);
    int32_t total(int32_t channel, int32_t fromStep);
    // One value into the steps fromStep..toStep of a channel, exactly as a store a step in
    // step order; false for a value outside 0..255.
    bool fill(int32_t channel, int32_t fromStep, int32_t toStep, int32_t value);
    // values[k] into step firstStep + k of a channel, exactly as store() each in step order
    // (a value outside 0..255 stores nothing).
    void storeColumn(int32_t channel, int32_t firstStep, const std::vector<int32_t>& values);
    // The channel's values of count steps from firstStep, exactly as read() each.
    void readColumn(int32_t channel, int32_t firstStep, int32_t count, std::vector<int32_t>& out);
    // The last step holding a value for the channel, read from the last step down; 0 if none.
    int32_t lastStepWithValue(int32_t channel);
    // Writers that fill whole steps pin the playback they began in: these take its number.
    // The priority rule for each channel, without switching the current playback.
    std::vector<uint8_t> mayTake(const std::vector<int32_t>& channels);
    void storeStepValues(int32_t playback, int32_t step, const std::vector<int32_t>& channels,
                         const std::vector<int32_t>& values, const std::vector<uint8_t>& granted);
    void readStepValues(int32_t playback, int32_t step, const std::vector<int32_t>& channels,
                        std::vector<int32_t>& out);
    // May the current playback take the channel? Switches the current playback to the owner.
    bool checkPriorities(int32_t channel);
    bool running() const;
    // Starts the current playback fading from the live look, its steps following the audio.
    void startFromCurrent();
    // The desk's fade and delay times into every step.
    void deskFadeTimesIntoEverySteps();
    void returnXYCenter(int32_t fixture, int32_t& x, int32_t& y);

    bool isSelected(int32_t fixture) const { return port_.isSelected(fixture); }
    void play(int32_t playback, bool start) { port_.play(playback, start); }
    // A message for the operator (through the playback registry, quiet inside a tick).
    void tell(const std::string& text) const;

private:
    ShowState& show_;
    PlaybackOperations& playbacks_;
    PlaybackPeers& peers_;
    EffectStepsPort& port_;
};

} // namespace brillor
