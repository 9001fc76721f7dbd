// A schedule saved from the scheduler (File > Save Schedule, Ctrl+S) onto Page 2 of the demo
// show, in the running program. A button of the page that already holds the name under
// another kind (a chase, an auto-pilot, a multi) would share its name and place with the
// new timeline button, hidden under it for good: the save asks first. No leaves the page
// as it was; Yes replaces that button, the timeline taking its place. A name no button of
// the page holds asks nothing and parks a new button.
#include "../app/TestApp.h"
#include "app/ButtonPageWindows.h"
#include "app/SchedulerWiring.h"

#include "engine/buttons/ButtonPages.h"
#include "engine/buttons/PageButton.h"
#include "engine/buttons/PageSettingsFile.h"
#include "engine/playback/SequenceFile.h"
#include "ui/core/WindowFactories.h"
#include "ui/triggers/Scheduler.h"

#include <QAction>
#include <QMenu>
#include <QTest>

#include <cstdlib>
#include <string>
#include <vector>

namespace brillor::test {
namespace {

namespace fs = std::filesystem;

class ScheduleOverAButtonApp : public DemoApp {
protected:
    void SetUp() override
    {
        // A replaced button goes to the trash of the test's own home, never the operator's.
        if (const char* old = std::getenv("XDG_DATA_HOME"))
            oldData_ = old;
        ::setenv("XDG_DATA_HOME", (home.path() / "xdg").c_str(), 1);
        DemoApp::SetUp();
        ASSERT_TRUE(QTest::qWaitFor([&] { return app->buttonPages().firstLoad(); }, 5000));
        model().pressPageButton("Page 2");
        ASSERT_EQ(model().currentPage, "Page 2");
    }
    void TearDown() override
    {
        app.reset();
        oldData_ ? (void)::setenv("XDG_DATA_HOME", oldData_->c_str(), 1) : (void)::unsetenv("XDG_DATA_HOME");
    }

    ButtonPageModel& model() { return app->buttonPages().model; }
    fs::path page2() const { return SequenceFile::pageFolder(home.path(), "Demo", "Page 2"); }

    // Save Schedule from the scheduler's File menu, the dialog answered with the name.
    void saveSchedule(const std::string& answer)
    {
        app->windows().open("scheduler");
        QAction* save = nullptr;
        for (QAction* a : app->scheduler().view().window().fileMenu()->actions())
            if (a->text() == "Save Schedule")
                save = a;
        ASSERT_NE(save, nullptr);
        ASSERT_EQ(save->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
        prompter.fileAnswers = {(page2() / answer).string()};
        save->trigger();
        QCoreApplication::processEvents();
    }
    // The page's buttons of that name, as shown.
    std::vector<PageButton> shown(const std::string& name)
    {
        std::vector<PageButton> found;
        for (const PageButton& b : model().buttons())
            if (b.name == name)
                found.push_back(b);
        return found;
    }

private:
    std::optional<std::string> oldData_;
};

// Each kind of button the demo's Page 2 holds, under whose name the schedule is saved.
struct Held {
    const char* name;
    ButtonKind kind;
    std::vector<const char*> files; // the button's files in the page folder
};

TEST_F(ScheduleOverAButtonApp, ASaveUnderTheNameOfAnotherButtonOfThePageAsksAndYesReplacesIt)
{
    const std::vector<Held> held = {
        {"Sweep", ButtonKind::Sequence, {"Sweep.ASQ"}},
        {"Tour", ButtonKind::AutoPilot, {"Tour.ATO"}},
        {"All Looks", ButtonKind::Multi, {"All Looks.MUL"}},
    };
    for (const Held& h : held) {
        SCOPED_TRACE(h.name);
        const auto place = PageSettingsFile(page2()).readButtonPosition(h.name);
        ASSERT_TRUE(place);
        ASSERT_EQ(shown(h.name).size(), 1u);
        const std::string question =
            std::string("A button named \"") + h.name + "\" already stands on Page 2. Replace it?";

        // No: nothing is written, the page stays as it was.
        prompter.asked.clear();
        prompter.messageAnswers = {MessageAnswer::No};
        saveSchedule(h.name);
        EXPECT_EQ(prompter.messages(), std::vector<std::string>{question});
        EXPECT_FALSE(fs::exists(page2() / (std::string(h.name) + ".ASC")));
        for (const char* file : h.files)
            EXPECT_TRUE(fs::exists(page2() / file)) << file;
        ASSERT_EQ(shown(h.name).size(), 1u);
        EXPECT_EQ(shown(h.name).front().kind, h.kind);
        EXPECT_FALSE(app->buttonPages().placement.flashButton);

        // Yes: the schedule replaces the button, in its place.
        prompter.asked.clear();
        prompter.messageAnswers = {MessageAnswer::Yes};
        saveSchedule(h.name);
        EXPECT_EQ(prompter.messages(), std::vector<std::string>{question});
        EXPECT_TRUE(fs::exists(page2() / (std::string(h.name) + ".ASC")));
        for (const char* file : h.files)
            EXPECT_FALSE(fs::exists(page2() / file)) << file << " stays beside the schedule";
        const std::vector<PageButton> now = shown(h.name);
        ASSERT_EQ(now.size(), 1u);
        EXPECT_EQ(now.front().kind, ButtonKind::Timeline);
        EXPECT_TRUE(now.front().top == place->top && now.front().left == place->left)
            << "at (" << now.front().left << "," << now.front().top << "), the button stood at (" << place->left
            << "," << place->top << ")";
        EXPECT_FALSE(app->buttonPages().placement.flashButton) << "the replacing button waits to be placed";
    }
}

// What keeps working: a schedule under a name no button holds becomes a new button, parked
// and flashing, without a question; saved again over its own file (the dialog asked about
// it), it asks nothing more and stays one button.
TEST_F(ScheduleOverAButtonApp, ASaveUnderAFreeNameOrItsOwnAsksNothingMore)
{
    prompter.asked.clear();
    saveSchedule("Evening");
    EXPECT_TRUE(prompter.messages().empty()) << prompter.messages().front();
    EXPECT_TRUE(fs::exists(page2() / "Evening.ASC"));
    ASSERT_EQ(shown("Evening").size(), 1u);
    EXPECT_TRUE(app->buttonPages().placement.flashButton);

    prompter.asked.clear();
    saveSchedule("Demo Timeline.ASC");
    EXPECT_TRUE(prompter.messages().empty()) << prompter.messages().front();
    ASSERT_EQ(shown("Demo Timeline").size(), 1u);
    EXPECT_EQ(shown("Demo Timeline").front().kind, ButtonKind::Timeline);
}

} // namespace
} // namespace brillor::test
