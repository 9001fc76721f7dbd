#pragma once
// Paints the stage's fixture tiles. What a tile shows in two layers: the parts that change
// only with the patch and the marks (back, picture, name, border) are kept per tile in a
// pixmap redrawn when one of them changes; the parts that follow the live output (colour
// patch, shutter, gobo, intensity) are laid over it at every paint from small caches, so
// a paint measures no text, lays out no text and scales no picture.

#include "engine/patch/FixtureIcon.h"

#include <QHash>
#include <QPixmap>
#include <QRect>
#include <QString>

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

class QPainter;

namespace brillor {

class StageTilePainter {
public:
    static constexpr int kTwipsPerPixel = 15;

    // Paints tile `fixture` with its top-left corner at `at`, widget pixels. `dpr` is the
    // device pixel ratio of the paint device. With `parts` (tile pixels), only what falls
    // inside them is drawn: the rest of the tile lies under later tiles.
    void paint(QPainter& painter, QPoint at, int32_t fixture, const FixtureIcon& tile, qreal dpr,
               std::span<const QRect> parts = {});
    // Whether the tile, drawn at a place `shown` in size, hides everything under it there:
    // its fixed layer is opaque, but covers whole pixels only at a whole device pixel ratio.
    bool hidesWhatIsUnder(const FixtureIcon& tile, QSize shown, qreal dpr);
    // Decoded pictures are read from their files again once the generation changes.
    void setPictureGeneration(uint64_t generation);
    // The decoded picture of a file, by path; null when the file does not load.
    const QPixmap* picture(const std::filesystem::path& path);

private:
    // A tile's parts at one size factor, in tile pixels, and the pieces drawn from them.
    struct Geometry {
        double factor = 0;
        qreal dpr = 1;
        TileLayout layout;
        QSize size;
        QRect colour, intensity, gobo;
        // Where the live parts may draw: inside the border and above the name, which were
        // drawn over them before the tile had layers.
        QRect live;
        // The intensity read-out, one per level, made on first use.
        std::vector<QPixmap> intensityPatches;
    };
    // What the static layer of a tile was drawn from.
    struct StaticKey {
        std::string caption;
        std::string picture;
        int32_t nameBack = 0, border = 0;
        bool solo = false;
        double factor = 0;
        qreal dpr = 0;
        uint64_t pictureGeneration = 0;
        // Compared field by field with the tile, so that a paint copies no strings.
        bool matches(const FixtureIcon& tile, double factor, qreal dpr, uint64_t generation) const;
    };
    struct CachedTile {
        StaticKey key;
        QPixmap pixmap;
        // The fitted name: its font size and elided text depend only on the caption and the
        // label's width.
        QString captionText;
        int captionWidth = -1;
        int captionFontPx = 0;
        QString captionShown;
        // The gobo in the size of the tile's gobo part, and the file it came from.
        std::string goboPath;
        QSize goboSize;
        QPixmap gobo;
    };

    Geometry& geometry(const FixtureIcon& tile, qreal dpr);
    const QPixmap& staticLayer(CachedTile& cached, const FixtureIcon& tile, const Geometry& g);
    void drawStatic(CachedTile& cached, const FixtureIcon& tile, const Geometry& g);
    const QPixmap& intensityPatch(Geometry& g, const FixtureIcon& tile);
    const QPixmap* scaledGobo(CachedTile& cached, const FixtureIcon& tile, const Geometry& g);
    // Draws the part of a pixmap laid at `target` (tile pixels) that falls inside `clip`.
    static void drawClipped(QPainter& painter, QPoint at, const QRect& target, const QRect& clip,
                            const QPixmap& pixmap, qreal dpr);

    std::vector<CachedTile> tiles_;
    std::vector<Geometry> geometries_;
    QHash<QString, QPixmap> pictures_;
    QHash<QString, QPixmap> scaledGobos_; // by path and size
    uint64_t pictureGeneration_ = 0;
    QPixmap oddPatch_; // an intensity read-out for a level outside 0..255, never kept
};

} // namespace brillor
