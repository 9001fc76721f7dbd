#include "engine/buttons/SequenceDataMove.h"

#include "engine/core/BinaryIo.h"
#include "engine/core/FileHelpers.h"
#include "engine/core/TextHelpers.h"
#include "engine/playback/Playback.h"
#include "engine/playback/SequenceFile.h"
#include "engine/show/SequenceMoveJournal.h"

#include <algorithm>
#include <system_error>

namespace brillor {

namespace fs = std::filesystem;

namespace {

bool isSequenceFile(const fs::path& file)
{
    return equalsIgnoringCase(file.extension().string(), ".ASQ");
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "\n") + line;
    return text;
}

// One move through the show's files: planned from folders read whole, then staged, decided
// by the show save and put in place.
class SequenceMove {
public:
    SequenceMove(const fs::path& showFolder, int32_t oldStart, int32_t newStart, int32_t count, int32_t universe,
                 SequenceMovePort& port, const SequenceMoveServices& services)
        : showFolder_(showFolder), oldStart_(oldStart), newStart_(newStart), count_(count), universe_(universe),
          port_(port), services_(services)
    {
    }

    SequenceMoveResult run()
    {
        // A move cut earlier is settled first: its staged files are no part of this one.
        if (const auto left = finishCutSequenceMove(showFolder_); !left.empty())
            return refuse(joined(left));
        std::vector<fs::path> files;
        if (const std::string error = listSequenceFiles(files); !error.empty())
            return refuse(error);
        for (const fs::path& file : files)
            if (const std::string error = stage(file); !error.empty())
                return rollBack(error);
        if (!journaled_) {
            // Nothing to put in place: the show save alone is the move.
            save();
            return result_;
        }
        if (const std::string error = decide(); !error.empty())
            return rollBack(error);
        result_.unfinished = completeSequenceMove(showFolder_, true, services_.listFolder);
        return result_;
    }

private:
    // Every sequence file of every page folder, or why a folder could not be read.
    std::string listSequenceFiles(std::vector<fs::path>& files) const
    {
        // A show without a folder name has no pages (Sequences itself holds the shows).
        if (showFolder_.filename().empty())
            return {};
        const FolderListing pages = services_.listFolder(showFolder_);
        if (!pages.ok())
            return pages.error;
        for (const fs::path& page : pages.folders) {
            const FolderListing listing = services_.listFolder(page);
            if (!listing.ok())
                return listing.error;
            for (const fs::path& file : listing.files)
                if (isSequenceFile(file))
                    files.push_back(file);
        }
        return {};
    }

    // Reads a file, moves its values and writes the result under its staged name. A file the
    // loader would refuse is skipped; the error of a failed write is returned.
    std::string stage(const fs::path& file)
    {
        std::string bytes;
        SequenceFile::Shape shape;
        try {
            bytes = readWholeFile(file);
            // The loader's own checks: a file it would refuse is not rewritten either.
            (void)SequenceFile::decode(bytes);
            shape = SequenceFile::shape(bytes);
        } catch (const std::exception& e) {
            result_.skipped.emplace_back(file, e.what());
            return {};
        }
        if (universe_ > shape.universes)
            return {}; // the sequence has no records of that universe: nothing to move
        const std::string before = bytes;
        // Universe u's step records and then its mask record.
        for (int32_t step = 1; step <= shape.steps + 1; ++step) {
            char* levels = bytes.data() + SequenceFile::channelRecordOffset(shape, universe_, step) + asq::kLevels;
            for (int32_t k = 0; k < count_; ++k) {
                levels[newStart_ - 1 + k] = levels[oldStart_ - 1 + k];
                levels[oldStart_ - 1 + k] = 0;
            }
        }
        result_.moved.push_back(file);
        if (bytes == before)
            return {};
        if (!journaled_) {
            if (const std::string error = journal(false); !error.empty())
                return error;
            journaled_ = true;
        }
        const fs::path staged = stagedSequenceFile(file);
        if (std::string error = writeFileAtomically(staged, bytes); !error.empty())
            return error;
        // The file keeps its permissions, as any save of it does; where they cannot be
        // copied the staged file keeps the usual ones, which is no reason to stop the move.
        std::error_code ec;
        const fs::perms perms = fs::status(file, ec).permissions();
        if (!ec)
            fs::permissions(staged, perms, ec);
        return {};
    }

