#include "AudioTriggerModel.h"

#include "engine/core/Prompter.h"
#include "engine/core/TickErrorLog.h"
#include "engine/mainwindow/PlaybackOperations.h"
#include "engine/mainwindow/PlaybackRegistry.h"

namespace brillor {

AudioTriggerModel::AudioTriggerModel(const ZelIni& settings, PlaybackRegistry& playbacks,
                                     PlaybackOperations& operations, Prompter& prompter, TickErrorLog& log,
                                     AudioInput* input)
    : playbacks_(playbacks), operations_(operations), prompter_(prompter), log_(log), detector_(*this, input),
      settings_(detector_, settings)
{
}

void AudioTriggerModel::setFadeTime(int32_t bpm) { playbacks_.setFadeTime(bpm); }

void AudioTriggerModel::callTheTrigger() { triggerCalled.raise(); }

void AudioTriggerModel::recieveBeat() { beat.raise(); }

void AudioTriggerModel::sendAudioDataToPlaybacks(const std::vector<float>& spectrum)
{
    operations_.sendAudioDataToPlaybacks(spectrum);
}

void AudioTriggerModel::tapColour(int32_t colour) { tapColourChanged.raise(colour); }

void AudioTriggerModel::tapCaption(const std::string& caption) { tapCaptionChanged.raise(caption); }

// A box only for the Start button; the capture a matrix effect asks for starts inside the
// output tick, where only the log may hear of a failure.
void AudioTriggerModel::warn(const std::string& text, const std::string& title)
{
    prompter_.message(text, MessageButtons::Ok, MessageIcon::Exclamation, title);
}

void AudioTriggerModel::log(const std::string& text) { log_.logError(text); }

void AudioTriggerModel::load(bool insideTick)
{
    if (loaded_)
        return;
    loaded_ = true;
    for (const std::string& text : settings_.load()) {
        if (insideTick)
            log(text);
        else
            prompter_.message(text);
    }
}

// A sound step starts capture unless it runs; the detector logs a device that fails
// (the step runs inside the output tick, so nothing is shown).
std::string AudioTriggerModel::startForMatrix()
{
    // Inside the output tick: a bad setting met by the load goes to the log, not a box.
    load(true);
    detector_.startForMatrix();
    switched.raise();
    return std::string();
}

void AudioTriggerModel::stopMetronome()
{
    detector_.ButtonPlus1_Click();
    switched.raise();
    changed.raise();
}

void AudioTriggerModel::tap(int64_t nowMs)
{
    load();
    detector_.cmdBPM_Click(nowMs);
    switched.raise();
    changed.raise();
}

void AudioTriggerModel::captureTick(int64_t nowMs)
{
    detector_.Timer1_Tick(nowMs);
    switched.raise();
    ticked.raise();
}

void AudioTriggerModel::metronomeTick()
{
    detector_.HiTime1_Tick();
    switched.raise();
    ticked.raise();
}

} // namespace brillor
