#include "engine/buttons/RunningSequenceIndex.h"

#include "engine/core/TextHelpers.h"
#include "engine/mainwindow/PlaybackRegistry.h"

namespace brillor {

RunningSequenceIndex::RunningSequenceIndex(const PlaybackRegistry& registry)
{
    for (int32_t position = 1; position <= registry.DocumentCount(); ++position) {
        const PlaybackWindow& w = registry.window(position);
        // Empty while the playback fades out to be cleared: it no longer runs the button.
        const std::string file = w.returnCurrentSequence(false);
        if (file.empty())
            continue;
        const bool goMode = w.getTriggerType() == 3;
        if (!goMode && !w.returnCurrentAutoGO() && !w.getTimerStatus())
            continue;
        add(file, Entry{w.myPlaybackNumber(), w.returnMyPlayBackPriority() == 10});
    }
}

std::string RunningSequenceIndex::keyOf(const std::filesystem::path& sequenceFile)
{
    std::filesystem::path p = sequenceFile.lexically_normal();
    if (!equalsIgnoringCase(p.extension().string(), ".asq"))
        return {};
    p.replace_extension();
    return p.string();
}

void RunningSequenceIndex::add(const std::filesystem::path& sequenceFile, Entry entry)
{
    const std::string key = keyOf(sequenceFile);
    if (!key.empty())
        entries_.emplace(key, entry); // the first playback keeps the key
}

const RunningSequenceIndex::Entry* RunningSequenceIndex::find(const std::filesystem::path& pageFolder,
                                                              const std::string& buttonName) const
{
    const auto it = entries_.find(keyOf(pageFolder / (buttonName + ".ASQ")));
    return it == entries_.end() ? nullptr : &it->second;
}

} // namespace brillor
