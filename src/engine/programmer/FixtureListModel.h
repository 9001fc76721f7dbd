#pragma once
// The Fixture List's model: one row per placed fixture (row r shows fixture r + 1) with the
// selected marks the stage view gives it, the current row, and the locate mode that the
// "Locate Fixture" toggle switches. The list shows the selection but takes none from the
// operator; the window draws the rows, the toggle's colour and its caption from here.

#include "engine/core/Notice.h"
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace brillor {

class FixtureLocate;
class ShowState;

class FixtureListModel {
public:
    static constexpr int32_t kLocateOffColour = 0x404040;
    static constexpr int32_t kLocateOnColour = 0x0000FF; // red

    // Rows from the show's fixture names; no row selected, locate mode off.
    void load(const ShowState& show);
    void clear();

    int32_t rowCount() const { return static_cast<int32_t>(rows_.size()); }
    const std::string& rowText(int32_t row) const { return rows_[static_cast<std::size_t>(row)].text; }
    bool isRowSelected(int32_t row) const;
    // Marks a row; a newly selected row becomes the current row, and the current row stops
    // being current when it is unmarked. Rows outside the list are ignored.
    void setRowSelected(int32_t row, bool selected);
    void clearSelection();
    // The row selected last, -1 when none.
    int32_t currentRow() const { return currentRow_; }
    // A renamed fixture's row.
    void setRowText(int32_t row, const std::string& text);

    // True while the list's own selection is being carried to the stage: the stage then
    // leaves the rows as they are instead of copying its tiles onto them.
    bool listPressed = false;

    // Locate mode: the stage and listselect locate every fixture they select while it is on.
    bool findFixtureMode = false;
    // The toggle: switches locate mode, and locates (on) or releases (off) the fixture of
    // the current row when there is one.
    void cmdLocateFixture_MouseDown(FixtureLocate& locate);
    int32_t locateColour() const { return findFixtureMode ? kLocateOnColour : kLocateOffColour; }
    std::string locateCaption() const { return findFixtureMode ? "Select one Fixture Above" : "Locate Fixture"; }

    // Raised after any change of the rows, their marks or the locate mode.
    Notice<> changed;
    // A fixture was renamed in the rename dialog: the alias it now bears (the fixture
    // properties window shows it).
    Notice<const std::string&> aliasChanged;

private:
    struct Row {
        std::string text;
        bool selected = false;
    };
    void notify()
    {
        changed.raise();
    }
    std::vector<Row> rows_;
    int32_t currentRow_ = -1;
};

} // namespace brillor
