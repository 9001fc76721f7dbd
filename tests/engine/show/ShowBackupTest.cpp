// Quick and drive backups and the restore on temporary program folders and drives.

#include "engine/show/ShowBackup.h"

#include "engine/core/FileHelpers.h"
#include "engine/core/StagedSwap.h"
#include "engine/show/ProgramFolderTidy.h"
#include "support/RecordingSaveCalls.h"
#include "support/TempDir.h"
#include "support/TreeSnapshot.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>


using namespace brillor;
using namespace brillor::test;
namespace fs = std::filesystem;

namespace {

// Builds a small program folder with one show, Gala, and an empty drive beside it, both below one
// temporary folder. Each file has different bytes, so a check of the contents also tells which
// file was copied. The backup calls get everything they need through source: the program folder,
// the show's file name and two lists of named files.
struct BackupFixture : ::testing::Test {
    TempDir dir;
    fs::path program = dir / "program";
    fs::path drive = dir / "drive";
    BackupSource source;

    // Makes the parent folders as needed and replaces a file that is already there, so tests also
    // use it to change a file after a backup.
    void put(const fs::path& file, const std::string& bytes)
    {
        fs::create_directories(file.parent_path());
        writeFileBytes(file, bytes);
    }
    void SetUp() override
    {
        put(program / "zel.ini", "[Main]\n");
        put(program / "Configurations" / "Gala.ACF", "show");
        put(program / "Configurations" / "pilot.vez", "pilot");
        put(program / "Sequences" / "Gala" / "Page 1" / "Intro.ASQ", "intro");
        put(program / "Sequences" / "Gala" / "Page 2" / "Outro.ASQ", "outro");
        put(program / "Palettes" / "Gala" / "colours.pal", "red");
        put(program / "Shapes" / "circle.shp", "circle");
        put(program / "RGB" / "rgb.dat", "rgb");
        put(program / "Images" / "RGB" / "a.png", "a");
        put(program / "Images" / "Fixture Icons" / "spot.png", "spot");
        fs::create_directories(drive);
        source.programFolder = program;
        source.showFile = "Gala.ACF";
        // Names use backslashes and are taken relative to Sequences. The empty and the blank entry
        // have to be passed over without counting as a failure.
        source.masterShortcutFiles = {"", "Gala\\Page 1\\Intro.ASQ", "  "};
        // These names are taken relative to Configurations; the empty one is passed over too.
        source.dmxPilotFiles = {"pilot.vez", ""};
    }
};

// The quick backup goes to Backup/Gala inside the program folder, the last part being the show
// file's name without its extension. Outro.ASQ is in no list, so its page must not appear in the
// copy.
TEST_F(BackupFixture, quickBackupCopiesTheShowSettingsAndNamedFiles)
{
    const BackupReport report = backUpConfiguration(source);
    EXPECT_TRUE(report.succeeded()) << report.message();
    EXPECT_EQ(report.message(), kQuickBackupSuccess);
    const fs::path b = program / "Backup" / "Gala";
    EXPECT_EQ(readFileBytes(b / "zel.ini"), "[Main]\n");
    EXPECT_EQ(readFileBytes(b / "Configurations" / "Gala.ACF"), "show");
    EXPECT_EQ(readFileBytes(b / "Configurations" / "pilot.vez"), "pilot");
    EXPECT_EQ(readFileBytes(b / "Sequences" / "Gala" / "Page 1" / "Intro.ASQ"), "intro");
    EXPECT_FALSE(fs::exists(b / "Sequences" / "Gala" / "Page 2")) << "only the MASTER buttons' files";

    // Again: the copies are overwritten, files dropped from the show since stay.
    put(program / "Configurations" / "Gala.ACF", "show v2");
    // The second run no longer names pilot.vez, yet the first run's copy remains: this backup
    // writes into its folder in place, while the drive backup replaces the folder as a whole.
    source.dmxPilotFiles.clear();
    EXPECT_TRUE(backUpConfiguration(source).succeeded());
    EXPECT_EQ(readFileBytes(b / "Configurations" / "Gala.ACF"), "show v2");
    EXPECT_TRUE(fs::exists(b / "Configurations" / "pilot.vez"));
}

TEST_F(BackupFixture, quickBackupReportsWhatItCouldNotCopy)
{
    // A named sequence that does not exist spoils the success message, and the report has to tell
    // the user which file it was.
    source.masterShortcutFiles = {"Page 9\\Gone.ASQ"};
    BackupReport report = backUpConfiguration(source);
    EXPECT_FALSE(report.succeeded());
    EXPECT_EQ(report.message().find("Backup was successful"), std::string::npos);
    EXPECT_NE(report.message().find("Gone.ASQ"), std::string::npos);

    fs::remove(program / "Configurations" / "Gala.ACF");
    report = backUpConfiguration(source);
    // The show file and Gone.ASQ are both missing now, yet exactly one failure is expected, the
    // one with the general quick backup error.
    ASSERT_EQ(report.failures.size(), 1u);
    // Looking backwards from position 0 can only match at the very start, so a result of 0 means
    // the text begins with the constant.
    EXPECT_EQ(report.failures[0].rfind(kQuickBackupError, 0), 0u);
}

// Names that climb out with .. or carry a drive letter land in skipped and not in failures, so the
// backup still counts as successful. Three sequence entries and one pilot file give the 4.
TEST_F(BackupFixture, entriesThatLeaveTheirFolderAreSkipped)
{
    put(dir / "secret.txt", "secret");
    source.masterShortcutFiles = {"..\\..\\secret.txt", "Gala\\..\\..\\secret.txt", "C:\\x.ASQ"};
    source.dmxPilotFiles = {"..\\secret.txt"};
    const BackupReport report = backUpConfiguration(source);
    EXPECT_TRUE(report.succeeded()) << report.message();
    EXPECT_EQ(report.skipped.size(), 4u);
    // Searches the whole temporary tree, because a climbing name could put its copy anywhere in
    // it, not just in the backup folder.
    for (const auto& entry : fs::recursive_directory_iterator(dir.path()))
        EXPECT_FALSE(entry.path().filename() == "secret.txt" && entry.path() != dir / "secret.txt") << entry.path();
    // From Backup/Gala/Sequences the first entry climbs two folders and would end exactly here.
    // Read from the program's Sequences folder, the same entry leads to the existing secret.txt,
    // so a missing source would not have stopped it.
    EXPECT_FALSE(fs::exists(program / "Backup" / "secret.txt"));
}

TEST_F(BackupFixture, noShowNoBackup)
{
    source.showFile.clear();
    // Without a show name the target path would shrink to BrillorBackup itself, which holds the
    // backups of the other shows. This file shows whether such a backup survives.
    put(drive / "BrillorBackup" / "Old" / "zel.ini", "old");
    // Both backups have run before the first check, since the list is built in full first. A
    // refusal has its own flag and message, apart from failures.
    for (const BackupReport& report : {backUpConfiguration(source), newBackUpConfiguration(source, drive)}) {
        EXPECT_TRUE(report.refused);
        EXPECT_EQ(report.message(), kNoShowToBackUp);
    }
    EXPECT_EQ(readFileBytes(drive / "BrillorBackup" / "Old" / "zel.ini"), "old");
    EXPECT_FALSE(fs::exists(program / "Backup"));
}

// The stale file shows that the new copy takes the old one's place and is not merged into it. The
// folder Other shows that the replacement stays within the show's own backup.
TEST_F(BackupFixture, driveBackupMirrorsTheProgramFolderAndReplacesTheOldOne)
{
    put(drive / "BrillorBackup" / "Gala" / "Sequences" / "Gala" / "stale.ASQ", "stale");
    put(drive / "BrillorBackup" / "Other" / "zel.ini", "other show");
    std::vector<std::string> progress;
    const BackupReport report =
        newBackUpConfiguration(source, drive, [&](const std::string& text) { progress.push_back(text); });
    EXPECT_TRUE(report.succeeded()) << report.message();
    EXPECT_EQ(report.message(), "Backup was successful.");
    const fs::path t = drive / "BrillorBackup" / "Gala";
    // Both kinds of content have to arrive: the show's own folders, here with the page no button
    // names, and the folders all shows share, such as Shapes and RGB.
    for (const auto& [file, bytes] : std::vector<std::pair<fs::path, std::string>>{
             {"zel.ini", "[Main]\n"},
             {fs::path("Configurations") / "Gala.ACF", "show"},
             {fs::path("Sequences") / "Gala" / "Page 2" / "Outro.ASQ", "outro"},
             {fs::path("Palettes") / "Gala" / "colours.pal", "red"},
             {fs::path("Shapes") / "circle.shp", "circle"},
             {fs::path("RGB") / "rgb.dat", "rgb"},
             {fs::path("Images") / "RGB" / "a.png", "a"},
             {fs::path("Images") / "Fixture Icons" / "spot.png", "spot"},
         })
        EXPECT_EQ(readFileBytes(t / file), bytes) << file;
    EXPECT_FALSE(fs::exists(t / "Sequences" / "Gala" / "stale.ASQ"));
    // The new copy is built under this name beside the old one and renamed at the end, so none may
    // be left after a finished backup.
    EXPECT_FALSE(fs::exists(drive / "BrillorBackup" / "Gala.new~"));
    EXPECT_EQ(readFileBytes(drive / "BrillorBackup" / "Other" / "zel.ini"), "other show");
    EXPECT_NE(std::find(progress.begin(), progress.end(), "Backing up Palettes Files Please Wait..."), progress.end());
}

// A folder that is not there is a failure of its own step and does not stop the others. The new
// copy is still put in place, unlike with a file that exists but cannot be copied, where the whole
// new copy is dropped.
TEST_F(BackupFixture, aMissingFolderIsReportedAndTheRestBackedUp)
{
    fs::remove_all(program / "Sequences" / "Gala");
    const BackupReport report = newBackUpConfiguration(source, drive);
    ASSERT_EQ(report.failures.size(), 1u) << report.message();
    EXPECT_EQ(report.failures[0].rfind(kDriveBackupStepError, 0), 0u);
    EXPECT_NE(report.failures[0].find("Sequences"), std::string::npos);
    EXPECT_EQ(report.message().find("Backup was successful"), std::string::npos);
    EXPECT_EQ(readFileBytes(drive / "BrillorBackup" / "Gala" / "Configurations" / "Gala.ACF"), "show");
}

TEST_F(BackupFixture, aFailureMidCopyKeepsTheOldBackupWhole)
{
    put(drive / "BrillorBackup" / "Gala" / "Configurations" / "Gala.ACF", "old show");
    // The show file cannot be read: a folder stands in its place.
    fs::remove(program / "Configurations" / "Gala.ACF");
    // Opening a folder as a file fails whatever rights the tests run with, while taking away the
    // read permission would not stop root.
    fs::create_directories(program / "Configurations" / "Gala.ACF");
    const BackupReport report = newBackUpConfiguration(source, drive);
    EXPECT_FALSE(report.succeeded());
    // The caller can tell from this flag that the drive still holds the earlier backup, which the
    // list of failures alone does not say.
    EXPECT_TRUE(report.keptOldBackup);
    EXPECT_EQ(report.message().find("Backup was successful"), std::string::npos);
    EXPECT_EQ(readFileBytes(drive / "BrillorBackup" / "Gala" / "Configurations" / "Gala.ACF"), "old show");
    EXPECT_FALSE(fs::exists(drive / "BrillorBackup" / "Gala" / "zel.ini")) << "nothing of the new copy mixed in";
    EXPECT_FALSE(fs::exists(drive / "BrillorBackup" / "Gala.new~"));
}

TEST_F(BackupFixture, aWriteThatFailsOnTheDriveKeepsTheOldBackupAndReportsIt)
{
    put(drive / "BrillorBackup" / "Gala" / "Configurations" / "Gala.ACF", "old show");
    put(drive / "BrillorBackup" / "Gala" / "zel.ini", "old settings");
    // The drive refuses the new show file part way through the backup.
    struct RefuseShowFile : SaveCalls {
        // Looks for the name anywhere in the path, so it also catches a copy made in Gala.new~ or
        // under a longer temporary name. A refusal is reported as a system call does it, with
        // errno set and -1 returned.
        int createNew(const fs::path& path, mode_t mode) override
        {
            if (path.string().find("Gala.ACF") != std::string::npos) {
                errno = EIO;
                return -1;
            }
            return SaveCalls::createNew(path, mode);
        }
    } refuse;
    BackupReport report;
    {
        // The replaced calls are in force while this object lives. The report is declared outside
        // the block so that it can be checked after they are gone.
        const UseSaveCalls use(refuse);
        report = newBackUpConfiguration(source, drive);
    }
    EXPECT_TRUE(report.keptOldBackup);
    ASSERT_EQ(report.failures.size(), 1u) << report.message();
    EXPECT_NE(report.failures[0].find("Gala.ACF"), std::string::npos);
    EXPECT_EQ(report.message().find("Backup was successful"), std::string::npos);
    EXPECT_EQ(readFileBytes(drive / "BrillorBackup" / "Gala" / "Configurations" / "Gala.ACF"), "old show");
    EXPECT_EQ(readFileBytes(drive / "BrillorBackup" / "Gala" / "zel.ini"), "old settings");
    EXPECT_FALSE(fs::exists(drive / "BrillorBackup" / "Gala.new~"));
}

// The calls of one whole operation worth interrupting, counted on a clean run, with or
// without the file system's exchange of names.
std::vector<std::size_t> pointsOf(const std::function<void()>& operation, bool exchange = true)
{
    // The operation is carried out for real, so afterwards the folders hold its finished result.
    // Callers take their snapshot of the new state right after this.
    RecordingSaveCalls calls;
    calls.realSyncs = false;
    if (!exchange) {
        // EINVAL is what a file system without the exchange answers, so the operation falls back
        // to swapping by two renames and those calls are the ones recorded.
        calls.failAt = SaveStep::Exchange;
        calls.failErrno = EINVAL;
    }
    const UseSaveCalls use(calls);
    operation();
    // The numbers are later used as failCall or killAtCall. They only point at the same steps if
    // that run starts from the same tree and has the same exchange setting as this one.
    return interruptionPoints(calls.calls);
}

TEST_F(BackupFixture, aFileThatCannotBeCopiedKeepsTheOldBackupWhole)
{
    put(drive / "BrillorBackup" / "Gala" / "zel.ini", "old settings");
    put(drive / "BrillorBackup" / "Gala" / "Shapes" / "old.shp", "old shape");
    // Covers the whole backup folder and not just Gala, so a forgotten Gala.new~ would make the
    // comparison fail as well.
    const TreeSnapshot old = snapshotTree(drive / "BrillorBackup");
    struct Refuse : SaveCalls {
        std::string name;
        int createNew(const fs::path& path, mode_t mode) override
        {
            if (path.filename().string().find(name) != std::string::npos) {
                errno = ENOSPC;
                return -1;
            }
            return SaveCalls::createNew(path, mode);
        }
    };
    // One file each from Sequences, Palettes, Shapes and Images, so the rule is shown for the
    // show's own folders and for the shared ones.
    for (const char* name : {"Outro.ASQ", "colours.pal", "circle.shp", "spot.png"}) {
        Refuse refuse;
        refuse.name = name;
        // Declared after refuse and therefore destroyed before it, so the replaced calls never
        // outlive the object they lead to. Each round ends with the normal calls back in force.
        const UseSaveCalls use(refuse);
        const BackupReport report = newBackUpConfiguration(source, drive);
        EXPECT_TRUE(report.keptOldBackup) << name;
        ASSERT_EQ(report.failures.size(), 1u) << report.message();
        EXPECT_NE(report.failures[0].find(name), std::string::npos) << report.failures[0];
        EXPECT_NE(report.message().find(name), std::string::npos);
        EXPECT_EQ(snapshotTree(drive / "BrillorBackup"), old) << name;
    }
    // A link in the program folder is not followed: it is listed, and the old backup stays.
    put(dir / "host.rgb", "host");
    // The link leads to an existing, readable file, so following it would work. The failure can
    // only come from the link being refused.
    fs::create_symlink(dir / "host.rgb", program / "RGB" / "host.rgb");
    const BackupReport report = newBackUpConfiguration(source, drive);
    EXPECT_TRUE(report.keptOldBackup);
    ASSERT_EQ(report.failures.size(), 1u) << report.message();
    EXPECT_NE(report.failures[0].find("host.rgb is a link"), std::string::npos) << report.failures[0];
    EXPECT_EQ(snapshotTree(drive / "BrillorBackup"), old);
}

// Repeats one backup with a different call failing each time. Every round starts from the same
// drive, and afterwards the drive must match one of two snapshots, before or after the clean run,
// with no mixture and no leftovers.
TEST_F(BackupFixture, aFailureAtAnyCallLeavesTheOldBackupOrTheNewWhole)
{
    put(drive / "BrillorBackup" / "Gala" / "zel.ini", "old settings");
    put(drive / "BrillorBackup" / "Gala" / "Sequences" / "Gala" / "Page 9" / "Old.ASQ", "old");
    const fs::path saved = dir / "saved";
    fs::copy(drive, saved, fs::copy_options::recursive);
    const TreeSnapshot old = snapshotTree(drive);
    const auto points = pointsOf([&] { newBackUpConfiguration(source, drive); });
    const TreeSnapshot complete = snapshotTree(drive);
    // If the two states were equal, the checks in the loop would pass whatever the backup did.
    ASSERT_NE(complete, old);
    for (const std::size_t failing : points) {
        fs::remove_all(drive);
        fs::copy(saved, drive, fs::copy_options::recursive);
        RecordingSaveCalls calls;
        calls.realSyncs = false;
        calls.failCall = failing;
        BackupReport report;
        {
            const UseSaveCalls use(calls);
            report = newBackUpConfiguration(source, drive);
        }
        const TreeSnapshot now = snapshotTree(drive);
        EXPECT_TRUE(now == old || now == complete) << "a failure at call " << failing;
        // The flag has to agree with the drive in both directions. After a failure that comes
        // late, with the new copy already in place, it must be false although something went
        // wrong.
        EXPECT_EQ(report.keptOldBackup, now == old) << "call " << failing << ": " << report.message();
    }
}

// A killed process cannot clean up after itself, so the state is judged after the recovery that
// the next backup begins with, not straight after the kill.
TEST_F(BackupFixture, aKillAtAnyCallLeavesTheOldBackupOrTheNewForTheNextBackup)
{
    put(drive / "BrillorBackup" / "Gala" / "zel.ini", "old settings");
    const fs::path saved = dir / "saved";
    fs::copy(drive, saved, fs::copy_options::recursive);
    const TreeSnapshot old = snapshotTree(drive);
    // False, since the killed runs below also do without the exchange. Numbers counted with it
    // would belong to other steps.
    const auto points = pointsOf([&] { newBackUpConfiguration(source, drive); }, false);
    const TreeSnapshot complete = snapshotTree(drive);
    for (const std::size_t killed : points) {
        fs::remove_all(drive);
        fs::copy(saved, drive, fs::copy_options::recursive);
        // The statement runs in a child process. Its changes to the drive stay, while its objects
        // are lost with it. A child that got to the end without being killed would fail the test,
        // so a wrong call number cannot go unnoticed.
        EXPECT_EXIT(
            {
                RecordingSaveCalls calls;
                calls.realSyncs = false;
                calls.failAt = SaveStep::Exchange; // a drive without the exchange of names
                calls.failErrno = EINVAL;
                calls.killAtCall = killed;
                const UseSaveCalls use(calls);
                newBackUpConfiguration(source, drive);
            },
            ::testing::ExitedWithCode(0), "");
        // What the next backup does first.
        recoverInterruptedSwaps(drive / "BrillorBackup");
        // No report survived the kill, so either state is accepted here. Since the whole drive is
        // compared, the recovery must also have removed what the swap left lying about.
        const TreeSnapshot now = snapshotTree(drive);
        EXPECT_TRUE(now == old || now == complete) << "a kill at call " << killed;
    }
}

TEST(RestoreReadiness, onlyAShowFolderRightInABackupFolderAtTheDriveRoot)
{
    // None of these folders is created by the test, so the answers follow from the paths alone.
    const fs::path root = "/media/usb";
    // A ready path is the root, then one of three backup folder names in exact case, then a show
    // name, with nothing further but a trailing slash. Gala/Sequences is one level too deep and
    // x/BrillorBackup/Gala starts one too low. Dots within a name are fine, as in Show.v2, but a
    // name of dots alone is not.
    const std::pair<const char*, bool> cases[] = {
        {"/media/usb/BrillorBackup/Gala", true},
        {"/media/usb/BrillorBackup/Gala/", true},
        {"/media/usb/TarvenDMXBackup/Gala", true},
        {"/media/usb/GondiBackup/Show.v2", true},
        {"/media/usb/BrillorBackup", false},
        {"/media/usb", false},
        {"/media/usb/Other/Gala", false},
        {"/media/usb/brillorbackup/Gala", false},
        {"/media/usb/x/BrillorBackup/Gala", false},
        {"/media/usb/BrillorBackup/Gala/Sequences", false},
        {"/home/op/brillor/Backup/Gala", false},
        // Names that cannot name a show, and the names of a backup's swap.
        {"/media/usb/BrillorBackup/...", false},
        {"/media/usb/BrillorBackup/   ", false},
        {"/media/usb/BrillorBackup/Ga\x01la", false},
        {"/media/usb/BrillorBackup/Ga\nla", false},
        {"/media/usb/BrillorBackup/Gala.old~", false},
        {"/media/usb/BrillorBackup/Gala.new~", false},
    };
    for (const auto& [folder, ready] : cases)
        EXPECT_EQ(isRestorableFolder(folder, root), ready) << folder;
}

// Begins with a finished drive backup of the unchanged program folder. Tests then alter the
// program folder or the backup and know from the fixture's bytes what a restore has to bring back.
struct RestoreFixture : BackupFixture {
    fs::path backup;
    void SetUp() override
    {
        BackupFixture::SetUp();
        // A fatal failure during SetUp makes gtest leave out the test body, so no restore is tried
        // from a backup that was not completed.
        ASSERT_TRUE(newBackUpConfiguration(source, drive).succeeded());
        backup = drive / "BrillorBackup" / "Gala";
    }
};

TEST_F(RestoreFixture, restoreReplacesTheShowsFoldersAndKeepsOtherFiles)
{
    put(program / "Sequences" / "Gala" / "Page 3" / "Later.ASQ", "later");
    put(program / "Shapes" / "mine.shp", "mine");
    put(program / "zel.ini", "changed");
    const RestoreReport report = restoreShow(program, backup);
    // The message is only put together when the check fails, which is when error holds a value, so
    // the dereference never meets an empty one.
    ASSERT_FALSE(report.error) << *report.error;
    // The path names the restored copy in the program folder, not the one on the drive, so the
    // show does not depend on the drive staying connected.
    EXPECT_EQ(report.showToLoad, program / "Configurations" / "Gala.ACF");
    EXPECT_EQ(readFileBytes(program / "zel.ini"), "[Main]\n");
    EXPECT_FALSE(fs::exists(program / "Sequences" / "Gala" / "Page 3")) << "the show's folder is replaced";
    EXPECT_EQ(readFileBytes(program / "Sequences" / "Gala" / "Page 1" / "Intro.ASQ"), "intro");
    EXPECT_EQ(readFileBytes(program / "Shapes" / "mine.shp"), "mine") << "other folders only gain files";
    EXPECT_FALSE(fs::exists(program / "Sequences" / "Gala.restore~"));
}

TEST_F(RestoreFixture, aBackupACutBackupLeftAsideIsPutBackAndRestored)
{
    // Recreates a drive backup cut between its two renames: the old copy is already moved aside,
    // the new one is not yet in place and nothing is called Gala. The restore is still asked for
    // Gala, so it has to put Gala.old~ back before looking for the folder, and must not take the
    // half copy instead.
    fs::rename(backup, drive / "BrillorBackup" / "Gala.old~");
    put(drive / "BrillorBackup" / "Gala.new~" / "zel.ini", "half a backup");
    put(program / "zel.ini", "changed");
    const RestoreReport report = restoreShow(program, backup);
    ASSERT_FALSE(report.error) << *report.error;
    EXPECT_EQ(report.log.size(), 2u);
    EXPECT_EQ(readFileBytes(program / "zel.ini"), "[Main]\n");
    EXPECT_FALSE(fs::exists(drive / "BrillorBackup" / "Gala.old~"));
    EXPECT_FALSE(fs::exists(drive / "BrillorBackup" / "Gala.new~"));
}

TEST_F(RestoreFixture, aBackupWithoutItsShowFileLoadsNothing)
{
    fs::remove(backup / "Configurations" / "Gala.ACF");
    // Removed here too, or the program's own earlier copy would be there to load and the test
    // would not show what the backup lacks.
    fs::remove(program / "Configurations" / "Gala.ACF");
    const RestoreReport report = restoreShow(program, backup);
    // A missing show file is no error. The caller has to look at showToLoad separately, because a
    // restore without an error may still have nothing to load.
    EXPECT_FALSE(report.error);
    EXPECT_FALSE(report.showToLoad);
}

TEST_F(RestoreFixture, aFailingRestoreKeepsTheCurrentFolders)
{
    put(program / "Sequences" / "Gala" / "Page 3" / "Later.ASQ", "later");
    // One file of the backup's palettes cannot be read: a link to nothing.
    fs::create_symlink(dir / "nowhere.pal", backup / "Palettes" / "Gala" / "broken.pal");
    const RestoreReport report = restoreShow(program, backup);
    ASSERT_TRUE(report.error);
    EXPECT_EQ(report.error->rfind(kRestoreError, 0), 0u);
    // The unreadable file is in Palettes, yet Sequences must be untouched as well. That only holds
    // if the folders are all copied beside the current ones before the first is swapped in.
    EXPECT_EQ(readFileBytes(program / "Sequences" / "Gala" / "Page 3" / "Later.ASQ"), "later");
    EXPECT_EQ(readFileBytes(program / "Palettes" / "Gala" / "colours.pal"), "red");
    EXPECT_FALSE(fs::exists(program / "Sequences" / "Gala.restore~"));
    EXPECT_FALSE(fs::exists(program / "Palettes" / "Gala.restore~"));
}

// The program folder after the backup was made: changed in every part a restore brings back.
struct ChangedProgram : RestoreFixture {
    // The changed state is kept twice: saved is a real copy from which reset rebuilds the folder,
    // and old is the snapshot that results are compared with.
    fs::path saved = dir / "saved";
    TreeSnapshot old;
    void SetUp() override
    {
        RestoreFixture::SetUp();
        put(program / "zel.ini", "changed");
        put(program / "Sequences" / "Gala" / "Page 3" / "Later.ASQ", "later");
        put(program / "Palettes" / "Gala" / "colours.pal", "blue");
        put(program / "Configurations" / "Gala.ACF", "show v2");
        put(program / "Shapes" / "circle.shp", "changed circle");
        put(program / "Shapes" / "mine.shp", "mine");
        put(program / "RGB" / "rgb.dat", "changed rgb");
        put(program / "Images" / "Fixture Icons" / "spot.png", "changed spot");
        // Has to come after the last change above, so that the copy and the snapshot describe the
        // same state.
        fs::copy(program, saved, fs::copy_options::recursive);
        old = snapshotTree(program);
    }
    // Needed at the start of each round, because the counting run and the rounds before it leave
    // the program folder restored or partly restored.
    void reset()
    {
        fs::remove_all(program);
        fs::copy(saved, program, fs::copy_options::recursive);
    }
};

TEST_F(ChangedProgram, aFullDiskPartWayThroughARestoreChangesNothing)
{
    struct FullDisk : SaveCalls {
        // Picks the failing write by its bytes. Among the backup's files only spot.png consists of
        // "spot", and the program's changed version reads "changed spot", so no other file sets it
        // off.
        ssize_t write(int fd, const char* data, std::size_t size) override
        {
            // The disk fills once the show's folders and Shapes are copied.
            if (std::string(data, size) == "spot") {
                errno = ENOSPC;
                return -1;
            }
            return SaveCalls::write(fd, data, size);
        }
    } full;
    RestoreReport report;
    {
        const UseSaveCalls use(full);
        report = restoreShow(program, backup);
    }
    ASSERT_TRUE(report.error);
    EXPECT_EQ(report.error->rfind(kRestoreError, 0), 0u);
    EXPECT_FALSE(report.showToLoad);
    // Even the parts copied before the disk was full must not show, nor any half-made copy, since
    // the whole folder is compared.
    EXPECT_EQ(snapshotTree(program), old);
}

TEST_F(ChangedProgram, aFailureAtAnyCallOfARestoreLeavesTheProgramFolderOldOrNew)
{
    const auto points = pointsOf([&] { restoreShow(program, backup); });
    const TreeSnapshot restored = snapshotTree(program);
    // The clean run's result is checked first, because the loop accepts it as the right new state:
    // the extra shape is kept, the changed one is back to the backup's bytes and the added page is
    // gone.
    EXPECT_EQ(restored.at("Shapes/mine.shp"), "mine");
    EXPECT_EQ(restored.at("Shapes/circle.shp"), "circle");
    EXPECT_EQ(restored.count("Sequences/Gala/Page 3"), 0u);
    for (const std::size_t failing : points) {
        reset();
        RecordingSaveCalls calls;
        calls.realSyncs = false;
        calls.failCall = failing;
        RestoreReport report;
        {
            const UseSaveCalls use(calls);
            report = restoreShow(program, backup);
        }
        const TreeSnapshot now = snapshotTree(program);
        // The restore consists of several parts, but a failure the program lives through must not
        // leave some old and some new. Swaps already made have to be undone.
        EXPECT_TRUE(now == old || now == restored) << "a failure at call " << failing;
        // An error is reported exactly when nothing was changed. A call that fails once the new
        // state stands must not turn the result into an error.
        EXPECT_EQ(report.error.has_value(), now == old) << "call " << failing;
    }
}

TEST_F(ChangedProgram, aKillAtAnyCallOfARestoreLeavesEachPartWholeAfterTheNextStart)
{
    const auto points = pointsOf([&] { restoreShow(program, backup); }, false);
    const TreeSnapshot restored = snapshotTree(program);
    for (const std::size_t killed : points) {
        reset();
        EXPECT_EXIT(
            {
                RecordingSaveCalls calls;
                calls.realSyncs = false;
                calls.failAt = SaveStep::Exchange; // the two renames: the harder case
                calls.failErrno = EINVAL;
                calls.killAtCall = killed;
                const UseSaveCalls use(calls);
                restoreShow(program, backup);
            },
            ::testing::ExitedWithCode(0), "");
        // Does the work of the next start: it finishes or takes back the cut swaps before anything
        // is compared.
        tidyProgramFolder(program);
        const TreeSnapshot now = snapshotTree(program);
        // A kill can fall between the swaps of two parts, with nobody left to undo the first. So
        // the folder as a whole may be a mixture, and only each part by itself has to be entirely
        // old or entirely restored.
        for (const char* part : {"zel.ini", "Sequences/Gala", "Configurations/Gala.ACF", "Palettes/Gala", "Shapes",
                                 "RGB", "Images/RGB", "Images/Fixture Icons"})
            EXPECT_TRUE(partOf(now, part) == partOf(old, part) || partOf(now, part) == partOf(restored, part))
                << part << " after a kill at call " << killed;
        // Copies in the making and copies set aside carry a ~ in their names and none of the
        // fixture's files does, so any hit is something the tidy left behind.
        for (const auto& [name, bytes] : now)
            EXPECT_EQ(name.find('~'), std::string::npos) << name << " after a kill at call " << killed;
    }
}

TEST_F(ChangedProgram, linksInTheBackupAreRefusedAndNothingIsRestored)
{
    put(dir / "outside.txt", "outside");
    fs::create_directories(dir / "outside");
    put(dir / "outside" / "x.shp", "outside shape");
    const fs::path savedBackup = dir / "savedBackup";
    fs::copy(backup, savedBackup, fs::copy_options::recursive);
    // Each pair is a place in the backup and the target of the link put there. They cover single
    // files, a file inside a shared folder, whole folders and a page deep inside the show's
    // sequences.
    const std::pair<fs::path, fs::path> links[] = {
        {"zel.ini", dir / "outside.txt"},
        {fs::path("RGB") / "host.rgb", dir / "outside.txt"},
        {fs::path("Configurations") / "Gala.ACF", dir / "outside.txt"},
        {"Shapes", dir / "outside"},
        {fs::path("Sequences") / "Gala" / "Page 1", dir / "outside"},
        {"Images", dir / "outside"},
    };
    for (const auto& [where, to] : links) {
        fs::remove_all(backup);
        fs::copy(savedBackup, backup, fs::copy_options::recursive);
        // RGB/host.rgb is not in the backup, and remove_all accepts that. In this case the link is
        // an addition, in the others it takes the place of something real.
        fs::remove_all(backup / where);
        fs::create_symlink(to, backup / where);
        const RestoreReport report = restoreShow(program, backup);
        ASSERT_TRUE(report.error) << where;
        EXPECT_NE(report.error->find("link"), std::string::npos) << *report.error;
        // The link may be in a part that is handled late, so this also shows that the parts before
        // it were not restored.
        EXPECT_EQ(snapshotTree(program), old) << where;
    }
    // Checks the other direction: the link's target has not been written to or removed.
    EXPECT_EQ(readFileBytes(dir / "outside.txt"), "outside");

    // The backup folder itself may not be a link, nor named as no show can be.
    fs::remove_all(backup);
    fs::copy(savedBackup, drive / "BrillorBackup" / "Real", fs::copy_options::recursive);
    // The link leads to a complete backup on the same drive, so being a link is the one reason
    // left to refuse it.
    fs::create_symlink(drive / "BrillorBackup" / "Real", backup);
    for (const fs::path& refused : {backup, drive / "BrillorBackup" / "...", drive / "BrillorBackup" / " "}) {
        // Both folders exist so that the error must come from their names and not from a missing
        // folder. Creating them again in each round changes nothing.
        fs::create_directories(drive / "BrillorBackup" / "...");
        fs::create_directories(drive / "BrillorBackup" / " ");
        EXPECT_TRUE(restoreShow(program, refused).error) << refused;
    }
    EXPECT_EQ(snapshotTree(program), old);
}

// Nothing was backed up here, so not even BrillorBackup exists on the drive. The restore has to
// come back with an error text in its report and not let an exception through.
TEST_F(BackupFixture, restoringAMissingFolderIsAnError)
{
    const RestoreReport report = restoreShow(program, drive / "BrillorBackup" / "Nothing");
    ASSERT_TRUE(report.error);
    EXPECT_EQ(report.error->rfind(kRestoreError, 0), 0u);
}

} // namespace
