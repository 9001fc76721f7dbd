/*
 * Answers questions about pixel matrices by scanning the show's placed fixtures, which are
 * numbered from 1. The pixel list gives a frame what it needs for each flagged member: the
 * fixture, its cell, its index and three absolute colour channels. The other scans give the
 * extent, the fixture at one cell and the distinct names. Nothing is kept between calls, so a
 * result describes the show only as it stood when asked.
 */
#include "engine/patch/MatrixMembership.h"

#include <algorithm>

namespace brillor {

namespace {

const PlacedFixture& placed(const ShowState& show, int32_t f) { return show.fixtures[static_cast<std::size_t>(f)]; }

int32_t lastFixture(const ShowState& show)
{
    // The count may not point past the table. An empty table gives -1 at most, so the scans
    // starting at 1 do not run.
    return std::min<int32_t>(show.fixtureCount, static_cast<int32_t>(show.fixtures.size()) - 1);
}

// Roles count from 1 within the fixture: start 101 and role 3 give channel 103.
int32_t channelOf(int32_t start, int32_t role) { return role > 0 ? start + role - 1 : 0; }

} // namespace

MatrixExtent getMatrixExtent(const ShowState& show, const std::string& matrixName)
{
    MatrixExtent e;
    for (int32_t f = 1; f <= lastFixture(show); ++f) {
        const PlacedFixture& p = placed(show, f);
        if (p.fixtureMatrixName != matrixName)
            continue;
        e.columns = std::max(e.columns, p.fixtureMatrixX);
        e.rows = std::max(e.rows, p.fixtureMatrixY);
    }
    return e;
}

std::vector<MatrixPixel> matrixPixels(const ShowState& show, const std::string& matrixName, int32_t width)
{
    std::vector<MatrixPixel> pixels;
    for (int32_t f = 1; f <= lastFixture(show); ++f) {
        const PlacedFixture& p = placed(show, f);
        if (!isMatrixPixel(p, matrixName))
            continue;
        MatrixPixel px;
        px.fixture = f;
        px.x = p.fixtureMatrixX;
        px.y = p.fixtureMatrixY;
        // Row by row from zero: with width 4, cell (2, 3) gives 2 * 4 + 1 = 9. An x above the
        // width would land in the next row's indexes.
        px.index = (p.fixtureMatrixY - 1) * width + (p.fixtureMatrixX - 1);
        // An empty type slot is a type without colour channels.
        const auto type = static_cast<std::size_t>(p.fixtureType);
        if (p.fixtureType >= 0 && type < show.fixtureTypes.size() && show.fixtureTypes[type]) {
            const ClsFixture& t = *show.fixtureTypes[type];
            px.red = channelOf(p.fixtureStartChannel, t.redChannel);
            px.green = channelOf(p.fixtureStartChannel, t.greenChannel);
            px.blue = channelOf(p.fixtureStartChannel, t.blueChannel);
        }
        pixels.push_back(px);
    }
    return pixels;
}

int32_t matrixCellFixture(const ShowState& show, const std::string& matrixName, int32_t x, int32_t y)
{
    for (int32_t f = 1; f <= lastFixture(show); ++f) {
        const PlacedFixture& p = placed(show, f);
        if (isMatrixPixel(p, matrixName) && p.fixtureMatrixX == x && p.fixtureMatrixY == y)
            return f;
    }
    return 0;
}

std::vector<std::string> matrixNames(const ShowState& show)
{
    std::vector<std::string> names;
    for (int32_t f = 1; f <= lastFixture(show); ++f) {
        const PlacedFixture& p = placed(show, f);
        if (p.fixtureMatrixFlag == kMatrixPixelFlag &&
            std::find(names.begin(), names.end(), p.fixtureMatrixName) == names.end())
            names.push_back(p.fixtureMatrixName);
    }
    return names;
}

} // namespace brillor
