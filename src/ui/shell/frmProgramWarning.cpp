/*
 * Lays out a message and three buttons at a fixed design size, then lets a sizer fit them to
 * whatever size the bar is given. Each button passes its click straight to the model, which also
 * supplies the message; the bar decides nothing itself. A press on the bar's own surface or on the
 * message takes the same path as the third button. placeOver fetches the text and copies the
 * desk's geometry, and a change of size then reaches the sizer through resizeEvent.
 */
#include "ui/shell/frmProgramWarning.h"

#include "engine/shell/ProgramWarning.h"
#include "ui/core/SkinnedButton.h"

#include <QLabel>
#include <QMouseEvent>

namespace brillor {

namespace {
SkinnedButton* button(QWidget* parent, const char* name, const char* caption, const char* tip, QRect at)
{
    auto* b = new SkinnedButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(QString::fromLatin1(tip));
    b->setThemeColour(0x404040);
    b->setCaptionColour(0xFFFFFF);
    b->setGeometry(at);
    // The tag has to be set before the constructor's last step, where the sizer records the
    // controls' places.
    clsSizeFormControls::tagForSize(b);
    return b;
}
} // namespace

frmProgramWarning::frmProgramWarning(ProgramWarning& model, QWidget* parent)
    : QWidget(parent), model_(model), message_(new QLabel(this))
{
    setObjectName(QStringLiteral("frmProgramWarning"));
    setAttribute(Qt::WA_StyledBackground, true);
    setAutoFillBackground(true);
    QPalette teal = palette();
    teal.setColor(QPalette::Window, QColor(0, 64, 64));
    setPalette(teal);
    resize(kDesignWidth, kDesignHeight);

    message_->setObjectName(QStringLiteral("lblPlaybackWarning"));
    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(true);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(18);
    message_->setFont(arial);
    QPalette grey = message_->palette();
    grey.setColor(QPalette::WindowText, QColor(224, 224, 224));
    message_->setPalette(grey);
    message_->setGeometry(10, 5, 740, 105);
    clsSizeFormControls::tagForSize(message_);
    message_->installEventFilter(this);

    // The three buttons are 165 wide and 10 apart: 760 + 165 + 10 = 935, 935 + 165 + 10 = 1110,
    // and the last ends at 1275, 5 short of the design width.
    newButton_ = button(this, "cmdNewButton", "Create New Button / Sequence",
                        "This will open a new playback so everything that is programmed from this point will be saved.",
                        QRect(760, 15, 165, 85));
    blind_ = button(this, "cmdCreateBlind", "Create New Button / Sequence Blind",
                    "This will open a new playback so everything that is programmed from this point will be saved and "
                    "will be done in blind mode.",
                    QRect(935, 15, 165, 85));
    editCurrent_ = button(this, "cmdEditCurrent", "Edit Current Look On Current Playback (Default)",
                          "Normal Mode, No Need to press this button, this is default behavior", QRect(1110, 15, 165, 85));
    connect(newButton_, &QPushButton::clicked, this, [this] { model_.cmdNewButton_Click(); });
    connect(blind_, &QPushButton::clicked, this, [this] { model_.cmdCreateBlind_Click(); });
    connect(editCurrent_, &QPushButton::clicked, this, [this] { model_.cmdEditCurrent_Click(); });
    // Recorded at the design size, before the bar takes the desk's place.
    sizer_.GetLocation(*this);
}

void frmProgramWarning::placeOver(const QWidget& desk)
{
    message_->setText(QString::fromStdString(model_.message()));
    // geometry() is relative to the parent, so the copy fits only while both widgets share one.
    // Raising puts the bar above its sibling; whether it is visible is left alone.
    setGeometry(desk.geometry());
    raise();
}

void frmProgramWarning::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    sizer_.ResizeControls(*this);
}

void frmProgramWarning::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    model_.cmdEditCurrent_Click();
}

bool frmProgramWarning::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true ends the press here. A label can let it pass up to the bar, where
    // mousePressEvent would call the model a second time.
    if (watched == message_ && event->type() == QEvent::MouseButtonPress) {
        model_.cmdEditCurrent_Click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace brillor
