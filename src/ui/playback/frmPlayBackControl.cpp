#include "ui/playback/frmPlayBackControl.h"

#include "engine/playback/Playback.h"

#include <QFormLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace brillor {

namespace {

QProgressBar* makeBar(QWidget* parent)
{
    auto* bar = new QProgressBar(parent);
    bar->setTextVisible(false);
    bar->setRange(0, 1);
    bar->setValue(0);
    return bar;
}

// A phase length in ticks (a float) as a bar maximum, at least 1 so an empty phase draws empty.
int barMaximum(float ticks)
{
    return std::max(1, static_cast<int>(std::ceil(ticks)));
}

void showPhase(QProgressBar* bar, float lengthTicks, int count)
{
    const int maximum = barMaximum(lengthTicks);
    bar->setRange(0, maximum);
    bar->setValue(std::clamp(count, 0, maximum));
}

} // namespace

frmPlayBackControl::frmPlayBackControl(Playback& playback, QWidget* parent)
    : QWidget(parent),
      playback_(playback),
      lblCaption_(new QLabel(this)),
      lblStepNumber_(new QLabel(this)),
      pbDelayIn_(makeBar(this)),
      pbFadeIn_(makeBar(this)),
      pbDelayOut_(makeBar(this)),
      pbFadeOut_(makeBar(this)),
      pbFollow_(makeBar(this))
{
    lblCaption_->setObjectName("lblCaption");
    lblStepNumber_->setObjectName("lblStepNumber");
    pbDelayIn_->setObjectName("pbDelayIn");
    pbFadeIn_->setObjectName("pbFadeIn");
    pbDelayOut_->setObjectName("pbDelayOut");
    pbFadeOut_->setObjectName("pbFadeOut");
    pbFollow_->setObjectName("pbFollow");

    auto* progress = new QFormLayout;
    progress->addRow(tr("Hold Time"), pbFollow_);
    progress->addRow(tr("Delay Up"), pbDelayIn_);
    progress->addRow(tr("Fade Up"), pbFadeIn_);
    progress->addRow(tr("DelayDown"), pbDelayOut_);
    progress->addRow(tr("Fade Dwn"), pbFadeOut_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblCaption_);
    layout->addWidget(lblStepNumber_);
    layout->addLayout(progress);
    refresh();
}

void frmPlayBackControl::refresh()
{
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
    showPhase(pbDelayIn_, p.delayUpTicks, p.delayUpCount);
    showPhase(pbFadeIn_, p.fadeUpTicks, p.fadeUpCount);
    showPhase(pbDelayOut_, p.delayDownTicks, p.delayDownCount);
    showPhase(pbFadeOut_, p.fadeDownTicks, p.fadeDownCount);
}

} // namespace brillor
