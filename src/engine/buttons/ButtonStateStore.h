#pragma once
// The show's shortcutsStatus.ini as the presses write it: a button's state word under
// [<button name>] <page>, its lock under [<button name>] "Locked". Every change of one press
// or refresh goes into one batch, written once by flush(); the file is read only when the
// first change of a batch comes.

#include "engine/core/IniBatch.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace brillor {

class ShortcutCollection;

class ButtonStateStore {
public:
    explicit ButtonStateStore(std::function<std::filesystem::path()> file) : file_(std::move(file)) {}

    void setState(const std::string& buttonName, const std::string& page, const std::string& tag);
    void setLocked(const std::string& buttonName, bool locked);
    // Removes the running button and stores it "off" under its own name and page.
    bool release(ShortcutCollection& running, const std::string& name);
    // Writes what the batch holds; false when the file could not be written.
    bool flush();
    // Writes done so far, for the tests of the one-write rule.
    int64_t writes() const { return writes_; }

private:
    IniBatch& batch();

    std::function<std::filesystem::path()> file_;
    std::optional<IniBatch> batch_;
    int64_t writes_ = 0;
};

} // namespace brillor
