// The base in the shipped game scene, booted from a save file holding keys and hammers: entering
// it shows the tower from the base camera, a tap on the first room's lock spends a key and opens
// the room, a build step finishes its first item and pays it, the back key leaves and brings the
// menu back; after a restart on the same file the record "BASE_DATA_KEY" holds all of it and the
// room is open.
#include <gtest/gtest.h>

#include "base/Base.h"
#include "base/BaseCamera.h"
#include "base/Room.h"
#include "base/RoomItem.h"
#include "base/RoomLock.h"
#include "base/UIBase.h"
#include "base/UIBasePromo.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "foundation/GameResources.h"
#include "screens/anim/UIElement.h"
#include "foundation/Var.h"
#include "foundation/VarRecords.h"
#include "game/Gameplay.h"
#include "game/UIGameplay.h"
#include "play/BasePlayFixture.h"
#include "screens/UIController.h"
#include "screens/header/UICurrencyHeader.h"
#include "support/GameBoot.h"

namespace {

class BasePlayTest : public baseplay::BasePlayFixture {
protected:
    BasePlayTest() : BasePlayFixture("base_play") {}

    void LoadGame() {
        engine::SceneManager::LoadScene("Gameplay");
        for (int i = 0; i < 600 && !(Gameplay::Instance() && Gameplay::Instance()->GetState() == Gameplay::State::Ready); ++i)
            Step();
        ASSERT_NE(Base::Instance(), nullptr);
    }
    void Drag(const engine::Vector2& from, const engine::Vector2& to, int frames) {
        engine::Input::FingerDown(0, from);
        Step();
        for (int i = 1; i <= frames; ++i) {
            engine::Input::FingerMove(0, from + (to - from) * (float(i) / float(frames)));
            Step();
        }
        engine::Input::FingerUp(0, to);
        Step();
    }
};

TEST_F(BasePlayTest, EnterUnlockBuildLeaveAndFindItStoredAfterARestart) {
    Boot();
    Var::AddKeys(3);
    Var::AddHammers(10);
    const int gems = Var::GetGems();
    engine_->Store().Flush();
    LoadGame();

    Base& base = *Base::Instance();
    engine::LogCapture log;
    base.Enter();
    Step(60);  // the locks scale in
    ASSERT_TRUE(base.IsOn());
    ASSERT_EQ(base.rooms.size(), 10u);
    EXPECT_EQ(base.data.focusedRoomIndex, 0) << "hammers in hand: the lowest room with an unbuilt item";
    BaseCamera& camera = *base.baseCamera;
    EXPECT_TRUE(camera.GetGameObject().ActiveInHierarchy());
    ASSERT_EQ(base.objectsToDisable.size(), 1u);
    engine::GameObject& menu = *base.objectsToDisable[0];
    EXPECT_EQ(menu.Name(), "Gameplay");
    EXPECT_FALSE(menu.ActiveSelf()) << "the menu is off inside the base";
    Room& first = *base.rooms[0];
    EXPECT_EQ(first.type, Base::RoomType::Quenbolt);
    EXPECT_FLOAT_EQ(camera.GetTransform().Position().y, first.GetTransform().Position().y + 3.5f);

    RoomLockController* gate = first.GetLockController();
    ASSERT_NE(gate, nullptr);
    const std::vector<RoomLock*> locks = gate->ActiveLocks();
    ASSERT_EQ(locks.size(), 1u) << "the first room has one lock";
    // A tap where the base camera shows the lock.
    const engine::Vector3 screen = camera.cam->WorldToScreenPoint(locks[0]->GetTransform().Position());
    ASSERT_GT(screen.z, 0);
    Tap({screen.x, screen.y});
    EXPECT_FALSE(locks[0]->locked) << "the tap reached the lock";
    EXPECT_EQ(Var::GetKeys(), 2);
    EXPECT_TRUE(first.GetData().opened);
    Step(120);  // the final lock animation, then the gate opens and goes
    EXPECT_FALSE(gate->GetGameObject().ActiveSelf());

    RoomItem& rug = *first.items[0];
    EXPECT_FALSE(rug.GetGameObject().ActiveSelf());
    ASSERT_EQ(rug.GetTotalProgressRequired(), 1);
    EXPECT_TRUE(rug.DoBuildProgress(1));
    EXPECT_EQ(Var::GetGems(), gems + 1) << "the rug pays its price in gems";
    Step(60);
    EXPECT_TRUE(rug.GetGameObject().ActiveSelf()) << "the built item shows";

    engine::Input::BackKeyPressed();  // the back key leaves the base
    Step();
    EXPECT_FALSE(base.IsOn());
    EXPECT_FALSE(camera.GetGameObject().ActiveSelf());
    EXPECT_TRUE(menu.ActiveSelf());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Text();
    Stop();

    // A new start on the same file.
    Boot();
    const Var::Record<Base::Data> stored = Var::LoadData<Base::Data>(Base::DATA_KEY);
    ASSERT_TRUE(stored.has_value());
    ASSERT_EQ(stored->roomsData.size(), 10u);
    const Base::RoomData& record = stored->roomsData[0];
    EXPECT_EQ(record.type, Base::RoomType::Quenbolt);
    EXPECT_TRUE(record.opened);
    EXPECT_EQ(record.locksOpened, (std::vector<int>{0}));
    ASSERT_EQ(record.itemsData.size(), 10u);
    EXPECT_TRUE(record.itemsData[0].built);
    EXPECT_EQ(record.itemsData[0].progress, 1);
    EXPECT_FALSE(record.itemsData[1].built);
    EXPECT_EQ(Var::GetKeys(), 2);
    EXPECT_EQ(Var::GetGems(), gems + 1);
    LoadGame();
    Base& again = *Base::Instance();
    again.Enter();
    Step();
    EXPECT_EQ(again.rooms[0]->GetLockController(), nullptr) << "an open room is built without a gate";
    EXPECT_TRUE(again.rooms[0]->items[0]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(again.rooms[0]->items[1]->GetGameObject().ActiveSelf());
    EXPECT_NE(again.rooms[1]->GetLockController(), nullptr);
}

// A player at shown level 31 with two keys walks the base through the screen alone: the home
// menu's base button, the first-visit gift, a tap on the first room's lock, taps on a build marker
// until the item pays, a drag up to the next room and the back button; the records hold it all.
TEST_F(BasePlayTest, AScreenPlayerTakesTheGiftOpensBuildsByTapsDragsAndLeaves) {
    Boot();
    Var::SetLevel(30);
    Var::AddKeys(2);
    const int gems = Var::GetGems();
    engine_->Store().Flush();
    LoadGame();
    Step(30);
    Base& base = *Base::Instance();
    engine::LogCapture log;

    UIGameplay* menu = UIController::Instance()->GetPanel<UIGameplay>(UI::Gameplay);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->houseBtn && menu->houseBtn->ActiveInHierarchy());
    // The missions screen greets a player at this level; the back key closes it.
    if (UIController::Instance()->GetPanel<UIPanel>(UI::Contracts)->GetGameObject().ActiveSelf()) {
        engine::Input::BackKeyPressed();
        Step(30);
    }
    // So does the base promo, at this level; the back key closes it too.
    if (UIController::Instance()->GetPanel<UIPanel>(UI::BasePromo)->GetGameObject().ActiveSelf()) {
        engine::Input::BackKeyPressed();
        Step(30);
    }
    TapUI(*menu->houseBtn);
    Step(30);
    ASSERT_TRUE(base.IsOn()) << "the home menu's base button enters the base";
    UIBase* screen = UIBase::Instance();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->GetGameObject().ActiveSelf());
    EXPECT_EQ(Var::GetKeys(), 2) << "the gift adds no key to a player who holds some";
    EXPECT_EQ(Var::GetHammers(), 10);
    EXPECT_TRUE(screen->data.freeHammersGiven);
    UICurrencyHeader* header = dynamic_cast<UICurrencyHeader*>(UIController::Instance()->GetHeader(Headers::Money));
    ASSERT_NE(header, nullptr);
    ASSERT_TRUE(header->hammers && header->hammers->GetGameObject().ActiveInHierarchy()) << "the header counts hammers";
    EXPECT_TRUE(header->keys->GetGameObject().ActiveInHierarchy());
    EXPECT_FALSE(header->money->GetGameObject().ActiveInHierarchy()) << "cash is not a base currency";
    EXPECT_EQ(header->hammers->Label()->text, "10");
    EXPECT_FALSE(screen->CanMoveCamera()) << "keys in hand: a lock first";

