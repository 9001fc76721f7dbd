#include "engine/show/FileDrop.h"

#include "engine/show/ShowContext.h"

#include <algorithm>
#include <cctype>
#include <exception>

namespace brillor {

DropAction fileDropAction(const std::vector<std::filesystem::path>& files)
{
    if (files.size() != 1)
        return DropAction::Nothing;
    std::string ext = files.front().extension().string();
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

void handleFileDrop(ShowContext& ctx, const std::vector<std::filesystem::path>& files, FileDropTargets& targets)
{
    try {
        switch (fileDropAction(files)) {
        case DropAction::PlaySequence:
            targets.loadAndPlaySequence(ctx.show.currentPlayback, files.front());
            break;
        case DropAction::OpenProfile:
            targets.openProfileEditor(files.front());
            break;
        case DropAction::NotSupported:
            ctx.prompter.message(kDropNotSupportedMessage);
            break;
        case DropAction::Nothing:
            break;
        }
    } catch (const std::exception& e) {
        ctx.prompter.message(std::string("Error Occured: ") + e.what());
    }
}

} // namespace brillor
