/*
 * Lays out the channel effect controls and passes their clicks and moves to ChannelFxModel, which
 * holds the values, captions and colours. The handlers do not update the widgets themselves:
 * sync() copies the model's state into them. While it does so, syncing_ stops the sliders from
 * reporting those values back as the operator's moves.
 */
#include "frmFX.h"

#include "ui/core/FormOnTop.h"
#include "ui/core/TwipsGeometry.h"
#include "ui/effects/EffectWindowLook.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

namespace brillor {

namespace {
constexpr int32_t kWidth = 5340, kHeight = 3330;
using Effect = ChannelFxModel::Effect;
// The order is shared with kNames and effectButtons: one index picks the effect, its object name
// and its button. The constructor also uses index 4 as "Chase", so a change of order must be made
// in all these places.
constexpr std::array<Effect, 6> kEffects{Effect::Sine, Effect::CoSine, Effect::Wave,
                                         Effect::Wave2, Effect::Chase, Effect::RndChase};
constexpr std::array<const char*, 6> kNames{"cmdSine", "cmdCoSine", "cmdWave", "cmdWave2", "cmdChase",
                                            "cmdChaseRandom"};



// A Windows colour keeps red in the lowest byte and blue in the third, the reverse of the #rrggbb
// form. For example 0xFF8000 splits into red 0, green 128 and blue 255, and is written as #0080ff.
QString theme(int32_t windowsColour)
{
    const QColor c(windowsColour & 255, (windowsColour >> 8) & 255, (windowsColour >> 16) & 255);
    return QStringLiteral("background: %1; color: white; border: 1px solid #202020; padding: 0px;").arg(c.name());
}

QToolButton* arrow(QWidget* parent, const char* name, Qt::ArrowType type)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setArrowType(type);
    return b;
}
} // namespace

