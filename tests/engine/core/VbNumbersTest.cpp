/*
 * Checks the conversions between numbers and text, and the rounding to whole numbers. The tests
 * share no state; most walk a table of inputs with expected results and then check the throwing
 * cases one by one. Text is read at three levels of strictness: leadingNumber takes what it can
 * from the front, checkedLeadingNumber also refuses damaged numbers, and strictNumber and
 * wholeNumberText refuse trailing characters. NumberOverflow stands for a value out of range or a
 * damaged number, NumberConversionError for text that is not a number as a whole.
 */
#include "engine/core/VbNumbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace brillor;

TEST(VbNumbers, RoundsHalvesToEven)
{
    struct Case { double in; int32_t out; };
    // An exact half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4. The inputs 2.4999 and
    // 2.5001 show that anything off the half rounds to the nearest.
    for (const Case c : {Case{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
                         {2.4999, 2}, {2.5001, 3}, {-7.6, -8}, {2147483647.0, 2147483647}})
        EXPECT_EQ(roundHalfEven(c.in), c.out) << c.in;
    EXPECT_EQ(roundHalfEven16(32767.4), 32767);
    // -32768.5 lies below the 16-bit range but ties to the even -32768, so it still fits. The
    // range counts after rounding.
    EXPECT_EQ(roundHalfEven16(-32768.5), -32768);
}

TEST(VbNumbers, RoundingOutOfRangeOverflows)
{
    // The sum is 2147483648.5, which rounds to 2147483648, one more than the largest 32-bit value.
    EXPECT_THROW(roundHalfEven(2147483647.5 + 1), NumberOverflow);
    EXPECT_THROW(roundHalfEven(-2147483649.0), NumberOverflow);
    EXPECT_THROW(roundHalfEven(std::nan("")), NumberOverflow);
    // The tie goes to the even 32768, one too many, where 32767.4 above still fits.
    EXPECT_THROW(roundHalfEven16(32767.5), NumberOverflow);
    EXPECT_THROW(roundHalfEven16(-32769.0), NumberOverflow);
}

TEST(VbNumbers, LeadingNumberOfText)
{
    struct Case { const char* in; double out; };
    // Blanks between digits are skipped, so " 1 2 3" is 123, and D marks an exponent as E does. An
    // exponent without digits is dropped. Four hex digits are read as a signed 16-bit value, so
    // "&hFFFF" is -1, while "&H10000" is 65536.
    for (const Case c : {Case{"  12abc", 12}, {"-.5", -0.5}, {"1.5E-05", 1.5e-5}, {"1.5e3x", 1500},
                         {"2D2", 200}, {"1E", 1}, {"1E+", 1}, {"", 0}, {"abc", 0}, {"-", 0}, {".", 0},
                         {"+7", 7}, {" 1 2 3", 123}, {"\t4\n5", 45}, {"3.25.7", 3.25}, {"12,5", 12},
                         {"&HFF", 255}, {"&hFFFF", -1}, {"&H10000", 65536}, {"&O17", 15}, {"&Hx", 0},
                         {"0008", 8}, {"  1", 1}})
        EXPECT_DOUBLE_EQ(leadingNumber(c.in), c.out) << '"' << c.in << '"';
    // Too small a value becomes 0; too large a one throws.
    EXPECT_DOUBLE_EQ(leadingNumber("1E-400"), 0);
    EXPECT_THROW(leadingNumber("1E400"), NumberOverflow);
    EXPECT_THROW(leadingNumber("&H100000000"), NumberOverflow);
    // Eight hex digits fill a signed 32-bit value, hence -1; the nine digits above do not fit.
    EXPECT_DOUBLE_EQ(leadingNumber("&HFFFFFFFF"), -1);
}

// A number field read from a file: what leadingNumber passes over as 0 or as its first
// digits refuses the field; sound numbers and texts without a number read as before.
TEST(VbNumbers, CheckedLeadingNumberRefusesDamagedNumbers)
{
    for (const char* bad : {"1E999", "-1E999", "1D400", "&H100000000", "NaN", " nan", "-NaN(ind)", "Infinity", "-INF",
                            "+inf", "1.#INF", "-1.#IND", "1.#QNAN", "1#INF", "1E", "2.5E+", "3d-", "4e x", "1E5E"})
        EXPECT_THROW(checkedLeadingNumber(bad), NumberOverflow) << '"' << bad << '"';
    struct Case { const char* in; double out; };
    // In "&H1E" the E is a hex digit and not an unfinished exponent: 16 + 14 = 30. Trailing words
    // are still allowed here, as in "7 Steps".
    for (const Case c : {Case{"1.5", 1.5}, {" 1.5E-05 ", 1.5e-5}, {"1E-999", 0}, {"", 0}, {"abc", 0}, {"0", 0},
                         {" 3", 3}, {"-2", -2}, {"12abc", 12}, {"&H1E", 30}, {"7 Steps", 7}})
        EXPECT_DOUBLE_EQ(checkedLeadingNumber(c.in), c.out) << '"' << c.in << '"';
}

TEST(VbNumbers, StrictNumberRefusesTrailingCharacters)
{
    EXPECT_EQ(wholeNumberText(" 1"), 1);
    // The fraction is rounded, not refused, and the half goes to the even 2.
    EXPECT_EQ(wholeNumberText("2.5"), 2);
    EXPECT_EQ(wholeNumberText("3   "), 3);
    EXPECT_EQ(wholeNumberText("-7"), -7);
    EXPECT_EQ(wholeNumberText("&H1F"), 31);
    EXPECT_DOUBLE_EQ(strictNumber("1E3"), 1000);
    EXPECT_THROW(wholeNumberText("3abc"), NumberConversionError);
    EXPECT_THROW(wholeNumberText(""), NumberConversionError);
    EXPECT_THROW(wholeNumberText("   "), NumberConversionError);
    // leadingNumber would join these digits to 12; the strict reading refuses the blank between
    // them.
    EXPECT_THROW(wholeNumberText("1 2"), NumberConversionError);
    EXPECT_THROW(wholeNumberText("9999999999"), NumberOverflow);
}

TEST(VbNumbers, NumberTextHasTheSignPosition)
{
    struct Case { double in; const char* out; };
    // A number that is not negative gets a blank where the minus would stand, and a fraction has
    // no 0 before its point. 0.1 + 0.2 comes out as .3 because the digits end before the binary
    // error shows. Fifteen digits are written out, while 1e15 takes an exponent.
    for (const Case c : {Case{0, " 0"}, {1, " 1"}, {-1, "-1"}, {12, " 12"}, {0.5, " .5"}, {-0.5, "-.5"},
                         {2.25, " 2.25"}, {1.5e-5, " 1.5E-05"}, {0.0001, " .0001"}, {1e15, " 1E+15"},
                         {123456789012345.0, " 123456789012345"}, {0.1 + 0.2, " .3"}, {-1234.5, "-1234.5"},
                         {1e100, " 1E+100"}})
        EXPECT_EQ(numberText(c.in), c.out) << c.in;
}

// Unlike numberText, this text has no sign blank and keeps the 0 before the point. Seven digits
// are written out; 1e7 needs eight and takes an exponent.
TEST(VbNumbers, SingleTextIsShortest)
{
    EXPECT_EQ(singleText(1234.0f), "1234");
    EXPECT_EQ(singleText(-46.5f), "-46.5");
    EXPECT_EQ(singleText(0.5f), "0.5");
    EXPECT_EQ(singleText(0.1f), "0.1");
    EXPECT_EQ(singleText(0.0f), "0");
    EXPECT_EQ(singleText(1e7f), "1E+07");
    EXPECT_EQ(singleText(9999999.0f), "9999999");
}

TEST(VbNumbers, FormatPatterns)
{
    struct Case { double in; const char* pattern; const char* out; };
    // Halves go away from zero here, unlike roundHalfEven: 2.5 with "0" gives "3". A # writes
    // nothing for a missing digit, so 0 with "###" is empty, yet the point stays in "5.". A
    // negative number that rounds to zero loses its minus.
    for (const Case c : {Case{1, "000#", "0001"}, {12, "000#", "0012"}, {12345, "000#", "12345"},
                         {0, "000#", "000"}, {2.5, "00.00", "02.50"}, {0, "00.00", "00.00"},
                         {125, "00.00", "125.00"}, {0.125, "0.00", "0.13"}, {-0.125, "0.00", "-0.13"},
                         {0, "###", ""}, {120, "###", "120"}, {0, "##0.00", "0.00"}, {-3.14159, "##0.00", "-3.14"},
                         {2.5, " ##.## ", " 2.5 "}, {5, "#.##", "5."}, {1.5, "0.0", "1.5"}, {1.96, "0.0", "2.0"},
                         {2.5, "0", "3"}, {-0.01, "0.0", "0.0"}, {1234567.891, "#,##0.00", "1,234,567.89"},
                         {12, "#,##0.00", "12.00"}, {1.5, ".00", "1.50"}, {7, "00", "07"}})
        EXPECT_EQ(formatNumber(c.in, c.pattern), c.out) << c.in << " with " << c.pattern;
}
