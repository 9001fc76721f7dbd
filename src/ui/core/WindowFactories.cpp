/*
 * Keeps window factories by name and passes over those whose claim has ended. Such entries stay in
 * the map, but find() and names() both test standing(), so they can be neither opened nor listed.
 */
#include "ui/core/WindowFactories.h"

namespace brillor {

void WindowFactories::add(const std::string& name, Factory factory)
{
    // Replacing a name gives it a new serial and no claim, so an earlier token no longer affects
    // it.
    factories_[name] = Entry{std::move(factory), added_++, nullptr};
}

const WindowFactories::Entry* WindowFactories::find(const std::string& name) const
{
    const auto it = factories_.find(name);
    return it == factories_.end() || !it->second.standing() ? nullptr : &it->second;
}

bool WindowFactories::contains(const std::string& name) const { return find(name) != nullptr; }

QWidget* WindowFactories::open(const std::string& name) const
{
    const Entry* entry = find(name);
    return entry ? entry->factory() : nullptr;
}

std::vector<std::string> WindowFactories::names() const
{
    std::vector<std::string> all;
    all.reserve(factories_.size());
    for (const auto& [name, entry] : factories_)
        if (entry.standing())
            all.push_back(name);
    return all;
}

Subscription WindowFactories::claim(std::size_t since)
{
    auto active = std::make_shared<bool>(true);
    // With since 5, entries of serial 5 and up are taken, except those already claimed.
    for (auto& [name, entry] : factories_)
        if (entry.serial >= since && !entry.claim)
            entry.claim = active;
    return Subscription(active);
}

} // namespace brillor
