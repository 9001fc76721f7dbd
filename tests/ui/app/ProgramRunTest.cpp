// The program itself, started as an operator or a smoke script starts it: the command
// line, the one-instance refusal, --quit-after over a message box and the offscreen
// fallback without a display.
#include "engine/core/IniFile.h"
#include "engine/show/InstanceLock.h"
#include "engine/show/ProgramFolder.h"
#include "engine/show/StartUp.h"
#include "support/TempDir.h"

#include <QImage>
#include <QLockFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <gmock/gmock.h>

namespace brillor::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

struct Outcome {
    bool finished = false;
    int exitCode = -1;
    std::string out;
    std::string err;
};

class ProgramRunTest : public ::testing::Test {
protected:
    // Runs the program; a run that does not end within the time limit is killed and fails.
    Outcome run(const QStringList& arguments, bool withDisplayVariables = false, int limitMs = 60000)
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // No display at all: the program must fall back to offscreen by itself.
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("BRILLOR_HOME"));
        if (withDisplayVariables)
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(config.path().string()));
        // No USB scan of the machine's own devices: an empty list of ttys.
        environment.insert(QStringLiteral("BRILLOR_DMX_TTYS"), QStringLiteral(":"));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(BRILLOR_BINARY), arguments);
        Outcome r;
        if (!process.waitForStarted(10000))
            return r;
        r.finished = process.waitForFinished(limitMs);
        if (!r.finished) {
            process.kill();
            process.waitForFinished(5000);
        }
        r.exitCode = process.exitCode();
        r.out = process.readAllStandardOutput().toStdString();
        r.err = process.readAllStandardError().toStdString();
        return r;
    }
    QStringList atHome(QStringList more) const
    {
        return QStringList{QStringLiteral("--home"), QString::fromStdString(folder.string())} + more;
    }

    TempDir base;
    TempDir config;
    fs::path folder = base / "brillor";
};

TEST_F(ProgramRunTest, HelpAndVersionPrintAndCreateNoProgramFolder)
{
    const Outcome help = run(atHome({QStringLiteral("--help")}));
    ASSERT_TRUE(help.finished);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_THAT(help.out, HasSubstr("--open NAME"));
    EXPECT_THAT(help.out, HasSubstr("--quit-after MS"));

    const Outcome version = run(atHome({QStringLiteral("--version")}));
    ASSERT_TRUE(version.finished);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_THAT(version.out, HasSubstr("brillor "));
    EXPECT_FALSE(fs::exists(folder)) << "neither created a program folder";
}

TEST_F(ProgramRunTest, UnknownWindowNameListsTheNamesAndEndsWithStatusTwo)
{
    const Outcome r = run(atHome({QStringLiteral("--open"), QStringLiteral("nosuch"), QStringLiteral("--quit-after"),
                              QStringLiteral("30000")}));
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_THAT(r.err, HasSubstr("nosuch"));
    for (const char* name : {"main", "about", "dmxtiming", "playback1", "playback8"})
        EXPECT_THAT(r.err, HasSubstr(name));
}

TEST_F(ProgramRunTest, SecondInstanceIsRefusedBeforeAnythingStarts)
{
    fs::create_directories(folder);
    QLockFile running(QString::fromStdString((folder / kInstanceLockName).string()));
    ASSERT_TRUE(running.tryLock(0));

    const Outcome r = run(atHome({QStringLiteral("--quit-after"), QStringLiteral("30000")}));
    ASSERT_TRUE(r.finished) << "the refusal needs no answer when there is no display";
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_THAT(r.err, HasSubstr(kAnotherInstanceMessage));
    // Nothing ran: no output tick logged an error, the folder was neither filled nor written.
    EXPECT_FALSE(fs::exists(folder / "app.log"));
    EXPECT_FALSE(fs::exists(folder / "zel.ini"));
    EXPECT_FALSE(fs::exists(folder / "Configurations"));
}

// A program folder the program cannot write to (read-only, or another user's) is named as
// such: no other program holds it, and the operator is not sent looking for one.
TEST_F(ProgramRunTest, AProgramFolderItCannotWriteToIsSaidSoNotTakenForAnotherInstance)
{
    ASSERT_EQ(prepareProgramFolder(folder, BRILLOR_SHARE_DIR), "");
    const fs::perms writable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    fs::permissions(folder, writable, fs::perm_options::remove);
    struct Restore {
        fs::path folder;
        fs::perms writable;
        ~Restore() { fs::permissions(folder, writable, fs::perm_options::add); }
    } restore{folder, writable};
    {
        // The super-user writes past the folder's modes: there the case cannot be made.
        std::error_code ec;
        if (fs::create_directory(folder / "probe", ec)) {
            fs::remove(folder / "probe");
            GTEST_SKIP() << "this user writes into a folder without write permission";
        }
    }

    const Outcome r = run(atHome({QStringLiteral("--quit-after"), QStringLiteral("30000")}));
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_THAT(r.err, Not(HasSubstr(kAnotherInstanceMessage)));
    EXPECT_THAT(r.err, HasSubstr("cannot write to its program folder " + folder.string()));
}

