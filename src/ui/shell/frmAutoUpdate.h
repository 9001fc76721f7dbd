#pragma once
// The "Auto Update" window: shown while the update check runs, with a busy bar, the server it
// asks and Cancel. The outcome goes to a message box that does not block (so no reply or
// timeout runs inside a nested event loop); without a server the window itself says so and
// nothing is sent.

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

class QLabel;
#include <QMessageBox>
class QProgressBar;

namespace brillor {

class SkinnedButton;
class UpdateCheck;

class frmAutoUpdate : public QWidget {
    Q_OBJECT
public:
    frmAutoUpdate(UpdateCheck& check, std::function<std::optional<std::string>()> serverBase,
                  QWidget* parent = nullptr);

    void checkForUpdate(bool silent);

    QLabel* lblStatus() const { return lblStatus_; }
    SkinnedButton* cmdCancel() const { return cmdCancel_; }
    // The last outcome's message box while it is open, else null.
    QMessageBox* message() const { return message_; }

private:
    UpdateCheck& check_;
    std::function<std::optional<std::string>()> serverBase_;
    QProgressBar* progressBar_;
    QLabel* lblStatus_;
    SkinnedButton* cmdCancel_;
    QPointer<QMessageBox> message_;
};

} // namespace brillor
