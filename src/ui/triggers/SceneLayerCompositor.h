#pragma once
// The video output's layers drawn on a QGraphicsScene: one pixmap item per layer, stacked
// by layer number, its opacity the layer's level, its picture the file's (or, for a clip,
// each frame as it comes) with the layer's colour adjustments, scaled over its rectangle.
// Views of the scene (the output window, its preview) show the same thing; snapshot()
// renders it.

#include "engine/triggers/LayerCompositor.h"
#include "engine/triggers/PixelAdjustments.h"

#include <QColor>
#include <QGraphicsScene>
#include <QImage>
#include <QObject>

#include <map>
#include <memory>

class QGraphicsPixmapItem;
class QMediaPlayer;
class QAudioOutput;
class QVideoSink;

namespace brillor {

class SceneLayerCompositor final : public QObject, public LayerCompositor {
public:
    // The output's background (colour number &H404040).
    static constexpr QRgb kBackground = 0xFF404040;

    explicit SceneLayerCompositor(QObject* parent = nullptr);
    ~SceneLayerCompositor() override;

    QGraphicsScene& scene() { return scene_; }
    // The output's size in pixels; the window sets it at every resize.
    void setOutputSize(int32_t width, int32_t height);
    QImage snapshot();

    int32_t outputWidth() const override { return width_; }
    int32_t outputHeight() const override { return height_; }
    void showPicture(int32_t layer, const std::filesystem::path& file, int32_t level) override;
    void showVideo(int32_t layer, const std::filesystem::path& file, const LayerRect& place, int32_t level) override;
    void setRectangle(int32_t layer, const LayerRect& place, int32_t level) override;
    void setLevel(int32_t layer, int32_t level) override;
    void setColour(int32_t layer, ColourAdjustment kind, int32_t value) override;
    void setRate(int32_t layer, double rate) override;
    void moveContent(int32_t from, int32_t to) override;
    void clearLayer(int32_t layer) override;

    // What a layer shows now (for tests and the preview); null when nothing.
    QImage layerPicture(int32_t layer) const;

private:
    struct Layer {
        QGraphicsPixmapItem* item = nullptr;
        QImage original;
        LayerRect place;
        PixelAdjustment colour;
        int32_t level = 0;
        QMediaPlayer* player = nullptr;
        QAudioOutput* audio = nullptr;
        QVideoSink* sink = nullptr;
    };

    Layer& layer(int32_t number);
    void dropContent(Layer& l);
    void redraw(int32_t number);
    void place(int32_t number);
    void connectFrames(int32_t number);

    QGraphicsScene scene_;
    int32_t width_ = 1024;
    int32_t height_ = 768;
    std::map<int32_t, Layer> layers_;
};

} // namespace brillor
