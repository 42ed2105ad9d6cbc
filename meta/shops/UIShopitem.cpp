/*
 * Dresses a shop card as one of its offers and carries the offer out. Set chooses the face from
 * the gun it is given, or from the option when the gun is 0. A gun for money goes from OnClick
 * through BuyWithCash to Complete; the advert offers hand a CompleteGet callback to the card's
 * WatchAdButton, which the finished advert is meant to call. Each of these ends in ToggleDone,
 * which closes the card, and the advert ones then let the neighbouring cards check their own
 * buttons again. Prices are read from lists at the purchase counters, so buying for money moves
 * the next price.
 */
#include "meta/shops/UIShopitem.h"

#include <functional>

#include "combat/guns/GunVisual.h"
#include "combat/tokens/FlyingTokens.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "foundation/AnalyticsLogger.h"
#include "foundation/CatalogueSounds.h"
#include "foundation/EnumerableExtension.h"
#include "foundation/GameResources.h"
#include "foundation/MiscExtensions.h"
#include "foundation/Var.h"
#include "foundation/VorlixKit.h"
#include "foundation/VorlixKitApp.h"
#include "foundation/records/RoomBonus.h"
#include "level/hero/Player.h"
#include "meta/shops/ShopLists.h"
#include "screens/UIController.h"
#include "screens/WatchAdButton.h"
#include "screens/header/UICurrencyHeader.h"

namespace {

void Show(const engine::Ref<engine::GameObject>& o, bool on) {
    if (engine::GameObject* g = o.Get()) g->SetActive(on);
}

// Adds nothing when no room bonuses are present.
int Bonus(RoomBonusType type) {
    const IRoomBonuses* base = IRoomBonuses::Current();
    return base ? base->GetTotalBonusForRoomCompletitions(type) : 0;
}

// A uniformly chosen amount of a remote list (its built-in list when none of it reads).
int PickAmount(std::string_view text, std::string_view key, std::string_view builtIn) {
    // The single 0 stands behind both lists, so the random pick has an element to take.
    const std::vector<int> fallback = ShopLists::Read(builtIn, key, {0});
    return EnumerableExtension::PickRandom(ShopLists::Read(text, key, fallback));
}

}  // namespace

int UIShopitem::GetValue(std::string_view list, int currIndex, std::string_view key) {
    return ShopLists::At(ShopLists::Read(list, key, {0}), currIndex);
}

int UIShopitem::GetValue(WeaponCategory cat) {
    const VorlixKitGameConfig& remote = VorlixKit::gameConfig();
    static const VorlixKitGameConfig builtIn{};
    // The purchase counter is the index into the price list. With prices 100, 200, 300, one
    // purchase so far gives 200 and seven give 300, since the index stops at the last entry. An
    // unreadable remote list falls back to the built-in one, and that to a price of 0.
    auto price = [](const std::string& list, const std::string& fallback, std::string_view key,
                    std::string_view counter) {
        return ShopLists::At(ShopLists::Read(list, key, ShopLists::Read(fallback, key, {0})), Var::GetInt(counter));
    };
    switch (cat) {
        case WeaponCategory::Pistols:
            return price(remote.weapon_prices_pistols, builtIn.weapon_prices_pistols, "weapon_prices_pistols",
                         Var::pistol_purchases);
        case WeaponCategory::SMG:
            return price(remote.weapon_prices_smgs, builtIn.weapon_prices_smgs, "weapon_prices_smgs",
                         Var::smgs_purchases);
        case WeaponCategory::SUPER:
            return price(remote.weapon_prices_supers, builtIn.weapon_prices_supers, "weapon_prices_supers",
                         Var::super_purchases);
        case WeaponCategory::Automatic:
            return price(remote.weapon_prices_automatic, builtIn.weapon_prices_automatic, "weapon_prices_automatic",
                         Var::automatic_purchases);
        default: return 0;
    }
}

