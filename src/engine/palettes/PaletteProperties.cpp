#include "engine/palettes/PaletteProperties.h"

#include "engine/core/ClsFixture.h"
#include "engine/show/ShowState.h"
#include "engine/show/clsPalettePreset.h"

#include <string>
#include <unordered_set>
#include <vector>

namespace brillor {

namespace {

std::string foldedKey(const std::string& text)
{
    std::string key = text;
    for (char& c : key)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return key;
}

bool blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

// One category list with its case-folded keys.
class NameList {
public:
    explicit NameList(std::vector<std::string>& names) : names_(names) { names_.clear(); }
    void add(const std::string& text)
    {
        if (blank(text))
            return;
        if (keys_.insert(foldedKey(text)).second)
            names_.push_back(text);
    }

private:
    std::vector<std::string>& names_;
    std::unordered_set<std::string> keys_;
};

using RoleField = int32_t ClsFixture::*;

// The range text of slot s of the role channel c; empty when the role has no channel or
// no range table (a role on the last position reads past the table).
std::string rangeText(const ClsFixture& type, int32_t c, int s)
{
    if (c <= 0 || rangeColumnOf(c) > ClsFixture::maxChannels)
        return {};
    return type.properties(s, rangeColumnOf(c));
}

// One pass: for each type, slot by slot, the roles of a group in the order given. Roles
// that are walked one after the other per type (the wheels) pass with byRole.
void pass(const ShowState& show, NameList& list, std::initializer_list<RoleField> roles, bool byRole)
{
    const int32_t count = show.fixtureTypeCount;
    for (int32_t t = 1; t <= count; ++t) {
        if (t >= static_cast<int32_t>(show.fixtureTypes.size()))
            break;
        const ClsFixture* type = show.fixtureTypes[static_cast<std::size_t>(t)].get();
        if (!type)
            continue;
        if (byRole) {
            for (RoleField role : roles)
                for (int s = 1; s <= ClsFixture::maxRanges; ++s)
                    list.add(rangeText(*type, type->*role, s));
        } else {
            for (int s = 1; s <= ClsFixture::maxRanges; ++s)
                for (RoleField role : roles)
                    list.add(rangeText(*type, type->*role, s));
        }
    }
}

} // namespace

void addPropertiesToCollection(clsPalettePreset& preset, const ShowState& show)
{
    NameList color(preset.colorProperties), gobo(preset.goboProperties), shutter(preset.shutterProperties),
        beam(preset.beamProperties), function(preset.functionProperties), rotation(preset.rotationProperties),
        speed(preset.speedProperties);
    pass(show, color, {&ClsFixture::colorChannel, &ClsFixture::colorChannel1, &ClsFixture::colorChannel2}, true);
    pass(show, gobo, {&ClsFixture::goboChannel, &ClsFixture::goboChannel1, &ClsFixture::goboChannel2}, true);
    pass(show, shutter, {&ClsFixture::shutterChannel}, false);
    pass(show, beam, {&ClsFixture::focusChannel, &ClsFixture::dimmmerChannel}, false);
    for (RoleField role : {&ClsFixture::irisChannel, &ClsFixture::prismChannel, &ClsFixture::frostChannel,
                           &ClsFixture::zoomChannel})
        pass(show, beam, {role}, false);
    for (RoleField role : {&ClsFixture::controlChannel, &ClsFixture::theColorFunctionChannel,
                           &ClsFixture::colorFunction1, &ClsFixture::colorFunction2, &ClsFixture::goboFunctionChannel})
        pass(show, function, {role}, false);
    for (RoleField role : {&ClsFixture::goboRotationChannel, &ClsFixture::gobo1RotationChannel,
                           &ClsFixture::gobo2RotationChannel, &ClsFixture::prismRotationChannel,
                           &ClsFixture::effectRotationChannel})
        pass(show, rotation, {role}, false);
    pass(show, speed, {&ClsFixture::speedChannel}, false);
}

} // namespace brillor
