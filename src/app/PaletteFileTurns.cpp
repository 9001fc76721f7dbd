/*
 * A started run asks for a turn; each turn writes a batch of files and asks for another while
 * writeSome reports more.
 */
#include "PaletteFileTurns.h"

#include "engine/core/DeferredSyncCalls.h"
#include "engine/palettes/PaletteFileRun.h"

namespace brillor {

PaletteFileTurns::PaletteFileTurns(PaletteFileRun& run, DiskSyncQueue& syncs, TurnsBetweenTicks& turns)
    : run_(run), syncs_(syncs), turns_(turns)
{
    started_ = run_.started.subscribe([this] { turns_.ask(*this); });
}

PaletteFileTurns::~PaletteFileTurns() { turns_.withdraw(*this); }

void PaletteFileTurns::takeTurn()
{
    bool more = false;
    {
        // Both objects last only for this block, so they are gone before another turn is asked
        // for.
        DeferredSyncCalls calls(syncs_, *this);
        UseSaveCalls use(calls);
        more = run_.writeSome(kFilesPerTurn);
    }
    if (more)
        turns_.ask(*this);
}

void PaletteFileTurns::syncFailed(const std::string& text) { run_.syncFailed(text); }

} // namespace brillor
