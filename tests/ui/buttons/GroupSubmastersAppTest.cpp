// The group submasters in the running program on the demo show: Page 2's "Front Wash"
// group on the Group Submaster panel under the pages, its fader dimming a running button
// and shown on the page's fader, GO starting the group's next button (also while it fades
// out after a release), the grand master.
#include "../app/TestApp.h"
#include "app/BrillorApp.h"
#include "app/ButtonPageWindows.h"
#include "app/GroupSubmasterWindows.h"

#include "engine/Context.h"
#include "engine/buttons/ButtonPages.h"
#include "engine/buttons/GroupSubmasterPanelModel.h"
#include "engine/core/IniFile.h"
#include "engine/mainwindow/PlaybackOperations.h"
#include "engine/playback/SequenceFile.h"
#include "ui/buttons/PageGroupView.h"
#include "ui/buttons/frmPageSubmasters.h"
#include "ui/buttons/frmSequenceShortcuts.h"
#include "ui/core/SkinnedButton.h"
#include "ui/core/WindowFactories.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/remote/frmAssignKeyboardShortcut.h"
#include "engine/remote/MidiDispatch.h"
#include "ui/shell/frmKeyPad.h"

#include <QAction>
#include <QImage>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

namespace brillor::test {
namespace {

class GroupSubmastersApp : public DemoApp {
protected:
    void SetUp() override
    {
        DemoApp::SetUp();
        ASSERT_TRUE(QTest::qWaitFor([&] { return app->buttonPages().firstLoad(); }, 5000));
        model().pressPageButton("Page 2");
        QCoreApplication::processEvents();
    }
    ButtonPageModel& model() { return app->buttonPages().model; }
    frmPageSubmasters& panel() { return app->groupSubmasters().view(); }
    std::filesystem::path settings() const
    {
        return SequenceFile::pageFolder(home.path(), "Demo", "Page 2") / "pageSetting.ini";
    }
};

TEST_F(GroupSubmastersApp, ThePanelsFaderDimsTheGroupAndGoStartsItsNextButton)
{
    QMdiSubWindow* frame = app->groupSubmasters().frame();
    EXPECT_EQ(frame->windowTitle(), "Group Submaster");
    EXPECT_TRUE(frame->windowFlags() & Qt::FramelessWindowHint);
    const frmPageSubmasters::ColumnView& column = panel().column(1);
    QTRY_VERIFY(column.sldrGroupSubMaster->isVisibleTo(&panel()));
    EXPECT_FALSE(panel().column(2).cmdGo->isVisibleTo(&panel())) << "the page has one group";
    EXPECT_EQ(column.txtSequence->text(), "Wash Chase") << "the group's top-left button is next";

    const int32_t wash = model().getButtonIndex("Wash Chase");
    ASSERT_GT(wash, 0);
    app->buttonPages().press.cmdSequence_MouseUp(wash, 1, 0, 100, 700, PressSource::Edit);
    const int32_t pb = model().getButtonPlayback("Wash Chase");
    ASSERT_GT(pb, 0);
    QTRY_COMPARE(column.txtCurrentSequence->text(), QString("Wash Chase"));

    column.sldrGroupSubMaster->setValue(40); // as the operator's drag leaves it
    PlaybackOperations& ops = app->context().playbackOperations;
    EXPECT_EQ(ops.getDimmerValue(pb), 40);
    QTRY_COMPARE(app->buttonPageWindows().window().group(1)->fader()->value(), 40);
    EXPECT_TRUE(app->buttonPageWindows().window().group(1)->fader()->styleSheet().contains("rgb(100,100,100)"))
        << "the page's fader shows 40 as its grey";
    QTRY_COMPARE(QString::fromStdString(readIniString(settings(), "1", "SubMaster", "")), QString("40"));

    // GO: Wash Chase is current and next, so the next button steps on to Slow Fade first.
    QTest::mousePress(column.cmdGo, Qt::LeftButton);
    QTest::mouseRelease(column.cmdGo, Qt::LeftButton);
    const int32_t slow = model().getButtonIndex("Slow Fade");
    EXPECT_EQ(model().button(slow).tag, "on");
    QTRY_COMPARE(column.txtCurrentSequence->text(), QString("Slow Fade"));
    const int32_t slowPb = model().getButtonPlayback("Slow Fade");
    ASSERT_GT(slowPb, 0);
    EXPECT_EQ(ops.getDimmerValue(slowPb), 40) << "started at the group's stored level";

    // The grand master scales every playback.
    panel().sldrGrandMaster()->setValue(50);
    EXPECT_FLOAT_EQ(ops.getSliderValue(slowPb), 0.2f);
    panel().sldrGrandMaster()->setValue(100);
}

TEST_F(GroupSubmastersApp, GoWhileTheNextButtonFadesOutStartsItAgain)
{
    const frmPageSubmasters::ColumnView& column = panel().column(1);
    QTRY_VERIFY(column.cmdGo->isVisibleTo(&panel()));
    const int32_t wash = model().getButtonIndex("Wash Chase");
    ASSERT_GT(wash, 0);
    ButtonCell* cell = app->buttonPageWindows().window().cell(wash);
    QTest::mouseClick(cell, Qt::LeftButton, Qt::NoModifier, QPoint(30, 10)); // started
    ASSERT_GT(model().getButtonPlayback("Wash Chase"), 0);
    QTest::mouseClick(cell, Qt::LeftButton, Qt::NoModifier, QPoint(30, 10)); // released: it fades out
    ASSERT_EQ(model().button(wash).tag, "on");
    ASSERT_TRUE(model().button(wash).fadingOut);
    ASSERT_EQ(app->groupSubmasters().groups().returnButtonIndexForGroup(1), wash) << "still the group's next";

    // GO ends the fade-out at once and the button starts again.
    QTest::mousePress(column.cmdGo, Qt::LeftButton);
    QTest::mouseRelease(column.cmdGo, Qt::LeftButton);
    EXPECT_EQ(model().button(wash).tag, "on");
    EXPECT_FALSE(model().button(wash).fadingOut);
    EXPECT_GT(model().getButtonPlayback("Wash Chase"), 0) << "a playback runs it again";
}

TEST_F(GroupSubmastersApp, TheNameStripsKeypadSetsTheCrossfadeTime)
{
    const frmPageSubmasters::ColumnView& column = panel().column(1);
    QTRY_VERIFY(column.pctGroupName->isVisibleTo(&panel()));
    QTest::mouseClick(column.pctGroupName, Qt::LeftButton);
    frmKeyPad* pad = app->groupSubmasters().keyPad();
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->windowTitle(), "Enter Time");
    pad->text()->setText("2.456");
    QTest::mouseClick(pad->enterButton(), Qt::LeftButton);
    EXPECT_FLOAT_EQ(app->groupSubmasters().panel().column(1).crossfadeTime, 2.46f);
    EXPECT_EQ(app->groupSubmasters().panel().column(1).timeCaption, "02.46");
}

// Where a control of the panel belongs at the panel's size: its design box scaled by the
// panel's width and height over the design size.
QRect scaled(const QWidget& panel, const PanelBox& b)
{
    const double fx = panel.width() * 15.0 / GroupSubmasterPanelModel::kDesignWidth;
    const double fy = panel.height() * 15.0 / GroupSubmasterPanelModel::kDesignHeight;
    auto px = [](double twips) { return static_cast<int>(std::lround(twips / 15.0)); };
    return QRect(px(b.left * fx), px(b.top * fy), px(b.width * fx), px(b.height * fy));
}

TEST_F(GroupSubmastersApp, ControlsFollowThePanelsSizeAndAColumnLaidOutLater)
{
    GroupSubmasterPanelModel& m = app->groupSubmasters().panel();
    QTRY_VERIFY(panel().column(1).sldrGroupSubMaster->isVisibleTo(&panel()));
    panel().resize(GroupSubmasterPanelModel::kDesignWidth / 10, GroupSubmasterPanelModel::kDesignHeight / 10);
    QCoreApplication::processEvents();
    ASSERT_GT(panel().width() * 15, GroupSubmasterPanelModel::kDesignWidth) << "wider than designed";
    EXPECT_EQ(panel().sldrGrandMaster()->geometry(), scaled(panel(), GroupSubmasterPanelModel::grandMasterBox()));
    EXPECT_EQ(panel().cmdBlackOut()->geometry(), scaled(panel(), GroupSubmasterPanelModel::blackoutBox()));
    EXPECT_EQ(panel().column(1).crossFader->geometry(), scaled(panel(), m.column(1).crossfaderBox));

    // A second group laid out after the panel was recorded: its column stands at its own
    // place, right of the first, not at the template's.
    m.loadNewSubmaster(2, 0x0000FF, "Second");
    m.showAllSubmasters();
    const frmPageSubmasters::ColumnView& two = panel().column(2);
    QTRY_VERIFY(two.cmdGo->isVisibleTo(&panel()));
    EXPECT_EQ(two.cmdGo->geometry(), scaled(panel(), m.column(2).go));
    EXPECT_EQ(two.txtCurrentSequence->geometry(), scaled(panel(), m.column(2).currentText));
    EXPECT_GT(two.sldrGroupSubMaster->x(), panel().column(1).crossFader->geometry().right());
}

TEST_F(GroupSubmastersApp, ItsSmokeNameShowsPageTwosGroup)
{
    QWidget* opened = app->windows().open("group-submasters");
    ASSERT_EQ(opened, app->groupSubmasters().frame());
    EXPECT_TRUE(opened->isVisible());
    EXPECT_EQ(model().currentPage, "Page 2");
    EXPECT_EQ(app->groupSubmasters().panel().column(1).name, "Front Wash");
}

TEST_F(GroupSubmastersApp, AssignMidiNoteGivesTheFaderAControllerThatThenMovesIt)
{
    const frmPageSubmasters::ColumnView& column = panel().column(1);
    QTRY_VERIFY(column.sldrGroupSubMaster->isVisibleTo(&panel()));
    QTest::mousePress(column.sldrGroupSubMaster, Qt::RightButton);
    QAction* assign = nullptr;
    for (QAction* a : panel().clkMenu()->actions())
        if (a->text() == "Assign/Delete Midi Note")
            assign = a;
    ASSERT_NE(assign, nullptr);
    assign->trigger();
    panel().clkMenu()->hide();

    frmAssignKeyboardShortcut* dialog = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<frmAssignKeyboardShortcut*>(w); d && d->isVisible())
            dialog = d;
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->model().target().shortcutName, "Sub,1");
    EXPECT_EQ(dialog->model().target().page, "Page 2");
    EXPECT_FALSE(dialog->model().keyboardMode());

    // A controller is saved at once, under the fader's name on the page.
    app->midiDispatch().dispatchMidiNote({40, 33, 64});
    const auto notes = settings().parent_path().parent_path() / "MIDIShortcuts.ini";
    EXPECT_EQ(readIniString(notes, "40,33", "Page 2", ""), "Sub,1");
    dialog->close();
    QCoreApplication::processEvents();

    app->midiDispatch().dispatchMidiNote({40, 33, 100});
    EXPECT_EQ(app->groupSubmasters().panel().column(1).fader, 79) << "100 of 127";
    QTRY_COMPARE(column.sldrGroupSubMaster->value(), 79);
}

