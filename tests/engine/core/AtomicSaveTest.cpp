// The one save routine: what it leaves on disk after success, after a failure at each step,
// and what it does to names that are not its own.

#include "engine/core/BinaryIo.h"
#include "engine/core/FileHelpers.h"
#include "engine/core/IniFile.h"
#include "engine/playback/SequenceFile.h"
#include "support/RecordingSaveCalls.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <sys/stat.h>

using namespace brillor;
using test::RecordingSaveCalls;
using test::SaveStep;
namespace fs = std::filesystem;

namespace {

// Lists folders as well as files, so a comparison with the full expected set also catches a
// leftover temporary file. The set removes any dependence on directory order.
std::set<std::string> namesIn(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Uses lstat so that a link would be judged by itself and not by its target. The mask 07777 drops
// the file type bits and keeps the permission bits.
mode_t modeOf(const fs::path& file)
{
    struct stat st {};
    EXPECT_EQ(::lstat(file.c_str(), &st), 0) << file;
    return st.st_mode & 07777;
}

// Sets the umask for one test.
class Umask {
public:
    // umask returns the mask it replaces, and the destructor puts that one back. The mask belongs
    // to the whole process, so nested objects have to end in reverse order, as scopes ensure.
    explicit Umask(mode_t mask) : old_(::umask(mask)) {}
    ~Umask() { ::umask(old_); }

private:
    mode_t old_;
};

} // namespace

TEST(AtomicSave, ReplacesTheFileAndLeavesNothingBesideIt)
{
    test::TempDir dir;
    const fs::path file = dir / "show.ACF";
    EXPECT_EQ(writeFileAtomically(file, "first"), "");
    EXPECT_EQ(readWholeFile(file), "first");
    EXPECT_EQ(writeFileAtomically(file, "second, longer"), "");
    EXPECT_EQ(readWholeFile(file), "second, longer");
    EXPECT_EQ(writeFileAtomically(file, ""), "");
    EXPECT_EQ(readWholeFile(file), "");
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"show.ACF"});

    // A missing folder is not created and a folder is not replaced by a file; both give an error
    // text and leave nothing new behind.
    EXPECT_NE(writeFileAtomically(dir / "missing" / "x.ASQ", "y"), "");
    EXPECT_NE(writeFileAtomically(dir.path(), "a folder"), "");
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"show.ACF"});
}

// Links and stale files at the temporary name of earlier versions ("<file>.tmp~") are not
// the save's: each operator save leaves them and whatever they lead to as they were.
TEST(AtomicSave, LinksAndStaleFilesAtTheOldTemporaryNameChangeNothing)
{
    test::TempDir dir;
    test::TempDir outside;
    const fs::path victim = outside / "victim";
    test::writeFileBytes(victim, "not yours");

    // Reduces each save routine to a path in and success out, so the INI writer, the sequence
    // writer and the plain routine go through the same checks.
    struct Writer {
        const char* name;
        std::function<bool(const fs::path&)> save;
    };
    SequenceData sequence;
    sequence.resize(1, 1);
    const std::vector<Writer> writers = {
        {"zel.ini", [](const fs::path& f) { return writeIniString(f, "Main", "Key", "value"); }},
        {"Chase.ASQ", [&](const fs::path& f) { return SequenceFile::write(f, sequence).empty(); }},
        {"plain.bin", [](const fs::path& f) { return writeFileAtomically(f, "bytes").empty(); }},
    };
    for (const auto& w : writers) {
        SCOPED_TRACE(w.name);
        const fs::path file = dir / w.name;
        const fs::path oldTemp = file.string() + ".tmp~";
        // The link leads into another folder: a write through it would change victim, and
        // replacing it would fail the is_symlink check.
        fs::create_symlink(victim, oldTemp);
        ASSERT_TRUE(w.save(file));
        EXPECT_EQ(test::readFileBytes(victim), "not yours");
        EXPECT_TRUE(fs::is_symlink(oldTemp));

        fs::remove(oldTemp);
        // The second round puts an ordinary file at that name. The target exists by now, so this
        // save replaces a file where the first one created it.
        test::writeFileBytes(oldTemp, "stale");
        ASSERT_TRUE(w.save(file));
        EXPECT_EQ(test::readFileBytes(oldTemp), "stale");
        EXPECT_EQ(namesIn(dir.path()).count(file.filename().string()), 1u);
        fs::remove(oldTemp);
    }
    EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"Chase.ASQ", "plain.bin", "zel.ini"}));
    EXPECT_EQ(namesIn(outside.path()), std::set<std::string>{"victim"});
}

