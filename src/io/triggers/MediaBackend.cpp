/*
 * Searches Qt's plugin folders for an ffmpeg multimedia plugin and, if one is found, selects it
 * through the process environment.
 */
#include "io/triggers/MediaBackend.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QStringList>

#include <mutex>

namespace brillor {

bool hasFfmpegMediaBackend()
{
    QStringList folders = QCoreApplication::libraryPaths();
    folders << QLibraryInfo::path(QLibraryInfo::PluginsPath);
    for (const QString& folder : folders)
        if (!QDir(folder + QStringLiteral("/multimedia")).entryList({QStringLiteral("*ffmpeg*")}, QDir::Files).isEmpty())
            return true;
    return false;
}

bool hasSoundOutput() { return !QMediaDevices::audioOutputs().isEmpty(); }

void chooseMediaBackend()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // An empty variable counts as unset and is replaced. call_once keeps later or simultaneous
        // callers from repeating the search and the change to the environment.
        if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND") && hasFfmpegMediaBackend())
            qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    });
}

} // namespace brillor
