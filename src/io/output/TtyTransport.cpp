/*
 * Moves bytes over a non-blocking tty descriptor and answers with ft status codes. open picks a
 * device, locks it and makes it raw; read and write then loop over the descriptor, sleeping in
 * poll between attempts until a deadline of their own. An I/O error there, or a hang-up seen by
 * getStatus, sets ioError_, which getStatus goes on reporting until a device is opened again. The
 * EEPROM image is found through index_, so it too can be reached only while a device is open.
 */
#include "io/output/TtyTransport.h"

#include "engine/core/BinaryIo.h"
#include "engine/output/FtdiEeprom.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <iterator>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace brillor {

namespace {
using Clock = std::chrono::steady_clock;

// Rounds down: with 0.4 ms left it returns 0, which read and write take as time up. It is never
// negative, since poll would wait without end on a negative time-out.
int msLeft(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left < 0 ? 0 : static_cast<int>(left);
}

// No events are asked for: poll reports POLLHUP, POLLERR and POLLNVAL regardless, and the zero
// time-out makes it return at once.
bool hungUp(int fd)
{
    pollfd p{fd, 0, 0};
    return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}
} // namespace

TtyTransport::TtyTransport(std::vector<TtyDevice> devices) : devices_(std::move(devices)) {}

TtyTransport::~TtyTransport() { close(); }

int32_t TtyTransport::open(int32_t deviceIndex)
{
    close();
    // As on USB, the device index counts the devices present now: one that was unplugged
    // leaves the list and those after it move up.
    int32_t entry = -1;
    // With devices A, B and C and B unplugged, index 1 gives C: present counts A and C only, while
    // entry becomes 2, the place in devices_ that the image lookup needs.
    for (std::size_t i = 0, present = 0; i < devices_.size(); ++i) {
        std::error_code ec;
        if (!std::filesystem::exists(devices_[i].tty, ec))
            continue;
        if (static_cast<int32_t>(present++) == deviceIndex) {
            entry = static_cast<int32_t>(i);
            break;
        }
    }
    if (deviceIndex < 0 || entry < 0)
        return ftDeviceNotFound;
    const int fd = ::open(devices_[static_cast<std::size_t>(entry)].tty.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    // The node can vanish between the check above and this open; ENOENT then still means not
    // found, not busy.
    if (fd < 0)
        return errno == ENOENT ? ftDeviceNotFound : ftDeviceNotOpened;
    // The lock belongs to this open file, so a second transport in the same process is refused
    // just as another process is.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return ftDeviceNotOpened;
    }
    // Raw mode keeps the line discipline from echoing, translating or holding back bytes of the
    // binary protocol. A node without terminal settings is used as it is.
    termios tio{};
    if (::tcgetattr(fd, &tio) == 0) {
        ::cfmakeraw(&tio);
        ::tcsetattr(fd, TCSANOW, &tio);
    }
    // Set only once every step has succeeded: a failed open leaves the transport closed.
    fd_ = fd;
    index_ = entry;
    ioError_ = false;
    return ftOk;
}

void TtyTransport::close()
{
    if (fd_ >= 0)
        ::close(fd_); // drops the flock with it
    fd_ = -1;
    index_ = -1;
}

int32_t TtyTransport::setTimeouts(int32_t readMs, int32_t writeMs)
{
    if (fd_ < 0)
        return ftInvalidHandle;
    readTimeoutMs_ = readMs;
    writeTimeoutMs_ = writeMs;
    return ftOk;
}

int32_t TtyTransport::read(std::span<uint8_t> buffer, std::size_t& bytesRead)
{
    bytesRead = 0;
    if (fd_ < 0)
        return ftInvalidHandle;
    const auto deadline = Clock::now() + std::chrono::milliseconds(readTimeoutMs_);
    while (bytesRead < buffer.size()) {
        const ssize_t n = ::read(fd_, buffer.data() + bytesRead, buffer.size() - bytesRead);
        if (n > 0) {
            bytesRead += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR) {
            ioError_ = true;
            return ftIoError;
        }
        // Reached when nothing was there or a signal interrupted the call. Running out of time is
        // no error here: the result is ftOk with bytesRead below the buffer's size.
        const int wait = msLeft(deadline);
        if (wait == 0)
            break;
        pollfd p{fd_, POLLIN, 0};
        // A hang-up with input still waiting is not yet an error: the loop goes round and reads
        // what is left first.
        if (::poll(&p, 1, wait) > 0 && (p.revents & (POLLHUP | POLLERR)) && !(p.revents & POLLIN)) {
            ioError_ = true;
            return ftIoError;
        }
    }
    return ftOk;
}

int32_t TtyTransport::write(std::span<const uint8_t> bytes, std::size_t& bytesWritten)
{
    bytesWritten = 0;
    if (fd_ < 0)
        return ftInvalidHandle;
    const auto deadline = Clock::now() + std::chrono::milliseconds(writeTimeoutMs_);
    while (bytesWritten < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + bytesWritten, bytes.size() - bytesWritten);
        if (n > 0) {
            bytesWritten += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR) {
            ioError_ = true;
            return ftIoError;
        }
        // Unlike in read, running out of time is an error here. ioError_ stays as it was, and
        // bytesWritten tells how much the tty took.
        const int wait = msLeft(deadline);
        if (wait == 0)
            return ftIoError;
        pollfd p{fd_, POLLOUT, 0};
        ::poll(&p, 1, wait);
    }
    return ftOk;
}

int32_t TtyTransport::purge(uint32_t mask)
{
    if (fd_ < 0)
        return ftInvalidHandle;
    if ((mask & (ftPurgeRx | ftPurgeTx)) == (ftPurgeRx | ftPurgeTx))
        ::tcflush(fd_, TCIOFLUSH);
    else if (mask & ftPurgeRx)
        ::tcflush(fd_, TCIFLUSH);
    else if (mask & ftPurgeTx)
        ::tcflush(fd_, TCOFLUSH);
    return ftOk;
}

int32_t TtyTransport::getStatus(TransportStatus& status)
{
    status = {};
    if (fd_ < 0)
        return ftInvalidHandle;
    if (ioError_ || hungUp(fd_)) {
        ioError_ = true;
        return ftIoError;
    }
    int rx = 0, tx = 0;
    // A queue whose size the driver cannot tell stays at the 0 set above.
    if (::ioctl(fd_, FIONREAD, &rx) == 0 && rx > 0)
        status.rxQueue = static_cast<uint32_t>(rx);
    if (::ioctl(fd_, TIOCOUTQ, &tx) == 0 && tx > 0)
        status.txQueue = static_cast<uint32_t>(tx);
    return ftOk;
}

bool TtyTransport::readImage(std::vector<uint8_t>& image)
{
    if (index_ < 0)
        return false;
    const auto& path = devices_[static_cast<std::size_t>(index_)].eepromImage;
    if (path.empty())
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    image.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool TtyTransport::writeImage(const std::vector<uint8_t>& image)
{
    // The image stands in for the EEPROM: a write cut short must not leave it half written.
    const std::string bytesOut(image.begin(), image.end());
    // The index is checked before it is used for the lookup; an empty result from the file write
    // means success.
    return index_ >= 0 && writeFileAtomically(devices_[static_cast<std::size_t>(index_)].eepromImage, bytesOut).empty();
}

} // namespace brillor
