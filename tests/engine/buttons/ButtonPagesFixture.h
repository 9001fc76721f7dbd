/*
 * Gives button tests a Demo show in a temporary folder, with four fake playbacks that a test
 * starts by hand. The constructor has the registry build the playbacks through a factory that also
 * keeps a plain pointer to each, so runs(), which loads a file into one, and the registry work on
 * the same objects. addFiles puts pages on disk, but the model learns of them when the test loads
 * it.
 */
#pragma once
// A show folder with pages on disk, a registry of fake playbacks and the page model over
// them.
#include "engine/buttons/ButtonPageModel.h"
#include "engine/mainwindow/PlaybackRegistry.h"
#include "engine/output/MidiNoteOutput.h"
#include "engine/show/ShowState.h"
#include "support/FakePlaybackWindow.h"
#include "support/FakePressPort.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace brillor::test {

struct RecordingNotes final : MidiNoteOutput {
    std::vector<std::string> sent;
    void sendNoteOn(int32_t channel, int32_t note, int32_t velocity) override
    {
        sent.push_back("on " + std::to_string(channel) + "," + std::to_string(note) + "," + std::to_string(velocity));
    }
    // Velocity is left out of the text, so note-offs compare by channel and note.
    void sendNoteOff(int32_t channel, int32_t note, int32_t) override
    {
        sent.push_back("off " + std::to_string(channel) + "," + std::to_string(note));
    }
};

class ButtonPagesFixture : public ::testing::Test {
protected:
    ButtonPagesFixture() : registry(show, dir.path(), prompter), model(dir.path(), show, registry, prompter, modelPort)
    {
        show.setCurrentConfiguration("Demo");
        // Has to be in place before the loop below, which creates the playbacks through it;
        // windows[0] then is playback 1.
        registry.setWindowFactory([this] {
            auto w = std::make_unique<FakePlaybackWindow>(log);
            // Not owned: ownership leaves with the returned pointer.
            windows.push_back(w.get());
            return w;
        });
        for (int32_t n = 1; n <= 4; ++n)
            registry.clkAddPlaybackControl(n, false, false, false);
        modelPort.log_ = [this](const std::string& line) { logged.push_back(line); };
    }

    std::filesystem::path page(const std::string& name) { return dir / "Sequences" / "Demo" / name; }
    void addFiles(const std::string& pageName, const std::vector<std::string>& files)
    {
        std::filesystem::create_directories(page(pageName));
        for (const auto& f : files)
            writeFileBytes(page(pageName) / f, "x");
    }
    // Playback n runs the file.
    FakePlaybackWindow& runs(int32_t n, const std::filesystem::path& file)
    {
        FakePlaybackWindow& w = *windows.at(static_cast<std::size_t>(n - 1));
        w.sequenceFile = file.string();
        w.running = true;
        return w;
    }
    std::vector<std::string> tags() const
    {
        std::vector<std::string> out;
        for (const auto& b : model.buttons())
            out.push_back(b.tag);
        return out;
    }

    // Order matters: members are built top down, and registry and model are constructed from ones
    // above them.
    TempDir dir;
    ScriptedPrompter prompter;
    ShowState show;
    std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
    std::vector<FakePlaybackWindow*> windows;
    PlaybackRegistry registry;
    FakePressPort modelPort;
    ButtonPageModel model;
    std::vector<std::string> logged;
};

} // namespace brillor::test
