#pragma once
// Draws the 3D scene with OpenGL into the current context: solids depth-tested with their
// back faces culled, then shadows blended over them, then beams and gobos added with no
// depth write. The QOpenGLWidget view and the tests' framebuffer both use it.

#include <QOpenGLFunctions>

#include <map>
#include <memory>

class QOpenGLShaderProgram;
class QOpenGLTexture;

namespace brillor {

class QtTextureStore;
class VisualizerScene;

class SceneGlRenderer : protected QOpenGLFunctions {
public:
    SceneGlRenderer();
    ~SceneGlRenderer();
    // In the context it will draw in; false (with the reason) when the shaders do not build.
    bool initialise(std::string& error);
    void render(const VisualizerScene& scene, const QtTextureStore& textures, int width, int height);
    // Before the context goes: frees the textures and the program.
    void release();

private:
    QOpenGLTexture* texture(const QtTextureStore& textures, int32_t number);

    std::unique_ptr<QOpenGLShaderProgram> program_;
    std::map<int32_t, std::unique_ptr<QOpenGLTexture>> textures_;
    uint64_t texturesRevision_ = ~uint64_t{0};
};

} // namespace brillor
