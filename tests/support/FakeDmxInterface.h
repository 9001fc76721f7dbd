#pragma once
// An in-memory USB-to-DMX interface that answers its byte protocol at once, for tests that
// need a working interface without a pseudo-terminal: timing record reads and writes,
// frames, the serial number and the user area.

#include "engine/output/ByteTransport.h"
#include "support/HostCommandParser.h"

#include <array>
#include <atomic>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace brillor::test {

struct FakeDmxInterface {
    std::vector<uint8_t> serial{1, 2};
    std::string userArea = "0001";
    std::array<uint8_t, 8> timingState{0, 0, 0, 0, 0, 0, 20, 20};
    std::vector<std::vector<uint8_t>> timingWrites;
    // Written by whichever thread sends frames; frameCount may be read while it runs.
    std::vector<std::array<uint8_t, 512>> frames;
    std::atomic<int> frameCount{0};
    // Set by the switch to input mode (0x03), cleared when the device is opened again; a
    // frame that arrives while it is set is counted (the host broke the protocol).
    std::atomic<bool> inputMode{false};
    std::atomic<int> framesInInputMode{0};
    std::deque<uint8_t> toHost;
    int opens = 0;
};

class FakeDmxTransport final : public ByteTransport {
public:
    explicit FakeDmxTransport(std::vector<std::shared_ptr<FakeDmxInterface>> devices) : devices_(std::move(devices)) {}

    int32_t open(int32_t deviceIndex) override;
    void close() override { device_.reset(); }
    int32_t setTimeouts(int32_t, int32_t) override { return device_ ? ftOk : ftInvalidHandle; }
    int32_t read(std::span<uint8_t> buffer, std::size_t& bytesRead) override;
    int32_t write(std::span<const uint8_t> bytes, std::size_t& bytesWritten) override;
    int32_t purge(uint32_t mask) override;
    int32_t getStatus(TransportStatus& status) override;
    int32_t userAreaSize(uint32_t& size) override;
    int32_t userAreaRead(std::span<uint8_t> buffer, std::size_t& bytesRead) override;
    int32_t userAreaWrite(std::span<const uint8_t> bytes) override;

private:
    void take(uint8_t byte);

    std::vector<std::shared_ptr<FakeDmxInterface>> devices_;
    std::shared_ptr<FakeDmxInterface> device_;
    HostCommandParser parser_;
};

class FakeDmxTransportFactory final : public ByteTransportFactory {
public:
    explicit FakeDmxTransportFactory(std::vector<std::shared_ptr<FakeDmxInterface>> devices) : devices_(std::move(devices)) {}
    std::unique_ptr<ByteTransport> create() override { return std::make_unique<FakeDmxTransport>(devices_); }

private:
    std::vector<std::shared_ptr<FakeDmxInterface>> devices_;
};

} // namespace brillor::test
