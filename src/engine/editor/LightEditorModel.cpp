/*
 * Holds the state behind the profile editor window and turns its clicks and keys into changes of
 * the profile being edited. Box texts live in editor_.fields and the values in the profile;
 * picking a kind, typing an angle or changing the icon updates both so that they agree.
 * currentRow_ ties the role drop-down and the custom name box to one grid row, with -1 for none.
 * Loads run through the workspace of the show context, after which afterLoad brings the window
 * state into line.
 */
#include "engine/editor/LightEditorModel.h"

#include "engine/editor/FixtureKinds.h"
#include "engine/editor/NumericKeyFilter.h"
#include "engine/editor/PictureIntake.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace brillor {

namespace {

// The size is written out: a longer list would not compile, but a shorter one would leave null
// pointers at the end, so change the number along with the entries.
constexpr std::array<const char*, 60> kRoles{
    "Custom Channel Name", "pan", "tilt", "panfine", "tiltfine", "gobo", "gobo1", "gobo2", "gobo3", "color",
    "color1", "color2", "color3", "shutter", "strobe intensity", "strobe rate", "rotating gobo", "gobo rotation",
    "gobo1 rotation", "gobo2 rotation", "gobo3 rotation", "intensity", "dimmer", "focus", "zoom", "fog", "haze",
    "haze fan", "cyan", "magenta", "yellow", "red", "blue", "green", "red1", "blue1", "green1", "red2", "blue2",
    "green2", "red3", "blue3", "green3", "white", "white1", "white2", "amber", "uv", "m speed", "color function",
    "gobo function", "iris", "prism", "prism rotate", "effects wheel", "effects rotate", "macros", "control",
    "diagnostics", "other"};

// The count box sizes the grid only with a plain whole number of 1..32 (as the editor's
// count rule takes it): a 33rd row could not be saved.
bool countResizesGrid(const std::string& text)
{
    int n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // The end check refuses trailing text such as "12a"; "-3" parses but fails n > 0, and an empty
    // or overflowing text fails through ec.
    return ec == std::errc{} && end == text.data() + text.size() && n > 0 && n <= EditorProfile::maxGridRowsByCount;
}

} // namespace

// test_ and lifecycle_ receive *this while it is still being built, so their constructors must not
// rely on the finished model.
LightEditorModel::LightEditorModel(ShowContext& ctx)
    : ctx_(ctx), editor_(ctx.editorProfile), ranges_(ctx.editorProfile, ctx.programFolder, ctx.prompter, ctx.show),
      test_(ctx.editorProfile, ranges_, *this), library_(ctx.programFolder), lifecycle_(ctx, *this, test_)
{
}

bool LightEditorModel::boundToPatchedType() const { return lifecycle_.bound(); }

std::span<const char* const> LightEditorModel::roleVocabulary() { return kRoles; }

void LightEditorModel::windowLoaded()
{
    editor_.fields.channelCount.clear();
    editor_.fields.name.clear();
    editor_.fields.roleNames.assign(EditorProfile::clearedGridRows, std::string{});
    editor_.fields.beamAngle.clear();
    editor_.fields.panRange.clear();
    editor_.fields.tiltRange.clear();
    editor_.fields.fixtureTypeCaption = ProfileEditorFields::noFixtureType;
    editor_.iconFile.clear();
    // channelCountChanged takes a count as resizing only while this is true.
    editor_.editing = false;
    boxesLocked = true;
    // Rows read "Channel: 1:" and so on until a profile is loaded or a count resizes the grid;
    // then gridRowLabel names them.
    loadLabels_ = true;
    currentRow_ = -1;
    ranges_.currentProperty = 2;
    ranges_.testMode = false;
    roleDropDownVisible = false;
    rangeEditorVisible = false;
    customNameVisible = false;
    customNameText = kCustomNamePrompt;
    windowWidth = kWindowWidth;
    test_.windowLoaded();
    library_.windowLoaded();
    lifecycle_.windowLoaded();
    // Opening the editor counts as a change of the show.
    ctx_.show.showChanged = true;
}

std::string LightEditorModel::rowLabel(int row) const
{
    return loadLabels_ ? "Channel: " + std::to_string(row + 1) + ":" : EditorProfile::gridRowLabel(row);
}

