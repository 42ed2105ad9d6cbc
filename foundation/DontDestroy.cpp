/*
 * Climbs to the topmost parent when it awakes and keeps that whole hierarchy across scene loads.
 */
#include "foundation/DontDestroy.h"

#include "engine/core/GameObject.h"

void DontDestroy::Awake() {
    engine::GameObject* root = &GetGameObject();
    while (root->GetTransform().Parent()) root = &root->GetTransform().Parent()->GetGameObject();
    engine::DontDestroyOnLoad(*root);
}
