#include "engine/output/ClsMarlokDongle.h"

#include "engine/core/VbNumbers.h"

#include <algorithm>
#include <limits>

namespace brillor {

namespace {
constexpr uint8_t kFrameCommand = 0x02;
constexpr uint8_t kInputCommand = 0x03;
constexpr uint8_t kSerialCommand = 0x04;
constexpr std::size_t kOpenDrainLimit = 5001;
constexpr std::size_t kTimingDrainLimit = 3001;
constexpr std::size_t kSerialReadLimit = 256;
constexpr uint32_t kPurgeThreshold = 515;
// The longest input packet: start code and 512 slots.
constexpr std::size_t kInputPacketLimit = 513;
} // namespace

ClsMarlokDongle::ClsMarlokDongle(std::unique_ptr<ByteTransport> transport)
    : transport_(std::move(transport))
{
    frame_[0] = kFrameCommand;
    frame_[1] = kDmxFrameSize & 0xFF;
    frame_[2] = kDmxFrameSize >> 8;
}

ClsMarlokDongle::~ClsMarlokDongle()
{
    if (myPortNumber != 0)
        transport_->close();
}

int32_t ClsMarlokDongle::writeBytes(std::span<const uint8_t> bytes)
{
    std::size_t written = 0;
    transport_->write(bytes, written);
    return static_cast<int32_t>(written);
}

bool ClsMarlokDongle::drain(std::size_t limit)
{
    std::size_t taken = 0;
    std::array<uint8_t, 512> scratch{};
    for (;;) {
        TransportStatus st;
        if (transport_->getStatus(st) != ftOk || st.rxQueue == 0)
            return true;
        if (taken + st.rxQueue > limit)
            return false;
        std::size_t got = 0;
        transport_->read(std::span(scratch).first(std::min<std::size_t>(st.rxQueue, scratch.size())), got);
        if (got == 0)
            return true;
        taken += got;
    }
}

int32_t ClsMarlokDongle::openPort(int32_t index)
{
    openFailed_ = false;
    inputAssembly_.clear();
    const int32_t status = transport_->open(index);
    if (status != ftOk)
        return status;
    myPortNumber = index + 1;
    myDeviceIndex = index;
    dongleEnabled = true;
    transport_->setTimeouts(kReadTimeoutMs, kWriteTimeoutMs);
    const uint8_t zero = 0x00;
    for (int i = 0; i < 10; ++i)
        writeBytes(std::span(&zero, 1));
    transport_->purge(ftPurgeRx | ftPurgeTx);
    if (!drain(kOpenDrainLimit)) {
        purgeData();
        openFailed_ = true;
    }
    return status;
}

void ClsMarlokDongle::ensureOpen()
{
    if (myPortNumber <= 0 || !dongleEnabled)
        openPort(myDeviceIndex >= 0 ? myDeviceIndex : 0);
}

int32_t ClsMarlokDongle::writeDmxFrame(std::span<const int32_t, kDmxFrameSize> levels)
{
    if (myPortNumber == 0)
        return 0;
    for (std::size_t i = 0; i < kDmxFrameSize; ++i)
        frame_[3 + i] = static_cast<uint8_t>(std::clamp(levels[i], 0, 255));
    TransportStatus st;
    const int32_t status = transport_->getStatus(st);
    if (status == ftIoError) {
        ++ioErrorCount_;
        return 0;
    }
    // A busy interface loses this frame; the next tick brings a fresh one.
    if (status != ftOk || st.eventStatus != 0 || st.txQueue >= kDmxFrameSize)
        return 0;
    std::size_t written = 0;
    return transport_->write(frame_, written);
}

std::string ClsMarlokDongle::dmxReadSerialNumber()
{
    const std::vector<uint8_t> zeros(256, 0x00);
    writeBytes(zeros);
    transport_->purge(ftPurgeRx | ftPurgeTx);
    writeBytes(std::span(&kSerialCommand, 1));
    std::string text;
    std::array<uint8_t, 32> chunk{};
    std::size_t total = 0;
    while (total < kSerialReadLimit) {
        std::size_t got = 0;
        transport_->read(chunk, got);
        for (std::size_t i = 0; i < got; ++i)
            text += std::to_string(chunk[i]);
        total += got;
        // The read time-out passed: the interface fell silent. The text holds exactly the
        // bytes that came; the silent read adds nothing.
        if (got < chunk.size())
            break;
    }
    mySerialNumber = text.substr(0, 10);
    return mySerialNumber;
}

int32_t ClsMarlokDongle::getSizeOfUserMemory()
{
    uint32_t size = 0;
    if (transport_->userAreaSize(size) != ftOk)
        return -1;
    return static_cast<int32_t>(size);
}

std::string ClsMarlokDongle::readUserMemory()
{
    std::array<uint8_t, kUserAreaBytes> buffer{};
    std::size_t got = 0;
    if (transport_->userAreaRead(buffer, got) != ftOk)
        return "-1";
    const std::string text(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(std::min(got, buffer.size())));
    // The area is outside data: a number too large for a universe is capped, and the scan
    // then lowers it to the show's last universe like any other universe beyond the show; a
    // number beyond any range counts as no number.
    double value = 0;
    try {
        value = std::min(leadingNumber(text), static_cast<double>(std::numeric_limits<int32_t>::max()));
    } catch (const NumberOverflow&) {
        value = 0;
    }
    if (value > 0) {
        myUniverseNumber = roundHalfEven(value);
        return std::to_string(myUniverseNumber);
    }
    myUniverseNumber = 1;
    return "1";
}

int32_t ClsMarlokDongle::writeToUserMemory(std::string_view text)
{
    if (text.size() > kUserAreaBytes)
        return 0;
    const int32_t size = getSizeOfUserMemory();
    if (size < static_cast<int32_t>(text.size()))
        return 0;
    std::array<uint8_t, kUserAreaBytes> buffer;
    buffer.fill(' ');
    std::copy(text.begin(), text.end(), buffer.begin());
    if (transport_->userAreaWrite(std::span(buffer).first(text.size())) != ftOk)
        return -1;
    return static_cast<int32_t>(text.size());
}

void ClsMarlokDongle::readBuffer(std::span<int32_t> levels)
{
    std::array<uint8_t, 2> header{};
    std::size_t got = 0;
    // A failed read leaves the stream somewhere inside a packet: the receive queue is
    // purged (when it holds more than a frame) so the next read starts afresh.
    if (transport_->read(header, got) != ftOk) {
        purgeData();
        return;
    }
    if (got < header.size())
        return;
    const std::size_t length = header[0] + header[1] * 256u; // start code and data bytes
    if (length == 0)
        return;
    packet_.resize(length);
    const int32_t status = transport_->read(packet_, got);
    // packet_[0] is the start code; data byte k goes to levels[k].
    const std::size_t last = std::min(got, levels.size());
    for (std::size_t k = 1; k < last; ++k)
        levels[k] = packet_[k];
    if (status != ftOk)
        purgeData();
}

bool ClsMarlokDongle::readWaitingInput(std::span<int32_t> levels)
{
    TransportStatus st;
    if (transport_->getStatus(st) != ftOk)
        return false;
    if (st.rxQueue > 0) {
        const std::size_t old = inputAssembly_.size();
        inputAssembly_.resize(old + st.rxQueue);
        std::size_t got = 0;
        transport_->read(std::span(inputAssembly_).subspan(old), got);
        inputAssembly_.resize(old + got);
    }
    bool stored = false;
    std::size_t pos = 0;
    while (inputAssembly_.size() - pos >= 2) {
        const std::size_t length = inputAssembly_[pos] + inputAssembly_[pos + 1] * 256u;
        if (length > kInputPacketLimit) {
            // Not a packet header: the stream is out of step, start afresh.
            pos = inputAssembly_.size();
            break;
        }
        if (inputAssembly_.size() - pos - 2 < length)
            break;
        // The start code, then data slot k goes to levels[k].
        const uint8_t* packet = inputAssembly_.data() + pos + 2;
        const std::size_t last = std::min(length, levels.size());
        for (std::size_t k = 1; k < last; ++k)
            levels[k] = packet[k];
        stored = stored || length > 0;
        pos += 2 + length;
    }
    inputAssembly_.erase(inputAssembly_.begin(), inputAssembly_.begin() + static_cast<std::ptrdiff_t>(pos));
    return stored;
}

int32_t ClsMarlokDongle::switchToReadMode()
{
    inputAssembly_.clear();
    if (myPortNumber == 0)
        openPort(myDeviceIndex >= 0 ? myDeviceIndex : 0);
    const int32_t written = writeBytes(std::span(&kInputCommand, 1));
    purgeData();
    myReadMode = written != 0;
    return 0;
}

int32_t ClsMarlokDongle::getMyConfigurationSettings()
{
    ensureOpen();
    // Whatever waits is not the record; more than the drain takes is dropped in one go, so
    // the reply read next is the record itself.
    if (!drain(kTimingDrainLimit))
        transport_->purge(ftPurgeRx);
    writeBytes(std::span(&kReadTimingCommand, 1));
    std::array<uint8_t, kTimingReplySize> reply{};
    std::size_t got = 0;
    transport_->read(reply, got);
    setTiming(decodeTimingReply(std::span(reply).first(got)));
    return 0;
}

void ClsMarlokDongle::setMyConfigurationData()
{
    writeBytes(encodeTimingRecord(timing()));
}

DmxTiming ClsMarlokDongle::timing() const
{
    return {doNotUseConfigData, myStartCode, myBreakToBreakTime, myBreakTime,
            myMarkAfterBreak, myRepeatDataTime, myInterByteDelay};
}

void ClsMarlokDongle::setTiming(const DmxTiming& t)
{
    doNotUseConfigData = t.doNotUseConfigData;
    myStartCode = t.startCode;
    myBreakToBreakTime = t.breakToBreakTime;
    myBreakTime = t.breakTime;
    myMarkAfterBreak = t.markAfterBreak;
    myRepeatDataTime = t.repeatDataTime;
    myInterByteDelay = t.interByteDelay;
}

void ClsMarlokDongle::closeUSB()
{
    transport_->close();
    myPortNumber = 0;
    dongleEnabled = false;
}

void ClsMarlokDongle::classTerminate()
{
    transport_->close();
    dongleEnabled = false;
}

void ClsMarlokDongle::purgeData()
{
    TransportStatus st;
    if (transport_->getStatus(st) == ftOk && st.rxQueue > kPurgeThreshold)
        transport_->purge(ftPurgeRx);
}

bool ClsMarlokDongle::deviceLost()
{
    TransportStatus st;
    return transport_->getStatus(st) == ftIoError;
}

} // namespace brillor
