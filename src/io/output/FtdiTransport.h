#pragma once
// The byte transport over libftdi1: the interfaces are FTDI USB bridges, found by the
// FTDI vendor id and the bridges' usual product ids, in libusb's device order. Reads
// block until the count arrived or the read time-out passed. A write is handed to libusb
// and the call returns; while it is still on its way the transmit queue shows its bytes,
// so the frame output drops a frame rather than wait for a slow interface. The EEPROM
// user area is read and written through the raw EEPROM image, whose checksum is fixed
// on write.

#include "io/output/EepromImageTransport.h"

#include <vector>

struct ftdi_context;
struct ftdi_transfer_control;

namespace brillor {

class FtdiTransport final : public EepromImageTransport {
public:
    FtdiTransport() = default;
    ~FtdiTransport() override;
    FtdiTransport(const FtdiTransport&) = delete;
    FtdiTransport& operator=(const FtdiTransport&) = delete;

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
    // Takes in a write that has finished; with wait, waits for it (at most the write
    // time-out). False when it failed.
    bool collectWrite(bool wait);

    ftdi_context* ctx_ = nullptr;
    ftdi_transfer_control* pending_ = nullptr;
    std::vector<uint8_t> pendingBytes_; // what pending_ sends; kept until it is done
    int32_t readTimeoutMs_ = 100;
    bool ioError_ = false;
};

class FtdiTransportFactory final : public ByteTransportFactory {
public:
    std::unique_ptr<ByteTransport> create() override { return std::make_unique<FtdiTransport>(); }
};

} // namespace brillor
