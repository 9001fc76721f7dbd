// Staged copies swapped in together: with and without the file system's exchange of names,
// after a failure at any call and after a kill at any call.

#include "engine/core/StagedSwap.h"

#include "support/RecordingSaveCalls.h"
#include "support/SwapAdvice.h"
#include "support/TempDir.h"
#include "support/TreeSnapshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <cerrno>
#include <optional>

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

using namespace brillor;
using namespace brillor::test;
namespace fs = std::filesystem;

namespace {

// Three targets: a folder and a file that exist, and a folder that does not yet.
struct StagedSwapTest : ::testing::TestWithParam<bool> {
    TempDir dir;
    fs::path a = dir / "A";
    fs::path file = dir / "settings.ini";
    fs::path fresh = dir / "B";

    // Without the exchange of names (a file system that lacks it), the old one steps aside.
    void noExchange(RecordingSaveCalls& calls) const
    {
        if (!GetParam()) {
            calls.failAt = SaveStep::Exchange;
            calls.failErrno = EINVAL;
        }
    }
    void makeOld()
    {
        writeFileBytes(a / "x", "old x");
        writeFileBytes(a / "gone", "only in the old");
        writeFileBytes(file, "old settings");
    }
    void stageNew(StagedSwap& swap)
    {
        writeFileBytes(swap.stage(a) / "x", "new x");
        writeFileBytes(swap.stage(file), "new settings");
        writeFileBytes(swap.stage(fresh) / "z", "new z");
    }
    static TreeSnapshot oldState()
    {
        return {{"A", "<folder>"}, {"A/x", "old x"}, {"A/gone", "only in the old"}, {"settings.ini", "old settings"}};
    }
    static TreeSnapshot newState()
    {
        return {{"A", "<folder>"}, {"A/x", "new x"}, {"settings.ini", "new settings"}, {"B", "<folder>"}, {"B/z", "new z"}};
    }
    // How many calls a whole swap makes.
    std::size_t callsOfASwap()
    {
        makeOld();
        RecordingSaveCalls calls;
        calls.realSyncs = false;
        noExchange(calls);
        {
            StagedSwap swap(calls);
            stageNew(swap);
            EXPECT_EQ(swap.commit(), "");
            EXPECT_TRUE(swap.finish().empty());
        }
        EXPECT_EQ(snapshotTree(dir.path()), newState());
        fs::remove_all(a);
        fs::remove_all(fresh);
        fs::remove(file);
        return calls.calls.size();
    }
};

TEST_P(StagedSwapTest, aCommitPutsEveryCopyInPlaceAndLeavesNothingBeside)
{
    makeOld();
    RecordingSaveCalls calls;
    noExchange(calls);
    StagedSwap swap(calls);
    stageNew(swap);
    EXPECT_EQ(snapshotTree(dir.path()).count("A/x"), 1u);
    EXPECT_EQ(readFileBytes(a / "x"), "old x") << "nothing changes before the commit";
    ASSERT_EQ(swap.commit(), "");
    EXPECT_TRUE(swap.finish().empty());
    EXPECT_EQ(snapshotTree(dir.path()), newState());
    const auto steps = calls.steps();
    EXPECT_EQ(std::count(steps.begin(), steps.end(), SaveStep::Exchange), 2) << "one per target that existed";
}

TEST_P(StagedSwapTest, aRollbackAfterTheCommitBringsEveryOldOneBack)
{
    makeOld();
    RecordingSaveCalls calls;
    noExchange(calls);
    StagedSwap swap(calls);
    stageNew(swap);
    ASSERT_EQ(swap.commit(), "");
    swap.rollback();
    EXPECT_EQ(snapshotTree(dir.path()), oldState());
}

TEST_P(StagedSwapTest, aFailureAtAnyCallLeavesAllOldOrAllNew)
{
    const std::size_t count = callsOfASwap();
    ASSERT_GT(count, 3u);
    for (std::size_t failing = 0; failing < count; ++failing) {
        makeOld();
        RecordingSaveCalls calls;
        calls.realSyncs = false;
        noExchange(calls);
        calls.failCall = failing;
        std::string error;
        std::vector<std::string> left;
        {
            StagedSwap swap(calls);
            stageNew(swap);
            error = swap.commit();
            left = swap.finish();
        }
        // What could not be removed after the swap is reported, and goes at the next start.
        const SaveStep step = calls.calls[failing].step;
        EXPECT_EQ(left.empty(), !error.empty() || step != SaveStep::Remove)
            << "call " << failing << " (" << saveStepName(step) << ")";
        if (!left.empty())
            recoverInterruptedSwaps(dir.path());
        const TreeSnapshot now = snapshotTree(dir.path());
        if (error.empty())
            EXPECT_EQ(now, newState()) << "call " << failing << " (" << saveStepName(calls.calls[failing].step) << ")";
        else
            EXPECT_EQ(now, oldState()) << "call " << failing << ": " << error;
        fs::remove_all(a);
        fs::remove_all(fresh);
        fs::remove(file);
    }
}

// The folder as a copy made file by file leaves it (to a spare computer and back, or a backup
// restored): the same names and bytes, every file number new.
void copyFileByFile(const fs::path& folder)
{
    const fs::path moved = folder.string() + " moved";
    fs::rename(folder, moved);
    fs::copy(moved, folder, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    fs::remove_all(moved);
}

// Killed at any call, also while putting back after a failure, the next start's tidy leaves
// every target old or every target new: never some of each, never an old one lost. So too
// when the folder was copied file by file between the kill and the start.
TEST_P(StagedSwapTest, aKillAtAnyCallLeavesAllOldOrAllNewOnceRecovered)
{
    const std::size_t count = callsOfASwap();
    // The second target's swap fails in some runs: the kill then comes while the first is put back.
    std::size_t secondSwap = 0;
    {
        makeOld();
        RecordingSaveCalls calls;
        calls.realSyncs = false;
        noExchange(calls);
        StagedSwap swap(calls);
        stageNew(swap);
        ASSERT_EQ(swap.commit(), "");
        // The settings file is the second target with an old one: its exchange, or the first of its renames.
        for (std::size_t i = 0; i < calls.calls.size() && secondSwap == 0; ++i) {
            const auto& call = calls.calls[i];
            if ((GetParam() ? call.target : call.path) == file &&
                call.step == (GetParam() ? SaveStep::Exchange : SaveStep::Rename))
                secondSwap = i;
        }
        swap.finish();
        fs::remove_all(a);
        fs::remove_all(fresh);
        fs::remove(file);
    }
    ASSERT_GT(secondSwap, 0u);
    for (const bool copied : {false, true}) {
        for (const std::optional<std::size_t> failing : {std::optional<std::size_t>(), std::optional(secondSwap)})
            for (std::size_t killed = failing.value_or(0); killed < count + 20; ++killed) {
                makeOld();
                EXPECT_EXIT(
                    {
                        RecordingSaveCalls calls;
                        calls.realSyncs = false;
                        noExchange(calls);
                        calls.failCall = failing;
                        calls.killAtCall = killed;
                        StagedSwap swap(calls);
                        stageNew(swap);
                        swap.commit();
                        swap.finish();
                        ::_exit(0);
                    },
                    ::testing::ExitedWithCode(0), "");
                if (copied)
                    copyFileByFile(dir.path());
                // As the next start does: the swaps, then the temporary files of saves cut short.
                recoverInterruptedSwaps(dir.path());
                removeStaleSaveTemporaries(dir.path());
                const TreeSnapshot now = snapshotTree(dir.path());
                const std::string where = "a kill at call " + std::to_string(killed) +
                                          (failing ? " after a failure at call " + std::to_string(*failing) : "") +
                                          (copied ? " and a copy of the folder" : "");
                EXPECT_TRUE(now == oldState() || now == newState()) << where;
                for (const auto& [name, bytes] : now)
                    EXPECT_EQ(name.find('~'), std::string::npos) << name << " after " << where;
                fs::remove_all(a);
                fs::remove_all(fresh);
                fs::remove(file);
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Exchange, StagedSwapTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "withExchange" : "twoRenames"; });

TEST(RecoverInterruptedSwaps, putsBackAnOldCopyAloneAndRemovesTheRest)
{
    TempDir dir;
    writeFileBytes(dir / "Alpha.old~" / "a.ASQ", "alpha");              // its partner is missing: put back
    writeFileBytes(dir / "Beta.old~" / "b.ASQ", "old beta");            // its partner is there: the swap was done
    writeFileBytes(dir / "Beta" / "b.ASQ", "new beta");
    writeFileBytes(dir / "Gamma.new~" / "c.ASQ", "half a copy");        // a copy never swapped in
    writeFileBytes(dir / "zel.ini.old~", "settings");                   // files as folders
    writeFileBytes(dir / "Plain" / "p.ASQ", "untouched");
    const std::vector<std::string> lines = recoverInterruptedSwaps(dir.path());
    EXPECT_EQ(lines.size(), 4u);
    EXPECT_EQ(snapshotTree(dir.path()), (TreeSnapshot{{"Alpha", "<folder>"},
                                                      {"Alpha/a.ASQ", "alpha"},
                                                      {"Beta", "<folder>"},
                                                      {"Beta/b.ASQ", "new beta"},
                                                      {"zel.ini", "settings"},
                                                      {"Plain", "<folder>"},
                                                      {"Plain/p.ASQ", "untouched"}}));
}

// A swap of a folder, a file and a second folder cut short after the folder's exchange: the
// folder holds its new copy and "<folder>.new~" the only old one; the others are not swapped.
struct CutSwap : ::testing::Test {
    TempDir dir;
    fs::path a = dir / "A";
    fs::path file = dir / "settings.ini";
    fs::path b = dir / "B";

    void makeOld()
    {
        writeFileBytes(a / "x", "old x");
        writeFileBytes(file, "old settings");
        writeFileBytes(b / "y", "old y");
    }
    void stageNew(const std::function<fs::path(const fs::path&)>& stage)
    {
        writeFileBytes(stage(a) / "x", "new x");
        writeFileBytes(stage(file), "new settings");
        writeFileBytes(stage(b) / "y", "new y");
    }
    void cutAtTheSecondExchange()
    {
        makeOld();
        EXPECT_EXIT(
            {
                RecordingSaveCalls calls;
                int exchanges = 0;
                calls.failWhen = [&](const RecordingSaveCalls::Call& call) {
                    if (call.step == SaveStep::Exchange && ++exchanges == 2)
                        ::_exit(0);
                    return false;
                };
                StagedSwap swap(calls);
                stageNew([&](const fs::path& target) { return swap.stage(target); });
                swap.commit();
            },
            ::testing::ExitedWithCode(0), "");
        ASSERT_EQ(readFileBytes(a / "x"), "new x");
        ASSERT_EQ(readFileBytes(dir / "A.new~" / "x"), "old x");
    }
    // Without the exchange of names: cut between the two renames of the file, which stands
    // only as "settings.ini.old~" (the old one) and "settings.ini.new~" (the new one).
    void cutBetweenTheRenamesOfTheFile()
    {
        makeOld();
        EXPECT_EXIT(
            {
                RecordingSaveCalls calls;
                calls.failAt = SaveStep::Exchange;
                calls.failErrno = EINVAL;
                calls.failWhen = [&](const RecordingSaveCalls::Call& call) {
                    if (call.step == SaveStep::Rename && call.path == dir / "settings.ini.new~")
                        ::_exit(0);
                    return false;
                };
                StagedSwap swap(calls);
                stageNew([&](const fs::path& target) { return swap.stage(target); });
                swap.commit();
            },
            ::testing::ExitedWithCode(0), "");
        ASSERT_EQ(readFileBytes(dir / "settings.ini.old~"), "old settings");
        ASSERT_FALSE(fs::exists(file));
    }
    static TreeSnapshot newState()
    {
        return {{"A", "<folder>"}, {"A/x", "new x"}, {"settings.ini", "new settings"}, {"B", "<folder>"}, {"B/y", "new y"}};
    }
    // The lines a tidy answered, as the start shows them.
    static std::string told(const std::vector<std::string>& lines) { return swapLinesText(lines); }
};

// Where the new copy is found, at its place or beside it, every target goes in; the copies
// that held the old halves go only then.
TEST_F(CutSwap, aCopiedFolderComesBackWhole)
{
    const std::function<void(CutSwap&)> cases[] = {
        [](CutSwap& t) { t.cutAtTheSecondExchange(); },
        [](CutSwap& t) {
            t.cutAtTheSecondExchange();
            copyFileByFile(t.dir.path());
        },
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        fs::remove_all(dir.path());
        fs::create_directories(dir.path());
        cases[i](*this);
        const std::vector<std::string> lines = recoverInterruptedSwaps(dir.path());
        EXPECT_EQ(snapshotTree(dir.path()), newState()) << "case " << i;
        EXPECT_FALSE(lines.empty()) << "case " << i;
    }
}

// Where a new copy is found nowhere (changed by hand since, at its place or beside it), the
// tidy cannot take the targets: every copy and the journal stay, start after start. The lines
// say of each target which copy holds the new show and which the old one, before its exchange
// and after it, and what to do: done, the whole show is new, with the change kept.
TEST_F(CutSwap, whenTheJournalCannotTellTheHalvesApartEveryCopyStaysAndTheLinesSayWhichIsWhich)
{
    struct Case {
        const char* name;
        std::function<void(CutSwap&)> cut;
        const char* changed; // the copy changed by hand, relative to the folder
        const char* becomes; // where that change ends up once the lines are done
        std::vector<std::string> said; // what the lines say of each target, in order
    };
    const auto q = [&](const char* name) { return "\"" + (dir / name).string() + "\""; };
    const Case cases[] = {
        {"a new copy beside its place changed",
         [](CutSwap& t) { t.cutAtTheSecondExchange(); },
         "settings.ini.new~",
         "settings.ini",
         {"- " + q("A") + " holds the new show, " + q("A.new~") + " the old one: remove " + q("A.new~") + ".",
          "- " + q("settings.ini.new~") + " (changed since) holds the new show, " + q("settings.ini") +
              " the old one: remove " + q("settings.ini") + ", then rename " + q("settings.ini.new~") +
              " to \"settings.ini\".",
          "- " + q("B.new~") + " holds the new show, " + q("B") + " the old one: remove " + q("B") + ", then rename " +
              q("B.new~") + " to \"B\"."}},
        {"a new copy in its place changed",
         [](CutSwap& t) { t.cutAtTheSecondExchange(); },
         "A/x",
         "A/x",
         {"- " + q("A") + " (changed since) holds the new show, " + q("A.new~") + " the old one: remove " +
              q("A.new~") + ".",
          "- " + q("settings.ini.new~") + " holds the new show, " + q("settings.ini") + " the old one: remove " +
              q("settings.ini") + ", then rename " + q("settings.ini.new~") + " to \"settings.ini\".",
          "- " + q("B.new~") + " holds the new show, " + q("B") + " the old one: remove " + q("B") + ", then rename " +
              q("B.new~") + " to \"B\"."}},
        {"between the two renames of a file, its new copy changed",
         [](CutSwap& t) { t.cutBetweenTheRenamesOfTheFile(); },
         "settings.ini.new~",
         "settings.ini",
         {"- " + q("A") + " holds the new show, " + q("A.old~") + " the old one: remove " + q("A.old~") + ".",
          "- " + q("settings.ini.new~") + " (changed since) holds the new show, " + q("settings.ini.old~") +
              " the old one: remove " + q("settings.ini.old~") + ", then rename " + q("settings.ini.new~") +
              " to \"settings.ini\".",
          "- " + q("B.new~") + " holds the new show, " + q("B") + " the old one: remove " + q("B") + ", then rename " +
              q("B.new~") + " to \"B\"."}},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir.path());
        fs::create_directories(dir.path());
        c.cut(*this);
        writeFileBytes(dir / c.changed, "changed by hand");
        const TreeSnapshot before = snapshotTree(dir.path());
        std::vector<std::string> lines;
        for (int start = 0; start < 2; ++start) {
            lines = recoverInterruptedSwaps(dir.path());
            EXPECT_EQ(snapshotTree(dir.path()), before) << c.name;
            EXPECT_TRUE(unfinishedSwapIn(dir.path())) << c.name;
        }
        ASSERT_EQ(lines.size(), 5u) << c.name << ":\n" << told(lines);
        EXPECT_NE(lines[0].find("cannot be finished"), std::string::npos) << lines[0];
        EXPECT_NE(lines[1].find("To make the show whole and new, do what the line of each part says, then remove \"" +
                                (dir / kSwapJournalName).string() + "\" by hand"),
                  std::string::npos)
            << lines[1];
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.end()), c.said) << c.name;

        // The operator does what the lines say.
        EXPECT_EQ(followSwapAdvice(told(lines)), 3) << c.name;
        fs::remove(dir / kSwapJournalName);
        TreeSnapshot whole = newState();
        whole[c.becomes] = "changed by hand";
        EXPECT_EQ(snapshotTree(dir.path()), whole) << c.name;
        EXPECT_TRUE(recoverInterruptedSwaps(dir.path()).empty()) << c.name;
    }
}

