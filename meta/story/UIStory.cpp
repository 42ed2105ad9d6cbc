/*
 * Builds the story screen's pages, numbers the comics across them and reacts to purchases, adverts
 * and scrolling. The stored comics_unlocked count drives it all: as comics are numbered from 0,
 * the count is also the index of the next comic to buy. Showing the screen rebuilds the episode
 * layouts, passing each page the number of comics before it, then refreshes the states once the
 * piece balance is settled. Bubbles report purchases and presses through static events that the
 * screen listens to while enabled. The promo panel at the end keeps its own stored flags for when
 * it may appear.
 */
#include "meta/story/UIStory.h"

#include <algorithm>
#include <string>

#include "combat/tokens/FlyingTokens.h"
#include "engine/core/Log.h"
#include "foundation/AudioManager.h"
#include "foundation/QuixUtils.h"
#include "foundation/Var.h"
#include "foundation/VorlixKit.h"
#include "foundation/VorlixKitLocalizedUIText.h"
#include "meta/shops/ShopLists.h"
#include "meta/story/StorySounds.h"
#include "meta/story/UIComics.h"
#include "meta/story/UIStoryBubble.h"
#include "screens/UIController.h"
#include "screens/header/UICurrencyHeader.h"

namespace {

const VorlixKitGameConfig& Remote() { return VorlixKit::gameConfig(); }

void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get()) o->SetActive(on);
}

// Replaces the first {0} alone; a pattern without one comes back unchanged, so a translation may
// leave the number out.
std::string Format(std::string pattern, int value) {
    if (const std::size_t at = pattern.find("{0}"); at != std::string::npos) pattern.replace(at, 3, std::to_string(value));
    return pattern;
}

// A remote comma list read tolerantly: bad pieces skipped, none valid gives `fallback` (logged once).
std::vector<int> ReadList(const std::string& text, std::string_view key, std::vector<int> fallback) {
    return ShopLists::Read(text, key, fallback);
}

// Null when there is no controller or the Money header is of another type, so callers test the
// result.
UICurrencyHeader* Header() {
    UIController* ui = UIController::Instance();
    return ui ? dynamic_cast<UICurrencyHeader*>(ui->GetHeader(Headers::Money)) : nullptr;
}

}  // namespace

// ---- UIStoryPage ----

void UIStoryPage::Set(UIStory* story, int index, int previousBubbles) {
    _story = story;
    _index = index;
    _previousBubbles = previousBubbles;
    SetTexts(index);
    SetActive(locked, true);
    // Set runs again on each show, so the earlier layout is destroyed and the list emptied first.
    // Otherwise GetBubbleCount would count old bubbles and shift the numbers of the pages after
    // this one.
    if (UIEpisode* old = _episode.Get()) engine::Destroy(&old->GetGameObject());
    _episode = nullptr;
    bubblesList.clear();
    if (!story->episodes.empty() && episode.Get()) {
        const auto& tmpl = story->episodes[std::size_t(index) % story->episodes.size()];
        if (engine::GameObject* instance = engine::Instantiate(tmpl.get(), episode.Get())) {
            instance->SetName("Episode_" + std::to_string(index));
            instance->GetTransform().SetAsFirstSibling();
            _episode = instance->GetComponent<UIEpisode>();
        }
    }
    if (UIEpisode* ep = _episode.Get(); ep && ep->bubbles.Get()) {
        engine::Transform& parent = *ep->bubbles;
        for (int k = 0; k < parent.ChildCount(); ++k)
            if (UIStoryBubble* bubble = parent.GetChild(k)->GetGameObject().GetComponent<UIStoryBubble>()) {
                // The bubble's number is its child position plus the bubbles on earlier pages:
                // child 2 after 7 earlier bubbles is comic 9. Children that are not bubbles still
                // advance k but are not counted by GetBubbleCount, so they belong after the
                // bubbles.
                bubble->Set(this, k, previousBubbles);
                bubblesList.emplace_back(bubble);
            }
    }
    ToggleActive();
}

void UIStoryPage::SetTexts(int index) {
    UIStory::SetTitle(title.Get(), episodeNumber.Get(), index);
    // The zero-based index doubles as the one-based number of the episode before: page index 2 is
    // episode 3 and asks for episode 2.
    if (engine::Text* t = lockText.Get())
        t->SetText(Format(VorlixKitLocalizedUIText::SafeGetText("episode_locked", "COMPLETE EPISODE {0} TO UNLOCK"), index));
}

