#pragma once
// One card of the slot machine's reel: a gun in one of its skins, or a currency amount. The card
// that carries the running spin's prize is marked (`finalReward`) until the next spin.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldList.h"
#include "engine/render/Material.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "foundation/records/WeaponsData.h"
#include "foundation/records/WeaponTypes.h"

// A gun and an index in its skin set (0 is the gun's own look); skinid < 0 is the empty pick.
struct UnlockSkinData {
    WeaponType type = WeaponType(0);
    int skinid = -1;

    bool IsBad() const { return skinid < 0; }
    // "{gun's enum name}, {index}"
    std::string ToString() const;
    friend bool operator==(const UnlockSkinData&, const UnlockSkinData&) = default;
};

class UISlotsItem : public engine::Component {
public:
    enum class SlotsRewardType : std::int32_t { CURRENCY = 0, SKIN = 1 };
    enum class SlotRewardCurrencyType : std::int32_t { CASH = 0, HAMMERS = 1, DICE = 2 };

    struct RewardData {
        SlotsRewardType type = SlotsRewardType::CURRENCY;
        UnlockSkinData skinData;
        SlotRewardCurrencyType currencyType = SlotRewardCurrencyType::CASH;
        int value = 0;
        // "{type}, {skinData}, {currencyType}, {value}"
        std::string ToString() const;
    };

    engine::Ref<engine::CanvasGroup> gunView, cashView;
    engine::Ref<engine::Text> cashValueLabel;
    engine::Ref<engine::Transform> previewParent;
    // The gun model's materials take this shader; the reel's mask clips the model to the window.
    engine::Material::Shader stencilShader = engine::Material::Shader::Lit;
    engine::Ref<engine::GameObject> glow;
    engine::Ref<engine::GameObject> iconCash, iconHammer, iconDice;
    ENGINE_FIELDS(gunView, cashView, cashValueLabel, previewParent, stencilShader, glow, iconCash, iconHammer, iconDice)

    const WeaponsData::WeaponData* data = nullptr;
    UnlockSkinData skinData;
    std::shared_ptr<RewardData> currentReward;
    bool finalReward = false;

    void SetupItem(std::shared_ptr<RewardData> reward);
    void SetupWeapon(const UnlockSkinData& skin);
    void SetupCurrency(SlotRewardCurrencyType type, int value);
    void SetFinalReward(std::shared_ptr<RewardData> reward);
    void UnsetFinalReward() { finalReward = false; }
    const std::shared_ptr<RewardData>& GetReward() const { return currentReward; }
    bool IsFinal() const { return finalReward; }
    void SpinGun();
    void UnSpin();
};
