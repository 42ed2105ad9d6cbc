#pragma once
// The HUD's ammo indicator: how many bullets the hero has left. Each weapon names its indicator
// template in the catalogue; the HUD creates it under its bullet area, calls SetBullets(bullets,
// magazine) on every reload and UseBullet() on every shot. The kinds:
//   FillerBulletIndicator  a filled image (current / max) and the count as text
//   BasicBulletIndicator   one pip (a child with a UIToggle) per bullet of the magazine
//   StoneBulletIndicator   basic pips coloured by the collected power stones (UIStoneBullet)
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Event.h"
#include "engine/data/FieldList.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class Transform;
}

class BulletIndicator : public engine::Component {
public:
    std::int32_t _current = 0;  // bullets left
    std::int32_t _max = 0;      // magazine size
    ENGINE_FIELDS(_current, _max)

    virtual void SetBullets(int count, int max);
    virtual void UseBullet();
    // Shows `_current` of `_max`; each kind draws it its own way.
    virtual void UpdateUI() {}
};

class FillerBulletIndicator : public BulletIndicator {
public:
    engine::Ref<engine::Image> _filler;
    engine::Ref<engine::Text> _text;
    ENGINE_FIELDS_BASE(BulletIndicator, _filler, _text)

    void UpdateUI() override;
};

class BasicBulletIndicator : public BulletIndicator {
public:
    // The pips fill one after another this far apart at most (and within 1 s in all).
    static constexpr float kMaxFillStep = 0.1f;

    // Deactivates every child of `container`, then shows `count` pips (copies of child 0 where
    // there are too few) each toggled to `defaultValue`.
    static void InitMaxToggles(engine::Transform& container, int count, bool defaultValue);

    // Shows `max` empty slots and pops the first `count` in, 1/count s apart (at most 0.1 s).
    void SetBullets(int count, int max) override;
    // Empties the first full pip.
    void UseBullet() override;
    // Scales the whole row down, about its centre, when `count` pips at the container's layout
    // spacing would run past the width of its area (the parent it is stretched over); a row that
    // fits keeps scale 1.
    static void FitRow(engine::Transform& container, int count);
};

class StoneBulletIndicator : public BasicBulletIndicator {
public:
    void SetBullets(int count, int max) override;
    void UseBullet() override;
    // Pip i takes the colour of stone i (the stone that shot i + 1 of a full magazine fires) with
    // its glow; pips beyond the stones are plain white.
    void Recolor();
    void OnPowerUsed() { Recolor(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription powerUsed_;
};
