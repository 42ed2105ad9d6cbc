/*
 * Shows the unlocked comics as pages of a scroll, with arrows, labels and a zoomed preview. A
 * page's child index in `comicsContent` is also its comic's index, which AddPages, Load and the
 * scroll's current page all rely on. Show adds the missing pages, sizes them, jumps to the wanted
 * one and calls UpdateControls, which requests that page's picture; Update finishes the requests
 * held in `requests`. Show also moves the money header under the story, and Hide gives it back, so
 * the two calls belong together.
 */
#include "meta/story/UIComics.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/time/Tweens.h"
#include "engine/ui/UITweens.h"
#include "foundation/Var.h"
#include "meta/story/StorySounds.h"
#include "meta/story/UIStory.h"
#include "meta/story/UIStoryBubble.h"
#include "screens/UIController.h"
#include "screens/header/UICurrencyHeader.h"

namespace {

std::string ComicPath(int g) { return "Comics/" + std::to_string(g + 1); }

engine::Image* PageImage(engine::Transform& page) {
    engine::Transform* image = page.Find("Image");
    return image ? image->GetGameObject().GetComponent<engine::Image>() : nullptr;
}

engine::GameObject* PageSpinner(engine::Transform& page) {
    engine::Transform* waiting = page.Find("Waiting");
    return waiting ? &waiting->GetGameObject() : nullptr;
}

// A dead arrow stays visible at about a fifth of full opacity (50/255) and takes no taps.
void SetArrow(engine::Button* arrow, bool live) {
    if (!arrow) return;
    arrow->SetInteractable(live);
    if (auto* image = arrow->GetGameObject().GetComponent<engine::Image>()) image->color.a = live ? 1 : UIComics::kDimmed;
}

}  // namespace

void UIComics::Awake() {
    requests.clear();
    AddPages(0);
    _fader = GetGameObject().GetComponentInChildren<engine::CanvasGroup>(true);
}

// Appends the pages from index `from` up to the unlocked count, capped by `comicCount`. With 3
// pages present and 5 comics unlocked, AddPages(3) makes pages 3 and 4 and loads page 4 at once;
// with nothing new the loop does not run.
void UIComics::AddPages(int from) {
    engine::RectTransform* parent = comicsContent.Get();
    if (!parent || !comicPrefab) return;
    const int n = std::min(comicCount, Var::GetInt(Var::comics_unlocked));
    for (int i = from; i < n; ++i) {
        engine::GameObject* page = engine::Instantiate(comicPrefab.get(), parent);
        if (!page) continue;
        if (engine::Transform* picture = page->GetTransform().Find("Image"))
            if (auto* tap = picture->GetGameObject().GetComponent<engine::Button>()) {
                // The listener belongs to the page's button, so it holds a Ref to the viewer and
                // does nothing once the viewer is gone.
                engine::Ref<UIComics> self(this);
                tap->onClick.AddListener([self] { if (UIComics* c = self.Get()) c->ShowPreview(); });
            }
        if (i == n - 1) Load(i, true);
    }
}

// Can be called repeatedly for the same page: an index out of range, a page without an image, a
// filled sprite or a request already queued ends it early.
void UIComics::Load(int page, bool atOnce) {
    engine::RectTransform* parent = comicsContent.Get();
    if (!parent || page < 0 || page >= parent->ChildCount()) return;
    engine::Transform& p = *parent->GetChild(page);
    engine::Image* image = PageImage(p);
    if (!image || !image->sprite.empty()) return;
    // An asynchronous picture leaves the sprite empty until Update sets it, so the queue must be
    // searched too. Otherwise each UpdateControls call during the wait would start another load.
    for (const LoadingRequest& r : requests)
        if (r.target.Get() == image) return;
    LoadingRequest r;
    r.target = image;
    r.spinner = PageSpinner(p);
    r.path = ComicPath(page);
    // An immediate load sets the sprite here and leaves `request` empty. It is queued all the
    // same, because Update is what whitens the image and hides the spinner.
    if (atOnce) image->sprite = r.path;
    else r.request = engine::Resources::LoadAsync<engine::Texture>(r.path);
    requests.push_back(std::move(r));
}