void LightEditorModel::openRow(int row)
{
    // A row outside the grid changes nothing, so editors already open stay on their row.
    if (row < 0 || row >= rowCount())
        return;
    currentRow_ = row;
    roleDropDownVisible = true;
    roleDropDownCaption = role(row);
    rangeEditorVisible = true;
    // The range editor is given the row plus 2: row 0 opens as 2, row 4 as 6.
    ranges_.openChannel(row + 2);
}

// currentRow_ stays set, so a role or custom name given afterwards still goes to that row.
void LightEditorModel::hideRowEditors()
{
    roleDropDownVisible = false;
    rangeEditorVisible = false;
}

void LightEditorModel::pickRole(const std::string& entry)
{
    // No role is written yet; the name reaches the current row through customNameKeyUp.
    if (entry == kCustomChannelName) {
        roleDropDownVisible = false;
        customNameVisible = true;
        return;
    }
    roleDropDownCaption = entry;
    // The bounds check guards against having no row, or one beyond the present grid.
    if (currentRow_ >= 0 && currentRow_ < rowCount())
        editor_.fields.roleNames[static_cast<std::size_t>(currentRow_)] = entry;
    roleDropDownVisible = false;
}

void LightEditorModel::customNameClicked()
{
    // Only the prompt is cleared, so a second click does not wipe a name being typed.
    if (customNameText == kCustomNamePrompt)
        customNameText.clear();
}

void LightEditorModel::customNameKeyUp(const std::string& text, int32_t keyCode)
{
    customNameText = text;
    // The whole text is stored at each key release, so key code 13 only has to close the box and
    // put the prompt back.
    if (currentRow_ >= 0 && currentRow_ < rowCount())
        editor_.fields.roleNames[static_cast<std::size_t>(currentRow_)] = text;
    if (keyCode == 13) {
        customNameText = kCustomNamePrompt;
        customNameVisible = false;
    }
}

void LightEditorModel::channelCountChanged(const std::string& text)
{
    const bool resizes = editor_.editing && countResizesGrid(text);
    editor_.setChannelCountText(text);
    if (resizes) {
        loadLabels_ = false;
        // If the grid shrinks to 8 rows while row 9 is current, that index would point past the
        // end, so the row is dropped.
        if (currentRow_ >= rowCount())
            currentRow_ = -1;
    }
}

void LightEditorModel::New_fixture()
{
    editor_.clear();
    boxesLocked = false;
    currentRow_ = -1;
    countBoxFocus = true;
}

void LightEditorModel::Edit_Fixture_Click()
{
    // Set before New_fixture, so editor_.clear() runs with editing already on.
    editor_.editing = true;
    New_fixture();
}

void LightEditorModel::clkCreateNewFixtureProfile_Click()
{
    New_fixture();
    windowWidth = kNarrowWidth;
}

// Shared by the three load paths. A failed load leaves the window state alone; a successful one
// unlocks the boxes and forgets the current row, which belonged to the grid before it.
void LightEditorModel::afterLoad(const ProfileLoadResult& result)
{
    if (!result.loaded)
        return;
    boxesLocked = false;
    loadLabels_ = false;
    currentRow_ = -1;
    hideRowEditors();
}

ProfileLoadResult LightEditorModel::loadNewFixture()
{
    const ProfileLoadResult result = brillor::loadNewFixture_Click(ctx_.profileWorkspace());
    afterLoad(result);
    return result;
}

ProfileLoadResult LightEditorModel::editfixture(const std::filesystem::path& file)
{
    // The qualifier is needed: inside the class the bare name finds this one-argument member
    // instead of the free function, and the call would not compile. The same holds for
    // loadFixtureSub.
    const ProfileLoadResult result = brillor::editfixture(ctx_.profileWorkspace(), file);
    afterLoad(result);
    return result;
}

ProfileLoadResult LightEditorModel::loadFixtureSub(const std::filesystem::path& file)
{
    const ProfileLoadResult result = brillor::loadFixtureSub(ctx_.profileWorkspace(), file);
    afterLoad(result);
    return result;
}

bool LightEditorModel::saveFixture() { return Save_Fixture_Click(ctx_.profileWorkspace()); }