// One bought or buyable bubble opens the page. With 7 comics on the first page, the second opens
// when the count reaches 7, as comic 7 is then buyable. A page without bubbles stays locked.
bool UIStoryPage::IsUnlocked() const {
    for (const engine::Ref<UIStoryBubble>& ref : bubblesList)
        if (UIStoryBubble* b = ref.Get(); b && (!b->IsLocked() || b->IsBuyable())) return true;
    return false;
}

void UIStoryPage::UpdateStates() {
    // The covers go on first because ToggleActive returns early when the cover is off; without
    // this a page once opened would not be judged again.
    SetActive(locked, true);
    SetActive(subLocked, true);
    for (const engine::Ref<UIStoryBubble>& ref : bubblesList)
        if (UIStoryBubble* b = ref.Get()) b->UpdateState();
    ToggleActive();
}

void UIStoryPage::ToggleActive() {
    engine::GameObject* cover = locked.Get();
    if (!cover || !cover->ActiveSelf()) return;
    const bool show = !IsUnlocked();
    cover->SetActive(show);
    SetActive(subLocked, show);
}

// ---- UIStory ----

int UIStory::GetStoryPrice(int comic) {
    // Comics past the end of the list cost its last price, and a negative index the first. With
    // the fallback list, comic 2 costs 9 and comic 20 costs 32.
    const std::vector<int> prices =
        ReadList(Remote().comics_prices, "comics_prices", {3, 6, 9, 12, 15, 18, 20, 22, 24, 26, 28, 30, 32});
    return prices[std::size_t(std::clamp(comic, 0, int(prices.size()) - 1))];
}

// The unlocked count is the index of the next comic, so it selects that comic's price directly.
bool UIStory::HasEnoughForNext() { return Var::GetPuzzles() >= GetStoryPrice(Var::GetInt(Var::comics_unlocked)); }

int UIStory::GetComicsCount() const { return comicBook.Get() ? comicBook->GetComicsCount() : kComicsCount; }

bool UIStory::CanUnlockMore() const { return Var::GetInt(Var::comics_unlocked) < GetComicsCount(); }

int UIStory::GetEpisodeFromComic(int comic) const {
    // The entries are running totals, so the first one above the comic's index is its episode.
    // With {7, 14, 21}, comic 6 gives 0 and comic 7 gives 1. A comic past the last total gives the
    // last episode, and an empty list gives 0.
    for (std::size_t i = 0; i < comicsPerEpisodes.size(); ++i)
        if (comicsPerEpisodes[i] > comic) return int(i);
    return std::max(0, int(comicsPerEpisodes.size()) - 1);
}

void UIStory::SetTitle(engine::Text* title, engine::Text* episode, int epNr) {
    // Name keys count from 1, so epNr 0 looks up episode_name_1.
    if (title)
        title->SetText(VorlixKitLocalizedUIText::SafeGetText(Format("episode_name_{0}", epNr + 1), "EPISODE NAME"));
    if (episode) episode->SetText(Format(VorlixKitLocalizedUIText::SafeGetText("episode_n", "EPISODE {0}"), epNr + 1));
}

// Stored end time minus the current time and the reduced seconds: an end at 1000, a time of 900
// and a reduction of 30 leave 70. The result goes negative once the cooldown is over, which is
// what IsAdPuzzlesAvailable tests.
std::int64_t UIStory::GetTimeLeft() {
    return std::int64_t(Var::GetInt(Var::comics_puzzles_cooldown)) - QuixUtils::GetTimestamp() -
           Var::GetTimeReducedInSeconds();
}

// Reports something to do on the screen: a next comic that can be paid for, or an advert ready to
// give pieces. Enough pieces do not count by themselves once every comic is unlocked.
bool UIStory::ShouldShowNotification() const {
    if (!HasEnoughForNext()) return IsAdPuzzlesAvailable();
    return CanUnlockMore() || IsAdPuzzlesAvailable();
}

