#pragma once
// The "Channel FX" window: the function's title bar, the six effect buttons (the active one
// dark), the MIN and MAX sliders, the step and fixture offset up-downs and the advice text,
// over ChannelFxModel. Releasing a slider, an up-down or "Chase" applies the active effect again.

#include "engine/effects/ChannelFxModel.h"

#include <QWidget>

#include <array>

class QLabel;
class QPushButton;
class QSlider;
class QToolButton;

namespace brillor {

class frmFX : public QWidget {
    Q_OBJECT
public:
    explicit frmFX(ChannelFxModel& model, QWidget* parent = nullptr);

    void sync();
    bool keptOnTop() const { return onTop_; }

    QPushButton* lstChannels;
    // Sine, Co-Sine, Wave 1, Wave 2, Chase, Rnd Chase.
    std::array<QPushButton*, 6> effectButtons{};
    QSlider* sldrMin;
    QSlider* sldrMax;
    QLabel* lblMin;
    QLabel* lblMax;
    QLabel* lblStepOffset;
    QLabel* lblFixtureOffset;
    QToolButton* upDownUp;
    QToolButton* upDownDown;
    QToolButton* fixtureOffsetUp;
    QToolButton* fixtureOffsetDown;
    QLabel* lblBestResults;

private:
    ChannelFxModel& model_;
    bool syncing_ = false;
    bool onTop_ = false;
};

} // namespace brillor
