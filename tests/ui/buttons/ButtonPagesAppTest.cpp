// "Sequence Shortcuts" in the running program on the demo show: open at start-up on Page 1
// with the demo's three buttons, Page 2's group on a tab click, a button saved in the Save
// Sequence Button dialog on its page, running buttons drawn on, and the mode commands.
#include "../app/TestApp.h"
#include "app/BrillorApp.h"
#include "app/ButtonPageWindows.h"
#include "app/SaveSequenceWindows.h"

#include "engine/Context.h"
#include "engine/buttons/ButtonPages.h"
#include "engine/buttons/PageSettingsFile.h"
#include "engine/core/IniFile.h"
#include "engine/core/VbNumbers.h"
#include "engine/playback/SequenceFile.h"
#include "engine/show/ZelIni.h"
#include "ui/buttons/PageGroupView.h"
#include "ui/buttons/frmSequenceShortcuts.h"
#include "ui/core/SkinnedButton.h"
#include "ui/core/WindowFactories.h"
#include "ui/show/WindowsColour.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/patch/StageViewWindow.h"
#include "ui/programmer/sequenceProperties.h"

#include <QAction>
#include <QFrame>
#include <QToolButton>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace brillor::test {
namespace {

class ButtonPagesApp : public DemoApp {
protected:
    frmSequenceShortcuts& view() { return app->buttonPageWindows().window(); }
    ButtonPageModel& model() { return app->buttonPages().model; }
    std::vector<std::string> cellNames()
    {
        QCoreApplication::processEvents();
        std::vector<std::string> names;
        for (int32_t i = 1; i <= frmSequenceShortcuts::kCells; ++i)
            if (view().cell(i)->isVisibleTo(&view()))
                names.push_back(view().cell(i)->toolTip().toStdString());
        return names;
    }
    std::filesystem::path page(const std::string& name) const
    {
        return SequenceFile::pageFolder(home.path(), "Demo", name);
    }
};

TEST_F(ButtonPagesApp, StartsOnPageOneAndShowsPageTwosGroupOnItsTab)
{
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->buttonPages().firstLoad(); }, 5000));
    QMdiSubWindow* frame = app->buttonPageWindows().frame();
    EXPECT_TRUE(frame->isVisible()) << "start-up's playback mode shows the window";
    EXPECT_TRUE(frame->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(view().windowTitle(), "Sequence Shortcuts");
    EXPECT_EQ(model().currentPage, "Page 1");
    EXPECT_EQ(cellNames(), (std::vector<std::string>{"Colour Chase", "Dimmer Fade", "Pan Tilt Sweep"}));
    ASSERT_EQ(view().pageTabs().size(), 2u);
    EXPECT_EQ(view().pageTabs()[0]->text(), "Page 1()");
    EXPECT_EQ(view().pageTabs()[0]->themeColour(), 0x00FF00);
    EXPECT_FALSE(view().group(1)->isVisibleTo(&view()));

    QTest::mouseClick(view().pageTabs()[1], Qt::LeftButton);
    EXPECT_EQ(model().currentPage, "Page 2");
    // Sequences first, then auto-pilots, multis and timelines, each kind by name.
    EXPECT_EQ(cellNames(),
              (std::vector<std::string>{"Slow Fade", "Sweep", "Wash Chase", "Tour", "All Looks", "Demo Timeline"}));
    EXPECT_EQ(view().pageTabs()[0]->themeColour(), 0x808080);
    EXPECT_EQ(view().pageTabs()[1]->themeColour(), 0x00FF00);
    PageGroupView* group = view().group(1);
    EXPECT_TRUE(group->isVisibleTo(&view()));
    EXPECT_FALSE(view().group(2)->isVisibleTo(&view()));
    EXPECT_EQ(group->label()->text(), "Front Wash");
    EXPECT_EQ(group->fader()->value(), 100);
    // The stored places, and GO's next button at the group's top-left button.
    EXPECT_EQ(view().cell(3)->pos(), QPoint(580 / 15, 1160 / 15));
    EXPECT_EQ(model().groupNextButton, std::vector<int32_t>{3});
    EXPECT_TRUE(group->highlightFrame()->isVisibleTo(&view()));
    // "Wash Chase" has its picture beside it, "Slow Fade" none: the picture lies on the
    // left of the face, where the other shows its tile.
    const QPoint inPicture(3, 38);
    EXPECT_NE(view().cell(3)->picture().toImage().pixel(inPicture),
              view().cell(1)->picture().toImage().pixel(inPicture));
}

