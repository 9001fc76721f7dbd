/*
 * Builds a fixed-size black window with hand-placed labels and keeps its status line current while
 * start-up runs. Positions are given in twips and converted when each label is placed. status
 * shows the window if needed and redraws the line at once; the text getters read the labels, which
 * hold the only copy here.
 */
#include "ui/show/SplashWindow.h"
#include "ui/core/Twips.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace brillor {
namespace {

// Makes one line of the text column on the right. Left edge and width are fixed, callers choose
// the top, font and colour, and the parent owns the label.
QLabel* addLabel(QWidget* parent, const QString& name, const QString& text, int yTwips, double points, bool bold,
                 const QColor& colour)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(bold);
    label->setFont(font);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
    label->setAttribute(Qt::WA_TranslucentBackground);
    // The column runs from 5760 to 8985 twips, the window's own width, so a line is 3225 twips
    // wide and ends at the right edge.
    label->setGeometry(twipsToPixels(5760), twipsToPixels(yTwips), twipsToPixels(8985 - 5760), twipsToPixels(195));
    return label;
}
} // namespace

SplashWindow::SplashWindow(const ProgramVersion& version, const QString& copyright, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::Tool)
{
    setObjectName(QStringLiteral("frmBrillorSplash"));
    setFixedSize(twipsToPixels(8985), twipsToPixels(2685));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);

    auto* picture = new QLabel(QStringLiteral("Brillor"), this);
    picture->setObjectName(QStringLiteral("imgSplash"));
    QFont big(QStringLiteral("Arial"), 36, QFont::Bold);
    picture->setFont(big);
    QPalette pp = picture->palette();
    pp.setColor(QPalette::WindowText, Qt::white);
    picture->setPalette(pp);
    picture->setGeometry(twipsToPixels(300), twipsToPixels(600), twipsToPixels(5200), twipsToPixels(1200));

    addLabel(this, QStringLiteral("lblProduct"), QStringLiteral("Stage Lighting Control"), 1830, 8.25, true, Qt::white);
    lblVersion_ = addLabel(this, QStringLiteral("lblVersion"), QString::fromStdString(version.versionLabel()), 2025,
                           8.25, true, Qt::white);
    loadlable_ = addLabel(this, QStringLiteral("loadlable"), QString(), 2250, 6.75, false, Qt::white);
    addLabel(this, QStringLiteral("lblCopyright"), copyright, 2430, 6.75, false, QColor(128, 128, 128));

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void SplashWindow::status(const std::string& text)
{
    // A status text sent after closeSplash would bring the window back, so closing must come last.
    if (!isVisible())
        show();
    loadlable_->setText(QString::fromStdString(text));
    // Draws the text immediately; an ordinary update would wait for the event loop, which busy
    // start-up code may not reach before the next text.
    loadlable_->repaint();
}

void SplashWindow::closeSplash() { close(); }

QString SplashWindow::statusText() const { return loadlable_->text(); }
QString SplashWindow::versionText() const { return lblVersion_->text(); }

} // namespace brillor
