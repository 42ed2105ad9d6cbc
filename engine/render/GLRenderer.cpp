/*
 * Draws a frame with OpenGL: the cameras in depth order, then the canvases on top. DrawFrame calls
 * DrawCamera and DrawCanvas, which feed two queues: AddToRun gathers placements of one mesh for an
 * instanced draw, and PushQuad gathers textured triangles for the stream buffer. Drawing is
 * deferred, so a change of GL state, texture or scissor has to flush what waits first, and one
 * queue is emptied before the other draws over it. Meshes, textures, fonts and rendered text lines
 * are cached between frames. A current GL context is needed from construction to destruction.
 */
#include "engine/render/GLRenderer.h"

#include <SDL2/SDL_ttf.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Effects.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIModel.h"

namespace engine {
namespace {

// Draws a run of placements of one mesh in one instanced draw; RUN (the most placements a draw
// takes) is defined before this text, from the uniforms the driver has room for.
constexpr const char* MeshVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel[RUN];
uniform mat4 uViewProj;
uniform mat3 uNormalMat[RUN];
uniform vec4 uTexST[RUN];
out vec3 vNormal;
out vec2 vUv;
out vec3 vWorld;
flat out int vTiled;
void main() {
    vec4 w = uModel[gl_InstanceID] * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = uNormalMat[gl_InstanceID] * aNormal;
    vec4 st = uTexST[gl_InstanceID];
    vUv = aUv * st.xy + st.zw;
    vTiled = st == vec4(1.0, 1.0, 0.0, 0.0) ? 0 : 1;
    gl_Position = uViewProj * w;
})";

// Tiled textures repeat through fract here, because the mesh textures themselves clamp at their
// edges. Ambient runs from full strength on a face pointing up (n.y 1) to 0.6 of it on one
// pointing down (n.y -1). Fog is linear in the distance to the eye: with a range of 10 to 50, a
// fragment 30 away keeps half its own colour. It is mixed in last, so it covers the rim and the
// emission too.
constexpr const char* MeshFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in vec3 vWorld;
flat in int vTiled;
uniform sampler2D uTex;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec4 uRim;
uniform float uRimAmount;
uniform int uLit;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec3 uEye;
uniform float uCutoff;
out vec4 frag;
void main() {
    vec4 c = texture(uTex, vTiled == 1 ? fract(vUv) : vUv) * uColor;
    if (uCutoff > 0.0 && c.a < uCutoff) discard;
    vec3 rgb = c.rgb;
    if (uLit == 1) {
        vec3 n = normalize(vNormal);
        float d = max(dot(n, -normalize(uLightDir)), 0.0);
        // Ambient from the sky above, less from the ground below: faces that miss the key light
        // still read by their slope.
        rgb = c.rgb * (uAmbient * (0.8 + 0.2 * n.y) + uLightColor * d) + uEmission;
        // The rim: the rim colour (its alpha the strength) over the faces turned away from the eye
        // by more than the rim amount; an amount of 0 covers the whole body (a flash), 1 or more none.
        if (uRim.a > 0.0 && uRimAmount < 1.0) {
            float f = 1.0 - max(dot(n, normalize(uEye - vWorld)), 0.0);
            rgb = mix(rgb, uRim.rgb, smoothstep(uRimAmount - 0.1, uRimAmount + 0.1, f) * uRim.a);
        }
    }
    if (uFog == 1) {
        float f = clamp((uFogRange.y - length(vWorld - uEye)) / max(uFogRange.y - uFogRange.x, 1e-4), 0.0, 1.0);
        rgb = mix(uFogColor, rgb, f);
    }
    frag = vec4(rgb, c.a);
})";

// Positions arrive already placed in the space that uViewProj expects. With no model matrix, quads
// of differently placed objects can share one draw.
constexpr const char* UIVertexShader = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
})";

// The texture is multiplied by the vertex colour, so white texels take on that colour. Flat images
// and text, which is rendered in white, both rely on this.
constexpr const char* UIFragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 frag;
void main() { frag = texture(uTex, vUv) * vColor; })";

// The head is passed as a separate first string because GLSL wants the version line ahead of other
// code. A failed compile is logged and the shader is still returned, so the caller carries on to
// the link.
unsigned Compile(GLenum kind, const char* source, const std::string& head) {
    const GLuint s = glCreateShader(kind);
    const char* parts[2] = {head.c_str(), source};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error("render", "a shader does not compile: ", log);  // a bug of ours
    }
    return s;
}

// `head` goes before both sources: the version line and any definitions.
unsigned Link(const char* vertex, const char* fragment, const std::string& head = "#version 330 core\n") {
    const GLuint p = glCreateProgram();
    const GLuint v = Compile(GL_VERTEX_SHADER, vertex, head), f = Compile(GL_FRAGMENT_SHADER, fragment, head);
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Deleting an attached shader only marks it; GL frees it together with the program.
    glDeleteShader(v);
    glDeleteShader(f);
    return p;
}

// Gives -1 for a name the linked program does not use, which Unchanged treats as nothing to send.
GLint U(unsigned program, const char* name) { return glGetUniformLocation(program, name); }

// Corner 2 is not read: the point is built from the two edges that leave corner 0. That is exact
// for a parallelogram, and a rectangle stays one under move, rotation and scale.
Vector3 Lerp3(const std::array<Vector3, 4>& c, float u, float v) {
    // Corners: bottom-left, top-left, top-right, bottom-right.
    return c[0] + (c[3] - c[0]) * u + (c[1] - c[0]) * v;
}

}  // namespace

