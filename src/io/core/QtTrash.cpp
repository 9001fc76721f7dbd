#include "io/core/QtTrash.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QString>

namespace brillor {

std::string QtTrash::deleteToRecycleBin(const std::filesystem::path& path)
{
    if (path.empty())
        return "no file to move to the trash";
    const QString name = QString::fromStdString(path.string());
    if (!QFile::exists(name))
        return "cannot move " + path.string() + " to the trash: it does not exist";
    // Without a usable data folder Qt would build the trash relative to the working folder.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty() || !QDir().mkpath(data))
        return "cannot move " + path.string() + " to the trash: no trash folder";
    if (!QFile::moveToTrash(name))
        return "cannot move " + path.string() + " to the trash";
    return {};
}

} // namespace brillor