    BaseCamera& camera = *base.baseCamera;
    Room& first = *base.rooms[0];
    ASSERT_EQ(screen->currentRoom.Get(), &first);
    const std::vector<RoomLock*> locks = first.GetLockController()->ActiveLocks();
    ASSERT_EQ(locks.size(), 1u);
    const engine::Vector3 lockAt = camera.cam->WorldToScreenPoint(locks[0]->GetTransform().Position());
    Tap({lockAt.x, lockAt.y});
    EXPECT_TRUE(first.GetData().opened);
    EXPECT_TRUE(screen->data.keysUsed);
    EXPECT_TRUE(screen->CanMoveCamera());
    Step(200);  // the gate goes; the markers come 2.75 s after the opening

    std::vector<UIItemSelection*> markers = screen->Markers();
    ASSERT_FALSE(markers.empty()) << "the open room shows build markers";
    // The most expensive marker takes several taps.
    UIItemSelection* target = baseplay::MostExpensiveMarker(markers);
    RoomItem& item = *target->GetRoomItem();
    const int price = item.GetTotalProgressRequired();
    ASSERT_GT(price, 1);
    ASSERT_LE(price, 10);
    EXPECT_EQ(target->progressText->text, "0/" + std::to_string(price));
    const Base::ItemReward reward = item.GetReward();
    for (int tap = 1; tap < price; ++tap) {
        TapUI(target->GetGameObject());
        EXPECT_EQ(item.GetData().progress, tap);
        EXPECT_EQ(target->progressText->text, std::to_string(tap) + "/" + std::to_string(price));
    }
    EXPECT_FALSE(item.GetData().built);
    EXPECT_EQ(first.GetData().selectedItem, item.itemIndex) << "the first tap commits the room to the item";
    TapUI(target->GetGameObject());
    EXPECT_TRUE(item.GetData().built);
    EXPECT_EQ(Var::GetHammers(), 10 - price);
    EXPECT_EQ(header->hammers->Label()->text, std::to_string(10 - price));
    if (reward.type == Base::RewardType::Currency) {
        EXPECT_EQ(Var::GetGems(), gems + price);
    }
    EXPECT_TRUE(screen->data.itemUnlocked);
    Step(120);

