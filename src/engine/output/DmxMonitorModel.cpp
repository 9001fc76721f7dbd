/*
 * Lays out the monitor's boxes once, at construction, and afterwards tracks which level each cell
 * last showed. Scrolling changes the channel behind a cell, never its place, and goes through the
 * same refresh that reports changed cells.
 */
#include "engine/output/DmxMonitorModel.h"

#include "engine/show/ShowState.h"

#include <algorithm>

namespace brillor {

namespace {
// The place of an imaginary cell before the first: one step of 625 from -470 puts the first level
// box at 155.
constexpr int32_t kTemplateLeft = -470;
constexpr int32_t kTemplateTop = 105;
constexpr int32_t kLevelStep = 625;
constexpr int32_t kNumberOffset = 575;
constexpr int32_t kNumberDrop = 145;
constexpr int32_t kRowStep = 400;
constexpr int32_t kWrapMargin = 500;
constexpr int32_t kWrapLevelLeft = 130;
constexpr int32_t kWrapNumberLeft = 125;
constexpr int32_t kBottomMargin = 800;
} // namespace

DmxMonitorModel::DmxMonitorModel()
{
    int32_t prevLeft = kTemplateLeft;
    int32_t prevTop = kTemplateTop;
    windowHeight_ = kTemplateTop + kBottomMargin;
    for (Cell& c : cells_) {
        c.levelLeft = prevLeft + kLevelStep;
        c.levelTop = prevTop;
        c.numberLeft = prevLeft + kNumberOffset;
        c.numberTop = prevTop + kNumberDrop;
        // The limit is 8050. The 13th box of the first row stands at 7655; the next would be at
        // 8280, so it wraps to 130, one row down. The 100 cells fill eight rows, the last at 2905,
        // which makes the window 3705 high.
        if (c.levelLeft > kWindowWidth - kWrapMargin) {
            c.levelLeft = kWrapLevelLeft;
            c.levelTop = prevTop + kRowStep;
            c.numberLeft = kWrapNumberLeft;
            c.numberTop = c.levelTop + kNumberDrop;
            windowHeight_ = c.levelTop + kBottomMargin;
        }
        prevLeft = c.levelLeft;
        prevTop = c.levelTop;
    }
    // -1 stands for no channel, so the first refresh reports the cells within the show, even those
    // at level 0.
    shown_.fill(-1);
}

int32_t DmxMonitorModel::scrollMaximum(int32_t channelCount)
{
    return std::max(0, channelCount - kCells);
}

DmxMonitorModel::Changed DmxMonitorModel::scrollTo(int32_t value, const ShowState& show)
{
    scrollValue_ = std::clamp(value, 0, scrollMaximum(show.channelCount));
    return refresh(show);
}

DmxMonitorModel::Changed DmxMonitorModel::refresh(const ShowState& show)
{
    Changed changed;
    // Index 0 of dmxLevels is no channel, hence the size less one.
    const int32_t count = std::min<int32_t>(show.channelCount, static_cast<int32_t>(show.dmxLevels.size()) - 1);
    for (int32_t i = 0; i < kCells; ++i) {
        const int32_t channel = scrollValue_ + i + 1;
        const int32_t level = channel <= count ? show.dmxLevels[static_cast<std::size_t>(channel)] : -1;
        int32_t& shown = shown_[static_cast<std::size_t>(i)];
        if (shown != level) {
            shown = level;
            changed.set(static_cast<std::size_t>(i));
        }
    }
    return changed;
}

} // namespace brillor
