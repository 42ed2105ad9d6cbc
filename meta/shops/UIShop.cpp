/*
 * Picks what the gun shop sells on a visit and builds its cards. Show counts the visit first, then
 * CheckSpecial or OldCheckSpecial reads the stored countdowns and decides which gun category the
 * first two cards draw from, and after that the countdowns move on. AddItem then asks
 * GetRandomWeapon for a gun per card and hands it to AddShopItem, which copies the template and
 * lets UIShopitem::Set dress it. The cards depend on each other through _ignore, which holds the
 * guns already offered in this opening, so they are made one after another.
 */
#include "meta/shops/UIShop.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/TransformTweens.h"
#include "engine/time/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/AnalyticsLogger.h"
#include "foundation/AudioManager.h"
#include "foundation/EnumerableExtension.h"
#include "foundation/GameResources.h"
#include "foundation/Var.h"
#include "foundation/VorlixKit.h"
#include "meta/shops/ShopLists.h"
#include "screens/UIController.h"
#include "screens/UIHeader.h"

namespace {

const VorlixKitGameConfig& Remote() { return VorlixKit::gameConfig(); }

// Without a catalogue a gun counts as not owned.
bool Owned(WeaponType gun) {
    const GameResources* catalogue = GameResources::Instance();
    return catalogue && catalogue->unlocks.IsUnlocked(gun);
}

UIHeader* MoneyHeader() {
    UIController* ui = UIController::Instance();
    return ui ? ui->GetHeader(Headers::Money) : nullptr;
}

// Moves a stored visit countdown one step and restarts it once it has run out. With a restart
// value of 3, a stored 0 becomes 2, then 1, then 0 on the following visits, so the counter reads 0
// on one visit in three.
void CountDown(std::string_view key, int restart) {
    int value = Var::GetInt(key);
    if (value <= 0) value = restart;
    Var::SetInt(key, value - 1);
}

}  // namespace

void UIShop::Show() {
    UIPanel::Show();
    const VorlixKitGameConfig& remote = Remote();
    Var::SetInt(Var::gun_shop_visited, Var::GetInt(Var::gun_shop_visited) + 1);
    Var::UpdateSkinShopCooldown();
    // Equal countdowns would bring both special categories due on the same visit, so SUPER is put
    // one visit behind. With both at 0 it becomes 1: this visit sees Automatic due and SUPER not
    // yet. The step waits until both categories are past their first-spawn visit, because before
    // that they do not count down together.
    if (AfterSuperFirstSpawn() && AfterAutomaticFirstSpawn() &&
        Var::GetInt(Var::gun_shop_super_cooldown) == Var::GetInt(Var::gun_shop_automatic_cooldown))
        Var::SetInt(Var::gun_shop_super_cooldown, Var::GetInt(Var::gun_shop_super_cooldown) + 1);
    // Must run before the two CountDown calls below, which turn a due 0 into a fresh countdown;
    // the other way round the due visit would be missed.
    if (remote.gun_shop_new_item_logic_enabled == 1) CheckSpecial();
    else OldCheckSpecial();
    if (AfterSuperFirstSpawn()) CountDown(Var::gun_shop_super_cooldown, remote.gun_shop_super_cooldown);
    if (AfterAutomaticFirstSpawn()) CountDown(Var::gun_shop_automatic_cooldown, remote.gun_shop_automatic_cooldown);

    if (UIFadeAnim* fade = noThanksFade.Get()) {
        auto* group = fade->GetGameObject().GetComponent<engine::CanvasGroup>();
        // The leave button ignores clicks until its fade has finished. The callback holds a Ref,
        // so a group destroyed during the fade is skipped.
        if (group) group->interactable = false;
        engine::Ref<engine::CanvasGroup> ref(group);
        fade->OnComplete = [ref] {
            if (engine::CanvasGroup* g = ref.Get()) g->interactable = true;
        };
        fade->Play(true);
    }
    _ignore.clear();
    // Moves the money header to just after this panel among its siblings for as long as the shop
    // is open; Hide sends it back to the end.
    if (UIHeader* header = MoneyHeader()) header->BringTo(GetTransform().GetSiblingIndex() + 1);

    cards.clear();
    if (engine::Transform* spot = itemSpot.Get())
        for (int i = spot->ChildCount() - 1; i >= 0; --i)
            if (engine::Transform* child = spot->GetChild(i)) {
                // The loop runs backwards, so removals do not shift the children still to be
                // visited. Switching a card off hides it even if the destruction takes effect
                // later.
                child->GetGameObject().SetActive(false);
                engine::Destroy(&child->GetGameObject());
            }
    AddItem(0);
    AddItem(1);
    if (remote.shop_third_item_enabled == 1) AddItem(2);
    AnalyticsLogger::LogGunsShop();
    Veltro::AudioManager::MuffleMusic(2000, 100, -9);
}

void UIShop::Hide() {
    Veltro::AudioManager::UnMuffleMusic();
    AnalyticsLogger::LogGunsShopResult();
    UIPanel::Hide();
    if (UIHeader* header = MoneyHeader()) header->BringBackToLastSiblingIndex();
}

