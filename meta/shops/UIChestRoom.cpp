/*
 * Runs a room whose best prize is chosen as it opens and whose other two prizes are money picked
 * at the moment of opening. Show settles the large sum, the prize and the tier order before it
 * builds the suitcases. A tap goes through OnClick to SuitcaseRooms, which calls OnReward at once
 * or after an advert. OnReward turns the count of openings into a tier, pays it, and then updates
 * the count and the advert state. `_opened` ties these together: it selects the tier, the free
 * first opening and the advert id.
 */
#include "meta/shops/UIChestRoom.h"

#include <algorithm>

#include "combat/guns/GunVisual.h"
#include "engine/platform/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/AnalyticsLogger.h"
#include "foundation/AudioManager.h"
#include "foundation/CatalogueSounds.h"
#include "foundation/EnumerableExtension.h"
#include "foundation/GameResources.h"
#include "foundation/Var.h"
#include "foundation/VorlixKit.h"
#include "foundation/VorlixKitApp.h"
#include "meta/shops/ShopLists.h"
#include "meta/shops/SuitcaseRooms.h"

namespace {

const VorlixKitGameConfig& Remote() { return VorlixKit::gameConfig(); }
// A default-constructed config supplies the built-in lists. It is static because the callers
// receive a reference to it.
const VorlixKitGameConfig& BuiltIn() {
    static const VorlixKitGameConfig config{};
    return config;
}

void Toggle(const engine::Ref<engine::GameObject>& o, bool on) {
    if (engine::GameObject* g = o.Get()) g->SetActive(on);
}

}  // namespace

void UIChestRoom::Show() {
    UIPanel::Show();
    Var::UpdateSkinShopCooldown();
    // Must precede SetBestReward, which writes this amount on the money face.
    SetBestAmount();
    SetBestReward();
    _opened = 0;
    // The last order is passed in and kept when the weights fall short: with a sum of 60, any r
    // from 61 to 99 repeats it.
    _patternIndex = SuitcaseRooms::DrawPattern(Remote().case_shop_chances, "case_shop_chances",
                                               BuiltIn().case_shop_chances, _patternIndex);
    if (engine::GameObject* leave = noThanks.Get()) leave->SetActive(false);
    SuitcaseRooms::Build(suitcase.Get(), parent.Get(), _suitcases, [this](UISuitcase& s) { OnClick(s); });
    SuitcaseRooms::BringHeader(GetTransform());
    AnalyticsLogger::LogRegularShop(_bestReward, _outfitReward, _bestAmount);
    Veltro::AudioManager::MuffleMusic(2000, 100, -9);
}

// Undoes what Show did to the music and to the money header, so each Show needs its Hide.
void UIChestRoom::Hide() {
    AnalyticsLogger::LogRegularShopResult();
    Veltro::AudioManager::UnMuffleMusic();
    UIPanel::Hide();
    SuitcaseRooms::RestoreHeader();
}

void UIChestRoom::SetBestAmount() {
    _bestAmount = SuitcaseRooms::Pick(Remote().case_shop_reward_3, "case_shop_reward_3", BuiltIn().case_shop_reward_3);
}

