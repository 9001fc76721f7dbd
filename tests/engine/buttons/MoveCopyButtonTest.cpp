// Move/Copy Button between the pages of a show on disk.
#include "PressFixture.h"

#include "engine/buttons/ButtonEditCommands.h"
#include "engine/buttons/MoveCopyButton.h"
#include "engine/buttons/PageSettingsFile.h"
#include "engine/core/Trash.h"

namespace brillor::test {
namespace {

namespace fs = std::filesystem;

// Notes each file name and then really removes the file, so that the tests can check both the
// order of deletion and what is left in the folder.
struct RemovingTrash : Trash {
    std::vector<std::string> trashed;
    std::string deleteToRecycleBin(const fs::path& path) override
    {
        trashed.push_back(path.filename().string());
        fs::remove(path);
        return {};
    }
};

class MoveCopyButtonTest : public PressFixture {
protected:
    // moveCopy deletes through edit, so giving edit the test's trash keeps the machine's own
    // recycle bin out of it.
    MoveCopyButtonTest() : edit(context, press), moveCopy(context, edit, placement)
    {
        edit.trash = &trash;
        // Chase is a sequence button with two companion files of the same name, and Tour is an
        // auto-pilot. The page named 12 is an empty folder with a bare number for a name.
        addFiles("Page 1", {"Chase.asq", "Chase.UQF", "Chase.bmp", "Tour.ato"});
        addFiles("Page 2", {"Wash.asq"});
        addFiles("12", {});
        showPage(1);
    }
    bool has(const std::string& p, const std::string& f) { return fs::exists(page(p) / f); }

    // Declared before edit, which holds a pointer to it, so it is destroyed after edit.
    RemovingTrash trash;
    ButtonEditCommands edit;
    MoveCopyButton moveCopy;
};

TEST_F(MoveCopyButtonTest, ListsEveryPageANumberedOneToo)
{
    // The answer is in text order and not in the order of creation: digits sort before letters, so
    // 12 comes first.
    EXPECT_EQ(moveCopy.pages(), (std::vector<std::string>{"12", "Page 1", "Page 2"}));
}

TEST_F(MoveCopyButtonTest, YesMovesTheButtonWithItsCompanionsAndParksIt)
{
    prompter.messageAnswers = {MessageAnswer::Yes};
    ASSERT_TRUE(moveCopy.moveOrCopy("Chase", "Page 1", "Page 2"));
    // The capital O is part of the question as it is shown. The auto-pilot's question is spelled
    // differently, and the match goes by the text.
    EXPECT_TRUE(prompter.wasAsked("WOuld you like to DELETE the copy of the shortcut on this page"));
    for (const char* f : {"Chase.asq", "Chase.UQF", "Chase.bmp"}) {
        EXPECT_TRUE(has("Page 2", f)) << f;
        EXPECT_FALSE(has("Page 1", f)) << f;
    }
    // The button file is the last to go, after its companions. Deleting it earlier would leave
    // companions without a button if a later step failed.
    EXPECT_EQ(trash.trashed.back(), "Chase.asq");
    const auto parked = PageSettingsFile(page("Page 2")).readButtonPosition("Chase");
    ASSERT_TRUE(parked);
    // The new spot is 1200 up from the bottom of the window and 1200 in from its right edge,
    // whatever the window's size.
    EXPECT_EQ(parked->top, placement.windowHeight - 1200);
    EXPECT_EQ(parked->left, model.windowWidth - 1200);
    EXPECT_EQ(model.currentPage, "Page 2");
    EXPECT_NE(model.getButtonIndex("Chase"), 0);
    EXPECT_TRUE(placement.flashButton);
    for (const auto& e : fs::directory_iterator(page("Page 2")))
        EXPECT_EQ(e.path().filename().string().find(".partial"), std::string::npos);
}

// A button left in the New Button Area of the page shown before is that page's: the button
// moved to another page is parked there without taking it along.
TEST_F(MoveCopyButtonTest, AButtonLeftParkedOnThePageLeftBehindStaysThere)
{
    const auto settings = PageSettingsFile::fileOf(page("Page 1"));
    // Puts Tour on exactly the spot where a moved button is parked, with the top under "x" and the
    // left under "y". Without the reload that follows, the model would still have its old place.
    writeIniString(settings, "Tour", "x", std::to_string(static_cast<int>(placement.windowHeight - 1200)));
    writeIniString(settings, "Tour", "y", std::to_string(static_cast<int>(model.windowWidth - 1200)));
    model.currentPage = "Page 1";
    model.refreshCurrentPage();
    ASSERT_GT(indexOf("Tour"), 0);
    const auto before = PageSettingsFile(page("Page 1")).readButtonPosition("Tour");
    ASSERT_TRUE(before);
    prompter.messageAnswers = {MessageAnswer::No};
    ASSERT_TRUE(moveCopy.moveOrCopy("Chase", "Page 1", "Page 2"));
    EXPECT_FALSE(PageSettingsFile(page("Page 2")).readButtonPosition("Tour")) << "Page 1's button went to Page 2";
    const auto after = PageSettingsFile(page("Page 1")).readButtonPosition("Tour");
    ASSERT_TRUE(after);
    // Tour must keep its entry on Page 1 unchanged, besides getting none on Page 2.
    EXPECT_TRUE(after->top == before->top && after->left == before->left);
}

TEST_F(MoveCopyButtonTest, NoKeepsBothAndATakenNameGetsANumber)
{
    // One answer for each of the two copies, since each call asks its own question.
    prompter.messageAnswers = {MessageAnswer::No, MessageAnswer::No};
    ASSERT_TRUE(moveCopy.moveOrCopy("Chase", "Page 1", "Page 2"));
    ASSERT_TRUE(moveCopy.moveOrCopy("Chase", "Page 1", "Page 2"));
    EXPECT_TRUE(has("Page 1", "Chase.asq"));
    EXPECT_TRUE(has("Page 2", "Chase.asq"));
    // The second copy finds Chase taken and becomes Chase 2. The companions must take the same
    // number, or they would belong to the first copy.
    EXPECT_TRUE(has("Page 2", "Chase 2.asq"));
    EXPECT_TRUE(has("Page 2", "Chase 2.UQF"));
    EXPECT_TRUE(trash.trashed.empty());
}

TEST_F(MoveCopyButtonTest, AnAutoPilotAsksItsOwnQuestionAndAMissingPageFails)
{
    prompter.messageAnswers = {MessageAnswer::No};
    ASSERT_TRUE(moveCopy.moveOrCopy("Tour", "Page 1", "12"));
    EXPECT_TRUE(prompter.wasAsked("Would you like to DELETE the copy of the shortcut on this page"));
    EXPECT_TRUE(has("12", "Tour.ato"));

    // No folder of that name was made, so the call returns false and the operator gets a message
    // instead of a new page.
    EXPECT_FALSE(moveCopy.moveOrCopy("Tour", "Page 1", "Page List"));
    EXPECT_TRUE(prompter.messages().back().starts_with("Error in Move/copy Button: "));
}

} // namespace
} // namespace brillor::test
