// Quick and drive backups and the restore on temporary program folders and drives.

#include "engine/show/ShowBackup.h"

#include "engine/core/FileHelpers.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>


using namespace brillor;
using namespace brillor::test;
namespace fs = std::filesystem;

namespace {

struct BackupFixture : ::testing::Test {
    TempDir dir;
    fs::path program = dir / "program";
    fs::path drive = dir / "drive";
    BackupSource source;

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
        source.masterShortcutFiles = {"", "Gala\\Page 1\\Intro.ASQ", "  "};
        source.dmxPilotFiles = {"pilot.vez", ""};
    }
};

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
    source.dmxPilotFiles.clear();
    EXPECT_TRUE(backUpConfiguration(source).succeeded());
    EXPECT_EQ(readFileBytes(b / "Configurations" / "Gala.ACF"), "show v2");
    EXPECT_TRUE(fs::exists(b / "Configurations" / "pilot.vez"));
}

TEST_F(BackupFixture, quickBackupReportsWhatItCouldNotCopy)
{
    source.masterShortcutFiles = {"Page 9\\Gone.ASQ"};
    BackupReport report = backUpConfiguration(source);
    EXPECT_FALSE(report.succeeded());
    EXPECT_EQ(report.message().find("Backup was successful"), std::string::npos);
    EXPECT_NE(report.message().find("Gone.ASQ"), std::string::npos);

    fs::remove(program / "Configurations" / "Gala.ACF");
    report = backUpConfiguration(source);
    ASSERT_EQ(report.failures.size(), 1u);
    EXPECT_EQ(report.failures[0].rfind(kQuickBackupError, 0), 0u);
}

TEST_F(BackupFixture, entriesThatLeaveTheirFolderAreSkipped)
{
    put(dir / "secret.txt", "secret");
    source.masterShortcutFiles = {"..\\..\\secret.txt", "Gala\\..\\..\\secret.txt", "C:\\x.ASQ"};
    source.dmxPilotFiles = {"..\\secret.txt"};
    const BackupReport report = backUpConfiguration(source);
    EXPECT_TRUE(report.succeeded()) << report.message();
    EXPECT_EQ(report.skipped.size(), 4u);
    for (const auto& entry : fs::recursive_directory_iterator(dir.path()))
        EXPECT_FALSE(entry.path().filename() == "secret.txt" && entry.path() != dir / "secret.txt") << entry.path();
    EXPECT_FALSE(fs::exists(program / "Backup" / "secret.txt"));
}

TEST_F(BackupFixture, noShowNoBackup)
{
    source.showFile.clear();
    put(drive / "BrillorBackup" / "Old" / "zel.ini", "old");
    for (const BackupReport& report : {backUpConfiguration(source), newBackUpConfiguration(source, drive)}) {
        EXPECT_TRUE(report.refused);
        EXPECT_EQ(report.message(), kNoShowToBackUp);
    }
    EXPECT_EQ(readFileBytes(drive / "BrillorBackup" / "Old" / "zel.ini"), "old");
    EXPECT_FALSE(fs::exists(program / "Backup"));
}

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
    EXPECT_FALSE(fs::exists(drive / "BrillorBackup" / "Gala.partial~"));
    EXPECT_EQ(readFileBytes(drive / "BrillorBackup" / "Other" / "zel.ini"), "other show");
    EXPECT_NE(std::find(progress.begin(), progress.end(), "Backing up Palettes Files Please Wait..."), progress.end());
}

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
    fs::create_directories(program / "Configurations" / "Gala.ACF");
    const BackupReport report = newBackUpConfiguration(source, drive);
    EXPECT_FALSE(report.succeeded());
    EXPECT_TRUE(report.keptOldBackup);
    EXPECT_EQ(report.message().find("Backup was successful"), std::string::npos);
    EXPECT_EQ(readFileBytes(drive / "BrillorBackup" / "Gala" / "Configurations" / "Gala.ACF"), "old show");
    EXPECT_FALSE(fs::exists(drive / "BrillorBackup" / "Gala" / "zel.ini")) << "nothing of the new copy mixed in";
    EXPECT_FALSE(fs::exists(drive / "BrillorBackup" / "Gala.partial~"));
}

TEST_F(BackupFixture, aWriteThatFailsOnTheDriveKeepsTheOldBackupAndReportsIt)
{
    put(drive / "BrillorBackup" / "Gala" / "Configurations" / "Gala.ACF", "old show");
    put(drive / "BrillorBackup" / "Gala" / "zel.ini", "old settings");
    // The drive refuses the new show file part way through the backup.
    struct RefuseShowFile : SaveCalls {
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
        const UseSaveCalls use(refuse);
        report = newBackUpConfiguration(source, drive);
    }
    EXPECT_TRUE(report.keptOldBackup);
    ASSERT_EQ(report.failures.size(), 1u) << report.message();
    EXPECT_NE(report.failures[0].find("Gala.ACF"), std::string::npos);
    EXPECT_EQ(report.message().find("Backup was successful"), std::string::npos);
    EXPECT_EQ(readFileBytes(drive / "BrillorBackup" / "Gala" / "Configurations" / "Gala.ACF"), "old show");
    EXPECT_EQ(readFileBytes(drive / "BrillorBackup" / "Gala" / "zel.ini"), "old settings");
    EXPECT_FALSE(fs::exists(drive / "BrillorBackup" / "Gala.partial~"));
}

TEST(RestoreReadiness, onlyAShowFolderRightInABackupFolderAtTheDriveRoot)
{
    const fs::path root = "/media/usb";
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
    };
    for (const auto& [folder, ready] : cases)
        EXPECT_EQ(isRestorableFolder(folder, root), ready) << folder;
}

struct RestoreFixture : BackupFixture {
    fs::path backup;
    void SetUp() override
    {
        BackupFixture::SetUp();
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
    ASSERT_FALSE(report.error) << *report.error;
    EXPECT_EQ(report.showToLoad, program / "Configurations" / "Gala.ACF");
    EXPECT_EQ(readFileBytes(program / "zel.ini"), "[Main]\n");
    EXPECT_FALSE(fs::exists(program / "Sequences" / "Gala" / "Page 3")) << "the show's folder is replaced";
    EXPECT_EQ(readFileBytes(program / "Sequences" / "Gala" / "Page 1" / "Intro.ASQ"), "intro");
    EXPECT_EQ(readFileBytes(program / "Shapes" / "mine.shp"), "mine") << "other folders only gain files";
    EXPECT_FALSE(fs::exists(program / "Sequences" / "Gala.restore~"));
}

TEST_F(RestoreFixture, aBackupWithoutItsShowFileLoadsNothing)
{
    fs::remove(backup / "Configurations" / "Gala.ACF");
    fs::remove(program / "Configurations" / "Gala.ACF");
    const RestoreReport report = restoreShow(program, backup);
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
    EXPECT_EQ(readFileBytes(program / "Sequences" / "Gala" / "Page 3" / "Later.ASQ"), "later");
    EXPECT_EQ(readFileBytes(program / "Palettes" / "Gala" / "colours.pal"), "red");
    EXPECT_FALSE(fs::exists(program / "Sequences" / "Gala.restore~"));
    EXPECT_FALSE(fs::exists(program / "Palettes" / "Gala.restore~"));
}

TEST_F(BackupFixture, restoringAMissingFolderIsAnError)
{
    const RestoreReport report = restoreShow(program, drive / "BrillorBackup" / "Nothing");
    ASSERT_TRUE(report.error);
    EXPECT_EQ(report.error->rfind(kRestoreError, 0), 0u);
}

} // namespace
