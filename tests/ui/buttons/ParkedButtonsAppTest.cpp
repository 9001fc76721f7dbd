// New buttons saved onto the demo's Page 1 in the running program while an earlier one still
// waits, unplaced, in the New Button Area's corner, with something between the two saves
// that makes the program lose track of the waiting one: a button saved on Page 2, a quit and
// a start, Save Show As. The next new button never parks over it: each stands apart, in
// pageSetting.ini and on the page. With nothing between, the waiting one moves on to the
// page as before.
#include "../app/TestApp.h"
#include "app/ButtonPageWindows.h"
#include "app/SaveSequenceWindows.h"

#include "engine/Context.h"
#include "engine/buttons/ButtonPages.h"
#include "engine/buttons/PageButton.h"
#include "engine/buttons/PageSettingsFile.h"
#include "engine/mainwindow/PlaybackRegistry.h"
#include "engine/shell/TopBar.h"
#include "engine/show/ShowManager.h"
#include "ui/buttons/frmSequenceShortcuts.h"
#include "ui/core/SkinnedButton.h"
#include "ui/patch/StageViewWindow.h"
#include "ui/programmer/Main.h"
#include "ui/programmer/sequenceProperties.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

namespace brillor::test {
namespace {

namespace fs = std::filesystem;

enum class Between { Nothing, SaveOnPage2, QuitAndStart, SaveShowAs };

class ParkedButtonsApp : public DemoApp, public ::testing::WithParamInterface<Between> {
protected:
    void SetUp() override
    {
        DemoApp::SetUp();
        ASSERT_TRUE(QTest::qWaitFor([&] { return app->buttonPages().firstLoad(); }, 5000));
        QCoreApplication::processEvents();
    }
    ButtonPageModel& model() { return app->buttonPages().model; }
    frmSequenceShortcuts& view() { return app->buttonPageWindows().window(); }

    void showPage(const char* page)
    {
        model().pressPageButton(page);
        ASSERT_EQ(model().currentPage, page);
    }
    // Programming Mode, a level typed and REC + ADD, Save Sequence As Button under the name:
    // the new button waits in the New Button Area of the page shown, flashing.
    void saveButton(const std::string& name)
    {
        app->topBar().programmingMode();
        auto* box = app->stageWindow()->findChild<QLineEdit*>(QStringLiteral("txtCommandLine"));
        ASSERT_NE(box, nullptr);
        box->setText("1 @ 100");
        QTest::keyRelease(box, Qt::Key_Return);
        QTest::mouseClick(app->desk().button(DeskButton::cmdRecordAndAddScene), Qt::LeftButton);
        QTest::mouseClick(app->desk().button(DeskButton::cmdSaveChanges), Qt::LeftButton);
        sequenceProperties* dialog = app->saveSequence().dialog();
        ASSERT_NE(dialog, nullptr);
        QLineEdit* nameBox = dialog->findChild<QLineEdit*>("txtButtonName");
        nameBox->clear();
        QTest::keyClicks(nameBox, QString::fromStdString(name));
        dialog->findChild<QPushButton*>("saveButton")->click();
        QCoreApplication::processEvents();
        ASSERT_TRUE(app->buttonPages().placement.flashButton) << name;
    }
    void between(Between what)
    {
        switch (what) {
        case Between::Nothing: break;
        case Between::SaveOnPage2:
            showPage("Page 2");
            saveButton("Second Look");
            showPage("Page 1");
            break;
        case Between::QuitAndStart:
            app->context().show.showChanged = false;
            app->context().show.sequenceChanged = false;
            prompter.messageAnswers = {MessageAnswer::Yes}; // "Are you sure you want to quit"
            ASSERT_TRUE(app->closeProgram()) << ::testing::PrintToString(prompter.messages());
            app.reset();
            startApp();
            ASSERT_TRUE(QTest::qWaitFor([&] { return app->buttonPages().firstLoad(); }, 5000));
            showPage("Page 1");
            break;
        case Between::SaveShowAs: {
            QAction* saveAs = app->window().findChild<QAction*>(QStringLiteral("saveShowAs"));
            ASSERT_NE(saveAs, nullptr);
            prompter.fileAnswers = {(home.path() / "Configurations" / "Gala.ACF").string()};
            saveAs->trigger();
            QCoreApplication::processEvents();
            ASSERT_EQ(app->context().show.currentConfiguration(), "Gala");
            showPage("Page 1");
            break;
        }
        }
        prompter.messageAnswers.clear();
    }
    static bool apart(const ButtonPlace& a, const ButtonPlace& b)
    {
        return a.left + kCellSize <= b.left || b.left + kCellSize <= a.left || a.top + kCellSize <= b.top ||
               b.top + kCellSize <= a.top;
    }
};

TEST_P(ParkedButtonsApp, ANewButtonNeverParksOverOneStillWaiting)
{
    showPage("Page 1");
    saveButton("First Look");
    const NewButtonPlacement& placement = app->buttonPages().placement;
    const ButtonPlace corner{placement.windowHeight - 1200, model().windowWidth - 1200};
    {
        const auto first = PageSettingsFile(model().pageFolder("Page 1")).readButtonPosition("First Look");
        ASSERT_TRUE(first);
        ASSERT_TRUE(first->top == corner.top && first->left == corner.left) << "First Look is not parked in the corner";
    }

    between(GetParam());
    saveButton("Third Look");

    const fs::path page1 = model().pageFolder("Page 1");
    const PageSettingsFile settings(page1);
    const auto first = settings.readButtonPosition("First Look");
    const auto third = settings.readButtonPosition("Third Look");
    ASSERT_TRUE(first && third);
    EXPECT_TRUE(apart(*first, *third)) << "First Look at (" << first->left << "," << first->top
                                       << "), Third Look at (" << third->left << "," << third->top << ")";

    // On the page: every button of it uncovered, the two new ones among them.
    app->topBar().playbackMode();
    model().refreshCurrentPage();
    QCoreApplication::processEvents();
    const ButtonPageModel& m = model();
    for (int32_t i = 1; i <= m.currentPageButtonCount(); ++i)
        for (int32_t j = i + 1; j <= m.currentPageButtonCount(); ++j)
            EXPECT_TRUE(apart({m.button(i).top, m.button(i).left}, {m.button(j).top, m.button(j).left}))
                << m.button(i).name << " and " << m.button(j).name << " lie one over the other";
    for (const char* name : {"First Look", "Third Look"}) {
        const int32_t index = m.getButtonIndex(name);
        ASSERT_GT(index, 0) << name;
        const QWidget* cell = view().cell(index);
        ASSERT_NE(cell, nullptr);
        EXPECT_TRUE(view().rect().contains(cell->geometry())) << name << " lies off the page";
        EXPECT_EQ(view().childAt(cell->geometry().center()), cell) << name << " is covered";
    }
}

INSTANTIATE_TEST_SUITE_P(, ParkedButtonsApp,
                         ::testing::Values(Between::Nothing, Between::SaveOnPage2, Between::QuitAndStart,
                                           Between::SaveShowAs),
                         [](const ::testing::TestParamInfo<Between>& info) -> std::string {
                             switch (info.param) {
                             case Between::Nothing: return "NothingBetween";
                             case Between::SaveOnPage2: return "AButtonSavedOnPage2Between";
                             case Between::QuitAndStart: return "AQuitAndAStartBetween";
                             case Between::SaveShowAs: return "SaveShowAsBetween";
                             }
                             return "";
                         });

} // namespace
} // namespace brillor::test
