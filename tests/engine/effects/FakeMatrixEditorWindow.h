#pragma once
// The matrix editor's window and the desk around it for the editor's tests: each call runs
// the test's handler when it set one, else does nothing; the Audio panel takes every
// Preview.

#include "engine/effects/MatrixEditorModel.h"

#include <functional>
#include <string>

namespace brillor::test {

struct FakeMatrixEditorWindow final : MatrixEditorPort {
    std::function<void(const std::string&)> onMessage;
    std::function<void(const std::string&)> onStatus;
    std::function<void()> onClearAll;
    std::function<void(bool)> onSetUseFadetime;
    std::function<void(int32_t)> onCreateButton;
    // The editor window is shown.
    bool shown = false;
    // The desk's fade-up time box.
    std::string fadeUpTime = "1.00";

    void message(const std::string& text) override
    {
        if (onMessage)
            onMessage(text);
    }
    bool visible() const override { return shown; }
    void changed() override {}
    void editMatrix(const std::string&) override {}
    void createButton(int32_t playback) override
    {
        if (onCreateButton)
            onCreateButton(playback);
    }
    void clearAll() override
    {
        if (onClearAll)
            onClearAll();
    }
    void setUseFadetime(bool ticked) override
    {
        if (onSetUseFadetime)
            onSetUseFadetime(ticked);
    }
    std::string fadeTimeText() const override { return fadeUpTime; }
    bool previewSoundToMatrix() override { return true; }
    void status(const std::string& text) override
    {
        if (onStatus)
            onStatus(text);
    }
};

} // namespace brillor::test
