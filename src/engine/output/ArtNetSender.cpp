#include "engine/output/ArtNetSender.h"

#include "engine/core/IniFile.h"
#include "engine/show/ShowState.h"

#include <algorithm>

namespace brillor {

ArtNetSender::ArtNetSender(DatagramSocket& socket, std::filesystem::path zelIni, uint16_t port)
    : socket_(socket), zelIni_(std::move(zelIni)), port_(port)
{
    // Sized for the largest show here, on the thread that makes the sender: the sends run
    // on the wire's thread, which must not wait on the memory manager when a bigger show
    // is loaded.
    sequence_.resize(kMaxUniverses, 0);
    packets_.resize(kMaxUniverses);
    datagrams_.reserve(kMaxUniverses);
    socket_.reserveBatch(kMaxUniverses);
}

void ArtNetSender::mirrorEnabledTo(bool* flag)
{
    enabledMirror_ = flag;
    setEnabled(enabled_);
}

void ArtNetSender::setEnabled(bool on)
{
    enabled_ = on;
    if (enabledMirror_)
        *enabledMirror_ = on;
}

std::string ArtNetSender::startArtNet()
{
    if (enabled_)
        return {};
    const OutputHold hold(host_);
    destination_ = readIniString(zelIni_, "ArtNet", "Destination", kDefaultDestination);
    if (const std::string error = socket_.open(destination_, port_); !error.empty())
        return kErrorPrefix + error;
    std::fill(sequence_.begin(), sequence_.end(), uint8_t{0});
    setEnabled(true);
    startedOrStopped.raise();
    return kEnabledText;
}

void ArtNetSender::stopArtnet()
{
    if (!enabled_)
        return;
    const OutputHold hold(host_);
    socket_.close();
    setEnabled(false);
    startedOrStopped.raise();
}

void ArtNetSender::sendLevels(std::span<const uint8_t> levels)
{
    if (!enabled_)
        return;
    const std::size_t universes = (levels.size() + kArtDmxMaxData - 1) / kArtDmxMaxData;
    if (sequence_.size() < universes)
        sequence_.resize(universes, 0);
    if (packets_.size() < universes)
        packets_.resize(universes);
    datagrams_.clear();
    std::array<uint8_t, kArtDmxMaxData> padded{};
    for (std::size_t u = 0; u < universes; ++u) {
        auto data = levels.subspan(u * kArtDmxMaxData, std::min(kArtDmxMaxData, levels.size() - u * kArtDmxMaxData));
        if (data.size() < kArtDmxMaxData) {
            padded.fill(0);
            std::copy(data.begin(), data.end(), padded.begin());
            data = padded;
        }
        sequence_[u] = nextArtNetSequence(sequence_[u]);
        ArtDmxBuffer& packet = packets_[u];
        const std::size_t size = buildArtDmx(packet, sequence_[u], 0, static_cast<uint16_t>(u), data);
        datagrams_.push_back(std::span<const uint8_t>(packet).first(size));
    }
    // The whole frame in one batch: one system call where the socket can, not one a universe.
    const std::size_t sent = socket_.sendBatch(datagrams_);
    sendFailures_ += static_cast<int64_t>(datagrams_.size() - std::min(sent, datagrams_.size()));
}

} // namespace brillor
