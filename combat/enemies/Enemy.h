#pragma once
// An enemy: a threat with a category, a model variant, a hero to aim at and the orders of its
// shooting window (IShootingTarget). Its death is announced once through OnEnemyKilled.
//
// A spot sets an enemy up right after instantiating its template, in this order: `type`,
// SetLives(hit points), SetVariant(variant, index); a human enemy then takes SetAvatar,
// SetHooked, SetFreezeRotation and SetBetterAim. Its window later calls SetPlayer, Appear,
// Refresh, Track, Shoot and Miss.
#include <cstdint>
#include <memory>
#include <string_view>

#include "combat/core/Threat.h"
#include "combat/enemies/ModelVariations.h"
#include "engine/anim/Animator.h"
#include "engine/core/Event.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldList.h"
#include "foundation/EnemyCategory.h"
#include "foundation/SoundEffect.h"
#include "level/modifiers/IShootingTarget.h"

class Player;

class Enemy : public Threat, public IShootingTarget {
public:
    static inline engine::Event<Enemy*> OnEnemyKilled;

    std::int32_t variantIndex = 0;
    EnemyCategory type = EnemyCategory::Default;  // stored as "enemyType": "type" names the component in templates
    std::shared_ptr<SoundEffect> bodyHit, headHit, voiceHeadshot, deathVoice, bossHitVoice;  // each optional
    ENGINE_FIELDS_BASE(Threat, variantIndex, ("enemyType", type), bodyHit, headHit, voiceHeadshot, deathVoice, bossHitVoice)

    bool IsAlive() const override { return Threat::IsAlive(); }
    bool IsStaggered() const override { return _staggered; }
    bool HasGun() const override { return false; }
    void SetPlayer(Player* hero) override;
    void Appear() override { Threat::Appear(); }
    void Refresh() override { _staggered = false; }
    void Track() override {}
    void Shoot(bool /*miss*/) override {}
    void Miss(const engine::Vector3& /*offset*/) override {}

    virtual void SetTrigger(std::string_view name);
    virtual void SetBool(std::string_view name, bool value);
    virtual void SetVariant(const ModelVariations::Variant& /*variant*/, int /*index*/) {}

    // Destroys the enemy's object 15 s later.
    void Disappear();
    Player* GetPlayer() const { return _player.Get(); }
    const ModelVariations::Variant& GetVariation() const { return variation; }
    engine::Animator* GetAnimator() const { return _animator.Get(); }
    engine::Transform* GetModel() const { return _model.Get(); }

    static constexpr float kDisappearDelay = 15;

protected:
    bool _staggered = false;
    engine::Ref<engine::Transform> _model;  // the child "Model"
    engine::Ref<Player> _player;
    bool _track = false;
    ModelVariations::Variant variation;
    engine::Ref<engine::Animator> _animator;
};
