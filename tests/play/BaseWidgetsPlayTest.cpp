// The base screen's room widgets in the shipped game scene, driven by taps alone: a player at
// shown level 31 with two keys enters from the home menu; the info block shows the closed view
// with his keys and the first-lock hint, the title card stays away from the closed room; after the
// lock the open view, the title card at level 0 and the reward cards come; taps on a marker switch
// the block to the build view and raise the level; the bonus button opens its bubble, which does
// not mark an incomplete room's bonus seen, and a tap outside closes it; the tab slides the block.
#include <gtest/gtest.h>

#include "base/Base.h"
#include "base/BaseCamera.h"
#include "base/Room.h"
#include "base/RoomItem.h"
#include "base/RoomLock.h"
#include "base/UIBase.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "foundation/Var.h"
#include "game/Gameplay.h"
#include "game/UIGameplay.h"
#include "play/BasePlayFixture.h"
#include "screens/UIController.h"
#include "support/GameBoot.h"

namespace {

class BaseWidgetsPlayTest : public baseplay::BasePlayFixture {
protected:
    BaseWidgetsPlayTest() : BasePlayFixture("base_widgets_play") {}
    void SetUp() override {
        BasePlayFixture::SetUp();
        Boot();
    }
    // The menu at the start of a level-31 session, its greeting screens closed by the back key.
    void ReachTheMenu() {
        engine::SceneManager::LoadScene("Gameplay");
        for (int i = 0; i < 600 && !(Gameplay::Instance() && Gameplay::Instance()->GetState() == Gameplay::State::Ready); ++i)
            Step();
        Step(30);
        for (UI greeting : {UI::Contracts, UI::BasePromo}) {
            UIPanel* panel = UIController::Instance()->GetPanel<UIPanel>(greeting);
            if (panel && panel->GetGameObject().ActiveSelf()) {
                engine::Input::BackKeyPressed();
                Step(30);
            }
        }
    }
};

TEST_F(BaseWidgetsPlayTest, TheRoomWidgetsFollowTheLockTheBuildTapsAndTheBonusButton) {
    Var::SetLevel(30);
    Var::AddKeys(2);
    ReachTheMenu();
    engine::LogCapture log;
    UIGameplay* menu = UIController::Instance()->GetPanel<UIGameplay>(UI::Gameplay);
    ASSERT_TRUE(menu && menu->houseBtn);
    TapUI(*menu->houseBtn);
    Step(60);
    Base& base = *Base::Instance();
    ASSERT_TRUE(base.IsOn());
    UIBase& screen = *UIBase::Instance();
    UIBaseInfo& info = *screen.infoBlock;
    UIBaseRewardList& list = *screen.rewardList;
    UIBaseBonus& bonus = *screen.bonus;
    Room& first = *base.rooms[0];
    ASSERT_EQ(screen.currentRoom.Get(), &first);

    EXPECT_EQ(info.lastState, BaseRoomState::CLOSED);
    EXPECT_FLOAT_EQ(info.stateClosed->alpha, 1) << "the closed view has faded in";
    EXPECT_EQ(info.stateClosed_viewKeyPrice->text, "2");
    EXPECT_TRUE(info.tapToUnlock->ActiveSelf());
    EXPECT_FALSE(list.roomTitleAndProgress->GetGameObject().ActiveInHierarchy()) << "no title card on a gate";

    BaseCamera& camera = *base.baseCamera;
    const std::vector<RoomLock*> locks = first.GetLockController()->ActiveLocks();
    ASSERT_EQ(locks.size(), 1u);
    const engine::Vector3 lockAt = camera.cam->WorldToScreenPoint(locks[0]->GetTransform().Position());
    Tap({lockAt.x, lockAt.y});
    ASSERT_TRUE(first.GetData().opened);
    Step(200);  // the gate goes; the widgets are refreshed 2.25 s after the opening, the markers at 2.75 s
    EXPECT_EQ(info.lastState, BaseRoomState::OPEN_PRE_ITEM);
    EXPECT_FLOAT_EQ(info.stateOpenPreItem->alpha, 1);
    EXPECT_FLOAT_EQ(info.stateClosed->alpha, 0);
    EXPECT_TRUE(info.chooseASpot->ActiveSelf()) << "hammers from the gift, nothing built yet";
    EXPECT_TRUE(list.roomTitleAndProgress->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(list.roomTitle->text, "ROOM 1");
    EXPECT_EQ(list.roomLevel->text, "0");
    EXPECT_TRUE(list.rewards->GetGameObject().ActiveInHierarchy()) << "the gun and outfit cards";

    std::vector<UIItemSelection*> markers = screen.Markers();
    ASSERT_FALSE(markers.empty());
    UIItemSelection* target = baseplay::MostExpensiveMarker(markers);
    RoomItem& item = *target->GetRoomItem();
    const int price = item.GetTotalProgressRequired();
    ASSERT_GT(price, 1);
    TapUI(target->GetGameObject());
    // The step fires the marker's "Hit": its glow flashes, then 5 to 7 sparks and one big one fly.
    Step(8);
    ASSERT_TRUE(target->glow && target->progressParticles && target->progressParticles2);
    EXPECT_TRUE(target->glow->GetGameObject().ActiveSelf()) << "the animator's Hit state plays the hit look";
    EXPECT_GE(target->progressParticles->ParticleCount(), 5);
    EXPECT_LE(target->progressParticles->ParticleCount(), 7);
    EXPECT_EQ(target->progressParticles2->ParticleCount(), 1);
    Step(22);
    EXPECT_FALSE(target->glow->GetGameObject().ActiveSelf()) << "the flash has faded";
    Step(10);
    EXPECT_EQ(target->progressParticles->ParticleCount(), 0) << "the sparks have died out";
    EXPECT_EQ(info.lastState, BaseRoomState::OPEN_POST_ITEM) << "an item in progress shows the build view";
    EXPECT_FLOAT_EQ(info.stateOpenPostItem->alpha, 1);
    for (int tap = 1; tap < price; ++tap) TapUI(target->GetGameObject());
    ASSERT_TRUE(item.GetData().built);
    Step(90);  // the widgets are refreshed 0.75 s after the build
    EXPECT_EQ(info.lastState, BaseRoomState::OPEN_PRE_ITEM);
    EXPECT_FALSE(info.chooseASpot->ActiveSelf()) << "an item was built";
    EXPECT_EQ(list.roomLevel->text, "1");
    EXPECT_GT(list.roomProgressBar->fillAmount, 0);

    TapUI(bonus.GetGameObject());
    Step(30);
    EXPECT_TRUE(bonus.visible);
    EXPECT_FLOAT_EQ(bonus.bubble->GetTransform().LocalScale().x, 1) << "the bubble has grown";
    EXPECT_FALSE(engine_->Store().HasKey("quenbolt_BONUS_SEEN")) << "the room is not complete";
    Tap({540, 1150});  // over the room, outside the widget
    Step(30);
    EXPECT_FALSE(bonus.visible);
    EXPECT_FLOAT_EQ(bonus.bubble->GetTransform().LocalScale().x, 0);

    // The tab slides the info block away and back; its arrow points the way the block will go.
    engine::Transform* tab = info.GetTransform().Find("Toggle");
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(info.toggleArrow);
    EXPECT_EQ(info.toggleArrow->text, UIBaseInfo::ARROW_DOWN);
    TapUI(tab->GetGameObject());
    Step(30);
    EXPECT_FALSE(info.shown);
    EXPECT_FLOAT_EQ(info.rectMe->AnchoredPosition().y, info.hiddenY);
    EXPECT_EQ(info.toggleArrow->text, UIBaseInfo::ARROW_UP);
    TapUI(tab->GetGameObject());
    Step(30);
    EXPECT_TRUE(info.shown);
    EXPECT_FLOAT_EQ(info.rectMe->AnchoredPosition().y, info.shownY);
    EXPECT_EQ(info.toggleArrow->text, UIBaseInfo::ARROW_DOWN);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Text();
}

}  // namespace
