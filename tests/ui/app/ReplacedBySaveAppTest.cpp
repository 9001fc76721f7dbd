// What a save replaces, in the running program. Answered Yes, Save Show As over another show
// makes that show the saved one whole: nothing of the show replaced stands on its pages, runs
// from its keys or stays among its presets. A save under a name whose file stands in another
// letter case of the extension replaces that file, and a show saved under its own name is not
// renamed. A name that the lists would show as another (blanks around it) or that the open
// dialogs hide (a leading point) is refused; a library button acts on its own file, and a
// profile's picture is its own file's.
#include "TestApp.h"

#include "app/ColourEffectsWiring.h"
#include "app/FxToolWiring.h"
#include "app/PaletteAdjustWiring.h"
#include "app/PaletteWindowWiring.h"
#include "app/ProfileEditorWindows.h"
#include "app/SchedulerWiring.h"
#include "engine/effects/RgbProfileFile.h"
#include "engine/palettes/PaletteController.h"
#include "engine/patch/StageView.h"
#include "engine/programmer/DeskSelection.h"
#include "engine/shell/TopBar.h"
#include "engine/show/ShowManager.h"
#include "ui/core/WindowFactories.h"
#include "ui/editor/Light_Editor.h"
#include "ui/effects/ShapeGeneratorWin.h"
#include "ui/effects/frmRGBEditor.h"
#include "ui/output/frmDmxInput.h"
#include "ui/palettes/PaletteAdjustViews.h"
#include "ui/palettes/PresetButtonView.h"
#include "ui/palettes/frmPalettes.h"
#include "ui/patch/StageViewWindow.h"
#include "ui/programmer/PrefrencesMenu.h"
#include "ui/triggers/Scheduler.h"
#include "support/TreeSnapshot.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <functional>

