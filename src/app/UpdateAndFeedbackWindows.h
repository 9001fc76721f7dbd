#pragma once
// The update check and the feedback form of the running program: one network manager, a
// client each (so a feedback send and a check do not cancel each other), the Help menu's
// "Send Us Feedback/Bug Reports/Questions/Profile Request" and "Check For Update", and the
// window names feedback and auto-update. The server is zel.ini [Update] "Server", else the
// address the program was built with.

#include "engine/show/ProgramVersion.h"

#include <QPointer>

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
class frmAutoUpdate;
class frmSendFeedBack;

class UpdateAndFeedbackWindows {
public:
    // configureClient: applied to each client (a test gives its TLS authority); may be null.
    UpdateAndFeedbackWindows(QMainWindow& window, const ZelIni& settings, ProgramVersion version,
                             const std::function<void(HttpsGet&)>& configureClient);
    ~UpdateAndFeedbackWindows();

    void install(WindowFactories& windows);

    frmAutoUpdate* checkForUpdate(bool silent);
    frmSendFeedBack* openFeedback();
    std::optional<std::string> serverBase() const;

private:
    QMainWindow& window_;
    const ZelIni& settings_;
    std::unique_ptr<QNetworkAccessManager> network_;
    std::unique_ptr<HttpsGet> updateClient_;
    std::unique_ptr<HttpsGet> feedbackClient_;
    std::unique_ptr<UpdateCheck> check_;
    QPointer<frmAutoUpdate> autoUpdate_;
    QPointer<frmSendFeedBack> feedback_;
};

} // namespace brillor
