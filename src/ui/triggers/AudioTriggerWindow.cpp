#include "AudioTriggerWindow.h"

#include "engine/core/Prompter.h"
#include "engine/show/MainState.h"
#include "engine/triggers/AudioTriggerModel.h"
#include "io/core/SteadyClock.h"
#include "ui/buttons/frmSequenceShortcuts.h"
#include "ui/core/FormPosition.h"
#include "ui/core/KeepOnScreen.h"
#include "ui/core/SkinnedButton.h"
#include "ui/core/Twips.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/programmer/HotKeyFilter.h"
#include "ui/triggers/BeatDetect.h"

#include <QMdiArea>
#include <QRadioButton>
#include <algorithm>

namespace brillor {

AudioTriggerWindow::AudioTriggerWindow(AudioTriggerWindowParts parts) : p_(std::move(parts))
{
    AudioTriggerModel& model = p_.model;
    changed_ = model.changed.subscribe([this] {
        if (view_)
            view_->refresh();
    });
    ticked_ = model.ticked.subscribe([this] {
        if (view_ && view_->isVisible())
            view_->refreshLevels();
    });
    tapColour_ = model.tapColourChanged.subscribe([this](int32_t colour) {
        if (TapSyncPanel* panel = p_.shortcuts.tapSyncPanel())
            panel->cmdTap()->setThemeColour(colour);
    });
    tapCaption_ = model.tapCaptionChanged.subscribe([this](const std::string& caption) {
        if (TapSyncPanel* panel = p_.shortcuts.tapSyncPanel())
            panel->cmdTap()->setText(QString::fromStdString(caption));
    });
    if (TapSyncPanel* panel = p_.shortcuts.tapSyncPanel()) {
        tapSyncSeat_ = panel->audioTrigger.take(*this);
        // "Global": every playback follows the tempo, not only those in Audio trigger mode.
        MainState& state = p_.mainState;
        QObject::connect(panel->optAll(0), &QRadioButton::toggled, panel,
                         [&state](bool global) { state.tapAllPlaybacks = global; });
    }
}

AudioTriggerWindow::~AudioTriggerWindow() { delete frame_.data(); }

void AudioTriggerWindow::tapTempo() { p_.model.tap(steadyClockMs()); }

bool AudioTriggerWindow::triggerWindowVisible() const { return visible(); }

void AudioTriggerWindow::showTriggerWindow(bool on, int globalLeft)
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
        p_.prompter.message(kNoSoundInput, MessageButtons::Ok, MessageIcon::Information, "Audio Trigger");
    }
}

BeatDetect& AudioTriggerWindow::window()
{
    if (!view_) {
        AudioTriggerModel& model = p_.model;
        model.load();
        view_ = new BeatDetect(model.detector(), model.settings());
        view_->nowMs = steadyClockMs;
        commandDone_ = view_->commandDone.subscribe([&model] { model.switched.raise(); });
        closeAsked_ = view_->closeAsked.subscribe([this, &model] {
            model.switched.raise();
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
int AudioTriggerWindow::underThePages() const
{
    const QWidget* pages = p_.shortcuts.parentWidget();
    return pages && pages->isVisible() ? pages->geometry().bottom() + 1 : 0;
}

void AudioTriggerWindow::show()
{
    window();
    view_->refresh();
    if (const int line = underThePages(); line > 0)
        frame_->move(frame_->x(), line);
    // Tap Sync, whose "Trigger Settings" opens it, stays in reach.
    openInFront(*frame_, shownGlobalRect(p_.shortcuts.tapSyncPanel()));
}

void AudioTriggerWindow::hide()
{
    if (frame_)
        frame_->hide();
}

bool AudioTriggerWindow::visible() const { return frame_ && frame_->isVisible(); }

} // namespace brillor
