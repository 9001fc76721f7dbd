#pragma once
// Quitting the program: one operation that every way out calls. It records the
// interface state, offers to save a changed show and an unsaved sequence (in the
// programmer's mode only), and then ends the program after a confirmation, or hands over
// to a downloaded update. A save that fails or is cancelled keeps the program running.

#include <filesystem>
#include <string>

namespace brillor {

class ShowContext;
class ShowStore;
class PlaybackRegistryService;
class ProgrammingWindowService;
class ComputerShutdown;
class ArtNetService;
class ButtonPagesService;

struct ShutDownServices {
    ShowStore& shows;
    PlaybackRegistryService& playbacks;
    ProgrammingWindowService& programming;
    ComputerShutdown& computer;
    ArtNetService& artNet;
    ButtonPagesService& buttonPages;
};

enum class QuitOutcome {
    Stay,      // the program keeps running
    Quit,      // end the program (windows unloaded by the caller)
    QuitForUpdate, // end the program; the operator installs the downloaded update
};

inline constexpr const char* kSaveShowQuestion = "Changes were made, Do you want to save changes";
inline constexpr const char* kSaveShowTitle = "Save Show/Configuration File?";
inline constexpr const char* kSaveSequenceQuestion = "A Sequence was created, Do you want to save sequence?";
inline constexpr const char* kSaveSequenceTitle = "Save File?";
inline constexpr const char* kConfirmQuitQuestion =
    "Are you sure you want to quit program and stop all running sequences";
inline constexpr const char* kUpdateQuitMessage = "Shutting Down the Program for software update";

class ShutDown {
public:
    ShutDown(ShowContext& ctx, const ShutDownServices& services) : ctx_(ctx), s_(services) {}

    // ask is true in every call; installer is the downloaded update (empty for an
    // ordinary quit). A call made while the quit is already under way (windows unloading
    // call it again) answers Quit without asking anything.
    QuitOutcome closeProgram(bool ask, const std::filesystem::path& installer = {});

    // The confirmation: true when the operator answers Yes.
    bool confirmClose();

    // The programming window is unloading: end Art-Net and stop the web server.
    void programmingWindowUnloading();

    bool quitting() const { return quitting_; }

private:
    QuitOutcome runClose(const std::filesystem::path& installer);
    QuitOutcome quitProgram();
    QuitOutcome quitForUpdate(const std::filesystem::path& installer);

    ShowContext& ctx_;
    ShutDownServices s_;
    bool quitting_ = false;
};

} // namespace brillor