// A journal's lines as a cut swap wrote them: the header, the way, one line per target (the
// digests of its new copy and of its old one, the length of its name, the name), and after
// them whatever ends it.
std::vector<std::string> journalLines(const fs::path& folder)
{
    const std::string text = readFileBytes(folder / kSwapJournalName);
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t end; (end = text.find('\n', from)) != std::string::npos; from = end + 1)
        lines.push_back(text.substr(from, end - from));
    return lines;
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// A target's line with another name, and the name's length, or another length.
std::string renamed(const std::string& line, std::string_view name, const std::string& length = {})
{
    const std::size_t digests = line.find(' ', line.find(' ') + 1);
    return line.substr(0, digests) + " " + (length.empty() ? std::to_string(name.size()) : length) + " " +
           std::string(name);
}

// A target's line as the previous version wrote it: without the old copy's digest.
std::string withoutOldCopy(const std::string& line)
{
    const std::size_t first = line.find(' ');
    return line.substr(0, first) + line.substr(line.find(' ', first + 1));
}

// A journal damaged, cut short (at a line end too), naming a place outside its folder or one
// place twice is not followed, and nothing in it throws or runs on: it stays, every copy
// stays, and the lines name the journal, why it cannot be read, and each copy beside its
// place. Where its digests still stand, the lines say which copy of each target holds the new
// show, and doing what they say makes the whole show new.
TEST_F(CutSwap, aJournalThatCannotBeReadKeepsEveryCopy)
{
    using Lines = std::vector<std::string>;
    struct Case {
        const char* name;
        std::function<std::string(Lines)> damage;
        const char* why;
        bool told; // every target's digests still stand
    };
    // Lines 2, 3 and 4 name A, settings.ini and B.
    const Case cases[] = {
        {"a length far too large", [](Lines l) { l[3] = renamed(l[3], "settings.ini", "999999999999"); return joined(l); },
         "it is damaged", true},
        {"a negative length", [](Lines l) { l[3] = renamed(l[3], "settings.ini", "-1"); return joined(l); },
         "it is damaged", true},
        {"a length past the end", [](Lines l) { l[3] = renamed(l[3], "settings.ini", "400"); return joined(l); },
         "it is damaged", true},
        {"a name that is a NUL", [](Lines l) { l[4] = renamed(l[4], std::string_view("\0", 1)); return joined(l); },
         "it is damaged: a name in it holds a NUL character", true},
        {"a NUL inside a name", [](Lines l) { l[4] = renamed(l[4], std::string_view("B\0x", 3)); return joined(l); },
         "it is damaged: a name in it holds a NUL character", true},
        {"an absolute name", [this](Lines l) { l[4] = renamed(l[4], b.string()); return joined(l); },
         "it names a place outside its folder", true},
        {"a name going up", [](Lines l) { l[4] = renamed(l[4], "../B"); return joined(l); },
         "it names a place outside its folder", true},
        {"a name going up and down", [](Lines l) { l[4] = renamed(l[4], "A/../B"); return joined(l); },
         "it names a place outside its folder", true},
        {"an empty name", [](Lines l) { l[4] = renamed(l[4], ""); return joined(l); }, "it is damaged", true},
        {"a name given twice", [](Lines l) { l[4] = renamed(l[4], "A"); return joined(l); },
         "it is damaged: it names \"A\" twice", true},
        {"a digest too large", [](Lines l) { l[2] = "99999999999999999999999 - 1 A"; return joined(l); },
         "it is damaged", false},
        {"cut short at a line end", [](Lines l) { l.resize(4); return joined(l); },
         "it is cut short: its end mark is missing", false},
        {"a target's line lost", [](Lines l) { l.erase(l.begin() + 3); return joined(l); },
         "its end mark counts 3 targets, and it names 2", false},
        {"an end mark that counts more", [](Lines l) { l.back() = "end 4"; return joined(l); },
         "its end mark counts 4 targets, and it names 3", true},
        {"more after the end mark", [](Lines l) { return joined(l) + l[2] + "\n"; }, "it is damaged", true},
        {"an earlier version's journal",
         [](Lines l) {
             l[0] = "brillor swap 2";
             for (std::size_t i = 2; i < 5; ++i)
                 l[i] = withoutOldCopy(l[i]);
             l.pop_back();
             return joined(l);
         },
         "it is not a journal this version writes", true},
        {"an earlier version's by file numbers", [](Lines l) { l[0] = "brillor swap"; l.pop_back(); return joined(l); },
         "it is not a journal this version writes", true},
        {"far larger than a journal", [](Lines l) { return joined(l) + std::string(2 << 20, '\n'); },
         "it is far larger than a journal", false},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir.path());
        fs::create_directories(dir.path());
        cutAtTheSecondExchange();
        const fs::path journal = dir / kSwapJournalName;
        writeFileBytes(journal, c.damage(journalLines(dir.path())));
        const TreeSnapshot before = snapshotTree(dir.path());
        const std::vector<std::string> lines = recoverInterruptedSwaps(dir.path());
        EXPECT_EQ(snapshotTree(dir.path()), before) << c.name;
        EXPECT_TRUE(unfinishedSwapIn(dir.path())) << c.name;
        ASSERT_FALSE(lines.empty()) << c.name;
        EXPECT_NE(lines[0].find("\"" + journal.string() + "\" of a swap cut short cannot be read (" + c.why),
                  std::string::npos)
            << c.name << ": " << lines[0];
        const std::string text = told(lines);
        for (const char* copy : {"A.new~", "settings.ini.new~", "B.new~"})
            EXPECT_NE(text.find("\"" + (dir / copy).string() + "\""), std::string::npos) << c.name << ": " << text;
        EXPECT_NE(text.find("then remove \"" + journal.string() + "\" by hand"), std::string::npos)
            << c.name << ": " << text;
        if (!c.told)
            continue;
        EXPECT_EQ(followSwapAdvice(text), 3) << c.name << ": " << text;
        fs::remove(journal);
        EXPECT_EQ(snapshotTree(dir.path()), newState()) << c.name;
    }
}

