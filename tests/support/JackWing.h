#pragma once
// A control wing on a JACK server: one client, "Brillor Control Wing" unless named
// otherwise, with the MIDI output "out" (its keys and faders) and the MIDI input "in" (its
// lights), as a USB wing shows up through JACK. The test sends messages and reads what
// arrived; both sides are safe from the test's thread.

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

typedef struct _jack_client jack_client_t;
typedef struct _jack_port jack_port_t;

namespace brillor::test {

class JackWing {
public:
    explicit JackWing(const std::string& clientName = "Brillor Control Wing");
    ~JackWing();
    JackWing(const JackWing&) = delete;
    JackWing& operator=(const JackWing&) = delete;

    bool ok() const { return client_ != nullptr; }
    void send(std::vector<uint8_t> message);
    // Everything received so far, oldest first, waiting up to timeoutMs for count messages.
    std::vector<std::vector<uint8_t>> received(std::size_t count, int timeoutMs);

private:
    static int process(uint32_t frames, void* self);

    jack_client_t* client_ = nullptr;
    jack_port_t* out_ = nullptr;
    jack_port_t* in_ = nullptr;
    std::mutex mutex_;
    std::vector<std::vector<uint8_t>> outgoing_;
    std::vector<std::vector<uint8_t>> incoming_;
    // What the process thread read while the test held the lock: a JACK buffer is gone after
    // its cycle, so its events wait here (touched by the process thread only).
    std::vector<std::vector<uint8_t>> unhanded_;
};

} // namespace brillor::test
