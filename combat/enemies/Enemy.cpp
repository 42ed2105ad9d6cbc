/*
 * Keeps the hero reference and passes triggers and flags to the animator, ignoring them without
 * one; Disappear schedules the object's destruction and returns at once.
 */
#include "combat/enemies/Enemy.h"

#include "engine/core/GameObject.h"
#include "level/hero/Player.h"

void Enemy::SetPlayer(Player* hero) { _player = hero; }

void Enemy::SetTrigger(std::string_view name) {
    if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(name);
}

void Enemy::SetBool(std::string_view name, bool value) {
    if (engine::Animator* animator = _animator.Get()) animator->SetBool(name, value);
}

void Enemy::Disappear() { engine::Destroy(&GetGameObject(), kDisappearDelay); }
