#include "UpdateAndFeedbackWindows.h"

#include "engine/shell/UpdateCheck.h"
#include "engine/shell/UpdateServer.h"
#include "engine/show/ZelIni.h"
#include "io/shell/HttpsGet.h"
#include "ui/core/WindowFactories.h"
#include "ui/shell/frmAutoUpdate.h"
#include "ui/shell/frmSendFeedBack.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QNetworkAccessManager>

#ifndef BRILLOR_SERVER_URL
#define BRILLOR_SERVER_URL ""
#endif

namespace brillor {

UpdateAndFeedbackWindows::UpdateAndFeedbackWindows(QMainWindow& window, const ZelIni& settings,
                                                   ProgramVersion version,
                                                   const std::function<void(HttpsGet&)>& configureClient)
    : window_(window), settings_(settings), network_(std::make_unique<QNetworkAccessManager>()),
      updateClient_(std::make_unique<HttpsGet>(*network_)), feedbackClient_(std::make_unique<HttpsGet>(*network_)),
      check_(std::make_unique<UpdateCheck>(*updateClient_, version))
{
    if (configureClient) {
        configureClient(*updateClient_);
        configureClient(*feedbackClient_);
    }
}

UpdateAndFeedbackWindows::~UpdateAndFeedbackWindows()
{
    // The windows go first: they refer to the check and the clients.
    delete autoUpdate_;
    delete feedback_;
}

std::optional<std::string> UpdateAndFeedbackWindows::serverBase() const
{
    return updateServerBase(settings_.text("Update", "Server", ""), BRILLOR_SERVER_URL);
}

frmAutoUpdate* UpdateAndFeedbackWindows::checkForUpdate(bool silent)
{
    if (!autoUpdate_)
        autoUpdate_ = new frmAutoUpdate(*check_, [this] { return serverBase(); }, &window_);
    autoUpdate_->checkForUpdate(silent);
    return autoUpdate_;
}

frmSendFeedBack* UpdateAndFeedbackWindows::openFeedback()
{
    // Shown with its design texts each time; one at a time.
    if (!feedback_) {
        feedback_ = new frmSendFeedBack(*feedbackClient_, [this] { return serverBase(); }, &window_);
        feedback_->setAttribute(Qt::WA_DeleteOnClose);
    }
    feedback_->show();
    feedback_->raise();
    feedback_->activateWindow();
    return feedback_;
}

void UpdateAndFeedbackWindows::install(WindowFactories& windows)
{
    if (auto* help = window_.menuBar()->findChild<QMenu*>(QStringLiteral("mnuHelp"))) {
        const QList<QAction*> existing = help->actions();
        auto* feedback = new QAction(QStringLiteral("Send Us Feedback/Bug Reports/Questions/Profile Request"), help);
        feedback->setObjectName(QStringLiteral("clkSendFeedback"));
        help->insertAction(existing.isEmpty() ? nullptr : existing.first(), feedback);
        QObject::connect(feedback, &QAction::triggered, feedback, [this] { openFeedback(); });
        QAction* update = help->addAction(QStringLiteral("Check For Update"));
        update->setObjectName(QStringLiteral("clkCheckForUpdate"));
        QObject::connect(update, &QAction::triggered, update, [this] { checkForUpdate(false); });
    }
    windows.add("feedback", [this] { return openFeedback(); });
    windows.add("auto-update", [this] { return checkForUpdate(false); });
}

} // namespace brillor
