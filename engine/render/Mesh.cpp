#include "engine/render/Mesh.h"

#include <array>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;

void AddQuad(Mesh& m, Vector3 c, Vector3 u, Vector3 v, Vector3 n) {
    const auto base = std::uint32_t(m.vertices.size());
    m.vertices.push_back({c - u - v, n, {0, 0}});
    m.vertices.push_back({c + u - v, n, {1, 0}});
    m.vertices.push_back({c + u + v, n, {1, 1}});
    m.vertices.push_back({c - u + v, n, {0, 1}});
    // Counter-clockwise when seen from the side the normal points to (u x v = n).
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

Mesh Cube() {
    Mesh m;
    const float h = 0.5f;
    AddQuad(m, {0, 0, -h}, {-h, 0, 0}, {0, h, 0}, {0, 0, -1});
    AddQuad(m, {0, 0, h}, {h, 0, 0}, {0, h, 0}, {0, 0, 1});
    AddQuad(m, {h, 0, 0}, {0, 0, -h}, {0, h, 0}, {1, 0, 0});
    AddQuad(m, {-h, 0, 0}, {0, 0, h}, {0, h, 0}, {-1, 0, 0});
    AddQuad(m, {0, h, 0}, {h, 0, 0}, {0, 0, -h}, {0, 1, 0});
    AddQuad(m, {0, -h, 0}, {h, 0, 0}, {0, 0, h}, {0, -1, 0});
    return m;
}

// A surface of revolution around y: rings of (radius, y, normal in the xy half plane) from bottom to top.
struct Ring {
    float radius, y;
    Vector2 normal;  // (outward, up)
};

void Revolve(Mesh& m, const std::vector<Ring>& rings, int segments) {
    const auto base = std::uint32_t(m.vertices.size());
    for (std::size_t r = 0; r < rings.size(); ++r) {
        for (int s = 0; s <= segments; ++s) {
            const float a = 2 * Pi * float(s) / float(segments);
            const float cx = std::sin(a), cz = std::cos(a);
            const Ring& g = rings[r];
            m.vertices.push_back({{g.radius * cx, g.y, g.radius * cz},
                                  glm::normalize(Vector3(g.normal.x * cx, g.normal.y, g.normal.x * cz) + Vector3(1e-9f)),
                                  {float(s) / float(segments), float(r) / float(rings.size() - 1)}});
        }
    }
    const auto row = std::uint32_t(segments + 1);
    for (std::uint32_t r = 0; r + 1 < rings.size(); ++r)
        for (std::uint32_t s = 0; s < std::uint32_t(segments); ++s) {
            const std::uint32_t a = base + r * row + s, b = a + 1, c = a + row, d = c + 1;
            m.indices.insert(m.indices.end(), {a, b, d, a, d, c});
        }
}

Mesh Sphere() {
    Mesh m;
    std::vector<Ring> rings;
    const int stacks = 16;
    for (int i = 0; i <= stacks; ++i) {
        const float t = -Pi / 2 + Pi * float(i) / stacks;
        rings.push_back({0.5f * std::cos(t), 0.5f * std::sin(t), {std::cos(t), std::sin(t)}});
    }
    Revolve(m, rings, 24);
    return m;
}

Mesh Capsule() {
    Mesh m;
    std::vector<Ring> rings;
    const int cap = 8;
    for (int i = 0; i <= cap; ++i) {  // bottom hemisphere, centred at y = -0.5
        const float t = -Pi / 2 + Pi / 2 * float(i) / cap;
        rings.push_back({0.5f * std::cos(t), -0.5f + 0.5f * std::sin(t), {std::cos(t), std::sin(t)}});
    }
    for (int i = 0; i <= cap; ++i) {
        const float t = Pi / 2 * float(i) / cap;
        rings.push_back({0.5f * std::cos(t), 0.5f + 0.5f * std::sin(t), {std::cos(t), std::sin(t)}});
    }
    Revolve(m, rings, 24);
    return m;
}

void Disc(Mesh& m, float y, float up, int segments) {
    const auto centre = std::uint32_t(m.vertices.size());
    m.vertices.push_back({{0, y, 0}, {0, up, 0}, {0.5f, 0.5f}});
    for (int s = 0; s <= segments; ++s) {
        const float a = 2 * Pi * float(s) / float(segments);
        m.vertices.push_back({{0.5f * std::sin(a), y, 0.5f * std::cos(a)}, {0, up, 0},
                              {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)}});
    }
    for (std::uint32_t s = 0; s < std::uint32_t(segments); ++s) {
        const std::uint32_t a = centre + 1 + s, b = a + 1;
        if (up > 0) m.indices.insert(m.indices.end(), {centre, a, b});
        else m.indices.insert(m.indices.end(), {centre, b, a});
    }
}

Mesh Cylinder() {
    Mesh m;
    Revolve(m, {{0.5f, -1, {1, 0}}, {0.5f, 1, {1, 0}}}, 24);
    Disc(m, 1, 1, 24);
    Disc(m, -1, -1, 24);
    return m;
}

Mesh Plane() {
    Mesh m;
    AddQuad(m, {0, 0, 0}, {5, 0, 0}, {0, 0, -5}, {0, 1, 0});
    return m;
}

Mesh Quad() {
    Mesh m;
    AddQuad(m, {0, 0, 0}, {-0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1});
    // Texture coordinates as seen from the front: u grows to the viewer's right.
    for (Vertex& v : m.vertices) v.uv.x = 1 - v.uv.x;
    return m;
}

}  // namespace

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds_ = {};
        return;
    }
    Vector3 lo = vertices[0].position, hi = lo;
    for (const Vertex& v : vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    bounds_ = Bounds::FromMinMax(lo, hi);
}

const Mesh& Mesh::Builtin(Primitive shape) {
    static const std::array<Mesh, 6> meshes = [] {
        std::array<Mesh, 6> all{Cube(), Sphere(), Capsule(), Cylinder(), Plane(), Quad()};
        for (Mesh& m : all) m.RecalculateBounds();
        return all;
    }();
    return meshes[std::size_t(shape)];
}

std::optional<Mesh::Primitive> Mesh::PrimitiveNamed(std::string_view name) {
    constexpr std::array<std::string_view, 6> names{"Cube", "Sphere", "Capsule", "Cylinder", "Plane", "Quad"};
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return Primitive(i);
    return std::nullopt;
}

}  // namespace engine
