// Rendering's two CPU costs against bare loops in the same run.
//  - Culling 10,000 renderers against a camera (the visibility pass every frame runs, headless
//    too), against a bare loop that reads the same renderers' positions. Target: under 0.2 ms.
//  - Submitting a frame of 2,000 objects and a 200-element canvas to OpenGL (the CPU time of the
//    back end's DrawFrame; the GPU's work is not waited for), against a bare loop computing the
//    same objects' model matrices. Target: under 2 ms. It needs a display (run under Xvfb with
//    DISPLAY set); without one it is skipped with a message.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/Ratio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

// `count` cubes on a grid in front of and around a camera: about half of them in view.
struct Scene {
    explicit Scene(int count) {
        Screen::SetResolution(540, 960);
        GameObject& eye = GameObject::Create("Camera");
        eye.SetTag("MainCamera");
        eye.AddComponent<Camera>();
        for (int i = 0; i < count; ++i) {
            GameObject& o = GameObject::Create("Cube");
            o.GetTransform().SetPosition({float(i % 40 - 20) * 1.5f, float(i / 40 % 25 - 12) * 1.5f, float(i / 1000) * 10 + 5});
            renderers.push_back(&o.AddComponent<MeshRenderer>());
        }
        Renderer::UpdateVisibility();
    }
    ~Scene() { Screen::Reset(); }
    Engine engine;
    std::vector<Renderer*> renderers;
};

void BM_ReadPositions10000(benchmark::State& state) {
    Scene scene(10000);
    for (auto _ : state) {
        float sum = 0;
        for (Renderer* r : scene.renderers) sum += r->GetTransform().Position().x;
        benchmark::DoNotOptimize(sum);
    }
}

void BM_Cull10000(benchmark::State& state) {
    Scene scene(10000);
    for (auto _ : state) Renderer::UpdateVisibility();
    int seen = 0;
    for (Renderer* r : scene.renderers) seen += r->IsVisible();
    state.counters["visible"] = seen;
}

void BM_ModelMatrices2000(benchmark::State& state) {
    Scene scene(2000);
    for (auto _ : state) {
        Matrix4x4 sum(0);
        for (Renderer* r : scene.renderers) sum += r->GetTransform().LocalToWorld();
        benchmark::DoNotOptimize(sum);
    }
}

// The benchmark's hidden window, or null with the benchmark skipped.
std::unique_ptr<Window> OpenWindow(benchmark::State& state) {
    std::string error;
    auto window = Window::Open({540, 960, false, "bench", true}, error);
    if (!window) state.SkipWithError(("skipped: no window: " + error).c_str());
    return window;
}

void BM_SubmitFrame2000And200(benchmark::State& state) {
    auto window = OpenWindow(state);
    if (!window) return;
    {
        Scene scene(2000);
        Screen::SetResolution(540, 960);
        GameObject& root = GameObject::CreateWith<RectTransform>("Canvas");
        root.AddComponent<Canvas>().UpdatePlacement();
        for (int i = 0; i < 200; ++i) {
            auto& rt = static_cast<RectTransform&>(
                GameObject::CreateWith<RectTransform>("Element", &root.GetTransform()).GetTransform());
            rt.SetPlacement({0, 0}, {0, 0}, {float(i % 10) * 100 + 50, float(i / 10) * 90 + 45}, {90, 80});
            if (i % 4 == 3) {
                auto& t = rt.GetGameObject().AddComponent<Text>();
                t.text = "Item " + std::to_string(i);
                t.fontSize = 24;
            } else {
                rt.GetGameObject().AddComponent<Image>().color = {float(i % 7) / 7, 0.5f, 0.5f, 1};
            }
        }
        scene.engine.Step(1.0f / 60);  // settle the canvas and fill the caches
        for (auto _ : state) {
            window->Renderer().DrawFrame();
            state.PauseTiming();
            glFinish();  // the GPU's share stays out of the figure
            state.ResumeTiming();
        }
        state.counters["meshDraws"] = window->Renderer().LastStats().meshDraws;
        state.counters["graphics"] = window->Renderer().LastStats().graphics;
    }
}

