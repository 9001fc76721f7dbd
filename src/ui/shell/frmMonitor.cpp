/*
 * Asks the operator to pick a monitor and hands back its number. The chooser supplies the
 * picture's size, the button rectangles and the colours, and is told of each click; the dialog
 * only draws them and keeps the result until exec returns. ShowMonitorDialog finds the monitor to
 * open on, builds the dialog, centres it there and reads the result before the dialog is
 * destroyed.
 */
#include "ui/shell/frmMonitor.h"

#include "ui/core/SkinnedButton.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include <cmath>

namespace brillor {

namespace {
int px(double v) { return static_cast<int>(std::lround(v)); }

void paintBackground(QWidget* w, const QColor& colour)
{
    // Without this flag Qt does not fill a plain child widget with its Window colour, and the
    // parent shows through.
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    w->setPalette(p);
}
} // namespace

frmMonitor::frmMonitor(const clsMonitors& monitors, int64_t baseHandle, bool& fullScreen, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint),
      chooser_(monitors, baseHandle, fullScreen)
{
    setObjectName(QStringLiteral("frmMonitor"));
    setModal(true);
    setWindowTitle(QStringLiteral("Caption"));
    paintBackground(this, QColor(64, 64, 64));

    picDesktop_ = new QWidget(this);
    picDesktop_->setObjectName(QStringLiteral("picDesktop"));
    paintBackground(picDesktop_, Qt::black);
    // Each side is held to at least one pixel, so a very small scale cannot give an empty picture.
    picDesktop_->setGeometry(8, 8, std::max(1, px(chooser_.pictureWidth())), std::max(1, px(chooser_.pictureHeight())));

    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(15.75);
    font.setBold(true);
    for (std::size_t i = 0; i < chooser_.buttonCount(); ++i) {
        auto* b = new SkinnedButton(QStringLiteral("Monitor %1").arg(i + 1), picDesktop_);
        b->setObjectName(QStringLiteral("cmdMonitor(%1)").arg(i));
        b->setFont(font);
        const PixelRect r = chooser_.buttonRect(i);
        b->setGeometry(px(r.left), px(r.top), std::max(1, px(r.width)), std::max(1, px(r.height)));
        // The handler uses ok_, which is created further down; it runs only on a click, when the
        // constructor has long filled the pointer.
        connect(b, &QPushButton::clicked, this, [this, i] {
            chooser_.clickMonitor(i);
            refreshColours();
            ok_->setEnabled(true);
            ok_->setFocus();
        });
        monitors_.push_back(b);
    }

    // QRect::bottom() is top + height - 1, so the 1 leads to the first row under the picture: a
    // height of 200 gives 207 + 1 + 8 = 216.
    const int below = picDesktop_->geometry().bottom() + 1 + 8;
    lblPrompt_ = new QLabel(QStringLiteral("Prompt"), this);
    lblPrompt_->setObjectName(QStringLiteral("lblPrompt"));
    QPalette white = lblPrompt_->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    lblPrompt_->setPalette(white);
    chkFullScreen_ = new QCheckBox(QStringLiteral("Playback Fullscreen"), this);
    chkFullScreen_->setObjectName(QStringLiteral("chkFullScreen"));
    chkFullScreen_->setPalette(white);
    connect(chkFullScreen_, &QCheckBox::clicked, this, [this](bool on) { chooser_.clickFullScreen(on); });

    ok_ = new SkinnedButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("cmdAction(0)"));
    cancel_ = new SkinnedButton(QStringLiteral("Cancel"), this);
    cancel_->setObjectName(QStringLiteral("cmdAction(1)"));
    // The result is stored before accept() ends the dialog. accept() does not emit rejected, so
    // the handler below cannot set it back to 0.
    connect(ok_, &QPushButton::clicked, this, [this] {
        result_ = chooser_.ok();
        accept();
    });
    connect(cancel_, &QPushButton::clicked, this, [this] {
        result_ = chooser_.cancel();
        reject();
    });
    // The close box answers as Cancel does.
    connect(this, &QDialog::rejected, this, [this] { result_ = 0; });

    const int buttonW = 80, buttonH = 37; // 1200 x 555 twips
    const int innerW = picDesktop_->width() + 16 + 4;
    const int innerH = buttonH + 24 + picDesktop_->height() + 24;
    // The prompt and the box stand left of OK and Cancel, wide enough for the box's caption.
    const int captionW = std::max(120, chkFullScreen_->sizeHint().width());
    // The fixed parts add up to 188, which is also what the label's width falls short of the
    // window's. At the minimum the label is thus exactly captionW wide: 120 gives a window of 308,
    // and 308 - 188 = 120.
    setFixedSize(std::max(innerW, 2 * buttonW + 8 + 8 + 4 + 8 + captionW), innerH);
    cancel_->setGeometry(width() - 8 - buttonW, below, buttonW, buttonH);
    ok_->setGeometry(cancel_->x() - 8 - buttonW, below, buttonW, buttonH);
    lblPrompt_->setGeometry(8, below, ok_->x() - 8 - 4, 20);
    chkFullScreen_->setGeometry(8, below + 20, lblPrompt_->width(), 22);
    refreshColours();
}

void frmMonitor::setPrompt(const QString& prompt) { lblPrompt_->setText(prompt); }

void frmMonitor::refreshColours()
{
    for (std::size_t i = 0; i < monitors_.size(); ++i)
        monitors_[i]->setThemeColour(chooser_.buttonColour(i));
}

int32_t ShowMonitorDialog(const clsMonitors& monitors, bool& fullScreen, const QString& prompt, const QString& caption,
                          QWidget* owner)
{
    // The picture's width follows the monitor the dialog opens on.
    const QScreen* screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    int64_t base = 0;
    if (screen) {
        const QScreen* primary = QGuiApplication::primaryScreen();
        const QPoint origin = primary ? primary->geometry().topLeft() : QPoint();
        // The lookup takes points relative to the primary's top left corner. With the primary
        // starting at x = 1920, a screen from 0 to 1919 has its centre at 959 and is looked up at
        // 959 - 1920 = -961.
        base = monitors.GetMonitorFromXYPoint(screen->geometry().center().x() - origin.x(),
                                              screen->geometry().center().y() - origin.y(), true);
    }
    frmMonitor dialog(monitors, base, fullScreen, owner);
    dialog.setDialogCaption(caption);
    dialog.setPrompt(prompt);
    // In the middle of the owner's monitor, the primary without one.
    const auto at = monitors.CenterFormOnMonitor(dialog.width() * 15, dialog.height() * 15, base);
    const QScreen* primary = QGuiApplication::primaryScreen();
    const QPoint origin = primary ? primary->geometry().topLeft() : QPoint();
    // Sizes went in as twips, 15 to a pixel, so the position is divided back, and the primary's
    // origin is added to return to Qt's coordinates: 3000 with an origin of 0 is pixel 200.
    dialog.move(static_cast<int>(at.left / 15) + origin.x(), static_cast<int>(at.top / 15) + origin.y());
    dialog.exec();
    return dialog.DialogResult();
}

} // namespace brillor
