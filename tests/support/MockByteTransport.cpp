/*
 * Plays a list of expected device calls back to the code under test. Each transport method takes
 * the front entry through next(), compares what the caller passed where the entry holds something
 * to compare, and answers with the entry's status and reply. Mismatches are non-fatal test
 * failures, so the caller keeps running and one run can report several.
 */
#include "MockByteTransport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace brillor::test {

// Runs when the last shared_ptr to the script goes, so while a test holds its own pointer,
// leftovers are not reported until that is released too.
MockByteTransport::Script::~Script()
{
    for (const Call& c : calls)
        ADD_FAILURE() << "expected transport call never made: " << c.op << " (" << c.arg << ")";
}

MockByteTransport::Script& MockByteTransport::Script::openPortSequence(int32_t index)
{
    open(index);
    setTimeouts(100);
    // Ten separate one-byte writes are expected; a single write of ten zeros would fail on its
    // bytes and leave nine entries in the way of the purge.
    for (int i = 0; i < 10; ++i)
        write({0x00});
    purge(ftPurgeRx | ftPurgeTx);
    return status({});
}

MockByteTransport::Call MockByteTransport::next(const std::string& op)
{
    // front() on an empty deque is undefined, so an unscripted call gets a made-up entry whose
    // error status tells the caller that the device failed.
    if (script_->calls.empty()) {
        ADD_FAILURE() << "unexpected transport call: " << op;
        return {op, {}, 0, ftOtherError, {}};
    }
    Call c = std::move(script_->calls.front());
    // The entry is used up even when the name is wrong. With open, purge scripted, a call to close
    // fails, yet the purge after it still matches.
    script_->calls.pop_front();
    if (c.op != op) {
        ADD_FAILURE() << "transport call " << op << " where " << c.op << " was expected";
        return {op, {}, 0, ftOtherError, {}};
    }
    return c;
}

int32_t MockByteTransport::open(int32_t deviceIndex)
{
    Call c = next("open");
    EXPECT_EQ(c.arg, deviceIndex) << "open index";
    return c.status;
}

void MockByteTransport::close() { next("close"); }

int32_t MockByteTransport::setTimeouts(int32_t readMs, int32_t)
{
    Call c = next("setTimeouts");
    EXPECT_EQ(c.arg, readMs) << "read time-out";
    return c.status;
}

int32_t MockByteTransport::read(std::span<uint8_t> buffer, std::size_t& bytesRead)
{
    Call c = next("read");
    EXPECT_EQ(static_cast<std::size_t>(c.arg), buffer.size()) << "bytes asked of a read";
    // The smaller size wins: a 5-byte reply into a 3-byte buffer gives 3 and drops the rest, while
    // a 2-byte reply gives a short read of 2.
    bytesRead = std::min(buffer.size(), c.bytes.size());
    std::copy_n(c.bytes.begin(), bytesRead, buffer.begin());
    return c.status;
}

int32_t MockByteTransport::write(std::span<const uint8_t> bytes, std::size_t& bytesWritten)
{
    Call c = next("write");
    EXPECT_EQ(c.bytes, std::vector<uint8_t>(bytes.begin(), bytes.end())) << "bytes written";
    // A write either takes all its bytes or, with any status but ftOk, none; a partial write can't
    // be scripted.
    bytesWritten = c.status == ftOk ? bytes.size() : 0;
    return c.status;
}

int32_t MockByteTransport::purge(uint32_t mask)
{
    Call c = next("purge");
    EXPECT_EQ(c.arg, mask) << "purge mask";
    return c.status;
}

int32_t MockByteTransport::getStatus(TransportStatus& status)
{
    Call c = next("getStatus");
    status = c.queues;
    return c.status;
}

int32_t MockByteTransport::userAreaSize(uint32_t& size)
{
    Call c = next("userAreaSize");
    size = static_cast<uint32_t>(c.arg);
    return c.status;
}

int32_t MockByteTransport::userAreaRead(std::span<uint8_t> buffer, std::size_t& bytesRead)
{
    Call c = next("userAreaRead");
    bytesRead = std::min(buffer.size(), c.bytes.size());
    std::copy_n(c.bytes.begin(), bytesRead, buffer.begin());
    return c.status;
}

int32_t MockByteTransport::userAreaWrite(std::span<const uint8_t> bytes)
{
    Call c = next("userAreaWrite");
    EXPECT_EQ(c.bytes, std::vector<uint8_t>(bytes.begin(), bytes.end())) << "bytes written to the user area";
    return c.status;
}

} // namespace brillor::test
