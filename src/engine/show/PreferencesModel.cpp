/*
 * Carries out the changes made on the Preferences pages and reads back what they show. Settings go
 * through the context's settings or zel.ini, and the neighbouring windows are reached through the
 * service references. Where a service reads a setting, the setting is written before the service
 * is called, so these orders must be kept. The list pages translate between an entry's text and
 * its value, and a text that matches nothing gives nullopt instead of a default.
 */
#include "engine/show/PreferencesModel.h"

#include "engine/core/BinaryIo.h"
#include "engine/core/FileHelpers.h"
#include "engine/core/PresetEmbedMode.h"
#include "engine/core/VbNumbers.h"
#include "engine/show/ShowContext.h"
#include "engine/show/TopBarService.h"
#include "engine/show/UserModeLock.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>

namespace brillor {

const std::array<PreferencesPageInfo, 8> kPreferencesPages = {{
    {PreferencesPage::Password, "Password", "cmdPassword", "password"},
    {PreferencesPage::DmxRefresh, "DMXRefresh", "cmdDmxRefresh", "refresh"},
    {PreferencesPage::Advanced, "Advanced", "cmdStartFile", "advanced"},
    {PreferencesPage::Midi, "MIDI Settings", "cmdMidi", "midi"},
    {PreferencesPage::VideoPlayback, "Video Playback", "cmdVideoPlayback", "video"},
    {PreferencesPage::Hardware, "Hardware", "cmdHardware", "hardware"},
    {PreferencesPage::DualView, "Dual View", "cmdDualView", "dualview"},
    {PreferencesPage::WebServer, "Web Server", "cmdRemote", "webserver"},
}};

// The comparison is exact and case-sensitive: "midi" finds the MIDI page, "MIDI" finds none.
std::optional<PreferencesPage> preferencesPageFromSmokeName(const std::string& name)
{
    for (const PreferencesPageInfo& info : kPreferencesPages)
        if (name == info.smokeName)
            return info.page;
    return std::nullopt;
}

namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char above 127 can be.
std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

// The services struct holds references, so moving it copies no service; the context and every
// service must outlive the model.
PreferencesModel::PreferencesModel(ShowContext& ctx, PreferencesServices services)
    : ctx_(ctx), services_(std::move(services))
{
}

// --- Password page.

const std::vector<std::string>& PreferencesModel::userModeEntries()
{
    static const std::vector<std::string> entries{std::string(userModeText(UserMode::ProgrammerUser)),
                                                  std::string(userModeText(UserMode::UserOnly)),
                                                  std::string(userModeText(UserMode::PlaybackOnly))};
    return entries;
}

UserMode PreferencesModel::userMode() const { return ctx_.mainState.mode(); }

bool PreferencesModel::chooseUserMode(UserMode chosen)
{
    return changeUserMode(ctx_, chosen, services_.userModeControls, services_.topBar);
}

// The namespace qualifier is required: unqualified, the name would find this member, which takes
// no argument.
bool PreferencesModel::changePassword() { return brillor::changePassword(ctx_); }

// --- DMXRefresh page.

namespace {
struct RefreshRate {
    const char* entry;
    int intervalMs;
};
// Each interval has to round back to its own label, or the list could not show it as the current
// rate: 1000 / 37 is 27.03, giving "27 Hz", and 1000 / 30 is 33.3, giving "33 Hz".
constexpr RefreshRate kRefreshRates[] = {{"20 Hz", 50}, {"25 Hz", 40}, {"27 Hz", 37},
                                         {"30 Hz", 33}, {"33 Hz", 30}, {"40 Hz", 25}};
} // namespace

const std::vector<std::string>& PreferencesModel::refreshRateEntries()
{
    static const std::vector<std::string> entries = [] {
        std::vector<std::string> e;
        for (const RefreshRate& r : kRefreshRates)
            e.emplace_back(r.entry);
        return e;
    }();
    return entries;
}

// Works from the rounded rate, so an interval outside the table can still match: 51 ms is 19.6 Hz
// and finds "20 Hz", while 22 ms is 45.45 Hz and finds nothing. Zero and negative intervals leave
// early, before the division.
std::optional<std::size_t> PreferencesModel::refreshRateEntryFor(int intervalMs)
{
    if (intervalMs <= 0)
        return std::nullopt;
    const std::string text = std::to_string(roundHalfEven(1000.0 / intervalMs)) + " Hz";
    const auto& entries = refreshRateEntries();
    const auto it = std::find(entries.begin(), entries.end(), text);
    if (it == entries.end())
        return std::nullopt;
    return static_cast<std::size_t>(it - entries.begin());
}

std::optional<int> PreferencesModel::intervalOfEntry(const std::string& entry)
{
    for (const RefreshRate& r : kRefreshRates)
        if (entry == r.entry)
            return r.intervalMs;
    return std::nullopt;
}

std::optional<std::size_t> PreferencesModel::currentRefreshRateEntry() const
{
    return refreshRateEntryFor(services_.outputTimer.outputInterval());
}

void PreferencesModel::applyRefreshRate(const std::optional<std::string>& entry)
{
    if (entry)
        if (const auto interval = intervalOfEntry(*entry))
            services_.outputTimer.setOutputInterval(*interval);
    // Read back from the timer, so the stored value is the interval in force even when the entry
    // was absent or unknown. It is in milliseconds, not in hertz: "40 Hz" asks the timer for 25.
    ctx_.settings.setDmxRefreshRate(services_.outputTimer.outputInterval());
}

// --- Advanced page.

int PreferencesModel::presetEmbedMode() const { return getPresetEmbedMode(ctx_.zelIni()); }

void PreferencesModel::setPresetEmbedMode(int mode) { brillor::setPresetEmbedMode(ctx_.zelIni(), mode); }

std::filesystem::path PreferencesModel::backgroundShown() const
{
    if (services_.buttonPages.backgroundOverride())
        return services_.buttonPages.backGroundImage();
    return {};
}

bool PreferencesModel::chooseBackgroundPicture()
{
    const auto chosen = ctx_.prompter.openFile("Select Background File", ctx_.programFolder.string(),
                                               {"Pictures (*.bmp *.jpg *.jpeg *.BMP *.JPG *.JPEG)"});
    if (!chosen)
        return false;
    std::error_code ec;
    // The error_code overload answers false instead of throwing when the path cannot be examined.
    // This exit shows no message, unlike a refused picture below.
    if (!std::filesystem::is_regular_file(*chosen, ec))
        return false;
    const std::string error = setBackgroundPicture(*chosen);
    if (!error.empty()) {
        ctx_.prompter.message(error);
        return false;
    }
    return true;
}

// The extension alone decides the target name, and the bytes are copied without conversion. They
// are read completely before anything is written, so choosing the present background file itself
// also works.
std::string PreferencesModel::setBackgroundPicture(const std::filesystem::path& chosen)
{
    const std::string extension = lower(chosen.extension().string());
    std::string keep;
    std::string other;
    if (extension == ".jpg" || extension == ".jpeg") {
        keep = "background.jpg";
        other = "background.bmp";
    } else if (extension == ".bmp") {
        keep = "background.bmp";
        other = "background.jpg";
    } else {
        return "Only .bmp and .jpg pictures can be used as the background.";
    }
    std::string bytes;
    try {
        bytes = readWholeFile(chosen);
    } catch (const std::exception& e) {
        return e.what();
    }
    // Written beside under a temporary name and renamed: the old picture stays until the
    // new one is whole.
    if (std::string error = writeFileAtomically(ctx_.programFolder / keep, bytes); !error.empty())
        return error;
    std::error_code ec;
    // loadBackImage prefers background.jpg, so a leftover one would hide a newly chosen .bmp. The
    // removal therefore comes before the reload, and its own failure is ignored.
    std::filesystem::remove(ctx_.programFolder / other, ec);
    services_.buttonPages.loadBackImage();
    services_.topBar.switchSoftwareMode();
    return {};
}

void PreferencesModel::resetBackground()
{
    std::error_code ec;
    std::filesystem::remove(ctx_.programFolder / "background.jpg", ec);
    std::filesystem::remove(ctx_.programFolder / "background.bmp", ec);
    // Cleared explicitly because loadBackImage changes nothing when it finds no picture, which
    // would leave the old override set.
    services_.buttonPages.setBackgroundOverride(false);
    services_.buttonPages.loadBackImage();
    services_.topBar.switchSoftwareMode();
}

// --- MIDI Settings page.

std::vector<std::string> PreferencesModel::midiInputEntries()
{
    // The disabling entry goes in before the devices are asked for, so it is offered even when
    // that call throws.
    std::vector<std::string> entries{kDisableMidiInput};
    try {
        for (std::string& name : services_.midi.getMidiInDevices())
            entries.push_back(std::move(name));
    } catch (const std::exception&) {
        // A device that cannot be read ends the list; the page shows what was found.
    }
    return entries;
}

std::string PreferencesModel::midiInputDevice() const { return ctx_.settings.midiInputDeviceName(1); }

// The name is stored first because initMidi opens the inputs named in zel.ini. The old ports are
// closed before that, and the disabling entry is stored like any device name.
void PreferencesModel::chooseMidiInputDevice(const std::string& entry)
{
    ctx_.settings.setMidiInputDeviceName(1, entry);
    services_.midi.closeMIDI();
    services_.midi.initMidi();
}

// --- Dual View page.

// The same rule as the top bar's dual-view test: "true" and "1" tick the box as "True" does.
bool PreferencesModel::dualView() const { return ctx_.settings.dualViewEnabled(); }

// The setting is written before the top bar is called, since the top bar tests that same setting.
void PreferencesModel::setDualView(bool on)
{
    ctx_.settings.setDualViewEnabled(on);
    services_.topBar.programmingMode();
}

// Only the exact text "True" counts here, unlike the looser rule of dualView(); a missing key
// reads as off.
bool PreferencesModel::consoleMode() const
{
    return ctx_.settings.text("InterfaceType", "oneConsole", "False") == "True";
}

void PreferencesModel::setConsoleMode(bool on) { ctx_.settings.setOneConsole(on); }

// --- Web Server page.

std::string PreferencesModel::portText() const { return ctx_.settings.text("Webserver", "Port", "8080"); }

bool PreferencesModel::webServerEnabled() const
{
    return ctx_.settings.text("Webserver", "Enabled", "False") == "True";
}

std::optional<int> PreferencesModel::portFromText(const std::string& text)
{
    double value = 0;
    try {
        value = strictNumber(text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    // The range is tested before rounding. The negated form also refuses a NaN, for which both
    // comparisons are false.
    if (!(value > 0 && value < 9999))
        return std::nullopt;
    return static_cast<int>(std::stoi(formatNumber(value, "####")));
}

// Runs on each edit, so typing 8080 stores 8, 80, 808 and 8080 in turn. A text that portFromText
// refuses leaves the last stored port in place.
void PreferencesModel::portTextChanged(const std::string& text)
{
    if (const auto port = portFromText(text))
        ctx_.settings.setText("Webserver", "Port", std::to_string(*port));
}

// getIP is empty when no server runs, so toggleWebServer asks for the address only after it has
// seen a port in use.
std::string PreferencesModel::webAddress(const std::string& portBoxText)
{
    return "http://" + services_.webServer.getIP() + ":" + portBoxText;
}

PreferencesModel::WebServerView PreferencesModel::toggleWebServer(bool on, const std::string& portBoxText)
{
    // Written before StartServer, which takes the stored port for 0 only when the server is
    // enabled.
    ctx_.settings.setWebServerEnabled(on);
    if (!on) {
        services_.webServer.StopServer();
        return {portBoxText, kRemoteDisabled};
    }
    // This conversion is more lenient than portFromText: it takes the number at the start of the
    // text, and if converting throws, 0 makes StartServer fall back on the stored port.
    int32_t port = 0;
    try {
        port = roundHalfEven(leadingNumber(portBoxText));
    } catch (const std::exception&) {
        port = 0;
    }
    services_.webServer.StartServer(port);
    if (services_.webServer.getPort() == 0) // no server runs: the box keeps the operator's port
        return {portBoxText, kRemoteDisabled};
    // The port comes from the running server, not from the box, so the box and the address name
    // the port really in use.
    const std::string shownPort = std::to_string(services_.webServer.getPort());
    portTextChanged(shownPort);
    // Only the server's page model and the page shown: running sequences are left alone.
    services_.buttonPages.updateWebInterface();
    services_.buttonPages.pressActivePageButton();
    return {shownPort, webAddress(shownPort)};
}

} // namespace brillor
