// The re-patch move as one step with the show save: a failure or a kill at any file-system
// call leaves the program folder on the old patch or on the new one, once the next start has
// settled what was cut; a folder that cannot be read refuses the move.
#include "engine/buttons/SequenceDataMove.h"

#include "engine/core/FileHelpers.h"
#include "engine/playback/SequenceFile.h"
#include "engine/show/SequenceMoveJournal.h"
#include "TinySequence.h"
#include "support/FakeSequenceMovePort.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>

#include <cerrno>
#include <cstdlib>
#include <map>

#include <unistd.h>

namespace brillor::test {
namespace {

namespace fs = std::filesystem;

constexpr int kKilled = 77;

// Every call of a save counted; call number `at` fails with EIO or ends the process there,
// before it happens, as a kill would.
class NthCall : public SaveCalls {
public:
    enum class Then { Fail, Kill };
    NthCall(int at, Then then) : at_(at), then_(then) {}
    int count = 0;
    // The call that renamed a temporary file onto `watched`.
    fs::path watched;
    int watchedRename = 0;

    int createNew(const fs::path& path, mode_t mode) override { return hit() ? -1 : SaveCalls::createNew(path, mode); }
    ssize_t write(int fd, const char* data, std::size_t size) override
    {
        return hit() ? -1 : SaveCalls::write(fd, data, size);
    }
    int setMode(int fd, mode_t mode) override { return hit() ? -1 : SaveCalls::setMode(fd, mode); }
    // A kill ends the process, not the machine: what is written need not reach the disk, and
    // the tests run many moves.
    int sync(int) override { return hit() ? -1 : 0; }
    int close(int fd) override
    {
        if (!hit())
            return SaveCalls::close(fd);
        ::close(fd); // a failed close releases the descriptor all the same
        errno = EIO;
        return -1;
    }
    int rename(const fs::path& from, const fs::path& to) override
    {
        if (hit())
            return -1;
        if (to == watched)
            watchedRename = count;
        return SaveCalls::rename(from, to);
    }
    int syncFolder(const fs::path&) override { return hit() ? -1 : 0; }
    int remove(const fs::path& path) override { return hit() ? -1 : SaveCalls::remove(path); }

private:
    bool hit()
    {
        if (++count != at_)
            return false;
        if (then_ == Then::Kill)
            std::_Exit(kKilled);
        errno = EIO;
        return true;
    }
    int at_;
    Then then_;
};

using Snapshot = std::map<std::string, std::string>;

// A program folder with one show: five sequence files in two pages (four of them use the
// channels moved, one does not), a damaged one that the move skips, and the show file.
struct Program {
    Program()
    {
        fs::create_directories(dir / "Configurations");
        writeFileBytes(showFile, "show on the old patch");
        const fs::path page1 = dir / "Sequences" / "Show" / "Page 1";
        const fs::path page2 = dir / "Sequences" / "Show" / "Page 2";
        fs::create_directories(page1);
        fs::create_directories(page2);
        writeFileBytes(page1 / "A.ASQ", SequenceFile::encode(tinySequence(2)));
        writeFileBytes(page1 / "B.ASQ", SequenceFile::encode(tinySequence(1, 2)));
        writeFileBytes(page2 / "C.ASQ", SequenceFile::encode(tinySequence(3)));
        writeFileBytes(page2 / "D.ASQ", SequenceFile::encode(tinySequence(0)));
        SequenceData elsewhere = tinySequence(1);
        for (int32_t a = 1; a <= 4; ++a)
            elsewhere.universes[0].level(1, a) = 0;
        elsewhere.universes[0].mask.fill(0);
        elsewhere.universes[0].level(1, 200) = 50;
        elsewhere.universes[0].mask[199] = 255;
        writeFileBytes(page2 / "E.ASQ", SequenceFile::encode(elsewhere));
        writeFileBytes(page2 / "Bad.ASQ", std::string(100, '\0'));
        services.showFile = showFile;
        program.onSaveConfiguration = [this] { writeFileAtomically(showFile, "show on the new patch"); };
    }

    SequenceMoveResult move() { return moveSequenceData(show(), 1, 101, 4, 104, 1, program, services); }
    fs::path show() const { return dir / "Sequences" / "Show"; }