TEST_F(ButtonPagesApp, TheSmokeNamesShowTheirPagesBeforeTheFirstTickToo)
{
    app->windows().open("button-pages:groups");
    EXPECT_TRUE(app->buttonPages().firstLoad());
    EXPECT_EQ(model().currentPage, "Page 2");
    QTest::qWait(250); // later ticks leave the page alone
    EXPECT_EQ(model().currentPage, "Page 2");
    app->windows().open("button-pages");
    EXPECT_EQ(model().currentPage, "Page 2");
}

TEST_F(ButtonPagesApp, ARunningButtonIsDrawnOnAndAnUnchangedFaceIsNotRepainted)
{
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->buttonPages().firstLoad(); }, 5000));
    cellNames();
    ButtonCell* cell = view().cell(2);
    const QImage off = cell->picture().toImage();
    const int64_t paints = cell->paints();
    model().refreshPageOnly();
    view().refreshFromModel();
    EXPECT_EQ(cell->paints(), paints) << "nothing changed: the cached face is kept";

    Context& ctx = app->context();
    int32_t doc = 0;
    ASSERT_GT(ctx.playbackRegistry.loadSequenceInDoc(doc, (page("Page 1") / "Dimmer Fade.ASQ").string(), true, 0, 100),
              0);
    ctx.playbackRegistry.playLoadedSequence(doc, false, false, false);
    model().refreshPageOnly();
    cellNames();
    EXPECT_EQ(model().button(2).tag, "on");
    EXPECT_NE(cell->picture().toImage(), off);
    EXPECT_EQ(cell->paints(), paints + 1);
    EXPECT_EQ(view().pageTabs()[0]->backColour(), 0x00FF00) << "the page holds a running button";
}

// Contrast of two Windows colours as a reader sees it: 1 for the same colour, 21 for black
// on white.
double contrast(int32_t a, int32_t b)
{
    auto luminance = [](int32_t bgr) {
        const QColor c = fromWindowsColour(bgr);
        auto channel = [](int v) {
            const double x = v / 255.0;
            return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The smoke view of running buttons on Page 1, the page shown: both tabs keep a readable
// caption, and only Page 1's tab carries the running mark.
TEST_F(ButtonPagesApp, APageWithARunningButtonKeepsAReadableTabCaption)
{
    ASSERT_NE(app->windows().open("button-pages:running"), nullptr);
    QCoreApplication::processEvents();
    ASSERT_GT(model().getButtonPlayback("Colour Chase"), 0);
    const std::vector<SkinnedButton*>& tabs = view().pageTabs();
    ASSERT_EQ(tabs.size(), 2u);
    for (SkinnedButton* tab : tabs) {
        EXPECT_FALSE(tab->text().isEmpty());
        // 3 to 1 at least, as bold captions need.
        EXPECT_GE(contrast(tab->captionColour(), tab->themeColour()), 3.0) << tab->text().toStdString();
    }
    EXPECT_EQ(tabs[0]->themeColour(), 0x00FF00) << "the page shown";
    EXPECT_EQ(tabs[0]->backColour(), 0x00FF00) << "the page holds a running button";
    EXPECT_EQ(tabs[1]->backColour(), 0x404040);
}

TEST_F(ButtonPagesApp, AButtonSavedInTheDialogAppearsOnItsPage)
{
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->buttonPages().firstLoad(); }, 5000));
    Context& ctx = app->context();
    int32_t doc = 1;
    ASSERT_EQ(ctx.playbackRegistry.loadSequenceInDoc(doc, (page("Page 1") / "Dimmer Fade.ASQ").string(), true, 0, 100),
              1);
    sequenceProperties* dialog = app->saveSequence().open(1);
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QLineEdit*>("txtButtonName")->setText("Club Opener");
    dialog->controller().setNameText("Club Opener");
    dialog->findChild<QPushButton*>("saveButton")->click();
    EXPECT_EQ(cellNames(), (std::vector<std::string>{"Club Opener", "Colour Chase", "Dimmer Fade", "Pan Tilt Sweep"}));
}

