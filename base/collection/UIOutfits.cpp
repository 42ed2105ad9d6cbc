/*
 * Runs the outfit screen from opening to closing. Show clears the selection and calls Setup, which
 * builds the pages on the first opening, then refreshes them, scrolls to the worn outfit and
 * shrinks the animated parts to nothing; PlayOpenAnimation later brings those parts back. A click
 * on a cell passes through OnClickCell to OnDataChanged, which stores the outfit and refreshes
 * hero, cells and preview. Hide compares the worn outfit with the one noted by Show to report a
 * change. Page indexes are shared by `pages`, the scroll and the dots, so all three must keep the
 * same order.
 */
#include "base/collection/UIOutfits.h"

#include <cctype>

#include "base/collection/UICustomizePaging.h"
#include "base/collection/UIOutfitsCell.h"
#include "base/collection/UIOutfitsPage.h"
#include "base/collection/UIOutfitsPreview.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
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

void FadeIn(engine::Image* image, float delay) {
    if (!image) return;
    // An earlier fade has to end first, or it would keep writing the alpha that is reset here.
    engine::Tweens::Kill(image);
    image->color.a = 0;
    engine::UITweens::Fade(*image, 1.0f, 0.3f).SetDelay(delay);
}

// Grows from the current scale, so it depends on Setup having set the part to zero before.
void ScaleIn(const engine::Ref<engine::Transform>& rect, float duration, float delay) {
    if (engine::Transform* t = rect.Get())
        engine::TransformTweens::Scale(*t, 1.0f, duration).SetDelay(delay).SetEase(engine::Ease::OutBack);
}

}  // namespace

std::string UIOutfits::GetLocalizedOutfitName(Unlocks::Outfit outfit) {
    std::string name(EnumName(outfit));
    for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    return "outfit_name_" + name;
}

// A debugging aid that logs each outfit's key and text. The text is compared with the record's own
// name, so mismatches mean something only while the English texts are active.
void UIOutfits::PrintOutfitNames() {
    const GameResources* catalogue = GameResources::Instance();
    for (Unlocks::Outfit outfit : EnumValues(Unlocks::Outfit{})) {
        const std::string key = GetLocalizedOutfitName(outfit);
        // The empty iterator only gives the conditional a value when there is no catalogue; the
        // test below checks the catalogue first and so never compares it.
        const auto it = catalogue ? catalogue->outfitMap.find(outfit) : decltype(catalogue->outfitMap.end()){};
        if (!catalogue || it == catalogue->outfitMap.end() || !it->second) {
            engine::Log::Info("<color=red>", key, " doesnt exist.</color>  =>  ", int(outfit));
            continue;
        }
        const std::string text = VorlixKitLocalizedUIText::SafeGetText(key, "");
        engine::Log::Info("[", key, "] = ", int(outfit), ",  localized=", text.empty() ? "NOT LOCALIZED!" : text);
        if (text.empty()) engine::Log::Error(key, " IS NOT LOCALIZED!!!");
        else if (text != it->second->name) engine::Log::Error(key, " bad english localization (", text, " != ", it->second->name);
    }
}

int UIOutfits::CurrentPage() const {
    const UIPagedScroll* s = scroll.Get();
    return s ? s->currentPage : 0;
}

void UIOutfits::Show() {
    UIPanel::Show();
    // Forgetting the last choice makes GetSelected, called within Setup, look up the outfit worn
    // now.
    selected = nullptr;
    Setup();
    startCharacterVariant = Var::GetCharacterVariant();
    PlayCatalogueSound(&Sounds::outfitsOpen);
    Veltro::AudioManager::MuffleMusic(300, 100, -3.5f);
    // Comes after Setup, as the arrows depend on the number of pages and the page scrolled to.
    UpdateLeftRightButtons(false);
}

void UIOutfits::Load() {
    const GameResources* catalogue = GameResources::Instance();
    if (!catalogue) return;
    // Pages already assigned to the fields win; the catalogue only fills the empty ones.
    if (!classicPageVariations) classicPageVariations = catalogue->outfitsPageClassic;
    if (!ultimatePageVariations) ultimatePageVariations = catalogue->outfitsPageUltimate;
    if (!basePageVariations) basePageVariations = catalogue->outfitsPageBase;
    if (!bundlePageVariations) bundlePageVariations = catalogue->bundlePage;
}

