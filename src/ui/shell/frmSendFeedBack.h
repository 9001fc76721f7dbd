#pragma once
// The "Send Us Feedback" window: the feedback type, the message, the optional e-mail and
// phone, a read-only preview of exactly what will be sent, and "Send Feedback". Only the click
// sends; the thanks come only when the server took it, else the window stays with its texts
// and says why.

#include "engine/shell/FeedbackForm.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

class QLabel;
class QLineEdit;
#include <QMessageBox>
class QPlainTextEdit;

namespace brillor {

class SkinnedButton;

class frmSendFeedBack : public QWidget {
    Q_OBJECT
public:
    frmSendFeedBack(HttpGet& http, std::function<std::optional<std::string>()> serverBase, QWidget* parent = nullptr);

    const FeedbackForm& form() const { return form_; }
    SkinnedButton* cmdFeedBackType() const { return cmdFeedBackType_; }
    QLineEdit* box(FeedbackForm::Box box) const;
    QPlainTextEdit* preview() const { return preview_; }
    SkinnedButton* cmdSendFeedback() const { return cmdSendFeedback_; }
    QLabel* lblStatus() const { return lblStatus_; }
    QMessageBox* message() const { return message_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FeedbackForm form_;
    std::function<std::optional<std::string>()> serverBase_;
    SkinnedButton* cmdFeedBackType_;
    QLineEdit* txtReport_;
    QLineEdit* txtEmail_;
    QLineEdit* txtPhoneNumber_;
    QPlainTextEdit* preview_;
    QLabel* lblStatus_;
    SkinnedButton* cmdSendFeedback_;
    QPointer<QMessageBox> message_;

    void refresh();
    void send();
    void showMessage(const QString& text, bool closeAfter);
};

} // namespace brillor
