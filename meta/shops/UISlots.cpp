/*
 * Runs a slot machine whose prize is settled before the reel moves. InitItems fills the reel with
 * cards that are there for show; OnSpinButton asks GetFinalReward for the real prize, pays it out,
 * saves, and picks the card that will carry it. A chain of SpinTo tweens then brings that card to
 * the middle, and OnSpinDone offers another spin or the way out. yOffset holds the reel's total
 * travel, while LateUpdate wraps the cards around, so cards are moved by differences. Tweens and
 * delayed calls of the reel are bound to the panel, which lets Show and Hide stop them together.
 */
#include "meta/shops/UISlots.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

#include "combat/core/WeaponSkin.h"
#include "combat/core/Weapons.h"
#include "combat/tokens/FlyingTokens.h"
#include "engine/core/Log.h"
#include "engine/platform/Random.h"
#include "engine/time/Time.h"
#include "engine/time/TransformTweens.h"
#include "engine/time/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "foundation/AnalyticsLogger.h"
#include "foundation/AudioManager.h"
#include "foundation/CatalogueSounds.h"
#include "foundation/EnumerableExtension.h"
#include "foundation/GameResources.h"
#include "foundation/JsonWrap.h"
#include "foundation/Var.h"
#include "foundation/VarRecords.h"
#include "foundation/VorlixKit.h"
#include "screens/UIController.h"
#include "screens/header/UICurrencyHeader.h"

namespace {

using Category = WeaponCategory;

const VorlixKitGameConfig& Remote() { return VorlixKit::gameConfig(); }

void Toggle(const engine::Ref<engine::GameObject>& o, bool on) {
    if (engine::GameObject* g = o.Get()) g->SetActive(on);
}

// Remembers the faulty reward texts already reported, so reading the same text again does not log
// it twice.
std::set<std::string>& LoggedRewardTexts() {
    static std::set<std::string> logged;
    return logged;
}

// Null stands for both a missing catalogue and an unknown gun.
const WeaponsData::WeaponData* DataOf(WeaponType gun) {
    const GameResources* catalogue = GameResources::Instance();
    if (!catalogue) return nullptr;
    const auto it = catalogue->weaponsMap.find(gun);
    return it != catalogue->weaponsMap.end() ? it->second : nullptr;
}

// The size of the gun's skin set; 0 without a set of at least 2 skins (nothing to win).
int SkinCount(WeaponType gun) {
    const WeaponsData::WeaponData* data = DataOf(gun);
    if (!data) return 0;
    const std::shared_ptr<WeaponSkin> set = Weapons::GetSkin(*data);
    // Skin loops in this code start at index 1, so a set with a single skin has nothing to win and
    // counts as 0.
    return set && set->skins.size() >= 2 ? int(set->skins.size()) : 0;
}

// Points into the catalogue's own list instead of copying it; null when the category is not there.
const std::vector<WeaponType>* GunsOf(Category category) {
    const GameResources* catalogue = GameResources::Instance();
    if (!catalogue) return nullptr;
    const auto it = catalogue->weaponsCategoryMap.find(category);
    return it != catalogue->weaponsCategoryMap.end() ? &it->second : nullptr;
}

bool Owned(WeaponType gun) {
    const GameResources* catalogue = GameResources::Instance();
    return catalogue && catalogue->unlocks.IsUnlocked(gun);
}

bool SkinOwned(WeaponType gun, int skin) {
    const GameResources* catalogue = GameResources::Instance();
    return catalogue && catalogue->unlocks.IsSkinUnlocked(gun, skin);
}

WeaponType SelectedGun() {
    const GameResources* catalogue = GameResources::Instance();
    return catalogue ? catalogue->GetCurrentWeaponData().type : WeaponType(Var::GetInt(Var::selected_weapon));
}

// "skin 2 of gun 5" or "1000 of currency 0", for the log that play tests read.
std::string PrizeText(const UISlotsItem::RewardData& r) {
    if (r.type == UISlotsItem::SlotsRewardType::SKIN)
        return "skin " + std::to_string(r.skinData.skinid) + " of gun " + std::to_string(int(r.skinData.type));
    return std::to_string(r.value) + " of currency " + std::to_string(int(r.currencyType));
}

// A uniformly drawn element removed from `list`.
template <class T> T TakeRandom(std::vector<T>& list) {
    // The index runs from 0 to size - 1, so the list must not be empty.
    const int i = engine::Random::Range(0, int(list.size()));
    T value = list[std::size_t(i)];
    list.erase(list.begin() + i);
    return value;
}

// A uniform pick among the gun's locked skin indices; the empty pick (gun, -1) when none is.
UnlockSkinData LockedSkinOf(WeaponType gun) {
    std::vector<int> locked;
    const int count = SkinCount(gun);
    // Index 0 is passed over as the skin that is not a prize. A gun without a usable set has a
    // count of 0, so the loop does not run and the empty pick is returned.
    for (int k = 1; k < count; ++k)
        if (!SkinOwned(gun, k)) locked.push_back(k);
    if (locked.empty()) return {gun, -1};
    return {gun, EnumerableExtension::PickRandom(locked)};
}

}  // namespace

