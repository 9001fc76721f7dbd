/*
 * Turns a shortcut button's tool tip into a sequence file to start or delete, and into the text a
 * rename starts from. Loading and deleting both go through shortcutFile, whose empty path means
 * there is nothing to act on. Loading reads the file's first record, applies its fade flags to the
 * target playback, asks for that playback's window and only then loads; a std::exception on the
 * way becomes a message and the answer 0.
 */
#include "engine/mainwindow/ShortcutSequenceCommands.h"

#include "engine/core/BinaryIo.h"
#include "engine/core/Prompter.h"
#include "engine/core/StoredPath.h"
#include "engine/core/Trash.h"
#include "engine/mainwindow/PlaybackOperations.h"
#include "engine/mainwindow/PlaybackRegistry.h"
#include "engine/playback/SequenceFile.h"
#include "engine/show/ShowState.h"

#include <array>
#include <fstream>

namespace brillor {

namespace {

std::filesystem::path shortcutFile(const std::filesystem::path& programFolder, const std::string& tooltip)
{
    const std::string name = trimBlanks(tooltip);
    if (name.empty() || name == "*.ASQ")
        return {};
    std::filesystem::path file = resolveStoredPath(programFolder / "Sequences", name);
    std::error_code ec;
    // An empty path is a refused tool tip. The error_code overload reports a failed lookup as
    // false instead of throwing, which matters because both callers come here outside a try block.
    if (file.empty() || !std::filesystem::is_regular_file(file, ec))
        return {};
    return file;
}

int16_t flagAt(const std::array<char, kSequenceRecordSize>& record, std::size_t offset)
{
    // Low byte first: bytes 01 00 give 1. The casts to uint8_t keep a low byte of 80 hex or above
    // from being sign-extended where char is signed, which would set all the high bits.
    return static_cast<int16_t>(static_cast<uint8_t>(record[offset]) | (static_cast<uint8_t>(record[offset + 1]) << 8));
}

} // namespace

int32_t loadShortcutSequence(PlaybackRegistry& registry, PlaybackOperations& operations,
                             const std::filesystem::path& programFolder, const std::string& tooltip,
                             std::optional<int32_t> dimmer)
{
    const std::filesystem::path file = shortcutFile(programFolder, tooltip);
    if (file.empty())
        return 0;
    ShowState& show = registry.show();
    try {
        std::array<char, kSequenceRecordSize> record{};
        std::ifstream in(file, std::ios::binary);
        // A file shorter than one record fails here, before the show or a playback has been
        // changed.
        if (!in.read(record.data(), static_cast<std::streamsize>(record.size())))
            throw std::runtime_error("the file is too short");
        // The number it was saved for: 1 when it holds none in 1..31999.
        const int32_t stored = SequenceFile::checkPlaybackNumber(file);
        const int32_t target = stored >= 1 ? stored : 1;
        show.currentPlayback = static_cast<int16_t>(target);
        operations.setUseSequenceFadetime(target, flagAt(record, asq::kFadeFlag) != 0);
        operations.setUseMotionfade(target, flagAt(record, asq::kMotionFlag) != 0);
        registry.clkAddPlaybackControl(target, false, false, false);
        int32_t doc = target;
        // The playback keeps its dimmer (full on a fresh or cleared playback): a dimmer of
        // 0 would run the sequence with every intensity channel dark.
        registry.loadSequenceInDoc(doc, file.string(), false, 0, dimmer ? *dimmer : operations.getDimmerValue(target));
        // The desk drives the playback the file runs on.
        show.currentPlayback = static_cast<int16_t>(target);
        return target;
    } catch (const std::exception& e) {
        registry.tell(std::string("Error loadind Sequence ") + e.what());
        return 0;
    }
}

bool deleteShortcutFile(Prompter& prompter, Trash& trash, const std::filesystem::path& programFolder,
                        const std::string& tooltip)
{
    // Asked before the file is looked up, so an Ok can still end in false.
    if (prompter.message("Would you like to delete the Sequence file?", MessageButtons::OkCancel,
                         MessageIcon::Question) != MessageAnswer::Ok)
        return false;
    const std::filesystem::path file = shortcutFile(programFolder, tooltip);
    if (file.empty())
        return false;
    if (const std::string error = trash.deleteToRecycleBin(file); !error.empty()) {
        prompter.message(error);
        return false;
    }
    return true;
}

std::string renameOfferText(const std::string& tooltip)
{
    // Drops the last four characters whatever they are: "Rock/Intro.ASQ" offers "Rock/Intro". Up
    // to four characters give an empty text, which also keeps size() - 4 from wrapping.
    return tooltip.size() > 4 ? tooltip.substr(0, tooltip.size() - 4) : std::string{};
}

} // namespace brillor