// The previous version's journal, without the old copies' digests, is followed as before.
TEST_F(CutSwap, thePreviousVersionsJournalIsFollowed)
{
    cutAtTheSecondExchange();
    std::vector<std::string> lines = journalLines(dir.path());
    ASSERT_EQ(lines[0], "brillor swap 4");
    lines[0] = "brillor swap 3";
    for (std::size_t i = 2; i < 5; ++i)
        lines[i] = withoutOldCopy(lines[i]);
    writeFileBytes(dir / kSwapJournalName, joined(lines));
    recoverInterruptedSwaps(dir.path());
    EXPECT_EQ(snapshotTree(dir.path()), newState());
}

// Moved into one of the folders it names, with its names made relative to it, the journal of
// a swap in two folders side by side names a place outside that folder: by going up, or
// through a link in that folder that leads out of it. The tidy of that folder moves nothing
// there, and says why.
TEST(SwapJournal, aNameOutsideItsFolderMovesNothingThere)
{
    const std::pair<const char*, const char*> cases[] = {{"going up", "../outside/X"}, {"through a link", "Linked/X"}};
    for (const auto& [name, outsideName] : cases) {
        TempDir dir;
        const fs::path program = dir / "program";
        const fs::path outside = dir / "outside";
        writeFileBytes(program / "A" / "x", "old x");
        writeFileBytes(outside / "X", "old outside");
        fs::create_directory_symlink(outside, program / "Linked");
        EXPECT_EXIT(
            {
                RecordingSaveCalls calls;
                calls.failWhen = [](const RecordingSaveCalls::Call& call) {
                    if (call.step == SaveStep::Exchange)
                        ::_exit(0);
                    return false;
                };
                StagedSwap swap(calls);
                writeFileBytes(swap.stage(program / "A") / "x", "new x");
                writeFileBytes(swap.stage(outside / "X"), "new outside");
                swap.commit();
            },
            ::testing::ExitedWithCode(0), "");
        std::vector<std::string> lines = journalLines(dir.path());
        ASSERT_GE(lines.size(), 4u);
        ASSERT_TRUE(lines[3].ends_with(" 9 outside/X")) << "the case this test is about";
        lines[2] = renamed(lines[2], "A");
        lines[3] = renamed(lines[3], outsideName);
        writeFileBytes(program / kSwapJournalName, joined(lines));
        fs::remove(dir / kSwapJournalName);
        const TreeSnapshot before = snapshotTree(dir.path());
        const std::vector<std::string> told = recoverInterruptedSwaps(program);
        EXPECT_EQ(snapshotTree(dir.path()), before) << name;
        EXPECT_EQ(readFileBytes(outside / "X"), "old outside") << name;
        ASSERT_FALSE(told.empty()) << name;
        EXPECT_NE(told[0].find("it names a place outside its folder"), std::string::npos) << name << ": " << told[0];
    }
}