// Turns rows of value and currency into rewards: the row 1500, 0 becomes 1500 of currency 0. Rows
// of another length or with a currency outside 0 to 2 are dropped.
std::vector<UISlots::SlotReward> UISlots::ReadCurrencyRewards(std::string_view text) {
    static const VorlixKitGameConfig builtIn{};
    const std::string& fallback = builtIn.slots_currency_rewards;
    auto valid = [](const std::vector<std::vector<int>>& rows) {
        std::vector<SlotReward> out;
        for (const std::vector<int>& row : rows)
            if (row.size() == 2 && row[1] >= 0 && row[1] <= 2) out.push_back({Currency(row[1]), row[0]});
        return out;
    };
    const std::vector<std::vector<int>> rows = QuixUtils::JsonWrap2<int>::FromJson(text, fallback);
    // Reached when not even the fallback text gave a row; three fixed cash prizes keep the reel
    // filled.
    if (rows.empty()) return {{Currency::CASH, 1000}, {Currency::CASH, 1500}, {Currency::CASH, 2000}};
    std::vector<SlotReward> rewards = valid(rows);
    if (!rewards.empty()) return rewards;
    // A list with no prize in it would leave the reel and the prize with nothing to show.
    if (LoggedRewardTexts().insert(std::string(text)).second)
        engine::Log::Error("Slots: remote slots_currency_rewards \"", text,
                           "\" has no row of a value and a currency type; using the built-in list");
    return valid(QuixUtils::JsonWrap2<int>::FromJson(fallback));
}

void UISlots::ResetStatics() { LoggedRewardTexts().clear(); }

// Answers true in every case; what it adds is the early Initialize.
bool UISlots::ShouldShow() {
    if (!initialized) Initialize();
    return true;
}

// Reads the remote settings once, until initialized is cleared. The gem price is held to 1 to
// 1000, so a bad setting cannot make a paid spin free or pay the player, and the free spins to 0
// to 100.
void UISlots::Initialize() {
    const VorlixKitGameConfig& remote = Remote();
    config.gemPrice = std::clamp(remote.slots_gems_price, 1, 1000);
    config.showIfCantUnlock = remote.slots_show_if_cant_unlock == 1;
    config.multiSpinAvailable = remote.slots_multispin_allowed == 1;
    config.freeSpinCount = std::clamp(remote.slots_free_spin_count, 0, 100);
    config.currencyRewards = ReadCurrencyRewards(remote.slots_currency_rewards);
    SetPrice();
    data = Var::LoadData<Data>(KEY_SLOTS_DATA);
    // Writes the loaded record straight back, so one is stored even before the first spin.
    SaveData();
    initialized = true;
}

// Shows the same product that OnSpinButton charges; the two must stay equal. A base price of 20
// reads 20, 40, 60 as paid spins follow each other in one visit.
void UISlots::SetPrice() {
    if (engine::Text* label = priceLabel.Get()) label->SetText(std::to_string(config.gemPrice * _priceIncreaser));
}

void UISlots::SaveData() { Var::SaveData(data, KEY_SLOTS_DATA); }

