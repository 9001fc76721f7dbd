// The patch list window on its own: Delete after moving with the keyboard removes the
// fixture of the row the operator moved to, and the "remove" menu does the same.
#include "engine/show/ShowState.h"
#include "support/ScriptedPrompter.h"
#include "ui/patch/frmPatchDetails.h"

#include <QAction>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace brillor::test {
namespace {

struct PatchListWindow {
    PatchListWindow()
    {
        show.channelCount = 512;
        show.redimForMoreUniverses(512);
        for (int f = 1; f <= 3; ++f) {
            show.fixtures[static_cast<std::size_t>(f)].fixtureNames = "Par " + std::to_string(f);
            show.fixtures[static_cast<std::size_t>(f)].fixtureStartChannel = f;
        }
        show.fixtureCount = 3;
        window = std::make_unique<frmPatchDetails>(
            PatchListServices{show, prompter,
                              [this](bool, int32_t row) { calls.push_back("select " + std::to_string(row)); },
                              [this] { calls.push_back("remove"); }},
            "/tmp");
        window->show();
    }
    ShowState show;
    ScriptedPrompter prompter;
    std::vector<std::string> calls;
    std::unique_ptr<frmPatchDetails> window;
};

TEST(frmPatchDetails, DeleteAfterAKeyboardMoveRemovesThatRowsFixture)
{
    PatchListWindow w;
    QTableWidget* grid = w.window->msflexgrindPatchList();
    grid->setFocus();
    grid->setCurrentCell(0, 1);
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Down);
    ASSERT_EQ(grid->currentRow(), 2);
    w.prompter.messageAnswers = {MessageAnswer::Yes};
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_EQ(w.prompter.messages(), (std::vector<std::string>{"Are You Sure you want to remove:Par 3 From Patch"}));
    EXPECT_EQ(w.calls, (std::vector<std::string>{"select 2", "remove"}));

    // The context menu's item, answered No: selected, nothing removed.
    w.calls.clear();
    grid->setCurrentCell(0, 0);
    w.prompter.messageAnswers = {MessageAnswer::No};
    w.window->clkRemoveFixture()->trigger();
    EXPECT_EQ(w.calls, (std::vector<std::string>{"select 0"}));

    // The item's handler called by its name, answered Yes: that row's fixture goes.
    w.calls.clear();
    grid->setCurrentCell(1, 0);
    w.prompter.messageAnswers = {MessageAnswer::Yes};
    w.window->clkRemoveFixture_Click();
    EXPECT_EQ(w.prompter.messages().back(), "Are You Sure you want to remove:Par 2 From Patch");
    EXPECT_EQ(w.calls, (std::vector<std::string>{"select 1", "remove"}));
}

} // namespace
} // namespace brillor::test
