// The questions a save asks before it replaces something, in the running program on the
// demo show: they name what truly stands there. A new show left unnamed (Cancel at its name
// dialog) and then saved under the proposed "newConfiguration" writes itself without asking
// about its own folders, but a real show file of that name is still asked about; a DMX
// input profile saved in the program folder says so, not the folder's own name.
#include "TestApp.h"

#include "engine/show/ShowManager.h"
#include "ui/output/frmDmxInput.h"
#include "ui/programmer/Main.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

namespace brillor::test {
namespace {

namespace fs = std::filesystem;

class SaveQuestionsApp : public DemoApp {
protected:
    void choose(const char* name)
    {
        QAction* action = app->window().findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    }
    // New Show from the File menu, agreed to, and Cancel at its name dialog.
    void newShowLeftUnnamed()
    {
        choose("clearall");
        QPushButton* ok = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("DialogConfirm") && w->isVisible())
                ok = w->findChild<QPushButton*>(QStringLiteral("OKButton"));
        ASSERT_NE(ok, nullptr);
        prompter.fileAnswers.clear(); // the name dialog cancelled
        QTest::mouseClick(ok, Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_EQ(app->context().show.currentConfiguration(), "newConfiguration");
    }
    fs::path configurations() const { return home.path() / "Configurations"; }
};

TEST_F(SaveQuestionsApp, AnUnnamedNewShowSavedUnderItsProposedNameAsksNothingAboutItself)
{
    newShowLeftUnnamed();
    ASSERT_FALSE(fs::exists(configurations() / "newConfiguration.ACF"));
    // Its pages were shown: its own folders stand under the proposed name.
    ASSERT_TRUE(fs::is_directory(home.path() / "Sequences" / "newConfiguration"));

    prompter.asked.clear();
    prompter.messageAnswers = {MessageAnswer::No};
    prompter.fileAnswers = {(configurations() / "newConfiguration.ACF").string()};
    choose("saveShow");
    EXPECT_TRUE(prompter.messages().empty()) << prompter.messages().front();
    EXPECT_TRUE(fs::exists(configurations() / "newConfiguration.ACF"));
    EXPECT_FALSE(app->context().show.showChanged);
}

// What keeps working: a show file of that name saved earlier is another show, asked about;
// No writes nothing.
TEST_F(SaveQuestionsApp, ARealShowFileOfTheProposedNameIsStillAskedAbout)
{
    const fs::path file = configurations() / "newConfiguration.ACF";
    fs::copy_file(configurations() / "Demo.ACF", file);
    const std::string before = readFileBytes(file);
    newShowLeftUnnamed();

    prompter.asked.clear();
    prompter.messageAnswers = {MessageAnswer::No};
    prompter.fileAnswers = {(configurations() / "newConfiguration").string()};
    choose("saveShow");
    const std::string question = "A show named \"newConfiguration\" already exists in Configurations. Replace it?";
    EXPECT_EQ(prompter.messages(), std::vector<std::string>{question});
    EXPECT_TRUE(readFileBytes(file) == before) << "answered No, the show file was written";
}

// The DMX input profile's save dialog opens in the program folder: a profile of the name
// there is asked about as standing in the program folder, whatever that folder is called;
// one in a folder the operator went to is asked about by that folder's name.
TEST_F(SaveQuestionsApp, TheDmxInputProfileQuestionNamesTheFolderTheProfileIsSavedIn)
{
    QMenu* tools = app->window().menuBar()->findChild<QMenu*>("toolsMenu");
    ASSERT_NE(tools, nullptr);
    tools->findChild<QAction*>("mnuDmxInput", Qt::FindDirectChildrenOnly)->trigger();
    frmDmxInput* window = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<frmDmxInput*>(w); found && found->isVisible())
            window = found;
    ASSERT_NE(window, nullptr);
    QAction* save = window->findChild<QAction*>(QStringLiteral("clkSaveDmxInputProfile"));
    ASSERT_NE(save, nullptr);

    struct Case {
        fs::path folder;
        std::string named;
    };
    for (const Case& c : {Case{home.path(), "the program folder"}, Case{home.path() / "Profiles", "Profiles"}}) {
        SCOPED_TRACE(c.named);
        writeFileBytes(c.folder / "Kept.ADI", "earlier");
        prompter.asked.clear();
        prompter.messageAnswers = {MessageAnswer::No};
        prompter.fileAnswers = {(c.folder / "Kept").string()};
        save->trigger();
        const std::string question =
            "A DMX input profile named \"Kept\" already exists in " + c.named + ". Replace it?";
        EXPECT_EQ(prompter.messages(), std::vector<std::string>{question});
        EXPECT_EQ(readFileBytes(c.folder / "Kept.ADI"), "earlier");
    }
}

} // namespace
} // namespace brillor::test
