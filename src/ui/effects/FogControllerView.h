#pragma once
// The fog controller's control: output and fan sliders, the timer's enable button, the
// manual FOG/HAZE button, the countdown bar and the duration and frequency sliders, each
// slider with its value label and caption. Its 500 ms timer hands the controller the
// steady clock's time. Children follow the control's size.

#include "engine/effects/FogController.h"
#include "engine/effects/FogScaling.h"

#include <QWidget>

#include <cstdint>
#include <vector>

class QLabel;
class QProgressBar;
class QSlider;
class QTimer;

namespace brillor {

class SkinnedButton;

class FogControllerView : public QWidget {
    Q_OBJECT
public:
    FogControllerView(FogController& controller, QWidget* parent = nullptr);

    // Shows the controller's state (fields, labels, colours, bar).
    void refresh();
    // User mode: the frequency, duration and fan sliders are locked.
    void lockControl(bool locked);

    QSlider* sldrFogIntensity = nullptr;
    QSlider* sldrFanSpeed = nullptr;
    QSlider* sldrFoggerDuration = nullptr;
    QSlider* sldrFreQuency = nullptr;
    QLabel* lblFogOutput = nullptr;
    QLabel* lblFanSpeedValue = nullptr;
    QLabel* lblFogDuration = nullptr;
    QLabel* lblFrequency = nullptr;
    SkinnedButton* cmdEnableFogTimer = nullptr;
    SkinnedButton* cmdFogIt = nullptr;
    QProgressBar* prgNextFogStatus = nullptr;
    QTimer* fogTimer = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Sized {
        QWidget* widget;
        FogRect design; // twips at the design size
    };
    QSlider* addSlider(int min, int max, const FogRect& at);
    QLabel* addLabel(const QString& text, const FogRect& at);
    void connectSlider(QSlider* slider, void (FogController::*scroll)(int32_t), void (FogController::*change)(int32_t));
    void connectFrequency();

    FogController& controller_;
    std::vector<Sized> sized_;
};

} // namespace brillor