TEST_F(ButtonPagesApp, TheOperatorsBackgroundPictureFillsThePage)
{
    const QPoint empty(view().width() - 20, view().height() / 2);
    EXPECT_EQ(view().grab().toImage().pixelColor(empty), QColor(0x40, 0x40, 0x40));
    QImage picture(16, 16, QImage::Format_RGB888);
    picture.fill(QColor(0x10, 0x80, 0x20));
    ASSERT_TRUE(picture.save(QString::fromStdString((home / "background.bmp").string()), "BMP"));
    app->buttonPages().loadBackImage();
    view().refreshFromModel();
    EXPECT_EQ(view().grab().toImage().pixelColor(empty), QColor(0x10, 0x80, 0x20));
}

TEST_F(ButtonPagesApp, ThePagesMenuSwitchesBetweenPlaybackAndProgrammingMode)
{
    QMenu* pages = nullptr;
    for (QAction* a : app->window().menuBar()->actions())
        if (a->text() == "Pages")
            pages = a->menu();
    ASSERT_NE(pages, nullptr);
    ASSERT_EQ(pages->actions().size(), 7)
        << "the modes, the press mode, Release Page, Create Group, Reset Page and Button Wizard";
    EXPECT_EQ(pages->actions()[4]->text(), "Create Group");
    EXPECT_EQ(pages->actions()[5]->text(), "Reset Page");
    QMdiSubWindow* frame = app->buttonPageWindows().frame();
    pages->actions()[1]->trigger();
    EXPECT_EQ(pages->actions()[1]->text(), "Programming Mode");
    EXPECT_FALSE(frame->isVisible());
    pages->actions()[0]->trigger();
    EXPECT_TRUE(frame->isVisible());
}

} // namespace
} // namespace brillor::test

namespace brillor::test {
namespace {

// The bottom-tools icon hides and shows the tap-sync and auto-pilot frames, moving itself to
// the left edge while they are hidden; the choice survives in zel.ini and the user modes
// that bar editing leave it alone.
TEST_F(ButtonPagesApp, TheBottomToolsIconHidesAndShowsTheFramesAndKeepsTheChoice)
{
    frmSequenceShortcuts& w = view();
    ASSERT_TRUE(w.tapSyncFrame()->isVisibleTo(&w));
    ASSERT_TRUE(w.autoPilotFrame()->isVisibleTo(&w));
    const int shownAt = w.autoPilotFrame()->x() + w.autoPilotFrame()->width();
    EXPECT_EQ(w.bottomToolsIcon()->x(), shownAt);

    w.bottomToolsIcon()->click();
    EXPECT_FALSE(w.tapSyncFrame()->isVisibleTo(&w));
    EXPECT_FALSE(w.autoPilotFrame()->isVisibleTo(&w));
    EXPECT_EQ(w.bottomToolsIcon()->x(), 0);
    EXPECT_EQ(ZelIni(app->context().zelIni()).text("HideBottomTools", "value", ""), "True");

    // A resize applies the stored choice again.
    w.resize(w.width() - 10, w.height());
    EXPECT_FALSE(w.tapSyncFrame()->isVisibleTo(&w));

    app->context().mainState.userMode = std::string(userModeText(UserMode::PlaybackOnly));
    w.bottomToolsIcon()->click();
    EXPECT_FALSE(w.tapSyncFrame()->isVisibleTo(&w));
    EXPECT_EQ(ZelIni(app->context().zelIni()).text("HideBottomTools", "value", ""), "True");

    app->context().mainState.userMode = std::string(userModeText(UserMode::ProgrammerUser));
    w.bottomToolsIcon()->click();
    EXPECT_TRUE(w.tapSyncFrame()->isVisibleTo(&w));
    EXPECT_EQ(w.bottomToolsIcon()->x(), w.autoPilotFrame()->x() + w.autoPilotFrame()->width());
    EXPECT_EQ(ZelIni(app->context().zelIni()).text("HideBottomTools", "value", ""), "False");
}

} // namespace
} // namespace brillor::test

