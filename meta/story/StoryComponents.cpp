#include "meta/story/StoryComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UIEvent.h"
#include "foundation/Var.h"
#include "level/patterns/Level.h"
#include "screens/UIController.h"
#include "meta/story/UIComingSoon.h"
#include "meta/story/UISocialButtons.h"
#include "meta/story/UIComics.h"
#include "meta/story/UIStory.h"
#include "meta/story/UIStoryBubble.h"

namespace {

template <class T> void RegisterFollowRow(const char* name) {
    using engine::EventMethods;
    EventMethods::Register<T>(name, "OnDravikFB", &T::OnDravikFB);
    EventMethods::Register<T>(name, "OnDravikInsta", &T::OnDravikInsta);
    EventMethods::Register<T>(name, "OnVorlixFB", &T::OnVorlixFB);
    EventMethods::Register<T>(name, "OnVorlixInsta", &T::OnVorlixInsta);
}

}  // namespace

void RegisterStoryComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<UISocialButtons>("UISocialButtons");
    ComponentRegistry::Register<UIComingSoon>("UIComingSoon");
    ComponentRegistry::Register<UIComingSoonStory>("UIComingSoonStory");
    RegisterFollowRow<UISocialButtons>("UISocialButtons");
    RegisterFollowRow<UIComingSoon>("UIComingSoon");
    engine::EventMethods::Register<UIComingSoon>("UIComingSoon", "OnBackButton", &UIComingSoon::OnBackButton);
    ComponentRegistry::Register<UIStory>("UIStory");
    ComponentRegistry::Register<UIStoryPage>("UIStoryPage");
    ComponentRegistry::Register<UIEpisode>("UIEpisode");
    ComponentRegistry::Register<UIStoryBubble>("UIStoryBubble");
    ComponentRegistry::Register<UIStoryPromo>("UIStoryPromo");
    ComponentRegistry::Register<UIComics>("UIComics");
    using engine::EventMethods;
    EventMethods::Register<UIStory>("UIStory", "Hide", &UIStory::Hide);
    EventMethods::Register<UIStory>("UIStory", "OnFinishScrolling", &UIStory::OnFinishScrolling);
    EventMethods::Register<UIStory>("UIStory", "BuyPuzzles", &UIStory::BuyPuzzles);
    EventMethods::Register<UIStory>("UIStory", "CloseNotice", &UIStory::CloseNotice);
    EventMethods::Register<UIStory>("UIStory", "OnDot0", &UIStory::OnDot0);
    EventMethods::Register<UIStory>("UIStory", "OnDot1", &UIStory::OnDot1);
    EventMethods::Register<UIStory>("UIStory", "OnDot2", &UIStory::OnDot2);
    EventMethods::Register<UIStory>("UIStory", "OnDot3", &UIStory::OnDot3);
    EventMethods::Register<UIStoryBubble>("UIStoryBubble", "OnBuy", &UIStoryBubble::OnBuy);
    EventMethods::Register<UIStoryBubble>("UIStoryBubble", "OnSelect", &UIStoryBubble::OnSelect);
    EventMethods::Register<UIStoryPromo>("UIStoryPromo", "OnGoTo", &UIStoryPromo::OnGoTo);
    EventMethods::Register<UIStoryPromo>("UIStoryPromo", "Hide", &UIStoryPromo::Hide);
    EventMethods::Register<UIComics>("UIComics", "Left", &UIComics::Left);
    EventMethods::Register<UIComics>("UIComics", "Right", &UIComics::Right);
    EventMethods::Register<UIComics>("UIComics", "Hide", &UIComics::Hide);
    EventMethods::Register<UIComics>("UIComics", "ShowPreview", &UIComics::ShowPreview);
    EventMethods::Register<UIComics>("UIComics", "ExitPreview", &UIComics::ExitPreview);
    EventMethods::Register<UIComics>("UIComics", "OnScrollEnded", &UIComics::OnScrollEnded);
}

// The story keeps its progress in the store; its static events drop their listeners themselves. Its
// one start value is the levels' question whether puzzle pieces may still spawn.
void ResetStoryStatics() {
    Level::storyCanUnlockMore = [] {
        UIController* ui = UIController::Instance();
        if (UIStory* story = ui ? ui->GetPanel<UIStory>(UI::Story) : nullptr) return story->CanUnlockMore();
        return Var::GetInt(Var::comics_unlocked) < UIStory::kComicsCount;
    };
}
