#pragma once
// The video output as the other windows reach it: the layer rules (VideoLayers) drawn by a
// scene (SceneLayerCompositor) into the borderless output window, which opens with the
// first media load (on the second screen when there is one) and brings up its mirror
// "Video Output Preview" when the preview setting allows. Place, size and monitor choice
// are kept as before under "frmMediaPlayer". It carries the scheduler's two media players
// over its rectangle. Smoke names "video-output" and "video-preview".

#include "engine/show/PreferencesServices.h"
#include "engine/triggers/VideoLayers.h"
#include "ui/show/VideoWindowPlacement.h"
#include "ui/triggers/SceneLayerCompositor.h"
#include "ui/triggers/SchedulerPlayers.h"

#include <QPointer>

#include <filesystem>
#include <functional>
#include <string>

namespace brillor {

class clsEvent;
class frmMediaPlayer;
class frmVideoPreview;

class VideoOutputWindow final : public VideoWindowService, private PlayerVideoOutput {
public:
    VideoOutputWindow(std::filesystem::path placementStore, QWidget* dialogParent,
                      std::filesystem::path sequencesFolder);
    ~VideoOutputWindow() override;

    VideoGeometry geometry() override { return placement_.geometry(); }
    void setGeometry(const VideoGeometry& twips) override;
    int32_t screenWidthPixels() override { return placement_.screenWidthPixels(); }
    int32_t screenHeightPixels() override { return placement_.screenHeightPixels(); }
    void clkVideoOptions_Click() override;
    // Opens the preview when the preview setting is 1; an open preview stays either way.
    void showPreviewWindow() override;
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
    // The output window if it is open.
    frmMediaPlayer* openWindow() const;
    frmVideoPreview* preview() const;
    // The mirror, opened (on top) whatever the setting says.
    frmVideoPreview* openPreview();
    SchedulerPlayers& players() { return players_; }
    // zel.ini [VideoPreview] "State"; unset: 1.
    std::function<int32_t()> previewState;
    VideoLayers& layers() { return layers_; }
    SceneLayerCompositor& compositor() { return compositor_; }

private:
    void placeWindow();
    void applyPlayerEffect(const PlayerStateEffect& effect);
    // PlayerVideoOutput: the players lie over the output window, or where it will open.
    QRect outputRect() override;
    void outputChange(const PlayerStateEffect& effect) override { applyPlayerEffect(effect); }

    VideoWindowPlacement placement_;
    SceneLayerCompositor compositor_;
    VideoLayers layers_;
    QPointer<frmMediaPlayer> window_;
    std::filesystem::path placementStore_;
    QPointer<frmVideoPreview> preview_;
    SchedulerPlayers players_;
    Subscription playersSeat_;
};

} // namespace brillor
