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
#include "engine/programmer/HotKeys.h"
#include "engine/shell/ModeSwitches.h"
#include "engine/shell/TopBar.h"
#include "engine/show/DialogConfirm.h"
#include "engine/show/ShowManager.h"
#include "ui/buttons/frmSequenceShortcuts.h"
#include "ui/core/SkinnedButton.h"
#include "ui/core/WindowFactories.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/patch/PatchWindowsOnDesk.h"
#include "ui/programmer/Main.h"
#include "engine/core/TypedNumbers.h"
#include "engine/core/VbNumbers.h"
#include "engine/mainwindow/PlaybackOperations.h"
#include "engine/mainwindow/RegistryPlaybackHost.h"
#include "ui/mainwindow/PlaybackControlViews.h"
#include "ui/playback/frmPlayBackControl.h"
#include "ui/shell/frmKeyPad.h"
#include "ui/shell/ProgramWarningView.h"
#include "ui/palettes/frmPalettes.h"
#include "ui/shell/frmTop.h"
#include "ui/show/DialogConfirmWindow.h"
#include "ui/show/Options.h"

#include <QCursor>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMenu>
#include <QLineEdit>
#include <QMdiArea>
#include <QMouseEvent>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QUrl>

namespace brillor {

struct TopBarWiring::KeyPadHolder {
    QPointer<frmKeyPad> pad;
    QMetaObject::Connection paletteActivated;
};

namespace {
// Calls back on a release of the left button over the watched widget.
class ClickWatch : public QObject {
public:
    ClickWatch(QObject* parent, std::function<void()> clicked) : QObject(parent), clicked_(std::move(clicked)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && static_cast<QWidget*>(watched)->isEnabled())
            clicked_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> clicked_;
};
} // namespace

TopBarWiring::TopBarWiring(TopBarWiringParts parts)
    : p_(std::move(parts)), commands_(p_.ctx.prompter, p_.version, *this),
      layers_(ViewLayerParts{p_.shell.bar(), p_.shell.switches(), p_.ctx.show, p_.ctx.prompter, *this}),
      warningView_(warning_, p_.programming)
{
    layers_.wing = &p_.wing;
    wireCommands();
    keyPad_ = std::make_unique<KeyPadHolder>();
    p_.shell.view().attachCommands(commands_, layers_, p_.tools);
    wireMenuBar();
    wireKeyPad();
    wirePaletteClosesWarning();
    addSmokeNames();
    buttonsSeat_ = p_.topBar.buttons.take(*this);
}

void TopBarWiring::pressBlackout() { commands_.cmdBlackOut_Click(); }
void TopBarWiring::pressMasterPause() { commands_.cmdMasterPause_Click(); }
void TopBarWiring::showProgramWarning() { warning_.show(); }
void TopBarWiring::refreshCurrentLayer() { layers_.refreshCurrentLayer(); }

TopBarWiring::~TopBarWiring()
{
    if (keyPad_) {
        QObject::disconnect(keyPad_->paletteActivated);
        delete keyPad_->pad;
    }
    p_.shell.view().detachCommands();
}

void TopBarWiring::wireCommands()
{
    TopBarWiringParts& p = p_;
    // The blackout: the group panel's button gives the bar's its look.
    GroupSubmasterPanelModel& panel = p.groupSubmasters.panel();
    panelBlackout_ = panel.blackoutToggled.subscribe([this](bool on) { commands_.setBlackoutLook(on); });

    groupMode_ = p.pages.groups.createModeChanged.subscribe(
        [this](bool on) { commands_.setGroupButtonText(on ? "Click on Page" : "Create Group"); });
}

void TopBarWiring::closeProgram()
{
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
    p_.desk.lblBlackout_Click();
    p_.programming.refreshFromModel();
}

void TopBarWiring::panelBlackoutLook(bool on)
{
    GroupSubmasterPanelModel& panel = p_.groupSubmasters.panel();
    panel.blackedOut = on;
    panel.changed.raise();
}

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

void TopBarWiring::buttonWizard() { p_.pages.release.releaseAllAndCreateNew(false); }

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

std::string TopBarWiring::localHelp() const { return (p_.ctx.programFolder / "Brillor Help" / "help.htm").string(); }


// The menu bar's Help and Fixture menus carry the bar's entries too.
void TopBarWiring::wireMenuBar()
{
    QMenuBar* menuBar = p_.window.menuBar();
    frmTop& view = p_.shell.view();
    if (QMenu* help = menuBar->findChild<QMenu*>(QStringLiteral("mnuHelp"))) {
        QAction* first = help->actions().isEmpty() ? nullptr : help->actions().first();
        const QList<QAction*> entries = view.clkHelp()->actions();
        // Website and local help; feedback, credits and the update check are there already.
        help->insertAction(first, entries.at(1));
        help->insertAction(first, entries.at(2));
        help->insertSeparator(first);
        entries.at(1)->setEnabled(commands_.available(HelpMenuEntry::Website));
    }
    if (QMenu* fixture = menuBar->findChild<QMenu*>(QStringLiteral("mnuFixture"))) {
        const QList<QAction*> entries = view.clkPatchMenu()->actions();
        fixture->addSeparator();
        fixture->addAction(entries.at(1));
        fixture->addAction(entries.at(2));
    }
}

} // namespace brillor

