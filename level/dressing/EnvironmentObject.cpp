/*
 * Fits scene objects to the current look. An object looks up its variant in the swapper page,
 * builds it in its own place and destroys itself; with no variant it stays, or is switched off. A
 * spot instead builds one template under itself, drawn from the generator it is handed.
 */
#include "level/dressing/EnvironmentObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "foundation/RecordAsset.h"
#include "foundation/SerializableDictionaryFields.h"
#include "foundation/Utilities.h"
#include "level/dressing/CurrentLook.h"

std::shared_ptr<EnvironmentSwapper> EnvironmentSwapper::LoadFromFile(const std::filesystem::path& file,
                                                                     std::string_view resourcePath) {
    return LoadRecordAsset<EnvironmentSwapper>(file, resourcePath);
}

void EnvironmentObject::Start() {
    started_ = true;
    Check();
}

void EnvironmentObject::OnEnable() {
    // An enabling before Start is left to Start, which sets the flag and checks for itself.
    if (started_) Check();
}

engine::GameObject* EnvironmentObject::Check() {
    engine::GameObject& self = GetGameObject();
    const std::optional<WorldId> look = CurrentLook();
    // This return leaves swapItems set, so the check is tried again at the next enabling, for
    // example when no look was known yet.
    if (!swapItems || !swapper || swapper->variants.Count() == 0 || !look) return &self;
    std::shared_ptr<engine::Template> variant;
    if (swapper->variants.TryGetValue(*look, variant) && variant) {
        // The old object and its variant both exist until the Destroy below, so the old colliders
        // go off first.
        for (engine::Collider* c : self.GetComponentsInChildren<engine::Collider>(true)) c->SetEnabled(false);
        const engine::Transform& from = GetTransform();
        engine::GameObject* made = engine::Instantiate(variant, from.Parent());
        if (!made) return &self;
        engine::Transform& to = made->GetTransform();
        if (!useVariantTransform) {
            to.SetPosition(from.Position());
            to.SetLocalScale(from.LocalScale());
            to.SetLocalRotation(from.LocalRotation());
        }
        if (changeLayer) Utilities::SetLayer(*made, self.Layer());
        // Without this the variant would run its own check when it starts and could be swapped in
        // turn.
        if (EnvironmentObject* again = made->GetComponent<EnvironmentObject>()) again->swapItems = false;
        engine::Destroy(&self);
        return made;
    }
    if (isRoadBackgroundObject && *look != WorldId::World_0 && *look != WorldId::World_2) self.SetActive(false);
    swapItems = false;
    return &self;
}

void EnvironmentSpot::Randomize(std::mt19937& generator) {
    // An empty list returns before the draw and takes no number from the generator.
    if (enviromentObjects.empty()) return;
    const int k = Utilities::RandomRange(generator, 0, int(enviromentObjects.size()) - 1);
    if (const auto& original = enviromentObjects[std::size_t(k)]) engine::Instantiate(original, &GetTransform());
}
