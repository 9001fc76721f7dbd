#pragma once
// The patch list: one row per placed fixture with its number, name, first and last
// channel and whether its pan and tilt channels are inverted. A click selects the row's
// fixture and toggles an invert flag; Delete removes the row's fixture from the patch.

#include "engine/core/Prompter.h"
#include "engine/show/ShowState.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace brillor {

// What the patch list asks of the desk.
class PatchListPort {
public:
    virtual ~PatchListPort() = default;
    // The desk selects the fixture of list row forcedRow (0-based) alone.
    virtual void listselect(bool listMouse, int32_t forcedRow) = 0;
    // The desk's remove command on the selected fixtures (with its own question).
    virtual void removefixture_Click() = 0;
};

struct PatchListServices {
    ShowState& show;
    Prompter& prompter;
    PatchListPort& desk;
};

class PatchListModel {
public:
    static constexpr int kColumns = 6;
    static constexpr int kPanColumn = 4;
    static constexpr int kTiltColumn = 5;
    static const std::array<const char*, kColumns> kTitles;
    // Column widths in twips.
    static const std::array<int32_t, kColumns> kWidths;

    explicit PatchListModel(PatchListServices services) : s_(std::move(services)) {}

    // Row 0 holds the titles; rows 1..fixtureCount the fixtures.
    int32_t rowCount() const;
    std::string cell(int32_t row, int32_t column) const;

    // A click on a cell: selects the row's fixture alone, then a click on the pan or tilt
    // column inverts that channel (when the fixture has one) and marks the show changed.
    // Answers true when the grid is to be filled again.
    bool click(int32_t row, int32_t column);
    // Delete or the "Remove Fixture" command on a row: the row's fixture is selected
    // first, then the operator is asked. Answers true when the desk's remove command ran.
    bool removeRowFixture(int32_t row);

private:
    int32_t fixtureCount() const;
    const PlacedFixture& fixture(int32_t row) const { return s_.show.fixtures.at(static_cast<std::size_t>(row)); }
    std::string invertText(int32_t channel) const;

    PatchListServices s_;
};

} // namespace brillor
