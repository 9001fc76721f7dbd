#include "engine/core/BmpBytes.h"
#include "support/TempDir.h"
#include "ui/visualizer/QtTextureStore.h"

#include <gtest/gtest.h>

namespace brillor::test {
namespace {

QColor centre(const QImage& image) { return image.pixelColor(image.width() / 2, image.height() / 2); }

// A gobo's picture is tinted with its beam's colour; the tint is kept between frames, so a
// new colour or a reloaded picture must never give back the old tint.
TEST(QtTextureStoreTest, TintFollowsTheColourAndAReloadedPicture)
{
    TempDir dir;
    writeFileBytes(dir / "white.bmp", bmpBytes(8, 8, [](int32_t, int32_t) -> uint32_t { return 0xFFFFFF; }));
    writeFileBytes(dir / "grey.bmp", bmpBytes(8, 8, [](int32_t, int32_t) -> uint32_t { return 0x808080; }));
    QtTextureStore store;
    ASSERT_EQ(store.load(1, dir / "white.bmp"), "");

    EXPECT_EQ(centre(store.tinted(1, QColor(255, 0, 0))), QColor(255, 0, 0));
    EXPECT_EQ(centre(store.tinted(1, QColor(0, 0, 255))), QColor(0, 0, 255));
    EXPECT_EQ(centre(store.tinted(1, QColor(255, 0, 0))), QColor(255, 0, 0));
    EXPECT_EQ(centre(store.image(1)), QColor(255, 255, 255)) << "the picture itself stays untinted";

    ASSERT_EQ(store.load(1, dir / "grey.bmp"), "");
    const QColor grey = centre(store.tinted(1, QColor(255, 0, 0)));
    EXPECT_NEAR(grey.red(), 128, 2);
    EXPECT_EQ(grey.green(), 0);

    EXPECT_TRUE(store.tinted(2, QColor(255, 0, 0)).isNull()) << "no picture under that number";
    store.clear();
    EXPECT_TRUE(store.tinted(1, QColor(255, 0, 0)).isNull());
}

} // namespace
} // namespace brillor::test