// A program folder whose Sequences folder is a link to another disk: a swap's journal names
// its targets through it, and the tidy follows it there (its name in any letter case), also
// when the program folder itself is reached through a link. Through a link the tidy is not
// told of, the same journal leads outside, and nothing moves.
TEST(SwapJournal, aNameThroughALinkedFolderIsFollowedThere)
{
    struct Case {
        const char* name;
        LinkedFolders linked;
        bool throughALinkToTheFolder;
        bool finished;
    };
    const Case cases[] = {
        {"a linked folder", {"Configurations", "sequences"}, false, true},
        {"a linked folder, the journal's folder a link", {"Sequences"}, true, true},
        {"a link the tidy is not told of", {}, false, false},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const fs::path program = dir / "program";
        const fs::path sequences = dir / "disk" / "Sequences";
        writeFileBytes(sequences / "Club" / "x", "old x");
        writeFileBytes(program / "Club.ACF", "old show");
        fs::create_directory_symlink(sequences, program / "Sequences");
        fs::create_directory_symlink(program, dir / "reached");
        EXPECT_EXIT(
            {
                RecordingSaveCalls calls;
                int exchanges = 0;
                calls.failWhen = [&](const RecordingSaveCalls::Call& call) {
                    if (call.step == SaveStep::Exchange && ++exchanges == 2)
                        ::_exit(0);
                    return false;
                };
                StagedSwap swap(calls);
                writeFileBytes(swap.stage(program / "Sequences" / "Club") / "x", "new x");
                writeFileBytes(swap.stage(program / "Club.ACF"), "new show");
                swap.commit();
            },
            ::testing::ExitedWithCode(0), "");
        ASSERT_EQ(readFileBytes(sequences / "Club.new~" / "x"), "old x") << "cut after the first exchange";
        const TreeSnapshot before = snapshotTree(dir.path());
        const fs::path folder = c.throughALinkToTheFolder ? dir / "reached" : program;
        recoverInterruptedSwaps(folder, c.linked);
        if (!c.finished) {
            EXPECT_EQ(snapshotTree(dir.path()), before) << c.name;
            continue;
        }
        EXPECT_EQ(readFileBytes(sequences / "Club" / "x"), "new x") << c.name;
        EXPECT_EQ(readFileBytes(program / "Club.ACF"), "new show") << c.name;
        // The old copy beside the sequences is the Sequences folder's tidy's to remove.
        recoverInterruptedSwaps(folder / "Sequences");
        for (const fs::path& gone : {sequences / "Club.new~", program / "Club.ACF.new~", program / kSwapJournalName})
            EXPECT_FALSE(fs::exists(gone)) << c.name << ": " << gone;
    }
}

