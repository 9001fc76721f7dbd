/*
 * Drives an FTDI chip through libftdi, with ctx_ set only while a device is open. Writes run in
 * the background: write submits a transfer and returns, and its outcome is collected by the next
 * write, by getStatus or by close. A failed transfer sets ioError_, which getStatus keeps
 * reporting until the next successful open. The image methods give the base class the raw EEPROM.
 */
#include "io/output/FtdiTransport.h"

#include "engine/output/FtdiEeprom.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include <ftdi.h>
#include <libusb.h>
#include <sys/time.h>

namespace brillor {

namespace {
using Clock = std::chrono::steady_clock;
constexpr int kMaxEeprom = 256;
} // namespace

FtdiTransport::~FtdiTransport() { close(); }

int32_t FtdiTransport::open(int32_t deviceIndex)
{
    close();
    ftdi_context* ctx = ftdi_new();
    if (!ctx)
        return ftOtherError;
    ftdi_device_list* list = nullptr;
    // Vendor and product 0: the FTDI vendor id with the usual bridge product ids.
    const int found = ftdi_usb_find_all(ctx, &list, 0, 0);
    // A negative count is a failed search and is answered like an empty one. With two devices
    // found, indexes 0 and 1 pass and 2 is refused.
    if (found <= 0 || deviceIndex < 0 || deviceIndex >= found) {
        ftdi_list_free(&list);
        ftdi_free(ctx);
        return ftDeviceNotFound;
    }
    ftdi_device_list* item = list;
    for (int32_t i = 0; i < deviceIndex; ++i)
        item = item->next;
    const int opened = ftdi_usb_open_dev(ctx, item->dev);
    // The open handle holds its own reference to the device, so the list can go whether or not the
    // open worked.
    ftdi_list_free(&list);
    if (opened < 0) {
        ftdi_free(ctx);
        return ftDeviceNotOpened;
    }
    // Stored only after success, so a failed open leaves the transport closed.
    ctx_ = ctx;
    ioError_ = false;
    return ftOk;
}

void FtdiTransport::close()
{
    if (!ctx_)
        return;
    collectWrite(true); // a write in flight ends within the write time-out
    ftdi_usb_close(ctx_);
    ftdi_free(ctx_);
    ctx_ = nullptr;
}

int32_t FtdiTransport::setTimeouts(int32_t readMs, int32_t writeMs)
{
    if (!ctx_)
        return ftInvalidHandle;
    readTimeoutMs_ = readMs;
    // libusb takes a time-out of 0 as no limit, hence at least 1 ms. The read loop keeps the value
    // as given, where 0 means a single pass.
    ctx_->usb_read_timeout = std::max(readMs, 1);
    ctx_->usb_write_timeout = std::max(writeMs, 1);
    return ftOk;
}

int32_t FtdiTransport::read(std::span<uint8_t> buffer, std::size_t& bytesRead)
{
    bytesRead = 0;
    if (!ctx_)
        return ftInvalidHandle;
    // libftdi returns what has arrived; wait for the rest up to the read time-out.
    const auto deadline = Clock::now() + std::chrono::milliseconds(readTimeoutMs_);
    while (bytesRead < buffer.size()) {
        const int n = ftdi_read_data(ctx_, buffer.data() + bytesRead, static_cast<int>(buffer.size() - bytesRead));
        if (n < 0) {
            ioError_ = true;
            return ftIoError;
        }
        bytesRead += static_cast<std::size_t>(n);
        // Running out of time is no error: the caller gets ftOk and must look at bytesRead, which
        // may be 0.
        if (bytesRead >= buffer.size() || Clock::now() >= deadline)
            break;
        if (n == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return ftOk;
}

// Settles the write in flight, if there is one. True means no failure is known, not that the write
// has ended: without wait, an unfinished transfer stays in pending_ and still gives true.
bool FtdiTransport::collectWrite(bool wait)
{
    if (!pending_)
        return true;
    if (!wait) {
        // A zero time-out handles only the events that are already there, so this does not block.
        timeval zero{0, 0};
        libusb_handle_events_timeout_completed(ctx_->usb_ctx, &zero, &pending_->completed);
        if (!pending_->completed)
            return true;
    }
    const int r = ftdi_transfer_data_done(pending_); // frees the transfer
    pending_ = nullptr;
    if (r < 0) {
        ioError_ = true;
        return false;
    }
    return true;
}

int32_t FtdiTransport::write(std::span<const uint8_t> bytes, std::size_t& bytesWritten)
{
    bytesWritten = 0;
    if (!ctx_)
        return ftInvalidHandle;
    // A failure here belongs to the previous write; the new bytes are then not submitted.
    if (!collectWrite(true))
        return ftIoError;
    // libusb sends from this buffer after write has returned, so it may change only once the
    // earlier transfer has been collected.
    pendingBytes_.assign(bytes.begin(), bytes.end());
    pending_ = ftdi_write_data_submit(ctx_, pendingBytes_.data(), static_cast<int>(pendingBytes_.size()));
    if (!pending_) {
        ioError_ = true;
        return ftIoError;
    }
    // Counts the bytes handed over, not those already on the wire.
    bytesWritten = bytes.size();
    return ftOk;
}

int32_t FtdiTransport::purge(uint32_t mask)
{
    if (!ctx_)
        return ftInvalidHandle;
    int r = 0;
    // Both bits are tested first, since the single-bit branches would flush only one direction. A
    // mask with neither bit does nothing and gives ftOk.
    if ((mask & (ftPurgeRx | ftPurgeTx)) == (ftPurgeRx | ftPurgeTx))
        r = ftdi_tcioflush(ctx_);
    else if (mask & ftPurgeRx)
        r = ftdi_tciflush(ctx_);
    else if (mask & ftPurgeTx)
        r = ftdi_tcoflush(ctx_);
    if (r < 0) {
        ioError_ = true;
        return ftIoError;
    }
    return ftOk;
}

int32_t FtdiTransport::getStatus(TransportStatus& status)
{
    status = {};
    if (!ctx_)
        return ftInvalidHandle;
    // The result can be ignored because a failure also sets ioError_, tested next.
    collectWrite(false);
    // An unplugged interface shows as a failed transfer.
    if (ioError_)
        return ftIoError;
    // With 513 bytes submitted and 0 transferred so far, the queue shows 513.
    if (pending_)
        status.txQueue = static_cast<uint32_t>(pending_->size - pending_->offset);
    // Counts what libftdi has already fetched into its own buffer, not what still waits in the
    // chip.
    status.rxQueue = ctx_->readbuffer_remaining;
    return ftOk;
}

bool FtdiTransport::readImage(std::vector<uint8_t>& image)
{
    if (!ctx_ || ftdi_read_eeprom(ctx_) < 0)
        return false;
    int size = 0;
    // The size is known only after the read above; it must be positive and within kMaxEeprom
    // before it sizes the image.
    if (ftdi_get_eeprom_value(ctx_, CHIP_SIZE, &size) < 0 || size <= 0 || size > kMaxEeprom)
        return false;
    image.resize(static_cast<std::size_t>(size));
    return ftdi_get_eeprom_buf(ctx_, image.data(), size) == 0;
}

bool FtdiTransport::writeImage(const std::vector<uint8_t>& image)
{
    // libftdi writes only an image it has built for the connected chip: build one from the
    // defaults (which sets the chip's EEPROM size), then put the patched raw image over it.
    if (!ctx_ || ftdi_eeprom_initdefaults(ctx_, nullptr, nullptr, nullptr) < 0 || ftdi_eeprom_build(ctx_) < 0)
        return false;
    int size = 0;
    // A 128-byte image for a chip reporting 256 is refused here, before anything is written.
    if (ftdi_get_eeprom_value(ctx_, CHIP_SIZE, &size) < 0 || size != static_cast<int>(image.size()))
        return false;
    std::vector<uint8_t> raw = image; // libftdi takes a writable buffer
    return ftdi_set_eeprom_buf(ctx_, raw.data(), size) >= 0 && ftdi_write_eeprom(ctx_) >= 0;
}

} // namespace brillor
