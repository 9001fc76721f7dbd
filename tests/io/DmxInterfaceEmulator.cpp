/*
 * Imitates a USB DMX interface on a pseudo-terminal: the host opens the slave side as its device,
 * while a thread on the master side parses what the host writes. Completed commands are recorded
 * or answered, and the tests look at the records under mutex_, with changed_ waking those that
 * wait. An EEPROM image in a file goes with the terminal and can be read back with its checksum
 * verified. The thread uses the descriptors without a lock, so it has to be joined before another
 * thread closes them.
 */
#include "DmxInterfaceEmulator.h"

#include "engine/output/FtdiEeprom.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/file.h>
#include <termios.h>
#include <unistd.h>

namespace brillor::test {

std::vector<uint8_t> makeEepromImage(const std::string& userArea)
{
    std::vector<uint8_t> image(0x80, 0x00);
    image[0x02] = 0x03; image[0x03] = 0x04; // vendor 0x0403
    image[0x04] = 0x01; image[0x05] = 0x60; // product 0x6001
    std::size_t at = 0x18;
    // Writes a USB string descriptor (length, type 3, then UTF-16 low byte first) and points the
    // header at it. The length is 2n + 2: "FTDI" takes 10 bytes, 0x18 to 0x21, so the next string
    // starts at 0x22.
    auto putString = [&](std::size_t pointer, const std::string& s) {
        image[pointer] = static_cast<uint8_t>(0x80 | at);
        image[pointer + 1] = static_cast<uint8_t>(s.size() * 2 + 2);
        image[at++] = static_cast<uint8_t>(s.size() * 2 + 2);
        image[at++] = 0x03;
        for (char c : s) {
            image[at++] = static_cast<uint8_t>(c);
            image[at++] = 0x00;
        }
    };
    putString(kEepromManufacturerPointer, "FTDI");
    putString(kEepromProductPointer, "USB DMX");
    putString(kEepromSerialPointer, "EM000001");
    // Taken after the strings are in place, because it is worked out from the image. Text longer
    // than the area is cut, and the checksum comes last since it has to cover what was written
    // before.
    const EepromUserArea area = ftdiUserArea(image);
    for (std::size_t i = 0; i < userArea.size() && i < area.size; ++i)
        image[area.offset + i] = static_cast<uint8_t>(userArea[i]);
    fixFtdiEepromChecksum(image);
    return image;
}

DmxInterfaceEmulator::DmxInterfaceEmulator(const std::filesystem::path& folder, std::vector<uint8_t> serial,
                                           const std::string& userArea)
    : serial_(std::move(serial))
{
    termios raw{};
    ::cfmakeraw(&raw);
    char name[256] = {};
    // Raw mode passes DMX bytes through unchanged. slave_ stays open here so that the host closing
    // its own end does not hang up the master.
    if (::openpty(&master_, &slave_, name, &raw, nullptr) != 0)
        throw std::runtime_error("openpty failed");
    slavePath_ = name;
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    // Numbers the image files, so emulators that share a folder do not overwrite each other's.
    static std::atomic<int> counter{0};
    imagePath_ = folder / ("eeprom" + std::to_string(counter++) + ".bin");
    const std::vector<uint8_t> image = makeEepromImage(userArea);
    std::ofstream(imagePath_, std::ios::binary).write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    if (::pipe(stopPipe_) != 0)
        throw std::runtime_error("pipe failed");
    thread_ = std::thread([this] { run(); });
}

DmxInterfaceEmulator::~DmxInterfaceEmulator()
{
    stopThread();
    for (int fd : {master_, slave_, busyFd_, stopPipe_[0], stopPipe_[1]})
        if (fd >= 0)
            ::close(fd);
}

void DmxInterfaceEmulator::stopThread()
{
    // After the first join this returns at once, so the destructor may follow vanish().
    if (!thread_.joinable())
        return;
    const char x = 'x';
    // run() polls without a time-out; this byte is what wakes it.
    [[maybe_unused]] auto n = ::write(stopPipe_[1], &x, 1);
    thread_.join();
}

void DmxInterfaceEmulator::run()
{
    for (;;) {
        pollfd fds[2] = {{master_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0)
            continue;
        if (fds[1].revents)
            return;
        uint8_t buf[4096];
        const ssize_t n = ::read(master_, buf, sizeof buf);
        if (n <= 0)
            continue;
        // vanished_ is tested for each byte, because handle() may close the master in the middle
        // of a buffer.
        for (ssize_t i = 0; i < n && !vanished_; ++i)
            handle(buf[i]);
        if (vanished_)
            return;
    }
}

void DmxInterfaceEmulator::reply(const std::vector<uint8_t>& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        // The master is non-blocking: when the host reads slowly, a write is short or fails, and
        // the loop goes on from done after 1 ms.
        const ssize_t n = ::write(master_, bytes.data() + done, bytes.size() - done);
        if (n > 0)
            done += static_cast<std::size_t>(n);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void DmxInterfaceEmulator::handle(uint8_t byte)
{
    const auto command = parser_.take(byte);
    if (!command)
        return;
    switch (command->kind) {
    case HostCommand::Kind::frame: {
        std::lock_guard lock(mutex_);
        frames_.push_back(command->frame);
        changed_.notify_all();
        return;
    }
    case HostCommand::Kind::timingRecord: {
        std::lock_guard lock(mutex_);
        timingWrites_.push_back(command->record);
        // Byte 0 of the record is skipped; the 8 after it become the state that command 0x08 reads
        // back.
        std::copy_n(command->record.begin() + 1, 8, timingState_.begin());
        changed_.notify_all();
        return;
    }
    case HostCommand::Kind::byteCommand:
        break;
    }
    if (command->code == 0x03) {
        std::lock_guard lock(mutex_);
        // No command clears this again, so it tells that input mode was asked for at some time,
        // not that it still holds.
        inputMode_ = true;
        changed_.notify_all();
    } else if (command->code == 0x04) {
        if (vanishOnSerial_) {
            // Both ends are closed instead of replying, so the host loses the device in the middle
            // of its query. The -1 keeps the destructor from closing them again.
            vanished_ = true;
            ::close(master_);
            master_ = -1;
            ::close(slave_);
            slave_ = -1;
            return;
        }
        reply(serial_);
    } else if (command->code == 0x08) {
        std::array<uint8_t, 8> state;
        {
            // Copied under the lock but sent without it, since reply() may sleep and would hold up
            // the tests' queries.
            std::lock_guard lock(mutex_);
            state = timingState_;
        }
        reply({state.begin(), state.end()});
    }
    // Anything else is ignored.
}

std::size_t DmxInterfaceEmulator::waitForFrames(std::size_t n, int timeoutMs)
{
    std::unique_lock lock(mutex_);
    // The count runs from construction, so frames already received satisfy it at once. On a
    // time-out the smaller count is returned.
    changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return frames_.size() >= n; });
    return frames_.size();
}

std::size_t DmxInterfaceEmulator::frameCount()
{
    std::lock_guard lock(mutex_);
    return frames_.size();
}

DmxInterfaceEmulator::Frame DmxInterfaceEmulator::lastFrame()
{
    std::lock_guard lock(mutex_);
    return frames_.empty() ? Frame{} : frames_.back();
}

std::vector<std::vector<uint8_t>> DmxInterfaceEmulator::timingWrites()
{
    std::lock_guard lock(mutex_);
    return timingWrites_;
}

std::size_t DmxInterfaceEmulator::waitForTimingWrites(std::size_t n, int timeoutMs)
{
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return timingWrites_.size() >= n; });
    return timingWrites_.size();
}

