/*
 * Joins the top bar to the rest of the desk: a click goes from the bar's view to the command or
 * layer model, which calls back through the private ports answered here, and those calls act on
 * the desk, the pages, the show and the windows. Signals from the group panel, the pages and the
 * top bar's model travel the other way and update captions, looks and the program warning. Methods
 * that change a model directly then refresh the views that show it. The hot keys and the stage
 * press the same commands through a seat taken at the end of construction and freed first at
 * destruction.
 */
#include "TopBarWiring.h"

#include "ButtonPageWindows.h"
#include "GroupSubmasterWindows.h"
#include "PatchDialogs.h"
#include "PreferencesWindows.h"
#include "ShellFrame.h"
#include "UpdateAndFeedbackWindows.h"

#include "engine/Context.h"
#include "engine/buttons/ButtonPages.h"
#include "engine/buttons/PressZones.h"
#include "engine/core/IniFile.h"
#include "engine/palettes/PaletteController.h"
#include "engine/patch/StageView.h"
#include "engine/programmer/DeskController.h"
#include "engine/programmer/DeskSelection.h"
#include "engine/shell/ModeSwitches.h"
#include "engine/shell/TopBar.h"
#include "engine/show/DialogConfirm.h"
#include "engine/show/ShowManager.h"
#include "ui/buttons/frmSequenceShortcuts.h"
#include "ui/core/WindowFactories.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/programmer/Main.h"
#include "engine/mainwindow/PlaybackOperations.h"
#include "ui/shell/ProgramWarningView.h"
#include "ui/shell/frmKeyPad.h"
#include "ui/shell/frmTop.h"
#include "ui/show/DialogConfirmWindow.h"
#include "ui/show/Options.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMenu>
#include <QMdiArea>
#include <QMenuBar>
#include <QUrl>