void UIOutfits::Setup() {
    // Everything in this block happens once; the part after it runs at each opening. `initialised`
    // is set even if some pages could not be made, so they are not tried again.
    if (!initialised) {
        Load();
        if (engine::Transform* parent = pageOwner.Get())
            for (int i = parent->ChildCount() - 1; i >= 0; --i) {
                engine::GameObject& old = parent->GetChild(i)->GetGameObject();
                old.SetActive(false);
                engine::Destroy(&old);
            }
        pages.clear();
        const struct {
            const std::shared_ptr<PlayerVariations>* asset;
            const char* key;
            const char* title;
        } order[] = {{&classicPageVariations, "classic_page", "CLASSIC"},
                     {&ultimatePageVariations, "ultimate_page", "ULTIMATE"},
                     {&basePageVariations, "base_page", "BASE"},
                     {&bundlePageVariations, "bundles_page", "BUNDLES"}};
        for (const auto& entry : order) {
            // A page without its asset is left out and the later ones move up: without the
            // ultimate page, base becomes page 1 instead of 2.
            if (!*entry.asset || !pOutfitsPage) continue;
            engine::GameObject* made = engine::Instantiate(pOutfitsPage.get(), pageOwner.Get() ? &*pageOwner : &GetTransform());
            UIOutfitsPage* page = made ? made->GetComponent<UIOutfitsPage>() : nullptr;
            if (!page) continue;
            if (engine::RectTransform* rt = engine::RectTransform::Of(&made->GetTransform()))
                rt->SetAnchoredPosition({rt->AnchoredPosition().x, 0});
            page->Setup(*entry.asset, this, VorlixKitLocalizedUIText::SafeGetText(entry.key, entry.title));
            pages.emplace_back(page);
        }
        if (UIOutfitsPreview* p = preview.Get()) p->Setup(this);
        initialised = true;
        // Sized by the pages really made, not by the four entries above, so the dots match the
        // scroll.
        if (UICustomizePaging* dots = paging.Get()) dots->Setup(int(pages.size()));
    }

    // Opens at the page holding the chosen outfit, without animation. If no outfit is found the
    // scroll stays where it was.
    const PlayerVariations::PlayerVariant* chosen = GetSelected();
    for (int i = 0; i < int(pages.size()); ++i)
        if (UIOutfitsPage* page = pages[std::size_t(i)].Get(); page && chosen && page->ContainsOutfit(chosen->type))
            if (UIPagedScroll* s = scroll.Get()) s->ScrollToPage(i, false);

    for (const engine::Ref<UIOutfitsPage>& page : pages)
        if (UIOutfitsPage* p = page.Get()) p->UpdateData(false);
    // Read after the scroll above, which may have changed the page; title, dots and PrepareOpen
    // all use this one value.
    const int current = CurrentPage();
    UIOutfitsPage* currentPage = current < int(pages.size()) ? pages[std::size_t(current)].Get() : nullptr;
    if (currentPage) currentPage->PrepareOpen();

    if (UIOutfitsPreview* p = preview.Get()) p->UpdateData(false);
    if (engine::Text* title = pageTitle.Get()) title->text = currentPage ? currentPage->GetPageName() : "";
    if (UICustomizePaging* dots = paging.Get()) dots->SetPage(current, false);

    for (const auto* rect : {&closeButton, &titleRect, &pagingRect, &playerRect, &shadow})
        if (engine::Transform* t = rect->Get()) {
            // A tween left from the last opening would otherwise scale the part up again before
            // PlayOpenAnimation.
            engine::Tweens::Kill(t);
            t->SetLocalScale({0, 0, 0});
        }
    if (engine::Transform* t = playerRect.Get()) {
        const engine::Vector3 e = t->LocalEulerAngles();
        // Only y is reset, so the turn in PlayOpenAnimation starts from the same angle however the
        // hero was left.
        t->SetLocalEulerAngles({e.x, UIOutfitsPreview::kRestAngle, e.z});
    }
    FadeIn(background.Get(), 0);
    FadeIn(previewBackground.Get(), 0.1f);
    FadeIn(glow.Get(), 0.1f);
}

// Gives the explicit choice if there is one, else finds the worn outfit in page order and
// remembers it. The result points into a page's variant list, so that list must stay unchanged
// while `selected` is in use.
const PlayerVariations::PlayerVariant* UIOutfits::GetSelected() {
    if (selected) return selected;
    const auto worn = Unlocks::Outfit(Var::GetCharacterVariant());
    for (const auto* page : {&classicPageVariations, &ultimatePageVariations, &basePageVariations, &bundlePageVariations})
        if (*page)
            for (const PlayerVariations::PlayerVariant& v : (*page)->variants)
                if (v.type == worn) return selected = &v;
    // This fallback is not kept in `selected`, so the next call searches for the worn outfit
    // again.
    if (classicPageVariations && !classicPageVariations->variants.empty()) return &classicPageVariations->variants.front();
    return nullptr;
}

