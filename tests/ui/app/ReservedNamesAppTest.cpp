// The names the program keeps for its own temporary files in the running program: a save's
// hidden temporary file (".Club.abcdef.tmp") and a swap's copies and journal ("Club.new~",
// "Club.old~", ".swap-journal~"). Every save whose name the operator types writes it with its
// own extension, so no file the operator saves bears them, and a show, whose name also names
// its folders, refuses a swap's copy name: the start-up tidy, which removes or moves what bears
// them, never takes the operator's work, and what the saves write outlives the next start.
#include "TestApp.h"

#include "app/ColourEffectsWiring.h"
#include "app/FxToolWiring.h"
#include "engine/patch/StageView.h"
#include "engine/programmer/DeskSelection.h"
#include "engine/shell/TopBar.h"
#include "ui/effects/ShapeGeneratorWin.h"
#include "ui/effects/frmRGBEditor.h"
#include "ui/output/frmDmxInput.h"
#include "ui/programmer/PrefrencesMenu.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <gmock/gmock.h>

#include <functional>

namespace brillor::test {
namespace {

using ::testing::HasSubstr;
namespace fs = std::filesystem;

constexpr int32_t kHead = 9;

class ReservedNamesApp : public DemoApp {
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
        const char* what;
        fs::path folder;
        const char* extension;
        std::function<void()> run;
    };

    std::vector<Save> saves()
    {
        const fs::path home = this->home.path();
        return {
            {"show", home / "Configurations", ".ACF", [this] { triggered(app->window(), "saveShowAs"); }},
            {"shape", home / "Shapes", ".ASH",
             [this] {
                 app->advancedMenu().item("shapegenmenu")->trigger();
                 ShapeGeneratorWin* tool = app->fxTool().fxTool();
                 ASSERT_NE(tool, nullptr);
                 for (QAction* a : tool->shapesClick->actions())
                     if (a->objectName() == "saveshape")
                         a->trigger();
             }},
            {"RGB profile", home / "RGB", ".ACP",
             [this] {
                 emit app->advancedMenu().aboutToShow();
                 app->advancedMenu().item("clkRGBEditor")->trigger();
                 frmRGBEditor* editor = app->colourEffects().rgbEditorWindow();
                 ASSERT_NE(editor, nullptr);
                 triggered(*editor, "clkSaveRGBProfile");
             }},
            {"DMX input profile", home, ".ADI",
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
        };
    }

    static void triggered(QWidget& window, const char* name)
    {
        QAction* action = window.findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    }

    static std::vector<std::string> listing(const fs::path& folder)
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Closes the program and starts it again on the same folder, as the operator would.
    void restart()
    {
        app.reset();
        app = std::make_unique<BrillorApp>(testAppOptions(
            home.path(), config.path(), prompter, computer,
            [this] { return std::make_unique<FakeDmxTransportFactory>(interfaces); },
            [] { return std::make_unique<QuietSocket>(); }));
        ASSERT_EQ(app->start(), StartUpResult::Running);
    }
};

TEST_F(ReservedNamesApp, SavesNeverWriteTheProgramsOwnNamesAndTheStartStillClearsItsLeftovers)
{
    // Names the tidy takes, as the operator may type them. (".swap-journal~" has no extension:
    // a save adds its own, and the name is then the operator's.)
    const char* const reserved[] = {".Club.abcdef.tmp", ".Club.A1b2C3.tmp", ".Club.abcdef.TMP", "Club.new~",
                                    "Club.OLD~"};
    std::vector<fs::path> saved;
    for (const Save& save : saves())
        for (const char* name : reserved) {
            SCOPED_TRACE(std::string(save.what) + " " + name);
            prompter.asked.clear();
            prompter.fileAnswers = {(save.folder / name).string()};
            save.run();
            const fs::path file = save.folder / (std::string(name) + save.extension);
            EXPECT_FALSE(fs::exists(save.folder / name));
            if (name[0] == '.') {
                // The open dialogs would hide it: no save writes a name with a leading point.
                ASSERT_EQ(prompter.messages().size(), 1u);
                EXPECT_THAT(prompter.messages()[0], HasSubstr("a name beginning with a point"));
                EXPECT_FALSE(fs::exists(file));
                continue;
            }
            if (std::string(save.what) == "show" && std::string(name).ends_with('~')) {
                // The show's folders would bear the name of a swap's copy.
                ASSERT_EQ(prompter.messages().size(), 1u);
                EXPECT_THAT(prompter.messages()[0], HasSubstr(std::string("\"") + name));
                EXPECT_THAT(prompter.messages()[0], HasSubstr("cannot name"));
                EXPECT_THAT(prompter.messages()[0], HasSubstr("kept for the program's own temporary files"));
                EXPECT_FALSE(fs::exists(file));
                EXPECT_FALSE(fs::exists(home.path() / "Sequences" / name));
                continue;
            }
            EXPECT_TRUE(prompter.messages().empty()) << prompter.messages().front();
            EXPECT_TRUE(fs::exists(file));
            saved.push_back(file);
        }
    EXPECT_EQ(app->context().show.currentConfigurationFile, "Demo.ACF");

    // Names only like the program's own are the operator's to use, and stay.
    for (const auto& [typed, save] : std::vector<std::pair<const char*, Save>>{
             {"Club.abcde.tmp", saves()[0]}, {"Club.tmp", saves()[1]}, {"Club.abcdef.tmp", saves()[2]},
             {"Club.new", saves()[3]}}) {
        prompter.asked.clear();
        prompter.fileAnswers = {(save.folder / typed).string()};
        save.run();
        EXPECT_TRUE(prompter.messages().empty()) << save.what << ": " << prompter.messages().front();
        saved.push_back(save.folder / (std::string(typed) + save.extension));
        EXPECT_TRUE(fs::exists(saved.back())) << saved.back();
    }

    // What saves and swaps cut short leave goes at the next start.
    const std::vector<fs::path> leftovers{
        home.path() / "Configurations" / ".Demo.ACF.Ab12Cd.tmp", home.path() / "Shapes" / ".Circle.ASH.x1y2z3.tmp",
        home.path() / "Shapes" / "Circle.ASH.new~",             home.path() / "RGB" / "Warm Chase.ACP.new~",
        home.path() / ".zel.ini.AbCdEf.tmp",
    };
    for (const fs::path& leftover : leftovers)
        writeFileBytes(leftover, "cut short");
    restart();
    for (const fs::path& leftover : leftovers)
        EXPECT_FALSE(fs::exists(leftover)) << leftover;
    for (const fs::path& file : saved)
        EXPECT_TRUE(fs::exists(file)) << file;
    EXPECT_TRUE(fs::exists(home.path() / "Shapes" / "Circle.ASH"));
}

} // namespace
} // namespace brillor::test
