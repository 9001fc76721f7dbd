/*
 * Opens the effect window for a named function and links it to its model: the model reports back
 * through the private view interface, which passes messages to the prompter and changes to the
 * window.
 */
#include "ui/effects/ChannelFxWindow.h"

#include "engine/core/Prompter.h"
#include "ui/core/Twips.h"
#include "ui/effects/frmFX.h"

namespace brillor {

ChannelFxWindow::ChannelFxWindow(ColourEffects& effects, Prompter& prompter) : effects_(effects), prompter_(prompter)
{
}

// Runs before the members are destroyed, so the model still exists while the window using it goes.
ChannelFxWindow::~ChannelFxWindow() { delete window_.data(); }

frmFX* ChannelFxWindow::window() const { return window_; }

frmFX* ChannelFxWindow::open(const std::string& functionName, int32_t top, int32_t left)
{
    // The model comes first because the window is built on a reference to it.
    if (!window_) {
        model_ = std::make_unique<ChannelFxModel>(effects_, static_cast<ChannelFxView&>(*this));
        window_ = new frmFX(*model_);
    }
    model_->setFXData(functionName);
    window_->move(twipsToPixels(left), twipsToPixels(top));
    window_->show();
    window_->raise();
    return window_;
}

void ChannelFxWindow::tell(const std::string& text) { prompter_.message(text); }

void ChannelFxWindow::fxChanged()
{
    if (window_)
        window_->sync();
}

} // namespace brillor
