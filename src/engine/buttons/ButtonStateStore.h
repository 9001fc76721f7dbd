#pragma once
// The show's shortcutsStatus.ini as the presses and the page refreshes write it: a button's
// state word under [<button name>] <page>, its lock under [<button name>] "Locked". Every
// writer of the file goes through this one store, so what it holds in memory is the file's
// truth: the file is read once, when the store first meets it (or the show's folder changes),
// and flush() hands the whole text to be written. Once the program leaves its writes to the
// syncing thread (leaveWritesTo), a press never waits for the disk: the write follows on that
// thread, a burst of presses costs one write, and whoever reads the file or copies the show
// finishes the syncing thread's work first, as for every other save it holds.

#include "engine/core/DiskSyncQueue.h"
#include "engine/core/IniBatch.h"
#include "engine/core/Notice.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace brillor {

class ShortcutCollection;

class ButtonStateStore final : private DiskSyncQueue::Report {
public:
    explicit ButtonStateStore(std::function<std::filesystem::path()> file) : file_(std::move(file)) {}
    ButtonStateStore(const ButtonStateStore&) = delete;
    ButtonStateStore& operator=(const ButtonStateStore&) = delete;

    // From now on the file is written on syncs' thread; until then each flush writes it at once.
    void leaveWritesTo(DiskSyncQueue& syncs) { syncs_ = &syncs; }

    void setState(const std::string& buttonName, const std::string& page, const std::string& tag);
    void setLocked(const std::string& buttonName, bool locked);
    // Removes the running button and stores it "off" under its own name and page.
    bool release(ShortcutCollection& running, const std::string& name);
    // Writes (or hands over to be written) what changed; false when the file could not be
    // read or, written at once, could not be written. A write the syncing thread fails is
    // told through writeFailed, on the main thread.
    bool flush();
    // What the file holds once every change is written: the states as the show stands.
    const IniBatch& contents();
    // The show's folder may have been replaced on the disk (a restored backup, a show opened
    // again): what changed is written, the writes handed over land, and the next change or
    // contents() reads the file afresh.
    void reread();
    // Writes done or handed over so far, for the tests of the one-write rule.
    int64_t writes() const { return writes_; }

    // A write on the syncing thread failed: the file named is older than the states.
    Notice<const std::filesystem::path&> writeFailed;

private:
    IniBatch& batch();
    void syncFailed(const std::string& text) override;

    std::function<std::filesystem::path()> file_;
    std::optional<IniBatch> batch_;
    DiskSyncQueue* syncs_ = nullptr;
    // A handed-over write failed: the next flush writes the whole file again.
    bool rewrite_ = false;
    std::filesystem::path handed_;
    int64_t writes_ = 0;
};

} // namespace brillor