// Another writer (or an attacker) takes the temporary name first: the save picks another
// name and never writes through what it found.
TEST(AtomicSave, ANameTakenFirstIsNeverWrittenThrough)
{
    test::TempDir dir;
    test::TempDir outside;
    const fs::path victim = outside / "victim";
    test::writeFileBytes(victim, "not yours");

    // Plants a link at each of the first two names the save asks for, just before the real create
    // call runs. That call must refuse an existing name, so two refusals and one success make the
    // three CreateNew steps counted at the end.
    struct Racing : RecordingSaveCalls {
        fs::path victim;
        std::vector<fs::path> planted;
        int createNew(const fs::path& path, mode_t mode) override
        {
            if (planted.size() < 2) {
                fs::create_symlink(victim, path);
                planted.push_back(path);
            }
            return RecordingSaveCalls::createNew(path, mode);
        }
    } calls;
    calls.victim = victim;

    const fs::path file = dir / "show.ACF";
    EXPECT_EQ(writeFileAtomically(file, "mine", calls), "");
    EXPECT_EQ(readWholeFile(file), "mine");
    EXPECT_EQ(test::readFileBytes(victim), "not yours");
    ASSERT_EQ(calls.planted.size(), 2u);
    EXPECT_NE(calls.planted[0], calls.planted[1]);
    for (const auto& p : calls.planted) {
        EXPECT_EQ(p.parent_path(), dir.path()); // beside the file, so the rename stays on one disk
        // The links are still there: the save must not clean up a name it failed to create itself.
        EXPECT_TRUE(fs::is_symlink(p));
    }
    const auto steps = calls.steps();
    EXPECT_EQ(std::count(steps.begin(), steps.end(), SaveStep::CreateNew), 3);
}

TEST(AtomicSave, KeepsTheOldFilesPermissionsAndGivesNewFilesTheUsualOnes)
{
    // The rename puts a new file at the path, so the old mode has to be carried over. Without
    // that, a 0600 file would come out as 0644 under this umask.
    const Umask mask(022);
    test::TempDir dir;
    for (mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0604}, mode_t{0755}}) {
        const fs::path file = dir / "kept.ini";
        test::writeFileBytes(file, "old");
        ASSERT_EQ(::chmod(file.c_str(), mode), 0);
        EXPECT_EQ(writeFileAtomically(file, "new"), "");
        EXPECT_EQ(modeOf(file), mode) << std::oct << mode;
        // The operator's path keeps it too.
        ASSERT_TRUE(writeIniString(file, "S", "K", "v"));
        EXPECT_EQ(modeOf(file), mode) << std::oct << mode;
    }

    EXPECT_EQ(writeFileAtomically(dir / "new022", "x"), "");
    EXPECT_EQ(modeOf(dir / "new022"), 0644u);
    // 0666 without the bits of 022 is 0644, and without those of 077 it is 0600. This object ends
    // before mask does, so 022 returns first and then the original value.
    const Umask tighter(077);
    EXPECT_EQ(writeFileAtomically(dir / "new077", "x"), "");
    EXPECT_EQ(modeOf(dir / "new077"), 0600u);
}

TEST(AtomicSave, AFailureAtAnyStepLeavesTheOldFileWholeAndNoTemporaryFile)
{
    // SyncFolder is not in this list because the rename has already happened by then and the old
    // file is gone.
    for (SaveStep step : {SaveStep::CreateNew, SaveStep::SetMode, SaveStep::Write, SaveStep::Sync, SaveStep::Close,
                          SaveStep::Rename}) {
        SCOPED_TRACE(test::saveStepName(step));
        test::TempDir dir;
        const fs::path file = dir / "show.ACF";
        test::writeFileBytes(file, "the old show");
        ASSERT_EQ(::chmod(file.c_str(), 0600), 0);

        RecordingSaveCalls calls;
        calls.failAt = step;
        const std::string error = writeFileAtomically(file, "the new show", calls);
        // The error must contain the path the caller asked for and the system's text for the
        // failure.
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        EXPECT_NE(error.find("Input/output error"), std::string::npos) << error;
        EXPECT_EQ(readWholeFile(file), "the old show");
        EXPECT_EQ(modeOf(file), 0600u);
        EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"show.ACF"});

        // A file that did not exist yet is not there after the failure either (a new file
        // keeps the mode it was created with).
        if (step == SaveStep::SetMode)
            continue;
        // The same calls object still fails at this step, now with no old file to fall back on.
        EXPECT_NE(writeFileAtomically(dir / "new.ASQ", "steps", calls), "");
        EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"show.ACF"});
    }
}

