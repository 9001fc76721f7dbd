#include "engine/buttons/RunningSequenceIndex.h"

#include "engine/core/TextHelpers.h"
#include "engine/mainwindow/PlaybackRegistry.h"

namespace brillor {

namespace {

// Whether a path can name <buttonName>.ASQ (extension in any case) at all.
bool mayBeFileOf(std::string_view file, const std::string& buttonName)
{
    constexpr std::size_t ext = 4;
    if (file.size() < buttonName.size() + ext + 1)
        return false;
    const std::string_view tail = file.substr(file.size() - ext);
    if (!equalsIgnoringCase(tail, ".asq"))
        return false;
    const std::string_view stem = file.substr(file.size() - ext - buttonName.size(), buttonName.size());
    return stem == buttonName && file[file.size() - ext - buttonName.size() - 1] == '/';
}

} // namespace

RunningSequenceIndex::RunningSequenceIndex(const PlaybackRegistry& registry)
{
    for (int32_t position = 1; position <= registry.DocumentCount(); ++position) {
        const PlaybackWindow& w = registry.window(position);
        if (const std::string* file = w.runningSequenceFile())
            add(*file, Entry{w.myPlaybackNumber(), w.returnMyPlayBackPriority() == 10});
    }
}

namespace {

// The list position of the first window running <pageFolder>/<buttonName>.ASQ, 0 when none.
// A playback's file is compared in full only when its name ends as the button's does and it
// is not spelled as pageFolder / buttonName.ASQ.
int32_t firstRunning(const PlaybackRegistry& registry, const std::filesystem::path& pageFolder,
                     const std::string& buttonName)
{
    const std::string& folder = pageFolder.native();
    std::string key;
    for (int32_t position = 1; position <= registry.DocumentCount(); ++position) {
        const std::string* file = registry.window(position).runningSequenceFile();
        if (!file || !mayBeFileOf(*file, buttonName))
            continue;
        // Spelled as the page spells it: the same key without building it.
        const bool samePath =
            file->size() == folder.size() + 1 + buttonName.size() + 4 && file->starts_with(folder);
        if (!samePath) {
            if (key.empty())
                key = RunningSequenceIndex::keyOf(pageFolder / (buttonName + ".ASQ"));
            if (RunningSequenceIndex::keyOf(*file) != key)
                continue;
        }
        return position;
    }
    return 0;
}

RunningSequenceIndex::Entry entryAt(const PlaybackRegistry& registry, int32_t position)
{
    const PlaybackWindow& w = registry.window(position);
    return {w.myPlaybackNumber(), w.returnMyPlayBackPriority() == 10};
}

} // namespace

std::optional<RunningSequenceIndex::Entry> RunningSequenceIndex::findOne(const PlaybackRegistry& registry,
                                                                         const std::filesystem::path& pageFolder,
                                                                         const std::string& buttonName)
{
    const int32_t position = firstRunning(registry, pageFolder, buttonName);
    if (position == 0)
        return std::nullopt;
    return entryAt(registry, position);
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
