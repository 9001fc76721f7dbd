#pragma once
// DatagramSocket over a POSIX UDP socket: non-blocking, broadcast allowed.

#include "engine/output/DatagramSocket.h"

#include <netinet/in.h>

namespace brillor {

class UdpDatagramSocket final : public DatagramSocket {
public:
    UdpDatagramSocket() = default;
    ~UdpDatagramSocket() override;
    UdpDatagramSocket(const UdpDatagramSocket&) = delete;
    UdpDatagramSocket& operator=(const UdpDatagramSocket&) = delete;

    std::string open(const std::string& address, uint16_t port) override;
    bool send(std::span<const uint8_t> datagram) override;
    void close() override;

private:
    int fd_ = -1;
    sockaddr_in destination_{};
};

} // namespace brillor
