#pragma once
// One outfit of the outfit screen: its thumbnail and name, lifted and marked while it is the
// selected outfit; the cell of an outfit not owned is inactive.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/records/PlayerVariations.h"

class UIOutfits;
class UIOutfitsPage;

class UIOutfitsCell : public engine::Component {
public:
    engine::Ref<engine::RectTransform> view;  // lifted and popped in
    engine::Ref<engine::CanvasGroup> groupSelected, groupUnlocked;
    engine::Ref<engine::Text> nameLabel;
    engine::Ref<engine::Image> icon;
    float liftedY = 20, loweredY = 0;  // the view's anchored y, selected and not
    ENGINE_FIELDS(view, groupSelected, groupUnlocked, nameLabel, icon, liftedY, loweredY)

    const PlayerVariations::PlayerVariant* data = nullptr;
    UIOutfitsPage* owner = nullptr;
    UIOutfits* outfits = nullptr;
    bool previousSelected = false, previousUnlocked = false;

    void Setup(const PlayerVariations::PlayerVariant* data, UIOutfitsPage* owner, UIOutfits* outfits);
    void UpdateData(bool with_animation);
    void PrepareOpen();
    // The view's y scale 0 to 1 over 0.2 s (OutBack) after delayIt x 0.035 s.
    void PlayShowAnimation(int delayIt);
    bool IsUnlocked() const;
    bool IsSelected() const;
    void OnClick();
};
