#pragma once
// Triangle meshes, and the built-in shapes made once on first use: a unit cube, a sphere of
// diameter 1, a capsule and a cylinder 2 high and 1 across (along y), a 10x10 plane facing up and
// a unit quad facing -z (towards a camera that looks along +z). Mesh assets are Wavefront OBJ files
// (positions, texture coordinates, normals; polygons are split into triangles).
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Bounds.h"

namespace engine {

struct Vertex {
    Vector3 position{0, 0, 0};
    Vector3 normal{0, 1, 0};
    Vector2 uv{0, 0};
};

class Mesh {
public:
    enum class Primitive : int { Cube, Sphere, Capsule, Cylinder, Plane, Quad };

    static constexpr std::array<std::string_view, 1> Extensions{".obj"};
    // Null (logged, with the line) when the file is not a mesh we can read.
    static std::shared_ptr<Mesh> LoadFromFile(const std::filesystem::path& file, std::string_view resourcePath);

    Mesh();
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);
    // Different for every mesh made in this run, so a back end can key its buffers by it.
    std::uint64_t Id() const { return id_; }

    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles, counter-clockwise seen from outside

    const Bounds& GetBounds() const { return bounds_; }
    void RecalculateBounds();

    static const Mesh& Builtin(Primitive shape);
    // "Cube", "Sphere", ... (case as written); nothing for any other name.
    static std::optional<Primitive> PrimitiveNamed(std::string_view name);

private:
    Bounds bounds_;
    std::uint64_t id_;
};

}  // namespace engine
