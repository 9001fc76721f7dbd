#include "ui/mainwindow/frmPlayBackManager.h"

#include "engine/output/OutputLoop.h"
#include "engine/mainwindow/PlaybackRegistry.h"
#include "engine/mainwindow/PlaybackWindow.h"
#include "engine/core/TickErrorLog.h"
#include "engine/core/StatusLine.h"
#include "engine/show/MainState.h"
#include "io/output/DmxFrameSender.h"
#include "ui/core/FormPosition.h"
#include "ui/core/KeepOnScreen.h"
#include "ui/core/UnloadForms.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPalette>
#include <QScreen>

#include <algorithm>
#include <chrono>
#include <exception>

namespace brillor {

namespace {

// A playback window's view. Closing it releases the playback (hides it for reuse); the
// window object stays in the registry.
class PlaybackSubWindow : public QMdiSubWindow {
public:
    PlaybackSubWindow(PlaybackWindow& window, QWidget& mainWindow, const std::filesystem::path& placementStore)
        : window_(window), mainWindow_(mainWindow), placementStore_(placementStore)
    {
        setObjectName(QStringLiteral("PlaybackView"));
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // Where this playback's window and the main window stood is kept for the next run.
        saveRestoreFormPosition(*this, QStringLiteral("SET"),
                                QStringLiteral("Playback %1").arg(window_.myPlaybackNumber()), placementStore_);
        saveRestoreFormPosition(mainWindow_, QStringLiteral("SET"), {}, placementStore_);
        event->ignore();
        window_.setVisible(false);
        hide();
    }

private:
    PlaybackWindow& window_;
    QWidget& mainWindow_;
    const std::filesystem::path& placementStore_;
};

// The least size the main window can be used at on its screen: the desk docked at its
// bottom is 14040 twips wide, and the button pages above it need room for their tabs and a
// few rows of buttons. A screen smaller than that is used whole. A stored place smaller than
// this is not taken.
QSize usableSize(const QWidget& window)
{
    QSize usable(14040 / 15, 9000 / 15);
    if (const QScreen* s = window.screen())
        usable = usable.boundedTo(s->availableGeometry().size());
    return usable;
}

// Where a playback window of this size first opens in the work area: at its top left, or,
// when the palette window stands there, beside it. Where no side holds it whole, it keeps
// at least off the palette's colour bar, below it and as tall as the room there.
QRect firstPlace(const QMdiArea& mdi, const QSize& size)
{
    const QRect area(QPoint(), mdi.viewport()->size());
    const QRect frame(QPoint(), size);
    for (QMdiSubWindow* sub : mdi.subWindowList()) {
        if (!sub->isVisible() || sub->objectName() != QLatin1String("frmPalettesFrame"))
            continue;
        const QRect palette = sub->geometry();
        if (const QRect beside = clearOf(frame, area, palette); !beside.intersects(palette))
            return beside;
        const QWidget* bar = sub->findChild<QWidget*>(QStringLiteral("pctColorPalette"));
        if (!bar || !bar->isVisible())
            break;
        const QRect barArea(bar->mapTo(mdi.viewport(), QPoint()), bar->size());
        if (const QRect placed = clearOf(frame, area, barArea); !placed.intersects(barArea))
            return placed;
        const int top = barArea.bottom() + 1;
        if (area.bottom() - top > 0)
            return QRect(0, top, std::min(size.width(), area.width()), std::min(size.height(), area.bottom() - top + 1));
        break;
    }
    return QRect(QPoint(), size);
}

// A playback window opens at the top left of the work area (frameless windows stack there;
// the desk's selector brings one forward) and keeps the place the operator gives it. The
// palette standing there is kept clear: its colour bar and presets are what the operator
// clicks next while recording. Until the operator moves it, the window takes that place
// again each time it shows or comes forward, as the palette may have come or gone meanwhile.
void keepOffPalette(const QMdiArea& mdi, QMdiSubWindow& view)
{
    if (view.isHidden())
        return;
    const QVariant given = view.property("firstPlace");
    if (given.isValid() && view.geometry() != given.toRect())
        return;
    const QRect placed = firstPlace(mdi, view.size());
    if (placed != view.geometry())
        view.setGeometry(placed);
    view.setProperty("firstPlace", placed);
}

} // namespace

frmPlayBackManager::frmPlayBackManager(PlaybackRegistry& registry, OutputLoop& loop,
                                       std::filesystem::path placementStore, QWidget* parent)
    : QMainWindow(parent), registry_(registry), loop_(loop), placementStore_(std::move(placementStore)),
      mdi_(new QMdiArea(this))
{
    setObjectName(QStringLiteral("frmPlayBackManager"));
    setWindowTitle(QStringLiteral("DMX Lighting Software"));
    mdi_->setBackground(Qt::black);
    setCentralWidget(mdi_);
    setAcceptDrops(true);
    saveRestoreFormPosition(*this, QStringLiteral("GET"), {}, placementStore_, usableSize(*this));

    outputTimer_.setTimerType(Qt::PreciseTimer);
    outputTimer_.setSingleShot(true);
    connect(&outputTimer_, &QTimer::timeout, this, &frmPlayBackManager::onOutputTimer);
    schedule_.setInterval(kDefaultOutputIntervalMs);
    setOutputTimerEnabled(true);
}

frmPlayBackManager::~frmPlayBackManager()
{
    outputTimer_.stop();
    // The views go one by one below: nothing restacks them on the way.
    keepPlaybackViewsUnder(nullptr);
    saveRestoreFormPosition(*this, QStringLiteral("SET"), {}, placementStore_);
    // The views go before the playback windows they show.
    for (QMdiSubWindow* view : views_)
        delete view;
    views_.clear();
    registry_.releaseAll();
}

TickSchedule::Nanos frmPlayBackManager::steadyNow()
{
    return std::chrono::duration_cast<TickSchedule::Nanos>(std::chrono::steady_clock::now().time_since_epoch());
}

void frmPlayBackManager::setFrameSender(DmxFrameSender* sender)
{
    sender_ = sender;
    if (sender_)
        sender_->setInterval(schedule_.interval());
}

void frmPlayBackManager::setOutputInterval(int ms)
{
    // The deadline already due keeps its time; the new spacing follows from it.
    schedule_.setInterval(ms);
    if (sender_)
        sender_->setInterval(schedule_.interval());
    if (timerEnabled_ && outputTimer_.isActive())
        outputTimer_.start(schedule_.waitMs(steadyNow()));
}

void frmPlayBackManager::setOutputTimerEnabled(bool enabled)
{
    if (!enabled && sender_) {
        // The outputs are about to change: the sender lets go of them until the next frame.
        sender_->takeBack();
        // The change runs to its end before the event loop turns again.
        if (!timerEnabled_ && !resendDue_) {
            resendDue_ = true;
            QTimer::singleShot(0, this, [this] { resendAfterChange(); });
        }
    }
    setOutputTicksEnabled(enabled);
}

void frmPlayBackManager::setOutputTicksEnabled(bool enabled)
{
    timerEnabled_ = enabled;
    if (enabled) {
        armTimer();
        return;
    }
    outputTimer_.stop();
}

void frmPlayBackManager::resendAfterChange()
{
    resendDue_ = false;
    // With the timer on, its next tick brings the frame; with no sender running (the quit
    // has stopped it) there is no wire to keep going.
    if (timerEnabled_ || inOutputTick_ || !sender_ || !sender_->running())
        return;
    try {
        loop_.sendDmxFrame();
    } catch (const std::exception& e) {
        if (tickLog_)
            tickLog_->logError(std::string(" Error Sending DMX:") + e.what());
    }
}

void frmPlayBackManager::armTimer()
{
    const TickSchedule::Nanos now = steadyNow();
    schedule_.start(now, schedule_.interval());
    outputTimer_.start(schedule_.waitMs(now));
}

void frmPlayBackManager::onOutputTimer()
{
    if (!timerEnabled_)
        return;
    struct InTick {
        bool& flag;
        explicit InTick(bool& f) : flag(f) { flag = true; }
        ~InTick() { flag = false; }
    } inTick(inOutputTick_);
    const TickSchedule::Nanos firedAt = steadyNow();
    const TickSchedule::Due due = schedule_.onTimer(firedAt);
    if (due.ticks > 0) {
        ++tickCount_;
        if (due.reanchored && tickLog_) {
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(due.late).count();
            tickLog_->logError(" Output timer stalled for " + std::to_string(ms) +
                               " ms: the missed ticks were skipped and the timer started again");
        }
        loop_.tickBatch(due.ticks, std::chrono::duration_cast<std::chrono::milliseconds>(firedAt).count());
        syncPlaybackViews();
        if (AfterTickPort* follower = afterTick.get())
            follower->afterTick();
        outputTicked.raise();
    }
    // A hook may have switched the timer off (or on again) during the tick.
    if (!timerEnabled_ || outputTimer_.isActive())
        return;
    outputTimer_.start(schedule_.waitMs(steadyNow()));
}

QMdiSubWindow* frmPlayBackManager::playbackView(int32_t position) const
{
    if (position < 1 || position > static_cast<int32_t>(views_.size()))
        return nullptr;
    return views_[static_cast<std::size_t>(position - 1)];
}

void frmPlayBackManager::bringPlaybackForward(int32_t playbackNumber)
{
    syncPlaybackViews();
    for (std::size_t i = 0; i < views_.size(); ++i) {
        if (registry_.window(static_cast<int32_t>(i) + 1).myPlaybackNumber() != playbackNumber || views_[i]->isHidden())
            continue;
        bringPlaybackViewForward(views_[i]);
        return;
    }
}

void frmPlayBackManager::bringPlaybackViewForward(QMdiSubWindow* view)
{
    if (!view || std::find(views_.begin(), views_.end(), view) == views_.end())
        return;
    if (std::find(broughtForward_.begin(), broughtForward_.end(), view) == broughtForward_.end())
        broughtForward_.push_back(view);
    view->show();
    view->raise();
    mdi_->setActiveSubWindow(view);
}

void frmPlayBackManager::keepPlaybackViewsUnder(QWidget* window)
{
    if (viewsUnder_)
        viewsUnder_->removeEventFilter(this);
    viewsUnder_ = window;
    broughtForward_.clear();
    if (viewsUnder_)
        viewsUnder_->installEventFilter(this);
    for (QMdiSubWindow* view : views_)
        keepUnderPages(view);
}

void frmPlayBackManager::keepUnderPages(QMdiSubWindow* view)
{
    // Hidden pages (programming mode) leave the views where they are; a view that merely is
    // not on screen yet (the main window still hidden at start-up) is placed all the same.
    if (!viewsUnder_ || viewsUnder_->isHidden() || view->isHidden() || viewsUnder_->parentWidget() != view->parentWidget())
        return;
    if (std::find(broughtForward_.begin(), broughtForward_.end(), view) != broughtForward_.end())
        return;
    const QObjectList& siblings = view->parentWidget()->children();
    if (siblings.indexOf(view) > siblings.indexOf(viewsUnder_.data()))
        view->stackUnder(viewsUnder_);
}

bool frmPlayBackManager::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Show || type == QEvent::ZOrderChange || type == QEvent::Hide) {
        if (watched == viewsUnder_.data()) {
            // The pages came forward (playback mode entered): what the operator brought above
            // them before is under them again, and stays there until asked for anew.
            if (type != QEvent::Hide)
                broughtForward_.clear();
        } else if (const auto view = std::find(views_.begin(), views_.end(), watched); view != views_.end()) {
            // Qt raises a subwindow as it shows or activates it, whoever showed it: a press that
            // starts a playback, the tick that shows a running one, the main window's own showing.
            if (type == QEvent::Hide && (*view)->isHidden())
                std::erase(broughtForward_, *view);
            else if (type != QEvent::Hide) {
                keepUnderPages(*view);
                keepOffPalette(*mdi_, **view);
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmPlayBackManager::resetBackColor()
{
    for (QMdiSubWindow* view : views_) {
        QWidget* content = view->widget();
        if (!content)
            continue;
        QPalette palette = content->palette();
        palette.setColor(QPalette::Window, QColor(0x40, 0x40, 0x40));
        content->setPalette(palette);
        content->setAutoFillBackground(true);
    }
}

void frmPlayBackManager::syncPlaybackViews()
{
    while (static_cast<int32_t>(views_.size()) < registry_.DocumentCount()) {
        PlaybackWindow& w = registry_.window(static_cast<int32_t>(views_.size()) + 1);
        QWidget* content = viewFactory_ ? viewFactory_(w) : nullptr;
        if (!content)
            content = new QLabel(QString::fromStdString(w.windowCaption()));
        auto* view = new PlaybackSubWindow(w, *this, placementStore_);
        view->setWidget(content);
        // Playback windows have no border of their own: the view carries its caption.
        view->setWindowFlags(Qt::SubWindow | Qt::FramelessWindowHint);
        mdi_->addSubWindow(view);
        view->resize(content->size());
        view->hide();
        view->installEventFilter(this);
        views_.push_back(view);
    }
    for (std::size_t i = 0; i < views_.size(); ++i) {
        PlaybackWindow& w = registry_.window(static_cast<int32_t>(i) + 1);
        QMdiSubWindow* view = views_[i];
        // The frame's title is made again only when the caption or the number it comes from
        // changed: this runs after every output tick.
        const std::string& caption = w.windowCaption();
        if (shownCaptions_.size() <= i)
            shownCaptions_.resize(i + 1);
        ShownCaption& shown = shownCaptions_[i];
        const int32_t number = caption.empty() ? w.myPlaybackNumber() : 0;
        if (!shown.known || shown.number != number || shown.caption != caption) {
            // A playback with nothing loaded has no caption yet: name it by its number.
            const QString title = caption.empty() ? QStringLiteral("Playback %1").arg(number)
                                                  : QString::fromStdString(caption);
            if (view->windowTitle() != title)
                view->setWindowTitle(title);
            shown = {caption, number, true};
        }
        if (view->isHidden() == w.isVisible()) {
            view->setVisible(w.isVisible());
            keepOffPalette(*mdi_, *view);
            // Also when it is to be shown with the main window, still hidden at start-up.
            keepUnderPages(view);
            // The main window shows itself with its first shown child.
            if (w.isVisible() && !isVisible())
                showMaximized();
        }
        if (viewRefresher_ && w.isVisible() && view->widget())
            viewRefresher_(*view->widget());
    }
}

void frmPlayBackManager::showStatusText(const std::string& text)
{
    ::brillor::showStatusText(statusLine_, mainState_ && mainState_->oneConsole, text);
}

void frmPlayBackManager::applyConsoleStyle()
{
    setWindowFlag(Qt::FramelessWindowHint, true);
    if (isVisible())
        show();
}

void frmPlayBackManager::unloadFormsExcept()
{
    // Every window but the palette window: the other top-level windows, then this
    // window's children. This window itself stays for the program's own way out.
    ::brillor::unloadFormsExcept(objectName());
    for (QMdiSubWindow* child : mdi_->subWindowList())
        if (!child->widget() || child->widget()->objectName() != QLatin1String("frmPalettes"))
            child->close();
}

void frmPlayBackManager::stopDMXOutput()
{
    if (!mainState_ || !mainState_->oneConsole)
        setWindowTitle(QString::fromLatin1(kDisconnectedCaption));
}

void frmPlayBackManager::showDeviceMessage(const std::string& text)
{
    // A note, not a question: it leaves the windows and menus free (a modal box would take
    // the operator's next clicks while nothing waits on its answer), and one standing with
    // the same text is brought forward instead of stacking a second over it.
    const QString said = QString::fromStdString(text);
    for (QMessageBox* shown : findChildren<QMessageBox*>(QStringLiteral("deviceMessage"), Qt::FindDirectChildrenOnly)) {
        if (shown->isVisible() && shown->text() == said) {
            shown->raise();
            return;
        }
    }
    auto* box = new QMessageBox(QMessageBox::NoIcon, windowTitle(), said, QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("deviceMessage"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
}

void frmPlayBackManager::closeEvent(QCloseEvent* event)
{
    // The quit sequence asks the operator and ends the program itself when confirmed.
    if (quit_ && quit_->quitFromWindowClose())
        event->ignore();
    else
        event->accept();
}

void frmPlayBackManager::dragEnterEvent(QDragEnterEvent* event)
{
    if (filesDropped.subscriberCount() > 0 && event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void frmPlayBackManager::dropEvent(QDropEvent* event)
{
    if (filesDropped.subscriberCount() == 0)
        return;
    std::vector<std::filesystem::path> files;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            files.emplace_back(url.toLocalFile().toStdString());
    event->acceptProposedAction();
    filesDropped.raise(files, playbackAt(event->position().toPoint()));
}

int32_t frmPlayBackManager::playbackAt(const QPoint& point) const
{
    for (const QWidget* w = childAt(point); w; w = w->parentWidget()) {
        const auto view = std::find(views_.begin(), views_.end(), w);
        if (view != views_.end()) {
            const auto position = static_cast<int32_t>(view - views_.begin()) + 1;
            return position <= registry_.DocumentCount() ? registry_.window(position).myPlaybackNumber() : 0;
        }
    }
    return 0;
}

} // namespace brillor
