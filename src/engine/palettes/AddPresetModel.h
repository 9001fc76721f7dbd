#pragma once
// The rules of the "Create Preset From Current Look." window: one check box per channel
// role word of the show's fixture types, laid out in columns and pre-ticked for the palette
// it was opened from; the preset's name and how its button looks; and what creating hands
// to the preset writer. The palette type noted when the window opens is where the preset
// goes, whatever the palette window shows when the operator presses the button.

#include "engine/palettes/PresetWriter.h"
#include "engine/show/PaletteWindowService.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brillor {

class ShowState;

class AddPresetModel {
public:
    // Designed sizes (twips).
    static constexpr int32_t kClientWidth = 9720;
    static constexpr int32_t kClientHeight = 4950;
    // The frame and caption around the client area, for the column wrap.
    static constexpr int32_t kFrameHeight = 420;
    static constexpr int32_t kBoxLeft = 165;
    static constexpr int32_t kBoxWidth = 1590;
    static constexpr int32_t kBoxHeight = 345;
    static constexpr int32_t kBoxStep = 350;
    static constexpr int32_t kColumnGap = 400;
    static constexpr const char* kCreateCaption = "Create Preset";
    static constexpr const char* kSaveCaption = "Save Changes";
    static constexpr const char* kCreateError = "Error in cmdCreatePreset: ";

    struct Box {
        std::string caption;
        int32_t left = 0;
        int32_t top = 0;
        bool ticked = false;
    };

    // Set by the add command before the window loads.
    bool panAndTiltMode = false;
    std::string otherMode;
    std::string myPalleteToSave;
    int32_t pagePresetCount = 0;
    // The palette type the preset is written to, noted when the window opened.
    std::string targetType;

    // The add command's opening for the palette type of the page it came from (the type
    // name as the palette window names it; "Position" and "Joystick" pre-tick pan and tilt).
    void openForAdd(std::string_view paletteType, int32_t presetButtons);

    // Builds the boxes from the show's fixture types and fills the name boxes.
    void load(const ShowState& show);
    // The window closed: the boxes and the one-opening modes go.
    void unload();
    bool loaded() const { return loaded_; }

    const std::vector<std::string>& channelTypes() const { return channelTypes_; }
    const std::vector<Box>& boxes() const { return boxes_; }
    void setTicked(std::size_t index, bool ticked);
    // The window's width: the designed one, or wider to show the last column whole.
    int32_t windowWidth() const;
    static std::string instructions();

    // An update command: the preset's name in both boxes, the create button reads "Save
    // Changes", and the stored channel names are ticked. The preset's type is where it goes.
    void openForUpdate(std::string_view presetName, std::string_view paletteType,
                       const std::vector<std::string>& storedChannels);

    // The first box whose trimmed caption equals the trimmed name (case counts).
    void checkPresetChkIfFound(std::string_view theChannelType);
    // Every box whose caption equals the name exactly: a moved fader's channel.
    void enableChannel(std::string_view theChannelName);

    // Name and representation.
    std::string presetName;
    std::string representation;
    bool representationLocked = false;
    std::optional<int32_t> representationColour; // text and background, as a colour number
    bool representationWhite = false;             // "text": white background
    bool allFixtures = false;                     // "Save Data for All Fixtures"
    std::string createCaption = kCreateCaption;
    void nameClicked() { presetName.clear(); }
    void nameTyped(std::string_view text);
    // "color": the chosen colour, or the dialog's last one when cancelled (black at first).
    void chooseColour(std::optional<int32_t> chosen);
    // "bitmap": the chosen file's name with its extension; empty when cancelled.
    void chooseBitmap(const std::optional<std::string>& file);
    void chooseText();
    int32_t lastColour() const { return lastColour_; }

    // What the preset writer gets: the noted type, the file name and the request.
    struct Creation {
        std::string type;
        std::string fileName;
        PresetWriteRequest request;
    };
    // Empty with the reason when the name leaves nothing to store under.
    std::optional<Creation> creation(std::string& refusal) const;
    // Runs the writer (answers an error text); on success the tab to open afterwards, on
    // failure the operator's message ("Error in cmdCreatePreset: " and the reason).
    struct Outcome {
        bool done = false;
        std::string message;
        std::optional<PaletteTab> tab;
    };
    Outcome createPreset(const std::function<std::string(const Creation&)>& write) const;
    // The palette tab opened after creating, by myPalleteToSave.
    std::optional<PaletteTab> tabAfterCreate() const;

private:
    bool preTicked(const std::string& caption) const;

    std::vector<std::string> channelTypes_;
    std::vector<Box> boxes_;
    int32_t lastColour_ = 0;
    bool loaded_ = false;
};

} // namespace brillor
