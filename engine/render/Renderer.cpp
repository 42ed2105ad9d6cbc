#include "engine/render/Renderer.h"

#include <algorithm>
#include <limits>
#include <set>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include "engine/core/GameObject.h"
#include "engine/core/LifeCycle.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderPipeline.h"

namespace engine {
namespace {

std::vector<Renderer*>& Live() {
    static std::vector<Renderer*> renderers;
    return renderers;
}

// What the visibility pass reads for each renderer, in the order of Live(): a compact row that
// reaches the object, the transform and the renderer without hopping from one to the next, and
// the box kept from the last pass with what it was made from.
struct Culled {
    Bounds world{};
    Bounds local{};               // the mesh's box then (it can be recalculated)
    std::uint64_t version = 0;    // the transform's WorldVersion() then
    const Mesh* mesh = nullptr;   // null: nothing kept yet
    Renderer* renderer;
    const MeshRenderer* meshed;   // null when the box is asked for every pass
    const Transform* transform;
    const GameObject* object;
    bool visible = false;         // the renderer's visible_, kept here so the pass need not read it
};

std::vector<Culled>& Rows() {
    static std::vector<Culled> rows;
    return rows;
}

// A disabled renderer leaves a hole in both lists, closed before they are next read: removing
// many (a scene unloading) stays linear, and the others keep their order.
bool holes = false;

}  // namespace

void Renderer::CloseHoles() {
    if (!holes) return;
    auto& live = Live();
    auto& rows = Rows();
    std::size_t out = 0;
    for (std::size_t i = 0; i < live.size(); ++i) {
        if (!live[i]) continue;
        live[out] = live[i];
        rows[out] = rows[i];
        live[out]->slot_.index = int(out);
        ++out;
    }
    live.resize(out);
    rows.resize(out);
    holes = false;
}

namespace {

Bounds BoxOf(Culled& row) {
    const Mesh* m = row.meshed ? row.meshed->GetMesh() : nullptr;
    if (!m) return row.renderer->WorldBounds();
    const std::uint64_t version = row.transform->WorldVersion();
    const Bounds& local = m->GetBounds();
    if (m != row.mesh || version != row.version || local.center != row.local.center || local.extents != row.local.extents) {
        row.world = local.Transformed(row.transform->LocalToWorld());
        row.local = local;
        row.version = version;
        row.mesh = m;
    }
    return row.world;
}

// A camera's frustum with its six planes side by side, so that a box is tested against all of
// them at once without a branch per plane (the pass's main cost, half the boxes being in view).
// The same sums in the same order as Frustum::Intersects, so the verdicts are the same.
struct Planes {
    std::uint32_t mask = 0;  // the camera's culling mask
#if defined(__SSE2__)
    // Two groups of four lanes; the last two lanes always pass (no normal, distance 1).
    __m128 nx[2], ny[2], nz[2], w[2], ax[2], ay[2], az[2];

    static Planes Of(const Frustum& f, std::uint32_t mask) {
        Planes p;
        p.mask = mask;
        float l[7][8] = {};
        for (std::size_t i = 0; i < 8; ++i) {
            const bool real = i < 6;
            const Vector4 plane = real ? f.planes[i] : Vector4(0, 0, 0, 1);
            const Vector3 a = real ? f.absNormals[i] : Vector3(0);
            const float values[7] = {plane.x, plane.y, plane.z, plane.w, a.x, a.y, a.z};
            for (std::size_t k = 0; k < 7; ++k) l[k][i] = values[k];
        }
        __m128* rows[7] = {p.nx, p.ny, p.nz, p.w, p.ax, p.ay, p.az};
        for (std::size_t k = 0; k < 7; ++k) {
            rows[k][0] = _mm_loadu_ps(&l[k][0]);
            rows[k][1] = _mm_loadu_ps(&l[k][4]);
        }
        return p;
    }
    bool Intersects(const Bounds& b) const {
        const __m128 cx = _mm_set1_ps(b.center.x), cy = _mm_set1_ps(b.center.y), cz = _mm_set1_ps(b.center.z);
        const __m128 ex = _mm_set1_ps(b.extents.x), ey = _mm_set1_ps(b.extents.y), ez = _mm_set1_ps(b.extents.z);
        int outside = 0;
        for (int g = 0; g < 2; ++g) {
            const __m128 r = _mm_add_ps(_mm_add_ps(_mm_mul_ps(ex, ax[g]), _mm_mul_ps(ey, ay[g])), _mm_mul_ps(ez, az[g]));
            const __m128 d = _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(nx[g], cx), _mm_mul_ps(ny[g], cy)),
                                                              _mm_mul_ps(nz[g], cz)),
                                                   w[g]),
                                        r);
            outside |= _mm_movemask_ps(_mm_cmplt_ps(d, _mm_setzero_ps()));
        }
        return outside == 0;
    }
