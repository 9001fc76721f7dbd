/*
 * Sends hand-made wheel events to a window and its button and checks which target a MouseWheelHook
 * calls, and with what values. A target is tied to a widget with wheelHook, and from then on the
 * pointer's screen position decides whether that target hears the wheel. A recording target keeps
 * the calls, so the tests can check both their number and their contents.
 */
#include "ui/mainwindow/MouseWheelHook.h"

#include <QApplication>
#include <QPushButton>
#include <QWheelEvent>
#include <QWidget>
#include <gtest/gtest.h>

namespace brillor {
namespace {

// Keeps the calls in order of arrival; the defaulted comparison lets a test match all four values
// of a call at once.
struct RecordingTarget final : MouseWheelTarget {
    struct Call {
        int32_t keys, rotation, x, y;
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> calls;
    void mouseWheel(int32_t keys, int32_t rotation, int32_t x, int32_t y) override { calls.push_back({keys, rotation, x, y}); }
};

// Takes the pointer in screen coordinates and derives the local position from it, so the two agree
// even when the point lies outside the receiver. A delta of 120 is one notch.
void turn(QWidget* receiver, QPoint global, int delta, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    const QPoint local = receiver->mapFromGlobal(global);
    QWheelEvent e(local, global, QPoint(), QPoint(0, delta), Qt::NoButton, mods, Qt::NoScrollPhase, false);
    QApplication::sendEvent(receiver, &e);
}

// Members are destroyed in reverse order, so the hook goes first, while the window and target it
// was given still exist. The button belongs to the window.
struct WheelFixture : ::testing::Test {
    QWidget window;
    QPushButton* button = new QPushButton("x", &window);
    RecordingTarget target;
    MouseWheelHook hook;
    void SetUp() override
    {
        window.setGeometry(100, 100, 300, 200);
        button->setGeometry(10, 10, 80, 30);
        window.show();
    }
};

TEST_F(WheelFixture, aNotchOverAHookedWindowReachesItsTargetOnce)
{
    hook.wheelHook(&window, &target);
    hook.wheelHook(&window, &target); // a second hook changes nothing
    const QPoint inside = button->mapToGlobal(QPoint(5, 5));
    // The event goes to the button although only the window is hooked, so the hook must also cover
    // the window's children.
    turn(button, inside, -120, Qt::ShiftModifier | Qt::ControlModifier);
    ASSERT_EQ(target.calls.size(), 1u);
    // Shift (0x04) and Control (0x08) arrive combined as 0x0C, and the position stays in screen
    // coordinates.
    EXPECT_EQ(target.calls[0], (RecordingTarget::Call{0x0C, -120, inside.x(), inside.y()}));
}

TEST_F(WheelFixture, outsideTheWindowOrUnhookedNothingIsCalled)
{
    hook.wheelHook(&window, &target);
    // The window receives this event, but the point is 50 pixels left of its edge, so the position
    // alone must rule it out.
    turn(&window, window.mapToGlobal(QPoint(-50, 10)), 120);
    EXPECT_TRUE(target.calls.empty());
    hook.wheelUnHook(&window);
    turn(button, button->mapToGlobal(QPoint(5, 5)), 120);
    EXPECT_TRUE(target.calls.empty());
}

TEST_F(WheelFixture, negativeScreenPositionsPassThrough)
{
    // Puts the window left of the screen's origin: a point 200 pixels inside it is still near x =
    // -200.
    window.move(-400, 50);
    hook.wheelHook(&window, &target);
    const QPoint inside = window.mapToGlobal(QPoint(200, 150));
    turn(&window, inside, 240);
    ASSERT_EQ(target.calls.size(), 1u);
    EXPECT_LT(target.calls[0].x, 0);
    EXPECT_EQ(target.calls[0].rotation, 240);
}

TEST_F(WheelFixture, aHookedControlHandsTheWheelToItsWindowWhenThePointerIsBesideIt)
{
    RecordingTarget windowTarget;
    hook.wheelHook(&window, &windowTarget);
    hook.wheelHook(button, &target);
    // The button covers x 10 to 89 and y 10 to 39 of the window, so (200, 150) is inside the
    // window but beside the button.
    const QPoint beside = window.mapToGlobal(QPoint(200, 150));
    const QPoint local = button->mapFromGlobal(beside);
    QWheelEvent e(local, beside, QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // Qt events start out accepted, so the flag is cleared before sending.
    e.setAccepted(false);
    QApplication::sendEvent(button, &e);
    ASSERT_EQ(windowTarget.calls.size(), 1u);
    EXPECT_EQ(windowTarget.calls[0].rotation, 120);
    EXPECT_TRUE(target.calls.empty());
}

} // namespace
} // namespace brillor
