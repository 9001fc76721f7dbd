#include "ui/core/FormPosition.h"

#include "engine/core/WindowPlacement.h"

#include <QStandardPaths>
#include <QWidget>

#include <cmath>
#include <system_error>

namespace brillor {

namespace {
constexpr float twipsPerPixel = 15;

int toPixels(float twips) { return static_cast<int>(std::lround(twips / twipsPerPixel)); }
} // namespace

std::filesystem::path windowPlacementStore()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return std::filesystem::path(config.toStdString()) / "brillor" / "windows.ini";
}

void saveRestoreFormPosition(QWidget& window, const QString& mode, const QString& section,
                             const std::filesystem::path& store)
{
    QString name = window.objectName();
    if (name.isEmpty())
        name = QString::fromLatin1(window.metaObject()->className());

    TwipsRect rect{static_cast<float>(window.x()) * twipsPerPixel, static_cast<float>(window.y()) * twipsPerPixel,
                   static_cast<float>(window.width()) * twipsPerPixel,
                   static_cast<float>(window.height()) * twipsPerPixel};
    const TwipsRect before = rect;
    if (mode.compare(QLatin1String("GET"), Qt::CaseInsensitive) != 0) {
        std::error_code ec;
        std::filesystem::create_directories(store.parent_path(), ec);
    }
    saveRestoreFormPosition(store, name.toStdString(), mode.toStdString(), section.toStdString(), rect);

    if (rect.left != before.left || rect.top != before.top)
        window.move(toPixels(rect.left), toPixels(rect.top));
    if (rect.width != before.width || rect.height != before.height)
        window.resize(toPixels(rect.width), toPixels(rect.height));
}

} // namespace brillor
