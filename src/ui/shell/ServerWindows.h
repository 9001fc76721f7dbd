#pragma once
// The two windows that talk to the program's server, and their Help entries: "Send Us
// Feedback/Bug Reports/Questions/Profile Request" (first in Help; one form at a time, shown
// with its design texts each time) and "Check For Update" (last). The server is zel.ini
// [Update] "Server", else the address the program was built with.

#include <QPointer>

#include <optional>
#include <string>

class QMainWindow;

namespace brillor {

class HttpGet;
class UpdateCheck;
class ZelIni;
class frmAutoUpdate;
class frmSendFeedBack;

class ServerWindows {
public:
    ServerWindows(QMainWindow& window, const ZelIni& settings, std::string builtInServer, UpdateCheck& check,
                  HttpGet& feedbackClient);
    // The windows go first: they refer to the check and the client.
    ~ServerWindows();
    ServerWindows(const ServerWindows&) = delete;
    ServerWindows& operator=(const ServerWindows&) = delete;

    // The Help menu's entries.
    void addHelpEntries();
    frmAutoUpdate* checkForUpdate(bool silent);
    frmSendFeedBack* openFeedback();
    std::optional<std::string> serverBase() const;

private:
    QMainWindow& window_;
    const ZelIni& settings_;
    std::string builtInServer_;
    UpdateCheck& check_;
    HttpGet& feedbackClient_;
    QPointer<frmAutoUpdate> autoUpdate_;
    QPointer<frmSendFeedBack> feedback_;
};

} // namespace brillor
