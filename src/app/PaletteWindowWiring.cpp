#include "PaletteWindowWiring.h"

#include "engine/Context.h"
#include "engine/mainwindow/RegistryPlaybackHost.h"
#include "engine/palettes/PaletteController.h"
#include "engine/patch/StageView.h"
#include "engine/programmer/DeskController.h"
#include "engine/programmer/DeskSelection.h"
#include "ui/core/FormPosition.h"
#include "ui/core/Twips.h"
#include "ui/core/WindowFactories.h"
#include "ui/palettes/PaletteWheelRoutes.h"
#include "ui/palettes/frmPalettes.h"
#include "ui/patch/StageViewWindow.h"
#include "ui/programmer/HotKeyFilter.h"

#include <QColorDialog>
#include <QEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

namespace brillor {

namespace {
// Closing the frame unloads the window: its placement is stored (unless parked off screen)
// and the next use makes it again on the Color tab.
class PaletteFrame : public QMdiSubWindow {
public:
    PaletteFrame(QWidget* parent, std::function<void()> closing) : QMdiSubWindow(parent), closing_(std::move(closing)) {}

protected:
    void closeEvent(QCloseEvent* event) override
    {
        if (closing_)
            closing_();
        QMdiSubWindow::closeEvent(event);
    }

private:
    std::function<void()> closing_;
};
} // namespace

PaletteWindowWiring::PaletteWindowWiring(PaletteWindowParts parts) : p_(std::move(parts))
{
    PaletteController& model = p_.model;
    redraw_ = model.changed.subscribe([this] {
        if (window_)
            window_->sync();
    });
}

std::optional<int32_t> PaletteWindowWiring::askColour(int32_t initial)
{
    const QColor start(initial & 255, (initial >> 8) & 255, (initial >> 16) & 255);
    const QColor chosen = QColorDialog::getColor(start, window_, QStringLiteral("Color"));
    if (!chosen.isValid())
        return std::nullopt;
    return chosen.red() + 256 * chosen.green() + 65536 * chosen.blue();
}

// The wheel over the background turns the encoder wheel or slider the pointer last moved over.
bool PaletteWindowWiring::wheelToControls(int32_t keys, int32_t rotation)
{
    return window_ && window_->wheelRoutes().route(keys, rotation);
}

void PaletteWindowWiring::refreshButtons() { p_.model.refreshButtons(); }

void PaletteWindowWiring::openColourTab() { p_.model.openTab(PaletteTab::Color); }

void PaletteWindowWiring::selectionStepped()
{
    PaletteController& model = p_.model;
    model.updateCurrentActivePalettePreset();
    // The faders take the stepped fixture in place.
    if (model.isTabActive(PaletteTabButton::Faders))
        model.ports().faders.readInFadersForCurrentFixture(true);
}

PaletteWindowWiring::~PaletteWindowWiring()
{
    if (window_) {
        QWidget* frame = window_->parentWidget();
        window_ = nullptr;
        p_.model.unload();
        delete frame;
    } else {
        p_.model.unload();
    }
}

frmPalettes* PaletteWindowWiring::window() const { return window_; }

frmPalettes* PaletteWindowWiring::showPalettes()
{
    if (!window_) {
        window_ = new frmPalettes(p_.model);
        auto* frame = new PaletteFrame(nullptr, [this] { unload(); });
        frame->setWidget(window_);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        frame->setObjectName(QStringLiteral("frmPalettesFrame"));
        frame->setWindowTitle(QStringLiteral("Control Palette"));
        p_.area.addSubWindow(frame);
        // Right under the top bar, which stands above the work area, the left half of the screen.
        const QScreen* screen = p_.mainWindow.screen();
        const QSize screenPx = screen ? screen->size() : QSize(1280, 1024);
        const TwipRect place = PaletteController::loadPlacement(pixelsToTwips(screenPx.width()),
                                                                 pixelsToTwips(screenPx.height()), 0);
        frame->setGeometry(twipsToPixels(place.left), twipsToPixels(place.top), twipsToPixels(place.width),
                           twipsToPixels(place.height));
        p_.keys.watch(*window_);
        typedHeard_ = window_->typed.subscribe([this](const QString& text) {
            StageViewWindow* stage = p_.stageWindow ? p_.stageWindow() : nullptr;
            QLineEdit* line = stage ? stage->commandLine() : nullptr;
            if (!line)
                return;
            line->setText(line->text() + text);
            line->setFocus();
        });
        keyUpHeard_ = window_->keyUp.subscribe([this](int32_t key, int32_t shift) { p_.stage.Form_KeyUp(key, shift); });
        windowMade.raise(*window_);
        frame->show();
        p_.model.load(pixelsToTwips(window_->width()), pixelsToTwips(window_->height()));
        window_->sync();
    }
    QWidget* frame = window_->parentWidget();
    frame->show();
    frame->raise();
    return window_;
}

void PaletteWindowWiring::unload()
{
    if (!window_)
        return;
    QWidget* frame = window_->parentWidget();
    if (PaletteController::storesPlacementOnClose(pixelsToTwips(frame->x()), pixelsToTwips(frame->y())))
        saveRestoreFormPosition(*frame, QStringLiteral("SET"), QString(), p_.placementStore);
    window_ = nullptr;
    p_.model.unload();
}

void PaletteWindowWiring::install(WindowFactories& windows)
{
    // The demo's moving head selected alone, then the tab shown.
    auto openOnHead = [this](PaletteTabButton tab) -> QWidget* {
        clickEmptyStage(p_.stage);
        if (p_.ctx.show.fixtureCount >= 9)
            p_.stage.selectIcon(9, true);
        frmPalettes* w = showPalettes();
        p_.model.clickTab(tab);
        return w->parentWidget();
    };
    windows.add("palette", [openOnHead] { return openOnHead(PaletteTabButton::Color); });
    windows.add("palette-gobo", [openOnHead] { return openOnHead(PaletteTabButton::Gobo); });
}

void PaletteWindowWiring::changeTODualView()
{
    if (!window_)
        return;
    window_->parentWidget()->move(0, 0);
    window_->sync();
}

} // namespace brillor
