/*
 * Builds a display copy of a gun model from its prototype. Extract accepts a model that has a mesh
 * renderer somewhere in its tree, CopyLooks clones that tree, and AddToUI centres and scales the
 * result. Centring moves the clone, while the scale goes on the holder. The box is measured after
 * the clone's root is reset, so the prototype's own root placement does not count, and before the
 * skin is put on, so a skin's mesh does not change the fit.
 */
#include "combat/guns/GunVisual.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "combat/core/WeaponSkin.h"
#include "combat/core/Weapons.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIModel.h"

namespace {

bool HasLooks(const engine::GameObject& o) {
    if (o.GetComponent<engine::MeshRenderer>()) return true;
    const engine::Transform& t = o.GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i)
        if (HasLooks(t.GetChild(i)->GetGameObject())) return true;
    return false;
}

// A copy of the prototype's placement, active flags and mesh renderers, on `layer`.
engine::GameObject& CopyLooks(const engine::GameObject& from, engine::Transform* parent, int layer) {
    engine::GameObject& o = engine::GameObject::Create(from.Name(), parent);
    const engine::Transform& f = from.GetTransform();
    engine::Transform& t = o.GetTransform();
    t.SetLocalPosition(f.LocalPosition());
    t.SetLocalRotation(f.LocalRotation());
    t.SetLocalScale(f.LocalScale());
    // A negative index, as for a layer name that is not found, leaves the object on the layer it
    // was created with.
    if (layer >= 0) o.SetLayer(layer);
    if (const auto* r = from.GetComponent<engine::MeshRenderer>()) {
        auto& copy = o.AddComponent<engine::MeshRenderer>();
        copy.mesh = r->mesh;
        copy.material = r->material;
        copy.sortingOrder = r->sortingOrder;
    }
    for (int i = 0; i < f.ChildCount(); ++i) CopyLooks(f.GetChild(i)->GetGameObject(), &t, layer);
    if (!from.ActiveSelf()) o.SetActive(false);
    return o;
}

// The canvas draws meshes only below a UIModel.
void EnsureView(engine::Transform& holder) {
    // The whole chain is searched first, because a UIModel on a distant ancestor must win over a
    // nearer rect transform that has none.
    for (engine::Transform* t = &holder; t; t = t->Parent())
        if (t->GetGameObject().GetComponent<engine::UIModel>()) return;
    for (engine::Transform* t = &holder; t; t = t->Parent())
        if (engine::RectTransform::Of(t)) {
            t->GetGameObject().AddComponent<engine::UIModel>();
            return;
        }
}

}  // namespace

const engine::GameObject* GunVisual::Extract(const WeaponsData::WeaponData& data) {
    const Weapons::TemplatePtr model = Weapons::GetPrefab(data);
    if (!model) return nullptr;
    const engine::GameObject& root = model->Prototype();
    return HasLooks(root) ? &root : nullptr;
}

engine::GameObject* GunVisual::AddToUI(const WeaponsData::WeaponData& data, engine::Transform& previewParent,
                                       int skinId, float maxSizeX, float maxSizeY, float maxScale) {
    const engine::GameObject* visual = Extract(data);
    if (!visual) return nullptr;
    engine::GameObject& clone = CopyLooks(*visual, &previewParent, engine::Layers::NameToLayer("UI"));
    engine::Transform& t = clone.GetTransform();
    t.SetLocalPosition({0, 0, 0});
    t.SetLocalRotation(engine::Quaternions::Identity);
    t.SetLocalScale({1, 1, 1});
    // The root's inactive flag is copied too, so a prototype kept inactive would otherwise stay
    // hidden.
    if (!clone.ActiveSelf()) clone.SetActive(true);
    EnsureView(previewParent);

    const engine::Bounds box = engine::UIModel::LocalBounds(t);
    t.SetLocalPosition(data.type == WeaponType::Base_shuriken ? box.center : -box.center);
    const float hx = box.extents.x, hy = box.extents.y;
    if (hx <= 0 && hy <= 0) {
        engine::Log::Error("The gun '", data.name, "' has a model \"Prefabs/Guns/", data.resourceRightName,
                           "\" whose meshes have no size; it is shown at scale 1. Give its parts a mesh.");
        previewParent.SetLocalScale({1, 1, 1});
    } else {
        constexpr float kNone = std::numeric_limits<float>::infinity();
        // A flat axis gives infinity, so the other axis decides; the check above ensures one is
        // finite. Half sizes 0.5 and 0.25 with limits 0.175 and 0.125 give 0.35 and 0.5, so a
        // maxScale of 500 yields 175.
        const float s = std::min(hx > 0 ? maxSizeX / hx : kNone, hy > 0 ? maxSizeY / hy : kNone) * maxScale;
        previewParent.SetLocalScale({s, s, s});
    }

    if (skinId > 0)
        if (const std::shared_ptr<WeaponSkin> set = Weapons::GetSkin(data); set && !set->skins.empty()) {
            // Ids wrap round: in a set of three, id 3 wears skin 0 and id 5 wears skin 2.
            const Skin& skin = set->skins[std::size_t(std::abs(skinId % int(set->skins.size())))];
            if (auto* renderer = clone.GetComponentInChildren<engine::MeshRenderer>(true)) {
                // An empty mesh or texture keeps the model's own, so a skin may change just one of
                // them.
                if (!skin._mesh.empty()) renderer->mesh = skin._mesh;
                if (!skin._texture.empty()) renderer->GetMaterial().SetTexture("_MainTex", skin._texture);
            }
        }
    return &clone;
}
