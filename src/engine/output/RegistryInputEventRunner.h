#pragma once
// The DMX input's events as the running program can carry them out today: "Stop Sequence
// Shortcut" stops the playback that runs the sequence. The shortcut window and the
// submaster panel that "Sequence Shortcut", "Submaster" and "Sub & Go" act on are not part
// of the program yet, so those events are logged once each and otherwise left alone.

#include "engine/output/InputEventRunner.h"

#include <functional>
#include <set>
#include <string>

namespace brillor {

class PlaybackOperations;
class PlaybackRegistry;

class RegistryInputEventRunner final : public InputEventRunner {
public:
    RegistryInputEventRunner(PlaybackRegistry& registry, PlaybackOperations& operations,
                             std::function<void(const std::string&)> log)
        : registry_(registry), operations_(operations), log_(std::move(log))
    {
    }
    void callEvent(std::string& eventName, std::string& playback, std::string& target) override;

private:
    PlaybackRegistry& registry_;
    PlaybackOperations& operations_;
    std::function<void(const std::string&)> log_;
    std::set<std::string> logged_;
};

} // namespace brillor
