#include "ui/visualizer/QtTextureStore.h"

#include <QImageReader>

#include <system_error>

namespace brillor {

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
    images_[static_cast<std::size_t>(number - 1)] = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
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

void QtTextureStore::clear()
{
    images_.clear();
    ++revision_;
}

} // namespace brillor
