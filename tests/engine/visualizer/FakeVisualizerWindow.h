#pragma once
// The visualizer window as its models see it, for tests: each call goes to a function a
// test may set, and does nothing until then (the coordinate panel's window is visible and
// allows editing until a test says otherwise).

#include "engine/visualizer/CoordinatePanel.h"
#include "engine/visualizer/SceneBuild.h"
#include "engine/visualizer/VisualizerViewOptions.h"

#include <functional>
#include <string>

namespace brillor::test {

// What the scene build and the view options ask of the window.
struct FakeSceneWindow final : SceneBuildPort, ViewOptionsPort {
    std::function<void(const std::string&)> onMessage = [](const std::string&) {};
    std::function<void(const std::string&)> onLog = [](const std::string&) {};
    std::function<void(bool)> onRunFeed = [](bool) {};
    std::function<void()> onToggleVirtualView = [] {};
    std::function<void(bool)> onStoreDetached = [](bool) {};

    void message(const std::string& text) override { onMessage(text); }
    void log(const std::string& text) override { onLog(text); }
    void runFeed(bool on) override { onRunFeed(on); }
    void toggleVirtualView() override { onToggleVirtualView(); }
    void storeDetached(bool detached) override { onStoreDetached(detached); }
};

// What the coordinate panel asks of the window.
struct FakeCoordinateWindow final : CoordinateWindowPort {
    bool visible = true;
    bool editing = true;
    std::function<void(const std::string&)> onMessage = [](const std::string&) {};
    std::function<bool(const std::string&)> onAskYesNo = [](const std::string&) { return false; };
    std::function<void(int32_t keyCode, int32_t shift, bool down)> onHotKey = [](int32_t, int32_t, bool) {};
    std::function<void()> onChanged = [] {};

    bool windowVisible() const override { return visible; }
    void message(const std::string& text) override { onMessage(text); }
    bool askYesNo(const std::string& question) override { return onAskYesNo(question); }
    bool editingAllowed() const override { return editing; }
    void hotKey(int32_t keyCode, int32_t shift, bool down) override { onHotKey(keyCode, shift, down); }
    void changed() override { onChanged(); }
};

} // namespace brillor::test
