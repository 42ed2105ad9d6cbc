/*
 * Keeps a model's attachments in step with its outfit: UpdateAddons clears the old ones, then
 * creates the new set. CreateAddons on its own only appends, so calling it twice would hang two
 * sets on the model. The set it finds stays current for GetFootsteps, and RemoveAddons does not
 * clear it.
 */
#include "level/hero/AddonManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "foundation/GameResources.h"
#include "foundation/TransformExtensions.h"
#include "foundation/Utilities.h"

void AddonManager::UpdateAddons(Unlocks::Outfit outfit, std::string_view layer) {
    RemoveAddons();
    CreateAddons(outfit, layer);
}

void AddonManager::RemoveAddons() {
    // A handle whose object was already destroyed elsewhere reads as null and is skipped.
    for (const engine::Ref<engine::GameObject>& addon : created_)
        if (engine::GameObject* object = addon.Get()) engine::Destroy(object);
    created_.clear();
}

void AddonManager::CreateAddons(Unlocks::Outfit outfit, std::string_view layer) {
    const GameResources* catalogue = GameResources::Instance();
    // Cleared before the early return, so without a catalogue the previous outfit's footsteps do
    // not linger.
    current_ = nullptr;
    if (!catalogue) return;
    if (auto it = catalogue->addonsMap.find(outfit); it != catalogue->addonsMap.end()) current_ = it->second;
    if (!current_) return;
    for (const OutfitAddons::Addon& addon : current_->addons) {
        if (!addon.prefab) continue;
        engine::Transform* bone = TransformExtensions::FindDeepChild(GetTransform(), addon.bone);
        if (!bone)
            engine::Log::Warning("AddonManager: '", GetGameObject().Name(), "' has no bone '", addon.bone, "' for an add-on of outfit ",
                                 EnumName(outfit), "; it is created without a parent");
        if (engine::GameObject* object = Utilities::CreateObject(addon.prefab.get(), bone, false, layer))
            created_.emplace_back(object);
    }
}

std::shared_ptr<engine::Template> AddonManager::GetFootsteps() const {
    return current_ && current_->footsteps ? current_->footsteps : defaultFootsteps;
}