// Lists the guns of a category that are neither owned nor already offered by a card of this
// opening. A missing catalogue or an unknown category gives an empty list, which the callers read
// as nothing left to sell.
std::vector<WeaponType> UIShop::GetAvailable(WeaponCategory cat) const {
    std::vector<WeaponType> out;
    const GameResources* catalogue = GameResources::Instance();
    if (!catalogue) return out;
    const auto it = catalogue->weaponsCategoryMap.find(cat);
    if (it == catalogue->weaponsCategoryMap.end()) return out;
    for (WeaponType gun : it->second)
        if (!Owned(gun) && std::ranges::find(_ignore, gun) == _ignore.end()) out.push_back(gun);
    return out;
}

// Returns gun 0 when nothing fits, and UIShopitem::Set then turns the card into a currency offer.
// The pick is remembered in _ignore, so a later card cannot repeat it.
WeaponType UIShop::GetRandomWeapon(WeaponCategory category) {
    WeaponType picked = WeaponType(0);
    switch (category) {
        case WeaponCategory::Pistols:
        case WeaponCategory::SMG:
        case WeaponCategory::Automatic: {
            const std::vector<WeaponType> available = GetAvailable(category);
            if (!available.empty()) picked = EnumerableExtension::PickRandom(available);
            break;
        }
        case WeaponCategory::SUPER: {
            if (GetAvailable(WeaponCategory::SUPER).empty()) break;
            static const VorlixKitGameConfig builtIn{};
            const std::vector<int> order = ShopLists::Read(
                Remote().gun_shop_super_gun_order, "gun_shop_super_gun_order",
                ShopLists::Read(builtIn.gun_shop_super_gun_order, "gun_shop_super_gun_order", {}));
            const std::vector<int> req = ShopLists::Read(
                Remote().gun_shop_super_gun_requirements, "gun_shop_super_gun_requirements",
                ShopLists::Read(builtIn.gun_shop_super_gun_requirements, "gun_shop_super_gun_requirements", {}));
            const int bought = Var::GetInt(Var::super_purchases);
            // The count of SUPER guns bought decides how much of the order list is open. With
            // requirements 0, 2, 5 and 3 bought, k ends at 1 and the first 2 guns take part. If no
            // requirement is met k stays 0, so the first gun is open from the start.
            int k = 0;
            for (int i = 0; i < int(req.size()); ++i)
                if (req[std::size_t(i)] <= bought) k = i;
            const int count = std::min(k + 1, int(order.size()));
            if (count <= 0) break;
            // Brings the stored position into 0 to count - 1, also when the list has become
            // shorter or the value is negative: 5 with a count of 2 gives 1.
            const int c = ((Var::GetInt(Var::gun_shop_super_index) % count) + count) % count;
            for (int j = 0; j < count; ++j) {
                const WeaponType gun = WeaponType(order[std::size_t((c + j) % count)]);
                if (Owned(gun)) continue;
                picked = gun;
                // The next SUPER offer starts after this gun, so the open part of the list is
                // offered in rotation and owned guns are stepped over.
                Var::SetInt(Var::gun_shop_super_index, (c + j + 1) % count);
                break;
            }
            break;
        }
        // The third card passes Invalid and lands here: pistols and SMGs share one pool, taken
        // from the whole weapons map.
        default: {
            std::vector<WeaponType> pool;
            if (const GameResources* catalogue = GameResources::Instance())
                for (const auto& [gun, data] : catalogue->weaponsMap)
                    if (data && !Owned(gun) && std::ranges::find(_ignore, gun) == _ignore.end() &&
                        (data->category == WeaponCategory::Pistols || data->category == WeaponCategory::SMG))
                        pool.push_back(gun);
            if (!pool.empty()) picked = EnumerableExtension::PickRandom(pool);
            break;
        }
    }
    if (int(picked) != 0) _ignore.push_back(picked);
    return picked;
}

// The option given here matters only when no gun is found; it then names the currency the card
// offers for an advert.
void UIShop::AddItem(int i) {
    using Option = UIShopitem::SecondaryOption;
    switch (i) {
        case 0: AddShopItem(0, GetRandomWeapon(_pistolSlot), true, Option::Gems); break;
        case 1: AddShopItem(1, GetRandomWeapon(_smgSlot), true, Option::Hammers); break;
        default: AddShopItem(i, GetRandomWeapon(WeaponCategory::Invalid), false, Option::Cash); break;
    }
}

