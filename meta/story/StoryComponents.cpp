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

void RegisterStoryComponents() {
    ENGINE_REGISTER(UISocialButtons, UIComingSoon, UIComingSoonStory);
    ENGINE_METHODS(UISocialButtons, OnDravikFB, OnDravikInsta, OnVorlixFB, OnVorlixInsta);
    ENGINE_METHODS(UIComingSoon, OnDravikFB, OnDravikInsta, OnVorlixFB, OnVorlixInsta);
    ENGINE_METHODS(UIComingSoon, OnBackButton);
    ENGINE_REGISTER(UIStory, UIStoryPage, UIEpisode, UIStoryBubble, UIStoryPromo, UIComics);
    ENGINE_METHODS(UIStory, Hide, OnFinishScrolling, BuyPuzzles, CloseNotice, OnDot0, OnDot1, OnDot2, OnDot3);
    ENGINE_METHODS(UIStoryBubble, OnBuy, OnSelect);
    ENGINE_METHODS(UIStoryPromo, OnGoTo, Hide);
    ENGINE_METHODS(UIComics, Left, Right, Hide, ShowPreview, ExitPreview, OnScrollEnded);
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
