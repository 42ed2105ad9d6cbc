/*
 * Runs the gun collection screen from opening to closing. Show calls Setup, which builds the pages
 * from the catalogue but leaves them and the controls hidden until OnSuitcaseOpened brings them
 * in. `selected` is the state the cells, pages and preview share: a click changes it, and
 * OnDataChanged then refreshes the pages, stores the gun and updates the preview. The scroll holds
 * the current page, which the dots, arrows and title follow. Hide compares the stored gun with the
 * one noted at opening and passes the choice on to the hero.
 */
#include "base/collection/UICustomize.h"

#include <algorithm>
#include <cmath>

#include "base/collection/UICustomizeCell.h"
#include "base/collection/UICustomizePage.h"
#include "base/collection/UICustomizePaging.h"
#include "base/collection/UICustomizePreview.h"
#include "combat/core/Weapons.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/time/TransformTweens.h"
#include "engine/time/Tweens.h"
#include "engine/ui/UITweens.h"
#include "foundation/AnalyticsLogger.h"
#include "foundation/AudioManager.h"
#include "foundation/CatalogueSounds.h"
#include "foundation/GameResources.h"
#include "foundation/Var.h"
#include "foundation/VorlixKitLocalizedUIText.h"
#include "level/hero/Player.h"

namespace {

// Grows from the scale the rectangle has now, so the pop-in depends on Flatten having set it to 0
// before. OutBack goes slightly past 1 before settling.
void ScaleIn(const engine::Ref<engine::Transform>& rect, float duration, float delay) {
    if (engine::Transform* t = rect.Get())
        engine::TransformTweens::Scale(*t, 1.0f, duration).SetDelay(delay).SetEase(engine::Ease::OutBack);
}

// The running tween is stopped first; otherwise a pop-in left from the last opening would scale
// the rectangle up again.
void Flatten(const engine::Ref<engine::Transform>& rect) {
    if (engine::Transform* t = rect.Get()) {
        engine::Tweens::Kill(t);
        t->SetLocalScale({0, 0, 0});
    }
}

}  // namespace

// Callers take list.front() of a returned page without checking, so the test for empty lists here
// must stay. Without a catalogue the result is empty.
std::vector<std::shared_ptr<WeaponsData>> UICustomize::GunPages() {
    std::vector<std::shared_ptr<WeaponsData>> out;
    const GameResources* c = GameResources::Instance();
    if (!c) return out;
    for (const auto& page : {c->pistols, c->smgs, c->automatics, c->super, c->ultimate, c->baseWpns, c->bundle, c->vip})
        if (page && !page->list.empty()) out.push_back(page);
    return out;
}

std::string UICustomize::GetCategoryName(WeaponCategory category) {
    switch (category) {
        case WeaponCategory::SMG: return VorlixKitLocalizedUIText::SafeGetText("submachine_guns", "SUBMACHINE GUNS");
        case WeaponCategory::SUPER: return VorlixKitLocalizedUIText::SafeGetText("super_guns", "SUPER GUNS");
        case WeaponCategory::Automatic: return VorlixKitLocalizedUIText::SafeGetText("automatic_guns", "AUTOMATIC GUNS");
        case WeaponCategory::ULTIMATE: return VorlixKitLocalizedUIText::SafeGetText("ultimate_guns", "ULTIMATE GUNS");
        case WeaponCategory::BASE: return VorlixKitLocalizedUIText::SafeGetText("base_guns", "BASE GUNS");
        case WeaponCategory::VIP: return VorlixKitLocalizedUIText::SafeGetText("vip_guns", "VIP GUNS");
        case WeaponCategory::BUNDLE: return VorlixKitLocalizedUIText::SafeGetText("bundle_guns", "BUNDLE GUNS");
        default: return VorlixKitLocalizedUIText::SafeGetText("pistols", "PISTOLS");
    }
}

// Returns the key to look up, not the text itself; PrintWeaponNames passes it on to SafeGetText.
std::string UICustomize::GetLocalizedGunName(WeaponType type) { return "weapon_name_" + Weapons::TypeName(type); }