void UIShop::AddShopItem(int index, WeaponType type, bool forCash, UIShopitem::SecondaryOption option) {
    UIShopitem* original = item.Get();
    engine::Transform* spot = itemSpot.Get();
    if (!original || !spot) {
        engine::Log::Error("UIShop: the card template or its spot is not set; no card ", index);
        return;
    }
    engine::GameObject* made = engine::Instantiate(&original->GetGameObject(), spot);
    UIShopitem* card = made ? made->GetComponent<UIShopitem>() : nullptr;
    if (!card) return;
    made->SetActive(true);
    card->Set(type, forCash, option);
    cards.emplace_back(card);
    engine::Transform& t = made->GetTransform();
    t.SetLocalScale(engine::Vector3(0));
    // The cards pop in one after another, at 0.05, 0.15 and 0.25 seconds, on unscaled time so that
    // a stopped game clock does not hold them.
    engine::TransformTweens::Scale(t, 1.0f, 0.25f)
        .SetEase(engine::Ease::OutBack)
        .SetDelay(float(index) * 0.1f + 0.05f)
        .SetUnscaled();
}

// Gives the second card to SUPER or Automatic when one is due; the pistol card stays as it is.
// With no SMG left to sell the countdowns are waived, as the card would otherwise have no gun. If
// both are due, the visit number decides: odd visits give Automatic, even ones SUPER.
void UIShop::CheckSpecial() {
    _specialSpot = kNone;
    _pistolSlot = WeaponCategory::Pistols;
    _smgSlot = WeaponCategory::SMG;
    const bool anySMG = !GetAvailable(WeaponCategory::SMG).empty();
    _superAvailable = (Var::GetInt(Var::gun_shop_super_cooldown) <= 0 || !anySMG) && AfterSuperFirstSpawn() &&
                      !GetAvailable(WeaponCategory::SUPER).empty();
    _automaticAvailable = !(Var::GetInt(Var::gun_shop_automatic_cooldown) > 0 && anySMG) &&
                          AfterAutomaticFirstSpawn() && !GetAvailable(WeaponCategory::Automatic).empty();
    if (_superAvailable && _automaticAvailable) {
        _specialSpot = 1;
        if (Var::GetInt(Var::gun_shop_visited) % 2 != 0) {
            _smgSlot = WeaponCategory::Automatic;
            _superAvailable = false;
        } else {
            _smgSlot = WeaponCategory::SUPER;
        }
    } else if (_superAvailable) {
        _specialSpot = 1;
        _smgSlot = WeaponCategory::SUPER;
    } else if (_automaticAvailable) {
        _specialSpot = 1;
        _smgSlot = WeaponCategory::Automatic;
    }
}

// The variant in which either of the first two cards can become the special one, and in which
// running out of pistols or of SMGs waives the countdowns.
void UIShop::OldCheckSpecial() {
    _specialSpot = kNone;
    _pistolSlot = WeaponCategory::Pistols;
    _smgSlot = WeaponCategory::SMG;
    const bool p = !GetAvailable(WeaponCategory::Pistols).empty();
    const bool s = !GetAvailable(WeaponCategory::SMG).empty();
    _superAvailable = (Var::GetInt(Var::gun_shop_super_cooldown) <= 0 || !p || !s) && AfterSuperFirstSpawn() &&
                      !GetAvailable(WeaponCategory::SUPER).empty();
    _automaticAvailable = (Var::GetInt(Var::gun_shop_automatic_cooldown) <= 0 || !p || !s) &&
                          AfterAutomaticFirstSpawn() && !GetAvailable(WeaponCategory::Automatic).empty();
    if (!_superAvailable && !_automaticAvailable) return;
    // With both kinds in stock the special gun replaces the dearer one; otherwise it takes the
    // card whose own category is empty.
    _specialSpot = p && s ? MostPriceyWeapon() : p ? 1 : 0;
    const int a = UIShopitem::GetValue(WeaponCategory::Automatic);
    const int su = UIShopitem::GetValue(WeaponCategory::SUPER);
    const WeaponCategory superOrAuto = _superAvailable ? WeaponCategory::SUPER : WeaponCategory::Automatic;
    if (!p && !s) {
        _pistolSlot = WeaponCategory::Automatic;
        _smgSlot = WeaponCategory::SUPER;
    } else if (_specialSpot == 0) {
        // SUPER is chosen when it is available and costs at least as much as Automatic; in the
        // other cases the card gets Automatic. At 5000 for Automatic and 8000 for SUPER, an
        // available SUPER wins.
        _pistolSlot = a <= su ? superOrAuto : WeaponCategory::Automatic;
        _smgSlot = WeaponCategory::SMG;
    } else {
        _pistolSlot = WeaponCategory::Pistols;
        _smgSlot = a > su ? WeaponCategory::Automatic : superOrAuto;
    }
}

bool UIShop::AfterSuperFirstSpawn() const {
    return Var::GetInt(Var::gun_shop_visited) >= Remote().gun_shop_super_first_spawn;
}

bool UIShop::AfterAutomaticFirstSpawn() const {
    return Var::GetInt(Var::gun_shop_visited) >= Remote().gun_shop_automatic_first_spawn;
}

// Returns the card index, 1 for the SMG and 0 for the pistol; equal prices give 1.
int UIShop::MostPriceyWeapon() const {
    return UIShopitem::GetValue(WeaponCategory::SMG) >= UIShopitem::GetValue(WeaponCategory::Pistols) ? 1 : 0;
}
