/*
 * Collects what a button move or copy needs and hands it to the seated mover when the operator
 * clicks. The caller fills in currentPageName, the button's name and the page list first; the
 * click then reads the name as edited and the page as chosen. The window closes on Cancel or when
 * the mover answers true, and stays open otherwise.
 */
#include "ui/buttons/frmSequencePageOptions.h"

#include "ui/core/Twips.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace brillor {

namespace {
QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}
} // namespace

frmSequencePageOptions::frmSequencePageOptions(QWidget* parent)
    : QWidget(parent, Qt::Tool), txtSequenceName_(new QLineEdit(this)), cmdPageList_(new QComboBox(this)),
      cmdMove_(new QPushButton(QStringLiteral("Copy / Move Button"), this)),
      cmdCancel_(new QPushButton(QStringLiteral("Cancel"), this))
{
    setObjectName(QStringLiteral("frmSequencePageOptions"));
    setWindowTitle(QStringLiteral("Move/Copy  Button"));
    // Closing deletes the window, so a pointer kept by its creator is no longer valid afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setStyleSheet(QStringLiteral("frmSequencePageOptions, QWidget#frmSequencePageOptions { background: black; }"));
    setFixedSize(twipsToPixels(4400), twipsToPixels(2250));
    txtSequenceName_->setObjectName(QStringLiteral("txtSequenceName"));
    txtSequenceName_->setGeometry(twipsRect(180, 270, 4020, 345));
    txtSequenceName_->setStyleSheet(QStringLiteral("background: #808080; font: bold 9.75pt Arial;"));
    cmdPageList_->setObjectName(QStringLiteral("cmdPageList"));
    cmdPageList_->setGeometry(twipsRect(150, 690, 1800, 795));
    cmdPageList_->setPlaceholderText(QStringLiteral("Page List"));
    cmdMove_->setObjectName(QStringLiteral("cmdMove"));
    cmdMove_->setGeometry(twipsRect(1965, 690, 2280, 795));
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel_->setGeometry(twipsRect(150, 1560, 4065, 450));
    cmdCancel_->setStyleSheet(QStringLiteral("background: #a00000; color: white;"));
    connect(cmdCancel_, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdMove_, &QPushButton::clicked, this, [this] {
        // With no page in the list this is an empty string, and the mover still gets the call.
        const std::string target = cmdPageList_->currentText().toStdString();
        ButtonMoveCopyPort* m = mover.get();
        if (m && m->moveOrCopyButton(txtSequenceName_->text().toStdString(), currentPageName, target))
            close();
    });
}

void frmSequencePageOptions::AddPage(const std::string& pageName)
{
    cmdPageList_->addItem(QString::fromStdString(pageName));
    // A combo box with a placeholder stays at index -1 when its first item arrives, so the first
    // page is chosen here. Later pages find index 0 or higher and leave the choice alone.
    if (cmdPageList_->currentIndex() < 0)
        cmdPageList_->setCurrentIndex(0);
}

void frmSequencePageOptions::setSequenceName(const std::string& name)
{
    txtSequenceName_->setText(QString::fromStdString(name));
}

} // namespace brillor
