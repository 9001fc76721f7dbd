// Staged copies swapped in together: with and without the file system's exchange of names,
// after a failure at any call and after a kill at any call.

#include "engine/core/StagedSwap.h"

#include "support/RecordingSaveCalls.h"
#include "support/TempDir.h"
#include "support/TreeSnapshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <cerrno>
#include <optional>

#include <sys/stat.h>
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
    // The same state as an earlier version left it: its journal names each new copy by its
    // file number.
    void cutByAnEarlierVersion()
    {
        makeOld();
        stageNew([](const fs::path& target) {
            const fs::path staged = target.string() + ".new~";
            if (target.filename() != "settings.ini")
                fs::create_directories(staged);
            return staged;
        });
        std::string journal = "brillor swap\nin\n";
        for (const char* name : {"A", "settings.ini", "B"}) {
            struct stat st {};
            ASSERT_EQ(::lstat((dir / (std::string(name) + ".new~")).c_str(), &st), 0);
            journal += std::to_string(st.st_ino) + " " + std::to_string(std::strlen(name)) + " " + name + "\n";
        }
        writeFileBytes(dir / kSwapJournalName, journal);
        fs::rename(a, dir / "A.swap");
        fs::rename(dir / "A.new~", a);
        fs::rename(dir / "A.swap", dir / "A.new~");
    }
    static TreeSnapshot newState()
    {
        return {{"A", "<folder>"}, {"A/x", "new x"}, {"settings.ini", "new settings"}, {"B", "<folder>"}, {"B/y", "new y"}};
    }
};

// Where the new copy is found, at its place or beside it, every target goes in; the copies
// that held the old halves go only then.
TEST_F(CutSwap, aCopiedFolderAndAnEarlierVersionsJournalComeBackWhole)
{
    const std::function<void(CutSwap&)> cases[] = {
        [](CutSwap& t) { t.cutAtTheSecondExchange(); },
        [](CutSwap& t) {
            t.cutAtTheSecondExchange();
            copyFileByFile(t.dir.path());
        },
        [](CutSwap& t) { t.cutByAnEarlierVersion(); },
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

// Where a new copy is found nowhere, which copy is which cannot be told: every copy and the
// journal stay, and the log names them, start after start.
TEST_F(CutSwap, whenTheJournalCannotTellTheHalvesApartEveryCopyStays)
{
    const std::pair<const char*, std::function<void(CutSwap&)>> cases[] = {
        {"a new copy changed since",
         [](CutSwap& t) {
             t.cutAtTheSecondExchange();
             writeFileBytes(t.dir / "settings.ini.new~", "changed by hand");
         }},
        {"an earlier version's journal on a copied folder",
         [](CutSwap& t) {
             t.cutByAnEarlierVersion();
             copyFileByFile(t.dir.path());
         }},
    };
    for (const auto& [name, cut] : cases) {
        fs::remove_all(dir.path());
        fs::create_directories(dir.path());
        cut(*this);
        const TreeSnapshot before = snapshotTree(dir.path());
        for (int start = 0; start < 2; ++start) {
            const std::vector<std::string> lines = recoverInterruptedSwaps(dir.path());
            EXPECT_EQ(snapshotTree(dir.path()), before) << name;
            ASSERT_EQ(lines.size(), 1u) << name;
            EXPECT_NE(lines[0].find("cannot be finished"), std::string::npos) << lines[0];
            for (const char* copy : {"A", "A.new~", "settings.ini", "settings.ini.new~", "B", "B.new~"})
                EXPECT_NE(lines[0].find("\"" + (dir / copy).string() + "\""), std::string::npos) << copy << ": " << lines[0];
            EXPECT_TRUE(unfinishedSwapIn(dir.path())) << name;
        }
    }
}

} // namespace
