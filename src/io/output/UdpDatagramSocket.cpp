/*
 * Sends UDP datagrams over a non-blocking socket to the one IPv4 destination that open has set.
 * send reports whether its datagram went; on Linux sendBatch hands a whole row to sendmmsg and
 * returns how many went. The arrays this needs stay allocated between calls, and calling
 * reserveBatch ahead spares a later batch of up to that size the allocation.
 */
#include "io/output/UdpDatagramSocket.h"

#include <algorithm>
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
    // Takes dotted addresses only, no host names. It runs before the socket is made, so a bad
    // address leaves nothing to clean up, but the previous socket is already closed.
    if (::inet_pton(AF_INET, address.c_str(), &to.sin_addr) != 1)
        return "\"" + address + "\" is not an IPv4 address";
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return std::strerror(errno);
    // Without this option the kernel refuses to send to a broadcast address.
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
    // A full send buffer gives -1 at once on this socket, so such a datagram counts as not sent
    // rather than being waited for.
    return n == static_cast<ssize_t>(datagram.size());
}

std::size_t UdpDatagramSocket::sendBatch(std::span<const std::span<const uint8_t>> datagrams)
{
    if (fd_ < 0)
        return 0;
#ifdef __linux__
    const std::size_t count = datagrams.size();
    reserveBatch(count);
    for (std::size_t i = 0; i < count; ++i) {
        // iov_base has no const form; sending only reads the bytes.
        vectors_[i].iov_base = const_cast<uint8_t*>(datagrams[i].data());
        vectors_[i].iov_len = datagrams[i].size();
        msghdr& header = messages_[i].msg_hdr;
        header = msghdr{};
        header.msg_name = &destination_;
        header.msg_namelen = sizeof destination_;
        header.msg_iov = &vectors_[i];
        header.msg_iovlen = 1;
        messages_[i].msg_len = 0;
    }
    // sendmmsg stops at the first datagram that fails: that one is counted lost and the
    // rest go on in the next call.
    constexpr std::size_t kMostPerCall = 1024; // the kernel's UIO_MAXIOV
    std::size_t sent = 0;
    std::size_t next = 0;
    while (next < count) {
        const auto chunk = static_cast<unsigned>(std::min(count - next, kMostPerCall));
        const int n = ::sendmmsg(fd_, &messages_[next], chunk, 0);
        if (n < 0 && errno == EINTR)
            continue;
        // With five datagrams of which index 2 fails, the first call returns 2, next steps over
        // the failed one to 3, and the second call sends 3 and 4: sent is 4. A call that fails on
        // its very first datagram returns -1 and still moves next on by one, so the loop comes to
        // an end.
        const std::size_t went = n > 0 ? static_cast<std::size_t>(n) : 0;
        for (std::size_t i = next; i < next + went; ++i)
            sent += messages_[i].msg_len == datagrams[i].size() ? 1 : 0;
        next += went;
        if (went < chunk)
            ++next; // the datagram the call stopped at did not go
    }
    return sent;
#else
    return DatagramSocket::sendBatch(datagrams);
#endif
}

void UdpDatagramSocket::reserveBatch([[maybe_unused]] std::size_t datagrams)
{
#ifdef __linux__
    // Sized, not only reserved: resize writes every entry, so the pages are there too.
    if (messages_.size() < datagrams)
        messages_.resize(datagrams);
    if (vectors_.size() < datagrams)
        vectors_.resize(datagrams);
#endif
}

void UdpDatagramSocket::close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

} // namespace brillor