// A floor for the submission: the same visible cubes drawn with bare OpenGL calls (one program,
// one matrix and one draw each) and the canvas's 200 rectangles as one batch of white quads.
void BM_BareGLFrame2000And200(benchmark::State& state) {
    auto window = OpenWindow(state);
    if (!window) return;
    Scene scene(2000);
    const char* vs = "#version 330 core\nlayout(location = 0) in vec3 aPos;\nuniform mat4 uMvp;\n"
                     "void main() { gl_Position = uMvp * vec4(aPos, 1.0); }";
    const char* fs = "#version 330 core\nuniform vec4 uColor;\nout vec4 frag;\nvoid main() { frag = uColor; }";
    auto compile = [](GLenum kind, const char* source) {
        const GLuint s = glCreateShader(kind);
        glShaderSource(s, 1, &source, nullptr);
        glCompileShader(s);
        return s;
    };
    const GLuint program = glCreateProgram();
    glAttachShader(program, compile(GL_VERTEX_SHADER, vs));
    glAttachShader(program, compile(GL_FRAGMENT_SHADER, fs));
    glLinkProgram(program);
    const GLint mvp = glGetUniformLocation(program, "uMvp"), colour = glGetUniformLocation(program, "uColor");
    const Mesh& cube = Mesh::Builtin(Mesh::Primitive::Cube);
    GLuint vao = 0, vbo = 0, ibo = 0, quadVao = 0, quadVbo = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(cube.vertices.size() * sizeof(Vertex)), cube.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(cube.indices.size() * 4), cube.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    std::vector<Vector3> quads;  // 200 rectangles in clip space, two triangles each
    for (int i = 0; i < 200; ++i) {
        const float x = float(i % 10) * 0.2f - 1, y = float(i / 10) * 0.1f - 1;
        for (const Vector2 c : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(0, 0), Vector2(1, 1), Vector2(1, 0)})
            quads.emplace_back(x + c.x * 0.18f, y + c.y * 0.09f, 0);
    }
    glGenVertexArrays(1, &quadVao);
    glBindVertexArray(quadVao);
    glGenBuffers(1, &quadVbo);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vector3), nullptr);
    Camera& camera = *Camera::Main();
    const Matrix4x4 viewProj = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
    const Frustum frustum = Frustum::FromMatrix(viewProj);
    int drawn = 0;
    for (auto _ : state) {
        glViewport(0, 0, Screen::Width(), Screen::Height());
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glUseProgram(program);
        glUniform4f(colour, 1, 1, 1, 1);
        glBindVertexArray(vao);
        drawn = 0;
        for (Renderer* r : scene.renderers) {
            if (!frustum.Intersects(r->WorldBounds())) continue;
            const Matrix4x4 m = viewProj * r->GetTransform().LocalToWorld();
            glUniformMatrix4fv(mvp, 1, GL_FALSE, &m[0][0]);
            glDrawElements(GL_TRIANGLES, GLsizei(cube.indices.size()), GL_UNSIGNED_INT, nullptr);
            ++drawn;
        }
        glDisable(GL_DEPTH_TEST);
        const Matrix4x4 identity(1);
        glUniformMatrix4fv(mvp, 1, GL_FALSE, &identity[0][0]);
        glBindVertexArray(quadVao);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(quads.size() * sizeof(Vector3)), quads.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(quads.size()));
        glBindVertexArray(0);
        state.PauseTiming();
        glFinish();  // the GPU's share stays out of the figure
        state.ResumeTiming();
    }
    state.counters["meshDraws"] = drawn;
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ibo);
    glDeleteBuffers(1, &quadVbo);
    glDeleteVertexArrays(1, &vao);
    glDeleteVertexArrays(1, &quadVao);
    glDeleteProgram(program);
}

BENCHMARK(BM_ReadPositions10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Cull10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ModelMatrices2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SubmitFrame2000And200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareGLFrame2000And200)->Unit(benchmark::kMicrosecond);

}  // namespace

// The baseline runs near 40 us on the build machine, so 0.2 ms is about five times it.
BENCH_MAIN_WITH_RATIOS({"BM_Cull10000", "BM_ReadPositions10000", 5},
                       {"BM_SubmitFrame2000And200", "BM_ModelMatrices2000", 200,
                        "computing the model matrices is not what a user would do instead of drawing; the better "
                        "baseline is the same draws made with bare OpenGL calls, below"},
                       {"BM_SubmitFrame2000And200", "BM_BareGLFrame2000And200", 0})
