/*
 * Builds the wizard's fixed-size window by hand from twip coordinates and ties it to its
 * controller. User input goes only to the controller, which changes its state and announces it;
 * refresh then copies that whole state into the widgets. The subscription is made after the
 * widgets exist, because refresh touches nearly all of them.
 */
#include "ui/programmer/frmSequenceWizard.h"

#include "ui/core/SkinnedButton.h"
#include "ui/core/Twips.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>

namespace brillor {

namespace {

// Red sits in the low byte, so 0x0000FF is red and not blue as in an RGB literal.
constexpr int32_t kRed = 0x0000FF;  // Windows colour numbers
constexpr int32_t kGrey = 0x808080;

// Left, top, width and height are each converted by themselves, so edges that meet in twips can
// lie a pixel apart after rounding.
QRect twipsRect(int32_t left, int32_t top, int32_t width, int32_t height)
{
    return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

// The transparent background lets whatever lies behind the label show through, such as the fade
// panel under the two fade labels.
QLabel* whiteLabel(const QString& text, QWidget* parent, int pointSize, bool bold)
{
    auto* label = new QLabel(text, parent);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(pointSize);
    font.setBold(bold);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: rgb(224, 224, 224); background: transparent;"));
    return label;
}

} // namespace

frmSequenceWizard::frmSequenceWizard(WizardServices services, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint), controller_(std::move(services))
{
    setWindowTitle(QStringLiteral("Sequence Wizard"));
    setObjectName(QStringLiteral("frmSequenceWizard"));
    setFixedSize(twipsToPixels(kWidthTwips), twipsToPixels(kHeightTwips));
    setAutoFillBackground(true);
    QPalette back = palette();
    back.setColor(QPalette::Window, QColor(64, 64, 64));
    setPalette(back);

    title_ = whiteLabel(QStringLiteral("~Sequence Wizard~"), this, 12, true);
    title_->setAlignment(Qt::AlignCenter);
    // A new style sheet replaces the one whiteLabel set, so the text colour has to be given again
    // here.
    title_->setStyleSheet(QStringLiteral("color: white; background: rgb(192, 0, 0);"));
    title_->setGeometry(twipsRect(0, 0, kWidthTwips, 420));

    instructions_ = whiteLabel({}, this, 10, false);
    instructions_->setObjectName(QStringLiteral("lblInstuctions"));
    instructions_->setWordWrap(true);
    instructions_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    instructions_->setGeometry(twipsRect(150, 540, kWidthTwips - 300, 2400));

    // Made before the slider and the fade labels: siblings created later are stacked on top, so
    // the panel stays behind them.
    fadeBackground_ = new QFrame(this);
    fadeBackground_->setStyleSheet(
        QStringLiteral("background: rgb(40, 40, 40); border: 1px solid rgb(128, 128, 128); border-radius: 8px;"));
    fadeBackground_->setGeometry(twipsRect(150, 3000, kWidthTwips - 300, 900));
    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setObjectName(QStringLiteral("HSlider1"));
    slider_->setRange(0, WizardController::kSliderMaximum);
    slider_->setGeometry(twipsRect(300, 3090, kWidthTwips - 600, 330));
    fadeTime_ = whiteLabel(QStringLiteral("1:00 Seconds"), this, 10, true);
    fadeTime_->setObjectName(QStringLiteral("lblFadeTime"));
    fadeTime_->setGeometry(twipsRect(300, 3480, 2000, 330));
    bpm_ = whiteLabel(QStringLiteral("120 BPM"), this, 10, true);
    bpm_->setObjectName(QStringLiteral("lblBPM"));
    bpm_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    bpm_->setGeometry(twipsRect(kWidthTwips - 2300, 3480, 2000, 330));

    cmdAddVideoFile_ = new SkinnedButton(QStringLiteral("Add Media File To Sequence"), this);
    cmdAddVideoFile_->setObjectName(QStringLiteral("cmdAddVideoFile"));
    cmdAddVideoFile_->setGeometry(twipsRect(150, 3990, 2600, 375));
    cmdFadeScenes_ = new SkinnedButton(QStringLiteral("Fade Scenes"), this);
    cmdFadeScenes_->setObjectName(QStringLiteral("cmdFadeScenes"));
    cmdFadeScenes_->setThemeColour(kRed);
    cmdFadeScenes_->setGeometry(twipsRect(2850, 3990, kWidthTwips - 3000, 375));
    mediaFile_ = whiteLabel({}, this, 8, false);
    mediaFile_->setObjectName(QStringLiteral("lblMediaFileName"));
    mediaFile_->setGeometry(twipsRect(150, 4400, kWidthTwips - 300, 255));

    // Back and Next get only a size here; resizeEvent gives them their place.
    cmdBack_ = new SkinnedButton(QStringLiteral("Back"), this);
    cmdBack_->setObjectName(QStringLiteral("cmdBack"));
    cmdBack_->resize(twipsToPixels(1215), twipsToPixels(375));
    cmdNext_ = new SkinnedButton(QStringLiteral("Next"), this);
    cmdNext_->setObjectName(QStringLiteral("cmdNext"));
    cmdNext_->resize(twipsToPixels(1215), twipsToPixels(375));

    connect(cmdNext_, &QPushButton::clicked, this, [this] { controller_.cmdNext_Click(); });
    connect(cmdBack_, &QPushButton::clicked, this, [this] { controller_.cmdBack_Click(); });
    connect(cmdFadeScenes_, &QPushButton::clicked, this, [this] { controller_.cmdFadeScenes_Click(); });
    connect(cmdAddVideoFile_, &QPushButton::clicked, this, [this] { controller_.cmdAddVideoFile_Click(); });
    // Keys, the wheel and clicks on the groove arrive here. During a drag Qt emits both
    // valueChanged and sliderMoved, so without the test each step would reach sliderScroll twice.
    connect(slider_, &QSlider::valueChanged, this, [this](int value) {
        if (slider_->isSliderDown())
            return; // the drag's scroll handler runs instead
        controller_.sliderScroll(value);
    });
    connect(slider_, &QSlider::sliderMoved, this, [this](int value) { controller_.sliderScroll(value); });
    connect(slider_, &QSlider::sliderPressed, this, [this] { controller_.sliderMouseDown(); });
    connect(slider_, &QSlider::sliderReleased, this, [this] { controller_.sliderMouseUp(); });

    // Subscribed before load, so changes announced while loading are drawn. The refresh afterwards
    // draws the first state even if load announces nothing.
    controllerChanged_ = controller_.changed.subscribe([this] { refresh(); });
    controller_.load();
    refresh();
}

// Members go in reverse order of declaration, so the subscription ends before the controller it
// listens to.
frmSequenceWizard::~frmSequenceWizard() = default;

// Qt holds back the resize event of a hidden widget until it is shown, so both buttons exist by
// now although the constructor fixes the size before making them. At 4530 x 5370 twips Next starts
// at 3180 and Back at 30, both ending 400 above the bottom, apart from pixel rounding.
void frmSequenceWizard::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int32_t w = pixelsToTwips(width());
    const int32_t h = pixelsToTwips(height());
    cmdNext_->move(twipsToPixels(w - 1350), twipsToPixels(h - 400) - cmdNext_->height());
    cmdBack_->move(twipsToPixels(w - 4500), twipsToPixels(h - 400) - cmdBack_->height());
}

// Any close of the window, by its title bar or by code, tells the controller here. Deleting the
// window directly does not pass through this handler.
void frmSequenceWizard::closeEvent(QCloseEvent* event)
{
    controller_.unloaded();
    QWidget::closeEvent(event);
}

void frmSequenceWizard::refresh()
{
    const WizardController& c = controller_;
    instructions_->setText(QString::fromStdString(c.instructions));
    cmdNext_->setText(QString::fromStdString(c.nextCaption));
    cmdBack_->setText(QString::fromStdString(c.backCaption));
    cmdAddVideoFile_->setVisible(c.mediaButtonsVisible);
    cmdFadeScenes_->setVisible(c.mediaButtonsVisible);
    cmdFadeScenes_->setThemeColour(c.fadeScenesRed ? kRed : kGrey);
    for (QWidget* w : {static_cast<QWidget*>(fadeBackground_), static_cast<QWidget*>(slider_),
                       static_cast<QWidget*>(fadeTime_), static_cast<QWidget*>(bpm_)})
        w->setVisible(c.fadeControlsVisible);
    {
        // Without the blocker, setting the value outside a drag would come back through
        // valueChanged as if the user had scrolled.
        const QSignalBlocker block(slider_);
        slider_->setValue(c.sliderValue);
    }
    fadeTime_->setText(QString::fromStdString(c.fadeTimeLabel));
    bpm_->setText(QString::fromStdString(c.bpmLabel));
    mediaFile_->setVisible(c.mediaLabelVisible);
    mediaFile_->setText(QString::fromStdString(c.mediaFileName));
    // The tooltip gives the full name when it is too long for the label.
    mediaFile_->setToolTip(mediaFile_->text());
}

} // namespace brillor
