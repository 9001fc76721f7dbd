/*
 * Sorts dropped files by extension and carries out each one in the order given. Sequences and
 * profiles go to the targets, while files that are not taken lead to messages through the
 * prompter.
 */
#include "engine/show/FileDrop.h"

#include "engine/show/ShowContext.h"

#include <algorithm>
#include <cctype>
#include <exception>

namespace brillor {

DropAction fileDropAction(const std::filesystem::path& file)
{
    std::string ext = file.extension().string();
    // The unsigned char parameter matters: toupper is undefined for negative values, which a plain
    // char of a non-ASCII name can hold.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (ext == ".ASQ")
        return DropAction::PlaySequence;
    if (ext == ".FIX")
        return DropAction::OpenProfile;
    if (ext == ".ACF" || ext == ".APR")
        return DropAction::NotSupported;
    return DropAction::Nothing;
}

void handleFileDrop(ShowContext& ctx, const std::vector<std::filesystem::path>& files, FileDropTargets& targets,
                    int32_t playbackUnderPointer)
{
    // The first sequence goes where it was dropped; 0 asks for a free playback.
    int32_t nextPlayback = playbackUnderPointer > 0 ? playbackUnderPointer : ctx.show.currentPlayback;
    bool toldNotSupported = false;
    std::string unknown;
    for (const std::filesystem::path& file : files) {
        // The try stands inside the loop, so a failing file does not stop the ones after it.
        try {
            switch (fileDropAction(file)) {
            case DropAction::PlaySequence:
                targets.loadAndPlaySequence(nextPlayback, file);
                // Two sequences dropped on playback 3 load into 3 and then 0, a free one. If the
                // first load throws, this line is not reached and the next sequence tries 3.
                nextPlayback = 0;
                break;
            case DropAction::OpenProfile:
                targets.openProfileEditor(file);
                break;
            case DropAction::NotSupported:
                if (!toldNotSupported)
                    ctx.prompter.message(kDropNotSupportedMessage);
                // One message serves the whole drop, however many such files it has.
                toldNotSupported = true;
                break;
            case DropAction::Nothing:
                // Names are gathered here and shown in a single message after the loop.
                unknown += (unknown.empty() ? "" : ", ") + file.filename().string();
                break;
            }
        } catch (const std::exception& e) {
            ctx.prompter.message(std::string("Error Occured: ") + e.what());
        }
    }
    if (!unknown.empty())
        ctx.prompter.message(kDropUnknownMessage + unknown);
}

} // namespace brillor
