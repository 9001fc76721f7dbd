/*
 * Works through a queue of drawn preset files in slices, with an index marking the next one. A new
 * list replaces the queue and rewinds the index. Each slice moves it on, and the slice that
 * reaches the end empties the queue and tells the listeners; dropping the queue tells nobody.
 */
#include "engine/palettes/PaletteFileRun.h"

#include "engine/core/AppLog.h"
#include "engine/core/FileHelpers.h"
#include "engine/palettes/UsfFile.h"

namespace brillor {

void PaletteFileRun::start(std::vector<File> files)
{
    files_ = std::move(files);
    next_ = 0;
    started.raise();
}

void PaletteFileRun::drop()
{
    files_.clear();
    next_ = 0;
}

bool PaletteFileRun::writeSome(std::size_t count)
{
    if (!pending())
        return false;
    {
        // A batch per turn: the folders written into are made durable before the turn
        // ends, so no turn leaves the disk with less than the files it wrote.
        AtomicFileBatch batch(AtomicFileBatch::Files::Rebuildable);
        for (std::size_t done = 0; done < count && pending(); ++done) {
            const File& file = files_[next_++];
            const std::string error = UsfFile::write(batch, file.path, file.bytes);
            if (error.empty())
                continue;
            if (file.shutter) {
                writeAppLog(appLog_, kPaletteUpdateError + error + " file: " + file.path.string());
                // Jumping to the end abandons the files after this one, yet the run still closes
                // below and raises ended.
                next_ = files_.size();
                break;
            }
            writeAppLog(appLog_, kPresetGenerationError + error);
        }
        if (const std::string error = batch.finish(); !error.empty())
            writeAppLog(appLog_, kPresetGenerationError + error);
    }
    if (pending())
        return true;
    // Emptied before the notice, so a listener that starts a new run from it keeps its files.
    files_.clear();
    next_ = 0;
    ended.raise();
    return false;
}

void PaletteFileRun::syncFailed(const std::string& text) { writeAppLog(appLog_, kPresetGenerationError + text); }

void PaletteFileRun::finish()
{
    if (pending())
        writeSome(files_.size());
}

} // namespace brillor
