#pragma once
// The web remote in the running program: the bridge over the button pages with its
// libmicrohttpd server, started at start-up when zel.ini [Webserver] Enabled is true (and
// from Preferences), stopped before a show loads and on the way out, its model rebuilt
// after the start-up restore, a show load, a patch and every placed button. Button states
// reach the model as the press engine sets them and are read afresh from what runs before
// every answer; the Fixture Focus page selects on the stage view. Every request and every
// press is logged to app.log with its peer.

#include <memory>

namespace brillor {

class ButtonPages;
class Context;
class MainWindowShowHooks;
class StagePatchWindows;
class PreferencesWindows;
class StageView;
class TopBar;
class WebBridge;

struct WebRemoteParts {
    Context& ctx;
    ButtonPages& pages;
    MainWindowShowHooks& hooks;
    StagePatchWindows& patchWindows;
    PreferencesWindows& preferences;
    StageView& stage;
    TopBar& topBar;
};

class WebRemoteWiring {
public:
    explicit WebRemoteWiring(WebRemoteParts parts);
    ~WebRemoteWiring();

    WebBridge& bridge() { return *bridge_; }

private:
    WebRemoteParts p_;
    std::unique_ptr<WebBridge> bridge_;
};

} // namespace brillor
