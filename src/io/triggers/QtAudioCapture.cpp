/*
 * Picks an input and a sample format, keeps a running QAudioSource, and turns the raw bytes it has
 * gathered into blocks on request. open settles the format first, because the byte arithmetic in
 * takeBlock and the setup of the assembler both depend on it. Bytes then travel from the source's
 * QIODevice into pending_, and as whole frames into the assembler, which decides when a block is
 * ready.
 */
#include "io/triggers/QtAudioCapture.h"

#include <QAudioDevice>
#include <QAudioSource>
#include <QByteArray>
#include <QIODevice>
#include <QMediaDevices>

namespace brillor {

namespace {
QAudioFormat wanted(int rate, int channels)
{
    QAudioFormat f;
    f.setSampleRate(rate);
    f.setChannelCount(channels);
    f.setSampleFormat(QAudioFormat::Int16);
    return f;
}

// 11,025 Hz mono 16-bit when the device takes it, else a rate the assembler brings down.
QAudioFormat chooseFormat(const QAudioDevice& device)
{
    // The rate is the outer loop, so two channels at the lowest rate are preferred to one channel
    // at 44,100 Hz.
    for (int rate : {kAudioSampleRate, 44100, 48000})
        for (int channels : {1, 2}) {
            const QAudioFormat f = wanted(rate, channels);
            if (device.isFormatSupported(f))
                return f;
        }
    return device.preferredFormat();
}
} // namespace

QtAudioCapture::QtAudioCapture() = default;

QtAudioCapture::~QtAudioCapture() { close(); }

std::vector<std::string> QtAudioCapture::deviceNames()
{
    std::vector<std::string> names;
    for (const QAudioDevice& d : QMediaDevices::audioInputs())
        names.push_back(d.description().toStdString());
    return names;
}

bool QtAudioCapture::open(int32_t id)
{
    // Reopening while running stops the old source and drops its leftover bytes, which would be
    // misread under a new format.
    close();
    const QList<QAudioDevice> inputs = QMediaDevices::audioInputs();
    const QAudioDevice device =
        id >= 0 && id < inputs.size() ? inputs.at(id) : QMediaDevices::defaultAudioInput();
    if (device.isNull())
        return false;
    format_ = chooseFormat(device);
    // The preferred format may have another sample type, and takeBlock can only hand on 16-bit or
    // float samples.
    if (format_.sampleFormat() != QAudioFormat::Int16 && format_.sampleFormat() != QAudioFormat::Float)
        return false;
    // A slower rate cannot be brought up to 10.77 Hz per spectrum entry.
    if (format_.sampleRate() < kAudioSampleRate)
        return false;
    source_ = std::make_unique<QAudioSource>(device, format_);
    // The source owns the device returned here, so io_ must not be deleted and is cleared whenever
    // the source goes.
    io_ = source_->start();
    if (!io_ || source_->error() != QAudio::NoError) {
        close();
        return false;
    }
    assembler_.setFormat(format_.sampleRate(), format_.channelCount());
    return true;
}

void QtAudioCapture::close()
{
    if (source_) {
        source_->stop();
        source_.reset();
    }
    io_ = nullptr;
    pending_.clear();
}

std::optional<AudioBlock> QtAudioCapture::takeBlock(int64_t)
{
    if (!io_)
        return std::nullopt;
    pending_.append(io_->readAll());
    const int frameBytes = format_.bytesPerFrame();
    if (frameBytes > 0 && pending_.size() >= frameBytes) {
        const auto frames = static_cast<size_t>(pending_.size() / frameBytes);
        // With 4-byte frames, 10 pending bytes give 2 frames: 8 bytes go on and 2 stay.
        const QByteArray bytes = pending_.left(static_cast<qsizetype>(frames) * frameBytes);
        // A frame cut in two by the read waits for its second half.
        pending_.remove(0, bytes.size());
        if (format_.sampleFormat() == QAudioFormat::Float)
            assembler_.pushFloat(reinterpret_cast<const float*>(bytes.constData()), frames);
        else
            assembler_.push(reinterpret_cast<const int16_t*>(bytes.constData()), frames);
    }
    return assembler_.take();
}

} // namespace brillor
