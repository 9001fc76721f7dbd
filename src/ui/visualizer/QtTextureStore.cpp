/*
 * Keeps pictures in a vector by texture number and derives tinted copies and average colours from
 * them on demand. Both derived results are cached by const methods that write to mutable maps, so
 * one store must not be used from two threads at once without a lock. Loading or clearing drops
 * the results that no longer hold and raises the revision, by which holders of copies or uploads
 * notice the change.
 */
#include "ui/visualizer/QtTextureStore.h"

#include <QImageReader>
#include <QPainter>

#include <system_error>

namespace brillor {

// Returns an empty string on success, otherwise the reason; a failed load leaves the pictures,
// caches and revision as they were.
std::string QtTextureStore::load(int32_t number, const std::filesystem::path& file)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        return "File not found: " + file.string();
    QImageReader reader(QString::fromStdString(file.string()));
    QImage picture = reader.read();
    if (picture.isNull())
        return "Invalid picture: " + file.string() + " (" + reader.errorString().toStdString() + ")";
    if (number < 1)
        return "Invalid texture number";
    if (static_cast<std::size_t>(number) > images_.size())
        images_.resize(static_cast<std::size_t>(number));
    // Numbers start at 1, so number 5 in an empty store grows it to five slots and fills index 4;
    // the others stay null. The 32-bit format is what lets average() read a row as QRgb.
    images_[static_cast<std::size_t>(number - 1)] = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    tinted_.clear();
    averages_.erase(number);
    ++revision_;
    return {};
}

const QImage& QtTextureStore::image(int32_t number) const
{
    static const QImage none;
    if (number < 1 || static_cast<std::size_t>(number) > images_.size())
        return none;
    return images_[static_cast<std::size_t>(number - 1)];
}

const QImage& QtTextureStore::tinted(int32_t number, QColor colour) const
{
    const QImage& picture = image(number);
    if (picture.isNull())
        return picture;
    // Many colours in a show that keeps changing them: start afresh rather than grow.
    constexpr std::size_t kMostKept = 512;
    // Emptying the cache ends references returned earlier, so a caller must be done with one
    // before asking for the next.
    if (tinted_.size() >= kMostKept)
        tinted_.clear();
    // Number in the high half, colour without alpha in the low: texture 3 in FF8000 gives
    // 0x300FF8000.
    const uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(number)) << 32) | (colour.rgb() & 0xFFFFFFu);
    auto [at, made] = tinted_.try_emplace(key);
    if (made) {
        at->second = picture;
        // Painting detaches the copy from the shared pixels, so the stored original keeps its
        // colours.
        QPainter tint(&at->second);
        tint.setCompositionMode(QPainter::CompositionMode_Multiply);
        tint.fillRect(at->second.rect(), colour);
    }
    return at->second;
}

QColor QtTextureStore::average(int32_t number) const
{
    const QImage& picture = image(number);
    if (picture.isNull())
        return Qt::black;
    auto [at, made] = averages_.try_emplace(number);
    if (made) {
        // Summed over the whole picture: a smooth scale down to one pixel skips rows and columns.
        uint64_t sum[3] = {0, 0, 0};
        for (int y = 0; y < picture.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
            for (int x = 0; x < picture.width(); ++x) {
                sum[0] += static_cast<uint64_t>(qRed(line[x]));
                sum[1] += static_cast<uint64_t>(qGreen(line[x]));
                sum[2] += static_cast<uint64_t>(qBlue(line[x]));
            }
        }
        // Not zero, since a null picture has returned above. The division truncates: reds of 0 and
        // 255 average to 127.
        const auto n = static_cast<uint64_t>(picture.width()) * static_cast<uint64_t>(picture.height());
        at->second = QColor(static_cast<int>(sum[0] / n), static_cast<int>(sum[1] / n), static_cast<int>(sum[2] / n));
    }
    return at->second;
}

void QtTextureStore::clear()
{
    averages_.clear();
    tinted_.clear();
    images_.clear();
    ++revision_;
}

} // namespace brillor