void LightEditorModel::pickFixtureKind(const std::string& kind)
{
    editor_.fields.fixtureTypeCaption = kind;
    ClsFixture& profile = editor_.profile();
    std::error_code ec;
    // Without a default icon file on disk, the earlier icon and its stored path remain.
    if (const auto icon = defaultFixtureIcon(ctx_.programFolder, kind);
        !icon.empty() && std::filesystem::is_regular_file(icon, ec)) {
        editor_.iconFile = icon;
        profile.iconpath = fixtureIconPath(icon);
    }
    // The pick goes into the profile too, so the patch dialog (which reads the profile)
    // patches the kind and angles that a save would write.
    profile.fixtureType = kind;
    // "Moving Yoke" puts 20, 360 and 270 into boxes and profile, replacing angles typed before. A
    // kind not in the table is still stored as the type but leaves the angles alone.
    if (const FixtureKind* k = findFixtureKind(kind)) {
        editor_.fields.beamAngle = std::to_string(k->beamAngle);
        editor_.fields.panRange = std::to_string(k->panRange);
        editor_.fields.tiltRange = std::to_string(k->tiltRange);
        profile.beamAngle = k->beamAngle;
        profile.panRange = k->panRange;
        profile.tiltRange = k->tiltRange;
    }
}

// Answers a reference to the live field, so callers can assign through it. Tilt is returned after
// the switch, which gives every path a return.
std::string& LightEditorModel::angleText(AngleBox box)
{
    switch (box) {
    case AngleBox::Beam: return editor_.fields.beamAngle;
    case AngleBox::Pan: return editor_.fields.panRange;
    case AngleBox::Tilt: break;
    }
    return editor_.fields.tiltRange;
}

void LightEditorModel::storeAngle(AngleBox box)
{
    std::string& text = angleText(box);
    // The fields are 16-bit: a value outside 0..32767 empties the box and stores 0.
    const std::optional<int32_t> value = numericBoxValue(text);
    // Starts at 0 so that an emptied or refused box also clears the profile's older angle: 32767
    // is kept, 40000 becomes 0.
    int16_t stored = 0;
    if (value && *value >= 0 && *value <= 32767)
        stored = static_cast<int16_t>(*value);
    else
        text.clear();
    ClsFixture& profile = editor_.profile();
    switch (box) {
    case AngleBox::Beam: profile.beamAngle = stored; break;
    case AngleBox::Pan: profile.panRange = stored; break;
    case AngleBox::Tilt: profile.tiltRange = stored; break;
    }
}

// Filters the key for all three boxes but stores only tilt at once; beam and pan reach the profile
// on key up. The answer is the box's text after filtering and storing, which may be empty.
const std::string& LightEditorModel::angleKeyDown(AngleBox box, int32_t keyCode, const std::string& text)
{
    angleText(box) = filterNumericKey(text, keyCode);
    if (box == AngleBox::Tilt)
        storeAngle(box);
    return angleText(box);
}

const std::string& LightEditorModel::angleKeyUp(AngleBox box, int32_t keyCode, const std::string& text)
{
    // Tilt was already filtered on key down, so its text is taken as it stands; beam and pan are
    // filtered again here.
    if (box == AngleBox::Tilt)
        angleText(box) = text;
    else
        angleText(box) = filterNumericKey(text, keyCode);
    // Has to run after the box has its new text, because storeAngle reads the box and may clear
    // it.
    storeAngle(box);
    return angleText(box);
}

// No choice or an empty one changes nothing. The chosen path is remembered as the last dialog path
// even when the picture is then refused.
void LightEditorModel::changeIcon(const std::optional<std::string>& chosen)
{
    if (!chosen || chosen->empty())
        return;
    ctx_.show.lastDialogPath = *chosen;
    // Falls back to the plain folder path when resolving gives nothing, so the intake still gets a
    // destination.
    std::filesystem::path folder = fixtureIconsFolder(ctx_.programFolder);
    if (folder.empty())
        folder = ctx_.programFolder / "images" / "Fixture Icons";
    const PictureIntake taken = takePictureInto(folder, std::filesystem::path(*chosen));
    // A refused picture shows its reason and leaves both the icon and the profile's path as they
    // were.
    if (taken.file.empty()) {
        ctx_.prompter.message(taken.refusal);
        return;
    }
    editor_.iconFile = taken.file;
    // Built from the file the intake answered, not from the one chosen, so the stored name matches
    // the icon shown.
    editor_.profile().iconpath = fixtureIconPath(taken.file);
}

} // namespace brillor