#else
    Frustum frustum;
    static Planes Of(const Frustum& f, std::uint32_t mask) {
        Planes p;
        p.mask = mask;
        p.frustum = f;
        return p;
    }
    bool Intersects(const Bounds& b) const { return frustum.Intersects(b); }
#endif
};

void Notify(GameObject& object, bool visible) {
    for (int i = 0; i < object.ComponentCount(); ++i) {
        Component* c = object.GetComponentAt(i);
        auto* r = dynamic_cast<VisibilityReceiver*>(c);
        if (!r || !c->IsActiveAndEnabled()) continue;
        LifeCycle::Guard(c, visible ? "OnBecameVisible" : "OnBecameInvisible", [&] {
            if (visible) r->OnBecameVisible();
            else r->OnBecameInvisible();
        });
    }
}

}  // namespace

const std::vector<Renderer*>& Renderer::All() {
    CloseHoles();
    return Live();
}

void Renderer::OnEnable() {
    slot_.index = int(Live().size());
    Live().push_back(this);
    Rows().push_back({.renderer = this,
                      .meshed = BoundsFollowMesh() ? static_cast<const MeshRenderer*>(this) : nullptr,
                      .transform = &GetTransform(),
                      .object = &GetGameObject(),
                      .visible = visible_});
    RenderPipeline::Attach();
}

void Renderer::OnDisable() {
    if (slot_.index >= 0) {
        Live()[std::size_t(slot_.index)] = nullptr;
        Rows()[std::size_t(slot_.index)].renderer = nullptr;
        slot_.index = -1;
        holes = true;
    }
    SetVisible(false);
}

void Renderer::SetVisible(bool visible) {
    if (visible_ == visible) return;
    visible_ = visible;
    if (slot_.index >= 0) Rows()[std::size_t(slot_.index)].visible = visible;
    Notify(GetGameObject(), visible);
}

std::shared_ptr<Material> Renderer::SharedMaterial() {
    if (ownCopy_ || (shared_ && sharedFrom_ == material)) return shared_;
    sharedFrom_ = material;
    shared_ = nullptr;
    if (!material.empty()) {
        shared_ = Resources::Load<Material>(material);
        static std::set<std::string> warned;
        if (!shared_ && warned.insert(material).second)
            Log::Warning("Material '", material, "' cannot be loaded; the default is drawn");
    }
    if (!shared_) shared_ = Material::Default();
    return shared_;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    shared_ = m ? std::move(m) : Material::Default();
    ownCopy_ = true;  // set by code: the path no longer decides
    instanced_ = false;
}

Material& Renderer::GetMaterial() {
    if (!instanced_) {
        std::shared_ptr<Material> s = SharedMaterial();
        shared_ = std::make_shared<Material>(*s);
        shared_->name = s->name + " (instance)";
        ownCopy_ = instanced_ = true;
    }
    return *shared_;
}

