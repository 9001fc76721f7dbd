#include "AudioTriggerModel.h"
#include "io/core/SteadyClock.h"

#include "engine/Context.h"
#include "engine/core/Prompter.h"
#include "engine/core/TickErrorLog.h"
#include "io/triggers/QtAudioCapture.h"

#include <QTimer>


namespace brillor {

AudioTriggerModel::AudioTriggerModel(Context& ctx, TickErrorLog& log, AudioInput* input)
    : ctx_(ctx), log_(log), ownInput_(input ? nullptr : std::make_unique<QtAudioCapture>()),
      detector_(*this, input ? input : ownInput_.get()), settings_(detector_, ctx.settings)
{
    capture_ = std::make_unique<QTimer>();
    capture_->setTimerType(Qt::PreciseTimer);
    QObject::connect(capture_.get(), &QTimer::timeout, [this] { captureTick(); });
    metronome_ = std::make_unique<QTimer>();
    metronome_->setTimerType(Qt::PreciseTimer);
    metronome_->setInterval(kMetronomeIntervalMs);
    QObject::connect(metronome_.get(), &QTimer::timeout, [this] { metronomeTick(); });
}

AudioTriggerModel::~AudioTriggerModel()
{
    capture_->stop();
    metronome_->stop();
}

int64_t AudioTriggerModel::nowMs() const { return steadyClockMs(); }

void AudioTriggerModel::setFadeTime(int32_t bpm) { ctx_.playbackRegistry.setFadeTime(bpm); }

void AudioTriggerModel::callTheTrigger() { triggerCalled.raise(); }

void AudioTriggerModel::recieveBeat() { beat.raise(); }

void AudioTriggerModel::sendAudioDataToPlaybacks(const std::vector<float>& spectrum)
{
    ctx_.playbackOperations.sendAudioDataToPlaybacks(spectrum);
}

void AudioTriggerModel::tapColour(int32_t colour) { tapColourChanged.raise(colour); }

void AudioTriggerModel::tapCaption(const std::string& caption) { tapCaptionChanged.raise(caption); }

// A box only for the Start button; the capture a matrix effect asks for starts inside the
// output tick, where only the log may hear of a failure.
void AudioTriggerModel::warn(const std::string& text, const std::string& title)
{
    ctx_.prompter.message(text, MessageButtons::Ok, MessageIcon::Exclamation, title);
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
            ctx_.prompter.message(text);
    }
}

// A sound step starts capture unless it runs; the detector logs a device that fails
// (the step runs inside the output tick, so nothing is shown).
std::string AudioTriggerModel::startForMatrix()
{
    // Inside the output tick: a bad setting met by the load goes to the log, not a box.
    load(true);
    detector_.startForMatrix();
    syncTimers();
    return std::string();
}

void AudioTriggerModel::stopMetronome()
{
    detector_.ButtonPlus1_Click();
    syncTimers();
    changed.raise();
}

void AudioTriggerModel::tap()
{
    load();
    detector_.cmdBPM_Click(nowMs());
    syncTimers();
    changed.raise();
}

void AudioTriggerModel::syncTimers()
{
    if (detector_.captureTickOn) {
        if (capture_->interval() != detector_.controls.captureIntervalMs || !capture_->isActive())
            capture_->start(detector_.controls.captureIntervalMs);
    } else {
        capture_->stop();
    }
    if (detector_.metronomeOn != metronome_->isActive()) {
        if (detector_.metronomeOn)
            metronome_->start();
        else
            metronome_->stop();
    }
}

void AudioTriggerModel::captureTick()
{
    detector_.Timer1_Tick(nowMs());
    syncTimers();
    ticked.raise();
}

void AudioTriggerModel::metronomeTick()
{
    detector_.HiTime1_Tick();
    syncTimers();
    ticked.raise();
}

} // namespace brillor
