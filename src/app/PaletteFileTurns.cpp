#include "PaletteFileTurns.h"

#include "engine/palettes/PaletteFileRun.h"

namespace brillor {

PaletteFileTurns::PaletteFileTurns(PaletteFileRun& run) : run_(run)
{
    timer_.setSingleShot(true);
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, [this] { turn(); });
    started_ = run_.started.subscribe([this] { timer_.start(); });
}

void PaletteFileTurns::turn()
{
    if (run_.writeSome(kFilesPerTurn))
        timer_.start();
}

} // namespace brillor
