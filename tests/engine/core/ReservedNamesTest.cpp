// The file names the program keeps for itself, and that the start-up tidy and the check on
// the operator's names agree on them.

#include "engine/core/ReservedNames.h"

#include "engine/show/ProgramFolderTidy.h"
#include "engine/show/SequenceMoveJournal.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace brillor;
using namespace brillor::test;
namespace fs = std::filesystem;

namespace {

struct NameCase {
    const char* name;
    bool file;   // the tidy takes a file so named
    bool folder; // the tidy takes a folder so named
    bool typedFile;   // refused when the operator types it for a file (in any letter case)
    bool typedFolder; // refused when the operator types it for a folder
};

// clang-format off
constexpr NameCase kNames[] = {
    // A save's temporary file: a dot, a name, a dot, six letters or digits, ".tmp".
    {".Club.abcdef.tmp",      true,  false, true, false},
    {".Club.ACF.Xy12Z9.tmp",  true,  false, true, false},
    {".a.b.c.000000.tmp",     true,  false, true, false},
    {".Club.abcde.tmp",       false, false, false, false}, // five letters
    {".Club.abcdefg.tmp",     false, false, false, false}, // seven
    {".Club.abc-ef.tmp",      false, false, false, false},
    {"..abcdef.tmp",          false, false, false, false}, // no name
    {"Club.abcdef.tmp",       false, false, false, false}, // not hidden
    {".Club.abcdef.tmp.ACF",  false, false, false, false},
    {"Club.tmp",              false, false, false, false},
    {".Club.tmp",             false, false, false, false},
    // The tidy goes by the name as it stands; a typed name is refused in any letter case.
    {".Club.abcdef.TMP",      false, false, true, false},
    // A swap's copies and journal.
    {"x.new~",                true,  true,  true, true},
    {"Club.ACF.old~",         true,  true,  true, true},
    {".new~",                 true,  true,  true, true},
    {".swap-journal~",        true,  true,  true, true},
    {"Club.NEW~",             false, false, true, true},
    {"Club.Old~",             false, false, true, true},
    {".Swap-Journal~",        false, false, true, true},
    {"x.new~.ACF",            false, false, false, false},
    {"x.new",                 false, false, false, false},
    {"new~",                  false, false, false, false},
    {"Club.swap-journal~",    false, false, false, false},
    {"Club.ACF",              false, false, false, false},
    // A re-patch move's journal, and a sequence file's new content waiting beside it.
    {".channel-move",         true,  true,  true, true},
    {".Intro.ASQ.channel-move", true, false, true, false},
    {".Intro.ASQ.CHANNEL-MOVE", false, false, true, false},
    {"Intro.ASQ.channel-move", false, false, false, false},
    {".channel-move.ASQ",     false, false, false, false},
};
// clang-format on

TEST(ReservedNames, tellTheProgramsOwnNamesFromTheOperators)
{
    for (const NameCase& c : kNames) {
        EXPECT_EQ(isReservedFileName(c.name), c.file) << c.name;
        EXPECT_EQ(isReservedFolderName(c.name), c.folder) << c.name;
        EXPECT_EQ(isReservedFileNameInAnyCase(c.name), c.typedFile) << c.name;
        EXPECT_EQ(isReservedFolderNameInAnyCase(c.name), c.typedFolder) << c.name;
    }
}

// What the start removes, moves or keeps for its own (the tidy of saves and swaps, then the
// re-patch moves cut short) is exactly what the names say: each name, as a file and as a
// folder, in each kind of folder a save, swap or move writes in, is taken (gone, moved, or
// named in what the start reports) when reserved, and left alone otherwise.
bool takenAtStart(const char* name, bool asFolder)
{
    TempDir dir;
    const fs::path p = dir.path();
    const fs::path places[] = {
        p / "Shapes" / name,                      // beside the targets of swaps
        p / "Sequences" / "Club" / "Page 1" / name, // a page folder, with a move cut short
        p / "Sequences" / "Gala" / name,            // a show folder, with none
    };
    for (const fs::path& place : places)
        if (asFolder)
            writeFileBytes(place / "inside", "mine");
        else
            writeFileBytes(place, "mine");
    EXPECT_EQ(writeSequenceMoveJournal(p / "Sequences" / "Club", SequenceMoveJournal{}), "");
    std::string said;
    for (const std::string& line : tidyProgramFolder(p).log)
        said += line + "\n";
    said += finishCutSequenceMoves(p);
    return std::any_of(std::begin(places), std::end(places), [&](const fs::path& place) {
        return !fs::exists(place) || said.find(place.string()) != std::string::npos;
    });
}

TEST(ReservedNames, theStartTakesExactlyTheReservedNames)
{
    for (const NameCase& c : kNames) {
        EXPECT_EQ(takenAtStart(c.name, false), c.file) << c.name << " (file)";
        EXPECT_EQ(takenAtStart(c.name, true), c.folder) << c.name << " (folder)";
    }
}

} // namespace
