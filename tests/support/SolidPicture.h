#pragma once
// A 40 x 30 BMP of one colour written into a test's folder: a picture whose every pixel is
// known, for the video output's layers and their mirrors.

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <filesystem>

namespace brillor::test {

inline std::filesystem::path solidPicture(const TempDir& dir, const char* name, QColor colour)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(colour);
    const std::filesystem::path file = dir / name;
    EXPECT_TRUE(image.save(QString::fromStdString(file.string()), "BMP"));
    return file;
}

} // namespace brillor::test