GLRenderer::GLRenderer() {
    // Each placement of a run takes a mat4, a mat3 (padded to three vec4s) and a vec4 of the
    // vertex stage's uniforms; the view-projection and some room stay aside.
    GLint components = 1024;  // the least GL 3.3 grants
    // A mat4 is 16 components, a padded mat3 12 and a vec4 4, so a placement costs 32. With 1024
    // components, (1024 - 64) / 32 gives runs of 30; with 4096 it gives 126. The same number
    // becomes RUN in the shader, so the arrays and AddToRun's limit agree.
    glGetIntegerv(GL_MAX_VERTEX_UNIFORM_COMPONENTS, &components);
    runCapacity_ = std::clamp((components - 64) / 32, 1, 128);
    meshProgram_ = Link(MeshVertex, MeshFragment, "#version 330 core\n#define RUN " + std::to_string(runCapacity_) + "\n");
    uiProgram_ = Link(UIVertexShader, UIFragmentShader);
// Fills each location field in mesh_ by the uniform's own name, so the field and the GLSL uniform
// must be spelled alike.
#define SLOWMO_UNIFORM(name) mesh_.name = U(meshProgram_, #name);
    SLOWMO_MESH_UNIFORMS(SLOWMO_UNIFORM)
#undef SLOWMO_UNIFORM
    uiViewProj_ = U(uiProgram_, "uViewProj");
    // glUniform1i writes to the program in use, hence the bind before it.
    glUseProgram(uiProgram_);
    glUniform1i(U(uiProgram_, "uTex"), 0);  // the canvas always samples unit 0
    glUseProgram(0);
    glGenVertexArrays(1, &streamVao_);
    glGenBuffers(1, &streamVbo_);
    // The vertex array records these attribute pointers together with the buffer bound now.
    // FlushQuads may later give that buffer new storage without setting them again, because the
    // buffer's name stays the same.
    glBindVertexArray(streamVao_);
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(UIVertex), (void*)offsetof(UIVertex, position));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UIVertex), (void*)offsetof(UIVertex, uv));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UIVertex), (void*)offsetof(UIVertex, color));
    glBindVertexArray(0);
    glGenTextures(1, &atlas_);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    // The atlas starts fully transparent, so texels nobody has written yet draw nothing.
    const std::vector<std::uint8_t> clear(std::size_t(kAtlasSize) * kAtlasSize * 4, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kAtlasSize, kAtlasSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // This needs the atlas storage allocated above, since it uploads the white patch at once.
    ClearAtlas();
    // FlushQuads binds this sampler over a texture's own clamping when an image scrolls, so the
    // same texture can be clamped in one batch and repeated in the next.
    glGenSamplers(1, &repeatSampler_);
    glSamplerParameteri(repeatSampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(repeatSampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(repeatSampler_, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(repeatSampler_, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // Registered last, when the programs, buffers and atlas that drawing needs exist.
    RenderPipeline::SetBackend(this);
}

GLRenderer::~GLRenderer() {
    // Another backend may have been set since; that one is left in place.
    if (RenderPipeline::Backend() == this) RenderPipeline::SetBackend(nullptr);
    for (auto& [m, g] : meshes_) {
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ibo);
    }
    for (auto& [t, g] : textures_) glDeleteTextures(1, &g.id);
    if (fbo_) {
        glDeleteFramebuffers(1, &fbo_);
        glDeleteRenderbuffers(2, fboBuffers_);
    }
    // Lines inside the atlas carry the atlas's own id, which is deleted once below.
    for (auto& [k, t] : texts_)
        if (!t.inAtlas) glDeleteTextures(1, &t.id);
    glDeleteTextures(1, &atlas_);
    // A font that failed to open is kept as a null entry.
    for (auto& [k, f] : fonts_)
        if (f) TTF_CloseFont(f);
    glDeleteSamplers(1, &repeatSampler_);
    glDeleteBuffers(1, &streamVbo_);
    glDeleteVertexArrays(1, &streamVao_);
    glDeleteProgram(meshProgram_);
    glDeleteProgram(uiProgram_);
}

// Uploads a mesh the first time its id is seen and returns the stored entry afterwards. Vertex or
// index changes made under the same id after that do not reach the GPU.
const GLRenderer::GLMesh& GLRenderer::MeshFor(const Mesh& m) {
    auto [it, fresh] = meshes_.try_emplace(m.Id());
    GLMesh& g = it->second;
    if (!fresh) return g;
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m.vertices.size() * sizeof(Vertex)), m.vertices.data(), GL_STATIC_DRAW);
    // The element buffer binding belongs to the vertex array, so it has to be made while g.vao is
    // bound. DrawRun then binds the vertex array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m.indices.size() * 4), m.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, position));
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, normal));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, uv));
    glBindVertexArray(0);
    g.count = int(m.indices.size());
    return g;
}

// Returns the GL texture for t, uploading it when it is new or its version has moved on. The key
// is the bare address, so a new texture may land where a dead one was. The weak pointer reveals
// that: once it has expired, the entry is uploaded again even if the versions happen to match. The
// GL name is reused in these cases.
unsigned GLRenderer::TextureFor(const std::shared_ptr<Texture>& t) {
    GLTexture& g = textures_[t.get()];
    if (g.id && g.version == t->Version() && !g.alive.expired()) return g.id;
    if (!g.id) glGenTextures(1, &g.id);
    g.version = t->Version();
    g.alive = t;
    glBindTexture(GL_TEXTURE_2D, g.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->Width(), t->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, t->Pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return g.id;
}

_TTF_Font* GLRenderer::FontFor(const std::string& file, int size) {
    // The null entry goes in before the open is tried. A font that cannot be opened is therefore
    // logged once and not tried again on later calls.
    auto [it, fresh] = fonts_.try_emplace({file, size}, nullptr);
    if (fresh) {
        if (TTF_WasInit() || TTF_Init() == 0) it->second = TTF_OpenFont(file.c_str(), size);
        if (!it->second) Log::Error("render", "cannot open the font ", file, " at size ", size);
    }
    return it->second;
}

// Returns the rendered picture of one line, from the cache or freshly made; null for an empty line
// or when the font or SDL fails. The pointer is good until the entry is erased, and a later call
// may clear the atlas and erase it, so callers should finish with one line before asking for the
// next.
const GLRenderer::TextTexture* GLRenderer::TextFor(const std::string& file, int size, const std::string& line) {
    auto key = std::make_tuple(file, size, line);
    if (auto it = texts_.find(key); it != texts_.end()) {
        // Marks the line as in use, which keeps DrawFrame from dropping it.
        it->second.usedFrame = frame_;
        return &it->second;
    }
    _TTF_Font* font = FontFor(file, size);
    if (!font || line.empty()) return nullptr;
    // Rendered in white, so one cached picture serves whatever colour the vertices bring.
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return nullptr;
    // On a little-endian machine this format lies in memory as R, G, B, A bytes, the order the
    // GL_RGBA uploads read.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(s);
    if (!rgba) return nullptr;
    TextTexture t;
    t.width = rgba->w;
    t.height = rgba->h;
    t.usedFrame = frame_;
    // Lines in the atlas share one texture, so texts in a row need no flush between them. A line
    // without a spot gets a texture of its own below.
    if (const std::optional<ShelfPacker::Spot> at = AtlasSpot(t.width, t.height)) {
        UploadToAtlas(*at, t.width, t.height, static_cast<const std::uint8_t*>(rgba->pixels), rgba->pitch);
        t.id = atlas_;
        t.x = at->x;
        t.y = at->y;
        t.inAtlas = true;
        SDL_FreeSurface(rgba);
        return &texts_.emplace(key, t).first->second;
    }
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    // SDL rows may be padded, so GL is told the real row length in texels. It goes back to 0
    // afterwards, because the other uploads pass tightly packed rows.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    SDL_FreeSurface(rgba);
    return &texts_.emplace(key, t).first->second;
}

// Finds room for w x h texels plus a one-texel border on each side. A full atlas is emptied and
// tried once more, which drops the cached lines in it; they are rendered again when next asked
// for. An empty result means the picture does not fit even then.
std::optional<ShelfPacker::Spot> GLRenderer::AtlasSpot(int w, int h) {
    if (w + 2 > kAtlasSize || h + 2 > kAtlasSize) return std::nullopt;
    if (std::optional<ShelfPacker::Spot> at = atlasPacker_.Place(w + 2, h + 2)) return at;
    Flush();  // the quads waiting read the atlas as it is
    ClearAtlas();
    return atlasPacker_.Place(w + 2, h + 2);
}

// Forgets the atlas lines and restarts the packer; old texels stay until they are overwritten.
// Quads still waiting would then show the wrong content, so AtlasSpot flushes before calling this.
void GLRenderer::ClearAtlas() {
    std::erase_if(texts_, [](const auto& entry) { return entry.second.inAtlas; });
    atlasPacker_.Clear();
    // The white patch first: 4 x 4 inside its border, sampled in its middle.
    const std::optional<ShelfPacker::Spot> white = atlasPacker_.Place(6, 6);
    // White texels here let plain images draw from the same texture as text. The patch covers x +
    // 1 to x + 5, so x + 3 is its centre and linear filtering meets nothing but white.
    const std::vector<std::uint8_t> pixels(4 * 4 * 4, 255);
    UploadToAtlas(*white, 4, 4, pixels.data(), 4 * 4);
    whiteUv_ = Vector2(float(white->x + 3), float(white->y + 3)) / float(kAtlasSize);
}

// Copies a picture into the atlas with its edge texels repeated around it. Linear filtering at the
// picture's edge then reads a copy of that edge instead of a neighbour. Width and height must be
// at least 1.
void GLRenderer::UploadToAtlas(ShelfPacker::Spot at, int w, int h, const std::uint8_t* rgba, int pitch) {
    // Rows of w + 2 texels: each row's first and last texel repeated, the first and last row too.
    const int pw = w + 2, ph = h + 2;
    std::vector<std::uint8_t> padded(std::size_t(pw) * std::size_t(ph) * 4);
    for (int y = 0; y < ph; ++y) {
        // The clamp repeats the outer rows. For h 4 there are 6 rows, y 0 to 5, taken from source
        // rows 0, 0, 1, 2, 3, 3.
        const std::uint8_t* from = rgba + std::size_t(std::clamp(y - 1, 0, h - 1)) * std::size_t(pitch);
        std::uint8_t* to = padded.data() + std::size_t(y) * std::size_t(pw) * 4;
        std::memcpy(to + 4, from, std::size_t(w) * 4);
        std::memcpy(to, from, 4);
        std::memcpy(to + std::size_t(pw - 1) * 4, from + std::size_t(w - 1) * 4, 4);
    }
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, at.x, at.y, pw, ph, GL_RGBA, GL_UNSIGNED_BYTE, padded.data());
}

