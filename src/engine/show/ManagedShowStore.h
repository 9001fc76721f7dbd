#pragma once
// Start-up and quit reach the show file through ShowManager: a load succeeded when the
// show reports itself loaded, a save when the show is no longer marked changed. The
// manager shows its own messages; cancelled dialogs count as failures here.

#include "engine/show/ShowStore.h"

namespace brillor {

class ShowContext;
class ShowManager;

class ManagedShowStore : public ShowStore {
public:
    ManagedShowStore(ShowContext& ctx, ShowManager& manager) : ctx_(ctx), manager_(manager) {}

    StoreOutcome load(const std::filesystem::path& file) override;
    StoreOutcome loadWithDialog() override;
    StoreOutcome save() override;
    void finishPendingSave() override;

private:
    StoreOutcome loaded() const;

    ShowContext& ctx_;
    ShowManager& manager_;
};

} // namespace brillor
