// What can be checked of the libftdi1 transport without an interface plugged in.

#include "io/output/FtdiTransport.h"

#include <gtest/gtest.h>

namespace brillor {
namespace {

TEST(FtdiTransport, aDeviceIndexBeyondThoseFoundIsNotFound)
{
    FtdiTransport t;
    // Assumes that fewer than 1001 interfaces are plugged in.
    EXPECT_EQ(t.open(1000), ftDeviceNotFound);
    EXPECT_EQ(t.open(-1), ftDeviceNotFound);
}

TEST(FtdiTransport, everyCallOnAClosedTransportSaysSoAndTouchesNothing)
{
    FtdiTransport t;
    std::array<uint8_t, 4> buffer{};
    // The outputs start with nonzero values, so the zeros expected below show that a failed call
    // resets the count and the queue length instead of leaving old numbers.
    std::size_t n = 99;
    TransportStatus st{1, 2, 3};
    uint32_t size = 7;
    EXPECT_EQ(t.read(buffer, n), ftInvalidHandle);
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(t.write(buffer, n), ftInvalidHandle);
    EXPECT_EQ(t.getStatus(st), ftInvalidHandle);
    EXPECT_EQ(st.txQueue, 0u);
    EXPECT_EQ(t.purge(ftPurgeRx), ftInvalidHandle);
    EXPECT_NE(t.userAreaSize(size), ftOk);
    EXPECT_NE(t.userAreaWrite(buffer), ftOk);
    // Closing a transport that was never opened must simply return.
    t.close();
}

} // namespace
} // namespace brillor