// Runs once; later shows keep the page objects and RefreshPages refills them.
void UIStory::BuildPages() {
    if (initialized) return;
    initialized = true;
    _pages.clear();
    engine::RectTransform* parent = content.Get();
    if (!parent) return;
    // Goes from last to first so the remaining indices stay valid even if a destroyed child leaves
    // the parent at once.
    for (int i = parent->ChildCount() - 1; i >= 0; --i) engine::Destroy(&parent->GetChild(i)->GetGameObject());
    for (std::size_t i = 0; i < episodes.size(); ++i) {
        engine::GameObject* page = storyPagePrefab ? engine::Instantiate(storyPagePrefab.get(), parent) : nullptr;
        if (!page) continue;
        page->SetName("Page_" + std::to_string(i));
        UIStoryPage* p = page->GetComponent<UIStoryPage>();
        if (!p) p = &page->AddComponent<UIStoryPage>();
        _pages.emplace_back(p);
    }
    // Not added to _pages, so the coming-soon page has index PageCount(), which UpdateButtons
    // relies on.
    if (comingSoon) engine::Instantiate(comingSoon.get(), parent);
}

void UIStory::RefreshPages() {
    BuildPages();
    comicsPerEpisodes.clear();
    int c = 0;
    for (int i = 0; i < PageCount(); ++i) {
        if (UIStoryPage* p = Page(i)) {
            // The total so far is the page's first comic index, and the page's own bubbles are
            // added after Set has found them. Two pages of 7 get 0 and 7 and leave {7, 14} in
            // comicsPerEpisodes.
            p->Set(this, i, c);
            c += p->GetBubbleCount();
        }
        comicsPerEpisodes.push_back(c);
    }
    // One dot more than the episode pages, for the coming-soon page: 3 episodes light 4 dots.
    if (engine::Transform* dots = paging.Get())
        for (int i = 0; i < dots->ChildCount(); ++i) dots->GetChild(i)->GetGameObject().SetActive(i <= PageCount());
    MarkDot(0);
    GoToLatestPage(false);
}

void UIStory::MarkDot(int page) {
    engine::Transform* dots = paging.Get();
    if (!dots) return;
    for (int i = 0; i < dots->ChildCount(); ++i) {
        engine::Transform* on = dots->GetChild(i)->Find("On");
        if (on) on->GetGameObject().SetActive(i == page);
    }
}

void UIStory::Show() {
    UIPanel::Show();
    RefreshPages();
    if (engine::Text* t = watchAdPieces.Get()) t->SetText("+" + std::to_string(Remote().comics_puzzle_piece_ad_reward));
    // Raises the pieces to the configured minimum while no comic is unlocked. The pages were
    // filled with the old balance, so the UpdateStates call below is needed for the first bubble
    // to show as affordable.
    if (Var::GetInt(Var::comics_unlocked) == 0 && Var::GetPuzzles() < Remote().comics_initial_puzzle_count_min)
        Var::SetPuzzles(Remote().comics_initial_puzzle_count_min);
    if (UICurrencyHeader* header = Header()) {
        header->BringTo(GetTransform().GetSiblingIndex());
        header->ShowCurrencyViews({UICurrencyHeader::CurrencyView::Puzzles, UICurrencyHeader::CurrencyView::Gems});
        if (UIPuzzles* puzzles = header->puzzles.Get()) puzzles->UpdatePuzzles(false);
    }
    if (WatchAdButtonWithCooldown* ad = getPuzzles.Get()) {
        // The advert callbacks can outlive this call, so they hold a Ref and do nothing if the
        // screen is gone.
        engine::Ref<UIStory> self(this);
        ad->Setup(kAdPlacement, [self] { if (UIStory* s = self.Get()) s->OnGetPuzzlePieces(); }, GetTimeLeft(),
                  [self] { if (UIStory* s = self.Get()) s->OnAdFailed(); }, 10);
    }
    UpdateTimeleft();
    UpdateStates();
    const std::vector<int> buy = ReadList(Remote().comics_buy_puzzle_price_and_value, "comics_buy_puzzle_price_and_value", {500, 5});
    if (engine::Text* t = gemsPriceText.Get()) t->SetText(std::to_string(buy[0]));
    if (engine::Text* t = puzzlesValueText.Get()) t->SetText("+" + std::to_string(buy.size() > 1 ? buy[1] : 5));
    story::Play(&Sounds::comicsShow);
    Veltro::AudioManager::MuffleMusic(300, 100, -3.5f);
    UpdateButtons(scroll.Get() ? scroll->currentPage : 0);
    engine::Log::Info("UIStory: ", PageCount(), " episode pages, ", Var::GetInt(Var::comics_unlocked),
                      " comics unlocked, ", Var::GetPuzzles(), " pieces");
}

