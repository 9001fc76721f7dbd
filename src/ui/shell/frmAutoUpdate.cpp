/*
 * Turns a request for an update check into either a notice that no server is set or a running
 * check with a busy bar. The server address is fetched anew on each request and handed, together
 * with a callback, to the check, which the window only borrows. When the outcome arrives the
 * window hides and, if the outcome asks for it, a separate message box carries the text.
 */
#include "ui/shell/frmAutoUpdate.h"

#include "engine/shell/UpdateCheck.h"
#include "engine/shell/UpdateServer.h"
#include "ui/core/SkinnedButton.h"
#include "ui/core/Twips.h"

#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QVBoxLayout>

namespace brillor {

frmAutoUpdate::frmAutoUpdate(UpdateCheck& check, std::function<std::optional<std::string>()> serverBase,
                             QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), check_(check),
      serverBase_(std::move(serverBase)), progressBar_(new QProgressBar(this)), lblStatus_(new QLabel(this)),
      cmdCancel_(new SkinnedButton(QStringLiteral("Cancel"), this))
{
    setObjectName(QStringLiteral("frmAutoUpdate"));
    setWindowTitle(QStringLiteral("Auto Update"));
    setFixedSize(twipsToPixels(3795), twipsToPixels(1680));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(64, 64, 64));
    setPalette(pal);

    progressBar_->setObjectName(QStringLiteral("ProgressBar1"));
    progressBar_->setTextVisible(false);
    lblStatus_->setObjectName(QStringLiteral("lblStatus"));
    lblStatus_->setStyleSheet(QStringLiteral("color: white; font-family: Arial; font-size: 9.75pt;"));
    lblStatus_->setWordWrap(true);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(progressBar_);
    layout->addWidget(lblStatus_, 1);
    layout->addWidget(cmdCancel_);

    connect(cmdCancel_, &QPushButton::clicked, this, [this] {
        check_.cancel();
        hide();
    });
}

void frmAutoUpdate::checkForUpdate(bool silent)
{
    const std::optional<std::string> base = serverBase_();
    if (message_) {
        message_->close();
        message_ = nullptr; // deleted later; a new outcome gets a new box
    }
    // An earlier check leaves the bar in the busy range of 0 to 0, so it needs a real range with
    // value 0 here to stop moving and stand empty.
    if (!base) {
        // Nothing to ask: the window says so and stays until closed.
        progressBar_->setRange(0, 1);
        progressBar_->setValue(0);
        lblStatus_->setText(QString::fromUtf8(noUpdateServerText.data(), static_cast<qsizetype>(noUpdateServerText.size())));
        cmdCancel_->setText(QStringLiteral("Close"));
        // silent holds back this notice only; with a server the window appears for a silent check
        // as well, and the flag travels on to the check.
        if (!silent)
            show();
        return;
    }
    progressBar_->setRange(0, 0); // busy
    lblStatus_->setText(QStringLiteral("Asking %1 for the current version\u2026").arg(QString::fromStdString(*base)));
    cmdCancel_->setText(QStringLiteral("Cancel"));
    show();
    raise();
    check_.start(base, silent, [this](const UpdateOutcome& outcome) {
        hide();
        if (!outcome.show)
            return;
        // The box hangs on this window's parent because the window itself has just been hidden.
        auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Auto Update"),
                                    QString::fromStdString(outcome.text), QMessageBox::Ok, parentWidget());
        box->setObjectName(QStringLiteral("updateMessage"));
        box->setAttribute(Qt::WA_DeleteOnClose);
        message_ = box;
        box->open();
    });
}

} // namespace brillor
