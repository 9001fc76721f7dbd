#pragma once
// Writes the generated palettes a patch drew in short turns on the main thread, each
// started when the event loop is free, so output ticks fall between them.

#include "engine/core/Subscription.h"

#include <QTimer>

#include <cstddef>

namespace brillor {

class PaletteFileRun;

class PaletteFileTurns {
public:
    // Files written per turn: a few keep a turn well inside a tick on a loaded disk.
    static constexpr std::size_t kFilesPerTurn = 3;

    explicit PaletteFileTurns(PaletteFileRun& run);
    PaletteFileTurns(const PaletteFileTurns&) = delete;
    PaletteFileTurns& operator=(const PaletteFileTurns&) = delete;

private:
    void turn();

    PaletteFileRun& run_;
    QTimer timer_;
    Subscription started_;
};

} // namespace brillor