// Undoes what Show changed: the header returns to its place and to money and gems, and the music
// is unmuffled. The badge is recomputed here because pieces, comics or the cooldown may have
// changed while the screen was open.
void UIStory::Hide() {
    if (UICurrencyHeader* header = Header()) {
        header->BringBackToLastSiblingIndex();
        header->ShowCurrencyViews({UICurrencyHeader::CurrencyView::Money, UICurrencyHeader::CurrencyView::Gems});
    }
    if (engine::GameObject* badge = storyNotification.Get()) badge->SetActive(ShouldShowNotification());
    UIPanel::Hide();
    Veltro::AudioManager::UnMuffleMusic();
    story::Play(&Sounds::comicsHide);
}

void UIStory::OnEnable() {
    engine::Ref<UIStory> self(this);
    // A failed purchase changes no count, so it is ignored. A successful one refreshes every page,
    // because it also makes the next comic buyable, perhaps on the following page.
    bought_ = UIStoryBubble::onBought.Subscribe([self](bool success, int) {
        UIStory* s = self.Get();
        if (!s || !success) return;
        s->UpdateStates();
        if (UICurrencyHeader* header = Header())
            if (UIPuzzles* puzzles = header->puzzles.Get()) puzzles->UpdatePuzzles(false);
    });
    show_ = UIStoryBubble::onShowComic.Subscribe([self](UIStoryBubble* bubble, bool unlocked) {
        if (UIStory* s = self.Get()) s->ShowComics(bubble, unlocked);
    });
}

void UIStory::OnDisable() {
    // Empty subscriptions replace the held ones, so a disabled screen no longer answers bubble
    // events; OnEnable makes new ones.
    bought_ = {};
    show_ = {};
}

void UIStory::OnApplicationFocus(bool focused) {
    // Time goes on while the app is in the background, so the button's remaining cooldown is
    // recomputed on return.
    if (focused) UpdateTimeleft();
}

void UIStory::UpdateButtons(int page) {
    const bool comingSoonPage = page == PageCount();
    SetActive(socialButtons, comingSoonPage);
    // The advert and gem offers stay hidden until the first comic is unlocked, and on the
    // coming-soon page.
    const bool ads = page < PageCount() && Var::GetInt(Var::comics_unlocked) > 0;
    if (WatchAdButtonWithCooldown* ad = getPuzzles.Get()) ad->GetGameObject().SetActive(ads);
    SetActive(buyPuzzles, ads);
}

void UIStory::GoToPage(int page, bool animate) {
    if (UIPagedScroll* s = scroll.Get()) s->ScrollToPage(page, animate);
    // Uses the requested page, so the buttons change without waiting for OnFinishScrolling.
    UpdateButtons(page);
}

void UIStory::ScrollToPage(int page) {
    GoToPage(page, false);
    MarkDot(page);
    engine::Log::Info("UIStory: page ", page + 1, " of ", PageCount() + 1);
}

void UIStory::GoToLatestPage(bool animate) {
    int latest = 0;
    // The last match wins, giving the furthest open page; with none open it stays at page 0.
    for (int i = 0; i < PageCount(); ++i)
        if (UIStoryPage* p = Page(i); p && p->IsUnlocked()) latest = i;
    GoToPage(latest, animate);
    MarkDot(latest);
}

void UIStory::UpdateStates() {
    for (const engine::Ref<UIStoryPage>& ref : _pages)
        if (UIStoryPage* p = ref.Get()) p->UpdateStates();
}

void UIStory::ShowComics(UIStoryBubble* bubble, bool unlocked) {
    UIComics* book = comicBook.Get();
    if (!book || !bubble) return;
    if (unlocked) {
        engine::Ref<UIStory> self(this);
        // Closing a comic that was just bought updates the buttons, since the first purchase is
        // what makes the offers appear, then tests for the unlock popup and scrolls to the
        // furthest open page.
        book->onClose = [self] {
            UIStory* s = self.Get();
            if (!s) return;
            s->UpdateButtons(s->scroll.Get() ? s->scroll->currentPage : 0);
            s->CheckUnlock();
            s->GoToLatestPage(true);
        };
    }
    book->Show(this, bubble, unlocked);
}

