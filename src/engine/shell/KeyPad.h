#pragma once
// The "Enter Time" keypad's rules: what the digit, point, Back and Clear keys do to the
// text, the numeric block's key codes, and Enter. The window that opens the keypad binds
// its target there and then (the fade-time box, the grid cell of that playback window,
// the button group's crossfade), so Enter writes to what was clicked, never to whatever
// happens to be active later; a target whose window has gone takes nothing.

#include <cstdint>
#include <functional>
#include <string>

namespace brillor {

class Prompter;

class KeyPad {
public:
    // A typed value above this is not kept: the text turns into "0".
    static constexpr double kLargest = 1000.0;

    // The prompter tells the operator of a text that is no number; it outlives the keypad.
    explicit KeyPad(Prompter& prompter) : prompter_(prompter) {}

    enum class Key { None, Typed, Enter };

    // The target: "txtfadeTime", "theGrid", "crossFade" or "scroll", and its index. write
    // gets the value rounded to two decimals; null, or any other name, takes nothing.
    void open(std::string textBoxName, int32_t theTxtIndex, std::function<void(double value)> write);

    const std::string& textBoxName() const { return textBoxName_; }
    int32_t theTxtIndex() const { return theTxtIndex_; }
    const std::string& text() const { return text_; }
    // Any change of the text goes through here.
    void setText(std::string text);

    // cmdButton index 0..8 types "1".."9", 9 types "0", 10 types ".".
    void cmdButton_Click(int32_t index);
    void cmdBackSpace_Click();
    void cmdClear_Click();
    // Windows key codes: numeric block 96..105 and 110, Enter 13, Backspace 8, Delete 46.
    // The main block's digits are not the keypad's.
    Key keyDown(int32_t keyCode);
    // Answers whether the keypad closes; a text that is no number tells the operator and
    // keeps the keypad open with its text.
    bool cmdEnter_Click();

private:
    Prompter& prompter_;
    std::string textBoxName_;
    int32_t theTxtIndex_ = 0;
    std::function<void(double)> write_;
    std::string text_;
};

} // namespace brillor
