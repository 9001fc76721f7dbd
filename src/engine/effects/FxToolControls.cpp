/*
 * Turns the tool window's clicks, typing and mouse moves into changes of the values held in the
 * shared model. Boxes are kept as text, so an arrow handler parses its box with boxValue, steps
 * the number under that box's own wrap or stop rule and writes the text back. Step limits are read
 * from the model at the moment of the click. The focus handlers share one flag, keysSuspended,
 * which keysReachHotKeys answers from.
 */
#include "FxToolControls.h"

#include "engine/core/VbNumbers.h"
#include "engine/effects/EffectSteps.h"
#include "engine/effects/ShapeGeneratorModel.h"
#include "engine/show/ShowState.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <set>

namespace brillor {

namespace {
constexpr int kChannelSlots = 36;
// The copyright sign in the ANSI code page, which the shift captions end with.
const std::string kMarked = "\xC2\xA9";

// The number at the start of a box; none for an empty box or one not starting with one.
std::optional<int32_t> boxValue(const std::string& text)
{
    // Blanks are skipped only to test the first character; leadingNumber then gets the whole text,
    // and an exception from it also counts as no number.
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::nullopt;
    const char c = text[first];
    if (!std::isdigit(static_cast<unsigned char>(c)) && c != '-' && c != '+' && c != '.')
        return std::nullopt;
    try {
        return static_cast<int32_t>(leadingNumber(text));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Strips spaces only, not tabs; a text of nothing but spaces gives an empty string.
std::string trimmed(const std::string& s)
{
    const auto a = s.find_first_not_of(' ');
    return a == std::string::npos ? std::string() : s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// The wrap test comes before the step and ignores the direction: up from 358 gives 363, and the
// next click either way gives 1. Down moves by 1 and stops at 0. A box without a number stays as
// it is.
void rotateArrow(std::string& box, bool up)
{
    const std::optional<int32_t> v = boxValue(box);
    if (!v)
        return;
    int32_t value = *v;
    if (value >= 360)
        value = 1;
    else if (up)
        value += 5;
    else if (value >= 1)
        value -= 1;
    box = std::to_string(value);
}
} // namespace

// The set drops exact repeats only: roles go in untrimmed, so "red" and "red " are two entries.
// Trimming serves just the colour test, which is case-sensitive.
std::vector<std::string> fxToolChannelTypes(ShowState& show)
{
    std::set<std::string> roles;
    bool colour = false;
    for (int slot = 1; slot <= show.fixtureTypeCount; ++slot) {
        ClsFixture& type = show.fixtureTypeSlot(slot);
        for (int k = 1; k <= kChannelSlots; ++k) {
            const std::string role = type.Channel_prop(k);
            if (role.empty())
                continue;
            roles.insert(role);
            const std::string t = trimmed(role);
            colour = colour || t == "cyan" || t == "red";
        }
    }
    if (colour) {
        roles.insert("RGB");
        roles.insert("CMY");
    }
    // The list box keeps its entries sorted without regard to case.
    std::vector<std::string> list(roles.begin(), roles.end());
    // The set hands over byte order and the sort is stable, so entries that differ only in case
    // keep that order, capitals first. The unsigned char cast is needed because tolower is
    // undefined for negative values.
    std::stable_sort(list.begin(), list.end(), [](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
        });
    });
    return list;
}

int32_t FxToolControls::stepCount() const { return model_.steps().stepCount(); }

void FxToolControls::load()
{
    // With an empty list Combo1 keeps its old value. The centre is set before
    // setCenterForAllSelected so that the call finds 127/127 in the model.
    Combo1List = fxToolChannelTypes(model_.steps().show());
    if (!Combo1List.empty())
        model_.Combo1 = Combo1List.front();
    Command2Caption = "Channel StepShift" + kMarked;
    ShiftShapeCaption = "Movement StepShift" + kMarked;
    model_.activateForm();
    channelList_.refillChannels();
    model_.centerX = model_.centerY = 127;
    model_.setCenterForAllSelected();
}

void FxToolControls::Form_Activate()
{
    model_.activateForm();
    channelList_.refillChannels();
}

// A box without a number counts as the stored stepStart. Box and stepStart are both written even
// when the limit stopped the step, so they agree after each click.
void FxToolControls::UpdnStart(bool up)
{
    const int32_t m = stepCount();
    int32_t v = boxValue(model_.fromChText).value_or(model_.stepStart);
    if (up && v < m)
        ++v;
    else if (!up && v > 1)
        --v;
    model_.fromChText = std::to_string(v);
    model_.stepStart = v;
}

void FxToolControls::UpdnEnd(bool up)
{
    const int32_t m = stepCount();
    int32_t v = boxValue(model_.toChText).value_or(model_.stepEnd);
    if (up && v < m)
        ++v;
    else if (!up && v > 1)
        --v;
    model_.toChText = std::to_string(v);
    model_.stepEnd = v;
}

// With 4 fixtures, up runs 2, 3, 4, 1, while down takes 4 straight to 1 and otherwise goes 3, 2,
// 1, 0.
void FxToolControls::UpDownFixtureOffset(bool up)
{
    const std::optional<int32_t> v = boxValue(model_.Offsettxt);
    if (!v)
        return;
    const int32_t fixtures = model_.steps().show().fixtureCount;
    int32_t value = *v;
    if (up) {
        value = value >= fixtures ? 1 : value + 1;
    } else if (value == fixtures) {
        value = 1;
    } else if (value >= 1) {
        value -= 1;
    } else {
        return; // below 1 it stays, and the second view is not refreshed
    }
    model_.Offsettxt = std::to_string(value);
    model_.Offset2 = model_.Offsettxt;
}

// With M = 4, a value of 4 becomes 1 on either arrow; down continues through 0 and the negatives
// and stops at -4.
void FxToolControls::UpDown5(bool up)
{
    const std::optional<int32_t> v = boxValue(model_.ShiftTxt);
    if (!v)
        return;
    const int32_t m = stepCount();
    int32_t value = *v;
    if (value == m)
        value = 1;
    else if (up && value < m)
        value += 1;
    else if (!up && value > -m)
        value -= 1;
    model_.ShiftTxt = std::to_string(value);
}

void FxToolControls::UpDown3(bool up)
{
    rotateArrow(model_.RotateTXT, up);
    RotateTXT_Change(model_.RotateTXT);
}

void FxToolControls::UpDown4(bool up) { rotateArrow(model_.RotateYTxt, up); }

void FxToolControls::RotateTXT_Change(const std::string& text)
{
    model_.RotateTXT = text;
    model_.RotateYTxt = text;
}

// Returns the model's own string, so writing through the reference changes the model.
std::string& FxToolControls::boxText(Box box)
{
    switch (box) {
    case Box::fromChText: return model_.fromChText;
    case Box::toChText: return model_.toChText;
    case Box::Offset2: return model_.Offset2;
    case Box::Offsettxt: return model_.Offsettxt;
    case Box::RotateTXT: return model_.RotateTXT;
    case Box::RotateYTxt: return model_.RotateYTxt;
    }
    return model_.Offsettxt;
}

bool FxToolControls::keyTyped(Box box, bool digit)
{
    if (digit || (box != Box::Offsettxt && box != Box::RotateTXT && box != Box::RotateYTxt))
        return false;
    // Emptying goes through RotateTXT_Change so that Rotate Tilt is emptied as well.
    if (box == Box::RotateTXT)
        RotateTXT_Change({});
    else
        boxText(box).clear();
    return true;
}

// Rotate Pan leaves the flag alone on focus; it is set by RotateTXT_Key once a key is used in that
// box.
void FxToolControls::gotFocus(Box box)
{
    if (box != Box::RotateTXT)
        model_.keysSuspended = true;
}

void FxToolControls::lostFocus(Box box)
{
    if (box == Box::RotateYTxt)
        model_.keysSuspended = true;
    else if (box != Box::RotateTXT)
        model_.keysSuspended = false;
}

void FxToolControls::RotateTXT_Key() { model_.keysSuspended = true; }

void FxToolControls::Frame2_Mouse(int32_t x, int32_t y)
{
    goboLeft = x - 125;
    goboTop = y - 125;
    // The centre falls as the cursor moves right or down. At x = 1300, 148.06 - 275 = -126.94
    // floors to -127, giving a centre of 127.
    model_.centerX = -static_cast<int32_t>(std::floor(x / 8.78 - 275));
    model_.centerY = -static_cast<int32_t>(std::floor(y / 8.78 - 275));
}

bool FxToolControls::keysReachHotKeys() const { return !model_.keysSuspended; }

} // namespace brillor