namespace brillor {

// p_ is declared first because the other members are built from it, and warning_ stands before
// warningView_ for the same reason. commands_, layers_ and warning_ receive this object as their
// port while it is still under construction.
TopBarWiring::TopBarWiring(TopBarWiringParts parts)
    : p_(std::move(parts)), commands_(p_.ctx.prompter, p_.version, *this),
      layers_(ViewLayerParts{p_.shell.bar(), p_.shell.switches(), p_.ctx.show, p_.ctx.prompter, *this}),
      warningView_(warning_, p_.programming),
      keyPad_(p_.ctx.prompter, p_.window, p_.programming, p_.desk, p_.playbackViews)
{
    layers_.wing = &p_.wing;
    // The blackout: the group panel's button gives the bar's its look.
    panelBlackout_ = p_.groupSubmasters.panel().blackoutToggled.subscribe(
        [this](bool on) { commands_.setBlackoutLook(on); });
    playbackMode_ = p_.topBar.playbackModeEntered.subscribe([this] { warning_.unload(); });
    groupMode_ = p_.pages.groups.createModeChanged.subscribe(
        [this](bool on) { commands_.setGroupButtonText(on ? "Click on Page" : "Create Group"); });
    frmTop& view = p_.shell.view();
    // The view is handed commands_ and layers_, which live in this object, so the destructor has
    // to detach them again.
    view.attachCommands(commands_, layers_, p_.tools);
    view.shareEntriesWith(*p_.window.menuBar());
    warningView_.closeOnPaletteFocus(*p_.window.mdiArea(), p_.palettes, p_.paletteWindow);
    addSmokeNames();
    // Taken last, so a hot key cannot press a button before the view and the models are joined.
    buttonsSeat_ = p_.topBar.buttons.take(*this);
}

// Uses the bar's own click handler, so a key press and a mouse click take the same path.
void TopBarWiring::pressBlackout() { commands_.cmdBlackOut_Click(); }
void TopBarWiring::pressMasterPause() { commands_.cmdMasterPause_Click(); }
void TopBarWiring::showProgramWarning() { warning_.show(); }
void TopBarWiring::refreshCurrentLayer() { layers_.refreshCurrentLayer(); }

// The destructor's body runs before the members are destroyed, so the view lets go of the commands
// while they still exist.
TopBarWiring::~TopBarWiring() { p_.shell.view().detachCommands(); }

void TopBarWiring::closeProgram()
{
    // The callback may be unset, and calling an empty std::function throws.
    if (p_.closeProgram)
        p_.closeProgram();
}

void TopBarWiring::popup(TopBarPopup which)
{
    frmTop& view = p_.shell.view();
    switch (which) {
    case TopBarPopup::Tools: view.popupToolsMenu(); break;
    case TopBarPopup::Patch: view.popupPatchMenu(); break;
    case TopBarPopup::Help: view.popupHelpMenu(); break;
    }
}

void TopBarWiring::paletteColourTab() { p_.palettes.cmdColor_Click(); }

void TopBarWiring::newShow()
{
    p_.confirm.clearall_Click();
    // The confirm window is optional; the model has already acted through clearall_Click, and this
    // only redraws it.
    if (p_.confirmWindow)
        p_.confirmWindow->refresh();
}

void TopBarWiring::loadShow() { p_.shows.LOADCONFIG_Click(); }

void TopBarWiring::saveShow() { p_.shows.saveConfiguration(true, true, true); }

void TopBarWiring::visualizer() { p_.windows.open("visualizer"); }

void TopBarWiring::backup() { p_.preferences.openBackupRestore(); }

void TopBarWiring::preferences()
{
    if (QWidget* w = p_.preferences.openPreferences()) {
        // Changing a window flag makes Qt hide the widget, so show has to come after it; raise
        // then brings the window to the front.
        w->setWindowFlag(Qt::WindowStaysOnTopHint, true);
        w->show();
        w->raise();
    }
}

std::string TopBarWiring::showFile() const { return p_.ctx.show.currentConfigurationFile; }

void TopBarWiring::statusText(const std::string& text) { p_.window.showStatusText(text); }

// The blackout: the desk's grand blackout and the group panel's button follow the bar's.
void TopBarWiring::grandBlackout()
{
    // The desk changes its state first, and the programming window then redraws from it.
    p_.desk.lblBlackout_Click();
    p_.programming.refreshFromModel();
}

void TopBarWiring::panelBlackoutLook(bool on)
{
    GroupSubmasterPanelModel& panel = p_.groupSubmasters.panel();
    // Sets the state and raises changed, not blackoutToggled. The constructor ties blackoutToggled
    // to setBlackoutLook, so raising that here would send the look straight back to the bar.
    panel.blackedOut = on;
    panel.changed.raise();
}

// The action is a plain function pointer, so the lambdas passed in cannot capture and get the
// parts as their argument instead. It must finish before the page window and the bar are told, or
// they would redraw the old state.
void TopBarWiring::onPage(void (*action)(TopBarWiringParts&))
{
    action(p_);
    p_.pageWindows.window().refreshFromModel();
    p_.shell.bar().notify();
}

void TopBarWiring::clearAll()
{
    onPage([](TopBarWiringParts& p) {
        p.desk.cmdCreateNew_Click(2);
        // Refreshed here as well because onPage redraws the page window and the bar, but not the
        // programming window.
        p.programming.refreshFromModel();
    });
}

void TopBarWiring::releasePage()
{
    onPage([](TopBarWiringParts& p) { p.pages.releasePage(); });
}

void TopBarWiring::addButtonGroup()
{
    onPage([](TopBarWiringParts& p) { p.pages.groups.addButtonGroup(); });
}

void TopBarWiring::resetPage()
{
    onPage([](TopBarWiringParts& p) { p.pages.groups.resetPage(); });
}

void TopBarWiring::buttonMode()
{
    onPage([](TopBarWiringParts& p) { p.pages.cmdLockorStack_Click(); });
}

// Does not go through onPage, so no page redraw or bar notice is made here.
void TopBarWiring::buttonWizard() { p_.pages.release.releaseAllAndCreateNew(false); }

// The playback is looked up at the moment of the press, so the pause lands on the one current
// then.
void TopBarWiring::masterPause() { p_.ctx.playbackOperations.setPause(p_.ctx.show.currentPlayback, true); }

std::string TopBarWiring::buttonModeCaption() const { return pressModeCaption(p_.pages.model.pagePressMode); }

// Patch menu: the patch, and the fixture profile editor's two entries.
void TopBarWiring::patchFixture() { p_.patchDialogs.patchFixtures(); }

void TopBarWiring::editFixture() { p_.windows.open("profile-editor:edit"); }

void TopBarWiring::createProfile() { p_.windows.open("profile-editor:new"); }

// Help menu.
void TopBarWiring::feedback() { p_.windows.open("feedback"); }

void TopBarWiring::credits() { p_.windows.open("about"); }

void TopBarWiring::checkForUpdate() { p_.updates.checkForUpdate(false); }

bool TopBarWiring::openUrl(const std::string& target)
{
    const QString text = QString::fromStdString(target);
    // Whatever does not start with the https prefix is taken as a file path. A plain http address
    // therefore becomes the name of a local file, fails the existence test below and gives false.
    const QUrl url = text.startsWith(QLatin1String("https://")) ? QUrl(text) : QUrl::fromLocalFile(text);
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile()))
        return false;
    return QDesktopServices::openUrl(url);
}

