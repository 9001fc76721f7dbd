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
    std::function<void(const std::string&, const std::string&)> onWarn;
    std::function<void(int32_t)> onFadeTimeSlider;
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
    // Without a handler a warning goes out as a message.
    void warn(const std::string& text, const std::string& title) override
    {
        if (onWarn)
            onWarn(text, title);
        else
            message(text);
    }
    void setFadeTimeSlider(int32_t value) override
    {
        if (onFadeTimeSlider)
            onFadeTimeSlider(value);
    }
};

} // namespace brillor::test
