/*
 * Carries one patch request from the profile in the editor to a changed show. The commit lets
 * prepare test the request and ask the questions, with the decisions gathered in a Plan while the
 * show stays as it is. It then either refreshes a type in place, for count 0, or stores a new type
 * and fills the fixtures and channels after the last patched one. Groups, icons, analyses and
 * window refreshes follow, and finish renews the palettes and asks for the save. A scope object
 * looks after the simulation and the Progress window when the commit ends early.
 */
#include "engine/patch/PatchCommit.h"

#include "engine/core/AppLog.h"
#include "engine/core/BinaryIo.h"
#include "engine/core/DeferredSyncCalls.h"
#include "engine/core/VbNumbers.h"
#include "engine/patch/FixtureLayout.h"
#include "engine/patch/PatchQueries.h"
#include "engine/patch/StagePositions.h"
#include "engine/show/ShowFileContent.h"

#include <cmath>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

namespace brillor {

namespace {

constexpr const char* kLoadError = "Error Loading Fixtures, Please enter Amount of fixtures to load.";
constexpr const char* kTypeMismatch = "Type mismatch";
constexpr const char* kRetryElsewhere = "All channels needed are not available, please retry at different start channel.";
// A profile holds at most this many channels: the ranges of channel i lie in column i + 1.
constexpr int32_t kMostProfileChannels = ClsFixture::maxChannels - 1;
constexpr int32_t kRangeColumns = 35;

// A text that must be a whole number.
std::optional<int32_t> wholeNumber(const std::string& text)
{
    try {
        const double v = strictNumber(text);
        // A fraction is refused, not rounded: 2.5 gives no value. What the parsing or the
        // conversion throws ends the same way, so the caller has a single failure to test for.
        if (v != std::floor(v))
            return std::nullopt;
        return roundHalfEven(v);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The width box: the number its text begins with, whole.
int32_t leadingWhole(const std::string& text)
{
    try {
        // Unlike the strict numbers, a width never stops the patch here: unreadable text becomes
        // 0, which prepare refuses only when fixtures are placed as a matrix.
        return roundHalfEven(leadingNumber(text));
    } catch (const std::exception&) {
        return 0;
    }
}

// Each number is followed by a comma, the last one too: 5 to 9 in steps of 2 gives "5,7,9,". A
// first above last gives an empty text, which createGroups would take for a free slot.
std::string memberList(int32_t first, int32_t last, int32_t step)
{
    std::string list;
    for (int32_t f = first; f <= last; f += step)
        list += std::to_string(f) + ",";
    return list;
}

// Restores the stage simulation and closes the Progress window on every way out.
struct CommitScope {
    PatchWindows& windows;
    bool simulationWas;
    bool progressShown = false;
    bool succeeded = false;
    ~CommitScope()
    {
        if (progressShown)
            windows.closeProgress();
        // After a successful patch the simulation runs even if it was off before. A refusal or an
        // exception puts back the earlier state.
        windows.setSimulationTimer(succeeded || simulationWas);
    }
};

} // namespace

// What prepare and its helpers decide, kept apart from the show so that a refusal can simply drop
// it. Once prepare has answered true nothing changes it, and the steps that write the show take it
// as const.
struct PatchCommit::Plan {
    std::string profileName; // as typed
    std::string trimmedName;
    int32_t channels = 0;    // per fixture
    int32_t count = 0;       // fixtures to add
    int32_t start = 0;       // absolute first channel
    int32_t before = 0;      // fixtureCount before the commit
    bool matrix = false;
    int32_t width = 1;
    std::string matrixName;
    // Stays 0 unless a matrix is patched.
    int32_t viewSlot = 0;
    // The view the new fixtures are put in; for a matrix its name replaces the requested view.
    std::string view;
    // Where the type is written: the slot of the type being updated, otherwise the free slot.
    int slot = 0;
    // The first slot without a taken type, or one past the table when all are taken. It is found
    // for an update too.
    int freeSlot = 0;
    bool update = false;
    // Entry k - 1 belongs to the k-th new fixture; empty for count 0.
    std::vector<std::string> names;
};

// The outcome keeps only the latest text: where two messages follow each other the operator sees
// both, and the caller gets the second.
void PatchCommit::say(PatchOutcome& outcome, const std::string& text)
{
    outcome.message = text;
    ctx_.prompter.message(text);
}

void PatchCommit::syncFailed(const std::string& text) { writeAppLog(ctx_.appLog(), "Error saving window settings: " + text); }

PatchOutcome PatchCommit::commit(const PatchRequest& request)
{
    // The show an earlier patch left to save is saved as it was, before this one changes it.
    windows_.finishPendingSave();
    // Both live until the commit returns. The second refers to the first and is declared after it,
    // so it is destroyed first, while the calls it uses still exist. Without a queue both stay
    // empty.
    std::optional<DeferredSyncCalls> calls;
    std::optional<UseSaveCalls> use;
    if (syncs_) {
        calls.emplace(*syncs_, static_cast<DiskSyncQueue::Report&>(*this));
        use.emplace(*calls);
    }
    PatchOutcome outcome;
    Plan plan;
    plan.view = windows_.isCurrentLayerMatrix() ? "View 1" : request.view;
    plan.profileName = ctx_.editorProfile.fields.name;
    plan.trimmedName = trimBlanks(plan.profileName);
    // Tested before the scope below exists, so this refusal has neither stopped the simulation nor
    // closed the visualizer.
    if (plan.trimmedName.empty()) {
        say(outcome, " Fixture name cannot be blank, Please check Fixture profile, fixture cannot be patched");
        return outcome;
    }

    // The scope must read the timer's state before the next line stops it. In the other order it
    // would remember a stopped simulation and leave it off after a refusal.
    CommitScope scope{windows_, windows_.simulationTimer()};
    windows_.setSimulationTimer(false);
    windows_.closeVisualizer();
    if (!prepare(request, plan, outcome))
        return outcome;

    // The last point where the request could be refused is passed. The steps from here write
    // straight into the show, and none of them takes a write back, so a new check belongs in
    // prepare.
    ShowState& show = ctx_.show;
    if (plan.matrix) {
        show.viewNames[static_cast<std::size_t>(plan.viewSlot)] = plan.matrixName;
        windows_.cmdProgramingMode_Click();
    }
    if (plan.count != 0) {
        // The bar counts channels: 10 fixtures of 12 channels give a maximum of 120, and
        // placeFixtures reports in the same unit.
        windows_.showProgress("Loading " + plan.profileName + "(s)", plan.count * plan.channels);
        scope.progressShown = true;
    }
    // The analyses see the types up to the free slot until the count is worked out again.
    show.fixtureTypeSlot(plan.freeSlot);
    show.fixtureTypeCount = plan.freeSlot;
    if (plan.count == 0)
        updateTypeOnly(plan);
    else
        placeFixtures(request, plan);
    // Runs after the type is stored, because the group captions use the name read back from its
    // slot.
    if (plan.count != 0 && request.autoGroups)
        createGroups(plan);

    // The icons of the new fixtures, named and analysed, then everything derived again.
    show.layoutFixtureCount = plan.count;
    // The layout starts at the first new fixture: with 20 patched and 5 added it gets 21, and the
    // count is then set to 25.
    fixtureLayout(analyses_, icons_, plan.before + 1, false);
    show.fixtureCount = static_cast<int16_t>(plan.before + plan.count);
    show.fixturesListed.raise();
    if (plan.count > 0) {
        say(outcome, request.countText + " " + plan.trimmedName + "(s) loaded");
        outcome.result = PatchResult::Patched;
    } else {
        say(outcome, plan.trimmedName + " Profile was updated ");
        outcome.result = PatchResult::Updated;
    }
    resetSceneIntervals(show);
    analyses_.refreshLoadedFixtureTypes();
    windows_.setFixturePosition();
    windows_.refreshIcons();
    windows_.refreshCurrentLayer();
    windows_.refreshButtons();
    windows_.cmdColor_Click();
    returnLastTakenLightAndRedim(show);
    windows_.updateWebInterface();

    finish(plan);
    scope.progressShown = false;
    // Set last, so that an exception from any step above counts as a failure when the scope ends.
    scope.succeeded = true;
    return outcome;
}

// The number and channel tests come before the questions, so the operator is not asked about a
// patch whose channels are taken. The fixture names come last and are worked out only once the
// matrix and the type slot are settled.
bool PatchCommit::prepare(const PatchRequest& request, Plan& plan, PatchOutcome& outcome)
{
    ShowState& show = ctx_.show;
    const auto error = [&](const std::string& description) {
        say(outcome, kLoadError + description);
        return false;
    };
    const auto channels = wholeNumber(ctx_.editorProfile.fields.channelCount);
    const auto count = wholeNumber(request.countText);
    const auto startText = wholeNumber(request.startText);
    if (!channels || !count || !startText)
        return error(kTypeMismatch);
    if (*channels < 0 || *channels > kMostProfileChannels)
        return error("Subscript out of range");
    plan.channels = *channels;
    plan.count = *count;
    plan.before = show.fixtureCount;
    plan.matrix = request.matrix;
    plan.width = leadingWhole(request.widthText);
    plan.matrixName = request.matrixName;

    // Typed numbers can multiply past 32 bits, so the sums are kept in 64. The universe index
    // counts from 0: start 10 with index 2 gives channel 10 + 2 * kChannelsPerUniverse.
    const int64_t needed = static_cast<int64_t>(plan.count) * plan.channels;
    const int64_t start = static_cast<int64_t>(*startText) + static_cast<int64_t>(request.universeIndex) * kChannelsPerUniverse;
    if (plan.count < 0 || *startText < 1 || start < 1) {
        say(outcome, kRetryElsewhere);
        return false;
    }
    // The limit only keeps the cast in range; the capacity test below still uses the full value.
    plan.start = static_cast<int32_t>(std::min<int64_t>(start, INT32_MAX));
    // The one capacity check: fixtures that end on the show's last channel fit.
    if (needed + start - 1 > show.channelCount) {
        say(outcome,
            "Not all channles are available at this time, try loading fewer fixtures or increasing number of universes");
        return false;
    }
    if (plan.count != 0) {
        // With a count above 0 this means a profile without channels: its fixtures would take no
        // room and all begin on the same channel.
        if (needed == 0) {
            say(outcome, kRetryElsewhere);
            return false;
        }
        // The function "none" marks a free channel. One taken channel refuses the whole request;
        // no smaller number of fixtures is tried.
        for (int64_t c = start; c < start + needed; ++c)
            if (show.channelFunction[static_cast<std::size_t>(c)] != "none") {
                say(outcome,
                    "Not all channels are available, you will need to remove fixtures to load them with current "
                    "starting channel.");
                say(outcome, kRetryElsewhere);
                return false;
            }
        // The show's fixture count is stored in 16 bits, so old and new fixtures together may not
        // pass 32767.
        if (plan.before + plan.count > INT16_MAX)
            return error("Overflow");
        // Every channel of the profile needs its row in the editor's channel grid.
        if (static_cast<int32_t>(ctx_.editorProfile.fields.roleNames.size()) < plan.channels) {
            say(outcome, " Fixture profile lists fewer channels than it uses, fixture cannot be patched");
            return false;
        }
        if (plan.matrix && plan.width < 1)
            return error("Division by zero");
    }
    if (plan.matrix && !prepareMatrixView(plan, outcome))
        return false;
    if (!chooseTypeSlot(plan, outcome))
        return false;

    // Names: the profile name and a number, the number counting on from the show's fixtures
    // when fixtures of this profile are patched already. A name some fixture holds already
    // (after removals renumbered the fixtures, or for a profile name with a trailing blank)
    // takes the next number that no fixture holds.
    bool typeExists = false;
    // Only a fixture's first channel carries its name, so a match means that a fixture of this
    // profile starts there. The typed name is compared with the stored one, which placeFixtures
    // trims.
    for (int32_t c = 1; c <= show.channelCount && !typeExists; ++c)
        typeExists = show.channelFixtureType[static_cast<std::size_t>(c)] == plan.profileName &&
                     !show.channelFixtureName[static_cast<std::size_t>(c)].empty();
    std::unordered_set<std::string> held;
    for (int32_t f = 1; f <= plan.before; ++f)
        held.insert(trimBlanks(show.fixtures[static_cast<std::size_t>(f)].fixtureNames));
    for (int32_t n = 1; n <= plan.count; ++n) {
        // With 3 fixtures patched, "Par" among them, two new ones become "Par 4" and "Par 5". If
        // "Par 4" is held, the first takes "Par 5" and the second moves on to "Par 6", because
        // each chosen name joins the held ones.
        int32_t number = typeExists ? plan.before + n : n;
        std::string name = plan.trimmedName + " " + std::to_string(number);
        while (held.count(name))
            name = plan.trimmedName + " " + std::to_string(++number);
        held.insert(name);
        plan.names.push_back(std::move(name));
    }
    return true;
}

bool PatchCommit::prepareMatrixView(Plan& plan, PatchOutcome& outcome)
{
    ShowState& show = ctx_.show;
    if (plan.matrixName == kMatrixNamePrompt) {
        say(outcome, " Please Enter Matrix Name and Try Again");
        return false;
    }
    int32_t slot = findFreeViewSlot(show);
    if (slot == 0) {
        // Every view slot up to the fixture count is named: the first empty slot of all.
        for (int32_t i = 1; i < static_cast<int32_t>(show.viewNames.size()) && slot == 0; ++i)
            if (show.viewNames[static_cast<std::size_t>(i)].empty())
                slot = i;
        if (slot == 0) {
            say(outcome, " No free view is left for the matrix, please remove a view and try again");
            return false;
        }
    }
    for (int32_t k = 1; k < slot; ++k)
        if (plan.matrixName == show.viewNames[static_cast<std::size_t>(k)]) {
            plan.matrixName = ctx_.prompter.input("View Name Taken, Please enter another Name:", "Name View:");
            break;
        }
    // Also catches an answer to the question above that is still the prompt text.
    if (plan.matrixName == kMatrixNamePrompt)
        plan.matrixName = ctx_.prompter.input("Please enter Matrix Name", "enter Matrix Name");
    // An empty answer is a Cancel: the matrix would have no name and no view.
    if (plan.matrixName.empty())
        return false;
    // Only noted here: the commit writes the name into the slot once the type questions are
    // answered too, so a No there leaves no named view behind.
    plan.viewSlot = slot;
    plan.view = plan.matrixName;
    return true;
}

bool PatchCommit::chooseTypeSlot(Plan& plan, PatchOutcome& outcome)
{
    ShowState& show = ctx_.show;
    const int upper = static_cast<int>(show.fixtureTypes.size()) - 1;
    // Used when every slot from 1 on is taken; the table then has to grow by one.
    plan.slot = upper + 1;
    for (int s = 1; s <= upper; ++s) {
        const auto& type = show.fixtureTypes[static_cast<std::size_t>(s)];
        if (!type || !type->taken) {
            plan.slot = s;
            break;
        }
    }
    // Kept on its own because the search below may move the slot to a type that is updated, while
    // the commit still sets the type count from the free one.
    plan.freeSlot = plan.slot;
    // Several slots can bear the same name. When fixtures are added, a No moves on to the next of
    // them, and declining them all leaves the free slot chosen. With count 0 the first No ends the
    // request, as there is nothing else to do.
    for (int s = 1; s <= upper; ++s) {
        const auto& type = show.fixtureTypes[static_cast<std::size_t>(s)];
        if (!type || trimBlanks(type->Name) != plan.trimmedName)
            continue;
        if (plan.count > 0) {
            if (ctx_.prompter.message("This Fixture type is already Patched. Do you want to UPDATE the present profile? "
                                      "If you chose no your new Fixtures will have a different profile.",
                                      MessageButtons::YesNo) != MessageAnswer::Yes)
                continue;
        } else if (ctx_.prompter.message("Do you want to only UPDATE the present profile?", MessageButtons::YesNo) !=
                   MessageAnswer::Yes) {
            return false;
        }
        plan.slot = s;
        plan.update = true;
        break;
    }
    // For count 0 the free slot is no answer: without a type to update there is no work, and going
    // on would report an update that never happened.
    if (plan.count == 0 && !plan.update) {
        say(outcome, plan.trimmedName + " is not a patched fixture type, nothing was updated");
        return false;
    }
    if (plan.update) {
        const int32_t patched = show.fixtureTypeSlot(plan.slot).ChannelsUsed;
        // The fixtures of the type lie on blocks of its width: a profile of another width
        // would leave them reaching into their neighbours.
        if (patched != plan.channels) {
            say(outcome, plan.trimmedName + " is patched with " + std::to_string(patched) +
                             " channels and the profile has " + std::to_string(plan.channels) +
                             " channels; a profile of another channel count cannot update it");
            return false;
        }
    }
    return true;
}

void PatchCommit::updateTypeOnly(const Plan& plan)
{
    ShowState& show = ctx_.show;
    ClsFixture& profile = ctx_.editorProfile.profile();
    // The existing object is edited, where placeFixtures puts a new one into the slot. Its Name
    // and ChannelsUsed stay as they are, since chooseTypeSlot lets only a profile of equal width
    // through.
    ClsFixture& type = show.fixtureTypeSlot(plan.slot);
    for (int r = 1; r <= ClsFixture::maxRanges; ++r)
        for (int c = 1; c <= kRangeColumns; ++c) {
            type.setProperties(r, c, profile.properties(r, c));
            type.setFrom(r, c, profile.from(r, c));
            type.setToo(r, c, profile.too(r, c));
        }
    const auto& roles = ctx_.editorProfile.fields.roleNames;
    for (int r = 0; r < type.ChannelsUsed; ++r)
        type.setChannel_prop(r + 1, roles[static_cast<std::size_t>(r)]);
    const std::string name = trimBlanks(type.Name);
    show.raisePatchChanged();
    for (int32_t c = 1; c <= show.channelCount; ++c) {
        // A channel with a fixture name is the first of its fixture. The other channels are passed
        // over here and written by the inner loop: a 3-channel fixture at 21 has the functions of
        // 21 to 23 renewed in one go.
        if (trimBlanks(show.channelFixtureType[static_cast<std::size_t>(c)]) != name ||
            show.channelFixtureName[static_cast<std::size_t>(c)].empty())
            continue;
        for (int j = 0; j < type.ChannelsUsed && c + j <= show.channelCount; ++j)
            show.channelFunction[static_cast<std::size_t>(c + j)] = trimBlanks(type.Channel_prop(j + 1));
    }
    type.iconpath = profile.iconpath;
    type.beamAngle = profile.beamAngle;
    type.panRange = profile.panRange;
    type.tiltRange = profile.tiltRange;
    type.fixtureType = profile.fixtureType;
    show.showChanged = true;
}

void PatchCommit::placeFixtures(const PatchRequest& request, const Plan& plan)
{
    ShowState& show = ctx_.show;
    const ClsFixture& profile = ctx_.editorProfile.profile();
    const auto& roles = ctx_.editorProfile.fields.roleNames;

    // The type as the editor holds it.
    auto type = std::make_shared<ClsFixture>();
    // Kept as typed, while the channels get the trimmed name below. A search for a type by name
    // has to trim this one first, as chooseTypeSlot does.
    type->Name = plan.profileName;
    type->ChannelsUsed = static_cast<int16_t>(plan.channels);
    type->taken = true;
    for (int i = 1; i <= plan.channels; ++i)
        type->setChannel_prop(i, roles[static_cast<std::size_t>(i - 1)]);
    type->iconpath = profile.iconpath;
    type->beamAngle = profile.beamAngle;
    type->panRange = profile.panRange;
    type->tiltRange = profile.tiltRange;
    type->fixtureType = profile.fixtureType;
    for (int r = 1; r <= ClsFixture::maxRanges; ++r)
        for (int c = 1; c <= kRangeColumns; ++c) {
            type->setProperties(r, c, profile.properties(r, c));
            type->setFrom(r, c, profile.from(r, c));
            type->setToo(r, c, profile.too(r, c));
        }
    show.fixtureTypeSlot(plan.slot);
    // The slot gets a new object for an update too, so a reference taken to the type before this
    // line does not follow the change.
    show.fixtureTypes[static_cast<std::size_t>(plan.slot)] = type;

    // Worked out for the whole profile before any channel is set, because the answer goes to each
    // channel's defaults, also to those that come before the channel firing the rule.
    bool strobe = false;
    for (int32_t i = 1; i <= plan.channels && !strobe; ++i)
        strobe = firesStrobeRule(trimBlanks(roles[static_cast<std::size_t>(i - 1)]), i, profile);
    const int32_t stageWidth = windows_.stageWidth();
    for (int32_t k = 1; k <= plan.count; ++k) {
        const int32_t f = plan.before + k;
        // The fixtures lie end to end: from start 101 with 4 channels each, the third begins at
        // 101 + 2 * 4 = 109.
        const int32_t first = plan.start + (k - 1) * plan.channels;
        PlacedFixture& p = show.fixtures[static_cast<std::size_t>(f)];
        // Clears whatever the entry held before, so it must stay ahead of the assignments below.
        p = PlacedFixture{};
        // Its type slot: another slot may bear the same name (a declined update).
        p.fixtureType = static_cast<int16_t>(plan.slot);
        p.fixtureNames = plan.names[static_cast<std::size_t>(k - 1)];
        p.fixtureIconTop = -1200;
        p.fixtureIconLeft = 100;
        p.fixtureView = plan.view;
        placeNewIcon(show, icons_, {plan.before, k, plan.matrix, plan.width, stageWidth});
        p.fixtureRotationY = type->fixtureType == "Moving Mirror" ? 27000 : 0;
        if (plan.matrix) {
            // The cell follows from the place within this request, not from the fixture number, so
            // earlier fixtures of the show do not shift the matrix.
            const MatrixCell cell = matrixCell(k, plan.width);
            p.fixtureMatrixX = cell.x;
            p.fixtureMatrixY = cell.y;
            p.fixtureMatrixName = plan.matrixName;
            p.fixtureMatrixFlag = "YesMatrix";
        }
        for (int32_t i = 1; i <= plan.channels; ++i) {
            const int32_t ch = first + i - 1;
            const auto c = static_cast<std::size_t>(ch);
            const std::string& role = roles[static_cast<std::size_t>(i - 1)];
            // The first channel keeps its role word as typed and carries the fixture's name.
            show.channelFunction[c] = i == 1 ? role : trimBlanks(role);
            // The empty text on the later channels matters: prepare and updateTypeOnly take a
            // named channel for the start of a fixture.
            show.channelFixtureName[c] = i == 1 ? p.fixtureNames : std::string();
            // The reset has to come before the defaults; the other way round it would undo them.
            resetChannelOptions(show, ch);
            applyChannelDefaults(show, ch, trimBlanks(role), i, profile, request.options, strobe);
            show.channelFixtureType[c] = plan.trimmedName;
        }
        // Reports the place of the fixture's first channel within the patch: with 4 channels each,
        // the third fixture gives 9.
        windows_.setProgressValue(first - plan.start + 1);
    }
}

void PatchCommit::createGroups(const Plan& plan)
{
    auto& extras = ctx_.show.extras;
    const std::string& name = ctx_.show.fixtureTypeSlot(plan.slot).Name;
    const auto freeSlotFrom = [&](int32_t from) {
        // A slot is free when its member list is empty, whatever its name says. 0 stands for none
        // left, which works because the groups count from 1.
        for (int32_t g = from; g <= kShowGroups; ++g)
            if (extras.groupMembers[static_cast<std::size_t>(g)].empty())
                return g;
        return 0;
    };
    const int32_t g = freeSlotFrom(1);
    // Without a free slot the patch goes on with no groups and no message.
    if (g == 0)
        return;
    const int32_t first = plan.before + 1;
    const int32_t last = plan.before + plan.count;
    const auto make = [&](int32_t slot, const std::string& caption, std::string members) {
        extras.groupNames[static_cast<std::size_t>(slot)] = caption;
        extras.groupMembers[static_cast<std::size_t>(slot)] = std::move(members);
        windows_.loadGroupMenuItem(slot, caption);
    };
    make(g, name, memberList(first, last, 1));
    if (plan.count > 1) {
        // Even and Odd take the next free slots, never a group that exists.
        const int32_t even = freeSlotFrom(g + 1);
        // Both slots are found before either is filled. If only one is left, neither group is
        // made.
        const int32_t odd = even ? freeSlotFrom(even + 1) : 0;
        if (odd == 0) {
            ctx_.prompter.message("No free group slots are left for the groups " + name + " Even and " + name +
                                  " Odd");
        } else {
            // Even and Odd go by the place within this patch, not by the fixture number: for new
            // fixtures 4 to 7, Even holds "5,7," and Odd holds "4,6,".
            make(even, name + " Even", memberList(first + 1, last, 2));
            make(odd, name + " Odd", memberList(first, last, 2));
        }
    }
    ctx_.show.showChanged = true;
}

void PatchCommit::finish(const Plan& plan)
{
    // Shown for a plain type update as well, for which the commit opened no Progress window.
    windows_.showProgress("Updating Palette Information", 300);
    windows_.makePalleteDirectories();
    windows_.setProgressValue(100);
    windows_.addPropertiesToCollection();
    windows_.setProgressValue(200);
    windows_.createPaletteFiles();
    windows_.setProgressValue(300);
    // Closed before the matrix addressing is shown. The commit clears its own mark after this
    // method, so the scope does not close the window a second time.
    windows_.closeProgress();
    if (plan.matrix)
        windows_.showMatrixAddressing(plan.matrixName);
    // The output ticks before the show file is written.
    windows_.saveConfigurationSoon();
}

} // namespace brillor