    // A drag up the screen moves the camera down; a drag down moves it up to the next room.
    Drag({540, 1300}, {540, 500}, 30);
    Step(240);
    EXPECT_EQ(screen->currentRoom.Get(), base.rooms[1]) << "the camera settled on the second room";
    EXPECT_NEAR(camera.GetTransform().Position().y, BaseCamera::GetRoomCenterY(*base.rooms[1]), 0.05f);

    engine::GameObject* back = screen->GetGameObject().GetTransform().Find("Main/Back") ?
        &screen->GetGameObject().GetTransform().Find("Main/Back")->GetGameObject() : nullptr;
    ASSERT_NE(back, nullptr);
    TapUI(*back);
    Step();
    EXPECT_FALSE(base.IsOn());
    EXPECT_FALSE(screen->GetGameObject().ActiveSelf());
    EXPECT_TRUE(header->money->GetGameObject().ActiveInHierarchy()) << "the menu's counters are back";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Text();

    // What the screens showed is what is stored.
    const Var::Record<Base::Data> stored = Var::LoadData<Base::Data>(Base::DATA_KEY);
    ASSERT_TRUE(stored.has_value());
    EXPECT_TRUE(stored->roomsData[0].opened);
    EXPECT_TRUE(stored->roomsData[0].itemsData[std::size_t(item.itemIndex)].built);
    EXPECT_EQ(stored->roomsData[0].itemsData[std::size_t(item.itemIndex)].progress, price);
    const std::string ui = engine_->Store().GetString(UIBase::DATA_KEY);
    EXPECT_NE(ui.find("\"keysUsed\":true"), std::string::npos) << ui;
    EXPECT_NE(ui.find("\"freeHammersGiven\":true"), std::string::npos) << ui;
    EXPECT_NE(ui.find("\"itemUnlocked\":true"), std::string::npos) << ui;
}

