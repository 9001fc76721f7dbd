#pragma once
// The video output as the other windows reach it: the layer rules (VideoLayers) drawn by a
// scene (SceneLayerCompositor) into the borderless output window, which opens with the
// first media load. Place, size and monitor choice are kept as before under
// "frmMediaPlayer". Smoke name "video-output".

#include "engine/show/PreferencesServices.h"
#include "engine/triggers/VideoLayers.h"
#include "ui/show/VideoWindowStandIn.h"
#include "ui/triggers/SceneLayerCompositor.h"

#include <QPointer>

#include <filesystem>
#include <functional>
#include <string>

namespace brillor {

class clsEvent;
class frmMediaPlayer;

class VideoOutputWindow final : public VideoWindowService {
public:
    VideoOutputWindow(std::filesystem::path placementStore, QWidget* dialogParent, std::filesystem::path sequencesFolder,
                      std::function<void(clsEvent&)> sendEventToCurrentPlayback,
                      std::function<void(const std::string&)> log);
    ~VideoOutputWindow() override;

    VideoGeometry geometry() override { return placement_.geometry(); }
    void setGeometry(const VideoGeometry& twips) override;
    int32_t screenWidthPixels() override { return placement_.screenWidthPixels(); }
    int32_t screenHeightPixels() override { return placement_.screenHeightPixels(); }
    void clkVideoOptions_Click() override;
    void showPreviewWindow() override {}
    void savePosition() override;

    void setBrightness(int32_t v) override { layers_.setBrightness(v, 0); }
    void setContrast(int32_t v) override { layers_.setContrast(v, 0); }
    void setHue(int32_t v) override { layers_.setHue(v, 0); }
    void setSaturation(int32_t v) override { layers_.setSaturation(v, 0); }
    void setRate(double v) override;
    void moveLayer(int32_t left, int32_t top, int32_t width, int32_t height, int32_t layer, int32_t alpha) override
    {
        layers_.moveLayer(left, top, width, height, layer, alpha);
    }
    void clearall() override { layers_.clearall(); }
    bool setFileName(const std::filesystem::path& file, const std::string& sequence, int32_t fadeTime,
                     const std::string& settings) override;
    void updateTransperancy(const std::string& sequence, int32_t value) override
    {
        layers_.updateTransperancy(sequence, value);
    }

    // The output window, opened (and placed) when it is not.
    frmMediaPlayer* window();
    VideoLayers& layers() { return layers_; }
    SceneLayerCompositor& compositor() { return compositor_; }

private:
    void placeWindow();

    VideoWindowStandIn placement_;
    SceneLayerCompositor compositor_;
    VideoLayers layers_;
    QPointer<frmMediaPlayer> window_;
};

} // namespace brillor
