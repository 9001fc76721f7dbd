#include "ui/buttons/GrandMasterWindow.h"

#include "engine/buttons/GrandMasterModel.h"
#include "engine/core/IniFile.h"
#include "ui/buttons/MasterFader.h"
#include "ui/core/FormOnTop.h"
#include "ui/core/FormPosition.h"
#include "ui/core/KeepOnScreen.h"
#include "ui/core/Twips.h"
#include "ui/programmer/HotKeyFilter.h"

#include <algorithm>

namespace brillor {

namespace {
// The window's size.
constexpr int kWidthTwips = 1755;
constexpr int kHeightTwips = 4860;
// Room the window manager's title bar takes beside the caption: its icon and the buttons
// some window managers show even where the window asks for none.
constexpr int kTitleButtonsPx = 130;
} // namespace

GrandMasterWindow::GrandMasterWindow(GrandMasterModel& model, const std::filesystem::path& zelIni, Prompter& prompter, QWidget& main,
                                     HotKeyFilter& keys, std::filesystem::path placementStore)
    : model_(model), ini_(zelIni), prompter_(prompter), main_(main), keys_(keys),
      placementStore_(std::move(placementStore))
{
}

MasterFader* GrandMasterWindow::window() const { return fader_; }

GrandMasterWindow::~GrandMasterWindow() { delete fader_.data(); }

MasterFader* GrandMasterWindow::open()
{
    if (!fader_) {
        model_.load(ini_);
        fader_ = new MasterFader(model_, ini_, prompter_, &main_);
        closing_ = fader_->closeQueried.subscribe([this] {
            if (!placementStore_.empty())
                saveRestoreFormPosition(*fader_, QStringLiteral("SET"), {}, placementStore_);
        });
        fader_->adjustSize();
        const int captionWidth = fader_->fontMetrics().horizontalAdvance(fader_->windowTitle()) + kTitleButtonsPx;
        fader_->resize(std::max({fader_->width(), twipsToPixels(kWidthTwips), captionWidth}),
                       std::max(fader_->height(), twipsToPixels(kHeightTwips)));
        const bool stored = !placementStore_.empty() &&
                            !readIniString(placementStore_, "Startup", fader_->objectName().toStdString(), "").empty();
        if (stored) {
            saveRestoreFormPosition(*fader_, QStringLiteral("GET"), {}, placementStore_);
        } else {
            // Off the page tabs, the first buttons and the group panel's own master (and
            // below the top bar, below).
            const QRect area = windowWorkArea(*fader_);
            const QSize frame = fader_->size().grownBy(frameMarginsOf(*fader_));
            fader_->move(area.right() + 1 - frame.width(), area.top());
        }
        keys_.watch(*fader_);
    }
    openInFront(*fader_, shownGlobalRect(main_.findChild<QWidget*>(QStringLiteral("frmTop"))));
    setFormOnTop(*fader_, formOnTop);
    fader_->refresh();
    return fader_;
}

} // namespace brillor
