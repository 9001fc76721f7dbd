/*
 * Ties the editor to a fixture type patched in the show and lets go of it when the window unloads.
 * Binding makes the type itself the working profile, keeps a weak reference beside it, fills the
 * editor's fields from it and switches the menus. Those menus later decide whether the unload asks
 * about an update.
 */
#include "engine/editor/ProfileLifecycle.h"

#include "engine/core/StoredPath.h"
#include "engine/core/BinaryIo.h"
#include "engine/editor/LightEditorModel.h"
#include "engine/editor/ProfileTestOutput.h"

#include <exception>
#include <system_error>

namespace brillor {

ProfileLifecycle::ProfileLifecycle(ShowContext& ctx, LightEditorModel& model, ProfileTestOutput& test)
    : ctx_(ctx), model_(model), test_(test)
{
}

void ProfileLifecycle::windowLoaded()
{
    menus_ = EditorMenus{};
    boundType_.reset();
}

bool ProfileLifecycle::bound() const
{
    // Compares the remembered type with the working profile, so the answer turns false as soon as
    // the editor holds another profile, though boundType_ is still set.
    const std::shared_ptr<ClsFixture> type = boundType_.lock();
    return type && ctx_.editorProfile.hasProfile() && ctx_.editorProfile.sharedProfile() == type;
}

void ProfileLifecycle::loadClass25IntoMe(const std::shared_ptr<ClsFixture>& type)
{
    if (!type)
        return;
    EditorProfile& editor = ctx_.editorProfile;
    editor.setProfile(type);
    boundType_ = type;
    try {
        const ClsFixture& t = *type;
        model_.channelCountChanged(std::to_string(t.ChannelsUsed));
        model_.nameChanged(t.Name);
        auto& roles = editor.fields.roleNames;
        for (int k = 1; k <= t.ChannelsUsed; ++k) {
            // A type with more channels than the grid has rows ends the filling here with the
            // message below.
            if (k - 1 >= static_cast<int>(roles.size()))
                throw std::out_of_range("Subscript out of range");
            // A patched type holds the role of channel 1 at index 1, which goes to row 0.
            roles[static_cast<std::size_t>(k - 1)] = trimBlanks(t.Channel_prop(k));
        }
        editor.fields.beamAngle = std::to_string(t.beamAngle);
        editor.fields.panRange = std::to_string(t.panRange);
        editor.fields.tiltRange = std::to_string(t.tiltRange);
        editor.fields.fixtureTypeCaption = trimBlanks(t.fixtureType);
        model_.countBoxFocus = true;
        const std::string icon = trimBlanks(t.iconpath);
        if (!icon.empty()) {
            // No separator is added between the two, so the stored icon path has to begin with its
            // own.
            const std::filesystem::path file = resolveStoredPath(ctx_.programFolder, "images" + icon);
            std::error_code ec;
            if (!file.empty() && std::filesystem::is_regular_file(file, ec))
                editor.iconFile = file;
        }
        model_.windowWidth = LightEditorModel::kNarrowWidth;
        menus_.createNewProfile = false;
        menus_.file = false;
        menus_.loadPatchNew = false;
        menus_.saveToFile = true;
    } catch (const std::exception& e) {
        ctx_.prompter.message(std::string(kBindError) + e.what());
    }
}

void ProfileLifecycle::upadteprofileclick()
{
    if (ctx_.editorProfile.fields.channelCount.empty()) {
        ctx_.prompter.message(kLoadFirst);
        return;
    }
    if (port)
        port->updatePresentProfile();
    ctx_.show.showChanged = true;
    if (port)
        port->refreshIcons();
}

void ProfileLifecycle::unload()
{
    // The question comes before the release, because the update works on the profile still held.
    if (!menus_.file &&
        ctx_.prompter.message(kUpdateQuestion, MessageButtons::YesNo, MessageIcon::Question) == MessageAnswer::Yes)
        upadteprofileclick();
    // Zeroing a fixture that was never tested would black out what a playback drives.
    if (test_.on())
        test_.clearTestOutput();
    // The clear has to run before this, which sets the start text back to "1", and before the
    // release, since it counts the profile's channels.
    test_.windowLoaded();
    if (bound())
        ctx_.editorProfile.release();
    boundType_.reset();
}

} // namespace brillor
