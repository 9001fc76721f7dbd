/*
 * Builds the small tap-sync strip and routes its two buttons. Each click asks the audioTrigger
 * seat afresh, so a trigger seated after construction is picked up without rewiring. With a
 * trigger seated, a tap goes to it and the settings button toggles its window; with none, a tap
 * leaves as the tapped signal carrying the radio choice, and the settings button does nothing.
 */
#include "ui/buttons/TapSyncPanel.h"

#include "ui/core/SkinnedButton.h"
#include "ui/core/Twips.h"

#include <QRadioButton>

namespace brillor {

namespace {
int px(int32_t twips) { return twipsToPixels(twips); }
} // namespace

TapSyncPanel::TapSyncPanel(QWidget* parent)
    : QWidget(parent), cmdTap_(new SkinnedButton(QStringLiteral("Tap Sync"), this)),
      global_(new QRadioButton(QStringLiteral("Global"), this)),
      audioOnly_(new QRadioButton(QStringLiteral("Audio Only"), this)),
      cmdSettings_(new SkinnedButton(QStringLiteral("Trigger Settings"), this))
{
    setObjectName(QStringLiteral("tapSyncPanel"));
    setFixedSize(px(3930), px(795));
    cmdTap_->setObjectName(QStringLiteral("cmdTap"));
    cmdTap_->setGeometry(px(45), px(45), px(1590), px(690));
    cmdTap_->setThemeColour(16576);
    cmdTap_->setToolTip(QStringLiteral("Tap to the Beat or press the END key on your keyboard to activate"));
    global_->setGeometry(px(1665), px(45), px(1275), px(285));
    audioOnly_->setGeometry(px(1665), px(495), px(1275), px(285));
    // White bold text on black, with a mark drawn to match.
    for (QRadioButton* o : {global_, audioOnly_})
        o->setStyleSheet(QStringLiteral(
            "QRadioButton { color: white; background: black; font: bold 7pt; }"
            "QRadioButton::indicator { width: 8px; height: 8px; border-radius: 5px; border: 1px solid white; }"
            "QRadioButton::indicator:checked { background: white; }"));
    // Radio buttons with the same parent exclude each other, so this one call also settles
    // global_: globalChosen() answers false until the operator picks "Global".
    audioOnly_->setChecked(true);
    cmdSettings_->setObjectName(QStringLiteral("cmdSettings"));
    cmdSettings_->setGeometry(px(3015), px(45), px(870), px(690));
    cmdSettings_->setThemeColour(16576);
    cmdSettings_->setToolTip(QStringLiteral("Activate audio input and adjust other settings"));
    connect(cmdTap_, &QPushButton::clicked, this, [this] { cmdTap_Click(); });
    connect(cmdSettings_, &QPushButton::clicked, this, [this] { cmdSettings_Click(); });
}

bool TapSyncPanel::globalChosen() const { return global_->isChecked(); }

void TapSyncPanel::cmdTap_Click()
{
    // A tap goes one way only, to the trigger or out as the signal. The Global/Audio Only choice
    // travels only with the signal; tapTempo() takes no argument.
    if (TapSyncTarget* trigger = audioTrigger.get())
        trigger->tapTempo();
    else
        emit tapped(globalChosen());
}

void TapSyncPanel::cmdSettings_Click()
{
    TapSyncTarget* trigger = audioTrigger.get();
    if (!trigger) // the program seats its audio trigger before the panel is shown
        return;
    // The trigger's own window state decides, not the button's text, so the toggle keeps no second
    // flag here.
    if (trigger->triggerWindowVisible()) {
        trigger->showTriggerWindow(false, 0);
        cmdSettings_->setThemeColour(16512);
        cmdSettings_->setText(QStringLiteral("Trigger Settings"));
        return;
    }
    // The window's left edge is that of the parent, converted to screen coordinates; a panel
    // without a parent uses its own.
    const QWidget* frame = parentWidget() ? parentWidget() : this;
    trigger->showTriggerWindow(true, frame->mapToGlobal(QPoint(0, 0)).x());
    cmdSettings_->setText(QStringLiteral("Press to Hide"));
    cmdSettings_->setThemeColour(255);
}

} // namespace brillor
