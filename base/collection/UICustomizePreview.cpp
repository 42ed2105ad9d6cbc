/*
 * Shows the selected gun on a preview character, with its stats and skin label. UpdateForData
 * stores the gun in `current`, then either redraws at once or starts two independent sequences,
 * one for the stats box and one for the character's gun. Each sequence reads `current` when its
 * callback runs and notes what it drew in `currentShownStats` or `currentShownGun`. On ending, it
 * compares the two and plays again if the selection has moved on, so quick taps never stack
 * animations. The skin fields are refreshed at once, without waiting for the sequences.
 */
#include "base/collection/UICustomizePreview.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "base/collection/UICustomize.h"
#include "combat/core/WeaponSkin.h"
#include "combat/core/Weapons.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/time/TransformTweens.h"
#include "engine/time/Tweens.h"
#include "foundation/GameResources.h"
#include "foundation/Utilities.h"
#include "foundation/Var.h"
#include "foundation/VorlixKitLocalizedUIText.h"
#include "level/hero/OutfitDressing.h"

namespace {

std::string Upper(std::string s) {
    // The cast matters: toupper is undefined for negative values, which a plain char can hold for
    // bytes above 127.
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

void SetActive(const engine::Ref<engine::GameObject>& o, bool on) {
    if (engine::GameObject* g = o.Get()) g->SetActive(on);
}

engine::GameObject* Child(engine::GameObject& parent, std::string_view name) {
    engine::Transform& t = parent.GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i)
        if (t.GetChild(i)->GetGameObject().Name() == name) return &t.GetChild(i)->GetGameObject();
    return nullptr;
}

// The largest value of `value` over the catalogue's guns, at least 1.
template <class F> float Largest(F value) {
    // Starting at 1 also keeps the bar divisions in UpdateStats away from zero when there is no
    // catalogue.
    float most = 1;
    if (const GameResources* c = GameResources::Instance())
        for (const auto& [type, data] : c->weaponsMap)
            if (data) most = std::max(most, float(value(*data)));
    return most;
}

}  // namespace

std::string UICustomizePreview::SkinText(int number) {
    std::string text = VorlixKitLocalizedUIText::SafeGetText("skin_n", "SKIN {0}");
    if (const std::size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(number));
    return text;
}

void UICustomizePreview::OnEnable() {
    // The position is taken at the first enable only, so a later enable cannot record a box that
    // has been moved since. Each stats switch puts the box back there.
    if (initialsTaken) return;
    if (engine::Transform* box = statsBox.Get()) statsBoxStartPosition = box->Position();
    initialsTaken = true;
}

void UICustomizePreview::UpdateForData(const WeaponsData::WeaponData* data, bool with_animation) {
    if (!data) return;
    UpdateVariation();
    const WeaponsData::WeaponData* previous = current;
    // Set before the animations start, because their callbacks draw whatever `current` holds when
    // they run.
    current = data;
    if (with_animation) {
        // The same gun again, for example after a skin change, only needs its model redrawn; the
        // stats and the swap animations are left alone.
        if (data == previous) {
            UpdateGunPreview();
            return;
        }
        PlayStatsSwitchAnim();
        PlayCharacterGunSwitchAnim();
    } else {
        UpdateStats();
        UpdateGunPreview();
    }

    GameResources* catalogue = GameResources::Instance();
    if (catalogue && catalogue->unlocks.skins.ContainsKey(data->type)) {
        // The record's own list gets skin 0 in front, and keeps it (saved with its next save).
        std::vector<std::int32_t>& own = catalogue->unlocks.skins[data->type].list;
        if (std::find(own.begin(), own.end(), 0) == own.end()) own.insert(own.begin(), 0);
        // For example, an own list of {3, 5} becomes {0, 3, 5}; with skin 5 selected the index is
        // 2 and, if switching is enabled, the label reads number 3. The label counts positions in
        // the list, not skin ids.
        skins.assign(own.begin(), own.end());
    } else {
        skins = {0};
    }
    currentSkin = catalogue ? catalogue->unlocks.GetSelectedSkin(data->type) : 0;
    const auto at = std::find(skins.begin(), skins.end(), currentSkin);
    currentSkinIndex = at == skins.end() ? -1 : int(at - skins.begin());

    const std::shared_ptr<WeaponSkin> set = Weapons::GetSkin(*data);
    // Switching needs a choice on both sides: more than one skin in the player's list and more
    // than one in the gun's skin set.
    const bool enabled = skins.size() > 1 && set && set->skins.size() > 1;
    SetChangeSkinButtonsEnabled(enabled);
    if (engine::Text* label = skinName.Get()) label->text = SkinText(enabled ? currentSkinIndex + 1 : 1);
}

void UICustomizePreview::SetChangeSkinButtonsEnabled(bool e) {
    for (const engine::Ref<engine::Button>* button : {&changeSkinLeftButton, &changeSkinRightButton}) {
        engine::Button* b = button->Get();
        if (!b) continue;
        b->SetInteractable(e);
        if (engine::GameObject* on = Child(b->GetGameObject(), "IconEnabled")) on->SetActive(e);
        if (engine::GameObject* off = Child(b->GetGameObject(), "IconDisabled")) off->SetActive(!e);
    }
}

// Steps round the list in either direction. With 3 skins, -1 from index 0 gives -1, lifted to 2;
// +1 from index 2 gives 3, which wraps to 0. Only the index, the skin id and the label change
// here: the caller reads GetSkinId to store the choice, and the model needs its own redraw.
void UICustomizePreview::ChangeSkin(int by) {
    const int n = int(skins.size());
    if (n == 0) return;
    int p = currentSkinIndex + by;
    while (p < 0) p += n;
    currentSkinIndex = std::abs(p % n);
    if (engine::Text* label = skinName.Get()) label->text = SkinText(currentSkinIndex + 1);
    currentSkin = skins[std::size_t(currentSkinIndex)];
}

