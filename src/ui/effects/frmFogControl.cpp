/*
 * Frames the fog controller's view in a black panel with a caption strip and a close button of its
 * own. The constructor makes the children and resizeEvent() places them, so all three must exist
 * before the first resize arrives. Closing only hides the panel, so it can be shown again with its
 * state.
 */
#include "ui/effects/frmFogControl.h"

#include "ui/core/Twips.h"
#include "ui/effects/FogControllerView.h"

#include <QLabel>
#include <QPushButton>

namespace brillor {

namespace {
// The control's place inside the window, in twips.
constexpr int kControlLeft = 90;
constexpr int kControlTop = 180;
// The margins cover both sides of the control: 140 less the 90 on the left leaves 50 twips on the
// right, and 200 less the 180 on top leaves 20 below.
constexpr int kWidthMargin = 140;
constexpr int kHeightMargin = 200;
} // namespace

frmFogControl::frmFogControl(FogController& controller, QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("frmFogControl"));
    setWindowTitle(QStringLiteral("Fog Control"));
    // Without this a child widget does not paint its palette's window colour, and the black set
    // below would not show.
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    black.setColor(QPalette::WindowText, Qt::white);
    setPalette(black);
    caption_ = new QLabel(QStringLiteral("Fog/Haze Controller"), this);
    QFont small = caption_->font();
    small.setPixelSize(twipsToPixels(kControlTop) - 2); // fits the strip above the control
    caption_->setFont(small);
    caption_->move(twipsToPixels(kControlLeft), 0);
    fogController1 = new FogControllerView(controller, this);
    cmdClose = new QPushButton(QStringLiteral("X"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setToolTip(QStringLiteral("Close Fog Control (Insert still fogs)"));
    // A click on the button leaves the keyboard focus where it was.
    cmdClose->setFocusPolicy(Qt::NoFocus);
    cmdClose->setFont(small);
    cmdClose->setStyleSheet(QStringLiteral("QPushButton { color: white; background: #404040; border: 1px solid #808080;"
                                           " padding: 0px; } QPushButton:hover { background: #c00000; }"));
    connect(cmdClose, &QPushButton::clicked, this, [this] {
        // Inside the work area the frame around this window is what shows.
        QWidget* shown = parentWidget() ? parentWidget() : this;
        shown->hide();
    });
    setFrameStyle(QFrame::Box | QFrame::Plain); // the border around the whole window
    setMinimumSize(120, 80);
}

QRect frmFogControl::placement(const QSize& screenTwips, int32_t topTwips)
{
    // A screen of 15360 by 11520 twips gives a width of 3840 - 100 = 3740 and a height of 2419,
    // the fraction of 2419.2 being dropped.
    return QRect(0, topTwips, screenTwips.width() / 4 - 100, static_cast<int>(screenTwips.height() * 0.21));
}

void frmFogControl::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    const int strip = twipsToPixels(kControlTop);
    // The button is one and a half strips wide, so a strip of 12 pixels gives 18. The caption
    // stops where the button starts, 2 pixels being kept free at the right edge.
    const int closeWidth = strip + strip / 2;
    caption_->resize(width() - closeWidth - 2, strip);
    cmdClose->setGeometry(width() - closeWidth - 2, 0, closeWidth, strip);
    cmdClose->raise();
    fogController1->setGeometry(twipsToPixels(kControlLeft), twipsToPixels(kControlTop),
                                twipsToPixels(pixelsToTwips(width()) - kWidthMargin),
                                twipsToPixels(pixelsToTwips(height()) - kHeightMargin));
}

} // namespace brillor