void UICustomize::PrintWeaponNames() {
    const GameResources* catalogue = GameResources::Instance();
    for (WeaponType type : EnumValues(WeaponType{})) {
        const std::string key = GetLocalizedGunName(type);
        const WeaponsData::WeaponData* data = catalogue ? catalogue->GetWeaponData(type) : nullptr;
        if (!data) {
            engine::Log::Info("<color=red>", key, " doesnt exist.</color>  =>  ", int(type));
            continue;
        }
        // The empty fallback is what tells a missing translation from a present one. The
        // comparison with data->name below only means something while the English texts are
        // loaded.
        const std::string text = VorlixKitLocalizedUIText::SafeGetText(key, "");
        engine::Log::Info("[", key, "] = ", int(type), ",  localized=", text.empty() ? "NOT LOCALIZED!" : text);
        if (text.empty()) engine::Log::Error(key, " IS NOT LOCALIZED!!!");
        else if (text != data->name) engine::Log::Error(key, " bad english localization (", text, " != ", data->name);
    }
}

// The result points into catalogue data and is not owned by the screen. It is null when there is
// no catalogue, or when the stored gun is not found and there are no gun pages either.
const WeaponsData::WeaponData* UICustomize::RefreshSelected() {
    const GameResources* catalogue = GameResources::Instance();
    if (!catalogue) return nullptr;
    if (const WeaponsData::WeaponData* data = catalogue->GetWeaponData(Var::GetCurrentWeapon())) return data;
    const std::vector<std::shared_ptr<WeaponsData>> gunPages = GunPages();
    return gunPages.empty() ? nullptr : &gunPages.front()->list.front();
}

const WeaponsData::WeaponData* UICustomize::GetSelected() {
    if (!selected) selected = RefreshSelected();
    return selected;
}

UICustomizeCell* UICustomize::FindSelectedCell() const {
    for (const engine::Ref<UICustomizePage>& page : pages)
        if (UICustomizePage* p = page.Get())
            if (UICustomizeCell* cell = p->GetSelectedCell()) return cell;
    return nullptr;
}

int UICustomize::CurrentPage() const {
    const UIPagedScroll* s = scroll.Get();
    return s ? s->currentPage : 0;
}

void UICustomize::ScrollToPage(int page) {
    if (UIPagedScroll* s = scroll.Get()) s->ScrollToPage(page, false);
    if (UICustomizePaging* dots = paging.Get()) dots->SetPage(page, false);
}

void UICustomize::Show() {
    UIPanel::Show();
    engine::Log::Info("[UICustomize]: SHOW");
    // Noted before Setup, because Setup can store a fallback gun through OnDataChanged; Hide then
    // still sees that as a change.
    gunOnShow = int(Var::GetCurrentWeapon());
    Setup();
    FixBackground();
    Veltro::AudioManager::MuffleMusic(300, 100, -3.5f);
    PlayCatalogueSound(&Sounds::customiseOpen);
}