// A journal whose every name points where no copy stands (another folder's, or its names
// damaged with its digests and its count whole) is not taken for the journal of a finished
// swap while copies a swap leaves stand in its folders: those copies are no leftovers. Every
// copy stays, and the lines say by the digests which copy of each target holds the new show.
TEST_F(CutSwap, aJournalNamingNoCopyIsNotTakenForAFinishedOneWhileCopiesStandInItsFolders)
{
    cutAtTheSecondExchange();
    std::vector<std::string> lines = journalLines(dir.path());
    lines[2] = renamed(lines[2], "C");
    lines[3] = renamed(lines[3], "settingz.ini");
    lines[4] = renamed(lines[4], "D");
    writeFileBytes(dir / kSwapJournalName, joined(lines));
    const TreeSnapshot before = snapshotTree(dir.path());
    for (int start = 0; start < 2; ++start) {
        const std::vector<std::string> said = recoverInterruptedSwaps(dir.path());
        EXPECT_EQ(snapshotTree(dir.path()), before);
        EXPECT_TRUE(unfinishedSwapIn(dir.path()));
        ASSERT_FALSE(said.empty());
        EXPECT_NE(said[0].find("names no place beside which a copy of its swap stays"), std::string::npos) << said[0];
        if (start == 0)
            continue;
        const std::string text = told(said);
        for (const char* named : {"C", "settingz.ini", "D"})
            EXPECT_NE(text.find("- No copy of \"" + (dir / named).string() + "\" stands"), std::string::npos) << text;
        EXPECT_EQ(followSwapAdvice(text), 6) << text;
    }
    fs::remove(dir / kSwapJournalName);
    EXPECT_EQ(snapshotTree(dir.path()), newState());
}