// On a screen the refusal is a message box; --quit-after ends that run too. Qt's VNC
// platform stands in for a display: it has a screen, so the box is shown (nobody connects).
TEST_F(ProgramRunTest, QuitAfterEndsTheSecondInstanceMessageBox)
{
    fs::create_directories(folder);
    QLockFile running(QString::fromStdString((folder / kInstanceLockName).string()));
    ASSERT_TRUE(running.tryLock(0));

    const Outcome r = run(atHome({QStringLiteral("-platform"), QStringLiteral("vnc:port=0"), QStringLiteral("--quit-after"),
                              QStringLiteral("1000")}),
                          false, 15000);
    ASSERT_TRUE(r.finished) << "the box stayed up past --quit-after: " << r.err;
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_THAT(r.err, Not(HasSubstr(kAnotherInstanceMessage))) << "shown in a box, not on standard error";
    EXPECT_FALSE(fs::exists(folder / "zel.ini"));
}

// Start-up asks for a show in a modal dialog (zel.ini was set aside by an earlier failure):
// the smoke run must still end, with the picture of the main window saved.
TEST_F(ProgramRunTest, QuitAfterEndsARunWhoseStartUpWaitsOnADialog)
{
    ASSERT_EQ(prepareProgramFolder(folder, BRILLOR_SHARE_DIR), "");
    fs::rename(folder / "zel.ini", folder / "zel.ini.bad");
    const fs::path picture = base / "main.png";

    const Outcome r = run(atHome({QStringLiteral("--quit-after"), QStringLiteral("1500"), QStringLiteral("--grab"),
                              QString::fromStdString(picture.string())}));
    ASSERT_TRUE(r.finished) << r.err;
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_FALSE(QImage(QString::fromStdString(picture.string())).isNull());
    EXPECT_TRUE(fs::exists(folder / "zel.ini.bad"));
}

// A settings failure shows its message box; --quit-after ends the run there, and nothing
// writes a settings file of defaults over the operator's.
TEST_F(ProgramRunTest, SettingsFailureEndsTheRunWithoutAStubSettingsFile)
{
    ASSERT_EQ(prepareProgramFolder(folder, BRILLOR_SHARE_DIR), "");
    ASSERT_TRUE(writeIniString(folder / "zel.ini", "Strobe", "Use Min", "abc"));
    const Outcome r = run(atHome({QStringLiteral("--quit-after"), QStringLiteral("1500")}), true);
    ASSERT_TRUE(r.finished) << r.err;
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_FALSE(fs::exists(folder / "zel.ini"));
    EXPECT_EQ(readIniString(folder / "zel.ini.bad", "Strobe", "Use Min", ""), "abc");
}

TEST_F(ProgramRunTest, OpenedWindowIsTheOneGrabbed)
{
    const fs::path main = base / "main.png";
    const fs::path about = base / "about.png";
    const Outcome first = run(atHome({QStringLiteral("--grab"), QString::fromStdString(main.string()),
                                  QStringLiteral("--quit-after"), QStringLiteral("2000")}),
                          true);
    ASSERT_TRUE(first.finished) << first.err;
    EXPECT_EQ(first.exitCode, 0) << first.err;
    const Outcome second = run(atHome({QStringLiteral("--open"), QStringLiteral("about"), QStringLiteral("--grab"),
                                   QString::fromStdString(about.string()), QStringLiteral("--quit-after"),
                                   QStringLiteral("2000")}),
                           true);
    ASSERT_TRUE(second.finished) << second.err;
    EXPECT_EQ(second.exitCode, 0) << second.err;
    const QImage mainPicture(QString::fromStdString(main.string()));
    const QImage aboutPicture(QString::fromStdString(about.string()));
    ASSERT_FALSE(mainPicture.isNull());
    ASSERT_FALSE(aboutPicture.isNull());
    EXPECT_LT(aboutPicture.width(), mainPicture.width()) << "the About window, not the main window";
}

} // namespace
} // namespace brillor::test