void UISlots::Show() {
    UIPanel::Show();
    // Covers an opening that did not go through ShouldShow.
    if (!initialized) Initialize();
    _currentSpinsForLogs = 0;
    // The price climb lasts one visit. The spin count in data is stored instead, so free spins are
    // used up across visits.
    _priceIncreaser = 1;
    prize_.reset();
    prizeIndex_ = -1;
    spinning_ = false;
    PlayCatalogueSound(&Sounds::slotsShow);
    Veltro::AudioManager::MuffleMusic(2000, 100, -9);
    ShowSpinButton();

    // Has to come before InitItems, which may schedule the panel's closing as a call bound to this
    // panel; a later kill would cancel it. It also stops the tweens of an earlier spin before the
    // offset is set to 0.
    engine::Tweens::Kill(this);
    yOffset = 0;
    ignoredList.clear();
    InitItems();

    spinState = SpinState::ROLLING;
    if (engine::Animator* arrows = arrowsAnimtor.Get()) arrows->Play("Arrows_Idle");
    if (engine::Transform* block = slotsBlock.Get()) {
        engine::Tweens::Kill(block);
        block->SetLocalScale(engine::Vector3(0));
        engine::TransformTweens::Scale(*block, 1.0f, 0.35f).SetEase(engine::Ease::OutBack).SetUnscaled();
    }
    Toggle(inputBlocker, false);
    Var::SetInt(Var::skin_shop_visit_cooldown, Remote().skin_shop_visit_cooldown);
    Toggle(notEnoughGems, false);
    // The done label stays hidden and inert until ShowDone brings it back.
    if (engine::CanvasGroup* done = iAmDoneLabel.Get()) {
        engine::Tweens::Kill(done);
        done->alpha = 0;
        done->SetInteractable(false);
        done->GetGameObject().SetActive(false);
    }
    Var::AddToInt(Var::skin_shop_visits, 1);
    AnalyticsLogger::LogScreenGunSkinMachine(SelectedGun());
    // The starting balance is kept for the result report in Hide.
    _initialGemsForLogs = Var::GetGems();
}

// Killing the panel's tweens ends a spin under way, and its remaining steps do not run. The prize
// is not lost, as it was granted when the spin began.
void UISlots::Hide() {
    engine::Tweens::Kill(this);
    AnalyticsLogger::LogScreenGunSkinMachineResult(_currentSpinsForLogs, _initialGemsForLogs, SelectedGun());
    // Every way out (done, no thanks, back, an empty reel) gives the music back.
    Veltro::AudioManager::UnMuffleMusic();
    UIPanel::Hide();
}

void UISlots::OnExitButton() {
    Hide();
    PlayCatalogueSound(&Sounds::slotsHide);
}

void UISlots::OnNoThanksButton() { Hide(); }

void UISlots::ShowSpinButton(bool animate) {
    const bool free = data.spinCount < config.freeSpinCount;
    for (const engine::Ref<engine::Button>& ref : {freeSpinButton, spinButton}) {
        engine::Button* b = ref.Get();
        if (!b) continue;
        // One of the two buttons shows. With a free spin left, freeSpinButton gives true == true
        // and appears, while spinButton gives false == true and is hidden; without one it is the
        // reverse.
        const bool shown = (ref == freeSpinButton) == free;
        b->GetGameObject().SetActive(shown);
        // OnSpinButton switched the buttons off and shrank them, so both have to be restored here
        // before another spin.
        b->SetInteractable(true);
        engine::Transform& t = b->GetTransform();
        engine::Tweens::Kill(&t);
        if (animate) {
            t.SetLocalScale(engine::Vector3(0));
            engine::TransformTweens::Scale(t, 1.0f, 0.35f).SetEase(engine::Ease::OutBack).SetDelay(0.25f).SetUnscaled();
        } else {
            t.SetLocalScale(engine::Vector3(1));
        }
    }
    // While a free spin is left the leave button stays transparent and ignores clicks. Otherwise
    // it waits 3 seconds, fades in over half a second and takes clicks only once the fade is
    // complete.
    if (engine::CanvasGroup* leave = noThanksButton.Get()) {
        engine::Tweens::Kill(leave);
        leave->GetGameObject().SetActive(true);
        leave->alpha = 0;
        leave->SetInteractable(false);
        leave->blocksRaycasts = false;
        if (!free) {
            engine::Ref<engine::CanvasGroup> ref(leave);
            engine::UITweens::Fade(*leave, 1.0f, 0.5f).SetDelay(3).SetUnscaled().OnComplete([ref] {
                if (engine::CanvasGroup* g = ref.Get()) {
                    g->SetInteractable(true);
                    g->blocksRaycasts = true;
                }
            });
        }
    }
    // Comes after a paid spin has raised the multiplier, so the label shows the next price.
    SetPrice();
}