void UIOutfits::PlayOpenAnimation() {
    const int current = CurrentPage();
    if (current < int(pages.size()))
        if (UIOutfitsPage* page = pages[std::size_t(current)].Get()) page->PlayShowAnimation();
    // Clears what still runs on these parts, so calling this twice does not leave two sets of
    // tweens pulling at them.
    for (const auto* rect : {&closeButton, &titleRect, &pagingRect, &playerRect, &shadow})
        if (engine::Transform* t = rect->Get()) engine::Tweens::Kill(t);
    if (engine::Image* g = glow.Get()) engine::Tweens::Kill(g);
    // The starts are staggered: title at 0, close button at 0.05 s, dots and hero at 0.1 s, the
    // last of them full size at 0.35 s.
    ScaleIn(titleRect, 0.25f, 0);
    ScaleIn(closeButton, 0.25f, 0.05f);
    ScaleIn(pagingRect, 0.25f, 0.1f);
    ScaleIn(playerRect, 0.25f, 0.1f);
    if (engine::Transform* t = playerRect.Get()) {
        const engine::Vector3 e = t->LocalEulerAngles();
        // One full turn: from y = 20 it runs to 380, the same facing. The Euler mode is needed, as
        // a shortest-way rotation would see no difference and stay still.
        engine::TransformTweens::RotateLocal(*t, {e.x, e.y + 360, e.z}, 0.8f, engine::RotateMode::Euler)
            .SetEase(engine::Ease::OutBack);
    }
    if (engine::Transform* t = shadow.Get())
        engine::TransformTweens::Scale(*t, 1.0f, 0.65f).SetEase(engine::Ease::OutBack);
}

void UIOutfits::OnClickCell(UIOutfitsCell* cell) {
    // Locked cells do nothing, so OnDataChanged is reached from here only with an unlocked outfit.
    if (!cell || !cell->data || !cell->IsUnlocked()) return;
    // Has to be asked before `selected` changes below; afterwards the clicked cell could already
    // count as selected and the first click would close the screen.
    if (cell->IsSelected()) {
        Hide();
        return;
    }
    selected = cell->data;
    OnDataChanged();
}

void UIOutfits::OnDataChanged() {
    PlayCatalogueSound(&Sounds::outfitsSelect);
    // Stored before the refreshes that follow, because none of those calls is handed the new
    // outfit.
    if (selected) Var::SetCharacterVariant(selected->type);
    if (engine::GameObject* hero = engine::GameObject::FindWithTag("Player"))
        if (Player* player = hero->GetComponent<Player>()) player->LoadVariation();
    for (const engine::Ref<UIOutfitsPage>& page : pages)
        if (UIOutfitsPage* p = page.Get()) p->UpdateData(true);
    if (UIOutfitsPreview* p = preview.Get()) p->UpdateData(true);
}

void UIOutfits::UpdateLeftRightButtons(bool with_animation) {
    UpdatePageArrows(buttonLeft.Get(), buttonRight.Get(), CurrentPage(), int(pages.size()), with_animation);
}

void UIOutfits::OnLeftButton() { StepPage(scroll.Get(), -1, int(pages.size())); }

void UIOutfits::OnRightButton() { StepPage(scroll.Get(), 1, int(pages.size())); }

// Brings title, dots and arrows in line with the page the scroll stopped at. If that page is gone,
// the title keeps its old text.
void UIOutfits::OnScrollEnded() {
    const int current = CurrentPage();
    if (engine::Text* title = pageTitle.Get())
        if (current < int(pages.size()) && pages[std::size_t(current)].Get())
            title->text = pages[std::size_t(current)]->GetPageName();
    if (UICustomizePaging* dots = paging.Get()) dots->SetPage(current, true);
    PlayCatalogueSound(&Sounds::TabSwitch);
    UpdateLeftRightButtons(true);
}

void UIOutfits::Hide() {
    const int worn = Var::GetCharacterVariant();
    // Only the net change counts: opening with 2 and leaving with 5 reports 2 to 5, while trying 5
    // and going back to 2 reports nothing. The start value of -1 keeps a Hide before the first
    // Show silent.
    if (startCharacterVariant >= 0 && worn != startCharacterVariant) AnalyticsLogger::LogOutfitChanged(startCharacterVariant, worn);
    // Makes a second Hide without a Show in between find no difference, so the change is not
    // reported twice.
    startCharacterVariant = worn;
    UIPanel::Hide();
    PlayCatalogueSound(&Sounds::customiseClose);
    Veltro::AudioManager::UnMuffleMusic();
}
