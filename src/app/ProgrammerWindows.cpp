#include "ProgrammerWindows.h"

#include "PatchDialogs.h"

#include "engine/Context.h"
#include "engine/core/AppLog.h"
#include "engine/mainwindow/RegistryPlaybackPeers.h"
#include "engine/patch/StageHooks.h"
#include "engine/patch/StageView.h"
#include "engine/programmer/DeskSelection.h"
#include "engine/programmer/FixtureListModel.h"
#include "engine/programmer/FixtureClipboard.h"
#include "engine/programmer/LightsOn.h"
#include "ui/core/FormOnTop.h"
#include "ui/core/WindowFactories.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/output/AppLogTickErrors.h"
#include "ui/patch/frmFixtureProperties.h"
#include "ui/patch/frmPatchDetails.h"
#include "ui/programmer/frmSequenceWizard.h"
#include "ui/show/ShowMenus.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <ctime>
#include <memory>

namespace brillor {

namespace {

struct ProgrammerParts;

// What the Fixture Properties window asks: the stage laid out again, the patch dialogs'
// rename, profile and start-channel view, the top bar's programming mode and the error log.
struct PropertiesLinks final : FixturePropertiesPort {
    explicit PropertiesLinks(ProgrammerParts& parts) : parts(parts) {}
    ProgrammerParts& parts;
    void fixture_layout(int32_t first) override;
    void renamefixture_Click() override;
    void clkEditFixtureDefinition_Click() override;
    void moveInPatchDialog(int32_t start, int32_t end, int32_t universe) override;
    void programmingMode() override;
    void log(const std::string& text) override;
};

struct ProgrammerParts final : ProgrammerWindows, SequenceWizardPort, PatchListPort, FixturePopupExtras {
    ProgrammerParts(Context& ctx, StageView& stage, const ProgrammerLinks& links)
        : ctx(ctx), stage(stage), links(links), peers(ctx.playbackRegistry),
          clipboard(FixtureClipboardServices{ctx.show, ctx.mainState, ctx.desk, ctx.playbackOperations, peers,
                                             ctx.presetEvents, ctx.prompter, links.deskSteps})
    {
    }
    // The wizard's controller asks these parts: the window goes with them.
    ~ProgrammerParts() override { delete wizard.data(); }
    ProgrammerParts(const ProgrammerParts&) = delete;
    ProgrammerParts& operator=(const ProgrammerParts&) = delete;
    Context& ctx;
    StageView& stage;
    ProgrammerLinks links;
    RegistryPlaybackPeers peers;
    FixtureClipboard clipboard;
    QPointer<frmSequenceWizard> wizard;
    QPointer<frmFixtureProperties> properties;
    QPointer<frmPatchDetails> patchList;
    // The Fixture List's renames, heard while these windows stand.
    Subscription aliasChanged;
    // Opens the properties window on a fixture; made with the window factories.
    std::function<QWidget*(int32_t fixture)> openProperties;
    // In the patch dialogs' fixture popup while these parts live.
    Subscription popupSeat;
    PropertiesLinks propertiesLinks{*this};

    WizardController* sequenceWizard() const override { return wizard ? &wizard->controller() : nullptr; }
    void openFixtureProperties(int32_t fixture) override
    {
        if (openProperties)
            openProperties(fixture);
    }
    FixtureClipboard& fixtureClipboard() override { return clipboard; }
    void showFixtureAlias(const std::string& name)
    {
        if (properties && properties->isVisible())
            properties->lblFixturealias()->setText(QString::fromStdString(name));
    }

    // The patch list's row selects its fixture on the desk; its Delete removes it.
    void listselect(bool listMouse, int32_t row) override { links.selection.listselect(listMouse, row); }
    void removefixture_Click() override { links.patchDialogs.removal().removefixture_Click(); }

    // The sequence wizard's windows.
    bool isSelected(int32_t fixture) const override { return stage.isSelected(fixture); }
    void turnOnLights(bool forceCenter) override;
    void showSaveSequenceButton(int32_t playback) override { links.showSaveSequenceButton(playback); }
    void setFlashButton() override { links.setFlashButton(); }
    void stopMetronome() override { links.stopMetronome(); }
    // After the click that finished it: the window closes once its handler has returned.
    void unload() override
    {
        if (wizard)
            QTimer::singleShot(0, wizard, [w = wizard] { w->close(); });
    }
};



void PropertiesLinks::fixture_layout(int32_t first)
{
    ShowState& show = parts.ctx.show;
    show.layoutFixtureCount = show.fixtureCount;
    parts.stage.fixtureLayout(first, false);
    parts.stage.changed.raise();
    // The Fixture List's rows show the names by number.
    show.fixturesListed.raise();
}

void PropertiesLinks::renamefixture_Click() { parts.links.patchDialogs.renameFixture(); }
void PropertiesLinks::clkEditFixtureDefinition_Click() { parts.links.patchDialogs.editFixtureDefinition(); }

// The patch dialog's start-channel view: the fixture is moved by dragging its start.
void PropertiesLinks::moveInPatchDialog(int32_t start, int32_t end, int32_t universe)
{
    PatchDialogs& patchDialogs = parts.links.patchDialogs;
    NewWhat* dialog = patchDialogs.patchDialog() ? patchDialogs.patchDialog() : patchDialogs.openPatchDialog();
    if (!dialog)
        return;
    dialog->showStartChannelView(start, end, universe);
    dialog->show();
    dialog->raise();
}

void PropertiesLinks::programmingMode() { parts.links.stageHooks.programmingMode(); }
void PropertiesLinks::log(const std::string& text)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    writeAppLog(parts.ctx.appLog(), text, local);
}

void ProgrammerParts::turnOnLights(bool forceCenter)
{
    AppLogTickErrors log(ctx.appLog());
    LightsOnServices lights{ctx.show, peers, ctx.playbackOperations,
                            [this](int32_t fixture) { return stage.isSelected(fixture); }, log};
    brillor::turnOnLights(lights, forceCenter);
}

QMenu* menuNamed(frmPlayBackManager& mainWindow, const char* objectName)
{
    return mainWindow.menuBar()->findChild<QMenu*>(QString::fromLatin1(objectName));
}

void addItem(QMenu* menu, const char* caption, const char* objectName, const std::function<void()>& command)
{
    QAction* action = menu->addAction(QString::fromLatin1(caption));
    action->setObjectName(QString::fromLatin1(objectName));
    QObject::connect(action, &QAction::triggered, menu, command);
}

} // namespace

