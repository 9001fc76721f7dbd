#include "ui/show/SplashWindow.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace brillor {
namespace {
constexpr int px(int twips) { return twips / 15; }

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
    label->setGeometry(px(5760), px(yTwips), px(8985 - 5760), px(195));
    return label;
}
} // namespace

SplashWindow::SplashWindow(const ProgramVersion& version, const QString& copyright, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::Tool)
{
    setObjectName(QStringLiteral("frmBrillorSplash"));
    setFixedSize(px(8985), px(2685));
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
    picture->setGeometry(px(300), px(600), px(5200), px(1200));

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
    if (!isVisible())
        show();
    loadlable_->setText(QString::fromStdString(text));
    loadlable_->repaint();
}

void SplashWindow::closeSplash() { close(); }

QString SplashWindow::statusText() const { return loadlable_->text(); }
QString SplashWindow::versionText() const { return lblVersion_->text(); }

} // namespace brillor
