// The patch list window on its own: Delete after moving with the keyboard removes the
// fixture of the row the operator moved to, and the "remove" menu does the same; Print
// Patch without a printer writes a PDF whole and never through a link.
#include "engine/show/ShowState.h"
#include "support/RecordingSaveCalls.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"
#include "ui/patch/frmPatchDetails.h"

#include <QAction>
#include <QPrinterInfo>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

namespace brillor::test {
namespace {

struct PatchListWindow : PatchListPort {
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
            PatchListServices{show, prompter, *this},
            "/tmp");
        window->show();
    }
    // PatchListPort: what the list asked of the desk.
    void listselect(bool, int32_t row) override { calls.push_back("select " + std::to_string(row)); }
    void removefixture_Click() override { calls.push_back("remove"); }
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

// Every entry of the folder but the files named.
std::vector<std::string> othersIn(const std::filesystem::path& folder, std::vector<std::string> names)
{
    std::vector<std::string> others;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (std::find(names.begin(), names.end(), name) == names.end())
            others.push_back(name);
    }
    return others;
}

TEST(frmPatchDetails, PrintPatchToAPdfNeverWritesThroughALink)
{
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "a default printer takes the sheets; no PDF is asked for";
    PatchListWindow w;
    TempDir dir;
    writeFileBytes(dir / "Club.ACF", "the show");
    writeFileBytes(dir / "outside.txt", "someone else's");
    std::filesystem::create_symlink(dir / "Club.ACF", dir / "show.pdf");
    std::filesystem::create_symlink(dir / "outside.txt", dir / "link.pdf");

    for (const char* link : {"show.pdf", "link.pdf"}) {
        w.prompter.fileAnswers = {(dir / link).string()};
        w.window->clkPrint_Click();
        ASSERT_EQ(w.prompter.messages().size(), 1u) << link;
        EXPECT_NE(w.prompter.messages()[0].find("link"), std::string::npos) << w.prompter.messages()[0];
        w.prompter.asked.clear();
    }
    EXPECT_EQ(readFileBytes(dir / "Club.ACF"), "the show");
    EXPECT_EQ(readFileBytes(dir / "outside.txt"), "someone else's");
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "show.pdf"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.pdf"));

    // A plain name: the PDF replaces the old file whole; the extension is added.
    writeFileBytes(dir / "patch.pdf", "old");
    w.prompter.fileAnswers = {(dir / "patch").string()};
    w.window->clkPrint_Click();
    EXPECT_TRUE(w.prompter.messages().empty());
    EXPECT_EQ(readFileBytes(dir / "patch.pdf").substr(0, 5), "%PDF-");
    EXPECT_TRUE(othersIn(dir.path(), {"Club.ACF", "outside.txt", "show.pdf", "link.pdf", "patch.pdf"}).empty());
}

// The PDF goes to a temporary file beside the chosen name and is renamed over it: when the
// rename fails the old file is whole and no temporary file is left.
TEST(frmPatchDetails, PrintPatchToAPdfIsWholeOrNothing)
{
    PatchListWindow w;
    TempDir dir;
    writeFileBytes(dir / "patch.pdf", "old");
    {
        RecordingSaveCalls calls;
        calls.failAt = SaveStep::Rename;
        UseSaveCalls use(calls);
        EXPECT_EQ(w.window->printToPdf(dir / "patch.pdf"), 0);
        ASSERT_FALSE(calls.calls.empty());
        const auto rename = std::find_if(calls.calls.begin(), calls.calls.end(),
                                         [](const RecordingSaveCalls::Call& c) { return c.step == SaveStep::Rename; });
        ASSERT_NE(rename, calls.calls.end());
        EXPECT_EQ(rename->path.parent_path(), dir.path()) << "written beside the chosen name";
        EXPECT_EQ(rename->target, dir / "patch.pdf");
    }
    EXPECT_EQ(w.prompter.messages().size(), 1u);
    EXPECT_EQ(readFileBytes(dir / "patch.pdf"), "old");
    EXPECT_TRUE(othersIn(dir.path(), {"patch.pdf"}).empty());

    EXPECT_EQ(w.window->printToPdf(dir / "patch.pdf"), 1);
    EXPECT_EQ(readFileBytes(dir / "patch.pdf").substr(0, 5), "%PDF-");
}

} // namespace
} // namespace brillor::test