TEST(AtomicSave, FileIsSyncedBeforeTheRenameAndTheFolderAfterIt)
{
    test::TempDir dir;
    const fs::path file = dir / "show.ACF";
    test::writeFileBytes(file, "old");

    RecordingSaveCalls calls;
    ASSERT_EQ(writeFileAtomically(file, "new", calls), "");
    // Syncing before the rename keeps a crash from leaving the name on content that never reached
    // the disk. The rename changes the folder, so the folder can only be synced after it. SetMode
    // appears because there was an old file.
    EXPECT_EQ(calls.steps(), (std::vector<SaveStep>{SaveStep::CreateNew, SaveStep::SetMode, SaveStep::Write,
                                                    SaveStep::Sync, SaveStep::Close, SaveStep::Rename,
                                                    SaveStep::SyncFolder}));
    const auto& created = calls.calls.front();
    // Index 5 is the Rename step in the list above, and its source must be the path that the first
    // call created.
    const auto& renamed = calls.calls[5];
    EXPECT_EQ(renamed.path, created.path);
    EXPECT_EQ(renamed.target, file);
    EXPECT_EQ(calls.calls.back().path, dir.path());

    // A file of one name in the working folder syncs the working folder.
    RecordingSaveCalls bare;
    const fs::path here = fs::current_path();
    fs::current_path(dir.path());
    EXPECT_EQ(writeFileAtomically("bare.ini", "x", bare), "");
    // The working folder belongs to the whole process, so it is restored before the ASSERT, which
    // could leave the test early.
    fs::current_path(here);
    ASSERT_FALSE(bare.calls.empty());
    EXPECT_EQ(bare.calls.back().step, SaveStep::SyncFolder);
    // The parent path of a bare name is empty and cannot be opened as a folder, so "." has to
    // stand in for it.
    EXPECT_EQ(bare.calls.back().path, ".");
}

TEST(AtomicSave, AFolderThatCannotBeSyncedIsReportedWithTheNewFileInPlace)
{
    test::TempDir dir;
    const fs::path file = dir / "show.ACF";
    test::writeFileBytes(file, "old");
    RecordingSaveCalls calls;
    calls.failAt = SaveStep::SyncFolder;
    // An error here does not mean that the old content survived: the rename is done and is not
    // taken back.
    EXPECT_NE(writeFileAtomically(file, "new", calls), "");
    EXPECT_EQ(readWholeFile(file), "new");
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"show.ACF"});
}

TEST(AtomicSave, ABatchSyncsEachFileBeforeItsRenameAndEachFolderOnceAtTheEnd)
{
    test::TempDir dir;
    fs::create_directories(dir / "b");
    RecordingSaveCalls calls;
    {
        // The batch is destroyed before the steps are compared, so anything its destructor did
        // after finish would show in the list.
        AtomicFileBatch batch(calls);
        for (const fs::path& file : {dir / "one.bmp", dir / "b" / "two.bmp", dir / "three.bmp"})
            ASSERT_EQ(batch.write(file, file.filename().string()), "");
        // One failed write does not end the batch. It adds a lone CreateNew, the three earlier
        // files stay, and finish still succeeds.
        EXPECT_NE(batch.write(dir / "missing" / "four.bmp", "x"), "");
        const std::vector<SaveStep> before = calls.steps();
        EXPECT_EQ(std::count(before.begin(), before.end(), SaveStep::SyncFolder), 0);
        ASSERT_EQ(batch.finish(), "");
    }
    EXPECT_EQ(readWholeFile(dir / "b" / "two.bmp"), "two.bmp");
    EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"b", "one.bmp", "three.bmp"}));
    // Each file: create, write, sync, close, rename; the two folders synced after the last.
    const std::vector<SaveStep> one{SaveStep::CreateNew, SaveStep::Write, SaveStep::Sync, SaveStep::Close,
                                    SaveStep::Rename};
    // Three files of five steps, one failed create and two folder syncs make 18 steps. SetMode is
    // absent because none of the files existed before.
    std::vector<SaveStep> expected;
    for (int k = 0; k < 3; ++k)
        expected.insert(expected.end(), one.begin(), one.end());
    expected.push_back(SaveStep::CreateNew); // the folder that is not there
    expected.push_back(SaveStep::SyncFolder);
    expected.push_back(SaveStep::SyncFolder);
    EXPECT_EQ(calls.steps(), expected);
    // The outer folder comes up once, although one.bmp and three.bmp both went there.
    EXPECT_EQ(calls.calls[calls.calls.size() - 2].path, dir.path());
    EXPECT_EQ(calls.calls.back().path, dir / "b");

    // A folder that cannot be synced is the batch's failure; finishing twice syncs nothing more.
    RecordingSaveCalls failing;
    failing.failAt = SaveStep::SyncFolder;
    AtomicFileBatch batch(failing);
    ASSERT_EQ(batch.write(dir / "one.bmp", "again"), "");
    EXPECT_NE(batch.finish(), "");
    // failAt is still set, so an empty result shows that no sync was tried again. The failure is
    // reported once, and a caller that ignores the first result will not see it later.
    EXPECT_EQ(batch.finish(), "");
    EXPECT_EQ(readWholeFile(dir / "one.bmp"), "again");
}

