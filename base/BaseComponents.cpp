#include "base/BaseComponents.h"

#include "base/Base.h"
#include "base/BaseCamera.h"
#include "base/Room.h"
#include "base/RoomAnimatorEvent.h"
#include "base/RoomItem.h"
#include "base/RoomLock.h"
#include "base/UIBase.h"
#include "base/UIParticleBurst.h"
#include "base/UIBaseBonus.h"
#include "base/UIBaseInfo.h"
#include "base/UIBaseProgressElement.h"
#include "base/UIBaseRewardList.h"
#include "base/UIBasePromo.h"
#include "base/collection/CollectionComponents.h"
#include "base/collection/UIUnlockCharacter.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UIEvent.h"

void RegisterBaseComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<Base>("Base");
    engine::EventMethods::Register<Base>("Base", "Exit", &Base::Exit);
    ComponentRegistry::Register<BaseCamera>("BaseCamera");
    ComponentRegistry::Register<UIBase>("UIBase");
    ComponentRegistry::Register<UIItemSelection>("UIItemSelection");
    ComponentRegistry::Register<UIParticleBurst>("UIParticleBurst");
    engine::StateMachineBehaviour::Register<UIItemSelectionHit>("UIItemSelectionHit");
    ComponentRegistry::Register<UIBaseInfo>("UIBaseInfo");
    engine::EventMethods::Register<UIBaseInfo>("UIBaseInfo", "OnToggleVisibleButton", &UIBaseInfo::OnToggleVisibleButton);
    ComponentRegistry::Register<UIBaseRewardList>("UIBaseRewardList");
    ComponentRegistry::Register<UIBaseReward>("UIBaseReward");
    ComponentRegistry::Register<UIBaseBonus>("UIBaseBonus");
    engine::EventMethods::Register<UIBaseBonus>("UIBaseBonus", "OnOpenButton", &UIBaseBonus::OnOpenButton);
    ComponentRegistry::Register<UIBaseProgressElement>("UIBaseProgressElement");
    ComponentRegistry::Register<UIBasePromo>("UIBasePromo");
    engine::EventMethods::Register<UIBasePromo>("UIBasePromo", "OnGoTo", &UIBasePromo::OnGoTo);
    engine::EventMethods::Register<UIBasePromo>("UIBasePromo", "Hide", &UIBasePromo::Hide);
    engine::EventMethods::Register<UIBase>("UIBase", "OnBackButton", &UIBase::OnBackButton);
    engine::EventMethods::Register<UIBase>("UIBase", "OnGetHammersForGemsButton", &UIBase::OnGetHammersForGemsButton);
    engine::EventMethods::Register<UIBase>("UIBase", "MoveToBasement", &UIBase::MoveToBasement);
    engine::EventMethods::Register<UIBase>("UIBase", "OnInspectButton", &UIBase::OnInspectButton);
    engine::EventMethods::Register<UIBase>("UIBase", "OnExitInspectButton", &UIBase::OnExitInspectButton);
    engine::EventMethods::Register<UIBase>("UIBase", "OnToggleGyroMode", &UIBase::OnToggleGyroMode);
    engine::EventMethods::Register<UIBase>("UIBase", "OnUpgradeButton", &UIBase::OnUpgradeButton);
    engine::EventMethods::Register<UIBase>("UIBase", "NotificationTest", &UIBase::NotificationTest);
    engine::EventMethods::Register<UIItemSelection>("UIItemSelection", "OnButtonSelect", &UIItemSelection::OnButtonSelect);
    ComponentRegistry::Register<Room>("Room");
    ComponentRegistry::Register<RoomItem>("RoomItem");
    ComponentRegistry::Register<RoomLockController>("RoomLockController");
    ComponentRegistry::Register<RoomLock>("RoomLock");
    ComponentRegistry::Register<RoomAnimatorEvent>("RoomAnimatorEvent");
    engine::StateMachineBehaviour::Register<Random_Anim_Generator_Asia_Room>("Random_Anim_Generator_Asia_Room");
    engine::StateMachineBehaviour::Register<Random_Anim_Generator_Pickle>("Random_Anim_Generator_Pickle");
    ComponentRegistry::Register<UIUnlockCharacter>("UIUnlockCharacter");
    engine::EventMethods::Register<UIUnlockCharacter>("UIUnlockCharacter", "OnLoseIt", &UIUnlockCharacter::OnLoseIt);
    engine::EventMethods::Register<UIUnlockCharacter>("UIUnlockCharacter", "Unlock", &UIUnlockCharacter::Unlock);
    RegisterCollectionComponents();
}

// The base and its rooms clear themselves with their scene; the gates' one-time report starts again.
void ResetBaseStatics() {
    ResetRoomLockStatics();
    ResetUIBaseStatics();
}
