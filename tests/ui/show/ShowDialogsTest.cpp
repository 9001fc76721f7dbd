// One offscreen test per shared dialog: splash, About, name dialog, progress.
#include "engine/Context.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"
#include "ui/show/AboutDialog.h"
#include "ui/show/FormIsLoaded.h"
#include "ui/show/NameDialog.h"
#include "ui/show/ProgressDialog.h"
#include "ui/show/SplashWindow.h"

#include <QLabel>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

using namespace brillor;
using namespace brillor::test;
namespace fs = std::filesystem;

namespace {

// Counts the shortcut refreshes, by which a test sees whether a rename went through; the fixture
// calls are accepted and ignored.
struct NoTargets : RenameTargets {
    int refreshes = 0;
    void fixtureRenamed(int, const std::string&) override {}
    void fixtureAliasChanged(const std::string&) override {}
    void refreshShortcuts() override { ++refreshes; }
};

TEST(ShowDialogs, SplashShowsOnTheFirstStatusAndCloses)
{
    SplashWindow splash(ProgramVersion{4, 6, 2}, QStringLiteral("(c) Brillor"));
    EXPECT_FALSE(splash.isVisible());
    EXPECT_EQ(splash.versionText(), QStringLiteral("Version 4.6.2"));
    // Still hidden, the window already counts as loaded: existing is enough, visibility is not
    // asked for.
    EXPECT_TRUE(FormIsLoaded(QStringLiteral("frmBrillorSplash")));
    EXPECT_FALSE(FormIsLoaded(QStringLiteral("frmbrillorsplash"))) << "names compare with case";

    // The first status text is what brings the window up. Its leading blank is kept as given.
    splash.status(" Initializing Values");
    EXPECT_TRUE(splash.isVisible());
    EXPECT_EQ(splash.statusText(), QStringLiteral(" Initializing Values"));
    EXPECT_EQ(splash.size(), QSize(599, 179));
    splash.closeSplash();
    EXPECT_FALSE(splash.isVisible());
}

TEST(ShowDialogs, AboutShowsTitleVersionAndClosesWithClose)
{
    AboutDialog about(QStringLiteral("Brillor"), ProgramVersion{1, 2, 3}, QStringLiteral("(c) Brillor"));
    about.show();
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About Brillor"));
    EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("lblVersion"))->text(), QStringLiteral("Version 1.2.3"));
    auto* close = about.findChild<QPushButton*>(QStringLiteral("cmdOK"));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->text(), QStringLiteral("Close"));
    EXPECT_EQ(close->property("themeColour").toInt(), 16711680);
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_FALSE(about.isVisible());
    // The button ends the dialog with Accepted, unlike a dismissal through reject().
    EXPECT_EQ(about.result(), QDialog::Accepted);
}

TEST(ShowDialogs, AboutIsCentredOnTheScreenNotOnItsOpener)
{
    QWidget opener;
    // Small and in the corner, with its centre near (60, 40), so a dialog centred on its opener
    // would land far from the middle of the screen.
    opener.setGeometry(0, 0, 120, 80);
    opener.show();
    AboutDialog about(QStringLiteral("Brillor"), ProgramVersion{1, 2, 3}, QStringLiteral("(c) Brillor"), &opener);
    about.show();
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    // manhattanLength() adds the distances across and down; together they may be 20 pixels, which
    // leaves room for the window frame and rounding.
    EXPECT_LE((about.geometry().center() - screenCentre).manhattanLength(), 20)
        << about.geometry().center().x() << "," << about.geometry().center().y();
}

// The programming window and the playback windows are child windows of the main window:
// they count as loaded windows; a control inside a window does not.
TEST(ShowDialogs, FormIsLoadedFindsChildWindowsOfTheMainWindow)
{
    QMdiArea mainWindow;
    auto* main = new QWidget;
    main->setObjectName(QStringLiteral("Main"));
    auto* control = new QWidget(main);
    control->setObjectName(QStringLiteral("cmdSaveChanges"));
    // The area takes ownership and puts the widget inside a subwindow. It is then no top-level
    // window, so a search through those alone would not find it.
    mainWindow.addSubWindow(main);
    mainWindow.show();
    EXPECT_TRUE(FormIsLoaded(QStringLiteral("Main")));
    EXPECT_FALSE(FormIsLoaded(QStringLiteral("main"))) << "names compare with case";
    EXPECT_FALSE(FormIsLoaded(QStringLiteral("cmdSaveChanges")));
}