// A swap that finished but whose journal could not be removed: the next start removes the
// journal, even though the operator saved into the new copies since. Where the old copies
// could not be removed either, which copy is which cannot be told: they stay, and so does
// the journal.
TEST_F(CutSwap, aFinishedSwapsJournalGoesAtTheNextStartThoughItsCopiesWereSavedInto)
{
    for (const bool oldCopiesStay : {false, true}) {
        const std::string name = oldCopiesStay ? "with its old copies beside" : "alone";
        fs::remove_all(dir.path());
        fs::create_directories(dir.path());
        makeOld();
        {
            RecordingSaveCalls calls;
            calls.failWhen = [&](const RecordingSaveCalls::Call& call) {
                return call.step == SaveStep::Remove &&
                       (call.path.filename() == kSwapJournalName ||
                        (oldCopiesStay && call.path.string().find(".new~") != std::string::npos));
            };
            StagedSwap swap(calls);
            stageNew([&](const fs::path& target) { return swap.stage(target); });
            ASSERT_EQ(swap.commit(), "") << name;
            const std::vector<std::string> left = swap.finish();
            ASSERT_FALSE(left.empty()) << name;
            EXPECT_NE(left[0].find(kSwapJournalName), std::string::npos) << left[0];
        }
        ASSERT_TRUE(unfinishedSwapIn(dir.path())) << name;
        writeFileBytes(a / "x", "saved since");
        writeFileBytes(file, "settings saved since");
        const TreeSnapshot before = snapshotTree(dir.path());
        const std::vector<std::string> lines = recoverInterruptedSwaps(dir.path());
        if (oldCopiesStay) {
            EXPECT_EQ(snapshotTree(dir.path()), before) << name;
            EXPECT_TRUE(unfinishedSwapIn(dir.path())) << name;
            continue;
        }
        EXPECT_FALSE(unfinishedSwapIn(dir.path())) << name;
        EXPECT_EQ(snapshotTree(dir.path()), (TreeSnapshot{{"A", "<folder>"},
                                                          {"A/x", "saved since"},
                                                          {"settings.ini", "settings saved since"},
                                                          {"B", "<folder>"},
                                                          {"B/y", "new y"}}));
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("had finished"), std::string::npos) << lines[0];
    }
}

