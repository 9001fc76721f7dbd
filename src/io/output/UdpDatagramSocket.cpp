#include "io/output/UdpDatagramSocket.h"

#include <cerrno>
#include <cstring>

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

namespace brillor {

UdpDatagramSocket::~UdpDatagramSocket() { close(); }

std::string UdpDatagramSocket::open(const std::string& address, uint16_t port)
{
    close();
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    if (::inet_pton(AF_INET, address.c_str(), &to.sin_addr) != 1)
        return "\"" + address + "\" is not an IPv4 address";
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return std::strerror(errno);
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
    fd_ = fd;
    destination_ = to;
    return {};
}

bool UdpDatagramSocket::send(std::span<const uint8_t> datagram)
{
    if (fd_ < 0)
        return false;
    const ssize_t n = ::sendto(fd_, datagram.data(), datagram.size(), 0,
                               reinterpret_cast<const sockaddr*>(&destination_), sizeof destination_);
    return n == static_cast<ssize_t>(datagram.size());
}

void UdpDatagramSocket::close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

} // namespace brillor
