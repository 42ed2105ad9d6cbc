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
#include <optional>
#include <string>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/ShelfPacker.h"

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
        int meshDraws = 0;  // meshes (and instanced placements) drawn
        int meshCalls = 0;  // the draw calls that drew them: a run of one mesh and one material is one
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
        unsigned id = 0;  // the atlas's, or the line's own when it is too large for the atlas
        int width = 0, height = 0;
        int x = 0, y = 0;  // its lowest corner in the atlas
        bool inAtlas = false;
        std::int64_t usedFrame = 0;
    };
    // Where a quad's texture coordinates (0 to 1 over its image) fall in the texture bound: an
    // atlas entry's place in the atlas.
    struct UvMap {
        Vector2 scale{1, 1}, offset{0, 0};
        Vector2 operator()(Vector2 uv) const { return uv * scale + offset; }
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
    // Draws what is waiting: the open mesh run, then the batched quads.
    void Flush();
    void FlushQuads();
    // What a run of mesh draws shares: everything the mesh program reads but the placement.
    struct MeshValues {
        Matrix4x4 viewProj;
        Color color, rim;
        Vector3 emission, lightDir, lightColor, ambient, fogColor, eye;
        Vector2 fogRange;
        float rimAmount, cutoff;
        int lit, fog;
    };
    static_assert(sizeof(MeshValues) == 4 * (16 + 8 + 18 + 2 + 4), "compared byte for byte: no padding");
    // Consecutive draws of one mesh with one texture and the same values are one instanced draw,
    // made when the next draw differs, the run is full or anything else is drawn. The order of
    // the draws stays as it was, so depth ties and blending come out the same.
    void AddToRun(const GLMesh& mesh, unsigned texture, const MeshValues& values, const Matrix4x4& placed,
                  const Color& texST);
    void DrawRun();  // the run's placements so far; the run stays open for more
    void EndRun();
    void SetTexture(unsigned id, bool repeat = false) { SetTexture(id, repeat, UvMap()); }
    void SetTexture(unsigned id, bool repeat, UvMap map);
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
    // Room in the atlas for w x h texels and a border of one around them (a copy of their edge,
    // so that filtering at the edge reads what clamping would); when it is full, it is cleared
    // (the quads waiting drawn first) and its texts are made again as they are next drawn.
    std::optional<ShelfPacker::Spot> AtlasSpot(int w, int h);
    void ClearAtlas();  // its texts dropped, the white patch laid
    void UploadToAtlas(ShelfPacker::Spot at, int w, int h, const std::uint8_t* rgba, int pitch);

    unsigned meshProgram_ = 0, uiProgram_ = 0;
    int uiViewProj_ = -1;  // the canvas program's uniform
#define SLOWMO_MESH_UNIFORMS(X) X(uModel) X(uViewProj) X(uNormalMat) X(uColor) X(uEmission) X(uRim) X(uRimAmount) X(uLit) X(uLightDir) \
    X(uLightColor) X(uAmbient) X(uFog) X(uFogColor) X(uFogRange) X(uEye) X(uCutoff) X(uTex) X(uTexST)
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
    struct MeshRun {
        const GLMesh* mesh = nullptr;  // null: no run open
        unsigned texture = 0;
        MeshValues values{};
        std::vector<float> models, normals, texST;  // 16, 9 and 4 floats a placement
        int count = 0;
    } run_;
    int runCapacity_ = 1;  // placements a draw takes (the mesh program's RUN)
    unsigned streamVao_ = 0, streamVbo_ = 0;
    std::size_t streamCapacity_ = 0, streamAt_ = 0;  // the stream buffer's bytes, and where the next batch goes
    unsigned fbo_ = 0, fboBuffers_[2] = {0, 0};  // the scaled scene: colour and depth
    int fboW_ = 0, fboH_ = 0;
    std::vector<UIVertex> batch_;
    unsigned batchTexture_ = 0;
    UvMap batchUv_;                 // of the quads being pushed
    // Text lines and a white patch (for plain images) share one texture: a canvas's texts and
    // images then batch together.
    static constexpr int kAtlasSize = 1024;
    unsigned atlas_ = 0;
    ShelfPacker atlasPacker_{kAtlasSize, kAtlasSize};
    Vector2 whiteUv_{0, 0};  // the middle of the atlas's white patch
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
