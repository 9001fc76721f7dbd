/*
 * Turns a show's fixture types into tickable channel boxes, and the operator's ticks and name into
 * one preset write request. Opening for a palette type comes first, because loading uses its modes
 * to pre-tick boxes and its button count to propose a name. An update then lays its stored name
 * and channels over that, and creating checks the result, calls the supplied writer and picks the
 * tab to show.
 */
#include "engine/palettes/AddPresetModel.h"

#include "engine/core/BinaryIo.h"
#include "engine/core/ClsFixture.h"
#include "engine/core/ParsePath.h"
#include "engine/core/TextHelpers.h"
#include "engine/show/ShowState.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace brillor {

namespace {

// Folds A to Z only and leaves other bytes alone, so the key does not depend on the locale.
std::string folded(std::string_view text)
{
    std::string key(text);
    for (char& c : key)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return key;
}

bool beginsWith(const std::string& text, std::string_view word) { return text.compare(0, word.size(), word) == 0; }

} // namespace

void AddPresetModel::openForAdd(std::string_view paletteType, int32_t presetButtons)
{
    panAndTiltMode = false;
    otherMode.clear();
    std::string type(paletteType);
    if (type == "Position" || type == "Joystick") {
        type = "Position";
        panAndTiltMode = true;
    } else {
        // A type missing from this table leaves otherMode empty, and then no box is pre-ticked.
        // The same holds for "function", which preTicked has no case for.
        static constexpr std::pair<std::string_view, std::string_view> modes[] = {
            {"Color", "color"},       {"Gobo", "gobo"},       {"Beam", "beam"},
            {"Rotation", "rotation"}, {"Shutter", "shutter"}, {"Function", "function"},
        };
        for (const auto& [tab, mode] : modes)
            if (tab == type)
                otherMode = mode;
    }
    pagePresetCount = presetButtons;
    myPalleteToSave = type;
    targetType = type;
}

// Captions are compared with case, pan and tilt as whole words and the other roles by their
// beginning, so "color2" is ticked for the color mode.
bool AddPresetModel::preTicked(const std::string& caption) const
{
    if (panAndTiltMode && (caption == "pan" || caption == "tilt" || caption == "panfine" || caption == "tiltfine"))
        return true;
    if (otherMode == "color")
        return beginsWith(caption, "color");
    if (otherMode == "gobo")
        return beginsWith(caption, "gobo");
    if (otherMode == "beam")
        return beginsWith(caption, "effect") || beginsWith(caption, "focus") || beginsWith(caption, "prism") ||
               beginsWith(caption, "dimmer");
    if (otherMode == "shutter")
        return beginsWith(caption, "shutter");
    if (otherMode == "rotation")
        return beginsWith(caption, "rotating");
    return false;
}

void AddPresetModel::load(const ShowState& show)
{
    channelTypes_.clear();
    boxes_.clear();
    std::unordered_set<std::string> keys;
    // Slot 0 is passed over and later slots may be null.
    for (std::size_t t = 1; t < show.fixtureTypes.size(); ++t) {
        const ClsFixture* type = show.fixtureTypes[t].get();
        if (!type)
            continue;
        for (int c = 1; c <= 36; ++c) {
            const std::string& word = type->Channel_prop(c);
            if (word.empty())
                continue;
            // The first spelling met becomes the caption: "Gobo" followed by "gobo" gives one box,
            // "Gobo".
            if (keys.insert(folded(word)).second)
                channelTypes_.push_back(word);
        }
    }
    // This comes to 4950 + 420 - 2800 = 2570. Seven boxes fit a column, with tops from 350 to
    // 2450; the eighth would lie at 2800, so it starts the next column at top 350 and left 165 +
    // 1590 + 400 = 2155.
    const int32_t wrapBelow = kClientHeight + kFrameHeight - 2800;
    int32_t left = kBoxLeft, top = 0;
    for (const std::string& caption : channelTypes_) {
        top += kBoxStep;
        if (top > wrapBelow) {
            top = kBoxStep;
            left += kBoxWidth + kColumnGap;
        }
        boxes_.push_back(Box{caption, left, top, preTicked(caption)});
    }
    const std::string name = "Preset " + std::to_string(pagePresetCount);
    presetName = name;
    representation = name;
    representationLocked = false;
    representationColour.reset();
    representationWhite = false;
    allFixtures = false;
    createCaption = kCreateCaption;
    loaded_ = true;
}

// targetType and myPalleteToSave outlive the window's boxes; openForAdd sets them anew.
void AddPresetModel::unload()
{
    channelTypes_.clear();
    boxes_.clear();
    panAndTiltMode = false;
    otherMode.clear();
    loaded_ = false;
}

void AddPresetModel::setTicked(std::size_t index, bool ticked)
{
    if (index < boxes_.size())
        boxes_[index].ticked = ticked;
}

