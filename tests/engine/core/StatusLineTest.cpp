/*
 * Checks that showStatusText sends a text to just one of two outputs, chosen by its flag, using a
 * fake that records both.
 */
#include "engine/core/StatusLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace brillor;

namespace {
struct RecordingStatus : StatusLine {
    std::vector<std::string> topBar;
    std::vector<std::string> titles;
    void printOnTopBar(const std::string& text) override { topBar.push_back(text); }
    void setMainWindowTitle(const std::string& text) override { titles.push_back(text); }
};
} // namespace

TEST(StatusLine, ConsoleModePrintsOnTheTopBarElseTitlesTheMainWindow)
{
    RecordingStatus status;
    showStatusText(status, true, "Loading show");
    showStatusText(status, false, "Searching interfaces");
    // Whole lists are compared, so a text sent twice or to both outputs fails too.
    EXPECT_EQ(status.topBar, std::vector<std::string>{"Loading show"});
    EXPECT_EQ(status.titles, std::vector<std::string>{"Searching interfaces"});
}
