/*
 * Turns the manager's void load and save calls into outcomes by reading flags in the shared show
 * state once each call has returned. An outcome therefore describes only the latest manager call.
 */
#include "engine/show/ManagedShowStore.h"

#include "engine/show/ShowContext.h"
#include "engine/show/ShowManager.h"

namespace brillor {

StoreOutcome ManagedShowStore::loaded() const
{
    if (ctx_.show.configurationLoaded)
        return {};
    return {StoreResult::Failed, "The show file could not be loaded. "};
}

StoreOutcome ManagedShowStore::load(const std::filesystem::path& file)
{
    manager_.loadConfiguration(file.string(), 0);
    return loaded();
}

StoreOutcome ManagedShowStore::loadWithDialog()
{
    manager_.loadConfiguration({}, 1);
    return loaded();
}

void ManagedShowStore::finishPendingSave() { manager_.finishPendingSave(); }

StoreOutcome ManagedShowStore::save()
{
    // Raised beforehand because an unchanged show's flag is already clear and would pass for a
    // successful save.
    ctx_.show.showChanged = true; // cleared only by a save that reached the disk
    manager_.saveConfiguration(false, false, false);
    if (ctx_.show.showChanged)
        return {StoreResult::Failed, "The show could not be saved. "};
    return {};
}

} // namespace brillor