// Sets what the following PushQuad calls draw with. The quads waiting share one texture and one
// wrap mode, so a change of either draws them first. A new map alone needs no flush, because
// PushQuad has already applied the old one to the coordinates it stored.
void GLRenderer::SetTexture(unsigned id, bool repeat, UvMap map) {
    if (id != batchTexture_ || repeat != batchRepeat_) Flush();
    batchTexture_ = id;
    batchRepeat_ = repeat;
    batchUv_ = map;
}

// Tells whether a uniform already holds these values, and records them if it does not, so a caller
// that gets false must send them. The record is indexed by location alone and therefore fits one
// program: it is used for the mesh program, while the canvas program's matrix is sent directly.
bool GLRenderer::Unchanged(int location, const float* values, int count) {
    if (location < 0) return true;  // not in the program: nothing to send
    if (std::size_t(location) >= sent_.size()) sent_.resize(std::size_t(location) + 1);
    Sent& last = sent_[std::size_t(location)];
    const std::size_t bytes = std::size_t(count) * sizeof(float);
    // Bytes are compared, not numbers, which also lets SendInt keep integers in the same slots.
    if (last.count == count && std::memcmp(last.values.data(), values, bytes) == 0) return true;
    last.count = count;
    std::memcpy(last.values.data(), values, bytes);
    return false;
}

void GLRenderer::Send(int location, std::initializer_list<float> v) {
    if (Unchanged(location, v.begin(), int(v.size()))) return;
    switch (v.size()) {
        case 1: glUniform1fv(location, 1, v.begin()); break;
        case 2: glUniform2fv(location, 1, v.begin()); break;
        case 3: glUniform3fv(location, 1, v.begin()); break;
        default: glUniform4fv(location, 1, v.begin()); break;
    }
}

void GLRenderer::SendInt(int location, int value) {
    // The integer's bits travel in a float for the comparison with what was sent last; the uniform
    // itself is set from the integer.
    float bits;
    std::memcpy(&bits, &value, sizeof bits);
    if (!Unchanged(location, &bits, 1)) glUniform1i(location, value);
}

void GLRenderer::SendMatrix(int location, const Matrix4x4& m) {
    if (!Unchanged(location, glm::value_ptr(m), 16)) glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(m));
}

// Records the clip for the quads that follow, after drawing those queued under the old one. GL
// itself is told in FlushQuads or DrawModel; a negative width stands for no clipping.
void GLRenderer::SetScissor(const Scissor& s) {
    if (s == scissor_) return;
    Flush();
    scissor_ = s;
}

// Queues one placement of a mesh. Placements join the run while mesh, texture and shared values
// are the same, and only the model matrix, normal matrix and texture tiling may differ. With a
// capacity of 30, a stretch of 70 like placements counts 70 mesh draws but leaves in 3 calls: 30,
// 30 and 10.
void GLRenderer::AddToRun(const GLMesh& mesh, unsigned texture, const MeshValues& values, const Matrix4x4& placed,
                          const Color& texST) {
    if (run_.mesh != &mesh || run_.texture != texture || std::memcmp(&run_.values, &values, sizeof values) != 0) {
        // The old run is drawn before its values are overwritten.
        EndRun();
        run_.mesh = &mesh;
        run_.texture = texture;
        run_.values = values;
    } else if (run_.count == runCapacity_) {
        // A full run is drawn but keeps its mesh and values, so the next placements carry on from
        // them.
        DrawRun();
    }
    // The inverse transpose keeps normals at right angles to the surface under uneven scale: a
    // scale of 2 along x halves the normal's x. The fragment shader restores the length.
    const glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(placed)));
    const float* m = glm::value_ptr(placed);
    const float* n = glm::value_ptr(normalMat);
    run_.models.insert(run_.models.end(), m, m + 16);
    run_.normals.insert(run_.normals.end(), n, n + 9);
    run_.texST.insert(run_.texST.end(), {texST.x, texST.y, texST.z, texST.w});
    ++run_.count;
    ++stats_.meshDraws;
}

// Sends the queued placements as one instanced draw and empties the queue. The shared uniforms go
// through the record of sent values, so repeated ones cost no GL call. The per-placement arrays
// are sent without that check.
void GLRenderer::DrawRun() {
    if (run_.count == 0) return;
    const MeshValues& v = run_.values;
    // Bound before the Send calls, since glUniform acts on the program in use.
    glUseProgram(meshProgram_);
    SendMatrix(mesh_.uViewProj, v.viewProj);
    Send(mesh_.uColor, {v.color.r, v.color.g, v.color.b, v.color.a});
    Send(mesh_.uEmission, {v.emission.x, v.emission.y, v.emission.z});
    Send(mesh_.uRim, {v.rim.r, v.rim.g, v.rim.b, v.rim.a});
    Send(mesh_.uRimAmount, {v.rimAmount});
    SendInt(mesh_.uLit, v.lit);
    Send(mesh_.uLightDir, {v.lightDir.x, v.lightDir.y, v.lightDir.z});
    Send(mesh_.uLightColor, {v.lightColor.x, v.lightColor.y, v.lightColor.z});
    Send(mesh_.uAmbient, {v.ambient.x, v.ambient.y, v.ambient.z});
    SendInt(mesh_.uFog, v.fog);
    Send(mesh_.uFogColor, {v.fogColor.x, v.fogColor.y, v.fogColor.z});
    Send(mesh_.uFogRange, {v.fogRange.x, v.fogRange.y});
    Send(mesh_.uEye, {v.eye.x, v.eye.y, v.eye.z});
    Send(mesh_.uCutoff, {v.cutoff});
    SendInt(mesh_.uTex, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, run_.texture);
    glBindVertexArray(run_.mesh->vao);
    glUniformMatrix4fv(mesh_.uModel, run_.count, GL_FALSE, run_.models.data());
    glUniformMatrix3fv(mesh_.uNormalMat, run_.count, GL_FALSE, run_.normals.data());
    glUniform4fv(mesh_.uTexST, run_.count, run_.texST.data());
    glDrawElementsInstanced(GL_TRIANGLES, run_.mesh->count, GL_UNSIGNED_INT, nullptr, run_.count);
    glBindVertexArray(0);
    ++stats_.meshCalls;
    run_.count = 0;
    run_.models.clear();
    run_.normals.clear();
    run_.texST.clear();
}

void GLRenderer::EndRun() {
    DrawRun();
    // Without a mesh the next AddToRun cannot match and starts a run afresh.
    run_.mesh = nullptr;
}

// Draws both queues. The order between them does not matter, since DrawRenderer empties one before
// filling the other.
void GLRenderer::Flush() {
    EndRun();
    FlushQuads();
}