void Renderer::UpdateVisibility() {
    std::vector<Planes> cameras;
    for (Camera* c : Camera::AllCameras())
        cameras.push_back(Planes::Of(Frustum::FromMatrix(c->ProjectionMatrix() * c->WorldToCameraMatrix()), c->cullingMask));
    // Decide first, then tell: a callback may enable, disable or destroy renderers.
    std::vector<std::pair<Ref<Renderer>, bool>> changes;
    CloseHoles();
    for (Culled& row : Rows()) {
        const std::uint32_t bit = 1u << std::uint32_t(row.object->Layer());
        bool seen = false;
        if (!cameras.empty()) {
            const Bounds b = BoxOf(row);
            for (const Planes& p : cameras)
                if ((p.mask & bit) && p.Intersects(b)) {
                    seen = true;
                    break;
                }
        }
        if (seen != row.visible) changes.emplace_back(Ref<Renderer>(row.renderer), seen);
    }
    for (auto& [ref, seen] : changes)
        if (Renderer* r = ref.Get(); r && r->IsActiveAndEnabled()) r->SetVisible(seen);
}

const Mesh* MeshRenderer::Resolve() const {
    resolvedFrom_ = mesh;
    const auto shape = Mesh::PrimitiveNamed(mesh);
    asset_ = shape || mesh.empty() ? nullptr : Resources::Load<Mesh>(mesh);
    resolved_ = shape ? &Mesh::Builtin(*shape) : asset_.get();
    if (!resolved_) {
        static std::set<std::string> warned;
        if (warned.insert(mesh).second)
            Log::Warning("MeshRenderer: no mesh '", mesh, "' (built-in: Cube, Sphere, Capsule, Cylinder, Plane, Quad); nothing drawn");
    }
    return resolved_;
}

Bounds MeshRenderer::WorldBounds() const {
    const Mesh* m = GetMesh();
    const Bounds local = m ? m->GetBounds() : Bounds{};
    return local.Transformed(GetTransform().LocalToWorld());
}

void InstancedMeshRenderer::Add(const Instance& instance) {
    instances_.push_back(instance);
    boxedFor_ = nullptr;
}

void InstancedMeshRenderer::Set(std::size_t i, const Matrix4x4& matrix) {
    instances_.at(i).matrix = matrix;
    boxedFor_ = nullptr;
}

void InstancedMeshRenderer::Reserve(std::size_t more) {
    const std::size_t wanted = instances_.size() + more;
    if (wanted > instances_.capacity()) instances_.reserve(std::max(wanted, 2 * instances_.capacity()));  // still geometric
}

void InstancedMeshRenderer::Clear() {
    instances_.clear();
    boxedFor_ = nullptr;
}

Bounds InstancedMeshRenderer::WorldBounds() const {
    const Mesh* m = GetMesh();
    if (!m || instances_.empty()) return Bounds{GetTransform().Position(), Vector3(0)};
    if (boxedFor_ != m) {
        // Corners kept as they are, not as centre and extents: a wall has hundreds of placements.
        const Bounds& box = m->GetBounds();
        Vector3 lo(std::numeric_limits<float>::infinity()), hi(-std::numeric_limits<float>::infinity());
        for (const Instance& i : instances_) {
            const Bounds b = box.Transformed(i.matrix);
            lo = glm::min(lo, b.Min());
            hi = glm::max(hi, b.Max());
        }
        local_ = Bounds::FromMinMax(lo, hi);
        boxedFor_ = m;
    }
    return local_.Transformed(GetTransform().LocalToWorld());
}

Bounds SkinnedMeshRenderer::WorldBounds() const {
    Bounds b = MeshRenderer::WorldBounds();
    std::vector<const Transform*> stack{&GetTransform()};
    while (!stack.empty()) {
        const Transform* t = stack.back();
        stack.pop_back();
        for (int i = 0; i < t->ChildCount(); ++i) {
            const Transform* child = t->GetChild(i);
            b.Encapsulate(child->Position());
            stack.push_back(child);
        }
    }
    return b;
}

}  // namespace engine