void UIComics::Update() {
    // Runs backwards because erasing an entry shifts those after it, which have been handled by
    // then.
    for (int i = int(requests.size()) - 1; i >= 0; --i) {
        LoadingRequest& r = requests[std::size_t(i)];
        // Entries without a request pass straight through, so an immediate load is finished by the
        // next Update.
        if (r.request && !r.request->IsDone() && !r.done) continue;
        if (engine::Image* image = r.target.Get()) {
            if (r.request) {
                // On failure the sprite stays empty, yet the spinner is hidden and the entry
                // removed, so the next UpdateControls on that page tries again.
                if (r.request->Asset()) image->sprite = r.path;
                else engine::Log::Error("UIComics: no picture at ", r.path);
            }
            image->color = {1, 1, 1, 1};
        }
        if (engine::GameObject* spinner = r.spinner.Get()) spinner->SetActive(false);
        requests.erase(requests.begin() + i);
    }
}

// Opens at the bubble's comic, or at the first page without a bubble. The order matters: pages are
// added, then sized and laid out, and only then scrolled to.
void UIComics::Show(UIStory* story, UIStoryBubble* bubble, bool unlocked) {
    _story = story;
    GetGameObject().SetActive(true);
    const int page = bubble ? bubble->GetBubbleIndex() : 0;
    // Comics may have been unlocked since the last opening; the present page count is also the
    // index of the first missing page.
    if (PageCount() < Var::GetInt(Var::comics_unlocked)) AddPages(PageCount());
    auto* own = dynamic_cast<engine::RectTransform*>(&GetTransform());
    if (own && comicsContent.Get()) {
        // Each page is made as wide as the viewer and keeps its height, so one page fills the
        // view. The layouts are rebuilt immediately because the scroll below needs the new widths
        // in this same call.
        const float width = own->Size().x;
        for (int i = 0; i < comicsContent->ChildCount(); ++i)
            if (auto* r = dynamic_cast<engine::RectTransform*>(comicsContent->GetChild(i)))
                r->SetSizeDelta({width, r->SizeDelta().y});
        if (engine::RectTransform* view = comicsViewport.Get()) {
            view->SetSizeDelta({width, view->SizeDelta().y});
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*view);
        }
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*comicsContent);
    }
    if (engine::Image* bg = background.Get()) {
        bg->color.a = 0;
        // Fades from clear to about 88% opacity (225/255), so the background stays slightly
        // see-through.
        engine::UITweens::Fade(*bg, 225.0f / 255.0f, 0.3f).SetTarget(this);
    }
    // Jumps without animation; UpdateControls follows because it reads the scroll's current page.
    if (UIPagedScroll* s = scroll.Get()) s->ScrollToPage(page, false);
    UpdateControls();
    // The scale-in's origin: the tapped bubble's screen point (the viewer's layout keeps its centre).
    if (bubble) _zoomFrom = bubble->GetPivot();
    engine::Log::Info("UIComics: comic ", page + 1, " of ", PageCount(), unlocked ? " (ComicUnlockDelay)" : " (ComicUnlock)");
    if (story)
        if (UIController* ui = UIController::Instance())
            if (UIHeader* header = ui->GetHeader(Headers::Money)) {
                header->GetTransform().SetParent(&story->GetTransform(), false);
                header->GetTransform().SetAsFirstSibling();
            }
}

// Brings the labels, arrows and picture in line with the current page. On page 4 of 5 pages the
// label reads 5 and the right arrow is dead; with no pages both arrows are dead and Load returns
// at once.
void UIComics::UpdateControls() {
    const int page = CurrentPage();
    if (_story) {
        if (engine::Text* t = pages.Get()) t->SetText(std::to_string(page + 1));
        UIStory::SetTitle(title.Get(), episode.Get(), _story->GetEpisodeFromComic(page));
    }
    engine::Log::Info("UIComics: page ", page + 1, " of ", PageCount());
    SetArrow(left.Get(), page > 0);
    SetArrow(right.Get(), page < PageCount() - 1);
    // This is where older comics get their pictures, one page at a time as they are reached.
    Load(page, false);
}

