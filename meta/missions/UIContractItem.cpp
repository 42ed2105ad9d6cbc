/*
 * Turns one mission record into a card: its text, its reward icon, and a progress bar, claim
 * button or checkmark. Setup picks the state. A claimed mission goes straight to its final look,
 * an unchanged count is drawn at once, and a changed count is animated from the last seen value,
 * ending in the claim button when the target is reached. A press on that button goes to the owning
 * screen, which has the model record the claim, and then the card spawns tokens and marks itself
 * claimed. Deferred callbacks hold a Ref to the card and look it up again, because the card may be
 * destroyed while they wait.
 */
#include "meta/missions/UIContractItem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "combat/tokens/FlyingTokens.h"
#include "engine/time/TransformTweens.h"
#include "engine/time/Tweens.h"
#include "foundation/Var.h"
#include "foundation/VorlixKitLocalizedUIText.h"
#include "meta/missions/UIContracts.h"
#include "screens/anim/ButtonAnimation.h"

namespace {

using Type = Contracts::Type;

void SetActive(engine::GameObject* object, bool on) {
    if (object) object->SetActive(on);
}

// Lets a Ref to a component be passed to SetActive above. An empty Ref becomes null, which
// SetActive ignores, so a card with an unassigned part still works.
template <class C> engine::GameObject* ObjectOf(const engine::Ref<C>& ref) {
    C* c = ref.Get();
    return c ? &c->GetGameObject() : nullptr;
}

// Every "{n}" of `pattern` replaced by args[n].
std::string Format(std::string_view pattern, std::initializer_list<std::string_view> args) {
    std::string out;
    for (std::size_t at = 0; at < pattern.size();) {
        bool replaced = false;
        // Only a single character between braces is read as an index. A character below '0' wraps
        // to a huge unsigned number and fails the range test, so unknown placeholders are copied
        // as they stand: with two arguments "{5}" stays "{5}". Inserted text is not scanned again.
        if (pattern[at] == '{' && at + 2 < pattern.size() && pattern[at + 2] == '}') {
            const std::size_t n = std::size_t(pattern[at + 1] - '0');
            if (n < args.size()) {
                out += *(args.begin() + n);
                at += 3;
                replaced = true;
            }
        }
        if (!replaced) out += pattern[at++];
    }
    return out;
}

// A target of zero or less counts as full, which also avoids dividing by zero. Otherwise 3 of 4
// gives 0.75, and 12 of 10 is clamped to 1.
float Fill(int value, int amount) { return std::clamp(amount > 0 ? float(value) / float(amount) : 1.0f, 0.0f, 1.0f); }

std::string Counter(int value, int amount) { return std::to_string(value) + "/" + std::to_string(amount); }

struct TextRow {
    Type type;
    const char* key;
    const char* fallback;
    const char* weaponKey;  // null: no gun variant
    const char* weaponFallback;
};

// A mission type needs a row here to get its own text; GetContractText falls back to "play the
// game" for the rest. Keep the types distinct, since the lookup runs to the end and the last match
// wins.
constexpr TextRow kTexts[] = {
    {Type::KillEnemies, "contract_kill_enemies", "KILL ENEMIES", "contract_kill_enemies_with_weapon_category",
     "KILL ENEMIES WITH {1}"},
    {Type::KillBosses, "contract_kill_bosses", "KILL BOSSES", nullptr, nullptr},
    {Type::ExplodeBarrels, "contract_explode_barrels", "EXPLODE BARRELS", nullptr, nullptr},
    {Type::MakeHeadshots, "contract_make_headshots", "MAKE HEADSHOTS", "contract_make_headshots_with_weapon_category",
     "MAKE HEADSHOTS WITH {1}"},
    {Type::RescueHostages, "contract_rescue_hostages", "RESCUE HOSTAGES", nullptr, nullptr},
    {Type::CompleteLevels, "contract_complete_levels", "COMPLETE LEVELS", "complete_levels_with_weapon_category",
     "COMPLETE LEVELS WITH {1}"},
    {Type::UnlockNewWeapon, "contract_unlock_new_weapon", "UNLOCK NEW WEAPON", nullptr, nullptr},
    {Type::UnlockNewOutfit, "contract_unlock_new_outfit", "UNLOCK NEW OUTFIT", nullptr, nullptr},
    {Type::OpenCaseInKiosk, "contract_open_cases_in_kiosk", "OPEN CASE IN KIOSK", nullptr, nullptr},
    {Type::FireBullets, "contract_fire_bullets", "FIRE BULLETS", "contract_fire_bullets_with_weapon_category",
     "FIRE BULLETS WITH {1}"},
    {Type::HitBalloons, "contract_hit_balloons", "HIT BALLOONS", nullptr, nullptr},
    {Type::EarnCash, "contract_earn_cash", "EARN CASH", nullptr, nullptr},
};

}  // namespace

