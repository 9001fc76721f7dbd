#pragma once
// The number conversions the file formats and settings rely on, always in the C locale:
// rounding halves to even, the leading number of a text, number-to-text with a sign blank
// and fixed-width patterns such as "000#".

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace brillor {

// A number too large for the whole-number type it is converted to, or not a number at all.
class NumberOverflow : public std::range_error {
public:
    using std::range_error::range_error;
};

// A text that must be a number and is not (for example "12abc" where a whole text counts).
class NumberConversionError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
// Throws NumberOverflow outside the 32-bit range or for NaN.
int32_t roundHalfEven(double value);
// The same into 16 bits (throws NumberOverflow outside -32768..32767).
int16_t roundHalfEven16(double value);

// The leading number of a text, 0 when there is none. Blanks, tabs and line feeds are
// skipped anywhere; a sign, digits, one decimal point and an exponent (E or D) are taken;
// "&H" and "&O" prefixes read hexadecimal and octal whole numbers ("&HFFFF" is -1, a 16-bit
// value, as four or fewer hex digits are). Throws NumberOverflow for a number beyond the
// double range or a hex or octal number beyond 32 bits.
double leadingNumber(std::string_view text);
// leadingNumber, and 0 also for a number beyond its range: for a text typed by the operator
// or kept in a setting, where such a number counts as none.
double leadingNumberOrZero(std::string_view text);

// leadingNumber for a number field read from a file, where a damaged field must not pass
// as 0 or as its first digits. Throws NumberOverflow, its text naming the fault, for a
// number beyond the double range, "NaN" or "Infinity" in any case and the "1.#INF" /
// "1.#QNAN" / "1.#IND" forms, and an exponent mark that no digits follow ("1E", "2D+").
// A text that holds no number at all is 0, as with leadingNumber.
double checkedLeadingNumber(std::string_view text);

// A text that must be a number as a whole, leading and trailing blanks allowed ("2.5",
// " -1", "1E3", "&H1F"). Throws NumberConversionError when the text is empty or carries
// anything beyond the number.
double strictNumber(std::string_view text);
// strictNumber rounded halves to even; also throws NumberOverflow outside 32 bits.
int32_t wholeNumberText(std::string_view text);

// Number as text with the sign position: a blank for zero or positive, '-' otherwise; up to
// 15 significant digits, no leading zero before the point (" .5"), exponent form outside
// 1E-04 .. 1E+15 (" 1.5E-05").
std::string numberText(double value);

// A single-precision number as the shortest text that reads back as the same float, with
// no sign blank ("1234.5", "-45", "0.5"), exponent form outside 1E-04 .. 1E+07.
std::string singleText(float value);

// A number through a pattern of '0' (a digit, zero when none), '#' (a digit, nothing when
// none), '.' and ',' (digit grouping); other characters stand as they are. Digits beyond the
// pattern's whole-number places are all kept; the decimals are rounded half away from zero.
// "000#": 1 -> "0001"; "00.00": 2.5 -> "02.50"; "###": 0 -> ""; "##0.00": 0 -> "0.00".
std::string formatNumber(double value, std::string_view pattern);

} // namespace brillor