namespace brillor::test {
namespace {

// A right press on a page tab makes its page the one the page menu acts on, without
// showing it, and opens the page menu; a left press does not.
TEST_F(ButtonPagesApp, ARightPressOnAPageTabOpensThePageMenuForThatPage)
{
    ButtonPageModel& model = app->buttonPages().model;
    ASSERT_GE(model.tabs().size(), 2u);
    const std::string shown = model.currentPage;
    const int64_t loads = model.pageLoads;
    EXPECT_FALSE(model.cmdPages_MouseDown(2, 1));
    EXPECT_EQ(model.currentPage, shown);

    view().cmdPages_MouseDown(2, 2, QPoint(10, 10));
    EXPECT_EQ(model.pageMenuPage, model.tabs()[1].name);
    EXPECT_EQ(model.currentPage, shown) << "the button menu keeps addressing the page shown";
    EXPECT_EQ(model.pageLoads, loads); // the page shown stays
    QMenu* menu = view().pageMenu();
    EXPECT_TRUE(menu->isVisible());
    QStringList items;
    for (QAction* a : menu->actions())
        items << a->text();
    EXPECT_EQ(items, (QStringList{"Rename Page", "Delete Page", "Assign/Delete Keyboard Shortcut",
                                  "Assign/Delete MIDI Shortcut", "Duplicate Page"}));
    menu->hide();
}

} // namespace
} // namespace brillor::test

namespace brillor::test {
namespace {

QAction* menuItem(QMenu* menu, const QString& caption)
{
    for (QAction* a : menu->actions())
        if (a->text() == caption)
            return a;
    return nullptr;
}

// A right press on "Colour Chase", "Rename Button", "Warm": the files take the new name and
// the page shows "Warm".
TEST_F(ButtonPagesApp, RenameButtonThroughTheButtonMenu)
{
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->buttonPages().firstLoad(); }, 5000));
    model().pressPageButton("Page 1");
    const int32_t index = model().getButtonIndex("Colour Chase");
    ASSERT_GT(index, 0);
    app->buttonPages().press.cmdSequence_MouseUp(index, 2, 0, 10, 10, PressSource::Mouse);
    QMenu* menu = view().buttonMenu();
    ASSERT_TRUE(menu->isVisible());
    QAction* rename = menuItem(menu, QStringLiteral("Rename Button"));
    ASSERT_NE(rename, nullptr);
    menu->hide();
    prompter.inputAnswers = {"Warm"};
    rename->trigger();
    EXPECT_TRUE(std::filesystem::exists(page("Page 1") / "Warm.asq") ||
                std::filesystem::exists(page("Page 1") / "Warm.ASQ"));
    EXPECT_EQ(model().getButtonIndex("Colour Chase"), 0);
    const auto shown = cellNames();
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Warm"), shown.end());
}