void UICustomize::Setup() {
    pages.clear();
    if (engine::Transform* parent = pageParent.Get())
        for (int i = parent->ChildCount() - 1; i >= 0; --i) {
            // Going from the last child down keeps the remaining indexes valid if a child leaves
            // the parent at once, and deactivating it hides the old page even if its removal comes
            // later.
            engine::GameObject& old = parent->GetChild(i)->GetGameObject();
            old.SetActive(false);
            engine::Destroy(&old);
        }
    // Must come before the pages are built: cells ask GetSelected whether they are the chosen one,
    // and would otherwise get the gun of the previous opening.
    selected = RefreshSelected();

    for (const std::shared_ptr<WeaponsData>& data : GunPages()) {
        engine::GameObject* made =
            pCustomizePage ? engine::Instantiate(pCustomizePage.get(), pageParent.Get() ? &*pageParent : &GetTransform())
                           : nullptr;
        UICustomizePage* page = made ? made->GetComponent<UICustomizePage>() : nullptr;
        if (!page) {
            engine::Log::Error("UICustomize on '", GetGameObject().Path(),
                               "': the page template makes no UICustomizePage; set pCustomizePage");
            // Every page comes from the same template, so the others would fail too. The rest of
            // Setup still runs with the pages made so far.
            break;
        }
        page->Setup(this, data, GetCategoryName(data->list.front().category));
        pages.emplace_back(page);
    }

    // The page to open on: the one holding the selected gun, or page 0 when none does. If several
    // hold it, the last one wins.
    int first = 0;
    for (int i = 0; i < int(pages.size()); ++i) {
        UICustomizePage* page = pages[std::size_t(i)].Get();
        if (!page) continue;
        page->Hide();
        if (selected && page->ContainsGun(*selected)) first = i;
    }

    // Everything flattened or made transparent here stays out of sight until OnSuitcaseOpened;
    // only the background fades in straight away.
    for (const auto* rect : {&closeButton, &titleRect, &pagingRect, &statsRect, &playerRect}) Flatten(*rect);
    SetPageArrow(buttonLeft.Get(), false, false);
    SetPageArrow(buttonRight.Get(), false, false);
    if (engine::Image* bg = background.Get()) {
        engine::Tweens::Kill(bg);
        bg->color.a = 0;
        engine::UITweens::Fade(*bg, 1.0f, 0.3f);
    }
    if (engine::Image* g = glow.Get()) {
        engine::Tweens::Kill(g);
        g->color.a = 0;
    }

    if (UIPagedScroll* s = scroll.Get()) s->ScrollToPage(first, false);
    if (UICustomizePaging* dots = paging.Get()) {
        // The dots need their number before one of them can be marked.
        dots->Setup(int(pages.size()));
        dots->SetPage(first, false);
    }
    if (engine::Text* title = titleText.Get())
        if (first < int(pages.size()) && pages[std::size_t(first)].Get()) title->text = pages[std::size_t(first)]->GetPageName();
    // Runs last, once the pages exist, so that they all show the selection; it also stores the gun
    // again, which makes a fallback choice permanent.
    OnDataChanged();
}

void UICustomize::OnSuitcaseOpened() {
    const int current = CurrentPage();
    for (int i = 0; i < int(pages.size()); ++i)
        if (UICustomizePage* page = pages[std::size_t(i)].Get()) page->Show(i == current, 0.05f);
    // Stops tweens still running on these rectangles, so a repeated call does not leave two of
    // them driving the same scale.
    for (const auto* rect : {&closeButton, &titleRect, &pagingRect, &statsRect, &playerRect})
        if (engine::Transform* t = rect->Get()) engine::Tweens::Kill(t);
    if (engine::Image* g = glow.Get()) engine::Tweens::Kill(g);
    // The delays stagger the pop-ins: the title starts at once, and the stats come last, starting
    // at 0.45 s and done at 0.7 s.
    ScaleIn(titleRect, 0.25f, 0);
    ScaleIn(closeButton, 0.25f, 0.05f);
    ScaleIn(pagingRect, 0.25f, 0.1f);
    ScaleIn(playerRect, 0.3f, 0.3f);
    ScaleIn(statsRect, 0.25f, 0.45f);
    if (engine::Image* g = glow.Get()) engine::UITweens::Fade(*g, 1.0f, 0.3f).SetDelay(0.35f);
    UpdateLeftRightButtons(true);
}

void UICustomize::UpdateLeftRightButtons(bool with_animation) {
    UpdatePageArrows(buttonLeft.Get(), buttonRight.Get(), CurrentPage(), int(pages.size()), with_animation);
}

void UICustomize::OnLeftButton() { StepPage(scroll.Get(), -1, int(pages.size())); }

void UICustomize::OnRightButton() { StepPage(scroll.Get(), 1, int(pages.size())); }

void UICustomize::OnScrollFinished() {
    const int current = CurrentPage();
    if (UICustomizePaging* dots = paging.Get()) dots->SetPage(current, true);
    UpdateLeftRightButtons(true);
    // The page number comes from the scroll and may not match an entry in pages, for instance when
    // none were built, hence the range check. The title then keeps its text.
    if (engine::Text* title = titleText.Get())
        if (current >= 0 && current < int(pages.size()) && pages[std::size_t(current)].Get())
            title->text = pages[std::size_t(current)]->GetPageName();
    PlayCatalogueSound(&Sounds::TabSwitch);
}