void UISlots::InitItems() {
    // Both lists are emptied before the early return, so a failed setup leaves no references to
    // old cards.
    items.clear();
    pickedSkins.clear();
    engine::Transform* reel = slotItemsParent.Get();
    UISlotsItem* original = pSlotsItem.Get();
    if (!reel || !original) {
        engine::Log::Error("UISlots: the card template or the reel is not set; the reel is empty");
        return;
    }
    for (int i = reel->ChildCount() - 1; i >= 0; --i)
        if (engine::Transform* child = reel->GetChild(i)) {
            // Switched off as well as destroyed, so an old card is hidden even if it goes away
            // later.
            child->GetGameObject().SetActive(false);
            engine::Destroy(&child->GetGameObject());
        }
    const bool skins = CanUnlockSkin();
    // A skin reel has 15 cards and a currency reel 9. hadSkins remembers which kind was built, and
    // OnSpinDone compares it with what can still be won.
    itemCount = skins ? 15 : 9;
    hadSkins = skins;
    Toggle(titleSkins, true);
    for (int i = 0; i < itemCount; ++i) {
        engine::GameObject* made = engine::Instantiate(&original->GetGameObject(), reel);
        UISlotsItem* card = made ? made->GetComponent<UISlotsItem>() : nullptr;
        // A copy that fails is skipped, so later code goes by items.size() and not by itemCount.
        if (!card) continue;
        made->SetActive(true);
        // The cards start stacked upwards, card 2 at twice kSlot. LateUpdate folds the upper half
        // below the middle on its first pass.
        made->GetTransform().SetLocalPosition(engine::Vector3(0, float(i) * kSlot, 0));
        items.emplace_back(card);
    }
    if (skins) {
        for (const engine::Ref<UISlotsItem>& ref : items) {
            // Passing true ignores what the player owns, so the reel can show skins of guns not
            // yet bought. Each pick joins pickedSkins, which the next call reads to avoid repeats
            // and to vary the categories.
            const UnlockSkinData pick = GetRandomLockedSkin(true);
            if (pick.IsBad()) {
                // Hidden on the next frame, so the shop stop has set its close callback first.
                engine::Log::Error("UISlots: no skin left to place on the reel; the slot machine closes");
                engine::Tweens::DelayedCall(0, [self = engine::Ref<UISlots>(this)] {
                    if (UISlots* s = self.Get(); s && s->GetGameObject().ActiveSelf()) s->Hide();
                }, true).SetTarget(this);
                return;
            }
            auto reward = std::make_shared<RewardData>();
            reward->type = UISlotsItem::SlotsRewardType::SKIN;
            reward->skinData = pick;
            ref->SetupItem(reward);
            pickedSkins.push_back(pick);
        }
        return;
    }
    std::vector<SlotReward> pool = config.currencyRewards;
    for (const engine::Ref<UISlotsItem>& ref : items) {
        if (pool.empty()) break;
        const int i = engine::Random::Range(0, int(pool.size()));
        const SlotReward r = pool[std::size_t(i)];
        // Prizes are drawn without repeats until one remains, and that one fills the rest. With
        // three prizes and nine cards, the first two cards take two of them and the other seven
        // show the third.
        if (pool.size() > 1) pool.erase(pool.begin() + i);
        auto reward = std::make_shared<RewardData>();
        reward->currencyType = r.type;
        reward->value = r.value;
        ref->SetupItem(reward);
    }
}

// True when an owned gun of the four categories has a skin from index 1 up that is still locked.
// The answer chooses between skin and currency prizes, both for the reel and for the spin.
bool UISlots::CanUnlockSkin() const {
    const GameResources* catalogue = GameResources::Instance();
    if (!catalogue) return false;
    for (Category category : {Category::Pistols, Category::SMG, Category::Automatic, Category::SUPER}) {
        const std::vector<WeaponType>* guns = GunsOf(category);
        if (!guns) continue;
        for (WeaponType gun : *guns) {
            const int count = SkinCount(gun);
            if (count == 0 || !Owned(gun)) continue;
            const std::vector<std::int32_t> owned = catalogue->unlocks.GetUnlocksSkins(gun);
            for (int k = 1; k < count; ++k)
                if (std::ranges::find(owned, k) == owned.end()) return true;
        }
    }
    return false;
}

// With fromAll true it picks a skin to show, leaving out those already on the reel. With false it
// picks a skin to win: the gun must be owned and the skin locked. It tries one category at a time
// and returns an empty pick when all are used up.
UnlockSkinData UISlots::GetRandomLockedSkin(bool fromAll) const {
    // SUPER is not in this list. Its skins are reached through the two functions below, which go
    // by gun and not by category.
    std::vector<Category> left{Category::Pistols, Category::SMG, Category::Automatic};
    Category category;
    if (fromAll && !pickedSkins.empty()) {
        // The reel alternates: the categories of the newest picks are passed over first.
        std::vector<Category> fresh = left;
        for (auto it = pickedSkins.rbegin(); it != pickedSkins.rend() && fresh.size() > 1; ++it)
            if (const WeaponsData::WeaponData* d = DataOf(it->type)) std::erase(fresh, d->category);
        // One category at least is left to choose from. If the newest picks were an SMG and before
        // it a pistol, only Automatic remains.
        category = EnumerableExtension::PickRandom(fresh);
        // The other categories stay in reserve, including those passed over above, in case the
        // chosen one has no candidate.
        std::erase(left, category);
    } else {
        category = TakeRandom(left);
    }
    // Ends at the latest after the third category, since each further round takes one out of left.
    while (true) {
        std::vector<UnlockSkinData> candidates;
        if (const std::vector<WeaponType>* guns = GunsOf(category))
            for (WeaponType gun : *guns) {
                const int count = SkinCount(gun);
                if (count == 0 || (!fromAll && !Owned(gun))) continue;
                for (int k = 1; k < count; ++k) {
                    const UnlockSkinData pair{gun, k};
                    if (fromAll ? std::ranges::find(pickedSkins, pair) != pickedSkins.end() : SkinOwned(gun, k)) continue;
                    candidates.push_back(pair);
                }
            }
        // Two spins in a row do not give the same gun when another is possible.
        if (!fromAll && int(data.lastWeaponType) != 0 &&
            std::ranges::any_of(candidates, [&](const UnlockSkinData& c) { return c.type != data.lastWeaponType; }))
            std::erase_if(candidates, [&](const UnlockSkinData& c) { return c.type == data.lastWeaponType; });
        if (!candidates.empty()) return EnumerableExtension::PickRandom(candidates);
        if (left.empty()) return {};
        category = TakeRandom(left);
    }
}

