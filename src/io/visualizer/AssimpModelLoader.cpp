/*
 * Loads a model through Assimp and flattens its meshes into one list of triangles. The import
 * steps bake the node transforms into the vertices, so the loop can read every mesh directly
 * without walking the node tree. An empty string means success; a failure returns a message with
 * the common prefix.
 */
#include "io/visualizer/AssimpModelLoader.h"

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <system_error>

namespace brillor {

std::string AssimpModelLoader::load(const std::filesystem::path& file, SceneMesh& mesh)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        return std::string(kModelLoadError) + "file not found: " + file.string();
    Assimp::Importer importer;
    const aiScene* scene =
        importer.ReadFile(file.string(), aiProcess_Triangulate | aiProcess_PreTransformVertices |
                                             aiProcess_SortByPType | aiProcess_ValidateDataStructure);
    // Assimp can return a scene that it marks incomplete, so a non-null pointer alone does not
    // prove success.
    if (!scene || !scene->mRootNode || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE))
        return std::string(kModelLoadError) + importer.GetErrorString();
    SceneMesh out;
    for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
        const aiMesh* part = scene->mMeshes[m];
        for (unsigned f = 0; f < part->mNumFaces; ++f) {
            const aiFace& face = part->mFaces[f];
            // Triangulation leaves points and lines as they are; their one or two indices make no
            // triangle.
            if (face.mNumIndices != 3)
                continue;
            std::array<Vec3, 3> t;
            for (int k = 0; k < 3; ++k) {
                const unsigned index = face.mIndices[k];
                if (index >= part->mNumVertices)
                    return std::string(kModelLoadError) + "a face names a missing vertex";
                const aiVector3D& v = part->mVertices[index];
                t[static_cast<std::size_t>(k)] = {v.x, v.y, v.z};
            }
            out.triangles.push_back(t);
        }
    }
    if (out.triangles.empty())
        return std::string(kModelLoadError) + "the file holds no triangles";
    // The caller's mesh is replaced only at this point, so it keeps its former content on each
    // failure above.
    mesh = std::move(out);
    return {};
}

} // namespace brillor
