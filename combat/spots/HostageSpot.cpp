/*
 * Creates one hostage under the spot, dressed in a variant and with its call for help set. The
 * variant is settled before the template is fetched, so a missing template can still use up a draw
 * from the level's generator. Either failure leaves _hostage unset, and a later Create tries
 * again.
 */
#include "combat/spots/HostageSpot.h"

#include "combat/spots/EnemySpot.h"
#include "combat/spots/EnemyVariations.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "foundation/GameResources.h"
#include "foundation/Utilities.h"

void HostageSpot::Create(std::mt19937& randomizer) {
    if (_hostage) return;
    const std::shared_ptr<EnemyVariations> page = engine::Resources::Load<EnemyVariations>(kVariations);
    const std::optional<int> index =
        page ? VariantChoice::For(page->variants, predefinedVariant, randomizer) : std::nullopt;
    if (!index) {
        EnemySpot::ErrorOnce(kVariations, std::string("HostageSpot: the hostage page ") + kVariations +
                                              " is missing, empty, or its weights sum to 0 or less; no hostage is created");
        return;
    }
    GameResources* resources = GameResources::Instance();
    // Without a GameResources instance the template is loaded directly by its path.
    const GameResources::TemplatePtr prefab =
        resources ? resources->GetHostage("Hostage") : engine::Resources::Load<engine::Template>("Prefabs/Hostage");
    engine::GameObject* object = prefab ? Utilities::CreateObject(prefab.get(), &GetTransform(), false, "Enemy") : nullptr;
    Hostage* hostage = object ? object->GetComponent<Hostage>() : nullptr;
    if (!hostage) {
        EnemySpot::ErrorOnce("Prefabs/Hostage", "HostageSpot: the template Prefabs/Hostage is missing or carries no Hostage; "
                                                "no hostage is created");
        // An object without a Hostage is removed, so no stray figure stays under the spot.
        if (object) engine::Destroy(object);
        return;
    }
    object->GetTransform().SetLocalPosition(engine::Vector3(0));
    _hostage = hostage;
    // The index is within the list here: For clamps a predefined one, and a drawn one comes from
    // walking the same list.
    hostage->SetVariant(page->variants[std::size_t(*index)]);
    hostage->ToggleDialog(!hideDialog);
    engine::Log::Info("HostageSpot ", GetGameObject().Path(), ": hostage variant ", *index);
}
