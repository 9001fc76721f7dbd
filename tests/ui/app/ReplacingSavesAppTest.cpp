// Every save whose dialog answer gets its extension afterwards, in the running program: typed
// without the extension over a file already there, the save asks before replacing that file,
// and answered No leaves it as it was. Typed with the extension, the dialog itself asked (it
// answered that very file), so the save asks nothing more. The file is always the name with
// the kind's extension, as the open dialogs offer it, and Save Show As asks about the show it
// writes into, its folders included.
#include "TestApp.h"

#include "app/ColourEffectsWiring.h"
#include "app/FxToolWiring.h"
#include "app/ProfileEditorWindows.h"
#include "app/SchedulerWiring.h"
#include "engine/patch/StageView.h"
#include "engine/programmer/DeskSelection.h"
#include "ui/core/WindowFactories.h"
#include "ui/editor/Light_Editor.h"
#include "ui/effects/ShapeGeneratorWin.h"
#include "ui/effects/frmRGBEditor.h"
#include "ui/output/frmDmxInput.h"
#include "ui/programmer/PrefrencesMenu.h"
#include "ui/triggers/Scheduler.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <map>

namespace brillor::test {
namespace {

namespace fs = std::filesystem;

constexpr int32_t kHead = 9;
constexpr const char* kEarlier = "the operator's earlier work";

class ReplacingSavesApp : public DemoApp {
protected:
    void SetUp() override
    {
        DemoApp::SetUp();
        driveOutputByHand();
        // The shape save takes the path of the first selected head.
        clickEmptyStage(app->stage());
        app->stage().selectIcon(kHead, true);
    }

    struct Save {
        const char* kind; // as the question names it
        fs::path folder;
        const char* extension;
        std::function<void()> run;
        fs::path stemFolder = {}; // where the save also writes a file by the name alone ("" none)
        const char* stemExtension = "";
    };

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
             },
             home / "images" / "RGB", ".bmp"},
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
                 // A new profile of two channels, typed as the operator types it.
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
            // Last: saved under a new name, the show is known by it from then on.
            {"A show", home / "Configurations", ".ACF", [this] { triggered(app->window(), "saveShowAs"); }},
        };
    }

    // The folder as the question names it: the program folder by what it is, any other by
    // its name.
    std::string named(const Save& save) const
    {
        return save.folder == home.path() ? std::string("the program folder") : save.folder.filename().string();
    }

    static void triggered(QWidget& window, const char* name)
    {
        QAction* action = window.findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    }
};

TEST_F(ReplacingSavesApp, ASaveAsksBeforeReplacingTheFileItsExtensionNamesAndNoKeepsIt)
{
    for (const Save& save : saves()) {
        SCOPED_TRACE(save.kind);
        const fs::path file = save.folder / (std::string("Kept") + save.extension);
        writeFileBytes(file, kEarlier);
        const std::string question = std::string(save.kind) + " named \"Kept\" already exists in " +
                                     named(save) + ". Replace it?";

        // "Kept" typed: the file is "Kept" and its extension, which the dialog never saw.
        prompter.asked.clear();
        prompter.fileAnswers = {(save.folder / "Kept").string()};
        prompter.messageAnswers = {MessageAnswer::No};
        save.run();
        EXPECT_EQ(prompter.messages(), std::vector<std::string>{question});
        EXPECT_TRUE(readFileBytes(file) == kEarlier) << "answered No, the file keeps its bytes";
        EXPECT_FALSE(fs::exists(save.folder / "Kept"));

        prompter.asked.clear();
        prompter.fileAnswers = {(save.folder / "Kept").string()};
        prompter.messageAnswers = {MessageAnswer::Yes};
        save.run();
        EXPECT_EQ(prompter.messages(), std::vector<std::string>{question});
        EXPECT_TRUE(readFileBytes(file) != kEarlier) << "answered Yes, it is replaced";

        // The file itself chosen: the dialog asked already, the save asks nothing more.
        writeFileBytes(file, kEarlier);
        prompter.asked.clear();
        prompter.fileAnswers = {file.string()};
        save.run();
        EXPECT_TRUE(prompter.messages().empty()) << prompter.messages().front();
        EXPECT_TRUE(readFileBytes(file) != kEarlier);
    }
    EXPECT_EQ(app->context().show.currentConfiguration(), "Kept");
}