// A player at shown level 31 with keys: the base promo comes once the missions screen has gone,
// and is marked shown; the home menu's base button wears the badge; the button enters the base,
// where inspection hides the currency header and the music is muffled; leaving, also from inside
// the inspection, brings both back and keeps the badge (keys, hammers and closed rooms are left),
// and the records hold the gift the screen counted.
TEST_F(BasePlayTest, AtShownLevel31ThePromoComesTheBadgeShowsAndTheButtonEnters) {
    Boot();
    Var::SetLevel(30);
    Var::AddKeys(3);
    engine_->Store().Flush();
    LoadGame();
    Step(30);
    Base& base = *Base::Instance();
    engine::LogCapture log;
    UIController& ui = *UIController::Instance();
    UIGameplay* menu = ui.GetPanel<UIGameplay>(UI::Gameplay);
    ASSERT_NE(menu, nullptr);
    if (ui.GetPanel<UIPanel>(UI::Contracts)->GetGameObject().ActiveSelf()) {
        engine::Input::BackKeyPressed();
        Step(30);
    }
    UIBasePromo* promo = ui.GetPanel<UIBasePromo>(UI::BasePromo);
    ASSERT_NE(promo, nullptr);
    ASSERT_TRUE(promo->GetGameObject().ActiveSelf()) << "the promo is offered at shown level 31";
    EXPECT_EQ(Var::GetInt(Var::promo_base_showned), 1);
    EXPECT_FALSE(promo->CanShow()) << "shown once, never again";
    engine::Input::BackKeyPressed();
    Step(10);
    EXPECT_FALSE(promo->GetGameObject().ActiveSelf());

    ASSERT_TRUE(menu->houseNotification);
    EXPECT_TRUE(menu->houseNotification->ActiveSelf()) << "keys in hand and closed rooms: the badge";
    TapUI(*menu->houseBtn);
    Step(30);
    ASSERT_TRUE(base.IsOn());
    UIBase& screen = *UIBase::Instance();
    UICurrencyHeader* header = dynamic_cast<UICurrencyHeader*>(ui.GetHeader(Headers::Money));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->keys->Label()->text, "3") << "no key for a player who holds some";
    EXPECT_EQ(header->hammers->Label()->text, "10");

    engine::Transform& root = screen.GetGameObject().GetTransform();
    ASSERT_NE(root.Find("Main/Inspect"), nullptr);
    TapUI(root.Find("Main/Inspect")->GetGameObject());
    Step(40);
    EXPECT_FALSE(header->GetGameObject().ActiveSelf()) << "inspection hides the currency header";
    ASSERT_NE(root.Find("Inspection/ExitInspect"), nullptr);
    TapUI(root.Find("Inspection/ExitInspect")->GetGameObject());
    Step(40);
    EXPECT_TRUE(header->GetGameObject().ActiveSelf());
    // The music is muffled inside the base (a low-pass at 150 Hz) and opens up again outside.
    const engine::AudioMixer* mixer = GameResources::Instance() ? GameResources::Instance()->mixer.get() : nullptr;
    ASSERT_NE(mixer, nullptr);
    float lowPass = 0;
    ASSERT_TRUE(mixer->GetFloat("musicLopass", lowPass));
    EXPECT_NEAR(lowPass, 150, 1);

    // The back key leaves from inside the inspection too, and the camera comes out of it.
    TapUI(root.Find("Main/Inspect")->GetGameObject());
    Step(40);
    ASSERT_TRUE(base.baseCamera->IsInspecting());
    engine::Input::BackKeyPressed();
    Step(5);
    EXPECT_FALSE(base.IsOn());
    EXPECT_FALSE(base.baseCamera->IsInspecting());
    EXPECT_TRUE(header->GetGameObject().ActiveSelf());
    EXPECT_TRUE(menu->houseNotification->ActiveSelf()) << "the badge is refreshed on leaving";
    Step(70);
    ASSERT_TRUE(mixer->GetFloat("musicLopass", lowPass));
    EXPECT_NEAR(lowPass, 22000, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Text();
    EXPECT_EQ(Var::GetKeys(), 3);
    EXPECT_EQ(Var::GetHammers(), 10);
    const std::string record = engine_->Store().GetString(UIBase::DATA_KEY);
    EXPECT_NE(record.find("\"freeHammersGiven\":true"), std::string::npos) << record;
    EXPECT_NE(record.find("\"keysUsed\":false"), std::string::npos) << record;
}