UnlockSkinData UISlots::GetRandomLockedSkinForWeapon(WeaponType gun) const { return LockedSkinOf(gun); }

// Goes through all owned guns but the given one and draws among their locked skins. The draw is
// even over skins, not guns: a gun with four locked skins is four times as likely as one with a
// single skin.
UnlockSkinData UISlots::GetRandomLockedSkinExceptWeapon(WeaponType gun) const {
    const GameResources* catalogue = GameResources::Instance();
    if (!catalogue) return {gun, -1};
    std::vector<UnlockSkinData> candidates;
    for (WeaponType owned : catalogue->unlocks.guns) {
        if (owned == gun) continue;
        const int count = SkinCount(owned);
        for (int k = 1; k < count; ++k)
            if (!SkinOwned(owned, k)) candidates.push_back({owned, k});
    }
    if (candidates.empty()) return {gun, -1};
    return EnumerableExtension::PickRandom(candidates);
}

// Decides what a spin wins without changing anything. Null means there is nothing to give, and
// OnSpinButton then refuses the spin.
std::shared_ptr<UISlots::RewardData> UISlots::GetFinalReward() const {
    auto reward = std::make_shared<RewardData>();
    if (!CanUnlockSkin()) {
        if (config.currencyRewards.empty()) return nullptr;
        const SlotReward r = EnumerableExtension::PickRandom(config.currencyRewards);
        reward->type = UISlotsItem::SlotsRewardType::CURRENCY;
        reward->currencyType = r.type;
        reward->value = r.value;
        return reward;
    }
    const WeaponType g = SelectedGun();
    // Starts as a bad pick, so every spin but the second goes straight on to the other guns.
    UnlockSkinData pick{g, -1};
    // The player's second spin ever wins a skin of the gun in hand.
    if (data.spinCount == 1) pick = GetRandomLockedSkinForWeapon(g);
    // Falls back in two steps: first the other owned guns, then the search by category. The second
    // step can come back to the gun in hand, when that is the one still missing skins.
    if (pick.IsBad()) {
        engine::Log::Info("Bad skin once.");
        pick = GetRandomLockedSkinExceptWeapon(g);
        if (pick.IsBad()) {
            engine::Log::Info("Bad skin Twice");
            pick = GetRandomLockedSkin(false);
        }
    }
    engine::Log::Info("FinalReward = ", pick.ToString());
    if (pick.IsBad() || int(pick.type) == 0) return nullptr;
    reward->type = UISlotsItem::SlotsRewardType::SKIN;
    reward->skinData = pick;
    return reward;
}

// Rounds the travel to whole slots: 7.3 slots become 7.
int UISlots::OffsetToStep() const { return int(std::nearbyint(yOffset / kSlot)); }

// Chooses where the reel stops, up to 40 slots below its present step, and which card will be
// there. From step 0 with 15 cards, a draw of 6 gives target -34; the remainder is -4, so card 4
// is chosen. It starts 4 slots up and moves 34 down to -30, two full turns from the middle.
int UISlots::GetRandomSpinLocation(int& stopsAt) const {
    // At least 1, so an empty reel does not divide by zero. The index is then 0, which the bounds
    // checks in the spin callbacks reject.
    const int count = std::max(1, int(items.size()));
    const int target = engine::Random::Range(0, count) + OffsetToStep() - 40;
    stopsAt = std::abs(target % count);
    return target;
}

