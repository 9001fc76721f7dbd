/*
 * Keeps an on-screen bar in step with the warning model: shownChanged reads the model's flag and
 * either makes and places the bar or hides and discards it. While the bar is visible, an event
 * filter on the desk places it again after a move or resize. Separately, a connection to the work
 * area unloads the model when the palette window becomes active.
 */
#include "ui/shell/ProgramWarningView.h"

#include "engine/palettes/PaletteController.h"
#include "engine/shell/ProgramWarning.h"
#include "ui/palettes/frmPalettes.h"
#include "ui/shell/frmProgramWarning.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <functional>

namespace brillor {

namespace {
// Calls back on every move or resize of the watched widget.
class ResizeWatch : public QObject {
public:
    ResizeWatch(QObject* parent, std::function<void()> resized) : QObject(parent), resized_(std::move(resized)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Move)
            resized_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> resized_;
};
} // namespace

ProgramWarningView::ProgramWarningView(ProgramWarning& model, QWidget& desk) : model_(model), desk_(desk) {}

ProgramWarningView::~ProgramWarningView()
{
    // The handler captures this but its context is the area, so the connection would outlive this
    // object.
    QObject::disconnect(paletteActivated_);
    delete view_.data();
}

void ProgramWarningView::closeOnPaletteFocus(QMdiArea& area, PaletteController& palettes,
                                             std::function<frmPalettes*()> paletteWindow)
{
    // A repeated call replaces the former connection, so one activation doesn't run two handlers.
    QObject::disconnect(paletteActivated_);
    paletteActivated_ = QObject::connect(
        &area, &QMdiArea::subWindowActivated, &area,
        [this, &palettes, paletteWindow = std::move(paletteWindow)](QMdiSubWindow* sub) {
            frmPalettes* palette = paletteWindow ? paletteWindow() : nullptr;
            // The signal carries the frame, so the palette is recognised by its parent widget; sub
            // is null when no window is active.
            if (!sub || !palette || sub != palette->parentWidget())
                return;
            if (!palettes.isTabActive(PaletteTabButton::Groups))
                model_.unload();
        });
}

frmProgramWarning* ProgramWarningView::window() const { return view_.data(); }

void ProgramWarningView::shownChanged()
{
    if (model_.shown()) {
        if (!view_) {
            view_ = new frmProgramWarning(model_, desk_.parentWidget());
            // The filter is the bar's child and goes with it, so filters don't pile up on the
            // desk.
            desk_.installEventFilter(new ResizeWatch(view_, [this] {
                if (view_ && view_->isVisible())
                    view_->placeOver(desk_);
            }));
        }
        view_->placeOver(desk_);
        view_->show();
    } else if (view_) {
        // It may be closing from inside its own click.
        view_->hide();
        view_->deleteLater();
        // Cleared without waiting for the deferred deletion, so window() answers null and the next
        // show makes a new bar.
        view_ = nullptr;
    }
}

} // namespace brillor
