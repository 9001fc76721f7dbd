/*
 * Carries a show between the live state and the block model of the show file, in both directions.
 * File columns start at element 0 and the live tables at entry 1, so each copy shifts the index by
 * one. Saving first refreshes the type tables kept in the state's extras and then copies the
 * extras in whole. Loading goes in two steps: applying the file puts those tables into the state,
 * and only the separate rebuild turns them into the types of slots 1..25, so it has to run
 * afterwards. Types above slot 25 travel as records of their own.
 */
#include "engine/show/ShowFileContent.h"

#include <algorithm>

namespace brillor {

namespace {

// Throws instead of narrowing, because a plain cast would wrap: 256 would be stored as 0.
uint8_t byteValue(int value)
{
    if (value < 0 || value > 255)
        throw ShowOverflow();
    return static_cast<uint8_t>(value);
}

// Column table of the file (element i) <-> state table (entry i + 1).
template <class FileTable, class StateTable> void fromState(FileTable& file, const StateTable& state)
{
    // The file column sets the count, so the state table needs at least one entry more than it.
    // Entry 0 is neither read here nor written by toState.
    for (std::size_t i = 0; i < file.size(); ++i)
        file[i] = static_cast<typename FileTable::value_type>(state[i + 1]);
}
template <class FileTable, class StateTable> void toState(const FileTable& file, StateTable& state)
{
    for (std::size_t i = 0; i < file.size(); ++i)
        state[i + 1] = static_cast<typename StateTable::value_type>(file[i]);
}

// The per-fixture columns of the file and the fields of PlacedFixture they belong to.
template <class Data, class Fixture, class Visit> void fixtureColumns(Data& d, std::size_t i, Fixture& f, Visit&& visit)
{
    visit(d.fixtureIconTop[i], f.fixtureIconTop);
    visit(d.fixtureIconLeft[i], f.fixtureIconLeft);
    visit(d.fixtureNames[i], f.fixtureNames);
    visit(d.areaPanHigh[i], f.areaPanHigh);
    visit(d.areaTiltHigh[i], f.areaTiltHigh);
    visit(d.areaPanLow[i], f.areaPanLow);
    visit(d.areaTiltLow[i], f.areaTiltLow);
    visit(d.fixtureRotationX[i], f.fixtureRotationX);
    visit(d.fixtureRotationY[i], f.fixtureRotationY);
    visit(d.fixtureRotationZ[i], f.fixtureRotationZ);
    visit(d.fixtureBeamAngle[i], f.fixtureBeamAngle);
    visit(d.fixtureView[i], f.fixtureView);
    visit(d.fixtureMatrixFlag[i], f.fixtureMatrixFlag);
    visit(d.fixtureMatrixX[i], f.fixtureMatrixX);
    visit(d.fixtureMatrixY[i], f.fixtureMatrixY);
    visit(d.fixtureMatrixName[i], f.fixtureMatrixName);
}

// Like fixtureColumns, but it hands over whole tables, so copy has to do the shift by one itself.
template <class Data, class State, class Copy> void channelColumns(Data& d, State& s, Copy&& copy)
{
    copy(d.fadeChannel, s.fadeChannel);
    copy(d.channelFunction, s.channelFunction);
    copy(d.invertChannel, s.invertChannel);
    copy(d.syncChannel, s.syncChannel);
    copy(d.channelSyncSource, s.channelSyncSource);
    copy(d.dmxPilotChannel, s.dmxPilotChannel);
    copy(d.strobeRateMax, s.strobeRateMax);
    copy(d.strobeRateMin, s.strobeRateMin);
    copy(d.strobeIntensityChannel, s.strobeIntensityChannel);
    copy(d.strobeRateChannel, s.strobeRateChannel);
    copy(d.channelFixtureName, s.channelFixtureName);
    copy(d.channelFixtureType, s.channelFixtureType);
    copy(d.channelMin, s.channelMin);
    copy(d.channelMax, s.channelMax);
    copy(d.dmxPilotFiles, s.dmxPilotFiles);
    copy(d.masterShortcutFiles, s.masterShortcutFiles);
    copy(d.channelReservedText, s.channelReservedText);
    copy(d.channelSceneInterval, s.channelSceneInterval);
    copy(d.viewNames, s.viewNames);
}

// Builds the record for a slot above 25. A number that does not fit a byte leaves through
// byteValue as ShowOverflow.
StoredFixtureType storedType(const ClsFixture& type)
{
    StoredFixtureType t;
    t.taken = type.taken ? -1 : 0;
    t.Name = type.Name;
    t.ChannelsUsed = byteValue(type.ChannelsUsed);
    t.iconpath = type.iconpath;
    for (int c = 1; c <= kStoredTypeChannels; ++c) {
        t.Channel_prop[static_cast<std::size_t>(c - 1)] = type.Channel_prop(c);
        for (int r = 1; r <= kStoredTypeRanges; ++r) {
            // The record's index takes the channel first, while the type's own accessors take the
            // range first. Channel 3, range 2 is element 1 * 32 + 2 = 34.
            const auto e = StoredFixtureType::rangeElement(c, r);
            t.properties[e] = type.properties(r, c);
            t.from[e] = byteValue(type.from(r, c));
            t.too[e] = byteValue(type.too(r, c));
        }
    }
    return t;
}

// The reverse of storedType. Pan range, tilt range, beam angle and kind keep the values of a new
// ClsFixture, as the record does not carry them.
std::shared_ptr<ClsFixture> typeFromRecord(const StoredFixtureType& t)
{
    auto type = std::make_shared<ClsFixture>();
    type->taken = t.taken != 0;
    type->Name = t.Name;
    type->ChannelsUsed = t.ChannelsUsed;
    type->iconpath = t.iconpath;
    for (int c = 1; c <= kStoredTypeChannels; ++c) {
        type->setChannel_prop(c, t.Channel_prop[static_cast<std::size_t>(c - 1)]);
        for (int r = 1; r <= kStoredTypeRanges; ++r) {
            const auto e = StoredFixtureType::rangeElement(c, r);
            type->setProperties(r, c, t.properties[e]);
            type->setFrom(r, c, t.from[e]);
            type->setToo(r, c, t.too[e]);
        }
    }
    return type;
}

} // namespace

ShowFileData captureShowFile(ShowState& state)
{
    ShowFileData d;
    // Only the columns are sized here; the type tables arrive with the copy of the extras, so
    // sizing them in d as well would be wasted work.
    d.allocateColumns(state.channelCount);

    // The type tables are refreshed where the show keeps them, over the texts already there
    // (a save after a patch changes few of them), and copied once with the extras below.
    auto& tables = state.extras.builtInTypeTables;
    // The loop below assigns by index, so the tables need their full size even before the first
    // save.
    if (tables.empty())
        tables.allocate();
    for (int t = 1; t <= kBuiltInTypeSlots; ++t) {
        const ClsFixture& type = state.fixtureTypeSlot(t);
        const auto s = static_cast<std::size_t>(t - 1);
        tables.taken[s] = type.taken ? -1 : 0;
        tables.Name[s] = type.Name;
        tables.ChannelsUsed[s] = byteValue(type.ChannelsUsed);
        tables.iconpath[s] = type.iconpath;
        tables.panRange[s] = type.panRange;
        tables.tiltRange[s] = type.tiltRange;
        tables.beamAngle[s] = type.beamAngle;
        tables.fixtureType[s] = type.fixtureType;
        for (int c = 1; c <= kStoredTypeChannels; ++c) {
            tables.Channel_prop[BuiltInTypeTables::channelElement(t, c)] = type.Channel_prop(c);
            for (int r = 1; r <= kStoredTypeRanges; ++r) {
                // Slot 2, channel 3, range 2 is element 800 + 50 + 1 = 851: one full range layer,
                // two channel rows of 25, then the slot.
                const auto e = BuiltInTypeTables::rangeElement(t, c, r);
                tables.properties[e] = type.properties(r, c);
                tables.from[e] = byteValue(type.from(r, c));
                tables.too[e] = byteValue(type.too(r, c));
            }
        }
    }
    // Entry 0 of the table is not a slot, so the highest slot is the size less one. With 25 slots
    // or fewer the loop does not run and moreTypes stays empty.
    const int upper = static_cast<int>(state.fixtureTypes.size()) - 1;
    for (int t = kBuiltInTypeSlots + 1; t <= upper; ++t)
        d.moreTypes.push_back(storedType(state.fixtureTypeSlot(t)));

    channelColumns(d, state, [](auto& file, const auto& live) { fromState(file, live); });
    for (std::size_t i = 0; i < static_cast<std::size_t>(d.channelCount); ++i)
        fixtureColumns(d, i, state.fixtures[i + 1], [](auto& file, const auto& live) { file = live; });

    d.fixtureCount = state.fixtureCount;
    d.fixtureTypeCount = state.fixtureTypeCount;
    // Must stay behind the refresh of the type tables above, or the file would get the types as
    // they were at the last load or save.
    d.extras = state.extras;
    return d;
}

// Takes d apart: its extras are moved out, so the caller should not use them afterwards. Nothing
// is checked here; the counts and sizes have to agree already.
void applyShowFile(ShowFileData&& d, ShowState& state)
{
    channelColumns(d, state, [](const auto& file, auto& live) { toState(file, live); });
    state.raisePatchChanged();
    for (std::size_t i = 0; i < static_cast<std::size_t>(d.channelCount); ++i)
        fixtureColumns(d, i, state.fixtures[i + 1], [](const auto& file, auto& live) { live = file; });
    state.fixtureCount = d.fixtureCount;
    state.fixtureTypeCount = d.fixtureTypeCount;
    state.extras = std::move(d.extras);

    // Without further types the type table keeps the size it has; otherwise it is cut or extended
    // to end at the last stored slot.
    if (!d.moreTypes.empty()) {
        state.resizeFixtureTypes(kBuiltInTypeSlots + static_cast<int>(d.moreTypes.size()));
        // Element 0 of moreTypes belongs to slot 26. Each slot gets a new object in place of the
        // one it held.
        for (std::size_t i = 0; i < d.moreTypes.size(); ++i)
            state.fixtureTypes[kBuiltInTypeSlots + 1 + i] = typeFromRecord(d.moreTypes[i]);
    }
}

// Writes into the type objects already in the slots instead of replacing them, so whatever is not
// restored below keeps its earlier value.
void rebuildBuiltInTypes(ShowState& state, const std::function<void(const std::string&)>& status)
{
    const BuiltInTypeTables& tables = state.extras.builtInTypeTables;
    // Empty tables mean that nothing was loaded or saved yet, and the slots are left alone.
    if (tables.empty())
        return;
    for (int t = 1; t <= kBuiltInTypeSlots; ++t) {
        ClsFixture& type = state.fixtureTypeSlot(t);
        const auto s = static_cast<std::size_t>(t - 1);
        type.taken = tables.taken[s] != 0;
        type.Name = tables.Name[s];
        type.ChannelsUsed = tables.ChannelsUsed[s];
        type.iconpath = tables.iconpath[s];
        type.panRange = tables.panRange[s];
        type.tiltRange = tables.tiltRange[s];
        type.beamAngle = tables.beamAngle[s];
        type.fixtureType = tables.fixtureType[s];
        // Channel names and ranges are restored only for -1, the value captureShowFile stores for
        // a taken slot. For a free slot the fields above are all that is set.
        if (tables.taken[s] != -1)
            continue;
        for (int c = 1; c <= kStoredTypeChannels; ++c) {
            type.setChannel_prop(c, tables.Channel_prop[BuiltInTypeTables::channelElement(t, c)]);
            for (int r = 1; r <= kStoredTypeRanges; ++r) {
                const auto e = BuiltInTypeTables::rangeElement(t, c, r);
                // A range without a name is passed over together with its limits and sends no
                // status text.
                if (tables.properties[e].empty())
                    continue;
                type.setProperties(r, c, tables.properties[e]);
                type.setFrom(r, c, tables.from[e]);
                type.setToo(r, c, tables.too[e]);
                if (status)
                    status("LOADING FIXTURE TRAITS  '" + tables.properties[e] + "'");
            }
        }
    }
}

// Trims free slots from the end of the type table. With slots 3 and 27 taken out of 30, the table
// shrinks to 27 and the count becomes 27; with only slot 3 taken, it shrinks to 25 and the count
// is 3.
int32_t returnLastTakenLightAndRedim(ShowState& state)
{
    int32_t highest = 0;
    const int upper = static_cast<int>(state.fixtureTypes.size()) - 1;
    for (int t = 1; t <= upper; ++t)
        if (state.fixtureTypeSlot(t).taken)
            highest = t;
    const auto before = state.fixtureTypes.size();
    // Never fewer than 25 slots, because saving and rebuilding walk slots 1..25 whether they are
    // taken or not.
    state.resizeFixtureTypes(std::max<int32_t>(kBuiltInTypeSlots, highest));
    // The flag is only ever set here, so a change noted earlier is not lost when the size stays
    // the same.
    if (state.fixtureTypes.size() != before)
        state.showChanged = true;
    state.fixtureTypeCount = highest;
    return highest;
}

} // namespace brillor
