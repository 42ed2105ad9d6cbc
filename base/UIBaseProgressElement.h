#pragma once
// One step of a room's level bar: its fill runs full when the step is reached, and it may carry
// the icon of the gun or of the outfit the room gives.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "engine/time/Tween.h"
#include "engine/ui/Image.h"

class UIBaseProgressElement : public engine::Component {
public:
    engine::Ref<engine::GameObject> gunUnlockIcon, outfitUnlockIcon;
    engine::Ref<engine::Image> fill;
    ENGINE_FIELDS(gunUnlockIcon, outfitUnlockIcon, fill)

    // The fill to 1 (reached) or 0, over 0.35 s or at once.
    void SetProgressed(bool progressed, bool with_animation);
    // True shows the outfit icon and hides the gun's; false hides the outfit icon only.
    void SetUnlocksOutfit(bool uo);
    // The same with the roles swapped.
    void SetUnlocksGun(bool ug);

    void OnDestroy() override;

private:
    engine::Tween fillTween_;
};
