#pragma once
// The window "Audio Trigger" (smoke name `audio-trigger`) over the core's beat detector, and
// what a beat does beyond it: it calls the scheduler's trigger and steps a beat-driven
// auto-pilot.

#include "engine/core/Subscription.h"
#include "ui/triggers/AudioTriggerWindow.h"

#include <filesystem>

namespace brillor {

class AudioTriggerModel;
class ButtonPages;
class Context;
class HotKeyFilter;
class SchedulerModel;
class WindowFactories;
class frmPlayBackManager;
class frmSequenceShortcuts;

struct AudioTriggerWiringParts {
    Context& ctx;
    frmPlayBackManager& window;
    AudioTriggerModel& model;
    ButtonPages& pages;
    frmSequenceShortcuts& shortcuts;
    HotKeyFilter& keyFilter;
    SchedulerModel* scheduler = nullptr;
    // Where the window's place is stored when it is closed (windows.ini).
    std::filesystem::path placementStore;
};

class AudioTriggerWiring {
public:
    explicit AudioTriggerWiring(AudioTriggerWiringParts parts);

    void install(WindowFactories& windows);
    AudioTriggerWindow& view() { return view_; }

private:
    AudioTriggerWindow view_;
    Subscription triggerCalled_, beat_;
};

} // namespace brillor
