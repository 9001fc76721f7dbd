#include "ui/show/NameDialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace brillor {

NameDialog::NameDialog(ShowContext& ctx, RenameTargets& targets, NameDialogModel model, QWidget* parent)
    : QDialog(parent, Qt::Tool), ctx_(ctx), targets_(targets), model_(std::move(model))
{
    setObjectName(QStringLiteral("Dialog"));
    // Renaming a sequence file keeps the dialog above the playback window it came from.
    if (model_.renamingSequence())
        setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowTitle(QString::fromStdString(model_.caption));
    setFixedSize(6000 / 15, 1170 / 15);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(64, 64, 64));
    p.setColor(QPalette::WindowText, Qt::white);
    setPalette(p);

    label1_ = new QLabel(QString::fromStdString(model_.prompt), this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setFont(QFont(QStringLiteral("MS Sans Serif"), 12));
    text1_ = new QLineEdit(QString::fromStdString(model_.text), this);
    text1_->setObjectName(QStringLiteral("Text1"));
    QFont boxFont(QStringLiteral("MS Sans Serif"));
    boxFont.setPointSizeF(9.75);
    boxFont.setBold(true);
    text1_->setFont(boxFont);
    text1_->selectAll();
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("OKButton"));
    ok_->setAutoDefault(false);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_->setObjectName(QStringLiteral("CancelButton"));
    cancel_->setAutoDefault(false);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->addWidget(label1_, 0, 0);
    layout->addWidget(ok_, 0, 1);
    layout->addWidget(text1_, 1, 0);
    layout->addWidget(cancel_, 1, 1);

    connect(ok_, &QPushButton::clicked, this, &NameDialog::applyOk);
    connect(text1_, &QLineEdit::returnPressed, this, &NameDialog::applyOk);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    text1_->setFocus();
}

void NameDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Opened from a menu over another window: the typing that follows is the new name, so
    // the dialog takes the keyboard (a tool window is not always given it by the desktop).
    activateWindow();
    text1_->setFocus();
}

void NameDialog::applyOk()
{
    model_.text = text1_->text().toStdString();
    if (model_.ok(ctx_, targets_) == NameDialogModel::Result::Close)
        accept();
}

} // namespace brillor