// A room committed to its item 2 shows only item 2's marker when the markers are remade, and
// reads as a room with an item in progress.
TEST_F(BasePlayTest, ARoomWithSelectedItem2ShowsOnlyItsMarker) {
    Boot();
    Var::AddKeys(1);
    LoadGame();
    Base& base = *Base::Instance();
    base.Enter();
    Step(30);
    UIBase& screen = *UIBase::Instance();
    Room& first = *base.rooms[0];
    ASSERT_EQ(screen.currentRoom.Get(), &first);
    first.Open();
    Step(200);
    ASSERT_GT(first.items.size(), 3u);
    RoomItem& item = *first.items[2];
    for (const engine::Ref<RoomItem>& needed : item.requiredItems)
        if (needed) needed->GetData().built = true;
    ASSERT_TRUE(item.IsAvailableForBuilding());
    screen.ShowItemSelection(true);
    Step();
    EXPECT_GT(screen.Markers().size(), 1u) << "no item in progress: every buildable item has a marker";
    first.GetData().selectedItem = 2;
    screen.ShowItemSelection(true);
    Step();
    const std::vector<UIItemSelection*> markers = screen.Markers();
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_EQ(markers[0]->GetRoomItem(), &item);
    EXPECT_EQ(markers[0]->itemIndex, 2);
    EXPECT_EQ(UIBase::GetRoomState(first), UIBase::RoomState::OPEN_POST_ITEM);
}

// A lock tapped without a key stays locked, and the screen's not-enough-keys note comes up over it.
TEST_F(BasePlayTest, ALockTappedWithoutKeysRaisesTheNoteOverIt) {
    Boot();
    LoadGame();
    Base& base = *Base::Instance();
    engine::LogCapture log;
    base.Enter();
    Step(60);
    ASSERT_EQ(Var::GetKeys(), 0) << "below the unlock level: no gift";
    UIBase& screen = *UIBase::Instance();
    ASSERT_TRUE(screen.notEnoughKeys);
    EXPECT_FALSE(screen.notEnoughKeys->ActiveSelf());
    RoomLock& lock = *base.rooms[0]->GetLockController()->ActiveLocks().at(0);
    const engine::Vector3 at = base.baseCamera->cam->WorldToScreenPoint(lock.GetTransform().Position());
    Tap({at.x, at.y});
    EXPECT_TRUE(lock.locked);
    EXPECT_TRUE(screen.notEnoughKeys->ActiveSelf());
    engine::Vector2 lockLocal{0, 0};
    ASSERT_TRUE(screen.GetGameObject().GetComponent<engine::RectTransform>()->ScreenPointToLocalPoint(
        {at.x, at.y}, nullptr, lockLocal));
    // The shipped note carries its rise: from 100 to 200 units over the lock.
    const UIMoveAnim* rise = screen.notEnoughKeys->GetComponent<UIMoveAnim>();
    ASSERT_NE(rise, nullptr);
    EXPECT_NEAR(rise->moveFrom.x, lockLocal.x, 1);
    EXPECT_NEAR(rise->moveFrom.y, lockLocal.y + 100, 1);
    EXPECT_NEAR(rise->moveTo.x, lockLocal.x, 1);
    EXPECT_NEAR(rise->moveTo.y, lockLocal.y + 200, 1);
    Step(60);
    const engine::Vector2 note = screen.notEnoughKeys->GetComponent<engine::RectTransform>()->AnchoredPosition();
    EXPECT_NEAR(note.x, lockLocal.x, 1);
    EXPECT_NEAR(note.y, lockLocal.y + 200, 1) << "the note has risen to the end of its move";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Text();
}

// The first entry of a scene asks the screen's record for the adverts before the screen ever woke:
// a player with nothing in hand whose first room is finished is shown the next room, where the
// free hammers of an advert have something to build.
TEST_F(BasePlayTest, TheFirstEntryCountsTheAdvertsBeforeTheScreenWoke) {
    Boot();
    Base::Data stored;
    Base::RoomData& first = stored.roomsData.emplace_back();
    first.type = Base::RoomType::Quenbolt;
    first.opened = true;
    first.locksOpened = {0};
    first.itemsData.resize(10);
    for (Base::ItemData& item : first.itemsData) item.built = true;
    Var::SaveData(stored, Base::DATA_KEY);
    LoadGame();
    ASSERT_EQ(UIBase::Instance(), nullptr) << "the screen has not woken yet";
    ASSERT_EQ(Var::GetHammers(), 0);
    ASSERT_EQ(Var::GetKeys(), 0);
    Base& base = *Base::Instance();
    base.Enter();
    Step();
    EXPECT_EQ(base.data.focusedRoomIndex, 1) << "both adverts are available to a fresh record";
}

}  // namespace
