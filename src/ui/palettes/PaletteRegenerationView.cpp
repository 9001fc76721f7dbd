/*
 * Starts palette regeneration and serves as the generator's port for the working window and the
 * change of tab. The operator's answer travels as a string code: Yes is "6", No is "7" and the
 * rest "2", which alone leaves pending generated files in place. regenerateMissing() passes no
 * port, so this view shows no working window for it.
 */
#include "ui/palettes/PaletteRegenerationView.h"

#include "engine/core/Prompter.h"
#include "engine/palettes/PaletteController.h"
#include "engine/show/ShowContext.h"
#include "ui/show/frmWorkingDialog.h"

#include <string_view>

namespace brillor {

PaletteRegenerationView::PaletteRegenerationView(PaletteController& palettes, ShowContext& ctx, QWidget& parent)
    : palettes_(palettes), ctx_(ctx), parent_(parent)
{
}

// The QPointer is null if the parent has already deleted the dialog, so it is not deleted twice.
PaletteRegenerationView::~PaletteRegenerationView() { delete working_.data(); }

void PaletteRegenerationView::askAndRegenerate()
{
    const MessageAnswer a = ctx_.prompter.message(kRegenerateQuestion, MessageButtons::YesNoCancel, MessageIcon::Question);
    regenerate(a == MessageAnswer::Yes ? "6" : a == MessageAnswer::No ? "7" : "2");
}

void PaletteRegenerationView::createPalettes() { regenerate("6"); }

void PaletteRegenerationView::regenerateMissing()
{
    palettes_.generatedFiles().drop();
    regeneratePalettes(palettes_.myPaletteCls(), ctx_);
}

// A Regenerate writes the whole set itself: what a patch left pending would only write an
// older one over it.
void PaletteRegenerationView::regenerate(const char* answer)
{
    if (std::string_view(answer) != "2")
        palettes_.generatedFiles().drop();
    createPalletes(palettes_.myPaletteCls(), ctx_, answer, *this);
}

void PaletteRegenerationView::showWorking(bool shown)
{
    if (shown) {
        working_ = new frmWorkingDialog(&parent_);
        working_->setCaption(QStringLiteral("Working....... Please Wait"));
        working_->show();
        // repaint() draws at once, whereas update() would wait for the event loop.
        working_->repaint();
    } else {
        delete working_.data();
    }
}

void PaletteRegenerationView::openColorTab() { palettes_.openTab(PaletteTab::Color); }

} // namespace brillor
