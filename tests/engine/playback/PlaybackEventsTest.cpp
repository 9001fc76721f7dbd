// The preset events a playback keeps: equal events replaced, by step while the playback
// stands, in every step while it runs.
#include "StepEditingFixture.h"

#include "engine/playback/PlaybackEvents.h"
#include "engine/show/DeskPresetEvents.h"

namespace brillor::test {
namespace {

// Feeds events into one playback's collection and reads back what survived as name and step. An
// incoming event first displaces its equals, matched by fixture list and, while stopped, by step
// too, and is then stored unless it is a pure delete. Storing also makes the desk's list the same
// shared object as the playback's, so later desk edits show in both.
class PlaybackEventsTest : public StepEditingFixture {
protected:
    // The name plays no part in matching; it only shows which event survived.
    clsEvent event(const std::string& fixtures, int32_t step, const std::string& name = "")
    {
        clsEvent e;
        e.eventType = "colour";
        e.setEventFixtureNumbers(fixtures);
        e.eventStepNumber = step;
        e.eventName = name;
        return e;
    }
    std::vector<std::string> stored()
    {
        std::vector<std::string> out;
        for (const clsEvent& e : *returnCollection(*a))
            out.push_back(e.eventName + "@" + std::to_string(e.eventStepNumber));
        return out;
    }
    void receive(clsEvent e, bool running) { recieveEvent(*a, e, running); }
};

TEST_F(PlaybackEventsTest, StoppedReplacesTheSameStepRunningReplacesEveryStep)
{
    receive(event("1,2", 3, "old3"), false);
    receive(event("1,2", 5, "old5"), false);
    receive(event("1,2", 5, "new5"), false);
    EXPECT_EQ(stored(), (std::vector<std::string>{"old3@3", "new5@5"}));

    // Running, the event clears both step 3 and step 5 and is itself stored under step 1, not its
    // own 5.
    receive(event("1,2", 5, "live"), true);
    EXPECT_EQ(stored(), (std::vector<std::string>{"live@1"}));
}

TEST_F(PlaybackEventsTest, FixtureListsMustMatchExactly)
{
    receive(event("1,2", 3, "a"), false);
    // The inner space makes this a different list, so "a" stays until the next event replaces it.
    receive(event("1, 2", 3, "b"), false);
    receive(event("  1,2 ", 3, "c"), false); // trimmed: equal to "1,2"
    EXPECT_EQ(stored(), (std::vector<std::string>{"b@3", "c@3"}));
}

TEST_F(PlaybackEventsTest, WhatIsStoredAndWhatTheDeskListBecomes)
{
    const SharedEventCollection deskBefore = context.presetEvents.eventCollection;
    clsEvent remove = event("1,2", 3);
    remove.justDelete = true;
    receive(event("1,2", 3, "kept"), false);
    ASSERT_EQ(context.presetEvents.eventCollection, returnCollection(*a)); // shared, not copied
    // Puts the old desk list back, otherwise the check after the delete could not tell whether the
    // delete had switched it.
    context.presetEvents.eventCollection = deskBefore;

    receive(remove, false);
    EXPECT_TRUE(stored().empty());
    EXPECT_EQ(context.presetEvents.eventCollection, deskBefore); // a delete leaves the desk list

    for (const char* none : {"0", "", " "})
        receive(event(none, 1, "none"), false);
    EXPECT_TRUE(stored().empty());
    // Only a lone 0 is refused; a 0 within a longer list is stored. Storing also shares the
    // collection with the desk again, which the renumbering below depends on.
    receive(event("0,5", 1, "two"), false);
    receive(event("7", 1, "one"), false);
    EXPECT_EQ(stored(), (std::vector<std::string>{"two@1", "one@1"}));

    // The desk's renumbering reaches the playback's own list.
    context.presetEvents.myPresetCls().changeMyStepNumber(1, 4);
    EXPECT_EQ(stored(), (std::vector<std::string>{"two@4", "one@4"}));
}

} // namespace
} // namespace brillor::test
