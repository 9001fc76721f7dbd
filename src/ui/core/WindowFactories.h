#pragma once
// Every window the program can open by name. One registry serves the smoke runs'
// --open NAME, and the menus and tool-window dispatchers that open windows by name. A
// window adds itself once with a short lower-case name ("main", "about", "playback1");
// its factory creates the window (or finds the one that exists), shows it and returns it.

#include "engine/core/Subscription.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace brillor {

class WindowFactories {
public:
    using Factory = std::function<QWidget*()>;

    // Adds (or replaces) the factory of a name.
    void add(const std::string& name, Factory factory);
    bool contains(const std::string& name) const;
    // Opens the window of that name and returns it; null for an unknown name.
    QWidget* open(const std::string& name) const;
    // Every name, in alphabetical order.
    std::vector<std::string> names() const;

    // How many factories have been added so far: the mark a claim counts from.
    std::size_t mark() const { return added_; }
    // The factories added since `since` (and not replaced since) stay while the returned
    // token lives; then their names open nothing. Whoever made them holds it, so no name
    // reaches a module that has gone.
    [[nodiscard]] Subscription claim(std::size_t since);

private:
    struct Entry {
        Factory factory;
        std::size_t serial = 0;
        std::shared_ptr<bool> claim; // null: stays as long as the registry
        bool standing() const { return !claim || *claim; }
    };
    const Entry* find(const std::string& name) const;

    std::map<std::string, Entry> factories_;
    std::size_t added_ = 0;
};

} // namespace brillor
