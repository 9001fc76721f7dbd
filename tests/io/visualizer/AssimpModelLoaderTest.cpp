// .3ds models through the model library.
#include "io/visualizer/AssimpModelLoader.h"

#include "engine/visualizer/DefaultScenePictures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace brillor::test {
namespace {

TEST(AssimpModelLoaderTest, TheCubeGivesTwelveTriangles)
{
    TempDir dir;
    writeFileBytes(dir / "cube.3ds", cube3ds());
    AssimpModelLoader loader;
    SceneMesh mesh;
    ASSERT_EQ(loader.load(dir / "cube.3ds", mesh), "");
    // Six faces of two triangles each.
    ASSERT_EQ(mesh.triangles.size(), 12u);
    for (const auto& t : mesh.triangles)
        for (const Vec3& p : t) {
            // Exact comparison works because 1 and -1 have exact float values; any scaling or
            // shifting of the model on loading would show here.
            EXPECT_EQ(std::fabs(p.x), 1.0f);
            EXPECT_EQ(std::fabs(p.y), 1.0f);
            EXPECT_EQ(std::fabs(p.z), 1.0f);
        }
}

TEST(AssimpModelLoaderTest, DamagedFilesGiveTheErrorText)
{
    TempDir dir;
    writeFileBytes(dir / "text.3ds", "this is not a model\n");
    // Starts like a real model but ends after 120 bytes, unlike the text file, which is wrong from
    // its first byte.
    writeFileBytes(dir / "cut.3ds", cube3ds().substr(0, 120));
    AssimpModelLoader loader;
    for (const char* name : {"text.3ds", "cut.3ds", "missing.3ds"}) {
        SCOPED_TRACE(name);
        SceneMesh mesh;
        // One triangle is put in beforehand, so a failed load that clears or adds to the mesh is
        // noticed.
        mesh.triangles.push_back({});
        const std::string error = loader.load(dir / name, mesh);
        // Finding the text at position 0 means the error begins with it; details may follow.
        EXPECT_EQ(error.rfind(kModelLoadError, 0), 0u) << error;
        EXPECT_EQ(mesh.triangles.size(), 1u); // untouched
    }
}

} // namespace
} // namespace brillor::test
