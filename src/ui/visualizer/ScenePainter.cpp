#include "ui/visualizer/ScenePainter.h"

#include "engine/visualizer/VisualizerScene.h"
#include "ui/visualizer/QtTextureStore.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>

#include <algorithm>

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

} // namespace

void paintScene(QPainter& painter, const VisualizerScene& scene, const QtTextureStore& textures, QSize size)
{
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::black);
    const Projection pr = scene.projection(static_cast<float>(size.width()), static_cast<float>(size.height()));
    std::vector<SceneTriangle> triangles;
    scene.triangles(triangles);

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
    for (const Projected& p : drawn) {
        const SceneTriangle& t = *p.t;
        const QPolygonF polygon{p.p[0], p.p[1], p.p[2]};
        switch (t.kind) {
        case SurfaceKind::Solid: {
            const QImage& picture = textures.image(t.texture);
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            if (picture.isNull()) {
                painter.setBrush(colourOf(t));
                // A hairline of the same colour closes the seams between neighbours.
                painter.setPen(QPen(colourOf(t), 1));
                painter.drawPolygon(polygon);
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
            clip.addPolygon(polygon);
            clip.closeSubpath();
            painter.setClipPath(clip);
            painter.setTransform(map);
            painter.drawImage(QPointF(0, 0), picture);
            painter.restore();
            // The surface's light over the picture.
            const float shade = std::clamp(t.r, 0.0f, 1.0f);
            if (shade < 1.0f) {
                painter.setBrush(QColor(0, 0, 0, static_cast<int>((1 - shade) * 255)));
                painter.drawPolygon(polygon);
            }
            break;
        }
        case SurfaceKind::Shadow:
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            painter.setBrush(QColor(0, 0, 0, static_cast<int>(std::clamp(t.a, 0.0f, 1.0f) * 255)));
            painter.drawPolygon(polygon);
            break;
        case SurfaceKind::Beam:
        case SurfaceKind::Gobo: {
            painter.setCompositionMode(QPainter::CompositionMode_Plus);
            const QImage& picture = textures.image(t.texture);
            if (t.kind == SurfaceKind::Gobo && !picture.isNull()) {
                // The gobo's picture tinted with the beam colour, added where the beam lands.
                const double w = picture.width(), h = picture.height();
                const QPointF uv[3] = {{t.v[0].u * w, t.v[0].v * h}, {t.v[1].u * w, t.v[1].v * h}, {t.v[2].u * w, t.v[2].v * h}};
                QTransform map;
                if (!QTransform::quadToQuad(QPolygonF{uv[0], uv[1], uv[2], uv[1] + uv[2] - uv[0]},
                                            QPolygonF{p.p[0], p.p[1], p.p[2], p.p[1] + p.p[2] - p.p[0]}, map))
                    break;
                painter.save();
                QPainterPath clip;
                clip.addPolygon(polygon);
                painter.setClipPath(clip);
                painter.setTransform(map);
                painter.setOpacity(std::clamp(t.a, 0.0f, 1.0f));
                painter.drawImage(QPointF(0, 0), textures.tinted(t.texture, colourOf(t)));
                painter.restore();
                painter.setCompositionMode(QPainter::CompositionMode_Plus);
                break;
            }
            painter.setBrush(colourOf(t, t.a));
            painter.drawPolygon(polygon);
            break;
        }
        }
    }
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

} // namespace brillor
