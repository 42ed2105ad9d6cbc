/*
 * Registers the component types, callable methods and animator behaviours of the base screen, and
 * resets the statics that its gates and screen keep. Types are registered before their methods are
 * named, and the collection folder adds its own types through the last call. The reset goes
 * through two functions, as each static stays private to the source that uses it.
 */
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
#include "engine/anim/BehaviourRegistry.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UIEvent.h"

void RegisterBaseComponents() {
    ENGINE_REGISTER(Base);
    ENGINE_METHODS(Base, Exit);
    ENGINE_REGISTER(BaseCamera, UIBase, UIItemSelection, UIParticleBurst);
    ENGINE_REGISTER_BEHAVIOUR(UIItemSelectionHit);
    ENGINE_REGISTER(UIBaseInfo);
    ENGINE_METHODS(UIBaseInfo, OnToggleVisibleButton);
    ENGINE_REGISTER(UIBaseRewardList, UIBaseReward, UIBaseBonus);
    ENGINE_METHODS(UIBaseBonus, OnOpenButton);
    ENGINE_REGISTER(UIBaseProgressElement, UIBasePromo);
    ENGINE_METHODS(UIBasePromo, OnGoTo, Hide);
    // UIBase and UIItemSelection were registered together with BaseCamera above; a method list
    // names a class whose registration has already run.
    ENGINE_METHODS(UIBase, OnBackButton, OnGetHammersForGemsButton, MoveToBasement, OnInspectButton,
                   OnExitInspectButton, OnToggleGyroMode, OnUpgradeButton, NotificationTest);
    ENGINE_METHODS(UIItemSelection, OnButtonSelect);
    ENGINE_REGISTER(Room, RoomItem, RoomLockController, RoomLock, RoomAnimatorEvent);
    // State machine behaviours rather than components, so they take the other macro.
    ENGINE_REGISTER_BEHAVIOUR(Random_Anim_Generator_Asia_Room, Random_Anim_Generator_Pickle);
    ENGINE_REGISTER(UIUnlockCharacter);
    ENGINE_METHODS(UIUnlockCharacter, OnLoseIt, Unlock);
    RegisterCollectionComponents();
}

// The base and its rooms clear themselves with their scene; the gates' one-time report starts again.
void ResetBaseStatics() {
    ResetRoomLockStatics();
    ResetUIBaseStatics();
}
