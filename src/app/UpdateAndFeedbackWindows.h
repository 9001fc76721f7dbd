#pragma once
// The update check and the feedback form of the running program: one network manager, a
// client each (so a feedback send and a check do not cancel each other), and the window
// names feedback and auto-update; the windows and their Help entries are ServerWindows.

#include "engine/show/ProgramVersion.h"
#include "ui/shell/ServerWindows.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QMainWindow;
class QNetworkAccessManager;

namespace brillor {

class HttpsGet;
class UpdateCheck;
class WindowFactories;
class ZelIni;

class UpdateAndFeedbackWindows {
public:
    // configureClient: applied to each client (a test gives its TLS authority); may be null.
    UpdateAndFeedbackWindows(QMainWindow& window, const ZelIni& settings, ProgramVersion version,
                             const std::function<void(HttpsGet&)>& configureClient);
    ~UpdateAndFeedbackWindows();

    void install(WindowFactories& windows);

    frmAutoUpdate* checkForUpdate(bool silent) { return windows_.checkForUpdate(silent); }
    frmSendFeedBack* openFeedback() { return windows_.openFeedback(); }
    std::optional<std::string> serverBase() const { return windows_.serverBase(); }

private:
    std::unique_ptr<QNetworkAccessManager> network_;
    std::unique_ptr<HttpsGet> updateClient_;
    std::unique_ptr<HttpsGet> feedbackClient_;
    std::unique_ptr<UpdateCheck> check_;
    ServerWindows windows_;
};

} // namespace brillor
