#pragma once
// Which playback runs which sequence file, read from the playbacks once so that deriving a
// page's states is one look-up per button. A playback counts when it holds a file that is
// not fading out to be cleared and it runs, waits in GO mode or waits for auto-GO. The
// extension .ASQ is matched in any case; the rest of the path exactly.

#include "engine/mainwindow/PlaybackRegistry.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>

namespace brillor {

class RunningSequenceIndex {
public:
    struct Entry {
        int32_t playback = 0;
        bool locked = false; // priority 10
    };

    RunningSequenceIndex() = default;
    explicit RunningSequenceIndex(const PlaybackRegistry& registry);

    // The first playback running <pageFolder>/<buttonName>.ASQ; null when none.
    const Entry* find(const std::filesystem::path& pageFolder, const std::string& buttonName) const;
    // The same answer as find() on a fresh index, for one button: no index is built, and a
    // playback's file is compared in full only when its name ends as the button's does and
    // it is not spelled as pageFolder / buttonName.ASQ.
    static std::optional<Entry> findOne(const PlaybackRegistry& registry, const std::filesystem::path& pageFolder,
                                        const std::string& buttonName);
    // Where findOne last found a button's playback, kept by whoever asks for the same button
    // again and again (a controller's stream dims it). One belongs to one page folder and
    // button name: another pair starts with a new one.
    struct Found {
        int32_t position = 0; // list position of the window; 0: not found
        std::string file;     // the file it ran, spelled as it held it
        uint64_t textSeen = 0; // the window's note of when its file text last matched
    };
    // findOne's answer, first checking the kept window: it still answers when it runs the same
    // file and no window before it may run the button's file; else the registry is searched and
    // kept notes the new place.
    static std::optional<Entry> findKept(const PlaybackRegistry& registry, const std::filesystem::path& pageFolder,
                                         const std::string& buttonName, Found& kept);
    // The key a sequence file is known by (its path without an .ASQ extension of any case);
    // empty for a file of another kind.
    static std::string keyOf(const std::filesystem::path& sequenceFile);
    // The kept window's playback number when it still answers (findKept's first step; no
    // search), else 0. Inline: a controller's stream asks on every message. The kept
    // window's file matched the button when it was found: the same text still does. Windows
    // before it never ran the button's file then, but may now.
    static int32_t keptPlayback(const PlaybackRegistry& registry, const std::string& buttonName, Found& kept)
    {
        const int32_t at = kept.position;
        if (at < 1 || at > registry.DocumentCount()) [[unlikely]]
            return 0;
        const int32_t number = registry.window(at).numberIfRunning(kept.file, kept.textSeen);
        return number != 0 && (at == 1 || noneRunsBefore(registry, buttonName, at)) ? number : 0;
    }

    void add(const std::filesystem::path& sequenceFile, Entry entry);

private:
    // No window before list position `at` may run <buttonName>.ASQ of any folder.
    static bool noneRunsBefore(const PlaybackRegistry& registry, const std::string& buttonName, int32_t at);

    std::unordered_map<std::string, Entry> entries_;
};

} // namespace brillor
