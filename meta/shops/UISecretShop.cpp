/*
 * Runs two rooms that fix all three rewards before the first tap: one pays gems, the other dice,
 * hammers or keys. Show calls Init, which draws the order, fills `_rewards` from it and builds the
 * row, and then Setup, which relies on all of that. Each OnReward pays the entry at `_opened` and
 * ends in AfterReward, which counts the opening and refreshes the advert state. UIBonusShop has
 * its own versions of the drawing, setup and paying steps around the same state.
 */
#include "meta/shops/UISecretShop.h"

#include <algorithm>
#include <string>

#include "foundation/AnalyticsLogger.h"
#include "foundation/AudioManager.h"
#include "foundation/CatalogueSounds.h"
#include "foundation/GameResources.h"
#include "foundation/JsonWrap.h"
#include "foundation/Stats.h"
#include "foundation/Var.h"
#include "foundation/VorlixKit.h"
#include "foundation/VorlixKitApp.h"
#include "foundation/records/RoomBonus.h"
#include "meta/shops/SuitcaseRooms.h"

namespace {

const VorlixKitGameConfig& Remote() { return VorlixKit::gameConfig(); }
const VorlixKitGameConfig& BuiltIn() {
    static const VorlixKitGameConfig config{};
    return config;
}

// With no current room bonuses the extra is 0, so rewards are paid at their listed amounts.
int Bonus(RoomBonusType type) {
    const IRoomBonuses* base = IRoomBonuses::Current();
    return base ? base->GetTotalBonusForRoomCompletitions(type) : 0;
}

}  // namespace

void UISecretShop::Show() {
    UIPanel::Show();
    Init();
    Setup();
}

// The order of steps matters: GenerateRewards reads the pattern, and `_opened` must be 0 before a
// new suitcase can be tapped, or the first one would ask for an advert.
void UISecretShop::Init() {
    _opened = 0;
    if (engine::GameObject* leave = noThanks.Get()) leave->SetActive(false);
    CalculatePattern();
    GenerateRewards();
    SuitcaseRooms::Build(suitcase.Get(), parent.Get(), _suitcases, [this](UISuitcase& s) { OnClick(s); });
    SuitcaseRooms::BringHeader(GetTransform());
    Veltro::AudioManager::MuffleMusic(2000, 100, -9);
}

void UISecretShop::CalculatePattern() {
    _patternIndex = SuitcaseRooms::DrawPattern(Remote().secret_shop_chances, "secret_shop_chances",
                                               BuiltIn().secret_shop_chances, _patternIndex);
}

// Entry k belongs to the k-th opening and not to a particular suitcase. Pattern 4, {2, 3, 1},
// fills the entries from the second, third and first reward lists in turn.
void UISecretShop::GenerateRewards() {
    for (int k = 0; k < 3; ++k) {
        const int tier = SuitcaseRooms::TierAt(_patternIndex, k);
        const int amount =
            tier == 1   ? SuitcaseRooms::Pick(Remote().secret_shop_reward_1, "secret_shop_reward_1", BuiltIn().secret_shop_reward_1)
            : tier == 2 ? SuitcaseRooms::Pick(Remote().secret_shop_reward_2, "secret_shop_reward_2", BuiltIn().secret_shop_reward_2)
                        : SuitcaseRooms::Pick(Remote().secret_shop_reward_3, "secret_shop_reward_3", BuiltIn().secret_shop_reward_3);
        _rewards[std::size_t(k)] = amount;
        if (tier == 3) _bestAmount = amount;
    }
}

// The logged list is in order of opening and leaves out the room bonus, which OnReward adds later.
// `_gemsObtained` does include it, so the closing log can exceed the sum of this list.
void UISecretShop::Setup() {
    _gemsObtained = 0;
    const std::string list =
        std::to_string(_rewards[0]) + "," + std::to_string(_rewards[1]) + "," + std::to_string(_rewards[2]);
    AnalyticsLogger::LogScreenShopSecret(Stats::lifetime.contractsStarted, list);
    GiveDice();
}

// Granted on each showing of the secret shop, whether or not a suitcase is opened.
void UISecretShop::GiveDice() {
    Var::AddDice(Var::GetDiceRewardAmount());
    Var::AddPuzzles(Var::GetPuzzleRewardAmount());
}

void UISecretShop::OnClick(UISuitcase& s) { SuitcaseRooms::OnContainerTapped(*this, s); }

void UISecretShop::OnReward(UISuitcase& s) {
    PlayCatalogueSound(&Sounds::caseOpen);
    // Read before AfterReward raises `_opened`. With rewards {5, 20, 10} and a bonus of 2, the
    // first opening pays 7 and the second 22.
    const int amount = _rewards[std::size_t(std::clamp(_opened, 0, 2))] + Bonus(RoomBonusType::GEMS_IN_KIOSKS);
    _gemsObtained += amount;
    s.GiveGemsReward(amount);
    AfterReward();
}

