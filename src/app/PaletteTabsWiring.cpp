#include "PaletteTabsWiring.h"

#include "PaletteAdjustWiring.h"

#include "engine/Context.h"
#include "engine/palettes/OffsetEditor.h"
#include "engine/palettes/PaletteController.h"
#include "engine/palettes/PresetPresses.h"
#include "engine/patch/GroupCommands.h"
#include "engine/patch/StageView.h"
#include "engine/programmer/DeskController.h"
#include "engine/programmer/DeskSelection.h"
#include "engine/programmer/GroupsMenu.h"
#include "ui/core/WindowFactories.h"
#include "ui/palettes/Colorpick.h"
#include "ui/palettes/PaletteWindowView.h"
#include "ui/palettes/frmPalettes.h"
#include "ui/show/ShowMenus.h"
#include "ui/patch/StageViewWindow.h"

#include <QAction>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>

namespace brillor {

PaletteTabsWiring::PaletteTabsWiring(PaletteTabsParts parts)
    : p_(std::move(parts)), live_(p_.ctx.show, p_.ctx.playbackOperations, *this), peers_(p_.ctx.playbackRegistry),
      colour_(p_.ctx, &peers_)
{
}

bool PaletteTabsWiring::tabOpen() const { return p_.model.isTabActive(PaletteTabButton::Live); }

void PaletteTabsWiring::tell(const std::string& text) { p_.ctx.prompter.message(text); }

PaletteTabsWiring::~PaletteTabsWiring()
{
    delete colourWindow_;
}

// Groups: the menu's check mark, and the command line ready for "group <number>".
bool PaletteTabsWiring::groupChecked(int32_t group) const
{
    const GroupsMenu::Item* item = p_.groups.item(group);
    return item && item->checked;
}

void PaletteTabsWiring::setGroupCommand()
{
    StageViewWindow* stage = p_.stageWindow ? p_.stageWindow() : nullptr;
    QLineEdit* line = stage ? stage->commandLine() : nullptr;
    if (!line)
        return;
    line->setText(QString::fromStdString(GroupCommands::setGroup()));
    line->setFocus();
    line->end(false);
}

void PaletteTabsWiring::readInLivePlaybacks() { p_.model.setTabButtons(live_.readInLivePlaybacks(p_.model.width())); }

Colorpick* PaletteTabsWiring::openColourWindow()
{
    // The kind of the fixture the picks are written into: the one selected last.
    colour_.colorPickMixKind = ColorWindow::mixKindOf(p_.ctx, p_.ctx.mainState.selectedFixture);
    if (!colourWindow_)
        colourWindow_ = new Colorpick(colour_, &p_.mainWindow);
    colourWindow_->sync();
    // Centred on its owner.
    const QRect owner = p_.mainWindow.geometry();
    colourWindow_->move(owner.center() - colourWindow_->rect().center());
    colourWindow_->show();
    colourWindow_->raise();
    return colourWindow_;
}

void PaletteTabsWiring::install(WindowFactories& windows)
{
    colourEntry_ = fillToolsEntry(p_.mainWindow, "toolsColorPallette", [this] { openColourWindow(); });
    // A par selected last, its colour picked from the gradient's middle.
    windows.add("colour-window", [this]() -> QWidget* {
        clickEmptyStage(p_.stage);
        if (p_.ctx.show.fixtureCount >= 5)
            p_.stage.selectIcon(5, true);
        p_.stage.Form_MouseUp(1, 0, 0, 0);
        Colorpick* w = openColourWindow();
        w->pickAt(100, 40);
        return w;
    });
    // The demo's groups, "Pars" picked in the Groups menu: its frame yellow.
    windows.add("palette-groups", [this]() -> QWidget* {
        frmPalettes* w = p_.window.showPalettes();
        p_.model.clickTab(PaletteTabButton::Groups);
        if (p_.groups.item(1))
            p_.groups.selectgroup_Click(1);
        w->sync();
        return w->parentWidget();
    });
    // A demo sequence in playback 1, live mode on and a colour preset pressed on the head:
    // one live button beside the switch.
    windows.add("palette-live", [this]() -> QWidget* {
        Context& ctx = p_.ctx;
        frmPalettes* w = p_.window.showPalettes();
        int32_t doc = 1;
        const std::filesystem::path chase = ctx.programFolder / "Sequences" / "Demo" / "Page 1" / "Colour Chase.ASQ";
        ctx.playbackRegistry.loadSequenceInDoc(doc, chase.string(), true, 0, 100);
        ctx.show.currentPlayback = 1;
        live_.setLiveMode(true);
        clickEmptyStage(p_.stage);
        if (ctx.show.fixtureCount >= 9)
            p_.stage.selectIcon(9, true);
        p_.stage.Form_MouseUp(1, 0, 0, 0);
        p_.model.clickTab(PaletteTabButton::Color);
        for (const auto& [i, b] : p_.model.buttons())
            if (i > 0 && b.shown) {
                p_.adjust.presses().labelPress(i, 1, 0);
                p_.adjust.presses().labelRelease(i, 1);
                // The fine-adjust slider the press opened is let go, as the operator would.
                p_.adjust.editor().release();
                break;
            }
        p_.model.clickTab(PaletteTabButton::Live);
        w->sync();
        return w->parentWidget();
    });
}

} // namespace brillor
