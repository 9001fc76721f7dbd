#pragma once
// What a press asks of the windows around the palette window, in one fake: each call goes
// to the matching function of `on` when a test sets it, else does nothing (no wizard runs,
// no range).

#include "engine/palettes/PresetPresses.h"

#include <functional>
#include <optional>
#include <string>

namespace brillor::test {

struct FakePresetPressPort final : PresetPressPort {
    struct Calls {
        std::function<void(PaletteMenu menu, int32_t index)> popMenu;
        std::function<void(PaletteTabButton tab)> createNew;
        std::function<void(int32_t group, bool add)> selectGroup;
        std::function<bool()> wizardActive;
        std::function<void()> wizardDone;
        std::function<void(const std::string& message)> tell;
        std::function<std::optional<clsMinMax>(std::string& name)> mouseWheelProperties;
    };

    void popMenu(PaletteMenu menu, int32_t index) override
    {
        if (on.popMenu)
            on.popMenu(menu, index);
    }
    void createNew(PaletteTabButton tab) override
    {
        if (on.createNew)
            on.createNew(tab);
    }
    void selectGroup(int32_t group, bool add) override
    {
        if (on.selectGroup)
            on.selectGroup(group, add);
    }
    bool wizardActive() const override { return on.wizardActive && on.wizardActive(); }
    void wizardDone() override
    {
        if (on.wizardDone)
            on.wizardDone();
    }
    void tell(const std::string& message) override
    {
        if (on.tell)
            on.tell(message);
    }
    std::optional<clsMinMax> mouseWheelProperties(std::string& name) override
    {
        return on.mouseWheelProperties ? on.mouseWheelProperties(name) : std::nullopt;
    }

    Calls on;
};

} // namespace brillor::test
