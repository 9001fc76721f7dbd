#include "ui/patch/StageTilePainter.h"

#include "ui/show/WindowsColour.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace brillor {

namespace {

constexpr int kLevels = 256;

QRectF px(const TilePart& p)
{
    constexpr double t = StageTilePainter::kTwipsPerPixel;
    return QRectF(p.left / t, p.top / t, p.width / t, p.height / t);
}

// The pixels an unsmoothed fill of r covers: each edge rounded to the nearest pixel.
QRect fillPixels(const QRectF& r)
{
    const int x1 = qRound(r.left()), y1 = qRound(r.top()), x2 = qRound(r.right()), y2 = qRound(r.bottom());
    return QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QSize(std::abs(x2 - x1), std::abs(y2 - y1)));
}

// The tile's size in whole pixels, as the window places it.
QSize tileSize(const FixtureIcon& t)
{
    constexpr double t15 = StageTilePainter::kTwipsPerPixel;
    return QSize(std::max(1, static_cast<int>(std::ceil(t.Width / t15))),
                 std::max(1, static_cast<int>(std::ceil(t.Height / t15))));
}

QPen borderPen(int32_t colour)
{
    return QPen(fromWindowsColour(colour == 0 ? 0x303030 : colour), 3);
}

// The pixels inside the tile's border: the border is stroked once into a scratch image and
// walked from the middle of the tile outwards, so the live parts keep off exactly the
// pixels the stroke covers.
QRect insideBorder(const TileLayout& l, QSize size)
{
    QImage scratch(size, QImage::Format_ARGB32_Premultiplied);
    scratch.fill(Qt::transparent);
    {
        QPainter p(&scratch);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(borderPen(0));
        p.setBrush(Qt::NoBrush);
        p.drawRect(px(l.shape));
    }
    const int cx = std::clamp(size.width() / 2, 0, size.width() - 1);
    const int cy = std::clamp(size.height() / 2, 0, size.height() - 1);
    auto stroked = [&scratch](int x, int y) { return qAlpha(scratch.pixel(x, y)) != 0; };
    int left = cx, right = cx, top = cy, bottom = cy;
    while (left > 0 && !stroked(left - 1, cy))
        --left;
    while (right < size.width() - 1 && !stroked(right + 1, cy))
        ++right;
    while (top > 0 && !stroked(cx, top - 1))
        --top;
    while (bottom < size.height() - 1 && !stroked(cx, bottom + 1))
        ++bottom;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

QString key(const std::string& path, QSize size, qreal dpr)
{
    return QString::fromStdString(path) + QStringLiteral("|%1x%2@%3").arg(size.width()).arg(size.height()).arg(dpr);
}

} // namespace

bool StageTilePainter::StaticKey::matches(const FixtureIcon& tile, double f, qreal d, uint64_t generation) const
{
    return factor == f && dpr == d && pictureGeneration == generation && nameBack == tile.nameBackColor() &&
           border == tile.borderColor() && solo == tile.soloMode() && caption == tile.caption &&
           picture == tile.picture.native();
}

void StageTilePainter::setPictureGeneration(uint64_t generation)
{
    if (generation == pictureGeneration_)
        return;
    pictures_.clear();
    scaledGobos_.clear();
    for (CachedTile& c : tiles_) {
        c.gobo = QPixmap();
        c.goboPath.clear();
        c.goboSize = QSize();
    }
    pictureGeneration_ = generation; // every static layer no longer matches and is drawn again
}

const QPixmap* StageTilePainter::picture(const std::filesystem::path& path)
{
    if (path.empty())
        return nullptr;
    const QString key = QString::fromStdString(path.string());
    auto it = pictures_.find(key);
    if (it == pictures_.end())
        it = pictures_.insert(key, QPixmap(key)); // a picture that fails to load stays null
    return it->isNull() ? nullptr : &*it;
}

StageTilePainter::Geometry& StageTilePainter::geometry(const FixtureIcon& tile, qreal dpr)
{
    const double factor = tile.sizeFactor();
    for (Geometry& g : geometries_)
        if (g.factor == factor && g.dpr == dpr)
            return g;
    Geometry g;
    g.factor = factor;
    g.dpr = dpr;
    g.layout = FixtureIcon::tileLayout(factor, factor);
    const TileLayout& l = g.layout;
    g.size = tileSize(tile);
    g.colour = fillPixels(px(l.colour));
    g.intensity = fillPixels(px(l.intensity));
    g.gobo = px(l.gobo).toRect();
    g.live = l.compact ? QRect(QPoint(0, 0), g.size) : insideBorder(l, g.size);
    g.live.setBottom(std::min(g.live.bottom(), fillPixels(px(l.name)).top() - 1));
    g.intensityPatches.resize(kLevels);
    geometries_.push_back(std::move(g));
    return geometries_.back();
}

