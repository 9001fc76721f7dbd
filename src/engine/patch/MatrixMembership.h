#pragma once
// Which placed fixtures form a named pixel matrix, where they sit and which channels carry
// their colour. A pixel of matrix M is flagged "YesMatrix" and carries M as its matrix name
// (exact, case-sensitive); the extent looks at the name alone. Scans run over the fixtures
// in ascending number.

#include "engine/show/ShowState.h"

#include <cstdint>
#include <string>
#include <vector>

namespace brillor {

inline constexpr const char* kMatrixPixelFlag = "YesMatrix";

inline bool isMatrixPixel(const PlacedFixture& f, const std::string& matrixName)
{
    return f.fixtureMatrixFlag == kMatrixPixelFlag && f.fixtureMatrixName == matrixName;
}

struct MatrixExtent {
    int32_t columns = 0; // largest x
    int32_t rows = 0;    // largest y
};

// The largest cell over the fixtures carrying the name, flagged or not; (0, 0) for none.
MatrixExtent getMatrixExtent(const ShowState& show, const std::string& matrixName);

// One pixel of a matrix as a frame reaches it: its fixture, 1-based cell, its index in a
// frame of the given width, and its colour channels (0 where the type has no such colour,
// or the fixture no usable type).
struct MatrixPixel {
    int32_t fixture = 0;
    int32_t x = 0, y = 0;
    int32_t index = 0;
    int32_t red = 0, green = 0, blue = 0;
};

std::vector<MatrixPixel> matrixPixels(const ShowState& show, const std::string& matrixName, int32_t width);

// The first pixel of the matrix at the 1-based cell; 0 when none sits there.
int32_t matrixCellFixture(const ShowState& show, const std::string& matrixName, int32_t x, int32_t y);

// The names of the flagged fixtures, each once, in the order of the first fixture carrying it.
std::vector<std::string> matrixNames(const ShowState& show);

} // namespace brillor
