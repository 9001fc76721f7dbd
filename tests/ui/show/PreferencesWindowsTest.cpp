// The Preferences, Backup and Restore and drive windows as the operator reaches them: from
// the main window's Tools menu of the running program, on a program folder filled from the
// installed defaults.
#include "../remote/LoopbackHttp.h"
#include "ui/app/TestApp.h"
#include "app/BrillorApp.h"
#include "app/PreferencesWindows.h"

#include "engine/core/IniFile.h"
#include "engine/output/DmxDevices.h"
#include "engine/show/ComputerShutdown.h"
#include "engine/Context.h"
#include "engine/core/StagedSwap.h"
#include "engine/show/ProgramFolder.h"
#include "engine/show/ShowBackup.h"
#include "support/FakeDmxInterface.h"
#include "support/RecordingSaveCalls.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/show/Options.h"
#include "ui/show/frmDriveDir.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace brillor::test {
namespace {

// Runs the whole program on a temporary program folder with a fake DMX interface and scripted
// answers to its questions. Settings that must be there at start-up, in zel.ini or in
// midiInDevices, have to be set before start() is called.
class PreferencesWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An empty text means success; a failure here keeps the test body from running.
        ASSERT_EQ(prepareProgramFolder(home.path(), BRILLOR_SHARE_DIR), "");
    }
    // Kept apart from SetUp() so that a test can first write the settings the program is to start
    // with.
    void start()
    {
        BrillorAppOptions o = testAppOptions(
            home.path(), config.path(), prompter, computer,
            [this] { return std::make_unique<FakeDmxTransportFactory>(interfaces); },
            [] { return std::make_unique<QuietSocket>(); });
        // Taken over at this point, so setting midiInDevices after start() has no effect on the
        // options.
        o.midiInDevices = midiInDevices;
        app = std::make_unique<BrillorApp>(std::move(o));
        ASSERT_EQ(app->start(), StartUpResult::Running);
    }
    std::filesystem::path zelIni() const { return home / "zel.ini"; }
    std::string ini(const char* section, const char* key) { return readIniString(zelIni(), section, key, "<none>"); }
    // Finds the item by object name, not by its caption; null when the menu or the item is
    // missing.
    QAction* toolsItem(const char* name)
    {
        QMenu* tools = app->window().menuBar()->findChild<QMenu*>(QStringLiteral("toolsMenu"));
        return tools ? tools->findChild<QAction*>(QString::fromLatin1(name)) : nullptr;
    }
    // Opens the window through the menu item, as the operator does, so the wiring of the menu is
    // tested as well. Null when the item is missing or no window came up.
    Options* openedPreferences()
    {
        QAction* settings = toolsItem("toolsSettings");
        if (!settings)
            return nullptr;
        settings->trigger();
        return app->window().findChild<Options*>();
    }
    // Searches at any depth below the window and needs both the name and the type to match;
    // otherwise the result is null.
    template <class W>
    W* child(QWidget* window, const char* name)
    {
        return window->findChild<W*>(QString::fromLatin1(name));
    }
    // Reads the colour as the number kept in the button's property, not as painted pixels. The
    // button must exist, since the pointer is used at once.
    int colour(QWidget* window, const char* button) { return child<QPushButton>(window, button)->property("themeColour").toInt(); }

    TempDir home;
    TempDir config;
    ScriptedPrompter prompter;
    NoShutdown computer;
    // Shared ownership: the factory handed to the program is built from these same interface
    // objects.
    std::vector<std::shared_ptr<FakeDmxInterface>> interfaces{std::make_shared<FakeDmxInterface>()};
    // The system's MIDI inputs as the program sees them; null: the ALSA sequencer's.
    std::function<std::vector<std::string>()> midiInDevices;
    // Declared last and therefore destroyed first: the DMX factory function it was given reads
    // interfaces through this fixture, and its folders should outlast it.
    std::unique_ptr<BrillorApp> app;
};

