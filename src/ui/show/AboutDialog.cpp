/*
 * Builds a white window of fixed size in its constructor: a single column of labels and dividing
 * lines with a button at the foot. The texts come from the caller and from version.versionLabel(),
 * and are read once, so later changes do not reach an open window.
 */
#include "ui/show/AboutDialog.h"

#include "ui/show/WindowsColour.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace brillor {

// CustomizeWindowHint with only the title hint leaves out the title bar's close box, so the Close
// button or Escape ends the dialog.
AboutDialog::AboutDialog(const QString& title, const ProgramVersion& version, const QString& copyright,
                         QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("About"));
    setWindowTitle(QStringLiteral("About ") + title);
    // Twips divided by 15 give pixels: 5805 / 15 is 387 and 4920 / 15 is 328.
    setFixedSize(5805 / 15, 4920 / 15);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, Qt::black);
    setPalette(p);

    auto* layout = new QVBoxLayout(this);
    auto* picture = new QLabel(title, this);
    picture->setObjectName(QStringLiteral("picIcon"));
    picture->setAlignment(Qt::AlignCenter);
    picture->setFixedHeight(1635 / 15);
    picture->setFont(QFont(QStringLiteral("Arial"), 28, QFont::Bold));
    layout->addWidget(picture);

    auto addLine = [&] {
        auto* line = new QFrame(this);
        line->setFrameShape(QFrame::HLine);
        layout->addWidget(line);
    };
    auto* lblTitle = new QLabel(title, this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setFont(QFont(QStringLiteral("MS Sans Serif"), 12, QFont::Bold));
    layout->addWidget(lblTitle);
    addLine();
    auto* lblVersion = new QLabel(QString::fromStdString(version.versionLabel()), this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    layout->addWidget(lblVersion);
    auto* copyrightLabel = new QLabel(copyright, this);
    copyrightLabel->setObjectName(QStringLiteral("copyright"));
    copyrightLabel->setWordWrap(true);
    layout->addWidget(copyrightLabel);
    addLine();
    // The stretch takes up the spare height, which keeps the button at the bottom edge.
    layout->addStretch();

    auto* cmdOK = new QPushButton(QStringLiteral("Close"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    setThemeColour(cmdOK, 16711680, 16777215);
    layout->addWidget(cmdOK);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    // Centred on the screen, not on the window that opened it.
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    // Uses the fixed size set above: on an available area of 1920 by 1040 at the origin, the
    // centre (959, 519) less (193, 163) puts the corner at (766, 356). With no screen the position
    // is left to the system.
    if (screen)
        move(screen->availableGeometry().center() - rect().center());
}

} // namespace brillor