engine::Vector3 UISlots::GetSlotLocation2(int offset) const {
    const int count = int(items.size());
    if (count == 0) return engine::Vector3(0);
    // Wraps negative offsets too: -1 with 15 cards gives card 14.
    const UISlotsItem* card = items[std::size_t(((offset % count) + count) % count)].Get();
    return card ? card->GetTransform().LocalPosition() : engine::Vector3(0);
}

// Starts a spin in a fixed order: refuse, choose the prize, charge, grant, save, then animate. The
// steps up to the save finish before the first tween starts, so the animation decides nothing.
void UISlots::OnSpinButton(bool freeSpin) {
    if (spinning_) return;
    // A request for a free spin counts only while one is left; after that it is charged like any
    // other.
    freeSpin = freeSpin && data.spinCount < config.freeSpinCount;
    const int price = config.gemPrice * _priceIncreaser;
    if (!freeSpin && Var::GetGems() < price) {
        // Off and on again, so the hint is enabled anew on a repeated click.
        Toggle(notEnoughGems, false);
        Toggle(notEnoughGems, true);
        return;
    }
    // The prize comes first: a spin with nothing to give costs nothing.
    std::shared_ptr<RewardData> prize = GetFinalReward();
    if (!prize) {
        engine::Log::Info("Slots: no prize is left for this spin; the spin is refused and costs nothing");
        for (const engine::Ref<engine::Button>& b : {spinButton, freeSpinButton})
            if (engine::Button* button = b.Get()) button->GetGameObject().SetActive(false);
        ShowDone();
        return;
    }
    // Cards still showing the last prize go back to their normal state first.
    for (const engine::Ref<UISlotsItem>& card : items)
        if (card && card->IsFinal()) card->UnSpin();
    PlayCatalogueSound(&Sounds::slotsSpin);
    if (freeSpin) {
        _currencyFoLogs = "free";
    } else {
        Var::AddGems(-price);
        if (UIController* ui = UIController::Instance())
            if (auto* header = dynamic_cast<UICurrencyHeader*>(ui->GetHeader(Headers::Money)))
                if (UIGems* gems = header->gems.Get()) gems->UpdateGems(false);
        _currencyFoLogs = "gems";
        // Only paid spins raise the price.
        ++_priceIncreaser;
    }
    ++_currentSpinsForLogs;
    // Raised after GetFinalReward, which takes the count as the number of earlier spins: 1 there
    // means this is the second.
    ++data.spinCount;
    SaveData();

    for (const engine::Ref<engine::Button>& ref : {spinButton, freeSpinButton})
        if (engine::Button* b = ref.Get()) {
            // A button may still be growing from ShowSpinButton, and two scale tweens would work
            // against each other.
            engine::Tweens::Kill(&b->GetTransform());
            engine::TransformTweens::Scale(b->GetTransform(), 0.0f, 0.25f).SetEase(engine::Ease::InQuint).SetUnscaled();
            b->SetInteractable(false);
        }
    if (engine::Animator* arrows = arrowsAnimtor.Get()) arrows->Play("Arrows_Retract");
    // Stops the idle roll in LateUpdate, which would otherwise add its own travel to the tweens
    // below.
    spinState = SpinState::SPINNING;
    engine::Tweens::Kill(this);

    // Granted and saved before the reel moves: a run that ends mid-spin keeps the prize.
    if (prize->type == UISlotsItem::SlotsRewardType::SKIN) {
        const UnlockSkinData& skin = prize->skinData;
        if (GameResources* catalogue = GameResources::Instance()) {
            catalogue->unlocks.UnlockSkin(skin.type, skin.skinid, true);
            catalogue->unlocks.SetSelectedSkin(skin.type, skin.skinid);
        }
        // Kept for the next spin, where GetRandomLockedSkin uses it to avoid the same gun twice
        // running.
        data.lastWeaponType = skin.type;
        SaveData();
        AnalyticsLogger::LogSkinReceived(skin.type, skin.skinid, _currencyFoLogs);
    } else {
        switch (prize->currencyType) {
            case Currency::CASH: Var::AddMoney(prize->value); break;
            case Currency::HAMMERS: Var::AddHammers(prize->value); break;
            case Currency::DICE: Var::AddDice(prize->value); break;
        }
    }
    engine::Log::Info("Slots: spin ", data.spinCount, " (", _currencyFoLogs, ") won ", PrizeText(*prize));

    prize_ = prize;
    // Sets prizeIndex_ as well as the target; SpinTo needs both to place the prize.
    target_ = GetRandomSpinLocation(prizeIndex_);
    for (const engine::Ref<UISlotsItem>& card : items)
        if (card) card->UnsetFinalReward();
    spinning_ = true;

    const float end = float(target_) * kSlot;
    // The reel first pulls up by 0.45 of a slot, and at the end runs 0.4 past the target before it
    // falls back. For target -34 that is -34, then -33.6, then -34 again.
    const float pull = (yOffset / kSlot + 0.45f) * kSlot;
    const float overshoot = (float(target_) + 0.4f) * kSlot;
    engine::Ref<UISlots> self(this);
    // Four moves in a row: pull, 3 seconds of steady run, overshoot and bounce, about 4.3 seconds
    // in all. The delays are 0.01 longer than the tween before them, so it can write its last
    // value before the next starts. The calls hold a Ref and are bound to the panel, so they end
    // with it.
    SpinTo(pull, 0.65f, engine::Ease::OutQuad, false).OnComplete([self, end, overshoot] {
        UISlots* s = self.Get();
        if (!s) return;
        s->SpinTo(end, 3, engine::Ease::Linear, true);
        engine::Tweens::DelayedCall(3.01f, [self, end, overshoot] {
            UISlots* s = self.Get();
            if (!s) return;
            s->SpinTo(overshoot, 0.25f, engine::Ease::OutQuart, false);
            engine::Tweens::DelayedCall(0.26f, [self, end] {
                UISlots* s = self.Get();
                if (!s) return;
                s->SpinTo(end, 0.4f, engine::Ease::OutBounce, true);
                engine::Tweens::DelayedCall(0.41f, [self] {
                    UISlots* s = self.Get();
                    if (!s || s->prizeIndex_ < 0 || s->prizeIndex_ >= int(s->items.size())) return;
                    if (UISlotsItem* card = s->items[std::size_t(s->prizeIndex_)].Get()) s->OnSpinDone(*card);
                }, true).SetTarget(s);
            }, true).SetTarget(s);
        }, true).SetTarget(s);
    });

    Toggle(inputBlocker, true);
    if (engine::CanvasGroup* leave = noThanksButton.Get()) {
        // The leave button may have a delayed fade-in pending, and that would make it clickable
        // again in the middle of the spin.
        engine::Tweens::Kill(leave);
        leave->SetInteractable(false);
        leave->blocksRaycasts = false;
        engine::Ref<engine::CanvasGroup> ref(leave);
        engine::UITweens::Fade(*leave, 0.0f, 0.5f).SetUnscaled().OnComplete([ref] {
            if (engine::CanvasGroup* g = ref.Get()) g->GetGameObject().SetActive(false);
        });
    }
}