TEST_F(PreferencesWindowsTest, toolsMenuSitsBeforeHelpAndOpensPreferencesAfresh)
{
    start();
    QMenuBar* bar = app->window().menuBar();
    QList<QAction*> menus = bar->actions();
    QMenu* tools = bar->findChild<QMenu*>(QStringLiteral("toolsMenu"));
    QMenu* help = bar->findChild<QMenu*>(QStringLiteral("mnuHelp"));
    ASSERT_TRUE(tools && help);
    // Tools must stand directly to the left of Help, whatever other menus the bar has.
    EXPECT_EQ(menus.indexOf(tools->menuAction()) + 1, menus.indexOf(help->menuAction()));
    ASSERT_TRUE(toolsItem("toolsBackUp"));

    Options* first = openedPreferences();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->windowTitle(), "Preferences");
    // A QPointer turns null when its window is deleted, so it can still be asked afterwards, when
    // the plain pointer may dangle.
    QPointer<Options> old(first);
    Options* second = openedPreferences();
    QApplication::processEvents();
    // Either a fresh window or the same one reused is accepted; the count below settles that just
    // one remains.
    EXPECT_TRUE(old.isNull() || old == second) << "an open window is closed first";
    EXPECT_EQ(app->window().findChildren<Options*>().size(), 1);
}

TEST_F(PreferencesWindowsTest, pageButtonsShowThePageInDarkGreen)
{
    start();
    Options* prefs = openedPreferences();
    ASSERT_TRUE(prefs);
    // The Password page is the one shown when the window opens.
    EXPECT_EQ(colour(prefs, "cmdPassword"), Options::kShownPageButtonColour);
    EXPECT_EQ(colour(prefs, "cmdHardware"), Options::kPageButtonColour);
    QTest::mouseClick(child<QPushButton>(prefs, "cmdHardware"), Qt::LeftButton);
    EXPECT_EQ(prefs->currentPage(), PreferencesPage::Hardware);
    // Walks the whole page table, so a button that keeps the shown colour after its page was left
    // is caught, Password's included.
    for (const PreferencesPageInfo& info : kPreferencesPages)
        EXPECT_EQ(colour(prefs, info.buttonName), info.page == PreferencesPage::Hardware
                                                       ? Options::kShownPageButtonColour
                                                       : Options::kPageButtonColour)
            << info.caption;
}

