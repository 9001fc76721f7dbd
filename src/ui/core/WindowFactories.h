#pragma once
// Every window the program can open by name. One registry serves the smoke runs'
// --open NAME, and the menus and tool-window dispatchers that open windows by name. A
// window adds itself once with a short lower-case name ("main", "about", "playback1");
// its factory creates the window (or finds the one that exists), shows it and returns it.

#include <functional>
#include <map>
#include <string>
#include <vector>

class QWidget;

namespace brillor {

class WindowFactories {
public:
    using Factory = std::function<QWidget*()>;

    // Adds (or replaces) the factory of a name.
    void add(const std::string& name, Factory factory);
    bool contains(const std::string& name) const { return factories_.count(name) != 0; }
    // Opens the window of that name and returns it; null for an unknown name.
    QWidget* open(const std::string& name) const;
    // Every name, in alphabetical order.
    std::vector<std::string> names() const;

private:
    std::map<std::string, Factory> factories_;
};

} // namespace brillor