int32_t AddPresetModel::windowWidth() const
{
    // Columns are filled from left to right, so the last box is in the rightmost one. Five columns
    // end at 9715 and fit the designed 9720; a sixth widens the window to 11705.
    int32_t width = kClientWidth;
    if (!boxes_.empty())
        width = std::max(width, boxes_.back().left + kBoxWidth);
    return width;
}

std::string AddPresetModel::instructions()
{
    return "1. Select the Fixtures you would like to create a preset for.\r\n"
           "2. Set the values for this preset from the Fader tab in the Pallettes Window.\r\n"
           "3. Check the channels to save and name the preset. Press the create preset button.";
}

// Call this after load, which rebuilds the boxes and resets both the name and the button caption.
// Stored channels are added to the ticks already there; none are cleared. An empty palette type
// keeps the target noted earlier.
void AddPresetModel::openForUpdate(std::string_view name, std::string_view paletteType,
                                   const std::vector<std::string>& storedChannels)
{
    presetName = std::string(name);
    representation = std::string(name);
    createCaption = kSaveCaption;
    if (!paletteType.empty())
        targetType = std::string(paletteType);
    for (const std::string& channel : storedChannels)
        checkPresetChkIfFound(channel);
}

void AddPresetModel::checkPresetChkIfFound(std::string_view theChannelType)
{
    const std::string wanted = trimBlanks(theChannelType);
    for (Box& box : boxes_)
        if (trimBlanks(box.caption) == wanted) {
            // Stops at the first match, whereas enableChannel goes on through all boxes. A name
            // without a box changes nothing.
            box.ticked = true;
            return;
        }
}

void AddPresetModel::enableChannel(std::string_view theChannelName)
{
    for (Box& box : boxes_)
        if (box.caption == theChannelName)
            box.ticked = true;
}

void AddPresetModel::nameTyped(std::string_view text)
{
    presetName = std::string(text);
    representation = presetName;
}

void AddPresetModel::chooseColour(std::optional<int32_t> chosen)
{
    // Keeps the low 24 bits. The result is stored for the next cancelled dialog and also written
    // as decimal text, so 0x0000FF becomes "255".
    if (chosen)
        lastColour_ = *chosen & 0xFFFFFF;
    representationColour = lastColour_;
    representation = std::to_string(lastColour_);
    representationLocked = true;
}

void AddPresetModel::chooseBitmap(const std::optional<std::string>& file)
{
    representation = file ? parsePath(*file, 6) : std::string();
    // A picture chosen on this system carries its folder with slashes.
    const std::size_t slash = representation.rfind('/');
    if (slash != std::string::npos)
        representation.erase(0, slash + 1);
}

void AddPresetModel::chooseText()
{
    representation.clear();
    representationWhite = true;
}

// Checks the name before the target, so with both missing the refusal speaks of the name. The name
// "Preset 5" gives the file name "User\Preset 5.USF".
std::optional<AddPresetModel::Creation> AddPresetModel::creation(std::string& refusal) const
{
    if (presetFileName(presetName).empty()) {
        refusal = "the preset needs a name";
        return std::nullopt;
    }
    if (targetType.empty()) {
        refusal = "no palette was chosen for the preset";
        return std::nullopt;
    }
    Creation c;
    c.type = targetType;
    c.fileName = "User\\" + presetName + ".USF";
    c.request.presetVisualDescription = representation;
    // Channel names go out in box order; having no box ticked is not a reason to refuse.
    for (const Box& box : boxes_)
        if (box.ticked)
            c.request.channelNames.push_back(box.caption);
    c.request.forceSelection = allFixtures;
    c.request.overRide = false;
    return c;
}

// The writer runs only once creation has accepted the input, and an empty answer from it means
// success. The model itself is left unchanged, so a failed attempt can be repeated with the same
// entries.
AddPresetModel::Outcome AddPresetModel::createPreset(const std::function<std::string(const Creation&)>& write) const
{
    Outcome out;
    std::string refusal;
    const std::optional<Creation> c = creation(refusal);
    if (!c) {
        out.message = kCreateError + refusal;
        return out;
    }
    const std::string error = write(*c);
    if (!error.empty()) {
        out.message = kCreateError + error;
        return out;
    }
    out.done = true;
    out.tab = tabAfterCreate();
    return out;
}

std::optional<PaletteTab> AddPresetModel::tabAfterCreate() const
{
    // Goes by the type noted in openForAdd, not by targetType, which an update may have replaced.
    // "Joystick" was already turned into "Position" there, so it needs no entry here. An unknown
    // type gives no tab.
    const std::string key = folded(trimBlanks(myPalleteToSave));
    static constexpr std::pair<std::string_view, PaletteTab> tabs[] = {
        {"position", PaletteTab::Position}, {"color", PaletteTab::Color},       {"gobo", PaletteTab::Gobo},
        {"beam", PaletteTab::Beam},         {"rotation", PaletteTab::Rotation}, {"shutter", PaletteTab::Shutter},
        {"function", PaletteTab::Function},
    };
    for (const auto& [name, tab] : tabs)
        if (name == key)
            return tab;
    return std::nullopt;
}

} // namespace brillor
