#pragma once
// A USB-to-DMX interface of our own on a pseudo-terminal pair: the driver opens the slave
// end through TtyTransport, the emulator answers on the master end as the interface does
// (frames, input mode, serial number, timing record) and keeps an FT232R-style EEPROM image
// file whose user area holds the universe text.

#include "io/output/TtyTransport.h"
#include "support/HostCommandParser.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace brillor::test {

class DmxInterfaceEmulator {
public:
    using Frame = std::array<uint8_t, 512>;

    // folder holds the EEPROM image; serial is what the interface answers to 0x04.
    DmxInterfaceEmulator(const std::filesystem::path& folder, std::vector<uint8_t> serial, const std::string& userArea);
    ~DmxInterfaceEmulator();
    DmxInterfaceEmulator(const DmxInterfaceEmulator&) = delete;
    DmxInterfaceEmulator& operator=(const DmxInterfaceEmulator&) = delete;

    TtyDevice device() const { return {slavePath_, imagePath_}; }

    // Waits (at most timeoutMs) until n frames arrived; the count that arrived.
    std::size_t waitForFrames(std::size_t n, int timeoutMs = 2000);
    std::size_t frameCount();
    Frame lastFrame();
    // The 11-byte timing records written to the interface, in order.
    std::vector<std::vector<uint8_t>> timingWrites();
    // Waits until n timing records were written.
    std::size_t waitForTimingWrites(std::size_t n, int timeoutMs = 2000);
    // The 8 bytes the interface answers to 0x08 (it keeps the last record written).
    void setTimingState(std::array<uint8_t, 8> state);
    bool inputMode();
    bool waitForInputMode(int timeoutMs = 2000);
    // Bytes sent to the host as they stand (input packets).
    void sendToHost(const std::vector<uint8_t>& bytes);
    // The interface is unplugged now, or as soon as it is asked for its serial number.
    void vanish();
    void vanishOnSerialRequest() { vanishOnSerial_ = true; }
    // Another program holds the device.
    void holdBusy();
    std::string userAreaText();

private:
    void run();
    void handle(uint8_t byte);
    void reply(const std::vector<uint8_t>& bytes);
    void stopThread();

    std::filesystem::path imagePath_;
    std::filesystem::path slavePath_;
    int master_ = -1;
    int slave_ = -1;      // kept open so that the master sees no hang-up between the driver's opens
    int busyFd_ = -1;
    int stopPipe_[2] = {-1, -1};
    std::vector<uint8_t> serial_;
    std::thread thread_;
    std::atomic<bool> vanishOnSerial_{false};
    bool vanished_ = false;

    std::mutex mutex_;
    std::condition_variable changed_;
    // Parser state, used by the emulator's thread only.
    HostCommandParser parser_;
    // Shared with the test, under mutex_.
    std::vector<Frame> frames_;
    std::vector<std::vector<uint8_t>> timingWrites_;
    std::array<uint8_t, 8> timingState_{0, 0, 0, 0, 0, 0, 20, 20};
    bool inputMode_ = false;
};

// An FT232R-style 128-byte EEPROM image with the given serial string and user area text.
std::vector<uint8_t> makeEepromImage(const std::string& userArea);

} // namespace brillor::test