TEST(AtomicSave, ARebuildableBatchRenamesWholeFilesWithoutSyncingEachAndSyncsTheFolderOnce)
{
    test::TempDir dir;
    test::writeFileBytes(dir / "old.bmp", "old picture");
    // Pictures of some size, each different, so a short or mixed-up write shows.
    auto picture = [](char seed) {
        std::string bytes(70000, '\0');
        // 251 is prime and does not divide block sizes such as 4096, so a block written twice or
        // in the wrong place breaks the pattern. The two seeds shift it by one.
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>(seed + i % 251);
        return bytes;
    };
    RecordingSaveCalls calls;
    {
        AtomicFileBatch batch(calls, AtomicFileBatch::Files::Rebuildable);
        ASSERT_EQ(batch.write(dir / "old.bmp", picture('a')), "");
        ASSERT_EQ(batch.write(dir / "new.bmp", picture('b')), "");
        // The new picture is readable before finish, which only adds the folder sync.
        EXPECT_EQ(readWholeFile(dir / "old.bmp"), picture('a'));
        ASSERT_EQ(batch.finish(), "");
    }
    EXPECT_EQ(readWholeFile(dir / "old.bmp"), picture('a'));
    EXPECT_EQ(readWholeFile(dir / "new.bmp"), picture('b'));
    EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"new.bmp", "old.bmp"}));
    // Through a temporary file and a rename each, the replaced one keeping its mode; no file
    // synced, the folder once.
    EXPECT_EQ(calls.steps(), (std::vector<SaveStep>{SaveStep::CreateNew, SaveStep::SetMode, SaveStep::Write,
                                                    SaveStep::Close, SaveStep::Rename, SaveStep::CreateNew,
                                                    SaveStep::Write, SaveStep::Close, SaveStep::Rename,
                                                    SaveStep::SyncFolder}));
    EXPECT_EQ(calls.calls.back().path, dir.path());

    // A write that fails leaves the old file and no temporary file.
    RecordingSaveCalls failing;
    failing.failAt = SaveStep::Write;
    AtomicFileBatch batch(failing, AtomicFileBatch::Files::Rebuildable);
    EXPECT_NE(batch.write(dir / "old.bmp", "cut short"), "");
    // finish does not repeat the error of a failed write, so the result of each write has to be
    // checked on its own.
    EXPECT_EQ(batch.finish(), "");
    EXPECT_EQ(readWholeFile(dir / "old.bmp"), picture('a'));
    EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"new.bmp", "old.bmp"}));
}

TEST(AtomicSave, ShortAndInterruptedWritesStillWriteEverything)
{
    // The first write fails with EINTR and each later one takes at most 3 bytes. The text has 34
    // bytes, so a save that carries on from where the last call stopped needs 12 successful
    // writes.
    struct Dribbling : RecordingSaveCalls {
        bool interrupted = false;
        ssize_t write(int fd, const char* data, std::size_t size) override
        {
            if (!interrupted) {
                interrupted = true;
                // errno has to be set with the -1, because it is what tells an interruption from a
                // real failure.
                errno = EINTR;
                return -1;
            }
            return RecordingSaveCalls::write(fd, data, std::min<std::size_t>(size, 3));
        }
    } calls;
    test::TempDir dir;
    const std::string bytes = "a longer text than one write takes";
    EXPECT_EQ(writeFileAtomically(dir / "f", bytes, calls), "");
    EXPECT_EQ(readWholeFile(dir / "f"), bytes);
}

// The operator's save paths report through the same routine when it fails.
TEST(AtomicSave, FailingSavesMakeTheOperatorsWritersFail)
{
    test::TempDir dir;
    const fs::path ini = dir / "zel.ini";
    ASSERT_TRUE(writeIniString(ini, "S", "K", "old"));
    {
        // writeIniString takes no calls argument, so the failure is brought in from outside and
        // lasts only for this block; the write after it succeeds again.
        test::FailingSaves failing;
        EXPECT_FALSE(writeIniString(ini, "S", "K", "new"));
        // Shows that the save got as far as these calls and did not fail for some earlier reason.
        EXPECT_FALSE(failing.calls.calls.empty());
    }
    EXPECT_EQ(readIniString(ini, "S", "K", ""), "old");
    EXPECT_TRUE(writeIniString(ini, "S", "K", "new"));
}
