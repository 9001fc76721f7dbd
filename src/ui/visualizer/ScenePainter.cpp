#include "ui/visualizer/ScenePainter.h"

#include "engine/visualizer/VisualizerScene.h"
#include "ui/visualizer/QtTextureStore.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace brillor {

namespace {

struct Projected {
    const SceneTriangle* t;
    QPointF p[3];
    float depth;
};

QColor colourOf(const SceneTriangle& t, float scale = 1.0f)
{
    auto c = [scale](float v) { return std::clamp(static_cast<int>(v * scale * 255.0f + 0.5f), 0, 255); };
    return QColor(c(t.r), c(t.g), c(t.b));
}

// Plain triangles written straight into the picture's pixels, where a frame is drawn
// without the seam hairlines: a big rig's tens of thousands of small faces cost a few
// spans each instead of a painter call with its state and its clipping.
class SpanFiller {
public:
    enum class Blend { Set, Add, Darken };

    // Null when the painter does not draw into a picture of the pixel layout written here.
    static std::optional<SpanFiller> over(QPainter& painter)
    {
        auto* image = dynamic_cast<QImage*>(painter.device());
        if (!image || image->format() != QImage::Format_ARGB32_Premultiplied)
            return std::nullopt;
        // Logical coordinates to the picture's own pixels, whatever its pixel ratio.
        const qreal ratio = image->devicePixelRatio();
        return SpanFiller(*image, painter.combinedTransform() * QTransform::fromScale(ratio, ratio));
    }

    // rgb 0..255 each; for Darken, the share of black laid over (0..255).
    void fill(const QPointF (&logical)[3], Blend blend, int r, int g, int b, int darken = 0)
    {
        QPointF a = map_.map(logical[0]), m = map_.map(logical[1]), c = map_.map(logical[2]);
        if (m.y() < a.y())
            std::swap(a, m);
        if (c.y() < a.y())
            std::swap(a, c);
        if (c.y() < m.y())
            std::swap(m, c);
        const int w = image_->width(), h = image_->height();
        // Pixel centres inside the triangle, rows then columns, so neighbours share no pixel.
        const int y0 = static_cast<int>(std::ceil(std::clamp(a.y(), -1.0, h + 1.0) - 0.5));
        const int y1 = static_cast<int>(std::ceil(std::clamp(c.y(), -1.0, h + 1.0) - 0.5));
        const auto across = [](const QPointF& p, const QPointF& q, double y) {
            return p.x() + (y - p.y()) * (q.x() - p.x()) / (q.y() - p.y());
        };
        const QRgb set = qRgb(r, g, b);
        const int keep = 255 - darken;
        for (int y = std::max(y0, 0); y < std::min(y1, h); ++y) {
            const double centre = y + 0.5;
            double left = across(a, c, centre);
            double right = centre < m.y() ? across(a, m, centre) : across(m, c, centre);
            if (left > right)
                std::swap(left, right);
            const int x0 = std::max(0, static_cast<int>(std::ceil(std::clamp(left, -1.0, w + 1.0) - 0.5)));
            const int x1 = std::min(w, static_cast<int>(std::ceil(std::clamp(right, -1.0, w + 1.0) - 0.5)));
            auto* line = reinterpret_cast<QRgb*>(image_->scanLine(y));
            switch (blend) {
            case Blend::Set:
                std::fill(line + x0, line + std::max(x0, x1), set);
                break;
            case Blend::Add:
                for (int x = x0; x < x1; ++x) {
                    const QRgb d = line[x];
                    line[x] = qRgb(std::min(255, qRed(d) + r), std::min(255, qGreen(d) + g),
                                   std::min(255, qBlue(d) + b));
                }
                break;
            case Blend::Darken:
                for (int x = x0; x < x1; ++x) {
                    const QRgb d = line[x];
                    line[x] = qRgba(qRed(d) * keep / 255, qGreen(d) * keep / 255, qBlue(d) * keep / 255,
                                    std::min(255, qAlpha(d) + darken * (255 - qAlpha(d)) / 255));
                }
                break;
            }
        }
    }

private:
    SpanFiller(QImage& image, const QTransform& map) : image_(&image), map_(map) {}
    QImage* image_;
    QTransform map_;
};

} // namespace

