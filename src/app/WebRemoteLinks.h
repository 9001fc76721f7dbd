#pragma once
// The web remote of the running program, made in the core: the bridge over the button
// pages with its libmicrohttpd server, started once the page windows are made when zel.ini
// [Webserver] Enabled is true (and from Preferences), stopped before a show loads and on the way out, its model rebuilt
// after the start-up restore, a show load, a patch and every placed button. Button states
// reach the model as the press engine sets them and are read afresh from what runs before
// every answer; the Fixture Focus page selects on the stage view. Every request and every
// press is logged to app.log with its peer.

#include "engine/core/Subscription.h"
#include "engine/remote/WebBridge.h"

#include <string>

namespace brillor {

class ButtonPages;
class Context;
class MainWindowShowHooks;
class StageView;
class TopBar;

struct WebRemotePeers {
    Context& ctx;
    ButtonPages& pages;
    MainWindowShowHooks& hooks;
    StageView& stage;
    TopBar& topBar;
};

// It answers the Fixture Focus page itself (WebStagePort) over the stage view and the top bar.
class WebRemoteLinks final : private WebStagePort, private WebHostPort {
public:
    explicit WebRemoteLinks(WebRemotePeers peers);
    WebRemoteLinks(const WebRemoteLinks&) = delete;
    WebRemoteLinks& operator=(const WebRemoteLinks&) = delete;

    WebBridge& bridge() { return bridge_; }

private:
    // WebStagePort.
    bool isSelected(int32_t fixture) const override;
    void selectAndHighlightFixture(int32_t fixture) override;
    void getOutOfHighLightForPresetSave() override;
    std::string currentFixtureLayer() const override;
    void changeFixtureLayer(const std::string& view) override;
    bool programingMode() const override;
    void cmdProgramingMode_Click() override;
    // WebHostPort.
    void log(const std::string& text) override;
    std::string localAddress() const override;
    bool isAddressOfThisMachine(const std::string& address) const override;
    std::string hostName() const override;

    WebRemotePeers p_;
    WebBridge bridge_;
    // The show's load stops the server first and rebuilds the pages after; they go before
    // the bridge.
    Subscription stopServer_, webInterfaceUpdate_;
};

} // namespace brillor