TEST(ShowDialogs, NameDialogRenamesASequenceOnEnterAndStaysOnARefusal)
{
    TempDir dir;
    ScriptedPrompter prompter;
    Context ctx(dir.path(), prompter);
    const fs::path page = dir / "Sequences" / "Club" / "Page 1";
    fs::create_directories(page);
    writeFileBytes(page / "Intro.ASQ", "asq");
    writeFileBytes(page / "Taken.ASQ", "other");
    NoTargets targets;
    NameDialogModel model;
    // The path is relative to the Sequences folder and uses backslashes, although the folders on
    // disk were made with the system's own separator. The dialog shows it without ".ASQ" and the
    // rename puts the extension back.
    model.openSequenceRename("Club\\Page 1\\Intro.ASQ");

    NameDialog dialog(ctx, targets, model);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Rename Sequence File"));
    EXPECT_EQ(dialog.textBox()->text(), QStringLiteral("Club\\Page 1\\Intro"));
    // Everything is selected, so the first key typed replaces the old name.
    EXPECT_EQ(dialog.textBox()->selectedText(), dialog.textBox()->text());
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowStaysOnTopHint) << "a sequence rename stays above";
    EXPECT_DOUBLE_EQ(dialog.textBox()->font().pointSizeF(), 9.75);
    EXPECT_TRUE(dialog.textBox()->font().bold());

    // This name belongs to another sequence: the rename is refused with one message, and the other
    // file keeps its content.
    dialog.textBox()->setText(QStringLiteral("Club\\Page 1\\Taken"));
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible()) << "a refused rename keeps the dialog open";
    EXPECT_EQ(prompter.messages().size(), 1u);
    EXPECT_EQ(readFileBytes(page / "Taken.ASQ"), "other");

    dialog.textBox()->setText(QStringLiteral("Club\\Page 1\\Opening"));
    // Return in the text box does the same as the OK button.
    QTest::keyClick(dialog.textBox(), Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(fs::exists(page / "Opening.ASQ"));
    // One refresh after two attempts: the refused one did not ask for any.
    EXPECT_EQ(targets.refreshes, 1);
}

TEST(ShowDialogs, NameDialogCancelChangesNothing)
{
    TempDir dir;
    ScriptedPrompter prompter;
    Context ctx(dir.path(), prompter);
    ctx.show.channelCount = 512;
    // The per-channel data has to be sized before the names below are written into it.
    ctx.show.redimForMoreUniverses(512);
    ctx.show.fixtureCount = 1;
    // Fixture 1 sits at index 1, so the number given to openFixtureRename() is the index itself.
    ctx.show.fixtures[1].fixtureNames = "Spot";
    ctx.show.channelFixtureName[1] = "Spot";
    NoTargets targets;
    NameDialogModel model;
    ASSERT_TRUE(model.openFixtureRename(ctx, 1));
    NameDialog dialog(ctx, targets, model);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Change Fixture Name"));
    // Unlike a sequence rename, a fixture rename does not stay above other windows.
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    dialog.textBox()->setText(QStringLiteral("Beam"));
    QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(ctx.show.fixtures[1].fixtureNames, "Spot");
    // The show must not count as changed either, or the operator would be left with unsaved
    // changes nobody made.
    EXPECT_FALSE(ctx.show.showChanged);
}

TEST(ShowDialogs, ProgressTakesTextMaximumAndValue)
{
    ProgressDialog progress;
    progress.show();
    EXPECT_EQ(progress.windowTitle(), QStringLiteral("Progress"));
    EXPECT_EQ(progress.label()->text(),
              QStringLiteral("Writing Sequences, Please Wait. This Process Could take up to 5 Minutes."));
    EXPECT_DOUBLE_EQ(progress.label()->font().pointSizeF(), 13.5);
    // The maximum comes first: QProgressBar ignores a value outside its current range.
    progress.setMaximum(40);
    progress.setValue(10);
    progress.setText(QStringLiteral("Patching"));
    EXPECT_EQ(progress.bar()->maximum(), 40);
    EXPECT_EQ(progress.bar()->value(), 10);
    EXPECT_EQ(progress.label()->text(), QStringLiteral("Patching"));
    EXPECT_EQ(progress.bar()->objectName(), QStringLiteral("ProgressBar1"));
}

} // namespace
