#include "engine/core/ProfileLoader.h"

#include "engine/core/ProfileScrambler.h"
#include "engine/core/ReservedNames.h"
#include "engine/core/SaveTarget.h"
#include "engine/core/StoredPath.h"

#include <optional>

namespace brillor {

namespace {

std::filesystem::path fixturesFolder(const ProfileWorkspace& context) { return context.programFolder / "Fixtures"; }

// Reads a file of at most maxChannels channels, or shows prefix and the failure (and its
// number when asked) and gives up.
std::optional<FixProfileContents> readOrTell(const ProfileWorkspace& context, const std::filesystem::path& path,
                                             const std::string& prefix, bool withNumber, int maxChannels)
{
    try {
        FixProfileContents contents = FixProfileFile::read(path);
        if (contents.channels.size() > static_cast<std::size_t>(maxChannels))
            throw FixProfileError(9, "Subscript out of range: the channel grid holds " + std::to_string(maxChannels) +
                                         " channels, the profile has " + std::to_string(contents.channels.size()));
        return contents;
    } catch (const FixProfileError& e) {
        context.prompter.message(prefix + e.what() + (withNumber ? std::to_string(e.number) : std::string{}));
        return std::nullopt;
    }
}

// The loaders that hand the profile to the patch dialog size the grid through the channel
// count box, which gives it at most 32 rows; loading for editing sizes it to the file.
constexpr int kPatchGridRows = EditorProfile::maxGridRowsByCount;

// A profile without channels leaves nothing to patch: the editor is cleared for typing one.
void clearWhenEmpty(EditorProfile& editor)
{
    if (editor.fields.channelCount == "0")
        editor.clear();
}

} // namespace

std::filesystem::path profileIconFile(const std::filesystem::path& programFolder, std::string_view iconPath)
{
    return resolveStoredPath(resolveStoredPath(programFolder, "images"), trimBlanks(iconPath));
}

void loadProfileIntoEditor(EditorProfile& editor, const FixProfileContents& contents,
                           const std::filesystem::path& programFolder, ProfileLoadKind kind)
{
    auto staged = std::make_shared<ClsFixture>();
    const int n = static_cast<int>(contents.channels.size());
    staged->iconpath = contents.iconPath;
    for (int k = 1; k <= n; ++k) {
        const FixProfileChannel& ch = contents.channels[static_cast<std::size_t>(k - 1)];
        // The editor reads a loaded profile's role words one index up, beside the ranges;
        // the grid (and so the writer and the patch dialog) keeps them in row k - 1.
        staged->setChannel_prop(k + 1, ch.role);
        for (int i = 1; i <= ClsFixture::maxRanges; ++i) {
            const FixProfileRange& r = ch.ranges[static_cast<std::size_t>(i - 1)];
            staged->setProperties(i, k + 1, r.text);
            staged->setFrom(i, k + 1, r.from);
            staged->setToo(i, k + 1, r.too);
        }
    }
    staged->beamAngle = contents.beamAngle;
    staged->panRange = contents.panRange;
    staged->tiltRange = contents.tiltRange;
    staged->fixtureType = contents.fixtureType;
    if (kind == ProfileLoadKind::ForEditing)
        staged->ChannelsUsed = static_cast<int16_t>(n);

    editor.clear();
    editor.setProfile(std::move(staged));
    editor.versionTip = contents.marker == kProfileVersionMarker ? "Version2" : "Version1";
    // Loading for editing sizes the grid to the file itself (no rows for a file without
    // channels); the patch loaders leave it to the channel count box, which takes 1 to 32.
    editor.setChannelCountText(std::to_string(n));
    if (kind == ProfileLoadKind::ForEditing)
        editor.setGridRows(n);
    editor.fields.name = contents.name;
    for (int k = 1; k <= n; ++k)
        editor.fields.roleNames[static_cast<std::size_t>(k - 1)] = contents.channels[static_cast<std::size_t>(k - 1)].role;
    editor.fields.beamAngle = contents.beamAngleText;
    editor.fields.panRange = contents.panRangeText;
    editor.fields.tiltRange = contents.tiltRangeText;
    editor.fields.fixtureTypeCaption = contents.fixtureType;
    if (const auto icon = profileIconFile(programFolder, contents.iconPath); !icon.empty())
        editor.iconFile = icon;
}

ProfileLoadResult loadFixtureSub(const ProfileWorkspace& context, const std::filesystem::path& path)
{
    const auto contents = readOrTell(context, path, "Error Loading Fixture ", false, kPatchGridRows);
    if (!contents)
        return {};
    EditorProfile& editor = context.editorProfile;
    loadProfileIntoEditor(editor, *contents, context.programFolder, ProfileLoadKind::ForPatch);
    clearWhenEmpty(editor);
    return {.loaded = true, .openPatchDialog = true};
}

ProfileLoadResult editfixture(const ProfileWorkspace& context, const std::filesystem::path& path)
{
    EditorProfile& editor = context.editorProfile;
    context.lastDialogPath = path.string();
    editor.libraryFolder = path.parent_path();
    const auto contents = readOrTell(context, path, "editfixture:", false, FixProfileFile::maxChannels);
    if (!contents)
        return {};
    loadProfileIntoEditor(editor, *contents, context.programFolder, ProfileLoadKind::ForEditing);
    editor.editing = true;
    return {.loaded = true};
}

ProfileLoadResult loadNewFixture_Click(const ProfileWorkspace& context)
{
    EditorProfile& editor = context.editorProfile;
    editor.editing = true;
    const std::optional<std::string> chosen =
        context.prompter.openFile("Select Fixture to Load", fixturesFolder(context).string(), {"(*.FIX)"});
    if (!chosen)
        return {.closeEditor = true};
    context.lastDialogPath = *chosen;
    editor.libraryFolder = std::filesystem::path(*chosen).parent_path();
    const auto contents = readOrTell(context, *chosen, "LoadNEwFixture:", true, kPatchGridRows);
    if (!contents)
        return {};
    loadProfileIntoEditor(editor, *contents, context.programFolder, ProfileLoadKind::ForPatch);
    clearWhenEmpty(editor);
    return {.loaded = true, .openPatchDialog = true};
}

bool Save_Fixture_Click(const ProfileWorkspace& context)
{
    EditorProfile& editor = context.editorProfile;
    if (editor.saveFolder.empty())
        editor.saveFolder = fixturesFolder(context);
    // The dialog opens in the save folder with the fixture name proposed as the file name.
    const std::filesystem::path proposed =
        editor.fields.name.empty() ? editor.saveFolder : editor.saveFolder / editor.fields.name;
    const std::optional<std::string> chosen = context.prompter.saveFile("Save Fixture", proposed.string(), {"(*.FIX)"});
    if (!chosen)
        return false;
    const std::optional<std::filesystem::path> saved =
        fileToSave(context.prompter, *chosen, {".FIX", "a fixture profile"}, [&](const std::filesystem::path& target) {
            // A profile file lies in Fixtures or a maker's folder there, where the start-up
            // tidy looks for what a cut short save left.
            const std::string folderName = target.parent_path().filename().string();
            if (!isReservedFileNameInAnyCase(target.filename().string()) &&
                !isReservedFolderNameInAnyCase(target.stem().string()) && !isReservedFolderNameInAnyCase(folderName))
                return true;
            const std::string named =
                isReservedFolderNameInAnyCase(folderName) ? folderName : target.filename().string();
            context.prompter.message(reservedNameRefusal(named, "a fixture profile or its folder"));
            return false;
        });
    if (!saved)
        return false;
    const std::filesystem::path& target = *saved;
    context.lastDialogPath = target.string();
    editor.saveFolder = target.parent_path();
    const std::string error = FixProfileFile::write(target, editor.fields, editor.profile());
    if (!error.empty()) {
        context.prompter.message(error);
        return false;
    }
    replaceOtherSpellings(context.prompter, target);
    return true;
}

} // namespace brillor
