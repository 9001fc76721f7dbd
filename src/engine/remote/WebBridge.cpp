/*
 * Keeps a web model in step with the show and turns browser presses into clicks on the button
 * pages. updateWebInterface builds the pages, and indexButtons files their buttons under what
 * makes them run, which is all syncButtonStates needs to move the states. A request enters through
 * handle and goes to request_, which calls back for a sync and the model's answer; a press arrives
 * at theWebServer_ButtonPressed. The maps and shownOn_ hold raw pointers into model_, so each
 * ClearPages here is followed by indexButtons.
 */
#include "engine/remote/WebBridge.h"

#include "engine/buttons/ButtonPages.h"
#include "engine/buttons/PageButton.h"
#include "engine/buttons/PageLoader.h"
#include "engine/buttons/RunningSequenceIndex.h"
#include "engine/core/TextHelpers.h"
#include "engine/mainwindow/PlaybackRegistry.h"
#include "engine/show/ShowState.h"
#include "engine/show/ZelIni.h"

#include <algorithm>
#include <cctype>
#include <exception>

namespace brillor {

namespace {

// A whole number of at most nine digits, else -1: an id from the browser is either a plain
// number or refused.
int32_t plainNumber(const std::string& text)
{
    // Nine digits end at 999999999, which fits int32_t, so the loop below can't overflow. Empty
    // text is refused here because the loop would read it as 0.
    if (text.empty() || text.size() > 9)
        return -1;
    int32_t value = 0;
    for (const char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::string lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// True, False, or a number whose non-zero value means true; anything else is no truth value.
bool readsAsTrue(const std::string& text, bool& known)
{
    known = true;
    const std::string t = lower(text);
    if (t == "true")
        return true;
    if (t == "false")
        return false;
    // Only zero or non-zero matters, so a leading minus is dropped: "-1" is read as 1 and means
    // true. A lone "-" stays as it is and is refused.
    const int32_t n = plainNumber(t.size() > 1 && t[0] == '-' ? t.substr(1) : t);
    if (n < 0) {
        known = false;
        return false;
    }
    return n != 0;
}

// The inverse of buttonTypeOf; the two must change together, since updateWebInterface stores the
// number and indexButtons turns it back. Type 0 and unknown numbers become Sequence.
ButtonKind kindOfType(int32_t type)
{
    switch (type) {
    case 1: return ButtonKind::Multi;
    case 2: return ButtonKind::AutoPilot;
    case 3: return ButtonKind::Timeline;
    default: return ButtonKind::Sequence;
    }
}

int32_t buttonTypeOf(ButtonKind kind)
{
    switch (kind) {
    case ButtonKind::Sequence: return 0;
    case ButtonKind::Multi: return 1;
    case ButtonKind::AutoPilot: return 2;
    case ButtonKind::Timeline: return 3;
    }
    return 0;
}

// Serves as both the page's id and its name. Being no number, it can't collide with the ids of the
// page folders.
const std::string kFixtureFocus = "Fixture Focus";

// The names a phone on the network may open the remote by: the host name, and its first
// label alone and with ".local" (the name the local link announces), lower case.
std::vector<std::string> machineHostNames(const std::string& hostName)
{
    const std::string full = hostNameOf(hostName);
    if (full.empty())
        return {};
    // "desk.lan" has the label "desk". Without a dot find gives npos, so the label is the whole
    // name and stands in the list twice, which does a look-up no harm.
    const std::string label = full.substr(0, full.find('.'));
    return {full, label, label + ".local"};
}

} // namespace

std::string fixtureFocusCaption(const std::string& name, int32_t startChannel)
{
    // Channels count from 1, hence the step down before dividing and up after: 512 is universe 1
    // address 512, and 513 is universe 2 address 1.
    const int32_t universe = (startChannel - 1) / 512 + 1;
    const int32_t address = (startChannel - 1) % 512 + 1;
    std::string bits;
    // Takes the lowest bit first and puts each at the front, so address 5 gives "101", padded
    // below to "0000000101". The highest address, 512, needs exactly ten digits.
    for (int32_t v = address; v > 0; v /= 2)
        bits.insert(bits.begin(), static_cast<char>('0' + v % 2));
    if (bits.size() < 10)
        bits.insert(0, 10 - bits.size(), '0');
    return name + " channel:" + std::to_string(address) + " U:" + std::to_string(universe) + " " + bits;
}

// Members are initialized in the order the header declares them, so programFolder_ is ready when
// request_ takes its Web folder. Both callbacks hold this and are valid only as long as the bridge
// lives.
WebBridge::WebBridge(const ZelIni& settings, std::filesystem::path programFolder, const ShowState& show,
                     ButtonPages& pages, WebStagePort& stage, WebHostPort& host, WebServerFactory makeServer)
    : settings_(settings),
      programFolder_(std::move(programFolder)),
      show_(show),
      pages_(pages),
      stage_(stage),
      host_(host),
      makeServer_(std::move(makeServer)),
      model_(*this),
      request_(programFolder_ / "Web",
               [this](const std::string& path, const QueryParameters& query) {
                   syncButtonStates();
                   return model_.ProcessCGI(path, query);
               },
               [this](const std::string& hostName) { return answersToHost(hostName); })
{
}

// The server's handler holds this, so the server has to stop before the members go.
WebBridge::~WebBridge() { StopServer(); }

void WebBridge::writeLog(const std::string& text) const
{
    host_.log(text);
}

int32_t WebBridge::getWebServerMode() const
{
    bool known = false;
    const std::string enabled = settings_.text("Webserver", "Enabled", "False");
    // known tells a plain False from unreadable text: both mean no server, but only the second is
    // logged.
    if (!readsAsTrue(enabled, known)) {
        if (!known)
            writeLog("Web server: [Webserver] Enabled is no truth value: " + enabled);
        return 0;
    }
    const std::string portText = settings_.text("Webserver", "Port", "8080");
    const int32_t port = plainNumber(portText);
    // Also catches the -1 plainNumber gives for text that is no number.
    if (port < 1 || port > 65535) {
        writeLog("Web server: [Webserver] Port is no port number: " + portText);
        return 0;
    }
    return port;
}

void WebBridge::StartServer(int32_t& port)
{
    if (port == 0)
        port = getWebServerMode();
    if (port <= 0 || port > 65535 || !makeServer_) {
        port = 0;
        return;
    }
    // Stopping a running server also clears the model's pages, so they have to be rebuilt after a
    // restart; updateWebInterface builds them once the server is up.
    StopServer();
    auto server = makeServer_([this](const WebRequestHead& head, const std::string& peer, std::time_t now) {
        return handle(head, peer, now);
    });
    const std::string bind = settings_.text("Webserver", "Bind", "");
    hostNames_.clear();
    if (bind != "0.0.0.0")
        hostNames_.push_back(hostNameOf(trimControlChars(bind)));
    const std::string allowed = settings_.text("Webserver", "Allowed Hosts", "");
    // <= lets the last entry through, and min cuts npos to the text's length: "a,b" gives "a" from
    // 0 to 1 and "b" from 2 to 3, then start is 4 and the loop ends.
    for (std::size_t start = 0; start <= allowed.size();) {
        const std::size_t comma = std::min(allowed.find(',', start), allowed.size());
        hostNames_.push_back(hostNameOf(trimControlChars(std::string_view(allowed).substr(start, comma - start))));
        start = comma + 1;
    }
    for (std::string& own : machineHostNames(host_.hostName()))
        hostNames_.push_back(std::move(own));
    // Empty names are dropped so that a request with an empty host name finds no match in the
    // list.
    std::erase(hostNames_, std::string());
    if (const std::string error = server->start(port, bind); !error.empty()) {
        writeLog("Error in clsWebServer.StartServer: " + error);
        port = 0;
        return;
    }
    // Kept only after a successful start; after a failed one server_ stays empty and running() is
    // false.
    server_ = std::move(server);
    port = server_->port();
    writeLog("Web server listening on " + (bind.empty() ? std::string("every address") : bind) + " port " +
             std::to_string(port));
}

void WebBridge::StopServer()
{
    if (!server_)
        return;
    // The server goes first because its handler reads the model cleared below. indexButtons then
    // drops the pointers into the cleared pages.
    server_->stop();
    server_.reset();
    model_.ClearPages();
    indexButtons();
}

int32_t WebBridge::getPort() { return server_ ? server_->port() : 0; }

std::string WebBridge::getIP()
{
    if (!server_)
        return {};
    const std::string bind = settings_.text("Webserver", "Bind", "");
    // A server bound to one address is reached there; otherwise the host names an address to show.
    if (!bind.empty() && bind != "0.0.0.0")
        return bind;
    return host_.localAddress();
}

void WebBridge::updateWebInterface()
{
    bool known = false;
    if (!readsAsTrue(settings_.text("Webserver", "Enabled", "False"), known))
        return;
    if (!server_) {
        int32_t port = 0;
        StartServer(port);
    }
    if (!server_) { // no port to serve on: the model has no one to serve
        writeLog("Error in updateWebInterface:no web server runs");
        return;
    }
    // An exception ends in the log, and the pages added up to then stay in the model.
    try {
        model_.ClearPages();
        indexButtons(); // nothing points into the old pages, whatever happens below
        model_.PageTitle = show_.currentConfiguration();
        const std::filesystem::path showFolder = programFolder_ / "Sequences" / show_.currentConfiguration();
        int32_t pageNumber = 0;
        if (!show_.currentConfiguration().empty()) {
            for (const std::string& folder : PageLoader::listPages(showFolder)) {
                // Ids count from 1 in listing order. A press uses the same number as the tab's
                // index, so this order has to match the tabs.
                WebPageInfo& page = model_.AddPage(std::to_string(++pageNumber));
                page.setName(folder);
                int32_t buttonNumber = 0;
                for (const PageButtonFile& file : PageLoader::listButtons(showFolder / folder).buttons) {
                    WebButtonInfo& button = page.AddButton(std::to_string(++buttonNumber));
                    button.setButtonType(buttonTypeOf(file.kind));
                    button.setCaption(file.name);
                }
            }
        }
        // Has to be added after the page folders: indexButtons and the press check both take the
        // last page to be this one.
        WebPageInfo& focus = model_.AddPage(kFixtureFocus);
        focus.setName(kFixtureFocus);
        // Fixtures count from 1, so slot 0 is passed over. The second test stops the loop when the
        // vector is shorter than fixtureCount says.
        for (int32_t n = 1; n <= show_.fixtureCount && n < static_cast<int32_t>(show_.fixtures.size()); ++n) {
            const PlacedFixture& f = show_.fixtures[static_cast<std::size_t>(n)];
            WebButtonInfo& button = focus.AddButton(std::to_string(n));
            button.setCaption(fixtureFocusCaption(f.fixtureNames, f.fixtureStartChannel));
            button.setIsOn(stage_.isSelected(n));
        }
        // Called once Fixture Focus is in place, since indexButtons leaves out the last page and
        // would otherwise skip a page folder. The sync after it needs the new maps.
        indexButtons();
        syncButtonStates();
        // Every page's and button's text is written now, while the show loads, so the first
        // browser's request or press after a rebuild pays for what it changed, not for
        // encoding a thousand Fixture Focus buttons.
        (void)model_.EncodeModelJSON();
    } catch (const std::exception& e) {
        writeLog(std::string("Error in updateWebInterface:") + e.what());
    }
}

void WebBridge::indexButtons()
{
    // Cleared before the early return too, so no pointer into dropped pages is left when no show
    // is loaded.
    bySequence_.clear();
    byMulti_.clear();
    byAutoPilot_.clear();
    byTimeline_.clear();
    shownOn_.clear();
    if (show_.currentConfiguration().empty())
        return;
    const ButtonPageModel& pages = pages_.model;
    // Written as p + 1 rather than pageCount() - 1, which for an unsigned count of 0 would wrap
    // round to a huge number.
    for (std::size_t p = 0; p + 1 < model_.pageCount(); ++p) { // Fixture Focus comes last
        WebPageInfo* page = model_.Pages(std::to_string(p + 1));
        if (!page)
            continue;
        const std::filesystem::path folder = pages.pageFolder(page->Name());
        for (std::size_t b = 1; b <= page->buttonCount(); ++b) {
            WebButtonInfo* info = page->Buttons(std::to_string(b));
            if (!info)
                continue;
            // States already set in the model are taken over, so the next sync can switch them
            // off.
            if (info->IsOn())
                shownOn_.push_back(info);
            switch (kindOfType(info->ButtonType())) {
            case ButtonKind::Sequence:
                // This key has to equal the one syncButtonStates makes from the running file's
                // path. An empty key is left out, or unrelated buttons would share one entry.
                if (std::string key = RunningSequenceIndex::keyOf(folder / (info->Caption() + ".ASQ")); !key.empty())
                    bySequence_[key].push_back(info);
                break;
            // Filed by name without the page, so multis of the same name on several pages go on
            // and off together. The same holds for the two kinds below.
            case ButtonKind::Multi: byMulti_[info->Caption()].push_back(info); break;
            case ButtonKind::AutoPilot: byAutoPilot_[info->Caption()].push_back(info); break;
            case ButtonKind::Timeline: byTimeline_[info->Caption()].push_back(info); break;
            }
        }
    }
}

void WebBridge::syncButtonStates()
{
    if (show_.currentConfiguration().empty())
        return;
    // The buttons of what runs now, by the rules the button page reads its states with
    // (ButtonStates): a sequence button while a playback runs its file, a multi while its
    // name is a running multi, an auto-pilot while it is the running one, a timeline while
    // the scheduler runs its schedule.
    ButtonList on;
    // A key with no entry, such as a running file that belongs to no page button, adds nothing.
    const auto take = [&on](const std::unordered_map<std::string, ButtonList>& by, const std::string& key) {
        if (const auto it = by.find(key); it != by.end())
            on.insert(on.end(), it->second.begin(), it->second.end());
    };
    const PlaybackRegistry& registry = pages_.presses.registry;
    for (int32_t position = 1; position <= registry.DocumentCount(); ++position)
        if (const std::string* file = registry.window(position).runningSequenceFile())
            take(bySequence_, RunningSequenceIndex::keyOf(*file));
    const PageRunState& run = pages_.model.run;
    for (const std::string& multi : run.runningMultiNames)
        take(byMulti_, trimControlChars(multi));
    if (!run.runningAutoPilotName.empty())
        take(byAutoPilot_, run.runningAutoPilotName);
    if (run.scheduleRunning)
        take(byTimeline_, run.currentScheduleName);
    // The binary search below needs sorted pointers. Two playbacks running the same file add its
    // buttons twice, so duplicates go as well.
    std::sort(on.begin(), on.end());
    on.erase(std::unique(on.begin(), on.end()), on.end());
    // An unchanged button keeps its cached text.
    for (WebButtonInfo* button : shownOn_)
        if (button->IsOn() && !std::binary_search(on.begin(), on.end(), button))
            button->setIsOn(false);
    // If A and B were shown on and B and C run now, the loop above has turned A off, this one
    // turns C on, and B is left alone.
    for (WebButtonInfo* button : on)
        if (!button->IsOn())
            button->setIsOn(true);
    // The buttons now on become the next call's candidates for going off.
    shownOn_ = std::move(on);
}

void WebBridge::setWebButtonState(const std::string& buttonId, const std::string& pageId, const std::string& state)
{
    WebPageInfo* page = model_.Pages(pageId);
    WebButtonInfo* button = page ? page->Buttons(buttonId) : nullptr;
    if (!button)
        return;
    bool on = false;
    // For a fixture the state word is ignored: the stage's selection decides.
    if (pageId == kFixtureFocus) {
        const int32_t n = plainNumber(buttonId);
        on = n > 0 && stage_.isSelected(n);
    } else {
        on = state == "on" || state == "multi on" || state == "auto on" || state == "timeline on";
    }
    if (button->IsOn() != on) // an unchanged button keeps its cached text
        button->setIsOn(on);
    // Without this entry the next sync would never look at the button to switch it off. Fixtures
    // stay out, because no map holds them and the sync would turn them off.
    if (on && pageId != kFixtureFocus)
        shownOn_.push_back(button); // until the next answer reads what runs
}

std::string WebBridge::theWebServer_ButtonPressed(const std::string& pageId, const std::string& buttonId,
                                                  const std::string& /*action*/)
{
    // Written before the checks, so refused presses are logged too. peer_ is empty when the call
    // did not come through handle.
    writeLog("Web press: page " + pageId + " button " + buttonId + " from " + (peer_.empty() ? "?" : peer_));
    const int32_t button = plainNumber(buttonId);
    if (pageId == kFixtureFocus) {
        if (button < 1 || button > show_.fixtureCount || button >= static_cast<int32_t>(show_.fixtures.size()))
            return "No fixture " + buttonId;
        return pressFixture(button, pageId);
    }
    const int32_t page = plainNumber(pageId);
    // The model's pages are the page folders in tab order, with Fixture Focus last.
    const int32_t pageCount = static_cast<int32_t>(model_.pageCount()) - 1;
    // With no pages in the model pageCount is -1, which refuses every number. The tabs are checked
    // as well because the press is made on them, not on the model.
    if (page < 1 || page > pageCount || page > static_cast<int32_t>(pages_.model.tabs().size()))
        return "No page " + pageId;
    const WebPageInfo* info = model_.Pages(std::to_string(page));
    if (!info || button < 1 || button > static_cast<int32_t>(info->buttonCount()))
        return "No button " + buttonId + " on page " + pageId;
    // Called only after the checks, so a refused press leaves the highlight as it is.
    stage_.getOutOfHighLightForPresetSave();
    std::string failure = pressWebButton(button, page);
    syncButtonStates(); // the reply shows what the press left running
    return failure;
}

std::string WebBridge::pressWebButton(int32_t buttonIndex, int32_t pageIndex)
{
    const std::string failure = "Error, web commands cannot be executed: button:" + std::to_string(buttonIndex) +
                                "Page:" + std::to_string(pageIndex);
    try {
        ButtonPageModel& model = pages_.model;
        // The press handlers take a button index but no page, so the wanted page has to be the
        // current one first.
        if (model.currentPageIndex != pageIndex) {
            std::string loadError;
            model.cmdPages_Click(pageIndex, &loadError);
            if (!loadError.empty())
                writeLog(loadError);
        }
        // Checked again because the switch may have failed, and because the button count used so
        // far was the web model's, not that of the page now loaded.
        if (model.currentPageIndex != pageIndex || buttonIndex > model.currentPageButtonCount()) {
            writeLog(failure);
            return failure;
        }
        pages_.press.cmdSequence_MouseDown(buttonIndex, 1, 0, 0, 0);
        pages_.press.cmdSequence_MouseUp(buttonIndex, 1, 0, 0, 0, PressSource::Web);
        // The press is over: no hold detection runs on for a button nobody holds.
        pages_.press.buttonHeld = false;
        return {};
    } catch (const std::exception& e) {
        writeLog(failure + " " + e.what());
        return failure;
    }
}

std::string WebBridge::pressFixture(int32_t fixture, const std::string& pageId)
{
    if (!stage_.programingMode())
        stage_.cmdProgramingMode_Click();
    const std::string& view = show_.fixtures[static_cast<std::size_t>(fixture)].fixtureView;
    // A fixture with no view of its own counts as being on "View 1".
    const std::string fixtureView = view.empty() ? std::string("View 1") : view;
    if (stage_.currentFixtureLayer() != fixtureView)
        stage_.changeFixtureLayer(fixtureView);
    stage_.selectAndHighlightFixture(fixture);
    // Has to follow the selection: for this page setWebButtonState asks the stage whether the
    // fixture is selected and doesn't use "on".
    setWebButtonState(std::to_string(fixture), pageId, "on");
    return {};
}

bool WebBridge::answersToHost(const std::string& hostName) const
{
    // The stored names are tried first; the host is asked only when none matches.
    if (hostName == "localhost" || std::find(hostNames_.begin(), hostNames_.end(), hostName) != hostNames_.end())
        return true;
    return host_.isAddressOfThisMachine(hostName);
}

WebReply WebBridge::handle(const WebRequestHead& head, const std::string& peer, std::time_t nowUtc)
{
    // Set only while the request is answered, so a press can log its peer although the calls in
    // between don't pass it along.
    peer_ = peer;
    WebReply reply = request_.answer(head, nowUtc);
    peer_.clear();
    if (!reply.error.empty())
        writeLog(reply.error + " (" + peer + ")");
    return reply;
}

} // namespace brillor
