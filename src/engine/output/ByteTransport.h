#pragma once
// The byte stream to one USB-to-DMX interface, with the few calls the interface driver
// needs: open by device index, read with a time-out, write, purge, queue status and the
// user area of the interface's EEPROM. The driver (ClsMarlokDongle) gives the bytes their
// meaning; implementations live in io/ (libftdi1, a tty) and in the tests (a mock).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace brillor {

// Status values of every transport call; the interface driver's callers know them by number.
enum FtStatus : int32_t {
    ftOk = 0,
    ftInvalidHandle = 1,      // the transport is not open
    ftDeviceNotFound = 2,     // no device with that index
    ftDeviceNotOpened = 3,    // the device exists but cannot be opened (held elsewhere)
    ftIoError = 4,            // the device stopped answering (unplugged)
    ftInvalidParameter = 6,
    ftEepromReadFailed = 11,
    ftEepromWriteFailed = 12,
    ftOtherError = 18,
};

// Purge masks.
constexpr uint32_t ftPurgeRx = 1;
constexpr uint32_t ftPurgeTx = 2;

struct TransportStatus {
    uint32_t rxQueue = 0;     // bytes received and not yet read
    uint32_t txQueue = 0;     // bytes written and not yet sent to the device
    uint32_t eventStatus = 0; // pending events; 0 = none
};

class ByteTransport {
public:
    virtual ~ByteTransport() = default;

    // Opens device number deviceIndex (0-based, in the transport's device order).
    virtual int32_t open(int32_t deviceIndex) = 0;
    virtual void close() = 0;
    virtual int32_t setTimeouts(int32_t readMs, int32_t writeMs) = 0;
    // Blocks until buffer.size() bytes arrived or the read time-out passed; bytesRead says
    // how many came (fewer than asked means the device fell silent).
    virtual int32_t read(std::span<uint8_t> buffer, std::size_t& bytesRead) = 0;
    virtual int32_t write(std::span<const uint8_t> bytes, std::size_t& bytesWritten) = 0;
    virtual int32_t purge(uint32_t mask) = 0;
    virtual int32_t getStatus(TransportStatus& status) = 0;
    // The user area of the EEPROM: the free bytes after the device's descriptors.
    virtual int32_t userAreaSize(uint32_t& size) = 0;
    virtual int32_t userAreaRead(std::span<uint8_t> buffer, std::size_t& bytesRead) = 0;
    virtual int32_t userAreaWrite(std::span<const uint8_t> bytes) = 0;
};

// Makes one transport per interface object; each opens its own device.
class ByteTransportFactory {
public:
    virtual ~ByteTransportFactory() = default;
    virtual std::unique_ptr<ByteTransport> create() = 0;
};

} // namespace brillor
