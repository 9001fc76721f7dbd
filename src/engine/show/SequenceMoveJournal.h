#pragma once
// A re-patch move changes many sequence files and the show file, and a kill part way must
// leave all of them on the old channels or all on the new ones. So the move
//   1. writes this journal in the show folder (prepared): the show file that decides the
//      move and a digest of that file's bytes as they are before it;
//   2. writes every changed sequence file under its staged name beside the original;
//   3. saves the show with the new patch: from here on the move is decided;
//   4. marks the journal committed, renames each staged file over its original and removes
//      the journal.
// A start that finds a journal finishes the move when it was decided (committed, or the show
// file no longer holds the bytes it held before) and otherwise removes the staged files, so
// the sequence files keep the channels of the show as it was saved last.

#include "engine/core/FolderListing.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brillor {

struct SequenceMoveJournal {
    bool committed = false;
    // The show file (relative to the show folder), empty when none decides the move.
    std::filesystem::path showFile;
    // showFileMark of the show file before the move.
    std::string showMark;

    std::string text() const;
    // nullopt for text that is not a journal.
    static std::optional<SequenceMoveJournal> parse(std::string_view text);

    static std::filesystem::path path(const std::filesystem::path& showFolder);
};

// The name a sequence file's new content waits under until the move is decided (hidden,
// beside it), and the file a staged name stands for (nullopt for any other name).
std::filesystem::path stagedSequenceFile(const std::filesystem::path& file);
std::optional<std::filesystem::path> stagedSequenceTarget(const std::filesystem::path& staged);

// "absent" for a missing file, else a digest of its bytes; nullopt when it cannot be read.
std::optional<std::string> showFileMark(const std::filesystem::path& file);

// Writes the journal through the atomic writer. Returns an error text, empty on success.
std::string writeSequenceMoveJournal(const std::filesystem::path& showFolder, const SequenceMoveJournal& journal);

// Puts every staged file of the show's page folders over its original (finish) or removes it
// (roll back), then removes the journal. Whatever fails is returned; the journal then stays,
// so the next start tries again.
std::vector<std::string> completeSequenceMove(const std::filesystem::path& showFolder, bool finish,
                                              const FolderLister& lister = listFolder);

// The start-up side: a journal left in the show folder by a cut move is acted on as above.
// Returns what could not be done (nothing when there was no journal).
std::vector<std::string> finishCutSequenceMove(const std::filesystem::path& showFolder);
// The same for every show folder under Sequences in the program folder: empty when all is
// settled, else a message for the operator with what is left for the next start.
std::string finishCutSequenceMoves(const std::filesystem::path& programFolder);

} // namespace brillor