void UIStory::CheckUnlock() {
    // Equality, not at least: the popup belongs to the one purchase that brings the count to the
    // configured number, and later comics do not repeat it.
    if (Var::GetInt(Var::comics_unlocked) == Remote().room_basement_req_comic) SetActive(unlockPopup, true);
}

void UIStory::OnFinishScrolling() {
    const int page = scroll.Get() ? scroll->currentPage : 0;
    MarkDot(page);
    UpdateButtons(page);
    story::Play(&Sounds::comicsUIScrollEnd);
}

void UIStory::UpdateTimeleft() {
    if (WatchAdButtonWithCooldown* ad = getPuzzles.Get()) ad->SetCooldownLeft(GetTimeLeft());
}

void UIStory::OnGetPuzzlePieces() {
    const int pieces = Remote().comics_puzzle_piece_ad_reward;
    Var::AddPuzzles(pieces);
    // Stores the end of the cooldown rather than its start. The configured value is multiplied by
    // 60, so 30 ends 1800 seconds from now; the product is formed in 64 bits.
    Var::SetInt(Var::comics_puzzles_cooldown,
                int(QuixUtils::GetTimestamp() + std::int64_t(Remote().comics_puzzle_pieces_cooldown) * 60));
    UpdateTimeleft();
    if (WatchAdButtonWithCooldown* ad = getPuzzles.Get()) ad->Recheck(10);
    // The added pieces may make the next comic affordable, so its bubble has to start pulsing.
    UpdateStates();
    if (engine::RectTransform* from = icon.Get()) FlyingPuzzle::Spawn(pieces, *from, 40, 10, 1, false, 1);
}

void UIStory::OnAdFailed() {
    if (WatchAdButtonWithCooldown* ad = getPuzzles.Get()) ad->Recheck(10);
}

void UIStory::BuyPuzzles() {
    const std::vector<int> buy = ReadList(Remote().comics_buy_puzzle_price_and_value, "comics_buy_puzzle_price_and_value", {500, 5});
    // The list is price, then pieces; {500, 5} sells 5 pieces for 500 gems. A list with the price
    // alone still gives 5.
    const int price = buy[0], value = buy.size() > 1 ? buy[1] : 5;
    if (Var::GetGems() < price) {
        if (engine::GameObject* note = gemsNotNeough.Get()) {
            // Switched off and on so a note that is still showing is activated afresh.
            note->SetActive(false);
            note->SetActive(true);
        }
        return;
    }
    // Both balances change before the flight starts, so the purchase does not depend on the
    // animation.
    Var::AddGems(-price);
    Var::AddPuzzles(value);
    if (engine::RectTransform* from = puzlesFly.Get()) FlyingPuzzle::Spawn(value, *from, 100, 10, 1, false, 1);
    if (UICurrencyHeader* header = Header())
        if (UIGems* gems = header->gems.Get()) gems->UpdateGems(true);
    UpdateStates();
}

void UIStory::ResetTime() { Var::SetInt(Var::comics_puzzles_cooldown, QuixUtils::GetTimestamp()); }

// ---- UIStoryPromo ----

bool UIStoryPromo::CanShow() {
    // A level of 0 turns the promo off, and it no longer applies once a comic is unlocked or the
    // promo has been shown.
    if (Remote().promo_story_level == 0 || Var::GetInt(Var::comics_unlocked) != 0 ||
        Var::GetInt(Var::promo_story_showned) != 0)
        return false;
    // This check also writes: a skip stored as 1 becomes -1 at the next check, and -1 allows the
    // promo at any level until it is shown. For a configured level of 5, it is otherwise due just
    // while GetLevel() is 4.
    if (Var::GetInt(Var::promo_story_delayed) == 1) Var::SetInt(Var::promo_story_delayed, -1);
    return Var::GetLevel() + 1 == Remote().promo_story_level || Var::GetInt(Var::promo_story_delayed) == -1;
}

void UIStoryPromo::Open() {
    if (UIController* ui = UIController::Instance()) ui->Show(UI::StoryPromo);
}

void UIStoryPromo::OnSkip() { Var::SetInt(Var::promo_story_delayed, 1); }

void UIStoryPromo::Show() {
    UIPanel::Show();
    // Marks the promo as used when it appears, whichever button is pressed afterwards.
    Var::SetInt(Var::promo_story_showned, 1);
}

void UIStoryPromo::OnGoTo() {
    if (UIController* ui = UIController::Instance()) ui->Show(UI::Story);
    Hide();
}