// Counting comes first, so that GetAdId sees the new number of openings when the advert check
// starts.
void UISecretShop::AfterReward() {
    SuitcaseRooms::CountOpening(_suitcases, _opened, noThanks.Get());
    ToggleTimerCheck();
}

void UISecretShop::ToggleTimerCheck() { SuitcaseRooms::ToggleTimerCheck(_suitcases, GetAdId()); }
void UISecretShop::CheckAd() { SuitcaseRooms::CheckAd(_suitcases, GetAdId()); }

std::string UISecretShop::GetAdId() const {
    return _opened == 1 ? VorlixKitApp::AD_REWARDED_FIRST_SECRET_SUITCASE : VorlixKitApp::AD_REWARDED_SECOND_SECRET_SUITCASE;
}

// Both values are reset only by the next showing, so they still describe this visit here.
void UISecretShop::LogHide() {
    AnalyticsLogger::LogScreenShopSecretClose(Stats::lifetime.contractsStarted, _opened, _gemsObtained);
}

void UISecretShop::Hide() {
    LogHide();
    Veltro::AudioManager::UnMuffleMusic();
    UIPanel::Hide();
    SuitcaseRooms::RestoreHeader();
}

// ---- the bonus shop ----

void UIBonusShop::CalculatePattern() {
    const std::vector<std::vector<int>> rows = QuixUtils::JsonWrap2<int>::FromJson(Remote().bonus_level_predefined_rewards, "[[]]");
    const int v = Var::GetInt(Var::bonus_shop_visits);
    // More than two entries are required because std::equal reads three from the row.
    if (v >= 0 && v < int(rows.size()) && rows[std::size_t(v)].size() > 2) {
        const std::vector<int>& row = rows[std::size_t(v)];
        for (int i = 0; i < int(SuitcaseRooms::kPatterns.size()); ++i) {
            const auto& order = SuitcaseRooms::kPatterns[std::size_t(i)];
            if (std::equal(order.begin(), order.end(), row.begin())) {
                _patternIndex = i;
                return;
            }
        }
    }
    _patternIndex = SuitcaseRooms::DrawPattern(Remote().bonus_shop_chances, "bonus_shop_chances",
                                               BuiltIn().bonus_shop_chances, _patternIndex);
}

// Here the tier decides the kind of reward as well as the list: 1 is dice, 2 hammers and 3 keys.
// OnReward must keep the same mapping.
void UIBonusShop::GenerateRewards() {
    for (int k = 0; k < 3; ++k) {
        const int tier = SuitcaseRooms::TierAt(_patternIndex, k);
        _rewards[std::size_t(k)] =
            tier == 1   ? SuitcaseRooms::Pick(Remote().bonus_shop_reward_dices, "bonus_shop_reward_dices", BuiltIn().bonus_shop_reward_dices)
            : tier == 2 ? SuitcaseRooms::Pick(Remote().bonus_shop_reward_hammers, "bonus_shop_reward_hammers", BuiltIn().bonus_shop_reward_hammers)
                        : SuitcaseRooms::Pick(Remote().bonus_shop_reward_keys, "bonus_shop_reward_keys", BuiltIn().bonus_shop_reward_keys);
    }
}

void UIBonusShop::Setup() {
    static constexpr const char* kColours[] = {"R", "G", "B"};
    // Needs the row already built; each container gets its trigger by position, and the bound of 3
    // matches the three names.
    for (int i = 0; i < int(_suitcases.size()) && i < 3; ++i)
        if (UISuitcase* s = _suitcases[std::size_t(i)].Get()) s->SetTrigger(kColours[i]);
    // Raised only after CalculatePattern has read it, so a counter of 0 uses row 0 and the next
    // visit row 1.
    Var::SetInt(Var::bonus_shop_visits, Var::GetInt(Var::bonus_shop_visits) + 1);
}

void UIBonusShop::OnReward(UISuitcase& s) {
    PlayCatalogueSound(&Sounds::balloonOpen);
    const int amount = _rewards[std::size_t(std::clamp(_opened, 0, 2))];
    // Taken at the same `_opened` as the amount, so kind and amount agree: pattern 3, {3, 1, 2},
    // pays keys, then dice, then hammers. Only hammers receive a room bonus.
    const int tier = std::clamp(SuitcaseRooms::TierAt(_patternIndex, _opened), 1, 3);
    if (tier == 3) s.GiveKeyReward(amount);
    else if (tier == 2) s.GiveHammerReward(amount + Bonus(RoomBonusType::HAMERS_IN_KIOSKS));
    else s.GiveDiceReward(amount);
    AfterReward();
}

std::string UIBonusShop::GetAdId() const {
    return _opened == 1 ? VorlixKitApp::AD_REWARDED_FIRST_BONUS_BALOON : VorlixKitApp::AD_REWARDED_SECOND_BONUS_BALOON;
}
