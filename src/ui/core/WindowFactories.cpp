#include "ui/core/WindowFactories.h"

namespace brillor {

void WindowFactories::add(const std::string& name, Factory factory)
{
    factories_[name] = std::move(factory);
}

QWidget* WindowFactories::open(const std::string& name) const
{
    const auto it = factories_.find(name);
    return it == factories_.end() ? nullptr : it->second();
}

std::vector<std::string> WindowFactories::names() const
{
    std::vector<std::string> all;
    all.reserve(factories_.size());
    for (const auto& [name, factory] : factories_)
        all.push_back(name);
    return all;
}

} // namespace brillor
