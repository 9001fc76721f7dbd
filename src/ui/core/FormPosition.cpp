/*
 * Passes a window's place to the placement store in twips and puts back on the window what a "GET"
 * returns. The rectangle handed over starts as the window's present place, so a part that comes
 * back unchanged causes no move or resize. The last function ties the holding of that storing to
 * screens going and coming.
 */
#include "ui/core/FormPosition.h"

#include "engine/core/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <QWidget>

#include <cmath>
#include <system_error>

namespace brillor {

namespace {
constexpr float twipsPerPixel = 15;

// Rounds to the nearest pixel: 1500 twips give 100, and 1510 (100.67) give 101.
int toPixels(float twips) { return static_cast<int>(std::lround(twips / twipsPerPixel)); }
} // namespace

std::filesystem::path windowPlacementStore()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return std::filesystem::path(config.toStdString()) / "brillor" / "windows.ini";
}

void saveRestoreFormPosition(QWidget& window, const QString& mode, const QString& section,
                             const std::filesystem::path& store, QSize usable)
{
    QString name = window.objectName();
    if (name.isEmpty())
        name = QString::fromLatin1(window.metaObject()->className());

    TwipsRect rect{static_cast<float>(window.x()) * twipsPerPixel, static_cast<float>(window.y()) * twipsPerPixel,
                   static_cast<float>(window.width()) * twipsPerPixel,
                   static_cast<float>(window.height()) * twipsPerPixel};
    const TwipsRect before = rect;
    const bool get = mode.compare(QLatin1String("GET"), Qt::CaseInsensitive) == 0;
    if (!get) {
        // With the error code a folder that can't be made doesn't throw, and the call below still
        // runs.
        std::error_code ec;
        std::filesystem::create_directories(store.parent_path(), ec);
    }
    saveRestoreFormPosition(store, name.toStdString(), mode.toStdString(), section.toStdString(), rect);

    const QSize least = usable.isValid() ? usable : window.minimumSize();
    const bool sized = rect.width != before.width || rect.height != before.height;
    // Judged before anything is applied, so a refused size drops the stored position too. With a
    // least width of 200, a stored 2900 twips is 193 pixels and nothing changes.
    if (get && sized && (toPixels(rect.width) < least.width() || toPixels(rect.height) < least.height()))
        return;
    if (rect.left != before.left || rect.top != before.top)
        window.move(toPixels(rect.left), toPixels(rect.top));
    if (rect.width != before.width || rect.height != before.height)
        window.resize(toPixels(rect.width), toPixels(rect.height));
}

void holdPlacementsWhileScreensGo()
{
    static bool watching = false;
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (watching || !app)
        return;
    // Set only once an application exists, so a call made too early can be repeated.
    watching = true;
    QObject::connect(app, &QGuiApplication::screenRemoved, app, [] { holdPlacementStoring(true); });
    QObject::connect(app, &QGuiApplication::screenAdded, app, [] { holdPlacementStoring(false); });
}

} // namespace brillor