std::string UIContractItem::HexRGB(const engine::Color& color) {
    auto byte = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    // Six digits and the terminator fit because each channel is clamped to 0..255 first, so "%02X"
    // never prints more than two digits. The default amount colour (1, 0.784, 0.227) becomes 255,
    // 200, 58 and so "FFC83A".
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", byte(color.r), byte(color.g), byte(color.b));
    return text;
}

std::string UIContractItem::CategoryName(WeaponCategory category) {
    switch (category) {
        case WeaponCategory::SMG: return VorlixKitLocalizedUIText::SafeGetText("submachine_guns", "SUBMACHINE GUNS");
        case WeaponCategory::SUPER: return VorlixKitLocalizedUIText::SafeGetText("super_guns", "SUPER GUNS");
        case WeaponCategory::Automatic: return VorlixKitLocalizedUIText::SafeGetText("automatic_guns", "AUTOMATIC GUNS");
        case WeaponCategory::ULTIMATE: return VorlixKitLocalizedUIText::SafeGetText("ultimate_guns", "ULTIMATE GUNS");
        case WeaponCategory::BASE: return VorlixKitLocalizedUIText::SafeGetText("base_guns", "BASE GUNS");
        case WeaponCategory::VIP: return VorlixKitLocalizedUIText::SafeGetText("vip_guns", "VIP GUNS");
        case WeaponCategory::BUNDLE: return VorlixKitLocalizedUIText::SafeGetText("bundle_guns", "BUNDLE GUNS");
        // Any category without its own case is titled as pistols, Invalid included.
        // GetContractText therefore tests for Invalid before asking for a name.
        default: return VorlixKitLocalizedUIText::SafeGetText("pistols", "PISTOLS");
    }
}

std::string UIContractItem::GetContractText(const Contracts::Contract& data) const {
    const TextRow* row = nullptr;
    for (const TextRow& r : kTexts)
        if (r.type == data.type) row = &r;
    if (!row) return VorlixKitLocalizedUIText::SafeGetText("play_the_game", "PLAY THE GAME");
    const std::string amount = "<color=#" + HexRGB(amountColor) + ">" + std::to_string(data.amount) + "</color>";
    // The gun wording needs both a row that has one and a mission limited to a category; otherwise
    // the plain text is used.
    if (row->weaponKey && data.weaponCategory != WeaponCategory::Invalid) {
        const std::string category =
            "<color=#" + HexRGB(weaponCategoryColor) + ">" + CategoryName(data.weaponCategory) + "</color>";
        // The order of the arguments is fixed by the patterns: {0} is the coloured amount and {1}
        // the coloured category. A translation may leave either out or swap them.
        return Format(VorlixKitLocalizedUIText::SafeGetText(row->weaponKey, row->weaponFallback), {amount, category});
    }
    return Format(VorlixKitLocalizedUIText::SafeGetText(row->key, row->fallback), {amount});
}

