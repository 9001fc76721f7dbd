/*
 * Links the web remote's bridge to the stage view, the top bar, the log and the machine's network
 * names. The constructor builds the bridge with this object as both of its ports and then
 * subscribes it to the show's hooks. The bridge's questions come back through the overrides, which
 * turn to the peers or to Qt's network classes.
 */
#include "WebRemoteLinks.h"

#include "engine/Context.h"
#include "engine/buttons/ButtonPages.h"
#include "engine/core/AppLog.h"
#include "engine/patch/StageView.h"
#include "engine/remote/WebBridge.h"
#include "engine/shell/TopBar.h"
#include "io/remote/WebServer.h"
#include "ui/show/MainWindowShowHooks.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkInterface>

#include <algorithm>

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
    // With no such interface the loopback address stands in, so the result is not empty.
    return "127.0.0.1";
}

} // namespace

WebRemoteLinks::WebRemoteLinks(WebRemotePeers peers)
    : p_(peers),
      bridge_(peers.ctx.settings, peers.ctx.programFolder, peers.ctx.show, peers.pages,
              static_cast<WebStagePort&>(*this), static_cast<WebHostPort&>(*this),
              [](WebHandler handler) { return std::make_unique<WebServer>(std::move(handler)); })
{
    // Subscribed after the bridge is built, since both handlers call into it.
    stopServer_ = p_.hooks.stopServer.subscribe([this] { bridge_.StopServer(); });
    webInterfaceUpdate_ = p_.hooks.webInterfaceUpdate.subscribe([this] { bridge_.updateWebInterface(); });
}

void WebRemoteLinks::log(const std::string& text) { writeAppLog(p_.ctx.appLog(), text); }

std::string WebRemoteLinks::localAddress() const { return machineAddress(); }

bool WebRemoteLinks::isAddressOfThisMachine(const std::string& address) const
{
    // Only a literal address passes; a host name or an empty text gives false, and no name lookup
    // is made.
    QHostAddress ip;
    if (address.empty() || !ip.setAddress(QString::fromStdString(address)))
        return false;
    if (ip.isLoopback())
        return true;
    const auto own = QNetworkInterface::allAddresses();
    // The tolerant comparison lets an IPv4 address match its IPv6-mapped form.
    return std::any_of(own.begin(), own.end(), [&ip](const QHostAddress& a) {
        return a.isEqual(ip, QHostAddress::TolerantConversion);
    });
}

std::string WebRemoteLinks::hostName() const { return QHostInfo::localHostName().toStdString(); }

bool WebRemoteLinks::isSelected(int32_t fixture) const
{
    // The count is tested first, so the stage is not asked about a fixture above it: with 12
    // icons, fixture 13 is simply not selected.
    return fixture <= p_.stage.iconCount() && p_.stage.isSelected(fixture);
}

void WebRemoteLinks::selectAndHighlightFixture(int32_t fixture)
{
    // A number above the icon count is ignored without a message.
    if (fixture <= p_.stage.iconCount())
        p_.stage.selectAndHighlightFixture(fixture);
}

void WebRemoteLinks::getOutOfHighLightForPresetSave() { p_.stage.getOutOfHighLightForPresetSave(); }

std::string WebRemoteLinks::currentFixtureLayer() const { return p_.stage.currentFixtureLayer; }

void WebRemoteLinks::changeFixtureLayer(const std::string& view) { p_.stage.changeFixtureLayer(view); }

bool WebRemoteLinks::programingMode() const { return p_.topBar.programingMode; }

void WebRemoteLinks::cmdProgramingMode_Click() { p_.topBar.programmingMode(); }

} // namespace brillor