const QPixmap& StageTilePainter::staticLayer(CachedTile& cached, const FixtureIcon& tile, const Geometry& g)
{
    if (cached.pixmap.isNull() || !cached.key.matches(tile, g.factor, g.dpr, pictureGeneration_))
        drawStatic(cached, tile, g);
    return cached.pixmap;
}

void StageTilePainter::drawStatic(CachedTile& c, const FixtureIcon& t, const Geometry& g)
{
    const TileLayout& l = g.layout;
    QPixmap pm(g.size * g.dpr);
    pm.setDevicePixelRatio(g.dpr);
    pm.fill(t.soloMode() ? QColor(0, 192, 0) : Qt::black);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, false);
    if (!l.compact) {
        if (const QPixmap* pic = picture(t.picture))
            p.drawPixmap(px(l.picture).toRect(), *pic);
        else {
            // The default fixture picture: a lamp head seen from the front.
            const QRectF r = px(l.picture).adjusted(4, 4, -4, -4);
            p.setBrush(QColor(90, 90, 90));
            p.setPen(QPen(QColor(200, 200, 200), 1));
            p.drawEllipse(r);
            p.setBrush(QColor(230, 230, 200));
            p.drawEllipse(r.adjusted(r.width() / 4, r.height() / 4, -r.width() / 4, -r.height() / 4));
        }
        p.setPen(QPen(QColor(160, 160, 160), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(px(l.picture));
    }
    // The colour patch, gobo and intensity read-out are the live layer, drawn at each paint.
    const QRectF nr = px(l.name);
    const QColor back = fromWindowsColour(t.nameBackColor());
    p.fillRect(nr, back);
    p.setPen(back.lightness() > 128 ? Qt::black : Qt::white);
    QFont nameFont(QStringLiteral("Arial"));
    const QString full = QString::fromStdString(t.caption);
    const int labelWidth = static_cast<int>(nr.width()) - 2;
    if (c.captionText != full || c.captionWidth != labelWidth) {
        // The design size, made smaller (not below 8 px) before a long name is cut in the
        // middle, where show names usually repeat themselves ("Generic Dimmer 1", "Generic
        // Dimmer 2").
        int fontPx = std::max(9, l.name.fontSize * 20 / kTwipsPerPixel); // 20 twips a point
        nameFont.setPixelSize(fontPx);
        while (fontPx > 8 && QFontMetrics(nameFont).horizontalAdvance(full) > labelWidth)
            nameFont.setPixelSize(--fontPx);
        c.captionText = full;
        c.captionWidth = labelWidth;
        c.captionFontPx = fontPx;
        c.captionShown = QFontMetrics(nameFont).elidedText(full, Qt::ElideMiddle, labelWidth);
    }
    nameFont.setPixelSize(c.captionFontPx);
    p.setFont(nameFont);
    p.drawText(nr, Qt::AlignCenter, c.captionShown);
    if (!l.compact) {
        p.setPen(borderPen(t.borderColor()));
        p.setBrush(Qt::NoBrush);
        p.drawRect(px(l.shape));
    }
    p.end();
    c.pixmap = pm;
    c.key.caption = t.caption;
    c.key.picture = t.picture.native();
    c.key.nameBack = t.nameBackColor();
    c.key.border = t.borderColor();
    c.key.solo = t.soloMode();
    c.key.factor = g.factor;
    c.key.dpr = g.dpr;
    c.key.pictureGeneration = pictureGeneration_;
}

namespace {
// The level from which the read-out's grey is too light for cyan text.
constexpr int32_t kCyanTextBelow = 110;
} // namespace

const QPixmap& StageTilePainter::intensityPatch(Geometry& g, const FixtureIcon& t)
{
    const int32_t level = t.dimmerLevel();
    const bool kept = level >= 0 && level < kLevels;
    QPixmap& pm = kept ? g.intensityPatches[static_cast<std::size_t>(level)] : oddPatch_;
    if (kept && !pm.isNull())
        return pm;
    // The grey of the level with its percentage over it, made once per level and size.
    const QRectF ir = px(g.layout.intensity);
    const QColor grey(std::clamp(level, 0, 255), std::clamp(level, 0, 255), std::clamp(level, 0, 255));
    pm = QPixmap(g.intensity.size().expandedTo(QSize(1, 1)) * g.dpr);
    pm.setDevicePixelRatio(g.dpr);
    pm.fill(grey);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.translate(-g.intensity.topLeft());
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(std::max(8, g.layout.intensity.fontSize * 20 / kTwipsPerPixel)); // 20 twips a point
    font.setBold(true);
    p.setFont(font);
    // Cyan on the darker greys; on the lighter ones cyan would fade into the grey, so black.
    p.setPen(level < kCyanTextBelow ? QColor(0, 255, 255) : QColor(0, 0, 0));
    p.drawText(ir, Qt::AlignCenter, QString::fromStdString(t.intensityText()));
    return pm;
}

const QPixmap* StageTilePainter::scaledGobo(CachedTile& c, const FixtureIcon& t, const Geometry& g)
{
    const std::string& path = t.gobo().native();
    if (c.goboPath != path || c.goboSize != g.gobo.size() * g.dpr) {
        c.goboPath = path;
        c.goboSize = g.gobo.size() * g.dpr;
        const QString k = key(path, g.gobo.size(), g.dpr);
        auto it = scaledGobos_.find(k);
        if (it == scaledGobos_.end()) {
            // Scaled once to the gobo part's size, as a paint would scale it.
            QPixmap scaled;
            if (const QPixmap* source = picture(t.gobo()); source && !g.gobo.isEmpty()) {
                scaled = QPixmap(g.gobo.size() * g.dpr);
                scaled.setDevicePixelRatio(g.dpr);
                scaled.fill(Qt::transparent);
                QPainter p(&scaled);
                p.drawPixmap(QRect(QPoint(0, 0), g.gobo.size()), *source);
            }
            it = scaledGobos_.insert(k, scaled);
        }
        c.gobo = *it;
    }
    return c.gobo.isNull() ? nullptr : &c.gobo;
}

void StageTilePainter::drawClipped(QPainter& painter, QPoint at, const QRect& target, const QRect& clip,
                                   const QPixmap& pixmap, qreal dpr)
{
    const QRect shown = target & clip;
    if (shown.isEmpty())
        return;
    if (shown == target) {
        painter.drawPixmap(at + target.topLeft(), pixmap);
        return;
    }
    const QRectF source(QPointF(shown.topLeft() - target.topLeft()) * dpr, QSizeF(shown.size()) * dpr);
    painter.drawPixmap(QPointF(at + shown.topLeft()), pixmap, source);
}

bool StageTilePainter::hidesWhatIsUnder(const FixtureIcon& tile, QSize shown, qreal dpr)
{
    return dpr == std::floor(dpr) && dpr >= 1 && geometry(tile, dpr).size == shown;
}

void StageTilePainter::paint(QPainter& painter, QPoint at, int32_t fixture, const FixtureIcon& t, qreal dpr,
                             std::span<const QRect> parts)
{
    if (fixture < 0)
        return;
    const auto i = static_cast<std::size_t>(fixture);
    if (tiles_.size() <= i)
        tiles_.resize(i + 1);
    CachedTile& c = tiles_[i];
    Geometry& g = geometry(t, dpr);
    const QPixmap& fixed = staticLayer(c, t, g);
    const QRect whole(QPoint(0, 0), fixed.deviceIndependentSize().toSize());
    // The live layer over the fixed one, in the order the parts cover each other.
    auto draw = [&](const QRect& part, bool all) {
        drawClipped(painter, at, whole, part, fixed, dpr);
        const QRect live = all ? g.live : g.live & part;
        const QRect colour = g.colour & live;
        if (!colour.isEmpty())
            painter.fillRect(colour.translated(at),
                             t.shutterOpen() ? fromWindowsColour(t.GetColor()) : QColor(64, 64, 64));
        if (t.goboShown() && g.gobo.intersects(live))
            if (const QPixmap* gobo = scaledGobo(c, t, g))
                drawClipped(painter, at, g.gobo, live, *gobo, dpr);
        if (t.hasDimmer && g.intensity.intersects(live))
            drawClipped(painter, at, g.intensity, live, intensityPatch(g, t), dpr);
    };
    if (parts.empty()) {
        draw(whole, true);
        return;
    }
    for (const QRect& part : parts)
        draw(part, false);
}

} // namespace brillor
