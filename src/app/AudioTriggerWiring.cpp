#include "AudioTriggerWiring.h"

#include "engine/Context.h"
#include "engine/core/Prompter.h"
#include "engine/buttons/ButtonPages.h"
#include "engine/mainwindow/RegistryPlaybackHost.h"
#include "engine/programmer/DeskController.h"
#include "engine/programmer/HotKeys.h"
#include "engine/triggers/SchedulerModel.h"
#include "io/triggers/QtAudioCapture.h"
#include "ui/buttons/TapSyncPanel.h"
#include "ui/buttons/frmSequenceShortcuts.h"
#include "ui/core/FormPosition.h"
#include "ui/core/KeepOnScreen.h"
#include "ui/core/SkinnedButton.h"
#include "ui/core/Twips.h"
#include "ui/core/WindowFactories.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/programmer/HotKeyFilter.h"
#include "ui/triggers/BeatDetect.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>
#include <chrono>

namespace brillor {

AudioTriggerWiring::AudioTriggerWiring(AudioTriggerWiringParts parts)
    : p_(std::move(parts)), ownInput_(p_.input ? nullptr : std::make_unique<QtAudioCapture>()),
      detector_(*this, p_.input ? p_.input : ownInput_.get()), settings_(detector_, p_.ctx.settings)
{
    capture_ = std::make_unique<QTimer>();
    capture_->setTimerType(Qt::PreciseTimer);
    QObject::connect(capture_.get(), &QTimer::timeout, [this] { captureTick(); });
    metronome_ = std::make_unique<QTimer>();
    metronome_->setTimerType(Qt::PreciseTimer);
    metronome_->setInterval(kMetronomeIntervalMs);
    QObject::connect(metronome_.get(), &QTimer::timeout, [this] { metronomeTick(); });
    wire();
}

AudioTriggerWiring::~AudioTriggerWiring()
{
    capture_->stop();
    metronome_->stop();
    delete frame_.data();
}

int64_t AudioTriggerWiring::nowMs() const
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void AudioTriggerWiring::setFadeTime(int32_t bpm) { p_.ctx.playbackRegistry.setFadeTime(bpm); }

// The scheduler's trigger returns at once for a call that is no click; it is made all the
// same, so a schedule that listens to beats has its place.
void AudioTriggerWiring::callTheTrigger()
{
    if (p_.scheduler)
        p_.scheduler->engine.callTheTrigger(false, 1, p_.scheduler->now());
}

void AudioTriggerWiring::recieveBeat() { p_.pages.autoPilot.recieveBeat(p_.pages.presses.nowMs()); }

void AudioTriggerWiring::sendAudioDataToPlaybacks(const std::vector<float>& spectrum)
{
    p_.ctx.playbackOperations.sendAudioDataToPlaybacks(spectrum);
}

void AudioTriggerWiring::tapColour(int32_t colour)
{
    if (TapSyncPanel* panel = p_.shortcuts.tapSyncPanel())
        panel->cmdTap()->setThemeColour(colour);
}

void AudioTriggerWiring::tapCaption(const std::string& caption)
{
    if (TapSyncPanel* panel = p_.shortcuts.tapSyncPanel())
        panel->cmdTap()->setText(QString::fromStdString(caption));
}

// A box only for the Start button; the capture a matrix effect asks for starts inside the
// output tick, where only the log may hear of a failure.
void AudioTriggerWiring::warn(const std::string& text, const std::string& title)
{
    p_.ctx.prompter.message(text, MessageButtons::Ok, MessageIcon::Exclamation, title);
}

void AudioTriggerWiring::log(const std::string& text)
{
    if (p_.log)
        p_.log(text);
}

// A sound step starts capture unless it runs; the detector logs a device that fails
// (the step runs inside the output tick, so nothing is shown).
std::string AudioTriggerWiring::startForMatrix()
{
    // Inside the output tick: a bad setting met by the load goes to the log, not a box.
    load(true);
    detector_.startForMatrix();
    syncTimers();
    return std::string();
}

void AudioTriggerWiring::wire()
{
    Context& ctx = p_.ctx;
    if (TapSyncPanel* panel = p_.shortcuts.tapSyncPanel()) {
        tapSyncSeat_ = panel->audioTrigger.take(*this);
        // "Global": every playback follows the tempo, not only those in Audio trigger mode.
        QObject::connect(panel->optAll(0), &QRadioButton::toggled, panel,
                         [&ctx](bool global) { ctx.mainState.tapAllPlaybacks = global; });
    }
}

void AudioTriggerWiring::tapTempo() { tap(); }

bool AudioTriggerWiring::triggerWindowVisible() const { return visible(); }

void AudioTriggerWiring::showTriggerWindow(bool on, int globalLeft)
{
    if (!on) {
        hide();
        return;
    }
    window();
    const QPoint inArea = p_.window.mdiArea()->viewport()->mapFromGlobal(QPoint(globalLeft, 0));
    frame_->move(std::max(0, inArea.x()), frame_->y());
    show();
    // Without a sound input the window can only tap: the operator is told why, once a run
    // (the list of inputs is read once, so nothing changes before the next start).
    if (detector_.devices.empty() && !toldNoSoundInput_) {
        toldNoSoundInput_ = true;
        p_.ctx.prompter.message(kNoSoundInput, MessageButtons::Ok, MessageIcon::Information, "Audio Trigger");
    }
}

// The window's load, run by whatever reaches the detector first: the device list, the
// settings and the tempo. What it meets is shown in a box, or logged inside the tick.
void AudioTriggerWiring::load(bool insideTick)
{
    if (loaded_)
        return;
    loaded_ = true;
    for (const std::string& text : settings_.load()) {
        if (insideTick)
            log(text);
        else
            p_.ctx.prompter.message(text);
    }
}

void AudioTriggerWiring::stopMetronome()
{
    detector_.ButtonPlus1_Click();
    syncTimers();
    refreshView();
}

void AudioTriggerWiring::tap()
{
    load();
    detector_.cmdBPM_Click(nowMs());
    syncTimers();
    refreshView();
}

void AudioTriggerWiring::syncTimers()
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

void AudioTriggerWiring::captureTick()
{
    detector_.Timer1_Tick(nowMs());
    syncTimers();
    if (view_ && view_->isVisible())
        view_->refreshLevels();
}

void AudioTriggerWiring::metronomeTick()
{
    detector_.HiTime1_Tick();
    syncTimers();
    if (view_ && view_->isVisible())
        view_->refreshLevels();
}

void AudioTriggerWiring::refreshView()
{
    if (view_)
        view_->refresh();
}

BeatDetect& AudioTriggerWiring::window()
{
    if (!view_) {
        load();
        view_ = new BeatDetect(detector_, settings_);
        view_->nowMs = [this] { return nowMs(); };
        view_->commandDone = [this] { syncTimers(); };
        view_->queryUnload = [this] {
            const bool unload = settings_.Form_QueryUnload();
            syncTimers();
            // A window parked off the screen (45000, 45000 twips) keeps its stored place.
            if (frame_ && !p_.placementStore.empty() &&
                !(pixelsToTwips(frame_->x()) == 45000 && pixelsToTwips(frame_->y()) == 45000))
                saveRestoreFormPosition(*frame_, QStringLiteral("SET"), {}, p_.placementStore);
            return unload;
        };
        p_.keyFilter.watch(*view_);
        frame_ = p_.window.mdiArea()->addSubWindow(view_, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        frame_->setObjectName(QStringLiteral("audioTriggerFrame"));
        frame_->setWindowTitle(QStringLiteral("Audio Trigger"));
        frame_->setAttribute(Qt::WA_DeleteOnClose, true);
        // A quarter of the work area wide, a fifth high, centred, on the line under the pages.
        const QSize area = p_.window.mdiArea()->viewport()->size();
        const int width = std::max(twipsToPixels(BeatDetect::kDesignWidthTwips), area.width() / 4 - twipsToPixels(100));
        const int height = std::max(twipsToPixels(BeatDetect::kDesignHeightTwips), area.height() * 21 / 100);
        frame_->setGeometry(std::max(0, area.width() / 2 - width / 2), underThePages(), width, height);
    }
    return *view_;
}

// The line the group panel stands on, under the button pages while they show: the window
// comes up there, clear of the page tabs and the buttons.
int AudioTriggerWiring::underThePages() const
{
    const QWidget* pages = p_.shortcuts.parentWidget();
    return pages && pages->isVisible() ? pages->geometry().bottom() + 1 : 0;
}

void AudioTriggerWiring::show()
{
    window();
    view_->refresh();
    if (const int line = underThePages(); line > 0)
        frame_->move(frame_->x(), line);
    // Tap Sync, whose "Trigger Settings" opens it, stays in reach.
    openInFront(*frame_, shownGlobalRect(p_.shortcuts.tapSyncPanel()));
}

void AudioTriggerWiring::hide()
{
    if (frame_)
        frame_->hide();
}

bool AudioTriggerWiring::visible() const { return frame_ && frame_->isVisible(); }

void AudioTriggerWiring::install(WindowFactories& windows)
{
    windows.add("audio-trigger", [this]() -> QWidget* {
        show();
        return frame_;
    });
}

} // namespace brillor