// Tweens yOffset to an absolute end value and carries the cards along. placePrize is true for the
// moves that end on the target and false for the pull and the overshoot.
engine::Tween UISlots::SpinTo(float end, float duration, engine::Ease ease, bool placePrize) {
    return engine::Tweens::To([this] { return yOffset; },
                              [this, placePrize](float v) {
                                  // Cards move by the change and not to a position worked out from
                                  // yOffset, because wrapping has shifted them. The difference has
                                  // to be taken before yOffset is overwritten.
                                  ApplyMove(v - yOffset);
                                  yOffset = v;
                                  if (!placePrize || !prize_ || prizeIndex_ < 0 || prizeIndex_ >= int(items.size()))
                                      return;
                                  // The prize is in view before the reel stops.
                                  UISlotsItem* card = items[std::size_t(prizeIndex_)].Get();
                                  // Done once, within 4 slots of the target; the IsFinal check
                                  // stops later frames from setting the prize again.
                                  if (card && !card->IsFinal() &&
                                      std::abs(yOffset - float(target_) * kSlot) <= 4 * kSlot)
                                      card->SetFinalReward(prize_);
                              },
                              end, duration)
        .SetEase(ease)
        .SetTarget(this)
        .SetUnscaled();
}

// Leaves yOffset alone; the caller has to change it by the same amount.
void UISlots::ApplyMove(float delta) {
    for (const engine::Ref<UISlotsItem>& ref : items)
        if (UISlotsItem* card = ref.Get()) {
            engine::Transform& t = card->GetTransform();
            engine::Vector3 p = t.LocalPosition();
            p.y += delta;
            t.SetLocalPosition(p);
        }
}