void DmxInterfaceEmulator::setTimingState(std::array<uint8_t, 8> state)
{
    std::lock_guard lock(mutex_);
    timingState_ = state;
}

bool DmxInterfaceEmulator::inputMode()
{
    std::lock_guard lock(mutex_);
    return inputMode_;
}

bool DmxInterfaceEmulator::waitForInputMode(int timeoutMs)
{
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return inputMode_; });
}

void DmxInterfaceEmulator::sendToHost(const std::vector<uint8_t>& bytes) { reply(bytes); }

void DmxInterfaceEmulator::vanish()
{
    // Joined first, because run() may be polling or reading the master that is closed next.
    stopThread();
    for (int* fd : {&master_, &slave_})
        if (*fd >= 0) {
            ::close(*fd);
            *fd = -1;
        }
}

void DmxInterfaceEmulator::holdBusy()
{
    busyFd_ = ::open(slavePath_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(busyFd_, 0);
    // An flock belongs to the open file, so a lock tried through another open of the device fails
    // even within one process. It is held until the destructor closes busyFd_.
    ASSERT_EQ(::flock(busyFd_, LOCK_EX | LOCK_NB), 0);
}

std::string DmxInterfaceEmulator::userAreaText()
{
    std::ifstream in(imagePath_, std::ios::binary);
    const std::vector<uint8_t> image{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const EepromUserArea area = ftdiUserArea(image);
    if (ftdiEepromChecksum(image) != (image[image.size() - 2] | (image[image.size() - 1] << 8)))
        return "<bad checksum>";
    // Returns the area at its full size, including what follows the text.
    return std::string(image.begin() + static_cast<std::ptrdiff_t>(area.offset),
                       image.begin() + static_cast<std::ptrdiff_t>(area.offset + area.size));
}

} // namespace brillor::test
