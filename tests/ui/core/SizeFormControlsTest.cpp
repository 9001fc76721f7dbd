// clsSizeFormControls on real widgets: a window recorded at 400 x 200 pixels (6000 x 3000
// twips) and resized; only widgets tagged exactly "Size" follow, a combo box keeps its
// height, and a label's font grows with a taller window and keeps its size when it shrinks.
#include "ui/core/clsSizeFormControls.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace brillor::test {
namespace {

struct Window {
    Window()
    {
        w.resize(400, 200);
        label = new QLabel(QStringLiteral("Name"), &w);
        label->setGeometry(20, 40, 80, 20);
        QFont f = label->font();
        f.setPointSize(8);
        label->setFont(f);
        clsSizeFormControls::tagForSize(label);
        combo = new QComboBox(&w);
        combo->setGeometry(120, 40, 80, 24);
        clsSizeFormControls::tagForSize(combo);
        lower = new QPushButton(QStringLiteral("lower"), &w);
        lower->setGeometry(10, 10, 50, 20);
        lower->setProperty(clsSizeFormControls::kTagProperty, QStringLiteral("size"));
        none = new QPushButton(QStringLiteral("none"), &w);
        none->setGeometry(60, 10, 50, 20);
        sizer.GetLocation(w);
    }
    QWidget w;
    QLabel* label;
    QComboBox* combo;
    QPushButton* lower;
    QPushButton* none;
    clsSizeFormControls sizer;
};

TEST(SizeFormControlsTest, TaggedControlsFollowTheWindowAndFontsGrowOnly)
{
    Window win;
    ASSERT_EQ(win.sizer.model().locations.size(), 2u);
    win.w.resize(600, 300);
    win.sizer.ResizeControls(win.w);
    EXPECT_EQ(win.label->geometry(), QRect(30, 60, 120, 30));
    EXPECT_EQ(win.label->font().pointSize(), 12);
    EXPECT_EQ(win.combo->geometry(), QRect(180, 60, 120, 24)) << "a combo box keeps its height";
    EXPECT_EQ(win.lower->geometry(), QRect(10, 10, 50, 20)) << "tag \"size\" does not take part";
    EXPECT_EQ(win.none->geometry(), QRect(60, 10, 50, 20));
    EXPECT_DOUBLE_EQ(win.sizer.getXSize(), 1.5);

    win.w.resize(200, 100);
    win.sizer.ResizeControls(win.w);
    EXPECT_EQ(win.label->geometry(), QRect(10, 20, 40, 10));
    EXPECT_EQ(win.label->font().pointSize(), 12) << "a lower window keeps the font";
}

TEST(SizeFormControlsTest, NothingRecordedMovesNothing)
{
    QWidget w;
    w.resize(400, 200);
    auto* b = new QPushButton(&w);
    b->setGeometry(10, 10, 50, 20);
    clsSizeFormControls sizer;
    w.resize(800, 400);
    sizer.ResizeControls(w); // before GetLocation: no division by a design size of 0
    EXPECT_EQ(b->geometry(), QRect(10, 10, 50, 20));
}

} // namespace
} // namespace brillor::test
