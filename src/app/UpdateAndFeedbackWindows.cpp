/*
 * Owns the network side of the update check and the feedback form and hands it to the windows that
 * show them. The constructor builds the chain from network manager to clients to check to windows,
 * and install then registers the openers by name.
 */
#include "UpdateAndFeedbackWindows.h"

#include "engine/shell/UpdateCheck.h"
#include "io/shell/HttpsGet.h"
#include "ui/core/WindowFactories.h"
#include "ui/shell/frmAutoUpdate.h"
#include "ui/shell/frmSendFeedBack.h"

#include <QNetworkAccessManager>

#ifndef BRILLOR_SERVER_URL
#define BRILLOR_SERVER_URL ""
#endif

namespace brillor {

// Members are built from references to earlier ones, so the declaration order in the class
// matters; destruction runs the other way, windows first.
UpdateAndFeedbackWindows::UpdateAndFeedbackWindows(QMainWindow& window, const ZelIni& settings,
                                                   ProgramVersion version,
                                                   const std::function<void(HttpsGet&)>& configureClient)
    : network_(std::make_unique<QNetworkAccessManager>()), updateClient_(std::make_unique<HttpsGet>(*network_)),
      feedbackClient_(std::make_unique<HttpsGet>(*network_)),
      check_(std::make_unique<UpdateCheck>(*updateClient_, version)),
      windows_(window, settings, BRILLOR_SERVER_URL, *check_, *feedbackClient_)
{
    if (configureClient) {
        configureClient(*updateClient_);
        configureClient(*feedbackClient_);
    }
}

UpdateAndFeedbackWindows::~UpdateAndFeedbackWindows() = default;

void UpdateAndFeedbackWindows::install(WindowFactories& windows)
{
    windows_.addHelpEntries();
    // The openers capture this object, so it must outlive their use.
    windows.add("feedback", [this] { return openFeedback(); });
    windows.add("auto-update", [this] { return checkForUpdate(false); });
}

} // namespace brillor
