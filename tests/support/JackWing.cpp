/*
 * Carries MIDI messages between a test's thread and JACK's process thread through two queues under
 * one mutex. send() fills outgoing_ and process() drains it into the "out" port; process() fills
 * incoming_ from the "in" port and received() polls it. When the constructor fails, client_ stays
 * null, so a test asks ok() before it expects messages to move.
 */
#include "support/JackWing.h"

#include <jack/jack.h>
#include <jack/midiport.h>

#include <chrono>
#include <thread>

namespace brillor::test {

JackWing::JackWing(const std::string& clientName)
{
    // JackNoStartServer makes the open fail when no server runs; JackUseExactName makes it fail
    // when the name is taken, where JACK would otherwise choose another.
    client_ = jack_client_open(clientName.c_str(), static_cast<jack_options_t>(JackNoStartServer | JackUseExactName),
                               nullptr);
    if (!client_)
        return;
    out_ = jack_port_register(client_, "out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
    in_ = jack_port_register(client_, "in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
    jack_set_process_callback(client_, &JackWing::process, this);
    if (!out_ || !in_ || jack_activate(client_) != 0) {
        jack_client_close(client_);
        client_ = nullptr;
    }
}

JackWing::~JackWing()
{
    if (client_) {
        jack_deactivate(client_);
        jack_client_close(client_);
    }
}

void JackWing::send(std::vector<uint8_t> message)
{
    const std::lock_guard lock(mutex_);
    outgoing_.push_back(std::move(message));
}

std::vector<std::vector<uint8_t>> JackWing::received(std::size_t count, int timeoutMs)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        {
            const std::lock_guard lock(mutex_);
            // Returns a copy and removes nothing, so count is the total since the start: after a
            // wait for 2, waiting for one more message takes a count of 3. At the deadline it
            // returns what has come, perhaps nothing.
            if (incoming_.size() >= count || std::chrono::steady_clock::now() >= until)
                return incoming_;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

int JackWing::process(uint32_t frames, void* self)
{
    auto* wing = static_cast<JackWing*>(self);
    void* out = jack_port_get_buffer(wing->out_, frames);
    void* in = jack_port_get_buffer(wing->in_, frames);
    jack_midi_clear_buffer(out);
    // Every cycle's input is read, whether or not the test holds the lock.
    const uint32_t events = jack_midi_get_event_count(in);
    for (uint32_t i = 0; i < events; ++i) {
        jack_midi_event_t e;
        if (jack_midi_event_get(&e, in, i) == 0)
            wing->unhanded_.emplace_back(e.buffer, e.buffer + e.size);
    }
    // try_lock: the process thread never waits on the test.
    std::unique_lock lock(wing->mutex_, std::try_to_lock);
    if (!lock.owns_lock())
        return 0;
    for (auto& m : wing->unhanded_)
        wing->incoming_.push_back(std::move(m));
    wing->unhanded_.clear();
    // One message per cycle keeps each in its own event, in order.
    if (!wing->outgoing_.empty()) {
        const auto& m = wing->outgoing_.front();
        // A message that could not be written stays at the front and is tried again next cycle.
        if (jack_midi_event_write(out, 0, m.data(), m.size()) == 0)
            wing->outgoing_.erase(wing->outgoing_.begin());
    }
    return 0;
}

} // namespace brillor::test
