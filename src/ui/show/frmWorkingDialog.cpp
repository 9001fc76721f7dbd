/*
 * Builds a small fixed-size window with one caption, and lets the caller change that caption and
 * see it drawn straight away.
 */
#include "ui/show/frmWorkingDialog.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace brillor {

frmWorkingDialog::frmWorkingDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool)
{
    setObjectName(QStringLiteral("frmWorkingDialog"));
    // 4470 x 945 twips on the dark grey of the program's dialogs.
    setFixedSize(298, 63);
    setStyleSheet(QStringLiteral("QDialog { background: rgb(64, 64, 64); } "
                                 "QLabel { color: white; font-size: 13.5pt; background: transparent; }"));
    auto* layout = new QVBoxLayout(this);
    label_ = new QLabel(QString::fromLatin1(kWorkingText), this);
    label_->setObjectName(QStringLiteral("lblCaption"));
    label_->setAlignment(Qt::AlignCenter);
    label_->setWordWrap(true);
    layout->addWidget(label_);
    // Subtracting half the window's size centres it: on a 1920 x 1040 work area, (959, 519) less
    // (148, 31) gives (811, 488).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void frmWorkingDialog::setCaption(const QString& text)
{
    label_->setText(text);
    // setText alone only schedules a paint for the event loop; repaint shows the new text even if
    // the caller then keeps the thread busy.
    label_->repaint();
}

QString frmWorkingDialog::caption() const { return label_->text(); }

} // namespace brillor
