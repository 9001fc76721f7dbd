#pragma once
// The desk's commands around sequence files: Save Sequence (opens the Save Sequence Button
// dialog for the current playback), the removal of a MASTER shortcut whose file is gone,
// and the regeneration of every assigned sequence from its preset events.

#include "engine/programmer/SequencePageService.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace brillor {

class PlaybackRegistry;
class PlaybackOperations;
class Prompter;
class ShowState;
class TopBarService;
class Trash;

// The Save Sequence Button dialog as Save Sequence opens it.
class SaveDialogOpener {
public:
    virtual ~SaveDialogOpener() = default;
    // Unloads the dialog, hands it the playback and shows it on top.
    virtual void openSaveDialog(int32_t playback) = 0;
};

struct SaveSeqServices {
    PlaybackRegistry& registry;
    PlaybackOperations& playbacks;
    ShowState& show;
    TopBarService* topBar;
    SaveDialogOpener& dialog;
};

// fadetimeOveride: the strip's "FADETIME Overide" box, cleared first.
void SaveSeq_Click(SaveSeqServices& s, bool& fadetimeOveride);

// What the removal of a MASTER shortcut asks of the program around it.
class ShortcutRemovalPort {
public:
    virtual ~ShortcutRemovalPort() = default;
    // Reloads the shortcut panel of the playback.
    virtual void refreshShortcuts(int32_t playback) = 0;
    virtual void saveConfiguration() = 0;
};

struct RemovePathServices {
    ShowState& show;
    Prompter& prompter;
    Trash& trash;
    std::filesystem::path programFolder;
    SequencePageService& pages;
    ShortcutRemovalPort& program;
};

// Removes MASTER button k (slot k + 1). The file is trashed only after the operator's OK
// and only when it lies inside the Sequences folder; the slot is emptied and the show saved
// whatever the answer.
void removepath_Click(RemovePathServices& s, int32_t dialogEditIndex);

// Rebuilds one sequence from its preset events (the .UQF path, by reference). Throws on
// failure.
class SequenceRebuilder {
public:
    virtual ~SequenceRebuilder() = default;
    virtual void alterSequenceFileUsingPresetData(std::string& fileName) = 0;
};

// The Progress window as the regeneration drives it; each change is painted at once.
class RegenerationProgress {
public:
    virtual ~RegenerationProgress() = default;
    virtual void show(const std::string& text, int32_t maximum) = 0;
    virtual void setValue(int32_t value) = 0;
    virtual void setText(const std::string& text) = 0;
    virtual void close() = 0;
};

// The output timer and the backup around a regeneration.
class RegenerationPort {
public:
    virtual ~RegenerationPort() = default;
    // Stops (false) and restarts (true) the output timer.
    virtual void outputTimer(bool running) = 0;
    // Backs the show up without the success message.
    virtual void backUp() = 0;
};

struct RegenerationServices {
    ShowState& show;
    Prompter& prompter;
    std::filesystem::path programFolder;
    SequenceRebuilder& rebuilder;
    RegenerationProgress& progress;
    RegenerationPort& program;
};

inline constexpr const char* kRegenerationFirstText =
    "Writing Sequences, Please Wait. This Process Could take up to 5 Minutes.";
inline constexpr const char* kRegenerationStepText = "Updating the Sequence Information... Please Wait.";

// Answers how many sequences were rebuilt. The output timer runs again and Progress is
// closed on every way out; a sequence that fails is reported and the next one goes on.
int32_t clkRefreshSequences_Click(RegenerationServices& s);

} // namespace brillor