// Checks the same limit as the arrow's state, so a call on the first page scrolls nowhere.
// OnScrollEnded refreshes the controls again after the motion.
void UIComics::Left() {
    if (UIPagedScroll* s = scroll.Get(); s && s->currentPage > 0) s->ScrollToPage(s->currentPage - 1, true);
    UpdateControls();
}

void UIComics::Right() {
    if (UIPagedScroll* s = scroll.Get(); s && s->currentPage < PageCount() - 1) s->ScrollToPage(s->currentPage + 1, true);
    UpdateControls();
}

void UIComics::OnScrollEnded() {
    UpdateControls();
    story::Play(&Sounds::comicsPageScrollEnd);
}

void UIComics::ShowPreview() {
    engine::Image* img = previewImg.Get();
    engine::RectTransform* content = comicsContent.Get();
    // The bound protects GetChild below, as the scroll can report page 0 while there are no pages.
    if (!img || !content || CurrentPage() >= PageCount()) return;
    if (engine::Image* page = PageImage(*content->GetChild(CurrentPage()))) img->sprite = page->sprite;
    auto& rect = static_cast<engine::RectTransform&>(img->GetTransform());
    // Stops a shrink that ExitPreview may have left running; its completion would hide the preview
    // being opened here.
    engine::Tweens::Kill(&rect);
    rect.SetSizeDelta({1024, 1024});
    engine::Ref<engine::RectTransform> ref(&rect);
    // Grows to 2.1 times the width and twice the height, so the zoomed picture is slightly wider
    // than square.
    engine::Tweens::FromTo([ref](engine::Vector2 v) { if (auto* r = ref.Get()) r->SetSizeDelta(v); },
                           engine::Vector2(1024, 1024), engine::Vector2(2150.4f, 2048), 0.2f).SetTarget(&rect);
    if (engine::GameObject* p = preview.Get()) p->SetActive(true);
    if (engine::CanvasGroup* fader = _fader.Get()) {
        // A faded group would still catch taps, so the pages behind the preview stop receiving
        // them at once.
        fader->blocksRaycasts = false;
        engine::Tweens::Kill(fader);
        engine::UITweens::Fade(*fader, 0, 0.15f);
    }
    story::Play(&Sounds::comicsZoomIn);
}

void UIComics::ExitPreview() {
    if (engine::CanvasGroup* fader = _fader.Get()) {
        engine::Tweens::Kill(fader);
        fader->blocksRaycasts = true;
        engine::UITweens::Fade(*fader, 1, 0.15f);
    }
    if (engine::Image* img = previewImg.Get()) {
        auto& rect = static_cast<engine::RectTransform&>(img->GetTransform());
        engine::Tweens::Kill(&rect);
        engine::Ref<engine::RectTransform> ref(&rect);
        engine::Ref<engine::GameObject> view(preview);
        // Shrinks from the present size, so leaving halfway through the growth does not jump. The
        // preview is hidden only at the end, or the shrink would not be seen.
        engine::Tweens::FromTo([ref](engine::Vector2 v) { if (auto* r = ref.Get()) r->SetSizeDelta(v); },
                               rect.SizeDelta(), engine::Vector2(1024, 1024), 0.2f)
            .SetTarget(&rect)
            .OnComplete([view] { if (engine::GameObject* p = view.Get()) p->SetActive(false); });
    }
    story::Play(&Sounds::comicsBackButton);
    story::Play(&Sounds::comicsZoomOut);
}

void UIComics::Hide() {
    GetGameObject().SetActive(false);
    if (UIController* ui = UIController::Instance())
        if (UIHeader* header = ui->GetHeader(Headers::Money))
            if (_story) {
                // Undoes the move made by Show: the header returns under the controller, one place
                // after the story among its siblings. Without a story it was never moved.
                header->GetTransform().SetParent(&ui->GetTransform(), false);
                header->BringToNoRestore(_story->GetTransform().GetSiblingIndex() + 1);
            }
    story::Play(&Sounds::comicsBackButton);
    // The callback is taken out before it runs, so it can set a new `onClose` or call Hide again
    // without being repeated or having its own change wiped.
    if (auto close = std::exchange(onClose, nullptr)) close();
}
