/*
 * Stores matrix frames as steps of the current playback and reads steps back into frames. Both
 * directions rely on pixelChannels, which lays the matrix out as parallel columns of channel,
 * pixel index and colour part, so entry c of a row of values belongs to entry c of those columns.
 * After a write has stored its rows, it either starts the playback afresh or, on a refresh, brings
 * a stopped one to the wanted step.
 */
#include "engine/effects/MatrixFrameWriter.h"

#include "engine/effects/ColorParts.h"
#include "engine/effects/EffectSteps.h"
#include "engine/mainwindow/PlaybackOperations.h"
#include "engine/show/ShowState.h"

#include <algorithm>

namespace brillor {

MatrixFrameWriter::PixelChannels MatrixFrameWriter::pixelChannels(const std::string& matrixName, int32_t width) const
{
    struct Entry {
        int32_t channel, index;
        uint8_t part;
    };
    std::vector<Entry> entries;
    for (const MatrixPixel& p : matrixPixels(steps_.show(), matrixName, width)) {
        // The second number is the colour part, which is also the byte position
        // transferFromPlayback shifts by. A part whose channel is 0 gets no entry, while a
        // negative channel stays in and makes a write refuse.
        const int32_t parts[3][2] = {{p.red, 0}, {p.blue, 2}, {p.green, 1}};
        for (const auto& part : parts)
            if (part[0] != 0)
                entries.push_back({part[0], p.index, static_cast<uint8_t>(part[1])});
    }
    // In channel order: a step takes its values in one pass over its columns.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.channel < b.channel; });
    PixelChannels out;
    out.channels.reserve(entries.size());
    out.index.reserve(entries.size());
    out.part.reserve(entries.size());
    for (const Entry& e : entries) {
        out.channels.push_back(e.channel);
        out.index.push_back(e.index);
        out.part.push_back(e.part);
    }
    return out;
}

bool MatrixFrameWriter::writeFramesToSteps(const ClsMatrix* store, const std::string& matrixName, int32_t width,
                                           bool refresh, int32_t stepLabel, int32_t speed)
{
    ShowState& show = steps_.show();
    PlaybackOperations& playbacks = steps_.playbacks();
    // A null store counts as 0 frames: no step is stored, yet without refresh the playback is
    // still started and its step count set to 0.
    const int32_t frames = store ? store->Count() : 0;
    if (frames > kMaxMatrixFrames) {
        steps_.tell(kTooManyFrames + std::to_string(frames) + " (at most " + std::to_string(kMaxMatrixFrames) + ")");
        return false;
    }
    const PixelChannels table = pixelChannels(matrixName, width);
    for (const int32_t channel : table.channels)
        if (channel < 1 || channel > show.channelCount) {
            steps_.tell(kPixelOutsideShow + std::to_string(channel));
            return false;
        }
    // Pinned: the rule is asked without switching, so every value goes to this playback.
    const int32_t playback = steps_.current();
    // Asked once for the whole row of channels, so the same answer applies to every step of this
    // write.
    const std::vector<uint8_t> granted = steps_.mayTake(table.channels);
    std::vector<int32_t> values(table.channels.size());
    // The last step first: the playback makes room for every step in one go.
    for (int32_t k = frames - 1; k >= 0; --k) {
        const SharedFrame frame = store->GetFrame(k);
        for (std::size_t c = 0; c < table.channels.size(); ++c) {
            // A missing frame is written as colour 0, which clears its pixels in that step instead
            // of leaving old values there.
            const int32_t colour = frame ? frame->GetColor(table.index[c]) : 0;
            const ColorParts rgb = splitColor(colour);
            values[c] = table.part[c] == 0 ? rgb.red : table.part[c] == 1 ? rgb.green : rgb.blue;
        }
        if (!table.channels.empty())
            steps_.storeStepValues(playback, k + 1, table.channels, values, granted);
    }
    if (!refresh) {
        fadeSlider_.setFadeTimeSlider(speed);
        playbacks.SendMefadeTimeFromMain(playback, true);
        playbacks.setCurrentStep(playback, 0);
        playbacks.registry().playLoadedSequence(playback, false, true, false);
        playbacks.setMaxStepsValue(playback, frames);
        return true;
    }
    // A running playback keeps its position; the new values are already stored at this point.
    if (playbacks.getChaserFlag(playback))
        return true;
    // Set one step short because StepFoward makes the last move: for stepLabel 5 the position
    // becomes 4, then advances to 5.
    playbacks.setCurrentStep(playback, stepLabel - 1);
    playbacks.StepFoward(playback);
    return true;
}

SharedMatrix MatrixFrameWriter::transferFromPlayback(const std::string& matrixName, int32_t width)
{
    auto store = std::make_shared<ClsMatrix>();
    const int32_t playback = steps_.current();
    const int32_t steps = steps_.playbacks().getMaxSteps(playback);
    const PixelChannels table = pixelChannels(matrixName, width);
    // Stays -1 when no entry has a usable pixel index, and the frames then get no colours.
    int32_t lastIndex = -1;
    for (const int32_t index : table.index)
        lastIndex = std::max(lastIndex, index);
    std::vector<int32_t> values;
    for (int32_t s = 1; s <= steps; ++s) {
        auto frame = std::make_shared<ClsColours>();
        if (!table.channels.empty()) {
            steps_.readStepValues(playback, s, table.channels, values);
            if (lastIndex >= 0)
                frame->SetColor(lastIndex, 0);
        }
        for (std::size_t c = 0; c < table.channels.size(); ++c) {
            const int32_t index = table.index[c];
            if (index < 0)
                continue;
            const int32_t shift = 8 * table.part[c];
            // Clears only this part's byte before putting the new value in, so the pixel's other
            // two parts survive. With 0x0000FF held and blue 128 read, the shift is 16 and the
            // colour becomes 0x8000FF.
            const int32_t kept = frame->GetColor(index) & ~(0xFF << shift);
            frame->SetColor(index, kept | ((values[c] & 0xFF) << shift));
        }
        store->SetFrame(s - 1, frame);
    }
    return store;
}

} // namespace brillor