// Rename Button through the button menu, as the operator renames; the file of the show's
// key assignments and its text as it lies on disk.
class RenameButtonApp : public ButtonPagesApp {
protected:
    void SetUp() override
    {
        ButtonPagesApp::SetUp();
        ASSERT_TRUE(QTest::qWaitFor([&] { return app->buttonPages().firstLoad(); }, 5000));
    }
    void rename(const std::string& page, const std::string& from, const std::string& to)
    {
        model().pressPageButton(page);
        const int32_t index = model().getButtonIndex(from);
        ASSERT_GT(index, 0) << from;
        app->buttonPages().press.cmdSequence_MouseUp(index, 2, 0, 10, 10, PressSource::Mouse);
        QAction* item = menuItem(view().buttonMenu(), QStringLiteral("Rename Button"));
        ASSERT_NE(item, nullptr);
        view().buttonMenu()->hide();
        prompter.inputAnswers = {to};
        item->trigger();
        ASSERT_GT(model().getButtonIndex(to), 0) << ::testing::PrintToString(prompter.messages());
    }
    std::filesystem::path keys() const { return home.path() / "Sequences" / "Demo" / "keyboardShortcuts.ini"; }
    std::string key(const std::string& section, const std::string& name)
    {
        return readIniString(keys(), section, name, "(none)");
    }
    // Whether the file's text holds the line (a section header or key=value), in any case.
    bool holdsLine(const std::string& line)
    {
        const QString text = QString::fromStdString(readFileBytes(keys()));
        for (const QString& l : text.split(QRegularExpression(QStringLiteral("\\r?\\n"))))
            if (l.trimmed().compare(QString::fromStdString(line), Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }
};

// The demo's key J latches Pan Tilt Sweep on Page 1. Renamed "Sweep Wide", the button takes
// every entry of its key along: J presses Sweep Wide, latched, and the old name leaves neither
// its trigger line under [J] nor a section of its own.
TEST_F(RenameButtonApp, ARenamedButtonTakesItsKeyEntriesAlong)
{
    ASSERT_EQ(key("J", "Pan Tilt SweepTrigger"), "1");
    rename("Page 1", "Pan Tilt Sweep", "Sweep Wide");

    EXPECT_EQ(key("J", "Page 1"), "Sweep Wide");
    EXPECT_EQ(key("J", "Sweep WideTrigger"), "1");
    EXPECT_EQ(key("Sweep Wide", "Page 1"), "J");
    EXPECT_FALSE(holdsLine("Pan Tilt SweepTrigger=1")) << readFileBytes(keys());
    EXPECT_FALSE(holdsLine("[Pan Tilt Sweep]")) << readFileBytes(keys());

    // J presses the renamed button and leaves it on: a latch.
    QTest::keyClick(app->stageWindow(), Qt::Key_J);
    QCoreApplication::processEvents();
    const int32_t index = model().getButtonIndex("Sweep Wide");
    ASSERT_GT(index, 0);
    EXPECT_EQ(model().button(index).tag, "on");
}

// A button of the same name on Page 2 uses the same key: the two share its trigger line. The
// rename of Page 1's button leaves Page 2's entries whole (its key, its section, the shared
// trigger) and J on Page 2 still latches it; once Page 2's is renamed too, nothing of the old
// name stays.
TEST_F(RenameButtonApp, ARenameLeavesTheKeyOfTheSameNameOnAnotherPage)
{
    const auto page1 = page("Page 1"), page2 = page("Page 2");
    std::filesystem::copy_file(page1 / "Pan Tilt Sweep.ASQ", page2 / "Pan Tilt Sweep.ASQ");
    ASSERT_TRUE(writeIniString(keys(), "J", "Page 2", "Pan Tilt Sweep"));
    ASSERT_TRUE(writeIniString(keys(), "Pan Tilt Sweep", "Page 2", "J"));
    app->buttonPages().model.shortcutFiles().markChanged();

    rename("Page 1", "Pan Tilt Sweep", "Sweep Wide");
    EXPECT_EQ(key("J", "Page 1"), "Sweep Wide");
    EXPECT_EQ(key("J", "Page 2"), "Pan Tilt Sweep");
    EXPECT_EQ(key("J", "Pan Tilt SweepTrigger"), "1") << "Page 2's button lost the trigger it shares";
    EXPECT_EQ(key("Pan Tilt Sweep", "Page 2"), "J");
    EXPECT_EQ(key("Pan Tilt Sweep", "Page 1"), "(none)");
    model().pressPageButton("Page 2");
    QTest::keyClick(app->stageWindow(), Qt::Key_J);
    QCoreApplication::processEvents();
    const int32_t index = model().getButtonIndex("Pan Tilt Sweep");
    ASSERT_GT(index, 0);
    EXPECT_EQ(model().button(index).tag, "on");

    rename("Page 2", "Pan Tilt Sweep", "Sweep Narrow");
    EXPECT_EQ(key("J", "Page 2"), "Sweep Narrow");
    EXPECT_EQ(key("J", "Sweep NarrowTrigger"), "1");
    EXPECT_FALSE(holdsLine("Pan Tilt SweepTrigger=1")) << readFileBytes(keys());
    EXPECT_FALSE(holdsLine("[Pan Tilt Sweep]")) << readFileBytes(keys());
}

// The page menu's commands act on the tab pressed: "Duplicate Page" on Page 2 while Page 1 shows.
TEST_F(ButtonPagesApp, DuplicatePageThroughThePageMenu)
{
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->buttonPages().firstLoad(); }, 5000));
    model().pressPageButton("Page 1");
    view().cmdPages_MouseDown(2, 2, QPoint(10, 10));
    QMenu* menu = view().pageMenu();
    QAction* duplicate = menuItem(menu, QStringLiteral("Duplicate Page"));
    ASSERT_NE(duplicate, nullptr);
    EXPECT_TRUE(duplicate->isEnabled());
    menu->hide();
    duplicate->trigger();
    EXPECT_TRUE(std::filesystem::is_directory(page("Page 2 Copy")));
    EXPECT_EQ(model().currentPage, "Page 1");
}

} // namespace
} // namespace brillor::test

