// Staged copies swapped in together: with and without the file system's exchange of names,
// after a failure at any call and after a kill at any call.

#include "engine/core/StagedSwap.h"

#include "support/RecordingSaveCalls.h"
#include "support/TempDir.h"
#include "support/TreeSnapshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <optional>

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

// Killed at any call, also while putting back after a failure, the next start's tidy leaves
// every target old or every target new: never some of each, never an old one lost.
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
            // As the next start does: the swaps, then the temporary files of saves cut short.
            recoverInterruptedSwaps(dir.path());
            removeStaleSaveTemporaries(dir.path());
            const TreeSnapshot now = snapshotTree(dir.path());
            const std::string where = "a kill at call " + std::to_string(killed) +
                                      (failing ? " after a failure at call " + std::to_string(*failing) : "");
            EXPECT_TRUE(now == oldState() || now == newState()) << where;
            for (const auto& [name, bytes] : now)
                EXPECT_EQ(name.find('~'), std::string::npos) << name << " after " << where;
            fs::remove_all(a);
            fs::remove_all(fresh);
            fs::remove(file);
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

} // namespace
