/*
 * Checks when a table read from a show's patch has to be read again. read ties the watch to a show
 * and marks it as up to date, stale only asks, and raisePatchChanged on that show or invalidate on
 * the watch makes it stale again. A watch follows the show it read last.
 */
#include "engine/show/PatchWatch.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

using namespace brillor;

// A table read from the patch is read again exactly when the show says its patch changed.
TEST(PatchWatch, StaleUntilReadAndAgainAfterEachPatchChange)
{
    ShowState show;
    PatchWatch watch;
    EXPECT_TRUE(watch.stale(show)) << "nothing read yet";
    watch.read(show);
    EXPECT_FALSE(watch.stale(show));
    show.raisePatchChanged();
    EXPECT_TRUE(watch.stale(show));
    EXPECT_TRUE(watch.stale(show)) << "asking does not clear the flag";
    watch.read(show);
    EXPECT_FALSE(watch.stale(show));
    watch.invalidate();
    EXPECT_TRUE(watch.stale(show));
}

TEST(PatchWatch, ReadWithoutAskingStillHearsTheNextChange)
{
    ShowState show;
    PatchWatch watch;
    // read alone must start the listening; a watch that subscribed in stale would miss the change
    // below.
    watch.read(show);
    show.raisePatchChanged();
    EXPECT_TRUE(watch.stale(show));
}

TEST(PatchWatch, AnotherShowIsStaleAndOnlyItsChangesCount)
{
    ShowState first;
    ShowState second;
    PatchWatch watch;
    watch.read(first);
    EXPECT_TRUE(watch.stale(second));
    watch.read(second);
    first.raisePatchChanged();
    EXPECT_FALSE(watch.stale(second));
    second.raisePatchChanged();
    EXPECT_TRUE(watch.stale(second));
}

// A show made where a destroyed one lay is another show: its patch was never read.
TEST(PatchWatch, ShowMadeInTheSamePlaceAsADestroyedOneIsStale)
{
    std::optional<ShowState> show;
    show.emplace();
    const ShowState* place = &*show;
    PatchWatch watch;
    watch.read(*show);
    show.reset();
    show.emplace();
    // The optional builds its value in place, so the address is the same. Without that the test
    // would not show that comparing addresses is too little.
    ASSERT_EQ(&*show, place);
    EXPECT_TRUE(watch.stale(*show));
    watch.read(*show);
    show->raisePatchChanged();
    EXPECT_TRUE(watch.stale(*show)) << "the watch hears the new show";
}

TEST(PatchWatch, CopiesStartStaleAndMovesKeepListening)
{
    ShowState show;
    PatchWatch watch;
    watch.read(show);
    PatchWatch copy(watch);
    EXPECT_TRUE(copy.stale(show));
    copy.read(show);
    EXPECT_FALSE(watch.stale(show));

    PatchWatch moved(std::move(watch));
    EXPECT_FALSE(moved.stale(show));
    show.raisePatchChanged();
    EXPECT_TRUE(moved.stale(show));
    EXPECT_TRUE(copy.stale(show)) << "the copy has a token of its own";
    // The two are moved and copy. A move that subscribed anew and left the old subscription behind
    // would make it three.
    EXPECT_EQ(show.patchChanged.subscriberCount(), 2u);
}