#include "ui/buttons/frmSequencePageOptions.h"

#include <QComboBox>

namespace brillor::test {
namespace {

// The smoke name shows the dialog for "Colour Chase" with the demo's pages; copying it to
// Page 2 (answering No) leaves it on both pages and shows Page 2.
TEST_F(ButtonPagesApp, MoveCopyDialogCopiesColourChaseToPageTwo)
{
    auto* dialog = qobject_cast<frmSequencePageOptions*>(app->windows().open("move-copy-button"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Move/Copy  Button");
    EXPECT_EQ(dialog->txtSequenceName()->text(), "Colour Chase");
    EXPECT_GE(dialog->cmdPageList()->findText("Page 2"), 0);
    EXPECT_EQ(dialog->cmdPageList()->currentIndex(), 0) << "the first page is chosen";
    dialog->cmdPageList()->setCurrentText("Page 2");
    prompter.messageAnswers = {MessageAnswer::No};
    QPointer<frmSequencePageOptions> guard(dialog);
    dialog->cmdMove()->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(guard.isNull() || !guard->isVisible());
    EXPECT_TRUE(std::filesystem::exists(page("Page 1") / "Colour Chase.asq") ||
                std::filesystem::exists(page("Page 1") / "Colour Chase.ASQ"));
    EXPECT_EQ(model().currentPage, "Page 2");
    EXPECT_NE(model().getButtonIndex("Colour Chase"), 0);
}

} // namespace
} // namespace brillor::test

namespace brillor::test {
namespace {

void sendMouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// Page 2's "Front Wash" dragged by its top band: its buttons travel with it and are stored.
TEST_F(ButtonPagesApp, APageGroupDraggedByItsBandCarriesItsButtons)
{
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->buttonPages().firstLoad(); }, 5000));
    QTest::mouseClick(view().pageTabs()[1], Qt::LeftButton);
    ASSERT_EQ(model().currentPage, "Page 2");
    ASSERT_FALSE(model().groups().empty());
    const ButtonGroup before = model().groups()[0];
    std::vector<std::pair<std::string, float>> inside;
    for (const PageButton& b : model().buttons())
        if (b.left >= before.left && b.left < before.left + before.width && b.top >= before.top &&
            b.top < before.top + before.height)
            inside.emplace_back(b.name, b.left);
    ASSERT_FALSE(inside.empty());
    const QPoint band(static_cast<int>((before.left + 600) / 15), static_cast<int>(before.top / 15));
    sendMouse(&view(), QEvent::MouseMove, band, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(view().cursor().shape(), Qt::SizeAllCursor);
    sendMouse(&view(), QEvent::MouseButtonPress, band, Qt::LeftButton, Qt::LeftButton);
    sendMouse(&view(), QEvent::MouseMove, band + QPoint(58, 0), Qt::NoButton, Qt::LeftButton);
    sendMouse(&view(), QEvent::MouseButtonRelease, band + QPoint(58, 0), Qt::LeftButton, Qt::NoButton);
    QCoreApplication::processEvents();
    const float moved = model().groups()[0].left - before.left;
    EXPECT_GT(moved, 800);
    const auto settings = PageSettingsFile::fileOf(page("Page 2"));
    EXPECT_EQ(readIniString(settings, "1", "left", ""), singleText(model().groups()[0].left));
    for (const auto& [name, left] : inside) {
        EXPECT_EQ(model().button(model().getButtonIndex(name)).left, left + moved) << name;
        EXPECT_EQ(readIniString(settings, name, "y", ""), singleText(left + moved)) << name;
    }
}


// Page 2's "Front Wash" held by its band and moved, the button not yet released.
class GroupDragApp : public ButtonPagesApp {
protected:
    void SetUp() override
    {
        ButtonPagesApp::SetUp();
        ASSERT_TRUE(QTest::qWaitFor([&] { return app->buttonPages().firstLoad(); }, 5000));
        QTest::mouseClick(view().pageTabs()[1], Qt::LeftButton);
        ASSERT_EQ(model().currentPage, "Page 2");
        ASSERT_FALSE(model().groups().empty());
        before = model().groups()[0];
        stored = readFileBytes(settings());
        band = QPoint(static_cast<int>((before.left + 600) / 15), static_cast<int>(before.top / 15));
        sendMouse(&view(), QEvent::MouseMove, band, Qt::NoButton, Qt::NoButton);
        sendMouse(&view(), QEvent::MouseButtonPress, band, Qt::LeftButton, Qt::LeftButton);
        for (int dx = 4; dx <= 60; dx += 4)
            sendMouse(&view(), QEvent::MouseMove, band + QPoint(dx, 0), Qt::NoButton, Qt::LeftButton);
        ASSERT_GT(model().groups()[0].left - before.left, 800);
        ASSERT_EQ(model().button(model().getButtonIndex("Wash Chase")).left, 580 + model().groups()[0].left - before.left);
    }
    std::filesystem::path settings() const { return PageSettingsFile::fileOf(page("Page 2")); }
    // The group and its two buttons stored where the drag left them.
    void expectStoredWhereTheyLie()
    {
        const float left = model().groups()[0].left;
        EXPECT_EQ(readIniString(settings(), "1", "left", ""), singleText(left));
        for (const char* name : {"Wash Chase", "Slow Fade"}) {
            EXPECT_EQ(readIniString(settings(), name, "y", ""), singleText(580 + left - before.left)) << name;
            EXPECT_EQ(readIniString(settings(), name, "group", ""), "1") << name;
        }
    }

    ButtonGroup before;
    std::string stored;
    QPoint band;
};

TEST_F(GroupDragApp, TheMovesStoreNothingAndTheReleaseStoresTheLayoutOnce)
{
    EXPECT_EQ(readFileBytes(settings()), stored) << "a move of the pointer writes no file";
    sendMouse(&view(), QEvent::MouseButtonRelease, band + QPoint(60, 0), Qt::LeftButton, Qt::NoButton);
    expectStoredWhereTheyLie();
}

TEST_F(GroupDragApp, ADragUnderWayWhenTheProgramEndsIsStored)
{
    prompter.messageAnswers = {MessageAnswer::Yes, MessageAnswer::Yes, MessageAnswer::Yes};
    app->closeProgram();
    ASSERT_TRUE(app->finished());
    expectStoredWhereTheyLie();
}

} // namespace
} // namespace brillor::test