frmFX::frmFX(ChannelFxModel& model, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      model_(model)
{
    setObjectName(QStringLiteral("frmFX"));
    setWindowTitle(QStringLiteral("Channel FX"));
    // Closing deletes the window, so a plain pointer kept to it dangles afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setEffectWindowLook(this);
    setFixedSize(twipsToPixels(kWidth), twipsToPixels(kHeight));

    // A push button used as the title bar: no handler is connected to it, and sync() gives it its
    // text and colour.
    lstChannels = placedInTwips(new QPushButton(this), 60, 60, 5220, 375);
    lstChannels->setObjectName(QStringLiteral("lstChannels"));
    // The buttons are 840 twips wide at a pitch of 870, leaving gaps of 30. The last one starts at
    // 60 + 5 * 870 = 4410 and ends at 5250, within the 5340 of the window.
    for (std::size_t i = 0; i < kEffects.size(); ++i) {
        auto* b = placedInTwips(new QPushButton(QString::fromLatin1(ChannelFxModel::caption(kEffects[i])), this),
                         60 + static_cast<int32_t>(i) * 870, 540, 840, 420);
        b->setObjectName(QString::fromLatin1(kNames[i]));
        QFont small = b->font();
        small.setPointSizeF(7);
        b->setFont(small);
        // Captured by value below, as the handler runs long after this pass of the loop has ended.
        const Effect e = kEffects[i];
        connect(b, &QPushButton::clicked, this, [this, e] { model_.effectClick(e); });
        effectButtons[i] = b;
    }
    // "Chase" also applies the active effect as the mouse comes up.
    connect(effectButtons[4], &QPushButton::released, this, [this] { model_.released(); });

    sldrMin = placedInTwips(new QSlider(Qt::Horizontal, this), 60, 1140, 3900, 300);
    sldrMin->setObjectName(QStringLiteral("sldrMin"));
    sldrMin->setRange(0, 255);
    lblMin = placedInTwips(whiteLabel(this, "lblMin", "0 - MIN"), 4020, 1160, 1260, 255);
    sldrMax = placedInTwips(new QSlider(Qt::Horizontal, this), 60, 1560, 3900, 300);
    sldrMax->setObjectName(QStringLiteral("sldrMax"));
    sldrMax->setRange(0, 255);
    lblMax = placedInTwips(whiteLabel(this, "lblMax", "255-MAX"), 4020, 1580, 1260, 255);
    for (QSlider* s : {sldrMin, sldrMax})
        connect(s, &QSlider::sliderReleased, this, [this] { model_.released(); });
    // valueChanged follows the handle during a drag, so the model already has the last value when
    // sliderReleased arrives. It also fires for setValue(), hence the test of syncing_.
    connect(sldrMin, &QSlider::valueChanged, this, [this](int v) {
        if (!syncing_)
            model_.sldrMin_Scroll(v);
    });
    connect(sldrMax, &QSlider::valueChanged, this, [this](int v) {
        if (!syncing_)
            model_.sldrMax_Scroll(v);
    });

    placedInTwips(whiteLabel(this, "lblStepOffsetCaption", "Step Offset"), 60, 2040, 1300, 255);
    lblStepOffset = placedInTwips(whiteLabel(this, "lblStepOffset", "1"), 1400, 2040, 400, 255);
    // The two arrows stack into one up-down: the upper is 180 twips high from 1980, so the lower
    // starts at 2160.
    upDownUp = placedInTwips(arrow(this, "UpDownUp", Qt::UpArrow), 1800, 1980, 255, 180);
    upDownDown = placedInTwips(arrow(this, "UpDownDown", Qt::DownArrow), 1800, 2160, 255, 180);
    placedInTwips(whiteLabel(this, "lblFixtureOffsetCaption", "Fixture Offset"), 2700, 2040, 1300, 255);
    lblFixtureOffset = placedInTwips(whiteLabel(this, "lblFixtureOffset", "1"), 4040, 2040, 400, 255);
    fixtureOffsetUp = placedInTwips(arrow(this, "udFixtureOffsetUp", Qt::UpArrow), 4440, 1980, 255, 180);
    fixtureOffsetDown = placedInTwips(arrow(this, "udFixtureOffsetDown", Qt::DownArrow), 4440, 2160, 255, 180);
    connect(upDownUp, &QToolButton::clicked, this, [this] { model_.upDown_Step(1); });
    connect(upDownDown, &QToolButton::clicked, this, [this] { model_.upDown_Step(-1); });
    connect(fixtureOffsetUp, &QToolButton::clicked, this, [this] { model_.udFixtureOffset_Step(1); });
    connect(fixtureOffsetDown, &QToolButton::clicked, this, [this] { model_.udFixtureOffset_Step(-1); });
    for (QToolButton* b : {upDownUp, upDownDown, fixtureOffsetUp, fixtureOffsetDown})
        connect(b, &QToolButton::released, this, [this] { model_.released(); });

    lblBestResults = placedInTwips(
        whiteLabel(this, "lblBestResults",
              "For best results create sequence first(movement, rgb chase, etc...), then apply chase-fx last."),
        60, 2520, 5220, 600);
    lblBestResults->setWordWrap(true);
    // Comes last because sync() writes to nearly all the widgets made above.
    sync();
}

void frmFX::sync()
{
    // Must be set before the first setValue() and cleared after the last, or the scroll handlers
    // would run for values that came from the model.
    syncing_ = true;
    lstChannels->setText(QString::fromStdString(model_.lstChannels));
    lstChannels->setStyleSheet(theme(model_.titleColour()));
    for (std::size_t i = 0; i < kEffects.size(); ++i)
        effectButtons[i]->setStyleSheet(theme(model_.themeColour(kEffects[i])));
    // The slider limits the value to its range of 0 to 255, so a model value outside it is shown
    // at the nearer end.
    sldrMin->setValue(model_.sldrMin);
    sldrMax->setValue(model_.sldrMax);
    lblMin->setText(QString::fromStdString(model_.lblMin));
    lblMax->setText(QString::fromStdString(model_.lblMax));
    lblStepOffset->setText(QString::fromStdString(model_.lblStepOffset));
    lblFixtureOffset->setText(QString::fromStdString(model_.lblFixtureOffset));
    // Works one way and once: onTop_ remembers that the window was raised, so later syncs do not
    // repeat the call, and a model flag that goes back to false changes nothing here.
    if (model_.onTop && !onTop_) {
        onTop_ = true;
        setFormOnTop(*this, formOnTop);
    }
    syncing_ = false;
}

} // namespace brillor
