/*
 * Opens the update and feedback windows and adds the Help entries that lead to them. Both windows
 * get a callback to serverBase instead of a fixed address, so the setting is read whenever they
 * ask. The update window is kept and reused, while the feedback form is destroyed when it closes
 * and made anew at the next opening.
 */
#include "ui/shell/ServerWindows.h"

#include "engine/shell/UpdateServer.h"
#include "engine/show/ZelIni.h"
#include "ui/shell/frmAutoUpdate.h"
#include "ui/shell/frmSendFeedBack.h"
#include "ui/show/ShowMenus.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace brillor {

ServerWindows::ServerWindows(QMainWindow& window, const ZelIni& settings, std::string builtInServer,
                             UpdateCheck& check, HttpGet& feedbackClient)
    : window_(window), settings_(settings), builtInServer_(std::move(builtInServer)), check_(check),
      feedbackClient_(feedbackClient)
{
}

ServerWindows::~ServerWindows()
{
    delete autoUpdate_.data();
    delete feedback_.data();
}

std::optional<std::string> ServerWindows::serverBase() const
{
    return updateServerBase(settings_.text("Update", "Server", ""), builtInServer_);
}

frmAutoUpdate* ServerWindows::checkForUpdate(bool silent)
{
    // One window serves silent and asked-for checks alike; silent is passed on with each call.
    if (!autoUpdate_)
        autoUpdate_ = new frmAutoUpdate(check_, [this] { return serverBase(); }, &window_);
    autoUpdate_->checkForUpdate(silent);
    return autoUpdate_;
}

frmSendFeedBack* ServerWindows::openFeedback()
{
    if (!feedback_) {
        feedback_ = new frmSendFeedBack(feedbackClient_, [this] { return serverBase(); }, &window_);
        // Closing deletes the form and clears feedback_, which makes the next call build a new
        // one; a form still open is only brought forward.
        feedback_->setAttribute(Qt::WA_DeleteOnClose);
    }
    feedback_->show();
    feedback_->raise();
    feedback_->activateWindow();
    return feedback_;
}

void ServerWindows::addHelpEntries()
{
    auto* help = showMenu(*window_.menuBar(), ShowMenu::Help);
    if (!help)
        return;
    // Taken before anything is added, so that its first action is the one to insert in front of.
    const QList<QAction*> existing = help->actions();
    auto* feedback = new QAction(QStringLiteral("Send Us Feedback/Bug Reports/Questions/Profile Request"), help);
    feedback->setObjectName(QStringLiteral("clkSendFeedback"));
    // Inserting before a null action appends, which covers an empty menu.
    help->insertAction(existing.isEmpty() ? nullptr : existing.first(), feedback);
    QObject::connect(feedback, &QAction::triggered, feedback, [this] { openFeedback(); });
    QAction* update = help->addAction(QStringLiteral("Check For Update"));
    update->setObjectName(QStringLiteral("clkCheckForUpdate"));
    QObject::connect(update, &QAction::triggered, update, [this] { checkForUpdate(false); });
}

} // namespace brillor
