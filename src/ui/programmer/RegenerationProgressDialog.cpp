/*
 * Keeps a ProgressDialog only from show() to close(); outside that span setValue(), setText() and
 * close() do nothing.
 */
#include "ui/programmer/RegenerationProgressDialog.h"

#include "ui/show/ProgressDialog.h"

namespace brillor {

RegenerationProgressDialog::RegenerationProgressDialog(QWidget* parent) : parent_(parent) {}

// Defined here because unique_ptr needs the complete ProgressDialog to delete it, and the header
// only declares that class.
RegenerationProgressDialog::~RegenerationProgressDialog() = default;

void RegenerationProgressDialog::show(const std::string& text, int32_t maximum)
{
    // A second show() without close() replaces the earlier window.
    dialog_ = std::make_unique<ProgressDialog>(parent_);
    dialog_->setText(QString::fromStdString(text));
    dialog_->setMaximum(maximum);
    dialog_->setValue(0);
    dialog_->show();
    dialog_->repaint();
}

void RegenerationProgressDialog::setValue(int32_t value)
{
    if (!dialog_)
        return;
    dialog_->setValue(value);
    dialog_->repaint();
}

void RegenerationProgressDialog::setText(const std::string& text)
{
    if (!dialog_)
        return;
    dialog_->setText(QString::fromStdString(text));
    dialog_->repaint();
}

void RegenerationProgressDialog::close()
{
    if (dialog_)
        dialog_->close();
    dialog_.reset();
}

} // namespace brillor
