#pragma once
// A UDP socket that sends datagrams to one IPv4 destination. The io layer implements it;
// sending never blocks (a datagram that cannot go at once is dropped).

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace brillor {

class DatagramSocket {
public:
    virtual ~DatagramSocket() = default;
    // Opens the socket towards address:port (address as dotted IPv4 text). Returns an error
    // text, empty on success.
    virtual std::string open(const std::string& address, uint16_t port) = 0;
    virtual bool send(std::span<const uint8_t> datagram) = 0;
    // Sends the datagrams in order, in as few system calls as the platform allows; returns
    // how many went out whole. Without a batch call of its own a socket sends them one by
    // one.
    virtual std::size_t sendBatch(std::span<const std::span<const uint8_t>> datagrams)
    {
        std::size_t sent = 0;
        for (const auto& datagram : datagrams)
            sent += send(datagram) ? 1 : 0;
        return sent;
    }
    virtual void close() = 0;
    // Makes room for batches of up to `datagrams` datagrams now, so that no later batch of
    // that size waits on the memory manager (the sends run on the wire's real-time thread).
    virtual void reserveBatch(std::size_t datagrams) { (void)datagrams; }
};

} // namespace brillor
