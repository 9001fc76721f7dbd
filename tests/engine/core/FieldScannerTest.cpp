/*
 * Takes delimited fields out of a text, either by number or as a running scan. A field number from
 * 1 up finds that field from the start of the text and leaves the scanner standing behind it;
 * number 0 then returns the next one. The scanner keeps its position and delimiter length between
 * calls but takes the text anew each time, so the caller must pass the same text. Position 0 means
 * that no scan is running.
 */
#include "engine/core/FieldScanner.h"

#include <gtest/gtest.h>

using brillor::delimitedField;
using brillor::FieldScanner;

TEST(FieldScanner, FieldByNumberThenTheRunningScan)
{
    FieldScanner s;
    EXPECT_EQ(s.getDelimitedField("a,b,c", 2, ","), "b");
    // Positions count from 1, so 5 is the c: the delimiter after b has already been stepped over.
    EXPECT_EQ(s.position(), 5u); // stands after b
    EXPECT_EQ(s.getDelimitedField("a,b,c", 0, ","), "c");
    EXPECT_EQ(s.getDelimitedField("a,b,c", 0, ","), "");
    EXPECT_EQ(s.position(), 0u); // the scan ended
    EXPECT_EQ(s.getDelimitedField("a,b,c", 0, ","), "a");
    EXPECT_EQ(s.getDelimitedField("a,b,c", 0, ","), "b");
}

TEST(FieldScanner, FieldsBeyondTheLastAndEmptyFields)
{
    EXPECT_EQ(delimitedField("a,b,c", 4, ","), "");
    EXPECT_EQ(delimitedField("a,b,c", 1, ","), "a");
    EXPECT_EQ(delimitedField("a,b,c", 3, ","), "c");
    EXPECT_EQ(delimitedField("a,,b", 2, ","), "");
    EXPECT_EQ(delimitedField("a,,b", 3, ","), "b");
    EXPECT_EQ(delimitedField("abc", 1, ","), "abc");
    EXPECT_EQ(delimitedField("a::b::c", 3, "::"), "c");
    EXPECT_EQ(delimitedField("a::b", 3, "::"), "");

    FieldScanner s;
    EXPECT_EQ(s.getDelimitedField("a,,b", 0, ","), "a");
    // An empty field and the end of the scan both return an empty text; just the position tells
    // them apart.
    EXPECT_EQ(s.getDelimitedField("a,,b", 0, ","), "");
    EXPECT_EQ(s.getDelimitedField("a,,b", 0, ","), "b");
    EXPECT_EQ(s.getDelimitedField("a,,b", 0, ","), "");
    // A trailing delimiter adds no field to a running scan.
    EXPECT_EQ(s.getDelimitedField("a,b,", 0, ","), "a");
    EXPECT_EQ(s.getDelimitedField("a,b,", 0, ","), "b");
    EXPECT_EQ(s.getDelimitedField("a,b,", 0, ","), "");
    EXPECT_EQ(s.position(), 0u);
}

TEST(FieldScanner, EmptyTextEndsTheScanForAnyFieldNumber)
{
    FieldScanner s;
    EXPECT_EQ(s.getDelimitedField("a,b,c", 1, ","), "a");
    EXPECT_EQ(s.getDelimitedField("", 0, ","), "");
    EXPECT_EQ(s.position(), 0u);
    EXPECT_EQ(s.getDelimitedField("a,b,c", 1, ","), "a");
    EXPECT_EQ(s.getDelimitedField("", 3, ","), "");
    // Had the empty text not ended the scan, it would go on at position 3 and return y.
    EXPECT_EQ(s.getDelimitedField("x,y", 0, ","), "x"); // starts again from the first field
}

TEST(FieldScanner, ARunningScanKeepsItsDelimiterLength)
{
    FieldScanner s;
    EXPECT_EQ(s.getDelimitedField("ab;;cd;;ef", 1, ";;"), "ab");
    // Asked with a one-character delimiter, the running scan still steps over two characters.
    EXPECT_EQ(s.getDelimitedField("ab;;cd;;ef", 0, ";"), "cd");
    EXPECT_EQ(s.getDelimitedField("ab;;cd;;ef", 0, ";"), "ef");
}

TEST(FieldScanner, NestedScanUsesTheSecondScanner)
{
    brillor::FieldSplitters fields;
    const std::string rows = "1:a|2:b|3:c";
    std::string seen;
    // An empty row ends this loop, so the method suits lists without empty rows.
    for (std::string row = fields.getDelimitedField(rows, 1, "|"); !row.empty();
         row = fields.getDelimitedField(rows, 0, "|")) {
        seen += fields.getDelimitedField2(row, 2, ":");
        seen += fields.getDelimitedField2(row, 0, ":"); // the scan of the row has ended: empty
    }
    EXPECT_EQ(seen, "abc");

    // Sharing one scanner breaks the outer scan: the inner call restarts it.
    FieldScanner shared;
    EXPECT_EQ(shared.getDelimitedField(rows, 1, "|"), "1:a");
    EXPECT_EQ(shared.getDelimitedField("xyz:w", 2, ":"), "w");
    // After w, character 5, the scanner stands at 5 + 1 + 1 = 7, and character 7 of rows is the b.
    EXPECT_EQ(shared.getDelimitedField(rows, 0, "|"), "b"); // not "2:b"
}

TEST(FieldScanner, QuotedDelimiterDoesNotEndAField)
{
    // Quotes around a field are removed from the result.
    EXPECT_EQ(delimitedField("\"a,b\",c", 1, ",", "\""), "a,b");
    EXPECT_EQ(delimitedField("\"a,b\",c", 2, ",", "\""), "c");
    EXPECT_EQ(delimitedField("x,\"a,b\"", 2, ",", "\""), "a,b");
    // Without a quote the quotes are just characters.
    EXPECT_EQ(delimitedField("\"a,b\",c", 1, ","), "\"a");
}

TEST(FieldScanner, OddArguments)
{
    FieldScanner s;
    EXPECT_EQ(s.getDelimitedField("a,b", -1, ","), "");
    EXPECT_EQ(s.position(), 0u);
    // With an empty delimiter the whole text is field 1, and a running scan ends after it.
    EXPECT_EQ(delimitedField("a,b", 1, ""), "a,b");
    EXPECT_EQ(delimitedField("a,b", 2, ""), "");
    EXPECT_EQ(s.getDelimitedField("a,b", 0, ""), "a,b");
    EXPECT_EQ(s.getDelimitedField("a,b", 0, ""), "");
}
