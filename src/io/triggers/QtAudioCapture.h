#pragma once
// The sound card as the beat detector's input: a QAudioSource on one of
// QMediaDevices::audioInputs() (the default input when none is chosen), read in pull mode
// on the main thread at each capture tick. 11,025 Hz mono 16-bit is asked for; where the
// device offers only its own rate (44,100 or 48,000 Hz) or layout, the block assembler
// mixes and decimates it, so the spectrum's entries stay 10.77 Hz wide.

#include "engine/triggers/AudioInput.h"
#include "io/triggers/AudioBlockAssembler.h"

#include <QAudioFormat>
#include <QByteArray>

#include <memory>

class QAudioSource;
class QIODevice;

namespace brillor {

class QtAudioCapture : public AudioInput {
public:
    QtAudioCapture();
    ~QtAudioCapture() override;

    std::vector<std::string> deviceNames() override;
    bool open(int32_t id) override;
    void close() override;
    std::optional<AudioBlock> takeBlock(int64_t nowMs) override;

    // The format the open device delivers (valid while open).
    QAudioFormat format() const { return format_; }

private:
    std::unique_ptr<QAudioSource> source_;
    QIODevice* io_ = nullptr;
    QAudioFormat format_;
    QByteArray pending_;
    AudioBlockAssembler assembler_;
};

} // namespace brillor
