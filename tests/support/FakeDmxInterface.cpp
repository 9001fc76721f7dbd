/*
 * Plays the USB interface from memory. Bytes written go one at a time through the parser, and each
 * finished command either changes the shared FakeDmxInterface or queues reply bytes that read()
 * later hands out. open() picks the device, and without one the other operations here return
 * ftInvalidHandle. The device is held by shared_ptr, so its record outlives a close and the test
 * can inspect it.
 */
#include "FakeDmxInterface.h"

#include <algorithm>

namespace brillor::test {

int32_t FakeDmxTransport::open(int32_t deviceIndex)
{
    if (deviceIndex < 0 || deviceIndex >= static_cast<int32_t>(devices_.size()))
        return ftDeviceNotFound;
    device_ = devices_[static_cast<std::size_t>(deviceIndex)];
    ++device_->opens;
    device_->inputMode = false;
    // Half a command written before this open must not join the first bytes written after it.
    parser_.reset();
    return ftOk;
}

int32_t FakeDmxTransport::read(std::span<uint8_t> buffer, std::size_t& bytesRead)
{
    bytesRead = 0;
    if (!device_)
        return ftInvalidHandle;
    // Never waits: an empty queue gives ftOk with 0 bytes. With 3 bytes queued and room for 2, it
    // returns 2 and leaves 1 for the next read.
    while (bytesRead < buffer.size() && !device_->toHost.empty()) {
        buffer[bytesRead++] = device_->toHost.front();
        device_->toHost.pop_front();
    }
    return ftOk;
}

int32_t FakeDmxTransport::write(std::span<const uint8_t> bytes, std::size_t& bytesWritten)
{
    bytesWritten = 0;
    if (!device_)
        return ftInvalidHandle;
    for (uint8_t b : bytes)
        take(b);
    bytesWritten = bytes.size();
    return ftOk;
}

void FakeDmxTransport::take(uint8_t byte)
{
    auto& d = *device_;
    const auto command = parser_.take(byte);
    if (!command)
        return;
    switch (command->kind) {
    case HostCommand::Kind::frame:
        d.frames.push_back(command->frame);
        ++d.frameCount;
        // The frame is stored and counted above in either mode; this is an extra count.
        if (d.inputMode)
            ++d.framesInInputMode;
        return;
    case HostCommand::Kind::timingRecord:
        d.timingWrites.push_back(command->record);
        // Skips the record's first byte and keeps the eight after it, which a later 0x08 command
        // sends back.
        std::copy_n(command->record.begin() + 1, 8, d.timingState.begin());
        return;
    case HostCommand::Kind::byteCommand:
        if (command->code == 0x03)
            d.inputMode = true;
        else if (command->code == 0x04)
            d.toHost.insert(d.toHost.end(), d.serial.begin(), d.serial.end());
        else if (command->code == 0x08)
            d.toHost.insert(d.toHost.end(), d.timingState.begin(), d.timingState.end());
        return;
    }
}

int32_t FakeDmxTransport::purge(uint32_t mask)
{
    if (!device_)
        return ftInvalidHandle;
    // Only replies wait in a queue, since written bytes are handled at once, so other mask bits
    // have nothing to clear.
    if (mask & ftPurgeRx)
        device_->toHost.clear();
    return ftOk;
}

int32_t FakeDmxTransport::getStatus(TransportStatus& status)
{
    status = {};
    if (!device_)
        return ftInvalidHandle;
    status.rxQueue = static_cast<uint32_t>(device_->toHost.size());
    return ftOk;
}

int32_t FakeDmxTransport::userAreaSize(uint32_t& size)
{
    size = 0;
    if (!device_)
        return ftInvalidHandle;
    size = 16;
    return ftOk;
}

int32_t FakeDmxTransport::userAreaRead(std::span<uint8_t> buffer, std::size_t& bytesRead)
{
    bytesRead = 0;
    if (!device_)
        return ftInvalidHandle;
    bytesRead = std::min(buffer.size(), device_->userArea.size());
    std::copy_n(device_->userArea.begin(), bytesRead, buffer.begin());
    return ftOk;
}

int32_t FakeDmxTransport::userAreaWrite(std::span<const uint8_t> bytes)
{
    if (!device_)
        return ftInvalidHandle;
    const std::string text(bytes.begin(), bytes.end());
    // Overwrites from the start and keeps any tail: "12" over "0001" leaves "1201", while "123456"
    // replaces it whole and makes it longer.
    device_->userArea.replace(0, std::min(text.size(), device_->userArea.size()), text);
    return ftOk;
}

} // namespace brillor::test