TEST_F(GroupSubmastersApp, ThePagesSheetPictureFillsThePanelBehindItsColumns)
{
    frmPageSubmasters& view = panel();
    QTRY_VERIFY(view.column(1).sldrGroupSubMaster->isVisibleTo(&view));
    view.resize(900, 200); // the top bar's layout sizes it in the running program
    const QPoint empty(view.width() - 20, view.height() / 2);
    EXPECT_EQ(view.grab().toImage().pixelColor(empty), QColor(0x40, 0x40, 0x40)) << "its grey without a picture";
    QImage picture(16, 16, QImage::Format_RGB888);
    picture.fill(QColor(0x10, 0x80, 0x20));
    ASSERT_TRUE(picture.save(QString::fromStdString((home / "background.bmp").string()), "BMP"));
    app->buttonPages().loadBackImage();
    EXPECT_EQ(view.grab().toImage().pixelColor(empty), QColor(0x10, 0x80, 0x20));
    EXPECT_EQ(view.grab().toImage().pixelColor(QPoint(view.width() - 1, 0)), QColor(0x10, 0x80, 0x20))
        << "stretched to the corner";
}

// "Create Group" on Page 1, which has no group yet: the group is drawn at once in its
// column of the panel, right of the panel's grand master (945 twips wide) and 400 twips
// more, on the 58-twip grid.
TEST_F(GroupSubmastersApp, AGroupDrawnInItsColumnStartsRightOfTheGrandMaster)
{
    model().pressPageButton("Page 1");
    ASSERT_TRUE(model().groups().empty());
    QAction* create = app->window().menuBar()->findChild<QAction*>(QStringLiteral("cmdCreateGroup"));
    ASSERT_NE(create, nullptr);
    create->trigger();
    ASSERT_EQ(model().groups().size(), 1u);
    EXPECT_FLOAT_EQ(model().groups()[0].left, 1334.0f);
    EXPECT_TRUE(prompter.messages().empty()) << "the first group is drawn without a question";
}

} // namespace
} // namespace brillor::test
