// The remembered answer of whether a work-area window is covered must follow every change of
// the work area's windows that can cover or uncover it: a stale "covered" leaves a window
// the operator sees frozen, a stale "uncovered" costs the tick its redraws.
#include "ui/core/WorkAreaCover.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brillor {
namespace {

// One WorkAreaCover is asked again after every step, so it holds the answer from the step before
// when the next change comes.
TEST(WorkAreaCover, FollowsEveryChangeOfTheWindowsAboveAndOfTheWindowItself)
{
    QMdiArea area;
    area.resize(1200, 800);
    const auto addFrame = [&area](QRect at) {
        // Without a frame there is no title bar or border to upset the rectangles the steps rely
        // on.
        QMdiSubWindow* frame = area.addSubWindow(new QLabel(QStringLiteral("window")), Qt::FramelessWindowHint);
        frame->setGeometry(at);
        frame->show();
        return frame;
    };
    QMdiSubWindow* mine = addFrame({100, 100, 300, 200});
    QWidget& content = *mine->widget();
    QMdiSubWindow* above = addFrame({50, 50, 500, 400});
    area.show();
    WorkAreaCover cover;
    // The second window spans 50 to 550 across and 50 to 450 down, and so encloses the first one's
    // 100 to 400 by 100 to 300. Asking now also gives the cover an answer to remember.
    ASSERT_TRUE(cover.covered(content));

    // Filled in by the step "a new one over it" and read by later ones, which works because the
    // steps capture it by reference.
    QMdiSubWindow* added = nullptr;
    const QRect whole(50, 50, 500, 400);
    struct Step {
        std::string what;
        std::function<void()> act;
        bool covered;
    };
    // The order matters, as each step starts from what the earlier ones left. Covering must be
    // complete: "shrunk" leaves the upper window reaching only to 250, 250, so part of the lower
    // one shows and the answer is false. Except for "the work area shown", each step flips the
    // answer, so a missed change shows up as a stale value.
    const std::vector<Step> steps = {
        {"moved off", [&] { above->move(600, 50); }, false},
        {"moved back", [&] { above->move(50, 50); }, true},
        {"shrunk", [&] { above->resize(200, 200); }, false},
        {"grown again", [&] { above->setGeometry(whole); }, true},
        {"hidden", [&] { above->hide(); }, false},
        {"shown", [&] { above->show(); }, true},
        {"minimised", [&] { above->showMinimized(); }, false},
        {"restored",
         [&] {
             // The geometry is set again after restoring, so the result does not depend on the
             // size Qt brings back.
             above->showNormal();
             above->setGeometry(whole);
         },
         true},
        {"mine raised", [&] { mine->raise(); }, false},
        {"the other raised", [&] { above->raise(); }, true},
        {"mine stacked over it", [&] { above->stackUnder(mine); }, false},
        {"the other lowered under it", [&] { mine->lower(); }, true},
        {"the other closed", [&] { delete above; }, false},
        {"a new one over it", [&] { added = addFrame(whole); }, true},
        {"mine moved out from under", [&] { mine->move(700, 500); }, false},
        {"mine moved back under", [&] { mine->move(100, 100); }, true},
        {"mine hidden", [&] { mine->hide(); }, false},
        {"mine shown under the new one",
         [&] {
             // Showing a window may also bring it to the front, so the other one is raised
             // afterwards to settle the order.
             mine->show();
             added->raise();
         },
         true},
        {"the work area hidden", [&] { area.hide(); }, false},
        // Shown again, the work area brings its active window up.
        {"the work area shown", [&] { area.show(); }, false},
        {"the new one raised again", [&] { added->raise(); }, true},
    };
    for (const Step& step : steps) {
        step.act();
        // Worked out afresh, without the remembered answer, to prove that the step made the
        // situation it names. It stops the test on failure, since later steps build on this one,
        // while the check of the cover below lets them go on.
        ASSERT_EQ(coveredInWorkArea(content), step.covered) << step.what << ": the step itself is wrong";
        EXPECT_EQ(cover.covered(content), step.covered) << step.what;
    }
}

TEST(WorkAreaCover, FollowsTheWindowIntoAnotherWorkArea)
{
    QMdiArea first, second;
    for (QMdiArea* area : {&first, &second}) {
        area->resize(800, 600);
        area->show();
    }
    auto* content = new QLabel(QStringLiteral("window"));
    QMdiSubWindow* frame = first.addSubWindow(content, Qt::FramelessWindowHint);
    frame->setGeometry(0, 0, 200, 200);
    frame->show();
    QMdiSubWindow* over = second.addSubWindow(new QLabel(QStringLiteral("over")), Qt::FramelessWindowHint);
    over->setGeometry(0, 0, 400, 400);
    over->show();
    WorkAreaCover cover;
    // Alone in the first work area, the window is uncovered, and the cover now remembers that for
    // this place.
    ASSERT_FALSE(cover.covered(*content));

    // The frame is taken out and handed to the second area with the content still inside it, so
    // the content's direct parent stays the same and the change happens one level higher.
    first.removeSubWindow(frame);
    QMdiSubWindow* moved = second.addSubWindow(frame);
    moved->setGeometry(0, 0, 200, 200);
    moved->show();
    // A newly added window may land on top, so the larger one is raised to cover it: 400 by 400
    // over 200 by 200 at the same corner.
    over->raise();
    ASSERT_TRUE(coveredInWorkArea(*content));
    EXPECT_TRUE(cover.covered(*content));
}

} // namespace
} // namespace brillor
