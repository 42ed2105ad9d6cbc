/*
 * Builds the built-in shapes, reads OBJ files into indexed triangle meshes and keeps mesh ids and
 * bounds. The shapes are assembled from three helpers, AddQuad, Revolve and Disc, which append to
 * a mesh and offset their indices by the vertices already there, so they can be combined. Bounds
 * are stored, not derived on demand, so both the loader and Builtin call RecalculateBounds once
 * the vertices are complete.
 */
#include "engine/render/Mesh.h"

#include <array>
#include <atomic>
#include <cmath>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;

// Adds a rectangle centred at c, where u and v are half edges, so a u of length 5 gives a side of
// 10. The caller must choose u and v so that u x v points along n, or the face winds the wrong
// way.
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
    // Each face has its own four vertices, 24 in all, because a corner shared between faces could
    // hold only one normal.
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

// Sweeps the rings around y and joins neighbouring rings with two triangles per segment. It needs
// at least two rings, since the texture v coordinate divides by the ring count minus one, and they
// must run from bottom to top for the triangles to face outwards.
void Revolve(Mesh& m, const std::vector<Ring>& rings, int segments) {
    const auto base = std::uint32_t(m.vertices.size());
    for (std::size_t r = 0; r < rings.size(); ++r) {
        // Runs one past the last segment: the extra vertex sits where the first one does but has u
        // = 1, so the texture does not run backwards across the seam.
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
            // a and b lie on the lower ring, c and d above them. With 24 segments a row is 25
            // long, so for base 0, r = 1 and s = 0 they are 25, 26, 50 and 51.
            const std::uint32_t a = base + r * row + s, b = a + 1, c = a + row, d = c + 1;
            m.indices.insert(m.indices.end(), {a, b, d, a, d, c});
        }
}

Mesh Sphere() {
    Mesh m;
    std::vector<Ring> rings;
    const int stacks = 16;
    for (int i = 0; i <= stacks; ++i) {
        // The angle goes from -90 to 90 degrees, so i = 0 is the bottom pole, i = 8 the equator
        // with radius 0.5, and i = 16 the top pole.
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
    // The top hemisphere is centred at y = 0.5. Its first ring has the same radius and normal as
    // the last bottom ring, so joining the two makes the straight wall.
    for (int i = 0; i <= cap; ++i) {
        const float t = Pi / 2 * float(i) / cap;
        rings.push_back({0.5f * std::cos(t), 0.5f + 0.5f * std::sin(t), {std::cos(t), std::sin(t)}});
    }
    Revolve(m, rings, 24);
    return m;
}

// Makes a flat cap as a fan around a centre vertex. The sign of up sets both the normal and the
// winding, so the bottom cap faces down.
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
    // The wall's normals point straight out and the caps bring their own vertices, which keeps the
    // rim a hard edge.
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

// Ids start at 1, so 0 is not handed out, and the atomic counter keeps them distinct when meshes
// are made on several threads.
std::uint64_t NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

}  // namespace

Mesh::Mesh() : id_(NextId()) {}
// A copy gets a new id, since it can be changed apart from the original. Declaring the copy
// operations also means there is no implicit move, so moving a mesh copies it and gives a new id
// too.
Mesh::Mesh(const Mesh& other) : vertices(other.vertices), indices(other.indices), bounds_(other.bounds_), id_(NextId()) {}
Mesh& Mesh::operator=(const Mesh& other) {
    vertices = other.vertices;
    indices = other.indices;
    bounds_ = other.bounds_;
    // The contents were replaced, so anything keyed by the old id must not match any more. Editing
    // vertices or indices in place does not renew the id.
    id_ = NextId();
    return *this;
}

// Reads line by line, collecting positions, texture coordinates and normals until faces refer to
// them; other line kinds are skipped. A face can only use entries listed above it. A file that
// cannot be opened gives no lines and ends in the "no faces" error.
std::shared_ptr<Mesh> Mesh::LoadFromFile(const std::filesystem::path& file, std::string_view resourcePath) {
    std::ifstream in(file);
    std::vector<Vector3> positions, normals;
    std::vector<Vector2> uvs;
    auto mesh = std::make_shared<Mesh>();
    // Corners with the same three indices share one vertex, while one position used with two
    // normals becomes two vertices.
    std::map<std::array<int, 3>, std::uint32_t> made;  // (v, vt, vn) -> vertex
    std::string line;
    int number = 0;
    auto fail = [&](const char* why) {
        Log::Error("Mesh '", resourcePath, "' line ", number, ": ", why);
        return nullptr;
    };
    // OBJ indices count from 1; negative ones from the end.
    auto resolve = [](int i, std::size_t count) { return i > 0 ? i - 1 : i < 0 ? int(count) + i : -1; };
    while (std::getline(in, line)) {
        ++number;
        std::istringstream s(line);
        std::string kind;
        s >> kind;
        if (kind == "v" || kind == "vn") {
            Vector3 v;
            if (!(s >> v.x >> v.y >> v.z)) return fail("a vector needs three numbers");
            (kind == "v" ? positions : normals).push_back(v);
        } else if (kind == "vt") {
            Vector2 t;
            if (!(s >> t.x >> t.y)) return fail("a texture coordinate needs two numbers");
            uvs.push_back(t);
        } else if (kind == "f") {
            std::vector<std::uint32_t> corners;
            std::string corner;
            while (s >> corner) {
                std::array<int, 3> key{-1, -1, -1};
                std::istringstream c(corner);
                std::string part;
                // An empty part leaves its key at -1, so "7//3" has a position and a normal but no
                // texture coordinate.
                for (int k = 0; k < 3 && std::getline(c, part, '/'); ++k)
                    if (!part.empty()) key[std::size_t(k)] = resolve(std::atoi(part.c_str()), k == 0 ? positions.size() : k == 1 ? uvs.size() : normals.size());
                // Only the position is required; a negative texture or normal index falls through
                // to the defaults below.
                if (key[0] < 0 || key[0] >= int(positions.size()) || key[1] >= int(uvs.size()) || key[2] >= int(normals.size()))
                    return fail("a face names a vertex that is not there");
                auto [it, fresh] = made.try_emplace(key, std::uint32_t(mesh->vertices.size()));
                if (fresh)
                    mesh->vertices.push_back({positions[std::size_t(key[0])], key[2] >= 0 ? normals[std::size_t(key[2])] : Vector3(0, 1, 0),
                                              key[1] >= 0 ? uvs[std::size_t(key[1])] : Vector2(0)});
                corners.push_back(it->second);
            }
            if (corners.size() < 3) return fail("a face needs three corners");
            // Splits the polygon into a fan from its first corner, so four corners give (0, 1, 2)
            // and (0, 2, 3). This suits convex polygons.
            for (std::size_t k = 1; k + 1 < corners.size(); ++k)
                mesh->indices.insert(mesh->indices.end(), {corners[0], corners[k], corners[k + 1]});
        }
    }
    if (mesh->indices.empty()) {
        Log::Error("Mesh '", resourcePath, "': no faces");
        return nullptr;
    }
    mesh->RecalculateBounds();
    return mesh;
}

// Must be called again after vertices are changed, or GetBounds keeps returning the old box.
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
        // The order must match the Primitive enum, because the shape's value is the index; the
        // names in PrimitiveNamed follow the same order.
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