void UIContractItem::Setup(const Contracts::Contract& data, int index, UIContracts* owner, float animDelay) {
    // The screen hands this index back to the model when the card is claimed, so it must be the
    // mission's position in the model's list.
    _contractIndex = index;
    // The card works on its own copy from here on. ShowProgress and the deferred step below read
    // the target from it, so it has to be set before they run.
    _data = data;
    _owner = engine::Ref<UIContracts>(owner);
    if (engine::Text* text = contractText.Get()) text->SetText(GetContractText(data));
    if (engine::Text* text = rewardText.Get()) text->SetText(std::to_string(Var::GetRewardAmount(data.rewardData)));

    SetActive(ObjectOf(claimButton), false);
    SetActive(ObjectOf(progressContainer), false);
    SetActive(checkmark.Get(), false);
    // All reward icons go off before one goes on, so whatever the template or an earlier Setup
    // left visible does not remain.
    for (const engine::Ref<engine::GameObject>* icon : {&rewardCash, &rewardGems, &rewardHammers, &rewardKeys, &rewardDice})
        SetActive(icon->Get(), false);
    switch (data.rewardData.type) {
        case ContractRewardType::CASH: SetActive(rewardCash.Get(), true); break;
        case ContractRewardType::GEMS: SetActive(rewardGems.Get(), true); break;
        case ContractRewardType::HAMMERS: SetActive(rewardHammers.Get(), true); break;
        case ContractRewardType::KEYS: SetActive(rewardKeys.Get(), true); break;
        case ContractRewardType::DICE: SetActive(rewardDice.Get(), true); break;
    }

    if (data.claimed) {
        SetClaimedState();
        return;
    }
    const Contracts* model = owner ? owner->GetContracts() : nullptr;
    // The count may run past the target, so 12 of 10 is shown as 10. Without a model the progress
    // is 0.
    const int progress = std::min(model ? model->GetProgressAmount(data) : 0, data.amount);
    const int last = data.lastSeenAmount;
    // Earlier animations are stopped before the scales are reset; a tween still running would
    // write over the values set below. Killing by the card's object also cancels a deferred start
    // from a previous Setup.
    for (engine::Object* target : std::initializer_list<engine::Object*>{
             claimButton.Get(), progressContainer.Get(), progressText.Get(), &GetGameObject()})
        if (target) engine::Tweens::Kill(target);
    if (UISlicedProgress* bar = progressBar.Get()) bar->DOKill();
    if (engine::RectTransform* button = claimButton.Get()) button->SetLocalScale({1, 1, 1});
    if (UISlicedProgress* bar = progressBar.Get()) bar->GetTransform().SetLocalScale({1, 1, 1});

    const bool complete = model && model->IsContractAmountComplete(data);
    // Nothing has changed since the last showing, so the end state appears without animation: the
    // claim button if complete, else the bar.
    if (progress == last) {
        if (complete) SetActive(ObjectOf(claimButton), true);
        else ShowProgress(progress, Fill(progress, data.amount));
        return;
    }
    engine::Ref<UIContractItem> self(this);
    // With last 3, progress 7, a target of 10 and animDelay 0.25, the card first shows "3/10" at
    // 0.3. After 0.6 s the bar fills to 0.7 and the text counts up to "7/10".
    engine::Tweens::DelayedCall(0, [self, last, progress, complete, animDelay] {
        UIContractItem* card = self.Get();
        if (!card) return;
        const int amount = card->_data.amount;
        card->ShowProgress(last, Fill(last, amount));
        if (UISlicedProgress* bar = card->progressBar.Get()) {
            engine::Tween fill = bar->DOFill(Fill(progress, amount), 0.5f).SetDelay(animDelay + 0.35f).SetUnscaled();
            // The claim button is chained to the end of the fill, so the bar is seen reaching its
            // target before it is replaced.
            if (complete)
                fill.OnComplete([self] {
                    if (UIContractItem* c = self.Get()) c->PopClaimButton();
                });
        }
        // The counter takes 0.35 s against the bar's 0.5 s and rounds to whole numbers on the way.
        // The text is the tween's target, which lets the Kill in Setup stop it.
        if (engine::Text* text = card->progressText.Get())
            engine::Tweens::FromTo([text, amount](float v) { text->SetText(Counter(int(std::lround(v)), amount)); },
                                   float(last), float(progress), 0.35f)
                .SetDelay(animDelay + 0.35f)
                .SetUnscaled()
                .SetTarget(text);
    }, true).SetTarget(&GetGameObject());
}