// Sets up a fresh card. _type has to be stored before SetForCash runs, because the price is looked
// up through GetCategory, which reads it. The currency icon is hidden first and comes back only
// through SetCurrency.
void UIShopitem::Set(WeaponType weapon, bool forCash, SecondaryOption option) {
    if (engine::Image* m = moneyObj.Get()) m->GetGameObject().SetActive(false);
    _type = weapon;
    _option = option;
    taken_ = false;
    if (int(weapon) != 0) {
        if (engine::Image* slot = gunSlot.Get()) slot->color = defaultColor;
        const GameResources* catalogue = GameResources::Instance();
        bool epic = false;
        // A gun counts as epic when the SUPER category lists it. The epic background then replaces
        // the plain slot, so one of the two shows.
        if (catalogue)
            if (auto it = catalogue->weaponsCategoryMap.find(WeaponCategory::SUPER); it != catalogue->weaponsCategoryMap.end())
                epic = std::ranges::find(it->second, weapon) != it->second.end();
        Show(epicObject, epic);
        if (engine::Image* slot = gunSlot.Get()) slot->GetGameObject().SetActive(!epic);
        _forCash = forCash;
        if (forCash) SetForCash();
        else SetForAd();
        const WeaponsData::WeaponData* data = nullptr;
        if (catalogue)
            if (auto it = catalogue->weaponsMap.find(weapon); it != catalogue->weaponsMap.end()) data = it->second;
        if (data && gunSpot)
            if (engine::GameObject* model = GunVisual::AddToUI(*data, *gunSpot, 0, 0.175f, 0.125f, 500)) {
                // Changes just the depth of the model; its place on the card stays where AddToUI
                // put it.
                engine::Vector3 p = model->GetTransform().LocalPosition();
                p.z = -0.1f;
                model->GetTransform().SetLocalPosition(p);
            }
        AnalyticsLogger::AddShopItem(weapon, !forCash);
        return;
    }
    switch (option) {
        case SecondaryOption::Gems:
        case SecondaryOption::Cash:
        case SecondaryOption::Hammers:
            // OnClick ignores a card that is not for cash, so a currency offer is reached through
            // the advert button alone.
            _forCash = false;
            SetCurrency(option);
            AnalyticsLogger::AddShopItem(option == SecondaryOption::Gems   ? "gems"
                                         : option == SecondaryOption::Cash ? "money"
                                                                           : "hammers",
                                         true);
            break;
        case SecondaryOption::None:
            // With neither a gun nor a currency to offer, the card loses its button and slot and
            // shows the out-of-stock sign.
            Show(outOfStock, true);
            if (engine::Button* b = btn.Get()) b->GetGameObject().SetActive(false);
            Show(notEnough, false);
            if (engine::Image* slot = gunSlot.Get()) slot->GetGameObject().SetActive(false);
            AnalyticsLogger::AddShopItem("out_of_stock", false);
            break;
    }
}

// Starts from the cash colour and icon, and the gem and hammer cases replace them. The amount is
// drawn once here and kept in _amount, so what the label shows is what the completion pays out.
void UIShopitem::SetCurrency(SecondaryOption option) {
    Show(outOfStock, false);
    if (engine::Button* b = btn.Get()) b->GetGameObject().SetActive(true);
    Show(epicObject, false);
    const VorlixKitGameConfig& remote = VorlixKit::gameConfig();
    static const VorlixKitGameConfig builtIn{};
    engine::Color color = moneyColor;
    std::string sprite = moneyIconSprite;
    std::string placement;
    std::function<void()> completion;
    switch (option) {
        case SecondaryOption::Cash:
            _amount = PickAmount(remote.money_reward_in_gun_shop, "money_reward_in_gun_shop",
                                 builtIn.money_reward_in_gun_shop);
            placement = VorlixKitApp::AD_REWARDED_GUN_SHOP_MONEY;
            completion = [this] { CompleteGetCash(); };
            break;
        case SecondaryOption::Gems:
            color = gemsColor;
            sprite = gemsIconSprite;
            // The room bonus is added on top of the drawn amount: 10 drawn with a bonus of 2 gives
            // 12. Cash offers get no such bonus.
            _amount = PickAmount(remote.gems_reward_in_gun_shop, "gems_reward_in_gun_shop",
                                 builtIn.gems_reward_in_gun_shop) +
                      Bonus(RoomBonusType::GEMS_IN_KIOSKS);
            placement = VorlixKitApp::AD_REWARDED_GUN_SHOP_GEMS;
            completion = [this] { CompleteGetGems(); };
            break;
        // Serves Hammers; Set does not call this with None.
        default:
            color = hammersColor;
            sprite = hammerIconSprite;
            _amount = PickAmount(remote.hammers_reward_in_gun_shop, "hammers_reward_in_gun_shop",
                                 builtIn.hammers_reward_in_gun_shop) +
                      Bonus(RoomBonusType::HAMERS_IN_KIOSKS);
            placement = VorlixKitApp::AD_REWARDED_GUN_SHOP_HAMMERS;
            completion = [this] { CompleteGetHammers(); };
            break;
    }
    if (engine::Image* slot = gunSlot.Get()) {
        slot->GetGameObject().SetActive(true);
        slot->color = color;
    }
    if (engine::Image* m = moneyObj.Get()) {
        m->sprite = sprite;
        m->GetGameObject().SetActive(true);
    }
    if (engine::Text* t = AmountText()) t->SetText("+" + std::to_string(_amount));
    OverrideButtonForAd(placement, std::move(completion));
}

