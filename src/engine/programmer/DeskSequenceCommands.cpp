/*
 * Carries out three commands on sequences: saving the current playback, removing a shortcut with
 * or without its file, and rebuilding the assigned sequences from their preset events. The last
 * two read the show's shortcut slots, numbered from 1, and resolve the stored text within the
 * Sequences folder before a file is touched. The services passed in do the real work; the code
 * here fixes the order of questions, file steps and updates.
 */
#include "engine/programmer/DeskSequenceCommands.h"

#include "engine/core/FileHelpers.h"
#include "engine/core/Prompter.h"
#include "engine/core/StoredPath.h"
#include "engine/core/Trash.h"
#include "engine/mainwindow/PlaybackOperations.h"
#include "engine/mainwindow/PlaybackRegistry.h"
#include "engine/playback/SequenceSaving.h"
#include "engine/show/ShowState.h"
#include "engine/show/TopBarService.h"

namespace brillor {

namespace {

constexpr int32_t kMasterSlots = 512;

// Undoes what a command set up, on every way out of it.
template <typename F>
class OnExit {
public:
    explicit OnExit(F f) : f_(std::move(f)) {}
    // Copying is deleted, which also rules out moving, so the action runs once. It may run while
    // an exception is unwinding and must not throw itself, since that would end the program.
    ~OnExit() { f_(); }
    OnExit(const OnExit&) = delete;
    OnExit& operator=(const OnExit&) = delete;

private:
    F f_;
};

// A slot outside the list gives the same empty text as an unassigned one, so callers need only one
// test.
std::string slotText(const ShowState& show, int32_t slot)
{
    const auto i = static_cast<std::size_t>(slot);
    return slot >= 1 && i < show.masterShortcutFiles.size() ? show.masterShortcutFiles[i] : std::string();
}

} // namespace

void SaveSeq_Click(SaveSeqServices& s, bool& fadetimeOveride)
{
    fadetimeOveride = false;
    const int32_t current = s.show.currentPlayback;
    if (s.playbacks.getMaxSteps(current) == 0) {
        // Nothing recorded yet: the live look becomes the first step, running.
        s.playbacks.pressRecord(current, true);
        s.registry.playLoadedSequence(current, false, true, false);
    }
    s.dialog.openSaveDialog(current);
    // The top bar is optional and may be null.
    if (s.topBar && s.topBar->dualMode())
        s.topBar->programmingMode();
}

void removepath_Click(RemovePathServices& s, int32_t dialogEditIndex)
{
    // The dialog counts from 0 and the slots from 1: edit index 4 is slot 5. The button reset
    // below takes the dialog's index unchanged.
    const int32_t slot = dialogEditIndex + 1;
    const std::string text = slotText(s.show, slot);
    // Only a file inside the Sequences folder is ever offered for deletion.
    const std::filesystem::path file = text.empty() ? std::filesystem::path() : resolveStoredPath(s.programFolder / "Sequences", text);
    // Read before the deletion question, because the file may be gone by the time the shortcuts
    // are refreshed with this number.
    const int32_t playback = file.empty() ? 0 : checkPlaybackNumber(file);
    if (file.empty() && !text.empty())
        s.prompter.message("The Sequence file " + text + " is not in the Sequences folder; only the shortcut is removed.");
    if (!file.empty()) {
        const MessageAnswer a = s.prompter.message("Would you like to delete the Sequence file as well?",
                                                   MessageButtons::OkCancel, MessageIcon::Question);
        // Only OK deletes. After Cancel or a failed move to the trash the file stays, but the
        // shortcut is still cleared and the configuration saved.
        if (a == MessageAnswer::Ok && fileExists(file)) {
            if (const std::string error = s.trash.deleteToRecycleBin(file); !error.empty())
                s.prompter.message("The Sequence file could not be moved to the trash: " + error);
        }
    }
    if (slot >= 1 && static_cast<std::size_t>(slot) < s.show.masterShortcutFiles.size())
        s.show.masterShortcutFiles[static_cast<std::size_t>(slot)].clear();
    s.pages.resetMasterButton(dialogEditIndex);
    if (playback > 0)
        s.program.refreshShortcuts(playback);
    s.program.saveConfiguration();
}

int32_t clkRefreshSequences_Click(RegenerationServices& s)
{
    if (s.prompter.message("Would you like to Backup current show before you alter sequences?", MessageButtons::YesNo,
                           MessageIcon::Question) == MessageAnswer::Yes)
        s.program.backUp();
    // Declining the backup does not stop the command; any answer but Yes to this question does,
    // before the output timer or a sequence is touched.
    if (s.prompter.message("Are you sure you would like to Regenerate All assigned Sequences with Palette Preset Data.",
                           MessageButtons::YesNo, MessageIcon::Question) != MessageAnswer::Yes)
        return 0;

    int32_t assigned = 0;
    for (int32_t j = 1; j <= kMasterSlots; ++j)
        if (!slotText(s.show, j).empty())
            ++assigned;
    // The extra one keeps the maximum above zero when no slot is assigned. With 3 assigned, the
    // maximum is 4 and the value ends at 3.
    s.progress.show(kRegenerationFirstText, assigned + 1);
    s.program.outputTimer(false);
    auto restore = [&s] {
        s.progress.close();
        s.program.outputTimer(true);
    };
    // From here the progress display is closed and the output timer restarted on a normal return
    // and on an exception that leaves the loop.
    OnExit<decltype(restore)> guard(restore);

    // The first counts rebuilt sequences and is returned; the second counts each assigned slot,
    // failed ones included, so the progress keeps moving.
    int32_t done = 0, counted = 0;
    const std::filesystem::path sequences = s.programFolder / "Sequences";
    for (int32_t j = 1; j <= kMasterSlots; ++j) {
        const std::string text = slotText(s.show, j);
        if (text.empty())
            continue;
        // The slot names the .ASQ; its events sit beside it with ".UQF".
        const std::string stem = text.size() > 4 ? text.substr(0, text.size() - 4) : std::string();
        // "Abc.ASQ" loses its last four characters and becomes "Abc.UQF". A text of four
        // characters or fewer has no stem and is reported like a path that does not resolve.
        const std::filesystem::path events = stem.empty() ? std::filesystem::path() : resolveStoredPath(sequences, stem + ".UQF");
        if (events.empty()) {
            s.prompter.message("Sequence " + text + " could not be regenerated: it is not in the Sequences folder");
        } else {
            std::string name = events.string();
            s.show.lastDialogPath = name;
            // Caught per sequence, so one that fails is reported and the next slot still gets its
            // turn.
            try {
                s.rebuilder.alterSequenceFileUsingPresetData(name);
                ++done;
            } catch (const std::exception& e) {
                s.prompter.message("Sequence " + text + " could not be regenerated: " + e.what());
            }
        }
        ++counted;
        s.progress.setValue(counted);
        s.progress.setText(kRegenerationStepText);
    }
    return done;
}

} // namespace brillor
