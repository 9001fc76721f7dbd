#pragma once
// How start-up and quit reach the show file: load a show, ask for one, save the current
// one. The show file's own messages are shown by the store; the caller learns only how
// it went.

#include <filesystem>
#include <string>

namespace brillor {

enum class StoreResult { Ok, Failed, Cancelled };

struct StoreOutcome {
    StoreResult result = StoreResult::Ok;
    std::string error; // the failure's description when Failed
    bool ok() const { return result == StoreResult::Ok; }
};

class ShowStore {
public:
    virtual ~ShowStore() = default;
    // Loads the show file without a dialog.
    virtual StoreOutcome load(const std::filesystem::path& file) = 0;
    // Asks for a show file ("Load Show / Configuration") and loads it.
    virtual StoreOutcome loadWithDialog() = 0;
    // Saves the show under its current file name, without a dialog.
    virtual StoreOutcome save() = 0;
    // Writes the show now when a save of it is still waiting for its turn.
    virtual void finishPendingSave() = 0;
};

} // namespace brillor