// Only an https address is opened; anything else leaves the entry disabled.
std::string TopBarWiring::website() const
{
    const std::string site = readIniString(p_.ctx.zelIni(), "Help", "Website", "");
    return site.rfind("https://", 0) == 0 ? site : std::string();
}

// Gives the path without looking whether the file is there; openUrl makes that test when handed
// the path.
std::string TopBarWiring::localHelp() const { return (p_.ctx.programFolder / "Brillor Help" / "help.htm").string(); }

frmProgramWarning* TopBarWiring::programWarningView() const { return warningView_.window(); }

std::string TopBarWiring::currentFixtureLayer() const { return p_.stage.currentFixtureLayer; }

void TopBarWiring::popupLayerMenu() { p_.shell.view().popupLayerMenu(); }

std::string TopBarWiring::currentSequenceFile() const
{
    Context& ctx = p_.ctx;
    int32_t number = 0;
    // The call needs a variable for its second argument; its value is not used afterwards.
    return ctx.playbackOperations.getCurrentSequence(ctx.show.currentPlayback, number);
}

std::string TopBarWiring::currentCaption() const { return p_.desk.returnSequenceNameForCurrentChaser(); }

void TopBarWiring::newPlayback()
{
    // The playback is created first, then the main window's playback views are synchronised, and
    // the programming window redraws last, over the finished state.
    p_.desk.cmdCreateNew_Click(0);
    p_.window.syncPlaybackViews();
    p_.programming.refreshFromModel();
}

void TopBarWiring::setCurrentBlind()
{
    Context& ctx = p_.ctx;
    ctx.playbackOperations.setBlind(ctx.show.currentPlayback, true);
    p_.programming.refreshFromModel();
}

void TopBarWiring::warningShownChanged() { warningView_.shownChanged(); }

void TopBarWiring::addSmokeNames()
{
    WindowFactories& windows = p_.windows;
    windows.add("keypad", [this]() -> QWidget* {
        // The keypad has to be opened before keyPad() is asked for, since the window is null until
        // then.
        keyPad_.openFadeTime(0);
        return keyPad();
    });
    // The view menu opened with a right click on "Wash".
    windows.add("layer-menu", [this]() -> QWidget* {
        // Programming mode is entered first, then the right-button release is played as the
        // operator would make it, and the menu it concerns is returned.
        p_.shell.bar().programmingMode();
        frmTop& view = p_.shell.view();
        view.rightReleaseLayer("Wash");
        return view.ClkLayerMenu();
    });
    // The demo chase on playback 1 and a fixture selected on the stage.
    windows.add("program-warning", [this, &windows]() -> QWidget* {
        windows.open("playback");
        p_.shell.bar().programmingMode();
        // The empty click comes before the selection, so fixture 1 is picked after it; the
        // mouse-up then ends the gesture as a real click would.
        clickEmptyStage(p_.stage);
        p_.stage.selectIcon(1, true);
        p_.stage.Form_MouseUp(1, 0, 0, 0);
        // Returns the main window, not the warning's own widget, which is null while the warning
        // is not shown.
        return &p_.window;
    });
}

} // namespace brillor
