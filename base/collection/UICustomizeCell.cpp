/*
 * Shows one gun of a page and keeps its look in step with the collection and the screen's
 * selection. Setup stores the links, then UpdateWeapon builds the model and UpdateData sets
 * visibility, look and turning; later changes call just the one they need. A click goes to
 * UICustomize, which owns the selection and refreshes the cells in return. Building the model is
 * left to GunVisual.
 */
#include "base/collection/UICustomizeCell.h"

#include "base/collection/UICustomize.h"
#include "combat/guns/GunVisual.h"
#include "engine/time/Ease.h"
#include "engine/time/TransformTweens.h"
#include "engine/time/Tweens.h"
#include "foundation/GameResources.h"

namespace {

const Unlocks* Collection() {
    const GameResources* catalogue = GameResources::Instance();
    return catalogue ? &catalogue->unlocks : nullptr;
}

}  // namespace

const engine::GameObject* UICustomizeCell::ExtractGunVisual(const WeaponsData::WeaponData& from) {
    return GunVisual::Extract(from);
}

engine::GameObject* UICustomizeCell::AddWeaponToUI(const WeaponsData::WeaponData& data, engine::Transform& previewParent,
                                                   int skinId, float maxSizeX, float maxSizeY, float maxScale) {
    return GunVisual::AddToUI(data, previewParent, skinId, maxSizeX, maxSizeY, maxScale);
}

void UICustomizeCell::Setup(UICustomize* screen, UICustomizePage* page, const WeaponsData::WeaponData* gun) {
    customize = screen;
    owner = page;
    data = gun;
    UpdateWeapon();
    UpdateData();
}

void UICustomizeCell::UpdateWeapon() {
    engine::Transform* holder = previewParent.Get();
    if (!holder) return;
    for (int i = holder->ChildCount() - 1; i >= 0; --i) {
        engine::GameObject& old = holder->GetChild(i)->GetGameObject();
        old.SetActive(false);
        engine::Destroy(&old);
    }
    // The old model is already gone by now, so a gun that is not owned leaves the holder empty.
    if (!data || !IsUnlocked()) return;
    const Unlocks* unlocks = Collection();
    AddWeaponToUI(*data, *holder, unlocks ? unlocks->GetSelectedSkin(data->type) : 0, kMaxSizeX, kMaxSizeY, kMaxScale);
}

bool UICustomizeCell::IsUnlocked() const {
    const Unlocks* unlocks = Collection();
    return data && unlocks && unlocks->IsUnlocked(data->type);
}

bool UICustomizeCell::IsSelected() const {
    if (!data || !customize) return false;
    const WeaponsData::WeaponData* chosen = customize->GetSelected();
    return chosen && chosen->type == data->type;
}

void UICustomizeCell::UpdateData() {
    GetGameObject().SetActive(IsUnlocked());
    const bool chosen = IsSelected();
    if (engine::GameObject* o = visualSelected.Get()) o->SetActive(chosen);
    if (engine::GameObject* o = visualDefault.Get()) o->SetActive(!chosen);
    engine::Transform* holder = previewParent.Get();
    if (!holder) return;
    // The selected gun's turn loops forever, so it has to be stopped before either branch starts a
    // new rotation on the same holder.
    engine::Tweens::Kill(holder);
    if (!chosen) {
        engine::TransformTweens::RotateLocal(*holder, {0, 180, 0}, 0.25f);
        return;
    }
    // From the resting 180 degrees the model turns to 0 in 2 s and on to -180 in another 2 s. That
    // faces the same way as 180, so the restart shows no jump.
    engine::Sequence turn = engine::Tweens::NewSequence();
    turn.Append(engine::TransformTweens::RotateLocal(*holder, {0, 0, 0}, 2, engine::RotateMode::Euler).SetEase(engine::Ease::InOutCubic))
        .Append(engine::TransformTweens::RotateLocal(*holder, {0, -180, 0}, 2, engine::RotateMode::Euler).SetEase(engine::Ease::InOutCubic));
    turn.SetLoops(-1, engine::LoopType::Restart).SetTarget(holder);
}

void UICustomizeCell::OnClick() {
    if (customize) customize->OnClickCell(this);
}

void UICustomizeCell::Show(int index, float extraDelay) {
    engine::CanvasGroup* group = visual.Get();
    if (!group) return;
    engine::Transform& t = group->GetTransform();
    // Set to 0 at once so the cell stays hidden while its delay runs. Index 3 with an extra delay
    // of 0.05 starts after 0.25 s and finishes at 0.75 s.
    t.SetLocalScale({0, 0, 0});
    engine::Tweens::Kill(&t);
    engine::TransformTweens::Scale(t, 1.0f, 0.5f)
        .SetDelay(float(index) * 0.05f + 0.05f + extraDelay)
        .SetEase(engine::Ease::OutElastic, 1.1f, 0.5f);
}