// A commit that cannot go ahead says what it met: the journal of an earlier swap where it
// lies, with what to do (here, with no copy of its own beside, only to remove it), or the new
// copy it cannot read. Nothing is swapped, and the staged copies go.
TEST_F(CutSwap, aRefusedCommitNamesWhatItMet)
{
    const fs::path journal = dir / kSwapJournalName;
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"an earlier swap's journal", [&] { writeFileBytes(journal, "kept on purpose"); }},
        // A pipe has no bytes a copy keeps.
        {"a new copy that cannot be read", [&] { ASSERT_EQ(::mkfifo((dir / "B.new~" / "pipe").c_str(), 0600), 0); }},
    };
    const std::string expected[] = {
        "its journal \"" + journal.string() + "\" is still there, so nothing was changed. A start cannot finish it:\n\n"
        "The journal \"" + journal.string() + "\" of a swap cut short cannot be read (it is not a journal this version "
        "writes), so this start moves nothing. Every copy stays as it is, so the show may be partly old and partly "
        "new.\n\nNo copy lies beside its place: remove \"" + journal.string() + "\" by hand.\n\nThen try again.",
        "cannot read the new copy " + (dir / "B.new~").string(),
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        fs::remove_all(dir.path());
        fs::create_directories(dir.path());
        makeOld();
        std::string error;
        {
            StagedSwap swap;
            stageNew([&](const fs::path& target) { return swap.stage(target); });
            cases[i].second();
            error = swap.commit();
        }
        EXPECT_NE(error.find(expected[i]), std::string::npos) << cases[i].first << ": " << error;
        TreeSnapshot old{{"A", "<folder>"}, {"A/x", "old x"}, {"settings.ini", "old settings"}, {"B", "<folder>"}, {"B/y", "old y"}};
        if (i == 0)
            old[kSwapJournalName] = "kept on purpose";
        EXPECT_EQ(snapshotTree(dir.path()), old) << cases[i].first;
    }
}

} // namespace