TEST_F(PreferencesWindowsTest, showingPagesWritesNothingAndStartsNothing)
{
    // A check box starts without a mark, and setting the mark from code makes Qt emit toggled
    // though nobody clicked. With these three stored as True, a handler that takes that signal for
    // the operator's would write or start something while its page loads.
    ASSERT_TRUE(writeIniString(zelIni(), "ArtNet", "Enabled", "True"));
    ASSERT_TRUE(writeIniString(zelIni(), "DualView", "Enabled", "True"));
    ASSERT_TRUE(writeIniString(zelIni(), "Webserver", "Enabled", "True"));
    start();
    // Art-Net is enabled in the settings, so it may be running already; only from a stopped state
    // can a start caused by the Hardware page be seen.
    app->context().dmxDevices->artNet.stopArtnet(); // whatever the button timer did
    // Taken after start(), so that what the start itself writes is not counted. Comparing bytes
    // instead of keys also catches a rewrite that stores the same values in another layout.
    const std::string before = readFileBytes(zelIni());
    Options* prefs = openedPreferences();
    ASSERT_TRUE(prefs);
    for (const PreferencesPageInfo& info : kPreferencesPages)
        if (info.page != PreferencesPage::VideoPlayback) // stores its window's place elsewhere
            QTest::mouseClick(child<QPushButton>(prefs, info.buttonName), Qt::LeftButton);
    EXPECT_EQ(readFileBytes(zelIni()), before);
    EXPECT_FALSE(app->context().dmxDevices->artNet.artNetEnabled()) << "the Hardware page restarted Art-Net";
    // The pages did load the stored values; without these checks the test would also pass on pages
    // that show nothing.
    EXPECT_TRUE(child<QCheckBox>(prefs, "chkEnableArtNet")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(prefs, "chkDualView")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(prefs, "chkEnableWebServer")->isChecked());
    EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(PreferencesWindowsTest, midiPageListsTheSystemsInputsAndStoresTheChosenOne)
{
    // Has to be set before start(), which hands it to the program in place of the ALSA sequencer's
    // list.
    midiInDevices = [] { return std::vector<std::string>{"USB MIDI 1", "Wing 20:0"}; };
    ASSERT_TRUE(writeIniString(zelIni(), "Midi Input Device", "Device Name", "Wing 20:0"));
    start();
    Options* prefs = openedPreferences();
    ASSERT_TRUE(prefs);
    QTest::mouseClick(child<QPushButton>(prefs, "cmdMidi"), Qt::LeftButton);
    QPushButton* select = child<QPushButton>(prefs, "cmdSelectMidi");
    ASSERT_TRUE(select && select->menu());
    EXPECT_EQ(select->text(), "Wing 20:0") << "the stored device is named on the page";

    // Qt emits this signal just before a menu appears. Emitting it by hand gives the menu its
    // chance to fill itself without a popup on the screen.
    Q_EMIT select->menu()->aboutToShow();
    QStringList entries;
    for (QAction* action : select->menu()->actions())
        entries << action->text();
    EXPECT_EQ(entries, (QStringList{"Disable MIDI Input", "USB MIDI 1", "Wing 20:0"}));

    // Entry 0 is "Disable MIDI Input", so the first device is entry 1. Choosing it changes both
    // the button's text and the stored name, with no further confirmation.
    select->menu()->actions().at(1)->trigger();
    EXPECT_EQ(select->text(), "USB MIDI 1");
    EXPECT_EQ(ini("Midi Input Device", "Device Name"), "USB MIDI 1");
}

TEST_F(PreferencesWindowsTest, checkBoxesWriteOnTheOperatorsToggleByMouseOrKey)
{
    ASSERT_TRUE(writeIniString(zelIni(), "ArtNet", "Enabled", "False"));
    // Art-Net is switched on for real at the end of this test; the loopback address keeps its
    // packets on this machine.
    ASSERT_TRUE(writeIniString(zelIni(), "ArtNet", "Destination", "127.0.0.1"));
    // The web server listens on this machine only, on a port nothing else uses.
    const int32_t port = freeLowPort();
    // Zero or less means no port was found, and the server part could not be tested.
    ASSERT_GT(port, 0);
    ASSERT_TRUE(writeIniString(zelIni(), "Webserver", "Bind", "127.0.0.1"));
    ASSERT_TRUE(writeIniString(zelIni(), "Webserver", "Port", std::to_string(port)));
    start();
    Options* prefs = openedPreferences();
    ASSERT_TRUE(prefs);
    prefs->showPage(PreferencesPage::DualView);
    auto* dual = child<QCheckBox>(prefs, "chkDualView");
    // The click is aimed at the mark near the left edge, at half height. By default QTest clicks
    // the middle of the widget, which on a wide box with a short label lies outside the area that
    // reacts.
    QTest::mouseClick(dual, Qt::LeftButton, {}, QPoint(6, dual->height() / 2));
    EXPECT_EQ(ini("DualView", "Enabled"), "True");

    prefs->showPage(PreferencesPage::WebServer);
    auto* web = child<QCheckBox>(prefs, "chkEnableWebServer");
    web->setFocus();
    // Space toggles the box without any mouse event, so a setting written on mouse release alone
    // would fall out of step with the mark.
    QTest::keyClick(web, Qt::Key_Space);
    EXPECT_TRUE(web->isChecked());
    EXPECT_EQ(ini("Webserver", "Enabled"), "True") << "mark and setting agree";
    // The server runs: the address names it and the port stays.
    EXPECT_EQ(child<QLineEdit>(prefs, "lblWebAdress")->text(), QString("http://127.0.0.1:%1").arg(port));
    EXPECT_EQ(child<QLineEdit>(prefs, "txtPortNumber")->text(), QString::number(port));
    // The second press takes the mark away again: the setting goes back to False and the address
    // line shows the disabled text instead of a URL.
    QTest::keyClick(web, Qt::Key_Space);
    EXPECT_EQ(ini("Webserver", "Enabled"), "False");
    EXPECT_EQ(child<QLineEdit>(prefs, "lblWebAdress")->text(), kRemoteDisabled);

    prefs->showPage(PreferencesPage::Hardware);
    auto* artNet = child<QCheckBox>(prefs, "chkEnableArtNet");
    QTest::mouseClick(artNet, Qt::LeftButton, {}, QPoint(6, artNet->height() / 2));
    EXPECT_EQ(ini("ArtNet", "Enabled"), "True");
    // The toggle reaches the running output too, not just the settings file.
    EXPECT_TRUE(app->context().dmxDevices->artNet.artNetEnabled());
}

TEST_F(PreferencesWindowsTest, releasingTheMouseOnARateSetsTheRunningTimer)
{
    start();
    Options* prefs = openedPreferences();
    ASSERT_TRUE(prefs);
    prefs->showPage(PreferencesPage::DmxRefresh);
    auto* list = child<QListWidget>(prefs, "List1");
    // The first row stands for the interval in use at start: 1000 / 50 ms = 20 a second.
    EXPECT_EQ(list->item(0)->checkState(), Qt::Checked) << "50 ms is 20 Hz";
    // visualItemRect() answers in coordinates of the viewport, so the click must go to the
    // viewport and not to the list itself.
    const QRect row = list->visualItemRect(list->item(2));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    // The third row sets 37 ms, about 27 a second (1000 / 37). The change may come after the click
    // has returned, so it is waited for, two seconds at most.
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->window().outputInterval() == 37; }, 2000));
    EXPECT_EQ(ini("Main", "DMX Refresh Rate"), "37");
}