namespace brillor {

frmKeyPad* TopBarWiring::keyPad() const { return keyPad_ ? keyPad_->pad.data() : nullptr; }

frmKeyPad* TopBarWiring::makeKeyPad()
{
    if (!keyPad_->pad) {
        keyPad_->pad = new frmKeyPad(p_.ctx.prompter, &p_.window);
    }
    return keyPad_->pad;
}

// The desk's six time boxes: box 0 (fade up) also sets box 1; the current playback takes
// the desk's times, and a running one takes the time on all its steps.
void TopBarWiring::openFadeTimeKeyPad(int32_t index)
{
    frmKeyPad* pad = makeKeyPad();
    pad->adjustSize();
    Main& desk = p_.programming;
    const QRect r(desk.mapToGlobal(QPoint()), desk.size());
    const QPoint at(r.right() + 1 - (pad->frameGeometry().width() + 650 / 15),
                    r.bottom() + 1 - (pad->frameGeometry().height() + 350 / 15));
    pad->open("txtfadeTime", index, [this, index](double value) {
        Context& ctx = p_.ctx;
        const std::string text = index == 5 ? std::to_string(roundHalfEven(value)) : typedTimeText(value);
        ctx.mainState.txtfadeTime[static_cast<std::size_t>(index)] = text;
        if (index == 0)
            ctx.mainState.txtfadeTime[1] = text;
        PlaybackOperations& ops = ctx.playbackOperations;
        const int32_t current = ctx.show.currentPlayback;
        ops.SendMefadeTimeFromMain(current, false);
        if (ops.getChaserFlag(current)) {
            ops.setAllStepsFadeTime(current, index);
            if (index == 0)
                ops.setAllStepsFadeTime(current, 1);
        }
        p_.programming.refreshFromModel();
    }, at);
}

void TopBarWiring::wireKeyPad()
{
    // A click on one of the desk's six time boxes.
    for (int32_t i = 0; i < static_cast<int32_t>(p_.programming.txtfadeTime.size()); ++i) {
        QLineEdit* box = p_.programming.txtfadeTime[static_cast<std::size_t>(i)];
        box->installEventFilter(new ClickWatch(box, [this, i] { openFadeTimeKeyPad(i); }));
    }
    keypadSeat_ = p_.playbackViews.keypad.take(*this);
}

bool TopBarWiring::openKeypad(frmPlayBackControl& view, int32_t row, int32_t column, QPoint at)
{
    QPointer<frmPlayBackControl> target(&view);
    makeKeyPad()->open("theGrid", column, [target, row, column](double value) {
        if (target)
            target->keypadEntered(row, column, QString::fromStdString(typedTimeText(value)));
    }, at);
    return true;
}

} // namespace brillor

namespace brillor {

frmProgramWarning* TopBarWiring::programWarningView() const { return warningView_.window(); }

std::string TopBarWiring::currentFixtureLayer() const { return p_.stage.currentFixtureLayer; }

void TopBarWiring::popupLayerMenu() { p_.shell.view().popupLayerMenu(); }

std::string TopBarWiring::currentSequenceFile() const
{
    Context& ctx = p_.ctx;
    int32_t number = 0;
    return ctx.playbackOperations.getCurrentSequence(ctx.show.currentPlayback, number);
}

std::string TopBarWiring::currentCaption() const { return p_.desk.returnSequenceNameForCurrentChaser(); }

void TopBarWiring::newPlayback()
{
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

void TopBarWiring::wirePaletteClosesWarning()
{
    // The palette window taking the focus closes the bar, unless its Groups tab is open (the
    // operator is picking fixtures by group).
    keyPad_->paletteActivated = QObject::connect(
        p_.window.mdiArea(), &QMdiArea::subWindowActivated, p_.window.mdiArea(), [this](QMdiSubWindow* sub) {
            frmPalettes* palette = p_.paletteWindow ? p_.paletteWindow() : nullptr;
            if (!sub || !palette || sub != palette->parentWidget())
                return;
            if (!p_.palettes.isTabActive(PaletteTabButton::Groups))
                warning_.unload();
        });
}

} // namespace brillor

namespace brillor {

void TopBarWiring::addSmokeNames()
{
    WindowFactories& windows = p_.windows;
    windows.add("keypad", [this]() -> QWidget* {
        openFadeTimeKeyPad(0);
        return keyPad();
    });
    // The view menu opened with a right click on "Wash".
    windows.add("layer-menu", [this]() -> QWidget* {
        TopBar& bar = p_.shell.bar();
        bar.programmingMode();
        for (int32_t i = 0; i < TopBar::kLayerButtons; ++i) {
            const TopBar::LayerButton& b = bar.layers[static_cast<std::size_t>(i)];
            if (b.visible && b.caption == "Wash") {
                frmTop& view = p_.shell.view();
                QCursor::setPos(view.cmdLayers(i)->mapToGlobal(view.cmdLayers(i)->rect().center()));
                layers_.cmdLayers_MouseUp(i, 2);
                break;
            }
        }
        return p_.shell.view().ClkLayerMenu();
    });
    // The demo chase on playback 1 and a fixture selected on the stage.
    windows.add("program-warning", [this, &windows]() -> QWidget* {
        windows.open("playback");
        p_.shell.bar().programmingMode();
        clickEmptyStage(p_.stage);
        p_.stage.selectIcon(1, true);
        p_.stage.Form_MouseUp(1, 0, 0, 0);
        return &p_.window;
    });
}

} // namespace brillor
