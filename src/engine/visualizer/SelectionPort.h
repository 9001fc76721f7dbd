#pragma once
// What the 3D layout editing asks of the desk's selection: the stage view (clear, mark an
// icon, count the marked icons, place the icons anew) and the Fixture List (its rows and
// their marks). The running program answers with the stage and the list; tests with a
// recorder.

#include <cstdint>
#include <string>

namespace brillor {

class SelectionPort {
public:
    virtual ~SelectionPort() = default;
    // The left press on the empty stage alone (no release, so no hand-over comes back).
    virtual void clearStage() = 0;
    // The icon of the fixture marked selected, in the selected back colour.
    virtual void markStage(int32_t fixture) = 0;
    virtual int32_t returnSelectCount() const = 0;
    // The stage view places its icons from the show again.
    virtual void placeStageIcons() = 0;
    // Fixture List rows, from 0 (row f - 1 is fixture f).
    virtual int32_t listRowCount() const = 0;
    virtual std::string listRowText(int32_t row) const = 0;
    virtual bool isListRowSelected(int32_t row) const = 0;
};

// Nothing selected anywhere, nothing to mark: a window without a desk.
class NoSelectionPort final : public SelectionPort {
public:
    void clearStage() override {}
    void markStage(int32_t) override {}
    int32_t returnSelectCount() const override { return 0; }
    void placeStageIcons() override {}
    int32_t listRowCount() const override { return 0; }
    std::string listRowText(int32_t) const override { return {}; }
    bool isListRowSelected(int32_t) const override { return false; }
};

} // namespace brillor
