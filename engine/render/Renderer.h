#pragma once
// Renderers: what a camera draws and what the visibility test sees. Each frame, in the render
// phase (headless too), every enabled renderer on an active object is tested against every enabled
// camera whose culling mask has its layer; when that changes, the components of its object that
// are VisibilityReceivers hear OnBecameVisible or OnBecameInvisible. A renderer that is disabled
// while visible becomes invisible at once.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/FieldList.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"

namespace engine {

class Camera;
class Mesh;

// Mixed into a component that wants to know when a renderer of its object is seen by any camera.
class VisibilityReceiver {
public:
    virtual ~VisibilityReceiver() = default;
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
};

class Renderer : public Component {
public:
    std::string material;  // resource path of a ".mat"; empty: the default lit white
    int sortingOrder = 0;  // among blended renderers: higher draws later

    // The material as loaded (shared with every renderer that names it); the default one when the
    // path is empty or cannot be loaded (logged once).
    std::shared_ptr<Material> SharedMaterial();
    void SetSharedMaterial(std::shared_ptr<Material> m);
    // This renderer's own copy, made from the shared one on first use.
    Material& GetMaterial();
    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    const MaterialPropertyBlock& GetPropertyBlock() const { return block_; }
    ResolvedMaterial Resolved() { return {SharedMaterial().get(), block_.IsEmpty() ? nullptr : &block_}; }

    // The renderer's box in world space.
    virtual Bounds WorldBounds() const = 0;
    bool IsVisible() const { return visible_; }

    // Every enabled renderer on an active object, in the order they were enabled.
    static const std::vector<Renderer*>& All();
    // Tests every renderer against the cameras and sends the changes; the render phase does this each frame.
    static void UpdateVisibility();

    void OnEnable() override;
    void OnDisable() override;

protected:
    // True when WorldBounds() is the MeshRenderer's box: its mesh's box carried by its transform,
    // nothing else. The visibility pass then keeps the box until the mesh or the placement
    // changes; any other renderer's box is asked for every pass.
    virtual bool BoundsFollowMesh() const { return false; }

private:
    void SetVisible(bool visible);
    std::shared_ptr<Material> shared_;
    std::string sharedFrom_ = "\x01";  // the path shared_ was resolved from
    bool ownCopy_ = false;   // set by code or copied: the path no longer decides
    bool instanced_ = false;
    MaterialPropertyBlock block_;
    bool visible_ = false;
    // Its place in All() while enabled; a copy has none of its own yet.
    struct Slot {
        int index = -1;
        Slot() = default;
        Slot(const Slot&) {}
        Slot& operator=(const Slot&) { return *this; }
    } slot_;
    static void CloseHoles();  // of the disabled, in All() and the visibility rows
};

// Draws a built-in mesh ("Cube", "Sphere", "Capsule", "Cylinder", "Plane", "Quad") or a mesh asset
// (a resource path) at its transform. A subclass whose box holds more than the mesh answers false
// to BoundsFollowMesh().
class MeshRenderer : public Renderer {
public:
    std::string mesh = "Cube";
    ENGINE_FIELDS(mesh, material, sortingOrder)

    // Null (logged once) when the name is neither a built-in shape nor a mesh asset.
    const Mesh* GetMesh() const { return SameName(resolvedFrom_, mesh) ? resolved_ : Resolve(); }
    Bounds WorldBounds() const override;

protected:
    bool BoundsFollowMesh() const override { return true; }

private:
    // Inline, word by word: the visibility pass asks every renderer each frame, and a call to the
    // library's compare for a name of a few letters cost a quarter of the pass.
    static bool SameName(const std::string& a, const std::string& b) {
        const std::size_t n = a.size();
        if (n != b.size()) return false;
        const char *p = a.data(), *q = b.data();
        std::size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            std::uint64_t x, y;
            std::memcpy(&x, p + i, 8);
            std::memcpy(&y, q + i, 8);
            if (x != y) return false;
        }
        for (; i < n; ++i)
            if (p[i] != q[i]) return false;
        return true;
    }
    const Mesh* Resolve() const;
    mutable const Mesh* resolved_ = nullptr;
    mutable std::shared_ptr<Mesh> asset_;
    mutable std::string resolvedFrom_ = "\x01";
};

// Draws one mesh many times, at placements given relative to its own transform: a wall of
// hundreds of pieces or a stack of discs is one object and one renderer. Each placement may carry
// its own texture tiling; the material, the layer and the blending are the renderer's. Its box
// covers every placement; the back end culls each placement on its own.
class InstancedMeshRenderer : public MeshRenderer {
public:
    struct Instance {
        Matrix4x4 matrix{1};          // relative to the renderer's transform
        Color texST{1, 1, 0, 0};      // "_MainTex_ST" of this placement when ownTexST
        bool ownTexST = false;
    };
    ENGINE_FIELDS(mesh, material, sortingOrder)

    void Add(const Matrix4x4& matrix) { Add(Instance{matrix}); }
    void Add(const Instance& instance);
    // Moves placement i (below Instances().size()).
    void Set(std::size_t i, const Matrix4x4& matrix);
    // Room for `more` placements past the current ones, for a caller that knows how many follow.
    void Reserve(std::size_t more);
    void Clear();
    const std::vector<Instance>& Instances() const { return instances_; }
    Bounds WorldBounds() const override;

protected:
    bool BoundsFollowMesh() const override { return false; }

private:
    std::vector<Instance> instances_;
    mutable Bounds local_{};               // around every placement, in the renderer's space
    mutable const Mesh* boxedFor_ = nullptr;  // the mesh local_ was made for; null: remake
};

// A skinned mesh drawn rigid: its mesh at its transform, and its bones are the child transforms
// below it; its box covers the mesh and every bone.
class SkinnedMeshRenderer : public MeshRenderer {
public:
    ENGINE_FIELDS(mesh, material, sortingOrder)
    Bounds WorldBounds() const override;

protected:
    bool BoundsFollowMesh() const override { return false; }
};

}  // namespace engine
