/*
 * Draws a yes-or-no question held by the model and passes the answer back to it. Both buttons tell
 * the model first and then call refresh(), which reads the model's visible flag to decide whether
 * the window stays.
 */
#include "ui/show/DialogConfirmWindow.h"

#include "engine/show/DialogConfirm.h"
#include "ui/core/FormOnTop.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace brillor {

// The model is held by reference and must outlive the window. Nothing here listens to it, so code
// that changes the model has to call refresh() for the change to show.
DialogConfirmWindow::DialogConfirmWindow(DialogConfirm& model, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), model_(model)
{
    setObjectName(QStringLiteral("DialogConfirm"));
    setModal(false);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(64, 64, 64));
    p.setColor(QPalette::WindowText, Qt::white);
    setPalette(p);

    label_ = new QLabel(this);
    label_->setObjectName(QStringLiteral("Dialoglabel"));
    label_->setWordWrap(true);
    QFont font = label_->font();
    font.setPointSizeF(11);
    label_->setFont(font);
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("OKButton"));
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_->setObjectName(QStringLiteral("CancelButton"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_);
    layout->addLayout(buttons);
    setMinimumWidth(420);

    connect(ok_, &QPushButton::clicked, this, [this] {
        // Out of the way of what OK opens (the new show's save dialog); back when the
        // question is one OK does not act on.
        hide();
        model_.OKButton_Click();
        refresh();
    });
    connect(cancel_, &QPushButton::clicked, this, &DialogConfirmWindow::reject);
}

// QDialog::reject() is not called, so no rejected or finished signal is sent, and the window
// closes only if the model has cleared its visible flag.
void DialogConfirmWindow::reject()
{
    model_.CancelButton_Click();
    refresh();
}

void DialogConfirmWindow::refresh()
{
    if (!model_.visible) {
        hide();
        return;
    }
    setWindowTitle(QString::fromStdString(model_.caption));
    label_->setText(QString::fromStdString(model_.Dialoglabel));
    // Showing and the on-top setting happen only on the way from hidden to shown; a refresh of an
    // open window just changes its texts and brings it forward.
    if (!isVisible()) {
        show();
        setFormOnTop(*this, formOnTop);
    }
    raise();
    activateWindow();
}

} // namespace brillor
