/*
 * Works out from a file's ending and the player's state how the video output should look, and
 * returns that as data for the caller to apply.
 */
#include "engine/triggers/SchedulerPlayerRules.h"

#include <algorithm>
#include <cctype>

namespace brillor {

bool isSoundOnlyMediaFile(std::string_view file)
{
    // A shorter name would make size() - 3 wrap around.
    if (file.size() < 3)
        return false;
    std::string ending(file.substr(file.size() - 3));
    std::transform(ending.begin(), ending.end(), ending.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ending == "wav" || ending == "mp3";
}

PlayerStateEffect playerStateChanged(std::string_view file, int32_t playState, int32_t newState)
{
    PlayerStateEffect effect;
    if (!isSoundOnlyMediaFile(file)) {
        effect.output = PlayerStateEffect::Output::Restore;
    } else if (playState == kPlayerPlaying) {
        effect.output = PlayerStateEffect::Output::MinimiseTitled;
        const std::size_t slash = file.find_last_of("\\/");
        effect.title = std::string(slash == std::string_view::npos ? file : file.substr(slash + 1));
        effect.hidePicture = true;
    }
    // Judged by newState, not playState, so a player can be raised while the output is left alone.
    effect.raisePlayer = newState == kPlayerPlaying;
    return effect;
}

} // namespace brillor
