#include "AudioTriggerWiring.h"

#include "AudioTriggerModel.h"

#include "engine/Context.h"
#include "engine/core/Prompter.h"
#include "engine/buttons/ButtonPages.h"
#include "engine/triggers/SchedulerModel.h"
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
#include <algorithm>

namespace brillor {

AudioTriggerWiring::AudioTriggerWiring(AudioTriggerWiringParts parts) : p_(std::move(parts))
{
    AudioTriggerModel& model = p_.model;
    changed_ = model.changed.subscribe([this] { refreshView(); });
    ticked_ = model.ticked.subscribe([this] { refreshLevels(); });
    // The scheduler's trigger returns at once for a call that is no click; it is made all
    // the same, so a schedule that listens to beats has its place.
    triggerCalled_ = model.triggerCalled.subscribe([this] {
        if (p_.scheduler)
            p_.scheduler->engine.callTheTrigger(false, 1, p_.scheduler->now());
    });
    beat_ = model.beat.subscribe([this] { p_.pages.autoPilot.recieveBeat(p_.pages.presses.nowMs()); });
    tapColour_ = model.tapColourChanged.subscribe([this](int32_t colour) {
        if (TapSyncPanel* panel = p_.shortcuts.tapSyncPanel())
            panel->cmdTap()->setThemeColour(colour);
    });
    tapCaption_ = model.tapCaptionChanged.subscribe([this](const std::string& caption) {
        if (TapSyncPanel* panel = p_.shortcuts.tapSyncPanel())
            panel->cmdTap()->setText(QString::fromStdString(caption));
    });
    wire();
}

AudioTriggerWiring::~AudioTriggerWiring() { delete frame_.data(); }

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

void AudioTriggerWiring::tapTempo() { p_.model.tap(); }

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
    if (p_.model.detector().devices.empty() && !toldNoSoundInput_) {
        toldNoSoundInput_ = true;
        p_.ctx.prompter.message(kNoSoundInput, MessageButtons::Ok, MessageIcon::Information, "Audio Trigger");
    }
}

void AudioTriggerWiring::refreshView()
{
    if (view_)
        view_->refresh();
}

void AudioTriggerWiring::refreshLevels()
{
    if (view_ && view_->isVisible())
        view_->refreshLevels();
}

BeatDetect& AudioTriggerWiring::window()
{
    if (!view_) {
        AudioTriggerModel& model = p_.model;
        model.load();
        view_ = new BeatDetect(model.detector(), model.settings());
        view_->nowMs = [&model] { return model.nowMs(); };
        commandDone_ = view_->commandDone.subscribe([&model] { model.syncTimers(); });
        closeAsked_ = view_->closeAsked.subscribe([this, &model] {
            model.syncTimers();
            // A window parked off the screen (45000, 45000 twips) keeps its stored place.
            if (frame_ && !p_.placementStore.empty() &&
                !(pixelsToTwips(frame_->x()) == 45000 && pixelsToTwips(frame_->y()) == 45000))
                saveRestoreFormPosition(*frame_, QStringLiteral("SET"), {}, p_.placementStore);
        });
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
