/*
 * Stacks numbered picture and video layers in a graphics scene and renders that scene into an
 * image. A picture file or a clip's frame lands in the layer's original; redraw makes a
 * colour-adjusted pixmap from it, and place scales this over the layer's rectangle and sets its
 * opacity. Setters make a layer on first use through layer(), while moving, clearing and reading
 * leave an unknown number alone. Colours and rectangle outlast the content, so they apply to what
 * the layer shows next.
 */
#include "ui/triggers/SceneLayerCompositor.h"

#include "io/triggers/MediaBackend.h"

#include <QAudioOutput>
#include <QGraphicsPixmapItem>
#include <QMediaPlayer>
#include <QPainter>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

#include <algorithm>

namespace brillor {

SceneLayerCompositor::SceneLayerCompositor(QObject* parent) : QObject(parent)
{
    scene_.setBackgroundBrush(QColor::fromRgb(kBackground));
    scene_.setSceneRect(0, 0, width_, height_);
}

SceneLayerCompositor::~SceneLayerCompositor()
{
    // The players and their outputs have no parent object and must be deleted here; the pixmap
    // items belong to scene_, which deletes them itself.
    for (auto& [number, l] : layers_)
        dropContent(l);
}

void SceneLayerCompositor::setOutputSize(int32_t width, int32_t height)
{
    // At least 1 x 1, as a QImage of zero size is null and could not be painted on. Layers already
    // made keep their rectangles; only later ones start at the new size.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    scene_.setSceneRect(0, 0, width_, height_);
}

QImage SceneLayerCompositor::snapshot()
{
    QImage picture(width_, height_, QImage::Format_ARGB32_Premultiplied);
    picture.fill(QColor::fromRgb(kBackground));
    QPainter painter(&picture);
    scene_.render(&painter, QRectF(0, 0, width_, height_), scene_.sceneRect());
    return picture;
}

SceneLayerCompositor::Layer& SceneLayerCompositor::layer(int32_t number)
{
    Layer& l = layers_[number];
    if (!l.item) {
        l.item = scene_.addPixmap(QPixmap());
        // The number is also the stacking order: layer 3 covers layer 2.
        l.item->setZValue(number);
        l.item->setTransformationMode(Qt::SmoothTransformation);
        l.place = LayerRect{0, 0, width_, height_};
    }
    return l;
}

void SceneLayerCompositor::dropContent(Layer& l)
{
    if (l.player) {
        // The player goes before the audio output and sink it plays into.
        l.player->stop();
        delete l.player;
        delete l.audio;
        delete l.sink;
        l.player = nullptr;
        l.audio = nullptr;
        l.sink = nullptr;
    }
    l.original = QImage();
}

// The layer's picture again from its original, with its colours and over its rectangle.
void SceneLayerCompositor::redraw(int32_t number)
{
    Layer& l = layer(number);
    // With no picture, place is not called; the stored level and rectangle take effect with the
    // next one.
    if (l.original.isNull()) {
        l.item->setPixmap(QPixmap());
        return;
    }
    QImage picture = l.original.convertToFormat(QImage::Format_ARGB32);
    // Rows of 32-bit pixels have no padding, so bytes / 4 is the pixel count: 640 x 480 gives
    // 1228800 / 4 = 307200. The work is done on a copy, so repeated colour changes start from the
    // original and do not add up.
    adjustPixels(reinterpret_cast<uint32_t*>(picture.bits()), static_cast<std::size_t>(picture.sizeInBytes() / 4),
                 l.colour);
    l.item->setPixmap(QPixmap::fromImage(std::move(picture)));
    place(number);
}

void SceneLayerCompositor::place(int32_t number)
{
    Layer& l = layer(number);
    l.item->setOpacity(std::clamp(l.level, 0, 255) / 255.0);
    const QSizeF size = l.item->pixmap().size();
    if (size.isEmpty() || l.place.width <= 0 || l.place.height <= 0) {
        l.item->setVisible(false);
        return;
    }
    l.item->setVisible(true);
    // Width and height scale separately, so the picture fills the rectangle without keeping its
    // proportions: 640 x 480 over 1280 x 720 is stretched by 2 and 1.5.
    l.item->setTransform(QTransform::fromScale(l.place.width / size.width(), l.place.height / size.height()));
    l.item->setPos(l.place.left, l.place.top);
}

void SceneLayerCompositor::showPicture(int32_t number, const std::filesystem::path& file, int32_t level)
{
    Layer& l = layer(number);
    dropContent(l);
    l.original = QImage(QString::fromStdString(file.string()));
    l.level = level;
    redraw(number);
}

void SceneLayerCompositor::showVideo(int32_t number, const std::filesystem::path& file, const LayerRect& where,
                                     int32_t level)
{
    Layer& l = layer(number);
    dropContent(l);
    l.place = where;
    l.level = level;
    // The original was just dropped, so this blanks the layer until the clip's first frame
    // arrives.
    redraw(number);
    chooseMediaBackend();
    l.player = new QMediaPlayer;
    l.audio = new QAudioOutput;
    l.sink = new QVideoSink;
    if (hasSoundOutput())
        l.player->setAudioOutput(l.audio);
    l.player->setVideoSink(l.sink);
    connectFrames(number);
    l.player->setSource(QUrl::fromLocalFile(QString::fromStdString(file.string())));
    l.player->play();
}

void SceneLayerCompositor::connectFrames(int32_t number)
{
    QVideoSink* sink = layers_.at(number).sink;
    // The handler holds the layer number by value, so a moved clip needs a new connection, and the
    // old one must go or frames would be handled under the old number as well.
    disconnect(sink, nullptr, this, nullptr);
    connect(sink, &QVideoSink::videoFrameChanged, this, [this, number, sink](const QVideoFrame& frame) {
        // A frame counts only if the layer still exists and still owns this sink.
        const auto it = layers_.find(number);
        if (it == layers_.end() || it->second.sink != sink || !frame.isValid())
            return;
        it->second.original = frame.toImage();
        redraw(number);
    });
}

void SceneLayerCompositor::setRectangle(int32_t number, const LayerRect& where, int32_t level)
{
    Layer& l = layer(number);
    l.place = where;
    l.level = level;
    place(number);
}

void SceneLayerCompositor::setLevel(int32_t number, int32_t level)
{
    Layer& l = layer(number);
    l.level = level;
    l.item->setOpacity(std::clamp(level, 0, 255) / 255.0);
}

void SceneLayerCompositor::setColour(int32_t number, ColourAdjustment kind, int32_t value)
{
    Layer& l = layer(number);
    switch (kind) {
    case ColourAdjustment::Brightness:
        l.colour.brightness = value;
        break;
    case ColourAdjustment::Contrast:
        l.colour.contrast = value;
        break;
    case ColourAdjustment::Hue:
        l.colour.hue = value;
        break;
    case ColourAdjustment::Saturation:
        l.colour.saturation = value;
        break;
    }
    redraw(number);
}

void SceneLayerCompositor::setRate(int32_t number, double rate)
{
    Layer& l = layer(number);
    if (l.player)
        l.player->setPlaybackRate(rate);
}

void SceneLayerCompositor::moveContent(int32_t from, int32_t to)
{
    if (from == to || !layers_.count(from))
        return;
    // Whatever stood at the target number is lost, together with its colours and rectangle.
    if (const auto old = layers_.find(to); old != layers_.end()) {
        dropContent(old->second);
        delete old->second.item; // leaves the scene
        layers_.erase(old);
    }
    // Extracting the node changes the key without copying the layer, so its item, player and
    // settings move over as they are.
    auto node = layers_.extract(from);
    node.key() = to;
    node.mapped().item->setZValue(to);
    layers_.insert(std::move(node));
    // A clip's frames now go to the new number, and it plays on.
    if (Layer& moved = layers_.at(to); moved.sink) {
        connectFrames(to);
        moved.player->play();
    }
}

void SceneLayerCompositor::clearLayer(int32_t number)
{
    const auto it = layers_.find(number);
    if (it == layers_.end())
        return;
    dropContent(it->second);
    // The entry and its item stay in place for reuse; place makes the item visible again once
    // there is a picture.
    it->second.item->setPixmap(QPixmap());
    it->second.item->setVisible(false);
}

QImage SceneLayerCompositor::layerPicture(int32_t number) const
{
    const auto it = layers_.find(number);
    // This is the pixmap with its colours applied, but at its own size and without the layer's
    // opacity.
    return it == layers_.end() || !it->second.item->isVisible() ? QImage() : it->second.item->pixmap().toImage();
}

} // namespace brillor