void UICustomize::OnClickCell(UICustomizeCell* cell) {
    if (!cell || !cell->data) return;
    const WeaponsData::WeaponData* chosen = GetSelected();
    // Guns are compared by type rather than by pointer. Clicking the gun already selected closes
    // the screen and leaves the selection as it is.
    if (chosen && chosen->type == cell->data->type) {
        Hide();
        return;
    }
    selected = cell->data;
    OnDataChanged();
    PlayCatalogueSound(&Sounds::ShopSelect);
}

// Pages are refreshed even when nothing is selected, but then nothing is stored and the preview
// stays as it was. `selected` must be set before the call, since cells read it through
// GetSelected.
void UICustomize::OnDataChanged() {
    for (const engine::Ref<UICustomizePage>& page : pages)
        if (UICustomizePage* p = page.Get()) p->UpdateData();
    if (!selected) return;
    Var::SetInt(Var::selected_weapon, int(selected->type));
    if (UICustomizePreview* p = preview.Get()) p->UpdateForData(selected, true);
}

void UICustomize::ChangeSkin(int by) {
    UICustomizePreview* p = preview.Get();
    GameResources* catalogue = GameResources::Instance();
    if (!p || !p->GetWeaponData() || !catalogue) return;
    // The order matters: the preview moves to the new skin first, its id is then stored in the
    // collection, and only after that is the cell rebuilt, because UpdateWeapon reads the skin
    // from the collection.
    p->ChangeSkin(by);
    catalogue->unlocks.SetSelectedSkin(p->GetWeaponData()->type, p->GetSkinId());
    p->UpdateGunPreview();
    if (UICustomizeCell* cell = FindSelectedCell()) cell->UpdateWeapon();
    PlayCatalogueSound(&Sounds::changeWeaponSkin);
}

void UICustomize::OnRestartButton() {
    Hide();
    engine::Tweens::DelayedCall(0.1f, [this] { Show(); }, true).SetTarget(this);
}

void UICustomize::Hide() {
    engine::Log::Info("[UICustomize]: HIDE");
    const WeaponType now = Var::GetCurrentWeapon();
    if (gunOnShow >= 0 && int(now) != gunOnShow) AnalyticsLogger::LogWeaponSwitched(WeaponType(gunOnShow), now);
    // Moving the starting point to the current gun keeps a second Hide from reporting the same
    // switch again.
    gunOnShow = int(now);
    // The hero picks up the gun only here, on closing, however many were tried meanwhile. With no
    // object tagged Player this step is skipped.
    if (engine::GameObject* hero = engine::GameObject::FindWithTag("Player"))
        if (Player* player = hero->GetComponent<Player>()) player->UpdateWeapon();
    UIPanel::Hide();
    PlayCatalogueSound(&Sounds::customiseClose);
    Veltro::AudioManager::UnMuffleMusic();
}

// For example, a 1125 x 2436 rectangle with firstScaleX 1 has the reference diagonal, so x is 1.
// With a square texture the aspect ratio is about 0.462, so y is about 2.165. Halving both sides
// of the rectangle halves both results.
engine::Vector2 UICustomize::BackgroundTiling(float firstScaleX, engine::Vector2 rect, engine::Vector2 texture) {
    const float d = std::sqrt(rect.x * rect.x + rect.y * rect.y);
    const float sx = firstScaleX * d / kReferenceDiagonal;
    // A side of zero or less has no usable aspect, so both axes get the same scale instead of a
    // division by zero.
    if (rect.y <= 0 || texture.y <= 0 || rect.x <= 0 || texture.x <= 0) return {sx, sx};
    return {sx, sx / ((rect.x / rect.y) / (texture.x / texture.y))};
}

void UICustomize::FixBackground() {
    engine::Image* bg = background.Get();
    if (!bg || bg->sprite.empty() || !bg->Rect()) return;
    const std::shared_ptr<engine::Texture> tex = engine::Texture::LoadOrFallback(bg->sprite);
    backgroundTiling = BackgroundTiling(1, bg->Rect()->Size(), {float(tex->Width()), float(tex->Height())});
}
