#pragma once
// Tells when a folder or some of its files change on disk: a file written in place, or
// replaced by a rename (as every save here does), created or deleted. Files replaced by a
// rename drop out of the system's watch list; they are watched again at each notice.

#include <QFileSystemWatcher>
#include <QObject>
#include <QStringList>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace brillor {

class FolderWatch : public QObject {
public:
    explicit FolderWatch(QObject* parent = nullptr);

    // Watches folder and the named files in it (those that exist now or appear later),
    // forgetting the folder watched before. False when the folder cannot be watched (it
    // does not exist): no notices come then.
    bool watch(const std::filesystem::path& folder, std::vector<std::string> files);

    std::function<void()> changed;
    // The folder went away (deleted or renamed): no notices come any more.
    std::function<void()> lost;

private:
    void noticed();
    void watchFiles();

    QFileSystemWatcher watcher_;
    QString folder_;
    QStringList files_;
};

} // namespace brillor