// Draws the waiting triangles with the matrix, texture, wrap mode and clip currently set. Whoever
// changes one of those must therefore flush beforehand.
void GLRenderer::FlushQuads() {
    if (batch_.empty()) return;
    glUseProgram(uiProgram_);
    glUniformMatrix4fv(uiViewProj_, 1, GL_FALSE, glm::value_ptr(batchViewProj_));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, batchTexture_);
    glBindSampler(0, batchRepeat_ ? repeatSampler_ : 0);
    if (scissor_.w >= 0) {
        glEnable(GL_SCISSOR_TEST);
        // A clip of zero size is still a clip: it lets no pixel through.
        glScissor(scissor_.x, scissor_.y, std::max(0, scissor_.w), std::max(0, scissor_.h));
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    glBindVertexArray(streamVao_);
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
    // Each batch is written past the last one into the stream buffer, without waiting on the draws
    // still reading it; when it is full, it is given fresh storage (the old one stays with those
    // draws). A buffer made anew for every batch cost the driver a fresh allocation each time.
    const std::size_t bytes = batch_.size() * sizeof(UIVertex);
    // Capacity never shrinks and starts at 1 MiB at least. A larger batch raises it to its own
    // size, so one batch is not split.
    if (streamAt_ + bytes > streamCapacity_) {
        streamCapacity_ = std::max({streamCapacity_, bytes, std::size_t(1) << 20});
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(streamCapacity_), nullptr, GL_STREAM_DRAW);
        streamAt_ = 0;
    }
    if (void* to = glMapBufferRange(GL_ARRAY_BUFFER, GLintptr(streamAt_), GLsizeiptr(bytes),
                                    GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_RANGE_BIT)) {
        std::memcpy(to, batch_.data(), bytes);
        glUnmapBuffer(GL_ARRAY_BUFFER);
        // The offset counts in whole vertices: streamAt_ grows by multiples of the vertex size and
        // restarts at 0, so the division leaves no remainder.
        glDrawArrays(GL_TRIANGLES, GLint(streamAt_ / sizeof(UIVertex)), GLsizei(batch_.size()));
    }
    streamAt_ += bytes;
    glBindVertexArray(0);
    // A sampler left on unit 0 would override the wrapping of the mesh textures drawn next.
    glBindSampler(0, 0);
    batch_.clear();
}

// Queues a quad as two triangles sharing the diagonal from bottom-left to top-right. Texture
// coordinates go through the current map, and an active gradient multiplies the corner colours.
void GLRenderer::PushQuad(const Vector3 corners[4], Vector2 uv0, Vector2 uv1, const Color c[4]) {
    // Corners bottom-left, top-left, top-right, bottom-right; uv0 at bottom-left, uv1 at top-right.
    const Vector2 uv[4] = {batchUv_(uv0), batchUv_({uv0.x, uv1.y}), batchUv_(uv1), batchUv_({uv1.x, uv0.y})};
    Color tinted[4] = {c[0], c[1], c[2], c[3]};
    if (gradient_) {
        const auto& g = gradientRect_;
        const bool vertical = gradient_->direction == GradientEffect::Direction::Vertical;
        // A corner's place in the gradient is its projection on one edge of the graphic's
        // rectangle, 0 at the start and 1 at the far end. A piece of a graphic thus gets its share
        // of the whole gradient: a corner at half the height of a vertical one is coloured at 0.5.
        const Vector3 axis = vertical ? g[1] - g[0] : g[3] - g[0];
        const float len2 = std::max(glm::dot(axis, axis), 1e-12f);
        for (int i = 0; i < 4; ++i)
            tinted[i] *= gradient_->ColorAt(std::clamp(glm::dot(corners[i] - g[0], axis) / len2, 0.0f, 1.0f));
    }
    for (int i : {0, 1, 2, 0, 2, 3}) batch_.push_back({corners[i], uv[i], tinted[i]});
}

void GLRenderer::DrawFrame() {
    ++frame_;
    stats_ = {};
    const int w = Screen::Width(), h = Screen::Height();
    glViewport(0, 0, w, h);
    // The scissor would limit the clear, so it goes off first.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // Meshes shown by a UI model are drawn by DrawModel in their canvas; DrawCamera uses this set
    // to leave them out of the scene.
    uiOwned_.clear();
    for (UIModel* view : UIModel::All())
        for (MeshRenderer* r : view->Renderers()) uiOwned_.insert(r);
    // A copy is sorted, so the live list keeps its order of enabling. The stable sort then lets
    // cameras of equal depth draw in that order.
    std::vector<Camera*> cameras(Camera::AllCameras().begin(), Camera::AllCameras().end());
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    // A quality level below full draws the scene smaller and stretches it; the canvas stays sharp.
    const float scale = std::clamp(RenderPipeline::Quality().renderScale, 0.1f, 1.0f);
    // At 1920 x 1080 and a scale of 0.5 the scene is drawn at 960 x 540. The lower bound of 1
    // keeps the buffers from having no size.
    const int sw = std::max(1, int(float(w) * scale)), sh = std::max(1, int(float(h) * scale));
    const bool scaled = scale < 0.999f && !cameras.empty();
    if (scaled) {
        // The off-screen buffers are kept between frames and get new storage when the scaled size
        // changes.
        if (!fbo_ || fboW_ != sw || fboH_ != sh) {
            if (!fbo_) {
                glGenFramebuffers(1, &fbo_);
                glGenRenderbuffers(2, fboBuffers_);
            }
            fboW_ = sw;
            fboH_ = sh;
            glBindRenderbuffer(GL_RENDERBUFFER, fboBuffers_[0]);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, sw, sh);
            glBindRenderbuffer(GL_RENDERBUFFER, fboBuffers_[1]);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, sw, sh);
            glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, fboBuffers_[0]);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, fboBuffers_[1]);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glViewport(0, 0, sw, sh);
        // Cameras may cover part of the screen or clear nothing, so last frame's picture is
        // removed here.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // The factor comes from the rounded width, so the camera rectangles match the buffer's real
    // size.
    for (Camera* c : cameras) DrawCamera(*c, scaled ? sw : w, scaled ? sh : h, scaled ? float(sw) / float(w) : 1.0f);
    if (scaled) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // Colour alone is stretched onto the window; the canvases drawn afterwards do not test
        // against the scene's depth.
        glBlitFramebuffer(0, 0, sw, sh, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    // Canvases over the scene, bottom first.
    glViewport(0, 0, w, h);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    auto canvases = Canvas::RootCanvasesTopFirst();
    // The list comes top first, so it is walked backwards to let upper canvases cover lower ones.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) DrawCanvas(**it, w, h);
    Flush();
    SetScissor({});
    glDisable(GL_SCISSOR_TEST);

    // Texts not drawn for a while give their textures back.
    std::erase_if(texts_, [&](auto& entry) {
        // A line last drawn in frame 100 goes in frame 220. For one in the atlas just the entry
        // goes, and its room comes back when the atlas is next cleared.
        if (frame_ - entry.second.usedFrame < 120) return false;
        if (!entry.second.inAtlas) glDeleteTextures(1, &entry.second.id);
        return true;
    });
}

