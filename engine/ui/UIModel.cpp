/*
 * Keeps the list of enabled models and works out which renderers a model shows, how large its
 * meshes are and what scale fits them into a rectangle. LocalBounds walks the tree and joins the
 * mesh boxes in the root's space; its result is meant for FitScale. The list changes in OnEnable
 * and OnDisable, so do not enable or disable models while looping over All.
 */
#include "engine/ui/UIModel.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

std::vector<UIModel*>& Live() {
    static std::vector<UIModel*> live;
    return live;
}

// Scale applies first, then rotation, then translation: with scale 2 and position x = 10, a point
// at x = 1 lands at 12.
Matrix4x4 LocalMatrix(const Transform& t) {
    Matrix4x4 m = glm::translate(Matrix4x4(1), t.LocalPosition()) * glm::mat4_cast(t.LocalRotation());
    return glm::scale(m, t.LocalScale());
}

// Joins the boxes of the meshes at and below `t`, `m` carrying t's space into the root's.
void Gather(const Transform& t, const Matrix4x4& m, bool& any, Vector3& lo, Vector3& hi) {
    const GameObject& o = t.GetGameObject();
    // An inactive object hides its whole subtree, while a disabled renderer hides just its own
    // mesh.
    if (!o.ActiveSelf()) return;
    if (const auto* r = o.GetComponent<MeshRenderer>(); r && r->Enabled())
        if (const Mesh* mesh = r->GetMesh()) {
            const Bounds b = mesh->GetBounds().Transformed(m);
            // The first box replaces the zero start values, so the origin is not joined in: one
            // box from x = 2 to 3 stays 2 to 3.
            lo = any ? glm::min(lo, b.Min()) : b.Min();
            hi = any ? glm::max(hi, b.Max()) : b.Max();
            any = true;
        }
    for (int i = 0; i < t.ChildCount(); ++i) {
        const Transform* c = t.GetChild(i);
        Gather(*c, m * LocalMatrix(*c), any, lo, hi);
    }
}

}  // namespace

std::vector<MeshRenderer*> UIModel::Renderers() const {
    std::vector<MeshRenderer*> out;
    for (MeshRenderer* r : GetGameObject().GetComponentsInChildren<MeshRenderer>(false))
        if (r->Enabled()) out.push_back(r);
    return out;
}

Bounds UIModel::LocalBounds(const Transform& root) {
    bool any = false;
    Vector3 lo(0), hi(0);
    Gather(root, Matrix4x4(1), any, lo, hi);
    return any ? Bounds::FromMinMax(lo, hi) : Bounds{};
}

float UIModel::FitScale(const Bounds& box, Vector2 size, float fill) {
    const float w = box.extents.x * 2, h = box.extents.y * 2;
    if (!(w > 1e-6f) && !(h > 1e-6f)) return 1;
    float s = 1e30f;
    if (w > 1e-6f) s = std::min(s, size.x / w);
    if (h > 1e-6f) s = std::min(s, size.y / h);
    return s * fill;
}

const std::vector<UIModel*>& UIModel::All() { return Live(); }

void UIModel::OnEnable() {
    Graphic::OnEnable();
    Live().push_back(this);
}

void UIModel::OnDisable() {
    Graphic::OnDisable();
    std::erase(Live(), this);
}

}  // namespace engine
