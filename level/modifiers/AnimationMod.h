#pragma once
// Fires the hero's movement animations (jumps, landings, slides, rolls) at set points of the
// segment's progress, each once per pass. Landings fire only when the segment finishes.
#include <string_view>
#include <vector>

#include "engine/data/FieldList.h"
#include "level/path/PathModifier.h"

class AnimationMod : public PathModifier {
public:
    // The animator float that carries a slide's slope, in degrees.
    static constexpr std::string_view PARAM_SLOPE_SLIDE_ANGLE = "SlopeSlideAngle";

    enum class Type : int {
        Invalid = 0,
        Prejump = 1,
        Land = 2,
        LandJump = 3,
        WallJump = 4,
        WallJumpRotate = 5,
        Slide = 6,
        RunOrSlide = 7,
        StopSlide = 8,
        StartSlideInAir = 9,
        RunOrSlideInAir = 10,
        Cancle = 11,
        Roll = 12,
        ChanceToRoll = 13,
        FastJump = 14,
    };

    struct AnimationData {
        Type trigger = Type::Invalid;
        float shootAt = 0;          // progress at which it fires
        float slopeSlideAngle = 0;  // degrees
        float land_strenght = 0.2f;
        ENGINE_FIELDS(trigger, shootAt, slopeSlideAngle, land_strenght)

        bool HasPower() const { return trigger == Type::Land; }
        bool IsSliding() const;
        bool IsSlideFinish() const { return trigger == Type::Prejump || trigger == Type::StopSlide; }
    };

    struct Animation {
        AnimationData data;
        bool played = false;  // run state: fired in this pass
        ENGINE_FIELDS(data, played)
    };

    std::vector<Animation> animations;
    ENGINE_FIELDS(animations)

    // Fires, in list order, every animation not yet played whose point is reached (landings wait
    // for the finish).
    void Evaluate(float t) override;
    // The end of the segment, then every landing whatever its point; then the pass is reset.
    void OnFinish() override;
    ModType GetModType() const override { return ModType::Animation; }
    void ResetData() override;

    // Sets the animator trigger of `type` on the hero (the slides reset "StopSlide" first).
    void SetTrigger(Type type);
    // The trigger's name; the coin-flip kinds pick theirs now ("Nothing" when the flip fails).
    // Empty for Invalid.
    static std::string_view GetAnimationName(Type type);
};
