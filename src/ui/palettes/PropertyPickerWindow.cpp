/*
 * Makes the picker window on the first show and reuses it afterwards, syncing and placing it
 * before it appears.
 */
#include "ui/palettes/PropertyPickerWindow.h"

#include "engine/palettes/PropertyPicker.h"
#include "ui/core/Twips.h"
#include "ui/palettes/PaletteWindowView.h"
#include "ui/palettes/frmPalettes.h"
#include "ui/palettes/frmProperties.h"

namespace brillor {

// The QPointer goes null when an owning palette window has already deleted the picker, so nothing
// is deleted twice.
PropertyPickerWindow::~PropertyPickerWindow() { delete window_.data(); }

frmProperties* PropertyPickerWindow::window() const { return window_; }

frmProperties* PropertyPickerWindow::show(PropertyPicker& picker)
{
    frmPalettes* palette = palette_.window();
    if (!window_)
        window_ = new frmProperties(picker, palette);
    window_->sync();
    if (palette) {
        const QPoint at = palette->mapToGlobal(QPoint(twipsToPixels(picker.left), twipsToPixels(picker.top)));
        window_->move(at);
    }
    window_->show();
    window_->raise();
    return window_;
}

void PropertyPickerWindow::hide()
{
    if (window_)
        window_->hide();
}

} // namespace brillor
