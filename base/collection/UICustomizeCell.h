#pragma once
// One gun of the gun collection screen: its 3D model turning in the cell's box while it is the
// selected gun, its selected or default look, and its pop-in. Only owned guns show; a cell of a
// gun not owned is inactive, so a page lists the owned guns in catalogue order.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldList.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/records/WeaponsData.h"

class UICustomize;
class UICustomizePage;

class UICustomizeCell : public engine::Component {
public:
    // The box and scale every gun cell builds its model with.
    static constexpr float kMaxSizeX = 0.175f, kMaxSizeY = 0.125f, kMaxScale = 500;

    engine::Ref<engine::Transform> previewParent;  // holds the model and turns
    engine::Ref<engine::CanvasGroup> visual;       // pops in
    engine::Ref<engine::GameObject> visualSelected, visualDefault;
    ENGINE_FIELDS(previewParent, visual, visualSelected, visualDefault)

    UICustomize* customize = nullptr;
    UICustomizePage* owner = nullptr;
    const WeaponsData::WeaponData* data = nullptr;

    void Setup(UICustomize* customize, UICustomizePage* owner, const WeaponsData::WeaponData* data);
    // Rebuilds the model with the gun's selected skin; none for a gun not owned.
    void UpdateWeapon();
    // Active when owned; the selected look and the endless turn, or the turn back to (0, 180, 0).
    void UpdateData();
    bool IsUnlocked() const;
    bool IsSelected() const;
    void OnClick();
    // The pop-in: scale 0 to 1 over 0.5 s (OutElastic 1.1, 0.5) after index x 0.05 + 0.05 + extraDelay.
    void Show(int index, float extraDelay);
    void Test() { Show(0, 0); }

    // The gun's looks as a screen shows them (GunVisual::Extract).
    static const engine::GameObject* ExtractGunVisual(const WeaponsData::WeaponData& from);
    // A gun's 3D model centred and fitted in a box under `previewParent` (GunVisual::AddToUI, which
    // screens below this folder call directly); null when the gun has no model with a mesh.
    static engine::GameObject* AddWeaponToUI(const WeaponsData::WeaponData& data, engine::Transform& previewParent,
                                             int skinId, float maxSizeX, float maxSizeY, float maxScale);
};
