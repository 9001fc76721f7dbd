#include "ui/buttons/PlaybackSubmastersWindow.h"

#include "engine/buttons/PlaybackSubmasterPanel.h"
#include "ui/buttons/Submaster.h"
#include "ui/core/FormOnTop.h"
#include "ui/core/FormPosition.h"
#include "ui/programmer/HotKeyFilter.h"

namespace brillor {

PlaybackSubmastersWindow::PlaybackSubmastersWindow(PlaybackSubmasterPanel& panel, QWidget& main, HotKeyFilter& keys,
                                                   std::filesystem::path placementStore)
    : panel_(panel), main_(main), keys_(keys), placementStore_(std::move(placementStore))
{
    changed_ = panel_.changed.subscribe([this] {
        if (window_)
            window_->refresh();
    });
}

Submaster* PlaybackSubmastersWindow::window() const { return window_; }

PlaybackSubmastersWindow::~PlaybackSubmastersWindow() { delete window_.data(); }

Submaster* PlaybackSubmastersWindow::open()
{
    if (!window_) {
        window_ = new Submaster(panel_, &main_);
        hidden_ = window_->hidden.subscribe([this] {
            if (!placementStore_.empty())
                saveRestoreFormPosition(*window_, QStringLiteral("SET"), {}, placementStore_);
        });
        if (!placementStore_.empty())
            saveRestoreFormPosition(*window_, QStringLiteral("GET"), {}, placementStore_);
        keys_.watch(*window_);
    }
    window_->refresh();
    window_->show();
    window_->raise();
    setFormOnTop(*window_, formOnTop);
    return window_;
}

} // namespace brillor
