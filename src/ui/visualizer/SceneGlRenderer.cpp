/*
 * Draws the scene with OpenGL in one pass over its triangles, sorted first into batches that share
 * a texture and culling. Solids are drawn first and fill the depth buffer; shadows then darken
 * them, and beams and gobos add light on top. The context must be current for initialise(),
 * render() and release(), since each makes, uses or deletes GL objects. initialise() has to
 * succeed before render() draws more than a black picture. Textures are uploaded when first drawn
 * and dropped when the store's revision moves on.
 */
#include "ui/visualizer/SceneGlRenderer.h"

#include "engine/visualizer/VisualizerScene.h"
#include "ui/visualizer/QtTextureStore.h"

#include <QOpenGLShaderProgram>
#include <QOpenGLTexture>

#include <algorithm>
#include <vector>

namespace brillor {

namespace {

// One matrix serves every vertex, so triangles of different objects can share a draw call.
const char* kVertexShader = R"(
attribute vec3 position;
attribute vec2 uv;
attribute vec4 colour;
uniform mat4 mvp;
varying vec2 vUv;
varying vec4 vColour;
void main()
{
    gl_Position = mvp * vec4(position, 1.0);
    vUv = uv;
    vColour = colour;
}
)";

// Only the picture's colour is used; the alpha comes from the vertex, so a picture's own
// transparency has no effect here.
const char* kFragmentShader = R"(
uniform sampler2D picture;
uniform int textured;
varying vec2 vUv;
varying vec4 vColour;
void main()
{
    vec4 c = vColour;
    if (textured != 0)
        c.rgb *= texture2D(picture, vUv).rgb;
    gl_FragColor = c;
}
)";

// Nine floats without gaps, 36 bytes: the stride and the three attribute pointers in render() rely
// on this order.
struct Vertex {
    float x, y, z, u, v, r, g, b, a;
};

// One draw: triangles of one texture, culled or not.
struct Batch {
    int32_t texture = 0;
    bool cull = false;
    std::vector<Vertex> vertices;
};

void append(Batch& batch, const SceneTriangle& t, float r, float g, float b, float a)
{
    for (const SceneVertex& v : t.v)
        batch.vertices.push_back({v.p.x, v.p.y, v.p.z, v.u, v.v, r, g, b, a});
}

} // namespace

SceneGlRenderer::SceneGlRenderer() = default;
SceneGlRenderer::~SceneGlRenderer() = default;

// On failure the shader log goes into error and program_ is left null, which render() checks.
bool SceneGlRenderer::initialise(std::string& error)
{
    initializeOpenGLFunctions();
    program_ = std::make_unique<QOpenGLShaderProgram>();
    if (!program_->addShaderFromSourceCode(QOpenGLShader::Vertex, kVertexShader) ||
        !program_->addShaderFromSourceCode(QOpenGLShader::Fragment, kFragmentShader)) {
        error = program_->log().toStdString();
        program_.reset();
        return false;
    }
    // Locations take effect at the link, so they are bound before it; render() uses the same 0, 1
    // and 2.
    program_->bindAttributeLocation("position", 0);
    program_->bindAttributeLocation("uv", 1);
    program_->bindAttributeLocation("colour", 2);
    if (!program_->link()) {
        error = program_->log().toStdString();
        program_.reset();
        return false;
    }
    return true;
}

// To be called while the context is still current, as the textures and the program delete their GL
// objects here.
void SceneGlRenderer::release()
{
    textures_.clear();
    program_.reset();
}

// Gives the uploaded texture of a number, or null if the store has no picture for it. An empty
// slot is tried again at the next call.
QOpenGLTexture* SceneGlRenderer::texture(const QtTextureStore& store, int32_t number)
{
    if (store.revision() != texturesRevision_) {
        textures_.clear();
        texturesRevision_ = store.revision();
    }
    auto& slot = textures_[number];
    if (!slot) {
        const QImage& picture = store.image(number);
        if (picture.isNull())
            return nullptr;
        slot = std::make_unique<QOpenGLTexture>(QOpenGLTexture::Target2D);
        // The picture is not flipped, so v = 0 is its top row.
        slot->setData(picture.convertToFormat(QImage::Format_RGBA8888), QOpenGLTexture::DontGenerateMipMaps);
        slot->setMinificationFilter(QOpenGLTexture::Linear);
        slot->setMagnificationFilter(QOpenGLTexture::Linear);
        slot->setWrapMode(QOpenGLTexture::ClampToEdge);
    }
    return slot.get();
}