    // Every file below the program folder but the temporary files of an atomic save cut
    // short, which start-up's own cleaning removes.
    Snapshot snapshot() const
    {
        Snapshot s;
        for (const auto& entry : fs::recursive_directory_iterator(dir.path())) {
            const std::string name = entry.path().filename().string();
            std::error_code ec;
            if (entry.is_regular_file(ec) && !(name.starts_with(".") && name.ends_with(".tmp")))
                s[entry.path().lexically_relative(dir.path()).string()] = readFileBytes(entry.path());
        }
        return s;
    }

    TempDir dir;
    fs::path showFile = dir / "Configurations" / "Show.ACF";
    FakeSequenceMovePort program;
    SequenceMoveServices services;
};

struct States {
    Snapshot before, after;
    int calls = 0;      // the file-system calls of a whole move
    int showRename = 0; // the call that puts the saved show in place
};

const States& states()
{
    static const States s = [] {
        States out;
        Program p;
        out.before = p.snapshot();
        NthCall counting(0, NthCall::Then::Fail);
        counting.watched = p.showFile;
        {
            UseSaveCalls use(counting);
            const SequenceMoveResult r = p.move();
            EXPECT_TRUE(r.ok()) << r.refused;
            EXPECT_EQ(r.moved.size(), 5u);
            EXPECT_EQ(r.skipped.size(), 1u);
        }
        out.after = p.snapshot();
        out.calls = counting.count;
        out.showRename = counting.watchedRename;
        return out;
    }();
    return s;
}

TEST(SequenceMoveAllOrNothing, AWholeMoveChangesTheUsedFilesAndTheShowAndLeavesNothingBehind)
{
    const States& s = states();
    ASSERT_GT(s.showRename, 0);
    EXPECT_EQ(s.after.at("Configurations/Show.ACF"), "show on the new patch");
    const auto changed = [&](const char* page, const char* file) {
        const std::string name = std::string("Sequences/Show/") + page + "/" + file;
        return s.after.at(name) != s.before.at(name);
    };
    EXPECT_TRUE(changed("Page 1", "A.ASQ"));
    EXPECT_TRUE(changed("Page 1", "B.ASQ"));
    EXPECT_TRUE(changed("Page 2", "C.ASQ"));
    EXPECT_TRUE(changed("Page 2", "D.ASQ"));
    EXPECT_FALSE(changed("Page 2", "E.ASQ")) << "nothing on the channels moved";
    EXPECT_FALSE(changed("Page 2", "Bad.ASQ")) << "damaged: skipped";
    std::vector<std::string> names;
    for (const auto& [name, bytes] : s.after)
        names.push_back(name);
    std::vector<std::string> before;
    for (const auto& [name, bytes] : s.before)
        before.push_back(name);
    EXPECT_EQ(names, before) << "no journal and no staged file stays";
}

TEST(SequenceMoveAllOrNothing, AFailureAtAnyCallLeavesTheOldOrTheNewStateWhole)
{
    const States& s = states();
    for (int at = 1; at <= s.calls; ++at) {
        SCOPED_TRACE("failing call " + std::to_string(at));
        Program p;
        NthCall failing(at, NthCall::Then::Fail);
        SequenceMoveResult r;
        {
            UseSaveCalls use(failing);
            r = p.move();
        }
        if (!r.ok()) {
            EXPECT_TRUE(r.moved.empty());
            EXPECT_TRUE(p.snapshot() == s.before) << "a refused move undoes what it staged at once";
        }
        // The next start settles whatever the failure left.
        EXPECT_EQ(finishCutSequenceMoves(p.dir.path()), "");
        EXPECT_TRUE(p.snapshot() == (r.ok() ? s.after : s.before)) << (r.ok() ? "new state" : "old state");
    }
}

TEST(SequenceMoveAllOrNothing, AKillAtAnyCallIsFinishedOrUndoneAtTheNextStart)
{
    GTEST_FLAG_SET(death_test_style, "fast");
    const States& s = states();
    for (int at = 1; at <= s.calls; ++at) {
        SCOPED_TRACE("killed at call " + std::to_string(at));
        Program p;
        EXPECT_EXIT(
            {
                NthCall killing(at, NthCall::Then::Kill);
                UseSaveCalls use(killing);
                p.move();
            },
            ::testing::ExitedWithCode(kKilled), "");
        EXPECT_EQ(finishCutSequenceMoves(p.dir.path()), "");
        // Until the saved show is in place the move is undone; from then on it is finished.
        const bool showSaved = at > s.showRename;
        EXPECT_TRUE(p.snapshot() == (showSaved ? s.after : s.before)) << (showSaved ? "new state" : "old state");
    }
}

TEST(SequenceMoveAllOrNothing, AFolderThatCannotBeReadRefusesTheMoveAndSaysWhich)
{
    Program p;
    const Snapshot before = p.snapshot();
    int saves = 0;
    std::vector<std::string> messages;
    p.program.onSaveConfiguration = [&] { ++saves; };
    p.program.onMessage = [&](const std::string& text) { messages.push_back(text); };
    p.services.listFolder = [](const fs::path& folder) {
        if (folder.filename() != "Page 2")
            return listFolder(folder);
        FolderListing failed;
        failed.error = "cannot read " + folder.string() + ": Input/output error";
        return failed;
    };
    const SequenceMoveResult r = p.move();
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.moved.empty());
    EXPECT_TRUE(p.snapshot() == before) << "the readable page is not moved on its own either";
    EXPECT_EQ(saves, 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_THAT(messages[0], ::testing::HasSubstr("Page 2: Input/output error"));
    EXPECT_THAT(messages[0], ::testing::EndsWith("in procedure moveSequenceData of Form frmSequenceShortcuts"));
}

TEST(SequenceMoveAllOrNothing, APageEntryThatCannotBeFollowedRefusesTheMove)
{
    Program p;
    fs::create_symlink("Page 3", p.show() / "Page 3"); // a link to itself
    const Snapshot before = p.snapshot();
    std::vector<std::string> messages;
    p.program.onMessage = [&](const std::string& text) { messages.push_back(text); };
    EXPECT_FALSE(p.move().ok());
    EXPECT_TRUE(p.snapshot() == before);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_THAT(messages[0], ::testing::HasSubstr("Page 3"));
}

// A start after a cut move does nothing to a show folder without a journal, and leaves a
// journal it cannot read as it is, with the staged files it would act on.
TEST(SequenceMoveAllOrNothing, AStrangeJournalIsReportedAndNothingIsTouched)
{
    Program p;
    const fs::path staged = stagedSequenceFile(p.show() / "Page 1" / "A.ASQ");
    writeFileBytes(staged, "staged");
    EXPECT_EQ(finishCutSequenceMoves(p.dir.path()), "");
    EXPECT_TRUE(fs::exists(staged)) << "no journal: nothing to settle";

    writeFileBytes(SequenceMoveJournal::path(p.show()), "something else");
    const Snapshot before = p.snapshot();
    EXPECT_THAT(finishCutSequenceMoves(p.dir.path()), ::testing::HasSubstr("is not a channel move journal"));
    EXPECT_TRUE(p.snapshot() == before);
    // A move meanwhile does not act on a folder whose last move is unsettled.
    EXPECT_FALSE(p.move().ok());
    EXPECT_TRUE(p.snapshot() == before);
}

TEST(SequenceMoveAllOrNothing, StagedNamesAndTheJournalReadBack)
{
    const fs::path file = fs::path("Show") / "Page 1" / "Chase.ASQ";
    EXPECT_EQ(stagedSequenceTarget(stagedSequenceFile(file)), file);
    for (const char* other : {"Chase.ASQ", ".channel-move", "..channel-move", ".Chase.ASQ.tmp"})
        EXPECT_EQ(stagedSequenceTarget(fs::path("Show") / other), std::nullopt) << other;

    SequenceMoveJournal j;
    j.committed = true;
    j.showMark = "sha256:00ff";
    j.showFile = fs::path("..") / ".." / "Configurations" / "A show.ACF";
    const auto back = SequenceMoveJournal::parse(j.text());
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->committed);
    EXPECT_EQ(back->showMark, j.showMark);
    EXPECT_EQ(back->showFile, j.showFile);
    EXPECT_EQ(SequenceMoveJournal::parse("Brillor channel move\nhalf done\nx\ny"), std::nullopt);
}

} // namespace
} // namespace brillor::test