std::string lowerCase(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The name is what stands before the kind's extension, in whatever letter case it was typed;
// any other extension is part of the name; a name of blanks only or ending in a point is
// refused. So no save writes a file its open dialog does not offer, nor the file of a name
// (a profile's picture) beside another name's file.
TEST_F(ReplacingSavesApp, EverySaveWritesTheNameWithItsExtensionAndAsksAboutItInAnyLetterCase)
{
    for (const Save& save : saves()) {
        SCOPED_TRACE(save.kind);
        const fs::path file = save.folder / (std::string("Kept") + save.extension);
        writeFileBytes(file, kEarlier);
        const fs::path stemFile = save.stemFolder / (std::string("Kept") + save.stemExtension);
        if (!save.stemFolder.empty())
            writeFileBytes(stemFile, kEarlier);
        const std::string lower = "Kept" + lowerCase(save.extension);

        // The extension in small letters: the file in capitals is the one it would replace.
        prompter.asked.clear();
        prompter.fileAnswers = {(save.folder / lower).string()};
        prompter.messageAnswers = {MessageAnswer::No};
        save.run();
        EXPECT_EQ(prompter.messages(), std::vector<std::string>{std::string(save.kind) + " named \"Kept\" already exists in " +
                                                                named(save) + ". Replace it?"});
        EXPECT_TRUE(readFileBytes(file) == kEarlier);
        EXPECT_FALSE(fs::exists(save.folder / lower)) << "a second file of the name";
        if (!save.stemFolder.empty()) {
            EXPECT_TRUE(readFileBytes(stemFile) == kEarlier) << "the name's " << save.stemExtension << " is replaced";
        }

        for (const char* typed : {"Kept.", "   "}) {
            prompter.asked.clear();
            prompter.fileAnswers = {(save.folder / typed).string()};
            save.run();
            ASSERT_EQ(prompter.messages().size(), 1u) << typed;
            EXPECT_THAT(prompter.messages()[0], ::testing::StartsWith(std::string(save.kind) + " cannot be named \"" +
                                                                       typed + "\": "));
            EXPECT_FALSE(fs::exists(save.folder / typed)) << typed;
            EXPECT_FALSE(fs::exists(save.folder / (std::string(typed) + save.extension))) << typed;
        }
        EXPECT_TRUE(readFileBytes(file) == kEarlier);

        // Another extension is part of the name: a file of its own, nothing asked.
        prompter.asked.clear();
        prompter.fileAnswers = {(save.folder / "Kept.1").string()};
        save.run();
        EXPECT_TRUE(prompter.messages().empty()) << prompter.messages().front();
        EXPECT_TRUE(fs::exists(save.folder / (std::string("Kept.1") + save.extension)));
        EXPECT_FALSE(fs::exists(save.folder / "Kept.1"));
        EXPECT_TRUE(readFileBytes(file) == kEarlier);
    }
    EXPECT_EQ(app->context().show.currentConfiguration(), "Kept.1");
    EXPECT_EQ(app->context().show.currentConfigurationFile, "Kept.1.ACF");
}

// Save Show As writes into the show of the name it is given: its file in Configurations and
// its folders in Sequences and Palettes. Typed in any way that names a show already there
// (the extension in other letters, or a show that has only its folders), it asks first, and
// answered No, nothing of that show changes; answered Yes, the show is the saved one.
TEST_F(ReplacingSavesApp, SaveShowAsAsksAboutTheShowItWritesIntoAndNoLeavesAllOfIt)
{
    const fs::path home = this->home.path();
    const fs::path chase = fs::path("Page 1") / "Colour Chase.ASQ";
    const std::string demoChase = readFileBytes(home / "Sequences" / "Demo" / chase);
    const std::string otherChase = readFileBytes(home / "Sequences" / "Demo" / "Page 1" / "Dimmer Fade.ASQ");
    ASSERT_NE(demoChase, otherChase);
    // Gala: a show of its own, whose Colour Chase is not the demo's; Hall: only its folders.
    for (const char* show : {"Gala", "Hall"})
        for (const char* root : {"Sequences", "Palettes"})
            fs::copy(home / root / "Demo", home / root / show, fs::copy_options::recursive);
    writeFileBytes(home / "Configurations" / "Gala.ACF", kEarlier);
    writeFileBytes(home / "Sequences" / "Gala" / chase, otherChase);
    writeFileBytes(home / "Sequences" / "Hall" / chase, otherChase);
    // Every file of a show by its place, with its bytes.
    const auto showFiles = [&](const std::string& show) {
        std::map<fs::path, std::string> files;
        for (const fs::directory_entry& e : fs::directory_iterator(home / "Configurations"))
            if (e.path().stem() == show)
                files[e.path()] = readFileBytes(e.path());
        for (const char* root : {"Sequences", "Palettes"})
            for (const fs::directory_entry& e : fs::recursive_directory_iterator(home / root / show))
                if (e.is_regular_file())
                    files[e.path()] = readFileBytes(e.path());
        return files;
    };
    const auto gala = showFiles("Gala");
    const auto hall = showFiles("Hall");
    const auto saveAs = [&](const std::string& typed, MessageAnswer answer) {
        prompter.asked.clear();
        prompter.fileAnswers = {(home / "Configurations" / typed).string()};
        prompter.messageAnswers = {answer};
        triggered(app->window(), "saveShowAs");
        return prompter.messages();
    };
    const std::string galaQuestion = "A show named \"Gala\" already exists in Configurations. Replace it?";

    EXPECT_EQ(saveAs("Gala.acf", MessageAnswer::No), std::vector<std::string>{galaQuestion});
    EXPECT_EQ(saveAs("Hall.ACF", MessageAnswer::No),
              std::vector<std::string>{"A show named \"Hall\" already exists. Replace it?"});
    EXPECT_EQ(saveAs("Gala.", MessageAnswer::Yes),
              std::vector<std::string>{"A show cannot be named \"Gala.\": a name ending in a point loses it on "
                                       "other systems. Please choose another name."});
    EXPECT_TRUE(showFiles("Gala") == gala) << "answered No or refused, the show Gala changed";
    EXPECT_TRUE(showFiles("Hall") == hall) << "answered No, the show Hall changed";
    EXPECT_EQ(app->context().show.currentConfiguration(), "Demo");

    // Another extension is another show, written as every show is, and asks about nothing.
    EXPECT_THAT(saveAs("Gala.1", MessageAnswer::No), ::testing::IsEmpty());
    EXPECT_EQ(app->context().show.currentConfigurationFile, "Gala.1.ACF");
    EXPECT_EQ(readFileBytes(home / "Sequences" / "Gala.1" / chase), demoChase);
    EXPECT_TRUE(showFiles("Gala") == gala);

    // Yes: the show Gala is the saved one, in its one file.
    EXPECT_EQ(saveAs("Gala.acf", MessageAnswer::Yes), std::vector<std::string>{galaQuestion});
    EXPECT_EQ(app->context().show.currentConfigurationFile, "Gala.ACF");
    EXPECT_TRUE(readFileBytes(home / "Configurations" / "Gala.ACF") != kEarlier);
    EXPECT_FALSE(fs::exists(home / "Configurations" / "Gala.acf"));
    EXPECT_EQ(readFileBytes(home / "Sequences" / "Gala" / chase), demoChase);
    EXPECT_TRUE(showFiles("Hall") == hall);
}

} // namespace
} // namespace brillor::test
