/*
 * Shows a fixed-size window with a message above a bar, for work that reports its progress while
 * it runs. The work sets the maximum, then the value as it advances; text and value are painted at
 * once.
 */
#include "ui/show/ProgressDialog.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace brillor {

ProgressDialog::ProgressDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("Progress"));
    setWindowTitle(QStringLiteral("Progress"));
    // Whole-number division gives 312 by 119 pixels.
    setFixedSize(4680 / 15, 1785 / 15);
    if (parent)
        setWindowIcon(parent->window()->windowIcon());
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(64, 64, 64));
    p.setColor(QPalette::WindowText, Qt::white);
    setPalette(p);

    label_ = new QLabel(
        QStringLiteral("Writing Sequences, Please Wait. This Process Could take up to 5 Minutes."), this);
    label_->setWordWrap(true);
    QFont labelFont(QStringLiteral("MS Sans Serif"));
    labelFont.setPointSizeF(13.5);
    label_->setFont(labelFont);
    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("ProgressBar1"));
    bar_->setRange(0, 100);
    bar_->setValue(0);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_);
    layout->addWidget(bar_);
}

void ProgressDialog::setText(const QString& text)
{
    label_->setText(text);
    // repaint draws now; update would wait for the event loop, which a job on this thread holds
    // up.
    label_->repaint();
}

// The minimum stays 0, so with a maximum of 40 a value of 10 fills a quarter of the bar.
void ProgressDialog::setMaximum(int maximum) { bar_->setMaximum(maximum); }

void ProgressDialog::setValue(int value)
{
    bar_->setValue(value);
    bar_->repaint();
}

} // namespace brillor
