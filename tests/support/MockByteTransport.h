#pragma once
// A ByteTransport that holds the exact calls a test expects, in order, with the bytes each
// write must carry and the canned answer of each call. Any call out of order, any byte
// that differs and any expectation left over at the end is a test failure.

#include "engine/output/ByteTransport.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace brillor::test {

class MockByteTransport final : public ByteTransport {
public:
    struct Call {
        std::string op;                 // "open", "close", "setTimeouts", "read", "write", "purge",
                                        // "getStatus", "userAreaSize", "userAreaRead", "userAreaWrite"
        std::vector<uint8_t> bytes;     // write/userAreaWrite: expected; read/userAreaRead: reply
        int64_t arg = 0;                // open: index; read: count asked; purge: mask;
                                        // setTimeouts: read ms; userAreaSize: the size answered
        int32_t status = ftOk;
        TransportStatus queues{};       // getStatus answer
    };

    // The shared script: a test keeps it to add expectations after handing the transport over.
    struct Script {
        std::deque<Call> calls;
        ~Script();
        Script& expect(Call c) { calls.push_back(std::move(c)); return *this; }
        Script& open(int32_t index, int32_t status = ftOk) { return expect({"open", {}, index, status, {}}); }
        Script& close() { return expect({"close", {}, 0, ftOk, {}}); }
        Script& setTimeouts(int32_t readMs) { return expect({"setTimeouts", {}, readMs, ftOk, {}}); }
        Script& write(std::vector<uint8_t> bytes, int32_t status = ftOk) { return expect({"write", std::move(bytes), 0, status, {}}); }
        Script& read(std::size_t count, std::vector<uint8_t> reply, int32_t status = ftOk)
        {
            return expect({"read", std::move(reply), static_cast<int64_t>(count), status, {}});
        }
        Script& purge(uint32_t mask) { return expect({"purge", {}, mask, ftOk, {}}); }
        Script& status(TransportStatus q, int32_t status = ftOk) { return expect({"getStatus", {}, 0, status, q}); }
        Script& userAreaSize(uint32_t size, int32_t status = ftOk) { return expect({"userAreaSize", {}, size, status, {}}); }
        Script& userAreaRead(std::vector<uint8_t> reply, int32_t status = ftOk)
        {
            return expect({"userAreaRead", std::move(reply), 0, status, {}});
        }
        Script& userAreaWrite(std::vector<uint8_t> bytes, int32_t status = ftOk)
        {
            return expect({"userAreaWrite", std::move(bytes), 0, status, {}});
        }
        // What openPort does on a device that opens and has nothing waiting.
        Script& openPortSequence(int32_t index);
    };

    explicit MockByteTransport(std::shared_ptr<Script> script) : script_(std::move(script)) {}

    int32_t open(int32_t deviceIndex) override;
    void close() override;
    int32_t setTimeouts(int32_t readMs, int32_t writeMs) override;
    int32_t read(std::span<uint8_t> buffer, std::size_t& bytesRead) override;
    int32_t write(std::span<const uint8_t> bytes, std::size_t& bytesWritten) override;
    int32_t purge(uint32_t mask) override;
    int32_t getStatus(TransportStatus& status) override;
    int32_t userAreaSize(uint32_t& size) override;
    int32_t userAreaRead(std::span<uint8_t> buffer, std::size_t& bytesRead) override;
    int32_t userAreaWrite(std::span<const uint8_t> bytes) override;

private:
    Call next(const std::string& op);
    std::shared_ptr<Script> script_;
};

// Hands out transports that all follow one script.
class MockTransportFactory final : public ByteTransportFactory {
public:
    explicit MockTransportFactory(std::shared_ptr<MockByteTransport::Script> script) : script_(std::move(script)) {}
    std::unique_ptr<ByteTransport> create() override { return std::make_unique<MockByteTransport>(script_); }

private:
    std::shared_ptr<MockByteTransport::Script> script_;
};

} // namespace brillor::test
