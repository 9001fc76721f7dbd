#include "ui/playback/frmPlayBackControl.h"

#include "engine/playback/FadeTimeControls.h"
#include "engine/playback/Playback.h"
#include "engine/playback/PlaybackTransport.h"
#include "engine/playback/SequenceFileCommands.h"
#include "engine/playback/ShutterBlackout.h"
#include "engine/playback/TapTempo.h"

#include <QCheckBox>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>

namespace brillor {

namespace {

// A phase length in ticks (a float) as a maximum, at least 1 so an empty phase draws empty.
int phaseMaximum(float ticks)
{
    return std::max(1, static_cast<int>(std::ceil(ticks)));
}

template <class W> void showPhase(W* widget, float lengthTicks, int count)
{
    const int maximum = phaseMaximum(lengthTicks);
    widget->setRange(0, maximum);
    widget->setValue(std::clamp(count, 0, maximum));
}

QString colourStyle(int32_t windowsColour)
{
    const int r = windowsColour & 0xFF, g = (windowsColour >> 8) & 0xFF, b = (windowsColour >> 16) & 0xFF;
    const QString fore = (r + g + b) > 382 ? QStringLiteral("black") : QStringLiteral("white");
    return QStringLiteral("background-color: rgb(%1,%2,%3); color: %4;").arg(r).arg(g).arg(b).arg(fore);
}

QWidget* labelled(const QString& caption, QWidget* control, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(control, 1, Qt::AlignHCenter);
    auto* label = new QLabel(caption, box);
    label->setAlignment(Qt::AlignHCenter);
    label->setWordWrap(true);
    QFont small = label->font();
    small.setPointSizeF(small.pointSizeF() * 0.75);
    label->setFont(small);
    layout->addWidget(label);
    return box;
}

} // namespace

QSlider* frmPlayBackControl::makeProgressSlider(const char* name)
{
    auto* slider = new QSlider(Qt::Vertical, this);
    slider->setObjectName(name);
    slider->setRange(0, 1);
    slider->setInvertedAppearance(false);
    return slider;
}

frmPlayBackControl::frmPlayBackControl(Playback& playback, QWidget* parent)
    : QWidget(parent),
      playback_(playback),
      lblCaption_(new QLabel(this)),
      lblStepNumber_(new QLabel(this)),
      pbDelayIn_(makeProgressSlider("pbDelayIn")),
      pbFadeIn_(makeProgressSlider("pbFadeIn")),
      pbDelayOut_(makeProgressSlider("pbDelayOut")),
      pbFadeOut_(makeProgressSlider("pbFadeOut")),
      pbFollow_(new QProgressBar(this)),
      vsliderFadeTime_(new QSlider(Qt::Vertical, this)),
      ckForceFadeTime_(new QCheckBox(QStringLiteral("Use Fadetime"), this)),
      cmbBeatSync_(new QPushButton(QStringLiteral("Tap"), this)),
      lblBPM_(new QLabel(this)),
      cmdBlackOut_(new QPushButton(QStringLiteral("BlackOut"), this)),
      menuButton_(new QToolButton(this)),
      clkMenu_(new QMenu(this))
{
    lblCaption_->setObjectName("lblCaption");
    lblStepNumber_->setObjectName("lblStepNumber");
    pbFollow_->setObjectName("pbFollow");
    pbFollow_->setTextVisible(false);
    pbFollow_->setRange(0, 1);
    vsliderFadeTime_->setObjectName("vsliderFadeTime");
    vsliderFadeTime_->setRange(0, kFadeTimeFullScale);
    vsliderFadeTime_->setPageStep(kFadeTimeFullScale / 30);
    ckForceFadeTime_->setObjectName("ckForceFadeTime");
    cmbBeatSync_->setObjectName("cmbBeatSync");
    cmbBeatSync_->setToolTip(QStringLiteral("Tap to the Tempo to change Fadetimes for Active Playback"));
    cmbBeatSync_->installEventFilter(this);
    lblBPM_->setObjectName("lblBPM");
    cmdBlackOut_->setObjectName("cmdBlackOut");
    cmdBlackOut_->setToolTip(QStringLiteral("Black Out all Fixtures controlled By This Playback"));
    menuButton_->setText(QStringLiteral("Menu"));
    menuButton_->setPopupMode(QToolButton::InstantPopup);
    menuButton_->setMenu(clkMenu_);
    clkMenu_->setObjectName("clkMenu");
    clkMenu_->addAction(QStringLiteral("Load Seqence Cuelist"), this, [this] {
        if (loadSequenceCommand)
            loadSequenceCommand();
        else
            brillor::loadSequence(playback_);
        refresh();
    });
    clkMenu_->addAction(QStringLiteral("Save Changes to current Sequence Cuelist"), this, [this] {
        if (saveChangesCommand)
            saveChangesCommand();
    });

    auto* top = new QHBoxLayout;
    top->addWidget(lblCaption_, 1);
    top->addWidget(menuButton_);

    auto* sliders = new QHBoxLayout;
    sliders->addWidget(labelled(QStringLiteral("DelayUP"), pbDelayIn_, this));
    sliders->addWidget(labelled(QStringLiteral("FadeUp"), pbFadeIn_, this));
    sliders->addWidget(labelled(QStringLiteral("DelayDwn"), pbDelayOut_, this));
    sliders->addWidget(labelled(QStringLiteral("FadeDwn"), pbFadeOut_, this));
    sliders->setSpacing(2);

    auto* buttons = new QGridLayout;
    buttons->addWidget(ckForceFadeTime_, 0, 0, 1, 2);
    buttons->addWidget(cmbBeatSync_, 1, 0);
    auto* bpm = new QHBoxLayout;
    bpm->addWidget(lblBPM_);
    bpm->addWidget(new QLabel(QStringLiteral("BPM's"), this));
    buttons->addLayout(bpm, 1, 1);
    buttons->addWidget(cmdBlackOut_, 2, 0, 1, 2);
    buttons->addWidget(labelled(QStringLiteral("Master FadeTime"), vsliderFadeTime_, this), 0, 2, 3, 1);
    vsliderFadeTime_->setMinimumHeight(90);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(lblStepNumber_);
    auto* hold = new QHBoxLayout;
    hold->addWidget(new QLabel(QStringLiteral("Hold Time"), this));
    hold->addWidget(pbFollow_, 1);
    layout->addLayout(hold);
    layout->addLayout(sliders, 1);
    layout->addLayout(buttons);

    connectControls();
    refresh();
}

int64_t frmPlayBackControl::now() const
{
    if (clockMs)
        return clockMs();
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void frmPlayBackControl::connectControls()
{
    // The master slider: the operator's moves apply the fade time; the redraw does not.
    connect(vsliderFadeTime_, &QSlider::valueChanged, this, [this](int value) {
        if (refreshing_)
            return;
        moveFadeTimeSlider(playback_, value);
        refresh();
    });
    connect(ckForceFadeTime_, &QCheckBox::clicked, this, [this](bool checked) {
        useSequenceFadetimeBox(playback_, checked);
        refresh();
    });

    // Progress sliders: every change is mirrored on the desk's bars; drags scrub.
    const std::array<std::pair<QSlider*, int>, 4> bars{
        {{pbFadeIn_, 0}, {pbFadeOut_, 1}, {pbDelayIn_, 2}, {pbDelayOut_, 3}}};
    for (const auto& [slider, bar] : bars)
        connect(slider, &QSlider::valueChanged, this, [this, bar](int value) { mirrorProgressOnDesk(playback_, bar, value); });
    for (QSlider* fade : {pbFadeIn_, pbFadeOut_})
        connect(fade, &QSlider::sliderPressed, this, [this] { playback_.isRunning = false; });
    connect(pbFadeIn_, &QSlider::sliderMoved, this, [this](int v) { scrubFadeUp(playback_, v); });
    connect(pbFadeOut_, &QSlider::sliderMoved, this, [this](int v) { scrubFadeDown(playback_, v); });
    connect(pbDelayIn_, &QSlider::sliderMoved, this, [this](int v) { dragDelayUp(playback_, v); });
    connect(pbDelayOut_, &QSlider::sliderMoved, this, [this](int v) { dragDelayDown(playback_, v); });

    connect(cmdBlackOut_, &QPushButton::clicked, this, [this] {
        if (const std::string error = blackOutMyControlledShutters(playback_, false, false, false, false);
            !error.empty())
            playback_.context().prompter.message(error);
        refresh();
    });
}

bool frmPlayBackControl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cmbBeatSync_ && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            if (event->type() == QEvent::MouseButtonPress)
                tapRightButtonDown(playback_);
            else
                tapRightButtonUp(playback_, now());
            refresh();
            return true;
        }
        if (mouse->button() == Qt::LeftButton && event->type() == QEvent::MouseButtonPress) {
            cmbBeatSync_Click(playback_, now());
            refresh();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmPlayBackControl::refresh()
{
    refreshing_ = true;
    const Playback& p = playback_;
    QString caption = QString::fromStdString(p.PlaybackAlias);
    if (caption.isEmpty())
        caption = QString::fromStdString(p.originalHeading);
    if (caption.isEmpty())
        caption = QStringLiteral("Playback : %1").arg(p.myPlaybackNumber);
    lblCaption_->setText(caption);
    setWindowTitle(caption);
    lblStepNumber_->setText(QString::fromStdString(p.lblStepNumber));
    showPhase(pbFollow_, p.followTicks, p.followCount);
    // A slider being dragged keeps the operator's position.
    if (!pbDelayIn_->isSliderDown())
        showPhase(pbDelayIn_, p.delayUpTicks, p.delayUpCount);
    if (!pbFadeIn_->isSliderDown())
        showPhase(pbFadeIn_, p.fadeUpTicks, p.fadeUpCount);
    if (!pbDelayOut_->isSliderDown())
        showPhase(pbDelayOut_, p.delayDownTicks, p.delayDownCount);
    if (!pbFadeOut_->isSliderDown())
        showPhase(pbFadeOut_, p.fadeDownTicks, p.fadeDownCount);
    vsliderFadeTime_->setValue(p.vsliderFadeTime);
    ckForceFadeTime_->setChecked(p.useSequenceFadeTime);
    lblBPM_->setText(QString::fromStdString(p.controls.lblBPM));
    cmdBlackOut_->setStyleSheet(colourStyle(p.controls.cmdBlackOutBackColour));
    refreshing_ = false;
}

} // namespace brillor
