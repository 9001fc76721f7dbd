#pragma once
// The DMX input engine: the 512 input levels as last read, the levels of the last
// dispatch pass and the pass itself over the event rows. A pass runs only when the input
// changed. Patch rows copy input slots into dmxLevels; event rows send their on or off
// event when their slot crosses the threshold (and once for every row at its first pass),
// "Submaster" and "Sub & Bump Go" rows send their level whenever their own slot changed.

#include "engine/output/DmxInputProfile.h"
#include "engine/output/InputEventRunner.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace brillor {

class ShowState;

class DmxInputDispatch {
public:
    static constexpr int32_t kSlots = 512;
    // Slots 1..512; index 0 unused (the driver writes data slot k into element k).
    using Levels = std::array<int32_t, kSlots + 1>;

    Levels inputLevels{};
    Levels previousInputLevels{};

    // After the interfaces were read into inputLevels: when any slot differs from the last
    // pass, run one pass over rows and take the levels as the new previous ones. True when a
    // pass ran.
    bool tick(const std::vector<DmxInputRow>& rows, ShowState& show, InputEventRunner& runner);
    void dispatchInputEvents(const std::vector<DmxInputRow>& rows, ShowState& show, InputEventRunner& runner);
    // Forgets what each row sent, so the next pass sends every row's state again.
    void forgetRowStates() { rowStates_.clear(); }

private:
    enum class RowState : int8_t { Unknown, Off, On };
    struct RowMemory {
        DmxInputRow row; // the row as it was when the state was taken
        RowState state = RowState::Unknown;
    };
    std::vector<RowMemory> rowStates_;
};

} // namespace brillor