namespace brillor::test {
namespace {

namespace fs = std::filesystem;

constexpr int32_t kHead = 9;
constexpr const char* kEarlier = "the operator's earlier work";

std::string lowerCase(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

class ReplacedBySaveApp : public DemoApp {
protected:
    void SetUp() override
    {
        DemoApp::SetUp();
        driveOutputByHand();
        // The shape save takes the path of the first selected head.
        clickEmptyStage(app->stage());
        app->stage().selectIcon(kHead, true);
    }

    fs::path config(const std::string& name) const { return home.path() / "Configurations" / name; }
    ButtonPageModel& page() { return app->buttonPages().model; }

    static void triggered(QWidget& window, const char* name)
    {
        QAction* action = window.findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    }

    // Save Show As, named as typed in Configurations, with the answer to any question.
    std::vector<std::string> saveShowAs(const std::string& typed, MessageAnswer answer = MessageAnswer::Yes)
    {
        prompter.asked.clear();
        prompter.fileAnswers = {config(typed).string()};
        prompter.messageAnswers = {answer};
        triggered(app->window(), "saveShowAs");
        return prompter.messages();
    }

    // The playback that runs a sequence file of that name (any show's), 0 for none.
    int32_t running(const std::string& fileName)
    {
        const PlaybackRegistry& registry = app->context().playbackRegistry;
        for (int32_t position = 1; position <= registry.DocumentCount(); ++position)
            if (const std::string* file = registry.window(position).runningSequenceFile();
                file && fs::path(*file).filename() == fileName)
                return registry.window(position).myPlaybackNumber();
        return 0;
    }

    // A show's file in Configurations and its folders, by place under the program folder.
    TreeSnapshot showFiles(const std::string& show) const
    {
        const TreeSnapshot all = snapshotTree(home.path());
        TreeSnapshot files;
        for (const std::string& part : {"Configurations/" + show + ".ACF", "Sequences/" + show, "Palettes/" + show})
            files.merge(partOf(all, part));
        return files;
    }
    // A show's folders without its stored states (which a rename writes for the old name).
    TreeSnapshot showFolders(const std::string& show) const
    {
        TreeSnapshot files = showFiles(show);
        files.erase("Configurations/" + show + ".ACF");
        files.erase("Sequences/" + show + "/shortcutsStatus.ini");
        return files;
    }
    // The same tree with the show's name in every place as another's.
    static TreeSnapshot renamed(const TreeSnapshot& files, const std::string& from, const std::string& to)
    {
        TreeSnapshot out;
        for (const auto& [place, bytes] : files) {
            std::string moved = place;
            for (const std::string& root : {std::string("Sequences/"), std::string("Palettes/")})
                if (moved.starts_with(root + from))
                    moved.replace(root.size(), from.size(), to);
            out[moved] = bytes;
        }
        return out;
    }

    // Quit (agreed to) and start again on the same folder, as the operator does.
    void quitAndStart()
    {
        app->context().show.showChanged = false;
        app->context().show.sequenceChanged = false;
        prompter.messageAnswers = {MessageAnswer::Yes}; // "Are you sure you want to quit"
        ASSERT_TRUE(app->closeProgram()) << ::testing::PrintToString(prompter.messages());
        app.reset();
        startApp();
        driveOutputByHand();
        QCoreApplication::processEvents();
    }

    struct Save {
        const char* kind; // as the question names it
        fs::path folder;
        const char* extension;
        std::function<void()> run;
    };

    // The six saves that give the name typed their own extension; the show's last, as it
    // renames the show.
    std::vector<Save> saves()
    {
        const fs::path home = this->home.path();
        return {
            {"A shape", home / "Shapes", ".ASH",
             [this] {
                 app->advancedMenu().item("shapegenmenu")->trigger();
                 ShapeGeneratorWin* tool = app->fxTool().fxTool();
                 ASSERT_NE(tool, nullptr);
                 for (QAction* a : tool->shapesClick->actions())
                     if (a->objectName() == "saveshape")
                         a->trigger();
             }},
            {"An RGB profile", home / "RGB", ".ACP",
             [this] {
                 emit app->advancedMenu().aboutToShow();
                 app->advancedMenu().item("clkRGBEditor")->trigger();
                 frmRGBEditor* editor = app->colourEffects().rgbEditorWindow();
                 ASSERT_NE(editor, nullptr);
                 triggered(*editor, "clkSaveRGBProfile");
             }},
            {"A DMX input profile", home, ".ADI",
             [this] {
                 QMenu* tools = app->window().menuBar()->findChild<QMenu*>("toolsMenu");
                 ASSERT_NE(tools, nullptr);
                 tools->findChild<QAction*>("mnuDmxInput", Qt::FindDirectChildrenOnly)->trigger();
                 frmDmxInput* window = nullptr;
                 for (QWidget* w : QApplication::topLevelWidgets())
                     if (auto* found = qobject_cast<frmDmxInput*>(w); found && found->isVisible())
                         window = found;
                 ASSERT_NE(window, nullptr);
                 triggered(*window, "clkSaveDmxInputProfile");
             }},
            {"A fixture profile", home / "Fixtures", ".FIX",
             [this] {
                 triggered(app->window(), "mnuFixtureEditor");
                 Light_Editor* editor = app->profileEditor().editor();
                 ASSERT_NE(editor, nullptr);
                 triggered(*editor, "clkCreateNewFixtureProfile");
                 auto* count = editor->findChild<QLineEdit*>(QStringLiteral("txtFields_0"));
                 ASSERT_NE(count, nullptr);
                 count->selectAll();
                 QTest::keyClicks(count, QStringLiteral("2"));
                 triggered(*editor, "Save_Fixture");
             }},
            {"A schedule", home / "Sequences" / "Demo" / app->buttonPages().currentPage(), ".ASC",
             [this] {
                 app->windows().open("scheduler");
                 for (QAction* a : app->scheduler().view().window().fileMenu()->actions())
                     if (a->text() == "Save Schedule")
                         a->trigger();
             }},
            {"A show", home / "Configurations", ".ACF", [this] { triggered(app->window(), "saveShowAs"); }},
        };
    }
};

// From Club, whose Page 1 sweep is renamed "Club Sweep" (key J), saved as Demo over the demo
// show: answered No, nothing of Demo changes; answered Yes, Demo is Club whole. Its page
// shows Club Sweep alone on its place, J runs it lit, and neither Demo's sweep nor its own
// preset nor its stored states stay.
TEST_F(ReplacedBySaveApp, YesToReplaceItMakesTheShowOfThatNameTheSavedShowWithNothingOfTheOldLeft)
{
    ASSERT_THAT(saveShowAs("Club.ACF"), ::testing::IsEmpty());
    ASSERT_EQ(app->context().show.currentConfiguration(), "Club");
    page().pressPageButton("Page 1");
    ASSERT_EQ(page().currentPage, "Page 1");
    app->buttonPages().press.pressedButtonName = "Pan Tilt Sweep";
    prompter.inputAnswers.push_back("Club Sweep");
    app->buttonPages().edit.renameButton();
    ASSERT_GT(page().getButtonIndex("Club Sweep"), 0) << ::testing::PrintToString(prompter.messages());
    // Demo's own: a preset Club lacks, and a stored state of a button that ran at its quit.
    const fs::path demoOnly = home.path() / "Palettes" / "Demo" / "Color" / "Demo Only.USF";
    fs::copy_file(home.path() / "Palettes" / "Demo" / "Color" / "Red.USF", demoOnly);
    writeFileBytes(home.path() / "Sequences" / "Demo" / "shortcutsStatus.ini", "[Pan Tilt Sweep]\r\nPage 1=on\r\n");
    ASSERT_FALSE(storedRunningStates(home.path(), "Demo").empty());
    const TreeSnapshot demo = showFiles("Demo");

    const std::vector<std::string> question{"A show named \"Demo\" already exists in Configurations. Replace it?"};
    EXPECT_EQ(saveShowAs("Demo.acf", MessageAnswer::No), question);
    EXPECT_TRUE(showFiles("Demo") == demo) << "answered No, the show Demo changed";
    EXPECT_EQ(app->context().show.currentConfiguration(), "Club");

    const TreeSnapshot club = showFolders("Club");
    EXPECT_EQ(saveShowAs("Demo.acf", MessageAnswer::Yes), question);
    ASSERT_EQ(app->context().show.currentConfigurationFile, "Demo.ACF");
    {
        const TreeSnapshot now = showFolders("Demo"), want = renamed(club, "Club", "Demo");
        for (const auto& [place, bytes] : now)
            EXPECT_TRUE(want.contains(place) && want.at(place) == bytes) << place << " is not the saved show's";
        for (const auto& [place, bytes] : want)
            EXPECT_TRUE(now.contains(place)) << place << " of the saved show is missing";
    }
    EXPECT_FALSE(fs::exists(home.path() / "Sequences" / "Demo" / "Page 1" / "Pan Tilt Sweep.ASQ"));
    EXPECT_FALSE(fs::exists(demoOnly));
    EXPECT_THAT(storedRunningStates(home.path(), "Demo"), ::testing::IsEmpty());

    // The page shows the saved show's button, and its key runs that button, lit.
    page().pressPageButton("Page 1");
    EXPECT_GT(page().getButtonIndex("Club Sweep"), 0);
    EXPECT_EQ(page().getButtonIndex("Pan Tilt Sweep"), 0);
    QTest::keyClick(app->stageWindow(), Qt::Key_J);
    QCoreApplication::processEvents();
    EXPECT_GT(running("Club Sweep.ASQ"), 0);
    EXPECT_EQ(running("Pan Tilt Sweep.ASQ"), 0);
    const int32_t sweep = page().getButtonIndex("Club Sweep");
    ASSERT_GT(sweep, 0);
    EXPECT_EQ(page().button(sweep).tag, "on");
}

// Each of the six saves over a file of the name whose extension stands in other letters
// (copied from another machine): the file asked about is replaced, so the name is one file,
// and the schedule's page shows its button once.
TEST_F(ReplacedBySaveApp, YesReplacesTheFileOfTheNameInAnotherLetterCaseOfItsExtension)
{
    for (const Save& save : saves()) {
        SCOPED_TRACE(save.kind);
        const fs::path other = save.folder / ("Kept" + lowerCase(save.extension));
        writeFileBytes(other, kEarlier);
        if (std::string(save.kind) == "A schedule") {
            ASSERT_EQ(saveSchedule(other, {{"Sequence Shortcut", "Dimmer Fade", "Relative Time", "00:00:01.00", "", "",
                                            ""}}),
                      "");
            page().refreshCurrentPage();
            ASSERT_GT(page().getButtonIndex("Kept"), 0);
        }
        const std::string earlier = readFileBytes(other);
        const std::string where =
            save.folder == home.path() ? std::string("the program folder") : save.folder.filename().string();
        const std::string question = std::string(save.kind) + " named \"Kept\" already exists in " + where + ". Replace it?";

        prompter.asked.clear();
        prompter.fileAnswers = {other.string()};
        prompter.messageAnswers = {MessageAnswer::No};
        save.run();
        EXPECT_EQ(prompter.messages(), std::vector<std::string>{question});
        EXPECT_TRUE(readFileBytes(other) == earlier) << "answered No, the file keeps its bytes";
        EXPECT_FALSE(fs::exists(save.folder / ("Kept" + std::string(save.extension))));

        prompter.asked.clear();
        prompter.fileAnswers = {other.string()};
        prompter.messageAnswers = {MessageAnswer::Yes};
        save.run();
        EXPECT_EQ(prompter.messages(), std::vector<std::string>{question});
        const fs::path file = save.folder / ("Kept" + std::string(save.extension));
        ASSERT_TRUE(fs::exists(file));
        EXPECT_TRUE(readFileBytes(file) != earlier);
        EXPECT_FALSE(fs::exists(other)) << "the file asked about stays beside the new one";
        if (std::string(save.kind) == "A schedule") {
            EXPECT_EQ(page().returnNameCount("Kept"), 2) << "one button of the name";
            const int32_t button = page().getButtonIndex("Kept");
            ASSERT_GT(button, 0);
            EXPECT_EQ(page().button(button).fileName, file.filename().string());
        }
    }
    EXPECT_EQ(app->context().show.currentConfigurationFile, "Kept.ACF");
}

// A show filed as "Gala.acf", saved as "Gala" (its file replaced by "Gala.ACF"), is not
// renamed: what runs stays stored on and comes back after a quit and a start.
TEST_F(ReplacedBySaveApp, SaveShowAsUnderTheShowsOwnNameKeepsWhatRunsStored)
{
    fs::copy_file(config("Demo.ACF"), config("Gala.acf"));
    for (const char* root : {"Sequences", "Palettes"})
        fs::copy(home.path() / root / "Demo", home.path() / root / "Gala", fs::copy_options::recursive);
    prompter.fileAnswers = {config("Gala.acf").string()};
    triggered(app->window(), "LOADCONFIG");
    ASSERT_EQ(app->context().show.currentConfigurationFile, "Gala.acf");
    page().pressPageButton("Page 1");
    QTest::keyClick(app->stageWindow(), Qt::Key_J);
    QCoreApplication::processEvents();
    ASSERT_GT(running("Pan Tilt Sweep.ASQ"), 0);
    app->showManager().finishPendingSave();
    const std::vector<std::string> stored = storedRunningStates(home.path(), "Gala");
    ASSERT_THAT(stored, ::testing::Contains(::testing::HasSubstr("[Pan Tilt Sweep]")));

    EXPECT_EQ(saveShowAs("Gala"),
              std::vector<std::string>{"A show named \"Gala\" already exists in Configurations. Replace it?"});
    EXPECT_EQ(app->context().show.currentConfigurationFile, "Gala.ACF");
    EXPECT_FALSE(fs::exists(config("Gala.acf")));
    EXPECT_GT(running("Pan Tilt Sweep.ASQ"), 0);
    app->showManager().finishPendingSave();
    EXPECT_EQ(storedRunningStates(home.path(), "Gala"), stored);

    quitAndStart();
    EXPECT_EQ(app->context().show.currentConfigurationFile, "Gala.ACF");
    EXPECT_GT(running("Pan Tilt Sweep.ASQ"), 0) << "what ran at the quit runs again";
}

// Names with a leading point or blanks around them are refused by every save with the reason;
// a point or a blank inside a name is the operator's. Files that already stand under such
// names still load.
TEST_F(ReplacedBySaveApp, ANameTheListsShowAsAnotherOrTheOpenDialogsHideIsRefused)
{
    const struct {
        const char* typed;
        const char* why;
    } refused[] = {
        {".Kept", "a name beginning with a point is hidden in the open dialogs."},
        {" Kept", "the lists show a name without blanks at its start or end, as another name."},
        {"Kept ", "the lists show a name without blanks at its start or end, as another name."},
    };
    for (const Save& save : saves()) {
        SCOPED_TRACE(save.kind);
        for (const auto& c : refused) {
            const std::string typed = c.typed + lowerCase(save.extension);
            prompter.asked.clear();
            prompter.fileAnswers = {(save.folder / typed).string()};
            prompter.messageAnswers = {MessageAnswer::Yes};
            save.run();
            EXPECT_EQ(prompter.messages(), std::vector<std::string>{std::string(save.kind) + " cannot be named \"" +
                                                                    typed + "\": " + c.why +
                                                                    " Please choose another name."});
            EXPECT_FALSE(fs::exists(save.folder / (c.typed + std::string(save.extension)))) << c.typed;
        }
        prompter.asked.clear();
        prompter.fileAnswers = {(save.folder / "Kept .1").string()};
        save.run();
        EXPECT_THAT(prompter.messages(), ::testing::IsEmpty());
        EXPECT_TRUE(fs::exists(save.folder / ("Kept .1" + std::string(save.extension))));
    }
    EXPECT_EQ(app->context().show.currentConfigurationFile, "Kept .1.ACF");

    // A show filed under such a name before still loads.
    fs::copy_file(config("Demo.ACF"), config(".Gala.ACF"));
    for (const char* root : {"Sequences", "Palettes"})
        fs::copy(home.path() / root / "Demo", home.path() / root / ".Gala", fs::copy_options::recursive);
    prompter.asked.clear();
    prompter.fileAnswers = {config(".Gala.ACF").string()};
    triggered(app->window(), "LOADCONFIG");
    EXPECT_EQ(app->context().show.currentConfigurationFile, ".Gala.ACF");
    EXPECT_THAT(prompter.messages(), ::testing::IsEmpty()) << ::testing::PrintToString(prompter.messages());
}

// A library button on the M FX and RGB FX tabs stands for its own file: "Circle " beside
// "Circle", "Amber " beside "Amber" (their buttons both read as the trimmed name). Delete
// and Edit act on that file; the other stays.
class LibraryButtonsApp : public ReplacedBySaveApp {
protected:
    void SetUp() override
    {
        ReplacedBySaveApp::SetUp();
        // The trash of the test's own home, never the operator's.
        const char* data = std::getenv("XDG_DATA_HOME");
        hadData_ = data != nullptr;
        oldData_ = data ? data : "";
        ::setenv("XDG_DATA_HOME", (home.path() / "xdg").c_str(), 1);
        app->topBar().programmingMode();
        ASSERT_NE(palette(), nullptr);
    }
    void TearDown() override
    {
        hadData_ ? (void)::setenv("XDG_DATA_HOME", oldData_.c_str(), 1) : (void)::unsetenv("XDG_DATA_HOME");
        ReplacedBySaveApp::TearDown();
    }
    frmPalettes* palette() { return app->paletteWindow().window(); }
    // The button of the open tab read from that file.
    int32_t buttonOf(const fs::path& file)
    {
        for (const auto& [i, b] : palette()->model().buttons())
            if (i > 0 && b.file == file)
                return i;
        return 0;
    }
    // The operator picks an item of the button's right-click menu.
    void menuItem(const fs::path& file, const char* item)
    {
        const int32_t index = buttonOf(file);
        ASSERT_GT(index, 0) << file;
        PresetButtonView* view = palette()->presetButton(index);
        ASSERT_NE(view, nullptr);
        bool offered = false;
        app->paletteAdjust().views()->choice = [&](QMenu& menu) -> QAction* {
            QAction* action = menu.findChild<QAction*>(QString::fromLatin1(item));
            offered = action != nullptr;
            return action;
        };
        QTest::mousePress(view, Qt::RightButton);
        QTest::mouseRelease(view, Qt::RightButton);
        app->paletteAdjust().views()->choice = nullptr;
        ASSERT_TRUE(offered) << item;
    }

private:
    bool hadData_ = false;
    std::string oldData_;
};

TEST_F(LibraryButtonsApp, DeleteAndEditActOnTheButtonsOwnFile)
{
    const fs::path shapes = home.path() / "Shapes";
    const fs::path circle = shapes / "Circle.ASH", spaced = shapes / "Circle .ASH";
    fs::copy_file(circle, spaced);
    const fs::path rgb = home.path() / "RGB";
    const fs::path amber = rgb / "Amber.ACP", amberSpaced = rgb / "Amber .ACP";
    ASSERT_EQ(RgbProfileFile::save(amber, {{0x0080FF}, 5, 0, 0, true}), "");
    ASSERT_EQ(RgbProfileFile::save(amberSpaced, {{0x0080FF, 0xFF0000}, 7, 0, 0, true}), "");

    palette()->tabButton(PaletteTabButton::Movements)->click();
    ASSERT_GT(buttonOf(circle), 0);
    ASSERT_GT(buttonOf(spaced), 0) << "a file under such a name still lists";
    prompter.messageAnswers = {MessageAnswer::Yes};
    menuItem(spaced, "clkDeleteShapeShortcut");
    EXPECT_TRUE(prompter.wasAsked("Delete the shape shortcut \"Circle \"?"));
    EXPECT_FALSE(fs::exists(spaced));
    EXPECT_TRUE(fs::exists(circle));

    palette()->tabButton(PaletteTabButton::Rgb)->click();
    ASSERT_GT(buttonOf(amberSpaced), 0);
    RgbEditorModel& editor = app->colourEffects().editor();
    menuItem(amber, "clkEditRGBProfile");
    EXPECT_EQ(editor.numberOfSteps, 5);
    palette()->tabButton(PaletteTabButton::Rgb)->click();
    menuItem(amberSpaced, "clkEditRGBProfile");
    EXPECT_EQ(editor.numberOfSteps, 7);
    EXPECT_EQ(editor.colorList.size(), 2u);
    // Each has the picture of its own name.
    EXPECT_TRUE(fs::exists(home.path() / "images" / "RGB" / "Amber .bmp"));
    EXPECT_TRUE(fs::exists(home.path() / "images" / "RGB" / "Amber.bmp"));

    palette()->tabButton(PaletteTabButton::Rgb)->click();
    prompter.messageAnswers = {MessageAnswer::Yes};
    menuItem(amberSpaced, "clkDeleteRGBProfile");
    EXPECT_FALSE(fs::exists(amberSpaced));
    EXPECT_TRUE(fs::exists(amber));
}

// An RGB profile saved as "warm chase" has a picture of its own; the shipped "Warm Chase"'s
// stays as it was.
TEST_F(ReplacedBySaveApp, AnRgbProfilesPictureIsItsOwnFilesByTheExactName)
{
    const fs::path pictures = home.path() / "images" / "RGB";
    writeFileBytes(pictures / "Warm Chase.bmp", kEarlier);
    const std::vector<Save> all = saves();
    const Save& rgb = all[1];
    ASSERT_STREQ(rgb.kind, "An RGB profile");
    prompter.asked.clear();
    prompter.fileAnswers = {(rgb.folder / "warm chase").string()};
    rgb.run();
    EXPECT_THAT(prompter.messages(), ::testing::IsEmpty());
    EXPECT_TRUE(fs::exists(rgb.folder / "warm chase.ACP"));
    EXPECT_TRUE(fs::exists(rgb.folder / "Warm Chase.ACP"));
    EXPECT_TRUE(readFileBytes(pictures / "Warm Chase.bmp") == kEarlier) << "another name's picture is replaced";
    ASSERT_TRUE(fs::exists(pictures / "warm chase.bmp"));
    EXPECT_TRUE(readFileBytes(pictures / "warm chase.bmp").starts_with("BM"));
}

} // namespace
} // namespace brillor::test