std::shared_ptr<ProgrammerWindows> addProgrammerWindows(WindowFactories& windows, frmPlayBackManager& mainWindow,
                                                        Context& ctx, StageView& stage, const ProgrammerLinks& links)
{
    StageHooks& stageHooks = links.stageHooks;
    PaletteWindowService& palettes = links.palettes;
    PatchDialogs& patchDialogs = links.patchDialogs;
    auto parts = std::make_shared<ProgrammerParts>(ctx, stage, links);
    parts->aliasChanged = links.fixtureList.aliasChanged.subscribe(
        [&p = *parts](const std::string& name) { p.showFixtureAlias(name); });

    windows.add("sequence-wizard", [&mainWindow, &ctx, &stageHooks, &palettes, parts]() -> QWidget* {
        if (!parts->wizard) {
            // The wizard works with the palette and the stage: programming mode.
            stageHooks.programmingMode();
            auto* wizard = new frmSequenceWizard(WizardServices{ctx.show, ctx.mainState, ctx.playbackOperations,
                                                                ctx.prompter, palettes, *parts, ctx.programFolder},
                                                 &mainWindow);
            wizard->setAttribute(Qt::WA_DeleteOnClose);
            // At the right-hand side of the work area, where the palette window leaves room.
            const QRect area = mainWindow.geometry();
            wizard->move(area.right() - wizard->width() - 20, area.top() + 80);
            setFormOnTop(*wizard, formOnTop);
            parts->wizard = wizard;
        }
        parts->wizard->show();
        parts->wizard->raise();
        return parts->wizard;
    });

    // The parts keep it: it reaches them by a plain pointer.
    auto openProperties = [&mainWindow, &ctx, &stage,
                           self = parts.get()](int32_t fixture) -> QWidget* {
        if (fixture < 1 || fixture > ctx.show.fixtureCount)
            return nullptr;
        if (!self->properties) {
            auto* window = new frmFixtureProperties(
                FixturePropertiesServices{ctx.show, ctx.prompter, self->propertiesLinks}, &mainWindow);
            window->setAttribute(Qt::WA_DeleteOnClose);
            setFormOnTop(*window, formOnTop);
            self->properties = window;
        }
        frmFixtureProperties& w = *self->properties;
        w.setFixture(fixture);
        w.showDetails();
        // Its right edge at the stage window's left edge, its top at the tile's top, kept on
        // the screen.
        QPoint at = mainWindow.mapToGlobal(QPoint(0, 0)) + QPoint(40, 80);
        if (const auto tile = stage.visibleTile(fixture))
            at.setY(at.y() + tile->top / 15);
        if (const QScreen* screen = mainWindow.screen()) {
            const QRect available = screen->availableGeometry();
            at.setX(std::clamp(at.x(), available.left(), std::max(available.left(), available.right() - w.width())));
            at.setY(std::clamp(at.y(), available.top(), std::max(available.top(), available.bottom() - w.height())));
        }
        w.move(at);
        w.show();
        w.raise();
        return self->properties;
    };
    windows.add("fixture-properties", [&ctx, openProperties] {
        // The fixture selected last; the first fixture when none is.
        const int32_t selected = ctx.mainState.selectedFixture;
        return openProperties(selected >= 1 ? selected : 1);
    });
    parts->openProperties = openProperties;

    windows.add("patch-list", [&mainWindow, &ctx, parts]() -> QWidget* {
        if (!parts->patchList) {
            auto* window = new frmPatchDetails(
                PatchListServices{ctx.show, ctx.prompter, *parts},
                ctx.programFolder, &mainWindow);
            window->setAttribute(Qt::WA_DeleteOnClose);
            setFormOnTop(*window, formOnTop);
            parts->patchList = window;
        }
        parts->patchList->fillPatchList();
        parts->patchList->show();
        parts->patchList->raise();
        return parts->patchList;
    });

    // The stage's fixture popup: "View/Edit Start Channel" opens this window, and the
    // clipboard's six commands.
    parts->popupSeat = patchDialogs.popupExtras.take(*parts);

    if (QMenu* fixture = menuNamed(mainWindow, "mnuFixture")) {
        addItem(fixture, "View/Edit Start Channel", "clkeditFixtureproperties", [&ctx, &windows] {
            if (ctx.mainState.selectedFixture < 1) {
                ctx.prompter.message("No fixture is selected.");
                return;
            }
            windows.open("fixture-properties");
        });
    }
    return parts;
}

} // namespace brillor