// Draws the scene as one camera sees it: opaque meshes first, then everything that blends. The
// scale turns the camera's screen pixels into those of the smaller off-screen buffer.
void GLRenderer::DrawCamera(Camera& camera, int screenW, int screenH, float scale) {
    const Vector4 r = camera.PixelRect() * scale;
    const int x = int(std::lround(r.x)), y = int(std::lround(r.y));
    // Cut at the right and top edges: on a 1920 wide target, a rectangle at x 960 that is 1200
    // wide gets 960.
    const int cw = std::min(screenW - x, int(std::lround(r.z))), ch = std::min(screenH - y, int(std::lround(r.w)));
    if (cw <= 0 || ch <= 0) return;
    glViewport(x, y, cw, ch);
    glEnable(GL_SCISSOR_TEST);
    // glClear ignores the viewport, so the scissor confines it to this camera's rectangle.
    glScissor(x, y, cw, ch);
    if (camera.clearFlags == Camera::ClearFlags::SolidColor) {
        const Color& bg = camera.backgroundColor;
        glClearColor(bg.r, bg.g, bg.b, bg.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (camera.clearFlags == Camera::ClearFlags::Depth) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
    // Set without a flush, because both queues are empty here: the previous camera ended with one.
    scissor_ = {};

    // The view matrix is on the right, so it applies to a point first. The same product gives the
    // frustum used for culling.
    const Matrix4x4 viewProj = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
    const Frustum frustum = Frustum::FromMatrix(viewProj);
    const Vector3 eye = camera.GetTransform().Position();

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    struct Later {
        Renderer* r;
        float distance;
    };
    std::vector<Later> blended;
    for (Renderer* rend : Renderer::All()) {
        if (!(camera.cullingMask & (1u << std::uint32_t(rend->GetGameObject().Layer())))) continue;
        if (!uiOwned_.empty() && uiOwned_.contains(rend)) continue;
        const Bounds b = rend->WorldBounds();
        if (!frustum.Intersects(b)) {
            ++stats_.culled;
            continue;
        }
        const bool mesh = dynamic_cast<MeshRenderer*>(rend) != nullptr;
        // Lines, trails and particles blend whatever their colour. A mesh joins them when its
        // resolved colour has an alpha below 1; the alpha of its texture plays no part in the
        // choice.
        if (!mesh || rend->Resolved().GetColor("_Color").a < 1) {
            blended.push_back({rend, glm::distance(eye, b.center)});
            continue;
        }
        DrawRenderer(*rend, viewProj, eye);
    }
    // Opaque meshes still waiting must be drawn before blending goes on and depth writes go off.
    EndRun();
    // The sorting order decides first; within one order the farthest comes first, so nearer
    // surfaces blend over it. Distance is measured to the centre of the bounds.
    std::stable_sort(blended.begin(), blended.end(), [](const Later& a, const Later& b) {
        if (a.r->sortingOrder != b.r->sortingOrder) return a.r->sortingOrder < b.r->sortingOrder;
        return a.distance > b.distance;
    });
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are hidden by opaque ones but write no depth, so they do not hide each
    // other.
    glDepthMask(GL_FALSE);
    for (const Later& l : blended) DrawRenderer(*l.r, viewProj, eye);
    Flush();
    // Depth writes have to be on again, because glClear leaves the depth buffer alone while they
    // are off.
    glDepthMask(GL_TRUE);
}

// Queues one renderer: a mesh goes to the instanced run, while lines, trails and particles become
// quads facing the eye. With `own` lighting, as a UI model passes it, the scene's light and fog
// are left out.
void GLRenderer::DrawRenderer(Renderer& r, const Matrix4x4& viewProj, const Vector3& eye, const Lighting* own) {
    const ResolvedMaterial mat = r.Resolved();
    const std::string texPath = mat.GetTexture("_MainTex");
    const unsigned tex = TextureFor(texPath.empty() ? Texture::White() : Texture::LoadOrFallback(texPath));
    Color color = mat.GetColor("_Color");
    // The magenta fallback is shown untinted, so the material's colour cannot disguise it; the
    // alpha still applies.
    if (!texPath.empty() && tex == TextureFor(Texture::Magenta())) color = {1, 1, 1, color.a};

    if (auto* mr = dynamic_cast<MeshRenderer*>(&r)) {
        const Mesh* mesh = mr->GetMesh();
        if (!mesh) return;
        FlushQuads();  // blended lines or particles before it stay before it
        const GLMesh& g = MeshFor(*mesh);
        MeshValues v;
        v.viewProj = viewProj;
        v.color = color;
        v.emission = Vector3(mat.GetColor("_EmissionColor", {0, 0, 0, 0}));
        v.rim = mat.GetColor("_ThirdRimColor", {0, 0, 0, 0});
        // The default of 1 turns the rim off in the shader.
        v.rimAmount = mat.GetFloat("_ThirdRimAmount", 1);
        v.lit = mat.material->shader == Material::Shader::Lit ? 1 : 0;
        v.lightDir = RenderPipeline::lightDirection;
        Color light = RenderPipeline::lightColor;
        Color amb = RenderPipeline::ambientLight;
        if (own) {
            v.lightDir = own->direction;
            light = own->color;
            amb = own->ambient;
        } else if (Light* l = Light::Main()) {
            v.lightDir = l->GetTransform().Rotation() * Vectors::Forward;
            light = l->color * l->intensity;
        }
        v.lightColor = Vector3(light);
        v.ambient = Vector3(amb);
        const FogSettings& fog = RenderPipeline::fog;
        // Four conditions must hold together: scene lighting, fog switched on, a material that
        // accepts it and a quality level that draws it.
        v.fog = !own && fog.enabled && mat.material->fog && RenderPipeline::Quality().fog ? 1 : 0;
        v.fogColor = Vector3(fog.color);
        v.fogRange = {fog.start, fog.end};
        v.eye = eye;
        v.cutoff = mat.GetFloat("_Cutoff", 0);
        const Matrix4x4& model = r.GetTransform().LocalToWorld();
        // "_MainTex_ST": tiling (x, y) and offset (z, w) of the main texture; tiled ones repeat.
        const Color st = mat.GetColor("_MainTex_ST", {1, 1, 0, 0});
        if (auto* many = dynamic_cast<InstancedMeshRenderer*>(mr)) {
            // Each placement is culled on its own: a wall's box spans the whole level.
            const Frustum frustum = Frustum::FromMatrix(viewProj);
            const Bounds& box = mesh->GetBounds();
            for (const InstancedMeshRenderer::Instance& i : many->Instances()) {
                // The instance matrix applies first, so placements move along with the renderer's
                // own transform.
                const Matrix4x4 placed = model * i.matrix;
                if (!frustum.Intersects(box.Transformed(placed))) {
                    ++stats_.culled;
                    continue;
                }
                AddToRun(g, tex, v, placed, i.ownTexST ? i.texST : st);
            }
        } else {
            AddToRun(g, tex, v, model, st);
        }
        return;
    }

    // Lines, trails and particles: camera-facing geometry through the stream.
    EndRun();  // the meshes before it stay before it
    batchViewProj_ = viewProj;
    SetTexture(tex);
    // Builds a strip along the points, one quad per segment. The parameter runs from 0 to 1 by
    // point index, not by length: three points give 0, 0.5 and 1 however far apart they are. Fewer
    // than two points draw nothing, and the loop condition keeps n - 1 from being 0.
    auto ribbon = [&](const std::vector<Vector3>& pts, auto widthAt, auto colorAt) {
        const std::size_t n = pts.size();
        for (std::size_t i = 0; i + 1 < n; ++i) {
            const float t0 = float(i) / float(n - 1), t1 = float(i + 1) / float(n - 1);
            const Vector3 d = pts[i + 1] - pts[i];
            if (glm::dot(d, d) < 1e-12f) continue;
            // The cross product is at right angles to both the segment and the line of sight,
            // which turns the strip's flat side to the eye. A segment pointing straight at the eye
            // has no such direction and is skipped.
            Vector3 side = glm::cross(d, eye - pts[i]);
            if (glm::dot(side, side) < 1e-12f) continue;
            side = glm::normalize(side);
            const Vector3 a = side * (widthAt(t0) * 0.5f), b = side * (widthAt(t1) * 0.5f);
            const Vector3 q[4] = {pts[i] - a, pts[i + 1] - b, pts[i + 1] + b, pts[i] + a};
            const Color c0 = colorAt(t0) * color, c1 = colorAt(t1) * color;
            const Color cs[4] = {c0, c1, c1, c0};
            PushQuad(q, {t0, 0}, {t1, 1}, cs);
        }
    };
    if (auto* line = dynamic_cast<LineRenderer*>(&r)) {
        ribbon(line->WorldPoints(), [&](float t) { return line->startWidth + (line->endWidth - line->startWidth) * t; },
               [&](float t) { return line->startColor + (line->endColor - line->startColor) * t; });
    } else if (auto* trail = dynamic_cast<TrailRenderer*>(&r)) {
        // Oldest first to the head: t 0 is the tail (end values), 1 the head (start values).
        std::vector<Vector3> pts;
        for (const auto& p : trail->Points()) pts.push_back(p.position);
        // The stored points end behind the object, so its present position closes the gap to the
        // head.
        pts.push_back(trail->GetTransform().Position());
        ribbon(pts, [&](float t) { return trail->endWidth + (trail->startWidth - trail->endWidth) * t; },
               [&](float t) { return trail->endColor + (trail->startColor - trail->endColor) * t; });
    } else if (auto* ps = dynamic_cast<ParticleSystem*>(&r)) {
        // Billboards facing the eye, upright.
        for (const auto& p : ps->Particles()) {
            Vector3 fwd = p.position - eye;
            if (glm::dot(fwd, fwd) < 1e-12f) continue;
            fwd = glm::normalize(fwd);
            // Looking straight up or down, the world's up axis and the view direction are parallel
            // and give no sideways direction; the x axis stands in.
            Vector3 right = glm::cross(Vector3(0, 1, 0), fwd);
            if (glm::dot(right, right) < 1e-6f) right = Vector3(1, 0, 0);
            right = glm::normalize(right) * (p.size * 0.5f);
            // Half the size each way from the centre makes a square with sides of p.size.
            const Vector3 up = glm::normalize(glm::cross(fwd, right)) * (p.size * 0.5f);
            const Vector3 q[4] = {p.position - right - up, p.position - right + up, p.position + right + up,
                                  p.position + right - up};
            const Color c = p.color * color;
            const Color cs[4] = {c, c, c, c};
            PushQuad(q, {0, 0}, {1, 1}, cs);
        }
    }
}

// Draws the graphics of one canvas in their order. Without a camera one unit is one pixel, counted
// from the bottom-left of the screen; otherwise the camera's matrices and rectangle apply.
void GLRenderer::DrawCanvas(Canvas& canvas, int screenW, int screenH) {
    Camera* cam = canvas.renderMode == Canvas::RenderMode::ScreenSpaceOverlay ? nullptr : canvas.EventCamera();
    Matrix4x4 viewProj = glm::ortho(0.0f, float(screenW), 0.0f, float(screenH), -1e5f, 1e5f);
    if (cam) {
        // Quads of the canvas before still need the old viewport and matrix.
        Flush();
        viewProj = cam->ProjectionMatrix() * cam->WorldToCameraMatrix();
        const Vector4 r = cam->PixelRect();
        glViewport(int(r.x), int(r.y), int(r.z), int(r.w));
    } else {
        Flush();
        glViewport(0, 0, screenW, screenH);
    }
    batchViewProj_ = viewProj;
    // Text is rendered at the canvas's scale so that its texels match screen pixels; a world-space
    // canvas has no fixed scale and uses 1.
    const float ppu = canvas.renderMode == Canvas::RenderMode::WorldSpace ? 1.0f : canvas.ScaleFactor();

    for (Graphic* g : canvas.GraphicsInDrawOrder()) {
        if (!g->IsActiveAndEnabled()) continue;
        RectTransform* rt = g->Rect();
        if (!rt) continue;
        ++stats_.graphics;
        // Masks above (and on) the graphic clip it to the overlap of their screen rectangles.
        Scissor clip;
        for (Transform* t = &g->GetTransform(); t; t = t->Parent()) {
            auto* mask = t->GetGameObject().GetComponent<RectMask>();
            auto* mrt = RectTransform::Of(t);
            if (!mask || !mask->IsActiveAndEnabled() || !mrt) continue;
            // The box starts inside out, so the first corner sets both ends. A rotated mask clips
            // to the upright box around its corners.
            Vector2 lo(1e9f), hi(-1e9f);
            for (const Vector3& c : mrt->WorldCorners()) {
                const Vector2 s = RectTransform::WorldToScreenPoint(cam, c);
                lo = glm::min(lo, s);
                hi = glm::max(hi, s);
            }
            Scissor s{int(std::floor(lo.x)), int(std::floor(lo.y)), int(std::ceil(hi.x) - std::floor(lo.x)),
                      int(std::ceil(hi.y) - std::floor(lo.y))};
            if (clip.w >= 0) {
                // A clip from 100 to 300 and a mask from 250 to 350 leave 250 to 300, a width of
                // 50. Masks that do not meet leave 0 and not a negative width, which would mean no
                // clipping.
                const int x0 = std::max(clip.x, s.x), y0 = std::max(clip.y, s.y);
                const int x1 = std::min(clip.x + clip.w, s.x + s.w), y1 = std::min(clip.y + clip.h, s.y + s.h);
                s = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
            }
            clip = s;
        }
        SetScissor(clip);
        const Color color = g->DrawColor();
        auto* grad = g->GetGameObject().GetComponent<GradientEffect>();
        gradient_ = grad && grad->IsActiveAndEnabled() ? grad : nullptr;
        gradientRect_ = rt->WorldCorners();
        if (auto* image = dynamic_cast<Image*>(g)) {
            DrawImage(*image, color);
        } else if (auto* view = dynamic_cast<UIModel*>(g)) {
            if (color.a > 0.001f) DrawModel(*view, viewProj);
        } else if (auto* text = dynamic_cast<Text*>(g)) {
            // Outline copies keep one plain colour, so the gradient is off for them and comes back
            // for the text itself.
            gradient_ = nullptr;
            if (auto* o = text->GetGameObject().GetComponent<Outline>(); o && o->IsActiveAndEnabled()) {
                Color oc = o->effectColor;
                // The outline fades together with its text.
                oc.a *= color.a;
                const Vector2 d = o->effectDistance;
                // Four copies shifted along the diagonals lie under the text, which is drawn last.
                for (const Vector2 off : {Vector2(d.x, d.y), Vector2(-d.x, d.y), Vector2(d.x, -d.y), Vector2(-d.x, -d.y)})
                    DrawText(*text, ppu, oc, off, false);
            }
            gradient_ = grad && grad->IsActiveAndEnabled() ? grad : nullptr;
            DrawText(*text, ppu, color, {0, 0}, true);
        }
        gradient_ = nullptr;
    }
}

// Draws a UI model's meshes inside its canvas, with depth testing among themselves and with the
// view's own light, then restores the state that canvas quads expect.
void GLRenderer::DrawModel(UIModel& view, const Matrix4x4& viewProj) {
    const std::vector<MeshRenderer*> renderers = view.Renderers();
    if (renderers.empty()) return;
    // The graphics below the model must be on screen before it covers them.
    Flush();
    // Its own depth, inside the masks' scissor: the canvas below keeps no depth of its own.
    if (scissor_.w >= 0) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(scissor_.x, scissor_.y, std::max(0, scissor_.w), std::max(0, scissor_.h));
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    // A depth clear works only with depth writes on, and it stays within the scissor set above. It
    // lets this model cover earlier ones whatever their depth.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    // A direction of no length cannot be normalised, so the light then shines along -z, away from
    // the viewer.
    const Vector3 d = glm::length(view.lightDirection) > 1e-6f ? glm::normalize(view.lightDirection) : Vector3(0, 0, -1);
    const Lighting light{d, view.lightColor, view.ambientLight};
    const Vector3 eye(0, 0, 1e5f);  // the canvas is seen from +z
    for (MeshRenderer* r : renderers) DrawRenderer(*r, viewProj, eye, &light);
    // The last run has to be drawn while depth testing is still on.
    EndRun();
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// Turns an image into quads according to its type. Positions are fractions of the rectangle,
// placed by Lerp3, and texture coordinates use the same 0 to 1 range.
void GLRenderer::DrawImage(Image& image, const Color& drawColor) {
    std::array<Vector3, 4> c = image.Rect()->WorldCorners();
    const std::shared_ptr<Texture> tex = image.sprite.empty() ? Texture::White() : Texture::LoadOrFallback(image.sprite);
    Color color = drawColor;
    if (tex == Texture::Magenta()) color = {1, 1, 1, drawColor.a};
    // A scrolling image (its material's "_MainTex_OffsetX"/"Y", as a tiler moves them) shifts its
    // texture coordinates and repeats the texture.
    Vector2 offset(0);
    if (!image.material.empty())
        if (const std::shared_ptr<Material> m = Resources::Load<Material>(image.material))
            offset = {m->GetFloat("_MainTex_OffsetX", 0), m->GetFloat("_MainTex_OffsetY", 0)};
    // A map with scale 0 sends all coordinates to the white patch, so plain images batch with the
    // text in the atlas.
    if (tex == Texture::White() && offset == Vector2(0))
        SetTexture(atlas_, false, {{0, 0}, whiteUv_});  // white wherever it samples
    else
        SetTexture(TextureFor(tex), offset != Vector2(0));
    const Vector2 size = image.Rect()->Size();
    if (image.preserveAspect && !image.sprite.empty() && size.x > 0 && size.y > 0) {
        // Fits the texture's proportions inside the rectangle, centred. A 2:1 texture in a square
        // has want 2 and have 1, so su is 1 and sv 0.5: it fills the full width and the heights
        // from 0.25 to 0.75.
        const float want = float(tex->Width()) / float(tex->Height()), have = size.x / size.y;
        const float su = want < have ? want / have : 1, sv = want < have ? 1 : have / want;
        const std::array<Vector3, 4> o = c;
        c = {Lerp3(o, 0.5f - su / 2, 0.5f - sv / 2), Lerp3(o, 0.5f - su / 2, 0.5f + sv / 2),
             Lerp3(o, 0.5f + su / 2, 0.5f + sv / 2), Lerp3(o, 0.5f + su / 2, 0.5f - sv / 2)};
    }
    const Color cs[4] = {color, color, color, color};
    auto quad = [&](float u0, float v0, float u1, float v1, Vector2 t0, Vector2 t1) {
        const Vector3 q[4] = {Lerp3(c, u0, v0), Lerp3(c, u0, v1), Lerp3(c, u1, v1), Lerp3(c, u1, v0)};
        PushQuad(q, t0 + offset, t1 + offset, cs);
    };
    switch (image.imageType) {
    case Image::Type::Sliced: {
        const Vector4 b = tex->border;  // left, bottom, right, top in pixels = canvas units
        float l = b.x, bo = b.y, r = b.z, t = b.w;
        // Borders wider than the rectangle shrink together.
        const float sx = l + r > size.x && l + r > 0 ? size.x / (l + r) : 1, sy = bo + t > size.y && bo + t > 0 ? size.y / (bo + t) : 1;
        // The cuts in the rectangle, as fractions. Borders of 10 on a width of 100 give 0, 0.1,
        // 0.9 and 1. Borders of 30 on a width of 30 have sx 0.5, so the corners take 15 each and
        // the middle column vanishes.
        const float us[4] = {0, size.x > 0 ? l * sx / size.x : 0, size.x > 0 ? 1 - r * sx / size.x : 1, 1};
        const float vs[4] = {0, size.y > 0 ? bo * sy / size.y : 0, size.y > 0 ? 1 - t * sy / size.y : 1, 1};
        const float tw = float(tex->Width()), th = float(tex->Height());
        // The cuts in the texture keep the full borders even when those on screen shrink, so the
        // whole corner picture stays visible, only smaller.
        const float tu[4] = {0, l / tw, 1 - r / tw, 1}, tv[4] = {0, bo / th, 1 - t / th, 1};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                if (us[i + 1] > us[i] && vs[j + 1] > vs[j])
                    quad(us[i], vs[j], us[i + 1], vs[j + 1], {tu[i], tv[j]}, {tu[i + 1], tv[j + 1]});
        break;
    }
    case Image::Type::Filled: {
        const float f = std::clamp(image.fillAmount, 0.0f, 1.0f);
        if (f <= 0) break;
        if (image.fillMethod == Image::FillMethod::Horizontal) {
            // Origin 1 fills from the right: an amount of 0.25 covers 0.75 to 1. The texture
            // coordinates are the same numbers, so the picture is uncovered, not squeezed.
            const float u0 = image.fillOrigin == 1 ? 1 - f : 0, u1 = u0 + f;
            quad(u0, 0, u1, 1, {u0, 0}, {u1, 1});
        } else if (image.fillMethod == Image::FillMethod::Vertical) {
            const float v0 = image.fillOrigin == 1 ? 1 - f : 0, v1 = v0 + f;
            quad(0, v0, 1, v1, {0, v0}, {1, v1});
        } else {
            // Radial: a fan from a centre (the middle, an edge's middle or a corner) through the
            // rectangle's outline, starting at the origin's side.
            const int o = std::clamp(image.fillOrigin, 0, 3);
            Vector2 centre(0.5f, 0.5f);
            float start = 0, sweep = 2 * 3.14159265f;
            const float quarter = 3.14159265f / 2;
            if (image.fillMethod == Image::FillMethod::Radial360) {
                // Angles run counter-clockwise from the +x direction, so -quarter points down and
                // quarter points up.
                const float starts[4] = {-quarter, 2 * quarter, quarter, 0};  // bottom, left, top, right
                start = starts[o];
            } else if (image.fillMethod == Image::FillMethod::Radial180) {
                const Vector2 centres[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
                const float starts[4] = {2 * quarter, quarter, 0, -quarter};
                centre = centres[o];
                start = starts[o];
                sweep = 2 * quarter;
            } else {
                const Vector2 centres[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
                // A clockwise fill from the bottom-left corner starts straight up at quarter and
                // ends at 0, along the bottom edge.
                const float starts[4] = {quarter, 0, -quarter, 2 * quarter};
                centre = centres[o];
                start = starts[o];
                sweep = quarter;
            }
            const float dir = image.fillClockwise ? -1.0f : 1.0f;
            // Follows a ray from the centre to the outline of the unit square by taking the
            // nearest side it heads for. From the middle at angle 0 that is (1 - 0.5) / 1 = 0.5,
            // the point (1, 0.5). Directions nearly parallel to a side skip it, which avoids
            // dividing by zero.
            auto edge = [&](float a) {
                const Vector2 d(std::cos(a), std::sin(a));
                float t = 1e9f;
                if (d.x > 1e-6f) t = std::min(t, (1 - centre.x) / d.x);
                if (d.x < -1e-6f) t = std::min(t, -centre.x / d.x);
                if (d.y > 1e-6f) t = std::min(t, (1 - centre.y) / d.y);
                if (d.y < -1e-6f) t = std::min(t, -centre.y / d.y);
                return centre + d * t;
            };
            const int steps = 32;
            const Vector3 mid = Lerp3(c, centre.x, centre.y);
            for (int i = 0; i < steps; ++i) {
                // The amount shrinks the angle of a slice, not their number: half of a full circle
                // is still 32 slices. The end of one is computed like the start of the next, so
                // they meet without a gap.
                const Vector2 a = edge(start + dir * sweep * f * float(i) / steps);
                const Vector2 b = edge(start + dir * sweep * f * float(i + 1) / steps);
                // A degenerate quad (two corners at the centre) is a triangle.
                const Vector3 q[4] = {mid, Lerp3(c, a.x, a.y), Lerp3(c, b.x, b.y), mid};
                const Vector2 uv[4] = {centre, a, b, centre};
                // These vertices bypass PushQuad, so the map is applied here.
                for (int k : {0, 1, 2}) batch_.push_back({q[k], batchUv_(uv[k] + offset), color});
            }
        }
        break;
    }
    default:
        quad(0, 0, 1, 1, {0, 0}, {1, 1});
        break;
    }
}

// Draws the visible lines of a text, one cached picture per line. The offset shifts them in the
// text's own units, as the outline needs, and spanColours turns on the colours from tags.
void GLRenderer::DrawText(Text& text, float pixelsPerUnit, const Color& color, const Vector2& offset, bool spanColours) {
    Font& font = text.ResolvedFont();
    // The built-in font's file stays in use when no file matches the path, either as written or
    // with one of the two extensions.
    std::string file = SLOWMO_FONT_FILE;
    if (font.Path() != Font::Builtin()->Path()) {
        for (const char* ext : {"", ".ttf", ".otf"})
            if (auto f = Resources::Root() / (font.Path() + ext); std::filesystem::is_regular_file(f)) {
                file = f.string();
                break;
            }
    }
    const int size = text.ResolvedFontSize();
    const int pixelSize = std::max(1, int(std::lround(float(size) * pixelsPerUnit)));
    const Text::Layout& layout = text.Lines();
    const int shown = std::min(text.VisibleLineCount(), int(layout.lines.size()));
    if (shown <= 0) return;
    const float skip = font.LineSkip(size) * text.lineSpacing, lineH = font.LineHeight(size);
    // The last line adds its height instead of a full skip: 3 lines with skip 24 and height 20
    // make 68.
    const float block = float(shown - 1) * skip + lineH;
    const auto& rect = text.Rect()->GetRect();
    const int a = int(text.alignment);
    // Alignment 5, for example, is row 1 and column 2: the middle of the right side.
    const int row = a / 3, col = a % 3;  // row 0 upper, 1 middle, 2 lower; col 0 left, 1 centre, 2 right
    const float top = row == 0 ? rect.y + rect.height : row == 1 ? rect.y + rect.height * 0.5f + block * 0.5f : rect.y + block;
    const Matrix4x4& m = text.GetTransform().LocalToWorld();
    const Color cs[4] = {color, color, color, color};
    // Colour tags: the lines are pieces of the tag-free text, in order, found from where the last ended.
    RichText rich;
    if (spanColours && RichText::MayHaveTags(text.text)) rich = RichText::Parse(text.text);
    std::size_t searchFrom = 0;
    for (int i = 0; i < shown; ++i) {
        const std::string& line = layout.lines[std::size_t(i)];
        const TextTexture* t = TextFor(file, pixelSize, line);
        // A line without a picture, such as an empty one, still takes up its row, since the
        // position comes from i.
        if (!t) continue;
        // Starting after the previous match lets a line that repeats an earlier one find its own
        // place and colours.
        const std::size_t lineAt = rich.spans.empty() ? std::string::npos : rich.plain.find(line, searchFrom);
        // Rendered at pixelSize, shown at size canvas units.
        const float w = float(t->width) * float(size) / float(pixelSize), h = float(t->height) * float(size) / float(pixelSize);
        const float left = col == 0 ? rect.x : col == 1 ? rect.x + (rect.width - w) * 0.5f : rect.x + rect.width - w;
        const float y1 = top - float(i) * skip, y0 = y1 - h;
        const float x0 = left + offset.x, x1 = left + w + offset.x;
        // The corners go through the transform here, because the canvas shader applies no model
        // matrix.
        const Vector3 q[4] = {Vector3(m * Vector4(x0, y0 + offset.y, 0, 1)), Vector3(m * Vector4(x0, y1 + offset.y, 0, 1)),
                              Vector3(m * Vector4(x1, y1 + offset.y, 0, 1)), Vector3(m * Vector4(x1, y0 + offset.y, 0, 1))};
        if (t->inAtlas)
            SetTexture(t->id, false, {Vector2(float(t->width), float(t->height)) / float(kAtlasSize),
                                      Vector2(float(t->x + 1), float(t->y + 1)) / float(kAtlasSize)});
        else
            SetTexture(t->id);
        // The text texture's first row is its top.
        if (lineAt == std::string::npos) {
            // Picture rows run downwards, so v is 1 at the bottom corners and 0 at the top.
            PushQuad(q, {0, 1}, {1, 0}, cs);
            continue;
        }
        searchFrom = lineAt + line.size();
        // One quad per stretch of one colour, cut where the font places that byte of the line.
        _TTF_Font* ttf = FontFor(file, pixelSize);
        // Gives the place of a byte as a fraction of the line's width by measuring the text before
        // it: 18 of 40 texels give 0.45. The two ends are exact, so the outer stretches reach the
        // picture's edges.
        auto cutAt = [&](std::size_t byte) {
            if (byte == 0 || byte >= line.size() || !ttf) return byte == 0 ? 0.0f : 1.0f;
            int pw = 0, ph = 0;
            TTF_SizeUTF8(ttf, line.substr(0, byte).c_str(), &pw, &ph);
            return std::clamp(float(pw) / float(std::max(1, t->width)), 0.0f, 1.0f);
        };
        std::size_t from = 0;
        // Draws from where the last stretch ended up to `to`, then moves on; an empty or backward
        // range does nothing. Stretches therefore neither overlap nor leave gaps.
        auto stretch = [&](std::size_t to, const Color& c) {
            if (to <= from) return;
            const float u0 = cutAt(from), u1 = cutAt(to);
            const Vector3 s[4] = {glm::mix(q[0], q[3], u0), glm::mix(q[1], q[2], u0), glm::mix(q[1], q[2], u1), glm::mix(q[0], q[3], u1)};
            const Color sc[4] = {c, c, c, c};
            PushQuad(s, {u0, 1}, {u1, 0}, sc);
            from = to;
        };
        for (const RichText::Span& span : rich.spans) {
            // Spans count bytes in the whole text and stretches count from the line's start. For a
            // line of 8 bytes at 10 and a span from 12 to 15, bytes 0 to 2 get the plain colour, 2
            // to 5 the span's, and the call after the loop colours 5 to 8.
            if (span.end <= lineAt) continue;
            if (span.begin >= lineAt + line.size()) break;
            stretch(std::max(span.begin, lineAt) - lineAt, color);
            stretch(std::min(span.end, lineAt + line.size()) - lineAt, {span.color.r, span.color.g, span.color.b, span.color.a * color.a});
        }
        stretch(line.size(), color);
    }
}

// Reads back the drawn frame as RGBA bytes, the bottom row first as GL delivers it. Call it after
// DrawFrame and before the buffers are swapped, since the back buffer's content is undefined after
// a swap.
std::vector<std::uint8_t> GLRenderer::ReadPixels(int& width, int& height) const {
    width = Screen::Width();
    height = Screen::Height();
    std::vector<std::uint8_t> pixels(std::size_t(width) * std::size_t(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;  // the window is opaque
    return pixels;
}

}  // namespace engine
