/*
 * Shows the grand master and passes the operator's actions to its model. Each fader change, button
 * click or timer tick calls the model first and then refresh(), which copies the model's fader,
 * caption and fade state back to the widgets. The model holds the fade and this window's timer
 * drives it: refresh() starts the timer when a fade begins, each tick moves the model on, and the
 * refresh after the last tick stops it. Code that starts or stops a fade directly on the model
 * must therefore call refresh() too.
 */
#include "MasterFader.h"

#include "engine/buttons/GrandMasterModel.h"
#include "engine/core/Prompter.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>

namespace brillor {

MasterFader::MasterFader(GrandMasterModel& model, const ZelIni& ini, Prompter& prompter, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      model_(model), ini_(ini), prompter_(prompter)
{
    setObjectName(QStringLiteral("MasterFader"));
    setWindowTitle(QStringLiteral("Grand Master"));
    // Needed for the palette's dark window colour to be painted by this widget.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x40, 0x40, 0x40));
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);

    sldrDimmer = new QSlider(Qt::Vertical, this);
    sldrDimmer->setObjectName(QStringLiteral("sldrDimmer"));
    sldrDimmer->setRange(0, 100);
    sldrDimmer->setMinimumHeight(220);
    cmdFadeOut = new QPushButton(this);
    cmdFadeOut->setObjectName(QStringLiteral("cmdFadeOut"));
    seconds = new QSpinBox(this);
    seconds->setObjectName(QStringLiteral("dtSeconds"));
    seconds->setRange(0, 59);
    hundredths = new QSpinBox(this);
    hundredths->setObjectName(QStringLiteral("dtHundredths"));
    hundredths->setRange(0, 99);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    QStringList functions{"intensity", "dimmer", "shutter", "color", "gobo", "focus"};
    // Sorted, the list reads color, dimmer, focus, gobo, intensity, shutter, so index 1 below is
    // "dimmer". A new entry that sorts before it would shift the selection. The box is disabled,
    // so the choice is only shown.
    functions.sort();
    Combo1->addItems(functions);
    Combo1->setCurrentIndex(1);
    Combo1->setEnabled(false);
    Combo1->setStyleSheet(QStringLiteral("QComboBox { background: red; color: white; }"));
    FadeOutTimer = new QTimer(this);
    FadeOutTimer->setInterval(kGrandMasterTickMs);

    auto* grid = new QGridLayout(this);
    grid->addWidget(sldrDimmer, 0, 0, 1, 2, Qt::AlignHCenter);
    grid->addWidget(cmdFadeOut, 1, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("ss:ms"), this), 2, 0, 1, 2);
    grid->addWidget(seconds, 3, 0);
    grid->addWidget(hundredths, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("channel function"), this), 4, 0, 1, 2);
    grid->addWidget(Combo1, 5, 0, 1, 2);

    {
        // The start values go in before the connections below are made and with signals blocked,
        // so loading them does not write the fade time back through fadeTimeChanged().
        const QSignalBlocker a(seconds), b(hundredths);
        seconds->setValue(model_.fadeSeconds());
        hundredths->setValue(model_.fadeHundredths());
    }
    connect(seconds, &QSpinBox::valueChanged, this, [this] { fadeTimeChanged(); });
    connect(hundredths, &QSpinBox::valueChanged, this, [this] { fadeTimeChanged(); });
    // valueChanged covers keys and the wheel as well as a drag. The refresh then shows the value
    // the model holds, and because it blocks the slider's signals this does not loop.
    connect(sldrDimmer, &QSlider::valueChanged, this, [this](int v) {
        model_.setFader(v);
        refresh();
    });
    connect(sldrDimmer, &QSlider::sliderPressed, this, [this] { model_.pressFader(); });
    connect(sldrDimmer, &QSlider::sliderReleased, this, [this] { model_.releaseFader(); });
    connect(cmdFadeOut, &QPushButton::clicked, this, [this] {
        model_.clickFadeButton();
        refresh();
    });
    connect(FadeOutTimer, &QTimer::timeout, this, [this] {
        model_.tick();
        refresh();
    });
    // Fills the fader and caption for the first time, and starts the timer if the model is already
    // fading.
    refresh();
}

void MasterFader::refresh()
{
    {
        // Without the block, each step of a running fade would return through valueChanged to
        // setFader() as if the operator had set it.
        const QSignalBlocker block(sldrDimmer);
        sldrDimmer->setValue(model_.fader());
    }
    cmdFadeOut->setText(QString::fromStdString(model_.fadeCaption()));
    // start() on a running QTimer begins its interval again, so it is called only when the timer
    // is idle; otherwise frequent refreshes would put off the next tick.
    if (model_.fadeRunning() && !FadeOutTimer->isActive())
        FadeOutTimer->start();
    else if (!model_.fadeRunning() && FadeOutTimer->isActive())
        FadeOutTimer->stop();
}

void MasterFader::fadeTimeChanged()
{
    // Both boxes are sent whichever one changed: 3 and 50 mean three and a half seconds.
    model_.setFadeTime(seconds->value(), hundredths->value(), &ini_);
}

void MasterFader::closeEvent(QCloseEvent* event)
{
    const bool yes = prompter_.message("Are you sure you want Close The Grand Master and Set all Dimmer channels to "
                                       "there previous State",
                                       MessageButtons::YesNo) == MessageAnswer::Yes;
    // Raised before the answer is acted on, while the window is still on screen, so listeners can
    // read its place after a no as well as a yes.
    closeQueried.raise();
    if (!yes) {
        event->ignore();
        return;
    }
    // Only a yes reaches the model. The refresh that follows brings the widgets and timer into
    // line with it, since closing hides this window without deleting it.
    model_.close();
    refresh();
    event->accept();
}

} // namespace brillor
