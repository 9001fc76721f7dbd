#pragma once
// A byte transport over a tty: the interface protocol runs over a serial device node (an
// interface behind the kernel's serial driver, or one end of a pseudo-terminal pair). The
// EEPROM has no path over a tty, so each device may name a raw EEPROM image file that
// stands in for it; without one the user area cannot be read.
// A device counts as held elsewhere when another process holds an exclusive flock on it.

#include "io/output/EepromImageTransport.h"

#include <filesystem>
#include <vector>

namespace brillor {

struct TtyDevice {
    std::filesystem::path tty;
    std::filesystem::path eepromImage; // empty: no user area
};

class TtyTransport final : public EepromImageTransport {
public:
    explicit TtyTransport(std::vector<TtyDevice> devices);
    ~TtyTransport() override;

    int32_t open(int32_t deviceIndex) override;
    void close() override;
    int32_t setTimeouts(int32_t readMs, int32_t writeMs) override;
    int32_t read(std::span<uint8_t> buffer, std::size_t& bytesRead) override;
    int32_t write(std::span<const uint8_t> bytes, std::size_t& bytesWritten) override;
    int32_t purge(uint32_t mask) override;
    int32_t getStatus(TransportStatus& status) override;

protected:
    bool readImage(std::vector<uint8_t>& image) override;
    bool writeImage(const std::vector<uint8_t>& image) override;

private:
    std::vector<TtyDevice> devices_;
    int fd_ = -1;
    int32_t index_ = -1;
    int32_t readTimeoutMs_ = 100;
    int32_t writeTimeoutMs_ = 100;
    bool ioError_ = false;
};

class TtyTransportFactory final : public ByteTransportFactory {
public:
    explicit TtyTransportFactory(std::vector<TtyDevice> devices) : devices_(std::move(devices)) {}
    std::unique_ptr<ByteTransport> create() override { return std::make_unique<TtyTransport>(devices_); }

private:
    std::vector<TtyDevice> devices_;
};

} // namespace brillor