    std::string journal(bool committed)
    {
        SequenceMoveJournal j;
        j.committed = committed;
        if (!services_.showFile.empty()) {
            j.showFile = services_.showFile.lexically_proximate(showFolder_);
            if (!committed) {
                const std::optional<std::string> mark = showFileMark(services_.showFile);
                if (!mark)
                    return "cannot read the show file " + services_.showFile.string();
                showMark_ = *mark;
            }
            j.showMark = showMark_;
        }
        return writeSequenceMoveJournal(showFolder_, j);
    }

    // The point of no return: the show saved with the new patch or, with no show to save,
    // the journal marked committed.
    std::string decide()
    {
        if (services_.showFile.empty()) {
            save();
            return journal(true);
        }
        save();
        const std::optional<std::string> mark = showFileMark(services_.showFile);
        if (!mark || *mark == showMark_)
            return "the show was not saved, so the sequence files keep their channels";
        // Decided already by the saved show; the mark only spares the next start the check.
        (void)journal(true);
        return {};
    }

    void save() { port_.saveConfiguration(); }

    SequenceMoveResult refuse(const std::string& why)
    {
        result_.moved.clear();
        result_.refused = why;
        return result_;
    }

    SequenceMoveResult rollBack(const std::string& why)
    {
        // What cannot be undone now stays journaled and is undone at the next start.
        const auto left = completeSequenceMove(showFolder_, false, services_.listFolder);
        return refuse(left.empty() ? why : why + "\n" + joined(left));
    }

    fs::path showFolder_;
    int32_t oldStart_, newStart_, count_, universe_;
    SequenceMovePort& port_;
    const SequenceMoveServices& services_;
    SequenceMoveResult result_;
    bool journaled_ = false;
    std::string showMark_;
};

} // namespace

void moveLoadedSequenceChannels(Playback& playback, int32_t oldChannel, int32_t newChannel, int32_t count)
{
    const int32_t channels = playback.tableChannelCount();
    if (count < 1 || oldChannel < 1 || newChannel < 1 || oldChannel + count - 1 > channels ||
        newChannel + count - 1 > channels)
        return;
    for (int32_t s = 0; s <= playback.stepCapacity(); ++s) {
        auto row = playback.stepRow(s);
        for (int32_t k = 0; k < count; ++k) {
            row[newChannel + k] = row[oldChannel + k];
            row[oldChannel + k] = 0;
        }
    }
    auto& held = playback.channelInSequence;
    if (static_cast<int32_t>(held.size()) > std::max(oldChannel, newChannel) + count - 1) {
        for (int32_t k = 0; k < count; ++k) {
            held[static_cast<std::size_t>(newChannel + k)] = held[static_cast<std::size_t>(oldChannel + k)];
            held[static_cast<std::size_t>(oldChannel + k)] = 0;
        }
    }
}

SequenceMoveResult moveSequenceData(const fs::path& showFolder, int32_t oldStart, int32_t newStart, int32_t /*oldEnd*/,
                                    int32_t newEnd, int32_t activeUniverse, SequenceMovePort& port,
                                    const SequenceMoveServices& services)
{
    const auto say = [&](const std::string& text) { port.message(text); };
    SequenceMoveResult result;
    const int32_t count = newEnd - newStart + 1;
    const auto inRange = [](int32_t a) { return a >= 1 && a <= kSequenceAddresses; };
    if (count < 1 || !inRange(oldStart) || !inRange(newStart) || !inRange(newEnd) ||
        !inRange(oldStart + count - 1) || activeUniverse < 1 || activeUniverse > kMaxSequenceUniverses)
        result.refused = "Channel range outside the universe";
    else
        result = SequenceMove(showFolder, oldStart, newStart, count, activeUniverse, port, services).run();
    if (!result.ok()) {
        say("Error (" + result.refused + ") in procedure moveSequenceData of Form frmSequenceShortcuts");
        return result;
    }
    const int32_t base = (activeUniverse - 1) * kSequenceAddresses;
    if (!result.moved.empty())
        port.followLoaded(result.moved, base + oldStart, base + newStart, count);
    if (!result.skipped.empty()) {
        std::string text = "These sequence files could not be changed and keep their old channels:";
        for (const auto& [file, why] : result.skipped)
            text += "\n" + file.filename().string() + " (" + why + ")";
        say(text);
    }
    if (!result.unfinished.empty())
        say("The show is saved with the new channels, but these sequence files could not be put in place yet; the "
            "next start finishes them:\n" +
            joined(result.unfinished));
    port.refreshCurrentlyPlaying();
    return result;
}

} // namespace brillor
