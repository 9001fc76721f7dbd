#include "engine/output/DmxDongleCollection.h"

#include "engine/output/ArtNetSender.h"
#include "engine/show/MainState.h"
#include "engine/show/ShowState.h"

namespace brillor {

namespace {
const std::string kOpenFailedText = "Open Failed purging data, Please try again";

// Base name of a path with either separator, without its extension.
std::string baseName(const std::string& path)
{
    const auto slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const auto dot = name.find_last_of('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return name;
}
} // namespace

DmxDongleCollection::DmxDongleCollection(ByteTransportFactory& factory, const ShowState& show, ProgramVersion version)
    : factory_(factory), show_(show), version_(version)
{
}

std::string DmxDongleCollection::showNameText() const
{
    return " || Show Name: " + baseName(show_.currentConfigurationFile);
}

std::string DmxDongleCollection::noOutputText() const
{
    // No interface, but Art-Net sends the frame: the program does put DMX out.
    if (otherOutput_ && otherOutput_->artNetEnabled())
        return "Brillor Stage Lighting Controller " + version_.captionNumber();
    return version_.noOutputCaption();
}

std::string DmxDongleCollection::scanStatusText() const
{
    return (dongles_.empty() ? noOutputText() : activatedText()) + showNameText();
}

std::string DmxDongleCollection::activatedText() const
{
    return "Brillor Stage Lighting Controller USB TO DMX Activated " + version_.captionNumber();
}

void DmxDongleCollection::setMainState(MainState* mainState)
{
    mainState_ = mainState;
    setDmxDongle(dmxDongle_);
}

void DmxDongleCollection::setDmxDongle(bool on)
{
    dmxDongle_ = on;
    if (mainState_) {
        mainState_->DMXDongle = on;
        mainState_->copyLength = copyLength_;
    }
}

void DmxDongleCollection::closeAllDmxInterfaces()
{
    while (!dongles_.empty()) {
        dongles_.back()->closeUSB();
        dongles_.pop_back();
    }
}

void DmxDongleCollection::scanInterfaces()
{
    if (scanInProgress_)
        return;
    scanInProgress_ = true;
    // Whatever ends the scan (a throw included), the guard and the output timer come back.
    struct Restore {
        DmxDongleCollection& c;
        ~Restore()
        {
            c.host_->setOutputTimerEnabled(true);
            c.scanInProgress_ = false;
        }
    } restore{*this};

    host_->setOutputTimerEnabled(false);
    closeAllDmxInterfaces();
    setDmxDongle(false);
    host_->stopDMXOutput();

    int32_t deviceIndex = 0;
    int32_t attempts = 0;
    std::unique_ptr<ClsMarlokDongle> dongle;
    for (;;) {
        if (!dongle)
            dongle = std::make_unique<ClsMarlokDongle>(factory_.create());
        int32_t status = dongle->openPort(deviceIndex);
        if (dongle->openFailed())
            host_->showDeviceMessage(kOpenFailedText);
        if (status == ftOk) {
            dongle->dmxReadSerialNumber();
            dongle->readUserMemory();
            // channelCount < universe x 512, without the product (a universe read from the
            // user area may be far beyond what the product can hold).
            if (dongle->myUniverseNumber > show_.channelCount / kChannelsPerUniverse)
                dongle->myUniverseNumber = show_.channelCount / kChannelsPerUniverse;
        }
        if (status == ftInvalidHandle)
            status = ftDeviceNotFound;
        if (status == ftDeviceNotFound) {
            if (dongles_.empty())
                host_->showScanStatus(noOutputText());
            break;
        }
        if (status == ftOk) {
            if (!dongle->deviceLost()) {
                setDmxDongle(true);
                dongles_.push_back(std::move(dongle));
                ++deviceIndex;
                attempts = 0;
                continue;
            }
            // Gone between the open and the questions. An unplugged device leaves the
            // device list, so the same index names the next one; a device that keeps
            // failing there is passed by below.
            dongle->closeUSB();
            dongle.reset();
        }
        // Held elsewhere or failing: try again a few times, then pass it by.
        if (++attempts >= kOpenAttempts) {
            dongle.reset();
            ++deviceIndex;
            attempts = 0;
        }
    }

    const std::string text = scanStatusText();
    if (!dongles_.empty()) {
        copyLength_ = kChannelsPerUniverse * 4;
        setDmxDongle(true);
    }
    host_->showScanStatus(text);
}

bool DmxDongleCollection::rescanRequested() const
{
    for (const auto& d : dongles_)
        if (d->rescanWanted())
            return true;
    return false;
}

bool DmxDongleCollection::runRequestedRescan()
{
    if (!rescanRequested())
        return false;
    scanInterfaces();
    return true;
}

} // namespace brillor
