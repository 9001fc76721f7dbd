#pragma once
// The Channel FX window a fader's property picker opens at the picker's place: each opening
// after a close starts from a fresh model on the colour effects.

#include "engine/effects/ChannelFxModel.h"

#include <QPointer>

#include <cstdint>
#include <memory>
#include <string>

namespace brillor {

class ColourEffects;
class Prompter;
class frmFX;

class ChannelFxWindow final : private ChannelFxView {
public:
    ChannelFxWindow(ColourEffects& effects, Prompter& prompter);
    ~ChannelFxWindow() override;
    ChannelFxWindow(const ChannelFxWindow&) = delete;
    ChannelFxWindow& operator=(const ChannelFxWindow&) = delete;

    // The window on the function's channels at (top, left) in twips.
    frmFX* open(const std::string& functionName, int32_t top, int32_t left);
    frmFX* window() const;
    // Null before the first opening.
    ChannelFxModel* model() { return model_.get(); }

private:
    void tell(const std::string& text) override;
    void fxChanged() override;

    ColourEffects& effects_;
    Prompter& prompter_;
    std::unique_ptr<ChannelFxModel> model_;
    QPointer<frmFX> window_;
};

} // namespace brillor
