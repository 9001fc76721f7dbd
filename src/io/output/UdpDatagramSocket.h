#pragma once
// DatagramSocket over a POSIX UDP socket: non-blocking, broadcast allowed.

#include "engine/output/DatagramSocket.h"

#include <netinet/in.h>
#include <sys/socket.h>

#include <vector>

namespace brillor {

class UdpDatagramSocket final : public DatagramSocket {
public:
    UdpDatagramSocket() = default;
    ~UdpDatagramSocket() override;
    UdpDatagramSocket(const UdpDatagramSocket&) = delete;
    UdpDatagramSocket& operator=(const UdpDatagramSocket&) = delete;

    std::string open(const std::string& address, uint16_t port) override;
    bool send(std::span<const uint8_t> datagram) override;
    // One sendmmsg call for the whole batch where the platform has it (more only when a
    // datagram fails or the batch passes the kernel's limit); else one sendto each.
    std::size_t sendBatch(std::span<const std::span<const uint8_t>> datagrams) override;
    void close() override;
    void reserveBatch(std::size_t datagrams) override;

private:
    int fd_ = -1;
    sockaddr_in destination_{};
#ifdef __linux__
    // Room for a batch, kept between calls; grown only for a batch larger than any before.
    std::vector<mmsghdr> messages_;
    std::vector<iovec> vectors_;
#endif
};

} // namespace brillor
