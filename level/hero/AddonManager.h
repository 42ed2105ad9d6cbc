#pragma once
// Dresses a character model in its outfit's attachments (the catalogue's add-on set of the outfit,
// each attachment hung on a named bone of the model) and answers the outfit's footstep effect. On
// any model that wears outfits: the hero, the screens' preview characters. It owns the objects it
// created until the next RemoveAddons or until its model is destroyed. Main thread only.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/data/FieldList.h"
#include "foundation/records/OutfitAddons.h"
#include "foundation/records/Unlocks.h"

class AddonManager : public engine::Component {
public:
    std::shared_ptr<engine::Template> defaultFootsteps;  // when the outfit has none
    ENGINE_FIELDS(defaultFootsteps)

    // RemoveAddons, then CreateAddons. The hero passes "Player"; a preview passes its own layer.
    void UpdateAddons(Unlocks::Outfit outfit, std::string_view layer);
    // Destroys every attachment it created.
    void RemoveAddons();
    // The outfit's add-on set becomes current and each attachment, in order, is created on the
    // layer under the descendant named by its bone (without a parent when there is none, logged).
    // An outfit without a set leaves none current.
    void CreateAddons(Unlocks::Outfit outfit, std::string_view layer);
    // The current set's footsteps when it has some, else defaultFootsteps.
    std::shared_ptr<engine::Template> GetFootsteps() const;

    const OutfitAddons* Current() const { return current_.get(); }
    const std::vector<engine::Ref<engine::GameObject>>& Created() const { return created_; }

private:
    std::shared_ptr<OutfitAddons> current_;
    std::vector<engine::Ref<engine::GameObject>> created_;
};