void UICustomizePreview::UpdateVariation() {
    engine::GameObject* model = player.Get();
    if (!model) return;
    OutfitDressing::Dress(*model, Unlocks::Outfit(Var::GetCharacterVariant()), "UI");
}

void UICustomizePreview::UpdateGunPreview() {
    // Noted before the early returns on purpose: if it were skipped when the model or gun set is
    // absent, ConfirmGunSwitch would find a difference each time and restart the animation without
    // end.
    currentShownGun = current;
    engine::GameObject* model = player.Get();
    if (!model) return;
    Weapons* gunSet = model->GetComponentInChildren<Weapons>(true);
    if (!gunSet) return;
    gunSet->UpdateWeapon("UI", model->GetComponentInChildren<engine::Animator>(true));
    gunSet->DisableGunAnimators();
}

void UICustomizePreview::UpdateStats() {
    if (!current) return;
    const WeaponsData::WeaponData& gun = *current;
    if (engine::Text* t = gunName.Get())
        t->text = Upper(VorlixKitLocalizedUIText::SafeGetText(UICustomize::GetLocalizedGunName(gun.type), gun.name));
    const int damage = Weapons::GetDamage(gun), magazine = Weapons::GetMagazineSize(gun);
    const int bullets = Weapons::GetDisplayBulletCount(gun);
    if (engine::Text* t = damageLabel.Get()) t->text = std::to_string(damage);
    if (engine::Text* t = ammoLabel.Get()) t->text = std::to_string(magazine);
    if (engine::Text* t = multiplierLabel.Get()) t->text = "x" + std::to_string(bullets);
    if (engine::Transform* badge = multiplierParent.Get()) badge->GetGameObject().SetActive(bullets > 1);
    // Each bar is filled relative to the catalogue's best gun: damage 20 against a largest of 80
    // fills a quarter.
    if (engine::Image* bar = damageBar.Get())
        bar->SetFillAmount(float(damage) / Largest([](const auto& d) { return Weapons::GetDamage(d); }));
    if (engine::Image* bar = ammoBar.Get())
        bar->SetFillAmount(float(magazine) / Largest([](const auto& d) { return Weapons::GetMagazineSize(d); }));
    const bool automatic = Weapons::IsAutomatic(gun);
    // Automatic wins over burst, and single is what remains, so exactly one of the three icons is
    // on. A non-automatic gun with one bullet but two barrels counts as burst.
    const bool burst = !automatic && (Weapons::GetBulletCount(gun) >= 2 || gun.barrels > 1);
    SetActive(fireTypeAuto, automatic);
    SetActive(fireTypeBurst, burst);
    SetActive(fireTypeSingle, !automatic && !burst);
    currentShownStats = current;
}

void UICustomizePreview::PlayStatsSwitchAnim() {
    // A running switch is left to finish; ConfirmStatsSwitch then catches up. If C is picked while
    // B's box is scaling in, the end finds C against B and plays once more, skipping anything
    // picked in between.
    if (statsSwapSeq.IsActive()) return;
    engine::Transform* box = statsBox.Get();
    // Without a box or the UI camera there is nothing to animate, so the stats change at once.
    if (!box || !engine::Camera::WithTag("UICamera")) {
        UpdateStats();
        return;
    }
    statsSwapSeq = engine::Tweens::NewSequence();
    // The text changes in the same callback that shrinks the box to nothing, so the new values are
    // first seen as it grows back.
    statsSwapSeq.AppendCallback([this, box] {
        UpdateStats();
        box->SetLocalScale({0, 0, 0});
        box->SetPosition(statsBoxStartPosition);
    });
    statsSwapSeq.AppendInterval(0.1f);
    statsSwapSeq.Append(engine::TransformTweens::Scale(*box, 1.0f, 0.2f).SetEase(engine::Ease::OutBack));
    statsSwapSeq.AppendCallback([this] { ConfirmStatsSwitch(); });
    statsSwapSeq.SetTarget(box);
}

void UICustomizePreview::ConfirmStatsSwitch() {
    // Cleared before the restart, since this runs inside the sequence's own last callback and
    // PlayStatsSwitchAnim returns early while the handle is active.
    statsSwapSeq = {};
    if (current != currentShownStats) PlayStatsSwitchAnim();
}

void UICustomizePreview::PlayCharacterGunSwitchAnim() {
    if (gunSwapSeq.IsActive()) return;
    if (engine::GameObject* model = player.Get())
        if (auto* animator = model->GetComponentInChildren<engine::Animator>(true)) animator->SetTrigger("ReloadStand");
    gunSwapSeq = engine::Tweens::NewSequence();
    // The gun is exchanged at 0.15 s, halfway through the 0.3 s sequence, while the reload
    // movement triggered above is playing.
    gunSwapSeq.AppendInterval(0.15f);
    gunSwapSeq.AppendCallback([this] { UpdateGunPreview(); });
    gunSwapSeq.AppendInterval(0.15f);
    gunSwapSeq.AppendCallback([this] { ConfirmGunSwitch(); });
    gunSwapSeq.SetTarget(this);
}

void UICustomizePreview::ConfirmGunSwitch() {
    gunSwapSeq = {};  // it ends with this call
    if (currentShownGun != current) PlayCharacterGunSwitchAnim();
}
