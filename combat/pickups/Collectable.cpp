/*
 * Gives a pickup its model and credits it when shot. Add sets the type and the look and leaves the
 * collider off, so ToggleCollider must turn it on before the pickup can be struck. OnHit then
 * locks the pickup and flies it to the shooter, and the arrival calls Collect, which raises the
 * saved count and refreshes the header. With no shooter, OnHit credits it on the spot.
 */
#include "combat/pickups/Collectable.h"

#include "combat/core/Projectile.h"
#include "combat/pickups/CollectableEffect.h"
#include "combat/pickups/TravelingObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/data/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "foundation/GameResources.h"
#include "foundation/Var.h"
#include "screens/UIController.h"
#include "screens/header/UICurrencyHeader.h"

using namespace engine;

std::string Collectable::ModelName(Type type) {
    switch (type) {
        case Type::Hammer: return "collectable_hammer";
        case Type::Key: return "collectable_key";
        case Type::Dice: return "collectable_dice";
        case Type::Puzzle: return "collectable_puzzle";
        // Collect has the same default, so a type not listed both looks like a gem and counts as
        // one.
        default: return "collectable_gem";
    }
}

void Collectable::Add(Type type) {
    _type = type;
    const std::string path = std::string(kModelFolder) + ModelName(type);
    std::shared_ptr<Template> model = Resources::Load<Template>(path);
    Transform& self = GetTransform();
    // Goes from the last child down because each immediate removal shortens the list. The old
    // model has to be gone before ToggleCollider below, which takes the first collider it finds.
    for (int i = self.ChildCount() - 1; i >= 0; --i) DestroyImmediate(&self.GetChild(i)->GetGameObject());
    if (model) Instantiate(model, &self);
    else Log::Error("The pickup model \"", path, "\" is missing: the pickup '", GetGameObject().Path(), "' has no look.");
    ToggleCollider(false);
}

void Collectable::ToggleCollider(bool on) {
    if (Collider* collider = GetComponentInChildren<Collider>(true)) collider->SetEnabled(on);
}

bool Collectable::IsColliderOn() const {
    const Collider* collider = GetComponentInChildren<Collider>(true);
    return collider && collider->Enabled();
}

bool Collectable::OnHit(Projectile& projectile) {
    if (done) return false;
    // Set before anything else starts, so a second bullet during the flight cannot credit the
    // pickup twice.
    done = true;
    ToggleCollider(false);
    TravelingObject* traveller = GetComponent<TravelingObject>();
    if (!traveller) traveller = &GetGameObject().AddComponent<TravelingObject>();
    GameObject* shooter = projectile.GetParent();
    // The flight holds a Ref: if the pickup is destroyed on the way, arrival credits nothing.
    Ref<Collectable> self(this);
    traveller->Scale(Vector3(kFlightScale), kFlightSeconds, Ease::InOutSine, true);
    if (shooter) {
        traveller->MoveTowards(shooter->GetTransform(), kFlightSeconds, [self](TravelingObject& obj) {
            if (Collectable* c = self.Get()) c->Collect(obj);
        }, Ease::InQuad, 0, 0);
    }
    if (CollectableEffect* effect = GetComponentInChildren<CollectableEffect>(true)) effect->OnHit(projectile);
    // Without its body the pickup is moved by the flight alone, with no gravity or collisions
    // pulling against it.
    if (Rigidbody* body = GetComponent<Rigidbody>()) Destroy(body);
    if (!shooter) {  // no one to fly to: credited where it was struck
        Collect(*traveller);
        Destroy(&GetGameObject());
    }
    return false;
}

namespace {
// The member pointer picks which counter to fetch, so one function serves all of them. It gives
// null when there is no UI, the header is of another class or the counter is unset; callers then
// skip just the refresh.
template <class Counter> Counter* HeaderCounter(Ref<Counter> UICurrencyHeader::*counter) {
    UIController* ui = UIController::Instance();
    if (!ui) return nullptr;
    auto* header = dynamic_cast<UICurrencyHeader*>(ui->GetHeader(Headers::Money));
    return header ? (header->*counter).Get() : nullptr;
}
}  // namespace

void Collectable::Collect(TravelingObject& /*obj*/) {
    if (CollectableEffect* effect = GetComponentInChildren<CollectableEffect>(true)) effect->OnCollection();
    if (const GameResources* catalogue = GameResources::Instance(); catalogue && catalogue->sounds)
        if (const auto& sound = catalogue->sounds->collectibleReach) sound->Play();
    // The count is raised before the header is touched, so the reward is kept even with no header
    // on screen. Dice have no counter to refresh here, and the puzzle counter is shown before it
    // updates.
    switch (_type) {
        case Type::Hammer:
            Var::AddHammers(1);
            if (UIHammers* hammers = HeaderCounter(&UICurrencyHeader::hammers)) hammers->UpdateHamemrs(false);
            break;
        case Type::Key:
            Var::AddKeys(1);
            if (UIKeys* keys = HeaderCounter(&UICurrencyHeader::keys)) keys->UpdateKeys(false);
            break;
        case Type::Dice: Var::AddDice(1); break;
        case Type::Puzzle:
            Var::AddPuzzles(1);
            if (UIPuzzles* puzzles = HeaderCounter(&UICurrencyHeader::puzzles)) {
                puzzles->Show(true);
                puzzles->UpdatePuzzles(false);
            }
            break;
        default:
            Var::AddGems(1);
            if (UIGems* gems = HeaderCounter(&UICurrencyHeader::gems)) gems->UpdateGems(false);
            break;
    }
}