void paintScene(QPainter& painter, const VisualizerScene& scene, const QtTextureStore& textures, QSize size,
                const PainterDetail& detail)
{
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::black);
    const Projection pr = scene.projection(static_cast<float>(size.width()), static_cast<float>(size.height()));
    std::vector<SceneTriangle> triangles;
    scene.triangles(triangles, detail.scene);

    std::vector<Projected> drawn;
    drawn.reserve(triangles.size());
    for (const SceneTriangle& t : triangles) {
        Projected p{&t, {}, 0};
        bool visible = true;
        for (int k = 0; k < 3 && visible; ++k) {
            float x = 0, y = 0, depth = 0;
            visible = pr.toScreen(t.v[static_cast<std::size_t>(k)].p, x, y, depth) && depth > 0.1f;
            p.p[k] = QPointF(x, y);
            p.depth += depth / 3;
        }
        if (!visible)
            continue;
        // Faces turned away from the camera are not drawn (the walls nearest to it).
        const double area = (p.p[1].x() - p.p[0].x()) * (p.p[2].y() - p.p[0].y()) -
                            (p.p[2].x() - p.p[0].x()) * (p.p[1].y() - p.p[0].y());
        if (!t.twoSided && area >= 0)
            continue; // screen y points down: a face towards the camera has a negative area
        drawn.push_back(p);
    }
    // Far first; light and shadows over the solids at their depth.
    std::stable_sort(drawn.begin(), drawn.end(), [](const Projected& a, const Projected& b) { return a.depth > b.depth; });

    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    // Without the seams the plain faces, beams and shadows go straight into the pixels; the
    // painter's own drawing goes there at once too, so the two keep their order.
    std::optional<SpanFiller> spans;
    if (!detail.seams)
        spans = SpanFiller::over(painter);
    for (const Projected& p : drawn) {
        const SceneTriangle& t = *p.t;
        // Made only for the painter's calls: the spans need none.
        const auto polygon = [&p] { return QPolygonF{p.p[0], p.p[1], p.p[2]}; };
        switch (t.kind) {
        case SurfaceKind::Solid: {
            const QImage& picture = textures.image(t.texture);
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            if (spans && (picture.isNull() || !detail.pictures)) {
                QColor c = colourOf(t);
                if (!picture.isNull()) {
                    // The surface's light over its picture's average colour.
                    const QColor mean = textures.average(t.texture);
                    const float shade = std::clamp(t.r, 0.0f, 1.0f);
                    c = QColor::fromRgbF(mean.redF() * shade, mean.greenF() * shade, mean.blueF() * shade);
                }
                spans->fill(p.p, SpanFiller::Blend::Set, c.red(), c.green(), c.blue());
                break;
            }
            if (picture.isNull()) {
                painter.setBrush(colourOf(t));
                if (!detail.seams) {
                    painter.drawConvexPolygon(polygon());
                    break;
                }
                // A hairline of the same colour closes the seams between neighbours.
                painter.setPen(QPen(colourOf(t), 1));
                painter.drawPolygon(polygon());
                painter.setPen(Qt::NoPen);
                break;
            }
            // The picture's triangle of texture coordinates onto the screen triangle.
            const double w = picture.width(), h = picture.height();
            const QPointF uv[3] = {{t.v[0].u * w, t.v[0].v * h}, {t.v[1].u * w, t.v[1].v * h}, {t.v[2].u * w, t.v[2].v * h}};
            QTransform map;
            const QPolygonF from{uv[0], uv[1], uv[2], uv[1] + uv[2] - uv[0]};
            const QPolygonF to{p.p[0], p.p[1], p.p[2], p.p[1] + p.p[2] - p.p[0]};
            if (!QTransform::quadToQuad(from, to, map))
                break;
            painter.save();
            QPainterPath clip;
            clip.addPolygon(polygon());
            clip.closeSubpath();
            painter.setClipPath(clip);
            painter.setTransform(map);
            painter.drawImage(QPointF(0, 0), picture);
            painter.restore();
            // The surface's light over the picture.
            const float shade = std::clamp(t.r, 0.0f, 1.0f);
            if (shade < 1.0f) {
                painter.setBrush(QColor(0, 0, 0, static_cast<int>((1 - shade) * 255)));
                painter.drawPolygon(polygon());
            }
            break;
        }
        case SurfaceKind::Shadow:
            if (spans) {
                spans->fill(p.p, SpanFiller::Blend::Darken, 0, 0, 0,
                            static_cast<int>(std::clamp(t.a, 0.0f, 1.0f) * 255));
                break;
            }
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            painter.setBrush(QColor(0, 0, 0, static_cast<int>(std::clamp(t.a, 0.0f, 1.0f) * 255)));
            painter.drawConvexPolygon(polygon());
            break;
        case SurfaceKind::Beam:
        case SurfaceKind::Gobo: {
            const QImage& picture = textures.image(t.texture);
            const bool goboPicture = t.kind == SurfaceKind::Gobo && !picture.isNull() && detail.pictures;
            if (spans && !goboPicture) {
                const QColor c = colourOf(t, t.a);
                spans->fill(p.p, SpanFiller::Blend::Add, c.red(), c.green(), c.blue());
                break;
            }
            painter.setCompositionMode(QPainter::CompositionMode_Plus);
            if (goboPicture) {
                // The gobo's picture tinted with the beam colour, added where the beam lands.
                const double w = picture.width(), h = picture.height();
                const QPointF uv[3] = {{t.v[0].u * w, t.v[0].v * h}, {t.v[1].u * w, t.v[1].v * h}, {t.v[2].u * w, t.v[2].v * h}};
                QTransform map;
                if (!QTransform::quadToQuad(QPolygonF{uv[0], uv[1], uv[2], uv[1] + uv[2] - uv[0]},
                                            QPolygonF{p.p[0], p.p[1], p.p[2], p.p[1] + p.p[2] - p.p[0]}, map))
                    break;
                painter.save();
                QPainterPath clip;
                clip.addPolygon(polygon());
                painter.setClipPath(clip);
                painter.setTransform(map);
                painter.setOpacity(std::clamp(t.a, 0.0f, 1.0f));
                painter.drawImage(QPointF(0, 0), textures.tinted(t.texture, colourOf(t)));
                painter.restore();
                painter.setCompositionMode(QPainter::CompositionMode_Plus);
                break;
            }
            painter.setBrush(colourOf(t, t.a));
            painter.drawConvexPolygon(polygon());
            break;
        }
        }
    }
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

} // namespace brillor