engine::Text* UIShopitem::AmountText() const {
    engine::Image* m = moneyObj.Get();
    return m ? m->GetGameObject().GetComponentInChildren<engine::Text>(true) : nullptr;
}

// Finds the first category whose list holds the gun. Gun 0 or a gun outside the catalogue's map
// normally ends as Invalid, for which GetValue gives 0.
WeaponCategory UIShopitem::GetCategory() const {
    const GameResources* catalogue = GameResources::Instance();
    if (!catalogue || !catalogue->weaponsMap.contains(_type)) return WeaponCategory::Invalid;
    for (const auto& [category, guns] : catalogue->weaponsCategoryMap)
        if (std::ranges::find(guns, _type) != guns.end()) return category;
    return WeaponCategory::Invalid;
}

void UIShopitem::UpdateValue() {
    if (engine::Text* t = price.Get()) t->SetText(MiscExtensions::KiloFormat(GetValue(GetCategory())));
}

void UIShopitem::SetForCash() {
    Show(withAd, false);
    Show(withMoney, true);
    UpdateValue();
}

void UIShopitem::SetForAd() {
    OverrideButtonForAd(VorlixKitApp::AD_REWARDED_BUY_WEAPON, [this] { CompleteGetGun(); });
}

// Shows the advert face and gives the button its placement and reward. Without a button the face
// still changes, but the callback is dropped.
void UIShopitem::OverrideButtonForAd(std::string_view placement, std::function<void()> callback) {
    Show(notEnough, false);
    Show(withMoney, false);
    Show(withAd, true);
    engine::Button* b = btn.Get();
    if (!b) return;
    // Removes the handlers from before, so a click does not also run an earlier action. This comes
    // before Setup, as a handler added there would otherwise be lost too.
    b->onClick.RemoveAllListeners();
    if (auto* ad = b->GetGameObject().GetComponent<WatchAdButton>())
        ad->Setup(placement, std::move(callback), {}, WatchAdButton::kScreenCountdown);
}

// Acts on untaken money cards that hold a gun. The done check keeps a second click from charging
// again.
void UIShopitem::OnClick() {
    if (_forCash && int(_type) != 0 && !IsDone()) BuyWithCash();
}

void UIShopitem::BuyWithCash() {
    const WeaponCategory category = GetCategory();
    // The cost is fixed before the counter goes up below; read later, it would be the price of the
    // next gun. Having exactly the cost is enough.
    const int cost = GetValue(category);
    if (Var::GetMoney() >= cost) {
        Complete();
        Var::AddMoney(-cost);
        if (UIController* ui = UIController::Instance())
            if (auto* header = dynamic_cast<UICurrencyHeader*>(ui->GetHeader(Headers::Money)))
                if (UIMoney* money = header->money.Get()) money->UpdateMoney(true);
        // The raised counter selects the next price of this category. For SUPER it also opens more
        // of the gun order that UIShop::GetRandomWeapon draws from. Guns won by advert do not pass
        // here, so they leave prices alone.
        switch (category) {
            case WeaponCategory::Pistols: Var::SetInt(Var::pistol_purchases, Var::GetInt(Var::pistol_purchases) + 1); break;
            case WeaponCategory::SMG: Var::SetInt(Var::smgs_purchases, Var::GetInt(Var::smgs_purchases) + 1); break;
            case WeaponCategory::SUPER: Var::SetInt(Var::super_purchases, Var::GetInt(Var::super_purchases) + 1); break;
            case WeaponCategory::Automatic:
                Var::SetInt(Var::automatic_purchases, Var::GetInt(Var::automatic_purchases) + 1);
                break;
            default: break;
        }
        PlayCatalogueSound(&Sounds::buySound);
        return;
    }
    // Off and on again, so the hint is enabled anew even when it is still showing from an earlier
    // click.
    Show(notEnough, false);
    Show(notEnough, true);
    PlayCatalogueSound(&Sounds::noCashSound);
}

