#pragma once
// The "Channel Chase EFX" panel of the Advanced FX Tool: the channel functions that every
// selected fixture carries once, the value names of the chosen function common to all of them,
// the two value boxes with their sliders, and the preview of each value (a colour swatch for a
// number, a picture from the images folder for a name ending ".bmp" or ".ico"). An enabled box
// holds a value name, a box its slider has set holds a number.

#include "engine/core/Notice.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace brillor {

class EffectSteps;

struct EfxValueBox {
    std::string text;
    std::vector<std::string> list;
    bool enabled = true;
    // An icon name turns the box white.
    bool white = false;
};

struct EfxPreview {
    enum class Kind { None, Swatch, Picture };
    Kind kind = Kind::None;
    int32_t colour = 0;               // the swatch's colour (red in the low byte)
    std::filesystem::path picture;    // the picture file
};

class EfxPanel {
public:
    EfxPanel(EffectSteps& steps, int32_t& selectionCount, std::string& fxChannelName)
        : steps_(steps), selectionCount_(selectionCount), fxChannelName_(fxChannelName)
    {
    }

    // The program folder, under whose "images" the pictures are looked up.
    std::filesystem::path programFolder;
    // The panel's window is shown; the list is built only then.
    bool visible = false;

    std::vector<std::string> channelList;
    std::string channelText = "EFX Channel";
    EfxValueBox value1{"255", {}};
    EfxValueBox value2{"0", {}};
    int32_t sldrLowValue = 255;
    int32_t sldrHighValue = 0;
    EfxPreview preview1, preview2;

    // Rebuilds the channel list from the stage selection (any number of fixture types).
    void getCHannelsForSelectedFixtures();
    void fillValueLists();
    void cmbChannelList_Click();
    void cmbValue1_Click() { valueClick(value1, preview1); }
    void cmbValue2_Click() { valueClick(value2, preview2); }
    void sldrLowValue_Scroll(int32_t value);
    void sldrHighValue_Scroll(int32_t value);

    // What a value name shows; a picture path that would leave the images folder shows nothing.
    EfxPreview previewFor(const std::string& text) const;

    // The view redraws.
    Notice<> changed;

private:
    void valueClick(EfxValueBox& box, EfxPreview& preview);
    void notify() { changed.raise(); }

    EffectSteps& steps_;
    int32_t& selectionCount_;
    std::string& fxChannelName_;
};

} // namespace brillor
