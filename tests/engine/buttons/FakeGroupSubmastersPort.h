#pragma once
// The windows around the group submasters, for tests: no log or status line, no hold on
// the channel tables, and without a write timer (writeSoon_ unset) every kept move is
// written at once.

#include "engine/buttons/GroupSubmasters.h"

#include <functional>
#include <string>

namespace brillor::test {

struct FakeGroupSubmastersPort final : GroupSubmastersPort {
    GroupSubmasters* groups = nullptr;
    std::function<void()> writeSoon_;

    void log(const std::string&) override {}
    void status(const std::string&) override {}
    void writeSoon() override
    {
        if (writeSoon_)
            writeSoon_();
        else if (groups)
            groups->flush();
    }
    void holdTables(bool) override {}
};

} // namespace brillor::test