void UIContractItem::ShowProgress(int shown, float fill) {
    SetActive(ObjectOf(progressContainer), true);
    if (UISlicedProgress* bar = progressBar.Get()) bar->SetFill(fill);
    if (engine::Text* text = progressText.Get()) text->SetText(Counter(shown, _data.amount));
}

// Runs in two steps, so that bar and button never overlap: the progress container shrinks to
// nothing, and only then is the button activated at scale 0 and grown to full size.
void UIContractItem::PopClaimButton() {
    engine::RectTransform* container = progressContainer.Get();
    if (!container) return;
    engine::Ref<UIContractItem> self(this);
    engine::TransformTweens::Scale(*container, 0.0f, 0.25f)
        .SetEase(engine::Ease::OutQuint)
        .SetUnscaled()
        .OnComplete([self] {
            UIContractItem* card = self.Get();
            engine::RectTransform* button = card ? card->claimButton.Get() : nullptr;
            if (!button) return;
            button->GetGameObject().SetActive(true);
            button->SetLocalScale({0, 0, 0});
            engine::TransformTweens::Scale(*button, 1.0f, 0.35f)
                .SetEase(engine::Ease::OutQuint)
                .SetUnscaled()
                .OnComplete([self] {
                    UIContractItem* c = self.Get();
                    engine::RectTransform* b = c ? c->claimButton.Get() : nullptr;
                    // The pulse starts only after the growth has ended, since both change the
                    // button's scale. It is given 1 as its resting scale explicitly.
                    if (YoYoButton* pulse = b ? b->GetComponent<YoYoButton>() : nullptr) {
                        pulse->Stop();
                        pulse->SetInitialScaleAndPlay({1, 1, 1});
                    }
                });
        });
}

void UIContractItem::OnClaimButton() {
    // The owner is told first, while this card's copy still says unclaimed. The tokens below are
    // only the visible part of the payment.
    if (UIContracts* owner = _owner.Get()) owner->OnClaimContract(*this);
    const int amount = Var::GetRewardAmount(_data.rewardData);
    if (engine::RectTransform* button = claimButton.Get()) {
        switch (_data.rewardData.type) {
            case ContractRewardType::CASH: FlyingCash::Spawn(amount, *button, 40, -1, 1, false, 1.2f); break;
            case ContractRewardType::GEMS: FlyingGem::Spawn(amount, *button, 40, 10, 1, false, 1.35f); break;
            case ContractRewardType::HAMMERS: FlyingHammer::Spawn(amount, *button, 40, -1, 1, false, 1); break;
            case ContractRewardType::KEYS: FlyingKey::Spawn(amount, *button, 40, 10, 1, false, 1); break;
            case ContractRewardType::DICE: break;  // dice have no tokens: the store was paid
        }
    }
    // This marks the card's own copy; the model's record is handled by the owner's call above. The
    // button is hidden last, after the tokens have used it as their starting point.
    _data.claimed = true;
    SetClaimedState();
}

// Shared by Setup, for missions claimed earlier, and OnClaimButton. The card stays in the list at
// half opacity.
void UIContractItem::SetClaimedState() {
    SetActive(ObjectOf(claimButton), false);
    SetActive(checkmark.Get(), true);
    if (engine::CanvasGroup* group = mainCanvasGroup.Get()) group->alpha = 0.5f;
}

bool UIContractItem::IsClaiemd() const {
    const engine::GameObject* mark = checkmark.Get();
    // The checkmark counts too, because SetClaimedState is public and shows it without setting the
    // flag.
    return _data.claimed || (mark && mark->ActiveSelf());
}
