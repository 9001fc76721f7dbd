#include "ui/triggers/VideoOutputWindow.h"

#include "ui/core/Twips.h"
#include "ui/triggers/frmMediaPlayer.h"

#include <chrono>

namespace brillor {

VideoOutputWindow::VideoOutputWindow(std::filesystem::path placementStore, QWidget* dialogParent,
                                     std::filesystem::path sequencesFolder,
                                     std::function<void(clsEvent&)> sendEventToCurrentPlayback,
                                     std::function<void(const std::string&)> log)
    : placement_(std::move(placementStore), dialogParent),
      layers_(VideoLayerServices{compositor_, std::move(sequencesFolder), {}, {}, std::move(sendEventToCurrentPlayback),
                                 std::move(log)})
{
}

VideoOutputWindow::~VideoOutputWindow()
{
    if (window_) {
        window_->closing = nullptr;
        delete window_.data();
    }
}

frmMediaPlayer* VideoOutputWindow::window()
{
    if (!window_) {
        window_ = new frmMediaPlayer(compositor_);
        // The layers go with the window: a file loaded again after it closed shows again.
        window_->closing = [this] {
            layers_.clearall();
            layers_.closed();
        };
        placeWindow();
    }
    window_->show();
    return window_;
}

void VideoOutputWindow::placeWindow()
{
    if (!window_)
        return;
    const VideoGeometry g = placement_.geometry();
    if (g.width > 0 && g.height > 0)
        window_->setGeometry(g.left / kTwipsPerPixel, g.top / kTwipsPerPixel, g.width / kTwipsPerPixel,
                             g.height / kTwipsPerPixel);
}

void VideoOutputWindow::setGeometry(const VideoGeometry& twips)
{
    placement_.setGeometry(twips);
    placeWindow();
}

void VideoOutputWindow::clkVideoOptions_Click()
{
    placement_.fullScreen = fullScreen;
    placement_.clkVideoOptions_Click();
    placeWindow();
}

void VideoOutputWindow::savePosition() { placement_.savePosition(); }

void VideoOutputWindow::setRate(double v)
{
    const double now =
        std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    layers_.setRate(v, 0, now);
}

bool VideoOutputWindow::setFileName(const std::filesystem::path& file, const std::string& sequence, int32_t fadeTime,
                                    const std::string& settings)
{
    window();
    return layers_.setFileName(file, sequence, fadeTime, settings);
}

} // namespace brillor