// The shared end of both ways to get a gun: unlock it, make it the selected one, report it and
// close the card. It takes no money; BuyWithCash does that itself.
void UIShopitem::Complete() {
    if (GameResources* catalogue = GameResources::Instance()) catalogue->unlocks.UnlockGun(_type, true);
    // Read before the selection is overwritten, because the report needs both guns.
    const WeaponType previous = WeaponType(Var::GetInt(Var::selected_weapon));
    Var::SetInt(Var::selected_weapon, int(_type));
    AnalyticsLogger::LogWeaponSwitched(previous, _type);
    AnalyticsLogger::AddShopBoughtItem(_type, !_forCash);
    // A hero in the scene changes weapon at once. Without one the stored selection is all that
    // changes.
    if (engine::GameObject* hero = engine::GameObject::FindWithTag("Player"))
        if (Player* player = hero->GetComponent<Player>()) {
            player->UpdateWeapon();
            player->SetTrigger("ReloadStand");
        }
    engine::Log::Info("Shop: took gun ", int(_type), _forCash ? " for money" : " for an advert");
    ToggleDone(true);
}

void UIShopitem::CompleteGetGun() {
    Complete();
    RecheckAd();
}

namespace {
engine::RectTransform* RectOf(const engine::Ref<engine::Image>& image) {
    engine::Image* i = image.Get();
    return i ? i->GetGameObject().GetComponent<engine::RectTransform>() : nullptr;
}
}  // namespace

// Pays first, then closes the card, then starts the flying notes from the icon. If the icon has no
// rectangle the flight is left out, while the money stays paid. The gem and hammer versions follow
// the same order.
void UIShopitem::CompleteGetCash() {
    Var::AddMoney(_amount);
    ToggleDone(true);
    AnalyticsLogger::AddShopBoughtItem("money", true);
    if (engine::RectTransform* r = RectOf(moneyObj)) FlyingCash::Spawn(_amount, *r, 60, -1, 1, false, 1.2f);
    RecheckAd();
}

void UIShopitem::CompleteGetGems() {
    Var::AddGems(_amount);
    ToggleDone(true);
    AnalyticsLogger::AddShopBoughtItem("gems", true);
    if (engine::RectTransform* r = RectOf(moneyObj)) FlyingGem::Spawn(_amount, *r, 100, 10, 1, false, 1.35f);
    RecheckAd();
}

void UIShopitem::CompleteGetHammers() {
    Var::AddHammers(_amount);
    ToggleDone(true);
    AnalyticsLogger::AddShopBoughtItem("hammers", true);
    if (engine::RectTransform* r = RectOf(moneyObj)) FlyingHammer::Spawn(_amount, *r, 60, -1, 1, false, 1.2f);
    RecheckAd();
}

// Hides the button when the card is taken and shows the done mark in its place; false reverses
// both.
void UIShopitem::ToggleDone(bool itemTaken) {
    taken_ = itemTaken;
    if (engine::Button* b = btn.Get()) b->GetGameObject().SetActive(!itemTaken);
    Show(done, itemTaken);
}

// The flag covers a card whose done object is not set, and the object covers a mark that was
// switched on without the flag.
bool UIShopitem::IsDone() const {
    const engine::GameObject* d = done.Get();
    return taken_ || (d && d->ActiveSelf());
}

// Passes over cards that do not show the advert face, are taken or have their button hidden, so a
// money card's button is not touched.
void UIShopitem::Recheck() {
    const engine::GameObject* face = withAd.Get();
    engine::Button* b = btn.Get();
    if (!face || !face->ActiveSelf() || IsDone() || !b || !b->GetGameObject().ActiveSelf()) return;
    if (auto* ad = b->GetGameObject().GetComponent<WatchAdButton>()) ad->Recheck(int(WatchAdButton::kScreenCountdown));
}

// Runs after ToggleDone when an advert has paid out. The cards share one parent, so the siblings
// are the other offers; this card is left out because it has just been closed.
void UIShopitem::RecheckAd() {
    engine::Transform* parent = GetTransform().Parent();
    if (!parent) return;
    for (int i = 0; i < parent->ChildCount(); ++i)
        if (engine::Transform* child = parent->GetChild(i))
            if (auto* card = child->GetComponent<UIShopitem>(); card && card != this) card->Recheck();
}
