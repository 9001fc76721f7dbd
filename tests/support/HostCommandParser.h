#pragma once
// The byte stream a host sends a USB-to-DMX interface, cut into whole commands: frames
// (0x02, 16-bit length, data), timing record writes (0x09 and 10 bytes) and the one-byte
// commands (input mode, serial number, timing read ...). 0x00 is padding. The device
// stand-ins of the tests share it so they parse the protocol the same way.

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace brillor::test {

struct HostCommand {
    enum class Kind { frame, timingRecord, byteCommand } kind = Kind::byteCommand;
    uint8_t code = 0;                // the byte of a one-byte command
    std::array<uint8_t, 512> frame{}; // a frame's levels (shorter frames padded with 0)
    std::vector<uint8_t> record;     // a timing record write: 0x09 and its 10 bytes
};

class HostCommandParser {
public:
    void reset()
    {
        state_ = State::idle;
        pending_.clear();
    }

    // Takes one byte; a command when the byte completes one.
    std::optional<HostCommand> take(uint8_t byte)
    {
        switch (state_) {
        case State::idle:
            if (byte == 0x02) {
                state_ = State::frameLength;
                pending_.clear();
            } else if (byte == 0x09) {
                state_ = State::timingRecord;
                pending_.assign(1, 0x09);
            } else if (byte != 0x00) {
                HostCommand c;
                c.code = byte;
                return c;
            }
            return std::nullopt;
        case State::frameLength:
            pending_.push_back(byte);
            if (pending_.size() == 2) {
                expected_ = pending_[0] + pending_[1] * 256u;
                pending_.clear();
                state_ = expected_ ? State::frameData : State::idle;
            }
            return std::nullopt;
        case State::frameData:
            pending_.push_back(byte);
            if (pending_.size() < expected_)
                return std::nullopt;
            {
                HostCommand c;
                c.kind = HostCommand::Kind::frame;
                std::copy_n(pending_.begin(), std::min(c.frame.size(), pending_.size()), c.frame.begin());
                state_ = State::idle;
                return c;
            }
        case State::timingRecord:
            pending_.push_back(byte);
            if (pending_.size() < 11)
                return std::nullopt;
            {
                HostCommand c;
                c.kind = HostCommand::Kind::timingRecord;
                c.record = pending_;
                state_ = State::idle;
                return c;
            }
        }
        return std::nullopt;
    }

private:
    enum class State { idle, frameLength, frameData, timingRecord } state_ = State::idle;
    std::vector<uint8_t> pending_;
    std::size_t expected_ = 0;
};

} // namespace brillor::test
