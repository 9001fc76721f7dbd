/*
 * Renames a fixture or a sequence file from one text box. An open call stores the edit mode, and
 * ok() later branches on it: the sequence marker leads to a file rename, anything else is taken as
 * the fixture's old name and searched for in the show. Both paths keep the dialog open with a
 * message on refusal, and call the target windows only after the checks have passed.
 */
#include "engine/show/NameDialogModel.h"

#include "engine/core/Ansi.h"
#include "engine/show/ShowContext.h"
#include "engine/show/SequenceRename.h"

#include <algorithm>

namespace brillor {
namespace {

// Strips spaces only, not tabs. For "  Spot 1 " the first kept index is 2 and the last is 7, so 6
// characters are copied.
std::string trimBlanks(const std::string& s)
{
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos)
        return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

} // namespace

// An invalid channel returns before any field is touched, so the state of an earlier opening stays
// as it was.
bool NameDialogModel::openFixtureRename(const ShowContext& ctx, int selectedFixtureStart)
{
    if (!ctx.show.validChannel(selectedFixtureStart))
        return false;
    caption = "Change Fixture Name";
    prompt = "Please enter new name for fixture";
    dialogEditMode = ctx.show.channelFixtureName[selectedFixtureStart];
    dialogEditIndex = selectedFixtureStart;
    text = dialogEditMode;
    return true;
}

// Keeps the full name in originalName because okSequence renames from it. "Chase.ASQ" puts "Chase"
// in the box; a name of four characters or fewer leaves the box empty.
void NameDialogModel::openSequenceRename(const std::string& sequence)
{
    caption = "Rename Sequence File";
    prompt = "Please enter new name for sequence";
    dialogEditMode = kRenameSequenceMode;
    originalName = sequence;
    // The box shows the name without its extension (".ASQ").
    text = sequence.size() > 4 ? sequence.substr(0, sequence.size() - 4) : std::string{};
}

NameDialogModel::Result NameDialogModel::ok(ShowContext& ctx, RenameTargets& targets)
{
    return renamingSequence() ? okSequence(ctx, targets) : okFixture(ctx, targets);
}

NameDialogModel::Result NameDialogModel::okFixture(ShowContext& ctx, RenameTargets& targets)
{
    ShowState& show = ctx.show;
    const std::string newName = trimBlanks(text);
    if (const std::string problem = ansiStorageProblem(newName); !problem.empty()) {
        ctx.prompter.message("The name \"" + newName + "\" " + problem +
                             ". The show file stores names in Windows-1252: please try a different name.");
        return Result::StayOpen;
    }
    // Fixture rows are read from 1, so the last usable index is size minus one. An empty table
    // gives -1 and neither loop runs.
    const auto rows = static_cast<int>(show.fixtures.size()) - 1;
    const int count = std::min<int>(show.fixtureCount, rows);
    for (int j = 1; j <= count; ++j) {
        if (show.fixtures[j].fixtureNames == newName) {
            ctx.prompter.message(kUniqueFixtureNameMessage);
            return Result::StayOpen;
        }
    }
    if (!text.empty()) {
        // Both sides of the old-name comparisons are trimmed, so padding in a stored name does not
        // prevent a match.
        const std::string oldName = trimBlanks(dialogEditMode);
        const int start = ctx.desk.selectedFixtureStart;
        for (int j = 1; j <= count; ++j) {
            if (show.validChannel(start) && show.validChannel(dialogEditIndex) &&
                trimBlanks(show.channelFixtureName[start]) == oldName)
                show.channelFixtureName[dialogEditIndex] = newName;
            if (trimBlanks(show.fixtures[j].fixtureNames) == oldName) {
                show.fixtures[j].fixtureNames = newName;
                targets.fixtureRenamed(j, newName);
                break;
            }
        }
    }
    // The old name is spent here, so an open call has to set it again before the next fixture
    // rename.
    dialogEditMode.clear();
    show.showChanged = true;
    targets.fixtureAliasChanged(newName);
    return Result::Close;
}

NameDialogModel::Result NameDialogModel::okSequence(ShowContext& ctx, RenameTargets& targets)
{
    // The rename applies the sequence name rule, the same the save dialog applies.
    const std::string error = renameSequenceFile(ctx.programFolder / "Sequences", originalName, text);
    if (!error.empty()) {
        ctx.prompter.message(error);
        return Result::StayOpen;
    }
    targets.refreshShortcuts();
    return Result::Close;
}

} // namespace brillor
