/*
 * Builds the fog control's widgets, wires them to the FogController and lays them out. A slider,
 * button or timer signal calls a controller method, then refresh() copies the controller's labels,
 * colours and bar values back to the widgets. Slider positions go the other way just once, when
 * the constructor reads them from the controller. Placed widgets are recorded in sized_ with their
 * design rectangles, and resizeEvent() scales them from there.
 */
#include "ui/effects/FogControllerView.h"
#include "io/core/SteadyClock.h"

#include "ui/core/SkinnedButton.h"
#include "ui/core/Twips.h"

#include <QLabel>
#include <QProgressBar>
#include <QSlider>
#include <QTimer>

#include <functional>

namespace brillor {

namespace {
constexpr int kTickMs = 500;
// Label fonts change only when the scaled size is above this; at 6 or below the labels keep the
// font they had.
constexpr int kMinFontSize = 6;
} // namespace

FogControllerView::FogControllerView(FogController& controller, QWidget* parent)
    : QWidget(parent), controller_(controller)
{
    setObjectName(QStringLiteral("fogController1"));
    // As a child widget, a plain QWidget does not paint its palette's Window colour unless it
    // fills its background, so the black set below depends on this.
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    black.setColor(QPalette::WindowText, Qt::white);
    setPalette(black);

    // The add helpers only record the rectangle; no child has its real geometry until the first
    // resizeEvent().
    lblFogOutput = addLabel(QStringLiteral("00"), {60, 60, 660, 240});
    sldrFogIntensity = addSlider(0, kFogLevelMax, {120, 300, 540, 2100});
    // The caption's pointer is not kept because its text stays fixed; sized_ still holds it for
    // scaling.
    addLabel(QStringLiteral("Fog / Haze Output"), {0, 2420, 780, 500});
    lblFanSpeedValue = addLabel(QStringLiteral("00"), {780, 60, 600, 240});
    sldrFanSpeed = addSlider(0, kFogLevelMax, {840, 300, 480, 2100});
    addLabel(QStringLiteral("FanSpeed"), {780, 2420, 600, 500});

    cmdEnableFogTimer = new SkinnedButton(QStringLiteral("Enable Fog Haze Timer"), this);
    sized_.push_back({cmdEnableFogTimer, {1440, 300, 960, 1000}});
    cmdFogIt = new SkinnedButton(QStringLiteral("FOG/ HAZE"), this);
    cmdFogIt->setToolTip(QStringLiteral("Fog (Insert key on your keyboard)"));
    sized_.push_back({cmdFogIt, {1440, 1400, 960, 1000}});
    for (SkinnedButton* b : {cmdEnableFogTimer, cmdFogIt})
        b->setCaptionColour(0);

    prgNextFogStatus = new QProgressBar(this);
    prgNextFogStatus->setOrientation(Qt::Vertical);
    prgNextFogStatus->setTextVisible(false);
    prgNextFogStatus->setMinimum(0);
    sized_.push_back({prgNextFogStatus, {2460, 300, 180, 2100}});

    lblFogDuration = addLabel(QStringLiteral("00"), {2640, 60, 540, 240});
    sldrFoggerDuration = addSlider(0, kFogDurationMax, {2700, 300, 420, 2100});
    addLabel(QStringLiteral("Fog/Haze Duration"), {2640, 2420, 540, 500});
    lblFrequency = addLabel(QStringLiteral("00"), {3180, 60, 540, 240});
    sldrFreQuency = addSlider(kFogFrequencyMin, kFogFrequencyMax, {3240, 300, 420, 2100});
    addLabel(QStringLiteral("Timer Frequency"), {3180, 2420, 540, 500});

    // Only created here; the enable button's handler below starts and stops it.
    fogTimer = new QTimer(this);
    fogTimer->setInterval(kTickMs);
    connect(fogTimer, &QTimer::timeout, this, [this] {
        // The tick comes first so that the labels and the bar show its result in the same timer
        // event.
        controller_.tick(steadyClockMs());
        refresh();
    });

    // The sliders take the settings read before any of their signals is connected.
    sldrFoggerDuration->setValue(controller_.myDuration());
    sldrFogIntensity->setValue(controller_.fogValue());
    sldrFreQuency->setValue(controller_.myFrequency());
    sldrFanSpeed->setValue(controller_.fanValue());
    // From here on a setValue() on a slider also reaches the controller through valueChanged, so
    // the initial values above must stay ahead of these calls.
    connectSlider(sldrFogIntensity, &FogController::scrollOutput, &FogController::changeOutput);
    connectSlider(sldrFanSpeed, &FogController::scrollFan, &FogController::changeFan);
    connectSlider(sldrFoggerDuration, &FogController::scrollDuration, &FogController::changeDuration);
    // Frequency has its own wiring because its controller methods also take the clock's time,
    // which does not fit connectSlider()'s method pointers.
    connectFrequency();

    // Pressed and released are used instead of clicked so that the controller learns both ends of
    // a hold. Qt also emits released when the held mouse leaves the button.
    connect(cmdFogIt, &QPushButton::pressed, this, [this] {
        controller_.pressFog();
        refresh();
    });
    connect(cmdFogIt, &QPushButton::released, this, [this] {
        controller_.releaseFogButton();
        refresh();
    });
    connect(cmdEnableFogTimer, &QPushButton::clicked, this, [this] {
        // The controller decides the new state, and the QTimer then follows timerRunning(), so no
        // second flag has to be kept in step here.
        controller_.toggleTimer(steadyClockMs());
        if (controller_.timerRunning())
            fogTimer->start();
        else
            fogTimer->stop();
        refresh();
    });
    refresh();
}

QSlider* FogControllerView::addSlider(int min, int max, const FogRect& at)
{
    auto* slider = new QSlider(Qt::Vertical, this);
    slider->setRange(min, max);
    // The view owns the slider as its Qt parent; sized_ holds a plain pointer for layout, so a
    // child must not be deleted while it is listed there.
    sized_.push_back({slider, at});
    return slider;
}

QLabel* FogControllerView::addLabel(const QString& text, const FogRect& at)
{
    auto* label = new QLabel(text, this);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    sized_.push_back({label, at});
    return label;
}

// Splits a slider's signals between two controller methods: scroll while it is dragged, change for
// a settled value. Dragging from 10 to 40 calls scroll for the steps on the way, then change(40)
// once on release; a key press calls change alone.
void FogControllerView::connectSlider(QSlider* slider, void (FogController::*scroll)(int32_t),
                                      void (FogController::*change)(int32_t))
{
    connect(slider, &QSlider::sliderMoved, this, [this, scroll](int value) {
        std::invoke(scroll, controller_, value);
        refresh();
    });
    // A value set by the keyboard, a click on the groove or code, or the drag's end.
    connect(slider, &QSlider::valueChanged, this, [this, slider, change](int value) {
        // With Qt's default tracking a drag emits valueChanged as well as sliderMoved, so without
        // this return each step would call both scroll and change.
        if (slider->isSliderDown())
            return;
        std::invoke(change, controller_, value);
        refresh();
    });
    connect(slider, &QSlider::sliderReleased, this, [this, slider, change] {
        std::invoke(change, controller_, slider->value());
        refresh();
    });
}

// The same split between drag and settled value as connectSlider(), with the clock read at the
// moment each signal arrives.
void FogControllerView::connectFrequency()
{
    connect(sldrFreQuency, &QSlider::sliderMoved, this, [this](int value) {
        controller_.scrollFrequency(value, steadyClockMs());
        refresh();
    });
    connect(sldrFreQuency, &QSlider::valueChanged, this, [this](int value) {
        if (sldrFreQuency->isSliderDown())
            return;
        controller_.changeFrequency(value, steadyClockMs());
        refresh();
    });
    connect(sldrFreQuency, &QSlider::sliderReleased, this, [this] {
        controller_.changeFrequency(sldrFreQuency->value(), steadyClockMs());
        refresh();
    });
}

// Leaves the slider positions alone, so slider handlers can call it without setting off their own
// signals again. The view does not listen to the controller, which is why each handler calls this
// after its controller call.
void FogControllerView::refresh()
{
    lblFogOutput->setText(QString::fromStdString(controller_.outputLabel));
    lblFanSpeedValue->setText(QString::fromStdString(controller_.fanLabel));
    lblFogDuration->setText(QString::fromStdString(controller_.durationLabel));
    lblFrequency->setText(QString::fromStdString(controller_.frequencyLabel));
    cmdFogIt->setThemeColour(controller_.fogButtonColour);
    cmdEnableFogTimer->setThemeColour(controller_.timerButtonColour);
    cmdEnableFogTimer->setText(QString::fromStdString(controller_.timerButtonCaption));
    // The maximum goes first because QProgressBar ignores a value above it: going from a maximum
    // of 10 to 60 with a value of 45 would otherwise leave the bar where it was.
    prgNextFogStatus->setMaximum(controller_.progressMaximum);
    prgNextFogStatus->setValue(controller_.progressValue);
}

void FogControllerView::lockControl(bool locked)
{
    // The controller hears of the lock as well as the widgets. The output slider and both buttons
    // stay enabled here.
    controller_.lockControl(locked);
    for (QSlider* s : {sldrFreQuency, sldrFoggerDuration, sldrFanSpeed})
        s->setEnabled(!locked);
}

void FogControllerView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Each rectangle is scaled from its design values, not from the current geometry, so rounding
    // does not build up over repeated resizes.
    const FogScale scale = fogScale(pixelsToTwips(width()), pixelsToTwips(height()));
    for (const Sized& s : sized_) {
        const FogRect r = scale.apply(s.design);
        s.widget->setGeometry(twipsToPixels(r.left), twipsToPixels(r.top), twipsToPixels(r.width),
                              twipsToPixels(r.height));
        if (scale.fontSize > kMinFontSize && qobject_cast<QLabel*>(s.widget)) {
            QFont f = s.widget->font();
            f.setPointSize(scale.fontSize);
            s.widget->setFont(f);
        }
    }
}

} // namespace brillor
