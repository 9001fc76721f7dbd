#pragma once
// The program's multiple-document main window. It hosts every other window as a child,
// shows the playback windows of the registry and carries the output timer, whose tick
// runs the output loop. The timer keeps to absolute deadlines on the steady clock; when it
// comes back late the missed engine ticks run as one batch.

#include "engine/mainwindow/PlaybackFrontPort.h"
#include "engine/core/Notice.h"
#include "engine/core/Seat.h"
#include "engine/output/DmxScanHost.h"
#include "engine/mainwindow/MouseWheelTarget.h"
#include "engine/output/TickSchedule.h"
#include "engine/show/MainWindowService.h"
#include "engine/show/OutputIntervalPort.h"
#include "engine/show/QuitPort.h"
#include "ui/core/WidgetStatusLine.h"

#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class QMdiArea;
class QMdiSubWindow;

namespace brillor {

class DmxFrameSender;
class OutputLoop;
class PlaybackRegistry;
class TickErrorLog;
class PlaybackWindow;
struct MainState;

// What runs after every output tick: the wire's errors and the devices' requested rescan.
class AfterTickPort {
public:
    virtual ~AfterTickPort() = default;
    virtual void afterTick() = 0;
};

class frmPlayBackManager : public QMainWindow,
                           public MainWindowService,
                           public OutputIntervalPort,
                           public DmxScanHost,
                           public MouseWheelTarget,
                           public PlaybackFrontPort {
    Q_OBJECT
public:
    static constexpr int32_t kDefaultOutputIntervalMs = 33;

    // The window restores its placement from the store as it loads and keeps it there as it
    // unloads.
    frmPlayBackManager(PlaybackRegistry& registry, OutputLoop& loop, std::filesystem::path placementStore,
                       QWidget* parent = nullptr);
    ~frmPlayBackManager() override;

    QMdiArea* mdiArea() const { return mdi_; }
    // Console mode prints the status texts on the top bar's label.
    void setTopBarStatusLabel(QLabel* label) { statusLine_.setTopBarLabel(label); }
    // True while the output timer's slot runs (the tick and what follows it).
    bool inOutputTick() const { return inOutputTick_; }

    // The programming window's shared members (console mode); null until wired.
    void setMainState(MainState* mainState) { mainState_ = mainState; }

    // The output timer. It runs from the window's creation; the interval is in milliseconds.
    int32_t outputInterval() const override { return schedule_.interval(); }
    void setOutputInterval(int ms) override;
    bool outputTimerEnabled() const override { return timerEnabled_; }
    // DmxScanHost: off while the outputs themselves are reconfigured (an interface scan, a
    // hold for an interface or for Art-Net), on again afterwards. Off, the sender lets go of
    // every output until the next frame; when the timer was off already (a dialog or a load
    // has it off), that frame is composed as soon as the change is over.
    void setOutputTimerEnabled(bool enabled) override;
    // The timer alone: off while a dialog, a load, a save or a new show keeps the tables
    // still. No tick runs, but the wire keeps sending the last frame at the output rate, as
    // an interface with a refresh of its own would, so fixtures and nodes keep their levels.
    void setOutputTicksEnabled(bool enabled);
    // Runs after every tick while its module stands.
    Seat<AfterTickPort> afterTick;
    // Raised after every tick that ran, once its frame is out: the windows that follow the
    // live levels without a timer of their own while nothing moves hear it.
    Notice<> outputTicked;
    // The wire's sender: it follows the interval and gets the outputs taken back for each
    // change of the outputs themselves. Null: none.
    void setFrameSender(DmxFrameSender* sender);
    // Where a stall beyond the catch-up limit is noted (app.log).
    void setTickLog(TickErrorLog* log) { tickLog_ = log; }

    // MainWindowService
    void showStatusText(const std::string& text) override;
    void applyConsoleStyle() override;
    void unloadFormsExcept() override;

    // DmxScanHost: USB output stopped; the caption says so unless in console mode.
    void stopDMXOutput() override;
    void showScanStatus(const std::string& text) override { showStatusText(text); }
    // Shown without blocking the caller (the scan may run inside a tick).
    void showDeviceMessage(const std::string& text) override;
    // Timer firings that ran ticks.
    int64_t tickCount() const { return tickCount_; }
    int64_t lateTicks() const { return schedule_.lateTicks(); }
    int64_t caughtUpTicks() const { return schedule_.caughtUpTicks(); }
    int64_t reanchors() const { return schedule_.reanchors(); }

    // The content widget of a playback window's view; without one a plain label stands in.
    using PlaybackViewFactory = std::function<QWidget*(PlaybackWindow&)>;
    void setPlaybackViewFactory(PlaybackViewFactory factory) { viewFactory_ = std::move(factory); }
    // Redraws a shown view's content from its playback; runs after every tick.
    void setPlaybackViewRefresher(std::function<void(QWidget&)> refresher) { viewRefresher_ = std::move(refresher); }
    // Adds a view for each new playback window and lets every view follow its window's
    // visibility and caption. Runs after every tick.
    void syncPlaybackViews();
    // While this window of the work area shows (the button pages in playback mode), a
    // playback view stays under it, however it came up or was raised: whatever started the
    // playback (a click, the web remote, MIDI, a timeline button, the show's start) and
    // whatever Qt activates, the pages stay in reach. Only the operator's own request
    // (bringPlaybackViewForward) puts a view above them, until the pages come forward again.
    void keepPlaybackViewsUnder(QWidget* window);
    // The view of the playback window at list position 1..DocumentCount (null before sync).
    QMdiSubWindow* playbackView(int32_t position) const;
    // The view of the first visible window with the playback number comes in front of the
    // others and becomes the active one.
    void bringPlaybackForward(int32_t playbackNumber) override;
    // The operator asked for this playback view: it shows in front of every other window of
    // the work area, the pages too, and becomes the active one.
    void bringPlaybackViewForward(QMdiSubWindow* view);
    // Every playback window's background back to the dark grey &H404040.
    void resetBackColor();

    // The program's quit sequence. Closing the window never closes it by itself: it asks
    // the port instead, which ends the program when the operator confirms. Without one, or
    // once the program is ending, the window closes.
    void setQuitPort(QuitPort& quit) { quit_ = &quit; }
    // Files dropped from the desktop onto the window, with the number of the playback whose
    // view they were dropped on (0 when they landed elsewhere).
    Notice<const std::vector<std::filesystem::path>&, int32_t> filesDropped; // files, playback under the pointer
    // The number of the playback whose view lies under the point (window coordinates); 0 when none.
    int32_t playbackAt(const QPoint& point) const;

    // The wheel over the main window itself does nothing.
    void mouseWheel(int32_t, int32_t, int32_t, int32_t) override {}

    // The steady clock.
    static TickSchedule::Nanos steadyNow();

protected:
    void closeEvent(QCloseEvent* event) override;
    // Watches the playback views and the pages for showing and restacking.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void onOutputTimer();
    void armTimer();
    // After a change of the outputs while the timer is off: a frame for the outputs as they
    // now are, so the wire carries on without waiting for the timer.
    void resendAfterChange();
    // Puts the view back under the pages when it came above them without the operator's asking.
    void keepUnderPages(QMdiSubWindow* view);

    PlaybackRegistry& registry_;
    OutputLoop& loop_;
    std::filesystem::path placementStore_;
    QMdiArea* mdi_;
    QTimer outputTimer_;
    TickSchedule schedule_;
    DmxFrameSender* sender_ = nullptr;
    TickErrorLog* tickLog_ = nullptr;
    QuitPort* quit_ = nullptr;
    bool timerEnabled_ = false;
    bool inOutputTick_ = false;
    bool resendDue_ = false;
    int64_t tickCount_ = 0;
    PlaybackViewFactory viewFactory_;
    std::function<void(QWidget&)> viewRefresher_;
    MainState* mainState_ = nullptr;
    WidgetStatusLine statusLine_{this, nullptr};
    std::vector<QMdiSubWindow*> views_;
    QPointer<QWidget> viewsUnder_;
    // The views the operator brought in front of the pages, until they hide or the pages come
    // forward.
    std::vector<QMdiSubWindow*> broughtForward_;
    // What each view's frame title was last made from: the playback's caption, and its
    // number while the caption is empty.
    struct ShownCaption {
        std::string caption;
        int32_t number = 0;
        bool known = false;
    };
    std::vector<ShownCaption> shownCaptions_;
};

} // namespace brillor