TEST_F(PreferencesWindowsTest, aWrongPasswordPutsTheListBack)
{
    start();
    Options* prefs = openedPreferences();
    ASSERT_TRUE(prefs);
    // The answer is queued before the choice, because the password is asked for while the choice
    // is being handled.
    prompter.inputAnswers = {"nope"};
    auto* modes = prefs->findChild<QComboBox*>(QStringLiteral("cmbSelectMode"));
    ASSERT_TRUE(modes);
    modes->setCurrentIndex(2);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex(), so the
    // test has to emit it itself.
    emit modes->activated(2);
    // A refused password undoes the visible choice and leaves the user mode alone; otherwise the
    // list would name a mode that is not in force.
    EXPECT_EQ(modes->currentIndex(), 0);
    EXPECT_EQ(app->context().mainState.userMode, "Programmer/User");
    // Shows that the refusal came from the password question, and not from a mode change that was
    // dropped without asking.
    ASSERT_FALSE(prompter.asked.empty());
    EXPECT_EQ(prompter.asked.front().kind, "password");
}

// Adds a temporary folder that plays the part of a plugged-in drive; being the only entry in
// volumes(), it is drive 0 in every window built here.
struct DriveWindowTest : PreferencesWindowsTest {
    TempDir drive;
    std::vector<DriveVolume> volumes()
    {
        return {{QString::fromStdString(drive.path().string()), QStringLiteral("USB stick")}};
    }
};

