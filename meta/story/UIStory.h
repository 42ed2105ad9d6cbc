/*
 * Declares the story screen as a chain: UIStory holds the pages, a page holds the bubbles of its
 * current episode layout, and the bubbles reach the screen through their events rather than a
 * direct call. Showing the screen fills the pages, and the running comic totals and page indices
 * are valid from then on. The static price, piece and cooldown queries work from stored values and
 * configuration, so they need no open screen.
 */
#pragma once
// The story screen (panel 31): one page per episode with its comics as bubbles on a path, and a
// last coming-soon page with the follow-us buttons. Comics unlock in order with puzzle pieces,
// which come from levels, from a rewarded advert that then cools down, and from gems. UIStoryPage
// is an episode page, UIEpisode the episode's bubble layout, UIStoryPromo the promo (panel 34).
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/data/FieldList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/IPromo.h"
#include "screens/UIPanel.h"
#include "screens/WatchAdButton.h"
#include "screens/widgets/UIPagedScroll.h"

class UIComics;
class UIStory;
class UIStoryBubble;

class UIEpisode : public engine::Component {
public:
    engine::Ref<engine::Transform> bubbles, lines;
    ENGINE_FIELDS(bubbles, lines)
};

// A reusable frame around an episode layout. Set gives it an episode and must come before the
// other calls mean anything; UpdateStates then follows purchases without rebuilding the layout.
class UIStoryPage : public engine::Component {
public:
    engine::Ref<engine::Text> title, episodeNumber, lockText;
    engine::Ref<engine::Transform> episode;
    engine::Ref<engine::GameObject> locked, subLocked;
    ENGINE_FIELDS(title, episodeNumber, lockText, episode, locked, subLocked)

    void Set(UIStory* story, int index, int previousBubbles);
    void UpdateStates();
    bool IsUnlocked() const;
    // Valid after Set, which fills the list; RefreshPages adds it to the running total that
    // numbers the next page.
    int GetBubbleCount() const { return int(bubblesList.size()); }
    void SetTexts(int index);
    // Can take the covers off but not put them back, as it does nothing while the cover is hidden.
    // UpdateStates turns them on first.
    void ToggleActive();

    // Refs to bubbles inside the current layout, refilled on each Set because the old layout is
    // destroyed.
    std::vector<engine::Ref<UIStoryBubble>> bubblesList;

private:
    UIStory* _story = nullptr;
    int _index = 0, _previousBubbles = 0;
    // The layout instance this page created under episode, destroyed by the next Set.
    engine::Ref<UIEpisode> _episode;
};

class UIStory : public UIPanel {
public:
    static constexpr std::string_view kAdPlacement = "ad_rewarded_comics_get_puzzle_pieces";
    static constexpr int kComicsCount = 21;  // the viewer's count when there is no viewer

    // Templates: the coming-soon page is instantiated once after the episode pages, and the page
    // frame once per entry in episodes.
    std::shared_ptr<engine::Template> comingSoon, storyPagePrefab;
    engine::Ref<engine::RectTransform> content;
    engine::Ref<engine::Transform> paging;  // the page dots, one child per page
    engine::Ref<UIPagedScroll> scroll;
    engine::Ref<UIComics> comicBook;
    engine::Ref<engine::Text> watchAdPieces, gemsPriceText, puzzlesValueText;
    engine::Ref<WatchAdButtonWithCooldown> getPuzzles;
    engine::Ref<engine::GameObject> storyNotification, unlockPopup, buyPuzzles, gemsNotNeough, socialButtons;
    engine::Ref<engine::RectTransform> icon, puzlesFly;
    // One layout per episode, in order; its size decides how many pages are built.
    std::vector<std::shared_ptr<engine::Template>> episodes;
    ENGINE_FIELDS_BASE(UIPanel, comingSoon, storyPagePrefab, content, paging, scroll, comicBook, watchAdPieces,
                       gemsPriceText, puzzlesValueText, getPuzzles, storyNotification, unlockPopup, buyPuzzles,
                       gemsNotNeough, socialButtons, icon, puzlesFly, episodes)

    std::vector<int> comicsPerEpisodes;

    void Show() override;
    void Hide() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationFocus(bool focused) override;

    bool ShouldShowNotification() const;
    bool CanUnlockMore() const;
    static bool HasEnoughForNext();
    static int GetStoryPrice(int comic);
    int GetComicsCount() const;
    int GetEpisodeFromComic(int comic) const;
    static void SetTitle(engine::Text* title, engine::Text* episode, int epNr);
    static std::int64_t GetTimeLeft();
    // Strictly below zero, so at exactly 0 seconds left the advert is not yet counted as
    // available.
    static bool IsAdPuzzlesAvailable() { return GetTimeLeft() < 0; }

    void ShowComics(UIStoryBubble* bubble, bool unlocked);
    void GoToPage(int page, bool animate);
    void ScrollToPage(int page);
    void GoToLatestPage(bool animate);
    // Takes indices from 0 to PageCount(), the last being the coming-soon page.
    void UpdateButtons(int page);
    void UpdateStates();
    // Episode pages alone; the coming-soon page is not counted.
    int PageCount() const { return int(_pages.size()); }
    // The index must be below PageCount(), or at() throws. The result can still be null if the
    // page object is gone, so callers test it.
    UIStoryPage* Page(int i) const { return _pages.at(std::size_t(i)).Get(); }

    void OnFinishScrolling();
    void BuyPuzzles();
    void ResetTime();
    // The page dots' presses.
    void OnDot0() { ScrollToPage(0); }
    void OnDot1() { ScrollToPage(1); }
    void OnDot2() { ScrollToPage(2); }
    void OnDot3() { ScrollToPage(3); }
    void CloseNotice() { if (engine::GameObject* n = unlockPopup.Get()) n->SetActive(false); }
    void OnGetPuzzlePieces();
    void OnAdFailed();

private:
    void BuildPages();
    void RefreshPages();
    void MarkDot(int page);
    void UpdateTimeleft();
    void CheckUnlock();

    std::vector<engine::Ref<UIStoryPage>> _pages;
    // Set by the first BuildPages and not cleared, so the page objects are made once for the life
    // of the screen.
    bool initialized = false;
    // Live between OnEnable and OnDisable; holding them is what keeps the screen listening to the
    // bubbles.
    engine::Subscription bought_, show_;
};

// Offers the story once. Stored flags carry its state: shown ends it, while a skip makes it due
// again at a later check regardless of level.
class UIStoryPromo : public UIPanel, public IPromo {
public:
    bool CanShow() override;
    void Open() override;
    void OnSkip() override;
    void Show() override;
    void OnGoTo();
};
