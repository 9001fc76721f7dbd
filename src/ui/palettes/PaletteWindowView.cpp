/*
 * Builds the palette window inside a frame in the work area and takes both down in step with the
 * model. showPalettes makes the window on first need, places its frame, attaches the listeners,
 * loads the model and draws the result; later changes of the model redraw it through redraw_.
 * Closing the frame runs unload, which clears window_, so the next showPalettes builds everything
 * afresh.
 */
#include "ui/palettes/PaletteWindowView.h"

#include "engine/palettes/PaletteController.h"
#include "engine/patch/StageView.h"
#include "ui/core/FormPosition.h"
#include "ui/core/Twips.h"
#include "ui/palettes/PaletteWheelRoutes.h"
#include "ui/palettes/frmPalettes.h"
#include "ui/programmer/HotKeyFilter.h"

#include <QColorDialog>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

#include <functional>

namespace brillor {

namespace {
// The frame tells its view it is closing, before the window in it goes.
class PaletteFrame : public QMdiSubWindow {
public:
    PaletteFrame(QWidget* parent, std::function<void()> closing) : QMdiSubWindow(parent), closing_(std::move(closing)) {}

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // The callback runs before the base class handles the close, while the frame still has its
        // place and its window.
        if (closing_)
            closing_();
        QMdiSubWindow::closeEvent(event);
    }

private:
    std::function<void()> closing_;
};
} // namespace

PaletteWindowView::PaletteWindowView(PaletteController& model, QMainWindow& mainWindow, QMdiArea& area,
                                     HotKeyFilter& keys, StageView& stage, std::filesystem::path placementStore)
    : model_(model), mainWindow_(mainWindow), area_(area), keys_(keys), stage_(stage),
      placementStore_(std::move(placementStore))
{
    redraw_ = model_.changed.subscribe([this] {
        if (window_)
            window_->sync();
    });
}

PaletteWindowView::~PaletteWindowView()
{
    // The frame is fetched first because it is reached only through window_. With window_ cleared,
    // a change the model raises while unloading redraws nothing, and deleting the frame takes the
    // window inside it along.
    QWidget* frame = window_ ? window_->parentWidget() : nullptr;
    window_ = nullptr;
    model_.unload();
    delete frame;
}

std::optional<int32_t> PaletteWindowView::askColour(int32_t initial)
{
    // The colour is packed with red in the low byte, then green, then blue: 33023 is 255 + 256 *
    // 128, so red 255, green 128 and blue 0. The return below packs it the same way.
    const QColor start(initial & 255, (initial >> 8) & 255, (initial >> 16) & 255);
    const QColor chosen = QColorDialog::getColor(start, window_, QStringLiteral("Color"));
    // A cancelled dialog hands back an invalid colour, which becomes an empty answer.
    if (!chosen.isValid())
        return std::nullopt;
    return chosen.red() + 256 * chosen.green() + 65536 * chosen.blue();
}

// The wheel over the background turns the encoder wheel or slider the pointer last moved over.
bool PaletteWindowView::wheelToControls(int32_t keys, int32_t rotation)
{
    return window_ && window_->wheelRoutes().route(keys, rotation);
}

frmPalettes* PaletteWindowView::showPalettes()
{
    if (!window_) {
        window_ = new frmPalettes(model_);
        auto* frame = new PaletteFrame(nullptr, [this] { unload(); });
        frame->setWidget(window_);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        frame->setObjectName(QStringLiteral("frmPalettesFrame"));
        frame->setWindowTitle(QStringLiteral("Control Palette"));
        area_.addSubWindow(frame);
        // Right under the top bar, which stands above the work area, the left half of the screen.
        const QScreen* screen = mainWindow_.screen();
        const QSize screenPx = screen ? screen->size() : QSize(1280, 1024);
        const TwipRect place = PaletteController::loadPlacement(pixelsToTwips(screenPx.width()),
                                                                 pixelsToTwips(screenPx.height()), 0);
        frame->setGeometry(twipsToPixels(place.left), twipsToPixels(place.top), twipsToPixels(place.width),
                           twipsToPixels(place.height));
        keys_.watch(*window_);
        keyUpHeard_ = window_->keyUp.subscribe([this](int32_t key, int32_t shift) { stage_.Form_KeyUp(key, shift); });
        // Listeners add their controls before load fills the window. load is given the window's
        // own size, so it comes after the frame has its geometry and is shown.
        windowMade.raise(*window_);
        frame->show();
        model_.load(pixelsToTwips(window_->width()), pixelsToTwips(window_->height()));
        window_->sync();
    }
    QWidget* frame = window_->parentWidget();
    frame->show();
    frame->raise();
    return window_;
}

void PaletteWindowView::unload()
{
    if (!window_)
        return;
    // The frame's place is read while window_ still leads to it; window_ is cleared before the
    // model unloads, so that redraw_ leaves the closing window alone.
    QWidget* frame = window_->parentWidget();
    if (PaletteController::storesPlacementOnClose(pixelsToTwips(frame->x()), pixelsToTwips(frame->y())))
        saveRestoreFormPosition(*frame, QStringLiteral("SET"), QString(), placementStore_);
    window_ = nullptr;
    model_.unload();
}

void PaletteWindowView::changeTODualView()
{
    if (!window_)
        return;
    window_->parentWidget()->move(0, 0);
    window_->sync();
}

} // namespace brillor
