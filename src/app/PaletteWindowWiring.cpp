/*
 * Builds the palette window's view, carries characters typed in it to the stage's command line and
 * refreshes it when the selection steps. The constructor listens for a window being made, then for
 * that window's typing. install registers two factories that open it on a chosen tab.
 */
#include "PaletteWindowWiring.h"

#include "engine/Context.h"
#include "engine/palettes/PaletteController.h"
#include "engine/patch/StageView.h"
#include "engine/programmer/DeskSelection.h"
#include "ui/core/WindowFactories.h"
#include "ui/patch/StageViewWindow.h"

#include <QLineEdit>

namespace brillor {

PaletteWindowWiring::PaletteWindowWiring(PaletteWindowParts parts)
    : p_(std::move(parts)), view_(p_.model, p_.mainWindow, p_.area, p_.keys, p_.stage, p_.placementStore)
{
    madeHeard_ = view_.windowMade.subscribe([this](frmPalettes& window) {
        typedHeard_ = window.typed.subscribe([this](const QString& text) {
            // Looked up at each typed text, because the stage window may not be built; the text is
            // then dropped.
            StageViewWindow* stage = p_.stageWindow ? p_.stageWindow() : nullptr;
            QLineEdit* line = stage ? stage->commandLine() : nullptr;
            if (!line)
                return;
            line->setText(line->text() + text);
            line->setFocus();
        });
    });
}

void PaletteWindowWiring::selectionStepped()
{
    PaletteController& model = p_.model;
    model.updateCurrentActivePalettePreset();
    if (model.isTabActive(PaletteTabButton::Faders))
        model.ports().faders->readInFadersForCurrentFixture(true);
}

void PaletteWindowWiring::install(WindowFactories& windows)
{
    // The demo's moving head selected alone, then the tab shown.
    auto openOnHead = [this](PaletteTabButton tab) -> QWidget* {
        clickEmptyStage(p_.stage);
        // With fewer than nine fixtures no icon is selected here, but the window still opens.
        if (p_.ctx.show.fixtureCount >= 9)
            p_.stage.selectIcon(9, true);
        frmPalettes* w = view_.showPalettes();
        p_.model.clickTab(tab);
        return w->parentWidget();
    };
    // Each factory keeps its own copy of the lambda, which holds this, so the wiring must outlive
    // their use.
    windows.add("palette", [openOnHead] { return openOnHead(PaletteTabButton::Color); });
    windows.add("palette-gobo", [openOnHead] { return openOnHead(PaletteTabButton::Gobo); });
}

} // namespace brillor