void SceneGlRenderer::render(const VisualizerScene& scene, const QtTextureStore& textures, int width, int height)
{
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Checked after the clear, so without a program the view is black and not left with old
    // contents.
    if (!program_)
        return;
    const Projection pr = scene.projection(static_cast<float>(width), static_cast<float>(height));
    std::vector<SceneTriangle> triangles;
    scene.triangles(triangles);

    std::map<std::pair<int32_t, bool>, Batch> solids;
    Batch shadows, beams;
    std::map<int32_t, Batch> gobos;
    for (const SceneTriangle& t : triangles) {
        switch (t.kind) {
        case SurfaceKind::Solid: {
            // A number without a picture becomes 0, the mark for untextured, and joins the plain
            // triangles' batch.
            const int32_t number = textures.image(t.texture).isNull() ? 0 : t.texture;
            Batch& b = solids[{number, !t.twoSided}];
            b.texture = number;
            b.cull = !t.twoSided;
            append(b, t, t.r, t.g, t.b, 1);
            break;
        }
        case SurfaceKind::Shadow:
            append(shadows, t, 0, 0, 0, t.a);
            break;
        case SurfaceKind::Beam:
            // The strength is multiplied in here because the additive blend ignores alpha: a red
            // of 0.8 at 0.25 adds 0.2 to the pixel.
            append(beams, t, t.r * t.a, t.g * t.a, t.b * t.a, 1);
            break;
        case SurfaceKind::Gobo: {
            const int32_t number = textures.image(t.texture).isNull() ? 0 : t.texture;
            Batch& b = gobos[number];
            b.texture = number;
            append(b, t, t.r * t.a, t.g * t.a, t.b * t.a, 1);
            break;
        }
        }
    }

    program_->bind();
    const auto mvp = (pr.projection * pr.view).columnMajor();
    // QMatrix4x4 reads its array row by row while the data is column by column, so it is
    // transposed back.
    program_->setUniformValue("mvp", QMatrix4x4(mvp.data()).transposed());
    program_->setUniformValue("picture", 0);
    auto draw = [&](const Batch& b) {
        // The pointers below are taken from the first vertex, so an empty batch must not get that
        // far.
        if (b.vertices.empty())
            return;
        QOpenGLTexture* picture = b.texture ? texture(textures, b.texture) : nullptr;
        // Set for each batch, as the uniform keeps its value from the draw before.
        program_->setUniformValue("textured", picture ? 1 : 0);
        if (picture)
            picture->bind(0);
        if (b.cull)
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
        const auto stride = static_cast<int>(sizeof(Vertex));
        program_->enableAttributeArray(0);
        program_->enableAttributeArray(1);
        program_->enableAttributeArray(2);
        // The pointers lead into the vector itself, so no vertex buffer may be bound and the batch
        // must stay unchanged until glDrawArrays returns.
        program_->setAttributeArray(0, GL_FLOAT, &b.vertices[0].x, 3, stride);
        program_->setAttributeArray(1, GL_FLOAT, &b.vertices[0].u, 2, stride);
        program_->setAttributeArray(2, GL_FLOAT, &b.vertices[0].r, 4, stride);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(b.vertices.size()));
        if (picture)
            picture->release(0);
    };

    glEnable(GL_DEPTH_TEST);
    // Equal depth passes, so a surface lying exactly on one already drawn is not rejected.
    glDepthFunc(GL_LEQUAL);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    for (const auto& [key, batch] : solids)
        draw(batch);

    // From here depth is tested but not written: solids still hide what is behind them, while
    // see-through surfaces do not hide one another.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    draw(shadows);
    // Plain addition gives the same sum in whatever order, so beams and gobos need no sorting by
    // distance. They follow the shadows, which would otherwise darken their light.
    glBlendFunc(GL_ONE, GL_ONE);
    draw(beams);
    for (const auto& [number, batch] : gobos)
        draw(batch);

    // Depth writing must be back on before the next frame, since glClear leaves the depth buffer
    // untouched while it is off.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    program_->disableAttributeArray(0);
    program_->disableAttributeArray(1);
    program_->disableAttributeArray(2);
    program_->release();
}

} // namespace brillor
