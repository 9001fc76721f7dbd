/*
 * Opens the video output window on demand and keeps its layers, its preview and the scheduler's
 * players in step with it. setFileName() goes through window(), which makes, places and shows the
 * window before the layers load the file. A move or resize of the window makes the players follow,
 * and closing it clears the layers. Placement is held in twips and turned into pixels here.
 */
#include "ui/triggers/VideoOutputWindow.h"
#include "io/core/SteadyClock.h"

#include "ui/core/Twips.h"
#include "ui/core/FormOnTop.h"
#include "ui/triggers/SchedulerPlayerWindow.h"
#include "ui/triggers/frmMediaPlayer.h"
#include "ui/triggers/frmVideoPreview.h"

#include <QGuiApplication>
#include <QScreen>


namespace brillor {

// placementStore is passed to placement_ before it is moved into placementStore_. Members
// initialise in declaration order, so placement_ must stay declared above placementStore_, and
// compositor_ above layers_, which is built on it.
VideoOutputWindow::VideoOutputWindow(std::filesystem::path placementStore, QWidget* dialogParent,
                                     std::filesystem::path sequencesFolder)
    : placement_(placementStore, dialogParent), layers_(VideoLayerServices{compositor_, std::move(sequencesFolder)}),
      placementStore_(std::move(placementStore))
{
    // From here on players_ asks this object for its rectangle and sends it the effects of play
    // state changes.
    playersSeat_ = players_.videoOutput.take(*this);
}

QRect VideoOutputWindow::outputRect()
{
    if (window_)
        return window_->geometry();
    const VideoGeometry g = placement_.geometry();
    // A placement with no width or height gives an empty rectangle, which the players ignore.
    return QRect(g.left / kTwipsPerPixel, g.top / kTwipsPerPixel, g.width / kTwipsPerPixel,
                 g.height / kTwipsPerPixel);
}

VideoOutputWindow::~VideoOutputWindow()
{
    // Both windows were given compositor_, so they are deleted here, before the members go. The
    // closing signal is cut first so that its handler does not clear the layers during
    // destruction.
    if (window_) {
        QObject::disconnect(window_, &frmMediaPlayer::closing, nullptr, nullptr);
        delete window_.data();
    }
    delete preview_.data();
}

frmMediaPlayer* VideoOutputWindow::window()
{
    if (!window_) {
        window_ = new frmMediaPlayer(compositor_);
        // The layers go with the window: a file loaded again after it closed shows again.
        QObject::connect(window_, &frmMediaPlayer::closing, window_, [this] {
            layers_.clearall();
            layers_.closed();
        });
        // Connected before the window is placed and shown, so players already open follow it from
        // the start.
        QObject::connect(window_, &frmMediaPlayer::placeChanged, window_, [this] { players_.followOutput(); });
        placeWindow();
        // A second screen is the output's: its top-left corner, the size kept.
        const QList<QScreen*> screens = QGuiApplication::screens();
        if (screens.size() > 1)
            window_->move(screens.at(1)->geometry().topLeft());
        window_->show();
        setFormOnTop(*window_, formOnTop);
        showPreviewWindow();
    }
    window_->show();
    return window_;
}

frmMediaPlayer* VideoOutputWindow::openWindow() const { return window_; }

frmVideoPreview* VideoOutputWindow::preview() const { return preview_; }

void VideoOutputWindow::showPreviewWindow()
{
    if ((previewState ? previewState() : 1) == 1)
        openPreview();
}

frmVideoPreview* VideoOutputWindow::openPreview()
{
    if (!preview_)
        preview_ = new frmVideoPreview(compositor_, placementStore_);
    preview_->show();
    setFormOnTop(*preview_, formOnTop);
    return preview_;
}

// A sound file playing on a scheduler player puts the open output away under its name;
// anything else brings it back. A closed output is not opened for it.
void VideoOutputWindow::applyPlayerEffect(const PlayerStateEffect& effect)
{
    if (!window_)
        return;
    switch (effect.output) {
    case PlayerStateEffect::Output::Leave: return;
    case PlayerStateEffect::Output::Restore:
        window_->setWindowTitle(QString());
        window_->showNormal();
        return;
    case PlayerStateEffect::Output::MinimiseTitled:
        window_->setWindowTitle(QString::fromStdString(effect.title));
        window_->showMinimized();
        return;
    }
}

void VideoOutputWindow::placeWindow()
{
    if (!window_)
        return;
    // A placement without a positive width and height is not applied, and the window keeps the
    // geometry it has.
    const VideoGeometry g = placement_.geometry();
    if (g.width > 0 && g.height > 0)
        window_->setGeometry(g.left / kTwipsPerPixel, g.top / kTwipsPerPixel, g.width / kTwipsPerPixel,
                             g.height / kTwipsPerPixel);
}

void VideoOutputWindow::setGeometry(const VideoGeometry& twips)
{
    // Stored even when no window is open; window() applies it at the next opening.
    placement_.setGeometry(twips);
    placeWindow();
}

void VideoOutputWindow::clkVideoOptions_Click()
{
    // Handed over first, so the click is handled with this object's current fullScreen; the open
    // window then moves to the resulting place.
    placement_.fullScreen = fullScreen;
    placement_.clkVideoOptions_Click();
    placeWindow();
}

void VideoOutputWindow::savePosition() { placement_.savePosition(); }

void VideoOutputWindow::setRate(double v)
{
    // The layers take the time in seconds: 2500 ms becomes 2.5.
    const double now = static_cast<double>(steadyClockMs()) / 1000.0;
    layers_.setRate(v, 0, now);
}

bool VideoOutputWindow::setFileName(const std::filesystem::path& file, const std::string& sequence, int32_t fadeTime,
                                    const std::string& settings)
{
    // The output opens before the load, so it is there even when the load returns false.
    window();
    return layers_.setFileName(file, sequence, fadeTime, settings);
}

} // namespace brillor