TEST_F(DriveWindowTest, backupModeBacksTheShowUpToTheChosenDrive)
{
    start();
    // The empty function is the one called to load a restored show; a backup loads nothing.
    frmDriveDir window(app->context(), QStringLiteral("Backup"), volumes(), {}, &app->window());
    EXPECT_EQ(window.okButton()->text(), "Backup to Selected Drive");
    EXPECT_FALSE(window.findChild<QWidget*>(QStringLiteral("Dir1"))->isEnabled()) << "a drive only";
    window.pressDrive(0);
    // Drives count from 0 in pressDrive() and from 1 in the button names, so drive 0 lights
    // cmdDrive1.
    EXPECT_EQ(colour(&window, "cmdDrive1"), frmDriveDir::kChosenDriveColour);
    QString report;
    bool done = false;
    // Connected before the click, so the signal cannot be missed even if the work ends within the
    // click.
    QObject::connect(&window, &frmDriveDir::workEnded, [&](const QString& text) {
        report = text;
        done = true;
    });
    QTest::mouseClick(window.okButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
    // The backup folder is named after the show file without its extension: a file "Gala.ACF"
    // would go to BrillorBackup/Gala.
    const std::string show = std::filesystem::path(app->context().show.currentConfigurationFile).stem().string();
    EXPECT_TRUE(std::filesystem::exists(drive / "BrillorBackup" / show / "zel.ini"));
    EXPECT_TRUE(std::filesystem::exists(drive / "BrillorBackup" / show / "Configurations" / (show + ".ACF")));
    ASSERT_FALSE(prompter.messages().empty());
    // The text carried by the signal is the same one the operator was shown last.
    EXPECT_EQ(prompter.messages().back(), report.toStdString());
}

TEST_F(DriveWindowTest, restoreModeIsReadyOnlyOnAShowFolderInABackupFolderAtTheRoot)
{
    start();
    std::filesystem::create_directories(drive / "BrillorBackup" / "Gala");
    // The same two folder names one level deeper: comparing just the last two parts of the path
    // would wrongly take this for a backup.
    std::filesystem::create_directories(drive / "Other" / "BrillorBackup" / "Gala");
    bool loaded = false;
    frmDriveDir window(app->context(), QStringLiteral("Restore"), volumes(),
                       [&](const std::filesystem::path&) { loaded = true; }, &app->window());
    const auto at = [&](const std::filesystem::path& p) { window.setFolder(QString::fromStdString(p.string())); };
    at(drive / "BrillorBackup");
    EXPECT_EQ(colour(&window, "cmdOK"), frmDriveDir::kNotReadyColour);
    // Pressing the button in the not-ready colour must not load anything.
    QTest::mouseClick(window.okButton(), Qt::LeftButton);
    EXPECT_FALSE(loaded);
    at(drive / "Other" / "BrillorBackup" / "Gala");
    EXPECT_FALSE(window.restoreReady());
    // Ready now: the folder's parent is BrillorBackup, and that lies directly at the drive's root.
    // The button then names the show, and the folder list is locked.
    at(drive / "BrillorBackup" / "Gala");
    EXPECT_TRUE(window.restoreReady());
    EXPECT_EQ(colour(&window, "cmdOK"), frmDriveDir::kReadyColour);
    EXPECT_EQ(window.okButton()->text(), "Restore: Gala");
    EXPECT_FALSE(window.findChild<QWidget*>(QStringLiteral("Dir1"))->isEnabled());
    // Choosing the drive again takes the readiness away and unlocks the folder list, so another
    // backup can be picked.
    window.pressDrive(0);
    EXPECT_FALSE(window.restoreReady());
    EXPECT_TRUE(window.findChild<QWidget*>(QStringLiteral("Dir1"))->isEnabled());
}

TEST_F(DriveWindowTest, aDriveBackupRestoresAndLoadsTheShow)
{
    start();
    Context& ctx = app->context();
    const std::string name = std::filesystem::path(ctx.show.currentConfigurationFile).stem().string();
    // Palettes gets a subfolder named after the show. For the other two the appended name is
    // empty, which adds just a trailing slash, so the folder itself is made.
    for (const char* folder : {"Palettes", "Shapes", "RGB"})
        std::filesystem::create_directories(home / folder / (std::string(folder) == "Palettes" ? name : ""));
    for (const char* folder : {"RGB", "Fixture Icons"})
        std::filesystem::create_directories(home / "Images" / folder);
    // Called directly and not through a window: here the backup is only the material for the
    // restore, and its report is at hand when the call returns.
    const BackupReport backup = newBackUpConfiguration(BackupSource::of(ctx), drive.path());
    ASSERT_TRUE(backup.succeeded()) << backup.message();
    const std::string show = std::filesystem::path(ctx.show.currentConfigurationFile).stem().string();
    // Written after the backup was taken, so the mark exists in the program folder and not on the
    // drive. That it is gone at the end proves the file was replaced by the backup's.
    writeFileBytes(home / "zel.ini", readFileBytes(home / "zel.ini") + "\n[Test]\nmark=changed\n");

    std::filesystem::path loaded;
    bool done = false;
    // The function receives the configuration file to load; the test only notes the path.
    frmDriveDir window(ctx, QStringLiteral("Restore"), volumes(),
                       [&](const std::filesystem::path& p) { loaded = p; }, &app->window());
    QObject::connect(&window, &frmDriveDir::workEnded, [&](const QString&) { done = true; });
    window.setFolder(QString::fromStdString((drive / "BrillorBackup" / show).string()));
    QTest::mouseClick(window.okButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
    // The show is loaded from the program folder, not from the copy on the drive.
    EXPECT_EQ(loaded, home / "Configurations" / (show + ".ACF"));
    EXPECT_EQ(readIniString(home / "zel.ini", "Test", "mark", "<none>"), "<none>");
    // A restore without trouble ends in silence; the operator gets a message only when there is
    // something to tell.
    EXPECT_TRUE(prompter.messages().empty()) << (prompter.messages().empty() ? "" : prompter.messages().front());
}

// The restore swaps every part in, then removes the old copies it set aside; one that cannot
// be removed stays beside its place as "<name>.new~". The show is restored and loaded, and the
// operator is told what stays.
TEST_F(DriveWindowTest, aRestoreWhoseOldCopyCannotBeRemovedSaysWhatStays)
{
    start();
    Context& ctx = app->context();
    const std::string show = std::filesystem::path(ctx.show.currentConfigurationFile).stem().string();
    for (const char* folder : {"Palettes", "Shapes", "RGB"})
        std::filesystem::create_directories(home / folder / (std::string(folder) == "Palettes" ? show : ""));
    for (const char* folder : {"RGB", "Fixture Icons"})
        std::filesystem::create_directories(home / "Images" / folder);
    const BackupReport backup = newBackUpConfiguration(BackupSource::of(ctx), drive.path());
    ASSERT_TRUE(backup.succeeded()) << backup.message();
    // The old copy of the show's sequences: exchanged with the new one, or set aside where
    // the file system cannot exchange names.
    const std::filesystem::path exchanged = home / "Sequences" / (show + ".new~");
    const std::filesystem::path setAside = home / "Sequences" / (show + ".old~");

    RecordingSaveCalls failing;
    // Fails just the removal of the old copy, under either name; every other step answers false
    // and goes ahead, so the swap itself completes.
    failing.failWhen = [&](const RecordingSaveCalls::Call& call) {
        return call.step == SaveStep::Remove && (call.path == exchanged || call.path == setAside);
    };
    // Put in place after the backup, so the failure can touch the restore alone. It is declared
    // after the object it uses and so ends before it.
    const UseSaveCalls use(failing);
    std::filesystem::path loaded;
    QString ended;
    bool done = false;
    frmDriveDir window(ctx, QStringLiteral("Restore"), volumes(),
                       [&](const std::filesystem::path& p) { loaded = p; }, &app->window());
    QObject::connect(&window, &frmDriveDir::workEnded, [&](const QString& text) {
        ended = text;
        done = true;
    });
    window.setFolder(QString::fromStdString((drive / "BrillorBackup" / show).string()));
    QTest::mouseClick(window.okButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
    // The callback still got the path: a leftover copy is no reason to hold back the load.
    EXPECT_EQ(loaded, home / "Configurations" / (show + ".ACF")) << "the restore itself is whole";
    // Which name is left depends on the file system, so the test looks at the disk and then
    // expects the message to name that path.
    const std::filesystem::path stays = std::filesystem::exists(exchanged) ? exchanged : setAside;
    EXPECT_TRUE(std::filesystem::exists(stays));
    ASSERT_EQ(prompter.messages().size(), 1u);
    const std::string told = prompter.messages()[0];
    EXPECT_NE(told.find("was restored, but"), std::string::npos) << told;
    EXPECT_NE(told.find(stays.string() + " could not be removed"), std::string::npos) << told;
    // The system's own reason is passed on to the operator along with the path.
    EXPECT_NE(told.find("Input/output error"), std::string::npos) << told;
    EXPECT_EQ(ended.toStdString(), told);
}

// A swap journal the start kept (its swap not settled) stands in the program folder. A
// restore, which would take the places of the copies it names, is refused with where the
// journal lies and the copies it keeps; a backup, which changes nothing there, goes on. Both leave the journal and
// its copies as they are.
TEST_F(DriveWindowTest, aJournalStandingInTheProgramFolderRefusesTheRestoreAndLetsTheBackupBe)
{
    start();
    Context& ctx = app->context();
    const std::string show = std::filesystem::path(ctx.show.currentConfigurationFile).stem().string();
    for (const char* folder : {"Palettes", "Shapes", "RGB"})
        std::filesystem::create_directories(home / folder / (std::string(folder) == "Palettes" ? show : ""));
    for (const char* folder : {"RGB", "Fixture Icons"})
        std::filesystem::create_directories(home / "Images" / folder);
    // Made while zel.ini is still unmarked; the restore below would bring back this older state if
    // it were let through.
    ASSERT_TRUE(newBackUpConfiguration(BackupSource::of(ctx), drive.path()).succeeded());
    const std::filesystem::path journal = home / kSwapJournalName;
    const std::filesystem::path otherHalf = home / "Sequences" / (show + ".new~") / "mark.txt";
    // Written after start(), so the running program meets them first when a window is used. The
    // journal is a plain sentence, and its exact bytes are compared again at the end.
    writeFileBytes(journal, "kept by the start");
    writeFileBytes(otherHalf, "the other half");
    writeFileBytes(zelIni(), readFileBytes(zelIni()) + "\n[Test]\nmark=changed\n");

    // Drives one window from opening to the end of its work and returns the path it asked to load,
    // or an empty path if it loaded nothing. An empty folder means a drive is pressed, as a backup
    // needs; otherwise the window is pointed at the folder, as a restore needs.
    const auto runDriveWindow = [&](const QString& mode, const std::filesystem::path& folder) {
        std::filesystem::path loaded;
        bool done = false;
        frmDriveDir window(ctx, mode, volumes(), [&](const std::filesystem::path& p) { loaded = p; }, &app->window());
        QObject::connect(&window, &frmDriveDir::workEnded, [&](const QString&) { done = true; });
        if (folder.empty())
            window.pressDrive(0);
        else
            window.setFolder(QString::fromStdString(folder.string()));
        QTest::mouseClick(window.okButton(), Qt::LeftButton);
        // EXPECT and not ASSERT, because a failing ASSERT leaves with a plain return, which does
        // not compile in a function that returns a value.
        EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 10000)) << mode.toStdString();
        return loaded;
    };
    EXPECT_EQ(runDriveWindow(QStringLiteral("Restore"), drive / "BrillorBackup" / show), std::filesystem::path());
    ASSERT_EQ(prompter.messages().size(), 1u);
    const std::string told = prompter.messages()[0];
    // The backup was found: it is the restore that is refused, with what to do.
    EXPECT_EQ(told.find(kRestoreError), std::string::npos) << told;
    // rfind() with position 0 matches only at the very start, so this checks how the message
    // begins.
    EXPECT_EQ(told.rfind("The backup \"" + show + "\" was not restored. ", 0), 0u) << told;
    EXPECT_NE(told.find("its journal \"" + journal.string() + "\" is still there"), std::string::npos) << told;
    EXPECT_NE(told.find("A start cannot finish it"), std::string::npos) << told;
    // The message names the folder that is kept, show name plus ".new~", not the file inside it.
    EXPECT_NE(told.find("\"" + otherHalf.parent_path().string() + "\""), std::string::npos) << told;
    EXPECT_EQ(ini("Test", "mark"), "changed") << "nothing restored";

    // Drops the refusal from the record, so the single message counted below is the backup's own.
    prompter.asked.clear();
    runDriveWindow(QStringLiteral("Backup"), {});
    ASSERT_EQ(prompter.messages().size(), 1u);
    // The mark was not in the first backup, so finding it on the drive shows that the second one
    // really replaced it.
    EXPECT_EQ(readIniString(drive / "BrillorBackup" / show / "zel.ini", "Test", "mark", "<none>"), "changed")
        << prompter.messages()[0];
    EXPECT_EQ(readFileBytes(journal), "kept by the start");
    EXPECT_EQ(readFileBytes(otherHalf), "the other half");
}

} // namespace
} // namespace brillor::test
