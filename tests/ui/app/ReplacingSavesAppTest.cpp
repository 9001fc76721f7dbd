// Every save whose dialog answer gets its extension afterwards, in the running program: typed
// without the extension over a file already there, the save asks before replacing that file,
// and answered No leaves it as it was. Typed with the extension, the dialog itself asked (it
// answered that very file), so the save asks nothing more.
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
#include <gtest/gtest.h>

#include <functional>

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
                                     save.folder.filename().string() + ". Replace it?";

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

} // namespace
} // namespace brillor::test
