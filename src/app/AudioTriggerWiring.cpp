#include "AudioTriggerWiring.h"

#include "engine/Context.h"
#include "engine/buttons/ButtonPages.h"
#include "engine/triggers/AudioTriggerModel.h"
#include "engine/triggers/SchedulerModel.h"
#include "ui/core/WindowFactories.h"

namespace brillor {

AudioTriggerWiring::AudioTriggerWiring(AudioTriggerWiringParts parts)
    : view_(AudioTriggerWindowParts{parts.model, parts.ctx.prompter, parts.ctx.mainState, parts.window,
                                    parts.shortcuts, parts.keyFilter, parts.placementStore})
{
    // The scheduler's trigger returns at once for a call that is no click; it is made all
    // the same, so a schedule that listens to beats has its place.
    triggerCalled_ = parts.model.triggerCalled.subscribe([scheduler = parts.scheduler] {
        if (scheduler)
            scheduler->engine.callTheTrigger(false, 1, scheduler->now());
    });
    ButtonPages& pages = parts.pages;
    beat_ = parts.model.beat.subscribe([&pages] { pages.autoPilot.recieveBeat(pages.presses.nowMs()); });
}

void AudioTriggerWiring::install(WindowFactories& windows)
{
    windows.add("audio-trigger", [this]() -> QWidget* {
        view_.show();
        return view_.frame();
    });
}

} // namespace brillor
