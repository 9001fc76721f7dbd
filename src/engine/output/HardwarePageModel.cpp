/*
 * Carries out the Hardware page's operations on the open interfaces, the settings and the MIDI
 * inputs. The chosen interface is held both as a 1-based position and as a pointer into the
 * collection, and both are cleared before a new scan. Apply and detect are each a begin and a
 * finish call with the caller's wait between them; applySerial_, applyPosition_ and applyWritten_
 * carry the apply across that wait. These four calls turn standard exceptions into message texts.
 */
#include "engine/output/HardwarePageModel.h"

#include "engine/core/VbNumbers.h"
#include "engine/output/DmxDevices.h"
#include "engine/show/PreferencesServices.h"
#include "engine/show/ZelIni.h"

#include <cctype>
#include <exception>

namespace brillor {
namespace {

bool isIpv4(const std::string& text)
{
    int parts = 0;
    std::size_t i = 0;
    while (true) {
        std::size_t digits = 0;
        int value = 0;
        // Reads up to four digits, so that "1234" is seen as too long while value stays small. A
        // trailing dot, as in "1.2.3.", fails on the next round with no digits.
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && digits < 4) {
            value = value * 10 + (text[i] - '0');
            ++digits;
            ++i;
        }
        if (digits == 0 || digits > 3 || value > 255)
            return false;
        ++parts;
        if (i == text.size())
            return parts == 4;
        if (text[i] != '.' || parts == 4)
            return false;
        ++i;
    }
}

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace

HardwarePageModel::HardwarePageModel(DmxDevices& devices, const ZelIni& settings, MidiInputService& midi)
    : devices_(devices), settings_(settings), midi_(midi)
{
}

std::vector<std::string> HardwarePageModel::interfaceList() const
{
    std::vector<std::string> serials;
    const DmxDongleCollection& open = devices_.dmxDongleCollection;
    for (int32_t i = 0; i < open.count(); ++i)
        serials.push_back(open.at(i).mySerialNumber);
    return serials;
}

void HardwarePageModel::showPage()
{
    // With no interface open, the selection stays as it is.
    if (devices_.dmxDongleCollection.count() > 0)
        chooseInterface(1);
}

bool HardwarePageModel::chooseInterface(int32_t position)
{
    DmxDongleCollection& open = devices_.dmxDongleCollection;
    // A refused position leaves the earlier choice in place.
    if (position < 1 || position > open.count())
        return false;
    selectedPosition_ = position;
    selected_ = &open.at(position - 1);
    const OutputHold hold = open.holdOutput();
    selected_->readUserMemory();
    return true;
}

std::string HardwarePageModel::serialNumberText() const { return selected_ ? selected_->mySerialNumber : std::string{}; }

std::string HardwarePageModel::universeText() const
{
    return selected_ ? std::to_string(selected_->myUniverseNumber) : std::string{};
}

std::optional<int32_t> HardwarePageModel::universeFromText(const std::string& text)
{
    const std::string t = trimmed(text);
    // Two characters at most keeps std::stoi in range. " 7 " and "07" both give 7, while "007" is
    // refused for its length.
    if (t.empty() || t.size() > 2)
        return std::nullopt;
    for (char c : t)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
    const int32_t value = std::stoi(t);
    if (value < 1 || value > 99)
        return std::nullopt;
    return value;
}

HardwarePageModel::ApplyStart HardwarePageModel::beginApplyUniverse(const std::string& text)
{
    const auto universe = universeFromText(text);
    if (!universe)
        return {"The universe must be a whole number from 1 to 99.", false, false};
    if (!selected_)
        return {std::string(kApplyErrorPrefix) + "no interface is chosen.", false, false};
    try {
        const OutputHold hold = devices_.dmxDongleCollection.holdOutput();
        // Noted before the write, so that finishApplyUniverse can find this interface again after
        // the scan.
        applySerial_ = selected_->mySerialNumber;
        applyPosition_ = selectedPosition_;
        selected_->writeToUserMemory("");
        // Only a result above 0 counts as written. Otherwise proceed is still true, but the caller
        // need not wait and the second half does not close the interface.
        applyWritten_ = selected_->writeToUserMemory(formatNumber(*universe, "000#")) > 0;
        if (applyWritten_)
            selected_->readUserMemory();
        return {std::nullopt, true, applyWritten_};
    } catch (const std::exception& e) {
        return {std::string(kApplyErrorPrefix) + e.what(), false, false};
    }
}

std::optional<std::string> HardwarePageModel::finishApplyUniverse()
{
    try {
        DmxDongleCollection& open = devices_.dmxDongleCollection;
        const OutputHold hold = open.holdOutput();
        if (applyWritten_ && selected_)
            selected_->closeUSB();
        // Cleared before the scan, so no pointer from the old list is used after it.
        selected_ = nullptr;
        selectedPosition_ = 0;
        open.scanInterfaces();
        // Chooses the first interface as a fallback, which stays chosen if neither the serial nor
        // the old position matches.
        showPage();
        // The scan may find the interfaces in another order: the written one is found by
        // its serial number, by its old position only when the serial is gone.
        for (int32_t i = 0; i < open.count(); ++i)
            if (!applySerial_.empty() && open.at(i).mySerialNumber == applySerial_)
                return chooseInterface(i + 1), std::nullopt;
        // If the written interface was at position 3 and two are open now, the first stays chosen.
        if (applyPosition_ <= open.count())
            chooseInterface(applyPosition_);
        return std::nullopt;
    } catch (const std::exception& e) {
        return std::string(kApplyErrorPrefix) + e.what();
    }
}

std::optional<std::string> HardwarePageModel::beginDetect()
{
    try {
        DmxDongleCollection& open = devices_.dmxDongleCollection;
        // The hold ends with this call and does not span the caller's wait.
        const OutputHold hold = open.holdOutput();
        for (int32_t i = 0; i < open.count(); ++i)
            open.at(i).closeUSB();
        return std::nullopt;
    } catch (const std::exception& e) {
        return std::string(kDetectErrorPrefix) + e.what();
    }
}

std::optional<std::string> HardwarePageModel::finishDetect()
{
    try {
        // Nothing is chosen again here; a later showPage or chooseInterface does that.
        selected_ = nullptr;
        selectedPosition_ = 0;
        devices_.dmxDongleCollection.scanInterfaces();
        midi_.initMidi();
        return std::nullopt;
    } catch (const std::exception& e) {
        return std::string(kDetectErrorPrefix) + e.what();
    }
}

HardwarePageModel::TimingTarget HardwarePageModel::dmxTimeTarget()
{
    DmxDongleCollection& open = devices_.dmxDongleCollection;
    if (selectedPosition_ < 1 || open.count() == 0)
        return {0, nullptr, std::string(kNoHardwarePrefix) + "no DMX interface is chosen."};
    // A position past the end, such as 3 with two open, is answered without an interface but also
    // without a message.
    if (selectedPosition_ > open.count())
        return {selectedPosition_, nullptr, std::nullopt};
    return {selectedPosition_, &open.at(selectedPosition_ - 1), std::nullopt};
}

// Only the exact text "True" counts as on.
bool HardwarePageModel::artNetSetting() const { return settings_.text("ArtNet", "Enabled", "False") == "True"; }

std::string HardwarePageModel::setArtNetEnabled(bool on)
{
    // Stored before the sender starts, so the setting stays on even if the start reports an error.
    settings_.setArtNetEnabled(on);
    if (!on) {
        devices_.artNet.stopArtnet();
        return {};
    }
    return devices_.artNet.startArtNet();
}

std::string HardwarePageModel::artNetDestination() const
{
    return settings_.text("ArtNet", "Destination", ArtNetSender::kDefaultDestination);
}

std::optional<std::string> HardwarePageModel::setArtNetDestination(const std::string& text)
{
    const std::string address = trimmed(text);
    if (!isIpv4(address))
        return "\"" + text + "\" is not an IPv4 address (such as 2.255.255.255).";
    // The trimmed address is stored even when the restart below fails; a sender that is not
    // running is not started.
    settings_.setText("ArtNet", "Destination", address);
    if (devices_.artNet.artNetEnabled()) {
        devices_.artNet.stopArtnet();
        const std::string started = devices_.artNet.startArtNet();
        // Tests whether the text begins with the error prefix; any other start text is dropped.
        if (started.rfind(ArtNetSender::kErrorPrefix, 0) == 0)
            return started;
    }
    return std::nullopt;
}

} // namespace brillor
