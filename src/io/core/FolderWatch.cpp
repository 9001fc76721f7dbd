/*
 * Keeps a QFileSystemWatcher on one folder and on those of its listed files that exist. Each
 * folder or file signal goes to noticed, which first picks up files that have appeared or been
 * replaced, then calls changed, and lastly lost if the folder has dropped out of the watch.
 */
#include "io/core/FolderWatch.h"

#include <QDir>
#include <QFileInfo>

namespace brillor {

FolderWatch::FolderWatch(QObject* parent) : QObject(parent)
{
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { noticed(); });
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this] { noticed(); });
}

bool FolderWatch::watch(const std::filesystem::path& folder, std::vector<std::string> files)
{
    // Qt warns when removePaths gets an empty list.
    if (const QStringList old = watcher_.files() + watcher_.directories(); !old.isEmpty())
        watcher_.removePaths(old);
    folder_ = QString::fromStdString(folder.string());
    files_.clear();
    for (const std::string& f : files)
        files_ << QDir(folder_).filePath(QString::fromStdString(f));
    if (!QFileInfo(folder_).isDir() || !watcher_.addPath(folder_)) {
        folder_.clear();
        return false;
    }
    watchFiles();
    return true;
}

void FolderWatch::watchFiles()
{
    const QStringList watched = watcher_.files();
    // A file that does not exist yet is left for a later notice.
    for (const QString& f : files_)
        if (!watched.contains(f) && QFileInfo::exists(f))
            watcher_.addPath(f);
}

void FolderWatch::noticed()
{
    const bool folderGone = !folder_.isEmpty() && !watcher_.directories().contains(folder_);
    watchFiles();
    if (changed)
        changed();
    if (folderGone) {
        folder_.clear();
        if (lost)
            lost();
    }
}

} // namespace brillor
