#pragma once
// The generated palettes drawn after a patch, written a few files at a time between output
// ticks: a patch then returns before the disk is touched, and the output never waits for
// the whole set. Each file still appears whole under its name; the set is complete when
// `ended` is raised, and only then do the palette buttons read it again. A later draw
// supersedes what is pending, a Regenerate drops it (it writes the whole set itself), and
// a copy of the show's folders or the program's end writes the rest first.

#include "engine/core/Notice.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace brillor {

// The log's words for a generated preset that failed, and for a failure that ends the run.
inline constexpr const char* kPresetGenerationError = "error generating presets:";
inline constexpr const char* kPaletteUpdateError =
    "Error Updating Palette Files, Most common Cause is a bad fixture profile:";

class PaletteFileRun {
public:
    // One preset file, drawn whole. A failed shutter file ends the run, as it ends the
    // generation written at once.
    struct File {
        std::filesystem::path path;
        std::string bytes;
        bool shutter = false;
    };

    // Failures are logged to appLog.
    explicit PaletteFileRun(std::filesystem::path appLog) : appLog_(std::move(appLog)) {}
    PaletteFileRun(const PaletteFileRun&) = delete;
    PaletteFileRun& operator=(const PaletteFileRun&) = delete;

    // Files to write in order, in place of any still pending; raises `started`.
    void start(std::vector<File> files);
    // Forgets what is pending without writing it.
    void drop();
    bool pending() const { return next_ < files_.size(); }
    // Writes up to count more files and makes their folders durable; raises `ended` when
    // the last is written (or a shutter file failed). Answers whether files remain.
    bool writeSome(std::size_t count);
    // Writes everything still pending now.
    void finish();
    // Logs a failure the disk reported after a turn had written its files.
    void syncFailed(const std::string& text);

    Notice<> started;
    Notice<> ended;

private:
    std::filesystem::path appLog_;
    std::vector<File> files_;
    std::size_t next_ = 0;
};

} // namespace brillor
