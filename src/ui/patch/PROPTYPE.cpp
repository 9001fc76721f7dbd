/*
 * Shows three settings of one channel as check boxes over a ChannelPropertiesModel. A click goes
 * straight to the model's setter, so there is no OK step and nothing to cancel. In the other
 * direction fill() copies the model into the boxes, after a channel is chosen and whenever the
 * window becomes active.
 */
#include "ui/patch/PROPTYPE.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace brillor {

PROPTYPE::PROPTYPE(ShowState& show, QWidget* parent) : QDialog(parent), model_(show)
{
    setObjectName(QStringLiteral("PROPTYPE"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    channel_ = new QLabel;
    channel_->setObjectName(QStringLiteral("lblChannel"));
    layout->addWidget(channel_);
    const auto box = [&](const char* caption, const char* name) {
        auto* c = new QCheckBox(QString::fromLatin1(caption));
        c->setObjectName(QString::fromLatin1(name));
        layout->addWidget(c);
        return c;
    };
    fade_ = box("Fade Channel", "fade");
    invert_ = box("Invert Channel Output", "INVALL");
    fadeOut_ = box("Fade Out Channel", "chkIsFadeOutChannel");
    auto* close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("cmdClose"));
    layout->addWidget(close);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // toggled fires for changes made by code as well as by clicks, so fill() has to block these
    // boxes or it would write back what it shows.
    connect(fade_, &QCheckBox::toggled, this, [this](bool on) { model_.setFade(on); });
    connect(invert_, &QCheckBox::toggled, this, [this](bool on) { model_.setInvert(on); });
    connect(fadeOut_, &QCheckBox::toggled, this, [this](bool on) { model_.setFadeOut(on); });
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    model_.load();
    setMinimumWidth(220);
}

void PROPTYPE::updatePropWindow(int32_t c)
{
    model_.updatePropWindow(c);
    fill();
}

// The caption serves twice: "37" becomes the title and "DMX Channel 37" the label. The three
// blockers last to the end of the function, covering all the setChecked() calls.
void PROPTYPE::fill()
{
    setWindowTitle(QString::fromStdString(model_.caption));
    channel_->setText(QStringLiteral("DMX Channel %1").arg(QString::fromStdString(model_.caption)));
    // Filling shows the tables; it changes nothing.
    const QSignalBlocker a(fade_), b(invert_), c(fadeOut_);
    fade_->setChecked(model_.fade);
    invert_->setChecked(model_.invert);
    fadeOut_->setChecked(model_.fadeOut);
}

// Coming back to the window lets the model act first and then shows its values, so the boxes do
// not keep an older state. The event still goes on to QDialog, which needs it for its own
// handling.
bool PROPTYPE::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) {
        model_.activate();
        fill();
    }
    return QDialog::event(event);
}

} // namespace brillor
