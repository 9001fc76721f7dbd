/*
 * Runs the web remote from start-up to shutdown. The constructor builds the bridge, subscribes it
 * to the show's hooks and starts the server, in that order, while the destructor cuts the hooks
 * before it deletes the bridge. In between, the bridge asks its questions through the small
 * methods here, which hand them to the stage view, the top bar or the log.
 */
#include "WebRemoteWiring.h"

#include "PreferencesWindows.h"

#include "engine/Context.h"
#include "engine/buttons/ButtonPages.h"
#include "engine/core/AppLog.h"
#include "engine/patch/StagePatchWindows.h"
#include "engine/patch/StageView.h"
#include "engine/remote/WebBridge.h"
#include "engine/shell/TopBar.h"
#include "io/remote/WebServer.h"
#include "ui/show/MainWindowShowHooks.h"

#include <QHostAddress>
#include <QNetworkInterface>

namespace brillor {

namespace {

// The first IPv4 address of an interface that is up and not the loopback.
std::string machineAddress()
{
    for (const QNetworkInterface& nic : QNetworkInterface::allInterfaces()) {
        const auto flags = nic.flags();
        if (!(flags & QNetworkInterface::IsUp) || (flags & QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& entry : nic.addressEntries())
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
                return entry.ip().toString().toStdString();
    }
    // Reached when no running interface has an IPv4 address, such as on a machine with no network.
    return "127.0.0.1";
}

} // namespace

WebRemoteWiring::WebRemoteWiring(WebRemoteParts parts) : p_(parts)
{
    Context& ctx = p_.ctx;
    WebStagePort& stage = *this;
    WebHostPort& host = *this;
    bridge_ = std::make_unique<WebBridge>(ctx.settings, ctx.programFolder, ctx.show, p_.pages, stage, host,
                                          [](WebHandler handler) { return std::make_unique<WebServer>(std::move(handler)); });
    // The hook handlers hold this reference, so the bridge must stay alive until both
    // subscriptions are gone.
    WebBridge& bridge = *bridge_;

    stopServer_ = p_.hooks.stopServer.subscribe([&bridge] { bridge.StopServer(); });
    webInterfaceUpdate_ = p_.hooks.webInterfaceUpdate.subscribe([&bridge] { bridge.updateWebInterface(); });

    // The button page's load: the server starts with the program when it is enabled.
    int32_t port = 0;
    // Started last, so a stop or update raised from here on already finds its handler subscribed.
    bridge.StartServer(port);
}

void WebRemoteWiring::log(const std::string& text) { writeAppLog(p_.ctx.appLog(), text); }

std::string WebRemoteWiring::localAddress() const { return machineAddress(); }

bool WebRemoteWiring::isSelected(int32_t fixture) const
{
    // The bound comes first and keeps the stage from being asked for an icon beyond its count.
    return fixture <= p_.stage.iconCount() && p_.stage.isSelected(fixture);
}

void WebRemoteWiring::selectAndHighlightFixture(int32_t fixture)
{
    if (fixture <= p_.stage.iconCount())
        p_.stage.selectAndHighlightFixture(fixture);
}

void WebRemoteWiring::getOutOfHighLightForPresetSave() { p_.stage.getOutOfHighLightForPresetSave(); }

std::string WebRemoteWiring::currentFixtureLayer() const { return p_.stage.currentFixtureLayer; }

void WebRemoteWiring::changeFixtureLayer(const std::string& view) { p_.stage.changeFixtureLayer(view); }

bool WebRemoteWiring::programingMode() const { return p_.topBar.programingMode; }

void WebRemoteWiring::cmdProgramingMode_Click() { p_.topBar.programmingMode(); }

WebRemoteWiring::~WebRemoteWiring()
{
    // Order matters: a hook raised after the bridge is gone would call through a dangling
    // reference.
    stopServer_.reset();
    webInterfaceUpdate_.reset();
    bridge_.reset();
}

} // namespace brillor
