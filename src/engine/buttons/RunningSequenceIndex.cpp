#include "engine/buttons/RunningSequenceIndex.h"

#include "engine/core/TextHelpers.h"
#include "engine/mainwindow/PlaybackRegistry.h"

#include <algorithm>
#include <string_view>

namespace brillor {

namespace {

// No "." or ".." part and no empty one after a leading root: lexically_normal would give the
// same text back.
bool lexicallyNormal(std::string_view text)
{
    std::size_t at = text.starts_with('/') ? 1 : 0;
    while (at <= text.size()) {
        const std::size_t end = std::min(text.find('/', at), text.size());
        const std::string_view part = text.substr(at, end - at);
        if (part.empty() || part == "." || part == "..")
            return false;
        at = end + 1;
    }
    return true;
}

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
        const std::string& loaded = w.loadedSequenceFile();
        if (loaded.empty())
            continue;
        if (std::string key = keyOf(loaded); !key.empty())
            (w.fadingOutToClear() ? fading_ : held_).insert(std::move(key));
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
    // The files the playbacks and the pages name are spelled plainly: their key is cut from
    // the text. A press asks for the key of every playback's file, and normalising each
    // path would cost more than the rest of that search.
    const std::string_view text = sequenceFile.native();
    if (lexicallyNormal(text)) {
        const std::size_t slash = text.rfind('/');
        const std::size_t nameAt = slash == std::string_view::npos ? 0 : slash + 1;
        const std::string_view name = text.substr(nameAt);
        // The extension starts at the name's last dot, unless that dot begins the name.
        const std::size_t dot = name.rfind('.');
        if (dot == std::string_view::npos || dot == 0 || !equalsIgnoringCase(name.substr(dot), ".asq"))
            return {};
        return std::string(text.substr(0, nameAt + dot));
    }
    std::filesystem::path p = sequenceFile.lexically_normal();
    if (!equalsIgnoringCase(p.extension().string(), ".asq"))
        return {};
    p.replace_extension();
    return p.string();
}

void RunningSequenceIndex::add(const std::filesystem::path& sequenceFile, Entry entry)
{
    const std::string key = keyOf(sequenceFile);
    if (key.empty())
        return;
    entries_.emplace(key, entry); // the first playback keeps the key
    held_.insert(key);
}

const RunningSequenceIndex::Entry* RunningSequenceIndex::find(const std::filesystem::path& pageFolder,
                                                              const std::string& buttonName) const
{
    const auto it = entries_.find(keyOf(pageFolder / (buttonName + ".ASQ")));
    return it == entries_.end() ? nullptr : &it->second;
}

bool RunningSequenceIndex::holds(const std::filesystem::path& pageFolder, const std::string& buttonName) const
{
    return held_.contains(keyOf(pageFolder / (buttonName + ".ASQ")));
}

bool RunningSequenceIndex::fadesOut(const std::filesystem::path& pageFolder, const std::string& buttonName) const
{
    return fading_.contains(keyOf(pageFolder / (buttonName + ".ASQ")));
}

} // namespace brillor
