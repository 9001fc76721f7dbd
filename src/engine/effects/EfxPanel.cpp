/*
 * Works out which channel functions and value names the fixtures selected on the stage have in
 * common, and fills the panel's lists and boxes from them. The scan of the selection sets the
 * shared selection count and then refills the value lists; picking a function refills only the
 * value lists, so it relies on the count left by the last scan. Filling the lists clicks the value
 * boxes by code, and a click derives the preview from the box's text. The changed notice tells the
 * view to redraw.
 */
#include "EfxPanel.h"

#include "engine/core/StoredPath.h"
#include "engine/core/VbNumbers.h"
#include "engine/effects/EffectSteps.h"
#include "engine/show/ShowState.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <stdexcept>

namespace brillor {

namespace {
constexpr int kRolePositions = 36;
constexpr int kValuePositions = 35;

std::string lower(std::string text)
{
    for (char& ch : text)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return text;
}

std::string trimmed(const std::string& text)
{
    const auto a = text.find_first_not_of(' ');
    if (a == std::string::npos)
        return {};
    return text.substr(a, text.find_last_not_of(' ') - a + 1);
}

std::string lastFour(const std::string& text) { return text.size() <= 4 ? text : text.substr(text.size() - 4); }
} // namespace

void EfxPanel::getCHannelsForSelectedFixtures()
{
    if (!visible)
        return;
    ShowState& show = steps_.show();
    selectionCount_ = 0;
    try {
        std::vector<std::string> offered;
        std::map<std::string, int32_t> carried;
        std::set<int> typesTaken;
        for (int32_t f = 1; f <= show.fixtureCount; ++f) {
            if (!steps_.isSelected(f))
                continue;
            const int type = show.fixtures.at(static_cast<std::size_t>(f)).fixtureType;
            const ClsFixture& t = show.fixtureTypeSlot(type);
            // A type offers its functions once, from its first selected fixture, while every
            // selected fixture adds to the tally. With two fixtures of one type and one of
            // another, a function found once in each reaches 3, equal to the count, and is kept;
            // one missing from the third fixture stops at 2.
            const bool first = typesTaken.insert(type).second;
            ++selectionCount_;
            for (int p = 1; p <= kRolePositions; ++p) {
                const std::string& role = t.Channel_prop(p);
                if (first)
                    offered.push_back(role);
                ++carried[role];
            }
        }
        channelList.clear();
        for (const std::string& role : offered) {
            // An empty position is no function to offer.
            if (role.empty() || carried[role] != selectionCount_)
                continue;
            if (std::find(channelList.begin(), channelList.end(), role) == channelList.end())
                channelList.push_back(role);
        }
    } catch (const std::exception& e) {
        steps_.tell(std::string("Error in getChannelsForSelectedFixtures: ") + e.what());
        notify();
        return;
    }
    // The function name must be in place before the value lists are filled, as they match
    // positions against it.
    channelText = fxChannelName_;
    fillValueLists();
    notify();
}

void EfxPanel::fillValueLists()
{
    ShowState& show = steps_.show();
    value1.list.clear();
    value2.list.clear();
    std::vector<std::string> collected;
    for (int32_t f = 1; f <= show.fixtureCount; ++f) {
        if (!steps_.isSelected(f))
            continue;
        const ClsFixture& t = show.fixtureTypeSlot(show.fixtures.at(static_cast<std::size_t>(f)).fixtureType);
        for (int p = 1; p <= kValuePositions; ++p) {
            if (t.Channel_prop(p) != channelText)
                continue;
            for (int k = 1; k <= ClsFixture::maxRanges; ++k) {
                const std::string& name = t.properties(k, rangeColumnOf(p));
                if (!name.empty())
                    collected.push_back(lower(name));
            }
        }
    }
    // A name is offered once for every time each selected fixture carries it.
    std::map<std::string, int32_t> count;
    for (const std::string& name : collected)
        if (++count[name] == selectionCount_) {
            value2.list.push_back(name);
            // Resetting the tally starts the next round: with two fixtures selected, "open"
            // collected four times is listed at the second and at the fourth.
            count[name] = 0;
        }
    value1.list = value2.list;
    if (!value1.list.empty()) {
        value1.text = value1.list.front();
        cmbValue1_Click();
    }
    // Value 2 takes the second name; with fewer than two it falls back to the number 0 and its
    // preview is left as it was.
    if (value2.list.size() < 2) {
        value2.text = "0";
    } else {
        value2.text = value2.list[1];
        cmbValue2_Click();
    }
}

void EfxPanel::cmbChannelList_Click()
{
    fillValueLists();
    value1.enabled = value2.enabled = true;
    // The previews are cleared after the fill, because filling clicks the boxes and sets them.
    preview1 = preview2 = EfxPreview{};
    notify();
}

EfxPreview EfxPanel::previewFor(const std::string& text) const
{
    EfxPreview p;
    if (text.empty())
        return p;
    const std::string tail = lastFour(text);
    // The fourth character from the end decides, or the first of a shorter text: "255" begins with
    // a digit and becomes a swatch of colour 255, while "red.bmp" ends in ".bmp" and goes to the
    // picture lookup.
    if (std::isdigit(static_cast<unsigned char>(tail.front()))) {
        p.kind = EfxPreview::Kind::Swatch;
        p.colour = static_cast<int32_t>(strictNumber(text));
        return p;
    }
    const std::string ending = lower(trimmed(tail));
    if (ending == ".bmp" || ending == ".ico") {
        const std::filesystem::path file = resolveStoredPath(programFolder / "images", text);
        if (!file.empty()) {
            p.kind = EfxPreview::Kind::Picture;
            p.picture = file;
        }
    }
    return p;
}

void EfxPanel::valueClick(EfxValueBox& box, EfxPreview& preview)
{
    if (box.text.empty())
        return;
    try {
        preview = previewFor(box.text);
    } catch (const std::exception&) {
        // A name that only looks like a number shows nothing new.
        return;
    }
    const std::string ending = lower(trimmed(lastFour(box.text)));
    if (preview.kind == EfxPreview::Kind::Picture && ending == ".ico")
        box.white = true;
    notify();
}

void EfxPanel::sldrLowValue_Scroll(int32_t value)
{
    sldrLowValue = value;
    value1.text = std::to_string(value);
    if (value2.text.empty())
        value2.text = "0";
    value1.enabled = false;
    notify();
}

void EfxPanel::sldrHighValue_Scroll(int32_t value)
{
    sldrHighValue = value;
    value2.text = std::to_string(value);
    value2.enabled = false;
    notify();
}

} // namespace brillor
