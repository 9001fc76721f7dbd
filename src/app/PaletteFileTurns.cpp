#include "PaletteFileTurns.h"

#include "engine/core/DeferredSyncCalls.h"
#include "engine/palettes/PaletteFileRun.h"

namespace brillor {

PaletteFileTurns::PaletteFileTurns(PaletteFileRun& run, DiskSyncQueue& syncs) : run_(run), syncs_(syncs)
{
    timer_.setSingleShot(true);
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, [this] { turn(); });
    started_ = run_.started.subscribe([this] { timer_.start(); });
}

void PaletteFileTurns::turn()
{
    bool more = false;
    {
        DeferredSyncCalls calls(syncs_, *this);
        UseSaveCalls use(calls);
        more = run_.writeSome(kFilesPerTurn);
    }
    if (more)
        timer_.start();
}

void PaletteFileTurns::syncFailed(const std::string& text) { run_.syncFailed(text); }

} // namespace brillor
