#pragma once
// One preset event: a preset, shape or RGB effect applied to fixtures in a step of a
// playback, kept so that the look can be regenerated and travels with the sequence.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace brillor {

class clsEvent {
public:
    std::string eventType; // the palette type; "m-fx" shapes, "RGB-fx" RGB effects
    std::string eventName;
    int32_t eventStepNumber = 0;
    int32_t xCenter = 0, yCenter = 0;
    int32_t shapeOffset = 0, shapeDirection = 0, shapeSpeed = 0;
    int32_t theXSize = 0, theYSize = 0;
    float shortcutLeft = 0.0f, shortcutTop = 0.0f;
    // Not stored with the sequence.
    int32_t fixtureOffset = 0;
    std::string eventChannelName;
    // The event only removes the equal events of a playback and is not stored itself.
    bool justDelete = false;

    // Comma-separated fixture numbers, kept without surrounding blanks.
    const std::string& eventFixtureNumbers() const { return eventFixtureNumbers_; }
    void setEventFixtureNumbers(std::string_view numbers)
    {
        const auto first = numbers.find_first_not_of(' ');
        if (first == std::string_view::npos) {
            eventFixtureNumbers_.clear();
            return;
        }
        const auto last = numbers.find_last_not_of(' ');
        eventFixtureNumbers_.assign(numbers.substr(first, last - first + 1));
    }

private:
    std::string eventFixtureNumbers_;
};

// An event list in arrival order; shared by reference between a playback and the desk.
using EventCollection = std::vector<clsEvent>;
using SharedEventCollection = std::shared_ptr<EventCollection>;

} // namespace brillor
