/*
 * Reads a partly or fully typed clock time in one pass from left to right. Reader hands out runs
 * of digits and single marks; readTypedClockTime splits them into hour and minutes, fills what is
 * missing from the time shown before, and applies the half of the day. Nothing is kept between
 * calls, so the whole text is read afresh each time.
 */
#include "engine/core/TypedClockTime.h"

#include <cstddef>

namespace brillor {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }

int32_t number(std::string_view digits)
{
    int32_t value = 0;
    for (const char c : digits)
        value = value * 10 + (c - '0');
    return value;
}

// Reads the typed text from the left.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}
    bool done() const { return at_ == text_.size(); }
    void skipBlanks()
    {
        while (!done() && isBlank(text_[at_]))
            ++at_;
    }
    // The run may be empty, which is how the caller sees that a field has not been typed.
    std::string_view digits()
    {
        const std::size_t from = at_;
        while (!done() && isDigit(text_[at_]))
            ++at_;
        return text_.substr(from, at_ - from);
    }
    // The next character upper-cased when it is one of `choices`, else 0; taken when found.
    char take(std::string_view choices)
    {
        if (done())
            return 0;
        char c = text_[at_];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (choices.find(c) == std::string_view::npos)
            return 0;
        ++at_;
        return c;
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

} // namespace

std::optional<TypedClockTime> readTypedClockTime(std::string_view typed, TimeOfDay before)
{
    Reader in(typed);
    in.skipBlanks();
    const std::string_view first = in.digits();
    // Blank text keeps the time before; text that starts with anything but a digit, such as ":30"
    // or "PM", is refused.
    if (first.empty())
        return in.done() ? std::optional<TypedClockTime>(TypedClockTime{before, TypedClockTime::Field::Hour})
                         : std::nullopt;
    in.skipBlanks();
    const bool colon = in.take(":") != 0;
    in.skipBlanks();
    const std::string_view second = in.digits();

    std::string_view hourDigits = first, minuteDigits = second;
    // "8 45" comes here through its second run of digits, "8:" through its colon. "845" followed
    // by blanks has neither and is split below.
    if (colon || !second.empty()) {
        if (first.size() > 2 || second.size() > 2)
            return std::nullopt;
    } else {
        // Run together: the minutes are the last two digits of three or four, and two
        // digits that make no hour are an hour and the first digit of its minutes.
        switch (first.size()) {
        case 1:
            break;
        case 2:
            // "23" stays an hour, while "24" becomes 2 and "4", that is 2:04.
            if (number(first) > 23) {
                hourDigits = first.substr(0, 1);
                minuteDigits = first.substr(1);
            }
            break;
        case 3:
            // "845" splits as 8:45. In "175" the 75 is no minute, so it splits as 17 and "5", that
            // is 17:05.
            if (number(first.substr(1)) <= 59) {
                hourDigits = first.substr(0, 1);
                minuteDigits = first.substr(1);
            } else {
                hourDigits = first.substr(0, 2);
                minuteDigits = first.substr(2);
            }
            break;
        case 4:
            hourDigits = first.substr(0, 2);
            minuteDigits = first.substr(2);
            break;
        default:
            return std::nullopt;
        }
    }

    // A lone 0 is the first digit of an hour still to come.
    if (first == "0" && !colon && in.done())
        return TypedClockTime{before, TypedClockTime::Field::Hour};
    const int32_t hour = number(hourDigits);
    if (hour > 23)
        return std::nullopt;
    int32_t minute = before.minute;
    // This also ends splits made above: "26" became 2 and "6", and is refused.
    if (minuteDigits.size() == 1 && minuteDigits[0] > '5')
        return std::nullopt; // no minute starts with it
    if (!minuteDigits.empty())
        minute = number(minuteDigits);
    if (minute > 59)
        return std::nullopt;

    in.skipBlanks();
    const char half = in.take("AP");
    if (half != 0) {
        in.skipBlanks();
        // The result is not needed, since "8:45 P" and "8:45 PM" mean the same.
        in.take("M");
        in.skipBlanks();
    }
    if (!in.done())
        return std::nullopt;
    if (half != 0) {
        // The half is taken only after two minute digits, so "8 PM" is refused and "8:00 PM" is
        // read.
        if (minuteDigits.size() < 2 || hour > 12)
            return std::nullopt;
        // The remainder turns 12 into 0 before the half is added: 12:05 AM is 0:05 and 12:05 PM is
        // 12:05.
        return TypedClockTime{TimeOfDay{hour % 12 + (half == 'P' ? 12 : 0), minute}, TypedClockTime::Field::Half};
    }
    // Typing "9" over 20:15 gives 9 + 12 = 21, so 21:15; typing "12" over a morning time gives
    // hour 0.
    const int32_t clock = hour == 0 || hour > 12 ? hour : hour % 12 + (before.hour >= 12 ? 12 : 0);
    TypedClockTime::Field field = TypedClockTime::Field::Hour;
    // "08:45" is ready for its half, "8:", "8:4" and "08" for minutes, and "8" may still grow into
    // a two-digit hour.
    if (minuteDigits.size() == 2)
        field = TypedClockTime::Field::Half;
    else if (colon || !minuteDigits.empty() || hourDigits.size() == 2)
        field = TypedClockTime::Field::Minute;
    return TypedClockTime{TimeOfDay{clock, minute}, field};
}

} // namespace brillor
