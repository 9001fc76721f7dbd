/*
 * Keeps the icons in a vector indexed by fixture number and answers from it together with the
 * show's own fixture rows. layoutFixtures hands this object to fixtureLayout as the icon store,
 * and visibleTile reads the visibility set through setIconVisible. Only setFixtureName grows the
 * vector; the other calls ignore a number beyond it or answer empty.
 */
#include "engine/patch/StageViewStandIn.h"

#include "engine/patch/FixtureLayout.h"

namespace brillor {

namespace {

const std::string& viewOf(const PlacedFixture& p)
{
    // Static because the function returns a reference, which must outlive the call.
    static const std::string first = "View 1";
    return p.fixtureView.empty() ? first : p.fixtureView;
}

} // namespace

void StageViewStandIn::layoutFixtures(int start) { fixtureLayout(analyses_, *this, start, false); }

std::string StageViewStandIn::myFixtureName(int32_t fixture) const
{
    return fixture >= 1 && fixture <= iconCount() ? icons_[static_cast<std::size_t>(fixture)].name : std::string();
}

void StageViewStandIn::setFixtureName(int32_t fixture, const std::string& name)
{
    if (fixture < 1)
        return;
    // Index 0 is unused, hence the extra element: naming fixture 5 when 2 icons exist makes the
    // size 6, with icons 3 and 4 nameless and hidden.
    if (fixture > iconCount())
        icons_.resize(static_cast<std::size_t>(fixture) + 1);
    icons_[static_cast<std::size_t>(fixture)].name = name;
}

void StageViewStandIn::setIconVisible(int32_t fixture, bool visible)
{
    if (fixture >= 1 && fixture <= iconCount())
        icons_[static_cast<std::size_t>(fixture)].visible = visible;
}

std::optional<StageTile> StageViewStandIn::visibleTile(int32_t fixture) const
{
    // Icons and fixture rows grow separately, so the number must lie inside both tables.
    if (fixture < 1 || fixture > iconCount() || !icons_[static_cast<std::size_t>(fixture)].visible ||
        fixture >= static_cast<int32_t>(show_.fixtures.size()))
        return std::nullopt;
    const PlacedFixture& p = show_.fixtures[static_cast<std::size_t>(fixture)];
    if (viewOf(p) != currentView)
        return std::nullopt;
    return StageTile{p.fixtureIconLeft, p.fixtureIconTop};
}

bool StageViewStandIn::isCurrentLayerMatrix() const
{
    for (int32_t f = 1; f <= show_.fixtureCount && f < static_cast<int32_t>(show_.fixtures.size()); ++f) {
        const PlacedFixture& p = show_.fixtures[static_cast<std::size_t>(f)];
        if (p.fixtureMatrixFlag == "YesMatrix" && p.fixtureMatrixName == currentView)
            return true;
    }
    return false;
}

} // namespace brillor
