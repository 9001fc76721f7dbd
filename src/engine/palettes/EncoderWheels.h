#pragma once
// The eleven encoder wheels of the palette window: the channel role each wheel turns on the
// open tab, its value read from the live levels of the selected fixtures, its caption, a
// drag step (or a fan step with a modifier held), the typed value, and on the Media tab the
// video layer settings kept in the current step's command text.
//
// Each wheel keeps the channels of the selected fixtures whose role it carries, so that a
// drag step does not compare role texts over the whole show. The list follows the
// selection, the tab and the patch; invalidate() forgets it after another change of roles.

#include "engine/core/Notice.h"
#include "engine/palettes/LivePresetServices.h"
#include "engine/palettes/PaletteTabs.h"
#include "engine/show/PatchWatch.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brillor {

class PlaybackOperations;
class ShowState;
class VideoWindowService;

struct EncoderWheelServices {
    ShowState& show;
    // The stage's selection, and the desk's auto-record of the live levels into the current
    // step.
    LivePresetPort& live;
    // Undo points, live changes kept by the playback, colour mixers, the media step text.
    // Null: the wheels still set the levels.
    PlaybackOperations* playbacks = nullptr;
    // The media output's current layer on the Media tab; null: nothing to adjust.
    VideoWindowService* video = nullptr;
};

class EncoderWheels {
public:
    static constexpr int32_t kCount = 11;
    // Colours of a caption: dark grey over a wheel with a value, white over an idle one.
    static constexpr int32_t kCaptionBound = 0x404040;
    static constexpr int32_t kCaptionIdle = 0xFFFFFF;

    explicit EncoderWheels(EncoderWheelServices services);

    // The roles of the eleven wheels on a tab; none for a tab without wheel roles.
    static std::optional<std::array<std::string, kCount>> namesFor(PaletteTabButton tab);
    static std::array<std::string, kCount> altNamesFor(PaletteTabButton tab);

    // The roles of the open tab (a tab without roles keeps the previous ones); on the Media
    // tab the wheels also take the layer's starting values.
    void assignEncoderWheelChannels(std::optional<PaletteTabButton> activeTab);
    // Every wheel's value from the live levels of the selected fixtures: the last matching
    // channel in fixture and channel order wins; a wheel with no match becomes idle.
    void setWheelValuesFromValuemem();
    // The kept channel lists are made again on next use.
    void invalidate() { channelsValid_ = false; }

    // A wheel's value as shown (empty: idle) and as a number.
    const std::string& tag(int32_t wheel) const { return tags_.at(static_cast<std::size_t>(wheel)); }
    int32_t value(int32_t wheel) const;
    // The role the wheel turns and shows now (the alternative one while that matched).
    std::string caption(int32_t wheel) const;
    const std::string& channelName(int32_t wheel) const { return names_.at(static_cast<std::size_t>(wheel)); }
    const std::string& altChannelName(int32_t wheel) const { return altNames_.at(static_cast<std::size_t>(wheel)); }
    bool wheelsUseAltNames() const { return useAlt_; }
    void resetAltNames() { useAlt_ = false; }
    // A caption of 10 characters or more is printed as its first two words on two lines.
    static std::vector<std::string> captionLines(const std::string& caption);

    // The mouse on a wheel. A press records an undo point and answers the count held (-1
    // without playbacks). A move of the left button steps the value by one towards the
    // pointer's direction and applies it, or fans the selection with a modifier held.
    int32_t mouseDown(int32_t wheel, double y);
    void mouseMove(int32_t wheel, int32_t button, int32_t shift, double y);
    int32_t lastDragOffset() const { return lastDragOffset_; }
    // The mouse wheel and the control wing preset the offset a step compares with.
    void setLastDragOffset(int32_t offset) { lastDragOffset_ = offset; }
    // The mouse wheel turned over a wheel: the rotation (positive away from the operator)
    // is the offset the step compares with, so one notch is one step up or down; a
    // modifier fans the selection as a drag does.
    void mouseWheel(int32_t wheel, int32_t shift, int32_t rotation)
    {
        setLastDragOffset(rotation);
        mouseMove(wheel, 1, shift, 0);
    }
    // The control wing: a wheel's value set outright, then the move it raises, which shows
    // the value and (without a modifier) applies it to the selection, with no drag step.
    void setTag(int32_t wheel, const std::string& tag) { tags_.at(static_cast<std::size_t>(wheel)) = tag; }
    void wingMove(int32_t wheel, bool shift);
    // Sets a wheel's value on the Media tab only (no application).
    void setWheelTags(int32_t wheel, int32_t value);

    // Writes the wheel's value to the selected fixtures' channels of its role (or to the
    // video layer on the Media tab).
    void applyEncoderWheel(int32_t wheel);
    // The fan step: each matching channel from its own level, the k-th by 1 + k, up when
    // amount is 1 or more, else down; within 0..255.
    void stepEncoderWheel(int32_t wheel, int32_t amount);

    // The typed value. A double click on a bound wheel opens the box with its value; the
    // operator's text and Enter commit it to that wheel only (clamped to 0..255). Enter on a
    // box that is hidden or untouched commits nothing.
    struct DirectEntry {
        bool shown = false;
        int32_t wheel = -1;
        std::string text = "000";
        bool edited = false;
    };
    const DirectEntry& directEntry() const { return entry_; }
    bool openDirectEntry(int32_t wheel);
    void editDirectEntry(const std::string& text);
    bool commitDirectEntry();
    void hideDirectEntry();

    // The wheels' channels of the selected fixtures (the kept lists, checked against the
    // selection).
    const std::vector<int32_t>& wheelChannels(int32_t wheel);
    bool videoTab() const { return videoTab_; }

    // After a value change: the view repaints.
    Notice<> changed;

private:
    struct Hit {
        int32_t channel;
        int32_t wheel;
        bool alt;
    };
    // Makes the kept lists again after a change of roles, patch or (when checked) selection.
    // A drag step skips the selection check: the selection is checked when the drag starts
    // and every change of it refreshes the wheels' values.
    void ensureChannels(bool checkSelection);
    bool selectionMatchesKept() const;
    void applyVideo(int32_t wheel);
    void afterChange();

    EncoderWheelServices s_;
    std::array<std::string, kCount> names_{};
    std::array<std::string, kCount> altNames_{};
    std::array<std::string, kCount> tags_{};
    bool useAlt_ = false;
    bool videoTab_ = false;
    int32_t dragStartY_ = 0;
    int32_t lastDragOffset_ = 0;
    DirectEntry entry_;

    // The kept lists: the hits in fixture, channel and wheel order, and per wheel its
    // channels in ascending order; the selection and patch they were made for.
    bool channelsValid_ = false;
    std::vector<Hit> hits_;
    std::array<std::vector<int32_t>, kCount> channels_;
    std::vector<int32_t> keptSelection_;
    std::vector<int64_t> keptPatch_;
    int32_t keptChannelCount_ = -1;
    mutable PatchWatch keptPatchWatch_;
};

} // namespace brillor
