/*
 * Edits a short number text by button or key code and hands its value to the callback bound by
 * open(). Digits, point, Back and Clear all end in setText(), which applies the upper limit, and
 * keyDown() maps codes onto the same button methods. Enter is only reported by keyDown(); the
 * caller has to run cmdEnter_Click().
 */
#include "engine/shell/KeyPad.h"

#include "engine/core/BinaryIo.h"
#include "engine/core/Prompter.h"
#include "engine/core/TypedNumbers.h"
#include "engine/core/VbNumbers.h"

namespace brillor {

void KeyPad::open(std::string textBoxName, int32_t theTxtIndex, std::function<void(double value)> write)
{
    textBoxName_ = std::move(textBoxName);
    theTxtIndex_ = theTxtIndex;
    write_ = std::move(write);
}

void KeyPad::setText(std::string text)
{
    double leading = 0;
    try {
        leading = leadingNumber(text);
    } catch (const NumberOverflow&) {
        // A number that overflows counts as above the limit, so it becomes "0" just as "1001"
        // does; "1000" itself is kept.
        leading = kLargest + 1;
    }
    text_ = leading > kLargest ? std::string("0") : std::move(text);
}

void KeyPad::cmdButton_Click(int32_t index)
{
    char c = 0;
    if (index >= 0 && index <= 8)
        c = static_cast<char>('1' + index);
    else if (index == 9)
        c = '0';
    else if (index == 10)
        c = '.';
    else
        return;
    setText(trimBlanks(text_ + c));
}

void KeyPad::cmdBackSpace_Click()
{
    if (!text_.empty())
        setText(text_.substr(0, text_.size() - 1));
}

void KeyPad::cmdClear_Click() { setText({}); }

KeyPad::Key KeyPad::keyDown(int32_t keyCode)
{
    // Code 97 gives button 0, which types "1", and 105 gives button 8, which types "9".
    if (keyCode >= 96 && keyCode <= 105) {
        // 96 is the block's 0, which is button 9.
        cmdButton_Click(keyCode == 96 ? 9 : keyCode - 97);
        return Key::Typed;
    }
    switch (keyCode) {
    case 110: cmdButton_Click(10); return Key::Typed;
    case 8: cmdBackSpace_Click(); return Key::Typed;
    case 46: cmdClear_Click(); return Key::Typed;
    case 13: return Key::Enter;
    default: return Key::None;
    }
}

bool KeyPad::cmdEnter_Click()
{
    // For other target names Enter checks and writes nothing and simply closes.
    const bool reads = textBoxName_ == "txtfadeTime" || textBoxName_ == "theGrid" || textBoxName_ == "crossFade";
    if (reads) {
        const std::optional<double> value = typedTime(text_);
        if (!value) {
            prompter_.message(kNotANumericalValue);
            return false;
        }
        if (write_)
            write_(*value);
    }
    // open() leaves the text alone, so it is emptied here for the next use. Dropping write_ keeps
    // a second Enter from writing to the old target.
    text_.clear();
    write_ = nullptr;
    return true;
}

} // namespace brillor
