#pragma once
// Which playback runs which sequence file, read from the playbacks once so that deriving a
// page's states is one look-up per button. A playback counts when it holds a file that is
// not fading out to be cleared and it runs, waits in GO mode or waits for auto-GO. Beside
// it, which files a playback still holds (running or not, but not fading out to be cleared)
// and which a running playback fades out to be cleared. The extension .ASQ is matched in any case; the rest
// of the path exactly.

#include "engine/mainwindow/PlaybackRegistry.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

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
    // Whether a playback holds <pageFolder>/<buttonName>.ASQ, running, paused or ended, and
    // not fading it out to be cleared: it has not let go of the button's file.
    bool holds(const std::filesystem::path& pageFolder, const std::string& buttonName) const;
    // Whether a running playback fades <pageFolder>/<buttonName>.ASQ out to be cleared.
    bool fadesOut(const std::filesystem::path& pageFolder, const std::string& buttonName) const;
    // The same answer as find() on a fresh index, for one button: no index is built, and a
    // playback's file is compared in full only when its name ends as the button's does and
    // it is not spelled as pageFolder / buttonName.ASQ.
    static std::optional<Entry> findOne(const PlaybackRegistry& registry, const std::filesystem::path& pageFolder,
                                        const std::string& buttonName);
    // The key a sequence file is known by (its path without an .ASQ extension of any case);
    // empty for a file of another kind.
    static std::string keyOf(const std::filesystem::path& sequenceFile);

    void add(const std::filesystem::path& sequenceFile, Entry entry);

private:
    std::unordered_map<std::string, Entry> entries_;
    std::unordered_set<std::string> held_, fading_;
};

} // namespace brillor