// Chooses the best prize from a rotating list of kinds: 1 asks for an outfit, 2 for a gun that may
// be automatic, 3 for money, and other values for a gun from the pistols and SMGs. Only items
// still locked are candidates. Each call moves the saved offset on by one, so calling it again
// changes the prize and uses up another turn.
void UIChestRoom::SetBestReward() {
    if (engine::GameObject* g = gunReward.Get())
        for (int i = g->GetTransform().ChildCount() - 1; i >= 0; --i)
            if (engine::Transform* c = g->GetTransform().GetChild(i)) {
                c->GetGameObject().SetActive(false);
                engine::Destroy(&c->GetGameObject());
            }
    // Clears the last visit's prize; OnReward takes weapon 0 together with no outfit to mean the
    // large sum.
    _bestReward = WeaponType(0);
    _outfitReward.reset();
    const std::vector<int> kinds = ShopLists::Read(Remote().case_shop_reward_offset, "case_shop_reward_offset",
                                                   ShopLists::Read(BuiltIn().case_shop_reward_offset,
                                                                   "case_shop_reward_offset", {0}));
    const int count = int(kinds.size());
    // Brings any saved offset into range, even a negative one or one saved for a longer list: with
    // 4 kinds, -1 becomes 3 and 6 becomes 2. The {0} fallback keeps `count` above zero.
    const int i = ((Var::GetInt(Var::case_shop_reward_offset) % count) + count) % count;
    const int kind = kinds[std::size_t(i)];
    GameResources* catalogue = GameResources::Instance();
    std::vector<WeaponType> guns, automatics;
    std::vector<Unlocks::Outfit> outfits;
    if (catalogue) {
        // Looks the category up with find, so that asking about an absent one does not add it to
        // the map.
        auto listed = [&](WeaponCategory c, WeaponType gun) {
            auto it = catalogue->weaponsCategoryMap.find(c);
            return it != catalogue->weaponsCategoryMap.end() && std::ranges::find(it->second, gun) != it->second.end();
        };
        for (const auto& [gun, data] : catalogue->weaponsMap)
            if (!catalogue->unlocks.IsUnlocked(gun) && (listed(WeaponCategory::Pistols, gun) || listed(WeaponCategory::SMG, gun)))
                guns.push_back(gun);
        if (auto it = catalogue->weaponsCategoryMap.find(WeaponCategory::Automatic); it != catalogue->weaponsCategoryMap.end())
            for (WeaponType gun : it->second)
                if (!catalogue->unlocks.IsUnlocked(gun)) automatics.push_back(gun);
        for (const auto& [outfit, variant] : catalogue->unlockableOutfitMap)
            if (!catalogue->unlocks.IsUnlocked(outfit)) outfits.push_back(outfit);
    }
    Toggle(moneyReward, false);
    Toggle(gunReward, false);
    Toggle(outfitReward, false);
    // An outfit also stands in when no pistol or SMG is left to unlock. Kind 1 with no outfit left
    // goes on to the gun branch, and kind 3, or both pools being empty, ends at money. The pools
    // fill only when the catalogue exists, so the first two branches can use it unchecked.
    if ((kind == 1 || guns.empty()) && kind != 3 && !outfits.empty()) {
        _outfitReward = EnumerableExtension::PickRandom(outfits);
        Toggle(outfitReward, true);
        if (engine::GameObject* face = outfitReward.Get())
            if (auto* image = face->GetComponentInChildren<engine::Image>(true))
                if (auto it = catalogue->outfitMap.find(*_outfitReward); it != catalogue->outfitMap.end() && it->second) {
                    image->sprite = it->second->ListSprite();
                    image->color = it->second->ListTint();
                }
    } else if (kind != 3 && !guns.empty()) {
        const std::vector<WeaponType>* pool = &guns;
        // The chance is a percentage: at 30, draws 0 to 29 switch to the automatics. Otherwise
        // kind 2 picks from the same pool as a plain gun.
        if (kind == 2 && !automatics.empty() && engine::Random::Range(0, 100) < Remote().case_shop_automatic_weapon_chance)
            pool = &automatics;
        _bestReward = EnumerableExtension::PickRandom(*pool);
        Toggle(gunReward, true);
        if (auto it = catalogue->weaponsMap.find(_bestReward); it != catalogue->weaponsMap.end() && it->second)
            if (engine::GameObject* g = gunReward.Get())
                if (engine::GameObject* model = GunVisual::AddToUI(*it->second, g->GetTransform(), 0, 0.175f, 0.125f, 500)) {
                    engine::Vector3 p = model->GetTransform().LocalPosition();
                    p.z = -0.1f;
                    model->GetTransform().SetLocalPosition(p);
                }
    } else {
        Toggle(moneyReward, true);
        if (engine::GameObject* face = moneyReward.Get())
            if (auto* t = face->GetComponentInChildren<engine::Text>(true)) t->SetText("+" + std::to_string(_bestAmount));
    }
    // Wraps after the last kind: with 4 kinds, i = 3 stores 0.
    Var::SetInt(Var::case_shop_reward_offset, (i + 1) % count);
}

void UIChestRoom::OnClick(UISuitcase& s) { SuitcaseRooms::OnContainerTapped(*this, s); }

// Pays the prize for the current place in the order, whichever suitcase was tapped. With pattern
// 2, {1, 3, 2}, the second opening gives the best prize and the other two give money.
void UIChestRoom::OnReward(UISuitcase& s) {
    OnCaseOpened.Invoke();
    PlayCatalogueSound(&Sounds::caseOpen);
    const int tier = SuitcaseRooms::TierAt(_patternIndex, _opened);
    int amount = 0;
    if (tier == 1 || tier == 2) {
        amount = tier == 1 ? SuitcaseRooms::Pick(Remote().case_shop_reward_1, "case_shop_reward_1", BuiltIn().case_shop_reward_1)
                           : SuitcaseRooms::Pick(Remote().case_shop_reward_2, "case_shop_reward_2", BuiltIn().case_shop_reward_2);
        AnalyticsLogger::AddChestroomReward();
    } else {
        // Stays 0 when a gun or an outfit was chosen, which sends the choice below on to those
        // prizes.
        if (int(_bestReward) == 0 && !_outfitReward) amount = _bestAmount;
        AnalyticsLogger::AddChestroomReward(_bestReward, _outfitReward, _bestAmount);
    }
    if (amount > 0) s.GiveMoneyReward(amount);
    else if (_outfitReward) s.GiveOutfitReward(*_outfitReward);
    else s.GiveGunReward(_bestReward);
    // The count must rise before ToggleTimerCheck, because GetAdId reads it to choose the advert
    // for the next suitcase.
    SuitcaseRooms::CountOpening(_suitcases, _opened, noThanks.Get());
    ToggleTimerCheck();
}

void UIChestRoom::ToggleTimerCheck() { SuitcaseRooms::ToggleTimerCheck(_suitcases, GetAdId()); }
void UIChestRoom::CheckAd() { SuitcaseRooms::CheckAd(_suitcases, GetAdId()); }

// After one opening the next advert is the first one; any other count gives the second.
std::string UIChestRoom::GetAdId() const {
    return _opened == 1 ? VorlixKitApp::AD_REWARDED_FIRST_SUITCASE : VorlixKitApp::AD_REWARDED_SECOND_SUITCASE;
}
