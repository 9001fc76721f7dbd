// The DMX timing window itself, driven as the operator would.

#include "ui/output/FrmDmxTiming.h"

#include "engine/output/DmxDongleCollection.h"
#include "engine/show/ShowState.h"
#include "support/FakeDmxInterface.h"

#include <QCheckBox>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace brillor {
namespace {

// The factory hands out the two fakes in order, so first becomes collection.at(0) and second
// collection.at(1). The window's last argument counts from 1, so at(1) goes with 2.
struct TimingWindowView : ::testing::Test {
    std::shared_ptr<test::FakeDmxInterface> first = std::make_shared<test::FakeDmxInterface>();
    std::shared_ptr<test::FakeDmxInterface> second = std::make_shared<test::FakeDmxInterface>();
    test::FakeDmxTransportFactory factory{{first, second}};
    ShowState show;
    DmxDongleCollection collection{factory, show, {}};

    void SetUp() override
    {
        show.redimForMoreUniverses(512);
        // Set before the scan, so the record is in place whenever the interface is first read.
        second->timingState = {0x00, 0x03, 0x00, 0x64, 0x0C, 0x02, 0x00, 0x22};
        collection.scanInterfaces();
        ASSERT_EQ(collection.count(), 2);
    }
    // Finds a spin box by its object name. findChild gives null for an unknown name, so the name
    // must match the window's exactly.
    static int value(QWidget& w, const char* name) { return w.findChild<QSpinBox*>(name)->value(); }
};

TEST_F(TimingWindowView, showsTheRecordOfTheInterfaceChosenInPreferences)
{
    FrmDmxTiming window(&collection.at(1), &factory, 2);
    window.formLoad();
    EXPECT_EQ(window.windowTitle(), "DMX512 Timing ");
    EXPECT_EQ(value(window, "txtStartCode"), 3);
    EXPECT_EQ(value(window, "txtBreakToBreak"), 1404);
    EXPECT_EQ(value(window, "txtBreakTime"), 200);
    EXPECT_EQ(value(window, "txtMarkAfterBreak"), 24);
    EXPECT_EQ(value(window, "txtInterByteDelay"), 0x22);
    EXPECT_FALSE(window.findChild<QCheckBox*>("chkUseDefaults")->isChecked());
}

TEST_F(TimingWindowView, clickingStandardDefaultsWritesTheFlagAndKeepsTheBoxTicked)
{
    FrmDmxTiming window(&collection.at(1), &factory, 2);
    window.formLoad();
    window.show();
    auto* box = window.findChild<QCheckBox*>("chkUseDefaults");
    QTest::mouseClick(box, Qt::LeftButton);
    // Ticking the box makes the window change its own spin boxes, and those changes must not clear
    // the tick, as an operator's step does further down.
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(value(window, "txtBreakToBreak"), 1204);
    EXPECT_EQ(value(window, "txtInterByteDelay"), 0);
    ASSERT_FALSE(second->timingWrites.empty());
    // Byte 1 of the written record carries the defaults flag: 0xFF when ticked, 0x00 otherwise.
    EXPECT_EQ(second->timingWrites.back()[1], 0xFF);
    // The window was opened on the second interface, so the first must receive nothing.
    EXPECT_TRUE(first->timingWrites.empty());

    // Stepping a value clears the box and writes the record without the flag.
    window.findChild<QSpinBox*>("txtBreakTime")->setValue(180);
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(second->timingWrites.back()[1], 0x00);
    EXPECT_EQ(value(window, "txtBreakTime"), 180);
}

TEST_F(TimingWindowView, factorySettingsBoxWritesInterByteDelayTwenty)
{
    FrmDmxTiming window(&collection.at(0), &factory, 1);
    window.formLoad();
    window.show();
    QTest::mouseClick(window.findChild<QCheckBox*>("chkSetNewDefauts"), Qt::LeftButton);
    // Decimal 20 is 0x14 in the record compared below.
    EXPECT_EQ(value(window, "txtInterByteDelay"), 20);
    // The repeat byte (20 on this interface) is not one of the five and stays as read.
    EXPECT_EQ(first->timingWrites.back(),
              (std::vector<uint8_t>{0x09, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x14, 0x14, 0x00, 0x20}));
}

} // namespace
} // namespace brillor
