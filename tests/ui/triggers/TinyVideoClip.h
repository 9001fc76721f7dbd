#pragma once
// A tiny video made in the test: an AVI file holding one JPEG picture per frame, each frame
// filled with its colour, so a test can tell which moment a player showed.

#include <QColor>
#include <QString>

#include <vector>

namespace brillor::test {

// Writes the clip; false when the file cannot be written.
bool writeTinyVideoClip(const QString& file, const std::vector<QColor>& frames, int framesPerSecond, int width = 64,
                        int height = 48);

} // namespace brillor::test
