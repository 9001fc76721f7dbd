// The stored user mode reaches the windows' controls at start-up.
#include "engine/show/FakeDesk.h"

#include "engine/core/IniFile.h"
#include "engine/Context.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"
#include "ui/show/WidgetUserModeControls.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QWidget>
#include <gtest/gtest.h>

using namespace brillor;
using namespace brillor::test;

namespace {

// Checks a user-mode lock that finds its targets by itself: the tests never hand it a window, only
// give widgets object names and look at their enabled state afterwards. The lock is driven
// directly through disableSaveMenu in two tests and through StartUp with a stored mode in the
// last. This fixture supplies three windows whose controls are children of them, so Qt parents
// free the raw pointers, and the windows must be declared before the controls built on them.
struct Windows {
    QWidget main, top, palettes;
    QPushButton* saveChanges = new QPushButton(&main);
    QPushButton* topSave = new QPushButton(&top);
    QPushButton* topClose = new QPushButton(&top);
    QMenu* menu = new QMenu(&palettes);
    QAction* deletePreset = menu->addAction(QStringLiteral("Delete Preset"));
    QPushButton* otherSave = new QPushButton(&palettes); // same control name, other window

    Windows()
    {
        main.setObjectName(QStringLiteral("Main"));
        top.setObjectName(QStringLiteral("frmTop"));
        palettes.setObjectName(QStringLiteral("frmPalettes"));
        saveChanges->setObjectName(QStringLiteral("cmdSaveChanges"));
        topSave->setObjectName(QStringLiteral("cmdTop(4)"));
        topClose->setObjectName(QStringLiteral("cmdTop(0)"));
        deletePreset->setObjectName(QStringLiteral("clkDeletePreset"));
        otherSave->setObjectName(QStringLiteral("cmdSaveChanges"));
    }
};

TEST(UserModeLock, DisableSaveMenuSwitchesTheNamedControls)
{
    Windows w;
    WidgetUserModeControls controls;
    QSignalSpy spy(&controls, &WidgetUserModeControls::lockChanged);

    // The argument is the enabled state, so false locks and true lifts. These windows are never
    // shown, so the lock has to reach hidden ones that already exist.
    controls.disableSaveMenu(false);
    EXPECT_FALSE(w.saveChanges->isEnabled());
    EXPECT_FALSE(w.topSave->isEnabled());
    EXPECT_FALSE(w.deletePreset->isEnabled());
    EXPECT_TRUE(w.topClose->isEnabled()) << "quitting is never locked";
    EXPECT_TRUE(w.otherSave->isEnabled()) << "only the named window's control";
    // One call switches three controls here but announces itself once, carrying the same false it
    // was given.
    ASSERT_EQ(spy.count(), 1);
    EXPECT_FALSE(spy.at(0).at(0).toBool());

    controls.disableSaveMenu(true);
    EXPECT_TRUE(w.saveChanges->isEnabled());
    EXPECT_TRUE(w.topSave->isEnabled());
    EXPECT_TRUE(w.deletePreset->isEnabled());
}

// Windows made after the lock was set come up locked, as the desk's own child windows and
// as windows of their own; controls tagged as reaching a locked command are switched too.
TEST(UserModeLock, WindowsMadeLaterComeUpLocked)
{
    WidgetUserModeControls controls;
    // No window exists yet, so the lock has nothing to switch now and must be remembered for those
    // shown later.
    controls.disableSaveMenu(false);

    Windows later;
    QWidget host;
    // Declared after its parent so that it is destroyed first; in the other order host would
    // delete an object on the stack. The same holds for the tagged action.
    QMdiArea area(&host);
    auto* child = new QWidget;
    child->setObjectName(QStringLiteral("frmTop"));
    auto* childSave = new QPushButton(child);
    childSave->setObjectName(QStringLiteral("cmdTop(4)"));
    // The subwindow takes child over, so the test doesn't delete it. The name frmTop must now
    // match on a nested widget, not only on a top-level one.
    area.addSubWindow(child);
    QAction tagged(QStringLiteral("Save Show"), &host);
    // The action has no object name, so this property is the only thing that can select it.
    tagged.setProperty(kSwitchedByUserMode, true);
    host.addAction(&tagged);

    later.main.show();
    later.top.show();
    host.show();
    EXPECT_FALSE(later.saveChanges->isEnabled());
    EXPECT_FALSE(later.topSave->isEnabled());
    EXPECT_TRUE(later.topClose->isEnabled());
    EXPECT_FALSE(childSave->isEnabled());
    EXPECT_FALSE(tagged.isEnabled());

    // Lifted, then a new window keeps its controls as they are.
    controls.disableSaveMenu(true);
    // Lifting reaches windows that are already open, without showing them again.
    EXPECT_TRUE(later.saveChanges->isEnabled());
    EXPECT_TRUE(tagged.isEnabled());
    Windows afterLift;
    afterLift.topSave->setEnabled(false); // disabled by its own window for its own reason
    afterLift.top.show();
    EXPECT_FALSE(afterLift.topSave->isEnabled());
    EXPECT_TRUE(afterLift.saveChanges->isEnabled());
}

TEST(UserModeLock, PlaybackOnlyStoredLocksTheDeskAtStartUp)
{
    TempDir dir;
    ScriptedPrompter prompter;
    Context ctx(dir.path(), prompter);
    // Has to be stored before StartUp runs, since that call is what turns the mode into a lock.
    writeIniString(ctx.zelIni(), "Status", "currentMode", "Playback Only");
    Windows w;
    WidgetUserModeControls controls;
    FakeDesk desk;
    StartUpServices services = desk.startUpServices();
    // The list is positional: each desk service is passed on in its own place and only the
    // user-mode slot gets the real controls, so a reordered StartUpServices must be matched here.
    StartUpServices withLock{services.instance, services.shows,    services.mainWindow, services.programming,
                             services.splash,   services.stage,    services.palettes,   services.playbacks,
                             controls,          services.topBar,   services.shapes,     services.usb,
                             services.buttonPages};

    ASSERT_EQ(StartUp(ctx, withLock, ProgramVersion{1, 0, 0}), StartUpResult::Running);
    EXPECT_FALSE(w.saveChanges->isEnabled());
    EXPECT_FALSE(w.topSave->isEnabled());
    EXPECT_FALSE(w.deletePreset->isEnabled());
    EXPECT_TRUE(desk.called("programmingButtonOff"));
}

} // namespace
