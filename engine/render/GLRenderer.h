#pragma once
// The OpenGL 3.3 core back end: draws every camera (in depth order: clear, opaque renderers, then
// blended ones back to front, then lines, trails and particles) and then every root canvas over
// the scene (bottom first, each graphic in hierarchy order, rect masks as scissors; a UIModel's
// meshes at its place in that order, lit by its own light, which no camera draws). An image whose
// material has "_MainTex_OffsetX"/"_MainTex_OffsetY" is drawn with its texture shifted by them and
// repeating. Needs a
// current GL context for its whole life (the window makes one).
#include <array>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderPipeline.h"

struct _TTF_Font;

namespace engine {

class Camera;
class Canvas;
class Graphic;
class GradientEffect;
class Image;
class Mesh;
class Renderer;
class Text;
class Texture;
class UIModel;

class GLRenderer : public RenderBackend {
public:
    GLRenderer();
    ~GLRenderer() override;
    GLRenderer(const GLRenderer&) = delete;
    GLRenderer& operator=(const GLRenderer&) = delete;

    // Draws into the default framebuffer at the Screen's size.
    void DrawFrame() override;
    // The last frame's pixels, RGBA rows bottom first.
    std::vector<std::uint8_t> ReadPixels(int& width, int& height) const;

    // Counters of the last frame, for tests and benchmarks.
    struct Stats {
        int meshDraws = 0;
        int culled = 0;
        int graphics = 0;
    };
    const Stats& LastStats() const { return stats_; }

    struct UIVertex {
        Vector3 position;
        Vector2 uv;
        Color color;
    };

private:
    struct GLMesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int count = 0;
    };
    struct GLTexture {
        unsigned id = 0;
        std::uint64_t version = 0;
        std::weak_ptr<Texture> alive;
    };
    struct TextTexture {
        unsigned id = 0;
        int width = 0, height = 0;
        std::int64_t usedFrame = 0;
    };
    struct Scissor {
        int x = 0, y = 0, w = -1, h = -1;  // w < 0: none
        bool operator==(const Scissor&) const = default;
    };

    // The light a mesh is drawn with: the scene's (null) or a UIModel's.
    struct Lighting {
        Vector3 direction;
        Color color, ambient;
    };
    // `scale`: of the target against the screen (the quality level's render scale).
    void DrawCamera(Camera& camera, int targetW, int targetH, float scale);
    void DrawRenderer(Renderer& r, const Matrix4x4& viewProj, const Vector3& eye, const Lighting* own = nullptr);
    void DrawModel(UIModel& view, const Matrix4x4& viewProj);
    void DrawCanvas(Canvas& canvas, int screenW, int screenH);
    void DrawImage(Image& image, const Color& color);
    // `spanColours`: colour tags recolour their spans (not for an outline's copies).
    void DrawText(Text& text, float pixelsPerUnit, const Color& color, const Vector2& offset, bool spanColours);
    void PushQuad(const Vector3 corners[4], Vector2 uv0, Vector2 uv1, const Color c[4]);
    void Flush();
    void SetTexture(unsigned id, bool repeat = false);
    void SetScissor(const Scissor& s);
    // The mesh program's uniforms, each sent only when its value differs from the one sent last
    // (most stay from draw to draw: the camera's, the light's, a shared material's).
    bool Unchanged(int location, const float* values, int count);
    void Send(int location, std::initializer_list<float> values);  // 1 to 4 floats
    void SendInt(int location, int value);
    void SendMatrix(int location, const Matrix4x4& m);
    const GLMesh& MeshFor(const Mesh& m);
    unsigned TextureFor(const std::shared_ptr<Texture>& t);
    _TTF_Font* FontFor(const std::string& file, int size);
    const TextTexture* TextFor(const std::string& file, int size, const std::string& line);

    unsigned meshProgram_ = 0, uiProgram_ = 0;
    int uiViewProj_ = -1;  // the canvas program's uniform
#define SLOWMO_MESH_UNIFORMS(X) X(uModel) X(uViewProj) X(uNormalMat) X(uColor) X(uEmission) X(uRim) X(uRimAmount) X(uLit) X(uLightDir) \
    X(uLightColor) X(uAmbient) X(uFog) X(uFogColor) X(uFogRange) X(uEye) X(uCutoff) X(uTex) X(uTexST) X(uTiled)
    struct MeshUniforms {
#define SLOWMO_UNIFORM(name) int name = -1;
        SLOWMO_MESH_UNIFORMS(SLOWMO_UNIFORM)
#undef SLOWMO_UNIFORM
    } mesh_;
    struct Sent {
        int count = 0;  // 0: nothing sent yet
        std::array<float, 16> values{};
    };
    std::vector<Sent> sent_;  // by the mesh program's uniform location
    unsigned streamVao_ = 0, streamVbo_ = 0;
    std::size_t streamCapacity_ = 0, streamAt_ = 0;  // the stream buffer's bytes, and where the next batch goes
    unsigned fbo_ = 0, fboBuffers_[2] = {0, 0};  // the scaled scene: colour and depth
    int fboW_ = 0, fboH_ = 0;
    std::vector<UIVertex> batch_;
    unsigned batchTexture_ = 0;
    bool batchRepeat_ = false;      // the batch's texture repeats (a scrolled image)
    unsigned repeatSampler_ = 0;
    Scissor scissor_;
    Matrix4x4 batchViewProj_{1};
    std::map<std::uint64_t, GLMesh> meshes_;  // by Mesh::Id
    std::map<const Texture*, GLTexture> textures_;
    std::map<std::pair<std::string, int>, _TTF_Font*> fonts_;
    std::map<std::tuple<std::string, int, std::string>, TextTexture> texts_;
    std::int64_t frame_ = 0;
    Stats stats_;
    std::unordered_set<const Renderer*> uiOwned_;  // this frame's UIModel meshes: cameras skip them
    // The current graphic's gradient (canvas units) while its quads are pushed.
    const GradientEffect* gradient_ = nullptr;
    std::array<Vector3, 4> gradientRect_{};
};

}  // namespace engine