void UISlots::LateUpdate() {
    if (spinState == SpinState::ROLLING) {
        const float delta = rollSpeed * engine::Time::UnscaledDeltaTime();
        yOffset += delta;
        ApplyMove(delta);
    }
    // The reel wraps: a card that leaves one end takes the slot past the other end. The bound is
    // half the reel's height, so a card never wraps back and forth.
    const int count = int(items.size());
    if (count == 0) return;
    // For 15 cards the bound is 7.5 slots to either side of the middle.
    const float bound = float(count) * kSlot / 2;
    // Goes from the last card down, so a card leaving at the top finds its upper neighbour already
    // moved. In the first pass with 15 cards, card 14 goes to slot -1, then card 13 to -2, down to
    // card 8 at -7.
    for (int i = count - 1; i >= 0; --i) {
        UISlotsItem* card = items[std::size_t(i)].Get();
        if (!card) continue;
        engine::Transform& t = card->GetTransform();
        engine::Vector3 p = t.LocalPosition();
        const UISlotsItem* neighbour = nullptr;
        float step = 0;
        if (p.y > bound) {
            neighbour = items[std::size_t((i + 1) % count)].Get();
            step = -kSlot;
        } else if (p.y < -bound) {
            neighbour = items[std::size_t((i + count - 1) % count)].Get();
            step = kSlot;
        }
        if (!neighbour) continue;
        // Placed against its neighbour instead of shifted by the reel's height, so the spacing
        // stays one kSlot whatever the frame's step was.
        p.y = neighbour->GetTransform().LocalPosition().y + step;
        t.SetLocalPosition(p);
        // A wrapped card well away from the middle gives up its prize, so it does not come round
        // again as the winner.
        if (card->IsFinal() && std::abs(p.y) > 1.25f * kSlot) card->UnsetFinalReward();
    }
}

// Ends the spin: enlarges the winning card, frees the input and shows the result. The prize was
// paid in OnSpinButton, so what remains is display and notice.
void UISlots::OnSpinDone(UISlotsItem& card) {
    spinning_ = false;
    if (engine::Animator* arrows = arrowsAnimtor.Get()) arrows->Play("Arrows_Blink_Start");
    engine::Transform& t = card.GetTransform();
    engine::Tweens::Kill(&t);
    engine::TransformTweens::Scale(t, 1.5f, 0.35f).SetEase(engine::Ease::OutBack).SetUnscaled();
    engine::Tweens::DelayedCall(0.1f, [ref = engine::Ref<UISlotsItem>(&card)] {
        if (UISlotsItem* c = ref.Get()) c->SpinGun();
    }, true).SetTarget(&card);
    // Another spin is offered when multi-spin is on, the free spins are used up and the reel still
    // matches what can be won. After the last skin is won, a skin reel no longer fits the currency
    // prizes that would follow, so the visit ends.
    if (config.multiSpinAvailable && data.spinCount >= config.freeSpinCount && CanUnlockSkin() == hadSkins)
        ShowSpinButton();
    else
        ShowDone();
    Toggle(inputBlocker, false);
    const std::shared_ptr<RewardData>& reward = card.GetReward();
    if (!reward) return;
    // What the window shows: the card nearest the reel's middle row.
    const UISlotsItem* shown = nullptr;
    // This search serves the log line alone and does not affect the prize.
    for (const engine::Ref<UISlotsItem>& ref : items)
        if (const UISlotsItem* c = ref.Get();
            c && (!shown || std::abs(c->GetTransform().LocalPosition().y) < std::abs(shown->GetTransform().LocalPosition().y)))
            shown = c;
    if (shown && shown->GetReward()) engine::Log::Info("Slots: the reel stops on ", PrizeText(*shown->GetReward()));
    if (reward->type == UISlotsItem::SlotsRewardType::SKIN) {
        // Listeners hear of the new skin now and not when it was unlocked, so they react when the
        // reel has stopped.
        Weapons::OnSkinUpdated.Invoke(reward->skinData.type);
        return;
    }
    auto* rect = engine::RectTransform::Of(&card.GetTransform());
    if (!rect) return;
    // The amount is already on the account. Dice get no flight here.
    if (reward->currencyType == Currency::CASH) FlyingCash::Spawn(reward->value, *rect, 60, 1, 1, false, 1.2f);
    else if (reward->currencyType == Currency::HAMMERS) FlyingHammer::Spawn(reward->value, *rect, 60, 1, 1, false, 1);
}

// Swaps the leave button for the done label, after a last spin or when no prize was left. The
// label takes clicks from the start of its fade, unlike the leave button, which waits for the end.
void UISlots::ShowDone() {
    if (engine::CanvasGroup* leave = noThanksButton.Get()) {
        engine::Tweens::Kill(leave);
        leave->GetGameObject().SetActive(false);
    }
    engine::CanvasGroup* done = iAmDoneLabel.Get();
    if (!done) return;
    engine::Tweens::Kill(done);
    done->alpha = 0;
    done->SetInteractable(true);
    done->GetGameObject().SetActive(true);
    engine::UITweens::Fade(*done, 1.0f, 0.5f).SetUnscaled();
}
