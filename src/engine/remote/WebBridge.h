#pragma once
// The button pages' side of the web remote: starts and stops the HTTP server from zel.ini
// [Webserver] (Enabled, Port, Bind, Allowed Hosts), rebuilds the web model from the show's page folders
// and the patched fixtures, copies button states into it and presses buttons for the
// browser through the same handlers as a left click at the button's top-left corner.
// The extra page "Fixture Focus" selects fixtures on the stage view.
//
// Ids from the browser are checked before anything is touched: pages 1..the page folders,
// buttons 1..the page's buttons, fixtures 1..fixtureCount; anything else answers
// bSuccess false. Every remote press is logged with its peer. No box opens for a request.
// Before every answer and after a rebuild the page buttons' states are brought in line with
// what runs, so the remote never shows a button on that has stopped, or off while it runs,
// on the page shown or on another. That costs what runs, not what the show holds: each
// running playback, multi, auto-pilot and schedule finds its buttons by one look-up, and
// only the buttons shown on are looked at for going off.

#include "engine/remote/WebModel.h"
#include "engine/remote/WebServerPort.h"
#include "engine/show/PreferencesServices.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace brillor {

class ButtonPages;
class ShowState;
class ZelIni;

// The stage view and the top bar's programming mode as the Fixture Focus page reaches them.
class WebStagePort {
public:
    virtual ~WebStagePort() = default;
    virtual bool isSelected(int32_t fixture) const = 0;
    virtual void selectAndHighlightFixture(int32_t fixture) = 0;
    virtual void getOutOfHighLightForPresetSave() = 0;
    virtual std::string currentFixtureLayer() const = 0;
    virtual void changeFixtureLayer(const std::string& view) = 0;
    virtual bool programingMode() const = 0;
    virtual void cmdProgramingMode_Click() = 0;
};

// The machine and its log as the server reaches them.
class WebHostPort {
public:
    virtual ~WebHostPort() = default;
    virtual void log(const std::string& text) = 0; // app.log
    // The machine's address for the Preferences.
    virtual std::string localAddress() const = 0;
    // Whether the text is an IP address of this machine: one of its interfaces' or a
    // loopback address. A name is none.
    virtual bool isAddressOfThisMachine(const std::string& address) const = 0;
    // This machine's host name as the system gives it; "" when it has none.
    virtual std::string hostName() const = 0;
};

// "Spot 1 channel:3 U:2 0000000011" for a fixture named Spot 1 at start channel 515.
std::string fixtureFocusCaption(const std::string& name, int32_t startChannel);

class WebBridge : public WebServerService, private WebButtonPresser {
public:
    WebBridge(const ZelIni& settings, std::filesystem::path programFolder, const ShowState& show, ButtonPages& pages,
              WebStagePort& stage, WebHostPort& host, WebServerFactory makeServer);
    ~WebBridge() override;

    // The stored port when [Webserver] Enabled reads as true (True, or a non-zero
    // number), else 0; 0 also for a port outside 1..65535 or not a number.
    int32_t getWebServerMode() const;
    // Port 0 takes getWebServerMode; still 0: no server. A running server is stopped first.
    // Answers, through port, the port it listens on (0 when none).
    void StartServer(int32_t& port) override;
    void StopServer() override;
    int32_t getPort() override;
    std::string getIP() override;
    bool running() const { return server_ != nullptr; }

    // Rebuilds the model; with the server disabled changes nothing, without a server
    // starts one.
    void updateWebInterface();
    // A button's state word (on, multi on, auto on, timeline on: running) into the model.
    void setWebButtonState(const std::string& buttonId, const std::string& pageId, const std::string& state);
    // The model's answer to a press; empty when the press was made.
    std::string theWebServer_ButtonPressed(const std::string& pageId, const std::string& buttonId,
                                           const std::string& action);

    // Whether a request's Host name (lower case, no port) is one the remote answers presses
    // under: an address of this machine, "localhost", the machine's host name (and its first
    // label, alone or with ".local", as the local link announces it), [Webserver] Bind, or a
    // name listed in [Webserver] Allowed Hosts (comma-separated), as they were when the
    // server started.
    bool answersToHost(const std::string& hostName) const;

    // The one request handler the server calls.
    WebReply handle(const WebRequestHead& head, const std::string& peer, std::time_t nowUtc);
    WebReply handle(const std::string& method, const std::string& rawTarget, const std::string& peer,
                    std::time_t nowUtc)
    {
        return handle(WebRequestHead{method, rawTarget, {}, {}, {}, {}}, peer, nowUtc);
    }

    WebModel& model() { return model_; }
    std::filesystem::path documentRoot() const { return programFolder_ / "Web"; }

private:
    std::string pressWebButton(int32_t buttonIndex, int32_t pageIndex);
    std::string pressFixture(int32_t fixture, const std::string& pageId);
    void writeLog(const std::string& text) const;
    // Every page button's IsOn as the button page would read it from what runs now: the
    // buttons of what runs go on, the others shown on go off.
    void syncButtonStates();
    // The page buttons by what makes them run, made at a rebuild.
    void indexButtons();

    std::string pressWebButton(const std::string& pageId, const std::string& buttonId,
                               const std::string& action) override
    {
        return theWebServer_ButtonPressed(pageId, buttonId, action);
    }

    const ZelIni& settings_;
    std::filesystem::path programFolder_;
    const ShowState& show_;
    ButtonPages& pages_;
    WebStagePort& stage_;
    WebHostPort& host_;
    WebServerFactory makeServer_;
    WebModel model_;
    WebRequest request_;
    std::unique_ptr<WebServerPort> server_;
    std::string peer_; // of the request being answered
    // Bind, the Allowed Hosts and the machine's host names, lower case, read when the server
    // starts.
    std::vector<std::string> hostNames_;

    // The model's page buttons (Fixture Focus aside): a sequence button by its file's key
    // (RunningSequenceIndex::keyOf), the other kinds by their name. They point into model_
    // and are dropped with its pages.
    using ButtonList = std::vector<WebButtonInfo*>;
    std::unordered_map<std::string, ButtonList> bySequence_, byMulti_, byAutoPilot_, byTimeline_;
    // Page buttons that may be shown on: the only ones that can have to go off.
    ButtonList shownOn_;
};

} // namespace brillor
